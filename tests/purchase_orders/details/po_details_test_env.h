// What the purchase order page tests share: an admin of store 5 (company on Los Angeles time, the
// machine on Manila's), the fake server answering the list and order 7, and the page pushed over
// the list through the app's router in a shown window, its result awaited as the list awaits it.
#pragma once

#include "screens/admin/purchase_orders/purchase_order_details/purchase_order_details_screen.h"

#include "app/router/app_router.h"
#include "app/services/user_messages.h"
#include "auth_test_env.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "support/overlay_test_window.h"
#include "support/router_test_window.h"
#include "widgets/shared/toaster.h"

#include <QStackedWidget>
#include <QTest>

#include <memory>

namespace tavoro::test {

inline const QByteArray kPoDetailsPath = "/admin/5/purchase-orders/7";
inline const QByteArray kPoDetailsSearch = "/admin/5/purchase-orders/search";

inline Json poDetailsLine(int id, int variantId, const char* product, const char* variant, const char* sku, int ordered,
                          int received, double cost) {
  return Json{{"id", id}, {"variant_id", variantId}, {"ordered_quantity", ordered}, {"received_quantity", received},
              {"cost_price", cost}, {"total", ordered * cost},
              {"variant", Json{{"id", variantId}, {"name", variant}, {"sku", sku},
                               {"product", Json{{"id", 100 + variantId}, {"name", product}}}}}};
}

// Order 7 ("PO-0007", Acme Trading) with two lines: 2 of 5 and 3 of 3 received.
inline Json poDetailsOrder(const std::string& status = "Draft") {
  return Json{{"id", 7}, {"reference", "PO-0007"}, {"status", status}, {"subtotal", 122.5}, {"total", 122.5},
              {"supplier", Json{{"id", 3}, {"name", "Acme Trading"}}},
              {"created_by", Json{{"id", 2}, {"first_name", "Ana"}, {"last_name", "Cruz"}}},
              {"created_at", "2026-03-05T02:00:00Z"}, {"expected_delivery_at", "2026-03-20T12:00:00Z"},
              {"notes", "Leave at the back door"},
              {"items", Json::array({poDetailsLine(1, 15, "Sparkling Water", "500 ml", "SKU-15", 5, 2, 12.5),
                                     poDetailsLine(2, 16, "Potato Chips", "Sour Cream", " ", 3, 3, 20)})}};
}

inline Json poDetailsReply(const Json& order) { return Json{{"data", Json{{"purchase_order", order}}}}; }

struct PoDetailsEnv {
  FakeRestServer server;
  std::unique_ptr<AuthTestEnv> auth;
  std::unique_ptr<TimingsOverride> timings = std::make_unique<TimingsOverride>(instantOverlays());
  std::unique_ptr<QWidget> window;
  std::unique_ptr<AppRouter> router;
  TaskOutcome<QVariant> outcome;
  std::optional<QCoro::Task<>> run;
  QStringList messages;  // what reached the user through the messages sink (the REST client's errors)

  explicit PoDetailsEnv(const Json& order = poDetailsOrder()) {
    useApiBase(server.apiUrl());
    auth = std::make_unique<AuthTestEnv>();
    Json user{{"id", 17}, {"email", "ana@example.com"}, {"company_id", 3},
              {"company", Json{{"id", 3}, {"name", "Tavoro"}, {"timezone", "America/Los_Angeles"}}},
              {"role", Json{{"id", 1}, {"name", "admin"}}}};
    auth->auth().login(QStringLiteral("token"), false, {}, {}, User::fromJson(user));
    auth->auth().setSelectedStore(Store::fromJson(Json{{"id", 5}, {"name", "Main Branch"}}), false);
    Toaster::clearHistory();
    UserMessages::connectSink([this](UserMessages::Kind, const QString& text) { messages << text; });
    server.on("POST", kPoDetailsSearch).reply(200, onePageReply(Json::array(), 20));
    server.on("GET", kPoDetailsPath).reply(200, poDetailsReply(order));
  }
  ~PoDetailsEnv() {
    router.reset();
    window.reset();
    settle();
    UserMessages::connectSink({});
    Toaster::clearHistory();
  }

  // The list, then the page pushed over it; waits for the first load to end (unless told not to).
  PurchaseOrderDetailsScreen* open(QSize size, const QString& location = QStringLiteral("/pos/purchase-orders/7"),
                                   bool waitLoaded = true) {
    if (!openRouterWindow(window, router, auth->auth(), size, QStringLiteral("/pos/purchase-orders")))
      qWarning("test window not exposed");
    run.emplace(captureTask(router->pushForResult(location), &outcome));
    PurchaseOrderDetailsScreen* page = nullptr;
    if (!QTest::qWaitFor([&] { return (page = window->findChild<PurchaseOrderDetailsScreen*>()) != nullptr; }))
      return nullptr;
    if (waitLoaded && !QTest::qWaitFor([&] { return gets() >= 1 && !page->controller()->isLoading(); }))
      qWarning("the order did not load");
    settle();
    return page;
  }

  // Whether the page closed, and with what.
  bool closed(int ms = 5000) const {
    return QTest::qWaitFor([&] { return outcome.finished; }, ms);
  }
  QVariant result() const { return outcome.value.value_or(QVariant()); }

  int gets() const { return server.hits("GET", kPoDetailsPath); }
  int hits(const char* method, const QByteArray& suffix = {}) const { return server.hits(method, kPoDetailsPath + suffix); }
  // The last recorded body of that method and path, as compact JSON.
  QByteArray lastBody(const char* method, const QByteArray& suffix = {}) const {
    const QList<RecordedRequest> all = server.requests();
    for (qsizetype i = all.size() - 1; i >= 0; --i)
      if (all.at(i).method == method && all.at(i).path == kPoDetailsPath + suffix) return all.at(i).body;
    return {};
  }
  // What was sent, in order, as "METHOD path" below the store's orders.
  QStringList calls() const {
    QStringList list;
    for (const RecordedRequest& request : server.requests())
      if (request.path.startsWith(kPoDetailsPath))
        list << QString::fromLatin1(request.method + ' ' + request.path.mid(kPoDetailsPath.size()));
    return list;
  }
  QStringList toasts() const {
    QStringList all;
    for (const Toaster::Toast& toast : Toaster::history()) all << toast.message;
    return all + messages;
  }

  template <typename T = QWidget>
  T* named(const QString& name) const {
    for (T* widget : window->findChildren<T*>(name))
      if (widget->isVisible()) return widget;
    return nullptr;
  }
};

// The page's body shows `name` now.
inline bool poDetailsShows(PurchaseOrderDetailsScreen* page, const char* name) {
  return page && page->body()->currentWidget() && page->body()->currentWidget()->objectName() == QLatin1String(name);
}

inline void poDetailsClick(QWidget* widget) {
  QVERIFY2(widget, "no such control");
  QVERIFY2(widget->isEnabled(), qPrintable(widget->objectName() + QStringLiteral(" is disabled")));
  QTest::mouseClick(widget, Qt::LeftButton);
  settle();
}

}  // namespace tavoro::test
