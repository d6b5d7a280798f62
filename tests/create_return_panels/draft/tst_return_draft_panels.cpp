// Both draft panels over their controllers, which load their sources from the fake server: the
// footer's conditions and the panels' texts as tables, the empty draft, the painted lines (the
// steppers' limits, a click changing only its row, the condition popover, the serials link,
// remove), the source link through the real picker, the header fields' saves, the body the server
// records after the panel built the draft, and screenshots of both twins at both sizes.
#include "screens/admin/create_return/widgets/customer_return_draft_panel.h"
#include "screens/admin/create_return/widgets/supplier_return_draft_panel.h"

#include "app/helpers/app_clock.h"
#include "app/services/theme_service.h"
#include "auth_test_env.h"
#include "overlay_test_window.h"
#include "screens/admin/returns_common/return_source_picker.h"
#include "shared/helpers/format_helper.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "support/screenshots.h"
#include "test_registry.h"
#include "widgets/desktop/edit_in_place/desktop_edit_in_place_dropdown_field.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/edit_in_place/edit_in_place_fields.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace tavoro;
using namespace tavoro::test;

namespace {

using Zone = ReturnDraftLineDelegate::Zone;
using Serials = QList<SupplierReturnSerialSelection>;

// The ids at the end of the first two paths are those in rdpOrder() and rdpReceipt(), and the
// tests pass the same 7 and 8 to selectOrder and selectReceipt. Change them together, or a request
// no longer meets the reply registered in init().
const QByteArray kRdpOrderPath = "/admin/5/customer-returns/orders/7";
const QByteArray kRdpReceiptPath = "/admin/5/supplier-returns/goods-receipts/8";
const QByteArray kRdpOrderSearch = "/admin/5/customer-returns/orders/search";

// A plain line of 3 at 100 for all, and a phone with its serial.
Json rdpOrder() {
  // Cable has price 0 and total 100 for 3 pieces, so its unit price has to come from 100 / 3 =
  // 33.33…; the footer, the spoken text and the sent body are checked against that. The blanks
  // around IMEI-1 are there to be trimmed: later checks expect it without them.
  return Json::parse(R"({"id":7,"reference":"SO-7","customer":{"id":40,"name":"Ana"},"items":[
    {"id":1,"product_id":11,"product_name":"Cable","quantity":3,"price":0,"total":100},
    {"id":2,"product_id":12,"product_name":"Phone","variant":"Black","quantity":1,"price":500,
     "serial_number_id":14,"serial_number":" IMEI-1 "}]})");
}

// 21 with 2.5 returnable, 22 serialized (3), 25 half a unit left.
Json rdpReceipt() {
  // Three shapes of the product: nested in the variant (21), a flat product_id (22) and a variant
  // alone (25). The serial count comes as the string "3". In the draft these become rows 0, 1 and
  // 2, which supplierLines addresses by index.
  return Json::parse(R"({"id":8,"reference":"GR-8","supplier":{"id":30,"name":"Acme"},"items":[
    {"id":21,"variant":{"id":12,"name":"Red","product":{"id":11,"name":"Cable"}},"quantity":5,
     "returnable_quantity":2.5,"cost_price":10},
    {"id":22,"product_id":13,"variant":{"id":14,"name":"Router"},"quantity":3,"cost_price":100,
     "available_serial_count":"3"},
    {"id":25,"variant":{"id":17,"name":"Paint"},"quantity":1,"returnable_quantity":0.5,"cost_price":8}]})");
}

// The envelope the endpoints answer with: rdpWrap("order", x) gives {"data":{"order":x}}. The key
// differs per endpoint, so it must fit the path it is registered for.
Json rdpWrap(const char* key, const Json& record) { return Json{{"data", Json{{key, record}}}}; }

// The label follows from the id, so rdpSerials({1, 2}) must show up in the panel as "SN-1, SN-2".
Serials rdpSerials(std::initializer_list<int> ids) {
  Serials serials;
  for (int id : ids) serials.append({Id::ofInteger(id), QStringLiteral("SN-%1").arg(id)});
  return serials;
}

// Returns null after naming the missing child in a warning. A caller that dereferences the result
// directly relies on the child being there.
template <typename T>
T* rdpFind(QWidget* root, const char* name) {
  T* found = root->findChild<T*>(QString::fromLatin1(name));
  if (!found) qWarning("no %s", name);
  return found;
}

// A missing label reads as an empty text, so a comparison with a real text fails with a message
// instead of crashing.
QString rdpText(QWidget* root, const char* name) {
  QLabel* label = rdpFind<QLabel>(root, name);
  return label ? label->text() : QString();
}

// The zone's rectangle is in viewport coordinates, so the click goes to the viewport and not to
// the list. A disabled stepper end still has a rectangle and can be clicked; a zone that is not
// painted has none. QVERIFY2 leaves just this helper: the test is marked failed but its next lines
// still run.
void rdpClickZone(ReturnDraftLineList* list, int row, Zone zone) {
  const QRect area = list->zoneRect(row, zone);
  QVERIFY2(area.isValid(), "zone not shown");
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, area.center());
}

}  // namespace

