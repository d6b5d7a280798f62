// What the sidebar and shell tests share: a clean sign-in state on a temporary preferences file,
// the REST client pointed at a fake server, and a navigation that records where it was sent.
#pragma once

#include <QStringList>
#include <QtTest>

#include "auth_test_env.h"
#include "api_test_env.h"
#include "app/services/app_navigation.h"
#include "await_task.h"
#include "fake_rest_server.h"

namespace tavoro::test {

// Stands in for the router: a current path, and the locations it was sent to.
class RecordingNavigation : public AppNavigation {
 public:
  RecordingNavigation() { AppNavigation::install(this); }
  ~RecordingNavigation() override { AppNavigation::install(nullptr); }

  QString currentPath() const override { return path; }
  void go(const QString& location, const QVariant& = {}) override {
    gone << location;
    path = location;
  }
  void push(const QString& location, const QVariant& = {}) override { pushed << location; }
  bool canPop() const override { return false; }
  void pop(const QVariant& = {}) override {}

  QString path = QStringLiteral("/dashboard");
  QStringList gone;
  QStringList pushed;
};

struct ShellTestEnv {
  AuthTestEnv auth;
  FakeRestServer server;
  RecordingNavigation navigation;

  bool ready() { return useApiBase(server.apiUrl()); }

  // Signs in with the role and modules and selects store `storeId` (without notifying).
  AuthState& signIn(const QString& role, const QStringList& modules, std::optional<int> storeId = 4,
                    bool productSetup = true) {
    AuthState& state = auth.auth();
    state.login(QStringLiteral("t"), false, modules, {}, userWith(role));
    if (storeId) {
      state.setSelectedStore(
          Store::fromJson(Json{{"id", *storeId}, {"name", "Main Street"}, {"product_setup", productSetup}}), false);
    }
    return state;
  }

  int count(const QByteArray& method, const QByteArray& path) const {
    int n = 0;
    for (const RecordedRequest& r : server.requests()) n += r.method == method && r.path == path;
    return n;
  }
};

}  // namespace tavoro::test
