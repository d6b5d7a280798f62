/*
 * Builds a display page and an editor page once, in one stack, and switches between them rather
 * than rebuilding widgets. A left click on the display enters editing; an accepted save or a
 * cancel goes back to page 0. `_params` holds what the screen last passed, `_editing` says whether
 * the box's text belongs to the user, and `_error` holds the validator's last refusal. The two
 * apply methods restyle the pages from that state, so a change to it has to be followed by the
 * matching one. Saving leaves the displayed value alone: a new one arrives only through
 * `setParams`.
 */
#include "widgets/shared/edit_in_place/edit_in_place_text.h"

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "widgets/shared/edit_in_place/edit_in_place_inline_button.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/selection/non_selectable.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QStackedLayout>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavoro {

EditInPlaceText::EditInPlaceText(EditInPlaceTextParams params, QWidget* parent)
    : QWidget(parent), _params(std::move(params)) {
  setObjectName(QStringLiteral("edit_in_place_text"));
  _stack = new QStackedLayout(this);
  _stack->setContentsMargins(0, 0, 0, 0);

  // Display mode: the value (or the hint) and a grey pencil, only as wide as its content.
  auto* displayPage = new QWidget(this);
  auto* displayRow = new QHBoxLayout(displayPage);
  displayRow->setContentsMargins(0, 0, 0, 0);
  _display = new QWidget(displayPage);
  _display->setCursor(Qt::PointingHandCursor);
  _display->installEventFilter(this);
  auto* line = new QHBoxLayout(_display);
  line->setContentsMargins(0, 2, 0, 2);
  line->setSpacing(6);
  _displayLabel = new QLabel(_display);
  _displayLabel->setWordWrap(true);
  _displayLabel->setTextFormat(Qt::PlainText);
  _displayIcon = new AppIconView(AppIcon::edit, 14, _display);
  QColor grey = QColor::fromRgba(0xFF6B7280);
  grey.setAlphaF(0.6);
  _displayIcon->setColor(grey);
  line->addWidget(_displayLabel, 1);
  line->addWidget(_displayIcon, 0, Qt::AlignVCenter);
  // Aligned left, the click area keeps its content's width; a click in the stretch beside it lands
  // on the page, which has no filter, and does not start editing.
  displayRow->addWidget(_display, 0, Qt::AlignLeft | Qt::AlignVCenter);
  displayRow->addStretch(1);
  NonSelectable::apply(_display, true);
  _stack->addWidget(displayPage);

  // Edit mode: box, 4 px, Save, 2 px, Cancel, all one height; the error under the box.
  _editor = new QWidget(this);
  auto* column = new QVBoxLayout(_editor);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  auto* row = new QHBoxLayout();
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  // The kind of box is chosen here once: a later `setParams` with other line limits does not swap
  // it.
  if (maxLines() > 1) {
    _area = new QPlainTextEdit(_editor);
    // Tab moves on to the Save button instead of typing a tab character.
    _area->setTabChangesFocus(true);
    _area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    _area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _area->setPlainText(_params.value);
    _area->setPlaceholderText(_params.hint);
    // QPlainTextEdit has no returnPressed signal, so Enter is caught in `eventFilter`; the
    // single-line box uses its signal.
    _area->installEventFilter(this);
    connect(_area, &QPlainTextEdit::textChanged, this, &EditInPlaceText::fitLines);
    row->addWidget(_area, 1);
  } else {
    _line = new QLineEdit(_editor);
    _line->setText(_params.value);
    _line->setPlaceholderText(_params.hint);
    connect(_line, &QLineEdit::returnPressed, this, &EditInPlaceText::save);
    row->addWidget(_line, 1);
  }
  row->addSpacing(4);
  _save = editInPlaceInlineButton(_editor, AppIcon::check, 0xFF4CAF50, QStringLiteral("Save"), 36);
  row->addWidget(_save);
  row->addSpacing(2);
  _cancel = editInPlaceInlineButton(_editor, AppIcon::close, 0xFFF44336, QStringLiteral("Cancel"), 36);
  row->addWidget(_cancel);
  column->addLayout(row);
  _errorLabel = new QLabel(_editor);
  _errorLabel->setObjectName(QStringLiteral("edit_in_place_text_error"));
  _errorLabel->setWordWrap(true);
  _errorLabel->hide();
  column->addWidget(_errorLabel);
  _stack->addWidget(_editor);
  QFont boxFont = QApplication::font();
  boxFont.setPixelSize(14);
  // Set before `fitLines` runs below, since the height is computed from the box's font.
  input()->setFont(boxFont);

  connect(_save, &QToolButton::clicked, this, &EditInPlaceText::save);
  connect(_cancel, &QToolButton::clicked, this, &EditInPlaceText::cancel);
  // Colours are baked into the style sheets as text, so a theme change has to write them again.
  kit::onThemeChange(this, [this] {
    applyDisplay();
    applyEditor();
  });
  applyDisplay();
  applyEditor();
  fitLines();
}

