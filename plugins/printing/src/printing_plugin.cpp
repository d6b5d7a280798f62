#include "printing/printing_plugin.h"

#include "tavoro/engine/method_channel.h"

extern "C" void PrintingPluginRegisterWithRegistrar(tavoro::engine::PluginRegistrar* registrar) {
  auto channel = std::make_shared<tavoro::engine::MethodChannel>(registrar->messenger(),
                                                                 QStringLiteral("tavoro/printing"));
  channel->setMethodCallHandler([](const tavoro::engine::MethodCall&, tavoro::engine::MethodResultSink result) {
    result.notImplemented();
  });
}
