/*
 * Checks how product pictures are coloured, measured, loaded and cached, and how list titles are
 * cut. The thumbnails get their pictures through one process-wide NetworkImageLoader, which talks
 * to a fake local server created anew for every test. A test registers an answer, builds a
 * thumbnail and follows its state from loading to loaded or placeholder. Because the loader
 * outlives the tests, init() gives it a new cache directory and empties its memory, and request
 * counts are compared with a value taken beforehand.
 */
#include "app/interceptor/api/api_interceptor.h"
#include "app/services/network_image_loader.h"
#include "fake_rest_server.h"
#include "test_registry.h"
#include "widgets/shared/catalog/product_list_title.h"
#include "widgets/shared/catalog/product_thumbnail.h"

#include <QBuffer>
#include <QHBoxLayout>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace tavoro;
using tavoro::test::FakeRestServer;

namespace {

// Encodes a plain picture in memory, so the server has real image bytes to send. The format is
// named explicitly because a buffer has no file name from which it could be derived.
QByteArray pngBytes(QSize size, QColor color) {
  QImage image(size, QImage::Format_ARGB32);
  image.fill(color);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

}  // namespace

class TestProductThumbnail : public QObject {
  Q_OBJECT

  QTemporaryDir _cacheDir;
  std::unique_ptr<FakeRestServer> _server;

  // Valid only between init() and cleanup(), as it reads the address of the current server. The
  // path brings its own leading slash.
  QString url(const char* path) const { return _server->apiUrl() + QLatin1String(path); }

 private slots:
  void init() {
    _server = std::make_unique<FakeRestServer>();
    // Both caches have to be renewed: a picture left on disk or in memory would be served without
    // a request and upset the counts.
    NetworkImageLoader::instance()->setCacheDirectory(_cacheDir.path() + QStringLiteral("/") +
                                                      QString::number(QDateTime::currentMSecsSinceEpoch()));
    NetworkImageLoader::instance()->clearMemoryCache();
  }
  void cleanup() { _server.reset(); }

  void stableHashAndPalette_data() {
    // A QVariant column allows a number, a text and no id at all. An invalid variant means "no
    // id", and the name is hashed in its place.
    QTest::addColumn<QVariant>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRgb>("colour");
    // h("12") = (5381·33 + '1')·33 + '2' = 5861576; mod 9 = 2.
    QTest::newRow("id 12") << QVariant(12) << "Coffee" << QRgb(0xFFCE93D8);
    // The id is hashed as text and the name plays no part when there is one, so 12 and "12" get
    // the same colour for different products.
    QTest::newRow("id 12 as text, other name") << QVariant(QStringLiteral("12")) << "Tea" << QRgb(0xFFCE93D8);
    QTest::newRow("name abc") << QVariant() << "abc" << QRgb(0xFF9FA8DA);
    // With nothing to hash, the start value 5381 remains; 5381 mod 9 = 8 picks the last palette
    // entry.
    QTest::newRow("empty name, no id") << QVariant() << "" << QRgb(0xFFBCAAA4);
    // h("1") = 177622 → 7; h("7") = 177628 → 4; h("0") = 177621 → 6.
    QTest::newRow("id 1") << QVariant(1) << "x" << QRgb(0xFFFFCC80);
    QTest::newRow("id 7") << QVariant(7) << "x" << QRgb(0xFF80DEEA);
    QTest::newRow("id 0 is an id, not absent") << QVariant(0) << "abc" << QRgb(0xFFFFE082);
  }
  void stableHashAndPalette() {
    QFETCH(QVariant, id);
    QFETCH(QString, name);
    QFETCH(QRgb, colour);
    QCOMPARE(ProductThumbnail::backgroundFor(id, name).rgba(), colour);
  }

  void hashKeepsThirtyOneBits() {
    QCOMPARE(ProductThumbnail::stableHash(QString()), 5381);
    // Step by step: 5381·33 + 97 = 177670, then ·33 + 98 = 5863208, then ·33 + 99 = 193485963.
    QCOMPARE(ProductThumbnail::stableHash(QStringLiteral("abc")), 193485963);
    // A long seed overflows 32 bits many times; every step keeps 31.
    const QString longSeed(500, QLatin1Char('z'));
    // The expected value is computed in 64 bits. h stays below 2^31 before a step, so multiplying
    // by 33 and adding a character cannot overflow, and the remainder keeps exactly the low 31
    // bits. The result always fits a non-negative int.
    quint64 h = 5381;
    for (QChar c : longSeed) h = (h * 33 + c.unicode()) % (1ull << 31);
    QCOMPARE(ProductThumbnail::stableHash(longSeed), int(h));
    QVERIFY(ProductThumbnail::stableHash(longSeed) >= 0);
  }

