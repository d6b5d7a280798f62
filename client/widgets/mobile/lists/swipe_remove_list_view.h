#pragma once
// A list of painted rows on phones that removes a row by a drag from the end towards the start
// (the mouse's form of a swipe): past `removeShare` of the width the drag asks to remove the row it
// started on, a shorter one springs back. A press and release without a drag taps the row; from the
// keyboard, Enter or Space taps the current row and Delete asks to remove it. The
// delegate reads `swipeOffset(row)` to slide the row over its "Remove" background. The list keeps
// no data: the caller removes the row from its model.
#include <QListView>

class QPainter;
class QStyleOptionViewItem;

namespace tavoro {

class SwipeRemoveListView : public QListView {
  Q_OBJECT
 public:
  static constexpr double removeShare = 0.33;
  static constexpr int swipeStart = 8;

  explicit SwipeRemoveListView(QWidget* parent = nullptr);

  // Off: rows neither swipe nor tap.
  void setInteractive(bool interactive);
  bool isInteractive() const { return _interactive; }
  // The drag offset (≤ 0) of a row.
  qreal swipeOffset(int row) const { return row == _swipeRow ? _swipeOffset : 0.0; }
  // Sizes the list to all its rows of `rowHeight` (the page scrolls, not the list).
  void fitRows(int rowHeight);
  // For delegates: while `row` is dragged, paints the red "Remove" background (a delete icon and
  // the word at the end), moves the painter by the drag and fills the row's surface, so what the
  // delegate paints next slides over it.
  void paintSwipeBackground(QPainter* painter, const QStyleOptionViewItem& option, int row) const;

 signals:
  void rowTapped(int row);
  void removeRequested(int row);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool _interactive = true;
  int _pressRow = -1;
  QPoint _pressPos;
  bool _swiping = false;
  int _swipeRow = -1;
  qreal _swipeOffset = 0;
};

}  // namespace tavoro
