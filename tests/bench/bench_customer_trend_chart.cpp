// A customer's Reports tab at 1366 x 768 against a fake server in the process: the month chosen
// in the tab's dropdown, the report asked for and answered, and the trend chart's 150 ms change
// to the new months. Every frame of the window from the choice until the change has ended is
// timed (the window's whole repaint and flush), and the choice's first changed frame from the
// click. Beside it, in the same run, a bare widget of the chart's size does the same work: a GET
// of the same report through a QNetworkAccessManager, its parse, and a 150 ms linear change of the
// twelve-point monotone path with its gradient fill, its line and its dots, drawn with QPainter
// (not a test; scripts/bench-customer-trend-chart).
#include "bench_app.h"
#include "list_scroll_bench.h"

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "screens/admin/customers/customer_details/customer_reports_tab.h"
#include "screens/admin/customers/customer_details/widgets/customer_reports_trend_chart.h"
#include "screens/admin/customers/customer_details_controller.h"
#include "shared/models/json.h"
#include "support/api_test_env.h"
#include "support/fake_rest_server.h"
#include "widgets/shared/buttons/action_dropdown_button.h"
#include "widgets/shared/charts/chart_rules.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLinearGradient>
#include <QMenu>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>
#include <QtTest/QTest>

#include <cmath>
#include <cstdio>
#include <vector>

using namespace tavoro;
using namespace tavoro::bench;
using tavoro::test::FakeRestServer;
using tavoro::test::RecordedRequest;

namespace {

constexpr int kSwitches = 8;
const QSize kWindow{1366, 768};
const QByteArray kReportPath = "/admin/customers/7/report";

// A month's report: twelve amounts shaped by the month asked for (0: the whole year).
Json benchReport(int month) {
  Json months = Json::array();
  for (int m = 1; m <= 12; ++m) {
    const double amount = std::round(1500 + 1200 * std::sin(m * 0.7 + month) + 400.0 * ((m * 7 + month * 3) % 5));
    months.push_back(Json{{"month", m}, {"amount", amount}});
  }
  Json stats{{"total_revenue", 10000 + month * 250}, {"number_of_orders", 40 + month}, {"avg_order_value", 250},
             {"completed_orders", 38}, {"cancelled_orders", 2}, {"completion_rate", 95}, {"total_unpaid", 120}};
  Json products = Json::array({Json{{"name", "Oat Milk"}, {"quantity", 2.5}, {"amount", 612.5}},
                               Json{{"name", "Paper Cups"}, {"quantity", 120}, {"amount", 360}}});
  return Json{{"data", Json{{"report", Json{{"order_statistics", stats}, {"monthly_spending", months},
                                            {"top_products", products}}}}}};
}

// Times each frame of a window: the update request it handles (its widgets' paints and the
// flush), wall clock and the UI thread's own time.
class FrameClock : public QObject {
 public:
  explicit FrameClock(QWidget* window) : _window(window) { window->installEventFilter(this); }
  bool recording = false;
  std::vector<double> frameMs;
  std::vector<double> frameCpuMs;
  std::vector<qint64> frameEnds;  // ns since the run's clock started
  QElapsedTimer run;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != _window || event->type() != QEvent::UpdateRequest || _inside) return false;
    _inside = true;
    const double cpu = threadCpuMs();
    QElapsedTimer clock;
    clock.start();
    QCoreApplication::sendEvent(_window, event);
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    _inside = false;
    if (recording) {
      frameMs.push_back(ms);
      frameCpuMs.push_back(threadCpuMs() - cpu);
      frameEnds.push_back(run.nsecsElapsed());
    }
    return true;
  }

 private:
  QWidget* _window;
  bool _inside = false;
};

