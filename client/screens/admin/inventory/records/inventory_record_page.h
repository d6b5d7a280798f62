// The frame the phone pages of inventory records share: the background, an app bar with the
// page's actions and the assistant button, a stack for the page's state (skeleton, not-found text
// or the record), and the breadcrumb "Inventory" › title, which leads back to the inventory list.
#pragma once

#include "app/config/colors_config.h"
#include "app/navigator/session_chrome.h"
#include "locator.h"
#include "shared/states/auth_state.h"
#include "widgets/shared/app_bar/app_bar_breadcrumb.h"
#include "widgets/shared/app_bar/app_zelka_button.h"
#include "widgets/shared/detail/quick_view_details_screen.h"
#include "widgets/shared/label_factory.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tavoro {

inline QVBoxLayout* inventoryRecordColumn(QWidget* widget, int spacing = 0) {
  auto* column = new QVBoxLayout(widget);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(spacing);
  return column;
}

inline QScrollArea* inventoryRecordScroll(QWidget* content, const QString& name) {
  auto* scroll = new QScrollArea();
  scroll->setObjectName(name);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(content);
  return scroll;
}

// The centred not-found text in the secondary text colour.
inline QLabel* inventoryRecordMissing(const QString& text, const QString& name) {
  QLabel* missing = makeLabel(text, LabelStyle(14).centred().coloured(ColorsConfig::dynamicTextSecondary()), nullptr, name);
  missing->setAlignment(Qt::AlignCenter);
  return missing;
}

// Removes (and deletes later) what the stack shows.
inline void inventoryRecordClear(QStackedWidget* stack) {
  while (stack->count() > 0) {
    QWidget* old = stack->widget(0);
    stack->removeWidget(old);
    old->deleteLater();
  }
}

struct InventoryRecordPageParts {
  QStackedWidget* stack = nullptr;
  QWidget* crumbs = nullptr;
};

// Fills `page` (top to bottom): the app bar titled `title` with `actions` (taken over) and the
// assistant button, the stack, and the breadcrumb. The caller shows the breadcrumb only with
// desktop chrome.
inline InventoryRecordPageParts buildInventoryRecordPage(QWidget* page, QVBoxLayout* column, const QString& title,
                                                         QList<QWidget*> actions) {
  page->setAutoFillBackground(true);
  QPalette pal = page->palette();
  pal.setColor(QPalette::Window, ColorsConfig::dynamicBackground());
  page->setPalette(pal);
  AuthState* auth = Locator::instance().find<AuthState>();
  auto* zelka = new AppZelkaButton(ColorsConfig::dynamicPrimary());
  SessionChrome::follow(zelka, auth);
  actions.append(zelka);
  QuickViewDetailsScreenConfig barConfig;
  barConfig.title = title;
  barConfig.actions = actions;
  column->addWidget(new QuickViewDetailsAppBar(barConfig, page));

  InventoryRecordPageParts parts;
  parts.stack = new QStackedWidget(page);
  column->addWidget(parts.stack, 1);
  QPointer<QWidget> self(page);
  auto* crumbs = new AppBreadcrumb({BreadcrumbItem{QStringLiteral("Inventory"),
                                                   [self] {
                                                     if (self) popOrGoPos(self, QStringLiteral("/pos/inventory"));
                                                   }},
                                    BreadcrumbItem{title, {}}},
                                   page);
  SessionChrome::follow(crumbs, auth);
  column->addWidget(crumbs);
  parts.crumbs = crumbs;
  return parts;
}

}  // namespace tavoro