  void iconColourByLuminance() {
    // These are named after the tile and not the icon: light is the translucent black icon for
    // light tiles, dark the translucent white one for dark tiles.
    const QColor light(0, 0, 0, qRound(0.54 * 255));
    const QColor dark(255, 255, 255, qRound(0.70 * 255));
    const QList<QColor>& palette = ProductThumbnail::placeholderPalette();
    // Listed in palette order, one entry per colour. The loop runs over the palette, so a colour
    // added there needs an entry here.
    const QList<QColor> expected{dark, dark, dark, dark, light, light, light, light, dark};
    for (int i = 0; i < palette.size(); ++i)
      QCOMPARE(ProductThumbnail::_iconColorForBg(palette.at(i)), expected.at(i));
  }

  void sizeClamps_data() {
    QTest::addColumn<double>("size");  // < 0: none
    QTest::addColumn<QSize>("available");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("indicator");
    // Icon and indicator level off at both ends: a 120 high box gives the same 40 and 28 as a
    // square of 168, and a square of 20 still gets 16 and 12. In between, 48 gives 20 and 13.
    QTest::newRow("fills 300x120") << -1.0 << QSize(300, 120) << QSize(300, 120) << 40 << 28;
    QTest::newRow("size 20 stays 20") << 20.0 << QSize() << QSize(20, 20) << 16 << 12;
    QTest::newRow("size 48") << 48.0 << QSize() << QSize(48, 48) << 20 << 13;
    QTest::newRow("size 168") << 168.0 << QSize() << QSize(168, 168) << 40 << 28;
    // QWIDGETSIZE_MAX is Qt's "no limit", which is no usable measure, so the box falls back to 48
    // by 48.
    QTest::newRow("unbounded") << -1.0 << QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX) << QSize(48, 48) << 20 << 13;
  }
  void sizeClamps() {
    QFETCH(double, size);
    QFETCH(QSize, available);
    QFETCH(QSize, box);
    QFETCH(int, icon);
    QFETCH(int, indicator);
    const auto m = ProductThumbnail::metricsFor(size < 0 ? std::nullopt : std::optional<qreal>(size),
                                                available);
    QCOMPARE(m.box, box);
    QCOMPARE(m.iconSize, icon);
    QCOMPARE(m.indicatorSize, indicator);
  }

  void unsizedThumbnailFillsItsBox() {
    QWidget holder;
    holder.resize(300, 120);
    auto* layout = new QHBoxLayout(&holder);
    // Without this the layout's default margins would take their share and the thumbnail would not
    // reach 300x120.
    layout->setContentsMargins(0, 0, 0, 0);
    auto* thumb = new ProductThumbnail(std::nullopt, QStringLiteral("Rice"));
    layout->addWidget(thumb);
    holder.show();
    QVERIFY(QTest::qWaitForWindowExposed(&holder));
    QCOMPARE(thumb->size(), QSize(300, 120));
    QCOMPARE(thumb->metrics().iconSize, 40);
    // The hint stays at the fallback size even though the layout has stretched the widget.
    QCOMPARE(thumb->sizeHint(), QSize(48, 48));
    ProductThumbnail sized(std::nullopt, QStringLiteral("Rice"), {}, 20.0);
    QCOMPARE(sized.size(), QSize(20, 20));
  }

  void blankUrlMakesNoRequest_data() {
    QTest::addColumn<QString>("address");  // "<none>" for none
    QTest::newRow("none") << "<none>";
    QTest::newRow("empty") << "";
    QTest::newRow("spaces") << "   ";
  }
  void blankUrlMakesNoRequest() {
    QFETCH(QString, address);
    // The counter belongs to the shared loader and runs on from test to test, so what matters is
    // the difference and not its value.
    const int before = NetworkImageLoader::instance()->requestsStarted();
    ProductThumbnail thumb(address == QLatin1String("<none>") ? std::nullopt
                                                              : std::optional<QString>(address),
                           QStringLiteral("Rice"), 5, 48.0);
    // Checked right after construction, with no event loop in between: a blank address has to be
    // recognised in the constructor.
    QCOMPARE(thumb.state(), ProductThumbnail::State::placeholder);
    QCOMPARE(NetworkImageLoader::instance()->requestsStarted(), before);
  }

