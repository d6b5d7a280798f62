#include "app/interceptor/api/api_interceptor.h"

#include <QCoreApplication>
#include <QMimeDatabase>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QTimer>

#include <qcoro/qcoronetworkreply.h>
#include <qcoro/qcorotimer.h>

#include "app/config/app_config.h"
#include "app/config/timings.h"
#include "app/helpers/detached_task.h"
#include "app/interceptor/api/api_log.h"
#include "app/interceptor/api/api_messages.h"
#include "app/interceptor/api/send_once.h"
#include "app/services/user_messages.h"
#include "shared/models/json.h"

namespace tavoro {

using namespace api_messages;

using std::chrono::milliseconds;

bool ApiInterceptor::_expiring = false;
bool ApiInterceptor::_expiryToastShown = false;

namespace {

bool isSuccessStatus(int status) { return status == 200 || status == 201 || status == 202; }

// Sign-in, sign-out and password-reset calls carry passwords, codes and tokens: their payload
// and data never reach the log.
bool isAuthPath(const QString& path) { return path.startsWith(QLatin1String("/auth/")); }

QString jsonText(const Json& value) { return QString::fromStdString(value.dump()); }

// A payload value as the text of a query or form field.
QString fieldText(const Json& value) {
  if (value.is_string()) return QString::fromStdString(value.get<std::string>());
  return jsonText(value);
}

QByteArray bodyOf(const std::optional<Json>& payload) {
  return QByteArray::fromStdString(payload ? payload->dump() : std::string("null"));
}

Json parsed(const QByteArray& body) {
  return Json::parse(body.constBegin(), body.constEnd(), nullptr, /*allow_exceptions=*/false);
}

QByteArray quotedParameter(const QString& value) {
  QByteArray bytes = value.toUtf8();
  bytes.replace('\\', "\\\\").replace('"', "\\\"");
  return '"' + bytes + '"';
}

struct FormData {
  QByteArray contentType;
  QByteArray bytes;
};

// A multipart/form-data body: every payload entry as a text field, then the file part. Built
// here rather than by QHttpMultiPart so that it goes out through `sendOnce`.
FormData formData(const Json& payload, const QByteArray& fileBytes, const QString& fileName,
                  const QString& fieldName) {
  QByteArray boundary;
  do {
    QByteArray random(24, Qt::Uninitialized);
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(random.data()), random.size() / 4);
    boundary = "boundary_" + random.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
  } while (fileBytes.contains(boundary));

  QByteArray body;
  const auto part = [&](const QByteArray& headers, const QByteArray& content) {
    body += "--" + boundary + "\r\n" + headers + "\r\n" + content + "\r\n";
  };
  if (payload.is_object()) {
    for (const auto& [key, value] : payload.items()) {
      part("Content-Disposition: form-data; name=" + quotedParameter(QString::fromStdString(key)) + "\r\n",
           fieldText(value).toUtf8());
    }
  }
  const QByteArray mimeType =
      QMimeDatabase().mimeTypeForFile(fileName, QMimeDatabase::MatchExtension).name().toLatin1();
  part("Content-Disposition: form-data; name=" + quotedParameter(fieldName) +
           "; filename=" + quotedParameter(fileName) + "\r\nContent-Type: " + mimeType + "\r\n",
       fileBytes);
  body += "--" + boundary + "--\r\n";
  return {"multipart/form-data; boundary=" + boundary, body};
}

}  // namespace

QString pathSegment(const QString& identifier) {
  return QString::fromLatin1(QUrl::toPercentEncoding(identifier));
}

struct ApiInterceptor::Exchange {
  QUrl url;
  std::optional<int> statusCode;
  QByteArray body;
  bool timedOut = false;
  milliseconds timeout{0};
  bool transportFailed = false;
  // The request may have reached the server before the failure.
  bool maybeDelivered = false;
  QString errorText;
};

ApiInterceptor& ApiInterceptor::instance() {
  static QPointer<ApiInterceptor> shared;
  if (!shared) {
    shared = new ApiInterceptor(QCoreApplication::instance());
    // Gone while the application object still stands: as a child it would go only after the
    // application's own teardown, when its network thread may still be delivering an event.
    qAddPostRoutine([] { delete shared.data(); });
  }
  return *shared;
}

ApiInterceptor::ApiInterceptor(QObject* parent)
    : QObject(parent), _manager(new QNetworkAccessManager(this)) {
  // Never follow a redirect to another origin: the bearer token would go with it.
  _manager->setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
}

