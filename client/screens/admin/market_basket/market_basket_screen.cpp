/*
 * Builds the page's app bar, month chip and body stack around one leased controller, and keeps
 * them in step with it. A month picked in the app bar or in the sheet goes to the controller's
 * selectMonth; the controller's month and loading signals come back through _syncMonth, which
 * rewrites the picker, the button and the chip. _syncChrome chooses the desktop or phone widgets
 * from the view size and builds a body the first time its layout is needed. The first load is
 * queued from the constructor, so construction itself starts no analysis.
 */
#include "screens/admin/market_basket/market_basket_screen.h"

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/layout/app_layout.h"
#include "app/navigator/session_chrome.h"
#include "app/router/page_registry.h"
#include "screens/admin/market_basket/market_basket_rules.h"
#include "screens/admin/market_basket/widgets/market_basket_desktop_body.h"
#include "screens/admin/market_basket/widgets/market_basket_phone_body.h"
#include "shared/states/auth_state.h"
#include "widgets/shared/app_bar/app_bar.h"
#include "widgets/shared/app_bar/app_bar_breadcrumb.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/app_bar/app_refresh_action.h"
#include "widgets/shared/app_bar/app_zelka_button.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/date_range/app_date_range_picker.h"
#include "widgets/shared/filters/active_filters_bar.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/scaffolds/app_scaffold.h"
#include "widgets/shared/scroll/pull_to_refresh.h"

#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace tavoro {

namespace {

// The factory takes nothing from the route, so the page opens the same way whatever route led to
// it.
const PageRegistration kMarketBasketPage(QStringLiteral("MarketBasketScreen"),
                                         [](const PageRoute&, QWidget* parent) -> QWidget* {
                                           return new MarketBasketScreen(parent);
                                         });

// Shared by the app-bar picker and the sheet, so both offer whole months and nothing else.
const QList<AppDateRangeMode> kMarketBasketModes{AppDateRangeMode::month};

}  // namespace

QString MarketBasketScreen::title() {
  // Without an AuthState the fallback is the title; with one, the same fallback is handed to the
  // label lookup.
  const AuthState* auth = Locator::instance().find<AuthState>();
  const QString fallback = QStringLiteral("Market Basket");
  return auth ? auth->moduleLabel(QStringLiteral("analytics"), fallback) : fallback;
}

// The lease is taken in the initialiser list because the constructor's body reads controller()
// from its first lines.
MarketBasketScreen::MarketBasketScreen(QWidget* parent)
    : QWidget(parent), _lease(Locator::instance().lease(std::make_unique<MarketBasketController>())) {
  setObjectName(QStringLiteral("market_basket_screen"));
  MarketBasketController* cc = controller();
  AuthState* auth = Locator::instance().find<AuthState>();
  const QColor primary = ColorsConfig::dynamicPrimary();

  // The app bar: the month control (one of two by the layout), refresh, the assistant.
  _title = new AppBarTitle(title(), subtitle);
  _title->setObjectName(QStringLiteral("market_basket_title"));
  _monthPicker = new AppDateRangePicker(QStringLiteral("Month"), marketBasketMonthRange(cc->selectedMonth()), {},
                                        kMarketBasketModes);
  _monthPicker->setObjectName(QStringLiteral("market_basket_month_picker"));
  _monthPicker->setOnChanged([this](const AppDateRange& range) {
    // Only the range's start matters, as the mode is a month. A range without a start is ignored.
    if (!range.start() || !controller()) return;
    runDetached(controller()->selectMonth(*range.start()), QStringLiteral("choosing the basket month"));
  });
  _monthButton = new CompactIconButton(AppIcon::calendarMonth);
  _monthButton->setObjectName(QStringLiteral("market_basket_month_button"));
  _monthButton->setIconColor(primary);
  _monthButton->setToolTip(QStringLiteral("Analysis month"));
  _monthButton->setAccessibleName(QStringLiteral("Analysis month"));
  connect(_monthButton, &QToolButton::clicked, this,
          [this] { runDetached(_pickMonth(), QStringLiteral("choosing the basket month")); });
  _refresh = new AppRefreshAction(PullToRefresh::calling(cc, [](MarketBasketController* c) { return c->analyze(); }),
                                  primary);
  _refresh->setObjectName(QStringLiteral("market_basket_refresh_action"));
  auto* zelka = new AppZelkaButton(primary);
  zelka->setObjectName(QStringLiteral("market_basket_zelka"));
  SessionChrome::follow(zelka, auth);
  // Both month controls sit in the bar for good; _syncChrome shows exactly one of them.
  auto* bar = new AppBar(_title, {_monthPicker, _monthButton, _refresh, zelka}, primary);
  bar->setObjectName(QStringLiteral("market_basket_app_bar"));

  // The month chip under the bar, then the body of the layout in force.
  auto* page = new QWidget();
  page->setObjectName(QStringLiteral("market_basket_page"));
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  _chips = new ActiveFiltersBar();
  _chips->setObjectName(QStringLiteral("market_basket_active_filters"));
  _chips->setShowTopBorder(true);
  column->addWidget(_chips);
  _bodies = new QStackedWidget();
  _bodies->setObjectName(QStringLiteral("market_basket_bodies"));
  // The stretch of 1 gives the bodies the height the chip bar leaves. The stack stays empty until
  // _syncChrome adds the first body.
  column->addWidget(_bodies, 1);

  _breadcrumb = new AppBreadcrumb({BreadcrumbItem{breadcrumb, {}}});
  _breadcrumb->setObjectName(QStringLiteral("market_basket_breadcrumb"));
  SessionChrome::follow(_breadcrumb, auth);

  AppScaffold::Config config;
  config.appBar = bar;
  config.body = page;
  config.bottomNavigationBar = _breadcrumb;
  auto* scaffold = new AppScaffold(config, this);
  SessionChrome::follow(scaffold, auth);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(scaffold);

  // Loading shares the month's slot because the two month controls are enabled or disabled by it.
  connect(cc, &MarketBasketController::selectedMonthChanged, this, &MarketBasketScreen::_syncMonth);
  connect(cc, &MarketBasketController::isLoadingChanged, this, &MarketBasketScreen::_syncMonth);
  if (auth) connect(auth, &AuthState::changed, this, [this] { _title->setTexts(title(), subtitle); });
  new kit::WindowWatch(this, [this] { _syncChrome(); });
  // No signal has fired yet, so both syncs are called by hand. They use the picker, button, chips,
  // stack and breadcrumb, so they must come after all of those are made.
  _syncMonth();
  _syncChrome();

  // The first run starts after the first frame, while the page is still there.
  QPointer<MarketBasketScreen> self(this);
  QTimer::singleShot(0, this, [self] {
    if (!self || !self->controller()) return;
    runDetached(self->controller()->init(QPointer<QObject>(self.data())), QStringLiteral("loading the market basket"));
  });
}

