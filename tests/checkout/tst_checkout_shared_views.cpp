// The checkout's settings row and section card, driven by QTest: the divider and the rounded
// highlight by position in the card, the value cut after two lines and the subtitle after one,
// the row as a button under its automation identifier, and a card without a trailing view.
#include <QAccessible>
#include <QLabel>
#include <QtTest>

#include "screens/counter/checkout/widgets/checkout_receipt_row.h"
#include "screens/counter/checkout/widgets/checkout_section_card.h"
#include "test_registry.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/line_elided_label.h"

using namespace tavoro;

class TestCheckoutSharedViews : public QObject {
  Q_OBJECT

 private slots:
  void rowPosition_data() {
    QTest::addColumn<bool>("isFirst");
    QTest::addColumn<bool>("isLast");
    QTest::newRow("first") << true << false;
    QTest::newRow("middle") << false << false;
    QTest::newRow("last") << false << true;
    QTest::newRow("only") << true << true;
  }
  // Only the first row goes without a divider; the highlight rounds the card's own ends.
  void rowPosition() {
    QFETCH(bool, isFirst);
    QFETCH(bool, isLast);
    CheckoutReceiptRow row({.label = QStringLiteral("Payment"), .value = QStringLiteral("Cash"),
                            .isFirst = isFirst, .isLast = isLast,
                            .semanticsIdentifier = QStringLiteral("checkout_payment_row")});
    QCOMPARE(row.hasDivider(), !isFirst);
    QCOMPARE(row.roundsTop(), isFirst);
    QCOMPARE(row.roundsBottom(), isLast);
  }

  // A tap (mouse or keyboard) runs onTap; the row is a button identified by its object name and
  // named by its label.
  void rowIsAButton() {
    int taps = 0;
    CheckoutReceiptRow row({.label = QStringLiteral("Customer"), .value = QStringLiteral("Walk-in"),
                            .onTap = [&] { ++taps; }, .isFirst = true,
                            .semanticsIdentifier = QStringLiteral("checkout_customer_row")});
    row.resize(360, row.sizeHint().height());
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    QCOMPARE(row.objectName(), QStringLiteral("checkout_customer_row"));
    // Named for a screen reader by its label, its value as the description.
    QCOMPARE(row.accessibleName(), QStringLiteral("Customer"));
    QCOMPARE(row.accessibleDescription(), QStringLiteral("Walk-in"));
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(&row);
    QVERIFY(access);
    QCOMPARE(access->role(), QAccessible::Button);
    QTest::mouseClick(&row, Qt::LeftButton, {}, QPoint(20, row.height() / 2));
    row.setFocus();
    QTest::keyClick(&row, Qt::Key_Space);
    QCOMPARE(taps, 2);
    QVERIFY(!row.subtitleLabel());
    row.setSubtitle(QStringLiteral("REF-1"));
    QVERIFY(row.subtitleLabel() && row.subtitleLabel()->isVisibleTo(&row));
  }

  // A long value takes two lines and ends in an ellipsis; the subtitle stays on one line.
  void rowCutsLongTexts() {
    const QString longText = QStringLiteral("A very long customer name that keeps going well past the row ").repeated(3);
    CheckoutReceiptRow row({.label = QStringLiteral("Customer"), .value = longText, .subtitle = longText,
                            .semanticsIdentifier = QStringLiteral("checkout_customer_row")});
    row.resize(320, 200);
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    QCOMPARE(row.valueLabel()->shownLines().size(), 2);
    QVERIFY(row.valueLabel()->isElided());
    QVERIFY(row.valueLabel()->shownLines().last().endsWith(QChar(0x2026)));
    QVERIFY(row.subtitleLabel()->isElided());
    QCOMPARE(row.subtitleLabel()->height(), row.subtitleLabel()->sizeHint().height());
  }

  // Icon and title in the accent colour; a trailing view only when given; without a title the
  // card frames only its content.
  void sectionCardHeader() {
    const QColor accent(0xFF0055AA);
    auto* tag = new QLabel(QStringLiteral("Wholesale"));
    CheckoutSectionCard withTrailing(QStringLiteral("Order Items"), AppIcon::inventory2, accent, new QLabel("x"), tag);
    QCOMPARE(withTrailing.titleLabel()->text(), QStringLiteral("Order Items"));
    QCOMPARE(withTrailing.accentColor(), accent);
    QCOMPARE(withTrailing.trailing(), tag);
    QCOMPARE(tag->parentWidget(), &withTrailing);

    CheckoutSectionCard plain(QStringLiteral("Amount Paid"), AppIcon::payments, {}, new QLabel("x"));
    QVERIFY(!plain.trailing());
    QCOMPARE(plain.findChildren<QLabel*>().size(), 2);  // the title and the content only

    auto* body = new QLabel("body");
    CheckoutSectionCard bare(QString(), AppIcon::none, {}, body);
    bare.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bare));
    QVERIFY(!bare.titleLabel()->isVisible());
    QVERIFY(!bare.iconView()->isVisible());
    QVERIFY(body->isVisible());
  }
};

TAVORO_TEST_MAIN(TestCheckoutSharedViews)
#include "tst_checkout_shared_views.moc"
