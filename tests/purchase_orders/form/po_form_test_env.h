// What the purchase order form tests share: an admin of a company on New York time (-05:00)
// signed in with store 5 while the machine runs on Manila's (+08:00), so a day moved by a zone
// conversion shows; the fake server's create route; every toast collected; a shown window.
#pragma once

#include "app/services/user_messages.h"
#include "screens/admin/purchase_orders/create_purchase_order/create_purchase_order_screen.h"
#include "screens/admin/purchase_orders/create_purchase_order/purchase_order_form.h"
#include "auth_test_env.h"
#include "screens/admin/purchase_orders/create_purchase_order/purchase_order_form_controller.h"
#include "shared/models/json.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "support/overlay_test_window.h"
#include "widgets/shared/toaster.h"

#include <QTest>

#include <memory>

namespace tavoro::test {

inline const QByteArray kPoFormCreatePath = "/admin/5/purchase-orders";

inline PurchaseOrderOption poFormOption(const Json& id, const char* name, std::optional<double> lastCost = std::nullopt) {
  Json row{{"id", id}, {"name", name}};
  if (lastCost) row["last_cost_price"] = *lastCost;
  return PurchaseOrderOption::fromJson(row);
}

// A page of picker rows.
inline Json poFormPage(const Json& rows) {
  return test::onePageReply(rows, 50);
}

// A reply holding the created order.
inline Json poFormCreated() {
  return Json{{"data", Json{{"purchase_order", Json{{"id", 77}, {"reference", "PO-0077"}, {"status", "Draft"}}}}}};
}

struct PoFormEnv {
  FakeRestServer server;
  std::unique_ptr<AuthTestEnv> auth;
  QStringList messages;
  std::unique_ptr<OverlayTestWindow> window;
  TaskOutcome<std::optional<bool>> outcome;
  std::optional<QCoro::Task<>> run;

  explicit PoFormEnv(QSize size = {1366, 768}, const QString& moduleLabel = QString()) {
    useApiBase(server.apiUrl());
    auth = std::make_unique<AuthTestEnv>();
    User user = userWith(QStringLiteral("admin"));
    user.company = Company{};
    user.company->timezone = QStringLiteral("America/New_York");
    auth->auth().login(QStringLiteral("token"), false, {}, {}, user);
    auth->auth().setSelectedStore(Store::fromJson(Json{{"id", 5}, {"name", "Main Branch"}}), false);
    if (!moduleLabel.isEmpty()) {
      AuthStoreOption option;
      option.moduleLabels.insert(QStringLiteral("purchase_orders"), moduleLabel);
      auth->auth().applyModulesFromStoreOption(option, false);
    }
    Toaster::clearHistory();
    UserMessages::connectSink([this](UserMessages::Kind, const QString& text) { messages << text; });
    window = std::make_unique<OverlayTestWindow>(size);
  }
  ~PoFormEnv() {
    window.reset();
    settle();
    UserMessages::connectSink({});
  }

  // Opens the create page as the list does and waits for it.
  CreatePurchaseOrderScreen* open() {
    run.emplace(captureTask(CreatePurchaseOrderScreen::open(window->window.get()), &outcome));
    CreatePurchaseOrderScreen* page = nullptr;
    (void)QTest::qWaitFor([&] { return (page = window->window->findChild<CreatePurchaseOrderScreen*>()) != nullptr; });
    return page;
  }
  // What `open` completed with (none while it runs, or when it closed with none).
  std::optional<bool> result() const { return outcome.value ? *outcome.value : std::nullopt; }
  // Whether the page has gone and `open` completed.
  bool closed(int ms = 5000) const {
    return QTest::qWaitFor([&] { return outcome.finished; }, ms);
  }

  QStringList toasts() const {
    QStringList all;
    for (const Toaster::Toast& toast : Toaster::history()) all << toast.message;
    return all + messages;
  }
  int posts() const { return server.hits("POST", kPoFormCreatePath); }
  QByteArray lastBody() const { return server.lastRequest().body; }
};

// A supplier and two lines (quantities 3 and 2, costs "12.50" and "4").
inline void poFormFill(PurchaseOrderFormController& form) {
  form.setSupplier(poFormOption(9, "Acme Supplies"));
  DraftLinePtr first = form._appendLine(poFormOption(15, "Mineral Water", 12.5));
  form.setLineQuantity(first, QStringLiteral("3"));
  DraftLinePtr second = form._appendLine(poFormOption("v-2", "Rice 5kg"));
  form.setLineQuantity(second, QStringLiteral("2"));
  form.setLineCost(second, QStringLiteral("4"));
}

inline const QByteArray kPoFormFilledBody =
    R"({"supplier_id":9,"expected_delivery_at":null,"notes":"","items":[)"
    R"({"variant_id":15,"ordered_quantity":3,"cost_price":"12.5"},)"
    R"({"variant_id":"v-2","ordered_quantity":2,"cost_price":"4"}]})";

}  // namespace tavoro::test
