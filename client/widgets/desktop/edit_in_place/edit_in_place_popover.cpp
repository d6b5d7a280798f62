/*
 * Opens caller-made content in a bordered card anchored to a field, on top of a shared popover
 * that does the opening, closing and motion. Opening first asks the placer for a side, alignment
 * and size limits, then builds the content from that answer, wraps it in the card and hands the
 * card over. The geometry callback later reads the same stored placement, so it must be set before
 * the card is handed over.
 */
#include "widgets/desktop/edit_in_place/edit_in_place_popover.h"

#include "widgets/shared/anchored_popover.h"
#include "widgets/shared/overlay_colors.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

namespace tavoro {

namespace {

constexpr int kEipPanelRadius = 12;

// The raised card on the overlay that holds the content.
class EditInPlacePanel : public QWidget {
 public:
  explicit EditInPlacePanel(QWidget* content) : _content(content) {
    setObjectName(QStringLiteral("edit_in_place_popover"));
    setAttribute(Qt::WA_TranslucentBackground);
    auto* layout = new QVBoxLayout(this);
    // Keeps the content off the one-pixel border; the 2 added to or taken from sizes in fullSize
    // is this margin on both sides.
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(content);
  }

  // The outer card size, border included. With a placement 340 wide and at most 360 high, content
  // wanting 400 gives 402, cut to 340 by 360. A maxHeight of zero or less means no limit, and
  // neither side drops below 1.
  QSize fullSize(const EditInPlacePlacement& placement) const {
    // A content of fixed width (a resized text area) sets the width; otherwise the placement does.
    const bool fixedWidth = _content->minimumWidth() == _content->maximumWidth();
    const int w = std::max(1, fixedWidth ? _content->minimumWidth() + 2 : placement.width);
    int h = _content->hasHeightForWidth() ? _content->heightForWidth(w - 2) : _content->sizeHint().height();
    h = std::max(h, _content->minimumSizeHint().height()) + 2;
    if (placement.maxHeight > 0) h = std::min(h, placement.maxHeight);
    return {w, std::max(1, h)};
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The half-pixel inset centres the one-pixel pen inside the widget, so the outline is not
    // clipped at the edges.
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kEipPanelRadius, kEipPanelRadius);
    p.fillPath(path, overlay::surface());
    p.setPen(QPen(overlay::border(), 1));
    p.drawPath(path);
  }

 private:
  QWidget* _content;
};

}  // namespace

// Right alignment makes the right edges meet: a field at x 300, 200 wide, with a 340 wide card
// gives left 160. The result is not clamped to the overlay.
QRect editInPlacePopoverRect(const QRect& field, const QSize& size, const EditInPlacePlacement& placement) {
  const int left = placement.alignRight ? field.x() + field.width() - size.width() : field.x();
  const int top = placement.above ? field.y() - kEditInPlacePopoverGap - size.height()
                                  : field.y() + field.height() + kEditInPlacePopoverGap;
  return {QPoint(left, top), size};
}

EditInPlacePopover::EditInPlacePopover(QWidget* anchor, Placer placer)
    : QObject(anchor), _anchor(anchor), _placer(std::move(placer)) {
  _popover = new AnchoredPopover(
      anchor,
      {&Timings::editInPlacePopoverMotion, OverlayHost::OutsideClick::swallow, AnchoredPopover::Opening::easeOut},
      [this](const QRect& field, const QWidget*) {
        // The cast holds because open() passes only an EditInPlacePanel.
        auto* panel = static_cast<EditInPlacePanel*>(_popover->panel());
        const QRect full = editInPlacePopoverRect(field, panel->fullSize(_placement), _placement);
        // The corner of the card nearest the field's aligned edge.
        const Qt::Corner corner = _placement.above ? (_placement.alignRight ? Qt::BottomRightCorner : Qt::BottomLeftCorner)
                                                   : (_placement.alignRight ? Qt::TopRightCorner : Qt::TopLeftCorner);
        return AnchoredPopover::Geometry{full, corner};
      },
      this);
  connect(_popover, &AnchoredPopover::opened, this, &EditInPlacePopover::opened);
  connect(_popover, &AnchoredPopover::closed, this, &EditInPlacePopover::closed);
}

EditInPlacePopover::~EditInPlacePopover() = default;

QRect EditInPlacePopover::fieldRectIn(const QWidget* field, const QWidget* overlay) {
  return AnchoredPopover::rectIn(field, overlay);
}

bool EditInPlacePopover::open(const ContentFactory& makeContent) {
  if (!_popover->canOpen()) return false;
  OverlayHost* host = OverlayHost::of(_anchor);
  if (!host) return false;
  // An empty overlay size or a hidden anchor reaches the placer as a default QSize or QRect.
  const QSize overlaySize = host->size().isEmpty() ? QSize() : host->size();
  const QRect field = _anchor->isVisible() ? fieldRectIn(_anchor, host) : QRect();
  _placement = _placer ? _placer(field, overlaySize) : EditInPlacePlacement{};
  QWidget* content = makeContent(_placement);
  if (!content) return false;
  _content = content;
  return _popover->open(new EditInPlacePanel(content));
}

void EditInPlacePopover::close() {
  _popover->close();
}

QCoro::Task<> EditInPlacePopover::closeAsync() {
  return _popover->closeAsync();
}

bool EditInPlacePopover::isOpen() const {
  return _popover->isOpen();
}

bool EditInPlacePopover::isClosing() const {
  return _popover->isClosing();
}

QWidget* EditInPlacePopover::content() const {
  // Without a panel this is null, even if the last content is still remembered.
  return _popover->panel() ? _content.data() : nullptr;
}

QWidget* EditInPlacePopover::panel() const {
  return _popover->panel();
}

qreal EditInPlacePopover::sizeFactor() const {
  return _popover->sizeFactor();
}

qreal EditInPlacePopover::opacity() const {
  return _popover->opacity();
}

void EditInPlacePopover::reposition() {
  _popover->place();
}

}  // namespace tavoro
