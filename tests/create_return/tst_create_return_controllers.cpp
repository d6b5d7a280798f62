// Both draft controllers against the fake server: loading a source (found, none, a 500), what is
// eligible and what adding does, the clamps, the serial picker's calls (through the controller's
// picker seam), the submit checks in order, both bodies as the server recorded them, a failed
// create sent again, an accepted create without its record, one create at a time, an overtaken
// load, and two drafts at once.
#include "screens/admin/create_return/create_customer_return_controller.h"
#include "screens/admin/create_return/create_supplier_return_controller.h"

#include "app/helpers/app_clock.h"
#include "app/services/user_messages.h"
#include "auth_test_env.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "app/interceptor/api/api_messages.h"
#include "test_registry.h"
#include "widgets/shared/toaster.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace tavoro;
using namespace tavoro::test;

namespace {

using Serials = QList<SupplierReturnSerialSelection>;

// The trailing 7 and 8 are the default ids of crcOrder and crcReceipt and the ones loadOrder and
// loadReceipt select; change them together.
const QByteArray kCrcOrderPath = "/admin/5/customer-returns/orders/7";
const QByteArray kCrcReceiptPath = "/admin/5/supplier-returns/goods-receipts/8";
const QByteArray kCrcCustomerPost = "/admin/5/customer-returns";
const QByteArray kCrcSupplierPost = "/admin/5/supplier-returns";

// Lines: 1 plain of 3 at 100 for all, 2 with a serial, 3 returned, one without an id, 5 of
// quantity 0.
Json crcOrder(int id = 7) {
  Json order = Json::parse(R"({"reference":"SO-7","customer":{"id":40,"name":"Ana"},"items":[
    {"id":1,"product_id":11,"product_name":"Cable","quantity":3,"price":0,"total":100},
    {"id":2,"product_id":12,"product_name":"Phone","quantity":1,"price":500,"serial_number_id":14,
     "serial_number":"IMEI-1"},
    {"id":3,"product_name":"Old","quantity":1,"price":5,"is_returned":true},
    {"product_name":"No id","quantity":1,"price":5},
    {"id":5,"product_name":"Nothing","quantity":0,"price":5}]})");
  // The id is set after parsing, so the same lines can be served under another id, as the tests
  // with order 9 do.
  order["id"] = id;
  return order;
}

// Lines: 21 plain (2 of 5 returnable), 22 serialized (3), 23 returned (nothing left), 24 without
// returnable keys (4 received), 25 half a unit left.
Json crcReceipt(int id = 8) {
  // The lines differ in shape on purpose: 21 nests its product in the variant, 22 has a flat
  // product id and its serial count as text, 23 uses the other key for what remains, and 24 has
  // neither key, so its bound is the quantity of 4.
  Json receipt = Json::parse(R"({"reference":"GR-8","supplier":{"id":30,"name":"Acme"},"purchase_order_id":60,
    "storage_id":2,"items":[
    {"id":21,"variant":{"id":12,"name":"Red","product":{"id":11,"name":"Cable"}},"quantity":5,
     "returnable_quantity":2,"cost_price":10},
    {"id":22,"product_id":13,"variant":{"id":14,"name":"Router"},"quantity":3,"cost_price":100,
     "available_serial_count":"3"},
    {"id":23,"variant":{"id":15,"name":"Gone"},"quantity":1,"remaining_returnable_quantity":0,"cost_price":1},
    {"id":24,"variant":{"id":16,"name":"Screws"},"quantity":4,"cost_price":33.3333333},
    {"id":25,"variant":{"id":17,"name":"Paint"},"quantity":1,"returnable_quantity":0.5,"cost_price":8}]})");
  receipt["id"] = id;
  return receipt;
}

// Gives the reply shape {"data": {key: record}}, where the key names the kind of record.
Json crcWrap(const char* key, const Json& record) { return Json{{"data", Json{{key, record}}}}; }

// Takes any container whose items have an id, so order items and receipt items share it. Plain
// numbers make a failed comparison readable.
QList<qint64> crcIds(const auto& items) {
  QList<qint64> ids;
  for (const auto& item : items) ids << item.id.toText().toLongLong();
  return ids;
}

QList<qint64> crcIdList(const QList<Id>& list) {
  QList<qint64> ids;
  for (const Id& id : list) ids << id.toText().toLongLong();
  return ids;
}

// The "items" of a recorded body, as compact JSON.
QByteArray crcItemsSent(const QByteArray& body) {
  // dump() without an indent writes no spaces, so the result can be compared with a literal byte
  // for byte.
  return QByteArray::fromStdString(Json::parse(body.toStdString())["items"].dump());
}

// The serial picker as the supplier controller calls it: every call recorded, answered from a
// queue (an empty queue answers none, as a cancel).
struct CrcPicker {
  // The arguments are kept as plain numbers and strings, so that tests can compare them directly.
  struct Call {
    QList<qint64> excluded;
    qint64 line = 0;
    QString productName;
    int maxCount = 0;
    QStringList initial;
  };
  QList<Call> calls;
  // Three answers are possible: std::nullopt is a cancel, an empty Serials is a confirmed pick of
  // nothing, and a filled one is a pick. The controller treats the first two differently when
  // serials are edited.
  QList<std::optional<Serials>> answers;

  // The stored lambda keeps a pointer to this picker, so the picker must stay at its address for
  // as long as the controller may open it.
  void attach(CreateSupplierReturnController& controller) {
    // The parameters are taken by value because a coroutine keeps its own copies of those, while
    // references could outlive what they point to. Nothing is awaited inside, so the answer is
    // ready at once.
    controller.serialPicker = [this](QPointer<QWidget>, QList<Id> excluded, Id line, QString name, int maxCount,
                                     Serials initial) -> QCoro::Task<std::optional<Serials>> {
      Call call{crcIdList(excluded), line.toText().toLongLong(), name, maxCount, {}};
      for (const SupplierReturnSerialSelection& serial : initial) call.initial << serial.serialNumber;
      calls.append(call);
      // Each call uses up one answer, so a test queues them in the order the calls will come.
      co_return answers.isEmpty() ? std::nullopt : answers.takeFirst();
    };
  }
};

