/*
 * Turns an HTTP request into a Call, finds the route for it, runs the handler and writes the
 * Reply. handleRequest sets websocket upgrades aside and passes the rest to _dispatch, which
 * matches the path, reads the body, checks sign-in and store access, and then calls the handler.
 * Handlers work on the shared record store, which is saved after a successful call that is not a
 * GET. Exceptions from this path end as a 500 answer.
 */
#include "demo_server.h"

#include "live_channel.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QUrl>

#include <cstdio>
#include <exception>

namespace demo {

namespace {

// The text is compared with the method a route was registered under, so HEAD is distinct from GET
// and does not reach a GET route.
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

// Serves patterns and request paths alike; empty parts are dropped, so "/admin//5/" and "/admin/5"
// both give "admin", "5".
std::vector<QString> segmentsOf(const QString& path) {
  std::vector<QString> out;
  for (const QString& part : path.split(u'/', Qt::SkipEmptyParts)) out.push_back(part);
  return out;
}

// The scheme is matched in any letter case: "bearer abc" gives "abc". A header with another scheme
// is passed over, and an empty result later counts as not signed in.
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

// The value of `name` in a header's parameters ('form-data; name="image"; filename="a.png"').
QByteArray headerParameter(const QByteArray& header, const QByteArray& name) {
  for (const QByteArray& piece : header.split(';')) {
    const QByteArray part = piece.trimmed();
    const int equals = part.indexOf('=');
    // Just the header's side is lowercased, so callers must pass `name` in lowercase.
    if (equals < 0 || part.left(equals).trimmed().toLower() != name) continue;
    QByteArray value = part.mid(equals + 1).trimmed();
    if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"')) value = value.mid(1, value.size() - 2);
    return value;
  }
  return {};
}

// A multipart/form-data body: text fields into `call.body` as texts, file parts into
// `call.files`. False when the body is not a readable form.
bool readMultipart(const QByteArray& contentType, const QByteArray& raw, Call& call) {
  const QByteArray boundary = headerParameter(contentType, "boundary");
  if (boundary.isEmpty()) return false;
  // With boundary "X" a part starts at "--X" and the form ends at "--X--".
  const QByteArray delimiter = "--" + boundary;
  qsizetype at = raw.indexOf(delimiter);
  if (at < 0) return false;
  while (true) {
    at += delimiter.size();
    if (raw.mid(at, 2) == "--") return true;  // the closing delimiter
    if (raw.mid(at, 2) == "\r\n") at += 2;
    const qsizetype headersEnd = raw.indexOf("\r\n\r\n", at);
    // The line break before a delimiter belongs to the delimiter, so it is searched for along with
    // it and stays out of the part's content.
    const qsizetype next = raw.indexOf("\r\n" + delimiter, at);
    // A blank line found beyond the next delimiter belongs to a later part, which means this one
    // has no end to its headers.
    if (headersEnd < 0 || next < 0 || headersEnd > next) return false;
    QByteArray disposition, type;
    for (const QByteArray& line : raw.mid(at, headersEnd - at).split('\n')) {
      const int colon = line.indexOf(':');
      if (colon < 0) continue;
      const QByteArray name = line.left(colon).trimmed().toLower();
      if (name == "content-disposition") disposition = line.mid(colon + 1).trimmed();
      if (name == "content-type") type = line.mid(colon + 1).trimmed();
    }
    // Skips the four bytes of the blank line: with headersEnd 50 and next 60, the content is the 6
    // bytes from 54.
    const QByteArray content = raw.mid(headersEnd + 4, next - headersEnd - 4);
    const std::string field = headerParameter(disposition, "name").toStdString();
    if (!field.empty()) {
      // The presence of a filename makes a part a file, even with an empty name. A repeated field
      // replaces the earlier one.
      if (disposition.contains("filename=")) {
        call.files[field] = UploadedFile{headerParameter(disposition, "filename").toStdString(), type.toStdString(),
                                         content};
      } else {
        call.body[field] = content.toStdString();
      }
    }
    // Steps over the line break so that `at` stands on the delimiter, as the top of the loop
    // expects.
    at = next + 2;
  }
}

}  // namespace

const std::string& Call::param(const std::string& name) const {
  // The method returns a reference, so an absent name needs a string that outlives the call.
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
  // Counted once here for the choice in _dispatch: "/admin/:store/suppliers/:id" has four
  // segments, two of them fixed.
  for (const QString& segment : route.segments) {
    if (!segment.startsWith(u':')) ++route.fixed;
  }
  _routes.push_back(std::move(route));
}

Reply DemoServer::_dispatch(const QHttpServerRequest& request) {
  const QString prefix = QString::fromLatin1(kApiPrefix);
  // Split while still encoded and decoded segment by segment, so "a%2Fb" stays one segment, "a/b",
  // instead of becoming two.
  const QString encodedPath = request.url().path(QUrl::FullyEncoded);
  if (!encodedPath.startsWith(prefix + u'/')) return fail(404, "Not found");
  std::vector<QString> segments;
  for (const QString& part : segmentsOf(encodedPath.mid(prefix.size()))) {
    segments.push_back(QUrl::fromPercentEncoding(part.toUtf8()));
  }
  const QByteArray method = methodName(request.method());

  // Points into _routes, and the handler runs through it, so no route may be added during a call:
  // a growing vector would move it.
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
    // More fixed segments win whatever the order: for "/plans/search", the pattern "/plans/search"
    // (2) beats "/plans/:id" (1). The strict comparison leaves a tie to the earlier route.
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
  // An upload's form: its text fields are the route's body, its files `call.files`.
  const QByteArray contentType = request.value("content-type").trimmed();
  const bool multipart = contentType.toLower().startsWith("multipart/");
  const bool formRead = !multipart || readMultipart(contentType, raw, call);
  if (!multipart && !raw.trimmed().isEmpty()) {
    // Parsing without exceptions yields a discarded value on bad input, which becomes a 400 here
    // instead of the 500 for a thrown error.
    Json body = Json::parse(raw.constBegin(), raw.constEnd(), nullptr, false);
    if (body.is_discarded()) return fail(400, "The request body is not valid JSON.");
    if (!body.is_null()) call.body = std::move(body);
  }
  if (best->access == Access::signedIn) {
    call.token = bearerToken(request);
    Json* session = call.token.empty() ? nullptr : _store.find("sessions", "token", call.token);
    // A session whose user no longer exists leaves the user unset and is refused like an unknown
    // token.
    if (session) call.user = _store.findById("users", (*session)["user_id"]);
    if (!call.user) return fail(401, "Unauthenticated.");
    // Runs after the user is known, because the guard judges the store against that user.
    if (_storeGuard && call.params.count("store")) {
      if (std::optional<Reply> refusal = _storeGuard(call)) return *refusal;
    }
  }
  // Held back until here, so a caller who is not signed in gets 401 rather than a complaint about
  // the form.
  if (!formRead) return fail(400, "The request body is not a valid form.");
  Reply reply = best->handler(call);
  // An error reply or an exception from the handler skips this save.
  if (method != "GET" && reply.status < 300) _store.save();
  return reply;
}

bool DemoServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
  // A websocket upgrade is handed to the live channel when this says it is handled without an
  // answer; one to another path is not found.
  if (request.value("upgrade").compare("websocket", Qt::CaseInsensitive) == 0) {
    // Such an upgrade returns before _dispatch, so the API prefix and the route table do not apply
    // to it.
    return request.url().path().startsWith(QStringLiteral("/socket.io/"));
  }
  Reply reply;
  try {
    reply = _dispatch(request);
  } catch (const std::exception& error) {
    // The details go to stderr; the client gets just the general message.
    std::fprintf(stderr, "demo server: %s %s failed: %s\n", methodName(request.method()).constData(),
                 qPrintable(request.url().path()), error.what());
    reply = fail(500, "Server Error");
  }
  QHttpServerResponder responder = makeResponder(request, socket);
  // A content type marks a reply whose raw bytes go out unchanged; without one the JSON body is
  // written.
  if (!reply.contentType.isEmpty()) {
    responder.write(reply.raw, reply.contentType, static_cast<QHttpServerResponder::StatusCode>(reply.status));
    return true;
  }
  responder.write(QByteArray::fromStdString(reply.body.dump()), "application/json",
                  static_cast<QHttpServerResponder::StatusCode>(reply.status));
  return true;
}

// Qt calls this when handleRequest returns false, which happens for websocket upgrades outside the
// live channel's path; other unknown paths get their 404 from _dispatch.
void DemoServer::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) {
  makeResponder(request, socket).write(QByteArray(R"({"message":"Not found"})"), "application/json",
                                       QHttpServerResponder::StatusCode::NotFound);
}

}  // namespace demo