// One object serves all the tests, so whatever a test must find fresh is rebuilt in init().
// Controllers and panels belong to the tests themselves.
class TstReturnDraftPanels : public QObject {
  Q_OBJECT

 private slots:
  // The order matters: the server has to exist before useApiBase() can take its address, and the
  // session, the clock and the replies are in place before a test builds its first controller.
  void init() {
    _timings = std::make_unique<TimingsOverride>(instantOverlays());
    _server = std::make_unique<FakeRestServer>();
    QVERIFY(useApiBase(_server->apiUrl()));
    _env = std::make_unique<AuthTestEnv>();
    signInStoreAdmin(*_env);
    // 20:00 UTC is still Mar 1 in UTC and in New York, but already Mar 2 from UTC+4 eastward. A
    // return date taken from the wrong zone would therefore come out as 2024-03-01 and fail
    // customerLines and customerBodyAsSent.
    _clock = std::make_unique<ClockOverride>(QDateTime(QDate(2024, 3, 1), QTime(20, 0), Qt::UTC));
    _server->on("GET", kRdpOrderPath).reply(200, rdpWrap("order", rdpOrder()));
    _server->on("GET", kRdpReceiptPath).reply(200, rdpWrap("goods_receipt", rdpReceipt()));
    _window = std::make_unique<OverlayTestWindow>(QSize(1366, 768));
  }
  // Released in the reverse order of init(): the window takes along the panels that were put into
  // its layout, while the server and the session they were built with still exist. The overlay
  // timings are restored last.
  void cleanup() {
    _window.reset();
    _clock.reset();
    _env.reset();
    _server.reset();
    _timings.reset();
  }

  // Each condition alone keeps the button off; all six turn it on.
  void footerConditions_data() {
    // The columns stand in the order in which footerConditions() fills the argument of
    // returnDraftCanSubmit. The first row is the base case, and each later row changes one value
    // of it.
    QTest::addColumn<bool>("submitting");
    QTest::addColumn<bool>("source");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("conditions");
    QTest::addColumn<bool>("serials");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("all hold") << false << true << 2 << "Broken" << true << true << true;
    QTest::newRow("submitting") << true << true << 2 << "Broken" << true << true << false;
    QTest::newRow("no source") << false << false << 2 << "Broken" << true << true << false;
    QTest::newRow("no line") << false << true << 0 << "Broken" << true << true << false;
    // Three blanks are not an empty string, so this row holds only if the reason is trimmed before
    // it is tested.
    QTest::newRow("blank reason") << false << true << 2 << "   " << true << true << false;
    QTest::newRow("a line without condition") << false << true << 2 << "Broken" << false << true << false;
    QTest::newRow("serials not matching") << false << true << 2 << "Broken" << true << false << false;
  }
  void footerConditions() {
    QFETCH(bool, submitting);
    QFETCH(bool, source);
    QFETCH(int, lines);
    QFETCH(QString, reason);
    QFETCH(bool, conditions);
    QFETCH(bool, serials);
    QFETCH(bool, enabled);
    // The braces fill the fields by position. Several of them are bools, so swapping two would
    // still compile and would test another condition than the row's name says.
    QCOMPARE(returnDraftCanSubmit({submitting, source, lines, reason, conditions, serials}), enabled);
  }

  // The word searches, the quantity text, the serial text and when serials match.
  void textsAndMatches() {
    // Case is ignored: "dam" finds "Damaged".
    QCOMPARE(returnDraftWordMatches(kReturnConditions, QStringLiteral("dam")), QStringList{"Damaged"});
    // The query is trimmed first; with its blanks kept, " S " would not be found in "Sellable".
    QCOMPARE(returnDraftWordMatches(kReturnConditions, QStringLiteral(" S ")), QStringList{"Sellable"});
    // An empty query keeps the whole list in its own order, which is what a freshly opened popover
    // shows.
    QCOMPARE(returnDraftWordMatches(kReturnConditions, QString()), kReturnConditions);
    QCOMPARE(returnDraftWordMatches(kCustomerReturnRefundMethods, QStringLiteral("card")), QStringList{"Card"});
    // The match may sit anywhere in the text: "RE" is found inside "Store Credit" as well as at
    // the start of "Replacement". A search by word starts alone would lose the first.
    QCOMPARE(returnDraftWordMatches(kCustomerReturnRefundMethods, QStringLiteral("RE")),
             (QStringList{"Store Credit", "Replacement"}));

    // Whole numbers show no decimals, and fractions keep the digits they have without trailing
    // zeros, up to the three of 0.125 here.
    QCOMPARE(returnDraftQuantityText(3), QStringLiteral("3"));
    QCOMPARE(returnDraftQuantityText(2.5), QStringLiteral("2.5"));
    QCOMPARE(returnDraftQuantityText(0.125), QStringLiteral("0.125"));

    // Three forms by count: nothing for none, "SN:" for a single serial, and the count followed by
    // the list from two on.
    QCOMPARE(returnDraftSerialText({}), QString());
    QCOMPARE(returnDraftSerialText(rdpSerials({1})), QStringLiteral("SN: SN-1"));
    QCOMPARE(returnDraftSerialText(rdpSerials({1, 2})), QStringLiteral("2 serials: SN-1, SN-2"));
    // With neither a variant nor a serial text the line shows a dash rather than an empty row;
    // with both, they are joined by a middle dot.
    QCOMPARE(returnDraftSubLine(std::nullopt, QString()), QStringLiteral("—"));
    QCOMPARE(returnDraftSubLine(QStringLiteral("Red"), QStringLiteral("SN: A")), QStringLiteral("Red · SN: A"));

    // 0.4 rounds to 0, which would equal a count of 0, so the case of no serials has to be refused
    // apart from the comparison. Below, 2.5 rounds to 3: three serials match it and two do not.
    QVERIFY(!returnDraftSerialsMatch(0, 0.4));  // none chosen never matches
    QVERIFY(returnDraftSerialsMatch(2, 2));
    QVERIFY(returnDraftSerialsMatch(3, 2.5));  // halves away from zero
    QVERIFY(!returnDraftSerialsMatch(2, 2.5));
  }

