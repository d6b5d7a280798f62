// The catalogue list card's layout rules (body height, ribbon inset, which lines and footer parts
// show), its picture tile for an empty address, the skeleton card's texts and bones, the loading
// placeholder over a widget sample, and the alphabet rail's highlight and taps.
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QStandardItemModel>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

#include "app/services/network_image_loader.h"
#include "app/services/theme_service.h"
#include "test_registry.h"
#include "widgets/shared/cards/catalog_list_item_card.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/cards/catalog_list_item_delegate.h"
#include "widgets/shared/catalog/alphabet_rail.h"
#include "widgets/shared/catalog/product_thumbnail.h"
#include "widgets/shared/skeleton_placeholder.h"

using namespace tavoro;

namespace {

// Leaves every other field at its default, so a test sets just the fields its rule depends on; the
// card has no subtitle, amount or picture unless the test adds one.
CatalogListItemCardData cardOf(const QString& title) {
  CatalogListItemCardData data;
  data.title = title;
  return data;
}

// The item comes back without an owner: the caller must hand it to a model with appendRow or
// insertRow, which then deletes it. Subtitle and amount are filled so that a stale card differs
// from the current one in more than its title line.
QStandardItem* cardItem(const QString& title) {
  auto* item = new QStandardItem();
  CatalogListItemCardData data = cardOf(title);
  data.subtitle = title + QStringLiteral(" Trading");
  data.amount = QStringLiteral("₱1,000.00");
  item->setData(QVariant::fromValue(data), CatalogListItemDelegate::cardRole);
  return item;
}

// What the delegate paints for `row` at `width`, and what a fresh painter paints for the model's
// card there now.
std::pair<QImage, QImage> delegateAndFreshCard(const CatalogListItemDelegate& delegate, const QModelIndex& index,
                                               int width) {
  // The reference card is read from the model at the moment of the call, so it can't be out of
  // date, whatever the delegate has kept for the row.
  const auto data = index.data(CatalogListItemDelegate::cardRole).value<CatalogListItemCardData>();
  const QRect rect(0, 0, width, CatalogListItemCardLayout::rowHeightFor(data.titleMaxLines));
  QImage painted(rect.size(), QImage::Format_ARGB32_Premultiplied), fresh = painted;
  // A new QImage holds undefined pixels. Both get the same white ground, or the comparison could
  // fail on pixels that neither painter touched.
  painted.fill(Qt::white);
  fresh.fill(Qt::white);
  // Only the rectangle is set, so the option carries no state such as selected or hovered. That
  // matches the default Frame given to the direct painter below.
  QStyleOptionViewItem option;
  option.rect = rect;
  QPainter viaDelegate(&painted);
  delegate.paint(&viaDelegate, option, index);
  viaDelegate.end();
  QPainter direct(&fresh);
  // Painting with the delegate's own painter keeps its settings equal on both sides, which leaves
  // the card data and its prepared layout as what can differ.
  delegate.painter().paint(direct, QRectF(rect), data, CatalogListItemCardPainter::Frame{});
  direct.end();
  return {painted, fresh};
}

}  // namespace

class TstCatalogListCard : public QObject {
  Q_OBJECT

