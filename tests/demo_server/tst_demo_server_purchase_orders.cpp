// The purchase orders as the built demo server answers them over HTTP: the seeded list with its
// status and date filters, keyword, sorts and pages; an order made from the form's pickers,
// changed, approved, ordered and received in two deliveries that put the goods in stock; and the
// assistant's suggestion, completed on its second reading with a drafted order that then exists.
#include <QDate>
#include <QDateTime>
#include <QtTest>

#include <cmath>
#include <map>
#include <set>

#include "demo_server_process.h"
#include "test_registry.h"

using tavoro::test::DemoServerProcess;
using PoJson = DemoServerProcess::Json;

namespace {

// Everything here belongs to store 1. The last check of the suggestion test uses store 2 on
// purpose and spells out its own path.
const QString kPoBase = QStringLiteral("/admin/1/purchase-orders");

// The defaults ask for the newest orders first without keyword or filters. The limit of 50 is
// above the 25 seeded orders, so one page holds them all.
PoJson poListBody(PoJson filters = PoJson::object(), const char* sortBy = "created_at", const char* orderBy = "DESC",
                  const char* keyword = "", int page = 1, int limit = 50) {
  return PoJson{{"keyword", keyword}, {"page", page},           {"limit", limit},
                {"sort_by", sortBy},  {"order_by", orderBy}, {"filters", std::move(filters)}};
}

double poNumber(const PoJson& value) { return DemoServerProcess::number(value); }

// Null or any other type that is not a string becomes an empty string, so a check on the text
// fails with a comparison instead of an exception.
std::string poText(const PoJson& value) { return value.is_string() ? value.get<std::string>() : std::string(); }

// The day is taken in UTC, whatever offset the text carries: 2026-03-01T00:30:00+02:00 falls on
// 2026-02-28. The day filter is checked against these days. Text that does not parse gives an
// invalid date.
QDate poDayOf(const PoJson& value) {
  return QDateTime::fromString(QString::fromStdString(poText(value)), Qt::ISODateWithMs).toUTC().date();
}

// The lines' ordered quantities times their cost, to the cent.
double poLinesTotal(const PoJson& order) {
  double total = 0;
  // Each line is rounded before it is added, which can differ from rounding the sum. Two lines of
  // 5 at 0.125 are 0.625 each, rounded to 0.63, and make 1.26, while the unrounded sum is 1.25.
  for (const PoJson& line : order["items"]) total += std::round(poNumber(line["ordered_quantity"]) * poNumber(line["cost_price"]) * 100) / 100;
  return total;
}

}  // namespace

// The tests share one server and one signed-in admin, and nothing is reset between them. Qt Test
// runs the slots as declared, so the search test, which counts exactly the seeded orders, has to
// stay ahead of the two that create orders.
class DemoServerPurchaseOrdersTest : public QObject {
  Q_OBJECT

 private:
  DemoServerProcess _server;

  // Posts a search and returns only its rows. Any status other than 200 gives null, whose size is
  // 0, so the callers' size checks fail. The path can be changed for the supplier and variant
  // pickers, which answer in the same shape.
  PoJson rows(const PoJson& body, const QString& path = kPoBase + QStringLiteral("/search")) {
    const auto answer = _server.call("POST", path, body);
    return answer.status == 200 ? answer.data()["data"] : PoJson();
  }

  // A failed read gives -1, which no real stock sum in the lifecycle test can match: before + 2
  // would then be 1 and not -1.
  double stockOf(int variantId) {
    const auto answer = _server.call("GET", QStringLiteral("/admin/1/inventory/products/%1").arg(variantId));
    return answer.status == 200 ? poNumber(answer.data()["total_quantity"]) : -1;
  }

  // Reads the order afresh from the server. The id is dumped as JSON, so a number such as 26 goes
  // into the path as it is; a string id would bring its quotes along. A failed read gives null.
  PoJson orderById(const PoJson& id) {
    const auto answer = _server.call("GET", kPoBase + QStringLiteral("/%1").arg(QString::fromStdString(id.dump())));
    return answer.status == 200 ? answer.data()["purchase_order"] : PoJson();
  }

  // Returns the whole answer because some callers want the status, some the refusal's message and
  // some the order. Approve and order are sent with a null body, and only receive passes one.
  DemoServerProcess::Answer patch(const PoJson& id, const char* action, const PoJson& body = nullptr) {
    return _server.call("PATCH", kPoBase + QStringLiteral("/%1/%2").arg(QString::fromStdString(id.dump()), action), body);
  }

