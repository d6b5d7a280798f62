// What the payments tab tests share: the orders page environment (an admin signed in with store 5,
// the clock at 2025-03-05 10:00 company time, messages collected), order 42 and its payments
// served by the fake server, an `OrderDetailsController` bound to a shown window and loaded from
// them, and the tab built over it in that window.
#pragma once

#include "orders_screen_test_env.h"
#include "screens/admin/orders/order_details/order_details_controller.h"
#include "screens/admin/orders/order_details/widgets/order_payments_tab.h"
#include "support/await_task.h"
#include "widgets/shared/responsive_host.h"

#include "app/config/colors_config.h"

#include <QTest>
#include <QVBoxLayout>

namespace tavoro::test {

inline const QByteArray kPaymentsOrderPath = "/admin/5/orders/42";
inline const QByteArray kPaymentsListPath = "/admin/5/orders/42/payments";

// Order 42 as the server sends it.
inline Json paymentsOrder(double total, double received, const char* status, double discount = 0) {
  return Json{{"id", 42},        {"reference", "ORD-42"}, {"status", status}, {"total", total},
              {"sub_total", total}, {"payment_received", received}, {"discount", discount},
              {"created_at", "2025-03-05T01:00:00Z"}};
}

// A payment with every field, and one with only its id and amount.
inline Json paymentsFull(int id, double amount, const char* method, const char* reference, const char* paidAt) {
  return Json{{"id", id},
              {"amount", amount},
              {"payment_method", method},
              {"reference_number", reference},
              {"notes", "  half now  "},
              {"paid_at", paidAt},
              {"created_by", Json{{"first_name", "Ana"}, {"last_name", "Cruz"}}}};
}
inline Json paymentsBare(int id, double amount) { return Json{{"id", id}, {"amount", amount}}; }

struct PaymentsTabEnv {
  OrdersScreenEnv env;
  OrderDetailsController controller;
  OrderPaymentsTab* tab = nullptr;

  void serve(const Json& order, const Json& payments) {
    env.server.on("GET", kPaymentsOrderPath).reply(200, Json{{"data", Json{{"order", order}}}});
    env.server.on("GET", kPaymentsListPath).reply(200, Json{{"data", payments}});
  }

  // The window at `size` with the controller loaded and the tab in it, rendered.
  OrderPaymentsTab* open(QSize size) {
    env.window = std::make_unique<QWidget>();
    env.window->setProperty("tavoroRole", QStringLiteral("page"));
    auto* layout = new QVBoxLayout(env.window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    env.window->resize(size);
    controller.bindContext(QPointer<QObject>(env.window.get()));
    if (!awaitTask(controller.fetchOrderDetails(QStringLiteral("42"))).finished) qWarning("the order did not load");
    tab = storeOrderPaymentsTab(&controller, ColorsConfig::dynamicTextPrimary(), ColorsConfig::dynamicTextSecondary());
    layout->addWidget(tab);
    env.window->show();
    if (!QTest::qWaitForWindowExposed(env.window.get())) qWarning("test window not exposed");
    if (!QTest::qWaitFor([&] { return tab->table() || tab->cardList(); })) qWarning("the tab built no form");
    QTest::qWait(20);
    return tab;
  }

  int hits(const QByteArray& method, const QByteArray& path) const { return env.server.hits(method, path); }
};

}  // namespace tavoro::test
