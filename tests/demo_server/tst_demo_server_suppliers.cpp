// The suppliers as the built demo server answers them over HTTP: Demo Store's seeded suppliers
// (not the other store's) with the store's name, the keyword, the sorts and the "is_deleted"
// filter; one supplier; a create and an update in the client's bodies; a delete that archives the
// supplier out of the list; and the goods receipts of one supplier by "supplier_id".
#include <QtTest>

#include <string>
#include <vector>

#include "demo_server_process.h"
#include "test_registry.h"

using tavoro::test::DemoServerProcess;
using SupDemoJson = DemoServerProcess::Json;

namespace {

const QString kSupDemoBase = QStringLiteral("/admin/1/suppliers");

SupDemoJson supDemoListBody(const char* keyword = "", const char* sortBy = "name", const char* orderBy = "ASC",
                            SupDemoJson filters = SupDemoJson{{"is_deleted", false}}) {
  return SupDemoJson{{"keyword", keyword}, {"page", 1},           {"limit", 20},
                     {"sort_by", sortBy},  {"order_by", orderBy}, {"filters", std::move(filters)}};
}

std::string supDemoText(const SupDemoJson& value) { return value.is_string() ? value.get<std::string>() : std::string(); }

std::vector<std::string> supDemoNames(const SupDemoJson& rows) {
  std::vector<std::string> names;
  for (const SupDemoJson& row : rows) names.push_back(supDemoText(row["name"]));
  return names;
}

}  // namespace

class DemoServerSuppliersTest : public QObject {
  Q_OBJECT

 private:
  DemoServerProcess _server;

  SupDemoJson rows(const SupDemoJson& body) {
    const auto answer = _server.call("POST", kSupDemoBase + QStringLiteral("/search"), body);
    return answer.status == 200 ? answer.data()["data"] : SupDemoJson();
  }

 private slots:
  void initTestCase() {
    QVERIFY2(_server.start(), qPrintable(_server.error()));
    QCOMPARE(_server.signIn("admin@demo.tavoro").status, 200);
  }

  // The store's four suppliers by name, each with the store's name; the other direction, a sort
  // by e-mail and a keyword in the address; the envelope the client's page reader needs.
  void searchSortsAndKeyword() {
    const auto answer = _server.call("POST", kSupDemoBase + QStringLiteral("/search"), supDemoListBody());
    QCOMPARE(answer.status, 200);
    QCOMPARE(answer.data()["total"].get<int>(), 4);
    QCOMPARE(answer.data()["last_page"].get<int>(), 1);
    const SupDemoJson all = answer.data()["data"];
    QCOMPARE(supDemoNames(all), (std::vector<std::string>{"Greenline Household Supply", "Harbor Snacks Co.",
                                                          "Northwind Beverages", "Voltline Electronics Wholesale"}));
    for (const SupDemoJson& row : all) QCOMPARE(supDemoText(row["store"]["name"]), supDemoText(all[0]["store"]["name"]));
    QVERIFY(!supDemoText(all[0]["store"]["name"]).empty());

    QCOMPARE(supDemoNames(rows(supDemoListBody("", "name", "DESC"))).front(), std::string("Voltline Electronics Wholesale"));
    const SupDemoJson byEmail = rows(supDemoListBody("", "email", "ASC"));
    for (std::size_t i = 1; i < byEmail.size(); ++i)
      QVERIFY(QString::fromStdString(supDemoText(byEmail[i - 1]["email"]))
                  .compare(QString::fromStdString(supDemoText(byEmail[i]["email"])), Qt::CaseInsensitive) <= 0);
    QCOMPARE(supDemoNames(rows(supDemoListBody("harbor road"))), std::vector<std::string>{"Northwind Beverages"});
  }

  // A supplier made with a name only (the client leaves blank keys out), read back, updated with
  // all four keys (null for a cleared one), then deleted: archived, out of the live list, still
  // readable and listed under "is_deleted": true. A blank name is refused.
  void createUpdateAndArchive() {
    const auto created = _server.call("POST", kSupDemoBase, SupDemoJson{{"name", "Bayside Paper"}});
    QCOMPARE(created.status, 201);
    const SupDemoJson supplier = created.data()["supplier"];
    QCOMPARE(supDemoText(supplier["name"]), std::string("Bayside Paper"));
    QVERIFY(supplier["email"].is_null());
    QCOMPARE(supplier["is_deleted"], SupDemoJson(false));
    const QString path = kSupDemoBase + QStringLiteral("/") + QString::fromStdString(supplier["id"].dump());
    QCOMPARE(rows(supDemoListBody()).size(), std::size_t(5));

    const auto read = _server.call("GET", path);
    QCOMPARE(read.status, 200);
    QCOMPARE(read.data()["supplier"]["id"], supplier["id"]);

    const auto updated = _server.call(
        "PUT", path, SupDemoJson{{"name", "Bayside Paper"}, {"email", nullptr}, {"phone", "+1 555 0199"}, {"address", nullptr}});
    QCOMPARE(updated.status, 200);
    QCOMPARE(supDemoText(updated.data()["supplier"]["phone"]), std::string("+1 555 0199"));
    QVERIFY(updated.data()["supplier"]["address"].is_null());

    QCOMPARE(_server.call("PUT", path, SupDemoJson{{"name", "  "}}).status, 422);
    QCOMPARE(_server.call("POST", kSupDemoBase, SupDemoJson{{"email", "x@y.z"}}).status, 422);

    QCOMPARE(_server.call("DELETE", path).status, 200);
    const std::vector<std::string> live = supDemoNames(rows(supDemoListBody()));
    QCOMPARE(live.size(), std::size_t(4));
    QVERIFY(std::find(live.begin(), live.end(), "Bayside Paper") == live.end());
    QCOMPARE(_server.call("GET", path).data()["supplier"]["is_deleted"], SupDemoJson(true));
    QCOMPARE(supDemoNames(rows(supDemoListBody("", "name", "ASC", SupDemoJson{{"is_deleted", true}}))),
             std::vector<std::string>{"Bayside Paper"});
    // The other store's suppliers are not this store's.
    QCOMPARE(_server.call("GET", kSupDemoBase + QStringLiteral("/5")).status, 404);
  }

  // "supplier_id" beside the paging keys keeps only that supplier's receipts.
  void goodsReceiptsOfOneSupplier() {
    const QString path = QStringLiteral("/admin/1/inventory/goods-receipts/search");
    const SupDemoJson base{{"keyword", ""}, {"page", 1}, {"limit", 20}, {"sort_by", "received_at"}, {"order_by", "DESC"}};
    const auto all = _server.call("POST", path, base);
    QCOMPARE(all.status, 200);
    SupDemoJson one = base;
    one["supplier_id"] = 1;
    const auto mine = _server.call("POST", path, one);
    QCOMPARE(mine.status, 200);
    QVERIFY(!mine.data()["data"].empty());
    QVERIFY(mine.data()["total"].get<int>() < all.data()["total"].get<int>());
    for (const SupDemoJson& receipt : mine.data()["data"]) QCOMPARE(receipt["supplier_id"], SupDemoJson(1));
    one["supplier_id"] = "2";  // an id as text finds the same records
    for (const SupDemoJson& receipt : _server.call("POST", path, one).data()["data"])
      QCOMPARE(receipt["supplier_id"], SupDemoJson(2));
  }
};

TAVORO_TEST_MAIN(DemoServerSuppliersTest)
#include "tst_demo_server_suppliers.moc"
