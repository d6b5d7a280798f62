// A whole phone list page over a paged list controller: an app bar (drawer button, title and
// subtitle or the read-only search field, then search, filter, refresh and assistant actions), the
// active-filters bar, and the card list with skeleton cards (the screen's own), pull-to-refresh,
// a spinner row while a later page exists and the next page asked for within 200 px of the end.
// The first page is loaded after the first frame.
//
// The search button opens the keyword search page; a text it returns (an empty one too) opens the
// search bar and searches for it; closing the search searches for everything again. The filter
// button ("Filter " + title) offers the screen's filter fields and sort options and hides itself
// without either; the active-filters bar shows the sort chip and one chip per filter with a value,
// and its "Clear" runs the controller's `clearSort`, then `onClearFilters`. The owner keeps the
// filter values: it hears of new ones through `onFiltersChanged` and hands them back with
// `setFilterValues`.
#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "app/helpers/detached_task.h"
#include "shared/filters/active_filters.h"
#include "shared/filters/filter_definitions.h"
#include "screens/admin/shared/card_list_model.h"
#include "screens/admin/shared/card_list_view.h"

class QLabel;
class QLineEdit;
class QStackedWidget;
class QHBoxLayout;
class QVBoxLayout;

namespace tavoro {

class ActiveFiltersBar;
class AppBar;
class AppFilterButton;
class CompactIconButton;

struct CatalogListScreenOptions {
  QString title;
  QString subtitle;
  QString searchHint;
  QString emptyMessage;
  // A floating action button ("Add Customer"); the screen takes it and keeps 88 px free below
  // the last card for it (8 without one).
  QWidget* floatingButton = nullptr;
  QList<AppFilterField> filterFields;
  // The sorts offered; none: no sort choice.
  QList<AppSortOption> sortOptions;
  AppFilterValues filterValues;
  std::function<void(const AppFilterValues&)> onFiltersChanged;
  std::function<void()> onClearFilters;
  // Further app-bar actions after the filter button (the screen takes them).
  QList<QWidget*> extraActions;
  // Chips of the owner's own filters, shown after the sort chip and before the filter chips;
  // asked again at every `setFilterValues` and sort change.
  std::function<QList<ActiveFilter>()> extraChips;
};

class CatalogListScreen : public QWidget {
  Q_OBJECT
 public:
  static constexpr int loadMoreDistance = 200;

  // Opens the keyword search page and completes with the confirmed text (possibly empty), or
  // none when the page was closed.
  using SearchPageOpener = std::function<QCoro::Task<std::optional<QString>>(
      QWidget* context, QString title, QString hint, QString initial)>;

  template <typename T>
  static CatalogListScreen* create(CatalogListScreenOptions options, PaginatedListController<T>* controller,
                                   CardItemBuilder<T> itemBuilder, std::function<CatalogListItemCardData()> skeletonBuilder,
                                   std::function<void(const T&)> onTap = {},
                                   std::function<QCoro::Task<void>(T)> onTapAsync = {}, QWidget* parent = nullptr) {
    auto* screen = new CatalogListScreen(std::move(options), controller, parent);
    auto* model = new CardListModel<T>(controller, screen, std::move(itemBuilder), screen->view(), screen);
    Ops ops;
    ops.refresh = [controller](QPointer<QObject> context) { return controller->load(context, std::nullopt, true); };
    ops.search = [controller](QPointer<QObject> context, QString keyword) {
      return controller->search(context, std::move(keyword));
    };
    ops.applySort = [controller](QPointer<QObject> context, QString field, bool ascending) {
      return controller->applySort(context, std::move(field), ascending);
    };
    ops.clearSort = [controller](QPointer<QObject> context) { return controller->clearSort(context); };
    if (onTap || onTapAsync) {
      ops.tap = [controller, onTap, onTapAsync](int row) {
        if (!controller || row < 0 || row >= controller->items().size()) return;
        const T item = controller->items().at(row);
        if (onTapAsync) runDetached(onTapAsync(item), QStringLiteral("opening a list row"), ShowFailure::apiMessage);
        else onTap(item);
      };
    }
    QList<CatalogListItemCardData> skeletons;
    for (int i = 0; i < 3; ++i)
      skeletons << (skeletonBuilder ? skeletonBuilder() : catalogListItemSkeletonCardData());
    screen->_attach(model, std::move(ops), std::move(skeletons));
    return screen;
  }

  CardListView* view() const { return _view; }
  PaginatedListModelBase* model() const { return _model; }
  AppBar* appBar() const { return _appBar; }
  QLineEdit* searchField() const { return _searchField; }
  CompactIconButton* searchButton() const { return _searchButton; }
  QWidget* refreshAction() const { return _refreshAction; }

  bool isSearchOpen() const { return _searchOpen; }
  const QString& keyword() const { return _keyword; }

  // The keyword search page by default (with the selected store's recent searches).
  void setSearchPageOpener(SearchPageOpener opener) { _opener = std::move(opener); }
  // The owner's current filter values (after `onFiltersChanged`, or changed its own way).
  void setFilterValues(AppFilterValues values);
  // New filter fields (options that arrived after the screen was built).
  void setFilterFields(QList<AppFilterField> fields);
  AppFilterButton* filterButton() const { return _filterButton; }
  ActiveFiltersBar* activeFiltersBar() const { return _filtersBar; }
  // The sort handler: a non-empty field sorts by it, none clears the sort.
  void applySortChoice(const std::optional<QString>& field, bool ascending);
  // "Clear" of the active-filters bar: the sort first, then the owner's filters.
  void clearFiltersAndSort();

  // The search button's action: closes an open search, else opens the search page.
  void toggleSearch();
  void closeSearch();

 signals:
  // A search ran with this keyword (after the search page or on closing the search).
  void searched(const QString& keyword);

 private:
  struct Ops {
    std::function<QCoro::Task<void>(QPointer<QObject>)> refresh;
    std::function<QCoro::Task<void>(QPointer<QObject>, QString)> search;
    std::function<QCoro::Task<void>(QPointer<QObject>, QString, bool)> applySort;
    std::function<QCoro::Task<void>(QPointer<QObject>)> clearSort;
    std::function<void(int)> tap;
  };

  CatalogListScreen(CatalogListScreenOptions options, PaginatedListControllerBase* controller, QWidget* parent);
  void _attach(PaginatedListModelBase* model, Ops ops, QList<CatalogListItemCardData> skeletons);
  QCoro::Task<void> _openSearchPage();
  void _runSearch(const QString& keyword);
  void _showSearchState();
  void _placeFloatingButton();
  AppSortValue _currentSort() const;
  void _showFilterState();
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

  CatalogListScreenOptions _options;
  QPointer<PaginatedListControllerBase> _controller;
  PaginatedListModelBase* _model = nullptr;
  Ops _ops;
  SearchPageOpener _opener;
  AppBar* _appBar = nullptr;
  QStackedWidget* _titleStack = nullptr;
  QLineEdit* _searchField = nullptr;
  QAction* _clearAction = nullptr;
  CompactIconButton* _searchButton = nullptr;
  AppFilterButton* _filterButton = nullptr;
  ActiveFiltersBar* _filtersBar = nullptr;
  QWidget* _refreshAction = nullptr;
  CardListView* _view = nullptr;
  bool _searchOpen = false;
  bool _searchPageShown = false;
  QString _keyword;
  bool _firstLoadStarted = false;
};

}  // namespace tavoro
