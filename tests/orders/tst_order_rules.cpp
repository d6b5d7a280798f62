// The order rules on a fixed clock under several company offsets (the machine's own zone is
// another): the action an order's age allows and its day heading around company midnight, at 7
// and 8 days, in the future and without a time; the status label and tone; the store's word for
// an order; the phone list's grouping; the lines summary.
#include "shared/helpers/order_rules.h"

#include "app/helpers/app_clock.h"
#include "auth_test_env.h"
#include "shared/helpers/auth_state_view.h"
#include "shared/models/json_rules.h"
#include "shared/models/model_json.h"
#include "test_registry.h"

#include <QTest>

using namespace tavoro;
using namespace tavoro::test;

// Checks the order rules with the company's zone and the current time both pinned, so each
// expected day is fixed in advance. OrderRulesZone supplies the signed-in user whose company zone
// the rules read, ClockOverride supplies now, and both must be alive while a rule is called.
// Orders with a time are built through Order::fromJson, so the reading of "created_at" is tested
// along with the day arithmetic. Qt Test runs a slot once per row of the slot of the same name
// ending in _data, and the row's values reach it through QFETCH.
Q_DECLARE_METATYPE(tavoro::OrderReceiptActionType)
Q_DECLARE_METATYPE(tavoro::StatusTone)

namespace {

// A signed-in user whose company is in `zone`, for the company-time helpers.
class OrderRulesZone {
 public:
  // The override is installed before the body fills in the zone. That works because the lambda
  // returns the address of _user, so a later read sees the zone set below. The lambda holds this,
  // so the object must stay where it was built; the tests keep it as a local.
  explicit OrderRulesZone(const QString& zone)
      : _override([this] { return &_user; }, [] { return QStringList(); }) {
    // The company has to be assigned before the arrow on the next line can reach its timezone.
    _user.company = Company{};
    _user.company->timezone = zone;
  }

 private:
  // Declared before _override so that it is built first and destroyed last: the override hands out
  // its address.
  User _user;
  AuthStateViewOverride _override;
};

// Dereferences the parse result unchecked, so the literal must be a well-formed ISO time.
QDateTime orderRulesUtc(const char* iso) { return *parseIsoDateTime(QString::fromLatin1(iso), Qt::UTC); }

// An order as the server sends it; a null `createdAt` leaves the key out.
Order orderCreatedAt(const char* createdAt, qint64 id = 1) {
  Json json{{"id", id}};
  // An empty string would still add the key, which is another case than no key at all; only
  // nullptr leaves it out.
  if (createdAt) json["created_at"] = createdAt;
  return Order::fromJson(json);
}

}  // namespace

class TstOrderRules : public QObject {
  Q_OBJECT

