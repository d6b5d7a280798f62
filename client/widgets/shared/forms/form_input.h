// The standard labelled text field: an optional `FieldLabel` above an outlined, filled box that
// holds the editor (a QLineEdit, or a QPlainTextEdit for multi-line fields), optional icons and
// inline prefix/suffix, and the validation message below the box.
//
// The form reads the text through `text()` / `lineEdit()`; `validate()` (or `validateForm` for a
// whole form) runs the validator and shows its message under the box.
#pragma once

#include "widgets/shared/forms/form_validatable.h"
#include "widgets/shared/icons/app_icons.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QHBoxLayout;
class QToolButton;

namespace tavoro {

class FieldLabel;

enum class FormKeyboardType { text, number, decimal, phone, email, url, multiline };
// Desktop keyboards ignore it; it is handed to the input method as a hint.
enum class FormTextCapitalization { none, words, sentences, characters };

class FormInputBox;
class FormInputOutsideWatcher;

class FormInput : public QWidget, public FormValidatable {
  Q_OBJECT
 public:
  // The error message for a text, or none when the text is valid.
  using Validator = std::function<std::optional<QString>(const QString&)>;

  explicit FormInput(QWidget* parent = nullptr);
  explicit FormInput(const QString& label, QWidget* parent = nullptr);
  ~FormInput() override;

  // Text ---------------------------------------------------------------------------------------
  QString text() const;
  void setText(const QString& text);
  // The single-line editor; null while the field is multi-line.
  QLineEdit* lineEdit() const;
  // The multi-line editor; null while the field is single-line.
  QPlainTextEdit* textEdit() const;
  // Whichever editor is in use (the widget that takes the keyboard focus).
  QWidget* editor() const;

  // Label and hint -------------------------------------------------------------------------------
  // Shown above the box; also the hint while no hint is set. Empty: no label line.
  void setLabel(const QString& label);
  QString label() const { return _label; }
  void setHint(const std::optional<QString>& hint);
  // The hint in force: the hint, else the label.
  QString effectiveHint() const;
  // A red " *" after the label (nothing without a label).
  void setRequired(bool required);
  bool isRequired() const { return _required; }
  // Shows the label line (null without a label).
  FieldLabel* fieldLabel() const { return _fieldLabel; }

  // Validation ----------------------------------------------------------------------------------
  void setValidator(Validator validator);
  // Runs the validator on the current text and shows its message (or clears it). True when valid
  // or when there is no validator.
  bool validate() override;
  // The message shown under the box; empty when none.
  QString errorText() const;
  bool hasError() const { return !_error.isEmpty(); }
  void clearError();
  // A message from outside the validator (a refused save), shown as a validation message is.
  void setError(const QString& error);

  // Behaviour -----------------------------------------------------------------------------------
  void setKeyboardType(FormKeyboardType type);
  FormKeyboardType keyboardType() const { return _keyboardType; }
  void setTextCapitalization(FormTextCapitalization mode);
  void setObscureText(bool obscure);
  bool obscureText() const { return _obscure; }
  void setReadOnly(bool readOnly);
  bool isReadOnly() const { return _readOnly; }
  void setMultiline(bool multiline);
  bool isMultiline() const { return _multiline; }
  // 0 means none.
  void setMaxLines(int lines);
  int maxLines() const { return _maxLines; }
  // Multi-line when `multiline` is set or more than one line is asked for.
  bool countsAsMultiline() const { return _multiline || _maxLines > 1; }
  void setAutofocus(bool autofocus);
  // A press outside the field takes the keyboard focus away (on by default).
  void setUnfocusOnTapOutside(bool unfocus);
  bool unfocusOnTapOutside() const { return _unfocusOnTapOutside; }
  // The field's accessibility identifier; it also becomes this widget's objectName.
  void setSemanticsIdentifier(const QString& identifier);

  // Callbacks (each also has a signal below).
  void setOnFieldSubmitted(std::function<void(const QString&)> onSubmitted);
  // Whether Enter in the single-line field runs a submit action (the callback or a connected
  // `submitted`); without one Enter goes on to the dialog's default action.
  bool hasSubmitAction() const;
  void setOnChanged(std::function<void(const QString&)> onChanged);
  void setOnTap(std::function<void()> onTap);

