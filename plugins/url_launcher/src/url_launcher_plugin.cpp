#include "url_launcher/url_launcher_plugin.h"

#include "tavoro/engine/method_channel.h"

extern "C" void UrlLauncherPluginRegisterWithRegistrar(tavoro::engine::PluginRegistrar* registrar) {
  auto channel = std::make_shared<tavoro::engine::MethodChannel>(registrar->messenger(),
                                                                 QStringLiteral("tavoro/url_launcher"));
  channel->setMethodCallHandler([](const tavoro::engine::MethodCall&, tavoro::engine::MethodResultSink result) {
    result.notImplemented();
  });
}
