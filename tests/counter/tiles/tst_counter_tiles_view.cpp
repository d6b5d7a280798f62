// The painted catalogue over a controller loaded from the fake server, clicked with the mouse:
// tile taps add lines by the tap rule (or open the picker), the information icon opens details
// and never adds, plans add plan lines, a further page inserts rows; and the source segments,
// the input-mode menu and the wholesale switch.
#include <QtTest>

#include <QMenu>
#include <QToolButton>

#include "await_task.h"
#include "app/config/colors_config.h"
#include "app/config/timings.h"
#include "widgets/shared/catalog/variant_details_sheet.h"
#include "counter/catalog/counter_catalog_test_env.h"
#include "overlay_test_window.h"
#include "screens/counter/widgets/counter_catalog_tiles.h"
#include "screens/counter/widgets/counter_controls.h"
#include "screens/counter/widgets/counter_variant_picker.h"
#include "screens/counter/widgets/product_details_dialog.h"
#include "widgets/shared/forms/app_switch.h"
#include "test_registry.h"

using namespace tavoro;
using namespace tavoro::test;

namespace {

// Runs the catalogue grid, source buttons, input-mode menu and wholesale switch on real widgets,
// mostly with a controller fed by canned server replies. In the catalogue tests settings and
// replies must be registered before init, which loads the first page. A grid that is to be clicked
// must then be shown and laid out, because the click position comes from its visual rects. Results
// are read back from the controller's cart, the tile model's roles and the open overlays. Changes
// that arrive through the event loop are awaited with QTRY macros.
Json tilesPage(Json items, bool hasNext = false) {
  return Json{{"data", Json{{"data", std::move(items)}, {"total", 100}, {"page", 1}, {"last_page", hasNext ? 2 : 1},
                            {"limit", 20}, {"has_next_page", hasNext}, {"has_previous_page", false}}}};
}

// Tea (one variant in stock), Mug (two in stock: the picker), Cap (5 on hand, 5 reserved).
Json tilesShelf() {
  // A product with one variant is listed under that variant's key, so Tea and Cap are found as
  // variant-11 and variant-31, but Mug as product-2.
  return Json::array(
      {Json{{"id", 1}, {"name", "Tea"}, {"variants", Json::array({Json{{"id", 11}, {"name", "Default"}, {"price", 5},
                                                                       {"total_quantity", 3}}})}},
       Json{{"id", 2}, {"name", "Mug"},
            {"variants", Json::array({Json{{"id", 21}, {"name", "Red"}, {"total_quantity", 1}},
                                      Json{{"id", 22}, {"name", "Blue"}, {"total_quantity", 1}}})}},
       Json{{"id", 3}, {"name", "Cap"},
            {"variants", Json::array({Json{{"id", 31}, {"name", "One"}, {"total_quantity", 5},
                                           {"total_reserved_quantity", 5}}})}}});
}

// Answers the category and brand requests with empty lists; the two lists sit under different keys
// inside data.
void tilesChips(CounterCatalogEnv& env) {
  env.server.on("GET", kCatalogCategoriesPath).reply(200, Json{{"data", Json{{"categories", Json::array()}}}});
  env.server.on("GET", kCatalogBrandsPath).reply(200, Json{{"data", Json{{"brands", Json::array()}}}});
}

// Finds a tile by its key, so tests need not rely on row positions. Returns -1 when no tile has
// the key.
int tileRowOf(const CounterCatalogTileModel* model, const QString& tileKey) {
  for (int r = 0; r < model->rowCount(); ++r)
    if (model->index(r).data(CounterCatalogTileModel::tileKeyRole).toString() == tileKey) return r;
  return -1;
}

// The point is in viewport coordinates, like visualRect; without one the click lands 20 pixels
// below the tile's centre. On failure QVERIFY returns from the function it is in, so this helper
// must return void, and a failure here ends the helper but not its caller.
void clickTile(CounterCatalogGrid* grid, int row, std::optional<QPointF> at = std::nullopt) {
  const QRect rect = grid->visualRect(grid->tileModel()->index(row));
  QVERIFY(rect.isValid());
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at ? at->toPoint() : rect.center() + QPoint(0, 20));
}

