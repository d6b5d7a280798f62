// The set-up of a view test against the fake REST server, per test function: the server taken as
// the API base, the toasts recorded from a clean history, and a shown 1366 × 768 window.
#pragma once

#include <QWidget>
#include <QtTest>

#include <memory>

#include "api_test_env.h"
#include "fake_rest_server.h"
#include "widgets/shared/toaster.h"

namespace tavoro::test {

inline void startServerAndWindow(std::unique_ptr<FakeRestServer>& server, std::unique_ptr<QWidget>& window) {
  server = std::make_unique<FakeRestServer>();
  QVERIFY(useApiBase(server->apiUrl()));
  Toaster::receiveUserMessages();
  Toaster::clearHistory();
  window = std::make_unique<QWidget>();
  window->resize(1366, 768);
  window->show();
  QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

}  // namespace tavoro::test