  // The suggestion read once more.
  PoJson readSuggestion(const std::string& id) {
    // Reading moves the suggestion forward: the first read still finds it processing and the
    // second finds it completed. An extra call in a test therefore changes what the next one sees.
    const auto answer = _server.call("GET", kPoBase + QStringLiteral("/suggestions/") + QString::fromStdString(id));
    return answer.status == 200 ? answer.data()["suggestion"] : PoJson();
  }

 private slots:
  void initTestCase() {
    // If the server does not start or the sign-in fails, Qt Test skips the tests, which all need
    // both.
    QVERIFY2(_server.start(), qPrintable(_server.error()));
    QCOMPARE(_server.signIn("admin@demo.tavoro").status, 200);
  }

  // Demo Store's 25 seeded orders newest first, all seven statuses among them, each with its
  // supplier, creator, lines and totals worked out from the lines; each status and a day filter
  // keep only their rows; the keyword finds by supplier and reference; sorts and pages hold; a
  // malformed date is refused.
  void searchFiltersSortAndPages() {
    const PoJson all = rows(poListBody());
    QCOMPARE(all.size(), std::size_t(25));
    // The full list is tallied by status and by day, and the tallies then serve as the expected
    // counts for the filters, so no count per status is written down here.
    std::map<std::string, std::size_t> perStatus;
    std::map<QDate, std::size_t> perDay;
    for (std::size_t i = 0; i < all.size(); ++i) {
      const PoJson& order = all[i];
      // The timestamps are compared as text, which follows time as long as they share one ISO
      // format. The first row is skipped since i - 1 would wrap around on an unsigned index.
      if (i > 0) QVERIFY(poText(all[i - 1]["created_at"]) >= poText(order["created_at"]));
      ++perStatus[poText(order["status"])];
      ++perDay[poDayOf(order["created_at"])];
      QVERIFY(poText(order["reference"]).starts_with("PO-"));
      QCOMPARE(order["item_count"].get<std::size_t>(), order["items"].size());
      // The server's total has to agree with the sum worked out here from the same lines.
      QCOMPARE(poNumber(order["total"]), poLinesTotal(order));
      QVERIFY(!poText(order["created_by"]["first_name"]).empty());
      for (const PoJson& line : order["items"]) {
        QVERIFY(!poText(line["variant"]["sku"]).empty());
        QVERIFY(!poText(line["variant"]["product"]["name"]).empty());
        QVERIFY(line["variant"]["product"]["brand"].is_object());
        QVERIFY(line["received_quantity"].get<int>() <= line["ordered_quantity"].get<int>());
      }
      // Only a draft may be without a supplier, as the assistant's drafted order is.
      if (poText(order["status"]) != "Draft") QVERIFY(!poText(order["supplier"]["name"]).empty());
    }
    const std::set<std::string> seven{"Draft", "Pending", "Approved", "Ordered", "Partially Received", "Received", "Cancelled"};
    std::set<std::string> seen;
    for (const auto& [status, count] : perStatus) seen.insert(status);
    // Comparing whole sets catches a status missing from the seed as well as one that is not among
    // the seven.
    QCOMPARE(seen, seven);

    for (const auto& [status, count] : perStatus) {
      const PoJson kept = rows(poListBody(PoJson{{"status", status}}));
      QCOMPARE(kept.size(), count);
      for (const PoJson& order : kept) QCOMPARE(poText(order["status"]), status);
    }
    // The map is sorted by date, so its last entry is the newest day with orders, along with their
    // number.
    const auto [day, onDay] = *perDay.rbegin();
    const std::string dayText = day.toString(Qt::ISODate).toStdString();
    // Start and end are the same day, so both limits must be inclusive and the end must cover the
    // whole day for the count to match.
    const PoJson ofDay = rows(poListBody(PoJson{{"start_date", dayText}, {"end_date", dayText}}));
    QCOMPARE(ofDay.size(), onDay);
    for (const PoJson& order : ofDay) QCOMPARE(poDayOf(order["created_at"]), day);

    // Written in lower case while the supplier is "Harbor Snacks Co.", so the search must ignore
    // case.
    const PoJson harbor = rows(poListBody(PoJson::object(), "created_at", "DESC", "harbor"));
    QVERIFY(!harbor.empty());
    for (const PoJson& order : harbor) QCOMPARE(poText(order["supplier"]["name"]), std::string("Harbor Snacks Co."));
    const PoJson third = rows(poListBody(PoJson::object(), "created_at", "DESC", "po-0003"));
    QCOMPARE(third.size(), std::size_t(1));
    QCOMPARE(poText(third[0]["reference"]), std::string("PO-0003"));

    const PoJson byTotal = rows(poListBody(PoJson::object(), "total", "ASC"));
    // Neighbours may be equal, since two orders can have the same total.
    for (std::size_t i = 1; i < byTotal.size(); ++i) QVERIFY(poNumber(byTotal[i - 1]["total"]) <= poNumber(byTotal[i]["total"]));
    const PoJson byReference = rows(poListBody(PoJson::object(), "reference", "DESC"));
    // The numbers are padded with zeros, so sorting the references as text also sorts them by
    // number and PO-0025 comes first.
    QCOMPARE(poText(byReference[0]["reference"]), std::string("PO-0025"));

    // A set keeps each reference once. Pages of 10, 10 and 5 rows that give 25 different
    // references have neither repeated nor dropped an order.
    std::set<std::string> paged;
    for (int page = 1; page <= 3; ++page) {
      // Called directly because the page fields beside the rows are checked too, and rows() would
      // drop them.
      const auto answer = _server.call("POST", kPoBase + "/search", poListBody(PoJson::object(), "created_at", "DESC", "", page, 10));
      QCOMPARE(answer.status, 200);
      const PoJson& envelope = answer.data();
      QCOMPARE(envelope["data"].size(), std::size_t(page < 3 ? 10 : 5));
      QCOMPARE(envelope["last_page"], PoJson(3));
      QCOMPARE(envelope["has_next_page"], PoJson(page < 3));
      QCOMPARE(envelope["has_previous_page"], PoJson(page > 1));
      for (const PoJson& order : envelope["data"]) paged.insert(poText(order["reference"]));
    }
    QCOMPARE(paged.size(), std::size_t(25));

    // A date in another notation is refused with a message, not quietly ignored, which would
    // return the unfiltered list.
    const auto refused = _server.call("POST", kPoBase + "/search", poListBody(PoJson{{"start_date", "12/01/2026"}}));
    QCOMPARE(refused.status, 422);
    QCOMPARE(poText(refused.body["message"]), std::string("The start date is not a valid date."));
  }

