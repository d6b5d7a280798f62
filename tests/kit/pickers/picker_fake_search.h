// A server search whose answers the test releases, one call at a time and in any order.
#pragma once

#include <QList>
#include <QString>
#include <QTimer>

#include <memory>
#include <stdexcept>
#include <vector>

#include <qcoro/qcorotask.h>
#include <qcoro/qcorotimer.h>

namespace tavoro::test {

template <typename T>
struct PickerSearchCall {
  QString query;
  int page = 0;
  bool released = false;
  bool fails = false;
  QList<T> answer;
};

template <typename T>
QCoro::Task<QList<T>> pickerAnswerWhenReleased(std::shared_ptr<PickerSearchCall<T>> call) {
  while (!call->released) {
    QTimer tick;
    tick.setSingleShot(true);
    tick.start(1);
    co_await tick;
  }
  if (call->fails) throw std::runtime_error("search failed");
  co_return call->answer;
}

template <typename T>
struct PickerFakeSearch {
  std::vector<std::shared_ptr<PickerSearchCall<T>>> calls;

  // A paged search function that records each call and waits for its release.
  auto paged() {
    return [this](QString query, int page) {
      auto call = std::make_shared<PickerSearchCall<T>>();
      call->query = std::move(query);
      call->page = page;
      calls.push_back(call);
      return pickerAnswerWhenReleased<T>(call);
    };
  }
  // The same as a plain search (page 0 recorded).
  auto plain() {
    return [this](QString query) {
      auto call = std::make_shared<PickerSearchCall<T>>();
      call->query = std::move(query);
      calls.push_back(call);
      return pickerAnswerWhenReleased<T>(call);
    };
  }

  int count() const { return int(calls.size()); }
  PickerSearchCall<T>& at(int i) { return *calls.at(size_t(i)); }
  PickerSearchCall<T>& last() { return *calls.back(); }

  void release(int i, QList<T> answer) {
    at(i).answer = std::move(answer);
    at(i).released = true;
  }
  void fail(int i) {
    at(i).fails = true;
    at(i).released = true;
  }
};

}  // namespace tavoro::test
