// A shown window for the keyword search page and the tags field, throw-away preferences, and a
// suggestion source whose answers the test releases one by one, in any order.
#pragma once

#include "app/storage/preferences.h"
#include "shared/models/product_models.h"

#include <QApplication>
#include <QFuture>
#include <QLineEdit>
#include <QPromise>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>
#include <stdexcept>
#include <vector>

#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotask.h>

namespace tavoro::test {

struct KeywordTestWindow {
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  QVBoxLayout* layout = nullptr;
  // Another focusable field on the page, to move the focus to.
  QLineEdit* other = nullptr;

  explicit KeywordTestWindow(QSize size = {390, 844}) {
    layout = new QVBoxLayout(window.get());
    other = new QLineEdit(window.get());
    other->setObjectName(QStringLiteral("otherField"));
    layout->addWidget(other);
    window->resize(size);
  }

  void show() {
    layout->addStretch(1);
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    if (!QTest::qWaitForWindowActive(window.get())) qWarning("test window not active");
  }
};

inline void keywordSettle(int turns = 3) {
  for (int i = 0; i < turns; ++i) {
    QCoreApplication::processEvents();
    QTest::qWait(1);
  }
}

struct KeywordTempPreferences {
  QTemporaryDir dir;
  KeywordTempPreferences() { Preferences::setPathForTesting(dir.filePath(QStringLiteral("prefs.ini"))); }
  ~KeywordTempPreferences() { Preferences::setPathForTesting({}); }
};

// Every call is held until the test releases (or fails) it.
template <typename T>
struct HeldSource {
  struct Call {
    QString query;
    std::shared_ptr<QPromise<T>> promise;
  };
  std::vector<Call> calls;

  // Calls left waiting end with an empty answer, so no task waits on a dropped promise.
  ~HeldSource() {
    for (Call& c : calls) {
      if (!c.promise->future().isFinished()) {
        c.promise->addResult(T{});
        c.promise->finish();
      }
    }
    QCoreApplication::processEvents();
  }

  static QCoro::Task<T> awaitAnswer(QFuture<T> future) { co_return co_await future; }

  // The source to hand to the page; it outlives no test.
  std::function<QCoro::Task<T>(QString)> source() {
    return [this](QString query) {
      auto promise = std::make_shared<QPromise<T>>();
      promise->start();
      calls.push_back({query, promise});
      return awaitAnswer(promise->future());
    };
  }

  QStringList queries() const {
    QStringList out;
    for (const Call& c : calls) out << c.query;
    return out;
  }

  void release(int index, T answer) {
    calls.at(size_t(index)).promise->addResult(std::move(answer));
    calls.at(size_t(index)).promise->finish();
  }

  void fail(int index) {
    calls.at(size_t(index)).promise->setException(std::make_exception_ptr(std::runtime_error("offline")));
    calls.at(size_t(index)).promise->finish();
  }
};

}  // namespace tavoro::test
