// What the edit-in-place fields show: when a value counts as empty, the text shown then, and the
// time field's reading of "HH:mm".
#pragma once

#include <QString>
#include <QTime>

#include <optional>

namespace tavoro {

// Dialog field: a blank value (after trimming) shows `emptyDisplayText`, else `placeholder`, else "-".
QString editInPlaceDialogDisplayText(const QString& value, const std::optional<QString>& emptyDisplayText,
                                     const std::optional<QString>& placeholder, bool* isEmpty = nullptr);

// Search picker: a blank `valueText` shows `placeholder`, else "-"; a present one is shown unchanged.
QString editInPlaceSearchDisplayText(const QString& valueText, const std::optional<QString>& placeholder,
                                     bool* isEmpty = nullptr);

// The time text read as two ":"-separated whole numbers after trimming, hours 0-23, minutes 0-59.
std::optional<QTime> readEditInPlaceTime(const QString& text);
// 12-hour form: "1:05 PM", "12:30 AM".
QString formatEditInPlaceTime(QTime time);
// "HH:mm" as handed to a save callback.
QString editInPlaceTimeValue(QTime time);

}  // namespace tavoro
