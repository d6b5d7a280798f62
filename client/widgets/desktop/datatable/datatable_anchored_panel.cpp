/*
 * Shows a content widget in an `AnchoredPopover` whose top left corner lies `_offset` pixels below
 * the anchor's top edge. Opening wraps the content in a translucent holder and stores what the
 * geometry callback reads; the other calls forward to the popover.
 */
#include "widgets/desktop/datatable/datatable_anchored_panel.h"

#include "widgets/shared/anchored_popover.h"

#include <QVBoxLayout>
#include <QWidget>

namespace tavoro {

DatatableAnchoredPanel::DatatableAnchoredPanel(QWidget* anchor, int offset, Milliseconds Timings::*duration)
    : QObject(anchor), _offset(offset) {
  _popover = new AnchoredPopover(
      anchor, {duration, OverlayHost::OutsideClick::swallow, AnchoredPopover::Opening::easeOut},
      [this](const QRect& anchorRect, const QWidget*) {
        QWidget* item = _popover->panel();
        // The size rule given to `open` wins; without one the holder takes its layout's size hint.
        const QSize full = _sizeFor ? _sizeFor(_content) : item->sizeHint();
        return AnchoredPopover::Geometry{QRect(anchorRect.topLeft() + QPoint(0, _offset), full), Qt::TopLeftCorner};
      },
      this);
  connect(_popover, &AnchoredPopover::closed, this, [this] {
    if (_onClosed) _onClosed();
  });
}

// Removes the panel while the members its callbacks use still exist.
DatatableAnchoredPanel::~DatatableAnchoredPanel() {
  remove();
}

// Takes over `content` even when refusing: it is then deleted, and the caller must not touch it
// after false.
bool DatatableAnchoredPanel::open(QWidget* content, SizeFor sizeFor) {
  if (!_popover->canOpen()) {
    delete content;
    return false;
  }
  auto* item = new QWidget();
  item->setAttribute(Qt::WA_TranslucentBackground);
  auto* layout = new QVBoxLayout(item);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(content);
  // Set before the popover opens, because its geometry callback reads both members.
  _content = content;
  _sizeFor = std::move(sizeFor);
  return _popover->open(item);
}

void DatatableAnchoredPanel::close() {
  _popover->close();
}

void DatatableAnchoredPanel::remove() {
  _popover->remove();
}

bool DatatableAnchoredPanel::isOpen() const {
  return _popover->isOpen();
}

bool DatatableAnchoredPanel::isClosing() const {
  return _popover->isClosing();
}

QWidget* DatatableAnchoredPanel::item() const {
  return _popover->panel();
}

QWidget* DatatableAnchoredPanel::content() const {
  return _popover->panel() ? _content.data() : nullptr;
}

qreal DatatableAnchoredPanel::progress() const {
  return _popover->panel() ? _popover->sizeFactor() : 1.0;
}

void DatatableAnchoredPanel::place() {
  _popover->place();
}

}  // namespace tavoro
