/*
 * Builds the one-key JSON bodies of the field edits and runs the load, save, delete and searches
 * of a warranty item through `WarrantiesApi`. `load` keeps its own serial and writes the item
 * itself, while `save` and `deleteRegistration` choose an id and hand a request to the base
 * class's `saveRecord` and `deleteRecord`. The view kind fixed at construction decides how blank
 * text is sent, which id a save targets and what an empty load answer does. Views follow along
 * through `stateChanged`, which `load` emits once when it starts and again when the newest load
 * ends.
 */
#include "screens/admin/warranties/registration_details/registration_details_controller.h"

#include "app/helpers/error_text.h"
#include "screens/admin/warranties/warranties_api.h"
#include "widgets/shared/edit_in_place/edit_in_place_save.h"

namespace tavoro {

namespace {

Json regdetOneKey(const char* key, Json value) {
  Json body = Json::object();
  body[key] = std::move(value);
  return body;
}

// The view is checked only for blank text: "  " becomes null in the quick view and "" on the page,
// while " A1 " becomes "A1" in both.
Json regdetTextOrNull(RegistrationDetailsController::View view, const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty() && view == RegistrationDetailsController::View::quickView) return nullptr;
  return trimmed.toStdString();
}

}  // namespace

RegistrationDetailsController::RegistrationDetailsController(View view, Id registrationId,
                                                             std::optional<WarrantyRegistration> inHand,
                                                             QObject* parent)
    : WarrantyDetailsController(parent), _view(view), _registrationId(std::move(registrationId)), _registration(std::move(inHand)) {
  // Reads the id from the member, because `inHand` has already been moved into it.
  if (_registrationId.isNone() && _registration) _registrationId = _registration->id;
}

RegistrationDetailsController::~RegistrationDetailsController() = default;

Json RegistrationDetailsController::productBody(const QString& text) {
  return regdetOneKey("product_name", text.trimmed().toStdString());
}

Json RegistrationDetailsController::serialBody(View view, const QString& text) {
  return regdetOneKey("serial_number", regdetTextOrNull(view, text));
}

Json RegistrationDetailsController::notesBody(View view, const QString& text) {
  return regdetOneKey("notes", regdetTextOrNull(view, text));
}

Json RegistrationDetailsController::customerBody(const WarrantyRegistrationCustomer& customer) {
  return regdetOneKey("customer_id", customer.id.toText().toStdString());
}

Json RegistrationDetailsController::policyBody(const WarrantyPolicy& policy) {
  Json body = regdetOneKey("warranty_policy_id", policy.id.toText().toStdString());
  // A policy with a coverage type changes both fields in one PATCH, so the save needs no second
  // request. Without one the key is left out, and the body says nothing about coverage.
  if (policy.coverageType) body["coverage_type"] = warrantyWireWord(*policy.coverageType).toStdString();
  return body;
}

Json RegistrationDetailsController::coverageBody(WarrantyCoverageType coverage) {
  return regdetOneKey("coverage_type", warrantyWireWord(coverage).toStdString());
}

Json RegistrationDetailsController::statusBody(WarrantyRegistrationStatus status) {
  return regdetOneKey("status", warrantyWireWord(status).toStdString());
}

Json RegistrationDetailsController::dateBody(DateField field, const QDate& day) {
  const char* key = field == DateField::purchase ? "purchase_date"
                    : field == DateField::starts ? "starts_at"
                                                 : "expires_at";
  return regdetOneKey(key, day.toString(QStringLiteral("yyyy-MM-dd")).toStdString());
}

Json RegistrationDetailsController::policiesSearchBody(const QString& keyword) {
  // The customer search's first page by name, narrowed to active policies.
  Json body = WarrantiesApi::customersSearchBody(keyword);
  // Assigns the whole "filters" object, so anything the borrowed body holds under that key is
  // replaced, not merged.
  body["filters"] = Json{{"status", "Active"}};
  return body;
}

