// The variant stock details page and its tabs against the fake server (variant 41 of store 5):
// the tab list following the settings and the units, each tab's first request, title and
// breadcrumb, the body states, rights by role, the Details editors' bodies, the prices table and
// form, the stocks table in the display unit, the serial banner, the movement reference cells,
// the units search at the real pauses, a delete confirmed or cancelled, a reload on resizing, and
// the phone header with its "Add Unit" button.
#include "inventory/inventory_record_test_env.h"
#include "inventory/variant_details_test_json.h"
#include "screens/admin/inventory/product_variant_details/product_variant_details_screen.h"
#include "screens/admin/inventory/product_variant_details/widgets/edit_variant_unit_price_form.h"
#include "screens/admin/inventory/product_variant_details/widgets/product_variant_information_tab.h"
#include "screens/admin/inventory/product_variant_details/widgets/product_variant_movements_tab.h"
#include "screens/admin/inventory/product_variant_details/widgets/product_variant_prices_tab.h"
#include "screens/admin/inventory/product_variant_details/widgets/product_variant_serial_numbers_tab.h"
#include "screens/admin/inventory/product_variant_details/widgets/product_variant_stocks_tab.h"
#include "screens/admin/variant_page/widgets/variant_units_tab.h"
#include "screens/admin/inventory/widgets/stock_details_sidebar.h"
#include "shared/helpers/format_helper.h"
#include "shared/lists/paginated_list_model.h"
#include "support/await_task.h"
#include "test_registry.h"
#include "widgets/desktop/datatable/app_data_table.h"
#include "widgets/mobile/details_hero_sliver_app_bar.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/edit_in_place/edit_in_place_fields.h"
#include "widgets/shared/edit_in_place/editable_detail_row.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/navigation/tab_controller.h"

#include "inventory_test_json.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QSignalSpy>

using namespace tavoro;
using namespace tavoro::test;

namespace {

using VssTab = ProductVariantDetailsTab;

// Both conversions below turn into this unit, so their quantities read as pieces. The stocks test
// also uses it as the variant's base unit.
const Json kVssPiece{{"id", 1}, {"name", "Piece"}, {"abbreviation", "pc"}};

// Two units in a fixed order that the tests rely on: [0] is Box (id 7, 12 pieces, the default, no
// price of its own) and [1] is Pack (id 8, 2.5 pieces, price 40). Box without a price and Pack
// without a default flag are the edge cases the prices table checks, so filling in either changes
// the expected rows.
Json vssUnits() {
  return Json::array({Json{{"id", 7}, {"unit_conversion_id", 70}, {"is_default", true},
                           {"unit_conversion", Json{{"id", 70}, {"unit_id", 2}, {"conversion_unit_id", 1},
                                                    {"conversion_quantity", 12},
                                                    {"unit", Json{{"id", 2}, {"name", "Box"}}}, {"conversion_unit", kVssPiece}}}},
                      Json{{"id", 8}, {"unit_conversion_id", 80}, {"unit_price", Json{{"price", 40}}},
                           {"unit_conversion", Json{{"id", 80}, {"unit_id", 3}, {"conversion_unit_id", 1},
                                                    {"conversion_quantity", 2.5},
                                                    {"unit", Json{{"id", 3}, {"name", "Pack"}}}, {"conversion_unit", kVssPiece}}}}});
}

// LOT-A carries numbers that divide well by a box of 12: 30 received, 24 left and 6 reserved. The
// second lot leaves out code, supplier, reserved quantity and cost to exercise the blank cells,
// and it is the one lot with an expiry date, which brings in the Expiry column.
Json vssLots() {
  return Json::array({Json{{"id", 1}, {"code", "LOT-A"}, {"quantity", 24}, {"initial_quantity", 30}, {"reserved_quantity", 6},
                           {"serial_count", 0}, {"cost_price", 9.5}, {"created_at", "2026-03-02T08:00:00Z"},
                           {"supplier", Json{{"id", 3}, {"name", "Acme"}}}},
                      Json{{"id", 2}, {"quantity", 12}, {"initial_quantity", 12}, {"serial_count", 12},
                           {"expiry_date", "2027-01-31T00:00:00Z"}}});
}

// One movement for each shape of reference: 51 has a label, a type and a document id; 52 has a
// label and a type but no id; 53 has none of them. The quantities cover a gain, a loss and zero,
// and only 51 names who made it.
Json vssMovements() {
  return Json::array({Json{{"id", 51}, {"movement_type", "stock_in"}, {"quantity", 5}, {"quantity_before", 1},
                           {"quantity_after", 6}, {"reference_type", "Goods Receipt"}, {"reference_id", 7},
                           {"reference", Json{{"reference", "GR-7"}}}, {"created_by", Json{{"id", 2}, {"first_name", "Ana"}, {"last_name", "Cruz"}}}},
                      Json{{"id", 52}, {"movement_type", "adjustment"}, {"quantity", -2}, {"reference_type", "Adjustment"},
                           {"reference", Json{{"reference", "ADJ-1"}}}},
                      Json{{"id", 53}, {"movement_type", "stock_out"}, {"quantity", 0}}});
}

// Reads the cells from the model instead of the painted table, so rows scrolled out of view count
// too. A missing subtitle comes back as an empty string, so the list keeps one entry per row. The
// table must already exist, which is why callers wait for table() first.
QStringList vssColumn(AppDataTable* table, int column, bool subtitle = false) {
  QStringList texts;
  auto* model = table->body()->tableModel();
  for (int row = 0; row < model->dataRowCount(); ++row) {
    const auto cell = model->index(row, column).data(datatableCellRole).value<DatatableCell>();
    texts << (subtitle ? cell.subtitle.value_or(QString()) : cell.title);
  }
  return texts;
}

// The actions column is included and has an empty label. That is the trailing "" in the stocks
// test and the extra column a manager gets on Units.
QStringList vssHeaders(AppDataTable* table) {
  QStringList labels;
  for (const DatatableColumnMeta& c : table->body()->tableModel()->columns()) labels << c.label;
  return labels;
}

// Row actions sit in the last column, whichever columns the role or the data add before it. The
// list is returned by value, so in a call such as vssRowActions(...).first().onTap() the callback
// stays alive to the end of the statement even if the tap rebuilds the table.
QList<DatatableRowAction> vssRowActions(AppDataTable* table, int row) {
  auto* model = table->body()->tableModel();
  return model->index(row, model->columnCount() - 1).data(datatableCellRole).value<DatatableCell>().actions;
}

// Keeps the order of the actions, which matters because tests tap them with first() and last().
QStringList vssActionLabels(const QList<DatatableRowAction>& actions) {
  QStringList labels;
  for (const DatatableRowAction& a : actions) labels << a.label;
  return labels;
}

}  // namespace

