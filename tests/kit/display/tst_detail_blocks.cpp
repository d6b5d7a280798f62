// Detail-page blocks: section cards, label/value rows and the centred states.
#include "app/services/theme_service.h"
#include "app/storage/preferences.h"
#include "test_registry.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/detail/details_states.h"
#include "widgets/shared/detail/labeled_detail_row.h"
#include "widgets/shared/fonts/app_fonts.h"
#include "widgets/shared/status_pill.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

using namespace tavoro;

namespace {

const QColor kValue(0xFF1F2933);
const QColor kLabel(0xFF6B7280);

}  // namespace

class TestDetailBlocks : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    QVERIFY(AppFonts::load());
    QVERIFY(_dir.isValid());
    Preferences::setPathForTesting(_dir.filePath(QStringLiteral("prefs.ini")));
  }

  void cardWithoutTitleShowsOnlyItsBody() {
    auto* body = new QLabel(QStringLiteral("body"));
    SectionCard card(body);
    QVERIFY(!card.header());
    QCOMPARE(card.body(), body);
    QCOMPARE(body->parentWidget(), &card);
    QCOMPARE(card.borderColor().rgba(), 0xFFE2E8F0u);
  }

  void cardHeader() {
    auto* pill = StatusPill::forLabel(QStringLiteral("paid"));
    SectionCard card(new QLabel(QStringLiteral("x")),
                     {.title = QStringLiteral("Notes"), .subtitle = QStringLiteral("Visible to staff"),
                      .icon = AppIcon::eventNote, .uppercaseTitle = true, .trailing = pill});
    QVERIFY(card.header());
    QCOMPARE(card.titleLabel()->text(), QStringLiteral("NOTES"));
    QCOMPARE(card.titleLabel()->font().pixelSize(), 11);
    QVERIFY(std::abs(card.titleLabel()->font().letterSpacing() - 1.2) < 0.02);  // QFont keeps 1/64 px
    QCOMPARE(card.titleLabel()->font().weight(), QFont::DemiBold);
    QCOMPARE(card.subtitleLabel()->font().pixelSize(), 12);
    QCOMPARE(pill->parentWidget(), card.header());
    // Default title colour: the secondary grey of the theme.
    QCOMPARE(card.titleColor().rgba(), 0xFF6B7280u);

    SectionCard plain(new QLabel(QStringLiteral("x")), {.title = QStringLiteral("Details")});
    QCOMPARE(plain.titleLabel()->text(), QStringLiteral("Details"));
    QCOMPARE(plain.titleLabel()->font().pixelSize(), 14);
  }

  // The soft shadow is a light-theme thing; fill and border follow the theme.
  void cardFollowsTheTheme() {
    ThemeService theme;
    SectionCard card(new QLabel(QStringLiteral("x")), {.title = QStringLiteral("Totals")});
    QVERIFY(card.hasShadow());
    theme.toggleTheme();
    QVERIFY(!card.hasShadow());
    QCOMPARE(card.fillColor().rgba(), 0xFF1E1E1Eu);
    QCOMPARE(card.borderColor().rgba(), 0xFF2D2D2Du);
    QCOMPARE(card.titleColor().rgba(), 0xFF9E9E9Eu);
    theme.toggleTheme();
    QVERIFY(card.hasShadow());
  }

  // The light theme's shadow lies under the lower edge (offset down), fades out a blur away, has no
  // seam along the edge, and the card paints over it.
  void cardShadowLiesUnderTheLowerEdge() {
    QWidget page;
    QPalette white = page.palette();
    white.setColor(QPalette::Window, Qt::white);
    page.setPalette(white);
    page.setAutoFillBackground(true);
    page.resize(320, 220);
    auto* card = new SectionCard(new QLabel(QStringLiteral("x")), {}, &page);
    card->setGeometry(40, 40, 240, 120);  // bottom edge at y 159
    QVERIFY(card->hasShadow());
    const QImage shot = page.grab().toImage();
    const auto grey = [&shot](int x, int y) { return qGray(shot.pixel(x, y)); };
    QVERIFY2(grey(160, 164) < 245, qPrintable(QString::number(grey(160, 164))));
    QCOMPARE(grey(160, 195), 255);
    QVERIFY(grey(160, 36) > grey(160, 164));
    QVERIFY(std::abs(grey(80, 164) - grey(240, 164)) <= 1);
    QCOMPARE(grey(250, 140), 255);  // the card's white fill, over the shadow
    QVERIFY(grey(40, 100) < 255);   // the 1 px border
  }

  // A card whose content wraps takes the wrapped height at its width, in a column with room to
  // spare below (the detail pages' stretch) and in one without: never cut to its one-line height,
  // never grown past its content. Narrowed afterwards, it follows.
  void wrappedContentTakesItsHeightAndNoMore_data() {
    QTest::addColumn<bool>("stretch");
    QTest::newRow("stretch below") << true;
    QTest::newRow("no stretch") << false;
  }
  void wrappedContentTakesItsHeightAndNoMore() {
    QFETCH(bool, stretch);
    QWidget page;
    auto* column = new QVBoxLayout(&page);
    auto* text = new QLabel(QStringLiteral("Bread flour for the bakery and for the long winter nights, milled "
                                           "from hard wheat and sifted twice before it is packed."));
    text->setWordWrap(true);
    auto* card = new SectionCard(text, {.title = QStringLiteral("Details")});
    column->addWidget(card);
    column->addWidget(new QLabel(QStringLiteral("below")));
    if (stretch) column->addStretch(1);
    for (const int width : {640, 240}) {
      page.resize(width, 900);
      page.show();
      QVERIFY(QTest::qWaitForWindowExposed(&page));
      QTRY_COMPARE(card->height(), card->heightForWidth(card->width()));
      QCOMPARE(text->height(), text->heightForWidth(text->width()));
    }
    QVERIFY(text->height() > 3 * text->fontMetrics().height());  // it did wrap
  }

  void rowsAreDividedBetweenNotAround_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("dividers");
    QTest::newRow("one") << 1 << 0;
    QTest::newRow("three") << 3 << 2;
    QTest::newRow("none") << 0 << 0;
  }

  void rowsAreDividedBetweenNotAround() {
    QFETCH(int, rows);
    QFETCH(int, dividers);
    std::vector<QWidget*> list;
    for (int i = 0; i < rows; ++i) list.push_back(new LabeledDetailRow(QStringLiteral("Label"), QStringLiteral("v"), kValue, kLabel));
    LabeledDetailRows group(list);
    QCOMPARE(group.dividerCount(), dividers);
    QCOMPARE(group.findChildren<LabeledDetailRow*>().size(), rows);
  }

  // Label column, wrapping value, end alignment and the reserved trailing gap, laid out for real.
  void rowLayout() {
    QWidget window;
    window.resize(420, 600);
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    auto* empty = new LabeledDetailRow(QStringLiteral("Notes"), QString(), kValue, kLabel);
    auto* one = new LabeledDetailRow(QStringLiteral("Status"), QStringLiteral("Paid"), kValue, kLabel);
    auto* longRow = new LabeledDetailRow(
        QStringLiteral("Address"),
        QStringLiteral("Unit 4, Building 12, Sampaguita Street corner Mabini Avenue, Barangay San Isidro, Quezon City"),
        kValue, kLabel);
    auto* end = new LabeledDetailRow(QStringLiteral("Total"), QStringLiteral("₱1,250.00"), kValue, kLabel,
                                     {.labelWidth = 110, .trailingGap = true, .alignValueEnd = true});
    for (QWidget* row : {static_cast<QWidget*>(empty), static_cast<QWidget*>(one), static_cast<QWidget*>(longRow),
                         static_cast<QWidget*>(end)}) {
      column->addWidget(row);
    }
    column->addStretch();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QCOMPARE(one->labelView()->width(), 130);
    QCOMPARE(one->valueView()->x(), 16 + 130);
    // An empty value keeps the row as tall as a one-line row.
    QCOMPARE(empty->height(), one->height());
    QVERIFY(longRow->height() > one->height() + 10);
    QVERIFY(longRow->valueView()->textInteractionFlags() & Qt::TextSelectableByMouse);
    QCOMPARE(end->labelView()->width(), 110);
    QVERIFY(end->valueView()->alignment() & Qt::AlignRight);
    QCOMPARE(end->valueView()->geometry().right() + 1, end->width() - 16 - 22);
    QCOMPARE(end->value(), QStringLiteral("₱1,250.00"));
  }

  void errorStateRetries() {
    int retries = 0;
    std::unique_ptr<QWidget> block(detailsErrorState(QStringLiteral("Order not found"), kLabel, [&retries] { ++retries; }));
    QCOMPARE(block->height(), 180);
    auto* retry = block->findChild<QPushButton*>(QStringLiteral("details_retry"));
    QVERIFY(retry);
    QCOMPARE(retry->text(), QStringLiteral("Retry"));
    QCOMPARE(block->findChild<QLabel*>(QStringLiteral("details_message"))->text(), QStringLiteral("Order not found"));
    retry->click();
    QCOMPARE(retries, 1);

    // A failing retry is reported, never thrown through the event loop.
    std::unique_ptr<QWidget> failing(
        detailsErrorState(QStringLiteral("x"), kLabel, [] { throw std::runtime_error("offline"); }));
    QTest::ignoreMessage(QtCriticalMsg, "Retry failed: offline");
    failing->findChild<QPushButton*>(QStringLiteral("details_retry"))->click();

    std::unique_ptr<QWidget> empty(detailsEmptyState(QStringLiteral("Product not found"), kLabel));
    QCOMPARE(empty->height(), 180);
  }

  // The empty list fills the height and can still be scrolled although its text fits.
  void centredEmptyListStaysScrollable() {
    QWidget window;
    window.resize(390, 600);
    auto* column = new QVBoxLayout(&window);
    auto* list = qobject_cast<QScrollArea*>(detailsCenteredEmptyList(QStringLiteral("No variants found."), kLabel));
    QVERIFY(list);
    column->addWidget(list);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(list->verticalScrollBar()->maximum() >= 1);
    const auto* message = list->findChild<QLabel*>(QStringLiteral("details_message"));
    const QPoint centre = message->mapTo(list->viewport(), message->rect().center());
    QVERIFY(std::abs(centre.y() - list->viewport()->height() / 2) <= 2);
    window.resize(390, 300);
    QTRY_COMPARE(list->verticalScrollBar()->maximum(), 1);
  }

 private:
  QTemporaryDir _dir;
};

TAVORO_TEST_MAIN(TestDetailBlocks)
#include "tst_detail_blocks.moc"
