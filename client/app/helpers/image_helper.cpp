/*
 * Carries picture bytes from a chosen file through optional cropping or re-encoding and returns
 * them with a file name or MIME type. The cropping and scan coroutines hand decoding and JPEG work
 * to a thread pool through QtConcurrent and await it. Those workers depend only on their arguments
 * and constants and signal failure with an empty array, on which the coroutines fall back to the
 * original bytes. Scan files are judged by name alone, and saving replaces the target file in one
 * step.
 */
#include "app/helpers/image_helper.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QImage>
#include <QSaveFile>
#include <QtConcurrent/QtConcurrentRun>

#include <cmath>
#include <exception>

#include <qcoro/qcorofuture.h>

#include "app/helpers/app_clock.h"
#include "app/helpers/debug.h"
#include "app/helpers/file_picker.h"

namespace tavoro {

namespace {

const QStringList kScanEndings{".png", ".jpg", ".jpeg", ".heic", ".heif"};
const QStringList kSystemDecodeEndings{".heic", ".heif"};

// Surrounding blanks and letter case do not count: " Receipt.JPG " matches ".jpg". The endings
// themselves must be lower case, since only the name is lowered.
bool endsWithAny(const QString& fileName, const QStringList& endings) {
  const QString name = fileName.trimmed().toLower();
  for (const QString& ending : endings)
    if (name.endsWith(ending)) return true;
  return false;
}

// Halves away from zero.
int roundPixels(double value) { return int(std::lround(value)); }

// An encoder failure gives an empty array, the same signal the workers use for bytes that do not
// decode.
QByteArray encodeJpeg(const QImage& image, int quality) {
  QByteArray out;
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "JPEG", quality)) return {};
  return out;
}

// Scales down so the longer side is maxEdge (the width when at least as wide as high), averaging
// source pixels; a smaller image is left alone.
QImage capLongerSide(const QImage& image, int maxEdge) {
  const int w = image.width();
  const int h = image.height();
  if (std::max(w, h) <= maxEdge) return image;
  // A 4000x1000 picture with maxEdge 2000 becomes 2000x500. The floor of 1 covers slivers: the
  // height of a 5000x1 picture would round from 0.4 to 0, which leaves no image at all.
  const QSize size = w >= h ? QSize(maxEdge, std::max(1, roundPixels(double(h) * maxEdge / w)))
                            : QSize(std::max(1, roundPixels(double(w) * maxEdge / h)), maxEdge);
  return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QString shapeName(ImageCropShape shape) {
  return shape == ImageCropShape::square ? QStringLiteral("square") : QStringLiteral("banner");
}

}  // namespace

double ImageHelper::aspectRatio(ImageCropShape shape) {
  return shape == ImageCropShape::square ? 1.0 : 3.0;
}

QByteArray ImageHelper::cropToJpeg(const QByteArray& bytes, double ratio, int maxEdge) {
  QImage image;
  if (!image.loadFromData(bytes) || image.isNull()) return {};
  const int w = image.width();
  const int h = image.height();
  int cropW = w;
  int cropH = h;
  // Only the side in excess shrinks. For a 4000x3000 picture, ratio 1 gives 3000x3000 starting at
  // left 500, while ratio 3 gives 4000x1333 starting at top 834 (833.5 rounded up).
  if (ratio < double(w) / h) cropW = roundPixels(h * ratio);
  else cropH = roundPixels(w / ratio);
  if (cropW <= 0 || cropH <= 0) return {};  // a sliver too thin for the shape
  const int left = roundPixels((w - cropW) / 2.0);
  const int top = roundPixels((h - cropH) / 2.0);
  const QImage cropped = capLongerSide(image.copy(left, top, cropW, cropH), maxEdge);
  return encodeJpeg(cropped, cropJpegQuality);
}

QByteArray ImageHelper::reencodeScanImage(const QByteArray& bytes) {
  QImage image;
  if (!image.loadFromData(bytes) || image.isNull()) return {};
  return encodeJpeg(capLongerSide(image, scanLongestSide), scanJpegQuality);
}

QCoro::Task<std::optional<PickedImage>> ImageHelper::pickImageFile() {
  const std::optional<QString> path = co_await FilePicker::current().openImageFile();
  if (!path) co_return std::nullopt;
  QFile file(*path);
  if (!file.open(QIODevice::ReadOnly)) {
    Debug::dLog(QStringLiteral("Could not read the picked image: %1").arg(file.errorString()));
    co_return std::nullopt;
  }
  PickedImage picked{file.readAll(), QFileInfo(*path).fileName()};
  // readAll() also returns an empty array when nothing could be read, so such a failure ends here
  // too.
  if (picked.bytes.isEmpty()) co_return std::nullopt;
  if (picked.fileName.trimmed().isEmpty()) picked.fileName = QStringLiteral("image.jpg");
  co_return picked;
}

