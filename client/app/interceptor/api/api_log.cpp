/*
 * Decides when API debug lines are written and masks secrets in what they carry. Both redactors
 * judge an entry by its key through `isSecretKey` and work on copies, so the payload or URL being
 * sent is left unchanged.
 */
#include "app/interceptor/api/api_log.h"

#include <QDebug>
#include <QLoggingCategory>

#include "app/helpers/debug.h"
#include "shared/models/json.h"

namespace tavoro {

namespace {

const QString kMask = QStringLiteral("***");

}  // namespace

Q_LOGGING_CATEGORY(lcApiBody, "tavoro.api.body", QtInfoMsg)

void apiDebugLog(const QString& line) { Debug::dLog(line); }

bool apiDebugLogOn() { return Debug::development(); }

bool apiBodyLogOn() { return lcApiBody().isDebugEnabled() && apiDebugLogOn(); }

bool isSecretKey(const QString& key) {
  static const char* const kSecretParts[] = {"password", "token", "secret", "api_key", "apikey",
                                             "authorization", "passcode"};
  const QString lower = key.toLower();
  // Matches any part of the lowercased key: "accessToken" is secret, and so is "tokenCount".
  for (const char* part : kSecretParts) {
    if (lower.contains(QLatin1String(part))) return true;
  }
  return false;
}

Json redactSecrets(const Json& value) {
  if (value.is_object()) {
    Json copy = Json::object();
    for (const auto& [key, item] : value.items()) {
      // A secret key loses its whole value, even an object or list: {"token": {"id": 1}} becomes
      // {"token": "***"}.
      copy[key] = isSecretKey(QString::fromStdString(key)) ? Json(kMask.toStdString())
                                                           : redactSecrets(item);
    }
    return copy;
  }
  if (value.is_array()) {
    Json copy = Json::array();
    for (const Json& item : value) copy.push_back(redactSecrets(item));
    return copy;
  }
  return value;
}

QString redactUrl(const QUrl& url) {
  if (!url.hasQuery()) return url.toString(QUrl::FullyEncoded);
  const QString query = url.query(QUrl::FullyEncoded);
  QStringList items = query.split(u'&');
  for (QString& item : items) {
    const qsizetype equals = item.indexOf(u'=');
    // Decoded before the check, so "api%5Fkey=1" is recognised and becomes "api%5Fkey=***"; an
    // item without "=" stays as it is.
    const QString key = QUrl::fromPercentEncoding(item.left(equals < 0 ? item.size() : equals).toUtf8());
    if (equals >= 0 && isSecretKey(key)) item = item.left(equals + 1) + kMask;
  }
  QUrl copy = url;
  // The items are still percent-encoded; `DecodedMode` would encode their "%" again.
  copy.setQuery(items.join(u'&'), QUrl::TolerantMode);
  return copy.toString(QUrl::FullyEncoded);
}

}  // namespace tavoro
