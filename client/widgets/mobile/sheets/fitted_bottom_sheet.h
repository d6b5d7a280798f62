// A modal bottom sheet as tall as its content (at most the window): rounded top corners of 14,
// the surface colour, at most 640 wide. Dragged down by more than half its height and let go, it
// closes with none; let go above that, it slides back.
#pragma once

#include "widgets/shared/overlay_route.h"

namespace tavoro {

class FittedBottomSheet : public QWidget {
  Q_OBJECT
 public:
  static constexpr int maxWidth = 640;

  explicit FittedBottomSheet(QWidget* content, QWidget* parent = nullptr);

  static OverlayRoute* open(QWidget* context, QWidget* content,
                            std::optional<std::type_index> resultType = std::nullopt);

  double dragOffset() const { return _offset; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void setOffset(double offset);

  double _offset = 0;
  bool _dragging = false;
  qreal _lastY = 0;
  QVariantAnimation* _snap = nullptr;
};

}  // namespace tavoro
