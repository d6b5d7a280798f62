// Cart lines (price fall-through, serial bookkeeping, display texts), saved-cart decoding and
// restore, and the filter chips' ids.
#include "screens/counter/counter_models.h"
#include "shared/helpers/product_naming_helper.h"
#include "shared/models/json.h"
#include "test_registry.h"
#include "counter_test_types.h"

#include <cmath>
#include <limits>

#include <QTest>

using namespace tavoro;

namespace {

// A variant with the given JSON prices and one selling unit (id 7, a "Box") when `unitPrice` is
// given; `unitPrice` null means a unit without a price record.
CartItem counterPricedLine(const Json& variantPrices, const std::optional<Json>& unitPrice) {
  // The case's price keys are merged into this base record, so a case that passes an empty object
  // gets a variant with no price at all.
  Json variant{{"id", 31}, {"name", "Red"}};
  variant.update(variantPrices);
  std::optional<VariantUnit> unit;
  if (unitPrice) {
    Json unitJson{{"id", 7}, {"unit_conversion", Json{{"id", 2}, {"unit", Json{{"id", 3}, {"name", "Box"}}}}}};
    // A null price is written as an absent key rather than as a JSON null, so the decoder meets a
    // unit that does not mention prices.
    if (!unitPrice->is_null()) unitJson["unit_price"] = *unitPrice;
    unit = VariantUnit::fromJson(unitJson);
  }
  // The product carries no price, so whatever unitPriceFor returns must come from the special
  // price, the unit, the variant or the zero default.
  return CartItem(Product::fromJson(Json{{"id", 4}, {"name", "Shirt"}}), Variant::fromJson(variant),
                  {.selectedUnit = unit});
}

// Shared by the display, restore and price tests. Unit 7 has an integer id and unit 9 a text id,
// so id lookups have to match across both JSON types. Unit 8 has a conversion without a unit,
// which sellableUnits leaves out. The spaces around the SKU check trimming. Changing an id or the
// order here breaks the checks on units[1] and on the selected unit.
Json counterVariantWithUnits() {
  return Json{{"id", 31},
              {"name", "Red"},
              {"sku", "  SH-1 "},
              {"price", "10"},
              {"variant_units",
               Json::array({Json{{"id", 7}, {"unit_conversion", Json{{"id", 2}, {"unit", Json{{"id", 3}, {"name", "Box"}}}}}},
                            Json{{"id", 8}, {"unit_conversion", Json{{"id", 5}}}},
                            Json{{"id", "9"}, {"unit_conversion", Json{{"id", 6}, {"unit", Json{{"id", 4}, {"name", "Pack"}}}}}}})}};
}

}  // namespace

class TstCounterModels : public QObject {
  Q_OBJECT

 private slots:
  // The order the rows pin down is special price, unit record, variant, then 0. The unit is
  // settled before the variant is looked at: with a unit price of 8 and no unit wholesale price, a
  // wholesale sale costs 8 and not the variant's wholesale 7.
  void priceFallsThroughUnitThenVariant_data() {
    QTest::addColumn<Json>("variantPrices");
    QTest::addColumn<Json>("unitPrice");  // discarded: no unit selected; null: unit without record
    QTest::addColumn<bool>("wholesale");
    QTest::addColumn<double>("special");  // NaN: none
    QTest::addColumn<double>("expected");
    // The four amounts differ, so the result names its source: 10 and 7 are the variant's retail
    // and wholesale prices, 8 and 6 the unit's. The 10 is text and the 7 a number, so both forms
    // have to decode.
    const Json prices{{"price", "10"}, {"wholesale_price", 7}};
    const Json unitBoth{{"price", 8}, {"wholesale_price", 6}};
    // A discarded Json is distinct from a null one, which lets a single column carry three states:
    // no unit, a unit without a record, and a record.
    const Json none = Json(Json::value_t::discarded);
    // NaN marks a missing special price because 0 cannot: the last row uses 0 as a real price.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("unit wholesale") << prices << unitBoth << true << nan << 6.0;
    QTest::newRow("unit price when retail") << prices << unitBoth << false << nan << 8.0;
    QTest::newRow("unit price when unit lacks wholesale") << prices << Json{{"price", 8}} << true << nan << 8.0;
    QTest::newRow("empty unit record falls to variant wholesale") << prices << Json::object() << true << nan << 7.0;
    QTest::newRow("unit without record falls to variant") << prices << Json() << false << nan << 10.0;
    QTest::newRow("variant wholesale") << prices << none << true << nan << 7.0;
    QTest::newRow("variant price without wholesale") << Json{{"price", "10"}} << none << true << nan << 10.0;
    QTest::newRow("no prices at all") << Json::object() << none << true << nan << 0.0;
    QTest::newRow("special beats wholesale unit") << prices << unitBoth << true << 3.5 << 3.5;
    // The result is 0 and not the variant's 10, so a special price counts by being present, not by
    // being above zero.
    QTest::newRow("special zero is a price") << prices << none << false << 0.0 << 0.0;
  }
  void priceFallsThroughUnitThenVariant() {
    QFETCH(Json, variantPrices);
    QFETCH(Json, unitPrice);
    QFETCH(bool, wholesale);
    QFETCH(double, special);
    QFETCH(double, expected);
    CartItem line = counterPricedLine(variantPrices, unitPrice.is_discarded() ? std::nullopt
                                                                              : std::optional<Json>(unitPrice));
    // NaN compares unequal to everything, itself included, so the marker has to be found with
    // isnan.
    if (!std::isnan(special)) line.specialUnitPrice = special;
    QCOMPARE(line.unitPriceFor(wholesale), expected);
  }

