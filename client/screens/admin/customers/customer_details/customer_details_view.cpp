/*
 * Builds a customer's page once, then keeps its changing parts up to date through a queued sync.
 * The tab list read at construction sets the order of the labels, the stacked bodies and
 * `_tabViews`, so one index from the TabController serves all of them. Controller signals, tab
 * changes, theme changes, showing and layout changes lead to _scheduleSync(), which joins them
 * into one _sync() of title, resend slot and breadcrumb. The title and resend slots are rebuilt
 * only when their key differs from the one last shown. Loading and refreshing are left to the
 * leased controller, which the tabs share.
 */
#include "screens/admin/customers/customer_details/customer_details_view.h"

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/navigator/session_chrome.h"
#include "screens/admin/customers/customer_details/customer_attendance_tab.h"
#include "screens/admin/customers/customer_details/customer_details_rules.h"
#include "screens/admin/customers/customer_details/customer_information_tab.h"
#include "screens/admin/customers/customer_details/customer_membership_tab.h"
#include "screens/admin/customers/customer_details/customer_orders_tab.h"
#include "screens/admin/customers/customer_details/customer_reports_tab.h"
#include "screens/admin/customers/customers_screen.h"
#include "screens/admin/shared/details_page_frame.h"
#include "shared/helpers/package_module_helper.h"
#include "shared/states/auth_state.h"
#include "widgets/shared/app_bar/app_back_button.h"
#include "widgets/shared/app_bar/app_bar_breadcrumb.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/app_bar/app_refresh_action.h"
#include "widgets/shared/app_bar/app_zelka_button.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/divider_line.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/navigation/app_tab_bar.h"
#include "widgets/shared/navigation/tab_controller.h"
#include "widgets/shared/progress_ring.h"
#include "widgets/shared/scroll/pull_to_refresh.h"
#include "widgets/shared/skeleton_placeholder.h"
#include "widgets/shared/status_pill.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace tavoro {

namespace {

// Each view gets its own number, so that its controller's tag is its own.
int nextCustomerDetailsNumber() {
  // Counts up for the whole run and is not reset, so reopening customer 42 gives
  // "customer-details-42-2" after "customer-details-42-1", even if the first view is still waiting
  // to be deleted. The counter has no lock; it relies on widgets being made on the GUI thread.
  static int number = 0;
  return ++number;
}

void clearCustomerDetailsSlot(QWidget* slot) {
  QLayout* layout = slot->layout();
  // takeAt() hands over the item, which is deleted here, while its widget belongs to the slot and
  // goes through deleteLater(), so one that is still handling an event survives until control is
  // back in the event loop. Stretch items have no widget. The layout itself stays for the next
  // content.
  while (QLayoutItem* item = layout->takeAt(0)) {
    if (QWidget* widget = item->widget()) widget->deleteLater();
    delete item;
  }
}

// Either module is enough for the pill. This is asked again at each title sync, unlike `_tabs`,
// which stays as it was at construction.
bool customerDetailsMembershipModule() {
  return PackageModuleHelper::hasStoreModule(QStringLiteral("membership_plans")) ||
         PackageModuleHelper::hasStoreModule(QStringLiteral("subscriptions"));
}

}  // namespace

