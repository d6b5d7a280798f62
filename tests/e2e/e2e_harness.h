// The pieces of an end-to-end run: the fake backend process, a copy of the bundle pointed at it,
// and the driver inside the running bundle. Calls block in local event loops with time-outs.
#pragma once

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLocalSocket>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRect>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "shared/models/json.h"

namespace tavoro::e2e {

inline Json parseJson(const QByteArray& bytes) {
  return Json::parse(bytes.constData(), bytes.constData() + bytes.size(), nullptr, false);
}

// Blocking JSON calls over HTTP to a local control API.
inline Json httpCall(const QByteArray& verb, const QString& url, const Json& body = Json()) {
  QNetworkAccessManager network;
  QNetworkRequest request{QUrl(url)};
  request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
  request.setTransferTimeout(10000);
  const QByteArray payload = body.is_null() ? QByteArray() : QByteArray::fromStdString(body.dump());
  QNetworkReply* reply = network.sendCustomRequest(request, verb, payload);
  QEventLoop loop;
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  loop.exec();
  const Json answer = parseJson(reply->readAll());
  reply->deleteLater();
  return answer;
}

// The fake REST backend (its own process), tunnelling Socket.IO to the peer when given a port.
class FakeBackend {
 public:
  explicit FakeBackend(quint16 socketPort) {
    QStringList arguments;
    if (socketPort) arguments << QStringLiteral("--socket-port") << QString::number(socketPort);
    _process.start(QStringLiteral(TAVORO_FAKE_BACKEND), arguments);
    if (!_process.waitForStarted(5000)) return;
    while (!_process.canReadLine() && _process.state() == QProcess::Running) _process.waitForReadyRead(5000);
    const QByteArray line = _process.readLine().trimmed();
    if (line.startsWith("port ")) _port = line.mid(5).toUShort();
  }
  ~FakeBackend() {
    _process.closeWriteChannel();
    if (!_process.waitForFinished(3000)) _process.kill();
    _process.waitForFinished(2000);
  }
  quint16 port() const { return _port; }
  QString origin() const { return QStringLiteral("http://127.0.0.1:%1").arg(_port); }
  QString apiUrl() const { return origin() + QStringLiteral("/api/v1"); }

  // The answer of a route, held back `delayMs`.
  void route(const char* method, const char* path, int status, const Json& body, int delayMs = 0) {
    httpCall("POST", origin() + QStringLiteral("/control/route"),
             Json{{"method", method}, {"path", path}, {"status", status}, {"body", body}, {"delay", delayMs}});
  }
  // The answer of a route for the requests whose JSON body contains `match` (objects by their
  // keys, arrays element by element, 12 is not 12.0); tried before the route's plain answer.
  void routeWhen(const char* method, const char* path, const Json& match, int status, const Json& body,
                 int delayMs = 0) {
    httpCall("POST", origin() + QStringLiteral("/control/route"),
             Json{{"method", method}, {"path", path}, {"match", match}, {"status", status}, {"body", body},
                  {"delay", delayMs}});
  }
  Json requests() { return httpCall("GET", origin() + QStringLiteral("/control/requests"))["requests"]; }
  // The requests of that method and path, in order.
  QList<Json> requestsTo(const char* method, const char* path) {
    QList<Json> found;
    for (const Json& r : requests()) {
      if (r["method"] == method && r["path"] == path) found << r;
    }
    return found;
  }

 private:
  QProcess _process;
  quint16 _port = 0;
};

// A copy of the built bundle whose ".env" points at the backend. The program is copied (it finds
// its data folder beside itself), the libraries are linked.
class BundleCopy {
 public:
  explicit BundleCopy(const QString& apiUrl) {
    const QDir source(qEnvironmentVariable("TAVORO_BUNDLE_DIR"));
    const QDir target(_dir.path());
    _ok = QFile::copy(source.filePath(QStringLiteral("tavoro_mobile")), target.filePath(QStringLiteral("tavoro_mobile")));
    _ok = _ok && QFile::link(source.filePath(QStringLiteral("lib")), target.filePath(QStringLiteral("lib")));
    _ok = _ok && target.mkpath(QStringLiteral("data/assets"));
    _ok = _ok && QFile::link(source.filePath(QStringLiteral("data/app.so")), target.filePath(QStringLiteral("data/app.so")));
    const QDir assets(source.filePath(QStringLiteral("data/assets")));
    for (const QString& entry : assets.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
      if (entry == QLatin1String(".env")) continue;
      _ok = _ok && QFile::link(assets.filePath(entry), target.filePath(QStringLiteral("data/assets/") + entry));
    }
    QFile env(target.filePath(QStringLiteral("data/assets/.env")));
    _ok = _ok && env.open(QIODevice::WriteOnly);
    env.write("ENV=development\nAPI_URL=" + apiUrl.toUtf8() + "\n");
  }
  bool ok() const { return _ok; }
  QString program() const { return QDir(_dir.path()).filePath(QStringLiteral("tavoro_mobile")); }