 private slots:
  // The height grows from 96 to 112 with a second title line and stays there for a third. A ribbon
  // widens the right inset by 16, from 12 to 28, and leaves the height alone. A subtitle of spaces
  // counts as none.
  void layoutFollowsTheCardsRules_data() {
    QTest::addColumn<int>("maxLines");
    QTest::addColumn<bool>("ribbon");
    QTest::addColumn<QString>("subtitle");
    QTest::addColumn<int>("bodyHeight");
    QTest::addColumn<int>("rightInset");
    QTest::addColumn<bool>("subtitleShown");
    QTest::newRow("one line") << 1 << false << "Acme" << 96 << 12 << true;
    QTest::newRow("two lines") << 2 << false << "Acme" << 112 << 12 << true;
    QTest::newRow("three lines") << 3 << false << "Acme" << 112 << 12 << true;
    QTest::newRow("ribbon") << 1 << true << "Acme" << 96 << 28 << true;
    QTest::newRow("blank subtitle") << 1 << false << "   " << 96 << 12 << false;
  }
  void layoutFollowsTheCardsRules() {
    QFETCH(int, maxLines);
    QFETCH(bool, ribbon);
    QFETCH(QString, subtitle);
    QFETCH(int, bodyHeight);
    QFETCH(int, rightInset);
    QFETCH(bool, subtitleShown);
    CatalogListItemCardData data = cardOf(QStringLiteral("Jasmine tea"));
    data.titleMaxLines = maxLines;
    data.subtitle = subtitle;
    data.secondSubtitle = QStringLiteral("Second");
    if (ribbon) data.ribbon = CatalogListItemCardRibbon{QStringLiteral("Draft"), StatusTone::warning, std::nullopt};
    const CatalogListItemCardPainter painter(QSizeF(390, 844));
    const QRectF row(0, 0, 390, CatalogListItemCardLayout::rowHeightFor(maxLines));
    const CatalogListItemCardLayout l = painter.layout(data, row);

    // The 12 extra pixels are the surface's margins, 6 above and 6 below: a one-line row is 96 +
    // 12 = 108 high and its surface runs from y 6 to y 102.
    QCOMPARE(row.height(), bodyHeight + 12.0);
    QCOMPARE(l.surface, QRectF(16, 6, 390 - 32, bodyHeight));
    QCOMPARE(l.body.height(), qreal(bodyHeight));
    QCOMPARE(l.tile, QRectF(16, 6, 84, bodyHeight));
    QCOMPARE(l.text.left(), 16 + 84 + 12.0);
    QCOMPARE(l.text.top(), 6 + 12.0);
    // The surface ends at x 16 + 358 = 374, so the text must end at 362, or at 346 when a ribbon
    // needs the corner.
    QCOMPARE(l.surface.right() - l.text.right(), qreal(rightInset));
    // This has to come before the subtitle is dereferenced below. QCOMPARE leaves the test
    // function on a mismatch, so an unexpectedly missing subtitle is reported instead of read.
    QCOMPARE(l.subtitle.has_value(), subtitleShown);
    // A hidden subtitle leaves no gap: the second subtitle follows the title (2 px) or the subtitle.
    const qreal above = subtitleShown ? l.subtitle->bottom() : l.title.bottom();
    QVERIFY(l.secondSubtitle);
    QCOMPARE(l.secondSubtitle->top(), above + 2);
    if (subtitleShown) QCOMPARE(l.subtitle->top(), l.title.bottom() + 2);
  }

  // An amount and a status given together still make a single main part, and meta can stand in the
  // footer without one.
  void footerShowsTheOnlineStatusOverTheAmount_data() {
    QTest::addColumn<bool>("amount");
    QTest::addColumn<bool>("online");
    QTest::addColumn<bool>("meta");
    QTest::addColumn<QString>("mainText");  // what the footer's main part says ("" for none)
    QTest::newRow("amount and status") << true << true << true << "Online";
    QTest::newRow("amount") << true << false << true << "₱1,200.00";
    QTest::newRow("meta only") << false << false << true << "";
    QTest::newRow("nothing") << false << false << false << "";
  }
  void footerShowsTheOnlineStatusOverTheAmount() {
    QFETCH(bool, amount);
    QFETCH(bool, online);
    QFETCH(bool, meta);
    QFETCH(QString, mainText);
    CatalogListItemCardData data = cardOf(QStringLiteral("Acme Trading"));
    if (amount) data.amount = QStringLiteral("₱1,200.00");
    if (online) data.onlineStatus = CatalogListItemCardOnlineStatus{QStringLiteral("Online"), true};
    if (meta) data.meta = QStringLiteral("3 items");
    const CatalogListItemCardPainter painter(QSizeF(390, 844));
    // 108 is the row height for a one-line title, the 96 body plus its 12 of margins.
    const CatalogListItemCardLayout l = painter.layout(data, QRectF(0, 0, 390, 108));
    QCOMPARE(l.footerMain.has_value(), !mainText.isEmpty());
    QCOMPARE(l.meta.has_value(), meta);
    if (l.meta) {
      QCOMPARE(l.meta->right(), l.text.right());
      QCOMPARE(l.meta->bottom(), l.text.bottom());  // the footer sits at the bottom of the body
    }
    // Main part and meta share one line, so the main part has to end where meta starts or earlier;
    // otherwise a long amount would run into it.
    if (l.footerMain && l.meta) QVERIFY(l.footerMain->right() <= l.meta->left());
    // The bones cover exactly the texts shown: title, then the footer's main words, then meta.
    const QList<QRectF> bones = painter.textRects(data, l);
    // With amount, status and meta set this gives 1 + 1 + 1 = 3, not 4, because the amount and the
    // status share one place. With nothing set, the title's bone remains.
    QCOMPARE(bones.size(), 1 + (mainText.isEmpty() ? 0 : 1) + (meta ? 1 : 0));
  }

