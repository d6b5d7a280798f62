/*
 * Supplies accessible interfaces for painted parts, static texts and overlays. The expose
 * functions store marks as dynamic properties on a widget and drop an interface made too early;
 * `partsFactory` reads those marks when Qt next asks for one. A `PartsAccessible` then creates and
 * caches a `PartAccessible` per part, which holds only indices and asks the widget for its data at
 * each question. `accessiblePartsChanged` must follow a change of the parts, so that cached
 * interfaces are dropped.
 */
#include "widgets/shared/accessible_parts.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <QWindow>

namespace tavoro::kit {

namespace {

// The factory receives only the object, so what it needs to choose an interface travels on the
// widget as these properties.
const char* const kRoleProperty = "_kit_accessible_parts_role";
const char* const kSurfaceProperty = "_kit_accessible_parts_surface";
const char* const kStaticTextProperty = "_kit_accessible_static_text";
const char* const kOverlayProperty = "_kit_accessible_overlay";
const char* const kOverlayTitleProperty = "_kit_accessible_overlay_title";

// `AccessibleParts` is unrelated to `QWidget`, hence the dynamic cast; a widget that does not
// implement it gives null.
AccessibleParts* partsOf(QWidget* widget) { return widget ? dynamic_cast<AccessibleParts*>(widget) : nullptr; }

QWidget* surfaceOf(QWidget* widget) {
  if (!widget) return nullptr;
  auto* surface = qobject_cast<QWidget*>(widget->property(kSurfaceProperty).value<QObject*>());
  return surface ? surface : widget;
}

// The parent goes in the high 32 bits, shifted by one so that top level (-1) becomes 0. Part {-1,
// 3} has key 3 and sub-part {0, 3} has 4294967299, so they cannot collide.
quint64 partKey(int parent, int index) { return (quint64(quint32(parent + 1)) << 32) | quint32(index); }

class PartsAccessible;

// One painted part: a text, a row or a control.
class PartAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  PartAccessible(QWidget* owner, int parent, int index) : _owner(owner), _parent(parent), _index(index) {}

  // An interface can outlive its part, so both levels are checked against the current counts.
  // `accessiblePartCount` may therefore be asked about a row that is already gone and must cope
  // with that.
  bool isValid() const override {
    const AccessibleParts* parts = partsOf(_owner);
    if (!parts || _index < 0 || _index >= parts->accessiblePartCount(_parent)) return false;
    return _parent < 0 || _parent < parts->accessiblePartCount(-1);
  }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override {
    QWidget* top = _owner ? _owner->window() : nullptr;
    return top ? top->windowHandle() : nullptr;
  }
  QAccessibleInterface* parent() const override;
  // Only a top-level part has children; a sub-part answers 0, which ends the tree at two levels.
  int childCount() const override {
    const AccessibleParts* parts = partsOf(_owner);
    return parts && _parent < 0 && isValid() ? parts->accessiblePartCount(_index) : 0;
  }
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override {
    const auto* part = dynamic_cast<const PartAccessible*>(child);
    return part && part->_owner == _owner && _parent < 0 && part->_parent == _index ? part->_index : -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    for (int i = 0; i < childCount(); ++i) {
      QAccessibleInterface* c = child(i);
      if (c && c->rect().contains(x, y)) return c;
    }
    return nullptr;
  }
  QString text(QAccessible::Text t) const override {
    if (!isValid()) return {};
    const AccessiblePart p = part();
    if (t == QAccessible::Name) return p.name;
    if (t == QAccessible::Description) return p.description;
    return {};
  }
  void setText(QAccessible::Text, const QString&) override {}
  // Moves the part from surface to screen coordinates: a part at (10, 40) on a surface whose
  // corner is at (200, 300) on screen is reported at (210, 340), its size unchanged.
  QRect rect() const override {
    if (!isValid()) return {};
    const QRect area = part().rect;
    QWidget* surface = surfaceOf(_owner);
    if (area.isEmpty() || !surface) return {};
    return QRect(surface->mapToGlobal(area.topLeft()), area.size());
  }
  QAccessible::Role role() const override { return isValid() ? part().role : QAccessible::NoRole; }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) {
      s.invalid = true;
      return s;
    }
    const AccessiblePart p = part();
    QWidget* surface = surfaceOf(_owner);
    s.disabled = !p.enabled;
    s.focusable = p.focusable;
    s.focused = p.focused;
    s.checked = p.checked;
    // A part scrolled out of the surface, or not laid out, counts as invisible even though it is
    // still listed.
    s.invisible = p.rect.isEmpty() || !surface || !surface->isVisible() || !surface->rect().intersects(p.rect);
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    // The cast matters: with two base classes, the action part has its own address, and a plain
    // `this` turned into `void*` would point at the wrong one.
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
  }

  QStringList actionNames() const override {
    return isValid() && part().pressable ? QStringList{pressAction()} : QStringList{};
  }
  // A disabled part still lists its press action, but pressing it does nothing.
  void doAction(const QString& name) override {
    AccessibleParts* parts = partsOf(_owner);
    if (name != pressAction() || !parts || !isValid()) return;
    const AccessiblePart p = part();
    if (p.pressable && p.enabled) parts->pressAccessiblePart(_parent, _index);
  }
  QStringList keyBindingsForAction(const QString& name) const override {
    if (name != pressAction() || !isValid()) return {};
    const QString key = part().keyBinding;
    return key.isEmpty() ? QStringList{} : QStringList{key};
  }

  int parentIndex() const { return _parent; }
  int index() const { return _index; }
  QWidget* owner() const { return _owner; }

 private:
  // Dereferences the owner unchecked, so callers test `isValid()` first.
  AccessiblePart part() const { return partsOf(_owner)->accessiblePart(_parent, _index); }

  QPointer<QWidget> _owner;
  int _parent;
  int _index;
};

