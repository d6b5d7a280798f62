// The printing channel. Printing itself (print support and PDF rendering) lives in the backend
// library, loaded on the first call.
#include "printing/printing_plugin.h"

#include "tavoro/plugins/deferred_plugin.h"

extern "C" void PrintingPluginRegisterWithRegistrar(tavoro::engine::PluginRegistrar* registrar) {
  tavoro::plugins::registerPlugin<tavoro::plugins::DeferredChannelPlugin>(
      registrar, QStringLiteral("tavoro/printing"), QStringLiteral("libprinting_backend.so"),
      "tavoro_printing_backend_create");
}
