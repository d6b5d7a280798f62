// The expenses page against the fake server: the desktop table's bodies under the date chip, a
// category, header sorts and "Clear"; its two search waits; a next page building only its rows;
// creating from the table (reload only when an expense comes back; a create taken without its
// expense, or not answered, reading the list again itself); and the phone list's cards, chip
// order and floating button.
#include "screens/admin/expenses/expenses_screen.h"
#include "screens/admin/expenses/create_expense/create_expense_form.h"
#include "screens/admin/expenses/widgets/expense_card.h"
#include "screens/admin/expenses/expenses_api.h"
#include "app/interceptor/api/api_messages.h"
#include "app/helpers/detached_task.h"

#include "expenses_screen_test_env.h"
#include "screens/admin/shared/catalog_list_screen.h"
#include "shared/helpers/format_helper.h"
#include "support/await_task.h"
#include "support/data_table_append_probe.h"
#include "test_registry.h"
#include "widgets/desktop/datatable/app_data_table.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/date_range/app_date_range_picker.h"
#include "widgets/shared/cards/catalog_list_item_delegate.h"
#include "widgets/shared/filters/active_filters_bar.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/responsive_host.h"
#include "widgets/shared/sidebar/app_right_sidebar.h"

#include "app/services/theme_service.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// The second row has a blank title and no amount, payment method, status or recurring flag, so it
// exercises the placeholders: "Untitled", a dash and "One-time" in the table, and a dash for the
// title on the phone card.
Json expensesScreenRows() {
  return Json::array({
      Json{{"id", 31}, {"title", "Office rent"}, {"category", "Rent"}, {"amount", 1500}, {"expense_date", "2025-01-03"},
           {"payment_method", "Cash"}, {"status", "Paid"}, {"is_recurring", true}},
      Json{{"id", 32}, {"title", "  "}, {"category", "Utilities"}, {"expense_date", "2025-01-02"}},
  });
}

// Returns once the first search has been recorded and the controller is idle again. Both
// conditions are needed, because a controller that has not started loading is idle too. On a
// timeout it just warns and still returns the screen, since QVERIFY cannot be used in a function
// that returns a value; the caller's own checks then fail.
ExpensesScreen* openExpensesScreen(ExpensesTestWindow& window, ExpensesScreenEnv& env) {
  auto* screen = window.hold(new ExpensesScreen(window.window.get()));
  if (!QTest::qWaitFor([&] { return env.searches() >= 1 && !screen->controller()->isLoading(); }))
    qWarning("the expenses list did not load");
  return screen;
}

// Gives null when the host's desktop view is missing or of another type, so the window has to be
// opened at kExpensesDesktopSize before this is used.
ExpensesTableView* expensesTableOf(ExpensesScreen* screen) {
  return qobject_cast<ExpensesTableView*>(screen->host()->desktopView());
}
ExpensesPhoneView* expensesPhoneOf(ExpensesScreen* screen) {
  return qobject_cast<ExpensesPhoneView*>(screen->host()->phoneView());
}

// Reads the cell data the model hands out under datatableCellRole, not what is painted. An index
// that is not valid yields a default-built cell, so a wrong row shows up as a failed comparison.
DatatableCell expensesCellAt(ExpensesTableView* view, int row, int column) {
  return view->table()->body()->model()->index(row, column).data(datatableCellRole).value<DatatableCell>();
}

// Clicks the middle of a section. The position is relative to the header's viewport, so the event
// goes to that viewport: a section at x 200, 100 wide, in a header 40 high is clicked at (250,
// 20).
void clickExpensesHeader(ExpensesTableView* view, int section) {
  QHeaderView* header = view->table()->header();
  const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2, header->height() / 2);
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

// Keeps the order of the bar, so comparing the result checks the order of the chips as well as
// their texts.
QStringList expensesChipLabels(const ActiveFiltersBar* bar) {
  QStringList labels;
  for (const ActiveFilter& chip : bar->filters()) labels << chip.label;
  return labels;
}

