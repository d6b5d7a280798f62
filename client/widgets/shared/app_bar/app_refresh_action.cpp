/*
 * Runs a caller's asynchronous refresh from a press or from code, one at a time, and shows its
 * progress on the button. run() holds the running state and passes failures on; runFromPress()
 * wraps it, logs a failure and turns it into a signal. Separately, followLayout() shows or hides
 * the slot as the window changes.
 */
#include "widgets/shared/app_bar/app_refresh_action.h"

#include "app/helpers/detached_task.h"
#include "app/layout/app_layout.h"
#include "widgets/shared/kit_context.h"

#include <QEvent>
#include <QLoggingCategory>

#include <exception>

namespace tavoro {

namespace {
Q_LOGGING_CATEGORY(lcRefresh, "tavoro.refresh")
}

AppRefreshAction::AppRefreshAction(Refresh onRefresh, QColor iconColor, QWidget* parent)
    : ChromeSlot(parent), _onRefresh(std::move(onRefresh)) {
  setObjectName(QStringLiteral("app_refresh_action_slot"));
  _button = new CompactIconButton(AppIcon::refresh, 22, 40, this);
  _button->setObjectName(QStringLiteral("app_refresh_action"));
  _button->setIconColor(iconColor);
  _button->setToolTip(QStringLiteral("Refresh"));
  _button->setAccessibleName(QStringLiteral("Refresh"));
  connect(_button, &QToolButton::clicked, this,
          [this] { runDetached(runFromPress(), QStringLiteral("refreshing from the app bar")); });
  setContent(_button);
  followLayout();
}

void AppRefreshAction::setRunning(bool running) {
  if (_running == running) return;
  _running = running;
  _button->setBusy(running);
  _button->setEnabled(!running);
  const QString tip = running ? QStringLiteral("Refreshing…") : QStringLiteral("Refresh");
  _button->setToolTip(tip);
  _button->setAccessibleName(tip);
  emit runningChanged(running);
}

QCoro::Task<void> AppRefreshAction::run() {
  // The widget may be deleted while the refresh is suspended, so members are touched after the
  // wait only if this pointer is still set.
  QPointer<AppRefreshAction> self{this};
  // A call during a running refresh finishes at once; it does not wait for the first one.
  if (_running || !_onRefresh) co_return;
  setRunning(true);
  // Keep the callback alive even if the action goes away while it runs.
  Refresh refresh = _onRefresh;
  try {
    co_await refresh();
  } catch (...) {
    // Reset before rethrowing, otherwise the button would stay disabled and every later run would
    // be refused.
    if (self) self->setRunning(false);
    throw;
  }
  if (!self) co_return;
  setRunning(false);
}

QCoro::Task<void> AppRefreshAction::runFromPress() {
  QPointer<AppRefreshAction> self{this};
  try {
    co_await run();
  } catch (const std::exception& error) {
    qCWarning(lcRefresh) << "refresh failed:" << error.what();
    if (self) emit self->refreshFailed(QString::fromUtf8(error.what()));
  } catch (...) {
    qCWarning(lcRefresh) << "refresh failed";
    if (self) emit self->refreshFailed(QString());
  }
}

void AppRefreshAction::followLayout() {
  QWidget* window = this->window();
  // Reparenting can move the action to another top-level window, so the resize subscription is
  // renewed whenever the window differs from the remembered one.
  if (window != _window) {
    _window = window;
    kit::followWindowResizes(_windowResizes, this, this, [this] { followLayout(); });
  }
  setRenders(AppLayout::useDesktopChrome(AppLayout::viewSize(this)));
}

bool AppRefreshAction::event(QEvent* event) {
  if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) followLayout();
  return ChromeSlot::event(event);
}

}  // namespace tavoro
