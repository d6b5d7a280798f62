// The rules the search pickers share: the sheet sizes, the local filter, the create row's label
// and the selection test that recognises the same record across fresh copies.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <concepts>
#include <optional>
#include <type_traits>

namespace tavoro {

class Id;

// Height fractions of a picker sheet.
struct PickerSheetSizes {
  double initial = 0.6;
  double minimum = 0.35;
  double maximum = 0.92;
  bool operator==(const PickerSheetSizes&) const = default;
};

// Initial (0.6 when none) clamped to [0.25, 0.92]; minimum (0.35 when none) clamped to
// [0.15, initial]; maximum 0.92.
PickerSheetSizes pickerSheetSizes(std::optional<double> initial, std::optional<double> minimum);

// The positions of the labels the search text matches, in order: the text lower-cased but not
// trimmed ("  ap" needs a word break before "ap"); an empty text matches every label.
QList<int> pickerFilter(const QStringList& labels, const QString& searchText);

// The create row's label: `Create "<trimmed text>"` when the trimmed text is not empty and no
// row is shown; otherwise `createLabel`, or "Add new".
QString pickerCreateLabel(const QString& searchText, bool nothingShown, const std::optional<QString>& createLabel);

namespace picker_detail {

template <typename U>
struct IsOptional : std::false_type {};
template <typename U>
struct IsOptional<std::optional<U>> : std::true_type {};

// Whether a record's id names something: an empty optional, a none `Id` and an empty text do not.
template <typename U>
bool idPresent(const U& id) {
  if constexpr (IsOptional<U>::value) {
    return id.has_value() && idPresent(*id);
  } else if constexpr (std::is_same_v<U, Id>) {
    return !id.isNone();
  } else if constexpr (std::is_same_v<U, QString>) {
    return !id.isEmpty();
  } else {
    return true;
  }
}

template <typename U>
bool sameId(const U& a, const U& b) {
  if (!idPresent(a) || !idPresent(b)) return false;
  if constexpr (IsOptional<U>::value) {
    return *a == *b;
  } else {
    return a == b;
  }
}

template <typename T>
concept JsonLike = requires(const T& v) {
  { v.is_object() } -> std::convertible_to<bool>;
  v.find("id");
  v.end();
};

template <typename T>
concept HasId = requires(const T& v) { v.id; };

}  // namespace picker_detail

// The selection test of every picker: the item's own equality, then, for JSON objects, their
// "id" entries, then the records' `id`. An id that is missing, null or empty never matches, so
// two records without ids are not the same record.
template <typename T>
bool isItemSelected(const std::optional<T>& selected, const T& item) {
  if (!selected) return false;
  if constexpr (std::equality_comparable<T>) {
    if (*selected == item) return true;
  }
  if constexpr (picker_detail::JsonLike<T>) {
    if (!selected->is_object() || !item.is_object()) return false;
    const auto a = selected->find("id");
    const auto b = item.find("id");
    if (a == selected->end() || b == item.end() || a->is_null() || b->is_null()) return false;
    return *a == *b;
  } else if constexpr (picker_detail::HasId<T>) {
    return picker_detail::sameId(selected->id, item.id);
  } else {
    return false;
  }
}

template <typename T>
bool isItemSelected(const T& selected, const T& item) {
  return isItemSelected(std::optional<T>(selected), item);
}

}  // namespace tavoro