// Puts a line's key and its quantity into one text: two pieces of variant 11 give "v:11x2".
QStringList tilesCartKeys(const CounterController& c) {
  QStringList keys;
  for (const CartItem& item : c.cartItems()) keys << item.lineKey() + QLatin1Char('x') + QString::number(item.quantity);
  return keys;
}

}  // namespace

class TstCounterTilesView : public QObject {
  Q_OBJECT

 private slots:

  void tapsFollowTheTapRule() {
    TimingsOverride fast(instantOverlays());
    CounterCatalogEnv env;
    env.settings(Json::object());
    tilesChips(env);
    env.server.on("POST", kCatalogProductsPath).reply(200, tilesPage(tilesShelf()));
    CounterController& c = *env.counter;
    QVERIFY(awaitTask(c.init(&env.view)).finished);

    OverlayTestWindow window;
    // The window owns the grid as its parent. It is declared after env and so destroyed first,
    // which means the grid is gone before the controller it points to.
    auto* grid = new CounterCatalogGrid(&c, CounterTileLayout::card, window.window.get());
    grid->setMinimumHeight(500);
    window.window->layout()->addWidget(grid);
    // Layout runs in the event loop; before it the tiles have no usable rects to click.
    QTRY_VERIFY(grid->isVisible() && grid->height() >= 500);
    const CounterCatalogTileModel* model = grid->tileModel();
    QCOMPARE(model->rowCount(), 3);

    // The list card's automation ids, as role and accessible name.
    const int tea = tileRowOf(model, QStringLiteral("variant-11"));
    const int mug = tileRowOf(model, QStringLiteral("product-2"));
    const int cap = tileRowOf(model, QStringLiteral("variant-31"));
    QVERIFY(tea >= 0 && mug >= 0 && cap >= 0);
    QCOMPARE(model->index(tea).data(ListRoles::automationId).toString(), QStringLiteral("counter_variant_11"));
    // The accessible text is what the tile shows: its title first, then its price and stock.
    const QString spoken = model->index(cap).data(Qt::AccessibleTextRole).toString();
    QVERIFY2(spoken.startsWith(model->index(cap).data(CounterCatalogTileModel::titleRole).toString()) &&
                 spoken.contains(model->index(cap).data(CounterCatalogTileModel::priceRole).toString()) &&
                 spoken.contains(QStringLiteral("5 in stock")),
             qPrintable(spoken));
    QCOMPARE(model->index(mug).data(ListRoles::automationId).toString(), QStringLiteral("counter_product_2"));
    // The text shows the 5 on hand, while the out-of-stock role looks at what is left after
    // reservations, 5 - 5 = 0. A tile can therefore read x5 and still ignore a tap.
    QCOMPARE(model->index(cap).data(CounterCatalogTileModel::stockRole).toString(), QStringLiteral("x5"));
    QVERIFY(model->index(cap).data(CounterCatalogTileModel::outOfStockRole).toBool());
    QVERIFY(!model->index(tea).data(CounterCatalogTileModel::outOfStockRole).toBool());

    // Read before the clicks, so the check below counts just the bumps they cause.
    const int bumps = c.cartBump();
    clickTile(grid, tea);
    // The second tap raises the quantity of the existing line instead of adding another, yet it
    // bumps the cart again.
    clickTile(grid, tea);
    QCOMPARE(tilesCartKeys(c), QStringList{"v:11x2"});
    QCOMPARE(c.cartBump(), bumps + 2);  // no cart target: a bump instead of the flight

    clickTile(grid, cap);  // reserved away: ignored without a message
    QCOMPARE(tilesCartKeys(c), QStringList{"v:11x2"});
    QVERIFY(env.toasts.isEmpty());

    // The information icon opens the details and adds nothing.
    const QRectF info =
        grid->tileDelegate()->infoRect(QRectF(grid->visualRect(model->index(tea))), CounterTileLayout::card);
    // infoRect was given the tile's visual rect, so its centre is already a viewport position and
    // hits the icon instead of the tile's body.
    clickTile(grid, tea, info.center());
    QTRY_VERIFY(window.window->findChild<VariantDetailsSheet*>() != nullptr);
    QCOMPARE(tilesCartKeys(c), QStringList{"v:11x2"});
    QCOMPARE(window.window->findChild<VariantDetailsSheet*>()->title(), QStringLiteral("Tea (Default)"));
    // Closes the open routes one at a time; value(0) gives null once the list is empty. Waiting
    // for a route to leave the list keeps the loop from closing the same one again, and a route
    // that stays fails the test instead of looping forever.
    while (OverlayRoute* route = window.routes().value(0)) {
      route->close({});
      QTRY_VERIFY(!window.routes().contains(route));
    }

    // Two selectable variants: the picker opens, nothing is added yet.
    QSignalSpy picker(grid, &CounterCatalogGrid::variantPickerRequested);
    clickTile(grid, mug);
    // The signal must have come by the time the click returns, but the dialog may need some turns
    // of the event loop, so it is awaited.
    QCOMPARE(picker.size(), 1);
    QTRY_VERIFY(window.window->findChild<CounterVariantDialog*>() != nullptr);
    QCOMPARE(window.window->findChild<CounterVariantDialog*>()->selectableVariants().size(), size_t(2));
    QCOMPARE(tilesCartKeys(c), QStringList{"v:11x2"});
  }

