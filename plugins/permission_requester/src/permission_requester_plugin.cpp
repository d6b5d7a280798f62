// The permissions channel. The camera check (multimedia) lives in the backend library, loaded on
// the first call.
#include "permission_requester/permission_requester_plugin.h"

#include "tavoro/plugins/deferred_plugin.h"

extern "C" void PermissionRequesterPluginRegisterWithRegistrar(
    tavoro::engine::PluginRegistrar* registrar) {
  tavoro::plugins::registerPlugin<tavoro::plugins::DeferredChannelPlugin>(
      registrar, QStringLiteral("tavoro/permissions"),
      QStringLiteral("libpermission_requester_backend.so"), "tavoro_permission_backend_create");
}
