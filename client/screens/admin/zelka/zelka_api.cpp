#include "screens/admin/zelka/zelka_api.h"

#include <QElapsedTimer>
#include <QFuture>
#include <QPromise>
#include <QUrl>

#include <exception>
#include <memory>

#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotimer.h>

#include "app/helpers/debug.h"
#include "app/helpers/detached_task.h"
#include "app/interceptor/api/api_resource.h"
#include "app/platform/timezone_client.h"
#include "app/services/socket_service.h"
#include "locator.h"
#include "shared/models/json_rules.h"
#include "shared/states/auth_state.h"

namespace tavoro {

// Held in coroutine frames, so not in the unnamed namespace.
// What a create or send answered: the request to wait for, or the reply itself.
struct ZelkaPostAnswer {
  std::optional<QString> requestId;
  std::optional<QString> chatId;  // create only
  int messageCount = 0;           // create only: the chat's "messages" as returned
  std::optional<QString> reply;
};

// The shared state of one race between waits.
struct ZelkaRace {
  int pending = 0;
  bool settled = false;
  std::optional<QString> reply;
  std::exception_ptr lastFailure;
  QPromise<void> done;

  void settle() {
    settled = true;
    done.finish();
  }
};

namespace {

// The chats, under the platform's "/admin/zelka/chats"; every call toasts only its error. The
// list and one chat fail with their own unreadable text; a create's or send's decoding error
// passes on as it is. A blank chat id sends nothing: the call gives its empty result.
ApiResource zelkaChats(QString unreadable) {
  return ApiResource(ApiScope::platform(), QStringLiteral("/zelka/chats"),
                     {QStringLiteral("ZelkaApi"), std::move(unreadable), QString(), QString()});
}

const ApiResource& zelkaChatList() {
  static const ApiResource resource = zelkaChats(ZelkaApi::kUnreadableChats);
  return resource;
}

const ApiResource& zelkaChat() {
  static const ApiResource resource = zelkaChats(ZelkaApi::kUnreadableChat);
  return resource;
}

const ApiResource& zelkaPosts() {
  static const ApiResource resource = zelkaChats(QString());
  return resource;
}

// "?store_id=<store>" (percent-encoded) when a store is selected.
QString zelkaStoreQuery() {
  const std::optional<QString> storeId = ZelkaApi::_storeId();
  if (!storeId) return QString();
  return QStringLiteral("?store_id=") + QString::fromLatin1(QUrl::toPercentEncoding(*storeId));
}

std::optional<QString> zelkaNonEmpty(std::optional<QString> text) {
  if (text && text->isEmpty()) return std::nullopt;
  return text;
}


ZelkaPostAnswer zelkaCreateAnswer(const ApiResponse& response) {
  ZelkaPostAnswer answer;
  answer.requestId = zelkaNonEmpty(anyText(response.data, "request_id"));
  const Json* chat = objectIfMapValue(response.data, "chat");
  if (!chat) return answer;
  answer.chatId = zelkaNonEmpty(anyText(*chat, "id"));
  const Json* messages = fieldValue(*chat, "messages");
  if (!messages || !messages->is_array()) return answer;
  answer.messageCount = static_cast<int>(messages->size());
  if (answer.requestId) return answer;
  // The server answered at once: its newest "model" message is the reply.
  for (auto it = messages->rbegin(); it != messages->rend(); ++it) {
    if (anyText(*it, "role") == QLatin1String("model")) {
      answer.reply = anyText(*it, "content");
      break;
    }
  }
  return answer;
}

ZelkaPostAnswer zelkaSendAnswer(const ApiResponse& response) {
  ZelkaPostAnswer answer;
  answer.requestId = zelkaNonEmpty(anyText(response.data, "request_id"));
  if (const Json* ai = objectIfMapValue(response.data, "aiMessage")) answer.reply = anyText(*ai, "content");
  return answer;
}

// The create and send bodies: the message, the store scope, the zone when known.
Json zelkaBody(const QString& message, const std::optional<QString>& timezone) {
  Json body = Json::object();
  body["message"] = message.toStdString();
  const Json scope = ZelkaApi::_scopePayload();
  for (const auto& [key, value] : scope.items()) body[key] = value;
  if (timezone) body["timezone"] = timezone->toStdString();
  return body;
}

void zelkaEnsureSocket() {
  if (SocketService* socket = ZelkaApi::_socket()) socket->ensureConnected();
}

// The socket's wait for the request, as the reply text or a failure.
QCoro::Task<QString> zelkaSocketReply(QPointer<SocketService> socket, QString requestId,
                                      ZelkaApi::StatusCallback onStatus) {
  SocketPayloadListener statusHandler = [onStatus](const Json& payload) {
    const QString text = anyText(payload, "message").value_or(QString());
    if (!text.isEmpty() && onStatus) onStatus(text);
  };
  if (!socket) throw ZelkaReplyError(QStringLiteral("SocketService not registered"));
  const SocketWaitResult result = co_await socket->waitForZelkaReply(requestId, statusHandler);
  if (!result.ok()) {
    const SocketWaitFailure failure = result.failure.value_or(SocketWaitFailure{});
    if (failure.kind == SocketWaitFailureKind::Timeout) throw ZelkaReplyTimeout(failure.message, failure.duration);
    throw ZelkaReplyError(failure.message);
  }
  const Json* ai = objectIfMapValue(*result.payload, "aiMessage");
  const Json* content = ai ? fieldValue(*ai, "content") : nullptr;
  if (!content || !content->is_string()) throw ZelkaReplyError(ZelkaApi::kReplyUnreadable);
  co_return QString::fromStdString(content->get<std::string>());
}


QString zelkaFailureText(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& error) {
    return QString::fromUtf8(error.what());
  } catch (...) {
    return QStringLiteral("unknown failure");
  }
}

// One runner of the race: reports its wait's outcome; once the race is settled it only logs.
QCoro::Task<void> zelkaRaceBranch(std::shared_ptr<ZelkaRace> race, QCoro::Task<QString> wait) {
  std::optional<QString> reply;
  std::exception_ptr failure;
  try {
    reply = co_await std::move(wait);
  } catch (...) {
    failure = std::current_exception();
  }
  --race->pending;
  if (race->settled) {
    if (failure) Debug::dLog(QStringLiteral("Zelka: a wait that lost failed: ") + zelkaFailureText(failure));
    co_return;
  }
  if (reply) {
    race->reply = std::move(reply);
    race->settle();
    co_return;
  }
  race->lastFailure = failure;
  if (race->pending == 0) race->settle();
}

}  // namespace