  // No source: the link reads "Select …", the hint for a missing source, 0 everywhere, no submit.
  void emptyDrafts() {
    CreateCustomerReturnController customer;
    CreateSupplierReturnController supplier;
    int submits = 0;
    CustomerReturnDraftPanel c(&customer, [&] { ++submits; });
    SupplierReturnDraftPanel s(&supplier, [&] { ++submits; });
    // The first entry spells out the tuple type with the base class pointer; without it the two
    // panel types could not share one list. The loop then puts both panels through the same
    // checks.
    for (auto [panel, select, hint] :
         {std::tuple<ReturnDraftPanelBase*, QString, QString>{&c, "Select order", "Select an order, then add items from the left."},
          {&s, "Select receipt", "Select a goods receipt, then add items from the left."}}) {
      QCOMPARE(panel->sourceLink()->params().text, select);
      QVERIFY(panel->sourceLink()->params().isEmpty);
      QCOMPARE(rdpText(panel, "draft_hint"), hint);
      QCOMPARE(rdpText(panel, "draft_count"), QStringLiteral("0"));
      QCOMPARE(rdpText(panel, "draft_footer_count"), QStringLiteral("0 item(s)"));
      // The expected amount goes through the same formatter as the panel, so the test does not
      // depend on the currency's symbol or separators.
      QCOMPARE(rdpText(panel, "draft_footer_total"), FormatHelper::currency(0));
      QVERIFY(!panel->submitButton()->hasAction());
      QCOMPARE(panel->reasonField()->params().emptyDisplayText, std::optional<QString>(QStringLiteral("Add reason")));
      // A missing reason is marked as an error from the start, before the user has touched the
      // field.
      QVERIFY(panel->reasonField()->params().isError);
      QVERIFY(panel->itemsCard());
    }
  }

