// The order and receipt panels over their draft controllers, fed by the fake server: the four views
// in order (a shown source stays while another loads), the header card and its details with their
// fallbacks, "Items (n)", the progress label and "Return all", the rows' tags, quantities and
// amounts, "Return" pressed by mouse with its global rectangle (none before layout), only the
// changed rows repainted, and screenshots of every view.
#include "screens/admin/create_return/widgets/return_order_panel.h"
#include "screens/admin/create_return/widgets/return_receipt_panel.h"

#include "auth_test_env.h"
#include "shared/helpers/format_helper.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "support/screenshots.h"
#include "test_registry.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/detail/labeled_detail_row.h"
#include "widgets/shared/status_pill.h"

#include <QLabel>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// The trailing ids have to agree with the fixtures below and with orderOption() and
// receiptOption(), which send nothing but the id.
const QByteArray kRspOrderPath = "/admin/5/customer-returns/orders/7";
const QByteArray kRspReceiptPath = "/admin/5/supplier-returns/goods-receipts/8";

// Lines: 1 without a price (30 for 3), 2 with a serial, 3 returned, 4, 5 and 6 plain.
Json rspOrder() {
  return Json::parse(R"({"id":7,"reference":"  SO-7 ","status":"completed","created_at":"2024-03-01T08:05:00Z",
    "customer":{"id":40,"name":"  Ana  "},"payment_method":"cash","payment_reference":"REF-9",
    "cashier":{"id":2,"first_name":"Lee","last_name":"Chan"},"discount":5,"total":575,
    "payment_received":600,"change_amount":25,"items":[
    {"id":1,"product_name":"Cable","quantity":3,"price":0,"total":30},
    {"id":2,"product_name":"Phone","quantity":1,"price":500,"serial_number":" IMEI-1 "},
    {"id":3,"product_name":"Old","quantity":1,"price":5,"is_returned":true},
    {"id":4,"product_name":"Mouse","quantity":2,"price":15},
    {"id":5,"product_name":"Pad","quantity":1,"price":4},
    {"id":6,"product_name":"Hub","quantity":1,"price":20}]})");
}

// Lines: 21 all 5 left, 22 2.5 of 3 left, 23 returned, 24 without returnable keys (3), 25 received 0.
Json rspReceipt() {
  return Json::parse(R"({"id":8,"reference":"GR-8","status":"received","received_at":"2024-03-02T10:00:00Z",
    "supplier":{"id":30,"name":"Acme"},"purchase_order":{"id":60,"reference":" PO-3 "},"total":250,
    "notes":" Dented box ","items":[
    {"id":21,"variant":{"id":12,"name":"Cable","product":{"id":11,"name":"Cable"}},"quantity":5,
     "returnable_quantity":5,"cost_price":10},
    {"id":22,"variant":{"id":13,"name":"Paint"},"quantity":3,"returnable_quantity":2.5,"cost_price":4,"total":12},
    {"id":23,"variant":{"id":14,"name":"Gone"},"quantity":1,"remaining_returnable_quantity":0,"cost_price":1},
    {"id":24,"variant":{"id":15,"name":"Screws"},"quantity":3,"cost_price":2},
    {"id":25,"variant":{"id":16,"name":"Ghost"},"quantity":0,"cost_price":7}]})");
}

Json rspWrap(const char* key, const Json& record) { return Json{{"data", Json{{key, record}}}}; }

QString rspText(const QWidget& panel, const char* name) {
  const auto* label = panel.findChild<QLabel*>(QString::fromLatin1(name));
  return label ? label->text() : QStringLiteral("<none>");
}

// The page the panel shows now.
QString rspShown(const QWidget& panel) {
  for (const char* page : {"return_source_loading", "return_source_error", "return_source_none", "return_source_document"})
    if (const auto* widget = panel.findChild<QWidget*>(QString::fromLatin1(page)); widget && widget->isVisible())
      return QString::fromLatin1(page).mid(14);
  return QStringLiteral("<none>");
}

// False also for a missing button and for a panel that is not on screen, so it tells something
// about the counts only on a shown panel.
bool rspReturnAllShown(const QWidget& panel) {
  const auto* button = panel.findChild<QWidget*>(QStringLiteral("return_source_return_all"));
  return button && button->isVisible();
}

