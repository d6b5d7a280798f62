/*
 * Stores filter values as an ordered list of pairs, applies the taps of an open filter sheet to a
 * copy of them, and reads API dates. Lookups scan the list by key, and `set` keeps each key
 * unique, so the first match is the only one. The sheet state holds its opening sort and values
 * beside the edited ones and compares the two to tell whether anything changed. Date reading tries
 * three dash-separated numbers first and an ISO pattern otherwise; both end in `rolledOverDate`,
 * which carries parts that are out of range.
 */
#include "shared/filters/filter_definitions.h"

#include "shared/models/json.h"

#include <QRegularExpression>

#include <limits>

namespace tavoro {

AppFilterValues::AppFilterValues(std::initializer_list<Entry> entries) {
  // Going through `set` means a key listed twice keeps its first place and takes its last value.
  for (const Entry& entry : entries) set(entry.first, entry.second);
}

FilterValue AppFilterValues::value(const QString& key) const {
  for (const Entry& entry : _entries) {
    if (entry.first == key) return entry.second;
  }
  return std::nullopt;
}

bool AppFilterValues::contains(const QString& key) const {
  for (const Entry& entry : _entries) {
    if (entry.first == key) return true;
  }
  return false;
}

bool AppFilterValues::isSet(const QString& key) const {
  const FilterValue v = value(key);
  return v && !v->isEmpty();
}

void AppFilterValues::set(const QString& key, FilterValue value) {
  for (Entry& entry : _entries) {
    if (entry.first == key) {
      entry.second = std::move(value);
      return;
    }
  }
  _entries.append({key, std::move(value)});
}

void AppFilterValues::remove(const QString& key) {
  _entries.removeIf([&key](const Entry& entry) { return entry.first == key; });
}

QStringList AppFilterValues::keys() const {
  QStringList list;
  list.reserve(_entries.size());
  for (const Entry& entry : _entries) list.append(entry.first);
  return list;
}

Json AppFilterValues::toJson() const {
  Json object = Json::object();
  for (const Entry& entry : _entries) {
    object[entry.first.toStdString()] = entry.second ? Json(entry.second->toStdString()) : Json(nullptr);
  }
  return object;
}

AppFilterValues AppFilterValues::fromJson(const Json& json) {
  AppFilterValues values;
  if (!json.is_object()) return values;
  for (auto it = json.begin(); it != json.end(); ++it) {
    const QString key = QString::fromStdString(it.key());
    // Null is stored as an entry with no value, so the key survives a round trip through `toJson`;
    // a number or a list leaves no entry.
    if (it->is_null()) {
      values.set(key, std::nullopt);
    } else if (it->is_string()) {
      values.set(key, QString::fromStdString(it->get<std::string>()));
    }
  }
  return values;
}

bool AppFilterField::effectiveShowSearch() const {
  if (showSearch) return *showSearch;
  // 16 options give a plain list, 17 a searchable one.
  return options.size() > 16;
}

QStringList visibleFilterOptions(const QStringList& options, const QString& searchText) {
  const QString needle = searchText.trimmed().toLower();
  if (needle.isEmpty()) return options;
  QStringList visible;
  for (const QString& option : options) {
    if (option.toLower().contains(needle)) visible.append(option);
  }
  return visible;
}

QString filterSearchHint(const QString& label) {
  return QStringLiteral("Search ") + label.toLower() + QStringLiteral("...");
}

bool sameFilterValues(const QList<AppFilterField>& fields, const AppFilterValues& a, const AppFilterValues& b) {
  for (const AppFilterField& field : fields) {
    // `value` gives none for an absent key too, so a key that is missing in one map and none in
    // the other counts as equal here, although `==` on the maps would tell them apart.
    if (a.value(field.key) != b.value(field.key)) return false;
  }
  return true;
}

int activeFilterCount(const AppFilterValues& values) {
  int count = 0;
  for (const AppFilterValues::Entry& entry : values.entries()) {
    if (entry.second && !entry.second->isEmpty()) ++count;
  }
  return count;
}

AppSortValue sortAfterOptionTap(const AppSortValue& current, const QString& optionKey) {
  // Tapping the chosen option also resets the direction to ascending. With a descending sort by A,
  // tapping B gives B descending, while tapping A gives no key and ascending.
  if (current.key == optionKey) return AppSortValue{};
  return AppSortValue{optionKey, current.ascending};
}

std::optional<AppSortOption> chosenSortOption(const QList<AppSortOption>& options, const AppSortValue& value) {
  if (!value.key) return std::nullopt;
  for (const AppSortOption& option : options) {
    if (option.key == *value.key) return option;
  }
  return std::nullopt;
}

// The initial copies must be taken before `sort` and `values` are moved from. Members are
// initialised in the order the class declares them, so declaring `_sort` or `_values` ahead of its
// initial copy would leave `hasChanges` comparing against a moved-from value.
AppFilterSheetState::AppFilterSheetState(QList<AppFilterField> fields, AppSortValue sort, AppFilterValues values)
    : _fields(std::move(fields)), _initialSort(sort), _initialValues(values), _sort(std::move(sort)),
      _values(std::move(values)) {}

void AppFilterSheetState::chooseAll(const QString& key) {
  _values.set(key, std::nullopt);
}

void AppFilterSheetState::toggleOption(const QString& key, const QString& option) {
  if (_values.value(key) == option) {
    _values.set(key, std::nullopt);
  } else {
    _values.set(key, option);
  }
}

void AppFilterSheetState::chooseOption(const QString& key, const QString& option) {
  _values.set(key, option);
}

void AppFilterSheetState::setSort(AppSortValue sort) {
  _sort = std::move(sort);
}

void AppFilterSheetState::clearAll() {
  // Values under keys of no field stay, so `hasAny` can still be true after this.
  for (const AppFilterField& field : _fields) _values.set(field.key, std::nullopt);
  _sort = AppSortValue{};
}

bool AppFilterSheetState::hasChanges() const {
  return _sort != _initialSort || !sameFilterValues(_fields, _values, _initialValues);
}

bool AppFilterSheetState::hasAny() const {
  return activeFilterCount(_values) > 0 || _sort.isActive();
}

namespace {

// A whole number as the platform's integer reader takes it: blanks around it, an optional sign,
// decimal digits or "0x" and hexadecimal digits; none when it is not one or does not fit.
std::optional<qint64> parseWholeNumberForDate(const QString& text) {
  QString t = text.trimmed();
  if (t.isEmpty()) return std::nullopt;
  bool negative = false;
  if (t.front() == u'+' || t.front() == u'-') {
    negative = t.front() == u'-';
    t.remove(0, 1);
  }
  int base = 10;
  // "0x1F" is read as 31. A bare "0x" is too short for the prefix, stays decimal and fails at the
  // "x".
  if (t.size() > 2 && t.front() == u'0' && (t.at(1) == u'x' || t.at(1) == u'X')) {
    base = 16;
    t.remove(0, 2);
  }
  if (t.isEmpty()) return std::nullopt;
  // `toLongLong` accepts a sign and blanks of its own, so without this check a second sign, as in
  // "++5", would pass.
  for (QChar c : t) {
    const bool digit = base == 10 ? (c >= u'0' && c <= u'9') : QStringLiteral("0123456789abcdefABCDEF").contains(c);
    if (!digit) return std::nullopt;
  }
  bool ok = false;
  const qint64 magnitude = t.toLongLong(&ok, base);
  if (!ok) return std::nullopt;
  return negative ? -magnitude : magnitude;
}

// The calendar date of year, month and day with months and days out of range rolled over, as the
// platform's date constructor does (year 0 is the year before 1). None when the date lies beyond
// what a date can hold.
std::optional<QDate> rolledOverDate(qint64 year, qint64 month, qint64 day) {
  constexpr qint64 kLimit = 100'000'000;  // far beyond any real date, short of overflow
  if (year < -kLimit || year > kLimit || month < -kLimit * 12 || month > kLimit * 12 || day < -kLimit * 366 ||
      day > kLimit * 366) {
    return std::nullopt;
  }
  // Months first: carry whole years, so the month lands in 1..12.
  qint64 monthIndex = month - 1;
  // Division rounds down, also for negative indexes. Month 13 has index 12: one year is added and
  // the month becomes 1. Month 0 has index -1: one year is taken off and the month becomes 12.
  qint64 y = year + (monthIndex >= 0 ? monthIndex / 12 : -((-monthIndex + 11) / 12));
  qint64 m = monthIndex - (y - year) * 12 + 1;
  // Half the int range leaves room for the conversion and the `- 1` below.
  if (y < std::numeric_limits<int>::min() / 2 || y > std::numeric_limits<int>::max() / 2) return std::nullopt;
  // Astronomical year numbering (… -1, 0, 1 …) onto QDate's (… -2, -1, 1 …).
  const int qYear = y <= 0 ? int(y) - 1 : int(y);
  const QDate first(qYear, int(m), 1);
  if (!first.isValid()) return std::nullopt;
  // Counting from the first of the month rolls the day over: 30 February 2024 is 1 February plus
  // 29 days, which is 1 March.
  const QDate date = first.addDays(day - 1);
  if (!date.isValid()) return std::nullopt;
  return date;
}

std::optional<QDate> parseIsoDateTimeDate(const QString& text) {
  // The year takes as many digits as it can and gives them back until month and day fit:
  // "20240307" ends up as 2024, 03, 07.
  static const QRegularExpression format(QStringLiteral(
      R"(^([+-]?[0-9]{4,6})-?([0-9]{2})-?([0-9]{2})(?:[ T]([0-9]{2})(?::?([0-9]{2})(?::?([0-9]{2})(?:[.,]([0-9]+))?)?)?( ?[zZ]| ?([-+])([0-9]{2})(?::?([0-9]{2}))?)?)?$)"));
  const QRegularExpressionMatch match = format.match(text);
  if (!match.hasMatch()) return std::nullopt;
  auto number = [&match](int group) -> qint64 {
    const QString part = match.captured(group);
    // Groups left out of the text read as 0, so a date alone means midnight and "Z" means an
    // offset of 0.
    return part.isEmpty() ? 0 : part.toLongLong();
  };
  const std::optional<QDate> date = rolledOverDate(number(1), number(2), number(3));
  if (!date) return std::nullopt;
  qint64 seconds = number(4) * 3600 + number(5) * 60 + number(6);
  if (!match.captured(8).isEmpty()) {
    // A zone: the instant in UTC.
    qint64 offset = number(10) * 3600 + number(11) * 60;
    if (match.captured(9) == QStringLiteral("-")) offset = -offset;
    seconds -= offset;
  }
  // Whole days rounded down. "20240307T003000+0200" gives 1800 - 7200 = -5400 seconds, a shift of
  // -1 and so 6 March; "20240307T24" gives 86400 seconds and 8 March.
  const qint64 dayShift = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
  const QDate shifted = date->addDays(dayShift);
  if (!shifted.isValid()) return std::nullopt;
  return shifted;
}

}  // namespace

std::optional<QDate> parseApiDate(const QString& text) {
  const QStringList parts = text.split(u'-');
  if (parts.size() == 3) {
    const std::optional<qint64> year = parseWholeNumberForDate(parts[0]);
    const std::optional<qint64> month = parseWholeNumberForDate(parts[1]);
    const std::optional<qint64> day = parseWholeNumberForDate(parts[2]);
    // No second try with the ISO pattern: "2024-03-07T10:15" also splits into three parts, and its
    // last part is not a number, so it gives none.
    if (!year || !month || !day) return std::nullopt;
    return rolledOverDate(*year, *month, *day);
  }
  return parseIsoDateTimeDate(text);
}

}  // namespace tavoro
