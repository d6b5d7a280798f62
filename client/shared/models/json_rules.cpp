/*
 * Turns the fields of JSON records into Qt and C++ values under rules that differ in how much they
 * forgive. The keyed readers look a field up through fieldValue, so a missing key, a null and a
 * record that is no object all read as absent. Strict readers then throw JsonTypeError on a wrong
 * kind, while lenient ones give none, zero or a fallback. Values that may arrive as text or number
 * are mostly put through textForm and then through integerParse, decimalParse or parseIsoDateTime.
 * The only mutable state shared between calls is a per-thread depth count, kept by RecordScope.
 */
#include "shared/models/json_rules.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "shared/models/json.h"

namespace tavoro {

namespace {

// Number of RecordScope objects alive on this thread; being per thread, decoding on several
// threads at once needs no lock and does not add up.
thread_local int recordDepth = 0;

QString keyText(std::string_view key) {
  return QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
}

// Reports the key and the JSON kind found, not the value itself. The three texts go into one arg
// call, so a "%2" inside a key is not taken for a placeholder.
[[noreturn]] void failType(std::string_view key, const char* expected, const Json& value) {
  throw JsonTypeError(QStringLiteral("Field \"%1\": expected %2, got %3")
                          .arg(keyText(key), QLatin1String(expected),
                               QLatin1String(value.type_name())));
}

QString fromStd(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// QChar::isDigit would also accept digits of other scripts, for which the "minus '0'" arithmetic
// of the parsers gives wrong values.
bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Nesting depth of a value, counted without recursion; stops counting past the limit.
int nestingDepth(const Json& value, int limit) {
  struct Frame { const Json* value; int depth; };
  // Holds pointers into the value, so nothing is copied. Only objects and arrays count as levels:
  // 12 gives 0, [] gives 1 and [[1]] gives 2.
  std::vector<Frame> stack{{&value, 1}};
  int deepest = 0;
  while (!stack.empty()) {
    Frame frame = stack.back();
    stack.pop_back();
    if (!frame.value->is_structured()) continue;
    deepest = std::max(deepest, frame.depth);
    if (deepest > limit) return deepest;
    for (const Json& child : *frame.value) stack.push_back({&child, frame.depth + 1});
  }
  return deepest;
}

// A value as a signed 64-bit integer when it is a JSON integer that fits.
std::optional<qint64> jsonInteger(const Json& value) {
  // Unsigned has to be tested first, because is_number_integer is true for unsigned values too.
  // 18446744073709551615 does not fit and gives none instead of wrapping to -1.
  if (value.is_number_unsigned()) {
    const auto unsignedValue = value.get<std::uint64_t>();
    if (unsignedValue > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max()))
      return std::nullopt;
    return static_cast<qint64>(unsignedValue);
  }
  if (value.is_number_integer()) return static_cast<qint64>(value.get<std::int64_t>());
  return std::nullopt;
}

// A JSON number as a double (integers widened).
double jsonDouble(const Json& value) {
  if (value.is_number_unsigned()) return static_cast<double>(value.get<std::uint64_t>());
  if (value.is_number_integer()) return static_cast<double>(value.get<std::int64_t>());
  return value.get<double>();
}

// Integer kept, decimal truncated: the shared first step of the "whole number" rules.
std::optional<qint64> numberTruncated(const Json& value) {
  // Integers skip the double step, which would round those beyond 2^53. A decimal is cut towards
  // zero: 12.9 gives 12 and -12.9 gives -12.
  if (value.is_number_integer()) return jsonInteger(value);
  return truncateToInteger(value.get<double>());
}

// Accepts numbers and numeric text; a boolean, list or object gives none. " 12.9 " fails as an
// integer, reads as the decimal 12.9 and gives 12.
std::optional<qint64> wholeNumberValue(const Json* value) {
  if (!value) return std::nullopt;
  if (value->is_number()) return numberTruncated(*value);
  if (!value->is_string()) return std::nullopt;
  const QString text = fromStd(value->get_ref<const std::string&>()).trimmed();
  // Tried before the decimal so that long digit texts stay exact: "9007199254740993" would lose
  // its last digit as a double.
  if (auto integer = integerParse(text)) return integer;
  if (auto decimal = decimalParse(text)) return truncateToInteger(*decimal);
  return std::nullopt;
}

// A present number that cannot be read fails the record: an amount of "NaN", "1e309" or "abc" is
// never taken for 0 or for no amount.
[[noreturn]] void failNumber(std::string_view key, const Json& value) {
  // _asDouble passes a bare value with an empty key, so there is no field to name.
  if (key.empty())
    throw JsonTypeError(QStringLiteral("Expected a number, got %1").arg(QLatin1String(value.type_name())));
  failType(key, "a number", value);
}

// None means absent and nothing else. Numeric text such as " 12.5 " is accepted, while "", true or
// an object throws, because its text form does not parse as a decimal.
std::optional<double> numberValue(const Json* value, std::string_view key) {
  if (!value) return std::nullopt;
  if (value->is_number()) {
    const double number = jsonDouble(*value);
    if (!std::isfinite(number)) failNumber(key, *value);
    return number;
  }
  if (auto parsed = decimalParse(textForm(*value).trimmed())) return parsed;
  failNumber(key, *value);
}

// Like numberValue, but keeps the kind that was sent: 12 and "12" give an integer, 12.0 and "12.0"
// a decimal.
std::optional<JsonNumber> numberAsSentValue(const Json* value, std::string_view key) {
  if (!value) return std::nullopt;
  if (value->is_number_integer()) {
    if (auto integer = jsonInteger(*value)) return JsonNumber(*integer);
    return JsonNumber(jsonDouble(*value));  // beyond 64 bits: widened
  }
  if (value->is_number_float()) {
    const double number = value->get<double>();
    if (!std::isfinite(number)) failNumber(key, *value);
    return JsonNumber(number);
  }
  if (auto parsed = numberParse(textForm(*value))) return parsed;
  failNumber(key, *value);
}

// Ignores case and outer blanks, so " YES " is true. A word in neither list, such as "on" or an
// empty text, gives none and leaves the choice to the caller.
std::optional<bool> looseWord(const QString& word) {
  static const QStringList trueWords{QStringLiteral("true"), QStringLiteral("1"),
                                     QStringLiteral("t"), QStringLiteral("yes")};
  static const QStringList falseWords{QStringLiteral("false"), QStringLiteral("0"),
                                      QStringLiteral("f"), QStringLiteral("no")};
  const QString normal = word.trimmed().toLower();
  if (trueWords.contains(normal)) return true;
  if (falseWords.contains(normal)) return false;
  return std::nullopt;
}

std::optional<bool> looseValue(const Json* value) {
  if (!value) return std::nullopt;
  if (value->is_boolean()) return value->get<bool>();
  // Any number other than zero counts as true, so 2 and 0.5 do as well; looseFlagByText treats
  // these differently.
  if (value->is_number()) return jsonDouble(*value) != 0.0;
  return looseWord(textForm(*value));
}

// The text form is parsed whatever the JSON kind; a bare number such as 20240305 has no dashes and
// gives none.
std::optional<QDateTime> parseDateValue(const Json* value, Qt::TimeSpec zoneless) {
  if (!value) return std::nullopt;
  return parseIsoDateTime(textForm(*value), zoneless);
}

// Reads exactly `count` ASCII digits at `pos`.
bool readDigits(const QString& text, qsizetype& pos, int count, int& out) {
  // On failure neither pos nor out changes. Exactly count digits are taken, so a longer run leaves
  // its rest for the caller to refuse.
  if (pos + count > text.size()) return false;
  int result = 0;
  for (int i = 0; i < count; ++i) {
    const QChar c = text.at(pos + i);
    if (!isAsciiDigit(c)) return false;
    result = result * 10 + (c.unicode() - u'0');
  }
  pos += count;
  out = result;
  return true;
}

}  // namespace

JsonTypeError::JsonTypeError(const QString& message)
    : std::runtime_error(message.toStdString()) {}

// Integers beyond 2^53 may be rounded here; read the integer itself where exactness matters.
double JsonNumber::toDouble() const {
  return isInteger() ? static_cast<double>(std::get<qint64>(_value)) : std::get<double>(_value);
}

// ---- Forms and parses -------------------------------------------------------------------------

QString decimalTextForm(double value) {
  // NaN and the infinities are answered first, since the digit handling below expects a mantissa
  // and an exponent.
  if (std::isnan(value)) return QStringLiteral("NaN");
  if (std::isinf(value)) return value < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
  if (value == 0.0) return std::signbit(value) ? QStringLiteral("-0.0") : QStringLiteral("0.0");

  // Shortest digits that read back to the same double, then placed the way people write them:
  // plain from 1e-6 up to below 1e21, otherwise with an exponent.
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                    std::chars_format::scientific);
  const std::string scientific(buffer, result.ptr);
  const auto ePos = scientific.find('e');
  std::string mantissa = scientific.substr(0, ePos);
  // atoi reads the sign as well: "1.25e+01" gives 1 and "5e-02" gives -2. Together with the bare
  // digits this fixes where the point goes.
  const int exponent = std::atoi(scientific.c_str() + ePos + 1);
  const bool negative = mantissa.front() == '-';
  if (negative) mantissa.erase(0, 1);
  std::string digits;
  for (char c : mantissa)
    if (c != '.') digits.push_back(c);