// The detail rows of the header as "label=value".
QStringList rspDetails(const QWidget& panel) {
  QStringList rows;
  const auto* header = panel.findChild<SectionCard*>(QStringLiteral("return_source_header"));
  // A missing header must differ from an empty list, which stands for a header whose details are
  // hidden.
  if (!header) return {QStringLiteral("<no header>")};
  // The label's text carries markup, so the tags are cut out before it is joined with the value.
  for (const LabeledDetailRow* row : header->findChildren<LabeledDetailRow*>())
    rows << row->labelView()->text().remove(QRegularExpression(QStringLiteral("<[^>]*>"))) + QLatin1Char('=') + row->value();
  return rows;
}

// The rows as painted: "title|tag|amount|Return" in source order.
QStringList rspRows(const ReturnSourcePanelBase& panel) {
  QStringList rows;
  // "Returned" wins over "Added" if a row had both. Empty parts keep their bars: an untagged row
  // starts "Cable||", and a row without the button ends with a bar. The checks on the first and
  // last characters build on this.
  for (const ReturnSourceLineRow& row : panel.rowList()->rowModel()->rows())
    rows << QStringList{row.title, row.returned ? QStringLiteral("Returned") : row.inDraft ? QStringLiteral("Added") : QString(),
                        row.quantityLine, row.amount, row.canReturn ? QStringLiteral("Return") : QString()}
                .join(QLatin1Char('|'));
  return rows;
}

// Expected amounts use the panel's own formatter, so the tests check which amount is shown and not
// how the currency is written.
QString rspMoney(double amount) { return FormatHelper::currency(amount); }

// A header built anew shows on the next pass of the event loop, as for a user.
CompactIconButton* rspToggle(QWidget& panel) {
  QCoreApplication::processEvents();
  // Look the button up again after each click or load: the header is built anew, and an older
  // pointer may lead to a deleted button.
  return panel.findChild<CompactIconButton*>(QStringLiteral("return_source_details_toggle"));
}

}  // namespace

