// The page of "/counter": `CounterScreen` keeps the phone page and `CounterScreenDesktop` in a
// `ResponsiveHost` (desktop by `AppLayout::useDesktopChrome`) over the one registered
// `CounterController`, inside `ZelkaPanelHost`. Resizing across the rule swaps the two with
// nothing lost: the cart, filters and search text live in the controller.
//
// The phone page: a 46 px app bar (close, the search field "counter_search_field" that opens the
// search page, saved carts, the cart button "counter_cart_button"), the top filter bar, the POS
// disabled alert, the catalogue beside the alphabet rail, the bottom filter bar and the cart
// drawer. The search page, the catalogue tiles and the drawer are other counter widgets: the page
// keeps a labelled slot for each until they are set.
#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

class QLabel;
class QStackedLayout;
class QToolButton;

namespace tavoro {

class AlphabetRail;
class BootstrapAlert;
class CounterBadgeButton;
class CounterCartButton;
class CounterChipBar;
class CounterController;
class ResponsiveHost;

// The registered counter controller, created and registered by type when there is none; the
// pages never unregister it.
CounterController* counterControllerForScreen();

// Leaving the counter: `resetSearchOnExit`, then pop when the router can, else "/dashboard".
void exitCounter(CounterController* controller);

class CounterPhoneScreen : public QWidget {
  Q_OBJECT
 public:
  static constexpr int barHeight = 46;

  explicit CounterPhoneScreen(CounterController* controller, std::function<void()> onExit,
                              QWidget* parent = nullptr);

  // The search page: it gives a keyword or nothing. Until it is set the field does nothing.
  using SearchOpener = std::function<QCoro::Task<std::optional<QString>>(QWidget* context)>;
  void setSearchOpener(SearchOpener open) { _openSearchPage = std::move(open); }
  void setCatalogView(QWidget* view);
  void setCartDrawerOpener(std::function<void()> open) { _openCartDrawer = std::move(open); }

  QString searchFieldText() const;
  int topFilterBarHeight() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QCoro::Task<void> _openSearch();
  void _refresh();
  void _refreshSearchField();
  void _refreshCounts();
  void _refreshCatalog();

  QPointer<CounterController> _controller;
  std::function<void()> _onExit;
  SearchOpener _openSearchPage;
  std::function<void()> _openCartDrawer;

  bool _focusedOnOpen = false;
  QToolButton* _searchField;
  QLabel* _searchText;
  QToolButton* _clearSearch;
  QWidget* _sourceGroupSlot;
  CounterBadgeButton* _savedCarts;
  CounterCartButton* _cartButton;
  QWidget* _topFilterBar;
  CounterChipBar* _sourceTabs;
  CounterChipBar* _topCategories;
  BootstrapAlert* _alert;
  QStackedLayout* _catalogSlot;
  QLabel* _catalogStandIn;
  AlphabetRail* _rail;
  QWidget* _bottomFilterBar;
  CounterChipBar* _bottomCategories;
  CounterChipBar* _brands;
};

// Builds the page: `ZelkaPanelHost` around the responsive host; starts the controller's `init`
// after the first frame.
QWidget* buildCounterScreen(QWidget* parent);
// The responsive host inside a page `buildCounterScreen` made.
ResponsiveHost* counterScreenHost(QWidget* page);

}  // namespace tavoro
