// The chart widgets offscreen, with the pointer at the accessors' coordinates: tooltips on hover,
// the pinned peak, taps on release only, the hovered index across new data, bubble-only repaints
// and the data-change animation.
#include "screens/admin/charts/dashboard_charts.h"
#include "screens/admin/charts/report_charts.h"

#include "app/config/timings.h"

#include "chart_label_checks.h"
#include "test_registry.h"

#include <QAccessible>
#include <QPaintEvent>
#include <QRegion>
#include <QtTest>

using namespace tavoro;
using namespace tavoro::charts;

namespace {

// Copies the timings in force and zeroes only the data change, so a test can read bar and point
// geometry straight after setPoints without waiting for an animation.
Timings chartWidgetsInstant() {
  Timings t = timings();
  t.chartDataChange = Milliseconds(0);
  return t;
}

// Takes `at` in the widget's own coordinates, the same ones the chart accessors return. sendEvent
// delivers synchronously, so the chart's handler has finished when this returns and the caller can
// assert at once. `buttons` is what is held after the event: the left button for a press or a
// drag, none for a release or a plain hover.
void chartWidgetsMouse(QWidget* widget, QEvent::Type type, QPointF at,
                       Qt::MouseButtons buttons = Qt::NoButton) {
  // Qt's move events name no causing button; a drag differs from a hover only by the held
  // `buttons`.
  const Qt::MouseButton button =
      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, at, widget->mapToGlobal(at), button, buttons, Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

void chartWidgetsLeave(QWidget* widget) {
  QEvent event(QEvent::Leave);
  QApplication::sendEvent(widget, &event);
}

// Press and release at the same point, which is what separates a tap from the drags the tests
// build by hand.
void chartWidgetsTap(QWidget* widget, QPointF at) {
  chartWidgetsMouse(widget, QEvent::MouseButtonPress, at, Qt::LeftButton);
  chartWidgetsMouse(widget, QEvent::MouseButtonRelease, at);
}

// Labels count from 1 while chart indexes count from 0, so index 1 is "M2" in every expected
// tooltip built from these points.
QList<DashboardChartPoint> chartWidgetsPoints(const QList<double>& values) {
  QList<DashboardChartPoint> points;
  for (int i = 0; i < values.size(); ++i) points.append({QString("M%1").arg(i + 1), values[i]});
  return points;
}

// Returns null when the window is never exposed. QVERIFY can't be used here because it returns
// without a value, so each caller checks the pointer before using it. The height comes from the
// size hint before any data is set; only the width varies between tests.
template <typename Chart>
std::unique_ptr<Chart> chartWidgetsShow(int width) {
  auto chart = std::make_unique<Chart>();
  chart->resize(width, chart->sizeHint().height());
  chart->show();
  if (!QTest::qWaitForWindowExposed(chart.get())) return nullptr;
  return chart;
}

QPointF chartWidgetsCentre(const QRectF& r) { return r.center(); }

// Records the regions the chart paints.
class ChartPaintProbe : public QObject {
 public:
  // The probe doesn't own the widget. Declare it after the chart, so that it is destroyed first.
  explicit ChartPaintProbe(QWidget* widget) { widget->installEventFilter(this); }
  QList<QRegion> regions;
  bool eventFilter(QObject*, QEvent* event) override {
    // The cast is valid only for paint events, hence the type check first. The filter returns
    // false so the chart still paints as usual.
    if (event->type() == QEvent::Paint) regions.append(static_cast<QPaintEvent*>(event)->region());
    return false;
  }
};

}  // namespace

// The tests point at coordinates from the chart's own accessors, so they need no fixed pixel
// positions. shownTooltip() is empty when nothing is shown; a test that dereferences it depends on
// the data or pointer event just before it having produced a tooltip.
class TestChartWidgets : public QObject {
  Q_OBJECT
 private slots:
  // Runs before every test function and every data row. The argument is evaluated before the
  // override exists, so the copy starts from the normal timings.
  void init() { _timings = std::make_unique<TimingsOverride>(chartWidgetsInstant()); }
  void cleanup() { _timings.reset(); }

