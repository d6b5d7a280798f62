// Points the app's REST client at a test server through a ".env" file, as the app reads it, and
// reads what a call threw; the one-page list reply a fake server hands out.
#pragma once

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <exception>

#include "app/config/app_config.h"
#include "app/config/dot_env.h"
#include "app/interceptor/api/api_response.h"
#include "shared/models/json.h"

namespace tavoro::test {

// Loads a ".env" with these lines; true when it was read.
inline bool loadDotEnv(const QString& lines) {
  static QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral(".env"));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  file.write(lines.toUtf8());
  file.close();
  return DotEnv::load(path);
}

// False when a build-time API_URL define overrides the ".env" (the tests would miss the server).
inline bool useApiBase(const QString& apiUrl) {
  return loadDotEnv(QStringLiteral("ENV=development\nAPI_URL=%1\n").arg(apiUrl)) &&
         ApiConfig::baseUrl() == apiUrl;
}

// The text of what a call threw: an `ApiException`'s message, "other" for anything else, empty when
// nothing was thrown.
inline QString thrownMessage(const std::exception_ptr& error) {
  if (!error) return QString();
  try {
    std::rethrow_exception(error);
  } catch (const ApiException& thrown) {
    return thrown.message();
  } catch (...) {
    return QStringLiteral("other");
  }
}

// A list reply as the server sends it: `rows` as page 1 of 1, `limit` a page.
inline Json onePageReply(const Json& rows, int limit = 20) {
  return Json{{"data", Json{{"data", rows}, {"total", int(rows.size())}, {"page", 1}, {"last_page", 1}, {"limit", limit},
                            {"has_next_page", false}, {"has_previous_page", false}}}};
}

}  // namespace tavoro::test