// Qt Test runs init() before and cleanup() after each test function, so no answer, role or page
// carries over. A test sets its role and registers its server answers first and then calls
// openPage(), because the page starts loading without being asked. A later on() for the same
// method and path replaces the answer given by answerVariant41().
class TstVariantStockScreen : public InventoryRecordTest {
  Q_OBJECT

 private slots:
  void init() {
    // The environment must start first, since the next line already uses _env. If this check
    // fails, Qt Test does not run the test function itself.
    QVERIFY(startInventoryEnv());
    // The clerk may both manage and see costs, so this is the role with the fullest page. Tests
    // about narrower rights replace it before they open the page.
    _env->auth().updateProfile(userWith(QStringLiteral("inventory clerk")));
    collectToasts();
  }
  void cleanup() {
    // Only drops the reference: a QPointer owns nothing, and the page is a child of the test
    // window.
    _page = nullptr;
    stopInventoryEnv();
  }

  // Serialized inventory adds "Serial Number" and the selection stays; the first unit adds
  // "Prices" with "Units" still selected; removing the last unit while on "Prices" goes to Details.
  void tabListFollowsSettingsAndUnits() {
    // The true switches serialized inventory on, which is what brings in the Serial Number tab. No
    // units are answered here, so the list starts without Prices.
    answerVariant41(*_server, Json::array(), true);
    _server->on("POST", kVariant41Path + "/units").reply(200, Json{{"data", Json{{"unit", vssUnits()[0]}}}});
    _server->on("DELETE", kVariant41Path + "/units/7").reply(200, Json{{"data", Json::object()}});
    _server->on("POST", kVariant41Path + "/movements").reply(200, variantPageJson(Json::array()));
    openPage();
    QTRY_COMPARE(_page->tabs(), (QStringList{"Details", "Stocks", "Serial Number", "Movements", "Units"}));
    // Units is chosen before the unit is added because Prices is then inserted in front of it,
    // moving Units from index 4 to index 5. A selection held as a bare index would end up on
    // Movements.
    _page->selectTab(VssTab::units);
    // A task that yields no value counts as a failure through value_or(false).
    QVERIFY(awaitTask(_page->controller()->addUnitConversion(Id::ofInteger(70))).value.value_or(false));
    QTRY_COMPARE(_page->tabs(), (QStringList{"Details", "Prices", "Stocks", "Serial Number", "Movements", "Units"}));
    QCOMPARE(_page->selectedTab(), VssTab::units);
    _page->selectTab(VssTab::prices);
    // Unit 7 is the only unit, so deleting it takes away the tab being shown. Prices stood at
    // index 1, where Stocks now stands, so the check for Details below also rules out a selection
    // that simply kept its index.
    QVERIFY(awaitTask(_page->controller()->deleteUnitConversion(Id::ofInteger(7))).value.value_or(false));
    QTRY_COMPARE(_page->tabs(), (QStringList{"Details", "Stocks", "Serial Number", "Movements", "Units"}));
    QCOMPARE(_page->selectedTab(), VssTab::details);
    // The tab controller keeps a count of its own, which has to shrink together with the list of
    // tabs.
    QCOMPARE(_page->tabController()->count(), 5);
  }

  // A tab sends its request when it is first shown and keeps the result, so leaving Movements and
  // coming back must not send a second one.
  void tabRequestsOnFirstSelectionOnly() {
    answerVariant41(*_server, Json::array(), false);
    _server->on("POST", kVariant41Path + "/movements").reply(200, variantPageJson(vssMovements()));
    openPage();
    // Waits for the page's own load to end, so that the tab is selected on a page that is ready.
    QTRY_VERIFY(!_page->controller()->isLoading());
    _page->selectTab(VssTab::movements);
    QTRY_COMPARE(_server->hits("POST", kVariant41Path + "/movements"), 1);
    _page->selectTab(VssTab::details);
    _page->selectTab(VssTab::movements);
    // Gives a wrong second request time to reach the server. Without the pause the count would be
    // read too early and would still be 1.
    QTest::qWait(50);
    QCOMPARE(_server->hits("POST", kVariant41Path + "/movements"), 1);
  }

