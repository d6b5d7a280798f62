// What the window shows when start-up fails.
#pragma once

#include <exception>

namespace tavoro::engine {
class AppHost;
}

namespace tavoro {

// Puts a page saying that the app could not start into the host's view, in place of whatever
// start-up had built, and lets the engine show it. In development and staging the page also
// names the error.
void showStartupFailure(engine::AppHost& host, const std::exception_ptr& failure);

}  // namespace tavoro
