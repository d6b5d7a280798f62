#pragma once
// The phone list's painted card of one invoice (`BillingCard`): the number ("Draft invoice"
// without one) in bold with the payment-status pill at its end, the customer ("—"), three equal
// columns "Total", "Paid" and "Balance" (the balance red while above 0), and "Due <date>" when
// the invoice has a due date. The whole card is one tap target; the document status is not shown.
//
// `BillingListModel` answers each row's invoice under `billingRole`, "billing_card_<id>" as its
// automation id (rows without id: "billing_row_<i>") and its texts in reading order as its
// accessible name; `BillingCardDelegate` paints the rows, and the skeleton's five sample cards.
#include <QDateTime>
#include <QRect>
#include <QStyledItemDelegate>

#include <optional>

#include "app/config/status_palette.h"
#include "screens/admin/billings/billing_models.h"
#include "shared/lists/paginated_list_model.h"

namespace tavoro {

// The invoice's own calendar day in the display-date form ("Mar 5, 2026"), whatever the
// machine's or the company's zone: invoice and due dates are dates, not instants.
QString billingDisplayDate(const std::optional<QDateTime>& value);
// Document status: "Issued" info, "Cancelled" danger, anything else neutral (exact words).
StatusTone billingStatusTone(const QString& status);
// Payment status: "Paid" success, "Partially Paid" warning, "Overdue" danger, else neutral.
StatusTone billingPaymentTone(const QString& paymentStatus);

class BillingCard {
 public:
  static constexpr int marginX = 16;
  static constexpr int marginY = 6;
  static constexpr int radius = 14;
  static constexpr int paddingX = 14;
  static constexpr int skeletonCards = 5;

  // Where the parts of a card sit inside its row.
  struct Layout {
    QRect surface;
    QRect title;
    QRect pill;
    QRect customer;
    QRect stats[3];  // caption over value
    std::optional<QRect> due;
  };

  // The card with its margins; taller with a due date.
  static int rowHeight(const Billing& billing);
  static Layout layout(const Billing& billing, const QRect& row);
  static void paint(QPainter& painter, const QRect& row, const Billing& billing, bool hovered);
  // The colour of the balance value: the danger red above 0, else the text colour.
  static QColor balanceColor(double balance);
  // The skeleton's sample: "INV-2026-000000" for "Customer name", 10,000 total, 2,500 paid.
  static Billing sample();
  // Five sample cards from `top` down with bones over their texts.
  static void paintSkeleton(QPainter& painter, int width, int top, qreal phase, const QRectF& sweep);
};

class BillingListModel : public PaginatedListModel<Billing> {
 public:
  static constexpr int billingRole = ListRoles::firstListRole;

  using PaginatedListModel<Billing>::PaginatedListModel;

 protected:
  QString automationId(const Billing& billing, int row) const override;
  QVariant rowData(const Billing& billing, int row, int role) const override;
  QHash<int, QByteArray> listRoleNames() const override;
};

class BillingCardDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace tavoro
