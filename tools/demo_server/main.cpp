// tavoro_demo_server: a local stand-in for the store's REST server, with a seeded demo store, so
// that the app can be tried without a server of one's own.
//
//   tavoro_demo_server [--port N] [--data DIR] [--seed DIR]
//
// Listens on 127.0.0.1 (a free port unless --port) and prints one line,
// "Demo server listening on http://127.0.0.1:PORT/api/v1". Its records start from the seed files;
// with --data they are kept in DIR (read at start when present, written after each change),
// otherwise they live in memory and a restart starts afresh.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QHostAddress>
#include <QTcpServer>

#include <cstdio>
#include <exception>

#include "demo_routes.h"
#include "demo_server.h"
#include "record_store.h"

#ifndef TAVORO_DEMO_SEED_DIR
#define TAVORO_DEMO_SEED_DIR ""
#endif

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("tavoro_demo_server"));

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("A local demo store answering the Tavoro REST interface."));
  parser.addHelpOption();
  const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("The port (a free one by default)."),
                                      QStringLiteral("N"), QStringLiteral("0"));
  const QCommandLineOption dataOption(QStringLiteral("data"),
                                      QStringLiteral("Keep the records in DIR (in memory otherwise)."),
                                      QStringLiteral("DIR"));
  const QCommandLineOption seedOption(QStringLiteral("seed"), QStringLiteral("The seed files' folder."),
                                      QStringLiteral("DIR"), QStringLiteral(TAVORO_DEMO_SEED_DIR));
  parser.addOptions({portOption, dataOption, seedOption});
  parser.process(app);

  bool portIsNumber = false;
  const uint port = parser.value(portOption).toUInt(&portIsNumber);
  if (!portIsNumber || port > 65535) {
    std::fprintf(stderr, "demo server: --port wants a number from 0 to 65535\n");
    return 2;
  }
  const QString seedDir = parser.value(seedOption);
  if (seedDir.isEmpty() || !QDir(seedDir).exists()) {
    std::fprintf(stderr, "demo server: no seed folder at \"%s\" (give --seed DIR)\n", qPrintable(seedDir));
    return 2;
  }

  demo::RecordStore store;
  try {
    store.load(seedDir, parser.value(dataOption));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "demo server: %s\n", error.what());
    return 1;
  }

  demo::DemoServer server(store);
  demo::registerRoutes(server);
  auto* tcp = new QTcpServer(&server);
  if (!tcp->listen(QHostAddress::LocalHost, quint16(port))) {
    std::fprintf(stderr, "demo server: cannot listen on 127.0.0.1:%u: %s\n", port,
                 qPrintable(tcp->errorString()));
    return 1;
  }
  server.bind(tcp);
  std::printf("Demo server listening on http://127.0.0.1:%u%s\n", unsigned(tcp->serverPort()),
              demo::DemoServer::kApiPrefix);
  std::fflush(stdout);
  return app.exec();
}
