/*
 * Wraps a child without margins, and answers from the parent chain whether a widget sits in such a
 * wrapper.
 */
#include "widgets/shared/selection/isolated_selection_area.h"

#include <QVBoxLayout>

namespace tavoro {

IsolatedSelectionArea::IsolatedSelectionArea(QWidget* child, QWidget* parent)
    : QWidget(parent), _child(child) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  if (child) layout->addWidget(child);
}

bool IsolatedSelectionArea::isIsolatedBelow(const QWidget* widget, const QWidget* root) {
  // A wrapper passed as `widget` counts as isolated itself; a null `widget` gives false.
  for (const QWidget* w = widget; w && w != root; w = w->parentWidget()) {
    if (qobject_cast<const IsolatedSelectionArea*>(w)) return true;
  }
  return false;
}

}  // namespace tavoro