// Live interfaces by widget. It lets `accessiblePartsChanged` find one without making Qt create
// it.
QHash<QWidget*, PartsAccessible*>& ownerInterfaces() {
  static QHash<QWidget*, PartsAccessible*> known;
  return known;
}

// The widget: its parts first, then its child widgets.
class PartsAccessible : public QAccessibleWidget {
 public:
  PartsAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role), _widget(widget) {
    ownerInterfaces().insert(widget, this);
  }
  ~PartsAccessible() override {
    // Removed by the stored address, because `_widget` may already read null when the widget is
    // being destroyed.
    ownerInterfaces().remove(_key);
    forget();
  }

  int childCount() const override { return partCount() + QAccessibleWidget::childCount(); }
  // With 3 parts, children 0 to 2 are parts and child 4 is the child widget at index 1.
  // `indexOfChild` does the reverse and must keep the same order.
  QAccessibleInterface* child(int index) const override {
    const int parts = partCount();
    if (index < 0) return nullptr;
    if (index < parts) return part(-1, index);
    return QAccessibleWidget::child(index - parts);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (const auto* p = dynamic_cast<const PartAccessible*>(child)) {
      // A sub-part is a child of its row, not of the widget, so it gives -1 here.
      return p->owner() == _widget && p->parentIndex() < 0 ? p->index() : -1;
    }
    const int own = QAccessibleWidget::indexOfChild(child);
    return own < 0 ? -1 : own + partCount();
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    for (int i = 0; i < partCount(); ++i) {
      QAccessibleInterface* p = part(-1, i);
      if (p && p->rect().contains(x, y)) return p;
    }
    return QAccessibleWidget::childAt(x, y);
  }
  QAccessibleInterface* focusChild() const override {
    const AccessibleParts* parts = partsOf(_widget);
    if (!parts || !_widget || !_widget->hasFocus()) return QAccessibleWidget::focusChild();
    const auto [parent, index] = parts->focusedAccessiblePart();
    // The widget has the focus itself, with no part focused.
    if (index < 0) return nullptr;
    return part(parent, index);
  }

  // The interface of a part (made once, until the parts change).
  QAccessibleInterface* part(int parent, int index) const {
    const AccessibleParts* parts = partsOf(_widget);
    if (!parts || index < 0 || index >= parts->accessiblePartCount(parent)) return nullptr;
    const quint64 key = partKey(parent, index);
    // Returns the same interface for as long as its id is registered, so a part keeps its identity
    // between questions.
    if (QAccessibleInterface* known = QAccessible::accessibleInterface(_parts.value(key, 0))) return known;
    auto* made = new PartAccessible(_widget, parent, index);
    // Registering hands ownership to Qt's accessibility cache; the interface must be released
    // through its id, as `forget` does, and not deleted directly.
    _parts.insert(key, QAccessible::registerAccessibleInterface(made));
    return made;
  }

  void forget() {
    // The map is emptied before the deletions, so a lookup made during them cannot meet an id that
    // is being removed.
    const QHash<quint64, QAccessible::Id> parts = std::exchange(_parts, {});
    for (const QAccessible::Id id : parts) QAccessible::deleteAccessibleInterface(id);
  }

 private:
  int partCount() const {
    const AccessibleParts* parts = partsOf(_widget);
    return parts ? parts->accessiblePartCount(-1) : 0;
  }

  QPointer<QWidget> _widget;
  // Declared after `_widget` because it is initialised from it.
  QWidget* _key = _widget.data();
  mutable QHash<quint64, QAccessible::Id> _parts;
};

