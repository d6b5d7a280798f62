// The expense page against the fake server: its title and breadcrumb, the result it closes with
// (the changed flag, true after a delete, nothing from the breadcrumb), its own amount rules and
// category picker, the rows only the page has, and a read that gives nothing.
#include "screens/admin/expenses/expense_details/expense_details_screen.h"

#include "app/services/app_navigation.h"
#include "app/services/theme_service.h"
#include "expenses_screen_test_env.h"
#include "support/await_task.h"
#include "test_registry.h"
#include "widgets/shared/app_bar/app_bar_breadcrumb.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/app_bar/app_refresh_action.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/dialog/dialog_footer.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/edit_in_place/edit_in_place_date_picker_field.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/status_pill.h"

#include <QDir>
#include <QLabel>
#include <QTest>

using namespace tavoro;
using namespace tavoro::test;

namespace {

const QByteArray kPageExpensePath = "/admin/5/expenses/9";

Json pageExpenseJson(const Json& changes = Json::object()) {
  Json expense{{"id", 9},
               {"title", "Office party"},
               {"category", "Team dinner"},
               {"amount", 7},
               {"expense_date", "2025-01-02T20:00:00Z"},
               {"payment_method", "Cash"},
               {"status", "Pending"},
               {"is_recurring", true},
               {"created_at", "2025-01-02T20:00:00Z"}};
  for (auto it = changes.begin(); it != changes.end(); ++it) expense[it.key()] = it.value();
  return expense;
}

Json pageExpenseReply(const Json& expense) { return Json{{"data", Json{{"expense", expense}}}}; }

// The page stack the page closes through: each pop's result is kept.
class ResultNavigation : public AppNavigation {
 public:
  QStringList stack{QStringLiteral("/pos/expenses"), QStringLiteral("/pos/expenses/9")};
  QList<QVariant> pops;

  ResultNavigation() { AppNavigation::install(this); }
  ~ResultNavigation() override { AppNavigation::install(nullptr); }
  QString currentPath() const override { return stack.last(); }
  void go(const QString& location, const QVariant& = {}) override { stack = {location}; }
  void push(const QString& location, const QVariant& = {}) override { stack << location; }
  bool canPop() const override { return stack.size() > 1; }
  void pop(const QVariant& result = {}) override {
    pops << result;
    stack.removeLast();
  }
};

struct OpenPage {
  ExpensesScreenEnv env;
  ResultNavigation navigation;
  ExpensesTestWindow window;
  ExpenseDetailsScreen* page = nullptr;

  OpenPage(const Json& reply, QSize size = kExpensesPhoneSize, std::optional<QString> title = std::nullopt)
      : window(size) {
    env.server.on("GET", kPageExpensePath).reply(200, reply);
    page = window.hold(new ExpenseDetailsScreen(Id::ofInteger(9), std::move(title), window.window.get()));
    QTest::qWaitFor([&] { return !page->isLoading(); });
    QTest::qWait(20);  // widgets added to the shown page show on the next turn
  }
  QString title() const { return page->titleBlock()->titleLabel()->text(); }
};

void confirmExpenseQuestion(QWidget* window) {
  WarningDialog* dialog = nullptr;
  QTest::qWaitFor([&] { return (dialog = window->findChild<WarningDialog*>()) != nullptr; });
  QVERIFY(dialog);
  QTest::mouseClick(dialog->footer()->primaryButton(), Qt::LeftButton);
}

}  // namespace

