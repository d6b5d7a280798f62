// The charts' pure rules: scales and ticks, the three axis formatters, thinning, the peak, hits,
// the monotone curve, the stock bar geometry, tooltip items and the stock series' grouping.
#include "widgets/shared/charts/chart_rules.h"

#include "test_registry.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace tavoro;
using namespace tavoro::charts;

namespace {

// Gives a data cell the exact type of its `QList<double>` column, which a bare brace list cannot
// do with `<<`. Whole-number literals such as `{200, 1000}` become doubles on the way.
QList<double> chartRulesValues(std::initializer_list<double> values) { return QList<double>(values); }

// Runs a scale's ticks through a formatter, so one comparison covers both where the ticks fall and
// how they read. It takes a plain function pointer, which the three axis formatters fit.
QStringList chartRulesTicks(const ChartScale& scale, QString (*format)(double)) {
  QStringList texts;
  for (double v : tickValues(scale)) texts.append(format(v));
  return texts;
}

// Day i, counted from 0, has i + 1 in and twice that out. Sums over any run of days then have a
// closed form, and swapped or mixed columns show up at once.
QList<StockMovementPoint> chartRulesDays(int count) {
  QList<StockMovementPoint> points;
  const QDate first(2025, 1, 1);
  for (int i = 0; i < count; ++i)
    points.append({first.addDays(i).toString(Qt::ISODate), double(i + 1), double(2 * (i + 1))});
  return points;
}

}  // namespace

// QtTest pairs each slot with the `_data` slot of the same name and runs it once per row, so a new
// case is normally just a new row.
class TestChartRules : public QObject {
  Q_OBJECT
 private slots:
  void scales_data() {
    QTest::addColumn<QString>("chart");
    QTest::addColumn<QList<double>>("main");
    // Only the area and dual charts read this column, and only the area chart reads `pinned`; the
    // other rows fill both just to keep the row complete.
    QTest::addColumn<QList<double>>("comparison");
    QTest::addColumn<bool>("pinned");
    QTest::addColumn<double>("bottom");
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("interval");
    const QList<double> none;
    // With nothing above zero a bar scale falls back to 0 to 1000, cut in three. This keeps the
    // range from collapsing to zero height.
    QTest::newRow("bar empty") << "bar" << chartRulesValues({0}) << none << false << 0.0 << 1000.0 << 1000.0 / 3;
    QTest::newRow("bar all zero") << "bar" << chartRulesValues({0, 0, 0}) << none << false << 0.0 << 1000.0 << 1000.0 / 3;
    // The bar's top is 1.38 times the maximum: 1000 gives 1380, in three steps of 460. The next
    // row does the same with 1500, giving 2070 and 690.
    QTest::newRow("bar max 1000") << "bar" << chartRulesValues({200, 1000}) << none << false << 0.0 << 1380.0 << 460.0;
    QTest::newRow("bar max 1500") << "bar" << chartRulesValues({1500}) << none << false << 0.0 << 2070.0 << 690.0;
    // Bars start at zero whatever the data, so a list of losses alone gets the same fallback scale
    // as an empty one.
    QTest::newRow("bar negatives only") << "bar" << chartRulesValues({-5, -10}) << none << false << 0.0 << 1000.0 << 1000.0 / 3;
    QTest::newRow("area empty") << "area" << chartRulesValues({0}) << none << false << 0.0 << 1000.0 << 500.0;
    // The area scale does go below zero: the minimum -500 times 1.2 gives -600. The top stays at
    // 0, and the interval is half the range.
    QTest::newRow("area negatives only") << "area" << chartRulesValues({-100, 0, -500}) << none << false << -600.0 << 0.0 << 300.0;
    QTest::newRow("area mixed") << "area" << chartRulesValues({-500, 1000}) << none << false << -600.0 << 1200.0 << 900.0;
    // Pinning raises only the top, from 1.2 to 1.38 times the maximum: 1000 gives 1380, the bottom
    // stays -600, and half of the 1980 range is 990.
    QTest::newRow("area mixed pinned") << "area" << chartRulesValues({-500, 1000}) << none << true << -600.0 << 1380.0 << 990.0;
    // A wider range is cut in three rather than two: -1200 to 2400 spans 3600, so the interval is
    // 1200 and not 1800.
    QTest::newRow("area wide range, a third") << "area" << chartRulesValues({-1000, 2000}) << none << false << -1200.0 << 2400.0 << 1200.0;
    // The comparison series counts for the limits too: 5000 times 1.2 gives 6000 although the main
    // series ends at 200. Left out, its line would run off the chart.
    QTest::newRow("area comparison sets the maximum") << "area" << chartRulesValues({100, 200}) << chartRulesValues({5000}) << false << 0.0 << 6000.0 << 2000.0;
    QTest::newRow("area comparison sets the minimum") << "area" << chartRulesValues({100}) << chartRulesValues({-100}) << true << -120.0 << 138.0 << 129.0;
    QTest::newRow("trend empty") << "trend" << chartRulesValues({0}) << none << false << 0.0 << 1000.0 << 500.0;
    // A trend's top is 1.3 times its maximum. 2000 gives 2600 in three steps, while 1500 below
    // gives 1950 in only two.
    QTest::newRow("trend 2000") << "trend" << chartRulesValues({2000, 5}) << none << false << 0.0 << 2600.0 << 2600.0 / 3;
    QTest::newRow("trend 1500") << "trend" << chartRulesValues({1500}) << none << false << 0.0 << 1950.0 << 975.0;
    QTest::newRow("dual empty") << "dual" << chartRulesValues({0}) << chartRulesValues({0}) << false << 0.0 << 1000.0 << 200.0;
    QTest::newRow("dual only losses") << "dual" << chartRulesValues({-5}) << chartRulesValues({-3}) << false << 0.0 << 1000.0 << 200.0;
    // Either series can set the dual chart's top: expenses of 1000 give 1200. The interval is the
    // nice step for that top, 250, so the top need not fall on a tick.
    QTest::newRow("dual expenses highest") << "dual" << chartRulesValues({100}) << chartRulesValues({1000}) << false << 0.0 << 1200.0 << 250.0;
    QTest::newRow("stock empty") << "stock" << chartRulesValues({0, 0}) << none << false << 0.0 << 10.0 << 2.5;
    // The stock scale adds a fifth and has four intervals: 50 gives 60, in steps of 15. Empty data
    // gets 10 in steps of 2.5.
    QTest::newRow("stock out highest") << "stock" << chartRulesValues({10, 50}) << none << false << 0.0 << 60.0 << 15.0;
  }
  void scales() {
    QFETCH(QString, chart);
    QFETCH(QList<double>, main);
    QFETCH(QList<double>, comparison);
    QFETCH(bool, pinned);
    QFETCH(double, bottom);
    QFETCH(double, top);
    QFETCH(double, interval);
    ChartScale s;
    if (chart == "bar") s = dashboardBarScale(main);
    if (chart == "area") s = dashboardAreaScale(main, comparison, pinned);
    if (chart == "trend") s = trendScale(main);
    if (chart == "dual") s = dualTrendScale(main, comparison);
    if (chart == "stock") s = stockScale(main);
    // `QCOMPARE` allows doubles a tiny relative error, so thirds such as 1000 / 3 need not match
    // to the last bit. An expected zero has no such margin.
    QCOMPARE(s.bottom, bottom);
    QCOMPARE(s.top, top);
    QCOMPARE(s.interval, interval);
  }

