// The notices' reading rules and what they derive, as tables: the fields' fallbacks, the booking
// id, the critical-stock counts, summaries and items, the display blocks with their items and
// metrics, and the inbox's formatting rules (ages and day groups at their borders, with the
// machine in New York so that zoned and zoneless times differ and the spring clock change falls
// in the week; icons and pills; the critical-stock figures).
#include "screens/admin/notifications/notification_rules.h"
#include "screens/admin/notifications/notifications_models.h"

#include "app/helpers/app_clock.h"
#include "test_registry.h"

#include <QTest>

using namespace tavoro;

// The table in number_data() has a column of this type, and QtTest keeps column values through
// QMetaType. The macro specialises a global template, so it has to stand outside the namespaces
// and ahead of the first use.
Q_DECLARE_METATYPE(std::optional<double>)

namespace {

AppNotification modelsNotice(const char* json) { return AppNotification::fromJson(Json::parse(json)); }

QString modelsText(const std::optional<QString>& text) { return text ? *text : QStringLiteral("<none>"); }

// Reads the figures as wall time in the machine's zone. Expectations written with fixed hours,
// such as 04:00 for 08:00 UTC in May, hold only while that zone is New York.
QDateTime modelsLocal(int y, int m, int d, int h, int min, int s = 0) {
  return QDateTime(QDate(y, m, d), QTime(h, min, s), Qt::LocalTime);
}

}  // namespace

// QtTest pairs each slot with the one of the same name plus "_data": the second fills a table and
// the first runs once per row. Columns are found by name and their type must match exactly, which
// is why the rows cast with qint64(...) and int(...) instead of passing bare literals or
// enumerators. Slots without a table run once.
class TstNotificationsModels : public QObject {
  Q_OBJECT

 private slots:
  void fields_data() {
    QTest::addColumn<QString>("json");
    QTest::addColumn<qint64>("id");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("category");
    QTest::addColumn<bool>("read");
    QTest::addColumn<QString>("storeId");
    QTest::addColumn<bool>("hasData");
    // An id sent as text is still read as a number: "17" gives 17.
    QTest::newRow("id as text") << R"({"id":"17","is_read":true})" << qint64(17) << "info" << "system" << true
                                << "<none>" << false;
    // A decimal id is not truncated: 17.5 gives the fallback 0, not 17. A numeric store id, by
    // contrast, is accepted and turned into text.
    QTest::newRow("id decimal") << R"({"id":17.5,"store_id":7})" << qint64(0) << "info" << "system" << false << "7"
                                << false;
    QTest::newRow("nothing") << R"({})" << qint64(0) << "info" << "system" << false << "<none>" << false;
    // Only a JSON true marks a notice as read. The text "true" here and the number 1 in the next
    // row both leave it unread.
    QTest::newRow("read as text") << R"({"id":3,"is_read":"true","type":"warning","category":"insight"})"
                                  << qint64(3) << "warning" << "insight" << false << "<none>" << false;
    QTest::newRow("read as 1") << R"({"id":3,"is_read":1,"data":{"signal":"x"}})" << qint64(3) << "info" << "system"
                               << false << "<none>" << true;
    // An array is not accepted as data, so the pointer stays null, just as when the key is
    // missing.
    QTest::newRow("data not an object") << R"({"id":4,"data":[1,2],"store_id":"s-1"})" << qint64(4) << "info"
                                        << "system" << false << "s-1" << false;
    // A key that is present with null gives the same result as a missing key, for the title too.
    QTest::newRow("nulls fall back") << R"({"id":null,"type":null,"category":null,"title":null})" << qint64(0)
                                     << "info" << "system" << false << "<none>" << false;
  }
  void fields() {
    QFETCH(QString, json);
    const AppNotification n = AppNotification::fromJson(Json::parse(json.toStdString()));
    QTEST(n.id, "id");
    QTEST(n.type, "type");
    QTEST(n.category, "category");
    QTEST(n.isRead, "read");
    QTEST(modelsText(n.storeId), "storeId");
    QTEST(n.data != nullptr, "hasData");
    // No row sends a usable title, so this holds for the whole table. A new row with a title would
    // need its own column here.
    QVERIFY(n.title.isEmpty());
  }

