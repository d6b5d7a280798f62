/*
 * Builds the cards of a supplier return and runs its status change. `sections` makes new widgets
 * from `_record`, with one button for each status that may come next; a press starts
 * `_updateStatus`, which asks, sends the change and puts the returned record in place. `_updating`
 * keeps a second change from starting and is read when the buttons are built, so each switch of it
 * is followed by a `refresh`. `_changed` is set by a successful change, is not reset here, and
 * decides what `_close` answers.
 */
#include "screens/admin/supplier_returns/supplier_return_details_body.h"

#include "screens/admin/supplier_returns/supplier_return_details_controller.h"
#include "screens/admin/supplier_returns/supplier_return_item_row.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/forms/wrap_layout.h"
#include "widgets/shared/overlay_route.h"
#include "widgets/shared/sidebar/app_right_sidebar.h"

namespace tavoro {

SupplierReturnDetailsBody::SupplierReturnDetailsBody(std::optional<SupplierReturn> record, Loader loader,
                                                     bool ownHeader, ChangeCallback onChanged, QWidget* parent)
    : ReturnDetailsBodyOf<SupplierReturn>(std::move(record), std::move(loader), ownHeader, std::move(onChanged),
                                          parent) {
  setObjectName(QStringLiteral("supplier_return_details_body"));
  // Called here because the base constructor could not reach this class's overrides of `sections`
  // and `headerTexts`: virtual calls made there stop at the base.
  start();
}

ReturnDetailsHeaderTexts SupplierReturnDetailsBody::textsFor(const SupplierReturn& r) {
  ReturnDetailsHeaderTexts texts{titleFor(r.codeDisplay()), subtitleFor(r.supplierDisplayName()), std::nullopt};
  // A missing status, or one of spaces only, leaves `statusLabel` at none, so the label lookup is
  // not asked about a blank.
  if (r.status && !r.status->trimmed().isEmpty()) texts.statusLabel = supplierReturnStatusInfo(r.status).label();
  return texts;
}

QString SupplierReturnDetailsBody::updateStatusMessage(const QString& status) {
  return QStringLiteral("Change return status to \"") + status + QStringLiteral("\"?");
}

// An empty `std::any` means no result at all, which is not the same as an answer of false.
void SupplierReturnDetailsBody::_close() { closeRouteOf(this, _changed ? std::any(true) : std::any()); }

QCoro::Task<void> SupplierReturnDetailsBody::_updateStatus(QString status) {
  // The widget can be deleted during either `co_await`. `self` is null from then on, so it has to
  // be tested after each wait before a member is used.
  QPointer<SupplierReturnDetailsBody> self{this};
  if (!_record || _record->id.isNone() || _updating) co_return;
  // Copied before the question, because `_record` may have been replaced by the time the answer
  // comes; the change must go to the return that the user was asked about.
  const Id id = _record->id;
  const std::optional<bool> answer = co_await showWarningDialog(this, kUpdateStatusTitle, updateStatusMessage(status));
  // None and false both differ from true, so nothing is sent without an explicit yes.
  if (!self || answer != true) co_return;
  // A second press while the question was open may have started a change already.
  if (_updating) co_return;
  _updating = true;
  refresh();
  std::optional<SupplierReturn> updated;
  // The outcome is only noted here, so that success and failure both pass the `self` test below
  // before a member is touched.
  bool failed = false;
  try {
    updated = co_await SupplierReturnDetailsController::updateStatus(QPointer<QObject>(this), id, status);
  } catch (...) {
    // The REST client has shown the error; the record stays as it was.
    logCaught(QStringLiteral("SupplierReturnDetailsBody::_updateStatus"));
    failed = true;
  }
  if (!self) co_return;
  // Cleared after a failure too, otherwise the buttons would stay disabled and further changes
  // would be turned away at the top.
  _updating = false;
  // A reply without the return changes nothing here (the server's message still showed).
  const bool changedNow = !failed && updated.has_value();
  if (changedNow) {
    showRecord(std::move(*updated));
    _changed = true;
    AppRightSidebar::setResult(this, true);
  }
  // Runs without a change as well, since the buttons were drawn disabled and have to come back.
  refresh();
  // Sent last, when the record and both flags have their final values, so a listener reads a
  // settled state; no member is used after it.
  if (changedNow) emit statusChanged();
}

QWidget* SupplierReturnDetailsBody::statusActions(const QStringList& next) {
  auto* body = new QWidget();
  auto* flow = new WrapLayout(body, 8, 8);
  flow->setContentsMargins(16, 12, 16, 14);
  QPointer<SupplierReturnDetailsBody> self{this};
  for (const QString& status : next) {
    OutlineButton::Action action;
    if (!_updating) {
      // `status` is captured as a copy: the loop variable refers into `next`, which may be gone
      // when the button is pressed. `self` covers a press that arrives after the body was deleted.
      action = [self, status] {
        if (self) runDetached(self->_updateStatus(status), QStringLiteral("changing a supplier return's status"));
      };
    }
    auto* button = new OutlineButton(QStringLiteral("Mark ") + status, std::move(action));
    button->setObjectName(QStringLiteral("mark_status_") + status);
    button->setButtonHeight(36);
    button->setEnabled(!_updating);
    flow->addWidget(button);
  }
  SectionCardOptions options;
  options.title = QStringLiteral("Status Actions");
  auto* card = new SectionCard(body, options);
  card->setObjectName(QStringLiteral("return_section_status_actions"));
  return card;
}

// Needs a record: `_record` is dereferenced without a test. The order of `cards` is the order on
// the page.
std::vector<QWidget*> SupplierReturnDetailsBody::sections() {
  const SupplierReturn& r = *_record;
  // Read once for each build and shared by all rows and items, so one build cannot mix two colour
  // sets.
  const ReturnDetailsColors colors = ReturnDetailsColors::current();
  auto row = [&colors](const QString& label, const QString& value) { return returnDetailsRow(label, value, colors); };

  std::vector<QWidget*> returnRows{row(QStringLiteral("Code"), r.codeDisplay()),
                                   row(QStringLiteral("Status"), displayCustomerReturnValue(r.status)),
                                   row(QStringLiteral("Return Date"), formatSupplierReturnDate(r.returnDate)),
                                   row(QStringLiteral("Reason"), displayCustomerReturnValue(r.reason)),
                                   row(QStringLiteral("Subtotal"), formatCustomerReturnAmount(r.subtotal)),
                                   row(QStringLiteral("Total"), formatCustomerReturnAmount(r.total))};
  // Notes get a row only when they hold text, unlike the fixed rows above, which are present for
  // every return.
  if (r.notes && !r.notes->trimmed().isEmpty()) returnRows.push_back(row(QStringLiteral("Notes"), r.notes->trimmed()));

  // The nested supplier can be missing. Code and Phone then keep their rows with the blank mark,
  // while Email gets no row.
  const std::optional<SupplierReturnSupplier>& s = r.supplier;
  std::vector<QWidget*> supplierRows{
      row(QStringLiteral("Name"), r.supplierDisplayName()),
      row(QStringLiteral("Code"), s ? displayCustomerReturnValue(s->code) : kReturnBlank),
      row(QStringLiteral("Phone"), s ? displayCustomerReturnValue(s->phone) : kReturnBlank)};
  if (s && s->email && !s->email->trimmed().isEmpty())
    supplierRows.push_back(row(QStringLiteral("Email"), s->email->trimmed()));

  std::vector<QWidget*> receiptRows{row(QStringLiteral("Receipt"), r.receiptDisplayReference())};
  // Pushed between the two fixed rows, so the receipt's status stands right below its reference
  // when there is one.
  if (r.goodsReceipt && r.goodsReceipt->status && !r.goodsReceipt->status->trimmed().isEmpty())
    receiptRows.push_back(row(QStringLiteral("Receipt Status"), r.goodsReceipt->status->trimmed()));
  receiptRows.push_back(row(QStringLiteral("Purchase Order"), r.purchaseOrderDisplayReference()));

  std::vector<ReturnItemRow*> itemRows;
  for (const SupplierReturnItem& item : r.items) itemRows.push_back(new SupplierReturnItemRow(item, colors));

  // A creator whose full name trims to nothing is treated like no creator, and both show the blank
  // mark.
  const QString creator = r.createdBy ? r.createdBy->fullName().trimmed() : QString();
  std::vector<QWidget*> auditRows{row(QStringLiteral("Created By"), creator.isEmpty() ? kReturnBlank : creator),
                                  row(QStringLiteral("Created"), formatSupplierReturnDate(r.createdAt))};

  std::vector<QWidget*> cards{
      returnDetailsSection(QStringLiteral("Return"), returnRows, QStringLiteral("return_section_return"))};
  // When no status can follow, the list is empty and the card is left out, so no "Status Actions"
  // title stands without buttons.
  const QStringList next = nextSupplierReturnStatuses(r.status);
  if (!next.isEmpty()) cards.push_back(statusActions(next));
  cards.push_back(returnDetailsSection(QStringLiteral("Supplier"), supplierRows, QStringLiteral("return_section_supplier")));
  cards.push_back(returnDetailsSection(QStringLiteral("Receipt / PO"), receiptRows, QStringLiteral("return_section_receipt")));
  // The count passed is the record's own `itemCount`, not the number of rows built here.
  cards.push_back(returnItemsSection(itemRows, r.itemCount, colors));
  cards.push_back(returnDetailsSection(QStringLiteral("Audit"), auditRows, QStringLiteral("return_section_audit")));
  return cards;
}

}  // namespace tavoro