  std::string out;
  if (exponent >= -6 && exponent < 21) {
    // With exponent 1 the whole part has two digits: 12.5 has digits "125" and becomes "12" + "."
    // + "5". For 12.0 the digits "12" fill the whole part and ".0" is added, which keeps decimals
    // apart from integers in text.
    if (exponent >= 0) {
      const auto intLength = static_cast<std::size_t>(exponent) + 1;
      if (digits.size() <= intLength) {
        out = digits + std::string(intLength - digits.size(), '0') + ".0";
      } else {
        out = digits.substr(0, intLength) + "." + digits.substr(intLength);
      }
    } else {
      // 0.05 has digit "5" and exponent -2, so one zero is put between the point and the digit.
      out = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
  } else {
    // A single digit still gets a fraction: 1e21 gives "1.0e+21" and 1e-7 gives "1.0e-7".
    out = digits.substr(0, 1) + "." + (digits.size() > 1 ? digits.substr(1) : std::string("0")) +
          (exponent < 0 ? "e-" : "e+") + std::to_string(std::abs(exponent));
  }
  if (negative) out.insert(out.begin(), '-');
  return QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size()));
}

// The one text form that the lenient readers and Id::toText build on. Text comes back unquoted and
// untrimmed, 12 gives "12" and 12.0 gives "12.0", so a change here reaches flags, dates, numbers
// and identifiers alike.
QString textForm(const Json& value) {
  switch (value.type()) {
    case Json::value_t::string:
      return fromStd(value.get_ref<const std::string&>());
    case Json::value_t::boolean:
      return value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    case Json::value_t::number_integer:
      return QString::number(value.get<std::int64_t>());
    case Json::value_t::number_unsigned:
      return QString::number(value.get<std::uint64_t>());
    case Json::value_t::number_float:
      return decimalTextForm(value.get<double>());
    case Json::value_t::null:
      return QStringLiteral("null");
    case Json::value_t::object:
    case Json::value_t::array: {
      // Writing is recursive; a pathologically deep value is summarised instead.
      if (nestingDepth(value, 64) > 64)
        return value.is_object() ? QStringLiteral("{...}") : QStringLiteral("[...]");
      // Compact JSON on one line. Bytes that are not valid UTF-8 are replaced; the default handler
      // would throw from here.
      return fromStd(value.dump(-1, ' ', false, Json::error_handler_t::replace));
    }
    // Binary and discarded values have no text form and give an empty text.
    default:
      return QString();
  }
}