// The yardstick: the twelve points' monotone path, filled to the base with the chart's gradient,
// stroked 3 px with its ring dots, moving linearly from the last values to new ones over 150 ms.
class BareTrend : public QWidget {
 public:
  explicit BareTrend(int height) {
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    _animation.setStartValue(0.0);
    _animation.setEndValue(1.0);
    _animation.setDuration(150);
    _animation.setEasingCurve(QEasingCurve::Linear);
    connect(&_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
      _progress = value.toDouble();
      update();
    });
    _from = _to = QList<double>(12, 0.0);
  }
  bool animating() const { return _animation.state() == QAbstractAnimation::Running; }
  void moveTo(const QList<double>& values) {
    QList<double> shown;
    for (int i = 0; i < 12; ++i) shown << _from[i] + (_to[i] - _from[i]) * _progress;
    _from = shown;
    _fromTop = _fromTop + (_toTop - _fromTop) * _progress;
    _to = values;
    _toTop = topOf(values);
    _progress = 0;
    _animation.stop();
    _animation.start();
    update();  // as the chart repaints when its points change
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF plot(34, 10, width() - 34 - 12, height() - 10 - 26);
    const double top = _fromTop + (_toTop - _fromTop) * _progress;
    QList<QPointF> points;
    for (int i = 0; i < 12; ++i) {
      const double value = _from[i] + (_to[i] - _from[i]) * _progress;
      points << QPointF(plot.left() + plot.width() * i / 11.0, plot.bottom() - value / top * plot.height());
    }
    QPainterPath line;
    line.moveTo(points.first());
    for (const charts::CubicSegment& segment : charts::monotoneSegments(points))
      line.cubicTo(segment.control1, segment.control2, segment.end);
    QPainterPath area = line;
    area.lineTo(points.last().x(), plot.bottom());
    area.lineTo(points.first().x(), plot.bottom());
    area.closeSubpath();
    const QColor primary = ColorsConfig::dynamicPrimary();
    QLinearGradient gradient(0, plot.top(), 0, plot.bottom());
    gradient.setColorAt(0, ColorsConfig::withAlpha(primary, 0.22));
    gradient.setColorAt(1, ColorsConfig::withAlpha(primary, 0.03));
    painter.fillPath(area, gradient);
    QPen pen(primary, 3);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.strokePath(line, pen);
    painter.setPen(QPen(primary, 2));
    painter.setBrush(Qt::white);
    for (const QPointF& point : points) painter.drawEllipse(point, 3.6, 3.6);
  }

 private:
  static double topOf(const QList<double>& values) {
    const double largest = *std::max_element(values.begin(), values.end());
    return largest > 0 ? largest * 1.2 : 1000;
  }

  QVariantAnimation _animation;
  QList<double> _from, _to;
  double _fromTop = 1000, _toTop = 1000;
  double _progress = 1;
};

struct Switches {
  FrameStats frames;
  FrameStats framesCpu;
  FrameStats firstFrame;  // from the choice to the end of the first frame of the change
};

