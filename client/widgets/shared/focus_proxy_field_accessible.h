#pragma once
// A field that hands the keyboard to an inner editor (its focus proxy) does not report the focused
// state itself: the toolkit's own interface says "focused" for both, and a screen reader then has
// two nodes with the focus.
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QWidget>

namespace tavoro::kit {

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
}  // namespace detail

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

}  // namespace tavoro::kit
