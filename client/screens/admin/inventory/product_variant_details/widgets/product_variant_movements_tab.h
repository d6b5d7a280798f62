// The variant's "Movements" tab: its stock movements page by page. Desktop chrome: a table without
// toolbar, footer or sorting ("Type" with the creator, the signed quantity, before and after, the
// reference, the date) whose rows open the movement's details panel; "View Reference" (and a link
// in the reference cell, which takes its own clicks) opens the source document when the system
// can show it. Phones: the inventory's movement cards, opening the source document when there is
// one; pull-to-refresh reloads the first page, the next page loads within 120 px of the end.
#pragma once

#include "shared/models/inventory_models.h"

#include <QPointer>
#include <QWidget>
#include "widgets/desktop/datatable/app_data_table.h"

namespace tavoro {

class CardListView;
class ProductVariantDetailsController;
class ResponsiveHost;
class VariantStockListSource;
struct DatatableCell;
struct DatatableRowAction;

class ProductVariantMovementsTab : public QWidget {
  Q_OBJECT
 public:
  static constexpr int loadMoreReach = 120;

  explicit ProductVariantMovementsTab(ProductVariantDetailsController* controller, QWidget* parent = nullptr);

  // The reference cell: the type text alone without a label; the label as a link over the type
  // text with a document; else the label over the type text.
  DatatableCell _referenceCell(const InventoryMovementListItem& row);
  // "View Details", then "View Reference" with a document.
  QList<DatatableRowAction> _rowActions(const InventoryMovementListItem& row);
  void _openDetails(const InventoryMovementListItem& row);
  void _openReference(const InventoryMovementListItem& row);
  // The phone card's tap: the document when there is one, else nothing.
  void _openCard(int row);

  ResponsiveHost* host() const { return _host; }
  AppDataTable* table() const { return _table; }
  CardListView* phoneList() const;

 private:
  QWidget* _buildPhone();
  QWidget* _buildDesktop();
  void _scheduleRebuild();
  void _rebuild();
  void _rebuildDesktop();

  QPointer<ProductVariantDetailsController> _controller;
  ResponsiveHost* _host = nullptr;
  QPointer<AppDataTable> _table;
  QPointer<CardListView> _list;
  QPointer<VariantStockListSource> _source;
  bool _rebuildQueued = false;
};

}  // namespace tavoro
