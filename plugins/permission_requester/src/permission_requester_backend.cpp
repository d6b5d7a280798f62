// Permissions on the desktop. There is no prompt to show: the camera counts as granted when the
// system has one, every other permission as denied.

#include <QCameraDevice>
#include <QMediaDevices>

#include "tavoro/plugins/channel_plugin.h"

namespace tavoro::plugins {
namespace {

const QString kGranted = QStringLiteral("granted");
const QString kDenied = QStringLiteral("denied");

QString permissionStatus(const QString& permission) {
  if (permission == QLatin1String("camera"))
    return QMediaDevices::videoInputs().isEmpty() ? kDenied : kGranted;
  return kDenied;
}

class PermissionRequesterPlugin final : public ChannelPlugin {
 public:
  explicit PermissionRequesterPlugin(engine::PluginRegistrar& registrar)
      : ChannelPlugin(registrar.messenger(), QStringLiteral("tavoro/permissions")) {}

 protected:
  // checkPermissionStatus {permission: text} → status text;
  // requestPermissions {permissions: [text…]} → map permission → status.
  void handleCall(const engine::MethodCall& call, engine::MethodResultSink result) override {
    if (call.method == QLatin1String("checkPermissionStatus")) {
      const auto permission = call.stringArg(u"permission");
      if (!permission)
        return answerBadArgs(result, QStringLiteral("\"permission\" must be a text"));
      result.success(permissionStatus(*permission));
    } else if (call.method == QLatin1String("requestPermissions")) {
      const QCborValue list = call.arg(u"permissions");
      if (!list.isArray())
        return answerBadArgs(result, QStringLiteral("\"permissions\" must be a list of texts"));
      QCborMap statuses;
      for (const QCborValue& p : list.toArray()) {
        if (!p.isString())
          return answerBadArgs(result, QStringLiteral("\"permissions\" must be a list of texts"));
        statuses.insert(p.toString(), permissionStatus(p.toString()));
      }
      result.success(statuses);
    } else {
      result.notImplemented();
    }
  }
};

}  // namespace
}  // namespace tavoro::plugins

// Made by the permission plugin on its first call.
extern "C" TAVORO_PLUGIN_EXPORT tavoro::plugins::ChannelPlugin* tavoro_permission_backend_create(
    tavoro::engine::PluginRegistrar* registrar) {
  return new tavoro::plugins::PermissionRequesterPlugin(*registrar);
}
