/*
 * Takes a variant's picture from pick to toast: the pick hands its bytes to the upload, a sent
 * picture is followed by the reread, and only then is the outcome shown. The state is tested again
 * after each wait, because the object, its page or the controller may have gone meanwhile.
 */
#include "screens/admin/variant_page/variant_picture.h"

#include <utility>

#include "app/helpers/error_text.h"
#include "app/helpers/image_helper.h"
#include "app/services/user_messages.h"

namespace tavoro {

VariantPicture::VariantPicture(VariantPictureCalls calls, QObject* parent)
    : QObject(parent), _calls(std::move(calls)) {}

QCoro::Task<void> VariantPicture::pickAndUpload(QPointer<QWidget> context) {
  QPointer self{this};
  if (_isUploading || _calls.closed()) co_return;
  const std::optional<PickedImage> picked = co_await ImageHelper::pickImageWithSource();
  if (_gone(self) || !picked || !context) co_return;
  co_await upload(QPointer<QObject>(context.data()), picked->bytes, picked->fileName);
}

QCoro::Task<void> VariantPicture::upload(QPointer<QObject> context, QByteArray bytes, QString fileName) {
  QPointer self{this};
  if (_calls.requestContext) context = _calls.requestContext(std::move(context));
  // A second pick may have finished first.
  if (_isUploading || _calls.closed() || !context) co_return;
  _isUploading = true;
  emit changed();
  // Remembered here rather than toasted in the handler, so that the _gone test comes first: a
  // closed page gets neither toast nor signal.
  bool failed = false;
  try {
    co_await _calls.upload(std::move(context), std::move(bytes), std::move(fileName));
  } catch (...) {
    logCaught(QStringLiteral("uploading a variant's picture"));
    failed = true;
  }
  // _isUploading stays set through the reread, so another upload is refused until that has ended
  // too.
  if (!failed && !_gone(self)) co_await _calls.reload();
  if (_gone(self)) co_return;
  if (failed) UserMessages::error(kFailed);
  else UserMessages::normal(kUpdated);
  _isUploading = false;
  emit changed();
}

}  // namespace tavoro