  void barChartPinsThePeakAndReportsTaps() {
    auto chart = chartWidgetsShow<DashboardBarChart>(600);
    QVERIFY(chart);
    QList<int> taps;
    chart->setTitle("Monthly Sales");
    chart->setValueFormatter([](double v) { return QString("₱%1").arg(v); });
    chart->setOnBarTap([&](int index) { taps.append(index); });
    chart->setPoints(chartWidgetsPoints({100, 300, 300, 50}));
    QCOMPARE(chart->objectName(), "dashboardBarChart");
    QCOMPARE(chart->accessibleName(), "Monthly Sales");
    // The top leaves headroom above the largest value: 300 * 1.38 = 414.
    QCOMPARE(chart->scale().top, 414.0);
    QCOMPARE(chart->categoryTexts(), QStringList({"M1", "M2", "M3", "M4"}));
    const QList<QRectF> bars = chart->barRects();
    QCOMPARE(bars.size(), 4);
    QVERIFY(bars[1].height() > bars[0].height());
    QCOMPARE(bars[1].height(), bars[2].height());

    // The first of two equal maxima carries the pinned tooltip.
    QCOMPARE(chart->shownTooltip()->index, 1);
    // The accessible description follows the shown tooltip: the label, a line break, then the
    // value through the formatter set above.
    QCOMPARE(chart->accessibleDescription(), "M2\n₱300");

    // Hovering another bar adds its bubble; leaving keeps only the peak's.
    chartWidgetsMouse(chart.get(), QEvent::MouseMove, bars[3].center());
    // The bar chart keeps the peak's bubble beside the hovered one, and shownTooltip() then gives
    // the hovered one.
    QCOMPARE(chart->bubbles().size(), 2);
    QCOMPARE(chart->shownTooltip()->index, 3);
    QCOMPARE(chart->accessibleDescription(), "M4\n₱50");
    // y grows downwards, so a bottom at or above the bar's top means the bubble doesn't cover the
    // bar.
    QVERIFY(chart->shownTooltip()->rect.bottom() <= bars[3].top());
    chartWidgetsLeave(chart.get());
    QCOMPARE(chart->bubbles().size(), 1);
    QCOMPARE(chart->shownTooltip()->index, 1);

    // A tap reports on release; a drag reports nothing; the empty gap between bars neither.
    chartWidgetsMouse(chart.get(), QEvent::MouseButtonPress, bars[0].center(), Qt::LeftButton);
    QVERIFY(taps.isEmpty());
    chartWidgetsMouse(chart.get(), QEvent::MouseButtonRelease, bars[0].center());
    QCOMPARE(taps, QList<int>({0}));
    // The press is on bar 2 and the release on bar 3. Comparing the whole list shows that neither
    // of them was added.
    chartWidgetsMouse(chart.get(), QEvent::MouseButtonPress, bars[2].center(), Qt::LeftButton);
    chartWidgetsMouse(chart.get(), QEvent::MouseMove, bars[3].center(), Qt::LeftButton);
    chartWidgetsMouse(chart.get(), QEvent::MouseButtonRelease, bars[3].center());
    QCOMPARE(taps, QList<int>({0}));
    // Halfway between bars 0 and 1, at a height both bars reach, so only the x position keeps this
    // tap off a bar.
    chartWidgetsTap(chart.get(), QPointF((bars[0].right() + bars[1].left()) / 2, bars[0].center().y()));
    QCOMPARE(taps, QList<int>({0}));
  }