// Runs until `animating` has held and then stopped, and the frames after it are painted.
template <typename Animating>
bool waitForChange(Animating animating, const QElapsedTimer& clock) {
  if (!waitUntil(animating, 5'000'000'000LL, clock)) return false;
  if (!waitUntil([&] { return !animating(); }, 5'000'000'000LL, clock)) return false;
  settle();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QTemporaryDir folder;
  setUpBenchApp(folder);
  FakeRestServer server;
  test::useApiBase(server.apiUrl());
  server.on("GET", kReportPath).respond([](const RecordedRequest& request) {
    int month = 0;
    for (const auto& [key, value] : request.queryItems())
      if (key == QLatin1String("month")) month = value.toInt();
    return std::pair<int, Json>(200, benchReport(month));
  });

  // The tab, its first report shown and settled.
  QWidget* tabWindow = benchWindow("customer reports tab", kWindow);
  QObject context;
  CustomerDetailsController controller(QStringLiteral("7"));
  controller.init(&context);
  auto* tab = new CustomerReportsTab(&controller);
  tabWindow->layout()->addWidget(tab);
  tabWindow->show();
  (void)QTest::qWaitForWindowExposed(tabWindow);
  runDetached(controller.loadTab(CustomerDetailsTab::reports), QStringLiteral("bench"));
  QElapsedTimer wait;
  wait.start();
  if (!waitUntil([&] { return tab->state() == CustomerReportsTab::State::report && !controller.isLoadingReports() &&
                              tab->trendChart() && !tab->trendChart()->animating(); },
                 10'000'000'000LL, wait)) {
    std::fprintf(stderr, "the first report did not show\n");
    return 1;
  }
  QTest::qWait(300);
  CustomerReportsTrendChart* chart = tab->trendChart();
  if (chart->width() < 1200) std::fprintf(stderr, "the chart is %d px wide\n", chart->width());

  FrameClock tabFrames(tabWindow);
  std::vector<double> tabFirst;
  for (int i = 0; i < kSwitches; ++i) {
    const int month = i % 12 + 1;
    auto* dropdown = tab->findChild<ActionDropdownButton*>(QStringLiteral("customer_reports_month_dropdown"));
    dropdown->showMenu();
    QMenu* menu = dropdown->openMenu();
    settle();
    QAction* entry = menu ? menu->actions().value(month) : nullptr;
    if (!entry) {
      std::fprintf(stderr, "no month entry\n");
      return 1;
    }
    tabFrames.frameEnds.clear();
    tabFrames.run.start();
    tabFrames.recording = true;
    entry->trigger();  // the user's choice: the clock runs from here
    // The change's first frame: the first one painted once the chart has begun to move.
    qint64 changeStart = -1;
    const bool done = waitForChange(
        [&] {
          const bool moving = tab->trendChart() && tab->trendChart()->animating();
          if (moving && changeStart < 0) changeStart = tabFrames.run.nsecsElapsed();
          return moving;
        },
        tabFrames.run);
    tabFrames.recording = false;
    if (!done) {
      std::fprintf(stderr, "switch %d did not animate\n", i);
      return 1;
    }
    for (qint64 end : tabFrames.frameEnds)
      if (end >= changeStart) {
        tabFirst.push_back(double(end) / 1e6);
        break;
      }
    QTest::qWait(60);
  }

  // The bare side at the chart's own size, in a window of its own.
  QWidget* bareWindow = benchWindow("bare trend", QSize(kWindow.width(), int(CustomerReportsTrendChart::kHeight) + 40));
  auto* bare = new BareTrend(int(CustomerReportsTrendChart::kHeight));
  bareWindow->layout()->addWidget(bare);
  bareWindow->show();
  (void)QTest::qWaitForWindowExposed(bareWindow);
  QTest::qWait(200);
  FrameClock bareFrames(bareWindow);
  QNetworkAccessManager manager;
  std::vector<double> bareFirst;
  for (int i = 0; i < kSwitches; ++i) {
    const int month = i % 12 + 1;
    bareFrames.frameEnds.clear();
    bareFrames.run.start();
    bareFrames.recording = true;
    QNetworkRequest request(QUrl(server.apiUrl() + QString::fromLatin1(kReportPath) +
                                 QStringLiteral("?year=2026&month=%1").arg(month)));
    request.setRawHeader("Accept", "application/json");
    QNetworkReply* reply = manager.get(request);
    QObject::connect(reply, &QNetworkReply::finished, bare, [reply, bare] {
      const Json body = Json::parse(reply->readAll().toStdString(), nullptr, false);
      reply->deleteLater();
      QList<double> values(12, 0.0);
      if (body.is_object()) {
        for (const Json& entry : body["data"]["report"]["monthly_spending"]) {
          const int m = entry.value("month", 0);
          if (m >= 1 && m <= 12) values[m - 1] = entry.value("amount", 0.0);
        }
      }
      bare->moveTo(values);
    });
    qint64 changeStart = -1;
    const bool done = waitForChange(
        [&] {
          const bool moving = bare->animating();
          if (moving && changeStart < 0) changeStart = bareFrames.run.nsecsElapsed();
          return moving;
        },
        bareFrames.run);
    bareFrames.recording = false;
    if (!done) {
      std::fprintf(stderr, "bare switch %d did not animate\n", i);
      return 1;
    }
    for (qint64 end : bareFrames.frameEnds)
      if (end >= changeStart) {
        bareFirst.push_back(double(end) / 1e6);
        break;
      }
    QTest::qWait(60);
  }

  Switches tabResult{frameStatsOf(tabFrames.frameMs), frameStatsOf(tabFrames.frameCpuMs), frameStatsOf(tabFirst)};
  Switches bareResult{frameStatsOf(bareFrames.frameMs), frameStatsOf(bareFrames.frameCpuMs), frameStatsOf(bareFirst)};
  const double ratio = bareResult.frames.medianMs > 0 ? tabResult.frames.medianMs / bareResult.frames.medianMs : 0;
  std::printf("customer reports tab, %d month switches at %d px (chart %d px): %d frames, median %.3f ms, worst %.3f ms, %d over 16 ms (UI thread CPU median %.3f ms, worst %.3f ms); choice to first changed frame median %.1f ms, worst %.1f ms\n",
              kSwitches, tabWindow->width(), chart->width(), tabResult.frames.count, tabResult.frames.medianMs,
              tabResult.frames.worstMs, tabResult.frames.over16, tabResult.framesCpu.medianMs,
              tabResult.framesCpu.worstMs, tabResult.firstFrame.medianMs, tabResult.firstFrame.worstMs);
  std::printf("bare QPainter pass, the same GET, parse and twelve-point path with its fill: %d frames, median %.3f ms, worst %.3f ms, %d over 16 ms (UI thread CPU median %.3f ms, worst %.3f ms); request to first changed frame median %.1f ms, worst %.1f ms\n",
              bareResult.frames.count, bareResult.frames.medianMs, bareResult.frames.worstMs,
              bareResult.frames.over16, bareResult.framesCpu.medianMs, bareResult.framesCpu.worstMs,
              bareResult.firstFrame.medianMs, bareResult.firstFrame.worstMs);
  std::printf("  ratio tab / bare frame medians: %.2f (target: within 2, and no frame over 16 ms)\n", ratio);
  delete tabWindow;
  delete bareWindow;
  return 0;
}
