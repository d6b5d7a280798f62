// The data table in the real bundle at desktop size, on its demo page: the requests its infinite
// scroll, search box, sortable header and filter popover send, and what the footer and the chips
// show for them.
#include "e2e_sign_in.h"
#include "e2e_servers.h"
#include "test_registry.h"

#include <QElapsedTimer>
#include <QTest>

using namespace tavoro;
using namespace tavoro::e2e;

namespace {

constexpr const char* kTablePath = "/admin/1/kit-demo/search";
constexpr int kTableHeldPageMs = 2500;

// One page of 20 of 137 demo rows in the REST envelope.
Json tablePage(int page) {
  Json data = Json::array();
  for (int i = 1; i <= 20; ++i) {
    const int id = page * 100 + i;
    data.push_back(Json{{"id", id},
                        {"name", "Item " + std::to_string(id)},
                        {"email", "item" + std::to_string(id) + "@example.com"},
                        {"status", i % 2 ? "Pending" : "Completed"},
                        {"amount", id * 12.5}});
  }
  return envelope(Json{{"data", data}, {"total", 137}, {"page", page}, {"last_page", 7}, {"limit", 20},
                       {"has_next_page", page < 7}, {"has_previous_page", page > 1}});
}

QList<Json> tableBodies(FakeBackend& backend) {
  QList<Json> bodies;
  for (const Json& request : backend.requestsTo("POST", kTablePath)) bodies << request["body"];
  return bodies;
}

// How many bodies hold every key of `subset` with that value.
int tableBodiesWith(FakeBackend& backend, const Json& subset) {
  int count = 0;
  for (const Json& body : tableBodies(backend)) {
    bool all = body.is_object();
    for (auto it = subset.begin(); all && it != subset.end(); ++it)
      all = body.contains(it.key()) && body[it.key()] == it.value();
    count += all ? 1 : 0;
  }
  return count;
}

}  // namespace

class TstE2eDataTable : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY2(_servers.start(), qPrintable(_servers.error));
    _backend = _servers.backend.get();
    routeOneStoreSignIn(*_backend);
    _backend->route("POST", kTablePath, 200, tablePage(1));
    _backend->routeWhen("POST", kTablePath, Json{{"page", 2}}, 200, tablePage(2), kTableHeldPageMs);
  }

  void tableAtDesktopSize() {
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("table"));
    QVERIFY2(app.connectDriver(), qPrintable(app.output()));
    QVERIFY2(signInToShell(app), app.names().dump().c_str());
    QVERIFY2(app.resize(1366, 768), app.lastError());
    QVERIFY2(app.openDemo("kit_data_table"), app.lastError());
    QVERIFY2(app.wait("datatable_body"), app.names().dump().c_str());

    // The first page: 20 of 137, and no second page while the rows overflow the view.
    QTRY_COMPARE_WITH_TIMEOUT(app.text("datatable_range"), QStringLiteral("1\u201320 of 137"), 5000);
    QCOMPARE(tableBodies(*_backend).size(), 1);
    QVERIFY2(tableBodies(*_backend).first() ==
                 Json({{"keyword", ""}, {"page", 1}, {"limit", 20}, {"sort_by", "created_at"}, {"order_by", "DESC"}}),
             tableBodies(*_backend).first().dump().c_str());
    QTest::qWait(300);
    QCOMPARE(tableBodiesWith(*_backend, Json{{"page", 2}}), 0);
    app.grab(E2eServers::shots() + QStringLiteral("/data-table-1-first-page.png"));

    // Scrolling to the end again and again while page 2 is held asks for it once.
    QElapsedTimer held;
    held.start();
    while (held.elapsed() < kTableHeldPageMs / 2) {
      QVERIFY2(app.scrollToEnd("datatable_body").value("ok", false), app.lastError());
      QTest::qWait(100);
    }
    QCOMPARE(tableBodiesWith(*_backend, Json{{"page", 2}}), 1);
    QTRY_COMPARE_WITH_TIMEOUT(app.text("datatable_range"), QStringLiteral("1\u201340 of 137"), kTableHeldPageMs + 5000);
    QTest::qWait(300);
    QCOMPARE(tableBodiesWith(*_backend, Json{{"page", 2}}), 1);
    QCOMPARE(tableBodiesWith(*_backend, Json{{"page", 3}}), 0);

    // "a", a pause shorter than the debounce, "b": one search, for "ab".
    QVERIFY(app.type("datatable_search", QStringLiteral("a")));
    QTest::qWait(300);
    QVERIFY(app.type("datatable_search", QStringLiteral("b")));
    QTRY_COMPARE_WITH_TIMEOUT(tableBodiesWith(*_backend, Json{{"keyword", "ab"}}), 1, 5000);
    QTest::qWait(600);
    QCOMPARE(tableBodiesWith(*_backend, Json{{"keyword", "a"}}), 0);
    QCOMPARE(tableBodiesWith(*_backend, Json{{"keyword", "ab"}}), 1);

    // The "Name" header (the wide first column, under the header's centre) sorts up, then down.
    QVERIFY(app.click("datatable_header_row"));
    QTRY_COMPARE_WITH_TIMEOUT(tableBodiesWith(*_backend, Json{{"sort_by", "name"}, {"order_by", "ASC"}}), 1, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(app.text("datatable_range"), QStringLiteral("1\u201320 of 137"), 5000);
    QVERIFY(app.click("datatable_header_row"));
    QTRY_COMPARE_WITH_TIMEOUT(tableBodiesWith(*_backend, Json{{"sort_by", "name"}, {"order_by", "DESC"}}), 1, 5000);
    QVERIFY2(tableBodies(*_backend).last()["keyword"] == "ab", tableBodies(*_backend).last().dump().c_str());

    // Status "Pending" and Apply in the filter popover: the filter goes out and its chip shows.
    QVERIFY(app.click("datatable_filter_button"));
    QVERIFY2(app.wait("datatable_filter_status"), app.names().dump().c_str());
    QTest::qWait(400);  // the popover's growth
    QVERIFY(app.click("datatable_filter_status"));
    QVERIFY2(app.wait("datatable_select_list"), app.names().dump().c_str());
    QVERIFY2(app.clickItem("datatable_select_list", "datatable_select_option_Pending"), app.lastError());
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("datatable_select_list"), 5000);
    QVERIFY(app.click("datatable_filter_apply"));
    QTRY_COMPARE_WITH_TIMEOUT(tableBodiesWith(*_backend, Json{{"filters", {{"status", "Pending"}}}}), 1, 5000);
    QVERIFY(app.waitForText(QStringLiteral("Status: Pending")));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("datatable_filter_popover"), 5000);
    const Json filtered = tableBodies(*_backend).last();
    QVERIFY2(filtered["sort_by"] == "name" && filtered["order_by"] == "DESC" && filtered["keyword"] == "ab",
             filtered.dump().c_str());
    app.grab(E2eServers::shots() + QStringLiteral("/data-table-2-filtered.png"));
    QCOMPARE(app.quit(), 0);
  }

 private:
  E2eServers _servers;
  FakeBackend* _backend = nullptr;  // the servers' own
};

TAVORO_TEST_MAIN(TstE2eDataTable)
#include "tst_e2e_data_table.moc"
