// Counter replies as the server sends them, for the counter's tests and the bundle runs against
// the fake backend: settings, category and brand chips, catalogue pages, a scan, plan pages and
// server carts. Every builder returns the whole envelope ({"data": …}) unless it says otherwise.
#pragma once

#include <QString>
#include <QList>
#include <QStringList>

#include <optional>

#include "shared/models/json.h"

namespace tavoro::test {

// GET "/admin/<store>/counter/settings": the counter settings with `overrides` merged in
// (defaults: cart saving on, wholesale and special prices off).
Json counterSettingsReply(const Json& overrides = Json::object());

// GET "categories" / "brands": chips with ids 1.. named as given.
Json counterCategoriesReply(const QStringList& names);
Json counterBrandsReply(const QStringList& names);

// One catalogue product (record only): `variantCount` variants with ids productId*100 + 1…,
// priced 10, 20, … with wholesale at 90 %, 50 in stock each.
Json counterProductJson(qint64 productId, const QString& name, int variantCount = 1);
// POST "products/search": page `page` of `lastPage`, `perPage` products numbered from
// (page - 1) * perPage + 1, each with `variantsPerProduct` variants.
Json counterProductPageReply(int page, int lastPage, int perPage = 20, int variantsPerProduct = 1);
// POST "products/scan": the product and the variant the code belongs to.
Json counterScanReply(qint64 productId, qint64 variantId);
// POST "membership-plans/search": one page of plans with ids "1".. named as given.
Json counterPlanPageReply(const QStringList& names);

// A server cart line (record only). A product line embeds its `variant` and `product` unless
// `idsOnly`; a plan line (planId set) embeds its `membership_plan` unless `idsOnly`.
struct CounterCartLineFixture {
  std::optional<qint64> variantId;
  std::optional<QString> planId;
  qint64 quantity = 1;
  std::optional<double> unitPrice;
  std::optional<qint64> unitRowId;
  bool idsOnly = false;
};
Json counterCartLineJson(const CounterCartLineFixture& line);
// A server cart (record only).
Json counterCartJson(const QString& id, const QList<CounterCartLineFixture>& lines,
                     bool useWholesale = false, const QString& status = QStringLiteral("Active"),
                     const std::optional<qint64>& userId = std::nullopt);
// A cart summary (record only).
Json counterCartSummaryJson(const QString& id, const QString& status, qint64 itemCount,
                            const std::optional<qint64>& userId = std::nullopt,
                            const QString& updatedAt = QString());
// GET "carts": {"data": {"carts": [...]}}.
Json counterCartListReply(const Json& summaries);
// A reply carrying one cart: {"data": {"cart": cart}}.
Json counterCartReply(const Json& cart);
// POST "carts/<id>/hold": {"data": {"held": …, "active": …}} (no "active" when it is null).
Json counterHoldReply(const Json& held, const Json& active);

}  // namespace tavoro::test
