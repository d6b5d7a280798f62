// The expense quick view against the fake server: the list's copy shown at once and then the
// fetched one, every row's one-key PATCH (the amount keeping its minus, emptied notes sent as ""),
// a second change refused while one saves, stop recurring cancelled and confirmed, and delete
// with its question closing the panel with true.
#include "screens/admin/expenses/expense_details/expense_details_sidebar.h"

#include "expenses_screen_test_env.h"
#include "screens/admin/expenses/expenses_api.h"
#include "support/await_task.h"
#include "test_registry.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/dialog/dialog_footer.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/edit_in_place/edit_in_place_date_picker_field.h"
#include "widgets/shared/forms/app_switch.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/detail/quick_view_sidebar.h"
#include "widgets/shared/sidebar/app_right_sidebar.h"
#include "widgets/shared/cards/section_card.h"

#include "app/services/theme_service.h"

#include <QDir>
#include <QLabel>
#include <QTest>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// The path carries the same id 9 that the stored JSON and the retry test's loader use, so a
// request for another expense would not match the routes set up here.
const QByteArray kSidebarExpensePath = "/admin/5/expenses/9";

// The date is picked to cross midnight: 20:00 UTC on Jan 2 is already Jan 3 in company time, so a
// row or label that showed the UTC day would fail the checks for "Jan 3, 2025".
Json sidebarExpenseJson(const char* title, bool recurring = true) {
  return Json{{"id", 9},           {"title", title},          {"category", "Rent"},
              {"amount", 1500},    {"expense_date", "2025-01-02T20:00:00Z"},
              {"payment_method", "Cash"}, {"status", "Paid"}, {"notes", "Keys"},
              {"is_recurring", recurring}, {"recurrence_interval", "monthly"}};
}

// Wraps the expense as data.expense, the same nesting the GET replies use, with a message beside
// it.
Json sidebarExpenseReply(const Json& expense) {
  return Json{{"message", "Expense updated"}, {"data", Json{{"expense", expense}}}};
}

// What a test holds on to while the panel is open. `answer` has two layers: the outer optional
// stays empty until the panel closes, and the inner one is the panel's own result, which may
// itself be empty.
struct OpenSidebar {
  ExpenseDetailsSidebarBody* body = nullptr;
  std::shared_ptr<std::optional<std::optional<bool>>> answer = std::make_shared<std::optional<std::optional<bool>>>();
};

// Takes its arguments by value because it runs detached and outlives the call that starts it. The
// shared pointer keeps the slot for the answer alive until the panel closes, wherever the
// OpenSidebar has been copied by then.
QCoro::Task<void> awaitExpenseSidebar(QWidget* context, Expense expense,
                                      std::shared_ptr<std::optional<std::optional<bool>>> answer) {
  // Suspends here for as long as the panel is open. The assignment after it fills the outer
  // optional even when the result is empty, so "closed without a value" stays distinct from "still
  // open".
  std::optional<bool> result = co_await ExpenseDetailsSidebar::showForExpense(context, std::move(expense));
  *answer = result;
}

// Shows the panel from `given` without waiting for its answer, then returns as soon as the body
// exists. The fetch may still be running, so tests that need the fetched copy wait for isLoading()
// to turn false.
OpenSidebar openExpenseSidebar(ExpensesTestWindow& window, const Json& given) {
  OpenSidebar opened;
  window.hold(new QWidget());
  runDetached(awaitExpenseSidebar(window.window.get(), Expense::fromJson(given), opened.answer),
              QStringLiteral("test sidebar"));
  // Runs the event loop while it looks for the body; on a timeout `body` stays null.
  QTest::qWaitFor([&] { return (opened.body = window.window->findChild<ExpenseDetailsSidebarBody*>()) != nullptr; });
  return opened;
}

