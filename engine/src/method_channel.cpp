/*
 * Turns method calls and their results into CBOR bytes for a BinaryMessenger and back. A call
 * travels as a map with the method name and arguments; a result as [0, value] or [1, code,
 * message, details], while empty bytes mean not implemented. On the receiving side each decoded
 * call comes with a MethodResultSink that lets one answer through. The channel keeps only the
 * messenger's address, so the messenger must outlive its use.
 */
#include "tavoro/engine/method_channel.h"

#include <QCborArray>
#include <QCborMap>

namespace tavoro::engine {

namespace {
const QString kMethodKey = QStringLiteral("method");
const QString kArgsKey = QStringLiteral("args");
}  // namespace

// ---- MethodCall ------------------------------------------------------------------------------

QCborValue MethodCall::arg(QStringView key) const {
  // Arguments that are no map and a missing key both give Undefined, so the typed getters return
  // nullopt for either.
  if (!arguments.isMap()) return QCborValue(QCborValue::Undefined);
  return arguments.toMap().value(key.toString());
}

std::optional<QString> MethodCall::stringArg(QStringView key) const {
  const QCborValue v = arg(key);
  if (!v.isString()) return std::nullopt;
  return v.toString();
}

std::optional<qint64> MethodCall::integerArg(QStringView key) const {
  const QCborValue v = arg(key);
  // Nothing is converted: a CBOR double such as 3.0 gives nullopt.
  if (!v.isInteger()) return std::nullopt;
  return v.toInteger();
}

std::optional<bool> MethodCall::boolArg(QStringView key) const {
  const QCborValue v = arg(key);
  if (!v.isBool()) return std::nullopt;
  return v.toBool();
}

std::optional<QByteArray> MethodCall::bytesArg(QStringView key) const {
  const QCborValue v = arg(key);
  if (!v.isByteArray()) return std::nullopt;
  return v.toByteArray();
}

// ---- MethodResult ----------------------------------------------------------------------------

MethodResult MethodResult::success(const QCborValue& value) {
  MethodResult r;
  r._kind = Kind::Success;
  r._value = value;
  return r;
}

MethodResult MethodResult::error(const QString& code, const QString& message,
                                 const QCborValue& details) {
  MethodResult r;
  r._kind = Kind::Error;
  r._code = code;
  r._message = message;
  r._value = details;
  return r;
}

// Relies on a default-constructed result having Kind::NotImplemented.
MethodResult MethodResult::notImplemented() { return MethodResult(); }

QByteArray MethodResult::encode() const {
  switch (_kind) {
    case Kind::Success:
      // For example, success(false) becomes [0, false], the bytes 82 00 F4. An encoded array is
      // never empty, which leaves empty bytes free for not implemented.
      return QCborValue(QCborArray{0, _value}).toCbor();
    case Kind::Error:
      return QCborValue(QCborArray{1, _code, _message, _value}).toCbor();
    case Kind::NotImplemented:
      break;
  }
  return {};
}

MethodResult MethodResult::decode(const QByteArray& message) {
  if (message.isEmpty()) return notImplemented();
  QCborParserError parseError;
  const QCborValue v = QCborValue::fromCbor(message, &parseError);
  const auto bad = [] { return error(QStringLiteral("bad_reply"), QStringLiteral("Malformed result")); };
  if (parseError.error != QCborError::NoError || !v.isArray()) return bad();
  const QCborArray a = v.toArray();
  // Tag and length must both fit: [0] or [2, "x"] falls through to bad_reply. The caller sees that
  // as an ordinary error result.
  if (a.size() == 2 && a.at(0) == QCborValue(0)) return success(a.at(1));
  if (a.size() == 4 && a.at(0) == QCborValue(1) && a.at(1).isString() && a.at(2).isString())
    return error(a.at(1).toString(), a.at(2).toString(), a.at(3));
  return bad();
}

// ---- MethodResultSink ------------------------------------------------------------------------

struct MethodResultSink::State {
  BinaryMessenger::Reply reply;
  bool answered = false;
  // Runs when the last copy of the sink goes. A handler that drops its sink unanswered thus still
  // produces an empty reply, which the caller decodes as not implemented.
  ~State() {
    if (!answered && reply) reply({});
  }
};

MethodResultSink::MethodResultSink(BinaryMessenger::Reply reply)
    : _state(std::make_shared<State>()) {
  _state->reply = std::move(reply);
}

void MethodResultSink::send(const MethodResult& result) const {
  // The first answer wins and later ones are ignored; the file dialog code depends on this. The
  // flag is set before the reply runs, so a nested answer is dropped too. It is a plain bool, so
  // all copies of a sink must answer from one thread.
  if (_state->answered) return;
  _state->answered = true;
  if (_state->reply) _state->reply(result.encode());
}

void MethodResultSink::success(const QCborValue& value) const { send(MethodResult::success(value)); }

void MethodResultSink::error(const QString& code, const QString& message,
                             const QCborValue& details) const {
  send(MethodResult::error(code, message, details));
}

void MethodResultSink::notImplemented() const { send(MethodResult::notImplemented()); }

bool MethodResultSink::answered() const { return _state->answered; }

// ---- MethodChannel ---------------------------------------------------------------------------

MethodChannel::MethodChannel(BinaryMessenger& messenger, QString name)
    : _messenger(&messenger), _name(std::move(name)) {}

QByteArray MethodChannel::encodeCall(const MethodCall& call) {
  QCborMap map;
  map.insert(kMethodKey, call.method);
  map.insert(kArgsKey, call.arguments);
  return QCborValue(map).toCbor();
}

std::optional<MethodCall> MethodChannel::decodeCall(const QByteArray& message) {
  QCborParserError parseError;
  const QCborValue v = QCborValue::fromCbor(message, &parseError);
  if (parseError.error != QCborError::NoError || !v.isMap()) return std::nullopt;
  const QCborMap map = v.toMap();
  const QCborValue method = map.value(kMethodKey);
  if (!method.isString()) return std::nullopt;
  // A missing args key leaves the arguments Undefined, which is still a valid call; only a missing
  // or non-text method name is rejected.
  return MethodCall{method.toString(), map.value(kArgsKey)};
}

void MethodChannel::setMethodCallHandler(CallHandler handler) {
  if (!handler) {
    _messenger->setMessageHandler(_name, {});
    return;
  }
  // The lambda owns the handler and does not refer to the channel, so the registration does not
  // depend on this object. A handler that captures its owner, as ChannelPlugin's does, must be
  // cleared before that owner goes.
  _messenger->setMessageHandler(
      _name, [handler = std::move(handler)](const QByteArray& message, BinaryMessenger::Reply reply) {
        MethodResultSink sink(std::move(reply));
        const auto call = decodeCall(message);
        if (!call) {
          sink.error(QStringLiteral("bad_message"), QStringLiteral("Malformed method call"));
          return;
        }
        // A handler must not let an exception escape into the event loop.
        try {
          // The handler gets its own copy of the sink and may keep it to answer after returning.
          handler(*call, sink);
        } catch (const std::exception& e) {
          // Has no effect if the handler had already answered before it threw.
          sink.error(QStringLiteral("exception"), QString::fromUtf8(e.what()));
        } catch (...) {
          sink.error(QStringLiteral("exception"), QStringLiteral("Unknown error"));
        }
      });
}

void MethodChannel::invokeMethod(const QString& method, const QCborValue& arguments,
                                 ResultHandler onResult) {
  BinaryMessenger::Reply reply;
  // Without onResult the reply stays empty, and the call is sent with no interest in the answer.
  if (onResult)
    reply = [onResult = std::move(onResult)](const QByteArray& answer) {
      onResult(MethodResult::decode(answer));
    };
  _messenger->send(_name, encodeCall(MethodCall{method, arguments}), std::move(reply));
}

}  // namespace tavoro::engine
