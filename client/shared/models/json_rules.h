#pragma once
// The reading rules every model uses to turn untrusted server JSON into fields.
//
// Each rule takes the record (a JSON object) and a key. "Absent" means the key is missing or its
// value is JSON null; a record that is not an object reads as having no keys. The strict rules
// throw JsonTypeError, and so do the decimal number rules for a value that is present but cannot be
// read (an amount of "NaN", "1e309" or "abc" fails its record rather than reading as 0 or as no
// amount; an absent one gives the rule's fallback). Every other rule falls back and never fails.
// No rule calls a throwing accessor on an unchecked value.
#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>
#include <string_view>
#include <variant>
#include <vector>

#include "shared/models/json_fwd.h"
#include "shared/models/json_id.h"

namespace tavoro {

// A record failed to decode: a strict rule met a value of the wrong type. The API layer catches
// it and treats the response as failed.
class JsonTypeError : public std::runtime_error {
public:
  explicit JsonTypeError(const QString& message);
  QString message() const { return QString::fromUtf8(what()); }
};

// A number kept the way it was sent: an integer stays an integer.
class JsonNumber {
public:
  JsonNumber() : _value(qint64(0)) {}
  JsonNumber(qint64 value) : _value(value) {}
  JsonNumber(double value) : _value(value) {}