// Answers the question now on screen: confirm or cancel; its message comes back.
QString answerExpenseQuestion(ExpensesTestWindow& window, bool confirm, QString* title = nullptr) {
  WarningDialog* dialog = nullptr;
  // The question can appear some event-loop turns after the click that asks it, so it is polled
  // for.
  QTest::qWaitFor([&] { return (dialog = window.window->findChild<WarningDialog*>()) != nullptr; });
  // Returns a readable marker, so a missing question shows up in the caller's comparison as text
  // instead of a null dereference here.
  if (!dialog) return QStringLiteral("<no dialog>");
  // The texts are copied out before the click, since the labels go away with the dialog.
  QStringList texts;
  for (QLabel* label : dialog->findChildren<QLabel*>()) texts << label->text();
  if (title) *title = texts.join(QLatin1Char('|'));
  QTest::mouseClick(confirm ? dialog->footer()->primaryButton() : dialog->footer()->secondaryButton(), Qt::LeftButton);
  // Waits for the dialog to be gone, so that a test asking twice cannot find the first question
  // again on its second round.
  QTest::qWaitFor([&] { return window.window->findChild<WarningDialog*>() == nullptr; });
  QString message;
  // Picks the message out of all the labels by how it begins; the result is empty if no label
  // matches.
  for (const QString& text : texts)
    if (text.startsWith(QStringLiteral("This expense")) || text.startsWith(QStringLiteral("Are you sure"))) message = text;
  return message;
}

// Calls a copy of an editor's save callback, as the editors do: the sidebar replaces its fields
// parameters while the save runs.
template <typename Save, typename Value>
QCoro::Task<void> callExpenseSave(Save save, Value value) {
  // A plain function, not a coroutine: the save starts inside this call, and its own task is
  // handed back, so an error thrown in the save reaches whoever awaits it.
  return save(std::move(value));
}

// Keeps the order of the server's record, so last() is the newest request of that method.
QList<RecordedRequest> sidebarWrites(const ExpensesScreenEnv& env, const QByteArray& method) {
  QList<RecordedRequest> found;
  for (const RecordedRequest& request : env.server.requests())
    if (request.method == method) found << request;
  return found;
}

}  // namespace

// Each test builds its own server environment, window and panel. The environment is declared
// before the window, so the window and its widgets are destroyed first, while the server they talk
// to still exists.
class TstExpenseDetailsSidebar : public QObject {
  Q_OBJECT

 private slots:
  // QtTest runs this after each test; the toast history is static and would otherwise carry over
  // into the next one.
  void cleanup() { Toaster::clearHistory(); }

  // The list's copy at once, the fetched copy after the read, and the header following it.
  void showsGivenThenFetched() {
    ExpensesScreenEnv env;
    // The delay leaves time to check the given copy before the fetched one replaces it.
    env.server.on("GET", kSidebarExpensePath)
        .reply(200, Json{{"data", Json{{"expense", sidebarExpenseJson("Fresh rent")}}}})
        .delay(std::chrono::milliseconds(300));
    ExpensesTestWindow window(kExpensesDesktopSize);
    // The given copy differs from the fetched one in title and in the recurring flag, so each
    // check below tells which of the two is on screen.
    OpenSidebar opened = openExpenseSidebar(window, sidebarExpenseJson("Old rent", false));
    QVERIFY(opened.body);
    QCOMPARE(opened.body->labelField()->params().value, QStringLiteral("Old rent"));
    QVERIFY(opened.body->isLoading());
    QVERIFY(!opened.body->recurringChip());
    QTRY_COMPARE(opened.body->labelField()->params().value, QStringLiteral("Fresh rent"));
    QVERIFY(!opened.body->isLoading());
    QVERIFY(opened.body->recurringChip());
    QCOMPARE(opened.body->recurringChip()->text(), QStringLiteral("Recurring"));
    QVERIFY(!opened.body->recurringCard()->isHidden());
    QCOMPARE(opened.body->amountField()->params().editValue.value_or(QString()), QStringLiteral("1500.00"));
    QCOMPARE(opened.body->dateField()->shownText(), QStringLiteral("Jan 3, 2025"));  // company time
    QCOMPARE(env.server.hits("GET", kSidebarExpensePath), 1);
  }

