/*
 * Holds what is known of one service and runs its reads and writes as coroutines, with
 * `stateChanged` telling the views to look again. `init` has to come first: it stores the context
 * without which reads return at once and field edits are refused. Field edits go through
 * `_saveEdit`, which sends one change and then reads the service afresh, while the status change
 * and the upload run under flags of their own. The controller can be destroyed while a request
 * runs, so its members are touched after an await only once a guarded pointer has been checked.
 */
#include "screens/admin/services/service_details/service_details_controller.h"

#include "app/helpers/error_text.h"
#include "app/helpers/image_helper.h"
#include "app/interceptor/api/api_interceptor.h"
#include "screens/admin/services/services_api.h"
#include "widgets/shared/toaster.h"

#include <cmath>

namespace tavoro {

ServiceDetailsController::ServiceDetailsController(QString serviceId, QObject* parent)
    : QObject(parent), _serviceId(std::move(serviceId)) {}

ServiceDetailsController::~ServiceDetailsController() = default;

// The frame's address in hex ends the tag: prefix `service-details-`, id 42 and a frame at 0x1f0
// give `service-details-42-1f0`. Two living frames differ in address, but a frame made after
// another is gone may get the same one.
QString ServiceDetailsController::tagFor(const QString& prefix, const QString& serviceId, const QObject* frame) {
  return prefix + serviceId + QLatin1Char('-') + QString::number(reinterpret_cast<quintptr>(frame), 16);
}

Json ServiceDetailsController::imagesSearchBody() {
  Json body = Json::object();
  body["page"] = 1;
  body["limit"] = 200;
  body["sort_by"] = "id";
  body["order_by"] = "ASC";
  return body;
}

QCoro::Task<void> ServiceDetailsController::init(QPointer<QObject> context) {
  _context = context;
  co_await loadTab(detailsTab);
}

// Needs the context from `init`: without it the read returns at once and the tab is still marked
// as loaded.
QCoro::Task<void> ServiceDetailsController::loadTab(int index) {
  QPointer<ServiceDetailsController> self{this};
  if (_loadedTabs.contains(index)) co_return;
  if (index == detailsTab) co_await loadDetails();
  else if (index == imagesTab) co_await loadImages();
  if (!self) co_return;
  // Also after a failure: switching tabs does not repeat it; Retry and refresh do.
  _loadedTabs.insert(index);
}

QCoro::Task<void> ServiceDetailsController::refreshTab(int index) {
  _loadedTabs.remove(index);
  co_await loadTab(index);
}

QCoro::Task<void> ServiceDetailsController::loadDetails(bool force) {
  QPointer<ServiceDetailsController> self{this};
  if (!_context) co_return;
  if (!force && _loadingDetails) co_return;
  // Each read takes the next number. If read 1 is waiting when a forced read 2 starts, the counter
  // stands at 2, so the answer to 1 is dropped without touching the loading flag, which read 2
  // clears when it ends.
  const quint64 read = ++_detailsRead;
  _loadingDetails = true;
  _detailsError.reset();
  emit stateChanged();
  QPointer<QObject> context = _context;
  const Id id = Id::ofText(_serviceId);
  try {
    std::optional<Product> found = co_await ServicesApi::getServiceById(context, id);
    if (!self || read != _detailsRead) co_return;
    _service = std::move(found);
    // An answer without a service also clears the one shown; a failure keeps it.
    if (!_service) _detailsError = kNotFound;
  } catch (...) {
    // The request has toasted the server's message; the service shown before stays behind.
    logCaught(QStringLiteral("ServiceDetailsController::loadDetails"));
    if (!self || read != _detailsRead) co_return;
    _detailsError = kDetailsFailed;
  }
  _loadingDetails = false;
  emit stateChanged();
}

QCoro::Task<void> ServiceDetailsController::loadImages(bool force) {
  QPointer<ServiceDetailsController> self{this};
  if (!_context) co_return;
  if (!force && _loadingImages) co_return;
  const quint64 read = ++_imagesRead;
  _loadingImages = true;
  _imagesError.reset();
  emit stateChanged();
  QPointer<QObject> context = _context;
  const Id id = Id::ofText(_serviceId);
  const Json body = imagesSearchBody();
  try {
    PaginationResponse<ProductImage> page = co_await ServicesApi::searchImages(context, id, body);
    if (!self || read != _imagesRead) co_return;
    // A page without data empties the list; a failed read leaves the earlier images in place.
    _images = page.data.value_or(QList<ProductImage>{});
  } catch (...) {
    logCaught(QStringLiteral("ServiceDetailsController::loadImages"));
    if (!self || read != _imagesRead) co_return;
    _imagesError = kImagesFailed;
  }
  _loadingImages = false;
  emit stateChanged();
}

void ServiceDetailsController::_refuseEdit(const QString& reason) {
  Toaster::error(reason);
  throw ApiException(reason);
}

QCoro::Task<void> ServiceDetailsController::_reloadDetailsAfterWrite() {
  QPointer<ServiceDetailsController> self{this};
  _loadedTabs.remove(detailsTab);
  co_await loadDetails(true);
  // Marked even if the read failed: `loadDetails` keeps its failure in `_detailsError` and does
  // not throw it.
  if (self) _loadedTabs.insert(detailsTab);
}

QCoro::Task<void> ServiceDetailsController::patchField(Json changes) {
  // Refused rather than dropped: the editor stays open and the switch moves back.
  if (!_context) _refuseEdit(kNotFound);
  // Nothing suspends between this check and `_saveEdit` raising the flag, so two edits cannot both
  // pass it.
  if (_saving) _refuseEdit(kSaveRunning);
  co_await _saveEdit(std::move(changes), Id());
}

QCoro::Task<void> ServiceDetailsController::patchPrice(double price) {
  if (!_context) _refuseEdit(kNotFound);
  if (_saving) _refuseEdit(kSaveRunning);
  // `_saveEdit` takes an empty variant id to mean the service itself, so a price without a variant
  // has to stop here.
  if (!_service || _service->variantId.isNone()) _refuseEdit(kNoVariant);
  // NaN < 0 is false, so NaN would pass the sign test below, and so would positive infinity. Zero
  // is accepted, -0.01 is not.
  if (!std::isfinite(price)) _refuseEdit(QStringLiteral("Enter a valid price"));
  if (price < 0) _refuseEdit(QStringLiteral("Price must be zero or greater"));
  Json changes = Json::object();
  changes["price"] = price;
  const Id variantId = _service->variantId;
  co_await _saveEdit(std::move(changes), variantId);
}

QCoro::Task<void> ServiceDetailsController::_saveEdit(Json changes, Id variantId) {
  QPointer<ServiceDetailsController> self{this};
  // Stays raised over the write and the read after it, so a further edit is refused until the
  // fresh service is in.
  _saving = true;
  emit stateChanged();
  QPointer<QObject> context = _context;
  const Id id = Id::ofText(_serviceId);
  try {
    if (variantId.isNone()) {
      co_await ServicesApi::patchService(context, id, std::move(changes));
    } else {
      // Only the price goes to the variant; another key in `changes` would not be sent on this
      // path.
      const double price = changes["price"].get<double>();
      co_await ServicesApi::patchServiceVariant(context, id, variantId, price);
    }
    if (!self) co_return;
    co_await _reloadDetailsAfterWrite();
  } catch (...) {
    // Reached by a failed write, not by a failed read after it. The flag has to drop before the
    // rethrow, or every later edit would be refused as still running. The caller gets the
    // exception even when the controller has gone.
    if (self) {
      _saving = false;
      emit stateChanged();
    }
    throw;
  }
  if (!self) co_return;
  _saving = false;
  emit stateChanged();
}

QCoro::Task<void> ServiceDetailsController::patchCategory(ServiceCategoryOption option) {
  Json changes = Json::object();
  changes["category_id"] = option.id;
  co_await patchField(std::move(changes));
}

QCoro::Task<void> ServiceDetailsController::patchTags(QString text) {
  // Starts as an array, so a text without tags sends an empty list and not null.
  Json tags = Json::array();
  for (const QString& tag : service_rules::splitServiceTags(text)) tags.push_back(tag.toStdString());
  Json changes = Json::object();
  changes["tags"] = std::move(tags);
  co_await patchField(std::move(changes));
}

QCoro::Task<void> ServiceDetailsController::setShowInCounter(bool flag) {
  QPointer<ServiceDetailsController> self{this};
  if (!_service) co_return;
  // The whole service is kept for the way back. On success nothing is restored, as the read after
  // the write has already replaced the shown service.
  const Product before = *_service;
  ProductChanges changed;
  changed.showInCounter = flag;
  _service = before.copyWith(changed);
  emit stateChanged();
  Json changes = Json::object();
  changes["show_in_counter"] = flag;
  try {
    co_await patchField(std::move(changes));
  } catch (...) {
    // The request (or the refusal) has toasted; the switch shows the flag it had.
    logCaught(QStringLiteral("ServiceDetailsController::setShowInCounter"));
    if (!self) co_return;
    _service = before;
    emit stateChanged();
  }
}

QCoro::Task<void> ServiceDetailsController::updateServiceStatus(QPointer<QObject> context, ProductStatus status) {
  QPointer<ServiceDetailsController> self{this};
  if (_updatingStatus) co_return;
  _updatingStatus = true;
  emit stateChanged();
  // The caller's view is preferred; the one stored by `init` is the fallback.
  QPointer<QObject> requestContext = context ? context : _context;
  const Id id = Id::ofText(_serviceId);
  const QString label = status.label();
  try {
    std::optional<Product> updated = co_await ServicesApi::updateServiceStatus(requestContext, id, label);
    if (!self) co_return;
    // Read before the toast, and also when the answer held no service, so the status shown comes
    // from the server either way.
    co_await _reloadDetailsAfterWrite();
    if (!self) co_return;
    // No service in the answer (no store, an ended session): nothing was changed.
    if (updated) Toaster::normal(QStringLiteral("Service set as ") + label);
    else Toaster::error(QStringLiteral("Failed to update service status"));
  } catch (...) {
    logCaught(QStringLiteral("ServiceDetailsController::updateServiceStatus"));
    // Shown even when the controller has gone. While it lives, control runs on to the lines below,
    // which clear the flag.
    Toaster::error(QStringLiteral("Failed to update service status"));
    if (!self) co_return;
  }
  _updatingStatus = false;
  emit stateChanged();
}

QCoro::Task<void> ServiceDetailsController::pickAndUploadServiceImage(QPointer<QObject> context) {
  QPointer<ServiceDetailsController> self{this};
  std::optional<PickedImage> picked = co_await ImageHelper::pickImageFile();
  if (!self || !picked || !context) co_return;
  // Raised only after a file was picked, so a cancelled pick changes no state.
  _uploadingImage = true;
  emit stateChanged();
  QPointer<QObject> requestContext = _context ? _context : context;
  const Id id = Id::ofText(_serviceId);
  const QByteArray bytes = picked->bytes;
  const QString fileName = picked->fileName;
  try {
    ProductImage image = co_await ServicesApi::uploadServiceImage(requestContext, id, bytes, fileName);
    if (!self) co_return;
    const QString url = image.completeUrl();
    // With an empty URL the old thumbnail stays until the read below.
    if (_service && !url.isEmpty()) {
      _service = _service->withUploadedThumbnail(image, url);
      emit stateChanged();
    }
    _loadedTabs.remove(detailsTab);
    _loadedTabs.remove(imagesTab);
    // Both reads are forced, so they replace any already under way, and the images are read even
    // if their tab was not opened yet. Their failures land in the error fields and do not throw,
    // so the toast after them speaks for the upload alone.
    co_await loadDetails(true);
    if (!self) co_return;
    co_await loadImages(true);
    if (!self) co_return;
    _loadedTabs.insert(detailsTab);
    _loadedTabs.insert(imagesTab);
    Toaster::normal(QStringLiteral("Service image updated"));
  } catch (...) {
    logCaught(QStringLiteral("ServiceDetailsController::pickAndUploadServiceImage"));
    Toaster::error(QStringLiteral("Failed to upload image"));
    if (!self) co_return;
  }
  _uploadingImage = false;
  emit stateChanged();
}

// A failure is not caught here and reaches whoever awaits the search. The keyword is taken by
// value so that the coroutine holds its own copy while it waits.
QCoro::Task<QList<ServiceCategoryOption>> ServiceDetailsController::searchCategories(QString keyword) {
  QPointer<QObject> context = _context;
  co_return co_await ServicesApi::searchCategoriesLookup(context, keyword);
}

}  // namespace tavoro
