// The sign-in road's pages: welcome, sign-in, saved accounts, password reset, store selection.
#include "../gallery.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>

#include <algorithm>

#include "shared/services/locator_setup.h"
#include "app/config/timings.h"
#include "app/helpers/detached_task.h"
#include "app/storage/app_database.h"
#include "app/storage/credential_store.h"
#include "locator.h"
#include "memory_credentials.h"
#include "screens/admin/store_selection/store_selection_screen.h"
#include "screens/login/forgot_password_controller.h"
#include "screens/login/login_controller.h"
#include "screens/login/login_screen.h"
#include "screens/quick_login/quick_login_save_dialog.h"
#include "screens/welcome/welcome_screen.h"
#include "shared/models/json.h"
#include "shared/states/auth_state.h"
#include "shared/storage/quick_login_storage.h"

using namespace tavoro;

namespace {

// A signed-out process with secrets in memory and no saved accounts.
void freshSession() {
  // The switch to in-memory credentials happens once per process, on the first call; later calls
  // only renew the controllers. It comes before setupLocator, so the services are set up with the
  // memory store already in place.
  static bool prepared = false;
  if (!prepared) {
    test::useMemoryCredentials();
    prepared = true;
  }
  // Both controllers are dropped before setupLocator runs, so text or an open reset step left by
  // an earlier section does not show up in the next one.
  Locator::instance().remove<LoginController>({}, true);
  Locator::instance().remove<ForgotPasswordController>({}, true);
  setupLocator();
}

// Lets the plain build functions below wait for a coroutine: it starts the task, then handles
// events until the task is done or three seconds have passed. The task's result is dropped, so
// callers use it for side effects alone.
template <typename T>
void runToEnd(QCoro::Task<T> task) {
  bool done = false;
  auto runner = [](QCoro::Task<T> t, bool* flag) -> QCoro::Task<> {
    // A task that throws still has to set the flag, otherwise the wait would last until the
    // deadline. The exception itself is swallowed.
    try {
      co_await std::move(t);
    } catch (...) {
    }
    *flag = true;
  }(std::move(task), &done);
  // Events have to be processed while waiting, because a suspended task may need the event loop to
  // resume. Each pass spends about 20 ms at most before the flag and the deadline are checked
  // again.
  QDeadlineTimer deadline(3000);
  while (!done && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Goes through User::fromJson with the company as a nested object. Empty strings are passed on as
// they are, which the nameless sample account relies on.
User sampleUser(int id, const char* email, const char* first, const char* last, const char* company) {
  Json json = Json::object();
  json["id"] = id;
  json["email"] = email;
  json["first_name"] = first;
  json["last_name"] = last;
  Json c = Json::object();
  c["id"] = 1;
  c["name"] = company;
  json["company"] = c;
  return User::fromJson(json);
}

// Removes the three accounts that the saved-accounts section stores, so that sections do not
// depend on the order they run in. An account added there needs a line here as well.
void clearAccounts() {
  QuickLoginStorage storage;
  runToEnd(storage.remove(QStringLiteral("ana@reyesmart.ph")));
  runToEnd(storage.remove(QStringLiteral("ben@corner.ph")));
  runToEnd(storage.remove(QStringLiteral("noname@shop.ph")));
}

}  // namespace

// Shot once its entrance (fade and slide) has ended.
static QWidget* welcome_build(const ::tavoro::gallery::Context& ctx) {
  freshSession();
  auto* page = new WelcomeScreen();
  // Fills the shot less two pixels each way: a 390 by 844 context gives 388 by 842.
  page->setMinimumSize(ctx.size - QSize(2, 2));
  return page;
}
[[maybe_unused]] static const int welcome_registered = ::tavoro::gallery::registerSection(
    {QStringLiteral("Sign-in road: welcome"), welcome_build, [](QWidget*, const ::tavoro::gallery::Context&) {
       // Fade and slide overlap, so the longer one decides. With a delay of 100 ms, a fade of 400
       // and a slide of 600, the entrance takes 700 ms, and the extra 100 below makes the wait
       // 800. Animations advance through the event loop, so the wait processes events instead of
       // sleeping.
       const auto entrance = timings().welcomeEntranceDelay + std::max(timings().welcomeFade, timings().welcomeSlide);
       QDeadlineTimer deadline(entrance.count() + 100);
       while (!deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
     }});

TAVORO_GALLERY_SECTION(signIn, QStringLiteral("Sign-in road: sign-in")) {
  freshSession();
  clearAccounts();
  auto* page = new LoginScreen();
  page->controller().setEmailText(QStringLiteral("ana@reyesmart.ph"));
  // Sent by hand after the text is set, so that listeners read the new email.
  emit page->controller().fieldsChanged();
  page->setMinimumSize(ctx.size - QSize(2, 2));
  return page;
}

TAVORO_GALLERY_SECTION(savedAccounts, QStringLiteral("Sign-in road: saved accounts")) {
  freshSession();
  clearAccounts();
  QuickLoginStorage storage;
  // Empty names and company show what an account tile falls back to when only the email is known.
  runToEnd(storage.saveAccount(QStringLiteral("x"), sampleUser(3, "noname@shop.ph", "", "", "")));
  runToEnd(storage.saveAccount(QStringLiteral("x"), sampleUser(2, "ben@corner.ph", "Ben", "Cruz", "Corner Store")));
  runToEnd(storage.saveAccount(QStringLiteral("x"), sampleUser(1, "ana@reyesmart.ph", "Ana", "Reyes", "Reyes Mart")));
  auto* page = new LoginScreen();
  // Runs after the accounts are saved and the page exists, since it is this page's controller that
  // has to pick them up.
  runToEnd(page->controller().refreshAccounts(true));
  page->setMinimumSize(ctx.size - QSize(2, 2));
  return page;
}

TAVORO_GALLERY_SECTION(passwordReset, QStringLiteral("Sign-in road: password reset")) {
  freshSession();
  clearAccounts();
  auto* page = new LoginScreen();
  page->controller().setEmailText(QStringLiteral("ana@reyesmart.ph"));
  // Both controllers come from the same page: the login controller opens the reset step and is
  // handed the page's own reset controller for it.
  page->controller().openForgotPassword(page->resetController());
  page->setMinimumSize(ctx.size - QSize(2, 2));
  return page;
}

// Needs a signed-in session, unlike the other sections here, so it builds a user, a role and three
// stores and applies them before creating the screen.
TAVORO_GALLERY_SECTION(storeSelection, QStringLiteral("Sign-in road: store selection")) {
  freshSession();
  AuthState& auth = Locator::instance().get<AuthState>();
  Auth signIn;
  Json user = Json::object();
  user["id"] = 1;
  user["email"] = "ana@reyesmart.ph";
  Json role = Json::object();
  role["id"] = 2;
  role["name"] = "admin";
  user["role"] = role;
  signIn.user = User::fromJson(user);
  signIn.token = QStringLiteral("gallery");
  // Paired by index with the addresses. The second store has no address and the third has a name
  // of two spaces, so both blank cases appear beside a complete entry.
  const char* names[] = {"Reyes Mart — Quezon Ave", "Reyes Mart — Cubao", "  "};
  const char* addresses[] = {"1021 Quezon Ave, Quezon City", "", "Gen. Romulo Ave, Cubao"};
  for (int i = 0; i < 3; ++i) {
    AuthStoreOption option;
    option.id = Id::ofInteger(i + 1);
    option.name = QString::fromUtf8(names[i]);
    option.address = QString::fromUtf8(addresses[i]);
    option.effectiveModules = {QStringLiteral("pos")};
    signIn.stores.push_back(option);
  }
  // The stores must already be in signIn here, and the sign-in must be applied before the screen
  // is built.
  runToEnd(auth.applySignIn(nullptr, signIn));
  auto* page = new StoreSelectionScreen();
  page->setMinimumSize(ctx.size - QSize(2, 2));
  return page;
}

// The save offer after a password sign-in, over the sign-in page.
static QWidget* quickLoginSave_build(const ::tavoro::gallery::Context& ctx) {
  freshSession();
  clearAccounts();
  auto* page = new LoginScreen();
  page->setMinimumSize(ctx.size - QSize(2, 2));
  return page;
}
// The question stays open until someone answers, so waiting for it with runToEnd would hold the
// gallery until the three-second deadline.
[[maybe_unused]] static const int quickLoginSave_registered = ::tavoro::gallery::registerSection(
    {QStringLiteral("Sign-in road: save for quick login"), quickLoginSave_build,
     [](QWidget* page, const ::tavoro::gallery::Context&) {
       // Left running: the screenshot is taken while the question is open.
       runDetached(showQuickLoginSaveDialog(page), QStringLiteral("gallery: the save question"));
     }});
