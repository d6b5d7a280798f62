// The general draggable bottom sheet of phones and narrow windows: content from a builder, a
// size between a minimum and the full height, top corners that square off as it reaches the full
// height, and a size that content inside can follow (`AppDraggableSheetScope`). Dragged below its
// minimum by more than half the minimum height and let go, it closes the route it sits in;
// let go above that, it returns to the minimum.
//
// Content comes either from `builder`, inside the sheet's own scroll area, or from `fillBuilder`,
// filling the whole sheet with a scrolling list of its own (`setScrollBody`): a drag on that list
// moves the sheet first and scrolls the list only once the sheet is at its maximum.
#pragma once

#include "widgets/mobile/sheets/draggable_sheet_base.h"
#include "widgets/shared/buttons/press_area.h"

#include <QPointer>

#include <functional>

class QAbstractScrollArea;
class QGraphicsOpacityEffect;
class QScrollArea;
class QVariantAnimation;

namespace tavoro {

// The sheet's current size, for content that follows it.
class SheetExtent : public QObject {
  Q_OBJECT
 public:
  explicit SheetExtent(double value, QObject* parent = nullptr) : QObject(parent), _value(value) {}
  double value() const { return _value; }
  void setValue(double value) {
    if (value == _value) return;
    _value = value;
    emit changed(value);
  }

 signals:
  void changed(double value);

 private:
  double _value;
};

class AppDraggableSheet;

struct AppDraggableSheetOptions {
  // Builds the content; the scroll area is the sheet's own (the content goes into it when the
  // builder returns a widget without a parent).
  std::function<QWidget*(QWidget* context, QScrollArea* scroll)> builder;
  // Instead of `builder`: content that fills the whole sheet (the sheet makes no scroll area of its
  // own; `scrollArea()` is null). The content names its scrolling list with `setScrollBody`.
  std::function<QWidget*(AppDraggableSheet* sheet)> fillBuilder;
  double initialSize = 0.5;
  double minSize = 0.5;
  double maxSize = 1;
  SheetController* controller = nullptr;  // owned by the caller
  std::optional<QColor> backgroundColor;
  double borderRadius = 20;
};

class AppDraggableSheet : public DraggableSheetBase {
  Q_OBJECT
 public:
  explicit AppDraggableSheet(AppDraggableSheetOptions options, QWidget* parent = nullptr);

  // The corner radius to draw at `size`: the full radius up to 0.97, then shrinking linearly to
  // square at 1.
  static double radiusFor(double size, double radius);

  SheetExtent* extent() const { return _extent; }
  QScrollArea* scrollArea() const { return _scroll; }

  // The scrolling body of a `fillBuilder` content (any QAbstractScrollArea, e.g. a QListView).
  // A vertical drag on its viewport resizes the sheet while the sheet is below its maximum, and
  // also when the body is scrolled to its top and the drag goes down; otherwise it scrolls the
  // body (the vertical scroll bar follows the pointer). Letting go below the minimum closes the
  // sheet's route as any body drag does. A press and release without a drag reaches the body
  // unchanged (clicks on rows still work). The body may be replaced or deleted at any time.
  //
  // A press is passed on; a vertical move beyond the start drag distance makes the drag the
  // sheet's gesture: the sheet then ends the body's press with a release outside the viewport,
  // through all the viewport's filters, and consumes the moves and the release that follow. So
  // the body sees neither a click nor a selection drag for it, and a `PullToRefresh` on the same
  // body (whichever filter was installed first) sees its pull end there and never refreshes. As
  // a down drag at the body's top always shrinks this sheet (it closes at its minimum), a pull
  // here never refreshes by drag; the refresh stays reachable through `PullToRefresh::run`.
  // An item view's vertical scroll mode is set to per pixel, for the bar to follow the pointer.
  void setScrollBody(QAbstractScrollArea* body);
  QAbstractScrollArea* scrollBody() const { return _body; }

  // Opens the sheet in a modal bottom-sheet area covering the window.
  static OverlayRoute* open(QWidget* context, AppDraggableSheet* sheet,
                            std::optional<std::type_index> resultType = std::nullopt);

 protected:
  double topRadius() const override { return radiusFor(sheetSize(), _options.borderRadius); }
  void onBodyDrag(qreal dy) override;
  void onDragEnd() override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  // Moves the sheet and scrolls the body by one step of the body gesture (down positive).
  void bodyGestureStep(qreal dy);
  void endBodyGesture();

  AppDraggableSheetOptions _options;
  SheetExtent* _extent = nullptr;
  QScrollArea* _scroll = nullptr;
  QPointer<QWidget> _content;
  double _dragSize = 0;
  bool _closing = false;
  QPointer<QAbstractScrollArea> _body;
  QPointer<QWidget> _bodyViewport;
  bool _bodyPressed = false;
  bool _bodyGesture = false;
  bool _cancellingPress = false;  // our own release ending the body's press
  qreal _bodyPressY = 0;
  qreal _bodyLastY = 0;
};

class AppDraggableSheetScope {
 public:
  // The size of the enclosing AppDraggableSheet, or null outside one.
  static SheetExtent* maybeOf(const QWidget* widget);
};

// A close mark shown only while the enclosing sheet is at 99 % of the height or more (fading over
// 150 ms); outside a draggable sheet it is an empty box of no size. While shown it is a button
// (click, Space, Enter) that closes the sheet; hidden it takes no press, key or focus.
class SheetFullHeightCloseButton : public PressArea {
  Q_OBJECT
 public:
  explicit SheetFullHeightCloseButton(const QColor& color, bool showDivider = false, QWidget* parent = nullptr);

  // Whether the mark is showing (or fading in).
  bool isShown() const { return _shown; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool hitButton(const QPoint& pos) const override;

 private:
  void attach();
  void follow(double size);
  void setShown(bool shown);

  QColor _color;
  bool _divider;
  QPointer<SheetExtent> _extent;
  bool _shown = false;
  qreal _opacity = 0;
  QVariantAnimation* _fade = nullptr;
};

}  // namespace tavoro