  // A plan line takes its text price "1500" as 1500 even for a wholesale sale, and a plan without
  // a price costs 0. An explicit special price of 0 again wins over the 1500.
  void planLinePrices() {
    const auto priced = MembershipPlan::fromJson(Json{{"id", "p1"}, {"price", "1500"}});
    const auto free = MembershipPlan::fromJson(Json{{"id", "p2"}});
    QCOMPARE(CartItem::forPlan(priced).unitPriceFor(true), 1500.0);
    QCOMPARE(CartItem::forPlan(free).catalogUnitPrice(false), 0.0);
    QCOMPARE(CartItem::forPlan(priced, 2, 0.0).unitPriceFor(false), 0.0);
  }

  // Completeness compares the number of serials with the quantity. A mismatch also needs at least
  // one serial, so a line with none chosen is neither complete nor mismatched. One serial is shown
  // as its trimmed text, several as a count.
  void serialBookkeeping_data() {
    QTest::addColumn<qint64>("quantity");
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<QString>("shown");  // null: none
    QTest::addColumn<bool>("complete");
    QTest::addColumn<bool>("mismatched");
    QTest::newRow("none chosen") << qint64(1) << QStringList() << QString() << false << false;
    QTest::newRow("one of three") << qint64(3) << QStringList{"  SN-1 "} << QStringLiteral("SN-1") << false << true;
    QTest::newRow("two of two") << qint64(2) << QStringList{"A", "B"} << QStringLiteral("2 serials") << true << false;
    QTest::newRow("three on two") << qint64(2) << QStringList{"A", "B", "C"} << QStringLiteral("3 serials") << false << true;
    // The blank entry still counts as one serial for a quantity of 1, so the line is complete
    // although there is no text to show.
    QTest::newRow("one blank") << qint64(1) << QStringList{"   "} << QString() << true << false;
  }
  void serialBookkeeping() {
    QFETCH(qint64, quantity);
    QFETCH(QStringList, numbers);
    QFETCH(QString, shown);
    QFETCH(bool, complete);
    QFETCH(bool, mismatched);
    CartItem line = counterPricedLine(Json::object(), std::nullopt);
    line.quantity = quantity;
    // Ids are numbered from 1 by position; the expectations depend on the texts and their count
    // alone.
    for (qsizetype i = 0; i < numbers.size(); ++i) line.serials.append({i + 1, numbers[i]});
    QCOMPARE(line.serialNumber().value_or(QString()), shown);
    // A null QString equals an empty one, so the comparison above cannot tell a missing text from
    // an empty text. Presence is therefore checked separately.
    QCOMPARE(line.serialNumber().has_value(), !shown.isNull());
    QCOMPARE(line.hasCompleteSerials(), complete);
    QCOMPARE(line.hasMismatchedSerials(), mismatched);
  }

  // Surplus serials are cut from the end of the list as it stands, without sorting: with quantity
  // 2, the ids 3, 1, 2 become 3, 1. A list shorter than the quantity is left as it is and not
  // padded.
  void alignSerialsKeepsTheFirstInOrder() {
    CartItem line = counterPricedLine(Json::object(), std::nullopt);
    line.quantity = 2;
    line.serials = {{3, "C"}, {1, "A"}, {2, "B"}};
    line.alignSerialsToQuantity();
    // The extra parentheses keep the commas inside the braces from being read as further macro
    // arguments.
    QCOMPARE(line.serials, (QList<CartSerialSelection>{{3, "C"}, {1, "A"}}));
    line.serials = {{1, "A"}};
    line.alignSerialsToQuantity();
    QCOMPARE(line.serials, (QList<CartSerialSelection>{{1, "A"}}));
  }

