/*
 * Resolves a status word to a label and a tone, and offers the same pill as a widget or as a
 * painted cell. The painted form keeps two caches shared by all tables, one of sizes by label and
 * one of finished pictures by look; both are emptied when full. The caches have no lock and one
 * holds pixmaps, so painting belongs on the GUI thread.
 */
#include "widgets/desktop/datatable/datatable_status_pill.h"

#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QPixmap>

namespace tavoro {

DatatableStatusPill::DatatableStatusPill(const std::optional<QString>& status, std::optional<StatusTone> tone,
                                         QWidget* parent)
    : StatusPill(labelFor(status, tone), toneFor(status, tone), StatusPillSize::regular, false, std::nullopt,
                 parent) {
  setObjectName(QStringLiteral("datatable_status_pill"));
}

QString DatatableStatusPill::labelFor(const std::optional<QString>& status, std::optional<StatusTone> tone) {
  if (tone) return StatusPalette::formatLabel(status);
  const QString trimmed = status.value_or(QString()).trimmed();
  return trimmed.isEmpty() ? StatusPillLabelOptions{}.fallback : StatusPalette::formatLabel(trimmed);
}

// Trims the word as labelFor() does, so without a given tone the label and the colour come from
// the same text.
StatusTone DatatableStatusPill::toneFor(const std::optional<QString>& status, std::optional<StatusTone> tone) {
  if (tone) return *tone;
  return StatusPalette::fromLabel(status.value_or(QString()).trimmed());
}

QSize DatatableStatusPill::paintedSize(const QString& label) {
  // Measured once per label: every painted row asks.
  static QHash<QString, QSize> sizes;
  // The label alone is enough as a key because font and padding are those of the regular size for
  // every painted pill.
  if (const auto it = sizes.constFind(label); it != sizes.constEnd()) return *it;
  const QFontMetrics metrics(StatusPill::labelFontFor(StatusPillSize::regular));
  const QMargins pad = StatusPill::paddingFor(StatusPillSize::regular);
  const QSize size{metrics.horizontalAdvance(label) + pad.left() + pad.right(),
                   metrics.height() + pad.top() + pad.bottom()};
  if (sizes.size() >= 256) sizes.clear();
  sizes.insert(label, size);
  return size;
}

void DatatableStatusPill::paint(QPainter& painter, const QPoint& topLeft, const QString& label, StatusTone tone) {
  // A table paints the same few pills on every row of every frame: each look is drawn once into
  // a picture (by label, colours and pixel ratio) and copied from then on.
  const QColor foreground = StatusPalette::foreground(tone);
  const QColor background = StatusPalette::background(tone);
  const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
  // The colours in the key give a changed palette its own pictures. The separator keeps the fields
  // apart: without it, a label ending in digits could run into the colour number and match another
  // label's key.
  const QString key = label + QLatin1Char('\x1f') + QString::number(foreground.rgba()) + QLatin1Char('\x1f') +
                      QString::number(background.rgba()) + QLatin1Char('\x1f') + QString::number(ratio);
  static QHash<QString, QPixmap> looks;
  auto it = looks.constFind(key);
  if (it == looks.constEnd()) {
    const QSize size = paintedSize(label);
    // The picture is made in device pixels: a 60 by 22 pill at ratio 2 takes 120 by 44. Setting
    // the ratio lets the drawing below keep using logical coordinates.
    QPixmap picture(size * ratio);
    picture.setDevicePixelRatio(ratio);
    // A new pixmap's contents are undefined, and the area outside the rounded pill has to stay
    // see-through.
    picture.fill(Qt::transparent);
    QPainter into(&picture);
    into.setRenderHints(painter.renderHints());
    StatusPill::paintPill(into, QRect(QPoint(0, 0), size), label, foreground, background, std::nullopt,
                          StatusPill::labelFontFor(StatusPillSize::regular),
                          StatusPill::paddingFor(StatusPillSize::regular));
    // The painter has to let go of the picture before it is copied into the map.
    into.end();
    // Emptying comes before the insert, because clearing afterwards would invalidate the iterator
    // drawn from below.
    if (looks.size() >= 128) looks.clear();
    it = looks.insert(key, picture);
  }
  painter.drawPixmap(topLeft, *it);
}

}  // namespace tavoro
