// Cart editing on a bare counter controller (no screen, no server): the signed-in role comes from
// a clean sign-in state, the settings are set directly, and `cartEdited` stands for the sync.
#include <QSignalSpy>
#include <QtTest>

#include <memory>

#include "auth_test_env.h"
#include "app/config/timings.h"
#include "screens/counter/counter_cart_util.h"
#include "screens/counter/counter_controller.h"
#include "test_registry.h"

using namespace tavoro;
using namespace tavoro::test;

namespace {

// The price record is attached only when at least one price is given. cartTestUnit(7) therefore
// has no unitPrice at all, which differs from a record with empty prices.
VariantUnit cartTestUnit(qint64 id, std::optional<double> price = std::nullopt,
                         std::optional<double> wholesale = std::nullopt) {
  VariantUnit unit;
  unit.id = Id::ofInteger(id);
  if (price || wholesale) {
    VariantUnitPrice record;
    record.price = price;
    record.wholesalePrice = wholesale;
    unit.unitPrice = record;
  }
  return unit;
}

// The default price of 10 lets tests that do not look at totals leave it out. The wholesale price
// stays unset unless given.
Variant cartTestVariant(qint64 id, std::optional<double> price = 10.0,
                        std::optional<double> wholesale = std::nullopt) {
  Variant variant;
  variant.id = Id::ofInteger(id);
  variant.price = price;
  variant.wholesalePrice = wholesale;
  return variant;
}

Product cartTestProduct(qint64 id = 1) {
  Product product;
  product.id = Id::ofInteger(id);
  product.name = QStringLiteral("Product %1").arg(id);
  return product;
}

// Plan ids are text while variant ids are integers. Plan "5" and variant 5 still make different
// lines, because the line key starts with the kind: "p:5" and "v:5".
MembershipPlan cartTestPlan(const QString& id, std::optional<double> price = 100.0) {
  MembershipPlan plan;
  plan.id = id;
  plan.name = QStringLiteral("Plan ") + id;
  plan.price = price;
  return plan;
}

// The lines as "key×quantity", in cart order.
QStringList cartTestLines(const CounterController& controller) {
  QStringList lines;
  for (const CartItem& line : controller.cartItems()) {
    // Variant 5 added twice reads "v:5x2".
    lines << QStringLiteral("%1x%2").arg(line.lineKey()).arg(line.quantity);
  }
  return lines;
}

// A missing key ends the run through qFatal, so callers need no check for a missing line. They
// fetch the line after their last edit and so hold no reference across a change of the cart.
const CartItem& cartTestLine(const CounterController& controller, const QString& key) {
  for (const CartItem& line : controller.cartItems()) {
    if (line.lineKey() == key) return line;
  }
  qFatal("no cart line %s", qPrintable(key));
}

}  // namespace

// Each test edits a controller directly and reads back its lines, count and total. Lines are
// addressed by key, "v:" for variants and "p:" for plans. A spy on cartEdited counts the edits
// that would be synced, and it is mostly created after the cart has been set up, so that the
// preparing calls are not counted.
class TestCounterCart : public QObject {
  Q_OBJECT

  std::unique_ptr<AuthTestEnv> _env;

  // A controller whose settings let everyone set special prices and show wholesale prices.
  std::unique_ptr<CounterController> openController() {
    auto controller = std::make_unique<CounterController>();
    CounterSettings settings;
    settings.allowSpecialPrice = true;
    settings.allowPriceOverride = true;
    settings.showWholesalePrice = true;
    controller->setSettings(settings);
    return controller;
  }

 private slots:
  void init() {
    _env = std::make_unique<AuthTestEnv>();
    // A cashier has no right to special prices from the role alone, so the tests that use
    // openController() rely on its allowPriceOverride setting.
    _env->auth().updateProfile(userWith(QStringLiteral("Cashier")));
  }
  void cleanup() { _env.reset(); }

