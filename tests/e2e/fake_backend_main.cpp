// The fake REST backend as a process of its own, for end-to-end runs of the real bundle. It
// listens on 127.0.0.1, prints "port <n>" on its first line of output, and exits when its
// standard input closes. Routes are set and requests read through a control API outside the
// API prefix:
//   POST /control/route     {"method", "path", "status", "body", "match"?, "delay"?}: the answer
//                           of a route; with "match", only for requests whose JSON body contains
//                           that value (objects by their keys, arrays element by element, 12 is
//                           not 12.0), tried before the route's plain answer in the order set;
//                           "delay" holds the answer back that many milliseconds
//   GET  /control/requests  {"requests": [{"method", "path", "query", "authorization", "body"}]}
//                           (a multipart body as {"parts": [{"name", "size", "value" | "fileName",
//                           "contentType"}]})
// With --socket-port N, Socket.IO connections ("/socket.io/") are tunnelled to that port, so
// the app's socket reaches the peer on the API's own origin.
#include "fake_rest_server.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>

#include <cstdio>
#include <unistd.h>

using namespace tavoro;
using namespace tavoro::test;

namespace {

Json describe(const RecordedRequest& request) {
  Json body = request.json();
  Json item{{"method", request.method.toStdString()},
            {"path", request.path.toStdString()},
            {"query", request.query.toStdString()},
            {"authorization", request.header("Authorization").toStdString()}};
  if (!body.is_discarded()) {
    item["body"] = body;
  } else if (request.header("Content-Type").startsWith("multipart/form-data")) {
    // The parts, not the raw bytes: a file's bytes are no text to put in JSON.
    Json parts = Json::array();
    for (const RecordedRequest::Part& part : request.multipartParts()) {
      Json described{{"name", part.name.toStdString()}, {"size", part.body.size()}};
      if (part.fileName.isEmpty()) {
        described["value"] = QString::fromUtf8(part.body).toStdString();
      } else {
        described["fileName"] = part.fileName.toStdString();
        described["contentType"] = part.contentType.toStdString();
      }
      parts.push_back(described);
    }
    item["body"] = Json{{"parts", parts}};
  } else {
    item["body"] = QString::fromUtf8(request.body).toStdString();
  }
  return item;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCommandLineParser parser;
  QCommandLineOption socketPort(QStringLiteral("socket-port"), QStringLiteral("Tunnel /socket.io/ there."),
                                QStringLiteral("port"));
  parser.addOption(socketPort);
  parser.process(app);

  FakeRestServer server;
  if (parser.isSet(socketPort)) server.tunnel("/socket.io/", quint16(parser.value(socketPort).toUInt()));

  server.on("POST", "/control/route").respond([&server](const RecordedRequest& request) {
    const Json setting = request.json();
    if (!setting.is_object() || !setting.contains("method") || !setting["method"].is_string() ||
        !setting.contains("path") || !setting["path"].is_string()) {
      return std::pair<int, Json>(400, Json{{"message", "method and path are needed"}});
    }
    for (const char* number : {"status", "delay"}) {
      if (setting.contains(number) && !setting[number].is_number_integer()) {
        return std::pair<int, Json>(400, Json{{"message", std::string(number) + " must be a whole number"}});
      }
    }
    const QByteArray method = QByteArray::fromStdString(setting["method"].get<std::string>());
    const QByteArray path = QByteArray::fromStdString(setting["path"].get<std::string>());
    FakeRestServer::Route& route = setting.contains("match") ? server.on(method, path, setting["match"])
                                                          : server.on(method, path);
    route.reply(setting.value("status", 200), setting.value("body", Json::object()))
        .delay(std::chrono::milliseconds(setting.value("delay", 0)));
    return std::pair<int, Json>(200, Json{{"ok", true}});
  });
  server.on("GET", "/control/requests").respond([&server](const RecordedRequest&) {
    Json list = Json::array();
    for (const RecordedRequest& request : server.requests()) {
      if (request.path.startsWith("/control/")) continue;
      list.push_back(describe(request));
    }
    return std::pair<int, Json>(200, Json{{"requests", list}});
  });

  std::printf("port %u\n", unsigned(server.port()));
  std::fflush(stdout);

  QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
    char buffer[256];
    if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0) app.quit();
  });
  return app.exec();
}
