// The capture tests' set-up: the Socket.IO peer reached through the fake server's origin, the
// signed-in store, a window the capture opens on, image files to pick or drop, and a picker that
// answers with a chosen path.
#pragma once

#include "app/helpers/file_picker.h"
#include "overlay_test_window.h"
#include "products/scan/product_scan_test_env.h"
#include "screens/admin/products/scan_document/product_scan_screen.h"
#include "support/socketio_peer.h"
#include "support/await_task.h"
#include "widgets/desktop/file_drop_zone/file_drop_zone.h"
#include "widgets/shared/buttons/primary_button.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

namespace tavoro::test {

class ScanTestPicker : public FilePicker {
 public:
  std::optional<QString> answer;
  int asked = 0;
  QCoro::Task<std::optional<QString>> openImageFile() override {
    ++asked;
    co_return answer;
  }
  QCoro::Task<std::optional<QString>> savePath(QString) override { co_return std::nullopt; }
};

inline QByteArray scanPngBytes(QSize size = {48, 32}, QColor colour = Qt::darkCyan) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

struct ProductScanCaptureEnv {
  testing::SocketIoPeer peer{testing::SocketIoPeer::Settings{}};
  std::unique_ptr<ProductScanEnv> env;
  QTemporaryDir files;
  ScanTestPicker picker;

  explicit ProductScanCaptureEnv(bool withSocket = true) {
    env = std::make_unique<ProductScanEnv>(withSocket ? peer.port() : quint16(0));
    FilePicker::setCurrent(&picker);
  }
  ~ProductScanCaptureEnv() { FilePicker::setCurrent(nullptr); }

  bool socketUp() {
    QDeadlineTimer deadline(8000);
    while (peer.connectedCount() < 1 && !deadline.hasExpired()) QTest::qWait(50);
    return peer.connectedCount() >= 1;
  }

  // Writes a file and gives its path.
  QString file(const QString& name, const QByteArray& bytes) {
    const QString path = files.filePath(name);
    QFile out(path);
    if (out.open(QIODevice::WriteOnly)) out.write(bytes);
    return path;
  }
  DroppedFile dropped(const QString& name, const QByteArray& bytes) { return DroppedFile{name, file(name, bytes)}; }

  void answerUpload(const Json& data, std::chrono::milliseconds delay = std::chrono::milliseconds(0)) {
    env->server.on("POST", kScanPath).reply(202, scanEnvelope(data)).delay(delay);
  }
  void emitScan(const char* event, const Json& payload) { peer.emitPayload(QString::fromLatin1(event), payload); }
};

// The result payload of request `id` with these lines.
inline Json scanResultPayload(const char* id, const Json& items) {
  return Json{{"request_id", id},
              {"result", Json{{"reference_code", "INV-9"}, {"document_date", "2024-05-01"}, {"items", items}}}};
}

}  // namespace tavoro::test
