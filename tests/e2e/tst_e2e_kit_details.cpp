// The second half of the widget kit in the real bundle, on its demo pages: a date range applied
// from the toolbar button filters a list by this month in company time; the subscription sidebar
// reads its record and keeps it through a failed refresh; the receipt header editor saves bold
// text as its operation list; a phone time field takes its time from the wheel sheet.
#include "e2e_sign_in.h"
#include "e2e_servers.h"
#include "test_registry.h"

#include <QDateTime>
#include <QTest>

using namespace tavoro;
using namespace tavoro::e2e;

namespace {

constexpr const char* kDemoListPath = "/admin/1/kit-demo/search";
constexpr const char* kSubscriptionPath = "/admin/member-subscriptions/7";
constexpr const char* kReceiptSettingPath = "/admin/settings/receipt-setting";

Json emptyPage() {
  return envelope(Json{{"data", Json::array()}, {"total", 0}, {"page", 1}, {"last_page", 1}, {"limit", 20},
                       {"has_next_page", false}, {"has_previous_page", false}});
}

Json subscriptionSeven() {
  return envelope(Json{{"subscription", Json{{"id", 7}, {"status", "active"},
                                             {"customer", Json{{"id", 3}, {"name", "Maria Santos"}}},
                                             {"plan", Json{{"id", "p1"}, {"name", "Gold"}, {"price", 1500}}}}}});
}

}  // namespace

