/*
 * Chooses per platform how engine and plugin symbols become visible across library boundaries.
 */
#pragma once

#if defined(_WIN32)
#  if defined(TAVORO_ENGINE_BUILDING)
#    define TAVORO_ENGINE_EXPORT __declspec(dllexport)
#  else
#    define TAVORO_ENGINE_EXPORT __declspec(dllimport)
#  endif
/* Exports even in builds where the engine macro means import. */
#  define TAVORO_PLUGIN_EXPORT __declspec(dllexport)
#else
#  define TAVORO_ENGINE_EXPORT __attribute__((visibility("default")))
#  define TAVORO_PLUGIN_EXPORT __attribute__((visibility("default")))
#endif
