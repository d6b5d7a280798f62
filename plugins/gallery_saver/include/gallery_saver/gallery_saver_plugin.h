#pragma once

#include "tavoro/engine/engine.h"

// Registration name of the plugin with the engine.
inline constexpr char kGallerySaverPluginName[] = "GallerySaverPlugin";

extern "C" TAVORO_PLUGIN_EXPORT void GallerySaverPluginRegisterWithRegistrar(tavoro::engine::PluginRegistrar* registrar);
