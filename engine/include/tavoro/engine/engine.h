// The UI-engine embedding layer: what a host program creates (a view controller for a client
// size, from an `EngineProject`), what plugins register with (a registrar by plugin name), and
// what the app library receives at its entry point (an `AppHost`).
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tavoro/engine/export.h"
#include "tavoro/engine/messenger.h"

class QObject;
class QWidget;

namespace tavoro::engine {

// What the engine runs. Paths may be relative (resolved against the program's folder) and may use
// either '\' or '/' as separator.
struct EngineProject {
  std::wstring assetsPath;
  std::wstring icuDataPath;
  std::wstring appCodePath;
  std::string entrypoint;  // empty: the app's default entry point, "main"
  std::vector<std::string> entrypointArguments;
};

// A top-level window message as the host window receives it. A handler that returns a value has
// handled the message and the host does nothing more with it.
using TopLevelMessageHandler = std::function<std::optional<std::intptr_t>(
    void* window, unsigned message, std::uintptr_t wparam, std::intptr_t lparam)>;

class Engine;

class TAVORO_ENGINE_EXPORT PluginRegistrar {
 public:
  const QString& pluginName() const { return _name; }
  BinaryMessenger& messenger();
  // The engine's view, for plugins that work on it (drop target, dialog parent).
  QWidget* view() const;
  // Keeps a plugin object alive for the life of the engine.
  void addPlugin(std::unique_ptr<QObject> plugin);

 private:
  friend class PluginRegistry;
  PluginRegistrar(Engine& engine, QString name) : _engine(engine), _name(std::move(name)) {}
  Engine& _engine;
  QString _name;
};

class TAVORO_ENGINE_EXPORT PluginRegistry {
 public:
  // The registrar for `pluginName`; the same one for the same name.
  PluginRegistrar* registrarForPlugin(const QString& pluginName);
  // Plugin names in the order their registrars were first asked for.
  QStringList registeredPlugins() const;

 private:
  friend class Engine;
  explicit PluginRegistry(Engine& engine) : _engine(engine) {}
  Engine& _engine;
  std::vector<std::unique_ptr<PluginRegistrar>> _registrars;
};

// What the app's entry point receives.
class TAVORO_ENGINE_EXPORT AppHost {
 public:
  virtual ~AppHost();
  // Puts the app's root view into the engine's view (the host takes ownership).
  virtual void setRootView(QWidget* root) = 0;
  virtual QWidget* view() const = 0;
  virtual BinaryMessenger& messenger() = 0;
  virtual QString assetsDirectory() const = 0;
  virtual QString icuDataPath() const = 0;
  // The app has built its view: the engine renders a frame, and from then on renders on demand.
  virtual void firstFrameReady() = 0;
  // Runs once, after the next frame.
  virtual void addPostFrameCallback(std::function<void()> callback) = 0;
  // Runs whenever the engine reloads the system fonts.
  virtual void setFontReloadHandler(std::function<void()> handler) = 0;
  // Sees every top-level window message before the host window handles it.
  virtual void setTopLevelMessageHandler(TopLevelMessageHandler handler) = 0;
};

// The app library exports this entry point as "tavoro_entry_" + entry-point name.
using AppEntryPoint = void (*)(AppHost* host, const std::vector<std::string>* arguments);
inline constexpr const char* kEntryPointPrefix = "tavoro_entry_";

class TAVORO_ENGINE_EXPORT Engine {
 public:
  ~Engine();

  PluginRegistry& pluginRegistry();
  // The plugins' side of the messenger (the app holds the other side).
  BinaryMessenger& platformMessenger();
  BinaryMessenger& appMessenger();

  // Runs once, after the next frame is rendered.
  void setNextFrameCallback(std::function<void()> callback);
  void reloadSystemFonts();
  int fontReloadCount() const;
  // Number of frames rendered so far.
  int frameCount() const;

  QWidget* view() const;
  AppHost& appHost();

 private:
  friend class EngineViewController;
  friend class EngineView;
  friend class PluginRegistrar;
  friend class HostImpl;
  struct Private;
  Engine();
  std::unique_ptr<Private> d;
};

class TAVORO_ENGINE_EXPORT EngineView {
 public:
  QWidget* widget() const { return _widget; }
  // The view's native window handle as the host's window layer knows it.
  void* nativeWindow() const;
  // Asks for a frame; after the app's first frame one is rendered promptly.
  void forceRedraw();

 private:
  friend class EngineViewController;
  EngineView(Engine& engine, QWidget* widget) : _engine(engine), _widget(widget) {}
  Engine& _engine;
  QWidget* _widget;
};

class TAVORO_ENGINE_EXPORT EngineViewController {
 public:
  // Loads the app code and creates the engine and its view (physical size). When the app code
  // cannot be loaded or has no entry point, engine() and view() are null. The app's entry point
  // runs from the event loop, after the host has registered its plugins.
  EngineViewController(int width, int height, const EngineProject& project);
  ~EngineViewController();
  EngineViewController(const EngineViewController&) = delete;
  EngineViewController& operator=(const EngineViewController&) = delete;

  Engine* engine() const { return _engine.get(); }
  EngineView* view() const { return _view.get(); }
  // Why creation failed, when it did.
  const QString& errorString() const { return _error; }

  std::optional<std::intptr_t> handleTopLevelWindowProc(void* window, unsigned message,
                                                        std::uintptr_t wparam,
                                                        std::intptr_t lparam);

 private:
  std::unique_ptr<Engine> _engine;
  std::unique_ptr<EngineView> _view;
  QString _error;
};

// Starts loading the app's code, and the libraries it needs, on a worker thread and returns at
// once, so that the loading overlaps the toolkit's own start; the view controller then finds the
// code loaded. Made to be called as the program starts, before the application object exists;
// the worker loads once the toolkit has its platform plugin (EngineWaitForPlatformPlugin).
// Code the worker cannot load is left to the view controller, which reports it. (Linux; elsewhere
// this does nothing and the view controller loads the code.)
TAVORO_ENGINE_EXPORT void EnginePreloadAppCode(const std::wstring& appCodePath);
// For start-up work on a worker thread that loads libraries: returns once the toolkit has loaded
// its platform plugin, or after at most `limitMs` (true when the plugin was seen). A library
// load holds the system loader's lock, which the UI thread needs for that plugin early in the
// application object's construction; loads made after it no longer hold the UI thread up.
// (Linux; elsewhere it returns false at once.)
TAVORO_ENGINE_EXPORT bool EngineWaitForPlatformPlugin(int limitMs = 10);
// The DPI of a monitor as the window layer names it (on Qt builds a QScreen*); 96 when unknown.
TAVORO_ENGINE_EXPORT unsigned EngineGetDpiForMonitor(void* monitor);
// Re-binds the engine's own output streams after the host reopened stdout/stderr.
TAVORO_ENGINE_EXPORT void EngineResyncOutputStreams();

}  // namespace tavoro::engine
