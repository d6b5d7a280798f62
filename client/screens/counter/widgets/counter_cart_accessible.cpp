/*
 * Presents the painted cart list to assistive technology as a tree of list, lines and controls,
 * although lines and controls have no widget or QObject of their own. A line or control node holds
 * a guarded list pointer and a line key, and looks its row up again on each query, so it follows
 * its line when rows shift and turns invalid when the line goes. Parents create child nodes on
 * demand, register them with QAccessible and keep only the ids, which they use to delete the nodes
 * later. installCounterCartAccessible sets up the factory and forwards key focus moves as focus
 * events.
 */
#include "screens/counter/widgets/counter_cart_accessible.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QWindow>

#include "screens/counter/counter_cart_rules.h"
#include "screens/counter/counter_controller.h"
#include "screens/counter/widgets/counter_cart_line_list.h"
#include "screens/counter/widgets/counter_cart_unit_picker.h"
#include "screens/counter/widgets/counter_serial_pick_sheet.h"

namespace tavoro {

// The total is the unit price times the quantity, with the price chosen by the wholesale flag: at
// 12.50 each and quantity 3, 37.50 goes to the formatter.
QString counterCartLineSummary(const CartItem& line, bool wholesale) {
  const double price = line.unitPriceFor(wholesale);
  QString text = line.fullDisplayName() + QStringLiteral(", quantity %1").arg(line.quantity);
  const QString unit = cartLineUnitLabel(line);
  if (!unit.isEmpty()) text += QLatin1Char(' ') + unit;
  return text + QStringLiteral(", %1 each, total %2")
                    .arg(counter_cart::pesoAmount(price), counter_cart::pesoAmount(price * double(line.quantity)));
}

namespace {

using Zone = CounterCartItemRow::Zone;

// The painted controls of a line, in reading order, that the line shows now.
QList<Zone> lineControls(CounterCartLineList* list, const CartItem& line) {
  QList<Zone> zones;
  if (list->rowDelegate()->showsSerialField(line)) zones << Zone::serial;
  zones << Zone::minus << Zone::plus;
  if (line.hasUnitChoice()) zones << Zone::unit;
  if (list->controller() && list->controller()->allowSpecialPrice()) zones << Zone::price;
  zones << Zone::remove;
  return zones;
}

QString controlName(Zone zone, const CartItem& line, bool wholesale) {
  const QString title = line.fullDisplayName();
  switch (zone) {
    case Zone::minus: return QStringLiteral("Decrease quantity of ") + title;
    case Zone::plus: return QStringLiteral("Increase quantity of ") + title;
    case Zone::remove: return QStringLiteral("Remove ") + title;
    case Zone::unit: return QStringLiteral("Unit of %1: %2").arg(title, cartLineUnitLabel(line));
    case Zone::serial:
      return QStringLiteral("Serial numbers of %1: %2").arg(title, CounterCartSerialField::textFor(line).first);
    case Zone::price:
      return QStringLiteral("Unit price of %1: %2").arg(title, counter_cart::pesoAmount(line.unitPriceFor(wholesale)));
    case Zone::none: break;
  }
  // Reached for Zone::none, which lineControls never lists.
  return title;
}

// Accessible rectangles are in screen coordinates, while the list works in viewport ones. An empty
// rectangle stays a null one, so a zone without an area is not given a place on the screen.
QRect globalRect(CounterCartLineList* list, const QRect& inViewport) {
  if (inViewport.isEmpty()) return {};
  return QRect(list->viewport()->mapToGlobal(inViewport.topLeft()), inViewport.size());
}

QWindow* windowOf(CounterCartLineList* list) {
  QWidget* top = list ? list->window() : nullptr;
  return top ? top->windowHandle() : nullptr;
}

// One painted control of a line: a button whose press is a click on it.
class CartControlAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  // Takes the line's key rather than its row, because rows shift when an earlier line is removed.
  CartControlAccessible(CounterCartLineList* list, QString lineKey, Zone zone)
      : _list(list), _key(std::move(lineKey)), _zone(zone) {}

