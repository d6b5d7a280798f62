#include "widgets/desktop/datatable/datatable_status_pill.h"

#include <QFontMetrics>
#include <QPainter>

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

StatusTone DatatableStatusPill::toneFor(const std::optional<QString>& status, std::optional<StatusTone> tone) {
  if (tone) return *tone;
  return StatusPalette::fromLabel(status.value_or(QString()).trimmed());
}

QSize DatatableStatusPill::paintedSize(const QString& label) {
  const QFontMetrics metrics(StatusPill::labelFontFor(StatusPillSize::regular));
  const QMargins pad = StatusPill::paddingFor(StatusPillSize::regular);
  return {metrics.horizontalAdvance(label) + pad.left() + pad.right(), metrics.height() + pad.top() + pad.bottom()};
}

void DatatableStatusPill::paint(QPainter& painter, const QPoint& topLeft, const QString& label, StatusTone tone) {
  StatusPill::paintPill(painter, QRect(topLeft, paintedSize(label)), label, StatusPalette::foreground(tone),
                        StatusPalette::background(tone), std::nullopt,
                        StatusPill::labelFontFor(StatusPillSize::regular),
                        StatusPill::paddingFor(StatusPillSize::regular));
}

}  // namespace tavoro