 private:
  QTemporaryDir _dir;
  bool _ok = false;
};

// The running bundle with the automation driver loaded into it.
class RunningApp {
 public:
  RunningApp(const QString& program, const QString& socketName) : _socketName(socketName) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(TAVORO_AUTOMATION_DRIVER));
    env.insert(QStringLiteral("TAVORO_AUTOMATION_SOCKET"), socketName);
    env.insert(QStringLiteral("TAVORO_DEMO_PAGES"), QStringLiteral(TAVORO_DEMO_PAGES));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));  // the X server of the run
    _process.setProcessEnvironment(env);
    _process.setProcessChannelMode(QProcess::MergedChannels);
    // To follow a run that hangs: the app's output goes to this file (appended) instead.
    const QString log = qEnvironmentVariable("TAVORO_E2E_APP_LOG");
    if (!log.isEmpty()) _process.setStandardOutputFile(log, QIODevice::Append);
    // To see where the app crashes: TAVORO_E2E_APP_WRAPPER="gdb -batch -ex run -ex bt --args".
    QStringList wrapper = QProcess::splitCommand(qEnvironmentVariable("TAVORO_E2E_APP_WRAPPER"));
    if (!wrapper.isEmpty()) {
      const QString tool = wrapper.takeFirst();
      _process.start(tool, wrapper << program);
      return;
    }
    _process.start(program, {});
  }
  // A failed test shows what the app printed, whichever check failed.
  ~RunningApp() {
    if (_process.state() != QProcess::NotRunning) {
      _process.terminate();
      if (!_process.waitForFinished(3000)) _process.kill();
      _process.waitForFinished(2000);
    }
    if (QTest::currentTestFailed()) {
      const QString printed = output();
      if (!printed.isEmpty()) qWarning().noquote() << "The app printed:\n" + printed;
    }
  }

  bool connectDriver(int timeoutMs = 15000) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
      _socket.connectToServer(_socketName);
      if (_socket.waitForConnected(200)) return true;
      _process.waitForFinished(100);
      if (_process.state() == QProcess::NotRunning) return false;
    }
    return false;
  }

  Json command(const Json& request, int timeoutMs = 20000) {
    _socket.write(QByteArray::fromStdString(request.dump()) + '\n');
    _socket.flush();
    QElapsedTimer clock;
    clock.start();
    while (!_socket.canReadLine() && clock.elapsed() < timeoutMs) {
      if (_socket.state() != QLocalSocket::ConnectedState) break;  // the app has gone
      _socket.waitForReadyRead(100);
    }
    if (!_socket.canReadLine()) {
      const char* error = _socket.state() == QLocalSocket::ConnectedState ? "no answer" : "the app has gone";
      _lastAnswer = Json{{"ok", false}, {"error", error}};
      return _lastAnswer;
    }
    _lastAnswer = parseJson(_socket.readLine());
    return _lastAnswer;
  }
  // Why the last command failed (for a check's message).
  QByteArray lastError() const {
    if (!_lastAnswer.is_object()) return "no answer";
    return QByteArray::fromStdString(_lastAnswer.value("error", ""));
  }
  bool wait(const char* name, int timeoutMs = 15000) {
    return command(Json{{"cmd", "wait"}, {"name", name}, {"timeout", timeoutMs}}, timeoutMs + 5000).value("ok", false);
  }
  bool click(const char* name) { return command(Json{{"cmd", "click"}, {"name", name}}).value("ok", false); }
  // A click on the widget of that name inside the visible widget `within` (names a form repeats).
  bool clickWithin(const char* within, const char* name) {
    return command(Json{{"cmd", "click"}, {"name", name}, {"within", within}}).value("ok", false);
  }
  // A click at (x, y) in the widget (in its viewport for a scroll area), the right button when asked.
  bool clickAt(const char* name, int x, int y, bool right = false) {
    Json request{{"cmd", "click"}, {"name", name}, {"x", x}, {"y", y}};
    if (right) request["button"] = "right";
    return command(request).value("ok", false);
  }
  // A click at the widget's centre through its window: the widget under that point gets it (the
  // part of a composite field a hand would press).
  bool tap(const char* name) { return command(Json{{"cmd", "tap"}, {"name", name}}).value("ok", false); }
  bool type(const char* name, const QString& text) {
    return command(Json{{"cmd", "type"}, {"name", name}, {"text", text.toStdString()}}).value("ok", false);
  }
  // The router's top location with its query ("/pos/orders/42?reference=ORD-42").
  QString clipboardText() {
    return QString::fromStdString(command(Json{{"cmd", "clipboard"}}).value("text", ""));
  }
  QString location() { return QString::fromStdString(command(Json{{"cmd", "location"}}).value("location", "")); }
  QString text(const char* name) {
    return QString::fromStdString(command(Json{{"cmd", "text"}, {"name", name}}).value("text", ""));
  }
  // The text of the widget of that name inside the visible widget `within`.
  QString textWithin(const char* within, const char* name) {
    return QString::fromStdString(command(Json{{"cmd", "text"}, {"name", name}, {"within", within}}).value("text", ""));
  }
  // The widget's width in logical pixels (0 when it is not shown).
  int width(const char* name) { return command(Json{{"cmd", "text"}, {"name", name}}).value("width", 0); }
  // The widget's place on the screen (empty when it is not shown).
  QRect screenRect(const char* name) {
    const Json answer = command(Json{{"cmd", "text"}, {"name", name}});
    if (!answer.value("ok", false)) return {};
    return QRect(answer.value("screenX", 0), answer.value("screenY", 0), answer.value("width", 0),
                 answer.value("height", 0));
  }
  // The widget's accessible description (a chart's shown tooltip text).
  QString description(const char* name) {
    return QString::fromStdString(command(Json{{"cmd", "text"}, {"name", name}}).value("description", ""));
  }
  // Moves the pointer to (x, y) in the widget, as the window system reports a move.
  bool hover(const char* name, int x, int y) {
    return command(Json{{"cmd", "hover"}, {"name", name}, {"x", x}, {"y", y}}).value("ok", false);
  }
  bool isEnabled(const char* name) {
    return command(Json{{"cmd", "text"}, {"name", name}}).value("enabled", false);
  }
  // How much of the widget shows (its and its parents' opacity effects); -1 when it is not found.
  double opacity(const char* name) {
    return command(Json{{"cmd", "text"}, {"name", name}}).value("opacity", -1.0);
  }
  bool hasText(const QString& text) {
    return command(Json{{"cmd", "hasText"}, {"text", text.toStdString()}}).value("ok", false);
  }
  // Polls until a visible label shows the text.
  bool waitForText(const QString& text, int timeoutMs = 10000) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
      if (hasText(text)) return true;
      QTest::qWait(100);
    }
    return false;
  }
  Json names() { return command(Json{{"cmd", "names"}})["names"]; }
  // The widget the last mouse press went to, then its parents, by objectName (else class name).
  QStringList lastPress() {
    QStringList path;
    for (const Json& name : command(Json{{"cmd", "lastPress"}}).value("path", Json::array()))
      path << QString::fromStdString(name.get<std::string>());
    return path;
  }
  // The display texts of a row of an item view, one per column (empty when it has no such row).
  QStringList rowTexts(const char* view, int row) {
    QStringList texts;
    const Json answer = command(Json{{"cmd", "rowTexts"}, {"view", view}, {"row", row}});
    for (const Json& text : answer.value("texts", Json::array())) texts << QString::fromStdString(text.get<std::string>());
    return texts;
  }
  // Whether the active window has controls and every one has a human accessible name; if not,
  // warns with the list of those it lacks, under `where`.
  bool everyControlNamed(const char* where) {
    int controls = 0;
    const QStringList unnamed = unnamedControls(&controls);
    if (unnamed.isEmpty() && controls > 0) return true;
    qWarning("%s: %d controls, unnamed:\n  %s", where, controls, qPrintable(unnamed.join(QStringLiteral("\n  "))));
    return false;
  }
  // The active window's controls without a human accessible name, one line each ("role 'name'
  // objectName at path"); `controls` gets how many controls were looked at.
  QStringList unnamedControls(int* controls = nullptr) {
    const Json answer = command(Json{{"cmd", "accessibleAudit"}});
    if (controls) *controls = answer.value("controls", 0);
    QStringList lines;
    if (!answer.value("ok", false)) return {QStringLiteral("audit failed: ") + QString::fromUtf8(lastError())};
    for (const Json& entry : answer.value("unnamed", Json::array()))
      lines << QStringLiteral("%1 '%2' %3 at %4")
                   .arg(QString::fromStdString(entry.value("role", std::string())),
                        QString::fromStdString(entry.value("name", std::string())),
                        QString::fromStdString(entry.value("objectName", std::string())),
                        QString::fromStdString(entry.value("path", std::string())));
    return lines;
  }
  bool isVisible(const char* name) {
    for (const Json& shown : names()) {
      if (shown == name) return true;
    }
    return false;
  }
  bool doubleClick(const char* name) {
    return command(Json{{"cmd", "doubleClick"}, {"name", name}}).value("ok", false);
  }
  // Goes to the location through the app's router.
  bool go(const char* location) { return command(Json{{"cmd", "go"}, {"location", location}}).value("ok", false); }
  // Resizes the window; true once its layout has settled at that size.
  bool resize(int width, int height) {
    return command(Json{{"cmd", "resize"}, {"width", width}, {"height", height}}).value("ok", false);
  }
  // Sends key chords ("Ctrl+K", "Shift+Tab") to the named widget, or the focused one without a
  // name; the answer's "focus" names the widget focused afterwards.
  // Types into the focused widget (the focus stays where it is); answers "focus".
  Json typeText(const QString& text) { return command(Json{{"cmd", "typeText"}, {"text", text.toStdString()}}); }
  Json keys(const char* chords, const char* name = nullptr) {
    Json request{{"cmd", "keys"}, {"keys", chords}};
    if (name) request["name"] = name;
    return command(request);
  }
  bool drop(const char* name, const QStringList& paths) {
    Json list = Json::array();
    for (const QString& path : paths) list.push_back(path.toStdString());
    return command(Json{{"cmd", "drop"}, {"name", name}, {"paths", list}}).value("ok", false);
  }
  // The next file dialog the app opens chooses `path`.
  bool answerFileDialog(const QString& path) {
    return command(Json{{"cmd", "answerFileDialog"}, {"path", path.toStdString()}}).value("ok", false);
  }
  bool openDemo(const char* name) { return command(Json{{"cmd", "openDemo"}, {"name", name}}).value("ok", false); }
  // Clicks the painted row `id` of the item view (in its zone, when given), waiting for it.
  bool clickItem(const char* view, const char* id, const char* zone = nullptr) {
    Json request{{"cmd", "clickItem"}, {"view", view}, {"id", id}};
    if (zone) request["zone"] = zone;
    return command(request).value("ok", false);
  }
  // Presses in the widget's centre, moves by (dx, dy) in steps a frame apart and releases.
  bool drag(const char* name, int dx, int dy) {
    return command(Json{{"cmd", "drag"}, {"name", name}, {"dx", dx}, {"dy", dy}}).value("ok", false);
  }
  // The same from near the end of the painted row `id` of the item view (a swipe of that row).
  bool dragItem(const char* view, const char* id, int dx, int dy) {
    return command(Json{{"cmd", "drag"}, {"name", view}, {"id", id}, {"dx", dx}, {"dy", dy}}).value("ok", false);
  }
  // Scrolls the scroll area to its end; the answer carries "value" and "maximum".
  Json scrollToEnd(const char* name) { return command(Json{{"cmd", "scroll"}, {"name", name}, {"to", "end"}}); }
  bool grab(const QString& path) { return command(Json{{"cmd", "grab"}, {"path", path.toStdString()}}).value("ok", false); }
  // Closes the window and waits for the program to end; its exit code, or -1.
  int quit(int timeoutMs = 10000) {
    command(Json{{"cmd", "quit"}});
    if (!_process.waitForFinished(timeoutMs)) return -1;
    return _process.exitStatus() == QProcess::NormalExit ? _process.exitCode() : -1;
  }
  QString output() { return QString::fromUtf8(_process.readAll()); }
  // The program's process id (what the accessibility bus knows it by).
  qint64 processId() const { return _process.processId(); }

 private:
  QString _socketName;
  QProcess _process;
  QLocalSocket _socket;
  Json _lastAnswer;
};

// A left click at a point of the screen through the X server (xdotool's XTest input), as a
// hand makes it: the window system decides which window gets it, and the toolkit which widget.
// False when xdotool could not run or failed.
inline bool realClick(QPoint onScreen) {
  QProcess tool;
  tool.start(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--sync"),
                                         QString::number(onScreen.x()), QString::number(onScreen.y()),
                                         QStringLiteral("click"), QStringLiteral("1")});
  return tool.waitForFinished(5000) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

// The print jobs the app handed to the capturing print service (TAVORO_PRINTING_CAPTURE names
// the folder), one JSON object a line, in order.
inline QList<Json> e2eCapturedJobs(const QString& folder) {
  QList<Json> jobs;
  QFile file(folder + QStringLiteral("/jobs.jsonl"));
  if (!file.open(QIODevice::ReadOnly)) return jobs;
  for (const QByteArray& line : file.readAll().split('\n'))
    if (!line.trimmed().isEmpty()) jobs << parseJson(line);
  return jobs;
}

}  // namespace tavoro::e2e
