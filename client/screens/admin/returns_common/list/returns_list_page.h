#pragma once
// The page of a return list (customer or supplier, the twins differ only in what `Twin` gives):
// it owns the twin's list controller (registered by type while the page lives), the filter values
// (always the key "status") and the phone search state, and shows the phone card list
// (`ReturnsPhoneView`) or, with desktop chrome, the table (`ReturnsTableView`) over the same
// controller. Each presentation loads page 1 after its first frame.
//
// A row, a card or "Quick View" opens the twin's quick view (the right sidebar with desktop
// chrome, else a pushed page); the list reloads page 1 only when the twin says so. "New Return"
// opens the twin's source picker, then pushes "<base>/new?<key>=<id>" and reloads page 1 when that
// page closes with true. Every flow checks that the page still exists after each wait.
//
// `Twin` gives: `Record`, `Controller` (a `ReturnsListController<Record>` with a
// `filtersChanged` signal), `texts()`, `sortOptions()`, `columns()`, `card(record)`,
// `basePath`, `createQueryKey`, `pickSource(context)` (the chosen source's id or none) and
// `quickView(context, record)` (true: reload page 1).
#include <QPointer>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariant>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/navigator/session_chrome.h"
#include "app/router/app_router.h"
#include "locator.h"
#include "screens/admin/returns_common/return_rules.h"
#include "screens/admin/returns_common/returns_list_query.h"
#include "screens/admin/shared/card_list_model.h"
#include "screens/admin/shared/datatable_page.h"
#include "screens/admin/shared/paginated_card_list.h"
#include "shared/filters/active_filters.h"
#include "shared/filters/filter_definitions.h"
#include "shared/helpers/text_helper.h"
#include "shared/states/auth_state.h"
#include "widgets/desktop/datatable/app_data_table.h"
#include "widgets/desktop/datatable/datatable_list_props.h"
#include "widgets/mobile/search/keyword_search_screen.h"
#include "widgets/shared/app_bar/app_bar.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/app_bar/app_refresh_action.h"
#include "widgets/shared/app_bar/app_zelka_button.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/app_bar/list_search_title.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/date_range/app_date_range_picker.h"
#include "widgets/shared/filters/active_filters_bar.h"
#include "widgets/shared/filters/app_filter_button.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/responsive_host.h"

#include <QLineEdit>

namespace tavoro {

// The texts and names that tell the twins apart.
struct ReturnsListTexts {
  QString name;          // objects' prefix and module key: "customer_returns"
  QString defaultTitle;  // "Customer Returns"
  QString subtitle;
  QString filterSheetTitle;
  QString emptyText;
  QString what;  // for the log: "customer returns"
};

// What both twins' pages hold that needs no record type: the filter values, the phone search
// state and their signals.
class ReturnsListScreenBase : public QWidget {
  Q_OBJECT
 public:
  static inline const QString searchHint = QStringLiteral("Search by code, reason, or notes...");
  static inline const QString createLabel = QStringLiteral("New Return");
  static inline const QString breadcrumbRoot = QStringLiteral("Returns");

  ReturnsListScreenBase(ReturnsListTexts texts, QWidget* parent);

  const ReturnsListTexts& texts() const { return _texts; }
  // The store's label of the module, else the default title.
  QString title() const;
  // The one filter field: the status.
  static QList<AppFilterField> _filterFields() { return {returnStatusFilterField()}; }

  const AppFilterValues& filterValues() const { return _filterValues; }
  // Phone: the search box replaces the title while a keyword from the search page is in force.
  bool isSearchShown() const { return _searchShown; }
  const QString& searchText() const { return _searchText; }

  // Runs a flow of this page on its own (failures are logged, never thrown into a slot).
  void startFlow(QCoro::Task<void> task, const char* what);

 signals:
  void filterValuesChanged();
  void searchStateChanged();

 protected:
  ReturnsListTexts _texts;
  AppFilterValues _filterValues;
  bool _searchShown = false;
  bool _searchPageOpen = false;
  QString _searchText;
};

// True only for a bool true (what a page pops with after a change).
bool returnsListAnsweredTrue(const QVariant& result);

template <typename Twin>
class ReturnsTableView;
template <typename Twin>
class ReturnsPhoneView;

template <typename Twin>
class ReturnsListScreen : public ReturnsListScreenBase {
 public:
  using Record = typename Twin::Record;
  using Controller = typename Twin::Controller;

