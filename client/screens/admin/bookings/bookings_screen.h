#pragma once
// The page at "/pos/bookings": the store's bookings, newest schedule first. It owns the
// `BookingsController` (registered by type while the page lives), the desktop status filter and
// the phone search, and shows the phone presentation (`BookingsPhoneView`: status tabs with the
// pending badge, the sort chip and painted cards) or, with desktop chrome, the table
// (`BookingsTableView`) over the same controller.
//
// A booking opens in the quick view (desktop) or on its page; "New Booking" opens the form as a
// dialog (desktop) or a page. The list reloads only when they report a change. The app bar's link
// button asks the server for the public booking page and shows it; a copied link is toasted while
// the page still exists. Every flow checks that the page still exists after each wait.
#include <QPointer>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "locator.h"
#include "screens/admin/bookings/bookings_controller.h"
#include "shared/filters/filter_definitions.h"

class QResizeEvent;

namespace tavoro {

class ActiveFiltersBar;
class AppDataTable;
class AppSortButton;
class AppTabBar;
class CompactIconButton;
class DatatablePageSearch;
class ListSearchTitle;
class PaginatedCardList;
class PhoneListSearch;
class PrimaryButton;
class ResponsiveHost;
class TabController;

class BookingsScreen : public QWidget {
  Q_OBJECT
 public:
  static inline const QString title = QStringLiteral("Bookings");
  static inline const QString subtitle = QStringLiteral("Appointments and schedule");
  static inline const QString searchHint = QStringLiteral("Search bookings...");
  static inline const QString emptyText = QStringLiteral("No bookings found");
  static inline const QString basePath = QStringLiteral("/pos/bookings");
  static inline const QString linkCopiedText = QStringLiteral("Link copied to clipboard");

  explicit BookingsScreen(QWidget* parent = nullptr);
  ~BookingsScreen() override;

  BookingsController* controller() const { return _lease.get(); }
  ResponsiveHost* host() const { return _host; }
  PhoneListSearch* phoneSearch() const { return _phoneSearch; }

  // The desktop filter: "status" over the five labels in status order.
  static QList<AppFilterField> _filterFields();
  // Customer, Schedule, Reference, Amount, Status with their direction labels.
  static QList<AppSortOption> sortOptions();
  // The pending tab's badge: none below 1, the count up to 99, "99+" from 100.
  static std::optional<QString> pendingBadgeText(qint64 count);

  const AppFilterValues& filterValues() const { return _filterValues; }
  // The filter's "status" when it is exactly one of the five labels; else none.
  std::optional<QString> _statusValueFromFilter() const;
  void _onFilterValuesChanged(const AppFilterValues& values);
  void _clearFilters();
  // A non-empty key sorts by it; an empty one clears the sort.
  void applySortChoice(const QString& key, bool ascending);

  // The first load, once per page whichever presentation comes first: desktop applies the
  // filter's status (none at the start), phone reloads under the tabs.
  void _startFirstLoad(bool desktop);
  QCoro::Task<void> reload();
  QCoro::Task<void> _openDetails(Booking booking);
  QCoro::Task<void> _openCreate();
  QCoro::Task<void> _showPublicLink();
  // After the link dialog: a copied link is toasted.
  void _afterPublicLink(bool copied);

  // Runs a flow of this page on its own (failures are logged, never thrown into a slot).
  void startFlow(QCoro::Task<void> task, const char* what);

 signals:
  void filterValuesChanged();

 private:
  Locator::Lease<BookingsController> _lease;
  ResponsiveHost* _host = nullptr;
  PhoneListSearch* _phoneSearch = nullptr;
  AppFilterValues _filterValues;
  bool _firstLoadStarted = false;
};

// With desktop chrome: the app bar (title, subtitle, link, refresh, assistant), the table with its
// search, status filter and "New Booking", and the breadcrumb "Reservations" › "Bookings".
class BookingsTableView : public QWidget {
  Q_OBJECT
 public:
  explicit BookingsTableView(BookingsScreen* screen, QWidget* parent = nullptr);

  AppDataTable* table() const { return _table; }
  PrimaryButton* createButton() const { return _createButton; }
  CompactIconButton* linkButton() const { return _linkButton; }
  void rebuild();

 private:
  void _scheduleRebuild();

  QPointer<BookingsScreen> _screen;
  QPointer<BookingsController> _ctrl;
  AppDataTable* _table = nullptr;
  PrimaryButton* _createButton = nullptr;
  CompactIconButton* _linkButton = nullptr;
  DatatablePageSearch* _search = nullptr;
  bool _rebuildQueued = false;
};

// Without desktop chrome: the app bar (title or the search field; link, search, sort, refresh,
// assistant) over the six status tabs, the sort chip, the cards and the floating "New Booking".
class BookingsPhoneView : public QWidget {
  Q_OBJECT
 public:
  explicit BookingsPhoneView(BookingsScreen* screen, QWidget* parent = nullptr);

  PaginatedCardList* list() const { return _list; }
  AppTabBar* tabBar() const { return _tabBar; }
  TabController* tabController() const { return _tabController; }
  CompactIconButton* linkButton() const { return _linkButton; }
  CompactIconButton* searchButton() const { return _searchButton; }
  AppSortButton* sortButton() const { return _sortButton; }
  ActiveFiltersBar* sortBar() const { return _sortBar; }
  PrimaryButton* floatingButton() const { return _fab; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void _sync();
  void _placeFloatingButton();

  QPointer<BookingsScreen> _screen;
  QPointer<BookingsController> _ctrl;
  ListSearchTitle* _searchTitle = nullptr;
  CompactIconButton* _linkButton = nullptr;
  CompactIconButton* _searchButton = nullptr;
  AppSortButton* _sortButton = nullptr;
  TabController* _tabController = nullptr;
  AppTabBar* _tabBar = nullptr;
  ActiveFiltersBar* _sortBar = nullptr;
  PaginatedCardList* _list = nullptr;
  PrimaryButton* _fab = nullptr;
};

// The "Pending" tab's label: the text (cut with an ellipsis when short of room) and, from one
// pending booking, a pill with the count ("99+" from 100). It follows the tab selection's look
// and the controller's count.
class BookingsPendingTabLabel : public QWidget {
  Q_OBJECT
 public:
  BookingsPendingTabLabel(QString label, BookingsController* controller, TabController* tabs, int index,
                          QWidget* parent = nullptr);

  // What the pill shows; empty when there is none.
  QString badgeText() const;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QFont _labelFont() const;
  QFont _badgeFont() const;
  int _badgeWidth() const;

  QString _label;
  QPointer<BookingsController> _ctrl;
  QPointer<TabController> _tabs;
  int _index;
};

}  // namespace tavoro
