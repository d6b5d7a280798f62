// The entries of an unfolded sidebar group: shown and hidden by a cross-fade while the height
// follows an ease-in-out curve (`timings().sidebarGroupFade`).
#pragma once

#include <QWidget>

class QGraphicsOpacityEffect;
class QVariantAnimation;

namespace tavoro {

class SidebarGroupBody : public QWidget {
  Q_OBJECT
 public:
  explicit SidebarGroupBody(QWidget* parent = nullptr);

  // Unfolds or folds; without `animate` the end state shows at once.
  void setExpanded(bool expanded, bool animate);
  bool isExpanded() const { return _expanded; }
  bool isAnimating() const;
  // 0 folded … 1 unfolded.
  qreal progress() const { return _progress; }

 private:
  void _apply(qreal progress);

  bool _expanded = false;
  qreal _progress = 0;
  QVariantAnimation* _animation;
  QGraphicsOpacityEffect* _fade = nullptr;
};

}  // namespace tavoro
