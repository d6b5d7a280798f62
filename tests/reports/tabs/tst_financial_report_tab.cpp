// The financial tab over a real controller and the fake server: the cards from the answers
// (figures, the fixed "0%" changes, the rows' texts and tones), the change-line table, the empty
// texts beside the overview and chart, the skeleton while a load runs, the error view only
// without earlier figures and its "Retry", a pull asking the four requests again with the cards
// kept, and the screenshots in both themes at desktop and phone sizes.
#include "screens/admin/reports/tabs/financial_report_tab.h"

#include "app/config/colors_config.h"
#include "app/config/status_palette.h"
#include "app/helpers/app_clock.h"
#include "app/services/theme_service.h"
#include "auth_test_env.h"
#include "e2e/e2e_reports_replies.h"
#include "overlay_test_window.h"
#include "screens/admin/reports/reports_controller.h"
#include "screens/admin/reports/reports_rules.h"
#include "screenshots.h"
#include "shared/helpers/format_helper.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "test_registry.h"
#include "screens/admin/charts/report_charts.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/scroll/pull_to_refresh.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTest>

#include <chrono>

using namespace tavoro;
using namespace tavoro::test;
using namespace std::chrono_literals;

namespace financial_report_tab_test {

const QByteArray kFinancialBase = "/admin/5/reports/financial-report";
const char* const kFinancialPaths[] = {"/stats", "/revenue-vs-expenses", "/expense-breakdown", "/revenue-streams"};

// The shared report answers on the fake server's routes.
struct FinancialBackend {
  FakeRestServer& server;
  void route(const char* method, const char* path, int status, const Json& body) {
    server.on(method, path).reply(status, body);
  }
};

// Statistics whose profit figures come with changes of their own, which the tab must not show.
Json financialStatsWithChanges() {
  return Json{{"data", Json{{"total_revenue", 412350.75}, {"total_revenue_change", 8.44},
                            {"total_expenses", 96120.0}, {"total_expenses_change", -2.5},
                            {"net_profit", 71480.3}, {"net_profit_change", 12.0},
                            {"net_profit_margin", 23.456}, {"net_profit_margin_change", -4.0}}}};
}

QString financialText(QWidget* row, const char* name) {
  if (auto* label = row->findChild<QLabel*>(QString::fromLatin1(name))) return label->text();
  if (auto* elided = row->findChild<ElidedLabel*>(QString::fromLatin1(name))) return elided->text();
  return QStringLiteral("<missing %1>").arg(QString::fromLatin1(name));
}

QColor financialColour(QLabel* label) { return label->palette().color(label->foregroundRole()); }

class TstFinancialReportTab : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    _server = std::make_unique<FakeRestServer>();
    QVERIFY(useApiBase(_server->apiUrl()));
    _env = std::make_unique<AuthTestEnv>();
    _clock = std::make_unique<ClockOverride>(QDateTime(QDate(2025, 3, 20), QTime(4, 0), Qt::UTC));
    FinancialBackend backend{*_server};
    e2e::routeReports(backend, "5");
    _server->on("GET", kFinancialBase + "/stats").reply(200, financialStatsWithChanges());
    signInStoreAdmin(*_env, 5);
    _context = std::make_unique<QObject>();
    _controller = std::make_unique<ReportsController>();
    // Before `init` the tab only changes; `init` then loads it.
    _controller->setTab(ReportsTab::financial);
    _tab = std::make_unique<FinancialReportTab>(_controller.get());
    _tab->resize(1366, 768);
    _loaded = false;
  }
  void cleanup() {
    _tab.reset();
    _controller.reset();
    _context.reset();
    _env.reset();
    _clock.reset();
    _server.reset();
  }

  // The four figures with compact money, one-decimal changes and the fixed "0%" of the profit
  // figures; the chart's two series; the expense rows and the stream rows with their tones.
  void cardsFromTheAnswers() {
    load();
    QVERIFY(_tab->overviewCard()->isVisible());
    auto* grid = _tab->findChild<ReportsStatsGrid*>(QStringLiteral("reports_financial_stats"));
    QVERIFY(grid);
    QStringList figures;
    for (const auto& item : grid->items()) figures << item.label + " | " + item.value + " | " + item.change;
    QCOMPARE(figures, (QStringList{
                          "Revenue | " + FormatHelper::compactMoney(412350.75) + " | 8.4%",
                          "Expenses | " + FormatHelper::compactMoney(96120.0) + " | -2.5%",
                          "Net Profit | " + FormatHelper::compactMoney(71480.3) + " | 0%",
                          "Profit Margin | 23.5% | 0%",
                      }));
    QCOMPARE(grid->items()[1].iconColor, StatusPalette::foreground(StatusTone::danger));

    QCOMPARE(_tab->chart()->pointPositions(0).size(), 5);
    QCOMPARE(_tab->chart()->pointPositions(1).size(), 5);

    auto* expenses = _tab->expenseCard();
    QCOMPARE(expenses->findChildren<QWidget*>(QRegularExpression("^reports_expense_row_\\d$")).size(), 5);
    auto* rent = expenses->findChild<QWidget*>(QStringLiteral("reports_expense_row_0"));
    QCOMPARE(financialText(rent, "reports_expense_category"), QStringLiteral("Rent"));
    QCOMPARE(financialText(rent, "reports_expense_percentage"), QStringLiteral("36.4%"));
    QCOMPARE(financialText(rent, "reports_expense_amount"), FormatHelper::compactMoney(35000.0));
    QVERIFY(!expenses->findChild<QWidget*>(QStringLiteral("reports_expense_empty")));

    auto* streams = _tab->streamsCard();
    QCOMPARE(streams->findChildren<QWidget*>(QRegularExpression("^reports_stream_row_\\d$")).size(), 5);
    auto* walkIn = streams->findChild<QWidget*>(QStringLiteral("reports_stream_row_0"));
    QCOMPARE(financialText(walkIn, "reports_stream_source"), QStringLiteral("Walk-in sales"));
    QCOMPARE(financialText(walkIn, "reports_stream_percentage"), QStringLiteral("73.0%"));
    QCOMPARE(financialText(walkIn, "reports_stream_amount"), FormatHelper::compactMoney(301200.5));
    QCOMPARE(financialText(walkIn, "reports_stream_change"), QStringLiteral("\u2191 6.2%"));
    auto* delivery = streams->findChild<QWidget*>(QStringLiteral("reports_stream_row_2"));
    auto* fall = delivery->findChild<QLabel*>(QStringLiteral("reports_stream_change"));
    QCOMPARE(fall->text(), QStringLiteral("\u2193 3.4%"));
    QCOMPARE(financialColour(fall), reportsChangeColor(false));
    auto* flat = streams->findChild<QWidget*>(QStringLiteral("reports_stream_row_3"))
                     ->findChild<QLabel*>(QStringLiteral("reports_stream_change"));
    QCOMPARE(flat->text(), QStringLiteral("\u2191 0.0%"));
    QCOMPARE(financialColour(flat), reportsChangeColor(true));
  }

  void changeLine_data() {
    QTest::addColumn<double>("change");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("positive");
    QTest::newRow("a fall") << -3.0 << QStringLiteral("\u2193 3.0%") << false;
    QTest::newRow("none") << 0.0 << QStringLiteral("\u2191 0.0%") << true;
    QTest::newRow("negative zero") << -0.0 << QStringLiteral("\u2191 0.0%") << true;
    QTest::newRow("a rise") << 2.25 << QStringLiteral("\u2191 2.3%") << true;
    QTest::newRow("a fall below the decimal") << -0.04 << QStringLiteral("\u2193 0.0%") << false;
  }
  // A revenue stream's change line and tone.
  void changeLine() {
    QFETCH(double, change);
    QFETCH(QString, line);
    QFETCH(bool, positive);
    QCOMPARE(reportsStreamChangeLine(change), line);
    QCOMPARE(reportsStreamChangeIsPositive(change), positive);
  }

  void percent_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("rounded") << 23.456 << QStringLiteral("23.5%");
    QTest::newRow("whole") << 73.0 << QStringLiteral("73.0%");
    QTest::newRow("negative") << -2.5 << QStringLiteral("-2.5%");
    QTest::newRow("a fall rounding to zero") << -0.04 << QStringLiteral("0.0%");
  }
  void percent() {
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(reportsOneDecimalPercent(value), text);
  }

  // Without expense or stream rows the two cards say so; the overview and the chart stay.
  void emptyListsKeepTheOverviewAndChart() {
    _server->on("GET", kFinancialBase + "/expense-breakdown").reply(200, Json{{"data", Json::array()}});
    _server->on("GET", kFinancialBase + "/revenue-streams").reply(200, Json{{"data", Json::array()}});
    load();
    QVERIFY(_tab->overviewCard()->isVisible());
    QVERIFY(_tab->chart()->isVisible());
    QCOMPARE(_tab->chart()->pointPositions(0).size(), 5);
    auto* noExpenses = _tab->expenseCard()->findChild<QLabel*>(QStringLiteral("reports_expense_empty"));
    QVERIFY(noExpenses && noExpenses->isVisible());
    QCOMPARE(noExpenses->text(), QStringLiteral("No expense data"));
    QCOMPARE(financialColour(noExpenses), ColorsConfig::dynamicTextSecondary());
    auto* noStreams = _tab->streamsCard()->findChild<QLabel*>(QStringLiteral("reports_stream_empty"));
    QVERIFY(noStreams && noStreams->isVisible());
    QCOMPARE(noStreams->text(), QStringLiteral("No revenue stream data"));
    QVERIFY(_tab->streamsCard()->findChildren<QWidget*>(QRegularExpression("^reports_stream_row_")).isEmpty());
  }

  // The skeleton while the load runs (the overview hidden before any figures), the cards after.
  void skeletonWhileLoading() {
    _server->on("GET", kFinancialBase + "/stats").reply(200, financialStatsWithChanges()).delay(300ms);
    show();
    QVERIFY(!_tab->overviewCard()->isVisibleTo(_tab.get()));
    _controller->init(_context.get());
    QCOMPARE(_tab->state(), ReportsTabFrame::State::skeleton);
    auto* skeleton = _tab->findChild<ReportsTabSkeleton*>(QStringLiteral("reports_financial_tab_skeleton"));
    QVERIFY(skeleton && skeleton->isVisible());
    QCOMPARE(skeleton->layout(), ReportsSkeletonLayout::financial);
    QTRY_COMPARE(_tab->state(), ReportsTabFrame::State::content);
    QVERIFY(_tab->overviewCard()->isVisible());
  }

  // A first failure shows the text with "Retry", which asks the four requests again and brings
  // the cards; a later failure keeps those figures.
  void errorOnlyWithoutEarlierFigures() {
    _server->on("GET", kFinancialBase + "/revenue-streams").reply(500, Json{{"message", "Reports are down"}});
    show();
    _controller->init(_context.get());
    QTRY_COMPARE(_tab->state(), ReportsTabFrame::State::error);
    QCOMPARE(_tab->errorText(), ReportsController::kFinancialFailed);
    auto* retry = _tab->findChild<QPushButton*>();
    QVERIFY(retry && retry->isVisible());
    QCOMPARE(retry->text(), QStringLiteral("Retry"));

    FinancialBackend backend{*_server};
    e2e::routeReports(backend, "5");
    _server->clearRequests();
    QTest::mouseClick(retry, Qt::LeftButton);
    QTRY_COMPARE(_tab->state(), ReportsTabFrame::State::content);
    QCOMPARE(askedFinancialPaths(), (QStringList{"/expense-breakdown", "/revenue-streams", "/revenue-vs-expenses", "/stats"}));
    QVERIFY(_tab->overviewCard()->isVisible());
    QCOMPARE(_tab->findChild<ReportsStatsGrid*>(QStringLiteral("reports_financial_stats"))->items()[3].value,
             QStringLiteral("17.3%"));

    _server->on("GET", kFinancialBase + "/stats").reply(500, Json{{"message", "Reports are down"}});
    awaitReload();
    QCOMPARE(_tab->state(), ReportsTabFrame::State::content);
    QCOMPARE(_controller->error(), std::optional<QString>(ReportsController::kFinancialFailed));
    QCOMPARE(_tab->findChild<ReportsStatsGrid*>(QStringLiteral("reports_financial_stats"))->items()[3].value,
             QStringLiteral("17.3%"));
    QCOMPARE(_tab->streamsCard()->findChildren<QWidget*>(QRegularExpression("^reports_stream_row_\\d$")).size(), 5);
  }

  // A pull asks the four requests again; the cards and the chart stay the same widgets, their
  // bodies follow the new answers.
  void pullReloads() {
    load();
    auto* chart = _tab->chart();
    auto* streams = _tab->streamsCard();
    _server->on("GET", kFinancialBase + "/revenue-streams")
        .reply(200, Json{{"data", Json::array({Json{{"source", "Online"}, {"amount", 10.0}, {"percentage", 100.0},
                                                    {"change", -3.0}}})}});
    _server->clearRequests();
    drag(_tab->scrollArea()->viewport(), QPoint(400, 60), QPoint(0, PullToRefresh::threshold + 40), 6);
    QTRY_VERIFY(!_controller->isLoading());
    QTRY_COMPARE(_tab->state(), ReportsTabFrame::State::content);
    QCOMPARE(askedFinancialPaths(), (QStringList{"/expense-breakdown", "/revenue-streams", "/revenue-vs-expenses", "/stats"}));
    QCOMPARE(_tab->chart(), chart);
    QCOMPARE(_tab->streamsCard(), streams);
    QCOMPARE(streams->findChildren<QWidget*>(QRegularExpression("^reports_stream_row_\\d$")).size(), 1);
    QCOMPARE(financialText(streams->findChild<QWidget*>(QStringLiteral("reports_stream_row_0")), "reports_stream_change"),
             QStringLiteral("\u2193 3.0%"));
  }

  // The figures' icon colours are fixed in the grid: a theme change builds it again.
  void themeChangeRecoloursTheFigures() {
    ThemeService theme;
    useScreenshotTheme(theme, false);
    _tab = std::make_unique<FinancialReportTab>(_controller.get());
    load();
    const auto iconBackground = [this] {
      return _tab->findChild<ReportsStatsGrid*>(QStringLiteral("reports_financial_stats"))->items()[1].iconBackground;
    };
    QCOMPARE(iconBackground(), StatusPalette::background(StatusTone::danger));
    const QColor light = iconBackground();
    theme.toggleTheme();
    QVERIFY(theme.isDarkMode());
    QCOMPARE(iconBackground(), StatusPalette::background(StatusTone::danger));
    QVERIFY(iconBackground() != light);
  }

  void screenshots() {
    const Screenshots shots{QStringLiteral("financial-report-tab")};
    forEachScreenshotCase([&](bool dark, QSize size) {
      ThemeService theme;
      useScreenshotTheme(theme, dark);
      // A tab of its own per theme: the widgets follow the theme service they were built under.
      _tab = std::make_unique<FinancialReportTab>(_controller.get());
      kit::followPageBackground(_tab.get());
      _tab->resize(size);
      load();
      // The whole column in one picture (it scrolls in the window).
      auto* content = _tab->scrollArea()->widget();
      QTest::qWait(150);
      QVERIFY(content->grab().save(shots.path(QStringLiteral("cards"), size, dark)));
      shots.grab(_tab.get(), QStringLiteral("window"), size, dark);
    });
  }

 private:
  void show() {
    _tab->show();
    QVERIFY(QTest::qWaitForWindowExposed(_tab.get()));
  }
  // The first load, through to the cards.
  void load() {
    show();
    if (!_loaded) _controller->init(_context.get());
    else awaitReload();
    _loaded = true;
    QTRY_VERIFY(!_controller->isLoading());
    QCOMPARE(_tab->state(), ReportsTabFrame::State::content);
  }
  void awaitReload() { QVERIFY(awaitTask(_controller->loadFinancialReport()).finished); }
  // The financial paths asked since the last clear, below the tab's base, sorted.
  QStringList askedFinancialPaths() const {
    QStringList asked;
    for (const RecordedRequest& request : _server->requests())
      if (request.path.startsWith(kFinancialBase)) asked << QString::fromLatin1(request.path.mid(kFinancialBase.size()));
    asked.sort();
    return asked;
  }

  std::unique_ptr<FakeRestServer> _server;
  std::unique_ptr<AuthTestEnv> _env;
  std::unique_ptr<ClockOverride> _clock;
  std::unique_ptr<QObject> _context;
  std::unique_ptr<ReportsController> _controller;
  std::unique_ptr<FinancialReportTab> _tab;
  bool _loaded = false;
};

}  // namespace financial_report_tab_test

TAVORO_TEST_MAIN(financial_report_tab_test::TstFinancialReportTab)

#include "tst_financial_report_tab.moc"
