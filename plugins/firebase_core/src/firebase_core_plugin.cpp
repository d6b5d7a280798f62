#include "firebase_core/firebase_core_plugin.h"

#include "tavoro/engine/method_channel.h"

extern "C" void FirebaseCorePluginRegisterWithRegistrar(tavoro::engine::PluginRegistrar* registrar) {
  auto channel = std::make_shared<tavoro::engine::MethodChannel>(registrar->messenger(),
                                                                 QStringLiteral("tavoro/firebase_core"));
  channel->setMethodCallHandler([](const tavoro::engine::MethodCall&, tavoro::engine::MethodResultSink result) {
    result.notImplemented();
  });
}
