// What the invoice page's tests share: an admin signed in with store 5, the fake server answering
// the invoice "b1" and its payments, and the page in a shown window of a size, made with a passed
// invoice or opened through the router by id alone.
#pragma once

#include "screens/admin/billings/billing_details/billing_details_screen.h"
#include "app/router/app_router.h"
#include "auth_test_env.h"
#include "support/api_test_env.h"
#include "support/fake_rest_server.h"
#include "support/router_test_window.h"
#include "widgets/shared/toaster.h"

#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace tavoro::test {

inline const QByteArray kDetailsInvoicePath = "/admin/5/billings/b1";
inline const QByteArray kDetailsPaymentsPath = "/admin/5/billings/b1/payments";
inline const QSize kDetailsDesktop{1366, 768};
inline const QSize kDetailsPhone{390, 844};

// An issued invoice with two lines, a discount, a tax, notes and an order, part paid.
inline Json detailsPageInvoice(const char* status = "Issued", double balance = 1000.5) {
  return Json{{"id", "b1"},
              {"invoice_number", "INV-2026-000101"},
              {"invoice_date", "2026-03-05"},
              {"due_date", "2026-04-04"},
              {"customer", Json{{"name", "Ana Cruz"}}},
              {"order", Json{{"reference", "ORD-7"}}},
              {"subtotal", 1200},
              {"discount", 50},
              {"tax", 100.5},
              {"total", 1250.5},
              {"paid", 1250.5 - balance},
              {"balance", balance},
              {"status", status},
              {"payment_status", balance > 0 ? "Partially Paid" : "Paid"},
              {"notes", "Payment within 30 days."},
              {"items", Json::array({Json{{"description", "Consulting fee — March retainer"}, {"unit_price", 15},
                                          {"quantity", 2}, {"subtotal", 30}},
                                     Json{{"description", "Printer paper A4"}, {"unit_price", 1170},
                                          {"quantity", 1.5}, {"subtotal", 1170}}})}};
}

inline Json detailsPageReply(const Json& data) { return Json{{"message", "Done"}, {"data", data}}; }

struct BillingDetailsEnv {
  FakeRestServer server;
  std::unique_ptr<AuthTestEnv> auth;
  std::unique_ptr<QWidget> window;
  std::unique_ptr<AppRouter> router;
  BillingDetailsScreen* page = nullptr;

  // The server answers the invoice with `invoice` and its payments with `allocations`.
  explicit BillingDetailsEnv(const Json& invoice = detailsPageInvoice(), const Json& allocations = Json::array()) {
    useApiBase(server.apiUrl());
    auth = std::make_unique<AuthTestEnv>();
    auth->auth().login(QStringLiteral("token"), false, {}, {}, userWith(QStringLiteral("admin")));
    auth->auth().setSelectedStore(Store::fromJson(Json{{"id", 5}, {"name", "Main Branch"}}), false);
    Toaster::clearHistory();
    server.on("GET", kDetailsInvoicePath).reply(200, detailsPageReply(Json{{"billing", invoice}}));
    server.on("GET", kDetailsPaymentsPath).reply(200, detailsPageReply(Json{{"allocations", allocations}}));
  }
  ~BillingDetailsEnv() {
    router.reset();
    window.reset();
    Toaster::clearHistory();
  }

  int invoiceLoads() const { return server.hits("GET", kDetailsInvoicePath); }

  // The page with `passed` shown at once, its first load answered.
  BillingDetailsScreen* open(QSize size, const Json& passed = detailsPageInvoice()) {
    window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    window->resize(size);
    page = new BillingDetailsScreen(QStringLiteral("b1"), Billing::fromJson(passed), window.get());
    layout->addWidget(page);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) qWarning("test window not exposed");
    settle();
    return page;
  }

  // The page opened through the router by its location alone.
  BillingDetailsScreen* openById(QSize size) {
    if (!openRouterWindow(window, router, auth->auth(), size, QStringLiteral("/pos/billings/b1")))
      qWarning("test window not exposed");
    if (!QTest::qWaitFor([&] { return (page = window->findChild<BillingDetailsScreen*>()) != nullptr; }))
      qWarning("the invoice page did not open");
    return page;
  }

  // Until the loads have ended and the page has caught up.
  void settle() {
    const bool settled = QTest::qWaitFor([&] {
      return page && page->controller() && !page->controller()->isLoading() && !page->controller()->isPaymentsLoading() &&
             server.hits("GET", kDetailsPaymentsPath) > 0;
    });
    if (!settled) qWarning("the invoice page's first load did not end");
    QTest::qWait(30);
  }
};

}  // namespace tavoro::test