  bool isValid() const override { return line().has_value(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return windowOf(_list); }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text t) const override {
    const std::optional<CartItem> l = line();
    if (!l || t != QAccessible::Name) return {};
    // Without a controller the price is read as not wholesale.
    return controlName(_zone, *l, _list->controller() && _list->controller()->isWholesalePricing());
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    const std::optional<CartItem> l = line();
    if (!l) return {};
    // The zone is cut from the geometry the row delegate computes for this row and line, so the
    // reported area follows the row's current place and content.
    const QRect row = _list->rowRect(row_());
    return globalRect(_list, CounterCartItemRow::zoneRect(_list->rowDelegate()->geometry(row, *l), _zone));
  }
  QAccessible::Role role() const override { return QAccessible::Button; }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) {
      s.invalid = true;
      return s;
    }
    const std::optional<CartItem> l = line();
    // Focusable means that the delegate counts the zone among the line's tab stops; a control can
    // be shown, and so be a child, without being one.
    s.focusable = _list->rowDelegate()->tabZones(*l).contains(_zone);
    s.focused = _list->showsFocusMark(row_(), _zone);
    // Visibility is judged for the whole row: a control counts as visible as soon as part of its
    // row is inside the viewport.
    s.invisible = !_list->viewport()->rect().intersects(_list->rowRect(row_()));
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    // The cast is needed because the class has two bases: the caller gets a void pointer and reads
    // it as the action interface, so it must point at that base and not at the start of the
    // object.
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
  }

  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& name) override {
    // The row is looked up at the moment of the press, so an action on a node obtained before rows
    // shifted still reaches the same line.
    if (name == pressAction() && isValid()) _list->activate(row_(), _zone);
  }
  QStringList keyBindingsForAction(const QString& name) const override {
    if (name != pressAction()) return {};
    switch (_zone) {
      case Zone::plus: return {QStringLiteral("+")};
      case Zone::minus: return {QStringLiteral("-")};
      case Zone::remove: return {QStringLiteral("Delete")};
      // Serial, unit and price controls all report Return.
      default: return {QStringLiteral("Return")};
    }
  }

  Zone zone() const { return _zone; }

 private:
  int row_() const { return _list ? _list->lineModel()->rowOfLineKey(_key) : -1; }
  // The one gate for validity: name, rectangle, state and action depend on it, and it yields
  // nothing once the list is destroyed, the key has no row, or the zone is no longer among the
  // line's controls.
  std::optional<CartItem> line() const {
    if (!_list) return std::nullopt;
    const std::optional<CartItem> l = _list->lineModel()->lineAt(row_());
    // A control the line no longer shows (a price right taken away) is gone too.
    if (!l || !lineControls(_list, *l).contains(_zone)) return std::nullopt;
    return l;
  }

  QPointer<CounterCartLineList> _list;
  QString _key;
  Zone _zone;
};

// One cart line: its title as the name, the rest as the description, its controls as children.
class CartLineAccessible : public QAccessibleInterface {
 public:
  CartLineAccessible(CounterCartLineList* list, QString lineKey) : _list(list), _key(std::move(lineKey)) {}
  // QAccessible owns the registered nodes and no QObject stands behind the controls to end their
  // life, so the line has to delete its own.
  ~CartLineAccessible() override {
    for (const QAccessible::Id id : std::as_const(_controls)) QAccessible::deleteAccessibleInterface(id);
  }

