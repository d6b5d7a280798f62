// The customer report as tables: where each figure is read from (order statistics before the
// summary, nulls falling through, two figures never from the summary), text numbers, the months
// and top products, the shapes that fail to decode, and parseInt/parseDouble.
#include "screens/admin/customers/customers_models.h"

#include "shared/models/json.h"
#include "shared/models/json_rules.h"
#include "test_registry.h"

#include <QTest>

using namespace tavoro;

// Each test feeds literal JSON to the static functions of CustomerReportStats and compares what
// comes out. There is no server, session or shared state, so the tests can run in any order.
class TstCustomersModels : public QObject {
  Q_OBJECT

 private slots:
  void figuresBySource_data() {
    QTest::addColumn<QByteArray>("report");
    // totalSpent, totalOrders, avgOrderValue, completedOrders, cancelledOrders, completionRate,
    // totalUnpaid
    QTest::addColumn<QList<double>>("figures");
    // The two figures present in both places come from the statistics: 200 over 150, and "4" over
    // 3. The average, the completed count and the unpaid amount are in the summary alone and are
    // taken from there.
    QTest::newRow("statistics before the summary")
        << QByteArray(R"({"order_statistics": {"total_revenue": 200, "number_of_orders": "4"},
                          "summary": {"total_spent": 150, "total_orders": 3, "avg_order_value": "37.5",
                                      "completed_orders": 2, "total_unpaid": "10.25"}})")
        << QList<double>{200, 4, 37.5, 2, 0, 0, 10.25};
    // A null counts as missing, so the spent total is the summary's 99.5, while the completed
    // count of 5 still wins over 1.
    QTest::newRow("a null statistic falls to the summary")
        << QByteArray(R"({"order_statistics": {"total_revenue": null, "completed_orders": 5},
                          "summary": {"total_spent": "99.5", "completed_orders": 1}})")
        << QList<double>{99.5, 0, 0, 5, 0, 0, 0};
    // The 3 and the 80 are left unread and give 0, while the 9 from the same summary is read, so
    // it is these two figures that are barred and not the whole object.
    QTest::newRow("cancelled and rate never from the summary")
        << QByteArray(R"({"summary": {"cancelled_orders": 3, "completion_rate": 80, "total_orders": 9}})")
        << QList<double>{0, 9, 0, 0, 0, 0, 0};
    QTest::newRow("neither source") << QByteArray("{}") << QList<double>{0, 0, 0, 0, 0, 0, 0};
    // A null part reads as an absent one; a part of another type fails instead, as wrongShapesFail
    // shows.
    QTest::newRow("null parts") << QByteArray(R"({"summary": null, "order_statistics": null, "monthly_spending": null})")
                                << QList<double>{0, 0, 0, 0, 0, 0, 0};
    // Counts and amounts follow different rules. The count "12.5" is text that is no whole number
    // and gives 0, while the plain numbers 7.9 and -2.5 are cut to 7 and -2. Amounts keep their
    // decimals: 1234.5 and 66.7.
    QTest::newRow("text and decimal numbers")
        << QByteArray(R"({"order_statistics": {"total_revenue": "1234.50", "number_of_orders": "12.5",
                          "completed_orders": 7.9, "cancelled_orders": -2.5, "completion_rate": "66.7",
                          "total_unpaid": null}})")
        << QList<double>{1234.5, 0, 0, 7, -2, 66.7, 0};
  }
  // An amount that is there but does not read fails the report rather than reading as 0.
  void unreadableAmountFailsTheReport() {
    // One bad amount in each of the three places: the statistics, the summary and a month. "NaN"
    // is refused although it is a name for a double, and "1e309" is past the largest double, about
    // 1.8e308.
    for (const char* report : {R"({"order_statistics": {"total_unpaid": "n/a"}})",
                               R"({"summary": {"total_spent": "NaN"}})",
                               R"({"monthly_spending": [{"month": 3, "amount": "1e309"}]})"})
      QVERIFY_THROWS_EXCEPTION(JsonTypeError, CustomerReportStats::fromReportJson(Json::parse(report)));
  }
  void figuresBySource() {
    QFETCH(QByteArray, report);
    QFETCH(QList<double>, figures);
    const CustomerReportStats stats = CustomerReportStats::fromReportJson(Json::parse(report.toStdString()));
    // The order must match the one given above the "figures" column. The counts are cast so that a
    // row's seven figures fit one list.
    const QList<double> read{stats.totalSpent,
                             double(stats.totalOrders),
                             stats.avgOrderValue,
                             double(stats.completedOrders),
                             double(stats.cancelledOrders),
                             stats.completionRate,
                             stats.totalUnpaid};
    QCOMPARE(read, figures);
  }

  // Months by the text form of "month" and the amount, else "total_spent"; products with their
  // display names; elements that are not objects skipped, server order kept.
  void monthsAndTopProducts() {
    // "03" reads as month 3. "March" gives month 0 but keeps its 40. The bare 7 is no object and
    // is skipped. The null amount of month 12 falls to "total_spent", 9. The month 2.0 gives 0,
    // because its text form is "2.0" and not a whole number.
    const CustomerReportStats stats = CustomerReportStats::fromReportJson(Json::parse(R"({
      "monthly_spending": [{"month": "03", "amount": "120.5"}, {"month": "March", "total_spent": 40}, 7,
                           {"month": 12, "amount": null, "total_spent": 9}, {"month": 2.0, "amount": 5}],
      "top_products": [{"name": "Latte", "brand": "  Kape ", "quantity": "2", "amount": 240}, "Tea",
                       {"name": "Tea", "brand": "   ", "quantity": 1.5}, {"name": 12, "brand": null}]})"));
    QList<std::pair<qint64, double>> months;
    for (const CustomerMonthlySpending& month : stats.monthlySpending) months.append({month.month, month.amount});
    const QList<std::pair<qint64, double>> expectedMonths{{3, 120.5}, {0, 40}, {12, 9}, {0, 5}};
    QCOMPARE(months, expectedMonths);
    QStringList names;
    for (const CustomerTopProduct& product : stats.topProducts) names << product.displayName();
    // The brand is trimmed and put before the name, a blank or null brand adds nothing, and the
    // number 12 serves as a name in its text form. The bare "Tea" text is skipped, so three names
    // are left.
    QCOMPARE(names, (QStringList{"Kape Latte", "Tea", "12"}));
    QCOMPARE(stats.topProducts.at(0).quantity, 2.0);
    QCOMPARE(stats.topProducts.at(0).amount, 240.0);
    // A quantity may be a fraction, unlike the order counts, which are cut to whole numbers.
    QCOMPARE(stats.topProducts.at(1).quantity, 1.5);
    QCOMPARE(stats.topProducts.at(2).brand, std::nullopt);
  }

  // A part of the wrong shape is a decoding failure, never a zero report.
  void wrongShapesFail_data() {
    // Each row puts a value of the wrong type in one place and nothing else, so a failure points
    // to the part that was let through.
    QTest::addColumn<QByteArray>("report");
    QTest::newRow("report a list") << QByteArray("[]");
    QTest::newRow("summary a list") << QByteArray(R"({"summary": [1500]})");
    QTest::newRow("statistics a text") << QByteArray(R"({"order_statistics": "none"})");
    QTest::newRow("months an object") << QByteArray(R"({"monthly_spending": {"month": 1}})");
    QTest::newRow("products a text") << QByteArray(R"({"top_products": "Latte"})");
  }
  void wrongShapesFail() {
    QFETCH(QByteArray, report);
    // The macro fails on any other exception type as well, so a wrong shape has to come out as
    // JsonTypeError in particular.
    QVERIFY_THROWS_EXCEPTION(JsonTypeError, CustomerReportStats::fromReportJson(Json::parse(report.toStdString())));
  }

  // The two readers part ways on bad input: parseInt answers 0, while parseDouble throws for a
  // value that is there but is no number. Only null gives 0 in both.
  void parseNumbers_data() {
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<qint64>("asInt");
    QTest::addColumn<QString>("asDouble");  // "fails" when the report fails
    QTest::newRow("null") << QByteArray("null") << qint64(0) << "0";
    QTest::newRow("integer") << QByteArray("12") << qint64(12) << "12";
    // Cut and not rounded: -3.9 gives -3, where rounding would give -4.
    QTest::newRow("negative decimal, toward zero") << QByteArray("-3.9") << qint64(-3) << "-3.9";
    QTest::newRow("text integer") << QByteArray(R"("42")") << qint64(42) << "42";
    QTest::newRow("text with a point") << QByteArray(R"("12.5")") << qint64(0) << "12.5";
    QTest::newRow("text with blanks") << QByteArray(R"(" 7 ")") << qint64(7) << "7";
    QTest::newRow("word") << QByteArray(R"("abc")") << qint64(0) << "fails";
    QTest::newRow("grouped digits") << QByteArray(R"("1,200")") << qint64(0) << "fails";
    // true is not taken as 1 by either reader.
    QTest::newRow("boolean") << QByteArray("true") << qint64(0) << "fails";
    // A 64-bit integer ends near 9.2e18, so 1e30 has no integer form and gives 0, while the double
    // keeps it.
    QTest::newRow("beyond 64 bits") << QByteArray("1e30") << qint64(0) << "1e+30";
    QTest::newRow("list") << QByteArray("[1]") << qint64(0) << "fails";
  }
  void parseNumbers() {
    QFETCH(QByteArray, value);
    QFETCH(qint64, asInt);
    QFETCH(QString, asDouble);
    const Json json = Json::parse(value.toStdString());
    // Called outside the try block, because parseInt must not throw on any row.
    QCOMPARE(CustomerReportStats::parseInt(json), asInt);
    QString read;
    try {
      // QString::number writes six significant digits by default, so 1e30 reads "1e+30". A new row
      // with more digits would have to expect the rounded text.
      read = QString::number(CustomerReportStats::parseDouble(json));
    } catch (const JsonTypeError&) {
      read = QStringLiteral("fails");
    }
    QCOMPARE(read, asDouble);
  }
};

TAVORO_TEST_MAIN(TstCustomersModels)
#include "tst_customers_models.moc"
