// The refresh button of desktop app bars: absent without desktop chrome; while the refresh runs it
// shows a spinner, reads "Refreshing…" and ignores presses.
#pragma once

#include "widgets/shared/app_bar/compact_icon_button.h"

#include <QPointer>

#include <functional>

#include <qcoro/qcorotask.h>

namespace tavoro {

class AppRefreshAction : public ChromeSlot {
  Q_OBJECT
 public:
  using Refresh = std::function<QCoro::Task<void>()>;

  explicit AppRefreshAction(Refresh onRefresh, QColor iconColor = {}, QWidget* parent = nullptr);

  bool isRunning() const { return _running; }
  CompactIconButton* button() const { return _button; }

  // Runs the refresh unless one is running; a failure is passed on to the awaiter after the
  // button is usable again. A press runs it without an awaiter: the failure is reported through
  // `refreshFailed` instead.
  QCoro::Task<void> run();

 signals:
  void runningChanged(bool running);
  void refreshFailed(const QString& message);

 protected:
  bool event(QEvent* event) override;

 private:
  void setRunning(bool running);
  void followLayout();
  QCoro::Task<void> runFromPress();

  Refresh _onRefresh;
  CompactIconButton* _button;
  bool _running = false;
  QPointer<QWidget> _window;
  QMetaObject::Connection _windowResizes;
};

}  // namespace tavoro
