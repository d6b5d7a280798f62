/*
 * Turns the current session into one Socket.IO client and moves its events to listeners and waits.
 * Every payload event passes through handlePayloadEvent, which first records final results and
 * errors by request id and then calls a snapshot of that event's listeners. waitFor uses both
 * halves: it takes a recorded outcome if there is one, and otherwise adds temporary listeners tied
 * to a SocketWait until a reply, an error or the timer settles it. A session must be set before a
 * connection can be opened, and disconnecting clears it.
 */
#include "app/services/socket_service.h"

#include <QCoroSignal>
#include <QCoroTimer>
#include <QDebug>
#include <QLoggingCategory>
#include <QTimer>
#include <exception>
#include <string>

#include "app/services/socket_io/socket_io_client.h"

namespace tavoro {

namespace {

// The text form of a JSON value: text as it is, numbers as written, null and absence empty.
QString jsonText(const Json& value) {
  // Without this check a null would be dumped as the text "null" and could pass for a real request
  // id or error message.
  if (value.is_null() || value.is_discarded()) return {};
  if (value.is_string()) return QString::fromStdString(value.get<std::string>());
  return QString::fromStdString(value.dump());
}

// An id sent as the number 42 and one sent as the string "42" both give "42", so either matches
// the QString held by a wait. An empty result means there is no usable id.
QString requestIdText(const Json& payload) {
  if (!payload.is_object()) return {};
  const auto it = payload.find("request_id");
  return it == payload.end() ? QString() : jsonText(*it);
}

// An error of 42 gives "42", while a missing, null or empty error gives the fallback, so a failure
// is not shown with a blank message.
QString payloadErrorText(const Json& payload, const QString& fallback) {
  const auto it = payload.find("error");
  const QString text = it == payload.end() ? QString() : jsonText(*it);
  return text.isEmpty() ? fallback : text;
}

SocketWaitResult succeeded(Json payload) { return {std::move(payload), std::nullopt}; }

SocketWaitResult failed(SocketWaitFailureKind kind, QString message,
                        Milliseconds duration = Milliseconds{0}) {
  return {std::nullopt, SocketWaitFailure{kind, std::move(message), duration}};
}

// One running wait: settled once by its reply listener, error listener or timer.
class SocketWait : public QObject {
  Q_OBJECT

 public:
  SocketWait() { timer.setSingleShot(true); }
  // A wait deleted before it settled still takes its listeners out of the service.
  ~SocketWait() override { runCleanup(); }

  // The first outcome wins: a timeout after a reply, or a second reply, is ignored. The result is
  // stored before the signal because the resumed coroutine dereferences it, and the listeners are
  // removed before anyone hears that the wait is over.
  void settle(SocketWaitResult outcome) {
    if (result) return;
    result = std::move(outcome);
    timer.stop();
    runCleanup();
    emit settled();
  }

  std::optional<SocketWaitResult> result;
  QTimer timer;
  std::function<void()> cleanup;

 signals:
  void settled();

