// The expense form's rules without widgets: the recurrence labels, filling the form from stored
// expenses, the automatic label over sequences of changes, the amount check, the recurrence
// rules and the save body's keys and order.
#include "screens/admin/expenses/expense_form_rules.h"

#include "test_registry.h"

#include <QTest>

using namespace tavoro;

namespace {

// The fixed day is passed to fresh, populate and isBackDated, so default dates and labels such as
// "Rent - Jan 5, 2025" do not depend on the machine's clock.
const QDate kFormToday(2025, 1, 5);

// Compares the body as text rather than as parsed JSON, so key order and number spelling (1500,
// not 1500.0) count as well as the values. The expected literals must therefore be compact,
// without spaces or line breaks between keys.
QByteArray formBodyText(const ExpenseFormState& state) { return QByteArray::fromStdString(state.body().dump()); }

Expense storedExpense(const char* json) { return Expense::fromJson(Json::parse(json)); }

// One user step on a fresh form.
struct FormStep {
  // The kind decides which field is read: category and other use text, date uses day. A null text
  // in a category step stands for clearing the category.
  enum Kind { category, other, date } kind;
  QString text;
  QDate day;
};

}  // namespace

// Test columns hold their values in a QVariant, which needs the type registered. The macro
// specializes a Qt template, so it has to stay outside the unnamed namespace and ahead of the
// addColumn call that uses the type.
Q_DECLARE_METATYPE(QList<FormStep>)

class TstExpenseFormRules : public QObject {
  Q_OBJECT

 private slots:
  void recurrenceLabelsAndOptions() {
    // Three known words get an "Every ..." label. Another word keeps its own text with a capital
    // first letter and the rest in lower case, so "QUARTERLY" gives "Quarterly"; an empty word
    // stays empty.
    const QList<std::pair<QString, QString>> labels{
        {"weekly", "Every week"}, {"monthly", "Every month"}, {"yearly", "Every year"},
        {"QUARTERLY", "Quarterly"}, {"bi-weekly", "Bi-weekly"}, {"", ""}};
    for (const auto& [word, label] : labels) QCOMPARE(formatExpenseRecurrenceTypeLabel(word), label);
    // Monthly and yearly are the standard choices. A current value outside them, such as "weekly",
    // is put in front so the picker can still show it, while "yearly" is not listed twice.
    QCOMPARE(expenseRecurrencePickerOptions(std::nullopt), QStringList({"monthly", "yearly"}));
    QCOMPARE(expenseRecurrencePickerOptions(QString("yearly")), QStringList({"monthly", "yearly"}));
    QCOMPARE(expenseRecurrencePickerOptions(QString("weekly")), QStringList({"weekly", "monthly", "yearly"}));
  }

  void amountCheck() {
    const QList<std::pair<QString, std::optional<QString>>> cases{
        {"12.5", std::nullopt}, {" 0 ", std::nullopt}, {"1500", std::nullopt},
        {"", QString("Amount is required")}, {"   ", QString("Amount is required")},
        {"abc", QString("Enter a valid number")}, {"12,5", QString("Enter a valid number")},
        {"nan", QString("Enter a valid number")}};
    for (const auto& [text, message] : cases) QCOMPARE(expenseAmountError(text), message);
  }

