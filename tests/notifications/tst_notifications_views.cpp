// The inbox page and the shell's notifications panel on the app's router against the fake server.
// The page: the first load through it, "Mark all read" only while something is unread (the
// POST then a reload), the refresh action with desktop chrome only, an unread notice marked read
// in the list before its details page opens with the decimal "id", the page hosting the inbox's
// requests again once back. The panel beside a shell scope (the real shell's is the end-to-end
// run's): the inbox loaded once it shows, "N unread" / "All caught up", the row shown at once then the full
// notice, a failed read keeping the row, Delete asking first (Cancel sends nothing, Proceed
// deletes and returns to the list, a failed delete stays), the detail kept while hidden, a
// sign-out dropping it, Close through the scope. Screenshots light and dark
// (build/tests/notifications/screenshots, "notifications-*").
#include "screens/admin/notifications/notifications_screen.h"
#include "screens/admin/notifications/notifications_side_panel.h"

#include "app/services/theme_service.h"
#include "auth_test_env.h"
#include "screens/admin/notifications/notification_detail_body.h"
#include "screens/admin/notifications/notification_details_screen.h"
#include "screens/admin/notifications/notifications_controller.h"
#include "screens/admin/notifications/widgets/notifications_list.h"
#include "screens/admin/notifications/widgets/notifications_list_model.h"
#include "shared/states/shell_scopes.h"
#include "support/api_test_env.h"
#include "support/router_test_window.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "support/screenshots.h"
#include "test_registry.h"
#include "widgets/shared/app_bar/app_refresh_action.h"
#include "widgets/shared/dialog/dialog_footer.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/toaster.h"

#include <QAbstractButton>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QTest>
#include <QHBoxLayout>

using namespace tavoro;
using namespace tavoro::test;

namespace {

const QByteArray kNviewSearch = "/notifications/search";

Json nviewNotice(int id, bool read, const char* title, qint64 minutesAgo) {
  return Json{{"id", id},
              {"title", title},
              {"message", "Stock is running low at Main Branch."},
              {"type", "warning"},
              {"category", "attention"},
              {"is_read", read},
              {"created_at", QDateTime::currentDateTimeUtc().addSecs(-60 * minutesAgo).toString(Qt::ISODate).toStdString()}};
}

Json nviewPage(const Json& rows) {
  return Json{{"data", Json{{"data", rows}, {"total", int(rows.size())}, {"page", 1}, {"last_page", 1}, {"limit", 20},
                            {"has_next_page", false}, {"has_previous_page", false}}}};
}

Json nviewCount(int total) { return Json{{"data", Json{{"total", total}, {"data", Json::array()}}}}; }

// A signed-in administrator of store 5, three notices (42 and 41 unread), the app's router in a
// window.
struct NviewEnv {
  FakeRestServer server;
  std::unique_ptr<AuthTestEnv> auth;
  std::unique_ptr<QWidget> window;
  std::unique_ptr<AppRouter> router;
  int closes = 0;

  NviewEnv() {
    useApiBase(server.apiUrl());
    auth = std::make_unique<AuthTestEnv>();
    auth->auth().login(QStringLiteral("token"), false, {}, {}, userWith(QStringLiteral("admin")));
    auth->auth().setSelectedStore(Store::fromJson(Json{{"id", 5}, {"name", "Main Branch"}}), false);
    Toaster::clearHistory();
    server.on("POST", kNviewSearch, Json{{"limit", 20}})
        .reply(200, nviewPage(Json::array({nviewNotice(42, false, "Running out: 3 products", 10),
                                           nviewNotice(41, false, "Booking moved", 30),
                                           nviewNotice(40, true, "Daily summary", 60 * 24 * 3)})));
    server.on("POST", kNviewSearch, Json{{"limit", 1}}).reply(200, nviewCount(2));
    Json full = nviewNotice(42, false, "Running out: 3 products at Main", 10);
    full["data"] = Json{{"signal", "critical_stock"}, {"store_name", "Main"}, {"counts", Json{{"total", 3}, {"critical", 3}}}};
    server.on("GET", "/notifications/42").reply(200, Json{{"data", Json{{"notification", full}}}});
    server.on("PATCH", "/notifications/42/read").reply(200, Json{{"message", "ok"}});
    server.on("PATCH", "/notifications/41/read").reply(200, Json{{"message", "ok"}});
  }
  ~NviewEnv() {
    router.reset();
    window.reset();
    Toaster::clearHistory();
  }

