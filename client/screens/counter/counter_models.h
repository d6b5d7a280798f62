#pragma once
// The counter's records: the cart line with its identity, display texts, unit choice, serial
// bookkeeping and unit-price rule; the server's saved carts with their lines; and the category
// and brand filter chips. Plain in-memory values; none is stored locally.
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

#include "shared/models/booking_models.h"
#include "shared/models/json_fwd.h"
#include "shared/models/json_id.h"
#include "shared/models/product_models.h"
#include "shared/models/variant_models.h"

namespace tavoro {

// One serial number chosen for a cart line.
struct CartSerialSelection {
  qint64 id = 0;
  QString serialNumber;  // trimmed

  CartSerialSelection() = default;
  CartSerialSelection(qint64 serialId, const QString& number)
      : id(serialId), serialNumber(number.trimmed()) {}

  bool operator==(const CartSerialSelection& other) const = default;
};

// The optional values of a new product line.
struct CartItemOptions {
  qint64 quantity = 1;
  std::optional<double> specialUnitPrice;
  std::optional<VariantUnit> selectedUnit;
};

// One cart line: a product line (variant and product) or a plan line (membership plan). It
// refers to catalogue records and never changes them; amounts are never rounded here.
class CartItem {
 public:
  std::optional<Variant> variant;
  std::optional<Product> product;
  std::optional<MembershipPlan> membershipPlan;
  qint64 quantity = 1;
  // A unit price set by hand (0 included); when set it replaces the catalogue price.
  std::optional<double> specialUnitPrice;
  // In the order chosen.
  QList<CartSerialSelection> serials;
  // None means the variant's base unit.
  std::optional<VariantUnit> selectedUnit;

  // A product line: CartItem(product, variant, {.quantity = 2, .specialUnitPrice = 9.5}).
  CartItem(Product lineProduct, Variant lineVariant, CartItemOptions options = {});
  // A plan line; it never has serials or a unit.
  static CartItem forPlan(MembershipPlan plan, qint64 quantity = 1,
                          std::optional<double> specialUnitPrice = std::nullopt);

  bool isPlanLine() const { return membershipPlan.has_value(); }
  // The plan's id (plan line) or the variant's id as text (product line).
  QString lineId() const;
  // The kind and the id ("p:4", "v:31"): variant 5 and plan 5 are two different lines.
  QString lineKey() const;

  QString title() const;
  QString subtitle() const;
  std::optional<QString> brandName() const;
  QString fullDisplayName() const;
  std::optional<QString> sku() const;
  // The variant's units, in order, whose conversion carries a unit.
  QList<VariantUnit> sellableUnits() const;
  bool hasUnitChoice() const { return !sellableUnits().isEmpty(); }
  // One serial: its number (none when blank); several: "<count> serials"; none: none.
  std::optional<QString> serialNumber() const;
  bool hasCompleteSerials() const;
  bool hasMismatchedSerials() const;

  // Keeps the first `quantity` serials when more are chosen.
  void alignSerialsToQuantity();

  // Plan price; else the selected unit's price record (wholesale first when asked); else the
  // variant's wholesale (when asked) then regular price; else 0.
  double catalogUnitPrice(bool wholesale) const;
  // The special price when set (whatever the flag), else the catalogue price.
  double unitPriceFor(bool wholesale) const;

  // An empty line of neither kind, for containers that need one.
  CartItem() = default;
};

// One entry of the server's cart list.
struct SavedCartSummary {
  QString id;
  std::optional<QString> userId;
  QString status = QStringLiteral("Pending");
  std::optional<QString> name;
  std::optional<QString> cashierName;
  qint64 itemCount = 0;
  std::optional<QDateTime> updatedAt;

  static SavedCartSummary fromJson(const Json& json);

  bool isActive() const { return status == QLatin1String("Active"); }
  bool isPending() const { return status == QLatin1String("Pending"); }
};

// One line of a server cart.
struct SavedCartLine {
  std::optional<QString> id;
  Id variantId;
  std::optional<QString> membershipPlanId;
  qint64 quantity = 1;
  std::optional<double> unitPrice;
  Id productVariantUnitId;
  std::optional<Variant> variant;
  std::optional<Product> product;
  std::optional<MembershipPlan> membershipPlan;

  static SavedCartLine fromJson(const Json& json);

  // A plan line, or a product line when both embedded objects are there; none otherwise (the
  // caller drops the line). The stored unit price comes back as the special unit price.
  std::optional<CartItem> toCartItem() const;
};

// One server cart with its lines, in the server's order.
struct SavedCartDetail {
  QString id;
  // Kept for the ownership check of carts that arrive over the socket; none when not sent.
  std::optional<QString> userId;
  QString status = QStringLiteral("Pending");
  std::optional<QString> name;
  bool useWholesale = false;
  QList<SavedCartLine> lines;

  static SavedCartDetail fromJson(const Json& json);
};

// A category chip of the counter. An integer text id becomes an integer; other ids are kept as
// sent.
struct CounterCategoryOption {
  Id id;
  std::optional<QString> name;

  static CounterCategoryOption fromJson(const Json& json);
};

// A brand chip of the counter, with the same id rule.
struct CounterBrandOption {
  Id id;
  std::optional<QString> name;

  static CounterBrandOption fromJson(const Json& json);
};

}  // namespace tavoro