ApiInterceptor::~ApiInterceptor() = default;

void ApiInterceptor::setAccessTokenProvider(AccessTokenProvider provider) {
  _tokenProvider = std::move(provider);
}

void ApiInterceptor::setSessionExpiryHandler(SessionExpiryHandler handler) {
  _sessionExpiry = std::move(handler);
}

HttpHeaders ApiInterceptor::getHeaders(bool isMultipart) const {
  HttpHeaders headers;
  headers.append(std::pair<QByteArray, QByteArray>("Accept", "application/json"));
  if (!isMultipart) headers.append(std::pair<QByteArray, QByteArray>("Content-type", "application/json"));
  const QString token = _tokenProvider ? _tokenProvider() : QString();
  if (!token.isEmpty()) headers.append(std::pair<QByteArray, QByteArray>("Authorization", "Bearer " + token.toUtf8()));
  return headers;
}

QUrl ApiInterceptor::_urlFor(const QString& path, const std::optional<Json>& query) const {
  QString text = ApiConfig::baseUrl() + path;
  if (query && query->is_object() && !query->empty()) {
    QStringList entries;
    for (const auto& [key, value] : query->items()) {
      entries.append(QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(key))) +
                     u'=' + QString::fromLatin1(QUrl::toPercentEncoding(fieldText(value))));
    }
    text += u'?' + entries.join(u'&');
  }
  return QUrl(text, QUrl::TolerantMode);
}

QNetworkRequest ApiInterceptor::_requestFor(const QUrl& url, bool isMultipart) const {
  QNetworkRequest request(url);
  for (const auto& [name, value] : getHeaders(isMultipart)) request.setRawHeader(name, value);
  return request;
}

QCoro::Task<ApiInterceptor::Exchange> ApiInterceptor::_finish(QNetworkReply* reply,
                                                              std::optional<milliseconds> timeout) {
  QPointer<QNetworkReply> guard(reply);
  Exchange exchange;
  exchange.url = reply->request().url();
  // The time-out bounds the whole call, not the silence between two packets.
  QTimer timer;
  if (timeout) {
    exchange.timeout = *timeout;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, reply, [&exchange, reply] {
      exchange.timedOut = true;
      reply->abort();
    });
    timer.start(*timeout);
  }
  if (!reply->isFinished()) co_await reply;
  timer.stop();
  if (!guard) {
    exchange.transportFailed = true;
    exchange.errorText = QStringLiteral("The reply was destroyed");
    co_return exchange;
  }
  reply->deleteLater();

  const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  if (status.isValid()) exchange.statusCode = status.toInt();
  // Qt flags 4xx and 5xx answers as errors too; those are answers. A connection-level error
  // (refused, closed mid-way, aborted) is not, even when a status line had arrived.
  const QNetworkReply::NetworkError error = reply->error();
  // A request that may not be sent twice fails with ContentReSendError where Qt would resend it.
  const bool connectionError = (error >= QNetworkReply::ConnectionRefusedError &&
                                error <= QNetworkReply::UnknownNetworkError) ||
                               error == QNetworkReply::ContentReSendError;
  exchange.transportFailed = exchange.timedOut || !exchange.statusCode || connectionError;
  // Refused, unknown host or a failed handshake: nothing reached the server.
  const bool neverSent = error == QNetworkReply::ConnectionRefusedError ||
                         error == QNetworkReply::HostNotFoundError ||
                         error == QNetworkReply::SslHandshakeFailedError ||
                         error == QNetworkReply::ProxyConnectionRefusedError ||
                         error == QNetworkReply::ProxyNotFoundError;
  exchange.maybeDelivered = exchange.transportFailed && (exchange.timedOut || !neverSent);
  exchange.errorText = error == QNetworkReply::ContentReSendError
                           ? QStringLiteral("The connection closed before the answer; not sent again")
                           : reply->errorString();
  if (!exchange.transportFailed) exchange.body = reply->readAll();
  co_return exchange;
}

ApiResponse ApiInterceptor::errorRequest(const RequestError& error) {
  ApiResponse response;
  response.success = false;
  response.statusCode = 500;
  response.data = Json::object();
  response.message = error.timedOut ? kTimedOut : kSomethingWentWrong;
  response.outcomeUnknown = error.maybeDelivered;
  return response;
}

