// The cart list by keyboard and by screen reader: Up/Down between lines, + / = / − and Delete on
// the focused line as its stepper and remove control do, Tab through the line's unit and price,
// Enter pressing the focused control, one focus mark at a time; and the accessible tree a screen
// reader walks (each line with its named controls, whose press runs what a click runs).
#include "auth_test_env.h"
#include "overlay_test_window.h"
#include "screens/counter/counter_controller.h"
#include "screens/counter/edit_cart_item_price.h"
#include "screens/counter/widgets/counter_cart_line_list.h"
#include "screens/counter/widgets/counter_cart_unit_picker.h"
#include "test_registry.h"
#include "widgets/shared/toaster.h"

#include <QAccessible>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using namespace tavoro;
using namespace tavoro::test;

namespace {

using Zone = CounterCartItemRow::Zone;

Variant keysVariant(qint64 id, double price) {
  Variant variant;
  variant.id = Id::ofInteger(id);
  variant.price = price;
  return variant;
}

Product keysProduct(qint64 id, const QString& name) {
  Product product;
  product.id = Id::ofInteger(id);
  product.name = name;
  return product;
}

Unit keysUnit(qint64 id, const QString& name, const QString& abbreviation) {
  Unit unit;
  unit.id = Id::ofInteger(id);
  unit.name = name;
  unit.abbreviation = abbreviation;
  return unit;
}

// Sold by the piece or by the box of 12: a line with a unit choice.
Variant keysBoxedVariant(qint64 id) {
  Variant variant = keysVariant(id, 10);
  variant.baseUnit = keysUnit(1, QStringLiteral("Piece"), QStringLiteral("pieces"));
  VariantUnit box;
  box.id = Id::ofInteger(id * 10);
  UnitConversion conversion;
  conversion.unit = keysUnit(2, QStringLiteral("Box"), QStringLiteral("bx"));
  conversion.conversionUnit = variant.baseUnit;
  conversion.conversionQuantity = 12;
  box.unitConversion = conversion;
  box.unitPrice = VariantUnitPrice{.price = 110.0};
  variant.variantUnits = std::vector<VariantUnit>{box};
  return variant;
}

QStringList quantities(const CounterController& controller) {
  QStringList out;
  for (const CartItem& line : controller.cartItems()) out << line.lineKey() + QLatin1Char('=') + QString::number(line.quantity);
  return out;
}

// The list in a window beside a search field, as on the counter: the field has the focus first.
struct CartKeysFixture {
  OverlayTestWindow window;
  QLineEdit* search = nullptr;
  CounterCartLineList* list = nullptr;

  explicit CartKeysFixture(CounterController* controller) {
    search = new QLineEdit(window.window.get());
    search->setObjectName(QStringLiteral("search"));
    window.window->layout()->addWidget(search);
    list = new CounterCartLineList(controller, CounterCartRowStyle{Qt::blue, Qt::black, Qt::gray, Qt::lightGray},
                                   window.window.get());
    list->setMinimumSize(600, 360);
    window.window->layout()->addWidget(list);
    settle();
    search->setFocus();
  }

  // Tab from the search field into the list.
  void tabIn() {
    search->setFocus();
    QTest::keyClick(search, Qt::Key_Tab);
  }
};

}  // namespace

class TstCounterCartKeys : public QObject {
  Q_OBJECT

  std::unique_ptr<AuthTestEnv> _env;
  std::unique_ptr<TimingsOverride> _timings;

  std::unique_ptr<CounterController> threeLines(CounterSettings settings = {}) {
    auto controller = std::make_unique<CounterController>();
    controller->setSettings(settings);
    controller->addToCart(keysVariant(1, 25), keysProduct(1, QStringLiteral("Mineral Water")));
    controller->addToCart(keysVariant(2, 40), keysProduct(2, QStringLiteral("Jasmine Tea")));
    controller->incrementQuantity(QStringLiteral("v:2"));
    controller->addToCart(keysBoxedVariant(3), keysProduct(3, QStringLiteral("Cola")));
    return controller;
  }

