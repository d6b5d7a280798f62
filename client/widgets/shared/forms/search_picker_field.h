// A read-only picker box under its label: shows the current choice (or a placeholder) and calls
// `onTap` to open a picker. It keeps no value: the caller passes the text to show.
#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace tavoro {

class FieldLabel;
class FieldSpinner;
class SearchPickerFieldBox;

class SearchPickerField : public QWidget {
  Q_OBJECT
 public:
  explicit SearchPickerField(QWidget* parent = nullptr);

  void setLabel(const QString& label);
  QString label() const { return _label; }
  // None shows the placeholder.
  void setValueText(const std::optional<QString>& text);
  std::optional<QString> valueText() const { return _valueText; }
  void setPlaceholder(const QString& placeholder);
  QString placeholder() const { return _placeholder; }
  void setRequired(bool required);
  // Opens the picker; none makes the box inert.
  void setOnTap(std::function<void()> onTap);
  // A clear mark ends the box while it shows a value; none: a chevron.
  void setOnClear(std::function<void()> onClear);
  // "Loading..." with a spinner; the box ignores taps.
  void setLoading(bool loading);
  bool isLoading() const { return _loading; }
  // A disabled box is greyed (light theme), shows a padlock and ignores taps.
  void setFieldEnabled(bool enabled);
  bool isFieldEnabled() const { return _enabled; }

  // What ends the box now: "lock", "chevron", "clear" or "" (while loading).
  QString trailingKind() const;
  QWidget* box() const;

  // Fills by theme and state.
  static QColor fillColor(bool dark, bool enabled);

 private:
  friend class SearchPickerFieldBox;
  void tap();
  void clear();

  QString _label;
  std::optional<QString> _valueText;
  QString _placeholder;
  bool _loading = false;
  bool _enabled = true;
  std::function<void()> _onTap;
  std::function<void()> _onClear;
  FieldLabel* _fieldLabel = nullptr;
  SearchPickerFieldBox* _box = nullptr;
};

}  // namespace tavoro
