/*
 * Holds one process-wide messenger pointer, which it does not own and never deletes.
 */
#include "app/platform/app_messenger.h"

namespace tavoro {

namespace {
engine::BinaryMessenger* g_messenger = nullptr;
}

void AppMessenger::set(engine::BinaryMessenger* messenger) { g_messenger = messenger; }

engine::BinaryMessenger* AppMessenger::get() { return g_messenger; }

}  // namespace tavoro
