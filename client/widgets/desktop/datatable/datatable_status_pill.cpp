#include "widgets/desktop/datatable/datatable_status_pill.h"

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

}  // namespace tavoro
