/*
 * Presents times and amounts in the signed-in company's time zone and currency. Both settings are
 * looked up from the current user on every call, so results follow a change of user or company
 * without any cached state here. When a setting is missing or not in the tables, times fall back
 * to UTC+8 and amounts to PHP.
 */
#include "shared/helpers/text_helper.h"

#include <QHash>
#include <QLocale>

#include <array>

#include "app/helpers/app_clock.h"
#include "shared/helpers/auth_state_view.h"
#include "shared/models/json.h"
#include "shared/models/json_rules.h"
#include "shared/models/tenancy_models.h"

namespace tavoro {

namespace {

// Offset in seconds. Minutes take the sign of the hours: hours(5, 30) is 19800, and hours(-3, 30)
// would be -12600.
constexpr int hours(int h, int m = 0) { return (h * 60 + (h < 0 ? -m : m)) * 60; }

// Each name has one fixed offset whatever the date, and lookups need the exact spelling.
const QHash<QString, int>& zoneOffsets() {
  static const QHash<QString, int> table{
      {QStringLiteral("Pacific/Midway"), hours(-11)},
      {QStringLiteral("Pacific/Honolulu"), hours(-10)},
      {QStringLiteral("America/Anchorage"), hours(-9)},
      {QStringLiteral("America/Los_Angeles"), hours(-8)},
      {QStringLiteral("America/Denver"), hours(-7)},
      {QStringLiteral("America/Chicago"), hours(-6)},
      {QStringLiteral("America/New_York"), hours(-5)},
      {QStringLiteral("America/Caracas"), hours(-4)},
      {QStringLiteral("America/Sao_Paulo"), hours(-3)},
      {QStringLiteral("Atlantic/Azores"), hours(-1)},
      {QStringLiteral("UTC"), 0},
      {QStringLiteral("Europe/London"), 0},
      {QStringLiteral("Europe/Paris"), hours(1)},
      {QStringLiteral("Europe/Berlin"), hours(1)},
      {QStringLiteral("Africa/Cairo"), hours(2)},
      {QStringLiteral("Asia/Jerusalem"), hours(2)},
      {QStringLiteral("Europe/Moscow"), hours(3)},
      {QStringLiteral("Asia/Dubai"), hours(4)},
      {QStringLiteral("Asia/Karachi"), hours(5)},
      {QStringLiteral("Asia/Kolkata"), hours(5, 30)},
      {QStringLiteral("Asia/Dhaka"), hours(6)},
      {QStringLiteral("Asia/Bangkok"), hours(7)},
      {QStringLiteral("Asia/Jakarta"), hours(7)},
      {QStringLiteral("Asia/Shanghai"), hours(8)},
      {QStringLiteral("Asia/Singapore"), hours(8)},
      {QStringLiteral("Asia/Manila"), hours(8)},
      {QStringLiteral("Philippines"), hours(8)},
      {QStringLiteral("PHT"), hours(8)},
      {QStringLiteral("Asia/Taipei"), hours(8)},
      {QStringLiteral("Asia/Tokyo"), hours(9)},
      {QStringLiteral("Asia/Seoul"), hours(9)},
      {QStringLiteral("Australia/Sydney"), hours(10)},
      {QStringLiteral("Pacific/Auckland"), hours(12)},
  };
  return table;
}

struct CurrencyEntry {
  Currencies value;
  const char* code;
  const char16_t* sign;
};

// The first entry doubles as the fallback of currencyEntry, so the order matters.
constexpr std::array<CurrencyEntry, 8> currencyTable{{
    {Currencies::php, "PHP", u"\u20B1"},
    {Currencies::usd, "USD", u"$"},
    {Currencies::eur, "EUR", u"\u20AC"},
    {Currencies::gbp, "GBP", u"\u00A3"},
    {Currencies::jpy, "JPY", u"\u00A5"},
    {Currencies::sgd, "SGD", u"S$"},
    {Currencies::aud, "AUD", u"A$"},
    {Currencies::cad, "CAD", u"C$"},
}};

const CurrencyEntry& currencyEntry(Currencies currency) {
  for (const auto& entry : currencyTable)
    if (entry.value == currency) return entry;
  return currencyTable.front();
}

// Null when nobody is signed in or the user has no company; callers must check before use.
const Company* signedInCompany() {
  const User* user = AuthStateView::user();
  return user && user->company ? &*user->company : nullptr;
}

}  // namespace

std::chrono::seconds TextHelper::companyTimezoneOffset() {
  const Company* company = signedInCompany();
  // An absent zone becomes an empty string, which is not in the table and so takes the same
  // default as an unknown name.
  const QString zone = company && company->timezone ? company->timezone->trimmed() : QString();
  return std::chrono::seconds(zoneOffsets().value(zone, hours(8)));
}

QDateTime TextHelper::toCompanyTime(const QDateTime& instant) {
  if (!instant.isValid()) return instant;
  // The instant stays the same and only its offset changes: 16:30 UTC at +8 reads 00:30 on the
  // next day.
  return instant.toOffsetFromUtc(static_cast<int>(companyTimezoneOffset().count()));
}

QDateTime TextHelper::companyNow() { return toCompanyTime(AppClock::now()); }

std::optional<QDateTime> TextHelper::parseApiDateTime(const Json& value) { return apiTimestampValue(&value); }

std::optional<QDateTime> TextHelper::parseApiDateTime(const QString& text) {
  // Only a null string is answered here; an empty one still goes through the timestamp parser.
  if (text.isNull()) return std::nullopt;
  return parseApiDateTime(Json(text.toStdString()));
}

// Codes are compared exactly, including case, so "usd" does not match "USD" and gives PHP.
Currencies TextHelper::companyCurrency() {
  const Company* company = signedInCompany();
  if (company && company->currency)
    for (const auto& entry : currencyTable)
      if (*company->currency == QLatin1String(entry.code)) return entry.value;
  return Currencies::php;
}

QString TextHelper::currencyCode(Currencies currency) { return QLatin1String(currencyEntry(currency).code); }

QString TextHelper::currencySign(Currencies currency) {
  return QString::fromUtf16(currencyEntry(currency).sign);
}

QString TextHelper::currencySymbol() { return currencySign(companyCurrency()) + u' '; }

// The fixed US English locale keeps grouping and decimal point independent of the machine's
// settings: 1234.5 in USD gives "$ 1,234.50". The sign comes before any minus, as in "$ -5.00".
QString TextHelper::moneyFormat(double amount) {
  return currencySymbol() + QLocale(QLocale::English, QLocale::UnitedStates).toString(amount, 'f', 2);
}

}  // namespace tavoro