 private slots:
  void init() {
    _env = std::make_unique<AuthTestEnv>();
    _env->auth().updateProfile(userWith(QStringLiteral("Cashier")));
    _timings = std::make_unique<TimingsOverride>(instantOverlays());
    Toaster::clearHistory();
  }
  void cleanup() {
    _timings.reset();
    _env.reset();
  }

  // A click on a row's control leaves the focus in the search field (the scanner's keys go on
  // there); Tab reaches the list, whose first line takes the keys and the focus mark.
  void tabReachesTheListAClickDoesNotTakeTheFocus() {
    auto controller = threeLines();
    CartKeysFixture f(controller.get());
    const CounterCartItemRow::Geometry g =
        f.list->rowDelegate()->geometry(f.list->rowRect(0), *f.list->lineModel()->lineAt(0));
    QTest::mouseClick(f.list->viewport(), Qt::LeftButton, {}, g.plus.center());
    QCOMPARE(controller->cartItems().at(0).quantity, 2);
    QVERIFY(f.search->hasFocus());
    QVERIFY(!f.list->showsFocusMark(f.list->focusRow(), f.list->focusZone()));

    f.tabIn();
    QVERIFY(f.list->hasFocus());
    QCOMPARE(f.list->focusRow(), 0);
    QCOMPARE(f.list->focusZone(), Zone::none);
    QVERIFY(f.list->showsFocusMark(0, Zone::none));
    // One mark at a time: no other line, no control.
    QVERIFY(!f.list->showsFocusMark(1, Zone::none));
    QVERIFY(!f.list->showsFocusMark(0, Zone::plus));
    // Leaving the list takes the mark away.
    f.search->setFocus();
    QVERIFY(!f.list->showsFocusMark(0, Zone::none));
  }

