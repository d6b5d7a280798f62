// The purchase order form's state and its one request: the cost texts, the line operations, the
// checks in their order, the body as sent, the state taken from an order being edited, and the
// create against the fake server (created, accepted without the order, 401, 500, a second call
// while one runs, an update).
#include "po_form_test_env.h"

#include "screens/admin/purchase_orders/purchase_orders_api.h"

#include "test_registry.h"

#include <QSignalSpy>

#include <cstdlib>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// The lines' variant names, in order.
QStringList poFormCtlNames(const PurchaseOrderFormController& form) {
  QStringList names;
  for (const DraftLinePtr& line : form.lines()) names << line->variant.name;
  return names;
}

QByteArray poFormCtlBody(const PurchaseOrderFormController& form) {
  return QByteArray::fromStdString(form.body().dump());
}

}  // namespace

class TstPurchaseOrderFormController : public QObject {
  Q_OBJECT

 private slots:
  void formatCost_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 12.0 << "12";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("one decimal") << 12.5 << "12.50";
    // A stored cost keeps every decimal it has: shown, and so sent again, as the server holds it.
    QTest::newRow("three decimals") << 12.345 << "12.345";
    QTest::newRow("an eighth") << 0.125 << "0.125";
    QTest::newRow("stored below its text") << 1.005 << "1.005";
    QTest::newRow("close to whole") << 12.999 << "12.999";
    QTest::newRow("an edited item's cost") << 4.2 << "4.20";
    QTest::newRow("negative") << -2.5 << "-2.50";
  }
  void formatCost() {
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(PurchaseOrderFormController::_formatCost(value), text);
  }

  // What a line's texts read as, and the sum of the lines.
  void lineArithmetic() {
    PurchaseOrderFormController form;
    DraftLinePtr line = form._appendLine(poFormOption(1, "A"));
    QCOMPARE(line->quantityText, QStringLiteral("1"));
    QCOMPARE(line->costText, QString());
    form.setLineQuantity(line, QStringLiteral(" 7 "));
    form.setLineCost(line, QStringLiteral(" 2.5 "));
    QCOMPARE(line->quantity(), qint64(7));
    QCOMPARE(line->cost(), 2.5);
    DraftLinePtr other = form._appendLine(poFormOption(2, "B", 3.0));
    form.setLineQuantity(other, QStringLiteral("2.5"));  // not a whole number: reads as none
    QCOMPARE(other->quantity(), qint64(0));
    form.setLineQuantity(other, QStringLiteral("4"));
    form.setLineCost(other, QStringLiteral("abc"));
    QCOMPARE(other->cost(), 0.0);
    form.setLineCost(other, QStringLiteral("3"));
    QCOMPARE(form._subtotal(), 7 * 2.5 + 4 * 3.0);
  }

  // Each body over the entries that shape it, as the JSON text that goes out.
  void body_data() {
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("cost");
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QByteArray>("json");
    // The body with one line of variant 15: the day's JSON, the notes, the quantity and the cost.
    auto sent = [](const char* day, const char* notes, const char* quantity, const char* cost) {
      return QByteArray::fromStdString(Json{{"supplier_id", 9},
                                            {"expected_delivery_at", Json::parse(day)},
                                            {"notes", notes},
                                            {"items", Json::array({Json{{"variant_id", 15},
                                                                        {"ordered_quantity", std::atoi(quantity)},
                                                                        {"cost_price", cost}}})}}
                                           .dump());
    };
    QTest::newRow("empty cost, no day, blank notes") << "1" << "" << "   " << QDate() << sent("null", "", "1", "0");
    QTest::newRow("quantity with blanks, integer cost") << " 7 " << "12" << "" << QDate() << sent("null", "", "7", "12");
    QTest::newRow("trailing zero dropped") << "2" << "12.50" << "" << QDate() << sent("null", "", "2", "12.5");
    QTest::newRow("a decimal zero kept") << "2" << "12.0" << "" << QDate() << sent("null", "", "2", "12.0");
    QTest::newRow("every typed decimal") << "2" << "12.345" << "" << QDate() << sent("null", "", "2", "12.345");
    QTest::newRow("unreadable cost") << "2" << "abc" << "" << QDate() << sent("null", "", "2", "0");
    QTest::newRow("the picked day as it is, notes trimmed")
        << "1" << " 5 " << "  call first  " << QDate(2026, 12, 20) << sent("\"2026-12-20\"", "call first", "1", "5");
  }
  void body() {
    QFETCH(QString, quantity);
    QFETCH(QString, cost);
    QFETCH(QString, notes);
    QFETCH(QDate, day);
    QFETCH(QByteArray, json);
    PurchaseOrderFormController form;
    form.setSupplier(poFormOption(9, "Acme"));
    DraftLinePtr line = form._appendLine(poFormOption(15, "Water"));
    form.setLineQuantity(line, quantity);
    form.setLineCost(line, cost);
    form.setNotes(notes);
    if (day.isValid()) form.setExpectedDeliveryAt(day);
    QVERIFY(!form.firstProblem());
    QCOMPARE(poFormCtlBody(form), json);
  }

  // The supplier first, then every quantity, then the lines; a bad quantity on any line counts.
  void checkOrder_data() {
    QTest::addColumn<bool>("supplier");
    QTest::addColumn<QStringList>("quantities");
    QTest::addColumn<QString>("problem");
    const QString supplier = QStringLiteral("Choose a supplier.");
    const QString quantity = QStringLiteral("Every item needs a quantity of at least 1.");
    const QString lines = QStringLiteral("Add at least one item to the order.");
    QTest::newRow("nothing") << false << QStringList() << supplier;
    QTest::newRow("no supplier, bad quantity") << false << QStringList{"0"} << supplier;
    QTest::newRow("no lines") << true << QStringList() << lines;
    for (const char* bad : {"0", "-2", "2.5", "abc", ""})
      QTest::newRow(qPrintable(QStringLiteral("second line %1").arg(bad))) << true << QStringList{"3", bad} << quantity;
    QTest::newRow("all good") << true << QStringList{"1", " 7 "} << QString();
  }
  void checkOrder() {
    QFETCH(bool, supplier);
    QFETCH(QStringList, quantities);
    QFETCH(QString, problem);
    PurchaseOrderFormController form;
    if (supplier) form.setSupplier(poFormOption(9, "Acme"));
    for (const QString& quantity : quantities)
      form.setLineQuantity(form._appendLine(poFormOption(int(form.lines().size()) + 1, "X")), quantity);
    QCOMPARE(form.firstProblem().value_or(QString()), problem);
  }

  // A reorderable list's convention: a move down names the slot below the moved row.
  void reorderLines_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("down one") << 0 << 2 << QStringList{"B", "A", "C", "D"};
    QTest::newRow("to the end") << 0 << 4 << QStringList{"B", "C", "D", "A"};
    QTest::newRow("up") << 3 << 1 << QStringList{"A", "D", "B", "C"};
    QTest::newRow("onto itself") << 1 << 2 << QStringList{"A", "B", "C", "D"};
    QTest::newRow("out of range") << 5 << 0 << QStringList{"A", "B", "C", "D"};
  }
  void reorderLines() {
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QStringList, order);
    PurchaseOrderFormController form;
    for (const char* name : {"A", "B", "C", "D"}) form._appendLine(poFormOption(name, name));
    form._reorderLines(from, to);
    QCOMPARE(poFormCtlNames(form), order);
  }

  // Ids compare by their text: the integer 15 and the text "15" are the same variant.
  void alreadyOnOrder() {
    PurchaseOrderFormController form;
    DraftLinePtr line = form._appendLine(poFormOption(15, "Water"));
    QVERIFY(form._alreadyOnOrder(poFormOption(15, "Water")));
    QVERIFY(form._alreadyOnOrder(poFormOption("15", "Water")));
    QVERIFY(!form._alreadyOnOrder(poFormOption(16, "Juice")));
    QVERIFY(!form._alreadyOnOrder(poFormOption("15", "Water"), line));  // the line being changed
    form._appendLine(poFormOption("15", "Water again"));
    QVERIFY(form._alreadyOnOrder(poFormOption(15, "Water"), line));
  }

  // Another variant brings its last cost when it has one; without one the cost typed stays. The
  // quantity never changes.
  void variantChangeCost_data() {
    QTest::addColumn<std::optional<double>>("lastCost");
    QTest::addColumn<QString>("cost");
    QTest::newRow("with a last cost") << std::optional<double>(8.75) << "8.75";
    QTest::newRow("whole last cost") << std::optional<double>(8.0) << "8";
    QTest::newRow("without one") << std::optional<double>() << "3.10";
  }
  void variantChangeCost() {
    QFETCH(std::optional<double>, lastCost);
    QFETCH(QString, cost);
    PurchaseOrderFormController form;
    DraftLinePtr line = form._appendLine(poFormOption(1, "Old", 2.0));
    QCOMPARE(line->costText, QStringLiteral("2"));
    form.setLineQuantity(line, QStringLiteral("6"));
    form.setLineCost(line, QStringLiteral("3.10"));
    QSignalSpy lineChanged(&form, &PurchaseOrderFormController::lineChanged);
    form._applyVariant(line, poFormOption(2, "New", lastCost));
    QCOMPARE(line->variant.name, QStringLiteral("New"));
    QCOMPARE(line->costText, cost);
    QCOMPARE(line->quantityText, QStringLiteral("6"));
    QCOMPARE(lineChanged.count(), 1);
  }

  // Removing and replacing a line; operations on a line no longer held change nothing.
  void removeAndReplace() {
    PurchaseOrderFormController form;
    DraftLinePtr first = form._appendLine(poFormOption(1, "A"));
    DraftLinePtr second = form._appendLine(poFormOption(2, "B"));
    form.replaceLine(second, poFormOption(3, "C"), QStringLiteral("4"), QStringLiteral("1.5"));
    QCOMPARE(second->variant.name, QStringLiteral("C"));
    QCOMPARE(second->quantity(), qint64(4));
    form._removeLineOf(first);
    QCOMPARE(poFormCtlNames(form), QStringList{QStringLiteral("C")});
    QSignalSpy changed(&form, &PurchaseOrderFormController::changed);
    form.setLineQuantity(first, QStringLiteral("9"));
    form._removeLineOf(first);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(form._subtotal(), 6.0);
  }

  // An order being edited fills the state once: supplier, day, trimmed notes, one line per item
  // with its display name, sku and cost text; it goes back out unchanged by a PUT.
  void editedOrderState() {
    PoFormEnv env;
    const PurchaseOrder order = PurchaseOrder::fromJson(Json{
        {"id", 31},
        {"supplier", Json{{"id", 9}, {"name", "Acme"}}},
        {"expected_delivery_at", "2026-12-24"},
        {"notes", "  rush  "},
        {"items", Json::array({Json{{"variant_id", 15}, {"ordered_quantity", 4}, {"cost_price", 4.2},
                                    {"variant", Json{{"id", 15}, {"name", "1L"}, {"sku", "MW-1"},
                                                     {"product", Json{{"name", "Mineral Water"}}}}}},
                               Json{{"variant_id", "16"}, {"ordered_quantity", 1}, {"cost_price", 5}}})}});
    PurchaseOrderFormController form(order);
    QCOMPARE(form.supplier()->name, QStringLiteral("Acme"));
    QCOMPARE(form.expectedDeliveryAt(), std::optional<QDate>(QDate(2026, 12, 24)));
    QCOMPARE(form.notes(), QStringLiteral("rush"));
    QCOMPARE(int(form.lines().size()), 2);
    QCOMPARE(form.lines()[0]->variant.name, order.items[0].displayName());
    QCOMPARE(form.lines()[0]->variant.sku, std::optional<QString>(QStringLiteral("MW-1")));
    QCOMPARE(form.lines()[0]->costText, QStringLiteral("4.20"));
    QVERIFY(!form.lines()[1]->variant.sku);
    QCOMPARE(form.lines()[1]->costText, QStringLiteral("5"));

    env.server.on("PUT", "/admin/5/purchase-orders/31").reply(200, poFormCreated());
    QSignalSpy saved(&form, &PurchaseOrderFormController::saved);
    awaitTask(form.submit(env.window->window.get()));
    QCOMPARE(env.server.lastRequest().method, QByteArray("PUT"));
    QCOMPARE(env.lastBody(), QByteArray(R"({"supplier_id":9,"expected_delivery_at":"2026-12-24","notes":"rush","items":[)"
                                        R"({"variant_id":15,"ordered_quantity":4,"cost_price":"4.2"},)"
                                        R"({"variant_id":"16","ordered_quantity":1,"cost_price":"5"}]})"));
    QCOMPARE(env.toasts(), QStringList{QStringLiteral("Purchase Order saved.")});
    QCOMPARE(saved.count(), 1);
  }

  // A create against the fake server: the saving signals around it, the toasts, `saved` and the
  // entries after each answer.
  void create_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<Json>("reply");
    QTest::addColumn<QStringList>("toasts");
    QTest::addColumn<int>("saves");
    QTest::addColumn<bool>("withOrder");
    const QString created = QStringLiteral("Purchase Order created.");
    QTest::newRow("created") << 201 << poFormCreated() << QStringList{created} << 1 << true;
    // Made all the same: said once, and `saved` without an order so the host does not offer it again.
    QTest::newRow("accepted without the order") << 200 << Json{{"data", Json::object()}}
                                                << QStringList{PurchaseOrdersApi::kCreatedUnreadable} << 1 << false;
    QTest::newRow("signed out") << 401 << Json{{"message", "Unauthenticated."}} << QStringList() << 0 << false;
    QTest::newRow("refused") << 500 << Json{{"message", "Server is down"}} << QStringList{QStringLiteral("Server is down")}
                             << 0 << false;
  }
  void create() {
    QFETCH(int, status);
    QFETCH(Json, reply);
    QFETCH(QStringList, toasts);
    QFETCH(int, saves);
    QFETCH(bool, withOrder);
    PoFormEnv env;
    env.server.on("POST", kPoFormCreatePath).reply(status, reply);
    PurchaseOrderFormController form;
    poFormFill(form);
    QSignalSpy saving(&form, &PurchaseOrderFormController::savingChanged);
    QSignalSpy saved(&form, &PurchaseOrderFormController::saved);
    awaitTask(form.submit(env.window->window.get()));
    QCOMPARE(env.posts(), 1);
    QCOMPARE(env.lastBody(), kPoFormFilledBody);
    QCOMPARE(saving.count(), 2);
    QCOMPARE(saving.at(0).at(0).toBool(), true);
    QCOMPARE(saving.at(1).at(0).toBool(), false);
    QVERIFY(!form.isSaving());
    if (status != 401) QCOMPARE(env.toasts(), toasts);
    else QVERIFY(!env.toasts().contains(QStringLiteral("Purchase Order created.")));
    QCOMPARE(saved.count(), saves);
    if (saves) {
      const auto order = saved.at(0).at(0).value<std::optional<PurchaseOrder>>();
      QCOMPARE(order.has_value(), withOrder);
      if (order) QCOMPARE(order->reference, QStringLiteral("PO-0077"));
    }
    QCOMPARE(poFormCtlBody(form), kPoFormFilledBody);  // every entry kept
  }

  // The checks toast and send nothing; a second submit while one runs is ignored.
  void checksAndOneAtATime() {
    PoFormEnv env;
    PurchaseOrderFormController form;
    awaitTask(form.submit(env.window->window.get()));
    QCOMPARE(env.toasts(), QStringList{QStringLiteral("Choose a supplier.")});
    QCOMPARE(env.server.requests().size(), 0);

    env.server.on("POST", kPoFormCreatePath).reply(201, poFormCreated()).delay(std::chrono::milliseconds(300));
    poFormFill(form);
    QSignalSpy saved(&form, &PurchaseOrderFormController::saved);
    TaskOutcome<void> firstDone;
    auto first = captureTask(form.submit(env.window->window.get()), &firstDone);
    QVERIFY(form.isSaving());
    awaitTask(form.submit(env.window->window.get()));  // returns at once
    QTRY_VERIFY(firstDone.finished);
    QCOMPARE(env.posts(), 1);
    QCOMPARE(saved.count(), 1);
  }
};

TAVORO_TEST_MAIN(TstPurchaseOrderFormController)
#include "tst_purchase_order_form_controller.moc"