// Takes an optional sign and ASCII digits, with outer blanks ignored. "12.0", "1e3" and "1,000"
// give none, and so does a value outside 64 bits.
std::optional<qint64> integerParse(const QString& text) {
  const QString trimmed = text.trimmed();
  qsizetype start = 0;
  if (!trimmed.isEmpty() && (trimmed.front() == u'+' || trimmed.front() == u'-')) start = 1;
  // Covers both an empty text and a sign with nothing after it.
  if (start >= trimmed.size()) return std::nullopt;
  for (qsizetype i = start; i < trimmed.size(); ++i)
    if (!isAsciiDigit(trimmed.at(i))) return std::nullopt;
  bool ok = false;
  // The form is already checked, so ok is false only when the number is out of range.
  const qint64 value = trimmed.toLongLong(&ok, 10);
  if (!ok) return std::nullopt;
  return value;
}

// Checks the whole form by hand before converting: digits are required before the point, after a
// point and after an "e". So ".5", "5." and "1e" give none, as do "inf" and "nan", which
// from_chars would accept.
std::optional<double> decimalParse(const QString& text) {
  const QString trimmed = text.trimmed();
  const qsizetype n = trimmed.size();
  qsizetype pos = 0;
  if (pos < n && (trimmed.at(pos) == u'+' || trimmed.at(pos) == u'-')) ++pos;
  const qsizetype intStart = pos;
  while (pos < n && isAsciiDigit(trimmed.at(pos))) ++pos;
  const qsizetype intEnd = pos;
  if (intEnd == intStart) return std::nullopt;
  qsizetype fracStart = pos, fracEnd = pos;
  if (pos < n && trimmed.at(pos) == u'.') {
    fracStart = ++pos;
    while (pos < n && isAsciiDigit(trimmed.at(pos))) ++pos;
    fracEnd = pos;
    if (fracEnd == fracStart) return std::nullopt;
  }
  long exponent = 0;
  if (pos < n && (trimmed.at(pos) == u'e' || trimmed.at(pos) == u'E')) {
    ++pos;
    bool negativeExponent = false;
    if (pos < n && (trimmed.at(pos) == u'+' || trimmed.at(pos) == u'-'))
      negativeExponent = trimmed.at(pos++) == u'-';
    const qsizetype expStart = pos;
    while (pos < n && isAsciiDigit(trimmed.at(pos))) {
      // Stops growing once it reaches 100000, so a very long exponent cannot overflow; the loop
      // still moves past the remaining digits. The value serves only the out-of-range decision
      // below.
      if (exponent < 100000) exponent = exponent * 10 + (trimmed.at(pos).unicode() - u'0');
      ++pos;
    }
    if (pos == expStart) return std::nullopt;
    if (negativeExponent) exponent = -exponent;
  }
  // Anything left over, such as the unit in "12 kg", refuses the whole text.
  if (pos != n) return std::nullopt;

  // from_chars takes no "+" and ignores the locale, which a Qt app sets from the environment.
  const QByteArray latin = trimmed.toLatin1();
  const char* first = latin.constData();
  if (*first == '+') ++first;
  double value = 0;
  const auto result = std::from_chars(first, latin.constData() + latin.size(), value);
  // The scan above has matched the text to its end, so result.ptr needs no check.
  if (result.ec == std::errc()) return value;
  // from_chars gives the same error for too large and too small and leaves value unset, so the
  // digits have to tell which it was.
  if (result.ec != std::errc::result_out_of_range) return std::nullopt;

  // Out of range: too small reads as zero, too large does not parse.
  qsizetype significant = intStart;
  while (significant < intEnd && trimmed.at(significant) == u'0') ++significant;
  // Counts whole digits without leading zeros, or else the zeros after the point as a negative
  // number. Doubles run out near 1e308 and 1e-324, so the sign of this plus the exponent is
  // enough: "1e309" gives 1 + 309 and no value, "0.001e-400" gives -2 - 400 and reads as zero.
  long magnitude = static_cast<long>(intEnd - significant);
  if (magnitude == 0) {
    qsizetype leading = fracStart;
    while (leading < fracEnd && trimmed.at(leading) == u'0') ++leading;
    magnitude = -static_cast<long>(leading - fracStart);
  }
  if (magnitude + exponent > 0) return std::nullopt;
  // Keeps the sign of a value that was too small, as a negative zero.
  return trimmed.front() == u'-' ? -0.0 : 0.0;
}

