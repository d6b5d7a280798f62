// The demo server's HTTP side: routes under "/api/v1", each a method, a path pattern and a
// handler that turns a Call into a Reply. Patterns are segments, ":name" capturing one segment
// ("/admin/:store/counter/orders"); when several match, the one with more fixed segments wins,
// so registration order does not matter. Every route needs a signed-in bearer token (401
// otherwise) unless it is registered as Access::open, and a route with a ":store" segment a store
// the user may open (the store guard).
//
// A reply is the envelope the client reads: {"message": …, "data": …}. After a successful call
// that is not a GET, the changed kinds of records are saved (see RecordStore). The live channel
// (`live()`, the app's socket) shares the port.
#pragma once

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QString>
#include <QUrlQuery>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "record_store.h"

namespace demo {

class LiveChannel;

// A file part of a multipart upload.
struct UploadedFile {
  std::string fileName;
  std::string contentType;
  QByteArray bytes;
};

struct Call {
  QByteArray method;
  std::map<std::string, std::string> params;  // the pattern's ":name" segments, decoded
  QUrlQuery query;
  Json body = Json::object();  // the JSON body, or a multipart form's text fields; an empty object when there was none
  std::map<std::string, UploadedFile> files;  // a multipart form's file parts by field name
  Json* user = nullptr;        // the signed-in user's record (none on an open route)
  std::string token;

  const std::string& param(const std::string& name) const;
};

struct Reply {
  int status = 200;
  Json body = Json::object();
  // When set, the answer is `raw` with this content type instead of the JSON body (a stored file).
  QByteArray contentType;
  QByteArray raw;
};

// {"message": message, "data": data} with 200 (or `status`).
Reply ok(Json data, const std::string& message = "Success", int status = 200);
// {"message": message} with a refusal status.
Reply fail(int status, const std::string& message);

using Handler = std::function<Reply(Call&)>;

enum class Access { signedIn, open };

class DemoServer : public QAbstractHttpServer {
 public:
  explicit DemoServer(RecordStore& store, QObject* parent = nullptr);

  void route(const QByteArray& method, const QString& pattern, Handler handler,
             Access access = Access::signedIn);
  RecordStore& store() { return _store; }
  // The socket's events to signed-in users.
  LiveChannel& live() { return *_live; }
  // Asked for every signed-in call whose pattern has a ":store" segment; a refusal it returns
  // answers the call instead of the route.
  void setStoreGuard(std::function<std::optional<Reply>(const Call&)> guard) { _storeGuard = std::move(guard); }

  static constexpr const char* kApiPrefix = "/api/v1";

 protected:
  bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
  void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

 private:
  struct Route {
    QByteArray method;
    std::vector<QString> segments;
    Handler handler;
    Access access;
    int fixed = 0;
  };
  Reply _dispatch(const QHttpServerRequest& request);

  RecordStore& _store;
  LiveChannel* _live = nullptr;  // a child
  std::vector<Route> _routes;
  std::function<std::optional<Reply>(const Call&)> _storeGuard;
};

}  // namespace demo
