// What the receipt page tests share: a signed-in user of a role with store 7 selected, the fake
// server as the API, every toast collected, and a shown window of a given size holding a widget.
#pragma once

#include "app/services/user_messages.h"
#include "auth_test_env.h"
#include "support/api_test_env.h"
#include "support/fake_rest_server.h"
#include "widgets/shared/toaster.h"

#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace tavoro::test {

struct ReceiptScreensEnv {
  FakeRestServer server;
  std::unique_ptr<AuthTestEnv> auth;
  QStringList toasts;

  explicit ReceiptScreensEnv(const QString& role) {
    useApiBase(server.apiUrl());
    auth = std::make_unique<AuthTestEnv>();
    auth->auth().login(QStringLiteral("token"), false, {}, {}, userWith(role));
    auth->auth().setSelectedStore(
        Store::fromJson(Json{{"id", 7}, {"name", "Main Branch"},
                             {"company", Json{{"id", 3}, {"name", "Juan Co"}, {"phone", "0917"}}}}),
        false);
    Toaster::clearHistory();
    UserMessages::connectSink([this](UserMessages::Kind, const QString& text) { toasts << text; });
  }
  ~ReceiptScreensEnv() { UserMessages::connectSink({}); }

  // The toasts of the screens (Toaster) and of the services (UserMessages), in that order.
  QStringList allToasts() const {
    QStringList all;
    for (const Toaster::Toast& toast : Toaster::history()) all << toast.message;
    return all + toasts;
  }
};

// A shown top-level window of `size` holding `content`.
struct ReceiptTestWindow {
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  explicit ReceiptTestWindow(QSize size) {
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    window->resize(size);
  }
  template <typename T>
  T* hold(T* content) {
    window->layout()->addWidget(content);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) qWarning("test window not exposed");
    return content;
  }
};

}  // namespace tavoro::test
