// The real program under the X server: its window as the user's tools see it, the arguments the
// app receives, and how it ends.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "test_registry.h"
#include "x11_windows.h"

using tavoro::testing::X11Session;
using tavoro::testing::X11WindowInfo;

namespace {

// Runs the built program as a separate process and judges it from outside: by its X11 window, by
// two files the test app writes, and by its exit code. A case stages a bundle directory or takes
// the built one, launches the program with start(), polls with waitViewable() until the window is
// mapped, and ends it with closeAndWait(). The case without app code instead watches the process
// end by itself. The staged directory and the Run are locals of the case, because the process
// needs both until it has ended.
QString bundleDir() { return qEnvironmentVariable("TAVORO_BUNDLE_DIR"); }

// A copy of the bundle whose data/app.so is `appPath` (none when empty). The program is copied,
// not linked, because it finds "data" beside its own file.
std::unique_ptr<QTemporaryDir> stageBundle(const QString& appPath) {
  // The returned object owns the directory and deletes it when destroyed, so a caller must hold it
  // until the process is done.
  auto dir = std::make_unique<QTemporaryDir>();
  const QString bundle = bundleDir();
  QFile::copy(bundle + "/tavoro_mobile", dir->filePath("tavoro_mobile"));
  // The mode is set outright, so the copy can be started whatever permissions came over with it.
  QFile(dir->filePath("tavoro_mobile")).setPermissions(QFile::ReadOwner | QFile::ExeOwner | QFile::WriteOwner);
  QFile::link(bundle + "/lib", dir->filePath("lib"));
  // A real directory rather than a link to the bundle's own, so that app.so can be chosen per
  // case; it must exist before the links below are made inside it.
  QDir(dir->path()).mkdir("data");
  QFile::link(bundle + "/data/assets", dir->filePath("data/assets"));
  if (!appPath.isEmpty()) QFile::link(appPath, dir->filePath("data/app.so"));
  return dir;
}

// QProcess can be neither copied nor moved, so it sits behind a pointer that lets start() return a
// Run by value. Destroying a QProcess kills a process still running, so a case that fails halfway
// leaves no program behind.
struct Run {
  std::unique_ptr<QProcess> process = std::make_unique<QProcess>();
  QString argsFile;
  QString frameFile;
};

}  // namespace

class RunnerEndToEndTest : public QObject {
  Q_OBJECT

  X11Session _x;
  std::unique_ptr<QTemporaryDir> _scratch;

  // Pairs in `env` have the form NAME=value and are applied last, so they win over the defaults:
  // "QT_SCALE_FACTOR=1.5" puts back a variable removed here.
  Run start(const QString& program, const QStringList& arguments, const QStringList& env = {}) {
    Run run;
    // The counter rises here and is reused in the next line, so the first run gets args-1.json and
    // frame-1. Fresh names keep a file left by an earlier run from being taken for this one's.
    run.argsFile = _scratch->filePath(QString("args-%1.json").arg(++_runs));
    run.frameFile = _scratch->filePath(QString("frame-%1").arg(_runs));
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    // The child would otherwise inherit the platform and scale that the test process itself was
    // started with.
    e.remove("QT_QPA_PLATFORM");
    e.remove("QT_SCALE_FACTOR");
    e.insert("TAVORO_TEST_ARGS_FILE", run.argsFile);
    e.insert("TAVORO_TEST_FRAME_FILE", run.frameFile);
    // The value is everything after the first '=', so it may contain further '=' signs.
    for (const QString& pair : env) e.insert(pair.section('=', 0, 0), pair.section('=', 1));
    run.process->setProcessEnvironment(e);
    run.process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    run.process->start(program, arguments);
    // The process id used to find the window exists only after the start. A failed start is not
    // reported here; waitViewable() then finds no running process and returns nothing.
    run.process->waitForStarted();
    return run;
  }

