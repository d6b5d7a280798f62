// The transfer, withdrawal and stock count pages with lines, and their line sheets, answered by a
// fake server on 127.0.0.1 (store 5, own storage 1).
#include "../gallery.h"

#include "api_test_env.h"
#include "shared/services/locator_setup.h"
#include "fake_rest_server.h"
#include "locator.h"
#include "screens/admin/inventory/stock_count/stock_count_screen.h"
#include "screens/admin/inventory/stock_count/widgets/stock_count_edit_item_sheet.h"
#include "screens/admin/inventory/stock_move_edit_item_sheet.h"
#include "screens/admin/inventory/transfer/transfer_screen.h"
#include "app/helpers/detached_task.h"
#include "shared/models/json.h"
#include "shared/states/auth_state.h"

#include <QTimer>

#include <memory>
#include <QVBoxLayout>

using namespace tavoro;
using namespace tavoro::gallery;
using tavoro::test::FakeRestServer;

namespace {

// Builds the transfer, withdrawal and stock count pages with two sample lines and registers each
// page twice, once plain and once with its line sheet open. Each page builder calls
// galleryStockServer first, so the API base and selected store are set before the screen exists,
// then fills the screen's controller and wraps the screen in a host. The sheet sections reuse the
// page builder and add a callback that finds the screen inside the host and opens the sheet by
// variant id. All pages share one fake server.
Json galleryStockEnvelope(Json data) { return Json{{"success", true}, {"message", "OK"}, {"data", std::move(data)}}; }

// The rows sit in a second "data" inside the envelope's "data". The page is both the first and the
// last, so total is simply the number of rows and no further page is announced.
Json galleryStockPage(const Json& rows) {
  return galleryStockEnvelope(Json{{"data", rows}, {"total", int(rows.size())}, {"page", 1}, {"last_page", 1},
                                   {"limit", 20}, {"has_next_page", false}, {"has_previous_page", false}});
}

// The base unit is Piece (id 1) and the other unit is Box (id 9) at 12 pieces. Ids and texts
// follow from the argument: id 12 gives "SKU-12" and product id 112.
Json galleryStockVariant(int id, const char* product, const char* name, double total, double reserved) {
  return Json{{"id", id},
              {"name", name},
              {"sku", "SKU-" + std::to_string(id)},
              {"price", 120},
              {"base_unit_id", 1},
              {"base_unit", Json{{"id", 1}, {"name", "Piece"}, {"abbreviation", "pc"}}},
              {"variant_units", Json::array({Json{{"id", 40},
                                                  {"unit_conversion", Json{{"id", 3},
                                                                           {"unit", Json{{"id", 9}, {"name", "Box"}}},
                                                                           {"conversion_unit", Json{{"id", 1}, {"name", "Piece"}}},
                                                                           {"conversion_quantity", 12}}}}})},
              {"total_quantity", total},
              {"total_reserved_quantity", reserved},
              {"product", Json{{"id", 100 + id}, {"name", product}}}};
}

void galleryStockServer() {
  // The server is created on the first call and never deleted, so its routes are registered once
  // and pages built later in the process use the same one.
  static FakeRestServer* server = nullptr;
  if (!server) {
    server = new FakeRestServer();
    server->on("GET", "/admin/5/counter/settings").reply(200, galleryStockEnvelope(Json::object()));
    server->on("POST", "/admin/5/inventory/categories/search")
        .reply(200, galleryStockEnvelope(Json{{"categories", Json::array()}}));
    server->on("POST", "/admin/5/inventory/products/search").reply(200, galleryStockPage(Json::array()));
    server->on("POST", "/admin/5/inventory/storages/search")
        .reply(200, galleryStockPage(Json::array({Json{{"id", 1}, {"name", "Front store"}},
                                                  Json{{"id", 7}, {"name", "Back room"}}})));
    server->on("POST", "/admin/5/inventory/units/search")
        .reply(200, galleryStockPage(Json::array({Json{{"id", 1}, {"name", "Piece"}, {"abbreviation", "pc"}},
                                                  Json{{"id", 9}, {"name", "Box"}}})));
    // The reply takes its units from the same variant builder as the line, so the two cannot
    // disagree. Only "variant_units" is read here, hence the zero quantities.
    server->on("POST", "/admin/5/inventory/products/12/units/search")
        .reply(200, galleryStockPage(galleryStockVariant(12, "Cola", "330 ml", 0, 0)["variant_units"]));
  }
  // Runs on every call, not just the first, so the page talks to this server even if the API base
  // was changed in between.
  tavoro::test::useApiBase(server->apiUrl());
  // AuthState has to be registered before the next line fetches it; the check keeps the locator
  // from being set up a second time.
  if (!Locator::instance().isRegistered<AuthState>()) setupLocator();
  // Store id 5 must match the "/admin/5/" in the routes above, and storage_id 1 is the "Front
  // store" of the storages reply.
  Locator::instance().get<AuthState>().setSelectedStore(Store::fromJson(Json{{"id", 5}, {"storage_id", 1}}), false);
}

// Adding the page to the layout makes it a child of the host, which is why the sheet callbacks can
// find the screen with findChild. The host itself has no parent when returned.
QWidget* galleryStockHost(QWidget* page, const Context& ctx) {
  auto* host = new QWidget();
  host->setMinimumHeight(ctx.size.height() - 40);
  auto* layout = new QVBoxLayout(host);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(page);
  return host;
}

// A template because the transfer and withdrawal controllers are separate types that both offer
// addOrUpdateItem with these arguments.
template <typename Controller>
void galleryStockLines(Controller* ctrl) {
  // A line in a unit other than the base one: 2 boxes of 12 are 24 pieces, against 48 in total
  // with 4 reserved. The unit ids must be those of the variant's own units.
  ctrl->addOrUpdateItem(Variant::fromJson(galleryStockVariant(12, "Cola", "330 ml", 48, 4)), 2, QStringLiteral("Top shelf"),
                        {.unitId = Id::ofInteger(9), .baseUnitId = Id::ofInteger(1), .unitLabel = QStringLiteral("Box"),
                         .baseUnitLabel = QStringLiteral("Piece")});
  // The plain case, with neither a note nor a unit passed.
  ctrl->addOrUpdateItem(Variant::fromJson(galleryStockVariant(13, "Rice", "5 kg", 20, 0)), 3);
}

QWidget* galleryTransferPage(const Context& ctx) {
  galleryStockServer();
  auto* screen = new TransferScreen();
  galleryStockLines(screen->controller());
  QPointer<TransferScreen> shown(screen);
  // The delay gives the storages reply time to arrive before the first destination is picked. It
  // is a fixed wait, not tied to the load, so a slower reply would leave nothing to pick. Passing
  // screen as the timer's context drops the call if the screen is destroyed first.
  QTimer::singleShot(300, screen, [shown] {
    if (shown) shown->controller()->updateToStorage(shown->controller()->destinationStorages().value(0));
  });
  return galleryStockHost(screen, ctx);
}

QWidget* galleryWithdrawPage(const Context& ctx) {
  galleryStockServer();
  auto* screen = new WithdrawScreen();
  galleryStockLines(screen->controller());
  screen->controller()->updateReason(QStringLiteral("Damaged"));
  return galleryStockHost(screen, ctx);
}

// The lines go in once the count has started (its start reads the draft, which replaces the lines).
QWidget* galleryCountPage(const Context& ctx) {
  galleryStockServer();
  auto* screen = new StockCountScreen();
  QPointer<StockCountScreen> shown(screen);
  // Shared between the lambda's copies, and set before the lines are added, so a changed signal
  // raised by adding them returns at once instead of adding them again.
  auto added = std::make_shared<bool>(false);
  QObject::connect(screen->controller(), &StockCountController::changed, screen, [shown, added] {
    if (!shown || *added) return;
    StockCountController* ctrl = shown->controller();
    // The signal also comes while the controller is loading or has no store yet; those rounds are
    // skipped without setting the flag, so a later one can still add the lines.
    if (ctrl->isLoading() || !ctrl->storeId()) return;
    *added = true;
    ctrl->countVariant(Variant::fromJson(galleryStockVariant(12, "Cola", "330 ml", 48, 4)));
    ctrl->countVariant(Variant::fromJson(galleryStockVariant(13, "Rice", "5 kg", 20, 2.5)));
    ctrl->updateCountedItem(QStringLiteral("13"), 15, QStringLiteral("Two bags torn"));
  });
  return galleryStockHost(screen, ctx);
}

// Opens the count sheet of line 13 as soon as the line is there.
void galleryOpenCountSheet(QPointer<QWidget> page, int triesLeft) {
  // The page may be closed between two tries; the QPointer is then null and the retries end.
  if (!page) return;
  auto* screen = page->findChild<StockCountScreen*>();
  if (screen && screen->controller()->itemByVariantId(QStringLiteral("13"))) {
    // Showing the sheet is a task, so it is run detached and this function returns while the sheet
    // is still open.
    runDetached(StockCountEditItemSheet::show(page, screen->controller(), QStringLiteral("13")),
                QStringLiteral("gallery sheet"));
    return;
  }
  // Each retry comes 10 ms later with one try less. Starting from 20 that makes 21 looks over
  // about 200 ms, after which the page stays without a sheet and no error is raised.
  if (triesLeft > 0) QTimer::singleShot(10, page, [page, triesLeft] { galleryOpenCountSheet(page, triesLeft - 1); });
}

template <typename Screen>
Screen* galleryFind(QWidget* page) {
  // Searches all descendants, since the screen sits inside the host; the result is null if there
  // is none, which callers check.
  return page->findChild<Screen*>();
}

// The constant exists only so that registerSection runs during static initialisation. The empty
// last member means nothing is done after the page is built.
[[maybe_unused]] const int kGalleryTransferPage =
    registerSection({QStringLiteral("Stock operations: transfer page"), galleryTransferPage, {}});
// The line is added while the page is built, so the sheet can open straight away, without the
// retries the count page needs. Variant 12 is the line with the box unit and the note.
[[maybe_unused]] const int kGalleryTransferSheet = registerSection(
    {QStringLiteral("Stock operations: transfer line sheet"), galleryTransferPage, [](QWidget* page, const Context&) {
       if (auto* screen = galleryFind<TransferScreen>(page)) {
         runDetached(TransferEditItemSheet::show(page, screen->controller(), QStringLiteral("12")),
                     QStringLiteral("gallery sheet"));
       }
     }});
[[maybe_unused]] const int kGalleryWithdrawPage =
    registerSection({QStringLiteral("Stock operations: withdraw page"), galleryWithdrawPage, {}});
[[maybe_unused]] const int kGalleryWithdrawSheet = registerSection(
    {QStringLiteral("Stock operations: withdraw line sheet"), galleryWithdrawPage, [](QWidget* page, const Context&) {
       if (auto* screen = galleryFind<WithdrawScreen>(page)) {
         runDetached(WithdrawEditItemSheet::show(page, screen->controller(), QStringLiteral("12")),
                     QStringLiteral("gallery sheet"));
       }
     }});
[[maybe_unused]] const int kGalleryCountPage =
    registerSection({QStringLiteral("Stock operations: stock count page"), galleryCountPage, {}});
// The count lines appear only after the count has started, so the sheet is opened through the
// retrying helper.
[[maybe_unused]] const int kGalleryCountSheet = registerSection(
    {QStringLiteral("Stock operations: stock count sheet"), galleryCountPage,
     [](QWidget* page, const Context&) { galleryOpenCountSheet(page, 20); }});

}  // namespace
