// What the kitchen order detail tests share: a production staff user signed in with store 5, the
// fake server, overlays without motion, every message collected, order 77 as the queue holds it,
// a shown window to open the views over, and the orders the update callback received.
#pragma once

#include "app/config/timings.h"
#include "app/services/user_messages.h"
#include "auth_test_env.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "support/overlay_test_window.h"
#include "widgets/shared/toaster.h"

#include <QTest>

#include <functional>
#include <memory>

namespace tavoro::test {

inline const QByteArray kKitchenOrderPath = "/admin/5/kitchen/orders/77";
inline const QByteArray kKitchenCompleteOrderPath = "/admin/5/kitchen/orders/77/complete";
inline QByteArray kitchenCompleteLinePath(int line) {
  return kKitchenOrderPath + "/items/" + QByteArray::number(line) + "/complete";
}

// A line as the server sends it; a quantity of 0 leaves the key out.
inline Json kitchenLine(int id, const char* product, int quantity, bool completed = false, bool returned = false) {
  Json line{{"id", id}, {"product_name", product}, {"is_completed", completed}, {"is_returned", returned}};
  if (quantity > 0) line["quantity"] = quantity;
  return line;
}

// Order 77 with `lines`.
inline Json kitchenOrder(const Json& lines, const char* reference = "KIT-0077") {
  Json order{{"id", 77}, {"status", "Paid"}, {"created_at", "2025-03-05T01:42:00Z"},
             {"customer", Json{{"id", 9}, {"name", "  Ana Cruz "}}}, {"items", lines}};
  if (reference) order["reference"] = reference;
  return order;
}

// Two lines to prepare (5: "Chicken Adobo" x2 "Large"; 6: "Garlic Rice" without a quantity), a
// returned one (7) and a completed one (8).
inline Json kitchenQueueLines() {
  Json adobo = kitchenLine(5, "Chicken Adobo", 2);
  adobo["variant"] = "Large";
  return Json::array({adobo, kitchenLine(6, "Garlic Rice", 0), kitchenLine(7, "Iced Tea", 1, false, true),
                      kitchenLine(8, "Halo-Halo", 1, true)});
}

// The lines with `completed` done.
inline Json kitchenLinesDone(Json lines, std::initializer_list<int> completed) {
  for (Json& line : lines)
    for (int id : completed)
      if (line["id"] == id) line["is_completed"] = true;
  return lines;
}

inline Json kitchenReply(const Json& order) { return Json{{"message", "Done"}, {"data", Json{{"order", order}}}}; }

struct KitchenDetailEnv {
  FakeRestServer server;
  std::unique_ptr<AuthTestEnv> auth = std::make_unique<AuthTestEnv>();
  TimingsOverride motion{instantOverlays()};
  std::unique_ptr<QWidget> window;
  QStringList messages;
  QList<Order> updates;

  KitchenDetailEnv() {
    useApiBase(server.apiUrl());
    auth->auth().login(QStringLiteral("token"), false, {}, {}, userWith(QStringLiteral("production staff")));
    auth->auth().setSelectedStore(Store::fromJson(Json{{"id", 5}, {"name", "Main Branch"}}), false);
    Toaster::clearHistory();
    UserMessages::connectSink([this](UserMessages::Kind, const QString& text) { messages << text; });
  }
  ~KitchenDetailEnv() {
    window.reset();
    UserMessages::connectSink({});
  }

  // A shown window of `size` on the page background.
  QWidget* open(QSize size) {
    window = std::make_unique<QWidget>();
    window->setProperty("tavoroRole", QStringLiteral("page"));
    window->resize(size);
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowExposed(window.get())) qWarning("test window not exposed");
    return window.get();
  }

  // The queue's `updateOrder` stand-in: keeps every order it is given.
  std::function<void(const Order&)> onUpdate() {
    return [this](const Order& order) { updates << order; };
  }

  QStringList toasts() const {
    QStringList all;
    for (const Toaster::Toast& toast : Toaster::history()) all << toast.message;
    return all + messages;
  }
  int hits(const QByteArray& method, const QByteArray& path) const { return server.hits(method, path); }
};

}  // namespace tavoro::test
