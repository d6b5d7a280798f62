#include "screens/admin/services/add_service/add_service_form_controller.h"

#include "app/helpers/error_text.h"
#include "screens/admin/services/services_api.h"
#include "shared/helpers/price_input_rules.h"

namespace tavoro {

AddServiceFormController::AddServiceFormController(QObject* parent) : QObject(parent) {}

std::optional<QString> AddServiceFormController::validateName(const QString& text) {
  if (text.trimmed().isEmpty()) return QStringLiteral("Name is required");
  return std::nullopt;
}

std::optional<QString> AddServiceFormController::validatePrice(const QString& text) { return validatePriceInput(text); }

QCoro::Task<std::optional<Product>> AddServiceFormController::save(QPointer<QObject> context) {
  QPointer<AddServiceFormController> self{this};
  if (_saving) co_return std::nullopt;
  const QString name = _name;
  const double price = _price.trimmed().toDouble();
  const QString description = _description;
  const QString variantName = _variantName;
  _saving = true;
  emit savingChanged(true);
  std::optional<Product> created;
  try {
    created = co_await ServicesApi::createService(context, name, price, description, variantName);
  } catch (...) {
    // A refused create was toasted by the request layer; the form stays open with its values.
    reportActionFailure(QStringLiteral("Creating a service"), std::current_exception());
  }
  if (!self) co_return std::nullopt;
  _saving = false;
  emit savingChanged(false);
  co_return created;
}

}  // namespace tavoro
