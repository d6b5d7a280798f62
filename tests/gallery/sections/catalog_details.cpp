// Product, variant and catalogue item details, and the stock quantity label with its unit
// conversions sheet. Each section opens its view over a page so the screenshot shows it.
#include "../gallery.h"

#include "app/config/colors_config.h"
#include "shared/models/product_models.h"
#include "widgets/shared/catalog/catalog_item_details_sheet.h"
#include "screens/counter/widgets/product_details_dialog.h"
#include "widgets/shared/catalog/stock_qty_label.h"
#include "widgets/shared/catalog/variant_details_sheet.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace tavoro;

namespace {

// Gives each unit an explicit id, because the conversions and the variant refer to units by id as
// well as by value.
Unit galleryUnit(qint64 id, const QString& name, const QString& abbreviation) {
  Unit u;
  u.id = Id::ofInteger(id);
  u.name = name;
  u.abbreviation = abbreviation;
  return u;
}

// Reads as "one from holds quantity of to": box, piece, 12 means a box of 12 pieces. Swapping the
// units would turn the meaning round. The units and their ids are both filled from the same
// arguments, so they cannot disagree.
VariantUnit galleryConversion(const Unit& from, const Unit& to, double quantity) {
  UnitConversion c;
  c.unit = from;
  c.conversionUnit = to;
  c.unitId = from.id;
  c.conversionUnitId = to.id;
  c.conversionQuantity = quantity;
  VariantUnit v;
  v.unitConversion = c;
  return v;
}

// Builds a new value on each call, so a caller can change its copy without touching the other
// samples. The product, product details, stock label and conversions samples all draw on it.
Variant galleryVariant() {
  Variant v;
  v.id = Id::ofInteger(41);
  v.name = QStringLiteral("Red / Large");
  v.sku = QStringLiteral("SHT-RED-L");
  v.barCode = QStringLiteral("4800016644801");
  v.price = 349.75;
  v.wholesalePrice = 299;
  v.minCostPrice = 180;
  v.maxCostPrice = 210;
  v.status = QStringLiteral("Active");
  v.availability = QStringLiteral("In stock");
  // Chosen against the conversions below so that neither divides evenly: 130 pieces are 10 boxes
  // with 10 left over, or 2 cases with 34 left over.
  v.totalQuantity = 130;
  v.totalReservedQuantity = 4;
  // The same unit serves as base unit, as unitId and as the target of both conversions. Keeping
  // one object ensures that they all carry id 1.
  const Unit piece = galleryUnit(1, QStringLiteral("piece"), QStringLiteral("pc"));
  v.baseUnit = piece;
  v.unitId = piece.id;
  v.variantUnits = VariantUnits{galleryConversion(galleryUnit(2, QStringLiteral("box"), QStringLiteral("bx")), piece, 12),
                                galleryConversion(galleryUnit(3, QStringLiteral("case"), QStringLiteral("cs")), piece, 48)};
  v.description = QStringLiteral("Cotton crew-neck shirt, pre-shrunk.");
  VariantProduct p;
  p.name = QStringLiteral("Everyday Shirt");
  p.code = QStringLiteral("SHT-100");
  Brand b;
  b.name = QStringLiteral("Acme Apparel");
  p.brand = b;
  Category c;
  c.name = QStringLiteral("Clothing");
  p.category = c;
  v.product = p;
  return v;
}

// The brand, category, name and code repeat those in galleryVariant, so the product and its
// variant tell one story; change them in both places.
Product galleryProduct() {
  Product p;
  p.id = Id::ofInteger(17);
  p.name = QStringLiteral("Everyday Shirt");
  p.code = QStringLiteral("SHT-100");
  Brand b;
  b.name = QStringLiteral("Acme Apparel");
  p.brand = b;
  Category c;
  c.name = QStringLiteral("Clothing");
  p.category = c;
  p.minPrice = 299;
  p.maxPrice = 349.75;
  p.minWholesalePrice = 250;
  // One variant is supplied while the count below says 6, so the sample also covers a product
  // whose list holds fewer variants than its total.
  p.variants = {galleryVariant()};
  p.variantsCount = 6;
  p.description = QStringLiteral("A soft cotton shirt for every day. Pre-shrunk, machine washable, and cut "
                                 "for a relaxed fit. Available in six colours.");
  return p;
}

// A nearly bare page to lie behind the opened view. The context is unnamed because it is not
// needed, but the parameter has to stay to fit the callback that registerSection takes.
QWidget* catalogDetailsPage(const gallery::Context&) {
  auto* page = new QWidget();
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(24, 24, 24, 24);
  column->addWidget(new QLabel(QStringLiteral("Inventory")));
  column->addStretch(1);
  return page;
}

QWidget* stockLabelsPage(const gallery::Context&) {
  auto* page = new QWidget();
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(24, 24, 24, 24);
  column->setSpacing(12);
  const QColor text = ColorsConfig::dynamicTextPrimary();
  const QColor accent = ColorsConfig::dynamicPrimary();
  Variant plain = galleryVariant();
  // Clears the conversions on this local copy only. The second label calls galleryVariant again
  // and so still has its box and case.
  plain.variantUnits.reset();
  column->addWidget(new QLabel(QStringLiteral("Plain (no conversions), 13 px:")));
  column->addWidget(new StockQtyLabel(plain, text, accent, 13, QFont::Normal));
  column->addWidget(new QLabel(QStringLiteral("Convertible, 12 px semibold:")));
  column->addWidget(new StockQtyLabel(galleryVariant(), text, accent, 12, QFont::DemiBold));
  column->addStretch(1);
  return page;
}

// The opener receives a page that is already built and uses it as the parent of the dialog. The
// other open functions below follow the same pattern.
void openProductDetails(QWidget* page, const gallery::Context&) {
  ProductDetailsDialog::open(page, galleryProduct(), true, true);
}

void openVariantDetails(QWidget* page, const gallery::Context&) {
  VariantDetailsSheet::open(page, std::nullopt, galleryVariant(), {.showCostPrice = true});
}

// The rows are label and value pairs. The Reference value is two spaces, not an empty string, to
// show how a blank value is treated. The 41 and the title repeat the id and names used in
// galleryVariant.
void openCatalogItemDetails(QWidget* page, const gallery::Context&) {
  CatalogItemDetailsSheet::open(page,
                                {{QStringLiteral("Movement"), QStringLiteral("Transfer out")},
                                 {QStringLiteral("Quantity"), QStringLiteral("-24 pc")},
                                 {QStringLiteral("Reference"), QStringLiteral("  ")},
                                 {QStringLiteral("Date"), QStringLiteral("Mar 4, 2026 10:15 AM")}},
                                41, QStringLiteral("Everyday Shirt (Red / Large)"));
}

void openStockConversions(QWidget* page, const gallery::Context&) {
  StockQtyLabel::openConversions(page, galleryVariant());
}

// Registration happens as a side effect of initialising a constant, so it runs at program start
// with no call from elsewhere. The constant is never read, hence maybe_unused. Within this file
// the sections register in the order they are written.
[[maybe_unused]] const int kProductDetailsSection =
    gallery::registerSection({QStringLiteral("Details: product"), catalogDetailsPage, openProductDetails});
[[maybe_unused]] const int kVariantDetailsSection =
    gallery::registerSection({QStringLiteral("Details: variant"), catalogDetailsPage, openVariantDetails});
[[maybe_unused]] const int kCatalogItemDetailsSection =
    gallery::registerSection({QStringLiteral("Details: catalogue item"), catalogDetailsPage, openCatalogItemDetails});
// The empty last member means there is nothing to open: the page with its labels is itself the
// sample.
[[maybe_unused]] const int kStockLabelsSection =
    gallery::registerSection({QStringLiteral("Stock quantity label"), stockLabelsPage, {}});
// Reuses the labels page but adds an opener, so the sheet appears over the labels it belongs to.
[[maybe_unused]] const int kStockConversionsSection =
    gallery::registerSection({QStringLiteral("Stock quantity: unit conversions"), stockLabelsPage, openStockConversions});

}  // namespace