  void anEmptyImageAddressStillGivesAPictureTile() {
    NetworkImageLoader* loader = NetworkImageLoader::instance();
    // The loader is one shared instance, so earlier tests may have raised its count. The test
    // therefore compares with the count at its start and not with zero.
    const int before = loader->requestsStarted();
    CatalogListItemCardData data = cardOf(QStringLiteral("abc"));
    // A blank address is still a set value. This is a different case from the reset() further
    // down, where the optional holds no address at all.
    data.imageUrl = QStringLiteral("  ");
    CatalogListItemCard card(data);
    card.resize(390, 108);
    QImage shot(card.size(), QImage::Format_ARGB32_Premultiplied);
    shot.fill(Qt::transparent);
    card.render(&shot);
    // The placeholder colour of the seed (the title here: "abc" is palette entry 3), no request.
    const QColor tile = ProductThumbnail::backgroundFor(QVariant(QStringLiteral("abc")), QStringLiteral("abc"));
    QCOMPARE(tile, QColor::fromRgba(0xFF9FA8DA));
    // The point (22, 54) lies 6 px inside the tile's left edge and halfway down the 96 px body,
    // well away from the tile's middle at x 58.
    QCOMPARE(shot.pixelColor(16 + 6, 6 + 48), tile);
    QVERIFY(!card.isPictureLoading());
    QCOMPARE(loader->requestsStarted(), before);

    // An image seed wins over the title; without any address the tile is the accent wash instead.
    data.imageSeed = QStringLiteral("seed-7");
    QCOMPARE(CatalogListItemCardPainter::tileSeed(data), QStringLiteral("seed-7"));
    // The seed stays set while the address goes, so the change of colour shows that a seed alone
    // does not bring the placeholder colour.
    data.imageUrl.reset();
    card.setData(data);
    shot.fill(Qt::transparent);
    card.render(&shot);
    const QColor wash = shot.pixelColor(16 + 6, 6 + 48);
    // The last comparison relies on this: were the wash equal to the placeholder colour, matching
    // it would not tell the two tiles apart.
    QVERIFY(wash != tile);

    // A portrait whose picture cannot be had keeps the accent wash of the plain tile.
    data.imageUrl = QStringLiteral("  ");
    data.iconUntilPicture = true;
    card.setData(data);
    shot.fill(Qt::transparent);
    card.render(&shot);
    QCOMPARE(shot.pixelColor(16 + 6, 6 + 48), wash);
  }