ApiResponse ApiInterceptor::_answered(const QString& path, const Exchange& exchange) {
  if (exchange.transportFailed) {
    const RequestError error{exchange.timedOut,
                             exchange.timedOut ? QStringLiteral("Request timeout after %1 ms")
                                                     .arg(exchange.timeout.count())
                                               : exchange.errorText,
                             exchange.maybeDelivered};
    apiDebugLog(QStringLiteral("API %1 failed: %2").arg(redactUrl(exchange.url), error.description));
    return errorRequest(error);
  }
  ApiResponse response = validateResponse({exchange.url, *exchange.statusCode, exchange.body});
  if (!apiDebugLogOn()) return response;
  // One multi-argument call: a chained .arg() would fill a "%2F" of the URL with the status.
  QString line = QStringLiteral("API %1 -> %2 \"%3\"")
                     .arg(redactUrl(exchange.url), QString::number(response.statusCode), response.message);
  if (isAuthPath(path)) {
    // Sign-in data never reaches the log.
  } else if (apiBodyLogOn() || !response.success) {
    // A refusal's data (validation errors) is short and what a developer needs.
    line += QStringLiteral(" data: ") + jsonText(redactSecrets(response.data));
  } else {
    line += QStringLiteral(" (%1 bytes)").arg(exchange.body.size());
  }
  apiDebugLog(line);
  return response;
}

ApiResponse ApiInterceptor::validateResponse(const HttpAnswer& answer) {
  Json body = parsed(answer.body);
  if (!body.is_object()) return _nonJsonResponse(answer);

  ApiResponse response;
  response.success = isSuccessStatus(answer.statusCode);
  // Moved out of the parsed body, which is not used after it but for "message".
  if (body.contains("result") && !body["result"].is_null()) {
    response.data = std::move(body["result"]);
  } else if (body.contains("data") && !body["data"].is_null()) {
    response.data = std::move(body["data"]);
  } else {
    response.data = Json::object();
  }
  if (answer.statusCode == 401) _handleSessionExpired(answer.url);
  // A "message" that is not a text reads as absent.
  const auto message = body.find("message");
  if (message != body.end() && message->is_string()) {
    response.message = QString::fromStdString(message->get<std::string>());
  }
  response.statusCode = answer.statusCode;
  return response;
}

ApiResponse ApiInterceptor::_nonJsonResponse(const HttpAnswer& answer) {
  if (answer.statusCode == 401) _handleSessionExpired(answer.url);
  ApiResponse response;
  response.success = false;
  response.statusCode = answer.statusCode;
  response.data = Json::object();
  switch (answer.statusCode) {
    case 413: response.message = kTooLarge; break;
    case 502: case 503: case 504: response.message = kNotResponding; break;
    default: response.message = kSomethingWentWrong; break;
  }
  return response;
}

void ApiInterceptor::_handleSessionExpired(const QUrl& url) {
  if (_expiring) return;
  // A failed sign-in is no expiry.
  const QString path = url.path();
  if (path.contains(QLatin1String("/auth/login")) || path.contains(QLatin1String("/auth/pos/login"))) {
    return;
  }
  if (!_sessionExpiry.isSignedIn || !_sessionExpiry.isSignedIn()) return;
  _expiring = true;
  // The expiry says so once, whichever call saw the 401 and whatever its toast options: a call
  // that shows nothing of its own must not leave the user on the sign-in page without a word.
  _expiryToastShown = true;
  UserMessages::error(kSessionExpired);
  // Not awaited: the answer returns at once.
  runDetached(_runExpirySignOut(_sessionExpiry.signOut),
              QStringLiteral("sign-out after session expiry"));
}

QCoro::Task<> ApiInterceptor::_runExpirySignOut(std::function<QCoro::Task<>()> signOut) {
  try {
    if (signOut) co_await signOut();
  } catch (const std::exception& e) {
    apiDebugLog(QStringLiteral("Sign-out after session expiry failed: %1").arg(QString::fromUtf8(e.what())));
  } catch (...) {
    apiDebugLog(QStringLiteral("Sign-out after session expiry failed"));
  }
  // The call whose 401 began this sign-out reads the toast latch only once its answer is handed
  // back: a sign-out that ended without waiting on anything clears the latches a turn later, or
  // that call would say the expiry a second time.
  co_await QCoro::sleepFor(std::chrono::milliseconds(0));
  _expiring = false;
  _expiryToastShown = false;
}

