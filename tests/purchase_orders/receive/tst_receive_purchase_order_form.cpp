// The receive form through its widgets: as a dialog at 1366 × 768 (the table's cells by click and
// key) and as a page at 390 × 844 (the cards' steppers and fields by objectName): its frame, what
// `show` completes with and the body the server then receives, the checks that keep it open,
// Cancel, and an order with nothing outstanding.
#include "receive_test_env.h"

#include "screens/admin/purchase_orders/purchase_orders_api.h"
#include "test_registry.h"
#include "widgets/shared/dialog/dialog_header.h"
#include "widgets/shared/line_elided_label.h"

#include <QScrollArea>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// The lookup goes by objectName and gives null when no button carries that name, so callers check
// the pointer before they click it.
QAbstractButton* receiveFormButton(ReceivePurchaseOrderForm* form, const QString& name) {
  return form->findChild<QAbstractButton*>(name);
}

// The card's texts: its name and its info line.
QStringList receiveFormCardTexts(ReceivePurchaseOrderForm* form, const QString& key) {
  // The objectName ends in the row's key, which is the line's id as text, so "702" finds its card
  // although that id was sent as a string. A missing card gives an empty list, and the comparison
  // then fails instead of reading through a null pointer.
  auto* card = form->findChild<QWidget*>(QStringLiteral("receive_item_card_") + key);
  if (!card) return {};
  return {card->findChild<LineElidedLabel*>(QStringLiteral("receive_item_name"))->text(),
          card->findChild<LineElidedLabel*>(QStringLiteral("receive_item_info"))->text()};
}

}  // namespace

// Each test builds a `ReceiveEnv` first and a `ReceiveRun` over its window second. Locals go in
// reverse order, so the run ends while the window it was started over still exists; keep that
// order in new tests, above all in those that leave the form open.
class TstReceivePurchaseOrderForm : public QObject {
  Q_OBJECT

 private slots:
  // The override has to be in force before a test opens the form, and Qt Test calls `cleanup` even
  // when a check has made the test return early, so a failed test does not leave its timings to
  // the next one. The optional is what lets the override outlive `init`.
  void init() { _quick.emplace(instantOverlays()); }
  void cleanup() { _quick.reset(); }

