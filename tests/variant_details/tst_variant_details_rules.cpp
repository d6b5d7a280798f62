// The variant details page's screen-free rules: exclusion keys.
#include <QtTest>

#include "shared/helpers/variant_details_rules.h"
#include "shared/models/json.h"
#include "test_registry.h"

using namespace tavoro;

class TstVariantDetailsRules : public QObject {
  Q_OBJECT

 private slots:
  // Integers, reals and texts as exclusion keys, cut at the first ".".
  void exclusionKey_data() {
    QTest::addColumn<QString>("idJson");
    QTest::addColumn<QString>("key");
    QTest::newRow("integer") << "12" << "12";
    QTest::newRow("real") << "12.0" << "12";
    QTest::newRow("text") << R"("abc")" << "abc";
    QTest::newRow("text with dot") << R"("7.5")" << "7";
    QTest::newRow("none") << "null" << "";
  }
  void exclusionKey() {
    QFETCH(QString, idJson);
    QFETCH(QString, key);
    QCOMPARE(variantDetailsExclusionKey(Id::fromJson(Json::parse(idJson.toStdString()))), key);
  }

  // The embedded conversion's id stands in for a missing "unit_conversion_id"; blanks are dropped.
  void attachedKeys() {
    const QList<VariantUnit> units{
        VariantUnit::fromJson(Json{{"id", 1}, {"unit_conversion_id", 7}}),
        VariantUnit::fromJson(Json{{"id", 2}, {"unit_conversion", Json{{"id", 8.0}}}}),
        VariantUnit::fromJson(Json{{"id", 3}})};
    QCOMPARE(attachedUnitConversionKeys(units), (QSet<QString>{"7", "8"}));
  }
};

TAVORO_TEST_MAIN(TstVariantDetailsRules)
#include "tst_variant_details_rules.moc"
