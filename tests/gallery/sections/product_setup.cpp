// The product setup unit conversions: the desktop table (labels, "Applied" pills, row actions)
// and, at phone size, the card list, over a controller holding sample rows (nothing is asked).
#include "../gallery.h"

#include "screens/admin/settings/product_setup/product_setup_controller.h"
#include "screens/admin/settings/product_setup/widgets/setup_desktop_tables.h"
#include "screens/admin/settings/product_setup/widgets/setup_phone_lists.h"

#include <QVBoxLayout>

using namespace tavoro;

namespace {

// Builds four sample unit conversions in memory, puts them into a ProductSetupController and shows
// them in one widget. The context decides between the phone card list and the desktop table, and
// both read the same controller. The rows must be in the controller's list through setItems, as
// this section loads none itself.
Unit galleryProductSetupUnit(int id, const char* name, const char* abbreviation) {
  Unit unit;
  unit.id = Id::fromJson(Json(id));
  unit.name = QString::fromUtf8(name);
  unit.abbreviation = QString::fromUtf8(abbreviation);
  return unit;
}

QList<UnitConversion> galleryProductSetupConversions() {
  const Unit piece = galleryProductSetupUnit(1, "Piece", "pc");
  // The samples cover a whole, a fractional and a missing quantity, and one row that is applied to
  // all.
  const struct {
    Unit unit;
    std::optional<double> quantity;
    bool applied;
  } samples[] = {
      {galleryProductSetupUnit(2, "Box", "box"), 12.0, true},
      {galleryProductSetupUnit(3, "Pack", "pk"), 6.0, false},
      {galleryProductSetupUnit(4, "Kilogram", "kg"), 2.5, false},
      {galleryProductSetupUnit(5, "Case", "cs"), std::nullopt, false},
  };
  QList<UnitConversion> rows;
  int id = 10;
  for (const auto& sample : samples) {
    UnitConversion row;
    // Row ids run from 10 to 13, apart from the unit ids 1 to 5.
    row.id = Id::fromJson(Json(id++));
    row.unit = sample.unit;
    row.conversionUnit = piece;
    row.conversionQuantity = sample.quantity;
    row.appliedToAll = sample.applied;
    rows << row;
  }
  return rows;
}

}  // namespace

TAVORO_GALLERY_SECTION(product_setup, QStringLiteral("Product setup")) {
  auto* page = new QWidget();
  auto* controller = new ProductSetupController(page);
  // Filled before the body is built, so the widget starts with its rows in place.
  controller->unitConversionsList().setItems(galleryProductSetupConversions());
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  QWidget* body = nullptr;
  if (ctx.phone) {
    body = new UnitConversionsTab(controller, page);
  } else {
    body = new UnitConversionsTabDesktop(controller, page);
  }
  // Keeps room for several rows even where the layout would give the body less height.
  body->setMinimumHeight(ctx.phone ? 640 : 460);
  column->addWidget(body);
  return page;
}
