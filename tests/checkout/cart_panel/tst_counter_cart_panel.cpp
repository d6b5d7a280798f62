// The counter's cart lists driven as a cashier does: the painted rows' stepper, remove and swipe,
// their compact layout and price rights; the special price editor's validation, save and reset;
// the inline cart panel and the drawer over a controller with lines (clear, hold, checkout); the
// panel width's preference.
#include "screens/counter/widgets/counter_cart_panels.h"

#include "auth_test_env.h"
#include "overlay_test_window.h"
#include "app/router/app_router.h"
#include "screens/counter/checkout/checkout_screen_desktop.h"
#include "screens/counter/counter_controller.h"
#include "screens/counter/edit_cart_item_price.h"
#include "screens/counter/widgets/counter_cart_line_list.h"
#include "screens/counter/widgets/counter_cart_unit_picker.h"
#include "screens/counter/widgets/counter_picker_parts.h"
#include "screens/counter/widgets/counter_serial_pick_sheet.h"
#include "screens/counter/counter_cart_rules.h"
#include "app/services/theme_service.h"
#include "widgets/shared/overlay_colors.h"
#include "test_registry.h"
#include "widgets/shared/dialog/dialog_footer.h"
#include "widgets/shared/dialog/dialog_header.h"
#include "widgets/shared/line_elided_label.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/sidebar/panel_resize_handle.h"
#include "widgets/shared/toaster.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPainter>
#include <QTest>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// Drives the counter's cart widgets through a real CounterController: products and variants are
// built in memory, added to the cart, and acted on with mouse and key events. The rows are painted
// by a delegate instead of being child widgets, so tests ask it where a control lies, click the
// list's viewport there, then read the result back from the controller. Editors, pickers and
// dialogs are found on the top route of an OverlayTestWindow. A controller must outlive the
// widgets that hold its raw pointer, so tests declare it before them. Row geometry goes stale when
// the cart changes and is fetched again.
Variant cartPanelVariant(qint64 id, double price, std::optional<double> wholesale = std::nullopt) {
  Variant variant;
  variant.id = Id::ofInteger(id);
  variant.name = QStringLiteral("Variant %1").arg(id);
  variant.price = price;
  variant.wholesalePrice = wholesale;
  return variant;
}

Product cartPanelProduct(qint64 id = 1) {
  Product product;
  product.id = Id::ofInteger(id);
  product.name = QStringLiteral("Jasmine Tea %1").arg(id);
  return product;
}

Unit cartPanelUnit(qint64 id, const QString& name, const QString& abbreviation) {
  Unit unit;
  unit.id = Id::ofInteger(id);
  unit.name = name;
  unit.abbreviation = abbreviation;
  return unit;
}

// A variant sold by the piece (abbreviated "pieces") or by the box of 12 ("bx").
Variant cartPanelBoxedVariant(qint64 id) {
  // The piece costs 10 while a box of 12 costs 110, not 12 x 10 = 120, so the box carries a price
  // of its own.
  Variant variant = cartPanelVariant(id, 10);
  // The stored abbreviation is the long "pieces" on purpose: unitLabelShowsBesideItsChevron
  // expects the row to shorten it to "pcs".
  variant.baseUnit = cartPanelUnit(1, QStringLiteral("Piece"), QStringLiteral("pieces"));
  VariantUnit box;
  // Variant 1 gets box id 10, which keeps it apart from the variant's id and from the unit ids 1
  // and 2.
  box.id = Id::ofInteger(id * 10);
  UnitConversion conversion;
  conversion.unit = cartPanelUnit(2, QStringLiteral("Box"), QStringLiteral("bx"));
  // The conversion reads "one box holds 12 of the base unit", so it must point at the same unit as
  // the variant's baseUnit.
  conversion.conversionUnit = variant.baseUnit;
  conversion.conversionQuantity = 12;
  box.unitConversion = conversion;
  box.unitPrice = VariantUnitPrice{.price = 110.0};
  variant.variantUnits = std::vector<VariantUnit>{box};
  return variant;
}

// A paint device that keeps the strings painted on it and no pixels: what a painted row shows,
// checked without comparing images.
class PaintedTexts : public QPaintDevice {
 public:
  // One entry for each text item handed to the engine, in painting order. Checks look for a whole
  // entry, so a label matches only if it was painted as one item.
  QStringList texts;

  // QPaintDevice declares this const yet wants a non-const engine, which is why _engine is
  // mutable.
  QPaintEngine* paintEngine() const override { return &_engine; }

