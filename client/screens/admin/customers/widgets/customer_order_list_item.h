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
#include <QRect>
#include <QSizeF>

#include <optional>

#include "app/config/status_palette.h"
#include "screens/admin/customers/widgets/customer_card_list.h"
#include "shared/models/order_models.h"

namespace tavoro {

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

class CustomerOrderListItem
    : public CustomerCardItem<CustomerOrderListItem, CustomerOrderCardData, CustomerOrderCardColors> {
 public:
  static constexpr int paddingX = 14;
  static constexpr int paddingY = 12;
  static constexpr int pillGap = 6;
  static constexpr int columnGap = 12;
  static constexpr int dividerHeight = 16;

  // The order the loading skeleton's cards are made from: "DTXN0000000000", 1500.0, "Paid",
  // created now.
  static Order placeholderOrder();

  // `windowSize` picks the title size (ListCardText).
  static CustomerOrderCardLayout layout(const CustomerOrderCardData& card, const QRect& row, QSizeF windowSize);
  static int rowHeight(const CustomerOrderCardData& card, QSizeF windowSize);

  // The parts of the painting (CustomerCardItem): the frame, the texts and marks over it, and the
  // placeholder's bones.
  static customer_card::Frame frame(const CustomerOrderCardColors& colors);
  static void paintContent(QPainter& painter, const CustomerOrderCardData& card, const CustomerOrderCardLayout& at,
                           const CustomerOrderCardColors& colors, QSizeF windowSize);
  static QList<QRectF> placeholderBones(const CustomerOrderCardData& card, const CustomerOrderCardLayout& at,
                                        QSizeF windowSize);
};

// The rows of a paged list of orders (customer_card_list.h): "customer_order_card_<id>", the
// card's texts as accessible text, the reference for keyboard search; placeholder rows
// "customer_order_placeholder_<i>".
class CustomerOrderListModel : public CustomerCardListModel<Order, CustomerOrderCardData> {
 public:
  explicit CustomerOrderListModel(PaginatedListController<Order>* list, QObject* parent = nullptr);
  const Order* orderAt(int row) const { return recordAt(row); }
};

// Paints the order cards in the calling tab's colours and runs the tap action
// (customer_card_list.h).
class CustomerOrderListDelegate : public CustomerCardListDelegate<Order, CustomerOrderListItem> {
 public:
  using CustomerCardListDelegate::CustomerCardListDelegate;
};

}  // namespace tavoro

Q_DECLARE_METATYPE(tavoro::CustomerOrderCardData)