  // The hover look follows the pointer and ends when the focus goes to another control (the
  // cart's Checkout), so no tile keeps a look beside that control's focus.
  void hoverLookEndsWhenTheFocusMovesOn() {
    CounterCatalogEnv env;
    env.settings(Json::object());
    tilesChips(env);
    env.server.on("POST", kCatalogProductsPath).reply(200, tilesPage(tilesShelf()));
    CounterController& c = *env.counter;
    QVERIFY(awaitTask(c.init(&env.view)).finished);
    OverlayTestWindow window;
    auto* grid = new CounterCatalogGrid(&c, CounterTileLayout::grid, window.window.get());
    grid->setMinimumHeight(500);
    window.window->layout()->addWidget(grid);
    auto* checkout = new QToolButton(window.window.get());
    checkout->setText(QStringLiteral("Checkout"));
    checkout->setFocusPolicy(Qt::StrongFocus);
    window.window->layout()->addWidget(checkout);
    QTRY_VERIFY(grid->isVisible() && grid->height() >= 500);
    // -1 means that no tile has the hover look.
    QCOMPARE(grid->hoveredRow(), -1);
    const QPoint onSecond = grid->visualRect(grid->tileModel()->index(1)).center();
    // The hover event is made by hand, so the result does not depend on where the real pointer is.
    // sendEvent delivers it at once and leaves it with the caller, so it can be sent a second time
    // further down.
    QHoverEvent move(QEvent::HoverMove, QPointF(onSecond), QPointF(grid->viewport()->mapToGlobal(onSecond)), QPointF(onSecond));
    QApplication::sendEvent(grid->viewport(), &move);
    QCOMPARE(grid->hoveredRow(), 1);
    checkout->setFocus(Qt::TabFocusReason);
    QCOMPARE(grid->hoveredRow(), -1);
    // The same move over the same tile must bring the look back: losing the focus clears it but
    // does not switch hovering off.
    QApplication::sendEvent(grid->viewport(), &move);
    QCOMPARE(grid->hoveredRow(), 1);
    QHoverEvent leave(QEvent::HoverLeave, QPointF(-1, -1), QPointF(-1, -1), QPointF(onSecond));
    QApplication::sendEvent(grid->viewport(), &leave);
    QCOMPARE(grid->hoveredRow(), -1);
  }

