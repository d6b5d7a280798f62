// The list kit in the real bundle, on its demo pages: the catalogue list's requests as a phone
// user pages, searches, filters, sorts and pulls it; the picker field's server search on a desktop.
#include "e2e_sign_in.h"
#include "e2e_servers.h"
#include "test_registry.h"

#include <QElapsedTimer>
#include <QTest>

using namespace tavoro;
using namespace tavoro::e2e;

namespace {

constexpr const char* kListPath = "/admin/1/kit-demo/search";
constexpr const char* kOptionsPath = "/admin/1/kit-demo/options";
constexpr int kHeldPageMs = 2500;

// One page of 20 demo items (ids <page>01…) in the REST envelope.
Json demoPage(int page, int lastPage, int count = 20) {
  Json data = Json::array();
  for (int i = 1; i <= count; ++i) data.push_back(Json{{"id", page * 100 + i}, {"name", "Item " + std::to_string(page * 100 + i)}});
  return envelope(Json{{"data", data}, {"total", lastPage * 20}, {"page", page}, {"last_page", lastPage},
                       {"limit", 20}, {"has_next_page", page < lastPage}, {"has_previous_page", page > 1}});
}

// The bodies of the requests to the list, in order.
QList<Json> listBodies(FakeBackend& backend) {
  QList<Json> bodies;
  for (const Json& request : backend.requestsTo("POST", kListPath)) bodies << request["body"];
  return bodies;
}

int countWith(const QList<Json>& bodies, const char* key, const Json& value) {
  int count = 0;
  for (const Json& body : bodies)
    if (body.is_object() && body.contains(key) && body[key] == value) ++count;
  return count;
}

}  // namespace