QAccessibleInterface* PartAccessible::parent() const {
  auto* owner = dynamic_cast<PartsAccessible*>(QAccessible::queryAccessibleInterface(_owner.data()));
  if (!owner) return nullptr;
  // A sub-part's parent is the interface of its row, taken from the owner's cache; a top-level
  // part's parent is the widget.
  return _parent < 0 ? owner : owner->part(-1, _parent);
}

QAccessibleInterface* PartAccessible::child(int index) const {
  if (_parent >= 0 || index < 0 || index >= childCount()) return nullptr;
  auto* owner = dynamic_cast<PartsAccessible*>(QAccessible::queryAccessibleInterface(_owner.data()));
  return owner ? owner->part(_index, index) : nullptr;
}

// A painted text, or an overlay named by its marked title.
class NamedAccessible : public QAccessibleWidget {
 public:
  NamedAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

  // The name is sought in this order: the widget's own accessible name, the static text, the
  // marked title, the name or window title of a direct child, and last "Dialog".
  QString text(QAccessible::Text t) const override {
    const QString own = QAccessibleWidget::text(t);
    if (t != QAccessible::Name || !own.isEmpty()) return own;
    if (role() == QAccessible::StaticText) return widget()->property(kStaticTextProperty).toString();
    const QString title = markedTitle();
    if (!title.isEmpty()) return title;
    // No marked title: the content's own name (an overlay route holds its content as a child).
    for (QWidget* content : widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (!content->accessibleName().isEmpty()) return content->accessibleName();
      if (!content->windowTitle().isEmpty()) return content->windowTitle();
    }
    return QStringLiteral("Dialog");
  }

 private:
  QString markedTitle() const {
    for (QWidget* marked : widget()->findChildren<QWidget*>()) {
      if (!marked->property(kOverlayTitleProperty).toBool()) continue;
      // The marked widget is tried before its descendants: a label names itself, while a title
      // block without a name passes on the first one found inside it.
      QList<QWidget*> candidates{marked};
      candidates << marked->findChildren<QWidget*>();
      for (QWidget* candidate : candidates) {
        QAccessibleInterface* title = QAccessible::queryAccessibleInterface(candidate);
        const QString text = title ? title->text(QAccessible::Name).trimmed() : QString();
        if (!text.isEmpty()) return text;
      }
    }
    return {};
  }
};

// Returning null leaves the object to Qt's other factories. The overlay mark is tested first, so
// it wins on a widget that also lists parts. Implementing `AccessibleParts` is not enough: without
// a stored role the widget is not taken.
QAccessibleInterface* partsFactory(const QString&, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (!widget) return nullptr;
  if (widget->property(kOverlayProperty).toBool()) return new NamedAccessible(widget, QAccessible::Dialog);
  if (widget->property(kStaticTextProperty).isValid()) return new NamedAccessible(widget, QAccessible::StaticText);
  if (!partsOf(widget)) return nullptr;
  const QVariant role = widget->property(kRoleProperty);
  if (!role.isValid()) return nullptr;
  return new PartsAccessible(widget, QAccessible::Role(role.toInt()));
}

