#pragma once
// A record identifier kept exactly as the server sent it (integer or text, no conversion).
#include <QString>

#include <memory>

#include "shared/models/json_fwd.h"

namespace tavoro {

class Id {
public:
  Id() = default;  // none

  // Takes the value as received; JSON null gives none.
  static Id fromJson(const Json& value);
  static Id ofInteger(qint64 value);
  static Id ofText(const QString& value);

  bool isNone() const { return !_value; }
  bool isInteger() const;
  bool isText() const;

  // The text form (12 gives "12", "abc" stays "abc"); empty for none. Request paths use it.
  QString toText() const;
  // The value as received, JSON null for none.
  Json toJson() const;

  // Compared as received: the integer 12 and the text "12" are different identifiers.
  bool operator==(const Id& other) const;

private:
  std::shared_ptr<const Json> _value;
};

}  // namespace tavoro