  // A read that fails without a given copy: the message and "Retry", which reads again.
  void failedReadOffersRetry() {
    ExpensesScreenEnv env;
    env.server.on("GET", kSidebarExpensePath).reply(500, Json{{"message", "Server down"}});
    ExpensesTestWindow window(kExpensesDesktopSize);
    window.hold(new QWidget());
    // Builds the body directly, without the panel around it, because the point is to start with no
    // given copy. The loader is a callback, so "Retry" can run the same read again.
    auto* body = new ExpenseDetailsSidebarBody(
        std::nullopt, [](QPointer<QObject> ctx) { return ExpensesApi::getExpenseById(ctx, Id::ofInteger(9)); },
        Id::ofInteger(9));
    // Adding the body to the layout makes it a child of the window, which then owns it.
    window.window->layout()->addWidget(body);
    QTRY_COMPARE(body->error().value_or(QString()), ExpenseDetailsSidebarBody::kLoadFailed);
    auto* error = body->findChild<QuickViewSidebarError*>();
    QVERIFY(error && error->retryButton());
    // The working reply must be in place before the click, or the second read would meet the 500
    // again.
    env.server.on("GET", kSidebarExpensePath).reply(200, Json{{"data", Json{{"expense", sidebarExpenseJson("Back")}}}});
    QTest::mouseClick(error->retryButton(), Qt::LeftButton);
    QTRY_VERIFY(body->expense().has_value());
    QCOMPARE(env.server.hits("GET", kSidebarExpensePath), 2);
  }

  // Each row's save sends exactly its one key; the answer true reaches the list even when the
  // panel is closed by its barrier.
  void eachRowSendsOneKey() {
    ExpensesScreenEnv env;
    env.server.on("GET", kSidebarExpensePath).reply(200, Json{{"data", Json{{"expense", sidebarExpenseJson("Rent")}}}});
    // Whatever a case sends, the server answers with the same expense, so later cases do not build
    // on the values of earlier ones.
    env.server.on("PATCH", kSidebarExpensePath).reply(200, sidebarExpenseReply(sidebarExpenseJson("Rent")));
    ExpensesTestWindow window(kExpensesDesktopSize);
    OpenSidebar opened = openExpenseSidebar(window, sidebarExpenseJson("Rent"));
    QVERIFY(opened.body);
    QTRY_VERIFY(!opened.body->isLoading());
    ExpenseDetailsSidebarBody* body = opened.body;

    // `edit` is a function and not a ready task because a save starts as soon as it is called:
    // ready tasks would all start while the list is built and refuse one another. Calling late
    // also reads the field's current callback, which a finished save may have replaced.
    struct Case {
      const char* name;
      std::function<QCoro::Task<void>()> edit;
      Json sent;
    };
    // Values go in as typed text and come out as the body to send. "₱ 1,250.50" loses its sign and
    // comma and becomes the number 1250.5, and a blank label becomes category plus date, "Rent -
    // Jan 3, 2025", not an empty title.
    const QList<Case> cases{
        {"label trimmed", [&] { return callExpenseSave(body->labelField()->params().onSave, QStringLiteral("  Office rent ")); },
         Json{{"title", "Office rent"}}},
        {"label emptied", [&] { return callExpenseSave(body->labelField()->params().onSave, QStringLiteral("  ")); },
         Json{{"title", "Rent - Jan 3, 2025"}}},
        {"amount keeps its minus", [&] { return callExpenseSave(body->amountField()->params().onSave, QStringLiteral("-50")); },
         Json{{"amount", -50}}},
        {"amount with sign and separators",
         [&] { return callExpenseSave(body->amountField()->params().onSave, QStringLiteral("\u20B1 1,250.50")); },
         Json{{"amount", 1250.5}}},
        {"notes emptied", [&] { return callExpenseSave(body->notesField()->params().onSave, QString()); }, Json{{"notes", ""}}},
        {"category preset", [&] { return callExpenseSave(body->categoryField()->params().onSelected, QStringLiteral("Utilities")); },
         Json{{"category", "Utilities"}}},
        {"payment", [&] { return callExpenseSave(body->paymentField()->params().onSave, QStringLiteral("GCash")); },
         Json{{"payment_method", "GCash"}}},
        {"status", [&] { return callExpenseSave(body->statusField()->params().onSave, QStringLiteral("Cancelled")); },
         Json{{"status", "Cancelled"}}},
        {"interval", [&] { return callExpenseSave(body->intervalField()->params().onSave, QStringLiteral("weekly")); },
         Json{{"recurrence_interval", "weekly"}}},
    };
    // One case must finish before the next begins, since a save is refused while another runs.
    // Comparing the count with `before` proves that exactly one PATCH was added, and comparing the
    // whole body catches any extra key.
    for (const Case& c : cases) {
      const int before = int(sidebarWrites(env, "PATCH").size());
      TaskOutcome<void> outcome = awaitTask(c.edit());
      QVERIFY2(outcome.finished && !outcome.error, c.name);
      const QList<RecordedRequest> patches = sidebarWrites(env, "PATCH");
      QVERIFY2(patches.size() == before + 1, c.name);
      QVERIFY2(patches.last().json() == c.sent, qPrintable(QStringLiteral("%1: %2").arg(
                                                    QString::fromUtf8(c.name), QString::fromUtf8(patches.last().body))));
    }
    // The validator returns no value for acceptable input and a message otherwise. Blanks count as
    // missing, and a negative amount passes, in line with the "-50" case above.
    const auto& validator = body->amountField()->params().validator;
    QCOMPARE(validator(QStringLiteral("  ")).value_or(QString()), QStringLiteral("Amount is required"));
    QCOMPARE(validator(QStringLiteral("abc")).value_or(QString()), QStringLiteral("Enter a valid number"));
    QVERIFY(!validator(QStringLiteral("-50")).has_value());
    QVERIFY(body->hasChanged());
    // The dismissal passes no value of its own, so the true below has to come from the changes
    // saved earlier.
    AppRightSidebar::dismiss(body);
    QTRY_VERIFY(opened.answer->has_value());
    // The first star goes through the shared pointer and the second through the outer optional,
    // leaving the panel's own optional<bool>.
    QCOMPARE(**opened.answer, std::optional<bool>(true));
  }

