// The company logo: its address with the version, fetched through the image cache without the
// session's token, the spinner while it loads, the round picture, and the store icon when there is
// no address or no picture.
#include <QBuffer>
#include <QTemporaryDir>
#include <QtTest>

#include "auth_test_env.h"
#include "api_test_env.h"
#include "app/services/network_image_loader.h"
#include "await_task.h"
#include "display_test_types.h"
#include "fake_rest_server.h"
#include "shared/services/session_api.h"
#include "test_registry.h"
#include "widgets/shared/fonts/app_fonts.h"
#include "widgets/shared/pos_company_logo.h"

using namespace tavoro;
using namespace tavoro::test;

namespace {

QByteArray pngBytes(QColor color) {
  QImage image(64, 32, QImage::Format_ARGB32);  // wider than tall: fitted, not cropped
  image.fill(color);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

bool isWhitish(QRgb pixel) { return qAlpha(pixel) > 200 && qRed(pixel) > 200 && qGreen(pixel) > 200 && qBlue(pixel) > 200; }

// How many of the logo's pixels are white-ish, inside and outside its centre box of `side`.
std::pair<int, int> whiteInsideAndOutside(const QImage& image, qreal side) {
  const QRectF centre(image.width() / 2.0 - side / 2, image.height() / 2.0 - side / 2, side, side);
  int inside = 0;
  int outside = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (!isWhitish(image.pixel(x, y))) continue;
      (centre.adjusted(-1, -1, 1, 1).contains(QPointF(x + 0.5, y + 0.5)) ? inside : outside)++;
    }
  }
  return {inside, outside};
}

}  // namespace

class TstCompanyLogo : public QObject {
  Q_OBJECT

  QTemporaryDir _cacheDir;
  int _serial = 0;
  std::unique_ptr<AuthTestEnv> _auth;
  std::unique_ptr<FakeRestServer> _server;

  QString url(const char* path) const { return _server->apiUrl() + QLatin1String(path); }

  // A logo on a dark square, as the sidebar has it, rendered to an image.
  static QImage render(PosCompanyLogo& logo) {
    QImage image(logo.size(), QImage::Format_ARGB32);
    image.fill(QColor(0x20, 0x20, 0x20));
    logo.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
  }

 private slots:
  void initTestCase() { QVERIFY(AppFonts::load()); }
  void init() {
    _auth = std::make_unique<AuthTestEnv>();
    _server = std::make_unique<FakeRestServer>();
    QVERIFY(useApiBase(_server->apiUrl()));
    NetworkImageLoader::instance()->setCacheDirectory(_cacheDir.filePath(QString::number(++_serial)));
    NetworkImageLoader::instance()->clearMemoryCache();
  }
  void cleanup() {
    _server.reset();
    _auth.reset();
  }

  void addressCarriesTheVersion_data() {
    QTest::addColumn<std::optional<QString>>("url");
    QTest::addColumn<std::optional<QString>>("version");
    QTest::addColumn<std::optional<QString>>("address");
    using Text = std::optional<QString>;
    QTest::newRow("version") << Text("https://cdn.example.com/logo.png") << Text("1772359200000")
                             << Text("https://cdn.example.com/logo.png?v=1772359200000");
    QTest::newRow("query already") << Text("https://cdn.example.com/logo.png?size=2") << Text("5")
                                   << Text("https://cdn.example.com/logo.png?size=2&v=5");
    QTest::newRow("no version") << Text("https://cdn.example.com/logo.png") << Text()
                                << Text("https://cdn.example.com/logo.png");
    QTest::newRow("empty version") << Text("https://cdn.example.com/logo.png") << Text("")
                                   << Text("https://cdn.example.com/logo.png");
    QTest::newRow("used untrimmed") << Text(" https://cdn.example.com/a.png") << Text("7")
                                    << Text(" https://cdn.example.com/a.png?v=7");
    QTest::newRow("blank") << Text("   ") << Text("7") << Text();
    QTest::newRow("none") << Text() << Text("7") << Text();
  }
  void addressCarriesTheVersion() {
    QFETCH(std::optional<QString>, url);
    QFETCH(std::optional<QString>, version);
    QFETCH(std::optional<QString>, address);
    QCOMPARE(PosCompanyLogo::address(url, version), address);
  }

