#pragma once
// The "Purchases" tab of a supplier's page: the goods receipts received from the supplier, over
// its own `SupplierGoodsReceiptsController` (made with the tab, owned by it alone). The first page
// loads after the tab's first frame.
//
// Desktop: the table ("Reference" with an "Against <order>" line, "Received" newest first on a
// first click, "Received By", "Items", "Total", the status pill, "View Details"), the search
// "Search by reference or notes..." (the table's 400 ms pause, then at once; Enter at once; the
// clear mark searches ""), rows per page, page buttons and the next page by scrolling.
// Phone: painted receipt cards; five placeholder cards while the first page loads; the spinner
// row only while the next page loads; pull to refresh. No search or sort there.
//
// Opening a receipt pushes "/pos/inventory/goods-receipts/<id>"; when that page closes, whatever
// it answers, page 1 loads again.
#include <QPointer>
#include <QWidget>

#include <memory>

#include <qcoro/qcorotask.h>

#include "screens/admin/suppliers/supplier_details/supplier_goods_receipts_controller.h"
#include "widgets/shared/cards/catalog_list_item_card.h"

namespace tavoro {

class AppDataTable;
class CardListView;
class ResponsiveHost;
template <typename T>
struct AppDataTableColumn;

class SupplierGoodsReceiptsTab : public QWidget {
  Q_OBJECT
 public:
  static inline const QString searchHint = QStringLiteral("Search by reference or notes...");
  static inline const QString emptyText = QStringLiteral("Nothing received from this supplier yet.");
  static inline const QString receiptsPath = QStringLiteral("/pos/inventory/goods-receipts");

  explicit SupplierGoodsReceiptsTab(QString supplierId, QWidget* parent = nullptr);
  ~SupplierGoodsReceiptsTab() override;

  SupplierGoodsReceiptsController* controller() const { return _ctrl.get(); }
  ResponsiveHost* host() const { return _host; }
  // Null until that presentation was first shown.
  AppDataTable* table() const;
  CardListView* list() const;

  static QList<AppDataTableColumn<SupplierGoodsReceipt>> columns();
  // One receipt's phone card.
  static CatalogListItemCardData card(const SupplierGoodsReceipt& receipt);
  // The five placeholder receipts' cards of the loading skeleton.
  static QList<CatalogListItemCardData> placeholderCards();

  QCoro::Task<void> _open(SupplierGoodsReceipt receipt);
  QCoro::Task<void> _reload();

 private:
  QWidget* _buildDesktop();
  QWidget* _buildPhone();
  void _scheduleRebuild();
  void _rebuildTable();
  void _search(const QString& text);

  std::unique_ptr<SupplierGoodsReceiptsController> _ctrl;
  ResponsiveHost* _host = nullptr;
  QPointer<AppDataTable> _table;
  QPointer<CardListView> _list;
  bool _rebuildQueued = false;
};

}  // namespace tavoro
