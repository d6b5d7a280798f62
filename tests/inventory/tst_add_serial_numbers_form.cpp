// Adding serial numbers: the parsing, the check and the lot texts as tables; the controller's
// missing count and add gate; against the fake server the form's counters, the refusal before
// sending, a server refusal that keeps the form open, and a save that reloads and closes with true.
#include "inventory/inventory_record_test_env.h"
#include "inventory/variant_details_test_json.h"
#include "screens/admin/inventory/product_variant_details/product_variant_details_controller.h"
#include "screens/admin/inventory/product_variant_details/widgets/product_variant_serial_numbers_tab.h"
#include "screens/admin/inventory/widgets/add_serial_numbers_form.h"
#include "support/await_task.h"
#include "test_registry.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/forms/form_search_picker_field.h"
#include "widgets/shared/toaster.h"

#include <QAbstractButton>
#include <QLabel>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// Three lots with different room for serials. LOT-A has 5 initial less 3 recorded, so 2. The
// second has no initial quantity, so its quantity of 1 counts, less 0, so 1. FULL has 4 less 4, so
// 0. Together that makes 3, the number the counters below start from. The blank code and the
// padded supplier name exercise the trimming in the lot texts.
Json addSerialsLots() {
  return Json::array({Json{{"id", 1}, {"code", "LOT-A"}, {"quantity", 2}, {"initial_quantity", 5}, {"serial_count", 3},
                           {"created_at", "2026-03-02T08:00:00Z"}, {"supplier", Json{{"id", 9}, {"name", " Acme "}}}},
                      Json{{"id", 2}, {"code", " "}, {"quantity", 1}, {"serial_count", 0}},
                      Json{{"id", 3}, {"code", "FULL"}, {"quantity", 4}, {"serial_count", 4}}});
}

}  // namespace

// The first tests call the form's static functions with plain values and load no controller. The
// later ones go through loadController(), which answers the routes, builds a fresh controller and
// waits until its reads have gone out.
class TstAddSerialNumbersForm : public InventoryRecordTest {
  Q_OBJECT

 private slots:
  // The environment starts without a store, and the one chosen here has id 5, which is the 5 in
  // the request paths. The toast history is shared by the tests, so it is emptied for the checks
  // that read its last entry.
  void init() {
    QVERIFY(startInventoryEnv(StoreChoice::None));
    _env->auth().login(QStringLiteral("token"), false, {}, {}, userWith(QStringLiteral("inventory clerk")));
    _env->auth().setSelectedStore(Store::fromJson(Json{{"id", 5}}), false);
    Toaster::receiveUserMessages();
    Toaster::clearHistory();
  }
  void cleanup() {
    // The controller was initialised with the test window, so it goes before the environment is
    // stopped.
    _ctrl.reset();
    stopInventoryEnv();
  }

