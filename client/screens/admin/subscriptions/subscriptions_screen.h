#pragma once
// The page at "/pos/subscriptions": the company's member subscriptions, read-only. It owns the
// `SubscriptionsController` (registered by type while the page lives) and the status filter
// value, and shows the phone card list (`SubscriptionsPhoneView`) or, with desktop chrome, the
// table (`SubscriptionsTableView`) over the same controller. Each presentation loads page 1
// after its first frame.
//
// A row opens the subscription's read-only quick view (the right sidebar with desktop chrome,
// else the phone page), which reads it again by id; "View Details" pushes the subscription's own
// page "/pos/subscriptions/<id>?label=<customer name>".
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "locator.h"
#include "screens/admin/memberships/widgets/member_details_views.h"
#include "screens/admin/shared/datatable_page.h"
#include "screens/admin/subscriptions/subscriptions_controller.h"
#include "shared/filters/filter_definitions.h"

namespace tavoro {

class AppDataTable;
class CatalogListScreen;
class ResponsiveHost;

class SubscriptionsScreen : public QWidget {
  Q_OBJECT
 public:
  static inline const QString subtitle = QStringLiteral("Active and past memberships");
  static inline const QString searchHint = QStringLiteral("Search customer, plan...");
  static inline const QString tableEmptyText = QStringLiteral("No subscriptions found.");
  static inline const QString phoneEmptyText = QStringLiteral("No subscriptions found");
  static inline const QString kBasePath = QStringLiteral("/pos/subscriptions");

  explicit SubscriptionsScreen(QWidget* parent = nullptr);
  ~SubscriptionsScreen() override;

  SubscriptionsController* controller() const { return _lease.get(); }
  ResponsiveHost* host() const { return _host; }

  // The company's label of "subscriptions", else "Subscriptions".
  static QString title();
  // "status": Active, Pending, Cancelled, Expired; "All" for none; no search in the choices.
  static QList<AppFilterField> _filterFields();
  // Started, Expires, Auto-renew, Status with their direction labels.
  static QList<AppSortOption> sortOptions();
  // What reads a subscription again by id for the quick views.
  static FetchSubscription fetchFor(const MemberSubscription& subscription);
  // "/pos/subscriptions/<id>" with "label" = the customer's name when it has one.
  static QString detailsPath(const MemberSubscription& subscription);

  const AppFilterValues& filterValues() const { return _filterValues; }
  // {"status": the chosen value lower-cased} when one is chosen, else {}.
  Json _apiFiltersFromUi() const;
  void _onFilterValuesChanged(const AppFilterValues& values);
  void _clearFilters();

  QCoro::Task<void> _openQuickView(MemberSubscription subscription);
  // The quick view with desktop chrome, else the phone page.
  QCoro::Task<void> _openSubscription(MemberSubscription subscription);
  QCoro::Task<void> _openDetailsScreen(MemberSubscription subscription);
  // Page 1 again with the filters of the UI; keyword and sort kept.
  QCoro::Task<void> reload();

  // Runs a flow of this page on its own (failures are logged, never thrown into a slot).
  void startFlow(QCoro::Task<void> task, const char* what);

 signals:
  void filterValuesChanged();

 private:
  Locator::Lease<SubscriptionsController> _lease;
  ResponsiveHost* _host = nullptr;
  AppFilterValues _filterValues;
};

// With desktop chrome: the app bar (title, subtitle, refresh, assistant), the table with its
// search and status filter, and the breadcrumb "Subscriptions".
class SubscriptionsTableView : public QWidget {
  Q_OBJECT
 public:
  explicit SubscriptionsTableView(SubscriptionsScreen* screen, QWidget* parent = nullptr);

  AppDataTable* table() const { return _table; }
  void rebuild();

 private:
  void _scheduleRebuild();

  QPointer<SubscriptionsScreen> _screen;
  QPointer<SubscriptionsController> _ctrl;
  AppDataTable* _table = nullptr;
  DatatablePageSearch* _search = nullptr;
  bool _rebuildQueued = false;
};

// Without desktop chrome: the card list page with its search, status filter and sorts.
class SubscriptionsPhoneView : public QWidget {
  Q_OBJECT
 public:
  explicit SubscriptionsPhoneView(SubscriptionsScreen* screen, QWidget* parent = nullptr);

  CatalogListScreen* list() const { return _list; }

 private:
  QPointer<SubscriptionsScreen> _screen;
  CatalogListScreen* _list = nullptr;
};

}  // namespace tavoro
