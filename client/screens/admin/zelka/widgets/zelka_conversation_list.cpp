/*
 * Shows the conversation as a painted list whose attachment cards can be opened by mouse, keyboard
 * or screen reader. The model supplies the messages, the delegate each row's layout, and the card
 * rectangles used for hits, focus ring and accessibility come from that layout. A card is a (row,
 * index) pair, with (-1, -1) for none, and opening one ends in openCard(). Row inserts, removals
 * and resets run _syncTyping() and _syncCards(), which keep the animation and the keyboard focus
 * in step with the rows.
 */
#include "screens/admin/zelka/widgets/zelka_conversation_list.h"

#include "app/config/colors_config.h"
#include "app/services/theme_service.h"
#include "screens/admin/zelka/widgets/zelka_conversation_model.h"
#include "screens/admin/zelka/widgets/zelka_message_delegate.h"
#include "widgets/shared/lists/painted_list_view.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QVariantAnimation>

namespace tavoro {

ZelkaConversationList::ZelkaConversationList(ZelkaChatController& controller, OnOpenAttachment onOpen, QWidget* parent)
    : QListView(parent), _controller(&controller), _onOpen(std::move(onOpen)) {
  setObjectName(QStringLiteral("zelka_conversation_list"));
  setAccessibleName(QStringLiteral("Conversation with ZELKA"));
  // The rows only show; the field keeps the keyboard.
  kit::PaintedListOptions options;
  options.tracksMouse = true;
  options.focus = Qt::NoFocus;
  kit::setUpPaintedList(this, options);
  // Messages differ in height; uniform sizes would give every row the height of the first.
  setUniformItemSizes(false);
  _model = new ZelkaConversationModel(controller, this);
  _delegate = new ZelkaMessageDelegate(*_model, this);
  _model->setClickZones([this](int row) { return attachmentZones(row); });
  setModel(_model);
  setItemDelegate(_delegate);
  verticalScrollBar()->setSingleStep(24);

  _typing = new QVariantAnimation(this);
  _typing->setStartValue(0.0);
  _typing->setEndValue(1.0);
  _typing->setDuration(typingCycleMs);
  _typing->setLoopCount(-1);
  // Repaints the typing row alone on each tick, and nothing when the model has no such row.
  connect(_typing, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    _delegate->setTypingValue(value.toReal());
    const int row = _model->typingRow();
    if (row >= 0) viewport()->update(visualRect(_model->index(row)));
  });
  connect(_model, &QAbstractItemModel::rowsInserted, this, &ZelkaConversationList::_syncTyping);
  connect(_model, &QAbstractItemModel::rowsRemoved, this, &ZelkaConversationList::_syncTyping);
  connect(_model, &QAbstractItemModel::modelReset, this, &ZelkaConversationList::_syncTyping);
  kit::exposeAccessibleParts(this, QAccessible::List, viewport());
  for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved}) {
    connect(_model, signal, this, &ZelkaConversationList::_syncCards);
  }
  connect(_model, &QAbstractItemModel::modelReset, this, &ZelkaConversationList::_syncCards);

  if (ThemeService* theme = ThemeService::to()) {
    connect(theme, &ThemeService::themeChanged, this, &ZelkaConversationList::_applyTheme);
  }
  controller.attachScrollBar(verticalScrollBar());
  // Rows the model already held when it was set sent none of the signals above, so both syncs run
  // once here.
  _syncTyping();
  _syncCards();
}

ZelkaConversationList::~ZelkaConversationList() {
  // Detaches only its own bar: another list may have attached to the controller since, and that
  // one must stay.
  if (_controller && _controller->scrollBar() == verticalScrollBar()) _controller->attachScrollBar(nullptr);
}

void ZelkaConversationList::setBottomRoom(int px) {
  px = qMax(0, px);
  if (px == _bottomRoom) return;
  _bottomRoom = px;
  updateGeometries();
}

void ZelkaConversationList::updateGeometries() {
  QListView::updateGeometries();
  const bool room = _bottomRoom > 0 && model() && model()->rowCount() > 0;
  int maximum = 0;
  if (room) {
    // The room after the last row: the bar reaches further than the rows.
    const QRect last = rectForIndex(model()->index(model()->rowCount() - 1, 0));
    // bottom() is the last pixel inside the row, hence the + 1. Rows ending at 900 with a room of
    // 100 in a 600 px viewport give 900 + 100 - 600 = 400, where the rows alone would scroll 300.
    maximum = qMax(0, last.bottom() + 1 + _bottomRoom - viewport()->height());
  }
  // The list's own rule shows the bar for the rows alone. Were the rows to fit and the room not,
  // that rule would hide the bar, the wider rows lay out again and the room show it, on every
  // layout without end; so while the room needs scrolling the bar stays shown.
  const Qt::ScrollBarPolicy policy = maximum > 0 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded;
  if (verticalScrollBarPolicy() != policy) setVerticalScrollBarPolicy(policy);
  // Without room, the range the base class set above stands.
  if (!room) return;
  QScrollBar* bar = verticalScrollBar();
  bar->setRange(0, maximum);
  bar->setPageStep(viewport()->height());
}

