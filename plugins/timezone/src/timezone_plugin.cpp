// The device's time zone: its IANA id and the ids the system knows.
#include "timezone/timezone_plugin.h"

#include <QTimeZone>

#include "tavoro/plugins/channel_plugin.h"

namespace tavoro::plugins {
namespace {

class TimezonePlugin final : public ChannelPlugin {
 public:
  explicit TimezonePlugin(engine::PluginRegistrar& registrar)
      : ChannelPlugin(registrar.messenger(), QStringLiteral("tavoro/timezone")) {}

 protected:
  void handleCall(const engine::MethodCall& call, engine::MethodResultSink result) override {
    if (call.method == QLatin1String("getLocalTimezone")) {
      result.success(localTimezoneId());
    } else if (call.method == QLatin1String("getAvailableTimezones")) {
      QCborArray ids;
      for (const QByteArray& id : QTimeZone::availableTimeZoneIds())
        ids.append(QString::fromUtf8(id));
      result.success(ids);
    } else {
      result.notImplemented();
    }
  }

 private:
  // A system without a configured zone still gets a usable name.
  static QString localTimezoneId() {
    const QString id = QString::fromUtf8(QTimeZone::systemTimeZoneId()).trimmed();
    return id.isEmpty() ? QStringLiteral("UTC") : id;
  }
};

}  // namespace
}  // namespace tavoro::plugins

extern "C" void TimezonePluginRegisterWithRegistrar(tavoro::engine::PluginRegistrar* registrar) {
  tavoro::plugins::registerPlugin<tavoro::plugins::TimezonePlugin>(registrar);
}
