// The variant's "Prices" tab: the base unit's own prices first, then the price of every unit
// ("Box (12 Piece)", the "Base unit" and "Default" badges), each retail, installment and
// wholesale price in the company's currency (0 when absent). Phones get a painted list of cards,
// one per row ("price_row_card_<i>", tappable, with a chevron, for those who may manage;
// pull-to-refresh reloads the units);
// desktop chrome a table without toolbar, footer or sorting whose "Edit prices" action opens the
// same form. Nothing opens while a unit price or variant save runs.
#pragma once

#include "screens/admin/inventory/variant_stock_details_rules.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QWidget>
#include "widgets/desktop/datatable/app_data_table.h"

class QListView;
class QStackedWidget;

namespace tavoro {

class OverlayRoute;
class ProductVariantDetailsController;
class ResponsiveHost;

// The phone cards, one per price row: the row's texts as roles, its id "price_row_card_<i>" for
// `ListRoles::automationId` and the accessible text.
class VariantPriceCardModel : public QAbstractListModel {
  Q_OBJECT
 public:
  enum Role {
    titleRole = Qt::UserRole + 16,
    badgeRole,        // "Base unit", "Default"; none without one
    retailRole,       // the money texts
    installmentRole,
    wholesaleRole,
    chevronRole,      // a chevron for those who may manage
    tappableRole,     // a tap opens the price form
  };

  using QAbstractListModel::QAbstractListModel;

  void setRows(QList<VariantPriceRow> rows, bool chevron, bool tappable);
  const QList<VariantPriceRow>& rows() const { return _rows; }
  bool isTappable() const { return _tappable; }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QHash<int, QByteArray> roleNames() const override;

 private:
  QList<VariantPriceRow> _rows;
  bool _chevron = false;
  bool _tappable = false;
};

// Paints a price card as the section cards of the details pages look: the unit as the title, the
// badge and chevron at its right, then "Retail", "Installment" and "Wholesale" with their amounts
// at the end, 12 px between cards (16 above the first, 88 under the last).
class VariantPriceCardDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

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
  // The phone list ("variant_prices_phone") and its cards, empty while the skeleton shows.
  QListView* phoneList() const { return _phone; }
  VariantPriceCardModel* phoneModel() const { return _phoneModel; }

 private:
  QWidget* _buildPhone();
  QWidget* _buildDesktop();
  void _scheduleRebuild();
  void _rebuild();
  void _rebuildPhone();
  void _rebuildDesktop();
  void _phoneClicked(const QModelIndex& index);

  QPointer<ProductVariantDetailsController> _controller;
  bool _canManage = false;
  ResponsiveHost* _host = nullptr;
  QPointer<AppDataTable> _table;
  QPointer<QStackedWidget> _phoneStack;
  QPointer<QListView> _phone;
  QPointer<VariantPriceCardModel> _phoneModel;
  QPointer<QWidget> _phoneSkeleton;
  QString _phoneSignature;
  bool _rebuildQueued = false;
};

}  // namespace tavoro