  // Look -----------------------------------------------------------------------------------------
  void setRadius(qreal radius);
  qreal radius() const { return _radius; }
  // Invalid: the theme's default (0xFF1E1E1E dark, white light).
  void setFillColor(const QColor& color);
  QColor fillColor() const;
  // Dark text on a light fill, light text on a dark one.
  QColor textColor() const;
  static QColor textColorForFill(const QColor& fill);
  static QColor defaultFill(bool dark);
  static constexpr QRgb hintColor = 0xFF9E9E9E;
  static constexpr QRgb errorColor = 0xFFF44336;
  // The hint and the message under the box as drawn: `hintColor` and `errorColor`, or the
  // nearest shades that stay readable (4.5:1) on the fill, and on surfaces and the page.
  QColor hintTextColor() const;
  static QColor errorTextColor();

  // Decorations (the field takes ownership; null removes). Icons sit in 40 × 40 slots.
  void setPrefix(QWidget* prefix);
  void setPrefixIcon(QWidget* icon);
  void setPrefixIcon(AppIcon icon);
  void setSuffix(QWidget* suffix);
  void setSuffixIcon(QWidget* icon);
  QWidget* prefixIcon() const { return _prefixIcon; }
  QWidget* suffixIcon() const { return _suffixIcon; }
  // A flat 40 × 40 icon button for the end of the box (a show/hide eye, a clear mark).
  static QToolButton* iconButton(AppIcon icon, const QString& objectName, const QString& toolTip);
  // A show/hide eye at the end of the box that flips the hidden-text flag.
  QToolButton* addVisibilityToggle();

  // The outlined box (for tests and layout).
  QWidget* box() const;
  // The border the box draws now: focused primary, else red with an error, else the resting one.
  QColor currentBorderColor() const;

  QSize minimumSizeHint() const override;

 signals:
  // Enter pressed in a single-line field (key-down only; held-key repeats are ignored).
  void submitted(const QString& text);
  // Every edit by the user or `setText`.
  void changed(const QString& text);
  void tapped();
  void errorChanged(const QString& error);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void buildEditor();
  void applyStyle();
  void applyHintColor();
  void applyInputHints();
  void updateEditorHeight();
  void rebuildDecorations();
  void watchOutsidePresses(bool on);
  bool editorHasFocus() const;

  QString _label;
  std::optional<QString> _hint;
  bool _required = false;
  Validator _validator;
  QString _error;
  FormKeyboardType _keyboardType = FormKeyboardType::text;
  FormTextCapitalization _capitalization = FormTextCapitalization::none;
  bool _obscure = false;
  bool _readOnly = false;
  bool _multiline = false;
  int _maxLines = 0;
  bool _autofocus = false;
  bool _autofocusDone = false;
  bool _unfocusOnTapOutside = true;
  bool _watchingPresses = false;
  qreal _radius = 14;
  QColor _fill;
  std::function<void(const QString&)> _onSubmitted;
  std::function<void(const QString&)> _onChanged;
  std::function<void()> _onTap;

  FieldLabel* _fieldLabel = nullptr;
  FormInputBox* _box = nullptr;
  QHBoxLayout* _boxLayout = nullptr;
  QLineEdit* _line = nullptr;
  QPlainTextEdit* _plain = nullptr;
  QLabel* _errorLabel = nullptr;
  QPointer<QWidget> _prefix;
  QPointer<QWidget> _prefixIcon;
  QPointer<QWidget> _suffix;
  QPointer<QWidget> _suffixIcon;
  QPointer<QWidget> _prefixIconSlot;
  QPointer<QWidget> _suffixIconSlot;
  QPointer<QToolButton> _visibilityToggle;
  FormInputOutsideWatcher* _outsideWatcher = nullptr;
};

// `validateForm` (form_validatable.h) checks every field of a form, FormInputs among them.

}  // namespace tavoro
