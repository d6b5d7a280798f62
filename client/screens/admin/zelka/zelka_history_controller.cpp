/*
 * Keeps the list of stored chats, reading it from the server and removing deleted ones. Reads may
 * overlap each other and deletions: a sequence number lets only the newest read change the state,
 * and ids deleted during a read are filtered from its answer.
 */
#include "screens/admin/zelka/zelka_history_controller.h"

#include <exception>
#include <utility>

#include "app/helpers/error_text.h"
#include "screens/admin/zelka/zelka_api.h"

namespace tavoro {

ZelkaHistoryController::ZelkaHistoryController(QObject* parent) : QObject(parent) {}

void ZelkaHistoryController::setContext(QWidget* context) { _context = context; }

void ZelkaHistoryController::_setLoading(bool loading) {
  if (_isLoading == loading) return;
  _isLoading = loading;
  emit isLoadingChanged(loading);
}

QCoro::Task<void> ZelkaHistoryController::reload() {
  QPointer<ZelkaHistoryController> self(this);
  const QPointer<QWidget> context = _context;
  const bool hadContext = !context.isNull();
  // Two overlapping reloads take 1 and 2; when the first lands, 1 no longer matches and the second
  // keeps control of the list and the flag.
  const quint64 seq = ++_readSeq;
  // A reload that overtakes a running read keeps the ids noted so far.
  if (!_isLoading) _deletedWhileReading.clear();
  _setLoading(true);
  QList<ZelkaChatItem> read;
  std::exception_ptr failure;
  try {
    read = co_await ZelkaApi::listChats(QPointer<QObject>(context.data()));
  } catch (...) {
    failure = std::current_exception();
  }
  // The list has gone, or a newer read owns the state now: this answer changes nothing (a failure
  // still reaches the awaiter).
  if (!self || (hadContext && !context) || seq != self->_readSeq) {
    if (failure) std::rethrow_exception(failure);
    co_return;
  }
  if (!failure) {
    // A chat deleted while the list was being read may still be in the answer.
    read.removeIf([this](const ZelkaChatItem& item) { return _deletedWhileReading.contains(item.id); });
    _chats = std::move(read);
    emit chatsChanged();
  }
  _deletedWhileReading.clear();
  // A successful read clears an earlier error; a failed one leaves the old list in place.
  const std::optional<QString> error = failure ? std::optional<QString>(errorText(failure)) : std::nullopt;
  if (error != _loadError) {
    _loadError = error;
    emit loadErrorChanged();
  }
  _setLoading(false);
  if (failure) std::rethrow_exception(failure);
}

QCoro::Task<bool> ZelkaHistoryController::deleteChat(ZelkaChatItem chat) {
  QPointer<ZelkaHistoryController> self(this);
  const QPointer<QWidget> context = _context;
  const bool hadContext = !context.isNull();
  const bool deleted = co_await ZelkaApi::deleteChat(QPointer<QObject>(context.data()), chat.id);
  // The server's result is returned even when the controller or its view has gone.
  if (!deleted || !self || (hadContext && !context)) co_return deleted;
  if (_isLoading) _deletedWhileReading.insert(chat.id);
  const qsizetype before = _chats.size();
  _chats.removeIf([&chat](const ZelkaChatItem& item) { return item.id == chat.id; });
  // A reload may already have dropped the chat; then nothing is announced.
  if (_chats.size() != before) emit chatsChanged();
  co_return true;
}

}  // namespace tavoro