  NotificationsController& inbox() { return NotificationsController::instance(); }

  bool open(QSize size, const QString& location) {
    return openRouterWindow(window, router, auth->auth(), size, location);
  }

  // The panel at the right of a desktop window whose shell scope offers "Close" (counted).
  NotificationsSidePanel* openPanel() {
    router.reset();
    window = std::make_unique<QWidget>();
    window->resize(1366, 768);
    PosShellScope* scope = PosShellScope::provide(window.get());
    PosShellScope::Fields fields;
    fields.notificationsPanelOpen = true;
    fields.closeNotificationsPanel = [this] { ++closes; };
    scope->setFields(fields);
    auto* row = new QHBoxLayout(window.get());
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    auto* panel = new NotificationsSidePanel();
    row->addWidget(panel);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) return nullptr;
    return panel;
  }

  template <typename T>
  T* find(const char* name = nullptr) {
    T* found = nullptr;
    const bool seen =
        QTest::qWaitFor([&] { return (found = window->findChild<T*>(name ? QLatin1String(name) : QString())) != nullptr; }, 3000);
    return seen ? found : nullptr;
  }

  // What went to the server: "page", "count", else the method and path.
  QStringList sent() const {
    QStringList out;
    for (const RecordedRequest& request : server.requests()) {
      if (request.path == kNviewSearch) {
        out << (request.json().value("limit", 0) == 1 ? QStringLiteral("count") : QStringLiteral("page"));
      } else {
        out << QString::fromLatin1(request.method + ' ' + request.path);
      }
    }
    return out;
  }

  int hits(const QByteArray& method, const QByteArray& path) const { return server.hits(method, path); }
};

QString nviewText(QWidget* root, const char* name) {
  auto* label = root->findChild<QLabel*>(QLatin1String(name));
  return label ? label->text() : QStringLiteral("<none>");
}

bool nviewShown(QWidget* root, const char* name) {
  auto* widget = root->findChild<QWidget*>(QLatin1String(name));
  return widget && widget->isVisibleTo(root);
}

// Clicks the row of notice `id` in `list`'s painted view.
bool nviewClickNotice(NotificationsList* list, qint64 id) {
  QListView* view = list->listView();
  NotificationsListModel* model = list->model();
  for (int row = 0; row < model->rowCount(); ++row) {
    if (model->kind(row) != NotificationsListModel::Kind::notice || model->notice(row)->id != id) continue;
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(model->index(row)).center());
    return true;
  }
  return false;
}

bool nviewAnswer(QWidget* window, bool proceed) {
  WarningDialog* dialog = nullptr;
  if (!QTest::qWaitFor([&] { return (dialog = window->findChild<WarningDialog*>()) != nullptr; }, 2000)) return false;
  QAbstractButton* answer = proceed ? dialog->footer()->primaryButton() : dialog->footer()->secondaryButton();
  QTest::mouseClick(answer, Qt::LeftButton);
  return QTest::qWaitFor([&] { return window->findChild<WarningDialog*>() == nullptr; });
}

}  // namespace

