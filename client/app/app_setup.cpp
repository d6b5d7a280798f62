/*
 * Builds the page that stands in for the app when starting it has failed. failureLabel makes each
 * piece of text, and showStartupFailure stacks them in one column, gives the page to the host and
 * then reports the first frame. The colours come from ColorsConfig, which answers with its light
 * set while no theme service is registered, so the page does not depend on one.
 */
#include "app/app_setup.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include "app/config/colors_config.h"
#include "app/helpers/debug.h"
#include "app/helpers/error_text.h"
#include "tavoro/engine/engine.h"

namespace tavoro {

namespace {

QLabel* failureLabel(const QString& text, int pixelSize, bool bold, const QColor& color,
                     const QString& name, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setAlignment(Qt::AlignHCenter);
  label->setWordWrap(true);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  QFont font = label->font();
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  label->setFont(font);
  label->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
  return label;
}

}  // namespace

void showStartupFailure(engine::AppHost& host, const std::exception_ptr& failure) {
  // Built from plain widgets and the default colours: the failure may have come before the
  // theme or the fonts were ready.
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("startup_failure"));
  // A plain child widget paints its palette's Window colour only with auto-fill on; without it the
  // background set below would not show.
  page->setAutoFillBackground(true);
  QPalette palette = page->palette();
  palette.setColor(QPalette::Window, ColorsConfig::dynamicBackground());
  page->setPalette(palette);

  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(32, 32, 32, 32);
  column->setSpacing(12);
  // One part of the spare height goes above the text and two parts below: of 300 spare pixels, 100
  // above and 200 below.
  column->addStretch(1);
  column->addWidget(failureLabel(QStringLiteral("Tavoro could not start"), 22, true,
                                 ColorsConfig::dynamicTextPrimary(),
                                 QStringLiteral("startup_failure_title"), page));
  column->addWidget(failureLabel(
      QStringLiteral("Something went wrong while the app was starting. Close Tavoro and open it "
                     "again. If this keeps happening, contact your administrator."),
      15, false, ColorsConfig::dynamicTextSecondary(), QStringLiteral("startup_failure_message"),
      page));
  if (Debug::development()) {
    column->addWidget(failureLabel(errorText(failure), 13, false, ColorsConfig::dynamicTextSecondary(),
                                   QStringLiteral("startup_failure_details"), page));
  }
  column->addStretch(2);

  // The page goes in before the first frame is reported, so the view already holds it when the
  // engine is told to show.
  host.setRootView(page);
  host.firstFrameReady();
}

}  // namespace tavoro
