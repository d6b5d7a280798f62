#pragma once
// Small helpers shared by the record tests.
#include <QStringList>

#include "shared/models/json.h"
#include "shared/models/json_rules.h"

namespace records_test {

inline tavoro::Json parse(const char* text) { return tavoro::Json::parse(text); }

inline QStringList keysOf(const tavoro::Json& object) {
  QStringList keys;
  for (auto it = object.begin(); it != object.end(); ++it) keys.append(QString::fromStdString(it.key()));
  return keys;
}

// Runs the decoder and reports whether the record failed with the type error (and nothing else).
template <typename F>
bool failsWithTypeError(F decode) {
  try {
    decode();
  } catch (const tavoro::JsonTypeError&) {
    return true;
  }
  return false;
}

}  // namespace records_test
