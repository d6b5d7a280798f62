// The demo server's back office as its screens meet it, every answer read by the client's own
// models: the seeded lists of products, inventory, records and reference data; a restock, a
// withdrawal, a transfer and a stock count that change quantities and show in movements; a sale
// in movements; an expense created then listed; duplicate names refused in the server's words.
#include <QDate>
#include <QtTest>

#include "app/pagination/pagination.h"
#include "demo_server_process.h"
#include "model_decoding.h"
#include "shared/models/booking_models.h"
#include "shared/models/catalog_models.h"
#include "shared/models/category.h"
#include "shared/models/inventory_models.h"
#include "shared/models/json_rules.h"
#include "shared/models/product_models.h"
#include "shared/models/stock_models.h"
#include "shared/models/variant_models.h"
#include "test_registry.h"

using tavoro::test::DemoServerProcess;
using namespace tavoro;
using ModelJson = DemoServerProcess::Json;

namespace {

// A list body as the screens build it.
ModelJson listBody(const char* sortBy, ModelJson filters = ModelJson::object(), const char* keyword = "") {
  // Asks for the first page of 20 rows in descending order, so with created_at as the sort the
  // first row is the newest, which the tests below rely on. A longer list is cut at 20, so 20 is
  // the highest row count a test can expect from one answer.
  return ModelJson{{"keyword", keyword}, {"page", 1}, {"limit", 20}, {"sort_by", sortBy}, {"order_by", "DESC"},
                   {"filters", std::move(filters)}};
}

// Paths of store 1 only: "transfers/1" becomes "/admin/1/inventory/transfers/1". A test that reads
// another store writes the whole path itself.
QString inventory(const QString& tail) { return QStringLiteral("/admin/1/inventory/") + tail; }

}  // namespace

// One server process serves every test here, and Qt Test runs the slots in the order they are
// declared, so a change made by one test is still there for the next. Tests that move stock
// therefore read the quantity first and compare with that reading instead of a seeded number, and
// several put back the reference data they touched.
class DemoServerBackOfficeTest : public QObject {
  Q_OBJECT

 private:
  // Started and signed in once by initTestCase. Calls that pass no token depend on that sign-in;
  // anotherStoreRefused passes its own token.
  DemoServerProcess _server;


  // Posts a list body and reads the answer with T's own fromJson, so a field the client's model
  // can't read fails the test as well as a wrong status does.
  template <typename T>
  PaginationResponse<T> page(const QString& path, const ModelJson& body) {
    const auto answer = _server.call("POST", path, body);
    // On a failure QCOMPARE and QVERIFY2 leave the enclosing function with a plain return, which a
    // function returning a value can't compile. The lambda called on the spot gives them a void
    // function to leave. The failure is recorded, but page() itself carries on and returns what it
    // has, possibly a default-built result.
    [&] { QCOMPARE(answer.status, 200); }();
    PaginationResponse<T> result;
    const bool read = tavoro::test::decodesWithModel([&] { result = PaginationResponse<T>::fromJson(answer.data(), &T::fromJson); });
    [&] { QVERIFY2(read, qPrintable(path)); }();
    return result;
  }

  // The store's quantity of a variant, as the inventory's variant page reads it.
  double quantityOf(int variantId, int store = 1) {
    // The store is part of the path, so one variant can be read in two stores: quantityOf(8, 2)
    // asks /admin/2/inventory/products/8.
    const auto answer = _server.call("GET", QStringLiteral("/admin/%1/inventory/products/%2").arg(store).arg(variantId));
    Variant variant;
    // A refused call, an unreadable variant and a variant without a quantity all give -1, as this
    // helper has no other way to report a failure to the test that called it.
    if (answer.status != 200 || !tavoro::test::decodesWithModel([&] { variant = Variant::fromJson(answer.data()); })) return -1;
    return variant.totalQuantity.value_or(-1);
  }

  // The newest movement of the variant in store 1.
  InventoryMovementListItem lastMovementOf(int variantId) {
    // The search is by created_at, descending, so the first row is the last change made to the
    // variant. Call this right after the operation under test, because any later movement of the
    // same variant takes its place.
    const auto movements = page<InventoryMovementListItem>(inventory(QStringLiteral("products/%1/movements").arg(variantId)),
                                                           listBody("created_at"));
    // With no rows a default-built item is returned, so an empty list is never read from and the
    // caller's comparison of label or quantity has to notice.
    return movements.data && !movements.data->isEmpty() ? movements.data->first() : InventoryMovementListItem{};
  }