  void emptyChartsShowOneNotAvailablePoint() {
    auto bar = chartWidgetsShow<DashboardBarChart>(400);
    QVERIFY(bar);
    QCOMPARE(bar->categoryTexts(), QStringList({"N/A"}));
    // With no data the top falls back to 1000, cut here into three steps: 0, 333.3, 666.7 and
    // 1000, shown rounded and shortened.
    QCOMPARE(bar->tickTexts(), QStringList({"0", "333", "667", "1.0K"}));
    QVERIFY(!bar->shownTooltip());
    QVERIFY(bar->accessibleDescription().isEmpty());

    auto area = chartWidgetsShow<DashboardAreaChart>(400);
    QVERIFY(area);
    // Pinning is on, yet points that are all zero give no peak to pin, so no tooltip appears. The
    // scale falls back to 1000 here as well, in two steps.
    area->setPinnedTooltip(true);
    area->setPoints(chartWidgetsPoints({0, 0, 0}));
    QCOMPARE(area->tickTexts(), QStringList({"0", "500", "1.0K"}));
    QVERIFY(!area->shownTooltip());

    auto trend = chartWidgetsShow<ReportsTrendChart>(400);
    QVERIFY(trend);
    QCOMPARE(trend->tickTexts(), QStringList({"₱ 0", "₱ 500", "₱ 1.0K"}));
    QCOMPARE(trend->categoryTexts(), QStringList({"N/A"}));

    auto dual = chartWidgetsShow<ReportsDualTrendChart>(400);
    QVERIFY(dual);
    // This chart gives no tick texts, but its scale still has the fallback top.
    QVERIFY(dual->tickTexts().isEmpty());
    QCOMPARE(dual->scale().top, 1000.0);
    QCOMPARE(dual->categoryTexts(), QStringList({"N/A"}));

    auto stock = chartWidgetsShow<ReportsStockMovementChart>(400);
    QVERIFY(stock);
    // Four steps of 2.5 up to 10: 2.5 is shown as 3 and 7.5 as 8.
    QCOMPARE(stock->tickTexts(), QStringList({"0", "3", "5", "8", "10"}));
    QCOMPARE(stock->categoryTexts(), QStringList({"N/A"}));
    QCOMPARE(stock->legendTexts(), QStringList({"Stock In", "Stock Out"}));
    // Series 0 is stock in and series 1 stock out; the placeholder group has a rectangle in each.
    QCOMPARE(stock->barRects(0).size(), 1);
    QCOMPARE(stock->barRects(1).size(), 1);
  }

  void pinnedAreaFollowsThePointerAndFallsBackToThePeak() {
    auto chart = chartWidgetsShow<DashboardAreaChart>(800);
    QVERIFY(chart);
    QList<int> taps;
    chart->setPinnedTooltip(true);
    chart->setSeriesLabel(QString("Revenue"));
    chart->setComparisonLabel(QString("Net Profit"));
    chart->setOnPointTap([&](int index) { taps.append(index); });
    chart->setPoints(chartWidgetsPoints({100, 400, 900, 300, 200, 600}));
    // The comparison's 2000 is larger than any main value, so it sets the scale, while the peak
    // stays at index 2, where the main series has 900.
    chart->setComparisonPoints(chartWidgetsPoints({50, 2000, 100, 80, -40, 10}));
    QCOMPARE(chart->legendTexts(), QStringList({"Revenue", "Net Profit"}));
    // The scale takes both series, the peak only the main one.
    QCOMPARE(chart->scale().top, 2000 * 1.38);
    QCOMPARE(chart->shownTooltip()->index, 2);
    QCOMPARE(chart->shownTooltip()->text, "M3\nRevenue  900\nNet Profit  100");

    const QList<QPointF> points = chart->pointPositions();
    // The pointer is 40 px above the point and 3 px to its side, so hovering doesn't need to hit
    // the point itself.
    chartWidgetsMouse(chart.get(), QEvent::MouseMove, points[4] + QPointF(3, -40));
    QCOMPARE(chart->hoveredIndex(), std::optional<int>(4));
    // Unlike on the bar chart, the hovered bubble replaces the pinned one instead of joining it.
    QCOMPARE(chart->bubbles().size(), 1);
    // Item 1 is the comparison value, -40 at this index; item 0 is the main value.
    QCOMPARE(chart->shownTooltip()->items[1].tone, TooltipTone::negative);
    QCOMPARE(chart->accessibleDescription(), "M5\nRevenue  200\nNet Profit  -40");

    // New data keeps the hovered index.
    chart->setPoints(chartWidgetsPoints({1, 2, 3, 4, 5, 6}));
    QCOMPARE(chart->hoveredIndex(), std::optional<int>(4));
    QCOMPARE(chart->shownTooltip()->index, 4);
    // Only the main series was replaced: its value at index 4 is now 5, and the comparison's -40
    // stays.
    QCOMPARE(chart->shownTooltip()->text, "M5\nRevenue  5\nNet Profit  -40");

    chartWidgetsLeave(chart.get());
    QCOMPARE(chart->hoveredIndex(), std::nullopt);
    // The peak is taken from the new data, where 6 at index 5 is the largest.
    QCOMPARE(chart->shownTooltip()->index, 5);

    // A tap reports the touched point once, then the tooltip returns to the peak.
    const QList<QPointF> now = chart->pointPositions();
    // Positions were read again after setPoints, because the new values moved the points.
    chartWidgetsMouse(chart.get(), QEvent::MouseButtonPress, now[1], Qt::LeftButton);
    // The press alone already shows the touched point; the tap callback waits for the release.
    QCOMPARE(chart->shownTooltip()->index, 1);
    chartWidgetsMouse(chart.get(), QEvent::MouseButtonRelease, now[1]);
    QCOMPARE(taps, QList<int>({1}));
    // The release clears the hover although no leave event was sent.
    QCOMPARE(chart->hoveredIndex(), std::nullopt);
    QCOMPARE(chart->shownTooltip()->index, 5);

    // A drag follows the pointer and ends without a tap.
    chartWidgetsMouse(chart.get(), QEvent::MouseButtonPress, now[0], Qt::LeftButton);
    chartWidgetsMouse(chart.get(), QEvent::MouseMove, now[3], Qt::LeftButton);
    QCOMPARE(chart->hoveredIndex(), std::optional<int>(3));
    chartWidgetsMouse(chart.get(), QEvent::MouseButtonRelease, now[3]);
    QCOMPARE(taps, QList<int>({1}));
    QCOMPARE(chart->hoveredIndex(), std::nullopt);
  }