  // While one PATCH runs the editors are off and a second change is refused, sending nothing.
  void secondChangeRefusedWhileSaving() {
    ExpensesScreenEnv env;
    env.server.on("GET", kSidebarExpensePath).reply(200, Json{{"data", Json{{"expense", sidebarExpenseJson("Rent")}}}});
    // The delay keeps the first save in flight while the second is tried.
    env.server.on("PATCH", kSidebarExpensePath)
        .reply(200, sidebarExpenseReply(sidebarExpenseJson("Slow")))
        .delay(std::chrono::milliseconds(400));
    ExpensesTestWindow window(kExpensesDesktopSize);
    OpenSidebar opened = openExpenseSidebar(window, sidebarExpenseJson("Rent"));
    QTRY_VERIFY(!opened.body->isLoading());
    TaskOutcome<void> first;
    // The save runs up to its first wait inside this call, which is why isSaving() can be checked
    // next without turning the event loop.
    auto running = captureTask(callExpenseSave(opened.body->labelField()->params().onSave, QStringLiteral("Slow")), &first);
    QVERIFY(opened.body->isSaving());
    QVERIFY(!opened.body->amountField()->params().enabled);
    // Calls the callback directly, past the disabled editor, so it is the save's own guard that is
    // tested. The refusal arrives as an error in the task, not as a quiet success.
    TaskOutcome<void> second = awaitTask(callExpenseSave(opened.body->amountField()->params().onSave, QStringLiteral("20")));
    QVERIFY(second.finished && second.error);
    QTRY_VERIFY(first.finished);
    QVERIFY(!first.error);
    QVERIFY(!opened.body->isSaving());
    QVERIFY(opened.body->amountField()->params().enabled);
    QCOMPARE(opened.body->labelField()->params().value, QStringLiteral("Slow"));
    // Counted after the first save has ended: a single hit shows that the refused change was not
    // queued and sent later either.
    QCOMPARE(env.server.hits("PATCH", kSidebarExpensePath), 1);
  }

  // Turning the switch off asks; cancelling sends nothing and the switch stands on, confirming
  // sends only {"is_recurring": false} and the card and chip go.
  void stopRecurring() {
    ExpensesScreenEnv env;
    env.server.on("GET", kSidebarExpensePath).reply(200, Json{{"data", Json{{"expense", sidebarExpenseJson("Rent")}}}});
    env.server.on("PATCH", kSidebarExpensePath).reply(200, sidebarExpenseReply(sidebarExpenseJson("Rent", false)));
    ExpensesTestWindow window(kExpensesDesktopSize);
    OpenSidebar opened = openExpenseSidebar(window, sidebarExpenseJson("Rent"));
    QTRY_VERIFY(!opened.body->isLoading());
    // Cancel comes first because confirming hides the recurring card, so the round could not be
    // repeated afterwards.
    for (const bool confirm : {false, true}) {
      QTest::mouseClick(opened.body->recurringSwitch()->switchControl(), Qt::LeftButton);
      QCOMPARE(answerExpenseQuestion(window, confirm),
               QStringLiteral("This expense will no longer auto-create every monthly. Existing expenses stay unchanged."));
      if (!confirm) {
        // A request that must not happen cannot be polled for, so a stray one gets a moment to
        // arrive before the count is checked.
        QTest::qWait(100);
        QCOMPARE(env.server.hits("PATCH", kSidebarExpensePath), 0);
        QVERIFY(opened.body->recurringSwitch()->value());
      }
    }
    QTRY_COMPARE(env.server.hits("PATCH", kSidebarExpensePath), 1);
    QVERIFY(sidebarWrites(env, "PATCH").last().json() == (Json{{"is_recurring", false}}));
    QTRY_VERIFY(opened.body->recurringCard()->isHidden());
    QVERIFY(!opened.body->recurringChip());
  }

