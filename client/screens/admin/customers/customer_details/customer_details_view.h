#pragma once
// One customer's page: the app bar (back, the title with the membership pill, "Resend QR" for a
// member with the membership-plans module, the desktop refresh action, the assistant), the tab
// strip, the tabs' bodies and, with desktop chrome, the breadcrumb "Customers" › the customer
// (› the tab past the first one).
//
// The tabs are fixed when the view is made, by the store's modules: Information, Orders,
// Subscriptions ("subscriptions"), Attendance ("member_attendance"), Reports. The view owns one
// `CustomerDetailsController`, registered under "customer-details-" + id + "-" + the view's own
// number so that two open views never share one; it is initialised whenever the view is shown
// and when its layout mode or theme changes (loaded tabs are not loaded again). Selecting a tab
// loads that tab of the shown list; the refresh action refreshes it.
#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

#include "locator.h"
#include "screens/admin/customers/customer_details_controller.h"

class QStackedWidget;

namespace tavoro {

class AppRefreshAction;
class AppTabBar;
class CustomerAttendanceTab;
class CustomerInformationTab;
class CustomerMembershipTab;
class CustomerOrdersTab;
class DetailsBreadcrumbSlot;
class TabController;

class CustomerDetailsView : public QWidget {
  Q_OBJECT
 public:
  CustomerDetailsView(QString customerId, std::optional<QString> name,
                      CustomerDetailsPresentation presentation = CustomerDetailsPresentation::screen,
                      QWidget* parent = nullptr);
  ~CustomerDetailsView() override;

  CustomerDetailsController* controller() const { return _lease.get(); }
  const QString& tag() const { return _tag; }
  const QList<CustomerDetailsTab>& tabs() const { return _tabs; }
  TabController* tabController() const { return _tabController; }
  AppTabBar* tabBar() const { return _tabBar; }
  CustomerInformationTab* informationTab() const { return _information; }
  CustomerOrdersTab* ordersTab() const { return _orders; }
  // Null when the store lacks the tab's module.
  CustomerMembershipTab* membershipTab() const { return _membership; }
  CustomerAttendanceTab* attendanceTab() const { return _attendance; }
  QWidget* tabView(CustomerDetailsTab tab) const;
  DetailsBreadcrumbSlot* breadcrumb() const { return _breadcrumbSlot; }
  AppRefreshAction* refreshAction() const { return _refresh; }
  // The title as shown (without the skeleton).
  QString titleText() const;
  CustomerDetailsTab selectedTab() const;

  // The refresh action's work: the selected tab again.
  QCoro::Task<void> refreshSelectedTab();

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void _init();
  void _scheduleSync();
  void _sync();
  void _syncTitle();
  void _syncResend();
  void _syncChrome();
  void _applyColors();

  QString _customerId;
  std::optional<QString> _name;
  QList<CustomerDetailsTab> _tabs;
  QString _tag;
  Locator::Lease<CustomerDetailsController> _lease;
  TabController* _tabController = nullptr;

  QWidget* _titleSlot = nullptr;
  QWidget* _resendSlot = nullptr;
  AppRefreshAction* _refresh = nullptr;
  QWidget* _tabDivider = nullptr;
  AppTabBar* _tabBar = nullptr;
  QStackedWidget* _body = nullptr;
  CustomerInformationTab* _information = nullptr;
  CustomerOrdersTab* _orders = nullptr;
  CustomerMembershipTab* _membership = nullptr;
  CustomerAttendanceTab* _attendance = nullptr;
  QList<QWidget*> _tabViews;
  DetailsBreadcrumbSlot* _breadcrumbSlot = nullptr;

  QString _shownTitleKey;
  QString _shownResendKey;
  std::optional<bool> _initDesktop;
  bool _syncQueued = false;
};

}  // namespace tavoro
