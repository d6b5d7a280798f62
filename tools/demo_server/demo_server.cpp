#include "demo_server.h"

#include "live_channel.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QUrl>

#include <cstdio>
#include <exception>

namespace demo {

namespace {

QByteArray methodName(QHttpServerRequest::Method method) {
  switch (method) {
    case QHttpServerRequest::Method::Get: return "GET";
    case QHttpServerRequest::Method::Post: return "POST";
    case QHttpServerRequest::Method::Put: return "PUT";
    case QHttpServerRequest::Method::Patch: return "PATCH";
    case QHttpServerRequest::Method::Delete: return "DELETE";
    case QHttpServerRequest::Method::Head: return "HEAD";
    case QHttpServerRequest::Method::Options: return "OPTIONS";
    default: return "OTHER";
  }
}

std::vector<QString> segmentsOf(const QString& path) {
  std::vector<QString> out;
  for (const QString& part : path.split(u'/', Qt::SkipEmptyParts)) out.push_back(part);
  return out;
}

std::string bearerToken(const QHttpServerRequest& request) {
  for (const auto& [name, value] : request.headers()) {
    if (name.compare("authorization", Qt::CaseInsensitive) != 0) continue;
    const QByteArray trimmed = value.trimmed();
    if (trimmed.size() > 7 && trimmed.left(7).compare("bearer ", Qt::CaseInsensitive) == 0) {
      return trimmed.mid(7).trimmed().toStdString();
    }
  }
  return {};
}

}  // namespace

const std::string& Call::param(const std::string& name) const {
  static const std::string none;
  const auto it = params.find(name);
  return it == params.end() ? none : it->second;
}

Reply ok(Json data, const std::string& message, int status) {
  Json body = Json::object();
  body["message"] = message;
  body["data"] = std::move(data);
  return {status, std::move(body)};
}

Reply fail(int status, const std::string& message) { return {status, Json{{"message", message}}}; }

DemoServer::DemoServer(RecordStore& store, QObject* parent)
    : QAbstractHttpServer(parent), _store(store), _live(new LiveChannel(*this, store)) {}

void DemoServer::route(const QByteArray& method, const QString& pattern, Handler handler, Access access) {
  Route route{method, segmentsOf(pattern), std::move(handler), access, 0};
  for (const QString& segment : route.segments) {
    if (!segment.startsWith(u':')) ++route.fixed;
  }
  _routes.push_back(std::move(route));
}

Reply DemoServer::_dispatch(const QHttpServerRequest& request) {
  const QString prefix = QString::fromLatin1(kApiPrefix);
  const QString encodedPath = request.url().path(QUrl::FullyEncoded);
  if (!encodedPath.startsWith(prefix + u'/')) return fail(404, "Not found");
  std::vector<QString> segments;
  for (const QString& part : segmentsOf(encodedPath.mid(prefix.size()))) {
    segments.push_back(QUrl::fromPercentEncoding(part.toUtf8()));
  }
  const QByteArray method = methodName(request.method());

  const Route* best = nullptr;
  bool pathKnown = false;
  for (const Route& route : _routes) {
    if (route.segments.size() != segments.size()) continue;
    bool matches = true;
    for (std::size_t i = 0; i < segments.size() && matches; ++i) {
      const QString& wanted = route.segments[i];
      matches = wanted.startsWith(u':') || wanted == segments[i];
    }
    if (!matches) continue;
    pathKnown = true;
    if (route.method != method) continue;
    if (!best || route.fixed > best->fixed) best = &route;
  }
  if (!best) return pathKnown ? fail(405, "Method not allowed") : fail(404, "Not found");

  Call call;
  call.method = method;
  call.query = QUrlQuery(request.url());
  for (std::size_t i = 0; i < segments.size(); ++i) {
    if (best->segments[i].startsWith(u':')) {
      call.params[best->segments[i].mid(1).toStdString()] = segments[i].toStdString();
    }
  }
  const QByteArray raw = request.body();
  // An upload's form parts are no JSON: the route sees an empty body (the demo keeps no files).
  const bool multipart = request.value("content-type").trimmed().toLower().startsWith("multipart/");
  if (!multipart && !raw.trimmed().isEmpty()) {
    Json body = Json::parse(raw.constBegin(), raw.constEnd(), nullptr, false);
    if (body.is_discarded()) return fail(400, "The request body is not valid JSON.");
    if (!body.is_null()) call.body = std::move(body);
  }
  if (best->access == Access::signedIn) {
    call.token = bearerToken(request);
    Json* session = call.token.empty() ? nullptr : _store.find("sessions", "token", call.token);
    if (session) call.user = _store.findById("users", (*session)["user_id"]);
    if (!call.user) return fail(401, "Unauthenticated.");
    if (_storeGuard && call.params.count("store")) {
      if (std::optional<Reply> refusal = _storeGuard(call)) return *refusal;
    }
  }
  Reply reply = best->handler(call);
  if (method != "GET" && reply.status < 300) _store.save();
  return reply;
}

bool DemoServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
  // A websocket upgrade is handed to the live channel when this says it is handled without an
  // answer; one to another path is not found.
  if (request.value("upgrade").compare("websocket", Qt::CaseInsensitive) == 0) {
    return request.url().path().startsWith(QStringLiteral("/socket.io/"));
  }
  Reply reply;
  try {
    reply = _dispatch(request);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "demo server: %s %s failed: %s\n", methodName(request.method()).constData(),
                 qPrintable(request.url().path()), error.what());
    reply = fail(500, "Server Error");
  }
  QHttpServerResponder responder = makeResponder(request, socket);
  responder.write(QByteArray::fromStdString(reply.body.dump()), "application/json",
                  static_cast<QHttpServerResponder::StatusCode>(reply.status));
  return true;
}

void DemoServer::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) {
  makeResponder(request, socket).write(QByteArray(R"({"message":"Not found"})"), "application/json",
                                       QHttpServerResponder::StatusCode::NotFound);
}

}  // namespace demo
