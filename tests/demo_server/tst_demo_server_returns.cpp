// The customer and supplier returns as the built demo server answers them over HTTP, read with
// the client's own return records: the seeded lists with their status and date filters, keyword,
// sorts and pages; the returnable sales and goods receipts of the pickers; a new return of each
// kind built as the create screen sends it and read back; a serialized receipt's serial numbers;
// and a supplier return walked through its statuses, every other step refused.
#include <QDate>
#include <QtTest>

#include <map>
#include <set>

#include "demo_server_process.h"
#include "model_decoding.h"
#include "screens/admin/customer_returns/customer_return_models.h"
#include "screens/admin/returns_common/return_sources.h"
#include "screens/admin/returns_common/return_status.h"
#include "screens/admin/supplier_returns/supplier_return_models.h"
#include "shared/models/order_models.h"
#include "test_registry.h"

using tavoro::test::DemoServerProcess;
using namespace tavoro;
using RetJson = DemoServerProcess::Json;

namespace {

const QString kRetCustomer = QStringLiteral("/admin/1/customer-returns");
const QString kRetSupplier = QStringLiteral("/admin/1/supplier-returns");

// A list body as the return lists send it.
RetJson retListBody(RetJson filters = RetJson::object(), const char* keyword = "", const char* sortBy = "return_date",
                    const char* orderBy = "DESC", int page = 1, int limit = 20) {
  RetJson body{{"keyword", keyword}, {"page", page}, {"limit", limit}, {"sort_by", sortBy}, {"order_by", orderBy}};
  if (!filters.empty()) body["filters"] = std::move(filters);
  return body;
}

// A picker body as the source pickers send it.
RetJson retPickerBody(const char* keyword = "") {
  return RetJson{{"keyword", keyword}, {"page", 1}, {"limit", 20}, {"sort_by", "created_at"}, {"order_by", "DESC"}};
}

std::string retText(const RetJson& value) { return value.is_string() ? value.get<std::string>() : std::string(); }
double retNumber(const RetJson& value) { return DemoServerProcess::number(value); }

const RetJson* retLine(const RetJson& record, std::int64_t id) {
  for (const RetJson& line : record["items"]) {
    if (line["id"] == RetJson(id)) return &line;
  }
  return nullptr;
}

}  // namespace

class DemoServerReturnsTest : public QObject {
  Q_OBJECT

 private:
  DemoServerProcess _server;

  RetJson rows(const QString& path, const RetJson& body) {
    const auto answer = _server.call("POST", path, body);
    return answer.status == 200 ? answer.data()["data"] : RetJson();
  }

  RetJson read(const QString& path, const char* key) {
    const auto answer = _server.call("GET", path);
    return answer.status == 200 ? answer.data()[key] : RetJson();
  }

  double stockOf(int variantId) {
    const auto answer = _server.call("GET", QStringLiteral("/admin/1/inventory/products/%1").arg(variantId));
    return answer.status == 200 ? retNumber(answer.data()["total_quantity"]) : -1;
  }

 private slots:
  void initTestCase() {
    QVERIFY2(_server.start(), qPrintable(_server.error()));
    QCOMPARE(_server.signIn("admin@demo.tavoro").status, 200);
  }

  void searchesFilterSortAndPage_data() {
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QString>("foundCode");
    QTest::newRow("customer") << kRetCustomer << QStringLiteral("MANAGER") << QStringLiteral("CR-0003");
    QTest::newRow("supplier") << kRetSupplier << QStringLiteral("crushed") << QStringLiteral("SR-0003");
  }

