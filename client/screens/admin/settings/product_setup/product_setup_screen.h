#pragma once
// The page of "/settings/product-setup": the company's brands, categories, variant types, units
// and unit conversions in five tabs over one ProductSetupController (registered by type while
// the page lives). The page owns the app bar (title or the read-only search field, the phone's
// show-archived button, the search toggle, the desktop refresh, the assistant), the tab bar,
// the phone's add button and the desktop breadcrumb; each tab body shows the phone list or,
// with desktop chrome, the kind's desktop table.
//
// Loads: only the brands after the first frame; every settled tab change and every refresh
// reload the shown tab from page 1 with active records (show-archived off, that tab's desktop
// table back to "Active"). A tab change with a non-empty search keyword empties the field and
// the keyword of both the tab left and the tab shown, so no tab keeps filtering by a keyword the
// field no longer shows.
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "locator.h"
#include "screens/admin/settings/product_setup/product_setup_controller.h"

class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace tavoro {

class AppBreadcrumb;
class AppRefreshAction;
class CategoryTabBar;
class CompactIconButton;
class PrimaryButton;
class SetupDesktopTableBase;

class ProductSetupScreen : public QWidget {
  Q_OBJECT
 public:
  static constexpr int tabCount = 5;

  explicit ProductSetupScreen(QWidget* parent = nullptr);
  ~ProductSetupScreen() override;

  ProductSetupController* controller() const { return _lease.get(); }
  int currentTab() const { return _tabIndex; }
  bool isSearchMode() const { return _searchMode; }
  const QString& searchText() const { return _searchText; }

  CategoryTabBar* tabBar() const { return _tabs; }
  QWidget* tabBody(int index) const;
  // The desktop table of a tab, once desktop chrome has made it; null otherwise.
  SetupDesktopTableBase* desktopTable(int index) const;
  QPushButton* archivedButton() const { return _archivedButton; }
  CompactIconButton* searchButton() const { return _searchButton; }
  QLineEdit* searchField() const { return _searchField; }
  AppRefreshAction* refreshAction() const { return _refresh; }
  PrimaryButton* addButton() const { return _addButton; }
  AppBreadcrumb* breadcrumb() const { return _breadcrumb; }

  // Selects a tab as the tab bar does; the page acts once the change has settled.
  void selectTab(int index);
  // The search toggle: opens the keyword search, or closes the search while it is on.
  void toggleSearch();
  QCoro::Task<void> _openSearch();
  void _closeSearch();
  // The phone add button: the active kind's add form; a saved record reloads the tab.
  QCoro::Task<void> _openAdd();
  // Reloads the active tab from page 1 with active records.
  QCoro::Task<void> _refreshTab();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void _onTabSettled(int index);
  // The tab's desktop table back to "Active", then its list from page 1 with active records.
  QCoro::Task<void> _loadActive(int index);
  QCoro::Task<void> _searchTab(int index, QString keyword);
  void _syncSearch();
  void _syncChrome();
  void _placeAddButton();

  Locator::Lease<ProductSetupController> _lease;
  int _tabIndex = 0;
  bool _searchMode = false;
  QString _searchText;
  bool _searchPageShown = false;

  QStackedWidget* _titleStack = nullptr;
  QLineEdit* _searchField = nullptr;
  QAction* _clearAction = nullptr;
  QPushButton* _archivedButton = nullptr;
  CompactIconButton* _searchButton = nullptr;
  AppRefreshAction* _refresh = nullptr;
  QWidget* _tabDivider = nullptr;
  CategoryTabBar* _tabs = nullptr;
  QStackedWidget* _bodies = nullptr;
  AppBreadcrumb* _breadcrumb = nullptr;
  PrimaryButton* _addButton = nullptr;
};

}  // namespace tavoro
