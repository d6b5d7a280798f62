// The TLS library's one-time set-up (loading the TLS backend and OpenSSL) costs about 10 ms on the
// thread that first needs it: the first socket (a QWebSocket reads the default TLS configuration
// when it is made, also for plain ws://) or the first https request. Start-up runs it on a pool
// thread while the stored sign-in is read, so the UI thread finds it done.
#pragma once

namespace tavoro {

void warmUpTlsInBackground();

}  // namespace tavoro