std::optional<QString> ZelkaApi::_storeId() {
  AuthState* auth = Locator::instance().find<AuthState>();
  if (!auth || !auth->selectedStore()) return std::nullopt;
  return zelkaNonEmpty(auth->selectedStore()->id.toText());
}

QString ZelkaApi::_scopedPath(const QString& path) {
  const QString query = zelkaStoreQuery();
  if (query.isEmpty() || !path.contains(u'?')) return path + query;
  return path + u'&' + query.mid(1);
}

Json ZelkaApi::_scopePayload() {
  Json scope = Json{{"scope", "store"}};
  if (const std::optional<QString> storeId = _storeId()) scope["store_id"] = storeId->toStdString();
  return scope;
}

QCoro::Task<std::optional<QString>> ZelkaApi::_localTimezone() {
  try {
    co_return co_await TimezoneClient::current().localTimezone();
  } catch (const std::exception& error) {
    Debug::dLog(QStringLiteral("Zelka: no time zone: ") + QString::fromUtf8(error.what()));
  }
  co_return std::nullopt;
}

SocketService* ZelkaApi::_socket() { return Locator::instance().find<SocketService>(); }

QCoro::Task<QList<ZelkaChatItem>> ZelkaApi::listChats(Context context) {
  co_return co_await zelkaChatList()
      .get<QList<ZelkaChatItem>>(zelkaChatList().at(zelkaStoreQuery()))
      .reader([](const ApiResponse& response) {
        QList<ZelkaChatItem> chats;
        for (ZelkaChatItem& chat :
             strictList<ZelkaChatItem>(response.data, "chats").value_or(std::vector<ZelkaChatItem>{}))
          chats.append(std::move(chat));
        return chats;
      })
      .answer(std::move(context));
}

QCoro::Task<std::optional<QList<ZelkaChatMessage>>> ZelkaApi::getChatMessages(Context context, QString chatId) {
  co_return co_await zelkaChat()
      .get<QList<ZelkaChatMessage>>(zelkaChat().item(chatId, zelkaStoreQuery()))
      .reader([](const ApiResponse& response) {
        QList<ZelkaChatMessage> messages;
        const Json* chat = strictObjectValue(response.data, "chat");
        if (!chat) return messages;
        for (ZelkaChatMessage& message :
             strictList<ZelkaChatMessage>(*chat, "messages").value_or(std::vector<ZelkaChatMessage>{}))
          messages.append(std::move(message));
        return messages;
      })
      .run(std::move(context), ApiRefusal::quiet);
}