EditInPlaceText::~EditInPlaceText() = default;

int EditInPlaceText::minLines() const { return qMax(1, _params.minLines.value_or(1)); }
// Never below minLines: 3 and none give 3, 3 and 2 give 3. With neither set the result is 1, which
// selects the single-line box.
int EditInPlaceText::maxLines() const { return qMax(minLines(), _params.maxLines.value_or(minLines())); }

// Exactly one of the two boxes exists once the constructor has made its choice; calling this
// earlier would return null.
QWidget* EditInPlaceText::input() const { return _area ? static_cast<QWidget*>(_area) : _line; }

QString EditInPlaceText::text() const { return _area ? _area->toPlainText() : _line->text(); }

void EditInPlaceText::setText(const QString& text) {
  if (_area) {
    _area->setPlainText(text);
    _area->moveCursor(QTextCursor::End);
  } else {
    _line->setText(text);
  }
}

// While editing, the new value is still stored, so a later `cancel` restores the latest value and
// not the one editing began with. The validator and callback are replaced at once too.
void EditInPlaceText::setParams(EditInPlaceTextParams params) {
  _params = std::move(params);
  if (!_editing) setText(_params.value);
  applyDisplay();
  applyEditor();
}

// Does not reload the box: it opens with what it last held, which after a save is the typed text
// until `setParams` brings a value.
void EditInPlaceText::startEditing() {
  if (_editing) return;
  _editing = true;
  _error.reset();
  applyEditor();
  _stack->setCurrentWidget(_editor);
  // Focus after the box is shown, caret after the last character.
  QPointer<EditInPlaceText> self(this);
  QTimer::singleShot(0, this, [self] {
    // Checked again because save or cancel may have ended editing before this queued call runs.
    if (!self || !self->_editing) return;
    self->input()->setFocus(Qt::OtherFocusReason);
    if (self->_area) self->_area->moveCursor(QTextCursor::End);
    else self->_line->setCursorPosition(self->_line->text().size());
  });
}

void EditInPlaceText::save() {
  // Stops a second save, for example from a queued click after Enter has already closed the
  // editor.
  if (!_editing) return;
  const QString typed = text();
  if (_params.validator) {
    // A returned text refuses the value, even an empty one; none accepts it. On refusal the field
    // stays in edit mode with the typed text, and the callback is not called.
    if (std::optional<QString> message = _params.validator(typed)) {
      _error = *message;
      applyEditor();
      return;
    }
  }
  // Edit mode ends before the callback starts, because the task begins running at once: a
  // `setParams` made from inside it must find the box free to take the new value.
  _editing = false;
  _error.reset();
  applyEditor();
  _stack->setCurrentIndex(0);
  if (_params.onSave) {
    // The callback is passed by value, so the running task keeps its own copy if `setParams`
    // replaces `_params`.
    runDetached(holdEditInPlaceSave(_params.onSave, typed), QStringLiteral("saving an inline text"));
  }
}

void EditInPlaceText::cancel() {
  setText(_params.value);
  _editing = false;
  _error.reset();
  applyEditor();
  _stack->setCurrentIndex(0);
}

