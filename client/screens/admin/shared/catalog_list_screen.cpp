/*
 * Puts an app bar, a bar of active filter chips and a CardListView into one page and turns their
 * input into calls on the controller. Those calls go through _ops, a set of functions that is
 * empty until _attach fills it along with the model. Sort changes come back through the
 * controller's sortChanged signal and filter values through setFilterValues; both end in
 * _showFilterState, which redraws button and chips. Search runs through a separate page whose
 * result sets the keyword and starts a search. The first load waits for the list's first paint.
 */
#include "screens/admin/shared/catalog_list_screen.h"

#include "app/config/colors_config.h"
#include "screens/admin/shared/catalog_list_state.h"
#include "shared/filters/active_filters.h"
#include "widgets/mobile/search/keyword_search_screen.h"
#include "widgets/shared/filters/active_filters_bar.h"
#include "widgets/shared/filters/app_filter_button.h"
#include "widgets/shared/app_bar/app_bar.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/app_bar/app_refresh_action.h"
#include "widgets/shared/app_bar/app_zelka_button.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/icons/app_icons.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tavoro {

namespace {

// The keyword search page, with the selected store's recent searches.
QCoro::Task<std::optional<QString>> openKeywordSearchPage(QWidget* context, QString title, QString hint,
                                                          QString initial) {
  // Not a coroutine itself: the arguments are moved on and the search page's own task is returned.
  KeywordSearchOptions options;
  options.historyStorage = KeywordSearchHistorySource{catalogListStoreId()};
  return KeywordSearchScreen::open(context, std::move(title), std::move(hint), std::move(initial), std::move(options));
}

}  // namespace

CatalogListScreen::CatalogListScreen(CatalogListScreenOptions options, PaginatedListControllerBase* controller,
                                     QWidget* parent)
    : QWidget(parent), _options(std::move(options)), _controller(controller), _opener(&openKeywordSearchPage) {
  setObjectName(QStringLiteral("catalog_list_screen"));

  // Title: the title over the subtitle, or (searching) the read-only search field.
  _titleStack = new QStackedWidget();
  // Index 0 of the stack; the search field added below becomes index 1, and _showSearchState
  // relies on that order.
  _titleStack->addWidget(new AppBarTitle(_options.title, _options.subtitle));
  _searchField = new QLineEdit();
  _searchField->setObjectName(QStringLiteral("list_search_field"));
  _searchField->setReadOnly(true);
  _searchField->setFixedHeight(40);
  _searchField->setPlaceholderText(_options.searchHint);
  _searchField->setCursor(Qt::PointingHandCursor);
  _searchField->addAction(AppIcons::icon(AppIcon::search, ColorsConfig::dynamicTextSecondary()),
                          QLineEdit::LeadingPosition);
  _clearAction = _searchField->addAction(AppIcons::icon(AppIcon::close, ColorsConfig::dynamicTextSecondary()),
                                         QLineEdit::TrailingPosition);
  _clearAction->setObjectName(QStringLiteral("list_search_clear"));
  _clearAction->setToolTip(tr("Clear"));
  _clearAction->setVisible(false);
  connect(_clearAction, &QAction::triggered, this, &CatalogListScreen::closeSearch);
  // A read-only line edit has no click signal, so eventFilter watches for the mouse release.
  _searchField->installEventFilter(this);
  _titleStack->addWidget(_searchField);

  _searchButton = new CompactIconButton(AppIcon::search);
  _searchButton->setObjectName(QStringLiteral("list_search_button"));
  _searchButton->setAccessibleName(tr("Search"));
  _searchButton->setToolTip(tr("Search"));
  connect(_searchButton, &QToolButton::clicked, this, &CatalogListScreen::toggleSearch);

  // Reports a changed sort through the sort handler; without sort options there is no sort choice.
  AppFilterButton::SortChanged onSort;
  if (!_options.sortOptions.isEmpty()) {
    // The choice only goes to the controller; the button's own display is set again when
    // sortChanged arrives.
    onSort = [this](const AppSortValue& sort) { applySortChoice(sort.key, sort.ascending); };
  }
  _filterButton = new AppFilterButton(_options.filterFields, _options.filterValues, _options.onFiltersChanged,
                                      ColorsConfig::dynamicPrimary(), tr("Filter ") + _options.title,
                                      _options.sortOptions, _currentSort(), std::move(onSort));
  _filterButton->setObjectName(QStringLiteral("list_filter_button"));
  _filterButton->setAccessibleName(tr("Filter ") + _options.title);

  auto* refresh = new AppRefreshAction([this]() -> QCoro::Task<void> {
    // Not a coroutine: hands back the controller's load.
    if (!_controller || !_ops.refresh) return []() -> QCoro::Task<void> { co_return; }();
    // The task is returned to the action, so the action can follow the load to its end, unlike the
    // detached refresh started by a pull.
    return _ops.refresh(QPointer<QObject>(this));
  });
  refresh->setObjectName(QStringLiteral("list_refresh_action"));
  _refreshAction = refresh;

  QList<QWidget*> actions{_searchButton, _filterButton};
  actions += _options.extraActions;
  actions << refresh << new AppZelkaButton();
  _appBar = new AppBar(_titleStack, actions);

  _filtersBar = new ActiveFiltersBar({}, [this] { clearFiltersAndSort(); });

  _view = new CardListView();
  _view->setObjectName(QStringLiteral("catalog_list"));
  _view->setAccessibleName(_options.title);
  _view->setLoadMoreDistance(loadMoreDistance);
  // A floating button lies over the list's lower edge, so the last card needs more room to scroll
  // clear of it.
  _view->setBottomPadding(_options.floatingButton ? 88 : 8);
  _view->setEmptyMessage(_options.emptyMessage);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(_appBar);
  column->addWidget(_filtersBar);
  column->addWidget(_view, 1);

  if (_options.floatingButton) {
    _options.floatingButton->setParent(this);
    // setParent() hides a widget, so it has to be shown again. It is in no layout;
    // _placeFloatingButton positions it.
    _options.floatingButton->show();
    _options.floatingButton->raise();
  }

  connect(_view, &CardListView::refreshRequested, this, [this] {
    // The operations are looked up when the signal arrives, not when it is connected, because
    // _attach sets them only after this constructor.
    if (_controller && _ops.refresh) runDetached(_ops.refresh(this), QStringLiteral("refreshing a list"));
  });
  connect(_view, &CardListView::rowTapped, this, [this](int row) {
    if (_ops.tap) _ops.tap(row);
  });
  if (_controller) connect(_controller, &PaginatedListControllerBase::sortChanged, this, &CatalogListScreen::_showFilterState);
  _showFilterState();
  // The first page is asked for once the list has been painted.
  connect(_view, &CardListView::firstPainted, this, [this] {
    if (_firstLoadStarted) return;
    _firstLoadStarted = true;
    // Queued so that the load does not start inside the paint event, where its state changes would
    // alter the list's geometry. With the screen as context, the call is dropped if the screen is
    // destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this] {
          if (_controller && _ops.refresh) runDetached(_ops.refresh(this), QStringLiteral("loading a list"));
        },
        Qt::QueuedConnection);
  });
}