  void unpinnedAreaShowsNothingAtRest() {
    auto chart = chartWidgetsShow<DashboardAreaChart>(600);
    QVERIFY(chart);
    chart->setSeriesLabel(QString("Revenue"));
    chart->setPoints(chartWidgetsPoints({-500, 1000, 200, -100, 0, 300, 400, 100, 50}));
    // The largest value is 1000, but without pinning it gets no tooltip until the pointer arrives.
    QVERIFY(!chart->shownTooltip());
    // A series label without comparison points gives no legend.
    QVERIFY(chart->legendTexts().isEmpty());
    QVERIFY(chart->zeroLineShown());
    QCOMPARE(chart->dotPositions().size(), 2);  // the two negative points
    // Labels that are thinned out stay in the list as empty strings, so an entry's position is
    // still its point's index.
    QCOMPARE(chart->categoryTexts(),
             QStringList({"M1", "", "M3", "", "M5", "", "M7", "", "M9"}));
    const QList<QPointF> points = chart->pointPositions();
    chartWidgetsMouse(chart.get(), QEvent::MouseMove, points[3] + QPointF(-4, -30));
    QCOMPARE(chart->shownTooltip()->index, 3);
    // Without a comparison no name is shown; the negative value is red.
    QCOMPARE(chart->shownTooltip()->text, "M4\n-100");
    QCOMPARE(chart->shownTooltip()->items[0].tone, TooltipTone::negative);
    // Kept inside the chart.
    chartWidgetsMouse(chart.get(), QEvent::MouseMove, points[0]);
    QVERIFY(QRectF(chart->rect()).contains(chart->shownTooltip()->rect));
    chartWidgetsLeave(chart.get());
    QVERIFY(!chart->shownTooltip());
  }

