#pragma once

#include "tavoro/engine/engine.h"

// Registration name of the plugin with the engine.
inline constexpr char kFirebaseCorePluginName[] = "FirebaseCorePlugin";

extern "C" TAVORO_PLUGIN_EXPORT void FirebaseCorePluginRegisterWithRegistrar(tavoro::engine::PluginRegistrar* registrar);
