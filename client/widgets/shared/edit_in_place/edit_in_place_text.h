// A value line that turns into a text box with Save and Cancel in the row itself, the same in every
// layout. Save hands the text exactly as typed to the save callback without waiting for it (the
// task runs detached; its failure is logged) and leaves edit mode at once. A new value from the
// screen replaces the box's text only while not editing.
#pragma once

#include "widgets/shared/edit_in_place/edit_in_place_save.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QStackedLayout;
class QToolButton;

namespace tavoro {

class AppIconView;

enum class EditInPlaceKeyboard { text, number, phone, email, url };

struct EditInPlaceTextParams {
  QString value;
  QString hint;
  EditInPlaceKeyboard keyboardType = EditInPlaceKeyboard::text;
  EditInPlaceSave<QString> onSave;
  std::optional<int> minLines;
  std::optional<int> maxLines;  // none: minLines, else 1
  std::function<std::optional<QString>(const QString&)> validator;
  std::optional<QString> identifier;
};

class EditInPlaceText : public QWidget {
  Q_OBJECT
 public:
  explicit EditInPlaceText(EditInPlaceTextParams params, QWidget* parent = nullptr);
  ~EditInPlaceText() override;

  // The screen's next build; keeps the mode and, while editing, the typed text.
  void setParams(EditInPlaceTextParams params);

  bool isEditing() const { return _editing; }
  void startEditing();
  void save();
  void cancel();

  QString text() const;
  std::optional<QString> errorMessage() const { return _error; }
  QWidget* displayArea() const { return _display; }
  QLabel* displayLabel() const { return _displayLabel; }
  QWidget* input() const;
  QToolButton* saveButton() const { return _save; }
  QToolButton* cancelButton() const { return _cancel; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int minLines() const;
  int maxLines() const;
  void setText(const QString& text);
  void applyDisplay();
  void applyEditor();
  void fitLines();

  EditInPlaceTextParams _params;
  bool _editing = false;
  std::optional<QString> _error;
  QStackedLayout* _stack;
  QWidget* _display;
  QLabel* _displayLabel;
  AppIconView* _displayIcon;
  QWidget* _editor;
  QLineEdit* _line = nullptr;
  QPlainTextEdit* _area = nullptr;
  QLabel* _errorLabel;
  QToolButton* _save;
  QToolButton* _cancel;
};

}  // namespace tavoro