  void displayTextsAndIdentity() {
    // The full name expected below starts with the brand, so the setting is fixed here instead of
    // relying on the value the process happens to have.
    setShowBrandInItemName(true);
    // The brand comes from the variant's embedded product when the product has none.
    Json variant = counterVariantWithUnits();
    variant["product"] = Json{{"id", 4}, {"brand", Json{{"id", 1}, {"name", "Acme"}}}};
    const CartItem line(Product::fromJson(Json{{"id", 4}, {"name", "Shirt"}}), Variant::fromJson(variant));
    QCOMPARE(line.title(), QStringLiteral("Shirt"));
    QCOMPARE(line.subtitle(), QStringLiteral("Red"));
    QCOMPARE(line.brandName(), std::optional<QString>(QStringLiteral("Acme")));
    // The full name joins brand, title and subtitle, the last in brackets. The title checked above
    // stays without the brand even while the setting is on.
    QCOMPARE(line.fullDisplayName(), QStringLiteral("Acme Shirt (Red)"));
    QCOMPARE(line.sku(), std::optional<QString>(QStringLiteral("SH-1")));
    QCOMPARE(line.quantity, qint64(1));
    QCOMPARE(line.lineKey(), QStringLiteral("v:31"));
    // Only units whose conversion carries a unit can be sold.
    const QList<VariantUnit> units = line.sellableUnits();
    QCOMPARE(units.size(), 2);
    // Unit 8 has dropped out, so the text id 9 moves up to index 1 behind unit 7.
    QCOMPARE(units[1].id.toText(), QStringLiteral("9"));
    QVERIFY(line.hasUnitChoice());

    // A missing product name gives an empty title, while a SKU made of spaces counts as no SKU. Id
    // 5 is reused by the plan below to set up the identity check.
    const CartItem blank(Product::fromJson(Json{{"id", 5}}), Variant::fromJson(Json{{"id", 5}, {"sku", "  "}}));
    QCOMPARE(blank.title(), QString(""));
    QVERIFY(!blank.sku());
    QVERIFY(!blank.brandName());
    QVERIFY(!blank.hasUnitChoice());

    // Unlike a nameless product, a plan with a blank name gets a placeholder title. Its subtitle
    // is the billing interval with a capital first letter.
    const CartItem plan = CartItem::forPlan(MembershipPlan::fromJson(Json{{"id", "5"}, {"name", "  "},
                                                                           {"billing_interval", "monthly"}}));
    QCOMPARE(plan.title(), QStringLiteral("Unnamed plan"));
    QCOMPARE(plan.subtitle(), QStringLiteral("Monthly"));
    QVERIFY(!plan.brandName());
    QVERIFY(!plan.sku());
    QVERIFY(plan.sellableUnits().isEmpty());
    // Variant 5 and plan 5 share an id but are different lines.
    QCOMPARE(plan.lineId(), blank.lineId());
    // The key carries a prefix for the kind of line, "v:" for a variant and "p:" for a plan.
    // Matching lines by lineId alone would merge these two.
    QVERIFY(plan.lineKey() != blank.lineKey());
  }

  // A summary decodes even when its fields are absent, null or unreadable: the null status becomes
  // "Pending" and the count "x" becomes 0, so one bad field does not lose the record.
  void savedCartSummaryDefaults() {
    const auto bare = SavedCartSummary::fromJson(Json{{"status", nullptr}, {"item_count", "x"}});
    QCOMPARE(bare.id, QString(""));
    QCOMPARE(bare.status, QStringLiteral("Pending"));
    QVERIFY(bare.isPending());
    QCOMPARE(bare.itemCount, qint64(0));
    QVERIFY(!bare.updatedAt);

    const auto full = SavedCartSummary::fromJson(Json{{"id", 12}, {"user_id", 17}, {"status", "active"},
                                                      {"item_count", "3"}, {"cashier_name", "Ana"},
                                                      {"updated_at", "2026-03-01T10:07:00Z"}, {"use_wholesale", true}});
    // Integer ids are turned into text, and the count goes the other way, from the text "3" to the
    // number 3.
    QCOMPARE(full.id, QStringLiteral("12"));
    QCOMPARE(full.userId, std::optional<QString>(QStringLiteral("17")));
    QCOMPARE(full.itemCount, qint64(3));
    QVERIFY(full.updatedAt && full.updatedAt->isValid());
    // Status comparisons are exact: "active" is neither active nor pending.
    QVERIFY(!full.isActive());
    QVERIFY(!full.isPending());
    QVERIFY(SavedCartSummary::fromJson(Json{{"status", "Active"}}).isActive());
  }

