#pragma once

#include "tavoro/engine/engine.h"

// Registers the nine plugins with the engine, in their fixed order.
void registerAllPlugins(tavoro::engine::Engine* engine);