  // The dialog: its frame and table, cells committed by keys, "Receive" closing with the lines,
  // and those lines as the order's page sends them.
  void dialogReceivesWhatTheTableHolds() {
    ReceiveEnv env;
    ReceiveRun run(*env.window, receiveOrder());
    ReceivePurchaseOrderForm* form = run.form;
    // `ReceiveRun` stops waiting after a while and may leave `form` null; this check returns from
    // the test before anything below reads through it.
    QVERIFY(form && form->table());
    QCOMPARE(form->presentation(), ResponsiveFormModalPresentation::dialog);
    // The width is polled because the layout may settle only after the form has been found.
    QTRY_COMPARE(OverlayRoute::of(form)->content()->width(), 860);
    QCOMPARE(form->dialogHeader()->titleLabel()->text(), QStringLiteral("Receive Goods"));
    QCOMPARE(form->dialogHeader()->subtitleLabel()->text(), QStringLiteral("PO-9"));
    QVERIFY(form->countLabel() && form->countLabel()->isVisible());
    // The order has four lines, but 703 has 2 of 2 received and leaves nothing to take in, so the
    // count is 3.
    QCOMPARE(form->countLabel()->text(), QStringLiteral("3 items"));
    QCOMPARE(run.submit()->text(), QStringLiteral("Receive"));
    QVERIFY(run.submit()->isEnabled());
    QCOMPARE(run.cancel()->text(), QStringLiteral("Cancel"));
    QVERIFY(!form->cards());

    ReceiveGrid grid{form->table()};
    const EditableTableShape& shape = grid.table->shape();
    QStringList headers;
    for (const auto& column : shape.columns) headers << column.header;
    QCOMPARE(headers, QStringList({"Item", "Outstanding", "Quantity", "Cost Price"}));
    QVERIFY(!grid.table->hasActionColumn());
    QCOMPARE(grid.table->addKind(), EditableTableAddKind::none);
    QCOMPARE(shape.minTableWidth, 560.0);
    // Row 1 is the line whose id came as a string; the key is the bare id text, without JSON
    // quotes.
    QCOMPARE(shape.rowKey(1), QStringLiteral("702"));
    QCOMPARE(grid.table->view()->rowHeight(0), 40);
    QCOMPARE(shape.columns[ReceivePurchaseOrderForm::quantityColumn].hint, QStringLiteral("0"));
    QCOMPARE(shape.columns[ReceivePurchaseOrderForm::costColumn].hint, QStringLiteral("0.00"));
    // The cell holds the name and the sku on two lines, and the sku " SKU-1 " has lost its blanks.
    QCOMPARE(grid.text(0, ReceivePurchaseOrderForm::itemColumn), QStringLiteral("Soy Sauce (500 ml)\nSKU-1"));
    QStringList outstanding, quantities, costs;
    for (int row = 0; row < 3; ++row) {
      outstanding << grid.text(row, ReceivePurchaseOrderForm::outstandingColumn);
      quantities << grid.text(row, ReceivePurchaseOrderForm::quantityColumn);
      costs << grid.text(row, ReceivePurchaseOrderForm::costColumn);
    }
    // Outstanding is ordered minus received, shown against ordered: 10 - 4 gives "6 of 10", 5 - 0
    // gives "5 of 5" and 3 - 1 gives "2 of 3". The quantities start at the same first numbers.
    QCOMPARE(outstanding, QStringList({"6 of 10", "5 of 5", "2 of 3"}));
    QCOMPARE(quantities, QStringList({"6", "5", "2"}));
    // Costs keep the form they were sent in, so the integer 120 and the real 120.0 read
    // differently here.
    QCOMPARE(costs, QStringList({"120", "12.345", "120.0"}));

    // Refused texts keep their cell with the message; accepted ones reach both faces' texts.
    struct Refused { int column; const char* typed; const char* message; };
    // All four cases use row 0, so each one must leave its cell closed and its text unchanged for
    // the next.
    for (const Refused& refused : {Refused{ReceivePurchaseOrderForm::quantityColumn, "abc", "Enter a number"},
                                   Refused{ReceivePurchaseOrderForm::quantityColumn, "-1", "Cannot be negative"},
                                   Refused{ReceivePurchaseOrderForm::costColumn, "", "Enter a number"},
                                   Refused{ReceivePurchaseOrderForm::costColumn, "-1", "Cannot be negative"}}) {
      // `type` gives back the editor that is still open after Enter, so a non-null result means
      // the text was refused.
      EditableTableBox* editor = grid.type(0, refused.column, QString::fromUtf8(refused.typed));
      QVERIFY2(editor, refused.typed);
      QCOMPARE(editor->error(), QString::fromUtf8(refused.message));
      // Escape drops the refused text. The wait for the editor to go matters because `type` takes
      // whatever editor is open as its own, and the next case would otherwise pick up this one.
      QTest::keyClick(editor->lineEdit(), Qt::Key_Escape);
      QTRY_VERIFY(!grid.table->editor());
    }
    // None of the refused texts reached the state: row 0 still has its starting 6 and 120.
    QCOMPARE(form->state()->quantityText(0), QStringLiteral("6"));
    QCOMPARE(form->state()->costText(0), QStringLiteral("120"));

    // A null result means that Enter closed the editor. It would also be null if no editor had
    // opened, so the shown texts are compared below as well.
    QVERIFY(!grid.type(0, ReceivePurchaseOrderForm::quantityColumn, QStringLiteral(" 3 ")));
    QVERIFY(!grid.type(1, ReceivePurchaseOrderForm::costColumn, QStringLiteral("12.50")));
    // A quantity of 0 passes the cell's check; it takes effect on "Receive", where the line is
    // left out.
    QVERIFY(!grid.type(2, ReceivePurchaseOrderForm::quantityColumn, QStringLiteral("0")));
    // The typed " 3 " is held without its blanks.
    QTRY_COMPARE(grid.text(0, ReceivePurchaseOrderForm::quantityColumn), QStringLiteral("3"));
    QCOMPARE(grid.text(1, ReceivePurchaseOrderForm::costColumn), QStringLiteral("12.50"));

    QTest::mouseClick(run.submit(), Qt::LeftButton);
    QTRY_VERIFY(run.outcome.finished);
    // Row 0 goes with 3 of its 6 and the untouched cost "120"; row 1 keeps quantity 5, and its
    // typed 12.50 goes as "12.5"; row 2 has quantity 0 and gives no line. Ids keep their JSON
    // kind, 701 as a number and "702" as a string, while costs go as strings. Dumped texts are
    // compared, so the order of the keys counts too.
    const QString lines =
        QStringLiteral(R"([{"purchase_order_item_id":701,"quantity":3,"cost_price":"120"},)"
                       R"({"purchase_order_item_id":"702","quantity":5,"cost_price":"12.5"}])");
    QCOMPARE(run.result(), lines);
    QVERIFY(env.toasts().isEmpty());

    // What the order's page does with them: the body the server receives.
    env.server.on("PATCH", "/admin/5/purchase-orders/55/receive").reply(200, Json{{"message", "Goods received."}});
    // The outer `*` takes what `show` completed with and the inner one the lines in it; both are
    // known to be there because `result` has just matched them.
    const TaskOutcome<bool> sent =
        awaitTask(PurchaseOrdersApi::receive(env.window->window.get(), QStringLiteral("55"), **run.outcome.value));
    QVERIFY(sent.finished && sent.value && *sent.value);
    QCOMPARE(env.server.hits("PATCH", "/admin/5/purchase-orders/55/receive"), 1);
    // The lines go out unchanged under "items", so what the form hands back is already the wire
    // format.
    QCOMPARE(QString::fromUtf8(env.server.lastRequest().body), QStringLiteral(R"({"items":)") + lines + u'}');
  }

