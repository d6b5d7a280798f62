/*
 * Puts together the frame of a table page and times the searches typed into its table. The builder
 * fills the given page and hands back just the table and the refresh action, the two parts a
 * caller goes on to configure. The search helper is driven by the table's reports: a change starts
 * or restarts one single-shot timer, while a submit or a clear stops it and searches directly.
 */
#include "screens/admin/shared/datatable_page.h"

#include "app/config/colors_config.h"
#include "app/navigator/session_chrome.h"
#include "locator.h"
#include "shared/states/auth_state.h"
#include "widgets/desktop/datatable/app_data_table.h"
#include "widgets/shared/app_bar/app_bar.h"
#include "widgets/shared/app_bar/app_bar_breadcrumb.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/app_bar/app_zelka_button.h"

#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace tavoro {

DatatablePageParts buildDatatablePage(QWidget* page, DatatablePageOptions options) {
  const QColor primary = ColorsConfig::dynamicPrimary();
  AuthState* auth = Locator::instance().find<AuthState>();
  DatatablePageParts parts;
  parts.refresh = new AppRefreshAction(std::move(options.refresh), primary);
  parts.refresh->setObjectName(options.name + QStringLiteral("_refresh_action"));
  auto* zelka = new AppZelkaButton(primary);
  SessionChrome::follow(zelka, auth);
  QList<QWidget*> actions = options.barActions;
  actions << parts.refresh << zelka;
  auto* bar = new AppBar(new AppBarTitle(options.title, options.subtitle), actions, primary);
  bar->setObjectName(options.name + QStringLiteral("_app_bar"));

  parts.table = new AppDataTable(page);
  parts.table->setObjectName(options.name + QStringLiteral("_table"));
  parts.table->setTitle(options.title);

  // An empty trail falls back to one crumb that has only its label set.
  auto* crumbs = new AppBreadcrumb(options.breadcrumbItems.isEmpty() ? QList<BreadcrumbItem>{BreadcrumbItem{options.breadcrumb, {}}}
                                                                  : options.breadcrumbItems);
  crumbs->setObjectName(options.name + QStringLiteral("_breadcrumb"));
  SessionChrome::follow(crumbs, auth);

  auto* body = new QWidget(page);
  auto* bodyColumn = new QVBoxLayout(body);
  bodyColumn->setContentsMargins(16, 16, 16, 16);
  bodyColumn->addWidget(parts.table);

  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(bar);
  for (QWidget* widget : options.underBar) column->addWidget(widget);
  // The stretch of 1 gives the body all spare height; the bar, the strips under it and the
  // breadcrumb keep their own.
  column->addWidget(body, 1);
  column->addWidget(crumbs);
  return parts;
}

DatatablePageSearch::DatatablePageSearch(AppDataTable* table, Milliseconds pause,
                                         std::function<void(const QString&)> search, std::function<void()> changed,
                                         QObject* parent)
    : QObject(parent), _table(table), _pause(pause), _search(std::move(search)), _changed(std::move(changed)),
      _timer(new QTimer(this)) {
  _timer->setSingleShot(true);
  _timer->setTimerType(Qt::PreciseTimer);
  // The box is read when the wait ends, not when it starts, so the search uses the latest text.
  connect(_timer, &QTimer::timeout, this, [this] { _search(_table->searchInput()->text().trimmed()); });
}

void DatatablePageSearch::textChanged() {
  if (_changed) _changed();
  // Starting a running timer restarts it: with a pause of 300 ms, changes at 0 and 200 ms give one
  // search, at 500 ms.
  _timer->start(_pause);
}

void DatatablePageSearch::submitted(const QString& text) {
  // Without the stop, a wait still running would repeat this search a moment later.
  _timer->stop();
  _search(text.trimmed());
}

void DatatablePageSearch::cleared() {
  // Ends the wait of earlier typing first, so it adds no second search after the one for the empty
  // text.
  _timer->stop();
  _table->searchInput()->clear();
  _search(QString());
  if (_changed) _changed();
}

}  // namespace tavoro
