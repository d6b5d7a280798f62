#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/kit_context.h"

#include "app/config/colors_config.h"
#include "app/services/theme_service.h"
#include "shared/helpers/color_contrast.h"
#include "widgets/shared/accessible_parts.h"
#include "widgets/shared/forms/field_label.h"
#include "widgets/shared/focus_proxy_field_accessible.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace tavoro {

namespace {

constexpr int kHorizontalPadding = 16;
constexpr int kSingleLinePadding = 12;
constexpr int kMultiLinePadding = 14;
constexpr int kSingleLineMinHeight = 40;
constexpr int kIconSlot = 40;
constexpr int kIconSize = 20;
constexpr int kTextPixelSize = 14;
constexpr double kLineHeight = 1.2;


int lineHeightPx() { return int(std::ceil(kTextPixelSize * kLineHeight)); }

}  // namespace

// The outlined, filled box. It paints the fill and the border itself so that the editor, the
// icons and the inline decorations sit inside one rounded outline.
class FormInputBox : public QWidget {
 public:
  explicit FormInputBox(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("form_input_box"));
    setAttribute(Qt::WA_Hover, false);
  }

  QColor fill;
  QColor border;
  qreal radius = 14;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal rad = std::min(radius, std::min(r.width(), r.height()) / 2);
    painter.setPen(QPen(border, 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(r, rad, rad);
  }
};

FormInput::FormInput(QWidget* parent) : FormInput(QString(), parent) {}