 private slots:
  // Qt Test runs this before the other slots and skips them all if it fails, so a server that
  // doesn't start is reported once, with its own error text.
  void initTestCase() {
    QVERIFY2(_server.start(), qPrintable(_server.error()));
    QCOMPARE(_server.signIn("admin@demo.tavoro").status, 200);
  }

  // Every seeded back-office list and record, read as the screens read them.
  void seededListsDecode_data() {
    // The body travels as JSON text because a test data column needs a type known to Qt's
    // meta-type system. It is dumped when the row is added and parsed again just before the call.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("body");
    // A lower bound and not an exact count, so rows added to the seed or by another test don't
    // break this one.
    QTest::addColumn<int>("atLeast");
    const auto row = [](const char* name, const QString& path, const ModelJson& body, int atLeast) {
      QTest::newRow(name) << path << QString::fromStdString(body.dump()) << atLeast;
    };
    // Archived products are left out by the filter. The minimum of 20 equals the page limit, so
    // this row asks for a full page.
    row("products", QStringLiteral("/admin/1/products/search"), listBody("name", ModelJson{{"exclude_status", "Archived"}}), 20);
    row("inventory variants", inventory(QStringLiteral("products/search")),
        listBody("product_name", ModelJson{{"status", "Active"}}), 20);
    row("supplies", QStringLiteral("/admin/1/supplies/products/search"),
        listBody("product_name", ModelJson{{"status", "Active"}}), 3);
    row("stocks of a variant", inventory(QStringLiteral("products/1/stocks")), listBody("created_at"), 2);
    row("movements", inventory(QStringLiteral("movements/search")), listBody("created_at"), 10);
    row("transfers", inventory(QStringLiteral("transfers/search")), listBody("created_at"), 1);
    row("stock counts", inventory(QStringLiteral("stock-count/search")), listBody("created_at"), 2);
    row("goods receipts", inventory(QStringLiteral("goods-receipts/search")), listBody("created_at"), 2);
    row("fast moving", inventory(QStringLiteral("fast-moving/search")), listBody("total_out"), 1);
    row("expenses", QStringLiteral("/admin/1/expenses/search"), listBody("expense_date"), 5);
    // These paths are stored without their "/search" ending, which the test adds when it calls.
    // That keeps the kind at the end of the path, where the test looks to choose the model.
    for (const char* kind : {"brands", "categories", "variant-types", "units", "unit-conversions"}) {
      row(kind, QStringLiteral("/admin/settings/product-setup/") + QLatin1String(kind),
          listBody("created_at", ModelJson{{"is_deleted", false}}), 1);
    }
  }

