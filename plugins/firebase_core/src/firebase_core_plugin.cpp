// Firebase core, linked into the program. The app never initialises Firebase; the channel exists
// so that a call gets a clear refusal instead of silence.
#include "firebase_core/firebase_core_plugin.h"

#include "tavoro/plugins/channel_plugin.h"

namespace tavoro::plugins {
namespace {

class FirebaseCorePlugin final : public ChannelPlugin {
 public:
  explicit FirebaseCorePlugin(engine::PluginRegistrar& registrar)
      : ChannelPlugin(registrar.messenger(), QStringLiteral("tavoro/firebase_core")) {}

 protected:
  void handleCall(const engine::MethodCall& call, engine::MethodResultSink result) override {
    if (call.method == QLatin1String("initializeCore"))
      result.error(QStringLiteral("unavailable"),
                   QStringLiteral("Firebase is not available in this build"));
    else
      result.notImplemented();
  }
};

}  // namespace
}  // namespace tavoro::plugins

extern "C" void FirebaseCorePluginRegisterWithRegistrar(
    tavoro::engine::PluginRegistrar* registrar) {
  tavoro::plugins::registerPlugin<tavoro::plugins::FirebaseCorePlugin>(registrar);
}
