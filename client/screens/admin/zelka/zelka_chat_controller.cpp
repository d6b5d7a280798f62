/*
 * Runs one assistant conversation: takes the user's text, asks the server through ZelkaApi and
 * reports changed bubbles, flags and values by signal. Asynchronous work notes `_generation`
 * before it suspends and checks it with `_current` on return; switching the conversation or
 * closing raises the number, which voids work still under way. The setters store first and emit
 * afterwards, so a slot reads the new state. A stored chat can only be read once `attachContext`
 * has supplied a widget. Scrolling waits for a zero timer, so that new rows are laid out first.
 */
#include "screens/admin/zelka/zelka_chat_controller.h"

#include <QDebug>
#include <QEasingCurve>
#include <QScrollBar>
#include <QTimer>
#include <QVariantAnimation>

#include <exception>
#include <utility>

#include "app/helpers/detached_task.h"
#include "app/router/app_router.h"
#include "screens/admin/zelka/zelka_api.h"

namespace tavoro {

ZelkaChatController::ZelkaChatController(Options options, QObject* parent)
    : QObject(parent), _options(std::move(options)) {}

ZelkaChatController::~ZelkaChatController() {
  if (_scrollAnimation) _scrollAnimation->stop();
}

void ZelkaChatController::onInit() {
  // A stored chat gets no greeting here: `_loadHistory` fills the list, and adds the greeting
  // itself when the chat turns out to be empty.
  if (!_options.existingChatId) _append(greeting());
}

void ZelkaChatController::onClose() {
  // Scroll callbacks already queued test this flag, and `_current` is false for any generation
  // once it is set.
  _removed = true;
  ++_generation;
  if (_scrollAnimation) _scrollAnimation->stop();
  _scrollBar = nullptr;
}

// ---- state ------------------------------------------------------------------------------------

void ZelkaChatController::_setMessages(QList<ZelkaUiMessage> messages) {
  _messages = std::move(messages);
  emit messagesReset();
}

void ZelkaChatController::_append(ZelkaUiMessage message) {
  _messages.append(std::move(message));
  // The row is taken after the append: the third bubble is announced as row 2.
  emit messageAppended(int(_messages.size()) - 1);
}

void ZelkaChatController::_setSending(bool sending) {
  if (_isSending == sending) return;
  _isSending = sending;
  emit isSendingChanged(sending);
}

void ZelkaChatController::_setLoadingHistory(bool loading) {
  if (_isLoadingHistory == loading) return;
  _isLoadingHistory = loading;
  emit isLoadingHistoryChanged(loading);
}

void ZelkaChatController::_setStatusText(std::optional<QString> text) {
  if (_statusText == text) return;
  _statusText = std::move(text);
  emit statusTextChanged();
}

void ZelkaChatController::_setCurrentChatId(std::optional<QString> id) {
  if (_currentChatId == id) return;
  _currentChatId = std::move(id);
  emit currentChatIdChanged();
}

void ZelkaChatController::_clearUsedSuggestions() {
  if (_usedSuggestions.isEmpty()) return;
  _usedSuggestions.clear();
  emit usedSuggestionsChanged();
}

void ZelkaChatController::setInputText(const QString& text) {
  if (_inputText == text) return;
  _inputText = text;
  emit inputTextChanged(_inputText);
}

// ---- the view's context -----------------------------------------------------------------------

void ZelkaChatController::attachContext(QWidget* context) {
  _context = context;
  if (_removed || _existingOpened || !_options.existingChatId) return;
  // A conversation that already shows bubbles, for example after `startNewChat`, is not
  // overwritten by the stored chat.
  if (!_messages.isEmpty() || _isLoadingHistory) return;
  // A stored chat is read once: a view attaching again (or after a failed read) reads no more.
  _existingOpened = true;
  _setCurrentChatId(_options.existingChatId);
  runDetached(_loadHistory(), QStringLiteral("reading the stored Zelka chat"));
}

QCoro::Task<void> ZelkaChatController::_loadHistory() {
  // The controller may change or be destroyed during the await, so the pointer, the generation and
  // the chat id are held in the coroutine's own frame.
  QPointer<ZelkaChatController> self(this);
  const quint64 generation = _generation;
  _setLoadingHistory(true);
  const QPointer<QObject> context(_context.data());
  const std::optional<QString> chatId = _currentChatId;
  if (!context || !chatId) {
    // Nothing can be read: the flag does not stay set for a read that never runs.
    _setLoadingHistory(false);
    co_return;
  }
  std::optional<QList<ZelkaChatMessage>> stored;
  // The failure is kept and thrown on at the very end, because the loading flag has to be cleared
  // first.
  std::exception_ptr failure;
  try {
    stored = co_await ZelkaApi::getChatMessages(context, *chatId);
  } catch (...) {
    failure = std::current_exception();
  }
  // Removed, or the conversation switched meanwhile: the read belongs to nobody now (a failure
  // has had its toast; it is only logged).
  if (!self || !self->_current(generation)) {
    if (failure) qWarning().noquote() << "A Zelka chat read failed after its conversation was left";
    co_return;
  }
  if (!failure) {
    if (stored && !stored->isEmpty()) {
      QList<ZelkaUiMessage> bubbles;
      bubbles.reserve(stored->size());
      for (const ZelkaChatMessage& message : *stored)
        bubbles.append(ZelkaUiMessage{message.content, message.isUser, message.attachments});
      _setMessages(std::move(bubbles));
    } else {
      // An empty or absent answer counts as success and shows the greeting; after a failure the
      // list stays as it was.
      _append(greeting());
    }
  }
  _setLoadingHistory(false);
  _scrollToBottom(true);
  if (failure) std::rethrow_exception(failure);
}

// Builds the notice card for a question that creates the chat. Both an id and a title are needed:
// a title of blanks trims to nothing and gives no card. The category does not decide.
QList<ZelkaAttachment> ZelkaChatController::_openingAttachments() const {
  const QString id = _options.notificationId.value_or(QString());
  const QString title = _options.notificationTitle.value_or(QString()).trimmed();
  if (id.isEmpty() || title.isEmpty()) return {};
  ZelkaAttachment notice;
  notice.type = QStringLiteral("notification");
  notice.referenceId = id;
  notice.title = title;
  notice.category = _options.notificationCategory;
  return {notice};
}

// ---- sending ----------------------------------------------------------------------------------

QCoro::Task<void> ZelkaChatController::sendText(QString text) {
  if (text.isEmpty() || _isSending || _removed) co_return;
  QPointer<ZelkaChatController> self(this);
  const quint64 generation = _generation;
  // Measured before the question is appended, since the new row moves the end away. The same
  // answer decides on scrolling for the reply, so a reader who was far up is not pulled down.
  const bool wasNearBottom = _isNearBottom();

  // Without a server id this text creates the chat. After a failed create the id is still absent,
  // so the next text tries to create it again.
  const bool creating = !_currentChatId.has_value();
  _append(ZelkaUiMessage{text, true, creating ? _openingAttachments() : QList<ZelkaAttachment>{}});
  _setSending(true);
  _setStatusText(kThinking);
  if (wasNearBottom) _scrollToBottom(true);

  const QPointer<QObject> context(_context.data());
  // A status may arrive after the conversation was left or the controller destroyed; it is then
  // dropped.
  const ZelkaApi::StatusCallback onStatus = [self, generation](const QString& status) {
    if (self && self->_current(generation)) self->_setStatusText(status);
  };
  std::optional<QString> reply;
  try {
    // Thrown inside the try, so a missing context ends in the same apology bubble as a failed
    // call.
    if (!context) throw ZelkaReplyError(kContextNotReady);
    if (creating) {
      const std::optional<QString> notificationId = _options.notificationId;
      const std::optional<QString> title = _options.chatTitle;
      std::optional<ZelkaChatResult> created =
          co_await ZelkaApi::createChat(context, text, notificationId, onStatus, title);
      // The new id is adopted only while its conversation is still shown; otherwise the next text
      // of another conversation would go to this chat.
      if (created && self && self->_current(generation)) {
        self->_setCurrentChatId(created->id);
        reply = created->content;
      }
    } else {
      // Copied, because a switch may replace `_currentChatId` while the call is suspended.
      const QString chatId = *_currentChatId;
      reply = co_await ZelkaApi::sendMessage(context, chatId, text, onStatus);
    }
  } catch (const ZelkaReplyTimeout& timeout) {
    qWarning().noquote() << "Zelka reply timed out:" << timeout.message();
    reply = kTooLong;
  } catch (const ZelkaReplyError& failure) {
    qWarning().noquote() << "Zelka reply failed:" << failure.message();
    // An empty reply becomes `kUnreachable` below; only the timeout has a text of its own.
    reply.reset();
  } catch (const std::exception& failure) {
    // The REST client has toasted the server's message.
    qWarning().noquote() << "Zelka send failed:" << failure.what();
    reply.reset();
  }
  // A reply of an older conversation (or after removal) adds nothing and frees nothing: the
  // conversation shown now owns `isSending`.
  if (!self || !self->_current(generation)) co_return;
  _append(ZelkaUiMessage{reply.value_or(kUnreachable), false, {}});
  _setSending(false);
  _setStatusText(std::nullopt);
  if (wasNearBottom) _scrollToBottom(true);
}

QCoro::Task<void> ZelkaChatController::sendMessage() {
  const QString text = _inputText.trimmed();
  if (text.isEmpty() || _isSending) co_return;
  setInputText(QString());
  co_await sendText(text);
}

QCoro::Task<void> ZelkaChatController::sendSuggestion(QString prompt) {
  if (_isSending) co_return;
  if (!_usedSuggestions.contains(prompt)) {
    _usedSuggestions.insert(prompt);
    emit usedSuggestionsChanged();
  }
  co_await sendText(prompt);
}

// ---- switching the conversation ---------------------------------------------------------------

QCoro::Task<void> ZelkaChatController::openExistingChat(QString chatId) {
  if (_removed) co_return;
  // Raised first: a reply asked for in generation 3 finds 4 when it lands and returns early. That
  // early return leaves `isSending` alone, which is why the switch has to clear it here.
  ++_generation;
  _setCurrentChatId(chatId);
  _setMessages({});
  _clearUsedSuggestions();
  setInputText(QString());
  _setSending(false);
  _setStatusText(std::nullopt);
  co_await _loadHistory();
}

void ZelkaChatController::startNewChat() {
  if (_removed) return;
  ++_generation;
  _setCurrentChatId(std::nullopt);
  _setMessages({greeting()});
  _clearUsedSuggestions();
  setInputText(QString());
  _setSending(false);
  _setStatusText(std::nullopt);
  // A read of the chat shown before is void: the fresh conversation is not loading.
  _setLoadingHistory(false);
}

void ZelkaChatController::openHistory() {
  const QPointer<QWidget> context = _context;
  runDetached(pushPos(context.data(), kHistoryRoute), QStringLiteral("opening the Zelka chat history"));
}

// ---- scrolling --------------------------------------------------------------------------------

void ZelkaChatController::attachScrollBar(QScrollBar* bar) {
  // A running animation holds its own pointer to the old bar and would go on moving it.
  if (_scrollAnimation) _scrollAnimation->stop();
  _scrollBar = bar;
}

// With the limit of 80 and a maximum of 1000, a value of 930 is near the end and 900 is not.
// Without a bar the answer is true: a scroll is still queued, and returns if there is no bar by
// then.
bool ZelkaChatController::_isNearBottom() const {
  if (!_scrollBar) return true;
  return _scrollBar->maximum() - _scrollBar->value() <= kNearBottomPx;
}

void ZelkaChatController::_scrollToBottom(bool force) {
  if (!force) return;
  QPointer<ZelkaChatController> self(this);
  // After the next frame: the list has laid out the new rows and its maximum has grown.
  QTimer::singleShot(0, this, [self] {
    if (!self || self->_removed) return;
    QScrollBar* bar = self->_scrollBar;
    if (!bar) return;
    if (self->_scrollAnimation) self->_scrollAnimation->stop();
    auto* animation = new QVariantAnimation(self);
    animation->setStartValue(bar->value());
    animation->setEndValue(bar->maximum());
    animation->setDuration(kScrollMs);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    const QPointer<QScrollBar> target(bar);
    connect(animation, &QVariantAnimation::valueChanged, self, [target](const QVariant& value) {
      if (target) target->setValue(value.toInt());
    });
    // The animation deletes itself after it stops and the QPointer then turns null, so the other
    // methods test it before calling stop.
    self->_scrollAnimation = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
  });
}

// The position is tested now and the jump made later without a second test, as the new layout may
// move the end beyond the limit. A running animation is stopped first, or its next step would
// overwrite the jump.
void ZelkaChatController::pinToBottomIfAtEnd() {
  if (!_isNearBottom()) return;
  QPointer<ZelkaChatController> self(this);
  QTimer::singleShot(0, this, [self] {
    if (!self || self->_removed || !self->_scrollBar) return;
    if (self->_scrollAnimation) self->_scrollAnimation->stop();
    self->_scrollBar->setValue(self->_scrollBar->maximum());
  });
}

}  // namespace tavoro
