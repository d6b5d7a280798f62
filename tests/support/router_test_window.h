// A page opened the way the app opens it: a shown window of a size holding the app's router, gone
// to a location, so that a page's pushes and pops really navigate.
#pragma once

#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

#include "app/router/app_router.h"
#include "shared/states/auth_state.h"

namespace tavoro::test {

// Replaces `window` and `router` by a new shown window of `size` with the router in it and goes
// to `location`; false when the window was not exposed.
inline bool openRouterWindow(std::unique_ptr<QWidget>& window, std::unique_ptr<AppRouter>& router, AuthState& auth,
                             QSize size, const QString& location) {
  router.reset();
  window = std::make_unique<QWidget>();
  auto* layout = new QVBoxLayout(window.get());
  layout->setContentsMargins(0, 0, 0, 0);
  window->resize(size);
  router = std::make_unique<AppRouter>(auth);
  layout->addWidget(router->rootNavigator());
  window->show();
  const bool exposed = QTest::qWaitForWindowExposed(window.get());
  router->go(location);
  return exposed;
}

}  // namespace tavoro::test
