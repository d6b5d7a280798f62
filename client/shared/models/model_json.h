/*
 * Builds the JSON values that the toJson methods assign to their keys, so a field without a value
 * still appears in the output as null. The date and collection writers pass their strings through
 * text(), while nested() and list() hand the work to the toJson of the element type.
 */
#pragma once
// Small writers the models' toJson share: none becomes JSON null.
#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

#include "shared/models/json.h"
#include "shared/models/json_rules.h"

namespace tavoro::model_json {

inline Json text(const QString& value) { return Json(value.toStdString()); }

inline Json text(const std::optional<QString>& value) {
  return value ? text(*value) : Json();
}

inline Json flag(const std::optional<bool>& value) { return value ? Json(*value) : Json(); }

inline Json integer(const std::optional<qint64>& value) {
  return value ? Json(static_cast<std::int64_t>(*value)) : Json();
}

// An invalid QDateTime is treated like none, so isoDateTimeText only ever formats a real date.
inline Json date(const std::optional<QDateTime>& value) {
  return value && value->isValid() ? text(isoDateTimeText(*value)) : Json();
}

inline Json textList(const QStringList& values) {
  // Starting from an array makes an empty list come out as [] and not as null.
  Json out = Json::array();
  for (const QString& value : values) out.push_back(text(value));
  return out;
}

inline Json textMap(const QMap<QString, QString>& values) {
  Json out = Json::object();
  for (auto it = values.begin(); it != values.end(); ++it) out[it.key().toStdString()] = text(it.value());
  return out;
}

template <typename T>
Json nested(const std::optional<T>& value) {
  return value ? value->toJson() : Json();
}

template <typename T>
Json list(const std::vector<T>& values) {
  Json out = Json::array();
  for (const T& value : values) out.push_back(value.toJson());
  return out;
}

}  // namespace tavoro::model_json
