// The create-invoice page and its line editor against the fake server: the editor's checks and
// start values, the create body after driving the page, no lines, a failed create, a success
// without the invoice, a double submit, and removing a line.
#include "create_billing_test_env.h"
#include "app/interceptor/api/api_messages.h"
#include "app/router/app_router.h"
#include "locator.h"
#include "screens/admin/billings/billings_controller.h"
#include "support/router_test_window.h"
#include "support/await_task.h"
#include "test_registry.h"
#include "widgets/shared/buttons/app_button_base.h"
#include "widgets/shared/dialog/dialog_header.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/line_elided_label.h"
#include "widgets/shared/forms/app_switch.h"
#include "widgets/shared/forms/date_picker_calendar.h"
#include "widgets/shared/forms/form_date_picker_field.h"

#include <QLabel>
#include <QToolButton>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// The 201 reply of the two tests whose create succeeds in full. It carries a record under
// data.billing; successWithoutTheInvoiceCloses sends an empty data object instead and expects
// another toast.
const Json kCreatedBillingReply{{"message", "Invoice created"},
                                {"data", Json{{"billing", Json{{"id", "b1"}, {"status", "Draft"}}}}}};

// Lets a plain test function, which cannot co_await, watch the editor's result. The outer optional
// stays empty while the dialog is open. Once it closes the outer one is set, and the inner one is
// empty if no line came back. The parameters are taken by value because a coroutine copies them
// into its frame, where they outlive the caller's temporaries.
QCoro::Task<void> awaitLineEditor(QWidget* context, std::optional<BillingItem> initial,
                                  std::shared_ptr<std::optional<std::optional<BillingItem>>> answer) {
  // Assigning this optional to the nested one sets the outer level even when the line itself is
  // empty, so "closed without a line" stays distinct from "still open".
  std::optional<BillingItem> line = co_await BillingLineEditorDialog::show(context, initial);
  *answer = line;
}

QString createBillingRowText(CreateBillingScreen* page, int index, const char* part) {
  QWidget* row = page->findChild<QWidget*>(QStringLiteral("billing_line_row_%1").arg(index));
  QLabel* label = row ? row->findChild<QLabel*>(QString::fromLatin1(part)) : nullptr;
  // Read with plain spaces: the money's no-break space is the rules' test.
  return label ? label->text().replace(QChar(0x00A0), QLatin1Char(' ')) : QStringLiteral("<none>");
}

// Returns the label's text unchanged, without the space replacement createBillingRowText makes, so
// an expected text must match to the character.
QString createBillingPageText(CreateBillingScreen* page, const char* name) {
  QLabel* label = page->findChild<QLabel*>(QString::fromLatin1(name));
  return label ? label->text() : QStringLiteral("<none>");
}

// Emits the calendar's dayPicked signal itself instead of clicking a day cell, so the month on
// display and the cell layout play no part.
void createBillingPickDay(FormDatePickerField* field, QDate day) {
  field->activate();
  // The wait can also end by its timeout, which is why the calendar is asked for again before the
  // signal is emitted. A pick that did not happen shows up later, in the values the caller
  // compares.
  QTest::qWaitFor([&] { return field->openCalendar() != nullptr; });
  if (DatePickerCalendar* calendar = field->openCalendar()) emit calendar->dayPicked(day);
  QTest::qWait(20);
}

}  // namespace

