// The demo server's records: one JSON array per kind of record ("products", "orders", …),
// loaded from the seed folder (one file per kind, <kind>.json) and, with a data folder, from the
// state saved there, which wins over the seed. Every change marks its kind; `save` writes the
// marked kinds back to the data folder (nothing is written without one).
#pragma once

#include <QSet>
#include <QString>

#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace demo {

using Json = nlohmann::ordered_json;

class RecordStore {
 public:
  // Reads every <kind>.json of the seed folder, then every <kind>.json of the data folder (when
  // given) over it. Throws std::runtime_error for a file that is no JSON array.
  void load(const QString& seedDir, const QString& dataDir);

  // The records of a kind (an empty array for a kind never seen).
  Json& records(const std::string& kind);
  const Json& records(const std::string& kind) const;

  // The first record whose `field` has the text form of `value`; null when none.
  Json* find(const std::string& kind, const std::string& field, const Json& value);
  Json* findById(const std::string& kind, const Json& id) { return find(kind, "id", id); }

  // Appends a record with the next integer id (and created_at/updated_at) and returns it.
  Json& insert(const std::string& kind, Json record);
  // Removes the record with that id; false when there is none.
  bool remove(const std::string& kind, const Json& id);
  void touch(const std::string& kind) { _dirty.insert(QString::fromStdString(kind)); }

  // Writes the changed kinds to the data folder, when there is one.
  void save();

  static std::string now();

 private:
  std::map<std::string, Json> _kinds;
  QSet<QString> _dirty;
  QString _dataDir;
};

// A value as text: a string itself, a number or flag as JSON writes it, null as "".
std::string textOf(const Json& value);

}  // namespace demo
