/*
 * Builds the counter's cart lines, saved carts and filter chips from server JSON and works out
 * what a cart line shows and costs. A cart line holds either a membership plan or a product with
 * its variant, and the plan is tested first wherever the two differ. Saved lines are read
 * leniently, with defaults for missing or unreadable values, and toCartItem then turns each into a
 * live line or into nothing. A saved unit price travels along as the line's special price, which
 * wins over the catalog price.
 */
#include "screens/counter/counter_models.h"

#include <cmath>

#include "app/helpers/debug.h"
#include "shared/helpers/product_naming_helper.h"
#include "shared/models/json.h"
#include "shared/models/json_rules.h"

namespace tavoro {

namespace {

// A saved line's quantity: an integer text, or a whole decimal (2.0, "2.00") as that integer;
// anything else (missing, 2.5, "x") is 1.
qint64 savedLineQuantity(const Json& record) {
  const Json* value = fieldValue(record, "quantity");
  if (!value) return 1;
  const QString text = textForm(*value);
  if (auto integer = integerParse(text)) return *integer;
  // Infinity equals its own truncation, so the finite test is needed to keep it from passing as a
  // whole number.
  if (auto decimal = decimalParse(text); decimal && std::isfinite(*decimal) &&
                                         std::trunc(*decimal) == *decimal) {
    if (auto whole = truncateToInteger(*decimal)) return *whole;
  }
  return 1;
}

// A saved line's unit price. A value that is no number text is logged and dropped, so the line
// loses only its special price rather than the whole cart failing to read.
std::optional<double> savedLineUnitPrice(const Json& record) {
  const Json* value = fieldValue(record, "unit_price");
  if (!value) return std::nullopt;
  const QString text = textForm(*value);
  if (auto decimal = decimalParse(text)) return *decimal;
  Debug::dLog(QStringLiteral("Saved cart line: unreadable unit_price \"%1\" ignored").arg(text));
  return std::nullopt;
}

// A chip id: an integer as sent; any other value becomes an integer when its text form is one,
// else stays as sent.
Id counterChipId(const Json& record) {
  const Json* value = fieldValue(record, "id");
  if (!value) return Id();
  if (value->is_number_integer()) return Id::fromJson(*value);
  if (auto integer = integerParse(textForm(*value))) return Id::ofInteger(*integer);
  return Id::fromJson(*value);
}

}  // namespace

// ---- CartItem ---------------------------------------------------------------------------------

CartItem::CartItem(Product lineProduct, Variant lineVariant, CartItemOptions options)
    : variant(std::move(lineVariant)),
      product(std::move(lineProduct)),
      quantity(options.quantity),
      specialUnitPrice(options.specialUnitPrice),
      selectedUnit(std::move(options.selectedUnit)) {}

// Product and variant stay unset; the presence of the plan is what the other methods branch on.
CartItem CartItem::forPlan(MembershipPlan plan, qint64 quantity,
                           std::optional<double> specialUnitPrice) {
  CartItem item;
  item.membershipPlan = std::move(plan);
  item.quantity = quantity;
  item.specialUnitPrice = specialUnitPrice;
  return item;
}

QString CartItem::lineId() const {
  if (membershipPlan) return membershipPlan->id;
  return variant ? variant->id.toText() : QString();
}

// The prefix keeps the two kinds of id apart: plan 12 gives "p:12" and variant 12 gives "v:12", so
// they never share a key.
QString CartItem::lineKey() const {
  return (isPlanLine() ? QStringLiteral("p:") : QStringLiteral("v:")) + lineId();
}

QString CartItem::title() const {
  if (membershipPlan) return membershipPlan->displayName();
  return product && product->name ? *product->name : QString();
}

QString CartItem::subtitle() const {
  if (membershipPlan) return membershipPlan->billingLabel();
  return variant && variant->name ? *variant->name : QString();
}

// The line's own product is asked first, then the product nested in the variant. Plans have no
// brand.
std::optional<QString> CartItem::brandName() const {
  if (membershipPlan) return std::nullopt;
  if (product && product->brand && product->brand->name) return product->brand->name;
  if (variant && variant->product && variant->product->brand && variant->product->brand->name)
    return variant->product->brand->name;
  return std::nullopt;
}

QString CartItem::fullDisplayName() const {
  const QString name = title();
  return catalogDisplayName(brandName(), name, subtitle(), name);
}

std::optional<QString> CartItem::sku() const {
  if (membershipPlan || !variant || !variant->sku) return std::nullopt;
  const QString trimmed = variant->sku->trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  return trimmed;
}

// A unit counts only when both its conversion and the conversion's unit were sent.
QList<VariantUnit> CartItem::sellableUnits() const {
  QList<VariantUnit> units;
  if (membershipPlan || !variant || !variant->variantUnits) return units;
  for (const VariantUnit& unit : *variant->variantUnits) {
    if (unit.unitConversion && unit.unitConversion->unit) units.append(unit);
  }
  return units;
}

// One serial is shown by its trimmed number, or as none when blank; three give "3 serials".
std::optional<QString> CartItem::serialNumber() const {
  if (serials.isEmpty()) return std::nullopt;
  if (serials.size() == 1) {
    const QString number = serials.first().serialNumber.trimmed();
    if (number.isEmpty()) return std::nullopt;
    return number;
  }
  return QString::number(serials.size()) + QStringLiteral(" serials");
}

bool CartItem::hasCompleteSerials() const {
  return !serials.isEmpty() && serials.size() == quantity;
}

// A line without serials is neither complete nor mismatched. With quantity 3, two serials are a
// mismatch and three are complete.
bool CartItem::hasMismatchedSerials() const {
  return !serials.isEmpty() && serials.size() != quantity;
}

// Drops serials from the end: three at quantity 2 keep the first two. Missing ones are not filled
// in, so a raised quantity leaves the line mismatched.
void CartItem::alignSerialsToQuantity() {
  if (serials.size() <= quantity) return;
  // A negative quantity must become 0 here, because mid() reads a length of -1 as "all the rest".
  serials = serials.mid(0, quantity < 0 ? 0 : qsizetype(quantity));
}

// The selected unit's price comes before the variant's, and within each the wholesale price comes
// first when asked for. A unit priced 50 without a wholesale price therefore costs 50 in a
// wholesale sale, even if the variant has a wholesale price. Only a unit with no usable price
// falls through to the variant, and a missing price ends as 0.
double CartItem::catalogUnitPrice(bool wholesale) const {
  if (membershipPlan) return membershipPlan->price.value_or(0.0);
  if (selectedUnit && selectedUnit->unitPrice) {
    const VariantUnitPrice& record = *selectedUnit->unitPrice;
    if (wholesale && record.wholesalePrice) return *record.wholesalePrice;
    if (record.price) return *record.price;
  }
  if (!variant) return 0.0;
  if (wholesale && variant->wholesalePrice) return *variant->wholesalePrice;
  return variant->price.value_or(0.0);
}

double CartItem::unitPriceFor(bool wholesale) const {
  // Tests for presence, not for a value above zero, so a special price of 0 makes the line free.
  if (specialUnitPrice) return *specialUnitPrice;
  return catalogUnitPrice(wholesale);
}

// ---- Saved carts ------------------------------------------------------------------------------

SavedCartSummary SavedCartSummary::fromJson(const Json& json) {
  RecordScope scope(json, "SavedCartSummary");
  SavedCartSummary s;
  s.id = anyText(json, "id").value_or(QString());
  s.userId = anyText(json, "user_id");
  s.status = anyText(json, "status").value_or(QStringLiteral("Pending"));
  s.name = anyText(json, "name");
  s.cashierName = anyText(json, "cashier_name");
  s.itemCount = intTextOrZero(json, "item_count");
  s.updatedAt = lenientDate(json, "updated_at");
  return s;
}

SavedCartLine SavedCartLine::fromJson(const Json& json) {
  RecordScope scope(json, "SavedCartLine");
  SavedCartLine l;
  l.id = anyText(json, "id");
  l.variantId = readId(json, "variant_id");
  l.membershipPlanId = anyText(json, "membership_plan_id");
  l.quantity = savedLineQuantity(json);
  l.unitPrice = savedLineUnitPrice(json);
  l.productVariantUnitId = readId(json, "product_variant_unit_id");
  l.variant = objectIfMap<Variant>(json, "variant");
  l.product = objectIfMap<Product>(json, "product");
  l.membershipPlan = objectIfMap<MembershipPlan>(json, "membership_plan");
  return l;
}

// A line with neither a plan nor both variant and product gives none, and applying a saved cart
// skips it.
std::optional<CartItem> SavedCartLine::toCartItem() const {
  if (membershipPlan) return CartItem::forPlan(*membershipPlan, quantity, unitPrice);
  if (!variant || !product) return std::nullopt;
  std::optional<VariantUnit> unit;
  if (!productVariantUnitId.isNone() && variant->variantUnits) {
    // Ids are compared as text, so 7 and "7" match. When no unit matches, the line is kept without
    // a selected unit and is priced by its variant, unless it carries a saved price.
    const QString wanted = productVariantUnitId.toText();
    for (const VariantUnit& candidate : *variant->variantUnits) {
      if (candidate.id.toText() == wanted) {
        unit = candidate;
        break;
      }
    }
  }
  return CartItem(*product, *variant,
                  {.quantity = quantity, .specialUnitPrice = unitPrice, .selectedUnit = unit});
}

SavedCartDetail SavedCartDetail::fromJson(const Json& json) {
  RecordScope scope(json, "SavedCartDetail");
  SavedCartDetail d;
  d.id = anyText(json, "id").value_or(QString());
  d.userId = anyText(json, "user_id");
  // A cart sent without a status counts as "Pending", so the cart:updated handler, which accepts
  // only "Active", ignores it.
  d.status = anyText(json, "status").value_or(QStringLiteral("Pending"));
  d.name = anyText(json, "name");
  d.useWholesale = trueOnlyFlag(json, "use_wholesale");
  for (const Json* item : listObjectElements(json, "items")) d.lines.append(SavedCartLine::fromJson(*item));
  return d;
}

// ---- Filter chips -----------------------------------------------------------------------------

CounterCategoryOption CounterCategoryOption::fromJson(const Json& json) {
  // The id goes through counterChipId, so a category sent as "7" and one sent as 7 get the same
  // integer id.
  RecordScope scope(json, "CounterCategoryOption");
  return {counterChipId(json), anyText(json, "name")};
}

CounterBrandOption CounterBrandOption::fromJson(const Json& json) {
  RecordScope scope(json, "CounterBrandOption");
  return {counterChipId(json), anyText(json, "name")};
}

}  // namespace tavoro
