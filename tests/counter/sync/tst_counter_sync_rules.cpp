// The active-cart body and the cart fingerprints, as tables over local lines and server carts.
#include <QtTest>

#include "counter_fixtures.h"
#include "screens/counter/counter_sync_util.h"
#include "test_registry.h"

using namespace tavoro;
using namespace tavoro::test;

namespace {

// Holds counterActiveCartBody and counterCartFingerprint to exact expected text. The builders make
// products, variants, plans and units with fixed ids; a slot ending in _data fills the table, and
// Qt Test then runs the slot of the same name once per row. Fingerprint rows also carry a server
// cart, so the local and the server overload must both arrive at one string. The last slot takes
// the opposite side: a changed quantity, price, flag or line kind must change the text.
Variant syncRulesVariant(qint64 id) {
  Variant variant;
  variant.id = Id::ofInteger(id);
  variant.price = 10.0;
  return variant;
}

Product syncRulesProduct() {
  Product product;
  product.id = Id::ofInteger(1);
  product.name = QStringLiteral("Rice");
  return product;
}

// The price of 100 turns up in no expected text: a plan line is sent without unit_price, and its
// fingerprint ends in an empty price, as in "p:4:1:".
MembershipPlan syncRulesPlan(const QString& id) {
  MembershipPlan plan;
  plan.id = id;
  plan.price = 100.0;
  return plan;
}

// With std::nullopt the unit keeps its default id, which gives a selected unit that has no id to
// send.
VariantUnit syncRulesUnit(std::optional<qint64> id) {
  VariantUnit unit;
  if (id) unit.id = Id::ofInteger(*id);
  return unit;
}

}  // namespace

class TestCounterSyncRules : public QObject {
  Q_OBJECT

 private slots:
  void activeCartBody_data() {
    QTest::addColumn<QList<CartItem>>("lines");
    QTest::addColumn<bool>("wholesale");
    QTest::addColumn<QString>("body");

    CartItem full(syncRulesProduct(), syncRulesVariant(31),
                  {.quantity = 2, .specialUnitPrice = 12.5, .selectedUnit = syncRulesUnit(7)});
    CartItem plain(syncRulesProduct(), syncRulesVariant(31), {.quantity = 2});
    CartItem unitWithoutId(syncRulesProduct(), syncRulesVariant(8),
                           {.quantity = 1, .selectedUnit = syncRulesUnit(std::nullopt)});
    CartItem freeLine(syncRulesProduct(), syncRulesVariant(9), {.quantity = 3, .specialUnitPrice = 0.0});
    // Set before the row below copies the line. The expected body has no key for serials, so the
    // row also shows that they are not sent.
    full.serials = {CartSerialSelection(5, QStringLiteral("SN-5"))};

    // sort_order counts from 0 over variant and plan lines together, in list order. The plan id
    // stays a string ("4") while the variant id is a number (31).
    QTest::newRow("special price and unit row at the top")
        << QList<CartItem>{full, CartItem::forPlan(syncRulesPlan(QStringLiteral("4")))} << false
        << QStringLiteral(R"({"use_wholesale":false,"items":[)"
                          R"({"variant_id":31,"quantity":2,"unit_price":12.5,"product_variant_unit_id":7,"sort_order":0},)"
                          R"({"membership_plan_id":"4","quantity":1,"sort_order":1}]})");
    QTest::newRow("no special price, no unit")
        << QList<CartItem>{plain} << true
        << QStringLiteral(R"({"use_wholesale":true,"items":[{"variant_id":31,"quantity":2,"sort_order":0}]})");
    // Presence decides, not the value: a special price of 0 is still a price and goes out as 0.0,
    // while a missing one leaves the key out.
    QTest::newRow("a unit without an id is not sent; a special price of 0 is")
        << QList<CartItem>{unitWithoutId, freeLine} << false
        << QStringLiteral(R"({"use_wholesale":false,"items":[{"variant_id":8,"quantity":1,"sort_order":0},)"
                          R"({"variant_id":9,"quantity":3,"unit_price":0.0,"sort_order":1}]})");
    QTest::newRow("empty cart") << QList<CartItem>{} << false
                                << QStringLiteral(R"({"use_wholesale":false,"items":[]})");
  }

  // Key order matters: the body goes out in the payload's order.
  void activeCartBody() {
    QFETCH(QList<CartItem>, lines);
    QFETCH(bool, wholesale);
    QFETCH(QString, body);
    // Compared as dumped text, so the form of a number counts too: 0.0 and 0 would differ here.
    QCOMPARE(QString::fromStdString(counterActiveCartBody(lines, wholesale).dump()), body);
  }