  void parse_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("serials");
    // Commas, semicolons and line breaks all separate. The text splits into A1, a1 and B2; a1
    // matches A1 without regard to case and is dropped, and the spelling met first stays.
    QTest::newRow("repeats in any case once, first spelling") << "A1, a1; B2" << QStringList{"A1", "B2"};
    // The carriage return must not remain at the end of a serial, and the last line break must not
    // add an empty one.
    QTest::newRow("crlf lines") << "SN-1\r\nSN-2\r\n" << QStringList{"SN-1", "SN-2"};
    QTest::newRow("tabs and blanks trimmed") << "\t X \n\n  Y\t" << QStringList{"X", "Y"};
    QTest::newRow("only separators") << " , ; ,\n ;" << QStringList{};
    // Dropping B as a repeat of b leaves b in its first place; the result is not sorted.
    QTest::newRow("order of first appearance") << "b\na\nB\nc" << QStringList{"b", "a", "c"};
  }
  void parse() {
    QFETCH(QString, text);
    QFETCH(QStringList, serials);
    QCOMPARE(AddSerialNumbersForm::parse(text), serials);
  }

  void validate_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("allowed");
    QTest::addColumn<QString>("lot");  // empty: no lot chosen
    QTest::addColumn<QString>("message");  // empty: valid
    QTest::newRow("nothing entered") << " ,;, " << 5 << "" << "Enter at least one serial number";
    // With no lot chosen the message speaks of the variant; with one chosen it names the lot.
    QTest::newRow("no room on the variant") << "A" << 0 << "" << "Only 0 more can be recorded for this variant";
    QTest::newRow("too many for the lot") << "A\nB\nC" << 2 << "LOT-A" << "Only 2 more can be recorded on LOT-A";
    // Three lines, but two distinct serials, so they fit a room of 2.
    QTest::newRow("repeats count once") << "A\na\nB" << 2 << "LOT-A" << "";
    QTest::newRow("exactly the room") << "A;B" << 2 << "" << "";
  }
  void validate() {
    QFETCH(QString, text);
    QFETCH(int, allowed);
    QFETCH(QString, lot);
    QFETCH(QString, message);
    // The check gets the parsed list, so it counts distinct serials and not lines typed. An empty
    // lot column is turned into no lot at all.
    const auto error = AddSerialNumbersForm::_validate(AddSerialNumbersForm::parse(text), allowed,
                                                       lot.isEmpty() ? std::nullopt : std::optional<QString>(lot));
    QCOMPARE(error.value_or(QString()), message);
  }

  void lotTexts() {
    const QList<ProductStockEntry> lots = [] {
      QList<ProductStockEntry> list;
      for (const Json& lot : addSerialsLots()) list << ProductStockEntry::fromJson(lot);
      return list;
    }();
    const QList<ProductStockEntry> open = AddSerialNumbersForm::_openStocks(lots);
    // The order is kept, so index 0 is LOT-A and index 1 the lot with the blank code.
    QCOMPARE(open.size(), qsizetype(2));  // the full lot is not offered
    QCOMPARE(AddSerialNumbersForm::_stockLabel(open[0]), QStringLiteral("LOT-A"));
    // A code of just blanks counts as no code and gives the general word.
    QCOMPARE(AddSerialNumbersForm::_stockLabel(open[1]), QStringLiteral("Lot"));
    // Open slots are 5 less 3, out of 5. A lot without a date or supplier leaves those parts out
    // together with their separators, as the next line shows.
    QCOMPARE(AddSerialNumbersForm::_stockSubtitle(open[0]), QStringLiteral("2 of 5 slots open · Mar 2, 2026 · Acme"));
    QCOMPARE(AddSerialNumbersForm::_stockSubtitle(open[1]), QStringLiteral("1 of 1 slot open"));
    QCOMPARE(AddSerialNumbersForm::_introText(1),
             QStringLiteral("1 unit of this variant have no serial number recorded. Enter one serial per line."));
    // The room comes first, the number entered second: 2 less 3 is one too many and sets the flag,
    // 3 less 1 leaves two.
    QCOMPARE(AddSerialNumbersForm::_roomText(2, 3), std::make_pair(QStringLiteral("1 too many"), true));
    QCOMPARE(AddSerialNumbersForm::_roomText(3, 1), std::make_pair(QStringLiteral("2 remaining"), false));
  }

  // The missing count sums each lot's room; adding is offered only with every lot page loaded,
  // and the tab's action opens the form with that count.
  void missingCountAndGate() {
    loadController(addSerialsLots(), /*hasNext=*/true);
    QCOMPARE(_ctrl->missingSerialNumberCount(), 3);
    // With another page of lots to come, the 3 above is a partial sum, so adding stays closed.
    QVERIFY(!_ctrl->canAddSerialNumbers());
    auto* tab = new ProductVariantSerialNumbersTab(_ctrl.get(), _window->window.get());
    tab->show();
    QVERIFY(!tab->addButton()->isVisible());
    // The action checks the gate itself as well, so calling it past the hidden button opens
    // nothing.
    QVERIFY(!tab->_openAddSerialNumbers());
    // Here the lots are complete but the variant is not serialized, which alone keeps the gate
    // closed.
    loadController(addSerialsLots(), false, /*serialized=*/false);
    QVERIFY(!_ctrl->canAddSerialNumbers());
    loadController(addSerialsLots(), false);
    QVERIFY(_ctrl->canAddSerialNumbers());
    tab = new ProductVariantSerialNumbersTab(_ctrl.get(), _window->window.get());
    tab->show();
    QVERIFY(tab->addButton()->isVisible());
    QTest::mouseClick(tab->addButton(), Qt::LeftButton);
    // The form opens as an overlay after the click, so it is waited for and not looked up at once.
    AddSerialNumbersForm* form = waitForOverlayChild<AddSerialNumbersForm>(*_window, OverlayPump::Settle);
    QVERIFY(form);
    QVERIFY(form->findChild<QLabel*>(QStringLiteral("add_serials_intro"))->text().contains(QStringLiteral("3 units of")));
  }

  // Counters follow every change and the chosen lot; too many is refused before sending; a
  // refused save keeps the form and its text; an accepted one reloads, toasts and closes with true.
  void formCountersRefusalAndSave() {
    loadController(addSerialsLots(), false);
    // Declared before the runner, which writes into it through a pointer, so it is destroyed after
    // the runner.
    TaskOutcome<std::optional<bool>> outcome;
    // This task ends when the form closes. It is captured and left running, because awaiting it
    // here would block before the test could fill the form in.
    auto runner = captureTask(AddSerialNumbersForm::show(_window->window.get(), _ctrl.get(), _ctrl->missingSerialNumberCount()),
                              &outcome);
    AddSerialNumbersForm* form = waitForOverlayChild<AddSerialNumbersForm>(*_window, OverlayPump::Settle);
    QVERIFY(form);
    QCOMPARE(form->findChild<QLabel*>(QStringLiteral("add_serials_intro"))->text().contains(
                 QStringLiteral("3 units of this variant have no serial number recorded.")),
             true);
    QCOMPARE(form->enteredLabel()->text(), QStringLiteral("0 entered"));
    QCOMPARE(form->remainingLabel()->text(), QStringLiteral("3 remaining"));

    // Parsed to A, B and C, so 3 are entered and 3 less 3 remain.
    form->serialsField()->setText(QStringLiteral("A, a; B\nC"));
    QCOMPARE(form->enteredLabel()->text(), QStringLiteral("3 entered"));
    QCOMPARE(form->remainingLabel()->text(), QStringLiteral("0 remaining"));
    // From now on the room is the lot's and not the variant's: 2 less 3 is one too many, although
    // the text has not changed.
    form->setChosenStock(_ctrl->stocks().first());  // LOT-A, room 2
    QCOMPARE(form->remainingLabel()->text(), QStringLiteral("1 too many"));
    QVERIFY(form->remainingLabel()->property("tooMany").toBool());

    // Emptied so that the count after the click covers that click alone.
    _server->clearRequests();
    // The submit button is looked up from the route around the form.
    auto* submit = _window->topRoute()->findChild<QAbstractButton*>(QStringLiteral("form_submit"));
    QVERIFY(submit);
    QTest::mouseClick(submit, Qt::LeftButton);
    settle();
    QCOMPARE(form->serialsField()->errorText(), QStringLiteral("Only 2 more can be recorded on LOT-A"));
    QCOMPARE(_server->requests().size(), 0);

    // Clearing the lot gives the opener's count back at once.
    form->setChosenStock(std::nullopt);
    QCOMPARE(form->remainingLabel()->text(), QStringLiteral("0 remaining"));
    QVERIFY(!form->remainingLabel()->property("tooMany").toBool());

    const QByteArray addPath = kVariant41Path + "/serial-numbers/add";
    _server->on("POST", addPath).reply(422, Json{{"message", "SN A already exists"}});
    QTest::mouseClick(submit, Qt::LeftButton);
    QVERIFY(_server->waitForRequests(1));
    // Comparing the whole body also shows that no stock_id is sent while no lot is chosen, and
    // that the repeated a is left out.
    QCOMPARE(QString::fromStdString(_server->lastRequest().json().dump()),
             QString::fromStdString(Json{{"serial_numbers", {"A", "B", "C"}}}.dump()));
    // The refusal has been handled once the form is no longer busy. Checking the outcome earlier
    // would pass merely because the reply had not been dealt with.
    QTRY_VERIFY(!form->isBusy());
    QVERIFY(!outcome.finished);
    QCOMPARE(form->serialsField()->text(), QStringLiteral("A, a; B\nC"));
    QCOMPARE(Toaster::history().last().message, QStringLiteral("SN A already exists"));

    _server->clearRequests();
    // The index is into the controller's full lot list, which still includes FULL, and not into
    // the list of open lots.
    form->setChosenStock(_ctrl->stocks()[1]);  // the lot without a code, room 1
    form->serialsField()->setText(QStringLiteral("Z-9"));
    _server->on("POST", addPath).reply(200, Json{{"data", Json{{"created", 1}}}});
    // Set before the click, because a successful add reads the serial numbers again right away.
    // The stocks route still has its answer from loadController().
    _server->on("POST", kVariant41Path + "/serial-numbers").reply(200, variantPageJson(Json::array({Json{{"id", 5}}})));
    QTest::mouseClick(submit, Qt::LeftButton);
    QTRY_VERIFY(outcome.finished);
    // The outer optional says that the task gave a value, the inner one is the form's result, and
    // true stands for a completed save.
    QCOMPARE(outcome.value.value(), std::optional<bool>(true));
    QCOMPARE(QString::fromStdString(_server->requests().first().json().dump()),
             QString::fromStdString(Json{{"serial_numbers", {"Z-9"}}, {"stock_id", 2}}.dump()));
    QStringList after;
    // Cuts off the common path by its length, so the list shows just the order: the add first,
    // then the reads that refresh the serials and the lots.
    for (const RecordedRequest& request : _server->requests()) after << request.path.mid(QByteArray("/admin/5/inventory/products/41").size());
    QCOMPARE(after, (QStringList{"/serial-numbers/add", "/serial-numbers", "/stocks"}));
    QCOMPARE(Toaster::history().last().message, QStringLiteral("1 serial number added"));
    // The total comes from the reloaded page with its one row, not from the created count in the
    // add's reply.
    QCOMPARE(_ctrl->serialNumbersTotal(), 1);
    QVERIFY(!_ctrl->isAddingSerialNumbers());
  }

  // Nothing goes out for an empty list or without a context.
  void addGuards() {
    // This controller never had init() called, so it has no context; the call has to end with
    // false.
    ProductVariantDetailsController idle(Id::ofInteger(41));
    QVERIFY(!awaitTask(idle.addSerialNumbers({QStringLiteral("A")})).value.value());
    loadController(addSerialsLots(), false);
    _server->clearRequests();
    // Here the context is in place, so the empty list is the sole reason for the refusal.
    QVERIFY(!awaitTask(_ctrl->addSerialNumbers({})).value.value());
    QCOMPARE(_server->requests().size(), 0);
  }

 private:
  // Can be called several times in one test: the window is made once and kept, the controller is
  // replaced. The routes are set before init(), which starts the reads.
  void loadController(const Json& lots, bool hasNext, bool serialized = true) {
    if (!_window) _window = std::make_unique<OverlayTestWindow>(QSize(1366, 768));
    answerVariant41(*_server, lots, serialized);
    _server->on("POST", kVariant41Path + "/stocks").reply(200, variantPageJson(lots, hasNext));
    // Requests from earlier loads in the same test are still recorded, so the wait below counts on
    // from this number.
    const int before = int(_server->requests().size());
    _ctrl = std::make_unique<ProductVariantDetailsController>(Id::ofInteger(41));
    _ctrl->init(_window->window.get());
    QTRY_VERIFY(!_ctrl->isLoading());
    // The units read follows the load on its own.
    QVERIFY(_server->waitForRequests(before + 4));
    settle();
  }

  std::unique_ptr<ProductVariantDetailsController> _ctrl;
};

TAVORO_TEST_MAIN(TstAddSerialNumbersForm)
#include "tst_add_serial_numbers_form.moc"
