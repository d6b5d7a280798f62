#include "gallery_saver/gallery_saver_plugin.h"

#include "tavoro/engine/method_channel.h"

extern "C" void GallerySaverPluginRegisterWithRegistrar(tavoro::engine::PluginRegistrar* registrar) {
  auto channel = std::make_shared<tavoro::engine::MethodChannel>(registrar->messenger(),
                                                                 QStringLiteral("tavoro/gallery_saver"));
  channel->setMethodCallHandler([](const tavoro::engine::MethodCall&, tavoro::engine::MethodResultSink result) {
    result.notImplemented();
  });
}