void installPartsFactory() {
  static const bool installed = [] {
    QAccessible::installFactory(&partsFactory);
    return true;
  }();
  Q_UNUSED(installed);
}

// An interface made for the widget before it was exposed (a name set first, a query) is dropped,
// so the next question gets the kit's.
void dropStaleInterface(QWidget* widget) {
  // This query may itself create the interface, so callers set their properties first; the factory
  // then already sees them.
  QAccessibleInterface* known = QAccessible::queryAccessibleInterface(widget);
  if (!known || dynamic_cast<PartsAccessible*>(known) || dynamic_cast<NamedAccessible*>(known)) return;
  QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(known));
}

}  // namespace

void exposeStaticText(QWidget* widget) {
  installPartsFactory();
  // The presence of the property, not its text, marks the widget as exposed, so a second call
  // keeps the text already set.
  if (!widget || widget->property(kStaticTextProperty).isValid()) return;
  widget->setProperty(kStaticTextProperty, QString());
  dropStaleInterface(widget);
}

void setStaticText(QWidget* widget, const QString& text) {
  if (!widget || widget->property(kStaticTextProperty).toString() == text) return;
  widget->setProperty(kStaticTextProperty, text);
  // The change is announced only when this text is the name in use; an accessible name set on the
  // widget hides it.
  if (QAccessible::isActive() && widget->accessibleName().isEmpty()) {
    QAccessibleEvent event(widget, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
  }
}

void exposeOverlay(QWidget* overlay) {
  installPartsFactory();
  if (!overlay) return;
  overlay->setProperty(kOverlayProperty, true);
  dropStaleInterface(overlay);
}

void markOverlayTitle(QWidget* title) {
  if (title) title->setProperty(kOverlayTitleProperty, true);
}

void setFieldCaption(QWidget* field, const QString& caption) {
  if (field) field->setProperty("_kit_field_caption", caption);
}

QString fieldCaption(const QWidget* field) { return field ? field->property("_kit_field_caption").toString() : QString(); }

QString fieldCaptionAround(const QWidget* widget) {
  // Goes up through the parents and stops after the window itself, so a caption in the window
  // behind a dialog is not picked up.
  for (const QWidget* at = widget; at; at = at->isWindow() ? nullptr : at->parentWidget()) {
    const QString caption = fieldCaption(at).trimmed();
    if (!caption.isEmpty()) return caption;
  }
  return {};
}

// "Start" and "09:30" give "Start: 09:30"; a blank caption gives "09:30".
QString captionedName(const QString& caption, const QString& value) {
  const QString c = caption.trimmed();
  return c.isEmpty() ? value : c + QStringLiteral(": ") + value;
}

void exposeAccessibleParts(QWidget* widget, QAccessible::Role role, QWidget* surface) {
  installPartsFactory();
  if (!widget) return;
  widget->setProperty(kRoleProperty, int(role));
  // A null `surface` is stored as null, and `surfaceOf` then falls back to the widget.
  widget->setProperty(kSurfaceProperty, QVariant::fromValue<QObject*>(surface));
  dropStaleInterface(widget);
}

bool exposesAccessibleParts(const QWidget* widget) {
  return widget && widget->property(kRoleProperty).isValid();
}

void accessiblePartsChanged(QWidget* widget) {
  // Does nothing when no interface is alive; the next question builds the parts from the current
  // list anyway.
  if (PartsAccessible* owner = ownerInterfaces().value(widget)) owner->forget();
}

void announceAccessiblePartFocus(QWidget* widget) {
  if (!widget || !QAccessible::isActive() || !widget->hasFocus()) return;
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
  // The focus event is sent for the part, not the widget, so that the part's name is what gets
  // read; with no focused part, nothing is sent.
  QAccessibleInterface* focused = iface ? iface->focusChild() : nullptr;
  if (!focused) return;
  QAccessibleEvent event(focused, QAccessible::Focus);
  QAccessible::updateAccessibility(&event);
}

}  // namespace tavoro::kit
