/*
 * Shows one of two presentations according to the window size. Construction, reparenting, showing
 * and window resizes all lead to refresh(), which first makes sure the current window is the one
 * followed and then lets the rule choose the mode.
 */
#include "widgets/shared/responsive_host.h"

#include "app/layout/app_layout.h"
#include "widgets/shared/kit_context.h"

#include <QEvent>

namespace tavoro {

ResponsiveHost::ResponsiveHost(Factory phone, Factory desktop, QWidget* parent, ModeRule rule)
    : QStackedWidget(parent),
      _phoneFactory(std::move(phone)),
      _desktopFactory(std::move(desktop)),
      _rule(rule ? std::move(rule) : ModeRule([](QSizeF size) { return AppLayout::useDesktopChrome(size); })) {
  setObjectName(QStringLiteral("responsive_host"));
  refresh();
}

void ResponsiveHost::refresh() {
  watchWindow();
  show(_rule(AppLayout::viewSize(this)));
}

void ResponsiveHost::show(bool desktop) {
  // The flag _decided lets the first call through: _desktopShown starts as false, so a phone-sized
  // start would otherwise look unchanged and build nothing.
  if (_decided && desktop == _desktopShown) return;
  QPointer<QWidget>& slot = desktop ? _desktop : _phone;
  if (!slot) {
    slot = desktop ? _desktopFactory() : _phoneFactory();
    // A factory that returns null leaves the mode as it was, so the next refresh asks it again.
    if (!slot) return;
  }
  // A stack sizes itself by every page it holds: the hidden presentation (a desktop view's
  // minimum width on a phone-sized window) leaves the stack, still a child, until it shows again.
  if (QWidget* other = desktop ? _phone.data() : _desktop.data(); other && indexOf(other) >= 0) {
    removeWidget(other);
    other->hide();
  }
  if (indexOf(slot) < 0) addWidget(slot);
  setCurrentWidget(slot);
  // The first presentation is a start and not a change, so it emits no signal.
  const bool changed = _decided;
  _decided = true;
  _desktopShown = desktop;
  if (changed) emit modeChanged(desktop);
}

void ResponsiveHost::watchWindow() {
  QWidget* top = window();
  // Reparenting can move the host to another window; the same window needs no new connection.
  if (top == _window) return;
  _window = top;
  kit::followWindowResizes(_windowResizes, this, this, [this] { refresh(); });
}

bool ResponsiveHost::event(QEvent* event) {
  if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) refresh();
  if (event->type() == QEvent::Resize && window() == this) refresh();
  return QStackedWidget::event(event);
}

}  // namespace tavoro
