// Part of every test program built with the kit: its QApplication gets the kit's keyboard
// conventions, as the app's does at start-up, so widget tests press buttons and dialogs the way
// the app does.
#include "test_registry.h"

#include "widgets/shared/keyboard_conventions.h"

namespace {
const bool kitKeyboardConventionsSetUp =
    tavoro::test::setWidgetsAppSetup(&tavoro::kit::KeyboardConventions::install);
}  // namespace
