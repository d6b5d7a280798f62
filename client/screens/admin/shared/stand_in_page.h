#pragma once
// The body of a page that keeps its place until its feature lands: a title, one line saying what
// is not available yet, and "Close" (objectName + "_close"), which closes the route the page sits in.
#include "app/config/colors_config.h"
#include "widgets/shared/overlay_route.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavoro {

inline void buildStandInPage(QWidget* page, const QString& objectName, const QString& title, const QString& text) {
  page->setObjectName(objectName);
  page->setAutoFillBackground(true);
  QPalette pal = page->palette();
  pal.setColor(QPalette::Window, ColorsConfig::dynamicSurface());
  page->setPalette(pal);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(24, 24, 24, 24);
  column->setSpacing(12);
  auto* heading = new QLabel(title, page);
  QFont font = heading->font();
  font.setPixelSize(18);
  font.setWeight(QFont::DemiBold);
  heading->setFont(font);
  column->addWidget(heading);
  auto* line = new QLabel(text, page);
  line->setWordWrap(true);
  column->addWidget(line);
  column->addStretch(1);
  auto* close = new QPushButton(QStringLiteral("Close"), page);
  close->setObjectName(objectName + QStringLiteral("_close"));
  QObject::connect(close, &QPushButton::clicked, page, [page] { closeRouteOf(page); });
  column->addWidget(close, 0, Qt::AlignRight);
}

}  // namespace tavoro
