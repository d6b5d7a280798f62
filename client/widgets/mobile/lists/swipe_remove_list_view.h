#pragma once
// A list of painted rows on phones whose rows act on a drag from the end towards the start (the
// mouse's form of a swipe): past `removeShare` of the width the drag asks for the row's action, a
// shorter one springs back. A press and release without a drag taps the row, or the click zone
// (`ListRoles::clickZones`) it lies in. The delegate reads `swipeOffset(row)` to slide the row over
// the swipe background (`paintSwipeBackground`). The list keeps no data.
//
// Two release modes:
// - `remove` (the default): the action removes the row. The list emits `removeRequested` and the
//   caller takes the row out of its model. From the keyboard, Enter or Space taps the current row
//   and Delete asks to remove it.
// - `springBack`: the action keeps the row (a line marked done). The list emits
//   `swipeActionRequested` and the row always slides back to its place; the caller repaints it
//   from its data. From the keyboard, Enter or Space runs the action on the current row, as the
//   swipe does (a keyboard cannot swipe); Delete does nothing.
//
// A row whose flags lack `Qt::ItemIsEnabled` neither swipes nor taps (a row whose action runs).
#include <QColor>
#include <QListView>
#include <QMargins>

#include "widgets/shared/icons/app_icons.h"

class QPainter;
class QStyleOptionViewItem;

namespace tavoro {

// What a swipe uncovers behind the row: the fill, and at its end a white icon and bold label.
// `inset` and `radius` fit it (and the surface the row slides with) to a card painted inside the
// row's rect.
struct SwipeBackground {
  QColor color;
  AppIcon icon = AppIcon::none;
  QString label;
  QMargins inset;
  int radius = 0;

  // The red "Remove" with the bin, over the whole row.
  static SwipeBackground removal();
};

class SwipeRemoveListView : public QListView {
  Q_OBJECT
 public:
  static constexpr double removeShare = 0.33;
  static constexpr int swipeStart = 8;

  enum class Release { remove, springBack };

  explicit SwipeRemoveListView(QWidget* parent = nullptr);

  // Off: rows neither swipe nor tap.
  void setInteractive(bool interactive);
  bool isInteractive() const { return _interactive; }
  void setRelease(Release release) { _release = release; }
  Release release() const { return _release; }
  void setSwipeBackground(SwipeBackground background);
  const SwipeBackground& swipeBackground() const { return _background; }
  // The drag offset (≤ 0) of a row.
  qreal swipeOffset(int row) const { return row == _swipeRow ? _swipeOffset : 0.0; }
  // Sizes the list to all its rows of `rowHeight` (the page scrolls, not the list).
  void fitRows(int rowHeight);
  // For delegates: while `row` is dragged, paints the swipe background, moves the painter by the
  // drag and fills the row's surface, so what the delegate paints next slides over it.
  void paintSwipeBackground(QPainter* painter, const QStyleOptionViewItem& option, int row) const;

 signals:
  void rowTapped(int row);
  // A tap inside one of the row's click zones (instead of `rowTapped`).
  void zoneTapped(int row, const QString& zone);
  void removeRequested(int row);
  void swipeActionRequested(int row);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool rowActs(const QModelIndex& index) const;
  void activateRow(const QModelIndex& index);
  void requestAction(int row);

  bool _interactive = true;
  Release _release = Release::remove;
  SwipeBackground _background = SwipeBackground::removal();
  int _pressRow = -1;
  QPoint _pressPos;
  bool _swiping = false;
  int _swipeRow = -1;
  qreal _swipeOffset = 0;
};

}  // namespace tavoro