  explicit ReturnsListScreen(QWidget* parent = nullptr)
      : ReturnsListScreenBase(Twin::texts(), parent), _lease(Locator::instance().lease(std::make_unique<Controller>())) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    _host = new ResponsiveHost([this] { return new ReturnsPhoneView<Twin>(this); },
                               [this] { return new ReturnsTableView<Twin>(this); }, this);
    column->addWidget(_host);
  }

  Controller* controller() const { return _lease.get(); }
  ResponsiveHost* host() const { return _host; }
  ReturnsTableView<Twin>* tableView() const { return dynamic_cast<ReturnsTableView<Twin>*>(_host->desktopView()); }
  ReturnsPhoneView<Twin>* phoneView() const { return dynamic_cast<ReturnsPhoneView<Twin>*>(_host->phoneView()); }

  // The new values replace the page's (the key "status" always held) and their status applies.
  void _onFilterValuesChanged(const AppFilterValues& values) {
    _filterValues = values;
    if (!_filterValues.contains(kReturnsListStatusKey)) _filterValues.set(kReturnsListStatusKey, std::nullopt);
    emit filterValuesChanged();
    if (controller())
      startFlow(controller()->applyStatus(this, _filterValues.value(kReturnsListStatusKey)), "filtering the list");
  }
  // No status and no dates; keyword and sort stay.
  void _clearFilters() {
    _filterValues.set(kReturnsListStatusKey, std::nullopt);
    emit filterValuesChanged();
    if (controller()) startFlow(controller()->clearFilters(this), "clearing the list filters");
  }
  void _applyDateRange(const AppDateRange& range) {
    if (controller()) startFlow(controller()->applyDateRange(this, range), "picking the list period");
  }
  void _clearDateFilter() { _applyDateRange(AppDateRange()); }

  // Phone: opens the search page while the search is hidden, else hides it and searches "".
  void _toggleSearch() {
    if (!_searchShown) {
      startFlow(_openSearchScreen(), "searching the list");
      return;
    }
    _clearSearch();
  }
  // The keyword search page (no suggestions, no history) over the current text; a keyword that
  // comes back shows the search and is searched at once. Going back changes nothing.
  QCoro::Task<void> _openSearchScreen() {
    QPointer<ReturnsListScreenBase> self{this};
    if (_searchPageOpen) co_return;
    _searchPageOpen = true;
    const std::optional<QString> keyword = co_await KeywordSearchScreen::open(this, searchHint, searchHint, _searchText);
    if (!self) co_return;
    _searchPageOpen = false;
    if (!keyword || keyword->trimmed().isEmpty()) co_return;
    _searchShown = true;
    _searchText = keyword->trimmed();
    emit searchStateChanged();
    _onSearchSubmit(_searchText);
  }
  // Searches the trimmed text at once.
  void _onSearchSubmit(const QString& text) {
    if (controller()) startFlow(controller()->search(this, text.trimmed()), "searching the list");
  }
  // Hides the search, empties it and searches "".
  void _clearSearch() {
    _searchShown = false;
    _searchText.clear();
    emit searchStateChanged();
    if (controller()) startFlow(controller()->search(this, QString()), "clearing the list search");
  }

  // Page 1 again, filters, keyword and sort kept.
  QCoro::Task<void> reload() {
    if (!controller()) co_return;
    co_await controller()->load(QPointer<QObject>(this), std::nullopt, true);
  }

  QCoro::Task<void> _openQuickView(Record record) {
    QPointer<ReturnsListScreenBase> self{this};
    const bool changed = co_await Twin::quickView(QPointer<QWidget>(this), std::move(record));
    if (!self || !changed) co_return;
    co_await reload();
  }

  // The source picker, then the create page for the chosen source.
  QCoro::Task<void> _openCreate() {
    QPointer<ReturnsListScreenBase> self{this};
    const std::optional<Id> source = co_await Twin::pickSource(QPointer<QWidget>(this));
    if (!self || !source) co_return;
    co_await _createFrom(*source);
  }
  // Pushes "<base>/new?<key>=<id>" expecting true or false; page 1 again on true.
  QCoro::Task<void> _createFrom(Id source) {
    QPointer<ReturnsListScreenBase> self{this};
    if (source.isNone() || source.toText().isEmpty()) co_return;  // the pickers offer no such row
    const QString location =
        posSubPath(Twin::basePath, QStringLiteral("new"), {{Twin::createQueryKey, source.toText()}});
    const QVariant result = co_await pushPos(this, location);
    if (!self || !returnsListAnsweredTrue(result)) co_return;
    co_await reload();
  }

