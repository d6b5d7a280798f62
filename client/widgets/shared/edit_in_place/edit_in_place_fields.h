// The public edit-in-place members that detail screens place. Each is rebuilt by its screen through
// `setParams` and holds nothing of the value: it shows what the screen passes and hands a new value
// to the screen's save callback (edit_in_place_save.h).
//
// Desktop or compact: the dialog, picker and search picker fields ask `AppLayout::useDesktopChrome`
// on every build (and when their window crosses the threshold), so the next click opens the
// matching editor; an editor already open stays as it is. The time field asks only per click. The
// editors themselves are reached through `EditInPlaceEditors`, one opener per member and branch.
#pragma once

#include "shared/helpers/edit_in_place_rules.h"
#include "widgets/shared/edit_in_place/edit_in_place_save.h"
#include "widgets/shared/edit_in_place/edit_in_place_text.h"
#include "widgets/shared/edit_in_place/edit_in_place_value_display.h"

#include <QList>
#include <QPointer>
#include <QTime>
#include <QWidget>

#include <any>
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

enum class EditInPlaceEditorKind { dialog, picker, searchPicker };

// What a member hands the editor it opens. `params` holds the member's parameter struct
// (`EditInPlaceDialogFieldParams`, `EditInPlacePickerFieldParams<T>`, …).
struct EditInPlaceEditorRequest {
  EditInPlaceEditorKind kind = EditInPlaceEditorKind::dialog;
  bool desktop = true;
  QPointer<QWidget> anchor;  // the member's value display
  std::any params;
};

// The editors' openers: the desktop popovers and the compact dialog and sheets install theirs.
// With none installed a click opens nothing (and is logged).
class EditInPlaceEditors {
 public:
  using Opener = std::function<void(const EditInPlaceEditorRequest&)>;
  static void setOpener(EditInPlaceEditorKind kind, bool desktop, Opener opener);
  static const Opener& opener(EditInPlaceEditorKind kind, bool desktop);
  static bool open(const EditInPlaceEditorRequest& request);
};

// The common frame: the value display, the layout decision of the last build, and a rebuild when
// the window crosses the desktop-chrome threshold.
class EditInPlaceDispatchField : public QWidget {
  Q_OBJECT
 public:
  explicit EditInPlaceDispatchField(QWidget* parent = nullptr);

  // The layout decision of the last build.
  bool usesDesktopChrome() const { return _desktop; }
  EditInPlaceValueDisplay* display() const { return _display; }

 signals:
  // An editor was asked for (after the member checked it may open).
  void editorRequested(bool desktop);

 protected:
  // Re-asks the layout and shows `params`; members call it from their `setParams`.
  void rebuild(const EditInPlaceValueDisplayParams& params);
  // Called on a click of the enabled display.
  virtual void onTapped() = 0;
  // Whether the member re-asks the layout on each build (false for the time field).
  virtual bool asksOnBuild() const { return true; }
  // The parameters of the next build, for a window that crossed the threshold.
  virtual void rebuildFromParams() = 0;
  void showEvent(QShowEvent* event) override;

  bool _desktop = true;

 private:
  EditInPlaceValueDisplay* _display;
};

class EditInPlaceDialogField : public EditInPlaceDispatchField {
  Q_OBJECT
 public:
  explicit EditInPlaceDialogField(EditInPlaceDialogFieldParams params, QWidget* parent = nullptr);
  void setParams(EditInPlaceDialogFieldParams params);
  const EditInPlaceDialogFieldParams& params() const { return _params; }

 protected:
  void onTapped() override;
  void rebuildFromParams() override;

 private:
  EditInPlaceDialogFieldParams _params;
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
class EditInPlacePickerField : public EditInPlaceDispatchField {
 public:
  explicit EditInPlacePickerField(EditInPlacePickerFieldParams<T> params, QWidget* parent = nullptr)
      : EditInPlaceDispatchField(parent) {
    setObjectName(QStringLiteral("edit_in_place_picker_field"));
    setParams(std::move(params));
  }
  void setParams(EditInPlacePickerFieldParams<T> params) {
    _params = std::move(params);
    rebuildFromParams();
  }
  const EditInPlacePickerFieldParams<T>& params() const { return _params; }

 protected:
  void rebuildFromParams() override {
    EditInPlaceValueDisplayParams d;
    d.isEmpty = !_params.value.has_value();
    d.text = d.isEmpty ? _params.emptyText() : (_params.labelOf ? _params.labelOf(*_params.value) : QString());
    // Nothing to choose from: not clickable.
    d.enabled = _params.enabled && !_params.options.isEmpty();
    d.valueStyle = _params.valueStyle;
    d.emptyValueStyle = _params.emptyValueStyle;
    rebuild(d);
  }
  void onTapped() override {
    if (!_params.enabled || _params.options.isEmpty()) return;
    emit editorRequested(_desktop);
    EditInPlaceEditors::open({EditInPlaceEditorKind::picker, _desktop, display(), std::any(_params)});
  }

 private:
  EditInPlacePickerFieldParams<T> _params;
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

template <typename T>
class EditInPlaceSearchPickerField : public EditInPlaceDispatchField {
 public:
  explicit EditInPlaceSearchPickerField(EditInPlaceSearchPickerFieldParams<T> params, QWidget* parent = nullptr)
      : EditInPlaceDispatchField(parent) {
    setObjectName(QStringLiteral("edit_in_place_search_picker_field"));
    setParams(std::move(params));
  }
  void setParams(EditInPlaceSearchPickerFieldParams<T> params) {
    _params = std::move(params);
    rebuildFromParams();
  }
  const EditInPlaceSearchPickerFieldParams<T>& params() const { return _params; }

 protected:
  void rebuildFromParams() override {
    EditInPlaceValueDisplayParams d;
    d.text = editInPlaceSearchDisplayText(_params.valueText, _params.placeholder, &d.isEmpty);
    d.enabled = _params.enabled;
    d.isError = _params.isError;
    d.valueStyle = _params.valueStyle;
    d.emptyValueStyle = _params.emptyValueStyle;
    rebuild(d);
  }
  void onTapped() override {
    if (!_params.enabled) return;
    emit editorRequested(_desktop);
    EditInPlaceEditors::open({EditInPlaceEditorKind::searchPicker, _desktop, display(), std::any(_params)});
  }

 private:
  EditInPlaceSearchPickerFieldParams<T> _params;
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

// The same display in both layouts; a click asks the layout and opens the toolkit's time dialog
// (desktop chrome) or the time picker sheet. The new time goes to the callback without waiting,
// unless its "HH:mm" equals the value.
class EditInPlaceTimePickerField : public EditInPlaceDispatchField {
  Q_OBJECT
 public:
  explicit EditInPlaceTimePickerField(EditInPlaceTimePickerFieldParams params, QWidget* parent = nullptr);
  void setParams(EditInPlaceTimePickerFieldParams params);
  const EditInPlaceTimePickerFieldParams& params() const { return _params; }

 protected:
  void onTapped() override;
  bool asksOnBuild() const override { return false; }
  void rebuildFromParams() override;

 private:
  QCoro::Task<void> pickAndSave(bool desktop);

  EditInPlaceTimePickerFieldParams _params;
};

}  // namespace tavoro