  void pictureLoadsWithoutTokenAndIsCached() {
    // A token is made available on purpose; otherwise a missing Authorization header would prove
    // nothing. It is taken away again at the end because the interceptor is shared.
    ApiInterceptor::instance().setAccessTokenProvider([] { return QStringLiteral("session-secret"); });
    _server->on("GET", "/img/rice.png").replyRaw(200, pngBytes({8, 6}, Qt::red), "image/png");

    ProductThumbnail first(url("/img/rice.png"), QStringLiteral("Rice"), 3, 48.0);
    QCOMPARE(first.state(), ProductThumbnail::State::loading);
    QTRY_COMPARE(first.state(), ProductThumbnail::State::loaded);
    QCOMPARE(_server->requests().size(), 1);
    const auto request = _server->requests().first();
    QVERIFY(!request.hasHeader("Authorization"));
    QVERIFY(!request.hasHeader("Cookie"));

    // A second control for the same picture is served from the cache, at once.
    ProductThumbnail second(url("/img/rice.png"), QStringLiteral("Rice"), 3, 32.0);
    QCOMPARE(second.state(), ProductThumbnail::State::loaded);
    // Gives a stray second request time to reach the server before the requests are counted.
    QTest::qWait(50);
    QCOMPARE(_server->requests().size(), 1);
    ApiInterceptor::instance().setAccessTokenProvider({});
  }

  void concurrentRequestsShareOneDownload() {
    // The delay keeps the first download open while the second thumbnail is built, so the second
    // finds it running and has to join it.
    _server->on("GET", "/img/slow.png")
        .replyRaw(200, pngBytes({4, 4}, Qt::blue), "image/png")
        .delay(std::chrono::milliseconds(150));
    ProductThumbnail a(url("/img/slow.png"), QStringLiteral("A"), 1, 48.0);
    ProductThumbnail b(url("/img/slow.png"), QStringLiteral("B"), 2, 48.0);
    QTRY_COMPARE(a.state(), ProductThumbnail::State::loaded);
    QTRY_COMPARE(b.state(), ProductThumbnail::State::loaded);
    QCOMPARE(_server->requests().size(), 1);
  }

