// The frame of a back-office list page with desktop chrome (products, supplies, inventory,
// expenses), laid out on the page from the top: the app bar (title, subtitle, the refresh action
// and the assistant button), the widgets that sit under the bar (the inventory's tab strip), the
// table in a 16 px margin taking the height left, and the breadcrumb of the page's one item (or
// of the trail given). The
// bar's assistant button and the breadcrumb follow the signed-in state. Objects are named after
// the page: "<name>_app_bar", "<name>_refresh_action", "<name>_table", "<name>_breadcrumb".
#pragma once

#include "app/config/timings.h"
#include "widgets/desktop/datatable/app_data_table.h"
#include "widgets/shared/app_bar/app_bar_breadcrumb.h"
#include "widgets/shared/app_bar/app_refresh_action.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class QTimer;
class QWidget;

namespace tavoro {

struct DatatablePageOptions {
  QString name;
  QString title;
  QString subtitle;
  AppRefreshAction::Refresh refresh;
  QList<QWidget*> underBar;
  QString breadcrumb;
  // A trail of several crumbs instead of the page's one (`breadcrumb` is then not used).
  QList<BreadcrumbItem> breadcrumbItems = {};
  // App-bar actions of the page's own, placed before the refresh action (the page keeps them).
  QList<QWidget*> barActions = {};
};

struct DatatablePageParts {
  AppDataTable* table = nullptr;
  AppRefreshAction* refresh = nullptr;
};

// Builds the frame into `page` (which must have no layout yet).
DatatablePageParts buildDatatablePage(QWidget* page, DatatablePageOptions options);

// A list page's table search. The table reports a change after its own pause; the page then waits
// `pause` more before it searches for the box's trimmed text, so a search leaves about both pauses
// after the last key. Enter searches at once and drops the wait; the clear mark empties the box
// and searches for "". `changed` runs on every reported change and on a clear (the box's clear
// mark follows the text). The wait belongs to this object: gone with the page, it sends nothing.
class DatatablePageSearch : public QObject {
 public:
  DatatablePageSearch(AppDataTable* table, Milliseconds pause, std::function<void(const QString&)> search,
                      std::function<void()> changed, QObject* parent);

  void textChanged();
  void submitted(const QString& text);
  void cleared();

  // The table's pause and the three reports.
  template <typename T>
  void wire(AppDataTableProps<T>& props) {
    props.searchDebounce = timings().datatableSearchDebounce;
    props.onSearchChanged = [this](const QString&) { textChanged(); };
    props.onSearchSubmitted = [this](const QString& text) { submitted(text); };
    props.onSearchCleared = [this] { cleared(); };
  }

 private:
  AppDataTable* _table;
  Milliseconds _pause;
  std::function<void(const QString&)> _search;
  std::function<void()> _changed;
  QTimer* _timer;
};

}  // namespace tavoro