  // The title is the variant's name and the subtitle its product's. In crumbs() a "+" marks a
  // crumb that can be tapped and a "-" one that cannot.
  void titleAndBreadcrumb() {
    answerVariant41(*_server);
    // Replaces the standard variant answer with one that includes a product, so that there is a
    // name for the subtitle.
    _server->on("GET", kVariant41Path)
        .reply(200, Json{{"data", variant41Json(Json{{"product", Json{{"id", 3}, {"name", "Shirt"}}}})}});
    openPage();
    QTRY_COMPARE(_page->_title(), QStringLiteral("Red"));
    QCOMPARE(_page->_subtitle(), std::optional<QString>(QStringLiteral("Shirt")));
    QCOMPARE(crumbs(), (QStringList{"Inventory", "Red-"}));
    // Details has no crumb of its own. On any other tab, as here, the tab's name is added at the
    // end and the variant's crumb becomes tappable.
    _page->selectTab(VssTab::stocks);
    QCOMPARE(crumbs(), (QStringList{"Inventory", "Red+", "Stocks-"}));
    // Index 1 is the variant's crumb, and its tap leads back to Details.
    _page->breadcrumbItems().at(1).onTap();
    QCOMPARE(_page->selectedTab(), VssTab::details);
  }

  // Either request failing is enough to replace the whole page with an error, even when the other
  // one succeeds. The expected texts are the page's own: the "Missing" and "Down" sent by the
  // server are not what is shown.
  void bodyStates_data() {
    QTest::addColumn<int>("variantStatus");
    QTest::addColumn<int>("settingsStatus");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("message");
    QTest::newRow("variant missing") << 404 << 200 << "error" << "Variant not found";
    QTest::newRow("settings failed") << 200 << 500 << "error" << "Failed to load variant details";
    QTest::newRow("loaded") << 200 << 200 << "tabs" << "";
  }
  void bodyStates() {
    QFETCH(int, variantStatus);
    QFETCH(int, settingsStatus);
    QFETCH(QString, state);
    QFETCH(QString, message);
    answerVariant41(*_server);
    // A failing answer is registered over the standard one, so the "loaded" row runs with the
    // standard answers untouched.
    if (variantStatus != 200) _server->on("GET", kVariant41Path).reply(variantStatus, Json{{"message", "Missing"}});
    if (settingsStatus != 200) _server->on("GET", "/admin/5/counter/settings").reply(settingsStatus, Json{{"message", "Down"}});
    openPage();
    QTRY_VERIFY(!_page->controller()->isLoading());
    // The state is read after loading has ended, so that a state shown during the load is not
    // taken for the result.
    QTRY_COMPARE(_page->bodyState(), state);
    if (state == QLatin1String("error")) {
      QWidget* body = _page->findChild<QWidget*>(QStringLiteral("variant_page_error"));
      QVERIFY(body && body->isVisible());
      QCOMPARE(body->findChild<QLabel*>(QStringLiteral("details_message"))->text(), message);
      // "Retry" loads again.
      const int before = _server->hits("GET", kVariant41Path);
      // The number of requests was noted just before this click, so any growth after it comes from
      // the retry and not from the first load.
      body->findChild<QAbstractButton*>(QStringLiteral("details_retry"))->click();
      QTRY_VERIFY(_server->hits("GET", kVariant41Path) > before);
    }
  }

  // A cashier reads: text rows, no stock cost, no camera, no "Add Unit", no units actions.
  void rightsByRole_data() {
    // Managing and seeing costs are separate rights. Production staff is the row that proves it:
    // costs are shown although nothing can be edited, so a check that tied cost to managing would
    // fail there.
    QTest::addColumn<QString>("role");
    QTest::addColumn<bool>("manage");
    QTest::addColumn<bool>("cost");
    QTest::newRow("cashier") << "cashier" << false << false;
    QTest::newRow("inventory clerk") << "inventory clerk" << true << true;
    QTest::newRow("production staff") << "production staff" << false << true;
  }
  void rightsByRole() {
    QFETCH(QString, role);
    QFETCH(bool, manage);
    QFETCH(bool, cost);
    // Overrides the clerk set in init(). It comes before openPage() so that the page is built with
    // this role.
    _env->auth().updateProfile(userWith(role));
    answerVariant41(*_server);
    _server->on("POST", kVariant41Path + "/units/search").reply(200, variantPageJson(vssUnits()));
    openPage();
    auto* info = _page->findChild<VariantInfoTab*>();
    QTRY_COMPARE(info->shownState(), QStringLiteral("details"));
    // The row exists for every role in the table, but only a manager gets the editable kind. For
    // the others the cast gives null, which must match manage being false.
    QCOMPARE(qobject_cast<EditableDetailRow*>(info->row(QStringLiteral("SKU"))) != nullptr, manage);
    QCOMPARE(info->row(QStringLiteral("Stock Cost")) != nullptr, cost);
    QVERIFY(info->pictureCard());
    QCOMPARE(info->pictureCameraButton() != nullptr, manage);
    // isVisibleTo() asks whether the hint would show if the tab were shown, so the result does not
    // depend on the state of the window around it.
    QCOMPARE(info->pictureHint()->isVisibleTo(info), manage);
    _page->selectTab(VssTab::units);
    auto* units = _page->findChild<VariantUnitsTab*>();
    QTRY_VERIFY(units->table() && units->table()->body()->tableModel()->dataRowCount() == 2);
    QCOMPARE(units->addButton() != nullptr, manage);
    // The fourth column is the one with the row actions, which a role without the manage right
    // does not get.
    QCOMPARE(vssHeaders(units->table()).size(), manage ? 4 : 3);
    _page->selectTab(VssTab::stocks);
    auto* stocks = _page->findChild<ProductVariantStocksTab*>();
    QTRY_VERIFY(stocks->table());
    // Retried because the columns may settle after the table first appears.
    QTRY_COMPARE(vssHeaders(stocks->table()).contains(QStringLiteral("Cost")), cost);
  }

