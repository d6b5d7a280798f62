// The inventory record panels that load through a controller, answered by a fake server on
// 127.0.0.1: the variant panel (expanded header over the details), the stock lot panel, the
// serial-numbers panel with three lots, and the add-serials form with too many serials for a lot.
#include "../gallery.h"

#include "api_test_env.h"
#include "fake_rest_server.h"
#include "locator.h"
#include "screens/admin/inventory/product_variant_details/product_variant_details_controller.h"
#include "screens/admin/inventory/widgets/add_serial_numbers_form.h"
#include "screens/admin/inventory/widgets/inventory_variant_details_sidebar.h"
#include "screens/admin/inventory/widgets/stock_details_sidebar.h"
#include "screens/admin/inventory/widgets/variant_serial_numbers_sidebar.h"
#include "shared/services/locator_setup.h"
#include "shared/models/json.h"
#include "shared/states/auth_state.h"
#include "widgets/shared/forms/form_input.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

using namespace tavoro;
using namespace tavoro::gallery;

namespace {

// Opens inventory panels and a form against a local fake server, so they go through their real
// loading path. Each opener first calls galleryPanelsServer, which signs in, points the app at the
// server and, on the first call, registers the replies; only then may a panel be shown, or its
// requests would go elsewhere. List replies are wrapped by this function as a single page whose
// total is the item count, so nothing asks for a second page. Two openers carry on after loading:
// one scrolls the panel on a timer, the other waits for its controller to report stocks.
Json galleryPanelsPage(const Json& items) {
  return Json{{"data", Json{{"data", items}, {"total", int(items.size())}, {"page", 1}, {"last_page", 1}, {"limit", 20},
                            {"has_next_page", false}, {"has_previous_page", false}}}};
}

// The quantities add up to the 11 that variant 41 reports (8 + 3). The second lot has an empty
// code and no date, supplier or initial quantity, to show how a sparse lot is displayed.
Json galleryPanelsLots() {
  return Json::array({Json{{"id", 1}, {"code", "GR-0102"}, {"quantity", 8}, {"initial_quantity", 10}, {"serial_count", 8},
                           {"created_at", "2026-03-02T08:00:00Z"}, {"supplier", Json{{"id", 9}, {"name", "Acme Trading"}}}},
                      Json{{"id", 2}, {"code", ""}, {"quantity", 3}, {"serial_count", 0}}});
}

// One server for the gallery run, answering variant 41 of store 5.
void galleryPanelsServer() {
  // Static, so the server and its replies outlive the call and are set up once however many
  // sections are opened.
  static test::FakeRestServer* server = nullptr;
  // Comes before the early return on purpose: the sign-in is repeated at each open, even when the
  // server already exists.
  signInGalleryStoreAdmin(5);
  // Each open points the app at this server again: other sections keep servers of their own.
  if (server) {
    test::useApiBase(server->apiUrl());
    return;
  }
  server = new test::FakeRestServer();
  test::useApiBase(server->apiUrl());
  // Base path for variant 41; the stocks, units and serial-number replies below append to it, so a
  // change of id here moves them together.
  const QByteArray variant = "/admin/5/inventory/products/41";
  server->on("GET", variant)
      .reply(200, Json{{"data", Json{{"id", 41}, {"name", "Red, size M"}, {"sku", "SH-RED-M"}, {"status", "active"},
                                     {"bar_code", "4801234567890"}, {"price", 499}, {"installment_price", 549},
                                     {"total_quantity", 11}, {"total_reserved_quantity", 2}, {"total_stock_cost", 3080},
                                     {"description", "Cotton crew-neck shirt"}}}});
  server->on("GET", "/admin/5/counter/settings")
      .reply(200, Json{{"data", Json{{"counter_setting", Json{{"serialized_inventory", true}}}}}});
  server->on("POST", variant + "/stocks").reply(200, galleryPanelsPage(galleryPanelsLots()));
  // Variant 42 has a long description, so its details scroll far enough to collapse the header.
  const QByteArray longer = "/admin/5/inventory/products/42";
  std::string description;
  for (int i = 0; i < 14; ++i) description += "Cotton crew-neck shirt, pre-shrunk, with a taped neckline. ";
  server->on("GET", longer)
      .reply(200, Json{{"data", Json{{"id", 42}, {"name", "Blue, size L"}, {"sku", "SH-BLU-L"}, {"status", "active"},
                                     {"price", 499}, {"total_quantity", 30}, {"description", description}}}});
  // An empty page still needs a registered reply, so the lists of variant 42 load as empty ones.
  server->on("POST", longer + "/stocks").reply(200, galleryPanelsPage(Json::array()));
  server->on("POST", longer + "/units/search").reply(200, galleryPanelsPage(Json::array()));
  server->on("POST", variant + "/units/search").reply(200, galleryPanelsPage(Json::array()));
  Json serials = Json::array();
  const Json lotA{{"id", 1}, {"code", "GR-0102"}, {"created_at", "2026-03-02T08:00:00Z"},
                  {"storage", Json{{"store", Json{{"name", "Main Store"}}}}}, {"supplier", Json{{"name", "Acme Trading"}}}};
  const Json lotB{{"id", 2}, {"code", "GR-0117"}, {"created_at", "2026-04-11T08:00:00Z"}};
  const char* statuses[] = {"available", "sold", "reserved"};
  // The status index is i % 3, so serial 1 is sold, 2 is reserved and 3 is available, then the
  // cycle repeats. Serials 1 to 4 belong to lot A and 5 to 7 to lot B.
  for (int i = 1; i <= 7; ++i) {
    Json entry{{"id", i}, {"serial_number", QStringLiteral("SN-%1").arg(1000 + i).toStdString()}, {"status", statuses[i % 3]},
               {"stock", i <= 4 ? lotA : lotB}};
    if (i == 2) entry["notes"] = "Box opened for display";
    serials.push_back(entry);
  }
  // This serial has no stock key at all, so it belongs to neither lot and covers the case of a
  // serial without one.
  serials.push_back(Json{{"id", 8}, {"serial_number", "SN-2001"}, {"status", "available"}});
  server->on("POST", variant + "/serial-numbers").reply(200, galleryPanelsPage(serials));
}

QWidget* galleryPanelsBackdrop(const Context&) { return captionPage(QStringLiteral("Inventory — Fast Moving")); }

void openGalleryVariantPanel(QWidget* page, const Context&) {
  galleryPanelsServer();
  InventoryVariantDetailsSidebar::show(page, QStringLiteral("Red, size M"), QStringLiteral("SH-RED-M"), Id::ofInteger(41));
}

// The same panel scrolled until its header has collapsed into the title bar.
void openGalleryVariantPanelCollapsed(QWidget* page, const Context&) {
  galleryPanelsServer();
  InventoryVariantDetailsSidebar::show(page, QStringLiteral("Blue, size L"), QStringLiteral("SH-BLU-L"), Id::ofInteger(42));
  // The scroll range depends on the loaded description, so the jump to the maximum waits 200 ms
  // for the reply and the layout. Done at once, the maximum could still be that of an empty panel.
  QTimer::singleShot(200, page, [page] {
    auto* body = page->window()->findChild<InventoryVariantDetailsSidebarBody*>();
    if (body) body->scrollArea()->verticalScrollBar()->setValue(body->scrollArea()->verticalScrollBar()->maximum());
  });
}

void openGalleryStockLotPanel(QWidget* page, const Context&) {
  galleryPanelsServer();
  // The lot is parsed from this record and handed over directly, not looked up on the server. Its
  // reserved quantity of 10 exceeds the 8 in stock, so a plain subtraction gives -2, a case the
  // panel has to present.
  StockDetailsSidebar::show(
      page, true,
      ProductStockEntry::fromJson(Json{{"id", 1}, {"code", "GR-0102"}, {"quantity", 8}, {"reserved_quantity", 10},
                                       {"cost_price", 280}, {"batch_id", "B-77"}, {"expiry_date", "2027-01-31T00:00:00Z"},
                                       {"reorder_point", 4}, {"created_at", "2026-03-02T08:00:00Z"},
                                       {"store", Json{{"id", 2}, {"name", "Main Store"}}},
                                       {"supplier", Json{{"id", 9}, {"name", "Acme Trading"}}}}));
}

void openGallerySerialPanel(QWidget* page, const Context&) {
  galleryPanelsServer();
  VariantSerialNumbersSidebar::show(page, QStringLiteral("Shirt"), Id::ofInteger(41), QStringLiteral("Red, size M"),
                                    QStringLiteral("SH-RED-M"));
}

// The form over a loaded controller, the first lot chosen and one serial too many.
void openGalleryAddSerials(QWidget* page, const Context&) {
  galleryPanelsServer();
  auto* ctrl = new ProductVariantDetailsController(Id::ofInteger(41), page);
  // The controller can be destroyed while a signal or timer is pending; the guard then turns null
  // and the lambdas return early.
  QPointer<ProductVariantDetailsController> guard{ctrl};
  QObject::connect(ctrl, &ProductVariantDetailsController::changed, page, [page, guard] {
    // The signal can fire more than once, so the form opens only when loading is over, there is a
    // lot to choose and it has not been opened before. The dynamic property reads as false until
    // it is set.
    if (!guard || guard->isLoading() || guard->stocks().isEmpty() || guard->property("opened").toBool()) return;
    // Set before opening, so a further change signal raised while the form opens cannot open a
    // second one.
    guard->setProperty("opened", true);
    AddSerialNumbersForm::open(page, guard, guard->missingSerialNumberCount());
    // Waits for the event loop so that the form is in the window's object tree when it is searched
    // for.
    QTimer::singleShot(0, page, [page, guard] {
      auto* form = page->window()->findChild<AddSerialNumbersForm*>();
      if (!form || !guard) return;
      form->setChosenStock(guard->stocks().first());
      // Four lines, but the third repeats the first in lower case, so there are three distinct
      // serials if case is ignored.
      form->serialsField()->setText(QStringLiteral("SN-3001\nSN-3002\nsn-3001\nSN-3003"));
    });
  });
  // Loading starts only after the connection is made, so no change signal can be missed.
  ctrl->init(page);
}

// Initialising these constants registers the sections at program start, in the order written here.
[[maybe_unused]] const int kGalleryVariantPanel = registerSection(
    {QStringLiteral("Inventory: variant panel"), galleryPanelsBackdrop, openGalleryVariantPanel});
[[maybe_unused]] const int kGalleryVariantPanelCollapsed = registerSection(
    {QStringLiteral("Inventory: variant panel, collapsed"), galleryPanelsBackdrop, openGalleryVariantPanelCollapsed});
[[maybe_unused]] const int kGalleryStockLotPanel = registerSection(
    {QStringLiteral("Inventory: stock lot panel"), galleryPanelsBackdrop, openGalleryStockLotPanel});
[[maybe_unused]] const int kGallerySerialPanel = registerSection(
    {QStringLiteral("Inventory: serial numbers panel"), galleryPanelsBackdrop, openGallerySerialPanel});
[[maybe_unused]] const int kGalleryAddSerials = registerSection(
    {QStringLiteral("Inventory: add serial numbers"), galleryPanelsBackdrop, openGalleryAddSerials});

}  // namespace
