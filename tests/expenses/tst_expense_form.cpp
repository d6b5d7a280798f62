// The expense form against the fake server: the dialog's field messages, a recurring "Other"
// expense with its custom name, a second save while one runs, a failed create that keeps the
// form, the custom-name sheet cancelled, and the edit page keeping payment method and status.
#include "screens/admin/expenses/create_expense/create_expense_form.h"

#include "expenses_screen_test_env.h"
#include "support/await_task.h"
#include "test_registry.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/forms/form_date_picker_field.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/forms/form_search_picker_field.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// Holds just an id and a title; the id 77 is how a test recognises that the dialog's answer came
// from the server's reply and not from the form.
const Json kCreatedExpenseReply{{"message", "Expense created"},
                                {"data", Json{{"expense", Json{{"id", 77}, {"title", "Office Party - Jan 5, 2025"}}}}}};

// Opens the dialog in `window` and hands back it and its running answer.
struct OpenExpenseDialog {
  CreateExpenseDialog* dialog = nullptr;
  // The outer optional is empty while the dialog is open; the inner one is what the dialog
  // answered, empty if it gave no expense.
  std::shared_ptr<std::optional<std::optional<Expense>>> answer = std::make_shared<std::optional<std::optional<Expense>>>();
};

// Runs detached for as long as the dialog is open, so it takes a share in the answer slot by value
// instead of a reference to the caller's struct.
QCoro::Task<void> awaitExpenseDialog(QWidget* context, std::shared_ptr<std::optional<std::optional<Expense>>> answer) {
  std::optional<Expense> created = co_await CreateExpenseDialog::show(context);
  *answer = created;
}

// Returns once the dialog exists in the window, leaving its answer pending; `dialog` is null if it
// does not appear in time.
OpenExpenseDialog openExpenseDialog(ExpensesTestWindow& window) {
  OpenExpenseDialog opened;
  window.hold(new QWidget());
  runDetached(awaitExpenseDialog(window.window.get(), opened.answer), QStringLiteral("test dialog"));
  QTest::qWaitFor([&] { return (opened.dialog = window.window->findChild<CreateExpenseDialog*>()) != nullptr; });
  return opened;
}

// Waits for the custom-name sheet, which opens some time after "Other" is chosen; returns null on
// a timeout.
ExpenseOtherCategorySheet* expenseSheetIn(ExpensesTestWindow& window) {
  ExpenseOtherCategorySheet* sheet = nullptr;
  QTest::qWaitFor([&] { return (sheet = window.window->findChild<ExpenseOtherCategorySheet*>()) != nullptr; });
  return sheet;
}

}  // namespace

// The tests drive the dialog for creating and the full page for editing, both through the same
// ExpenseFormFields. No test picks a date, yet new expenses are expected on Jan 5, 2025, so the
// expected labels and bodies depend on the environment's fixed day.
class TstExpenseForm : public QObject {
  Q_OBJECT

 private slots:
  // Toast history is static, so it is emptied after each test to keep one test's messages out of
  // the next.
  void cleanup() { Toaster::clearHistory(); }

  // Spaces only, then letters: the two amount messages, and nothing is sent.
  void dialogFieldMessages() {
    // No route is set up, because a form with a bad amount must not reach the server at all.
    ExpensesScreenEnv env;
    ExpensesTestWindow window(kExpensesDesktopSize);
    OpenExpenseDialog opened = openExpenseDialog(window);
    QVERIFY(opened.dialog);
    QCOMPARE(opened.dialog->fields()->noteLabel()->text(), QStringLiteral("Payment method defaults to Cash."));
    FormInput* amount = opened.dialog->fields()->amountField();
    QTest::keyClicks(amount->lineEdit(), QStringLiteral("   "));
    QTest::mouseClick(expenseDialogSubmit(opened.dialog), Qt::LeftButton);
    QTRY_COMPARE(amount->errorText(), QStringLiteral("Amount is required"));
    // Empties the field first, so that it holds exactly "abc" and not the blanks as well.
    amount->lineEdit()->clear();
    QTest::keyClicks(amount->lineEdit(), QStringLiteral("abc"));
    QTest::mouseClick(expenseDialogSubmit(opened.dialog), Qt::LeftButton);
    QTRY_COMPARE(amount->errorText(), QStringLiteral("Enter a valid number"));
    // Gives a wrongly sent request time to arrive; the check after it covers requests of every
    // method and path.
    QTest::qWait(100);
    QVERIFY(env.server.requests().isEmpty());
  }

