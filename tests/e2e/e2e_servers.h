// What an end-to-end test class runs against: the Socket.IO peer, the fake backend wired to it,
// and a copy of the bundle pointed at the backend; where screenshots go; a fresh driver socket
// name per run of the app.
#pragma once

#include "e2e_harness.h"
#include "socketio_peer.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>

#include <memory>

namespace tavoro::e2e {

struct E2eServers {
  std::unique_ptr<testing::SocketIoPeer> peer;
  std::unique_ptr<FakeBackend> backend;
  std::unique_ptr<BundleCopy> bundle;
  QString error;

  // Starts the three; false with `error` set when one does not come up.
  bool start() {
    peer = std::make_unique<testing::SocketIoPeer>(testing::SocketIoPeer::Settings{});
    if (peer->port() == 0) return fail(QStringLiteral("socket peer: ") + peer->errorText());
    backend = std::make_unique<FakeBackend>(peer->port());
    if (backend->port() == 0) return fail(QStringLiteral("the fake backend did not start"));
    bundle = std::make_unique<BundleCopy>(backend->apiUrl());
    if (!bundle->ok()) return fail(QStringLiteral("the bundle could not be copied"));
    QDir().mkpath(shots());
    return true;
  }

  static QString shots() { return qEnvironmentVariable("TAVORO_E2E_SHOTS", QDir::tempPath()); }
  // The app's preferences file in the run's private configuration folder (written by an earlier
  // start of the app), or empty: a test sets "isDarkMode" there before a start.
  static QString preferencesFile() {
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME", QDir::homePath() + QStringLiteral("/.config"));
    QDirIterator found(config, {QStringLiteral("preferences.ini")}, QDir::Files, QDirIterator::Subdirectories);
    return found.hasNext() ? found.next() : QString();
  }
  // "tavoro-e2e-<prefix>-<pid>-<n>", n counting the runs of this process.
  static QString socketName(const char* prefix) {
    static int run = 0;
    return QStringLiteral("tavoro-e2e-%1-%2-%3")
        .arg(QLatin1String(prefix))
        .arg(QCoreApplication::applicationPid())
        .arg(++run);
  }

 private:
  bool fail(const QString& why) {
    error = why;
    return false;
  }
};

}  // namespace tavoro::e2e
