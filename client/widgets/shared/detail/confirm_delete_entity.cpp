/*
 * Builds the texts of a delete confirmation and runs the given action once the user has agreed.
 */
#include "widgets/shared/detail/confirm_delete_entity.h"

#include "widgets/shared/dialog/warning_dialog.h"

#include <QPointer>
#include <QWidget>

namespace tavoro {

QString deleteEntityTitle(const QString& entity) {
  QString word = entity;
  // The first character may only be accessed when the string is not empty.
  if (!word.isEmpty()) word[0] = word[0].toUpper();
  return QStringLiteral("Delete ") + word;
}

QString deleteEntityMessage(const QString& entity) {
  return QStringLiteral("Are you sure you want to delete this ") + entity + QStringLiteral("? This can be reversed.");
}

QCoro::Task<void> confirmDeleteEntity(QWidget* context, QString entity, DeleteAction deleteAction) {
  const std::optional<bool> answer =
      co_await showWarningDialog(context, deleteEntityTitle(entity), deleteEntityMessage(entity));
  // Both false and no answer stop here; an empty action does too, as calling it would throw.
  if (answer != std::optional<bool>(true) || !deleteAction) co_return;
  co_await deleteAction();
}

}  // namespace tavoro
