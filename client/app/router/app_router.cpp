/*
 * Turns a location into shown pages in two steps: _resolve applies the sign-in, role and store
 * rules and the route table's forwards until a location stays put, then _go or _push makes page
 * records and hands their widgets to the page stacks. _go replaces everything shown but reuses
 * records whose key matches, while _push adds one page on top. The two record lists mirror the two
 * stacks, so a change to one must be made to the other. Changes of AuthState come back through
 * _refresh, which resolves the top location again.
 */
#include "app/router/app_router.h"

#include <QFrame>
#include <QFuture>
#include <QPromise>
#include <QUrl>
#include <QVBoxLayout>

#include <memory>
#include <stdexcept>

#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotimer.h>

#include "app/config/timings.h"
#include "app/layout/app_layout.h"
#include "app/router/page_registry.h"
#include "app/router/page_stack.h"
#include "app/router/route_table.h"
#include "locator.h"
#include "shared/helpers/package_module_helper.h"
#include "shared/helpers/role_helper.h"
#include "shared/helpers/store_products_setup_gate.h"
#include "shared/services/session_api.h"
#include "shared/states/auth_state.h"
#include "shared/storage/quick_login_storage.h"
#include "shared/storage/welcome_storage.h"

namespace tavoro {

namespace {

// Set only once the constructor has returned. Pages built for the start location already run
// inside that constructor, and instance() finds their router through gLatest.
AppRouter* gInitialised = nullptr;
AppRouter* gLatest = nullptr;

// The fifth redirect in a row is still followed; the sixth ends in the error page.
constexpr int kMaxRedirects = 5;

const QString kWelcome = QStringLiteral("/welcome");
const QString kLogin = QStringLiteral("/login");
const QString kStoreSelection = QStringLiteral("/store-selection");
const QString kStoreProductsSetup = QStringLiteral("/store-products-setup");
const QString kDashboard = QStringLiteral("/dashboard");

// A missing user or role counts as the role name "" (no role test matches it).
QString roleNameOf(const AuthState& auth) { return auth.roleName().value_or(QStringLiteral("")); }

// The added slash keeps the match on whole segments: "/pos/hubs" and "/pos/hubs/7" are under
// "/pos/hubs", "/pos/hubs-old" is not.
bool isAtOrUnder(const QString& path, const QString& base) {
  return path == base || path.startsWith(base + QLatin1Char('/'));
}

// The platform's own administration: for super admins only.
bool isPlatformAdministration(const QString& path) {
  static const QStringList bases{QStringLiteral("/pos/hubs"), QStringLiteral("/pos/companies"),
                                 QStringLiteral("/pos/packages"), QStringLiteral("/pos/catalog")};
  for (const QString& base : bases) {
    if (isAtOrUnder(path, base)) return true;
  }
  return false;
}

QWidget* defaultShell(QWidget* shellNavigator) {
  auto* frame = new QFrame();
  frame->setObjectName(QStringLiteral("shell_frame"));
  auto* layout = new QVBoxLayout(frame);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(shellNavigator);
  return frame;
}

}  // namespace

// The record of one shown page. It does not own its widget: deleting a record leaves the widget
// alone, and the QPointer turns null when the widget is deleted elsewhere.
struct AppRouter::Page {
  PageRoute route;
  // Stays empty for an error page, so currentLocation() is empty while one is on top.
  QString location;  // the top location while this page is on top
  QString key;
  QPointer<QWidget> widget;
  PushResultHandler onResult;
  bool slides = false;
  bool shell = false;