bool ZelkaConversationList::isAnimatingTyping() const { return _typing->state() == QAbstractAnimation::Running; }

void ZelkaConversationList::_syncTyping() {
  // A panel kept at zero width while closed shows nothing to animate.
  const bool run = _model->typingRow() >= 0 && isVisible() && viewport()->width() > 0;
  if (run && _typing->state() != QAbstractAnimation::Running) _typing->start();
  if (!run && _typing->state() != QAbstractAnimation::Stopped) _typing->stop();
}

void ZelkaConversationList::_applyTheme() {
  // Colours are read at paint; the fonts may follow the theme's text scale.
  _delegate->forget();
  doItemsLayout();
  viewport()->update();
}

// Rectangles are relative to the row's top left, rounded outwards to whole pixels and named by
// index, such as "attachment_0".
QVariantMap ZelkaConversationList::attachmentZones(int row) const {
  QVariantMap zones;
  const ZelkaMessageLayout* layout = _delegate->layout(row, viewport()->width());
  if (!layout) return zones;
  for (int i = 0; i < layout->cards.size(); ++i) {
    zones.insert(QStringLiteral("attachment_%1").arg(i), layout->cards[i].rect.toAlignedRect());
  }
  return zones;
}

std::pair<int, int> ZelkaConversationList::_cardAt(const QPoint& at) const {
  const QModelIndex index = indexAt(at);
  if (!index.isValid()) return {-1, -1};
  const ZelkaMessageLayout* layout = _delegate->layout(index.row(), viewport()->width());
  if (!layout) return {-1, -1};
  // Card rectangles are relative to their row: with the row's top at 200, a point at y 250 is
  // tested as 50.
  const QPointF inRow = at - visualRect(index).topLeft();
  for (int i = 0; i < layout->cards.size(); ++i) {
    if (layout->cards[i].rect.contains(inRow)) return {index.row(), i};
  }
  return {-1, -1};
}

void ZelkaConversationList::_clearFocus() {
  QWidget* focused = QApplication::focusWidget();
  if (focused && focused->window() == window()) focused->clearFocus();
}

void ZelkaConversationList::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    _pressed = true;
    _dragged = false;
    _pressAt = event->position().toPoint();
    _pressCard = _cardAt(_pressAt);
  }
  QListView::mousePressEvent(event);
}

