/*
 * Resolves settings through one chain: configured() takes the build-time define, then asks
 * envValue(), and the caller supplies the last default. A blank value counts as missing at both
 * steps. serverOrigin() and, when no site is configured, publicSiteBaseUrl() derive from
 * baseUrl(). DotEnv has to be loaded before a call that is meant to see its values.
 */
#include "app/config/app_config.h"

#include "app/config/dot_env.h"

#ifndef TAVORO_DEFINE_ENV
#define TAVORO_DEFINE_ENV ""
#endif
#ifndef TAVORO_DEFINE_API_URL
#define TAVORO_DEFINE_API_URL ""
#endif
#ifndef TAVORO_DEFINE_PUBLIC_SITE_URL
#define TAVORO_DEFINE_PUBLIC_SITE_URL ""
#endif

namespace tavoro {

namespace {

// The build-time define when not blank, else the ".env" value.
std::optional<QString> configured(const char* define, const QString& key) {
  const QString defined = QString::fromUtf8(define);
  if (!defined.trimmed().isEmpty()) return defined;
  return AppConfig::envValue(key);
}

}  // namespace

std::optional<QString> AppConfig::envValue(const QString& key) {
  const std::optional<QString> value = DotEnv::value(key);
  if (!value || value->trimmed().isEmpty()) return std::nullopt;
  return value;
}

QString AppConfig::environment() {
  return configured(TAVORO_DEFINE_ENV, QStringLiteral("ENV")).value_or(QStringLiteral("development"));
}

QString AppConfig::serverOrigin() {
  QString origin = ApiConfig::baseUrl();
  while (origin.endsWith(u'/')) origin.chop(1);
  const QString apiPath = QStringLiteral("/api/v1");
  if (origin.endsWith(apiPath)) origin.chop(apiPath.size());
  return origin;
}

QString ApiConfig::baseUrl() {
  return configured(TAVORO_DEFINE_API_URL, QStringLiteral("API_URL"))
      .value_or(QString::fromUtf8(kLocalApiUrl));
}

QString ApiConfig::publicSiteBaseUrl() {
  if (auto site = configured(TAVORO_DEFINE_PUBLIC_SITE_URL, QStringLiteral("PUBLIC_SITE_URL"))) {
    return *site;
  }
  // A substring test, so the scheme, port and path around the host name make no difference.
  if (baseUrl().contains(QString::fromUtf8(kProductionApiHost))) {
    return QString::fromUtf8(kProductionPublicSite);
  }
  return QString::fromUtf8(kLocalPublicSite);
}

QString ApiConfig::bookingPublicUrl(const QString& path) {
  QString site = publicSiteBaseUrl();
  if (site.endsWith(u'/')) site.chop(1);
  return site + (path.startsWith(u'/') ? path : u'/' + path);
}

}  // namespace tavoro
