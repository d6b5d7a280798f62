#pragma once
// The painted card of one order in a customer's orders list (layouts without desktop chrome), and
// the list's loading placeholders.
//
// `CustomerOrderListItem`: a rounded, bordered card. On the left the reference in the list-card
// title size ("—" without one) over the time of day of its creation in company time (only with a
// creation time); on the right the total (a missing total reads 0) over the status pill ("Unknown"
// without a status); when the order carries its lines, a divider and their count ("1 item",
// "0 items"). The whole rounded card is one tap target. A placeholder card (the loading skeleton's)
// is the same card with bones in place of its texts.
//
// `CustomerOrderListModel` shows the orders of a paged list (or placeholder rows while the first
// page loads); `CustomerOrderListDelegate` paints them in the calling tab's colours and runs the
// tap action.
#include <QAbstractListModel>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QRect>
#include <QSizeF>
#include <QStyledItemDelegate>

#include <functional>
#include <optional>

#include "app/config/status_palette.h"
#include "shared/lists/paginated_list_model.h"
#include "shared/models/order_models.h"

class QListView;

namespace tavoro {

class SkeletonShimmer;

// The colours the calling tab gives the card.
struct CustomerOrderCardColors {
  QColor amount;
  QColor title;
  QColor secondary;
  QColor divider;  // also the card's border
};

// What one card shows.
struct CustomerOrderCardData {
  QString reference;                 // "—" when the order has none
  QString time;                      // "hh:mm a" in company time; empty without a creation time
  QString total;                     // in the company currency
  QString statusLabel;               // display form, "Unknown" without a status
  StatusTone statusTone = StatusTone::neutral;
  std::optional<QString> itemCount;  // "1 item", "3 items"; none when the order carries no lines
  bool placeholder = false;

  static CustomerOrderCardData fromOrder(const Order& order);
  static CustomerOrderCardData placeholderCard();
  // The texts in reading order, joined by commas.
  QString accessibleText() const;
};

// Where the card's parts lie in a row, and the texts as painted (elided to their room).
struct CustomerOrderCardLayout {
  QRect card;  // the rounded surface: the tap target
  QRect reference;
  QString referenceText;
  QRect time;  // empty without a time
  QRect total;
  QString totalText;
  QRect pill;
  QRect divider;  // empty without lines; the line runs through its middle
  QRect itemCount;
};

class CustomerOrderListItem {
 public:
  static constexpr int marginX = 16;
  static constexpr int marginY = 6;
  static constexpr int paddingX = 14;
  static constexpr int paddingY = 12;
  static constexpr int radius = 14;
  static constexpr int pillGap = 6;
  static constexpr int columnGap = 12;
  static constexpr int dividerHeight = 16;

  enum class Ink { none, hovered, pressed };

  // The order the loading skeleton's cards are made from: "DTXN0000000000", 1500.0, "Paid",
  // created now.
  static Order placeholderOrder();

  // `windowSize` picks the title size (ListCardText).
  static CustomerOrderCardLayout layout(const CustomerOrderCardData& card, const QRect& row, QSizeF windowSize);
  static int rowHeight(const CustomerOrderCardData& card, QSizeF windowSize);
  // Whether `point` lies on the card within its rounded corners.
  static bool hitsCard(const QRect& row, const QPoint& point);

  static void paint(QPainter& painter, const QRect& row, const CustomerOrderCardData& card,
                    const CustomerOrderCardColors& colors, QSizeF windowSize, Ink ink = Ink::none);
  // The placeholder card: the frame with bones where the texts and the pill are; `phase` (0..1)
  // places the shine across `sweep`.
  static void paintPlaceholder(QPainter& painter, const QRect& row, const CustomerOrderCardColors& colors,
                               QSizeF windowSize, qreal phase, const QRectF& sweep);
  // `count` placeholder cards from `top` down, for a paged list's skeleton.
  static void paintPlaceholders(QPainter& painter, int width, int top, int count, const CustomerOrderCardColors& colors,
                                QSizeF windowSize, qreal phase, const QRectF& sweep);
};

// The rows of a paged list of orders, one by one as the list changes (a page appended inserts
// its rows), or `placeholders` rows of the placeholder card in their place. An order row answers
// "customer_order_card_<id>" as its automation id, its texts in reading order as its accessible
// text and the reference for keyboard search; placeholder rows ("customer_order_placeholder_<i>")
// are neither enabled nor tapped.
class CustomerOrderListModel : public QAbstractListModel {
  Q_OBJECT
 public:
  enum Roles {
    cardRole = ListRoles::firstListRole,  // CustomerOrderCardData
  };

  explicit CustomerOrderListModel(PaginatedListController<Order>* list, QObject* parent = nullptr);

  // Shows `count` placeholder rows in place of the orders; 0 shows the orders again.
  void setPlaceholders(int count);
  int placeholders() const { return _placeholders; }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QHash<int, QByteArray> roleNames() const override;

  // The order of a row; null for a placeholder or outside the list.
  const Order* orderAt(int row) const;

 private:
  void _reset();

  QPointer<PaginatedListController<Order>> _list;
  int _placeholders = 0;
  int _count = 0;
};

class CustomerOrderListDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  explicit CustomerOrderListDelegate(CustomerOrderCardColors colors, QObject* parent = nullptr);

  void setColors(const CustomerOrderCardColors& colors) { _colors = colors; }
  const CustomerOrderCardColors& colors() const { return _colors; }
  // What a tap on an order's card does; none for placeholders.
  void setOnTap(std::function<void(const Order&)> onTap) { _onTap = std::move(onTap); }
  // Off for a view that activates its rows itself (its click hands `activate` the row).
  void setHandlesClicks(bool handles) { _handlesClicks = handles; }
  // The shine of the placeholder rows; none paints them still.
  void setShimmer(SkeletonShimmer* shimmer);

  // Runs the tap action for an order row; false for a placeholder, a row without an order or
  // without an action.
  bool activate(const QModelIndex& index) const;

  // A plain list of these cards: this delegate, the painted list's set-up with hover and the
  // pointer cursor over order rows, Enter / Return / Space tapping the current card, the focus
  // ring on the card, and the placeholders' shine repainting the viewport.
  void setUpView(QListView* view);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

 private:
  CustomerOrderCardColors _colors;
  std::function<void(const Order&)> _onTap;
  bool _handlesClicks = true;
  QPointer<SkeletonShimmer> _shimmer;
  QPersistentModelIndex _pressed;
  QPoint _pressAt;
};

}  // namespace tavoro

Q_DECLARE_METATYPE(tavoro::CustomerOrderCardData)