 private:
  Locator::Lease<Controller> _lease;
  ResponsiveHost* _host = nullptr;
};

// The columns both twins show, in order: "Code" (the code, semi-bold, over the party's name
// unless "—"), the source reference (`sourceLabel`, "—" when missing), "Return Date" (descending
// on its first click), "Items", "Total" (numeric), "Status" and the "Quick View" actions. A twin
// may insert its own columns before "Status" (at `returnsListStatusColumn`).
inline constexpr int returnsListStatusColumn = 5;
template <typename Record>
QList<AppDataTableColumn<Record>> returnsListColumns(QString sourceLabel, std::function<QString(const Record&)> party,
                                                     std::function<QString(const Record&)> source,
                                                     std::function<QString(const Record&)> date,
                                                     std::function<std::pair<QString, StatusTone>(const Record&)> status) {
  QList<AppDataTableColumn<Record>> columns;
  addDatatableColumn<Record>(columns, QStringLiteral("Code"), 200, QStringLiteral("code"), [party](const Record& r) {
    const QString name = party(r);
    return DatatableCell::twoLine(r.codeDisplay(), name == kReturnBlank ? std::nullopt : std::optional<QString>(name), 1,
                                  1, false, 600);
  });
  addDatatableColumn<Record>(columns, std::move(sourceLabel), 180, std::nullopt,
                             [source](const Record& r) { return DatatableCell::twoLine(source(r)); });
  addDatatableColumn<Record>(columns, QStringLiteral("Return Date"), 118, QStringLiteral("return_date"),
                             [date](const Record& r) { return DatatableCell::twoLine(date(r)); })
      .descFirst = true;
  addDatatableColumn<Record>(columns, QStringLiteral("Items"), 88, std::nullopt, [](const Record& r) {
    return DatatableCell::twoLine(formatCustomerReturnItemCount(r.itemCount));
  });
  AppDataTableColumn<Record>& total = addDatatableColumn<Record>(
      columns, QStringLiteral("Total"), 112, QStringLiteral("total"),
      [](const Record& r) { return DatatableCell::twoLine(formatCustomerReturnAmount(r.total), std::nullopt, 1, 1, true); });
  total.numeric = true;
  total.alignRight = true;
  addDatatableColumn<Record>(columns, QStringLiteral("Status"), 130, QStringLiteral("status"), [status](const Record& r) {
    const auto [label, tone] = status(r);
    return DatatableCell::statusPill(label, tone);
  });
  // The one action ("Quick View") comes from the row's menu as the button opens it.
  addDatatableColumn<Record>(columns, QString(), 52, std::nullopt, [](const Record&) {
    return DatatableCell::tableRowActions();
  }).alignRight = true;
  return columns;
}

// The refresh action's task: page 1 again while the page lives.
template <typename Twin>
AppRefreshAction::Refresh returnsListReload(QPointer<ReturnsListScreen<Twin>> page) {
  return [page]() -> QCoro::Task<void> {
    // Not a coroutine: hands back the page's reload.
    if (!page) return []() -> QCoro::Task<void> { co_return; }();
    return page->reload();
  };
}

template <typename Twin>
PrimaryButton* returnsListCreateButton(ReturnsListScreen<Twin>* screen, QWidget* parent) {
  QPointer<ReturnsListScreen<Twin>> page(screen);
  auto* button = new PrimaryButton(ReturnsListScreenBase::createLabel, [page] {
    if (page) page->startFlow(page->_openCreate(), "starting a return");
  }, parent);
  button->setLeadingIcon(AppIcon::add);
  return button;
}

// Page 1 after the first frame of `view`, while the page is still there.
template <typename Twin>
void returnsListLoadAfterFirstFrame(QWidget* view, QPointer<ReturnsListScreen<Twin>> page) {
  QTimer::singleShot(0, view, [page] {
    if (page) page->startFlow(page->reload(), "loading the list");
  });
}

// With desktop chrome: the app bar (title, subtitle, refresh, assistant), the table with its
// search, status filter, "Date" picker and "New Return", and the breadcrumb "Returns" › title.
template <typename Twin>
class ReturnsTableView : public QWidget {
 public:
  using Record = typename Twin::Record;
  using Controller = typename Twin::Controller;