  // Runs the handler at most once. It is moved out and cleared first, so a handler that leads back
  // here finds nothing left to call. Records that were shown are finished before they are deleted,
  // because pushForResult waits for this call.
  void finish(const QVariant& result) {
    PushResultHandler handler = std::move(onResult);
    onResult = nullptr;
    if (handler) handler(result);
  }
};

// What _resolve hands to _go and _push. Either error is set and row stays -1, or row indexes the
// route table and params holds the values matched in the path.
struct AppRouter::Resolved {
  Location location;
  QVariant extra;
  int row = -1;
  QMap<QString, QString> params;
  QString error;  // set: the error page with this reason
  QString requested;
};

// The order matters: go() at the end builds pages at once, so the root stack, the shell factory
// and the installed navigation must be in place before it. The start location is only a first
// wish, since go() still runs the redirect rules on it.
AppRouter::AppRouter(AuthState& auth, ShellFactory shellFactory, QObject* parent, QWidget* viewParent)
    : QObject(parent), _auth(auth), _shellFactory(std::move(shellFactory)) {
  gLatest = this;
  setObjectName(QStringLiteral("app_router"));
  _root = new PageStack(viewParent);
  _root->setObjectName(QStringLiteral("root_navigator"));
  // Redirects run again on every change of the sign-in state (before the root view re-navigates
  // on the changes that move the user).
  connect(&auth, &AuthState::changed, this, &AppRouter::_refresh);
  AppNavigation::install(this);

  if (auth.isAuthenticated()) {
    _startLocation = PackageModuleHelper::isSuperAdmin(roleNameOf(auth)) ? kDashboard : initialHomeRoute(auth);
  } else {
    _startLocation = WelcomeStorage::cachedSeen ? kLogin : kWelcome;
  }
  go(_startLocation);
}

AppRouter::~AppRouter() {
  if (gLatest == this) gLatest = nullptr;
  if (gInitialised == this) gInitialised = nullptr;
  QList<Page*> pages = _allPages();
  // Emptied before the handlers run, so a handler that asks for the current location gets an empty
  // one instead of reading a deleted record.
  _rootPages.clear();
  _shellPages.clear();
  for (Page* page : pages) {
    page->finish({});
    delete page;
  }
  // A root stack that has been placed in a view belongs to that view and is left to it.
  if (_root && !_root->parentWidget()) delete _root.data();
}

AppRouter* AppRouter::instance() { return gInitialised ? gInitialised : gLatest; }

QWidget* AppRouter::rootNavigator() const { return _root; }
PageStack* AppRouter::rootStack() const { return _root; }
QWidget* AppRouter::shell() const { return _shell; }
PageStack* AppRouter::shellNavigator() const { return _shellStack; }

void AppRouter::setShellFactory(ShellFactory factory) {
  _shellFactory = std::move(factory);
  if (!_shell || !_shellStack) return;
  // The shell shown now is rebuilt around the same navigator and pages.
  _shellStack->setParent(nullptr);
  // The navigator has just been detached from the old frame, so it can move into the new one with
  // its pages intact. A factory that returns null gets the default frame.
  QWidget* shell = _shellFactory ? _shellFactory(_shellStack) : nullptr;
  if (!shell) shell = defaultShell(_shellStack);
  _shell = shell;
  QList<PageStack::Item> items;
  // A null record stands for the shell, which takes the new frame at the same depth and never
  // slides.
  for (Page* page : _rootPages) items.append({page ? page->widget.data() : shell, page ? page->slides : false});
  _root->setPages(items);
}

QList<AppRouter::Page*> AppRouter::_allPages() const {
  QList<Page*> pages;
  for (Page* page : _rootPages) {
    if (page) pages.append(page);
  }
  pages.append(_shellPages);
  return pages;
}

QList<PageRoute> AppRouter::pageRoutes() const {
  QList<PageRoute> routes;
  for (Page* page : _rootPages) {
    if (page) {
      routes.append(page->route);
    } else {
      for (Page* shellPage : _shellPages) routes.append(shellPage->route);
    }
  }
  return routes;
}

QWidget* AppRouter::currentPage() const {
  if (_rootPages.isEmpty()) return nullptr;
  Page* top = _rootPages.last();
  if (!top) return _shellPages.isEmpty() ? nullptr : _shellPages.last()->widget.data();
  return top->widget;
}

QString AppRouter::currentLocation() const {
  if (_rootPages.isEmpty()) return {};
  Page* top = _rootPages.last();
  if (!top) return _shellPages.isEmpty() ? QString() : _shellPages.last()->location;
  return top->location;
}

QString AppRouter::currentPath() const {
  const QString location = currentLocation();
  return location.isEmpty() ? QString() : Location::parse(location).path;
}

bool AppRouter::isOnStoreProductsSetup() const {
  return !currentLocation().isEmpty() && currentPath() == kStoreProductsSetup;
}

// The shell counts as one root entry. A root page over the shell can be popped, and so can the
// second of two shell pages; a lone root page or a shell with one page and nothing beneath it
// cannot.
bool AppRouter::canPop() const {
  if (_rootPages.size() > 1) return true;
  return !_rootPages.isEmpty() && !_rootPages.last() && _shellPages.size() > 1;
}

// --- where a location leads ---

std::optional<QString> AppRouter::_redirect(const QString& path) const {
  const AuthState& auth = _auth;
  // While the session is being restored no rule applies, so the location stays until a later
  // change runs _refresh.
  if (auth.isRestoring()) return std::nullopt;
  if (!auth.isAuthenticated()) {
    if (path == kWelcome) return WelcomeStorage::cachedSeen ? std::optional<QString>(kLogin) : std::nullopt;
    if (path == kLogin) return std::nullopt;
    return kLogin;
  }
  const QString role = roleNameOf(auth);
  // Super admins are settled before the store rules, so they are never sent to choose a store.
  if (PackageModuleHelper::isSuperAdmin(role)) {
    if (path == kWelcome || path == kLogin || path == kStoreSelection) return kDashboard;
    return std::nullopt;
  }
  if (path == kWelcome || path == kLogin) return initialHomeRoute(auth);
  // None of the home routes lies under these paths, so this cannot redirect to itself.
  if (isPlatformAdministration(path)) return initialHomeRoute(auth);
  // The test on the path lets the selection page itself through; without it the rule would send
  // that page to itself until the redirect limit.
  if ((StoreProductsSetupGate::isEligibleRole(role) || RoleHelper::isProductionRole(role)) &&
      !auth.selectedStore() && path != kStoreSelection) {
    return kStoreSelection;
  }
  if (path == kStoreProductsSetup) {
    // The set-up page may stay without being due when a page lies beneath it. Opened by go() it
    // has none, so it gives way to the home route.
    if (!StoreProductsSetupGate::shouldShowSetup(auth) && !_redirectCanPop) return postStoreHomeRoute(auth);
    return std::nullopt;
  }
  // This does not loop, because postStoreHomeRoute returns "/kitchen" only while auto-completion
  // is off.
  if (auth.autoCompleteZeroStockOrder() && path.startsWith(QStringLiteral("/kitchen"))) {
    return postStoreHomeRoute(auth);
  }
  return std::nullopt;
}

// Follows redirects until neither the rules nor the route table move the path. The rules go first
// in each round, so the target of a table forward is checked again before it is shown. The extra
// value is carried through unchanged.
AppRouter::Resolved AppRouter::_resolve(const QString& location, const QVariant& extra) const {
  Resolved resolved;
  resolved.requested = location;
  resolved.extra = extra;
  Location current = Location::parse(location);
  int redirects = 0;
  while (true) {
    std::optional<QString> target = _redirect(current.path);
    if (!target) {
      const RouteMatchResult match = matchRoute(current.path);
      if (!match.matched()) {
        resolved.location = current;
        resolved.error = QStringLiteral("Page not found");
        return resolved;
      }
      const RouteRow& row = routeTable().at(match.row);
      if (!row.isRedirect()) {
        resolved.location = current;
        resolved.row = match.row;
        resolved.params = match.params;
        return resolved;
      }
      // The row's target may hold placeholders, which are filled from the matched path. Its query
      // comes from the target, not from the location that was asked for.
      Location forward = Location::parse(row.redirectTo);
      forward.path = fillPattern(forward.path, match.params);
      target = forward.toString();
    }
    // Rule redirects and table forwards share this count, so a loop that mixes both ends as well.
    if (++redirects > kMaxRedirects) {
      resolved.location = current;
      resolved.error = QStringLiteral("Too many redirects");
      return resolved;
    }
    current = Location::parse(*target);
  }
}

// Dashboard and reports carry the store in their key, for example "dashboard-7" or
// "dashboard-none", so a change of store shows up as a changed key. Other pages use their path.
QString AppRouter::_pageKey(const PageRoute& route) const {
  const QString store = StoreBootstrapApi::_storeId().value_or(QStringLiteral("none"));
  if (route.kind == PageKind::dashboard) return QStringLiteral("dashboard-") + store;
  if (route.kind == PageKind::reports) return QStringLiteral("reports-") + store;
  return route.matchedPath;
}

bool AppRouter::_slides(const PageRoute& route) const {
  switch (route.kind) {
    case PageKind::stack:
    case PageKind::counter:
      return true;
    case PageKind::child:
      // Decided from the size of the root view when the page is opened; a later resize does not
      // change the stored value.
      return !AppLayout::useDesktopChrome(AppLayout::viewSize(_root));
    default:
      return false;
  }
}

QWidget* AppRouter::_buildPage(const PageRoute& route, QWidget* navigator) const {
  // Not null: PageRegistry::build falls back to a placeholder.
  QWidget* page = PageRegistry::build(route, navigator);
  page->setProperty("routeLocation", route.location);
  return page;
}

// --- navigators ---

void AppRouter::_ensureShell() {
  if (_shell) return;
  auto* navigator = new PageStack();
  navigator->setObjectName(QStringLiteral("shell_navigator"));
  QWidget* shell = _shellFactory ? _shellFactory(navigator) : nullptr;
  if (!shell) shell = defaultShell(navigator);
  // Recorded only after the factory has returned, so shell() and shellNavigator() are still null
  // while it runs.
  _shellStack = navigator;
  _shell = shell;
}

// Lets go of the shell without deleting its widgets; pop() has already taken it off the root
// stack.
void AppRouter::_dropShell() {
  for (Page* page : _shellPages) {
    page->finish({});
    delete page;
  }
  _shellPages.clear();
  _shell = nullptr;
  _shellStack = nullptr;
}

// Shows a location together with its ancestors, in four stages: make the records, swap in shown
// ones with the same key, install the lists and stacks, then finish and delete what is left over.
void AppRouter::_go(const Resolved& resolved) {
  // The pages the location shows, bottom first.
  QList<Page*> chain;
  bool inShell = false;
  if (!resolved.error.isEmpty()) {
    auto* page = new Page();
    page->route.pageType = QStringLiteral("RouterErrorPage");
    page->route.location = resolved.location.toString();
    page->widget = new RouterErrorPage(resolved.location.toString(), resolved.error);
    page->key = QStringLiteral("error:") + resolved.location.toString();
    chain.append(page);
  } else {
    QList<int> rows;
    // Walks from the matched row up through its parents; prepending puts the outermost ancestor
    // first.
    for (int row = resolved.row; row >= 0; row = routeTable().at(row).parent) rows.prepend(row);
    for (int row : rows) {
      const RouteRow& definition = routeTable().at(row);
      // A row without a page type shows nothing of its own and adds no page.
      if (definition.pageType.isEmpty()) continue;
      const bool leaf = row == resolved.row;
      const QString matched = fillPattern(definition.pattern, resolved.params);
      auto* page = new Page();
      page->route = resolvePage(row, matched, resolved.location, resolved.params, resolved.extra);
      // An ancestor gets its plain path, so popping the leaf reports that path without the leaf's
      // query.
      page->location = leaf ? resolved.location.toString() : matched;
      // The top page is keyed by its whole location, so other query values build it anew.
      const bool storeKeyed = page->route.kind == PageKind::dashboard || page->route.kind == PageKind::reports;
      page->key = leaf && !storeKeyed ? page->location : _pageKey(page->route);
      page->shell = isShellKind(page->route.kind);
      page->slides = _slides(page->route);
      // The last page decides for the whole chain, which goes either into the shell or onto the
      // root stack.
      inShell = page->shell;
      chain.append(page);
    }
  }

  // Keep the pages that are already shown under the same key.
  QList<Page*> old = _allPages();
  QList<Page*> kept;
  // Taken by reference, so that a reused record replaces the new one inside the chain. A reused
  // record keeps its widget and its result handler.
  for (Page*& page : chain) {
    for (Page* existing : old) {
      if (!kept.contains(existing) && existing->shell == page->shell && existing->key == page->key &&
          existing->widget) {
        // Only an error page has a widget this early; it is dropped in favour of the equal one
        // already shown.
        if (page->widget) page->widget->deleteLater();
        delete page;
        page = existing;
        kept.append(existing);
        break;
      }
    }
    // Pages are made inside the navigator that shows them. The shell's navigator may not exist
    // yet: its pages are made below, once it does.
    if (!page->widget && !inShell) page->widget = _buildPage(page->route, _root);
  }
  // The new pages are recorded before anything else runs: building the shell and the handlers
  // of the pages that go read the current location, and the old records are about to be deleted.
  if (inShell) {
    _shellPages = chain;
    _rootPages = {nullptr};
    _ensureShell();
    for (Page* page : chain) {
      if (!page->widget) page->widget = _buildPage(page->route, _shellStack);
    }
    QList<PageStack::Item> items;
    for (Page* page : chain) items.append({page->widget, page->slides});
    _shellStack->setPages(items);
    _root->setPages({{_shell, false}});
  } else {
    _shellPages.clear();
    _shell = nullptr;
    _shellStack = nullptr;
    _rootPages = chain;
    QList<PageStack::Item> items;
    for (Page* page : chain) items.append({page->widget, page->slides});
    _root->setPages(items);
  }
  // Pages that go get their handlers called with an invalid value, after the new pages are in
  // place.
  for (Page* existing : old) {
    if (kept.contains(existing)) continue;
    existing->finish({});
    delete existing;
  }
  _emitIfMoved();
}

// Opens just the matched page, without its ancestors. A redirected location pushes the page it led
// to.
void AppRouter::_push(const Resolved& resolved, PushResultHandler onResult) {
  static int pushes = 0;
  auto* page = new Page();
  page->onResult = std::move(onResult);
  if (!resolved.error.isEmpty()) {
    page->route.pageType = QStringLiteral("RouterErrorPage");
    page->widget = new RouterErrorPage(resolved.location.toString(), resolved.error);
  } else {
    const QString matched = fillPattern(routeTable().at(resolved.row).pattern, resolved.params);
    page->route = resolvePage(resolved.row, matched, resolved.location, resolved.params, resolved.extra);
    page->location = resolved.location.toString();
    page->shell = isShellKind(page->route.kind);
    page->slides = _slides(page->route);
    // When no shell exists yet this parent is null, and the shell navigator made below takes the
    // page in.
    page->widget = _buildPage(page->route, page->shell ? _shellStack.data() : _root.data());
  }
  // The running number keeps two pushes of one location apart, for example
  // "/store-selection#push3" and "/store-selection#push4".
  page->key = _pageKey(page->route) + QStringLiteral("#push") + QString::number(++pushes);

  if (page->shell) {
    // A shell page goes on the shell navigator; root pages that cover the shell leave first.
    if (!_shell) {
      _ensureShell();
      _rootPages.append(nullptr);
      _shellPages.append(page);
      // The page goes into the shell navigator before the shell is pushed, so the shell arrives
      // with its content. Root pages already shown stay beneath it.
      _shellStack->setPages({{page->widget, false}});
      _root->push(_shell, false);
    } else {
      // Stops at the null entry of the shell. The pages covering it are closed as if popped
      // without a result.
      while (!_rootPages.isEmpty() && _rootPages.last()) {
        Page* covering = _rootPages.takeLast();
        _root->pop();
        covering->finish({});
        delete covering;
      }
      _shellPages.append(page);
      _shellStack->push(page->widget, page->slides);
    }
  } else {
    _rootPages.append(page);
    _root->push(page->widget, page->slides);
  }
  _emitIfMoved();
}

void AppRouter::go(const QString& location, const QVariant& extra) {
  // go() leaves nothing from before beneath the new page, which the set-up rule in _redirect needs
  // to know.
  _redirectCanPop = false;
  _go(_resolve(location, extra));
}

void AppRouter::push(const QString& location, const QVariant& extra) { push(location, extra, nullptr); }

void AppRouter::push(const QString& location, const QVariant& extra, PushResultHandler onResult) {
  // Holds only during _resolve and is reset at once, so it cannot leak into a later navigation.
  _redirectCanPop = true;
  const Resolved resolved = _resolve(location, extra);
  _redirectCanPop = false;
  _push(resolved, std::move(onResult));
}

void AppRouter::pop(const QVariant& result) {
  if (!canPop()) return;
  Page* top = _rootPages.last();
  if (!top && _shellPages.size() > 1) {
    // In each branch the record leaves its list and its stack before the handler runs, so a
    // handler that navigates starts from the page beneath.
    Page* page = _shellPages.takeLast();
    _shellStack->pop();
    page->finish(result);
    delete page;
  } else if (!top) {
    // The shell's last page: the shell goes with it.
    Page* page = _shellPages.isEmpty() ? nullptr : _shellPages.takeLast();
    _rootPages.removeLast();
    _root->pop();
    if (page) {
      page->finish(result);
      delete page;
    }
    _dropShell();
  } else {
    _rootPages.removeLast();
    _root->pop();
    top->finish(result);
    delete top;
  }
  _emitIfMoved();
}

// The arguments are taken by value because the coroutine outlives the call. Closing the page in
// any way completes the future, with an invalid value when there is no result. The router is not
// touched after the wait, so it may be gone by then.
QCoro::Task<QVariant> AppRouter::pushForResult(QString location, QVariant extra) {
  // Shared because std::function needs a copyable callable and QPromise can only be moved.
  auto promise = std::make_shared<QPromise<QVariant>>();
  QFuture<QVariant> future = promise->future();
  promise->start();
  push(location, extra, [promise](const QVariant& result) {
    promise->addResult(result);
    promise->finish();
  });
  co_return co_await future;
}

void AppRouter::_emitIfMoved() {
  const QString location = currentLocation();
  if (location == _lastEmitted) return;
  // Stored before the signal, so a slot that navigates compares against the new location.
  _lastEmitted = location;
  emit locationChanged(location);
}

// --- sign-in changes ---

void AppRouter::_refresh() {
  const QString location = currentLocation();
  // An error page has no location to check again and stays.
  if (location.isEmpty()) return;
  // Lets a set-up page with a page beneath it survive the check.
  _redirectCanPop = canPop();
  const Resolved resolved = _resolve(location, {});
  _redirectCanPop = false;
  if (!resolved.error.isEmpty() || resolved.location.toString() != location) {
    // Replaces the whole stack, so pushed pages beneath the top are closed too.
    _go(resolved);
    return;
  }
  // Pages keyed by the store start over when the store changed.
  bool rebuilt = false;
  for (Page* page : _shellPages) {
    if (page->route.kind != PageKind::dashboard && page->route.kind != PageKind::reports) continue;
    const QString key = _pageKey(page->route);
    if (key == page->key) continue;
    page->key = key;
    page->widget = _buildPage(page->route, _shellStack);
    rebuilt = true;
  }
  if (rebuilt) {
    QList<PageStack::Item> items;
    for (Page* page : _shellPages) items.append({page->widget, page->slides});
    _shellStack->setPages(items);
  }
}

// The router can be destroyed during a wait, so self is tested after the wait here before any
// member is used.
QCoro::Task<void> AppRouter::navigateAfterAuthChange() {
  QPointer<AppRouter> self{this};
  if (_auth.isRestoring()) co_return;
  if (!_auth.isAuthenticated()) {
    QuickLoginStorage quickLogin;
    // Finished before go(), so the cache is warm when the login page is built.
    co_await quickLogin.warmCache();
    if (!self) co_return;
    go(kLogin);
    co_return;
  }
  const QString role = roleNameOf(_auth);
  if (PackageModuleHelper::isSuperAdmin(role)) {
    go(kDashboard);
  } else if (StoreProductsSetupGate::isEligibleRole(role)) {
    if (!_auth.selectedStore()) go(kStoreSelection);
    else co_await navigatePostStoreEntry();
  } else if (RoleHelper::isProductionRole(role)) {
    go(_auth.selectedStore() ? postStoreHomeRoute(_auth) : kStoreSelection);
  } else {
    co_await navigatePostStoreEntry();
  }
}

QCoro::Task<void> AppRouter::navigatePostStoreEntry() {
  QPointer<AppRouter> self{this};
  const QString home = postStoreHomeRoute(_auth);
  // Read before go(), whose pages and handlers could change the answer.
  const bool wantSetup = StoreProductsSetupGate::shouldPushSetup(_auth);
  if (!self) co_return;
  go(home);
  if (!wantSetup) co_return;
  // Push the set-up once the home page is on top, looking once per frame.
  for (int frame = 0; frame < timings().setupPushFrameLimit; ++frame) {
    co_await QCoro::sleepFor(timings().frame);
    if (!self) co_return;
    const QString top = currentLocation();
    if (top.isEmpty()) continue;
    if (currentPath() == kStoreProductsSetup) co_return;
    // A prefix test, so the home page also counts with a query behind its path.
    if (top.startsWith(home)) {
      // Pushed rather than opened with go(): the home page beneath lets the redirect rule accept
      // it and gives leaveStoreProductsSetup a page to return to.
      push(kStoreProductsSetup);
      co_return;
    }
  }
}

void AppRouter::leaveStoreProductsSetup() {
  // Recorded even when the set-up page is not on top.
  StoreProductsSetupGate::deferUntilNextEntry(StoreBootstrapApi::_storeId());
  if (!isOnStoreProductsSetup()) return;
  if (canPop()) pop();
  else go(postStoreHomeRoute(_auth));
}

// --- free functions ---

AppRouter& initAppRouter(ShellFactory shellFactory, QWidget* viewParent) {
  // Destroying the router clears the pointer, after which a new call is accepted.
  if (gInitialised) throw std::logic_error("appRouter is already set");
  gInitialised = new AppRouter(Locator::instance().get<AuthState>(), std::move(shellFactory), nullptr, viewParent);
  return *gInitialised;
}

QString initialHomeRoute(const AuthState& auth) {
  if (PackageModuleHelper::isSuperAdmin(roleNameOf(auth))) return kDashboard;
  if (!auth.selectedStore()) return kStoreSelection;
  return postStoreHomeRoute(auth);
}

// Looks at the role alone, not at the selected store; callers that need a store check it first. A
// role that matches no test, including the empty one, gets "/pos".
QString postStoreHomeRoute(const AuthState& auth) {
  const QString role = roleNameOf(auth);
  if (PackageModuleHelper::isSuperAdmin(role)) return kDashboard;
  if (RoleHelper::isProductionRole(role)) {
    // With auto-completion on, _redirect turns "/kitchen" away, so the dashboard has to be the
    // home here.
    return auth.autoCompleteZeroStockOrder() ? kDashboard : QStringLiteral("/kitchen");
  }
  if (RoleHelper::isAdmin(role) || RoleHelper::isManager(role) || RoleHelper::isCashier(role) ||
      RoleHelper::isInventoryClerk(role)) {
    return kDashboard;
  }
  return QStringLiteral("/pos");
}

QString posSubPath(const QString& base, const QString& id, const SubPathQuery& query) {
  Location location;
  // Encoding the id keeps it one segment: "A/1" becomes "A%2F1". The base is used as given.
  location.path = base + QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(id));
  for (const auto& [key, value] : query) {
    if (value && !value->isEmpty()) location.query.append({key, *value});
  }
  return location.toString();
}

QCoro::Task<QVariant> pushPos(const QWidget* context, QString location, QVariant extra) {
  Q_UNUSED(context);  // one router serves every page
  AppRouter* router = AppRouter::instance();
  // Without a router the caller gets an invalid value at once, the same as from a page closed
  // without a result.
  if (!router) co_return QVariant();
  co_return co_await router->pushForResult(location, extra);
}

}  // namespace tavoro
