/*
 * Joins the parts of the supplies page: it registers the page under a name, holds the controller
 * through a lease, and hosts either the phone or the desktop layout, both of which work over that
 * one controller. The first load is queued from the constructor, so a layout can be built over a
 * controller whose `init` has not run yet. Later flows run as detached coroutines, which is why
 * they hold guarded pointers and check them before touching the page.
 */
#include "screens/admin/supplies/supplies_screen.h"

#include <QTimer>
#include <QVBoxLayout>

#include "app/helpers/detached_task.h"
#include "app/router/app_router.h"
#include "app/router/page_registry.h"
#include "screens/admin/supplies/add_supply/add_supply_form.h"
#include "screens/admin/supplies/widgets/supplies_desktop_view.h"
#include "screens/admin/supplies/widgets/supplies_phone_view.h"
#include "shared/helpers/role_helper.h"
#include "shared/states/auth_state.h"
#include "widgets/shared/responsive_host.h"

namespace tavoro::supplies {

namespace {

const PageRegistration kSuppliesPage(QStringLiteral("SuppliesScreen"), [](const PageRoute&, QWidget* parent) -> QWidget* {
  return new SuppliesScreen(parent);
});

// Takes its arguments by value, because references held by a coroutine can dangle once the caller
// has returned. A page that is already gone ends it without a push.
QCoro::Task<void> suppliesPushPage(QPointer<QWidget> context, QString path) {
  if (!context) co_return;
  co_await pushPos(context.data(), path);
}

}  // namespace

SuppliesScreen::SuppliesScreen(QWidget* parent)
    : QWidget(parent), _lease(Locator::instance().lease(std::make_unique<SuppliesController>())) {
  setObjectName(QStringLiteral("supplies_screen"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  _host = new ResponsiveHost([this] { return new SuppliesPhoneView(this); },
                             [this] { return new SuppliesDesktopView(this); }, this);
  column->addWidget(_host);
  // The first loads start after the first frame, while the page is still there.
  QPointer<SuppliesScreen> self(this);
  QTimer::singleShot(0, this, [self] {
    if (self && self->controller()) self->controller()->init(QPointer<QObject>(self.data()));
  });
}

SuppliesScreen::~SuppliesScreen() = default;

QString SuppliesScreen::title() {
  const AuthState* auth = Locator::instance().find<AuthState>();
  return auth ? auth->moduleLabel(QStringLiteral("supplies"), QStringLiteral("Supplies")) : QStringLiteral("Supplies");
}

bool SuppliesScreen::canManage() {
  const AuthState* auth = Locator::instance().find<AuthState>();
  return auth && RoleHelper::canManageInventory(auth->roleName().value_or(QString()));
}

void SuppliesScreen::setSearchOpen(bool open) {
  if (_searchOpen == open) return;
  _searchOpen = open;
  emit searchOpenChanged(open);
}

void SuppliesScreen::startFlow(QCoro::Task<void> task, const char* what) {
  runDetached(std::move(task), QString::fromLatin1(what));
}

// The dialog can stay open longer than the page lives, so `self` is checked before anything of the
// page is touched. The result may be empty, false or true, and only true reloads.
QCoro::Task<void> SuppliesScreen::_openAddSupply() {
  QPointer<SuppliesScreen> self{this};
  const std::optional<bool> created = co_await AddSupplyDialog::show(this);
  if (!self || created != true || !controller()) co_return;
  co_await controller()->_resetAndLoad();
}

void SuppliesScreen::_openVariantById(const Id& variantId) {
  const QString id = variantId.toText().trimmed();
  // An id whose text is only spaces counts as absent, so no path with an empty last segment is
  // pushed.
  if (variantId.isNone() || id.isEmpty()) return;
  runDetached(suppliesPushPage(QPointer<QWidget>(this), posSubPath(basePath + QStringLiteral("/variants"), id)),
              QStringLiteral("opening a supply variant"));
}

}  // namespace tavoro::supplies
