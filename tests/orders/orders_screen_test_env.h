// What the orders and kitchen list page tests share: a user of a role signed in with store 5
// selected, the clock at 2025-03-05 10:00 company time (+08:00, the machine on another zone), the
// fake server answering the orders search, every message collected, and the page opened through
// the app's router in a shown window of a size (so that opening an order really navigates).
#pragma once

#include "app/helpers/app_clock.h"
#include "app/router/app_router.h"
#include "app/services/user_messages.h"
#include "auth_test_env.h"
#include "support/api_test_env.h"
#include "support/fake_rest_server.h"
#include "support/router_test_window.h"
#include "widgets/shared/toaster.h"

#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace tavoro::test {

inline const QByteArray kOrdersScreenSearchPath = "/admin/5/orders/search";
inline const QSize kOrdersPhoneSize{390, 844};
inline const QSize kOrdersDesktopSize{1366, 768};

// An order row as the server sends it.
inline Json ordersScreenOrder(int id, const char* reference, const char* createdAt, double total = 100,
                              const char* status = "Paid") {
  Json order{{"id", id}, {"total", total}, {"status", status}, {"payment_method", "Cash"}};
  if (reference) order["reference"] = reference;
  if (createdAt) order["created_at"] = createdAt;
  return order;
}

inline Json ordersScreenPage(const Json& rows, int page = 1, int lastPage = 1) {
  return Json{{"data", Json{{"data", rows}, {"total", int(rows.size()) * lastPage}, {"page", page}, {"last_page", lastPage},
                            {"limit", 20}, {"has_next_page", page < lastPage}, {"has_previous_page", page > 1}}}};
}

inline QByteArray ordersJsonText(const char* text) { return QByteArray::fromStdString(Json::parse(text).dump()); }

struct OrdersScreenEnv {
  FakeRestServer server;
  std::unique_ptr<AuthTestEnv> auth;
  std::unique_ptr<ClockOverride> clock;
  std::unique_ptr<QWidget> window;
  std::unique_ptr<AppRouter> router;
  QStringList messages;

  explicit OrdersScreenEnv(const QString& role = QStringLiteral("admin"), const QString& ordersLabel = {}) {
    useApiBase(server.apiUrl());
    auth = std::make_unique<AuthTestEnv>();
    auth->auth().login(QStringLiteral("token"), false, {}, {}, userWith(role));
    auth->auth().setSelectedStore(Store::fromJson(Json{{"id", 5}, {"name", "Main Branch"}}), false);
    if (!ordersLabel.isEmpty()) {
      AuthStoreOption option;
      option.moduleLabels.insert(QStringLiteral("orders"), ordersLabel);
      auth->auth().applyModulesFromStoreOption(option, false);
    }
    clock = std::make_unique<ClockOverride>(QDateTime(QDate(2025, 3, 5), QTime(2, 0), Qt::UTC));
    Toaster::clearHistory();
    UserMessages::connectSink([this](UserMessages::Kind, const QString& text) { messages << text; });
  }
  ~OrdersScreenEnv() {
    router.reset();
    window.reset();
    UserMessages::connectSink({});
  }

  void serve(const Json& rows, int lastPage = 1) {
    server.on("POST", kOrdersScreenSearchPath).reply(200, ordersScreenPage(rows, 1, lastPage));
  }
  void servePage(int page, const Json& rows, int lastPage) {
    server.on("POST", kOrdersScreenSearchPath, Json{{"page", page}}).reply(200, ordersScreenPage(rows, page, lastPage));
  }
  int searches() const { return server.hits("POST", kOrdersScreenSearchPath); }
  // The bodies of the list searches, in order, as compact JSON.
  QList<QByteArray> searchBodies() const {
    QList<QByteArray> bodies;
    for (const RecordedRequest& request : server.requests())
      if (request.path == kOrdersScreenSearchPath) bodies << QByteArray::fromStdString(request.json().dump());
    return bodies;
  }
  QStringList toasts() const {
    QStringList all;
    for (const Toaster::Toast& toast : Toaster::history()) all << toast.message;
    return all + messages;
  }

  // Opens `location` through the router in a shown window of `size` and waits for the page of
  // type T and its first search to end.
  template <typename T>
  T* open(const QString& location, QSize size) {
    if (!openRouterWindow(window, router, auth->auth(), size, location)) qWarning("test window not exposed");
    T* page = nullptr;
    if (!QTest::qWaitFor([&] { return (page = window->findChild<T*>()) != nullptr; })) return nullptr;
    if (!QTest::qWaitFor([&] { return searches() >= 1 && !page->controller()->isLoading(); })) qWarning("no first page");
    return page;
  }
};

}  // namespace tavoro::test
