// The warranty rules without state: expiry dates by calendar unit (rollover past a month's end),
// the policy's value readers and texts, the registration date in company time and the expiry of
// policies without a duration.
#include "screens/counter/order_warranty/order_warranty_models.h"
#include "shared/helpers/warranty_rules.h"
#include "shared/models/json.h"
#include "test_registry.h"

#include <QtTest>

using namespace tavoro;

// Checks the date arithmetic, policy parsing and texts behind a warranty registration as plain
// function calls, with no window or server. A policy read from JSON gives the duration, an order
// gives the registration day, and orderWarrantyExpiry takes both. The duration table pins the
// calendar arithmetic by itself, while the last test covers which order lines count and what
// happens when a policy has no positive duration.
class TstOrderWarrantyRules : public QObject {
  Q_OBJECT

 private slots:
  void addDuration_data() {
    QTest::addColumn<QDate>("start");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<QString>("unit");  // "<none>" for no unit
    QTest::addColumn<QDate>("expected");
    // February 31 does not exist; 2024 has 29 days in February, so the two days left over give
    // March 2. QDate::addMonths would stop at February 29 instead, so it can't replace this
    // arithmetic as it is.
    QTest::newRow("month past Feb's end rolls over") << QDate(2024, 1, 31) << qint64(1) << "Month" << QDate(2024, 3, 2);
    QTest::newRow("leap day + 1 year") << QDate(2024, 2, 29) << qint64(1) << "Year" << QDate(2025, 3, 1);
    QTest::newRow("0 days is the same day") << QDate(2024, 3, 11) << qint64(0) << "Day" << QDate(2024, 3, 11);
    QTest::newRow("12 months across the year") << QDate(2024, 3, 11) << qint64(12) << "Month" << QDate(2025, 3, 11);
    // Three months after November is February 2025, which has 28 days; day 30 runs two days over,
    // to March 2.
    QTest::newRow("months carry into next year") << QDate(2024, 11, 30) << qint64(3) << "Months" << QDate(2025, 3, 2);
    QTest::newRow("unit trimmed and any case") << QDate(2024, 1, 15) << qint64(2) << "  YEARS " << QDate(2026, 1, 15);
    QTest::newRow("no unit counts days") << QDate(2024, 12, 30) << qint64(3) << "<none>" << QDate(2025, 1, 2);
    // The count is not multiplied for a unit the function doesn't know: 7 "Week" adds 7 days, not
    // 49.
    QTest::newRow("unknown unit counts days") << QDate(2024, 3, 9) << qint64(7) << "Week" << QDate(2024, 3, 16);
    QTest::newRow("days across a DST change") << QDate(2024, 3, 30) << qint64(2) << "Day" << QDate(2024, 4, 1);
  }
  void addDuration() {
    QFETCH(QDate, start);
    QFETCH(qint64, count);
    QFETCH(QString, unit);
    QFETCH(QDate, expected);
    // The table column holds a plain QString, so a marker text stands for the missing unit and is
    // turned into nullopt here.
    const std::optional<QString> u = unit == QLatin1String("<none>") ? std::nullopt : std::optional<QString>(unit);
    QCOMPARE(warrantyAddDuration(start, count, u), expected);
  }

