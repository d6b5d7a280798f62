#pragma once
// Small helpers shared by the record tests.
#include <QStringList>

#include <functional>
#include <vector>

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

namespace records_test {

// Hostile values a server could send under any key.
inline std::vector<tavoro::Json> hostileValues() {
  return {tavoro::Json(), tavoro::Json(true), tavoro::Json(0), tavoro::Json(-1.5), tavoro::Json(1e308),
          tavoro::Json(std::uint64_t(18446744073709551615ull)), tavoro::Json(""), tavoro::Json("x"),
          tavoro::Json::array(), tavoro::Json::parse(R"([1,"a",{},null])"), tavoro::Json::object(),
          tavoro::Json::parse(R"({"name":{"x":[]},"id":[],"product":7})")};
}

// Replaces the value at every key of the sample, nested objects and list elements included, by
// each hostile value and decodes the result: a decoder may fail only with the type error.
// Returns the first mutation (as JSON text) that escaped with anything else.
template <typename F>
QString firstEscapingMutation(const tavoro::Json& sample, F decode) {
  QString escaped;
  std::function<void(tavoro::Json&, const tavoro::Json&)> walk = [&](tavoro::Json& node, const tavoro::Json& root) {
    if (!node.is_structured() || !escaped.isEmpty()) return;
    std::vector<tavoro::Json*> children;
    for (auto& child : node) children.push_back(&child);
    for (tavoro::Json* child : children) {
      const tavoro::Json original = *child;
      for (const tavoro::Json& value : hostileValues()) {
        *child = value;
        try {
          decode(root);
        } catch (const tavoro::JsonTypeError&) {
        } catch (...) {
          escaped = QString::fromStdString(root.dump());
          *child = original;
          return;
        }
      }
      *child = original;
      walk(*child, root);
      if (!escaped.isEmpty()) return;
    }
  };
  tavoro::Json copy = sample;
  walk(copy, copy);
  return escaped;
}

}  // namespace records_test
