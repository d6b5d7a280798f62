// A short formatted text (a receipt header or footer) edited with a toolbar and saved with an
// explicit "Save". The panel is given the stored rich text (docs/rich_text.md) and hands the
// caller's save action the document's operation list as JSON text, or none when it is blank.
//
// Top to bottom: the toolbar band, a divider, the editing area (`height` high, 12 / 8 padding, so
// the editor is `height` − 16 high and scrolls beyond), a divider, and "Save" at the right.
//
// Changed: whether the document's stored form differs from the text it was last loaded from or
// saved as — edits change it, caret moves and clicks do not, and undoing back to that text clears
// it. "Save" is enabled while changed and no save runs. One save at a time: the text is taken
// when it starts; after it succeeds the saved text is the new reference, so edits typed while it
// ran keep "Save" enabled. A failed save (the action throws; the failure is logged) leaves the
// content changed. A new value from the caller reloads the editor only while nothing is changed.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

class QTextDocument;

namespace tavoro {

class PrimaryButton;
class RichTextEditor;
class RichTextToolbar;

class WysiwygEditorPanel : public QWidget {
  Q_OBJECT
 public:
  // Stores the content; none when it is blank. Its failure is an exception.
  using SaveAction = std::function<QCoro::Task<void>(std::optional<QString>)>;

  WysiwygEditorPanel(const QString& value, SaveAction onSave, const QString& placeholder = {}, double height = 160,
                     QWidget* parent = nullptr);
  ~WysiwygEditorPanel() override;

  // New input from the caller: reloads when it differs from the last text and nothing is changed.
  void setValue(const QString& value);
  void setOnSave(SaveAction onSave);

  // What pressing "Save" does: nothing while a save runs or when nothing changed.
  void save();

  bool isChanged() const { return _changed; }
  bool isSaving() const { return _saving; }
  // The stored text the document was last loaded from or saved as ("" after saving none).
  QString lastText() const { return _lastText; }

  RichTextEditor* editor() const { return _editor; }
  RichTextToolbar* toolbar() const { return _toolbar; }
  PrimaryButton* saveButton() const { return _saveButton; }

 signals:
  void changedChanged(bool changed);
  void savingChanged(bool saving);

 private:
  void load(const QString& value);
  void onContentsChanged();
  void setChanged(bool changed);
  void refreshButton();
  void refreshLook();
  QCoro::Task<void> runSave();

  SaveAction _onSave;
  RichTextEditor* _editor = nullptr;
  RichTextToolbar* _toolbar = nullptr;
  PrimaryButton* _saveButton = nullptr;
  QList<QWidget*> _dividers;
  std::unique_ptr<QTextDocument> _document;
  QString _lastText;
  // The stored form of the document as last loaded or saved; changed compares against it.
  std::optional<QString> _reference;
  bool _changed = false;
  bool _saving = false;
};

// Stored rich text shown read-only with its formatting, as tall as its content, without toolbar
// or placeholder. Font, colour and (for lines without their own) alignment come from the
// surrounding widget and `setAlignment`.
class WysiwygRichPreview : public QWidget {
  Q_OBJECT
 public:
  explicit WysiwygRichPreview(const QString& value = {}, QWidget* parent = nullptr);
  ~WysiwygRichPreview() override;

  // Rebuilds the document when the value differs.
  void setValue(const QString& value);
  QString value() const { return _value; }
  // Alignment of lines that have none of their own.
  void setAlignment(Qt::Alignment alignment);

  QTextDocument* document() const { return _document.get(); }
  RichTextEditor* view() const { return _view; }

  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void rebuild();
  void fitHeight();
  void followTextColor();

  QString _value;
  QString _textColor;
  Qt::Alignment _alignment = Qt::AlignLeft;
  RichTextEditor* _view = nullptr;
  std::unique_ptr<QTextDocument> _document;
};

}  // namespace tavoro
