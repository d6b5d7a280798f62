/*
 * Breaks a text into a limited number of lines with QTextLayout.
 */
#include "widgets/shared/wrapped_lines.h"

#include <QFontMetricsF>
#include <QTextLayout>

namespace tavoro {

QStringList wrappedLines(const QString& text, const QFont& font, qreal width, int maxLines) {
  QString flat = text;
  flat.replace(QLatin1Char('\n'), QLatin1Char(' '));
  flat = flat.trimmed();
  if (flat.isEmpty() || width <= 0 || maxLines <= 0) return {};
  QTextLayout layout(flat, font);
  layout.beginLayout();
  QStringList lines;
  const QFontMetricsF metrics(font);
  for (;;) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width);
    // The last allowed line is given all the remaining text, so the ellipsis appears just when
    // that rest is wider than `width`; a rest that fits is returned unchanged.
    if (lines.size() == maxLines - 1) {
      lines << metrics.elidedText(flat.mid(line.textStart()), Qt::ElideRight, width);
      break;
    }
    lines << flat.mid(line.textStart(), line.textLength()).trimmed();
  }
  layout.endLayout();
  return lines;
}

}  // namespace tavoro
