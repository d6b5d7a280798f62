/*
 * Holds the values of the add-plan form and carries them between the views and the server. Views
 * push input in through the setters and redraw on `changed`; `save` turns the values into one
 * create request. `_loadingServices`, `_saving` and `_recorded` together gate that request through
 * `canSubmit`, so `loadServices` has to finish before a save can send anything. The controller's
 * coroutines check that it still lives before they touch its members after a wait.
 */
#include "screens/admin/plans/add_plan/add_plan_controller.h"

#include "app/helpers/debug.h"
#include "app/helpers/error_text.h"
#include "app/interceptor/api/api_resource.h"
#include "app/interceptor/api/api_response.h"
#include "app/services/user_messages.h"
#include "locator.h"
#include "screens/admin/plans/plans_controller.h"
#include "shared/helpers/price_input_rules.h"

namespace tavoro {

namespace {

// The plans list open under the form reads its first page again, so a plan the server may have
// taken shows there before the same one can be sent again.
QCoro::Task<void> addPlanReadListAgain() {
  QPointer<PlansController> list = Locator::instance().find<PlansController>();
  if (list) co_await list->load(QPointer<QObject>(list.data()), std::nullopt, true);
}

}  // namespace

AddPlanFormController::AddPlanFormController(QObject* parent) : QObject(parent) {}

QString AddPlanFormController::sessionLimit() const {
  return _isUnlimitedSessions ? QStringLiteral("unlimited") : QStringLiteral("limited");
}

void AddPlanFormController::setMembership(bool on) {
  // An unchanged value returns before `changed`, so a view that writes the value back while
  // redrawing starts no second round.
  if (_isMembership == on) return;
  _isMembership = on;
  emit changed();
}

void AddPlanFormController::_setServices(const QList<ServiceProductOption>& services) {
  _services = services;
  emit changed();
}

QCoro::Task<void> AddPlanFormController::loadServices(QPointer<QObject> context) {
  QPointer<AddPlanFormController> self{this};
  QList<ServiceProductOption> loaded;
  try {
    loaded = co_await PlansApi::listServiceProducts(context);
  } catch (...) {
    // The request layer has toasted it; the form opens with no services.
    const std::exception_ptr error = std::current_exception();
    Debug::dLog(QStringLiteral("Loading the plan services failed — ") + errorText(error));
    // Only failures other than API errors are shown here; showing both kinds would toast an API
    // error twice.
    if (!isApiError(error)) UserMessages::error(errorText(error));
  }
  // Leaving here because the context is gone keeps `_loadingServices` true, so `canSubmit` goes on
  // refusing.
  if (!self || !context) co_return;
  _services = loaded;
  // Cleared after a failure too, with `loaded` still empty, or the form would never leave its
  // loading state.
  _loadingServices = false;
  emit changed();
}

QCoro::Task<QList<ServiceProductOption>> AddPlanFormController::fetchServices(QPointer<QObject> context) {
  QPointer<AddPlanFormController> self{this};
  // Nothing is caught here: a failure passes to the caller and `_services` keeps the earlier list.
  QList<ServiceProductOption> loaded = co_await PlansApi::listServiceProducts(context);
  if (self && context) _setServices(loaded);
  co_return loaded;
}

void AddPlanFormController::chooseService(const std::optional<ServiceProductOption>& option) {
  _selectedService = option;
  // Picking "Yoga" turns a name of "  " into "Yoga" but leaves "Gold" alone. A service without a
  // name gives an empty one.
  if (option && _name.trimmed().isEmpty()) _name = option->name.value_or(QString());
  emit changed();
}

void AddPlanFormController::chooseBillingInterval(const std::optional<QString>& value) {
  if (!value) return;
  _billingInterval = *value;
  // An interval without a day count shows "Open-ended"; one of 30 days shows "30".
  const std::optional<qint64> days = billingIntervalDurationDays(*value);
  _durationText = days ? QString::number(*days) : QStringLiteral("Open-ended");
  emit changed();
}

void AddPlanFormController::chooseSessionLimit(const std::optional<QString>& value) {
  if (!value) return;
  _isUnlimitedSessions = *value == QStringLiteral("unlimited");
  emit changed();
}

std::optional<QString> AddPlanFormController::validateName(const QString& text) {
  if (text.trimmed().isEmpty()) return QStringLiteral("Plan name is required");
  return std::nullopt;
}

std::optional<QString> AddPlanFormController::validatePrice(const QString& text) {
  return validatePriceInput(text);
}

std::optional<QString> AddPlanFormController::validateSessions(bool unlimited, const QString& text) {
  if (unlimited) return std::nullopt;
  const QString value = text.trimmed();
  if (value.isEmpty()) return QStringLiteral("Sessions is required");
  bool ok = false;
  // The parse fails on "2.5", on letters and on numbers beyond 64 bits. "-1" parses and is caught
  // by the range test below, while "0" passes.
  const qint64 count = value.toLongLong(&ok);
  if (!ok) return QStringLiteral("Enter a valid number");
  if (count < 0) return QStringLiteral("Sessions must be zero or greater");
  return std::nullopt;
}

NewPlanFields AddPlanFormController::newPlanFields() const {
  NewPlanFields fields;
  fields.billingInterval = _billingInterval;
  fields.description = _description;
  fields.durationDays = billingIntervalDurationDays(_billingInterval);
  fields.isMembership = _isMembership;
  fields.isUnlimitedSessions = _isUnlimitedSessions;
  fields.price = _price.trimmed().toDouble();
  fields.name = _name;
  if (_selectedService) fields.productId = _selectedService->id;
  if (!_isUnlimitedSessions) fields.sessions = _sessionsText.trimmed().toLongLong();
  return fields;
}

QCoro::Task<std::optional<MembershipPlan>> AddPlanFormController::save(QPointer<QObject> context) {
  QPointer<AddPlanFormController> self{this};
  if (!canSubmit()) co_return std::nullopt;
  // Taken before the wait, so typing during the request doesn't alter what is sent.
  const NewPlanFields fields = newPlanFields();
  // Set before the first wait, so a second call meanwhile is turned away by `canSubmit`.
  _saving = true;
  emit savingChanged(true);
  const auto outcome =
      co_await createOutcome(PlansApi::createPlan(context, fields), QStringLiteral("Creating a membership plan"));
  if (!self) co_return std::nullopt;
  // Taken without its record: never sent again. Taken or maybe taken: the list is read again
  // (after an unknown outcome every value stays for a resend).
  if (outcome.accepted()) _recorded = true;
  if (outcome.readAgain()) {
    co_await addPlanReadListAgain();
    if (!self) co_return std::nullopt;
  }
  _saving = false;
  emit savingChanged(false);
  // When this is none, `_recorded` tells the caller whether the server took the plan or the
  // request has to be made again.
  co_return outcome.answer;
}

}  // namespace tavoro