class TstNotificationsViews : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { Toaster::clearHistory(); }

  // The page loads the inbox, shows "Mark all read" while the count is not 0 and the refresh
  // action only with desktop chrome; marking all read posts "{}" then reloads.
  void pageChromeAndMarkAllRead() {
    for (const QSize size : {QSize(1366, 768), QSize(390, 844)}) {
      NviewEnv env;
      QVERIFY(env.open(size, QStringLiteral("/pos/notifications")));
      auto* page = env.find<NotificationsScreen>();
      QVERIFY(page);
      QTRY_COMPARE(env.inbox().notifications().size(), 3);
      QTRY_COMPARE(env.inbox().unreadCount(), 2);
      const bool desktop = size.width() > 900;
      QCOMPARE(nviewShown(page, "notifications_title"), desktop);
      QCOMPARE(nviewShown(page, "notifications_plain_title"), !desktop);
      auto* refresh = page->findChild<AppRefreshAction*>(QStringLiteral("app_refresh_action"));
      QVERIFY(refresh);
      QCOMPARE(refresh->rendersContent(), desktop);
      QVERIFY(nviewShown(page, "notifications_mark_all_read"));

      env.server.on("POST", "/notifications/mark-all-read").reply(200, Json{{"data", Json{{"marked_count", 2}}}});
      env.server.on("POST", kNviewSearch, Json{{"limit", 1}}).reply(200, nviewCount(0));
      env.server.clearRequests();
      QTest::mouseClick(page->findChild<QAbstractButton*>(QStringLiteral("notifications_mark_all_read")), Qt::LeftButton);
      QTRY_COMPARE(env.inbox().unreadCount(), 0);
      QCOMPARE(env.sent(), (QStringList{"POST /notifications/mark-all-read", "page", "count"}));
      QCOMPARE(env.server.requests().first().body, QByteArray("{}"));
      QVERIFY(!nviewShown(page, "notifications_mark_all_read"));

      if (desktop) {
        env.server.clearRequests();
        QTest::mouseClick(refresh->button(), Qt::LeftButton);
        QTRY_COMPARE(env.sent(), (QStringList{"page", "count"}));
      }
    }
  }

  // Opening an unread notice marks it read in the list before the details page opens with the
  // decimal id; back on the inbox, its requests go through the page again.
  void pageOpensTheDetails() {
    NviewEnv env;
    QVERIFY(env.open(QSize(390, 844), QStringLiteral("/pos/notifications")));
    auto* page = env.find<NotificationsScreen>();
    QVERIFY(page);
    QTRY_COMPARE(env.inbox().notifications().size(), 3);
    QTRY_COMPARE(env.inbox().unreadCount(), 2);
    QVERIFY(nviewClickNotice(page->list(), 41));
    auto* details = env.find<NotificationDetailsScreen>();
    QVERIFY(details);
    QCOMPARE(details->notificationId(), 41);
    QCOMPARE(env.router->currentLocation(), QStringLiteral("/pos/notifications/details?id=41"));
    QVERIFY(env.inbox().notifications()[1].isRead);
    QCOMPARE(env.inbox().unreadCount(), 1);
    QTRY_COMPARE(env.hits("PATCH", "/notifications/41/read"), 1);

    QVERIFY(env.router->canPop());
    env.router->pop();
    QTRY_VERIFY(env.window->findChild<NotificationDetailsScreen*>() == nullptr);
    QTRY_COMPARE(env.inbox().hostContext(), static_cast<QWidget*>(page));
  }

  // The panel loads the inbox as soon as it is shown (the shell shows it at zero width while
  // closed); the header's count texts; a notice opens in the panel (the row at once, then the full
  // notice); the detail stays while the panel is hidden; back returns to the list; Close goes
  // through the shell.
  void panelListAndDetail() {
    NviewEnv env;
    env.server.on("GET", "/notifications/42")
        .reply(200, Json{{"data", Json{{"notification", nviewNotice(42, false, "Running out: 3 products at Main", 10)}}}})
        .delay(std::chrono::milliseconds(400));
    NotificationsSidePanel* panel = env.openPanel();
    QVERIFY(panel);
    QTRY_COMPARE(env.sent(), (QStringList{"page", "count"}));
    QCOMPARE(env.server.requests().first().json()["filters"], Json({{"store_id", "5"}}));
    QTRY_COMPARE(nviewText(panel, "notifications_panel_subtitle"), QStringLiteral("2 unread"));
    QVERIFY(nviewShown(panel, "notifications_panel_mark_all_read"));
    QTRY_VERIFY(panel->list()->listView() && panel->list()->listView()->isVisible());

    env.server.clearRequests();
    QVERIFY(nviewClickNotice(panel->list(), 42));
    QVERIFY(panel->shownNotification());
    QVERIFY(panel->isDetailLoading());
    QCOMPARE(nviewText(panel, "notification_detail_title"), QStringLiteral("Running out: 3 products"));
    QVERIFY(nviewShown(panel, "notifications_panel_back") && nviewShown(panel, "notifications_panel_delete"));
    QVERIFY(!nviewShown(panel, "notifications_panel_badge") && !nviewShown(panel, "notifications_panel_mark_all_read"));
    QCOMPARE(nviewText(panel, "notifications_panel_detail_title"), QStringLiteral("Details"));
    QTRY_VERIFY(!panel->isDetailLoading());
    QCOMPARE(nviewText(panel, "notification_detail_title"), QStringLiteral("Running out: 3 products at Main"));
    QStringList sent = env.sent();
    sent.sort();  // both go out at once
    QCOMPARE(sent, (QStringList{"GET /notifications/42", "PATCH /notifications/42/read"}));
    QCOMPARE(env.inbox().unreadCount(), 1);
    QCOMPARE(nviewText(panel, "notifications_panel_subtitle"), QStringLiteral("1 unread"));

    panel->hide();
    panel->show();
    QVERIFY(panel->shownNotification());
    QTest::mouseClick(panel->findChild<QAbstractButton*>(QStringLiteral("notifications_panel_back")), Qt::LeftButton);
    QVERIFY(!panel->shownNotification());
    QVERIFY(nviewShown(panel, "notifications_panel_badge"));
    auto* close = panel->findChild<QAbstractButton*>(QStringLiteral("notifications_panel_close"));
    QVERIFY(close->isEnabled());
    QTest::mouseClick(close, Qt::LeftButton);
    QCOMPARE(env.closes, 1);

    // Without a shell offering it, Close is disabled; nothing unread reads "All caught up".
    QWidget bare;
    auto* alone = new NotificationsSidePanel(&bare);
    bare.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bare));
    QVERIFY(!alone->findChild<QAbstractButton*>(QStringLiteral("notifications_panel_close"))->isEnabled());
    env.server.on("POST", kNviewSearch, Json{{"limit", 1}}).reply(200, nviewCount(0));
    QVERIFY(awaitTask(env.inbox().refreshUnreadCount()).finished);
    QCOMPARE(nviewText(alone, "notifications_panel_subtitle"), QStringLiteral("All caught up"));
    QVERIFY(!nviewShown(alone, "notifications_panel_mark_all_read"));
  }

  // A read that fails keeps the row's content and clears the loading; a read that is overtaken
  // by going back changes nothing.
  void panelFailedReadKeepsTheRow() {
    NviewEnv env;
    env.server.on("GET", "/notifications/41").reply(500, Json{{"message", "Inbox down"}});
    NotificationsSidePanel* panel = env.openPanel();
    QVERIFY(panel);
    QTRY_COMPARE(env.inbox().notifications().size(), 3);
    QTRY_VERIFY(panel->list()->listView()->isVisible());
    QVERIFY(nviewClickNotice(panel->list(), 41));
    QTRY_VERIFY(!panel->isDetailLoading());
    QVERIFY(panel->shownNotification());
    QCOMPARE(nviewText(panel, "notification_detail_title"), QStringLiteral("Booking moved"));

    env.server.on("GET", "/notifications/42")
        .reply(200, Json{{"data", Json{{"notification", nviewNotice(42, true, "Late answer", 10)}}}})
        .delay(std::chrono::milliseconds(300));
    panel->showList();
    QVERIFY(nviewClickNotice(panel->list(), 42));
    panel->showList();
    QTest::qWait(500);
    QVERIFY(!panel->shownNotification());
    QVERIFY(!panel->isDetailLoading());
  }

  // Delete asks first: Cancel sends nothing; Proceed deletes, the row leaves the list and the
  // panel returns to it; a failed delete leaves the panel on the notice; a sign-out drops it.
  void panelDeleteAndSignOut() {
    NviewEnv env;
    env.server.on("DELETE", "/notifications/42").reply(200, Json{{"message", "Deleted"}});
    env.server.on("DELETE", "/notifications/41").reply(500, Json{{"message", "Could not delete"}});
    NotificationsSidePanel* panel = env.openPanel();
    QVERIFY(panel);
    QTRY_COMPARE(env.inbox().notifications().size(), 3);
    QTRY_VERIFY(panel->list()->listView()->isVisible());
    QVERIFY(nviewClickNotice(panel->list(), 42));
    QTRY_VERIFY(!panel->isDetailLoading());
    auto* remove = panel->findChild<QAbstractButton*>(QStringLiteral("notifications_panel_delete"));

    QTest::mouseClick(remove, Qt::LeftButton);
    QVERIFY(nviewAnswer(env.window.get(), false));
    QTest::qWait(100);
    QCOMPARE(env.hits("DELETE", "/notifications/42"), 0);
    QVERIFY(panel->shownNotification());

    QTest::mouseClick(remove, Qt::LeftButton);
    QVERIFY(nviewAnswer(env.window.get(), true));
    QTRY_VERIFY(!panel->shownNotification());
    QCOMPARE(env.hits("DELETE", "/notifications/42"), 1);
    QList<qint64> ids;
    for (const AppNotification& notice : env.inbox().notifications()) ids << notice.id;
    QCOMPARE(ids, (QList<qint64>{41, 40}));

    QVERIFY(nviewClickNotice(panel->list(), 41));
    QTRY_VERIFY(panel->shownNotification() && !panel->isDetailLoading());
    QTest::mouseClick(remove, Qt::LeftButton);
    QVERIFY(nviewAnswer(env.window.get(), true));
    QTRY_COMPARE(env.hits("DELETE", "/notifications/41"), 1);
    QTest::qWait(150);
    QVERIFY(panel->shownNotification());  // the failure keeps the notice shown

    QPointer<NotificationsSidePanel> kept{panel};
    QVERIFY(awaitTask(env.auth->auth().signOut(false)).finished);
    QTRY_VERIFY(!kept || !kept->shownNotification());
  }

  void screenshots() {
    const Screenshots shots{QStringLiteral("notifications")};
    forEachScreenshotCase([&](bool dark, QSize size) {
      ThemeService theme;
      useScreenshotTheme(theme, dark);
      NviewEnv env;
      if (size.width() > 900) {
        NotificationsSidePanel* panel = env.openPanel();
        QVERIFY(panel);
        QTRY_COMPARE(env.inbox().notifications().size(), 3);
        shots.grab(env.window.get(), QStringLiteral("panel"), size, dark);
        QVERIFY(nviewClickNotice(panel->list(), 42));
        QTRY_VERIFY(!panel->isDetailLoading());
        shots.grab(env.window.get(), QStringLiteral("panel-details"), size, dark);
      }
      QVERIFY(env.open(size, QStringLiteral("/pos/notifications")));
      auto* page = env.find<NotificationsScreen>();
      QVERIFY(page);
      QTRY_COMPARE(env.inbox().notifications().size(), 3);
      QTest::qWait(300);  // the page's slide-in
      shots.grab(env.window.get(), QStringLiteral("page"), size, dark);
    });
    ThemeService light;
    useScreenshotTheme(light, false);
  }
};

TAVORO_TEST_MAIN(TstNotificationsViews)
#include "tst_notifications_views.moc"
