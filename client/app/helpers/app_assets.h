// Where the app's bundled UI assets (images, ".env", fonts) are found at run time.
#pragma once

#include <QPixmap>
#include <QString>

namespace tavoro {

class AppAssets {
 public:
  // The engine's asset folder, set at start-up; empty until then.
  static void setDirectory(const QString& directory);
  // The file below the asset folder ("images/logo.png"): the folder set at start-up first, then
  // the bundle named by TAVORO_BUNDLE_DIR, then the program's own data/assets. Empty when none
  // holds it.
  static QString path(const QString& relative);
  // The picture below the asset folder, read by the decoder its suffix names (a null pixmap when
  // missing or unreadable). Unlike QPixmap(path) it does not load every image-format plugin to
  // guess the format, which is a noticeable part of the start-up.
  static QPixmap pixmap(const QString& relative);
};

}  // namespace tavoro
