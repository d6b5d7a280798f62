#pragma once
// The payment cards of an invoice's Payments tab without desktop chrome: one `QListView` over
// `BillingPaymentCardModel`, painted by `BillingPaymentCardDelegate` (no widget per card).
//
//   ┌──────────────────────────────────────────────┐  inset 16 at the sides, 6 above and below;
//   │ GCash                           ₱150.00   ✕  │  the close button 32 square in red, or a
//   │ Mar 5, 2026 9:30 AM                          │  turning ring while the payment's removal
//   └──────────────────────────────────────────────┘  runs (it then takes no click).
//
// The method is `BillingAllocation::methodLabel`, the date "—" when missing. Only the close button
// reacts to the mouse (tooltip "Remove payment"); Enter or Space on the current card asks the
// same. A row answers "billing_payment_card_<id>" as its automation id.
#include <QAbstractListModel>
#include <QListView>
#include <QPersistentModelIndex>
#include <QSet>
#include <QStyledItemDelegate>

#include <optional>

#include "screens/admin/billings/billing_models.h"
#include "shared/lists/paginated_list_model.h"

class QVariantAnimation;

namespace tavoro {

// `paidAt` by `FormatHelper::dateTime`, "—" when missing.
QString billingPaymentDateText(const BillingAllocation& payment);

class BillingPaymentCardModel : public QAbstractListModel {
  Q_OBJECT
 public:
  enum Roles {
    methodRole = ListRoles::firstListRole,  // QString
    dateRole,                               // QString
    amountRole,                             // QString, in the company currency
    removingRole,                           // bool: the payment's removal runs
  };
  using QAbstractListModel::QAbstractListModel;

  void setPayments(QList<BillingAllocation> payments);
  // Allocation ids (text form) whose removal runs.
  void setRemoving(QSet<QString> ids);
  std::optional<BillingAllocation> paymentAt(int row) const;
  bool anyRemoving() const;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  QList<BillingAllocation> _payments;
  QSet<QString> _removing;
};

class BillingPaymentCardDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  static constexpr int marginX = 16;
  static constexpr int marginY = 6;
  static constexpr int bodyHeight = 64;
  static constexpr int radius = 14;
  static constexpr int rowHeight = bodyHeight + 2 * marginY;
  static constexpr int removeSide = 32;

  using QStyledItemDelegate::QStyledItemDelegate;

  static QRect surface(const QRect& row);
  // The close button's square inside a row.
  static QRect removeButton(const QRect& row);
  void setSpinnerAngle(qreal angle) { _angle = angle; }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;

 signals:
  void removeClicked(int row);

 private:
  qreal _angle = 0;
  QPersistentModelIndex _pressed;
  QPoint _pressedAt;
};

// The cards, as tall as their rows (the tab scrolls).
class BillingPaymentListView : public QListView {
  Q_OBJECT
 public:
  explicit BillingPaymentListView(QWidget* parent = nullptr);
  BillingPaymentCardModel* cardModel() const { return _model; }
  BillingPaymentCardDelegate* cardDelegate() const { return _delegate; }
  bool isSpinning() const;

 signals:
  // The close button of a payment whose removal does not run.
  void removeRequested(const BillingAllocation& payment);

 private:
  void fit();
  void followRemovals();
  void request(int row);

  BillingPaymentCardModel* _model;
  BillingPaymentCardDelegate* _delegate;
  QVariantAnimation* _spin;
};

}  // namespace tavoro
