/*
 * Table-driven checks of the column layout, resize, commit and add-row rules in
 * EditableTableRules, called as plain functions with no widget built. A function ending in _data
 * feeds its rows to the test of the same name, which runs once per row; the remaining tests make a
 * few fixed calls. numberValidator serves both the commit and the add-row tests, so its message
 * appears in the expected values of both.
 */
#include "test_registry.h"

#include <QtTest>

#include "shared/editable_table/editable_table_rules.h"

// Lets addColumn and QFETCH carry the column list. The macro has to stand at global scope, so the
// type is spelled in full ahead of the using directive.
Q_DECLARE_METATYPE(std::vector<tavoro::EditableTableRules::ColumnSizing>)

using namespace tavoro;

namespace {

using Sizing = EditableTableRules::ColumnSizing;

std::optional<QString> numberValidator(const QString& text) {
  bool ok = false;
  text.trimmed().toDouble(&ok);
  if (!ok) return QStringLiteral("Enter a number");
  return std::nullopt;
}

}  // namespace

class TestEditableTableRules : public QObject {
  Q_OBJECT

 private slots:
  void widths_data() {
    QTest::addColumn<std::vector<Sizing>>("columns");
    QTest::addColumn<double>("available");
    QTest::addColumn<double>("minTableWidth");
    QTest::addColumn<bool>("action");
    QTest::addColumn<QList<double>>("expected");
    QTest::addColumn<bool>("scrolls");

    // 636 available, 36 for the action column: 600 shared 4:1:1
    QTest::newRow("flex 4-1-1") << std::vector<Sizing>{{{}, {}, 4, 0}, {{}, {}, 1, 0}, {{}, {}, 1, 0}} << 636.0
                                << 0.0 << true << QList<double>{400, 100, 100} << false;
    // The 50 extra pixels are not taken from the other columns: 400 + 150 + 100 + 36 = 686 is more
    // than 636, so the table scrolls.
    QTest::newRow("flex raised to minWidth")
        << std::vector<Sizing>{{{}, {}, 4, 0}, {{}, {}, 1, 150}, {{}, {}, 1, 0}} << 636.0 << 0.0 << true
        << QList<double>{400, 150, 100} << true;
    // laid out for 700, 500 visible
    QTest::newRow("minTableWidth scrolls")
        << std::vector<Sizing>{{{}, 100.0, 1, 0}, {{}, {}, 1, 0}} << 500.0 << 700.0 << true
        << QList<double>{100, 564} << true;
    // A sizing reads user width, fixed width, flex, minWidth. The user's 200 replaces the fixed
    // 100, and the flexible column gets 600 - 200 - 300 = 100.
    QTest::newRow("user width beats fixed and flex")
        << std::vector<Sizing>{{200.0, 100.0, 1, 0}, {300.0, {}, 1, 0}, {{}, {}, 1, 0}} << 600.0 << 0.0 << false
        << QList<double>{200, 300, 100} << false;
    // The 300 left after the fixed 120 is divided by three columns, the fixed one included, not by
    // the two flexible ones. Each of those gets 100, and 100 pixels stay unused.
    QTest::newRow("zero flexes share by all columns")
        << std::vector<Sizing>{{{}, 120.0, 0, 0}, {{}, {}, 0, 0}, {{}, {}, 0, 0}} << 420.0 << 0.0 << false
        << QList<double>{120, 100, 100} << false;
    // Fixed widths are not shrunk: 600 already exceeds the 364 beside the action column, so the
    // flexible column falls back to its minWidth of 80.
    QTest::newRow("fixed wider than the room")
        << std::vector<Sizing>{{{}, 300.0, 1, 0}, {{}, 300.0, 1, 0}, {{}, {}, 1, 80}} << 400.0 << 0.0 << true
        << QList<double>{300, 300, 80} << true;
    // The total of 100.5 exceeds 100 by 0.5, which is tolerated without scrolling; the width
    // itself is not trimmed to fit.
    QTest::newRow("half a pixel over does not scroll")
        << std::vector<Sizing>{{{}, 100.5, 1, 0}} << 100.0 << 0.0 << false << QList<double>{100.5} << false;
  }
  void widths() {
    QFETCH(std::vector<Sizing>, columns);
    QFETCH(double, available);
    QFETCH(double, minTableWidth);
    QFETCH(bool, action);
    QFETCH(QList<double>, expected);
    QFETCH(bool, scrolls);
    const auto widths = EditableTableRules::resolveWidths(columns, available, minTableWidth, action);
    QCOMPARE(QList<double>(widths.columns.begin(), widths.columns.end()), expected);
    // The total includes the 36 pixel action column, which is not part of the columns list, so it
    // is added here.
    double total = action ? 36 : 0;
    for (double w : expected) total += w;
    QCOMPARE(widths.total, total);
    QCOMPARE(widths.scrolls, scrolls);
  }

