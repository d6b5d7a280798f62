// The notifications centre in the real bundle, signed in as an administrator of store 5 (with the
// assistant, so both side panels exist). At 1366 × 768: the shell's closed panel loads the first
// page of store 5 and then the count, the bell shows 4; a socket "notification" asks both again;
// the bell opens the panel over the assistant's; a notice opens in the panel (its read mark and
// its GET), "Cancel" keeps it, "Proceed" deletes it and the panel lists the rest. At 390 × 844 the
// bell pushes the inbox page, a swipe deletes a row at once, a notice opens its page and a chip
// the assistant's chat with the notice's queries. A sign-out and another user's sign-in show none
// of the old rows. Screenshots of the panel, the page and the details at both sizes, light and dark.
#include "e2e_dashboard_replies.h"
#include "e2e_notifications_replies.h"
#include "e2e_servers.h"
#include "e2e_sign_in.h"
#include "test_registry.h"

#include <QSettings>
#include <QUrl>
#include <QUrlQuery>
#include <QtTest>

using namespace tavoro;
using namespace tavoro::e2e;

namespace {

// The inbox's first page and its count, as the client sends them for store 5.
const std::string kE2eNoticesFirstPage =
    R"({"page":1,"limit":20,"sort_by":"created_at","order_by":"DESC","filters":{"store_id":"5"}})";
const std::string kE2eNoticesCount = R"({"page":1,"limit":1,"filters":{"store_id":"5","is_read":false}})";

}  // namespace

