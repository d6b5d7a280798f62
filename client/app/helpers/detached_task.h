// The one owner of fire-and-forget work. A task started from a click, a timer or a signal runs on
// by itself; `runDetached` keeps it until it ends and is where its failure goes: every exception
// is caught and logged with what the task was doing, and, when the caller asks, an ApiException's
// message is shown to the user. Nothing a detached task throws reaches the event loop.
//
//   runDetached(controller->submit(), QStringLiteral("sign-in"));
//   runDetached(api.save(form), QStringLiteral("saving the store"), ShowFailure::apiMessage);
//
// A coroutine started here must check its `QPointer self` after every co_await: the task may
// outlive the object that started it.
#pragma once

#include <QString>

#include <utility>

#include <qcoro/qcorotask.h>

namespace tavoro {

enum class ShowFailure {
  // Logged only.
  logOnly,
  // Logged, and an ApiException's message shown as an error toast (other failures are only
  // logged: their text is not meant for the user).
  apiMessage,
};

void runDetached(QCoro::Task<void> task, QString what, ShowFailure show = ShowFailure::logOnly);

// A task with a result: the result is dropped.
template <typename T>
void runDetached(QCoro::Task<T> task, QString what, ShowFailure show = ShowFailure::logOnly) {
  runDetached(
      [](QCoro::Task<T> inner) -> QCoro::Task<void> { (void)co_await std::move(inner); }(std::move(task)),
      std::move(what), show);
}

}  // namespace tavoro
