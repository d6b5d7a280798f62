/*
 * Connects the engine to its plugins by handing each register function a registrar fetched under
 * that plugin's name. EngineHostWindow calls this once it has checked that the engine exists,
 * since the pointer is dereferenced without a test. A further plugin needs both its include and
 * its call here.
 */
#include "plugin_registrant.h"

#include "bluetooth_printer/bluetooth_printer_plugin.h"
#include "desktop_drop/desktop_drop_plugin.h"
#include "file_selector/file_selector_plugin.h"
#include "firebase_core/firebase_core_plugin.h"
#include "gallery_saver/gallery_saver_plugin.h"
#include "permission_requester/permission_requester_plugin.h"
#include "printing/printing_plugin.h"
#include "timezone/timezone_plugin.h"
#include "url_launcher/url_launcher_plugin.h"

void registerAllPlugins(tavoro::engine::Engine* engine) {
  auto& registry = engine->pluginRegistry();
  DesktopDropPluginRegisterWithRegistrar(registry.registrarForPlugin(kDesktopDropPluginName));
  FileSelectorPluginRegisterWithRegistrar(registry.registrarForPlugin(kFileSelectorPluginName));
  FirebaseCorePluginRegisterWithRegistrar(registry.registrarForPlugin(kFirebaseCorePluginName));
  TimezonePluginRegisterWithRegistrar(registry.registrarForPlugin(kTimezonePluginName));
  GallerySaverPluginRegisterWithRegistrar(registry.registrarForPlugin(kGallerySaverPluginName));
  // This call and the printing one below set up only a deferred channel, so neither backend
  // library is loaded during registration.
  PermissionRequesterPluginRegisterWithRegistrar(
      registry.registrarForPlugin(kPermissionRequesterPluginName));
  BluetoothPrinterPluginRegisterWithRegistrar(
      registry.registrarForPlugin(kBluetoothPrinterPluginName));
  PrintingPluginRegisterWithRegistrar(registry.registrarForPlugin(kPrintingPluginName));
  UrlLauncherPluginRegisterWithRegistrar(registry.registrarForPlugin(kUrlLauncherPluginName));
}