  // A customer draft: the source text and hint, the plain line's stepper within 1..3 (one row
  // changed per click, nothing on a disabled end), the serial line fixed, the condition popover
  // filtering and saving, remove, and the reason, notes and refund saves trimmed.
  void customerLines() {
    CreateCustomerReturnController controller;
    int submits = 0;
    auto* panel = new CustomerReturnDraftPanel(&controller, [&] { ++submits; });
    // The panel is made without a parent; adding it to the layout hands it to the window, which
    // deletes it in cleanup().
    _window->window->layout()->addWidget(panel);
    // The option carries the id alone, so the "SO-7 · Ana" checked next can only have come from
    // the server's reply. "finished" tells that the task came to its end.
    QVERIFY(awaitTask(controller.selectOrder(panel, CustomerReturnOrderOption{.id = Id::ofInteger(7)})).finished);
    QCOMPARE(panel->sourceLink()->params().text, QStringLiteral("SO-7 · Ana"));
    QCOMPARE(rdpText(panel, "draft_hint"), QStringLiteral("Add items from the order on the left."));
    // 15:00 on Mar 1 in New York is Mar 2 for the company: the field shows the day that is sent.
    QCOMPARE(panel->dateField()->value(), std::optional<QDate>(QDate(2024, 3, 2)));
    controller.addAllEligibleItems();
    QCOMPARE(rdpText(panel, "draft_count"), QStringLiteral("2"));
    QCOMPARE(rdpText(panel, "draft_footer_count"), QStringLiteral("2 item(s)"));
    // 600 is Cable's total of 100 for all 3 pieces plus the phone's 500; each line starts with its
    // full quantity.
    QCOMPARE(rdpText(panel, "draft_footer_total"), FormatHelper::currency(600));
    // isHidden() asks about the label's own state, so it gives the same answer whether or not the
    // window around it is on screen.
    QVERIFY(rdpFind<QLabel>(panel, "draft_hint")->isHidden());

    ReturnDraftLineList* list = panel->lineList();
    // Gives the event loop time to lay out the new rows; zoneRect() and the clicks below need
    // their final places.
    QTest::qWait(50);
    const ReturnDraftLineModel* model = list->lineModel();
    QCOMPARE(model->lineAt(1)->subLine, QStringLiteral("Black · SN: IMEI-1"));
    // A fixed quantity has no stepper at all, which differs from a stepper end at its limit: that
    // one keeps its rectangle and is merely disabled.
    QVERIFY(!list->zoneRect(1, Zone::minus).isValid() && !list->zoneRect(1, Zone::plus).isValid());

    // The spies start after the lines were added, so they count the steps alone.
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(model, &QAbstractItemModel::modelReset);
    rdpClickZone(list, 0, Zone::plus);  // at 3 of 3: nothing
    QCOMPARE(controller.draftLines()[0].quantity, 3.0);
    // The third click meets the lower limit: 3 → 2 → 1, then 1 again. That is why two change
    // signals are expected below for three clicks, and none for the click on plus before them.
    for (double expected : {2.0, 1.0, 1.0}) {
      rdpClickZone(list, 0, Zone::minus);
      QCOMPARE(controller.draftLines()[0].quantity, expected);
    }
    QCOMPARE(changed.size(), 2);
    // The two arguments are the first and the last changed index; both being row 0 means that the
    // phone's row was not signalled along with it.
    for (const auto& args : changed) {
      QCOMPARE(args[0].toModelIndex().row(), 0);
      QCOMPARE(args[1].toModelIndex().row(), 0);
    }
    QCOMPARE(reset.size(), 0);
    // One Cable is left at its unrounded unit price: 33.33… + 500 shows as 533.33.
    QCOMPARE(rdpText(panel, "draft_footer_total"), FormatHelper::currency(100.0 / 3 + 500));

    // The condition popover lists the three words, "dam" leaves "Damaged", a click saves it.
    rdpClickZone(list, 1, Zone::condition);
    // The list has one condition field for its lines, opened for the line that was clicked. Its
    // dropdown is not there at once, so the test polls for it before reading the rows.
    auto* field = list->conditionField();
    QTRY_VERIFY(field->dropdown());
    QCOMPARE(field->dropdown()->rowCount(), 3);
    QTest::keyClicks(field->dropdown()->searchBox(), QStringLiteral("dam"));
    QTRY_COMPARE(field->dropdown()->rowCount(), 1);
    QTest::mouseClick(field->dropdown()->rowWidgets()[0], Qt::LeftButton);
    QTRY_COMPARE(controller.draftLines()[1].condition, std::optional<QString>(QStringLiteral("Damaged")));
    QTRY_VERIFY(!field->popover()->isOpen());

    // Header fields: a blank reason is refused, saves go trimmed.
    const auto reason = panel->reasonField()->params();
    QCOMPARE(reason.validator(QStringLiteral("   ")), std::optional<QString>(QStringLiteral("Reason is required")));
    // Lines, conditions and serials already hold here, so the missing reason alone keeps the
    // button without an action.
    QVERIFY(!panel->submitButton()->hasAction());
    // Calls the save handler directly, without typing into the field, so the trimming seen here is
    // done behind the field and not by its editor.
    QVERIFY(awaitTask(reason.onSave(QStringLiteral("  Broken  "))).finished);
    QCOMPARE(controller.reason(), QStringLiteral("Broken"));
    QVERIFY(!panel->reasonField()->params().isError);
    QVERIFY(awaitTask(panel->notesField()->params().onSave(QStringLiteral(" Box torn\n"))).finished);
    QCOMPARE(controller.notes(), QStringLiteral("Box torn"));
    const auto refund = panel->refundField()->params();
    // The refund search is a task, so it is awaited and its value read. It returns the same two
    // words as the plain search in textsAndMatches().
    QCOMPARE(*awaitTask(refund.search(QStringLiteral("re"))).value, (QList<QString>{"Store Credit", "Replacement"}));
    QVERIFY(awaitTask(refund.onSave(QStringLiteral("Store Credit"))).finished);
    QCOMPARE(controller.refundMethod(), std::optional<QString>(QStringLiteral("Store Credit")));
    QCOMPARE(panel->refundField()->params().valueText, QStringLiteral("Store Credit"));

    // Everything holds: the button calls the screen once per click.
    QVERIFY(panel->submitButton()->hasAction());
    QTest::mouseClick(panel->submitButton(), Qt::LeftButton);
    QCOMPARE(submits, 1);

    // With Cable removed, the phone moves up to row 0, where its title is looked for below.
    rdpClickZone(list, 0, Zone::remove);
    QCOMPARE(controller.draftLines().size(), 1);
    QCOMPARE(rdpText(panel, "draft_count"), QStringLiteral("1"));
    QCOMPARE(model->lineAt(0)->title, QStringLiteral("Phone"));
  }

