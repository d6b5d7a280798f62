// The list request body and the strict page envelope.
#include <QTest>

#include "app/pagination/pagination.h"
#include "test_registry.h"

using namespace tavoro;

namespace {

// Checks the JSON a page request turns into and the decoding of the page envelope that comes back.
// kPage is one valid envelope; the decoding tests parse it afresh, change or remove keys and hand
// the result to fromJson, with readItem turning the rows into Items. Since the starting text is
// valid, a JsonTypeError can be put down to the change just made.
struct Item {
  QString name;
};

Item readItem(const Json& j) { return Item{textOr(j, "name", QString())}; }

// The numbers agree with each other: 35 rows at 20 a page make 2 pages, so page 2 is the last one.
// The list holds only two rows, so reading it also shows that total is not checked against the row
// count.
const char* kPage = R"({"data": [{"name": "a"}, {"name": "b"}], "total": 35, "page": 2,
  "last_page": 2, "limit": 20, "has_next_page": false, "has_previous_page": true})";

}  // namespace

class PaginationTest : public QObject {
  Q_OBJECT

 private slots:
  void payloadKeepsKeyOrderAndNullKeyword() {
    PaginationPayload p{std::nullopt, 1, 20, "created_at", "ASC"};
    QCOMPARE(QString::fromStdString(p.toJson().dump()),
             QStringLiteral(R"({"keyword":null,"page":1,"limit":20,"sort_by":"created_at","order_by":"ASC"})"));
    p.keyword = QStringLiteral("rice \"5kg\"");
    QVERIFY(QString::fromStdString(p.toJson().dump()).startsWith("{\"keyword\":\"rice \\\"5kg\\\"\",\"page\":1"));
  }

  void readsAPage() {
    const auto page = PaginationResponse<Item>::fromJson(Json::parse(kPage), readItem);
    QVERIFY(page.data);
    QCOMPARE(page.data->size(), 2);
    QCOMPARE(page.data->at(1).name, QStringLiteral("b"));
    QCOMPARE(page.total, 35);
    QCOMPARE(page.page, 2);
    QCOMPARE(page.lastPage, 2);
    QCOMPARE(page.limit, 20);
    QVERIFY(!page.hasNextPage);
    QVERIFY(page.hasPreviousPage);
  }

  void integersMayComeAsText() {
    Json j = Json::parse(kPage);
    j["total"] = "35";
    j["limit"] = " 20 ";
    const auto page = PaginationResponse<Item>::fromJson(j, readItem);
    QCOMPARE(page.total, 35);
    QCOMPARE(page.limit, 20);
    // A missing list leaves data empty, while an empty array gives a list of size 0, so data must
    // be tested before it is used.
    j.erase("data");
    QVERIFY(!PaginationResponse<Item>::fromJson(j, readItem).data);
    j["data"] = Json::array();
    QCOMPARE(PaginationResponse<Item>::fromJson(j, readItem).data->size(), 0);
  }

  void failsOnAnythingElse_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");  // JSON; "-" removes the key
    QTest::newRow("total 35.0") << "total" << "35.0";
    QTest::newRow("total missing") << "total" << "-";
    QTest::newRow("page null") << "page" << "null";
    QTest::newRow("last_page text") << "last_page" << "\"two\"";
    QTest::newRow("limit bool") << "limit" << "true";
    QTest::newRow("has_next_page text") << "has_next_page" << "\"false\"";
    QTest::newRow("has_previous_page missing") << "has_previous_page" << "-";
    QTest::newRow("data an object") << "data" << "{}";
    QTest::newRow("data with a number") << "data" << "[{\"name\":\"a\"}, 3]";
  }

  void failsOnAnythingElse() {
    QFETCH(QString, key);
    QFETCH(QString, value);
    Json j = Json::parse(kPage);
    if (value == "-")
      j.erase(key.toStdString());
    else
      j[key.toStdString()] = Json::parse(value.toStdString());
    // The value was parsed as JSON, so "null" became a JSON null, which differs from a removed
    // key.
    QVERIFY_THROWS_EXCEPTION(JsonTypeError, PaginationResponse<Item>::fromJson(j, readItem));
    QVERIFY_THROWS_EXCEPTION(JsonTypeError, PaginationResponse<Item>::fromJson(Json::array(), readItem));
  }
};

TAVORO_TEST_GUILESS_MAIN(PaginationTest)

#include "tst_pagination.moc"