  void seededListsDecode() {
    QFETCH(QString, path);
    QFETCH(QString, body);
    QFETCH(int, atLeast);
    // Tells the set-up rows, which still need "/search", from the others, whose path is already
    // complete. The stored path stays unchanged for the choice of model below.
    const bool setup = path.startsWith(QStringLiteral("/admin/settings/"));
    const QString url = setup ? path + QStringLiteral("/search") : path;
    const auto answer = _server.call("POST", url, ModelJson::parse(body.toStdString()));
    QCOMPARE(answer.status, 200);
    const ModelJson& data = answer.data();
    // The row type is deduced from what the reader returns: given &Brand::fromJson, the answer is
    // read as PaginationResponse<Brand>. The call inside decltype is never run, so each row is
    // decoded only by the pagination's own read.
    const auto count = [&](auto reader) { return PaginationResponse<decltype(reader(data))>::fromJson(data, reader).data->size(); };
    // Stays -1 when no branch below matches the path. Each minimum is at least 1, so a new data
    // row without a model fails instead of passing unread.
    qsizetype size = -1;
    // The order of the first two branches matters: "/admin/1/products/search" also ends with
    // "/products/search", so the exact path must be tried first to be read as Product. The
    // inventory and supplies searches then fall to the second branch and are read as Variant.
    QVERIFY(tavoro::test::decodesWithModel([&] {
      if (path == QLatin1String("/admin/1/products/search")) size = count(&Product::fromJson);
      else if (path.endsWith(QStringLiteral("/products/search"))) size = count(&Variant::fromJson);
      else if (path.endsWith(QStringLiteral("/stocks"))) size = count(&ProductStockEntry::fromJson);
      else if (path.contains(QStringLiteral("movements"))) size = count(&InventoryMovementListItem::fromJson);
      else if (path.contains(QStringLiteral("transfers"))) size = count(&TransferListItem::fromJson);
      else if (path.contains(QStringLiteral("stock-count"))) size = count(&StockCountListItem::fromJson);
      else if (path.contains(QStringLiteral("goods-receipts"))) size = count(&GoodsReceiptListItem::fromJson);
      else if (path.contains(QStringLiteral("fast-moving"))) size = count(&FastMovingItem::fromJson);
      else if (path.contains(QStringLiteral("expenses"))) size = count(&Expense::fromJson);
      else if (path.endsWith(QStringLiteral("/brands"))) size = count(&Brand::fromJson);
      else if (path.endsWith(QStringLiteral("/categories"))) size = count(&Category::fromJson);
      else if (path.endsWith(QStringLiteral("/variant-types"))) size = count(&VariantType::fromJson);
      else if (path.endsWith(QStringLiteral("/unit-conversions"))) size = count(&UnitConversion::fromJson);
      else if (path.endsWith(QStringLiteral("/units"))) size = count(&Unit::fromJson);
    }));
    // The message gives the number of rows found, so a -1 there tells a path without a model from
    // a list that is merely too short.
    QVERIFY2(size >= atLeast, qPrintable(QStringLiteral("%1 rows").arg(size)));
  }

  // The record pages behind the list rows, and the names the rows show.
  void seededRecordsDecode() {
    // The list rows and the record pages have separate models, so a list that decodes says nothing
    // about its record. Each record is fetched by id 1 and read with its detail model.
    TransferDetail transfer;
    QVERIFY(tavoro::test::decodesWithModel([&] { transfer = TransferDetail::fromJson(_server.call("GET", inventory(QStringLiteral("transfers/1"))).data()); }));
    QCOMPARE(transfer.routeLabel(), QStringLiteral("Demo Store → Riverside Branch"));
    QCOMPARE(transfer.items.size(), std::size_t(2));

    StockCountDetail count;
    QVERIFY(tavoro::test::decodesWithModel([&] { count = StockCountDetail::fromJson(_server.call("GET", inventory(QStringLiteral("stock-count/1"))).data()); }));
    QCOMPARE(count.code.value_or(QString()), QStringLiteral("SC-0001"));
    // Checked before the loop, which would otherwise pass without comparing a single line.
    QVERIFY(!count.items.empty());
    for (const StockCountLineItem& line : count.items) {
      // The variance is signed, counted less system: 5 counted against 8 in the system gives -3,
      // and a surplus is positive.
      QCOMPARE(line.variance, line.countedQuantity - line.systemQuantity);
      QVERIFY(line.variant.productName);
    }

    GoodsReceiptDetail receipt;
    QVERIFY(tavoro::test::decodesWithModel([&] {
      receipt = GoodsReceiptDetail::fromJson(_server.call("GET", inventory(QStringLiteral("goods-receipts/1"))).data());
    }));
    QCOMPARE(receipt.supplierName.value_or(QString()), QStringLiteral("Northwind Beverages"));
    QCOMPARE(receipt.displayTotal(), receipt.itemsSubTotal());

    InventoryMovementDetail movement;
    QVERIFY(tavoro::test::decodesWithModel([&] {
      // This answer holds its record under "movement", while the transfer, the stock count and the
      // goods receipt are the answer's data itself.
      movement = InventoryMovementDetail::fromJson(_server.call("GET", inventory(QStringLiteral("movements/1"))).data()["movement"]);
    }));
    QCOMPARE(movement.typeLabel(), QStringLiteral("Stock In"));
    // The quantity carries the direction of the change, so after less before gives it without a
    // look at the type: positive for this stock-in, negative for a sale.
    QCOMPARE(movement.quantityAfter - movement.quantityBefore, movement.quantity);

    // Cola's two variants are the two values of its "Volume" type.
    const auto types = page<ProductVariantType>(QStringLiteral("/admin/1/products/5/variant-types/search"), listBody("created_at"));
    // Comparing the size first also guards the first() below, which needs a list that isn't empty.
    QCOMPARE(types.data->size(), qsizetype(1));
    const ProductVariantType& volume = types.data->first();
    QCOMPARE(volume.variantType->name.value_or(QString()), QStringLiteral("Volume"));
    // The values are read by position, so their order counts as well as their number: index 1 has
    // to be the larger bottle.
    QCOMPARE(volume.values.size(), std::size_t(2));
    QCOMPARE(volume.values[1].value.value_or(QString()), QStringLiteral("1.5 L"));
  }

