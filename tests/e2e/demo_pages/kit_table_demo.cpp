// Demo page of the data table for the end-to-end tests:
// - "kit_data_table": an `AppDataTable` over a list of the lists' convention at
//   "/admin/<store>/kit-demo/search" (by "created_at", "DESC" until a header sorts it), with infinite
//   scroll, the toolbar's search (400 ms), a "Status" filter and a sortable "Name" column. Name,
//   status pill, amount and actions cells; the row menu offers "Open" and "Delete". The owner's
//   list state lives here, as a screen keeps it, and rebuilds the table on every change.
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include <qcoro/qcorotask.h>

#include "app/helpers/detached_task.h"
#include "demo_page_registry.h"
#include "shared/lists/search_list_controller.h"
#include "shared/models/json.h"
#include "shared/services/session_api.h"
#include "widgets/desktop/datatable/app_data_table.h"

namespace tavoro::e2e {

namespace {

// Puts a paginated list controller and a table widget together on one page. Actions in the table
// go through callbacks to the controller, and its item, loading and sort signals lead back to
// rebuild(), which reads the controller's present state into fresh props and builds the table from
// them. The chosen filter values are the one piece of list state kept in the page itself. Requests
// are started as detached tasks, not awaited by the handlers.
struct KitTableRow {
  qint64 id = 0;
  QString name;
  QString email;
  QString status;
  double amount = 0;

  static KitTableRow fromJson(const Json& json) {
    KitTableRow row;
    // The type of the default picks the type that is read: a plain 0 here would read the id as
    // int, and a plain 0 for the amount would turn 12.5 into 12. Defaults stand in for absent
    // keys, so a row with just an id gets empty texts, "Pending" and 0.
    row.id = json.value("id", qint64(0));
    row.name = QString::fromStdString(json.value("name", std::string()));
    row.email = QString::fromStdString(json.value("email", std::string()));
    row.status = QString::fromStdString(json.value("status", std::string("Pending")));
    row.amount = json.value("amount", 0.0);
    return row;
  }
};

// For store 5 and "/kit-demo/search" this gives "/admin/5/kit-demo/search"; with no store id the
// segment stays empty. The constructor calls it once, so the list's path does not follow a later
// change of store.
QString kitTableStorePath(const QString& rest) {
  return QStringLiteral("/admin/") + StoreBootstrapApi::_storeId().value_or(QString()) + rest;
}

class KitTableDemo : public QWidget {
 public:
  explicit KitTableDemo(QWidget* parent)
      : QWidget(parent),
        _list(kitTableStorePath(QStringLiteral("/kit-demo/search")), QStringLiteral("created_at"),
              QStringLiteral("DESC"), &KitTableRow::fromJson, this) {
    setObjectName(QStringLiteral("kit_data_table_demo"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    _table = new AppDataTable(this);
    layout->addWidget(_table);
    // The connections stand before load() starts, so its changes reach rebuild(), and _table is
    // already set, because rebuild() uses it without a check.
    connect(&_list, &PaginatedListControllerBase::itemsChanged, this, [this] { rebuild(); });
    connect(&_list, &PaginatedListControllerBase::loadingChanged, this, [this] { rebuild(); });
    connect(&_list, &PaginatedListControllerBase::sortChanged, this, [this] { rebuild(); });
    rebuild();
    runDetached(_list.load(this), QStringLiteral("loading the demo table"));
  }

 private:
  void rebuild() {
    AppDataTableProps<KitTableRow> props;
    props.columns = {
        {QStringLiteral("Name"),
         [](const KitTableRow& r) { return DatatableCell::name(r.name, r.email); }, false, QStringLiteral("name"),
         std::nullopt, false, std::nullopt, 3.0},
        {QStringLiteral("Status"), [](const KitTableRow& r) { return DatatableCell::statusPill(r.status); }, false,
         std::nullopt, std::nullopt, false, 150.0},
        {QStringLiteral("Amount"),
         [](const KitTableRow& r) { return DatatableCell::text(QStringLiteral("\u20B1%1").arg(r.amount, 0, 'f', 2)); },
         true, std::nullopt, std::nullopt, false, 130.0, std::nullopt},
        {QString(),
         [](const KitTableRow&) {
           return DatatableCell::rowActions({{QStringLiteral("Open"), [] {}},
                                             {QStringLiteral("Delete"), [] {}, true, DatatableRowActionTone::danger}});
         },
         false, std::nullopt, std::nullopt, true, 56.0, std::nullopt},
    };
    props.rows = _list.items();
    props.isLoading = _list.isLoading();
    props.isLoadingMore = _list.isLoadingMore();
    // On page 1 of 3 there is more to load; on page 3 of 3 there is not.
    props.hasMore = _list.page() < _list.lastPage();
    props.pagination = _list.pagination();
    props.paginationPayload.page = _list.page();
    props.paginationPayload.limit = _list.limit();
    props.onLimitChanged = [this](qint64 limit) {
      runDetached(_list.changeLimit(this, limit), QStringLiteral("changing the demo table's page size"));
    };
    props.onLoadMore = [this] { _list.startLoadMore(this); };
    props.onSearchChanged = [this](const QString& text) { search(text); };
    // Submitting trims the text, while typing passes it as it stands: " rice " is searched with
    // its spaces until it is submitted as "rice".
    props.onSearchSubmitted = [this](const QString& text) { search(text.trimmed()); };
    props.onSearchCleared = [this] {
      // search() changes only the controller, and the props carry no text for the input, so the
      // field is emptied here.
      _table->searchInput()->clear();
      search(QString());
    };
    props.hasSearchText = !_list.keyword().isEmpty();
    props.searchHint = QStringLiteral("Search items...");
    props.filterFields = {AppFilterField{QStringLiteral("status"), QStringLiteral("Status"), AppFilterFieldType::select,
                                         {QStringLiteral("Pending"), QStringLiteral("Completed")}}};
    props.filterValues = _filters;
    props.onFilterValuesChanged = [this](const AppFilterValues& values) { filter(values); };
    props.onClearFilters = [this] { filter({}); };
    props.emptyText = QStringLiteral("No items found");
    props.onRowTap = [](const KitTableRow&) {};
    props.rowContextMenuItems = [](const KitTableRow& r) {
      return QList<DatatableRowAction>{{QStringLiteral("Open %1").arg(r.name), [] {}}};
    };
    props.sortBy = _list.sortBy();
    props.sortAscending = _list.sortAscending();
    props.onSort = [this](const QString& key, bool ascending) {
      runDetached(_list.applySort(this, key, ascending), QStringLiteral("sorting the demo table"));
    };
    _table->build(props);
  }

  void search(const QString& keyword) {
    runDetached(_list.search(this, keyword), QStringLiteral("searching the demo table"));
  }

  // _filters is set before rebuild(), which hands it back to the table; the other order would show
  // the former choice until the next rebuild. Rebuilding ahead of the request shows the choice
  // without waiting for the reply.
  void filter(const AppFilterValues& values) {
    _filters = values;
    rebuild();
    runDetached(_list.load(this, values.toJson(), true), QStringLiteral("filtering the demo table"));
  }

  SearchListController<KitTableRow> _list;
  AppDataTable* _table = nullptr;
  AppFilterValues _filters;
};

// The page itself is made only when the lambda is called, as a child of the given parent.
const DemoPageRegistration kitTableDemo{QStringLiteral("kit_data_table"),
                                        [](QWidget* parent) { return new KitTableDemo(parent); }};

}  // namespace

}  // namespace tavoro::e2e