  // A zoned time is shown in the machine's time (New York, four hours behind in May); a zoneless
  // one is local already; a missing one is the moment of decoding ("now"); one that is there but
  // does not read is not known: "N/A", with the oldest, never "now".
  void createdAt() {
    const QDateTime now(QDate(2024, 5, 3), QTime(9, 30), Qt::UTC);
    // The override must be in place before the notices are decoded, because a missing created_at
    // takes its value from the clock. timeAgo() then measures against the same fixed moment, which
    // makes the age exactly zero.
    ClockOverride clock(now);
    const AppNotification zoned = modelsNotice(R"({"created_at":"2024-05-01T08:00:00Z"})");
    // The spec is checked on its own because QDateTime compares instants: a value left in UTC at
    // 08:00 would equal 04:00 New York time and pass the next line.
    QCOMPARE(zoned.createdAt.timeSpec(), Qt::LocalTime);
    QCOMPARE(zoned.createdAt, modelsLocal(2024, 5, 1, 4, 0));
    // Without the "Z" there is no conversion, so 08:00 stays 08:00 on the local clock.
    QCOMPARE(modelsNotice(R"({"created_at":"2024-05-01T08:00:00"})").createdAt, modelsLocal(2024, 5, 1, 8, 0));
    for (const char* json : {R"({})", R"({"created_at":null})"}) {
      const AppNotification n = modelsNotice(json);
      QCOMPARE(n.createdAt, now);
      QCOMPARE(NotificationsUtil::timeAgo(n.createdAt), QStringLiteral("now"));
    }
    // Three ways to be present yet unreadable: an impossible date, a word and a number. Each must
    // give an invalid QDateTime and not fall back to the clock as null does above.
    for (const char* json : {R"({"created_at":"2026-99-99"})", R"({"created_at":"yesterday"})", R"({"created_at":12})"}) {
      const AppNotification n = modelsNotice(json);
      QVERIFY2(!n.createdAt.isValid(), json);
      QCOMPARE(NotificationsUtil::timeAgo(n.createdAt), QStringLiteral("N/A"));
      QCOMPARE(NotificationsUtil::dayLabel(n.createdAt), QStringLiteral("Older"));
    }
  }

  // The copy changes the read flag only and shares the data.
  void copyWith() {
    const AppNotification n = modelsNotice(R"({"id":9,"title":"Low stock","data":{"tier":"critical"}})");
    const AppNotification read = n.copyWith(true);
    QVERIFY(read.isRead && !n.isRead);
    QCOMPARE(read.id, qint64(9));
    QCOMPARE(read.title, QStringLiteral("Low stock"));
    // Compares the addresses, not the contents: both notices must point to the same data object,
    // so a deep copy would fail here.
    QCOMPARE(read.data.get(), n.data.get());
  }

