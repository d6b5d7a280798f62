/*
 * Turns a customer return into the header texts and the five cards of the shared details body. The
 * constructor starts the base, which holds the record and the loader; `sections` and `headerTexts`
 * then read whatever record is current. Both dereference `_record` without a check, so they may be
 * called only once there is a record.
 */
#include "screens/admin/customer_returns/customer_return_details_body.h"

#include "screens/admin/customer_returns/customer_return_item_row.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/overlay_route.h"

namespace tavoro {

CustomerReturnDetailsBody::CustomerReturnDetailsBody(std::optional<CustomerReturn> record, Loader loader,
                                                     bool ownHeader, ChangeCallback onChanged, QWidget* parent)
    : ReturnDetailsBodyOf<CustomerReturn>(std::move(record), std::move(loader), ownHeader, std::move(onChanged),
                                          parent) {
  setObjectName(QStringLiteral("customer_return_details_body"));
  // Started from this constructor, not the base's, so that virtual calls made on the way reach the
  // overrides of this class.
  start();
}

void CustomerReturnDetailsBody::_close() { closeRouteOf(this, std::any()); }

ReturnDetailsHeaderTexts CustomerReturnDetailsBody::headerTexts() const { return textsFor(*_record); }

// Static, so the page can fill its bar from a record without asking a body. A missing or blank
// status leaves `statusLabel` empty instead of giving a label for an unknown status.
ReturnDetailsHeaderTexts CustomerReturnDetailsBody::textsFor(const CustomerReturn& r) {
  ReturnDetailsHeaderTexts texts{titleFor(r.codeDisplay()), subtitleFor(r.customerDisplayName()), std::nullopt};
  if (r.status && !r.status->trimmed().isEmpty()) texts.statusLabel = customerReturnStatusInfo(r.status).label();
  return texts;
}

std::vector<QWidget*> CustomerReturnDetailsBody::sections() {
  const CustomerReturn& r = *_record;
  const ReturnDetailsColors colors = ReturnDetailsColors::current();
  // Captures `colors` by reference, which is fine only because the lambda is not kept beyond this
  // call.
  auto row = [&colors](const QString& label, const QString& value) { return returnDetailsRow(label, value, colors); };

  std::vector<QWidget*> returnRows{row(QStringLiteral("Code"), r.codeDisplay()),
                                   row(QStringLiteral("Return Date"), formatCustomerReturnDate(r.returnDate)),
                                   row(QStringLiteral("Order"), r.orderDisplayReference()),
                                   row(QStringLiteral("Reason"), displayCustomerReturnValue(r.reason))};
  // Optional extras such as notes and the email get a row only when they hold text, while the
  // fixed rows stay and show a blank value.
  if (r.notes && !r.notes->trimmed().isEmpty()) returnRows.push_back(row(QStringLiteral("Notes"), r.notes->trimmed()));

  const std::optional<CustomerReturnCustomer>& c = r.customer;
  // The customer object may be absent. `customerDisplayName` copes with that itself, but code and
  // phone are read through `c` and need the test first.
  std::vector<QWidget*> customerRows{
      row(QStringLiteral("Name"), r.customerDisplayName()),
      row(QStringLiteral("Code"), c ? displayCustomerReturnValue(c->code) : kReturnBlank),
      row(QStringLiteral("Phone"), c ? displayCustomerReturnValue(c->phone) : kReturnBlank)};
  if (c && c->email && !c->email->trimmed().isEmpty())
    customerRows.push_back(row(QStringLiteral("Email"), c->email->trimmed()));

  std::vector<QWidget*> refundRows{row(QStringLiteral("Method"), displayCustomerReturnValue(r.refundMethod)),
                                   row(QStringLiteral("Subtotal"), formatCustomerReturnAmount(r.subtotal)),
                                   row(QStringLiteral("Total"), formatCustomerReturnAmount(r.total)),
                                   row(QStringLiteral("Refund Amount"), formatCustomerReturnAmount(r.refundAmount))};

  std::vector<ReturnItemRow*> itemRows;
  for (const CustomerReturnItem& item : r.items) itemRows.push_back(new CustomerReturnItemRow(item, colors));

  // An absent creator and a name of only spaces both end as an empty text here, so one test below
  // covers the two.
  const QString creator = r.createdBy ? r.createdBy->fullName().trimmed() : QString();
  std::vector<QWidget*> auditRows{row(QStringLiteral("Created By"), creator.isEmpty() ? kReturnBlank : creator),
                                  row(QStringLiteral("Created"), formatCustomerReturnDate(r.createdAt))};

  // The items card takes `itemCount` beside the rows because the record carries its own count,
  // separate from the length of `items`.
  return {returnDetailsSection(QStringLiteral("Return"), returnRows, QStringLiteral("return_section_return")),
          returnDetailsSection(QStringLiteral("Customer"), customerRows, QStringLiteral("return_section_customer")),
          returnDetailsSection(QStringLiteral("Refund"), refundRows, QStringLiteral("return_section_refund")),
          returnItemsSection(itemRows, r.itemCount, colors),
          returnDetailsSection(QStringLiteral("Audit"), auditRows, QStringLiteral("return_section_audit"))};
}

}  // namespace tavoro
