// A horizontal strip that can be dragged sideways with the mouse (left button) as well as scrolled
// by wheel or trackpad; optionally with a thin scrollbar (4 px, rounded ends) under it. A drag that
// starts on a button inside scrolls instead of clicking it.
#pragma once

#include <QPoint>
#include <QPointer>
#include <QScrollArea>

namespace tavoro {

class PointerDragScroll : public QScrollArea {
  Q_OBJECT
 public:
  static constexpr int scrollbarThickness = 4;

  explicit PointerDragScroll(QWidget* child, bool showScrollbar = false, QWidget* parent = nullptr);

  bool showsScrollbar() const { return _showScrollbar; }
  void setShowScrollbar(bool show);
  bool isDragging() const { return _dragging; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void watch(QWidget* widget);
  void fitHeight();

  bool _showScrollbar;
  bool _pressed = false;
  bool _dragging = false;
  bool _cancellingPress = false;  // our own release to the pressed control, which may bubble up
  QPoint _pressGlobal;
  int _pressValue = 0;
  QPointer<QWidget> _pressTarget;
};

}  // namespace tavoro
