// The choice fields of the edit-in-place family that edit in a sheet: a value line that opens a
// picker on a tap (only while enabled) and hands the confirmed choice to the screen's save.
//
// - `CompactEditInPlacePickerField`: a fixed list in the choice sheet (a search box only for more
//   than 8 options, "Save" confirms a marked option that differs from the value); an option equal
//   to the value is not saved; an empty list ignores taps.
// - `CompactEditInPlaceSearchPickerField`: a server search in the search sheet ("Search...", the
//   box not focused at first, "Save" confirms); the result is dropped when the field is gone.
// - `EditInPlaceMultiPickerView`: a set of choices in the multi picker (a right side panel
//   outside the mobile view mode, else a bottom sheet); the applied list is always saved while
//   the field is still there.
//
// The sheet closes before the save; the save is awaited in a detached task that logs a failure
// (the screen tells the user), and the field keeps showing what the screen passes.
#pragma once

#include "app/helpers/detached_task.h"
#include "shared/helpers/compact_edit_in_place_rules.h"
#include "widgets/shared/edit_in_place/compact_edit_in_place_value_display.h"
#include "widgets/shared/edit_in_place/edit_in_place_save.h"
#include "widgets/shared/forms/search_picker_sheet.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

namespace tavoro {

// The value line and the tap that opens a picker, shared by the choice fields.
class CompactEditInPlaceChoiceBase : public QWidget {
  Q_OBJECT
 public:
  explicit CompactEditInPlaceChoiceBase(QWidget* parent = nullptr);

  CompactEditInPlaceValueDisplay* display() const { return _display; }
  bool canOpen() const { return _canOpen; }
  // What a tap does: opens the picker while it can.
  void open();

 protected:
  using Opener = std::function<QCoro::Task<void>(QPointer<QWidget>)>;
  void setOpener(bool canOpen, Opener opener);

 private:
  CompactEditInPlaceValueDisplay* _display;
  bool _canOpen = false;
  Opener _opener;
};

template <typename T>
struct CompactPickerFieldOptions {
  std::optional<T> value;
  QList<T> options;
  std::function<QString(const T&)> labelOf;
  QString title;
  std::optional<QString> placeholder;  // none: "Select an option"
  EditInPlaceSave<T> onSave;
  bool enabled = true;
  std::optional<CompactValueStyle> valueStyle;
  std::optional<CompactValueStyle> emptyValueStyle;
};

class CompactEditInPlacePickerField : public CompactEditInPlaceChoiceBase {
 public:
  using CompactEditInPlaceChoiceBase::CompactEditInPlaceChoiceBase;

  template <typename T>
  void setOptions(CompactPickerFieldOptions<T> o) {
    const CompactDisplayText shown =
        compactPickerDisplay(o.value && o.labelOf ? std::optional<QString>(o.labelOf(*o.value)) : std::nullopt,
                             o.placeholder);
    CompactEditInPlaceValueDisplay* line = display();
    line->setText(shown.text);
    line->setCaption(o.title);
    line->setEmpty(shown.empty);
    line->setMultiline(false);
    line->setError(false);
    line->setEditable(o.enabled);
    line->setValueStyle(o.valueStyle);
    line->setEmptyStyle(o.emptyValueStyle);
    const bool canOpen = o.enabled && !o.options.isEmpty();
    setOpener(canOpen, [o](QPointer<QWidget> where) { return choose<T>(where, o); });
  }

 private:
  template <typename T>
  static QCoro::Task<void> choose(QPointer<QWidget> where, CompactPickerFieldOptions<T> o) {
    SearchPickerOptions<T> sheet;
    sheet.items = o.options;
    sheet.labelOf = o.labelOf;
    sheet.title = o.title;
    sheet.selected = o.value;
    sheet.showSearch = compactChoiceSheetSearches(int(o.options.size()));
    sheet.confirmText = QStringLiteral("Save");
    const std::optional<T> picked = co_await SearchPickerSheet::show<T>(where, std::move(sheet));
    if (!picked || isItemSelected<T>(o.value, *picked)) co_return;
    if (o.onSave) co_await o.onSave(*picked);
  }
};

template <typename T>
struct CompactSearchPickerFieldOptions {
  QString valueText;
  QString title;
  std::optional<QString> placeholder;  // none: "-"
  std::function<QCoro::Task<QList<T>>(QString query)> search;
  std::function<QString(const T&)> labelOf;
  std::function<std::optional<QString>(const T&)> subLabelOf;
  std::optional<T> selected;
  EditInPlaceSave<T> onSave;
  bool enabled = true;
  std::optional<CompactValueStyle> valueStyle;
  std::optional<CompactValueStyle> emptyValueStyle;
  bool isError = false;
  bool showEditIcon = true;
  // The line is only as wide as its text.
  bool shrinkWrap = false;
};

class CompactEditInPlaceSearchPickerField : public CompactEditInPlaceChoiceBase {
 public:
  using CompactEditInPlaceChoiceBase::CompactEditInPlaceChoiceBase;