  void savedCartDetailDefaultsAndSkippedItems() {
    const auto bare = SavedCartDetail::fromJson(Json::object());
    QCOMPARE(bare.status, QStringLiteral("Pending"));
    QVERIFY(!bare.useWholesale);
    QVERIFY(bare.lines.isEmpty());

    // The items array mixes two objects with a number and a string. The two scalars are skipped
    // and the objects keep their order. A line that names a plan by id alone still counts as a
    // saved line here, though toCartItem would drop it.
    const auto cart = SavedCartDetail::fromJson(
        Json{{"id", "c1"}, {"use_wholesale", "true"},
             {"items", Json::array({Json{{"variant_id", 31}}, 5, "x", Json{{"membership_plan_id", "p"}}})}});
    QVERIFY(!cart.useWholesale);  // only the JSON boolean true counts
    QCOMPARE(cart.lines.size(), 2);
    // The comparison is made on JSON so that the integer 31 is told apart from the text "31".
    COUNTER_COMPARE_JSON(cart.lines[0].variantId.toJson(), Json(31));
    QVERIFY(SavedCartDetail::fromJson(Json{{"use_wholesale", true}}).useWholesale);
  }

  // A quantity must be a whole number, as a number or as text: "2.00" gives 2. A fraction is
  // neither rounded nor cut: 2.5 gives the default 1, the same as a missing or unreadable
  // quantity.
  void savedLineQuantityAndPrice_data() {
    QTest::addColumn<Json>("line");
    QTest::addColumn<qint64>("quantity");
    QTest::addColumn<double>("unitPrice");  // NaN: none
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("missing") << Json::object() << qint64(1) << nan;
    QTest::newRow("integer text") << Json{{"quantity", "4"}, {"unit_price", "12.50"}} << qint64(4) << 12.5;
    QTest::newRow("whole decimal") << Json{{"quantity", 2.0}, {"unit_price", 12}} << qint64(2) << 12.0;
    QTest::newRow("whole decimal text") << Json{{"quantity", "2.00"}} << qint64(2) << nan;
    QTest::newRow("fraction") << Json{{"quantity", 2.5}} << qint64(1) << nan;
    QTest::newRow("fraction text") << Json{{"quantity", "2.5"}} << qint64(1) << nan;
    QTest::newRow("word") << Json{{"quantity", "x"}, {"unit_price", nullptr}} << qint64(1) << nan;
    // The two fields fail independently: the price is lost, but the quantity 3 from the same
    // record is kept.
    QTest::newRow("unreadable price dropped") << Json{{"quantity", 3}, {"unit_price", "abc"}} << qint64(3) << nan;
  }
  void savedLineQuantityAndPrice() {
    QFETCH(Json, line);
    QFETCH(qint64, quantity);
    QFETCH(double, unitPrice);
    const auto saved = SavedCartLine::fromJson(line);
    QCOMPARE(saved.quantity, quantity);
    QCOMPARE(saved.unitPrice.has_value(), !std::isnan(unitPrice));
    // The value is read only when present, since dereferencing an empty optional is undefined
    // behaviour.
    if (saved.unitPrice) QCOMPARE(*saved.unitPrice, unitPrice);
  }

  // The same rule at cart level: the line priced "abc" stays without a price, and the line after
  // it still decodes to 9.
  void unreadablePriceKeepsTheCart() {
    const auto cart = SavedCartDetail::fromJson(
        Json{{"items", Json::array({Json{{"variant_id", 1}, {"unit_price", "abc"}},
                                    Json{{"variant_id", 2}, {"unit_price", "9"}}})}});
    QCOMPARE(cart.lines.size(), 2);
    QVERIFY(!cart.lines[0].unitPrice);
    QCOMPARE(cart.lines[1].unitPrice, std::optional<double>(9.0));
  }

