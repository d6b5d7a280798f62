// Recent search keywords per store (at most 10, newest first). Older builds kept them under the
// counter and inventory scopes; those are merged in on first read and then deleted.
#pragma once

#include <QString>
#include <QStringList>

namespace tavoro {

class KeywordSearchHistoryStorage {
 public:
  static inline const QString scope = QStringLiteral("product_catalog");
  static inline const QStringList legacyScopes{QStringLiteral("counter"), QStringLiteral("inventory_ops")};
  static constexpr int kLimit = 10;

  static QStringList load(const QString& key);
  static QStringList add(const QString& key, const QString& keyword);
  static QStringList remove(const QString& key, const QString& keyword);
  static void clear(const QString& key);

  static QString storeKey(const QString& scopeName, const QString& storeId) {
    return scopeName + QStringLiteral("_search_history_") + storeId;
  }
};

}  // namespace tavoro
