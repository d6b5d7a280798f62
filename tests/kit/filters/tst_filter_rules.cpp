/*
 * Checks the filter and sort logic beneath the sheets without any widget: the ordered values map,
 * the sheet's editing state, option search, date parsing and the active chips. Two distinctions
 * run through the cases: a key set to none against a key holding an empty text, and a key that
 * belongs to a given field against one that does not. valuesOf() turns short strings into a values
 * map, so data rows can spell both none and the empty text.
 */
#include "shared/filters/active_filters.h"
#include "shared/filters/filter_definitions.h"
#include "shared/models/json.h"
#include "test_registry.h"

#include <QtTest>

using namespace tavoro;

// Needed so that addColumn and QFETCH can carry an optional date; stands at global scope as the
// macro requires.
Q_DECLARE_METATYPE(std::optional<QDate>)

namespace {

AppFilterField statusFilterField() {
  return AppFilterField{QStringLiteral("status"), QStringLiteral("Status"), AppFilterFieldType::select,
                        {QStringLiteral("Pending"), QStringLiteral("Completed"), QStringLiteral("Cancelled")}};
}

AppFilterField categoryFilterField() {
  return AppFilterField{QStringLiteral("category"), QStringLiteral("Category"), AppFilterFieldType::select,
                        {QStringLiteral("Food"), QStringLiteral("Drinks")}};
}

// Counts from 0, so the labels are all distinct; only their number matters to the test.
QStringList numberedOptions(int count) {
  QStringList options;
  for (int i = 0; i < count; ++i) options << QStringLiteral("Option %1").arg(i);
  return options;
}

// A filter-values map written as "key=value" ("key=" an empty text, "key" none).
AppFilterValues valuesOf(const QStringList& entries) {
  AppFilterValues values;
  for (const QString& entry : entries) {
    // Splits at the first '=' only, so "a=b=c" would give key a with the text b=c. "status=" gives
    // an empty text, "status" gives none.
    const qsizetype eq = entry.indexOf(u'=');
    if (eq < 0) {
      values.set(entry, std::nullopt);
    } else {
      values.set(entry.left(eq), entry.mid(eq + 1));
    }
  }
  return values;
}

}  // namespace

class FilterRulesTest : public QObject {
  Q_OBJECT

 private slots:
  // 16 options stay chips, 17 become the searchable list; `showSearch` overrides either way.
  void searchableListFromSeventeenOptions_data() {
    QTest::addColumn<int>("options");
    QTest::addColumn<int>("showSearch");  // -1 none, 0 false, 1 true
    QTest::addColumn<bool>("searchable");
    QTest::newRow("16, undecided") << 16 << -1 << false;
    QTest::newRow("17, undecided") << 17 << -1 << true;
    QTest::newRow("40, forced off") << 40 << 0 << false;
    QTest::newRow("2, forced on") << 2 << 1 << true;
  }
  void searchableListFromSeventeenOptions() {
    QFETCH(int, options);
    QFETCH(int, showSearch);
    QFETCH(bool, searchable);
    AppFilterField field{QStringLiteral("k"), QStringLiteral("K"), AppFilterFieldType::select, numberedOptions(options)};
    // -1 leaves the optional unset, so the option count decides.
    if (showSearch >= 0) field.showSearch = showSearch == 1;
    QCOMPARE(field.effectiveShowSearch(), searchable);
  }

