#include "app/helpers/detached_task.h"

#include "app/helpers/error_text.h"
#include "app/services/user_messages.h"

#include <QLoggingCategory>

namespace tavoro {

namespace {

Q_LOGGING_CATEGORY(lcDetached, "tavoro.task")

QCoro::Task<void> guarded(QCoro::Task<void> task, QString what, ShowFailure show) {
  std::exception_ptr failure;
  try {
    co_await std::move(task);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure) co_return;
  const QString text = errorText(failure);
  qCWarning(lcDetached).noquote() << what << "failed:" << text;
  if (show == ShowFailure::apiMessage && isApiError(failure) && !text.trimmed().isEmpty()) {
    UserMessages::error(text);
  }
}

}  // namespace

void runDetached(QCoro::Task<void> task, QString what, ShowFailure show) {
  // The guard's own task is dropped here: it runs on until the inner task ends.
  (void)guarded(std::move(task), std::move(what), show);
}

}  // namespace tavoro
