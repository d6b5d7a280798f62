// What the card list tests share: a record with an id and a name, pages of it as the server
// sends them, and its card.
#pragma once

#include <QString>

#include <string>

#include "shared/models/json.h"
#include "shared/models/json_rules.h"
#include "widgets/shared/cards/catalog_list_item_card.h"

namespace tavoro::test {

struct CardRow {
  QString id;
  QString name;
  static CardRow fromJson(const Json& json) {
    if (!json.contains("name") || !json["name"].is_string()) throw JsonTypeError("CardRow needs a name");
    return CardRow{QString::fromStdString(json["id"].dump()), QString::fromStdString(json["name"].get<std::string>())};
  }
};

inline CatalogListItemCardData cardRowCard(const CardRow& row) {
  CatalogListItemCardData data;
  data.title = row.name;
  data.subtitle = QStringLiteral("Item ") + row.id;
  data.amount = QStringLiteral("₱100.00");
  return data;
}

// One page of `count` rows named "<page>-<n>" (in the REST envelope).
inline Json cardRowPage(int page, int lastPage, int count, int limit = 20) {
  Json data = Json::array();
  for (int i = 1; i <= count; ++i)
    data.push_back(Json{{"id", page * 1000 + i}, {"name", std::to_string(page) + "-" + std::to_string(i)}});
  return Json{{"data", Json{{"data", data}, {"total", lastPage * limit}, {"page", page}, {"last_page", lastPage},
                            {"limit", limit}, {"has_next_page", page < lastPage}, {"has_previous_page", page > 1}}}};
}

}  // namespace tavoro::test
