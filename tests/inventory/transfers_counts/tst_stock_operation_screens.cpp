// The transfer, withdrawal and stock count pages, their forms and line sheets, driven as widgets
// against the fake server: save controls by layout and state, the transfer's destination check,
// the titles, the footers and variance cells, the availability held after conversion, a line
// sheet's failed unit look-up and its "Retry", the count sheet's texts, and the count page's
// reload when the application is active again.
#include <QLabel>
#include <QTest>

#include "app/config/timings.h"
#include "screens/admin/inventory/stock_count/stock_count_screen.h"
#include "screens/admin/inventory/stock_count/widgets/stock_count_edit_item_sheet.h"
#include "screens/admin/inventory/stock_count/widgets/stock_count_manual_form.h"
#include "screens/admin/inventory/stock_move_edit_item_sheet.h"
#include "screens/admin/inventory/stock_move_manual_form.h"
#include "screens/admin/inventory/stock_operation_page.h"
#include "screens/admin/inventory/transfer/transfer_screen.h"
#include "stock_ops_test_env.h"
#include "support/await_task.h"
#include "test_registry.h"
#include "widgets/shared/app_bar/app_bar_primary_action.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/forms/form_search_picker_field.h"
#include "widgets/shared/forms/search_picker_field.h"

using namespace tavoro;
using namespace tavoro::test;

namespace {

// Builds on the plain variant fixture and adds a Box of 12 Pieces, so a line has a unit besides
// its base unit. Called with 12 in total and 2 reserved, it leaves 10 available, which is less
// than one whole Box.
Json screensBoxedVariant(int id, double total, double reserved) {
  Json json = stockOpsVariant(id, "Large", total, reserved);
  // Unit ids 9 and 1 are the same Box and Piece that the units search in init() returns, so keep
  // the two lists in step when changing either.
  json["variant_units"] = Json::array({Json{{"id", 40},
                                            {"unit_conversion", Json{{"id", 3},
                                                                     {"unit", Json{{"id", 9}, {"name", "Box"}}},
                                                                     {"conversion_unit", Json{{"id", 1}, {"name", "Piece"}}},
                                                                     {"conversion_quantity", 12}}}}});
  return json;
}

// The window becomes the parent and owns the screen, so the returned pointer is for use, not for
// deleting. isVisible() is true only while the ancestors are shown too, which is why the layout
// checks need the screen inside a window.
template <typename Screen>
Screen* screensOpen(OverlayTestWindow& window) {
  auto* screen = new Screen(window.window.get());
  window.window->layout()->addWidget(screen);
  screen->show();
  return screen;
}

}  // namespace

// Each test opens its own window, and the size passed in picks the layout: 1366x768 puts Save in
// the app bar, 390x844 puts it at the bottom. The screen tests go through a page and its
// controller; the move sheet tests use a bare WithdrawController without a page.
class TestStockOperationScreens : public StockOpsTest {
  Q_OBJECT

 private slots:
  // Qt Test runs this before each test function and skips the function if it fails, so no test
  // runs against a half-started environment.
  void init() {
    QVERIFY(startStockOpsEnv());
    _server->on("POST", "/admin/5/inventory/units/search")
        .reply(200, stockOpsPage(Json::array({Json{{"id", 1}, {"name", "Piece"}}, Json{{"id", 9}, {"name", "Box"}}})));
    // The reply takes just the unit list from the fixture; the quantities passed here have no
    // effect on it. Variant 12 is the one with such an answer, and the move sheets below are
    // opened for it.
    _server->on("POST", "/admin/5/inventory/products/12/units/search")
        .reply(200, stockOpsPage(screensBoxedVariant(12, 12, 2)["variant_units"]));
  }
  void cleanup() { stopStockOpsEnv(); }