FormInput::FormInput(const QString& label, QWidget* parent) : QWidget(parent), _label(label) {
  kit::useFocusProxyFieldAccessible<FormInput>();  // the editor alone says it has the focus
  setObjectName(QStringLiteral("form_input"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->setAlignment(Qt::AlignTop);

  _fieldLabel = new FieldLabel(label, false, this);
  _fieldLabel->setVisible(!label.isEmpty());
  column->addWidget(_fieldLabel);

  _box = new FormInputBox(this);
  _boxLayout = new QHBoxLayout(_box);
  _boxLayout->setSpacing(0);
  column->addWidget(_box);

  _errorLabel = new QLabel(this);
  _errorLabel->setObjectName(QStringLiteral("form_input_error"));
  _errorLabel->setTextFormat(Qt::PlainText);
  _errorLabel->setWordWrap(true);
  _errorLabel->setContentsMargins(kHorizontalPadding - 4, 4, 0, 0);
  {
    QFont f = _errorLabel->font();
    f.setPixelSize(12);
    _errorLabel->setFont(f);
  }
  _errorLabel->hide();
  column->addWidget(_errorLabel);

  buildEditor();
  if (ThemeService* theme = ThemeService::to())
    connect(theme, &ThemeService::themeChanged, this, &FormInput::applyStyle);
}

FormInput::~FormInput() { watchOutsidePresses(false); }

// Text -------------------------------------------------------------------------------------------

QString FormInput::text() const { return _line ? _line->text() : _plain->toPlainText(); }

void FormInput::setText(const QString& text) {
  if (_line) {
    if (_line->text() != text) _line->setText(text);
  } else if (_plain->toPlainText() != text) {
    _plain->setPlainText(text);
  }
}

QLineEdit* FormInput::lineEdit() const { return _line; }
QPlainTextEdit* FormInput::textEdit() const { return _plain; }
QWidget* FormInput::editor() const {
  return _line ? static_cast<QWidget*>(_line) : static_cast<QWidget*>(_plain);
}

// Label and hint ---------------------------------------------------------------------------------

void FormInput::setLabel(const QString& label) {
  _label = label;
  _fieldLabel->setLabelText(label);
  _fieldLabel->setVisible(!label.isEmpty());
  applyInputHints();
}

void FormInput::setHint(const std::optional<QString>& hint) {
  _hint = hint;
  applyInputHints();
}

QString FormInput::effectiveHint() const { return _hint.value_or(_label); }

void FormInput::setRequired(bool required) {
  _required = required;
  _fieldLabel->setRequired(required);
}

// Validation -------------------------------------------------------------------------------------

void FormInput::setValidator(Validator validator) { _validator = std::move(validator); }

bool FormInput::validate() {
  if (!_validator) {
    setError({});
    return true;
  }
  const std::optional<QString> message = _validator(text());
  setError(message.value_or(QString()));
  // An empty message still marks the field invalid, as a validator that returns text does.
  return !message.has_value();
}

QString FormInput::errorText() const { return _error; }
void FormInput::clearError() { setError({}); }

void FormInput::setError(const QString& error) {
  if (error == _error && _errorLabel->isHidden() == error.isEmpty()) return;
  _error = error;
  _errorLabel->setText(error);
  _errorLabel->setVisible(!error.isEmpty());
  _box->update();
  applyStyle();
  emit errorChanged(error);
}

// Behaviour --------------------------------------------------------------------------------------

void FormInput::setKeyboardType(FormKeyboardType type) {
  _keyboardType = type;
  applyInputHints();
}

void FormInput::setTextCapitalization(FormTextCapitalization mode) {
  _capitalization = mode;
  applyInputHints();
}

void FormInput::setObscureText(bool obscure) {
  _obscure = obscure;
  if (_line) _line->setEchoMode(obscure ? QLineEdit::Password : QLineEdit::Normal);
  if (_visibilityToggle) {
    _visibilityToggle->setIcon(AppIcons::icon(obscure ? AppIcon::visibility : AppIcon::visibilityOff,
                                              ColorsConfig::dynamicTextSecondary()));
    _visibilityToggle->setToolTip(obscure ? tr("Show") : tr("Hide"));
    _visibilityToggle->setAccessibleName(_visibilityToggle->toolTip());
  }
}

void FormInput::setReadOnly(bool readOnly) {
  _readOnly = readOnly;
  if (_line) _line->setReadOnly(readOnly);
  if (_plain) _plain->setReadOnly(readOnly);
}

void FormInput::setMultiline(bool multiline) {
  const bool before = countsAsMultiline();
  _multiline = multiline;
  if (before != countsAsMultiline()) buildEditor();
  else updateEditorHeight();
}

void FormInput::setMaxLines(int lines) {
  const bool before = countsAsMultiline();
  _maxLines = std::max(0, lines);
  if (before != countsAsMultiline()) buildEditor();
  else updateEditorHeight();
}

void FormInput::setAutofocus(bool autofocus) { _autofocus = autofocus; }

void FormInput::setUnfocusOnTapOutside(bool unfocus) {
  _unfocusOnTapOutside = unfocus;
  if (!unfocus) watchOutsidePresses(false);
  else if (editorHasFocus()) watchOutsidePresses(true);
}

void FormInput::setSemanticsIdentifier(const QString& identifier) {
  setObjectName(identifier);
  editor()->setAccessibleDescription(identifier);
}

void FormInput::setOnFieldSubmitted(std::function<void(const QString&)> onSubmitted) {
  _onSubmitted = std::move(onSubmitted);
}
bool FormInput::hasSubmitAction() const {
  static const QMetaMethod submittedSignal = QMetaMethod::fromSignal(&FormInput::submitted);
  return bool(_onSubmitted) || isSignalConnected(submittedSignal);
}
void FormInput::setOnChanged(std::function<void(const QString&)> onChanged) {
  _onChanged = std::move(onChanged);
}
void FormInput::setOnTap(std::function<void()> onTap) { _onTap = std::move(onTap); }

// Look -------------------------------------------------------------------------------------------

void FormInput::setRadius(qreal radius) {
  _radius = radius;
  applyStyle();
}

void FormInput::setFillColor(const QColor& color) {
  _fill = color;
  applyStyle();
}

QColor FormInput::defaultFill(bool dark) { return dark ? QColor(0x1E, 0x1E, 0x1E) : Qt::white; }

QColor FormInput::fillColor() const { return _fill.isValid() ? _fill : defaultFill(kit::isDark()); }

QColor FormInput::textColorForFill(const QColor& fill) {
  return ColorContrast::relativeLuminance(fill) > 0.5 ? QColor(0x1F, 0x29, 0x33) : QColor(0xE0, 0xE0, 0xE0);
}

QColor FormInput::textColor() const { return textColorForFill(fillColor()); }

QColor FormInput::hintTextColor() const {
  return ColorContrast::readableShade(QColor::fromRgba(hintColor), fillColor());
}

QColor FormInput::errorTextColor() {
  // The message stands on what holds the field: a card or dialog, or the page.
  const QColor onSurface =
      ColorContrast::readableShade(QColor::fromRgba(errorColor), ColorsConfig::dynamicSurface());
  return ColorContrast::readableShade(onSurface, ColorsConfig::dynamicBackground());
}

QColor FormInput::currentBorderColor() const {
  // A focused field keeps the primary outline even with an error; the message below still shows.
  if (editorHasFocus()) return ColorsConfig::dynamicPrimary();
  if (hasError()) return QColor::fromRgba(errorColor);
  return ColorsConfig::dynamicInputBorder();
}

QWidget* FormInput::box() const { return _box; }

QSize FormInput::minimumSizeHint() const {
  QSize hint = QWidget::minimumSizeHint();
  hint.setWidth(std::max(hint.width(), 80));
  return hint;
}

// Decorations ------------------------------------------------------------------------------------

namespace {

QWidget* iconSlot(QWidget* content, QWidget* parent) {
  auto* slot = new QWidget(parent);
  slot->setObjectName(QStringLiteral("form_input_icon_slot"));
  slot->setFixedSize(kIconSlot, kIconSlot);
  auto* layout = new QHBoxLayout(slot);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(content, 0, Qt::AlignCenter);
  return slot;
}

}  // namespace

void FormInput::setPrefix(QWidget* prefix) {
  if (_prefix && _prefix != prefix) _prefix->deleteLater();
  _prefix = prefix;
  rebuildDecorations();
}

void FormInput::setPrefixIcon(QWidget* icon) {
  if (_prefixIcon && _prefixIcon != icon) _prefixIcon->deleteLater();
  _prefixIcon = icon;
  rebuildDecorations();
}

void FormInput::setPrefixIcon(AppIcon icon) {
  auto* view = new AppIconView(icon, kIconSize);
  view->setColor(ColorsConfig::dynamicPrimary());
  setPrefixIcon(view);
}

void FormInput::setSuffix(QWidget* suffix) {
  if (_suffix && _suffix != suffix) _suffix->deleteLater();
  _suffix = suffix;
  rebuildDecorations();
}

void FormInput::setSuffixIcon(QWidget* icon) {
  if (_suffixIcon && _suffixIcon != icon) _suffixIcon->deleteLater();
  _suffixIcon = icon;
  rebuildDecorations();
}

QToolButton* FormInput::iconButton(AppIcon icon, const QString& objectName, const QString& toolTip) {
  auto* button = new QToolButton();
  button->setObjectName(objectName);
  button->setToolTip(toolTip);
  button->setAccessibleName(toolTip);
  button->setAutoRaise(true);
  button->setFocusPolicy(Qt::NoFocus);
  button->setFixedSize(kIconSlot, kIconSlot);
  button->setIconSize(QSize(kIconSize, kIconSize));
  button->setIcon(AppIcons::icon(icon, ColorsConfig::dynamicTextSecondary()));
  button->setCursor(Qt::PointingHandCursor);
  button->setStyleSheet(QStringLiteral(
      "QToolButton { border: none; background: transparent; border-radius: 20px; }"
      "QToolButton:hover { background: rgba(127,127,127,0.12); }"));
  return button;
}

QToolButton* FormInput::addVisibilityToggle() {
  auto* button = iconButton(AppIcon::visibility, QStringLiteral("form_input_visibility"), {});
  _visibilityToggle = button;
  connect(button, &QToolButton::clicked, this, [this] { setObscureText(!_obscure); });
  setSuffixIcon(button);
  setObscureText(_obscure);
  return button;
}

void FormInput::rebuildDecorations() {
  // Take everything out of the row, then lay it out again around the editor.
  while (_boxLayout->count() > 0) delete _boxLayout->takeAt(0);
  if (_prefixIconSlot) {
    if (_prefixIcon && _prefixIcon->parentWidget() == _prefixIconSlot) _prefixIcon->setParent(_box);
    delete _prefixIconSlot;
  }
  if (_suffixIconSlot) {
    if (_suffixIcon && _suffixIcon->parentWidget() == _suffixIconSlot) _suffixIcon->setParent(_box);
    delete _suffixIconSlot;
  }

  const bool multi = countsAsMultiline();
  const int vertical = multi ? kMultiLinePadding : kSingleLinePadding;
  // The icon slots sit at the box's edges; the text keeps its own padding.
  _boxLayout->setContentsMargins(_prefixIcon ? 0 : kHorizontalPadding, 0,
                                 _suffixIcon ? 0 : kHorizontalPadding, 0);
  const Qt::Alignment iconAlign = multi ? Qt::AlignTop : Qt::AlignVCenter;
  if (_prefixIcon) {
    _prefixIconSlot = iconSlot(_prefixIcon, _box);
    _boxLayout->addWidget(_prefixIconSlot, 0, iconAlign);
  }
  if (_prefix) {
    _prefix->setParent(_box);
    _boxLayout->addWidget(_prefix, 0, iconAlign);
    _boxLayout->addSpacing(4);
  }
  _boxLayout->addWidget(editor(), 1);
  if (_line) _line->setContentsMargins(0, vertical, 0, vertical);
  if (_suffix) {
    _suffix->setParent(_box);
    _boxLayout->addSpacing(4);
    _boxLayout->addWidget(_suffix, 0, iconAlign);
  }
  if (_suffixIcon) {
    _suffixIconSlot = iconSlot(_suffixIcon, _box);
    _boxLayout->addWidget(_suffixIconSlot, 0, iconAlign);
  }
  for (QWidget* w : {_prefix.data(), _suffix.data(), _prefixIconSlot.data(), _suffixIconSlot.data()})
    if (w) w->show();
  updateEditorHeight();
}

// Editor -----------------------------------------------------------------------------------------

void FormInput::buildEditor() {
  const QString current = (_line || _plain) ? text() : QString();
  const bool hadFocus = editorHasFocus();
  watchOutsidePresses(false);
  if (_line) {
    _line->removeEventFilter(this);
    _line->deleteLater();
    _line->hide();
    _line = nullptr;
  }
  if (_plain) {
    _plain->viewport()->removeEventFilter(this);
    _plain->removeEventFilter(this);
    _plain->deleteLater();
    _plain->hide();
    _plain = nullptr;
  }

  QFont f = font();
  f.setPixelSize(kTextPixelSize);
  if (countsAsMultiline()) {
    _plain = new QPlainTextEdit(_box);
    _plain->setObjectName(QStringLiteral("form_input_editor"));
    _plain->setFont(f);
    _plain->setFrameShape(QFrame::NoFrame);
    _plain->setTabChangesFocus(true);
    _plain->setPlainText(current);
    _plain->setReadOnly(_readOnly);
    _plain->document()->setDocumentMargin(0);
    _plain->installEventFilter(this);
    _plain->viewport()->installEventFilter(this);
    connect(_plain, &QPlainTextEdit::textChanged, this, [this] {
      updateEditorHeight();
      const QString t = _plain->toPlainText();
      if (_onChanged) _onChanged(t);
      emit changed(t);
    });
  } else {
    _line = new QLineEdit(_box);
    _line->setObjectName(QStringLiteral("form_input_editor"));
    _line->setFont(f);
    _line->setFrame(false);
    _line->setText(current);
    _line->setReadOnly(_readOnly);
    _line->setEchoMode(_obscure ? QLineEdit::Password : QLineEdit::Normal);
    _line->installEventFilter(this);
    connect(_line, &QLineEdit::textChanged, this, [this](const QString& t) {
      if (_onChanged) _onChanged(t);
      emit changed(t);
    });
  }
  setFocusProxy(editor());
  applyInputHints();
  applyStyle();
  rebuildDecorations();
  editor()->show();
  if (hadFocus) editor()->setFocus();
}

void FormInput::applyInputHints() {
  Qt::InputMethodHints hints = Qt::ImhNone;
  switch (_keyboardType) {
    case FormKeyboardType::number: hints |= Qt::ImhDigitsOnly; break;
    case FormKeyboardType::decimal: hints |= Qt::ImhFormattedNumbersOnly; break;
    case FormKeyboardType::phone: hints |= Qt::ImhDialableCharactersOnly; break;
    case FormKeyboardType::email: hints |= Qt::ImhEmailCharactersOnly; break;
    case FormKeyboardType::url: hints |= Qt::ImhUrlCharactersOnly; break;
    case FormKeyboardType::text:
    case FormKeyboardType::multiline: break;
  }
  if (_capitalization == FormTextCapitalization::characters) hints |= Qt::ImhUppercaseOnly;
  if (_capitalization == FormTextCapitalization::none) hints |= Qt::ImhNoAutoUppercase;
  if (_obscure) hints |= Qt::ImhSensitiveData | Qt::ImhNoPredictiveText;
  editor()->setInputMethodHints(hints);
  if (_line) _line->setPlaceholderText(effectiveHint());
  if (_plain) _plain->setPlaceholderText(effectiveHint());
  // What a screen reader hears for the editor: the label, else the caption standing outside the
  // field, the hint last.
  const QString caption = kit::fieldCaption(this);
  editor()->setAccessibleName(!_label.isEmpty() ? _label : !caption.isEmpty() ? caption : effectiveHint());
}

void FormInput::applyStyle() {
  if (!_box) return;
  _box->fill = fillColor();
  _box->border = currentBorderColor();
  const QString errorSheet = QStringLiteral("color: %1;").arg(cssColor(errorTextColor()));
  if (_errorLabel && _errorLabel->styleSheet() != errorSheet) _errorLabel->setStyleSheet(errorSheet);
  _box->radius = _radius;
  _box->update();

  QColor text = textColor();
  // A disabled field's text is dimmed.
  if (!isEnabled()) text = ColorsConfig::withAlpha(text, 0.5);
  const QColor primary = ColorsConfig::dynamicPrimary();
  QWidget* ed = editor();
  if (!ed) return;
  // The editor is see-through: the box paints the fill and the outline.
  const QString sheet =
      QStringLiteral(
          "%1 { background: transparent; border: none; padding: %5px 0px; margin: 0; color: %2;"
          " selection-background-color: %3; selection-color: %4; }")
          .arg(_line ? QStringLiteral("QLineEdit") : QStringLiteral("QPlainTextEdit"), cssColor(text),
               cssColor(ColorsConfig::withAlpha(primary, 0.35)), cssColor(text))
          .arg(_line ? 0 : kMultiLinePadding);
  ed->setStyleSheet(sheet);
  QPalette p = ed->palette();
  p.setColor(QPalette::Text, text);
  ed->setPalette(p);
  applyHintColor();
}

void FormInput::applyHintColor() {
  QWidget* ed = editor();
  if (!ed) return;
  // A style sheet's text colour makes the hint that colour at half opacity each time it polishes
  // the editor; the hint is set back to its own colour after every palette change.
  const QColor hint = hintTextColor();
  QPalette p = ed->palette();
  bool same = true;
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    same = same && p.color(group, QPalette::PlaceholderText) == hint;
  if (same) return;
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    p.setColor(group, QPalette::PlaceholderText, hint);
  ed->setPalette(p);
}

void FormInput::updateEditorHeight() {
  if (!_box) return;
  const int line = lineHeightPx();
  if (_line) {
    const int vertical = kSingleLinePadding;
    _line->setFixedHeight(line + 2 * vertical);
    _box->setMinimumHeight(std::max(kSingleLineMinHeight, line + 2 * vertical));
    _box->setMaximumHeight(QWIDGETSIZE_MAX);
    return;
  }
  const int vertical = kMultiLinePadding;
  _box->setMinimumHeight(0);
  _plain->setVerticalScrollBarPolicy(_multiline ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
  _plain->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  const QFontMetrics fm(_plain->font());
  const int rowHeight = std::max(line, fm.lineSpacing());
  int rows = 0;
  if (_multiline) {
    // Grows with its text, never below the asked line count.
    const int width = std::max(1, _plain->viewport()->width());
    int textRows = 0;
    for (QTextBlock block = _plain->document()->begin(); block.isValid(); block = block.next()) {
      const int blockWidth = fm.horizontalAdvance(block.text());
      textRows += std::max(1, (blockWidth + width - 1) / width);
    }
    rows = std::max({1, _maxLines, textRows});
  } else {
    rows = std::max(1, _maxLines);
  }
  _plain->setFixedHeight(rows * rowHeight + 2 * vertical + 2);
  updateGeometry();
}

bool FormInput::editorHasFocus() const {
  const QWidget* ed = editor();
  return ed && ed->hasFocus();
}

// Events -----------------------------------------------------------------------------------------

// Watches the application's presses while the field has the focus; a press outside the field in
// the same window takes the focus away.
class FormInputOutsideWatcher : public QObject {
 public:
  explicit FormInputOutsideWatcher(FormInput* input) : QObject(input), _input(input) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::MouseButtonPress || !watched->isWidgetType()) return false;
    auto* target = static_cast<QWidget*>(watched);
    const bool inside = target == _input || _input->isAncestorOf(target);
    if (!inside && target->window() == _input->window()) {
      QWidget* ed = _input->editor();
      if (ed && QApplication::focusWidget() == ed) ed->clearFocus();
    }
    return false;
  }

 private:
  FormInput* _input;
};

void FormInput::watchOutsidePresses(bool on) {
  if (on == _watchingPresses) return;
  _watchingPresses = on;
  if (!qApp) return;
  if (on) {
    if (!_outsideWatcher) _outsideWatcher = new FormInputOutsideWatcher(this);
    qApp->installEventFilter(_outsideWatcher);
  } else if (_outsideWatcher) {
    qApp->removeEventFilter(_outsideWatcher);
  }
}

bool FormInput::eventFilter(QObject* watched, QEvent* event) {
  QWidget* ed = editor();
  const bool onEditor = ed && (watched == ed || (_plain && watched == _plain->viewport()));

  if (!onEditor) return QWidget::eventFilter(watched, event);

  switch (event->type()) {
    case QEvent::KeyPress: {
      if (!ed->isEnabled()) break;
      auto* key = static_cast<QKeyEvent*>(event);
      const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
      // Enter is the field's own only when it has a submit action; otherwise it goes on to the
      // dialog the field sits in (its default action).
      if (enter && _line && hasSubmitAction()) {
        // Act on the key-down only; a held Enter does not submit again.
        if (!key->isAutoRepeat()) {
          const QString t = _line->text();
          if (_onSubmitted) _onSubmitted(t);
          emit submitted(t);
        }
        return true;
      }
      break;
    }
    case QEvent::FocusIn:
      if (_unfocusOnTapOutside) watchOutsidePresses(true);
      applyStyle();
      break;
    case QEvent::FocusOut:
      watchOutsidePresses(false);
      applyStyle();
      break;
    case QEvent::MouseButtonPress:
      if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && isEnabled()) {
        if (_onTap) _onTap();
        emit tapped();
      }
      break;
    case QEvent::Resize:
      if (_plain && _multiline && watched == _plain->viewport()) updateEditorHeight();
      break;
    case QEvent::PaletteChange:
      if (watched == ed) applyHintColor();
      break;
    default: break;
  }
  return QWidget::eventFilter(watched, event);
}

void FormInput::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (_autofocus && !_autofocusDone) {
    _autofocusDone = true;
    editor()->setFocus(Qt::OtherFocusReason);
  }
}

void FormInput::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::EnabledChange || event->type() == QEvent::PaletteChange) applyStyle();
}

}  // namespace tavoro
