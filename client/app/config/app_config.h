// The app's environment and server addresses: a build-time define first, then the ".env" asset,
// then a default. Everything is evaluated on every call; nothing is cached.
#pragma once

#include <QString>

#include <optional>

namespace tavoro {

class AppConfig {
 public:
  // The ".env" value of the key when the asset was loaded and the value is not blank after
  // trimming; the value itself is returned untrimmed.
  static std::optional<QString> envValue(const QString& key);
  // "ENV": the define, else the ".env" value, else "development".
  static QString environment();
  // The API base without trailing "/" and without a final "/api/v1" (completes relative image
  // addresses).
  static QString serverOrigin();
};

class ApiConfig {
 public:
  // The production hosts and the local development endpoints.
  static constexpr const char* kProductionApiHost = "api.tavoro.app";
  static constexpr const char* kProductionPublicSite = "https://tavoro.app";
  static constexpr const char* kLocalApiUrl = "http://127.0.0.1:8000/api/v1";
  static constexpr const char* kLocalPublicSite = "http://127.0.0.1:5173";

  // "API_URL": the define, else the ".env" value, else the local development endpoint.
  static QString baseUrl();
  // "PUBLIC_SITE_URL": the define, else the ".env" value, else the production site when the
  // API base names the production API host, else the local development site.
  static QString publicSiteBaseUrl();
  // The public site joined with the path ("/" put in front when missing).
  static QString bookingPublicUrl(const QString& path);
};

}  // namespace tavoro
