#pragma once
// The lines of a kitchen order, painted by one list (the kit's swipe list in its spring-back
// mode): a card per line on the surface colour, with the name (two lines at most) over the
// variant, and at the right "x" + the quantity. A completed line is struck through and muted,
// framed in green at 40 % and ends with a green check. A line of an editable view that is still
// to prepare is completed by a drag towards the start over the green "Complete" background, or by
// Enter; in the sidebar also by its "Complete item" check at the end (the "complete" click zone).
// While its request runs a line shows as a skeleton and does nothing. A row's automation id is
// "kitchen-item-<line id>".
#include <QAbstractListModel>
#include <QPointer>
#include <QSet>
#include <QStyledItemDelegate>

#include <vector>

#include "shared/lists/paginated_list_model.h"
#include "shared/models/order_models.h"
#include "widgets/mobile/lists/swipe_remove_list_view.h"

namespace tavoro {

class SkeletonShimmer;

// The sheet's tiles, or the sidebar's (with the "Complete item" check on a pending line).
enum class KitchenItemTileVariant { sheet, sidebar };

// Where a tile's parts lie, relative to its row's rect.
struct KitchenItemTileLayout {
  QRect card;
  QStringList nameLines;
  QRect name;
  QStringList variantLines;
  QRect variant;
  QString quantity;
  QRect quantityRect;
  QRect check;   // the completed line's check
  QRect action;  // the sidebar's "Complete item" zone
  int height = 0;
};

class KitchenItemTileModel : public QAbstractListModel {
  Q_OBJECT
 public:
  enum Role {
    nameRole = ListRoles::firstListRole,
    variantRole,
    quantityRole,
    completedRole,
    completingRole,
    // A line still to prepare in an editable view whose request does not run.
    actionableRole,
  };
  static inline const QString completeZone = QStringLiteral("complete");

  KitchenItemTileModel(KitchenItemTileVariant variant, QListView* view);

  // The lines shown, the ids of those whose request runs, and whether the view may complete.
  void setLines(std::vector<OrderItem> lines, QSet<QString> completingIds, bool editable);
  const OrderItem* lineAt(int row) const;
  int rowOf(const Id& lineId) const;
  KitchenItemTileVariant variant() const { return _variant; }
  bool hasActionableLine() const;

  // "x" + the quantity (1 when it has none).
  static QString quantityText(const OrderItem& line);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  // Only actionable lines are enabled: the others neither swipe nor take the keyboard's focus.
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QHash<int, QByteArray> roleNames() const override;

 private:
  bool isCompleting(const OrderItem& line) const { return _completing.contains(line.id.toText()); }
  bool isActionable(const OrderItem& line) const;

  KitchenItemTileVariant _variant;
  QPointer<QListView> _view;
  std::vector<OrderItem> _lines;
  QSet<QString> _completing;
  bool _editable = false;
};

class KitchenItemList;

class KitchenItemTileDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  static constexpr int gap = 10;
  static constexpr int radius = 12;

  explicit KitchenItemTileDelegate(KitchenItemList* list);

  // The tile of `index` in a row `width` wide (the last row has no gap under its card).
  static KitchenItemTileLayout layout(const QModelIndex& index, int width, const QFont& base);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  KitchenItemList* _list;
};

// The list as tall as all its tiles (the view around it scrolls).
class KitchenItemList : public SwipeRemoveListView {
  Q_OBJECT
 public:
  explicit KitchenItemList(KitchenItemTileVariant variant, QWidget* parent = nullptr);

  KitchenItemTileModel* tileModel() const { return _model; }
  SkeletonShimmer* shimmer() const { return _shimmer; }
  void setLines(std::vector<OrderItem> lines, QSet<QString> completingIds, bool editable);
  int rowsHeight() const;

 signals:
  // A line asked to be completed (swipe, Enter or the sidebar's check).
  void completeRequested(const Id& lineId);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool viewportEvent(QEvent* event) override;

 private:
  void fitAllRows();
  void requestComplete(int row);

  KitchenItemTileModel* _model;
  SkeletonShimmer* _shimmer;
};

}  // namespace tavoro