class TstE2eKitLists : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY2(_servers.start(), qPrintable(_servers.error));
    _backend = _servers.backend.get();
    routeOneStoreSignIn(*_backend);

    _backend->route("POST", kListPath, 200, demoPage(1, 3));
    _backend->routeWhen("POST", kListPath, Json{{"page", 2}}, 200, demoPage(2, 3), kHeldPageMs);
    _backend->routeWhen("POST", kListPath, Json{{"keyword", "tea"}}, 200, demoPage(1, 1, 2));
    _backend->route("POST", kOptionsPath, 200,
                    envelope(Json::array({Json{{"id", 1}, {"name", "Abaca rope"}}, Json{{"id", 2}, {"name", "Abc tea"}}})));
  }

  void catalogListAtPhoneSize() {
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("kit"));
    QVERIFY2(app.connectDriver(), qPrintable(app.output()));
    QVERIFY2(signInToShell(app), app.names().dump().c_str());
    QVERIFY2(app.resize(390, 844), app.lastError());
    QVERIFY2(app.openDemo("kit_catalog_list"), app.lastError());
    QVERIFY2(app.wait("catalog_list"), app.names().dump().c_str());

    // The first page, after the first frame, with the list's own default sort.
    QTRY_COMPARE_WITH_TIMEOUT(listBodies(*_backend).size(), 1, 5000);
    const Json opening = listBodies(*_backend).first();
    QVERIFY2(opening == Json({{"keyword", ""}, {"page", 1}, {"limit", 20}, {"sort_by", "name"}, {"order_by", "ASC"}}),
             opening.dump().c_str());
    app.grab(E2eServers::shots() + QStringLiteral("/kit-list-1-phone.png"));

    // While page 2 is held, scrolling to the end again and again asks for it once.
    QElapsedTimer held;
    held.start();
    while (held.elapsed() < kHeldPageMs / 2) {
      QVERIFY2(app.scrollToEnd("catalog_list").value("ok", false), app.lastError());
      QTest::qWait(100);
    }
    // A busy machine may send it late, but never twice.
    QTRY_VERIFY_WITH_TIMEOUT(countWith(listBodies(*_backend), "page", 2) >= 1, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(app.scrollToEnd("catalog_list").value("maximum", 0) > 0 &&
                                 countWith(listBodies(*_backend), "page", 3) == 1,
                             kHeldPageMs + 5000);
    QCOMPARE(countWith(listBodies(*_backend), "page", 2), 1);

    // A keyword from the search page.
    QVERIFY(app.click("list_search_button"));
    QVERIFY2(app.wait("keyword_search_field"), app.names().dump().c_str());
    QVERIFY(app.type("keyword_search_field", QStringLiteral("tea")));
    QVERIFY(app.keys("Return", "keyword_search_field").value("ok", false));
    QTRY_COMPARE_WITH_TIMEOUT(countWith(listBodies(*_backend), "keyword", "tea"), 1, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("keyword_search_field"), 5000);

    // A status filter from the filter sheet, and its chip.
    QVERIFY(app.click("filter_button"));
    QVERIFY2(app.wait("filter_chip_status_0"), app.names().dump().c_str());
    QVERIFY(app.click("filter_chip_status_0"));
    QVERIFY(app.click("filter_apply"));
    QTRY_COMPARE_WITH_TIMEOUT(countWith(listBodies(*_backend), "filters", Json{{"status", "Pending"}}), 1, 5000);
    QVERIFY(app.waitForText(QStringLiteral("Status: Pending")));
    app.grab(E2eServers::shots() + QStringLiteral("/kit-list-2-filtered.png"));

    // "Z to A" from the sort section.
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("filter_apply"), 5000);
    QVERIFY(app.click("filter_button"));
    QVERIFY2(app.wait("sort_chip_name"), app.names().dump().c_str());
    QVERIFY(app.click("sort_chip_name"));
    QVERIFY(app.click("sort_direction_descending"));
    QVERIFY(app.click("filter_apply"));
    QTRY_COMPARE_WITH_TIMEOUT(countWith(listBodies(*_backend), "order_by", "DESC"), 1, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("filter_apply"), 5000);

    // A pull asks for page 1 again.
    const int firstPages = countWith(listBodies(*_backend), "page", 1);
    QVERIFY(app.command(Json{{"cmd", "scroll"}, {"name", "catalog_list"}, {"to", 0}}).value("ok", false));
    QVERIFY2(app.drag("catalog_list", 0, 320), app.lastError());
    QTRY_COMPARE_WITH_TIMEOUT(countWith(listBodies(*_backend), "page", 1), firstPages + 1, 5000);
    const Json pulled = listBodies(*_backend).last();
    QVERIFY2(pulled["order_by"] == "DESC" && pulled["filters"] == Json({{"status", "Pending"}}), pulled.dump().c_str());
    QCOMPARE(app.quit(), 0);
  }

  void pickerFieldSearchesOnceAtDesktopSize() {
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("kit"));
    QVERIFY2(app.connectDriver(), qPrintable(app.output()));
    QVERIFY2(signInToShell(app), app.names().dump().c_str());
    QVERIFY2(app.resize(1366, 768), app.lastError());
    QVERIFY2(app.openDemo("kit_picker_field"), app.lastError());
    QVERIFY2(app.wait("search_select_box"), app.names().dump().c_str());

    QVERIFY(app.click("search_select_box"));
    QVERIFY2(app.wait("search_select_search_field"), app.names().dump().c_str());
    // What opening the box asked may still be on its way on a busy machine: count once nothing
    // more has come for a while.
    int before = -1;
    for (int seen = int(_backend->requestsTo("POST", kOptionsPath).size()); seen != before;
         seen = int(_backend->requestsTo("POST", kOptionsPath).size())) {
      before = seen;
      QTest::qWait(400);
    }
    // Typed fast: no search for "a" or "ab", and none for "abc" before the pause is over. The
    // clock starts before the typing, so it never shows less than the time since the last key.
    QElapsedTimer typed;
    typed.start();
    QVERIFY(app.type("search_select_search_field", QStringLiteral("abc")));
    const int rightAfter = int(_backend->requestsTo("POST", kOptionsPath).size());
    if (typed.elapsed() < 300) QCOMPARE(rightAfter, before);
    QTRY_COMPARE_WITH_TIMEOUT(int(_backend->requestsTo("POST", kOptionsPath).size()), before + 1, 5000);
    QTest::qWait(600);
    const QList<Json> searches = _backend->requestsTo("POST", kOptionsPath);
    QCOMPARE(int(searches.size()), before + 1);
    QVERIFY2(searches.last()["body"] == Json({{"keyword", "abc"}}), searches.last().dump().c_str());
    app.grab(E2eServers::shots() + QStringLiteral("/kit-picker-1-desktop.png"));

    // The pick is reported once.
    QVERIFY2(app.clickItem("search_select_list", "search_select_row_1"), app.lastError());
    QTRY_COMPARE_WITH_TIMEOUT(app.text("demo_picked"), QStringLiteral("picked 1: Abc tea"), 5000);
    QTest::qWait(300);
    QCOMPARE(app.text("demo_picked"), QStringLiteral("picked 1: Abc tea"));
    QCOMPARE(app.quit(), 0);
  }

 private:

  E2eServers _servers;
  FakeBackend* _backend = nullptr;  // the servers' own
};

TAVORO_TEST_MAIN(TstE2eKitLists)
#include "tst_e2e_kit_lists.moc"
