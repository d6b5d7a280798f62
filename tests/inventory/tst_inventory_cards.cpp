// The inventory phone cards driven with the mouse: the variant card's tap zones hit by
// coordinates (details, price, conversions, else the card), its texts and ribbons, the
// fast-moving card, the list cards' information sheets, the quantity tiles and the item header.
#include "overlay_test_window.h"
#include "products/details/catalog_detail_fixtures.h"
#include "screens/admin/inventory/widgets/inventory_fast_moving_card.h"
#include "screens/admin/inventory/widgets/inventory_item_header.h"
#include "screens/admin/inventory/widgets/inventory_list_cards.h"
#include "screens/admin/inventory/widgets/inventory_phone_list.h"
#include "screens/admin/inventory/widgets/inventory_variant_card.h"
#include "shared/helpers/product_naming_helper.h"
#include "shared/models/json.h"
#include "test_registry.h"
#include "widgets/shared/catalog/catalog_item_details_sheet.h"
#include "widgets/shared/catalog/product_thumbnail.h"
#include "widgets/shared/catalog/stock_qty_conversions_sheet.h"
#include "widgets/shared/catalog/stock_qty_label.h"
#include "widgets/shared/catalog/variant_details_sheet.h"
#include "widgets/shared/detail/details_meta_sheet.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/line_elided_label.h"
#include "widgets/shared/status_pill.h"
#include "widgets/shared/status_ribbon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTextDocument>
#include <QToolButton>

using namespace tavoro;
using namespace tavoro::test;

namespace {

const QSize inventoryCardsPhone{390, 844};
// The three colours differ so that the markup of a price label can be searched for each of them by
// name.
const QColor cardAccent(0xFF1565C0);
const QColor cardTitle(0xFF1F2933);
const QColor cardMuted(0xFF6B7280);

// Gives the T shown by the topmost overlay, or null when nothing is open, the route has no
// content, or the content holds no T. The tests use the null result to prove that a sheet did not
// open.
template <typename T>
T* inventoryCardsShown(const OverlayTestWindow& w) {
  OverlayRoute* route = w.topRoute();
  if (!route || !route->content()) return nullptr;
  // findChild looks only at descendants, so the content widget itself has to be tried first.
  if (auto* direct = qobject_cast<T*>(route->content())) return direct;
  return route->content()->findChild<T*>();
}

// Turns the sheet into "label=value" strings in the order in which the rows are found, so one list
// comparison checks wording, values and order. Each row must have a label with the object name
// used below; it is read without a null check.
QStringList inventoryCardsSheetRows(QWidget* root) {
  QStringList out;
  for (DetailsMetaRow* row : root->findChildren<DetailsMetaRow*>()) {
    auto* label = row->findChild<QLabel*>(QStringLiteral("details_meta_label"));
    out << label->text() + QStringLiteral("=") + row->valueLabel()->text();
  }
  return out;
}

// A click where a user's pointer would land: through the window at a point of `widget`.
void inventoryCardsClick(const OverlayTestWindow& w, QWidget* widget, QPoint at) {
  // The event goes to the native window and Qt picks the widget under the point. Sent straight to
  // the card, the click would bypass any child or overlay lying above it.
  QTest::mouseClick(w.window->windowHandle(), Qt::LeftButton, {}, widget->mapTo(w.window.get(), at));
  settle();
}

// Builds a red shirt with 30 pieces in stock and both prices. Only the units depend on the
// argument, so two variants made here differ in nothing but whether the stock label can open its
// conversions.
Variant inventoryCardsVariant(bool convertible) {
  Variant v = pieceVariant(30);
  // A box of 12 pieces: the stock label can open its conversions.
  if (convertible) v.variantUnits = VariantUnits{detailConversion(detailUnit(10, "box", "bx"), detailUnit(1, "piece", "pc"), 12)};
  v.name = dt("Red");
  // The blanks check the trimming: the card has to show "SH-RED".
  v.sku = dt(" SH-RED ");
  v.price = 150;
  v.wholesalePrice = 120.25;
  VariantProduct product;
  product.name = dt("Shirt");
  Brand brand;
  brand.name = dt("Acme");
  product.brand = brand;
  Category category;
  category.name = dt("Tops");
  product.category = category;
  v.product = product;
  return v;
}

// Counters are used and not flags, so an action that runs twice for one click fails the test too.
struct InventoryCardTaps {
  int card = 0;
  int price = 0;
};

// A variant card 358 wide (a 390 phone less the list margins) near the top of the window.
InventoryVariantCard* placeVariantCard(const OverlayTestWindow& w, const Variant& v, InventoryCardTaps* taps,
                                       bool withPriceAction, bool wholesale = false) {
  // An empty function means that the card has no price action, and its price strip then acts as
  // part of the card.
  std::function<void()> onPrice;
  // The callbacks keep this pointer, so the counters must outlive the last click on the card.
  if (withPriceAction) onPrice = [taps] { ++taps->price; };
  // The window is the parent and owns the card, so the tests never delete it.
  auto* card = new InventoryVariantCard(v, cardAccent, cardTitle, cardMuted, [taps] { ++taps->card; },
                                        std::move(onPrice), wholesale, w.window.get());
  // The left edge at 16 plus the width of 358 leaves the same 16 free on the right of a 390 wide
  // window. The tap points in the tests are measured from this width.
  card->setGeometry(16, 80, 358, InventoryThumbCard::cardHeight);
  card->show();
  settle();
  return card;
}

}  // namespace

