#include "shared/storage/keyword_search_history_storage.h"

#include <QSet>

#include "app/storage/preferences.h"
#include "shared/models/json.h"
#include "shared/storage/local_storage.h"

namespace tavoro {

namespace {

QStringList decode(const QString& preferenceKey) {
  QStringList keywords;
  const auto value = parseStoredJson(Preferences::text(preferenceKey));
  if (!value || !value->is_array()) return keywords;
  for (const Json& element : *value) {
    const QString keyword = storedJsonText(element).trimmed();
    if (!keyword.isEmpty()) keywords << keyword;
  }
  return keywords;
}

void write(const QString& preferenceKey, const QStringList& keywords) {
  if (keywords.isEmpty()) {
    Preferences::remove(preferenceKey);
    return;
  }
  Json list = Json::array();
  for (const QString& k : keywords) list.push_back(k.toStdString());
  Preferences::setText(preferenceKey, toStoredJson(list));
}

}  // namespace

QStringList KeywordSearchHistoryStorage::load(const QString& key) {
  if (key.trimmed().isEmpty()) return {};
  QStringList list = decode(storeKey(scope, key));
  QSet<QString> seen;
  for (const QString& k : list) seen.insert(k.toLower());
  bool merged = false;
  for (const QString& legacy : legacyScopes) {
    const QString legacyKey = storeKey(legacy, key);
    const QStringList old = decode(legacyKey);
    if (old.isEmpty()) continue;
    for (const QString& k : old) {
      if (seen.contains(k.toLower())) continue;
      list << k;
      seen.insert(k.toLower());
    }
    Preferences::remove(legacyKey);
    merged = true;
  }
  list = list.mid(0, kLimit);
  if (merged) write(storeKey(scope, key), list);
  return list;
}

QStringList KeywordSearchHistoryStorage::add(const QString& key, const QString& keyword) {
  const QString k = keyword.trimmed();
  if (key.trimmed().isEmpty() || k.isEmpty()) return load(key);
  QStringList list{k};
  for (const QString& existing : load(key))
    if (existing.compare(k, Qt::CaseInsensitive) != 0) list << existing;
  list = list.mid(0, kLimit);
  write(storeKey(scope, key), list);
  return list;
}

QStringList KeywordSearchHistoryStorage::remove(const QString& key, const QString& keyword) {
  const QString k = keyword.trimmed();
  if (key.trimmed().isEmpty() || k.isEmpty()) return load(key);
  QStringList list;
  for (const QString& existing : load(key))
    if (existing.compare(k, Qt::CaseInsensitive) != 0) list << existing;
  write(storeKey(scope, key), list);
  return list;
}

void KeywordSearchHistoryStorage::clear(const QString& key) {
  if (key.trimmed().isEmpty()) return;
  Preferences::remove(storeKey(scope, key));
  for (const QString& legacy : legacyScopes) Preferences::remove(storeKey(legacy, key));
}

}  // namespace tavoro
