// The sign-in road of the real bundle: first start, welcome, sign-in, store selection, the shell;
// a restart restored from the credential store; a session that expires.
#include "e2e_harness.h"
#include "socketio_peer.h"

#include <QTest>

using namespace tavoro;
using namespace tavoro::e2e;

class TstE2eSignin : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    _peer = std::make_unique<testing::SocketIoPeer>(testing::SocketIoPeer::Settings{});
    QVERIFY2(_peer->port() != 0, qPrintable(_peer->errorText()));
    _backend = std::make_unique<FakeBackend>(_peer->port());
    QVERIFY(_backend->port() != 0);
    _bundle = std::make_unique<BundleCopy>(_backend->apiUrl());
    QVERIFY(_bundle->ok());
    QDir().mkpath(shots());
  }

  void startsAndQuits() {
    RunningApp app(_bundle->program(), socketName());
    QVERIFY2(app.connectDriver(), qPrintable(app.output()));
    const bool shown = app.wait("app_root");
    if (!shown) qWarning("%s\n%s", app.names().dump().c_str(), qPrintable(app.output()));
    QVERIFY(shown);
    QVERIFY(app.grab(shots() + QStringLiteral("/first-start.png")));
    QCOMPARE(app.quit(), 0);
  }

 private:
  static QString shots() { return qEnvironmentVariable("TAVORO_E2E_SHOTS", QDir::tempPath()); }
  static QString socketName() { return QStringLiteral("tavoro-e2e-%1").arg(QCoreApplication::applicationPid()); }

  std::unique_ptr<testing::SocketIoPeer> _peer;
  std::unique_ptr<FakeBackend> _backend;
  std::unique_ptr<BundleCopy> _bundle;
};

QTEST_MAIN(TstE2eSignin)
#include "tst_e2e_signin.moc"