  void kinds_data() {
    QTest::addColumn<QString>("json");
    // Buckets and icons travel as int, so the enums need no metatype registration of their own.
    QTest::addColumn<int>("bucket");
    QTest::addColumn<QString>("flags");  // booking, critical stock, price increase, incomplete
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("pill");
    QTest::newRow("default") << R"({})" << int(NotificationBucket::other) << "----"
                             << int(AppIcon::notificationsNone) << "<none>";
    // The bucket, icon and pill match the category by exact case, so "Attention" is treated like
    // no category at all.
    QTest::newRow("capital Attention") << R"({"category":"Attention"})" << int(NotificationBucket::other) << "----"
                                       << int(AppIcon::notificationsNone) << "<none>";
    QTest::newRow("attention") << R"({"category":"attention"})" << int(NotificationBucket::attention) << "----"
                               << int(AppIcon::warning) << "Attention";
    QTest::newRow("opportunity") << R"({"category":"opportunity"})" << int(NotificationBucket::opportunity) << "----"
                                 << int(AppIcon::trendingUp) << "Opportunity";
    QTest::newRow("insight") << R"({"category":"insight"})" << int(NotificationBucket::insight) << "----"
                             << int(AppIcon::insights) << "Insight";
    QTest::newRow("recommendation") << R"({"category":"recommendation"})"
                                    << int(NotificationBucket::recommendation) << "----" << int(AppIcon::lightbulb)
                                    << "Recommendation";
    // The booking test is looser than the bucket test: both "BOOKING" and "booking" count as a
    // category. The bucket stays "other", since booking is a kind and not a bucket.
    QTest::newRow("BOOKING category") << R"({"category":"BOOKING"})" << int(NotificationBucket::other) << "b---"
                                      << int(AppIcon::calendarMonth) << "<none>";
    // The kind decides the icon before the category does: the calendar replaces the warning sign,
    // while the bucket and the pill still follow "attention".
    QTest::newRow("booking reference") << R"({"reference_type":"Booking","category":"attention"})"
                                       << int(NotificationBucket::attention) << "b---"
                                       << int(AppIcon::calendarMonth) << "Attention";
    // The reference type, unlike the booking category, is matched by exact case.
    QTest::newRow("lower-case reference") << R"({"reference_type":"booking"})" << int(NotificationBucket::other)
                                          << "----" << int(AppIcon::notificationsNone) << "<none>";
    // The kinds do not exclude each other. This notice is a booking by category and critical stock
    // by reference, and the stock icon wins over the calendar.
    QTest::newRow("critical stock first") << R"({"reference_type":"Critical Stock","category":"booking"})"
                                          << int(NotificationBucket::other) << "bc--" << int(AppIcon::inventory2)
                                          << "<none>";
    // A signal inside data is enough to set the kind, with no reference type. Here too the stock
    // icon takes the place of the category's warning sign.
    QTest::newRow("critical by signal") << R"({"category":"attention","data":{"signal":"critical_stock"}})"
                                        << int(NotificationBucket::attention) << "-c--" << int(AppIcon::inventory2)
                                        << "Attention";
    // Price increases and incomplete products have no icon of their own, so these rows get the
    // plain one that goes with a missing category.
    QTest::newRow("price increase") << R"({"reference_type":"Supplier Price Increase"})"
                                    << int(NotificationBucket::other) << "--p-" << int(AppIcon::notificationsNone)
                                    << "<none>";
    QTest::newRow("price by signal") << R"({"data":{"signal":"supplier_price_increase"}})"
                                     << int(NotificationBucket::other) << "--p-" << int(AppIcon::notificationsNone)
                                     << "<none>";
    QTest::newRow("incomplete") << R"({"reference_type":"Incomplete Products"})" << int(NotificationBucket::other)
                                << "---i" << int(AppIcon::notificationsNone) << "<none>";
    QTest::newRow("incomplete by signal") << R"({"data":{"signal":"incomplete_products"}})"
                                          << int(NotificationBucket::other) << "---i"
                                          << int(AppIcon::notificationsNone) << "<none>";
  }
  void kinds() {
    QFETCH(QString, json);
    const AppNotification n = AppNotification::fromJson(Json::parse(json.toStdString()));
    QTEST(int(n.bucket()), "bucket");
    QString flags;
    // One letter or dash per kind, in the order the column's comment gives. A single comparison
    // covers all four, and a failure prints the whole pattern, such as "bc--" against "b---".
    flags += n.isBooking() ? u'b' : u'-';
    flags += n.isCriticalStock() ? u'c' : u'-';
    flags += n.isSupplierPriceIncrease() ? u'p' : u'-';
    flags += n.isIncompleteProducts() ? u'i' : u'-';
    QTEST(flags, "flags");
    QTEST(int(NotificationsUtil::iconFor(n)), "icon");
    QTEST(modelsText(NotificationsUtil::pillLabel(n)), "pill");
  }

