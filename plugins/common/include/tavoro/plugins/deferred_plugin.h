// A plugin whose work lives in a backend library beside it, loaded on the plugin's first call, so
// that the backend's heavy dependencies (print support, PDF rendering, multimedia) are not loaded
// when the program starts. The backend exports `ChannelPlugin* <createSymbol>(PluginRegistrar*)` that
// makes its ChannelPlugin on the same channel; from then on calls go to it directly.
#pragma once

#include <dlfcn.h>

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include "tavoro/plugins/channel_plugin.h"

namespace tavoro::plugins {

namespace deferred_detail {
// Internal linkage: each plugin library gets its own copy, so its address names that library.
[[maybe_unused]] static void anchor() {}

[[maybe_unused]] static QString ownDirectory() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&anchor), &info) == 0 || !info.dli_fname) return {};
  return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
}
}  // namespace deferred_detail

class DeferredChannelPlugin : public ChannelPlugin {
 public:
  DeferredChannelPlugin(engine::PluginRegistrar& registrar, const QString& channelName,
                        QString backendLibrary, const char* createSymbol)
      : ChannelPlugin(registrar.messenger(), channelName),
        _registrar(registrar),
        _backendLibrary(std::move(backendLibrary)),
        _createSymbol(createSymbol) {}

 protected:
  void handleCall(const engine::MethodCall& call, engine::MethodResultSink result) override {
    if (!_backend && _error.isEmpty()) load();
    if (!_backend) return result.error(QStringLiteral("unavailable"), _error);
    _backend->dispatch(call, std::move(result));
  }

 private:
  using Create = ChannelPlugin* (*)(engine::PluginRegistrar*);

  void load() {
    QLibrary library(QDir(deferred_detail::ownDirectory()).filePath(_backendLibrary));
    auto create = reinterpret_cast<Create>(library.resolve(_createSymbol));
    _backend = create ? create(&_registrar) : nullptr;
    if (!_backend) {
      _error = QStringLiteral("The %1 backend is not available: %2")
                   .arg(_backendLibrary, library.errorString());
      return;
    }
    // The library stays loaded for the life of the process.
    _registrar.addPlugin(std::unique_ptr<QObject>(_backend));
  }

  engine::PluginRegistrar& _registrar;
  QString _backendLibrary;
  const char* _createSymbol;
  ChannelPlugin* _backend = nullptr;
  QString _error;
};

}  // namespace tavoro::plugins