  void fingerprints_data() {
    QTest::addColumn<QList<CartItem>>("lines");
    QTest::addColumn<bool>("wholesale");
    QTest::addColumn<Json>("serverCart");
    QTest::addColumn<QString>("fingerprint");

    CartItem special(syncRulesProduct(), syncRulesVariant(31), {.quantity = 2, .specialUnitPrice = 12.5});
    // The variant is put in first, yet the plan leads in the result because "p:" sorts before
    // "v:". The parts of an entry are kind, id, quantity and special price.
    QTest::newRow("plan and special-priced variant, sorted")
        << QList<CartItem>{special, CartItem::forPlan(syncRulesPlan(QStringLiteral("4")))} << false
        << counterCartJson(QStringLiteral("c1"), {{.variantId = 31, .quantity = 2, .unitPrice = 12.5},
                                                  {.planId = QStringLiteral("4")}})
        << QStringLiteral("false|p:4:1:,v:31:2:12.5");

    // Units and serials are not compared; a whole price reads the same as 12 and 12.0.
    CartItem withUnit(syncRulesProduct(), syncRulesVariant(5),
                      {.quantity = 1, .specialUnitPrice = 12.0, .selectedUnit = syncRulesUnit(3)});
    withUnit.serials = {CartSerialSelection(1, QStringLiteral("A"))};
    // Local unit row 3 and server unit row 9 differ on purpose, and both sides must still give
    // "v:5:1:12". The last argument of counterCartJson is the wholesale flag behind the leading
    // "true".
    QTest::newRow("units and serials left out, whole price")
        << QList<CartItem>{withUnit} << true
        << counterCartJson(QStringLiteral("c2"), {{.variantId = 5, .quantity = 1, .unitPrice = 12.0, .unitRowId = 9}},
                           true)
        << QStringLiteral("true|v:5:1:12");

    // Sorting is by text: "v:10" comes before "v:9".
    CartItem nine(syncRulesProduct(), syncRulesVariant(9));
    CartItem ten(syncRulesProduct(), syncRulesVariant(10));
    // The local cart lists 9 first and the server cart lists 10 first, so neither side may depend
    // on the order of its input.
    QTest::newRow("text order")
        << QList<CartItem>{nine, ten} << false
        << counterCartJson(QStringLiteral("c3"), {{.variantId = 10}, {.variantId = 9, .idsOnly = true}})
        << QStringLiteral("false|v:10:1:,v:9:1:");

    // An empty cart keeps the flag and the separator, so its text is not empty.
    QTest::newRow("empty") << QList<CartItem>{} << false << counterCartJson(QStringLiteral("c4"), {})
                           << QStringLiteral("false|");
  }

  // The local cart and the server cart holding the same sale give the same text.
  void fingerprints() {
    QFETCH(QList<CartItem>, lines);
    QFETCH(bool, wholesale);
    QFETCH(Json, serverCart);
    QFETCH(QString, fingerprint);
    QCOMPARE(counterCartFingerprint(lines, wholesale), fingerprint);
    QCOMPARE(counterCartFingerprint(SavedCartDetail::fromJson(serverCart)), fingerprint);
  }

  void fingerprintTellsQuantityPriceAndFlagApart() {
    const QList<CartItem> lines{CartItem(syncRulesProduct(), syncRulesVariant(31), {.quantity = 2})};
    const QString local = counterCartFingerprint(lines, false);
    const auto server = [](const Json& cart) { return counterCartFingerprint(SavedCartDetail::fromJson(cart)); };
    // The equal case comes first: without it the inequalities below would also pass if the two
    // sides could not match at all.
    QCOMPARE(server(counterCartJson(QStringLiteral("c"), {{.variantId = 31, .quantity = 2}})), local);
    QVERIFY(server(counterCartJson(QStringLiteral("c"), {{.variantId = 31, .quantity = 3}})) != local);
    QVERIFY(server(counterCartJson(QStringLiteral("c"), {{.variantId = 31, .quantity = 2, .unitPrice = 9.0}})) != local);
    QVERIFY(server(counterCartJson(QStringLiteral("c"), {{.variantId = 31, .quantity = 2}}, true)) != local);
    // Same id and quantity as the local variant line, so the kind of line is what has to tell them
    // apart.
    QVERIFY(server(counterCartJson(QStringLiteral("c"), {{.planId = QStringLiteral("31"), .quantity = 2}})) != local);
  }
};

// The Q_OBJECT class is declared in a .cpp, so its moc output must be included after it; without
// that its meta-object is missing at link time.
TAVORO_TEST_MAIN(TestCounterSyncRules)
#include "tst_counter_sync_rules.moc"