void ZelkaConversationList::mouseMoveEvent(QMouseEvent* event) {
  // A press that once moved the start distance stays a drag until the next press, even if it
  // returns, and its release opens nothing. With a distance of 10, 6 px across and 5 down count as
  // 11.
  if (_pressed && !_dragged &&
      (event->position().toPoint() - _pressAt).manhattanLength() >= QApplication::startDragDistance()) {
    _dragged = true;
    _clearFocus();
  }
  if (!(event->buttons() & Qt::LeftButton)) {
    viewport()->setCursor(_cardAt(event->position().toPoint()).first >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
  }
  QListView::mouseMoveEvent(event);
}

void ZelkaConversationList::mouseReleaseEvent(QMouseEvent* event) {
  QListView::mouseReleaseEvent(event);
  if (event->button() != Qt::LeftButton || !_pressed) return;
  _pressed = false;
  if (_dragged) return;
  const std::pair<int, int> card = _cardAt(event->position().toPoint());
  // A release on another card than the pressed one opens neither.
  if (card.first < 0 || card != _pressCard) {
    // A click beside the cards is a click on the page's body.
    _clearFocus();
    return;
  }
  openCard(card.first, card.second);
}

void ZelkaConversationList::openCard(int row, int index) {
  const ZelkaUiMessage* message = _model->message(row);
  // An index of -1, meaning no card, stops here, so callers needn't check.
  if (!message || index < 0 || index >= message->attachments.size()) return;
  // A copy, because a handler of the signal may change the conversation and leave `message`
  // dangling before the callback runs.
  const ZelkaAttachment attachment = message->attachments[index];
  emit attachmentClicked(attachment);
  if (_onOpen) _onOpen(attachment);
}

// ---- Keys ----------------------------------------------------------------------------------------

QList<std::pair<int, int>> ZelkaConversationList::_allCards() const {
  // Row order, then order within the message; Tab and the arrow keys follow this sequence.
  QList<std::pair<int, int>> cards;
  for (int row = 0; row < _model->rowCount(); ++row) {
    const ZelkaUiMessage* message = _model->message(row);
    if (!message) continue;
    for (int i = 0; i < message->attachments.size(); ++i) cards.append({row, i});
  }
  return cards;
}

// In viewport coordinates at the current scroll position; an empty rect means there is nothing to
// draw or reveal.
QRect ZelkaConversationList::_cardRect(int row, int index) const {
  const ZelkaMessageLayout* layout = _delegate->layout(row, viewport()->width());
  if (!layout || index < 0 || index >= layout->cards.size()) return {};
  const QRect item = visualRect(_model->index(row));
  if (!item.isValid()) return {};
  return layout->cards[index].rect.translated(item.topLeft()).toAlignedRect();
}

void ZelkaConversationList::_syncCards() {
  const QList<std::pair<int, int>> cards = _allCards();
  // Without cards there is nothing to focus, so Tab passes the list by.
  setFocusPolicy(cards.isEmpty() ? Qt::NoFocus : Qt::TabFocus);
  if (_focusCard.first >= 0 && !cards.contains(_focusCard)) {
    _focusCard = hasFocus() && !cards.isEmpty() ? cards.first() : std::pair<int, int>{-1, -1};
    viewport()->update();
  }
  // A changed policy doesn't take focus away, so it is handed on here. With no cards the step in
  // focusNextPrevChild() fails and the base class moves the focus.
  if (cards.isEmpty() && hasFocus()) focusNextPrevChild(true);
  kit::accessiblePartsChanged(this);
}

void ZelkaConversationList::_setFocusCard(std::pair<int, int> card) {
  if (card == _focusCard) return;
  _focusCard = card;
  _revealFocusCard();
  viewport()->update();
  kit::announceAccessiblePartFocus(this);
}

bool ZelkaConversationList::_stepFocusCard(int step) {
  const QList<std::pair<int, int>> cards = _allCards();
  if (cards.isEmpty()) return false;
  const int at = int(cards.indexOf(_focusCard));
  // With no card focused yet, a step forward starts at the first and a step back at the last. Past
  // either end the answer is false and the focus card stays: of three cards, 2 + 1 = 3 is out of
  // range.
  const int to = at < 0 ? (step > 0 ? 0 : int(cards.size()) - 1) : at + step;
  if (to < 0 || to >= cards.size()) return false;
  _setFocusCard(cards.at(to));
  return true;
}

void ZelkaConversationList::_revealFocusCard() {
  const QRect card = _cardRect(_focusCard.first, _focusCard.second);
  if (card.isEmpty()) return;
  // The bottom room doesn't count as visible space. With a 600 px viewport and a room of 100, a
  // card whose bottom is at 540 scrolls by 540 - 500 + 8 = 48.
  const int room = viewport()->height() - bottomRoom();
  QScrollBar* bar = verticalScrollBar();
  if (card.top() < 0) bar->setValue(bar->value() + card.top() - 8);
  else if (card.bottom() > room) bar->setValue(bar->value() + card.bottom() - room + 8);
}

void ZelkaConversationList::focusInEvent(QFocusEvent* event) {
  QListView::focusInEvent(event);
  const QList<std::pair<int, int>> cards = _allCards();
  if (!cards.isEmpty()) {
    // Shift+Tab enters at the last card and Tab at the first; other reasons, such as the window
    // becoming active again, keep the card if it still exists. The pair is set directly because
    // _setFocusCard() skips the announcement for an unchanged card.
    if (event->reason() == Qt::BacktabFocusReason) _focusCard = cards.last();
    else if (event->reason() == Qt::TabFocusReason || !cards.contains(_focusCard)) _focusCard = cards.first();
    _revealFocusCard();
  }
  viewport()->update();
  kit::announceAccessiblePartFocus(this);
}

void ZelkaConversationList::focusOutEvent(QFocusEvent* event) {
  QListView::focusOutEvent(event);
  viewport()->update();
}

bool ZelkaConversationList::focusNextPrevChild(bool next) {
  // Tab walks the cards first and leaves the list only when the step runs past the end.
  if (hasFocus() && _stepFocusCard(next ? 1 : -1)) return true;
  return QListView::focusNextPrevChild(next);
}

void ZelkaConversationList::keyPressEvent(QKeyEvent* event) {
  // Shift isn't in the mask, so keys pressed with it are still handled here.
  if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return QListView::keyPressEvent(event);
  switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left: _stepFocusCard(-1); break;
    case Qt::Key_Down:
    case Qt::Key_Right: _stepFocusCard(1); break;
    case Qt::Key_Home:
    case Qt::Key_End: {
      const QList<std::pair<int, int>> cards = _allCards();
      if (!cards.isEmpty()) _setFocusCard(event->key() == Qt::Key_Home ? cards.first() : cards.last());
      break;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      // Holding the key down would otherwise open the card again and again.
      if (!event->isAutoRepeat()) openCard(_focusCard.first, _focusCard.second);
      break;
    default: return QListView::keyPressEvent(event);
  }
  // Also reached when a step found no further card, so an arrow at either end is swallowed and
  // doesn't scroll the list.
  event->accept();
}

void ZelkaConversationList::paintEvent(QPaintEvent* event) {
  QListView::paintEvent(event);
  if (!hasFocus()) return;
  const QRect card = _cardRect(_focusCard.first, _focusCard.second);
  if (card.isEmpty()) return;
  QPainter painter(viewport());
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(ColorsConfig::dynamicFocusBorder(), 2));
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(QRectF(card).adjusted(-2, -2, 2, 2), 14, 14);
}

