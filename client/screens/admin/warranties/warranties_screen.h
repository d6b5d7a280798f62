#pragma once
// The page at "/pos/warranties": the store's warranty items, claims and policies, one tab each.
// It owns the `WarrantiesController` (registered by type while the page lives) and the tab
// controller, and shows the phone card lists (`WarrantiesPhoneView`) or, with desktop chrome, the
// table (`WarrantiesTableView`). The warranty items load after the first frame; every other tab on
// its first visit, or again while it holds no rows.
//
// A settled tab change clears the search box and its pending wait; the lists keep their keywords,
// so a tab searched before still shows the rows of its last keyword. A record opens as a quick
// view (desktop) or its page (phone); its tab reloads only when that closes with exactly true. The
// create action follows the tab ("Register", "New Claim", "New Policy" for admins and managers)
// and a created record reloads the current tab.
#include <QPointer>
#include <QStackedWidget>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "locator.h"
#include "screens/admin/shared/datatable_page.h"
#include "screens/admin/warranties/warranties_controller.h"
#include "widgets/shared/buttons/primary_button.h"

namespace tavoro {

class AppDataTable;
class CompactIconButton;
class ListSearchTitle;
class PaginatedCardList;
class PhoneListSearch;
class ResponsiveHost;
class TabController;

class WarrantiesScreen : public QWidget {
  Q_OBJECT
 public:
  static inline const QString basePath = QStringLiteral("/pos/warranties");
  static inline const QString subtitle = QStringLiteral("Warranty items, claims, and policies");

  explicit WarrantiesScreen(QWidget* parent = nullptr);
  ~WarrantiesScreen() override;

  WarrantiesController* controller() const { return _lease.get(); }
  TabController* tabs() const { return _tabs; }
  ResponsiveHost* host() const { return _host; }

  // The store's label of "warranties", else "Warranties".
  static QString title();
  static QStringList tabLabels();
  static QString searchHint(WarrantiesTab tab);
  static QString emptyText(WarrantiesTab tab);
  static QString createLabel(WarrantiesTab tab);
  // False only on the Policies tab for a role that cannot manage policies.
  static bool canCreate(WarrantiesTab tab);

  QCoro::Task<void> _openRegistration(WarrantyRegistration item);
  QCoro::Task<void> _openClaim(WarrantyClaim claim);
  QCoro::Task<void> _openPolicy(WarrantyPolicy policy);
  QCoro::Task<void> _openCreate();
  // The current tab from page 1.
  QCoro::Task<void> reload();
  // `search` on the current tab with the trimmed text.
  QCoro::Task<void> search(QString text);

  // Runs a flow of this page on its own (failures are logged, never thrown into a slot).
  void startFlow(QCoro::Task<void> task, const char* what);

 signals:
  // A settled tab change: the views clear the search text and drop its wait, then show the tab.
  void tabSettled();

 private:
  void _onTabIndexChanged(int index);
  // Pushes "/pos/warranties/<segment>/<id>"; whether it popped exactly true (false without an id).
  QCoro::Task<bool> _pushDetails(QString segment, Id id);
  // `tab` from page 1 when the opened record was changed.
  QCoro::Task<void> _reloadIfChanged(WarrantiesTab tab, bool changed);

  Locator::Lease<WarrantiesController> _lease;
  TabController* _tabs = nullptr;
  ResponsiveHost* _host = nullptr;
};

// With desktop chrome: the app bar, the divider over the tab strip, the current tab's table with
// its search and create button, and the breadcrumb "Warranties".
class WarrantiesTableView : public QWidget {
  Q_OBJECT
 public:
  explicit WarrantiesTableView(WarrantiesScreen* screen, QWidget* parent = nullptr);

  AppDataTable* table() const { return _table; }
  // None while the tab offers no create action.
  PrimaryButton* createButton() const { return _createButton; }
  void rebuild();

 private:
  void _scheduleRebuild();
  void _resetSearch();
  template <typename T>
  void _fill(AppDataTableProps<T>& props, PaginatedListController<T>* list);

  QPointer<WarrantiesScreen> _screen;
  QPointer<WarrantiesController> _ctrl;
  AppDataTable* _table = nullptr;
  QPointer<PrimaryButton> _createButton;
  DatatablePageSearch* _search = nullptr;
  bool _rebuildQueued = false;
};

// Without desktop chrome: the app bar (title or the search pill; search toggle, assistant), the
// full-width tab bar, the current tab's cards and the floating create button.
class WarrantiesPhoneView : public QWidget {
  Q_OBJECT
 public:
  explicit WarrantiesPhoneView(WarrantiesScreen* screen, QWidget* parent = nullptr);

  PaginatedCardList* list(WarrantiesTab tab) const;
  PhoneListSearch* phoneSearch() const { return _phoneSearch; }
  CompactIconButton* searchButton() const { return _searchButton; }
  ListSearchTitle* searchTitle() const { return _searchTitle; }
  PrimaryButton* floatingButton() const { return _fab; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void _showTab();
  void _placeFloatingButton();

  QPointer<WarrantiesScreen> _screen;
  ListSearchTitle* _searchTitle = nullptr;
  CompactIconButton* _searchButton = nullptr;
  PhoneListSearch* _phoneSearch = nullptr;
  QStackedWidget* _lists = nullptr;
  PrimaryButton* _fab = nullptr;
};

}  // namespace tavoro
