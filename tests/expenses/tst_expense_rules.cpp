// The expenses module's pure rules: which categories are presets, the recurring label, the
// shown value, the list's search body in key order, and the company's month against the machine's.
#include "shared/helpers/expense_rules.h"

#include "app/helpers/app_clock.h"
#include "auth_test_env.h"
#include "screens/admin/expenses/expenses_controller.h"
#include "test_registry.h"

#include <QTest>

using namespace tavoro;
using namespace tavoro::test;

namespace {

QByteArray expenseRulesText(const Json& json) { return QByteArray::fromStdString(json.dump()); }
// Parsing and dumping the expected text drops the spaces and line breaks of the raw literals but
// keeps their key order, so the cases can be wrapped for reading and still be compared byte for
// byte.
QByteArray expenseRulesExpected(const char* text) { return QByteArray::fromStdString(Json::parse(text).dump()); }

}  // namespace

// Most slots pass plain values to free functions. Only the last one needs AuthTestEnv and a fixed
// clock, because its results depend on the current time and the company.
class TstExpenseRules : public QObject {
  Q_OBJECT

 private slots:
  void presetCategories_data() {
    QTest::addColumn<std::optional<QString>>("value");
    QTest::addColumn<bool>("preset");
    // Matching ignores outer spaces and letter case.
    QTest::newRow("rent with spaces") << std::optional<QString>(" rent  ") << true;
    QTest::newRow("food in capitals") << std::optional<QString>("FOOD & MEALS") << true;
    QTest::newRow("last preset") << std::optional<QString>("Food & Meals") << true;
    // "Other" is one of the form's choices but does not count as a preset here, in any letter
    // case, so code that needs a real category name must not rely on membership in
    // presetExpenseCategories().
    QTest::newRow("Other") << std::optional<QString>("Other") << false;
    QTest::newRow("other lower") << std::optional<QString>(" other") << false;
    QTest::newRow("custom") << std::optional<QString>("Office Party") << false;
    // The whole name has to match; beginning with a preset's name is not enough.
    QTest::newRow("prefix of a preset") << std::optional<QString>("Rent2") << false;
    QTest::newRow("empty") << std::optional<QString>("") << false;
    QTest::newRow("blank") << std::optional<QString>("   ") << false;
    QTest::newRow("none") << std::optional<QString>() << false;
  }
  void presetCategories() {
    QFETCH(std::optional<QString>, value);
    QFETCH(bool, preset);
    QCOMPARE(isPresetExpenseCategory(value), preset);
  }

  // The form's thirteen choices end with "Other"; the filter offers the twelve before it.
  void categoryChoices() {
    QCOMPARE(presetExpenseCategories().size(), 13);
    QCOMPARE(presetExpenseCategories().first(), QStringLiteral("Rent"));
    QCOMPARE(presetExpenseCategories().last(), QStringLiteral("Other"));
    const QStringList filter = expenseCategoryFilterOptions();
    QCOMPARE(filter.size(), 12);
    QVERIFY(!filter.contains(QStringLiteral("Other")));
    QCOMPARE(filter.last(), QStringLiteral("Food & Meals"));
  }

  void labels() {
    QCOMPARE(ExpenseRecurringInfo::fromFlag(true).label, QStringLiteral("Recurring"));
    QCOMPARE(ExpenseRecurringInfo::fromFlag(false).label, QStringLiteral("One-time"));
    // An unset flag reads as one-time, the same as false.
    QCOMPARE(ExpenseRecurringInfo::fromFlag(std::nullopt).label, QStringLiteral("One-time"));
    QCOMPARE(displayExpenseValue(QStringLiteral("  Cash ")), QStringLiteral("Cash"));
    // Blank text is shown as a dash, like a missing value; the second argument of the next call
    // replaces that dash with a text of the caller's choice.
    QCOMPARE(displayExpenseValue(QStringLiteral("   ")), QStringLiteral("\u2014"));
    QCOMPARE(displayExpenseValue(std::nullopt, QStringLiteral("Untitled")), QStringLiteral("Untitled"));
  }

