// The delete confirmation of detail pages and reference-data tabs: "Delete Unit conversion" /
// "Are you sure you want to delete this unit conversion? This can be reversed.", then the delete
// runs only when the user answered "Proceed".
#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace tavoro {

// The warning question: true for "Proceed", none when dismissed (the warning dialog's signature).
using WarningQuestion = std::function<QCoro::Task<std::optional<bool>>(QWidget* context, QString title, QString message)>;
using DeleteAction = std::function<QCoro::Task<void>()>;

// "Delete " + the word with its first letter raised (the rest unchanged).
QString deleteEntityTitle(const QString& entity);
QString deleteEntityMessage(const QString& entity);

// Asks, then runs and awaits `deleteAction` only on an exact true; a failure of the action reaches
// the caller. `ask` is the app's warning dialog.
QCoro::Task<void> confirmDeleteEntity(QWidget* context, QString entity, DeleteAction deleteAction,
                                      WarningQuestion ask);

}  // namespace tavoro
