#pragma once
// A product category.
#include <QDateTime>
#include <QString>

#include <optional>

#include "shared/models/json_fwd.h"

namespace tavoro {

struct Category {
  std::optional<qint64> id;  // a text id is read as an integer
  std::optional<QString> name;
  std::optional<QString> description;
  std::optional<bool> isDeleted;  // archived
  std::optional<QDateTime> createdAt;
  std::optional<QDateTime> updatedAt;

  static Category fromJson(const Json& json);
  Json toJson() const;
};

}  // namespace tavoro