class TstExpenseDetailsScreen : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { Toaster::clearHistory(); }

  // The title and the breadcrumb's last crumb: the expense's title, else the route's, else
  // "Expense Details"; a read without an expense says so.
  void titleFromExpenseQueryOrDefault() {
    struct Case {
      const char* name;
      Json reply;
      std::optional<QString> query;
      QString title;
      bool found;
    };
    const QList<Case> cases{
        {"expense", pageExpenseReply(pageExpenseJson()), QStringLiteral("From list"), QStringLiteral("Office party"), true},
        {"blank title", pageExpenseReply(pageExpenseJson(Json{{"title", "  "}})), QStringLiteral("From list"),
         QStringLiteral("From list"), true},
        {"no expense", Json{{"data", Json::object()}}, std::nullopt, QStringLiteral("Expense Details"), false},
    };
    for (const Case& c : cases) {
      OpenPage open(c.reply, kExpensesDesktopSize, c.query);
      QVERIFY2(open.title() == c.title, c.name);
      QVERIFY2(open.page->breadcrumb()->items().last().label == c.title, c.name);
      QVERIFY2(open.page->breadcrumb()->isVisibleTo(open.page), c.name);
      QVERIFY2(open.page->expense().has_value() == c.found, c.name);
      QVERIFY2(bool(open.page->findChild<QWidget*>(QStringLiteral("expense_details_not_found"))) != c.found, c.name);
      QVERIFY2(bool(open.page->deleteButton()) == c.found, c.name);
    }
    OpenPage phone(pageExpenseReply(pageExpenseJson()));
    QVERIFY(!phone.page->breadcrumb()->isVisibleTo(phone.page));
    QVERIFY(!phone.page->refreshAction()->isVisibleTo(phone.page));
  }

  // Back answers false before any change and true after one; the breadcrumb's "Expenses" pops
  // without a result; a delete closes with true.
  void closesWithTheChangedFlag() {
    {
      OpenPage open(pageExpenseReply(pageExpenseJson()));
      open.page->_popWithResult();
      QCOMPARE(open.navigation.pops, QList<QVariant>{QVariant(false)});
    }
    {
      OpenPage open(pageExpenseReply(pageExpenseJson()), kExpensesDesktopSize);
      open.env.server.on("PATCH", kPageExpensePath)
          .reply(200, pageExpenseReply(pageExpenseJson(Json{{"payment_method", "GCash"}})));
      // A copy of the editor's callback, as the editors keep: the page replaces its parameters.
      auto save = open.page->paymentField()->params().onSave;
      TaskOutcome<void> saved = awaitTask(save(QStringLiteral("GCash")));
      QVERIFY(saved.finished && !saved.error);
      QVERIFY(open.page->hasChanged());
      open.page->breadcrumb()->items().first().onTap();
      QCOMPARE(open.navigation.pops, QList<QVariant>{QVariant()});
      open.navigation.stack << QStringLiteral("/pos/expenses/9");
      QTest::keyClick(open.page, Qt::Key_Back);
      QCOMPARE(open.navigation.pops.last(), QVariant(true));
    }
    {
      OpenPage open(pageExpenseReply(pageExpenseJson()));
      open.env.server.on("DELETE", kPageExpensePath).reply(200, Json{{"message", "Expense deleted"}});
      QTest::mouseClick(open.page->deleteButton(), Qt::LeftButton);
      confirmExpenseQuestion(open.window.window.get());
      QTRY_COMPARE(open.navigation.pops, QList<QVariant>{QVariant(true)});
      QCOMPARE(open.env.server.hits("DELETE", kPageExpensePath), 1);
    }
  }

  // The page's amount: two decimals, "Enter a valid amount" for anything but a decimal number,
  // the trimmed text sent as a number.
  void amountRules() {
    OpenPage open(pageExpenseReply(pageExpenseJson()));
    open.env.server.on("PATCH", kPageExpensePath).reply(200, pageExpenseReply(pageExpenseJson()));
    const EditInPlaceDialogFieldParams params = open.page->amountField()->params();
    QCOMPARE(params.value, QStringLiteral("7.00"));
    const QList<std::pair<QString, std::optional<QString>>> checks{
        {QStringLiteral(" "), QStringLiteral("Amount is required")},
        {QStringLiteral("1,250"), QStringLiteral("Enter a valid amount")},
        {QStringLiteral("\u20B1 50"), QStringLiteral("Enter a valid amount")},
        {QStringLiteral("12abc"), QStringLiteral("Enter a valid amount")},
        {QStringLiteral(" -12.5 "), std::nullopt},
        {QStringLiteral(".5"), std::nullopt},
    };
    for (const auto& [text, message] : checks) QCOMPARE(params.validator(text), message);
    TaskOutcome<void> saved = awaitTask(params.onSave(QStringLiteral(" 1250.50 ")));
    QVERIFY(saved.finished && !saved.error);
    QVERIFY(open.env.server.requests().last().json() == (Json{{"amount", 1250.5}}));
  }

  // The category picker lists a stored custom name as the selected option under its own name, a
  // preset in another case as the preset; the rows the page always has; its date bounds; the
  // Metadata card with only the times the expense has; the status pill (pending's tone).
  void pageRows() {
    {
      OpenPage open(pageExpenseReply(pageExpenseJson()));
      const auto& category = open.page->categoryPicker()->params();
      QCOMPARE(category.value, std::optional<QString>(QStringLiteral("Other")));
      QCOMPARE(category.labelOf(QStringLiteral("Other")), QStringLiteral("Team dinner"));
      QVERIFY(!open.page->categoryDropdown());
      QVERIFY(!open.page->intervalRow()->isHidden());  // no interval stored
      QCOMPARE(open.page->dateField()->effectiveFirstDate(), QDate(2015, 1, 1));
      QCOMPARE(open.page->dateField()->effectiveLastDate(), QDate(2025, 1, 5));
      QCOMPARE(open.page->dateField()->shownText(), QStringLiteral("Jan 3, 2025"));
      QVERIFY(!open.page->createdRow()->isHidden());
      QVERIFY(open.page->updatedRow()->isHidden());
      auto* pill = open.page->findChild<QWidget*>(QStringLiteral("expense_status_pill"))->findChild<StatusPill*>();
      QVERIFY(pill);
      QCOMPARE(pill->label(), QStringLiteral("Pending"));
      QCOMPARE(pill->tone(), StatusTone::warning);
      QCOMPARE(open.page->paymentField()->params().emptyText(), QStringLiteral("Select payment method"));
      QCOMPARE(open.page->notesField()->params().emptyDisplayText, std::optional<QString>(QStringLiteral("Add notes")));
    }
    {
      OpenPage open(pageExpenseReply(pageExpenseJson(Json{{"category", " rent "}, {"created_at", nullptr}})));
      QCOMPARE(open.page->_categoryPickerValue(), std::optional<QString>(QStringLiteral("Rent")));
      QCOMPARE(open.page->categoryPicker()->params().labelOf(QStringLiteral("Other")), QStringLiteral("Other"));
      QVERIFY(open.page->findChild<SectionCard*>(QStringLiteral("expense_times_card"))->isHidden());
    }
  }

  // While a delete runs the editors are off and a change is refused, sending nothing.
  void changeRefusedWhileDeleting() {
    OpenPage open(pageExpenseReply(pageExpenseJson()));
    open.env.server.on("DELETE", kPageExpensePath)
        .reply(200, Json{{"message", "Expense deleted"}})
        .delay(std::chrono::milliseconds(400));
    QTest::mouseClick(open.page->deleteButton(), Qt::LeftButton);
    confirmExpenseQuestion(open.window.window.get());
    QTRY_VERIFY(open.page->isDeleting());
    QVERIFY(!open.page->labelField()->params().enabled);
    QVERIFY(open.page->findChild<QWidget*>(QStringLiteral("expense_details_deleting")));
    auto save = open.page->labelField()->params().onSave;
    TaskOutcome<void> refused = awaitTask(save(QStringLiteral("New")));
    QVERIFY(refused.finished && refused.error);
    QTRY_COMPARE(open.navigation.pops.size(), 1);
    QCOMPARE(open.env.server.hits("PATCH", kPageExpensePath), 0);
  }

  // Under the app's style sheet the values filled in before the cards are first shown still show
  // in the value style, not the italic empty one (phone and desktop displays).
  void valuesKeepTheirStyleUnderTheTheme() {
    ThemeService theme;
    theme.attachToApplication();
    for (const QSize size : {kExpensesPhoneSize, kExpensesDesktopSize}) {
      OpenPage open(pageExpenseReply(pageExpenseJson()), size);
      for (QWidget* field : {static_cast<QWidget*>(open.page->labelField()), static_cast<QWidget*>(open.page->dateField())}) {
        QLabel* shown = nullptr;
        for (QLabel* label : field->findChildren<QLabel*>())
          if (label->isVisibleTo(open.page)) shown = label;
        QVERIFY(shown);
        QVERIFY2(!shown->font().italic(), qPrintable(shown->text()));
      }
    }
  }

  // Pictures of the page at both sizes, light and dark (build/tests/expenses/screenshots).
  void screenshotsOfBothThemes() {
    const QDir shots(QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots"));
    QVERIFY(shots.mkpath(QStringLiteral(".")));
    const Json expense = pageExpenseJson(Json{{"recurrence_interval", "monthly"}, {"notes", "Paid to the caterer"},
                                              {"updated_at", "2025-01-04T01:00:00Z"}});
    for (const bool dark : {false, true}) {
      ThemeService theme;
      if (theme.isDarkMode() != dark) theme.toggleTheme();
      theme.attachToApplication();  // the application's palette follows, as in the app
      for (const QSize size : {kExpensesDesktopSize, kExpensesPhoneSize}) {
        OpenPage open(pageExpenseReply(expense), size);
        QTest::qWait(150);
        const QString name = QStringLiteral("expense-details-page-%1-%2.png")
                                 .arg(size.width())
                                 .arg(dark ? QStringLiteral("dark") : QStringLiteral("light"));
        QVERIFY(open.window.window->grab().save(shots.filePath(name)));
      }
    }
    ThemeService light;
    if (light.isDarkMode()) light.toggleTheme();
    light.attachToApplication();
  }
};

TAVORO_TEST_MAIN(TstExpenseDetailsScreen)
#include "tst_expense_details_screen.moc"