  void visibleOptionsFollowTheTrimmedLowerCaseText_data() {
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("visible");
    const QStringList all{"Cash on delivery", "Card", "GCash", "Bank transfer"};
    // A match anywhere in the option counts, so GCash is found as well.
    QTest::newRow("upper case matches") << "CASH" << QStringList{"Cash on delivery", "GCash"};
    QTest::newRow("blanks around are dropped") << "  card " << QStringList{"Card"};
    QTest::newRow("only blanks shows all") << "   " << all;
    QTest::newRow("nothing matches") << "cheque" << QStringList{};
    QTest::newRow("inner blank is part of the text") << "on d" << QStringList{"Cash on delivery"};
  }
  void visibleOptionsFollowTheTrimmedLowerCaseText() {
    QFETCH(QString, search);
    QFETCH(QStringList, visible);
    // Same list as in the data function, whose rows are chosen against it; change both together.
    const QStringList all{"Cash on delivery", "Card", "GCash", "Bank transfer"};
    QCOMPARE(visibleFilterOptions(all, search), visible);
    QCOMPARE(filterSearchHint(QStringLiteral("Payment Method")), QStringLiteral("Search payment method..."));
  }

  // The values map keeps its order, tells none from "", and round-trips as a request's filters.
  void valuesKeepOrderAndTellNoneFromEmpty() {
    AppFilterValues values{{"status", QStringLiteral("Pending")}, {"category", std::nullopt}, {"type", QString()}};
    // Overwriting a key with none neither removes it nor moves it to the end, which the keys()
    // check confirms.
    values.set(QStringLiteral("status"), std::nullopt);  // keeps its place
    values.set(QStringLiteral("hidden"), QStringLiteral("yes"));
    QCOMPARE(values.keys(), (QStringList{"status", "category", "type", "hidden"}));
    QVERIFY(values.contains(QStringLiteral("type")));
    QCOMPARE(values.value(QStringLiteral("type")), FilterValue(QString()));
    // An unknown key reads as none, so value() alone cannot tell it from a key set to none;
    // contains() can.
    QCOMPARE(values.value(QStringLiteral("missing")), FilterValue());
    QVERIFY(!values.isSet(QStringLiteral("type")));
    const Json json = values.toJson();
    // Compared as text so that the order counts: a JSON object that sorted its keys would put
    // category first and fail. None becomes null, the empty text stays "".
    QCOMPARE(QString::fromStdString(json.dump()),
             QStringLiteral(R"({"status":null,"category":null,"type":"","hidden":"yes"})"));
    QCOMPARE(AppFilterValues::fromJson(json), values);
    // Only hidden counts; status and category are none and type is empty.
    QCOMPARE(activeFilterCount(values), 1);
  }

  // Only the given fields' keys are compared; none and "" differ.
  void sameValuesComparesTheFieldKeysOnly_data() {
    QTest::addColumn<QStringList>("a");
    QTest::addColumn<QStringList>("b");
    QTest::addColumn<bool>("same");
    QTest::newRow("equal") << QStringList{"status=Pending"} << QStringList{"status=Pending"} << true;
    // A missing key reads as none, so an untouched map equals one where the key was cleared.
    QTest::newRow("absent equals none") << QStringList{} << QStringList{"status"} << true;
    QTest::newRow("none is not empty") << QStringList{"status"} << QStringList{"status="} << false;
    QTest::newRow("other option") << QStringList{"status=Pending"} << QStringList{"status=Completed"} << false;
    QTest::newRow("outside key ignored") << QStringList{"hidden=yes"} << QStringList{"hidden=no"} << true;
  }
  void sameValuesComparesTheFieldKeysOnly() {
    QFETCH(QStringList, a);
    QFETCH(QStringList, b);
    QFETCH(bool, same);
    QCOMPARE(sameFilterValues({statusFilterField()}, valuesOf(a), valuesOf(b)), same);
  }

