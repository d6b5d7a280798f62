#pragma once
// The payment cards of an order page's Payments tab: one `QListView` over `PaymentCardModel`,
// painted by `PaymentCardDelegate` (no widget per card). The store's order, a customer's order and
// an invoice each give their look (`PaymentCardLook`) and their payments as `PaymentCard` rows.
//
//   ┌────────────────────────────────────────────────────┐  inset 16 at the sides, 6 above and
//   │ [tile]  GCash                        ₱150.00   🗑  │  below; the tile 40 on a light primary
//   │  40     Mar 5, 2026 9:30 AM                        │  tint (when the look has it); at the
//   │         Ref GC-1                                   │  end a chevron (the whole card is one
//   └────────────────────────────────────────────────────┘  tap target) or a remove button 32
//                                                            square in red, or a turning ring while
//                                                            the payment's removal runs.
//
// "Ref " + the reference only with one, on one elided line. With a remove button only the button
// reacts to the mouse (`removeRequested`, tooltip "Remove payment"); Enter or Space on the current
// card asks the same. A row answers the look's prefix + the payment's id as its automation id and
// its texts in reading order as its accessible name ("GCash, Mar 5, 2025 9:30 AM, Ref GC-1, ₱150.00").
#include <QAbstractListModel>
#include <QFont>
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

// One card's texts.
struct PaymentCard {
  QString id;         // the payment's id, text form
  QString method;
  QString date;
  QString reference;  // "Ref …", or empty
  QString amount;     // in the company currency
};

// "—" for a missing date, else `FormatHelper::dateTime`.
QString paymentCardDateText(const std::optional<QDateTime>& paidAt);
// The trimmed method, "—" when blank.
QString paymentCardMethodText(const std::optional<QString>& method);
// An order's payment as a card: method "—" when blank, "Ref " + the trimmed reference.
PaymentCard paymentCardOf(const OrderPayment& payment);

// What the three pages' cards differ in.
struct PaymentCardLook {
  enum class End { chevron, removeBin, removeClose };
  QString listName;  // the list's object name
  QString idPrefix;  // a row's automation id before the payment's id
  End end = End::chevron;
  bool tile = true;  // the payments icon on a tint before the texts
  int bodyHeight = 76;
  int paddingX = 14;
  int lineHeight = 17;
  QFont::Weight titleWeight = QFont::DemiBold;

  bool removes() const { return end != End::chevron; }
  int rowHeight() const;

  // The store's order: chevron, the whole card opens its payment, a hover tint.
  static PaymentCardLook storeOrder();
  // A customer's order: a bin to remove, the method in bold.
  static PaymentCardLook customerOrder();
  // An invoice: no tile, a cross to remove, lower cards.
  static PaymentCardLook invoice();
};

class PaymentCardModel : public QAbstractListModel {
  Q_OBJECT
 public:
  enum Roles {
    methodRole = ListRoles::firstListRole,  // QString
    dateRole,                               // QString
    referenceRole,                          // QString, "Ref …" or empty
    amountRole,                             // QString, in the company currency
    removingRole,                           // bool: the payment's removal runs
  };

  PaymentCardModel(QString idPrefix, QObject* parent = nullptr);

  void setCards(QList<PaymentCard> cards);
  // The ids of the payments being removed.
  void setRemoving(QSet<QString> ids);
  bool anyRemoving() const;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 private:
  QString _idPrefix;
  QList<PaymentCard> _cards;
  QSet<QString> _removing;
};

class PaymentCardDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  static constexpr int marginX = 16;
  static constexpr int marginY = 6;
  static constexpr int radius = 14;
  static constexpr int removeSide = 32;

  explicit PaymentCardDelegate(PaymentCardLook look, QObject* parent = nullptr);

  int rowHeight() const { return _look.rowHeight(); }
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
  PaymentCardLook _look;
  qreal _angle = 0;
  QPersistentModelIndex _pressed;
  QPoint _pressedAt;
};

// The cards, as tall as their rows (the tab scrolls); its ring turns while a removal runs. Without
// a remove button, Enter and Space open the current card as a click does (`clicked`).
class PaymentCardListView : public QListView {
  Q_OBJECT
 public:
  explicit PaymentCardListView(PaymentCardLook look, QWidget* parent = nullptr);
  PaymentCardModel* cardModel() const { return _model; }
  PaymentCardDelegate* cardDelegate() const { return _delegate; }
  bool isSpinning() const;

 signals:
  // The remove button of a card whose removal does not run, or Enter / Space on it.
  void removeRequested(int row);

 private:
  void fit();
  void followRemovals();
  void request(int row);

  PaymentCardModel* _model;
  PaymentCardDelegate* _delegate;
  QVariantAnimation* _spin;
};

}  // namespace tavoro
