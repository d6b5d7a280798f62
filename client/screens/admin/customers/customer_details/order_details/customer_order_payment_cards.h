#pragma once
// The payment cards of a customer order's Payments tab: one `QListView` over
// `CustomerOrderPaymentModel`, painted by `CustomerOrderPaymentDelegate` (no widget per card).
//
//   ┌────────────────────────────────────────────────────┐  inset 16 at the sides, 6 above and
//   │ [tile]  GCash                        ₱150.00   🗑  │  below; the tile 40 on a light primary
//   │  40     Mar 5, 2026 9:30 AM                        │  tint; the remove button 32 square in
//   │         Ref GC-1                                   │  red, or a turning ring while the
//   └────────────────────────────────────────────────────┘  payment's removal runs.
//
// The method is "—" when blank, the date "—" when missing; "Ref " + the reference only with one,
// on one elided line. Only the remove button reacts to the mouse (`removeClicked`); Enter or Space
// on the current card asks the same. A row answers "customer_order_payment_card_<id>" as its
// automation id and its texts in reading order as its accessible name.
#include <QAbstractListModel>
#include <QListView>
#include <QPersistentModelIndex>
#include <QPoint>
#include <QSet>
#include <QStyledItemDelegate>

#include <optional>

#include "shared/lists/paginated_list_model.h"
#include "shared/models/order_models.h"

class QVariantAnimation;

namespace tavoro {

// "—" for a payment without a date, else `FormatHelper::dateTime`.
QString customerOrderPaymentDateText(const OrderPayment& payment);
// The trimmed method, "—" when blank.
QString customerOrderPaymentMethodText(const OrderPayment& payment);

class CustomerOrderPaymentModel : public QAbstractListModel {
  Q_OBJECT
 public:
  enum Roles {
    methodRole = ListRoles::firstListRole,  // QString
    dateRole,                               // QString
    referenceRole,                          // QString, "Ref …" or empty
    amountRole,                             // QString, in the company currency
    removingRole,                           // bool: the payment's removal runs
  };

  using QAbstractListModel::QAbstractListModel;

  void setPayments(QList<OrderPayment> payments);
  // The text ids of the payments being removed.
  void setRemoving(QSet<QString> ids);
  const QList<OrderPayment>& payments() const { return _payments; }
  std::optional<OrderPayment> paymentAt(int row) const;
  bool anyRemoving() const;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 private:
  QList<OrderPayment> _payments;
  QSet<QString> _removing;
};

class CustomerOrderPaymentDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  static constexpr int marginX = 16;
  static constexpr int marginY = 6;
  static constexpr int bodyHeight = 80;
  static constexpr int radius = 14;
  static constexpr int rowHeight = bodyHeight + 2 * marginY;
  static constexpr int removeSide = 32;

  using QStyledItemDelegate::QStyledItemDelegate;

  // The card's surface and its remove button inside a row's rect.
  static QRect surface(const QRect& row);
  static QRect removeButton(const QRect& row);

  // The ring's angle, in degrees, for the payments being removed.
  void setSpinnerAngle(qreal angle) { _angle = angle; }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;

 signals:
  // A press and a release on the remove button of one row, without a drag between them.
  void removeClicked(int row);

 private:
  qreal _angle = 0;
  QPersistentModelIndex _pressed;
  QPoint _pressedAt;
};

// The cards, as tall as their rows (the tab scrolls); its ring turns while a removal runs.
class CustomerOrderPaymentListView : public QListView {
  Q_OBJECT
 public:
  explicit CustomerOrderPaymentListView(QWidget* parent = nullptr);
  CustomerOrderPaymentModel* cardModel() const { return _model; }
  CustomerOrderPaymentDelegate* cardDelegate() const { return _delegate; }
  bool isSpinning() const;

 signals:
  // The remove button of a card, or Enter / Space on the current card.
  void removeRequested(const OrderPayment& payment);

 private:
  void fit();
  void followRemovals();
  void request(int row);

  CustomerOrderPaymentModel* _model;
  CustomerOrderPaymentDelegate* _delegate;
  QVariantAnimation* _spin;
};

}  // namespace tavoro
