#pragma once
// The page at "/pos/supplier-returns": the goods sent back to suppliers against goods receipts,
// newest first by return date. The shared return list page (`ReturnsListScreen`) with what this
// twin gives: seven columns ("Receipt" second), the card, four sorts, the goods receipt picker and
// "/pos/supplier-returns/new?receiptId=<id>". The quick view is waited for: the list reloads page
// 1 when it closes with true (a status was changed there).
#include "screens/admin/returns_common/list/returns_list_page.h"
#include "screens/admin/supplier_returns/supplier_returns_controller.h"

namespace tavoro {

struct SupplierReturnsTwin {
  using Record = SupplierReturn;
  using Controller = SupplierReturnsController;
  static inline const QString basePath = QStringLiteral("/pos/supplier-returns");
  static inline const QString createQueryKey = QStringLiteral("receiptId");

  static ReturnsListTexts texts();
  static QList<AppSortOption> sortOptions() { return supplierReturnSortOptions(); }
  static QList<AppDataTableColumn<SupplierReturn>> columns();
  static CatalogListItemCardData card(const SupplierReturn& record);
  // The goods receipt picker's choice.
  static QCoro::Task<std::optional<Id>> pickSource(QPointer<QWidget> context);
  // The sidebar (desktop chrome) or the page, waited for; true when a status was changed.
  static QCoro::Task<bool> quickView(QPointer<QWidget> context, SupplierReturn record);
};

class SupplierReturnsScreen : public ReturnsListScreen<SupplierReturnsTwin> {
  Q_OBJECT
 public:
  explicit SupplierReturnsScreen(QWidget* parent = nullptr) : ReturnsListScreen<SupplierReturnsTwin>(parent) {}
};

using SupplierReturnsTableView = ReturnsTableView<SupplierReturnsTwin>;
using SupplierReturnsPhoneView = ReturnsPhoneView<SupplierReturnsTwin>;

}  // namespace tavoro
