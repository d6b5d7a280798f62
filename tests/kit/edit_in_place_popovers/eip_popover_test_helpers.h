// A save callback the test completes or fails, and clicks that land where a user would press.
#pragma once

#include "overlay_test_window.h"

#include <QObject>
#include <QVariant>

#include <stdexcept>

#include <qcoro/qcorosignal.h>
#include <qcoro/qcorotask.h>

namespace tavoro::test {

// Records every value it is handed; each save waits until the test calls `finish` (unless
// `immediate` is set) and then completes or throws.
class EipSaveGate : public QObject {
  Q_OBJECT
 public:
  QVariantList calls;
  bool immediate = false;
  bool pending = false;

  QCoro::Task<void> save(QVariant value) {
    calls << value;
    if (immediate) co_return;
    pending = true;
    const bool ok = co_await qCoro(this, &EipSaveGate::finished);
    pending = false;
    if (!ok) throw std::runtime_error("Server error");
  }

  void finish(bool ok) { emit finished(ok); }

 signals:
  void finished(bool ok);
};

// A press on whatever shows at a window point (the overlay's outside layer included).
inline void eipClickWindowAt(QWidget* window, QPoint pos) {
  QWidget* target = window->childAt(pos);
  if (!target) target = window;
  QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(window, pos));
  settle();
}

inline Timings eipInstantPopovers() {
  Timings t = instantOverlays();
  t.editInPlacePopoverMotion = Milliseconds(0);
  return t;
}

}  // namespace tavoro::test
