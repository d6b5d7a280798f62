/*
 * Registers the customer returns page and gives the shared return list what differs for this kind
 * of return: texts, table columns, phone card, order picker and quick view. Table and card pass
 * the record through the same date, amount and status helpers, so a return reads alike in both.
 * Picking an order is awaited and yields an id, while the quick view is started and left to run by
 * itself.
 */
#include "screens/admin/customer_returns/customer_returns_screen.h"

#include "app/router/page_registry.h"
#include "screens/admin/customer_returns/customer_return_details_screen.h"
#include "screens/admin/customer_returns/customer_return_details_sidebar.h"
#include "screens/admin/customer_returns/widgets/customer_return_card.h"
#include "screens/admin/customer_returns/widgets/select_return_order_dialog.h"

namespace tavoro {

namespace {

// A namespace-scope constant, so its constructor runs at start-up without a caller. The route is
// ignored because the page takes nothing from it.
const PageRegistration kCustomerReturnsPage(QStringLiteral("CustomerReturnsScreen"),
                                            [](const PageRoute&, QWidget* parent) -> QWidget* {
                                              return new CustomerReturnsScreen(parent);
                                            });

}  // namespace

ReturnsListTexts CustomerReturnsTwin::texts() {
  // Matched by position, and each value is a string, so two swapped texts would still compile.
  return {QStringLiteral("customer_returns"), QStringLiteral("Customer Returns"),
          QStringLiteral("Process customer product returns and refunds"), QStringLiteral("Filter Customer Returns"),
          QStringLiteral("No customer returns found."), QStringLiteral("customer returns")};
}

QList<AppDataTableColumn<CustomerReturn>> CustomerReturnsTwin::columns() {
  QList<AppDataTableColumn<CustomerReturn>> columns = returnsListColumns<CustomerReturn>(
      QStringLiteral("Order"), [](const CustomerReturn& r) { return r.customerDisplayName(); },
      [](const CustomerReturn& r) { return r.orderDisplayReference(); },
      [](const CustomerReturn& r) { return formatCustomerReturnDate(r.returnDate); },
      [](const CustomerReturn& r) {
        const CustomerReturnStatusInfo info = customerReturnStatusInfo(r.status);
        return std::pair<QString, StatusTone>(info.label(), info.tone());
      });
  // "Refund": the amount over the trimmed method (left out when blank).
  AppDataTableColumn<CustomerReturn> refund;
  refund.label = QStringLiteral("Refund");
  refund.width = 120;
  refund.sortKey = QStringLiteral("refund_amount");
  refund.numeric = true;
  refund.alignRight = true;
  refund.cellBuilder = [](const CustomerReturn& r) {
    // A missing method becomes an empty string and ends like a blank one: " Cash " gives "Cash" as
    // the second line, "  " gives none.
    const QString method = r.refundMethod.value_or(QString()).trimmed();
    return DatatableCell::twoLine(formatCustomerReturnAmount(r.refundAmount),
                                  method.isEmpty() ? std::nullopt : std::optional<QString>(method), 1, 1, true);
  };
  // Inserted once the shared columns exist: the refund takes the index of "Status" and pushes it
  // one place to the right.
  columns.insert(returnsListStatusColumn, refund);
  return columns;
}

CatalogListItemCardData CustomerReturnsTwin::card(const CustomerReturn& record) { return CustomerReturnCard::data(record); }

QCoro::Task<std::optional<Id>> CustomerReturnsTwin::pickSource(QPointer<QWidget> context) {
  const std::optional<CustomerReturnOrderOption> option = co_await SelectReturnOrderDialog::show(context);
  if (!option) co_return std::nullopt;
  co_return option->id;
}

QCoro::Task<bool> CustomerReturnsTwin::quickView(QPointer<QWidget> context, CustomerReturn record) {
  // Checked before the chrome test below, which needs a live widget.
  if (!context) co_return false;
  // Just one branch runs, so each may move the record away.
  if (kit::hasDesktopChrome(context))
    runDetached(CustomerReturnDetailsSidebar::show(context, std::move(record)), QStringLiteral("showing a customer return"));
  else
    runDetached(CustomerReturnDetailsScreen::push(context, std::move(record)), QStringLiteral("showing a customer return"));
  co_return false;
}

}  // namespace tavoro
