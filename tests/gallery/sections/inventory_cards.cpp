// The inventory phone cards (variant cards with their price text, stock label and ribbons, the
// fast-moving card, the transfer, movement and variance cards, the quantity tiles, the item
// header), the variant price form with a refused text, and the unit-conversion dialog.
#include "../gallery.h"

#include "app/config/colors_config.h"
#include "screens/admin/inventory/widgets/add_inventory_unit_conversion_dialog.h"
#include "screens/admin/inventory/widgets/inventory_edit_price_form.h"
#include "screens/admin/inventory/widgets/inventory_item_header.h"
#include "screens/admin/inventory/widgets/inventory_list_cards.h"
#include "screens/admin/inventory/widgets/inventory_variant_card.h"
#include "shared/models/json.h"
#include "widgets/shared/forms/form_input.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

using namespace tavoro;
using namespace tavoro::gallery;

namespace {

// Builds inventory models from inline JSON and shows them as phone cards in one section, with two
// more sections that open a form and a dialog over a plain backdrop. The card section wraps the
// variant cards, the fast-moving card and the item header in a margin holder, while the transfer,
// movement and variance cards go in directly. No server is involved: the cards take parsed models
// and the price form takes a save callback that succeeds at once. The form's refused state is
// produced by filling in a field and saving after it has opened.
Json galleryInventoryUnits() {
  const Json piece{{"id", 1}, {"name", "piece"}, {"abbreviation", "pc"}};
  return Json::array({Json{{"id", 30},
                           {"unit_conversion", Json{{"id", 9},
                                                    {"unit_id", 2},
                                                    {"conversion_unit_id", 1},
                                                    {"conversion_quantity", 12},
                                                    {"unit", Json{{"id", 2}, {"name", "box"}, {"abbreviation", "bx"}}},
                                                    {"conversion_unit", piece}}}}});
}

// The wholesale price is always 80% of the price, so 85 gives 68. The product id is the variant id
// plus 100, which keeps the two apart in one sample.
Variant galleryInventoryVariant(int id, const char* product, const char* name, double price, Json availability,
                                double quantity, bool withUnits) {
  Json json{{"id", id},
            {"name", name},
            {"sku", QStringLiteral("SKU-%1").arg(id).toStdString()},
            {"price", price},
            {"wholesale_price", price * 0.8},
            {"availability", std::move(availability)},
            {"total_quantity", quantity},
            {"base_unit", Json{{"id", 1}, {"name", "piece"}, {"abbreviation", "pc"}}},
            {"product", Json{{"id", id + 100},
                             {"name", product},
                             {"brand", Json{{"id", 4}, {"name", "Acme"}}},
                             {"category", Json{{"id", 5}, {"name", "Beverages"}}}}}};
  // Without units the key is left out altogether, not sent as an empty array.
  if (withUnits) json["variant_units"] = galleryInventoryUnits();
  return Variant::fromJson(json);
}

// The layout reparents the card to the holder, so the caller must place only the holder, and
// deleting that deletes the card too.
QWidget* galleryInventoryMargins(QWidget* card) {
  auto* holder = new QWidget();
  auto* layout = new QVBoxLayout(holder);
  layout->setContentsMargins(16, 6, 16, 6);
  layout->addWidget(card);
  return holder;
}

// Accepts whatever prices it is given and stores nothing, so any refusal seen in the form comes
// from the form's own checks.
QCoro::Task<bool> galleryInventoryPriceSave(double, std::optional<double>, std::optional<double>) { co_return true; }

}  // namespace

