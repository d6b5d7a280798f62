#pragma once

#include "tavoro/engine/engine.h"

// Registration name of the plugin with the engine.
inline constexpr char kFileSelectorPluginName[] = "FileSelectorPlugin";

extern "C" TAVORO_PLUGIN_EXPORT void FileSelectorPluginRegisterWithRegistrar(tavoro::engine::PluginRegistrar* registrar);