  void tickTexts() {
    // The ticks are 0, 333.3, 666.7 and 1000. The last one must appear even if adding thirds lands
    // a hair beside the top.
    QCOMPARE(chartRulesTicks(dashboardBarScale({0}), dashboardAxisTick),
             QStringList({"0", "333", "667", "1.0K"}));
    QCOMPARE(chartRulesTicks(dashboardAreaScale({0}, {}, false), dashboardAxisTick),
             QStringList({"0", "500", "1.0K"}));
    QCOMPARE(chartRulesTicks(dashboardBarScale({1000}), dashboardAxisTick),
             QStringList({"0", "460", "920", "1.4K"}));
    QCOMPARE(chartRulesTicks(dashboardBarScale({1500}), dashboardAxisTick),
             QStringList({"0", "690", "1.4K", "2.1K"}));
    QCOMPARE(chartRulesTicks(trendScale({}), trendMoneyTick),
             QStringList({"₱ 0", "₱ 500", "₱ 1.0K"}));
    QCOMPARE(chartRulesTicks(trendScale({2000}), trendMoneyTick),
             QStringList({"₱ 0", "₱ 867", "₱ 1.7K", "₱ 2.6K"}));
    // Halves away from zero: a top of 10 ticks at 2.5 and 7.5.
    QCOMPARE(chartRulesTicks(stockScale({}), stockAxisTick),
             QStringList({"0", "3", "5", "8", "10"}));
    // Ticks are counted from the bottom and not from zero: -600, then 300, then 1200, so this axis
    // has no label for 0.
    QCOMPARE(chartRulesTicks(dashboardAreaScale({-500, 1000}, {}, false), dashboardAxisTick),
             QStringList({"-600", "300", "1.2K"}));
    QCOMPARE(tickValues(dualTrendScale({}, {})), QList<double>({0, 200, 400, 600, 800, 1000}));
    // Here the top is 1200 and the interval 250. The next tick would be 1250, above the top, so
    // the list ends at 1000.
    QCOMPARE(tickValues(dualTrendScale({1000}, {})), QList<double>({0, 250, 500, 750, 1000}));
    // A zero interval must give no ticks; stepping by zero would never reach the top.
    QCOMPARE(tickValues({0, 0, 0}), QList<double>());
  }