  // Empty for no window and also for more than one, so a second matching window makes the waiting
  // cases fail.
  std::optional<X11WindowInfo> mainWindow(const Run& run) {
    const auto windows = _x.windowsOf(run.process->processId(), "Tavoro");
    if (windows.size() != 1) return std::nullopt;
    return X11Session::describe(windows.front());
  }

  // Gives up early once the process has ended. QTest::qWait() runs the event loop between looks,
  // which also lets QProcess notice that end.
  std::optional<X11WindowInfo> waitViewable(const Run& run, int ms = 15000) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms && run.process->state() == QProcess::Running) {
      if (auto w = mainWindow(run); w && w->viewable) return w;
      QTest::qWait(50);
    }
    return std::nullopt;
  }

  static QStringList argumentsSeen(const Run& run) {
    QFile f(run.argsFile);
    // The marker tells an app that never wrote its file from one that received no arguments, which
    // yields an empty list.
    if (!f.open(QIODevice::ReadOnly)) return {"<no file>"};
    QStringList out;
    for (const auto& v : QJsonDocument::fromJson(f.readAll()).array()) out << v.toString();
    return out;
  }

  // Returns the exit code after a normal end, -1 when the process is still running after 10
  // seconds, and -2 after a crash, so a comparison with 0 fails for both.
  int closeAndWait(Run& run, const X11WindowInfo& window) {
    _x.requestClose(window.id);
    if (!run.process->waitForFinished(10000)) return -1;
    return run.process->exitStatus() == QProcess::NormalExit ? run.process->exitCode() : -2;
  }

  int _runs = 0;

 private slots:
  void initTestCase() {
    // A skip in initTestCase() skips the whole class, so the cases need no check of their own.
    if (!_x.isOpen()) QSKIP("no X server");
    _scratch = std::make_unique<QTemporaryDir>();
  }

  void opensAtTheRightPlaceAndSize_data() {
    QTest::addColumn<QString>("scale");
    QTest::addColumn<QRect>("geometry");
    QTest::newRow("100 %") << "1" << QRect(10, 10, 1280, 720);
    // Position and size both scale, in device pixels: 10 x 1.5 = 15, 1280 x 1.5 = 1920, 720 x 1.5
    // = 1080.
    QTest::newRow("150 %") << "1.5" << QRect(15, 15, 1920, 1080);
  }

  void opensAtTheRightPlaceAndSize() {
    QFETCH(QString, scale);
    QFETCH(QRect, geometry);
    auto dir = stageBundle(TAVORO_TEST_APP_PATH);
    Run run = start(dir->filePath("tavoro_mobile"), {"a", "b c"}, {"QT_SCALE_FACTOR=" + scale});
    const auto window = waitViewable(run);
    QVERIFY(window);
    QCOMPARE(window->geometry, geometry);
    QCOMPARE(_x.windowsOf(run.process->processId(), "Tavoro").size(), size_t(1));
    QCOMPARE(argumentsSeen(run), (QStringList{"a", "b c"}));
    QCOMPARE(closeAndWait(run, *window), 0);
  }

  void argumentsReachTheAppUnchanged_data() {
    QTest::addColumn<QString>("shellArguments");  // as a shell writes them after the program
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("none") << "" << QStringList{};
    QTest::newRow("non-ascii and quotes") << "'caf\xc3\xa9' 'say \"hi\"' ''"
                                          << QStringList{"caf\u00e9", "say \"hi\"", ""};
    // The shell's printf makes the bytes 0xFF 0xFE, which a QString argument could not carry. The
    // bad argument arrives as an empty string, so "z" stays third.
    QTest::newRow("invalid utf-8 in place") << "ok \"$(printf '\\377\\376')\" z" << QStringList{"ok", "", "z"};
  }

  void argumentsReachTheAppUnchanged() {
    QFETCH(QString, shellArguments);
    QFETCH(QStringList, expected);
    auto dir = stageBundle(TAVORO_TEST_APP_PATH);
    // The first argument after the script becomes $0, here the program's path. With exec the
    // program replaces the shell and keeps its process id, which the window search and the exit
    // code rely on.
    Run run = start("/bin/sh", {"-c", "exec \"$0\" " + shellArguments, dir->filePath("tavoro_mobile")});
    const auto window = waitViewable(run);
    QVERIFY(window);
    QCOMPARE(argumentsSeen(run), expected);
    QCOMPARE(closeAndWait(run, *window), 0);
  }

  void notMappedBeforeTheFirstFrame() {
    auto dir = stageBundle(TAVORO_TEST_APP_PATH);
    Run run = start(dir->filePath("tavoro_mobile"), {}, {"TAVORO_TEST_FRAME_DELAY_MS=1500"});
    QElapsedTimer t;
    t.start();
    int looks = 0;
    while (!QFile::exists(run.frameFile) && t.elapsed() < 15000) {
      const auto w = mainWindow(run);
      // The file is written just before the report: mapped with the file there is mapped after it.
      if (w && w->viewable && QFile::exists(run.frameFile)) break;
      QVERIFY2(!w || !w->viewable, "mapped before the app's first frame");
      ++looks;
      QTest::qWait(50);
    }
    // With a 1500 ms delay and a look every 50 ms, about 30 looks are possible. Requiring more
    // than 5 proves that the hidden phase was really observed.
    QVERIFY(looks > 5);
    const auto window = waitViewable(run);
    QVERIFY(window);
    QCOMPARE(closeAndWait(run, *window), 0);
  }

  void titleBarFollowsTheAppTheme_data() {
    QTest::addColumn<QString>("light");
    QTest::addColumn<QString>("variant");
    // The quotes are part of the expected text, because the property is compared in its printed
    // form.
    QTest::newRow("dark") << "0" << "\"dark\"";
    QTest::newRow("light") << "1" << "\"light\"";
  }

  void titleBarFollowsTheAppTheme() {
    QFETCH(QString, light);
    QFETCH(QString, variant);
    auto dir = stageBundle(TAVORO_TEST_APP_PATH);
    Run run = start(dir->filePath("tavoro_mobile"), {}, {"TAVORO_APPS_USE_LIGHT_THEME=" + light});
    const auto window = waitViewable(run);
    QVERIFY(window);
    QVERIFY2(X11Session::property(window->id, "_GTK_THEME_VARIANT").endsWith("= " + variant),
             qPrintable(X11Session::property(window->id, "_GTK_THEME_VARIANT")));
    QCOMPARE(closeAndWait(run, *window), 0);
  }

  void withoutTheAppCodeReturnsOneAndMapsNothing() {
    auto dir = stageBundle(QString());
    Run run = start(dir->filePath("tavoro_mobile"), {"a"});
    bool mapped = false;
    QElapsedTimer t;
    t.start();
    while (run.process->state() == QProcess::Running && t.elapsed() < 10000) {
      // Remembered across the loop, since a window shown briefly would be gone by the time the
      // process has ended.
      if (auto w = mainWindow(run); w && w->viewable) mapped = true;
      QTest::qWait(20);
    }
    // The exit code means something only after the process has finished, so its end is established
    // first.
    QTRY_COMPARE(run.process->state(), QProcess::NotRunning);
    QCOMPARE(run.process->exitCode(), 1);
    QVERIFY(!mapped);
  }

  // The bundle as built, with the real app.
  void realBundleOpensAndClosesCleanly() {
    Run run = start(bundleDir() + "/tavoro_mobile", {});
    const auto window = waitViewable(run, 30000);
    QVERIFY(window);
    // start() drops an inherited scale factor, which is why the unscaled rectangle is expected.
    QCOMPARE(window->geometry, QRect(10, 10, 1280, 720));
    QCOMPARE(closeAndWait(run, *window), 0);
  }
};

TAVORO_TEST_GUILESS_MAIN(RunnerEndToEndTest)

#include "tst_runner_e2e.moc"
