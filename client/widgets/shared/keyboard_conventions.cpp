#include "widgets/shared/keyboard_conventions.h"

#include "widgets/shared/buttons/app_button_base.h"
#include "widgets/shared/overlay_route.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTextEdit>

namespace tavoro::kit {

namespace {

constexpr char kDefaultActionProperty[] = "tavoroDefaultAction";
constexpr char kNoDefaultProperty[] = "tavoroEnterPressesNoDefault";

QPointer<KeyboardConventions>& installed() {
  static QPointer<KeyboardConventions> conventions;
  return conventions;
}

bool isEnter(const QKeyEvent* key) {
  if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
  return (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// The first widget from `widget` up to `stop` (not included) that is a T, or null.
template <typename T>
T* within(QWidget* widget, const QWidget* stop) {
  for (QWidget* w = widget; w && w != stop; w = w->parentWidget()) {
    if (auto* typed = qobject_cast<T*>(w)) return typed;
  }
  return nullptr;
}

bool inMultiLineField(QWidget* widget, const QWidget* stop = nullptr) {
  return within<QTextEdit>(widget, stop) || within<QPlainTextEdit>(widget, stop);
}

// Buttons that Enter presses: every button but the check boxes and radio buttons, which Space
// toggles and which leave Enter to the dialog they sit in.
bool takesEnter(const QAbstractButton* button) {
  return !qobject_cast<const QCheckBox*>(button) && !qobject_cast<const QRadioButton*>(button);
}

// QObject::isSignalConnected is for the object itself; its member pointer, taken here, asks it of
// another object.
struct SignalWatch : QObject {
  static bool connected(const QObject* object, const QMetaMethod& signal) {
    return (object->*(&SignalWatch::isSignalConnected))(signal);
  }
};

bool keepsEnterFromDefault(QWidget* widget, const QWidget* stop) {
  for (QWidget* w = widget; w && w != stop; w = w->parentWidget()) {
    if (w->property(kNoDefaultProperty).toBool()) return true;
  }
  return false;
}

// A single-line field that does something with Enter itself.
bool hasOwnEnterAction(const QLineEdit* field) {
  static const QMetaMethod returnPressed = QMetaMethod::fromSignal(&QLineEdit::returnPressed);
  return SignalWatch::connected(field, returnPressed);
}

}  // namespace

KeyboardConventions::KeyboardConventions(QObject* parent) : QObject(parent) {
  setObjectName(QStringLiteral("keyboard_conventions"));
}

void KeyboardConventions::install() {
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  if (!app || installed()) return;
  installed() = new KeyboardConventions(app);
  app->installEventFilter(installed());
}

bool KeyboardConventions::isInstalled() { return bool(installed()); }

bool KeyboardConventions::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if (!isEnter(key)) return false;
  // The filter sees the key at the focused widget first and then at each parent it is passed
  // up to while no one has used it.
  auto* widget = static_cast<QWidget*>(watched);
  if (key->isAutoRepeat()) {
    // Only typing goes on while Enter is held.
    if (inMultiLineField(widget)) return false;
    key->accept();
    return true;
  }
  if (auto* button = qobject_cast<QAbstractButton*>(widget); button && takesEnter(button)) {
    if (isPressable(button)) button->click();
    key->accept();
    return true;
  }
  if (auto* route = qobject_cast<OverlayRoute*>(widget)) return pressRouteDefault(route, key);
  return false;
}

bool KeyboardConventions::pressRouteDefault(OverlayRoute* route, QKeyEvent* key) {
  if (route->isClosing()) return false;
  QWidget* focus = QApplication::focusWidget();
  if (focus && route->isAncestorOf(focus)) {
    if (inMultiLineField(focus, route) || within<QAbstractItemView>(focus, route)) return false;
    if (auto* field = qobject_cast<QLineEdit*>(focus); field && hasOwnEnterAction(field)) return false;
    if (keepsEnterFromDefault(focus, route)) return false;
  }
  QAbstractButton* button = defaultActionIn(route);
  if (!button) return false;
  key->accept();
  if (isPressable(button)) button->click();
  return true;
}

void setDefaultAction(QAbstractButton* button, bool on) {
  if (!button) return;
  button->setProperty(kDefaultActionProperty, on ? QVariant(true) : QVariant());
}

void setEnterPressesNoDefault(QWidget* widget, bool on) {
  if (widget) widget->setProperty(kNoDefaultProperty, on ? QVariant(true) : QVariant());
}

bool isDefaultAction(const QAbstractButton* button) {
  return button && button->property(kDefaultActionProperty).toBool();
}

QAbstractButton* defaultActionIn(const QWidget* scope) {
  if (!scope) return nullptr;
  const auto buttons = scope->findChildren<QAbstractButton*>();
  for (QAbstractButton* button : buttons) {
    if (isDefaultAction(button) && button->isVisibleTo(scope)) return button;
  }
  return nullptr;
}

bool isPressable(const QAbstractButton* button) {
  if (!button || !button->isEnabled()) return false;
  if (auto* kitButton = qobject_cast<const AppButtonBase*>(button)) return kitButton->isClickable();
  return true;
}

}  // namespace tavoro::kit
