// The movement and transfer views with records from a fake server on 127.0.0.1: the movement
// panel and page, the reference document (lines, summary) and the transfer panel and page.
#include "../gallery.h"

#include "api_test_env.h"
#include "shared/services/locator_setup.h"
#include "fake_rest_server.h"
#include "locator.h"
#include "screens/admin/inventory/records/movement_details.h"
#include "screens/admin/inventory/records/movement_reference_document.h"
#include "screens/admin/inventory/records/transfer_record_details.h"
#include "shared/models/json.h"
#include "shared/states/auth_state.h"

#include <QVBoxLayout>

using namespace tavoro;
using namespace tavoro::gallery;
using tavoro::test::FakeRestServer;

namespace {

// Shows movement and transfer views that fetch their records from one fake server, each reply
// wrapped in the success envelope built here. The row builders serve twice: the openers parse them
// as list items, and the server extends copies of them into the full records, so a panel's first
// data and its loaded data describe the same thing. The server must be ready before a view is
// created, so the page builders call galleryRecordsServer first and the openers rely on that. The
// ids 41 and 8 and store 5 tie the rows, the paths and the openers together.
Json galleryRecordEnvelope(Json data) { return Json{{"success", true}, {"message", "OK"}, {"data", std::move(data)}}; }

// The quantities must agree: 10 before plus 5 gives 15 after. The id is the one in the registered
// movement paths.
Json galleryMovementRow() {
  return Json{{"id", 41},
              {"movement_type", "stock_in"},
              {"quantity", 5},
              {"quantity_before", 10},
              {"quantity_after", 15},
              {"reference_type", "Goods Receipt"},
              {"reference_id", 7},
              {"reference", Json{{"reference", "GR-7"}}},
              {"created_at", "2025-03-01T04:30:00Z"},
              {"variant", Json{{"id", 15}, {"sku", "COLA-330"}, {"name", "330 ml"},
                               {"product", Json{{"id", 115}, {"name", "Cola"}}}}},
              {"created_by", Json{{"id", 3}, {"first_name", "Ana"}, {"last_name", "Cruz"}}}};
}

// The total quantity of 4.5 is the sum of the requested quantities that the server adds to this
// record, 2 + 2.5.
Json galleryTransferRow() {
  return Json{{"id", 8},
              {"reference", "TR-0008"},
              {"status", "in_transit"},
              {"total_items", 3},
              {"total_quantity", 4.5},
              {"requested_at", "2025-03-02T01:15:00Z"},
              {"from_storage", Json{{"id", 1}, {"name", "Main"}}},
              {"to_storage", Json{{"id", 2}, {"name", "Branch"}}},
              {"requested_by", Json{{"id", 3}, {"first_name", "Ana"}, {"last_name", "Cruz"}}}};
}

// One server for the gallery's run, answering the three records of store 5.
void galleryRecordsServer() {
  // Kept for the whole run; the replies are registered only when the pointer is still null.
  static FakeRestServer* server = nullptr;
  if (!server) {
    server = new FakeRestServer();
    // A copy of the list row, to which the fields of the full record are added without touching
    // what the openers parse.
    Json movement = galleryMovementRow();
    movement["notes"] = "Delivery from Acme, two cases short";
    movement["storage"] = Json{{"id", 2}, {"name", "Back room"}};
    movement["store"] = Json{{"id", 5}, {"name", "Rice Depot"}};
    // Replaces the row's whole reference object, which had only the reference text, with one that
    // also has a type and a status.
    movement["reference"] = Json{{"type", "Goods Receipt"}, {"reference", "GR-7"}, {"status", "received"}};
    server->on("GET", "/admin/5/inventory/movements/41").reply(200, galleryRecordEnvelope(Json{{"movement", movement}}));
    // Keeps the totals uniform; the flag separates money from plain counts such as the 7.5 items.
    const auto total = [](const char* label, double value, bool currency) {
      return Json{{"label", label}, {"value", value}, {"is_currency", currency}};
    };
    // The amounts can be checked by hand: 5 x 24 = 120 and 2.5 x 60 = 150, which make the total of
    // 270 with a discount of 0, and 5 + 2.5 = 7.5 items. The second line has no SKU or extras but
    // brings its own quantity label, so the two lines cover different layouts.
    server->on("GET", "/admin/5/inventory/movements/41/reference")
        .reply(200, galleryRecordEnvelope(Json{{"reference_document",
                                                Json{{"type", "Goods Receipt"},
                                                     {"reference", "GR-7"},
                                                     {"title", "Acme delivery"},
                                                     {"status", "received"},
                                                     {"date", "2025-03-01T04:30:00Z"},
                                                     {"has_amounts", true},
                                                     {"fields", Json::array({Json{{"label", "Supplier"}, {"value", "Acme"}}})},
                                                     {"items", Json::array({Json{{"name", "Cola 330 ml"},
                                                                                 {"sku", "COLA-330"},
                                                                                 {"quantity", 5},
                                                                                 {"extras", Json::array({Json{{"label", "Batch"}, {"value", "B-12"}}})},
                                                                                 {"unit_price", 24},
                                                                                 {"total", 120}},
                                                                            Json{{"name", "Cola 1.5 L"},
                                                                                 {"quantity", 2.5},
                                                                                 {"quantity_label", "Cases"},
                                                                                 {"unit_price", 60},
                                                                                 {"total", 150}}})},
                                                     {"totals", Json::array({total("Items", 7.5, false),
                                                                             total("Discount", 0, true),
                                                                             total("Total", 270, true)})}}}}));
    Json transfer = galleryTransferRow();
    transfer["notes"] = "Weekend restock";
    // The second item has no SKU and a fractional quantity, to show a line with less data beside a
    // full one.
    transfer["items"] = Json::array(
        {Json{{"id", 1}, {"requested_quantity", 2},
              {"variant", Json{{"id", 15}, {"name", "330 ml"}, {"sku", "COLA-330"}, {"product", Json{{"name", "Cola"}}}}}},
         Json{{"id", 2}, {"requested_quantity", 2.5},
              {"variant", Json{{"id", 16}, {"name", "1.5 L"}, {"product", Json{{"name", "Cola"}}}}}}});
    server->on("GET", "/admin/5/inventory/transfers/8").reply(200, galleryRecordEnvelope(Json{{"transfer", transfer}}));
  }
  // Stands outside the block above so that it runs on each call: another section may have pointed
  // the app at its own server since.
  tavoro::test::useApiBase(server->apiUrl());
  // The services are set up only if no AuthState is registered yet, and this must come before the
  // get() below, which needs one.
  if (!Locator::instance().isRegistered<AuthState>()) setupLocator();
  // The store id has to match the 5 in the registered paths.
  Locator::instance().get<AuthState>().setSelectedStore(Store::fromJson(Json{{"id", 5}}), false);
}

// Prepares the server while the page is being built, which is before the opener receives that
// page. The openers below can therefore skip that call.
QWidget* galleryRecordsHost(const Context& ctx) {
  galleryRecordsServer();
  auto* page = new QWidget();
  page->setMinimumHeight(ctx.size.height() - 40);
  return page;
}

// The layout takes ownership of the page and, with no margins, lets it fill the host.
QWidget* galleryRecordPage(QWidget* page) {
  auto* host = new QWidget();
  auto* layout = new QVBoxLayout(host);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(page);
  return host;
}

// The list row is passed in at once, while the notes, storage and store exist only in the server's
// reply for movement 41.
[[maybe_unused]] const int kGalleryMovementPanel = registerSection(
    {QStringLiteral("Inventory: movement panel"), galleryRecordsHost, [](QWidget* page, const Context&) {
       MovementDetailsSidebar::showForMovement(page, InventoryMovementListItem::fromJson(galleryMovementRow()));
     }});

// The screen is itself the page here, so there is no opener, and the server has to be ready before
// the screen is constructed.
[[maybe_unused]] const int kGalleryMovementPage = registerSection(
    {QStringLiteral("Inventory: movement page"), [](const Context& ctx) -> QWidget* {
       galleryRecordsServer();
       auto* host = galleryRecordPage(new MovementDetailsScreen(Id::ofInteger(41)));
       host->setMinimumHeight(ctx.size.height() - 40);
       return host;
     }});

// Starts from the same movement row as the panel, but its lines and totals come from the separate
// reference path.
[[maybe_unused]] const int kGalleryReferenceDocument = registerSection(
    {QStringLiteral("Inventory: reference document"), galleryRecordsHost, [](QWidget* page, const Context&) {
       MovementReferenceDocumentSheet::showForMovement(page, InventoryMovementListItem::fromJson(galleryMovementRow()));
     }});

[[maybe_unused]] const int kGalleryTransferPanel = registerSection(
    {QStringLiteral("Inventory: transfer panel"), galleryRecordsHost, [](QWidget* page, const Context&) {
       TransferRecordDetailsSidebar::showForTransfer(page, TransferListItem::fromJson(galleryTransferRow()));
     }});

// Only the reference text and the id are handed over, so the rest of the record has to come from
// the reply for transfer 8.
[[maybe_unused]] const int kGalleryTransferPage = registerSection(
    {QStringLiteral("Inventory: transfer page"), galleryRecordsHost, [](QWidget* page, const Context&) {
       TransferRecordDetailsScreen::open(page, QStringLiteral("TR-0008"), Id::ofInteger(8));
     }});

}  // namespace
