// Page chrome: app bars with their buttons, titles, the breadcrumb strip with the set-up banner,
// the bottom bar frame, a draggable strip and the AI disclaimer. Shown for a signed-in admin whose
// store still needs its product set-up, so every self-deciding control appears.
#include "../gallery.h"

#include "app/config/colors_config.h"
#include "app/services/socket_service.h"
#include "locator.h"
#include "shared/models/json.h"
#include "shared/services/notifications_badge_source.h"
#include "shared/states/auth_state.h"
#include "shared/states/shell_scopes.h"
#include "widgets/shared/ai_disclaimer.h"
#include "widgets/shared/app_bar/app_back_button.h"
#include "widgets/shared/app_bar/app_bar_breadcrumb.h"
#include "widgets/shared/app_bar/app_bar_primary_action.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/app_bar/app_drawer_button.h"
#include "widgets/shared/app_bar/app_notification_button.h"
#include "widgets/shared/app_bar/app_refresh_action.h"
#include "widgets/shared/app_bar/app_zelka_button.h"
#include "widgets/shared/kit_metrics.h"
#include "widgets/shared/scaffolds/bottom_navigation_safe_area.h"
#include "widgets/shared/scroll/pointer_drag_scroll.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

using namespace tavoro;

namespace {

// A badge source with a number picked by the gallery. It reports itself loaded from the start and
// its refresh does nothing, so nothing but `installBadges` changes the count.
class GalleryBadges : public NotificationsBadgeSource {
 public:
  int count = 5;
  int unreadCount() const override { return count; }
  bool isLoaded() const override { return true; }
  void refreshUnreadCount(QWidget*) override {}
};

// Safe to repeat: it registers an `AuthState` if there is none, and returns at once when someone
// is already signed in. In that case neither the user nor the selected store is touched, so the
// store set below belongs to the run that did the login.
void signInGalleryAdmin() {
  Locator& locator = Locator::instance();
  if (!locator.find<AuthState>()) locator.put(std::make_unique<AuthState>());
  AuthState& auth = locator.get<AuthState>();
  if (auth.isAuthenticated()) return;
  const User user = User::fromJson(Json{{"id", 1}, {"role", Json{{"id", 1}, {"name", "admin"}}}});
  auth.login(QStringLiteral("gallery"), false, {QStringLiteral("products"), QStringLiteral("ai_analyst")}, {}, user);
  // The gallery has no server: drop the live connection the sign-in starts.
  if (locator.isRegistered<SocketService>()) locator.get<SocketService>().disconnectSocket();
  // `product_setup` is false here, which is what leaves the set-up pending for this store. The
  // store is chosen after the login, so it lands on the session just opened.
  auth.setSelectedStore(Store::fromJson(Json{{"id", 4}, {"name", "Main branch"}, {"product_setup", false}}));
}

void installBadges(int count) {
  // Static because `install` gets a bare pointer that must stay valid after this function returns.
  // All calls share this one object, so a later call changes the number for whatever still reads
  // from it.
  static GalleryBadges badges;
  // Set before installing, so a reader that reacts to the installation already finds the new
  // number.
  badges.count = count;
  NotificationsBadgeSource::install(&badges);
}

// A sample app bar: 56 high on the surface with a bottom line.
class SampleAppBar : public QWidget {
 public:
  explicit SampleAppBar(QWidget* parent = nullptr) : QWidget(parent) { setFixedHeight(56); }

 protected:
  // The surface is filled first and the line is drawn over its last pixel row: at a height of 56
  // that is y = 55. In the opposite order the fill would cover the line.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), ColorsConfig::dynamicSurface());
    p.fillRect(QRect(0, height() - 1, width(), 1), ColorsConfig::dynamicBorder());
  }
};

// Builds one bar from left to right: a back or drawer button, the title, then either the action
// group (`actions`) or a close button. The bar is returned without a parent, for the caller to
// place.
QWidget* appBar(const gallery::Context& ctx, const QString& title, const QString& subtitle, bool actions,
                bool back) {
  auto* bar = new SampleAppBar();
  // The shell offers its drawer only on phones.
  PosShellScope::Fields fields;
  // On the desktop `openDrawer` stays empty. The scope is attached to the bar before any button is
  // created, so a button that looks for it finds it filled.
  if (ctx.phone) fields.openDrawer = [] {};
  PosShellScope::provide(bar)->setFields(fields);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(4, 0, 4, 0);
  row->setSpacing(0);
  if (back) {
    row->addWidget(new AppBackButton([] {}));
  } else {
    auto* drawer = new AppDrawerButton();
    row->addWidget(drawer);
    // Takes 4 off the title spacing and stops at 0, so the gap can't turn negative: a spacing of
    // 16 adds 12, one of 3 adds 0.
    row->addSpacing(AppDrawerButton::titleSpacing(bar) - 4 > 0 ? AppDrawerButton::titleSpacing(bar) - 4 : 0);
  }
  // The stretch of 1 gives the title all the spare width, which pushes what follows to the right
  // edge.
  row->addWidget(new AppBarTitle(title, subtitle), 1);
  if (actions) {
    // The coroutine ends at once, so a tap on refresh runs the whole path without loading
    // anything.
    row->addWidget(new AppRefreshAction([]() -> QCoro::Task<void> { co_return; }));
    row->addWidget(new AppZelkaButton());
    row->addWidget(new AppNotificationButton());
    // On the phone the group ends with the three icon buttons; the labelled ones join on the
    // desktop, where there is room beside the title.
    if (!ctx.phone) {
      row->addSpacing(8);
      row->addWidget(new AppBarSecondaryAction(QStringLiteral("Export"), [] {}, AppIcon::download));
      row->addSpacing(AppBarSecondaryAction::trailingSpace);
      row->addWidget(AppBarPrimaryAction::submit([] {}, false));
      row->addSpacing(AppBarPrimaryAction::trailingSpace);
    }
  } else {
    row->addWidget(new AppCloseButton([] {}));
  }
  return bar;
}

}  // namespace

