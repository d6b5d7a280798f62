// The counter's pickers over a plain page: the variant picker (dialog with the picture panel on
// desktop, sheet on phones), the cart unit picker and the serial picker (without a store it
// lists nothing; one serial is already chosen).
#include "../gallery.h"

#include "app/helpers/detached_task.h"
#include "screens/counter/counter_controller.h"
#include "screens/counter/widgets/counter_cart_unit_picker.h"
#include "screens/counter/widgets/counter_serial_pick_sheet.h"
#include "screens/counter/widgets/counter_variant_picker.h"
#include "shared/models/json.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace tavoro;
using namespace tavoro::gallery;

namespace {

// A product with five variants numbered from one loop. For i = 3 that gives id 303, SKU TEA-4,
// price 115 and a quantity of 0, the one variant without stock; i = 4 gives 304, TEA-5, 125 and
// 16.
Product galleryCounterProduct() {
  Json variants = Json::array();
  const char* names[] = {"Green 500 ml", "Oolong 1 L", "Black bags (25)", "Chamomile bags", "Matcha 100 g"};
  // The bound must match the number of names above; a larger one would read past the array.
  for (int i = 0; i < 5; ++i) {
    variants.push_back(Json{{"id", 300 + i}, {"name", names[i]}, {"sku", QStringLiteral("TEA-%1").arg(i + 1).toStdString()},
                            {"price", 85 + 10 * i}, {"total_quantity", i == 3 ? 0 : 12 + i}});
  }
  // The picture's host uses a top-level name reserved for addresses that don't resolve, so no
  // picture is loaded from the network.
  return Product::fromJson(Json{{"id", 41}, {"name", "Jasmine Tea House"}, {"variants", variants},
                                {"thumbnail_url", "https://img.invalid/tea.png"}});
}

// A cart line whose variant can be sold by the piece, the box or the pack. It is made on the spot
// and doesn't come from any controller's cart.
CartItem galleryCounterLine() {
  // A box holds 12 pieces and has a price of its own: 980, against 12 × 85 = 1020 for single
  // pieces.
  const Json box{{"id", 50},
                 {"unit_conversion", Json{{"conversion_quantity", 12},
                                          {"unit", Json{{"id", 2}, {"name", "Box"}, {"abbreviation", "box"}}},
                                          {"conversion_unit", Json{{"id", 1}, {"name", "Piece"}}}}},
                 {"unit_price", Json{{"price", 980}}}};
  // The pack of 6 has neither a price of its own nor an abbreviation, so the picker also meets a
  // unit with both missing.
  const Json pack{{"id", 51},
                  {"unit_conversion", Json{{"conversion_quantity", 6},
                                           {"unit", Json{{"id", 3}, {"name", "Pack"}}},
                                           {"conversion_unit", Json{{"id", 1}, {"name", "Piece"}}}}}};
  const Variant variant = Variant::fromJson(Json{{"id", 301}, {"name", "Green 500 ml"}, {"price", 85},
                                                 {"base_unit", Json{{"id", 1}, {"name", "Piece"}, {"abbreviation", "pcs"}}},
                                                 {"variant_units", Json::array({box, pack})}});
  // The selected unit is read from the same `box` data as the variant's list, so its id 50 matches
  // one of the units on offer.
  CartItem line(Product::fromJson(Json{{"id", 41}, {"name", "Jasmine Tea House"}}), variant,
                {.quantity = 2, .specialUnitPrice = std::nullopt, .selectedUnit = VariantUnit::fromJson(box)});
  // One serial on a line with quantity 2, so the picker opens with the choice begun but not
  // finished.
  line.serials = {CartSerialSelection(7, "JT-0007")};
  return line;
}

QWidget* galleryCounterPage(const Context&) {
  auto* page = new QWidget();
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(24, 24, 24, 24);
  layout->addWidget(new QLabel(QStringLiteral("Counter"), page));
  layout->addStretch(1);
  // The pointer isn't kept: the page owns the controller, and `galleryCounterController` looks it
  // up when a picker opens.
  new CounterController(page);
  return page;
}

// Searches the page's children at any depth and gives null for a page built without a controller,
// so the openers that use it belong with `galleryCounterPage`.
CounterController* galleryCounterController(QWidget* page) { return page->findChild<CounterController*>(); }

// The product is built anew on each opening, so nothing changed in an earlier one carries over.
void openGalleryVariantPicker(QWidget* page, const Context& ctx) {
  if (ctx.phone) {
    CounterVariantSheet::open(page, galleryCounterController(page), galleryCounterProduct());
  } else {
    CounterVariantDialog::open(page, galleryCounterController(page), galleryCounterProduct());
  }
}

// This picker is handed a line and no controller, unlike the variant picker, so it can be shown
// while the cart is empty.
void openGalleryUnitPicker(QWidget* page, const Context&) {
  CounterCartUnitPicker::open(page, galleryCounterLine(), false);
}

void openGallerySerialPicker(QWidget* page, const Context&) {
  CounterSerialPickSheet::open(page, galleryCounterLine());
}

// The three sections share one page builder and differ in the function that opens a picker over
// the finished page.
[[maybe_unused]] const int kGalleryCounterVariantPicker =
    registerSection({QStringLiteral("Counter: variant picker"), galleryCounterPage, openGalleryVariantPicker});
[[maybe_unused]] const int kGalleryCounterUnitPicker =
    registerSection({QStringLiteral("Counter: unit picker"), galleryCounterPage, openGalleryUnitPicker});
[[maybe_unused]] const int kGalleryCounterSerialPicker =
    registerSection({QStringLiteral("Counter: serial picker"), galleryCounterPage, openGallerySerialPicker});

}  // namespace
