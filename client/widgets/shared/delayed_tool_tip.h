// A widget's tool tip shown after a hover delay of its own instead of the style's: the pointer
// resting on the widget for that long shows it; leaving, pressing or hiding the widget first
// cancels it. The delay is read from the `Timings` table each time the pointer comes in.
#pragma once

#include "app/config/timings.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

class QWidget;

namespace tavoro {

class DelayedToolTip : public QObject {
  Q_OBJECT
 public:
  using Delay = Milliseconds Timings::*;

  // Owned by `widget`; the widget's `toolTip()` is the text. Installing twice keeps one.
  static DelayedToolTip* install(QWidget* widget, Delay delay);
  static DelayedToolTip* of(const QWidget* widget);

  // The pointer is in and the delay is running.
  bool isPending() const { return _timer.isActive(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  DelayedToolTip(QWidget* widget, Delay delay);
  void _show();
  void _cancel();

  QPointer<QWidget> _widget;
  Delay _delay;
  QTimer _timer;
};

}  // namespace tavoro
