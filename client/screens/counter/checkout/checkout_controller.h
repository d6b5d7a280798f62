// The state of one checkout of the counter's cart, shared by every checkout view: the figures,
// the payment method and reference, the amount paid or credit, the customer (searched, picked or
// created) and the placing of the sale. It never copies the cart: each figure reads the
// counter's live lines, settings and wholesale switch. The screen that opens checkout creates
// it, registers it, and deletes it when it goes; the rules without state are in
// shared/helpers/checkout_rules.h.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/counter/counter_controller.h"
#include "shared/models/customer_models.h"
#include "shared/models/order_models.h"
#include "shared/models/store_settings_models.h"

class QTimer;

namespace tavoro {

class CheckoutController : public QObject {
  Q_OBJECT

 public:
  explicit CheckoutController(CounterController* counter, QObject* parent = nullptr);
  ~CheckoutController() override;

  // Attaches the discount and amount-paid text listeners (the registry runs it).
  void onInit();
  // Stops a pending customer search.
  void onClose();

  CounterController* counter() const { return _counter; }

  // ---- customer ----
  const std::optional<Customer>& selectedCustomer() const { return _selectedCustomer; }
  // None is a walk-in sale.
  void selectCustomer(const std::optional<Customer>& customer);
  // The chosen customer's trimmed e-mail when not empty.
  std::optional<QString> selectedCustomerEmail() const;
  // The cart holds a membership plan line.
  bool requiresCustomer() const;

  // ---- payment ----
  const QString& paymentMethod() const { return _paymentMethod; }
  void setPaymentMethod(const QString& code);
  // The methods as loaded (empty before a load).
  const QList<StorePaymentMethod>& storePaymentMethods() const { return _storePaymentMethods; }
  // The loaded methods, or the one-method "Cash" list while none are loaded.
  QList<StorePaymentMethod> paymentMethodList() const;
  std::optional<StorePaymentMethod> selectedPaymentMethodOption() const;
  bool requiresReference() const;
  // The confirmed reference; the views store it trimmed and clear it on another method.
  const QString& paymentRef() const { return _paymentRef; }
  void setPaymentRef(const QString& reference);
  // Loads the store's methods and keeps "Cash" when listed, else takes the first default, else
  // the first. A failure changes nothing (the request toasts it).
  QCoro::Task<void> loadPaymentMethods(QPointer<QObject> context);

  // ---- discount ----
  const QString& discountKind() const { return _discountKind; }
  // "Fixed" or "Percentage"; the value is neither clamped nor cleared.
  void setDiscountKind(const QString& kind);
  const QString& discountText() const { return _discountText; }
  void setDiscountText(const QString& text);
  double discountValue() const { return _discountValue; }
  // Caps the typed discount: "100" for a Percentage above 100, the subtotal with two decimals for
  // a Fixed value above it.
  void clampDiscount();

  // ---- amount paid and credit ----
  const QString& amountPaidText() const { return _amountPaidText; }
  // Ignored for the amount while on credit.
  void setAmountPaidText(const QString& text);
  double amountPaid() const { return _amountPaid; }
  bool isCredit() const { return _isCredit; }
  // On: "0.00" in the field and nothing paid. Off: the amount stays 0 until typed.
  void setCredit(bool on);
  // Writes the total with two decimals and pays the unrounded total (nothing on credit).
  void fillExactAmount();

  // ---- figures (read from the live cart each time, never rounded) ----
  double subtotal() const;
  double discountAmount() const;
  double total() const;
  double change() const;
  bool canPlaceOrder() const;

  // ---- customer search ----
  const QString& customerSearchText() const { return _customerSearchText; }
  void setCustomerSearchText(const QString& text);
  const QList<Customer>& customers() const { return _customers; }
  // Puts a customer created at checkout at the head of the list.
  void prependCustomer(const Customer& customer);
  bool isLoadingCustomers() const { return _isLoadingCustomers; }
  void setLoadingCustomers(bool loading);
  // Restarts the one debounced search (`timings().customerSearchDebounce`) with this text.
  void onCustomerSearchChanged(QPointer<QObject> context, const QString& text);
  // The first 20 customers without a keyword.
  QCoro::Task<void> loadCustomers(QPointer<QObject> context);
  // Searches at once; a copy of `customers` afterwards.
  QCoro::Task<QList<Customer>> searchCustomers(QPointer<QObject> context, QString text);
  // Creates the customer on the server (trimmed, blank e-mail or phone left out); failures reach
  // the caller. The new customer is neither listed nor selected here.
  QCoro::Task<Customer> createCustomer(QPointer<QObject> context, QString name, QString email,
                                       QString phone);

