#pragma once
// The painted card of one member check-in in a customer's "Attendance" tab (layouts without
// desktop chrome), and the list's loading placeholders.
//
// `CustomerAttendanceListItem`: a rounded, bordered card 96 px high (the soft shadow on the light
// theme). On the left an 84 px block: a check-circle in the block colour (the primary colour) on a
// 12 % tint of it, or, for a check-in without an active subscription, a warning sign in orange on
// a 12 % orange tint. On the right, top to bottom: the date ("MMM d, y" in company time, "N/A" when
// missing) in the list-card title size and weight, the secondary line (member code · plan) when
// there is one, and at the bottom the time ("hh:mm a", empty when missing) in bold in the primary
// colour. The whole rounded card is one tap target.
//
// `CustomerAttendanceListModel` and `CustomerAttendanceListDelegate` show a paged list of them
// (customer_card_list.h).
#include <QRect>
#include <QSizeF>

#include "screens/admin/customers/widgets/customer_card_list.h"
#include "shared/models/booking_models.h"

namespace tavoro {

// The colours the calling tab gives the card.
struct CustomerAttendanceCardColors {
  QColor text;       // the date
  QColor secondary;  // the secondary line
  QColor primary;    // the block (with an active subscription) and the time; invalid: 0xFF1B4444
  QColor border;     // invalid: the theme's border
};

// What one card shows.
struct CustomerAttendanceCardData {
  QString date;
  QString secondary;  // empty: no secondary line
  QString time;       // empty without a check-in time
  bool activeSubscription = false;
  bool placeholder = false;

  static CustomerAttendanceCardData fromAttendance(const MemberAttendance& attendance);
  static CustomerAttendanceCardData placeholderCard();
  // The texts in reading order, joined by commas; a check-in without an active subscription ends
  // with "No active subscription" (what the block shows).
  QString accessibleText() const;
};

// Where the card's parts lie in a row, and the texts as painted (elided to their room).
struct CustomerAttendanceCardLayout {
  QRect card;  // the rounded surface: the tap target
  QRect block;
  QRect icon;
  QRect date;
  QString dateText;
  QRect secondary;  // empty without a secondary line
  QString secondaryText;
  QRect time;
};

class CustomerAttendanceListItem : public CustomerCardItem<CustomerAttendanceListItem, CustomerAttendanceCardData,
                                                            CustomerAttendanceCardColors> {
 public:
  static constexpr int cardHeight = 96;
  static constexpr int blockWidth = 84;
  static constexpr int iconSize = 32;
  static constexpr int textInset = 12;  // between the block and the texts, and above and below them
  static constexpr int paddingRight = 14;
  static constexpr int lineGap = 4;     // between the date and the secondary line
  static constexpr double tint = 0.12;

  // The check-in the loading skeleton's cards are made from: member code "LOADING", an active
  // subscription, checked in now.
  static MemberAttendance placeholderAttendance();

  // `windowSize` picks the date's size (ListCardText).
  static CustomerAttendanceCardLayout layout(const CustomerAttendanceCardData& card, const QRect& row,
                                             QSizeF windowSize);
  // The 96 px card and its row margins.
  static int rowHeight(const CustomerAttendanceCardData& card = {}, QSizeF windowSize = {});

  // The parts of the painting (CustomerCardItem): the frame, the texts and marks over it, and the
  // placeholder's bones.
  static customer_card::Frame frame(const CustomerAttendanceCardColors& colors);
  static void paintContent(QPainter& painter, const CustomerAttendanceCardData& card,
                           const CustomerAttendanceCardLayout& at, const CustomerAttendanceCardColors& colors,
                           QSizeF windowSize);
  static QList<QRectF> placeholderBones(const CustomerAttendanceCardData& card,
                                        const CustomerAttendanceCardLayout& at, QSizeF windowSize);
};

// The rows of a paged list of check-ins: "customer_attendance_card_<id>", the card's texts as
// accessible text, the date for keyboard search; placeholder rows
// "customer_attendance_placeholder_<i>".
class CustomerAttendanceListModel : public CustomerCardListModel<MemberAttendance, CustomerAttendanceCardData> {
 public:
  explicit CustomerAttendanceListModel(PaginatedListController<MemberAttendance>* list, QObject* parent = nullptr);
  const MemberAttendance* attendanceAt(int row) const { return recordAt(row); }
};

class CustomerAttendanceListDelegate : public CustomerCardListDelegate<MemberAttendance, CustomerAttendanceListItem> {
 public:
  using CustomerCardListDelegate::CustomerCardListDelegate;
};

}  // namespace tavoro

Q_DECLARE_METATYPE(tavoro::CustomerAttendanceCardData)
