// The rows of the lists under test: an id and a name, read as the feature models read theirs.
#pragma once

#include <QString>

#include <string>

#include "shared/models/json.h"
#include "shared/models/json_rules.h"

namespace tavoro::test {

struct Row {
  QString id;
  QString name;
  static Row fromJson(const Json& json) {
    if (!json.contains("name") || !json["name"].is_string()) throw JsonTypeError("Row needs a name");
    return Row{QString::fromStdString(json["id"].dump()), QString::fromStdString(json["name"].get<std::string>())};
  }
};

}  // namespace tavoro::test
