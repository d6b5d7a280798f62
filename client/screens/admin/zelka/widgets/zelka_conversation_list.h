// The conversation's painted list ("zelka_conversation_list"): the bubbles and the typing row of
// one controller, laid out at the viewport's width. The typing row's dots run on an endless
// 900 ms loop that repaints only that row, and only while the row exists and the list is shown.
// Attachment cards are click zones ("attachment_<i>" within their row) under a hand cursor; a
// click on one emits `attachmentClicked` and calls the owner's callback. The vertical scroll bar
// is the controller's (it scrolls the list to its end). A press dragged over the list, or a click
// beside the cards, takes the keyboard focus away (the field's, usually). `setBottomRoom` keeps
// empty room after the last row, for what floats over the list's bottom.
//
// Keys: while the conversation has a card, Tab reaches the list and marks its first card
// (Shift+Tab its last); Tab, Shift+Tab, the arrows, Home and End move the mark through the cards
// in order (Tab past the last one leaves the list), Enter or Space opens the marked card as a
// click does. An accent ring marks it while the list has the focus. A screen reader sees the rows
// as the list's children and each row's cards as buttons under it, whose press opens the card.
#pragma once

#include <QListView>
#include <QPoint>
#include <QPointer>

#include <functional>
#include <utility>

#include "screens/admin/zelka/zelka_chat_controller.h"
#include "widgets/shared/accessible_parts.h"

class QVariantAnimation;

namespace tavoro {

class ZelkaConversationModel;
class ZelkaMessageDelegate;

class ZelkaConversationList : public QListView, public kit::AccessibleParts {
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

  // The card the keys mark as {row, index}, or {-1, -1}.
  std::pair<int, int> focusCard() const { return _focusCard; }
  // Opens the card `index` of `row` as a click on it does.
  void openCard(int row, int index);

  int accessiblePartCount(int parent) const override;
  kit::AccessiblePart accessiblePart(int parent, int index) const override;
  void pressAccessiblePart(int parent, int index) override;
  std::pair<int, int> focusedAccessiblePart() const override;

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
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  // Every card in reading order, as {row, index}.
  QList<std::pair<int, int>> _allCards() const;
  // A card's rect in the viewport; empty when its row is not laid out.
  QRect _cardRect(int row, int index) const;
  void _setFocusCard(std::pair<int, int> card);
  // Moves the mark `step` cards on; false at either end.
  bool _stepFocusCard(int step);
  void _revealFocusCard();
  // Tab reaches the list only while there is a card; a mark on a card that went moves off.
  void _syncCards();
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
  std::pair<int, int> _focusCard{-1, -1};
};

}  // namespace tavoro
