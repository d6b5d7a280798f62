// The reports tab's rules as tables: the twelve trend points, the trend chart's scale and value
// axis as the chart itself reports them, the figures' number texts, and the chart card's title.
#include "screens/admin/customers/customer_details/customer_reports_rules.h"
#include "screens/admin/customers/customer_details/widgets/customer_reports_trend_chart.h"
#include "test_registry.h"

#include <QPointF>
#include <QTest>

using namespace tavoro;

namespace {

// (month, amount) pairs as points.
QList<CustomerMonthlySpending> reportsRulesSpending(const QList<QPointF>& entries) {
  // Entries keep the order they were given, repeated and out-of-range months included, so a row
  // can test which of two entries for a month wins. The month travels as the point's x and is cut
  // to a whole number; y stays the amount.
  QList<CustomerMonthlySpending> spending;
  for (const QPointF& entry : entries) spending.append({qint64(entry.x()), entry.y()});
  return spending;
}

}  // namespace

// Pure value tests: no server, window or event loop is used. Except for the period texts, each
// test pairs a _data table with a body that runs once per row.
class TstCustomerReportsRules : public QObject {
  Q_OBJECT

 private slots:
  void trendPoints_data() {
    QTest::addColumn<QList<QPointF>>("spending");
    QTest::addColumn<QList<double>>("values");
    // Twelve slots, one per month, where slot i stands for month i + 1. Each row below starts from
    // this and sets just the months that should differ.
    const QList<double> zeros(12, 0.0);
    QTest::newRow("no figures") << QList<QPointF>{} << zeros;
    // Both entries are for month 3, which is slot 2. The expected 300 shows replacing: adding the
    // two would give 400, and keeping the first would give 100.
    QList<double> march = zeros;
    march[2] = 300;
    QTest::newRow("a later entry for a month wins")
        << QList<QPointF>{{3, 100}, {3, 300}} << march;
    // Months 1 and 12 are the last valid ones on either side and land in slots 0 and 11. Month 0
    // would otherwise fall on slot -1 and month 13 on slot 12, both outside the list.
    QList<double> edges = zeros;
    edges[0] = 5;
    edges[11] = 7;
    QTest::newRow("months outside 1..12 ignored")
        << QList<QPointF>{{0, 99}, {1, 5}, {13, 42}, {-2, 8}, {12, 7}} << edges;
    QList<double> order = zeros;
    order[5] = 60;
    order[1] = 20.5;
    QTest::newRow("server order does not matter") << QList<QPointF>{{6, 60}, {2, 20.5}} << order;
  }
  void trendPoints() {
    QFETCH(QList<QPointF>, spending);
    QFETCH(QList<double>, values);
    const QList<CustomerReportsTrendPoint> points = customerReportsTrendPoints(reportsRulesSpending(spending));
    QCOMPARE(points.size(), 12);
    QStringList labels;
    QList<double> shown;
    for (const CustomerReportsTrendPoint& point : points) {
      labels << point.label;
      shown << point.value;
    }
    // The extra parentheses keep the commas of the braced list from being read as further macro
    // arguments.
    QCOMPARE(labels, (QStringList{"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"}));
    QCOMPARE(shown, values);
  }

  // The chart's own scale and tick texts for the largest monthly value.
  void chartScale_data() {
    // The top is the largest value plus a fifth, for example 1500 * 1.2 = 1800, and the step
    // divides it into two or three equal parts. Without any spending the scale is a fixed 0 to
    // 1000.
    QTest::addColumn<double>("largest");
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("step");
    QTest::addColumn<QStringList>("ticks");
    QTest::newRow("0") << 0.0 << 1000.0 << 500.0 << QStringList{"₱ 0", "₱ 500", "₱ 1K"};
    QTest::newRow("1500") << 1500.0 << 1800.0 << 900.0 << QStringList{"₱ 0", "₱ 900", "₱ 2K"};
    // Neighbouring ticks may share a text: 1600 and 2400 are 1.6 and 2.4 thousand, and both round
    // to 2K.
    QTest::newRow("2000") << 2000.0 << 2400.0 << 800.0 << QStringList{"₱ 0", "₱ 800", "₱ 2K", "₱ 2K"};
    QTest::newRow("2500") << 2500.0 << 3000.0 << 1000.0 << QStringList{"₱ 0", "₱ 1K", "₱ 2K", "₱ 3K"};
    QTest::newRow("12000") << 12000.0 << 14400.0 << 4800.0 << QStringList{"₱ 0", "₱ 5K", "₱ 10K", "₱ 14K"};
  }
  void chartScale() {
    QFETCH(double, largest);
    QFETCH(double, top);
    QFETCH(double, step);
    QFETCH(QStringList, ticks);
    QList<CustomerMonthlySpending> spending;
    // The largest amount sits in July between two smaller ones, so a scale taken from the first or
    // last figure would fail. For 0 the list stays empty, which covers the customer without
    // figures.
    if (largest > 0) spending = reportsRulesSpending({{2, largest / 3}, {7, largest}, {11, largest / 2}});
    CustomerReportsTrendChart chart;
    chart.setPoints(customerReportsTrendPoints(spending));
    QCOMPARE(chart.scale().bottom, 0.0);
    QCOMPARE(chart.scale().top, top);
    QCOMPARE(chart.scale().interval, step);
    QCOMPARE(chart.tickTexts(), ticks);
    QCOMPARE(chart.categoryTexts().size(), 12);
  }

