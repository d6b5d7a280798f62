// The text field of the edit-in-place family without desktop chrome: a compact value line that
// opens a centred edit dialog (header with a pencil and the title, one text box, Cancel / Save).
//
// Save is enabled only while the trimmed text differs from the trimmed starting text. A valid
// Save disables both buttons, shows Save busy and waits for the screen's save with the trimmed
// text: done, the dialog closes; failed, it stays open with the typed text and both buttons
// enabled; refused with `SaveInProgress`, it stays open and shows the refusal's text. The close
// mark and a press outside close the dialog at once even while a save runs (the save runs on).
#pragma once

#include "widgets/shared/edit_in_place/compact_edit_in_place_value_display.h"
#include "widgets/shared/edit_in_place/edit_in_place_save.h"
#include "widgets/shared/forms/form_input.h"

#include <QFrame>
#include <QPointer>

#include <optional>

class QLabel;

namespace tavoro {

class DialogFooter;
class DialogHeader;
class OverlayRoute;

struct CompactDialogFieldOptions {
  QString value;
  // Put into the editor instead of `value` (the stored form of a formatted value).
  std::optional<QString> editValue;
  QString title;
  std::optional<QString> placeholder;
  std::optional<QString> emptyDisplayText;
  FormKeyboardType inputType = FormKeyboardType::text;
  int minLines = 1;
  int maxLines = 1;
  FormInput::Validator validator;
  EditInPlaceSave<QString> onSave;
  bool enabled = true;
  std::optional<CompactValueStyle> valueStyle;
  std::optional<CompactValueStyle> emptyValueStyle;
  bool isError = false;
  // Shown before the typed text ("₱ ").
  std::optional<QString> prefixText;
  std::optional<QString> semanticsIdentifier;
};

// The edit dialog's content.
class CompactEditInPlaceInputDialog : public QFrame {
  Q_OBJECT
 public:
  explicit CompactEditInPlaceInputDialog(const CompactDialogFieldOptions& options, QWidget* parent = nullptr);

  FormInput* input() const { return _input; }
  DialogHeader* header() const { return _header; }
  DialogFooter* footer() const { return _footer; }
  // The refusal's text while one shows (object name "edit_in_place_message").
  QLabel* messageLabel() const { return _message; }
  QString startText() const { return _start; }
  bool isSaving() const { return _saving; }
  // What the Save button does.
  void save();

  static constexpr int width = 460;
  static constexpr int maxHeight = 520;
  static constexpr int radius = 18;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  static QCoro::Task<void> runSave(QPointer<CompactEditInPlaceInputDialog> self, EditInPlaceSave<QString> onSave,
                                   QString text);
  void textChanged();
  void setSaving(bool saving);
  void showMessage(const QString& text);

  FormInput* _input = nullptr;
  DialogHeader* _header = nullptr;
  DialogFooter* _footer = nullptr;
  QLabel* _message = nullptr;
  EditInPlaceSave<QString> _onSave;
  QString _start;
  bool _saving = false;
};

// Opens the edit dialog over `context`'s window.
OverlayRoute* openCompactEditInPlaceDialog(QWidget* context, const CompactDialogFieldOptions& options);

class CompactEditInPlaceDialogField : public QWidget {
  Q_OBJECT
 public:
  explicit CompactEditInPlaceDialogField(CompactDialogFieldOptions options, QWidget* parent = nullptr);

  // The screen's next build: the field shows what it is given.
  void setOptions(CompactDialogFieldOptions options);
  const CompactDialogFieldOptions& options() const { return _options; }
  CompactEditInPlaceValueDisplay* display() const { return _display; }
  // The open dialog, or null.
  OverlayRoute* openRoute() const { return _route; }
  // What a tap does: opens the dialog while enabled.
  void open();

 private:
  void apply();

  CompactDialogFieldOptions _options;
  CompactEditInPlaceValueDisplay* _display;
  QPointer<OverlayRoute> _route;
};

}  // namespace tavoro