  // The header's delete asks about the title; cancelling keeps the panel, confirming deletes and
  // closes it with true.
  void deleteAsksThenClosesTrue() {
    ExpensesScreenEnv env;
    env.server.on("GET", kSidebarExpensePath).reply(200, Json{{"data", Json{{"expense", sidebarExpenseJson("Rent")}}}});
    env.server.on("DELETE", kSidebarExpensePath).reply(200, Json{{"message", "Expense deleted"}});
    ExpensesTestWindow window(kExpensesDesktopSize);
    OpenSidebar opened = openExpenseSidebar(window, sidebarExpenseJson("Rent"));
    QTRY_VERIFY(!opened.body->isLoading());
    for (const bool confirm : {false, true}) {
      // The button is looked up anew in each round instead of being kept across the first
      // question.
      auto* button = opened.body->header()->findChild<CompactIconButton*>(QStringLiteral("expense_delete_button"));
      QVERIFY(button);
      QTest::mouseClick(button, Qt::LeftButton);
      QCOMPARE(answerExpenseQuestion(window, confirm),
               QStringLiteral("Are you sure you want to delete \"Rent\"? This action cannot be undone."));
      if (!confirm) {
        QTest::qWait(100);
        QCOMPARE(env.server.hits("DELETE", kSidebarExpensePath), 0);
        // The outer optional is still empty, which means the panel is still open.
        QVERIFY(!opened.answer->has_value());
      }
    }
    // Nothing dismisses the panel here; the confirmed delete has to close it by itself.
    QTRY_VERIFY(opened.answer->has_value());
    QCOMPARE(**opened.answer, std::optional<bool>(true));
    QCOMPARE(env.server.hits("DELETE", kSidebarExpensePath), 1);
  }

  // Pictures of the panel over a window, light and dark (build/tests/expenses/screenshots).
  void screenshotsOfBothThemes() {
    const QDir shots(QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots"));
    // mkpath(".") creates the directory itself along with any missing parents.
    QVERIFY(shots.mkpath(QStringLiteral(".")));
    for (const bool dark : {false, true}) {
      ExpensesScreenEnv env;
      ThemeService theme;
      // Toggles only if the service is not already in the wanted mode, so the result does not
      // depend on the mode it starts in.
      if (theme.isDarkMode() != dark) theme.toggleTheme();
      theme.attachToApplication();  // the application's palette follows, as in the app
      env.server.on("GET", kSidebarExpensePath).reply(200, Json{{"data", Json{{"expense", sidebarExpenseJson("Rent")}}}});
      ExpensesTestWindow window(kExpensesDesktopSize);
      OpenSidebar opened = openExpenseSidebar(window, sidebarExpenseJson("Rent"));
      QTRY_VERIFY(!opened.body->isLoading());
      QTest::qWait(400);
      QVERIFY(window.window->grab().save(
          shots.filePath(QStringLiteral("expense-details-sidebar-1366-%1.png").arg(dark ? "dark" : "light"))));
      // Closing the panel and waiting for its answer lets the detached coroutine finish before
      // this round's window, theme and server go out of scope.
      AppRightSidebar::dismiss(opened.body);
      QTRY_VERIFY(opened.answer->has_value());
    }
    // The palette belongs to the whole application, so it is set back to light after the dark
    // round.
    ThemeService light;
    if (light.isDarkMode()) light.toggleTheme();
    light.attachToApplication();
  }
};

// The test class is declared in a .cpp file, so the moc output has to be included at the end,
// after the class definition.
TAVORO_TEST_MAIN(TstExpenseDetailsSidebar)
#include "tst_expense_details_sidebar.moc"
