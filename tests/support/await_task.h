// Runs a QCoro task to its end from a test, with a deadline, keeping what it threw.
#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <chrono>
#include <exception>
#include <optional>
#include <type_traits>

#include <qcoro/qcorotask.h>

namespace tavoro::test {

template <typename T>
struct TaskOutcome {
  bool finished = false;
  std::optional<T> value;
  std::exception_ptr error;
};

template <>
struct TaskOutcome<void> {
  bool finished = false;
  std::exception_ptr error;
};

template <typename T>
QCoro::Task<> captureTask(QCoro::Task<T> task, TaskOutcome<T>* outcome) {
  try {
    if constexpr (std::is_void_v<T>) {
      co_await std::move(task);
    } else {
      outcome->value.emplace(co_await std::move(task));
    }
  } catch (...) {
    outcome->error = std::current_exception();
  }
  outcome->finished = true;
}

// Several tasks may run at once: start them all, then await each.
template <typename T>
TaskOutcome<T> awaitTask(QCoro::Task<T> task, std::chrono::milliseconds deadline = std::chrono::seconds(10)) {
  TaskOutcome<T> outcome;
  auto runner = captureTask(std::move(task), &outcome);
  QDeadlineTimer timer(deadline);
  while (!outcome.finished && !timer.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
  }
  return outcome;
}

}  // namespace tavoro::test
