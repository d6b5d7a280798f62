// A small HTTP/1.1 server on 127.0.0.1 that stands in for the REST backend in tests.
// It records every request and answers from per-route fixtures, which can also answer late,
// slowly, never, or break the connection:
//
//   FakeRestServer server;                                  // routes under "/api/v1"
//   server.on("POST", "/auth/login").reply(200, Json{{"data", Json{{"token", "t"}}}});
//   server.on("GET", "/slow").reply(200, Json::object()).delay(std::chrono::seconds(2));
//   server.on("POST", "/orders", Json{{"type", "refund"}}).reply(422, Json{{"message", "No"}});
//   ... point the app at server.apiUrl() ...
//   server.requests().front().json()["email"]
#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "shared/models/json.h"

class QTcpServer;
class QTcpSocket;

namespace tavoro::test {

using RawHeaders = QList<std::pair<QByteArray, QByteArray>>;

struct RecordedRequest {
  QByteArray method;
  QByteArray target;  // as sent: path and query, percent-encoded
  QByteArray path;    // percent-encoded, without the API prefix and the query
  QByteArray query;   // percent-encoded, without "?"
  RawHeaders headers; // in the order sent
  QByteArray body;

  // The first header of that name (any case), or an empty value.
  QByteArray header(const QByteArray& name) const;
  bool hasHeader(const QByteArray& name) const;
  // Header names lower-cased, in the order sent.
  QList<QByteArray> headerNames() const;
  // The query decoded, in the order sent.
  QList<std::pair<QString, QString>> queryItems() const;
  // The body as JSON; discarded (`is_discarded()`) when it is none.
  Json json() const;

  struct Part {
    RawHeaders headers;
    QString name;
    QString fileName;  // empty for a text field
    QByteArray contentType;
    QByteArray body;
  };
  // The parts of a multipart/form-data body, in order.
  QList<Part> multipartParts() const;
};

// Whether `value` contains `subset`: an object has every key of the subset with a value that
// contains the subset's; an array has as many elements, each containing the subset's element at
// its place; other values are equal and of the same kind, so 12 does not match 12.0.
bool jsonContains(const Json& value, const Json& subset);

class FakeRestServer : public QObject {
  Q_OBJECT

 public:
  class Route {
   public:
    // Answers with the status and body (also a route that was set to hang or close before).
    Route& reply(int status, const Json& body);
    Route& replyRaw(int status, const QByteArray& body, const QByteArray& contentType = "text/plain");
    Route& header(const QByteArray& name, const QByteArray& value);
    // Answers after the wait.
    Route& delay(std::chrono::milliseconds wait);
    // Sends the head at once and then the body one byte per interval.
    Route& dripBody(std::chrono::milliseconds interval);
    // Never answers (the connection stays open).
    Route& hang();
    // Closes the connection instead of answering: resets it, or with `orderly` closes it as a
    // server whose keep-alive ran out does.
    Route& closeBeforeReply(bool orderly = false);
    // Sends the head and half the body, then closes.
    Route& closeMidBody();
    // Answers with what `handler` makes of the request (status and JSON body), at answer time.
    Route& respond(std::function<std::pair<int, Json>(const RecordedRequest&)> handler);

   private:
    friend class FakeRestServer;
    enum class Mode { answer, hang, closeBeforeReply, closeMidBody };
    int _status = 200;
    QByteArray _body = "{}";
    QByteArray _contentType = "application/json";
    RawHeaders _headers;
    std::chrono::milliseconds _delay{0};
    std::chrono::milliseconds _drip{0};
    Mode _mode = Mode::answer;
    bool _orderlyClose = false;
    std::function<std::pair<int, Json>(const RecordedRequest&)> _handler;
  };

  // Routes and recorded paths are taken below `apiPrefix`.
  explicit FakeRestServer(const QByteArray& apiPrefix = "/api/v1", QObject* parent = nullptr);
  ~FakeRestServer() override;

  quint16 port() const;
  QString origin() const;  // "http://127.0.0.1:<port>"
  QString apiUrl() const;  // origin + API prefix

  // The fixture of a method and path (below the prefix, percent-encoded as sent). Unknown
  // routes answer 404 with {"message": "Not found"}.
  Route& on(const QByteArray& method, const QByteArray& path);
  // The fixture of a method and path for the requests whose JSON body contains `bodySubset`
  // (see `jsonContains`). These are tried before the plain fixture, in the order they were
  // first set; the same subset again gives the same fixture.
  Route& on(const QByteArray& method, const QByteArray& path, const Json& bodySubset);

  // Connections whose first request's target starts with `targetPrefix` (e.g. "/socket.io/")
  // become a byte tunnel to 127.0.0.1:`port`, so another server can share this origin.
  void tunnel(const QByteArray& targetPrefix, quint16 port);

  QList<RecordedRequest> requests() const { return _requests; }
  RecordedRequest lastRequest() const { return _requests.isEmpty() ? RecordedRequest{} : _requests.last(); }
  void clearRequests() { _requests.clear(); }
  // How many recorded requests had this method and path (below the prefix, as sent).
  int hits(const QByteArray& method, const QByteArray& path) const;
  // Runs the event loop until that many requests were recorded; false on time-out.
  bool waitForRequests(int count, std::chrono::milliseconds timeout = std::chrono::seconds(5));

 signals:
  // A whole answer was handed to the socket (after its route's delay).
  void answered(const QByteArray& method, const QByteArray& path);

 private:
  struct Connection;
  void _accept();
  void _read(Connection* connection);
  void _serve(Connection* connection, const RecordedRequest& request);
  // `request` is the method and path being answered.
  void _answer(Connection* connection, const Route& route, const std::pair<QByteArray, QByteArray>& request);
  bool _startTunnel(Connection* connection, const QByteArray& target);

  QByteArray _prefix;
  QTcpServer* _server;
  std::map<std::pair<QByteArray, QByteArray>, std::unique_ptr<Route>> _routes;
  std::map<std::pair<QByteArray, QByteArray>, std::vector<std::pair<Json, std::unique_ptr<Route>>>> _bodyRoutes;
  std::map<QTcpSocket*, std::unique_ptr<Connection>> _connections;
  QList<RecordedRequest> _requests;
  QList<std::pair<QByteArray, quint16>> _tunnels;
};

}  // namespace tavoro::test