 private:
  void runCleanup() {
    // Moved out before the call so it runs once, whether settle or the destructor gets here first.
    // The explicit null is needed because a moved-from std::function has an unspecified state.
    auto pending = std::move(cleanup);
    cleanup = nullptr;
    if (pending) pending();
  }
};

}  // namespace

template <typename Listener>
void SocketService::ListenerSet<Listener>::add(SocketListenerId id, Listener listener) {
  // Listeners run in insertion order, and replacing in place keeps it: with ids 1, 2, 3, adding 2
  // again still runs 1, 2, 3.
  for (auto& entry : _entries) {
    if (entry.first == id) {
      entry.second = std::move(listener);
      return;
    }
  }
  _entries.emplace_back(id, std::move(listener));
}

template <typename Listener>
void SocketService::ListenerSet<Listener>::remove(SocketListenerId id) {
  std::erase_if(_entries, [id](const auto& entry) { return entry.first == id; });
}

// What distinguishes one kind of wait from another. The member pointers let a single waitFor work
// on either pair of record tables and pick its own time limit.
struct SocketService::WaitKind {
  PayloadEvent resultEvent;
  PayloadEvent errorEvent;
  PayloadEvent statusEvent;
  QHash<QString, Json> SocketService::*results;
  QHash<QString, Json> SocketService::*errors;
  // When false, a wait without a connection is still started and ends by a matching payload or the
  // timeout.
  bool needsSocket;
  const char* defaultError;
  const char* timeoutMessage;
  Milliseconds Timings::*duration;
};

SocketService::SocketService(QObject* parent) : QObject(parent) {}

SocketService::~SocketService() = default;

// Only scheme, host and port are copied, so a path, query or user info in the API base is dropped.
// For https, port 443 is left out and 8443 is kept; for http, 443 is kept because the default
// there is 80.
QString SocketService::socketUrl(const QUrl& apiBase) {
  QUrl origin;
  origin.setScheme(apiBase.scheme());
  origin.setHost(apiBase.host());
  const int port = apiBase.port();
  const int defaultPort = apiBase.scheme() == QLatin1String("https")  ? 443
                          : apiBase.scheme() == QLatin1String("http") ? 80
                                                                      : -1;
  if (port != -1 && port != defaultPort) origin.setPort(port);
  return origin.toString(QUrl::FullyEncoded);
}

// One counter serves all instances and events, so an id identifies one listener wherever it is
// added. The first id is 1.
SocketListenerId SocketService::newListenerId() {
  static SocketListenerId next = 0;
  return ++next;
}

void SocketService::connectFor(const QUrl& apiBase, const QString& userId,
                               const QString& companyId, const QString& token) {
  if (userId.isEmpty()) return;
  // Stored first because connectSession takes its data from here, as do later reconnects.
  _session = Session{apiBase, userId, companyId, token};
  connectSession();
}

void SocketService::disconnectSocket() {
  _session.reset();
  if (!_client) return;
  SocketIoClient* client = _client;
  // Cleared before close(), so code that runs during the close already finds no current client.
  _client = nullptr;
  client->close();
  QObject::disconnect(client, nullptr, this, nullptr);
  // Deletion waits for the event loop, since this may be called from a listener that the client
  // itself is running.
  client->deleteLater();
}

// A client that reports no connection is replaced by a new one rather than reopened. Without a
// session this does nothing.
void SocketService::ensureConnected() {
  if (!_client || !_client->isConnected()) connectSession();
}

void SocketService::connectSession() {
  if (!_session || _session->userId.isEmpty()) return;
  // A copy is needed because disconnectSocket, called next to drop the old client, also resets the
  // session. It is put back right after.
  const Session session = *_session;
  disconnectSocket();
  _session = session;

  QList<QPair<QString, QString>> query{{QStringLiteral("user_id"), session.userId}};
  if (!session.companyId.isEmpty()) query.append({QStringLiteral("company_id"), session.companyId});
  SocketIoClient::Options options;
  options.url = SocketIoClient::endpointUrl(socketUrl(session.apiBase), query);
  if (!session.token.isEmpty()) {
    options.headers.append({"Authorization", "Bearer " + session.token.toUtf8()});
    options.auth = Json{{"token", session.token.toStdString()}};
  }

  auto* client = new SocketIoClient(std::move(options), this);
  QObject::connect(client, &SocketIoClient::connected, this,
                   [] { qInfo().noquote() << "SocketService: connected"; });
  QObject::connect(client, &SocketIoClient::disconnected, this,
                   [] { qInfo().noquote() << "SocketService: disconnected"; });
  QObject::connect(client, &SocketIoClient::connectError, this, [](const QString& message) {
    qInfo().noquote() << "SocketService: connect error:" << message;
  });

  const std::pair<const char*, PayloadEvent> events[] = {
      {"kitchen_order", KitchenOrder},
      {"zelka:status", ZelkaStatus},
      {"zelka:reply", ZelkaReply},
      {"zelka:error", ZelkaError},
      {"restock_scan:status", RestockScanStatus},
      {"restock_scan:result", RestockScanResult},
      {"restock_scan:error", RestockScanError},
      {"cart:updated", CartUpdated},
      {"cart:list_changed", CartListChanged},
      {"notification", Notification},
  };
  for (const auto& [name, event] : events) {
    // The init capture makes an ordinary copy; capturing a structured binding by its own name is
    // standard only since C++20.
    client->on(QString::fromLatin1(name),
               [this, event = event](const Json& payload) { handlePayloadEvent(event, payload); });
  }
  client->on(QStringLiteral("unread_count"),
             [this](const Json& payload) { handleUnreadCount(payload); });

  // By now the handlers are installed and the member is set, so nothing that open() triggers can
  // find them missing.
  _client = client;
  client->open();
}

// Only final outcomes are recorded. Status and broadcast events give null, which makes
// handlePayloadEvent skip recording and go straight to the listeners.
QHash<QString, Json>* SocketService::recordTable(PayloadEvent event) {
  switch (event) {
    case ZelkaReply: return &_assistantReplies;
    case ZelkaError: return &_assistantErrors;
    case RestockScanResult: return &_scanResults;
    case RestockScanError: return &_scanErrors;
    default: return nullptr;
  }
}

void SocketService::handlePayloadEvent(PayloadEvent event, const Json& payload) {
  if (!payload.is_object()) return;
  const Json copy = payload;

  // Recording comes before the listeners, so one that starts a wait for the same id finds the
  // payload at once.
  if (QHash<QString, Json>* table = recordTable(event)) {
    const QString requestId = requestIdText(copy);
    if (!requestId.isEmpty()) {
      table->insert(requestId, copy);
      // The latest outcome replaces the opposite one: an error for id "7" followed by a reply
      // leaves only the reply. An id is therefore never in both tables of a pair, and waitFor
      // cannot return a stale result over a newer error.
      const PayloadEvent paired = event == ZelkaReply          ? ZelkaError
                                  : event == ZelkaError        ? ZelkaReply
                                  : event == RestockScanResult ? RestockScanError
                                                               : RestockScanResult;
      recordTable(paired)->remove(requestId);
    }
  }

  // Over a snapshot: listeners may add or remove listeners (their own too) while they run.
  for (const auto& [id, listener] : _listeners[event].snapshot()) {
    // Caught per listener, so one that throws does not keep the rest from hearing the event.
    try {
      if (listener) listener(copy);
    } catch (const std::exception& error) {
      qCWarning(lcSocketIo) << "listener failed:" << error.what();
    }
  }
}

void SocketService::handleUnreadCount(const Json& payload) {
  if (!payload.is_object()) return;
  const auto it = payload.find("unread_count");
  if (it == payload.end()) return;
  bool ok = false;
  // Going through text accepts both 5 and "5". A null gives empty text and 5.0 gives "5.0";
  // neither parses as an integer, so the listeners are not called.
  const int count = jsonText(*it).toInt(&ok);
  if (!ok) return;
  for (const auto& [id, listener] : _unreadCountListeners.snapshot()) {
    try {
      if (listener) listener(count);
    } catch (const std::exception& error) {
      qCWarning(lcSocketIo) << "listener failed:" << error.what();
    }
  }
}

// Pastes Name into an on/off method pair and uses Event as the index into the listener array, so a
// new payload event needs a line here as well as its enum value and its entry in connectSession.
#define TAVORO_SOCKET_LISTENER_PAIR(Name, Event)                                           \
  void SocketService::on##Name(SocketListenerId id, SocketPayloadListener listener) {      \
    _listeners[Event].add(id, std::move(listener));                                        \
  }                                                                                        \
  void SocketService::off##Name(SocketListenerId id) { _listeners[Event].remove(id); }

