#pragma once
// The "Payments" tab of an order page (the store's order, a customer's order, an invoice): the
// payments recorded on the record, the ways to record another and, where the page allows it, to
// remove one or open one. It keeps nothing of the record: it reads the page's
// `OrderPaymentsSource` and renders again (once per event-loop turn) whenever the source reports a
// change. What differs per page (names, texts, widths, which faces and buttons show) is its
// `OrderPaymentsTabOptions`.
//
// Compact face: one scrolling column with the compact "Balance" card (when the page has one),
// "Add Payment" (only while the record takes a payment) and a second button when the page gives
// one, then the painted payment cards, or the empty text. Desktop face (when the page has one):
// the three-figure "Balance" card (when the page has one) over an unpaged table of every payment,
// oldest first, with the buttons in its toolbar.
//
// A failed payments read shows its error with "Retry" in place of the rows (on both faces) until a
// read succeeds, never the empty text; nothing is said of an empty list while a read runs. One form
// or question at a time: a second press while one shows does nothing. A removal asks "Remove
// payment?" first; only "Proceed" removes it. The forms' results are not read (the source has
// taken the new record and read its payments again).
#include <QColor>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/order_page/order_balance.h"
#include "screens/admin/order_page/payment_cards.h"
#include "screens/admin/order_page/order_payments_source.h"
#include "widgets/shared/icons/app_icons.h"

class QLabel;
class QVBoxLayout;

namespace tavoro {

class AppButtonBase;
class AppDataTable;
class OutlineButton;
class PrimaryButton;
class ResponsiveHost;

// A form the tab opens over the widget given; its answer is not read.
using OrderPaymentsForm = std::function<QCoro::Task<std::optional<bool>>(QWidget*)>;

// A button of the tab: its names on each face, label, icon, and what it opens.
struct OrderPaymentsTabButton {
  QString compactName;
  QString toolbarName;
  AppIcon icon = AppIcon::add;
  std::function<QString()> label;
  std::function<bool()> offered;
  std::function<bool()> busy;
  // Its form; the tab holds its one-form guard meanwhile.
  OrderPaymentsForm open;
};

struct OrderPaymentsTabOptions {
  QString tabName;
  QString compactName;
  QString compactAccessibleName;  // none when empty
  // The compact face only (no desktop table) when empty.
  QString desktopName;
  QString tableName;
  QString tableHeaderAccessibleName;  // the table's default when empty
  // The desktop face's three-figure "Balance" card (its card, total, paid and balance names).
  std::optional<OrderBalanceCardNames> desktopBalance;
  // The compact "Balance" card.
  std::optional<OrderBalanceCardNames> compactBalance;
  PaymentCardLook look;
  QString emptyText;
  QString emptyName;
  // The error's holder or the error block itself carries the name.
  QString errorHolderName;
  QString errorBlockName;
  // A turning ring in place of the cards while the first read runs (none when empty).
  QString loadingName;
  // "Add Payment": its objectName on each face, whether the compact one carries it as its
  // automation id too, its compact height (the kit's default when 0), whether it turns while busy
  // (else it is only disabled), the toolbar button's radius (the kit's default when 0).
  QString addName;
  bool addDescribed = false;
  int addHeight = 0;
  QString toolbarAddName;
  int toolbarRadius = 0;
  bool busyTurns = false;
  // The payment form (none: the shared form over the source).
  OrderPaymentsForm addForm;
  // A second button (the store order's discount), before "Add Payment" in the toolbar and after
  // it on the compact face.
  std::optional<OrderPaymentsTabButton> second;
  // Desktop columns: "Method" width and weight, "Recorded By" shown, "Notes" width, "Amount"
  // weight and whether it counts as numeric.
  int methodWidth = 160;
  int methodWeight = 400;
  bool recordedBy = false;
  int notesWidth = 220;
  int amountWeight = 600;
  bool amountNumeric = false;
  // A tap on a row or a card (none: the row does nothing).
  std::function<void(QWidget* context, const OrderPaymentRow&)> open;
  // The question a removal asks (none: payments are not removed from this tab).
  std::function<QString(const OrderPaymentRow&)> removeQuestion;
  // The text colours; none follows the theme's.
  std::optional<QColor> text;
  std::optional<QColor> secondary;
};

class OrderPaymentsTab : public QWidget {
  Q_OBJECT
 public:
  OrderPaymentsTab(OrderPaymentsSource* source, OrderPaymentsTabOptions options, QWidget* parent = nullptr);

  // The page's text colours changed (a theme switch).
  void setTextColors(QColor textColor, QColor secondaryColor);

  // Null without a desktop face.
  ResponsiveHost* host() const { return _host; }
  // Each null until its face was first built.
  AppDataTable* table() const;
  PaymentCardListView* cardList() const;
  PrimaryButton* addPaymentButton() const;
  PrimaryButton* toolbarAddPaymentButton() const;
  QLabel* emptyText() const;
  // The compact face's failed-read block (with "details_retry"); null while none is shown.
  QWidget* errorState() const;

  QCoro::Task<void> _addPayment(QWidget* context);
  // `open` of the second button over `context`.
  QCoro::Task<void> _openSecond(QWidget* context);
  // The page's question; only "Proceed" removes the payment.
  QCoro::Task<void> _removePayment(OrderPaymentRow payment);

 private:
  QWidget* buildDesktop();
  QWidget* buildCompact();
  void scheduleRender();
  void render();
  void renderDesktop();
  void renderCompact();
  void renderBalance();
  QColor text() const;
  QColor secondary() const;
  void startAddPayment();
  void startSecond();
  void startRemove(const OrderPaymentRow& payment);
  void retryPayments();

  // The source while its object lives.
  OrderPaymentsSource* source() const { return _alive ? _source : nullptr; }

  OrderPaymentsSource* _source = nullptr;
  QPointer<QObject> _alive;
  OrderPaymentsTabOptions _options;
  ResponsiveHost* _host = nullptr;
  bool _renderQueued = false;
  bool _paymentsDirty = true;
  bool _formOpen = false;

  // Desktop face.
  QPointer<AppDataTable> _table;
  QPointer<QLabel> _deskTotal;
  QPointer<QLabel> _deskPaid;
  QPointer<QLabel> _deskDue;
  QPointer<OutlineButton> _toolbarSecond;
  QPointer<PrimaryButton> _toolbarAddPayment;
  // Compact face.
  std::unique_ptr<OrderBalanceCard> _balanceCard;
  QPointer<PrimaryButton> _addPaymentButton;
  QPointer<OutlineButton> _secondButton;
  QPointer<PaymentCardListView> _cards;
  QList<OrderPaymentRow> _cardPayments;  // the cards' payments, row by row
  QPointer<QLabel> _emptyText;
  QPointer<QWidget> _errorHolder;
  QPointer<QWidget> _errorBlock;
  QString _errorShown;
  QPointer<QWidget> _loading;
};

}  // namespace tavoro