// Members are initialised in the order the header declares them: `_tag` reads `_customerId` and
// `_lease` reads both, so moving those declarations would use them before they are set. The
// initialisers name the member `_customerId` because the parameter has been moved from.
CustomerDetailsView::CustomerDetailsView(QString customerId, std::optional<QString> name, CustomerDetailsPresentation,
                                         QWidget* parent)
    : QWidget(parent),
      _customerId(std::move(customerId)),
      _name(std::move(name)),
      _tabs(customerDetailsTabsForStore()),
      _tag(QStringLiteral("customer-details-") + _customerId + QLatin1Char('-') + QString::number(nextCustomerDetailsNumber())),
      _lease(Locator::instance().lease(std::make_unique<CustomerDetailsController>(_customerId), _tag)) {
  setObjectName(QStringLiteral("customer_details_view"));
  kit::followPageBackground(this);
  const QColor primary = ColorsConfig::dynamicPrimary();
  _tabController = new TabController(int(_tabs.size()), 0, this);
  // The callbacks given to child widgets below hold this guarded pointer and test it, so a call
  // that comes after the view is gone does nothing.
  QPointer<CustomerDetailsView> self(this);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  // App bar: back, title (and pill), resend QR, refresh, assistant.
  auto* bar = new QWidget();
  bar->setObjectName(QStringLiteral("customer_details_app_bar"));
  bar->setFixedHeight(56);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(4, 0, 8, 0);
  row->setSpacing(4);
  auto* back = new AppBackButton([self] {
    if (self) popOrGoPos(self, CustomersScreen::basePath);
  }, primary);
  back->setObjectName(QStringLiteral("customer_details_back"));
  row->addWidget(back);
  _titleSlot = new QWidget();
  _titleSlot->setObjectName(QStringLiteral("customer_details_title_slot"));
  auto* titleRow = new QHBoxLayout(_titleSlot);
  titleRow->setContentsMargins(0, 0, 0, 0);
  titleRow->setSpacing(10);
  row->addWidget(_titleSlot, 1);
  _resendSlot = new QWidget();
  _resendSlot->setObjectName(QStringLiteral("customer_details_resend_slot"));
  (new QHBoxLayout(_resendSlot))->setContentsMargins(0, 0, 0, 0);
  row->addWidget(_resendSlot);
  _refresh = new AppRefreshAction([self]() -> QCoro::Task<void> {
    // Not a coroutine: hands back the selected tab's refresh.
    if (!self) return PullToRefresh::finished();
    return self->refreshSelectedTab();
  }, primary);
  _refresh->setObjectName(QStringLiteral("customer_details_refresh"));
  row->addWidget(_refresh);
  auto* zelka = new AppZelkaButton(primary);
  SessionChrome::follow(zelka, Locator::instance().find<AuthState>());
  row->addWidget(zelka);
  column->addWidget(bar);

  _tabDivider = makeDividerLine(this, QStringLiteral("customer_details_tab_divider"));
  column->addWidget(_tabDivider);
  QStringList labels;
  for (CustomerDetailsTab tab : _tabs) labels << customerDetailsTabLabel(tab);
  AppTabBarOptions tabOptions;
  tabOptions.height = 46;
  tabOptions.showBottomBorder = true;
  _tabBar = new AppTabBar(_tabController, labels, tabOptions);
  _tabBar->setObjectName(QStringLiteral("customer_details_tabs"));
  column->addWidget(_tabBar);

  _body = new QStackedWidget();
  _body->setObjectName(QStringLiteral("customer_details_body"));
  CustomerDetailsController* ctrl = controller();
  // Adds one body per tab in list order, which keeps the stack's index equal to the tab's. The
  // typed pointers stay null for tabs not in the list, and _applyColors() relies on that. Reports
  // gets no pointer of its own as no colours are passed to it; tabView() still finds it through
  // `_tabViews`.
  for (CustomerDetailsTab tab : _tabs) {
    QWidget* view = nullptr;
    switch (tab) {
      case CustomerDetailsTab::information:
        view = _information = new CustomerInformationTab(ctrl, primary, ColorsConfig::dynamicTextPrimary(),
                                                         ColorsConfig::dynamicTextSecondary(), kit::hasDesktopChrome(this));
        break;
      case CustomerDetailsTab::orders:
        view = _orders = new CustomerOrdersTab(ctrl, primary, ColorsConfig::dynamicTextPrimary(),
                                               ColorsConfig::dynamicTextSecondary());
        break;
      case CustomerDetailsTab::membership:
        view = _membership = new CustomerMembershipTab(ctrl, primary, ColorsConfig::dynamicTextPrimary(),
                                                       ColorsConfig::dynamicTextSecondary());
        break;
      case CustomerDetailsTab::attendance:
        view = _attendance = new CustomerAttendanceTab(ctrl, primary, ColorsConfig::dynamicTextPrimary(),
                                                       ColorsConfig::dynamicTextSecondary());
        break;
      case CustomerDetailsTab::reports: view = new CustomerReportsTab(ctrl); break;
    }
    _tabViews << view;
    _body->addWidget(view);
  }
  column->addWidget(_body, 1);

  _breadcrumbSlot = new DetailsBreadcrumbSlot(
      [self]() -> QList<BreadcrumbItem> {
        if (!self) return {};
        // The index and title are read when the function is called, so each call gives the current
        // trail.
        const int index = self->_tabController->index();
        const QStringList labels = customerDetailsBreadcrumb(self->_tabs, index, self->titleText());
        QList<BreadcrumbItem> items{{labels.at(0), [self] {
                                       if (self) popOrGoPos(self, CustomersScreen::basePath);
                                     }}};
        // Three labels mean a tab past the first: in "Customers", "Ana", "Orders" the customer
        // leads back to tab 0 and the last entry has no action. With two labels the customer is
        // the last entry and has none.
        if (labels.size() > 2) {
          items.append({labels.at(1), [self] {
                          if (self) self->_tabController->setIndex(0);
                        }});
          items.append({labels.at(2), {}});
        } else {
          items.append({labels.at(1), {}});
        }
        return items;
      },
      QStringLiteral("customer_details_breadcrumb"));
  column->addWidget(_breadcrumbSlot);

  // The stack switches before the load starts and the handler does not await the load, so the new
  // body shows at once. The sync is needed as well because the breadcrumb depends on the index.
  connect(_tabController, &TabController::indexChanged, this, [this](int index) {
    _body->setCurrentIndex(index);
    if (CustomerDetailsController* c = controller())
      runDetached(c->loadTab(customerDetailsTabAt(_tabs, index)), QStringLiteral("loading a customer's tab"));
    _scheduleSync();
  });
  if (ctrl) {
    connect(ctrl, &CustomerDetailsController::customerChanged, this, &CustomerDetailsView::_scheduleSync);
    connect(ctrl, &CustomerDetailsController::busyChanged, this, &CustomerDetailsView::_scheduleSync);
  }
  // Colours come first: _applyColors() also clears the shown keys, without which the queued sync
  // would find them unchanged and keep the widgets made in the old colours.
  kit::onThemeChange(this, [this] {
    _applyColors();
    _init();
    _scheduleSync();
  });
  // Called directly so that the slots are filled before the view is first shown. Both keys start
  // empty and no computed key is empty, so this first pass builds both slots.
  _sync();
}

