// A 365-point dashboard area chart with a comparison, 1366 px wide, its tooltip pinned: the mouse
// moved across it in 500 steps, each move timed from the event to its painted (and flushed) frame,
// beside a bare widget of the same size whose paint strokes the chart's two polylines with the
// same pens, moved across the same way in the same run; then data changes, each frame of their
// 150 ms animation timed in its paint (not a test; scripts/bench-charts).
#include "bench_app.h"
#include "list_scroll_bench.h"

#include "app/config/colors_config.h"
#include "screens/admin/charts/dashboard_charts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>
#include <QtTest/QTest>

#include <cmath>
#include <cstdio>

using namespace tavoro;
using namespace tavoro::bench;

namespace {

constexpr int kPoints = 365;
constexpr int kSteps = 500;
constexpr int kDataChanges = 6;
const QSize kWindow{1366, 320};

// A year of daily takings: a seasonal swing, a weekly rhythm and some deterministic noise.
QList<DashboardChartPoint> benchYear(double base, double phase) {
  QList<DashboardChartPoint> points;
  for (int day = 0; day < kPoints; ++day) {
    const double value = base + base * 0.35 * std::sin(day / 58.0 + phase) + base * 0.15 * std::sin(day * 0.9) +
                         double((day * 7919 + int(phase * 100)) % 97) * base / 400.0;
    points.append({QStringLiteral("%1/%2").arg(day / 31 + 1).arg(day % 31 + 1), std::round(value)});
  }
  return points;
}

QString benchPeso(double value) { return QStringLiteral("₱") + QString::number(value, 'f', 2); }

// Counts and times its paints.
class TimedAreaChart : public DashboardAreaChart {
 public:
  using DashboardAreaChart::DashboardAreaChart;
  int paints = 0;
  std::vector<double> paintMs;
  std::vector<double> paintCpuMs;  // the UI thread's own time: wall time far above it was waiting

 protected:
  void paintEvent(QPaintEvent* event) override {
    const double cpuStart = threadCpuMs();
    QElapsedTimer clock;
    clock.start();
    DashboardAreaChart::paintEvent(event);
    paintMs.push_back(double(clock.nsecsElapsed()) / 1e6);
    paintCpuMs.push_back(threadCpuMs() - cpuStart);
    ++paints;
  }
};

// The yardstick: the chart's two flattened polylines stroked with its pens on every move.
class BarePolylines : public QWidget {
 public:
  BarePolylines(QList<QPointF> main, QList<QPointF> comparison, QColor color, int height)
      : _main(std::move(main)), _comparison(std::move(comparison)), _color(color) {
    setMouseTracking(true);
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }
  int paints = 0;
  std::vector<double> paintMs;

 protected:
  void mouseMoveEvent(QMouseEvent*) override { update(); }
  void paintEvent(QPaintEvent*) override {
    QElapsedTimer clock;
    clock.start();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen solid(_color, 2.5);
    solid.setCapStyle(Qt::RoundCap);
    solid.setJoinStyle(Qt::RoundJoin);
    painter.setPen(solid);
    painter.drawPolyline(QPolygonF(_main));
    QPen dashed(QColor(_color.red(), _color.green(), _color.blue(), 140), 2);
    dashed.setCapStyle(Qt::RoundCap);
    dashed.setJoinStyle(Qt::RoundJoin);
    dashed.setDashPattern({4, 3});
    painter.setPen(dashed);
    painter.drawPolyline(QPolygonF(_comparison));
    painter.end();
    paintMs.push_back(double(clock.nsecsElapsed()) / 1e6);
    ++paints;
  }

