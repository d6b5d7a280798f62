// The Bluetooth thermal-printer bridge. This platform offers no Bluetooth printing: the plugin is
// registered so the app finds the channel, and every question gets the honest answer.
#include "bluetooth_printer/bluetooth_printer_plugin.h"

#include "tavoro/plugins/channel_plugin.h"

namespace tavoro::plugins {
namespace {

class BluetoothPrinterPlugin final : public ChannelPlugin {
 public:
  explicit BluetoothPrinterPlugin(engine::PluginRegistrar& registrar)
      : ChannelPlugin(registrar.messenger(), QStringLiteral("tavoro/bluetooth_printer")) {}

 protected:
  void handleCall(const engine::MethodCall& call, engine::MethodResultSink result) override {
    const QString& m = call.method;
    if (m == QLatin1String("isAvailable") || m == QLatin1String("isEnabled")) {
      result.success(false);
    } else if (m == QLatin1String("pairedDevices")) {
      result.success(QCborArray());
    } else if (m == QLatin1String("connect") || m == QLatin1String("writeBytes") ||
               m == QLatin1String("disconnect")) {
      result.error(QStringLiteral("unavailable"),
                   QStringLiteral("Bluetooth printing is not available on this platform"));
    } else {
      result.notImplemented();
    }
  }
};

}  // namespace
}  // namespace tavoro::plugins

extern "C" void BluetoothPrinterPluginRegisterWithRegistrar(
    tavoro::engine::PluginRegistrar* registrar) {
  tavoro::plugins::registerPlugin<tavoro::plugins::BluetoothPrinterPlugin>(registrar);
}
