// The single HTTP client of the app: builds the URL from the API base, adds the headers with
// the bearer token, sends each verb with its body and time-out rules, and turns every answer or
// failure into an `ApiResponse`. Nothing here throws for a failed call.
#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <optional>
#include <utility>

#include <qcoro/qcorotask.h>

#include "app/interceptor/api/api_response.h"
#include "shared/models/json_fwd.h"

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;
class QHttpMultiPart;

namespace tavoro {

// Returns the stored bearer token, or an empty text when none is stored. Read for every request.
using AccessTokenProvider = std::function<QString()>;

// What the sign-in state installs so that a 401 ends the session.
struct SessionExpiryHandler {
  std::function<bool()> isSignedIn;
  // Signs out without revoking the push token.
  std::function<QCoro::Task<>()> signOut;
};

// An identifier as one percent-encoded path segment ("a/b c" → "a%2Fb%20c"), for building paths.
QString pathSegment(const QString& identifier);

using HttpHeaders = QList<std::pair<QByteArray, QByteArray>>;

// An HTTP answer as it came back.
struct HttpAnswer {
  QUrl url;
  int statusCode = 0;
  QByteArray body;
};

// A call that got no HTTP answer.
struct RequestError {
  bool timedOut = false;
  QString description;  // for the debug log only
  // Sent, then no answer: `ApiResponse::outcomeUnknown`.
  bool maybeDelivered = false;
};

class ApiInterceptor : public QObject {
  Q_OBJECT

 public:
  // The process-wide instance, created on first use.
  static ApiInterceptor& instance();

  explicit ApiInterceptor(QObject* parent = nullptr);
  ~ApiInterceptor() override;

  void setAccessTokenProvider(AccessTokenProvider provider);
  void setSessionExpiryHandler(SessionExpiryHandler handler);

  // "Accept", then "Content-type" (not for multipart), then "Authorization" when a token is stored.
  HttpHeaders getHeaders(bool isMultipart = false) const;

  QCoro::Task<ApiResponse> get(QString path, std::optional<Json> payload = std::nullopt);
  QCoro::Task<ApiResponse> post(QString path, std::optional<Json> payload = std::nullopt,
                                std::optional<std::chrono::milliseconds> timeout = std::nullopt);
  // PUT, PATCH and DELETE have the GET time-out; a multipart upload has none.
  QCoro::Task<ApiResponse> put(QString path, std::optional<Json> payload);
  QCoro::Task<ApiResponse> patch(QString path, std::optional<Json> payload = std::nullopt);
  QCoro::Task<ApiResponse> del(QString path);
  // A multipart POST: each payload entry as a text field, then the file part.
  QCoro::Task<ApiResponse> uploadBytes(QString path, Json payload, QByteArray fileBytes,
                                       QString fileName, QString fieldName);
  // The download: a POST whose successful body comes back raw in `ApiResponse::bytes`.
  QCoro::Task<ApiResponse> postForFile(QString path, std::optional<Json> payload = std::nullopt,
                                       std::optional<std::chrono::milliseconds> timeout = std::nullopt);

  ApiResponse validateResponse(const HttpAnswer& answer);
  static ApiResponse errorRequest(const RequestError& error);

  // The session-expiry latches: a sign-out caused by a 401 is running; the expiry toast was shown.
  static bool isSessionExpiring() { return _expiring; }
  static bool expiryToastShown() { return _expiryToastShown; }
  static void setExpiryToastShown() { _expiryToastShown = true; }

 private:
  struct Exchange;

  QUrl _urlFor(const QString& path, const std::optional<Json>& query = std::nullopt) const;
  QNetworkRequest _requestFor(const QUrl& url, bool isMultipart) const;
  // Waits for the reply (at most `timeout` in total when given) and collects what came back.
  static QCoro::Task<Exchange> _finish(QNetworkReply* reply,
                                       std::optional<std::chrono::milliseconds> timeout);
  ApiResponse _answered(const QString& path, const Exchange& exchange);
  ApiResponse _nonJsonResponse(const HttpAnswer& answer);
  void _handleSessionExpired(const QUrl& url);
  static QCoro::Task<> _runExpirySignOut(std::function<QCoro::Task<>()> signOut);

  QNetworkAccessManager* _manager;
  AccessTokenProvider _tokenProvider;
  SessionExpiryHandler _sessionExpiry;

  static bool _expiring;
  static bool _expiryToastShown;
};

}  // namespace tavoro