// The dates are fixed, so this matches while the test's current day lies in January 2025; the
// create test expects Jan 5, 2025 as today. The line break in the raw string is harmless because
// each use passes the text through expensesJsonText.
const char* kExpensesMonthBody = R"({"keyword":"","page":1,"limit":20,"sort_by":"expense_date","order_by":"DESC",
    "filters":{"start_date":"2025-01-01","end_date":"2025-01-31"}})";

}  // namespace

// Each test builds its environment first and its window after it. Locals are destroyed in reverse
// order, so the window and its screen go away while the fake server they talk to still exists.
// Keep that order in new tests.
class TstExpensesScreen : public QObject {
  Q_OBJECT

 private slots:
  // QTest calls this after each test function and each data row, failed ones included. The toast
  // history is reached through a static call and is not tied to a test's locals, so it has to be
  // emptied here or a later toast check could match an earlier test's message.
  void cleanup() { Toaster::clearHistory(); }

  // The month first; the date chip's removal means all time; a category; Amount and Date sort
  // descending on their first click; "Clear" brings the month back, drops the category and keeps
  // the sort. The cells show their placeholders.
  void desktopBodiesFollowTheFilters() {
    ExpensesScreenEnv env;
    // The reply has to be in place before the screen opens, because openExpensesScreen already
    // waits for the first search.
    env.serve(expensesScreenRows());
    ExpensesTestWindow window(kExpensesDesktopSize);
    ExpensesScreen* screen = openExpensesScreen(window, env);
    ExpensesTableView* view = expensesTableOf(screen);
    QVERIFY(view);
    QTRY_COMPARE(view->table()->body()->model()->rowCount(), 2);
    QCOMPARE(expensesCellAt(view, 0, 0).title, QStringLiteral("Office rent"));
    QCOMPARE(expensesCellAt(view, 1, 0).title, QStringLiteral("Untitled"));
    // The row has no amount at all, which shows as a dash and not as a zero in currency.
    QCOMPARE(expensesCellAt(view, 1, 1).title, QStringLiteral("\u2014"));
    QCOMPARE(expensesCellAt(view, 0, 2).title, QStringLiteral("Jan 3, 2025"));
    QCOMPARE(expensesCellAt(view, 0, 4).status, std::optional<QString>(QStringLiteral("Recurring")));
    QCOMPARE(expensesCellAt(view, 1, 4).status, std::optional<QString>(QStringLiteral("One-time")));

    ActiveFiltersBar* chips = view->table()->toolbar()->chipsBar();
    QTRY_COMPARE(expensesChipLabels(chips), QStringList{QStringLiteral("Date: This Month")});
    // Calling first() needs a non-empty list; the comparison just above has established that the
    // date chip is there and is the sole one. The callback is run directly in place of a click on
    // the chip.
    chips->filters().first().onRemove();
    QTRY_COMPARE(env.searches(), 2);
    QTRY_VERIFY(expensesChipLabels(chips).isEmpty());

    // The map names just the category. The date range removed a step earlier stays removed, so the
    // third body carries {"category":"Rent"} and no dates.
    screen->_onFilterValuesChanged(AppFilterValues{{QStringLiteral("category"), QStringLiteral("Rent")}});
    QTRY_COMPARE(env.searches(), 3);
    QTRY_COMPARE(expensesChipLabels(chips), QStringList{QStringLiteral("Category: Rent")});
    // Section 1 is the amount and section 2 the date. Each step waits for its own search before
    // the next one starts, so that every action leaves exactly one body, in a known order.
    clickExpensesHeader(view, 1);
    QTRY_COMPARE(env.searches(), 4);
    clickExpensesHeader(view, 2);
    QTRY_COMPARE(env.searches(), 5);
    screen->_clearFilters();
    QTRY_COMPARE(env.searches(), 6);

    // One body per step: opening, removing the date chip, the category, the Amount header, the
    // Date header and "Clear". Comparing the whole list also catches an extra request between two
    // steps.
    const QList<QByteArray> expected{
        expensesJsonText(kExpensesMonthBody),
        expensesJsonText(R"({"keyword":"","page":1,"limit":20,"sort_by":"expense_date","order_by":"DESC","filters":{}})"),
        expensesJsonText(R"({"keyword":"","page":1,"limit":20,"sort_by":"expense_date","order_by":"DESC",
            "filters":{"category":"Rent"}})"),
        expensesJsonText(R"({"keyword":"","page":1,"limit":20,"sort_by":"amount","order_by":"DESC",
            "filters":{"category":"Rent"}})"),
        expensesJsonText(R"({"keyword":"","page":1,"limit":20,"sort_by":"expense_date","order_by":"DESC",
            "filters":{"category":"Rent"}})"),
        expensesJsonText(R"({"keyword":"","page":1,"limit":20,"sort_by":"expense_date","order_by":"DESC",
            "filters":{"start_date":"2025-01-01","end_date":"2025-01-31"}})"),
    };
    QCOMPARE(env.searchBodies(), expected);
    QCOMPARE(screen->filterValues().value(QStringLiteral("category")), std::nullopt);
    QCOMPARE(screen->controller()->sortBy(), std::optional<QString>(QStringLiteral("expense_date")));
  }

  // The table's 400 ms and then the page's own 400 ms before the trimmed text is searched;
  // Enter searches at once and leaves nothing pending.
  void desktopSearchWaitsTwice() {
    ExpensesScreenEnv env;
    env.serve(expensesScreenRows());
    ExpensesTestWindow window(kExpensesDesktopSize);
    ExpensesTableView* view = expensesTableOf(openExpensesScreen(window, env));
    QLineEdit* box = view->table()->searchInput();
    QElapsedTimer clock;
    // Started before the typing, so the measured time covers both waits in full.
    clock.start();
    QTest::keyClicks(box, QStringLiteral(" lease "));
    QTRY_COMPARE(env.searches(), 2);
    // The two waits add up to 800 ms. The limit of 750 leaves 50 ms for timers that fire slightly
    // early, while a single wait of 400 ms stays well below it. The elapsed time is printed on
    // failure.
    QVERIFY2(clock.elapsed() >= 750, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(env.searchBodies().last(),
             expensesJsonText(R"({"keyword":"lease","page":1,"limit":20,"sort_by":"expense_date","order_by":"DESC",
                 "filters":{"start_date":"2025-01-01","end_date":"2025-01-31"}})"));
    QTest::keyClicks(box, QStringLiteral("x"));
    QTest::keyClick(box, Qt::Key_Return);
    QTRY_COMPARE(env.searches(), 3);
    // Longer than both waits together (1000 against 800 ms), so a search still pending from the
    // typed "x" would have been sent by now and counted as a fourth.
    QTest::qWait(1000);
    QCOMPARE(env.searches(), 3);
  }

  // The next page (asked by the infinite scroll of a table that does not fill its view) inserts
  // just its rows: the rows of page 1 keep the cells they had.
  void desktopNextPageBuildsOnlyItsRows() {
    ExpensesScreenEnv env;
    env.serve(expensesScreenRows(), 2);
    const Json second = Json::array({Json{{"id", 33}, {"title", "Water"}, {"amount", 80}},
                                     Json{{"id", 34}, {"title", "Power"}, {"amount", 120}}});
    // This reply answers the bodies that ask for page 2. Its delay of 400 ms keeps the table at
    // two rows long enough for the probe to be attached; without it the new rows could arrive
    // first. With has_next_page false, paging ends here and the count of searches stays at 2.
    env.server.on("POST", kExpensesScreenSearchPath, Json{{"page", 2}})
        .reply(200, Json{{"data", Json{{"data", second}, {"total", 4}, {"page", 2}, {"last_page", 2}, {"limit", 20},
                                       {"has_next_page", false}, {"has_previous_page", true}}}})
        .delay(std::chrono::milliseconds(400));
    ExpensesTestWindow window(kExpensesDesktopSize);
    ExpensesTableView* view = expensesTableOf(openExpensesScreen(window, env));
    QTRY_COMPARE(view->table()->body()->tableModel()->dataRowCount(), 2);
    // Has to be built while the table holds just page 1, since it compares what happens afterwards
    // with the cells shown at this moment.
    DataTableAppendProbe probe(*view->table());
    QTRY_COMPARE(view->table()->body()->tableModel()->dataRowCount(), 4);
    QCOMPARE(env.searches(), 2);
    // Page 1 occupies rows 0 and 1, so the two new expenses go in as rows 2 to 3, in a single
    // insertion. Inserting them one by one or rebuilding the table would give a different record.
    QCOMPARE(probe.dataInsertions(), QStringList{QStringLiteral("2-3")});
    QCOMPARE(probe.resets(), 0);
    QCOMPARE(probe.changesOfShownRows(), 0);
    QVERIFY(probe.cellsKept());
    QCOMPARE(expensesCellAt(view, 3, 0).title, QStringLiteral("Power"));
    QCOMPARE(expensesCellAt(view, 3, 1).title, FormatHelper::currency(120));
  }

  // "New Expense" opens the dialog; a created expense reloads page 1, a cancelled dialog does not.
  void desktopCreateReloadsOnlyOnAnExpense() {
    ExpensesScreenEnv env;
    env.serve(expensesScreenRows());
    env.server.on("POST", kExpensesScreenCreatePath)
        .reply(201, Json{{"message", "Expense created"}, {"data", Json{{"expense", Json{{"id", 40}, {"title", "Rent"}}}}}});
    ExpensesTestWindow window(kExpensesDesktopSize);
    ExpensesScreen* screen = openExpensesScreen(window, env);
    ExpensesTableView* view = expensesTableOf(screen);

    QTest::mouseClick(view->createButton(), Qt::LeftButton);
    CreateExpenseDialog* dialog = nullptr;
    // The assignment sits in its own parentheses and is repeated on each poll: findChild gives
    // null until the dialog exists, and the pointer is set once the check passes.
    QTRY_VERIFY((dialog = window.window->findChild<CreateExpenseDialog*>()));
    runDetached(dialog->fields()->_onCategoryChanged(QStringLiteral("Rent")), QStringLiteral("test"));
    QTest::keyClicks(dialog->fields()->amountField()->lineEdit(), QStringLiteral("1500"));
    QTest::mouseClick(expenseDialogSubmit(dialog), Qt::LeftButton);
    QTRY_COMPARE(env.writes().size(), 1);
    // Just the category and the amount were entered. The title is made from the category and
    // today's date, and the payment method, status and recurring flag are the form's defaults.
    QCOMPARE(QByteArray::fromStdString(env.writes().first().json().dump()),
             expensesJsonText(R"({"title":"Rent - Jan 5, 2025","amount":1500,"category":"Rent",
                 "expense_date":"2025-01-05","payment_method":"Cash","status":"Paid","is_recurring":false})"));
    QTRY_COMPARE(env.searches(), 2);
    QCOMPARE(env.searchBodies().last(), expensesJsonText(kExpensesMonthBody));
    QTRY_VERIFY(!window.window->findChild<CreateExpenseDialog*>());

    QTest::mouseClick(view->createButton(), Qt::LeftButton);
    QTRY_VERIFY((dialog = window.window->findChild<CreateExpenseDialog*>()));
    QTest::keyClick(dialog, Qt::Key_Escape);
    QTRY_VERIFY(!window.window->findChild<CreateExpenseDialog*>());
    // The count is already 2, so a QTRY check would pass at once. A fixed wait gives an unwanted
    // reload the time to reach the server before the count is compared.
    QTest::qWait(200);
    QCOMPARE(env.searches(), 2);
  }

  // "New Expense" whose create the server took without an expense in its answer: the dialog
  // closes without one, the list reads page 1 again and nothing is sent twice. One that got no
  // answer keeps the typed amount and the dialog busy until the list has been read again, then
  // offers it again.
  void desktopCreateWithoutItsExpense_data() {
    QTest::addColumn<bool>("answered");
    QTest::newRow("accepted without an expense") << true;
    QTest::newRow("no answer") << false;
  }
  void desktopCreateWithoutItsExpense() {
    QFETCH(bool, answered);
    ExpensesScreenEnv env;
    env.serve(expensesScreenRows());
    // The first reply is a success that carries a message but no expense; the second closes the
    // connection, so the client cannot tell whether the expense was recorded.
    if (answered) env.server.on("POST", kExpensesScreenCreatePath).reply(201, Json{{"message", "ok"}});
    else env.server.on("POST", kExpensesScreenCreatePath).closeBeforeReply();
    ExpensesTestWindow window(kExpensesDesktopSize);
    ExpensesScreen* screen = openExpensesScreen(window, env);
    ExpensesTableView* view = expensesTableOf(screen);
    QTest::mouseClick(view->createButton(), Qt::LeftButton);
    // A QPointer becomes null when the dialog is deleted, which is what the answered case waits
    // for below. A plain pointer would keep its old value.
    QPointer<CreateExpenseDialog> dialog;
    QTRY_VERIFY((dialog = window.window->findChild<CreateExpenseDialog*>()));
    runDetached(dialog->fields()->_onCategoryChanged(QStringLiteral("Rent")), QStringLiteral("test"));
    QTest::keyClicks(dialog->fields()->amountField()->lineEdit(), QStringLiteral("1500"));
    // Set after the first load, so that just the reread is slowed. The 500 ms leave time to see
    // the dialog busy while the list is being read.
    if (!answered) env.server.on("POST", kExpensesScreenSearchPath).delay(std::chrono::milliseconds(500));
    QTest::mouseClick(expenseDialogSubmit(dialog), Qt::LeftButton);
    QTRY_COMPARE(env.searches(), 2);
    if (answered) {
      QTRY_VERIFY(!dialog);
      // Gives a repeated create time to arrive before the writes are counted.
      QTest::qWait(100);
      QCOMPARE(env.writes().size(), 1);
      QVERIFY(env.toasts().contains(ExpensesApi::kCreatedUnreadable));
      QVERIFY(!env.toasts().contains(QStringLiteral("ok")));
      QTRY_VERIFY(!screen->controller()->isLoading());
      // The reread replaces the rows: two were served and two are shown, not four.
      QCOMPARE(screen->controller()->items().size(), qsizetype(expensesScreenRows().size()));
      return;
    }
    // Checked without waiting: the second search has been recorded but its reply is still held
    // back, so the dialog must be busy at this point.
    QVERIFY(dialog->isBusy());
    QTRY_VERIFY(!dialog->isBusy());
    // Also checked without waiting, because the order matters: once the dialog is free again, the
    // list must already have finished loading.
    QVERIFY(!screen->controller()->isLoading());
    QCOMPARE(dialog->fields()->amountField()->text(), QStringLiteral("1500"));
    QVERIFY(env.toasts().contains(api_messages::kMayHaveBeenRecorded));
    QCOMPARE(env.writes().size(), 1);
    QTest::mouseClick(expenseDialogSubmit(dialog), Qt::LeftButton);
    QTRY_COMPARE(env.writes().size(), 2);
    // The retry sends the same bytes as the first attempt, so the form kept all its values and not
    // just the amount.
    QCOMPARE(env.writes().at(1).body, env.writes().at(0).body);
  }

  // A row click opens the quick view of that expense; closing it without a change reloads nothing.
  void desktopRowOpensTheQuickView() {
    ExpensesScreenEnv env;
    env.serve(expensesScreenRows());
    ExpensesTestWindow window(kExpensesDesktopSize);
    ExpensesTableView* view = expensesTableOf(openExpensesScreen(window, env));
    QTRY_COMPARE(view->table()->body()->model()->rowCount(), 2);
    DatatableBody* body = view->table()->body();
    // visualRect is in viewport coordinates, so the click goes to the body's viewport. It lands in
    // the date column of the first row.
    QTest::mouseClick(body->viewport(), Qt::LeftButton, {}, body->visualRect(body->model()->index(0, 2)).center());
    QWidget* panel = nullptr;
    QTRY_VERIFY((panel = window.window->findChild<QWidget*>(QStringLiteral("expense_details_sidebar"))));
    QVERIFY(panel->findChild<QLabel*>() != nullptr);
    AppRightSidebar::dismiss(panel);
    QTRY_VERIFY(!window.window->findChild<QWidget*>(QStringLiteral("expense_details_sidebar")));
    QTest::qWait(200);
    QCOMPARE(env.searches(), 1);
  }

  // Cards with the " · " line, the chips in the order sort, date, category, and the floating
  // button by its transition tag.
  void phoneCardsChipsAndButton() {
    ExpensesScreenEnv env;
    env.serve(expensesScreenRows());
    ExpensesTestWindow window(kExpensesPhoneSize);
    ExpensesScreen* screen = openExpensesScreen(window, env);
    ExpensesPhoneView* phone = expensesPhoneOf(screen);
    QVERIFY(phone);
    QTRY_COMPARE(phone->list()->model()->rowCount(), 2);
    const auto card = phone->list()->model()->index(0).data(CatalogListItemDelegate::cardRole).value<CatalogListItemCardData>();
    QCOMPARE(card.title, QStringLiteral("Office rent"));
    QCOMPARE(card.subtitle, std::optional<QString>(QStringLiteral("Jan 3, 2025")));
    // The line joins category, payment method and "Recurring". The second row has neither of the
    // last two, so its line is "Utilities" alone, with no separator left over and no "One-time".
    QCOMPARE(card.secondSubtitle, std::optional<QString>(QStringLiteral("Rent \u00b7 Cash \u00b7 Recurring")));
    const auto second = phone->list()->model()->index(1).data(CatalogListItemDelegate::cardRole).value<CatalogListItemCardData>();
    QCOMPARE(second.title, QStringLiteral("\u2014"));
    QCOMPARE(second.secondSubtitle, std::optional<QString>(QStringLiteral("Utilities")));
    QVERIFY(phone->dateButton()->showsDot());

    // The false asks for descending order: it appears as "High to low" on the chip and as DESC in
    // the body.
    phone->list()->applySortChoice(QStringLiteral("amount"), false);
    QTRY_COMPARE(env.searches(), 2);
    screen->_onFilterValuesChanged(AppFilterValues{{QStringLiteral("category"), QStringLiteral("Rent")}});
    QTRY_COMPARE(env.searches(), 3);
    // The parentheses around the list are needed because the preprocessor would otherwise split
    // the macro's arguments at the commas inside the braces.
    QTRY_COMPARE(expensesChipLabels(phone->list()->activeFiltersBar()),
                 (QStringList{QStringLiteral("Sorted: Amount \u00b7 High to low"), QStringLiteral("Date: This Month"),
                              QStringLiteral("Category: Rent")}));
    // Takes away the date alone. The sort and category chips stay, and the last body still has
    // both but no dates.
    screen->_clearDateFilter();
    QTRY_COMPARE(env.searches(), 4);
    QTRY_VERIFY(!phone->dateButton()->showsDot());
    QCOMPARE(expensesChipLabels(phone->list()->activeFiltersBar()).size(), 2);
    QCOMPARE(env.searchBodies().last(),
             expensesJsonText(R"({"keyword":"","page":1,"limit":20,"sort_by":"amount","order_by":"DESC",
                 "filters":{"category":"Rent"}})"));

    QWidget* fab = window.window->findChild<QWidget*>(QStringLiteral("expenses-create-fab"));
    QVERIFY(fab && fab->isVisible());
    // The cast is unchecked, so the widget with this object name has to be a PrimaryButton; the
    // line above covers just null and visibility.
    QCOMPARE(static_cast<PrimaryButton*>(fab)->label(), QStringLiteral("New Expense"));
  }

  // Pictures of the table, the creation dialog with the custom-name sheet, the phone cards and the
  // form page at both sizes (with the sheet on the phone), light and dark, for the review of the looks (build/tests/expenses/screenshots).
  void screenshotsOfBothThemes() {
    const QDir shots(QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots"));
    // mkpath also succeeds when the directory is already there, so the test can be run again in
    // the same place.
    QVERIFY(shots.mkpath(QStringLiteral(".")));
    for (const bool dark : {false, true}) {
      ExpensesScreenEnv env;
      ThemeService theme;
      // Toggles just when the service is not yet in the wanted mode, so the result does not depend
      // on the mode it starts in.
      if (theme.isDarkMode() != dark) theme.toggleTheme();
      env.serve(expensesScreenRows());
      const QString suffix = dark ? QStringLiteral("-dark.png") : QStringLiteral("-light.png");
      {
        // Each window lives in its own block and is destroyed before the next one opens, while the
        // environment and the theme serve all four windows of one pass.
        ExpensesTestWindow window(kExpensesDesktopSize);
        ExpensesTableView* view = expensesTableOf(openExpensesScreen(window, env));
        QTRY_COMPARE(view->table()->body()->model()->rowCount(), 2);
        QTest::qWait(100);
        QVERIFY(window.window->grab().save(shots.filePath(QStringLiteral("expenses-table") + suffix)));
        QTest::mouseClick(view->createButton(), Qt::LeftButton);
        CreateExpenseDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = window.window->findChild<CreateExpenseDialog*>()));
        dialog->fields()->recurringBox()->click();
        QTest::qWait(400);
        QVERIFY(window.window->grab().save(shots.filePath(QStringLiteral("expenses-dialog") + suffix)));
        // Run detached so that the test goes on to look for the sheet while the category change is
        // still under way.
        runDetached(dialog->fields()->_onCategoryChanged(QStringLiteral("Other")), QStringLiteral("test"));
        QTRY_VERIFY(window.window->findChild<ExpenseOtherCategorySheet*>());
        QTest::qWait(400);
        QVERIFY(window.window->grab().save(shots.filePath(QStringLiteral("expenses-other-sheet") + suffix)));
      }
      {
        ExpensesTestWindow window(kExpensesPhoneSize);
        ExpensesPhoneView* phone = expensesPhoneOf(openExpensesScreen(window, env));
        QTRY_COMPARE(phone->list()->model()->rowCount(), 2);
        QTest::qWait(100);
        QVERIFY(window.window->grab().save(shots.filePath(QStringLiteral("expenses-cards") + suffix)));
      }
      {
        ExpensesTestWindow window(kExpensesPhoneSize);
        auto* page = window.hold(new CreateExpenseScreen(std::nullopt, window.window.get()));
        QTest::qWait(200);
        QVERIFY(page->isVisible());
        QVERIFY(window.window->grab().save(shots.filePath(QStringLiteral("expenses-page") + suffix)));
        // On phones the custom-name question is a bottom sheet.
        runDetached(page->fields()->_onCategoryChanged(QStringLiteral("Other")), QStringLiteral("test"));
        QTRY_VERIFY(window.window->findChild<ExpenseOtherCategorySheet*>());
        QTest::qWait(400);
        QVERIFY(window.window->grab().save(shots.filePath(QStringLiteral("expenses-other-sheet-phone") + suffix)));
      }
      {
        ExpensesTestWindow window(kExpensesDesktopSize);
        auto* page = window.hold(new CreateExpenseScreen(std::nullopt, window.window.get()));
        QTest::qWait(200);
        QVERIFY(page->isVisible());
        QVERIFY(window.window->grab().save(shots.filePath(QStringLiteral("expenses-page-desktop") + suffix)));
      }
    }
  }
};

// The .moc include that follows is needed because the Q_OBJECT class is declared in a .cpp file;
// without it the class's meta-object code would not be linked in.
TAVORO_TEST_MAIN(TstExpensesScreen)
#include "tst_expenses_screen.moc"
