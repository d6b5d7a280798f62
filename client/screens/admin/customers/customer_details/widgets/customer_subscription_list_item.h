#pragma once
// The painted card of one membership subscription in a customer's "Subscriptions" tab (layouts
// without desktop chrome), and the list's loading placeholders.
//
// `CustomerSubscriptionListItem`: a rounded, bordered card (the soft shadow on the light theme).
// The first line is the plan's title ("Unknown plan" without a plan) at weight 600 with the status
// pill of the status label at its right end; under it three label/value rows with an 80 px label
// column: "Started" and "Expires" ("MMM d, yyyy" in company time, "N/A" when missing) and
// "Auto-renew" ("Yes" / "No"). The whole rounded card is one tap target. A placeholder card is the
// same card with bones in place of its texts.
//
// `CustomerSubscriptionListModel` and `CustomerSubscriptionListDelegate` show a paged list of them
// (customer_card_list.h).
#include <QRect>
#include <QSizeF>

#include "app/config/status_palette.h"
#include "screens/admin/customers/widgets/customer_card_list.h"
#include "shared/models/booking_models.h"

namespace tavoro {

// The colours the calling tab gives the card.
struct CustomerSubscriptionCardColors {
  QColor text;       // the title and the values
  QColor secondary;  // the row labels
  QColor border;     // invalid: the theme's border
};

// What one card shows.
struct CustomerSubscriptionCardData {
  QString planTitle;
  QString statusLabel;  // the pill's text, as the kit's pill reads the status label
  StatusTone statusTone = StatusTone::neutral;
  QString started;
  QString expires;
  QString autoRenew;
  bool placeholder = false;

  static CustomerSubscriptionCardData fromSubscription(const MemberSubscription& subscription);
  static CustomerSubscriptionCardData placeholderCard();
  // The texts in reading order, joined by commas ("Gold, Active, Started Mar 5, 2026, …").
  QString accessibleText() const;
};

// Where the card's parts lie in a row, and the texts as painted (elided to their room).
struct CustomerSubscriptionCardLayout {
  QRect card;  // the rounded surface: the tap target
  QRect title;
  QString titleText;
  QRect pill;
  struct Row {
    QRect label;
    QRect value;
    QString labelText;
    QString valueText;
  };
  Row rows[3];  // Started, Expires, Auto-renew
};

class CustomerSubscriptionListItem : public CustomerCardItem<CustomerSubscriptionListItem, CustomerSubscriptionCardData,
                                                              CustomerSubscriptionCardColors> {
 public:
  static constexpr int paddingX = 14;
  static constexpr int paddingY = 12;
  static constexpr int titleGap = 8;       // between the first line and the rows
  static constexpr int pillGap = 12;       // between the title and the pill
  static constexpr int labelWidth = 80;
  static constexpr int rowPadding = 2;     // above and below each row's text

  // The subscription the loading skeleton's cards are made from: plan "Loading plan" at 1500,
  // "active", renewing, started now and expiring 30 days from now.
  static MemberSubscription placeholderSubscription();

  // `windowSize` picks the title size (ListCardText).
  static CustomerSubscriptionCardLayout layout(const CustomerSubscriptionCardData& card, const QRect& row,
                                               QSizeF windowSize);
  static int rowHeight(const CustomerSubscriptionCardData& card, QSizeF windowSize);

  // The parts of the painting (CustomerCardItem): the frame, the texts and marks over it, and the
  // placeholder's bones.
  static customer_card::Frame frame(const CustomerSubscriptionCardColors& colors);
  static void paintContent(QPainter& painter, const CustomerSubscriptionCardData& card,
                           const CustomerSubscriptionCardLayout& at, const CustomerSubscriptionCardColors& colors,
                           QSizeF windowSize);
  static QList<QRectF> placeholderBones(const CustomerSubscriptionCardData& card,
                                        const CustomerSubscriptionCardLayout& at, QSizeF windowSize);
};

// The rows of a paged list of subscriptions: "customer_subscription_card_<id>", the card's texts
// as accessible text, the plan title for keyboard search; placeholder rows
// "customer_subscription_placeholder_<i>".
class CustomerSubscriptionListModel : public CustomerCardListModel<MemberSubscription, CustomerSubscriptionCardData> {
 public:
  explicit CustomerSubscriptionListModel(PaginatedListController<MemberSubscription>* list, QObject* parent = nullptr);
  const MemberSubscription* subscriptionAt(int row) const { return recordAt(row); }
};

class CustomerSubscriptionListDelegate
    : public CustomerCardListDelegate<MemberSubscription, CustomerSubscriptionListItem> {
 public:
  using CustomerCardListDelegate::CustomerCardListDelegate;
};

}  // namespace tavoro

Q_DECLARE_METATYPE(tavoro::CustomerSubscriptionCardData)
