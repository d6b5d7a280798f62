/*
 * Resolves a relative asset name by probing candidate root folders in order and taking the first
 * that holds the file; picture loading goes through the same lookup.
 */
#include "app/helpers/app_assets.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace tavoro {

namespace {

QString& directory() {
  static QString dir;
  return dir;
}

}  // namespace

void AppAssets::setDirectory(const QString& dir) { directory() = dir; }

QString AppAssets::path(const QString& relative) {
  QStringList roots;
  if (!directory().isEmpty()) roots << directory();
  const QString bundle = qEnvironmentVariable("TAVORO_BUNDLE_DIR");
  if (!bundle.isEmpty()) roots << QDir(bundle).filePath(QStringLiteral("data/assets"));
  // applicationDirPath() needs an application object, so this root is left out before one exists.
  if (QCoreApplication::instance())
    roots << QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data/assets"));
  for (const QString& root : roots) {
    const QString candidate = QDir(root).filePath(relative);
    if (QFile::exists(candidate)) return candidate;
  }
  return {};
}

QPixmap AppAssets::pixmap(const QString& relative) {
  const QString file = path(relative);
  if (file.isEmpty()) return {};
  QImageReader reader(file, QFileInfo(file).suffix().toLatin1());
  // With detection off, a file whose content does not match its suffix fails to decode and gives a
  // null pixmap.
  reader.setAutoDetectImageFormat(false);
  return QPixmap::fromImage(reader.read());
}

}  // namespace tavoro