// Each test builds its own CreateBillingEnv and scripts the server before the page is opened. The
// page is then driven through its widgets or its controller, and the outcome is read from the
// recorded creates, the toasts and the recorded navigation pops. Results arrive through the event
// loop, so positive checks use the QTRY macros, while checks that nothing happened first wait a
// short fixed time.
class TstCreateBillingScreen : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs this after every test function and every data row. The toast history is static,
  // so without the clearing a check that a message is absent could meet one left by an earlier
  // test.
  void cleanup() { Toaster::clearHistory(); }

  // Each row fills a new line's fields, submits, and expects the message under the field, or the
  // line accepted.
  void editorChecks_data() {
    // The values of a row are streamed in this column order. The "field" column is a key of the
    // map in editorChecks, so its spelling must match a key there.
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("discount");
    QTest::addColumn<QString>("tax");
    QTest::addColumn<QString>("field");  // empty: accepted
    QTest::addColumn<QString>("message");
    // The limit is inclusive: 10 × 3 = 30, a discount of 30 passes and 30.01 in the next row is
    // refused.
    QTest::newRow("discount equal to the gross") << "Fee" << "10" << "3" << "30" << "" << "" << "";
    QTest::newRow("discount 0.01 above") << "Fee" << "10" << "3" << "30.01" << "" << "discount"
                                         << "Discount is larger than the line total";
    QTest::newRow("quantity 0") << "Fee" << "10" << "0" << "" << "" << "quantity" << "Quantity must be greater than 0";
    // Text that is not a number gets the same message as 0.
    QTest::newRow("quantity text") << "Fee" << "10" << "two" << "" << "" << "quantity"
                                   << "Quantity must be greater than 0";
    QTest::newRow("quantity 0.5") << "Fee" << "10" << "0.5" << "" << "" << "" << "";
    // The price is a single space, which counts as missing and not as 0.
    QTest::newRow("price missing") << "Fee" << " " << "1" << "" << "" << "price" << "Unit price is required";
    QTest::newRow("price negative") << "Fee" << "-1" << "1" << "" << "" << "price" << "Unit price cannot be negative";
    QTest::newRow("discount negative") << "Fee" << "10" << "1" << "-1" << "" << "discount"
                                       << "Discount cannot be negative";
    // An unreadable discount is accepted where an unreadable quantity is refused. The row checks
    // the acceptance and the description only, not the amount the text turns into.
    QTest::newRow("discount text passes") << "Fee" << "10" << "1" << "none" << "" << "" << "";
    QTest::newRow("tax negative") << "Fee" << "10" << "1" << "" << "-0.5" << "tax" << "Tax cannot be negative";
    QTest::newRow("description blank") << "   " << "10" << "1" << "" << "" << "description"
                                        << "Description is required";
  }
  // Opens the editor for a new line, fills it and submits. An accepted row must answer with a
  // line; a refused one must show its message under exactly one field and leave the dialog open.
  void editorChecks() {
    QFETCH(QString, description);
    QFETCH(QString, price);
    QFETCH(QString, quantity);
    QFETCH(QString, discount);
    QFETCH(QString, tax);
    QFETCH(QString, field);
    QFETCH(QString, message);
    CreateBillingEnv env;
    env.open();
    auto answer = std::make_shared<std::optional<std::optional<BillingItem>>>();
    runDetached(awaitLineEditor(env.page, std::nullopt, answer), QStringLiteral("test editor"));
    BillingLineEditorDialog* dialog = env.editor();
    QVERIFY(dialog);
    // A new line starts with quantity "1", while an edited line shows its stored number in the
    // form "2.0".
    QCOMPARE(dialog->quantityField()->text(), QStringLiteral("1"));
    QCOMPARE(static_cast<AppButtonBase*>(formScaffoldSubmit(dialog))->label(), QStringLiteral("Add Line"));
    env.fillLine(dialog, description, price, quantity, discount, tax);
    if (field.isEmpty()) {
      // The outer optional has to be set before value() is called below, since value() throws on
      // an empty optional.
      QTRY_VERIFY(answer->has_value());
      QVERIFY(answer->value().has_value());
      QCOMPARE(answer->value()->description, description.trimmed());
      return;
    }
    // QMap::value gives a null pointer for an unknown key, so a "field" text outside these five
    // would be dereferenced as null below.
    const QMap<QString, FormInput*> fields{{"description", dialog->descriptionField()},
                                           {"price", dialog->priceField()},
                                           {"quantity", dialog->quantityField()},
                                           {"discount", dialog->discountField()},
                                           {"tax", dialog->taxField()}};
    QTRY_COMPARE(fields.value(field)->errorText(), message);
    // One wrong value must produce one message: the other four fields have to stay without an
    // error. The key is printed to tell which field broke this.
    for (auto it = fields.begin(); it != fields.end(); ++it)
      if (it.key() != field) QVERIFY2(it.value()->errorText().isEmpty(), qPrintable(it.key()));
    // Gives a wrongly accepted line time to arrive before the test concludes that there is no
    // answer.
    QTest::qWait(30);
    QVERIFY(!answer->has_value());
    QVERIFY(env.window->findChild<BillingLineEditorDialog*>());
  }

  // Editing starts from the line's numbers and keeps its ids; the page replaces it in place.
  void editingStartsFromTheLineAndKeepsItsIds() {
    CreateBillingEnv env;
    env.open();
    BillingItem line;
    line.id = Id::ofInteger(11);
    line.productId = QStringLiteral("p-4");
    line.variantId = Id::ofInteger(7);
    line.description = QStringLiteral("Delivery");
    line.unitPrice = 10;
    line.quantity = 2;
    line.tax = 1.5;
    line.subtotal = 21.5;
    // The line goes in through the controller because its ids must be set, and the editor fields
    // filled in these tests hold no ids.
    env.page->controller()->addLine(line);
    QCOMPARE(createBillingRowText(env.page, 0, "billing_line_detail"), QStringLiteral("2 × ₱ 10.00 + ₱ 1.50 tax"));

    QTest::mouseClick(env.page->findChild<QToolButton*>(QStringLiteral("billing_line_edit_0")), Qt::LeftButton);
    BillingLineEditorDialog* dialog = env.editor();
    QVERIFY(dialog);
    QCOMPARE(static_cast<AppButtonBase*>(formScaffoldSubmit(dialog))->label(), QStringLiteral("Save Line"));
    // The editor's texts differ from the row's: quantity 2 reads "2.0" here but "2" in the row,
    // and the discount of 0 becomes an empty field.
    QCOMPARE(dialog->quantityField()->text(), QStringLiteral("2.0"));
    QCOMPARE(dialog->priceField()->text(), QStringLiteral("10.00"));
    QCOMPARE(dialog->discountField()->text(), QString());
    QCOMPARE(dialog->taxField()->text(), QStringLiteral("1.50"));
    // Only the quantity is retyped, so every other value checked below must have been carried over
    // from the line.
    typeInto(dialog->quantityField(), QStringLiteral("0.5"));
    QTest::mouseClick(formScaffoldSubmit(dialog), Qt::LeftButton);
    QVERIFY(env.editorClosed());
    const BillingItem& edited = env.page->controller()->form().lines.at(0);
    // Still one line, so the edit replaced it and did not append a second one.
    QCOMPARE(env.page->controller()->form().lines.size(), std::size_t(1));
    QCOMPARE(edited.id.toText(), QStringLiteral("11"));
    QCOMPARE(edited.productId, std::optional<QString>(QStringLiteral("p-4")));
    QCOMPARE(edited.variantId.toText(), QStringLiteral("7"));
    // The stored 21.5 was 10 × 2 + 1.5 for the old quantity; the edited line comes back with 0
    // instead of that outdated amount.
    QCOMPARE(edited.subtotal, 0.0);
    QCOMPARE(createBillingRowText(env.page, 0, "billing_line_detail"), QStringLiteral("0.50 × ₱ 10.00 + ₱ 1.50 tax"));
    // 10 × 0.5 + 1.5 = 6.50.
    QCOMPARE(createBillingRowText(env.page, 0, "billing_line_amount"), QStringLiteral("₱ 6.50"));
  }

  // The whole page driven as a user would; the body the server recorded.
  void createSendsWhatThePageShows() {
    CreateBillingEnv env;
    env.server.on("POST", kCreateBillingPath).reply(201, kCreatedBillingReply);
    env.open();
    // The label follows the issue switch, which starts on. Turning it off further down changes the
    // label to "Save Draft" and the body's "issue" to false.
    QCOMPARE(env.page->submitLabel(), QStringLiteral("Create & Issue"));
    QCOMPARE(createBillingPageText(env.page, "billing_lines_empty"), CreateBillingScreen::kNoLinesText);
    // The local day (6 January on +08:00) is the start value, whatever the company's day.
    QCOMPARE(env.page->invoiceDateField()->value(), std::optional<QDate>(QDate(2025, 1, 6)));

    QVERIFY(env.pickCustomer(0));
    // Only a lower bound is checked: the test does not depend on how often the picker asks for
    // customers.
    QCOMPARE(env.server.hits("POST", kCreateBillingCustomersPath) >= 1, true);
    // The spaces around the description must be gone both in the row and in the body. The discount
    // is left empty and is sent as 0.0.
    QVERIFY(env.addLine(QStringLiteral("  Consulting fee "), QStringLiteral("10"), QStringLiteral("3"), {},
                        QStringLiteral("2")));
    QVERIFY(env.addLine(QStringLiteral("Delivery"), QStringLiteral("0.5"), QStringLiteral("0.5")));
    QCOMPARE(createBillingRowText(env.page, 0, "billing_line_description"), QStringLiteral("Consulting fee"));
    QCOMPARE(createBillingRowText(env.page, 1, "billing_line_detail"), QStringLiteral("0.50 × ₱ 0.50"));
    // 10 × 3 + 2 = 32 and 0.5 × 0.5 = 0.25, together 32.25.
    QCOMPARE(createBillingPageText(env.page, "billing_total"), QStringLiteral("₱ 32.25"));
    // Three days before the invoice date: the page accepts this and sends it as picked.
    createBillingPickDay(env.page->dueDateField(), QDate(2025, 1, 3));
    typeInto(env.page->notesField(), QStringLiteral("   "));
    env.page->issueSwitch()->switchControl()->toggle();
    QTRY_COMPARE(env.page->submitLabel(), QStringLiteral("Save Draft"));
    auto* submit = static_cast<AppButtonBase*>(formScaffoldSubmit(env.page));
    QCOMPARE(submit->label(), QStringLiteral("Save Draft"));

    QTest::mouseClick(submit, Qt::LeftButton);
    QTRY_COMPARE(env.navigation.pops.size(), 1);
    QCOMPARE(env.navigation.pops.first(), QVariant(true));
    QCOMPARE(env.creates().size(), 1);
    // A comparison of bytes, so key order and number form ("10.0", not "10") count. Blank notes
    // leave out their key altogether.
    QCOMPARE(env.creates().first().body,
             QByteArray(R"({"customer_id":"31","invoice_date":"2025-01-06","due_date":"2025-01-03","issue":false,)"
                        R"("items":[{"description":"Consulting fee","unit_price":10.0,"quantity":3.0,"discount":0.0,)"
                        R"("tax":2.0},{"description":"Delivery","unit_price":0.5,"quantity":0.5,"discount":0.0,)"
                        R"("tax":0.0}]})"));
    QVERIFY(env.toasts().contains(QStringLiteral("Invoice created")));
  }

  // Without a customer the field says so; without lines the toast says so; nothing is sent.
  void missingCustomerOrLinesSendsNothing() {
    CreateBillingEnv env;
    env.open();
    QTest::mouseClick(formScaffoldSubmit(env.page), Qt::LeftButton);
    QTRY_COMPARE(env.page->customerField()->errorText(), QStringLiteral("Customer is required"));
    // Customer and lines are both missing at the first click, yet only the customer is reported:
    // the lines are checked after the customer passes.
    QVERIFY(!env.toasts().contains(CreateBillingController::kNoLinesMessage));
    QVERIFY(env.pickCustomer(1));
    QTest::mouseClick(formScaffoldSubmit(env.page), Qt::LeftButton);
    QTRY_VERIFY(env.toasts().contains(CreateBillingController::kNoLinesMessage));
    // Time for an unwanted request to reach the server before its absence is checked.
    QTest::qWait(50);
    QVERIFY(env.creates().isEmpty());
    QVERIFY(env.navigation.pops.isEmpty());
  }

  // A refused create keeps the page and what was entered; a second submit while the first runs
  // sends nothing more.
  void failedCreateKeepsThePageAndOneRequestAtATime() {
    CreateBillingEnv env;
    // The delay keeps the first create running while the second submit is tried; an immediate
    // reply could end it before the click.
    env.server.on("POST", kCreateBillingPath)
        .delay(std::chrono::milliseconds(300))
        .reply(422, Json{{"message", "Customer is archived"}});
    env.open();
    QVERIFY(env.pickCustomer(0));
    QVERIFY(env.addLine(QStringLiteral("Fee"), QStringLiteral("10"), QStringLiteral("1")));
    typeInto(env.page->notesField(), QStringLiteral("Net 30"));
    QTest::mouseClick(formScaffoldSubmit(env.page), Qt::LeftButton);
    QTRY_VERIFY(env.page->controller()->isSaving());
    QVERIFY(env.page->isBusy());
    QTest::mouseClick(formScaffoldSubmit(env.page), Qt::LeftButton);
    // Calls the submit directly, past the button, so a disabled button alone would not be enough
    // to hold back a second request.
    runDetached(env.page->_submit(), QStringLiteral("test second submit"));
    QTRY_VERIFY(!env.page->controller()->isSaving());
    QVERIFY(!env.page->isBusy());
    // Counted after the first create has ended, when a second one from either attempt would have
    // been sent.
    QCOMPARE(env.creates().size(), 1);
    QVERIFY(env.toasts().contains(QStringLiteral("Customer is archived")));
    QVERIFY(env.navigation.pops.isEmpty());
    QCOMPARE(env.page->customerField()->value()->name, QStringLiteral("Ana Cruz"));
    QCOMPARE(env.page->controller()->form().lines.size(), std::size_t(1));
    QCOMPARE(env.page->notesField()->text(), QStringLiteral("Net 30"));
  }

  // A success without the invoice booked it all the same: the page closes with true.
  void successWithoutTheInvoiceCloses() {
    CreateBillingEnv env;
    env.server.on("POST", kCreateBillingPath).reply(200, Json{{"message", "Created"}, {"data", Json::object()}});
    env.open();
    QVERIFY(env.pickCustomer(0));
    QVERIFY(env.addLine(QStringLiteral("Fee"), QStringLiteral("10"), QStringLiteral("1")));
    QTest::mouseClick(formScaffoldSubmit(env.page), Qt::LeftButton);
    QTRY_COMPARE(env.navigation.pops.size(), 1);
    QCOMPARE(env.navigation.pops.first(), QVariant(true));
    QVERIFY(env.toasts().contains(BillingsApi::kNoRecordReturned));
    QCOMPARE(env.creates().size(), 1);
  }

  // Sent, then the connection closed: the invoice may exist, so the page keeps everything entered
  // and stays busy until the open invoice list has been read again; only then is Save offered.
  void createWithoutAnAnswerReadsTheListAgain() {
    CreateBillingEnv env;
    // Not read again, but held until the test ends so that the leased list controller is there
    // when the page wants the list reloaded.
    auto list = Locator::instance().lease(std::make_unique<BillingsController>());
    const QByteArray search = "/admin/5/billings/search";
    env.server.on("POST", kCreateBillingPath).closeBeforeReply();
    // The reply is held back for 300 ms so that the page can be seen busy between the arrival of
    // the search and its answer.
    env.server.on("POST", search).reply(200, onePageReply(Json::array(), 20)).delay(std::chrono::milliseconds(300));
    env.open();
    QVERIFY(env.pickCustomer(0));
    QVERIFY(env.addLine(QStringLiteral("Cups"), QStringLiteral("0.125"), QStringLiteral("1000")));
    QTest::mouseClick(formScaffoldSubmit(env.page), Qt::LeftButton);
    QTRY_COMPARE(env.server.hits("POST", search), 1);
    // The price as typed, never taken to cents.
    QCOMPARE(env.creates().first().json()["items"][0]["unit_price"], Json(0.125));
    QVERIFY(env.page->isBusy());
    QTRY_VERIFY(!env.page->isBusy());
    // The submit is offered again but not repeated by the page itself: the count below stays at
    // one create.
    QVERIFY(formScaffoldSubmit(env.page)->isEnabled());
    QVERIFY(env.navigation.pops.isEmpty());
    QCOMPARE(env.creates().size(), 1);
    QVERIFY(env.toasts().contains(api_messages::kMayHaveBeenRecorded));
    QCOMPARE(env.page->customerField()->value()->name, QStringLiteral("Ana Cruz"));
    QCOMPARE(env.page->controller()->form().lines.size(), std::size_t(1));
  }

  // Opened by the router from the invoice list, a save gives the list true; Cancel gives nothing.
  void theRouterHandsBackTheResult() {
    CreateBillingEnv env;
    env.server.on("POST", kCreateBillingPath).reply(201, kCreatedBillingReply);
    std::unique_ptr<QWidget> window;
    std::unique_ptr<AppRouter> router;
    QVERIFY(openRouterWindow(window, router, env.auth->auth(), kCreateBillingDesktop, QStringLiteral("/pos/billings")));
    // Cancel goes first on the same window and router, then the save. One create at the end
    // therefore also shows that Cancel sent nothing.
    for (const bool save : {false, true}) {
      // The outer optional tells "not answered yet" from the null QVariant that Cancel hands back.
      auto result = std::make_shared<std::optional<QVariant>>();
      // The lambda captures nothing and gets everything as parameters. The lambda object is a
      // temporary, and captures would dangle after the first suspension, while parameters are
      // copied into the coroutine's frame.
      runDetached(
          [](AppRouter* r, std::shared_ptr<std::optional<QVariant>> out) -> QCoro::Task<void> {
            *out = co_await r->pushForResult(QStringLiteral("/pos/billings/create"));
          }(router.get(), result),
          QStringLiteral("test push"));
      CreateBillingScreen* page = nullptr;
      QVERIFY(QTest::qWaitFor([&] { return (page = window->findChild<CreateBillingScreen*>()) != nullptr; }));
      // The page can exist before it is on screen, and the click needs a visible button.
      QTRY_VERIFY(formScaffoldSubmit(page) && formScaffoldSubmit(page)->isVisible());
      if (save) {
        // The customer goes to both places: the request is made of the controller's form, while
        // the "required" message belongs to the field.
        page->controller()->setCustomer(BillingCustomerOption{QStringLiteral("31"), QStringLiteral("Ana"), std::nullopt});
        page->customerField()->setValue(page->controller()->form().customer);
        page->controller()->addLine(createBillingTestLine(QStringLiteral("Fee"), 10, 1));
        QTest::qWait(20);
        QTest::mouseClick(formScaffoldSubmit(page), Qt::LeftButton);
      } else {
        QTest::mouseClick(page->dialogFooter()->secondaryButton(), Qt::LeftButton);
      }
      QTRY_VERIFY(result->has_value());
      QCOMPARE(**result, save ? QVariant(true) : QVariant());
      // The old page must be gone before the next pass, or findChild could return it instead of
      // the new one.
      QTRY_VERIFY(!window->findChild<CreateBillingScreen*>());
    }
    QCOMPARE(env.creates().size(), 1);
  }

  // Removing asks first with the line's description; declining keeps the line, confirming drops it.
  void removingALineAsksFirst() {
    CreateBillingEnv env;
    env.open();
    QVERIFY(env.addLine(QStringLiteral("Delivery"), QStringLiteral("5"), QStringLiteral("1")));
    // Declining has to come first, since the second pass needs the line to be still there.
    for (const bool confirm : {false, true}) {
      QTest::mouseClick(env.page->findChild<QToolButton*>(QStringLiteral("billing_line_remove_0")), Qt::LeftButton);
      WarningDialog* warning = nullptr;
      QVERIFY(QTest::qWaitFor([&] { return (warning = env.window->findChild<WarningDialog*>()) != nullptr; }));
      const QList<QLabel*> labels = warning->findChildren<QLabel*>();
      // All label texts are gathered so that a failure can print what the warning did show.
      QStringList texts;
      for (QLabel* label : labels) texts << label->text();
      QCOMPARE(warning->findChild<DialogHeader*>()->titleLabel()->text(), QStringLiteral("Remove line?"));
      QVERIFY2(texts.contains(QStringLiteral("\"Delivery\" will be removed from this invoice.")),
               qPrintable(texts.join(" | ")));
      QTest::mouseClick(confirm ? warning->footer()->primaryButton() : warning->footer()->secondaryButton(),
                        Qt::LeftButton);
      // Without this wait the next pass could pick up the warning that is just closing.
      QVERIFY(QTest::qWaitFor([&] { return env.window->findChild<WarningDialog*>() == nullptr; }));
      QTest::qWait(20);
      QCOMPARE(env.page->controller()->form().lines.size(), confirm ? std::size_t(0) : std::size_t(1));
    }
    QCOMPARE(createBillingPageText(env.page, "billing_lines_empty"), CreateBillingScreen::kNoLinesText);
  }
};

TAVORO_TEST_MAIN(TstCreateBillingScreen)
#include "tst_create_billing_screen.moc"
