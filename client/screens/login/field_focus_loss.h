// The sign-in road's forms check a field when the keyboard focus leaves it (Tab, a click
// elsewhere, a press outside the field), not while the user types.
#pragma once

#include <functional>

class QObject;

namespace tavoro {

class FormInput;

// Runs `onLeave` each time the focus leaves the field's editor. Focus that goes only because the
// window is deactivated or a popup opens does not count: the user has not left the field.
// The watch lives with the field. A field that still has the focus loses it when it is deleted,
// so an owner whose `onLeave` touches its own members deletes the returned watch in its
// destructor.
QObject* onFocusLoss(FormInput* input, std::function<void()> onLeave);

}  // namespace tavoro
