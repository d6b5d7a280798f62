// Fake-server answers of one variant's stock details (variant 41 of store 5): the variant, the
// counter settings, a page of stock lots and the units, shared by the variant panel and the
// add-serials tests.
#pragma once

#include "shared/models/json.h"
#include "support/fake_rest_server.h"

namespace tavoro::test {

inline const QByteArray kVariant41Path = "/admin/5/inventory/products/41";

inline Json variant41Json(const Json& extra = Json::object()) {
  Json variant{{"id", 41}, {"name", "Red"}, {"sku", "SH-1"}, {"status", "active"}, {"price", 120}};
  for (auto it = extra.begin(); it != extra.end(); ++it) variant[it.key()] = it.value();
  return variant;
}

inline Json variantPageJson(const Json& items, bool hasNext = false, int total = -1) {
  const int count = total >= 0 ? total : int(items.size());
  return Json{{"data", Json{{"data", items}, {"total", count}, {"page", 1}, {"last_page", hasNext ? 2 : 1}, {"limit", 20},
                            {"has_next_page", hasNext}, {"has_previous_page", false}}}};
}

// The four reads a variant's details start with; `lots` answers the stock page.
inline void answerVariant41(FakeRestServer& server, const Json& lots = Json::array(), bool serialized = true) {
  server.on("GET", kVariant41Path).reply(200, Json{{"data", variant41Json()}});
  server.on("GET", "/admin/5/counter/settings")
      .reply(200, Json{{"data", Json{{"counter_setting", Json{{"serialized_inventory", serialized},
                                                              {"show_wholesale_price", false}}}}}});
  server.on("POST", kVariant41Path + "/stocks").reply(200, variantPageJson(lots));
  server.on("POST", kVariant41Path + "/units/search").reply(200, variantPageJson(Json::array()));
}

}  // namespace tavoro::test