TAVORO_GALLERY_SECTION(chrome, QStringLiteral("Page chrome")) {
  // The sign-in and the badge source come before the first widget, so controls that consult them
  // while being built find an admin, a store and a count.
  signInGalleryAdmin();
  installBadges(5);
  auto* page = new QWidget();
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(16);

  // The first bar has spaces around its subtitle and the full action group. The second has a title
  // too long for its width and no subtitle, with back on the left and close on the right.
  column->addWidget(gallery::sampleGroup(
      QStringLiteral("App bars"),
      {appBar(ctx, QStringLiteral("Customers"), QStringLiteral("  Main branch  "), true, false),
       appBar(ctx, QStringLiteral("Purchase order PO-2024-000183 for Northwind Wholesale Trading Company"), {}, false,
              true)}));

  // Any number above 99 would do for this group; 120 stands well clear of the limit.
  installBadges(120);
  auto* busyRow = new QWidget();
  auto* busy = new QHBoxLayout(busyRow);
  busy->setContentsMargins(0, 0, 0, 0);
  busy->addWidget(new AppNotificationButton());
  auto* secondary = new AppBarSecondaryAction(QStringLiteral("Discard"), [] {}, AppIcon::none, kit::destructiveRed);
  busy->addWidget(secondary);
  // Both primary buttons have an empty callback. This one is also flagged busy, while the next
  // passes nothing more, so its disabled look comes from the missing callback alone.
  busy->addWidget(new AppBarPrimaryAction(QStringLiteral("Saving"), {}, AppIcon::none, 96, true));
  busy->addWidget(new AppBarPrimaryAction(QStringLiteral("Disabled"), {}));
  busy->addStretch(1);
  column->addWidget(gallery::sampleGroup(QStringLiteral("Badge 99+, accent outline, busy and disabled actions"), {busyRow}));
  // The source outlives this section, so the count goes back to 5; otherwise whatever reads it
  // later would still get 120.
  installBadges(5);

  // The last crumb has no callback, as it stands for the page already open; the two before it can
  // be tapped.
  auto* crumb = new AppBreadcrumb({{QStringLiteral("Reservations"), [] {}},
                                   {QStringLiteral("BK-0042 · Ana Reyes"), [] {}},
                                   {QStringLiteral("New Booking"), {}}});
  // Ten entries, enough to run past the width of the page. The last label is just two spaces,
  // which shows how the strip treats a blank name at the end of a trail.
  QList<BreadcrumbItem> trail;
  for (const QString& label : {QStringLiteral("Inventory"), QStringLiteral("Stock count"),
                               QStringLiteral("Stock count details"), QStringLiteral("Movement details"),
                               QStringLiteral("Transfer"), QStringLiteral("Withdraw"), QStringLiteral("Restock receipt"),
                               QStringLiteral("Suppliers"), QStringLiteral("Settings"), QStringLiteral("  ")}) {
    // Unlike in the short trail, the last entry gets a callback too.
    trail.append({label, [] {}});
  }
  auto* longCrumb = new AppBreadcrumb(trail);
  // The gallery's admin has the set-up pending.
  crumb->setSetupPending(true);
  longCrumb->setSetupPending(true);
  column->addWidget(gallery::sampleGroup(QStringLiteral("Breadcrumb with the set-up banner; a long trail scrolls"),
                                         {crumb, longCrumb}));

  auto* actionsRow = new QWidget();
  auto* actions = new QHBoxLayout(actionsRow);
  actions->setContentsMargins(16, 10, 16, 10);
  // The stretch comes before the buttons, so they sit at the right end of the bar.
  actions->addStretch(1);
  actions->addWidget(new AppBarSecondaryAction(QStringLiteral("Cancel"), [] {}));
  actions->addWidget(AppBarPrimaryAction::submit([] {}, false));
  column->addWidget(gallery::sampleGroup(
      QStringLiteral("Bottom bar frame"),
      {safeBottomNavigationBar(ColorsConfig::dynamicSurface(), ColorsConfig::dynamicBorder(), actionsRow)}));

  auto* chips = new QWidget();
  auto* chipRow = new QHBoxLayout(chips);
  chipRow->setContentsMargins(0, 0, 0, 4);
  for (const QString& text : {QStringLiteral("Best sellers this week"), QStringLiteral("Low stock items"),
                              QStringLiteral("Draft a restock plan"), QStringLiteral("Slow movers"),
                              QStringLiteral("Compare branches"), QStringLiteral("Price increases")}) {
    // Real push buttons take the mouse press for themselves, so the strip can be tried with a drag
    // that begins on a clickable child as well as in the gaps.
    chipRow->addWidget(new QPushButton(text));
  }
  column->addWidget(gallery::sampleGroup(QStringLiteral("Draggable strip with a thin scrollbar"),
                                         {new PointerDragScroll(chips, true)}));

  // The first disclaimer keeps the default alignment and margins; the second is centred with 8 px
  // above it.
  column->addWidget(gallery::sampleGroup(
      QStringLiteral("AI disclaimer"),
      {new AiDisclaimer(11), new AiDisclaimer(12, Qt::AlignHCenter, QMargins(0, 8, 0, 0))}));
  // Takes up the height left over, so the groups keep their natural size at the top.
  column->addStretch(1);
  return page;
}
