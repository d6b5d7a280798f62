// The orders list and the kitchen's orders list in the real bundle, store 5. An admin at
// 1366 × 768: the sidebar's Orders sends one search of the company's day; removing the date chip
// asks for all time; a typed reference searches once, after the table's and the page's pauses,
// and Enter at once; the Total header sorts descending first; a row opens the order's page with
// its reference. At 390 × 844 the cards under day headings, the keyword search page, the filter
// sheet's status and a card opening its order. Production staff on "/kitchen/orders": today only,
// then "All" and back to "Today" (two reloads, none for the selected tab). Then every list in both
// themes at both sizes ("orders-looks-*.png").
#include "e2e_dashboard_replies.h"
#include "e2e_servers.h"
#include "e2e_sign_in.h"
#include "test_registry.h"

#include <QSettings>
#include <QtTest>

#include <algorithm>

using namespace tavoro;
using namespace tavoro::e2e;

namespace {

constexpr const char* kE2eOrdersSearch = "/admin/5/orders/search";

// The server's UTC text of `day` at `hour`:`minute` company time (+08:00).
std::string e2eOrdersAt(const QDate& day, int hour, int minute) {
  return QDateTime(day, QTime(hour, minute), Qt::OffsetFromUTC, 8 * 3600).toUTC().toString(Qt::ISODate).toStdString();
}

Json e2eOrdersLine(const char* product, int quantity) { return Json{{"product_name", product}, {"quantity", quantity}}; }

Json e2eOrder(int id, const char* customer, Json lines, double total, const char* status, const char* method,
              std::string createdAt) {
  Json order{{"id", id},         {"reference", "SO-" + std::to_string(id)}, {"total", total},
             {"status", status}, {"payment_method", method},                {"items", std::move(lines)},
             {"created_at", std::move(createdAt)}};
  if (customer) order["customer"] = Json{{"id", id - 1900}, {"name", customer}};
  return order;
}

// Today's three sales and yesterday's two, newest first; a walk-in among them.
Json e2eOrdersToday(const QDate& today) {
  return Json::array(
      {e2eOrder(2046, "Maria Santos",
                Json::array({e2eOrdersLine("Iced Latte", 2), e2eOrdersLine("Ensaymada", 1), e2eOrdersLine("Iced Latte", 1)}),
                365, "Paid", "Cash", e2eOrdersAt(today, 11, 48)),
       e2eOrder(2045, nullptr, Json::array({e2eOrdersLine("Jasmine Rice 5kg", 1)}), 420, "Partially Paid", "GCash",
                e2eOrdersAt(today, 10, 5)),
       e2eOrder(2044, "Jose Ramos",
                Json::array({e2eOrdersLine("Brown Eggs (Dozen)", 4), e2eOrdersLine("Coconut Oil 1L", 2),
                             e2eOrdersLine("Arabica Beans 500g", 1)}),
                1280.5, "Unpaid", "Bank Transfer", e2eOrdersAt(today, 9, 12))});
}

Json e2eOrdersAll(const QDate& today) {
  Json rows = e2eOrdersToday(today);
  const QDate yesterday = today.addDays(-1);
  rows.push_back(e2eOrder(2043, "Liza Cruz", Json::array({e2eOrdersLine("Pandesal Pack", 1)}), 150, "Refunded", "Cash",
                          e2eOrdersAt(yesterday, 19, 5)));
  rows.push_back(e2eOrder(2042, "Ben Aquino",
                          Json::array({e2eOrdersLine("Mineral Water 500ml", 3), e2eOrdersLine("Ube Ensaymada", 1)}),
                          89.75, "Paid", "Maya", e2eOrdersAt(yesterday, 15, 30)));
  return rows;
}

Json e2eOrdersPage(const Json& rows) {
  return envelope(Json{{"data", rows}, {"total", rows.size()}, {"page", 1}, {"last_page", 1}, {"limit", 20},
                       {"has_next_page", false}, {"has_previous_page", false}});
}

// The body of page 1 with this keyword, sort and filters (a JSON object's text).
std::string e2eOrdersBody(const std::string& filters, const char* keyword = "", const char* sortBy = "created_at") {
  return Json{{"keyword", keyword}, {"page", 1},          {"limit", 20},
              {"sort_by", sortBy},  {"order_by", "DESC"}, {"filters", Json::parse(filters)}}
      .dump();
}

std::string e2eOrdersDayFilter(const QDate& day) {
  const std::string text = day.toString(Qt::ISODate).toStdString();
  return R"({"start_date":")" + text + R"(","end_date":")" + text + R"("})";
}

// The answers: one reference per keyword, the voided sale for that status, the sales by total,
// today's for a day or today only, else all five.
void routeE2eOrders(FakeBackend& backend, const QDate& today) {
  const Json all = e2eOrdersAll(today);
  const auto byReference = [&all](const char* reference) {
    for (const Json& order : all)
      if (order["reference"] == reference) return Json::array({order});
    return Json::array();
  };
  for (const char* reference : {"SO-2044", "SO-2043"})
    backend.routeWhen("POST", kE2eOrdersSearch, Json{{"keyword", reference}}, 200, e2eOrdersPage(byReference(reference)));
  backend.routeWhen("POST", kE2eOrdersSearch, Json{{"filters", {{"status", "Voided"}}}}, 200,
                    e2eOrdersPage(Json::array({e2eOrder(2041, "Carmen Dela Cruz", Json::array({e2eOrdersLine("Hot Choco", 2)}),
                                                        130, "Voided", "Cash", e2eOrdersAt(today.addDays(-1), 8, 40))})));
  Json byTotal = all;
  std::sort(byTotal.begin(), byTotal.end(),
            [](const Json& a, const Json& b) { return a["total"].get<double>() > b["total"].get<double>(); });
  backend.routeWhen("POST", kE2eOrdersSearch, Json{{"sort_by", "total"}}, 200, e2eOrdersPage(byTotal));
  backend.routeWhen("POST", kE2eOrdersSearch, Json{{"filters", Json::parse(e2eOrdersDayFilter(today))}}, 200,
                    e2eOrdersPage(e2eOrdersToday(today)));
  backend.routeWhen("POST", kE2eOrdersSearch, Json{{"filters", {{"today_only", true}}}}, 200,
                    e2eOrdersPage(e2eOrdersToday(today)));
  backend.route("POST", kE2eOrdersSearch, 200, e2eOrdersPage(all));
}

}  // namespace