std::optional<JsonNumber> numberParse(const QString& text) {
  // Integer first, so "12" keeps its kind. Digits beyond 64 bits fail here and are read as a
  // decimal instead.
  if (auto integer = integerParse(text)) return JsonNumber(*integer);
  if (auto decimal = decimalParse(text)) return JsonNumber(*decimal);
  return std::nullopt;
}

std::optional<qint64> truncateToInteger(double value) {
  // 2^63 is exactly representable; everything in [-2^63, 2^63) converts without overflow.
  constexpr double limit = 9223372036854775808.0;
  // The range is checked before the cast, since converting a double that does not fit is undefined
  // behaviour. NaN and the infinities give none.
  if (!std::isfinite(value) || value >= limit || value < -limit) return std::nullopt;
  return static_cast<qint64>(std::trunc(value));
}

// Reads year-month-day, then optionally hours, minutes, seconds, a fraction and a zone. The text
// is not trimmed, so a leading or trailing blank gives none; callers that expect blanks trim
// first. A date alone means midnight, and zonelessSpec applies only where no zone was written.
std::optional<QDateTime> parseIsoDateTime(const QString& text, Qt::TimeSpec zonelessSpec) {
  qsizetype pos = 0;
  int year = 0, month = 0, day = 0;
  if (!readDigits(text, pos, 4, year)) return std::nullopt;
  // The position moves past the dash within the test itself; the bounds check has to stay in front
  // of it.
  if (pos >= text.size() || text.at(pos++) != u'-') return std::nullopt;
  if (!readDigits(text, pos, 2, month)) return std::nullopt;
  if (pos >= text.size() || text.at(pos++) != u'-') return std::nullopt;
  if (!readDigits(text, pos, 2, day)) return std::nullopt;
  const QDate date(year, month, day);
  // QDate refuses days that do not exist, such as 30 February.
  if (!date.isValid() || year == 0) return std::nullopt;

  int hour = 0, minute = 0, second = 0, millisecond = 0;
  if (pos < text.size() && (text.at(pos) == u'T' || text.at(pos) == u' ')) {
    ++pos;
    if (!readDigits(text, pos, 2, hour)) return std::nullopt;
    if (pos < text.size() && text.at(pos) == u':') {
      ++pos;
      if (!readDigits(text, pos, 2, minute)) return std::nullopt;
      if (pos < text.size() && text.at(pos) == u':') {
        ++pos;
        if (!readDigits(text, pos, 2, second)) return std::nullopt;
        if (pos < text.size() && (text.at(pos) == u'.' || text.at(pos) == u',')) {
          ++pos;
          const qsizetype fractionStart = pos;
          while (pos < text.size() && isAsciiDigit(text.at(pos))) {
            // Only the first three digits count and the rest are skipped, so ".123456" gives 123
            // ms, cut and not rounded.
            if (pos - fractionStart < 3) millisecond = millisecond * 10 + (text.at(pos).unicode() - u'0');
            ++pos;
          }
          const qsizetype fractionLength = pos - fractionStart;
          if (fractionLength == 0) return std::nullopt;
          // Fills up short fractions: ".5" is read as 5 and becomes 500 ms.
          for (qsizetype i = fractionLength; i < 3; ++i) millisecond *= 10;
        }
      }
    }
  }
  // "24:00" and a leap second written as ":60" are refused.
  if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
  const QTime time(hour, minute, second, millisecond);

  std::optional<int> offsetSeconds;
  if (pos < text.size()) {
    const QChar zone = text.at(pos);
    // Only a capital "Z" is known. Any other letter leaves pos where it is, and the end check
    // below refuses the text.
    if (zone == u'Z') {
      offsetSeconds = 0;
      ++pos;
    } else if (zone == u'+' || zone == u'-') {
      ++pos;
      int offsetHours = 0, offsetMinutes = 0;
      if (!readDigits(text, pos, 2, offsetHours)) return std::nullopt;
      const bool colon = pos < text.size() && text.at(pos) == u':';
      if (colon) ++pos;
      // Minutes may be left out, but not after a colon: "+08", "+0800" and "+08:00" all give 28800
      // seconds, while "+08:" gives none.
      if ((colon || pos < text.size()) && !readDigits(text, pos, 2, offsetMinutes))
        return std::nullopt;
      if (offsetHours > 23 || offsetMinutes > 59) return std::nullopt;
      offsetSeconds = (offsetHours * 3600 + offsetMinutes * 60) * (zone == u'-' ? -1 : 1);
    }
  }
  if (pos != text.size()) return std::nullopt;

  // The offset is subtracted to get to UTC: 10:00+08:00 becomes 02:00 UTC. A zoned text therefore
  // comes back in UTC and not in its own offset.
  if (offsetSeconds) return QDateTime(date, time, Qt::UTC).addSecs(-*offsetSeconds);
  QDateTime result(date, time, zonelessSpec);
  if (!result.isValid() && zonelessSpec == Qt::LocalTime) {
    // A wall-clock time skipped by a daylight-saving change still names a moment: read it with
    // the offset in force before the change (02:30 in a skipped hour gives 03:30).
    const int offsetBefore = QDateTime(date.addDays(-1), time, Qt::LocalTime).offsetFromUtc();
    result = QDateTime(date, time, Qt::UTC).addSecs(-offsetBefore).toLocalTime();
  }
  if (!result.isValid()) return std::nullopt;
  return result;
}