  // Ticks below 1000 and the halves.
  void axisTicks_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << "₱ 0";
    QTest::newRow("below a thousand, no decimals") << 833.4 << "₱ 833";
    // The K form is chosen by the value before rounding. 999.5 is still below 1000, so it is
    // rounded as a plain number and reads 1000, not 1K.
    QTest::newRow("a half up") << 999.5 << "₱ 1000";
    QTest::newRow("thousands, a half away from zero") << 2500.0 << "₱ 3K";
    QTest::newRow("thousands, under a half") << 1499.0 << "₱ 1K";
  }
  void axisTicks() {
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(customerReportsAxisTick(value), text);
  }

  // Quantities show two decimals only when they have a fraction, and no thousands separator; rates
  // carry one decimal even when whole.
  void numberTexts_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole quantity") << "quantity" << 2.0 << "×2";
    QTest::newRow("fractional quantity") << "quantity" << 2.5 << "×2.50";
    QTest::newRow("a third") << "quantity" << 1.0 / 3 << "×0.33";
    QTest::newRow("large whole quantity") << "quantity" << 1200.0 << "×1200";
    QTest::newRow("completion rate") << "rate" << 83.333 << "83.3%";
    QTest::newRow("whole rate") << "rate" << 100.0 << "100.0%";
    QTest::newRow("no rate") << "rate" << 0.0 << "0.0%";
  }
  void numberTexts() {
    QFETCH(QString, kind);
    QFETCH(double, value);
    QFETCH(QString, text);
    // Any kind other than "rate" goes to the quantity text, so a misspelt kind in the table would
    // test the wrong function.
    QCOMPARE(kind == "rate" ? customerReportsRateText(value) : customerReportsQuantityText(value), text);
  }

  void periodTexts() {
    // Month 0 is the whole year, which puts January at 1 and lets the month number double as the
    // entry's position in the pickers.
    QCOMPARE(customerReportsMonthLabel(0), QStringLiteral("Whole year"));
    QCOMPARE(customerReportsMonthLabel(3), QStringLiteral("March"));
    QCOMPARE(customerReportsMonthLabel(12), QStringLiteral("December"));
    // The year shows with a single option, or once a month is chosen.
    QCOMPARE(customerReportsChartTitle(2, std::nullopt, 2027), QStringLiteral("Monthly Spending"));
    QCOMPARE(customerReportsChartTitle(2, 3, 2027), QStringLiteral("Monthly Spending - 2027"));
    QCOMPARE(customerReportsChartTitle(1, std::nullopt, 2026), QStringLiteral("Monthly Spending - 2026"));
    // 2030 is not among the options, so the first of them is shown instead; a year that is offered
    // is kept.
    QCOMPARE(customerReportsShownYear(2030, {2027, 2026}), 2027);
    QCOMPARE(customerReportsShownYear(2026, {2027, 2026}), 2026);
    QCOMPARE(customerReportsNoProductsText(std::nullopt), QStringLiteral("Nothing bought this year"));
    QCOMPARE(customerReportsNoProductsText(5), QStringLiteral("Nothing bought this month"));
  }
};

TAVORO_TEST_MAIN(TstCustomerReportsRules)
#include "tst_customer_reports_rules.moc"