  bool isValid() const override { return line().has_value(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return windowOf(_list); }
  // Takes screen coordinates, as the control rectangles do. A point on the line but outside its
  // controls gives null, which leaves the line itself as the hit.
  QAccessibleInterface* childAt(int x, int y) const override {
    for (int i = 0; i < childCount(); ++i) {
      QAccessibleInterface* c = child(i);
      if (c && c->rect().contains(x, y)) return c;
    }
    return nullptr;
  }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(_list.data()); }
  QAccessibleInterface* child(int index) const override {
    const std::optional<CartItem> l = line();
    if (!l) return nullptr;
    const QList<Zone> zones = lineControls(_list, *l);
    if (index < 0 || index >= zones.size()) return nullptr;
    const Zone zone = zones.at(index);
    const int key = int(zone);
    // Reusing the registered node keeps its id stable between queries, so a client that remembers
    // a control still recognises it. A zone not seen before gives id 0, which has no interface.
    if (QAccessibleInterface* known = QAccessible::accessibleInterface(_controls.value(key, 0))) return known;
    auto* made = new CartControlAccessible(_list, _key, zone);
    _controls.insert(key, QAccessible::registerAccessibleInterface(made));
    return made;
  }
  int childCount() const override {
    const std::optional<CartItem> l = line();
    return l ? int(lineControls(_list, *l).size()) : 0;
  }
  // Finds only controls that child has already created. The position comes from the controls shown
  // now, so a known control that is currently hidden gives -1.
  int indexOfChild(const QAccessibleInterface* child) const override {
    const std::optional<CartItem> l = line();
    if (!l || !child) return -1;
    for (auto it = _controls.cbegin(); it != _controls.cend(); ++it) {
      if (QAccessible::accessibleInterface(it.value()) == child) return int(lineControls(_list, *l).indexOf(Zone(it.key())));
    }
    return -1;
  }
  QString text(QAccessible::Text t) const override {
    const std::optional<CartItem> l = line();
    if (!l) return {};
    if (t == QAccessible::Name) return l->fullDisplayName();
    if (t == QAccessible::Description) {
      return counterCartLineSummary(*l, _list->controller() && _list->controller()->isWholesalePricing());
    }
    return {};
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override { return isValid() ? globalRect(_list, _list->rowRect(row_())) : QRect(); }
  QAccessible::Role role() const override { return QAccessible::ListItem; }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) {
      s.invalid = true;
      return s;
    }
    s.focusable = true;
    // Zone::none stands for focus on the line as a whole; a focus mark on one of its controls is
    // reported by that control instead.
    s.focused = _list->showsFocusMark(row_(), Zone::none);
    s.invisible = !_list->viewport()->rect().intersects(_list->rowRect(row_()));
    return s;
  }
  // The control of this line that has the key focus.
  QAccessibleInterface* focusChild() const override {
    const std::optional<CartItem> l = line();
    if (!l || !_list->hasFocus() || _list->focusRow() != row_()) return nullptr;
    // Focus on the line itself has a zone that is not in the list, so indexOf gives -1 and the
    // result is null; the list's focusChild then falls back to the line.
    const int index = int(lineControls(_list, *l).indexOf(_list->focusZone()));
    return index >= 0 ? child(index) : nullptr;
  }

  const QString& lineKey() const { return _key; }

 private:
  int row_() const { return _list ? _list->lineModel()->rowOfLineKey(_key) : -1; }
  std::optional<CartItem> line() const {
    return _list ? _list->lineModel()->lineAt(row_()) : std::nullopt;
  }

  // Guarded because a client may still hold this node after the list is destroyed; the queries
  // then answer as for an invalid line.
  QPointer<CounterCartLineList> _list;
  QString _key;
  // Maps the zone, as an int, to the id of its node. Entries of controls that are hidden again
  // stay until the line goes: the node reports itself invalid meanwhile and is reused if the
  // control returns. Mutable because the const child fills it.
  mutable QHash<int, QAccessible::Id> _controls;
};

// Goes through the list's own interface, so the parent is the same registered line node that a
// client reaches from above. A key without a row has no parent.
QAccessibleInterface* CartControlAccessible::parent() const {
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(_list.data());
  const int row = row_();
  return list && row >= 0 ? list->child(row) : nullptr;
}

// The cart list: its lines are its children (the scroll bars and viewport are not).
class CartListAccessible : public QAccessibleWidget {
 public:
  explicit CartListAccessible(CounterCartLineList* list) : QAccessibleWidget(list, QAccessible::List), _list(list) {}
  ~CartListAccessible() override {
    for (const QAccessible::Id id : std::as_const(_lines)) QAccessible::deleteAccessibleInterface(id);
  }