// Writes milliseconds and a zone mark that parseIsoDateTime can read back. An invalid value gives
// an empty text.
QString isoDateTimeText(const QDateTime& value) {
  if (!value.isValid()) return QString();
  QDateTime written = value;
  // A named time zone has no case in the switch below and would go out without any mark, changing
  // the moment it stands for.
  if (written.timeSpec() == Qt::TimeZone) written = written.toUTC();
  const QDate date = written.date();
  const QTime time = written.time();
  QString text = QStringLiteral("%1-%2-%3T%4:%5:%6.%7")
                     .arg(date.year(), 4, 10, QLatin1Char('0'))
                     .arg(date.month(), 2, 10, QLatin1Char('0'))
                     .arg(date.day(), 2, 10, QLatin1Char('0'))
                     .arg(time.hour(), 2, 10, QLatin1Char('0'))
                     .arg(time.minute(), 2, 10, QLatin1Char('0'))
                     .arg(time.second(), 2, 10, QLatin1Char('0'))
                     .arg(time.msec(), 3, 10, QLatin1Char('0'));
  switch (written.timeSpec()) {
    case Qt::UTC:
      text += u'Z';
      break;
    case Qt::OffsetFromUTC: {
      const int offset = written.offsetFromUtc();
      // Works in minutes: an offset of 20700 s is 345 minutes and gives "+05:45".
      const int magnitude = std::abs(offset) / 60;
      text += QStringLiteral("%1%2:%3")
                  .arg(QChar(offset < 0 ? u'-' : u'+'))
                  .arg(magnitude / 60, 2, 10, QLatin1Char('0'))
                  .arg(magnitude % 60, 2, 10, QLatin1Char('0'));
      break;
    }
    // Local time carries no mark, so a reader has to take it as local time again.
    default:
      break;
  }
  return text;
}

// The pointer leads into the record, so it is valid only while the record lives unchanged. It
// never points at a JSON null, which is why the readers below test the pointer alone.
const Json* fieldValue(const Json& record, std::string_view key) {
  if (!record.is_object()) return nullptr;
  const auto it = record.find(std::string(key));
  if (it == record.end() || it->is_null()) return nullptr;
  return &*it;
}

bool isAbsent(const Json& record, std::string_view key) { return fieldValue(record, key) == nullptr; }

// ---- Identifier -------------------------------------------------------------------------------

Id readId(const Json& record, std::string_view key) {
  const Json* value = fieldValue(record, key);
  return value ? Id::fromJson(*value) : Id();
}

// ---- Text -------------------------------------------------------------------------------------

std::optional<QString> strictText(const Json& record, std::string_view key) {
  const Json* value = fieldValue(record, key);
  if (!value) return std::nullopt;
  if (!value->is_string()) failType(key, "a text", *value);
  return fromStd(value->get_ref<const std::string&>());
}

// Accepts every JSON kind: 12 gives "12", true gives "true" and an object its JSON text.
std::optional<QString> anyText(const Json& record, std::string_view key) {
  const Json* value = fieldValue(record, key);
  if (!value) return std::nullopt;
  return textForm(*value);
}

// The fallback stands in for an absent field only; a present empty text stays empty.
QString textOr(const Json& record, std::string_view key, const QString& fallback) {
  return anyText(record, key).value_or(fallback);
}

