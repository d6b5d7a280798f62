// A form field that edits a list of free-text tags: the tags show as removable chips inside the
// input box, new ones are typed into the same box and committed with Enter, a comma or by leaving
// the field, and Backspace in an empty input removes the last tag. While the input has focus a
// panel below the box lists the current tags.
//
// The field keeps no list of its own: every change goes to `onChanged`, and the caller passes the
// new list back through `setTags`.
#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;

namespace tavoro {

class FieldLabel;
class FormTagsBox;
class FormTagsPanel;
class WrapLayout;

class FormTagsField : public QWidget {
  Q_OBJECT
 public:
  explicit FormTagsField(QWidget* parent = nullptr);
  ~FormTagsField() override;

  // The tags that `text` adds to `tags`: the text split at commas, each piece trimmed, empty
  // pieces dropped, and a piece kept only when no tag (nor an earlier piece) equals it ignoring
  // case. None when nothing new is added.
  static std::optional<QStringList> withCommitted(const QStringList& tags, const QString& text);

  void setTags(const QStringList& tags);
  QStringList tags() const { return _tags; }
  // Called with the new list after a commit that added tags and after each removal.
  void setOnChanged(std::function<void(const QStringList&)> onChanged);
  void setLabel(const QString& label);
  // Shown in the input while there are no tags.
  void setHint(const QString& hint);
  void setHelperText(const QString& text);
  void setInputEnabled(bool enabled);

  QLineEdit* input() const { return _input; }
  QWidget* box() const;
  // The tags panel while it shows, else null.
  QWidget* panel() const;

 signals:
  void tagsChanged(const QStringList& tags);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void commit(const QString& text);
  void remove(const QString& tag);
  void emitChanged(const QStringList& tags);
  void rebuildChips();
  void showPanel();
  void hidePanel();
  void placePanel();
  void watchAncestors();
  void applyStyle();

  QStringList _tags;
  std::function<void(const QStringList&)> _onChanged;
  QString _hint;
  FieldLabel* _label = nullptr;
  FormTagsBox* _box = nullptr;
  WrapLayout* _flow = nullptr;
  QLineEdit* _input = nullptr;
  QLabel* _helper = nullptr;
  QList<QWidget*> _chips;
  QPointer<FormTagsPanel> _panel;
  QList<QPointer<QWidget>> _watched;
};

}  // namespace tavoro