  // Each step: "v<id>" adds variant id, "p<id>" adds plan id.
  void addsMergeByKindAndId_data() {
    QTest::addColumn<QStringList>("adds");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<qint64>("count");
    QTest::newRow("same variant twice") << QStringList{"v5", "v5"} << QStringList{"v:5x2"} << qint64(2);
    QTest::newRow("same plan twice") << QStringList{"p5", "p5"} << QStringList{"p:5x2"} << qint64(2);
    QTest::newRow("variant 5 and plan 5 are two lines")
        << QStringList{"v5", "p5", "v5"} << QStringList{"v:5x2", "p:5x1"} << qint64(3);
    // Merging adds to the line where it stands: v2 and v1 reach 2 each without moving behind p9,
    // and the count is 2 + 2 + 1 = 5.
    QTest::newRow("first-add order is kept")
        << QStringList{"v2", "v1", "p9", "v2", "v1"} << QStringList{"v:2x2", "v:1x2", "p:9x1"} << qint64(5);
  }
  void addsMergeByKindAndId() {
    QFETCH(QStringList, adds);
    QFETCH(QStringList, lines);
    QFETCH(qint64, count);
    auto controller = openController();
    QSignalSpy edited(controller.get(), &CounterController::cartEdited);
    for (const QString& step : adds) {
      // The first character is the kind and the rest is the id, so "v5" gives variant 5.
      const QString id = step.mid(1);
      if (step.startsWith('v')) {
        controller->addToCart(cartTestVariant(id.toLongLong()), cartTestProduct());
      } else {
        controller->addPlanToCart(cartTestPlan(id));
      }
    }
    QCOMPARE(cartTestLines(*controller), lines);
    QCOMPARE(controller->cartCount(), count);
    // An add that merges is an edit like any other: five steps give five signals, though they
    // leave only three lines.
    QCOMPARE(edited.count(), adds.size());
    // The joined steps contain a "p" exactly when the row adds a plan.
    QCOMPARE(controller->hasPlanItems(), adds.join(',').contains('p'));
  }

  // An add to an existing line raises its quantity only: unit, special price and serials stay.
  void addingAgainKeepsTheLinesChoices() {
    auto controller = openController();
    const Variant variant = cartTestVariant(31);
    controller->addToCart(variant, cartTestProduct());
    // The unit goes on before the special price, because a change of unit would clear that price
    // again.
    controller->setCartItemUnit(QStringLiteral("v:31"), cartTestUnit(7, 4.0));
    controller->setSpecialPrice(QStringLiteral("v:31"), 3.5);
    // One serial on a quantity of 1 leaves the quantity alone. The next add then raises it to 2
    // while the list still holds one serial, so an add does not tie the two together.
    controller->setCartItemSerials(QStringLiteral("v:31"), {CartSerialSelection(1, "S1")});
    controller->addToCart(variant, cartTestProduct());
    const CartItem& line = cartTestLine(*controller, QStringLiteral("v:31"));
    QCOMPARE(line.quantity, qint64(2));
    QCOMPARE(line.specialUnitPrice, std::optional<double>(3.5));
    QVERIFY(line.selectedUnit.has_value());
    QCOMPARE(line.serials.size(), 1);
  }

  // With a variant and a plan of the same id, every line operation on one leaves the other alone.
  void lineOperationsKeepKindsApart() {
    auto controller = openController();
    // The two prices differ, 10 and 100, so a special price that landed on the wrong line would
    // show in the total.
    controller->addToCart(cartTestVariant(5, 10.0), cartTestProduct());
    controller->addPlanToCart(cartTestPlan(QStringLiteral("5"), 100.0));
    const QString plan = QStringLiteral("p:5");

    controller->incrementQuantity(plan);
    controller->setSpecialPrice(plan, 80.0);
    QCOMPARE(cartTestLines(*controller), (QStringList{"v:5x1", "p:5x2"}));
    QVERIFY(!cartTestLine(*controller, QStringLiteral("v:5")).specialUnitPrice);
    // The variant keeps its catalogue price and the plan counts twice at its special price: 10 + 2
    // × 80 = 170.
    QCOMPARE(controller->cartTotal(), 10.0 + 2 * 80.0);

    controller->decrementQuantity(plan);
    // The decrement has just taken the plan from 2 to 1, so the line is still there for this call
    // to remove.
    controller->removeFromCart(plan);
    QCOMPARE(cartTestLines(*controller), QStringList{"v:5x1"});
    QCOMPARE(controller->cartCount(), qint64(1));
    QVERIFY(!controller->hasPlanItems());
  }