// A field of blanks gives an empty text here, not none; nonEmptyText makes that step.
std::optional<QString> trimmedText(const Json& record, std::string_view key) {
  if (auto text = anyText(record, key)) return text->trimmed();
  return std::nullopt;
}

std::optional<QString> nonEmptyText(const Json& record, std::string_view key) {
  auto text = trimmedText(record, key);
  if (text && text->isEmpty()) return std::nullopt;
  return text;
}

// Also takes the word "null" sent as text for no value, in any case and with blanks around it.
std::optional<QString> scanText(const Json& record, std::string_view key) {
  auto text = nonEmptyText(record, key);
  if (text && text->compare(QLatin1String("null"), Qt::CaseInsensitive) == 0) return std::nullopt;
  return text;
}

QString textOrEmpty(const Json& record, std::string_view key) {
  return trimmedText(record, key).value_or(QString());
}

// ---- Integers ---------------------------------------------------------------------------------

std::optional<qint64> strictInt(const Json& record, std::string_view key) {
  const Json* value = fieldValue(record, key);
  if (!value) return std::nullopt;
  // The JSON kind decides, so 12.0 and "12" both throw.
  if (!value->is_number_integer()) failType(key, "an integer", *value);
  auto integer = jsonInteger(*value);
  // An integer above the signed 64-bit range throws too, instead of being cut or read as none.
  if (!integer) failType(key, "a 64-bit integer", *value);
  return integer;
}

qint64 strictIntOrZero(const Json& record, std::string_view key) {
  return strictInt(record, key).value_or(0);
}

std::optional<qint64> intOrNone(const Json& record, std::string_view key) {
  const Json* value = fieldValue(record, key);
  if (!value) return std::nullopt;
  if (value->is_number_integer()) return jsonInteger(*value);
  // Decimals and text both arrive here as text: "12" gives 12, but 12.0 becomes "12.0" and gives
  // none.
  return integerParse(textForm(*value));
}

// The most forgiving of the integer rules: 12.9 and "12.9" both give 12.
std::optional<qint64> wholeNumberOrNone(const Json& record, std::string_view key) {
  return wholeNumberValue(fieldValue(record, key));
}

qint64 wholeNumberOrZero(const Json& record, std::string_view key) {
  return wholeNumberOrNone(record, key).value_or(0);
}

// Numbers are cut but text has to be a plain integer, so 12.9 gives 12 while "12.9" gives 0.
qint64 intOrZero(const Json& record, std::string_view key) {
  const Json* value = fieldValue(record, key);
  if (!value) return 0;
  if (value->is_number()) return numberTruncated(*value).value_or(0);
  return integerParse(textForm(*value)).value_or(0);
}

qint64 intTextOrZero(const Json& record, std::string_view key) { return intTextOr(record, key, 0); }

// Goes by the text form even for numbers, so 12 is read and 12.0 gives the fallback.
qint64 intTextOr(const Json& record, std::string_view key, qint64 fallback) {
  const Json* value = fieldValue(record, key);
  if (!value) return fallback;
  return integerParse(textForm(*value)).value_or(fallback);
}

std::optional<qint64> intBeforePoint(const Json& record, std::string_view key) {
  const Json* value = fieldValue(record, key);
  if (!value) return std::nullopt;
  if (value->is_number()) return numberTruncated(*value);
  const QString text = textForm(*value);
  const qsizetype point = text.indexOf(u'.');
  // Cuts text at the first point without looking at the rest: "12.9" gives 12, ".5" leaves nothing
  // and gives none.
  return integerParse(point < 0 ? text : text.left(point));
}

// ---- Decimal numbers --------------------------------------------------------------------------

std::optional<double> strictNumber(const Json& record, std::string_view key) {
  const Json* value = fieldValue(record, key);
  if (!value) return std::nullopt;
  // Numeric text such as "12.5" throws here, unlike in numberOrNone.
  if (!value->is_number()) failType(key, "a number", *value);
  return jsonDouble(*value);
}

std::optional<double> numberOrNone(const Json& record, std::string_view key) {
  return numberValue(fieldValue(record, key), key);
}

// Zero stands for an absent field only; a present value that cannot be read still throws from
// numberValue.
double numberOrZero(const Json& record, std::string_view key) {
  return numberOrNone(record, key).value_or(0.0);
}

double numberOr(const Json& record, std::string_view key, double fallback) {
  return numberOrNone(record, key).value_or(fallback);
}

JsonNumber numberAsSentOrZero(const Json& record, std::string_view key) {
  // The cast picks the integer kind, so an absent field gives 0 and not 0.0.
  return numberAsSentValue(fieldValue(record, key), key).value_or(JsonNumber(qint64(0)));
}

std::optional<JsonNumber> numberAsSentOrNone(const Json& record, std::string_view key) {
  return numberAsSentValue(fieldValue(record, key), key);
}