// One object runs all the tests, so the server, the session and the call records are renewed for
// each. Panels belong to the tests and report their presses into the records kept here.
class TstReturnSourcePanels : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    _server = std::make_unique<FakeRestServer>();
    QVERIFY(useApiBase(_server->apiUrl()));
    _env = std::make_unique<AuthTestEnv>();
    signInStoreAdmin(*_env);
    // The load calls take a widget as their context; this bare one, never shown, serves them so
    // that no panel has to be passed.
    _context = std::make_unique<QWidget>();
    // The normal replies. A test that needs a delay, a failure or another document registers its
    // own for the same path, which then takes over.
    _server->on("GET", kRspOrderPath).reply(200, rspWrap("order", rspOrder()));
    _server->on("GET", kRspReceiptPath).reply(200, rspWrap("goods_receipt", rspReceipt()));
    // These members survive from one test to the next, and returnPresses() checks exact counts.
    _orderCalls.clear();
    _receiptCalls.clear();
    _returnAlls = 0;
  }
  void cleanup() {
    _context.reset();
    _env.reset();
    _server.reset();
  }

  void progressLabel_data() {
    QTest::addColumn<int>("eligible");
    QTest::addColumn<int>("added");
    QTest::addColumn<int>("returnable");
    QTest::addColumn<QString>("label");
    QTest::newRow("nothing returnable") << 0 << 0 << 0 << "Nothing left to return";
    // The returnable count is looked at first: with 0 returnable the text stays the same even when
    // the eligible count says 2.
    QTest::newRow("nothing returnable beats eligible") << 2 << 0 << 0 << "Nothing left to return";
    // With nothing left eligible the text names the returnable count; otherwise it reads "added of
    // returnable".
    QTest::newRow("all added") << 0 << 3 << 3 << "All 3 returnable item(s) added";
    QTest::newRow("some added") << 3 << 2 << 5 << "2 of 5 returnable added";
    QTest::newRow("none added") << 4 << 0 << 4 << "0 of 4 returnable added";
  }
  void progressLabel() {
    QFETCH(int, eligible);
    QFETCH(int, added);
    QFETCH(int, returnable);
    QFETCH(QString, label);
    // Called on the class itself: the label depends on the three counts alone and needs no panel
    // or controller.
    QCOMPARE(ReturnSourcePanelBase::_progressLabel(eligible, added, returnable), label);
  }

  // Nothing chosen, loading, the document; a second load keeps the document (no spinner) until its
  // 500 clears the source and the error text shows.
  void orderViewsInOrder() {
    CreateCustomerReturnController controller;
    auto panel = orderPanel(controller);
    QCOMPARE(rspShown(*panel), QStringLiteral("none"));
    QCOMPARE(rspText(*panel, "return_source_none_title"), QStringLiteral("No order selected"));
    QCOMPARE(rspText(*panel, "return_source_none_hint"), QStringLiteral("Go back and choose an order by transaction number to continue."));

    // The delay holds the reply back for 300 ms, long enough to see the loading page; an immediate
    // reply could skip past it.
    _server->on("GET", kRspOrderPath).reply(200, rspWrap("order", rspOrder())).delay(std::chrono::milliseconds(300));
    // The task runs from the call on and is kept in a variable, so the page can be checked while
    // the request is under way. awaitTask() then takes it over by move.
    auto first = controller.selectOrder(_context.get(), orderOption());
    QTRY_COMPARE(rspShown(*panel), QStringLiteral("loading"));
    QVERIFY(awaitTask(std::move(first)).finished);
    QCOMPARE(rspShown(*panel), QStringLiteral("document"));

    _server->on("GET", kRspOrderPath).reply(500, Json{{"message", "Down"}}).delay(std::chrono::milliseconds(300));
    auto second = controller.selectOrder(_context.get(), orderOption());
    // Without this check the next one would prove little: the document also shows when no load is
    // running.
    QVERIFY(controller.isLoading());
    QCOMPARE(rspShown(*panel), QStringLiteral("document"));
    // The failed load has let go of the earlier order, so its document gives way to the error
    // page.
    QVERIFY(awaitTask(std::move(second)).finished);
    QCOMPARE(rspShown(*panel), QStringLiteral("error"));
    QCOMPARE(rspText(*panel, "return_source_error_text"), QStringLiteral("Could not load order details"));
  }

  void receiptViewsInOrder() {
    CreateSupplierReturnController controller;
    auto panel = receiptPanel(controller);
    QCOMPARE(rspShown(*panel), QStringLiteral("none"));
    QCOMPARE(rspText(*panel, "return_source_none_title"), QStringLiteral("No receipt selected"));
    QCOMPARE(rspText(*panel, "return_source_none_hint"), QStringLiteral("Go back and choose a goods receipt to continue."));

    // Here the first load fails, so the path goes from nothing chosen through loading to the
    // error. The good reply registered afterwards shows that a new choice leads out of the error
    // page.
    _server->on("GET", kRspReceiptPath).reply(500, Json{{"message", "Down"}}).delay(std::chrono::milliseconds(300));
    auto load = controller.selectReceipt(_context.get(), receiptOption());
    QTRY_COMPARE(rspShown(*panel), QStringLiteral("loading"));
    QVERIFY(awaitTask(std::move(load)).finished);
    QCOMPARE(rspShown(*panel), QStringLiteral("error"));
    QCOMPARE(rspText(*panel, "return_source_error_text"), QStringLiteral("Could not load goods receipt details"));

    _server->on("GET", kRspReceiptPath).reply(200, rspWrap("goods_receipt", rspReceipt()));
    QVERIFY(awaitTask(controller.selectReceipt(_context.get(), receiptOption())).finished);
    QCOMPARE(rspShown(*panel), QStringLiteral("document"));
  }

  // The header of each twin: title, status, details hidden at first, then every row in order, the
  // toggle's icon and tooltip both ways; and the fallbacks of a bare source.
  void headers() {
    CreateCustomerReturnController customer;
    auto order = orderPanel(customer);
    QVERIFY(loadOrder(customer));
    // The expected rows stand in display order. The cashier's two names are joined, the discount
    // carries its own minus sign, and the time is the server's UTC moment passed through the
    // common formatter.
    checkHeader(*order, QStringLiteral("SO-7"), QStringLiteral("Completed"),
                {"Date=" + FormatHelper::dateTime(QDateTime(QDate(2024, 3, 1), QTime(8, 5), Qt::UTC)), "Customer=Ana",
                 "Payment=cash", "Pay Ref=REF-9", "Cashier=Lee Chan", "Discount=-" + rspMoney(5), "Total=" + rspMoney(575),
                 "Paid=" + rspMoney(600), "Change=" + rspMoney(25)});
    // A failed check inside checkHeader() returns from that helper only, so the test has to ask
    // here whether to go on.
    QVERIFY(!QTest::currentTestFailed());

    CreateSupplierReturnController supplier;
    auto receipt = receiptPanel(supplier);
    QVERIFY(loadReceipt(supplier));
    checkHeader(*receipt, QStringLiteral("GR-8"), QStringLiteral("Received"),
                {"Date=" + FormatHelper::dateTime(QDateTime(QDate(2024, 3, 2), QTime(10, 0), Qt::UTC)), "Supplier=Acme",
                 "PO=PO-3", "Total=" + rspMoney(250), "Notes=Dented box"});
    QVERIFY(!QTest::currentTestFailed());

    // Bare sources: every fallback.
    _server->on("GET", kRspOrderPath)
        .reply(200, rspWrap("order", Json::parse(R"({"id":7,"reference":"  ","payment_reference":" ","customer":{"id":1,"name":" "},
          "cashier":{"id":2,"first_name":" ","username":"lee"},"discount":0,"items":[]})")));
    QVERIFY(loadOrder(customer));
    // The details count as shown here because the first checkHeader() left them open, and that
    // choice outlasts the load of another document.
    checkHeader(*order, QStringLiteral("Order"), QStringLiteral("Unknown"),
                {"Date=N/A", "Customer=Walk-in", "Payment=—", "Cashier=lee", "Total=" + rspMoney(0), "Paid=" + rspMoney(0),
                 "Change=" + rspMoney(0)},
                /*detailsShown=*/true);
    QVERIFY(!QTest::currentTestFailed());
    // An order with nothing but an id: without a cashier object the row shows a dash, whereas
    // above there was still a username to fall back on.
    _server->on("GET", kRspOrderPath).reply(200, rspWrap("order", Json{{"id", 7}}));
    QVERIFY(loadOrder(customer));
    QCOMPARE(rspDetails(*order).filter(QStringLiteral("Cashier=")), QStringList{"Cashier=—"});
    QCOMPARE(rspDetails(*order).filter(QStringLiteral("Customer=")), QStringList{"Customer=Walk-in"});

    // Without received_at the date comes from created_at. A purchase order without a reference and
    // blank notes have no row at all, but a blank supplier name keeps its row with a dash.
    _server->on("GET", kRspReceiptPath)
        .reply(200, rspWrap("goods_receipt", Json::parse(R"({"id":8,"created_at":"2024-03-02T10:00:00Z","supplier":{"id":3,"name":" "},
          "purchase_order":{"id":60},"notes":"  ","items":[]})")));
    QVERIFY(loadReceipt(supplier));
    checkHeader(*receipt, QStringLiteral("Receipt"), QStringLiteral("Unknown"),
                {"Date=" + FormatHelper::dateTime(QDateTime(QDate(2024, 3, 2), QTime(10, 0), Qt::UTC)), "Supplier=—",
                 "Total=" + rspMoney(0)},
                true);
  }

  // "Items (n)" counts every line, returned ones too; the label, "Return all" and the body follow
  // the eligible, added and returnable counts.
  void orderCounts_data() {
    QTest::addColumn<Json>("items");
    QTest::addColumn<QList<int>>("drafted");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("progress");
    QTest::addColumn<bool>("returnAll");
    QTest::addColumn<QString>("empty");  // the empty body's text; blank: the rows show

    // Three lines that can all be returned, so drafting each of them leaves nothing eligible and
    // hides "Return all".
    const Json three = Json::parse(R"([{"id":1,"product_name":"A","quantity":1,"price":1},
      {"id":2,"product_name":"B","quantity":1,"price":1},{"id":3,"product_name":"C","quantity":2,"price":1}])");
    const Json returned = Json::parse(R"([{"id":1,"product_name":"A","quantity":1,"is_returned":true},
      {"id":2,"product_name":"B","quantity":1,"is_returned":true}])");
    // A line without an id and one with quantity 0 cannot be offered, though both count in the
    // title. The body then shows the same text as for an order returned in full.
    const Json unoffered = Json::parse(R"([{"product_name":"No id","quantity":1},{"id":9,"product_name":"Zero","quantity":0}])");
    QTest::newRow("two of five") << rspOrder()["items"] << QList<int>{1, 2} << "Items (6)" << "2 of 5 returnable added" << true << "";
    QTest::newRow("all three added") << three << QList<int>{1, 2, 3} << "Items (3)" << "All 3 returnable item(s) added" << false
                                     << "";
    QTest::newRow("all returned") << returned << QList<int>{} << "Items (2)" << "Nothing left to return" << false
                                  << "All items on this order have already been returned.";
    QTest::newRow("no id, zero quantity") << unoffered << QList<int>{} << "Items (2)" << "Nothing left to return" << false
                                          << "All items on this order have already been returned.";
    // An order without lines has its own text in the body, though the progress label is the same
    // as for a returned one.
    QTest::newRow("no lines") << Json::array() << QList<int>{} << "Items (0)" << "Nothing left to return" << false
                              << "This order has no items.";
  }
  void orderCounts() {
    QFETCH(Json, items);
    QFETCH(QList<int>, drafted);
    QFETCH(QString, title);
    QFETCH(QString, progress);
    QFETCH(bool, returnAll);
    QFETCH(QString, empty);
    // Only the items are replaced, so the header stays that of the full order and plays no part in
    // the differences between the rows.
    Json order = rspOrder();
    order["items"] = items;
    _server->on("GET", kRspOrderPath).reply(200, rspWrap("order", order));
    CreateCustomerReturnController controller;
    auto panel = orderPanel(controller);
    QVERIFY(loadOrder(controller));
    // The eligible lines are asked for again for each id, because a line that was added drops out
    // of them. Ids are compared by their text.
    for (int id : drafted)
      for (const OrderItem& item : controller.eligibleOrderItems())
        if (item.id.toText() == QString::number(id)) controller.addOrderItem(item);
    QCOMPARE(rspShown(*panel), QStringLiteral("document"));
    QCOMPARE(rspText(*panel, "return_source_items_title"), title);
    QCOMPARE(rspText(*panel, "return_source_progress"), progress);
    QCOMPARE(rspReturnAllShown(*panel), returnAll);
    // Rows and the empty body exclude each other: the rows show exactly when the table has no text
    // for the empty body.
    QCOMPARE(panel->findChild<QWidget*>(QStringLiteral("return_source_rows"))->isVisible(), empty.isEmpty());
    if (!empty.isEmpty()) QCOMPARE(rspText(*panel, "return_source_items_empty_text"), empty);
  }

  // Customer rows: the unit price of a line without one, the serial, the returned line; a line
  // moved in turns "Added" without "Return", and back out restores it.
  void orderRows() {
    CreateCustomerReturnController controller;
    auto panel = orderPanel(controller);
    QVERIFY(loadOrder(controller));
    const QString each = QStringLiteral(" each|");
    // Cable's 10 each is worked out from 30 / 3, and Mouse's 30 from 2 × 15. Old keeps its amounts
    // although it is returned, and loses the button only.
    QCOMPARE(rspRows(*panel),
             (QStringList{"Cable||Qty 3  ·  " + rspMoney(10) + each + rspMoney(30) + "|Return",
                          "Phone||Qty 1  ·  " + rspMoney(500) + each + rspMoney(500) + "|Return",
                          "Old|Returned|Qty 1  ·  " + rspMoney(5) + each + rspMoney(5) + "|",
                          "Mouse||Qty 2  ·  " + rspMoney(15) + each + rspMoney(30) + "|Return",
                          "Pad||Qty 1  ·  " + rspMoney(4) + each + rspMoney(4) + "|Return",
                          "Hub||Qty 1  ·  " + rspMoney(20) + each + rspMoney(20) + "|Return"}));
    // The serial has its own field and is not part of the joined text above, so it is checked
    // here, trimmed and with its prefix.
    QCOMPARE(panel->rowList()->rowModel()->rows()[1].serial, std::optional<QString>(QStringLiteral("SN: IMEI-1")));
    QVERIFY(panel->rowList()->rowModel()->rows()[2].returned);

    // The first eligible line is Cable. Moving it in takes "Return" off its row, so the text ends
    // with the amount and a bare bar.
    controller.addOrderItem(controller.eligibleOrderItems().front());
    QVERIFY(rspRows(*panel).front().endsWith(rspMoney(30) + "|"));
    QVERIFY(rspRows(*panel).front().startsWith("Cable|Added|"));
    QCOMPARE(rspText(*panel, "return_source_progress"), QStringLiteral("1 of 5 returnable added"));
    // Draft lines are removed by the id of the order line, here 1, and not by their row.
    controller.removeDraftLine(Id::ofInteger(1));
    QVERIFY(rspRows(*panel).front().startsWith("Cable||"));
    QVERIFY(rspRows(*panel).front().endsWith("|Return"));
  }

  // Receipt rows: quantities whole or decimal, amounts from the total or cost × quantity, a
  // partly drafted line still offered and not counted, a fully drafted one "Added", and a line
  // with nothing to return that was never drafted carries no tag.
  void receiptRows() {
    CreateSupplierReturnController controller;
    // Answers at once with no choice, so adding lines can never wait for a dialog that nobody
    // closes.
    controller.serialPicker = [](QPointer<QWidget>, QList<Id>, Id, QString, int, QList<SupplierReturnSerialSelection>)
        -> QCoro::Task<std::optional<QList<SupplierReturnSerialSelection>>> { co_return std::nullopt; };
    auto panel = receiptPanel(controller);
    QVERIFY(loadReceipt(controller));
    const QString cost = QStringLiteral(" cost|");
    // Cable is 5 × 10 and Screws 3 × 2. Paint keeps the 12 from the receipt although its quantity
    // reads 2.5, and Ghost, with quantity 0, amounts to 0.
    QCOMPARE(rspRows(*panel),
             (QStringList{"Cable||Qty 5  ·  " + rspMoney(10) + cost + rspMoney(50) + "|Return",
                          "Paint||Qty 2.5  ·  " + rspMoney(4) + cost + rspMoney(12) + "|Return",
                          "Gone|Returned|Qty 1  ·  " + rspMoney(1) + cost + rspMoney(1) + "|",
                          "Screws||Qty 3  ·  " + rspMoney(2) + cost + rspMoney(6) + "|Return",
                          "Ghost||Qty 0  ·  " + rspMoney(7) + cost + rspMoney(0) + "|"}));
    QCOMPARE(rspText(*panel, "return_source_items_title"), QStringLiteral("Items (5)"));
    QCOMPARE(rspText(*panel, "return_source_progress"), QStringLiteral("0 of 3 returnable added"));

    // The task's value is absent if it did not finish, and false if the line was not added;
    // value_or(false) makes both fail the check.
    QVERIFY(awaitTask(controller.addReceiptItem(_context.get(), controller.eligibleReceiptItems().front())).value.value_or(false));
    // With 2 of 5 drafted there are 3 left, so the row keeps "Return" and the label still counts
    // it as not added. It turns "Added" at the full 5.
    controller.updateDraftQty(Id::ofInteger(21), 2);
    QVERIFY(rspRows(*panel).front().startsWith("Cable||"));
    QVERIFY(rspRows(*panel).front().endsWith("|Return"));
    QCOMPARE(rspText(*panel, "return_source_progress"), QStringLiteral("0 of 3 returnable added"));
    controller.updateDraftQty(Id::ofInteger(21), 5);
    QVERIFY(rspRows(*panel).front().startsWith("Cable|Added|"));
    QVERIFY(rspRows(*panel).front().endsWith(rspMoney(50) + "|"));
    QCOMPARE(rspText(*panel, "return_source_progress"), QStringLiteral("1 of 3 returnable added"));

    // Adds the two returnable lines that are left, Paint and Screws. With all three in, "Return
    // all" has nothing more to do and is hidden.
    awaitTask(controller.addAllEligibleItems(_context.get()));
    QCOMPARE(rspText(*panel, "return_source_progress"), QStringLiteral("All 3 returnable item(s) added"));
    QVERIFY(!rspReturnAllShown(*panel));
    QVERIFY(rspRows(*panel).last().startsWith("Ghost||"));
  }

  // A mouse click on "Return" hands the line and the button's global rectangle over; a click
  // beside it does nothing; "Return all" calls its callback; pressed before any layout, no rectangle.
  void returnPresses() {
    CreateCustomerReturnController customer;
    auto order = orderPanel(customer);
    QVERIFY(loadOrder(customer));
    ReturnSourceLineList* list = order->rowList();
    // Rows count from 0, so row 3 is Mouse, the line with id 4 that the callback must report.
    const std::optional<QRect> box = list->returnButtonGlobalRect(3);
    QVERIFY(box && !box->isEmpty());
    // The rectangle is in screen coordinates and the click needs viewport coordinates, hence the
    // mapping back.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->viewport()->mapFromGlobal(box->center()));
    QCOMPARE(_orderCalls.size(), 1);
    QCOMPARE(_orderCalls[0].first, QStringLiteral("4"));
    // The callback gets the same rectangle the list reports, so whoever opens something at the
    // button can place it there.
    QCOMPARE(_orderCalls[0].second, box);
    // One full button width left of the centre is half a width outside the button's left edge:
    // still on the row, but not on "Return".
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->viewport()->mapFromGlobal(box->center() - QPoint(box->width(), 0)));
    const QRect returnedRow = list->visualRect(list->rowModel()->index(2));
    // Where "Return" sits on a returned row, which has none.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      QPoint(list->viewport()->mapFromGlobal(box->center()).x(), returnedRow.bottom() - 16));
    QCOMPARE(_orderCalls.size(), 1);
    QTest::mouseClick(order->findChild<QWidget*>(QStringLiteral("return_source_return_all")), Qt::LeftButton);
    QCOMPARE(_returnAlls, 1);

    CreateSupplierReturnController supplier;
    // A panel that was never shown has no layout, so pressReturn() is called directly with the row
    // number. The line, id 22 in row 1, is still handed over, with no rectangle beside it.
    auto receipt = receiptPanel(supplier, /*show=*/false);
    QVERIFY(loadReceipt(supplier));
    receipt->pressReturn(1);
    receipt->pressReturn(2);  // returned: no "Return"
    QCOMPARE(_receiptCalls.size(), 1);
    QCOMPARE(_receiptCalls[0].first, QStringLiteral("22"));
    QCOMPARE(_receiptCalls[0].second, std::nullopt);
  }

  // Moving one line in signals that one row and nothing else: no reset, no other row.
  void onlyChangedRowsRepaint() {
    CreateCustomerReturnController controller;
    auto panel = orderPanel(controller);
    QVERIFY(loadOrder(controller));
    ReturnSourceLineModel* model = panel->rowList()->rowModel();
    // The spies start after the load, so the signals that filled the rows do not count.
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(model, &QAbstractItemModel::modelReset);
    controller.addOrderItem(controller.eligibleOrderItems()[2]);  // line 4, the fourth row
    QCOMPARE(reset.size(), 0);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed[0][0].toModelIndex().row(), 3);
    QCOMPARE(changed[0][1].toModelIndex().row(), 3);
    // A new reason changes the draft but no row, so the count of signals must stay at one.
    controller.updateReason(QStringLiteral("Broken"));
    QCOMPARE(changed.size(), 1);
  }

  void screenshots() {
    const Screenshots shots{QStringLiteral("return_source")};
    forEachScreenshotCase([&](bool dark, QSize size) {
      ThemeService theme;
      useScreenshotTheme(theme, dark);
      {
        CreateCustomerReturnController controller;
        // One panel goes through the four views in turn, so the order of these steps matters: each
        // picture builds on the state the one before it left.
        auto panel = orderPanel(controller, true, size);
        shots.grab(panel.get(), QStringLiteral("order-none"), size, dark);
        // The reply waits 600 ms so that the next picture still finds the loading page.
        _server->on("GET", kRspOrderPath).reply(200, rspWrap("order", rspOrder())).delay(std::chrono::milliseconds(600));
        auto load = controller.selectOrder(_context.get(), orderOption());
        shots.grab(panel.get(), QStringLiteral("order-loading"), size, dark);
        QVERIFY(awaitTask(std::move(load)).finished);
        // One line moved in and the details opened show the "Added" tag, a progress above zero and
        // the full header in one picture.
        controller.addOrderItem(controller.eligibleOrderItems().front());
        QTest::mouseClick(rspToggle(*panel), Qt::LeftButton);
        shots.grab(panel.get(), QStringLiteral("order"), size, dark);
        _server->on("GET", kRspOrderPath).reply(500, Json{{"message", "Down"}});
        // The load counts as finished although the server answers 500: loadOrder() tells that the
        // task ended, not that an order was loaded.
        QVERIFY(loadOrder(controller));
        shots.grab(panel.get(), QStringLiteral("order-error"), size, dark);
      }
      CreateSupplierReturnController controller;
      auto panel = receiptPanel(controller, true, size);
      QVERIFY(loadReceipt(controller));
      shots.grab(panel.get(), QStringLiteral("receipt"), size, dark);
      QTest::mouseClick(rspToggle(*panel), Qt::LeftButton);
      shots.grab(panel.get(), QStringLiteral("receipt-details"), size, dark);
    });
  }

 private:
  // Checks the header in its hidden state first, unless the caller says that the details are
  // already open, then open, then through one more round of the toggle. It ends with the details
  // open, which a later call on the same panel must pass as detailsShown. Its checks return from
  // here only, so callers test currentTestFailed().
  void checkHeader(QWidget& panel, const QString& title, const QString& status, const QStringList& details,
                   bool detailsShown = false) {
    const auto* header = panel.findChild<SectionCard*>(QStringLiteral("return_source_header"));
    QVERIFY(header);
    QCOMPARE(header->titleLabel()->text(), title);
    QCOMPARE(header->findChild<StatusPill*>(QStringLiteral("return_source_status"))->label(), status);
    auto* toggle = rspToggle(panel);
    if (!detailsShown) {
      QCOMPARE(rspDetails(panel), QStringList{});
      QCOMPARE(toggle->toolTip(), QStringLiteral("Show details"));
      QCOMPARE(toggle->iconKind(), AppIcon::chevronDown);
      QTest::mouseClick(toggle, Qt::LeftButton);
      // The click rebuilds the header, so the button is looked up again before its tooltip and
      // icon are read.
      toggle = rspToggle(panel);
    }
    QCOMPARE(toggle->toolTip(), QStringLiteral("Hide details"));
    QCOMPARE(toggle->iconKind(), AppIcon::chevronUp);
    QCOMPARE(rspDetails(panel), details);
    // A second round shows that the toggle closes the details as well, and leaves them open for
    // the next call.
    if (!detailsShown) {
      QTest::mouseClick(toggle, Qt::LeftButton);
      QCOMPARE(rspDetails(panel), QStringList{});
      QTest::mouseClick(rspToggle(panel), Qt::LeftButton);
    }
  }

  // The panel is given a pointer to the controller, so a test declares the controller first and
  // thereby destroys it last. Presses are stored as the line's id text with the rectangle, which
  // may be absent; show=false gives a panel without a layout.
  std::unique_ptr<ReturnOrderPanel> orderPanel(CreateCustomerReturnController& controller, bool show = true,
                                               QSize size = {900, 700}) {
    auto panel = std::make_unique<ReturnOrderPanel>(
        &controller, [this](const OrderItem& item, std::optional<QRect> rect) { _orderCalls.append({item.id.toText(), rect}); },
        [this] { ++_returnAlls; });
    panel->resize(size);
    if (show) {
      panel->show();
      // A warning and not a QVERIFY, because that macro returns without a value and this function
      // has to return the panel.
      if (!QTest::qWaitForWindowExposed(panel.get())) qWarning("panel not exposed");
    }
    return panel;
  }
  std::unique_ptr<ReturnReceiptPanel> receiptPanel(CreateSupplierReturnController& controller, bool show = true,
                                                   QSize size = {900, 700}) {
    // Both kinds of panel count "Return all" in the same member, while the single presses go into
    // separate lists.
    auto panel = std::make_unique<ReturnReceiptPanel>(
        &controller,
        [this](const SupplierReturnReceiptItem& item, std::optional<QRect> rect) { _receiptCalls.append({item.id.toText(), rect}); },
        [this] { ++_returnAlls; });
    panel->resize(size);
    if (show) {
      panel->show();
      if (!QTest::qWaitForWindowExposed(panel.get())) qWarning("panel not exposed");
    }
    return panel;
  }
  // The id is the one field filled in, so the texts a panel shows must come from the loaded
  // document and not from the chosen option.
  static CustomerReturnOrderOption orderOption() { return {Id::ofInteger(7), {}, {}, {}, {}}; }
  static SupplierReturnReceiptOption receiptOption() { return {Id::ofInteger(8), {}, {}, {}, {}}; }
  // True as soon as the task has ended, even with an error reply; a test that needs the document
  // checks the page or its texts as well.
  bool loadOrder(CreateCustomerReturnController& controller) {
    return awaitTask(controller.selectOrder(_context.get(), orderOption())).finished;
  }
  bool loadReceipt(CreateSupplierReturnController& controller) {
    return awaitTask(controller.selectReceipt(_context.get(), receiptOption())).finished;
  }

  std::unique_ptr<FakeRestServer> _server;
  std::unique_ptr<AuthTestEnv> _env;
  std::unique_ptr<QWidget> _context;
  // Each entry is a line's id as text and the button's screen rectangle, with nullopt if the panel
  // had no layout when it was pressed.
  QList<std::pair<QString, std::optional<QRect>>> _orderCalls;
  QList<std::pair<QString, std::optional<QRect>>> _receiptCalls;
  int _returnAlls = 0;
};

// The generated .moc has to follow the class, since Q_OBJECT is used in this .cpp and not in a
// header.
TAVORO_TEST_MAIN(TstReturnSourcePanels)
#include "tst_return_source_panels.moc"