  // A cell still being edited counts as typed on "Receive": above what is outstanding it is the
  // cap's toast, a text its check refuses keeps the form open with the cell's message.
  void dialogTakesTheOpenCell() {
    ReceiveEnv env;
    ReceiveRun run(*env.window, receiveOrder());
    QVERIFY(run.form && run.form->table());
    ReceiveGrid grid{run.form->table()};
    // With `enter` false the 7 exists only in the open editor when "Receive" is clicked.
    QVERIFY(grid.type(0, ReceivePurchaseOrderForm::quantityColumn, QStringLiteral("7"), false));
    QTest::mouseClick(run.submit(), Qt::LeftButton);
    settle();
    QCOMPARE(env.toasts(), QStringList({"Cannot receive more than the 6 outstanding on Soy Sauce (500 ml)."}));
    QVERIFY(!run.outcome.finished);
    // The 7 was committed to the state before the cap of 10 - 4 = 6 turned it down, and it stays
    // there for the user to correct.
    QCOMPARE(run.form->state()->quantityText(0), QStringLiteral("7"));

    // The first toast is cleared so that an empty history below speaks for the second click alone.
    Toaster::clearHistory();
    EditableTableBox* editor = grid.type(1, ReceivePurchaseOrderForm::costColumn, QStringLiteral("abc"), false);
    QVERIFY(editor);
    QTest::mouseClick(run.submit(), Qt::LeftButton);
    settle();
    QCOMPARE(editor->error(), QStringLiteral("Enter a number"));
    // Row 0 still holds 7, which would raise the cap's toast again if the lines were walked. No
    // toast therefore shows that a refused open cell stops "Receive" before that walk.
    QVERIFY(env.toasts().isEmpty());
    QVERIFY(!run.outcome.finished);
    // The refused "abc" stayed in the editor and the state keeps the starting cost.
    QCOMPARE(run.form->state()->costText(1), QStringLiteral("12.345"));
  }

