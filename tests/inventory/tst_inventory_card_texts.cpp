// The text rules of the inventory phone cards and the price form, as tables: signed numbers, the
// transfer quantity, the variant card's price text, the card titles (movement without brand,
// variance with it), the three list cards' parts, and the price texts, checks and parsing.
#include "screens/admin/inventory/widgets/inventory_fast_moving_card.h"
#include "screens/admin/inventory/widgets/inventory_list_cards.h"
#include "screens/admin/inventory/widgets/inventory_variant_card.h"
#include "shared/helpers/inventory_view_rules.h"
#include "shared/helpers/product_naming_helper.h"
#include "shared/models/json.h"
#include "test_registry.h"

#include <QTest>

using namespace tavoro;

namespace {

// The id is fixed at 41 and the SKU carries blanks on purpose: the card tests expect "SKU-41", so
// they show that the blanks are trimmed. A brand or category left out stays absent from the
// object, while the two names are written even when they are null.
Json cardTextsVariantRef(Json product, Json variant, Json brand = Json(), Json category = Json()) {
  Json ref{{"id", 41}, {"sku", " SKU-41 "}, {"name", std::move(variant)}, {"product_name", std::move(product)}};
  if (!brand.is_null()) ref["brand_name"] = std::move(brand);
  if (!category.is_null()) ref["category_name"] = std::move(category);
  return ref;
}

// A null product leaves out the whole "product" object, but a null name is still written as a null
// value. The title rows use this to reach the fallbacks for a variant without a product and for
// one without any names.
Variant cardTextsVariant(Json product, Json name) {
  Json json{{"id", 7}, {"name", std::move(name)}};
  if (!product.is_null()) json["product"] = Json{{"id", 3}, {"name", std::move(product)}};
  return Variant::fromJson(json);
}

// Brands shown in names for the test's length, as the store's default.
struct CardTextsBrandSetting {
  // The initialiser runs before the constructor body, so this holds the value from before the
  // change.
  bool previous = showBrandInItemName();
  explicit CardTextsBrandSetting(bool on) { setShowBrandInItemName(on); }
  // QCOMPARE and QVERIFY return from the test function when they fail. Restoring in the destructor
  // means a failed row cannot leave its brand setting behind for the tests that follow.
  ~CardTextsBrandSetting() { setShowBrandInItemName(previous); }
};

}  // namespace

// Qt Test calls each slot ending in _data first and then runs the slot of the same name once per
// row. The card texts come from static title functions and data builders, so no slot here creates
// a widget; the mouse tests of the real cards are kept apart from these.
class TstInventoryCardTexts : public QObject {
  Q_OBJECT

 private slots:
  void numberFormats_data() {
    // The rows hold results that are already formatted, so the formatters run while the table is
    // being built and the test slot only compares two strings.
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("expected");
    QTest::newRow("signed positive") << inventorySignedCount(5) << "+5";
    // Zero takes a plus sign as well. The movement and variance cards rely on this when they show
    // "+0" for an unchanged quantity.
    QTest::newRow("signed zero") << inventorySignedCount(0) << "+0";
    QTest::newRow("signed negative") << inventorySignedCount(-3) << "-3";
    QTest::newRow("transfer whole") << inventoryTransferQtyText(3) << "3";
    // A whole quantity has no decimals and a fraction gets exactly two: 3 gives "3" and 2.5 gives
    // "2.50".
    QTest::newRow("transfer half") << inventoryTransferQtyText(2.5) << "2.50";
    // No price gives an empty field while a price of 0 gives "0", so the form keeps the two apart.
    QTest::newRow("price field none") << inventoryPriceFieldText(std::nullopt) << "";
    QTest::newRow("price field whole") << inventoryPriceFieldText(150.0) << "150";
    // The field text has no currency sign, unlike the card's price text, because it is meant to be
    // edited and read back as a number.
    QTest::newRow("price field cents") << inventoryPriceFieldText(149.5) << "149.50";
    QTest::newRow("price field zero") << inventoryPriceFieldText(0.0) << "0";
  }
  void numberFormats() {
    QFETCH(QString, actual);
    QFETCH(QString, expected);
    QCOMPARE(actual, expected);
  }