  void trendChartDotsEveryPointAndStaysBetweenValues() {
    auto chart = chartWidgetsShow<ReportsTrendChart>(1000);
    QVERIFY(chart);
    QList<ReportsTrendPoint> points;
    // Days come in runs of three zeros and four values of 1500, so the first maximum is index 3.
    // Flat runs next to steep jumps are where a smoothed curve would most easily overshoot, which
    // the loop below checks.
    for (int i = 0; i < 31; ++i) points.append({QString::number(i + 1), i % 7 < 3 ? 0.0 : 1500.0});
    chart->setValueFormatter([](double v) { return QString("P %1").arg(v); });
    chart->setPoints(points);
    QCOMPARE(chart->objectName(), "reportsTrendChart");
    QCOMPARE(chart->categoryTexts().size(), 31);
    QVERIFY(!chart->categoryTexts().contains(QString()));
    QCOMPARE(chart->dotPositions().size(), 31);
    QCOMPARE(chart->shownTooltip()->index, 3);
    // The middle tick of 975 is half of 1950, which is 1500 * 1.3; the top tick shortens it to
    // 2.0K.
    QCOMPARE(chart->tickTexts(), QStringList({"₱ 0", "₱ 975", "₱ 2.0K"}));

    // The painted curve never leaves its two neighbouring values.
    const QList<QPointF> at = chart->pointPositions();
    const QList<QPointF> line = chart->polyline();
    // `s` moves on to the segment that holds p.x. The `s + 2` limit stops it at the last one, 29
    // for 31 points, so at[s + 1] stays in range even at the far right end. The 1e-6 allows for
    // rounding.
    for (const QPointF& p : line) {
      int s = 0;
      while (s + 2 < at.size() && p.x() > at[s + 1].x()) ++s;
      const double low = std::min(at[s].y(), at[s + 1].y());
      const double high = std::max(at[s].y(), at[s + 1].y());
      QVERIFY2(p.y() >= low - 1e-6 && p.y() <= high + 1e-6, qPrintable(QString::number(p.x())));
    }

    // Hover adds the nearest point's bubble beside the pinned peak.
    chartWidgetsMouse(chart.get(), QEvent::MouseMove, at[20] + QPointF(5, 0));
    QCOMPARE(chart->bubbles().size(), 2);
    QCOMPARE(chart->shownTooltip()->text, "21\nP 1500");
  }