  void transferAsksForADestinationFirst() {
    _window = std::make_unique<OverlayTestWindow>(QSize(1366, 768));
    auto* screen = screensOpen<TransferScreen>(*_window);
    // The storages arrive from the server later. Waiting for both matters further down, where
    // first() is called on the destination list.
    QTRY_VERIFY(screen->controller()->storages().size() == 2);
    StockOperationPage* page = screen->page();
    QVERIFY(page->appBarSave()->isVisible());
    QVERIFY(page->breadcrumb()->isVisible());
    QVERIFY(!page->bottomSave()->isVisible());
    QVERIFY(!page->saveControl()->isEnabled());
    // The line goes straight into the controller, with quantity 1. One line is enough to enable
    // Save although no destination is set: that check belongs to the submit step, not to the
    // button.
    screen->controller()->addOrUpdateItem(Variant::fromJson(stockOpsVariant(12, "Large", 10)), 1);
    settle();
    QVERIFY(page->saveControl()->isEnabled());
    QCOMPARE(page->titleView()->subtitleLabel()->text(), QStringLiteral("To Transfer: 1"));
    // The task has to end by itself. Had it opened a confirmation, it would be waiting for an
    // answer and a route would be on the window.
    auto asked = awaitTask(screen->confirmAndSubmit());
    QVERIFY(asked.finished);
    QVERIFY(shownToasts().contains(QStringLiteral("Set a destination in Transfer Details first.")));
    QVERIFY(_window->routes().isEmpty());  // no question was asked
    screen->controller()->updateToStorage(screen->controller()->destinationStorages().first());
    settle();
    QCOMPARE(page->titleView()->titleLabel()->text(), QStringLiteral("Back room"));
    auto* form = screen->form();
    // The footer counts lines and sums quantities separately; one line of quantity 1 gives 1 for
    // both.
    QCOMPARE(form->footerCount()->text(), QStringLiteral("1 item"));
    QCOMPARE(form->footerTotal()->text(), QStringLiteral("1 total"));
    QVERIFY(form->table());
  }

  void phoneWithdrawalKeepsSaveAtTheBottom() {
    _window = std::make_unique<OverlayTestWindow>(QSize(390, 844));
    auto* screen = screensOpen<WithdrawScreen>(*_window);
    settle();
    StockOperationPage* page = screen->page();
    QVERIFY(!page->appBarSave()->isVisible());
    QVERIFY(!page->breadcrumb()->isVisible());
    QVERIFY(page->bottomSave()->isVisible());
    // The object name tells that the shared page was set up for a withdrawal.
    QCOMPARE(page->bottomSave()->objectName(), QStringLiteral("submit_withdraw_button"));
    QCOMPARE(page->titleView()->titleLabel()->text(), QStringLiteral("Withdraw"));
    auto* form = screen->form();
    // The narrow layout has a row list where the wide one has a table, and the empty text stands
    // in while there are no lines.
    QVERIFY(form->rowList());
    QVERIFY(form->emptyRows()->isVisible());
    QCOMPARE(form->emptyRows()->text(), QStringLiteral("Nothing on this withdrawal yet."));
    QCOMPARE(form->footerCount()->text(), QStringLiteral("0 items"));
  }

