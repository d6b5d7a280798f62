/*
 * Holds the values of one warranty item, checks the required texts, turns everything into a JSON
 * body and sends it. Setters keep texts raw, and the body builder trims and formats them, so the
 * stored values stay as the user entered them. Saving is guarded by two flags: one blocks a second
 * request while the first runs, the other blocks any further request once the server has taken the
 * item without returning it. Listeners learn of the start and end of a save through one signal.
 */
#include "screens/admin/warranties/create_registration/create_registration_form_controller.h"

#include "app/helpers/error_text.h"
#include "app/interceptor/api/api_resource.h"
#include "app/interceptor/api/api_response.h"
#include "screens/admin/warranties/warranties_api.h"
#include "screens/admin/warranties/warranties_controller.h"
#include "shared/helpers/text_helper.h"

namespace tavoro {

namespace {

// The constructor's default words come from the same conversion as these lists, so the defaults
// are spelled like the words the setters accept.
template <typename E>
QStringList createRegistrationWords() {
  QStringList words;
  for (E member : warrantyMembers<E>()) words << warrantyWireWord(member);
  return words;
}

// A message means failure and an empty optional means a pass. Three spaces trim to nothing and
// fail, in line with the body, which would send them as an empty string.
std::optional<QString> createRegistrationRequired(const QString& text, const char* message) {
  if (text.trimmed().isEmpty()) return QString::fromUtf8(message);
  return std::nullopt;
}

std::string createRegistrationDay(const QDate& day) {
  return day.toString(QStringLiteral("yyyy-MM-dd")).toStdString();
}

}  // namespace

CreateRegistrationFormController::CreateRegistrationFormController(QObject* parent)
    : QObject(parent),
      _coverageType(warrantyWireWord(WarrantyCoverageType::manufacturer)),
      _status(warrantyWireWord(WarrantyRegistrationStatus::active)),
      _purchaseDate(TextHelper::companyNow().date()) {}

void CreateRegistrationFormController::setCoverageType(const std::optional<QString>& word) {
  if (word && coverageTypeWords().contains(*word)) _coverageType = *word;
}

void CreateRegistrationFormController::setStatus(const std::optional<QString>& word) {
  if (word && statusWords().contains(*word)) _status = *word;
}

void CreateRegistrationFormController::setPurchaseDate(const std::optional<QDate>& day) {
  // An optional can hold an invalid QDate, which would format as an empty string, so both cases
  // leave the old day in place.
  if (day && day->isValid()) _purchaseDate = *day;
}

QStringList CreateRegistrationFormController::coverageTypeWords() {
  return createRegistrationWords<WarrantyCoverageType>();
}
QStringList CreateRegistrationFormController::statusWords() {
  return createRegistrationWords<WarrantyRegistrationStatus>();
}

std::optional<QString> CreateRegistrationFormController::validatePolicyId(const QString& text) {
  return createRegistrationRequired(text, "Policy ID is required");
}
std::optional<QString> CreateRegistrationFormController::validateCustomerId(const QString& text) {
  return createRegistrationRequired(text, "Customer ID is required");
}
std::optional<QString> CreateRegistrationFormController::validateSerialNumber(const QString& text) {
  return createRegistrationRequired(text, "Serial number is required");
}

Json CreateRegistrationFormController::body() const {
  Json body = Json::object();
  body["warranty_policy_id"] = _policyId.trimmed().toStdString();
  body["customer_id"] = _customerId.trimmed().toStdString();
  body["serial_number"] = _serialNumber.trimmed().toStdString();
  body["product_name"] = _productName.trimmed().toStdString();
  body["coverage_type"] = _coverageType.toStdString();
  body["status"] = _status.toStdString();
  body["purchase_date"] = createRegistrationDay(_purchaseDate);
  if (_startsAt) body["starts_at"] = createRegistrationDay(*_startsAt);
  if (_expiresAt) body["expires_at"] = createRegistrationDay(*_expiresAt);
  const QString notes = _notes.trimmed();
  if (!notes.isEmpty()) body["notes"] = notes.toStdString();
  return body;
}

QCoro::Task<std::optional<WarrantyRegistration>> CreateRegistrationFormController::save(QPointer<QObject> context) {
  // The controller can be destroyed while a request is awaited, so this pointer is tested after
  // each wait before any member is touched.
  QPointer<CreateRegistrationFormController> self{this};
  if (_saving || _recorded) co_return std::nullopt;
  // The body is fixed before the first wait, so edits made while the request runs do not change
  // what is sent.
  const Json payload = body();
  _saving = true;
  emit savingChanged(true);
  const auto outcome =
      co_await createOutcome(WarrantiesApi::createRegistration(context, payload),
                             QStringLiteral("Creating a warranty item"));
  if (!self) co_return std::nullopt;
  // Taken without its record: never sent again. Taken or maybe taken: the list is read again
  // (after an unknown outcome every value stays for a resend).
  if (outcome.accepted()) _recorded = true;
  if (outcome.readAgain()) {
    co_await WarrantiesController::reloadOpenList(WarrantiesTab::registrations);
    if (!self) co_return std::nullopt;
  }
  // The recorded flag is already set at this point, so a listener that enables the button on this
  // signal cannot start a second create.
  _saving = false;
  emit savingChanged(false);
  // Empty both for a failure and for an item taken without its record; the caller tells them apart
  // with isRecorded().
  co_return outcome.answer;
}

}  // namespace tavoro