class TstE2eNotifications : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    QVERIFY2(_servers.start(), qPrintable(_servers.error));
    _backend = _servers.backend.get();
    routeDashboard(*_backend);
    _backend->route("DELETE", "/notifications/43", 200, Json{{"message", "Notification deleted."}, {"data", Json::object()}});
  }

  void inboxRoad() {
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("notifications"));
    const QByteArray failed = signInAfreshToStoreFive(app, *_backend, "admin", kModules, routeStoreFive);
    QVERIFY2(failed.isEmpty(), failed.constData());
    QVERIFY2(app.resize(1366, 768), app.lastError());

    // The closed panel loads the first page, then the count; the bell shows it.
    QTRY_VERIFY_WITH_TIMEOUT(asked(kE2eNoticesFirstPage) >= 1 && countFollowsPage(), 10000);
    QVERIFY2(app.wait("notification_unread_badge"), app.names().dump().c_str());
    QTRY_VERIFY_WITH_TIMEOUT(app.hasText(QStringLiteral("%1 unread notifications").arg(kNotificationsUnread)), 5000);
    QCOMPARE(app.width("pos_shell_notifications_slot"), 0);

    // A new notice over the socket: the first page again, then the count.
    QTRY_VERIFY_WITH_TIMEOUT(_servers.peer->connectedCount() >= 1, 10000);
    QTest::qWait(300);
    const int pages = asked(kE2eNoticesFirstPage);
    _servers.peer->emitPayload(QStringLiteral("notification"), Json{{"id", 99}});
    QTRY_COMPARE_WITH_TIMEOUT(asked(kE2eNoticesFirstPage), pages + 1, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(countFollowsPage(), 5000);

    // The bell opens the panel and closes the assistant's.
    QVERIFY2(app.click("app_zelka_button"), app.lastError());
    QTRY_COMPARE_WITH_TIMEOUT(app.width("pos_shell_zelka_slot"), 380, 5000);
    QVERIFY(app.click("app_notification_button"));
    QTRY_COMPARE_WITH_TIMEOUT(app.width("pos_shell_notifications_slot"), 380, 5000);
    QCOMPARE(app.width("pos_shell_zelka_slot"), 0);
    QVERIFY2(app.wait("notifications_side_panel"), app.names().dump().c_str());
    QCOMPARE(app.text("notifications_panel_title"), QStringLiteral("Notifications"));
    QCOMPARE(app.text("notifications_panel_subtitle"), QStringLiteral("%1 unread").arg(kNotificationsUnread));
    QVERIFY(app.isVisible("notifications_panel_mark_all_read"));
    // Newest first under their day headers, each header once and in order.
    QTRY_COMPARE_WITH_TIMEOUT(app.rowTexts("notifications_list", 0), QStringList{QStringLiteral("Today")}, 5000);
    QVERIFY2(app.rowTexts("notifications_list", 1).value(0).startsWith(QStringLiteral("Unread, Running out: 3 products at Main")),
             qPrintable(app.rowTexts("notifications_list", 1).join(u'|')));
    const QStringList headers = dayHeaders(app);
    QVERIFY2(!headers.isEmpty() && headers.first() == QLatin1String("Today") && headers.last() == QLatin1String("Older") &&
                 inDayOrder(headers),
             qPrintable(headers.join(u'|')));
    shot(app, "panel-desktop", "light");

    // A notice opens in the panel: its read mark, then its details.
    const int reads = int(_backend->requestsTo("PATCH", "/notifications/42/read").size());
    QVERIFY2(app.clickItem("notifications_list", "notification-42"), app.lastError());
    QVERIFY2(app.wait("notification_detail_body"), app.names().dump().c_str());
    QTRY_COMPARE_WITH_TIMEOUT(int(_backend->requestsTo("PATCH", "/notifications/42/read").size()), reads + 1, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(int(_backend->requestsTo("GET", "/notifications/42").size()), 1, 5000);
    QCOMPARE(app.text("notifications_panel_detail_title"), QStringLiteral("Details"));
    QVERIFY(!app.isVisible("notifications_panel_title"));
    QVERIFY(app.isVisible("notifications_panel_back"));
    QVERIFY(app.isVisible("notifications_panel_delete"));
    QVERIFY(app.isVisible("notifications_panel_close"));
    QVERIFY(app.waitForText(QStringLiteral("Ask Zelka about this")));
    shot(app, "panel-details-desktop", "light");

    // Delete asks first: "Cancel" keeps the notice, "Proceed" deletes it and lists the rest.
    QVERIFY(app.click("notifications_panel_delete"));
    QVERIFY2(app.wait("warning_dialog"), app.names().dump().c_str());
    QCOMPARE(app.text("warning_dialog_message"),
             QStringLiteral("Remove this from your inbox? Zelka will raise it again if the situation gets worse."));
    QVERIFY(app.click("dialog_secondary"));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("warning_dialog"), 5000);
    QTest::qWait(300);
    QVERIFY(app.isVisible("notification_detail_body"));
    QVERIFY(_backend->requestsTo("DELETE", "/notifications/42").isEmpty());
    QVERIFY(app.click("notifications_panel_delete"));
    QVERIFY2(app.wait("warning_dialog"), app.names().dump().c_str());
    QCOMPARE(app.text("form_submit"), QStringLiteral("Proceed"));
    QVERIFY(app.click("form_submit"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("DELETE", "/notifications/42").size(), 1, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("notification_detail_body"), 5000);
    QCOMPARE(app.text("notifications_panel_title"), QStringLiteral("Notifications"));
    QVERIFY2(!listed(app, "Running out: 3 products at Main"), qPrintable(app.rowTexts("notifications_list", 1).join(u'|')));
    QVERIFY(listed(app, "New booking request"));

    // The close button closes the panel; the deleted notice comes back with the next new one
    // (the server still has it); the page and a details page at this size.
    QVERIFY(app.click("notifications_panel_close"));
    QTRY_COMPARE_WITH_TIMEOUT(app.width("pos_shell_notifications_slot"), 0, 5000);
    _servers.peer->emitPayload(QStringLiteral("notification"), Json{{"id", 100}});
    desktopPages(app, "light");

    // A phone: the bell pushes the inbox page.
    QVERIFY2(app.resize(390, 844), app.lastError());
    QVERIFY(app.go("/dashboard"));
    QVERIFY2(app.wait("app_notification_button"), app.names().dump().c_str());
    QVERIFY(app.click("app_notification_button"));
    QTRY_COMPARE_WITH_TIMEOUT(app.location(), QStringLiteral("/pos/notifications"), 5000);
    QVERIFY2(app.wait("notifications_screen"), app.names().dump().c_str());
    QVERIFY(app.isVisible("notifications_plain_title"));
    QVERIFY(!app.isVisible("app_refresh_action"));
    QTRY_VERIFY_WITH_TIMEOUT(listed(app, "Running out: 3 products at Main"), 10000);
    shot(app, "page-phone", "light");

    // A swipe from a row's end towards its start deletes it at once.
    QVERIFY2(app.dragItem("notifications_list", "notification-43", -260, 0), app.lastError());
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("DELETE", "/notifications/43").size(), 1, 5000);
    QVERIFY(!app.isVisible("warning_dialog"));
    QTRY_VERIFY_WITH_TIMEOUT(!listed(app, "New booking request"), 5000);

    // A notice opens its page; a chip the assistant's chat about it.
    QVERIFY2(app.clickItem("notifications_list", "notification-42"), app.lastError());
    QTRY_COMPARE_WITH_TIMEOUT(app.location(), QStringLiteral("/pos/notifications/details?id=42"), 5000);
    QVERIFY2(app.wait("notification_details_screen"), app.names().dump().c_str());
    QVERIFY2(app.wait("notification_ask_chip_0"), app.names().dump().c_str());
    shot(app, "details-phone", "light");
    QVERIFY(app.click("notification_ask_chip_0"));
    QTRY_VERIFY_WITH_TIMEOUT(app.location().startsWith(QStringLiteral("/pos/zelka/chat?")), 5000);
    const QString chat = app.location();
    const QString title = QStringLiteral("Running out: 3 products at Main");
    const QList<std::pair<QString, QString>> expected{
        {QStringLiteral("notificationId"), QStringLiteral("42")},
        {QStringLiteral("notificationTitle"), title},
        {QStringLiteral("notificationCategory"), QStringLiteral("attention")},
        {QStringLiteral("title"), title},
        {QStringLiteral("ask"), QStringLiteral("Why are you telling me this? Walk me through the numbers behind it.")}};
    QCOMPARE(QUrlQuery(chat.section(u'?', 1)).queryItems(QUrl::FullyDecoded), expected);
    QVERIFY(!app.isVisible("toastCard"));

    // Another user of a store with an empty inbox sees none of Ana's rows.
    QVERIFY2(app.resize(1366, 768), app.lastError());
    QVERIFY(app.go("/dashboard"));
    QVERIFY2(app.wait("sidebar_group:Settings"), app.names().dump().c_str());
    QVERIFY(app.click("sidebar_group:Settings"));
    QVERIFY2(app.wait("sidebar_logout"), app.names().dump().c_str());
    QTest::qWait(500);  // the group opens with a slide; a tile takes clicks once it is open
    QVERIFY(app.click("sidebar_logout"));
    QVERIFY2(app.wait("warning_dialog"), app.names().dump().c_str());
    QVERIFY(app.click("form_submit"));
    QVERIFY2(app.wait("login_email", 15000) || app.wait("welcome_screen", 1000), app.names().dump().c_str());
    routeOtherUser();
    if (app.isVisible("welcome_screen")) QVERIFY(app.click("welcome_get_started"));
    QVERIFY2(app.wait("login_email"), app.names().dump().c_str());
    QVERIFY(app.type("login_email", QStringLiteral("ben@example.com")));
    QVERIFY(app.type("login_password", QStringLiteral("secret-pass")));
    QVERIFY(app.click("login_submit"));
    if (app.wait("quick_login_save_no", 4000)) app.click("quick_login_save_no");
    for (int attempt = 0; attempt < 20 && !app.wait("pos_shell", 500); ++attempt) {
      if (app.wait("store_selection_list", 2000)) app.clickItem("store_selection_list", "store_tile_7");
    }
    QVERIFY2(app.wait("pos_shell"), app.names().dump().c_str());
    QTRY_VERIFY_WITH_TIMEOUT(asked(R"({"page":1,"limit":20,"sort_by":"created_at","order_by":"DESC","filters":{"store_id":"7"}})") >= 1,
                             10000);
    QVERIFY(app.click("app_notification_button"));
    QTRY_COMPARE_WITH_TIMEOUT(app.width("pos_shell_notifications_slot"), 380, 5000);
    QVERIFY2(app.wait("notifications_empty"), app.names().dump().c_str());
    QVERIFY(app.hasText(QStringLiteral("No notifications yet")));
    QCOMPARE(app.text("notifications_panel_subtitle"), QStringLiteral("All caught up"));
    QVERIFY(!app.isVisible("notifications_panel_mark_all_read"));
    QVERIFY(!app.isVisible("notification_unread_badge"));
    QVERIFY(!listed(app, "Running out") && !listed(app, "Welcome to Tavoro"));
    shot(app, "panel-empty-desktop", "light");
    QCOMPARE(app.quit(), 0);
  }

  // The panel, its details, the page and a details page at both sizes in the dark theme (the
  // theme in the run's preferences before the start).
  void darkLooks() {
    const QString preferences = E2eServers::preferencesFile();
    QVERIFY2(!preferences.isEmpty(), "the app wrote no preferences");
    QSettings(preferences, QSettings::IniFormat).setValue(QStringLiteral("isDarkMode"), true);
    // The last session (the other user's store) is refused too, so Ana signs in afresh.
    _backend->route("GET", "/admin/stores/7/modules", 401, Json{{"message", "Unauthenticated."}});
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("notifications-dark"));
    const QByteArray failed = signInAfreshToStoreFive(app, *_backend, "admin", kModules, routeStoreFive);
    QVERIFY2(failed.isEmpty(), failed.constData());
    QVERIFY2(app.resize(1366, 768), app.lastError());
    QVERIFY2(app.wait("app_notification_button"), app.names().dump().c_str());
    QVERIFY(app.click("app_notification_button"));
    QTRY_COMPARE_WITH_TIMEOUT(app.width("pos_shell_notifications_slot"), 380, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(listed(app, "Running out: 3 products at Main"), 10000);
    shot(app, "panel-desktop", "dark");
    QVERIFY2(app.clickItem("notifications_list", "notification-42"), app.lastError());
    QVERIFY2(app.wait("notification_detail_body"), app.names().dump().c_str());
    QVERIFY(app.waitForText(QStringLiteral("Ask Zelka about this")));
    shot(app, "panel-details-desktop", "dark");
    // The back arrow returns to the list.
    QVERIFY(app.click("notifications_panel_back"));
    QTRY_COMPARE_WITH_TIMEOUT(app.text("notifications_panel_title"), QStringLiteral("Notifications"), 5000);
    QVERIFY(!app.isVisible("notification_detail_body"));
    QVERIFY(app.click("notifications_panel_close"));
    QTRY_COMPARE_WITH_TIMEOUT(app.width("pos_shell_notifications_slot"), 0, 5000);
    desktopPages(app, "dark");

    QVERIFY2(app.resize(390, 844), app.lastError());
    QVERIFY(app.go("/pos/notifications"));
    QVERIFY2(app.wait("notifications_screen"), app.names().dump().c_str());
    QTRY_VERIFY_WITH_TIMEOUT(listed(app, "Running out: 3 products at Main"), 10000);
    shot(app, "page-phone", "dark");
    QVERIFY(app.go("/pos/notifications/details?id=42"));
    QVERIFY2(app.wait("notification_ask_chip_0"), app.names().dump().c_str());
    shot(app, "details-phone", "dark");
    QVERIFY(!app.isVisible("toastCard"));
    QCOMPARE(app.quit(), 0);
    QSettings(preferences, QSettings::IniFormat).setValue(QStringLiteral("isDarkMode"), false);
  }

 private:
  // The inbox page and notice 42's page (a click on its row) at the desktop size, photographed.
  void desktopPages(RunningApp& app, const char* theme) {
    QVERIFY(app.go("/pos/notifications"));
    QVERIFY2(app.wait("notifications_screen"), app.names().dump().c_str());
    QVERIFY(app.isVisible("notifications_title"));
    QVERIFY(app.isVisible("app_refresh_action"));
    QVERIFY(app.isVisible("notifications_mark_all_read"));
    QTRY_VERIFY_WITH_TIMEOUT(listed(app, "Running out: 3 products at Main"), 10000);
    shot(app, "page-desktop", theme);
    QVERIFY2(app.clickItem("notifications_list", "notification-42"), app.lastError());
    QTRY_COMPARE_WITH_TIMEOUT(app.location(), QStringLiteral("/pos/notifications/details?id=42"), 5000);
    QVERIFY2(app.wait("notification_details_screen"), app.names().dump().c_str());
    QVERIFY2(app.wait("notification_ask_chip_0"), app.names().dump().c_str());
    QVERIFY(app.isVisible("notification_details_delete"));
    shot(app, "details-desktop", theme);
  }

  static void shot(RunningApp& app, const char* view, const char* theme) {
    QTest::qWait(600);
    app.grab(E2eServers::shots() + QStringLiteral("/notifications-%1-%2.png").arg(QLatin1String(view), QLatin1String(theme)));
  }

  // The searches sent with exactly this body.
  int asked(const std::string& body) {
    int count = 0;
    for (const Json& request : _backend->requestsTo("POST", "/notifications/search"))
      if (request["body"].dump() == body) ++count;
    return count;
  }
  // Whether store 5's count was asked after its last first page.
  bool countFollowsPage() {
    int page = -1, count = -1, index = 0;
    for (const Json& request : _backend->requestsTo("POST", "/notifications/search")) {
      const std::string body = request["body"].dump();
      if (body == kE2eNoticesFirstPage) page = index;
      if (body == kE2eNoticesCount) count = index;
      ++index;
    }
    return page >= 0 && count > page;
  }

  // The day headers of the shown list, top to bottom (a notice row's text has its parts after
  // commas, a header's is one word group).
  static QStringList dayHeaders(RunningApp& app) {
    QStringList headers;
    for (int row = 0;; ++row) {
      const QStringList texts = app.rowTexts("notifications_list", row);
      if (texts.isEmpty()) break;
      if (!texts.first().contains(QStringLiteral(", "))) headers << texts.first();
    }
    return headers;
  }
  // Whether each header comes later in the day order than the one before it (so none twice).
  static bool inDayOrder(const QStringList& headers) {
    static const QStringList order{QStringLiteral("Today"), QStringLiteral("Yesterday"), QStringLiteral("Earlier this week"),
                                   QStringLiteral("Earlier this month"), QStringLiteral("Older")};
    int last = -1;
    for (const QString& header : headers) {
      const int at = int(order.indexOf(header));
      if (at <= last) return false;
      last = at;
    }
    return true;
  }
  // Whether a row of the shown list has this title.
  static bool listed(RunningApp& app, const char* title) {
    for (int row = 0;; ++row) {
      const QStringList texts = app.rowTexts("notifications_list", row);
      if (texts.isEmpty()) return false;
      if (texts.first().contains(QLatin1String(title))) return true;
    }
  }

  // Store 5's inbox over the sign-in's empty one.
  static void routeStoreFive(FakeBackend& backend) { routeNotifications(backend, "5"); }

  // Ben, an administrator of "Harbour Mart" (store 7), whose inbox is empty.
  void routeOtherUser() {
    Json ben = user();
    ben["id"] = 18;
    ben["email"] = "ben@example.com";
    ben["first_name"] = "Ben";
    _backend->route("POST", "/auth/login", 200,
                    envelope(Json{{"user", ben}, {"token", "tok-ben"}, {"permissions", Json::array()},
                                  {"package_modules", kModules}}));
    _backend->route("POST", "/admin/store-selection/stores", 200,
                    envelope(Json{{"data", Json::array({store(7, "Harbour Mart")})}, {"total", 1}, {"page", 1},
                                  {"last_page", 1}, {"limit", 100}, {"has_next_page", false},
                                  {"has_previous_page", false}}));
    _backend->route("GET", "/admin/stores/7/modules", 200, envelope(Json{{"package_modules", kModules}}));
    _backend->route("GET", "/admin/7/counter/settings", 200, envelope(Json::object()));
    const Json empty = envelope(notificationsPage(Json::array()));
    _backend->routeWhen("POST", "/notifications/search", Json{{"limit", 1}}, 200, envelope(notificationsPage(Json::array(), 1, 0, 1)));
    _backend->route("POST", "/notifications/search", 200, empty);
  }

  inline static const Json kModules = Json::array({"pos", "orders", "products", "inventory", "ai_analyst"});
  E2eServers _servers;
  FakeBackend* _backend = nullptr;
};

TAVORO_TEST_MAIN(TstE2eNotifications)
#include "tst_e2e_notifications.moc"
