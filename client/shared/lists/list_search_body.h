#pragma once
// The body of a list search whose server keeps its own order until the user sorts: "keyword",
// "page", "limit", then "sort_by" and "order_by" only with a sort field, and "filters" only when
// the map holds something.
#include <QString>

#include <optional>

#include "shared/models/json.h"

namespace tavoro {

Json listSearchBody(const QString& keyword, qint64 page, qint64 limit, const std::optional<QString>& sortBy,
                    bool sortAscending, const std::optional<Json>& filters);

}  // namespace tavoro