// Must run before the first load is due. When there is a controller, applySort and clearSort have
// to be set, since they are called without a check, while refresh, search and tap may be left
// empty.
void CatalogListScreen::_attach(PaginatedListModelBase* model, Ops ops, QList<CatalogListItemCardData> skeletons) {
  _model = model;
  _ops = std::move(ops);
  // The placeholders go in before the model, so a model that is already loading shows the right
  // ones from the start.
  _view->setSkeletonCards(std::move(skeletons));
  _view->setListModel(model);
}

// Only updates what is displayed: onFiltersChanged is not called, so an owner can pass values back
// from that handler without a loop.
void CatalogListScreen::setFilterValues(AppFilterValues values) {
  _options.filterValues = std::move(values);
  _showFilterState();
}

void CatalogListScreen::setFilterFields(QList<AppFilterField> fields) {
  _options.filterFields = std::move(fields);
  _filterButton->setFields(_options.filterFields);
  _showFilterState();
}

AppSortValue CatalogListScreen::_currentSort() const {
  if (!_controller) return {};
  return {_controller->sortBy(), _controller->sortAscending()};
}

// The filter button and the chips follow the values and the controller's sort.
void CatalogListScreen::_showFilterState() {
  const AppSortValue sort = _currentSort();
  _filterButton->setValues(_options.filterValues);
  _filterButton->setSort(sort);
  QList<ActiveFilter> chips;
  // Chips come in a fixed order: the sort, the extra chips, then the filters. If there are no
  // filter fields, no active sort and no extra chips, the list stays empty.
  if (!_options.filterFields.isEmpty() || sort.isActive() || _options.extraChips) {
    chips = activeSortChips(
        [self = QPointer<CatalogListScreen>(this)] {
          // The chip's callback may outlive the screen, hence the guarded pointer rather than a
          // plain this.
          if (self && self->_controller) runDetached(self->_ops.clearSort(QPointer<QObject>(self.data())), QStringLiteral("clearing a list's sort"));
        },
        _options.sortOptions, sort);
    if (_options.extraChips) chips += _options.extraChips();
    chips += activeFilterChips(_options.filterFields, _options.onFiltersChanged, _options.filterValues);
  }
  _filtersBar->setFilters(chips);
}