  // A line can be restored only from embedded records, either a plan or a variant together with
  // its product. Bare ids are not enough, and a product that is not an object counts as missing.
  void toCartItem_data() {
    QTest::addColumn<Json>("line");
    QTest::addColumn<QString>("key");   // empty: dropped
    QTest::addColumn<QString>("unit");  // selected unit id, empty for none
    const Json product{{"id", 4}, {"name", "Shirt"}};
    const Json variant = counterVariantWithUnits();
    QTest::newRow("plan") << Json{{"membership_plan", Json{{"id", "p9"}}}, {"quantity", 2}, {"unit_price", "5"}}
                          << QStringLiteral("p:p9") << QString();
    QTest::newRow("integer unit id matches text id")
        << Json{{"variant", variant}, {"product", product}, {"product_variant_unit_id", 9}}
        << QStringLiteral("v:31") << QStringLiteral("9");
    QTest::newRow("text unit id matches integer id")
        << Json{{"variant", variant}, {"product", product}, {"product_variant_unit_id", "7"}}
        << QStringLiteral("v:31") << QStringLiteral("7");
    // An unknown unit id costs the line its unit but not its place in the cart.
    QTest::newRow("unknown unit id") << Json{{"variant", variant}, {"product", product}, {"product_variant_unit_id", 99}}
                                     << QStringLiteral("v:31") << QString();
    QTest::newRow("no unit id") << Json{{"variant", variant}, {"product", product}} << QStringLiteral("v:31") << QString();
    QTest::newRow("variant without product") << Json{{"variant", variant}, {"variant_id", 31}} << QString() << QString();
    QTest::newRow("ids only") << Json{{"variant_id", 31}, {"membership_plan_id", "p9"}, {"product", "x"}}
                              << QString() << QString();
  }
  void toCartItem() {
    QFETCH(Json, line);
    QFETCH(QString, key);
    QFETCH(QString, unit);
    const auto item = SavedCartLine::fromJson(line).toCartItem();
    QCOMPARE(item.has_value(), !key.isEmpty());
    if (!item) return;
    QCOMPARE(item->lineKey(), key);
    QCOMPARE(item->selectedUnit ? item->selectedUnit->id.toText() : QString(), unit);
    // The expected quantity and price come from decoding the same JSON again, so this checks only
    // that toCartItem carries them over. The decoding itself is covered by
    // savedLineQuantityAndPrice.
    QCOMPARE(item->quantity, SavedCartLine::fromJson(line).quantity);
    QCOMPARE(item->specialUnitPrice, SavedCartLine::fromJson(line).unitPrice);
    QVERIFY(item->serials.isEmpty());
  }

  // The saved price comes back as the line's special price, so even a wholesale sale costs 12.5
  // although the variant's own price is 10. A product record holding nothing but an id is enough
  // to restore the line.
  void restoredProductLineKeepsQuantityAndPrice() {
    const auto item = SavedCartLine::fromJson(Json{{"variant", counterVariantWithUnits()},
                                                   {"product", Json{{"id", 4}}},
                                                   {"quantity", "3"}, {"unit_price", "12.5"}})
                          .toCartItem();
    QVERIFY(item);
    QCOMPARE(item->quantity, qint64(3));
    QCOMPARE(item->unitPriceFor(true), 12.5);
  }

  // Text that reads as an integer becomes an integer, so "12" and 12 give the same chip id. Other
  // text and decimals keep their form, and a missing id stays null.
  void chipIds_data() {
    QTest::addColumn<Json>("id");
    QTest::addColumn<Json>("expected");
    QTest::newRow("integer") << Json(12) << Json(12);
    QTest::newRow("integer text") << Json("12") << Json(12);
    QTest::newRow("other text kept") << Json("A-1") << Json("A-1");
    QTest::newRow("decimal kept") << Json(12.5) << Json(12.5);
    QTest::newRow("missing") << Json() << Json();
  }
  void chipIds() {
    QFETCH(Json, id);
    QFETCH(Json, expected);
    Json record{{"name", "Tools"}, {"description", "d"}, {"tagline", "t"}};
    if (!id.is_null()) record["id"] = id;
    // Both option types decode the same record, so a change to the id rule in just one of them
    // fails here.
    const auto category = CounterCategoryOption::fromJson(record);
    const auto brand = CounterBrandOption::fromJson(record);
    COUNTER_COMPARE_JSON(category.id.toJson(), expected);
    COUNTER_COMPARE_JSON(brand.id.toJson(), expected);
    QCOMPARE(category.name, std::optional<QString>(QStringLiteral("Tools")));
  }
};

TAVORO_TEST_MAIN(TstCounterModels)
#include "tst_counter_models.moc"