  // ---- the sale ----
  // Texts of a sale that got no answer back, once the server has been asked about it.
  static inline const QString kSaleNotRecorded =
      QStringLiteral("The sale was not recorded. You can place the order again.");
  static inline const QString kSaleNotChecked =
      QStringLiteral("The sale could not be checked with the server. Try again, or look under Orders.");
  static inline const QString kSaleMayBeRecorded = QStringLiteral(
      "This sale may have been recorded. Look under Orders first: pressing Place Order again places it again.");

  // What became of the last press of Place Order.
  enum class SaleOutcome {
    none,                    // refused or failed: nothing was recorded
    placed,                  // the order came back (and the cart was emptied)
    recordedWithoutReceipt,  // the server recorded it without an order to show: the cart was emptied
    unconfirmed,             // sent without an answer back: the cart is kept until the server is asked
  };

  bool isPlacingOrder() const { return _isPlacingOrder; }
  SaleOutcome lastSaleOutcome() const { return _lastSaleOutcome; }
  // A sale went out without an answer back and the server has not told yet whether it holds it.
  bool hasUnconfirmedSale() const { return _unconfirmedSale.has_value(); }
  // Places the sale and empties the cart. None when refused (empty cart; no amount without
  // credit; plan lines without a customer; a sale already running) or when the order call
  // fails. Once the server accepted the order it is returned, also when the server cart's
  // clean-up fails (a warning toast then, and the local cart is emptied all the same).
  //
  // An accepted sale whose answer holds no order is done: the cart is emptied as after any sale,
  // none is returned (no receipt) and `lastSaleOutcome` says so. A sale sent without an answer
  // back keeps the cart ("may have been recorded") and is not sent again until the server has
  // been asked: the server's active cart, which a recorded sale empties, is read at once and, when
  // that fails, by the next press instead of a second order. An emptied cart means the sale went
  // through (the cart is emptied here too, no receipt); a cart that still holds the lines means it
  // did not, and the next press places it. Without a server cart to ask (saved carts off, or a
  // cart change that had not reached the server) the next press only says to look under Orders,
  // and the one after places it.
  QCoro::Task<std::optional<Order>> placeOrder(QPointer<QObject> context);

 signals:
  void selectedCustomerChanged();
  void paymentMethodChanged();
  void storePaymentMethodsChanged();
  void paymentRefChanged();
  void discountKindChanged();
  void discountTextChanged(const QString& text);
  void amountPaidTextChanged(const QString& text);
  void creditChanged(bool on);
  // Any input of a figure changed: the cart, the wholesale switch, the discount, the amount.
  void figuresChanged();
  void customerSearchTextChanged();
  void customersChanged();
  void isLoadingCustomersChanged(bool loading);
  void isPlacingOrderChanged(bool placing);

 private:
  QCoro::Task<void> _runCustomerSearch(QPointer<QObject> context, QString text);
  // Asks the server what became of the unconfirmed sale (see `placeOrder`); sends no order.
  QCoro::Task<void> _settleUnconfirmedSale(QPointer<QObject> context, bool rightAfter);
  void _setPlacingOrder(bool placing);
  void _setDiscountValue(double value);
  void _setAmountPaid(double value);

  QPointer<CounterController> _counter;
  bool _listening = false;
  std::optional<Customer> _selectedCustomer;
  QString _paymentMethod;
  QList<StorePaymentMethod> _storePaymentMethods;
  QString _paymentRef;
  QString _discountKind;
  QString _discountText;
  double _discountValue = 0;
  QString _amountPaidText;
  double _amountPaid = 0;
  bool _isCredit = false;
  QString _customerSearchText;
  QList<Customer> _customers;
  bool _isLoadingCustomers = false;
  QTimer* _customerSearchDebounce = nullptr;
  QPointer<QObject> _pendingSearchContext;
  QString _pendingSearchText;
  // Each search takes the next number; an answer overtaken by a newer search is dropped.
  quint64 _customerSearchGeneration = 0;
  bool _isPlacingOrder = false;
  SaleOutcome _lastSaleOutcome = SaleOutcome::none;
  // The sale that got no answer: the server cart that tells whether it went through, when there
  // is one to ask.
  struct UnconfirmedSale {
    std::optional<QString> cartId;
  };
  std::optional<UnconfirmedSale> _unconfirmedSale;
};

}  // namespace tavoro