  void variantPriceText_data() {
    QTest::addColumn<Json>("prices");
    QTest::addColumn<bool>("wholesale");
    QTest::addColumn<QString>("expected");
    // The retail part is checked apart from the full text because the currency sign moves: a lone
    // retail price carries it, while beside a wholesale price the sign stands only in front of the
    // wholesale part.
    QTest::addColumn<QString>("retailPart");
    // There is no thousands separator: 1234.5 becomes "₱1234.50".
    QTest::newRow("retail only") << Json{{"price", 1234.5}} << false << "₱1234.50" << "₱1234.50";
    QTest::newRow("no price counts 0") << Json::object() << false << "₱0.00" << "₱0.00";
    QTest::newRow("wholesale and retail") << Json{{"price", 150}, {"wholesale_price", 120.25}} << true
                                          << "₱120.25 / 150.00" << "150.00";
    // The flag alone decides whether the wholesale part appears. With the flag set and no
    // wholesale price in the data, that part is present and reads 0.00.
    QTest::newRow("flag without wholesale price") << Json{{"price", 99}} << true << "₱0.00 / 99.00" << "99.00";
  }
  void variantPriceText() {
    QFETCH(Json, prices);
    QFETCH(bool, wholesale);
    QFETCH(QString, expected);
    QFETCH(QString, retailPart);
    Json json = prices;
    // Each row gets the same id, so the price keys and the flag are the only things that differ
    // between rows.
    json["id"] = 1;
    const InventoryVariantPriceText text = inventoryVariantPriceText(Variant::fromJson(json), wholesale);
    QCOMPARE(text.fullText(), expected);
    QCOMPARE(text.retail, retailPart);
    // The optional wholesale part follows the flag and not the data, which is why it is compared
    // with the flag itself.
    QCOMPARE(text.wholesale.has_value(), wholesale);
  }

