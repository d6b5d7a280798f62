// What the kitchen queue's tests share: orders as the server sends them (lines still to prepare,
// done or returned), a page of them, and a signed-in process with store 5 selected whose fake
// server answers both queue searches, with every message collected. The screen tests open
// "/kitchen" through the app's router in a shown window of a size; the clock is 2025-03-05 10:00
// company time (+08:00) on a machine in another zone.
#pragma once

#include "app/helpers/app_clock.h"
#include "app/router/app_router.h"
#include "app/services/user_messages.h"
#include "auth_test_env.h"
#include "screens/admin/kitchen/kitchen_controller.h"
#include "screens/admin/kitchen/kitchen_screen.h"
#include "support/api_test_env.h"
#include "support/fake_rest_server.h"
#include "support/router_test_window.h"
#include "widgets/shared/toaster.h"

#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace tavoro::test {

inline const QByteArray kKitchenPendingPath = "/admin/5/kitchen/orders/search/pending";
inline const QByteArray kKitchenCompletedPath = "/admin/5/kitchen/orders/search/completed";
inline const QSize kKitchenPhoneSize{390, 844};
inline const QSize kKitchenDesktopSize{1366, 768};

// An order with `pending` lines to prepare, then `done` completed lines and `returned` returned
// ones (line ids from id*10 + 1). The reference is "ORD-<id>" for "", null for nullptr, else the
// text given; no creation time for nullptr.
inline Json kitchenOrder(const Json& id, int pending, int done = 0, int returned = 0, const char* reference = "",
                         const char* createdAt = "2025-03-05T01:15:00Z", const char* customer = nullptr) {
  Json items = Json::array();
  const qint64 base = id.is_number_integer() ? id.get<qint64>() * 10 : 0;
  auto line = [&](bool completed, bool isReturned) {
    const qint64 n = base + qint64(items.size()) + 1;
    items.push_back(Json{{"id", n}, {"product_name", "Dish " + std::to_string(n)}, {"quantity", 1},
                         {"is_completed", completed}, {"is_returned", isReturned}});
  };
  for (int i = 0; i < pending; ++i) line(false, false);
  for (int i = 0; i < done; ++i) line(true, false);
  for (int i = 0; i < returned; ++i) line(false, true);
  Json order{{"id", id}, {"total", 100}, {"status", "Paid"}, {"items", std::move(items)}};
  if (reference && *reference) order["reference"] = reference;
  else if (reference == nullptr) order["reference"] = nullptr;
  else order["reference"] = "ORD-" + (id.is_string() ? id.get<std::string>() : id.dump());
  if (createdAt) order["created_at"] = createdAt;
  if (customer) order["customer"] = Json{{"id", 9}, {"name", customer}};
  return order;
}

inline Json kitchenPage(const Json& rows, int page = 1, int lastPage = 1, qint64 limit = 20) {
  return Json{{"data", Json{{"data", rows}, {"total", qint64(rows.size()) * lastPage}, {"page", page},
                            {"last_page", lastPage}, {"limit", limit}, {"has_next_page", page < lastPage},
                            {"has_previous_page", page > 1}}}};
}

// The ids of a list in order, as text ("1", "\"1\"" for a text id).
inline QStringList kitchenIds(const QList<Order>& orders) {
  QStringList ids;
  for (const Order& order : orders) ids << QString::fromStdString(order.id.toJson().dump());
  return ids;
}

struct KitchenServerEnv {
  FakeRestServer server;
  std::unique_ptr<AuthTestEnv> auth;
  QStringList messages;

  // Signed in as `role` (which registers the socket service, as a sign-in does) or, with an empty
  // role, only the store selected (no socket service). With `socketPort` the socket reaches a
  // Socket.IO peer there through the server's origin.
  explicit KitchenServerEnv(const QString& role = QStringLiteral("production staff"), quint16 socketPort = 0) {
    useApiBase(server.apiUrl());
    if (socketPort != 0) server.tunnel("/socket.io/", socketPort);
    auth = std::make_unique<AuthTestEnv>();
    if (!role.isEmpty()) auth->auth().login(QStringLiteral("token"), false, {}, {}, userWith(role));
    auth->auth().setSelectedStore(Store::fromJson(Json{{"id", 5}, {"name", "Main Branch"}}), false);
    Toaster::clearHistory();
    UserMessages::connectSink([this](UserMessages::Kind, const QString& text) { messages << text; });
  }
  ~KitchenServerEnv() { UserMessages::connectSink({}); }

  void serve(const Json& pending, const Json& completed, int lastPage = 1) {
    server.on("POST", kKitchenPendingPath).reply(200, kitchenPage(pending, 1, lastPage));
    server.on("POST", kKitchenCompletedPath).reply(200, kitchenPage(completed, 1, lastPage));
  }
  int searches(const QByteArray& path) const { return server.hits("POST", path); }
  int searches() const { return searches(kKitchenPendingPath) + searches(kKitchenCompletedPath); }
  // The bodies sent to `path`, in order, as compact JSON.
  QList<QByteArray> bodies(const QByteArray& path) const {
    QList<QByteArray> sent;
    for (const RecordedRequest& request : server.requests())
      if (request.path == path) sent << QByteArray::fromStdString(request.json().dump());
    return sent;
  }
  QStringList toasts() const {
    QStringList all;
    for (const Toaster::Toast& toast : Toaster::history()) all << toast.message;
    return all + messages;
  }
};

// The search body as the queue sends it (`kitchenSearchBody`), as compact JSON.
inline QByteArray kitchenBodyText(const char* keyword = "", int page = 1, int limit = 20, const char* sortBy = "created_at",
                                  const char* orderBy = "ASC") {
  return QByteArray::fromStdString(Json{{"keyword", keyword},
                                        {"page", page},
                                        {"limit", limit},
                                        {"sort_by", sortBy},
                                        {"order_by", orderBy},
                                        {"filters", Json{{"today_only", true}}}}
                                       .dump());
}

struct KitchenScreenEnv : KitchenServerEnv {
  std::unique_ptr<ClockOverride> clock;
  std::unique_ptr<QWidget> window;
  std::unique_ptr<AppRouter> router;

  explicit KitchenScreenEnv(const QString& role = QStringLiteral("production staff"), quint16 socketPort = 0)
      : KitchenServerEnv(role, socketPort) {
    clock = std::make_unique<ClockOverride>(QDateTime(QDate(2025, 3, 5), QTime(2, 0), Qt::UTC));
  }
  ~KitchenScreenEnv() {
    router.reset();
    window.reset();
  }

  // Opens "/kitchen" through the router in a shown window of `size`; with `waitForLoad`, waits
  // for the first full load to end.
  KitchenScreen* open(QSize size, bool waitForLoad = true) {
    if (!openRouterWindow(window, router, auth->auth(), size, KitchenScreen::path)) qWarning("test window not exposed");
    KitchenScreen* page = nullptr;
    if (!QTest::qWaitFor([&] { return (page = window->findChild<KitchenScreen*>()) != nullptr; })) return nullptr;
    if (waitForLoad &&
        !QTest::qWaitFor([&] { return searches() >= 2 && page->controller() && !page->controller()->isLoading(); }))
      qWarning("no first load");
    return page;
  }
};

}  // namespace tavoro::test

Q_DECLARE_METATYPE(tavoro::Json)
