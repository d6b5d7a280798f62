// The customer register's rules on a fixed clock in a company zone (the machine's is another):
// the report years around the company's New Year, the reversal an order's company-day age allows,
// and the voided or refunded status.
#include "screens/admin/customers/customers_rules.h"

#include "app/helpers/app_clock.h"
#include "shared/helpers/auth_state_view.h"
#include "shared/models/json.h"
#include "shared/models/json_rules.h"
#include "shared/models/tenancy_models.h"
#include "test_registry.h"

#include <QTest>

using namespace tavoro;

namespace {

// A signed-in user whose company is in `zone`, for company time.
class CustomersRulesZone {
 public:
  // The override is handed a function that returns the address of _user, so a company set after it
  // is installed is still seen. As the lambda holds this, the object has to stay where it was
  // built.
  explicit CustomersRulesZone(const QString& zone)
      : _override([this] { return &_user; }, [] { return QStringList(); }) {
    _user.company = Company{};
    _user.company->timezone = zone;
  }

 private:
  // Declared before _override and so destroyed after it: the pointer the override gives out stays
  // valid for as long as it is installed.
  User _user;
  AuthStateViewOverride _override;
};

// The text must be a readable ISO time, since the result is dereferenced at once.
QDateTime customersRulesUtc(const QString& iso) { return *parseIsoDateTime(iso, Qt::UTC); }

}  // namespace

class TstCustomersRules : public QObject {
  Q_OBJECT

 private slots:
  void reportYears_data() {
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QString>("now");
    QTest::addColumn<QList<int>>("years");
    // 2026 is offered even when the clock stands in 2025, so the list is not empty before the
    // first report year.
    QTest::newRow("before the first year") << "Asia/Manila" << "2025-06-01T00:00:00Z" << QList<int>{2026};
    // 15:59:59Z plus 8 hours is 23:59:59 on December 31. The next row is one second later,
    // midnight in Manila, and gains 2027.
    QTest::newRow("Manila, last second of 2026") << "Asia/Manila" << "2026-12-31T15:59:59Z" << QList<int>{2026};
    QTest::newRow("Manila, New Year 2027 (still 2026 in UTC)") << "Asia/Manila" << "2026-12-31T16:00:00Z"
                                                               << QList<int>{2027, 2026};
    // New York is 5 hours behind in January, so 04:59:59Z is 23:59:59 on December 31, 2027.
    QTest::newRow("New York, still 2027 (2028 in UTC)") << "America/New_York" << "2028-01-01T04:59:59Z"
                                                        << QList<int>{2027, 2026};
    QTest::newRow("2028") << "Asia/Manila" << "2028-03-01T00:00:00Z" << QList<int>{2028, 2027, 2026};
  }
  void reportYears() {
    QFETCH(QString, zone);
    QFETCH(QString, now);
    QFETCH(QList<int>, years);
    // The zone and the clock are named locals so that both hold until the comparison is done and
    // end with the row.
    CustomersRulesZone company(zone);
    ClockOverride clock(customersRulesUtc(now));
    QCOMPARE(customerReportYearOptions(), years);
  }

  // Manila (+8), now Mar 5 2026, 00:01 company time: calendar days count, not hours.
  void actionByCompanyDay_data() {
    QTest::addColumn<QString>("createdAt");  // empty: no "created_at"
    QTest::addColumn<QString>("action");
    QTest::newRow("earlier today") << "2026-03-04T16:00:30Z" << "void";
    // 23:59 on March 4 in Manila, only two minutes before now, yet a calendar day back, so void is
    // no longer offered.
    QTest::newRow("23:59 yesterday") << "2026-03-04T15:59:00Z" << "refund";
    // 16:00Z plus 8 hours is midnight at the start of February 26, seven days before March 5. The
    // next row, one second earlier, falls on February 25, the eighth day.
    QTest::newRow("seven days ago") << "2026-02-25T16:00:00Z" << "refund";
    QTest::newRow("eight days ago") << "2026-02-25T15:59:59Z" << "none";
    // Midnight at the start of March 6 in Manila: an order dated ahead of the company's day gets
    // no action.
    QTest::newRow("tomorrow") << "2026-03-05T16:00:00Z" << "none";
    QTest::newRow("no creation time") << "" << "none";
  }
  void actionByCompanyDay() {
    QFETCH(QString, createdAt);
    QFETCH(QString, action);
    CustomersRulesZone company(QStringLiteral("Asia/Manila"));
    ClockOverride clock(customersRulesUtc(QStringLiteral("2026-03-04T16:01:00Z")));
    Json json{{"id", 1}};
    if (!createdAt.isEmpty()) json["created_at"] = createdAt.toStdString();
    const Order order = Order::fromJson(json);
    QCOMPARE(customerOrderActionType(&order), action);
    QCOMPARE(customerOrderActionType(nullptr), QStringLiteral("none"));
  }

  // The status is trimmed and its case ignored, but the whole word has to match, so "void" does
  // not pass for "voided".
  void voidedOrRefunded_data() {
    QTest::addColumn<QString>("status");  // null: missing
    QTest::addColumn<bool>("reversed");
    QTest::newRow("refunded, other case and blanks") << " ReFunded  " << true;
    QTest::newRow("voided in capitals") << "VOIDED" << true;
    QTest::newRow("void is not voided") << "void" << false;
    QTest::newRow("paid") << "Paid" << false;
    QTest::newRow("missing") << QString() << false;
  }
  void voidedOrRefunded() {
    QFETCH(QString, status);
    QFETCH(bool, reversed);
    Json json{{"id", 1}};
    // isNull and not isEmpty: only the row with a null text leaves the key out of the order.
    if (!status.isNull()) json["status"] = status.toStdString();
    const Order order = Order::fromJson(json);
    QCOMPARE(customerOrderIsVoidedOrRefunded(&order), reversed);
    QVERIFY(!customerOrderIsVoidedOrRefunded(nullptr));
  }
};

TAVORO_TEST_MAIN(TstCustomersRules)
#include "tst_customers_rules.moc"