// The counterpart of numberOrNone that does not throw: "abc" gives none.
std::optional<double> lenientNumberOrNone(const Json& record, std::string_view key) {
  const Json* value = fieldValue(record, key);
  if (!value) return std::nullopt;
  if (value->is_number()) {
    const double number = jsonDouble(*value);
    return std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
  }
  return decimalParse(textForm(*value).trimmed());
}

// Takes numbers and numeric text alike, but throws where lenientNumberOrNone gives none.
std::optional<double> strictDecimalText(const Json& record, std::string_view key) {
  const Json* value = fieldValue(record, key);
  if (!value) return std::nullopt;
  auto decimal = decimalParse(textForm(*value));
  if (!decimal) failType(key, "a decimal number", *value);
  return decimal;
}

// ---- Flags ------------------------------------------------------------------------------------

std::optional<bool> strictFlag(const Json& record, std::string_view key) {
  const Json* value = fieldValue(record, key);
  if (!value) return std::nullopt;
  if (!value->is_boolean()) failType(key, "a boolean", *value);
  return value->get<bool>();
}

// Only the JSON boolean true counts; 1 and "true" give false.
bool trueOnlyFlag(const Json& record, std::string_view key) {
  const Json* value = fieldValue(record, key);
  return value && value->is_boolean() && value->get<bool>();
}

// Only the JSON boolean false counts as false; an absent field, 0 and "false" all give true.
bool notFalseFlag(const Json& record, std::string_view key) {
  const Json* value = fieldValue(record, key);
  return !(value && value->is_boolean() && !value->get<bool>());
}

bool textTrueFlag(const Json& record, std::string_view key) {
  const Json* value = fieldValue(record, key);
  if (!value) return false;
  const QString text = textForm(*value);
  // Exact match without trimming or case folding: true, 1, "true" and "1" pass, "True" and 1.0 do
  // not.
  return text == QLatin1String("true") || text == QLatin1String("1");
}

std::optional<bool> textTrueOrNone(const Json& record, std::string_view key) {
  // Keeps an absent field apart from a present one that is not true.
  if (isAbsent(record, key)) return std::nullopt;
  return textTrueFlag(record, key);
}

// The fallback is for an absent field only. Whatever is present but does not read "true" gives
// false, including 1 and "yes".
bool lowerCaseTrueFlag(const Json& record, std::string_view key, bool fallback) {
  const Json* value = fieldValue(record, key);
  if (!value) return fallback;
  return textForm(*value).toLower() == QLatin1String("true");
}

// Here the fallback also covers a present value that is not understood, such as "maybe".
bool looseFlag(const Json& record, std::string_view key, bool fallback) {
  return looseValue(fieldValue(record, key)).value_or(fallback);
}

// Numbers are matched as words, not compared with zero: 1 is true, but 2 and 1.0 match no word and
// give the fallback, where looseFlag gives true.
bool looseFlagByText(const Json& record, std::string_view key, bool fallback) {
  const Json* value = fieldValue(record, key);
  if (!value) return fallback;
  if (value->is_boolean()) return value->get<bool>();
  return looseWord(textForm(*value)).value_or(fallback);
}

std::optional<bool> looseFlagOrNone(const Json& record, std::string_view key) {
  return looseValue(fieldValue(record, key));
}

// ---- Dates and times --------------------------------------------------------------------------

std::optional<QDateTime> strictDate(const Json& record, std::string_view key) {
  const Json* value = fieldValue(record, key);
  if (!value) return std::nullopt;
  if (!value->is_string()) failType(key, "a date text", *value);
  // Text without a zone is read as local time, and blanks around it make it throw.
  auto date = parseIsoDateTime(fromStd(value->get_ref<const std::string&>()), Qt::LocalTime);
  if (!date) failType(key, "an ISO 8601 date", *value);
  return date;
}

std::optional<QDateTime> lenientDate(const Json& record, std::string_view key) {
  return parseDateValue(fieldValue(record, key), Qt::LocalTime);
}

std::optional<QDateTime> localDate(const Json& record, std::string_view key, bool trimFirst) {
  const Json* value = fieldValue(record, key);
  if (!value) return std::nullopt;
  QString text = textForm(*value);
  if (trimFirst) text = text.trimmed();
  auto date = parseIsoDateTime(text, Qt::LocalTime);
  if (!date) return std::nullopt;
  // Same moment, shown on the local clock: 02:00Z becomes 10:00 where local time is UTC+8.
  // lenientDate leaves such a value in UTC.
  return date->toLocalTime();
}

std::optional<QDateTime> apiTimestamp(const Json& record, std::string_view key) {
  return apiTimestampValue(fieldValue(record, key));
}

// Text without a zone is taken as UTC here, where the other date readers take it as local time;
// swapping one for the other shifts the moment by the local offset.
std::optional<QDateTime> apiTimestampValue(const Json* value) {
  // Callers may pass a bare value that has not been through fieldValue, so a JSON null has to be
  // caught here.
  if (!value || value->is_null()) return std::nullopt;
  const QString text = textForm(*value).trimmed();
  if (text.isEmpty()) return std::nullopt;
  return parseIsoDateTime(text, Qt::UTC);
}