  void quantitySteps_data() {
    QTest::addColumn<QString>("step");  // "inc", "dec", "remove"
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("edits");
    // The cart before each step: v:1 at 1, v:3 at 3.
    QTest::newRow("decrement at 1 removes") << "dec" << "v:1" << QStringList{"v:3x3"} << 1;
    QTest::newRow("decrement at 3 leaves 2") << "dec" << "v:3" << QStringList{"v:1x1", "v:3x2"} << 1;
    // A step on a key that is not in the cart changes nothing and emits nothing.
    QTest::newRow("decrement of no line") << "dec" << "v:9" << QStringList{"v:1x1", "v:3x3"} << 0;
    QTest::newRow("increment") << "inc" << "v:1" << QStringList{"v:1x2", "v:3x3"} << 1;
    QTest::newRow("increment of no line") << "inc" << "p:1" << QStringList{"v:1x1", "v:3x3"} << 0;
    QTest::newRow("remove") << "remove" << "v:3" << QStringList{"v:1x1"} << 1;
    // Unlike the two quantity steps, a removal emits cartEdited even when it finds no line to take
    // out.
    QTest::newRow("remove of no line still syncs") << "remove" << "p:3" << QStringList{"v:1x1", "v:3x3"} << 1;
  }
  void quantitySteps() {
    QFETCH(QString, step);
    QFETCH(QString, key);
    QFETCH(QStringList, lines);
    QFETCH(int, edits);
    auto controller = openController();
    controller->addToCart(cartTestVariant(1), cartTestProduct());
    for (int i = 0; i < 3; ++i) controller->addToCart(cartTestVariant(3), cartTestProduct());
    // The spy starts after the four adds, so it counts only the step under test.
    QSignalSpy edited(controller.get(), &CounterController::cartEdited);
    if (step == "inc") controller->incrementQuantity(key);
    if (step == "dec") controller->decrementQuantity(key);
    if (step == "remove") controller->removeFromCart(key);
    QCOMPARE(cartTestLines(*controller), lines);
    // The count is checked against the sum of the lines rather than a fixed number: after "dec" on
    // v:3 that is 1 + 2 = 3.
    qint64 expectedCount = 0;
    for (const CartItem& line : controller->cartItems()) expectedCount += line.quantity;
    QCOMPARE(controller->cartCount(), expectedCount);
    QCOMPARE(edited.count(), edits);
  }

  // Only a real unit change clears the special price; quantity and serials stay.
  void unitChangeAndSpecialPrice_data() {
    QTest::addColumn<int>("fromUnit");  // 0: base unit
    QTest::addColumn<int>("toUnit");
    QTest::addColumn<bool>("priceKept");
    QTest::newRow("other unit clears") << 7 << 8 << false;
    QTest::newRow("same unit keeps") << 7 << 7 << true;
    QTest::newRow("base to base keeps") << 0 << 0 << true;
    QTest::newRow("unit to base clears") << 7 << 0 << false;
    QTest::newRow("base to unit clears") << 0 << 8 << false;
  }
  void unitChangeAndSpecialPrice() {
    QFETCH(int, fromUnit);
    QFETCH(int, toUnit);
    QFETCH(bool, priceKept);
    auto controller = openController();
    const QString key = QStringLiteral("v:31");
    controller->addToCart(cartTestVariant(31), cartTestProduct());
    controller->addToCart(cartTestVariant(31), cartTestProduct());
    // Two serials match the quantity of 2 reached by the two adds, so setting them does not change
    // it.
    controller->setCartItemSerials(key, {CartSerialSelection(1, "A"), CartSerialSelection(2, "B")});
    // The starting unit has to be in place before the special price is set, or this call would
    // clear the price itself. For 0 the call is skipped and the line stays on its base unit.
    if (fromUnit) controller->setCartItemUnit(key, cartTestUnit(fromUnit));
    controller->setSpecialPrice(key, 5.0);
    QSignalSpy edited(controller.get(), &CounterController::cartEdited);
    controller->setCartItemUnit(key, toUnit ? std::optional(cartTestUnit(toUnit)) : std::nullopt);
    const CartItem& line = cartTestLine(*controller, key);
    QCOMPARE(line.specialUnitPrice.has_value(), priceKept);
    // A line without a selected unit reads as empty text, which is what a toUnit of 0 expects.
    QCOMPARE(line.selectedUnit ? line.selectedUnit->id.toText() : QString(), toUnit ? QString::number(toUnit) : QString());
    QCOMPARE(line.quantity, qint64(2));
    QCOMPARE(line.serials.size(), 2);
    // Choosing the unit the line already has is no edit, so it must not emit; the rows that keep
    // the price are just those.
    QCOMPARE(edited.count(), priceKept ? 0 : 1);
  }