  // Each twin's seeded returns of Demo Store, newest return date first, read by the client's
  // record with their counterparty, source and lines; each status and one day filter keep only
  // their rows; the keyword finds by notes, reason and code; sorts and pages hold; another
  // store's returns stay out; a malformed date is refused.
  void searchesFilterSortAndPage() {
    QFETCH(QString, base);
    QFETCH(QString, keyword);
    QFETCH(QString, foundCode);
    const bool customer = base == kRetCustomer;
    const RetJson all = rows(base + "/search", retListBody());
    QCOMPARE(all.size(), std::size_t(6));
    std::map<std::string, std::size_t> perStatus;
    std::map<std::string, std::size_t> perDay;
    for (std::size_t i = 0; i < all.size(); ++i) {
      const RetJson& row = all[i];
      if (i > 0) QVERIFY(retText(all[i - 1]["return_date"]) >= retText(row["return_date"]));
      ++perStatus[retText(row["status"])];
      ++perDay[retText(row["return_date"])];
      QVERIFY(retNumber(row["total"]) > 0);
      if (customer) {
        CustomerReturn record;
        QVERIFY(test::decodesWithModel([&] { record = CustomerReturn::fromJson(row); }));
        QVERIFY(record.codeDisplay().startsWith(QStringLiteral("CR-")));
        QVERIFY(record.orderDisplayReference().startsWith(QStringLiteral("ORD-")));
        QCOMPARE(record.itemCount, qint64(record.items.size()));
        QVERIFY(record.returnDate.has_value());
        // The one sale without a customer is the one return without one.
        QCOMPARE(record.customerDisplayName() == QStringLiteral("\u2014"), record.code == QStringLiteral("CR-0005"));
        double lines = 0;
        for (const auto& item : record.items) lines += item.total;
        QCOMPARE(record.total, lines);
      } else {
        SupplierReturn record;
        QVERIFY(test::decodesWithModel([&] { record = SupplierReturn::fromJson(row); }));
        QVERIFY(record.codeDisplay().startsWith(QStringLiteral("SR-")));
        QVERIFY(record.receiptDisplayReference().startsWith(QStringLiteral("GR-")));
        QVERIFY(record.supplierDisplayName() != QStringLiteral("\u2014"));
        QVERIFY(!record.items.empty() && !record.items[0].goodsReceiptItemId.isNone());
        QCOMPARE(record.createdBy->fullName(), QStringLiteral("Alex Admin"));
      }
    }
    const std::set<std::string> five{"Draft", "Pending", "Approved", "Completed", "Cancelled"};
    std::set<std::string> seen;
    for (const auto& [status, count] : perStatus) seen.insert(status);
    QCOMPARE(seen, five);

    for (const auto& [status, count] : perStatus) {
      const RetJson kept = rows(base + "/search", retListBody(RetJson{{"status", status}}));
      QCOMPARE(kept.size(), count);
      for (const RetJson& row : kept) QCOMPARE(retText(row["status"]), status);
    }
    const auto& [day, onDay] = *perDay.begin();
    const RetJson ofDay = rows(base + "/search", retListBody(RetJson{{"start_date", day}, {"end_date", day}}));
    QCOMPARE(ofDay.size(), onDay);
    for (const RetJson& row : ofDay) QCOMPARE(retText(row["return_date"]), day);

    const RetJson found = rows(base + "/search", retListBody(RetJson::object(), keyword.toUtf8().constData()));
    QCOMPARE(found.size(), std::size_t(1));
    QCOMPARE(retText(found[0]["code"]), foundCode.toStdString());
    QCOMPARE(rows(base + "/search", retListBody(RetJson::object(), foundCode.toLower().toUtf8().constData())).size(),
             std::size_t(1));

    const RetJson byTotal = rows(base + "/search", retListBody(RetJson::object(), "", "total", "ASC"));
    for (std::size_t i = 1; i < byTotal.size(); ++i) QVERIFY(retNumber(byTotal[i - 1]["total"]) <= retNumber(byTotal[i]["total"]));

    std::set<std::string> paged;
    for (int page = 1; page <= 3; ++page) {
      const auto answer = _server.call("POST", base + "/search", retListBody(RetJson::object(), "", "code", "ASC", page, 4));
      QCOMPARE(answer.status, 200);
      QCOMPARE(answer.data()["has_next_page"], RetJson(page < 2));
      for (const RetJson& row : answer.data()["data"]) paged.insert(retText(row["code"]));
    }
    QCOMPARE(paged.size(), std::size_t(6));

    const QString otherStore = QString(base).replace(QStringLiteral("/admin/1/"), QStringLiteral("/admin/2/"));
    QCOMPARE(rows(otherStore + "/search", retListBody()).size(), std::size_t(customer ? 1 : 0));
    QCOMPARE(_server.call("GET", otherStore + "/1").status, 404);

    const auto refused = _server.call("POST", base + "/search", retListBody(RetJson{{"start_date", "12/01/2026"}}));
    QCOMPARE(refused.status, 422);
    QCOMPARE(retText(refused.body["message"]), std::string("The start date is not a valid date."));
  }

