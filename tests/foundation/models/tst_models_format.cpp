// Company time, money, number and date texts, time ago and the debug log gate. The machine runs
// in America/Los_Angeles with a German default locale, so neither may leak into the texts.
#include <QtTest>

#include "app/helpers/app_clock.h"
#include "app/helpers/debug.h"
#include "shared/helpers/auth_state_view.h"
#include "shared/helpers/format_helper.h"
#include "shared/helpers/text_helper.h"
#include "shared/models/json.h"
#include "shared/models/json_rules.h"
#include "shared/models/tenancy_models.h"
#include "test_registry.h"

using namespace tavoro;

namespace {

// A signed-in user whose company has the given zone and currency (a null text leaves it out;
// withCompany false signs in a user without company).
class CompanySession {
public:
  // The installed reader captures this and hands out a pointer to _user, so a session must stay
  // alive and in place while the helpers read it. That is why the tests keep it in a named local:
  // a temporary would be uninstalled before the first comparison.
  explicit CompanySession(const QString& timezone, const QString& currency = QString(), bool withCompany = true) {
    if (withCompany) {
      _user.company = Company{};
      // isNull() and isEmpty() differ here: "" is stored as an empty zone while QString() leaves
      // the optional unset, so the "empty" and "no zone" rows reach the helper by two different
      // states.
      if (!timezone.isNull()) _user.company->timezone = timezone;
      if (!currency.isNull()) _user.company->currency = currency;
    }
    // The second reader supplies the store's module list, which the format tests do not depend on,
    // so an empty one is enough.
    AuthStateView::install([this] { return &_user; }, [] { return QStringList(); });
  }
  // Uninstalling in the destructor also covers a failed QCOMPARE, which returns from the test at
  // once. A state left behind would hold a dangling pointer and would break the test that expects
  // nobody to be signed in.
  ~CompanySession() { AuthStateView::uninstall(); }

private:
  User _user;
};

// The optional is dereferenced without a check, so pass only literals that parse. Text without a
// zone would be read as UTC.
QDateTime utc(const char* iso) { return *parseIsoDateTime(QString::fromLatin1(iso), Qt::UTC); }

// It has to be a global because qInstallMessageHandler takes a plain function pointer, which
// cannot carry captured state. A test clears it before it captures.
QStringList debugLines;

// Warnings and other message types are dropped while this handler is installed, so keep it in
// place just around the call being observed.
void captureDebug(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtDebugMsg) debugLines.append(message);
}

}  // namespace