  // Taps on an open sheet, then its two flags and what "Apply Filters" would hand back.
  // Steps: "chip:<option>" / "row:<option>" / "all" on the status field, "sort:<key>:asc|desc",
  // "sort:default", "clear".
  void sheetChangesAndAnyFollowTheTaps_data() {
    QTest::addColumn<QStringList>("initial");
    QTest::addColumn<QString>("initialSort");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("hasChanges");
    QTest::addColumn<bool>("hasAny");
    QTest::addColumn<QStringList>("applied");
    QTest::newRow("nothing pressed") << QStringList{"status"} << "" << QStringList{} << false << false
                                     << QStringList{"status"};
    QTest::newRow("chip chosen") << QStringList{} << "" << QStringList{"chip:Pending"} << true << true
                                 << QStringList{"status=Pending"};
    // The key now exists with none where the initial map had no key at all; that difference is not
    // a change.
    QTest::newRow("chip then all again") << QStringList{} << "" << QStringList{"chip:Pending", "all"} << false << false
                                         << QStringList{"status"};
    QTest::newRow("second chip tap switches off")
        << QStringList{"status=Pending"} << "" << QStringList{"chip:Pending"} << true << false << QStringList{"status"};
    QTest::newRow("chip to another option") << QStringList{"status=Pending"} << "" << QStringList{"chip:Completed"}
                                            << true << true << QStringList{"status=Completed"};
    // A chip toggles, a row only selects: the same option tapped as a chip would end as none.
    QTest::newRow("selected row stays selected") << QStringList{"status=Pending"} << "" << QStringList{"row:Pending"}
                                                 << false << true << QStringList{"status=Pending"};
    // Neither state counts as any, yet they differ as values, so hasChanges is true while hasAny
    // is false.
    QTest::newRow("empty text to none is a change")
        << QStringList{"status="} << "" << QStringList{"all"} << true << false << QStringList{"status"};
    QTest::newRow("outside key counts as any") << QStringList{"hidden=yes"} << "" << QStringList{} << false << true
                                               << QStringList{"hidden=yes"};
    // Status and sort are reset, and those are the changes; hidden lies outside the fields, so it
    // survives and keeps hasAny true.
    QTest::newRow("clear all keeps keys and outside values")
        << QStringList{"status=Pending", "hidden=yes"} << "name:asc" << QStringList{"clear"} << true << true
        << QStringList{"status", "hidden=yes"};
    QTest::newRow("clear all with nothing set") << QStringList{} << "" << QStringList{"clear"} << false << false
                                                << QStringList{"status"};
    // A sort tap leaves the values alone, so no status key appears, unlike after clear or all.
    QTest::newRow("sort alone") << QStringList{} << "" << QStringList{"sort:name:desc"} << true << true
                                << QStringList{};
    // Changes are measured against the opening state, not by counting taps. The sort is still set,
    // so hasAny stays true.
    QTest::newRow("sort back to where it was") << QStringList{} << "name:asc"
                                               << QStringList{"sort:default", "sort:name:asc"} << false << true
                                               << QStringList{};
  }
  void sheetChangesAndAnyFollowTheTaps() {
    QFETCH(QStringList, initial);
    QFETCH(QString, initialSort);
    QFETCH(QStringList, steps);
    QFETCH(bool, hasChanges);
    QFETCH(bool, hasAny);
    QFETCH(QStringList, applied);
    // Text without a colon, such as "" or "default", gives the default sort; "name:desc" gives
    // name with ascending false.
    auto sortOf = [](const QString& text) {
      const QStringList parts = text.split(u':');
      if (parts.size() < 2) return AppSortValue{};
      return AppSortValue{parts[0], parts[1] == QStringLiteral("asc")};
    };
    const QString key = QStringLiteral("status");
    AppFilterSheetState state({statusFilterField()}, sortOf(initialSort), valuesOf(initial));
    for (const QString& step : steps) {
      // mid() cuts off the prefix: 5 characters for "chip:" and "sort:", 4 for "row:". A step fits
      // one branch at most, and one that fits none does nothing, so a new kind of step needs its
      // own branch here.
      if (step.startsWith(QStringLiteral("chip:"))) state.toggleOption(key, step.mid(5));
      if (step.startsWith(QStringLiteral("row:"))) state.chooseOption(key, step.mid(4));
      if (step == QStringLiteral("all")) state.chooseAll(key);
      if (step.startsWith(QStringLiteral("sort:"))) state.setSort(sortOf(step.mid(5)));
      if (step == QStringLiteral("clear")) state.clearAll();
    }
    QCOMPARE(state.hasChanges(), hasChanges);
    QCOMPARE(state.hasAny(), hasAny);
    QCOMPARE(state.result().values, valuesOf(applied));
    // The applied column holds values only, so the sort after clear is checked apart.
    if (steps.contains(QStringLiteral("clear"))) QCOMPARE(state.sort(), AppSortValue{});
  }