  // An order built from the pickers' rows is stored as sent and read back; a draft is changed
  // and a copy deleted; approve → order → two deliveries, the first one partial, put the goods in
  // stock with a goods receipt each, the lines' received quantities and the status moving with
  // them. Steps out of turn and a delivery beyond what is owed are refused and change nothing.
  void lifecycleApproveOrderReceive() {
    const PoJson suppliers = rows(PoJson{{"keyword", "volt"}, {"page", 1}, {"limit", 50}}, kPoBase + "/suppliers/search");
    QCOMPARE(suppliers.size(), std::size_t(1));
    QCOMPARE(poText(suppliers[0]["name"]), std::string("Voltline Electronics Wholesale"));
    const PoJson variants = rows(PoJson{{"keyword", "earbuds"}, {"page", 1}, {"limit", 50}}, kPoBase + "/variants/search");
    QCOMPARE(variants.size(), std::size_t(2));
    // Stays null if the picker has no Black variant, and the is_object check after the loop then
    // stops the test before its id is read.
    PoJson black;
    for (const PoJson& variant : variants) {
      QCOMPARE(poText(variant["product"]["name"]), std::string("Wireless Earbuds"));
      QVERIFY(variant["product"]["brand"].is_object() && variant["base_unit"].is_object());
      if (variant["name"] == "Black") black = variant;
    }
    QVERIFY(black.is_object() && poNumber(black["cost_price"]) > 0 && !poText(black["sku"]).empty());
    const int variantId = black["id"].get<int>();

    // Costs are sent as text and the notes with spaces around them. The order must come back with
    // the amounts counted and the notes trimmed.
    const PoJson body{{"supplier_id", suppliers[0]["id"]},
                      {"expected_delivery_at", "2027-01-05"},
                      {"notes", "  Front door  "},
                      {"items", PoJson::array({PoJson{{"variant_id", variantId}, {"ordered_quantity", 6}, {"cost_price", "29.40"}},
                                               PoJson{{"variant_id", 34}, {"ordered_quantity", 4}, {"cost_price", "11.7"}}})}};
    const auto created = _server.call("POST", kPoBase, body);
    QCOMPARE(created.status, 201);
    PoJson order = created.data()["purchase_order"];
    const PoJson id = order["id"];
    QCOMPARE(poText(order["status"]), std::string("Draft"));
    QCOMPARE(poText(order["supplier"]["name"]), std::string("Voltline Electronics Wholesale"));
    QCOMPARE(poText(order["expected_delivery_at"]), std::string("2027-01-05"));
    QCOMPARE(poText(order["notes"]), std::string("Front door"));
    QCOMPARE(poText(order["created_by"]["first_name"]), std::string("Alex"));
    QCOMPARE(order["items"][0]["variant_id"], PoJson(variantId));
    QCOMPARE(order["items"][1]["ordered_quantity"], PoJson(4));
    // 6 × 29.40 is 176.40 and 4 × 11.70 is 46.80, so the total is 223.20.
    QCOMPARE(poNumber(order["total"]), 6 * 29.40 + 4 * 11.7);
    QCOMPARE(orderById(id)["reference"], order["reference"]);

    struct Refused {
      PoJson body;
      const char* message;
    };
    // A line that is valid in itself, so the bodies that use it are refused for their supplier or
    // date and not for their items.
    const PoJson okLine{{"variant_id", variantId}, {"ordered_quantity", 1}, {"cost_price", "1"}};
    const Refused refusals[] = {
        {PoJson{{"supplier_id", 4}, {"items", PoJson::array()}}, "The items field is required."},
        {PoJson{{"supplier_id", 5}, {"items", PoJson::array({okLine})}}, "The selected supplier is invalid."},  // Riverside's
        {PoJson{{"items", PoJson::array({PoJson{{"variant_id", variantId}, {"ordered_quantity", 2.5}, {"cost_price", "1"}}})}},
         "Each item's ordered quantity must be a whole number of at least 1."},
        {PoJson{{"items", PoJson::array({PoJson{{"variant_id", 999}, {"ordered_quantity", 1}, {"cost_price", "1"}}})}},
         "The selected variant is invalid."},
        {PoJson{{"expected_delivery_at", "soon"}, {"items", PoJson::array({okLine})}},
         "The expected delivery date is not a valid date."},
    };
    for (const Refused& refusal : refusals) {
      const auto answer = _server.call("POST", kPoBase, refusal.body);
      QCOMPARE(answer.status, 422);
      // The exact message is compared because the status is 422 for every row and would not tell
      // one refusal from another.
      QCOMPARE(poText(answer.body["message"]), std::string(refusal.message));
    }

    // A draft changes; a second one is deleted.
    PoJson change = body;
    change["items"][1]["ordered_quantity"] = 5;
    const auto changed = _server.call("PUT", kPoBase + QStringLiteral("/%1").arg(id.get<int>()), change);
    QCOMPARE(changed.status, 200);
    // The second line is now 5 × 11.70, or 58.50, and the total is worked out anew as 234.90.
    QCOMPARE(poNumber(changed.data()["purchase_order"]["total"]), 6 * 29.40 + 5 * 11.7);
    // A separate order is deleted so that the first one remains for the steps that follow.
    const auto spare = _server.call("POST", kPoBase, body);
    const QString sparePath = kPoBase + QStringLiteral("/%1").arg(spare.data()["purchase_order"]["id"].get<int>());
    QCOMPARE(_server.call("DELETE", sparePath).status, 200);
    QCOMPARE(_server.call("GET", sparePath).status, 404);

    // Still a draft here, so ordering it skips the approval and is refused. The order stays a
    // draft and can be approved next.
    QCOMPARE(poText(patch(id, "order").body["message"]), std::string("Only an approved purchase order can be marked as ordered."));
    order = patch(id, "approve").data()["purchase_order"];
    QCOMPARE(poText(order["status"]), std::string("Approved"));
    QCOMPARE(poText(order["approved_by"]["first_name"]), std::string("Alex"));
    QVERIFY(!poText(order["approved_at"]).empty());
    // Once approved, the order can be neither approved again nor edited. The change sent next is
    // the same one that was accepted while it was a draft.
    QCOMPARE(patch(id, "approve").status, 422);
    QCOMPARE(_server.call("PUT", kPoBase + QStringLiteral("/%1").arg(id.get<int>()), change).status, 422);
    order = patch(id, "order").data()["purchase_order"];
    QCOMPARE(poText(order["status"]), std::string("Ordered"));
    QVERIFY(!poText(order["ordered_at"]).empty());

    // The restock page offers it to receive.
    const auto offered = _server.call("POST", QStringLiteral("/admin/1/inventory/restock-orders/search"), PoJson{{"keyword", order["reference"]}});
    QCOMPARE(offered.data()["purchase_orders"].size(), std::size_t(1));
    // Two lines are outstanding; the figure counts lines, not the 11 units still to come.
    QCOMPARE(offered.data()["purchase_orders"][0]["outstanding_item_count"], PoJson(2));

    // Copies taken before any delivery. The variable order is overwritten below, while these keep
    // the line ids that each receipt has to name.
    const PoJson first = order["items"][0], second = order["items"][1];
    // Later stock is compared with this reading, so the test does not depend on the seeded
    // quantity.
    const double before = stockOf(variantId);
    const auto receipt = [](const PoJson& line, int quantity) {
      return PoJson{{"purchase_order_item_id", line["id"]}, {"quantity", quantity}, {"cost_price", "29.40"}};
    };
    // The same line is given twice, 4 and 3. Each is within the 6 ordered but together they make
    // 7, so the server has to add up the entries for a line before it compares them.
    const auto over = patch(id, "receive", PoJson{{"items", PoJson::array({receipt(first, 4), receipt(first, 3)})}});
    QCOMPARE(over.status, 422);
    QCOMPARE(poText(over.body["message"]),
             std::string("The quantity received for Wireless Earbuds (Black) is more than the 6 still to receive."));
    // A refused delivery must not book part of its goods, so the stock is the same as before.
    QCOMPARE(stockOf(variantId), before);

    // 2 of 6 arrive and nothing of the second line, which leaves the order partially received with
    // one goods receipt.
    const auto part = patch(id, "receive", PoJson{{"items", PoJson::array({receipt(first, 2)})}});
    QCOMPARE(part.status, 200);
    // Read back from the server, so the status, quantities and receipt checked here are the stored
    // ones.
    order = orderById(id);
    QCOMPARE(poText(order["status"]), std::string("Partially Received"));
    QCOMPARE(order["items"][0]["received_quantity"], PoJson(2));
    QCOMPARE(order["items"][1]["received_quantity"], PoJson(0));
    QCOMPARE(order["goods_receipts"].size(), std::size_t(1));
    QCOMPARE(stockOf(variantId), before + 2);

    // Exactly what is still owed: 6 - 2 = 4 of the first line and all 5 of the second. That closes
    // both lines and with them the order.
    const auto rest = patch(id, "receive", PoJson{{"items", PoJson::array({receipt(first, 4), receipt(second, 5)})}});
    QCOMPARE(rest.status, 200);
    order = rest.data()["purchase_order"];
    QCOMPARE(poText(order["status"]), std::string("Received"));
    QCOMPARE(order["items"][0]["received_quantity"], PoJson(6));
    QCOMPARE(order["items"][1]["received_quantity"], PoJson(5));
    QCOMPARE(order["goods_receipts"].size(), std::size_t(2));
    // The two deliveries add up to 2 + 4 = 6 over the starting stock.
    QCOMPARE(stockOf(variantId), before + 6);

    QCOMPARE(poText(patch(id, "receive", PoJson{{"items", PoJson::array({receipt(first, 1)})}}).body["message"]),
             std::string("Only an ordered purchase order can be received."));
    // An order whose goods are in stock can no longer be deleted, unlike the draft above.
    QCOMPARE(_server.call("DELETE", kPoBase + QStringLiteral("/%1").arg(id.get<int>())).status, 422);
  }

