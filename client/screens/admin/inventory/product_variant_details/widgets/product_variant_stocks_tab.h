// The variant's "Stocks" tab: its stock lots, further pages appended as the list scrolls, every
// quantity in the page's display unit (the controller's `effectiveStockDisplayUnit`), with the
// header "Showing in <unit>" and, when another unit can be chosen, the swap button ("Change unit").
// Desktop chrome: a table without toolbar, footer or sorting (numbers without the unit; "Cost"
// with `canViewStockCost`, "Expiry" only while a loaded lot has one) whose rows, "View Details"
// action and right-click entry open `StockDetailsSidebar`. Phones: painted lot cards (quantities
// with the unit's label), pull-to-refresh reloading the first page, the next page within 120 px.
#pragma once

#include "shared/models/stock_models.h"

#include <QPointer>
#include <QWidget>
#include "widgets/desktop/datatable/app_data_table.h"

class QAbstractButton;
class QLabel;

namespace tavoro {

class CardListView;
class ProductVariantDetailsController;
class ResponsiveHost;
class VariantStockListSource;
class VariantStockLotsModel;

class ProductVariantStocksTab : public QWidget {
  Q_OBJECT
 public:
  static constexpr int loadMoreReach = 120;

  ProductVariantStocksTab(ProductVariantDetailsController* controller, bool canViewStockCost, QWidget* parent = nullptr);

  // A table cell's quantity: the display-unit number without its label.
  QString _quantity(double baseQuantity) const;
  // What `_quantity` depends on beyond the quantity: the display unit's divisor.
  QString _quantityContext() const { return QString::number(_divisor, 'g', 17); }
  // The "Unit" column: the display unit's short label, "—" when empty.
  QString _unitLabel() const;
  bool _anyExpires() const;
  void _openStock(const ProductStockEntry& lot);

  ResponsiveHost* host() const { return _host; }
  AppDataTable* table() const { return _table; }
  CardListView* phoneList() const;
  // The header of the shown presentation.
  QLabel* unitHeaderText() const;
  QAbstractButton* unitSwapButton() const;

 private:
  QWidget* _displayUnitBar(bool phone);
  void _syncBar(QWidget* bar);
  QWidget* _buildPhone();
  QWidget* _buildDesktop();
  void _scheduleRebuild();
  void _rebuild();
  void _rebuildDesktop();
  void _syncPhone();

  QPointer<ProductVariantDetailsController> _controller;
  bool _canViewStockCost = false;
  ResponsiveHost* _host = nullptr;
  QPointer<AppDataTable> _table;
  QPointer<QWidget> _desktopBar;
  QPointer<QWidget> _phoneBar;
  QPointer<CardListView> _list;
  QPointer<VariantStockListSource> _source;
  QPointer<VariantStockLotsModel> _lotsModel;
  // The display unit's divisor, read once per rebuild for every cell.
  double _divisor = 1;
  bool _rebuildQueued = false;
};

}  // namespace tavoro