  explicit ReturnsTableView(ReturnsListScreen<Twin>* screen, QWidget* parent = nullptr)
      : QWidget(parent), _screen(screen), _ctrl(screen->controller()) {
    const ReturnsListTexts& texts = screen->texts();
    setObjectName(texts.name + QStringLiteral("_desktop_view"));
    kit::followPageBackground(this);
    DatatablePageOptions options{texts.name, screen->title(), texts.subtitle, returnsListReload<Twin>(screen), {}, {}};
    options.breadcrumbItems = {BreadcrumbItem{ReturnsListScreenBase::breadcrumbRoot, {}},
                               BreadcrumbItem{texts.defaultTitle, {}}};
    _table = buildDatatablePage(this, std::move(options)).table;
    _table->searchInput()->setAccessibleName(ReturnsListScreenBase::searchHint);

    _datePicker = new AppDateRangePicker(QStringLiteral("Date"), _ctrl ? _ctrl->dateRange() : AppDateRange(),
                                         AppDateRangePicker::listPresets(), AppDateRangePicker::allModes(), this);
    _datePicker->setObjectName(texts.name + QStringLiteral("_date_picker"));
    _datePicker->setOnChanged([this](const AppDateRange& range) {
      if (_screen) _screen->_applyDateRange(range);
    });

    _createButton = returnsListCreateButton<Twin>(screen, this);
    _createButton->setObjectName(texts.name + QStringLiteral("_new_return_button"));
    _createButton->setButtonWidth(150);
    _createButton->setButtonHeight(40);

    // The page's own wait after the table's; Enter and the clear mark search at once.
    QPointer<Controller> ctrl(_ctrl);
    _search = new DatatablePageSearch(
        _table, timings().listSearchDebounce,
        [ctrl, page = QPointer<ReturnsListScreen<Twin>>(screen)](const QString& text) {
          if (ctrl && page) runDetached(ctrl->search(QPointer<QObject>(page.data()), text), QStringLiteral("searching the list"));
        },
        [this] { _scheduleRebuild(); }, this);

    if (_ctrl) {
      for (auto signal : {&PaginatedListControllerBase::itemsChanged, &PaginatedListControllerBase::loadingChanged,
                          &PaginatedListControllerBase::sortChanged, &PaginatedListControllerBase::errorChanged})
        connect(_ctrl, signal, this, [this] { _scheduleRebuild(); });
      connect(_ctrl, &Controller::filtersChanged, this, [this] { _scheduleRebuild(); });
    }
    connect(screen, &ReturnsListScreenBase::filterValuesChanged, this, [this] { _scheduleRebuild(); });
    rebuild();
    returnsListLoadAfterFirstFrame<Twin>(this, screen);
  }

  AppDataTable* table() const { return _table; }
  PrimaryButton* createButton() const { return _createButton; }
  AppDateRangePicker* datePicker() const { return _datePicker; }

  void rebuild() {
    _rebuildQueued = false;
    if (!_ctrl || !_screen) return;
    QPointer<ReturnsListScreen<Twin>> page(_screen);
    AppDataTableProps<Record> props;
    props.columns = Twin::columns();
    fillDatatableListProps(props, *_ctrl);
    props.cellContext = TextHelper::currencySymbol();  // the amounts' money
    props.searchHint = ReturnsListScreenBase::searchHint;
    props.hasSearchText = !_table->searchInput()->text().isEmpty();
    _search->wire(props);
    // Infinite scroll and the rows-per-page menu; no page-change action, so no page buttons.
    wireDatatablePaging(props, _ctrl.data(), QPointer<QObject>(_screen.data()), _screen->texts().what);
    props.filterFields = ReturnsListScreenBase::_filterFields();
    props.filterValues = _screen->filterValues();
    props.onFilterValuesChanged = [page](const AppFilterValues& values) {
      if (page) page->_onFilterValuesChanged(values);
    };
    props.onClearFilters = [page] {
      if (page) page->_clearFilters();
    };
    _datePicker->setValue(_ctrl->dateRange());
    props.dateRangePicker = _datePicker;
    props.extraActiveFilters = appDateRangeFilterChips(_ctrl->dateRange(), [page] {
      if (page) page->_clearDateFilter();
    });
    props.toolbarActions = {_createButton};
    props.emptyText = _screen->texts().emptyText;
    props.onRetry = [page] {
      if (page) page->startFlow(page->reload(), "loading the list");
    };
    auto open = [page](const Record& record) {
      if (page) page->startFlow(page->_openQuickView(record), "opening a return");
    };
    props.onRowTap = open;
    props.rowContextMenuItems = [open](const Record& record) {
      DatatableRowAction view;
      view.label = QStringLiteral("Quick View");
      view.onTap = [open, record] { open(record); };
      return QList<DatatableRowAction>{view};
    };
    props.onSort = [this](const QString& key, bool ascending) {
      if (_ctrl)
        runDetached(_ctrl->applySort(QPointer<QObject>(_screen.data()), key, ascending), QStringLiteral("sorting the list"));
    };
    _table->build(props);
  }

