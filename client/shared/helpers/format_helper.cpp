/*
 * Builds the texts for dates, amounts and ages. The date methods hand a pattern and a text for a
 * missing value to companyPattern, which moves the instant to company time and lets formatPattern
 * write it; the methods for today start from companyNow() and skip that move. Month names and
 * grouped numbers come from one fixed US English locale, and the currency symbol comes from
 * TextHelper.
 */
#include "shared/helpers/format_helper.h"

#include <QLocale>

#include <cmath>

#include "shared/helpers/text_helper.h"

namespace tavoro {

namespace {

const QLocale& usLocale() {
  static const QLocale locale(QLocale::English, QLocale::UnitedStates);
  return locale;
}

// The width is a minimum: 5 at width 2 gives "05", while 2024 at width 1 stays "2024".
QString padded(int value, int width) { return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0')); }

// Writes a date pattern over a company-time value: MMMM, MMM, MM, d, dd, y, yyyy, h, hh, mm, a;
// every other character is copied.
QString formatPattern(const QDateTime& value, QStringView pattern) {
  // The fields are read as they stand, so the value must already be in company time.
  const QDate date = value.date();
  const QTime time = value.time();
  // Midnight and noon leave remainder 0 and must read 12; hour 15 reads 3.
  const int hour12 = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
  QString out;
  qsizetype i = 0;
  while (i < pattern.size()) {
    const QChar letter = pattern.at(i);
    // A run of equal letters forms one token, so "MMM" is a short month name and "MM" a two-digit
    // number. Being at least 1, the run also guarantees that the loop moves on.
    qsizetype run = 1;
    while (i + run < pattern.size() && pattern.at(i + run) == letter) ++run;
    switch (letter.unicode()) {
      case u'M':
        if (run >= 4) out += usLocale().monthName(date.month(), QLocale::LongFormat);
        else if (run == 3) out += usLocale().monthName(date.month(), QLocale::ShortFormat);
        else out += padded(date.month(), static_cast<int>(run));
        break;
      case u'd': out += padded(date.day(), static_cast<int>(run)); break;
      case u'y': out += padded(date.year(), run == 1 ? 1 : static_cast<int>(run)); break;
      case u'h': out += padded(hour12, static_cast<int>(run)); break;
      case u'm': out += padded(time.minute(), static_cast<int>(run)); break;
      case u'a': out += time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"); break;
      // The whole run is copied because the index skips past it. A word added to a pattern would
      // still have its a, d, h, m, y and M replaced.
      default: out += QString(run, letter); break;
    }
    i += run;
  }
  return out;
}

QString companyPattern(const std::optional<QDateTime>& value, QStringView pattern, const QString& none) {
  // An invalid QDateTime is treated like a missing one, so callers get their own fallback text for
  // both.
  if (!value || !value->isValid()) return none;
  return formatPattern(TextHelper::toCompanyTime(*value), pattern);
}

}  // namespace

QString FormatHelper::date(const std::optional<QDateTime>& value) {
  return companyPattern(value, u"MMM d, y", QStringLiteral("N/A"));
}

QString FormatHelper::dateMedium(const std::optional<QDateTime>& value) {
  return companyPattern(value, u"MMM d, yyyy", QStringLiteral("N/A"));
}

QString FormatHelper::dateTime(const std::optional<QDateTime>& value) {
  return companyPattern(value, u"MMM d, y h:mm a", QStringLiteral("N/A"));
}

QString FormatHelper::dateTimeMedium(const std::optional<QDateTime>& value) {
  return companyPattern(value, u"MMM d, yyyy, hh:mm a", QStringLiteral("N/A"));
}

QString FormatHelper::dateTimeDetail(const std::optional<QDateTime>& value) {
  return companyPattern(value, u"MMM d, yyyy \u00B7 hh:mm a", QStringLiteral("\u2014"));
}

QString FormatHelper::time(const std::optional<QDateTime>& value) {
  return companyPattern(value, u"hh:mm a", QString());
}

QString FormatHelper::apiDate(const QDateTime& value) { return companyPattern(value, u"yyyy-MM-dd", QString()); }

QString FormatHelper::companyTodayApiDate() { return formatPattern(TextHelper::companyNow(), u"yyyy-MM-dd"); }

QString FormatHelper::todayLong() { return formatPattern(TextHelper::companyNow(), u"MMMM d, yyyy"); }

QString FormatHelper::currency(double amount) {
  return TextHelper::currencySymbol() + usLocale().toString(amount, 'f', 2);
}

QString FormatHelper::number(qint64 value) { return usLocale().toString(value); }

QString FormatHelper::compactMoney(double amount) {
  QString digits;
  // The absolute value decides, so -1500 is grouped and shortened like 1500.
  if (std::abs(amount) >= 1000) {
    digits = usLocale().toString(amount, 'f', 2);
    // The ".00" test must come first: 1,234.00 becomes "1,234" and 1,234.50 becomes "1,234.5",
    // whereas testing for a single zero first would leave "1,234.0".
    if (digits.endsWith(QLatin1String(".00"))) digits.chop(3);
    else if (digits.endsWith(u'0')) digits.chop(1);
  } else {
    digits = QString::number(amount, 'f', 2);
  }
  return TextHelper::currencySymbol() + digits;
}

QString FormatHelper::timeAgo(const std::optional<QDateTime>& value) {
  if (!value || !value->isValid()) return QStringLiteral("Never");
  // Both ends are in company time, so the difference is the true age.
  const qint64 seconds = TextHelper::toCompanyTime(*value).msecsTo(TextHelper::companyNow()) / 1000;
  // A value in the future gives a negative count and also reads "Just now".
  if (seconds < 60) return QStringLiteral("Just now");
  const qint64 minutes = seconds / 60;
  if (minutes < 60) return QStringLiteral("%1m ago").arg(minutes);
  const qint64 hoursAgo = minutes / 60;
  // Each unit is cut down, not rounded: 119 minutes is "1h ago".
  if (hoursAgo < 24) return QStringLiteral("%1h ago").arg(hoursAgo);
  const qint64 days = hoursAgo / 24;
  if (days < 7) return QStringLiteral("%1d ago").arg(days);
  if (days < 30) return QStringLiteral("%1w ago").arg(days / 7);
  // Tested before months, so 365 days reads "1y ago"; 364 days falls through to 364 / 30, "12mo
  // ago".
  if (days > 364) return QStringLiteral("%1y ago").arg(days / 365);
  return QStringLiteral("%1mo ago").arg(days / 30);
}

}  // namespace tavoro
