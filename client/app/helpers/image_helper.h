#pragma once
// Picking, cropping and preparing pictures, reading scan images, saving a CSV. Decoding and
// encoding run on a background worker (bytes in, JPEG bytes out); everything else on the UI
// thread.
#include <QByteArray>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

namespace tavoro {

struct PickedImage {
  QByteArray bytes;
  QString fileName;
};

enum class ImageCropShape { square, banner };

struct ScanImage {
  QByteArray bytes;
  QString mimeType;
};

class ImageHelper {
public:
  static constexpr qsizetype scanUnchangedUpTo = 409600;
  static constexpr int scanLongestSide = 2000;
  static constexpr int scanJpegQuality = 82;
  static constexpr int cropJpegQuality = 88;

  // Width to height: 1 for square, 3 for banner.
  static double aspectRatio(ImageCropShape shape);

  // One image file through the system picker; none when cancelled or the file is empty.
  static QCoro::Task<std::optional<PickedImage>> pickImageFile();
  // This platform has no camera source: the same as pickImageFile.
  static QCoro::Task<std::optional<PickedImage>> pickImageWithSource();
  // Picks, then centre-crops to the shape and caps the longer side at maxEdge. A picture that
  // cannot be cropped is returned as picked.
  static QCoro::Task<std::optional<PickedImage>> pickAndCropImage(int maxEdge, ImageCropShape shape);
  // Large scan images re-encoded as JPEG (longer side at most 2000) when that makes them smaller.
  static QCoro::Task<ScanImage> prepareScanImage(QByteArray bytes, QString mimeType);

  static std::optional<ScanImage> readScanImage(const QByteArray& bytes, const QString& fileName);
  static bool needsSystemDecode(const QString& fileName);
  static bool isScanImageFile(const QString& fileName);
  static QString scanImageReadError(const QString& fileName);

  // Writes the bytes to a file chosen in the save dialog; false when cancelled or not written.
  static QCoro::Task<bool> saveFileToDevice(QByteArray bytes);

  // The worker functions, callable on any thread. Empty when the bytes do not decode.
  static QByteArray cropToJpeg(const QByteArray& bytes, double aspectRatio, int maxEdge);
  static QByteArray reencodeScanImage(const QByteArray& bytes);
};

}  // namespace tavoro