  void policyValuesAndTexts() {
    const auto policy = [](const Json& json) { return OrderWarrantyPolicy::fromJson(json); };
    // readers: trimmed text, blank is none; integers as sent or parsed from text; default only for true
    const OrderWarrantyPolicy read = policy(Json{{"id", 3}, {"name", "  Gold "}, {"duration_value", " 6"},
                                                 {"duration_unit", "Month"}, {"coverage_type", "  "}, {"is_default", "true"}});
    QCOMPARE(read.displayName(), QStringLiteral("Gold"));
    QCOMPARE(read.durationValue, std::optional<qint64>(6));
    QVERIFY(!read.coverageType);
    QVERIFY(!read.isDefault);
    // A fraction is refused, not cut down to 6, whether it comes as text or as a number.
    QVERIFY(!policy(Json{{"duration_value", "6.5"}}).durationValue);
    QVERIFY(!policy(Json{{"duration_value", 6.5}}).durationValue);
    QVERIFY(policy(Json{{"is_default", true}}).isDefault);
    QCOMPARE(policy(Json{{"name", "   "}}).displayName(), QStringLiteral("Policy"));
    QCOMPARE(policy(Json::object()).displayName(), QStringLiteral("Policy"));
    // The id keeps the JSON type it came with: the text "7" does not become the number 7.
    QVERIFY(policy(Json{{"id", "7"}}).id == Json("7"));

    struct Case {
      Json json;
      QString label;
      std::optional<QString> subtitle;
    };
    // The label takes an "s" for any count but 1, so 0 gives "0 Days"; a value or unit alone
    // stands as it is. The subtitle joins the label, the coverage type and "Default" with a middle
    // dot and leaves out what is missing. With nothing to join it is nullopt, while the label is
    // an empty string.
    const QList<Case> cases = {
        {Json{{"duration_value", 1}, {"duration_unit", "Month"}}, "1 Month", "1 Month"},
        {Json{{"duration_value", 6}, {"duration_unit", "Month"}}, "6 Months", "6 Months"},
        {Json{{"duration_value", 0}, {"duration_unit", "Day"}}, "0 Days", "0 Days"},
        {Json{{"duration_value", 1}, {"duration_unit", "Year"}, {"is_default", true}}, "1 Year", "1 Year \u00B7 Default"},
        {Json{{"duration_value", 2}, {"duration_unit", "Year"}, {"coverage_type", "Parts"}}, "2 Years", "2 Years \u00B7 Parts"},
        {Json{{"duration_unit", "Lifetime"}}, "Lifetime", "Lifetime"},
        {Json{{"duration_value", 30}}, "30", "30"},
        {Json{{"coverage_type", "Full"}, {"is_default", true}}, "", "Full \u00B7 Default"},
        {Json::object(), "", std::nullopt},
    };
    for (const Case& c : cases) {
      const OrderWarrantyPolicy p = policy(c.json);
      QCOMPARE(p.durationLabel(), c.label);
      QCOMPARE(p.subtitle(), c.subtitle);
    }
  }

  void eligibleLinesAndDates() {
    const Order order = Order::fromJson(Json{
        {"id", 55},
        {"created_at", "2024-03-10T20:00:00Z"},
        {"items", Json::array({Json{{"id", 1}, {"product_name", "A"}}, Json{{"id", 2}, {"product_name", "B"}, {"is_returned", true}},
                               Json{{"id", 3}, {"product_name", "C"}, {"is_deleted", true}}, Json{{"id", 4}, {"product_name", "D"}}})}});
    const std::vector<OrderItem> lines = warrantyEligibleItems(order);
    // Item 2 is returned and item 3 deleted, so A and D remain, in the order's own sequence.
    QCOMPARE(int(lines.size()), 2);
    QCOMPARE(lines[0].displayName(), QStringLiteral("A"));
    QCOMPARE(lines[1].displayName(), QStringLiteral("D"));
    QVERIFY(warrantyEligibleItems(Order::fromJson(Json{{"id", 1}})).empty());

    // 20:00 UTC is 04:00 the next day in the company's +08:00
    const QDate day = orderWarrantyRegistrationDate(order, QDateTime());
    QCOMPARE(day, QDate(2024, 3, 11));
    const QDateTime now(QDate(2024, 5, 1), QTime(17, 30), Qt::UTC);
    // Without created_at the passed time decides, also in company time: 17:30 UTC on May 1 is
    // 01:30 on May 2.
    QCOMPARE(orderWarrantyRegistrationDate(Order::fromJson(Json{{"id", 1}}), now), QDate(2024, 5, 2));

    const auto expiry = [&](const Json& json) { return orderWarrantyExpiry(OrderWarrantyPolicy::fromJson(json), day); };
    QCOMPARE(expiry(Json{{"duration_value", 0}, {"duration_unit", "Month"}}), day);
    // A zero, negative or missing count ends the warranty on the day it starts; -2 months does not
    // reach back to January.
    QCOMPARE(expiry(Json{{"duration_value", -2}, {"duration_unit", "Month"}}), day);
    QCOMPARE(expiry(Json{{"duration_unit", "Year"}}), day);
    QCOMPARE(expiry(Json{{"duration_value", 12}, {"duration_unit", "Month"}}), QDate(2025, 3, 11));
  }
};

TAVORO_TEST_MAIN(TstOrderWarrantyRules)
#include "tst_order_warranty_rules.moc"