void EditInPlaceText::applyDisplay() {
  const bool empty = _params.value.isEmpty();
  _displayLabel->setText(empty ? _params.hint : _params.value);
  QFont f = QApplication::font();
  f.setPixelSize(14);
  f.setItalic(empty);
  _displayLabel->setFont(f);
  const QColor color = empty ? QColor::fromRgba(0xFF6B7280)
                             : QColor::fromRgba(kit::isDark() ? 0xFFE0E0E0 : 0xFF1F2933);
  // The style sheet carries the font too: a sheet on the label drops a font set beforehand.
  _displayLabel->setStyleSheet(QStringLiteral("QLabel { color: %1; background: transparent; font-size: 14px;%2 }")
                                   .arg(overlay::css(color), empty ? QStringLiteral(" font-style: italic;") : QString()));
  // Identifier "notes" names the display "notes" and the others "notes_input", "notes_save" and
  // "notes_cancel". An empty identifier counts as none. Since the editor's widgets are named here
  // too, both pages must exist before the first call.
  const QString id = _params.identifier.value_or(QString());
  _display->setObjectName(id.isEmpty() ? QStringLiteral("edit_in_place_text_display") : id);
  _display->setAccessibleName(id.isEmpty() ? _displayLabel->text() : id);
  input()->setObjectName(id.isEmpty() ? QStringLiteral("edit_in_place_text_input") : id + QStringLiteral("_input"));
  _save->setObjectName(id.isEmpty() ? QStringLiteral("edit_in_place_text_save") : id + QStringLiteral("_save"));
  _cancel->setObjectName(id.isEmpty() ? QStringLiteral("edit_in_place_text_cancel") : id + QStringLiteral("_cancel"));
}

void EditInPlaceText::applyEditor() {
  const bool dark = kit::isDark();
  const QString fill = dark ? QStringLiteral("#1E1E1E") : QStringLiteral("#FFFFFF");
  // An error colours the border with and without focus. Typing does not clear it; the next save,
  // cancel or start of editing does.
  const QString idle = _error ? QStringLiteral("#F44336") : QStringLiteral("#C8C8C8");
  const QString focus = _error ? QStringLiteral("#F44336")
                               : ColorsConfig::customPrimary().value_or(QColor::fromRgba(0xFF1B4444)).name();
  const QString text = dark ? QStringLiteral("#E0E0E0") : QStringLiteral("#1F2933");
  const QString kind = _area ? QStringLiteral("QPlainTextEdit") : QStringLiteral("QLineEdit");
  input()->setStyleSheet(QStringLiteral("%1 { background: %2; color: %3; border: 1px solid %4; border-radius: 14px;"
                                        " padding: 14px 16px; }"
                                        " %1:focus { border: 1px solid %5; }")
                             .arg(kind, fill, text, idle, focus));
  _errorLabel->setVisible(_error.has_value());
  _errorLabel->setText(_error.value_or(QString()));
  _errorLabel->setStyleSheet(QStringLiteral("QLabel { color: #F44336; font-size: 12px; }"));
}

void EditInPlaceText::fitLines() {
  if (!_area) return;
  // Grows from minLines to maxLines with its text, then scrolls.
  const QFontMetrics fm(_area->font());
  int lines = 0;
  for (QTextBlock b = _area->document()->begin(); b.isValid(); b = b.next()) {
    // Wrapped lines count one by one, and a paragraph not laid out yet reports 0 and counts as 1.
    // A one-line paragraph and one wrapped to three lines make 4.
    lines += qMax(1, b.layout() ? b.layout()->lineCount() : 1);
  }
  // Has to come before the clamp, after which the count can no longer exceed the maximum.
  _area->setVerticalScrollBarPolicy(lines > maxLines() ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  lines = qBound(minLines(), lines, maxLines());
  // The 28 matches the 14 px top and bottom padding in `applyEditor`; change them together. Two
  // lines at a spacing of 17 with a document margin of 4 give 34 + 28 + 8 + 4 = 74 px.
  _area->setFixedHeight(lines * fm.lineSpacing() + 28 + 2 * int(_area->document()->documentMargin()) + 4);
}

bool EditInPlaceText::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _display && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    startEditing();
    return true;
  }
  if (watched == _area && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Enter saves; Shift+Enter starts a new line.
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !(key->modifiers() & Qt::ShiftModifier)) {
      save();
      // Swallowed even when the validator refuses, so Enter never adds a line break to the text.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace tavoro
