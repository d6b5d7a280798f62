#pragma once
// The payment cards of the compact payments tab: one `QListView` over `OrderPaymentCardModel`,
// painted by `OrderPaymentCardDelegate` (no widget per card).
//
// A card: a rounded square with the payments icon in the primary colour on a light primary tint;
// beside it the method ("—" when blank, semi-bold), the date ("—" when missing) and, with a
// reference, "Ref " + the reference on one elided line; at the right end the amount (bold) and a
// chevron. The whole card is one tap target.
//
// A row answers "order_payment_card_<id>" as its automation id and its texts in reading order as
// its accessible name ("GCash, Mar 5, 2025 9:30 AM, Ref GC-1, ₱150.00").
#include <QAbstractListModel>
#include <QHash>
#include <QListView>
#include <QStyledItemDelegate>

#include "shared/lists/paginated_list_model.h"
#include "shared/models/order_models.h"

namespace tavoro {

// "—" for a payment without a date; `FormatHelper::dateTime` otherwise.
QString orderPaymentDateText(const OrderPayment& payment);
// The trimmed method, "—" when blank.
QString orderPaymentMethodText(const OrderPayment& payment);

class OrderPaymentCardModel : public QAbstractListModel {
  Q_OBJECT
 public:
  enum Roles {
    methodRole = ListRoles::firstListRole,  // QString, "—" when blank
    dateRole,                               // QString, "—" when missing
    referenceRole,                          // QString, "Ref …" or empty
    amountRole,                             // QString, in the company currency
  };

  using QAbstractListModel::QAbstractListModel;

  void setPayments(QList<OrderPayment> payments);
  const QList<OrderPayment>& payments() const { return _payments; }
  // The payment of a row, or none outside the list.
  std::optional<OrderPayment> paymentAt(int row) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 private:
  QList<OrderPayment> _payments;
};

class OrderPaymentCardDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  static constexpr int marginX = 16;
  static constexpr int marginY = 6;
  static constexpr int bodyHeight = 76;
  static constexpr int radius = 14;
  static constexpr int rowHeight = bodyHeight + 2 * marginY;

  using QStyledItemDelegate::QStyledItemDelegate;

  // The card's surface inside a row.
  static QRect surface(const QRect& row);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// The list of cards, as tall as its rows (the tab scrolls); the list keys of the kit, Enter and
// Space opening the current card as a click does.
class OrderPaymentCardListView : public QListView {
  Q_OBJECT
 public:
  explicit OrderPaymentCardListView(QWidget* parent = nullptr);
  OrderPaymentCardModel* cardModel() const { return _model; }

 private:
  void fit();
  OrderPaymentCardModel* _model;
};

}  // namespace tavoro
