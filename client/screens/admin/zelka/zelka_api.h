#pragma once
// The assistant's REST calls. The paths are not under a store: reads carry the selected store as
// the query "store_id", sends as the body keys "scope" "store" and "store_id"; DELETE carries none.
// Chat ids enter paths as one percent-encoded segment; a blank one sends nothing (the call gives
// its empty result).
//
//   GET    "/admin/zelka/chats"                 data {"chats": [chat item, ...]}
//   GET    "/admin/zelka/chats/<id>"            data {"chat": {"id", "messages": [...]}}
//   POST   "/admin/zelka/chats"                 {"message", "scope", "store_id"?, "timezone"?,
//                                               "notification_id"?, "title"?}
//                                               data {"request_id"?, "chat": {"id", "messages"}}
//   POST   "/admin/zelka/chats/<id>/messages"   {"message", "scope", "store_id"?, "timezone"?}
//                                               data {"request_id"?, "aiMessage": {"content"}}
//   DELETE "/admin/zelka/chats/<id>"
//
// Every call toasts its error, none its success. A 401 ends a call with its empty result (an
// empty list, none or false) after the REST client's one session-expired toast; any other failure
// throws ApiException with the server's message. An answer whose chats or messages do not decode
// fails with its own toast and an ApiException.
//
// When the server answers a create or send with a "request_id", the reply is awaited two ways at
// once: the socket's wait for that request and a poll of the stored chat. The first to succeed
// gives the reply; the other runs on and its outcome is ignored. The wait fails only when both
// failed, with the failure that came last.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

#include <qcoro/qcorotask.h>

#include "app/config/timings.h"
#include "screens/admin/zelka/zelka_models.h"

namespace tavoro {

class SocketService;

// The reply wait failed: the server reported an error, the reply could not be read, or the view
// that asked has gone.
class ZelkaReplyError : public std::runtime_error {
 public:
  explicit ZelkaReplyError(const QString& message) : std::runtime_error(message.toStdString()) {}
  QString message() const { return QString::fromUtf8(what()); }
};

// Nothing came in time; `duration` is how long the wait that gave up ran.
class ZelkaReplyTimeout : public ZelkaReplyError {
 public:
  ZelkaReplyTimeout(const QString& message, Milliseconds duration) : ZelkaReplyError(message), duration(duration) {}
  Milliseconds duration;
};

class ZelkaApi {
 public:
  using Context = QPointer<QObject>;
  using StatusCallback = std::function<void(const QString& status)>;

  static inline const QString kWaiting = QStringLiteral("Waiting for Zelka…");
  static inline const QString kTimedOut = QStringLiteral("Timed out waiting for Zelka reply");
  static inline const QString kContextGone = QStringLiteral("Context disposed while waiting for Zelka");
  static inline const QString kReplyUnreadable = QStringLiteral("Zelka reply payload missing aiMessage.content");
  static inline const QString kUnreadableChats = QStringLiteral("The chats could not be read.");
  static inline const QString kUnreadableChat = QStringLiteral("The chat could not be read.");

  // The chats in the server's order; empty after a 401.
  static QCoro::Task<QList<ZelkaChatItem>> listChats(Context context);
  // The chat's messages (empty when the answer has none); none after a 401.
  static QCoro::Task<std::optional<QList<ZelkaChatMessage>>> getChatMessages(Context context, QString chatId);
  // The new chat's id and the reply; none when the answer has no chat id, when it has neither a
  // request id nor a stored reply, and after a 401. A failed reply wait throws.
  static QCoro::Task<std::optional<ZelkaChatResult>> createChat(Context context, QString message,
                                                                std::optional<QString> notificationId,
                                                                StatusCallback onStatus,
                                                                std::optional<QString> title = std::nullopt);
  // The reply; none when the answer has neither a request id nor a reply, and after a 401.
  static QCoro::Task<std::optional<QString>> sendMessage(Context context, QString chatId, QString message,
                                                         StatusCallback onStatus);
  // True once the server accepted the deletion; false after a 401.
  static QCoro::Task<bool> deleteChat(Context context, QString chatId);

  // The selected store's id as text; none without a selected store or with an empty id.
  static std::optional<QString> _storeId();
  // The path with "store_id" added as a percent-encoded query value when a store is selected.
  static QString _scopedPath(const QString& path);
  // {"scope": "store"} and "store_id" when a store is selected.
  static Json _scopePayload();
  static QCoro::Task<std::optional<QString>> _localTimezone();
  // The registered socket service, or null.
  static SocketService* _socket();

  // The reply for `requestId`: the poll and, when a socket service is registered, the socket wait.
  static QCoro::Task<QString> _waitForAiReply(Context context, QString chatId, int expectedCount,
                                              StatusCallback onStatus, QString requestId);
  // Reads the chat every `timings().assistantChatPoll` until it holds `expectedCount` messages
  // ending with a non-blank assistant message, for at most `timings().assistantChatPollLimit`.
  static QCoro::Task<QString> _pollChatForModelReply(Context context, QString chatId, int expectedCount,
                                                     StatusCallback onStatus);
  // The first wait to succeed; when all fail, the failure that came last.
  static QCoro::Task<QString> _firstSuccessful(std::vector<QCoro::Task<QString>> waits);
};

}  // namespace tavoro
