// The variant's own picture on every variant page: picking one (camera or file), uploading it as
// the thumbnail, reading the variant again, and "Variant image updated" / "Failed to upload image".
// One upload at a time; a second pick while one runs does nothing.
//
// A child of the page's controller, which hands it its route's upload and the variant's reread
// (`VariantPictureCalls`) and says when it has let go (`closed`): an upload finishing after that
// touches nothing. Every change emits `changed` (the controller forwards it).
#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <utility>

#include <qcoro/qcorotask.h>

namespace tavoro {

// An upload request's task with its answer dropped (the variant is read again instead).
template <class T>
QCoro::Task<void> variantPictureSent(QCoro::Task<T> request) {
  co_await std::move(request);
}

struct VariantPictureCalls {
  // Sends the picture with the page as the request context; throws when the request fails.
  std::function<QCoro::Task<void>(QPointer<QObject> context, QByteArray bytes, QString fileName)> upload;
  // The context an upload goes out for, given the asking page's; none: nothing is sent. Unset:
  // the asking page's.
  std::function<QPointer<QObject>(QPointer<QObject> asking)> requestContext;
  // Reads the variant again after an upload (never throws).
  std::function<QCoro::Task<void>()> reload;
  // The controller has let go (its page closed).
  std::function<bool()> closed;
};

class VariantPicture : public QObject {
  Q_OBJECT

 public:
  static inline const QString kUpdated = QStringLiteral("Variant image updated");
  static inline const QString kFailed = QStringLiteral("Failed to upload image");

  VariantPicture(VariantPictureCalls calls, QObject* parent);

  bool isUploading() const { return _isUploading; }

  // Picks one picture and uploads it for `context`; nothing while an upload runs, once closed or
  // when the page went away during the pick.
  QCoro::Task<void> pickAndUpload(QPointer<QWidget> context);
  // The upload itself (also the pick's second half): the reread follows a sent picture; the
  // outcome is toasted. Never throws.
  QCoro::Task<void> upload(QPointer<QObject> context, QByteArray bytes, QString fileName);

 signals:
  void changed();

 private:
  bool _gone(const QPointer<VariantPicture>& self) const { return !self || _calls.closed(); }

  VariantPictureCalls _calls;
  bool _isUploading = false;
};

}  // namespace tavoro