  // Available 10 (12 less 2 reserved); Box holds 12 pieces.
  void withdrawalSheetHoldsTheLineToTheStock() {
    _window = std::make_unique<OverlayTestWindow>(QSize(390, 844));
    WithdrawController ctrl;
    ctrl.addOrUpdateItem(Variant::fromJson(screensBoxedVariant(12, 12, 2)), 1);
    auto* sheet = new StockMoveEditItemSheet(&ctrl, QStringLiteral("12"), StockMoveKind::withdrawal, _window->window.get());
    // The look-up is awaited here, before the checks that read availability and units.
    auto loaded = awaitTask(sheet->loadUnits());
    QVERIFY(loaded.finished);
    QVERIFY(!sheet->isLoadingUnits());
    QCOMPARE(sheet->availabilityText(), QStringLiteral("Available: 10 Piece"));
    QCOMPARE(sheet->titleLabel()->text(), QStringLiteral("Update Item"));
    // 11 is below the total of 12 but above the 10 available, so it shows that reserved stock is
    // held back. Exactly 10 passes, as the limit is inclusive.
    sheet->quantityField()->setText(QStringLiteral("11"));
    QVERIFY(!sheet->quantityField()->validate());
    QCOMPARE(sheet->quantityField()->errorText(), QStringLiteral("Exceeds available stock"));
    sheet->quantityField()->setText(QStringLiteral("10"));
    QVERIFY(sheet->quantityField()->validate());
    // With Piece chosen, 1 stays 1 and the Box factor of 12 is not applied.
    QCOMPARE(sheet->toBaseQty(1), 1.0);  // the base unit is chosen
    // Same line and controller, other kind: the transfer text gives the number without the unit
    // name.
    StockMoveEditItemSheet transferSheet(&ctrl, QStringLiteral("12"), StockMoveKind::transfer);
    awaitTask(transferSheet.loadUnits());
    QCOMPARE(transferSheet.availabilityText(), QStringLiteral("Available: 10"));
    // The window would keep its child alive past the end of this function, while ctrl is a local.
    // Deleting the sheet here lets it go before the controller it points to.
    delete sheet;
  }

  // A failed unit look-up: the field says so, Save stays off, "Retry" asks again.
  void moveSheetUnitFailureRetries() {
    // Registering the route again replaces the good answer from init(), and must come before the
    // look-up starts.
    _server->on("POST", "/admin/5/inventory/units/search").reply(500, Json{{"message", "Units down"}});
    _window = std::make_unique<OverlayTestWindow>(QSize(390, 844));
    WithdrawController ctrl;
    ctrl.addOrUpdateItem(Variant::fromJson(screensBoxedVariant(12, 12, 2)), 1);
    auto* sheet = new StockMoveEditItemSheet(&ctrl, QStringLiteral("12"), StockMoveKind::withdrawal, _window->window.get());
    _window->window->layout()->addWidget(sheet);
    // A server error still has to finish the task and clear the loading flag, otherwise the field
    // would stay in its loading state with no way to retry.
    QVERIFY(awaitTask(sheet->loadUnits()).finished);
    QVERIFY(!sheet->isLoadingUnits());
    QVERIFY(shownToasts().contains(QStringLiteral("Units down")));
    QCOMPARE(sheet->unitField()->phoneBox()->placeholder(), QStringLiteral("Failed to load units"));
    QVERIFY(sheet->unitsRetryButton()->isVisible());
    QVERIFY(!sheet->saveButton()->isClickable());

    // The good answer is put in place before the click, since the click sends the request.
    _server->on("POST", "/admin/5/inventory/units/search")
        .reply(200, stockOpsPage(Json::array({Json{{"id", 1}, {"name", "Piece"}}, Json{{"id", 9}, {"name", "Box"}}})));
    QTest::mouseClick(sheet->unitsRetryButton(), Qt::LeftButton);
    // The loading flag was already false before the click, so it proves little alone. Save was off
    // until now, and its turning on shows that the units arrived.
    QTRY_VERIFY(!sheet->isLoadingUnits() && sheet->saveButton()->isClickable());
    QVERIFY(!sheet->unitsRetryButton()->isVisible());
    QCOMPARE(sheet->unitField()->phoneBox()->placeholder(), QStringLiteral("Select unit"));
  }

