// The REST client's debug lines, and the redaction of secrets before anything is written.
#pragma once

#include <QString>
#include <QUrl>

#include "shared/models/json_fwd.h"

namespace tavoro {

// Writes one debug line through the environment-gated debug log.
void apiDebugLog(const QString& line);
// Whether debug lines are written; a line that costs something to build is built only then.
bool apiDebugLogEnabled();

// True for keys whose values are secrets: passwords, tokens, secrets, API keys, authorization.
bool isSecretKey(const QString& key);
// A copy of the value with the value of every secret key, at any depth, replaced by "***".
Json redactSecrets(const Json& value);
// The URL text with the values of secret query keys replaced by "***".
QString redactUrl(const QUrl& url);

}  // namespace tavoro