  // Two boxes of twelve restocked: 24 pieces more, one stock-in movement of the new goods receipt.
  void restockRaisesQuantityAndShowsInMovements() {
    const double before = quantityOf(7);
    // Also stops the test here if the quantity couldn't be read, since quantityOf then gives -1
    // and the sums below would mean nothing.
    QVERIFY(before > 0);
    // The quantity counts units of unit_id, here 2 boxes, and stock_quantity is the same amount in
    // pieces, 2 × 12 = 24. The stock must rise by the pieces, not by the 2.
    const ModelJson body = {{"items", ModelJson::array({ModelJson{{"variant_id", 7}, {"quantity", 2}, {"stock_quantity", 24},
                                                                  {"unit_id", 2}, {"cost_price", 0.5}}})},
                            {"supplier_id", 1},
                            {"reference_code", "NW-90001"}};
    const auto answer = _server.call("POST", inventory(QStringLiteral("products/stock-in")), body);
    QCOMPARE(answer.status, 200);
    QCOMPARE(answer.body["message"], ModelJson("Stock added successfully."));
    QCOMPARE(quantityOf(7), before + 24);

    const InventoryMovementListItem movement = lastMovementOf(7);
    QCOMPARE(movement.typeLabel(), QStringLiteral("Stock In"));
    QCOMPARE(movement.quantity, qint64(24));
    // The movement keeps the quantity it left behind, so this ties the history to the stock read
    // above: both must be before + 24.
    QCOMPARE(movement.quantityAfter, qint64(before + 24));
    const auto receipts = page<GoodsReceiptListItem>(inventory(QStringLiteral("goods-receipts/search")), listBody("created_at"));
    // The receipts are listed newest first, so the first one is the receipt this restock made, and
    // the movement must refer to it by its code.
    QCOMPARE(movement.referenceLabel(), receipts.data->first().code);
    QCOMPARE(receipts.data->first().referenceCode.value_or(QString()), QStringLiteral("NW-90001"));
    // The cost price is per piece: 24 × 0.5 = 12.0. Taken per box it would be 2 × 0.5 = 1.0.
    QCOMPARE(receipts.data->first().total.value_or(0), 12.0);

    // The movement list's type filter takes the type as the screen shows it.
    const auto stockIns = page<InventoryMovementListItem>(inventory(QStringLiteral("movements/search")),
                                                          listBody("created_at", ModelJson{{"movement_type", "Stock In"}}));
    // At least two: the restock just made and the seeded stock-in that seededRecordsDecode reads
    // as movement 1.
    QVERIFY(stockIns.total >= 2);
    for (const InventoryMovementListItem& row : *stockIns.data) QCOMPARE(row.typeLabel(), QStringLiteral("Stock In"));
  }

