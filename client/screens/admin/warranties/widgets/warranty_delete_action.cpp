/*
 * Makes the one widget that stands in a record's delete place, a spinner or a bin button. The
 * choice is fixed at the call, so a change of `deleting` needs a new call and a swap of the
 * widget.
 */
#include "screens/admin/warranties/widgets/warranty_delete_action.h"

#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/kit_metrics.h"
#include "widgets/shared/progress_ring.h"

namespace tavoro {

QWidget* warrantyDeleteAction(bool deleting, const QString& binName, const QString& spinnerName, const QString& label,
                              std::function<void()> onDelete) {
  if (deleting) {
    auto* ring = new ProgressRing(20);
    ring->setObjectName(spinnerName);
    return ring;
  }
  auto* bin = new CompactIconButton(AppIcon::deleteBin);
  bin->setObjectName(binName);
  bin->setToolTip(QStringLiteral("Delete"));
  bin->setAccessibleName(label);
  bin->setIconColor(kit::destructiveRed);
  // With the button as context too, the callback goes when the button is destroyed.
  QObject::connect(bin, &QToolButton::clicked, bin, std::move(onDelete));
  return bin;
}

}  // namespace tavoro
