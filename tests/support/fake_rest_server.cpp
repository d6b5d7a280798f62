/*
 * Runs an HTTP/1.1 server on a free loopback port, inside the event loop of the thread that made
 * it, and answers from routes a test registers. `_accept` gives each socket a `Connection`;
 * `_read` gathers bytes until one whole request is there, records it and hands it to `_serve`,
 * which picks a route and schedules `_answer`. `_answer` clears `busy` and calls `_read` again, so
 * the requests of one connection are answered one at a time, in order. A target that matches a
 * tunnel leaves this path before it is recorded, and its bytes are relayed to another local port.
 */
#include "fake_rest_server.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

namespace tavoro::test {

namespace {

QByteArray reasonPhrase(int status) {
  switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 202: return "Accepted";
    case 204: return "No Content";
    case 302: return "Found";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 413: return "Payload Too Large";
    case 422: return "Unprocessable Entity";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    default: return "Status";
  }
}

// The value of `name="..."` in a header value such as Content-Disposition.
QString parameter(const QByteArray& headerValue, const QByteArray& name) {
  const QByteArray key = name + "=\"";
  qsizetype start = 0;
  while ((start = headerValue.indexOf(key, start)) >= 0) {
    // "name=" must not match the tail of "filename=".
    if (start == 0 || headerValue[start - 1] == ' ' || headerValue[start - 1] == ';') break;
    // A false hit: asking for `name` in `form-data; filename="a.png"` finds `name="` after an 'e',
    // so the search goes on behind it and ends with an empty result.
    start += key.size();
  }
  if (start < 0) return {};
  start += key.size();
  QByteArray value;
  for (qsizetype i = start; i < headerValue.size() && headerValue[i] != '"'; ++i) {
    // A backslash makes the next character literal, so `a\"b` yields `a"b` instead of ending at
    // the inner quote.
    if (headerValue[i] == '\\' && i + 1 < headerValue.size()) ++i;
    value += headerValue[i];
  }
  return QString::fromUtf8(value);
}

RawHeaders parseHeaders(const QList<QByteArray>& lines) {
  RawHeaders headers;
  for (const QByteArray& line : lines) {
    const qsizetype colon = line.indexOf(':');
    if (colon > 0) headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
  }
  return headers;
}

// The first match wins when a header repeats. A missing header and one with an empty value both
// give an empty result; `hasHeader` tells them apart.
QByteArray findHeader(const RawHeaders& headers, const QByteArray& name) {
  for (const auto& [key, value] : headers) {
    if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
  }
  return {};
}

}  // namespace

// Objects match by subset at every depth, arrays element by element at equal length: {"a":1,"b":2}
// contains {"a":1}, and [{"id":1,"q":2}] contains [{"id":1}], but [1,2] does not contain [1].
bool jsonContains(const Json& value, const Json& subset) {
  if (subset.is_object()) {
    if (!value.is_object()) return false;
    for (const auto& [key, wanted] : subset.items()) {
      const auto found = value.find(key);
      if (found == value.end() || !jsonContains(*found, wanted)) return false;
    }
    return true;
  }
  if (subset.is_array()) {
    if (!value.is_array() || value.size() != subset.size()) return false;
    for (std::size_t i = 0; i < subset.size(); ++i) {
      if (!jsonContains(value[i], subset[i])) return false;
    }
    return true;
  }
  // Whole numbers and decimals are different kinds; signed and unsigned whole numbers are not.
  if (value.is_number() && subset.is_number()) {
    // `==` alone would take 1 and 1.0 as equal, which would hide a client sending the wrong kind
    // of number.
    return value.is_number_integer() == subset.is_number_integer() && value == subset;
  }
  return value.type() == subset.type() && value == subset;
}

// --- RecordedRequest ---

QByteArray RecordedRequest::header(const QByteArray& name) const { return findHeader(headers, name); }

