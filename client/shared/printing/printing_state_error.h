#pragma once
// A refusal raised by printing: a printer that cannot be reached, a missing address, nothing to
// print. It is the app's StateError: its text form for the user is "Bad state: " followed by the
// message; `what()` and `errorText()` give the message alone.
#include "app/helpers/state_error.h"

namespace tavoro {

using PrintingStateError = StateError;

}  // namespace tavoro