  // Tapping a sort chip: that option with the current direction; the chosen one again: default.
  void sortChipTaps_data() {
    QTest::addColumn<QString>("currentKey");
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<QString>("tapped");
    QTest::addColumn<QString>("newKey");
    QTest::addColumn<bool>("newAscending");
    QTest::newRow("from default") << "" << true << "name" << "name" << true;
    QTest::newRow("keeps descending") << "total" << false << "name" << "name" << false;
    // Dropping the key also puts the direction back to ascending.
    QTest::newRow("chosen again resets") << "name" << false << "name" << "" << true;
  }
  void sortChipTaps() {
    QFETCH(QString, currentKey);
    QFETCH(bool, ascending);
    QFETCH(QString, tapped);
    QFETCH(QString, newKey);
    QFETCH(bool, newAscending);
    // The data column uses "" for no key, turned into none here, because an empty key and none are
    // different sorts.
    const AppSortValue current{currentKey.isEmpty() ? std::nullopt : std::optional<QString>(currentKey), ascending};
    const AppSortValue next = sortAfterOptionTap(current, tapped);
    QCOMPARE(next.key.value_or(QString()), newKey);
    // value_or gives "" for none and for an empty key alike, so has_value is compared as well.
    QCOMPARE(next.key.has_value(), !newKey.isEmpty());
    QCOMPARE(next.ascending, newAscending);
  }

  void sortValueEquality() {
    QVERIFY(AppSortValue{} == (AppSortValue{std::nullopt, true}));
    QVERIFY(AppSortValue{} != (AppSortValue{QString(), true}));  // none equals only none
    // An empty key is unequal to none but still counts as no sort.
    QVERIFY(!(AppSortValue{QString(), true}.isActive()));
    QVERIFY((AppSortValue{"name", true}) != (AppSortValue{"name", false}));
    QCOMPARE((AppSortValue{"name", true}.copyWith(false)), (AppSortValue{"name", false}));
  }

