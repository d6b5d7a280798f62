#include "app/interceptor/api/send_once.h"

#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <cstring>

namespace tavoro {

namespace {

// A body that can be read once, front to back. Being sequential with a known length and no
// buffering, it is read straight from here; `reset()` refuses, which is what stops a resend.
class OneShotBody : public QIODevice {
 public:
  explicit OneShotBody(QByteArray bytes) : _bytes(std::move(bytes)) { open(QIODevice::ReadOnly); }

  bool isSequential() const override { return true; }
  bool reset() override { return false; }
  qint64 bytesAvailable() const override { return _bytes.size() - _read + QIODevice::bytesAvailable(); }

 protected:
  qint64 readData(char* data, qint64 maxSize) override {
    if (_read >= _bytes.size()) return -1;  // the end of a sequential device
    const qint64 count = std::min(maxSize, qint64(_bytes.size()) - _read);
    std::memcpy(data, _bytes.constData() + _read, size_t(count));
    _read += count;
    return count;
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  QByteArray _bytes;
  qint64 _read = 0;
};

}  // namespace

QNetworkReply* sendOnce(QNetworkAccessManager& manager, QNetworkRequest request,
                        const QByteArray& verb, const QByteArray& body) {
  auto* device = new OneShotBody(body);
  request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
  // Buffered, the body would be copied into a store the layer can rewind.
  request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
  QNetworkReply* reply = manager.sendCustomRequest(request, verb, device);
  device->setParent(reply);
  return reply;
}

}  // namespace tavoro