TAVORO_SOCKET_LISTENER_PAIR(KitchenOrder, KitchenOrder)
TAVORO_SOCKET_LISTENER_PAIR(ZelkaStatus, ZelkaStatus)
TAVORO_SOCKET_LISTENER_PAIR(ZelkaReply, ZelkaReply)
TAVORO_SOCKET_LISTENER_PAIR(ZelkaError, ZelkaError)
TAVORO_SOCKET_LISTENER_PAIR(RestockScanStatus, RestockScanStatus)
TAVORO_SOCKET_LISTENER_PAIR(RestockScanResult, RestockScanResult)
TAVORO_SOCKET_LISTENER_PAIR(RestockScanError, RestockScanError)
TAVORO_SOCKET_LISTENER_PAIR(CartUpdated, CartUpdated)
TAVORO_SOCKET_LISTENER_PAIR(CartListChanged, CartListChanged)
TAVORO_SOCKET_LISTENER_PAIR(Notification, Notification)

#undef TAVORO_SOCKET_LISTENER_PAIR

void SocketService::onUnreadCount(SocketListenerId id, SocketCountListener listener) {
  _unreadCountListeners.add(id, std::move(listener));
}

void SocketService::offUnreadCount(SocketListenerId id) { _unreadCountListeners.remove(id); }

QCoro::Task<SocketWaitResult> SocketService::waitForZelkaReply(QString requestId,
                                                               SocketPayloadListener onStatus) {
  static const WaitKind kind{ZelkaReply, ZelkaError, ZelkaStatus,
                             &SocketService::_assistantReplies, &SocketService::_assistantErrors,
                             false, "Zelka failed to reply", "Timed out waiting for Zelka reply",
                             &Timings::assistantReplyWait};
  return waitFor(kind, std::move(requestId), std::move(onStatus));
}

