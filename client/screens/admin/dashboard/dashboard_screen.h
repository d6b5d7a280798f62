#pragma once
// The page at "/dashboard", the back-office home. It leases a `DashboardController` for its life
// (the first load runs after the first frame), greets the user, names the store in its app bar
// and shows the body of the signed-in role, picked in the order the controller picks its loader:
// super admin, cashier, inventory clerk, manager, else the administrator's. A pull, the refresh
// action and an applied filter reload through the controller.
//
// The app bar, left to right: "Go To POS" (desktop chrome, counter offered), the filter (not for
// the operator, the cashier or the clerk; disabled while loading), refresh, notifications and,
// for administrators, the assistant. Without desktop chrome the "POS" floating button stands in
// for "Go To POS"; with it the breadcrumb "Dashboard" runs along the bottom. The parts that
// depend on desktop chrome follow the window's size.
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "locator.h"
#include "screens/admin/dashboard/dashboard_controller.h"

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace tavoro {

class AppBar;
class AppBarPrimaryAction;
class AppBarTitle;
class AppBreadcrumb;
class AppFilterIconButton;
class AppNotificationButton;
class AppRefreshAction;
class AppScaffold;
class AppZelkaButton;
class PrimaryButton;
class PullToRefresh;

class DashboardScreen : public QWidget {
  Q_OBJECT
 public:
  explicit DashboardScreen(QWidget* parent = nullptr);
  ~DashboardScreen() override;

  DashboardController* controller() const { return _lease.get(); }

  // "Good Day <first name>!", "there" without one.
  static QString _greetingText();
  // The selected store's name, else the user's own store's, else the company's, else "Dashboard".
  static QString _storeName();
  // The title's second line: today for the cashier, nothing for the operator and the clerk, else
  // the selected month and year (or the year alone without the month filter).
  QString _subtitleText() const;

  // Pushes "/counter"; the dashboard stays underneath.
  QCoro::Task<void> _openPos();
  // The side panel on full layouts, the sheet otherwise; completes when it closes.
  QCoro::Task<void> _openFilter();

  AppScaffold* scaffold() const { return _scaffold; }
  AppBar* appBar() const { return _appBar; }
  AppBarTitle* title() const { return _title; }
  QLabel* greeting() const { return _greeting; }
  // The role body in the scroll area.
  QWidget* roleBody() const { return _body; }
  QScrollArea* scrollArea() const { return _scroll; }
  PullToRefresh* pullToRefresh() const { return _pull; }
  // Null where the page does not offer them.
  AppBarPrimaryAction* goToPosButton() const { return _goToPos; }
  PrimaryButton* posFab() const { return _fab; }
  AppFilterIconButton* filterButton() const { return _filter; }
  AppZelkaButton* zelkaButton() const { return _zelka; }
  AppRefreshAction* refreshAction() const { return _refresh; }
  AppNotificationButton* notificationButton() const { return _notifications; }
  AppBreadcrumb* breadcrumb() const { return _breadcrumb; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* _buildRoleBody();
  void _syncTitle();
  void _syncTexts();
  void _syncFilterButton();
  // Shows the parts that depend on desktop chrome for the window's size.
  void _syncChrome();

  Locator::Lease<DashboardController> _lease;
  bool _isCashier = false;
  bool _withoutPeriod = false;  // the operator and the clerk: no subtitle
  AppScaffold* _scaffold = nullptr;
  AppBar* _appBar = nullptr;
  QWidget* _titleSlot = nullptr;
  AppBarTitle* _title = nullptr;
  QLabel* _greeting = nullptr;
  QWidget* _body = nullptr;
  QScrollArea* _scroll = nullptr;
  PullToRefresh* _pull = nullptr;
  AppBarPrimaryAction* _goToPos = nullptr;
  PrimaryButton* _fab = nullptr;
  AppFilterIconButton* _filter = nullptr;
  AppRefreshAction* _refresh = nullptr;
  AppNotificationButton* _notifications = nullptr;
  AppZelkaButton* _zelka = nullptr;
  AppBreadcrumb* _breadcrumb = nullptr;
};

}  // namespace tavoro
