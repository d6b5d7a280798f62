// A value line that turns into a select box with Save and Cancel in the row itself, the choice made
// in a picker sheet. Save hands the pending item (absent when there never was one) to the save
// callback without waiting and leaves edit mode. An item whose id is "-1" stands for no choice in
// the display line only; the select box shows its label.
#pragma once

#include "widgets/desktop/form_search_select.h"
#include "widgets/shared/edit_in_place/edit_in_place_save.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QStackedLayout;
class QToolButton;

namespace tavoro {

struct EditInPlaceDropdownParams {
  std::optional<DSearchItem> value;
  QString placeholder;
  QString label;
  std::optional<QList<DSearchItem>> options;
  std::function<QCoro::Task<QList<DSearchItem>>(QString)> search;  // wins over `options`
  EditInPlaceSave<std::optional<DSearchItem>> onSave;
};

class EditInPlaceDropdown : public QWidget {
  Q_OBJECT
 public:
  explicit EditInPlaceDropdown(EditInPlaceDropdownParams params, QWidget* parent = nullptr);

  // The screen's next build; a new value replaces the pending item only while not editing.
  void setParams(EditInPlaceDropdownParams params);

  bool isEditing() const { return _editing; }
  std::optional<DSearchItem> pending() const { return _pending; }
  void startEditing();
  void save();
  void cancel();
  // What a tap on the select box does (nothing without options and search).
  void openPicker();

  QLabel* displayLabel() const { return _displayLabel; }
  QWidget* selectBox() const { return _select; }
  QLabel* selectLabel() const { return _selectLabel; }
  QToolButton* saveButton() const { return _save; }
  QToolButton* cancelButton() const { return _cancel; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QCoro::Task<void> pick();
  void apply();

  EditInPlaceDropdownParams _params;
  bool _editing = false;
  std::optional<DSearchItem> _pending;
  QStackedLayout* _stack;
  QWidget* _display;
  QLabel* _displayLabel;
  QWidget* _editor;
  QWidget* _select;
  QLabel* _selectLabel;
  QToolButton* _save;
  QToolButton* _cancel;
};

}  // namespace tavoro
