#include "screens/admin/reports/widgets/sold_ranked_row.h"

#include "app/config/colors_config.h"
#include "widgets/shared/elided_label.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace tavoro::sold_rows {

Fonts fonts() {
  return {.name = kitFont(14, QFont::DemiBold),
          .detail = kitFont(12, QFont::Normal),
          .revenue = kitFont(14, QFont::Bold),
          .rank = kitFont(12, QFont::Bold)};
}

qreal lineHeight(const QFont& font) { return std::ceil(QFontMetricsF(font).height()); }

Geometry place(int width, bool carded, const QString& revenue, const QString& figureLine,
               const std::function<qreal(qreal nameWidth)>& nameHeight) {
  const Fonts f = fonts();
  const qreal inset = carded ? cardPadding : 0;
  const qreal contentWidth = qMax<qreal>(0, width - 2 * inset);
  const qreal figuresWanted = std::ceil(
      qMax(QFontMetricsF(f.revenue).horizontalAdvance(revenue), QFontMetricsF(f.detail).horizontalAdvance(figureLine)));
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

void paintLine(QPainter& painter, const QRectF& rect, const QFont& font, const QColor& colour, const QString& text,
               Qt::Alignment alignment) {
  if (rect.width() <= 0) return;
  painter.setFont(font);
  painter.setPen(colour);
  const QString shown = QFontMetricsF(font).elidedText(text, Qt::ElideRight, rect.width());
  painter.drawText(rect, int(alignment | Qt::AlignVCenter) | Qt::TextSingleLine, shown);
}

void paintFrame(QPainter& painter, const QPointF& origin, const Geometry& g, bool carded, const QColor& accent,
                const QColor& text, const QColor& muted, qint64 rank, const QString& revenue, const QString& figureLine) {
  const Fonts f = fonts();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.translate(origin);
  painter.setPen(Qt::NoPen);
  if (carded) {
    painter.setBrush(ColorsConfig::withAlpha(accent, 0.06));
    painter.drawRoundedRect(g.background, cardRadius, cardRadius);
  }
  painter.setBrush(ColorsConfig::withAlpha(accent, 0.12));
  painter.drawEllipse(g.badge);
  painter.setFont(f.rank);
  painter.setPen(accent);
  painter.drawText(g.badge, Qt::AlignCenter, QString::number(rank));
  paintLine(painter, g.revenue, f.revenue, text, revenue, Qt::AlignRight);
  paintLine(painter, g.figureLine, f.detail, muted, figureLine, Qt::AlignRight);
  painter.restore();
}

}  // namespace tavoro::sold_rows
