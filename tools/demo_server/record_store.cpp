/*
 * Keeps each kind's records as a JSON array in memory, filled from JSON files and written back on
 * demand. load must come first, as it drops whatever is held. Changes made through the references
 * and pointers handed out go unnoticed until touch marks their kind; insert and remove mark it
 * themselves. save then writes just the marked kinds.
 */
#include "record_store.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <stdexcept>

namespace demo {

namespace {

Json readArray(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read " + path.toStdString());
  const QByteArray bytes = file.readAll();
  // Parsing without exceptions gives a discarded value for broken text, which is no array either,
  // so the check below covers both cases.
  Json value = Json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
  if (!value.is_array()) throw std::runtime_error(path.toStdString() + " is not a JSON array");
  return value;
}

void readFolder(const QString& dir, std::map<std::string, Json>& kinds) {
  // An empty path would make QDir read the current directory.
  if (dir.isEmpty()) return;
  const QDir folder(dir);
  for (const QString& name : folder.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
    // A later folder replaces a kind's whole array; records are not merged by id.
    kinds[QFileInfo(name).completeBaseName().toStdString()] = readArray(folder.filePath(name));
  }
}

}  // namespace

std::string textOf(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_null()) return {};
  return value.dump();
}

std::string RecordStore::now() {
  return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString();
}

void RecordStore::load(const QString& seedDir, const QString& dataDir) {
  _kinds.clear();
  _dirty.clear();
  _dataDir = dataDir;
  readFolder(seedDir, _kinds);
  if (!dataDir.isEmpty()) {
    if (!QDir().mkpath(dataDir)) throw std::runtime_error("cannot make " + dataDir.toStdString());
    readFolder(dataDir, _kinds);
  }
}

// Creates the kind on first use. The map keeps this reference valid when other kinds are added.
Json& RecordStore::records(const std::string& kind) {
  Json& list = _kinds[kind];
  if (!list.is_array()) list = Json::array();
  return list;
}

const Json& RecordStore::records(const std::string& kind) const {
  static const Json empty = Json::array();
  const auto it = _kinds.find(kind);
  return it == _kinds.end() ? empty : it->second;
}

Json* RecordStore::find(const std::string& kind, const std::string& field, const Json& value) {
  const std::string wanted = textOf(value);
  for (Json& record : records(kind)) {
    const auto it = record.find(field);
    if (it != record.end() && textOf(*it) == wanted) return &record;
  }
  return nullptr;
}

Json& RecordStore::insert(const std::string& kind, Json record) {
  Json& list = records(kind);
  // One above the highest integer id: 1 and 4 give 5, and an empty list gives 1. An id in `record`
  // is ignored.
  std::int64_t next = 1;
  for (const Json& existing : list) {
    const auto id = existing.find("id");
    if (id != existing.end() && id->is_number_integer()) next = std::max(next, id->get<std::int64_t>() + 1);
  }
  Json stored = Json::object();
  stored["id"] = next;
  for (auto& [key, value] : record.items()) {
    if (key != "id") stored[key] = value;
  }
  const std::string stamp = now();
  if (!stored.contains("created_at")) stored["created_at"] = stamp;
  stored["updated_at"] = stamp;
  list.push_back(std::move(stored));
  touch(kind);
  return list.back();
}

bool RecordStore::remove(const std::string& kind, const Json& id) {
  Json& list = records(kind);
  // Taken as text before the erase, because `id` may refer into the very record being removed.
  const std::string wanted = textOf(id);
  for (auto it = list.begin(); it != list.end(); ++it) {
    const auto field = it->find("id");
    if (field != it->end() && textOf(*field) == wanted) {
      list.erase(it);
      touch(kind);
      return true;
    }
  }
  return false;
}

void RecordStore::save() {
  if (_dataDir.isEmpty()) {
    _dirty.clear();
    return;
  }
  // Emptied kinds are written too, as an empty array, so their seed records do not return on the
  // next load.
  for (const QString& kind : std::as_const(_dirty)) {
    QSaveFile file(QDir(_dataDir).filePath(kind + QStringLiteral(".json")));
    if (!file.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write " + file.fileName().toStdString());
    file.write(QByteArray::fromStdString(records(kind.toStdString()).dump(1)));
    // QSaveFile replaces the old file only here, and commit also reports earlier write errors.
    // After a throw every kind stays marked, so the next save writes them all again.
    if (!file.commit()) throw std::runtime_error("cannot write " + file.fileName().toStdString());
  }
  _dirty.clear();
}

}  // namespace demo
