// The restock pages with a fake server on 127.0.0.1 (store 5, serial tracking on): the entry
// choice, the manual page (a line in boxes, one with incomplete serials), the page receiving a
// purchase order, the line sheet, the serials dialog and the purchase-order picker.
#include "../gallery.h"

#include "api_test_env.h"
#include "shared/services/locator_setup.h"
#include "app/helpers/detached_task.h"
#include "fake_rest_server.h"
#include "locator.h"
#include "screens/admin/inventory/restock/restock_entry_sheet.h"
#include "screens/admin/inventory/restock/restock_purchase_order_picker.h"
#include "screens/admin/inventory/restock/restock_screen.h"
#include "screens/admin/inventory/restock/widgets/restock_edit_item_sheet.h"
#include "screens/admin/inventory/restock/widgets/restock_serials_sheet.h"
#include "shared/models/json.h"
#include "shared/states/auth_state.h"

#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

using namespace tavoro;
using namespace tavoro::gallery;

namespace {

// Registers six restock sections over one fake server and one signed-in store. Each page builder
// calls galleryRestockServer first, which sets the login, the store and the API base, and then
// wraps its content in a host widget. Some sections show the page itself, others have an opener
// that starts a sheet, dialog or picker over it. The JSON helpers feed both the server's answers
// and the models built directly, so their ids have to agree: variants 15 and 16, units 1 and 2,
// order 55.
Json galleryRestockPage(const Json& items) {
  return Json{{"data", Json{{"data", items}, {"total", int(items.size())}, {"page", 1}, {"last_page", 1}, {"limit", 20},
                            {"has_next_page", false}, {"has_previous_page", false}}}};
}

// Derives the SKU and product id from the variant id: 15 gives "SKU-15" and product 115. The cost
// is the caller's choice, while price, stock and base unit are fixed.
Json galleryRestockVariant(int id, const char* product, const char* name, double cost) {
  return Json{{"id", id},
              {"name", name},
              {"sku", "SKU-" + std::to_string(id)},
              {"price", 120},
              {"cost_price", cost},
              {"total_quantity", 24},
              {"status", "Active"},
              {"base_unit_id", 1},
              {"base_unit", Json{{"id", 1}, {"name", "Piece"}, {"abbreviation", "pc"}}},
              {"product", Json{{"id", 100 + id}, {"name", product}, {"brand", Json{{"id", 4}, {"name", "Acme"}}}}}};
}

// One box (unit 2) is 12 pieces (unit 1). Unit 1 is also the base unit of galleryRestockVariant,
// so a change of ids here must be made there too.
Json galleryRestockBox() {
  return Json{{"id", 31},
              {"unit_conversion_id", 5},
              {"unit_conversion", Json{{"id", 5},
                                       {"unit_id", 2},
                                       {"conversion_unit_id", 1},
                                       {"conversion_quantity", 12},
                                       {"unit", Json{{"id", 2}, {"name", "Box"}, {"abbreviation", "bx"}}},
                                       {"conversion_unit", Json{{"id", 1}, {"name", "Piece"}, {"abbreviation", "pc"}}}}}};
}

// A partly received order: 10 - 4 = 6 pieces are outstanding on the first line and 5 - 0 = 5 on
// the second. It is handed straight to the receiving page, not served.
Json galleryRestockOrder() {
  return Json{{"id", 55},
              {"reference", "PO-55"},
              {"supplier", Json{{"id", 3}, {"name", "Acme Supply"}}},
              {"items", Json::array({Json{{"id", 701}, {"ordered_quantity", 10}, {"received_quantity", 4}, {"cost_price", 120},
                                          {"variant", galleryRestockVariant(15, "Cola", "330 ml", 120)}},
                                     Json{{"id", 702}, {"ordered_quantity", 5}, {"received_quantity", 0}, {"cost_price", 60},
                                          {"variant", galleryRestockVariant(16, "Cola", "1.5 L", 60)}}})}};
}

// One server for the gallery run, answering store 5's restock reads.
void galleryRestockServer() {
  // Kept for the whole run and never deleted, so the answers are registered just once.
  static test::FakeRestServer* server = nullptr;
  Locator& locator = Locator::instance();
  // The services may have been set up by another section already.
  if (!locator.isRegistered<AuthState>()) setupLocator();
  AuthState& auth = locator.get<AuthState>();
  // Login and store are set again on each call, so a section does not depend on what an earlier
  // one left in the shared AuthState.
  auth.login(QStringLiteral("gallery"), false, {QStringLiteral("inventory"), QStringLiteral("purchase_orders")}, {},
             User::fromJson(Json{{"id", 1}, {"email", "a@example.com"}, {"role", Json{{"id", 1}, {"name", "manager"}}}}));
  // The id must stay 5, as the server's paths below contain it.
  auth.setSelectedStore(Store::fromJson(Json{{"id", 5}}), false);
  if (!server) {
    server = new test::FakeRestServer();
    // Turns on serial tracking, which the lines with serial numbers rely on.
    server->on("GET", "/admin/5/counter/settings")
        .reply(200, Json{{"data", Json{{"counter_setting", Json{{"serialized_inventory", true}}}}}});
    server->on("POST", "/admin/5/inventory/categories/search").reply(200, Json{{"data", Json{{"categories", Json::array()}}}});
    server->on("POST", "/admin/5/inventory/suppliers/options")
        .reply(200, Json{{"data", Json{{"suppliers", Json::array({Json{{"id", 3}, {"name", "Acme Supply"}}})}}}});
    server->on("POST", "/admin/5/inventory/products/search")
        .reply(200, galleryRestockPage(Json::array({galleryRestockVariant(15, "Cola", "330 ml", 120),
                                                    galleryRestockVariant(16, "Cola", "1.5 L", 60)})));
    server->on("POST", "/admin/5/inventory/units/search")
        .reply(200, galleryRestockPage(Json::array({Json{{"id", 1}, {"name", "Piece"}, {"abbreviation", "pc"}},
                                                    Json{{"id", 2}, {"name", "Box"}, {"abbreviation", "bx"}}})));
    // Both variants get the same box, so each can be restocked in pieces or in boxes.
    for (const char* path : {"/admin/5/inventory/products/15/units/search", "/admin/5/inventory/products/16/units/search"}) {
      server->on("POST", path).reply(200, galleryRestockPage(Json::array({galleryRestockBox()})));
    }
    // The orders sit under "purchase_orders", without the paging fields of galleryRestockPage. The
    // count of 2 for PO-55 matches the two open lines in galleryRestockOrder.
    server->on("POST", "/admin/5/inventory/restock-orders/search")
        .reply(200, Json{{"data", Json{{"purchase_orders",
                                        Json::array({Json{{"id", 55}, {"reference", "PO-55"},
                                                          {"supplier", Json{{"name", "Acme Supply"}}},
                                                          {"outstanding_item_count", 2}},
                                                     Json{{"id", 56}, {"reference", "PO-56"},
                                                          {"supplier", Json{{"name", "Harbor Foods"}}},
                                                          {"outstanding_item_count", 1}}})}}}});
  }
  // Done on each call, not just the first, because the product setup page sections point the API
  // base at a server of their own.
  test::useApiBase(server->apiUrl());
}

// Content may be null, which leaves an empty page for a sheet to open over. The minimum height
// follows the screen: a height of 800 gives 760.
QWidget* galleryRestockHost(const Context& ctx, QWidget* content) {
  auto* host = new QWidget();
  auto* layout = new QVBoxLayout(host);
  layout->setContentsMargins(0, 0, 0, 0);
  if (content) layout->addWidget(content);
  host->setMinimumHeight(ctx.size.height() - 40);
  return host;
}

// The manual page with three lines: pieces, boxes, and one whose serials are incomplete.
RestockScreen* galleryRestockManual() {
  auto* screen = new RestockScreen();
  RestockController* ctrl = screen->controller();
  // The variant is followed by the unit cost and the quantity, so this is 12 pieces at 24 each.
  ctrl->addOrUpdateItem(Variant::fromJson(galleryRestockVariant(15, "Cola", "330 ml", 24)), 24, 12);
  // Describes a line counted in boxes. The ids 2 and 1 must match those in galleryRestockBox,
  // which is also given as the variant's available unit.
  RestockLineUnits boxes;
  boxes.unitId = Id::ofInteger(2);
  boxes.unitLabel = QStringLiteral("Box");
  boxes.baseUnitId = Id::ofInteger(1);
  boxes.baseUnitLabel = QStringLiteral("Piece");
  boxes.variantUnits = VariantUnits{VariantUnit::fromJson(galleryRestockBox())};
  // The cost is per box, not per piece: 60 * 12 = 720. Two boxes stand for 24 pieces.
  ctrl->addOrUpdateItem(Variant::fromJson(galleryRestockVariant(16, "Cola", "1.5 L", 60)), 720, 2, boxes);
  // Three cookers with two serial numbers, so one is still missing. The empty braces leave the
  // line without a special unit.
  ctrl->addOrUpdateItem(Variant::fromJson(galleryRestockVariant(17, "Rice Cooker", "1.8 L", 1450)), 1450, 3, {},
                        {"RC-0001", "RC-0002"});
  return screen;
}

// For sections whose picker or sheet is the whole point: the server is made ready, but no restock
// screen is built.
QWidget* galleryRestockEmptyHost(const Context& ctx) {
  galleryRestockServer();
  return galleryRestockHost(ctx, nullptr);
}

// The opener starts the sheet and drops its result, so a choice made in it leads nowhere in this
// section.
[[maybe_unused]] const int kGalleryRestockChoice = registerSection(
    {QStringLiteral("Restock: entry choice"), galleryRestockEmptyHost,
     [](QWidget* page, const Context&) { runDetached(RestockEntrySheet::show(page), QStringLiteral("gallery")); }});

// Its list comes from the restock-orders search answer, with PO-55 and PO-56.
[[maybe_unused]] const int kGalleryRestockPicker = registerSection(
    {QStringLiteral("Restock: purchase order picker"), galleryRestockEmptyHost,
     [](QWidget* page, const Context&) { runDetached(RestockPurchaseOrderPicker::pick(page), QStringLiteral("gallery")); }});

// Has no opener, as the page itself is what is shown.
[[maybe_unused]] const int kGalleryRestockManual = registerSection(
    {QStringLiteral("Restock: manual page"), [](const Context& ctx) -> QWidget* {
       // Has to come before the screen is built, so that the login, store and API base are in
       // place by then.
       galleryRestockServer();
       return galleryRestockHost(ctx, galleryRestockManual());
     }});

[[maybe_unused]] const int kGalleryRestockReceiving = registerSection(
    {QStringLiteral("Restock: receiving page"), [](const Context& ctx) -> QWidget* {
       galleryRestockServer();
       // The order is parsed from the local JSON, so the page starts with its lines known.
       return galleryRestockHost(ctx, new RestockScreen(RestockPurchaseOrderDetails::fromJson(galleryRestockOrder())));
     }});

[[maybe_unused]] const int kGalleryRestockLineSheet = registerSection(
    {QStringLiteral("Restock: line sheet"), [](const Context& ctx) -> QWidget* {
       galleryRestockServer();
       return galleryRestockHost(ctx, galleryRestockManual());
     },
     [](QWidget* page, const Context&) {
       // The page is the host widget, and adding the screen to its layout made it a child, so it
       // is found by type.
       auto* screen = page->findChild<RestockScreen*>();
       if (!screen) return;
       // The line is named by its variant id as text. "16" is the line in boxes, so the sheet has
       // a unit other than pieces to show.
       runDetached(RestockEditItemSheet::show(screen, screen->controller(), QStringLiteral("16")), QStringLiteral("gallery"));
     }});

[[maybe_unused]] const int kGalleryRestockSerials = registerSection(
    {QStringLiteral("Restock: serials dialog"), [](const Context& ctx) -> QWidget* {
       galleryRestockServer();
       return galleryRestockHost(ctx, galleryRestockManual());
     },
     [](QWidget* page, const Context&) {
       auto* screen = page->findChild<RestockScreen*>();
       if (!screen) return;
       // Variant 17 is the line with a serial missing. The result is empty if there is no such
       // line, and then no dialog opens.
       const std::optional<RestockItem> line = screen->controller()->itemByVariantId(QStringLiteral("17"));
       // The 3 repeats the quantity given to this line in galleryRestockManual, so change both
       // together.
       if (line) runDetached(RestockSerialsSheet::show(screen, qint64(3), *line), QStringLiteral("gallery"));
     }});

}  // namespace