  // "Other" → "  Office Party ", 12.5, Recurring ticked: the label fills itself, the date locks,
  // the body goes out in order, and the dialog answers the created expense.
  void recurringOtherExpense() {
    ExpensesScreenEnv env;
    env.server.on("POST", kExpensesScreenCreatePath).reply(201, kCreatedExpenseReply);
    ExpensesTestWindow window(kExpensesDesktopSize);
    OpenExpenseDialog opened = openExpenseDialog(window);
    ExpenseFormFields* fields = opened.dialog->fields();

    // This call does not finish until the sheet is answered, so it is started detached; waiting
    // for it here would leave nobody to fill in the sheet.
    runDetached(fields->_onCategoryChanged(QStringLiteral("Other")), QStringLiteral("test"));
    ExpenseOtherCategorySheet* sheet = expenseSheetIn(window);
    QVERIFY(sheet);
    QTest::keyClicks(sheet->field()->lineEdit(), QStringLiteral("  Office Party "));
    QTest::keyClick(sheet->field()->lineEdit(), Qt::Key_Return);
    // The name is trimmed before use: "  Office Party " gives "Office Party", and the date is
    // added to make the label.
    QTRY_COMPARE(fields->labelField()->text(), QStringLiteral("Office Party - Jan 5, 2025"));
    // The field holds the custom name itself, not the word "Other", and that name is what is sent
    // as the category.
    QCOMPARE(fields->categoryField()->value(), std::optional<QString>(QStringLiteral("Office Party")));

    QTest::keyClicks(fields->amountField()->lineEdit(), QStringLiteral("12.5"));
    QVERIFY(fields->dateField()->isEnabled());
    // isVisibleTo() asks whether the field would show if `fields` were shown, so the answer
    // depends only on the form's own hiding.
    QVERIFY(!fields->recurrenceTypeField()->isVisibleTo(fields));
    fields->recurringBox()->click();
    QVERIFY(!fields->dateField()->isEnabled());
    QVERIFY(fields->recurrenceTypeField()->isVisibleTo(fields));
    QCOMPARE(fields->recurrenceTypeField()->value(), std::optional<QString>(QStringLiteral("monthly")));
    QVERIFY(fields->noteLabel()->text().startsWith(QStringLiteral("The first expense uses this date.")));

    QTest::mouseClick(expenseDialogSubmit(opened.dialog), Qt::LeftButton);
    QTRY_VERIFY(opened.answer->has_value());
    // Two checks are needed: the one before says that the dialog has closed, this one that it
    // closed with an expense.
    QVERIFY(opened.answer->value().has_value());
    QCOMPARE(opened.answer->value()->id.toText(), QStringLiteral("77"));
    QCOMPARE(env.server.requests().size(), 1);
    // Compares serialised text, so the order of the keys counts as well as their values. The typed
    // "12.5" must go out as a number, and the untouched payment method and status as "Cash" and
    // "Paid".
    QCOMPARE(QByteArray::fromStdString(env.server.lastRequest().json().dump()),
             expensesJsonText(R"({"title":"Office Party - Jan 5, 2025","amount":12.5,"category":"Office Party",
                 "expense_date":"2025-01-05","payment_method":"Cash","status":"Paid","is_recurring":true,
                 "recurrence_interval":"monthly"})"));
  }