class ModelFormatTest : public QObject {
  Q_OBJECT

private slots:
  // With this default, text made through the default locale would come out as 1.234,50 or with
  // German month names, so the English expectations below fail as soon as a helper picks it up.
  void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }

  void companyOffset_data() {
    QTest::addColumn<QString>("zone");
    QTest::addColumn<bool>("withCompany");
    QTest::addColumn<int>("offsetMinutes");
    // Half-hour zones are the reason the column holds minutes: 5 h 30 min is 330.
    QTest::newRow("Kolkata") << "Asia/Kolkata" << true << 330;
    QTest::newRow("Midway") << "Pacific/Midway" << true << -660;
    // 720 is the standard-time offset of 12 h; daylight saving would make it 780. Offsets are
    // fixed per zone, so the date on which the test runs does not matter.
    QTest::newRow("Auckland") << "Pacific/Auckland" << true << 720;
    QTest::newRow("London") << "Europe/London" << true << 0;
    QTest::newRow("trimmed") << "  America/New_York " << true << -300;
    QTest::newRow("letter case counts") << "asia/manila" << true << 480;
    // Madrid is a real zone at +60, yet 480 is expected: a name the helper does not list gets the
    // Manila offset and is not looked up in the system's zone data.
    QTest::newRow("not in the table") << "Europe/Madrid" << true << 480;
    QTest::newRow("empty") << "" << true << 480;
    QTest::newRow("no zone") << QString() << true << 480;
    // UTC would give 0, so 480 shows that the zone text never reached the user when the company is
    // left out.
    QTest::newRow("no company") << "UTC" << false << 480;
  }
  void companyOffset() {
    QFETCH(QString, zone);
    QFETCH(bool, withCompany);
    QFETCH(int, offsetMinutes);
    CompanySession session(zone, QString(), withCompany);
    // The helper counts in seconds, hence the factor: Kolkata's 330 minutes become 19800.
    QCOMPARE(TextHelper::companyTimezoneOffset().count(), offsetMinutes * 60);
  }

  // There is deliberately no session here, so this relies on every other test having uninstalled
  // its own. The space after the peso sign is part of the symbol.
  void noSignedInUserIsManilaTime() {
    QCOMPARE(TextHelper::companyTimezoneOffset().count(), 8 * 3600);
    QCOMPARE(TextHelper::currencySymbol(), QString::fromUtf8("₱ "));
  }

  void companyTimeIgnoresDaylightSaving() {
    CompanySession session("America/New_York");
    QCOMPARE(TextHelper::toCompanyTime(utc("2024-01-15T12:00:00Z")).time(), QTime(7, 0));
    // True New York time in July would be 08:00; the fixed -300 minutes gives 12:00 - 5 h = 07:00
    // in both seasons.
    QCOMPARE(TextHelper::toCompanyTime(utc("2024-07-15T12:00:00Z")).time(), QTime(7, 0));
    // The first session is still in scope, so this install has to take over from it for the
    // Kolkata results to hold.
    CompanySession kolkata("Asia/Kolkata");
    const QDateTime midnight = TextHelper::toCompanyTime(utc("2024-03-01T00:00:00Z"));
    QCOMPARE(midnight.time(), QTime(5, 30));
    // QDateTime equality compares instants. Together with the 05:30 check it proves that the
    // result carries its offset: merely adding 5 h 30 min to a UTC value would pass the first
    // check and fail this one.
    QCOMPARE(midnight, utc("2024-03-01T00:00:00Z"));  // still the same instant
  }

  void datePatterns_data() {
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QString>("apiText");
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("expected");
    // 16:05 UTC; this machine would read it as 08:05 AM.
    const QString t = "2024-03-01 16:05:00";
    QTest::newRow("date manila") << "Asia/Manila" << t << "date" << "Mar 2, 2024";
    QTest::newRow("dateMedium manila") << "Asia/Manila" << t << "dateMedium" << "Mar 2, 2024";
    QTest::newRow("dateTime manila") << "Asia/Manila" << t << "dateTime" << "Mar 2, 2024 12:05 AM";
    QTest::newRow("dateTimeMedium manila") << "Asia/Manila" << t << "dateTimeMedium" << "Mar 2, 2024, 12:05 AM";
    QTest::newRow("dateTimeDetail manila") << "Asia/Manila" << t << "dateTimeDetail"
                                           << QString::fromUtf8("Mar 2, 2024 · 12:05 AM");
    QTest::newRow("time manila") << "Asia/Manila" << t << "time" << "12:05 AM";
    QTest::newRow("apiDate manila") << "Asia/Manila" << t << "apiDate" << "2024-03-02";
    QTest::newRow("dateTime new york") << "America/New_York" << t << "dateTime" << "Mar 1, 2024 11:05 AM";
    QTest::newRow("time new york padded") << "America/New_York" << t << "time" << "11:05 AM";
    // 05:07 + 9 h is 14:07. dateTime writes the hour as 2, while dateTimeMedium below pads it to
    // 02 and puts a comma after the year.
    QTest::newRow("dateTime tokyo afternoon") << "Asia/Tokyo" << "2024-09-10T05:07:00Z" << "dateTime"
                                              << "Sep 10, 2024 2:07 PM";
    QTest::newRow("dateTimeMedium tokyo") << "Asia/Tokyo" << "2024-09-10T05:07:00Z" << "dateTimeMedium"
                                          << "Sep 10, 2024, 02:07 PM";
    QTest::newRow("noon") << "UTC" << "2024-12-25T12:00:00" << "dateTime" << "Dec 25, 2024 12:00 PM";
    // 20:00 UTC on December 31 is 04:00 on January 1 in Singapore, so day, month and year must all
    // come from the shifted time.
    QTest::newRow("apiDate new year") << "Asia/Singapore" << "2024-12-31T20:00:00Z" << "apiDate" << "2025-01-01";
    // The offset in the text wins over the UTC default: 10:00+08:00 is 02:00 UTC, which is 10:00
    // again in Manila. Ignoring the offset would give 06:00 PM.
    QTest::newRow("offset text") << "Asia/Manila" << "2024-03-01T10:00:00+08:00" << "time" << "10:00 AM";
    QTest::newRow("none date") << "Asia/Manila" << "" << "date" << "N/A";
    QTest::newRow("none dateTime") << "Asia/Manila" << "" << "dateTime" << "N/A";
    QTest::newRow("none dateTimeMedium") << "Asia/Manila" << "" << "dateTimeMedium" << "N/A";
    QTest::newRow("none dateTimeDetail") << "Asia/Manila" << "" << "dateTimeDetail" << QString::fromUtf8("—");
    QTest::newRow("none time") << "Asia/Manila" << "" << "time" << "";
  }
  void datePatterns() {
    QFETCH(QString, zone);
    QFETCH(QString, apiText);
    QFETCH(QString, function);
    QFETCH(QString, expected);
    CompanySession session(zone);
    const std::optional<QDateTime> value = TextHelper::parseApiDateTime(apiText);
    // Each formatter is wrapped in a lambda so that only the chosen one runs; calling them all up
    // front would dereference an empty optional for apiDate. A function name in a row that is not
    // in this map makes at() throw.
    const std::map<QString, std::function<QString()>> functions{
        {"date", [&] { return FormatHelper::date(value); }},
        {"dateMedium", [&] { return FormatHelper::dateMedium(value); }},
        {"dateTime", [&] { return FormatHelper::dateTime(value); }},
        {"dateTimeMedium", [&] { return FormatHelper::dateTimeMedium(value); }},
        {"dateTimeDetail", [&] { return FormatHelper::dateTimeDetail(value); }},
        {"time", [&] { return FormatHelper::time(value); }},
        {"apiDate", [&] { return FormatHelper::apiDate(*value); }},
    };
    QCOMPARE(functions.at(function)(), expected);
  }

  void machineLocalDatesShowInCompanyTime() {
    // A zone-less record time is machine-local wall-clock time (here 08:05 in Los Angeles).
    CompanySession session("Asia/Manila");
    // Los Angeles is at -8 h on this date, so 08:05 local is 16:05 UTC and 00:05 on March 2 in
    // Manila.
    const auto local = parseIsoDateTime("2024-03-01T08:05:00", Qt::LocalTime);
    QCOMPARE(FormatHelper::dateTime(local), "Mar 2, 2024 12:05 AM");
  }

  void todayFromTheClock() {
    CompanySession session("Asia/Manila");
    // 17:30 UTC + 8 h is 01:30 on July 1, so taking the day from UTC or from the machine would
    // give June 30.
    ClockOverride clock(utc("2024-06-30T17:30:00Z"));
    QCOMPARE(FormatHelper::companyTodayApiDate(), "2024-07-01");
    QCOMPARE(FormatHelper::todayLong(), "July 1, 2024");
    QCOMPARE(TextHelper::companyNow().time(), QTime(1, 30));
  }

  void parseApiDateTime_data() {
    // The literal is JSON source, quotes included, which lets a row send a number or null as well
    // as text.
    QTest::addColumn<QString>("literal");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zone-less is utc") << "\"2024-05-01T08:00:00\"" << "2024-05-01T08:00:00.000Z";
    QTest::newRow("space and minutes") << "\"2024-03-01 10:00\"" << "2024-03-01T10:00:00.000Z";
    QTest::newRow("with Z") << "\"2024-03-01 10:00Z\"" << "2024-03-01T10:00:00.000Z";
    QTest::newRow("offset") << "\"2024-03-01T10:00:00+08:00\"" << "2024-03-01T02:00:00.000Z";
    // The fraction is read as a decimal part of a second: .5 is 500 ms, not 5 ms.
    QTest::newRow("trimmed") << "\"  2024-03-01T10:00:00.5  \"" << "2024-03-01T10:00:00.500Z";
    QTest::newRow("spaces only") << "\"   \"" << "none";
    QTest::newRow("garbage") << "\"2024/03/01\"" << "none";
    // A bare number is not taken for epoch seconds; a value that is not text gives none.
    QTest::newRow("number") << "1709287200" << "none";
    QTest::newRow("null") << "null" << "none";
  }
  void parseApiDateTime() {
    QFETCH(QString, literal);
    QFETCH(QString, expected);
    const auto parsed = TextHelper::parseApiDateTime(Json::parse(literal.toStdString()));
    QCOMPARE(parsed ? isoDateTimeText(parsed->toUTC()) : QStringLiteral("none"), expected);
  }

  void money_data() {
    QTest::addColumn<QString>("currency");
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("currencyText");
    QTest::addColumn<QString>("compact");
    // compactMoney drops trailing zeros once the amount reaches 1000, so 1,234.50 becomes 1,234.5,
    // while smaller amounts keep both decimals.
    QTest::newRow("default peso") << QString() << 1234.5 << "₱ 1,234.50" << "₱ 1,234.5";
    // Currency codes match by exact case, and an unknown code falls back to the peso sign.
    QTest::newRow("lower-case code is unknown") << "usd" << 999.5 << "₱ 999.50" << "₱ 999.50";
    QTest::newRow("USD") << "USD" << 1000.0 << "$ 1,000.00" << "$ 1,000";
    QTest::newRow("EUR rounding") << "EUR" << 1234.567 << "€ 1,234.57" << "€ 1,234.57";
    // The minus follows the symbol, and the compact form goes by magnitude: -1500 loses its zeros
    // as 1500 would.
    QTest::newRow("GBP negative") << "GBP" << -1500.0 << "£ -1,500.00" << "£ -1,500";
    QTest::newRow("JPY millions") << "JPY" << 1234567.0 << "¥ 1,234,567.00" << "¥ 1,234,567";
    QTest::newRow("SGD small negative") << "SGD" << -999.99 << "S$ -999.99" << "S$ -999.99";
    QTest::newRow("AUD zero") << "AUD" << 0.0 << "A$ 0.00" << "A$ 0.00";
    QTest::newRow("CAD padded below 1000") << "CAD" << 12.0 << "C$ 12.00" << "C$ 12.00";
    QTest::newRow("PHP") << "PHP" << 1000.1 << "₱ 1,000.10" << "₱ 1,000.1";
  }
  void money() {
    QFETCH(QString, currency);
    QFETCH(double, amount);
    QFETCH(QString, currencyText);
    QFETCH(QString, compact);
    CompanySession session("Asia/Manila", currency);
    QCOMPARE(FormatHelper::currency(amount), currencyText);
    // Both helpers must give the same text, so a change to one of them needs the same change in
    // the other.
    QCOMPARE(TextHelper::moneyFormat(amount), currencyText);
    QCOMPARE(FormatHelper::compactMoney(amount), compact);
  }

  // Commas are expected although the default German locale groups with dots.
  void numbers() {
    QCOMPARE(FormatHelper::number(1234567), "1,234,567");
    QCOMPARE(FormatHelper::number(-1000), "-1,000");
    QCOMPARE(FormatHelper::number(999), "999");
    QCOMPARE(FormatHelper::number(0), "0");
  }

  void timeAgo_data() {
    QTest::addColumn<qint64>("secondsAgo");
    QTest::addColumn<QString>("expected");
    const qint64 day = 86400;
    QTest::newRow("future") << qint64(-3600) << "Just now";
    // Units change exactly at their limit and the count is rounded down: 59 s is still "Just now",
    // 60 s is 1m.
    QTest::newRow("59 s") << qint64(59) << "Just now";
    QTest::newRow("60 s") << qint64(60) << "1m ago";
    QTest::newRow("59 min 59 s") << qint64(3599) << "59m ago";
    QTest::newRow("90 min") << qint64(5400) << "1h ago";
    QTest::newRow("23 h 59 min") << qint64(day - 60) << "23h ago";
    QTest::newRow("6 days") << 6 * day << "6d ago";
    QTest::newRow("7 days") << 7 * day << "1w ago";
    // 29 / 7 rounds down to 4 weeks; from 30 days on, months of 30 days take over.
    QTest::newRow("29 days") << 29 * day << "4w ago";
    QTest::newRow("30 days") << 30 * day << "1mo ago";
    // Months are not capped at 11: 364 / 30 is 12, and years start at 365 days.
    QTest::newRow("364 days") << 364 * day << "12mo ago";
    QTest::newRow("365 days") << 365 * day << "1y ago";
    QTest::newRow("800 days") << 800 * day << "2y ago";
  }
  void timeAgo() {
    QFETCH(qint64, secondsAgo);
    QFETCH(QString, expected);
    CompanySession session("America/Los_Angeles");
    // This is 01:30 in Los Angeles, half an hour before the clocks jump at 10:00 UTC. The "future"
    // row lands at 10:30 UTC, on the other side of the jump.
    const QDateTime now = utc("2024-03-10T09:30:00Z");  // across the machine's daylight-saving change
    ClockOverride clock(now);
    QCOMPARE(FormatHelper::timeAgo(now.addSecs(-secondsAgo)), expected);
    // A machine-local value counts the same.
    QCOMPARE(FormatHelper::timeAgo(now.addSecs(-secondsAgo).toLocalTime()), expected);
    QCOMPARE(FormatHelper::timeAgo(std::nullopt), "Never");
  }

  void debugLogFollowsTheEnvironment_data() {
    QTest::addColumn<QString>("environment");
    QTest::addColumn<bool>("writes");
    QTest::newRow("development") << "development" << true;
    QTest::newRow("staging") << "staging" << true;
    QTest::newRow("production") << "production" << false;
    QTest::newRow("letter case counts") << "Development" << false;
    QTest::newRow("empty") << "" << false;
    // A null text means that no reader is installed at all, which counts as development; an
    // installed reader that returns "" keeps the log quiet.
    QTest::newRow("no configuration") << QString() << true;
  }
  void debugLogFollowsTheEnvironment() {
    QFETCH(QString, environment);
    QFETCH(bool, writes);
    // The environment is captured by copy, so the stored reader does not depend on this local.
    if (!environment.isNull()) Debug::setEnvironmentReader([environment] { return environment; });
    debugLines.clear();
    const auto previous = qInstallMessageHandler(captureDebug);
    Debug::dLog("GET /admin/orders 200");
    // The handler and the reader are both put back before any QCOMPARE. A failing comparison
    // returns at once and would otherwise leave them in place for the tests that follow.
    qInstallMessageHandler(previous);
    Debug::setEnvironmentReader(nullptr);
    QCOMPARE(Debug::development(), true);  // back to the default
    // Comparing the whole list also catches a line that is written twice or with a prefix.
    QCOMPARE(debugLines, writes ? QStringList({"GET /admin/orders 200"}) : QStringList());
  }
};

TAVORO_TEST_APPLESS_MAIN(ModelFormatTest)
#include "tst_models_format.moc"