  void failedAnswersShowThePlaceholder_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("type");
    QTest::newRow("404") << 404 << QByteArray("{\"message\":\"Not found\"}") << QByteArray("application/json");
    // The status decides before the content does: the body is a valid picture, but a 500 must not
    // be shown. The two rows after it are the reverse, a good status with bytes that are no
    // picture.
    QTest::newRow("500 with a picture") << 500 << pngBytes({4, 4}, Qt::green) << QByteArray("image/png");
    QTest::newRow("garbage labelled png") << 200 << QByteArray("\x89PNG not really") << QByteArray("image/png");
    QTest::newRow("html page") << 200 << QByteArray("<html>oops</html>") << QByteArray("text/html");
  }
  void failedAnswersShowThePlaceholder() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, type);
    _server->on("GET", "/img/bad").replyRaw(status, body, type);
    ProductThumbnail thumb(url("/img/bad"), QStringLiteral("Bad"), 9, 48.0);
    QCOMPARE(thumb.state(), ProductThumbnail::State::loading);
    QVERIFY(_server->waitForRequests(1));
    QTRY_COMPARE(thumb.state(), ProductThumbnail::State::placeholder);
    // A failure is not cached: the next control asks again.
    ProductThumbnail again(url("/img/bad"), QStringLiteral("Bad"), 9, 48.0);
    // The server counts from the start of the test, so 2 means one request from each thumbnail.
    QVERIFY(_server->waitForRequests(2));
    QTRY_COMPARE(again.state(), ProductThumbnail::State::placeholder);
  }

  void deadServerAndOtherSchemesFail() {
    const QString dead = QStringLiteral("http://127.0.0.1:1/img.png");
    ProductThumbnail thumb(dead, QStringLiteral("Dead"), 4, 48.0);
    QTRY_COMPARE(thumb.state(), ProductThumbnail::State::placeholder);
    // Read after the dead address has been dealt with, so that its own request is not counted
    // against the file address below.
    const int before = NetworkImageLoader::instance()->requestsStarted();
    ProductThumbnail local(QStringLiteral("file:///etc/hostname"), QStringLiteral("Local"), 4, 48.0);
    // A file address is refused in the constructor, without passing through the loading state.
    QCOMPARE(local.state(), ProductThumbnail::State::placeholder);
    QCOMPARE(NetworkImageLoader::instance()->requestsStarted(), before);
  }

  void answerForAGoneWidgetIsDropped() {
    _server->on("GET", "/img/late.png")
        .replyRaw(200, pngBytes({4, 4}, Qt::red), "image/png")
        .delay(std::chrono::milliseconds(300));
    bool called = false;
    {
      auto* receiver = new QObject;
      // The receiver ties the callback to its lifetime: once it is deleted, the callback must not
      // run.
      NetworkImageLoader::instance()->load(QUrl(url("/img/late.png")), receiver,
                                           [&](const QImage&) { called = true; });
      auto thumb = std::make_unique<ProductThumbnail>(url("/img/late.png"), QStringLiteral("Late"),
                                                      1, 48.0);
      // Both waiters may go only after the request has reached the server, so that a running
      // download is given up and not one that never began.
      QVERIFY(_server->waitForRequests(1));
      // The plain receiver and the thumbnail asked for the same address and share one download.
      QCOMPARE(NetworkImageLoader::instance()->pendingDownloads(), 1);
      delete receiver;
      thumb.reset();
    }
    // Nobody waits any more: the download is given up and no callback runs.
    QTRY_COMPARE(NetworkImageLoader::instance()->pendingDownloads(), 0);
    // Longer than the 300 ms the server holds its answer, so a late delivery would have shown up
    // by now.
    QTest::qWait(400);
    QVERIFY(!called);
  }

  void newAddressOvertakesTheOld() {
    _server->on("GET", "/img/old.png")
        .replyRaw(200, pngBytes({4, 4}, Qt::red), "image/png")
        .delay(std::chrono::milliseconds(250));
    // The new address answers at once with a failure, so the two outcomes differ: a placeholder if
    // the new address counts, loaded if the old picture slipped in.
    _server->on("GET", "/img/new.png").replyRaw(404, "{}", "application/json");
    ProductThumbnail thumb(url("/img/old.png"), QStringLiteral("P"), 1, 48.0);
    thumb.setImageUrl(url("/img/new.png"));
    QTRY_COMPARE(thumb.state(), ProductThumbnail::State::placeholder);
    // Outlasts the 250 ms delay of the old picture.
    QTest::qWait(350);
    // The late picture of the old address does not replace the new answer.
    QCOMPARE(thumb.state(), ProductThumbnail::State::placeholder);
  }

  void listTitleLinesAndInfo() {
    QWidget holder;
    auto* layout = new QHBoxLayout(&holder);
    const QString longTitle = QStringLiteral("Premium jasmine rice, five kilogram sack, harvest of the year");
    int taps = 0;
    // The last argument is the number of lines allowed. The callback decides whether there is an
    // info button: this title has one, the next passes an empty callback and gets none.
    auto* one = new ProductListTitle(longTitle, Qt::black, [&] { ++taps; }, 14.0, 1);
    auto* two = new ProductListTitle(longTitle, Qt::black, {}, 14.0, 2);
    layout->addWidget(one);
    layout->addWidget(two);
    // Two titles share 360 pixels, so the long text fits neither one line nor two and both must
    // end in an ellipsis.
    holder.resize(360, 100);
    holder.show();
    QVERIFY(QTest::qWaitForWindowExposed(&holder));
    QCOMPARE(one->shownLines().size(), 1);
    QVERIFY(one->shownLines().first().endsWith(QChar(0x2026)));
    QCOMPARE(two->shownLines().size(), 2);
    QVERIFY(two->shownLines().last().endsWith(QChar(0x2026)));
    QVERIFY(!two->infoButton());
    QVERIFY(one->infoButton());
    QTest::mouseClick(one->infoButton(), Qt::LeftButton);
    QCOMPARE(taps, 1);
    // A short title fits on one line without an ellipsis.
    ProductListTitle shortTitle(QStringLiteral("Rice"), Qt::black, {}, 14.0, 2);
    shortTitle.resize(300, 40);
    QCOMPARE(shortTitle.shownLines(), QStringList{QStringLiteral("Rice")});
  }

  void listThumbnailTrimsAndUsesItsSeed() {
    ProductListThumbnail blank(QStringLiteral("  "), QStringLiteral("Rice"), 12);
    QCOMPARE(blank.state(), ProductThumbnail::State::placeholder);
    // Seed 12 gives the same tile colour as product id 12 in the palette table, so list and
    // thumbnail agree for a product.
    QCOMPARE(blank.tileColor().rgba(), QRgb(0xFFCE93D8));
    QCOMPARE(blank.metrics().iconSize, 32);
    _server->on("GET", "/img/list.png").replyRaw(200, pngBytes({4, 4}, Qt::red), "image/png");
    // The spaces around the address have to be trimmed before loading, or the request would not
    // match the registered path.
    ProductListThumbnail padded(QStringLiteral(" ") + url("/img/list.png") + QStringLiteral(" "),
                                QStringLiteral("Rice"), 12);
    QTRY_COMPARE(padded.state(), ProductThumbnail::State::loaded);
  }
};

TAVORO_TEST_MAIN(TestProductThumbnail)
#include "tst_product_thumbnail.moc"