  // A count sets each counted quantity, records the difference as an adjustment and lists the count.
  void stockCountSetsCountedQuantities() {
    // Both are read before the count is posted, because the count overwrites the stock and the
    // expected differences can't be worked out afterwards.
    const double lemonade = quantityOf(9), cookies = quantityOf(19);
    // The two items cover both cases: variant 9 is set to 5 whatever it held, and variant 19 is
    // counted at exactly what the system has, which must leave it as it was.
    const ModelJson body = {{"name", "Friday count"},
                            {"items", ModelJson::array({ModelJson{{"variant_id", 9}, {"counted_quantity", 5}},
                                                        ModelJson{{"variant_id", 19}, {"counted_quantity", cookies}}})}};
    const auto answer = _server.call("POST", inventory(QStringLiteral("stock-count")), body);
    QCOMPARE(answer.status, 200);
    QCOMPARE(quantityOf(9), 5.0);
    QCOMPARE(quantityOf(19), cookies);

    const InventoryMovementListItem adjustment = lastMovementOf(9);
    QCOMPARE(adjustment.typeLabel(), QStringLiteral("Adjustment"));
    // The adjustment is the signed difference and not the counted number: a stock of 30 counted as
    // 5 gives -25.
    QCOMPARE(adjustment.quantity, qint64(5 - lemonade));

    const auto counts = page<StockCountListItem>(inventory(QStringLiteral("stock-count/search")), listBody("created_at"));
    // The list is newest first, so this is the count just posted. Its id isn't taken from the
    // answer to the post, which also proves that the new count is listed.
    const StockCountListItem& newest = counts.data->first();
    StockCountDetail detail;
    QVERIFY(tavoro::test::decodesWithModel([&] {
      detail = StockCountDetail::fromJson(
          _server.call("GET", inventory(QStringLiteral("stock-count/") + newest.id.toText())).data());
    }));
    QCOMPARE(detail.name.value_or(QString()), QStringLiteral("Friday count"));
    QCOMPARE(detail.items.size(), std::size_t(2));
    // The system quantity is the stock from before the count, although the store now holds 5. The
    // items are read by position, so they have to come back in the order they were sent.
    QCOMPARE(detail.items[0].systemQuantity, qint64(lemonade));
    QCOMPARE(detail.items[0].variance, qint64(5 - lemonade));
    QCOMPARE(detail.items[1].variance, qint64(0));
  }

  // A withdrawal and a transfer take stock only when there is enough; a sale shows in movements.
  void withdrawalTransferAndSaleMoveStock() {
    // Every figure below is worked from these two readings, so the steps must stay in this order:
    // store 1 goes from cola to cola - 2, cola - 5 and cola - 6, and store 2 from branch to branch
    // + 3.
    const double cola = quantityOf(8), branch = quantityOf(8, 2);
    // One more than the store holds, the smallest quantity that must be refused. The stock is read
    // again afterwards to show that the refusal took nothing, not even the part that was
    // available.
    const auto tooMuch = _server.call("POST", inventory(QStringLiteral("products/stock-out")),
                                      ModelJson{{"reason", "Damaged"},
                                                {"items", ModelJson::array({ModelJson{{"variant_id", 8}, {"quantity", cola + 1}}})}});
    QCOMPARE(tooMuch.status, 422);
    QCOMPARE(tooMuch.body["message"], ModelJson("Insufficient stock for Cola."));
    QCOMPARE(quantityOf(8), cola);

    QCOMPARE(_server.call("POST", inventory(QStringLiteral("products/stock-out")),
                          ModelJson{{"reason", "Damaged"}, {"items", ModelJson::array({ModelJson{{"variant_id", 8}, {"quantity", 2}}})}})
                 .status,
             200);
    // Each movement is read directly after its own operation, before the next one adds a newer row
    // for the same variant.
    QCOMPARE(lastMovementOf(8).typeLabel(), QStringLiteral("Stock Out"));
    QCOMPARE(quantityOf(8), cola - 2);

    // The receiving store goes in the body, here as text, while the path names the store that
    // gives the stock.
    const ModelJson transfer = {{"to_storage_id", "2"},
                                {"items", ModelJson::array({ModelJson{{"variant_id", 8}, {"quantity", 3}, {"stock_quantity", 3}}})}};
    QCOMPARE(_server.call("POST", inventory(QStringLiteral("products/transfer")), transfer).status, 200);
    // 2 withdrawn and 3 transferred make 5 less here, and the same 3 must arrive in store 2, so
    // that a transfer neither makes nor loses stock.
    QCOMPARE(quantityOf(8), cola - 5);
    QCOMPARE(quantityOf(8, 2), branch + 3);
    // lastMovementOf reads store 1, the giving side, so the label is the outgoing one.
    QCOMPARE(lastMovementOf(8).typeLabel(), QStringLiteral("Transfer Out"));

    const ModelJson sale = {{"payment_method", "Cash"}, {"amount_paid", 100},
                            {"items", ModelJson::array({ModelJson{{"variant_id", 8}, {"quantity", 1}}})}};
    QCOMPARE(_server.call("POST", QStringLiteral("/admin/1/counter/orders"), sale).status, 201);
    const InventoryMovementListItem sold = lastMovementOf(8);
    QCOMPARE(sold.typeLabel(), QStringLiteral("Sale"));
    // A sale is stored as a negative quantity. What is left is cola - 6: 2 withdrawn, 3
    // transferred and 1 sold.
    QCOMPARE(sold.quantity, qint64(-1));
    QCOMPARE(sold.quantityAfter, qint64(cola - 6));
    QVERIFY(sold.reference.value_or(QString()).startsWith(QStringLiteral("ORD-")));
  }