  // One key per PATCH: blank codes and optional prices as null, prices as numbers; the checks.
  void detailsEditorsSendOneKey() {
    answerVariant41(*_server);
    _server->on("PATCH", kVariant41Path).reply(200, Json{{"data", Json{{"variant", variant41Json()}}}});
    openPage();
    auto* info = _page->findChild<VariantInfoTab*>();
    QTRY_COMPARE(info->shownState(), QStringLiteral("details"));
    QCOMPARE(info->rowLabels(), (QStringList{"Name", "Product", "Product code", "SKU", "Barcode", "UPC/EAN", "Price",
                                             "Installment", "Stock Cost", "Availability", "Quantity", "Reserved",
                                             "Available"}));
    // Calls the editor's onSave directly, without opening its dialog, so the validators do not run
    // here and are checked separately below. A failed QVERIFY inside the lambda leaves only the
    // lambda; the test is marked as failed but goes on.
    const auto save = [&](const QString& label, const QString& text) {
      auto* row = qobject_cast<EditableDetailRow*>(info->row(label));
      QVERIFY(row);
      auto* field = qobject_cast<EditInPlaceDialogField*>(row->field());
      QVERIFY(awaitTask(field->params().onSave(text)).finished);
    };
    // Compares the whole body as text, so an extra key or a number sent as a string would show.
    // This needs the PATCH to be the last request the server saw.
    const auto lastBody = [&] { return QString::fromStdString(_server->lastRequest().json().dump()); };
    save(QStringLiteral("SKU"), QString());
    QCOMPARE(lastBody(), QStringLiteral(R"({"sku":null})"));
    // The code stays a string, which keeps its leading zero; as a number 0123 would arrive as 123.
    save(QStringLiteral("UPC/EAN"), QStringLiteral("0123"));
    QCOMPARE(lastBody(), QStringLiteral(R"({"upc_ean":"0123"})"));
    save(QStringLiteral("Price"), QStringLiteral("12.5"));
    QCOMPARE(lastBody(), QStringLiteral(R"({"price":12.5})"));
    save(QStringLiteral("Installment"), QString());
    QCOMPARE(lastBody(), QStringLiteral(R"({"installment_price":null})"));
    QVERIFY(_toasts.contains(QStringLiteral("Variant updated")));
    // 12.5 was sent, but the PATCH answer still carries 120, so the row has to show the server's
    // price and not the typed one.
    QCOMPARE(info->rowText(QStringLiteral("Price")), QStringLiteral("120.00"));

    auto* price = qobject_cast<EditInPlaceDialogField*>(qobject_cast<EditableDetailRow*>(info->row("Price"))->field());
    // A validator returns no value when the input is fine. value_or() turns that into an empty
    // string, which would not match the expected message.
    QCOMPARE(price->params().validator(QString()).value_or(QString()), QStringLiteral("Price is required"));
    QCOMPARE(price->params().validator(QStringLiteral("-2")).value_or(QString()), QStringLiteral("Enter a valid price"));
    QCOMPARE(price->params().validator(QStringLiteral("abc")).value_or(QString()), QStringLiteral("Enter a valid price"));
    auto* name = qobject_cast<EditInPlaceDialogField*>(qobject_cast<EditableDetailRow*>(info->row("Name"))->field());
    // Spaces alone count as no name.
    QCOMPARE(name->params().validator(QStringLiteral("  ")).value_or(QString()), QStringLiteral("Name is required"));
  }

  // With 3 in stock and 5 reserved the difference is -2, and the card shows 0 for it. Quantity
  // still shows the real 3, so only the derived figure is limited.
  void stockCardNeverShowsNegativeAvailable() {
    answerVariant41(*_server);
    _server->on("GET", kVariant41Path)
        .reply(200, Json{{"data", variant41Json(Json{{"total_quantity", 3}, {"total_reserved_quantity", 5},
                                                     {"availability", "LOW_STOCK"}})}});
    // A cashier gets plain text rows, where the price is formatted as currency. The clerk's
    // editable row shows the same price as "120.00".
    _env->auth().updateProfile(userWith(QStringLiteral("cashier")));
    openPage();
    auto* info = _page->findChild<VariantInfoTab*>();
    QTRY_COMPARE(info->shownState(), QStringLiteral("details"));
    QCOMPARE(info->rowText(QStringLiteral("Available")), QStringLiteral("0"));
    QCOMPARE(info->rowText(QStringLiteral("Quantity")), QStringLiteral("3"));
    QCOMPARE(info->rowText(QStringLiteral("SKU")), QStringLiteral("SH-1"));
    QCOMPARE(info->rowText(QStringLiteral("Price")), FormatHelper::currency(120));
  }

