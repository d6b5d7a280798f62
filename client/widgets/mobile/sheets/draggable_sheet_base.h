// What the app's draggable bottom sheets share: a surface at the bottom of the area it sits in,
// as tall as its size (a fraction of that area's height, between a minimum and a maximum), with
// rounded top corners, moved by mouse drags and by its controller.
#pragma once

#include "widgets/mobile/sheets/sheet_controller.h"
#include "widgets/shared/overlay_route.h"

#include <QColor>
#include <QWidget>

class QVariantAnimation;

namespace tavoro {

class DraggableSheetBase : public QWidget {
  Q_OBJECT
 public:
  DraggableSheetBase(double initialSize, double minSize, double maxSize, SheetController* controller,
                     QWidget* parent = nullptr);
  ~DraggableSheetBase() override;

  double sheetSize() const { return _size; }
  double minSize() const { return _min; }
  double maxSize() const { return _max; }
  // The height available to the sheet: its parent's height.
  double availableHeight() const;
  SheetController* controller() const { return _controller; }

  // Sets the size, clamped between the minimum and the maximum.
  void jumpTo(double size);
  void animateTo(double size, Milliseconds duration, const QEasingCurve& curve);

  void setBackgroundColor(const QColor& color);
  QColor backgroundColor() const { return _background; }

 signals:
  void sizeChanged(double size);

 protected:
  // The radius of the top corners to paint (by default a fixed 14).
  virtual double topRadius() const { return 14; }
  // Whether a press at `pos` starts a header drag.
  virtual bool isHeaderPoint(QPoint pos) const;
  // A vertical drag update (downwards positive) that started in the header / elsewhere.
  virtual void onHeaderDrag(qreal dy);
  virtual void onBodyDrag(qreal dy);
  virtual void onDragEnd() {}
  // Extra downward shift of the surface (a drag below the minimum before it is let go).
  void setDragOffset(double pixels);
  double dragOffset() const { return _offset; }
  void relayout();
  // Off: the widget is placed by its parent (a dialog form), is not dragged and paints all its
  // corners rounded.
  void setSheetMode(bool on) { _sheetMode = on; }
  bool isSheetMode() const { return _sheetMode; }

  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void setSize(double size);

  double _size;
  double _min;
  double _max;
  double _offset = 0;
  QPointer<SheetController> _controller;
  bool _ownsController = false;
  QColor _background;
  QVariantAnimation* _animation = nullptr;
  QPointer<QWidget> _watchedParent;
  bool _dragging = false;
  bool _sheetMode = true;
  bool _headerDrag = false;
  qreal _lastY = 0;
};

// Opens an area for a draggable sheet (taken over) on the overlay layer: the window less
// `topSpace` at the top, dimmed above the sheet; a press outside the sheet closes the route.
OverlayRoute* openSheetArea(QWidget* context, DraggableSheetBase* sheet, int topSpace,
                            std::optional<std::type_index> resultType = std::nullopt);

}  // namespace tavoro
