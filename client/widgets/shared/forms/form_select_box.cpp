/*
 * Draws the bordered box from two labels and an expand mark, and sends a mouse release or a key
 * press through one `_tap()` to the caller's callback. The frame's border depends on its object
 * name, so the name is changed only together with the style sheet.
 */
#include "widgets/shared/forms/form_select_box.h"

#include "app/config/colors_config.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/label_factory.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace tavoro {

FormSelectBox::FormSelectBox(std::function<void()> onTap, QWidget* parent) : QFrame(parent), _onTap(std::move(onTap)) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  setFrameShape(QFrame::NoFrame);
  setAttribute(Qt::WA_StyledBackground, true);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 10, 10, 10);
  auto* texts = new QVBoxLayout();
  texts->setSpacing(2);
  _value = new QLabel(this);
  _value->setObjectName(QStringLiteral("select_box_value"));
  _value->setWordWrap(true);
  _note = new QLabel(this);
  _note->setObjectName(QStringLiteral("select_box_note"));
  _note->setWordWrap(true);
  _note->hide();
  texts->addWidget(_value);
  texts->addWidget(_note);
  row->addLayout(texts, 1);
  auto* expand = new AppIconView(AppIcon::chevronDown, 20, this);
  expand->setColor(ColorsConfig::dynamicTextSecondary());
  row->addWidget(expand, 0, Qt::AlignVCenter);
  setSemanticsIdentifier(QStringLiteral("select_box"));
}

// The selector carries the name so that the border stays off the labels inside, which are QFrames
// too. Calling `setObjectName` alone would leave the sheet matching the old name and the border
// would vanish.
void FormSelectBox::setSemanticsIdentifier(const QString& identifier) {
  setObjectName(identifier);
  setStyleSheet(QStringLiteral("QFrame#%1 { border: 1px solid %2; border-radius: 10px; }")
                    .arg(identifier, ColorsConfig::dynamicInputBorder().name()));
}

void FormSelectBox::setValue(const QString& text, const QString& placeholder) {
  _placeholder = text.isEmpty();
  QFont font = _value->font();
  font.setPixelSize(14);
  font.setItalic(_placeholder);
  font.setWeight(_placeholder ? QFont::Normal : QFont::DemiBold);
  _value->setFont(font);
  _value->setText(_placeholder ? placeholder : text);
  setLabelColor(_value, _placeholder ? ColorsConfig::dynamicTextSecondary() : ColorsConfig::dynamicTextPrimary());
  // At most two lines of the choice.
  _value->setMaximumHeight(2 * QFontMetrics(font).lineSpacing() + 2);
  setAccessibleName(_value->text());
}

void FormSelectBox::setNote(const QString& note, const QColor& colour) {
  QFont font = _note->font();
  font.setPixelSize(12);
  _note->setFont(font);
  _note->setText(note);
  setLabelColor(_note, colour.isValid() ? colour : ColorsConfig::dynamicTextSecondary());
  _note->setVisible(!note.isEmpty());
}

// An empty callback is allowed: the box then does nothing when tapped.
void FormSelectBox::_tap() {
  if (isEnabled() && _onTap) _onTap();
}

// Acting on release lets the user cancel by dragging out of the box before letting go.
void FormSelectBox::mouseReleaseEvent(QMouseEvent* event) {
  QFrame::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) _tap();
}

void FormSelectBox::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // The key is used up here even when the box has no callback, so Enter does not go on to a
    // parent such as a dialog.
    _tap();
    return;
  }
  QFrame::keyPressEvent(event);
}

}  // namespace tavoro
