// The member subscriptions as the built demo server answers them over HTTP: the company's seeded
// subscriptions with their customers, the status filter in the client's lower case, a sort, the
// keyword over customer and plan, paging, and one subscription (404 for an unknown id).
#include <QtTest>

#include <string>
#include <vector>

#include "demo_server_process.h"
#include "test_registry.h"

using tavoro::test::DemoServerProcess;
using SubDemoJson = DemoServerProcess::Json;

namespace {

// Both the search (POST) and the single read (GET) build on this path.
const QString kSubDemoBase = QStringLiteral("/admin/member-subscriptions");

// Anything but a string, such as a JSON null, reads as an empty string, so a wrong value fails the
// comparison instead of throwing from get().
std::string subDemoText(const SubDemoJson& value) { return value.is_string() ? value.get<std::string>() : std::string(); }

}  // namespace

class DemoServerSubscriptionsTest : public QObject {
  Q_OBJECT

 private:
  // One server serves every slot; initTestCase() must start it and sign in before a search can
  // succeed.
  DemoServerProcess _server;

  DemoServerProcess::Answer search(const SubDemoJson& body) {
    return _server.call("POST", kSubDemoBase + QStringLiteral("/search"), body);
  }

 private slots:
  void initTestCase() {
    // The start comes first because signing in is itself a call to the server. If either check
    // fails, Qt Test skips the test slots.
    QVERIFY2(_server.start(), qPrintable(_server.error()));
    QCOMPARE(_server.signIn("admin@demo.tavoro").status, 200);
  }

  void searchFiltersSortsAndPages() {
    const auto all = search(SubDemoJson{{"keyword", ""}, {"page", 1}, {"limit", 20}});
    QCOMPARE(all.status, 200);
    // "total" counts all matches, not the rows of a page. Ten fit within the limit of 20, which
    // the index 9 below relies on.
    QCOMPARE(all.data()["total"].get<int>(), 10);
    const SubDemoJson first = all.data()["data"][0];
    QVERIFY(!subDemoText(first["customer"]["name"]).empty());
    QVERIFY(!subDemoText(first["started_at"]).empty());

    const auto cancelled = search(SubDemoJson{{"keyword", ""}, {"page", 1}, {"limit", 20},
                                              {"filters", SubDemoJson{{"status", "cancelled"}}}});
    QCOMPARE(cancelled.data()["total"].get<int>(), 1);
    // The filter was sent as "cancelled", yet the row carries the stored spelling "Cancelled".
    QCOMPARE(subDemoText(cancelled.data()["data"][0]["status"]), std::string("Cancelled"));

    const auto byStatus = search(SubDemoJson{{"keyword", ""}, {"page", 1}, {"limit", 20}, {"sort_by", "status"},
                                             {"order_by", "ASC"}});
    // Ascending text order puts "Active" in row 0 and "Expired" in row 9, the last of the ten.
    QCOMPARE(subDemoText(byStatus.data()["data"][0]["status"]), std::string("Active"));
    QCOMPARE(subDemoText(byStatus.data()["data"][9]["status"]), std::string("Expired"));

    // "jordan" can match a customer's name and "ten visits" a plan's, so the two counts cover both
    // searched fields.
    const auto keyword = search(SubDemoJson{{"keyword", "jordan"}, {"page", 1}, {"limit", 20}});
    QCOMPARE(keyword.data()["total"].get<int>(), 2);
    const auto plan = search(SubDemoJson{{"keyword", "ten visits"}, {"page", 1}, {"limit", 20}});
    QCOMPARE(plan.data()["total"].get<int>(), 3);

    const auto paged = search(SubDemoJson{{"keyword", ""}, {"page", 2}, {"limit", 4}});
    // Ten rows at 4 a page make 3 pages (4, 4 and 2), so page 2 is still full.
    QCOMPARE(paged.data()["last_page"].get<int>(), 3);
    QCOMPARE(paged.data()["data"].size(), std::size_t(4));
  }

  void oneSubscription() {
    // The single read wraps its record under "subscription", while the search puts its rows under
    // "data".
    const auto found = _server.call("GET", kSubDemoBase + QStringLiteral("/10"));
    QCOMPARE(found.status, 200);
    const SubDemoJson subscription = found.data()["subscription"];
    QCOMPARE(subDemoText(subscription["status"]), std::string("Cancelled"));
    QVERIFY(!subDemoText(subscription["cancelled_at"]).empty());
    QVERIFY(!subDemoText(subscription["customer"]["name"]).empty());
    QCOMPARE(_server.call("GET", kSubDemoBase + QStringLiteral("/999")).status, 404);
  }
};

TAVORO_TEST_MAIN(DemoServerSubscriptionsTest)
#include "tst_demo_server_subscriptions.moc"