// Members are destroyed after this body but before the QWidget base deletes its children. Left to
// the base, the tabs would outlive `_lease`.
CustomerDetailsView::~CustomerDetailsView() {
  // The tabs hold the controller: they go before the lease removes it from the registry.
  qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
}

QWidget* CustomerDetailsView::tabView(CustomerDetailsTab tab) const {
  // indexOf() gives -1 for a tab the store does not have, which becomes null here.
  const qsizetype index = _tabs.indexOf(tab);
  return index < 0 ? nullptr : _tabViews.at(index);
}

QString CustomerDetailsView::titleText() const {
  return customerDetailsTitle(controller() ? controller()->customer() : std::nullopt, _name);
}

CustomerDetailsTab CustomerDetailsView::selectedTab() const {
  return customerDetailsTabAt(_tabs, _tabController ? _tabController->index() : 0);
}

QCoro::Task<void> CustomerDetailsView::refreshSelectedTab() {
  // Without a controller there is nothing to refresh, but the caller still gets a finished task to
  // await.
  if (!controller()) return PullToRefresh::finished();
  return controller()->refreshTab(selectedTab());
}

void CustomerDetailsView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  _init();
  _scheduleSync();
}

void CustomerDetailsView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // A change of layout mode is a change of what the view depends on.
  if (_initDesktop != kit::hasDesktopChrome(this)) {
    _init();
    _scheduleSync();
  }
}

void CustomerDetailsView::_init() {
  CustomerDetailsController* ctrl = controller();
  // A hidden view is not initialised; showEvent() catches up, since Qt marks a widget visible
  // before sending that event. The layout mode is recorded only past this check, so a change made
  // while hidden is not taken as handled.
  if (!ctrl || !isVisible()) return;
  _initDesktop = kit::hasDesktopChrome(this);
  ctrl->init(QPointer<QObject>(this));
}

void CustomerDetailsView::_applyColors() {
  const QColor primary = ColorsConfig::dynamicPrimary();
  const QColor text = ColorsConfig::dynamicTextPrimary();
  const QColor secondary = ColorsConfig::dynamicTextSecondary();
  if (_information) _information->setColors(primary, text, secondary);
  if (_orders) _orders->setColors(primary, text, secondary);
  if (_membership) _membership->setColors(primary, text, secondary);
  if (_attendance) _attendance->setColors(primary, text, secondary);
  // An empty key matches no computed one, so the next sync rebuilds the title and the resend slot
  // with the new colours.
  _shownTitleKey.clear();
  _shownResendKey.clear();
}

void CustomerDetailsView::_scheduleSync() {
  // Several signals in one turn of the event loop cause a single sync, which reads the state as it
  // is by then. The timer has the view as its context and does not fire once the view is
  // destroyed.
  if (_syncQueued) return;
  _syncQueued = true;
  QTimer::singleShot(0, this, [this] { _sync(); });
}

