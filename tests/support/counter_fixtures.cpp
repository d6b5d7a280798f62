/*
 * Builds the JSON a fake server returns for the counter: settings, category and brand lists,
 * product and plan pages, a scan, and carts. Functions ending in Json return bare objects, while
 * those ending in Reply wrap them in a "data" envelope, and paged lists carry a second "data"
 * inside it. Ids follow from the arguments, so separate replies agree: product 7 has variants 701,
 * 702 and so on, and a cart line for 702 leads back to product 7. No state is kept between calls.
 */
#include "counter_fixtures.h"

namespace tavoro::test {

namespace {

Json counterFixtureData(Json data) { return Json{{"data", std::move(data)}}; }

// Ids are positions counted from 1, so a name's id depends on its place in the list. No names give
// an empty array, not null.
Json counterFixtureChips(const QStringList& names) {
  Json list = Json::array();
  qint64 id = 1;
  for (const QString& name : names) list.push_back(Json{{"id", id++}, {"name", name.toStdString()}});
  return counterFixtureData(list);
}

// Pages count from 1 and the flags follow from the position: page 1 of 3 has a next page and no
// previous one, page 3 the reverse. The total is taken as given, not counted from the items.
Json counterFixturePage(Json items, int page, int lastPage, int limit, qint64 total) {
  return counterFixtureData(Json{{"data", std::move(items)},
                                 {"total", total},
                                 {"page", page},
                                 {"last_page", lastPage},
                                 {"limit", limit},
                                 {"has_next_page", page < lastPage},
                                 {"has_previous_page", page > 1}});
}

}  // namespace

Json counterSettingsReply(const Json& overrides) {
  Json setting{{"pos_disabled", false},          {"show_zero_stocks_in_counter", false},
               {"show_wholesale_price", false},  {"show_alphabet_filters", true},
               {"allow_special_price", false},   {"allow_price_override", false},
               {"serialized_inventory", false},  {"item_scanner", true},
               {"save_carts", true},             {"show_brand_in_item_name", true},
               {"auto_complete_zero_stock_order", false}};
  // Overrides replace whole values by key and add keys not listed above; {"save_carts": false}
  // changes that one flag and leaves the other defaults.
  for (const auto& [key, value] : overrides.items()) setting[key] = value;
  return counterFixtureData(Json{{"counter_setting", setting}});
}

Json counterCategoriesReply(const QStringList& names) { return counterFixtureChips(names); }
Json counterBrandsReply(const QStringList& names) { return counterFixtureChips(names); }

// Variant n gets id productId * 100 + n, price 10 * n and 90% of that as wholesale price: variant
// 2 of product 7 is 702, at 20 and 18. Keep variantCount at 99 or less, or dividing the id by 100
// no longer gives the product.
Json counterProductJson(qint64 productId, const QString& name, int variantCount) {
  Json variants = Json::array();
  for (int index = 1; index <= variantCount; ++index) {
    const double price = 10.0 * index;
    variants.push_back(Json{{"id", productId * 100 + index},
                            {"product_id", productId},
                            {"name", QStringLiteral("Variant %1").arg(index).toStdString()},
                            {"sku", QStringLiteral("SKU-%1-%2").arg(productId).arg(index).toStdString()},
                            {"price", price},
                            {"wholesale_price", price * 0.9},
                            {"quantity", 50},
                            {"status", "Active"}});
  }
  return Json{{"id", productId},
              {"name", name.toStdString()},
              {"status", "Active"},
              {"brand", Json{{"id", 1}, {"name", "Acme"}}},
              {"category", Json{{"id", 1}, {"name", "General"}}},
              {"variants", variants}};
}

Json counterProductPageReply(int page, int lastPage, int perPage, int variantsPerProduct) {
  Json items = Json::array();
  // Ids run on across pages: with 20 per page, page 2 starts at 1 * 20 + 1 = 21 and ends at 40.
  const qint64 first = static_cast<qint64>(page - 1) * perPage + 1;
  for (qint64 id = first; id < first + perPage; ++id) {
    items.push_back(counterProductJson(id, QStringLiteral("Product %1").arg(id), variantsPerProduct));
  }
  // Every page is filled, the last one too, so 3 pages of 20 make a total of 60.
  return counterFixturePage(std::move(items), page, lastPage, perPage,
                            static_cast<qint64>(lastPage) * perPage);
}

// The product has three variants, so only productId * 100 + 1 to + 3 point at one it contains;
// variantId is passed on unchecked.
Json counterScanReply(qint64 productId, qint64 variantId) {
  return counterFixtureData(Json{
      {"product", counterProductJson(productId, QStringLiteral("Product %1").arg(productId), 3)},
      {"variant_id", variantId}});
}

Json counterPlanPageReply(const QStringList& names) {
  Json items = Json::array();
  int id = 1;
  for (const QString& name : names) {
    // Plan ids are sent as strings, unlike the numeric product ids, and prices rise by 100 per
    // plan.
    items.push_back(Json{{"id", QString::number(id).toStdString()},
                         {"name", name.toStdString()},
                         {"price", 100.0 * id},
                         {"status", "Active"}});
    ++id;
  }
  // The count is read before the call because std::move may empty `items` before the last argument
  // is evaluated.
  const auto count = static_cast<qint64>(items.size());
  return counterFixturePage(std::move(items), 1, 1, 20, count);
}

// A plan id wins over a variant id, and a line with neither gets variant_id 0. With idsOnly set,
// the nested plan, variant and product objects are left out.
Json counterCartLineJson(const CounterCartLineFixture& line) {
  Json json = Json::object();
  if (line.planId) {
    json["membership_plan_id"] = line.planId->toStdString();
  } else {
    json["variant_id"] = line.variantId.value_or(0);
  }
  json["quantity"] = line.quantity;
  if (line.unitPrice) json["unit_price"] = *line.unitPrice;
  if (line.unitRowId) json["product_variant_unit_id"] = *line.unitRowId;
  if (!line.idsOnly) {
    if (line.planId) {
      json["membership_plan"] = Json{{"id", line.planId->toStdString()},
                                     {"name", ("Plan " + *line.planId).toStdString()},
                                     {"price", 100.0}};
    } else {
      const qint64 variantId = line.variantId.value_or(0);
      // Reverses the id scheme of counterProductJson: 702 / 100 gives product 7. An id below 100
      // divides to 0 and serves as its own product id.
      const qint64 productId = variantId / 100 > 0 ? variantId / 100 : variantId;
      // The price is a fixed 10, whatever the variant; counterProductJson would list 702 at 20.
      Json variant{{"id", variantId}, {"product_id", productId}, {"name", "Default"}, {"price", 10.0}};
      if (line.unitRowId) {
        // The chosen unit row is embedded with a price of 25, distinct from the variant's 10, so a
        // test can tell which price was used.
        variant["variant_units"] = Json::array({Json{{"id", *line.unitRowId}, {"unit_price", Json{{"price", 25.0}}}}});
      }
      json["variant"] = variant;
      json["product"] = Json{{"id", productId}, {"name", QStringLiteral("Product %1").arg(productId).toStdString()}};
    }
  }
  return json;
}

Json counterCartJson(const QString& id, const QList<CounterCartLineFixture>& lines, bool useWholesale,
                     const QString& status, const std::optional<qint64>& userId) {
  Json items = Json::array();
  for (const CounterCartLineFixture& line : lines) items.push_back(counterCartLineJson(line));
  Json cart{{"id", id.toStdString()}, {"status", status.toStdString()}};
  // Without a user the key is left out, not sent as null.
  if (userId) cart["user_id"] = *userId;
  cart["use_wholesale"] = useWholesale;
  cart["items"] = std::move(items);
  return cart;
}

// The item count comes from the caller and is not tied to the lines of any cart built with
// counterCartJson.
Json counterCartSummaryJson(const QString& id, const QString& status, qint64 itemCount,
                            const std::optional<qint64>& userId, const QString& updatedAt) {
  Json summary{{"id", id.toStdString()}, {"status", status.toStdString()}, {"item_count", itemCount}};
  if (userId) summary["user_id"] = *userId;
  if (!updatedAt.isEmpty()) summary["updated_at"] = updatedAt.toStdString();
  return summary;
}

Json counterCartListReply(const Json& summaries) { return counterFixtureData(Json{{"carts", summaries}}); }

Json counterCartReply(const Json& cart) { return counterFixtureData(Json{{"cart", cart}}); }

Json counterHoldReply(const Json& held, const Json& active) {
  Json data{{"held", held}};
  // A null `active` leaves the key out, giving a reply that holds only the held cart.
  if (!active.is_null()) data["active"] = active;
  return counterFixtureData(std::move(data));
}

}  // namespace tavoro::test