  // The picker's sales are Demo Store's paid ones with something left to return, read by the
  // client's strict order record; a line's open returns count against it. A return made as the
  // create screen sends it takes the sale's prices (not the body's), puts sellable goods back in
  // stock and reads back; refused bodies change nothing.
  void customerReturnFromASale() {
    const RetJson sales = rows(kRetCustomer + "/orders/search", retPickerBody());
    QVERIFY(!sales.empty());
    std::set<std::string> references;
    for (const RetJson& sale : sales) {
      QVERIFY(test::decodesWithModel([&] { (void)Order::fromJson(sale); }));
      QCOMPARE(retText(sale["status"]), std::string("Paid"));
      references.insert(retText(sale["reference"]));
    }
    // The seeded orders go by the numbers they got at start (by time across the year).
    const auto referenceOf = [this](int id) {
      return retText(read(QStringLiteral("/admin/1/orders/%1").arg(id), "order")["reference"]);
    };
    for (const int id : {12, 16, 9}) {  // refunded, voided, unpaid
      QVERIFY(!references.count(referenceOf(id)));
      QCOMPARE(rows(kRetCustomer + "/orders/search", retPickerBody(referenceOf(id).c_str())).size(), std::size_t(0));
    }
    const QString fourth = QString::fromStdString(referenceOf(4)).toLower();
    QCOMPARE(rows(kRetCustomer + "/orders/search", retPickerBody(fourth.toUtf8().constData())).size(), std::size_t(1));

    // Order 13: 2 × line 1 and 2 × line 2, one of line 2 on a pending return.
    const RetJson sale = read(kRetCustomer + "/orders/13", "order");
    const Order order = Order::fromJson(sale);
    QCOMPARE(order.items->size(), std::size_t(2));
    QCOMPARE((*retLine(sale, 13002))["returnable_quantity"], RetJson(1));
    QCOMPARE((*retLine(sale, 13001))["returnable_quantity"], RetJson(2));

    const double shelf = stockOf(5);
    const RetJson first = *retLine(sale, 13001), second = *retLine(sale, 13002);
    const auto item = [](const RetJson& line, double quantity, const char* condition) {
      return RetJson{{"order_item_id", line["id"]}, {"product_id", line["product_id"]}, {"variant_id", line["variant_id"]},
                     {"product_name", line["name"]}, {"quantity", quantity}, {"unit_price", 999.0},
                     {"total", 999.0 * quantity}, {"condition", condition}};
    };
    const RetJson body{{"order_id", 13},
                       {"customer_id", sale["customer_id"]},
                       {"return_date", "2026-12-19"},
                       {"reason", "Wrong items packed"},
                       {"refund_method", "Cash"},
                       {"notes", "At the counter"},
                       {"items", RetJson::array({item(first, 2.0, "Sellable"), item(second, 1.0, "Damaged")})}};

    struct Refused {
      RetJson body;
      const char* message;
    };
    const auto with = [&body](const char* key, RetJson value) {
      RetJson changed = body;
      changed[key] = std::move(value);
      return changed;
    };
    const Refused refusals[] = {
        {with("items", RetJson::array()), "The items field is required."},
        {with("items", RetJson::array({item(first, 0.0, "Sellable")})), "Each item's quantity must be greater than 0."},
        {with("items", RetJson::array({item(second, 2.0, "Damaged")})),
         "The quantity returned for Potato Chips Sour Cream is more than the 1 still returnable."},
        {with("items", RetJson::array({item(first, 1.0, "Sellable"), item(first, 2.0, "Sellable")})),
         "The quantity returned for Cold Brew Coffee Vanilla is more than the 2 still returnable."},
        {with("items", RetJson::array({item(first, 1.0, "Broken")})), "The selected condition is invalid."},
        {with("items", RetJson::array({RetJson{{"order_item_id", 4001}, {"quantity", 1}, {"condition", "Sellable"}}})),
         "The selected order item is invalid."},
        {with("order_id", 16), "Only a paid order can be returned."},
        {with("order_id", 99999999), "The selected order is invalid."},
        {with("reason", "   "), "The reason field is required."},
        {with("refund_method", "Cheque"), "The selected refund method is invalid."},
        {with("customer_id", "2"), "The selected customer is not the order's customer."},
        {with("return_date", "19/12/2026"), "The return date is not a valid date."},
    };
    for (const Refused& refusal : refusals) {
      const auto answer = _server.call("POST", kRetCustomer, refusal.body);
      QCOMPARE(answer.status, 422);
      QCOMPARE(QString::fromStdString(retText(answer.body["message"])), QString::fromUtf8(refusal.message));
    }
    QCOMPARE(stockOf(5), shelf);

    const auto created = _server.call("POST", kRetCustomer, body);
    QCOMPARE(created.status, 201);
    const CustomerReturn made = CustomerReturn::fromJson(created.data()["customer_return"]);
    QCOMPARE(made.code, QStringLiteral("CR-0008"));
    QCOMPARE(made.status, QStringLiteral("Completed"));
    QCOMPARE(made.returnDate->date(), QDate(2026, 12, 19));
    QCOMPARE(made.customerDisplayName(), QStringLiteral("Jordan Rivera"));
    QCOMPARE(made.orderDisplayReference().toStdString(), referenceOf(13));
    QCOMPARE(made.refundMethod, QStringLiteral("Cash"));
    QCOMPARE(made.notes, QStringLiteral("At the counter"));
    QCOMPARE(made.items.size(), std::size_t(2));
    const double unitFirst = retNumber(first["total"]) / 2, unitSecond = retNumber(second["total"]) / 2;
    QCOMPARE(*made.items[0].unitPrice, unitFirst);
    QCOMPARE(made.items[1].condition, QStringLiteral("Damaged"));
    QCOMPARE(made.total, 2 * unitFirst + unitSecond);
    QCOMPARE(made.refundAmount, made.total);
    QCOMPARE(made.createdBy->fullName(), QStringLiteral("Alex Admin"));
    // The sellable line is back on the shelf; the damaged one is not.
    QCOMPARE(stockOf(5), shelf + 2);

    const RetJson again = read(kRetCustomer + QStringLiteral("/%1").arg(made.id.toText()), "customer_return");
    QCOMPARE(again, created.data()["customer_return"]);
    QCOMPARE(rows(kRetCustomer + "/search", retListBody(RetJson::object(), "wrong items")).size(), std::size_t(1));
    // Nothing of order 13 is left to return: its lines read as returned and it leaves the picker.
    const RetJson after = read(kRetCustomer + "/orders/13", "order");
    const Order returnedOrder = Order::fromJson(after);
    QVERIFY(returnedOrder.items->at(0).isReturned && returnedOrder.items->at(1).isReturned);
    QCOMPARE(rows(kRetCustomer + "/orders/search", retPickerBody(referenceOf(13).c_str())).size(), std::size_t(0));
  }

