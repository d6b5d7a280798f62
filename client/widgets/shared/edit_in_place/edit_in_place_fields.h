// The public edit-in-place members that detail screens place. Each is rebuilt by its screen through
// `setParams` and holds nothing of the value: it shows what the screen passes and hands a new value
// to the screen's save callback (edit_in_place_save.h).
//
// Desktop or compact: the dialog, picker and search picker fields ask `AppLayout::useDesktopChrome`
// on every build (and when their window crosses the threshold) and show the desktop editor's field
// (a popover on a click) or the compact one (a dialog or sheet). An editor already open stays: while
// a desktop popover is open or closing the swap waits until it is gone. The multi picker does not
// ask (its picker chooses a side panel or a sheet itself); the time field asks only per click.
#pragma once

#include "widgets/desktop/edit_in_place/desktop_edit_in_place_dialog_field.h"
#include "widgets/desktop/edit_in_place/desktop_edit_in_place_dropdown_field.h"
#include "widgets/shared/edit_in_place/compact_edit_in_place_dialog_field.h"
#include "widgets/shared/edit_in_place/compact_edit_in_place_pickers.h"
#include "widgets/shared/edit_in_place/edit_in_place_date_picker_field.h"
#include "widgets/shared/edit_in_place/edit_in_place_field_params.h"

#include <QPointer>
#include <QWidget>

#include <optional>

namespace tavoro {

// The compact display's style for a member's text style (font and colour carry over).
std::optional<CompactValueStyle> compactEditInPlaceStyle(const std::optional<EditInPlaceTextStyle>& style);

// The compact dialog's options for the dialog field's parameters.
CompactDialogFieldOptions compactEditInPlaceDialogOptions(const EditInPlaceDialogFieldParams& p);

template <typename T>
CompactPickerFieldOptions<T> compactEditInPlacePickerOptions(const EditInPlacePickerFieldParams<T>& p) {
  // `showSearch` is the desktop list's: the sheet searches by its own count.
  return {.value = p.value, .options = p.options, .labelOf = p.labelOf, .title = p.title,
          .placeholder = p.placeholder, .onSave = p.onSave, .enabled = p.enabled,
          .valueStyle = compactEditInPlaceStyle(p.valueStyle),
          .emptyValueStyle = compactEditInPlaceStyle(p.emptyValueStyle)};
}

template <typename T>
CompactSearchPickerFieldOptions<T> compactEditInPlaceSearchPickerOptions(const EditInPlaceSearchPickerFieldParams<T>& p) {
  return {.valueText = p.valueText, .title = p.title, .placeholder = p.placeholder, .search = p.search,
          .labelOf = p.labelOf, .subLabelOf = p.subLabelOf, .selected = p.selected, .onSave = p.onSave,
          .enabled = p.enabled, .valueStyle = compactEditInPlaceStyle(p.valueStyle),
          .emptyValueStyle = compactEditInPlaceStyle(p.emptyValueStyle), .isError = p.isError,
          .showEditIcon = p.showEditIcon, .shrinkWrap = p.shrinkWrap};
}

// The common frame: one child per branch (made on first use, kept while the member lives so an open
// dialog or sheet keeps its anchor), the one shown now, and the rebuild when the window crosses the
// desktop-chrome threshold.
class EditInPlaceDispatchField : public QWidget {
  Q_OBJECT
 public:
  explicit EditInPlaceDispatchField(QWidget* parent = nullptr);

  // The branch shown now: what the next click opens.
  bool usesDesktopChrome() const { return _desktop; }
  // The shown branch's field (a desktop editor field or a compact one).
  QWidget* branch() const { return _desktop ? _desktopBranch : _compactBranch; }

 protected:
  // Re-asks the layout, swaps the branch unless a desktop popover is still up, and passes the
  // parameters on. Members call it from their `setParams`.
  void rebuild();
  virtual QWidget* makeBranch(bool desktop) = 0;
  virtual void applyTo(QWidget* branch, bool desktop) = 0;
  // The desktop branch's popover (its open or closing state holds the swap back).
  virtual EditInPlacePopover* popoverOf(QWidget* desktopBranch) const = 0;
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* ensureBranch(bool desktop);

  bool _desktop = true;
  bool _built = false;
  QPointer<QWidget> _desktopBranch;
  QPointer<QWidget> _compactBranch;
};

class EditInPlaceDialogField : public EditInPlaceDispatchField {
  Q_OBJECT
 public:
  explicit EditInPlaceDialogField(EditInPlaceDialogFieldParams params, QWidget* parent = nullptr);
  void setParams(EditInPlaceDialogFieldParams params);
  const EditInPlaceDialogFieldParams& params() const { return _params; }

  // The branch fields (null until the branch was first shown).
  DesktopEditInPlaceDialogField* desktopField() const;
  CompactEditInPlaceDialogField* compactField() const;

 protected:
  QWidget* makeBranch(bool desktop) override;
  void applyTo(QWidget* branch, bool desktop) override;
  EditInPlacePopover* popoverOf(QWidget* desktopBranch) const override;