  // The first and last category labels stay whole inside the chart: long range labels under the
  // end points are moved in, not cut at the edges.
  void edgeLabelsStayInsideTheChart() {
    auto chart = chartWidgetsShow<ReportsDualTrendChart>(360);
    QVERIFY(chart);
    QList<RevenueVsExpensePoint> points;
    // The labels are "Dec 1 - Dec 7", "Dec 8 - Dec 14" and "Dec 15 - Dec 21", long for a chart 360
    // px wide.
    for (int i = 0; i < 3; ++i) points.append({QString("Dec %1 - Dec %2").arg(7 * i + 1).arg(7 * i + 7), 100.0 * i, 50.0});
    chart->setPoints(points);
    QImage image(chart->size(), QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so it is filled first; leftover memory could otherwise
    // count as ink.
    image.fill(Qt::white);
    chart->render(&image);
    // Label ink in the bottom band's outermost columns would mean a label running past the edge.
    const int top = image.height() - 24;
    for (const int x : {0, image.width() - 1}) {
      for (int y = top; y < image.height(); ++y)
        QVERIFY2(qGray(image.pixel(x, y)) > 200, qPrintable(QString("ink at %1,%2").arg(x).arg(y)));
    }
    // And the labels are there: ink near both edges.
    int inkLeft = 0, inkRight = 0;
    for (int y = top; y < image.height(); ++y)
      for (int dx = 1; dx < 12; ++dx) {
        // Each comparison adds 1 for a dark pixel. Ink here means a grey below 160, while the edge
        // check wants above 200, so the faint rim of a glyph close to the edge fails that check
        // without counting as a label here.
        inkLeft += qGray(image.pixel(dx, y)) < 160;
        inkRight += qGray(image.pixel(image.width() - 1 - dx, y)) < 160;
      }
    QVERIFY(inkLeft > 0);
    QVERIFY(inkRight > 0);
  }

  // Category labels never run into each other: each chart thins its own (the first always shown)
  // until their painted rectangles keep apart at its width, and shows them all again where they fit.
  void categoryLabelsNeverOverlap_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("width");
    // A lower bound at the row's width, so thinning down to a single label can't pass as "no
    // overlap". The next column is an exact count after widening to 2400 px.
    QTest::addColumn<int>("fewestShown");
    QTest::addColumn<int>("shownWhenWide");
    QTest::newRow("month names as bars, 520 px") << "bars" << 520 << 4 << 12;
    QTest::newRow("month names as bars, 330 px") << "bars" << 330 << 3 << 12;
    // The area chart shows 6 of its 12 labels even when wide: it leaves out every second one, as
    // the nine-point test also sees at 600 px.
    QTest::newRow("month names as an area, 330 px") << "area" << 330 << 3 << 6;
    QTest::newRow("31 days, 330 px") << "trend" << 330 << 4 << 31;
    QTest::newRow("31 days against expenses, 330 px") << "dual" << 330 << 4 << 31;
    QTest::newRow("12 stock groups, 330 px") << "stock" << 330 << 4 << 12;
  }
  void categoryLabelsNeverOverlap() {
    QFETCH(QString, kind);
    QFETCH(int, width);
    QFETCH(int, fewestShown);
    QFETCH(int, shownWhenWide);
    const QStringList months{"January", "February", "March",     "April",   "May",      "June",
                             "July",    "August",   "September", "October", "November", "December"};
    // The charts take different point types, so each branch fills its own concrete chart and then
    // moves it into the base pointer for the shared checks. The local pointer is null after the
    // move.
    std::unique_ptr<ChartView> chart;
    if (kind == "bars" || kind == "area") {
      QList<DashboardChartPoint> points;
      for (int i = 0; i < 12; ++i) points.append({months[i], 1000.0 + 100 * i});
      if (kind == "bars") {
        auto bars = chartWidgetsShow<DashboardBarChart>(width);
        QVERIFY(bars);
        bars->setPoints(points);
        chart = std::move(bars);
      } else {
        auto area = chartWidgetsShow<DashboardAreaChart>(width);
        QVERIFY(area);
        area->setPoints(points);
        chart = std::move(area);
      }
    } else if (kind == "trend") {
      auto trend = chartWidgetsShow<ReportsTrendChart>(width);
      QVERIFY(trend);
      QList<ReportsTrendPoint> points;
      for (int day = 1; day <= 31; ++day) points.append({QString("Mar %1").arg(day), 100.0 * day});
      trend->setPoints(points);
      chart = std::move(trend);
    } else if (kind == "dual") {
      auto dual = chartWidgetsShow<ReportsDualTrendChart>(width);
      QVERIFY(dual);
      QList<RevenueVsExpensePoint> points;
      for (int day = 1; day <= 31; ++day) points.append({QString("Mar %1").arg(day), 100.0 * day, 40.0});
      dual->setPoints(points);
      chart = std::move(dual);
    } else {
      auto stock = chartWidgetsShow<ReportsStockMovementChart>(width);
      QVERIFY(stock);
      QList<StockMovementPoint> days;
      // Twelve days from 20 to 31 October, so both day and month have two digits in every date.
      for (int i = 0; i < 12; ++i) days.append({QDate(2025, 10, 20).addDays(i).toString(Qt::ISODate), 5, 3});
      stock->setPoints(days);
      chart = std::move(stock);
    }
    // The helper returns a description of the problem, or an empty string when there is none, so
    // it also serves as the failure message.
    const QString fault = test::chartLabelFault(*chart);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QVERIFY2(test::chartLabelsShown(*chart) >= fewestShown, qPrintable(chart->categoryTexts().join('|')));

    // The same chart is widened without new data, so the labels must come back from the full set
    // and not from the thinned one.
    chart->resize(2400, chart->height());
    QCOMPARE(test::chartLabelsShown(*chart), shownWhenWide);
    QVERIFY(test::chartLabelFault(*chart).isEmpty());
  }

  void dualAndStockTooltipsArePlainNumbers() {
    auto dual = chartWidgetsShow<ReportsDualTrendChart>(500);
    QVERIFY(dual);
    dual->setPoints({{"Jan", 1200, 300.5}, {"Feb", 800, 900}});
    // The headroom differs from the bar chart's: 1200 * 1.2 = 1440, taken from the larger of the
    // two series.
    QCOMPARE(dual->scale().top, 1440.0);
    QVERIFY(!dual->shownTooltip());
    chartWidgetsMouse(dual.get(), QEvent::MouseMove, dual->pointPositions()[1]);
    QCOMPARE(dual->shownTooltip()->text, "800\n900");
    QList<int> none;

    auto stock = chartWidgetsShow<ReportsStockMovementChart>(600);
    QVERIFY(stock);
    QList<StockMovementPoint> days;
    // 365 days make 12 groups of up to 31 days, not calendar months: the second group starts on
    // day 32, 1 February, hence "2/1". A full group has 31 * 2 = 62 out, which sets the scale. The
    // last one has 365 - 11 * 31 = 24 days, so its tooltip reads 48.
    for (int i = 0; i < 365; ++i)
      days.append({QDate(2025, 1, 1).addDays(i).toString(Qt::ISODate), 1, 2});
    const QList<StockMovementPoint> copy = days;
    stock->setPoints(days);
    QCOMPARE(days.size(), copy.size());
    QCOMPARE(stock->groups().size(), 12);
    QCOMPARE(stock->categoryTexts().first(), "1/1");
    QCOMPARE(stock->categoryTexts()[1], "2/1");
    QCOMPARE(stock->scale().top, 62 * 1.2);
    // Series 1 is stock out, and 11 is the last, shorter group.
    const QRectF out = stock->barRects(1)[11];
    chartWidgetsMouse(stock.get(), QEvent::MouseMove, out.center());
    // The tooltip gives the hovered bar alone, not the in and out pair.
    QCOMPARE(stock->shownTooltip()->text, "48");
    QCOMPARE(stock->shownTooltip()->items[0].tone, TooltipTone::stockOut);
  }