  void niceGrid_data() {
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("interval");
    QTest::newRow("1000") << 1000.0 << 200.0;
    // Five intervals are the limit. For 1200 a step of 200 would make six, so the next nice step,
    // 250, is taken.
    QTest::newRow("1200") << 1200.0 << 250.0;
    // 1000.1 / 200 is just over five, so even this small excess moves the step up to 250.
    QTest::newRow("just above a step") << 1000.1 << 250.0;
    // 3000 needs steps of at least 600; 500 is too small and the next nice step is 1000.
    QTest::newRow("3000") << 3000.0 << 1000.0;
    QTest::newRow("small") << 6.0 << 2.0;
    QTest::newRow("fractions") << 0.6 << 0.2;
    // A top of zero still gets a positive step, so callers can divide by it.
    QTest::newRow("nothing") << 0.0 << 1.0;
  }
  void niceGrid() {
    QFETCH(double, top);
    QFETCH(double, interval);
    QCOMPARE(niceGridInterval(top), interval);
    // Checks the limit itself beside the exact value, with a little slack for the rounding of a
    // division such as 0.6 / 0.2.
    QVERIFY(top / niceGridInterval(top) <= 5 + 1e-9 || top <= 0);
  }

  void labels_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("axis 0") << "axis" << 0.0 << "0";
    QTest::newRow("axis 750") << "axis" << 750.0 << "750";
    QTest::newRow("axis 999.4") << "axis" << 999.4 << "999";
    // The unit is chosen from the unrounded value: 999.6 is below 1000, so it is rounded as a
    // plain number and reads `1000`, not `1.0K`.
    QTest::newRow("axis 999.6 stays below K") << "axis" << 999.6 << "1000";
    QTest::newRow("axis 1000") << "axis" << 1000.0 << "1.0K";
    // 1.25 lies exactly halfway and must go up to 1.3; rounding halves to even would give 1.2.
    QTest::newRow("axis 1250 half up") << "axis" << 1250.0 << "1.3K";
    QTest::newRow("axis 1500") << "axis" << 1500.0 << "1.5K";
    // The number of decimals also depends on the unrounded value: 9999 is below 10000, so it keeps
    // its decimal and reads `10.0K`, while 10000 itself reads `10K`.
    QTest::newRow("axis 9999") << "axis" << 9999.0 << "10.0K";
    QTest::newRow("axis 10000") << "axis" << 10000.0 << "10K";
    QTest::newRow("axis 12345") << "axis" << 12345.0 << "12K";
    QTest::newRow("axis 12500 half up") << "axis" << 12500.0 << "13K";
    QTest::newRow("axis 2.5M") << "axis" << 2500000.0 << "2500K";
    // Thousands are shortened only for positive values, so -2500 is written out in full.
    QTest::newRow("axis -2500") << "axis" << -2500.0 << "-2500";
    QTest::newRow("axis -2.5 away") << "axis" << -2.5 << "-3";
    // Rounding -0.4 gives a negative zero, which must not reach the axis as `-0`.
    QTest::newRow("axis -0.4 no sign") << "axis" << -0.4 << "0";
    QTest::newRow("money 0") << "money" << 0.0 << "₱ 0";
    QTest::newRow("money -300") << "money" << -300.0 << "₱ -300";
    QTest::newRow("money 999.5") << "money" << 999.5 << "₱ 1000";
    QTest::newRow("money 1500") << "money" << 1500.0 << "₱ 1.5K";
    // 9.95 has no exact binary form, so this row holds only if the half is rounded up as written
    // in decimal, giving `10.0K`.
    QTest::newRow("money 9950") << "money" << 9950.0 << "₱ 10.0K";
    QTest::newRow("money 25000") << "money" << 25000.0 << "₱ 25K";
    QTest::newRow("stock 0") << "stock" << 0.0 << "0";
    QTest::newRow("stock 2.5") << "stock" << 2.5 << "3";
    QTest::newRow("stock 7.5") << "stock" << 7.5 << "8";
    QTest::newRow("stock 999") << "stock" << 999.0 << "999";
    QTest::newRow("stock 1000") << "stock" << 1000.0 << "1k";
    // The stock axis uses a small k and no decimals, so 1500 becomes 1.5 and rounds up to `2k`.
    QTest::newRow("stock 1500 half up") << "stock" << 1500.0 << "2k";
    QTest::newRow("stock 12400") << "stock" << 12400.0 << "12k";
    QTest::newRow("plain whole") << "plain" << 12.0 << "12";
    // Plain numbers keep at most two decimals and drop trailing zeros: 12.346 gives `12.35`, 2.5
    // stays `2.5`, and -0.001 rounds to `0` without a sign.
    QTest::newRow("plain decimals") << "plain" << 12.346 << "12.35";
    QTest::newRow("plain trailing zero") << "plain" << 2.5 << "2.5";
    QTest::newRow("plain tiny negative") << "plain" << -0.001 << "0";
  }
  void labels() {
    QFETCH(QString, format);
    QFETCH(double, value);
    QFETCH(QString, text);
    if (format == "axis") QCOMPARE(dashboardAxisTick(value), text);
    if (format == "money") QCOMPARE(trendMoneyTick(value), text);
    if (format == "stock") QCOMPARE(stockAxisTick(value), text);
    if (format == "plain") QCOMPARE(plainNumberText(value), text);
  }

  void formatterOrRounded() {
    // An empty formatter means rounding to a whole number, 1234.5 to 1235. When a formatter is
    // given it receives the unrounded value, as the next check shows.
    QCOMPARE(formattedValue(1234.5, {}), "1235");
    QCOMPARE(formattedValue(1234.5, [](double v) { return QString("P%1").arg(v); }), "P1234.5");
  }

  void thinning() {
    // Up to eight labels are all shown; the ninth is what starts the thinning to even indices.
    for (int i = 0; i < 8; ++i) QVERIFY(areaLabelShown(i, 8));
    QList<int> shown;
    for (int i = 0; i < 9; ++i)
      if (areaLabelShown(i, 9)) shown.append(i);
    QCOMPARE(shown, QList<int>({0, 2, 4, 6, 8}));
    // Indices outside the list are answered with false, both one past the end and below zero.
    QVERIFY(!areaLabelShown(9, 9));
    QVERIFY(!areaLabelShown(-1, 3));
  }

  // Labels 30 wide centred every `spacing` px from x 20 across a chart `width` wide, 6 px apart
  // at least.
  void labelStep_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("spacing");
    QTest::addColumn<double>("width");
    QTest::addColumn<int>("baseStep");
    QTest::addColumn<int>("step");
    // At 40 px apart, labels 30 px wide leave gaps of 10 px, more than the 6 px needed, so none is
    // skipped.
    QTest::newRow("room for all") << 12 << 40.0 << 500.0 << 1 << 1;
    QTest::newRow("every other") << 12 << 30.0 << 400.0 << 1 << 2;
    // Every second label would be 24 px apart and overlap. Every third is 36 px apart, which
    // leaves exactly 6 px, and that is enough.
    QTest::newRow("every third") << 31 << 12.0 << 400.0 << 1 << 3;
    QTest::newRow("the area's even indices kept") << 9 << 40.0 << 400.0 << 2 << 2;
    // The spacing alone would allow a step of 3, but the result must be a multiple of the base
    // step 2. The answer is 4, so the area chart keeps to its even indices.
    QTest::newRow("multiples of the area's step") << 31 << 12.0 << 400.0 << 2 << 4;
    // Each label is wider than the 20 px chart, so no two can fit. A step equal to the count
    // leaves index 0 alone.
    QTest::newRow("only the first in a narrow chart") << 3 << 5.0 << 20.0 << 1 << 3;
  }
  void labelStep() {
    QFETCH(int, count);
    QFETCH(double, spacing);
    QFETCH(double, width);
    QFETCH(int, baseStep);
    QFETCH(int, step);
    QList<double> centres, widths;
    for (int i = 0; i < count; ++i) {
      centres.append(20 + spacing * i);
      widths.append(30);
    }
    QCOMPARE(categoryLabelStep(centres, widths, width, baseStep, 6), step);
  }

  // The last label, moved in from the right edge, can run into its neighbour where the spacing
  // alone would leave room; an empty label takes none.
  void labelStepEdgesAndEmptyLabels() {
    // A label centred at 5 would start at -10 and is moved to 0; one centred at 195 would end at
    // 210 and is moved back to start at 170.
    QCOMPARE(categoryLabelLeft(5, 30, 200), 0.0);
    QCOMPARE(categoryLabelLeft(195, 30, 200), 170.0);
    // A label wider than the chart cannot fit at both ends, and the left edge wins, so its
    // beginning stays visible.
    QCOMPARE(categoryLabelLeft(100, 300, 200), 0.0);
    // The centres are 36 px apart, a gap of just 6 px. The last label is moved in to start at 170
    // while its neighbour ends at 174, so every second label must go.
    QCOMPARE(categoryLabelStep({15, 51, 87, 123, 159, 195}, QList<double>(6, 30), 200, 1, 6), 2);
    QCOMPARE(categoryLabelStep({15, 51, 87, 123, 159}, QList<double>(5, 30), 200, 1, 6), 1);
    // The first label covers 0 to 30 and so reaches past the next two centres, but those labels
    // are empty and cannot collide with it.
    QCOMPARE(categoryLabelStep({10, 20, 30}, {30, 0, 0}, 200, 1, 6), 1);
  }

  void peak() {
    // The maximum 5 occurs twice and the first index is returned. A peak must also be above zero,
    // so zeros, losses and an empty list have none.
    QCOMPARE(peakIndex({1, 5, 3, 5}), std::optional<int>(1));
    QCOMPARE(peakIndex({0, 0}), std::nullopt);
    QCOMPARE(peakIndex({-3, -1}), std::nullopt);
    QCOMPARE(peakIndex({}), std::nullopt);
  }

  void hits() {
    const QList<QRectF> rects{{0, 0, 10, 100}, {20, 0, 10, 100}};
    QCOMPARE(indexAtRect(rects, {25, 50}), std::optional<int>(1));
    // The edges belong to the rectangle: x 10 is the first one's right edge and y 0 its top. The
    // points at x 15 and y 101 lie outside both.
    QCOMPARE(indexAtRect(rects, {10, 0}), std::optional<int>(0));
    QCOMPARE(indexAtRect(rects, {15, 50}), std::nullopt);
    QCOMPARE(indexAtRect(rects, {5, 101}), std::nullopt);
    const QList<double> xs{0, 10, 20, 20};
    QCOMPARE(nearestIndexInX(xs, 14), std::optional<int>(1));
    QCOMPARE(nearestIndexInX(xs, 15), std::optional<int>(1));  // a tie goes to the first
    QCOMPARE(nearestIndexInX(xs, 30), std::optional<int>(2));  // equal x: the first
    // The last argument limits the distance. From 31 the nearest point is 11 away and is refused,
    // while from 30 it is exactly 10 away and is accepted.
    QCOMPARE(nearestIndexInX(xs, 31, 10), std::nullopt);
    QCOMPARE(nearestIndexInX(xs, 30, 10), std::optional<int>(2));
    QCOMPARE(nearestIndexInX({}, 3), std::nullopt);
  }

  void curveStaysBetweenNeighbours_data() {
    QTest::addColumn<QList<double>>("values");
    // Flat runs beside a jump are where an ordinary smooth curve would swing past its points and
    // draw values the data does not have.
    QTest::newRow("step") << chartRulesValues({0, 0, 0, 100, 100, 100, 0, 0});
    QTest::newRow("spike") << chartRulesValues({0, 1000, 0, 0, 5, 0});
    QTest::newRow("steep then flat") << chartRulesValues({0, 1, 1000, 1001, 1001, 1002});
    QTest::newRow("zig-zag with negatives") << chartRulesValues({-5, 5, -5, 5, -500, 500});
    QTest::newRow("two points") << chartRulesValues({3, 9});
    // A fixed seed makes the random rows the same on every run, so a failing row can be repeated
    // by its name.
    QRandomGenerator random(55);
    for (int run = 0; run < 8; ++run) {
      QList<double> values;
      // Values run from -1000 up to just under 1000, with a fraction, so neighbours often differ
      // in sign.
      for (int i = 0; i < 40; ++i) values.append(random.bounded(2000) - 1000 + random.generateDouble());
      QTest::newRow(qPrintable(QString("random %1").arg(run))) << values;
    }
  }
  void curveStaysBetweenNeighbours() {
    QFETCH(QList<double>, values);
    QList<QPointF> points;
    for (int i = 0; i < values.size(); ++i) points.append({i * 37.5, values[i]});
    const QList<CubicSegment> segments = monotoneSegments(points);
    QCOMPARE(segments.size(), points.size() - 1);
    const int steps = 24;
    const QList<QPointF> line = flattenSegments(segments, points.first(), steps);
    // Each segment adds 24 points and the start is counted once, so two input points give 25.
    QCOMPARE(line.size(), segments.size() * steps + 1);
    for (int s = 0; s < segments.size(); ++s) {
      const double low = std::min(values[s], values[s + 1]);
      const double high = std::max(values[s], values[s + 1]);
      for (int k = 0; k <= steps; ++k) {
        // Neighbouring segments share their joint: point 24 of one segment is point 0 of the next,
        // which is why k runs up to and including `steps`.
        const QPointF p = line[s * steps + k];
        // The slack of 1e-9 covers floating-point rounding only. It matters most on flat segments,
        // where low and high are equal.
        QVERIFY2(p.y() >= low - 1e-9 && p.y() <= high + 1e-9,
                 qPrintable(QString("segment %1 point %2: %3 outside %4..%5")
                                .arg(s).arg(k).arg(p.y()).arg(low).arg(high)));
        // The x value must stay within the segment too, otherwise the curve would fold back and
        // show two values for one place.
        QVERIFY(p.x() >= points[s].x() - 1e-9 && p.x() <= points[s + 1].x() + 1e-9);
      }
    }
    QCOMPARE(line.first(), points.first());
    QCOMPARE(line.last(), points.last());
  }

  void curveOfOnePoint() {
    QVERIFY(monotoneSegments({{1, 2}}).isEmpty());
    // With no segments the start point is still returned, so a series of one point keeps its
    // place.
    QCOMPARE(flattenSegments({}, {1, 2}, 8), QList<QPointF>({{1, 2}}));
  }

  // Close points: a segment takes a line per 2 px of its control polygon; far ones all 16.
  void curveLinesFollowTheLength() {
    const QList<QPointF> close{{0, 0}, {3, 1}, {6, 0}, {9, 2}};
    const QList<CubicSegment> closeSegments = monotoneSegments(close);
    // The 16 is now an upper limit on lines per segment, and the 2 is the length in px one line
    // may cover.
    const QList<QPointF> coarse = flattenSegments(closeSegments, close.first(), 16, 2);
    // Each of the three segments is about 3 to 4 px long and may take at most three lines, so with
    // the start there are at most 10 points.
    QVERIFY2(coarse.size() <= 3 * 3 + 1, qPrintable(QString::number(coarse.size())));
    // Fewer lines must not cost accuracy at the data: every input point still lies on the line.
    for (const QPointF& p : close) QVERIFY(coarse.contains(p));
    const QList<QPointF> far{{0, 0}, {300, 100}};
    // This segment is over 300 px long and would ask for well over 100 lines, so the limit of 16
    // applies, plus the start point.
    QCOMPARE(flattenSegments(monotoneSegments(far), far.first(), 16, 2).size(), 17);
  }

  void dashes_data() {
    QTest::addColumn<QList<QPointF>>("line");
    QTest::addColumn<QList<QList<QPointF>>>("dashes");
    using Run = QList<QPointF>;
    QTest::newRow("straight, a dash cut at the end")
        << QList<QPointF>{{0, 0}, {30, 0}}
        << QList<QList<QPointF>>{Run{{0, 0}, {8, 0}}, Run{{14, 0}, {22, 0}}, Run{{28, 0}, {30, 0}}};
    // Length is counted along the line and round corners. The first dash uses 5 px across and 3
    // down, the 6 px gap ends at y 9, and the second dash runs on to 17. Corners inside a dash
    // stay as points of it.
    QTest::newRow("corners inside dashes")
        << QList<QPointF>{{0, 0}, {5, 0}, {5, 10}, {5, 20}}
        << QList<QList<QPointF>>{Run{{0, 0}, {5, 0}, {5, 3}}, Run{{5, 9}, {5, 10}, {5, 17}}};
    // The dash ends at 8 and the line ends 2 px into the gap, so no empty second run may be added.
    QTest::newRow("ends in a gap") << QList<QPointF>{{0, 0}, {10, 0}} << QList<QList<QPointF>>{Run{{0, 0}, {8, 0}}};
    QTest::newRow("one point") << QList<QPointF>{{1, 1}} << QList<QList<QPointF>>{};
  }
  void dashes() {
    QFETCH(QList<QPointF>, line);
    QFETCH(QList<QList<QPointF>>, dashes);
    QCOMPARE(dashRuns(line, 8, 6), dashes);
  }

  void stockBarWidths_data() {
    QTest::addColumn<double>("width");
    QTest::addColumn<int>("groups");
    QTest::addColumn<double>("spacing");
    QTest::addColumn<double>("barWidth");
    // The formula gives ((100 - 30 - 10) / 1 - 3) / 2 = 28.5, which is capped at 20.
    QTest::newRow("100, 1") << 100.0 << 1 << 10.0 << 20.0;
    // Ten groups with their spacing need more than the 70 px left, so the formula goes negative
    // and the minimum width of 5 is used.
    QTest::newRow("100, 10") << 100.0 << 10 << 10.0 << 5.0;
    QTest::newRow("100, 11") << 100.0 << 11 << 6.0 << 5.0;
    QTest::newRow("100, 12") << 100.0 << 12 << 6.0 << 5.0;
    QTest::newRow("300, 1") << 300.0 << 1 << 10.0 << 20.0;
    // 300 less 30 leaves 270. Ten spacings of 10 leave 170, or 17 per group; less 3 between the
    // two bars, each bar gets 7.
    QTest::newRow("300, 10") << 300.0 << 10 << 10.0 << 7.0;
    // From 11 groups on, the spacing drops from 10 to 6, so the bars here are wider than with 10
    // groups, about 7.8 against 7.
    QTest::newRow("300, 11") << 300.0 << 11 << 6.0 << ((270.0 - 66) / 11 - 3) / 2;
    QTest::newRow("300, 12") << 300.0 << 12 << 6.0 << 6.75;
    QTest::newRow("800, 1") << 800.0 << 1 << 10.0 << 20.0;
    QTest::newRow("800, 10") << 800.0 << 10 << 10.0 << 20.0;
    QTest::newRow("800, 11") << 800.0 << 11 << 6.0 << 20.0;
    QTest::newRow("800, 12") << 800.0 << 12 << 6.0 << 20.0;
    QTest::newRow("590, 12 just under the cap") << 590.0 << 12 << 6.0 << ((560.0 - 72) / 12 - 3) / 2;
  }
  void stockBarWidths() {
    QFETCH(double, width);
    QFETCH(int, groups);
    QFETCH(double, spacing);
    QFETCH(double, barWidth);
    QCOMPARE(stockGroupSpacing(groups), spacing);
    QCOMPARE(stockBarWidth(width, groups), barWidth);
  }

  void stockGroupsSpreadEvenly() {
    const QList<double> lefts = stockGroupLefts(30, 270, 3, 10);  // groups 23 wide, 67 apart
    // Three groups use 69 of the 270 px, and the remaining 201 give 67 each. Half of that, 33.5,
    // goes before the first group, and the lefts are 23 + 67 = 90 apart.
    QCOMPARE(lefts, QList<double>({30 + 33.5, 30 + 33.5 + 90, 30 + 33.5 + 180}));
  }

  void bubblesStayInside() {
    const QRectF bounds(0, 0, 200, 100);
    // The bubble is centred on its anchor and sits 6 px above it: x is 100 - 20 = 80 and y is 50 -
    // 20 - 6 = 24.
    QCOMPARE(bubbleRect({40, 20}, {100, 50}, bounds, true), QRectF(80, 24, 40, 20));
    // Unclamped this would be at x 175 and y -16, so it is moved to 160 and 0, just inside the
    // right and top edges.
    QCOMPARE(bubbleRect({40, 20}, {195, 10}, bounds, true), QRectF(160, 0, 40, 20));
    // With the flag off the position is left as computed, even where it is outside the bounds.
    QCOMPARE(bubbleRect({40, 20}, {5, 10}, bounds, false), QRectF(-15, -16, 40, 20));
  }

  void tooltips() {
    const auto peso = [](double v) { return QString("₱%1").arg(v); };
    QCOMPARE(tooltipText(labelledValueTooltip("Jan", 1200, peso)), "Jan\n₱1200");
    QCOMPARE(tooltipText(labelledValueTooltip("Jan", 1200.5, {})), "Jan\n1201");

    // Without a comparison: the label, then the value; a series name is not shown.
    QList<TooltipItem> single = dashboardAreaTooltip("Feb", -50, std::nullopt, false,
                                                     QString("Revenue"), std::nullopt, peso);
    QCOMPARE(single.size(), 1);
    QCOMPARE(single[0].header, "Feb");
    // The name `Revenue` was given but the comparison flag is off, so it must not appear as a
    // prefix.
    QCOMPARE(single[0].prefix, "");
    QCOMPARE(single[0].tone, TooltipTone::negative);

    // With a comparison: the label once, given names with two spaces, the defaults not at all.
    QList<TooltipItem> both = dashboardAreaTooltip("Mar", 300, -20, true, QString("Revenue"),
                                                   QString("Net Profit"), peso);
    QCOMPARE(tooltipText(both), "Mar\nRevenue  ₱300\nNet Profit  ₱-20");
    QCOMPARE(both[0].tone, TooltipTone::text);
    QCOMPARE(both[1].tone, TooltipTone::negative);
    // Only the first item carries the label; repeating it would print `Mar` twice in the joined
    // text.
    QCOMPARE(both[1].header, "");
    QCOMPARE(tooltipText(dashboardAreaTooltip("Mar", 300, 20, true, std::nullopt, std::nullopt, {})),
             "Mar\n300\n20");
    // The flag, not the second value, decides about the names: with no value to compare, the
    // second line is dropped but `Revenue` still stands before the first.
    QCOMPARE(tooltipText(dashboardAreaTooltip("Mar", 300, std::nullopt, true, QString("Revenue"),
                                              QString("Net"), {})),
             "Mar\nRevenue  300");

    // The dual chart's tooltip has no label line and does not shorten or round its values, so 1500
    // stays `1500` and 20.5 keeps its decimal.
    QCOMPARE(tooltipText(dualTrendTooltip(1500, 20.5)), "1500\n20.5");
    QCOMPARE(dualTrendTooltip(1, 2)[1].tone, TooltipTone::expenses);
    QCOMPARE(stockBarTooltip(4, true)[0].tone, TooltipTone::stockOut);
  }

  void stockLabels_data() {
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("label");
    // A real date is shown as month and day without leading zeros; any time or zone after it is
    // ignored.
    QTest::newRow("date") << "2025-03-07" << "3/7";
    QTest::newRow("date, two digits") << "2025-12-25" << "12/25";
    QTest::newRow("date-time") << "2025-03-07T14:30:00" << "3/7";
    QTest::newRow("date-time with zone") << "2025-03-07T14:30:00.000Z" << "3/7";
    QTest::newRow("date and time with a space") << "2025-03-07 14:30:00" << "3/7";
    QTest::newRow("N/A") << "N/A" << "N/A";
    QTest::newRow("empty") << "" << "";
    // Text that is not a full date loses its first five characters when it is longer than six, so
    // `2025-03` becomes `03`.
    QTest::newRow("year and month") << "2025-03" << "03";
    // Six characters is the longest text kept whole; cutting five from `Week 1` would leave only
    // `1`.
    QTest::newRow("six characters") << "Week 1" << "Week 1";
    QTest::newRow("short") << "Mon" << "Mon";
    QTest::newRow("long text") << "Week of March" << "of March";
    // 30 February has the form of a date but is not one, so it is treated as text and cut to
    // `02-30`, not shown as `2/30`.
    QTest::newRow("no real day") << "2025-02-30" << "02-30";
  }
  void stockLabels() {
    QFETCH(QString, date);
    QFETCH(QString, label);
    QCOMPARE(formatStockMovementChartLabel(date), label);
  }

  void bucketing_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("groups");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("lastSize");
    // Twelve groups are the most allowed, so twelve points pass through unchanged and a thirteenth
    // starts the grouping.
    QTest::newRow("12 unchanged") << 12 << 12 << 1 << 1;
    // The group size is the count divided by 12, rounded up: 13 gives 2, so there are six pairs
    // and one day left over.
    QTest::newRow("13") << 13 << 7 << 2 << 1;
    QTest::newRow("25") << 25 << 9 << 3 << 1;
    QTest::newRow("30") << 30 << 10 << 3 << 3;
    QTest::newRow("31") << 31 << 11 << 3 << 1;
    QTest::newRow("100") << 100 << 12 << 9 << 1;
    // 365 / 12 rounds up to 31. Eleven full groups take 341 days and the last one holds the other
    // 24.
    QTest::newRow("365") << 365 << 12 << 31 << 24;
  }
  void bucketing() {
    QFETCH(int, count);
    QFETCH(int, groups);
    QFETCH(int, size);
    QFETCH(int, lastSize);
    const QList<StockMovementPoint> points = chartRulesDays(count);
    const QList<StockMovementPoint> copy = points;
    const QList<StockMovementPoint> grouped = bucketStockMovementPoints(points);
    QCOMPARE(grouped.size(), groups);
    QCOMPARE(points.size(), copy.size());
    double totalIn = 0, totalOut = 0;
    for (int g = 0; g < grouped.size(); ++g) {
      const int first = g * size;
      // Only the last group may be shorter; the others must be full, so group g starts at point g
      // * size.
      const int members = g + 1 == grouped.size() ? lastSize : size;
      // A group carries the date of its first day, which then becomes its label on the axis.
      QCOMPARE(grouped[g].date, points[first].date);
      // Days i+1 summed over the group: members × first + members × (members + 1) / 2.
      const double expectedIn = members * first + members * (members + 1) / 2.0;
      // For 13 days, group 1 holds days 3 and 4: 2 × 2 + 2 × 3 / 2 = 7, and the out column must
      // show 14.
      QCOMPARE(grouped[g].stockIn, expectedIn);
      QCOMPARE(grouped[g].stockOut, 2 * expectedIn);
      totalIn += grouped[g].stockIn;
      totalOut += grouped[g].stockOut;
    }
    // The totals show that no day is lost or counted twice at a group border: 13 days must still
    // add up to 91.
    QCOMPARE(totalIn, count * (count + 1) / 2.0);
    QCOMPARE(totalOut, double(count * (count + 1)));
  }

  // An empty series has to give an empty result, without working out a group size or reading a
  // first date.
  void bucketingOfNothing() { QVERIFY(bucketStockMovementPoints({}).isEmpty()); }
};

TAVORO_TEST_APPLESS_MAIN(TestChartRules)
#include "tst_chart_rules.moc"
