/*
 * Reads the default TLS configuration on a global pool thread and drops it; without SSL support it
 * does nothing.
 */
#include "app/services/tls_warmup.h"

#include <QThreadPool>
#include <QtNetwork/qtnetworkglobal.h>

#if QT_CONFIG(ssl)
#include <QSslConfiguration>
#endif

namespace tavoro {

void warmUpTlsInBackground() {
#if QT_CONFIG(ssl)
  QThreadPool::globalInstance()->start([] { (void)QSslConfiguration::defaultConfiguration(); });
#endif
}

}  // namespace tavoro
