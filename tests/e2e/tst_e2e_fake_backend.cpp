// The fake backend's answers chosen by the request body, and held back by a delay, through its
// control API as the end-to-end tests set them.
#include "e2e_harness.h"
#include "test_registry.h"

#include <QElapsedTimer>
#include <QTest>

using namespace tavoro;
using namespace tavoro::e2e;

namespace {

// Wraps the text under the one key that post() reads back, so a test row can name the route it
// expects by a plain string.
Json answer(const char* which) { return Json{{"answer", which}}; }

}  // namespace

class TstE2eFakeBackend : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // Port 0 asks the system for any free port, and the check below confirms that a real one was
    // bound.
    _backend = std::make_unique<FakeBackend>(0);
    QVERIFY(_backend->port() != 0);
    // The fallback for this path: a body that contains none of the subsets below gets "plain".
    _backend->route("POST", "/orders", 200, answer("plain"));
    _backend->routeWhen("POST", "/orders", Json{{"type", "refund"}}, 200, answer("first answer"));
    // A body with type refund and total 5 contains both this subset and the one before it, and the
    // earlier one answers. No row expects "refund of 5", so it would show up only if order stopped
    // deciding, or if setting the refund subset again moved it to the end.
    _backend->routeWhen("POST", "/orders", Json{{"type", "refund"}, {"total", 5}}, 200, answer("refund of 5"));
    _backend->routeWhen("POST", "/orders", Json{{"customer", Json{{"id", 7}}}}, 200, answer("customer 7"));
    _backend->routeWhen("POST", "/orders", Json{{"lines", Json::array({Json{{"qty", 2}}})}}, 200,
                        answer("one line of two"));
    _backend->routeWhen("POST", "/orders", Json{{"total", 12}}, 200, answer("total 12"));
    // The same subset again replaces its answer and keeps its place.
    _backend->routeWhen("POST", "/orders", Json{{"type", "refund"}}, 200, answer("refund"));
  }

  void bodyChoosesTheAnswer_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no subset matches") << QByteArray(R"({"type": "sale"})") << "plain";
    QTest::newRow("other keys do not matter") << QByteArray(R"({"note": "x", "type": "refund"})") << "refund";
    QTest::newRow("the first subset set wins") << QByteArray(R"({"type": "refund", "total": 5})") << "refund";
    QTest::newRow("nested object") << QByteArray(R"({"customer": {"id": 7, "name": "Ana"}})") << "customer 7";
    QTest::newRow("nested value differs") << QByteArray(R"({"customer": {"id": 8}})") << "plain";
    QTest::newRow("array element by element")
        << QByteArray(R"({"lines": [{"qty": 2, "sku": "A"}]})") << "one line of two";
    QTest::newRow("array of another length") << QByteArray(R"({"lines": [{"qty": 2}, {"qty": 1}]})") << "plain";
    QTest::newRow("whole number") << QByteArray(R"({"total": 12})") << "total 12";
    QTest::newRow("a decimal is not a whole number") << QByteArray(R"({"total": 12.0})") << "plain";
    // Unparsable bytes contain no subset, so the request still gets the fallback answer.
    QTest::newRow("a body that is no JSON") << QByteArray("type=refund") << "plain";
  }
  void bodyChoosesTheAnswer() {
    QFETCH(QByteArray, body);
    QFETCH(QString, expected);
    QCOMPARE(post("/orders", body), expected);
  }

  // The answer is held back, whether chosen by the body or not.
  void delayHoldsTheAnswerBack() {
    _backend->route("POST", "/slow", 200, answer("late"), 600);
    // The longer delay proves that a route chosen by body keeps its own: 600 ms would fail the
    // second check. The first body has the same key with false, so it falls to the plain route.
    _backend->routeWhen("POST", "/slow", Json{{"later", true}}, 200, answer("later"), 900);
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(post("/slow", R"({"later": false})"), QStringLiteral("late"));
    QVERIFY2(clock.elapsed() >= 600, QByteArray::number(clock.elapsed()));
    // Without the restart the first 600 ms would count towards the 900.
    clock.restart();
    QCOMPARE(post("/slow", R"({"later": true})"), QStringLiteral("later"));
    QVERIFY2(clock.elapsed() >= 900, QByteArray::number(clock.elapsed()));
  }

 private:
  // The "answer" of a POST of these bytes to the API.
  QString post(const char* path, const QByteArray& body) {
    QNetworkAccessManager network;
    QNetworkRequest request{QUrl(_backend->apiUrl() + QString::fromLatin1(path))};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    // A stalled transfer is aborted after 10 s, which also emits finished, so the loop below
    // cannot wait forever.
    request.setTransferTimeout(10000);
    QNetworkReply* reply = network.post(request, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const Json answer = parseJson(reply->readAll());
    reply->deleteLater();
    // A reply that is no JSON object gives a null string, which equals none of the expected texts,
    // so the comparison fails.
    return answer.is_object() ? QString::fromStdString(answer.value("answer", "")) : QString();
  }

  std::unique_ptr<FakeBackend> _backend;
};

TAVORO_TEST_GUILESS_MAIN(TstE2eFakeBackend)
#include "tst_e2e_fake_backend.moc"