  // With zero stocks shown the reserved-away tile adds and draws no ribbon; the grid layout
  // carries no automation ids and its cells are at most 200 wide.
  void zeroStocksAndTheGridLayout() {
    CounterCatalogEnv env;
    // The shelf is the same as in the tap test; this setting alone turns Cap from an ignored tile
    // into one that can be added.
    env.settings(Json{{"show_zero_stocks_in_counter", true}});
    tilesChips(env);
    env.server.on("POST", kCatalogProductsPath).reply(200, tilesPage(tilesShelf()));
    CounterController& c = *env.counter;
    QVERIFY(awaitTask(c.init(&env.view)).finished);

    OverlayTestWindow window;
    auto* grid = new CounterCatalogGrid(&c, CounterTileLayout::grid, window.window.get());
    grid->setMinimumHeight(500);
    window.window->layout()->addWidget(grid);
    QTRY_VERIFY(grid->isVisible() && grid->height() >= 500);
    const CounterCatalogTileModel* model = grid->tileModel();
    const int cap = tileRowOf(model, QStringLiteral("variant-31"));
    QVERIFY(!model->index(cap).data(CounterCatalogTileModel::outOfStockRole).toBool());
    QVERIFY(!model->index(cap).data(ListRoles::automationId).isValid());
    // The allowance of one cellGap is for the view's rect, which may be that much wider than the
    // widest cell.
    QVERIFY(grid->visualRect(model->index(cap)).width() <= CounterCatalogGrid::maxCellWidth + CounterCatalogGrid::cellGap);
    clickTile(grid, cap);
    QCOMPARE(tilesCartKeys(c), QStringList{"v:31x1"});

    // 5 columns leave 1000 - 4 * 10 = 960, or 192 each. With 4 columns a cell would be (1000 - 30)
    // / 4 = 242.5 wide, above the limit of 200.
    const QSize cell = CounterCatalogGrid::gridCellFor(1000);
    QCOMPARE(cell, QSize(192, 267));  // 5 columns, 4 gaps of 10
    // A cell of exactly the maximum width is allowed, so a width of 200 stays a single column.
    QCOMPARE(CounterCatalogGrid::gridCellFor(200).width(), 200);
  }

  // A further page inserts rows after the loaded ones (the view keeps its place).
  void furtherPageInsertsRows() {
    CounterCatalogEnv env;
    env.settings(Json::object());
    tilesChips(env);
    env.server.on("POST", kCatalogProductsPath).reply(200, catalogProductPage("Tea", 1, 20, true));
    CounterController& c = *env.counter;
    QVERIFY(awaitTask(c.init(&env.view)).finished);
    // The grid is not shown here; its model alone is under test. Being declared after env, it is
    // destroyed before the controller.
    CounterCatalogGrid grid(&c, CounterTileLayout::card);
    QCOMPARE(grid.tileModel()->rowCount(), 20);
    // The spies are created after the first 20 rows are in, so they record just what the second
    // page does.
    QSignalSpy resets(grid.tileModel(), &QAbstractItemModel::modelReset);
    QSignalSpy inserts(grid.tileModel(), &QAbstractItemModel::rowsInserted);
    // The new reply has to be in place before the scroll call below asks for the next page.
    env.server.on("POST", kCatalogProductsPath).reply(200, catalogProductPage("Tea", 21, 5, false));
    c.onCatalogScrolled(900, 1000);
    QTRY_COMPARE(grid.tileModel()->rowCount(), 25);
    // A reset would make the view forget its scroll position, so the 5 new rows must arrive as one
    // insertion.
    QCOMPARE(resets.size(), 0);
    QCOMPARE(inserts.size(), 1);
    // Argument 1 of rowsInserted is the first new row: 20, right after the loaded rows 0 to 19.
    QCOMPARE(inserts.at(0).at(1).toInt(), 20);
  }

