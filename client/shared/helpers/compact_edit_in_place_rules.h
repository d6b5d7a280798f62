// What the compact edit-in-place editors show and when they may save: the value line of each
// field, the text dialog's Save rule, the choice sheet's search box and the time field's reading
// of its "HH:mm" value. Pure functions: the widgets only apply them.
#pragma once

#include <QString>
#include <QTime>

#include <optional>

namespace tavoro {

// The text a value line shows and whether it is the empty text.
struct CompactDisplayText {
  QString text;
  bool empty = false;
  bool operator==(const CompactDisplayText&) const = default;
};

// The text field: `value` unchanged when it has text after trimming, else `emptyDisplayText`,
// else `placeholder`, else "-".
CompactDisplayText compactDialogDisplay(const QString& value, const std::optional<QString>& emptyDisplayText,
                                        const std::optional<QString>& placeholder);

// The choice field: the value's label, or the placeholder, else "Select an option", while there
// is no value.
CompactDisplayText compactPickerDisplay(const std::optional<QString>& valueLabel,
                                        const std::optional<QString>& placeholder);

// The search field: `valueText` when it has text after trimming, else `placeholder`, else "-".
CompactDisplayText compactSearchPickerDisplay(const QString& valueText, const std::optional<QString>& placeholder);

// The multi-choice field: `valueText`, or `placeholder` when `valueText` is blank.
CompactDisplayText multiPickerDisplay(const QString& valueText, const QString& placeholder);

// The text dialog saves only a change: the trimmed text differs from the trimmed starting text.
bool compactDialogCanSave(const QString& text, const QString& startText);

// The choice sheet searches only lists of more than 8 options.
constexpr int compactChoiceSearchThreshold = 8;
inline bool compactChoiceSheetSearches(int optionCount) { return optionCount > compactChoiceSearchThreshold; }

// The time field: the 12-hour label of a readable value ("1:05 PM"), else empty.
QString editInPlaceTimeLabel(const QString& value);
// Where the time picker starts: the value read as a time, else `defaultTime`.
QTime editInPlaceTimeStart(const QString& value, QTime defaultTime);
// What a picked time saves: its "HH:mm" text, or none when that equals the current value.
std::optional<QString> editInPlaceTimeToSave(const QString& picked, const QString& value);

}  // namespace tavoro
