// A start-up that fails leaves a page in the window that says so, not a blank window: the app's
// entry point run in-process on a stand-in for the engine's host.
#include <QDir>
#include <QLabel>
#include <QTest>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "app/helpers/debug.h"
#include "app/router/app_router.h"
#include "auth_test_env.h"
#include "tavoro/engine/engine.h"
#include "tavoro/engine/messenger.h"
#include "test_registry.h"

extern "C" void tavoro_entry_main(tavoro::engine::AppHost* host, const std::vector<std::string>* arguments);

using namespace tavoro;
using namespace tavoro::test;

namespace {

class NoPlugins : public engine::BinaryMessenger {
 public:
  void send(const QString&, const QByteArray&, Reply onReply) override {
    if (onReply) onReply({});
  }
  void setMessageHandler(const QString&, Handler) override {}
};

// The engine's side of the entry point: a view that holds the app's root, and a frame count.
class StandInHost : public engine::AppHost {
 public:
  StandInHost() {
    _view.resize(1280, 800);
    _view.show();
  }
  void setRootView(QWidget* root) override {
    delete _root;
    _root = root;
    if (root) {
      root->setParent(&_view);
      root->resize(_view.size());
      root->show();
    }
  }
  QWidget* view() const override { return const_cast<QWidget*>(&_view); }
  engine::BinaryMessenger& messenger() override { return _messenger; }
  QString assetsDirectory() const override {
    return QDir(qEnvironmentVariable("TAVORO_BUNDLE_DIR")).filePath(QStringLiteral("data/assets"));
  }
  QString icuDataPath() const override { return {}; }
  void firstFrameReady() override { ++framesReady; }
  void addPostFrameCallback(std::function<void()>) override {}
  void setFontReloadHandler(std::function<void()>) override {}
  void setTopLevelMessageHandler(engine::TopLevelMessageHandler) override {}

  QWidget* root() const { return _root; }
  int framesReady = 0;

 private:
  QWidget _view;
  QPointer<QWidget> _root;
  NoPlugins _messenger;
};

QString labelText(QWidget* page, const char* name) {
  auto* label = page ? page->findChild<QLabel*>(QString::fromLatin1(name)) : nullptr;
  return label && label->isVisible() ? label->text() : QString();
}

}  // namespace

class TstStartupFailure : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // Start-up fails at the router: a router has been made already (a second start in one
    // process), which `initAppRouter` refuses.
    initAppRouter();
  }
  void cleanup() { Debug::setEnvironmentReader({}); }

  void failedStartShowsWhatHappened_data() {
    QTest::addColumn<QString>("environment");
    QTest::addColumn<bool>("details");
    QTest::newRow("production: a plain message") << "production" << false;
    QTest::newRow("development: also the error") << "development" << true;
  }
  void failedStartShowsWhatHappened() {
    QFETCH(QString, environment);
    QFETCH(bool, details);
    Debug::setEnvironmentReader([environment] { return environment; });
    StandInHost host;
    const std::vector<std::string> arguments;
    tavoro_entry_main(&host, &arguments);

    QTRY_VERIFY_WITH_TIMEOUT(host.root() && host.root()->objectName() == "startup_failure", 10000);
    QWidget* page = host.root();
    QVERIFY(page->isVisible());
    QCOMPARE(labelText(page, "startup_failure_title"), QStringLiteral("Tavoro could not start"));
    QVERIFY(labelText(page, "startup_failure_message").contains("Close Tavoro and open it again"));
    QCOMPARE(labelText(page, "startup_failure_details"),
             details ? QStringLiteral("appRouter is already set") : QString());
    // The engine is told the view is ready, so the page is painted.
    QVERIFY(host.framesReady >= 1);
    QVERIFY(page->grab().size().width() > 0);
  }

 private:
  AuthTestEnv _env;
};

TAVORO_TEST_MAIN(TstStartupFailure)
#include "tst_startup_failure.moc"
