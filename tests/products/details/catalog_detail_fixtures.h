// Small records for the details tests: a product, a variant with its product summary, and units
// with conversions.
#pragma once

#include "shared/models/product_models.h"
#include "shared/models/variant_models.h"

#include <QString>

#include <optional>

namespace tavoro::test {

// Builds units, conversions and variants in memory for the details tests. Both variants use unit
// 1, "piece", as their base, so a conversion made to that unit matches them by id. Fields that are
// not set here stay absent, which the tests tell apart from blank text.
inline std::optional<QString> dt(const char* text) { return QString::fromUtf8(text); }

inline Unit detailUnit(qint64 id, const char* name, const char* abbreviation = nullptr) {
  Unit unit;
  unit.id = Id::ofInteger(id);
  unit.name = QString::fromUtf8(name);
  // A null abbreviation leaves the field absent; it does not become an empty string.
  if (abbreviation) unit.abbreviation = QString::fromUtf8(abbreviation);
  return unit;
}

// One `from` equals `quantity` of `to`.
inline VariantUnit detailConversion(const Unit& from, const Unit& to, std::optional<double> quantity) {
  UnitConversion conversion;
  conversion.unitId = from.id;
  conversion.conversionUnitId = to.id;
  conversion.conversionQuantity = quantity;
  conversion.unit = from;
  conversion.conversionUnit = to;
  VariantUnit unit;
  unit.unitConversion = conversion;
  return unit;
}

// A variant counted in pieces (id 1, "pc").
inline Variant pieceVariant(std::optional<double> total, std::optional<double> reserved = std::nullopt) {
  Variant v;
  v.id = Id::ofInteger(7);
  v.baseUnit = detailUnit(1, "piece", "pc");
  v.unitId = Id::ofInteger(1);
  v.totalQuantity = total;
  v.totalReservedQuantity = reserved;
  return v;
}

// The padded barcode, the blank second code and the empty availability are deliberate: they
// exercise trimming and the leaving out of blank rows. Wholesale and cost prices are not set.
inline Variant shirtVariant() {
  Variant v;
  v.id = Id::ofInteger(11);
  v.name = dt("Red");
  v.sku = dt("SH-RED");
  v.barCode = dt("  4800016644801 ");
  v.upcEan = dt("   ");
  v.price = 250;
  v.status = dt("Active");
  v.availability = dt("");
  v.totalQuantity = 10;
  v.baseUnit = detailUnit(1, "piece", "pc");
  VariantProduct p;
  p.name = dt("Shirt");
  p.code = dt("SHT-1");
  Brand brand;
  brand.name = dt("Acme");
  p.brand = brand;
  v.product = p;
  return v;
}

}  // namespace tavoro::test