 private:
  void _scheduleRebuild() {
    if (_rebuildQueued) return;
    _rebuildQueued = true;
    QMetaObject::invokeMethod(this, [this] { rebuild(); }, Qt::QueuedConnection);
  }

  QPointer<ReturnsListScreen<Twin>> _screen;
  QPointer<Controller> _ctrl;
  AppDataTable* _table = nullptr;
  PrimaryButton* _createButton = nullptr;
  AppDateRangePicker* _datePicker = nullptr;
  DatatablePageSearch* _search = nullptr;
  bool _rebuildQueued = false;
};

// Without desktop chrome: the app bar (title or the search box; search toggle, date range, the
// filter and sort sheet, assistant), the chips (sort, date, status, "Clear"), the painted cards
// with pull-to-refresh, and the floating "New Return".
template <typename Twin>
class ReturnsPhoneView : public QWidget {
 public:
  using Record = typename Twin::Record;
  using Controller = typename Twin::Controller;

  explicit ReturnsPhoneView(ReturnsListScreen<Twin>* screen, QWidget* parent = nullptr)
      : QWidget(parent), _screen(screen), _ctrl(screen->controller()) {
    const ReturnsListTexts& texts = screen->texts();
    setObjectName(texts.name + QStringLiteral("_phone_view"));
    kit::followPageBackground(this);
    const QColor primary = ColorsConfig::dynamicPrimary();
    QPointer<ReturnsListScreen<Twin>> page(screen);
    QPointer<Controller> ctrl(_ctrl);

    _searchTitle = new ListSearchTitle(new AppBarTitle(screen->title(), texts.subtitle),
                                       texts.name + QStringLiteral("_search_field"),
                                       texts.name + QStringLiteral("_search_clear"));
    _searchTitle->field()->setAccessibleName(ReturnsListScreenBase::searchHint);
    connect(_searchTitle, &ListSearchTitle::fieldTapped, this, [page] {
      if (page) page->startFlow(page->_openSearchScreen(), "searching the list");
    });
    connect(_searchTitle, &ListSearchTitle::clearTriggered, this, [page] {
      if (page && page->isSearchShown()) page->_clearSearch();
    });
    _searchButton = new CompactIconButton(AppIcon::search);
    _searchButton->setObjectName(texts.name + QStringLiteral("_search_button"));
    connect(_searchButton, &QToolButton::clicked, this, [page] {
      if (page) page->_toggleSearch();
    });
    _dateButton = new AppDateRangeIconButton(_ctrl ? _ctrl->dateRange() : AppDateRange(), [this] {
      runDetached(_pickDateRange(), QStringLiteral("picking the list period"));
    }, primary);
    _dateButton->setObjectName(texts.name + QStringLiteral("_date_button"));
    _dateButton->setToolTip(QStringLiteral("Date range"));
    _filterButton = new AppFilterButton(
        ReturnsListScreenBase::_filterFields(), screen->filterValues(),
        [page](const AppFilterValues& values) {
          if (page) page->_onFilterValuesChanged(values);
        },
        primary, texts.filterSheetTitle, Twin::sortOptions(), {},
        [page, ctrl](const AppSortValue& sort) {
          if (!page || !ctrl) return;
          if (sort.isActive())
            page->startFlow(ctrl->applySort(page.data(), *sort.key, sort.ascending), "sorting the list");
          else
            page->startFlow(ctrl->clearSort(page.data()), "clearing the list sort");
        });
    _filterButton->setObjectName(texts.name + QStringLiteral("_filter_button"));
    _filterButton->setAccessibleName(texts.filterSheetTitle);
    auto* zelka = new AppZelkaButton(primary);
    SessionChrome::follow(zelka, Locator::instance().find<AuthState>());
    auto* bar = new AppBar(_searchTitle, {_searchButton, _dateButton, _filterButton, zelka}, primary);
    bar->setObjectName(texts.name + QStringLiteral("_app_bar"));

    _chips = new ActiveFiltersBar({}, [page] {
      if (page) page->_clearFilters();
    });
    _chips->setObjectName(texts.name + QStringLiteral("_active_filters"));

    _list = PaginatedCardList::create<Record>(_ctrl, &Twin::card, texts.emptyText, this);
    _list->setObjectName(texts.name + QStringLiteral("_list"));
    _list->setTitle(texts.defaultTitle);
    auto* model = static_cast<CardListModel<Record>*>(_list->model());
    connect(_list, &PaginatedCardList::rowTapped, this, [model, page](int row) {
      const Record* record = model->itemAt(row);
      if (record && page) page->startFlow(page->_openQuickView(*record), "opening a return");
    });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(bar);
    column->addWidget(_chips);
    column->addWidget(_list, 1);

    _fab = returnsListCreateButton<Twin>(screen, this);
    _fab->setObjectName(texts.name + QStringLiteral("_new_return_fab"));
    _fab->setBorderRadius(16);
    _fab->setButtonHeight(48);
    _fab->setElevation(3);
    _placeFloatingButton();

    if (_ctrl) {
      connect(_ctrl, &Controller::filtersChanged, this, [this] { _sync(); });
      connect(_ctrl, &PaginatedListControllerBase::sortChanged, this, [this] { _sync(); });
    }
    connect(screen, &ReturnsListScreenBase::filterValuesChanged, this, [this] { _sync(); });
    connect(screen, &ReturnsListScreenBase::searchStateChanged, this, [this] { _sync(); });
    _sync();
    returnsListLoadAfterFirstFrame<Twin>(this, page);
  }

