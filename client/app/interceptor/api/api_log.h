// The REST client's debug lines, and the redaction of secrets before anything is written.
#pragma once

#include <QString>
#include <QUrl>

#include "shared/models/json_fwd.h"

namespace tavoro {

// Writes one debug line through the environment-gated debug log.
void apiDebugLog(const QString& line);
// Whether debug lines are written at all (the environment's rule): callers build no line
// otherwise.
bool apiDebugLogOn();
// Whether a successful reply's line also carries its data (redacted): only when the debug log is on
// and the "tavoro.api.body" category is enabled for debug messages, which it is not by default
// (QT_LOGGING_RULES="tavoro.api.body.debug=true"). Dumping every page of rows costs more than
// painting it.
bool apiBodyLogOn();

// True for keys whose values are secrets: passwords, tokens, secrets, API keys, authorization.
bool isSecretKey(const QString& key);
// A copy of the value with the value of every secret key, at any depth, replaced by "***".
Json redactSecrets(const Json& value);
// The URL text with the values of secret query keys replaced by "***".
QString redactUrl(const QUrl& url);

}  // namespace tavoro
