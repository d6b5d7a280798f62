#pragma once
// The assistant panel beside the pages (380 px, a thin border on its left), shown by the shell
// and by the assistant panel host. Its conversation is the controller under
// `ZelkaChatController::shellPanelTag()`: made by the first panel that finds none, never removed
// here (the shell removes it when it goes), so the conversation outlives hiding the panel.
//
// Conversation mode: the 32 px avatar, "ZELKA" over "Scoped to <store>" (or "TAVORO Intelligent
// Assistant"), "Chat History" and "Close"; the conversation with its footer at the bottom and
// the suggestions floating above it. History mode: "Back to chat", "Chat History", "New chat"
// and "Close" over the compact chat list, read afresh each time the mode opens; choosing a chat
// opens it and returns to the conversation (a failed read stays in the history). The mode stays
// while the panel is closed and reopened. "Close" goes through the nearest shell scope.
#include <QFrame>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include "screens/admin/zelka/zelka_models.h"

class QLabel;
class QStackedWidget;

namespace tavoro {

class CompactIconButton;
class ElidedLabel;
class ZelkaAvatar;
class ZelkaChatController;
class ZelkaConversationView;
class ZelkaHistoryList;

class ZelkaSidePanel : public QFrame {
  Q_OBJECT
 public:
  static constexpr int panelWidth = 380;
  static constexpr int headerHeight = 56;

  explicit ZelkaSidePanel(QWidget* parent = nullptr);
  ~ZelkaSidePanel() override;

  bool showHistory() const { return _showHistory; }
  void setShowHistory(bool show);
  ZelkaChatController* controller() const { return _controller; }
  ZelkaConversationView* conversation() const { return _conversation; }
  // The chat list while the history shows; null otherwise.
  ZelkaHistoryList* historyList() const;

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  static ZelkaChatController& _sharedController();
  QCoro::Task<void> _openHistoryChat(ZelkaChatItem chat);
  void _sync();
  void _syncScope();
  void _syncClose();
  void _applyTheme();

  QPointer<ZelkaChatController> _controller;
  bool _showHistory = false;
  ZelkaAvatar* _avatar = nullptr;
  QWidget* _chatTitles = nullptr;
  QLabel* _title = nullptr;
  ElidedLabel* _subtitle = nullptr;
  QLabel* _historyTitle = nullptr;
  CompactIconButton* _historyButton = nullptr;
  CompactIconButton* _back = nullptr;
  CompactIconButton* _newChat = nullptr;
  CompactIconButton* _close = nullptr;
  QWidget* _rule = nullptr;
  QStackedWidget* _stack = nullptr;
  ZelkaConversationView* _conversation = nullptr;
  QPointer<ZelkaHistoryList> _history;
};

}  // namespace tavoro