 private slots:
  void actionAndHeadingByCompanyDay_data() {
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QString>("now");
    QTest::addColumn<QString>("createdAt");  // empty: no "created_at"
    // Columns store their values by metatype, which is what the Q_DECLARE_METATYPE lines at the
    // top are for.
    QTest::addColumn<OrderReceiptActionType>("action");
    QTest::addColumn<QString>("heading");
    const auto voidIt = OrderReceiptActionType::voidOrder;
    const auto refund = OrderReceiptActionType::refund;
    const auto none = OrderReceiptActionType::none;
    // Manila (+8): now Mar 5, 10:00 company time.
    const QString manilaNow = "2025-03-05T02:00:00Z";
    // A time without an offset is read as UTC: 16:30 on Mar 4 plus 8 hours is 00:30 on Mar 5, the
    // company's today, although the UTC date is still Mar 4.
    QTest::newRow("Manila, 00:30 today") << "Asia/Manila" << manilaNow << "2025-03-04T16:30:00" << voidIt << "Today";
    QTest::newRow("Manila, 23:59 yesterday") << "Asia/Manila" << manilaNow << "2025-03-04T15:59:00" << refund
                                             << "Yesterday";
    // The same digits as in the first row, but the written offset wins: 16:30 on Mar 4 is already
    // company time, hence yesterday.
    QTest::newRow("Manila, with its own zone") << "Asia/Manila" << manilaNow << "2025-03-04T16:30:00+08:00" << refund
                                               << "Yesterday";
    QTest::newRow("Manila, 20:00 five days ago") << "Asia/Manila" << manilaNow << "2025-02-28T12:00:00" << refund
                                                 << "Feb 28, 2025";
    // 16:00 UTC is 00:00 on Feb 26 in Manila, 7 calendar days before Mar 5, the last day that
    // still allows a refund. The next row is one second earlier, so it falls on Feb 25 and gets no
    // action. Calendar days count, not elapsed hours: both orders are about 7 days and 10 hours
    // old.
    QTest::newRow("Manila, 7 days") << "Asia/Manila" << manilaNow << "2025-02-25T16:00:00" << refund << "Feb 26, 2025";
    QTest::newRow("Manila, 8 days") << "Asia/Manila" << manilaNow << "2025-02-25T15:59:59" << none << "Feb 25, 2025";
    // 00:00 on Mar 6 in Manila. A future day allows nothing and is headed by its date.
    QTest::newRow("Manila, tomorrow") << "Asia/Manila" << manilaNow << "2025-03-05T16:00:00" << none << "Mar 6, 2025";
    QTest::newRow("Manila, no time") << "Asia/Manila" << manilaNow << "" << none << "Unknown";
    QTest::newRow("unknown zone reads +8") << "Mars/Olympus" << manilaNow << "2025-03-04T15:59:00" << refund
                                           << "Yesterday";
    // New York (-5): now Mar 4, 23:30, then Mar 5, 00:00.
    QTest::newRow("New York, its midnight today") << "America/New_York" << "2025-03-05T04:30:00Z"
                                                  << "2025-03-04T05:00:00" << voidIt << "Today";
    QTest::newRow("New York, a minute before") << "America/New_York" << "2025-03-05T04:30:00Z"
                                               << "2025-03-04T04:59:00" << refund << "Yesterday";
    // One minute old, yet a refund: 04:59 UTC is 23:59 on Mar 4 in New York, and midnight has
    // passed since.
    QTest::newRow("New York, just past midnight") << "America/New_York" << "2025-03-05T05:00:00Z"
                                                  << "2025-03-05T04:59:00" << refund << "Yesterday";
    // Kolkata (+5:30): now Mar 5, 23:59.
    QTest::newRow("Kolkata, its midnight") << "Asia/Kolkata" << "2025-03-05T18:29:00Z" << "2025-03-04T18:30:00"
                                           << voidIt << "Today";
    // 18:29:59 UTC plus 5:30 is 23:59:59 on Mar 4; an offset cut to whole hours would miss this
    // edge.
    QTest::newRow("Kolkata, a second before") << "Asia/Kolkata" << "2025-03-05T18:29:00Z" << "2025-03-04T18:29:59"
                                              << refund << "Yesterday";
    // Auckland (+12): now Mar 6, 00:00.
    QTest::newRow("Auckland, 7 days") << "Pacific/Auckland" << "2025-03-05T12:00:00Z" << "2025-02-26T12:00:00"
                                      << refund << "Feb 27, 2025";
    // Pins +12: 11:59:59 UTC is 23:59:59 on Feb 26, 8 days before Mar 6. With +13 it would be Feb
    // 27 and only 7 days, so this row fails if the offset used changes.
    QTest::newRow("Auckland, 8 days") << "Pacific/Auckland" << "2025-03-05T12:00:00Z" << "2025-02-26T11:59:59"
                                      << none << "Feb 26, 2025";
    QTest::newRow("UTC, a second before midnight") << "UTC" << "2025-03-05T00:00:00Z" << "2025-03-04T23:59:59Z"
                                                   << refund << "Yesterday";
  }
  void actionAndHeadingByCompanyDay() {
    QFETCH(QString, zone);
    QFETCH(QString, now);
    QFETCH(QString, createdAt);
    QFETCH(OrderReceiptActionType, action);
    QFETCH(QString, heading);
    OrderRulesZone company(zone);
    ClockOverride clock(orderRulesUtc(now.toLatin1().constData()));
    // Owns the characters that the pointer passed on the next line refers to.
    const QByteArray created = createdAt.toLatin1();
    // The table cannot hold a null pointer, so an empty cell stands for the missing key and is
    // turned into nullptr here.
    const Order order = orderCreatedAt(createdAt.isEmpty() ? nullptr : created.constData());
    QCOMPARE(orderReceiptActionType(&order), action);
    QCOMPARE(orderDayGroupLabel(order.createdAt), heading);
  }

