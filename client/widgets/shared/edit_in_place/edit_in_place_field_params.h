// The parameters of the edit-in-place members, one struct per member, as screens pass them on each
// build. The desktop and compact editors take these structs (or map them in one place each).
#pragma once

#include "shared/helpers/edit_in_place_rules.h"
#include "widgets/shared/edit_in_place/edit_in_place_save.h"
#include "widgets/shared/edit_in_place/edit_in_place_text.h"
#include "widgets/shared/edit_in_place/edit_in_place_value_display.h"

#include <QList>
#include <QString>
#include <QTime>

#include <functional>
#include <optional>

namespace tavoro {

struct EditInPlaceDialogFieldParams {
  QString value;
  std::optional<QString> editValue;
  QString title;
  std::optional<QString> placeholder;
  std::optional<QString> emptyDisplayText;
  EditInPlaceKeyboard inputType = EditInPlaceKeyboard::text;
  int minLines = 1;
  int maxLines = 1;
  std::function<std::optional<QString>(const QString&)> validator;
  EditInPlaceSave<QString> onSave;
  bool enabled = true;
  std::optional<EditInPlaceTextStyle> valueStyle;
  std::optional<EditInPlaceTextStyle> emptyValueStyle;
  bool isError = false;
  std::optional<QString> prefixText;
  std::optional<QString> semanticsIdentifier;  // compact display only

  // The text the editor starts from.
  QString startText() const { return editValue.value_or(value); }
};

template <typename T>
struct EditInPlacePickerFieldParams {
  std::optional<T> value;
  QList<T> options;
  std::function<QString(const T&)> labelOf;
  QString title;
  std::optional<QString> placeholder;  // none: "Select an option"
  EditInPlaceSave<T> onSave;
  bool enabled = true;
  std::optional<bool> showSearch;
  std::optional<EditInPlaceTextStyle> valueStyle;
  std::optional<EditInPlaceTextStyle> emptyValueStyle;

  QString emptyText() const { return placeholder.value_or(QStringLiteral("Select an option")); }
};

template <typename T>
struct EditInPlaceSearchPickerFieldParams {
  QString valueText;
  QString title;
  std::optional<QString> placeholder;  // none: "-"
  std::function<QCoro::Task<QList<T>>(QString)> search;
  std::function<QString(const T&)> labelOf;
  std::function<std::optional<QString>(const T&)> subLabelOf;
  std::optional<T> selected;
  EditInPlaceSave<T> onSave;
  bool enabled = true;
  std::optional<EditInPlaceTextStyle> valueStyle;
  std::optional<EditInPlaceTextStyle> emptyValueStyle;
  bool isError = false;
  bool showEditIcon = true;  // compact display only
  bool shrinkWrap = false;   // compact display only
};

struct EditInPlaceTimePickerFieldParams {
  QString value;  // "HH:mm", or empty
  EditInPlaceSave<QString> onSave;
  QString title;
  QString placeholder = QStringLiteral("Add time");
  bool enabled = true;
  QTime defaultTime = QTime(8, 0);
  std::optional<EditInPlaceTextStyle> valueStyle;
  std::optional<EditInPlaceTextStyle> emptyValueStyle;
};

}  // namespace tavoro