  void bookingId_data() {
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("bookingId");
    // The id in data comes before the reference, so 55 wins over "9", and the number is returned
    // as text.
    QTest::newRow("from data") << R"({"category":"booking","reference_id":"9","data":{"booking_id":55}})" << "55";
    // An empty string counts as an answer and ends the search: the result is none, although
    // reference_id holds "9". Null, in the next row, counts as absent and lets the reference
    // through.
    QTest::newRow("empty data id, no fallback")
        << R"({"category":"booking","reference_id":"9","data":{"booking_id":""}})" << "<none>";
    QTest::newRow("null data id falls back")
        << R"({"category":"booking","reference_id":"9","data":{"booking_id":null}})" << "9";
    QTest::newRow("no key falls back") << R"({"reference_type":"Booking","reference_id":9})" << "9";
    QTest::newRow("neither") << R"({"category":"booking"})" << "<none>";
    QTest::newRow("empty reference") << R"({"category":"booking","reference_id":""})" << "<none>";
    // Both sources hold an id, but the kind is a condition for either: a notice that is not a
    // booking has no booking id.
    QTest::newRow("not a booking") << R"({"category":"attention","reference_id":"9","data":{"booking_id":55}})"
                                   << "<none>";
    // The id has no assumed form; slashes and dots come back unchanged.
    QTest::newRow("kept as sent") << R"({"category":"booking","data":{"booking_id":"12/../x"}})" << "12/../x";
  }
  void bookingId() {
    QFETCH(QString, json);
    QTEST(modelsText(AppNotification::fromJson(Json::parse(json.toStdString())).bookingId()), "bookingId");
  }

  void criticalStock_data() {
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("counts");  // total, out of stock, running out, low
    // The marker works because no severity in the table converts to -1. A new enumerator with that
    // value would be mistaken for "no tier".
    QTest::addColumn<int>("tier");        // -1 for none
    QTest::addColumn<QString>("breakdown");
    QTest::addColumn<QString>("siblings");
    // The wire words differ from the shown ones: "critical" reads as running out and "at_risk" as
    // low. The total is taken from its own key and not summed, so it is 0 here despite 2 and 3
    // below it. The text "3" counts as a number.
    QTest::newRow("breakdown skips zero") << R"({"counts":{"out_of_stock":2,"critical":0,"at_risk":"3"}})"
                                          << "0 2 0 3" << -1 << "2 out of stock, 3 low" << "<none>";
    QTest::newRow("all three") << R"({"counts":{"total":"6","out_of_stock":3,"critical":2,"at_risk":1}})"
                               << "6 3 2 1" << -1 << "3 out of stock, 2 running out, 1 low" << "<none>";
    // With nothing above zero the breakdown is absent, not an empty string.
    QTest::newRow("no counts") << R"({})" << "0 0 0 0" << -1 << "<none>" << "<none>";
    QTest::newRow("counts not an object") << R"({"counts":[1,2]})" << "0 0 0 0" << -1 << "<none>" << "<none>";
    // A decimal count is dropped, not rounded: a total of 2.5 becomes 0, while the valid count
    // beside it is kept.
    QTest::newRow("decimal count is none") << R"({"counts":{"total":2.5,"at_risk":1}})" << "0 0 0 1" << -1
                                           << "1 low" << "<none>";
    // Siblings come from store_counts, not counts, and leave out the notice's own tier: the 4
    // critical ones go, and "1 low" remains.
    QTest::newRow("siblings without own tier")
        << R"({"tier":"critical","store_counts":{"critical":4,"at_risk":1}})" << "0 0 0 0"
        << int(CriticalStockSeverity::critical) << "<none>" << "1 low";
    QTest::newRow("only own tier") << R"({"tier":"critical","store_counts":{"critical":4}})" << "0 0 0 0"
                                   << int(CriticalStockSeverity::critical) << "<none>" << "<none>";
    QTest::newRow("out of stock tier")
        << R"({"tier":"out_of_stock","store_counts":{"out_of_stock":1,"critical":"2","at_risk":3}})" << "0 0 0 0"
        << int(CriticalStockSeverity::outOfStock) << "<none>" << "2 running out, 3 low";
    QTest::newRow("at risk tier") << R"({"tier":"at_risk","store_counts":{"out_of_stock":2,"critical":5}})"
                                  << "0 0 0 0" << int(CriticalStockSeverity::atRisk) << "<none>"
                                  << "2 out of stock, 5 running out";
    // Without a recognised tier there is no own tier to leave out, and the siblings are absent
    // even though store_counts holds a 2.
    QTest::newRow("unknown tier") << R"({"tier":"unknown","store_counts":{"out_of_stock":2}})" << "0 0 0 0" << -1
                                  << "<none>" << "<none>";
  }
  void criticalStock() {
    QFETCH(QString, data);
    // A row supplies only the data object; the reference type that makes the notice critical stock
    // is added here.
    const AppNotification n =
        AppNotification::fromJson(Json{{"reference_type", "Critical Stock"}, {"data", Json::parse(data.toStdString())}});
    // Joins the four counts in the order of the column, so a failure shows all of them at once.
    QTEST(QStringLiteral("%1 %2 %3 %4")
              .arg(n.totalFlaggedCount())
              .arg(n.outOfStockCount())
              .arg(n.runningOutCount())
              .arg(n.lowStockCount()),
          "counts");
    QTEST(n.criticalStockTier() ? int(*n.criticalStockTier()) : -1, "tier");
    QTEST(modelsText(n.criticalStockBreakdown()), "breakdown");
    QTEST(modelsText(n.criticalStockSiblings()), "siblings");
  }