  // Choosing "Other" and cancelling keeps the previous category and label.
  void cancelledSheetKeepsTheChoice() {
    ExpensesScreenEnv env;
    ExpensesTestWindow window(kExpensesDesktopSize);
    OpenExpenseDialog opened = openExpenseDialog(window);
    ExpenseFormFields* fields = opened.dialog->fields();
    // "Rent" is a preset and needs no sheet. Waiting for its label makes sure the choice has
    // settled before "Other" is tried over it.
    runDetached(fields->_onCategoryChanged(QStringLiteral("Rent")), QStringLiteral("test"));
    QTRY_COMPARE(fields->labelField()->text(), QStringLiteral("Rent - Jan 5, 2025"));
    runDetached(fields->_onCategoryChanged(QStringLiteral("Other")), QStringLiteral("test"));
    ExpenseOtherCategorySheet* sheet = expenseSheetIn(window);
    QVERIFY(sheet);
    // Saving it blank is refused under the field.
    QTest::mouseClick(sheet->findChild<QWidget*>(QStringLiteral("expense_other_category_save")), Qt::LeftButton);
    QTRY_COMPARE(sheet->field()->errorText(), QStringLiteral("Category is required"));
    // The refused blank save has left the sheet open, so the same sheet can still be cancelled.
    QTest::mouseClick(sheet->findChild<QWidget*>(QStringLiteral("expense_other_category_cancel")), Qt::LeftButton);
    QTRY_VERIFY(!window.window->findChild<ExpenseOtherCategorySheet*>());
    // The sheet disappearing and the category change resuming are separate steps; this pause lets
    // the resumed code run, so that a wrong change would show in the checks below.
    QTest::qWait(50);
    QCOMPARE(fields->categoryField()->value(), std::optional<QString>(QStringLiteral("Rent")));
    QCOMPARE(fields->labelField()->text(), QStringLiteral("Rent - Jan 5, 2025"));
    // The state is checked apart from the widget, because the two could disagree after a cancelled
    // choice.
    QCOMPARE(fields->state().category, std::optional<QString>(QStringLiteral("Rent")));
  }

  // A second press while the create runs sends nothing more; a failed create leaves the form
  // open with its input and the server's message as the toast.
  void oneSaveAtATimeAndFailureKeepsTheForm() {
    ExpensesScreenEnv env;
    // The delay holds the first create open long enough for the second save to be tried, and the
    // 422 then makes it fail.
    env.server.on("POST", kExpensesScreenCreatePath)
        .delay(std::chrono::milliseconds(300))
        .reply(422, Json{{"message", "Amount too large"}});
    ExpensesTestWindow window(kExpensesDesktopSize);
    OpenExpenseDialog opened = openExpenseDialog(window);
    // The amount is the one thing typed; the form's starting values are enough for the rest to
    // pass.
    QTest::keyClicks(opened.dialog->fields()->amountField()->lineEdit(), QStringLiteral("99"));
    QTest::mouseClick(expenseDialogSubmit(opened.dialog), Qt::LeftButton);
    QTRY_VERIFY(opened.dialog->isSaving());
    // Calls the save directly, so the test does not depend on whether the button can still be
    // pressed.
    runDetached(opened.dialog->_save(), QStringLiteral("test second save"));
    QTRY_VERIFY(!opened.dialog->isSaving());
    // Counted after the first create has ended, so a second request that had merely been put off
    // by then would show too.
    QCOMPARE(env.server.requests().size(), 1);
    QVERIFY(env.toasts().contains(QStringLiteral("Amount too large")));
    QVERIFY(window.window->findChild<CreateExpenseDialog*>());
    // The coroutine behind the dialog is still waiting: a failed create must not count as an
    // answer.
    QVERIFY(!opened.answer->has_value());
    QCOMPARE(opened.dialog->fields()->amountField()->text(), QStringLiteral("99"));
  }