  // The base-unit row first; its form saves through the variant, a unit's through its price.
  void pricesTableAndForm() {
    // Price saves go to two places: the base-unit row patches the variant itself, while a unit's
    // row patches that unit's price by its id.
    answerVariant41(*_server);
    _server->on("POST", kVariant41Path + "/units/search").reply(200, variantPageJson(vssUnits()));
    _server->on("PATCH", kVariant41Path).reply(200, Json{{"data", Json{{"variant", variant41Json()}}}});
    _server->on("PATCH", kVariant41Path + "/units/8/price").reply(200, Json{{"data", Json{{"unit", vssUnits()[1]}}}});
    openPage();
    // Prices is in the tab list only once units have loaded, so selecting it earlier would find no
    // such tab.
    QTRY_VERIFY(_page->showPrices());
    _page->selectTab(VssTab::prices);
    auto* prices = _page->findChild<ProductVariantPricesTab*>();
    // Three rows: the base unit, which is not among the answered units, and then the two units in
    // the server's order.
    QTRY_VERIFY(prices->table() && prices->table()->body()->tableModel()->dataRowCount() == 3);
    // A whole quantity is written without decimals (12) and a fractional one with two (2.5 becomes
    // 2.50).
    QCOMPARE(vssColumn(prices->table(), 0), (QStringList{"Base unit", "Box (12 Piece)", "Pack (2.50 Piece)"}));
    QCOMPARE(vssColumn(prices->table(), 0, true), (QStringList{"Base unit", "Default", ""}));
    // Box has no price of its own and is shown as zero; it does not take over 12 times the base
    // price.
    QCOMPARE(vssColumn(prices->table(), 1), (QStringList{FormatHelper::currency(120), FormatHelper::currency(0),
                                                         FormatHelper::currency(40)}));
    QCOMPARE(vssActionLabels(vssRowActions(prices->table(), 0)), QStringList{"Edit prices"});

    // Row 2 is Pack, the unit with id 8, which is why the save further down goes to units/8.
    vssRowActions(prices->table(), 2).first().onTap();
    auto* form = waitForOverlayChild<EditVariantUnitPriceForm>(*_window);
    QVERIFY(form);
    QCOMPARE(form->retailField()->text(), QStringLiteral("40"));
    QCOMPARE(form->installmentField()->text(), QString());
    // The retail price is the one required field. A rejected save leaves the form open with its
    // message, so the same form can be used for the next attempts.
    form->retailField()->setText(QString());
    form->save();
    QTRY_COMPARE(form->retailField()->errorText(), QStringLiteral("Retail price is required"));
    // Three decimals on purpose: the body must carry 41.255 as typed, without rounding it to the
    // cents that the table shows.
    form->retailField()->setText(QStringLiteral("41.255"));
    form->wholesaleField()->setText(QStringLiteral("x"));
    form->save();
    QTRY_COMPARE(form->wholesaleField()->errorText(), QStringLiteral("Enter a valid number"));
    // A blank optional price is valid and is sent as null, unlike the "x" before it.
    form->wholesaleField()->setText(QStringLiteral(" "));
    // The form is deleted when it closes after a save. The guard turns null at that moment, while
    // form is left dangling and must be assigned again before its next use.
    QPointer<EditVariantUnitPriceForm> guard(form);
    form->save();
    QTRY_VERIFY(!guard);
    INVENTORY_COMPARE_JSON(_server->lastRequest().json(),
                           (Json{{"price", 41.255}, {"wholesale_price", nullptr}, {"installment_price", nullptr}}));
    QCOMPARE(_server->lastRequest().path, kVariant41Path + "/units/8/price");

    // Opens the same form class for the base unit; _isBaseUnit() tells which kind of row it was
    // opened for.
    vssRowActions(prices->table(), 0).first().onTap();
    form = waitForOverlayChild<EditVariantUnitPriceForm>(*_window);
    QVERIFY(form && form->_isBaseUnit());
    QCOMPARE(form->retailField()->text(), QStringLiteral("120"));
    guard = form;
    form->save();
    QTRY_VERIFY(!guard);
    // The path alone would not be enough, because loading the variant uses the same path with GET.
    QCOMPARE(_server->lastRequest().method, QByteArray("PATCH"));
    QCOMPARE(_server->lastRequest().path, kVariant41Path);
  }

  // Table numbers in the display unit, the unit column, Expiry only with an expiry; switching the
  // unit re-renders them; a row opens the lot's panel.
  void stocksTableInTheDisplayUnit() {
    // Lots arrive in pieces and are divided by the display unit for the table. The default unit,
    // Box of 12, is the one the tab starts with.
    answerVariant41(*_server, vssLots());
    _server->on("GET", kVariant41Path)
        .reply(200, Json{{"data", variant41Json(Json{{"base_unit_id", 1}, {"base_unit", kVssPiece}})}});
    _server->on("POST", kVariant41Path + "/units/search").reply(200, variantPageJson(vssUnits()));
    openPage();
    _page->selectTab(VssTab::stocks);
    auto* stocks = _page->findChild<ProductVariantStocksTab*>();
    QTRY_VERIFY(stocks->table() && stocks->table()->body()->tableModel()->dataRowCount() == 2);
    QTRY_COMPARE(stocks->unitHeaderText()->text(), QStringLiteral("Showing in Box"));
    QVERIFY(stocks->unitSwapButton()->isVisibleTo(stocks));
    QCOMPARE(vssHeaders(stocks->table()), (QStringList{"Stock Code", "Initial Qty", "Sold Qty", "Available", "Unit", "Cost",
                                                       "Expiry", "Created", ""}));
    QCOMPARE(vssColumn(stocks->table(), 0), (QStringList{"LOT-A", "—"}));
    QCOMPARE(vssColumn(stocks->table(), 0, true), (QStringList{"Acme", ""}));
    // Initial quantities in boxes: 30 / 12 = 2.5 and 12 / 12 = 1.
    QCOMPARE(vssColumn(stocks->table(), 1), (QStringList{"2.5", "1"}));
    // Available is what is left less what is reserved: (24 - 6) / 12 = 1.5 boxes. The subtitle
    // converts the reserved part the same way, 6 / 12 = 0.5, and stays empty when nothing is
    // reserved.
    QCOMPARE(vssColumn(stocks->table(), 3), (QStringList{"1.5", "1"}));
    QCOMPARE(vssColumn(stocks->table(), 3, true), (QStringList{"0.5 reserved", ""}));
    QCOMPARE(vssColumn(stocks->table(), 4).first(), QStringLiteral("box(s)"));
    QCOMPARE(vssColumn(stocks->table(), 6), (QStringList{"—", FormatHelper::date(QDateTime(QDate(2027, 1, 31), QTime(0, 0), Qt::UTC))}));

    AppDataTableModel* model = stocks->table()->body()->tableModel();
    // The addresses of two cells outside the quantity columns, taken before the switch. They are
    // only compared later, to show that those cells were not rebuilt.
    const DatatableCell* code = model->cell(0, 0);
    const DatatableCell* cost = model->cell(1, 5);
    // Both spies have to be in place before the unit is switched, or the signals of the switch
    // would be missed.
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    QSignalSpy resets(model, &QAbstractItemModel::modelReset);
    _page->controller()->setStockDisplayUnit(_page->controller()->stockBaseUnit());
    QTRY_COMPARE(vssColumn(stocks->table(), 1), (QStringList{"30", "12"}));
    // Sold is the initial quantity less what is left: 30 - 24 = 6 for LOT-A and 12 - 12 = 0 for
    // the other lot. Reserved pieces do not count as sold.
    QCOMPARE(vssColumn(stocks->table(), 2), (QStringList{"6", "0"}));
    QCOMPARE(stocks->unitHeaderText()->text(), QStringLiteral("Showing in Piece"));
    // The switch updates the quantity and unit cells in place, in one change over those columns;
    // the other columns keep their cells.
    QCOMPARE(resets.size(), 0);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first().at(0).toModelIndex(), model->index(0, 1));
    // Columns 1 to 4 are Initial Qty, Sold Qty, Available and Unit, over both rows. A column added
    // in front of Expiry would shift these numbers.
    QCOMPARE(changed.first().at(1).toModelIndex(), model->index(1, 4));
    QCOMPARE(model->cell(0, 0), code);
    QCOMPARE(model->cell(1, 5), cost);

