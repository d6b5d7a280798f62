#pragma once
// The app's side of the engine's messenger, for code that talks to the plugins. The entry point
// sets it once from its AppHost; tests set it from an engine of their own.
namespace tavoro::engine {
class BinaryMessenger;
}

namespace tavoro {

class AppMessenger {
public:
  static void set(engine::BinaryMessenger* messenger);
  // Null until the entry point (or a test) has set it.
  static engine::BinaryMessenger* get();
};

}  // namespace tavoro
