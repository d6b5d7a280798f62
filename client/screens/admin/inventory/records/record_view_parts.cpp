/*
 * Helpers for the record views that treat blank text as missing, build a plain column and a status
 * pill, and screen ids taken from a route.
 */
#include "screens/admin/inventory/records/record_view_parts.h"

#include "shared/models/inventory_models.h"
#include "widgets/shared/status_pill.h"

#include <QVBoxLayout>

namespace tavoro::record_view {

QString trimmed(const std::optional<QString>& text) { return text.value_or(QString()).trimmed(); }

std::optional<QString> nonBlank(const std::optional<QString>& text) {
  QString value = trimmed(text);
  if (value.isEmpty()) return std::nullopt;
  return value;
}

QVBoxLayout* column(QWidget* widget, int spacing) {
  auto* layout = new QVBoxLayout(widget);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(spacing);
  return layout;
}

QWidget* statusPill(const std::optional<QString>& status) {
  const InventoryChip chip = inventoryStatusChip(status);
  return StatusPill::forLabel(chip.text, {QStringLiteral("Unknown"), false, StatusPillSize::compact});
}

// One character other than a dot is enough to pass: "." and ".." are refused, while "..7" and
// "a.1" are accepted. Spaces around the id are ignored.
bool routeIdUsable(const Id& id) {
  const QString text = id.toText().trimmed();
  if (text.isEmpty()) return false;
  for (const QChar c : text) {
    if (c != u'.') return true;
  }
  return false;
}

}  // namespace tavoro::record_view
