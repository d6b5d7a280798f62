// The assistant chat's controller: one conversation with Zelka. The bubbles, whether a reply is
// awaited, whether a stored chat is being read, the server chat's id, the suggestions used, the
// message field's text and the conversation list's scroll position. It is registered in the
// Locator by type and tag: the chat page leases one under a tag of its own, the shell's assistant
// panel shares one under `shellPanelTag`; the shell removes it when it goes. Only this class
// creates chats and sends messages (through `ZelkaApi`).
//
// A conversation starts fresh (the greeting, shown only and never sent), from a stored chat
// (`existingChatId`: read once the view attaches its context) or from a notice (`notificationId`
// and `notificationTitle`: every user bubble sent before the chat exists carries the notice card,
// and the create links the chat to the notice).
//
// Replies belong to the conversation they were asked in: `startNewChat`, `openExistingChat` and
// removal start a new generation, and a reply or read of an older one changes nothing when it
// lands (no bubble, `isSending` and the status left to the newer conversation). A removed
// controller changes no state at all.
//
// For the views: `messagesReset()` when the whole list was replaced, `messageAppended(row)` for
// one new bubble at the end, and a changed-signal for every flag and value. The view binds its
// QPlainTextEdit to `inputText` and attaches its list's vertical QScrollBar.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/zelka/zelka_models.h"

class QScrollBar;
class QVariantAnimation;

namespace tavoro {

// One bubble of the conversation.
struct ZelkaUiMessage {
  QString text;
  bool isUser = false;
  QList<ZelkaAttachment> attachments;

  bool operator==(const ZelkaUiMessage& other) const = default;
};

class ZelkaChatController : public QObject {
  Q_OBJECT

 public:
  static QString shellPanelTag() { return QStringLiteral("zelka-shell-panel"); }

  static inline const QString kGreeting =
      QStringLiteral("Hi! I'm ZELKA, your AI business assistant. How can I help you today?");
  static inline const QString kThinking = QStringLiteral("Zelka is thinking…");
  static inline const QString kTooLong =
      QStringLiteral("Sorry, Zelka is taking too long right now. Please try again.");
  static inline const QString kUnreachable =
      QStringLiteral("Sorry, I couldn't reach ZELKA right now. Please try again.");
  static inline const QString kContextNotReady = QStringLiteral("Chat context is not ready");
  static inline const QString kHistoryRoute = QStringLiteral("/pos/zelka/history");
  // The list counts as at its end this close to the maximum; the animated scroll's length.
  static constexpr int kNearBottomPx = 80;
  static constexpr int kScrollMs = 300;

  struct Options {
    std::optional<QString> existingChatId;
    // Proposed to the server when this conversation creates its chat.
    std::optional<QString> chatTitle;
    std::optional<QString> notificationId;
    std::optional<QString> notificationTitle;
    std::optional<QString> notificationCategory;
  };

  static ZelkaUiMessage greeting() { return ZelkaUiMessage{kGreeting, false, {}}; }

  explicit ZelkaChatController(Options options = {}, QObject* parent = nullptr);
  ~ZelkaChatController() override;

  // Run by the Locator: a fresh conversation shows the greeting. `onClose` ends the generation,
  // drops the scroll bar and marks the controller removed.
  void onInit();
  void onClose();

  const Options& options() const { return _options; }
  const QList<ZelkaUiMessage>& messages() const { return _messages; }
  const QSet<QString>& usedSuggestions() const { return _usedSuggestions; }
  bool isSending() const { return _isSending; }
  bool isLoadingHistory() const { return _isLoadingHistory; }
  const std::optional<QString>& statusText() const { return _statusText; }
  const std::optional<QString>& currentChatId() const { return _currentChatId; }
  bool isRemoved() const { return _removed; }

  // The message field's text, owned here; the view mirrors it.
  QString inputText() const { return _inputText; }
  void setInputText(const QString& text);

  // The view's context for REST calls, toasts and navigation; the first call for a stored chat
  // starts reading it (once).
  void attachContext(QWidget* context);
  QWidget* context() const { return _context; }

  // The conversation list's vertical scroll bar (null detaches).
  void attachScrollBar(QScrollBar* bar);
  QScrollBar* scrollBar() const { return _scrollBar; }

  // Sends one user text (not trimmed here) and appends the reply. Ignores an empty text and any
  // call while a reply is awaited. Never throws: a failure becomes the assistant's apology.
  QCoro::Task<void> sendText(QString text);
  // Sends the field's text trimmed and clears the field; a blank field or a pending reply leave
  // the field as it is.
  QCoro::Task<void> sendMessage();
  // Sends a suggestion prompt and remembers it as used.
  QCoro::Task<void> sendSuggestion(QString prompt);
  // Switches to a stored chat and reads it. A failed read throws (the REST client has toasted it).
  QCoro::Task<void> openExistingChat(QString chatId);
  // Switches to a fresh conversation: the greeting alone.
  void startNewChat();
  // Pushes the chat history page.
  void openHistory();
  // Keeps the list at its end after the view got shorter (a jump, after the next frame).
  void pinToBottomIfAtEnd();

  QCoro::Task<void> _loadHistory();
  QList<ZelkaAttachment> _openingAttachments() const;
  bool _isNearBottom() const;
  void _scrollToBottom(bool force = true);

 signals:
  void messagesReset();
  void messageAppended(int row);
  void usedSuggestionsChanged();
  void isSendingChanged(bool sending);
  void isLoadingHistoryChanged(bool loading);
  void statusTextChanged();
  void currentChatIdChanged();
  void inputTextChanged(const QString& text);

 private:
  void _setMessages(QList<ZelkaUiMessage> messages);
  void _append(ZelkaUiMessage message);
  void _setSending(bool sending);
  void _setLoadingHistory(bool loading);
  void _setStatusText(std::optional<QString> text);
  void _setCurrentChatId(std::optional<QString> id);
  void _clearUsedSuggestions();
  // Whether work started in `generation` may still change this conversation.
  bool _current(quint64 generation) const { return !_removed && generation == _generation; }

  Options _options;
  QList<ZelkaUiMessage> _messages;
  QSet<QString> _usedSuggestions;
  bool _isSending = false;
  bool _isLoadingHistory = false;
  std::optional<QString> _statusText;
  std::optional<QString> _currentChatId;
  QString _inputText;
  QPointer<QWidget> _context;
  QPointer<QScrollBar> _scrollBar;
  QPointer<QVariantAnimation> _scrollAnimation;
  bool _existingOpened = false;
  bool _removed = false;
  quint64 _generation = 0;
};

}  // namespace tavoro