  void noOrderHasNoAction() {
    QCOMPARE(orderReceiptActionType(nullptr), OrderReceiptActionType::none);
    // The text form carries the type's name in front of the value's name.
    QCOMPARE(orderReceiptActionTypeText(OrderReceiptActionType::voidOrder),
             QStringLiteral("OrderReceiptActionType.voidOrder"));
  }

  void statusInfo_data() {
    QTest::addColumn<QString>("status");  // null: missing
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QString>("label");
    QTest::addColumn<StatusTone>("tone");
    QTest::addColumn<bool>("voidedOrRefunded");
    QTest::newRow("missing") << QString() << "unknown" << "Unknown" << StatusTone::neutral << false;
    QTest::newRow("blank") << "   " << "unknown" << "Unknown" << StatusTone::neutral << false;
    // The label splits at the underscore and capitalizes each word; raw stays as sent.
    QTest::newRow("snake case") << "partially_paid" << "partially_paid" << "Partially Paid" << StatusTone::warning
                                << false;
    // Label and tone ignore the case of the word, while raw keeps it.
    QTest::newRow("capitals") << "PAID" << "PAID" << "Paid" << StatusTone::success << false;
    QTest::newRow("voided") << "Voided" << "Voided" << "Voided" << StatusTone::danger << true;
    QTest::newRow("voided with blanks") << "  voided " << "voided" << "Voided" << StatusTone::danger << true;
    QTest::newRow("refunded in capitals") << "REFUNDED" << "REFUNDED" << "Refunded" << StatusTone::neutral << true;
    // Shares the tone of "Voided" but is another word: the voided test compares the whole word,
    // not its beginning.
    QTest::newRow("void is not voided") << "Void" << "Void" << "Void" << StatusTone::danger << false;
    QTest::newRow("cancelled") << "Cancelled" << "Cancelled" << "Cancelled" << StatusTone::danger << false;
    // Contains "paid" but must not take the success tone of "Paid".
    QTest::newRow("unpaid") << "Unpaid" << "Unpaid" << "Unpaid" << StatusTone::warning << false;
    QTest::newRow("unknown word as sent") << "On Account" << "On Account" << "On Account" << StatusTone::neutral
                                          << false;
  }
  void statusInfo() {
    QFETCH(QString, status);
    QFETCH(QString, raw);
    QFETCH(QString, label);
    QFETCH(StatusTone, tone);
    QFETCH(bool, voidedOrRefunded);
    // Only a null cell becomes a missing status; blanks go in as a value, so both ways to
    // "Unknown" are run.
    const std::optional<QString> word = status.isNull() ? std::nullopt : std::optional<QString>(status);
    const OrderStatusInfo info = OrderStatusInfo::fromRaw(word);
    QCOMPARE(info.raw, raw);
    QCOMPARE(info.label, label);
    QCOMPARE(info.tone, tone);
    QCOMPARE(info.isVoidedOrRefunded(), voidedOrRefunded);
    // The same word through an order, so that the order helper and OrderStatusInfo cannot drift
    // apart.
    Order order;
    order.status = word;
    QCOMPARE(orderIsVoidedOrRefunded(&order), voidedOrRefunded);
    QVERIFY(!orderIsVoidedOrRefunded(nullptr));
  }