QCoro::Task<std::optional<PickedImage>> ImageHelper::pickImageWithSource() {
  co_return co_await pickImageFile();
}

QCoro::Task<std::optional<PickedImage>> ImageHelper::pickAndCropImage(int maxEdge,
                                                                     ImageCropShape shape) {
  std::optional<PickedImage> picked = co_await pickImageFile();
  if (!picked) co_return std::nullopt;
  try {
    // QtConcurrent::run copies its arguments, so the worker holds its own share of the bytes;
    // implicit sharing keeps that copy cheap.
    const QByteArray cropped =
        co_await QtConcurrent::run(&ImageHelper::cropToJpeg, picked->bytes, aspectRatio(shape), maxEdge);
    if (cropped.isEmpty()) co_return picked;
    // The name takes the new encoding's extension, whatever was picked, as in
    // "square_1700000000000.jpg"; the number is the current time in milliseconds.
    co_return PickedImage{cropped, QStringLiteral("%1_%2.jpg")
                                       .arg(shapeName(shape))
                                       .arg(AppClock::now().toMSecsSinceEpoch())};
  } catch (const std::exception& e) {
    Debug::dLog(QStringLiteral("Cropping the picture failed: %1").arg(QString::fromUtf8(e.what())));
  }
  co_return picked;
}

QCoro::Task<ScanImage> ImageHelper::prepareScanImage(QByteArray bytes, QString mimeType) {
  // At 409600 bytes or fewer the image keeps its bytes and MIME type, even when its longer side is
  // above scanLongestSide: only the byte count is checked here.
  if (bytes.size() <= scanUnchangedUpTo) co_return ScanImage{bytes, mimeType};
  try {
    const QByteArray jpeg = co_await QtConcurrent::run(&ImageHelper::reencodeScanImage, bytes);
    // Re-encoding can make a tightly compressed original larger, so the JPEG must be strictly
    // smaller to be used. The MIME type changes together with the bytes.
    if (!jpeg.isEmpty() && jpeg.size() < bytes.size()) {
      Debug::dLog(QStringLiteral("%1 B → %2 B").arg(bytes.size()).arg(jpeg.size()));
      co_return ScanImage{jpeg, QStringLiteral("image/jpeg")};
    }
  } catch (const std::exception& e) {
    Debug::dLog(QStringLiteral("Re-encoding the scan image failed: %1").arg(QString::fromUtf8(e.what())));
  }
  co_return ScanImage{bytes, mimeType};
}

std::optional<ScanImage> ImageHelper::readScanImage(const QByteArray& bytes,
                                                    const QString& fileName) {
  if (bytes.isEmpty()) return std::nullopt;
  // HEIC and HEIF need the system's decoder, which this platform does not have.
  if (needsSystemDecode(fileName)) return std::nullopt;
  // The type comes from the name, not the content: any other ending, or none, is labelled as JPEG.
  const bool png = fileName.trimmed().toLower().endsWith(QLatin1String(".png"));
  return ScanImage{bytes, png ? QStringLiteral("image/png") : QStringLiteral("image/jpeg")};
}

bool ImageHelper::needsSystemDecode(const QString& fileName) {
  return endsWithAny(fileName, kSystemDecodeEndings);
}

// Also accepts HEIC and HEIF names, which readScanImage then turns down; scanImageReadError has
// the text for that case.
bool ImageHelper::isScanImageFile(const QString& fileName) {
  return endsWithAny(fileName, kScanEndings);
}

QString ImageHelper::scanImageReadError(const QString& fileName) {
  if (needsSystemDecode(fileName))
    return QStringLiteral("HEIC images can only be read on macOS. Save this one as JPEG first.");
  return QStringLiteral("That image could not be read. Try saving it as JPEG.");
}

QCoro::Task<bool> ImageHelper::saveFileToDevice(QByteArray bytes) {
  // The plugin's save dialog takes no title; "Save products CSV" cannot be shown through it.
  const std::optional<QString> path =
      co_await FilePicker::current().savePath(QStringLiteral("branch-products.csv"));
  if (!path) co_return false;
  QSaveFile file(*path);
  // QSaveFile writes to a temporary file and commit() moves it over the target, so a failed open
  // or a short write leaves an existing file as it was.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    Debug::dLog(QStringLiteral("Saving %1 failed: %2").arg(*path, file.errorString()));
    co_return false;
  }
  co_return true;
}

}  // namespace tavoro
