#include "bluetooth_printer/bluetooth_printer_plugin.h"

#include "tavoro/engine/method_channel.h"

extern "C" void BluetoothPrinterPluginRegisterWithRegistrar(tavoro::engine::PluginRegistrar* registrar) {
  auto channel = std::make_shared<tavoro::engine::MethodChannel>(registrar->messenger(),
                                                                 QStringLiteral("tavoro/bluetooth_printer"));
  channel->setMethodCallHandler([](const tavoro::engine::MethodCall&, tavoro::engine::MethodResultSink result) {
    result.notImplemented();
  });
}