  // The receipts picker reads as the client's receipt record, with what each line may still
  // return (cancelled returns giving theirs back). A serialized restock's line offers its own
  // serial numbers; its return goes one serial per unit, read back as a Draft, and is walked
  // through the statuses the client's rules allow, every other word refused and nothing changed.
  void supplierReturnFromAReceiptThroughItsStatuses() {
    const RetJson receipts = rows(kRetSupplier + "/goods-receipts/search", retPickerBody());
    QVERIFY(!receipts.empty());
    for (const RetJson& receipt : receipts) QVERIFY(test::decodesWithModel([&] { (void)SupplierReturnReceipt::fromJson(receipt); }));
    // The seeded second receipt, numbered by time among the year's deliveries.
    const SupplierReturnReceipt second = SupplierReturnReceipt::fromJson(read(kRetSupplier + "/goods-receipts/2", "goods_receipt"));
    QCOMPARE(second.referenceDisplay().toStdString(),
             retText(read(QStringLiteral("/admin/1/inventory/goods-receipts/2"), "goods_receipt")["code"]));
    QCOMPARE(rows(kRetSupplier + "/goods-receipts/search", retPickerBody(second.referenceDisplay().toUtf8().constData())).size(),
             std::size_t(1));
    QCOMPARE(second.supplier->name, QStringLiteral("Harbor Snacks Co."));
    QVERIFY(second.total.has_value() && second.receivedAt.has_value() && !second.storageId.isNone());
    std::map<QString, double> returnable;
    for (const auto& line : second.items) returnable[line.id.toText()] = line.returnableQuantity;
    // 36 of each came in: 6 on a draft, 5 and 2 pending, 12 on a cancelled return.
    const std::map<QString, double> expected{{"2001", 30}, {"2002", 31}, {"2003", 36}, {"2004", 34}};
    QCOMPARE(returnable, expected);
    QCOMPARE(second.items[0].displayName(), QStringLiteral("Potato Chips"));
    QVERIFY(!second.items[0].requiresSerial());

    // A restock of two pairs of serialized earbuds from Voltline.
    const auto restock = _server.call(
        "POST", QStringLiteral("/admin/1/inventory/products/stock-in"),
        RetJson{{"supplier_id", 4},
                {"reference_code", "VL-1"},
                {"items", RetJson::array({RetJson{{"variant_id", 33}, {"quantity", 2}, {"cost_price", 1690.0},
                                                  {"serial_numbers", RetJson::array({"SPK-A1", "SPK-A2"})}}})}});
    QCOMPARE(restock.status, 200);
    const RetJson receiptId = restock.data()["goods_receipt"]["id"];
    const SupplierReturnReceipt earbuds = SupplierReturnReceipt::fromJson(
        read(kRetSupplier + QStringLiteral("/goods-receipts/%1").arg(receiptId.get<int>()), "goods_receipt"));
    QCOMPARE(earbuds.items.size(), std::size_t(1));
    const SupplierReturnReceiptItem& line = earbuds.items[0];
    QCOMPARE(line.availableSerialCount, qint64(2));
    QVERIFY(line.requiresSerial());
    const QString serialsPath = kRetSupplier + QStringLiteral("/goods-receipt-items/%1/serial-numbers").arg(line.id.toText());
    const RetJson serials = rows(serialsPath, RetJson{{"page", 1}, {"limit", 50}});
    QCOMPARE(serials.size(), std::size_t(2));  // its own, not the seeded SN-033-…
    for (const RetJson& serial : serials) {
      QVERIFY(test::decodesWithModel([&] { (void)StockSerialNumberEntry::fromJson(serial); }));
    }
    QCOMPARE(rows(serialsPath, RetJson{{"page", 1}, {"limit", 50}, {"keyword", "a2"}}).size(), std::size_t(1));
    QCOMPARE(_server.call("POST", kRetSupplier + "/goods-receipt-items/999999/serial-numbers", RetJson::object()).status, 404);

    const auto unit = [&line](const RetJson& serial) {
      RetJson item{{"goods_receipt_item_id", line.id.toJson()}, {"product_id", line.productId.toJson()},
                   {"variant_id", 33}, {"product_name", "Wireless Earbuds"}, {"quantity", 1}, {"cost_price", 1.0},
                   {"total", 1.0}, {"condition", "Defective"}};
      if (!serial.is_null()) {
        item["serial_number_id"] = serial["id"];
        item["serial_number"] = serial["serial_number"];
      }
      return item;
    };
    RetJson body{{"goods_receipt_id", receiptId}, {"supplier_id", 4}, {"storage_id", earbuds.storageId.toJson()},
                 {"return_date", "2026-12-19"}, {"reason", "Dead on arrival"},
                 {"items", RetJson::array({unit(serials[0]), unit(serials[1])})}};
    struct Refused {
      RetJson items;
      const char* message;
    };
    RetJson whole = unit(nullptr);
    whole["quantity"] = 2;
    const Refused refusals[] = {
        {RetJson::array({whole}), "Select a serial number for each unit of Wireless Earbuds."},
        {RetJson::array({unit(serials[0]), unit(serials[0])}), "The serial number SPK-A1 is listed twice."},
        {RetJson::array({RetJson{{"goods_receipt_item_id", 2001}, {"quantity", 1}, {"condition", "Damaged"}}}),
         "The selected goods receipt item is invalid."},
    };
    for (const Refused& refusal : refusals) {
      RetJson changed = body;
      changed["items"] = refusal.items;
      const auto answer = _server.call("POST", kRetSupplier, changed);
      QCOMPARE(answer.status, 422);
      QCOMPARE(QString::fromStdString(retText(answer.body["message"])), QString::fromUtf8(refusal.message));
    }
    RetJson otherSupplier = body;
    otherSupplier["supplier_id"] = 1;
    QCOMPARE(_server.call("POST", kRetSupplier, otherSupplier).status, 422);

    const auto created = _server.call("POST", kRetSupplier, body);
    QCOMPARE(created.status, 201);
    const SupplierReturn made = SupplierReturn::fromJson(created.data()["supplier_return"]);
    QCOMPARE(made.code, QStringLiteral("SR-0007"));
    QCOMPARE(made.status, QStringLiteral("Draft"));
    QCOMPARE(made.supplierDisplayName(), QStringLiteral("Voltline Electronics Wholesale"));
    QCOMPARE(made.items.size(), std::size_t(2));
    QCOMPARE(made.items[1].serialNumber, QStringLiteral("SPK-A2"));
    QCOMPARE(made.items[0].costPrice, 1690.0);  // the receipt's cost, not the body's
    QCOMPARE(made.total, 3380.0);
    QCOMPARE(read(kRetSupplier + QStringLiteral("/%1").arg(made.id.toText()), "supplier_return"),
             created.data()["supplier_return"]);
    // Both pairs are on the return: no serial left, and the receipt leaves the picker.
    QCOMPARE(rows(serialsPath, RetJson{{"page", 1}, {"limit", 50}}).size(), std::size_t(0));
    const std::string restockCode = retText(restock.data()["goods_receipt"]["code"]);
    QCOMPARE(rows(kRetSupplier + "/goods-receipts/search", retPickerBody(restockCode.c_str())).size(), std::size_t(0));
    RetJson again = body;
    again["items"] = RetJson::array({unit(serials[0])});
    QCOMPARE(retText(_server.call("POST", kRetSupplier, again).body["message"]),
             std::string("The serial number SPK-A1 cannot be returned for Wireless Earbuds."));

    // Draft → Pending → Approved → Completed; at each step every word the client's rules do not
    // offer is refused and leaves the status as it was.
    const QString statusPath = kRetSupplier + QStringLiteral("/%1/status").arg(made.id.toText());
    const QStringList words{"Draft", "Pending", "Approved", "Completed", "Cancelled", "pending", "Shipped"};
    QString current = QStringLiteral("Draft");
    for (const char* step : {"Pending", "Approved", "Completed"}) {
      const QStringList allowed = nextSupplierReturnStatuses(current);
      for (const QString& word : words) {
        if (allowed.contains(word)) continue;
        const auto refused = _server.call("PATCH", statusPath, RetJson{{"status", word.toStdString()}});
        QCOMPARE(refused.status, 422);
        const std::string article = current.startsWith(u'A') ? "An " : "A ";
        QVERIFY(retText(refused.body["message"]).starts_with(article + current.toStdString() + " supplier return cannot be marked"));
      }
      QCOMPARE(read(kRetSupplier + QStringLiteral("/%1").arg(made.id.toText()), "supplier_return")["status"],
               RetJson(current.toStdString()));
      const auto moved = _server.call("PATCH", statusPath, RetJson{{"status", step}});
      QCOMPARE(moved.status, 200);
      QCOMPARE(retText(moved.body["message"]), std::string("Supplier return marked as ") + step + ".");
      QCOMPARE(SupplierReturn::fromJson(moved.data()["supplier_return"]).status, QString::fromLatin1(step));
      current = QString::fromLatin1(step);
    }
    const auto finished = _server.call("PATCH", statusPath, RetJson{{"status", "Cancelled"}});
    QCOMPARE(retText(finished.body["message"]),
             std::string("A Completed supplier return cannot be marked Cancelled; it takes no further step."));
    QCOMPARE(_server.call("PATCH", statusPath, RetJson::object()).status, 422);
    QCOMPARE(_server.call("PATCH", kRetSupplier + "/999/status", RetJson{{"status", "Pending"}}).status, 404);

    // Cancelling the seeded draft of six bags gives them back to the receipt line.
    QCOMPARE(_server.call("PATCH", kRetSupplier + "/4/status", RetJson{{"status", "Cancelled"}}).status, 200);
    const SupplierReturnReceipt reread =
        SupplierReturnReceipt::fromJson(read(kRetSupplier + "/goods-receipts/2", "goods_receipt"));
    QCOMPARE(reread.items[0].returnableQuantity, 36.0);
  }
};

TAVORO_TEST_MAIN(DemoServerReturnsTest)
#include "tst_demo_server_returns.moc"
