#include "app/services/startup_warmup.h"

#include "widgets/shared/icons/app_icons.h"

#include <QAccessible>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QThreadPool>
#include <QVBoxLayout>
#include <QWidget>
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

void warmUpUiCaches() {
  (void)AppIcons::pixmap(AppIcon::dashboard, 20, Qt::black, 1.0);
  QWidget scratch;
  auto* column = new QVBoxLayout(&scratch);
  column->addWidget(new QLabel(QStringLiteral("Dashboard Orders Products Settings")));
  column->addWidget(new QPushButton(QStringLiteral("Log In")));
  auto* scroll = new QScrollArea();
  scroll->setWidget(new QLabel(QStringLiteral("Main Branch")));
  column->addWidget(scroll);
  scratch.resize(320, 240);
  QImage image(scratch.size(), QImage::Format_ARGB32_Premultiplied);
  scratch.render(&image);
}

}  // namespace tavoro