void CustomerDetailsView::_sync() {
  // Reset before the work, so that a change signalled during the sync queues another one.
  _syncQueued = false;
  _syncTitle();
  _syncResend();
  _syncChrome();
}

void CustomerDetailsView::_syncTitle() {
  const CustomerDetailsController* ctrl = controller();
  const bool hasCustomer = ctrl && ctrl->customer();
  const bool skeleton = customerDetailsTitleIsSkeleton(ctrl && ctrl->isLoadingDetails(), hasCustomer, _name);
  const QString title = titleText();
  std::optional<CustomerMemberPillLook> pill;
  if (!skeleton) pill = customerMemberPill(customerDetailsMembershipModule(), hasCustomer, ctrl && ctrl->isMember());
  // The key holds all that the slot shows, for example "Ana", the separator 0x1f and "Member";
  // gaining or losing the pill changes it even when the title stays. Title keys always contain the
  // separator and the skeleton's does not, so the two cannot be equal.
  const QString key = skeleton ? QStringLiteral("\x01loading") : title + QChar(0x1f) + (pill ? pill->label : QString());
  if (key == _shownTitleKey) return;
  _shownTitleKey = key;
  clearCustomerDetailsSlot(_titleSlot);
  // The cast holds because the constructor gives this slot a QHBoxLayout; changing the layout's
  // type there means changing it here.
  auto* row = static_cast<QHBoxLayout*>(_titleSlot->layout());
  QWidget* shown = nullptr;
  if (skeleton) {
    // A plain label in the title's font, whose text the skeleton draws as a bone.
    auto* sample = new QLabel(QStringLiteral("Loading customer name"));
    sample->setFont(kitFont(18, QFont::Bold));
    shown = new SkeletonPlaceholder(sample);
  } else {
    shown = new AppBarTitle(title);
  }
  shown->setObjectName(QStringLiteral("customer_details_title"));
  shown->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  row->addWidget(shown, 0);
  if (pill) {
    auto* badge = new StatusPill(pill->label, pill->tone, StatusPillSize::regular);
    badge->setObjectName(QStringLiteral("customer_details_member_pill"));
    row->addWidget(badge, 0, Qt::AlignVCenter);
  }
  // Clearing the slot removed the old stretch along with the widgets, so it is added each time. It
  // takes the spare width and keeps the pill right beside the title.
  row->addStretch(1);
}

void CustomerDetailsView::_syncResend() {
  CustomerDetailsController* ctrl = controller();
  const bool shown = ctrl && customerShowsResendQr(PackageModuleHelper::hasStoreModule(QStringLiteral("membership_plans")),
                                                   ctrl->isMember());
  // `shown` is true only with a controller, so `ctrl` is not dereferenced when null, here or after
  // the early return below.
  const QString key = !shown ? QStringLiteral("none") : ctrl->isResendingQr() ? QStringLiteral("busy") : QStringLiteral("button");
  if (key == _shownResendKey) return;
  _shownResendKey = key;
  clearCustomerDetailsSlot(_resendSlot);
  // The slot is already cleared at this point, so "none" leaves it empty.
  if (!shown) return;
  if (ctrl->isResendingQr()) {
    auto* ring = new ProgressRing(18);
    ring->setObjectName(QStringLiteral("customer_details_resending_qr"));
    ring->setAccessibleName(QStringLiteral("Resending QR"));
    _resendSlot->layout()->addWidget(ring);
    return;
  }
  auto* resend = new CompactIconButton(AppIcon::qrCode);
  resend->setObjectName(QStringLiteral("customer_details_resend_qr"));
  resend->setToolTip(QStringLiteral("Resend QR"));
  resend->setAccessibleName(QStringLiteral("Resend QR"));
  resend->setIconColor(ColorsConfig::dynamicPrimary());
  QPointer<CustomerDetailsView> self(this);
  connect(resend, &QToolButton::clicked, this, [self] {
    // A failure ends here (the REST client has shown it); the flag going off brings the button back.
    if (self && self->controller())
      runDetached(self->controller()->resendMemberQr(), QStringLiteral("resending a member's QR code"));
  });
  _resendSlot->layout()->addWidget(resend);
}

void CustomerDetailsView::_syncChrome() {
  const bool desktop = kit::hasDesktopChrome(this);
  _tabDivider->setVisible(desktop);
  _breadcrumbSlot->setVisible(desktop);
  // The breadcrumb is not synced while hidden. When desktop chrome comes back, resizeEvent()
  // queues a sync that brings it up to date.
  if (desktop) _breadcrumbSlot->sync();
}

}  // namespace tavoro