  // Created with the form's body, the expense is in this month's list and out of last month's.
  void expenseCreatedThenListed() {
    const QDate today = QDate::currentDate();
    const ModelJson body = {{"title", "Printer paper"}, {"amount", 12.5}, {"category", "Supplies"},
                            {"expense_date", today.toString(Qt::ISODate).toStdString()}, {"payment_method", "Cash"},
                            {"status", "Paid"}, {"is_recurring", false}};
    const auto created = _server.call("POST", QStringLiteral("/admin/1/expenses"), body);
    QCOMPARE(created.status, 201);
    Expense expense;
    QVERIFY(tavoro::test::decodesWithModel([&] { expense = Expense::fromJson(created.data()["expense"]); }));
    QVERIFY(!expense.id.isNone());

    const QDate monthStart(today.year(), today.month(), 1);
    // Returns the titles of the expenses that match "paper" between two dates. The keyword keeps
    // unrelated seeded expenses out, so the tests can compare the whole list. A null category
    // leaves that filter out of the body altogether.
    const auto inMonth = [&](const QDate& from, const QDate& to, const char* category) {
      ModelJson filters = {{"start_date", from.toString(Qt::ISODate).toStdString()},
                           {"end_date", to.toString(Qt::ISODate).toStdString()}};
      if (category) filters["category"] = category;
      QStringList titles;
      const auto rows = page<Expense>(QStringLiteral("/admin/1/expenses/search"), listBody("expense_date", filters, "paper"));
      for (const Expense& row : *rows.data) titles << row.title.value_or(QString());
      return titles;
    };
    // The expense is dated today and today is also the end of the range, so this holds only if the
    // end date is included.
    QCOMPARE(inMonth(monthStart, today, nullptr), QStringList{QStringLiteral("Printer paper")});
    QCOMPARE(inMonth(monthStart, today, "Supplies"), QStringList{QStringLiteral("Printer paper")});
    // The same range and keyword with another category must find nothing, which shows that the
    // category filter is applied together with them.
    QVERIFY(inMonth(monthStart, today, "Rent").isEmpty());
    // Runs from the first to the last day of the previous month. For a day in March, monthStart is
    // 1 March and the range is 1 February to 28 February, or the 29th in a leap year.
    QVERIFY(inMonth(monthStart.addMonths(-1), monthStart.addDays(-1), nullptr).isEmpty());
  }

