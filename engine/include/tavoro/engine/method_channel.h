// Method calls over the binary messenger. A call is a method name and CBOR-encodable arguments;
// its result is success(value), error(code, message, details) or not-implemented.
//
// Wire form: a call is the CBOR map {"method": text, "args": value}; a success is the array
// [0, value], an error [1, code, message, details]; an empty message is not-implemented.
#pragma once

#include <QCborValue>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "tavoro/engine/export.h"
#include "tavoro/engine/messenger.h"

namespace tavoro::engine {

struct TAVORO_ENGINE_EXPORT MethodCall {
  QString method;
  QCborValue arguments;

  // Typed access to a map argument; empty when the arguments are no map, the key is missing or
  // the value has another type.
  std::optional<QString> stringArg(QStringView key) const;
  std::optional<qint64> integerArg(QStringView key) const;
  std::optional<bool> boolArg(QStringView key) const;
  std::optional<QByteArray> bytesArg(QStringView key) const;
  QCborValue arg(QStringView key) const;
};

class TAVORO_ENGINE_EXPORT MethodResult {
 public:
  enum class Kind { Success, Error, NotImplemented };

  static MethodResult success(const QCborValue& value = {});
  static MethodResult error(const QString& code, const QString& message = {},
                            const QCborValue& details = {});
  static MethodResult notImplemented();

  Kind kind() const { return _kind; }
  bool isSuccess() const { return _kind == Kind::Success; }
  bool isError() const { return _kind == Kind::Error; }
  bool isNotImplemented() const { return _kind == Kind::NotImplemented; }
  const QCborValue& value() const { return _value; }
  const QString& errorCode() const { return _code; }
  const QString& errorMessage() const { return _message; }
  const QCborValue& errorDetails() const { return _value; }

  QByteArray encode() const;
  // A message that is no valid result decodes as the error "bad_reply".
  static MethodResult decode(const QByteArray& message);

 private:
  Kind _kind = Kind::NotImplemented;
  QCborValue _value;
  QString _code;
  QString _message;
};

// The answer of one call; answers once. A sink dropped without an answer answers not-implemented.
class TAVORO_ENGINE_EXPORT MethodResultSink {
 public:
  explicit MethodResultSink(BinaryMessenger::Reply reply);
  MethodResultSink(const MethodResultSink&) = default;
  MethodResultSink& operator=(const MethodResultSink&) = default;

  void success(const QCborValue& value = {}) const;
  void error(const QString& code, const QString& message = {}, const QCborValue& details = {}) const;
  void notImplemented() const;
  void send(const MethodResult& result) const;
  bool answered() const;

 private:
  struct State;
  std::shared_ptr<State> _state;
};

class TAVORO_ENGINE_EXPORT MethodChannel {
 public:
  using CallHandler = std::function<void(const MethodCall& call, MethodResultSink result)>;
  using ResultHandler = std::function<void(const MethodResult& result)>;

  MethodChannel(BinaryMessenger& messenger, QString name);

  const QString& name() const { return _name; }

  // Handles calls from the other side; an empty handler removes it.
  void setMethodCallHandler(CallHandler handler);
  // Calls the other side; `onResult` runs once, on the event loop.
  void invokeMethod(const QString& method, const QCborValue& arguments = {},
                    ResultHandler onResult = {});

  static QByteArray encodeCall(const MethodCall& call);
  static std::optional<MethodCall> decodeCall(const QByteArray& message);

 private:
  BinaryMessenger* _messenger;
  QString _name;
};

}  // namespace tavoro::engine