  void countSheetAndForm() {
    _window = std::make_unique<OverlayTestWindow>(QSize(1366, 768));
    auto* screen = screensOpen<StockCountScreen>(*_window);
    QTRY_VERIFY(!screen->controller()->isLoading() && screen->controller()->storeId());
    StockCountController* ctrl = screen->controller();
    // The fourth argument is the reserved stock. Variant 13 has 15 less 2.5, a system count of
    // 12.5, so the 10 entered below gives a variance of -2.50. Variant 12 keeps the count it
    // started with and adds nothing to the variance footer.
    ctrl->countVariant(Variant::fromJson(stockOpsVariant(12, "Large", 10, 3)));
    ctrl->countVariant(Variant::fromJson(stockOpsVariant(13, "Small", 15, 2.5)));
    ctrl->updateCountedItem(QStringLiteral("13"), 10, std::nullopt);
    settle();
    auto* form = screen->form();
    QCOMPARE(form->footerCount()->text(), QStringLiteral("2 items"));
    QCOMPARE(form->footerVariance()->text(), QStringLiteral("1 with variance"));
    // Each variance cell is found by an object name that ends in the variant id.
    auto* variance = form->findChild<QLabel*>(QStringLiteral("stock_count_variance_13"));
    QVERIFY(variance);
    QCOMPARE(variance->text(), QStringLiteral("-2.50"));
    QCOMPARE(screen->page()->titleView()->subtitleLabel()->text(), QStringLiteral("Total Counted: 2"));
    QVERIFY(screen->page()->saveControl()->isEnabled());

    // The sheet opens with the stored count filled in, as "10" without decimals, while the system
    // count is written with two.
    StockCountEditItemSheet sheet(ctrl, QStringLiteral("13"));
    QCOMPARE(sheet.titleLabel()->text(), QStringLiteral("Update Count"));
    QCOMPARE(sheet.systemLabel()->text(), QStringLiteral("System count: 12.50"));
    QCOMPARE(sheet.countedField()->text(), QStringLiteral("10"));
    sheet.countedField()->setText(QStringLiteral("-1"));
    QVERIFY(!sheet.countedField()->validate());
    QCOMPARE(sheet.countedField()->errorText(), QStringLiteral("Enter valid quantity"));
    // Zero is a real count, meaning that nothing was found on the shelf, so it is accepted where
    // -1 is refused.
    sheet.countedField()->setText(QStringLiteral("0"));
    sheet.notesField()->setText(QStringLiteral("  "));
    sheet.save();
    QCOMPARE(*ctrl->itemByVariantId(QStringLiteral("13"))->countedQuantity, 0.0);
    // Blank notes are saved as an empty text, not as a missing value. The fallback "x" tells the
    // two apart: it would appear here if notes held no value.
    QCOMPARE(ctrl->itemByVariantId(QStringLiteral("13"))->notes.value_or(QStringLiteral("x")), QString());
  }

  // Back in the foreground the catalogue is asked again; other states do nothing.
  void countPageReloadsWhenActiveAgain() {
    _window = std::make_unique<OverlayTestWindow>(QSize(1366, 768));
    auto* screen = screensOpen<StockCountScreen>(*_window);
    QTRY_VERIFY(!screen->controller()->isLoading() && screen->controller()->storeId());
    // Taken after the first load has ended, so that the page's own opening request is part of the
    // baseline.
    const int before = _server->hits("POST", "/admin/5/inventory/products/search");
    // The handler is called directly, so the test does not depend on the desktop giving or taking
    // focus. settle() gives a wrongly sent request time to show up in the count.
    screen->applicationStateChanged(Qt::ApplicationInactive);
    settle();
    QCOMPARE(_server->hits("POST", "/admin/5/inventory/products/search"), before);
    screen->applicationStateChanged(Qt::ApplicationActive);
    QTRY_COMPARE(_server->hits("POST", "/admin/5/inventory/products/search"), before + 1);
    // Lets the reload finish before cleanup() stops the server.
    QTRY_VERIFY(!screen->controller()->isReloading());
  }
};

// The Q_OBJECT class is defined in this .cpp, so its moc output is included below, after the
// class.
TAVORO_TEST_MAIN(TestStockOperationScreens)
#include "tst_stock_operation_screens.moc"