 private:
  QList<QPointF> _main;
  QList<QPointF> _comparison;
  QColor _color;
};

struct Sweep {
  FrameStats frames;
  FrameStats paints;
  int quiet = 0;  // moves that changed nothing on screen (no frame)
};

// Moves the mouse across the widget in `kSteps` steps at mid height: each move is sent as the
// window would deliver it, then the events run until its frame is painted and flushed.
template <typename Widget>
Sweep sweep(Widget* widget, double y) {
  widget->paintMs.clear();
  std::vector<double> frames;
  Sweep result;
  for (int step = 0; step < kSteps; ++step) {
    const QPointF at(double(step) * (widget->width() - 1) / (kSteps - 1), y);
    const int before = widget->paints;
    QElapsedTimer clock;
    clock.start();
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
    for (int round = 0; round < 3 && widget->paints == before; ++round) QApplication::processEvents();
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    if (widget->paints == before) ++result.quiet;
    else frames.push_back(ms);
  }
  result.frames = frameStatsOf(std::move(frames));
  result.paints = frameStatsOf(widget->paintMs);
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QTemporaryDir folder;
  setUpBenchApp(folder);

  QWidget* chartWindow = benchWindow("area chart", kWindow);
  auto* chart = new TimedAreaChart();
  chart->setValueFormatter(benchPeso);
  chart->setPinnedTooltip(true);
  chart->setPoints(benchYear(24000, 0));
  chart->setComparisonPoints(benchYear(21000, 1.3));
  chart->setSeriesLabel(QStringLiteral("This Year"));
  chart->setComparisonLabel(QStringLiteral("Last Year"));
  chartWindow->layout()->addWidget(chart);
  chartWindow->show();
  (void)QTest::qWaitForWindowExposed(chartWindow);
  settle(10);
  if (chart->width() != kWindow.width()) std::fprintf(stderr, "the chart is %d px wide\n", chart->width());

  // The bare side gets the chart's own polylines at the chart's size, in a window of its own.
  QWidget* bareWindow = benchWindow("bare polylines", kWindow);
  auto* bare = new BarePolylines(chart->polyline(0), chart->polyline(1), ColorsConfig::dynamicPrimary(), chart->height());
  bareWindow->layout()->addWidget(bare);
  bareWindow->show();
  (void)QTest::qWaitForWindowExposed(bareWindow);
  settle(10);

  const double y = chart->plotRect().center().y();
  const int buildsBefore = chart->layerBuilds();
  const Sweep hover = sweep(chart, y);
  const int hoverBuilds = chart->layerBuilds() - buildsBefore;
  const Sweep yardstick = sweep(bare, y);

  // Data changes, each animated over its 150 ms; every frame's paint is timed.
  QTest::mouseMove(chartWindow, QPoint(-10, -10));  // nothing hovered
  settle();
  chart->paintMs.clear();
  chart->paintCpuMs.clear();
  for (int change = 0; change < kDataChanges; ++change) {
    chart->setPoints(benchYear(change % 2 ? 24000 : 31000, change * 0.4));
    chart->setComparisonPoints(benchYear(change % 2 ? 21000 : 26000, 1.3 + change * 0.4));
    QTest::qWait(220);
  }
  const FrameStats animation = frameStatsOf(chart->paintMs);
  const FrameStats animationCpu = frameStatsOf(chart->paintCpuMs);

  const double ratio = yardstick.frames.medianMs > 0 ? hover.frames.medianMs / yardstick.frames.medianMs : 0;
  std::printf("area chart, %d points and a comparison, %d px wide, pinned: %d moves\n", kPoints, chart->width(), kSteps);
  std::printf("  hover frames (event to flushed frame): median %.3f ms, worst %.3f ms, %d frames, %d moves changed nothing, %d over 16 ms; paint median %.3f ms, worst %.3f ms; layer rebuilds %d\n",
              hover.frames.medianMs, hover.frames.worstMs, hover.frames.count, hover.quiet, hover.frames.over16,
              hover.paints.medianMs, hover.paints.worstMs, hoverBuilds);
  std::printf("bare QPainter pass, the same two polylines: median %.3f ms, worst %.3f ms, %d frames; paint median %.3f ms, worst %.3f ms\n",
              yardstick.frames.medianMs, yardstick.frames.worstMs, yardstick.frames.count,
              yardstick.paints.medianMs, yardstick.paints.worstMs);
  const double worstRatio = yardstick.frames.worstMs > 0 ? hover.frames.worstMs / yardstick.frames.worstMs : 0;
  std::printf("  ratio hover / bare: median %.3f, worst %.3f (target: within 3, and hover frames under 16 ms)\n", ratio,
              worstRatio);
  std::printf("data change animation, %d changes: %d frames, paint median %.3f ms, worst %.3f ms (UI thread CPU median %.3f ms, worst %.3f ms), %d over 16 ms (target: under 16 ms)\n",
              kDataChanges, animation.count, animation.medianMs, animation.worstMs, animationCpu.medianMs,
              animationCpu.worstMs, animation.over16);
  delete chartWindow;
  delete bareWindow;
  return 0;
}