  // A screen reader reads the painted texts: the legend, the ticks and the category labels, each
  // a static text where it is painted.
  void paintedTextsAreTheChartsChildren() {
    auto stock = chartWidgetsShow<ReportsStockMovementChart>(600);
    QVERIFY(stock);
    stock->setTitle("Stock movement");
    stock->setPoints({{"2025-03-01", 10, 4}, {"2025-03-02", 30, 12}});
    // Qt's accessibility cache owns the interface, so it isn't deleted here.
    QAccessibleInterface* chart = QAccessible::queryAccessibleInterface(stock.get());
    QCOMPARE(chart->role(), QAccessible::Chart);
    QCOMPARE(chart->text(QAccessible::Name), "Stock movement");
    QStringList read;
    // Accessible rectangles are in screen coordinates, so the chart's area is mapped to the screen
    // before comparing.
    const QRect area(stock->mapToGlobal(QPoint(0, 0)), stock->size());
    for (int i = 0; i < chart->childCount(); ++i) {
      QAccessibleInterface* text = chart->child(i);
      QCOMPARE(text->role(), QAccessible::StaticText);
      QVERIFY2(area.intersects(text->rect()), qPrintable(text->text(QAccessible::Name)));
      read << text->text(QAccessible::Name);
    }
    // The order matters: children are read as legend, then ticks, then categories. Thinned labels
    // are empty strings and have no child, so they are removed.
    QStringList expected = stock->legendTexts() + stock->tickTexts() + stock->categoryTexts();
    expected.removeAll(QString());
    QCOMPARE(read, expected);
    // Keeps the comparison above from passing on two lists that are empty or nearly so.
    QVERIFY(read.contains("Stock In") && read.size() > 4);
    // New data, new texts.
    stock->setPoints({{"2025-04-01", 500, 100}});
    // Categories come last, so the last child is the last category label. The interface from
    // before the change is used again, which shows that its children follow the current data.
    QCOMPARE(chart->child(chart->childCount() - 1)->text(QAccessible::Name), stock->categoryTexts().last());
  }

  void stockBarsFollowTheWidth_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("points");
    QTest::newRow("100 px, one group") << 100 << 1;
    QTest::newRow("100 px, twelve groups") << 100 << 12;
    QTest::newRow("800 px, ten groups") << 800 << 10;
    QTest::newRow("800 px, eleven groups") << 800 << 11;
    QTest::newRow("500 px, twelve groups") << 500 << 12;
  }
  void stockBarsFollowTheWidth() {
    QFETCH(int, width);
    QFETCH(int, points);
    auto stock = chartWidgetsShow<ReportsStockMovementChart>(width);
    QVERIFY(stock);
    QList<StockMovementPoint> days;
    // The day is padded to two digits, as in "2025-03-01", to stay a valid ISO date.
    for (int i = 0; i < points; ++i) days.append({QString("2025-03-%1").arg(i + 1, 2, 10, QChar('0')), 5, 3});
    stock->setPoints(days);
    const QList<QRectF> in = stock->barRects(0);
    const QList<QRectF> out = stock->barRects(1);
    QCOMPARE(in.size(), points);
    // The plot rectangle leaves out the axis strip, but stockBarWidth() expects a width that
    // includes it, so the strip is added back.
    const double plotWidth = stock->plotRect().width() + kStockAxisWidth;
    QCOMPARE(in[0].width(), stockBarWidth(plotWidth, points));
    QCOMPARE(out[0].left() - in[0].right(), kStockPairGap);
    // Bars stay between 5 and 20 px however narrow the chart or many the groups; 1e-9 allows for
    // rounding.
    QVERIFY(in[0].width() >= 5 - 1e-9 && in[0].width() <= 20 + 1e-9);
    QCOMPARE(stock->plotRect().left(), kStockAxisWidth);
  }