// The lease is a member, so it ends before the QWidget base deletes the child widgets: the bodies
// are still alive at that moment and must not count on the controller while they are torn down.
MarketBasketScreen::~MarketBasketScreen() = default;

void MarketBasketScreen::showEvent(QShowEvent* event) {
  // The size read in the constructor may predate the page's place in its window, so the layout is
  // decided again on showing.
  QWidget::showEvent(event);
  _syncChrome();
}

void MarketBasketScreen::_syncChrome() {
  const bool desktop = AppLayout::useDesktopChrome(AppLayout::viewSize(this));
  _monthPicker->setVisible(desktop);
  _monthButton->setVisible(!desktop);
  _breadcrumb->setVisible(desktop);
  // A body is built once and then stays in the stack, so switching layouts back and forth returns
  // to the same widget with its state.
  if (desktop && !_desktopBody) {
    _desktopBody = new MarketBasketDesktopBody(controller());
    _bodies->addWidget(_desktopBody);
  }
  if (!desktop && !_phoneBody) {
    _phoneBody = new MarketBasketPhoneBody(controller());
    _bodies->addWidget(_phoneBody);
  }
  // The body for the current layout exists by now. The casts give the two branches one common
  // pointer type.
  _bodies->setCurrentWidget(desktop ? static_cast<QWidget*>(_desktopBody) : static_cast<QWidget*>(_phoneBody));
}

void MarketBasketScreen::_syncMonth() {
  const MarketBasketController* cc = controller();
  if (!cc) return;
  const QDate month = cc->selectedMonth();
  _monthPicker->setValue(marketBasketMonthRange(month));
  _monthPicker->setMaxDate(marketBasketLatestDate());
  // Both controls are off during a run, so no other month can be chosen through them until it
  // ends.
  _monthPicker->setEnabled(!cc->isLoading());
  _monthButton->setEnabled(!cc->isLoading());
  _chips->setFilters({ActiveFilter{QStringLiteral("Month: ") + marketBasketMonthLabel(month), {}}});
}

QCoro::Task<void> MarketBasketScreen::_pickMonth() {
  // The page can be destroyed while the sheet is open, so this pointer is taken before the
  // coroutine first suspends.
  QPointer<MarketBasketScreen> self(this);
  if (!controller() || controller()->isLoading()) co_return;
  // These locals live in the coroutine's frame and so outlast the wait for the sheet.
  const AppDateRange current = marketBasketMonthRange(controller()->selectedMonth());
  const std::optional<QDate> latest = marketBasketLatestDate();
  const QList<AppDateRangeMode> modes = kMarketBasketModes;
  const QList<AppDateRangePreset> presets;
  const std::optional<AppDateRange> range = co_await AppDateRangePicker::showSheet(this, current, latest, modes, presets);
  // The order counts: self is tested first because controller() reads a member of the page. No
  // range, or one without a start, leaves the month as it was.
  if (!self || !range || !range->start() || !controller()) co_return;
  const QDate start = *range->start();
  co_await controller()->selectMonth(start);
}

}  // namespace tavoro
