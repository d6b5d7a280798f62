// The frame of a back-office list page with desktop chrome (products, supplies, inventory,
// expenses), laid out on the page from the top: the app bar (title, subtitle, the refresh action
// and the assistant button), the widgets that sit under the bar (the inventory's tab strip), the
// table in a 16 px margin taking the height left, and the breadcrumb of the page's one item. The
// bar's assistant button and the breadcrumb follow the signed-in state. Objects are named after
// the page: "<name>_app_bar", "<name>_refresh_action", "<name>_table", "<name>_breadcrumb".
#pragma once

#include "widgets/shared/app_bar/app_refresh_action.h"

#include <QList>
#include <QString>

class QWidget;

namespace tavoro {

class AppDataTable;

struct DatatablePageOptions {
  QString name;
  QString title;
  QString subtitle;
  AppRefreshAction::Refresh refresh;
  QList<QWidget*> underBar;
  QString breadcrumb;
};

struct DatatablePageParts {
  AppDataTable* table = nullptr;
  AppRefreshAction* refresh = nullptr;
};

// Builds the frame into `page` (which must have no layout yet).
DatatablePageParts buildDatatablePage(QWidget* page, DatatablePageOptions options);

}  // namespace tavoro
