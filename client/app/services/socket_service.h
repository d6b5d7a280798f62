// The app's one live connection to the server. The server pushes events; the service fans each
// event out to the listeners feature controllers register, and lets a caller wait for the
// assistant reply or document-scan result that belongs to a request id a REST call returned.
#pragma once

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "app/config/timings.h"
#include "shared/models/json.h"

namespace tavoro {

class SocketIoClient;

// Chosen by the caller (from `SocketService::newListenerId`) and kept to remove the listener.
using SocketListenerId = quint64;
// Receives the event's JSON object.
using SocketPayloadListener = std::function<void(const Json& payload)>;
using SocketCountListener = std::function<void(int count)>;

enum class SocketWaitFailureKind {
  State,    // no connection to wait on
  Error,    // the server reported an error for the request
  Timeout,  // nothing arrived in time
};

struct SocketWaitFailure {
  SocketWaitFailureKind kind = SocketWaitFailureKind::State;
  QString message;
  Milliseconds duration{0};  // time-outs: how long the wait ran
};

// Either the awaited payload or the failure.
struct SocketWaitResult {
  std::optional<Json> payload;
  std::optional<SocketWaitFailure> failure;
  bool ok() const { return payload.has_value(); }
};

class SocketService : public QObject {
  Q_OBJECT

 public:
  explicit SocketService(QObject* parent = nullptr);
  ~SocketService() override;

  // "scheme://host[:port]" of the API base; a port that is the scheme's default is left out.
  static QString socketUrl(const QUrl& apiBase);
  static SocketListenerId newListenerId();

  // (Re)creates the connection for a signed-in user. Without a user id nothing happens and an
  // existing connection stays. The company id goes into the query only when known; the token
  // goes into the upgrade request's Authorization header and the connect payload.
  void connectFor(const QUrl& apiBase, const QString& userId, const QString& companyId,
                  const QString& token);
  // Closes the connection (sign-out, session expiry) and forgets the user. Listeners and
  // recorded payloads stay.
  void disconnectSocket();
  // Connects again for the last user when there is no connection or it is not connected.
  void ensureConnected();

  // Listener sets, one per server event. Adding with an id already present keeps one entry
  // (the new callback, at the old place); removing an absent id does nothing.
  void onKitchenOrder(SocketListenerId id, SocketPayloadListener listener);
  void offKitchenOrder(SocketListenerId id);
  void onZelkaStatus(SocketListenerId id, SocketPayloadListener listener);
  void offZelkaStatus(SocketListenerId id);
  void onZelkaReply(SocketListenerId id, SocketPayloadListener listener);
  void offZelkaReply(SocketListenerId id);
  void onZelkaError(SocketListenerId id, SocketPayloadListener listener);
  void offZelkaError(SocketListenerId id);
  void onRestockScanStatus(SocketListenerId id, SocketPayloadListener listener);
  void offRestockScanStatus(SocketListenerId id);
  void onRestockScanResult(SocketListenerId id, SocketPayloadListener listener);
  void offRestockScanResult(SocketListenerId id);
  void onRestockScanError(SocketListenerId id, SocketPayloadListener listener);
  void offRestockScanError(SocketListenerId id);
  void onCartUpdated(SocketListenerId id, SocketPayloadListener listener);
  void offCartUpdated(SocketListenerId id);
  void onCartListChanged(SocketListenerId id, SocketPayloadListener listener);
  void offCartListChanged(SocketListenerId id);
  void onNotification(SocketListenerId id, SocketPayloadListener listener);
  void offNotification(SocketListenerId id);
  void onUnreadCount(SocketListenerId id, SocketCountListener listener);
  void offUnreadCount(SocketListenerId id);

  // The "zelka:reply" payload for the request id, or a failure ("zelka:error", time-out).
  // `onStatus` hears the request's "zelka:status" payloads while the wait runs.
  QCoro::Task<SocketWaitResult> waitForZelkaReply(QString requestId,
                                                  SocketPayloadListener onStatus);
  // The same for "restock_scan:result" / "restock_scan:error" / "restock_scan:status"; fails at
  // once when there is no connection to wait on.
  QCoro::Task<SocketWaitResult> waitForRestockScan(QString requestId,
                                                   SocketPayloadListener onStatus);

 private:
  // The payload events, in the order their handlers are installed.
  enum PayloadEvent {
    KitchenOrder, ZelkaStatus, ZelkaReply, ZelkaError, RestockScanStatus, RestockScanResult,
    RestockScanError, CartUpdated, CartListChanged, Notification, PayloadEventCount
  };

  template <typename Listener>
  class ListenerSet {
   public:
    void add(SocketListenerId id, Listener listener);
    void remove(SocketListenerId id);
    std::vector<std::pair<SocketListenerId, Listener>> snapshot() const { return _entries; }

   private:
    std::vector<std::pair<SocketListenerId, Listener>> _entries;
  };

  struct Session {
    QUrl apiBase;
    QString userId;
    QString companyId;
    QString token;
  };

  struct WaitKind;

  void connectSession();
  void handlePayloadEvent(PayloadEvent event, const Json& payload);
  void handleUnreadCount(const Json& payload);
  QHash<QString, Json>* recordTable(PayloadEvent event);
  QCoro::Task<SocketWaitResult> waitFor(WaitKind kind, QString requestId,
                                        SocketPayloadListener onStatus);

  std::optional<Session> _session;
  QPointer<SocketIoClient> _client;
  std::array<ListenerSet<SocketPayloadListener>, PayloadEventCount> _listeners;
  ListenerSet<SocketCountListener> _unreadCountListeners;
  QHash<QString, Json> _assistantReplies;
  QHash<QString, Json> _assistantErrors;
  QHash<QString, Json> _scanResults;
  QHash<QString, Json> _scanErrors;
};

}  // namespace tavoro
