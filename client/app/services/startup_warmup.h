// Start-up work that changes nothing the app does, only makes later work cheaper: it runs on
// other threads while start-up goes on, or asks early what start-up would wait for later.
#pragma once

#include <QFuture>

class QWidget;

namespace tavoro {

// The TLS library's one-time set-up (loading the TLS backend and OpenSSL) costs about 10 ms on
// the thread that first needs it: the first socket (a QWebSocket reads the default TLS
// configuration when it is made, also for plain ws://) or the first https request. This runs it
// on a pool thread.
void warmUpTlsInBackground();
// Announces the set-up before it starts: `tlsSetUp` is unfinished from here until the set-up that
// `warmUpTlsInBackground` then starts is done. Start-up announces it early and starts it once its
// first frame is painted, so its loading does not compete with that frame's. The set-up runs
// once per process; later calls do nothing.
void holdTlsSetUp();
// Starts the set-up once `root` or something inside it has been painted, or a second after this
// call when nothing was.
void warmUpTlsAfterFirstPaint(QWidget* root);
// The TLS set-up announced or started above: finished once it is done, or at once when none was.
QFuture<void> tlsSetUp();

// On the UI thread: makes the toolkit's accessibility bridge, which the first widget would make.
// It asks the session bus and the display a question each, and waits for the answers; asked
// before the window's own traffic to the display starts, the display answers at once.
void warmUpAccessibility();

}  // namespace tavoro