  // The lines by keys, as their clicks: + and − step the focused line (nothing past its bounds or
  // on a fixed one), Up and Down move between lines, Tab reaches the condition, whose Enter opens
  // its picker, Shift+Tab goes back and out, Delete removes the line and the next one keeps the keys.
  void customerLinesByKeys() {
    CreateCustomerReturnController controller;
    auto* panel = new CustomerReturnDraftPanel(&controller, [] {});
    _window->window->layout()->addWidget(panel);
    QVERIFY(awaitTask(controller.selectOrder(panel, CustomerReturnOrderOption{.id = Id::ofInteger(7)})).finished);
    ReturnDraftLineList* list = panel->lineList();
    // Without lines the list has nothing to act on, so the Tab key must skip it; it becomes
    // reachable with the first line and is skipped again after the last one is deleted.
    QCOMPARE(list->focusPolicy(), Qt::NoFocus);  // no line yet
    controller.addAllEligibleItems();
    QTest::qWait(50);
    QCOMPARE(list->focusPolicy(), Qt::TabFocus);
    // Keyboard focus goes to the active window only, hence this call before setFocus() and the
    // polling after it.
    _window->window->activateWindow();
    list->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(list->hasFocus());
    QCOMPARE(list->focusRow(), 0);

    QTest::keyClick(list, Qt::Key_Plus);  // 3 of 3
    QCOMPARE(controller.draftLines()[0].quantity, 3.0);
    QTest::keyClick(list, Qt::Key_Minus);
    QTest::keyClick(list, Qt::Key_Minus);
    QCOMPARE(controller.draftLines()[0].quantity, 1.0);
    QTest::keyClick(list, Qt::Key_Plus);
    QCOMPARE(controller.draftLines()[0].quantity, 2.0);
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->focusRow(), 1);
    QTest::keyClick(list, Qt::Key_Minus);  // the serial line's quantity is fixed
    QCOMPARE(controller.draftLines()[1].quantity, 1.0);

    // The list handles this Tab itself: the key moves from the line to its condition, and the
    // widget keeps the focus.
    QTest::keyClick(list, Qt::Key_Tab);
    QCOMPARE(list->focusZone(), Zone::condition);
    QVERIFY(list->hasFocus());
    QTest::keyClick(list, Qt::Key_Return);
    auto* field = list->conditionField();
    QTRY_VERIFY(field->dropdown());
    QTest::keyClicks(field->dropdown()->searchBox(), QStringLiteral("dam"));
    QTRY_COMPARE(field->dropdown()->rowCount(), 1);
    QTest::mouseClick(field->dropdown()->rowWidgets()[0], Qt::LeftButton);
    QTRY_COMPARE(controller.draftLines()[1].condition, std::optional<QString>(QStringLiteral("Damaged")));
    QTRY_VERIFY(!field->popover()->isOpen());

