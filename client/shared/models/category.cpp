/*
 * Converts a category between JSON and its struct; both directions spell out the same six keys, so
 * a key changed in one must change in the other, or a saved value will not be found when read
 * back.
 */
#include "shared/models/category.h"

#include "shared/models/model_json.h"

namespace tavoro {

Category Category::fromJson(const Json& json) {
  RecordScope scope(json, "Category");
  Category c;
  c.id = intOrNone(json, "id");
  c.name = strictText(json, "name");
  c.description = strictText(json, "description");
  c.isDeleted = strictFlag(json, "is_deleted");
  c.createdAt = strictDate(json, "created_at");
  c.updatedAt = strictDate(json, "updated_at");
  return c;
}

Json Category::toJson() const {
  using namespace model_json;
  Json out = Json::object();
  out["id"] = integer(id);
  out["name"] = text(name);
  out["description"] = text(description);
  out["is_deleted"] = flag(isDeleted);
  out["created_at"] = date(createdAt);
  out["updated_at"] = date(updatedAt);
  return out;
}

}  // namespace tavoro
