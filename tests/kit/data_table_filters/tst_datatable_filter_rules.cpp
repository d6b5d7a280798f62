#include "shared/filters/datatable_filters.h"
#include "test_registry.h"

#include <QtTest>

using namespace tavoro;

namespace {

const QList<AppFilterField> kRuleFields{
    {"status", "Status", AppFilterFieldType::select, {"Active", "Pending", "Open"}},
    {"type", "Type", AppFilterFieldType::select, {"Retail", "Wholesale"}},
};

}  // namespace

class DatatableFilterRulesTest : public QObject {
  Q_OBJECT

 private slots:
  // One entry per field in field order; missing keys as none; keys of no field dropped; "" kept.
  void normalisedFormFollowsTheFields() {
    const AppFilterValues given{{"branch", QStringLiteral("North")}, {"type", QString()},
                                {"other", std::nullopt}};
    const AppFilterValues expected{{"status", std::nullopt}, {"type", QString()}};
    QCOMPARE(normalizedFilterValues(kRuleFields, given), expected);
    QCOMPARE(normalizedFilterValues(kRuleFields, given).keys(), (QStringList{"status", "type"}));
  }

  // Extra chips first, then one per field with a non-empty value; an empty text is "off": no
  // chip and no highlight.
  void chipsPutExtrasFirstAndSkipEmptyValues() {
    const AppFilterValues values{{"type", QString()}, {"status", QStringLiteral("Active")}};
    const QList<ActiveFilter> chips =
        datatableActiveFilters({{QStringLiteral("Date: This Month"), {}}}, kRuleFields, values, {});
    QStringList labels;
    for (const ActiveFilter& chip : chips) labels << chip.label;
    QCOMPARE(labels, (QStringList{"Date: This Month", "Status: Active"}));
    QVERIFY(hasActiveDatatableFilters(values));
    QVERIFY(!hasActiveDatatableFilters({{"status", QString()}, {"type", std::nullopt}}));
  }

  // Removing a chip reports a copy of the applied map, every key kept, with the field's key off.
  void removingAChipKeepsTheOtherKeys() {
    const QList<AppFilterField> onlyStatus{kRuleFields.first()};
    const AppFilterValues applied{{"status", QStringLiteral("Active")}, {"branch", QStringLiteral("North")}};
    QList<AppFilterValues> reported;
    const QList<ActiveFilter> chips =
        datatableActiveFilters({}, onlyStatus, applied, [&](const AppFilterValues& v) { reported << v; });
    QCOMPARE(chips.size(), 1);
    chips.first().onRemove();
    QCOMPARE(reported.size(), 1);
    QCOMPARE(reported.first(), (AppFilterValues{{"status", std::nullopt}, {"branch", QStringLiteral("North")}}));
    // Without a change callback removal does nothing (and does not crash).
    datatableActiveFilters({}, onlyStatus, applied, {}).first().onRemove();
  }

  void popoverWidthAndPlace_data() {
    QTest::addColumn<int>("windowWidth");
    QTest::addColumn<int>("width");
    QTest::newRow("narrow window: the minimum") << 300 << 320;
    QTest::newRow("368 is exactly the minimum") << 368 << 320;
    QTest::newRow("between the bounds") << 600 << 552;
    QTest::newRow("768 is exactly the maximum") << 768 << 720;
    QTest::newRow("wide window: the maximum") << 1366 << 720;
  }
  void popoverWidthAndPlace() {
    QFETCH(int, windowWidth);
    QFETCH(int, width);
    QCOMPARE(datatableFilterPopoverWidth(windowWidth), width);
    QCOMPARE(datatableFilterPopoverTopLeft(QRect(350, 20, 90, 40)), QPoint(350, 64));
  }

  void optionListWidth() {
    QCOMPARE(datatableOptionListWidth(std::nullopt), 180);
    QCOMPARE(datatableOptionListWidth(0), 180);
    QCOMPARE(datatableOptionListWidth(120), 160);
    QCOMPARE(datatableOptionListWidth(200), 200);
    QCOMPARE(datatableOptionListWidth(500), 320);
  }

  void optionEntries_data() {
    QTest::addColumn<bool>("showSearch");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("noResults");
    const QStringList all{"Active", "Pending", "Open"};
    QTest::newRow("match anywhere, any case") << true << "pEn" << QStringList{"Pending", "Open"} << false;
    QTest::newRow("spaces list everything") << true << "   " << all << false;
    QTest::newRow("nothing matches") << true << "zz" << QStringList{} << true;
    QTest::newRow("no search box: query ignored") << false << "zz" << all << false;
  }
  void optionEntries() {
    QFETCH(bool, showSearch);
    QFETCH(QString, query);
    QFETCH(QStringList, options);
    QFETCH(bool, noResults);
    const DatatableOptionEntries entries = datatableOptionEntries({"Active", "Pending", "Open"}, showSearch, query);
    QCOMPARE(entries.options, options);
    QCOMPARE(entries.noResults, noResults);
  }

  // The draft: normalised at opening and on each change; Apply gives the normalised draft.
  void draftStagesEditsInNormalisedForm() {
    DatatableFilterDraft draft(kRuleFields, {{"status", QStringLiteral("Active")}, {"branch", QStringLiteral("N")}});
    QCOMPARE(draft.values(), (AppFilterValues{{"status", QStringLiteral("Active")}, {"type", std::nullopt}}));
    draft.change({{"type", QStringLiteral("Retail")}, {"zzz", QStringLiteral("x")}});
    QCOMPARE(draft.applyResult(), (AppFilterValues{{"status", std::nullopt}, {"type", QStringLiteral("Retail")}}));
  }

  // The re-sync rule: a rebuild with unchanged applied values (even in another shape: extra keys,
  // other order, missing keys) keeps the edits; changed applied values replace the draft once.
  void draftResyncsOnlyWhenTheAppliedValuesChanged() {
    const AppFilterValues applied{{"status", QStringLiteral("Active")}};
    DatatableFilterDraft draft(kRuleFields, applied);
    draft.change({{"status", QStringLiteral("Pending")}, {"type", std::nullopt}});

    const AppFilterValues sameInOtherShape{{"branch", QStringLiteral("N")}, {"type", std::nullopt},
                                           {"status", QStringLiteral("Active")}};
    QVERIFY(!draft.appliedChanged(sameInOtherShape));
    QVERIFY(!draft.resync(sameInOtherShape));
    QCOMPARE(draft.values().value("status"), FilterValue(QStringLiteral("Pending")));

    const AppFilterValues changed{{"status", QStringLiteral("Open")}};
    QVERIFY(draft.appliedChanged(changed));
    QVERIFY(draft.resync(changed));
    QCOMPARE(draft.values(), (AppFilterValues{{"status", QStringLiteral("Open")}, {"type", std::nullopt}}));
    // Taken once: the same values again change nothing, and later edits survive them.
    draft.change({{"status", QStringLiteral("Active")}});
    QVERIFY(!draft.resync(changed));
    QCOMPARE(draft.values().value("status"), FilterValue(QStringLiteral("Active")));
  }
};

TAVORO_TEST_MAIN(DatatableFilterRulesTest)
#include "tst_datatable_filter_rules.moc"
