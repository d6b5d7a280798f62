#pragma once
// The page at "/pos/customer-returns": the goods customers brought back against sales orders,
// newest first by return date. The shared return list page (`ReturnsListScreen`) with what this
// twin gives: eight columns ("Order" second, "Refund" before "Status"), the card with the refund
// line, five sorts, the sales order picker and "/pos/customer-returns/new?orderId=<id>". The quick
// view is opened and not waited for: the list never reloads after it.
#include "screens/admin/customer_returns/customer_returns_controller.h"
#include "screens/admin/returns_common/list/returns_list_page.h"

namespace tavoro {

struct CustomerReturnsTwin {
  using Record = CustomerReturn;
  using Controller = CustomerReturnsController;
  static inline const QString basePath = QStringLiteral("/pos/customer-returns");
  static inline const QString createQueryKey = QStringLiteral("orderId");

  static ReturnsListTexts texts();
  static QList<AppSortOption> sortOptions() { return customerReturnSortOptions(); }
  static QList<AppDataTableColumn<CustomerReturn>> columns();
  static CatalogListItemCardData card(const CustomerReturn& record);
  // The sales order picker's choice.
  static QCoro::Task<std::optional<Id>> pickSource(QPointer<QWidget> context);
  // Opens the sidebar (desktop chrome) or the page without waiting; never asks for a reload.
  static QCoro::Task<bool> quickView(QPointer<QWidget> context, CustomerReturn record);
};

class CustomerReturnsScreen : public ReturnsListScreen<CustomerReturnsTwin> {
  Q_OBJECT
 public:
  explicit CustomerReturnsScreen(QWidget* parent = nullptr) : ReturnsListScreen<CustomerReturnsTwin>(parent) {}
};

using CustomerReturnsTableView = ReturnsTableView<CustomerReturnsTwin>;
using CustomerReturnsPhoneView = ReturnsPhoneView<CustomerReturnsTwin>;

}  // namespace tavoro