QCoro::Task<std::optional<ZelkaChatResult>> ZelkaApi::createChat(Context context, QString message,
                                                                 std::optional<QString> notificationId,
                                                                 StatusCallback onStatus, std::optional<QString> title) {
  const std::optional<QString> timezone = co_await _localTimezone();
  zelkaEnsureSocket();
  Json body = zelkaBody(message, timezone);
  if (notificationId) body["notification_id"] = notificationId->toStdString();
  if (title) body["title"] = title->toStdString();
  const std::optional<ZelkaPostAnswer> answer = co_await zelkaPosts()
                                                     .post<ZelkaPostAnswer>(zelkaPosts().at(), kErrorToastOnly)
                                                     .body(std::move(body))
                                                     .reader(zelkaCreateAnswer)
                                                     .run(context);
  if (!answer || !answer->chatId) co_return std::nullopt;
  const QString chatId = *answer->chatId;
  if (!answer->requestId) {
    if (!answer->reply) co_return std::nullopt;
    co_return ZelkaChatResult{chatId, *answer->reply};
  }
  const QString reply = co_await _waitForAiReply(context, chatId, answer->messageCount + 1, onStatus, *answer->requestId);
  co_return ZelkaChatResult{chatId, reply};
}

QCoro::Task<std::optional<QString>> ZelkaApi::sendMessage(Context context, QString chatId, QString message,
                                                          StatusCallback onStatus) {
  const std::optional<QString> timezone = co_await _localTimezone();
  zelkaEnsureSocket();
  const std::optional<ZelkaPostAnswer> answer =
      co_await zelkaPosts()
          .post<ZelkaPostAnswer>(zelkaPosts().item(chatId, QStringLiteral("/messages")), kErrorToastOnly)
          .body(zelkaBody(message, timezone))
          .reader(zelkaSendAnswer)
          .run(context, ApiRefusal::quiet);
  if (!answer) co_return std::nullopt;
  if (!answer->requestId) co_return answer->reply;
  const QString requestId = *answer->requestId;
  // A chat that ends with the message just sent waits for one message more; one that already
  // ends with the assistant's waits for its present count.
  const std::optional<QList<ZelkaChatMessage>> read = co_await getChatMessages(context, chatId);
  int expected = read ? static_cast<int>(read->size()) : 1;
  if (!read || read->isEmpty() || read->last().isUser) ++expected;
  const QString reply = co_await _waitForAiReply(context, chatId, expected, onStatus, requestId);
  co_return reply;
}

QCoro::Task<bool> ZelkaApi::deleteChat(Context context, QString chatId) {
  co_return co_await zelkaPosts()
      .del<bool>(zelkaPosts().item(chatId), kErrorToastOnly)
      .reader([](const ApiResponse&) { return true; })
      .answer(std::move(context), false);
}

QCoro::Task<QString> ZelkaApi::_waitForAiReply(Context context, QString chatId, int expectedCount,
                                               StatusCallback onStatus, QString requestId) {
  std::vector<QCoro::Task<QString>> waits;
  waits.push_back(_pollChatForModelReply(context, chatId, expectedCount, onStatus));
  if (SocketService* socket = _socket()) {
    socket->ensureConnected();
    waits.push_back(zelkaSocketReply(QPointer<SocketService>(socket), requestId, onStatus));
  }
  co_return co_await _firstSuccessful(std::move(waits));
}

QCoro::Task<QString> ZelkaApi::_pollChatForModelReply(Context context, QString chatId, int expectedCount,
                                                      StatusCallback onStatus) {
  if (onStatus) onStatus(kWaiting);
  const Milliseconds limit = timings().assistantChatPollLimit;
  QElapsedTimer elapsed;
  elapsed.start();
  while (elapsed.elapsed() < limit.count()) {
    const Milliseconds interval = timings().assistantChatPoll;
    co_await QCoro::sleepFor(interval);
    if (!context) throw ZelkaReplyError(kContextGone);
    const std::optional<QList<ZelkaChatMessage>> messages = co_await getChatMessages(context, chatId);
    if (!messages || messages->isEmpty() || messages->size() < expectedCount) continue;
    const ZelkaChatMessage& last = messages->last();
    if (last.isUser) continue;
    if (!last.content.trimmed().isEmpty()) co_return last.content;
  }
  throw ZelkaReplyTimeout(kTimedOut, limit);
}

QCoro::Task<QString> ZelkaApi::_firstSuccessful(std::vector<QCoro::Task<QString>> waits) {
  if (waits.empty()) throw ZelkaReplyError(QStringLiteral("Nothing to wait for"));
  auto race = std::make_shared<ZelkaRace>();
  race->pending = static_cast<int>(waits.size());
  race->done.start();
  QFuture<void> done = race->done.future();
  for (QCoro::Task<QString>& wait : waits)
    runDetached(zelkaRaceBranch(race, std::move(wait)), QStringLiteral("waiting for Zelka"));
  if (!race->settled) co_await done;
  if (race->reply) co_return *race->reply;
  std::rethrow_exception(race->lastFailure);
}

}  // namespace tavoro
