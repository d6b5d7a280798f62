#pragma once
// The delete action of a warranty record's page or quick view: the red bin (tooltip "Delete",
// named `label` for a screen reader) that runs `onDelete`, or, while a delete runs, a 20 px spinner
// in its place.
#include <QString>
#include <QWidget>

#include <functional>

namespace tavoro {

QWidget* warrantyDeleteAction(bool deleting, const QString& binName, const QString& spinnerName, const QString& label,
                              std::function<void()> onDelete);

}  // namespace tavoro
