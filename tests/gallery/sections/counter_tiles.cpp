// The counter's catalogue tiles (grid items on desktop, list cards on the phone: products,
// variants, an out-of-stock variant, a plan list) and the controls around them: the input-mode
// button and the "Wholesale" switch.
#include "../gallery.h"

#include "app/config/colors_config.h"
#include "screens/counter/counter_controller.h"
#include "shared/models/json.h"
#include "screens/counter/widgets/counter_catalog_tiles.h"
#include "screens/counter/widgets/counter_controls.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace tavoro;
using namespace tavoro::gallery;

namespace {

// Four products for the tiles. Their order matters: the tile entries further down refer to them,
// and to their variants, by position.
QList<Product> counterTilesGalleryProducts() {
  // `reserved` is the part of the total already spoken for; it is 0 unless a sample gives it.
  const auto variant = [](int id, const char* name, double price, double total, double reserved = 0) {
    return Json{{"id", id}, {"name", name}, {"price", price}, {"total_quantity", total},
                {"total_reserved_quantity", reserved}};
  };
  QList<Product> products;
  // The lowest and highest price agree with the two variants, 85 and 140, and have to be changed
  // along with them. The stock of 3.5 shows a quantity that isn't whole.
  products << Product::fromJson(Json{{"id", 1}, {"name", "Jasmine Green Tea"}, {"min_price", 85}, {"max_price", 140},
                                     {"brand", {{"name", "Leaf & Co"}}}, {"category", {{"name", "Drinks"}}},
                                     {"variants", Json::array({variant(11, "250 ml", 85, 12), variant(12, "500 ml", 140, 3.5)})}});
  // All 5 pieces are reserved, so 5 − 5 = 0 are left: this is the tile marked out of stock. Its
  // one variant has the same name as the product.
  products << Product::fromJson(Json{{"id", 2}, {"name", "Ceramic Mug"}, {"brand", {{"name", "Home"}}},
                                     {"variants", Json::array({variant(21, "Ceramic Mug", 199.5, 5, 5)})}});
  products << Product::fromJson(Json{{"id", 3}, {"name", "Notebook A5 dotted, recycled paper, 120 sheets"},
                                     {"variants", Json::array({variant(31, "Blue", 59, 40)})}});
  // No variants at all, and no price or brand either, so the tile has little more than a name to
  // show.
  products << Product::fromJson(Json{{"id", 4}, {"name", "Gift card"}, {"variants_count", 0}});
  return products;
}

QWidget* buildCounterTilesGallery(const Context& ctx) {
  auto* page = new QWidget();
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(16, 16, 16, 16);
  auto* controller = new CounterController(page);
  CounterSettings settings;
  settings.showWholesalePrice = true;
  // The settings are in place before the switch and the grids are built on this controller.
  controller->setSettings(settings);

  auto* controls = new QHBoxLayout();
  controls->addWidget(new CounterInputModeMenu(CounterInputMode::barcode, ColorsConfig::dynamicTextSecondary(), {}, page));
  controls->addWidget(new CounterInputModeMenu(CounterInputMode::search, ColorsConfig::dynamicTextSecondary(), {}, page));
  // The stretch of 1 lets the switch take the width that the two mode buttons leave.
  controls->addWidget(new CounterWholesaleToggle(controller, {}, page), 1);
  layout->addLayout(controls);

  const QList<Product> products = counterTilesGalleryProducts();
  CounterCatalogTileModel::Tiles tiles;
  tiles.showStock = true;
  // After the list come the product's position and the variant's, with -1 for the product as a
  // whole. So {products, 0, 1} is the 500 ml tea, and {products, 3, -1} is the gift card, which
  // has no variant to name.
  tiles.entries = {{products, 0, -1}, {products, 0, 1}, {products, 1, 0}, {products, 2, 0}, {products, 3, -1}};
  // Goes by position alongside `entries`, so both need the same length and order. The third flag
  // belongs to the Ceramic Mug.
  tiles.outOfStock = {false, false, true, false, false};
  auto* grid = new CounterCatalogGrid(controller, ctx.phone ? CounterTileLayout::card : CounterTileLayout::grid, page);
  grid->tileDelegate()->setDesktopChrome(!ctx.phone);
  grid->tileModel()->setTiles(tiles);
  // The phone's cards lie one below the other and need more height than the desktop's grid for the
  // same five entries.
  grid->setMinimumHeight(ctx.phone ? 640 : 330);
  layout->addWidget(grid);

  // This plan names no currency and is billed monthly; the next names one and is paid once, so
  // both forms of price text appear.
  MembershipPlan gold = MembershipPlan::fromJson(
      Json{{"id", "p1"}, {"name", "Gold membership"}, {"price", 1500}, {"billing_interval", "monthly"}});
  MembershipPlan day = MembershipPlan::fromJson(
      Json{{"id", "p2"}, {"name", "Day pass"}, {"price", 12}, {"currency", "USD"}, {"billing_interval", "one_time"}});
  CounterCatalogTileModel::Tiles plans;
  // With this flag the model is given plans in `planRows`, and `entries` stays empty.
  plans.plans = true;
  plans.planRows = {gold, day};
  auto* planGrid = new CounterCatalogGrid(controller, ctx.phone ? CounterTileLayout::card : CounterTileLayout::grid, page);
  planGrid->tileModel()->setTiles(plans);
  planGrid->setMinimumHeight(ctx.phone ? 230 : 300);
  layout->addWidget(planGrid);
  return page;
}

// The empty third member means the section is just the page, with nothing opened over it.
[[maybe_unused]] const int kCounterTilesSection =
    registerSection({QStringLiteral("Counter: catalogue tiles and controls"), buildCounterTilesGallery, {}});

}  // namespace