  bool isInteger() const { return std::holds_alternative<qint64>(_value); }
  qint64 integer() const { return isInteger() ? std::get<qint64>(_value) : 0; }
  double toDouble() const;
  bool operator==(const JsonNumber& other) const { return _value == other._value; }

private:
  std::variant<qint64, double> _value;
};

// ---- Forms and parses -------------------------------------------------------------------------

// The text form of a value: a text as it is, an integer in decimal digits (12), a decimal number
// with at least one digit after the point (12.0, 0.1, 1.0e+21), "true"/"false", "null" for null.
// Objects and lists give their compact JSON.
QString textForm(const Json& value);
// The decimal text form alone (12.0 gives "12.0").
QString decimalTextForm(double value);

// Optional sign and ASCII digits, white space around ignored; out of the 64-bit range does not
// parse.
std::optional<qint64> integerParse(const QString& text);
// Optional sign, digits, optional fraction and exponent, white space around ignored. A value too
// large for a double does not parse.
std::optional<double> decimalParse(const QString& text);
// Integer parse where it succeeds (stays an integer), otherwise decimal parse.
std::optional<JsonNumber> numberParse(const QString& text);
// Drops the fraction toward zero; none when the result does not fit in 64 bits.
std::optional<qint64> truncateToInteger(double value);

// ISO 8601: date, optionally "T" or a space and a time (hours, optional minutes, seconds and
// fraction), optionally "Z" or a numeric offset; no white space. Without a zone the text reads
// as local wall-clock time or as UTC, as asked. Fractions keep milliseconds.
std::optional<QDateTime> parseIsoDateTime(const QString& text, Qt::TimeSpec zonelessSpec);
// ISO 8601 text for writing: local time without suffix, UTC with "Z", an offset as "+08:00".
QString isoDateTimeText(const QDateTime& value);

// The value under a key, or nullptr when absent (missing, null, or the record is no object).
const Json* fieldValue(const Json& record, std::string_view key);
bool isAbsent(const Json& record, std::string_view key);

// ---- Identifier -------------------------------------------------------------------------------

Id readId(const Json& record, std::string_view key);

// ---- Text -------------------------------------------------------------------------------------

std::optional<QString> strictText(const Json& record, std::string_view key);
std::optional<QString> anyText(const Json& record, std::string_view key);
QString textOr(const Json& record, std::string_view key, const QString& fallback);
std::optional<QString> trimmedText(const Json& record, std::string_view key);
std::optional<QString> nonEmptyText(const Json& record, std::string_view key);
std::optional<QString> scanText(const Json& record, std::string_view key);
QString textOrEmpty(const Json& record, std::string_view key);

// ---- Integers ---------------------------------------------------------------------------------

std::optional<qint64> strictInt(const Json& record, std::string_view key);
qint64 strictIntOrZero(const Json& record, std::string_view key);
std::optional<qint64> intOrNone(const Json& record, std::string_view key);
std::optional<qint64> wholeNumberOrNone(const Json& record, std::string_view key);
qint64 wholeNumberOrZero(const Json& record, std::string_view key);
qint64 intOrZero(const Json& record, std::string_view key);
qint64 intTextOrZero(const Json& record, std::string_view key);
qint64 intTextOr(const Json& record, std::string_view key, qint64 fallback);
std::optional<qint64> intBeforePoint(const Json& record, std::string_view key);

// ---- Decimal numbers --------------------------------------------------------------------------

std::optional<double> strictNumber(const Json& record, std::string_view key);
// A number as a decimal number; a text by decimal parse of its trimmed text form. Absent gives the
// fallback (none, 0, the given one); a present value that does not read as a finite number (a
// word, a boolean, "NaN", "1e309") fails the record.
std::optional<double> numberOrNone(const Json& record, std::string_view key);
double numberOrZero(const Json& record, std::string_view key);
double numberOr(const Json& record, std::string_view key, double fallback);
// As sent (an integer stays an integer), a text by number parse; absent gives 0 or none, a present
// value that does not read fails the record.
JsonNumber numberAsSentOrZero(const Json& record, std::string_view key);
std::optional<JsonNumber> numberAsSentOrNone(const Json& record, std::string_view key);
std::optional<double> strictDecimalText(const Json& record, std::string_view key);
// As numberOrNone, but a value that does not read is none instead of failing. Only for values that
// are a guess or a setting with a default of its own (a scanned document's reading of a photo, a
// paper size); never for an amount or a figure the server recorded.
std::optional<double> lenientNumberOrNone(const Json& record, std::string_view key);

// ---- Flags ------------------------------------------------------------------------------------

std::optional<bool> strictFlag(const Json& record, std::string_view key);
bool trueOnlyFlag(const Json& record, std::string_view key);
bool notFalseFlag(const Json& record, std::string_view key);
bool textTrueFlag(const Json& record, std::string_view key);
// textTrueFlag, and none when the key is absent.
std::optional<bool> textTrueOrNone(const Json& record, std::string_view key);
bool lowerCaseTrueFlag(const Json& record, std::string_view key, bool fallback);
// Booleans kept, numbers true when not zero, words "true"/"1"/"t"/"yes" and "false"/"0"/"f"/"no"
// (trimmed, any case); absent and other words give the fallback. With fallback false this is
// also the "true words only" form.
bool looseFlag(const Json& record, std::string_view key, bool fallback);
// As looseFlag, but numbers are judged by their text form: 1 true, 0 false, 2 or 1.0 the fallback.
bool looseFlagByText(const Json& record, std::string_view key, bool fallback);
// As looseFlag, with none for absent values and unknown words.
std::optional<bool> looseFlagOrNone(const Json& record, std::string_view key);

// ---- Dates and times --------------------------------------------------------------------------

// A text without zone is local wall-clock time for these three.
std::optional<QDateTime> strictDate(const Json& record, std::string_view key);
std::optional<QDateTime> lenientDate(const Json& record, std::string_view key);
// As lenientDate, converted to local time; trimFirst trims the text before parsing.
std::optional<QDateTime> localDate(const Json& record, std::string_view key, bool trimFirst = false);
// A text without zone is UTC (TextHelper::parseApiDateTime).
std::optional<QDateTime> apiTimestamp(const Json& record, std::string_view key);
std::optional<QDateTime> apiTimestampValue(const Json* value);

// ---- Lenient single values -------------------------------------------------------------------

// Readers of one value (nullptr and JSON null are none) for records that fail only on an amount
// that cannot be read: the invoices, order payments and marketplace hub records.
// None stays none; otherwise the text form, trimmed; an empty result is none.
std::optional<QString> _asTrimmed(const Json* value);
// A number as its double; anything else by decimalParse of its text form (C locale, no grouping:
// "1,250.00" does not parse); 0 for none. A present value that does not read as a finite number
// fails the record (JsonTypeError), as the decimal number rules do.
double _asDouble(const Json* value);
// ISO 8601 date or date-time of the text form (as parseIsoDateTime): without a zone a local
// wall-clock time, with "Z" or an offset UTC; none for none and for a text that does not parse.
std::optional<QDateTime> _asDate(const Json* value);

// ---- Nested records and collections -----------------------------------------------------------

// The object under the key, nullptr when absent; any other type fails the record.
const Json* strictObjectValue(const Json& record, std::string_view key);
// As strictObjectValue, but an empty object when absent.
const Json& strictObjectOrEmpty(const Json& record, std::string_view key);
// The object under the key when it is one, else nullptr.
const Json* objectIfMapValue(const Json& record, std::string_view key);
// The elements of a list whose elements must all be objects; none when absent; any other shape
// fails the record.
std::optional<std::vector<const Json*>> strictListElements(const Json& record,
                                                           std::string_view key);
// Fails the record when the value is present and not a list.
void requireListOrAbsent(const Json& record, std::string_view key);
// The object elements of a list, others skipped; empty for any non-list.
std::vector<const Json*> listObjectElements(const Json& record, std::string_view key);
// The elements of a list by their text form; empty for any non-list.
QStringList textList(const Json& record, std::string_view key);
// A list that must be a list (any other type fails), its elements by text form; none when absent.
std::optional<QStringList> strictTextList(const Json& record, std::string_view key);
// The entries of an object with the text form of each value (null gives "null"); absent gives an
// empty map; any other type fails the record.
QMap<QString, QString> textMap(const Json& record, std::string_view key);

template <typename T>
std::optional<T> strictObject(const Json& record, std::string_view key) {
  if (const Json* value = strictObjectValue(record, key)) return T::fromJson(*value);
  return std::nullopt;
}

template <typename T>
std::optional<T> objectIfMap(const Json& record, std::string_view key) {
  if (const Json* value = objectIfMapValue(record, key)) return T::fromJson(*value);
  return std::nullopt;
}

template <typename T>
std::optional<std::vector<T>> strictList(const Json& record, std::string_view key) {
  auto elements = strictListElements(record, key);
  if (!elements) return std::nullopt;
  std::vector<T> out;
  out.reserve(elements->size());
  for (const Json* element : *elements) out.push_back(T::fromJson(*element));
  return out;
}

template <typename T>
std::vector<T> listOfObjects(const Json& record, std::string_view key) {
  std::vector<T> out;
  for (const Json* element : listObjectElements(record, key)) out.push_back(T::fromJson(*element));
  return out;
}

// ---- Record decoding --------------------------------------------------------------------------

// Opened at the top of every fromJson: the value must be an object, and records may not nest
// deeper than a bound (server JSON could otherwise exhaust the stack).
class RecordScope {
public:
  RecordScope(const Json& value, const char* modelName);
  ~RecordScope();
  RecordScope(const RecordScope&) = delete;
  RecordScope& operator=(const RecordScope&) = delete;

  static constexpr int maxDepth = 48;
};

// Fails the record when a required key is absent.
void requireKey(const Json& record, std::string_view key, const char* modelName);

}  // namespace tavoro
