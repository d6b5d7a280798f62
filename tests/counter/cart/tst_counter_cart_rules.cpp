// The counter cart's rules without state: money texts, the special price editor's validation,
// text and save decision, and the inline panel's width on opening and while dragging.
#include "screens/counter/counter_cart_rules.h"

#include <QtTest>

#include "test_registry.h"

using namespace tavoro;
using namespace tavoro::counter_cart;

// Each rule is a plain function call with an exact expected result, so slots and rows share no
// state and can run in any order. A slot ending in _data fills a table, and the slot with the same
// name without that ending runs once per row. Price text is followed from validation through
// parsing to the choice between storing a special price and keeping the catalogue's. Widths are
// followed from a stored or dragged figure to the bounded one.
class TstCounterCartRules : public QObject {
  Q_OBJECT

 private slots:
  void moneyTextsUseThePesoWithASpaceAndNoGrouping() {
    QCOMPARE(pesoAmount(1234.5), QStringLiteral("₱ 1234.50"));
    QCOMPARE(pesoAmount(1000000), QStringLiteral("₱ 1000000.00"));
    QCOMPARE(pesoAmount(3 * 9.5), QStringLiteral("₱ 28.50"));
    QCOMPARE(pesoAmount(0), QStringLiteral("₱ 0.00"));
    QCOMPARE(lineIdentity(QStringLiteral("v:31")), QStringLiteral("cart-line-v:31"));
  }

  void priceValidation_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");  // empty: valid
    QTest::newRow("empty") << "" << "Price is required";
    QTest::newRow("blanks") << "   " << "Price is required";
    QTest::newRow("letters") << "abc" << "Enter a valid number";
    // The whole text has to be a number: leading digits do not save it, so this is not read as 12.
    QTest::newRow("number then letters") << "12abc" << "Enter a valid number";
    QTest::newRow("grouped") << "1,000" << "Enter a valid number";
    // Qt's text to double conversion accepts "inf" and "nan", so both need a refusal of their own.
    QTest::newRow("infinity") << "inf" << "Enter a valid number";
    QTest::newRow("nan") << "nan" << "Enter a valid number";
    QTest::newRow("negative") << "-5" << "Price cannot be negative";
    QTest::newRow("zero") << "0" << "";
    QTest::newRow("trimmed decimal") << " 149.50 " << "";
    QTest::newRow("no upper limit") << "99999999" << "";
  }
  void priceValidation() {
    QFETCH(QString, text);
    QFETCH(QString, message);
    // No message comes back as an empty optional, which value_or turns into the empty text of the
    // valid rows.
    QCOMPARE(validatePriceText(text).value_or(QString()), message);
  }

  void editorTextIsWholeOrTwoDecimals() {
    QCOMPARE(editorPriceText(150), QStringLiteral("150"));
    // A price with a fraction is padded to two decimals, so 149.5 becomes 149.50, while 150 stays
    // without any.
    QCOMPARE(editorPriceText(149.5), QStringLiteral("149.50"));
    QCOMPARE(editorPriceText(120.5), QStringLiteral("120.50"));
    QCOMPARE(editorPriceText(0), QStringLiteral("0"));
  }

  // Catalogue price 150 throughout.
  void catalogueToleranceDecidesDifferenceAndSave_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("differs");
    QTest::addColumn<bool>("storesSpecial");
    QTest::newRow("150.00") << "150.00" << false << false;
    // The gap to 150 is 0.00005 here and 0.0002 in the next row, so the tolerance has to lie
    // between the two.
    QTest::newRow("149.99995 within the tolerance") << "149.99995" << false << false;
    QTest::newRow("149.9998 past the tolerance") << "149.9998" << true << true;
    QTest::newRow("120") << "120" << true << true;
    QTest::newRow("0") << "0" << true << true;
    // Text that is no number counts as a difference, yet there is no value that could be stored.
    QTest::newRow("abc differs") << "abc" << true << false;
  }
  void catalogueToleranceDecidesDifferenceAndSave() {
    QFETCH(QString, text);
    QFETCH(bool, differs);
    QFETCH(bool, storesSpecial);
    QCOMPARE(differsFromCatalog(text, 150), differs);
    const std::optional<double> parsed = parsePriceText(text);
    // The check on parsed comes first because "abc" leaves it empty and it must not be
    // dereferenced then.
    const bool stores = parsed && specialPriceToStore(*parsed, 150).has_value();
    QCOMPARE(stores, storesSpecial);
    if (stores) QCOMPARE(*specialPriceToStore(*parsed, 150), *parsed);
  }

  void cartWidthOnOpening_data() {
    QTest::addColumn<double>("stored");  // negative: nothing stored
    QTest::addColumn<double>("width");
    QTest::newRow("none") << -1.0 << 520.0;
    QTest::newRow("old default 380") << 380.0 << 520.0;
    // 380.5 is half a pixel from 380 and is still replaced by 520; 379.4 is 0.6 away and is kept.
    QTest::newRow("380.5 still the old default") << 380.5 << 520.0;
    QTest::newRow("old default 420.3") << 420.3 << 520.0;
    QTest::newRow("379.4 is kept") << 379.4 << 379.4;
    QTest::newRow("600 clamps to 560") << 600.0 << 560.0;
    QTest::newRow("300 clamps to 320") << 300.0 << 320.0;
    QTest::newRow("450 kept") << 450.0 << 450.0;
  }
  void cartWidthOnOpening() {
    QFETCH(double, stored);
    QFETCH(double, width);
    QCOMPARE(cartPanelWidthFromStored(stored < 0 ? std::nullopt : std::optional<double>(stored)), width);
  }

  void cartWidthWhileDragging_data() {
    QTest::addColumn<double>("view");
    QTest::addColumn<double>("current");
    QTest::addColumn<double>("dx");
    QTest::addColumn<double>("width");
    // Dragging left widens: 470 + 100 = 570, held at 48 percent of the view, which is 480.
    QTest::newRow("1000 px view stops at 480") << 1000.0 << 470.0 << -100.0 << 480.0;
    QTest::newRow("900 px view stops at 432") << 900.0 << 400.0 << -100.0 << 432.0;
    // 48 percent of 1167 is 560.16, so the fixed maximum of 560 and the share of the view meet
    // here.
    QTest::newRow("1167 px view stops near 560") << 1167.0 << 500.0 << -100.0 << 560.0;
    // 48 percent of 500 is only 240; the minimum of 320 wins over the view's limit.
    QTest::newRow("narrow view: at least 320") << 500.0 << 320.0 << -50.0 << 320.0;
    QTest::newRow("drag right narrows") << 1366.0 << 520.0 << 40.0 << 480.0;
    QTest::newRow("never below 320") << 1366.0 << 330.0 << 40.0 << 320.0;
    // A width above the limit is only brought down by a drag.
    QTest::newRow("a drag takes a wide panel to the limit") << 800.0 << 520.0 << 1.0 << 384.0;
  }
  void cartWidthWhileDragging() {
    QFETCH(double, view);
    QFETCH(double, current);
    QFETCH(double, dx);
    QFETCH(double, width);
    // Half a pixel of slack absorbs rounding in the share of the view.
    QVERIFY(std::abs(cartPanelWidthAfterDrag(current, dx, view) - width) < 0.5);
  }
};

TAVORO_TEST_MAIN(TstCounterCartRules)
#include "tst_counter_cart_rules.moc"