  // The REST client sends the session's bearer; the logo's request carries none.
  void fetchedWithTheVersionAndWithoutTheToken() {
    _auth->auth().login(QStringLiteral("secret-token"), false, {}, {}, userWith("admin"));
    _server->on("GET", "/admin/stores/7/modules").reply(200, Json{{"data", Json::object()}});
    QVERIFY(awaitTask(StoreModulesApi::fetch(nullptr, "7")).finished);
    QCOMPARE(_server->lastRequest().header("Authorization"), QByteArray("Bearer secret-token"));

    _server->on("GET", "/files/logo.png").replyRaw(200, pngBytes(QColor(0xF5, 0x7C, 0x00)), "image/png");
    PosCompanyLogo logo(url("/files/logo.png"), QStringLiteral("1772359200000"), 28);
    QTRY_COMPARE(logo.state(), PosCompanyLogo::State::loaded);
    const RecordedRequest request = _server->lastRequest();
    QCOMPARE(request.path, QByteArray("/files/logo.png"));
    QCOMPARE(request.query, QByteArray("v=1772359200000"));
    QVERIFY(!request.hasHeader("Authorization"));

    // Fitted inside the square (a wide picture leaves the top and bottom bare), corners round.
    const QImage image = render(logo);
    QCOMPARE(image.pixelColor(14, 14), QColor(0xF5, 0x7C, 0x00));
    QCOMPARE(image.pixelColor(14, 2), QColor(0x20, 0x20, 0x20));
    QCOMPARE(image.pixelColor(1, 14), QColor(0xF5, 0x7C, 0x00));  // the band reaches the sides
    QCOMPARE(image.pixelColor(0, 7), QColor(0x20, 0x20, 0x20));   // …but not the round corners
  }

  void spinnerWhileLoading() {
    _server->on("GET", "/files/slow.png").hang();
    PosCompanyLogo logo(url("/files/slow.png"), std::nullopt, 28);
    logo.resize(28, 28);
    QVERIFY(_server->waitForRequests(1));
    QCOMPARE(logo.state(), PosCompanyLogo::State::loading);
    QCOMPARE(logo.spinnerSize(), 28 * 0.54);
    QTest::qWait(120);  // the ring has turned on
    // A small white ring in the middle, nothing white around it.
    const auto [inside, outside] = whiteInsideAndOutside(render(logo), logo.spinnerSize());
    QVERIFY(inside > 10);
    QCOMPARE(outside, 0);
  }

  void storeIconWithoutAPicture_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    QTest::newRow("not found") << "/files/missing.png" << 404;
    QTest::newRow("not a picture") << "/files/page.png" << 200;
  }
  void storeIconWithoutAPicture() {
    QFETCH(QString, path);
    QFETCH(int, status);
    _server->on("GET", path.toUtf8()).replyRaw(status, "<html>no</html>", "text/html");
    PosCompanyLogo logo(_server->apiUrl() + path, QStringLiteral("1"), 28);
    QVERIFY(_server->waitForRequests(1));
    QTRY_COMPARE(logo.state(), PosCompanyLogo::State::icon);
    // The white store icon fills the box beyond the spinner's.
    const auto [inside, outside] = whiteInsideAndOutside(render(logo), logo.spinnerSize());
    QVERIFY(inside > 0);
    QVERIFY(outside > 0);
  }

  void noAddressNoRequest() {
    PosCompanyLogo blank(QStringLiteral("  "), QStringLiteral("1"), 28);
    PosCompanyLogo none(std::nullopt, std::nullopt, 28);
    QCOMPARE(blank.state(), PosCompanyLogo::State::icon);
    QCOMPARE(none.state(), PosCompanyLogo::State::icon);
    QCOMPARE(blank.resolvedAddress(), std::nullopt);
    QTest::qWait(100);
    QVERIFY(_server->requests().isEmpty());
    QCOMPARE(blank.sizeHint(), QSize(28, 28));
  }
};

TAVORO_TEST_MAIN(TstCompanyLogo)
#include "tst_company_logo.moc"
