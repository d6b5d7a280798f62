/*
 * Picks the text of a compact field's value line by trying the value first and then its fallbacks
 * in a fixed order, marking each fallback as empty so that it can be told apart from a real value.
 * The save rules compare the new text with the old one, and the time functions leave the reading
 * of the text to shared helpers.
 */
#include "shared/helpers/compact_edit_in_place_rules.h"

#include "shared/helpers/time_texts.h"

namespace tavoro {

CompactDisplayText compactDialogDisplay(const QString& value, const std::optional<QString>& emptyDisplayText,
                                        const std::optional<QString>& placeholder) {
  if (!value.trimmed().isEmpty()) return {value, false};
  // Only presence is tested: an emptyDisplayText that is set but blank still wins over the
  // placeholder.
  if (emptyDisplayText) return {*emptyDisplayText, true};
  if (placeholder) return {*placeholder, true};
  return {QStringLiteral("-"), true};
}

CompactDisplayText compactPickerDisplay(const std::optional<QString>& valueLabel,
                                        const std::optional<QString>& placeholder) {
  // Unlike the text fields, a label that is present but blank counts as a value.
  if (valueLabel) return {*valueLabel, false};
  return {placeholder.value_or(QStringLiteral("Select an option")), true};
}

CompactDisplayText compactSearchPickerDisplay(const QString& valueText, const std::optional<QString>& placeholder) {
  if (!valueText.trimmed().isEmpty()) return {valueText, false};
  return {placeholder.value_or(QStringLiteral("-")), true};
}

CompactDisplayText multiPickerDisplay(const QString& valueText, const QString& placeholder) {
  if (!valueText.trimmed().isEmpty()) return {valueText, false};
  return {placeholder, true};
}

// "Ann " against "Ann" is no change, while clearing "Ann" is one and can be saved.
bool compactDialogCanSave(const QString& text, const QString& startText) {
  return text.trimmed() != startText.trimmed();
}

QString editInPlaceTimeLabel(const QString& value) { return formatSheetTimeLabel(value); }

QTime editInPlaceTimeStart(const QString& value, QTime defaultTime) {
  return TimeTexts::parse(value).value_or(defaultTime);
}

// The texts are compared exactly, so picking "09:05" over a stored "9:05" is saved.
std::optional<QString> editInPlaceTimeToSave(const QString& picked, const QString& value) {
  if (picked == value) return std::nullopt;
  return picked;
}

}  // namespace tavoro