  // A second record of the same name, in any case, is refused where each screen creates one.
  void duplicateNamesRefused_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    // Several names differ from the seeded ones only in case or by a space at the end, so the
    // server has to compare them trimmed and without regard to case.
    QTest::newRow("set-up brand") << "/admin/settings/product-setup/brands" << "voltix";
    QTest::newRow("set-up category") << "/admin/settings/product-setup/categories" << "Snacks ";
    QTest::newRow("set-up variant type") << "/admin/settings/product-setup/variant-types" << "SIZE";
    QTest::newRow("set-up unit") << "/admin/settings/product-setup/units" << "box";
    QTest::newRow("product form category") << "/admin/1/products/setup/categories" << "Beverages";
    QTest::newRow("supply form brand") << "/admin/1/supplies/setup/brands" << "Northfield";
    QTest::newRow("inventory unit") << "/admin/1/inventory/units" << "Piece";
    QTest::newRow("product") << "/admin/1/products" << "cola";
  }

  void duplicateNamesRefused() {
    QFETCH(QString, path);
    QFETCH(QString, name);
    // One body serves every path, so it also carries fields that only some of the forms use. The
    // message is compared in full, because a 422 about another field would not prove that the name
    // was refused.
    const auto answer = _server.call("POST", path, ModelJson{{"name", name.toStdString()}, {"abbreviation", "x"},
                                                             {"category_id", 1}, {"brand_id", 1}});
    QCOMPARE(answer.status, 422);
    QCOMPARE(answer.body["message"], ModelJson("The name has already been taken."));
  }

  // The seeded box of 12 pieces again (12 sent as a number, held as a text) is refused, on create
  // and on an edit that would make another conversion the same; a box of 24 is a new conversion.
  void unitConversionTwiceRefused() {
    const QString conversions = QStringLiteral("/admin/settings/product-setup/unit-conversions");
    // The same two units as the seeded conversion with the same quantity, which makes it the
    // duplicate. The next call changes only the quantity, to 24, and has to be accepted.
    const auto again = _server.call("POST", conversions,
                                    ModelJson{{"unit_id", 2}, {"conversion_unit_id", 1}, {"conversion_quantity", 12.0}});
    QCOMPARE(again.status, 422);
    QCOMPARE(again.body["message"], ModelJson("The unit conversion already exists."));

    const auto other = _server.call("POST", conversions,
                                    ModelJson{{"unit_id", 2}, {"conversion_unit_id", 1}, {"conversion_quantity", 24}});
    QCOMPARE(other.status, 201);
    UnitConversion created;
    QVERIFY(tavoro::test::decodesWithModel([&] { created = UnitConversion::fromJson(other.data()["unit_conversion"]); }));
    QCOMPARE(created.unit->name.value_or(QString()), QStringLiteral("Box"));
    const QString createdPath = conversions + QLatin1Char('/') + created.id.toText();
    // An edit to 12 would repeat the seeded conversion, so it is refused. Saving the record's own
    // 24 again must succeed: the check for duplicates may not count the record being edited.
    QCOMPARE(_server.call("PATCH", createdPath, ModelJson{{"conversion_quantity", "12"}}).status, 422);
    QCOMPARE(_server.call("PATCH", createdPath, ModelJson{{"conversion_quantity", "24"}}).status, 200);
    // Removes the conversion for good, so the set-up data is as it was before the test.
    QCOMPARE(_server.call("DELETE", createdPath + QStringLiteral("/hard")).status, 200);
  }

  // One variant type is the default for new products: a new type saved as the default takes the
  // place of Size, as the set-up form says.
  void oneDefaultVariantType() {
    const QString types = QStringLiteral("/admin/settings/product-setup/variant-types");
    // Asks the server again at each call and returns the names of all the listed types marked as
    // default. Comparing the whole list catches a second default as well as a wrong one.
    const auto defaults = [&] {
      QStringList names;
      const auto listed = page<VariantType>(types + QStringLiteral("/search"), listBody("name"));
      for (const VariantType& type : *listed.data) {
        if (type.isDefault) names << type.name.value_or(QString());
      }
      return names;
    };
    QCOMPARE(defaults(), QStringList{QStringLiteral("Size")});
    const auto created = _server.call("POST", types, ModelJson{{"name", "Material"}, {"is_default", true}});
    QCOMPARE(created.status, 201);
    // Size was not edited by this test, so its absence here shows that the server cleared the old
    // default when it saved the new type.
    QCOMPARE(defaults(), QStringList{QStringLiteral("Material")});
    // Makes type 1, which is Size, the default again through an edit, so the rule is checked on
    // update as well as on create. This comes before the delete, so that Material is no longer the
    // default when it is removed.
    QCOMPARE(_server.call("PATCH", types + QStringLiteral("/1"), ModelJson{{"is_default", true}}).status, 200);
    QCOMPARE(defaults(), QStringList{QStringLiteral("Size")});
    // The id is a JSON number here, and dump() writes it as bare digits, ready to go into the
    // path.
    const std::string id = created.data()["variant_type"]["id"].dump();
    QCOMPARE(_server.call("DELETE", types + QLatin1Char('/') + QString::fromStdString(id) + QStringLiteral("/hard")).status, 200);
  }

  // A cashier of Demo Store opens neither the other store's records nor its stock operations.
  void anotherStoreRefused() {
    const auto cashier = _server.call("POST", QStringLiteral("/auth/login"),
                                      DemoServerProcess::loginBody("cashier@demo.tavoro", "demo1234"), QString());
    // This token is handed to each call below, so those run as the cashier and not under the
    // admin's sign-in that the other tests use.
    const QString token = QString::fromStdString(cashier.data()["token"].get<std::string>());
    for (const char* path : {"/admin/2/inventory/movements/search", "/admin/2/expenses/search", "/admin/2/products/search"}) {
      const auto answer = _server.call("POST", QLatin1String(path), listBody("created_at"), token);
      QCOMPARE(answer.status, 403);
      QCOMPARE(answer.body["message"], ModelJson("You do not have access to this store."));
    }
    // The same movement search with the same token on the cashier's own store is answered, so the
    // refusals above come from the store and not from the role or the body.
    QCOMPARE(_server.call("POST", QStringLiteral("/admin/1/inventory/movements/search"), listBody("created_at"), token).status,
             200);
  }

  // A new product is found by the product list's search, and its new name is free again elsewhere.
  void productCreatedThenFoundAndBrandArchived() {
    const auto created = _server.call("POST", QStringLiteral("/admin/1/products"),
                                      ModelJson{{"name", "Desk Fan"}, {"category_id", 4}, {"brand_id", 4},
                                                {"classification", "For Sale"}});
    QCOMPARE(created.status, 201);
    Product product;
    QVERIFY(tavoro::test::decodesWithModel([&] { product = Product::fromJson(created.data()["product"]); }));
    // The body sends no status, so this is the one the server gives a new product.
    QCOMPARE(product.status, QStringLiteral("Draft"));
    // The body sent only category_id 4. The answer must hold the category itself, with the name
    // the product list shows.
    QCOMPARE(product.category->name.value_or(QString()), QStringLiteral("Electronics"));
    // The search is in lower case and must still match "Desk Fan". The filters are empty, so no
    // status is excluded and the draft can be found.
    const auto found = page<Product>(QStringLiteral("/admin/1/products/search"), listBody("name", ModelJson::object(), "desk fan"));
    QCOMPARE(found.total, qint64(1));
    QCOMPARE(found.data->first().id.toText(), product.id.toText());

    // Archived brands leave the live list and the pickers, and come back on restore.
    const QString brands = QStringLiteral("/admin/settings/product-setup/brands");
    // A delete without "/hard" only archives the brand. The record stays, so it can be listed with
    // is_deleted and restored below.
    QCOMPARE(_server.call("DELETE", brands + QStringLiteral("/3")).status, 200);
    const auto archived = page<Brand>(brands + QStringLiteral("/search"), listBody("created_at", ModelJson{{"is_deleted", true}}));
    // Exactly one, so no other brand may be archived when this runs. The restore at the end brings
    // the count back to 0.
    QCOMPARE(archived.total, qint64(1));
    QCOMPARE(archived.data->first().name.value_or(QString()), QStringLiteral("Casa Verde"));
    const auto picker = _server.call("POST", QStringLiteral("/admin/1/products/brands/by-store"), ModelJson::object());
    for (const ModelJson& brand : picker.data()["brands"]) QVERIFY(brand["name"] != ModelJson("Casa Verde"));
    // Its name stays taken, also for the product form's quick add that lists live brands only.
    const auto quickAdd = _server.call("POST", QStringLiteral("/admin/1/products/setup/brands"), ModelJson{{"name", "casa verde"}});
    QCOMPARE(quickAdd.status, 422);
    QCOMPARE(quickAdd.body["message"], ModelJson("The name has already been taken."));
    // Puts the seeded brand back, and the list of archived brands must then be empty again.
    QCOMPARE(_server.call("PATCH", brands + QStringLiteral("/3/restore")).status, 200);
    QCOMPARE(page<Brand>(brands + QStringLiteral("/search"), listBody("created_at", ModelJson{{"is_deleted", true}})).total,
             qint64(0));
  }
};

// The tests here only call the server and decode its answers, so they run without a GUI
// application. The .moc include below is needed because the Q_OBJECT class is defined in this
// source file and not in a header.
TAVORO_TEST_GUILESS_MAIN(DemoServerBackOfficeTest)
#include "tst_demo_server_back_office.moc"
