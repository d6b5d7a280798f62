#pragma once

#include "tavoro/engine/engine.h"

// Registration name of the plugin with the engine.
inline constexpr char kBluetoothPrinterPluginName[] = "BluetoothPrinterPlugin";

extern "C" TAVORO_PLUGIN_EXPORT void BluetoothPrinterPluginRegisterWithRegistrar(tavoro::engine::PluginRegistrar* registrar);
