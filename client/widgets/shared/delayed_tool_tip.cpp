/*
 * Filters a widget's events to time its tool tip: entering starts a one-shot timer, whose timeout
 * shows the text, and leaving, pressing or hiding stops it.
 */
#include "widgets/shared/delayed_tool_tip.h"

#include <QCursor>
#include <QEvent>
#include <QToolTip>
#include <QWidget>

namespace tavoro {

DelayedToolTip::DelayedToolTip(QWidget* widget, Delay delay) : QObject(widget), _widget(widget), _delay(delay) {
  setObjectName(QStringLiteral("delayed_tool_tip"));
  _timer.setSingleShot(true);
  connect(&_timer, &QTimer::timeout, this, &DelayedToolTip::_show);
  widget->installEventFilter(this);
}

DelayedToolTip* DelayedToolTip::install(QWidget* widget, Delay delay) {
  if (!widget) return nullptr;
  // A second install only replaces the delay, which counts from the next time the pointer enters.
  if (DelayedToolTip* existing = of(widget)) {
    existing->_delay = delay;
    return existing;
  }
  return new DelayedToolTip(widget, delay);
}

DelayedToolTip* DelayedToolTip::of(const QWidget* widget) {
  // Only direct children are searched, so a nested widget's own helper is not mistaken for this
  // one's.
  return widget ? widget->findChild<DelayedToolTip*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

bool DelayedToolTip::eventFilter(QObject* watched, QEvent* event) {
  if (watched != _widget) return false;
  switch (event->type()) {
    case QEvent::ToolTip:
      return true;  // the style's own delay never shows it
    case QEvent::Enter:
      if (!_widget->toolTip().isEmpty()) _timer.start(int((timings().*_delay).count()));
      break;
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
    case QEvent::Hide:
      _cancel();
      break;
    default:
      break;
  }
  return false;
}

void DelayedToolTip::_show() {
  // Checked again, because the widget may have been hidden or its text cleared during the delay.
  if (!_widget || !_widget->isVisible() || _widget->toolTip().isEmpty()) return;
  QToolTip::showText(QCursor::pos(), _widget->toolTip(), _widget);
}

void DelayedToolTip::_cancel() {
  _timer.stop();
  // QToolTip is shared by the whole application, so a tip with another text is left alone.
  if (_widget && QToolTip::isVisible() && QToolTip::text() == _widget->toolTip()) QToolTip::hideText();
}

}  // namespace tavoro