  void searchBodies_data() {
    QTest::addColumn<std::optional<QString>>("sortBy");
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<std::optional<QString>>("category");
    QTest::addColumn<AppDateRange>("range");
    QTest::addColumn<QByteArray>("expected");
    const AppDateRange january(QDate(2025, 1, 1), QDate(2025, 1, 31));
    // Ascending is true here, yet the body says DESC: the direction counts only together with a
    // chosen sort column. Without one the list falls back to expense_date, newest first.
    QTest::newRow("no sort: newest first, this month")
        << std::optional<QString>() << true << std::optional<QString>() << january
        << expenseRulesExpected(R"({"keyword":"","page":1,"limit":20,"sort_by":"expense_date","order_by":"DESC",
            "filters":{"start_date":"2025-01-01","end_date":"2025-01-31"}})");
    // With nothing to filter by, "filters" is still sent, as an empty object.
    QTest::newRow("a sort ascending")
        << std::optional<QString>("amount") << true << std::optional<QString>() << AppDateRange()
        << expenseRulesExpected(R"({"keyword":"","page":1,"limit":20,"sort_by":"amount","order_by":"ASC","filters":{}})");
    QTest::newRow("a sort descending")
        << std::optional<QString>("title") << false << std::optional<QString>() << AppDateRange()
        << expenseRulesExpected(R"({"keyword":"","page":1,"limit":20,"sort_by":"title","order_by":"DESC","filters":{}})");
    QTest::newRow("category before the dates")
        << std::optional<QString>() << false << std::optional<QString>("Rent") << january
        << expenseRulesExpected(R"({"keyword":"","page":1,"limit":20,"sort_by":"expense_date","order_by":"DESC",
            "filters":{"category":"Rent","start_date":"2025-01-01","end_date":"2025-01-31"}})");
    QTest::newRow("blank category left out")
        << std::optional<QString>() << false << std::optional<QString>("  ") << AppDateRange()
        << expenseRulesExpected(R"({"keyword":"","page":1,"limit":20,"sort_by":"expense_date","order_by":"DESC","filters":{}})");
    // The dates go out only as a pair. A start of January 1st without an end therefore leaves out
    // start_date as well, instead of searching from that day on.
    QTest::newRow("one-ended range sends no dates")
        << std::optional<QString>() << false << std::optional<QString>()
        << AppDateRange(QDate(2025, 1, 1), std::nullopt)
        << expenseRulesExpected(R"({"keyword":"","page":1,"limit":20,"sort_by":"expense_date","order_by":"DESC","filters":{}})");
  }
  void searchBodies() {
    QFETCH(std::optional<QString>, sortBy);
    QFETCH(bool, ascending);
    QFETCH(std::optional<QString>, category);
    QFETCH(AppDateRange, range);
    QFETCH(QByteArray, expected);
    // The first member holds the caller's own filters, none in these rows. The values follow the
    // struct's member order, so a reordering there has to be repeated here.
    ExpenseListQuery query{std::nullopt, sortBy, ascending, category, range};
    QCOMPARE(expenseRulesText(expensesSearchBody(query, QString(), 1, 20)), expected);
  }

  // The caller's filters come first and keep their values; keyword, page and limit as given.
  void searchBodyKeepsCallerFilters() {
    // The caller's status has to come before the category in the body, and the comparison is by
    // text, so appending the caller's filters last would fail.
    ExpenseListQuery query{Json{{"status", "Paid"}}, std::nullopt, false, QStringLiteral("Rent"), AppDateRange()};
    QCOMPARE(expenseRulesText(expensesSearchBody(query, QStringLiteral("lease"), 3, 50)),
             expenseRulesExpected(R"({"keyword":"lease","page":3,"limit":50,"sort_by":"expense_date",
                 "order_by":"DESC","filters":{"status":"Paid","category":"Rent"}})"));
  }

  // At 2025-01-31T17:00Z the machine (UTC) is still in January but the company (+08:00) is on
  // February 1st: the month, "today" and the list's first range follow the company.
  void companyMonthNotTheMachines() {
    // The environment is set up before the clock and the controller, and they are destroyed in
    // reverse order, so it outlives both.
    AuthTestEnv env;
    // 17:00 UTC plus eight hours is 01:00 on February 1st, so a month taken from the UTC date
    // would be January.
    ClockOverride clock(QDateTime(QDate(2025, 1, 31), QTime(17, 0), Qt::UTC));
    QCOMPARE(expensesCurrentMonthYearLabel(), QStringLiteral("February 2025"));
    QCOMPARE(expenseToday().date(), QDate(2025, 2, 1));
    // The company's today is a bare day at midnight, without the 01:00 of the actual moment.
    QCOMPARE(expenseToday().time(), QTime(0, 0));
    // The range includes both ends and runs to the month's last day, the 28th in 2025, not just to
    // today.
    QCOMPARE(ExpensesController::thisMonth(), AppDateRange(QDate(2025, 2, 1), QDate(2025, 2, 28)));
    ExpensesController controller;
    // A new controller already starts with this range, before anyone picks dates.
    QCOMPARE(controller.dateRange(), AppDateRange(QDate(2025, 2, 1), QDate(2025, 2, 28)));
  }
};

TAVORO_TEST_MAIN(TstExpenseRules)
#include "tst_expense_rules.moc"