  // Asked with nothing set, the assistant is "Processing", still on the first reading and
  // "Completed" on the second, its plan's lines the variants at or below their reorder point;
  // the drafted order exists with those lines, and later readings name the same order. A budget
  // keeps the plan within it; out-of-range limits and another store's suggestion are refused.
  void suggestionDraftsAnOrder() {
    // The empty body leaves the limits to the server; the plan shows 90 days looked back and 30
    // days covered.
    const auto asked = _server.call("POST", kPoBase + "/suggestions", PoJson::object());
    QVERIFY(asked.status >= 200 && asked.status < 300);
    const PoJson started = asked.data()["suggestion"];
    QCOMPARE(poText(started["status"]), std::string("Processing"));
    const std::string id = poText(started["id"]);
    QVERIFY(!id.empty());

    const PoJson firstRead = readSuggestion(id);
    QCOMPARE(poText(firstRead["status"]), std::string("Processing"));
    // No order exists while the suggestion is processing, so its id has to be null until then.
    QVERIFY(firstRead["purchase_order_id"].is_null());
    const PoJson done = readSuggestion(id);
    QCOMPARE(poText(done["status"]), std::string("Completed"));
    const PoJson& plan = done["plan"];
    QCOMPARE(plan["lookback_days"], PoJson(90));
    QCOMPARE(plan["coverage_days"], PoJson(30));
    // The plan may look at more variants than it proposes, but never at fewer.
    QVERIFY(plan["considered_count"].get<int>() >= int(plan["lines"].size()));
    QVERIFY(!plan["lines"].empty());
    bool coldBrewVanilla = false;  // sold out and none on order in the seed
    double planned = 0;
    for (const PoJson& line : plan["lines"]) {
      // Goods already on their way count as stock, so a variant with enough on order is left out
      // even if its shelf is empty.
      QVERIFY(poNumber(line["on_hand"]) + poNumber(line["incoming"]) <= poNumber(line["reorder_point"]));
      QVERIFY(line["suggested_quantity"].get<int>() >= 1);
      QVERIFY(!poText(line["product_name"]).empty() && !poText(line["reason"]).empty());
      coldBrewVanilla = coldBrewVanilla || line["variant_id"] == 5;
      // Rounded line by line, as in poLinesTotal, so that the sum can be compared with the drafted
      // order's total.
      planned += std::round(line["suggested_quantity"].get<int>() * poNumber(line["cost_price"]) * 100) / 100;
    }
    QVERIFY(coldBrewVanilla);

    QVERIFY(done["purchase_order_id"].is_number_integer());
    const PoJson drafted = orderById(done["purchase_order_id"]);
    QCOMPARE(poText(drafted["status"]), std::string("Draft"));
    // The assistant chooses no supplier, so the drafted order comes without one.
    QVERIFY(drafted["supplier"].is_null());
    QCOMPARE(drafted["items"].size(), plan["lines"].size());
    // The lines are compared by position, so the order must keep the sequence of the plan as well
    // as its variants and quantities.
    for (std::size_t i = 0; i < drafted["items"].size(); ++i) {
      QCOMPARE(drafted["items"][i]["variant_id"], plan["lines"][i]["variant_id"]);
      QCOMPARE(drafted["items"][i]["ordered_quantity"], plan["lines"][i]["suggested_quantity"]);
    }
    // Adding rounded amounts can leave a tiny binary remainder, which this last rounding removes.
    QCOMPARE(poNumber(drafted["total"]), std::round(planned * 100) / 100);
    // A third reading must name the same order and not draft another.
    QCOMPARE(readSuggestion(id)["purchase_order_id"], done["purchase_order_id"]);

    const auto budgeted = _server.call("POST", kPoBase + "/suggestions", PoJson{{"max_budget", 5000}, {"coverage_days", 14}});
    const std::string budgetId = poText(budgeted.data()["suggestion"]["id"]);
    // The result is not used; this first reading is needed so that the next one finds the
    // suggestion completed.
    readSuggestion(budgetId);
    const PoJson withinBudget = readSuggestion(budgetId);
    QCOMPARE(poText(withinBudget["status"]), std::string("Completed"));
    const double total = poNumber(orderById(withinBudget["purchase_order_id"])["total"]);
    // The total must also be above zero, since an empty order would keep within any budget.
    QVERIFY2(total > 0 && total <= 5000, qPrintable(QString::number(total)));

    // Zero days, a number of days that is not whole and a budget that is not a number are refused
    // when asked, before any suggestion is made.
    for (const PoJson& limits : {PoJson{{"coverage_days", 0}}, PoJson{{"lookback_days", 7.5}}, PoJson{{"max_budget", "abc"}}}) {
      QCOMPARE(_server.call("POST", kPoBase + "/suggestions", limits).status, 422);
    }
    // The suggestion exists in store 1, so the 404 comes from asking through store 2 and not from
    // an unknown id.
    QCOMPARE(_server.call("GET", QStringLiteral("/admin/2/purchase-orders/suggestions/") + QString::fromStdString(id)).status, 404);
  }
};

TAVORO_TEST_MAIN(DemoServerPurchaseOrdersTest)
#include "tst_demo_server_purchase_orders.moc"