// In the tap tests a card is placed in a fresh window, clicked by coordinates, and then both the
// counters and the top overlay are read. Checking the two together shows where the click went and
// also that it went nowhere else.
class TstInventoryCards : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls this before every test and every data row, so the overlays open and close
  // without waiting in each of them.
  void init() { _timings = std::make_unique<TimingsOverride>(instantOverlays()); }
  // This runs after a failed test as well, so the override does not outlast the row that needed
  // it.
  void cleanup() { _timings.reset(); }

  void variantCardTapZones_data() {
    QTest::addColumn<bool>("withPriceAction");
    QTest::addColumn<bool>("convertible");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QString>("expected");
    // Points are relative to the card. The edge point is (311, 43) and still opens the details,
    // while (350, 50), further right but lower, belongs to the card; the zone is thus limited in
    // height and is not a full column.
    const QPoint topRight(358 - 8, 8), topRightEdge(358 - 47, 43), belowTopRight(358 - 8, 50);
    // Right of x 84 the card has 358 - 84 = 274 pixels. Three fifths of that are 164.4, so offset
    // 163, which is x 247, is the last pixel of a price part 164 wide.
    const QPoint priceStrip(84 + 40, 116 - 6), stockStrip(358 - 16, 116 - 6), splitLeft(84 + 163, 116 - 6);
    // The point under the picture is at the same height as the strips, y 110, but left of x 84, so
    // it shows that the price strip does not start at the card's edge.
    const QPoint middle(200, 60), thumbnailBottom(40, 110);
    // This row has neither a price action nor conversions, so the details zone does not depend on
    // them.
    QTest::newRow("top right: details") << false << false << topRight << "details";
    QTest::newRow("top right zone edge: details") << true << true << topRightEdge << "details";
    QTest::newRow("below the zone: card") << true << true << belowTopRight << "card";
    QTest::newRow("price strip with action: price") << true << false << priceStrip << "price";
    QTest::newRow("last pixel of the three fifths: price") << true << true << splitLeft << "price";
    // A strip without an action of its own hands the tap to the card; it does not swallow it. The
    // stock strip without conversions does the same.
    QTest::newRow("price strip without action: card") << false << true << priceStrip << "card";
    QTest::newRow("stock strip with conversions") << false << true << stockStrip << "conversions";
    QTest::newRow("stock strip without conversions: card") << true << false << stockStrip << "card";
    QTest::newRow("middle: card") << true << true << middle << "card";
    QTest::newRow("under the picture: card") << true << true << thumbnailBottom << "card";
  }
  void variantCardTapZones() {
    QFETCH(bool, withPriceAction);
    QFETCH(bool, convertible);
    QFETCH(QPoint, at);
    QFETCH(QString, expected);
    OverlayTestWindow w(inventoryCardsPhone);
    InventoryCardTaps taps;
    auto* card = placeVariantCard(w, inventoryCardsVariant(convertible), &taps, withPriceAction);
    // Checks the fixture before the click, so a wrong variant is not mistaken for a wrong tap
    // zone.
    QCOMPARE(StockQtyLabel::canOpenConversions(card->variant()), convertible);
    inventoryCardsClick(w, card, at);
    auto* details = inventoryCardsShown<VariantDetailsSheet>(w);
    auto* conversions = inventoryCardsShown<StockQtyConversionsSheet>(w);
    // All four outcomes are checked for every row. A click that opened a sheet and also ran the
    // card's action would fail here.
    QCOMPARE(taps.card, expected == "card" ? 1 : 0);
    QCOMPARE(taps.price, expected == "price" ? 1 : 0);
    QCOMPARE(details != nullptr, expected == "details");
    QCOMPARE(conversions != nullptr, expected == "conversions");
    // The details pointer is null in the rows that end elsewhere, so the title is read only when
    // the sheet opened.
    if (details) QCOMPARE(details->title(), QStringLiteral("Shirt (Red)"));
  }

  // The information icon opens the details too; the price text runs the price action.
  void variantCardIconAndPriceText() {
    OverlayTestWindow w(inventoryCardsPhone);
    InventoryCardTaps taps;
    auto* card = placeVariantCard(w, inventoryCardsVariant(false), &taps, true, true);
    QToolButton* info = card->infoButton();
    QTest::mouseClick(info, Qt::LeftButton);
    settle();
    QVERIFY(inventoryCardsShown<VariantDetailsSheet>(w));
    // The sheet must be closed before the next click, which travels through the window and would
    // otherwise meet the overlay above the card.
    escape();
    QLabel* price = card->priceLabel();
    // Four pixels from the left at half height lands on the text itself, even when the label is
    // wider than its text.
    inventoryCardsClick(w, price, QPoint(4, price->height() / 2));
    QCOMPARE(taps.price, 1);
    // Neither the icon nor the price text may run the card's own action, and the count covers both
    // clicks.
    QCOMPARE(taps.card, 0);
  }

  void variantCardTexts() {
    OverlayTestWindow w(inventoryCardsPhone);
    InventoryCardTaps taps;
    auto* wholesale = placeVariantCard(w, inventoryCardsVariant(false), &taps, false, true);
    QCOMPARE(wholesale->title(), QStringLiteral("Shirt (Red)"));
    QCOMPARE(wholesale->findChild<ElidedLabel*>(QStringLiteral("inventory_card_sku"))->text(), QStringLiteral("SH-RED"));
    const QString brandLine = wholesale->findChild<QLabel*>(QStringLiteral("inventory_card_brand_category"))->text();
    // The label holds markup, so each name is searched for between two tags, which also shows that
    // it stands in an element of its own.
    QVERIFY(brandLine.contains(QStringLiteral(">Acme<")));
    QVERIFY(brandLine.contains(QStringLiteral(" · ")));
    QVERIFY(brandLine.contains(QStringLiteral(">Tops<")));
    // The document turns the markup into plain text, so the comparison does not depend on tags or
    // style attributes.
    QTextDocument doc;
    doc.setHtml(wholesale->priceLabel()->text());
    QCOMPARE(doc.toPlainText(), QStringLiteral("₱120.25 / 150.00"));
    // Both colours must occur in the one label, as the wholesale and retail parts are not drawn
    // alike.
    QVERIFY(wholesale->priceLabel()->text().contains(cardMuted.name()));
    QVERIFY(wholesale->priceLabel()->text().contains(cardAccent.name()));
    // Only the beginning is compared, which leaves the wording of the unit open.
    QVERIFY(wholesale->stockLabel()->text().startsWith(QStringLiteral("30")));

    // This variant has an id and a price only. The SKU and brand labels must then be missing
    // altogether and not just empty.
    Variant bare;
    bare.id = Id::ofInteger(3);
    bare.price = 99.5;
    auto* plain = placeVariantCard(w, bare, &taps, false);
    QCOMPARE(plain->title(), QStringLiteral("Variant"));
    QVERIFY(!plain->findChild<ElidedLabel*>(QStringLiteral("inventory_card_sku")));
    QVERIFY(!plain->findChild<QLabel*>(QStringLiteral("inventory_card_brand_category")));
    doc.setHtml(plain->priceLabel()->text());
    QCOMPARE(doc.toPlainText(), QStringLiteral("₱99.50"));
  }

  void availabilityRibbons_data() {
    QTest::addColumn<Json>("availability");
    QTest::addColumn<Json>("status");
    // An empty string in this column means that no ribbon is expected.
    QTest::addColumn<QString>("ribbon");
    // The status counts only when the availability is null.
    QTest::newRow("status Low Stock without availability") << Json() << Json("Low Stock") << "LOW";
    QTest::newRow("out of stock key") << Json("OUT_OF_STOCK") << Json("Active") << "OUT";
    // Blanks at the ends, the hyphen and the case are all evened out before the key is compared.
    QTest::newRow("spaced and hyphenated") << Json(" out-of stock ") << Json() << "OUT";
    // A known availability hides the status even when it leads to no ribbon: "In Stock" beats "Low
    // Stock".
    QTest::newRow("availability wins over status") << Json("In Stock") << Json("Low Stock") << "";
    QTest::newRow("pre-order") << Json("Pre-order") << Json() << "";
    QTest::newRow("back-order") << Json("Back-order") << Json() << "";
  }
  void availabilityRibbons() {
    QFETCH(Json, availability);
    QFETCH(Json, status);
    QFETCH(QString, ribbon);
    OverlayTestWindow w(inventoryCardsPhone);
    InventoryCardTaps taps;
    // Both keys are always written, so a row with a null value also checks that a null is read as
    // "not given".
    Variant v = Variant::fromJson(Json{{"id", 5}, {"availability", availability}, {"status", status}});
    auto* card = placeVariantCard(w, v, &taps, false);
    // A card without a ribbon returns null, which is turned into an empty string here so that one
    // comparison serves both cases.
    QCOMPARE(card->ribbon() ? card->ribbon()->label() : QString(), ribbon);
    auto* fast = new InventoryFastMovingCard(
        FastMovingItem::fromJson(Json{{"variant_id", 5}, {"availability", availability}}), cardAccent, cardTitle,
        cardMuted, {}, w.window.get());
    // The fast-moving row has no status: only its availability counts.
    const QString fastRibbon = availability.is_null() ? QString() : ribbon;
    // In the "Low Stock" row the availability is null, so the variant card shows LOW while this
    // card shows nothing.
    QCOMPARE(fast->ribbon() ? fast->ribbon()->label() : QString(), fastRibbon);
    // The painted phone list's card carries the same ribbon on the same corner.
    const CatalogListItemCardData painted = inventoryVariantCardData(v, false, false);
    QCOMPARE(painted.ribbon ? painted.ribbon->label : QString(), ribbon);
    if (painted.ribbon) QCOMPARE(painted.ribbon->side, StatusRibbonSide::left);
    if (card->ribbon()) {
      QCOMPARE(card->ribbon()->side(), StatusRibbonSide::left);
      // "LOW" is a warning and the other ribbon in the table, "OUT", is a danger.
      QCOMPARE(card->ribbon()->tone(), ribbon == "LOW" ? StatusTone::warning : StatusTone::danger);
      if (ribbon == "LOW") QCOMPARE(card->ribbon()->fillColor(), QColor(0xFFCA8A04));
    }
  }

  void fastMovingCard() {
    OverlayTestWindow w(inventoryCardsPhone);
    int taps = 0;
    const FastMovingItem row = FastMovingItem::fromJson(Json{{"variant_id", 12},
                                                             {"rank", 3},
                                                             {"product_name", "Rice"},
                                                             {"variant_name", "5 kg"},
                                                             {"sku", " RC-5 "},
                                                             {"brand_name", "Farm"},
                                                             {"category", "Grains"},
                                                             {"availability", "In Stock"},
                                                             {"available_quantity", 40},
                                                             {"total_out_display", 12.5},
                                                             {"unit_abbreviation", "kg"}});
    // The factory takes the colours as accent, muted, title, with the tap in between, while the
    // card's constructor takes accent, title, muted. They share one type, so a swapped pair would
    // compile without complaint.
    InventoryFastMovingCard* card =
        InventoryListCards::fastMoving(row, cardAccent, [&taps] { ++taps; }, cardMuted, cardTitle, w.window.get());
    card->setGeometry(16, 80, 358, InventoryThumbCard::cardHeight);
    card->show();
    settle();
    QCOMPARE(card->title(), QStringLiteral("Rice (5 kg)"));
    QCOMPARE(card->rankLabel()->text(), QStringLiteral("3"));
    // The rank label's geometry is relative to the picture, so it is moved by the picture's
    // position into card coordinates before the two are compared.
    QVERIFY(card->thumbnail()->geometry().contains(card->rankLabel()->geometry().translated(card->thumbnail()->pos())));
    QTextDocument doc;
    doc.setHtml(card->totalOutLabel()->text());
    QCOMPARE(doc.toPlainText(), QStringLiteral("Total Out: 12.5 kg"));
    QCOMPARE(card->findChild<ElidedLabel*>(QStringLiteral("inventory_card_sku"))->text(), QStringLiteral("RC-5"));

    // No zones: the top right and the bottom strip are the card.
    inventoryCardsClick(w, card, QPoint(358 - 60, 8));
    inventoryCardsClick(w, card, QPoint(358 - 16, 116 - 6));
    // Both clicks reach the card's single action, including the one at (342, 110), where a variant
    // card with conversions would have opened them.
    QCOMPARE(taps, 2);
    QVERIFY(!w.topRoute());

    QTest::mouseClick(card->infoButton(), Qt::LeftButton);
    settle();
    auto* sheet = inventoryCardsShown<CatalogItemDetailsSheet>(w);
    QVERIFY(sheet);
    // The order of the rows is part of the check. "On hand" comes from available_quantity and
    // "Sold" joins the outgoing total with its unit, while the SKU, shown on the card, is not
    // repeated in the sheet.
    QCOMPARE(inventoryCardsSheetRows(sheet), (QStringList{"Variant=5 kg", "Brand=Farm", "Category=Grains",
                                                          "Availability=In Stock", "On hand=40", "Sold=12.5 kg"}));
    // The count stays at two, so the icon did not pass its click on to the card.
    QCOMPARE(taps, 2);
  }

  // The movement and variance cards open their details from the information icon and run their
  // action elsewhere; the transfer card has no icon.
  void listCardsInformationAndTap_data() {
    QTest::addColumn<QString>("kind");
    // An empty list means that the card has no information icon, and the sheet part of the test is
    // then skipped.
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("movement") << "movement" << QStringList{"Variant=Red", "SKU=SKU-1", "Type=Stock Out", "Quantity=-4"};
    QTest::newRow("variance") << "variance"
                              << QStringList{"Variant=Red", "SKU=SKU-1", "System=10", "Physical=6", "Difference=-4"};
    QTest::newRow("transfer") << "transfer" << QStringList{};
  }
  void listCardsInformationAndTap() {
    QFETCH(QString, kind);
    QFETCH(QStringList, rows);
    OverlayTestWindow w(inventoryCardsPhone);
    int taps = 0;
    const Json variant{{"id", 41}, {"sku", "SKU-1"}, {"name", "Red"}, {"product_name", "Shirt"}};
    CatalogListItemCard* card = nullptr;
    auto onTap = [&taps] { ++taps; };
    if (kind == "movement") {
      card = InventoryListCards::movement(InventoryMovementListItem::fromJson(Json{
                                              {"id", 1}, {"movement_type", "stock_out"}, {"quantity", -4}, {"variant", variant}}),
                                          onTap, w.window.get());
    } else if (kind == "variance") {
      card = InventoryListCards::variance(VarianceItem::fromJson(Json{{"id", 2},
                                                                      {"expected_quantity", 10},
                                                                      {"counted_quantity", 6},
                                                                      {"difference", -4},
                                                                      {"variant", variant}}),
                                          onTap, w.window.get());
    } else {
      card = InventoryListCards::transfer(TransferListItem::fromJson(Json{{"id", 3}, {"reference", "TR-3"}}), onTap,
                                          w.window.get());
    }
    // These cards set their own height through the size hint, unlike the picture cards with their
    // fixed height, and they span the full 390 of the window.
    card->setGeometry(0, 80, 390, card->sizeHint().height());
    card->show();
    settle();
    // The layout is read once the card has its final size, as its rectangles serve as click
    // targets below.
    const CatalogListItemCardLayout layout = card->cardLayout();
    QCOMPARE(layout.info.has_value(), !rows.isEmpty());
    if (layout.info) {
      inventoryCardsClick(w, card, layout.info->center().toPoint());
      auto* sheet = inventoryCardsShown<CatalogItemDetailsSheet>(w);
      QVERIFY(sheet);
      QCOMPARE(inventoryCardsSheetRows(sheet), rows);
      QCOMPARE(taps, 0);
      // The sheet has to be gone before the body is clicked, or the window would deliver that
      // click to the overlay.
      escape();
    }
    inventoryCardsClick(w, card, layout.body.center().toPoint());
    // One tap in total: the body ran the action once and the icon did not add to it.
    QCOMPARE(taps, 1);
  }

  void qtyStatTilesShareTheRow() {
    QWidget row;
    auto* layout = new QHBoxLayout(&row);
    // With no margins and no spacing, the 300 pixels of the row divide evenly into three tiles of
    // 100.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The three values differ in length, so equal widths can only come from sharing the row and
    // not from the size of the texts.
    QWidget* before = InventoryListCards::qtyStat(QStringLiteral("Before"), 1200, Qt::blue);
    QWidget* change = InventoryListCards::qtyStat(QStringLiteral("Change"), -3, Qt::red);
    QWidget* after = InventoryListCards::qtyStat(QStringLiteral("After"), 1197, Qt::darkGreen);
    layout->addWidget(before);
    layout->addWidget(change);
    layout->addWidget(after);
    row.resize(300, 80);
    row.show();
    settle();
    QCOMPARE(before->width(), 100);
    QCOMPARE(change->width(), 100);
    QCOMPARE(after->width(), 100);
    // The tile shows the plain number: a minus sign stays, but 1200 gets neither a plus sign nor a
    // separator.
    QCOMPARE(change->findChild<QLabel*>(QStringLiteral("qty_stat_value"))->text(), QStringLiteral("-3"));
    QCOMPARE(before->findChild<QLabel*>(QStringLiteral("qty_stat_value"))->text(), QStringLiteral("1200"));
  }

  // A stock count of a store with the supplies module (no signed-in store: every module) shows its
  // classification and its status side by side after the title, in that order.
  void stockCountCardChips() {
    // No parent is passed here, so the test owns the card and the unique_ptr deletes it.
    std::unique_ptr<CatalogListItemCard> card(InventoryListCards::stockCount(
        StockCountListItem::fromJson(Json{{"id", 6}, {"code", "SC-6"}, {"status", "completed"},
                                          {"product_classification", "consumable"}}),
        [] {}));
    // The object name ends with the record's id, so a single card can be found by name.
    QCOMPARE(card->objectName(), QStringLiteral("inventory_stock_count_card_6"));
    // The chip in the card data stays empty because the two chips are real child widgets here;
    // filling it as well would show one of them twice.
    QVERIFY(!card->data().titleChip);
    const QList<StatusPill*> pills = card->findChildren<StatusPill*>();
    // The count is checked before the pills are read by index.
    QCOMPARE(pills.size(), 2);
    QCOMPARE(pills.at(0)->label(), QStringLiteral("Consumable"));
    QCOMPARE(pills.at(1)->label(), QStringLiteral("Completed"));
  }

  void itemHeader() {
    // The expected name starts with the brand, so the setting is forced on and does not depend on
    // what was set before.
    CardTextsBrandSettingForHeader brands;
    InventoryItemHeader full(shirtVariant());
    QCOMPARE(full.nameText(), QStringLiteral("Acme Shirt (Red)"));
    QVERIFY(full.skuLabel());
    QCOMPARE(full.skuLabel()->text(), QStringLiteral("SH-RED"));
    // A header without a variant still has a name text, but it creates no SKU label.
    InventoryItemHeader none(std::nullopt);
    QCOMPARE(none.nameText(), QStringLiteral("Variant"));
    QVERIFY(!none.skuLabel());
  }

 private:
  // It remembers the setting, turns brands on and restores the old value when the test leaves its
  // scope, also after a failed check.
  struct CardTextsBrandSettingForHeader {
    bool previous = showBrandInItemName();
    CardTextsBrandSettingForHeader() { setShowBrandInItemName(true); }
    ~CardTextsBrandSettingForHeader() { setShowBrandInItemName(previous); }
  };
  // Held by pointer so that init() and cleanup() can limit it to a single test, where a plain
  // member would last as long as the whole test object.
  std::unique_ptr<TimingsOverride> _timings;
};

TAVORO_TEST_MAIN(TstInventoryCards)
#include "tst_inventory_cards.moc"
