#include "app/services/startup_warmup.h"

#include <QAccessible>
#include <QtConcurrent/QtConcurrentRun>
#include <QtNetwork/qtnetworkglobal.h>

#if QT_CONFIG(ssl)
#include <QSslConfiguration>
#endif

#if defined(TAVORO_HAVE_FONTCONFIG)
#include <fontconfig/fontconfig.h>
#endif

namespace tavoro {

namespace {
QFuture<void>& tlsSetUpFuture() {
  static QFuture<void> future = QtFuture::makeReadyFuture();
  return future;
}
}  // namespace

void warmUpTlsInBackground() {
#if QT_CONFIG(ssl)
  tlsSetUpFuture() = QtConcurrent::run([] { (void)QSslConfiguration::defaultConfiguration(); });
#endif
}

QFuture<void> tlsSetUp() { return tlsSetUpFuture(); }

QFuture<void> readFontConfigurationInBackground() {
#if defined(TAVORO_HAVE_FONTCONFIG)
  // The library keeps what it read as its current configuration, which the toolkit then uses.
  return QtConcurrent::run([] { (void)FcInit(); });
#else
  return QtFuture::makeReadyFuture();
#endif
}

void warmUpAccessibility() { (void)QAccessible::isActive(); }

}  // namespace tavoro
