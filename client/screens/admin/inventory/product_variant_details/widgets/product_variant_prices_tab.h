// The variant's "Prices" tab: the base unit's own prices first, then the price of every unit
// ("Box (12 Piece)", the "Base unit" and "Default" badges), each retail, installment and
// wholesale price in the company's currency (0 when absent). Phones get one card per row
// (tappable, with a chevron, for those who may manage; pull-to-refresh reloads the units);
// desktop chrome a table without toolbar, footer or sorting whose "Edit prices" action opens the
// same form. Nothing opens while a unit price or variant save runs.
#pragma once

#include "screens/admin/inventory/variant_stock_details_rules.h"

#include <QPointer>
#include <QWidget>
#include "widgets/desktop/datatable/app_data_table.h"

class QScrollArea;
class QVBoxLayout;

namespace tavoro {

class OverlayRoute;
class ProductVariantDetailsController;
class ResponsiveHost;

class ProductVariantPricesTab : public QWidget {
  Q_OBJECT
 public:
  ProductVariantPricesTab(ProductVariantDetailsController* controller, bool canManage, QWidget* parent = nullptr);

  static QString _money(const std::optional<double>& amount);
  QList<VariantPriceRow> _rows() const;
  bool _saving() const;
  // Opens the price form for the row; null while saving or without the right.
  OverlayRoute* _edit(const VariantPriceRow& row);

  ResponsiveHost* host() const { return _host; }
  AppDataTable* table() const { return _table; }
  QScrollArea* phoneList() const { return _phone; }
  // The phone cards (in row order), empty while the skeleton shows.
  QList<QWidget*> phoneCards() const;

 private:
  QWidget* _buildPhone();
  QWidget* _buildDesktop();
  void _scheduleRebuild();
  void _rebuild();
  void _rebuildPhone();
  void _rebuildDesktop();

  QPointer<ProductVariantDetailsController> _controller;
  bool _canManage = false;
  ResponsiveHost* _host = nullptr;
  QPointer<AppDataTable> _table;
  QPointer<QScrollArea> _phone;
  QPointer<QWidget> _phoneColumn;
  QString _phoneSignature;
  bool _rebuildQueued = false;
};

}  // namespace tavoro