  // Plan lines take neither a unit nor serials.
  void planLinesIgnoreUnitsAndSerials() {
    auto controller = openController();
    controller->addPlanToCart(cartTestPlan(QStringLiteral("4")));
    QSignalSpy edited(controller.get(), &CounterController::cartEdited);
    controller->setCartItemUnit(QStringLiteral("p:4"), cartTestUnit(7));
    // On a variant line two serials would raise the quantity to 2. The plan line stays at 1 with
    // no serials and no signal, which shows that the whole call is ignored.
    controller->setCartItemSerials(QStringLiteral("p:4"), {CartSerialSelection(1, "A"), CartSerialSelection(2, "B")});
    const CartItem& line = cartTestLine(*controller, QStringLiteral("p:4"));
    QVERIFY(!line.selectedUnit);
    QVERIFY(line.serials.isEmpty());
    QCOMPARE(line.quantity, qint64(1));
    QCOMPARE(edited.count(), 0);
  }

  // The rows cover two checks in order. With allowSpecialPrice off nobody may set a special price,
  // not even a super admin. With it on, allowPriceOverride opens it to everyone, even a user
  // without a role; without the override only manager, admin and super admin may, in upper or
  // lower case.
  void specialPriceRights_data() {
    QTest::addColumn<QString>("role");  // "-": a user without a role
    QTest::addColumn<bool>("allowSpecial");
    QTest::addColumn<bool>("allowOverride");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("special off, admin") << "Admin" << false << true << false;
    QTest::newRow("special off, super admin") << "Super Admin" << false << false << false;
    QTest::newRow("no override, cashier") << "Cashier" << true << false << false;
    QTest::newRow("no override, manager") << "Manager" << true << false << true;
    QTest::newRow("no override, admin") << "ADMIN" << true << false << true;
    QTest::newRow("no override, super admin") << "super admin" << true << false << true;
    QTest::newRow("no override, no role") << "-" << true << false << false;
    QTest::newRow("override, cashier") << "Cashier" << true << true << true;
    QTest::newRow("override, no role") << "-" << true << true << true;
  }
  void specialPriceRights() {
    QFETCH(QString, role);
    QFETCH(bool, allowSpecial);
    QFETCH(bool, allowOverride);
    QFETCH(bool, allowed);
    if (role == "-") {
      // This profile leaves out the role, so the rights must come from the settings alone.
      _env->auth().updateProfile(User::fromJson(Json{{"id", 17}, {"email", "ana@example.com"}}));
    } else {
      _env->auth().updateProfile(userWith(role));
    }
    CounterController controller;
    CounterSettings settings;
    settings.allowSpecialPrice = allowSpecial;
    settings.allowPriceOverride = allowOverride;
    controller.setSettings(settings);
    QCOMPARE(controller.allowSpecialPrice(), allowed);

    controller.addToCart(cartTestVariant(3, 10.0), cartTestProduct());
    QSignalSpy edited(&controller, &CounterController::cartEdited);
    // The setter checks the right itself: when it is refused, the line keeps no special price and
    // cartEdited is not emitted, so callers cannot get round it by skipping allowSpecialPrice().
    controller.setSpecialPrice(QStringLiteral("v:3"), 7.0);
    QCOMPARE(controller.cartItems().first().specialUnitPrice.has_value(), allowed);
    QCOMPARE(edited.count(), allowed ? 1 : 0);
  }

  // A special price of 0 is a price; clearing it returns to the catalogue price.
  void specialPriceZeroAndClear() {
    auto controller = openController();
    controller->addToCart(cartTestVariant(3, 10.0), cartTestProduct());
    controller->setSpecialPrice(QStringLiteral("v:3"), 0.0);
    // With 0.0 the total must be 0 and not 10. Testing the price for being non-zero, instead of
    // for being set, would break this.
    QCOMPARE(controller->cartTotal(), 0.0);
    controller->setSpecialPrice(QStringLiteral("v:3"), std::nullopt);
    QCOMPARE(controller->cartTotal(), 10.0);
  }

