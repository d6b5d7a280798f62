#pragma once
// The page at "/pos/products": the store's product catalogue. It owns the `ProductsController`
// (registered by type while the page lives; `init` runs after the first frame) and shows either
// the phone body (`ProductsPhoneView`: category tabs, chips, product cards, the floating button)
// or, with desktop chrome, the products data table (`ProductsDataTable`), both over the same
// controller. The flows both share live here: opening a product or continuing a draft, adding a
// product by hand or from a scanned document, and copying products to other stores. Every flow
// checks that the page still exists after each wait before it touches the list.
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "locator.h"
#include "screens/admin/products/products_controller.h"

class QLineEdit;
class QStackedWidget;

namespace tavoro {

class ActiveFiltersBar;
class AppBar;
class AppFilterIconButton;
class CardListView;
class CategoryTabBar;
class CompactIconButton;
class PrimaryButton;
class ProductCatalogListModel;
class ProductsDataTable;
class ResponsiveHost;

class ProductsScreen : public QWidget {
  Q_OBJECT
 public:
  explicit ProductsScreen(QWidget* parent = nullptr);
  ~ProductsScreen() override;

  ProductsController* controller() const { return _lease.get(); }
  ResponsiveHost* host() const { return _host; }

  // The draft rule: a blank status or a word that is not one of the five labels.
  static bool _isDraft(const Product& product);

  // Drafts continue in the creation wizard; others open product details, and a product that
  // comes back is put into the list.
  QCoro::Task<void> _openProduct(Product product);
  // The wizard with "id" and "name": a product that comes back is upserted, otherwise page 1
  // reloads and a pending hand-off is applied.
  QCoro::Task<void> _continueDraftProduct(Product product);
  // The entry choice, then the scan flow or the wizard (after it: page 1 reloads, then the
  // returned product is upserted or the pending hand-off applied).
  QCoro::Task<void> _openAddProduct();
  // The copy page; after a copy everything refreshes.
  QCoro::Task<void> _openCopyProducts();
  // The scan dialog and review with desktop chrome, the scan page otherwise; page 1 reloads when
  // products were created.
  QCoro::Task<void> _openScanDocument();

  // Page state.
  bool isSearchMode() const { return _searchMode; }
  void setSearchMode(bool on);
  bool isActionMenuOpen() const { return _actionMenuOpen; }
  void setActionMenuOpen(bool open);
  bool isDuplicating() const { return _duplicating; }
  void setDuplicating(bool on) { _duplicating = on; }

  // Runs a flow of this page on its own (failures are logged, never thrown into a slot).
  void startFlow(QCoro::Task<void> task, const char* what);

 signals:
  void searchModeChanged(bool on);
  void actionMenuChanged(bool open);

 private:
  Locator::Lease<ProductsController> _lease;
  ResponsiveHost* _host = nullptr;
  bool _searchMode = false;
  bool _actionMenuOpen = false;
  bool _duplicating = false;
};

// The phone presentation: app bar (title or the read-only search field, search and filter
// buttons, refresh, assistant), the category tabs, the chip bar and the card list, with the
// floating button for users who manage products.
class ProductsPhoneView : public QWidget {
  Q_OBJECT
 public:
  explicit ProductsPhoneView(ProductsScreen* screen, QWidget* parent = nullptr);

  CardListView* list() const { return _list; }
  ProductCatalogListModel* model() const { return _model; }
  CategoryTabBar* categoryTabs() const { return _tabs; }
  ActiveFiltersBar* chipBar() const { return _chips; }
  CompactIconButton* searchButton() const { return _searchButton; }
  AppFilterIconButton* filterButton() const { return _filterButton; }
  QLineEdit* searchField() const { return _searchField; }
  // The floating button ("Actions" or "Add Product"); null for users who do not manage products.
  PrimaryButton* floatingButton() const { return _fab; }
  // The two entries above "Actions" while its menu is open.
  QWidget* actionMenu() const { return _menu; }

  void _toggleSearch();
  QCoro::Task<void> _openSearch();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void _syncSearch();
  void _syncFilters();
  void _syncTabs();
  void _syncFloating();
  void _placeFloating();
  void _leaveSearch();

  QPointer<ProductsScreen> _screen;
  QPointer<ProductsController> _ctrl;
  QStackedWidget* _titleStack = nullptr;
  QLineEdit* _searchField = nullptr;
  QAction* _clearAction = nullptr;
  CompactIconButton* _searchButton = nullptr;
  AppFilterIconButton* _filterButton = nullptr;
  CategoryTabBar* _tabs = nullptr;
  ActiveFiltersBar* _chips = nullptr;
  CardListView* _list = nullptr;
  ProductCatalogListModel* _model = nullptr;
  PrimaryButton* _fab = nullptr;
  QWidget* _menu = nullptr;
  bool _searchPageShown = false;
};

}  // namespace tavoro