// ---- Lenient single values -------------------------------------------------------------------

std::optional<QString> _asTrimmed(const Json* value) {
  if (!value || value->is_null()) return std::nullopt;
  QString text = textForm(*value).trimmed();
  if (text.isEmpty()) return std::nullopt;
  return text;
}

double _asDouble(const Json* value) {
  // Without this test a JSON null would reach the parser as the text "null" and throw. No value at
  // all also gives 0, while unreadable text still throws.
  if (value && value->is_null()) return 0.0;
  return numberValue(value, {}).value_or(0.0);
}

std::optional<QDateTime> _asDate(const Json* value) {
  if (value && value->is_null()) return std::nullopt;
  return parseDateValue(value, Qt::LocalTime);
}

// ---- Nested records and collections -----------------------------------------------------------

const Json* strictObjectValue(const Json& record, std::string_view key) {
  const Json* value = fieldValue(record, key);
  if (!value) return nullptr;
  if (!value->is_object()) failType(key, "an object", *value);
  return value;
}

// Returns a reference either into the record or to one constant empty object that lasts until the
// program ends, so callers can read fields without testing for absence.
const Json& strictObjectOrEmpty(const Json& record, std::string_view key) {
  static const Json empty = Json::object();
  const Json* value = strictObjectValue(record, key);
  return value ? *value : empty;
}

// A value of another kind counts as absent, where strictObjectValue throws.
const Json* objectIfMapValue(const Json& record, std::string_view key) {
  const Json* value = fieldValue(record, key);
  return value && value->is_object() ? value : nullptr;
}

// None means there is no list, an empty vector an empty list. The pointers lead into the record
// and must not outlive it.
std::optional<std::vector<const Json*>> strictListElements(const Json& record,
                                                           std::string_view key) {
  const Json* value = fieldValue(record, key);
  if (!value) return std::nullopt;
  if (!value->is_array()) failType(key, "a list", *value);
  std::vector<const Json*> elements;
  elements.reserve(value->size());
  for (const Json& element : *value) {
    // One element that is no object, a null included, fails the whole list; the error names the
    // list's key and the element's kind.
    if (!element.is_object()) failType(key, "a list of objects", element);
    elements.push_back(&element);
  }
  return elements;
}

void requireListOrAbsent(const Json& record, std::string_view key) {
  const Json* value = fieldValue(record, key);
  if (value && !value->is_array()) failType(key, "a list", *value);
}

// Drops elements that are no objects, so [1, {}] gives one element and positions may differ from
// those in the payload.
std::vector<const Json*> listObjectElements(const Json& record, std::string_view key) {
  std::vector<const Json*> elements;
  const Json* value = fieldValue(record, key);
  if (!value || !value->is_array()) return elements;
  for (const Json& element : *value)
    if (element.is_object()) elements.push_back(&element);
  return elements;
}

QStringList textList(const Json& record, std::string_view key) {
  QStringList out;
  const Json* value = fieldValue(record, key);
  if (!value || !value->is_array()) return out;
  // Each element is converted, none skipped, so size and order match the payload; 12 gives "12"
  // and null gives "null".
  for (const Json& element : *value) out.append(textForm(element));
  return out;
}

std::optional<QStringList> strictTextList(const Json& record, std::string_view key) {
  const Json* value = fieldValue(record, key);
  if (!value) return std::nullopt;
  // Only the list itself is checked; its elements are converted as in textList and need not be
  // text.
  if (!value->is_array()) failType(key, "a list", *value);
  return textList(record, key);
}

// QMap sorts by key, so the payload's order is not kept. An absent field gives an empty map, a
// value that is no object throws.
QMap<QString, QString> textMap(const Json& record, std::string_view key) {
  QMap<QString, QString> out;
  const Json* value = strictObjectValue(record, key);
  if (!value) return out;
  for (auto it = value->begin(); it != value->end(); ++it) out.insert(fromStd(it.key()), textForm(*it));
  return out;
}

// ---- Record decoding --------------------------------------------------------------------------

RecordScope::RecordScope(const Json& value, const char* modelName) {
  if (!value.is_object())
    throw JsonTypeError(QStringLiteral("%1: expected an object, got %2")
                            .arg(QLatin1String(modelName), QLatin1String(value.type_name())));
  // Checked before counting up: when a constructor throws, its destructor does not run, so an
  // increment made earlier would never be taken back.
  if (recordDepth >= maxDepth)
    throw JsonTypeError(QStringLiteral("%1: records nested too deeply").arg(QLatin1String(modelName)));
  ++recordDepth;
}

// Also runs while an exception unwinds, so a failed decode leaves the count as it found it.
RecordScope::~RecordScope() { --recordDepth; }

// A null counts as missing, while an empty text or 0 passes.
void requireKey(const Json& record, std::string_view key, const char* modelName) {
  if (isAbsent(record, key))
    throw JsonTypeError(QStringLiteral("%1: required field \"%2\" is missing")
                            .arg(QLatin1String(modelName), keyText(key)));
}

}  // namespace tavoro
