// What the page-chrome tests share: a clean sign-in state, a navigation that records what the
// widgets ask of it, and a shown window of a given size to put controls in.
#pragma once

#include <QtTest>
#include <QtWidgets>

#include <memory>

#include "auth_test_env.h"
#include "app/services/app_navigation.h"
#include "await_task.h"

namespace tavoro::test {

// A page stack: go replaces it, push adds, pop removes the top.
class RecordingNavigation : public AppNavigation {
 public:
  QStringList stack{QStringLiteral("/pos/dashboard")};
  QStringList calls;  // "go /x", "push /x", "pop"

  RecordingNavigation() { AppNavigation::install(this); }
  ~RecordingNavigation() override { AppNavigation::install(nullptr); }

  QString currentPath() const override { return stack.isEmpty() ? QString() : stack.last(); }
  void go(const QString& location, const QVariant& = {}) override {
    calls << QStringLiteral("go ") + location;
    stack = {location};
  }
  void push(const QString& location, const QVariant& = {}) override {
    calls << QStringLiteral("push ") + location;
    stack << location;
  }
  bool canPop() const override { return stack.size() > 1; }
  void pop(const QVariant& = {}) override {
    calls << QStringLiteral("pop");
    if (canPop()) stack.removeLast();
  }
};

struct ChromeEnv {
  AuthTestEnv auth;
  RecordingNavigation navigation;

  // Signs in with `role` and the store's modules; a store with the given set-up flag is selected
  // unless `storeId` is negative. Notifies once at the end.
  AuthState& signIn(const QString& role, const QStringList& modules, bool productSetup = true, int storeId = 4) {
    AuthState& state = auth.auth();
    state.login(QStringLiteral("t"), false, modules, {}, userWith(role));
    if (storeId >= 0) {
      state.setSelectedStore(Store::fromJson(Json{{"id", storeId}, {"product_setup", productSetup}}), false);
    }
    emit state.changed();
    return state;
  }

  void setModules(const QStringList& modules) {
    AuthStoreOption option;
    option.effectiveModules = modules;
    auth.auth().applyModulesFromStoreOption(option, true);
  }
};

// A shown top-level window of `size` holding `content` at its top-left in a column.
inline std::unique_ptr<QWidget> windowWith(QWidget* content, QSize size) {
  auto window = std::make_unique<QWidget>();
  auto* layout = new QVBoxLayout(window.get());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(content, 0, Qt::AlignTop | Qt::AlignLeft);
  layout->addStretch(1);
  window->resize(size);
  window->show();
  if (!QTest::qWaitForWindowExposed(window.get())) qWarning("window not exposed");
  return window;
}

inline const QSize desktopSize{1366, 768};
inline const QSize phoneSize{390, 844};

}  // namespace tavoro::test