  // The page: cards, the stepper's ends, the fields as typed, and the lines on "Receive".
  void pageReceivesWhatTheCardsHold() {
    // The narrow window is what makes the form open as a page with cards instead of a dialog with
    // a table.
    ReceiveEnv env({390, 844});
    ReceiveRun run(*env.window, receiveOrder());
    ReceivePurchaseOrderForm* form = run.form;
    QVERIFY(form && form->cards());
    QCOMPARE(form->presentation(), ResponsiveFormModalPresentation::screen);
    QVERIFY(!form->table());
    QCOMPARE(form->findChild<LineElidedLabel*>(QStringLiteral("form_modal_title"))->text(),
             QStringLiteral("Receive Goods"));
    QCOMPARE(form->findChild<LineElidedLabel*>(QStringLiteral("form_modal_subtitle"))->text(), QStringLiteral("PO-9"));
    QCOMPARE(form->countLabel()->text(), QStringLiteral("3 items"));
    QCOMPARE(run.submit()->text(), QStringLiteral("Receive"));
    QVERIFY(run.submit()->isEnabled());
    // The info line joins the sku and the amount with a dot and drops the sku part when there is
    // none. A line that has received something says "Remaining", as 704 does with 3 - 1 = 2; an
    // untouched one, such as 702, says "Ordered".
    QCOMPARE(receiveFormCardTexts(form, "701"), QStringList({"Soy Sauce (500 ml)", "SKU-1 · Remaining: 6"}));
    QCOMPARE(receiveFormCardTexts(form, "702"), QStringList({"Vinegar (1 L)", "Ordered: 5"}));
    QCOMPARE(receiveFormCardTexts(form, "704"), QStringList({"Item", "Remaining: 2"}));
    QCOMPARE(form->findChild<QLabel*>(QStringLiteral("receive_cost_sign"))->text(), QStringLiteral("₱"));
    QCOMPARE(receiveField(form, "receive_cost_702")->text(), QStringLiteral("12.345"));
    QCOMPARE(receiveField(form, "receive_cost_704")->text(), QStringLiteral("120.0"));

    QLineEdit* quantity = receiveField(form, "receive_quantity_701");
    QAbstractButton* plus = receiveFormButton(form, "receive_quantity_plus_701");
    QAbstractButton* minus = receiveFormButton(form, "receive_quantity_minus_701");
    QVERIFY(quantity && plus && minus);
    QCOMPARE(plus->accessibleName(), QStringLiteral("Increase quantity of Soy Sauce (500 ml)"));
    QTest::mouseClick(plus, Qt::LeftButton);
    // The field starts at the outstanding 6, which is the stepper's upper end, so plus changes
    // nothing.
    QCOMPARE(quantity->text(), QStringLiteral("6"));
    QTest::mouseClick(minus, Qt::LeftButton);
    QTest::mouseClick(minus, Qt::LeftButton);
    QCOMPARE(quantity->text(), QStringLiteral("4"));
    // A text that is no number counts as 0 for the stepper: minus stays at the lower end and
    // writes "0", then plus gives "1". The last value is read from the state to show that field
    // and state agree.
    receiveRetype(quantity, QStringLiteral("x"));
    QTest::mouseClick(minus, Qt::LeftButton);
    QCOMPARE(quantity->text(), QStringLiteral("0"));
    QTest::mouseClick(plus, Qt::LeftButton);
    QCOMPARE(form->state()->quantityText(0), QStringLiteral("1"));

    receiveRetype(receiveField(form, "receive_cost_701"), QStringLiteral("15"));
    // Unlike the table's cells, the card fields take a negative or empty cost without a message;
    // the stored cost replaces it on "Receive".
    receiveRetype(receiveField(form, "receive_cost_702"), QStringLiteral("-5"));
    receiveRetype(receiveField(form, "receive_cost_704"), QString());
    QTest::mouseClick(run.submit(), Qt::LeftButton);
    QTRY_VERIFY(run.outcome.finished);
    QCOMPARE(run.result(), QStringLiteral(R"([{"purchase_order_item_id":701,"quantity":1,"cost_price":"15"},)"
                                          R"({"purchase_order_item_id":"702","quantity":5,"cost_price":"12.345"},)"
                                          R"({"purchase_order_item_id":704,"quantity":2,"cost_price":"120.0"}])"));
  }

