#pragma once

#include "tavoro/engine/engine.h"

// Registration name of the plugin with the engine.
inline constexpr char kPrintingPluginName[] = "PrintingPlugin";

extern "C" TAVORO_PLUGIN_EXPORT void PrintingPluginRegisterWithRegistrar(tavoro::engine::PluginRegistrar* registrar);
