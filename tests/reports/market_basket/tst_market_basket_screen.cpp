// The market basket page with desktop chrome against the fake server, driven by object names: the
// bar (the company's label over the subtitle, the breadcrumb's own name, the month chip and
// picker), the table's cells (ranks, three pictures and "+N more", the rate held at 100, the
// counts line, money with cents), the search and its ranks, a reload over a result (no loading
// row, the month controls off, the rows kept after a failure with the error as the empty text),
// the error views with "Retry", an analysis without bundles; screenshots. The machine five hours
// behind UTC, the company on +08:00 (the clock is already in the company's January).
#include "screens/admin/market_basket/market_basket_screen.h"
#include "screens/admin/market_basket/widgets/market_basket_desktop_body.h"

#include "app/helpers/app_clock.h"
#include "app/services/theme_service.h"
#include "auth_test_env.h"
#include "shared/helpers/format_helper.h"
#include "support/screenshots.h"
#include "support/server_window_test_env.h"
#include "test_registry.h"
#include "widgets/desktop/datatable/app_data_table.h"
#include "widgets/desktop/datatable/app_data_table_model.h"
#include "widgets/shared/app_bar/app_bar_breadcrumb.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/date_range/app_date_range_picker.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/filters/active_filters_bar.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// The 5 is the same number init() passes to signInStoreAdmin, and each fake reply in this test is
// registered under this path, so the two have to change together.
const QByteArray kMbsPath = "/admin/5/analytics/market-basket/analyze";

// The null thumbnail gives the page no picture address to fetch, so the request totals checked in
// searchKeepsRanks and errorViews count analysis posts alone.
Json mbsProduct(const std::string& id, const std::string& name) {
  return Json{{"product_id", id}, {"name", name}, {"thumbnail_url", nullptr}};
}

// 200 orders: "Fresh milk" with bread, a five-product bundle with a blank name, a rate of 150.
Json mbsAnalysis() {
  Json five = Json::array();
  // Six products go in, one of them named with a single blank. barAndCells expects five names in
  // the cell, so the blank one must be dropped from the names.
  for (const char* name : {"Rice", "Oil", " ", "Salt", "Soy sauce", "Vinegar"}) five.push_back(mbsProduct(name, name));
  // The three rates cover the edges of the rate column: 150 is above the limit, 12 is ordinary and
  // 0 has no buyers. The last bundle leaves out potential_revenue, so parsing has to accept a
  // bundle without it for three rows to appear.
  return Json{{"data",
               Json{{"analysis",
                     Json{{"total_transactions", 200},
                          {"unique_products", 61},
                          {"avg_basket_size", 2.5},
                          {"suggested_bundles",
                           Json::array({Json{{"products", Json::array({mbsProduct("1", "Fresh milk"),
                                                                       mbsProduct("2", "Bread")})},
                                             {"buy_rate", 150},
                                             {"potential_revenue", 1234.5}},
                                        Json{{"products", five}, {"buy_rate", 12}, {"potential_revenue", 88}},
                                        Json{{"products", Json::array({mbsProduct("3", "Coffee"),
                                                                       mbsProduct("4", "Milk powder")})},
                                             {"buy_rate", 0}}})}}}}}};
}

// The analysis is present and just its bundle list is empty. That makes it a normal result with an
// empty table, unlike the reply without an analysis in errorViews, which brings up the error view.
Json mbsWithoutBundles() {
  return Json{{"data", Json{{"analysis", Json{{"total_transactions", 3}, {"unique_products", 2},
                                              {"avg_basket_size", 1}, {"suggested_bundles", Json::array()}}}}}};
}

}  // namespace