QCoro::Task<void> RegistrationDetailsController::load() {
  // The controller can be destroyed while the request is pending. After the await, `self` must be
  // tested before any member is touched.
  QPointer<RegistrationDetailsController> self{this};
  // With no id there is nothing to ask for, but the loading state must still end and be announced,
  // or a view would stay on its placeholder.
  if (_registrationId.isNone()) {
    _loading = false;
    emit stateChanged();
    co_return;
  }
  // Each load takes the next number. If load 1 is still waiting when load 2 starts, `_loadSerial`
  // is 2, so answer 1 finds 1 != 2 and returns without storing anything or clearing `_loading`,
  // which now belongs to load 2.
  const quint64 serial = ++_loadSerial;
  _loading = true;
  emit stateChanged();
  QPointer<QObject> context = _context;
  const Id id = _registrationId;
  try {
    std::optional<WarrantyRegistration> item = co_await WarrantiesApi::getRegistrationById(context, id);
    if (!self || !context) co_return;
    // A newer load is under way: its answer is the one to show.
    if (serial != _loadSerial) co_return;
    if (item || _view == View::page) _registration = std::move(item);
  } catch (...) {
    // The request has toasted; what was shown stays.
    logCaught(QStringLiteral("RegistrationDetailsController::load"));
    // A superseded load that fails must not end the loading state of the newer one. The newest
    // load's failure falls through, so loading ends with the old item still in place.
    if (!self || serial != _loadSerial) co_return;
  }
  _loading = false;
  emit stateChanged();
}

// The quick view prefers the id of the item it holds, which may come from a load, over the id it
// was opened with. The page keeps to the route's id.
Id RegistrationDetailsController::_saveId() const {
  if (_view == View::quickView && _registration && !_registration->id.isNone()) return _registration->id;
  return _registrationId;
}

// The order is the reverse of `_saveId`: the id given at construction comes first in both views,
// and the item's id is the fallback. With neither, an empty id goes to `deleteRecord`.
Id RegistrationDetailsController::_deleteId() const {
  if (!_registrationId.isNone()) return _registrationId;
  return _registration ? _registration->id : Id();
}

QCoro::Task<void> RegistrationDetailsController::save(Json body) {
  // Named locals: the compiler mishandles temporaries in a co_await's arguments.
  const Id id = _saveId();
  const QString noId = QStringLiteral("This warranty item has no id");
  // The lambda holds its own copy of the body, so the request does not depend on this coroutine's
  // parameter. `saveRecord` gets the address of `_registration`, where a returned item is stored.
  std::function<QCoro::Task<std::optional<WarrantyRegistration>>(QPointer<QObject>, Id)> request =
      [body](QPointer<QObject> context, Id target) { return WarrantiesApi::updateRegistration(context, target, body); };
  co_await saveRecord<WarrantyRegistration>(id, noId, &_registration, std::move(request));
}

QCoro::Task<QList<WarrantyRegistrationCustomer>> RegistrationDetailsController::searchCustomers(QString keyword) {
  QPointer<QObject> context = _context;
  co_return co_await WarrantiesApi::searchCustomers(context, std::move(keyword));
}

QCoro::Task<QList<WarrantyPolicy>> RegistrationDetailsController::searchPolicies(QString keyword) {
  QPointer<QObject> context = _context;
  Json body = policiesSearchBody(keyword);
  PaginationResponse<WarrantyPolicy> page = co_await WarrantiesApi::searchPolicies(context, std::move(body));
  // An answer without data becomes an empty list, so the picker gets no options instead of an
  // error.
  co_return page.data.value_or(QList<WarrantyPolicy>());
}

QCoro::Task<bool> RegistrationDetailsController::deleteRegistration() {
  const Id id = _deleteId();
  const QString what = QStringLiteral("RegistrationDetailsController::deleteRegistration");
  std::function<QCoro::Task<bool>(QPointer<QObject>, Id)> request = [](QPointer<QObject> context, Id target) {
    return WarrantiesApi::deleteRegistration(context, target);
  };
  co_return co_await deleteRecord(id, what, std::move(request));
}

}  // namespace tavoro