  // The object entries as stock items, in order; other entries and an entry whose figures are
  // of the wrong kind left out; "items" of another kind gives none.
  void criticalStockItems() {
    // Of the five entries, 7 and "Beans" are not objects, and Oil has text where its metrics
    // object belongs. Salt has no metrics at all, which is allowed, so two entries remain.
    const AppNotification n = modelsNotice(R"({"data":{"items":[
        {"name":"Rice","severity":"out_of_stock","metrics":{"available":0,"adv":2.5}},
        7, "Beans",
        {"name":"Oil","metrics":"broken"},
        {"name":"Salt","severity":"weird"}]}})");
    const QList<CriticalStockItem> items = n.criticalStockItems();
    QCOMPARE(items.size(), 2);
    QCOMPARE(items[0].name, QStringLiteral("Rice"));
    QCOMPARE(items[0].severity, CriticalStockSeverity::outOfStock);
    QCOMPARE(items[0].adv, std::optional<double>(2.5));
    QCOMPARE(items[1].name, QStringLiteral("Salt"));
    // An unrecognised severity does not cost the entry its place; it is kept and marked unknown.
    QCOMPARE(items[1].severity, CriticalStockSeverity::unknown);
    QVERIFY(modelsNotice(R"({"data":{"items":{"name":"Rice"}}})").criticalStockItems().isEmpty());
  }

  // Undecodable blocks are dropped and the order kept: metrics without labels, a chart, a
  // non-object, an item block without items.
  void displayBlocks() {
    // Six blocks go in and two come out. The first has two metrics, one with no label and one with
    // an empty label; both are dropped, which leaves the block empty, and so it goes as well.
    const AppNotification n = modelsNotice(R"({"data":{"display":[
        {"type":"metrics","items":[{"value":3},{"label":""}]},
        {"type":"items","title":"Top sellers","more":"3","items":[
            {"title":"Rice","subtitle":"Grains","badge":"Hot","badgeTone":"auto","note":"n",
             "metrics":[{"label":"Sold","value":12},{"value":1}]},
            {"subtitle":"no title"},
            {"title":"Oil","metrics":"none"}]},
        {"type":"chart","items":[{"label":"x","value":1}]},
        "text",
        {"type":"items","title":"Empty"},
        {"type":"metrics","title":"Margins","more":4,"items":[
            {"label":"Margin","value":"12.5","format":"percent","tone":"positive","note":"up"},
            {"label":"Cost","value":1250,"format":"Currency"},
            {"label":"State","value":"n/a","format":"text","tone":"Warning"},
            {"label":"Flag","value":true},
            {"label":"Gap"}]}]}})");
    const QList<NotificationDisplayBlock> blocks = n.displayBlocks();
    QCOMPARE(blocks.size(), 2);

    const NotificationDisplayBlock& items = blocks[0];
    QVERIFY(items.isItems());
    QCOMPARE(items.title, std::optional<QString>(QStringLiteral("Top sellers")));
    // Sent as the text "3" and read as a number.
    QCOMPARE(items.more, qint64(3));
    QVERIFY(items.metrics.isEmpty());
    // The middle entry has a subtitle but no title, and an item needs a title to be kept.
    QCOMPARE(items.items.size(), 2);
    const NotificationDisplayItem& rice = items.items[0];
    QCOMPARE(rice.title, QStringLiteral("Rice"));
    QCOMPARE(rice.subtitle, std::optional<QString>(QStringLiteral("Grains")));
    QCOMPARE(rice.badge, std::optional<QString>(QStringLiteral("Hot")));
    QCOMPARE(rice.note, std::optional<QString>(QStringLiteral("n")));
    // The underscore is there because auto is a C++ keyword; the word on the wire is "auto".
    QCOMPARE(rice.badgeTone, NotificationMetricTone::auto_);
    QCOMPARE(rice.metrics.size(), 1);
    QCOMPARE(rice.metrics[0].label, QStringLiteral("Sold"));
    const NotificationDisplayItem& oil = items.items[1];
    // Metrics of the wrong kind leave a display item with an empty list. This is milder than for
    // critical stock items, where the same mistake drops the entry.
    QVERIFY(oil.metrics.isEmpty());
    QVERIFY(!oil.subtitle && !oil.badge);
    QCOMPARE(oil.badgeTone, NotificationMetricTone::neutral);

    const NotificationDisplayBlock& figures = blocks[1];
    QVERIFY(!figures.isItems());
    // The block was sent with "more":4, yet it reads 0: the figure is taken over for item blocks,
    // not for metric blocks.
    QCOMPARE(figures.more, qint64(0));
    QCOMPARE(figures.metrics.size(), 5);
    const NotificationMetric& margin = figures.metrics[0];
    QCOMPARE(margin.format, NotificationMetricFormat::percent);
    QCOMPARE(margin.tone, NotificationMetricTone::positive);
    QCOMPARE(margin.note, std::optional<QString>(QStringLiteral("up")));
    // Text that reads as a number gives a numeric value, while the raw value keeps the form in
    // which it was sent, as the next line checks.
    QCOMPARE(margin.numericValue(), std::optional<double>(12.5));
    QVERIFY(margin.value.is_string());
    const NotificationMetric& cost = figures.metrics[1];
    // "Currency" with a capital is not recognised and falls back to number. The tone "Warning"
    // below falls back to neutral in the same way.
    QCOMPARE(cost.format, NotificationMetricFormat::number);
    QCOMPARE(cost.tone, NotificationMetricTone::neutral);
    // The raw value is not widened to a double: 1250 stays an integer, and only numericValue()
    // converts it.
    QVERIFY(cost.value.is_number_integer());
    QCOMPARE(cost.numericValue(), std::optional<double>(1250));
    const NotificationMetric& state = figures.metrics[2];
    QCOMPARE(state.format, NotificationMetricFormat::text);
    QCOMPARE(state.tone, NotificationMetricTone::neutral);
    QVERIFY(!state.numericValue());
    // A boolean is not a number, so true does not become 1.
    QVERIFY(!figures.metrics[3].numericValue());
    // A label is enough to keep a metric. With no value sent, the raw value is null and there is
    // no numeric value.
    QVERIFY(figures.metrics[4].value.is_null());
    QVERIFY(!figures.metrics[4].numericValue());

    // "display" must be an array; a lone block object is not taken as a list of one. The next line
    // covers a notice with no data, where the accessor must cope with a null pointer.
    QVERIFY(modelsNotice(R"({"data":{"display":{"type":"metrics"}}})").displayBlocks().isEmpty());
    QVERIFY(modelsNotice(R"({})").displayBlocks().isEmpty());
  }

  void metricWords_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("expected");
    QTest::newRow("currency") << "currency" << int(NotificationMetricFormat::currency);
    QTest::newRow("percent") << "percent" << int(NotificationMetricFormat::percent);
    QTest::newRow("points") << "points" << int(NotificationMetricFormat::points);
    QTest::newRow("days") << "days" << int(NotificationMetricFormat::days);
    QTest::newRow("text") << "text" << int(NotificationMetricFormat::text);
    QTest::newRow("number") << "number" << int(NotificationMetricFormat::number);
    // Format words are matched by exact case, and an unknown word gives number instead of dropping
    // the metric.
    QTest::newRow("capital") << "Days" << int(NotificationMetricFormat::number);
  }
  void metricWords() {
    QFETCH(QString, format);
    const auto metric =
        NotificationMetric::fromJson(Json{{"label", "L"}, {"value", 1}, {"format", format.toStdString()}});
    // QVERIFY leaves the function on failure, so the next line never reads through an empty
    // result.
    QVERIFY(metric);
    QTEST(int(metric->format), "expected");
    QVERIFY(!NotificationMetric::fromJson(Json("label")));
  }

  // Ages are cut down to whole units, never rounded up, and the rows sit on both sides of the
  // borders: 3599 seconds is still "59m", and 61 minutes is "1h".
  void timeAgo_data() {
    QTest::addColumn<qint64>("secondsBack");
    QTest::addColumn<QString>("expected");
    const qint64 minute = 60, hour = 3600, day = 86400;
    // A notice dated ahead of the clock gives no negative age.
    QTest::newRow("ahead") << -5 * minute << "now";
    QTest::newRow("59 s") << qint64(59) << "now";
    QTest::newRow("60 s") << minute << "1m";
    QTest::newRow("59 m 59 s") << hour - 1 << "59m";
    QTest::newRow("61 m") << 61 * minute << "1h";
    QTest::newRow("23 h 59 m") << day - minute << "23h";
    QTest::newRow("24 h") << day << "1d";
    QTest::newRow("6 d 23 h") << 7 * day - hour << "6d";
    QTest::newRow("7 d") << 7 * day << "1w";
    // There is no unit for months: weeks run on until a year is full, and 364 / 7 gives 52. A year
    // is a flat 365 days, so 729 days is 1 and 800 days is 2.
    QTest::newRow("364 d") << 364 * day << "52w";
    QTest::newRow("365 d") << 365 * day << "1y";
    QTest::newRow("729 d") << 729 * day << "1y";
    QTest::newRow("800 d") << 800 * day << "2y";
  }
  void timeAgo() {
    QFETCH(qint64, secondsBack);
    const QDateTime now(QDate(2025, 3, 10), QTime(16, 0), Qt::UTC);
    ClockOverride clock(now);
    // The age is stepped back in real seconds and then turned into local time, the form created_at
    // has after decoding. Seven days back crosses the clock change, so the local hour reads 11:00
    // instead of 12:00, and the age must still be "1w".
    QTEST(NotificationsUtil::timeAgo(now.addSecs(-secondsBack).toLocalTime()), "expected");
  }

  // Local calendar days back from today (the clock: 10 March 2025, 08:00 in New York, the day
  // after the spring clock change).
  void dayLabel_data() {
    QTest::addColumn<QDateTime>("at");
    QTest::addColumn<QString>("expected");
    QTest::newRow("today's midnight") << modelsLocal(2025, 3, 10, 0, 0) << "Today";
    QTest::newRow("later today") << modelsLocal(2025, 3, 10, 23, 59) << "Today";
    // This date lies two days ahead; dates in the future share the label of today.
    QTest::newRow("tomorrow") << modelsLocal(2025, 3, 12, 9, 0) << "Today";
    // Only about eight hours before the clock's time, but on the previous date. Counting elapsed
    // hours instead of dates would give "Today".
    QTest::newRow("yesterday late") << modelsLocal(2025, 3, 9, 23, 59) << "Yesterday";
    QTest::newRow("yesterday before the change") << modelsLocal(2025, 3, 9, 0, 30) << "Yesterday";
    // 03:00 UTC on the 10th is still the 9th in New York.
    QTest::newRow("zoned, yesterday here") << QDateTime(QDate(2025, 3, 10), QTime(3, 0), Qt::UTC) << "Yesterday";
    // The labels go by number of days, not by the calendar's weeks or months. 8 March is a
    // Saturday and the clock stands on a Monday, yet 2 to 6 days back reads "this week"; in the
    // same way 9 February, 29 days back, reads "this month".
    QTest::newRow("2 days") << modelsLocal(2025, 3, 8, 12, 0) << "Earlier this week";
    QTest::newRow("6 days") << modelsLocal(2025, 3, 4, 0, 0) << "Earlier this week";
    QTest::newRow("7 days") << modelsLocal(2025, 3, 3, 23, 0) << "Earlier this month";
    QTest::newRow("29 days") << modelsLocal(2025, 2, 9, 12, 0) << "Earlier this month";
    // One minute before midnight on the 30th date back. Little more than 29 full days have passed,
    // but the dates decide.
    QTest::newRow("30 days") << modelsLocal(2025, 2, 8, 23, 59) << "Older";
  }
  void dayLabel() {
    QFETCH(QDateTime, at);
    ClockOverride clock(QDateTime(QDate(2025, 3, 10), QTime(12, 0), Qt::UTC));
    // Guards the table's premise: 12:00 UTC is 08:00 only in a zone four hours behind. On a
    // machine set to another offset the rows fail here, with a clear cause, and not at some label.
    QCOMPARE(AppClock::now().toLocalTime().time(), QTime(8, 0));
    QTEST(NotificationsUtil::dayLabel(at), "expected");
  }

  void number_data() {
    QTest::addColumn<std::optional<double>>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("none") << std::optional<double>() << "—";
    QTest::newRow("whole") << std::optional<double>(3.0) << "3";
    QTest::newRow("zero") << std::optional<double>(0.0) << "0";
    QTest::newRow("one decimal") << std::optional<double>(7.56) << "7.6";
    // Rounding to one decimal comes first and the trailing zero is dropped after it: 2.04 becomes
    // 2.0 and then "2", and 2.96 becomes "3".
    QTest::newRow("rounds to whole") << std::optional<double>(2.04) << "2";
    QTest::newRow("rounds up to whole") << std::optional<double>(2.96) << "3";
    QTest::newRow("negative") << std::optional<double>(-0.5) << "-0.5";
    QTest::newRow("negative whole") << std::optional<double>(-12.0) << "-12";
    // Rounding gives a negative zero here, and the sign must not show: "0", not "-0".
    QTest::newRow("near zero below") << std::optional<double>(-0.04) << "0";
  }
  void number() {
    QFETCH(std::optional<double>, value);
    QTEST(NotificationsUtil::number(value), "expected");
  }
};

// The class has Q_OBJECT inside a .cpp, so its moc output is included by hand on the next line. It
// has to follow the class definition, and without it the meta-object code would be missing at link
// time.
TAVORO_TEST_MAIN(TstNotificationsModels)
#include "tst_notifications_models.moc"