  void priceChecks_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("required");
    // "valid" belongs to inventoryPriceError and "parsed" to inventoryOptionalPrice. They are
    // separate functions and may disagree, so each row states both results.
    QTest::addColumn<bool>("valid");
    QTest::addColumn<std::optional<double>>("parsed");
    // A row value must have exactly the column's type. A bare std::nullopt has a type of its own
    // and would not match, so the empty case is a typed constant and the numbers are wrapped in
    // std::optional<double>.
    const std::optional<double> none;
    QTest::newRow("whole") << "12" << true << true << std::optional<double>(12);
    QTest::newRow("decimal with blanks") << " 12.5 " << true << true << std::optional<double>(12.5);
    QTest::newRow("leading point") << ".5" << true << true << std::optional<double>(0.5);
    // "Required" means that something was entered, not that it is above zero.
    QTest::newRow("zero") << "0" << true << true << std::optional<double>(0);
    // A comma makes the whole text unreadable; it is not skipped to give 1000, nor does reading
    // stop at it to give 1.
    QTest::newRow("grouping refused") << "1,000" << false << false << none;
    // This is the row where the two functions differ: the text parses to -5, yet the check refuses
    // it. A caller that only parses would therefore let a negative price through, so the check has
    // to come first.
    QTest::newRow("negative refused") << "-5" << false << false << std::optional<double>(-5);
    QTest::newRow("letters refused") << "12abc" << false << false << none;
    QTest::newRow("two points refused") << "1.2.3" << false << false << none;
    // Some number parsers accept this word as a special value. Here it must give an error and no
    // number.
    QTest::newRow("not a number refused") << "NaN" << false << false << none;
    // Blanks alone count as an empty field, which is fine for an optional price and gives no
    // value. The next row shows an empty text failing once the price is required.
    QTest::newRow("blank optional") << "  " << false << true << none;
    QTest::newRow("blank required") << "" << true << false << none;
  }
  void priceChecks() {
    QFETCH(QString, text);
    QFETCH(bool, required);
    QFETCH(bool, valid);
    QFETCH(std::optional<double>, parsed);
    const std::optional<QString> error = inventoryPriceError(text, required);
    QCOMPARE(!error.has_value(), valid);
    // One message covers every refusal in the table, the missing required price included.
    if (error) QCOMPARE(*error, QStringLiteral("Enter a valid price"));
    // This is compared for refused texts too, which pins the -5 case.
    QCOMPARE(inventoryOptionalPrice(text), parsed);
  }

  // The movement title never carries the brand; the variance name does while brands show.
  void movementAndVarianceTitles_data() {
    QTest::addColumn<Json>("variant");
    QTest::addColumn<QString>("movementTitle");
    QTest::addColumn<QString>("varianceName");
    QTest::newRow("names differ") << cardTextsVariantRef("Shirt", "Red", "Acme") << "Shirt (Red)" << "Acme Shirt (Red)";
    // The names are trimmed before they are compared, so " Shirt " and "Shirt" count as the same
    // and the variant name is not repeated in brackets.
    QTest::newRow("same name") << cardTextsVariantRef(" Shirt ", "Shirt", "Acme") << "Shirt" << "Acme Shirt";
    // The comparison ignores case, and the product's spelling is the one that is kept.
    QTest::newRow("case only") << cardTextsVariantRef("Shirt", "shirt") << "Shirt" << "Shirt";
    QTest::newRow("no variant name") << cardTextsVariantRef("Shirt", Json()) << "Shirt" << "Shirt";
    // Without a product name the variant name stands alone, with no brackets around it.
    QTest::newRow("variant name only") << cardTextsVariantRef(Json(), "Red") << "Red" << "Red";
  }
  void movementAndVarianceTitles() {
    QFETCH(Json, variant);
    QFETCH(QString, movementTitle);
    QFETCH(QString, varianceName);
    // The guard needs a name: an unnamed temporary would be destroyed at the end of this line and
    // the names below would be built with the old setting. Brands are on for both titles, so the
    // movement title leaves the brand out by its own rule.
    CardTextsBrandSetting brands(true);
    const auto movement = InventoryMovementListItem::fromJson(Json{{"id", 9}, {"variant", variant}});
    QCOMPARE(InventoryListCards::movementTitle(movement), movementTitle);
    // The same variant data feeds both models, so a difference between the two texts comes from
    // the title functions.
    const auto variance = VarianceItem::fromJson(Json{{"id", 9}, {"variant", variant}});
    QCOMPARE(varianceDisplayName(variance), varianceName);
  }

  void namesFallBackToTheRowTitles() {
    CardTextsBrandSetting brands(false);
    const auto movement = InventoryMovementListItem::fromJson(Json{{"id", 9}, {"variant", Json{{"id", 4}}}});
    // The variant has an id but no names, so the title comes from the row itself. It is compared
    // with displayTitle() and not with a literal, so the wording of that fallback can change
    // without touching this test.
    QCOMPARE(InventoryListCards::movementTitle(movement), movement.displayTitle());
    // The brand is in the data here, so its absence from the name below comes from the setting
    // being off.
    const Json branded = cardTextsVariantRef("Shirt", "Red", "Acme");
    QCOMPARE(varianceDisplayName(VarianceItem::fromJson(Json{{"id", 2}, {"variant", branded}})),
             QStringLiteral("Shirt (Red)"));
  }

  void variantAndFastMovingTitles_data() {
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("expected");
    QTest::newRow("variant: both names") << InventoryVariantCard::titleFor(cardTextsVariant("Shirt", "Red"))
                                         << "Shirt (Red)";
    // The variant card follows the same rule as the list titles: trim, compare without case, and
    // show one name when both are equal.
    QTest::newRow("variant: same name") << InventoryVariantCard::titleFor(cardTextsVariant("Shirt", " Shirt "))
                                        << "Shirt";
    QTest::newRow("variant: case only") << InventoryVariantCard::titleFor(cardTextsVariant("Shirt", "SHIRT"))
                                        << "Shirt";
    QTest::newRow("variant: no product") << InventoryVariantCard::titleFor(cardTextsVariant(Json(), "Red")) << "Red";
    // With neither name the title is a fixed word, not an empty string.
    QTest::newRow("variant: no names") << InventoryVariantCard::titleFor(cardTextsVariant(Json(), Json()))
                                       << "Variant";
    // The fast-moving card fills each missing name with its own placeholder and then joins the two
    // as a normal pair, unlike the variant card, which falls back to a single word.
    QTest::newRow("fast: no names")
        << InventoryFastMovingCard::titleFor(FastMovingItem::fromJson(Json{{"variant_id", 1}}))
        << "Product (Unnamed Variant)";
    QTest::newRow("fast: same names") << InventoryFastMovingCard::titleFor(FastMovingItem::fromJson(
                                             Json{{"variant_id", 1}, {"product_name", "Rice"}, {"variant_name", "Rice"}}))
                                      << "Rice";
    QTest::newRow("fast: both names") << InventoryFastMovingCard::titleFor(FastMovingItem::fromJson(
                                             Json{{"variant_id", 1}, {"product_name", "Rice"}, {"variant_name", "5 kg"}}))
                                      << "Rice (5 kg)";
  }
  void variantAndFastMovingTitles() {
    QFETCH(QString, actual);
    QFETCH(QString, expected);
    QCOMPARE(actual, expected);
  }

  void fastMovingTotalOut_data() {
    QTest::addColumn<Json>("row");
    QTest::addColumn<QString>("expected");
    QTest::newRow("with unit") << Json{{"total_out_display", 12.5}, {"unit_abbreviation", "kg"}}
                               << "Total Out: <b>12.5</b> kg";
    // Without a unit the text ends right after the number, with no trailing blank.
    QTest::newRow("without unit") << Json{{"total_out_display", 12.5}} << "Total Out: <b>12.5</b>";
    // The format differs from the transfer quantity: 12.5 stays "12.5" and is not padded to two
    // decimals, and 3.0 loses its decimals.
    QTest::newRow("whole") << Json{{"total_out_display", 3.0}} << "Total Out: <b>3</b>";
  }
  void fastMovingTotalOut() {
    QFETCH(Json, row);
    QFETCH(QString, expected);
    QCOMPARE(InventoryFastMovingCard::totalOutHtml(FastMovingItem::fromJson(row)), expected);
  }

  void transferCardParts() {
    // This transfer has no reference, storages or requester, so the title, the route line and the
    // person line each show a fallback.
    const auto bare = InventoryListCards::transferData(TransferListItem::fromJson(
        Json{{"id", 1}, {"status", "in_transit"}, {"product_classification", "supplies"}, {"total_items", 4},
             {"total_quantity", 2.5}}));
    QCOMPARE(bare.title, QStringLiteral("Transfer"));
    QCOMPARE(bare.subtitle, std::optional<QString>(QStringLiteral("Transfer")));
    QCOMPARE(bare.secondSubtitle, std::optional<QString>(QStringLiteral("—")));
    QCOMPARE(bare.amount, std::optional<QString>(QStringLiteral("4 items")));
    QCOMPARE(bare.meta, std::optional<QString>(QStringLiteral("Qty 2.50")));
    // QVERIFY leaves the test when the chip is missing, so the label below is read only from a
    // chip that exists.
    QVERIFY(bare.titleChip);  // the status only: no classification chip with any module
    QCOMPARE(bare.titleChip->label, QStringLiteral("In Transit"));
    // Transfers offer no title tap, which agrees with the missing information icon in the mouse
    // test of the real card.
    QVERIFY(!bare.hasTitleTap);

    const auto full = InventoryListCards::transferData(TransferListItem::fromJson(
        Json{{"id", 2}, {"reference", "TR-0002"}, {"total_items", 1}, {"total_quantity", 3},
             {"from_storage", Json{{"id", 1}, {"name", "Main"}}}, {"to_storage", Json{{"id", 2}, {"name", "Annex"}}},
             {"requested_by", Json{{"id", 5}, {"first_name", "Ana"}, {"last_name", "Cruz"}}}}));
    QCOMPARE(full.title, QStringLiteral("TR-0002"));
    QCOMPARE(full.titleMaxLines, 1);
    // The order is source, then destination.
    QCOMPARE(full.subtitle, std::optional<QString>(QStringLiteral("Main → Annex")));
    QCOMPARE(full.secondSubtitle, std::optional<QString>(QStringLiteral("Ana Cruz")));
    QCOMPARE(full.meta, std::optional<QString>(QStringLiteral("Qty 3")));
  }

  void movementCardParts_data() {
    QTest::addColumn<Json>("row");
    // On a movement card the "amount" place holds the type and the reference, while the signed
    // quantity goes to "meta".
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("meta");
    QTest::newRow("stock in with reference")
        << Json{{"id", 1}, {"movement_type", "stock_in"}, {"quantity", 5}, {"reference", Json{{"reference", "GR-7"}}}}
        << "Stock In · GR-7" << "+5";
    // Without a reference the separator goes too, and a zero quantity still shows its sign.
    QTest::newRow("without reference, zero") << Json{{"id", 2}, {"movement_type", "stock_in"}, {"quantity", 0}}
                                             << "Stock In" << "+0";
    QTest::newRow("negative") << Json{{"id", 3}, {"movement_type", "adjustment"}, {"quantity", -4}} << "Adjustment"
                              << "-4";
  }
  void movementCardParts() {
    QFETCH(Json, row);
    QFETCH(QString, amount);
    QFETCH(QString, meta);
    // Every row gets the same variant, so the title, SKU and brand checks below hold for the whole
    // table.
    row["variant"] = cardTextsVariantRef("Shirt", "Red", "Acme", "Tops");
    const auto movement = InventoryMovementListItem::fromJson(row);
    const CatalogListItemCardData d = InventoryListCards::movementData(movement);
    QCOMPARE(d.amount, std::optional<QString>(amount));
    QCOMPARE(d.meta, std::optional<QString>(meta));
    QCOMPARE(d.title, QStringLiteral("Shirt (Red)"));
    // A movement title is built from names and may take two lines; transfers and goods receipts,
    // which are titled by a code, are held to one.
    QCOMPARE(d.titleMaxLines, 2);
    QCOMPARE(d.subtitle, std::optional<QString>(QStringLiteral("SKU-41")));
    QCOMPARE(d.secondSubtitle, std::optional<QString>(QStringLiteral("Acme · Tops")));
    QVERIFY(d.hasTitleTap);
    const CatalogDetailFields fields = InventoryListCards::movementDetailFields(movement);
    // The size is checked before the indexing, so a shorter list fails here and is not read past
    // its end.
    QCOMPARE(fields.size(), std::size_t(4));
    // The extra parentheses are needed because the preprocessor would split the braces at the
    // comma into separate macro arguments.
    QCOMPARE(fields[0], (CatalogDetailField{"Variant", "Red"}));
    QCOMPARE(fields[1], (CatalogDetailField{"SKU", "SKU-41"}));
    // The sheet repeats the signed text of the card, so the two must not be formatted differently.
    QCOMPARE(fields[3], (CatalogDetailField{"Quantity", meta}));
  }

  void varianceCardParts() {
    CardTextsBrandSetting brands(true);
    const auto row = VarianceItem::fromJson(Json{{"id", 8},
                                                 {"expected_quantity", 10},
                                                 {"counted_quantity", 10},
                                                 {"difference", 0},
                                                 {"variant", cardTextsVariantRef("Shirt", "Red", "Acme")}});
    const CatalogListItemCardData d = InventoryListCards::varianceData(row);
    QCOMPARE(d.title, QStringLiteral("Acme Shirt (Red)"));
    QCOMPARE(d.subtitle, std::optional<QString>(QStringLiteral("SKU-41")));
    // A variance card leaves this line empty, where a movement card puts its brand and category.
    QVERIFY(!d.secondSubtitle);
    QCOMPARE(d.amount, std::optional<QString>(QStringLiteral("System 10 · Physical 10")));
    QCOMPARE(d.meta, std::optional<QString>(QStringLiteral("+0")));
    const CatalogDetailFields fields = InventoryListCards::varianceDetailFields(row);
    QCOMPARE(fields.back(), (CatalogDetailField{"Difference", "+0"}));
    QCOMPARE(fields.size(), std::size_t(5));
  }

  void goodsReceiptCardParts() {
    // The total and the subtotal differ, 140 against 150.5, so the text ₱140.00 shows that the
    // total wins when both are present.
    const auto full = GoodsReceiptListItem::fromJson(
        Json{{"id", 3}, {"code", "GR-0003"}, {"reference_code", "PO-9"}, {"supplier", Json{{"id", 1}, {"name", "Acme"}}},
             {"total_items", 2}, {"total_quantity", 12}, {"sub_total", 150.5}, {"total", 140}});
    const CatalogListItemCardData d = InventoryListCards::goodsReceiptData(full, true);
    QCOMPARE(d.title, QStringLiteral("GR-0003"));
    QCOMPARE(d.titleMaxLines, 1);
    QCOMPARE(d.subtitle, std::optional<QString>(QStringLiteral("Acme")));
    QCOMPARE(d.secondSubtitle, std::optional<QString>(QStringLiteral("PO-9")));
    QCOMPARE(d.amount, std::optional<QString>(QStringLiteral("2 items · Qty 12")));
    QCOMPARE(d.meta, std::optional<QString>(QStringLiteral("₱140.00")));
    // No money for a role without the cost right; the subtotal when there is no total.
    QVERIFY(!InventoryListCards::goodsReceiptData(full, false).meta);
    // With no code the reference becomes the title, and with no total the subtotal of 9 becomes
    // the money text.
    const auto bare = GoodsReceiptListItem::fromJson(Json{{"id", 4}, {"reference", "REF-4"}, {"sub_total", 9}});
    QCOMPARE(InventoryListCards::goodsReceiptData(bare, true).title, QStringLiteral("REF-4"));
    QCOMPARE(InventoryListCards::goodsReceiptData(bare, true).meta, std::optional<QString>(QStringLiteral("₱9.00")));
    QVERIFY(!InventoryListCards::goodsReceiptData(bare, true).subtitle);
    // With neither a code nor a reference, the title is a fixed text.
    QCOMPARE(InventoryListCards::goodsReceiptData(GoodsReceiptListItem::fromJson(Json{{"id", 5}}), true).title,
             QStringLiteral("Goods receipt"));
  }

  void stockCountCardParts() {
    const auto row = StockCountListItem::fromJson(
        Json{{"id", 6}, {"code", "SC-6"}, {"status", "in_progress"}, {"product_classification", "consumable"},
             {"total_items", 30}, {"total_variance", -2},
             {"created_by", Json{{"id", 5}, {"first_name", "Ana"}, {"last_name", "Cruz"}}}});
    // The second argument stands for the supplies module. Without it the classification in the
    // data is ignored and the chip shows the status.
    const CatalogListItemCardData d = InventoryListCards::stockCountData(row, false);
    QCOMPARE(d.title, QStringLiteral("SC-6"));
    QCOMPARE(d.subtitle, std::optional<QString>(QStringLiteral("Ana Cruz")));
    QCOMPARE(d.secondSubtitle, std::optional<QString>(QStringLiteral("—")));  // no start time
    QCOMPARE(d.amount, std::optional<QString>(QStringLiteral("30 items")));
    // A shortfall keeps its minus sign in the text.
    QCOMPARE(d.meta, std::optional<QString>(QStringLiteral("-2 variance")));
    QVERIFY(d.titleChip);
    QCOMPARE(d.titleChip->label, QStringLiteral("In Progress"));
    // With the supplies module the classification comes first.
    QCOMPARE(InventoryListCards::stockCountData(row, true).titleChip->label, QStringLiteral("Consumable"));
    QCOMPARE(InventoryListCards::stockCountData(StockCountListItem::fromJson(Json{{"id", 7}}), false).title,
             QStringLiteral("Stock count"));
  }
};

TAVORO_TEST_GUILESS_MAIN(TstInventoryCardTexts)
#include "tst_inventory_card_texts.moc"