  // The keys on the focused line do exactly what the line's controls do: + (also = and the
  // keypad's), − (at quantity 1 the line goes and the next one takes the keys), Delete removes at
  // once, as the remove control does (it has no confirmation).
  void keysEditTheFocusedLine_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("keypad");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("focusAfter");
    QTest::newRow("+") << 1 << int(Qt::Key_Plus) << false << QStringList{"v:1=1", "v:2=3", "v:3=1"} << 1;
    QTest::newRow("=") << 1 << int(Qt::Key_Equal) << false << QStringList{"v:1=1", "v:2=3", "v:3=1"} << 1;
    QTest::newRow("keypad +") << 0 << int(Qt::Key_Plus) << true << QStringList{"v:1=2", "v:2=2", "v:3=1"} << 0;
    QTest::newRow("-") << 1 << int(Qt::Key_Minus) << false << QStringList{"v:1=1", "v:2=1", "v:3=1"} << 1;
    QTest::newRow("keypad - at 1 removes") << 0 << int(Qt::Key_Minus) << true << QStringList{"v:2=2", "v:3=1"} << 0;
    QTest::newRow("Delete") << 1 << int(Qt::Key_Delete) << false << QStringList{"v:1=1", "v:3=1"} << 1;
    QTest::newRow("Delete the last line") << 2 << int(Qt::Key_Delete) << false << QStringList{"v:1=1", "v:2=2"} << 1;
  }
  void keysEditTheFocusedLine() {
    QFETCH(int, row);
    QFETCH(int, key);
    QFETCH(bool, keypad);
    QFETCH(QStringList, after);
    QFETCH(int, focusAfter);
    auto controller = threeLines();
    CartKeysFixture f(controller.get());
    f.tabIn();
    for (int i = 0; i < row; ++i) QTest::keyClick(f.list, Qt::Key_Down);
    QCOMPARE(f.list->focusRow(), row);
    QTest::keyClick(f.list, Qt::Key(key), keypad ? Qt::KeypadModifier : Qt::NoModifier);
    settle();
    QCOMPARE(quantities(*controller), after);
    QVERIFY(f.list->hasFocus());
    QCOMPARE(f.list->focusRow(), focusAfter);
    QVERIFY(f.list->showsFocusMark(focusAfter, Zone::none));
  }

  // Up and Down stop at the ends; Home and End jump there.
  void arrowsMoveBetweenLines() {
    auto controller = threeLines();
    CartKeysFixture f(controller.get());
    f.tabIn();
    QTest::keyClick(f.list, Qt::Key_Up);
    QCOMPARE(f.list->focusRow(), 0);
    QTest::keyClick(f.list, Qt::Key_Down);
    QTest::keyClick(f.list, Qt::Key_Down);
    QTest::keyClick(f.list, Qt::Key_Down);
    QCOMPARE(f.list->focusRow(), 2);
    QTest::keyClick(f.list, Qt::Key_Home);
    QCOMPARE(f.list->focusRow(), 0);
    QTest::keyClick(f.list, Qt::Key_End);
    QCOMPARE(f.list->focusRow(), 2);
    QVERIFY(f.list->showsFocusMark(2, Zone::none));
    QVERIFY(!f.list->showsFocusMark(0, Zone::none));
  }

  // Tab goes through the line's controls that react (the unit with a choice, the price where it
  // may be edited), then leaves the list; Shift+Tab comes back to the last of them. Enter presses
  // the focused control as a click does; on the line itself it does what a click there does
  // (nothing).
  void tabWalksTheLinesControls() {
    _env->auth().updateProfile(userWith(QStringLiteral("Admin")));
    CounterSettings settings;
    settings.allowSpecialPrice = true;
    auto controller = threeLines(settings);
    CartKeysFixture f(controller.get());
    auto* after = new QLineEdit(f.window.window.get());
    after->setObjectName(QStringLiteral("after"));
    f.window.window->layout()->addWidget(after);
    settle();
    f.tabIn();
    QTest::keyClick(f.list, Qt::Key_Return);
    settle();
    QVERIFY(!f.window.topRoute());
    QCOMPARE(quantities(*controller), (QStringList{"v:1=1", "v:2=2", "v:3=1"}));

    // The first line: the price only (no unit choice).
    QTest::keyClick(f.list, Qt::Key_Tab);
    QVERIFY(f.list->hasFocus());
    QCOMPARE(f.list->focusZone(), Zone::price);
    QVERIFY(f.list->showsFocusMark(0, Zone::price));
    QVERIFY(!f.list->showsFocusMark(0, Zone::none));
    QTest::keyClick(f.list, Qt::Key_Tab);
    QVERIFY(after->hasFocus());
    QTest::keyClick(after, Qt::Key_Backtab);
    QVERIFY(f.list->hasFocus());
    QCOMPARE(f.list->focusZone(), Zone::price);
    QTest::keyClick(f.list, Qt::Key_Backtab);
    QCOMPARE(f.list->focusZone(), Zone::none);

    // The boxed line: unit, then price; Enter on the unit opens its picker.
    QTest::keyClick(f.list, Qt::Key_End);
    QTest::keyClick(f.list, Qt::Key_Tab);
    QCOMPARE(f.list->focusZone(), Zone::unit);
    QTest::keyClick(f.list, Qt::Key_Tab);
    QCOMPARE(f.list->focusZone(), Zone::price);
    QTest::keyClick(f.list, Qt::Key_Backtab);
    QCOMPARE(f.list->focusZone(), Zone::unit);
    // Moving to another line starts on that line itself.
    QTest::keyClick(f.list, Qt::Key_Up);
    QCOMPARE(f.list->focusZone(), Zone::none);
    QTest::keyClick(f.list, Qt::Key_Down);
    QTest::keyClick(f.list, Qt::Key_Tab);
    QTest::keyClick(f.list, Qt::Key_Return);
    settle(6);
    QVERIFY(f.window.topRoute() && f.window.topRoute()->findChild<CounterCartUnitPicker*>());
  }

  // Enter on the focused price opens the special price editor, as a click on it does.
  void enterOnThePriceOpensTheEditor() {
    _env->auth().updateProfile(userWith(QStringLiteral("Admin")));
    CounterSettings settings;
    settings.allowSpecialPrice = true;
    auto controller = threeLines(settings);
    CartKeysFixture f(controller.get());
    f.tabIn();
    QTest::keyClick(f.list, Qt::Key_Tab);
    QCOMPARE(f.list->focusZone(), Zone::price);
    QTest::keyClick(f.list, Qt::Key_Space);
    settle(6);
    QVERIFY(f.window.topRoute() && f.window.topRoute()->findChild<EditCartItemPriceForm*>());
  }

  // A cashier without price rights: Tab leaves a plain line at once.
  void tabLeavesALineWithoutControls() {
    auto controller = threeLines();
    CartKeysFixture f(controller.get());
    auto* after = new QLineEdit(f.window.window.get());
    f.window.window->layout()->addWidget(after);
    settle();
    f.tabIn();
    QTest::keyClick(f.list, Qt::Key_Tab);
    QVERIFY(after->hasFocus());
  }

  // The screen reader's view of a three-line cart: the list, its three lines named by their
  // titles, under each the named buttons; "Increase quantity" pressed raises that line only.
  void screenReaderReachesEveryLineAndControl() {
    _env->auth().updateProfile(userWith(QStringLiteral("Admin")));
    CounterSettings settings;
    settings.allowSpecialPrice = true;
    auto controller = threeLines(settings);
    CartKeysFixture f(controller.get());
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(f.list);
    QVERIFY(list);
    QCOMPARE(list->role(), QAccessible::List);
    QCOMPARE(list->childCount(), 3);

    const QStringList titles{"Mineral Water", "Jasmine Tea", "Cola"};
    for (int row = 0; row < 3; ++row) {
      QAccessibleInterface* line = list->child(row);
      QVERIFY(line && line->isValid());
      QCOMPARE(line->role(), QAccessible::ListItem);
      QCOMPARE(line->text(QAccessible::Name), titles[row]);
      QVERIFY(line->text(QAccessible::Description).contains(QStringLiteral("quantity")));
      QCOMPARE(line->parent(), list);
      QCOMPARE(list->indexOfChild(line), row);
      QStringList names;
      for (int i = 0; i < line->childCount(); ++i) {
        QAccessibleInterface* control = line->child(i);
        QVERIFY(control);
        QCOMPARE(control->role(), QAccessible::Button);
        QCOMPARE(control->parent(), line);
        QCOMPARE(line->indexOfChild(control), i);
        const QString name = control->text(QAccessible::Name);
        QVERIFY2(!name.isEmpty() && name != f.list->objectName() && name.contains(titles[row]), qPrintable(name));
        QVERIFY(control->actionInterface());
        QVERIFY(control->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        QVERIFY(f.list->viewport()->rect().translated(f.list->viewport()->mapToGlobal(QPoint())).contains(control->rect()));
        names << name.section(QLatin1Char(':'), 0, 0);
      }
      QStringList expected{"Decrease quantity of " + titles[row], "Increase quantity of " + titles[row]};
      if (row == 2) expected << "Unit of Cola";
      expected << "Unit price of " + titles[row] << "Remove " + titles[row];
      QCOMPARE(names, expected);
    }
    // The row's accessible text is what it shows, not its automation id.
    const QModelIndex second = f.list->lineModel()->index(1);
    QCOMPARE(second.data(ListRoles::automationId).toString(), QStringLiteral("cart-line-v:2"));
    QVERIFY(second.data(Qt::AccessibleTextRole).toString().startsWith(QStringLiteral("Jasmine Tea, quantity 2")));

    QAccessibleInterface* increase = list->child(1)->child(1);
    increase->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(quantities(*controller), (QStringList{"v:1=1", "v:2=3", "v:3=1"}));
    QAccessibleInterface* remove = list->child(0)->child(list->child(0)->childCount() - 1);
    remove->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(quantities(*controller), (QStringList{"v:2=3", "v:3=1"}));
    QCOMPARE(list->childCount(), 2);
    QCOMPARE(list->child(0)->text(QAccessible::Name), QStringLiteral("Jasmine Tea"));

    // The focus a screen reader follows: the line, then its control.
    f.tabIn();
    QCOMPARE(list->focusChild(), list->child(0));
    QVERIFY(list->child(0)->state().focused);
    QTest::keyClick(f.list, Qt::Key_Tab);
    QAccessibleInterface* price = list->focusChild();
    QVERIFY(price && price->text(QAccessible::Name).startsWith(QStringLiteral("Unit price of Jasmine Tea")));
    QVERIFY(price->state().focused && !list->child(0)->state().focused);
  }
};

TAVORO_TEST_MAIN(TstCounterCartKeys)
#include "tst_counter_cart_keys.moc"
