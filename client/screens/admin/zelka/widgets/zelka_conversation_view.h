// The body of a conversation, shown by the chat page and the side panel for one controller:
// a thin primary progress bar ("zelka_history_progress") while a stored chat is read, the
// conversation list, the suggestions bar with the prompts not used yet (hidden when none
// remain; a chip sends its prompt) and the footer: the input bar over the assistant disclaimer.
//
// `Layout::page` stacks them; whenever the list gets shorter (the window or the keyboard took
// room; not at the first layout) it keeps the list at its end when it was there. `Layout::panel`
// pins the footer to the bottom, floats the suggestions bar just above it over the list, and
// gives the list empty room after its last row so that it scrolls clear of both; it does not pin.
// A click on the body outside a control takes the keyboard focus away.
//
// The controller is held weakly: the page's controller may be removed while the view still
// stands; the view then shows what it had and does nothing.
#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

#include "screens/admin/zelka/zelka_chat_controller.h"

class QProgressBar;

namespace tavoro {

class AiDisclaimer;
class ZelkaConversationList;
class ZelkaInputBar;
class ZelkaSuggestionsBar;

class ZelkaConversationView : public QWidget {
  Q_OBJECT
 public:
  enum class Layout { page, panel };
  using OnOpenAttachment = std::function<void(const ZelkaAttachment&)>;
  // The panel's floating room: the footer's share at the bottom and the bar's above it.
  static constexpr int panelFooterRoom = 77;

  ZelkaConversationView(ZelkaChatController& controller, Layout layout, OnOpenAttachment onOpen,
                        QWidget* parent = nullptr);

  Layout layoutKind() const { return _layout; }
  ZelkaConversationList* list() const { return _list; }
  ZelkaSuggestionsBar* suggestionsBar() const { return _suggestions; }
  ZelkaInputBar* inputBar() const { return _input; }
  QProgressBar* historyProgress() const { return _progress; }
  QWidget* footer() const { return _footer; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void _syncSuggestions();
  void _syncProgress();
  void _placePanel();
  void _applyTheme();

  QPointer<ZelkaChatController> _controller;
  Layout _layout;
  QProgressBar* _progress;
  ZelkaConversationList* _list;
  ZelkaSuggestionsBar* _suggestions;
  QWidget* _footer;
  ZelkaInputBar* _input;
  AiDisclaimer* _disclaimer;
  int _lastListHeight = -1;  // none until the first layout
};

}  // namespace tavoro
