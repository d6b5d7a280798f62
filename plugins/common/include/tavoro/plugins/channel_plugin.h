// The shape every plugin shares: a QObject the registrar keeps alive, owning one method channel
// whose handler it removes again when it goes, plus the argument checks the handlers use.
#pragma once

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "tavoro/engine/engine.h"
#include "tavoro/engine/method_channel.h"

namespace tavoro::plugins {

inline const QString kBadArgs = QStringLiteral("bad_args");

class ChannelPlugin : public QObject {
 public:
  ChannelPlugin(engine::BinaryMessenger& messenger, const QString& channelName)
      : _channel(messenger, channelName) {
    _channel.setMethodCallHandler(
        [this](const engine::MethodCall& call, engine::MethodResultSink result) {
          handleCall(call, std::move(result));
        });
  }
  ~ChannelPlugin() override { _channel.setMethodCallHandler({}); }

  ChannelPlugin(const ChannelPlugin&) = delete;
  ChannelPlugin& operator=(const ChannelPlugin&) = delete;

  // Hands a call to this plugin as if it had come over its channel.
  void dispatch(const engine::MethodCall& call, engine::MethodResultSink result) {
    handleCall(call, std::move(result));
  }

 protected:
  virtual void handleCall(const engine::MethodCall& call, engine::MethodResultSink result) = 0;
  engine::MethodChannel& channel() { return _channel; }

 private:
  engine::MethodChannel _channel;
};

// Creates the plugin and hands it to the registrar, which keeps it for the engine's life.
template <typename Plugin, typename... Args>
void registerPlugin(engine::PluginRegistrar* registrar, Args&&... args) {
  if (!registrar) return;
  registrar->addPlugin(std::make_unique<Plugin>(*registrar, std::forward<Args>(args)...));
}

// Arguments are a map, or nothing at all for calls whose keys are all optional.
inline bool isMapOrAbsent(const QCborValue& arguments) {
  return arguments.isMap() || arguments.isNull() || arguments.isUndefined();
}

inline bool isAbsent(const QCborValue& value) { return value.isNull() || value.isUndefined(); }

// An optional text argument: true when it is absent (out untouched) or a text (out set); false
// when it has another type.
inline bool optionalText(const engine::MethodCall& call, QStringView key, QString& out) {
  const QCborValue v = call.arg(key);
  if (isAbsent(v)) return true;
  if (!v.isString()) return false;
  out = v.toString();
  return true;
}

inline bool optionalBool(const engine::MethodCall& call, QStringView key, bool& out) {
  const QCborValue v = call.arg(key);
  if (isAbsent(v)) return true;
  if (!v.isBool()) return false;
  out = v.toBool();
  return true;
}

inline void answerBadArgs(const engine::MethodResultSink& result, const QString& message) {
  result.error(kBadArgs, message);
}

inline QCborArray toCborList(const QStringList& texts) {
  QCborArray list;
  for (const QString& t : texts) list.append(t);
  return list;
}

}  // namespace tavoro::plugins
