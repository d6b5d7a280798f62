#include "screens/counter/checkout/checkout_controller.h"

#include <QTimer>

#include <exception>
#include <utility>

#include "app/config/timings.h"
#include "app/helpers/debug.h"
#include "app/helpers/detached_task.h"
#include "app/helpers/error_text.h"
#include "app/interceptor/api/api_response.h"
#include "app/pagination/pagination.h"
#include "screens/counter/counter_api.h"
#include "screens/counter/counter_controller.h"
#include "shared/helpers/checkout_rules.h"
#include "shared/services/session_api.h"
#include "widgets/shared/toaster.h"

namespace tavoro {

namespace rules = checkout_rules;

CheckoutController::CheckoutController(CounterController* counter, QObject* parent)
    : QObject(parent),
      _counter(counter),
      _paymentMethod(rules::kCash),
      _discountKind(rules::kFixed) {
  if (counter) {
    connect(counter, &CounterController::cartItemsChanged, this, &CheckoutController::figuresChanged);
    connect(counter, &CounterController::useWholesaleChanged, this, &CheckoutController::figuresChanged);
    connect(counter, &CounterController::settingsChanged, this, &CheckoutController::figuresChanged);
  }
}

CheckoutController::~CheckoutController() = default;

void CheckoutController::onInit() { _listening = true; }

void CheckoutController::onClose() {
  _listening = false;
  if (_customerSearchDebounce) _customerSearchDebounce->stop();
}

// ---- customer ----

void CheckoutController::selectCustomer(const std::optional<Customer>& customer) {
  _selectedCustomer = customer;
  emit selectedCustomerChanged();
}

std::optional<QString> CheckoutController::selectedCustomerEmail() const {
  if (!_selectedCustomer || !_selectedCustomer->email) return std::nullopt;
  const QString email = _selectedCustomer->email->trimmed();
  if (email.isEmpty()) return std::nullopt;
  return email;
}

bool CheckoutController::requiresCustomer() const { return _counter && _counter->hasPlanItems(); }

// ---- payment ----

void CheckoutController::setPaymentMethod(const QString& code) {
  if (_paymentMethod == code) return;
  _paymentMethod = code;
  emit paymentMethodChanged();
}

QList<StorePaymentMethod> CheckoutController::paymentMethodList() const {
  return rules::methodList(_storePaymentMethods);
}

std::optional<StorePaymentMethod> CheckoutController::selectedPaymentMethodOption() const {
  return rules::methodOption(paymentMethodList(), _paymentMethod);
}

bool CheckoutController::requiresReference() const {
  return rules::requiresReference(paymentMethodList(), _paymentMethod);
}

void CheckoutController::setPaymentRef(const QString& reference) {
  if (_paymentRef == reference) return;
  _paymentRef = reference;
  emit paymentRefChanged();
}

QCoro::Task<void> CheckoutController::loadPaymentMethods(QPointer<QObject> context) {
  QPointer<CheckoutController> self{this};
  QList<StorePaymentMethod> methods;
  try {
    methods = co_await StoreBootstrapApi::getStorePaymentMethods(context);
  } catch (...) {
    Debug::dLog(QStringLiteral("loadPaymentMethods error: ") + errorText(std::current_exception()));
    co_return;
  }
  if (!self) co_return;
  _storePaymentMethods = methods;
  emit storePaymentMethodsChanged();
  setPaymentMethod(rules::settledMethodCode(paymentMethodList(), _paymentMethod));
}

// ---- discount ----

void CheckoutController::setDiscountKind(const QString& kind) {
  if (_discountKind == kind) return;
  _discountKind = kind;
  emit discountKindChanged();
  emit figuresChanged();
}

void CheckoutController::setDiscountText(const QString& text) {
  if (_discountText != text) {
    _discountText = text;
    emit discountTextChanged(text);
  }
  if (_listening) _setDiscountValue(rules::parseAmountText(text));
}

void CheckoutController::_setDiscountValue(double value) {
  if (_discountValue == value) return;
  _discountValue = value;
  emit figuresChanged();
}

void CheckoutController::clampDiscount() {
  if (const auto capped = rules::clampedDiscountText(_discountKind, _discountValue, subtotal())) {
    setDiscountText(*capped);
  }
}

// ---- amount paid and credit ----

void CheckoutController::setAmountPaidText(const QString& text) {
  if (_amountPaidText != text) {
    _amountPaidText = text;
    emit amountPaidTextChanged(text);
  }
  if (_listening && !_isCredit) _setAmountPaid(rules::parseAmountText(text));
}

void CheckoutController::_setAmountPaid(double value) {
  if (_amountPaid == value) return;
  _amountPaid = value;
  emit figuresChanged();
}

void CheckoutController::setCredit(bool on) {
  if (_isCredit != on) {
    _isCredit = on;
    emit creditChanged(on);
  }
  if (on) {
    setAmountPaidText(QStringLiteral("0.00"));
    _setAmountPaid(0);
  }
  emit figuresChanged();
}

void CheckoutController::fillExactAmount() {
  if (_isCredit) return;
  const double exact = total();
  setAmountPaidText(rules::twoDecimals(exact));
  _setAmountPaid(exact);
}

// ---- figures ----

double CheckoutController::subtotal() const {
  if (!_counter) return 0.0;
  const bool wholesale = _counter->isWholesalePricing();
  double sum = 0.0;
  for (const CartItem& line : _counter->cartItems()) {
    sum += line.unitPriceFor(wholesale) * static_cast<double>(line.quantity);
  }
  return sum;
}

double CheckoutController::discountAmount() const {
  return rules::discountAmount(subtotal(), _discountKind, _discountValue);
}

double CheckoutController::total() const { return rules::total(subtotal(), discountAmount()); }

double CheckoutController::change() const { return rules::change(_amountPaid, total()); }

bool CheckoutController::canPlaceOrder() const {
  if (_isPlacingOrder) return false;
  if (_counter && _counter->isPosDisabled()) return false;
  return _isCredit || _amountPaid > 0;
}

// ---- customer search ----

void CheckoutController::setCustomerSearchText(const QString& text) {
  if (_customerSearchText == text) return;
  _customerSearchText = text;
  emit customerSearchTextChanged();
}

void CheckoutController::prependCustomer(const Customer& customer) {
  _customers.prepend(customer);
  emit customersChanged();
}

void CheckoutController::setLoadingCustomers(bool loading) {
  if (_isLoadingCustomers == loading) return;
  _isLoadingCustomers = loading;
  emit isLoadingCustomersChanged(loading);
}

void CheckoutController::onCustomerSearchChanged(QPointer<QObject> context, const QString& text) {
  if (!_customerSearchDebounce) {
    _customerSearchDebounce = new QTimer(this);
    _customerSearchDebounce->setSingleShot(true);
    connect(_customerSearchDebounce, &QTimer::timeout, this, [this] {
      runDetached(_runCustomerSearch(_pendingSearchContext, _pendingSearchText),
                  QStringLiteral("searching customers"));
    });
  }
  _pendingSearchContext = context;
  _pendingSearchText = text;
  _customerSearchDebounce->start(timings().customerSearchDebounce);
}

QCoro::Task<void> CheckoutController::loadCustomers(QPointer<QObject> context) {
  return _runCustomerSearch(std::move(context), QString());
}

QCoro::Task<QList<Customer>> CheckoutController::searchCustomers(QPointer<QObject> context, QString text) {
  QPointer<CheckoutController> self{this};
  co_await _runCustomerSearch(std::move(context), std::move(text));
  if (!self) co_return QList<Customer>();
  // A copy of its own: the task's return would otherwise move the list out of the controller.
  QList<Customer> found = _customers;
  co_return found;
}

QCoro::Task<void> CheckoutController::_runCustomerSearch(QPointer<QObject> context, QString text) {
  QPointer<CheckoutController> self{this};
  const quint64 generation = ++_customerSearchGeneration;
  setLoadingCustomers(true);
  std::optional<QList<Customer>> found;
  try {
    const PaginationResponse<Customer> page =
        co_await CounterApi::searchCustomers(context, rules::customerSearchBody(text));
    found = page.data.value_or(QList<Customer>());
  } catch (...) {
    Debug::dLog(QStringLiteral("searchCustomers error: ") + errorText(std::current_exception()));
  }
  if (!self) co_return;
  // A newer search owns the list and the loading flag.
  if (generation != _customerSearchGeneration) co_return;
  if (found) {
    _customers = *found;
    emit customersChanged();
  }
  setLoadingCustomers(false);
}

QCoro::Task<Customer> CheckoutController::createCustomer(QPointer<QObject> context, QString name,
                                                         QString email, QString phone) {
  co_return co_await CounterApi::createCustomer(std::move(context),
                                                rules::customerCreateBody(name, email, phone));
}

// ---- the sale ----

void CheckoutController::_setPlacingOrder(bool placing) {
  if (_isPlacingOrder == placing) return;
  _isPlacingOrder = placing;
  emit isPlacingOrderChanged(placing);
}

namespace {

// After an accepted order: the server's active cart goes, then the local cart (without sync),
// then the catalogue reloads (not awaited). A failed server clean-up is a warning, never a
// reason to keep the sold cart: keeping it would invite a second order of the same sale.
QCoro::Task<void> checkoutClearSoldCart(QPointer<CounterController> counter) {
  if (!counter) co_return;
  try {
    co_await counter->clearActiveCartRemote();
  } catch (...) {
    Debug::dLog(QStringLiteral("placeOrder cart clean-up error: ") + errorText(std::current_exception()));
    Toaster::error(QStringLiteral("The order was placed, but the saved cart could not be cleared."));
  }
  if (!counter) co_return;
  counter->clearCart(false);
  runDetached(counter->refresh(), QStringLiteral("reloading the counter after a sale"));
}

}  // namespace

QCoro::Task<void> CheckoutController::_settleUnconfirmedSale(QPointer<QObject> context, bool rightAfter) {
  QPointer<CheckoutController> self{this};
  QPointer<CounterController> counter = _counter;
  const std::optional<QString> cartId = _unconfirmedSale ? _unconfirmedSale->cartId : std::nullopt;
  if (!cartId) {
    // Nothing on the server tells: the press after the one that was told places the order.
    if (rightAfter) co_return;
    _unconfirmedSale.reset();
    _lastSaleOutcome = SaleOutcome::none;
    Toaster::error(kSaleMayBeRecorded);
    co_return;
  }
  std::optional<SavedCartDetail> cart;
  bool read = false;
  try {
    cart = co_await CounterApi::getCart(context, *cartId);
    read = true;
  } catch (...) {
    logCaught(QStringLiteral("checking an unanswered sale"));
  }
  if (!self) co_return;
  if (!read) {
    // Still not known: the next press asks again, and sends no order. Right after the sale the
    // REST client's "may have been recorded" has said enough.
    if (!rightAfter) Toaster::error(kSaleNotChecked);
    co_return;
  }
  _unconfirmedSale.reset();
  if (cart && cart->status == QLatin1String("Active") && !cart->lines.isEmpty()) {
    // The server still holds the sale's cart: the sale did not go through.
    _lastSaleOutcome = SaleOutcome::none;
    Toaster::normal(kSaleNotRecorded);
    co_return;
  }
  // A recorded sale empties the server's cart: the sale is done, without a receipt to show.
  _lastSaleOutcome = SaleOutcome::recordedWithoutReceipt;
  Toaster::normal(CounterApi::kSaleRecordedUnread);
  co_await checkoutClearSoldCart(counter);
}

QCoro::Task<std::optional<Order>> CheckoutController::placeOrder(QPointer<QObject> context) {
  QPointer<CheckoutController> self{this};
  // One order per sale: a call while one runs is refused outright.
  if (_isPlacingOrder || !_counter) co_return std::nullopt;
  if (_counter->cartItems().isEmpty()) co_return std::nullopt;
  if (_unconfirmedSale) {
    // The same sale is not sent again before the server has told what became of it.
    _lastSaleOutcome = SaleOutcome::unconfirmed;
    _setPlacingOrder(true);
    co_await _settleUnconfirmedSale(context, false);
    if (self) _setPlacingOrder(false);
    co_return std::nullopt;
  }
  _lastSaleOutcome = SaleOutcome::none;
  const double paid = _isCredit ? 0.0 : _amountPaid;
  if (!_isCredit && !(paid > 0)) {
    Toaster::error(QStringLiteral("Please enter the amount paid"));
    co_return std::nullopt;
  }
  if (requiresCustomer() && !_selectedCustomer) {
    Toaster::error(QStringLiteral("Please select or add a customer to purchase a membership plan."));
    co_return std::nullopt;
  }
  _setPlacingOrder(true);

  rules::SaleInput input;
  if (_selectedCustomer) input.customerId = _selectedCustomer->id;
  input.paymentMethod = _paymentMethod;
  input.amountPaid = paid;
  input.isCredit = _isCredit;
  input.useWholesale = _counter->showWholesalePrice() && _counter->useWholesale();
  input.paymentReference = _paymentRef;
  input.discountAmount = discountAmount();
  input.discountKind = _discountKind;
  input.discountValue = _discountValue;
  for (const CartItem& line : _counter->cartItems()) {
    rules::SaleLine entry;
    entry.quantity = line.quantity;
    entry.price = line.specialUnitPrice;
    if (line.isPlanLine()) {
      entry.isPlan = true;
      entry.id = Id::ofText(line.membershipPlan->id);
    } else {
      entry.id = line.variant ? line.variant->id : Id();
      // The server counts the line in the Unit the selling unit's conversion names, not by the
      // variant-unit row (that row is what the cart sync keeps).
      if (line.selectedUnit && line.selectedUnit->unitConversion && line.selectedUnit->unitConversion->unit) {
        const UnitConversion& conversion = *line.selectedUnit->unitConversion;
        entry.unitId = conversion.unit->id.isNone() ? conversion.unitId : conversion.unit->id;
      }
      for (const CartSerialSelection& serial : line.serials) entry.serialNumberIds.append(serial.id);
    }
    input.lines.append(entry);
  }
  const std::optional<Customer> buyer = _selectedCustomer;
  QPointer<CounterController> counter = _counter;
  // The server cart that will tell what became of a sale without an answer: one the server knows
  // with every change of the cart sent.
  std::optional<QString> saleCart;
  if (_counter->saveCartsEnabled() && !_counter->hasUnsentCartChange()) saleCart = _counter->activeCartId();

  std::optional<Order> placed;
  SaleOutcome outcome = SaleOutcome::none;
  try {
    placed = co_await CounterApi::createOrder(context, rules::saleBody(input));
  } catch (const RecordMissing& recorded) {
    // Accepted without an order to show (toasted by the REST client): the sale is done.
    Debug::dLog(QStringLiteral("placeOrder: ") + recorded.message());
    outcome = SaleOutcome::recordedWithoutReceipt;
  } catch (const OutcomeUnknown& unknown) {
    // No answer came back (toasted as such): the cart stays and the server is asked first.
    Debug::dLog(QStringLiteral("placeOrder: ") + unknown.message());
    outcome = SaleOutcome::unconfirmed;
  } catch (const CounterCallNotSent& refused) {
    // Refused before any request: nothing has told the user yet.
    Debug::dLog(QStringLiteral("placeOrder error: ") + refused.message());
    Toaster::error(refused.message());
  } catch (const ApiException& failed) {
    // The order call has shown the server's (or the client's) message already.
    Debug::dLog(QStringLiteral("placeOrder error: ") + failed.message());
  } catch (...) {
    const QString text = errorText(std::current_exception());
    Debug::dLog(QStringLiteral("placeOrder error: ") + text);
    Toaster::error(text);
  }
  if (outcome == SaleOutcome::recordedWithoutReceipt) {
    if (self) _lastSaleOutcome = outcome;
    co_await checkoutClearSoldCart(counter);
    if (self) _setPlacingOrder(false);
    co_return std::nullopt;
  }
  if (outcome == SaleOutcome::unconfirmed) {
    if (!self) co_return std::nullopt;
    _lastSaleOutcome = outcome;
    _unconfirmedSale = UnconfirmedSale{saleCart};
    // Asked at once; the flag stays on meanwhile, so no second order can start.
    co_await _settleUnconfirmedSale(context, true);
    if (self) _setPlacingOrder(false);
    co_return std::nullopt;
  }
  if (!placed) {
    if (self) _setPlacingOrder(false);
    co_return std::nullopt;
  }
  if (self) _lastSaleOutcome = SaleOutcome::placed;
  co_await checkoutClearSoldCart(counter);
  Order result = *placed;
  if (!result.customer && buyer) result = result.copyWith(*buyer);
  if (self) _setPlacingOrder(false);
  co_return result;
}

}  // namespace tavoro