class TstE2eKitDetails : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY2(_servers.start(), qPrintable(_servers.error));
    _backend = _servers.backend.get();
    routeOneStoreSignIn(*_backend);
    _backend->route("POST", kDemoListPath, 200, emptyPage());
    _backend->route("PATCH", kReceiptSettingPath, 200, envelope(Json::object()));
  }

  void desktopDateRangeSubscriptionAndRichText() {
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("details"));
    QVERIFY2(app.connectDriver(), qPrintable(app.output()));
    QVERIFY2(signInToShell(app), app.names().dump().c_str());
    QVERIFY2(app.resize(1366, 768), app.lastError());

    // "This Month" from the range popover: the list asks for this month's days in company time
    // (+08:00 when the company names no zone) and the chip names the period.
    QVERIFY2(app.openDemo("kit_date_range_list"), app.lastError());
    QVERIFY2(app.wait("date_range_button"), app.names().dump().c_str());
    QCOMPARE(app.text("date_range_button"), QStringLiteral("Date: All Time"));
    QVERIFY(app.click("date_range_button"));
    QVERIFY2(app.wait("date_range_preset_3"), app.names().dump().c_str());
    QVERIFY(app.click("date_range_preset_3"));
    const QDate today = QDateTime::currentDateTimeUtc().toOffsetFromUtc(8 * 3600).date();
    QVERIFY(app.click("date_range_apply"));
    const Json wanted{{"date_from", QDate(today.year(), today.month(), 1).toString(Qt::ISODate).toStdString()},
                      {"date_to", QDate(today.year(), today.month(), today.daysInMonth()).toString(Qt::ISODate).toStdString()}};
    QTRY_VERIFY_WITH_TIMEOUT(!_backend->requestsTo("POST", kDemoListPath).isEmpty() &&
                                 _backend->requestsTo("POST", kDemoListPath).last()["body"]["filters"] == wanted,
                             5000);
    QVERIFY2(app.wait("active_filter_chip_0"), app.names().dump().c_str());
    QCOMPARE(app.text("active_filter_chip_0"), QStringLiteral("Date: This Month"));
    QTRY_COMPARE_WITH_TIMEOUT(app.text("date_range_button"), QStringLiteral("Date: This Month"), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("date_range_popover"), 5000);
    app.grab(E2eServers::shots() + QStringLiteral("/kit-details-1-date-range.png"));

    // The subscription sidebar reads the record under "subscription"; a 500 on the next refresh
    // keeps it beside the error toast.
    _backend->route("GET", kSubscriptionPath, 200, subscriptionSeven());
    QVERIFY2(app.openDemo("kit_subscription"), app.lastError());
    QVERIFY(app.click("open_subscription"));
    QVERIFY2(app.wait("subscription_details_content"), app.names().dump().c_str());
    QVERIFY(app.hasText(QStringLiteral("Maria Santos")));
    QVERIFY(app.hasText(QStringLiteral("Gold")));
    QVERIFY(app.click("quick_view_close"));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("quick_view_header"), 5000);
    _backend->route("GET", kSubscriptionPath, 500, Json{{"message", "Server is down"}});
    const int fetches = int(_backend->requestsTo("GET", kSubscriptionPath).size());
    QVERIFY(app.click("open_subscription"));
    QTRY_COMPARE_WITH_TIMEOUT(int(_backend->requestsTo("GET", kSubscriptionPath).size()), fetches + 1, 5000);
    QVERIFY(app.waitForText(QStringLiteral("Server is down")));
    QVERIFY(app.isVisible("subscription_details_content"));
    QVERIFY(app.hasText(QStringLiteral("Maria Santos")));
    QTest::qWait(600);  // the sidebar's slide
    app.grab(E2eServers::shots() + QStringLiteral("/kit-details-2-subscription.png"));
    QVERIFY(app.click("quick_view_close"));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("quick_view_header"), 5000);

    // A click alone changes nothing; bold "Thank you!" saves as one bold run and the closing break.
    QVERIFY2(app.openDemo("kit_rich_text"), app.lastError());
    QVERIFY2(app.wait("rich_text_editor"), app.names().dump().c_str());
    QVERIFY(app.click("rich_text_editor"));
    QTest::qWait(200);
    QVERIFY(!app.isEnabled("rich_text_save"));
    QVERIFY(app.type("rich_text_editor", QStringLiteral("Thank you!")));
    QVERIFY(app.keys("Ctrl+A", "rich_text_editor").value("ok", false));
    QVERIFY(app.click("rich_text_bold"));
    QTRY_VERIFY_WITH_TIMEOUT(app.isEnabled("rich_text_save"), 5000);
    QVERIFY(app.click("rich_text_save"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("PATCH", kReceiptSettingPath).size(), 1, 5000);
    const Json body = _backend->requestsTo("PATCH", kReceiptSettingPath).first()["body"];
    QVERIFY2(body.contains("header_text") && body["header_text"].is_string(), body.dump().c_str());
    const Json ops = Json::parse(body["header_text"].get<std::string>(), nullptr, false);
    const Json wantedOps = Json::array({Json{{"insert", "Thank you!"}, {"attributes", Json{{"bold", true}}}},
                                        Json{{"insert", "\n"}}});
    QVERIFY2(ops == wantedOps, ops.dump().c_str());
    QTRY_VERIFY_WITH_TIMEOUT(!app.isEnabled("rich_text_save"), 5000);
    QCOMPARE(app.quit(), 0);
  }

  void phoneTimeFieldFromItsSheet() {
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("details"));
    QVERIFY2(app.connectDriver(), qPrintable(app.output()));
    QVERIFY2(signInToShell(app), app.names().dump().c_str());
    QVERIFY2(app.resize(390, 844), app.lastError());
    QVERIFY2(app.openDemo("kit_time_field"), app.lastError());
    QVERIFY2(app.wait("time_field_input"), app.names().dump().c_str());
    QVERIFY(app.click("time_field_icon"));
    QVERIFY2(app.wait("time_wheel_minute"), app.names().dump().c_str());
    // The wheels start at the field's 9:14 AM; one step down the minutes.
    QVERIFY(app.keys("Down", "time_wheel_minute").value("ok", false));
    QTest::qWait(600);
    QVERIFY(app.click("picker_sheet_confirm"));
    QTRY_COMPARE_WITH_TIMEOUT(app.text("demo_time_value"), QStringLiteral("09:15"), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(app.text("time_field_input"), QStringLiteral("9:15 AM"), 5000);
    app.grab(E2eServers::shots() + QStringLiteral("/kit-details-3-time-phone.png"));
    QCOMPARE(app.quit(), 0);
  }

 private:

  E2eServers _servers;
  FakeBackend* _backend = nullptr;  // the servers' own
};

TAVORO_TEST_MAIN(TstE2eKitDetails)
#include "tst_e2e_kit_details.moc"