// ---- Screen reader -------------------------------------------------------------------------------

int ZelkaConversationList::accessiblePartCount(int parent) const {
  // The parts form two levels: a negative parent asks for the rows, and a row as parent asks for
  // its attachments.
  if (parent < 0) return _model->rowCount();
  const ZelkaUiMessage* message = _model->message(parent);
  return message ? int(message->attachments.size()) : 0;
}

kit::AccessiblePart ZelkaConversationList::accessiblePart(int parent, int index) const {
  kit::AccessiblePart part;
  if (parent < 0) {
    if (index < 0 || index >= _model->rowCount()) return {};
    const QModelIndex row = _model->index(index);
    part.role = QAccessible::ListItem;
    part.name = row.data(Qt::AccessibleTextRole).toString();
    part.rect = visualRect(row);
    return part;
  }
  const ZelkaUiMessage* message = _model->message(parent);
  if (!message || index < 0 || index >= message->attachments.size()) return {};
  part.role = QAccessible::Button;
  part.name = zelkaAttachmentSpokenName(message->attachments[index]);
  part.rect = _cardRect(parent, index);
  part.focusable = true;
  part.focused = hasFocus() && _focusCard == std::pair<int, int>{parent, index};
  part.pressable = true;
  part.keyBinding = QStringLiteral("Return");
  return part;
}

void ZelkaConversationList::pressAccessiblePart(int parent, int index) {
  // Rows themselves have no press action; only their attachments do.
  if (parent >= 0) openCard(parent, index);
}

std::pair<int, int> ZelkaConversationList::focusedAccessiblePart() const { return _focusCard; }

bool ZelkaConversationList::viewportEvent(QEvent* event) {
  // The rows' heights follow the width: a viewport that got only narrower or wider (a scroll bar
  // came or went) needs them laid out again, which the list view does only for a new height.
  if (event->type() == QEvent::Resize) {
    const auto* resize = static_cast<QResizeEvent*>(event);
    if (resize->oldSize().width() != resize->size().width()) {
      QPointer<ZelkaConversationList> self(this);
      // Queued, so the layout doesn't run inside the resize it answers; the pointer covers a list
      // destroyed meanwhile.
      QMetaObject::invokeMethod(
          this,
          [self] {
            if (self) self->doItemsLayout();
          },
          Qt::QueuedConnection);
    }
    // A panel opening from or closing to zero width changes whether the typing row should animate.
    if (resize->oldSize().isEmpty() != resize->size().isEmpty()) QMetaObject::invokeMethod(this, &ZelkaConversationList::_syncTyping, Qt::QueuedConnection);
  } else if (event->type() == QEvent::Leave) {
    viewport()->unsetCursor();
  }
  return QListView::viewportEvent(event);
}

void ZelkaConversationList::showEvent(QShowEvent* event) {
  QListView::showEvent(event);
  _syncTyping();
}

void ZelkaConversationList::hideEvent(QHideEvent* event) {
  QListView::hideEvent(event);
  _syncTyping();
}

}  // namespace tavoro
