#include "widgets/shared/buttons/press_area.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLayout>

namespace tavoro {

PressArea::PressArea(QWidget* parent) : QAbstractButton(parent) {
  setFocusPolicy(Qt::TabFocus);
  setAttribute(Qt::WA_Hover);
}

QSize PressArea::sizeHint() const { return layout() ? layout()->sizeHint() : QAbstractButton::sizeHint(); }

QSize PressArea::minimumSizeHint() const {
  return layout() ? layout()->minimumSize() : QAbstractButton::minimumSizeHint();
}

void PressArea::paintEvent(QPaintEvent*) {}

void PressArea::keyPressEvent(QKeyEvent* event) {
  // Space is the button's own (pressed on the key, clicked on its release); Enter and Return
  // click at once, as a default button does.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat() &&
      (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    if (isEnabled()) click();
    event->accept();
    return;
  }
  QAbstractButton::keyPressEvent(event);
}

bool PressArea::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
      update();
      break;
    default:
      break;
  }
  return QAbstractButton::event(event);
}

}  // namespace tavoro