  // A non-empty list of serials sets the quantity to its size, up or down: three serials turn 1
  // into 3, and one serial turns 3 into 1. An empty list says nothing about the quantity, so 2
  // stays 2 and the line is not emptied.
  void serialsSetTheQuantity_data() {
    QTest::addColumn<int>("quantity");
    QTest::addColumn<int>("serials");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("three serials on quantity 1") << 1 << 3 << qint64(3);
    QTest::newRow("one serial on quantity 3") << 3 << 1 << qint64(1);
    QTest::newRow("as many serials as units") << 2 << 2 << qint64(2);
    QTest::newRow("no serials keep the quantity") << 2 << 0 << qint64(2);
  }
  void serialsSetTheQuantity() {
    QFETCH(int, quantity);
    QFETCH(int, serials);
    QFETCH(qint64, expected);
    auto controller = openController();
    for (int i = 0; i < quantity; ++i) controller->addToCart(cartTestVariant(8), cartTestProduct());
    // The plan shares id 8 with the variant and must keep its own quantity of 1, which is why the
    // count below is expected + 1; three serials give 4.
    controller->addPlanToCart(cartTestPlan(QStringLiteral("8")));
    QList<CartSerialSelection> chosen;
    for (int i = 0; i < serials; ++i) chosen << CartSerialSelection(i + 1, QStringLiteral("SN%1").arg(i + 1));
    controller->setCartItemSerials(QStringLiteral("v:8"), chosen);
    const CartItem& line = cartTestLine(*controller, QStringLiteral("v:8"));
    QCOMPARE(line.serials, chosen);
    QCOMPARE(line.quantity, expected);
    QCOMPARE(controller->cartCount(), expected + 1);
  }

  // A decrement below the number of serials keeps them; the serial field reports the mismatch.
  void decrementKeepsSerials() {
    auto controller = openController();
    controller->addToCart(cartTestVariant(8), cartTestProduct());
    // Two serials raise the quantity from 1 to 2, so the decrement that follows lowers the line to
    // 1 instead of removing it.
    controller->setCartItemSerials(QStringLiteral("v:8"), {CartSerialSelection(1, "A"), CartSerialSelection(2, "B")});
    controller->decrementQuantity(QStringLiteral("v:8"));
    const CartItem& line = cartTestLine(*controller, QStringLiteral("v:8"));
    QCOMPARE(line.quantity, qint64(1));
    QCOMPARE(line.serials.size(), 2);
    // One unit against two serials is a mismatch; no serial is dropped, since the cart cannot tell
    // which of them should go.
    QVERIFY(line.hasMismatchedSerials());
  }

  // The setting is given twice because the switch can only be turned on while the setting allows
  // it. To reach a switch that is on under a setting that is off, the row must set it up first and
  // withdraw the setting afterwards.
  void wholesaleSwitch_data() {
    QTest::addColumn<bool>("settingBefore");  // show_wholesale_price while the switch is set up
    QTest::addColumn<bool>("switchBefore");
    QTest::addColumn<bool>("settingNow");
    QTest::addColumn<bool>("requested");
    QTest::addColumn<bool>("switchAfter");
    QTest::addColumn<bool>("edited");
    QTest::newRow("setting on: turn on") << true << false << true << true << true << true;
    QTest::newRow("setting on: turn off") << true << true << true << false << false << true;
    QTest::newRow("setting on: same value") << true << true << true << true << true << false;
    QTest::newRow("setting off: cannot turn on") << false << false << false << true << false << false;
    // The request is to turn on, yet the result is off and counts as an edit, because the switch
    // really changes from on to off.
    QTest::newRow("setting turned off: any call turns off") << true << true << false << true << false << true;
  }
  void wholesaleSwitch() {
    QFETCH(bool, settingBefore);
    QFETCH(bool, switchBefore);
    QFETCH(bool, settingNow);
    QFETCH(bool, requested);
    QFETCH(bool, switchAfter);
    QFETCH(bool, edited);
    CounterController controller;
    CounterSettings settings;
    settings.showWholesalePrice = settingBefore;
    controller.setSettings(settings);
    controller.setUseWholesale(switchBefore);
    controller.addToCart(cartTestVariant(2, 10.0, 8.0), cartTestProduct());
    settings.showWholesalePrice = settingNow;
    controller.setSettings(settings);
    // The spies start after the settings are changed, so they see only what the last
    // setUseWholesale() call emits.
    QSignalSpy editedSpy(&controller, &CounterController::cartEdited);
    QSignalSpy linesSpy(&controller, &CounterController::cartItemsChanged);
    controller.setUseWholesale(requested);
    QCOMPARE(controller.useWholesale(), switchAfter);
    QCOMPARE(editedSpy.count(), edited ? 1 : 0);
    QCOMPARE(linesSpy.count(), edited ? 1 : 0);
    // Wholesale pricing needs the setting and the switch together.
    QCOMPARE(controller.isWholesalePricing(), settingNow && switchAfter);
    // The variant costs 10 retail and 8 wholesale, so the total shows which price the line really
    // used.
    QCOMPARE(controller.cartTotal(), controller.isWholesalePricing() ? 8.0 : 10.0);
  }

