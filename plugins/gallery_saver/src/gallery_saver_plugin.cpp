// Saves images into the user's pictures folder (optionally an album folder inside it). Names come
// from the app and are reduced to a plain file name, so nothing is ever written elsewhere, and an
// existing picture is never replaced.
#include "gallery_saver/gallery_saver_plugin.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QStandardPaths>

#include "tavoro/plugins/channel_plugin.h"

namespace tavoro::plugins {
namespace {

// The last path component of `text`, without characters that are unsafe in a file name on any
// desktop system, without leading dots (no "..", no hidden files) and trailing dots or blanks.
// Empty when nothing usable is left.
QString plainFileName(const QString& text) {
  QString name = text;
  name.replace(QLatin1Char('\\'), QLatin1Char('/'));
  const QStringList parts = name.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  name = parts.isEmpty() ? QString() : parts.last();
  for (QChar& c : name) {
    if (c.unicode() < 0x20 || QStringLiteral("<>:\"|?*").contains(c)) c = QLatin1Char('_');
  }
  qsizetype start = 0;
  while (start < name.size() && (name.at(start) == QLatin1Char('.') || name.at(start).isSpace()))
    ++start;
  qsizetype end = name.size();
  while (end > start && (name.at(end - 1) == QLatin1Char('.') || name.at(end - 1).isSpace())) --end;
  return name.mid(start, end - start);
}

// Opens a new file in `dir` named after `fileName`, adding " (1)", " (2)" … before the suffix while
// the name is taken. Creation is exclusive, so a file that appears meanwhile is not overwritten.
bool createUniqueFile(const QDir& dir, const QString& fileName, QFile& file) {
  const QFileInfo info(fileName);
  const QString base = info.completeBaseName().isEmpty() ? fileName : info.completeBaseName();
  const QString suffix = info.completeBaseName().isEmpty() || info.suffix().isEmpty()
                             ? QString()
                             : QLatin1Char('.') + info.suffix();
  for (int n = 0; n < 10000; ++n) {
    const QString candidate =
        n == 0 ? fileName : QStringLiteral("%1 (%2)%3").arg(base).arg(n).arg(suffix);
    file.setFileName(dir.filePath(candidate));
    if (file.exists()) continue;
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return true;
    if (!file.exists()) return false;  // failed for another reason than the name
  }
  return false;
}

class GallerySaverPlugin final : public ChannelPlugin {
 public:
  explicit GallerySaverPlugin(engine::PluginRegistrar& registrar)
      : ChannelPlugin(registrar.messenger(), QStringLiteral("tavoro/gallery_saver")) {}

 protected:
  void handleCall(const engine::MethodCall& call, engine::MethodResultSink result) override {
    if (call.method == QLatin1String("saveImage"))
      saveImage(call, result);
    else
      result.notImplemented();
  }

 private:
  // saveImage {bytes, name, album?} → the saved file's path.
  static void saveImage(const engine::MethodCall& call, const engine::MethodResultSink& result) {
    const auto bytes = call.bytesArg(u"bytes");
    if (!bytes || bytes->isEmpty())
      return answerBadArgs(result, QStringLiteral("\"bytes\" must hold the image"));
    const auto rawName = call.stringArg(u"name");
    QString name = rawName ? plainFileName(*rawName) : QString();
    if (name.isEmpty())
      return answerBadArgs(result, QStringLiteral("\"name\" must be a file name"));
    QString rawAlbum;
    if (!optionalText(call, u"album", rawAlbum))
      return answerBadArgs(result, QStringLiteral("\"album\" must be a text"));
    const QString album = plainFileName(rawAlbum);
    if (!rawAlbum.isEmpty() && album.isEmpty())
      return answerBadArgs(result, QStringLiteral("\"album\" must be a folder name"));

    // A name without a suffix gets the one of the image's format, when it is one Qt knows.
    if (QFileInfo(name).suffix().isEmpty()) {
      QBuffer buffer;
      buffer.setData(*bytes);
      buffer.open(QIODevice::ReadOnly);
      const QByteArray format = QImageReader::imageFormat(&buffer);
      if (!format.isEmpty()) name += QLatin1Char('.') + QString::fromLatin1(format);
    }

    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (pictures.isEmpty())
      return result.error(QStringLiteral("unavailable"), QStringLiteral("No pictures folder"));
    QDir dir(pictures);
    if (!album.isEmpty()) dir.setPath(dir.filePath(album));
    if (!dir.mkpath(QStringLiteral(".")))
      return result.error(QStringLiteral("write_failed"),
                          QStringLiteral("Cannot create %1").arg(dir.path()));

    QFile file;
    if (!createUniqueFile(dir, name, file))
      return result.error(QStringLiteral("write_failed"),
                          QStringLiteral("Cannot create a file in %1").arg(dir.path()));
    if (file.write(*bytes) != bytes->size() || !file.flush()) {
      const QString error = file.errorString();
      file.close();
      file.remove();
      return result.error(QStringLiteral("write_failed"), error);
    }
    file.close();
    result.success(QFileInfo(file).absoluteFilePath());
  }
};

}  // namespace
}  // namespace tavoro::plugins

extern "C" void GallerySaverPluginRegisterWithRegistrar(
    tavoro::engine::PluginRegistrar* registrar) {
  tavoro::plugins::registerPlugin<tavoro::plugins::GallerySaverPlugin>(registrar);
}
