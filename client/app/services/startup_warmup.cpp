#include "app/services/startup_warmup.h"

#include <QAccessible>
#include <QPromise>
#include <QTimer>
#include <QString>
#include <QtConcurrent/QtConcurrentRun>
#include <QtNetwork/qtnetworkglobal.h>

#include <memory>
#include <utility>

#if QT_CONFIG(ssl)
#include <QSslConfiguration>
#endif

#include "app/helpers/first_paint.h"

namespace tavoro {

namespace {
// An announced set-up starts at the latest this long after the first frame was asked for.
constexpr int tlsSetUpLatestMs = 1000;

// UI thread only. `held` is the promise behind `future` while the set-up is announced but not
// started; the set-up's own task finishes it.
struct TlsSetUpState {
  QFuture<void> future = QtFuture::makeReadyFuture();
  std::shared_ptr<QPromise<void>> held;
  bool started = false;
};
TlsSetUpState& tlsState() {
  static TlsSetUpState state;
  return state;
}
}  // namespace

void holdTlsSetUp() {
  TlsSetUpState& state = tlsState();
  if (state.held || state.started) return;
  state.held = std::make_shared<QPromise<void>>();
  state.held->start();
  state.future = state.held->future();
}

void warmUpTlsInBackground() {
  TlsSetUpState& state = tlsState();
  if (state.started) return;
  state.started = true;
  std::shared_ptr<QPromise<void>> promise = std::exchange(state.held, nullptr);
  if (!promise) {
    promise = std::make_shared<QPromise<void>>();
    promise->start();
    state.future = promise->future();
  }
  (void)QtConcurrent::run([promise] {
#if QT_CONFIG(ssl)
    (void)QSslConfiguration::defaultConfiguration();
#endif
    promise->finish();
  });
}

void warmUpTlsAfterFirstPaint(QWidget* root) {
  // Queued from the paint, so it starts once the frame is on the display. The timer covers a
  // window that is never painted (started minimised): the set-up must not be held for good.
  onFirstPaint(root, [] { QTimer::singleShot(0, [] { warmUpTlsInBackground(); }); });
  QTimer::singleShot(tlsSetUpLatestMs, [] { warmUpTlsInBackground(); });
}

QFuture<void> tlsSetUp() { return tlsState().future; }

void warmUpAccessibility() { (void)QAccessible::isActive(); }

}  // namespace tavoro