TAVORO_GALLERY_SECTION(inventoryCards, QStringLiteral("Inventory: phone cards")) {
  const QColor accent = ColorsConfig::dynamicPrimary();
  const QColor title = ColorsConfig::dynamicTextPrimary();
  const QColor muted = ColorsConfig::dynamicTextSecondary();
  auto* page = new QWidget();
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 12, 0, 24);

  QList<QWidget*> variants;
  variants << galleryInventoryMargins(new InventoryVariantCard(
      galleryInventoryVariant(1, "Cola", "1.5 L bottle", 85, "In Stock", 144, true), accent, title, muted, [] {}, [] {},
      true));
  // A long product name tries the card's text layout, and the second callback is left empty here,
  // unlike in the cards before and after it.
  variants << galleryInventoryMargins(new InventoryVariantCard(
      galleryInventoryVariant(2, "Orange juice with a rather long product name", "Family pack", 149.5, "Low Stock", 4,
                              false),
      accent, title, muted, [] {}, {}, false));
  // Product and variant share one name, and the availability is written as OUT_OF_STOCK where the
  // other cards use spaced words, so both spellings go through Variant::fromJson.
  variants << galleryInventoryMargins(new InventoryVariantCard(
      galleryInventoryVariant(3, "Sparkling water", "Sparkling water", 40, "OUT_OF_STOCK", 0, false), accent, title,
      muted, [] {}, [] {}, false));
  column->addWidget(sampleGroup(QStringLiteral("Variant cards (wholesale, low stock, out of stock)"), variants));

  // The available quantity is whole while the outgoing total is 12.5, which puts both number forms
  // on one card.
  const FastMovingItem fast = FastMovingItem::fromJson(Json{{"variant_id", 12},
                                                            {"rank", 1},
                                                            {"product_name", "Rice"},
                                                            {"variant_name", "Jasmine"},
                                                            {"sku", "RC-JAS"},
                                                            {"brand_name", "Farm"},
                                                            {"category", "Grains"},
                                                            {"availability", "Low Stock"},
                                                            {"available_quantity", 12},
                                                            {"total_out_display", 12.5},
                                                            {"unit_abbreviation", "kg"}});
  column->addWidget(sampleGroup(QStringLiteral("Fast moving"),
                                {galleryInventoryMargins(InventoryListCards::fastMoving(fast, accent, [] {}, muted, title))}));

  // Shared by the movement and variance rows. The product, brand and category names are flat here,
  // not nested under a product as in galleryInventoryVariant.
  const Json variantRef{{"id", 41}, {"sku", "SH-RED-M"}, {"name", "Red / M"}, {"product_name", "Shirt"},
                        {"brand_name", "Acme"}, {"category_name", "Tops"}};
  QList<QWidget*> rows;
  rows << InventoryListCards::transfer(
      TransferListItem::fromJson(Json{{"id", 3},
                                      {"reference", "TR-2026-0003"},
                                      {"status", "in_transit"},
                                      {"total_items", 4},
                                      {"total_quantity", 12.5},
                                      {"from_storage", Json{{"id", 1}, {"name", "Main"}}},
                                      {"to_storage", Json{{"id", 2}, {"name", "Annex"}}},
                                      {"requested_by", Json{{"id", 5}, {"first_name", "Ana"}, {"last_name", "Cruz"}}}}),
      [] {});
  // An outgoing movement carries its sign in the quantity: -4, not 4 with the direction left to
  // the type.
  rows << InventoryListCards::movement(InventoryMovementListItem::fromJson(
                                           Json{{"id", 8},
                                                {"movement_type", "stock_out"},
                                                {"quantity", -4},
                                                {"reference", Json{{"reference", "ORD-0042"}}},
                                                {"variant", variantRef}}),
                                       [] {});
  // The counts agree, 10 against 10, so this row shows the zero-difference case.
  rows << InventoryListCards::variance(VarianceItem::fromJson(Json{{"id", 9},
                                                                   {"expected_quantity", 10},
                                                                   {"counted_quantity", 10},
                                                                   {"difference", 0},
                                                                   {"variant", variantRef}}),
                                       [] {});
  column->addWidget(sampleGroup(QStringLiteral("Transfer, movement and variance"), rows));

  auto* tiles = new QWidget();
  auto* tileRow = new QHBoxLayout(tiles);
  tileRow->setContentsMargins(16, 0, 16, 0);
  tileRow->setSpacing(8);
  // The three tiles form one sum, 24 - 4 = 20; change them together. The colour literals are too
  // large for int, so they select QColor's QRgb constructor, which ignores the leading alpha byte
  // and gives opaque colours.
  tileRow->addWidget(InventoryListCards::qtyStat(QStringLiteral("Before"), 24, QColor(0xFF2196F3)));
  tileRow->addWidget(InventoryListCards::qtyStat(QStringLiteral("Change"), -4, QColor(0xFFF44336)));
  tileRow->addWidget(InventoryListCards::qtyStat(QStringLiteral("After"), 20, QColor(0xFF4CAF50)));
  auto* header = new InventoryItemHeader(galleryInventoryVariant(1, "Cola", "1.5 L bottle", 85, "In Stock", 144, false));
  column->addWidget(sampleGroup(QStringLiteral("Quantity tiles and item header"), {tiles, galleryInventoryMargins(header)}));
  // Takes up the spare height, so the groups stay at the top on a tall page.
  column->addStretch(1);
  return page;
}

namespace {

QWidget* galleryInventoryBackdrop() {
  auto* page = new QWidget();
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(24, 24, 24, 24);
  layout->addWidget(new QLabel(QStringLiteral("Inventory — All Items"), page));
  layout->addStretch(1);
  return page;
}

// Adapts the backdrop to the builder signature that registerSection takes, dropping the context.
QWidget* galleryInventoryBackdropPage(const Context&) { return galleryInventoryBackdrop(); }

// The form over the page, a negative installment price refused.
void openGalleryPriceForm(QWidget* page, const Context&) {
  InventoryEditPriceForm::open(page, galleryInventoryPriceSave, true,
                               galleryInventoryVariant(1, "Cola", "1.5 L bottle", 85, "In Stock", 144, false));
  // Runs on the next pass of the event loop, after open() has returned. Using the page as context
  // cancels the call if the page is destroyed first. The search starts at the window because the
  // form need not be a descendant of the page.
  QTimer::singleShot(0, page, [page] {
    auto* form = page->window()->findChild<InventoryEditPriceForm*>();
    if (!form) return;
    form->installmentField()->setText(QStringLiteral("-5"));
    // The field must be filled before this call, since the text to be refused has to be in place
    // when the form checks it.
    form->save();
  });
}

void openGalleryUnitConversionDialog(QWidget* page, const Context&) {
  AddInventoryUnitConversionDialog::open(page, {QStringLiteral("9")});
}

// Registration is a side effect of initialising this constant at program start. The value itself
// is not read, hence the attribute that silences the warning.
[[maybe_unused]] const int kGalleryPriceForm = registerSection(
    {QStringLiteral("Inventory: price form"), galleryInventoryBackdropPage, openGalleryPriceForm});
[[maybe_unused]] const int kGalleryUnitConversion = registerSection(
    {QStringLiteral("Inventory: add unit dialog"), galleryInventoryBackdropPage, openGalleryUnitConversionDialog});

}  // namespace
