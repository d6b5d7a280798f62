/*
 * Holds the input of a new claim, checks it, searches for warranty items and sends the create
 * request. Picks and typing are stored as they arrive, and `createBody` turns them into the
 * request when `save` runs. Two flags steer `save`: one blocks a second request while the first is
 * under way, the other blocks all further ones once a create has been accepted.
 */
#include "screens/admin/warranties/create_claim/create_claim_form_controller.h"

#include "app/helpers/error_text.h"
#include "app/interceptor/api/api_resource.h"
#include "app/interceptor/api/api_response.h"
#include "screens/admin/warranties/warranties_api.h"
#include "screens/admin/warranties/warranties_controller.h"

#include <QPointer>
#include <QStringList>

namespace tavoro {

namespace {

const QString kCreateClaimDash = QStringLiteral("—");

}  // namespace

CreateClaimFormController::CreateClaimFormController(QObject* parent) : QObject(parent) {}

QString CreateClaimFormController::registrationLabel(const WarrantyRegistration& registration) {
  const QString code = registration.code.value_or(QString()).trimmed();
  return code.isEmpty() ? kCreateClaimDash : code;
}

std::optional<QString> CreateClaimFormController::registrationSubLabel(const WarrantyRegistration& registration) {
  QStringList parts;
  const QString product = registration.productName.value_or(QString()).trimmed();
  if (!product.isEmpty()) parts << product;
  const QString customer = registration.customerDisplayName();
  // The customer name is compared with the dash, which stands for no name. A product "Boiler"
  // without a customer gives just "Boiler", with no separator.
  if (customer != kCreateClaimDash) parts << customer;
  if (parts.isEmpty()) return std::nullopt;
  return parts.join(QStringLiteral(" · "));
}

std::optional<QString> CreateClaimFormController::validateRegistration(
    const std::optional<WarrantyRegistration>& registration) {
  // Trims the code just as `createBody` does, so an item that passes here cannot send a blank
  // code.
  if (!registration || registration->code.value_or(QString()).trimmed().isEmpty())
    return QStringLiteral("Warranty item is required");
  return std::nullopt;
}

std::optional<QString> CreateClaimFormController::validateIssue(const QString& text) {
  if (text.trimmed().isEmpty()) return QStringLiteral("Issue description is required");
  return std::nullopt;
}

Json CreateClaimFormController::registrationSearchBody(const QString& query) {
  return Json{{"keyword", query.toStdString()}, {"page", 1},          {"limit", 20},
              {"sort_by", "code"},              {"order_by", "ASC"}, {"filters", Json{{"status", "Active"}}}};
}

QCoro::Task<QList<WarrantyRegistration>> CreateClaimFormController::_searchRegistrations(QString query) {
  QPointer<QObject> context{this};
  Json body = registrationSearchBody(query);
  const PaginationResponse<WarrantyRegistration> page = co_await WarrantiesApi::searchRegistrations(context, body);
  // A page without data becomes an empty list, so the picker shows no matches instead of failing.
  co_return page.data.value_or(QList<WarrantyRegistration>{});
}

Json CreateClaimFormController::createBody() const {
  // Without a picked item the code is sent as an empty string; nothing here stops that, so
  // validation has to come first.
  const QString code = _registration ? _registration->code.value_or(QString()).trimmed() : QString();
  return Json{{"warranty_registration_code", code.toStdString()},
              {"issue_description", _issue.trimmed().toStdString()}};
}

QCoro::Task<std::optional<WarrantyClaim>> CreateClaimFormController::save() {
  QPointer<CreateClaimFormController> self{this};
  // Checked before any state changes, so a refused call emits no signal and leaves the running
  // save alone.
  if (_saving || _recorded) co_return std::nullopt;
  QPointer<QObject> context{this};
  Json body = createBody();
  _saving = true;
  emit savingChanged(true);
  const auto outcome =
      co_await createOutcome(WarrantiesApi::createClaim(context, body), QStringLiteral("Creating a warranty claim"));
  if (!self) co_return std::nullopt;
  // Taken without its record: never sent again. Taken or maybe taken: the list is read again
  // (after an unknown outcome every value stays for a resend).
  if (outcome.accepted()) _recorded = true;
  if (outcome.readAgain()) {
    co_await WarrantiesController::reloadOpenList(WarrantiesTab::claims);
    if (!self) co_return std::nullopt;
  }
  // Lowered only after the reload, so no second create can start in the meantime. The signal goes
  // out before the caller receives the answer.
  _saving = false;
  emit savingChanged(false);
  co_return outcome.answer;
}

}  // namespace tavoro
