#include "app/helpers/app_assets.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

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
  if (QCoreApplication::instance())
    roots << QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data/assets"));
  for (const QString& root : roots) {
    const QString candidate = QDir(root).filePath(relative);
    if (QFile::exists(candidate)) return candidate;
  }
  return {};
}

}  // namespace tavoro