    // The focus reason tells the list from which side it is entered. Coming backwards it starts at
    // the condition, the line's last control, while the forward entry at the start of the test
    // began at the line itself.
    list->setFocus(Qt::BacktabFocusReason);  // Shift+Tab from after the list: the line's last control
    QTRY_VERIFY(list->hasFocus());
    QCOMPARE(list->focusZone(), Zone::condition);
    // Zone::none means that the line as a whole has the keys. The widget still has the focus, so
    // Up and Delete below act on lines.
    QTest::keyClick(list, Qt::Key_Backtab);
    QCOMPARE(list->focusZone(), Zone::none);
    QVERIFY(list->hasFocus());
    // Up goes from the phone in row 1 to Cable in row 0, which Delete then removes. The phone
    // takes over row 0 and the focus stays with it, so the next Delete removes the phone.
    QTest::keyClick(list, Qt::Key_Up);
    QTest::keyClick(list, Qt::Key_Delete);
    QCOMPARE(controller.draftLines().size(), 1);
    QCOMPARE(controller.draftLines()[0].productName, QStringLiteral("Phone"));
    QTRY_VERIFY(list->hasFocus());
    QCOMPARE(list->focusRow(), 0);
    QTest::keyClick(list, Qt::Key_Delete);
    QVERIFY(controller.draftLines().isEmpty());
    QCOMPARE(list->focusPolicy(), Qt::NoFocus);
    QVERIFY(!list->hasFocus());
  }

  // A screen reader sees the lines as the list's items with every painted text, and each line's
  // controls as buttons named for it, a stepper end at its bound disabled; pressing one is its click.
  void draftLinesInTheTree() {
    CreateCustomerReturnController controller;
    auto* panel = new CustomerReturnDraftPanel(&controller, [] {});
    _window->window->layout()->addWidget(panel);
    QVERIFY(awaitTask(controller.selectOrder(panel, CustomerReturnOrderOption{.id = Id::ofInteger(7)})).finished);
    controller.addAllEligibleItems();
    QTest::qWait(50);
    QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(panel->lineList());
    QCOMPARE(tree->role(), QAccessible::List);
    QAccessibleInterface* cable = tree->child(0);
    QCOMPARE(cable->role(), QAccessible::ListItem);
    QCOMPARE(cable->text(QAccessible::Name), QStringLiteral("Cable"));
    // The spoken text carries the unit price and the total, 33.33 and 100 for the three pieces,
    // formatted as on screen.
    QCOMPARE(cable->text(QAccessible::Description),
             QStringLiteral("Cable, condition Sellable, quantity 3 × %1, total %2")
                 .arg(FormatHelper::currency(100.0 / 3), FormatHelper::currency(100)));
    // The order of the children matters below: 0 removes, 1 is the condition, 2 decreases and 3
    // increases. At 3 of 3 the increase button is still listed, only disabled, so the indexes do
    // not shift.
    QStringList names;
    for (int i = 0; i < cable->childCount(); ++i) names << cable->child(i)->text(QAccessible::Name);
    QCOMPARE(names, (QStringList{"Remove Cable", "Condition of Cable: Sellable", "Decrease quantity of Cable",
                                 "Increase quantity of Cable"}));
    QAccessibleInterface* plus = cable->child(3);
    QVERIFY(plus->state().disabled);
    QCOMPARE(plus->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
             QStringList{"+"});
    // Accessibility rectangles are in screen coordinates while zoneRect() is relative to the
    // viewport, so the corner is mapped and the size taken as it is.
    QCOMPARE(plus->rect(), QRect(panel->lineList()->viewport()->mapToGlobal(
                                     panel->lineList()->zoneRect(0, Zone::plus).topLeft()),
                                 panel->lineList()->zoneRect(0, Zone::plus).size()));
    cable->child(2)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(controller.draftLines()[0].quantity, 2.0);
    // The child is fetched again after the step: from 3 to 2 there is room to increase, so the
    // button must no longer be disabled.
    QVERIFY(!tree->child(0)->child(3)->state().disabled);
    QAccessibleInterface* phone = tree->child(1);
    // The first 30 characters end just inside the word "condition". They cover the title, the
    // variant and the trimmed serial, and leave the rest to the Cable check above.
    QCOMPARE(phone->text(QAccessible::Description).left(30), QStringLiteral("Phone, Black · SN: IMEI-1, con"));
    QCOMPARE(phone->childCount(), 2);  // a fixed quantity has no stepper
    phone->child(0)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(controller.draftLines().size(), 1);
  }

  // The panel builds the whole draft, the screen's callback sends it: the body as recorded.
  void customerBodyAsSent() {
    CreateCustomerReturnController controller;
    _server->on("POST", "/admin/5/customer-returns").reply(201, rdpWrap("customer_return", Json{{"id", 90}}));
    // Declared before the panel because the callback captures it by reference, and filled once the
    // panel exists. As a QPointer it turns null if the panel is deleted.
    QPointer<QWidget> context;
    auto* panel = new CustomerReturnDraftPanel(&controller, [&] {
      // A button's callback cannot wait for a task, so the submit is started and left to run; the
      // test follows it through the server and isSubmitting().
      runDetached(controller.submit(context), QStringLiteral("test submit"));
    });
    context = panel;
    _window->window->layout()->addWidget(panel);
    QVERIFY(awaitTask(controller.selectOrder(panel, CustomerReturnOrderOption{.id = Id::ofInteger(7)})).finished);
    controller.addAllEligibleItems();
    QTest::qWait(50);
    rdpClickZone(panel->lineList(), 0, Zone::minus);
    QVERIFY(awaitTask(panel->reasonField()->params().onSave(QStringLiteral(" Broken "))).finished);
    QVERIFY(awaitTask(panel->refundField()->params().onSave(QStringLiteral("Cash"))).finished);
    QTest::mouseClick(panel->submitButton(), Qt::LeftButton);
    // The loads before this were GET requests, so polling for a POST waits for the submit to reach
    // the server.
    QTRY_COMPARE(_server->lastRequest().method, QByteArray("POST"));
    // Compared as text, so the order of the keys and the form of the numbers count too. Two of the
    // three Cables are returned: the unit price goes out unrounded as 33.333333333333336, the
    // total rounded from 66.666… to 66.67. Notes that were never entered are left out, and the
    // reason and the serial go trimmed.
    QCOMPARE(QByteArray::fromStdString(_server->lastRequest().json().dump()),
             QByteArray(R"({"order_id":7,"customer_id":40,"return_date":"2024-03-02","reason":"Broken",)"
                        R"("refund_method":"Cash","items":[)"
                        R"({"order_item_id":1,"product_id":11,"product_name":"Cable","quantity":2.0,)"
                        R"("unit_price":33.333333333333336,"total":66.67,"condition":"Sellable"},)"
                        R"({"order_item_id":2,"product_id":12,"serial_number_id":14,"serial_number":"IMEI-1",)"
                        R"("product_name":"Phone","quantity":1.0,"unit_price":500.0,"total":500.0,)"
                        R"("condition":"Sellable"}]})"));
    // The request being recorded does not mean that its reply was handled, so the label is read
    // only after the controller is done.
    QTRY_VERIFY(!controller.isSubmitting());
    QCOMPARE(panel->submitButton()->label(), QStringLiteral("Submit Return"));
  }

  // A supplier draft: 2.5 returnable steps 2.5 → 1.5 → 1 and back 2 → 2.5; half a unit is fixed
  // by its bound (both ends off); the serialized line's text, link and warning follow its serials,
  // and the link reopens the picker.
  void supplierLines() {
    CreateSupplierReturnController controller;
    QList<Serials> initials;
    QList<std::optional<Serials>> answers{rdpSerials({1, 2}), Serials{}};
    // This lambda is a coroutine and its captures live in the lambda object, so that object must
    // outlast the call; the controller keeps it in serialPicker.
    controller.serialPicker = [&](QPointer<QWidget>, QList<Id>, Id, QString, int,
                                  Serials initial) -> QCoro::Task<std::optional<Serials>> {
      initials << initial;
      co_return answers.isEmpty() ? std::nullopt : answers.takeFirst();
    };
    auto* panel = new SupplierReturnDraftPanel(&controller, [] {});
    _window->window->layout()->addWidget(panel);
    QVERIFY(awaitTask(controller.selectReceipt(panel, SupplierReturnReceiptOption{.id = Id::ofInteger(8)})).finished);
    QCOMPARE(panel->sourceLink()->params().text, QStringLiteral("GR-8 · Acme"));
    // Awaited, unlike the customer's version, because adding a serialized line has to wait for the
    // picker's answer.
    QVERIFY(awaitTask(controller.addAllEligibleItems(panel)).finished);
    QCOMPARE(controller.draftLines().size(), 3);
    QVERIFY(awaitTask(panel->reasonField()->params().onSave(QStringLiteral("Wrong"))).finished);
    QTest::qWait(50);

    ReturnDraftLineList* list = panel->lineList();
    const ReturnDraftLineModel* model = list->lineModel();
    QCOMPARE(controller.draftLines()[0].quantity, 2.5);
    QVERIFY(!list->lineDelegate()->zoneEnabled(*model->lineAt(0), Zone::plus));
    // A step is 1, kept between 1 and the returnable 2.5: 2.5 → 1.5, then 0.5 is raised to 1, and
    // a further minus changes nothing. Upward 1 → 2, then 3 is cut to 2.5, where it stays.
    for (auto [zone, expected] : {std::pair{Zone::minus, 1.5}, {Zone::minus, 1.0}, {Zone::minus, 1.0},
                                  {Zone::plus, 2.0}, {Zone::plus, 2.5}, {Zone::plus, 2.5}}) {
      rdpClickZone(list, 0, zone);
      QCOMPARE(controller.draftLines()[0].quantity, expected);
    }
    QCOMPARE(model->lineAt(0)->subLine, QStringLiteral("Red"));

    const ReturnDraftLineView* serialized = model->lineAt(1);
    // The receipt has 3 of this item but two serials were chosen, and they still match: the line's
    // quantity follows the serials, which is why it has no stepper.
    QCOMPARE(serialized->subLine, QStringLiteral("2 serials: SN-1, SN-2"));
    QVERIFY(serialized->fixedQuantity && serialized->serialsMatch);
    QVERIFY(!list->zoneRect(1, Zone::minus).isValid());
    // The upper bound of 0.5 lies below the usual minimum of 1, so there is no step to take in
    // either direction. The ends are disabled, and the line does not stop the submit.
    const ReturnDraftLineView* half = model->lineAt(2);
    QCOMPARE(half->quantity, 0.5);
    QVERIFY(!list->lineDelegate()->zoneEnabled(*half, Zone::minus) && !list->lineDelegate()->zoneEnabled(*half, Zone::plus));
    QVERIFY(panel->submitButton()->hasAction());

    // "Change serials" reopens the picker with the two ticked; an empty answer leaves none.
    rdpClickZone(list, 1, Zone::serials);
    // The first call came from adding the line, so the second entry belongs to this click.
    QTRY_COMPARE(initials.size(), 2);
    QCOMPARE(initials[1].size(), 2);
    QTRY_VERIFY(controller.draftLines()[1].serials.isEmpty());
    // The line is asked from the model again: a pointer taken before the change need not lead to
    // the current line.
    QVERIFY(!model->lineAt(1)->serialsMatch);
    QCOMPARE(model->lineAt(1)->subLine, QStringLiteral("—"));
    QVERIFY(!panel->submitButton()->hasAction());
    QVERIFY(!list->zoneRect(0, Zone::serials).isValid());  // plain lines have no link
  }

  // The source link opens the real order picker; the chosen row is loaded and the draft emptied,
  // the header kept. A picker closed without a choice changes nothing.
  void sourceLinkChoosesThroughThePicker() {
    // The outer "data" is the envelope and the inner one the list of rows, beside its paging
    // fields. The row has no items, so the draft's order has to be loaded separately after the
    // choice.
    _server->on("POST", kRdpOrderSearch)
        .reply(200, Json{{"data", Json{{"data", Json::array({Json{{"id", 7}, {"reference", "SO-7"},
                                                                     {"customer", Json{{"id", 40}, {"name", "Ana"}}}}})},
                                        {"total", 1}, {"page", 1}, {"last_page", 1}, {"limit", 20},
                                        {"has_next_page", false}, {"has_previous_page", false}}}});
    CreateCustomerReturnController controller;
    // Set before the source is chosen, so that the last check can tell that the choice does not
    // clear the header.
    controller.updateReason(QStringLiteral("Kept"));
    auto* panel = new CustomerReturnDraftPanel(&controller, [] {});
    _window->window->layout()->addWidget(panel);
    QTest::qWait(20);

    QTest::mouseClick(panel->sourceLink()->tapArea(), Qt::LeftButton);
    QTRY_VERIFY(_window->topRoute());
    // A press outside closes the picker without a choice; the checks after it make sure that
    // neither the controller nor the link changed.
    pressOutside(_window->topRoute());
    QTRY_VERIFY(!_window->topRoute());
    QVERIFY(!controller.selectedOrder());
    QCOMPARE(panel->sourceLink()->params().text, QStringLiteral("Select order"));

    QTest::mouseClick(panel->sourceLink()->tapArea(), Qt::LeftButton);
    QTRY_VERIFY(_window->topRoute());
    auto* picker = _window->topRoute()->findChild<ReturnSourcePicker*>();
    QVERIFY(picker);
    // The picker fills its list from the search reply, so the row has to arrive before it can be
    // clicked.
    QTRY_COMPARE(picker->resultList()->model()->rowCount(), 1);
    QListView* results = picker->resultList();
    QTest::mouseClick(results->viewport(), Qt::LeftButton, {}, results->visualRect(results->model()->index(0, 0)).center());
    QTRY_VERIFY(controller.selectedOrder().has_value());
    QTRY_COMPARE(panel->sourceLink()->params().text, QStringLiteral("SO-7 · Ana"));
    // The last request is the order itself and not the search: choosing a row leads to a load of
    // the full order.
    QCOMPARE(_server->lastRequest().path, kRdpOrderPath);
    QCOMPARE(controller.reason(), QStringLiteral("Kept"));
  }

  // Both twins with lines (serial warning, a line without condition) at both sizes, light and dark.
  void screenshots() {
    ThemeService theme;
    const Screenshots shots{QStringLiteral("return_draft")};
    forEachScreenshotCase([&](bool dark, QSize size) {
      useScreenshotTheme(theme, dark);
      CreateCustomerReturnController customer;
      CreateSupplierReturnController supplier;
      // One serial is chosen here and the quantity is then set to 2 further down; the mismatch
      // brings up the serial warning for the picture.
      QList<std::optional<Serials>> answers{rdpSerials({1})};
      supplier.serialPicker = [&](QPointer<QWidget>, QList<Id>, Id, QString, int,
                                  Serials) -> QCoro::Task<std::optional<Serials>> {
        co_return answers.isEmpty() ? std::nullopt : answers.takeFirst();
      };
      QWidget context;
      QVERIFY(awaitTask(customer.selectOrder(&context, CustomerReturnOrderOption{.id = Id::ofInteger(7)})).finished);
      customer.addAllEligibleItems();
      customer.updateReason(QStringLiteral("Customer changed their mind"));
      QVERIFY(awaitTask(supplier.selectReceipt(&context, SupplierReturnReceiptOption{.id = Id::ofInteger(8)})).finished);
      QVERIFY(awaitTask(supplier.addAllEligibleItems(&context)).finished);
      // An empty text takes the condition away, which gives the picture its line without one.
      supplier.updateDraftCondition(Id::ofInteger(25), QString());
      supplier.updateDraftQty(Id::ofInteger(22), 2);
      CreateCustomerReturnController empty;
      // The controllers are declared outside this loop, so each panel is gone before the
      // controller it was given.
      for (const QString what : {QStringLiteral("empty"), QStringLiteral("customer"), QStringLiteral("supplier")}) {
        QWidget window;
        window.resize(size);
        auto* layout = new QHBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        ReturnDraftPanelBase* panel = nullptr;
        if (what == QStringLiteral("empty")) panel = new CustomerReturnDraftPanel(&empty, [] {});
        else if (what == QStringLiteral("customer")) panel = new CustomerReturnDraftPanel(&customer, [] {});
        else panel = new SupplierReturnDraftPanel(&supplier, [] {});
        // Above a width of 900 the panel gets a fixed 400 and the stretch pushes it to the right
        // edge; a narrower window is filled by it.
        const bool desktop = size.width() > 900;
        if (desktop) {
          layout->addStretch(1);
          panel->setFixedWidth(400);
        }
        layout->addWidget(panel);
        window.show();
        // The picture is taken once the window is exposed; before that there may be no finished
        // layout to grab.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        shots.grab(&window, what, size, dark);
      }
    });
  }

 private:
  // Declared in the order of init(), so even without cleanup() the window would go first and the
  // timings last.
  std::unique_ptr<TimingsOverride> _timings;
  std::unique_ptr<FakeRestServer> _server;
  std::unique_ptr<AuthTestEnv> _env;
  std::unique_ptr<ClockOverride> _clock;
  std::unique_ptr<OverlayTestWindow> _window;
};

// The class uses Q_OBJECT inside a .cpp file, so the generated .moc has to be included after it,
// or its slots and meta data would be missing at link time.
TAVORO_TEST_MAIN(TstReturnDraftPanels)
#include "tst_return_draft_panels.moc"