  // The page's checks end in toasts and leave the input as typed.
  void pageChecksKeepTheForm() {
    ReceiveEnv env({390, 844});
    ReceiveRun run(*env.window, receiveOrder());
    QVERIFY(run.form && run.form->cards());
    receiveRetype(receiveField(run.form, "receive_quantity_701"), QStringLiteral("7"));
    QTest::mouseClick(run.submit(), Qt::LeftButton);
    settle();
    QCOMPARE(env.toasts(), QStringList({"Cannot receive more than the 6 outstanding on Soy Sauce (500 ml)."}));
    QCOMPARE(receiveField(run.form, "receive_quantity_701")->text(), QStringLiteral("7"));

    Toaster::clearHistory();
    // Each line at 0 is skipped rather than refused, so the error below comes from the walk ending
    // without a single line.
    for (const char* key : {"701", "702", "704"}) {
      receiveRetype(receiveField(run.form, QStringLiteral("receive_quantity_") + key), QStringLiteral("0"));
    }
    QTest::mouseClick(run.submit(), Qt::LeftButton);
    settle();
    QCOMPARE(env.toasts(), QStringList({"Enter a quantity on at least one item."}));
    QVERIFY(!run.outcome.finished);
  }

  void cancelGivesNone_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("dialog") << QSize(1366, 768);
    QTest::newRow("page") << QSize(390, 844);
  }
  void cancelGivesNone() {
    QFETCH(QSize, size);
    ReceiveEnv env(size);
    ReceiveRun run(*env.window, receiveOrder());
    QVERIFY(run.form && run.cancel());
    QTest::mouseClick(run.cancel(), Qt::LeftButton);
    QTRY_VERIFY(run.outcome.finished);
    // "none" stands for a finished `show` without lines; a run still going would give an empty
    // text.
    QCOMPARE(run.result(), QStringLiteral("none"));
  }

  // Nothing outstanding: the text instead of lines, no count, "Receive" disabled.
  void nothingOutstanding_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("dialog") << QSize(1366, 768);
    QTest::newRow("page") << QSize(390, 844);
  }
  void nothingOutstanding() {
    QFETCH(QSize, size);
    ReceiveEnv env(size);
    ReceiveRun run(*env.window, PurchaseOrder::fromJson(receiveReceivedOrderJson()));
    QVERIFY(run.form && run.form->emptyLabel());
    QVERIFY(run.form->emptyLabel()->isVisible());
    QCOMPARE(run.form->emptyLabel()->text(), QStringLiteral("Every line on this order has already been received."));
    QVERIFY(!run.form->countLabel());
    QVERIFY(!run.form->table() && !run.form->cards());
    QVERIFY(!run.submit()->isEnabled());
    // The click on the disabled button must have no effect: no toast is raised and `show` keeps
    // running.
    QTest::mouseClick(run.submit(), Qt::LeftButton);
    settle();
    QVERIFY(!run.outcome.finished);
    QVERIFY(env.toasts().isEmpty());
  }

 private:
  std::optional<TimingsOverride> _quick;
};

TAVORO_TEST_MAIN(TstReceivePurchaseOrderForm)
#include "tst_receive_purchase_order_form.moc"
