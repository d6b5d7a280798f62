/*
 * Runs one line-breaking pass, arrange, both to measure and to place, so the height reported for a
 * width agrees with the layout that setGeometry then produces. heightForWidth calls it on a
 * rectangle of height 0 without moving anything; setGeometry calls it with the real one. The
 * layout owns what is in _items until takeAt hands an item out, and items that report themselves
 * empty take no space and no gap.
 */
#include "widgets/shared/forms/wrap_layout.h"

#include <QWidget>

#include <algorithm>

namespace tavoro {

WrapLayout::WrapLayout(QWidget* parent, int spacing, int lineSpacing)
    : QLayout(parent), _spacing(spacing), _lineSpacing(lineSpacing) {
  setContentsMargins(0, 0, 0, 0);
}

WrapLayout::~WrapLayout() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

void WrapLayout::addItem(QLayoutItem* item) { _items.append(item); }

QLayoutItem* WrapLayout::itemAt(int index) const {
  return index >= 0 && index < _items.size() ? _items.at(index) : nullptr;
}

QLayoutItem* WrapLayout::takeAt(int index) {
  return index >= 0 && index < _items.size() ? _items.takeAt(index) : nullptr;
}

int WrapLayout::heightForWidth(int width) const { return arrange(QRect(0, 0, width, 0), false); }

QSize WrapLayout::sizeHint() const {
  // One line of everything; the height for a real width comes from heightForWidth.
  int width = 0;
  int height = 0;
  int shown = 0;
  for (QLayoutItem* item : _items) {
    if (item->isEmpty()) continue;
    const QSize s = item->sizeHint();
    // The gap goes before each shown item except the first: widths 40 and 50 with spacing 6 give
    // 96.
    width += s.width() + (shown++ > 0 ? _spacing : 0);
    height = std::max(height, s.height());
  }
  const QMargins m = contentsMargins();
  return {width + m.left() + m.right(), height + m.top() + m.bottom()};
}

QSize WrapLayout::minimumSize() const {
  QSize size;
  for (QLayoutItem* item : _items) {
    if (!item->isEmpty()) size = size.expandedTo(item->minimumSize());
  }
  const QMargins m = contentsMargins();
  return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void WrapLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  arrange(rect, true);
}

int WrapLayout::arrange(const QRect& rect, bool apply) const {
  const QRect area = rect.marginsRemoved(contentsMargins());
  const int right = area.x() + std::max(0, area.width());
  // Gather the lines first so each item can be centred on its line's height.
  struct Placed {
    QLayoutItem* item;
    QSize size;
    int x;
  };
  QList<QList<Placed>> lines;
  QList<int> lineHeights;
  int x = area.x();
  for (QLayoutItem* item : _items) {
    if (item->isEmpty()) continue;
    QSize s = item->sizeHint();
    // An item wider than the area is cut to its width, or to 0 when the margins leave nothing.
    s.setWidth(std::min(s.width(), std::max(0, area.width())));
    // Only a line that already holds an item can break, so an oversized item never leaves an empty
    // line before it. In an area 100 wide with spacing 6, items of 40, 50 and 30 start at 0, 46
    // and 102; the third would end at 132, so it opens the next line.
    if (!lines.isEmpty() && !lines.last().isEmpty() && x + s.width() > right) {
      lines.append(QList<Placed>());
      lineHeights.append(0);
      x = area.x();
    }
    if (lines.isEmpty()) {
      lines.append(QList<Placed>());
      lineHeights.append(0);
    }
    lines.last().append({item, s, x});
    lineHeights.last() = std::max(lineHeights.last(), s.height());
    x += s.width() + _spacing;
  }
  int y = area.y();
  for (int i = 0; i < lines.size(); ++i) {
    if (i > 0) y += _lineSpacing;
    if (apply) {
      for (const Placed& p : lines.at(i)) {
        p.item->setGeometry(QRect(QPoint(p.x, y + (lineHeights.at(i) - p.size.height()) / 2), p.size));
      }
    }
    y += lineHeights.at(i);
  }
  const QMargins m = contentsMargins();
  return y - area.y() + m.top() + m.bottom();
}

}  // namespace tavoro
