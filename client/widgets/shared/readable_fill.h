// Text on a filled shape (a button, a selected cell) that reads: 4.5:1 between label and fill.
#pragma once

#include <QColor>

namespace tavoro::kit {

// The theme's primary as the fill under `label` text: the primary itself where the label reads on
// it at 4.5:1, else the primary's nearest shade that does (white on the dark-mode primary
// 0xFF4DB6AC is 2.4:1; on its shade 0xFF35827B, 4.5:1). A company colour is shaded alike.
QColor primaryFillUnder(const QColor& label = QColor(Qt::white));
// Any fill under `label`: the fill where the label reads on it, else its nearest shade that does.
QColor fillUnder(const QColor& fill, const QColor& label = QColor(Qt::white));

struct FilledText {
  QColor fill;
  QColor label;
};
// The fill and label as asked where the label reads on the fill. Otherwise a white label stays
// and the fill takes its nearest shade that carries it; any other label takes its own nearest
// shade that reads on the fill. A fill that is not opaque is left as asked: what shows through it
// decides.
FilledText readableFilledText(const QColor& fill, const QColor& label);

}  // namespace tavoro::kit
