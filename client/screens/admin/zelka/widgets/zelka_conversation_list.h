// The conversation's painted list ("zelka_conversation_list"): the bubbles and the typing row of
// one controller, laid out at the viewport's width. The typing row's dots run on an endless
// 900 ms loop that repaints only that row, and only while the row exists and the list is shown.
// Attachment cards are click zones ("attachment_<i>" within their row) under a hand cursor; a
// click on one emits `attachmentClicked` and calls the owner's callback. The vertical scroll bar
// is the controller's (it scrolls the list to its end). A press dragged over the list, or a click
// beside the cards, takes the keyboard focus away (the field's, usually). `setBottomRoom` keeps
// empty room after the last row, for what floats over the list's bottom.
#pragma once

#include <QListView>
#include <QPoint>
#include <QPointer>

#include <functional>

#include "screens/admin/zelka/zelka_chat_controller.h"

class QVariantAnimation;

namespace tavoro {

class ZelkaConversationModel;
class ZelkaMessageDelegate;

class ZelkaConversationList : public QListView {
  Q_OBJECT
 public:
  static constexpr int typingCycleMs = 900;
  using OnOpenAttachment = std::function<void(const ZelkaAttachment&)>;

  explicit ZelkaConversationList(ZelkaChatController& controller, OnOpenAttachment onOpen = {},
                                 QWidget* parent = nullptr);
  ~ZelkaConversationList() override;

  ZelkaConversationModel* conversationModel() const { return _model; }
  ZelkaMessageDelegate* messageDelegate() const { return _delegate; }

  void setBottomRoom(int px);
  int bottomRoom() const { return _bottomRoom; }

  // Whether the typing row's animation runs now.
  bool isAnimatingTyping() const;
  // The attachment zones of a row ("attachment_<i>" → rect within the row).
  QVariantMap attachmentZones(int row) const;

 signals:
  void attachmentClicked(const ZelkaAttachment& attachment);

 protected:
  void updateGeometries() override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  // The attachment under `at` (viewport coordinates): its row and index, or row -1.
  std::pair<int, int> _cardAt(const QPoint& at) const;
  void _syncTyping();
  void _applyTheme();
  void _clearFocus();

  QPointer<ZelkaChatController> _controller;
  OnOpenAttachment _onOpen;
  ZelkaConversationModel* _model;
  ZelkaMessageDelegate* _delegate;
  QVariantAnimation* _typing;
  int _bottomRoom = 0;
  bool _pressed = false;
  bool _dragged = false;
  QPoint _pressAt;
  std::pair<int, int> _pressCard{-1, -1};
};

}  // namespace tavoro
