/*
 * Writes a list request as JSON and reads the envelope fields that `PaginationResponse::fromJson`
 * asks for. The number and flag readers throw JsonTypeError instead of filling in a default.
 */
#include "app/pagination/pagination.h"

namespace tavoro {

Json PaginationPayload::toJson() const {
  Json out = Json::object();
  // A keyword that is set but empty is sent as "", not as null.
  out["keyword"] = keyword ? Json(keyword->toStdString()) : Json(nullptr);
  out["page"] = page;
  out["limit"] = limit;
  out["sort_by"] = sortBy.toStdString();
  out["order_by"] = orderBy.toStdString();
  return out;
}

namespace pagination_detail {

qint64 envelopeInteger(const Json& envelope, std::string_view key) {
  const Json* value = fieldValue(envelope, key);
  // The key's size is passed along because a string_view need not end in a null character.
  if (!value) throw JsonTypeError(QStringLiteral("The page has no \"%1\"").arg(QString::fromUtf8(key.data(), qsizetype(key.size()))));
  // 20 and "20" both read 20; 20.0 does not.
  const auto parsed = integerParse(textForm(*value));
  if (!parsed)
    throw JsonTypeError(QStringLiteral("The page's \"%1\" is no integer").arg(QString::fromUtf8(key.data(), qsizetype(key.size()))));
  return *parsed;
}

bool envelopeFlag(const Json& envelope, std::string_view key) {
  const Json* value = fieldValue(envelope, key);
  // Unlike the integers, a flag is not read from text: "true" in quotes fails.
  if (!value || !value->is_boolean())
    throw JsonTypeError(QStringLiteral("The page's \"%1\" is no boolean").arg(QString::fromUtf8(key.data(), qsizetype(key.size()))));
  return value->get<bool>();
}

// Null when no "data" is found, which leaves the response's list unset; an empty array gives a
// list with no items instead.
const Json* envelopeData(const Json& envelope) {
  if (!envelope.is_object()) throw JsonTypeError(QStringLiteral("The page is not an object"));
  const Json* data = fieldValue(envelope, "data");
  if (data && !data->is_array()) throw JsonTypeError(QStringLiteral("The page's \"data\" is no list"));
  return data;
}

}  // namespace pagination_detail
}  // namespace tavoro