  PaginatedCardList* list() const { return _list; }
  CompactIconButton* searchButton() const { return _searchButton; }
  ListSearchTitle* searchTitle() const { return _searchTitle; }
  AppDateRangeIconButton* dateButton() const { return _dateButton; }
  AppFilterButton* filterButton() const { return _filterButton; }
  ActiveFiltersBar* chips() const { return _chips; }
  PrimaryButton* floatingButton() const { return _fab; }

  // The date-range sheet over the current range (its default presets and modes); a chosen range
  // is applied.
  QCoro::Task<void> _pickDateRange() {
    QPointer<QWidget> self{this};
    if (!_ctrl) co_return;
    const std::optional<AppDateRange> range = co_await AppDateRangePicker::showSheet(this, _ctrl->dateRange());
    if (!self || !range || !_screen) co_return;
    _screen->_applyDateRange(*range);
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    _placeFloatingButton();
  }

 private:
  void _sync() {
    if (!_screen || !_ctrl) return;
    const bool shown = _screen->isSearchShown();
    _searchTitle->showSearch(shown, _screen->searchText().trimmed(), std::nullopt, ReturnsListScreenBase::searchHint);
    _searchButton->setIconKind(shown ? AppIcon::close : AppIcon::search);
    const QString label = shown ? QStringLiteral("Close search") : QStringLiteral("Search");
    _searchButton->setToolTip(label);
    _searchButton->setAccessibleName(label);
    _dateButton->setValue(_ctrl->dateRange());

    const AppSortValue sort{_ctrl->sortBy(), _ctrl->sortAscending()};
    _filterButton->setValues(_screen->filterValues());
    _filterButton->setSort(sort);
    QPointer<ReturnsListScreen<Twin>> page(_screen);
    QPointer<Controller> ctrl(_ctrl);
    QList<ActiveFilter> chips = activeSortChips(
        [page, ctrl] {
          if (page && ctrl) page->startFlow(ctrl->clearSort(page.data()), "clearing the list sort");
        },
        Twin::sortOptions(), sort);
    chips += appDateRangeFilterChips(_ctrl->dateRange(), [page] {
      if (page) page->_clearDateFilter();
    });
    chips += activeFilterChips(
        ReturnsListScreenBase::_filterFields(),
        [page](const AppFilterValues& values) {
          if (page) page->_onFilterValuesChanged(values);
        },
        _screen->filterValues());
    _chips->setFilters(chips);
  }

  void _placeFloatingButton() {
    const QSize hint = _fab->sizeHint();
    _fab->setGeometry(width() - 16 - hint.width(), height() - 16 - hint.height(), hint.width(), hint.height());
    _fab->raise();
  }

  QPointer<ReturnsListScreen<Twin>> _screen;
  QPointer<Controller> _ctrl;
  ListSearchTitle* _searchTitle = nullptr;
  CompactIconButton* _searchButton = nullptr;
  AppDateRangeIconButton* _dateButton = nullptr;
  AppFilterButton* _filterButton = nullptr;
  ActiveFiltersBar* _chips = nullptr;
  PaginatedCardList* _list = nullptr;
  PrimaryButton* _fab = nullptr;
};

}  // namespace tavoro
