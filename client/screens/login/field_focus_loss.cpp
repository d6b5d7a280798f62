/*
 * Calls a function when a form field's editor loses the keyboard focus, by means of an event
 * filter that is a child of the field and is deleted with it.
 */
#include "screens/login/field_focus_loss.h"

#include <QEvent>
#include <QFocusEvent>

#include "widgets/shared/forms/form_input.h"

namespace tavoro {

namespace {

class FocusLossWatch : public QObject {
 public:
  FocusLossWatch(FormInput* input, std::function<void()> onLeave)
      : QObject(input), _onLeave(std::move(onLeave)) {
    input->editor()->installEventFilter(this);
  }

 protected:
  // Only observes: the base class answer lets the event go on to the editor, which still needs it
  // for its own focus handling. An empty onLeave is skipped, since calling an empty std::function
  // throws.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusOut) {
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && _onLeave) _onLeave();
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> _onLeave;
};

}  // namespace

QObject* onFocusLoss(FormInput* input, std::function<void()> onLeave) {
  return new FocusLossWatch(input, std::move(onLeave));
}

}  // namespace tavoro
