// The desktop's keys for buttons, dialogs and sheets, in one place for the whole application:
//
// - Enter and Return press the focused button (Space already does, through the button itself).
//   A disabled or busy button does nothing; a check box or radio button leaves Enter to its dialog.
// - In an overlay route (dialog, sheet, side panel, full page), Enter that no widget used presses
//   the route's default action (`setDefaultAction`). It does not when the focus is in a multi-line
//   text field, in an item view (Enter activates its row), in a single-line field that has an
//   Enter action of its own (its returnPressed is connected, or a FormInput submit action) or in
//   a part of the form that keeps Enter from the default (`setEnterPressesNoDefault`).
// - A held Enter's auto-repeat presses nothing (a multi-line field still gets it).
//
// Escape stays with the overlay layer (OverlayHost::setEscapeHandler).
#pragma once

#include <QObject>

class QAbstractButton;
class QKeyEvent;
class QWidget;

namespace tavoro {
class OverlayRoute;
}

namespace tavoro::kit {

class KeyboardConventions : public QObject {
  Q_OBJECT
 public:
  // Puts the conventions on the running QApplication; later calls do nothing.
  static void install();
  static bool isInstalled();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit KeyboardConventions(QObject* parent);
  // Enter reached `route` unused: presses its default action when the focus allows it.
  bool pressRouteDefault(OverlayRoute* route, QKeyEvent* key);
};

// Names `button` the default action of the dialog or sheet it is shown in (on: Enter presses
// it); off takes the name away. The route finds it when Enter comes, so the button may be made
// before its dialog opens.
void setDefaultAction(QAbstractButton* button, bool on = true);
bool isDefaultAction(const QAbstractButton* button);
// Enter with the focus in `widget` (or in what it holds) presses no default action: for forms
// whose field must not submit by itself. Off gives the default back.
void setEnterPressesNoDefault(QWidget* widget, bool on = true);
// The default action that Enter presses inside `scope`: the first visible named button, or null.
QAbstractButton* defaultActionIn(const QWidget* scope);
// Whether a press would run the button now: enabled and, for the kit's buttons, not busy and
// with an action.
bool isPressable(const QAbstractButton* button);

}  // namespace tavoro::kit
