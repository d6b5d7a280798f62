// The fonts shipped in the app's assets: the UI font (with the peso sign) and the icon font.
// `load` registers them once and makes the UI font the application's default.
#pragma once

#include <QFont>
#include <QFuture>
#include <QString>

namespace tavoro {

class AppFonts {
 public:
  // Registers the fonts under `assetsDirectory`/fonts (or, when empty, the bundle's assets found
  // from TAVORO_BUNDLE_DIR or the program's folder). Safe to call again; returns whether the UI
  // font is available.
  static bool load(const QString& assetsDirectory = {});
  // Only the registration part of `load`, which may run on another thread while the UI thread
  // draws and measures no text: the font caches are the thread's own, so an engine the UI thread
  // made before would not be replaced. `load` then only sets the application's font.
  static bool registerFonts(const QString& assetsDirectory = {});
  // The desktop's font configuration (on Linux, fontconfig: its settings and the cache of the
  // system's fonts) takes about 10 ms to read, and registering the bundled fonts about 1 ms more.
  // The toolkit would read the configuration on the first font lookup; this reads it and then
  // runs `registerFonts` on a pool thread. The UI thread draws and measures no text until the
  // future ends; `load` then only sets the application's font.
  static QFuture<void> registerInBackground(const QString& assetsDirectory);
  static QString uiFamily();
  // The application's font at `pixels` and `weight`: what painted cards draw their texts with.
  static QFont ui(int pixels, QFont::Weight weight = QFont::Normal);
  static QString iconFamily();
};

}  // namespace tavoro
