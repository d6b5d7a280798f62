#include "app/services/startup_warmup.h"

#include <QAccessible>
#include <QString>
#include <QtConcurrent/QtConcurrentRun>
#include <QtNetwork/qtnetworkglobal.h>

#if QT_CONFIG(ssl)
#include <QSslConfiguration>
#endif

#if defined(TAVORO_HAVE_FONTCONFIG)
#include <fontconfig/fontconfig.h>
#endif

#include "widgets/shared/fonts/app_fonts.h"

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

QFuture<void> registerFontsInBackground(const QString& assetsDirectory) {
  return QtConcurrent::run([assetsDirectory] {
#if defined(TAVORO_HAVE_FONTCONFIG)
    // The library keeps what it read as its current configuration, which the toolkit then uses.
    (void)FcInit();
#endif
    (void)AppFonts::registerFonts(assetsDirectory);
  });
}

void warmUpAccessibility() { (void)QAccessible::isActive(); }

}  // namespace tavoro