  void totals_data() {
    QTest::addColumn<bool>("wholesale");
    QTest::addColumn<double>("total");
    // Lines: variant 1 ×3 at 2.5 (wholesale 2), variant 2 ×1 special 0, unit line variant 3 ×2
    // with a unit record of 4 (wholesale 3.5), plan ×1 at 100.
    QTest::newRow("retail") << false << 3 * 2.5 + 0 + 2 * 4.0 + 100.0;
    // Retail comes to 7.5 + 0 + 8 + 100 = 115.5 and wholesale to 6 + 0 + 7 + 100 = 113. The plan
    // costs 100 in both.
    QTest::newRow("wholesale") << true << 3 * 2.0 + 0 + 2 * 3.5 + 100.0;
  }
  void totals() {
    QFETCH(bool, wholesale);
    QFETCH(double, total);
    auto controller = openController();
    for (int i = 0; i < 3; ++i) controller->addToCart(cartTestVariant(1, 2.5, 2.0), cartTestProduct());
    controller->addToCart(cartTestVariant(2, 9.0, 9.0), cartTestProduct());
    // A special price wins over both the retail and the wholesale price, so this line adds 0 in
    // each row.
    controller->setSpecialPrice(QStringLiteral("v:2"), 0.0);
    controller->addToCart(cartTestVariant(3, 50.0, 40.0), cartTestProduct());
    controller->incrementQuantity(QStringLiteral("v:3"));
    // The unit's own record takes the place of the variant's 50 and 40. Falling back to the
    // variant here would add 100 or 80 instead of 8 or 7.
    controller->setCartItemUnit(QStringLiteral("v:3"), cartTestUnit(7, 4.0, 3.5));
    controller->addPlanToCart(cartTestPlan(QStringLiteral("1"), 100.0));
    controller->setUseWholesale(wholesale);
    QCOMPARE(controller->cartTotal(), total);
    // The free function, given the same lines and flag, must agree with the controller's total.
    QCOMPARE(counterCartTotal(controller->cartItems(), wholesale), total);
    // The count adds up quantities and not lines: 3 + 1 + 2 + 1 = 7.
    QCOMPARE(controller->cartCount(), qint64(7));
  }

  void clearCartKeepsActiveCartId_data() {
    QTest::addColumn<bool>("sync");
    QTest::newRow("with sync") << true;
    QTest::newRow("without sync") << false;
  }
  void clearCartKeepsActiveCartId() {
    QFETCH(bool, sync);
    auto controller = openController();
    controller->setActiveCartId(QStringLiteral("c-9"));
    controller->setUseWholesale(true);
    controller->addToCart(cartTestVariant(1), cartTestProduct());
    controller->addPlanToCart(cartTestPlan(QStringLiteral("1")));
    QSignalSpy edited(controller.get(), &CounterController::cartEdited);
    QSignalSpy count(controller.get(), &CounterController::cartCountChanged);
    // The flag decides only whether cartEdited is emitted; lines, count and the wholesale switch
    // are reset either way.
    controller->clearCart(sync);
    QVERIFY(controller->cartItems().isEmpty());
    QCOMPARE(controller->cartCount(), qint64(0));
    // Two lines go at once, but the count falls from 2 to 0 in one step and so signals once.
    QCOMPARE(count.count(), 1);
    QVERIFY(!controller->useWholesale());
    // The active cart id outlives the clearing, so an emptied cart can still be matched to the id
    // it had.
    QCOMPARE(controller->activeCartId(), std::optional<QString>(QStringLiteral("c-9")));
    QCOMPARE(edited.count(), sync ? 1 : 0);
  }