  void planTilesAddPlanLines() {
    CounterCatalogEnv env;
    env.settings(Json{{"show_classification_and_categories", true}});
    tilesChips(env);
    env.server.on("POST", kCatalogProductsPath).reply(200, tilesPage(tilesShelf()));
    env.server.on("POST", kCatalogPlansPath)
        .reply(200, tilesPage(Json::array({Json{{"id", "p1"}, {"name", "Gold"}, {"price", 12}, {"currency", "USD"},
                                                {"billing_interval", "MONTHLY"}}})));
    CounterController& c = *env.counter;
    QVERIFY(awaitTask(c.init(&env.view)).finished);
    OverlayTestWindow window;
    auto* grid = new CounterCatalogGrid(&c, CounterTileLayout::card, window.window.get());
    window.window->layout()->addWidget(grid);
    c.selectSource(CounterSource::plans);
    // The plans load after the switch, so the test waits for the 3 product rows to give way to the
    // single plan.
    QTRY_COMPARE(grid->tileModel()->rowCount(), 1);
    QTRY_VERIFY(grid->tileModel()->showsPlans());
    const QModelIndex plan = grid->tileModel()->index(0);
    // The plan's own currency code goes straight before the amount, without a space, and 12 gets
    // two decimals.
    QCOMPARE(plan.data(CounterCatalogTileModel::priceRole).toString(), QStringLiteral("USD12.00"));
    QCOMPARE(plan.data(CounterCatalogTileModel::subtitleRole).toString(), QStringLiteral("Monthly"));
    // A plan has no stock at all, so the role yields an invalid value, not 0.
    QVERIFY(!plan.data(CounterCatalogTileModel::stockRole).isValid());
    // The model can have the row before the view has laid it out; clicking earlier would aim at an
    // empty rect.
    QTRY_VERIFY(grid->visualRect(plan).height() > 0);
    clickTile(grid, 0, QPointF(grid->visualRect(plan).center()));
    QCOMPARE(tilesCartKeys(c), QStringList{"p:p1x1"});
  }

  void sourceSegments() {
    {
      // With products as the sole source there is nothing to choose between, so the group stays
      // hidden and empty even though the setting is on. The inner block ends this environment
      // before the next one is built.
      CounterCatalogEnv env({"products"});
      CounterSettings s;
      s.showClassificationAndCategories = true;
      env.counter->setSettings(s);
      CounterSourceButtonGroup group(env.counter.get());
      QVERIFY(group.isHidden());
      QVERIFY(group.segments().isEmpty());
    }
    CounterCatalogEnv env({"products", "membership_plans"});
    env.settings(Json{{"show_classification_and_categories", true}});
    tilesChips(env);
    env.server.on("POST", kCatalogProductsPath).reply(200, tilesPage(Json::array()));
    env.server.on("POST", kCatalogPlansPath).reply(200, tilesPage(Json::array()));
    CounterController& c = *env.counter;
    QVERIFY(awaitTask(c.init(&env.view)).finished);
    QWidget host;
    auto* group = new CounterSourceButtonGroup(&c, true, &host);
    host.resize(400, 100);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QCOMPARE(group->segments().size(), 2);
    QCOMPARE(group->segments().at(0)->toolTip(), QStringLiteral("Products"));
    QCOMPARE(group->segments().at(1)->toolTip(), QStringLiteral("Plans"));
    QVERIFY(group->segments().at(1)->text().isEmpty());  // compact: icons only
    QVERIFY(group->segments().at(0)->isChecked());
    QCOMPARE(group->segments().at(0)->size(), QSize(32, 32));

    // A new selection keeps the segments and moves the tint over the motion's time.
    Timings slow = timings();
    // The motion is stretched to 600 ms so that the checks after the click can catch it partway;
    // the other timings keep their current values.
    slow.counterSourceSegmentMotion = Milliseconds(600);
    TimingsOverride motion(slow);
    QToolButton* products = group->segments().at(0);
    QToolButton* plans = group->segments().at(1);
    QCOMPARE(group->selectionAmount(0), 1.0);
    QTest::mouseClick(plans, Qt::LeftButton);
    QTRY_COMPARE(c.source(), CounterSource::plans);
    // Comparing the pointers shows that the buttons were not rebuilt, so products and plans are
    // still valid below.
    QCOMPARE(group->segments(), (QList<QToolButton*>{products, plans}));
    QVERIFY(plans->isChecked() && !products->isChecked());
    // Waits until the motion has begun. From here the new segment must be between 0 and 1 while
    // the old one has not yet faded out, which a jump to the end would fail.
    QTRY_VERIFY(group->selectionAmount(1) > 0.0);
    QVERIFY2(group->selectionAmount(1) < 1.0, "the selection jumped instead of moving");
    QVERIFY(group->selectionAmount(0) > 0.0);
    QTRY_COMPARE(group->selectionAmount(1), 1.0);
    QCOMPARE(group->selectionAmount(0), 0.0);
    // Clicking the selected segment changes nothing and leaves it checked.
    QTest::mouseClick(plans, Qt::LeftButton);
    // The expected outcome is no change, so there is no condition to wait for; the pause gives a
    // wrong reaction time to show up.
    QTest::qWait(50);
    QVERIFY(plans->isChecked());
    QCOMPARE(group->selectionAmount(1), 1.0);
    // Leaving compact mode puts the labels back, and with them the text that was empty before.
    group->setCompact(false);
    QCOMPARE(group->segments().at(1)->text(), QStringLiteral("Plans"));
  }

