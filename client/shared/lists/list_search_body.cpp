/*
 * Turns one list request into JSON without keeping any state: sortAscending counts only beside a
 * non-empty sort field, and filters that are null, an array or an empty object are left out.
 */
#include "shared/lists/list_search_body.h"

namespace tavoro {

Json listSearchBody(const QString& keyword, qint64 page, qint64 limit, const std::optional<QString>& sortBy,
                    bool sortAscending, const std::optional<Json>& filters) {
  Json body = Json::object();
  body["keyword"] = keyword.toStdString();
  body["page"] = page;
  body["limit"] = limit;
  if (sortBy && !sortBy->isEmpty()) {
    body["sort_by"] = sortBy->toStdString();
    body["order_by"] = sortAscending ? "ASC" : "DESC";
  }
  if (filters && filters->is_object() && !filters->empty()) body["filters"] = *filters;
  return body;
}

}  // namespace tavoro