  template <typename T>
  void setOptions(CompactSearchPickerFieldOptions<T> o) {
    const CompactDisplayText shown = compactSearchPickerDisplay(o.valueText, o.placeholder);
    CompactEditInPlaceValueDisplay* line = display();
    line->setText(shown.text);
    line->setCaption(o.title);
    line->setEmpty(shown.empty);
    line->setMultiline(false);
    line->setError(o.isError);
    line->setFillsRow(!o.shrinkWrap);
    line->setShowsEditMark(o.showEditIcon);
    line->setEditable(o.enabled);
    line->setValueStyle(o.valueStyle);
    line->setEmptyStyle(o.emptyValueStyle);
    setOpener(o.enabled, [o](QPointer<QWidget> where) { return choose<T>(where, o); });
  }

 private:
  template <typename T>
  static QCoro::Task<void> choose(QPointer<QWidget> where, CompactSearchPickerFieldOptions<T> o) {
    AsyncSearchPickerOptions<T> sheet;
    sheet.hint = QStringLiteral("Search...");
    sheet.labelOf = o.labelOf;
    sheet.title = o.title;
    sheet.searchFunction = o.search;
    sheet.subLabelOf = o.subLabelOf;
    sheet.selected = o.selected;
    sheet.autofocus = false;
    sheet.confirmText = QStringLiteral("Save");
    const std::optional<T> picked = co_await SearchPickerSheet::showAsync<T>(where, std::move(sheet));
    if (!picked || !where) co_return;
    if (o.onSave) co_await o.onSave(*picked);
  }
};

template <typename T>
struct MultiPickerFieldOptions {
  QString valueText;
  QString title;
  QList<T> options;
  QList<T> selected;
  std::function<QString(const T&)> labelOf;
  EditInPlaceSave<QList<T>> onSave;
  QString placeholder;
  bool enabled = true;
  std::optional<CompactValueStyle> valueStyle;
  std::optional<CompactValueStyle> emptyValueStyle;
  int maxLines = 2;
};

class EditInPlaceMultiPickerView : public CompactEditInPlaceChoiceBase {
 public:
  using CompactEditInPlaceChoiceBase::CompactEditInPlaceChoiceBase;

  template <typename T>
  void setOptions(MultiPickerFieldOptions<T> o) {
    const CompactDisplayText shown = multiPickerDisplay(o.valueText, o.placeholder);
    CompactEditInPlaceValueDisplay* line = display();
    line->setText(shown.text);
    line->setCaption(o.title);
    line->setEmpty(shown.empty);
    line->setMaxLines(o.maxLines);
    line->setError(false);
    line->setEditable(o.enabled);
    line->setValueStyle(o.valueStyle);
    line->setEmptyStyle(o.emptyValueStyle);
    setOpener(o.enabled, [o](QPointer<QWidget> where) { return choose<T>(where, o); });
  }

 private:
  template <typename T>
  static QCoro::Task<void> choose(QPointer<QWidget> where, MultiPickerFieldOptions<T> o) {
    MultiSearchPickerOptions<T> sheet;
    sheet.items = o.options;
    sheet.labelOf = o.labelOf;
    sheet.selected = o.selected;
    sheet.title = o.title;
    const std::optional<QList<T>> picked = co_await SearchPickerSheet::showMulti<T>(where, std::move(sheet));
    if (!picked || !where) co_return;
    if (o.onSave) co_await o.onSave(*picked);
  }
};

}  // namespace tavoro
