#include "screens/admin/zelka/widgets/zelka_conversation_list.h"

#include "app/services/theme_service.h"
#include "screens/admin/zelka/widgets/zelka_conversation_model.h"
#include "screens/admin/zelka/widgets/zelka_message_delegate.h"
#include "widgets/shared/lists/painted_list_view.h"

#include <QApplication>
#include <QMouseEvent>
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
  connect(_typing, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    _delegate->setTypingValue(value.toReal());
    const int row = _model->typingRow();
    if (row >= 0) viewport()->update(visualRect(_model->index(row)));
  });
  connect(_model, &QAbstractItemModel::rowsInserted, this, &ZelkaConversationList::_syncTyping);
  connect(_model, &QAbstractItemModel::rowsRemoved, this, &ZelkaConversationList::_syncTyping);
  connect(_model, &QAbstractItemModel::modelReset, this, &ZelkaConversationList::_syncTyping);

  if (ThemeService* theme = ThemeService::to()) {
    connect(theme, &ThemeService::themeChanged, this, &ZelkaConversationList::_applyTheme);
  }
  controller.attachScrollBar(verticalScrollBar());
  _syncTyping();
}

ZelkaConversationList::~ZelkaConversationList() {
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
    maximum = qMax(0, last.bottom() + 1 + _bottomRoom - viewport()->height());
  }
  // The list's own rule shows the bar for the rows alone. Were the rows to fit and the room not,
  // that rule would hide the bar, the wider rows lay out again and the room show it, on every
  // layout without end; so while the room needs scrolling the bar stays shown.
  const Qt::ScrollBarPolicy policy = maximum > 0 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded;
  if (verticalScrollBarPolicy() != policy) setVerticalScrollBarPolicy(policy);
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
  if (card.first < 0 || card != _pressCard) {
    // A click beside the cards is a click on the page's body.
    _clearFocus();
    return;
  }
  const ZelkaUiMessage* message = _model->message(card.first);
  if (!message || card.second >= message->attachments.size()) return;
  const ZelkaAttachment attachment = message->attachments[card.second];
  emit attachmentClicked(attachment);
  if (_onOpen) _onOpen(attachment);
}

bool ZelkaConversationList::viewportEvent(QEvent* event) {
  // The rows' heights follow the width: a viewport that got only narrower or wider (a scroll bar
  // came or went) needs them laid out again, which the list view does only for a new height.
  if (event->type() == QEvent::Resize) {
    const auto* resize = static_cast<QResizeEvent*>(event);
    if (resize->oldSize().width() != resize->size().width()) {
      QPointer<ZelkaConversationList> self(this);
      QMetaObject::invokeMethod(
          this,
          [self] {
            if (self) self->doItemsLayout();
          },
          Qt::QueuedConnection);
    }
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
