// The delete confirmation of detail pages and reference-data tabs: a warning dialog "Delete Unit
// conversion" / "Are you sure you want to delete this unit conversion? This can be reversed.", then
// the delete runs only when the user answered "Proceed".
#pragma once

#include <QCoroTask>
#include <QString>

#include <functional>

class QWidget;

namespace tavoro {

using DeleteAction = std::function<QCoro::Task<void>()>;

// "Delete " + the word with its first letter raised (the rest unchanged).
QString deleteEntityTitle(const QString& entity);
QString deleteEntityMessage(const QString& entity);

// Asks through showWarningDialog, then runs and awaits `deleteAction` only on an exact true; a
// failure of the action reaches the caller.
QCoro::Task<void> confirmDeleteEntity(QWidget* context, QString entity, DeleteAction deleteAction);

}  // namespace tavoro
