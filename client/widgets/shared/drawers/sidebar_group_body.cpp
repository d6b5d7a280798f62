/*
 * Folds and unfolds a group's entries by running one progress value between 0 and 1, from which
 * `_apply` derives opacity, height limit and visibility. `setExpanded` must store the target
 * first, because `_apply` needs it to tell a resting end from a starting frame.
 */
#include "widgets/shared/drawers/sidebar_group_body.h"

#include "app/config/timings.h"

#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QLayout>
#include <QVariantAnimation>

#include <cmath>

namespace tavoro {

SidebarGroupBody::SidebarGroupBody(QWidget* parent) : QWidget(parent) {
  _animation = new QVariantAnimation(this);
  connect(_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) { _apply(value.toReal()); });
  hide();
}

bool SidebarGroupBody::isAnimating() const { return _animation->state() == QAbstractAnimation::Running; }

void SidebarGroupBody::setExpanded(bool expanded, bool animate) {
  _expanded = expanded;
  const qreal target = expanded ? 1 : 0;
  _animation->stop();
  const qreal distance = std::abs(target - _progress);
  if (!animate || distance == 0) {
    _apply(target);
    return;
  }
  _apply(_progress);  // shows the folded body before its first frame grows it
  _animation->setStartValue(_progress);
  _animation->setEndValue(target);
  // The time shrinks with the distance left: folding again from progress 0.4 takes 40 % of the
  // full duration.
  _animation->setDuration(int(std::lround(double(timings().sidebarGroupFade.count()) * distance)));
  _animation->start();
}

void SidebarGroupBody::_apply(qreal progress) {
  _progress = progress;
  // Progress 0 counts as rest only when folding; at the start of an unfold it is the first frame.
  const bool settled = (_expanded && progress >= 1) || (!_expanded && progress <= 0);
  if (settled) {
    // At rest nothing is faded or clipped: the effect would render the entries off-screen.
    if (_fade) {
      setGraphicsEffect(nullptr);  // deletes it
      _fade = nullptr;
    }
    setMaximumHeight(QWIDGETSIZE_MAX);
    setVisible(_expanded);
    return;
  }
  if (!_fade) {
    _fade = new QGraphicsOpacityEffect(this);
    setGraphicsEffect(_fade);
  }
  _fade->setOpacity(progress);
  const int full = layout() ? layout()->sizeHint().height() : sizeHint().height();
  // Only the height is eased: at progress 0.25 the curve gives 0.0625, so a 400 px body is 25 px
  // high at 25 % opacity.
  const qreal grown = QEasingCurve(QEasingCurve::InOutCubic).valueForProgress(progress);
  setMaximumHeight(int(std::lround(full * grown)));
  show();
}

}  // namespace tavoro
