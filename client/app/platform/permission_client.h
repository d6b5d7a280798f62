#pragma once
// The system's permissions, reached through the permissions plugin ("tavoro/permissions"): the
// status of one permission and a request for several. "granted" and "limited" count as allowed.
// Swappable like PrintingClient (tests script their answers).
#include <QMap>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

namespace tavoro {

class PermissionClient {
 public:
  static inline const QString kCamera = QStringLiteral("camera");

  virtual ~PermissionClient();
  // The permission's status text ("granted", "denied", "limited", ...). Plugin errors are
  // StateErrors carrying the plugin's message.
  virtual QCoro::Task<QString> checkPermissionStatus(QString permission) = 0;
  // Asks for the permissions; each one's status after the request.
  virtual QCoro::Task<QMap<QString, QString>> requestPermissions(QStringList permissions) = 0;
  // The application's page of the system settings. False when the platform has none.
  virtual QCoro::Task<bool> openAppSettings() = 0;

  static bool isAllowed(const QString& status);

  // The plugin channel unless replaced.
  static PermissionClient& current();
  // Replaces it (null restores the default); the caller keeps ownership.
  static void setCurrent(PermissionClient* client);
};

// Calls "tavoro/permissions" on AppMessenger. Without a messenger the calls fail with
// "Permissions are not available". The desktop has no per-application settings page:
// `openAppSettings` only logs and answers false.
class ChannelPermissionClient : public PermissionClient {
 public:
  QCoro::Task<QString> checkPermissionStatus(QString permission) override;
  QCoro::Task<QMap<QString, QString>> requestPermissions(QStringList permissions) override;
  QCoro::Task<bool> openAppSettings() override;
};

}  // namespace tavoro