  void resizeStaysWithinLimits_data() {
    QTest::addColumn<double>("current");
    QTest::addColumn<double>("delta");
    QTest::addColumn<double>("minWidth");
    QTest::addColumn<double>("expected");
    QTest::newRow("grows") << 200.0 << 30.0 << 80.0 << 230.0;
    QTest::newRow("capped at 640") << 600.0 << 100.0 << 80.0 << 640.0;
    QTest::newRow("floored at minWidth") << 100.0 << -50.0 << 80.0 << 80.0;
  }
  void resizeStaysWithinLimits() {
    QFETCH(double, current);
    QFETCH(double, delta);
    QFETCH(double, minWidth);
    QFETCH(double, expected);
    QCOMPARE(EditableTableRules::resizedWidth(current, delta, minWidth), expected);
  }

  void resizeStartsFromTheLastLayout() {
    const Sizing flexible{{}, {}, 1, 0};
    // A flexible column has no width of its own, so the last laid out width is used, or 120 when
    // there is none. Without a layout width, the user's 250 wins over the fixed 90.
    QCOMPARE(EditableTableRules::currentWidth(flexible, 333.0), 333.0);
    QCOMPARE(EditableTableRules::currentWidth(flexible, std::nullopt), 120.0);
    QCOMPARE(EditableTableRules::currentWidth({250.0, 90.0, 1, 0}, std::nullopt), 250.0);
    QCOMPARE(EditableTableRules::currentWidth({{}, 90.0, 1, 0}, std::nullopt), 90.0);
  }

  void commitDecisions() {
    using Kind = EditableTableRules::Commit::Kind;
    // the validator sees the raw text, before any trimming
    QString seen;
    auto spy = [&seen](const QString& text) -> std::optional<QString> {
      seen = text;
      return std::nullopt;
    };
    auto unchanged = EditableTableRules::commit(QStringLiteral("  5 "), QStringLiteral("5"), spy);
    QCOMPARE(unchanged.kind, Kind::unchanged);
    QCOMPARE(seen, QStringLiteral("  5 "));

    auto refused = EditableTableRules::commit(QStringLiteral("abc"), QStringLiteral("5"), numberValidator);
    QCOMPARE(refused.kind, Kind::refused);
    QCOMPARE(refused.message, QStringLiteral("Enter a number"));

    // a refused text is refused even when it equals the row's value
    QCOMPARE(EditableTableRules::commit(QStringLiteral("x"), QStringLiteral("x"), numberValidator).kind, Kind::refused);

    auto save = EditableTableRules::commit(QStringLiteral(" 7 "), QStringLiteral("5"), numberValidator);
    QCOMPARE(save.kind, Kind::save);
    QCOMPARE(save.text, QStringLiteral("7"));
  }

  void addRowSubmit_data() {
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("force");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("values");
    using Kind = EditableTableRules::AddSubmit::Kind;
    // columns: name (no validator), quantity (number validator), note (no validator)
    QTest::newRow("empty row, forced") << QStringList{"", " ", ""} << true << int(Kind::nothing) << QStringList{}
                                       << QStringList{};
    // Unforced, a row with blanks left is simply not ready and yields no messages. Forced, the
    // same row is invalid and each column gets a message or an empty text.
    QTest::newRow("one filled, unforced") << QStringList{"Rice", "", ""} << false << int(Kind::nothing)
                                          << QStringList{} << QStringList{};
    // The validator speaks before the blank check: the empty quantity gets the validator's
    // message, while the empty note, which has no validator, gets "Required".
    QTest::newRow("one filled, forced")
        << QStringList{"Rice", "", ""} << true << int(Kind::invalid)
        << QStringList{"", "Enter a number", "Required"} << QStringList{};
    QTest::newRow("all filled, one refused")
        << QStringList{"Rice", "two", "bag"} << false << int(Kind::invalid)
        << QStringList{"", "Enter a number", ""} << QStringList{};
    QTest::newRow("all filled, unforced") << QStringList{" Rice ", "2", "bag "} << false << int(Kind::submit)
                                          << QStringList{} << QStringList{"Rice", "2", "bag"};
  }
  void addRowSubmit() {
    QFETCH(QStringList, texts);
    QFETCH(bool, force);
    QFETCH(int, kind);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, values);
    const auto result = EditableTableRules::addSubmit(texts, {{}, numberValidator, {}}, force);
    QCOMPARE(int(result.kind), kind);
    QCOMPARE(result.messages, messages);
    QCOMPARE(result.values, values);
  }
};

TAVORO_TEST_GUILESS_MAIN(TestEditableTableRules)
#include "tst_editable_table_rules.moc"