// The number serves as both id and text: 70 becomes id 70 with serial number "SN-70", which the
// bodies and the initial ticks are checked against.
Serials crcSerials(std::initializer_list<int> ids) {
  Serials serials;
  for (int id : ids) serials.append({Id::ofInteger(id), QStringLiteral("SN-%1").arg(id)});
  return serials;
}

}  // namespace

// Each test drives real controllers over HTTP against a fake server and checks three sides: the
// controller's state, the messages shown and the requests recorded. Tasks are either awaited to
// their end or captured and left running, where the overlap of two calls is the point.
class TstCreateReturnControllers : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    // The server comes first because its address must be set as the API base before the signed-in
    // environment is built on it.
    _server = std::make_unique<FakeRestServer>();
    QVERIFY(useApiBase(_server->apiUrl()));
    _env = std::make_unique<AuthTestEnv>();
    signInStoreAdmin(*_env);
    // One test object serves every test function, and the toaster's history is static, so both are
    // emptied here or texts from an earlier test would be counted.
    _messages.clear();
    Toaster::clearHistory();
    UserMessages::connectSink([this](UserMessages::Kind, const QString& text) { _messages << text; });
    // 15:00 on Mar 1 in New York is already Mar 2 for the +08:00 company.
    _clock = std::make_unique<ClockOverride>(QDateTime(QDate(2024, 3, 1), QTime(20, 0), Qt::UTC));
    // Stands in for the screen that the controllers are handed as their context on each call.
    _context = std::make_unique<QWidget>();
    // Default replies for the good case. A test that needs another answer registers the same
    // method and path again, and the later reply is the one served.
    _server->on("GET", kCrcOrderPath).reply(200, crcWrap("order", crcOrder()));
    _server->on("GET", kCrcReceiptPath).reply(200, crcWrap("goods_receipt", crcReceipt()));
    _server->on("POST", kCrcCustomerPost).reply(201, crcWrap("customer_return", Json{{"id", 90}, {"code", "CR-90"}}));
    _server->on("POST", kCrcSupplierPost).reply(201, crcWrap("supplier_return", Json{{"id", 91}, {"code", "SR-91"}}));
  }
  void cleanup() {
    // The sink's lambda writes to this object's list, so it is detached before anything is taken
    // down; the rest goes in reverse order of creation.
    UserMessages::connectSink({});
    _context.reset();
    _clock.reset();
    _env.reset();
    _server.reset();
  }

  // Found, none (a 200 without the record) and a 500, for both twins: the source and its error
  // text, the draft emptied, the header kept, the flag off again, the server's message toasted.
  void sourceLoad_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("withRecord");
    QTest::newRow("found") << 200 << true;
    // A 200 without the record gives the same error text as the 500, but no toast, since the
    // server reported no failure.
    QTest::newRow("none") << 200 << false;
    QTest::newRow("500") << 500 << false;
  }
  void sourceLoad() {
    QFETCH(int, status);
    QFETCH(bool, withRecord);
    const bool found = status == 200 && withRecord;
    const QDateTime picked(QDate(2024, 2, 20), QTime(9, 0));

    CreateCustomerReturnController customer;
    // A first, successful load fills the draft, so that the second load has something to empty.
    QVERIFY(loadOrder(customer));
    customer.addAllEligibleItems();
    customer.updateReason(QStringLiteral("Broken"));
    customer.updateNotes(QStringLiteral("Box torn"));
    customer.updateRefundMethod(QStringLiteral("Cash"));
    customer.updateReturnDate(picked);
    QCOMPARE(customer.draftLines().size(), 2);

    CreateSupplierReturnController supplier;
    CrcPicker picker;
    picker.attach(supplier);
    QVERIFY(loadReceipt(supplier));
    QVERIFY(awaitTask(supplier.addReceiptItem(_context.get(), supplier.eligibleReceiptItems().front())).value.value());
    supplier.updateReason(QStringLiteral("Wrong size"));

    // The message is also in the 200 replies, which shows that it is toasted for a failure only.
    Json orderReply{{"message", "Order gone"}};
    Json receiptReply{{"message", "Receipt gone"}};
    if (status == 200) {
      // Without the record, data is an empty object rather than missing altogether.
      orderReply["data"] = withRecord ? Json{{"order", crcOrder()}} : Json::object();
      receiptReply["data"] = withRecord ? Json{{"goods_receipt", crcReceipt()}} : Json::object();
    }
    _server->on("GET", kCrcOrderPath).reply(status, orderReply);
    _server->on("GET", kCrcReceiptPath).reply(status, receiptReply);
    _messages.clear();

    // Connected after the first load, so it counts only the second: one signal on and one off,
    // hence 2.
    QSignalSpy customerLoading(&customer, &ReturnDraftController::isLoadingChanged);
    // This holds for the 500 as well: the helper reports that the task ended, not that the order
    // was found.
    QVERIFY(loadOrder(customer));
    QVERIFY(loadReceipt(supplier));

    QCOMPARE(customerLoading.size(), 2);
    QVERIFY(!customer.isLoading() && !supplier.isLoading());
    QCOMPARE(customer.selectedOrder().has_value(), found);
    QCOMPARE(supplier.selectedReceipt().has_value(), found);
    QCOMPARE(customer.loadError(), found ? std::nullopt : std::optional<QString>(QStringLiteral("Could not load order details")));
    QCOMPARE(supplier.loadError(),
             found ? std::nullopt : std::optional<QString>(QStringLiteral("Could not load goods receipt details")));
    // The lines belonged to the earlier load, so they go even when the same order is found again;
    // the reason, notes, refund method and date do not depend on it.
    QVERIFY(customer.draftLines().isEmpty() && supplier.draftLines().isEmpty());
    QCOMPARE(customer.reason(), QStringLiteral("Broken"));
    QCOMPARE(customer.notes(), QStringLiteral("Box torn"));
    QCOMPARE(customer.refundMethod(), std::optional<QString>(QStringLiteral("Cash")));
    QCOMPARE(customer.returnDate(), std::optional<QDateTime>(picked));
    QCOMPARE(supplier.reason(), QStringLiteral("Wrong size"));
    // The order is loaded first, so its message comes first.
    QCOMPARE(_messages, status == 500 ? (QStringList{"Order gone", "Receipt gone"}) : QStringList{});
    if (found) QCOMPARE(crcIds(customer.eligibleOrderItems()), (QList<qint64>{1, 2}));
  }

  // Returned, id-less and quantity-0 lines are never offered; a line is added once, as
  // "Sellable"; removing it offers it again; every change signals the list.
  void customerEligibilityAndAdding() {
    CreateCustomerReturnController controller;
    // With no order chosen there is nothing to offer, and asking is allowed.
    QVERIFY(controller.eligibleOrderItems().empty());
    QVERIFY(loadOrder(controller));
    // A copy of the order's lines, so the test can index them whatever the controller does later.
    // Indexes 2 to 4 are the returned, id-less and quantity-0 lines.
    const std::vector<OrderItem> items = *controller.selectedOrder()->items;
    QCOMPARE(crcIds(controller.eligibleOrderItems()), (QList<qint64>{1, 2}));

    QSignalSpy changed(&controller, &ReturnDraftController::draftLinesChanged);
    controller.addOrderItem(items[0]);
    controller.addOrderItem(items[0]);
    // The controller refuses these itself, so a caller handing over a line that was never offered
    // adds nothing.
    for (std::size_t i = 2; i < items.size(); ++i) controller.addOrderItem(items[i]);
    QCOMPARE(controller.draftLines().size(), 1);
    // One signal for five calls: the repeated add and the three refused ones leave the list alone
    // and stay silent.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(controller.draftLines()[0].condition, std::optional<QString>(QStringLiteral("Sellable")));
    QCOMPARE(crcIds(controller.eligibleOrderItems()), (QList<qint64>{2}));

    controller.addAllEligibleItems();
    QCOMPARE(controller.draftLines().size(), 2);
    QVERIFY(controller.eligibleOrderItems().empty());
    QCOMPARE(controller.draftTotal(), 100.0 + 500.0);

    controller.removeDraftLine(items[0].id);
    QCOMPARE(crcIds(controller.eligibleOrderItems()), (QList<qint64>{1}));
    QCOMPARE(controller.draftTotal(), 500.0);
    controller.updateDraftCondition(items[1].id, QStringLiteral("Damaged"));
    QCOMPARE(controller.draftLines()[0].condition, std::optional<QString>(QStringLiteral("Damaged")));
    // One each for the first add, the add of the remaining line, the removal and the condition.
    QCOMPARE(changed.size(), 4);
  }

  // The plain line of 3 takes 1..3; the line with a serial stays at 1; an unknown id is ignored.
  void customerClamps_data() {
    QTest::addColumn<int>("line");
    QTest::addColumn<double>("asked");
    QTest::addColumn<double>("quantity");
    QTest::newRow("5 of 3") << 1 << 5.0 << 3.0;
    // The lower bound is 1: a line leaves the draft by being removed, not by being set to 0.
    QTest::newRow("0") << 1 << 0.0 << 1.0;
    QTest::newRow("2") << 1 << 2.0 << 2.0;
    QTest::newRow("serial asked 5") << 2 << 5.0 << 1.0;
    QTest::newRow("serial asked 0") << 2 << 0.0 << 1.0;
  }
  void customerClamps() {
    QFETCH(int, line);
    QFETCH(double, asked);
    QFETCH(double, quantity);
    CreateCustomerReturnController controller;
    QVERIFY(loadOrder(controller));
    controller.addAllEligibleItems();
    controller.updateDraftQty(Id::ofInteger(line), asked);
    // No draft line has id 99, so this must change nothing; a stray write would show up in the
    // check below.
    controller.updateDraftQty(Id::ofInteger(99), 2);
    QCOMPARE(controller.draftLines()[line - 1].quantity, quantity);
  }

  // Plain lines go in whole; the serialized one opens the picker (limit, exclusions, name), its
  // picks make one line and a later pick merges into it; a cancel or an empty pick adds nothing;
  // half a unit left is taken as 0.5.
  void supplierEligibilityAndAdding() {
    CreateSupplierReturnController controller;
    CrcPicker picker;
    picker.attach(controller);
    QVERIFY(controller.eligibleReceiptItems().empty());
    QVERIFY(loadReceipt(controller));
    const std::vector<SupplierReturnReceiptItem> items = controller.selectedReceipt()->items;
    // 23 is missing because its remaining quantity is 0; the half unit of 25 is enough to be
    // offered.
    QCOMPARE(crcIds(controller.eligibleReceiptItems()), (QList<qint64>{21, 22, 24, 25}));

    QVERIFY(addReceipt(controller, items[0]));
    QVERIFY(!addReceipt(controller, items[0]));
    QVERIFY(!addReceipt(controller, items[2]));
    // 2 and not 5: what is still returnable counts, not what was received.
    QCOMPARE(controller.draftLines()[0].quantity, 2.0);
    QVERIFY(picker.calls.isEmpty());

    // The answer queue is empty here, which the picker passes on as a cancel.
    QVERIFY(!addReceipt(controller, items[1]));  // cancelled
    // One queued answer that holds no serials, unlike the empty queue above.
    picker.answers = {Serials{}};
    QVERIFY(!addReceipt(controller, items[1]));  // nothing ticked
    picker.answers = {crcSerials({70, 71})};
    QVERIFY(addReceipt(controller, items[1]));
    QCOMPARE(controller.draftLines().size(), 2);
    QCOMPARE(controller.draftLines()[1].quantity, 2.0);
    // 22 is still offered, as 2 of its 3 serials are taken, while 21 went in whole and is gone.
    QCOMPARE(crcIds(controller.eligibleReceiptItems()), (QList<qint64>{22, 24, 25}));

    QSignalSpy changed(&controller, &ReturnDraftController::draftLinesChanged);
    // Blanked before the merge, to show that merging serials does not put "Sellable" back.
    controller.updateDraftCondition(Id::ofInteger(22), QString());
    picker.answers = {crcSerials({72})};
    QVERIFY(addReceipt(controller, items[1]));
    QCOMPARE(controller.draftLines().size(), 2);
    const SupplierReturnDraftLine& merged = controller.draftLines()[1];
    QCOMPARE(merged.quantity, 3.0);
    QCOMPARE(merged.serials.size(), 3);
    QCOMPARE(merged.condition, std::optional<QString>(QString()));  // set, though blank: kept
    // The condition and the merge, one signal each; the picks before the spy are not counted.
    QCOMPARE(changed.size(), 2);
    // With 3 of 3 serials in the draft, 22 is no longer offered.
    QCOMPARE(crcIds(controller.eligibleReceiptItems()), (QList<qint64>{24, 25}));

    // The cancel, the empty pick and the two real picks. Index 2 is thus the first real pick and
    // index 3 the one merged in.
    QCOMPARE(picker.calls.size(), 4);
    QCOMPARE(picker.calls[2].maxCount, 3);
    QCOMPARE(picker.calls[2].excluded, QList<qint64>{});
    QCOMPARE(picker.calls[2].line, 22);
    QCOMPARE(picker.calls[2].productName, QStringLiteral("Router"));
    // 3 available less the 2 already drafted leaves 1.
    QCOMPARE(picker.calls[3].maxCount, 1);
    // The line's own serials are excluded when adding, so none can be picked twice; editing the
    // line treats them the other way round.
    QCOMPARE(picker.calls[3].excluded, (QList<qint64>{70, 71}));

    QVERIFY(addReceipt(controller, items[4]));
    QCOMPARE(controller.draftLines()[2].quantity, 0.5);
    QCOMPARE(crcIds(controller.eligibleReceiptItems()), (QList<qint64>{24}));
    controller.updateDraftQty(Id::ofInteger(25), 3);
    // Asked for 3, held at the 0.5 that is left: here the upper bound lies below the usual minimum
    // of 1.
    QCOMPARE(controller.draftLines()[2].quantity, 0.5);
    // 20 + 300 + 4 = 324.
    QCOMPARE(controller.draftTotal(), 2 * 10.0 + 3 * 100.0 + 0.5 * 8);
  }

  // The snapshot is added in order, each picker awaited; a cancel skips only its line.
  void supplierAddAllEligible() {
    CreateSupplierReturnController controller;
    CrcPicker picker;
    picker.attach(controller);
    QVERIFY(loadReceipt(controller));
    // No answers are queued, so the picker for 22 is cancelled; 24 and 25, which come after it,
    // must still be added.
    QVERIFY(awaitTask(controller.addAllEligibleItems(_context.get())).finished);
    QCOMPARE(picker.calls.size(), 1);
    QList<qint64> lines;
    for (const SupplierReturnDraftLine& line : controller.draftLines()) lines << line.goodsReceiptItemId.toText().toLongLong();
    QCOMPARE(lines, (QList<qint64>{21, 24, 25}));
    for (const SupplierReturnDraftLine& line : controller.draftLines())
      QCOMPARE(line.condition, std::optional<QString>(QStringLiteral("Sellable")));
  }

  // A plain line takes 1..its bound, a serialized one keeps following its serials. Editing the
  // serials: the others' excluded, the own ones ticked at the start; a cancel keeps the line, an
  // empty answer empties it (and the submit then asks for serials).
  void supplierClampsAndEditedSerials() {
    CreateSupplierReturnController controller;
    CrcPicker picker;
    picker.attach(controller);
    QVERIFY(loadReceipt(controller));
    const std::vector<SupplierReturnReceiptItem> items = controller.selectedReceipt()->items;
    QVERIFY(addReceipt(controller, items[3]));
    picker.answers = {crcSerials({70})};
    QVERIFY(addReceipt(controller, items[1]));
    // A second pick merges into the same line, which then holds serials 70 and 71.
    picker.answers = {crcSerials({71})};
    QVERIFY(addReceipt(controller, items[1]));

    // 9 is cut to the 4 received, 0 is raised to 1, and 2.5 stays, as fractions within the bounds
    // are allowed. The first pair spells out its type so that the other two can be given in bare
    // braces.
    for (const auto& [asked, expected] : {std::pair{9.0, 4.0}, {0.0, 1.0}, {2.5, 2.5}}) {
      controller.updateDraftQty(Id::ofInteger(24), asked);
      QCOMPARE(controller.draftLines()[0].quantity, expected);
    }
    controller.updateDraftQty(Id::ofInteger(22), 1);
    // Asked for 1 but stays at 2, the count of its serials: a typed quantity has no effect on such
    // a line.
    QCOMPARE(controller.draftLines()[1].quantity, 2.0);

    // Emptied so that index 0 below is the edit and not an earlier add.
    picker.calls.clear();
    QVERIFY(awaitTask(controller.editDraftSerials(_context.get(), Id::ofInteger(22))).finished);  // cancelled
    QCOMPARE(picker.calls.size(), 1);
    // The limit is again the full 3, not the 1 left over, because the two ticked serials can be
    // exchanged.
    QCOMPARE(picker.calls[0].maxCount, 3);
    QCOMPARE(picker.calls[0].excluded, QList<qint64>{});
    QCOMPARE(picker.calls[0].initial, (QStringList{"SN-70", "SN-71"}));
    QCOMPARE(controller.draftLines()[1].serials.size(), 2);

    picker.answers = {crcSerials({73})};
    QVERIFY(awaitTask(controller.editDraftSerials(_context.get(), Id::ofInteger(22))).finished);
    // An edit replaces the serials where an add merges them: 70 and 71 are gone and 73 alone is
    // left.
    QCOMPARE(controller.draftLines()[1].quantity, 1.0);
    QCOMPARE(controller._draftSerialIds(), (QList<Id>{Id::ofInteger(73)}));

    picker.answers = {Serials{}};
    QVERIFY(awaitTask(controller.editDraftSerials(_context.get(), Id::ofInteger(22))).finished);
    // The line stays in the draft with quantity 0, so it is the submit that has to stop it.
    QCOMPARE(controller.draftLines()[1].quantity, 0.0);
    // The reason is checked before the serials, so it must be filled for the submit to get as far
    // as them.
    controller.updateReason(QStringLiteral("Faulty"));
    QVERIFY(awaitTask(controller.submit(_context.get())).finished);
    QCOMPARE(toasts(), QStringList{"Select serial numbers for each serialized item"});
    QVERIFY(postsTo(kCrcSupplierPost) == 0);

    picker.calls.clear();
    QVERIFY(awaitTask(controller.editDraftSerials(_context.get(), Id::ofInteger(24))).finished);  // not serialized
    QVERIFY(picker.calls.isEmpty());
  }

  // The first failing check is the one toasted, nothing is sent and the draft stays.
  void submitChecksInOrder_data() {
    // Steps build on each other: a row runs the setup of each step up to its own, so just the
    // problem under test is left, along with those checked after it.
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("customerMessage");
    QTest::addColumn<QString>("supplierMessage");
    QTest::newRow("no source") << 0 << "Select an order to return" << "Select a goods receipt to return";
    // The reason is blank here too, yet the missing lines are reported: they are checked first.
    QTest::newRow("no lines, blank reason") << 1 << "Add at least one item to return" << "Add at least one item to return";
    QTest::newRow("blank reason") << 2 << "Reason is required" << "Reason is required";
    QTest::newRow("blank condition") << 3 << "Set a condition for each returned item"
                                     << "Set a condition for each returned item";
    // An empty customer message means that the customer's submit goes through, as that controller
    // has no serial check.
    QTest::newRow("serials short") << 4 << "" << "Select serial numbers for each serialized item";
  }
  void submitChecksInOrder() {
    QFETCH(int, step);
    QFETCH(QString, customerMessage);
    QFETCH(QString, supplierMessage);
    CreateCustomerReturnController customer;
    CreateSupplierReturnController supplier;
    CrcPicker picker;
    picker.attach(supplier);
    if (step >= 1) QVERIFY(loadOrder(customer) && loadReceipt(supplier));
    if (step >= 2) {
      customer.addAllEligibleItems();
      picker.answers = {crcSerials({70, 71})};
      QVERIFY(awaitTask(supplier.addAllEligibleItems(_context.get())).finished);
      customer.updateReason(QStringLiteral("   "));
      supplier.updateReason(QStringLiteral("   "));
    }
    if (step >= 3) {
      customer.updateReason(QStringLiteral("Broken"));
      supplier.updateReason(QStringLiteral("Broken"));
      customer.updateDraftCondition(Id::ofInteger(2), QStringLiteral("  "));
      // The last line of the four, so the condition check has to go past three good ones to find
      // it.
      supplier.updateDraftCondition(Id::ofInteger(25), QStringLiteral("  "));
    }
    if (step >= 4) {
      customer.updateDraftCondition(Id::ofInteger(2), QStringLiteral("Sellable"));
      supplier.updateDraftCondition(Id::ofInteger(25), QStringLiteral("Sellable"));
      // A picker answering more than the line's 3: the quantity stops at 3, the serials do not.
      picker.answers = {crcSerials({72, 73, 74, 75})};
      QVERIFY(awaitTask(supplier.editDraftSerials(_context.get(), Id::ofInteger(22))).finished);
      // The quantity of 3 no longer equals the 4 serials, and that mismatch is what the submit
      // refuses.
      QCOMPARE(supplier.draftLines()[1].quantity, 3.0);
    }
    const qsizetype customerLines = customer.draftLines().size();
    // Only what the two submits show is to be counted.
    Toaster::clearHistory();
    const auto customerEnd = awaitTask(customer.submit(_context.get()));
    const auto supplierEnd = awaitTask(supplier.submit(_context.get()));
    // A failed check is no exception: the task ends normally with accepted false, and the text is
    // shown as a toast.
    QVERIFY(!customerEnd.error && !supplierEnd.error);
    QCOMPARE(supplierEnd.value->accepted, false);
    QStringList expected{supplierMessage};
    // The customer's submit runs first, so its message is first in the list.
    if (!customerMessage.isEmpty()) expected.prepend(customerMessage);
    QCOMPARE(toasts(), expected);
    QCOMPARE(postsTo(kCrcSupplierPost), 0);
    QCOMPARE(postsTo(kCrcCustomerPost), customerMessage.isEmpty() ? 1 : 0);
    QCOMPARE(customer.draftLines().size(), customerLines);
  }

  // Built through the controller, read from the server: trimmed texts, blank notes and no refund
  // method left out, the untouched date as the company's today, cents; then a picked date goes
  // out as the day picked (not shifted into company time) and the refund method is sent.
  void customerBodyAsSent() {
    CreateCustomerReturnController controller;
    QVERIFY(loadOrder(controller));
    controller.addAllEligibleItems();
    controller.updateReason(QStringLiteral("  Broken  "));
    controller.updateNotes(QStringLiteral("   "));
    const auto first = awaitTask(controller.submit(_context.get()));
    QVERIFY(first.value && first.value->accepted);
    QCOMPARE(first.value->record->id.toText(), QStringLiteral("90"));
    // The expected bytes fix the key order and the left-out keys as well as the values. The
    // quantity goes out as a double, and the unit price is not rounded, so 3 times it still gives
    // the total of 100.
    QCOMPARE(lastBody(),
             QByteArray(R"({"order_id":7,"customer_id":40,"return_date":"2024-03-02","reason":"Broken","items":[)"
                        R"({"order_item_id":1,"product_id":11,"product_name":"Cable","quantity":3.0,)"
                        R"("unit_price":33.333333333333336,"total":100.0,"condition":"Sellable"},)"
                        R"({"order_item_id":2,"product_id":12,"serial_number_id":14,"serial_number":"IMEI-1",)"
                        R"("product_name":"Phone","quantity":1.0,"unit_price":500.0,"total":500.0,)"
                        R"("condition":"Sellable"}]})"));
    // A successful submit shows no message of its own here.
    QCOMPARE(toasts(), QStringList{});

    // The accepted submit above left the draft in place, so the same controller can be changed and
    // sent again.
    controller.updateReturnDate(QDateTime(QDate(2024, 3, 5), QTime(21, 0)));  // Mar 6 in company time
    controller.updateRefundMethod(QStringLiteral(" Cash "));
    controller.updateNotes(QStringLiteral(" Box torn "));
    controller.removeDraftLine(Id::ofInteger(2));
    // 2 × 33.333… = 66.666…, sent as a total of 66.67; only the total is rounded to cents.
    controller.updateDraftQty(Id::ofInteger(1), 2);
    QVERIFY(awaitTask(controller.submit(_context.get())).value->accepted);
    QCOMPARE(lastBody(),
             QByteArray(R"({"order_id":7,"customer_id":40,"return_date":"2024-03-05","reason":"Broken",)"
                        R"("refund_method":"Cash","notes":"Box torn","items":[)"
                        R"({"order_item_id":1,"product_id":11,"product_name":"Cable","quantity":2.0,)"
                        R"("unit_price":33.333333333333336,"total":66.67,"condition":"Sellable"}]})"));

    // Clearing the date differs from never touching it: untouched it goes out as today, cleared
    // the key is left out.
    controller.updateReturnDate(std::nullopt);
    QVERIFY(awaitTask(controller.submit(_context.get())).value->accepted);
    QVERIFY(!_server->lastRequest().json().contains("return_date"));
  }

  // Serialized lines send one item per serial; the supplier and purchase order from the nested
  // record or the flat id; the storage.
  void supplierBodyAsSent() {
    CreateSupplierReturnController controller;
    CrcPicker picker;
    picker.attach(controller);
    QVERIFY(loadReceipt(controller));
    // The only serialized line is 22, so this one answer is used there.
    picker.answers = {crcSerials({70, 71})};
    QVERIFY(awaitTask(controller.addAllEligibleItems(_context.get())).finished);
    controller.removeDraftLine(Id::ofInteger(25));
    // 3 × 33.3333333 = 99.9999999, which rounds to the 100.0 in the body.
    controller.updateDraftQty(Id::ofInteger(24), 3);
    controller.updateDraftCondition(Id::ofInteger(21), QStringLiteral(" Damaged "));
    controller.updateReason(QStringLiteral("Faulty batch"));
    controller.updateNotes(QStringLiteral("Call first"));
    const auto end = awaitTask(controller.submit(_context.get()));
    QVERIFY(end.value && end.value->accepted);
    QCOMPARE(end.value->record->id.toText(), QStringLiteral("91"));
    QCOMPARE(lastBody(),
             QByteArray(R"({"goods_receipt_id":8,"supplier_id":30,"purchase_order_id":60,"storage_id":2,)"
                        R"("return_date":"2024-03-02","reason":"Faulty batch","notes":"Call first","items":[)"
                        R"({"goods_receipt_item_id":21,"product_id":11,"variant_id":12,"product_name":"Cable",)"
                        R"("quantity":2.0,"cost_price":10.0,"total":20.0,"condition":"Damaged"},)"
                        R"({"goods_receipt_item_id":22,"product_id":13,"variant_id":14,"serial_number_id":70,)"
                        R"("serial_number":"SN-70","product_name":"Router","quantity":1,"cost_price":100.0,)"
                        R"("total":100.0,"condition":"Sellable"},)"
                        R"({"goods_receipt_item_id":22,"product_id":13,"variant_id":14,"serial_number_id":71,)"
                        R"("serial_number":"SN-71","product_name":"Router","quantity":1,"cost_price":100.0,)"
                        R"("total":100.0,"condition":"Sellable"},)"
                        R"({"goods_receipt_item_id":24,"variant_id":16,"product_name":"Screws","quantity":3.0,)"
                        R"("cost_price":33.3333333,"total":100.0,"condition":"Sellable"}]})"));
    // The draft's own total is not rounded per line: 319.9999999 here, where the items sent add up
    // to 320.
    QCOMPARE(controller.draftTotal(), 2 * 10.0 + 2 * 100.0 + 3 * 33.3333333);
  }

  // A 500: the server's message toasted, the failure passed on, the flag off, the draft as it
  // was; the next submit sends the same body again and is accepted.
  void failedCreateKeepsDraftAndSendsAgain() {
    CreateCustomerReturnController controller;
    QVERIFY(loadOrder(controller));
    controller.addAllEligibleItems();
    controller.updateReason(QStringLiteral("Broken"));
    _server->on("POST", kCrcCustomerPost).reply(500, Json{{"message", "Stock is locked"}});
    // Connected before the submit, so it counts on and off even though the create fails.
    QSignalSpy submitting(&controller, &ReturnDraftController::isSubmittingChanged);
    const auto failed = awaitTask(controller.submit(_context.get()));
    QCOMPARE(thrownMessage(failed.error), QStringLiteral("Stock is locked"));
    // Exactly one toast: the failure is also passed on to the caller, but not shown a second time.
    QCOMPARE(toasts(), QStringList{"Stock is locked"});
    QCOMPARE(submitting.size(), 2);
    QVERIFY(!controller.isSubmitting());
    QCOMPARE(controller.draftLines().size(), 2);
    // Taken before the next submit, because lastBody reads whichever request came last.
    const QByteArray firstBody = lastBody();

    _server->on("POST", kCrcCustomerPost).reply(201, crcWrap("customer_return", Json{{"id", 90}}));
    const auto again = awaitTask(controller.submit(_context.get()));
    QVERIFY(again.value && again.value->accepted && again.value->record);
    QCOMPARE(postsTo(kCrcCustomerPost), 2);
    QCOMPARE(lastBody(), firstBody);
  }

  // A 2xx without the return is accepted (it was created); a 401 is not. A submit while one is
  // running is ignored: one POST.
  void acceptedWithoutRecordAndOneCreateAtATime() {
    CreateSupplierReturnController controller;
    QVERIFY(loadReceipt(controller));
    QVERIFY(addReceipt(controller, controller.selectedReceipt()->items[0]));
    controller.updateReason(QStringLiteral("Wrong size"));

    // The data object is there but has no return in it, so accepted is true while the record stays
    // empty.
    _server->on("POST", kCrcSupplierPost).reply(200, Json{{"data", Json::object()}, {"message", "Created"}});
    auto bare = awaitTask(controller.submit(_context.get()));
    QVERIFY(!bare.error && bare.value->accepted && !bare.value->record);

    _server->on("POST", kCrcSupplierPost).reply(401, Json{{"message", "Session expired"}});
    auto expired = awaitTask(controller.submit(_context.get()));
    // A 401 is not passed on as an error; the caller sees just a submit that was not accepted.
    QVERIFY(!expired.error && !expired.value->accepted);
    // Signs in afresh, so the submits below do not depend on what the 401 did to the session.
    signInStoreAdmin(*_env);

    // The delay keeps the first create running long enough for the second submit to meet it.
    _server->on("POST", kCrcSupplierPost)
        .reply(201, crcWrap("supplier_return", Json{{"id", 91}}))
        .delay(std::chrono::milliseconds(200));
    // Two creates were sent above; without this the count at the end would include them.
    _server->clearRequests();
    // Declared before the running task, which writes its result through this pointer, and so
    // destroyed after it.
    TaskOutcome<ReturnWrite<SupplierReturn>> first;
    auto running = captureTask(controller.submit(_context.get()), &first);
    // The flag is on as soon as submit has been called, before the event loop runs again, so there
    // is no gap for a second press.
    QVERIFY(controller.isSubmitting());
    const auto second = awaitTask(controller.submit(_context.get()));
    // The ignored submit ends at once with a plain "not accepted" instead of waiting for the
    // first.
    QVERIFY(second.value && !second.value->accepted);
    QTRY_VERIFY(first.finished);
    QVERIFY(first.value->accepted && first.value->record);
    QCOMPARE(postsTo(kCrcSupplierPost), 1);
    QVERIFY(!controller.isSubmitting());
  }

  // Sent, then the connection closed: the return may exist, so the order is read again while the
  // submit stays off; the draft and header are kept, the order shown is the one read again.
  void createWithoutAnAnswerReadsTheSourceAgain() {
    CreateCustomerReturnController controller;
    QVERIFY(loadOrder(controller));
    controller.addAllEligibleItems();
    controller.updateReason(QStringLiteral("Broken"));
    // Every line is marked as returned, so the order read again can be told from the one loaded
    // first.
    Json returned = crcOrder();
    for (Json& item : returned["items"]) item["is_returned"] = true;
    _server->on("POST", kCrcCustomerPost).closeBeforeReply();
    // The 300 ms leave time to see that the submit is still off while the order is being read.
    _server->on("GET", kCrcOrderPath).reply(200, crcWrap("order", returned)).delay(std::chrono::milliseconds(300));
    TaskOutcome<ReturnWrite<CustomerReturn>> outcome;
    auto running = captureTask(controller.submit(_context.get()), &outcome);
    // One hit from loadOrder and one from the reading after the lost answer.
    QTRY_COMPARE(_server->hits("GET", kCrcOrderPath), 2);
    QVERIFY(controller.isSubmitting());
    QTRY_VERIFY(outcome.finished);
    QCOMPARE(thrownMessage(outcome.error), api_messages::kMayHaveBeenRecorded);
    QVERIFY(!controller.isSubmitting());
    // The create is not repeated on its own, as that could record the return twice.
    QCOMPARE(postsTo(kCrcCustomerPost), 1);
    // The lines stay even though the order now shows them as returned, unlike a load by
    // selectOrder, which empties the draft.
    QCOMPARE(controller.draftLines().size(), 2);
    QCOMPARE(controller.reason(), QStringLiteral("Broken"));
    QVERIFY(controller.selectedOrder()->items->at(0).isReturned);
    QVERIFY(toasts().contains(api_messages::kMayHaveBeenRecorded));
  }

  // A serialized receipt line with less than one unit left takes its one serial as quantity 1,
  // which the submit accepts and sends as one item (before, 0.4 could match no serial count).
  void serializedLineUnderAUnitCanBeSent() {
    // Keeps the header of the usual receipt and swaps its lines for a single one with 0.4
    // returnable and 1 serial.
    Json receipt = crcReceipt();
    receipt["items"] = Json::parse(R"([{"id":26,"variant":{"id":18,"name":"Drill"},"quantity":1,
      "returnable_quantity":0.4,"available_serial_count":1,"cost_price":50}])");
    _server->on("GET", kCrcReceiptPath).reply(200, crcWrap("goods_receipt", receipt));
    CreateSupplierReturnController controller;
    CrcPicker picker;
    picker.attach(controller);
    QVERIFY(loadReceipt(controller));
    picker.answers = {crcSerials({80})};
    QVERIFY(addReceipt(controller, controller.selectedReceipt()->items[0]));
    // The limit is the 1 serial available, not 0.4 cut down to nothing.
    QCOMPARE(picker.calls.first().maxCount, 1);
    QCOMPARE(controller.draftLines()[0].quantity, 1.0);
    QCOMPARE(controller.draftTotal(), 50.0);
    QVERIFY(controller.eligibleReceiptItems().empty());
    controller.updateReason(QStringLiteral("Faulty"));
    // Asks the submit's own check directly, so a failure here names the cause before anything is
    // sent.
    QVERIFY(!controller._firstProblem());
    const auto end = awaitTask(controller.submit(_context.get()));
    QVERIFY(end.value && end.value->accepted);
    QCOMPARE(crcItemsSent(lastBody()),
             QByteArray(R"([{"goods_receipt_item_id":26,"variant_id":18,"serial_number_id":80,"serial_number":"SN-80",)"
                        R"("product_name":"Drill","quantity":1,"cost_price":50.0,"total":50.0,"condition":"Sellable"}])"));
  }

  // A slow answer for the first choice arriving after the second's is dropped.
  void overtakenLoadIsDropped() {
    // Order 7 answers after 300 ms and order 9 at once, so the replies arrive in the reverse order
    // of the choices.
    _server->on("GET", kCrcOrderPath).reply(200, crcWrap("order", crcOrder())).delay(std::chrono::milliseconds(300));
    _server->on("GET", "/admin/5/customer-returns/orders/9").reply(200, crcWrap("order", crcOrder(9)));
    CreateCustomerReturnController controller;
    TaskOutcome<void> slow;
    // Started but not awaited, so the second choice is made while this one is on its way. Only the
    // id of the option is filled in.
    auto running = captureTask(controller.selectOrder(_context.get(), CustomerReturnOrderOption{Id::ofInteger(7), {}, {}, {}, {}}), &slow);
    QVERIFY(awaitTask(controller.selectOrder(_context.get(), CustomerReturnOrderOption{Id::ofInteger(9), {}, {}, {}, {}})).finished);
    // Added before the slow answer arrives: if that answer were applied, it would empty the draft
    // and the count below would not be 2.
    controller.addAllEligibleItems();
    // The overtaken task must still come to its end, even though its answer is not used.
    QTRY_VERIFY(slow.finished);
    QCOMPARE(controller.selectedOrder()->id.toText(), QStringLiteral("9"));
    QCOMPARE(controller.draftLines().size(), 2);
    QVERIFY(!controller.isLoading());
  }

  // Two screens' drafts at once, loading in parallel: each keeps its own source and lines and
  // sends its own body.
  void twoDraftsAtOnce() {
    // Order 9 is the slower one, so the draft that starts first gets its answer last.
    _server->on("GET", "/admin/5/customer-returns/orders/9")
        .reply(200, crcWrap("order", crcOrder(9)))
        .delay(std::chrono::milliseconds(100));
    CreateCustomerReturnController a;
    CreateCustomerReturnController b;
    TaskOutcome<void> loadA;
    TaskOutcome<void> loadB;
    auto runA = captureTask(a.selectOrder(_context.get(), CustomerReturnOrderOption{Id::ofInteger(9), {}, {}, {}, {}}), &loadA);
    auto runB = captureTask(b.selectOrder(_context.get(), CustomerReturnOrderOption{Id::ofInteger(7), {}, {}, {}, {}}), &loadB);
    QTRY_VERIFY(loadA.finished && loadB.finished);
    QCOMPARE(a.selectedOrder()->id.toText(), QStringLiteral("9"));
    QCOMPARE(b.selectedOrder()->id.toText(), QStringLiteral("7"));
    // One line for a and two for b, so that the bodies differ in their item count too.
    a.addOrderItem(a.selectedOrder()->items->at(0));
    b.addAllEligibleItems();
    a.updateReason(QStringLiteral("A"));
    b.updateReason(QStringLiteral("B"));
    TaskOutcome<ReturnWrite<CustomerReturn>> sentA;
    TaskOutcome<ReturnWrite<CustomerReturn>> sentB;
    auto postA = captureTask(a.submit(_context.get()), &sentA);
    auto postB = captureTask(b.submit(_context.get()), &sentB);
    QTRY_VERIFY(sentA.finished && sentB.finished);
    QVERIFY(sentA.value->accepted && sentB.value->accepted);
    // Each create is put as reason:order:items, so a mix-up between the drafts would show in the
    // text.
    QStringList seen;
    for (const RecordedRequest& request : _server->requests())
      if (request.method == "POST")
        seen << QStringLiteral("%1:%2:%3")
                    .arg(QString::fromStdString(request.json()["reason"].get<std::string>()))
                    .arg(request.json()["order_id"].get<int>())
                    .arg(request.json()["items"].size());
    // The two creates run in parallel and may reach the server in either order.
    seen.sort();
    QCOMPARE(seen, (QStringList{"A:9:1", "B:7:2"}));
  }

 private:
  // True says that the task ended, which it also does after a 500; a test that needs the order
  // checks selectedOrder or loadError itself.
  bool loadOrder(CreateCustomerReturnController& controller) {
    return awaitTask(controller.selectOrder(_context.get(), CustomerReturnOrderOption{Id::ofInteger(7), {}, {}, {}, {}}))
        .finished;
  }
  bool loadReceipt(CreateSupplierReturnController& controller) {
    return awaitTask(
               controller.selectReceipt(_context.get(), SupplierReturnReceiptOption{Id::ofInteger(8), {}, {}, {}, {}}))
        .finished;
  }
  // False covers a line that was refused, a cancelled or empty pick, and a task that gave no
  // value.
  bool addReceipt(CreateSupplierReturnController& controller, const SupplierReturnReceiptItem& item) {
    const auto end = awaitTask(controller.addReceiptItem(_context.get(), item));
    return end.value.value_or(false);
  }
  // Counts since the server was started or last had its requests cleared; the path must match in
  // full.
  int postsTo(const QByteArray& path) const {
    int count = 0;
    for (const RecordedRequest& request : _server->requests()) count += request.method == "POST" && request.path == path;
    return count;
  }
  // The body is parsed and written out again, so spacing does not matter in comparisons while the
  // order of the keys does.
  QByteArray lastBody() const { return QByteArray::fromStdString(_server->lastRequest().json().dump()); }
  // Joins the two places where a message can appear, the toaster's history first and then the user
  // messages, so the order across the two is not that of time.
  QStringList toasts() const {
    QStringList all;
    for (const Toaster::Toast& toast : Toaster::history()) all << toast.message;
    return all + _messages;
  }

  std::unique_ptr<FakeRestServer> _server;
  std::unique_ptr<AuthTestEnv> _env;
  std::unique_ptr<ClockOverride> _clock;
  std::unique_ptr<QWidget> _context;
  // Filled by the sink connected in init; sourceLoad reads it directly, other tests through
  // toasts().
  QStringList _messages;
};

// As the class is declared in this .cpp, the moc output is included after it.
TAVORO_TEST_MAIN(TstCreateReturnControllers)
#include "tst_create_return_controllers.moc"