    vssRowActions(stocks->table(), 0).first().onTap();
    QVERIFY(waitForOverlayChild<StockDetailsSidebarBody>(*_window));
  }

  void serialBannerAndList() {
    answerVariant41(*_server, vssLots(), true);
    // The answer lists a single serial number but gives 12 as the total, so a banner that counted
    // the listed rows would say 1.
    _server->on("POST", kVariant41Path + "/serial-numbers")
        .reply(200, variantPageJson(Json::array({Json{{"id", 1}, {"serial_number", "SN-1"},
                                                      {"stock", Json{{"id", 2}, {"code", "LOT-B"}}}}}),
                                    false, 12));
    openPage();
    QTRY_VERIFY(_page->showSerialNumbers());
    auto* serials = _page->findChild<ProductVariantSerialNumbersTab*>();
    QVERIFY(serials);
    _page->selectTab(VssTab::serialNumbers);
    QTRY_COMPARE(serials->shownState(), QStringLiteral("list"));
    QTRY_VERIFY(serials->banner()->isVisibleTo(serials));
    // The missing serial numbers are the units less the recorded ones: 42 - 12 = 30.
    QCOMPARE(serials->bannerTitle()->text(), QStringLiteral("30 units without a serial number"));
    QCOMPARE(serials->bannerSubtitle()->text(), QStringLiteral("12 of 42 recorded"));
    QVERIFY(serials->_openAddSerialNumbers());
  }

  // Reference cells: a link over the type with a document, two lines without one, the type alone
  // without a label; "View Reference" only with a document.
  void movementReferenceCells() {
    answerVariant41(*_server);
    _server->on("POST", kVariant41Path + "/movements").reply(200, variantPageJson(vssMovements()));
    openPage();
    _page->selectTab(VssTab::movements);
    auto* movements = _page->findChild<ProductVariantMovementsTab*>();
    QTRY_VERIFY(movements->table() && movements->table()->body()->tableModel()->dataRowCount() == 3);
    QCOMPARE(vssColumn(movements->table(), 0), (QStringList{"Stock In", "Adjustment", "Stock Out"}));
    QCOMPARE(vssColumn(movements->table(), 0, true), (QStringList{"Ana Cruz", "", ""}));
    // Gains get a plus sign and losses keep their minus; zero is treated as a gain and reads "+0".
    QCOMPARE(vssColumn(movements->table(), 1), (QStringList{"+5", "-2", "+0"}));
    auto* model = movements->table()->body()->tableModel();
    // Fetches the whole cell of the Reference column, because the kind of cell matters here as
    // well as its text.
    const auto reference = [&](int row) { return model->index(row, 4).data(datatableCellRole).value<DatatableCell>(); };
    QCOMPARE(reference(0).kind, DatatableCellKind::link);
    QCOMPARE(reference(0).title, QStringLiteral("GR-7"));
    QCOMPARE(reference(0).subtitle, std::optional<QString>(QStringLiteral("Goods Receipt")));
    // Movement 52 has a label but no document id, so it gets two plain lines and no link, and
    // below it also lacks "View Reference".
    QCOMPARE(reference(1).kind, DatatableCellKind::twoLine);
    QCOMPARE(reference(1).title, QStringLiteral("ADJ-1"));
    QCOMPARE(reference(2).kind, DatatableCellKind::text);
    // With neither a label nor a type, a dash stands in for the missing text.
    QCOMPARE(reference(2).title, QStringLiteral("—"));
    QCOMPARE(vssActionLabels(vssRowActions(movements->table(), 0)), (QStringList{"View Details", "View Reference"}));
    QCOMPARE(vssActionLabels(vssRowActions(movements->table(), 1)), QStringList{"View Details"});
    // A card without a document opens nothing.
    const int routes = int(_window->routes().size());
    movements->_openCard(1);
    // Leaves time for a page to open by mistake before the routes are counted again.
    QTest::qWait(30);
    QCOMPARE(int(_window->routes().size()), routes);
  }

  // The table's 400 ms, then the tab's 250 ms (real values); Enter at once; the clear mark.
  void unitsSearchAtTheRealPauses() {
    // Drops the test timings so that the actual pauses apply; the elapsed times checked below
    // depend on it.
    _timings.reset();
    answerVariant41(*_server);
    _server->on("POST", kVariant41Path + "/units/search").reply(200, variantPageJson(vssUnits()));
    openPage();
    _page->selectTab(VssTab::units);
    auto* units = _page->findChild<VariantUnitsTab*>();
    QTRY_VERIFY(units->table() && units->table()->body()->tableModel()->dataRowCount() == 2);
    QCOMPARE(units->table()->searchInput()->placeholderText(), QStringLiteral("Search unit conversions..."));
    QElapsedTimer clock;
    clock.start();
    QTest::keyClicks(units->table()->searchInput(), QStringLiteral("default"));
    // At 450 ms the table's pause of 400 has passed but the tab's further 250 has not, so the
    // query must still be empty. It is applied at about 400 + 250 = 650 ms, which leaves some 200
    // ms of slack on a slow machine.
    QTest::qWait(450);
    QCOMPARE(units->appliedQuery(), QString());
    QTRY_COMPARE(units->appliedQuery(), QStringLiteral("default"));
    // Guards the lower limit: a query applied without the second pause would arrive well before
    // 650 ms.
    QVERIFY(clock.elapsed() >= 650);
    // The server answers with both units whatever is asked, so it is the tab that narrows the
    // rows. The word matches Box because Box is the default unit.
    QCOMPARE(vssColumn(units->table(), 0), QStringList{"Box"});
    units->table()->searchInput()->setText(QStringLiteral("nothing"));
    QTest::keyClick(units->table()->searchInput(), Qt::Key_Return);
    // Compared at once and without retrying, since Enter has to skip both pauses.
    QCOMPARE(units->appliedQuery(), QStringLiteral("nothing"));
    QTRY_VERIFY(vssColumn(units->table(), 0).isEmpty());
    QCOMPARE(units->table()->findChild<QLabel*>(QStringLiteral("datatable_state_text"))->text(),
             QStringLiteral("No unit conversions match your search."));
  }

  // The default unit offers only "Delete"; a cancelled warning keeps the unit, a confirmed one
  // removes it.
  void unitsDeleteAsksFirst() {
    answerVariant41(*_server);
    _server->on("POST", kVariant41Path + "/units/search").reply(200, variantPageJson(vssUnits()));
    _server->on("DELETE", kVariant41Path + "/units/8").reply(200, Json{{"data", Json::object()}});
    openPage();
    _page->selectTab(VssTab::units);
    auto* units = _page->findChild<VariantUnitsTab*>();
    QTRY_VERIFY(units->table() && units->table()->body()->tableModel()->dataRowCount() == 2);
    QCOMPARE(vssActionLabels(vssRowActions(units->table(), 0)), QStringList{"Delete"});
    QCOMPARE(vssActionLabels(vssRowActions(units->table(), 1)), (QStringList{"Set as default", "Delete"}));
    // The cancelling button comes first because confirming removes the row that both rounds use.
    for (const char* answer : {"dialog_secondary", "form_submit"}) {
      // Delete is the last action, after "Set as default".
      vssRowActions(units->table(), 1).last().onTap();
      WarningDialog* warning = nullptr;
      QTRY_VERIFY((warning = _window->topRoute() ? qobject_cast<WarningDialog*>(_window->topRoute()->content()) : nullptr));
      warning->findChild<QAbstractButton*>(QString::fromLatin1(answer))->click();
      // Waits for this warning to leave, otherwise the next round could pick up the old dialog in
      // place of a new one.
      QTRY_VERIFY(!_window->topRoute() || !qobject_cast<WarningDialog*>(_window->topRoute()->content()));
    }
    QTRY_COMPARE(_page->controller()->variantUnits().size(), qsizetype(1));
    // Exactly one request over both rounds proves that the cancelled warning sent none.
    QCOMPARE(_server->hits("DELETE", kVariant41Path + "/units/8"), 1);
  }

  // A change of window size loads the variant, its stocks and the settings again, so each of them
  // is requested a second time.
  void resizingReloads() {
    answerVariant41(*_server);
    openPage();
    QTRY_COMPARE(_server->hits("GET", kVariant41Path), 1);
    // The variant's request is just one part of the first load. The pause lets the others go out
    // before the resize, so that the second requests belong to the resize.
    QTest::qWait(50);
    _window->window->resize(1200, 760);
    QTRY_COMPARE(_server->hits("GET", kVariant41Path), 2);
    QTRY_COMPARE(_server->hits("POST", kVariant41Path + "/stocks"), 2);
    QTRY_COMPARE(_server->hits("GET", "/admin/5/counter/settings"), 2);
  }

  // Phones: the picture header with the tab bar; "Add Unit" floats on Units only, for managers.
  void phoneHeaderAndAddUnitButton() {
    answerVariant41(*_server);
    // A width of 420 brings up the phone layout; the default size of openPage() gives the desktop
    // one.
    openPage(QSize(420, 860));
    QTRY_VERIFY(_page->findChild<DetailsHeroSliverAppBar*>());
    QTRY_COMPARE(_page->bodyState(), QStringLiteral("tabs"));
    auto* fab = _page->findChild<PrimaryButton*>(QStringLiteral("variant_add_unit_fab"));
    // The button exists from the start and is shown or hidden with the tab, so the test checks its
    // visibility and not whether it can be found.
    QVERIFY(fab && !fab->isVisible());
    _page->selectTab(VssTab::units);
    QTRY_VERIFY(fab->isVisible());
    _page->selectTab(VssTab::movements);
    QTRY_VERIFY(!fab->isVisible());
  }

  // Phones: the prices as painted cards (texts and ids as roles); a tap on a card's row in the
  // viewport opens that unit's price form and its save sends the unit's PATCH.
  void pricesPhoneCardsOpenTheForm() {
    // On a phone the prices come from a list model with painted cards in place of the table, but
    // the rows and the form behind them are the same as on the desktop.
    answerVariant41(*_server);
    _server->on("POST", kVariant41Path + "/units/search").reply(200, variantPageJson(vssUnits()));
    _server->on("PATCH", kVariant41Path + "/units/8/price").reply(200, Json{{"data", Json{{"unit", vssUnits()[1]}}}});
    openPage(QSize(420, 860));
    QTRY_VERIFY(_page->showPrices());
    _page->selectTab(VssTab::prices);
    auto* prices = _page->findChild<ProductVariantPricesTab*>();
    QTRY_VERIFY(prices->phoneModel() && prices->phoneModel()->rowCount() == 3);
    VariantPriceCardModel* model = prices->phoneModel();
    // Collects one role over all the cards as text, the counterpart of vssColumn() for this model.
    auto column = [model](int role) {
      QStringList texts;
      for (int row = 0; row < model->rowCount(); ++row) texts << model->index(row).data(role).toString();
      return texts;
    };
    QCOMPARE(column(VariantPriceCardModel::titleRole), (QStringList{"Base unit", "Box (12 Piece)", "Pack (2.50 Piece)"}));
    QCOMPARE(column(VariantPriceCardModel::badgeRole), (QStringList{"Base unit", "Default", ""}));
    QCOMPARE(column(VariantPriceCardModel::retailRole),
             (QStringList{FormatHelper::currency(120), FormatHelper::currency(0), FormatHelper::currency(40)}));
    // The ids number the cards by row, not by unit, so Pack is card 2 although its unit id is 8.
    QCOMPARE(column(ListRoles::automationId), (QStringList{"price_row_card_0", "price_row_card_1", "price_row_card_2"}));
    // Spoken: the unit, its badge (once), then the three prices.
    const QString spoken = column(Qt::AccessibleTextRole).at(1);
    QVERIFY2(spoken.startsWith(QStringLiteral("Box (12 Piece), Default, Retail ") + FormatHelper::currency(0)), qPrintable(spoken));
    // The base unit's title and badge are the same words, so they are spoken once; Box has a
    // different badge and both are read.
    QVERIFY(column(Qt::AccessibleTextRole).at(0).startsWith(QStringLiteral("Base unit, Retail ")));
    QVERIFY(model->index(0).data(VariantPriceCardModel::chevronRole).toBool());
    QVERIFY(model->index(0).data(VariantPriceCardModel::tappableRole).toBool());

    QListView* list = prices->phoneList();
    QTRY_VERIFY(list->isVisible());
    // The third card may lie below the visible part of the list, and a click outside the viewport
    // would not reach it.
    list->scrollTo(model->index(2));
    const QRect rect = list->visualRect(model->index(2));
    QVERIFY(!rect.isEmpty() && list->viewport()->rect().contains(rect.center()));
    // The cards are painted and are not widgets, so the click goes to the viewport at the middle
    // of the card's rectangle.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    auto* form = waitForOverlayChild<EditVariantUnitPriceForm>(*_window);
    QVERIFY(form);
    QCOMPARE(form->retailField()->text(), QStringLiteral("40"));
    form->retailField()->setText(QStringLiteral("41"));
    QPointer<EditVariantUnitPriceForm> guard(form);
    form->save();
    QTRY_VERIFY(!guard);
    QCOMPARE(_server->lastRequest().path, kVariant41Path + "/units/8/price");
    // Only the retail price was typed. The two fields left empty are still sent, as null, so a
    // save writes all three prices.
    INVENTORY_COMPARE_JSON(_server->lastRequest().json(),
                           (Json{{"price", 41.0}, {"wholesale_price", nullptr}, {"installment_price", nullptr}}));
  }

 private:
  // Builds the window and the page of variant 41 and waits until the page can be used. The page is
  // created as a child of the window and placed in its layout, so the window deletes it. A QVERIFY
  // that fails here returns from this helper, not from the calling test.
  void openPage(QSize size = QSize(1366, 768)) {
    _window = std::make_unique<OverlayTestWindow>(size);
    _page = new ProductVariantDetailsScreen(QStringLiteral("41"), _window->window.get());
    _window->window->layout()->addWidget(_page);
    _page->show();
    QVERIFY(_page->tag().startsWith(QStringLiteral("variant-details-41-")));
    // Bound after the first frame.
    QTRY_VERIFY(_page->controller()->hostContext());
  }

  // Writes each crumb as its label with "+" if it can be tapped and "-" if not. The first crumb is
  // replaced by a fixed "Inventory", so the tests compare the state of the crumbs after it. There
  // must be at least one crumb, because removeFirst() needs an item to remove.
  QStringList crumbs() const {
    QStringList items;
    for (const BreadcrumbItem& item : _page->breadcrumbItems()) items << item.label + (item.onTap ? "+" : "-");
    items.removeFirst();
    items.prepend(QStringLiteral("Inventory"));
    return items;
  }

  // Does not own the page; it turns null by itself when the window deletes the page.
  QPointer<ProductVariantDetailsScreen> _page;
};

TAVORO_TEST_MAIN(TstVariantStockScreen)
#include "tst_variant_stock_screen.moc"