QCoro::Task<ApiResponse> ApiInterceptor::get(QString path, std::optional<Json> payload) {
  QPointer<ApiInterceptor> self{this};
  const QUrl url = _urlFor(path, payload);
  QNetworkReply* reply = _manager->get(_requestFor(url, false));
  const Exchange exchange = co_await _finish(reply, timings().requestTimeout);
  if (!self) co_return errorRequest({});
  co_return _answered(path, exchange);
}

QCoro::Task<ApiResponse> ApiInterceptor::post(QString path, std::optional<Json> payload,
                                              std::optional<milliseconds> timeout) {
  QPointer<ApiInterceptor> self{this};
  const QByteArray body = payload ? bodyOf(payload) : QByteArray("{}");
  QNetworkReply* reply = sendOnce(*_manager, _requestFor(_urlFor(path), false), "POST", body);
  const Exchange exchange = co_await _finish(reply, timeout.value_or(timings().requestTimeout));
  if (!self) co_return errorRequest({});
  co_return _answered(path, exchange);
}

QCoro::Task<ApiResponse> ApiInterceptor::put(QString path, std::optional<Json> payload) {
  QPointer<ApiInterceptor> self{this};
  QNetworkReply* reply = _manager->put(_requestFor(_urlFor(path), false), bodyOf(payload));
  const Exchange exchange = co_await _finish(reply, timings().requestTimeout);
  if (!self) co_return errorRequest({});
  co_return _answered(path, exchange);
}

QCoro::Task<ApiResponse> ApiInterceptor::patch(QString path, std::optional<Json> payload) {
  QPointer<ApiInterceptor> self{this};
  QNetworkReply* reply = sendOnce(*_manager, _requestFor(_urlFor(path), false), "PATCH",
                                  payload ? bodyOf(payload) : QByteArray());
  const Exchange exchange = co_await _finish(reply, timings().requestTimeout);
  if (!self) co_return errorRequest({});
  co_return _answered(path, exchange);
}

QCoro::Task<ApiResponse> ApiInterceptor::del(QString path) {
  QPointer<ApiInterceptor> self{this};
  QNetworkReply* reply = sendOnce(*_manager, _requestFor(_urlFor(path), false), "DELETE", QByteArray());
  const Exchange exchange = co_await _finish(reply, timings().requestTimeout);
  if (!self) co_return errorRequest({});
  co_return _answered(path, exchange);
}

QCoro::Task<ApiResponse> ApiInterceptor::uploadBytes(QString path, Json payload, QByteArray fileBytes,
                                                     QString fileName, QString fieldName) {
  QPointer<ApiInterceptor> self{this};
  const FormData form = formData(payload, fileBytes, fileName, fieldName);
  QNetworkRequest request = _requestFor(_urlFor(path), true);
  request.setRawHeader("Content-Type", form.contentType);
  QNetworkReply* reply = sendOnce(*_manager, request, "POST", form.bytes);
  const Exchange exchange = co_await _finish(reply, std::nullopt);
  if (!self) co_return errorRequest({});
  co_return _answered(path, exchange);
}

QCoro::Task<ApiResponse> ApiInterceptor::postForFile(QString path, std::optional<Json> payload,
                                                     std::optional<milliseconds> timeout) {
  QPointer<ApiInterceptor> self{this};
  const QByteArray body = payload ? bodyOf(payload) : QByteArray("{}");
  QNetworkReply* reply = sendOnce(*_manager, _requestFor(_urlFor(path), false), "POST", body);
  const Exchange exchange = co_await _finish(reply, timeout.value_or(timings().requestTimeout));
  if (!self) co_return errorRequest({});
  if (exchange.transportFailed) co_return _answered(path, exchange);

  const int status = *exchange.statusCode;
  if (status == 401) _handleSessionExpired(exchange.url);
  ApiResponse response;
  response.statusCode = status;
  response.data = nullptr;
  if (isSuccessStatus(status)) {
    response.success = true;
    response.bytes = exchange.body;
  } else {
    response.success = false;
    response.message = kSomethingWentWrong;
    const Json json = parsed(exchange.body);
    if (json.is_object() && json.contains("message") && json["message"].is_string()) {
      const QString message = QString::fromStdString(json["message"].get<std::string>()).trimmed();
      if (!message.isEmpty()) response.message = message;
    }
  }
  apiDebugLog(QStringLiteral("API %1 -> %2 \"%3\" (%4 bytes)")
                  .arg(redactUrl(exchange.url), QString::number(status), response.message,
                       QString::number(exchange.body.size())));
  co_return response;
}

}  // namespace tavoro