// Each test registers its reply before open(), because opening the page is what posts the analysis
// request. A later on() for the same path sets the answer for the next load.
class TstMarketBasketScreen : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs this before each test function and each data row, so no request count, clock or
  // sign-in carries over from one to the next.
  void init() {
    startServerAndWindow(_server, _window);
    _env = std::make_unique<AuthTestEnv>();
    signInStoreAdmin(*_env, 5);
    AuthStoreOption option;
    // The label given to this module is the one barAndCells expects as the bar's title, while the
    // breadcrumb keeps its own text.
    option.effectiveModules = {QStringLiteral("analytics")};
    option.moduleLabels = {{QStringLiteral("analytics"), QStringLiteral("Basket Insights")}};
    _env->auth().applyModulesFromStoreOption(option, false);
    // 16:30 UTC on 31 December is 1 January 00:30 for the company.
    _clock = std::make_unique<ClockOverride>(QDateTime(QDate(2025, 12, 31), QTime(16, 30), Qt::UTC));
    // open() adds the screen to this layout through _window->layout(), so it must exist before any
    // test body runs. Without margins the page reaches the window's edges.
    auto* layout = new QVBoxLayout(_window.get());
    layout->setContentsMargins(0, 0, 0, 0);
  }
  // Takes things down in the reverse order of init() and open(), so the page goes while its clock,
  // sign-in, window and server still exist.
  void cleanup() {
    // The window is the screen's parent and would delete it too. Deleting the screen first removes
    // it from the window, so it is destroyed once. After screenshots() the pointer is already null
    // and the delete does nothing.
    delete _screen;
    _screen = nullptr;
    _clock.reset();
    _env.reset();
    _window.reset();
    _server.reset();
  }

  void barAndCells() {
    _server->on("POST", kMbsPath).reply(200, mbsAnalysis());
    open();
    QVERIFY(_server->waitForRequests(1));
    // The body is compared as text, so the order of the keys counts as well. A month taken from
    // the machine's clock would send 2025 and 12 here.
    QCOMPARE(_server->lastRequest().json().dump(), std::string(R"({"year":2026,"month":1})"));
    QTRY_COMPARE(model()->rowCount(), 3);

    auto* title = _screen->findChild<AppBarTitle*>(QStringLiteral("market_basket_title"));
    QVERIFY(title);
    QCOMPARE(title->titleLabel()->text(), QStringLiteral("Basket Insights"));
    QCOMPARE(title->subtitleLabel()->text(), QStringLiteral("Products often bought together"));
    auto* crumbs = _screen->findChild<AppBreadcrumb*>(QStringLiteral("market_basket_breadcrumb"));
    QVERIFY(crumbs && crumbs->isVisible());
    QCOMPARE(crumbs->items().size(), 1);
    QCOMPARE(crumbs->items().first().label, QStringLiteral("Market Basket"));
    QCOMPARE(chipTexts(), QStringList({QStringLiteral("Month: January 2026")}));
    auto* picker = _screen->findChild<AppDateRangePicker*>(QStringLiteral("market_basket_month_picker"));
    QVERIFY(picker && picker->isVisible() && picker->isEnabled());
    QCOMPARE(picker->value(), AppDateRange(QDate(2026, 1, 1), QDate(2026, 1, 31)));
    // The button has to exist, as the lookup is dereferenced directly, but it stays hidden while
    // the picker holds the month.
    QVERIFY(!_screen->findChild<QWidget*>(QStringLiteral("market_basket_month_button"))->isVisible());

    // Ranks; the rate held at 100 with the orders line; pictures and names; money with cents.
    QCOMPARE(cell(0, 0).title, QStringLiteral("1"));
    QCOMPARE(cell(0, 2).title, QStringLiteral("100% of baskets"));
    // 150 % of 200 would be 300 orders; the count stops at the 200 there are.
    QCOMPARE(cell(0, 2).subtitle, std::optional<QString>(QStringLiteral("200 of 200 orders")));
    QCOMPARE(cell(2, 2).title, QStringLiteral("0% of baskets"));
    // A rate of 0 gives no buyers, and the cell then has no counts line at all instead of "0 of
    // 200 orders".
    QVERIFY(!cell(2, 2).subtitle.has_value());
    // The pictures stop at three although the bundle has six products, while the cell still
    // carries all five names that are not blank.
    QCOMPARE(cell(1, 1).thumbnails.size(), 3);
    QCOMPARE(cell(1, 1).items, QStringList({"Rice", "Oil", "Salt", "Soy sauce", "Vinegar"}));
    // The formatter supplies the expected text, so the check does not fix the currency sign; the
    // next line pins the two decimals on their own.
    QCOMPARE(cell(0, 3).title, FormatHelper::currency(1234.5));
    QVERIFY(cell(0, 3).title.endsWith(QStringLiteral(".50")));
  }

  void searchKeepsRanks() {
    _server->on("POST", kMbsPath).reply(200, mbsAnalysis());
    open();
    QTRY_COMPARE(model()->rowCount(), 3);
    QLineEdit* search = table()->searchInput();
    QCOMPARE(search->placeholderText(), QStringLiteral("Search products in bundles..."));
    // The keyword is typed with blanks around it and in upper case. It must match "Fresh milk"
    // (rank 1) and "Milk powder" (rank 3), and the controller must hold it trimmed but with its
    // case unchanged.
    QTest::keyClicks(search, QStringLiteral("  MILK "));
    // This wait has to stay shorter than the table's typing pause; with a pause under 200 ms the
    // rows would already be filtered at the next check.
    QTest::qWait(200);
    QCOMPARE(model()->rowCount(), 3);  // still within the table's pause
    QTRY_COMPARE(model()->rowCount(), 2);
    QCOMPARE(cell(0, 0).title, QStringLiteral("1"));
    QCOMPARE(cell(1, 0).title, QStringLiteral("3"));
    QCOMPARE(_screen->controller()->searchKeyword(), QStringLiteral("MILK"));

    // A word no name holds: no rows and the standard empty text.
    search->selectAll();
    // With the old text selected, the typing replaces it, so the keyword is "zzz" and not an
    // addition to "MILK".
    QTest::keyClicks(search, QStringLiteral("zzz"));
    QTest::keyClick(search, Qt::Key_Return);
    QTRY_COMPARE(model()->rowCount(), 0);
    QTRY_COMPARE(stateText(), MarketBasketDesktopBody::emptyText);
    // Both searches filtered the analysis already loaded; neither asked the server again.
    QCOMPARE(_server->requests().size(), 1);
  }

  void reloadOverResult() {
    _server->on("POST", kMbsPath).reply(200, mbsAnalysis());
    open();
    QTRY_COMPARE(model()->rowCount(), 3);

    // While the reload runs: the rows stay, no loading row, the month control is off.
    _server->on("POST", kMbsPath).reply(500, Json{{"message", "Boom"}}).delay(std::chrono::milliseconds(400));
    auto* picker = _screen->findChild<AppDateRangePicker*>(QStringLiteral("market_basket_month_picker"));
    auto* refresh = _screen->findChild<QWidget*>(QStringLiteral("market_basket_refresh_action"));
    QVERIFY(refresh);
    // The object name belongs to the action's outer widget, and the part that takes the click is a
    // button inside it.
    QAbstractButton* button = refresh->findChild<QAbstractButton*>();
    QVERIFY(button);
    button->click();
    QTRY_VERIFY(_screen->controller()->isLoading());
    // Gives the widgets time to take over the loading state. It must stay well under the reply's
    // 400 ms delay, or the reload would be over before the checks below.
    QTest::qWait(50);
    QVERIFY(!picker->isEnabled());
    QCOMPARE(model()->rowCount(), 3);
    QVERIFY(!table()->findChild<QWidget*>(QStringLiteral("datatable_state"))->isVisible());

    // After the failure: the rows kept; the error is the empty text, seen only without rows.
    QTRY_VERIFY(!_screen->controller()->isLoading());
    // The controller's flag can drop before the widgets have followed, and the checks below look
    // once without retrying.
    QTest::qWait(20);
    QVERIFY(picker->isEnabled());
    QCOMPARE(model()->rowCount(), 3);
    // The earlier result is still held, so the failure does not replace the table with the error
    // view.
    QVERIFY(!_screen->desktopBody()->errorView());
    // Filtering out all rows uncovers the state text, which now holds the load error instead of
    // the usual empty text.
    QTest::keyClicks(table()->searchInput(), QStringLiteral("zzz"));
    QTest::keyClick(table()->searchInput(), Qt::Key_Return);
    QTRY_COMPARE(model()->rowCount(), 0);
    QTRY_COMPARE(stateText(), QStringLiteral("Failed to load market basket analysis"));
  }

  void errorViews_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("text");
    // The page shows its own wording; the server's "Boom" is not what the user reads.
    QTest::newRow("failed request") << 500 << R"({"message":"Boom"})" << "Failed to load market basket analysis";
    // The request succeeds, but an array in place of the data object holds no analysis, which has
    // a text of its own.
    QTest::newRow("no analysis") << 200 << R"({"data":[]})" << "No analysis data available";
  }
  void errorViews() {
    QFETCH(int, status);
    QFETCH(QString, reply);
    QFETCH(QString, text);
    _server->on("POST", kMbsPath).reply(status, Json::parse(reply.toStdString()));
    open();
    // errorView() is null until a load has failed, so the pointer is tested before its visibility.
    QTRY_VERIFY(_screen->desktopBody()->errorView() && _screen->desktopBody()->errorView()->isVisible());
    QWidget* view = _screen->desktopBody()->errorView();
    QStringList labels;
    // Collecting all label texts lets a failed check print what the view showed instead.
    for (QLabel* label : view->findChildren<QLabel*>()) labels << label->text();
    QVERIFY2(labels.contains(text), qPrintable(labels.join(QLatin1Char('|'))));
    // "Retry" runs the analysis again; a good answer brings the table back.
    _server->on("POST", kMbsPath).reply(200, mbsAnalysis());
    auto* retry = view->findChild<QAbstractButton*>(QStringLiteral("market_basket_retry"));
    QVERIFY(retry);
    // A good answer removes the error view, so neither view nor retry may be used after this click
    // has been answered.
    QTest::mouseClick(retry, Qt::LeftButton);
    QTRY_COMPARE(_server->requests().size(), 2);
    QTRY_COMPARE(model()->rowCount(), 3);
    QVERIFY(!_screen->desktopBody()->errorView());
  }

  void analysisWithoutBundles() {
    _server->on("POST", kMbsPath).reply(200, mbsWithoutBundles());
    open();
    // Waits for the result itself, since an empty table alone would look the same before the reply
    // arrived.
    QTRY_VERIFY(_screen->controller()->analysis().has_value());
    QTRY_COMPARE(stateText(), MarketBasketDesktopBody::emptyText);
    QVERIFY(_screen->findChild<QWidget*>(QStringLiteral("market_basket_overview"))->isVisible());
    QCOMPARE(model()->rowCount(), 0);
  }

  void screenshots() {
    _server->on("POST", kMbsPath).reply(200, mbsAnalysis());
    ThemeService theme;
    const Screenshots shots{QStringLiteral("market-basket-table")};
    QVERIFY(QDir().mkpath(QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots")));
    for (const bool dark : {false, true}) {
      useScreenshotTheme(theme, dark);
      open();
      QTRY_COMPARE(model()->rowCount(), 3);
      QTest::qWait(300);
      shots.grab(_window.get(), QStringLiteral("bundles"), QSize(1366, 768), dark);
      // Without this the second pass would add another screen beside the first in the same layout.
      // The null keeps cleanup() from deleting it again.
      delete _screen;
      _screen = nullptr;
    }
    // Puts the light theme back so that tests run afterwards do not start in the dark one.
    useScreenshotTheme(theme, false);
  }

 private:
  // Must run before table(), model(), cell() and stateText(), which go through desktopBody()
  // without a null check; hence the wait for it at the end.
  void open() {
    _screen = new MarketBasketScreen(_window.get());
    _window->layout()->addWidget(_screen);
    _screen->show();
    QTRY_VERIFY(_screen->desktopBody() != nullptr);
  }
  AppDataTable* table() const { return _screen->desktopBody()->table(); }
  AppDataTableModel* model() const { return table()->body()->tableModel(); }
  // A missing cell comes back as an empty one, so a wrong row or column fails the comparison with
  // a readable text instead of crashing.
  DatatableCell cell(int row, int column) const {
    const DatatableCell* found = model()->datatableCell(model()->index(row, column));
    return found ? *found : DatatableCell{};
  }
  // A label that is absent or hidden reads as empty text, which lets QTRY_COMPARE keep polling
  // until the state row appears.
  QString stateText() const {
    auto* label = table()->findChild<QLabel*>(QStringLiteral("datatable_state_text"));
    return label && label->isVisible() ? label->text() : QString();
  }
  QStringList chipTexts() const {
    QStringList texts;
    for (ActiveFilterChipView* chip : _screen->findChildren<ActiveFilterChipView*>()) texts << chip->label();
    return texts;
  }

  std::unique_ptr<FakeRestServer> _server;
  std::unique_ptr<QWidget> _window;
  std::unique_ptr<AuthTestEnv> _env;
  std::unique_ptr<ClockOverride> _clock;
  // A plain pointer because the window owns the screen as its parent; null whenever no page is
  // open.
  MarketBasketScreen* _screen = nullptr;
};

TAVORO_TEST_MAIN(TstMarketBasketScreen)
#include "tst_market_basket_screen.moc"
