/*
 * Holds an identifier as a shared, immutable copy of the received JSON value, so copies of an Id
 * are cheap and "none" is simply an empty pointer.
 */
#include "shared/models/json_id.h"

#include "shared/models/json.h"
#include "shared/models/json_rules.h"

namespace tavoro {

Id Id::fromJson(const Json& value) {
  Id id;
  if (!value.is_null()) id._value = std::make_shared<const Json>(value);
  return id;
}

Id Id::ofInteger(qint64 value) { return fromJson(Json(static_cast<std::int64_t>(value))); }

Id Id::ofText(const QString& value) { return fromJson(Json(value.toStdString())); }

bool Id::isInteger() const { return _value && _value->is_number_integer(); }

bool Id::isText() const { return _value && _value->is_string(); }

QString Id::toText() const { return _value ? textForm(*_value) : QString(); }

Json Id::toJson() const { return _value ? *_value : Json(); }

// Two absent identifiers are equal; an absent one never equals a present one.
bool Id::operator==(const Id& other) const {
  if (!_value || !other._value) return !_value && !other._value;
  const Json& a = *_value;
  const Json& b = *other._value;
  // nlohmann would call 12 and 12.0 equal; as-received comparison keeps the kinds apart.
  if (a.is_number_integer() != b.is_number_integer()) return false;
  if (a.is_number_float() != b.is_number_float()) return false;
  // Signed and unsigned integers both count as integers above, so ofInteger(12) still equals a 12
  // that the parser stored as unsigned.
  return a == b;
}

}  // namespace tavoro
