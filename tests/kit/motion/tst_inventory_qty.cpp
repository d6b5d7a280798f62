// The inventory quantity text: whole numbers bare, any other with exactly two decimals.
#include "shared/helpers/inventory_qty_format.h"

#include "test_registry.h"

#include <QtTest>

using namespace tavoro;

class TestInventoryQty : public QObject {
  Q_OBJECT
 private slots:
  void formats_data() {
    QTest::addColumn<double>("quantity");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 5.0 << "5";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("large whole, no grouping") << 1'000'000.0 << "1000000";
    QTest::newRow("negative whole") << -3.0 << "-3";
    QTest::newRow("one decimal padded") << 2.5 << "2.50";
    // One third is not whole, so it takes two decimals and rounds down to 0.33.
    QTest::newRow("many decimals rounded") << 1.0 / 3.0 << "0.33";
    // Wholeness is judged on the number itself, not on its rounded text: 2.999 rounds to 3.00 and
    // keeps its zeros instead of becoming 3.
    QTest::newRow("near whole stays decimal") << 2.999 << "3.00";
    // Rounding to two decimals leaves zero, and the minus must not survive in the text.
    QTest::newRow("tiny negative is no sign") << -0.001 << "0.00";
    QTest::newRow("negative fraction") << -1.25 << "-1.25";
  }
  void formats() {
    QFETCH(double, quantity);
    QFETCH(QString, text);
    QCOMPARE(formatInventoryQty(quantity), text);
  }
};

TAVORO_TEST_APPLESS_MAIN(TestInventoryQty)
#include "tst_inventory_qty.moc"
