// A list request (keyword, page, page size, sort) and one page of the answer. The page envelope
// is strict: anything missing or of the wrong type fails the whole page with JsonTypeError.
#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>

#include "shared/models/json.h"
#include "shared/models/json_rules.h"

namespace tavoro {

struct PaginationPayload {
  std::optional<QString> keyword;
  qint64 page = 1;
  qint64 limit = 20;
  QString sortBy;
  QString orderBy;

  // Keys in the order "keyword", "page", "limit", "sort_by", "order_by"; no keyword is null.
  Json toJson() const;
};

namespace pagination_detail {
// "total", "page", "last_page" and "limit": the text form parsed as a decimal integer.
qint64 envelopeInteger(const Json& envelope, std::string_view key);
bool envelopeFlag(const Json& envelope, std::string_view key);
const Json* envelopeData(const Json& envelope);
}  // namespace pagination_detail

template <typename T>
struct PaginationResponse {
  std::optional<QList<T>> data;
  qint64 total = 0;
  qint64 page = 0;
  qint64 lastPage = 0;
  qint64 limit = 0;
  bool hasNextPage = false;
  bool hasPreviousPage = false;

  static PaginationResponse fromJson(const Json& envelope,
                                     const std::function<T(const Json&)>& readItem) {
    using namespace pagination_detail;
    PaginationResponse page;
    if (const Json* items = envelopeData(envelope)) {
      QList<T> list;
      list.reserve(qsizetype(items->size()));
      for (const Json& item : *items) {
        if (!item.is_object()) throw JsonTypeError(QStringLiteral("A page item is not an object"));
        list.append(readItem(item));
      }
      page.data = std::move(list);
    }
    page.total = envelopeInteger(envelope, "total");
    page.page = envelopeInteger(envelope, "page");
    page.lastPage = envelopeInteger(envelope, "last_page");
    page.limit = envelopeInteger(envelope, "limit");
    page.hasNextPage = envelopeFlag(envelope, "has_next_page");
    page.hasPreviousPage = envelopeFlag(envelope, "has_previous_page");
    return page;
  }
};

}  // namespace tavoro
