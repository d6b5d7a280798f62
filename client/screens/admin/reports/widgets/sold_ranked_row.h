#pragma once
// What the two ranked rows of the sales lists share: rank badge, name column taking the free width,
// figures column aligned right (the revenue above a muted line), and the carded form's tinted
// rounded box with inner padding. Pure layout and painting, no widget.
#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

#include <functional>

class QPainter;

namespace tavoro::sold_rows {

inline constexpr int cardPadding = 12;
inline constexpr int cardRadius = 12;
inline constexpr int badgeSide = 28;
inline constexpr int columnGap = 12;
inline constexpr int lineGap = 2;

struct Fonts {
  QFont name;     // semi-bold 14
  QFont detail;   // 12
  QFont revenue;  // bold 14
  QFont rank;     // bold 12
};
// The app's font at the rows' sizes, read when called (it follows a change of the app's font).
Fonts fonts();

// Where the shared parts of a row go, in the coordinates of a row at the origin.
struct Geometry {
  QRectF background;  // the carded box; empty when not carded
  QRectF badge;
  QRectF nameColumn;  // the name column's room (its height: what the row asked for)
  QRectF revenue;
  QRectF figureLine;  // the muted line under the revenue
  int height = 0;
};

// Lays a row of `width` out: the figures column as wide as its longer text (at most 40 % of the
// content), the name column the rest; `nameHeight` tells the name column's height for a width.
// The columns are centred vertically on the tallest of badge, names and figures.
Geometry place(int width, bool carded, const QString& revenue, const QString& figureLine,
               const std::function<qreal(qreal nameWidth)>& nameHeight);

// Paints the carded box (tinted with `accent`), the badge with `rank`, the revenue (`text`) and the
// figure line (`muted`), elided to their rects.
void paintFrame(QPainter& painter, const QPointF& origin, const Geometry& geometry, bool carded, const QColor& accent,
                const QColor& text, const QColor& muted, qint64 rank, const QString& revenue, const QString& figureLine);

// One line of `text` in `font` elided to `rect`'s width, vertically centred, left or right.
void paintLine(QPainter& painter, const QRectF& rect, const QFont& font, const QColor& colour, const QString& text,
               Qt::Alignment alignment = Qt::AlignLeft);

qreal lineHeight(const QFont& font);

}  // namespace tavoro::sold_rows
