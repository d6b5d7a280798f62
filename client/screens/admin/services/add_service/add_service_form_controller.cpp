#include "screens/admin/services/add_service/add_service_form_controller.h"

#include "app/helpers/error_text.h"
#include "app/interceptor/api/api_resource.h"
#include "app/interceptor/api/api_response.h"
#include "locator.h"
#include "screens/admin/services/services_api.h"
#include "screens/admin/services/services_controller.h"
#include "shared/helpers/price_input_rules.h"

namespace tavoro {

namespace {

// The services list open under the form reads its first page again, so a service the server may
// have taken shows there before the same one can be sent again.
QCoro::Task<void> addServiceReadListAgain() {
  QPointer<ServicesController> list = Locator::instance().find<ServicesController>();
  if (list) co_await list->load(QPointer<QObject>(list.data()), std::nullopt, true);
}

}  // namespace

AddServiceFormController::AddServiceFormController(QObject* parent) : QObject(parent) {}

std::optional<QString> AddServiceFormController::validateName(const QString& text) {
  if (text.trimmed().isEmpty()) return QStringLiteral("Name is required");
  return std::nullopt;
}

std::optional<QString> AddServiceFormController::validatePrice(const QString& text) { return validatePriceInput(text); }

QCoro::Task<std::optional<Product>> AddServiceFormController::save(QPointer<QObject> context) {
  QPointer<AddServiceFormController> self{this};
  if (_saving || _recorded) co_return std::nullopt;
  const QString name = _name;
  const double price = _price.trimmed().toDouble();
  const QString description = _description;
  const QString variantName = _variantName;
  _saving = true;
  emit savingChanged(true);
  const auto outcome =
      co_await createOutcome(ServicesApi::createService(context, name, price, description, variantName),
                             QStringLiteral("Creating a service"));
  if (!self) co_return std::nullopt;
  // Taken without its record: never sent again. Taken or maybe taken: the list is read again
  // (after an unknown outcome every value stays for a resend).
  if (outcome.accepted()) _recorded = true;
  if (outcome.readAgain()) {
    co_await addServiceReadListAgain();
    if (!self) co_return std::nullopt;
  }
  _saving = false;
  emit savingChanged(false);
  co_return outcome.answer;
}

}  // namespace tavoro