// A missing or empty field means no sort, and the direction is then ignored. The chips are not
// touched here; they follow the controller's signal.
void CatalogListScreen::applySortChoice(const std::optional<QString>& field, bool ascending) {
  if (!_controller) return;
  if (field && !field->isEmpty()) {
    runDetached(_ops.applySort(this, *field, ascending), QStringLiteral("sorting a list"));
  } else {
    runDetached(_ops.clearSort(this), QStringLiteral("clearing a list's sort"));
  }
}

void CatalogListScreen::clearFiltersAndSort() {
  // The sort belongs to the controller and the filter values to the owner, so each is cleared
  // through its own path.
  if (_controller) runDetached(_ops.clearSort(this), QStringLiteral("clearing a list's sort"));
  if (_options.onClearFilters) _options.onClearFilters();
}

void CatalogListScreen::toggleSearch() {
  // While a search is open the same button shows a close icon, so a click ends the search instead
  // of opening the page.
  if (_searchOpen) {
    closeSearch();
    return;
  }
  runDetached(_openSearchPage(), QStringLiteral("opening the list's search"));
}

QCoro::Task<void> CatalogListScreen::_openSearchPage() {
  QPointer<CatalogListScreen> self{this};
  // The flag keeps a second tap from opening another search page while one is still up.
  if (_searchPageShown || !_opener) co_return;
  _searchPageShown = true;
  // A local copy keeps the function object alive while the coroutine is suspended, even if the
  // member is replaced or the screen goes away.
  const SearchPageOpener opener = _opener;
  const std::optional<QString> result = co_await opener(this, _options.searchHint, _options.searchHint, _keyword);
  // The screen may have been destroyed during the wait, so this check has to come before any
  // member is touched.
  if (!self) co_return;
  _searchPageShown = false;
  // No result means the page was left without a search, and the current keyword stays. An empty
  // text is a result: it opens the search field and searches with no keyword.
  if (!result) co_return;
  _searchOpen = true;
  _keyword = *result;
  _showSearchState();
  _runSearch(_keyword);
}

void CatalogListScreen::closeSearch() {
  _searchOpen = false;
  _keyword.clear();
  _showSearchState();
  // Searching for an empty keyword is what tells the controller and the listeners of searched()
  // that the search is over.
  _runSearch(QString());
}

void CatalogListScreen::_runSearch(const QString& keyword) {
  if (_controller && _ops.search) runDetached(_ops.search(this, keyword), QStringLiteral("searching a list"));
  // Sent as soon as the search has been started, without waiting for its results, and also when
  // there is no controller.
  emit searched(keyword);
}

void CatalogListScreen::_showSearchState() {
  _searchField->setText(_keyword);
  // Setting the visibility here keeps the clear action away from an open search with an empty
  // keyword.
  _clearAction->setVisible(!_keyword.isEmpty());
  _titleStack->setCurrentIndex(_searchOpen ? 1 : 0);
  _searchButton->setIconKind(_searchOpen ? AppIcon::close : AppIcon::search);
  _searchButton->setToolTip(_searchOpen ? tr("Close search") : tr("Search"));
}

bool CatalogListScreen::eventFilter(QObject* watched, QEvent* event) {
  // A tap on the read-only field opens the search page again.
  if (watched == _searchField && event->type() == QEvent::MouseButtonRelease) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::LeftButton) {
      runDetached(_openSearchPage(), QStringLiteral("opening the list's search"));
      // The release is consumed, so the line edit does not handle it as well.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void CatalogListScreen::_placeFloatingButton() {
  QWidget* button = _options.floatingButton;
  if (!button) return;
  const QSize hint = button->sizeHint();
  // Keeps 16 px to the right and bottom edges: in a screen 400 px wide, a button 56 px wide starts
  // at x = 328.
  button->setGeometry(width() - 16 - hint.width(), height() - 16 - hint.height(), hint.width(), hint.height());
  button->raise();
}

void CatalogListScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // No layout moves the floating button, so it is placed anew on every resize, including the one
  // before the screen first shows.
  _placeFloatingButton();
}

}  // namespace tavoro