  // The painted ribbon lies across the corner its side names (a list's painted cards, as the
  // variant cards' LOW / OUT ribbons on the left).
  void ribbonPaintsOnItsSide_data() {
    QTest::addColumn<bool>("left");
    QTest::newRow("left") << true;
    QTest::newRow("right") << false;
  }
  void ribbonPaintsOnItsSide() {
    QFETCH(bool, left);
    CatalogListItemCardData data = cardOf(QStringLiteral("Flour"));
    // Plain magenta makes the ribbon countable by exact colour, as a value that is easy to tell
    // from the rest of the card. The ribbon's text is left empty so that no letters cover the
    // fill.
    const QColor fill(0xFF, 0x00, 0xFF);
    data.ribbon = CatalogListItemCardRibbon{QString(), StatusTone::danger, fill,
                                            left ? StatusRibbonSide::left : StatusRibbonSide::right};
    const CatalogListItemCardPainter painter(QSizeF(390, 844));
    const QRectF row(0, 0, 390, CatalogListItemCardLayout::rowHeightFor(1));
    QImage shot(row.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    shot.fill(Qt::white);
    QPainter p(&shot);
    painter.paint(p, row, data, CatalogListItemCardPainter::Frame{});
    p.end();
    const QRectF body = painter.layout(data, row).body;
    // Counts exact matches in a 30 by 30 square, 900 pixels, at the top of the body. Blended
    // pixels along the ribbon's slanted edges differ from the fill and are not counted.
    const auto fillIn = [&](qreal x0) {
      int n = 0;
      for (int y = int(body.top()); y < int(body.top()) + 30; ++y)
        for (int x = int(x0); x < int(x0) + 30; ++x) n += shot.pixelColor(x, y) == fill;
      return n;
    };
    const int atLeft = fillIn(body.left()), atRight = fillIn(body.right() - 30);
    // More than 100 of the 900 pixels proves a real band without fixing its exact shape, which
    // keeps the check independent of edge smoothing. The other corner has no such leeway and must
    // hold none.
    QVERIFY2((left ? atLeft : atRight) > 100, qPrintable(QStringLiteral("%1 / %2").arg(atLeft).arg(atRight)));
    QCOMPARE(left ? atRight : atLeft, 0);
  }

  void tapsReachTheCardOrTheTitleAction() {
    CatalogListItemCardData data = cardOf(QStringLiteral("Order 1"));
    CatalogListItemCard card(data);
    int taps = 0, titleTaps = 0;
    card.setOnTap([&] { ++taps; });
    card.setOnTitleTap([&] { ++titleTaps; });
    card.resize(390, card.sizeHint().height());
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    const CatalogListItemCardLayout l = card.cardLayout();
    // The title action's place is optional in the layout, so it is checked before the first click
    // takes its centre.
    QVERIFY(l.info);
    // This click may reach the title action alone. If it went on to the card as well, taps would
    // end at 2 instead of 1.
    QTest::mouseClick(&card, Qt::LeftButton, {}, l.info->center().toPoint());
    QTest::mouseClick(&card, Qt::LeftButton, {}, l.body.center().toPoint());
    QTest::mouseClick(&card, Qt::LeftButton, {}, QPoint(4, 4));  // the outer margin is no card
    QCOMPARE(titleTaps, 1);
    QCOMPARE(taps, 1);
  }

  // The delegate keeps each row's prepared card: every model change that touches a row, and a
  // new width, must show the row's card as it is now.
  void aListRowPaintsItsCurrentCardAfterEveryChange_data() {
    QTest::addColumn<QString>("change");
    QTest::newRow("row data changed") << "data";
    QTest::newRow("row inserted above") << "insert";
    QTest::newRow("row removed above") << "remove";
    QTest::newRow("rows moved") << "move";
    QTest::newRow("model reset") << "reset";
    QTest::newRow("another model") << "model";
    QTest::newRow("narrower row") << "width";
  }
  void aListRowPaintsItsCurrentCardAfterEveryChange() {
    QFETCH(QString, change);
    QStandardItemModel model;
    for (const char* title : {"Alpha", "Bravo", "Charlie"}) model.appendRow(cardItem(QString::fromLatin1(title)));
    QStandardItemModel other;
    other.appendRow(cardItem(QStringLiteral("Xray")));
    other.appendRow(cardItem(QStringLiteral("Yankee")));
    QListView view;
    view.setModel(&model);
    // Declared after both models and the view, the delegate is destroyed before them and does not
    // outlive anything it was attached to.
    CatalogListItemDelegate delegate(&view);
    // This first pass makes the delegate prepare and keep all three rows. Without it the check at
    // the end would paint rows for the first time, and an outdated card could not show up.
    for (int row = 0; row < model.rowCount(); ++row) delegateAndFreshCard(delegate, model.index(row, 0), 390);
    QCOMPARE(delegate.keptRowCount(), 3);

    int width = 390;
    const QAbstractItemModel* shown = &model;
    if (change == "data") {
      // The new card has no subtitle or amount, unlike the one it replaces, so leftovers of the
      // old layout would show as well as the old title.
      model.item(1)->setData(QVariant::fromValue(cardOf(QStringLiteral("Bravo renamed"))),
                             CatalogListItemDelegate::cardRole);
    } else if (change == "insert") {
      // Alpha moves from row 0 to row 1. A card still kept under its old row number would paint
      // Bravo there.
      model.insertRow(0, cardItem(QStringLiteral("Aardvark")));
    } else if (change == "remove") {
      model.removeRow(0);
    } else if (change == "move") {
      model.moveRow(QModelIndex(), 2, QModelIndex(), 0);
    } else if (change == "reset") {
      // The new rows take the same numbers 0 to 2 as the old ones, so cards kept across the reset
      // would be painted for the wrong titles.
      model.clear();
      for (const char* title : {"Delta", "Echo", "Foxtrot"}) model.appendRow(cardItem(QString::fromLatin1(title)));
    } else if (change == "model") {
      // Rows 0 and 1 exist in both models. The delegate has to notice the other model, or Alpha
      // would be painted where Xray belongs.
      shown = &other;
    } else {
      // The data stays the same here; what is outdated is the layout prepared for 390 px.
      width = 320;
    }
    // The count is read from the model now shown, because the cases leave different numbers of
    // rows: 4 after the insert, 2 after the removal and 2 in the other model.
    for (int row = 0; row < shown->rowCount(); ++row) {
      const auto [painted, fresh] = delegateAndFreshCard(delegate, shown->index(row, 0), width);
      QVERIFY2(painted == fresh, qPrintable(QStringLiteral("row %1").arg(row)));
    }
  }

  void skeletonCardTextsFollowItsFlags_data() {
    QTest::addColumn<bool>("amount");
    QTest::addColumn<bool>("meta");
    QTest::addColumn<bool>("chip");
    QTest::addColumn<bool>("second");
    QTest::newRow("defaults") << true << true << false << false;
    // Meta is asked for here but must be dropped, since without an amount the skeleton shows
    // neither.
    QTest::newRow("meta without amount") << false << true << false << false;
    QTest::newRow("all") << true << true << true << true;
  }
  void skeletonCardTextsFollowItsFlags() {
    QFETCH(bool, amount);
    QFETCH(bool, meta);
    QFETCH(bool, chip);
    QFETCH(bool, second);
    const CatalogListItemCardData data = catalogListItemSkeletonCardData({amount, meta, chip, second});
    QCOMPARE(data.title, QStringLiteral("PO-2026-00000"));
    QCOMPARE(data.titleMaxLines, 1);
    // Comparing whole optionals makes a missing subtitle fail the test, where dereferencing it
    // would be undefined.
    QCOMPARE(data.subtitle, std::optional<QString>(QStringLiteral("Placeholder name")));
    QCOMPARE(data.amount.has_value(), amount);
    QCOMPARE(data.meta.has_value(), amount && meta);  // meta only beside the amount
    QCOMPARE(data.titleChip.has_value(), chip);
    QCOMPARE(data.secondSubtitle.has_value(), second);
    QCOMPARE(data.leadingIcon, AppIcon::receipt);
    if (chip) {
      const CatalogListItemCardLayout l = CatalogListItemCardPainter(QSizeF(390, 844)).layout(data, QRectF(0, 0, 390, 108));
      QVERIFY(l.titleElement);
      QCOMPARE(l.titleElement->size(), QSizeF(64, 20));
    }
  }

  void placeholderPaintsBonesOverTheSamplesTexts() {
    // A widget sample: two labels (one empty) and a card.
    auto* sample = new QWidget();
    auto* column = new QVBoxLayout(sample);
    auto* name = new QLabel(QStringLiteral("Placeholder name"));
    auto* blank = new QLabel(QStringLiteral("   "));
    column->addWidget(name);
    column->addWidget(blank);
    SkeletonPlaceholder placeholder(sample);
    placeholder.resize(300, 120);
    placeholder.show();
    QVERIFY(QTest::qWaitForWindowExposed(&placeholder));
    // The shimmer is tied to visibility: it has to run once the placeholder is on screen and stop
    // again after hide() at the end, so a hidden placeholder drives no animation.
    QVERIFY(placeholder.shimmer()->isRunning());
    const QList<QRectF> bones = placeholder.bones();
    QCOMPARE(bones.size(), 1);  // none for the blank label
    // The label's geometry is relative to the sample, while bones are in the placeholder's
    // coordinates, so it is shifted by the sample's position first.
    const QRectF label = QRectF(name->geometry()).translated(sample->pos());
    QVERIFY(label.contains(bones.first()));
    QVERIFY(bones.first().width() < label.width());  // as long as the text, not the label
    QVERIFY(sample->testAttribute(Qt::WA_TransparentForMouseEvents));

    // The skeleton card's bones are its own texts: title, subtitle, amount and meta.
    CatalogListItemSkeletonCard skeletonCard;
    skeletonCard.resize(390, 108);
    QCOMPARE(skeletonCard.bones().size(), 4);
    placeholder.hide();
    QVERIFY(!placeholder.shimmer()->isRunning());
  }

  // The sweep repaints the sample every frame: its cards keep no shadow to blur again, also once
  // the theme comes back to light (where the card puts its shadow back).
  void placeholderSampleKeepsNoShadow() {
    ThemeService theme;
    auto* sample = new QWidget();
    auto* column = new QVBoxLayout(sample);
    auto* card = new SectionCard(new QLabel(QStringLiteral("Loading product name")), {.title = QStringLiteral("Details")});
    column->addWidget(card);
    // Establishes that the card has a shadow by itself; only then does its absence below show the
    // placeholder's effect.
    QVERIFY(card->hasShadow());
    SkeletonPlaceholder placeholder(sample);
    QVERIFY(!card->hasShadow());
    theme.toggleTheme();
    theme.toggleTheme();
    QVERIFY(!card->hasShadow());
    QCOMPARE(placeholder.bones().size(), 2);  // the title and the label still get bones
  }

  void railHighlightsOnlyTheExactLetter_data() {
    // The dash stands for never calling setCurrentLetter. An empty highlighted value equals none
    // of the 26 letters, so in those rows the loop expects every letter to be plain.
    QTest::addColumn<QString>("current");  // "-" for none
    QTest::addColumn<QString>("highlighted");
    QTest::newRow("upper case") << "M" << "M";
    QTest::newRow("lower case") << "m" << "";
    QTest::newRow("none") << "-" << "";
    QTest::newRow("not a letter") << "MM" << "";
  }
  void railHighlightsOnlyTheExactLetter() {
    QFETCH(QString, current);
    QFETCH(QString, highlighted);
    AlphabetRail rail;
    rail.setLetterColor(QColor(Qt::darkGray));
    if (current != QStringLiteral("-")) rail.setCurrentLetter(current);
    QCOMPARE(AlphabetRail::letters().size(), 26);
    for (const QString& letter : AlphabetRail::letters()) {
      QCOMPARE(rail.isHighlighted(letter), letter == highlighted);
      if (letter != highlighted) QCOMPARE(rail.colorOf(letter), QColor(Qt::darkGray));
    }
  }

  void railReportsEveryTappedLetter() {
    AlphabetRail rail;
    rail.resize(AlphabetRail::railWidth, 400);  // shorter than the letters: it scrolls
    rail.setCurrentLetter(QStringLiteral("B"));
    QStringList picked;
    rail.setOnSelect([&](const QString& letter) { picked << letter; });
    rail.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rail));
    QCOMPARE(rail.width(), 42);
    QCOMPARE(rail.letterRect(QStringLiteral("A")), QRect(0, 8, 41, 34));
    // Padding of 8 at both ends and 26 letters of 34 give 8 + 884 + 8 = 900 px, more than twice
    // the rail's 400.
    QCOMPARE(rail.lettersWidget()->height(), 8 + 26 * 34 + 8);
    QWidget* letters = rail.lettersWidget();
    // Clicks go to the inner widget because letterRect is in its coordinates. C spans y 76 to 110,
    // since 8 + 2 * 34 = 76, and is visible without scrolling.
    QTest::mouseClick(letters, Qt::LeftButton, {}, rail.letterRect(QStringLiteral("C")).center());
    // B is already the current letter, yet tapping it must be reported too; the rail does not
    // filter out a repeated choice.
    QTest::mouseClick(letters, Qt::LeftButton, {}, rail.letterRect(QStringLiteral("B")).center());
    QTest::mouseClick(letters, Qt::LeftButton, {}, QPoint(20, 3));  // the free room above "A"
    QCOMPARE(picked, (QStringList{QStringLiteral("C"), QStringLiteral("B")}));
  }
};

// QtTest finds the slots and their _data partners by name through the class's meta-object. As the
// class is declared in a .cpp, that code comes from the moc include below, which must stay after
// the class.
TAVORO_TEST_MAIN(TstCatalogListCard)
#include "tst_catalog_list_card.moc"