bool RecordedRequest::hasHeader(const QByteArray& name) const {
  for (const auto& entry : headers) {
    if (entry.first.compare(name, Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

// Lower-cased for comparison; order and repeats stay as received.
QList<QByteArray> RecordedRequest::headerNames() const {
  QList<QByteArray> names;
  for (const auto& entry : headers) names.append(entry.first.toLower());
  return names;
}

QList<std::pair<QString, QString>> RecordedRequest::queryItems() const {
  QList<std::pair<QString, QString>> items;
  // Splitting an empty query would still give one empty item, and so a pair of empty strings.
  if (query.isEmpty()) return items;
  for (const QByteArray& item : query.split('&')) {
    // The first '=' separates: "a=1&b&c=x=y" gives (a, 1), (b, empty) and (c, "x=y"). A '+' stays
    // a '+', since percent decoding leaves it alone.
    const qsizetype equals = item.indexOf('=');
    const QByteArray key = equals < 0 ? item : item.left(equals);
    const QByteArray value = equals < 0 ? QByteArray() : item.mid(equals + 1);
    items.append({QUrl::fromPercentEncoding(key), QUrl::fromPercentEncoding(value)});
  }
  return items;
}

Json RecordedRequest::json() const {
  // Exceptions are off: an empty or malformed body gives a discarded value, which callers test
  // with `is_discarded()`.
  return Json::parse(body.constBegin(), body.constEnd(), nullptr, false);
}

QList<RecordedRequest::Part> RecordedRequest::multipartParts() const {
  QList<Part> parts;
  const QByteArray contentType = header("Content-Type");
  const qsizetype at = contentType.indexOf("boundary=");
  if (at < 0) return parts;
  QByteArray boundary = contentType.mid(at + 9);
  if (boundary.startsWith('"')) boundary = boundary.mid(1, boundary.indexOf('"', 1) - 1);
  const QByteArray delimiter = "--" + boundary;

  qsizetype position = body.indexOf(delimiter);
  while (position >= 0) {
    position += delimiter.size();
    if (body.mid(position, 2) == "--") break;  // the closing delimiter
    position += 2;                             // CRLF after the delimiter
    // The CRLF before a delimiter belongs to the delimiter, so it is searched for as one string
    // and kept out of the part's body.
    const qsizetype next = body.indexOf("\r\n" + delimiter, position);
    if (next < 0) break;
    const QByteArray raw = body.mid(position, next - position);
    const qsizetype split = raw.indexOf("\r\n\r\n");
    Part part;
    // A part without a blank line has no headers, and all of it counts as body.
    part.headers = parseHeaders(raw.left(split < 0 ? 0 : split).split('\n'));
    part.body = split < 0 ? raw : raw.mid(split + 4);
    const QByteArray disposition = findHeader(part.headers, "Content-Disposition");
    part.name = parameter(disposition, "name");
    part.fileName = parameter(disposition, "filename");
    part.contentType = findHeader(part.headers, "Content-Type");
    parts.append(part);
    // Skips the CRLF and lands on the "--" of the next delimiter, where the top of the loop
    // expects to be.
    position = next + 2;
  }
  return parts;
}

// --- Route ---

using Route = FakeRestServer::Route;

Route& Route::reply(int status, const Json& body) {
  return replyRaw(status, QByteArray::fromStdString(body.dump()), "application/json");
}

Route& Route::replyRaw(int status, const QByteArray& body, const QByteArray& contentType) {
  // An answer again, after a route that hung or closed.
  _mode = Mode::answer;
  _status = status;
  _body = body;
  _contentType = contentType;
  return *this;
}

Route& Route::respond(std::function<std::pair<int, Json>(const RecordedRequest&)> handler) {
  // `_serve` runs the handler for each request and puts its result over the status, body and
  // content type. The mode is left alone, so a route set to hang still hangs.
  _handler = std::move(handler);
  return *this;
}

Route& Route::header(const QByteArray& name, const QByteArray& value) {
  // Headers add up: a name given twice is sent twice, and a later `reply` keeps them.
  _headers.append({name, value});
  return *this;
}

Route& Route::delay(std::chrono::milliseconds wait) {
  _delay = wait;
  return *this;
}

Route& Route::dripBody(std::chrono::milliseconds interval) {
  _drip = interval;
  return *this;
}

Route& Route::hang() {
  // The request is still recorded, but its connection stays busy, so later requests on it wait in
  // the buffer.
  _mode = Mode::hang;
  return *this;
}

Route& Route::closeBeforeReply(bool orderly) {
  _mode = Mode::closeBeforeReply;
  _orderlyClose = orderly;
  return *this;
}

Route& Route::closeMidBody() {
  _mode = Mode::closeMidBody;
  return *this;
}

// --- FakeRestServer ---

struct FakeRestServer::Connection {
  QTcpSocket* socket = nullptr;
  // Received bytes not yet cut into a request: possibly part of one, possibly several.
  QByteArray buffer;
  bool busy = false;  // answering a request; the next one waits in the buffer
  bool tunnelled = false;
};

FakeRestServer::FakeRestServer(const QByteArray& apiPrefix, QObject* parent)
    : QObject(parent), _prefix(apiPrefix), _server(new QTcpServer(this)) {
  connect(_server, &QTcpServer::newConnection, this, &FakeRestServer::_accept);
  // Port 0 lets the system pick a free port, so several servers can run side by side; `port()`
  // reports the choice.
  _server->listen(QHostAddress::LocalHost, 0);
}

FakeRestServer::~FakeRestServer() {
  for (auto& [socket, connection] : _connections) {
    // `abort()` can emit `disconnected` at once, and that handler erases from `_connections`, the
    // map this loop is walking. The handlers therefore go first.
    socket->disconnect(this);
    socket->abort();
  }
}

quint16 FakeRestServer::port() const { return _server->serverPort(); }

QString FakeRestServer::origin() const { return QStringLiteral("http://127.0.0.1:%1").arg(port()); }

QString FakeRestServer::apiUrl() const { return origin() + QString::fromUtf8(_prefix); }

Route& FakeRestServer::on(const QByteArray& method, const QByteArray& path) {
  // The same method and path give the same route, so a test can change an answer midway. The route
  // lives on the heap, so the returned reference outlasts growth of the map. `path` is compared
  // with the request path after the API prefix and the query are cut off.
  auto& route = _routes[{method.toUpper(), path}];
  if (!route) route = std::make_unique<Route>();
  return *route;
}

int FakeRestServer::hits(const QByteArray& method, const QByteArray& path) const {
  int count = 0;
  for (const RecordedRequest& request : _requests) {
    count += request.method.compare(method, Qt::CaseInsensitive) == 0 && request.path == path;
  }
  return count;
}

Route& FakeRestServer::on(const QByteArray& method, const QByteArray& path, const Json& bodySubset) {
  auto& routes = _bodyRoutes[{method.toUpper(), path}];
  for (auto& [subset, route] : routes) {
    // Containment both ways means equal, so {"a":1} and {"a":1,"b":2} remain two routes. They are
    // tried in the order they were registered, so the narrower one has to come first to be
    // reached.
    if (jsonContains(subset, bodySubset) && jsonContains(bodySubset, subset)) return *route;
  }
  routes.emplace_back(bodySubset, std::make_unique<Route>());
  return *routes.back().second;
}

bool FakeRestServer::waitForRequests(int count, std::chrono::milliseconds timeout) {
  QDeadlineTimer deadline(timeout);
  while (_requests.size() < count) {
    if (deadline.hasExpired()) return false;
    // The server reads its sockets in this event loop, so a blocking wait would hold up the very
    // requests it waits for.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

void FakeRestServer::_accept() {
  // One signal may stand for several waiting connections.
  while (QTcpSocket* socket = _server->nextPendingConnection()) {
    auto connection = std::make_unique<Connection>();
    connection->socket = socket;
    // The map owns the connection on the heap, so this pointer holds until the `disconnected`
    // handler erases the entry.
    Connection* raw = connection.get();
    _connections[socket] = std::move(connection);
    connect(socket, &QTcpSocket::readyRead, this, [this, raw] { _read(raw); });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
      _connections.erase(socket);
      socket->deleteLater();
    });
  }
}

void FakeRestServer::tunnel(const QByteArray& targetPrefix, quint16 port) {
  _tunnels.append({targetPrefix, port});
}

bool FakeRestServer::_startTunnel(Connection* connection, const QByteArray& target) {
  for (const auto& [prefix, port] : _tunnels) {
    if (!target.startsWith(prefix)) continue;
    connection->tunnelled = true;
    QTcpSocket* client = connection->socket;
    // This also drops the handler that erases the connection, so a new one is set up below.
    client->disconnect(this);  // from now on bytes only
    auto* upstream = new QTcpSocket(client);
    // The buffer still holds the whole head and any body bytes so far, because `_read` removes
    // nothing before it asks for a tunnel.
    const QByteArray pending = connection->buffer;
    connection->buffer.clear();
    connect(upstream, &QTcpSocket::connected, upstream, [upstream, pending] { upstream->write(pending); });
    connect(upstream, &QTcpSocket::readyRead, client, [client, upstream] { client->write(upstream->readAll()); });
    connect(client, &QTcpSocket::readyRead, upstream, [client, upstream] {
      // Until the upstream is connected, bytes stay in the client socket. The second `connected`
      // handler forwards them, and it runs after the first, so `pending` goes out ahead of them.
      if (upstream->state() == QAbstractSocket::ConnectedState) upstream->write(client->readAll());
    });
    connect(upstream, &QTcpSocket::connected, upstream, [client, upstream] {
      if (client->bytesAvailable()) upstream->write(client->readAll());
    });
    connect(upstream, &QTcpSocket::disconnected, client, [client] { client->disconnectFromHost(); });
    // A refused upstream closes the client too, rather than leaving it waiting.
    connect(upstream, &QTcpSocket::errorOccurred, client, [client] { client->disconnectFromHost(); });
    connect(client, &QTcpSocket::disconnected, this, [this, client, upstream] {
      upstream->disconnectFromHost();
      _connections.erase(client);
      client->deleteLater();
    });
    upstream->connectToHost(QHostAddress::LocalHost, port);
    return true;
  }
  return false;
}

void FakeRestServer::_read(Connection* connection) {
  if (connection->tunnelled) return;
  connection->buffer += connection->socket->readAll();
  if (connection->busy) return;
  const qsizetype headEnd = connection->buffer.indexOf("\r\n\r\n");
  if (headEnd < 0) return;
  QList<QByteArray> lines = connection->buffer.left(headEnd).split('\n');
  for (QByteArray& line : lines) line = line.trimmed();
  const QList<QByteArray> requestLine = lines.takeFirst().split(' ');
  if (requestLine.size() < 2) {
    connection->socket->abort();
    return;
  }
  if (_startTunnel(connection, requestLine[1])) return;
  RecordedRequest request;
  request.method = requestLine[0];
  request.target = requestLine[1];
  request.headers = parseHeaders(lines);
  // Without the header this is 0, so a GET ends at its blank line.
  const qsizetype length = findHeader(request.headers, "Content-Length").toLongLong();
  // Nothing is taken from the buffer yet; the head is parsed again when more arrives. With the
  // head ending at 100 and a length of 20, 124 bytes are needed.
  if (connection->buffer.size() < headEnd + 4 + length) return;  // the body is still coming
  request.body = connection->buffer.mid(headEnd + 4, length);
  // What remains is the start of the next request.
  connection->buffer.remove(0, headEnd + 4 + length);

  const qsizetype question = request.target.indexOf('?');
  request.path = question < 0 ? request.target : request.target.left(question);
  request.query = question < 0 ? QByteArray() : request.target.mid(question + 1);
  // With a prefix "/api", "/api/orders" becomes "/orders"; `target` keeps the full form.
  if (request.path.startsWith(_prefix)) request.path = request.path.mid(_prefix.size());
  // A Socket.IO handshake (the app connects its socket to the API origin after a sign-in) is
  // not a REST call: it is answered 404 but left out of the record the tests count.
  if (!request.target.startsWith("/socket.io/")) _requests.append(request);
  connection->busy = true;
  _serve(connection, request);
}

void FakeRestServer::_serve(Connection* connection, const RecordedRequest& request) {
  static const Route notFound = Route().reply(404, Json{{"message", "Not found"}});
  const std::pair<QByteArray, QByteArray> key{request.method.toUpper(), request.path};
  const Route* chosen = nullptr;
  if (const auto bodyRoutes = _bodyRoutes.find(key); bodyRoutes != _bodyRoutes.end()) {
    const Json body = request.json();
    for (const auto& [subset, candidate] : bodyRoutes->second) {
      // A body that is not JSON matches no body route and falls through to the plain route for the
      // path.
      if (!body.is_discarded() && jsonContains(body, subset)) {
        chosen = candidate.get();
        break;
      }
    }
  }
  if (!chosen) {
    const auto found = _routes.find(key);
    chosen = found == _routes.end() ? &notFound : found->second.get();
  }
  // Works on a copy: the handler's result does not stick to the registered route, and a delayed
  // answer keeps the settings from when the request came in.
  Route route = *chosen;
  if (route._handler) {
    const auto [status, body] = route._handler(request);
    route._status = status;
    route._body = QByteArray::fromStdString(body.dump());
    route._contentType = "application/json";
  }

  switch (route._mode) {
    case Route::Mode::hang: return;
    case Route::Mode::closeBeforeReply:
      if (route._orderlyClose) {
        connection->socket->disconnectFromHost();
      } else {
        connection->socket->abort();
      }
      return;
    default: break;
  }
  // The client may hang up during the delay. The pointer covers a deleted socket, the map lookup
  // one that has disconnected but still awaits deletion.
  QPointer<QTcpSocket> socket = connection->socket;
  QTimer::singleShot(route._delay, this, [this, socket, route, key] {
    if (!socket) return;
    const auto at = _connections.find(socket.data());
    if (at != _connections.end()) _answer(at->second.get(), route, key);
  });
}

void FakeRestServer::_answer(Connection* connection, const Route& route,
                             const std::pair<QByteArray, QByteArray>& request) {
  QByteArray head = "HTTP/1.1 " + QByteArray::number(route._status) + ' ' + reasonPhrase(route._status) + "\r\n";
  if (!route._body.isEmpty()) head += "Content-Type: " + route._contentType + "\r\n";
  // States the full size even for `closeMidBody`, so the client can tell the body was cut: of 10
  // bytes announced, 5 arrive.
  head += "Content-Length: " + QByteArray::number(route._body.size()) + "\r\n";
  for (const auto& [name, value] : route._headers) head += name + ": " + value + "\r\n";
  head += "Connection: keep-alive\r\n\r\n";
  QTcpSocket* socket = connection->socket;

  if (route._mode == Route::Mode::closeMidBody) {
    socket->write(head + route._body.left(route._body.size() / 2));
    socket->flush();
    socket->disconnectFromHost();
    return;
  }
  if (route._drip.count() > 0 && !route._body.isEmpty()) {
    socket->write(head);
    // As a child of the socket, the timer ends with it when the client leaves early.
    auto* timer = new QTimer(socket);
    auto sent = std::make_shared<qsizetype>(0);
    connect(timer, &QTimer::timeout, socket, [this, socket, timer, sent, body = route._body, request] {
      // One byte per tick: "abc" at 10 ms goes out at about 10, 20 and 30 ms, and `answered`
      // follows the last byte.
      socket->write(body.mid((*sent)++, 1));
      if (*sent < body.size()) return;
      timer->deleteLater();
      emit answered(request.first, request.second);
      // Looked up afresh, since the connection may have gone since the drip began.
      const auto at = _connections.find(socket);
      if (at == _connections.end()) return;
      at->second->busy = false;
      _read(at->second.get());
    });
    timer->start(route._drip);
    return;
  }
  socket->write(head + route._body);
  connection->busy = false;
  emit answered(request.first, request.second);
  // Those bytes are already in the buffer, so no further `readyRead` would announce them.
  _read(connection);  // a request that came in meanwhile
}

}  // namespace tavoro::test
