// The app's entry point, run by the engine on the UI thread with the program's arguments (which
// it does not read). Start-up prepares the local database, reads ".env", fills the registry, loads
// the theme, warms the preference caches, restores the stored sign-in, applies the company colour,
// builds the router and shows the root view.
#include <QDir>
#include <QFuture>
#include <QPointer>

#include "app/app_setup.h"
#include "app/config/colors_config.h"
#include "app/config/dot_env.h"
#include "app/helpers/app_assets.h"
#include "app/helpers/debug.h"
#include "app/helpers/detached_task.h"
#include "app/helpers/error_text.h"
#include "app/my_app.h"
#include "app/navigator/pos_shell.h"
#include "app/platform/app_messenger.h"
#include "app/router/app_router.h"
#include "app/services/push_service.h"
#include "app/services/startup_warmup.h"
#include "app/services/theme_service.h"
#include "app/storage/app_database.h"
#include "app/storage/credential_store.h"
#include "locator.h"
#include "screens/admin/notifications/notifications_controller.h"
#include "shared/services/locator_setup.h"
#include "shared/services/notifications_badge_source.h"
#include "shared/states/auth_state.h"
#include "shared/storage/quick_login_storage.h"
#include "shared/storage/welcome_storage.h"
#include "tavoro/engine/engine.h"
#include "widgets/shared/drawers/app_sidebar_drawer.h"
#include "widgets/shared/fonts/app_fonts.h"
#include "widgets/shared/keyboard_conventions.h"
#include "widgets/shared/toaster.h"

#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotask.h>

namespace tavoro {

namespace {

// The router's root navigator and its navigation after a sign-in change.
struct RouterParts {
  QWidget* view = nullptr;
  MyApp::Navigate navigateAfterAuthChange;
};

RouterParts buildRouter(QWidget* viewParent) {
  // The shell's factory is given at once, so a restored session's first page is framed by the
  // shell it will keep.
  AppRouter& router = initAppRouter(PosShell::factory(), viewParent);
  RouterParts parts;
  parts.view = router.rootNavigator();
  QPointer<AppRouter> routerRef{&router};
  parts.navigateAfterAuthChange = [routerRef](AuthState&) {
    if (!routerRef) return;
    runDetached(routerRef->navigateAfterAuthChange(), QStringLiteral("navigation after a sign-in change"));
  };
  return parts;
}

QString envPath(engine::AppHost* host) {
  return QDir(host->assetsDirectory()).filePath(QStringLiteral(".env"));
}

QCoro::Task<void> runMain(engine::AppHost* host) {
  // Slow one-time work that does not change what the steps below do starts first, so it runs
  // while they do: the stored session token is asked of the desktop's credential store (step 8
  // takes the answer), and the desktop's font configuration is read and step 1's fonts
  // registered. The TLS set-up for the first socket and request is announced now and starts once
  // the first frame is painted: its loading would slow that frame. The accessibility bridge is
  // made before the window's traffic to the display starts.
  CredentialStore::instance().prefetch(CredentialStore::sessionKey());
  holdTlsSetUp();
  QFuture<void> fonts = AppFonts::registerInBackground(host->assetsDirectory());
  warmUpAccessibility();
  // 1. The toolkit is up: the engine created the application before calling in. The bundled fonts
  //    are the app's own part of it; they are registered on a pool thread and become the
  //    application's font after step 7. Nothing here lays out text before that.
  // 2. The local database folder.
  AppDatabase::ensureInitialized();
  // 3. ".env": a missing or unreadable file leaves the defines and defaults in charge.
  DotEnv::load(envPath(host));
  // 4. Push notifications (nothing to do on this platform).
  co_await PushService::initialize();
  // 5. The registry, and the REST client's messages shown as toasts.
  setupLocator();
  Toaster::receiveUserMessages();
  // The bell's first look at its badge source brings up the one notifications inbox.
  NotificationsBadgeSource::setCreator(
      []() -> NotificationsBadgeSource* { return &NotificationsController::instance(); });
  // 6. The theme: its one preferences read finishes before the company colour is applied.
  ThemeService& theme = Locator::instance().put<ThemeService>(std::make_unique<ThemeService>());
  theme.onInit();
  theme.attachToApplication();
  // The desktop's keys for buttons, dialogs and sheets, for every window of the app.
  kit::KeyboardConventions::install();
  // 7. Small preference caches.
  QuickLoginStorage quickLogin;
  co_await quickLogin.warmCache();
  WelcomeStorage::warmCache();
  // (1.) The bundled fonts. While they are registered, the engine may prepare the window's
  //    surface.
  co_await qCoro(fonts).waitForFinished();
  AppFonts::load(host->assetsDirectory());
  // 8. The stored sign-in.
  AuthState& auth = Locator::instance().get<AuthState>();
  co_await auth.restoreSession();
  // 9. The restored company's colour replaces the device's for this run.
  if (auth.isAuthenticated() && auth.user() && auth.user()->company && auth.user()->company->colorTheme) {
    ColorsConfig::initFromHex(auth.user()->company->colorTheme);
  }
  // 10. The router. Its root navigator is made inside the root view of step 12, which is placed
  //     in the window first: moving a styled page into another tree styles it all again.
  auto* root = new MyApp(auth, nullptr, {});
  host->setRootView(root);
  RouterParts router = buildRouter(root);
  // 11. Notification taps are handled by `notificationTapHandler` (nothing calls it here).
  // 12. The root view, inside the window's toast overlay.
  root->setRouter(router.view, router.navigateAfterAuthChange);
  Toaster::attachWindow(root);
  host->firstFrameReady();
  warmUpTlsAfterFirstPaint(root);
  // 13. A restored session lands where the router sends a signed-in user, after the first frame.
  if (auth.isAuthenticated() && router.navigateAfterAuthChange) {
    QPointer<AuthState> authRef{&auth};
    MyApp::Navigate navigate = router.navigateAfterAuthChange;
    host->addPostFrameCallback([authRef, navigate] {
      if (authRef) navigate(*authRef);
    });
  }
}

QCoro::Task<void> startApp(engine::AppHost* host) {
  std::exception_ptr failure;
  try {
    co_await runMain(host);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure) co_return;
  Debug::dLog(QStringLiteral("Start-up failed — ") + errorText(failure));
  // Whatever had been built is replaced by a page that says so: a blank window tells nobody.
  try {
    showStartupFailure(*host, failure);
  } catch (...) {
    Debug::dLog(QStringLiteral("The start-up failure page could not be shown — ") +
                errorText(std::current_exception()));
  }
  warmUpTlsInBackground();
}

}  // namespace

void appMain(engine::AppHost& host, const std::vector<std::string>& arguments) {
  Q_UNUSED(arguments);
  AppMessenger::set(&host.messenger());
  AppAssets::setDirectory(host.assetsDirectory());
  runDetached(startApp(&host), QStringLiteral("start-up"));
}

}  // namespace tavoro

extern "C" TAVORO_PLUGIN_EXPORT void tavoro_entry_main(tavoro::engine::AppHost* host,
                                                      const std::vector<std::string>* arguments) {
  tavoro::appMain(*host, arguments ? *arguments : std::vector<std::string>{});
}
