#pragma once
// Company time, the API date-time parser and the company's currency symbol. Every call reads the
// signed-in user's company, so a change of user shows at the next call.
#include <QDateTime>
#include <QString>

#include <chrono>
#include <optional>

#include "shared/models/json_fwd.h"

namespace tavoro {

enum class Currencies { php, usd, eur, gbp, jpy, sgd, aud, cad };

class TextHelper {
public:
  // The company's offset from UTC by the fixed zone table (no daylight saving); +08:00 for a
  // missing, empty or unknown zone name (names match exactly, letter case counts).
  static std::chrono::seconds companyTimezoneOffset();
  // The instant as the company's wall-clock time: its date and time fields read company time.
  static QDateTime toCompanyTime(const QDateTime& instant);
  static QDateTime companyNow();

  // The text form trimmed; none when absent, empty or not ISO 8601. A zone keeps its instant; a
  // text without zone is the same date and clock time in UTC.
  static std::optional<QDateTime> parseApiDateTime(const Json& value);
  static std::optional<QDateTime> parseApiDateTime(const QString& text);

  static Currencies companyCurrency();
  static QString currencyCode(Currencies currency);
  // "₱", "$", "€" ...
  static QString currencySign(Currencies currency);
  // The company currency's sign and one space ("₱ " by default).
  static QString currencySymbol();
  // currencySymbol and the amount as "#,##0.00" ("₱ 1,234.50").
  static QString moneyFormat(double amount);
};

}  // namespace tavoro
