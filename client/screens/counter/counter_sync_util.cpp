/*
 * Writes the local cart as a request body and reduces local and server carts to comparable texts.
 * Both fingerprint overloads build their keys and join them through the same two helpers, so a
 * change of format reaches both sides together. A change to which fields count has to be made in
 * both overloads, or equal carts stop matching.
 */
#include "screens/counter/counter_sync_util.h"

#include <QStringList>

#include <algorithm>
#include <charconv>

namespace tavoro {

namespace {

QString counterSyncLineKey(const QString& kind, const QString& id, qint64 quantity,
                           const std::optional<double>& price) {
  // Three of variant 42 at 12.5 give "v:42:3:12.5". Without a special price the key ends in the
  // colon, which keeps "no price" apart from a price of 0.
  return kind + QLatin1Char(':') + id + QLatin1Char(':') + QString::number(quantity) +
         QLatin1Char(':') + (price ? counterCartPriceText(*price) : QString());
}

QString counterSyncJoinFingerprint(bool useWholesale, QStringList keys) {
  // Plain text order by code unit, as QString compares.
  std::sort(keys.begin(), keys.end());
  return (useWholesale ? QStringLiteral("true") : QStringLiteral("false")) + QLatin1Char('|') +
         keys.join(QLatin1Char(','));
}

}  // namespace

Json counterActiveCartBody(const QList<CartItem>& lines, bool useWholesale) {
  Json items = Json::array();
  qint64 sortOrder = 0;
  for (const CartItem& line : lines) {
    Json item = Json::object();
    if (line.isPlanLine()) {
      item["membership_plan_id"] = line.membershipPlan->id.toStdString();
    } else if (line.variant) {
      item["variant_id"] = line.variant->id.toJson();
    } else {
      continue;  // a line of neither kind has nothing the server could store
    }
    item["quantity"] = line.quantity;
    if (line.specialUnitPrice) item["unit_price"] = *line.specialUnitPrice;
    if (!line.isPlanLine() && line.selectedUnit && !line.selectedUnit->id.isNone()) {
      item["product_variant_unit_id"] = line.selectedUnit->id.toJson();
    }
    // Counted only for lines that are sent, so a skipped line leaves no gap: of three lines with
    // the middle one skipped, the others get 0 and 1.
    item["sort_order"] = sortOrder++;
    items.push_back(std::move(item));
  }
  Json body = Json::object();
  body["use_wholesale"] = useWholesale;
  body["items"] = std::move(items);
  return body;
}

QString counterCartPriceText(double price) {
  char buffer[64];
  // The shortest form of a double fits well within 64 characters, so the error code is not
  // checked. The output ignores the locale, so the decimal sign is a point everywhere.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, price);
  return QString::fromLatin1(buffer, static_cast<int>(result.ptr - buffer));
}

QString counterCartFingerprint(const QList<CartItem>& lines, bool useWholesale) {
  QStringList keys;
  for (const CartItem& line : lines) {
    // Lines of neither kind add no key, just as they are left out of the request body.
    if (line.isPlanLine()) {
      keys.append(counterSyncLineKey(QStringLiteral("p"), line.membershipPlan->id,
                                     line.quantity, line.specialUnitPrice));
    } else if (line.variant) {
      keys.append(counterSyncLineKey(QStringLiteral("v"), line.variant->id.toText(), line.quantity,
                                     line.specialUnitPrice));
    }
  }
  return counterSyncJoinFingerprint(useWholesale, std::move(keys));
}

QString counterCartFingerprint(const SavedCartDetail& cart) {
  QStringList keys;
  for (const SavedCartLine& line : cart.lines) {
    // A plan id decides at once; a plan object counts only when the line has no variant id.
    const bool plan = line.membershipPlanId.has_value() ||
                      (line.variantId.isNone() && line.membershipPlan.has_value());
    if (plan) {
      const QString id = line.membershipPlanId ? *line.membershipPlanId
                                               : line.membershipPlan->id;
      keys.append(counterSyncLineKey(QStringLiteral("p"), id, line.quantity, line.unitPrice));
    } else {
      // The line's own id comes first, then that of its variant object. With neither, the key is
      // still added with an empty id.
      const QString id = !line.variantId.isNone() ? line.variantId.toText()
                         : line.variant           ? line.variant->id.toText()
                                                  : QString();
      keys.append(counterSyncLineKey(QStringLiteral("v"), id, line.quantity, line.unitPrice));
    }
  }
  return counterSyncJoinFingerprint(cart.useWholesale, std::move(keys));
}

bool counterCartLacksLineObjects(const SavedCartDetail& cart) {
  // One such line is enough; an empty cart gives false.
  return std::any_of(cart.lines.begin(), cart.lines.end(), [](const SavedCartLine& line) {
    return !line.variant && !line.membershipPlan;
  });
}

}  // namespace tavoro
