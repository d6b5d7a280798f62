// Cart editing of the counter controller: adding with merging by line, quantity steps, units,
// special prices, serials, the wholesale switch and the views' flash and bump signals.
#include <QTimer>

#include "app/config/timings.h"
#include "locator.h"
#include "screens/counter/counter_cart_util.h"
#include "screens/counter/counter_controller.h"
#include "shared/helpers/role_helper.h"
#include "shared/states/auth_state.h"

namespace tavoro {

void CounterController::setSettings(const CounterSettings& settings) {
  _settings = settings;
  emit settingsChanged();
}

void CounterController::setActiveCartId(const std::optional<QString>& id) {
  if (_activeCartId == id) return;
  _activeCartId = id;
  emit activeCartIdChanged();
}

int CounterController::_indexOfLine(const QString& lineKey) const {
  for (int index = 0; index < _cartItems.size(); ++index) {
    if (_cartItems.at(index).lineKey() == lineKey) return index;
  }
  return -1;
}

void CounterController::_syncCartCount() {
  const qint64 count = counterCartCount(_cartItems);
  if (count == _cartCount) return;
  _cartCount = count;
  emit cartCountChanged(_cartCount);
}

void CounterController::_cartLinesChanged(bool recount, bool sync) {
  emit cartItemsChanged();
  if (recount) _syncCartCount();
  if (sync) emit cartEdited();
}

void CounterController::_flashItem(const QString& lineKey) {
  // Only the flash that adds the key ends it: a repeat within the period does not extend it.
  if (_flashingLineIds.contains(lineKey)) return;
  _flashingLineIds.append(lineKey);
  emit flashingLineIdsChanged();
  // The timer is tied to this controller, so it never fires after the controller is gone.
  QTimer::singleShot(timings().cartLineFlash, this, [this, lineKey] {
    if (_flashingLineIds.removeOne(lineKey)) emit flashingLineIdsChanged();
  });
}

void CounterController::addToCart(const Variant& variant, const Product& product) {
  _addLine(CartItem(product, variant));
}

void CounterController::addPlanToCart(const MembershipPlan& plan) { _addLine(CartItem::forPlan(plan)); }

// A new line, or one more of the line of the same kind and id.
void CounterController::_addLine(CartItem added) {
  const QString key = added.lineKey();
  const int index = _indexOfLine(key);
  if (index < 0) {
    _cartItems.append(std::move(added));
  } else {
    _cartItems[index].quantity += 1;
  }
  _cartLinesChanged(true, false);
  _flashItem(key);
  emit cartLineAdded(key);
  emit cartEdited();
}

void CounterController::incrementQuantity(const QString& lineKey) {
  const int index = _indexOfLine(lineKey);
  if (index < 0) return;
  _cartItems[index].quantity += 1;
  _cartLinesChanged(true, false);
  _flashItem(lineKey);
  emit cartEdited();
}

void CounterController::decrementQuantity(const QString& lineKey) {
  const int index = _indexOfLine(lineKey);
  if (index < 0) return;
  if (_cartItems.at(index).quantity < 2) {
    _cartItems.removeAt(index);
  } else {
    _cartItems[index].quantity -= 1;
  }
  _cartLinesChanged(true, true);
}

void CounterController::removeFromCart(const QString& lineKey) {
  _cartItems.removeIf([&lineKey](const CartItem& line) { return line.lineKey() == lineKey; });
  _cartLinesChanged(true, true);
}

void CounterController::setCartItemUnit(const QString& lineKey, const std::optional<VariantUnit>& unit) {
  const int index = _indexOfLine(lineKey);
  if (index < 0) return;
  CartItem& line = _cartItems[index];
  if (line.isPlanLine()) return;
  const Id current = line.selectedUnit ? line.selectedUnit->id : Id();
  const Id next = unit ? unit->id : Id();
  if (current == next) return;
  line.selectedUnit = unit;
  line.specialUnitPrice.reset();
  _cartLinesChanged(false, true);
}

bool CounterController::allowSpecialPrice() const {
  QString role;
  if (AuthState* auth = Locator::instance().find<AuthState>()) role = auth->roleName().value_or(QString());
  return RoleHelper::canApplySpecialPrice(role, _settings.allowPriceOverride, _settings.allowSpecialPrice);
}

void CounterController::setSpecialPrice(const QString& lineKey, std::optional<double> price) {
  if (!allowSpecialPrice()) return;
  const int index = _indexOfLine(lineKey);
  if (index < 0) return;
  _cartItems[index].specialUnitPrice = price;
  _cartLinesChanged(false, true);
}

void CounterController::setCartItemSerials(const QString& lineKey, const QList<CartSerialSelection>& serials) {
  const int index = _indexOfLine(lineKey);
  if (index < 0) return;
  CartItem& line = _cartItems[index];
  if (line.isPlanLine()) return;
  line.serials = QList<CartSerialSelection>(serials.cbegin(), serials.cend());
  if (!serials.isEmpty() && serials.size() != line.quantity) line.quantity = serials.size();
  _cartLinesChanged(true, true);
}

void CounterController::setUseWholesale(bool value) {
  // With the setting off the switch can only be turned off, whatever is asked.
  const bool next = _settings.showWholesalePrice ? value : false;
  if (next == _useWholesale) return;
  _useWholesale = next;
  emit useWholesaleChanged(_useWholesale);
  _cartLinesChanged(false, true);
}

void CounterController::clearCart(bool sync) {
  _cartItems.clear();
  if (_useWholesale) {
    _useWholesale = false;
    emit useWholesaleChanged(false);
  }
  _cartLinesChanged(true, sync);
}

bool CounterController::hasPlanItems() const {
  for (const CartItem& line : _cartItems) {
    if (line.isPlanLine()) return true;
  }
  return false;
}

double CounterController::cartTotal() const { return counterCartTotal(_cartItems, isWholesalePricing()); }

int CounterController::triggerCartBump() {
  const int before = _cartBump;
  _cartBump = before + 1;
  emit cartBumpChanged(_cartBump);
  return before;
}

}  // namespace tavoro
