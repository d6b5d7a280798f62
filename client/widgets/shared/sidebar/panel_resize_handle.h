// The grip of resizable split views: the right sidebar's left edge, the shell's navigation
// sidebar, the counter's cart column and the return screens. A 12-wide column with a resize cursor
// and a small rounded pill in its vertical centre; it reports horizontal drags (the movement of
// each update, in logical pixels, positive to the right), the end of a drag and double clicks.
#pragma once

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

namespace tavoro {

class PanelResizeHandle : public QWidget {
  Q_OBJECT
 public:
  static constexpr int defaultWidth = 12;

  explicit PanelResizeHandle(QWidget* parent = nullptr);

  // Callbacks beside the signals, for callers that prefer them.
  void setOnDragUpdate(std::function<void(qreal dx)> callback) { _onDragUpdate = std::move(callback); }
  void setOnDragEnd(std::function<void()> callback) { _onDragEnd = std::move(callback); }
  void setOnDoubleTap(std::function<void()> callback) { _onDoubleTap = std::move(callback); }

  // Colour of the drag mark; none: white at 45 % (dark) or 0xFF6B7280 at 45 % (light).
  void setColor(std::optional<QColor> color);
  std::optional<QColor> color() const { return _color; }
  void setHandleWidth(int width);
  bool isDragging() const { return _dragging; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 signals:
  void dragUpdate(qreal dx);
  void dragEnd();
  void doubleTap();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  std::function<void(qreal)> _onDragUpdate;
  std::function<void()> _onDragEnd;
  std::function<void()> _onDoubleTap;
  std::optional<QColor> _color;
  int _width = defaultWidth;
  bool _dragging = false;
  qreal _lastX = 0;
};

}  // namespace tavoro
