// Server carts of the counter controller: the debounced sync of the whole cart as the user's
// active cart, the start-up restore, hold, resume, delete, the cart list and the two socket
// events that keep another device's changes in step.
//
// A local change always wins over what the server says meanwhile: while a change waits for its
// send or a send is under way, a "cart:updated" never replaces the lines, and an event carrying a
// cart this device sent is its echo (only the id is adopted), so a late echo never undoes a
// newer tap. The restore on opening the counter fills only an empty cart: the lines a cashier
// left in memory, with their chosen serials, are still there on the way back.
#include <QTimer>

#include <qcoro/qcorotimer.h>

#include <exception>

#include "app/config/timings.h"
#include "app/helpers/debug.h"
#include "app/helpers/detached_task.h"
#include "app/helpers/error_text.h"
#include "app/services/socket_service.h"
#include "locator.h"
#include "screens/counter/counter_api.h"
#include "screens/counter/counter_cart_util.h"
#include "screens/counter/counter_controller.h"
#include "screens/counter/counter_sync_util.h"
#include "shared/services/session_api.h"
#include "shared/states/auth_state.h"

namespace tavoro {

namespace {

// How many of this device's latest sends count as its own when their echo comes back.
constexpr int kCounterSyncEchoMemory = 8;

int counterSyncHeldCount(const QList<SavedCartSummary>& carts) {
  int count = 0;
  for (const SavedCartSummary& cart : carts) count += cart.isPending() ? 1 : 0;
  return count;
}

// The event's "store_id" as text; none when missing or null.
std::optional<QString> counterSyncEventStore(const Json& payload) {
  if (!payload.is_object()) return std::nullopt;
  const auto found = payload.find("store_id");
  if (found == payload.end() || found->is_null()) return std::nullopt;
  if (found->is_string()) return QString::fromStdString(found->get<std::string>());
  return Id::fromJson(*found).toText();
}

}  // namespace

// ---- wiring -----------------------------------------------------------------------------------

void CounterController::_startCartSync() {
  connect(this, &CounterController::cartEdited, this, &CounterController::_scheduleActiveCartSync,
          Qt::UniqueConnection);
  Locator& locator = Locator::instance();
  if (!locator.isRegistered<SocketService>()) return;
  SocketService& socket = locator.get<SocketService>();
  if (_cartUpdatedListener == 0) _cartUpdatedListener = SocketService::newListenerId();
  if (_cartListChangedListener == 0) _cartListChangedListener = SocketService::newListenerId();
  // No exception leaves a listener: a payload that does not read is logged and dropped.
  QPointer<CounterController> self{this};
  socket.onCartUpdated(_cartUpdatedListener, [self](const Json& payload) {
    try {
      if (self) self->_handleCartUpdated(payload);
    } catch (...) {
      Debug::dLog(QStringLiteral("CounterController: cart:updated dropped: ") + errorText(std::current_exception()));
    }
  });
  socket.onCartListChanged(_cartListChangedListener, [self](const Json& payload) {
    try {
      if (self) self->_handleCartListChanged(payload);
    } catch (...) {
      Debug::dLog(QStringLiteral("CounterController: cart:list_changed dropped: ") +
                  errorText(std::current_exception()));
    }
  });
}

void CounterController::_stopCartSync() {
  disconnect(this, &CounterController::cartEdited, this, &CounterController::_scheduleActiveCartSync);
  if (_syncTimer) _syncTimer->stop();
  Locator& locator = Locator::instance();
  if (!locator.isRegistered<SocketService>()) return;
  SocketService& socket = locator.get<SocketService>();
  if (_cartUpdatedListener != 0) socket.offCartUpdated(_cartUpdatedListener);
  if (_cartListChangedListener != 0) socket.offCartListChanged(_cartListChangedListener);
}

std::optional<QString> CounterController::_currentUserId() const {
  AuthState* auth = Locator::instance().find<AuthState>();
  if (!auth || !auth->user() || auth->user()->id.isNone()) return std::nullopt;
  return auth->user()->id.toText();
}

// ---- sync -------------------------------------------------------------------------------------

bool CounterController::_hasUnsentCartChange() const {
  return _cartDirty || _isSyncInFlight || _isSyncPending;
}

void CounterController::_scheduleActiveCartSync() {
  if (!saveCartsEnabled() || _isApplyingRemoteCart) return;
  _cartDirty = true;
  ++_cartEditGeneration;
  if (!_syncTimer) {
    _syncTimer = new QTimer(this);
    _syncTimer->setSingleShot(true);
    connect(_syncTimer, &QTimer::timeout, this, [this] {
      runDetached(_flushActiveCartSync(), QStringLiteral("sending the counter cart"));
    });
  }
  _syncTimer->start(timings().cartSyncDebounce);
}

Json CounterController::_activeCartPayload() const {
  return counterActiveCartBody(_cartItems, _useWholesale);
}

QString CounterController::_cartFingerprint() const {
  return counterCartFingerprint(_cartItems, _useWholesale);
}

QString CounterController::_cartFingerprintFromDetail(const SavedCartDetail& cart) {
  return counterCartFingerprint(cart);
}

QCoro::Task<void> CounterController::_flushActiveCartSync() {
  QPointer<CounterController> self{this};
  if (!saveCartsEnabled() || _isApplyingRemoteCart || !_viewContext) co_return;
  if (_isSyncInFlight) {
    _isSyncPending = true;
    co_return;
  }
  _isSyncInFlight = true;
  _cartDirty = false;
  const Json body = _activeCartPayload();
  _sentFingerprints.append(_cartFingerprint());
  while (_sentFingerprints.size() > kCounterSyncEchoMemory) _sentFingerprints.removeFirst();

  std::optional<SavedCartDetail> reply;
  try {
    reply = co_await CounterApi::upsertActiveCart(_viewContext, body);
  } catch (...) {
    // A refused or failed send is silent: the cart stays here and the next change sends it all.
    Debug::dLog(QStringLiteral("CounterController: cart sync failed: ") +
                errorText(std::current_exception()));
  }
  if (!self) co_return;
  _lastSyncSucceeded = reply.has_value();
  // The server still lacks these lines: a hold sends them again first, and remote carts do not
  // replace them until a send gets through.
  if (!reply) _cartDirty = true;
  if (reply && !reply->id.isEmpty()) setActiveCartId(reply->id);
  _isSyncInFlight = false;
  if (_isSyncPending) {
    _isSyncPending = false;
    _scheduleActiveCartSync();
  }
  emit activeCartSyncEnded();
}

QCoro::Task<void> CounterController::_waitForSyncIdle() {
  QPointer<CounterController> self{this};
  // A send cannot be awaited twice, so the waiter looks once a frame until it has ended.
  while (self && _isSyncInFlight) {
    co_await QCoro::sleepFor(timings().frame);
  }
}

// ---- applying a server cart -------------------------------------------------------------------

void CounterController::_applySavedCartDetail(const SavedCartDetail& cart) {
  _isApplyingRemoteCart = true;
  try {
    QList<CartItem> lines;
    for (const SavedCartLine& line : cart.lines) {
      if (auto item = line.toCartItem()) lines.append(std::move(*item));
    }
    _cartItems = std::move(lines);
    const bool wholesaleChanged = _useWholesale != cart.useWholesale;
    _useWholesale = cart.useWholesale;
    if (!cart.id.isEmpty()) setActiveCartId(cart.id);
    // The server's cart is the state from here on: older sends are no longer this device's news.
    _sentFingerprints.clear();
    if (wholesaleChanged) emit useWholesaleChanged(_useWholesale);
    _cartLinesChanged(true, false);
  } catch (...) {
    _isApplyingRemoteCart = false;
    throw;
  }
  _isApplyingRemoteCart = false;
}

bool CounterController::hasUnsentCartChange() const {
  return (_syncTimer && _syncTimer->isActive()) || _isSyncInFlight || _isSyncPending;
}

bool CounterController::_isOwnCart(const SavedCartSummary& cart) const {
  const std::optional<QString> user = _currentUserId();
  if (!user || user->isEmpty() || !cart.userId) return true;
  return *cart.userId == *user;
}

std::optional<SavedCartSummary> CounterController::_ownActiveCartFrom(
    const QList<SavedCartSummary>& carts) const {
  for (const SavedCartSummary& cart : carts) {
    if (cart.isActive() && _isOwnCart(cart)) return cart;
  }
  return std::nullopt;
}

// ---- cart list --------------------------------------------------------------------------------

void CounterController::_setSavedCarts(QList<SavedCartSummary> carts) {
  _savedCarts = std::move(carts);
  _heldCartCount = counterSyncHeldCount(_savedCarts);
  emit savedCartsChanged();
}

QCoro::Task<void> CounterController::refreshSavedCarts() {
  QPointer<CounterController> self{this};
  if (!saveCartsEnabled()) {
    _setSavedCarts({});
    co_return;
  }
  if (!_viewContext) co_return;
  _isLoadingSavedCarts = true;
  emit savedCartsChanged();
  std::optional<QList<SavedCartSummary>> carts;
  try {
    carts = co_await CounterApi::listCarts(_viewContext);
  } catch (...) {
    // The previous list and count stay.
    Debug::dLog(QStringLiteral("CounterController: cart list failed: ") +
                errorText(std::current_exception()));
  }
  if (!self) co_return;
  _isLoadingSavedCarts = false;
  if (carts) {
    if (auto own = _ownActiveCartFrom(*carts)) setActiveCartId(own->id);
    _setSavedCarts(std::move(*carts));
  } else {
    emit savedCartsChanged();
  }
}

QCoro::Task<void> CounterController::_restoreActiveCart() {
  QPointer<CounterController> self{this};
  if (!saveCartsEnabled() || !_viewContext) co_return;
  const quint64 editsBefore = _cartEditGeneration;
  co_await refreshSavedCarts();
  if (!self) co_return;
  const std::optional<SavedCartSummary> own = _ownActiveCartFrom(_savedCarts);
  if (own) setActiveCartId(own->id);
  // The server's copy only fills an empty cart. Lines in memory (a return to the counter, or an
  // edit made while this ran) are the cashier's newest: they are kept and sent, not replaced.
  if (_restoreMustKeepLocalCart(editsBefore)) {
    _sendKeptCart();
    co_return;
  }
  if (!own || own->itemCount <= 0) co_return;
  // A failure here ends init with it; the local cart stays.
  const std::optional<SavedCartDetail> cart = co_await CounterApi::getCart(_viewContext, own->id);
  if (!self || !cart) co_return;
  if (_restoreMustKeepLocalCart(editsBefore)) {
    _sendKeptCart();
    co_return;
  }
  _applySavedCartDetail(*cart);
}

bool CounterController::_restoreMustKeepLocalCart(quint64 editsBefore) const {
  return !_cartItems.isEmpty() || _hasUnsentCartChange() || _cartEditGeneration != editsBefore;
}

void CounterController::_sendKeptCart() {
  // A send under way or waiting answers for the kept lines; an edit whose send never went out
  // (it failed, or the counter was left before the debounce ended) is sent now.
  if (!_cartDirty || _isSyncInFlight || _isSyncPending) return;
  if (_syncTimer && _syncTimer->isActive()) return;
  _scheduleActiveCartSync();
}

// ---- hold, resume, delete, clear --------------------------------------------------------------

QCoro::Task<bool> CounterController::holdActiveCart() {
  QPointer<CounterController> self{this};
  if (!saveCartsEnabled() || !_viewContext || _cartItems.isEmpty()) co_return false;
  try {
    // What the cashier changed last must reach the server before the cart is held: the debounce
    // is cancelled, a running send awaited, and the cart sent again when it changed since.
    if (_syncTimer) _syncTimer->stop();
    co_await _waitForSyncIdle();
    if (!self) co_return false;
    if (_syncTimer) _syncTimer->stop();
    _isSyncPending = false;
    if (_cartDirty || !_activeCartId) {
      co_await _flushActiveCartSync();
      if (!self) co_return false;
      // Holding the server's older lines would lose the change the cashier just made.
      if (!_lastSyncSucceeded) co_return false;
    }
    if (!_activeCartId) co_return false;

    const std::optional<CounterHoldResult> held = co_await CounterApi::holdCart(_viewContext, *_activeCartId);
    if (!self) co_return false;
    if (!held) co_return false;

    _isApplyingRemoteCart = true;
    clearCart(false);
    _cartDirty = false;
    _sentFingerprints.clear();
    setActiveCartId(held->active ? std::optional<QString>(held->active->id) : std::nullopt);
    co_await refreshSavedCarts();
    if (!self) co_return false;
    _isApplyingRemoteCart = false;
    co_return true;
  } catch (...) {
    Debug::dLog(QStringLiteral("CounterController: hold failed: ") + errorText(std::current_exception()));
    if (self) _isApplyingRemoteCart = false;
    co_return false;
  }
}

QCoro::Task<bool> CounterController::resumeSavedCart(QString cartId) {
  QPointer<CounterController> self{this};
  if (!_viewContext) co_return false;
  try {
    const std::optional<SavedCartDetail> cart = co_await CounterApi::resumeCart(_viewContext, cartId);
    if (!self || !cart) co_return false;
    _applySavedCartDetail(*cart);
    co_await refreshSavedCarts();
    co_return static_cast<bool>(self);
  } catch (...) {
    Debug::dLog(QStringLiteral("CounterController: resume failed: ") + errorText(std::current_exception()));
    co_return false;
  }
}

QCoro::Task<bool> CounterController::deleteSavedCart(QString cartId) {
  QPointer<CounterController> self{this};
  if (!_viewContext) co_return false;
  try {
    const bool deleted = co_await CounterApi::deleteCart(_viewContext, cartId);
    if (!self) co_return false;
    if (deleted) co_await refreshSavedCarts();
    co_return deleted && self;
  } catch (...) {
    Debug::dLog(QStringLiteral("CounterController: delete failed: ") + errorText(std::current_exception()));
    co_return false;
  }
}

QCoro::Task<void> CounterController::clearActiveCartRemote() {
  QPointer<CounterController> self{this};
  if (_syncTimer) _syncTimer->stop();
  _isSyncPending = false;
  _cartDirty = false;
  if (!saveCartsEnabled()) {
    setActiveCartId(std::nullopt);
    co_return;
  }
  if (!_viewContext) co_return;
  // A send still under way would land after the DELETE and bring the sold cart back.
  co_await _waitForSyncIdle();
  if (!self) co_return;
  if (_syncTimer) _syncTimer->stop();
  _isSyncPending = false;

  bool cleared = false;
  std::exception_ptr failure;
  try {
    cleared = co_await CounterApi::clearActiveCart(_viewContext);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  if (!cleared) {
    // The server refused the DELETE: an empty active cart keeps the sold lines from coming back
    // at the next start.
    try {
      cleared = (co_await CounterApi::upsertActiveCart(_viewContext, counterActiveCartBody({}, false)))
                    .has_value();
    } catch (...) {
      Debug::dLog(QStringLiteral("CounterController: emptying the active cart failed: ") +
                  errorText(std::current_exception()));
    }
    if (!self) co_return;
  }
  if (!cleared) {
    // `activeCartId` keeps its value; the DELETE's failure is the caller's to show.
    if (failure) std::rethrow_exception(failure);
    co_return;
  }
  _sentFingerprints.clear();
  setActiveCartId(std::nullopt);
  co_await refreshSavedCarts();
}

// ---- socket events ----------------------------------------------------------------------------

void CounterController::_handleCartUpdated(const Json& payload) {
  if (!saveCartsEnabled()) return;
  const std::optional<QString> store = counterSyncEventStore(payload);
  const std::optional<QString> selected = StoreBootstrapApi::_storeId();
  if (!store || !selected || *store != *selected) return;
  const quint64 generation = ++_remoteCartGeneration;

  const auto found = payload.find("cart");
  if (found == payload.end() || found->is_null()) {
    if (_cartItems.isEmpty() && !_hasUnsentCartChange()) setActiveCartId(std::nullopt);
    return;
  }
  if (!found->is_object()) return;
  const SavedCartDetail cart = SavedCartDetail::fromJson(*found);
  if (cart.status != QLatin1String("Active")) return;
  // Another user's active cart of the same store is not this cashier's cart.
  SavedCartSummary owner;
  owner.userId = cart.userId;
  if (!_isOwnCart(owner)) return;

  const QString fingerprint = _cartFingerprintFromDetail(cart);
  if (fingerprint == _cartFingerprint() || _sentFingerprints.contains(fingerprint)) {
    // This device's own cart coming back: only the id is news.
    if (!cart.id.isEmpty()) setActiveCartId(cart.id);
    return;
  }
  // A change of the cashier's that the server has not taken yet wins; its send answers this.
  if (_hasUnsentCartChange()) return;
  if (_viewContext && counterCartLacksLineObjects(cart)) {
    runDetached(_fetchAndApplyRemoteCart(cart.id, generation), QStringLiteral("fetching the updated cart"));
    return;
  }
  _applySavedCartDetail(cart);
}

QCoro::Task<void> CounterController::_fetchAndApplyRemoteCart(QString cartId, quint64 generation) {
  QPointer<CounterController> self{this};
  std::optional<SavedCartDetail> cart;
  try {
    cart = co_await CounterApi::getCart(_viewContext, cartId);
  } catch (...) {
    // A failed fetch changes nothing.
    Debug::dLog(QStringLiteral("CounterController: fetching the updated cart failed: ") +
                errorText(std::current_exception()));
  }
  if (!self || !cart) co_return;
  // Overtaken by a newer event, or the cashier changed the cart meanwhile.
  if (generation != _remoteCartGeneration || _hasUnsentCartChange()) co_return;
  _applySavedCartDetail(*cart);
}

void CounterController::_handleCartListChanged(const Json& payload) {
  if (!saveCartsEnabled()) return;
  const std::optional<QString> store = counterSyncEventStore(payload);
  const std::optional<QString> selected = StoreBootstrapApi::_storeId();
  if (!store || !selected || *store != *selected) return;
  const auto found = payload.find("carts");
  if (found != payload.end() && found->is_array()) {
    QList<SavedCartSummary> carts;
    for (const Json& entry : *found) {
      if (entry.is_object()) carts.append(SavedCartSummary::fromJson(entry));
    }
    _setSavedCarts(std::move(carts));
    return;
  }
  runDetached(refreshSavedCarts(), QStringLiteral("reloading the saved carts"));
}

}  // namespace tavoro
