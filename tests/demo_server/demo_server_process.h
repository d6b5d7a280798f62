// The built demo server as a child process on a free port, and blocking JSON calls to it.
//
//   DemoServerProcess server;
//   QVERIFY2(server.start(dataDir), qPrintable(server.error()));
//   auto answer = server.call("POST", "/auth/login", body, {});   // status and parsed body
#pragma once

#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>

#include <nlohmann/json.hpp>

namespace tavoro::test {

class DemoServerProcess {
 public:
  using Json = nlohmann::ordered_json;

  struct Answer {
    int status = 0;
    Json body;
    const Json& data() const { return body["data"]; }
  };

  ~DemoServerProcess() { stop(); }

  // Starts the server (with a data folder when given) and reads the address it prints.
  bool start(const QString& dataDir = {}) {
    QStringList arguments;
    if (!dataDir.isEmpty()) arguments << QStringLiteral("--data") << dataDir;
    _process.setProgram(QStringLiteral(TAVORO_DEMO_SERVER_PATH));
    _process.setArguments(arguments);
    _process.start();
    if (!_process.waitForStarted(5000)) return failed(_process.errorString());
    // It makes its year of sales before it listens: a second or two, longer on a busy machine.
    QByteArray line;
    while (!line.contains('\n') && _process.waitForReadyRead(20000)) line += _process.readAllStandardOutput();
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("listening on (http://127\\.0\\.0\\.1:\\d+/api/v1)\n"))
            .match(QString::fromUtf8(line));
    if (!match.hasMatch()) return failed(QStringLiteral("no address printed: ") + QString::fromUtf8(line + _process.readAllStandardError()));
    _api = match.captured(1);
    return true;
  }

  void stop() {
    if (_process.state() == QProcess::NotRunning) return;
    _process.terminate();
    if (!_process.waitForFinished(5000)) _process.kill();
    _process.waitForFinished(1000);
  }

  QString error() const { return _error; }
  QString apiUrl() const { return _api; }
  void setToken(const QString& token) { _token = token; }

  // The call with the session's token, or with `token` when given (empty: none).
  Answer call(const QByteArray& method, const QString& path, const Json& body = nullptr,
              std::optional<QString> token = std::nullopt) {
    QNetworkRequest request(QUrl(_api + path));
    request.setRawHeader("Accept", "application/json");
    request.setRawHeader("Content-Type", "application/json");
    const QString bearer = token.value_or(_token);
    if (!bearer.isEmpty()) request.setRawHeader("Authorization", "Bearer " + bearer.toUtf8());
    const QByteArray payload = body.is_null() ? QByteArray() : QByteArray::fromStdString(body.dump());
    QNetworkReply* reply = _network.sendCustomRequest(request, method, payload);
    QEventLoop loop;
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished()) loop.exec();
    Answer answer;
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray bytes = reply->readAll();
    answer.body = Json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
    reply->deleteLater();
    return answer;
  }

  // Signs in and keeps the token for later calls; the sign-in's answer.
  Answer signIn(const char* email, const char* password = "demo1234") {
    Answer answer = call("POST", QStringLiteral("/auth/login"), loginBody(email, password), QString());
    if (answer.status == 200) _token = QString::fromStdString(answer.data()["token"].get<std::string>());
    return answer;
  }

  // A decimal as the server sends it: a number or its text.
  static double number(const Json& value) {
    return value.is_string() ? std::stod(value.get<std::string>()) : value.get<double>();
  }

  // The stock of the barcode's variant in Demo Store as the counter's scan answers it; -1 when
  // the scan finds no such variant.
  double stockOf(const std::string& barcode) {
    const Answer scan = call("POST", QStringLiteral("/admin/1/counter/products/scan"), Json{{"code", barcode}});
    for (const Json& variant : scan.data()["product"]["variants"]) {
      if (variant["bar_code"] == barcode) return number(variant["total_quantity"]);
    }
    return -1;
  }

  static Json loginBody(const char* email, const char* password) {
    return Json{{"email", email}, {"password", password}, {"platform", "desktop"}};
  }

  // The seeded variant whose `field` has `value` (the seed file is the demo's own data).
  static Json seededVariant(const std::string& field, const Json& value) {
    QFile file(QStringLiteral(TAVORO_DEMO_SEED_DIR "/products.json"));
    if (!file.open(QIODevice::ReadOnly)) return nullptr;
    for (const Json& product : Json::parse(file.readAll().toStdString())) {
      for (const Json& variant : product["variants"]) {
        if (variant.value(field, Json()) == value) return variant;
      }
    }
    return nullptr;
  }

 private:
  bool failed(const QString& why) {
    _error = why;
    return false;
  }

  QProcess _process;
  QNetworkAccessManager _network;
  QString _api;
  QString _token;
  QString _error;
};

}  // namespace tavoro::test