  void hoverRepaintsOnlyTheBubbles() {
    auto chart = chartWidgetsShow<DashboardBarChart>(700);
    QVERIFY(chart);
    chart->setPoints(chartWidgetsPoints({100, 900, 300, 400, 200}));
    ChartPaintProbe probe(chart.get());
    // repaint() paints at once, so the static layer exists before its builds are counted, and the
    // full paint is cleared from the probe before hovering starts.
    chart->repaint();
    const int builds = chart->layerBuilds();
    probe.regions.clear();

    // Nothing is hovered yet, so the only bubble is the pinned peak's, over bar 1.
    const QRectF pinned = chart->bubbles().first().rect;
    chartWidgetsMouse(chart.get(), QEvent::MouseMove, chart->barRects()[3].center());
    const QRectF hovered = chart->shownTooltip()->rect;
    // The chart's repaint arrives through the event loop, so the test has to wait for it.
    QTRY_VERIFY(!probe.regions.isEmpty());
    QRegion allowed(hovered.toAlignedRect().adjusted(-2, -2, 2, 2));
    for (const QRegion& region : probe.regions) QVERIFY(allowed.contains(region.boundingRect()));
    QVERIFY(!probe.regions.first().intersects(pinned.toAlignedRect()));

    probe.regions.clear();
    chartWidgetsMouse(chart.get(), QEvent::MouseMove, chart->barRects()[4].center());
    const QRectF next = chart->shownTooltip()->rect;
    QTRY_VERIFY(!probe.regions.isEmpty());
    // Moving from bar 3 to bar 4 has to erase the old bubble as well as draw the new one, so both
    // areas are allowed.
    allowed = allowed.united(next.toAlignedRect().adjusted(-2, -2, 2, 2));
    for (const QRegion& region : probe.regions) QVERIFY(allowed.contains(region.boundingRect()));
    // Hovering reuses the layer that was already built; a build per mouse move would show up here.
    QCOMPARE(chart->layerBuilds(), builds);

    // A resize rebuilds the layer once.
    chart->resize(720, chart->height());
    chart->repaint();
    QCOMPARE(chart->layerBuilds(), builds + 1);
  }

  void aDataChangeAnimates() {
    // Drops the zero duration set by init() so the real one applies. cleanup() resets again, which
    // does nothing on an empty pointer.
    _timings.reset();
    QCOMPARE(timings().chartDataChange, Milliseconds(150));
    auto chart = chartWidgetsShow<DashboardBarChart>(500);
    QVERIFY(chart);
    chart->setPoints(chartWidgetsPoints({100, 200}));
    // The first data may animate too, so the starting height is measured only once that has ended.
    QTRY_VERIFY(!chart->animating());
    chart->repaint();
    const double before = chart->barRects()[0].height();
    // The second bar and the maximum stay at 200, so only the first bar has to grow.
    chart->setPoints(chartWidgetsPoints({200, 200}));
    QVERIFY(chart->animating());
    // The animation starts from the height on screen; a jump to the new value would fail here, as
    // the bar would be about twice as tall.
    QVERIFY(chart->barRects()[0].height() <= before + 1);
    QTRY_VERIFY_WITH_TIMEOUT(!chart->animating(), 1000);
    // Once settled, equal values have equal heights, so the animation ended on its target.
    QCOMPARE(chart->barRects()[0].height(), chart->barRects()[1].height());
  }

 private:
  // Holds the override for the length of one test; the timings are back to normal once it is
  // reset.
  std::unique_ptr<TimingsOverride> _timings;
};

TAVORO_TEST_MAIN(TestChartWidgets)
#include "tst_chart_widgets.moc"
