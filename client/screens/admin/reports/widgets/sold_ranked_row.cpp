/*
 * Holds the geometry, text shaping and painting shared by the ranked rows. place() measures a row
 * and sets its boxes, frameLines() shapes the rank and the two figures into a Lines, the caller
 * adds its own name lines, and paintRow() draws it all at an origin. Lines stores an ink and not a
 * colour, so a kept layout can be painted in other colours without shaping its texts again.
 */
#include "screens/admin/reports/widgets/sold_ranked_row.h"

#include "app/config/colors_config.h"
#include "widgets/shared/elided_label.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPixmapCache>

#include <cmath>

namespace tavoro::sold_rows {

Fonts fonts() {
  return {.name = kitFont(14, QFont::DemiBold),
          .detail = kitFont(12, QFont::Normal),
          .revenue = kitFont(14, QFont::Bold),
          .rank = kitFont(12, QFont::Bold)};
}

const QFont& Fonts::of(Face face) const {
  switch (face) {
    case Face::name: return name;
    case Face::revenue: return revenue;
    case Face::rank: return rank;
    case Face::detail: break;
  }
  return detail;
}

qreal lineHeight(const QFont& font) { return std::ceil(QFontMetricsF(font).height()); }

// The badge and figures claim their width first and the name gets the rest. Only then can
// `nameHeight` be asked, as wrapping depends on that width. The tallest of badge, names and
// figures sets the content height, and the other two are centred in it.
Geometry place(int width, bool carded, const QString& revenue, const QString& figureLine,
               const std::function<qreal(qreal nameWidth)>& nameHeight) {
  const Fonts f = fonts();
  const qreal inset = carded ? cardPadding : 0;
  const qreal contentWidth = qMax<qreal>(0, width - 2 * inset);
  const qreal figuresWanted = std::ceil(
      qMax(QFontMetricsF(f.revenue).horizontalAdvance(revenue), QFontMetricsF(f.detail).horizontalAdvance(figureLine)));
  // Long figures may take at most 40% of the content: in 320 pixels, a revenue 150 wide is held to
  // 128 and elided later.
  const qreal figuresWidth = qMin(figuresWanted, contentWidth * 0.4);
  const qreal nameWidth = qMax<qreal>(0, contentWidth - badgeSide - figuresWidth - 2 * columnGap);
  const qreal names = nameHeight(nameWidth);
  const qreal revenueHeight = lineHeight(f.revenue);
  const qreal lineHeightDetail = lineHeight(f.detail);
  const qreal figures = revenueHeight + lineGap + lineHeightDetail;
  const qreal content = qMax<qreal>(badgeSide, qMax(names, figures));

  Geometry g;
  g.height = int(std::ceil(content + 2 * inset));
  if (carded) g.background = QRectF(0, 0, width, g.height);
  const qreal top = inset;
  const qreal left = inset;
  g.badge = QRectF(left, top + (content - badgeSide) / 2, badgeSide, badgeSide);
  g.nameColumn = QRectF(left + badgeSide + columnGap, top + (content - names) / 2, nameWidth, names);
  const qreal figuresLeft = left + contentWidth - figuresWidth;
  const qreal figuresTop = top + (content - figures) / 2;
  g.revenue = QRectF(figuresLeft, figuresTop, figuresWidth, revenueHeight);
  g.figureLine = QRectF(figuresLeft, figuresTop + revenueHeight + lineGap, figuresWidth, lineHeightDetail);
  return g;
}

void Lines::add(Face face, Ink ink, const QRectF& rect, const QString& text, Qt::Alignment alignment) {
  // A very narrow row can leave a column no width; its text is then left out.
  if (rect.width() <= 0) return;
  const QFont& font = fonts.of(face);
  QString oneLine = text;
  // Line breaks become spaces, or a name containing one would spill out of its single line.
  for (QChar& c : oneLine)
    if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
      c = QLatin1Char(' ');
  const QFontMetricsF metrics(font);
  Line line;
  line.text = QStaticText(metrics.elidedText(oneLine, Qt::ElideRight, rect.width()));
  line.face = face;
  line.ink = ink;
  line.text.setTextFormat(Qt::PlainText);  // a name such as "<b>" is shown as written
  const qreal advance = metrics.horizontalAdvance(line.text.text());
  // Measured from the elided text, so a shortened figure still ends at the right edge. Alignments
  // other than right and centre start at the left.
  const qreal left = alignment & Qt::AlignRight     ? rect.right() - advance
                     : alignment & Qt::AlignHCenter ? rect.left() + (rect.width() - advance) / 2
                                                    : rect.left();
  line.at = QPointF(left, rect.top() + (rect.height() - metrics.height()) / 2);
  lines << std::move(line);
}

void Lines::addStacked(Face face, Ink ink, const QRectF& first, const QStringList& texts) {
  for (int i = 0; i < texts.size(); ++i) add(face, ink, first.translated(0, i * first.height()), texts[i]);
}

Lines frameLines(const Geometry& g, qint64 rank, const QString& figure, const QString& figureLine, Ink figureInk) {
  Lines l;
  // Must come before the first add(), which measures and elides with these fonts.
  l.fonts = fonts();
  l.add(Face::rank, Ink::accent, g.badge, QString::number(rank), Qt::AlignHCenter);
  l.add(Face::revenue, figureInk, g.revenue, figure, Qt::AlignRight);
  l.add(Face::detail, Ink::muted, g.figureLine, figureLine, Qt::AlignRight);
  return l;
}

namespace {

// The box (when carded) and the badge of a row of this size and accent, at the painter's pixel
// ratio; kept in the pixmap cache, so a list's rows of one height share one.
QPixmap chrome(const Geometry& g, bool carded, const QColor& accent, qreal ratio) {
  // Without a card the pixmap reaches only to the badge's right edge, so plain rows of different
  // widths can share it.
  const QSize size(int(std::ceil(g.background.isEmpty() ? g.badge.right() : g.background.width())), g.height);
  // The key names what changes the picture: size, badge position, card or not, accent with its
  // alpha, and pixel ratio. Anything new that is drawn below has to join it, or rows would get a
  // stale pixmap.
  const QString key = QStringLiteral("sold_row:%1x%2:%3:%4:%5:%6")
                          .arg(size.width())
                          .arg(size.height())
                          .arg(g.badge.top())
                          .arg(carded)
                          .arg(accent.rgba(), 0, 16)
                          .arg(ratio);
  QPixmap pixmap;
  if (QPixmapCache::find(key, &pixmap)) return pixmap;
  // Sized in device pixels, so 40 logical pixels at a ratio of 1.5 become 60. Setting the ratio
  // next lets the painter keep using the row's logical coordinates.
  pixmap = QPixmap(QSize(int(std::ceil(size.width() * ratio)), int(std::ceil(size.height() * ratio))));
  pixmap.setDevicePixelRatio(ratio);
  pixmap.fill(Qt::transparent);
  {
    // The inner block ends this painter before the pixmap is cached and returned.
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    if (carded) {
      p.setBrush(ColorsConfig::withAlpha(accent, 0.06));
      p.drawRoundedRect(g.background, cardRadius, cardRadius);
    }
    p.setBrush(ColorsConfig::withAlpha(accent, 0.12));
    p.drawEllipse(g.badge);
  }
  QPixmapCache::insert(key, pixmap);
  return pixmap;
}

}  // namespace

void paintRow(QPainter& painter, const QPointF& origin, const Geometry& g, const Lines& l, bool carded,
              const QColor& accent, const QColor& text, const QColor& muted) {
  const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
  // Drawn before the translation, hence at `origin` itself; the lines follow on top in row
  // coordinates. Restoring the painter afterwards keeps the shift, font and pen from reaching the
  // caller's next row.
  painter.drawPixmap(origin, chrome(g, carded, accent, ratio));
  painter.save();
  painter.translate(origin);
  for (const Line& line : l.lines) {
    painter.setFont(l.fonts.of(line.face));
    painter.setPen(line.ink == Ink::accent ? accent : line.ink == Ink::muted ? muted : text);
    painter.drawStaticText(line.at, line.text);
  }
  painter.restore();
}

}  // namespace tavoro::sold_rows