QCoro::Task<SocketWaitResult> SocketService::waitForRestockScan(QString requestId,
                                                                SocketPayloadListener onStatus) {
  static const WaitKind kind{RestockScanResult, RestockScanError, RestockScanStatus,
                             &SocketService::_scanResults, &SocketService::_scanErrors,
                             true, "The document could not be read", "Timed out waiting for the scan",
                             &Timings::documentScanWait};
  return waitFor(kind, std::move(requestId), std::move(onStatus));
}

// QCoro::Task starts running at the call, so the listeners are in place before the caller gets the
// task. The arguments are taken by value because the coroutine outlives the call expression.
QCoro::Task<SocketWaitResult> SocketService::waitFor(WaitKind kind, QString requestId,
                                                     SocketPayloadListener onStatus) {
  QPointer<SocketService> self{this};
  ensureConnected();
  // The client is set as soon as connectSession creates it, so this tests whether there is a
  // session to connect with, not whether the handshake is done.
  if (kind.needsSocket && !_client) {
    co_return failed(SocketWaitFailureKind::State,
                     QStringLiteral("Not connected to the server. Please sign in again."));
  }
  const QString defaultError = QString::fromLatin1(kind.defaultError);

  // A payload that arrived before the wait answers it, on a later turn of the event loop.
  QHash<QString, Json>& results = this->*kind.results;
  QHash<QString, Json>& errors = this->*kind.errors;
  if (const auto it = results.constFind(requestId); it != results.constEnd()) {
    // Copied out before the erase, which consumes the record. After the sleep only locals are
    // used, so the service may be destroyed meanwhile.
    SocketWaitResult early = succeeded(*it);
    results.erase(it);
    co_await QCoro::sleepFor(Milliseconds{0});
    co_return early;
  }
  if (const auto it = errors.constFind(requestId); it != errors.constEnd()) {
    SocketWaitResult early = failed(SocketWaitFailureKind::Error, payloadErrorText(*it, defaultError));
    errors.erase(it);
    co_await QCoro::sleepFor(Milliseconds{0});
    co_return early;
  }

  // Deleted only after the coroutine resumed: the signal resumes it from a queued call on it.
  auto* wait = new SocketWait;
  QPointer<SocketWait> guard{wait};
  const SocketListenerId resultId = newListenerId();
  const SocketListenerId errorId = newListenerId();
  const SocketListenerId statusId = newListenerId();
  // An empty id never matches, so a wait started with an empty request id can end only by timeout.
  auto matches = [requestId](const Json& payload) {
    const QString id = requestIdText(payload);
    return !id.isEmpty() && id == requestId;
  };
  // The guard matters because a snapshot being walked can still call this listener after the wait
  // was settled and deleted.
  _listeners[kind.resultEvent].add(resultId, [guard, matches](const Json& payload) {
    if (guard && matches(payload)) guard->settle(succeeded(payload));
  });
  _listeners[kind.errorEvent].add(errorId, [guard, matches, defaultError](const Json& payload) {
    if (guard && matches(payload)) {
      guard->settle(failed(SocketWaitFailureKind::Error, payloadErrorText(payload, defaultError)));
    }
  });
  // Status payloads are passed on but neither settle the wait nor restart its timer. An empty
  // callback is allowed.
  _listeners[kind.statusEvent].add(statusId, [matches, onStatus](const Json& payload) {
    if (onStatus && matches(payload)) onStatus(payload);
  });
  wait->cleanup = [self, resultEvent = kind.resultEvent, errorEvent = kind.errorEvent,
                   statusEvent = kind.statusEvent, resultId, errorId, statusId] {
    // The listener sets are destroyed with the service, so there is nothing left to remove.
    if (!self) return;
    self->_listeners[resultEvent].remove(resultId);
    self->_listeners[errorEvent].remove(errorId);
    self->_listeners[statusEvent].remove(statusId);
  };
  const Milliseconds duration = timings().*kind.duration;
  const QString timeoutMessage = QString::fromLatin1(kind.timeoutMessage);
  QObject::connect(&wait->timer, &QTimer::timeout, wait, [wait, duration, timeoutMessage] {
    wait->settle(failed(SocketWaitFailureKind::Timeout, timeoutMessage, duration));
  });
  wait->timer.start(duration);

  // Control has not gone back to the event loop since the listeners were added, so the signal
  // cannot have fired before it is awaited.
  co_await qCoro(wait, &SocketWait::settled);
  // Only the wait's own state is read from here on; the service may be gone.
  SocketWaitResult outcome = *wait->result;
  wait->deleteLater();
  co_return outcome;
}

}  // namespace tavoro

#include "socket_service.moc"
