// The pages of a tab strip, one shown at a time on the strip's `TabController`, changed also by a
// sideways mouse drag. A left-button drag that moves more than `dragThreshold` sideways before it
// moves as far up or down takes over the pointer: the shown page and its neighbour follow it, and
// the release moves one page on when the drag went past `changeDistance()` (else the page springs
// back). A drag that goes up or down first is left to the page (its scrolling, pull to refresh).
// The index changes once, on release, so every change the controller reports is settled.
#pragma once

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QWidget>

namespace tavoro {

class TabController;

class SwipeTabPages : public QWidget {
  Q_OBJECT
 public:
  static constexpr int dragThreshold = 16;

  explicit SwipeTabPages(TabController* controller, QWidget* parent = nullptr);
  ~SwipeTabPages() override;

  // The next page, at the index of the number of pages before it.
  void addPage(QWidget* page);
  int count() const { return int(_pages.size()); }
  QWidget* page(int index) const;
  TabController* controller() const { return _controller; }

  bool isDragging() const { return _drag == Drag::sideways; }
  // How far the shown page follows the pointer (0 unless dragging; held at 0 past the ends).
  int dragOffset() const { return _offset; }
  // A quarter of the width, at most 120.
  int changeDistance() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  enum class Drag { none, pending, sideways, other };
  void _place();
  void _release();
  int _index() const;

  QPointer<TabController> _controller;
  QList<QWidget*> _pages;
  Drag _drag = Drag::none;
  QPoint _start;
  QPointer<QWidget> _pressed;
  int _offset = 0;
  bool _filtering = false;
  bool _cancelling = false;
};

}  // namespace tavoro
