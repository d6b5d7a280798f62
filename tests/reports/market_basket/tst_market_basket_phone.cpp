// The market basket's phone body against the fake server at 390 × 844: the cards and their ids
// under the heading, the overview figures, the card's layout (numbered lines, the held rate and
// its bar, the whole-amount revenue, wrapping names), the empty state and its "Refresh", the error
// view and "Retry", the placeholders while the first run is held, a pull (one more run, the
// indicator while it lasts, the cards kept), a picture that lands repainting its card, and
// screenshots in both themes. The machine five hours behind UTC, the company on +08:00, so the
// heading's month is the company's.
#include "screens/admin/market_basket/market_basket_controller.h"
#include "screens/admin/market_basket/widgets/bundle_suggestion_card.h"
#include "screens/admin/market_basket/widgets/market_basket_overview.h"
#include "screens/admin/market_basket/widgets/market_basket_phone_body.h"

#include "app/helpers/app_clock.h"
#include "app/services/network_image_loader.h"
#include "auth_test_env.h"
#include "shared/helpers/text_helper.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "support/screenshots.h"
#include "test_registry.h"
#include "widgets/shared/scroll/pull_to_refresh.h"

#include <QBuffer>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace tavoro;
using namespace tavoro::test;

namespace {

const QByteArray kMbpPath = "/admin/5/analytics/market-basket/analyze";

Json mbpProduct(const QString& id, const QString& name, Json thumbnail = nullptr) {
  return Json{{"product_id", id.toStdString()}, {"name", name.toStdString()}, {"thumbnail_url", thumbnail}};
}

Json mbpBundle(std::vector<Json> products, int rate, double revenue) {
  return Json{{"products", Json(products)}, {"buy_rate", rate}, {"potential_revenue", revenue}};
}

Json mbpReply(std::vector<Json> bundles) {
  Json analysis{{"total_transactions", 1200}, {"unique_products", 48}, {"avg_basket_size", 2.5},
                {"rules", Json::array()}, {"suggested_bundles", Json(bundles)}};
  return Json{{"data", Json{{"analysis", analysis}}}};
}

Json mbpTwoBundles() {
  return mbpReply({mbpBundle({mbpProduct("1", "Bread"), mbpProduct("2", "Butter")}, 30, 1500.5),
                   mbpBundle({mbpProduct("3", "Fresh milk 1L"), mbpProduct("4", "Cereal"), mbpProduct("5", "Honey")},
                             25, 900)});
}

MarketBasketProduct mbpModelProduct(const QString& name) { return MarketBasketProduct{QString(), name, std::nullopt}; }

QStringList mbpIds(const QListView* list) {
  QStringList ids;
  for (int i = 0; i < list->model()->rowCount(); ++i)
    ids << list->model()->index(i, 0).data(ListRoles::automationId).toString();
  return ids;
}

QList<MarketBasketPhoneRowKind> mbpKinds(const MarketBasketPhoneModel* model) {
  QList<MarketBasketPhoneRowKind> kinds;
  for (const MarketBasketPhoneRow& row : model->rows()) kinds << row.kind;
  return kinds;
}

QByteArray mbpPng(const QColor& color) {
  QImage image(8, 8, QImage::Format_RGB32);
  image.fill(color);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// The light theme's look of a state, beside the themed screenshots.
void mbpShot(QWidget* window, const QString& what) {
  QVERIFY(QDir().mkpath(QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots")));
  Screenshots{QStringLiteral("market-basket")}.grab(window, what, {390, 844}, false);
}

int mbpPosts(const FakeRestServer& server) {
  int count = 0;
  for (const RecordedRequest& request : server.requests()) count += request.path == kMbpPath ? 1 : 0;
  return count;
}

}  // namespace

class TstMarketBasketPhone : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    _server = std::make_unique<FakeRestServer>();
    QVERIFY(useApiBase(_server->apiUrl()));
    _env = std::make_unique<AuthTestEnv>();
    signInStoreAdmin(*_env, 5);
    // Still 31 December on the machine, already January 2026 for the company.
    _clock = std::make_unique<ClockOverride>(QDateTime(QDate(2025, 12, 31), QTime(16, 30), Qt::UTC));
    QVERIFY(_cache.isValid());
    NetworkImageLoader::instance()->setCacheDirectory(_cache.filePath(QString::number(++_serial)));
    NetworkImageLoader::instance()->clearMemoryCache();
    _context = std::make_unique<QObject>();
    _open();
  }
  void cleanup() {
    _window.reset();
    _controller.reset();
    _context.reset();
    _clock.reset();
    _env.reset();
    _server.reset();
  }

  // One card per bundle in reply order with its rank, under a heading in the singular for one and
  // the plural otherwise, after the overview of the month's figures. A click on a card does
  // nothing.
  void cardsUnderTheHeading_data() {
    QTest::addColumn<int>("bundles");
    QTest::addColumn<QString>("heading");
    QTest::newRow("one") << 1 << "1 bundle suggestion for January 2026";
    QTest::newRow("two") << 2 << "2 bundle suggestions for January 2026";
  }
  void cardsUnderTheHeading() {
    QFETCH(int, bundles);
    QFETCH(QString, heading);
    Json reply = mbpTwoBundles();
    Json& replyBundles = reply["data"]["analysis"]["suggested_bundles"];
    while (int(replyBundles.size()) > bundles) replyBundles.erase(replyBundles.size() - 1);
    _server->on("POST", kMbpPath).reply(200, reply);
    QVERIFY(_body->list()->model()->rowCount() == 0);  // before the first run
    QVERIFY(awaitTask(_controller->init(_context.get())).finished);

    QStringList ids{QString(), QStringLiteral("market_basket_heading")};
    for (int rank = 1; rank <= bundles; ++rank) ids << QStringLiteral("bundle_card_%1").arg(rank);
    QCOMPARE(mbpIds(_body->list()), ids);
    QAbstractItemModel* model = _body->list()->model();
    QCOMPARE(model->index(1, 0).data(Qt::AccessibleTextRole).toString(), heading);
    QCOMPARE(model->index(2, 0).data(Qt::AccessibleTextRole).toString(),
             "Suggested bundle, 2 products customers buy together, #1, 1 Bread, 2 Butter, Buy-together rate 30%, "
             "Est. revenue " + TextHelper::moneyFormat(1501));

    auto* tiles = _window->findChild<MarketBasketOverview*>();
    QVERIFY(tiles && tiles->isVisible());
    QStringList figures;
    for (int i = 0; i < 3; ++i) {
      auto* tile = tiles->findChild<QWidget*>(QStringLiteral("market_basket_stat_%1").arg(i));
      QVERIFY(tile);
      figures << tile->accessibleName();
    }
    QCOMPARE(figures, (QStringList{"Transactions, 1,200", "Unique Products, 48", "Avg Basket, 2.50"}));

    const QRect card = _body->list()->visualRect(model->index(2, 0));
    QVERIFY(card.height() > 100);
    QTest::mouseClick(_body->list()->viewport(), Qt::LeftButton, {}, card.center());
    QTest::qWait(50);
    QCOMPARE(mbpPosts(*_server), 1);
    QCOMPARE(mbpIds(_body->list()), ids);
  }

  // The card's parts for a width: every product on its own numbered line in order (blank names
  // too), the rate held to 0..100 with the bar filled to it, the revenue rounded to whole before it
  // is formatted, a long name wrapping and pushing the card taller.
  void cardLayout_data() {
    QTest::addColumn<int>("rate");
    QTest::addColumn<QString>("rateText");
    QTest::addColumn<double>("filled");  // share of the bar's track
    QTest::newRow("above 100") << 150 << "100%" << 1.0;
    QTest::newRow("within") << 42 << "42%" << 0.42;
    QTest::newRow("below 0") << -5 << "0%" << 0.0;
  }
  void cardLayout() {
    QFETCH(int, rate);
    QFETCH(QString, rateText);
    QFETCH(double, filled);
    MarketBasketBundle bundle;
    bundle.products = {mbpModelProduct("Bread"), mbpModelProduct("  "), mbpModelProduct("Butter"),
                       mbpModelProduct("Jam"), mbpModelProduct("Milk")};
    bundle.buyRate = rate;
    bundle.potentialRevenue = 1234.56;
    const auto at = BundleSuggestionCard::layout(bundle, 3, 390);
    QCOMPARE(at.badgeText, QStringLiteral("#3"));
    QCOMPARE(at.subtitleText, QStringLiteral("5 products customers buy together"));
    QCOMPARE(int(at.lines.size()), 5);
    QStringList numbers, names;
    for (std::size_t i = 0; i < at.lines.size(); ++i) {
      numbers << at.lines[i].numberText;
      names << at.lines[i].nameText;
      if (i > 0) QVERIFY(at.lines[i].thumbnail.top() > at.lines[i - 1].thumbnail.bottom());
    }
    QCOMPARE(numbers, (QStringList{"1", "2", "3", "4", "5"}));
    QCOMPARE(names, (QStringList{"Bread", "  ", "Butter", "Jam", "Milk"}));
    QCOMPARE(at.rateText, rateText);
    QVERIFY(at.barTrack.width() > 40);
    QVERIFY(qAbs(at.barFill.width() - filled * at.barTrack.width()) <= 1);
    QCOMPARE(at.revenueText, TextHelper::moneyFormat(1235));
    QVERIFY(at.revenueText.endsWith(QStringLiteral("1,235.00")));
    // The footer stays in the card, the revenue right of the bar.
    QVERIFY(at.card.contains(at.revenueValue) && at.card.contains(at.rateValue));
    QVERIFY(at.barTrack.right() < at.revenueLabel.left());
    QVERIFY(at.card.bottom() < at.height);

    MarketBasketBundle wrapped = bundle;
    wrapped.products[2].name = QStringLiteral("Extra large family pack of whole wheat sandwich bread, sliced thin");
    const auto tall = BundleSuggestionCard::layout(wrapped, 3, 390);
    QVERIFY(tall.lines[2].name.height() > at.lines[2].name.height());
    QVERIFY(tall.height > at.height);
    QVERIFY(tall.lines[3].name.top() > tall.lines[2].name.bottom());
  }

  // No bundles: the overview and the empty state; its "Refresh" runs the analysis once more.
  void emptyStateRefreshes() {
    _server->on("POST", kMbpPath).reply(200, mbpReply({}));
    QVERIFY(awaitTask(_controller->init(_context.get())).finished);
    QCOMPARE(mbpKinds(_body->model()),
             (QList<MarketBasketPhoneRowKind>{MarketBasketPhoneRowKind::overview, MarketBasketPhoneRowKind::empty}));
    QStringList texts;
    for (auto* label : _window->findChildren<QLabel*>()) texts << label->text();
    QVERIFY(texts.contains("No bundle suggestions yet"));
    QVERIFY(texts.contains("Try another month or wait until you have more transactions for this store."));
    auto* refresh = _window->findChild<QPushButton*>(QStringLiteral("market_basket_refresh"));
    QVERIFY(refresh && refresh->isVisible());
    mbpShot(_window.get(), QStringLiteral("empty"));
    QTest::mouseClick(refresh, Qt::LeftButton);
    QTRY_COMPARE(mbpPosts(*_server), 2);
    QTRY_VERIFY(!_controller->isLoading());
    QCOMPARE(mbpPosts(*_server), 2);
  }

  // A failure without an earlier analysis: the error view with the controller's text; "Retry"
  // runs again and the cards replace it.
  void errorViewRetries() {
    _server->on("POST", kMbpPath).reply(500, Json{{"message", "Analysis service down"}});
    QVERIFY(awaitTask(_controller->init(_context.get())).finished);
    QCOMPARE(mbpKinds(_body->model()), QList<MarketBasketPhoneRowKind>{MarketBasketPhoneRowKind::error});
    QStringList texts;
    for (auto* label : _window->findChildren<QLabel*>()) texts << label->text();
    QVERIFY(texts.contains(MarketBasketController::kLoadFailed));
    // The view fills the list's height, so its text sits in the middle.
    QCOMPARE(_body->list()->visualRect(_body->model()->index(0)).height(), _body->list()->viewport()->height());
    auto* retry = _window->findChild<QPushButton*>(QStringLiteral("market_basket_retry"));
    QVERIFY(retry && retry->isVisible());
    mbpShot(_window.get(), QStringLiteral("error"));
    _server->on("POST", kMbpPath).reply(200, mbpTwoBundles());
    QTest::mouseClick(retry, Qt::LeftButton);
    QTRY_COMPARE(mbpIds(_body->list()).last(), QStringLiteral("bundle_card_2"));
    QCOMPARE(mbpPosts(*_server), 2);
    QVERIFY(!_window->findChild<QPushButton*>(QStringLiteral("market_basket_retry")));
  }

  // While the first run is held: the overview's empty boxes and two placeholder cards that are
  // not enabled; the reply replaces them.
  void placeholdersWhileTheFirstRunIsHeld() {
    _server->on("POST", kMbpPath).reply(200, mbpTwoBundles()).delay(std::chrono::milliseconds(600));
    auto run = _controller->init(_context.get());
    QTRY_VERIFY(_controller->isLoading());
    QCOMPARE(mbpKinds(_body->model()),
             (QList<MarketBasketPhoneRowKind>{MarketBasketPhoneRowKind::overviewPlaceholder,
                                              MarketBasketPhoneRowKind::cardPlaceholder,
                                              MarketBasketPhoneRowKind::cardPlaceholder}));
    QCOMPARE(_body->model()->flags(_body->model()->index(1)), Qt::NoItemFlags);
    QVERIFY(_window->findChild<QWidget*>(QStringLiteral("market_basket_stat_placeholder_2")));
    const QList<QRectF> bones = BundleSuggestionCard::placeholderBones(
        BundleSuggestionCard::layout(BundleSuggestionCard::placeholderBundle(), 1, 390));
    QVERIFY(bones.size() > 8);
    QCOMPARE(BundleSuggestionCard::placeholderBundle().products.at(1).name, QStringLiteral("Sample product B"));
    QVERIFY(awaitTask(std::move(run)).finished);
    QCOMPARE(mbpIds(_body->list()).last(), QStringLiteral("bundle_card_2"));
  }

  // A drag down from the top by more than the threshold runs the analysis once; the indicator
  // shows while it runs and the earlier cards stay meanwhile and after a failed reload.
  void pullReloadsKeepingTheCards() {
    _server->on("POST", kMbpPath).reply(200, mbpTwoBundles());
    QVERIFY(awaitTask(_controller->init(_context.get())).finished);
    const QStringList ids = mbpIds(_body->list());
    _server->on("POST", kMbpPath).reply(500, Json{{"message", "down"}}).delay(std::chrono::milliseconds(400));
    QWidget* viewport = _body->list()->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(195, 20));
    QTest::mouseMove(viewport, QPoint(195, 120));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(195, 120));
    QTRY_VERIFY(_controller->isLoading());
    QVERIFY(_body->pull()->isRefreshing());
    QVERIFY(_body->pull()->indicator()->isVisible());
    QCOMPARE(mbpIds(_body->list()), ids);
    QTRY_VERIFY(!_body->pull()->isRefreshing());
    QVERIFY(!_controller->isLoading());
    QCOMPARE(mbpPosts(*_server), 2);
    QCOMPARE(mbpIds(_body->list()), ids);
    // A short drag does nothing.
    QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(195, 20));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(195, 60));
    QTest::qWait(50);
    QCOMPARE(mbpPosts(*_server), 2);
  }

  // A product's picture is asked for once and its card repaints with it when it lands.
  void pictureRepaintsItsCard() {
    const QString address = _server->origin() + QStringLiteral("/uploads/red.png");
    _server->on("GET", "/uploads/red.png").replyRaw(200, mbpPng(QColor(255, 0, 0)), "image/png");
    _server->on("POST", kMbpPath)
        .reply(200, mbpReply({mbpBundle({mbpProduct("1", "Bread", address.toStdString()), mbpProduct("2", "Butter")},
                                        30, 100)}));
    QVERIFY(awaitTask(_controller->init(_context.get())).finished);
    const QModelIndex card = _body->model()->index(2);
    const QRect row = _body->list()->visualRect(card);
    const auto at = BundleSuggestionCard::layout(_body->model()->rowAt(2)->bundle, 1, row.width(), row.topLeft());
    QCOMPARE(at.lines.at(0).pictureAddress, address);
    const QPoint middle = at.lines.at(0).thumbnail.center();
    QTRY_COMPARE(_body->list()->viewport()->grab().toImage().pixelColor(middle), QColor(255, 0, 0));
    int gets = 0;
    for (const RecordedRequest& request : _server->requests()) gets += request.path == "/uploads/red.png" ? 1 : 0;
    QCOMPARE(gets, 1);
  }

  void screenshots() {
    QVERIFY(QDir().mkpath(QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots")));
    const Screenshots shots{QStringLiteral("market-basket")};
    for (const bool dark : {false, true}) {
      ThemeService theme;
      useScreenshotTheme(theme, dark);
      Json reply = mbpTwoBundles();
      reply["data"]["analysis"]["suggested_bundles"].push_back(
          mbpBundle({mbpProduct("6", "Extra large family pack of whole wheat sandwich bread"), mbpProduct("7", ""),
                     mbpProduct("8", "Peanut butter"), mbpProduct("9", "Strawberry jam"), mbpProduct("10", "Milk")},
                    150, 1234.56));
      _server->on("POST", kMbpPath).reply(200, reply).delay(std::chrono::milliseconds(500));
      _open();
      auto run = _controller->init(_context.get());
      QTRY_VERIFY(_controller->isLoading());
      shots.grab(_window.get(), QStringLiteral("loading"), {390, 844}, dark);
      QVERIFY(awaitTask(std::move(run)).finished);
      shots.grab(_window.get(), QStringLiteral("cards"), {390, 844}, dark);
      _body->list()->scrollToBottom();
      shots.grab(_window.get(), QStringLiteral("cards-end"), {390, 844}, dark);
    }
    ThemeService light;
    useScreenshotTheme(light, false);
  }

 private:
  // A new controller and body in a 390 × 844 window.
  void _open() {
    _window.reset();
    _controller = std::make_unique<MarketBasketController>();
    _window = std::make_unique<QWidget>();
    auto* column = new QVBoxLayout(_window.get());
    column->setContentsMargins(0, 0, 0, 0);
    _body = new MarketBasketPhoneBody(_controller.get(), _window.get());
    column->addWidget(_body);
    _window->resize(390, 844);
    _window->show();
    QVERIFY(QTest::qWaitForWindowExposed(_window.get()));
  }

  std::unique_ptr<FakeRestServer> _server;
  std::unique_ptr<AuthTestEnv> _env;
  std::unique_ptr<ClockOverride> _clock;
  std::unique_ptr<QObject> _context;
  std::unique_ptr<MarketBasketController> _controller;
  std::unique_ptr<QWidget> _window;
  MarketBasketPhoneBody* _body = nullptr;
  QTemporaryDir _cache;
  int _serial = 0;
};

TAVORO_TEST_MAIN(TstMarketBasketPhone)
#include "tst_market_basket_phone.moc"
