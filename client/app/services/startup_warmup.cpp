#include "app/services/startup_warmup.h"

#include <QAccessible>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <QtNetwork/qtnetworkglobal.h>

#if QT_CONFIG(ssl)
#include <QSslConfiguration>
#endif

#if defined(TAVORO_HAVE_FONTCONFIG)
#include <fontconfig/fontconfig.h>
#endif

namespace tavoro {

void warmUpTlsInBackground() {
#if QT_CONFIG(ssl)
  QThreadPool::globalInstance()->start([] { (void)QSslConfiguration::defaultConfiguration(); });
#endif
}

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