  // A repeat within the period neither extends the highlight nor cuts a later one short.
  void flashEndsWithTheFlashThatAddedIt() {
    // The period is cut to 500 ms for this test, and the waits below are chosen around that
    // figure.
    Timings shortened = timings();
    shortened.cartLineFlash = Milliseconds(500);
    TimingsOverride override(shortened);
    auto controller = openController();
    QElapsedTimer clock;
    clock.start();
    controller->addToCart(cartTestVariant(1), cartTestProduct());
    QCOMPARE(controller->flashingLineIds(), QStringList{"v:1"});
    // After this wait the first flash of v:1 has about 200 ms left, so the increment below falls
    // inside its period.
    QTest::qWait(300);
    controller->incrementQuantity(QStringLiteral("v:1"));
    controller->decrementQuantity(QStringLiteral("v:1"));  // a decrement does not flash
    // The plan's flash starts at about 300 ms and so outlasts that of v:1; each line ends on its
    // own time.
    controller->addPlanToCart(cartTestPlan(QStringLiteral("1")));
    QCOMPARE(controller->flashingLineIds(), (QStringList{"v:1", "p:1"}));
    QTRY_VERIFY_WITH_TIMEOUT(!controller->flashingLineIds().contains("v:1"), 1000);
    const qint64 firstEnded = clock.elapsed();
    // The flash should end near 500 ms. Had the repeat at 300 ms restarted it, it would end near
    // 800 ms, beyond this limit.
    QVERIFY2(firstEnded < 750, qPrintable(QString::number(firstEnded)));  // not 500 ms after the repeat
    // A fresh flash after the end lasts its full period: the repeat's time left no timer behind.
    controller->addToCart(cartTestVariant(1), cartTestProduct());
    // The new flash began soon after 500 ms. A timer left from the repeat at 300 ms would fire
    // near 800 ms, inside this wait, and put the line out too early; 380 ms is also short enough
    // that the flash itself is not yet over.
    QTest::qWait(380);
    QVERIFY(controller->flashingLineIds().contains("v:1"));
    QTRY_VERIFY_WITH_TIMEOUT(controller->flashingLineIds().isEmpty(), 1000);
  }

  // At the real 1,500 ms; a controller that goes first leaves no timer behind.
  void flashAtTheRealTiming() {
    // The waits below fit only this period, so a changed default fails here first and not as a
    // puzzling timeout.
    QCOMPARE(timings().cartLineFlash, Milliseconds(1'500));
    auto controller = openController();
    auto gone = openController();
    gone->addToCart(cartTestVariant(2), cartTestProduct());
    controller->addToCart(cartTestVariant(1), cartTestProduct());
    // This controller goes while its flash is still running. Its flash began first, so a timer
    // left behind would come due before the other controller's flash ends, while the test is still
    // waiting.
    gone.reset();
    // 1,200 ms is still within the 1,500 ms, so the line must be lit; the check after it allows up
    // to 2,000 ms more for it to go out.
    QTest::qWait(1'200);
    QCOMPARE(controller->flashingLineIds(), QStringList{"v:1"});
    QTRY_VERIFY_WITH_TIMEOUT(controller->flashingLineIds().isEmpty(), 2'000);
  }

  // The calls return the value from before the step, 0 and then 1, while cartBump() already reads
  // 2.
  void triggerCartBumpReturnsTheOldValue() {
    CounterController controller;
    QSignalSpy bumped(&controller, &CounterController::cartBumpChanged);
    QCOMPARE(controller.triggerCartBump(), 0);
    QCOMPARE(controller.triggerCartBump(), 1);
    QCOMPARE(controller.cartBump(), 2);
    QCOMPARE(bumped.count(), 2);
    // The signal carries the new value, not the one that the call returned: the last call gave
    // back 1 and sent 2.
    QCOMPARE(bumped.last().first().toInt(), 2);
  }
};

TAVORO_TEST_MAIN(TestCounterCart)
#include "tst_counter_cart.moc"
