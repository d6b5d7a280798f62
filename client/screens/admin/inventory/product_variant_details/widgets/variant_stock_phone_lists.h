// The painted phone lists of the variant page's Stocks and Movements tabs, for `CardListView`.
//
// `VariantStockListSource` presents one of a `ProductVariantDetailsController`'s paged lists (its
// stock lots or its movements) as a paged list: no rows while a first page loads (the list shows
// its skeleton), a next page as appended rows, anything else as a new list; a later page "exists"
// while the controller has more. `VariantStockLotsModel` paints each lot with
// `VariantStockLotDelegate` (title, supplier and date, the available quantity, then label / value
// rows); `VariantMovementsModel` gives the inventory's movement card.
#pragma once

#include "screens/admin/shared/card_list_model.h"
#include "shared/helpers/stock_unit_helper.h"
#include "shared/lists/paginated_list_controller.h"
#include "shared/lists/paginated_list_model.h"
#include "shared/models/stock_models.h"

#include <QPointer>
#include <QStringList>
#include <QStyledItemDelegate>

#include <utility>

namespace tavoro {

class ProductVariantDetailsController;

class VariantStockListSource : public PaginatedListControllerBase {
  Q_OBJECT
 public:
  enum class Kind { stocks, movements };

  VariantStockListSource(ProductVariantDetailsController* controller, Kind kind, QObject* parent = nullptr);

  ProductVariantDetailsController* controller() const { return _ctrl; }
  Kind kind() const { return _kind; }
  qsizetype itemCount() const override { return _count; }
  void startLoadMore(QPointer<QObject> context) override;
  // Re-reads the controller; `looksKey` names what the rows show beside their items (the display
  // unit), so a change of it repaints every row.
  void sync(const QString& looksKey = QString());

 private:
  QPointer<ProductVariantDetailsController> _ctrl;
  Kind _kind;
  qsizetype _count = 0;
  QStringList _shown;
};

// What one stock lot card shows.
struct VariantStockLotCard {
  QString title;
  std::optional<QString> subtitle;
  QString trailing;
  QList<std::pair<QString, QString>> rows;
};

// The lot card's texts: the code ("Stock" when blank), supplier and creation time, the available
// quantity, then "Initial Qty" always, "Sold Qty" and "Reserved" above 0, "Cost" ("₱" and two
// decimals) with the right and a cost, "Batch" when not empty, "Expiry" when set; quantities in
// the controller's display unit with its label.
// `unit` and `divisor` are the controller's display unit and `stockDisplayDivisor`.
VariantStockLotCard variantStockLotCard(const ProductStockEntry& lot, const OptionalUnitRef& unit, double divisor,
                                        bool canViewStockCost);

class VariantStockLotsModel : public PaginatedListModelBase {
  Q_OBJECT
 public:
  static constexpr int cardRole = ListRoles::firstListRole + 1;

  VariantStockLotsModel(VariantStockListSource* source, bool canViewStockCost, QObject* context,
                        QObject* parent = nullptr);
  QVariant data(const QModelIndex& index, int role) const override;
  // The unit the cards show quantities in (read once per change, not per card).
  void setDisplayUnit(const OptionalUnitRef& unit, double divisor);

 private:
  QPointer<VariantStockListSource> _source;
  bool _canViewStockCost;
  OptionalUnitRef _unit;
  double _divisor = 1;
};

class VariantStockLotDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  static constexpr int rowHeight = 28;
  using QStyledItemDelegate::QStyledItemDelegate;
  static int cardHeight(const VariantStockLotCard& card);
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

class VariantMovementsModel : public PaginatedListModelBase {
  Q_OBJECT
 public:
  // `view` gives the rows' width for the title's click zone.
  VariantMovementsModel(VariantStockListSource* source, QObject* context, QWidget* view, QObject* parent = nullptr);
  QVariant data(const QModelIndex& index, int role) const override;

 protected:
  QHash<int, QByteArray> listRoleNames() const override;

 private:
  QPointer<VariantStockListSource> _source;
  QPointer<QWidget> _view;
  CatalogListItemCardPainter _painter;
};

}  // namespace tavoro

Q_DECLARE_METATYPE(tavoro::VariantStockLotCard)