  void apiDates_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<QDate>>("date");
    using D = std::optional<QDate>;
    // Three parts between dashes are read as year, month and day numbers, and out-of-range months
    // and days roll over. Any other number of parts goes to ISO parsing instead.
    QTest::newRow("plain") << "2024-03-07" << D(QDate(2024, 3, 7));
    QTest::newRow("no leading zeros") << "2024-3-7" << D(QDate(2024, 3, 7));
    QTest::newRow("not a number") << "2024-xx-07" << D();
    QTest::newRow("month 13 rolls into next year") << "2024-13-01" << D(QDate(2025, 1, 1));
    // February 2023 has 28 days, so day 30 lands 2 days into March; in the next row, day 0 of
    // March 2024 is February 29th of a leap year.
    QTest::newRow("February 30th rolls into March") << "2023-02-30" << D(QDate(2023, 3, 2));
    QTest::newRow("day 0 is the last day before") << "2024-03-00" << D(QDate(2024, 2, 29));
    QTest::newRow("month 0 is December before") << "2024-00-15" << D(QDate(2023, 12, 15));
    QTest::newRow("blanks around parts") << " 2024- 03 -07 " << D(QDate(2024, 3, 7));
    // The third part is 07T10:00:00Z, which is no number; having three parts, the text is not
    // retried as ISO.
    QTest::newRow("time stamp has three parts") << "2024-03-07T10:00:00Z" << D();
    QTest::newRow("written together goes to ISO") << "20240307" << D(QDate(2024, 3, 7));
    QTest::newRow("ISO with time") << "20240307T101500" << D(QDate(2024, 3, 7));
    // Only one dash, so two parts and ISO: 23:00 at five hours behind UTC is 04:00 UTC on the 8th.
    QTest::newRow("ISO zone moves the day") << "20240307T230000-0500" << D(QDate(2024, 3, 8));
    QTest::newRow("four parts, not ISO") << "2024-03-07-01" << D();
    QTest::newRow("empty") << "" << D();
    QTest::newRow("words") << "yesterday" << D();
  }
  void apiDates() {
    QFETCH(QString, text);
    QFETCH(std::optional<QDate>, date);
    QCOMPARE(parseApiDate(text), date);
  }

  // Chips follow the field order, skip empty texts and keys of no field; removing one hands back
  // a copy with that key set to none and every other key as it was.
  void filterChipsAndTheirRemoval() {
    // The values below are in another order than these fields, with status last, so the chip order
    // shows which one is followed.
    const QList<AppFilterField> fields{statusFilterField(), categoryFilterField(),
                                       AppFilterField{"type", "Type", AppFilterFieldType::select, {"A"}}};
    const AppFilterValues values{{"hidden", QStringLiteral("yes")},
                                 {"category", QStringLiteral("Drinks")},
                                 {"type", QString()},
                                 {"status", QStringLiteral("Pending")}};
    QList<AppFilterValues> reported;
    const QList<ActiveFilter> chips =
        activeFilterChips(fields, [&reported](const AppFilterValues& v) { reported << v; }, values);
    QCOMPARE(chips.size(), 2);
    QCOMPARE(chips[0].label, QStringLiteral("Status: Pending"));
    QCOMPARE(chips[1].label, QStringLiteral("Category: Drinks"));
    chips[0].onRemove();
    QCOMPARE(reported.size(), 1);
    QCOMPARE(reported[0].keys(), values.keys());
    QCOMPARE(reported[0].value("status"), FilterValue());
    // A key that was dropped would read as none too, so contains() makes sure that the key itself
    // was kept.
    QVERIFY(reported[0].contains("status"));
    QCOMPARE(reported[0].value("hidden"), FilterValue("yes"));
    QCOMPARE(reported[0].value("category"), FilterValue("Drinks"));
    QCOMPARE(reported[0].value("type"), FilterValue(QString()));
  }

  void sortChips_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("ascending") << "customer_name" << true << QStringList{"Sorted: Customer · A to Z"};
    QTest::newRow("descending") << "created_at" << false << QStringList{"Sorted: Date · Newest first"};
    QTest::newRow("key of no option") << "total" << true << QStringList{};
    // Here the key is an empty text and not none, since the QString goes straight into the sort
    // value.
    QTest::newRow("no key") << "" << true << QStringList{};
  }
  void sortChips() {
    QFETCH(QString, key);
    QFETCH(bool, ascending);
    QFETCH(QStringList, labels);
    const QList<AppSortOption> options{{"customer_name", "Customer", "A to Z", "Z to A"},
                                       {"created_at", "Date", "Oldest first", "Newest first"}};
    int removed = 0;
    const QList<ActiveFilter> chips =
        activeSortChips([&removed] { ++removed; }, options, AppSortValue{key, ascending});
    QStringList shown;
    for (const ActiveFilter& chip : chips) shown << chip.label;
    QCOMPARE(shown, labels);
    for (const ActiveFilter& chip : chips) chip.onRemove();
    // Each chip's onRemove has to reach the callback once; with no chip the expected count is 0.
    QCOMPARE(removed, labels.size());
  }

  void clearedValuesHoldEachFieldKeyAsNone() {
    // The keys are present with none, not left out: the same form the sheet hands back after clear
    // all.
    const AppFilterValues cleared = clearedFilterValues({statusFilterField(), categoryFilterField()});
    QCOMPARE(cleared, (AppFilterValues{{"status", std::nullopt}, {"category", std::nullopt}}));
  }
};

TAVORO_TEST_GUILESS_MAIN(FilterRulesTest)
#include "tst_filter_rules.moc"