  // The edit page loads the stored expense, keeps its payment method and status, and sends
  // "notes": "" for notes the user cleared.
  void editPageKeepsPaymentAndStatus() {
    ExpensesScreenEnv env;
    // The stored values are untidy on purpose: " rent " has to match the preset "Rent" and
    // "Weekly" the option "weekly", or the pickers would show no known choice.
    env.server.on("GET", "/admin/5/expenses/8")
        .reply(200, Json{{"data", Json{{"expense", Json{{"id", 8}, {"title", "Lease"}, {"category", " rent "},
                                                         {"amount", 900}, {"expense_date", "2024-12-01"},
                                                         {"payment_method", "Bank"}, {"status", "Pending"},
                                                         {"notes", "old"}, {"is_recurring", true},
                                                         {"recurrence_interval", "Weekly"}}}}}});
    env.server.on("PATCH", "/admin/5/expenses/8").reply(200, Json{{"data", Json{{"expense", Json{{"id", 8}}}}}});
    ExpensesTestWindow window(kExpensesPhoneSize);
    auto* page = window.hold(new CreateExpenseScreen(QStringLiteral("8"), window.window.get()));
    // Checked before the event loop has turned, so the reply cannot have arrived yet.
    QVERIFY(page->isLoading());
    QTRY_VERIFY(!page->isLoading());
    ExpenseFormFields* fields = page->fields();
    QCOMPARE(fields->amountField()->text(), QStringLiteral("900.00"));
    QCOMPARE(fields->categoryField()->value(), std::optional<QString>(QStringLiteral("Rent")));
    QCOMPARE(fields->recurrenceTypeField()->value(), std::optional<QString>(QStringLiteral("weekly")));
    QCOMPARE(fields->state().recurrenceOptions(), (QStringList{"weekly", "monthly", "yearly"}));
    // Unlike a new recurring expense, whose date locks, an existing one keeps its date editable
    // even though it recurs.
    QVERIFY(fields->dateField()->isEnabled());
    auto* submit = qobject_cast<PrimaryButton*>(page->submitAction());
    QVERIFY(submit);
    QCOMPARE(submit->label(), QStringLiteral("Save Changes"));

    fields->notesField()->setText(QString());
    QTest::mouseClick(submit, Qt::LeftButton);
    // The hit must be waited for before lastRequest() is read, which until then would still be the
    // GET.
    QTRY_COMPARE(env.server.hits("PATCH", "/admin/5/expenses/8"), 1);
    // The page sends the whole form, unlike the quick view's one-key changes. "Bank" and "Pending"
    // must come back as stored and not turn into the "Cash" and "Paid" of a new expense, and the
    // shown "900.00" goes out as 900.
    QCOMPARE(QByteArray::fromStdString(env.server.lastRequest().json().dump()),
             expensesJsonText(R"({"title":"Lease","amount":900,"category":"Rent","expense_date":"2024-12-01",
                 "payment_method":"Bank","status":"Pending","notes":"","is_recurring":true,
                 "recurrence_interval":"weekly"})"));
  }

  // An edit whose read gives no expense shows the first values and never sends them over the
  // stored one; a read that fails keeps the loading view.
  void unreadExpenseIsNeverOverwritten() {
    ExpensesScreenEnv env;
    // The read succeeds with status 200 but its data holds no expense, which is a different path
    // from the failed read below.
    env.server.on("GET", "/admin/5/expenses/9").reply(200, Json{{"data", Json::object()}});
    env.server.on("GET", "/admin/5/expenses/10").reply(500, Json{{"message", "Server down"}});
    ExpensesTestWindow window(kExpensesPhoneSize);
    auto* page = window.hold(new CreateExpenseScreen(QStringLiteral("9"), window.window.get()));
    QTRY_VERIFY(!page->isLoading());
    // Fills in a valid amount, so that a missing one cannot be what stops the save.
    QTest::keyClicks(page->fields()->amountField()->lineEdit(), QStringLiteral("5"));
    QTest::mouseClick(page->submitAction(), Qt::LeftButton);
    // Leaves time for a wrong PATCH to arrive before its absence is checked.
    QTest::qWait(200);
    QCOMPARE(env.server.hits("PATCH", "/admin/5/expenses/9"), 0);

    auto* failed = new CreateExpenseScreen(QStringLiteral("10"), window.window.get());
    window.window->layout()->addWidget(failed);
    failed->show();
    QTRY_COMPARE(env.server.hits("GET", "/admin/5/expenses/10"), 1);
    // Waiting for the toast shows that the failure has been handled, so the loading check after it
    // does not merely catch the page before its reply.
    QTRY_VERIFY(env.toasts().contains(QStringLiteral("Server down")));
    QVERIFY(failed->isLoading());
  }
};

// As the class with Q_OBJECT lives in this .cpp, its moc output is included below it.
TAVORO_TEST_MAIN(TstExpenseForm)
#include "tst_expense_form.moc"