  // The ten filling rules over stored expenses.
  void populateFromStored() {
    struct Case {
      const char* json;
      std::optional<QString> category, custom;
      QString amount, payment, status;
      std::optional<QString> interval;
      QDate date;
    };
    // In the first row "  utilities " is trimmed, matched without regard to case and replaced by
    // the preset's spelling, and 7 becomes "7.00". A name that is no preset selects "Other" and is
    // kept as the custom name; a stored "other" goes the same way and keeps its lower case. Blank
    // text counts as absent, so the fallbacks apply: "Cash", "Paid" and the given day.
    const QList<Case> cases{
        {R"({"id":1,"category":"  utilities ","amount":7,"expense_date":"2024-12-20","payment_method":"Card",
             "status":"Pending","recurrence_interval":" Monthly "})",
         QString("Utilities"), std::nullopt, "7.00", "Card", "Pending", QString("monthly"), QDate(2024, 12, 20)},
        {R"({"id":2,"category":"Office party","amount":12.5})", QString("Other"), QString("Office party"), "12.50",
         "Cash", "Paid", std::nullopt, kFormToday},
        {R"({"id":3,"category":"other","payment_method":"  "})", QString("Other"), QString("other"), "", "Cash", "Paid",
         std::nullopt, kFormToday},
        {R"({"id":4,"category":"   ","recurrence_interval":"  "})", std::nullopt, std::nullopt, "", "Cash", "Paid",
         std::nullopt, kFormToday},
        {R"({"id":5,"category":"FOOD & MEALS"})", QString("Food & Meals"), std::nullopt, "", "Cash", "Paid",
         std::nullopt, kFormToday},
    };
    for (const Case& c : cases) {
      // Each record fills its own new form, so a value left by the previous case cannot hide a
      // field that populate failed to set.
      ExpenseFormState state = ExpenseFormState::fresh(kFormToday, true);
      state.populate(storedExpense(c.json), kFormToday);
      QCOMPARE(state.category, c.category);
      QCOMPARE(state.customCategory, c.custom);
      QCOMPARE(state.amountText, c.amount);
      QCOMPARE(state.paymentMethod, c.payment);
      QCOMPARE(state.status.label(), c.status);
      QCOMPARE(state.recurrenceType, c.interval);
      QCOMPARE(state.expenseDate, c.date);
    }
    // Covers the fields the table leaves out: the recurring flag, the end date, the notes, and the
    // stored title, which becomes the label.
    ExpenseFormState recurring = ExpenseFormState::fresh(kFormToday, true);
    recurring.populate(storedExpense(R"({"is_recurring":true,"title":"Lease","notes":"n",
        "recurrence_end_at":"2025-06-30"})"), kFormToday);
    QVERIFY(recurring.recurring);
    QCOMPARE(recurring.endDate, std::optional<QDate>(QDate(2025, 6, 30)));
    QCOMPARE(recurring.label, QStringLiteral("Lease"));
    QCOMPARE(recurring.notes, QStringLiteral("n"));
  }

  // The label after each sequence of changes on a fresh form (creating, dated 5 January).
  void automaticLabel_data() {
    QTest::addColumn<QList<FormStep>>("steps");
    QTest::addColumn<QString>("typedAfter");  // typed once after the first step ("" none)
    QTest::addColumn<QString>("label");
    using S = FormStep;
    // The label is the category and the expense date. The empty braces leave the fields that this
    // kind of step does not read.
    QTest::newRow("category") << QList<S>{{S::category, "Rent", {}}} << "" << "Rent - Jan 5, 2025";
    QTest::newRow("category then date")
        << QList<S>{{S::category, "Rent", {}}, {S::date, {}, QDate(2025, 1, 3)}} << "" << "Rent - Jan 3, 2025";
    QTest::newRow("category changed") << QList<S>{{S::category, "Rent", {}}, {S::category, "Utilities", {}}} << ""
                                      << "Utilities - Jan 5, 2025";
    // Typed text stays through both a category change and a date change.
    QTest::newRow("typed label survives")
        << QList<S>{{S::category, "Rent", {}}, {S::category, "Utilities", {}}, {S::date, {}, QDate(2025, 1, 2)}}
        << "Office lease" << "Office lease";
    // A single space is not the empty "no typing" marker, so it is written over "Rent - Jan 5,
    // 2025". A blank label counts as free to fill, and the next category fills it.
    QTest::newRow("typed emptied fills again")
        << QList<S>{{S::category, "Rent", {}}, {S::category, "Utilities", {}}} << " " << "Utilities - Jan 5, 2025";
    // A label the form filled itself goes away with its category; the next row shows that typed
    // text does not.
    QTest::newRow("cleared category empties the filled label")
        << QList<S>{{S::category, "Rent", {}}, {S::category, {}, {}}} << "" << "";
    QTest::newRow("cleared category keeps a typed label")
        << QList<S>{{S::category, "Rent", {}}, {S::category, {}, {}}} << "Mine" << "Mine";
    QTest::newRow("other name") << QList<S>{{S::other, "  Office Party ", {}}} << "" << "Office Party - Jan 5, 2025";
    // This step selects "Other" and then applies a blank name. Without a usable name the label
    // must not become "Other - ..." or lose its earlier text.
    QTest::newRow("other blank keeps the previous")
        << QList<S>{{S::category, "Rent", {}}, {S::other, "   ", {}}} << "" << "Rent - Jan 5, 2025";
  }
  void automaticLabel() {
    QFETCH(QList<FormStep>, steps);
    QFETCH(QString, typedAfter);
    QFETCH(QString, label);
    ExpenseFormState state = ExpenseFormState::fresh(kFormToday);
    for (int i = 0; i < steps.size(); ++i) {
      const FormStep& step = steps.at(i);
      switch (step.kind) {
        case FormStep::category:
          // The test is isNull, not isEmpty, because only a null text means no category. The
          // result is false for a preset and for clearing, and true for "Other" below, where a
          // custom name has to follow through applyCustomCategory.
          QVERIFY(!state.chooseCategory(step.text.isNull() ? std::nullopt : std::optional<QString>(step.text)));
          break;
        case FormStep::other:
          QVERIFY(state.chooseCategory(QStringLiteral("Other")));
          state.applyCustomCategory(step.text);
          break;
        case FormStep::date: state.setExpenseDate(step.day); break;
      }
      // Typing is played by writing straight to the field, after the first step has filled it, so
      // the later steps meet the typed text.
      if (i == 0 && !typedAfter.isEmpty()) state.label = typedAfter;
    }
    QCOMPARE(state.label, label);
  }

  void recurrenceRules() {
    ExpenseFormState state = ExpenseFormState::fresh(kFormToday);
    QVERIFY(!state.isBackDated(kFormToday));
    state.setRecurring(true);
    QCOMPARE(state.recurrenceType, std::optional<QString>(QStringLiteral("monthly")));
    QVERIFY(state.isDateLocked());
    // Both values are moved off their defaults so that switching recurrence off and on shows they
    // are dropped: the type comes back as monthly, not yearly, and the end date stays empty.
    state.recurrenceType = QStringLiteral("yearly");
    state.endDate = QDate(2025, 12, 31);
    state.setRecurring(false);
    QCOMPARE(state.recurrenceType, std::nullopt);
    QCOMPARE(state.endDate, std::nullopt);
    QVERIFY(!state.isDateLocked());
    state.setRecurring(true);
    QCOMPARE(state.recurrenceType, std::optional<QString>(QStringLiteral("monthly")));
    QCOMPARE(state.endDate, std::nullopt);

    // Back-dated only while creating; editing keeps the date editable while it recurs.
    ExpenseFormState past = ExpenseFormState::fresh(kFormToday);
    // One day before today is the smallest back-dating; the check at the top of this test shows
    // that today itself does not count.
    past.setExpenseDate(QDate(2025, 1, 4));
    QVERIFY(past.isBackDated(kFormToday));
    ExpenseFormState edit = ExpenseFormState::fresh(kFormToday, true);
    edit.setExpenseDate(QDate(2024, 1, 4));
    edit.setRecurring(true);
    QVERIFY(!edit.isBackDated(kFormToday));
    QVERIFY(!edit.isDateLocked());
    // A stored end date before a newly chosen expense date is refused at save.
    edit.endDate = QDate(2024, 1, 3);
    QCOMPARE(edit.saveError(), std::optional<QString>(QStringLiteral("End date must be on or after the expense date")));
    // The end date is still too early here, so this also fixes the order of the checks: a missing
    // type is reported before a wrong end date.
    edit.recurrenceType.reset();
    QCOMPARE(edit.saveError(), std::optional<QString>(QStringLiteral("Please select a recurring type")));
  }

  void bodies() {
    // Recurring "Other": the custom name, monthly, no notes and no end date.
    ExpenseFormState party = ExpenseFormState::fresh(kFormToday);
    QVERIFY(party.chooseCategory(QStringLiteral("Other")));
    party.applyCustomCategory(QStringLiteral("  Office Party "));
    party.amountText = QStringLiteral("12.5");
    party.setRecurring(true);
    // The trimmed custom name is sent as the category, never the word "Other", and the amount text
    // becomes a JSON number. A new expense leaves out empty notes and a missing end date instead
    // of sending null.
    QCOMPARE(formBodyText(party),
             QByteArray(R"({"title":"Office Party - Jan 5, 2025","amount":12.5,"category":"Office Party",)"
                        R"("expense_date":"2025-01-05","payment_method":"Cash","status":"Paid","is_recurring":true,)"
                        R"("recurrence_interval":"monthly"})"));
    // No category and a blank label: "Expense - <date>"; a whole amount is an integer; notes trimmed.
    ExpenseFormState bare = ExpenseFormState::fresh(kFormToday);
    bare.amountText = QStringLiteral(" 1500 ");
    bare.notes = QStringLiteral("  paid in cash ");
    bare.setRecurring(true);
    bare.endDate = QDate(2025, 3, 1);
    // While creating, a missing category leaves its key out; the edit below sends null instead.
    QCOMPARE(formBodyText(bare),
             QByteArray(R"({"title":"Expense - Jan 5, 2025","amount":1500,"expense_date":"2025-01-05",)"
                        R"("payment_method":"Cash","status":"Paid","notes":"paid in cash","is_recurring":true,)"
                        R"("recurrence_interval":"monthly","recurrence_end_at":"2025-03-01"})"));
    // Editing keeps the stored payment method and status; cleared notes and category say so.
    ExpenseFormState edit = ExpenseFormState::fresh(kFormToday, true);
    edit.populate(storedExpense(R"({"id":8,"title":"Lease","category":"Rent","amount":900,"expense_date":"2024-12-01",
        "payment_method":"Bank","status":"Pending","notes":"old","is_recurring":true,"recurrence_interval":"weekly"})"),
                  kFormToday);
    // An unchanged edit returns the stored values, including "weekly", which is not among the
    // picker's standard choices.
    QCOMPARE(formBodyText(edit),
             QByteArray(R"({"title":"Lease","amount":900,"category":"Rent","expense_date":"2024-12-01",)"
                        R"("payment_method":"Bank","status":"Pending","notes":"old","is_recurring":true,)"
                        R"("recurrence_interval":"weekly"})"));
    edit.chooseCategory(std::nullopt);
    edit.notes = QStringLiteral("  ");
    edit.setRecurring(false);
    // Clearing has to be explicit in an update, since a left-out key would not tell the server
    // that the value was removed: category goes as null and notes as an empty string. Without
    // recurrence the interval key disappears, and the stored title survives the cleared category.
    QCOMPARE(formBodyText(edit),
             QByteArray(R"({"title":"Lease","amount":900,"category":null,"expense_date":"2024-12-01",)"
                        R"("payment_method":"Bank","status":"Pending","notes":"","is_recurring":false})"));
  }
};

TAVORO_TEST_APPLESS_MAIN(TstExpenseFormRules)
#include "tst_expense_form_rules.moc"
