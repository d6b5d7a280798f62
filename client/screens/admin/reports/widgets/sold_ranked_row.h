#pragma once
// What the two ranked rows of the sales lists share: rank badge, name column taking the free width,
// figures column aligned right (the revenue above a muted line), and the carded form's tinted
// rounded box with inner padding. Pure layout and painting, no widget.
//
// A row's texts are elided when it is laid out and shaped at its first paint (kept in the layout),
// and its box and badge come from a pixmap drawn once per size and colour: a scrolled list paints the same rows frame after
// frame, and shaping every text and filling antialiased shapes on each paint cost most of a row.
#include <QColor>
#include <QFont>
#include <QList>
#include <QRectF>
#include <QStaticText>
#include <QString>
#include <QStringList>

#include <functional>

class QPainter;

namespace tavoro::sold_rows {

inline constexpr int cardPadding = 12;
inline constexpr int cardRadius = 12;
inline constexpr int badgeSide = 28;
inline constexpr int columnGap = 12;
inline constexpr int lineGap = 2;

enum class Face { name, detail, revenue, rank };
enum class Ink { text, muted, accent };

struct Fonts {
  QFont name;     // semi-bold 14
  QFont detail;   // 12
  QFont revenue;  // bold 14
  QFont rank;     // bold 12
  const QFont& of(Face face) const;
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

// One line of a row, elided to its room, drawn at `at` (its top left); shaped at its first paint
// and kept shaped in its copies.
struct Line {
  QStaticText text;
  QPointF at;
  Face face = Face::detail;
  Ink ink = Ink::text;
};

// A row's lines and the fonts they are drawn in.
struct Lines {
  Fonts fonts;
  QList<Line> lines;

  // `text` in `face` elided to `rect`'s width, vertically centred in it, left, right or centred
  // (on one line: line breaks read as blanks). Nothing for a rect without width.
  void add(Face face, Ink ink, const QRectF& rect, const QString& text, Qt::Alignment alignment = Qt::AlignLeft);
  // `texts` one under the other, the first in `first`, each as high as it.
  void addStacked(Face face, Ink ink, const QRectF& first, const QStringList& texts);
};

// The lines every row has: the rank centred in the badge (accent), the bold figure (`figureInk`)
// and the muted line under it, right-aligned.
Lines frameLines(const Geometry& geometry, qint64 rank, const QString& figure, const QString& figureLine,
                 Ink figureInk = Ink::text);

// Paints the carded box (tinted with `accent`) and the badge, then the lines in their inks.
void paintRow(QPainter& painter, const QPointF& origin, const Geometry& geometry, const Lines& lines, bool carded,
              const QColor& accent, const QColor& text, const QColor& muted);

qreal lineHeight(const QFont& font);

}  // namespace tavoro::sold_rows
