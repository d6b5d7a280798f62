#include "screens/admin/billings/create_billing/create_billing_controller.h"

#include "app/helpers/debug.h"
#include "app/helpers/error_text.h"
#include "app/interceptor/api/api_resource.h"
#include "app/interceptor/api/api_response.h"
#include "app/services/user_messages.h"
#include "locator.h"
#include "screens/admin/billings/billings_api.h"
#include "screens/admin/billings/billings_controller.h"

namespace tavoro {

CreateBillingController::CreateBillingController(QDate today, QObject* parent) : QObject(parent) {
  _form.invoiceDate = today;
}

void CreateBillingController::setCustomer(std::optional<BillingCustomerOption> customer) {
  _form.customer = std::move(customer);
}

void CreateBillingController::setInvoiceDate(QDate date) { _form.invoiceDate = date; }

void CreateBillingController::setDueDate(std::optional<QDate> date) { _form.dueDate = date; }

void CreateBillingController::setNotes(const QString& notes) { _form.notes = notes; }

void CreateBillingController::setIssue(bool issue) {
  if (_form.issue == issue) return;
  _form.issue = issue;
  emit issueChanged(issue);
}

void CreateBillingController::addLine(BillingItem line) {
  _form.lines.push_back(std::move(line));
  emit linesChanged();
}

void CreateBillingController::replaceLine(int index, BillingItem line) {
  if (index < 0 || index >= int(_form.lines.size())) return;
  _form.lines[std::size_t(index)] = std::move(line);
  emit linesChanged();
}

void CreateBillingController::removeLine(int index) {
  if (index < 0 || index >= int(_form.lines.size())) return;
  _form.lines.erase(_form.lines.begin() + index);
  emit linesChanged();
}

QCoro::Task<QList<BillingCustomerOption>> CreateBillingController::searchCustomers(QPointer<QObject> context,
                                                                                   QString keyword) {
  return BillingsApi::searchCustomers(std::move(context), std::move(keyword));
}

void CreateBillingController::_setSaving(bool saving) {
  _saving = saving;
  emit savingChanged(saving);
}

QCoro::Task<bool> CreateBillingController::submit(QPointer<QObject> context) {
  QPointer<CreateBillingController> self{this};
  if (_saving || !_form.customer) co_return false;
  if (_form.lines.empty()) {
    UserMessages::error(kNoLinesMessage);
    co_return false;
  }
  const CreateBillingRequest request = createBillingRequest(_form);
  _setSaving(true);
  // Booked without the invoice in the answer (its toast has shown): leave, never resend. Maybe
  // booked ("may have been recorded" has shown): everything entered stays.
  const auto outcome = co_await createOutcome(
      BillingsApi::create(context, request.customerId, request.invoiceDate, request.dueDate, request.notes,
                          request.issue, request.items),
      QStringLiteral("Creating an invoice"));
  const bool saved = outcome.accepted() || outcome.answer.has_value();
  const bool outcomeUnknown = outcome.unknown();
  if (!self) co_return saved;
  // The open invoice list is read again before the create is offered again, so the invoice shows
  // there if it was made.
  if (outcomeUnknown) co_await _readListAgain(context);
  if (!self) co_return saved;
  _setSaving(false);
  co_return saved;
}

QCoro::Task<void> CreateBillingController::_readListAgain(QPointer<QObject> context) {
  BillingsController* list = Locator::instance().find<BillingsController>();
  if (!list) co_return;
  // Page 1 with the list's filters, keyword and sort; a failure shows on the list.
  co_await list->load(std::move(context), std::nullopt, true);
}

}  // namespace tavoro