  void inputModeMenu() {
    QWidget host;
    QList<CounterInputMode> chosen;
    const QColor idle(Qt::gray);
    // The menu reports a choice through the callback, which collects the modes in order for the
    // check below.
    auto* menuButton = new CounterInputModeMenu(CounterInputMode::search, idle,
                                                [&chosen](CounterInputMode m) { chosen << m; }, &host);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QCOMPARE(menuButton->button()->objectName(), QStringLiteral("counter_input_mode"));
    QCOMPARE(menuButton->button()->toolTip(), QStringLiteral("Search mode"));
    QCOMPARE(menuButton->iconColor(), idle);

    QTest::mouseClick(menuButton->button(), Qt::LeftButton);
    // The click must return while the menu is still open. A menu run with a blocking exec would
    // hold the test at the click until it closed.
    QMenu* menu = host.findChild<QMenu*>(QStringLiteral("counter_input_mode_menu"));
    QVERIFY(menu);
    QCOMPARE(menu->actions().size(), 2);
    QCOMPARE(menu->actions().at(0)->text(), QStringLiteral("Search"));
    QCOMPARE(menu->actions().at(1)->text(), QStringLiteral("Barcode"));
    // Bold type marks the current mode.
    QVERIFY(menu->actions().at(0)->font().bold());
    QVERIFY(!menu->actions().at(1)->font().bold());
    // The menu is a window of its own with a position in screen coordinates, so the button's lower
    // edge is mapped to global before the 4 pixel gap is added.
    QVERIFY(menu->pos().y() >= menuButton->button()->mapToGlobal(QPoint(0, menuButton->button()->height())).y() + 4);
    // trigger() fires an action without closing the menu, so both can be tried on one opening and
    // the menu is closed by hand afterwards.
    menu->actions().at(1)->trigger();
    menu->actions().at(0)->trigger();  // the current mode is reported too
    QCOMPARE(chosen, (QList<CounterInputMode>{CounterInputMode::barcode, CounterInputMode::search}));
    menu->close();

    // Setting the mode from outside updates the tooltip, and barcode mode takes the primary colour
    // instead of the idle one passed in.
    menuButton->setMode(CounterInputMode::barcode);
    QCOMPARE(menuButton->button()->toolTip(), QStringLiteral("Barcode mode"));
    QCOMPARE(menuButton->iconColor(), ColorsConfig::dynamicPrimary());
  }

  void wholesaleSwitch() {
    CounterCatalogEnv env;
    CounterController& c = *env.counter;
    CounterSettings on;
    on.showWholesalePrice = true;
    // The settings go straight into the controller, so this test needs no server reply.
    c.setSettings(on);
    QWidget host;
    auto* toggle = new CounterWholesaleToggle(&c, {}, &host);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QVERIFY(toggle->isVisible());
    QCOMPARE(toggle->label()->text(), QStringLiteral("Wholesale"));
    QCOMPARE(toggle->switchControl()->scale(), 0.78);
    QVERIFY(!toggle->switchControl()->value());
    QTest::mouseClick(toggle->switchControl(), Qt::LeftButton);
    // The controller changes within the click, while the switch's own value is allowed to follow a
    // little later.
    QVERIFY(c.useWholesale());
    QVERIFY(c.isWholesalePricing());
    QTRY_VERIFY(toggle->switchControl()->value());

    // Going back to default settings hides the switch and ends wholesale pricing, although nobody
    // switched it off: the setting has to allow it as well.
    c.setSettings(CounterSettings{});
    QVERIFY(toggle->isHidden());
    QVERIFY(!c.isWholesalePricing());
  }
};

TAVORO_TEST_MAIN(TstCounterTilesView)
#include "tst_counter_tiles_view.moc"