class TstE2eOrders : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY2(_servers.start(), qPrintable(_servers.error));
    _backend = _servers.backend.get();
    _today = e2eCompanyToday();
    routeStoreFiveSignIn(*_backend, kModules);
    routeDashboard(*_backend);
    routeE2eOrders(*_backend, _today);
  }

  void ordersTableAndPhoneCards() {
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("orders"));
    const QByteArray failed = enterAs(app, "admin");
    QVERIFY2(failed.isEmpty(), failed.constData());
    QVERIFY2(app.resize(1366, 768), app.lastError());
    const qsizetype before = searches().size();

    // The sidebar's entry: one search of the company's day, newest first.
    QVERIFY2(app.wait("sidebar_item:/pos/orders"), app.names().dump().c_str());
    QVERIFY(app.click("sidebar_item:/pos/orders"));
    QVERIFY2(app.wait("orders_table"), app.names().dump().c_str());
    QTRY_COMPARE_WITH_TIMEOUT(searches().size(), before + 1, 10000);
    QCOMPARE(searches().last()["body"].dump(), e2eOrdersBody(e2eOrdersDayFilter(_today)));
    QTRY_COMPARE_WITH_TIMEOUT(tableReferences(app), QStringList({"SO-2046", "SO-2045", "SO-2044"}), 5000);
    QCOMPARE(app.text("active_filter_chip_0"), QStringLiteral("Date: Today"));
    QTest::qWait(600);
    QCOMPARE(searches().size(), before + 1);

    // The date chip's removal: all time, no dates.
    QVERIFY(app.click("active_filter_remove_0"));
    QTRY_COMPARE_WITH_TIMEOUT(searches().size(), before + 2, 5000);
    QCOMPARE(searches().last()["body"].dump(), e2eOrdersBody("{}"));
    QTRY_COMPARE_WITH_TIMEOUT(tableReferences(app).size(), 5, 5000);

    // A typed reference: nothing for the table's 400 ms and the page's 400 ms after the last
    // key, then one search.
    QVERIFY(app.type("datatable_search", QStringLiteral("SO-2044")));
    QTest::qWait(750);
    QCOMPARE(searches().size(), before + 2);
    QTRY_COMPARE_WITH_TIMEOUT(searches().size(), before + 3, 5000);
    QCOMPARE(searches().last()["body"].dump(), e2eOrdersBody("{}", "SO-2044"));
    QTest::qWait(900);
    QCOMPARE(searches().size(), before + 3);
    QTRY_COMPARE_WITH_TIMEOUT(tableReferences(app), QStringList{QStringLiteral("SO-2044")}, 5000);

    // Enter searches at once, and the pauses then send nothing more.
    QVERIFY(app.keys("Ctrl+A", "datatable_search").value("ok", false));
    QVERIFY(app.type("datatable_search", QStringLiteral("SO-2043")));
    QVERIFY(app.keys("Return", "datatable_search").value("ok", false));
    QElapsedTimer entered;
    entered.start();
    QTRY_COMPARE_WITH_TIMEOUT(searches().size(), before + 4, 5000);
    QVERIFY2(entered.elapsed() < 750, qPrintable(QString::number(entered.elapsed())));  // the pauses take 800
    QCOMPARE(searches().last()["body"].dump(), e2eOrdersBody("{}", "SO-2043"));
    QTest::qWait(1200);
    QCOMPARE(searches().size(), before + 4);

    // The box emptied by hand: after the pauses, everything again.
    QVERIFY(app.keys("Ctrl+A, Backspace", "datatable_search").value("ok", false));
    QTRY_COMPARE_WITH_TIMEOUT(searches().size(), before + 5, 5000);
    QCOMPARE(searches().last()["body"].dump(), e2eOrdersBody("{}"));

    // "Total" sorts descending on its first click; the largest sale comes first.
    QVERIFY2(app.clickItem("datatable_header", "Total"), app.lastError());
    QTRY_COMPARE_WITH_TIMEOUT(searches().size(), before + 6, 5000);
    QCOMPARE(searches().last()["body"].dump(), e2eOrdersBody("{}", "", "total"));
    QTRY_COMPARE_WITH_TIMEOUT(tableReferences(app), QStringList({"SO-2044", "SO-2045", "SO-2046", "SO-2043", "SO-2042"}),
                              5000);
    const QStringList first = app.rowTexts("datatable_body", 0);
    QVERIFY2(first.contains(QStringLiteral("Bank Transfer")) && first.contains(QStringLiteral("Unpaid")),
             qPrintable(first.join(QLatin1Char('|'))));

    // A row opens the order's page: that order is read, and its reference is the title.
    QVERIFY(app.clickAt("datatable_body", 150, 24));
    QVERIFY2(openedOrder(app, 2044, "SO-2044"), app.names().dump().c_str());
    QCOMPARE(app.location(), QStringLiteral("/pos/orders/2044?reference=SO-2044"));
    QTest::qWait(300);
    QCOMPARE(searches().size(), before + 6);

    // Back on the list (kept, not reloaded) and on a phone: the sorted sales still under their
    // days, each day once; removing the sort chip brings back the newest first.
    QVERIFY(app.go("/pos/orders"));
    QVERIFY2(app.resize(390, 844), app.lastError());
    QVERIFY2(app.wait("orders_list"), app.names().dump().c_str());
    const QStringList sortedRows = {"Today", "SO-2044", "SO-2045", "SO-2046", "Yesterday", "SO-2043", "SO-2042"};
    QTRY_COMPARE_WITH_TIMEOUT(listRows(app, "orders_list"), sortedRows, 10000);
    QCOMPARE(searches().size(), before + 6);
    const qsizetype phoneBefore = searches().size();
    QCOMPARE(app.text("active_filter_chip_0"), QStringLiteral("Sorted: Total \u00B7 High to low"));
    QVERIFY(app.click("active_filter_remove_0"));
    QTRY_COMPARE_WITH_TIMEOUT(searches().size(), phoneBefore + 1, 5000);
    QCOMPARE(searches().last()["body"].dump(), e2eOrdersBody("{}"));
    QTRY_COMPARE_WITH_TIMEOUT(listRows(app, "orders_list"),
                              QStringList({"Today", "SO-2046", "SO-2045", "SO-2044", "Yesterday", "SO-2043", "SO-2042"}),
                              5000);

    // The keyword search page: its keyword goes out, and the bar shows it.
    QVERIFY(app.click("orders_search_button"));
    QVERIFY2(app.wait("keyword_search_field"), app.names().dump().c_str());
    QVERIFY(app.type("keyword_search_field", QStringLiteral("SO-2043")));
    QVERIFY(app.keys("Return", "keyword_search_field").value("ok", false));
    QTRY_COMPARE_WITH_TIMEOUT(searches().size(), phoneBefore + 2, 5000);
    QCOMPARE(searches().last()["body"].dump(), e2eOrdersBody("{}", "SO-2043"));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("keyword_search_field"), 5000);
    QCOMPARE(app.text("orders_search_field"), QStringLiteral("SO-2043"));
    QTRY_COMPARE_WITH_TIMEOUT(listRows(app, "orders_list"), QStringList({"Yesterday", "SO-2043"}), 5000);
    // Closing the search drops the keyword.
    QVERIFY(app.click("orders_search_button"));
    QTRY_COMPARE_WITH_TIMEOUT(searches().size(), phoneBefore + 3, 5000);
    QCOMPARE(searches().last()["body"].dump(), e2eOrdersBody("{}"));

    // The filter sheet's status ("orders_filter_button" is the app bar's slot around the button).
    QVERIFY(app.clickWithin("orders_filter_button", "filter_button"));
    QVERIFY2(app.wait("filter_chip_status_2"), app.names().dump().c_str());
    QCOMPARE(app.text("filter_chip_status_2"), QStringLiteral("Voided"));
    QVERIFY(app.click("filter_chip_status_2"));
    QVERIFY(app.click("filter_apply"));
    QTRY_COMPARE_WITH_TIMEOUT(searches().size(), phoneBefore + 4, 5000);
    QCOMPARE(searches().last()["body"].dump(), e2eOrdersBody(R"({"status":"Voided"})"));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("filter_apply"), 5000);
    QVERIFY(app.waitForText(QStringLiteral("Status: Voided")));
    QTRY_COMPARE_WITH_TIMEOUT(listRows(app, "orders_list"), QStringList({"Yesterday", "SO-2041"}), 5000);

    // A card opens its order.
    QVERIFY2(app.clickItem("orders_list", "order_card_2041"), app.lastError());
    QVERIFY2(openedOrder(app, 2041, "SO-2041"), app.names().dump().c_str());
    QCOMPARE(app.location(), QStringLiteral("/pos/orders/2041?reference=SO-2041"));
    QCOMPARE(app.quit(), 0);
  }

  // The kitchen's menu offers production roles no orders entry (the orders module is the core
  // roles' and cashiers'), so the page is opened at its address.
  void kitchenTabsReloadOnlyOnAChange() {
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("orders-kitchen"));
    const QByteArray failed = enterAs(app, "production staff");
    QVERIFY2(failed.isEmpty(), failed.constData());
    QVERIFY2(app.resize(1366, 768), app.lastError());
    const qsizetype before = searches().size();
    QVERIFY(app.go("/kitchen/orders"));
    QVERIFY2(app.wait("kitchen_orders_list"), app.names().dump().c_str());
    QTRY_COMPARE_WITH_TIMEOUT(searches().size(), before + 1, 10000);
    QCOMPARE(searches().last()["body"].dump(), e2eOrdersBody(R"({"today_only":true})"));
    QTRY_COMPARE_WITH_TIMEOUT(listRows(app, "kitchen_orders_list"), QStringList({"Today", "SO-2046", "SO-2045", "SO-2044"}),
                              5000);

    // "All" and back to "Today": two reloads; the tab already selected, none.
    QVERIFY(app.clickWithin("kitchen_orders_tabs", "tab_1"));
    QTRY_COMPARE_WITH_TIMEOUT(searches().size(), before + 2, 5000);
    QCOMPARE(searches().last()["body"].dump(), e2eOrdersBody("{}"));
    QTRY_COMPARE_WITH_TIMEOUT(listRows(app, "kitchen_orders_list"),
                              QStringList({"Today", "SO-2046", "SO-2045", "SO-2044", "Yesterday", "SO-2043", "SO-2042"}),
                              5000);
    QVERIFY(app.clickWithin("kitchen_orders_tabs", "tab_0"));
    QTRY_COMPARE_WITH_TIMEOUT(searches().size(), before + 3, 5000);
    QCOMPARE(searches().last()["body"].dump(), e2eOrdersBody(R"({"today_only":true})"));
    QVERIFY(app.clickWithin("kitchen_orders_tabs", "tab_0"));
    QTest::qWait(600);
    QCOMPARE(searches().size(), before + 3);

    // A card opens the order as on the orders page.
    QVERIFY2(app.clickItem("kitchen_orders_list", "order_card_2045"), app.lastError());
    QVERIFY2(openedOrder(app, 2045, "SO-2045"), app.names().dump().c_str());
    QCOMPARE(app.location(), QStringLiteral("/pos/orders/2045?reference=SO-2045"));
    QCOMPARE(app.quit(), 0);
  }

  // The orders table (today's, then all), the phone cards, and the kitchen's list at both sizes,
  // light and dark (the theme in the run's preferences before each start).
  void looksInBothThemes_data() {
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
  }
  void looksInBothThemes() {
    QFETCH(bool, dark);
    const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
    const QString preferences = E2eServers::preferencesFile();
    QVERIFY2(!preferences.isEmpty(), "the app wrote no preferences");
    QSettings(preferences, QSettings::IniFormat).setValue(QStringLiteral("isDarkMode"), dark);
    const auto shot = [&theme](RunningApp& app, const char* what) {
      app.grab(E2eServers::shots() + QStringLiteral("/orders-looks-%1-%2.png").arg(QLatin1String(what), theme));
    };
    {
      RunningApp app(_servers.bundle->program(), E2eServers::socketName("orders-looks"));
      const QByteArray failed = enterAs(app, "admin");
      QVERIFY2(failed.isEmpty(), failed.constData());
      QVERIFY2(app.resize(1366, 768), app.lastError());
      QVERIFY(app.go("/pos/orders"));
      QVERIFY2(app.wait("datatable_body"), app.names().dump().c_str());
      QTRY_COMPARE_WITH_TIMEOUT(tableReferences(app).size(), 3, 10000);
      QTest::qWait(700);
      shot(app, "table-today-desktop");
      QVERIFY(app.click("active_filter_remove_0"));
      QTRY_COMPARE_WITH_TIMEOUT(tableReferences(app).size(), 5, 10000);
      QTest::qWait(700);
      shot(app, "table-all-desktop");
      QVERIFY2(app.resize(390, 844), app.lastError());
      QTRY_COMPARE_WITH_TIMEOUT(app.rowTexts("orders_list", 4), QStringList{QStringLiteral("Yesterday")}, 10000);
      QTest::qWait(700);
      shot(app, "cards-phone");
      QCOMPARE(app.quit(), 0);
    }
    {
      RunningApp app(_servers.bundle->program(), E2eServers::socketName("orders-looks-kitchen"));
      const QByteArray failed = enterAs(app, "production staff");
      QVERIFY2(failed.isEmpty(), failed.constData());
      QVERIFY2(app.resize(1366, 768), app.lastError());
      QVERIFY(app.go("/kitchen/orders"));
      QTRY_COMPARE_WITH_TIMEOUT(app.rowTexts("kitchen_orders_list", 1), QStringList{QStringLiteral("SO-2046")}, 10000);
      QTest::qWait(700);
      shot(app, "kitchen-today-desktop");
      QVERIFY(app.clickWithin("kitchen_orders_tabs", "tab_1"));
      QVERIFY2(app.resize(390, 844), app.lastError());
      QTRY_COMPARE_WITH_TIMEOUT(app.rowTexts("kitchen_orders_list", 4), QStringList{QStringLiteral("Yesterday")}, 10000);
      QTest::qWait(700);
      shot(app, "kitchen-all-phone");
      QCOMPARE(app.quit(), 0);
    }
    QSettings(preferences, QSettings::IniFormat).setValue(QStringLiteral("isDarkMode"), false);
  }

 private:
  QList<Json> searches() { return _backend->requestsTo("POST", kE2eOrdersSearch); }

  // The order page of `id` shows, has read that order once and is titled with the row's reference
  // (the backend knows none of these orders, so the title stays the route's).
  bool openedOrder(RunningApp& app, int id, const char* reference) {
    if (!app.wait("order_details_screen", 10000)) return false;
    const QByteArray path = "/admin/5/orders/" + QByteArray::number(id);
    for (int attempt = 0; attempt < 50 && _backend->requestsTo("GET", path.constData()).isEmpty(); ++attempt) QTest::qWait(100);
    return _backend->requestsTo("GET", path.constData()).size() == 1 && app.textWithin("order_details_title", "app_bar_title_text") == QLatin1String(reference);
  }

  // The phone list's rows as shown: a heading's text or a card's reference.
  static QStringList listRows(RunningApp& app, const char* list) {
    QStringList rows;
    for (int row = 0;; ++row) {
      const QStringList texts = app.rowTexts(list, row);
      if (texts.isEmpty()) return rows;
      rows << texts.first();
    }
  }

  // The references of the table's rows, in order (the first word of each row's first cell, the reference over the customer).
  static QStringList tableReferences(RunningApp& app) {
    QStringList references;
    for (int row = 0;; ++row) {
      const QStringList texts = app.rowTexts("datatable_body", row);
      if (texts.isEmpty()) return references;
      references << texts.first().section(QLatin1Char(' '), 0, 0);
    }
  }

  QByteArray enterAs(RunningApp& app, const char* role) { return signInAfreshToStoreFive(app, *_backend, role, kModules); }

  inline static const Json kModules = Json::array({"pos", "orders", "products", "kitchen"});
  E2eServers _servers;
  FakeBackend* _backend = nullptr;
  QDate _today;
};

TAVORO_TEST_MAIN(TstE2eOrders)
#include "tst_e2e_orders.moc"