 private:
  EditInPlaceDialogFieldParams _params;
};

template <typename T>
class EditInPlacePickerField : public EditInPlaceDispatchField {
 public:
  explicit EditInPlacePickerField(EditInPlacePickerFieldParams<T> params, QWidget* parent = nullptr)
      : EditInPlaceDispatchField(parent), _params(std::move(params)) {
    setObjectName(QStringLiteral("edit_in_place_picker_field"));
    rebuild();
  }
  void setParams(EditInPlacePickerFieldParams<T> params) {
    _params = std::move(params);
    rebuild();
  }
  const EditInPlacePickerFieldParams<T>& params() const { return _params; }
  DesktopEditInPlacePickerField<T>* desktopField() const {
    return usesDesktopChrome() ? static_cast<DesktopEditInPlacePickerField<T>*>(branch()) : nullptr;
  }
  CompactEditInPlacePickerField* compactField() const {
    return usesDesktopChrome() ? nullptr : static_cast<CompactEditInPlacePickerField*>(branch());
  }

 protected:
  QWidget* makeBranch(bool desktop) override {
    if (desktop) return new DesktopEditInPlacePickerField<T>(_params, this);
    return new CompactEditInPlacePickerField(this);
  }
  void applyTo(QWidget* branch, bool desktop) override {
    if (desktop) static_cast<DesktopEditInPlacePickerField<T>*>(branch)->setPickerParams(_params);
    else static_cast<CompactEditInPlacePickerField*>(branch)->setOptions<T>(compactEditInPlacePickerOptions(_params));
  }
  EditInPlacePopover* popoverOf(QWidget* desktopBranch) const override {
    return static_cast<DesktopEditInPlacePickerField<T>*>(desktopBranch)->popover();
  }

 private:
  EditInPlacePickerFieldParams<T> _params;
};

template <typename T>
class EditInPlaceSearchPickerField : public EditInPlaceDispatchField {
 public:
  explicit EditInPlaceSearchPickerField(EditInPlaceSearchPickerFieldParams<T> params, QWidget* parent = nullptr)
      : EditInPlaceDispatchField(parent), _params(std::move(params)) {
    setObjectName(QStringLiteral("edit_in_place_search_picker_field"));
    rebuild();
  }
  void setParams(EditInPlaceSearchPickerFieldParams<T> params) {
    _params = std::move(params);
    rebuild();
  }
  const EditInPlaceSearchPickerFieldParams<T>& params() const { return _params; }
  DesktopEditInPlaceDropdownField<T>* desktopField() const {
    return usesDesktopChrome() ? static_cast<DesktopEditInPlaceDropdownField<T>*>(branch()) : nullptr;
  }
  CompactEditInPlaceSearchPickerField* compactField() const {
    return usesDesktopChrome() ? nullptr : static_cast<CompactEditInPlaceSearchPickerField*>(branch());
  }

 protected:
  QWidget* makeBranch(bool desktop) override {
    if (desktop) return new DesktopEditInPlaceDropdownField<T>(desktopEditInPlaceSearchPickerParams(_params), this);
    return new CompactEditInPlaceSearchPickerField(this);
  }
  void applyTo(QWidget* branch, bool desktop) override {
    if (desktop) static_cast<DesktopEditInPlaceDropdownField<T>*>(branch)->setParams(desktopEditInPlaceSearchPickerParams(_params));
    else static_cast<CompactEditInPlaceSearchPickerField*>(branch)->setOptions<T>(compactEditInPlaceSearchPickerOptions(_params));
  }
  EditInPlacePopover* popoverOf(QWidget* desktopBranch) const override {
    return static_cast<DesktopEditInPlaceDropdownField<T>*>(desktopBranch)->popover();
  }

 private:
  EditInPlaceSearchPickerFieldParams<T> _params;
};

// A set of choices. The same line in every layout; its picker is a right side panel outside the
// mobile view mode and a bottom sheet in it, so the member asks no layout itself.
template <typename T>
using EditInPlaceMultiPickerFieldParams = MultiPickerFieldOptions<T>;

template <typename T>
class EditInPlaceMultiPickerField : public EditInPlaceMultiPickerView {
 public:
  explicit EditInPlaceMultiPickerField(EditInPlaceMultiPickerFieldParams<T> params, QWidget* parent = nullptr)
      : EditInPlaceMultiPickerView(parent) {
    setObjectName(QStringLiteral("edit_in_place_multi_picker_field"));
    setParams(std::move(params));
  }
  void setParams(EditInPlaceMultiPickerFieldParams<T> params) {
    _params = std::move(params);
    setOptions<T>(_params);
  }
  const EditInPlaceMultiPickerFieldParams<T>& params() const { return _params; }

 private:
  EditInPlaceMultiPickerFieldParams<T> _params;
};

// The time field: the same display in both layouts; a click asks the layout and opens the toolkit's
// time dialog (desktop chrome) or the time picker sheet. The new time goes to the callback without
// waiting, unless its "HH:mm" equals the value.
class EditInPlaceTimePickerField : public QWidget {
  Q_OBJECT
 public:
  explicit EditInPlaceTimePickerField(EditInPlaceTimePickerFieldParams params, QWidget* parent = nullptr);
  void setParams(EditInPlaceTimePickerFieldParams params);
  const EditInPlaceTimePickerFieldParams& params() const { return _params; }
  EditInPlaceValueDisplay* display() const { return _display; }

 signals:
  // A click of the enabled display asked for a picker.
  void editorRequested(bool desktop);

 private:
  void onTapped();
  QCoro::Task<void> pickAndSave(bool desktop);

  EditInPlaceTimePickerFieldParams _params;
  EditInPlaceValueDisplay* _display;
};

}  // namespace tavoro