 protected:
  // Fixed answers in place of a real surface. The 96 dots per inch decide how point-sized fonts
  // are scaled, so text metrics on this device don't follow the machine's screen.
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
      case PdmWidth:
      case PdmHeight:
        return 4000;
      case PdmWidthMM:
      case PdmHeightMM:
        return 1000;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY:
        return 96;
      case PdmDepth:
        return 32;
      case PdmNumColors:
        return INT_MAX;
      case PdmDevicePixelRatio:
        return 1;
      case PdmDevicePixelRatioScaled:
        // Qt divides this value by the same scale to get the fractional pixel ratio, so it comes
        // out as 1.0 and agrees with the plain ratio above.
        return int(devicePixelRatioFScale());
    }
    // Reached for a metric the switch doesn't list.
    return 0;
  }

 private:
  // Receives QPainter's calls for the device. Only drawTextItem does any work; the other drawing
  // calls are accepted and dropped.
  class Engine : public QPaintEngine {
   public:
    // Claiming all features keeps QPainter from emulating missing ones, so drawing calls come here
    // directly. The owner is still under construction at this point, so its pointer is stored and
    // not used.
    explicit Engine(PaintedTexts* owner) : QPaintEngine(QPaintEngine::AllFeatures), _owner(owner) {}
    // Must report success: on false QPainter would not become active and nothing would be
    // recorded.
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    Type type() const override { return QPaintEngine::User; }
    void drawTextItem(const QPointF&, const QTextItem& item) override { _owner->texts << item.text(); }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawRects(const QRectF*, int) override {}
    void drawLines(const QLineF*, int) override {}
    void drawEllipse(const QRectF&) override {}
    void drawPoints(const QPointF*, int) override {}

   private:
    PaintedTexts* _owner;
  };
  // Declared after texts, so the list the engine writes to is built before it and destroyed after
  // it.
  mutable Engine _engine{this};
};

QPoint cartPanelCentre(const QRect& rect) { return rect.center(); }

// Nearly everything is instant, but the line flash keeps 120 ms so that a polling check can still
// catch it at full strength before the 20 ms fade. Shortening it could make
// rowControlsEditTheirLine miss the highlight.
Timings cartPanelTimings() {
  Timings t = instantOverlays();
  t.cartLineFlashFade = Milliseconds(20);
  t.cartDrawerSlide = Milliseconds(0);
  t.frame = Milliseconds(1);
  t.cartLineFlash = Milliseconds(120);
  return t;
}

}  // namespace

// Qt Test creates one instance and runs the private slots on it, so whatever a slot leaves in the
// members would be seen by the next one. init and cleanup therefore rebuild and drop them around
// every slot and every data row.
class TstCounterCartPanel : public QObject {
  Q_OBJECT

  std::unique_ptr<AuthTestEnv> _env;
  std::unique_ptr<TimingsOverride> _timings;

  // Settings are applied before the caller adds lines or builds a widget. A later change to the
  // caller's own CounterSettings reaches the controller only through another setSettings call.
  std::unique_ptr<CounterController> controllerWith(CounterSettings settings = {}) {
    auto controller = std::make_unique<CounterController>();
    controller->setSettings(settings);
    return controller;
  }

  // Returns rectangles in the viewport's coordinates, ready for a click. The row must exist, since
  // the line pointer is dereferenced unchecked. Call it again after any cart change, because rows
  // move up when one above them goes.
  CounterCartItemRow::Geometry rowGeometry(CounterCartLineList* list, int row) {
    return list->rowDelegate()->geometry(list->rowRect(row), *list->lineModel()->lineAt(row));
  }

  // The strings the row of `row` paints.
  QStringList paintedRow(CounterCartLineList* list, int row) {
    // Calls the delegate directly instead of rendering the view, so the option carries just the
    // row's rectangle and otherwise keeps its default state.
    PaintedTexts device;
    QPainter painter(&device);
    QStyleOptionViewItem option;
    option.rect = list->rowRect(row);
    list->rowDelegate()->paint(&painter, option, list->lineModel()->index(row));
    // Ends the painter before the strings are copied out, so nothing is still being painted when
    // they are read.
    painter.end();
    return device.texts;
  }

 private slots:
  void init() {
    _env = std::make_unique<AuthTestEnv>();
    // Each slot starts as a cashier, the role with no price rights of its own; tests that need an
    // admin or manager replace the profile themselves.
    _env->auth().updateProfile(userWith(QStringLiteral("Cashier")));
    _timings = std::make_unique<TimingsOverride>(cartPanelTimings());
    // The toast history is shared by the whole process. A toast left by an earlier slot would
    // break the checks that expect none or exactly one.
    Toaster::clearHistory();
  }
  void cleanup() {
    // Released in the reverse order of init: the timings were set up last and go first.
    _timings.reset();
    _env.reset();
  }

  // Walks one cart through plus, minus and remove, checking the controller after each click. The
  // steps build on each other, so their order matters.
  void rowControlsEditTheirLine() {
    auto controller = controllerWith();
    controller->addToCart(cartPanelVariant(1, 10), cartPanelProduct(1));
    controller->addToCart(cartPanelVariant(2, 20), cartPanelProduct(2));
    // Brings the second line to 2, so the plus click below makes 3 and the later minus goes back
    // to 2 instead of removing the line.
    controller->incrementQuantity(QStringLiteral("v:2"));
    CounterCartLineList list(controller.get(), CounterCartRowStyle{Qt::blue, Qt::black, Qt::gray, Qt::lightGray});
    list.resize(600, 400);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    settle();
    // The identity is "cart-line-" plus the line key, so it names the line and not its row number.
    QCOMPARE(list.lineModel()->index(1).data(CounterCartLineModel::identityRole).toString(),
             QStringLiteral("cart-line-v:2"));

    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cartPanelCentre(rowGeometry(&list, 1).plus));
    QCOMPARE(controller->cartItems().at(1).quantity, 3);
    // Polled because the highlight is driven by timers. Above 0.9 means the flash has started and
    // has not begun to fade noticeably.
    QTRY_VERIFY(list.flashLevel(QStringLiteral("v:2")) > 0.9);
    // The highlight fades out once the controller's flash ends.
    QTRY_COMPARE(list.flashLevel(QStringLiteral("v:2")), 0.0);