  void recordLabel_data() {
    QTest::addColumn<QString>("moduleLabel");  // null: the store names none
    QTest::addColumn<QString>("label");
    QTest::newRow("default") << QString() << "Order";
    QTest::newRow("blank") << "   " << "Order";
    QTest::newRow("Sales") << "Sales" << "Sale";
    // Trimming comes before the plural is cut; otherwise the last character would be a blank and
    // the "s" would stay.
    QTest::newRow("Tickets, trimmed") << "  Tickets " << "Ticket";
    QTest::newRow("capitals") << "JOBS" << "JOB";
    // A word ending in "ss" is not taken for a plural.
    QTest::newRow("double s") << "Business" << "Business";
    QTest::newRow("no s") << "Bookings list" << "Bookings list";
    // Cutting the only letter would leave an empty label.
    QTest::newRow("one letter") << "S" << "S";
  }
  void recordLabel() {
    QFETCH(QString, moduleLabel);
    QFETCH(QString, label);
    AuthTestEnv env;
    // For a null cell no option is applied, so the default label is what gets read.
    if (!moduleLabel.isNull()) {
      AuthStoreOption option;
      option.moduleLabels.insert(QStringLiteral("orders"), moduleLabel);
      env.auth().applyModulesFromStoreOption(option, false);
    }
    QCOMPARE(orderRecordLabel(), label);
    QCOMPARE(orderRecordWord(), label.toLower());
  }

  // Each day once, in the order of its first row, its orders in list order (here a list sorted
  // by total, not by date).
  void listItemsGroupByDay() {
    OrderRulesZone company(QStringLiteral("Asia/Manila"));
    ClockOverride clock(orderRulesUtc("2025-03-05T02:00:00Z"));
    // In Manila time the ids fall on: 1 and 3 on Mar 5, 2 and 5 on Mar 2, 6 on Mar 4, and 4 on no
    // day. Order 5 is sent as Mar 1, 17:00 UTC, which is 01:00 on Mar 2.
    const QList<Order> orders{orderCreatedAt("2025-03-04T17:00:00", 1), orderCreatedAt("2025-03-02T01:00:00", 2),
                              orderCreatedAt("2025-03-05T01:00:00", 3), orderCreatedAt(nullptr, 4),
                              orderCreatedAt("2025-03-01T17:00:00", 5), orderCreatedAt("2025-03-04T15:00:00", 6)};
    // An entry is either a heading with index -1 or an empty heading with a zero-based index into
    // the input list, so index 2 is the order with id 3.
    const QList<OrderListEntry> expected{
        {"Today", -1},        {QString(), 0}, {QString(), 2}, {"Mar 2, 2025", -1}, {QString(), 1}, {QString(), 4},
        {"Unknown", -1},      {QString(), 3}, {"Yesterday", -1}, {QString(), 5},
    };
    QCOMPARE(buildOrderListItems(orders), expected);
    QVERIFY(buildOrderListItems({}).isEmpty());
  }

  // Quantities add up under one full display name, first appearance first; a missing quantity
  // counts 1; lines without a name are left out. The customer line reads "Walk-in" without one.
  void linesSummaryAndCustomer() {
    // Latte adds up to 1 + 2 = 3 and Mocha to 1 (no quantity) + 2 = 3, although one Mocha line
    // names itself under "name". The dash counts as no name, and the variant makes "Latte (Large)"
    // a line of its own.
    const Order order = Order::fromJson(Json::parse(R"({"id": 1, "customer": {"id": 2, "name": "  Ana  "}, "items": [
        {"product_name": "Latte", "quantity": 1},
        {"product_name": "Mocha"},
        {"product_name": "Latte", "quantity": 2},
        {"product_name": "—", "quantity": 4},
        {"name": "  ", "quantity": 5},
        {"product_name": "Latte", "variant": "Large", "quantity": 3},
        {"name": "Mocha", "quantity": 2}]})"));
    QCOMPARE(orderItemLabelsGroupedByName(order),
             (QStringList{"3 x Latte", "3 x Mocha", "3 x Latte (Large)"}));
    QCOMPARE(kitchenCustomerDisplay(order), QStringLiteral("Ana"));

    const Order bare = Order::fromJson(Json{{"id", 2}, {"customer", Json{{"id", 3}, {"name", " "}}}});
    QVERIFY(orderItemLabelsGroupedByName(bare).isEmpty());
    QCOMPARE(kitchenCustomerDisplay(bare), QStringLiteral("Walk-in"));
    // An order with no customer at all, next to the blank customer name above.
    QCOMPARE(kitchenCustomerDisplay(Order{}), QStringLiteral("Walk-in"));
  }
};

TAVORO_TEST_MAIN(TstOrderRules)
#include "tst_order_rules.moc"