  int childCount() const override { return _list ? _list->lineModel()->rowCount() : 0; }
  QAccessibleInterface* child(int index) const override {
    if (!_list) return nullptr;
    // An invalid model index carries no data and so gives an empty key, which ends the lookup
    // before a node is made for it.
    const QString key = _list->lineModel()->index(index).data(CounterCartLineModel::lineKeyRole).toString();
    if (key.isEmpty()) return nullptr;
    // Removed lines are cleared here, on access, and not when the model changes; until the next
    // call their nodes remain and report themselves invalid.
    forgetRemovedLines();
    if (QAccessibleInterface* known = QAccessible::accessibleInterface(_lines.value(key, 0))) return known;
    auto* made = new CartLineAccessible(_list, key);
    _lines.insert(key, QAccessible::registerAccessibleInterface(made));
    return made;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    // The cast lets only line nodes through, so a control, which is a grandchild of the list,
    // gives -1. The key then finds the row, whatever it was when the node was made.
    const auto* line = dynamic_cast<const CartLineAccessible*>(child);
    return _list && line ? _list->lineModel()->rowOfLineKey(line->lineKey()) : -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    if (!_list) return nullptr;
    // indexAt expects viewport coordinates, while the accessibility call brings screen ones. The
    // result is the line; its own childAt narrows the hit to a control.
    const QPoint at = _list->viewport()->mapFromGlobal(QPoint(x, y));
    const QModelIndex index = _list->indexAt(at);
    return index.isValid() ? child(index.row()) : nullptr;
  }
  QAccessibleInterface* focusChild() const override {
    if (!_list || !_list->hasFocus() || _list->focusRow() < 0) return nullptr;
    QAccessibleInterface* line = child(_list->focusRow());
    QAccessibleInterface* control = line ? line->focusChild() : nullptr;
    // Returns the deepest focused node, so a focus event names the button when one has the focus
    // and the line otherwise.
    return control ? control : line;
  }
  QString text(QAccessible::Text t) const override {
    // An accessible name set on the widget wins over the default.
    const QString own = QAccessibleWidget::text(t);
    if (t == QAccessible::Name && own.isEmpty()) return QStringLiteral("Cart");
    return own;
  }

 private:
  // Lines that left the cart take their interfaces with them.
  void forgetRemovedLines() const {
    for (auto it = _lines.begin(); it != _lines.end();) {
      if (_list->lineModel()->rowOfLineKey(it.key()) < 0) {
        QAccessible::deleteAccessibleInterface(it.value());
        it = _lines.erase(it);
      } else {
        ++it;
      }
    }
  }

  QPointer<CounterCartLineList> _list;
  mutable QHash<QString, QAccessible::Id> _lines;
};

QAccessibleInterface* cartAccessibleFactory(const QString& className, QObject* object) {
  // Qt asks the factories for each class name up the inheritance chain, so answering only to the
  // exact name still covers classes derived from the list.
  if (className != QLatin1String(CounterCartLineList::staticMetaObject.className())) return nullptr;
  auto* list = qobject_cast<CounterCartLineList*>(object);
  return list ? new CartListAccessible(list) : nullptr;
}

// Tells a screen reader where the key focus went inside the list.
void announceFocus(CounterCartLineList* list) {
  // Leaves early when no assistive technology is active, so ordinary key movement does not build
  // nodes.
  if (!QAccessible::isActive() || !list->hasFocus()) return;
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(list);
  QAccessibleInterface* focused = iface ? iface->focusChild() : nullptr;
  if (!focused) return;
  // The event is made from the interface because lines and controls have no QObject to name as its
  // source.
  QAccessibleEvent event(focused, QAccessible::Focus);
  QAccessible::updateAccessibility(&event);
}

}  // namespace

// Call it once for each list: the factory is installed only the first time, but every call adds
// another focus connection, and a second one on the same list would announce each move twice.
void installCounterCartAccessible(CounterCartLineList* list) {
  static const bool installed = [] {
    QAccessible::installFactory(&cartAccessibleFactory);
    return true;
  }();
  Q_UNUSED(installed);
  // With a screen reader on, an event sent while the list was being built (before the factory
  // above was in place) may have cached the toolkit's own interface, whose lines are leaves:
  // it gives way to the cart's.
  if (QAccessible::isActive()) {
    QAccessibleInterface* existing = QAccessible::queryAccessibleInterface(list);
    // The query may itself create the interface through the new factory; the cast then succeeds
    // and nothing is deleted. Deleting a foreign one clears it from the cache, so the next query
    // reaches the factory.
    if (existing && !dynamic_cast<CartListAccessible*>(existing))
      QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(existing));
  }
  // The list is also the connection's context, so the connection ends with it and the captured
  // pointer cannot outlive it.
  QObject::connect(list, &CounterCartLineList::keyFocusMoved, list, [list] { announceFocus(list); });
}

}  // namespace tavoro