    // At quantity 1 the minus end removes the line.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cartPanelCentre(rowGeometry(&list, 0).minus));
    QCOMPARE(controller->cartItems().size(), 1);
    QCOMPARE(controller->cartItems().at(0).lineKey(), QStringLiteral("v:2"));
    // The list has to catch up with the removal before geometry is read again: "v:2" has moved
    // from row 1 to row 0.
    settle();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cartPanelCentre(rowGeometry(&list, 0).minus));
    QCOMPARE(controller->cartItems().at(0).quantity, 2);
    // The remove mark drops the whole line at once, although its quantity is still 2 here.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cartPanelCentre(rowGeometry(&list, 0).remove));
    QVERIFY(controller->cartItems().isEmpty());
  }

  // A swipe has to remember its line by identity and not by row. The cart is changed in mid-swipe
  // to tell the two apart.
  void swipeRemovesOnlyTheLineItStartedOn() {
    auto controller = controllerWith();
    for (int id = 1; id <= 3; ++id) controller->addToCart(cartPanelVariant(id, 10), cartPanelProduct(id));
    CounterCartLineList list(controller.get(), CounterCartRowStyle{Qt::blue, Qt::black, Qt::gray, Qt::lightGray});
    list.resize(600, 500);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    settle();
    // Row 1 holds "v:2". The rectangle is taken once and serves both drags, which works because
    // the first one leaves the list as it was.
    const QRect middle = list.rowRect(1);
    // A short drag springs back.
    drag(list.viewport(), QPoint(middle.right() - 10, middle.center().y()), QPoint(-60, 0));
    // 60 pixels is about a tenth of the 600 pixel list, too little to count as a removal.
    QCOMPARE(controller->cartItems().size(), 3);
    // The line under the press goes even when the list changed during the swipe.
    const QPoint from(middle.right() - 10, middle.center().y());
    // Mouse events carry a global position too; it is derived from this origin so that local and
    // global stay in step for every event sent.
    const QPoint origin = list.viewport()->mapToGlobal(QPoint(0, 0));
    // The events are sent one at a time because the cart must change between two moves, which the
    // drag helper used above leaves no room for.
    auto send = [&](QEvent::Type type, QPoint local, Qt::MouseButton button, Qt::MouseButtons buttons) {
      QMouseEvent event(type, QPointF(local), QPointF(origin + local), button, buttons, Qt::NoModifier);
      QApplication::sendEvent(list.viewport(), &event);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    // A move names no button of its own; the held left button appears only in the buttons state,
    // as in events from a real mouse.
    send(QEvent::MouseMove, from + QPoint(-150, 0), Qt::NoButton, Qt::LeftButton);
    // The rows become "v:2", "v:3", so row 1 is now "v:3". A swipe that remembered the row number
    // would remove that line instead of "v:2".
    controller->removeFromCart(QStringLiteral("v:1"));
    send(QEvent::MouseMove, from + QPoint(-400, 0), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, from + QPoint(-400, 0), Qt::LeftButton, Qt::NoButton);
    settle();
    // Three lines, less the one removed by call and the one swiped away, leave one.
    QCOMPARE(controller->cartItems().size(), 1);
    QCOMPARE(controller->cartItems().at(0).lineKey(), QStringLiteral("v:3"));
  }

  // Qt Test pairs this with the slot of the same name and runs that slot once per row. The two
  // widths sit on either side of the limit: 452 itself already counts as wide.
  void rowsTurnCompactBelow452_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("compact");
    QTest::newRow("451: two rows") << 451 << true;
    QTest::newRow("452: one row") << 452 << false;
  }
  void rowsTurnCompactBelow452() {
    QFETCH(int, width);
    QFETCH(bool, compact);
    auto controller = controllerWith();
    controller->addToCart(cartPanelVariant(1, 10), cartPanelProduct(1));
    CounterCartLineList list(controller.get(), CounterCartRowStyle{Qt::blue, Qt::black, Qt::gray, Qt::lightGray});
    list.resize(width, 300);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    settle();
    QCOMPARE(list.isCompact(), compact);
    const CounterCartItemRow::Geometry g = rowGeometry(&list, 0);
    // Compact: the stepper sits under the name at the left, the total under the price.
    QCOMPARE(g.stepper.top() > g.price.bottom(), compact);
    // Compact rows start the stepper 16 pixels in from the row's left edge; in the wide layout it
    // must lie somewhere else.
    QCOMPARE(g.stepper.left() == list.rowRect(0).left() + 16, compact);
    // Price and total share a left edge in both layouts, so this check doesn't depend on the flag.
    QCOMPARE(g.total.left(), g.price.left());
  }

  // Two conditions combine: special prices must be switched on, and the user must be an admin, a
  // manager or covered by the override. The last row shows that the switch wins, since an admin
  // with the override still can't edit.
  void priceIsEditableOnlyWithTheRight_data() {
    QTest::addColumn<QString>("role");
    QTest::addColumn<bool>("override");
    QTest::addColumn<bool>("special");
    QTest::addColumn<bool>("editable");
    QTest::newRow("cashier") << "Cashier" << false << true << false;
    QTest::newRow("cashier with override") << "Cashier" << true << true << true;
    QTest::newRow("admin") << "Admin" << false << true << true;
    QTest::newRow("manager") << "Manager" << false << true << true;
    QTest::newRow("admin, special prices off") << "Admin" << true << false << false;
  }
  void priceIsEditableOnlyWithTheRight() {
    QFETCH(QString, role);
    // A legal variable name: override is a keyword only in certain places, such as after a member
    // function's parameters.
    QFETCH(bool, override);
    QFETCH(bool, special);
    QFETCH(bool, editable);
    _env->auth().updateProfile(userWith(role));
    CounterSettings settings;
    settings.allowPriceOverride = override;
    settings.allowSpecialPrice = special;
    auto controller = controllerWith(settings);
    controller->addToCart(cartPanelVariant(1, 150), cartPanelProduct(1));
    OverlayTestWindow window;
    // Owned by the window through its parent, so it is not deleted here. It must live inside the
    // window for the editor's route to open there.
    auto* list = new CounterCartLineList(controller.get(), CounterCartRowStyle{Qt::blue, Qt::black, Qt::gray, Qt::lightGray},
                                         window.window.get());
    window.window->layout()->addWidget(list);
    settle();
    const QRect rect = list->rowRect(0);
    const CounterCartItemRow::Geometry g = rowGeometry(list, 0);
    // The hit test is checked first and a real click after it, so a failure tells a wrong zone
    // from a click that isn't acted on.
    const auto zone = list->rowDelegate()->zoneAt(rect, *list->lineModel()->lineAt(0), g.price.center());
    QCOMPARE(zone == CounterCartItemRow::Zone::price, editable);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, g.price.center());
    settle(6);
    // Without the right the click must open nothing at all, not merely a read-only editor.
    QCOMPARE(window.topRoute() != nullptr, editable);
    if (editable) QVERIFY(window.topRoute()->findChild<EditCartItemPriceForm*>());
  }

  // Checkout's order lines from the keyboard: Enter on a line with a serial field opens the
  // serial picker, as a press on the field does.
  void checkoutLineSerialsOpenByEnter() {
    CounterSettings settings;
    // The serial field this test opens depends on this setting; with it off a row shows at most a
    // summary of its serials.
    settings.serializedInventory = true;
    auto controller = controllerWith(settings);
    controller->addToCart(cartPanelVariant(1, 10), cartPanelProduct(1));
    OverlayTestWindow window;
    auto* list = new CheckoutOrderLineList(controller.get(), window.window.get());
    window.window->layout()->addWidget(list);
    settle();
    QVERIFY(list->focusPolicy() & Qt::TabFocus);
    list->setFocus(Qt::TabFocusReason);
    // Taking focus by Tab must itself make the first row current, as Enter acts on the current row
    // and no arrow key is pressed here.
    QTRY_COMPARE(list->currentIndex().row(), 0);
    QTest::keyClick(list, Qt::Key_Return);
    // The route is tested before it is searched, because polling starts while there may be no
    // route yet.
    QTRY_VERIFY(window.topRoute() && window.topRoute()->findChild<CounterSerialPickSheet*>());
  }

  // Checks the delegate's text and geometry functions directly, so the list is neither shown nor
  // clicked.
  void nameBlockShowsSerialsAndUnits() {
    CounterSettings settings;
    auto controller = controllerWith(settings);
    controller->addToCart(cartPanelVariant(1, 10), cartPanelProduct(1));
    // A lambda called on the spot, so the plan can be filled field by field inside the argument.
    controller->addPlanToCart([] {
      MembershipPlan plan;
      plan.id = QStringLiteral("7");
      plan.name = QStringLiteral("Gold");
      plan.price = 100.0;
      return plan;
    }());
    CounterCartLineList list(controller.get(), CounterCartRowStyle{Qt::blue, Qt::black, Qt::gray, Qt::lightGray});
    list.resize(600, 300);
    // A line that is not in the cart. It is only passed to the delegate, which lets the test give
    // it serials without going through the picker.
    CartItem restored(cartPanelProduct(1), cartPanelVariant(1, 10), {.quantity = 3});
    restored.serials = {{1, QStringLiteral("A1")}, {2, QStringLiteral("A2")}, {3, QStringLiteral("A3")}};
    // Serialized inventory off: the summary only.
    QCOMPARE(list.rowDelegate()->serialLine(restored).value_or(QString()), QStringLiteral("SN: 3 serials"));
    // A single serial is shown by its own text instead of a count, even though the quantity is
    // still 3.
    restored.serials = {{1, QStringLiteral("A1")}};
    QCOMPARE(list.rowDelegate()->serialLine(restored).value_or(QString()), QStringLiteral("SN: A1"));
    // The same delegate is asked again after the change, so it has to read the controller's
    // current settings and not a copy from when the list was built.
    settings.serializedInventory = true;
    controller->setSettings(settings);
    // Compared with the serial field's own text function and not a literal, so the painted row and
    // the field can't drift apart.
    QCOMPARE(list.rowDelegate()->serialLine(restored).value_or(QString()),
             CounterCartSerialField::textFor(restored).first);
    // A plan line: no serial field, no unit label, the stepper alone.
    const CartItem plan = controller->cartItems().at(1);
    QVERIFY(!list.rowDelegate()->showsSerialField(plan));
    // Holds even with serialized inventory switched on just above.
    QVERIFY(!list.rowDelegate()->serialLine(plan));
    // Any rectangle will do, since geometry is worked out from the rectangle and the line alone.
    QVERIFY(list.rowDelegate()->geometry(QRect(0, 0, 600, 200), plan).unit.isEmpty());
  }

  // The selling unit shows beside the stepper, its chevron after it, in both layouts: the base
  // unit's short label at first, then the box chosen in the picker. The label never shares its
  // room with the chevron or the price, and the steppers of all rows stay in one column.
  void unitLabelShowsBesideItsChevron_data() {
    QTest::addColumn<int>("width");
    QTest::newRow("wide") << 600;
    QTest::newRow("compact") << 420;
  }
  void unitLabelShowsBesideItsChevron() {
    QFETCH(int, width);
    auto controller = controllerWith();
    controller->addToCart(cartPanelBoxedVariant(1), cartPanelProduct(1));
    // Has a base unit but no other unit to choose from, so its label must show without a chevron.
    Variant plain = cartPanelVariant(2, 20);
    plain.baseUnit = cartPanelUnit(3, QStringLiteral("Kilogram"), QStringLiteral("kg"));
    controller->addToCart(plain, cartPanelProduct(2));
    OverlayTestWindow window;
    auto* list = new CounterCartLineList(controller.get(), CounterCartRowStyle{Qt::blue, Qt::black, Qt::gray, Qt::lightGray},
                                         window.window.get());
    window.window->layout()->addWidget(list);
    // The layout width is set directly because the list sits in a window's layout, where resizing
    // it would not last.
    list->setCompactWidth(width);
    settle();
    // Ties the data rows to the same limit as rowsTurnCompactBelow452: 420 is compact, 600 is not.
    QCOMPARE(list->isCompact(), width < 452);

    // Checks one row's label by geometry and by what is really painted. From left to right the
    // order must be stepper, unit, price, with the chevron inside the unit area and after its
    // text.
    const auto checkRow = [&](int row, const QString& label, bool chevron) {
      const CounterCartItemRow::Geometry g = rowGeometry(list, row);
      QCOMPARE(g.unitText, label);
      // On failure the message lists every string the row painted, which shows at once what stood
      // there instead of the label.
      QVERIFY2(paintedRow(list, row).contains(label), qPrintable(paintedRow(list, row).join(" | ")));
      QVERIFY(g.unit.contains(g.unitTextRect));
      QVERIFY(g.unit.left() > g.stepper.right());
      QVERIFY(g.unit.right() < g.price.left());
      QCOMPARE(!g.chevron.isEmpty(), chevron);
      if (chevron) {
        QVERIFY(g.chevron.left() > g.unitTextRect.right());
        QVERIFY(g.unit.contains(g.chevron));
      }
    };
    checkRow(0, QStringLiteral("pcs"), true);
    checkRow(1, QStringLiteral("kg"), false);
    // A failed check inside the lambda returns from the lambda only. Without this line the test
    // would go on to click a row already known to be wrong.
    if (QTest::currentTestFailed()) return;

    // The label opens the picker; the box row chooses the box.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowGeometry(list, 0).unitTextRect.center());
    settle(6);
    auto* picker = window.topRoute() ? window.topRoute()->findChild<CounterCartUnitPicker*>() : nullptr;
    QVERIFY(picker);
    // The base unit and the box, in that order, so index 1 below is the box.
    QCOMPARE(picker->optionRows().size(), 2);
    QTest::mouseClick(picker->optionRows().at(1), Qt::LeftButton);
    settle(6);
    QVERIFY(controller->cartItems().at(0).selectedUnit);
    checkRow(0, QStringLiteral("bx"), true);
    checkRow(1, QStringLiteral("kg"), false);
    // The two rows carry different labels, and only one has a chevron, yet neither may push its
    // stepper sideways.
    QCOMPARE(rowGeometry(list, 0).stepper.left(), rowGeometry(list, 1).stepper.left());
  }

  // Every row starts from a catalogue price of 150 and a special price of 99. Rejected input must
  // leave the 99 in place, and input equal to the catalogue price must clear it.
  void editorValidatesAndSaves_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");
    QTest::addColumn<double>("special");  // negative: no special price afterwards
    QTest::newRow("150.00: catalogue price") << "150.00" << "" << -1.0;
    // Only 0.00005 below 150, which is close enough to count as the catalogue price, so no special
    // price is kept.
    QTest::newRow("149.99995: catalogue price") << "149.99995" << "" << -1.0;
    QTest::newRow("120") << "120" << "" << 120.0;
    // Zero must be stored as a real special price and not be mistaken for "none".
    QTest::newRow("0 is a price") << "0" << "" << 0.0;
    QTest::newRow("-5") << "-5" << "Price cannot be negative" << 99.0;
    QTest::newRow("abc") << "abc" << "Enter a valid number" << 99.0;
    QTest::newRow("empty") << "" << "Price is required" << 99.0;
  }
  void editorValidatesAndSaves() {
    QFETCH(QString, text);
    QFETCH(QString, error);
    QFETCH(double, special);
    _env->auth().updateProfile(userWith(QStringLiteral("Admin")));
    CounterSettings settings;
    settings.allowSpecialPrice = true;
    auto controller = controllerWith(settings);
    controller->addToCart(cartPanelVariant(1, 150), cartPanelProduct(1));
    // Stored beforehand so that a rejected save can be told from one that cleared the price.
    controller->setSpecialPrice(QStringLiteral("v:1"), 99.0);
    EditCartItemPriceForm form(controller.get(), controller->cartItems().at(0));
    form.show();
    QCOMPARE(form.priceInput()->text(), QStringLiteral("99"));
    // The editor opens filled in, so the field is emptied first. For the "empty" row nothing is
    // typed after this and Return submits a blank.
    form.priceInput()->lineEdit()->clear();
    QTest::keyClicks(form.priceInput()->lineEdit(), text);
    QTest::keyClick(form.priceInput()->lineEdit(), Qt::Key_Return);
    QCOMPARE(form.priceInput()->errorText(), error);
    const std::optional<double> stored = controller->cartItems().at(0).specialUnitPrice;
    if (special < 0) {
      QVERIFY(!stored);
    } else {
      // The fallback of -1 matches none of the expected prices, so a missing special price fails
      // here.
      QCOMPARE(stored.value_or(-1), special);
    }
    // Text that is no number must still leave a way back to the catalogue price.
    if (text == QLatin1String("abc")) QVERIFY(form.resetButton()->isEnabled());
  }

  // The figures follow from 2 pieces, a wholesale price of 150 and a special price of 120.50: the
  // line total is 2 x 120.50 = 241, and the struck total is 2 x 150 = 300. The retail price of 200
  // must not appear, since the cart uses wholesale.
  void editorOpensWithTheLinePriceAndResets() {
    _env->auth().updateProfile(userWith(QStringLiteral("Admin")));
    CounterSettings settings;
    settings.allowSpecialPrice = true;
    settings.showWholesalePrice = true;
    auto controller = controllerWith(settings);
    controller->addToCart(cartPanelVariant(1, 200, 150), cartPanelProduct(1));
    controller->incrementQuantity(QStringLiteral("v:1"));
    controller->setUseWholesale(true);
    controller->setSpecialPrice(QStringLiteral("v:1"), 120.5);

    EditCartItemPriceForm panel(controller.get(), controller->cartItems().at(0));
    QCOMPARE(panel.priceInput()->text(), QStringLiteral("120.50"));
    QCOMPARE(panel.referenceLabel()->text(), QStringLiteral("SRP: ₱ 150 (wholesale)"));
    QCOMPARE(panel.lineTotalLabel()->text(), QStringLiteral("Line total: ₱ 241.00"));
    QVERIFY(!panel.struckTotalLabel()->isHidden());
    QCOMPARE(panel.struckTotalLabel()->text(), QStringLiteral("₱ 300.00"));
    QVERIFY(panel.resetButton()->isEnabled());
    // Puts the wholesale 150 back in the field. The price then equals the catalogue's, so there is
    // nothing left to reset and no higher total to strike out.
    panel.resetToCatalog();
    QCOMPARE(panel.priceInput()->text(), QStringLiteral("150"));
    QVERIFY(!panel.resetButton()->isEnabled());
    QVERIFY(panel.struckTotalLabel()->isHidden());
    // Nothing is stored until Apply.
    QCOMPARE(controller->cartItems().at(0).specialUnitPrice.value_or(-1), 120.5);

    // Built from the same line, still at 120.50 as the reset was not applied. This look writes
    // amounts with no space after the peso sign.
    EditCartItemPriceForm sheet(controller.get(), controller->cartItems().at(0), EditCartItemPriceForm::Look::sheet);
    QCOMPARE(sheet.referenceLabel()->text(), QStringLiteral("SRP: ₱150 (wholesale)"));
    QCOMPARE(sheet.lineTotalLabel()->text(), QStringLiteral("Line total: ₱241.00"));
  }

  void panelFollowsTheCartAndSettings() {
    auto controller = controllerWith();
    CounterInlineCartPanel panel(controller.get());
    panel.resize(520, 700);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    // isHidden tells whether the widget itself was hidden, whatever its parents' state, so it fits
    // widgets that are switched on and off one by one.
    QVERIFY(!panel.emptyState()->isHidden());
    QVERIFY(panel.clearAllButton()->isHidden());
    QVERIFY(panel.footer()->isHidden());

    controller->addToCart(cartPanelVariant(1, 9.5), cartPanelProduct(1));
    controller->incrementQuantity(QStringLiteral("v:1"));
    controller->incrementQuantity(QStringLiteral("v:1"));
    QVERIFY(panel.lineList()->isVisible());
    QVERIFY(!panel.clearAllButton()->isHidden());
    // Three pieces at 9.50 make 28.50.
    QCOMPARE(panel.subtotalLabel()->text(), QStringLiteral("₱ 28.50"));
    QVERIFY(!panel.holdButton()->isHidden());
    QCOMPARE(panel.checkoutButton()->objectName(), QStringLiteral("cart_checkout_button"));
    QVERIFY(panel.checkoutButton()->isEnabled());

    CounterSettings settings;
    settings.saveCarts = false;
    controller->setSettings(settings);
    QVERIFY(panel.holdButton()->isHidden());
    // Hiding the button changes the layout only once pending events have run, so the width is read
    // after this.
    settle();
    // Without "Hold" the checkout button takes the whole row.
    QVERIFY(panel.checkoutButton()->width() >= panel.footer()->width() - 40);

    settings.saveCarts = true;
    // With the point of sale disabled both buttons stay on show but must do nothing.
    settings.posDisabled = true;
    controller->setSettings(settings);
    // The button found by name must be the same object as before, so settings changes update it in
    // place.
    QCOMPARE(panel.findChild<QAbstractButton*>(QStringLiteral("cart_checkout_button")), panel.checkoutButton());
    // A phone-sized panel: checkout is the page "/pos/checkout" on the router.
    AppRouter router(_env->auth());
    QTest::mouseClick(panel.checkoutButton(), Qt::LeftButton);
    QTest::mouseClick(panel.holdButton(), Qt::LeftButton);
    settle();
    QVERIFY(!panel.checkoutButton()->isEnabled());
    QVERIFY(!panel.holdButton()->isEnabled());
    QVERIFY(router.currentLocation() != QStringLiteral("/pos/checkout"));
    // A hold attempt without a store would report "Could not hold cart", as
    // failedHoldSaysSoAndKeepsTheCart shows, so an empty history means none was started.
    QVERIFY(Toaster::history().isEmpty());

    // The same click now has to work, which proves that the earlier one was stopped by the setting
    // and not by a missing router.
    settings.posDisabled = false;
    controller->setSettings(settings);
    QTest::mouseClick(panel.checkoutButton(), Qt::LeftButton);
    QTRY_COMPARE(router.currentLocation(), QStringLiteral("/pos/checkout"));
  }

  // A theme change after the panel is built re-colours its rows and its labels.
  void panelFollowsATheme() {
    ThemeService theme;
    auto controller = controllerWith();
    CounterInlineCartPanel panel(controller.get());
    controller->addToCart(cartPanelVariant(1, 9.5), cartPanelProduct(1));
    auto* title = panel.findChild<QLabel*>(QStringLiteral("cart_title"));
    QVERIFY(title);
    // Remembered before the toggle as the reference for both the change to dark and the way back.
    const QColor lightText = panel.lineList()->rowStyle().text;
    QCOMPARE(title->palette().color(QPalette::WindowText), lightText);
    theme.toggleTheme();
    QVERIFY(theme.isDarkMode());
    QVERIFY(panel.lineList()->rowStyle().text != lightText);
    // overlay::text() is read after the toggle, so it gives the dark colour. Being different from
    // the light one would not be enough.
    QCOMPARE(panel.lineList()->rowStyle().text, overlay::text());
    QCOMPARE(title->palette().color(QPalette::WindowText), overlay::text());
    theme.toggleTheme();
    QCOMPARE(panel.lineList()->rowStyle().text, lightText);
  }

  void clearAllAsksFirst() {
    auto controller = controllerWith();
    controller->addToCart(cartPanelVariant(1, 10), cartPanelProduct(1));
    OverlayTestWindow window;
    auto* panel = new CounterInlineCartPanel(controller.get(), window.window.get());
    window.window->layout()->addWidget(panel);
    settle();
    // Cancelling comes first on purpose: the cart must survive it, and the button must be able to
    // ask a second time. Swapping the two would leave nothing to cancel.
    for (const bool confirm : {false, true}) {
      QTest::mouseClick(panel->clearAllButton(), Qt::LeftButton);
      settle(6);
      auto* dialog = window.topRoute() ? window.topRoute()->findChild<WarningDialog*>() : nullptr;
      QVERIFY(dialog);
      QStringList texts;
      for (QLabel* label : dialog->findChildren<QLabel*>()) texts << label->text();
      auto* header = dialog->findChild<DialogHeader*>();
      QVERIFY(header);
      QCOMPARE(header->titleLabel()->text(), QStringLiteral("Clear cart"));
      QVERIFY(texts.contains(QStringLiteral("Remove all items from the cart?")));
      // The primary button confirms and the secondary one backs out.
      QAbstractButton* button = confirm ? dialog->footer()->primaryButton() : dialog->footer()->secondaryButton();
      QTest::mouseClick(button, Qt::LeftButton);
      settle(6);
      QCOMPARE(controller->cartItems().isEmpty(), confirm);
    }
    QVERIFY(!panel->emptyState()->isHidden());
  }

  void failedHoldSaysSoAndKeepsTheCart() {
    auto controller = controllerWith();
    controller->addToCart(cartPanelVariant(1, 10), cartPanelProduct(1));
    CounterInlineCartPanel panel(controller.get());
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    // No server cart can be made here (no store): the hold reports false.
    QTest::mouseClick(panel.holdButton(), Qt::LeftButton);
    // Polled, so the test doesn't depend on how soon the hold reports its result.
    QTRY_COMPARE(Toaster::history().size(), 1);
    QCOMPARE(Toaster::history().at(0).message, QStringLiteral("Could not hold cart"));
    QCOMPARE(controller->cartItems().size(), 1);
  }

  // Uses a 400 pixel window, below the 452 limit, so the drawer fills the width and its rows are
  // compact.
  void drawerClosesThenChecksOut() {
    auto controller = controllerWith();
    controller->addToCart(cartPanelVariant(1, 10), cartPanelProduct(1));
    OverlayTestWindow window(QSize(400, 800));
    AppRouter router(_env->auth());
    // A QPointer turns null if the closing route is deleted, so isClosed can be asked afterwards
    // without touching a dead object.
    QPointer<OverlayRoute> route = CounterCartSheet::open(window.window.get(), controller.get());
    settle(4);
    auto* sheet = route->findChild<CounterCartSheet*>();
    QVERIFY(sheet);
    QCOMPARE(sheet->width(), 400);
    QVERIFY(sheet->lineList()->isCompact());
    // The close mark leaves the cart alone.
    QTest::mouseClick(sheet->closeButton(), Qt::LeftButton);
    settle(4);
    QVERIFY(isClosed(route));
    QCOMPARE(controller->cartItems().size(), 1);

    route = CounterCartSheet::open(window.window.get(), controller.get());
    settle(4);
    // Looked up again because the earlier pointer belongs to the drawer that was closed.
    sheet = route->findChild<CounterCartSheet*>();
    QTest::mouseClick(sheet->checkoutButton(), Qt::LeftButton);
    // Straight after the click the page has not changed yet; it changes while the test polls, and
    // by then the drawer must be closed.
    QVERIFY(router.currentLocation() != QStringLiteral("/pos/checkout"));
    QTRY_COMPARE(router.currentLocation(), QStringLiteral("/pos/checkout"));
    QVERIFY(isClosed(route));
  }

  void panelWidthIsStoredOnlyAtDragEnd() {
    // A stored width near 420 is treated like the old default and loads as 520, so 420.3 makes a
    // marker that is easy to recognise in the preference below.
    Preferences::setText(QString::fromLatin1(counter_cart::cartPanelWidthKey), QStringLiteral("420.3"));
    CounterCartPanelWidth width;
    width.load();
    QCOMPARE(width.width(), 520.0);
    // The test owns the handle. The callback supplies the available width, here the same 1000 as
    // in the direct onDrag call.
    std::unique_ptr<PanelResizeHandle> handle(width.buildResizeHandle([] { return 1000.0; }));
    handle->resize(12, 400);
    handle->show();
    QVERIFY(QTest::qWaitForWindowExposed(handle.get()));
    // Moving left widens the panel: 520 + 100 = 620, which is held to 480 for an available width
    // of 1000.
    width.onDrag(-100, 1000);
    QCOMPARE(width.width(), 480.0);
    // The width has changed in memory, but the stored text must stay as it was until the drag is
    // finished.
    QCOMPARE(Preferences::text(QString::fromLatin1(counter_cart::cartPanelWidthKey)).value_or(QString()),
             QStringLiteral("420.3"));
    // Presses the middle of the 12 pixel handle and goes 60 to the right: 480 - 60 = 420. The
    // release stores it as a whole number.
    drag(handle.get(), QPoint(6, 200), QPoint(60, 0));
    QCOMPARE(width.width(), 420.0);
    QCOMPARE(Preferences::text(QString::fromLatin1(counter_cart::cartPanelWidthKey)).value_or(QString()),
             QStringLiteral("420"));
    // 420 is read back as the old default.
    CounterCartPanelWidth reopened;
    reopened.load();
    QCOMPARE(reopened.width(), 520.0);
  }
};

// Supplies the test's entry point. The .moc include that follows is needed because the Q_OBJECT
// class is defined in a .cpp file.
TAVORO_TEST_MAIN(TstCounterCartPanel)
#include "tst_counter_cart_panel.moc"
