/*
 * Checks the free functions behind the counter screen by handing them plain values and comparing
 * the results, so no window, controller or server is built. Where many inputs share one rule, a
 * slot ending in _data fills a table and the slot of the same name runs once for each row,
 * fetching its columns by name. The other slots call a function directly with a few boundary
 * values. No state passes between slots, so a row can be added or moved without touching the rest.
 */
#include "screens/counter/counter_screen_rules.h"
#include "shared/helpers/color_contrast.h"
#include "test_registry.h"

#include <QtTest>

using namespace tavoro;
using namespace tavoro::counter_screen;

class CounterScreenRulesTest : public QObject {
  Q_OBJECT

 private slots:
  // One part gives its first two letters, several give the first letter of the first and of the
  // last, so "Ana de la Cruz" skips "de la" and yields "AC". The result is upper case, and a name
  // with no letters left after trimming falls back to "?".
  void initials_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("initials");
    QTest::newRow("one part, two letters") << "Maria" << "MA";
    QTest::newRow("first and last part") << "Ana de la Cruz" << "AC";
    QTest::newRow("runs of blanks and tabs") << "  ana \t  cruz  " << "AC";
    QTest::newRow("blanks only") << "   " << "?";
    QTest::newRow("single letter") << "j" << "J";
    // A letter with a combining mark is one character; a flag is one character of two code points.
    QTest::newRow("combining mark") << QString::fromUtf8("e\u0301lise") << QString::fromUtf8("E\u0301L");
    QTest::newRow("flag then name") << QString::fromUtf8("\U0001F1F5\U0001F1ED Reyes")
                                    << QString::fromUtf8("\U0001F1F5\U0001F1EDR");
  }
  void initials() {
    QFETCH(QString, name);
    QFETCH(QString, initials);
    QCOMPARE(cashierInitials(name), initials);
  }

  // Expected entries worked out by hand from h = 5381, h = (h·33 + c) mod 2^31; the long name
  // passes 2^31 many times, where a 32-bit signed product would go wrong.
  void avatarColor_data() {
    // The hash picks one of nine colours by its remainder. For "A", 5381·33 + 65 = 177638, and
    // 177638 mod 9 = 5, so the row expects the colour at index 5. Changing the multiplier, the
    // seed or the palette order would give existing cashiers another colour.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRgb>("color");
    QTest::newRow("empty: 5381 mod 9 = 8") << "" << QRgb(0xFFBCAAA4);
    QTest::newRow("A") << "A" << QRgb(0xFFA5D6A7);
    QTest::newRow("Maria") << "Maria" << QRgb(0xFFEF9A9A);
    QTest::newRow("Ana de la Cruz") << "Ana de la Cruz" << QRgb(0xFF80DEEA);
    QTest::newRow("long name wraps") << "Maximiliano Fernando Dela Rosa Santiago" << QRgb(0xFFBCAAA4);
  }
  void avatarColor() {
    QFETCH(QString, name);
    QFETCH(QRgb, color);
    QCOMPARE(cashierAvatarColor(name).rgba(), color);
  }

  void initialsContrast() {
    // Every avatar of the palette reads at 4.5:1 or better; the pastels all take the dark text
    // (white on the indigo or the pink one was about 2.3:1).
    QSet<QRgb> seen;
    // Sixty names are enough for the hash to reach every colour, which the size check after the
    // loop confirms; without it an unvisited colour could go unmeasured. The dark text is
    // translucent (alpha 222), so it is composited over the avatar before its ratio is taken.
    for (int i = 0; i < 60; ++i) {
      const QString name = QStringLiteral("Cashier %1").arg(i);
      const QColor avatar = cashierAvatarColor(name);
      seen.insert(avatar.rgba());
      const QColor text = cashierInitialsColor(avatar);
      QVERIFY2(ColorContrast::ratio(ColorContrast::composite(text, avatar), avatar) >= ColorContrast::textMinimum,
               qPrintable(name));
    }
    QCOMPARE(seen.size(), 9);  // the whole palette
    QCOMPARE(cashierInitialsColor(QColor::fromRgba(0xFF9FA8DA)), QColor(0, 0, 0, 222));
    QCOMPARE(cashierInitialsColor(QColor(Qt::black)), QColor(Qt::white));
    QCOMPARE(cashierInitialsColor(QColor(Qt::white)), QColor(0, 0, 0, 222));
  }

  // The first argument wins once trimmed, the second is used when the first is blank, and two
  // blanks give no name rather than an empty string.
  void displayName() {
    QCOMPARE(cashierDisplayName(QStringLiteral("  Ana Cruz "), QStringLiteral("ana")), QStringLiteral("Ana Cruz"));
    QCOMPARE(cashierDisplayName(QStringLiteral("  "), QStringLiteral(" ana ")), QStringLiteral("ana"));
    QCOMPARE(cashierDisplayName(QString(), QStringLiteral("  ")), std::nullopt);
  }

  void badges_data() {
    QTest::addColumn<qint64>("count");
    QTest::addColumn<std::optional<QString>>("text");
    // Row values must have exactly the column's type, hence the spelled-out qint64 and optional.
    // An empty optional means no badge at all, which differs from a badge with empty text.
    QTest::newRow("zero: none") << qint64(0) << std::optional<QString>();
    QTest::newRow("negative: none") << qint64(-3) << std::optional<QString>();
    QTest::newRow("one") << qint64(1) << std::optional<QString>("1");
    QTest::newRow("99") << qint64(99) << std::optional<QString>("99");
    QTest::newRow("100") << qint64(100) << std::optional<QString>("99+");
    QTest::newRow("120 items") << qint64(120) << std::optional<QString>("99+");
  }
  void badges() {
    QFETCH(qint64, count);
    QFETCH(std::optional<QString>, text);
    QCOMPARE(badgeText(count), text);
  }

  void wideRule_data() {
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<bool>("wide");
    // Wide means strictly wider than tall: 901 by 900 passes, while the square 900 by 900 does
    // not.
    QTest::newRow("square is narrow") << QSizeF(900, 900) << false;
    QTest::newRow("one pixel wider") << QSizeF(901, 900) << true;
    QTest::newRow("portrait") << QSizeF(800, 900) << false;
    QTest::newRow("laptop") << QSizeF(1366, 768) << true;
  }
  void wideRule() {
    QFETCH(QSizeF, size);
    QFETCH(bool, wide);
    QCOMPARE(isWideLandscapeCanvas(size), wide);
  }

  void themeColor() {
    // Alpha is dropped, and each channel is padded to two upper-case digits, so 0, 10, 255 becomes
    // 00, 0A, FF.
    QCOMPARE(themeColorText(QColor(0x1b, 0x44, 0x44, 10)), QStringLiteral("#1B4444"));
    QCOMPARE(themeColorText(QColor(0, 10, 255)), QStringLiteral("#000AFF"));
    QCOMPARE(themePickerStartColor(std::nullopt).rgba(), QRgb(0xFF1B4444));
    QCOMPARE(themePickerStartColor(QColor(QStringLiteral("#123456"))).name(), QStringLiteral("#123456"));
  }

  void searchWidth() {
    // The flag raises the upper limit from 440 to 560. Between the limits the box takes the width
    // it is offered, as with 300, and it does not shrink below 220 even when offered 100.
    QCOMPARE(searchBoxWidth(false, 2000), 440);
    QCOMPARE(searchBoxWidth(true, 2000), 560);
    QCOMPARE(searchBoxWidth(true, 300), 300);
    QCOMPARE(searchBoxWidth(false, 100), 220);
  }

  void tabsAndSummary() {
    QCOMPARE(optionLabel(QStringLiteral("  Tea "), QStringLiteral("Unnamed brand")), QStringLiteral("Tea"));
    QCOMPARE(optionLabel(QStringLiteral("   "), QStringLiteral("Unnamed brand")), QStringLiteral("Unnamed brand"));
    const QStringList ids{"4", "9", "12"};
    // Tab 0 stands for no choice, so an id's tab is its list index plus one: "12" at index 2 gives
    // 3. An id that is not in the list falls back to tab 0.
    QCOMPARE(selectedOptionTab(ids, std::nullopt), 0);
    QCOMPARE(selectedOptionTab(ids, QStringLiteral("12")), 3);
    QCOMPARE(selectedOptionTab(ids, QStringLiteral("7")), 0);

    CatalogSummary s;
    s.count = 20;
    QCOMPARE(catalogSummaryText(s), QStringLiteral("20 products"));
    // Category and brand appear only when their flags are set, and a shown category without a name
    // reads "All".
    s.showCategory = true;
    s.showBrand = true;
    s.brandName = QStringLiteral("Acme");
    QCOMPARE(catalogSummaryText(s), QStringLiteral("All  •  Acme  •  20 products"));
    s.showCategory = false;
    s.showBrand = false;
    s.plans = true;
    s.count = 1;
    QCOMPARE(catalogSummaryText(s), QStringLiteral("1 plans"));

    QCOMPARE(topFilterBarHeight(true, true, false), 46);
    QCOMPARE(topFilterBarHeight(true, false, false), 0);
    QCOMPARE(topFilterBarHeight(false, false, true), 46);
  }
};

TAVORO_TEST_MAIN(CounterScreenRulesTest)
#include "tst_counter_screen_rules.moc"
