#pragma once
// Accessible interfaces for the kit's own widget kinds:
// - a widget that paints a text of its own (the elided labels) reads to a screen reader as a
//   label whose name is that text, as a QLabel does, unless it was given an accessible name of its
//   own; without it the widget is an unnamed filler over AT-SPI and its text cannot be read;
// - a field that hands the keyboard to an inner editor (its focus proxy) does not report the
//   focused state itself: the toolkit's own interface says "focused" for both, and a screen
//   reader then has two nodes with the focus.
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace tavoro::kit {

class TextLabelAccessible : public QAccessibleWidget {
 public:
  TextLabelAccessible(QWidget* widget, std::function<QString()> text)
      : QAccessibleWidget(widget, QAccessible::StaticText), _text(std::move(text)) {}
  QString text(QAccessible::Text t) const override {
    const QString own = QAccessibleWidget::text(t);
    if (t == QAccessible::Name && own.isEmpty() && _text) return _text();
    return own;
  }

 private:
  std::function<QString()> _text;
};

class FocusProxyFieldAccessible : public QAccessibleWidget {
 public:
  explicit FocusProxyFieldAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Client) {}
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    if (s.focused && QApplication::focusWidget() != widget()) s.focused = false;
    return s;
  }
};

namespace detail {
template <typename T>
QAccessibleInterface* focusProxyFieldFactory(const QString& className, QObject* object) {
  if (className != QLatin1String(T::staticMetaObject.className())) return nullptr;
  auto* widget = qobject_cast<T*>(object);
  return widget ? new FocusProxyFieldAccessible(widget) : nullptr;
}

template <typename T>
QAccessibleInterface* textLabelFactory(const QString& className, QObject* object) {
  if (className != QLatin1String(T::staticMetaObject.className())) return nullptr;
  QPointer<T> widget = qobject_cast<T*>(object);
  if (!widget) return nullptr;
  return new TextLabelAccessible(widget, [widget] { return widget ? widget->text() : QString(); });
}
}  // namespace detail

// Registers the interface for the widgets of class T (once; T has `QString text() const`).
template <typename T>
void useTextLabelAccessible() {
  static const bool installed = [] {
    QAccessible::installFactory(&detail::textLabelFactory<T>);
    return true;
  }();
  Q_UNUSED(installed);
}

// Registers the field interface for the widgets of class T (once; before anything of the first
// one asks for its interface).
template <typename T>
void useFocusProxyFieldAccessible() {
  static const bool installed = [] {
    QAccessible::installFactory(&detail::focusProxyFieldFactory<T>);
    return true;
  }();
  Q_UNUSED(installed);
}

// Tells a screen reader that the widget's text (its name) changed.
inline void announceTextChanged(QWidget* widget) {
  if (!QAccessible::isActive()) return;
  QAccessibleEvent event(widget, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&event);
}

}  // namespace tavoro::kit
