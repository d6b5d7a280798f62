// What the restock page, form and sheet tests share: the page (or a form over a controller) in a
// shown window of a given size, the navigation that records what the page closes with, and the
// purchase order fixture.
#pragma once

#include "app/services/app_navigation.h"
#include "screens/admin/inventory/restock/restock_controller.h"
#include "screens/admin/inventory/restock/restock_screen.h"
#include "inventory/stock_operations/stock_operations_test_env.h"
#include "widgets/shared/overlay_host.h"

#include <QTest>
#include <QVBoxLayout>

namespace tavoro::test {

// Records what the page hands back when it closes.
class RestockPageNavigation : public AppNavigation {
 public:
  RestockPageNavigation() { AppNavigation::install(this); }
  ~RestockPageNavigation() override { AppNavigation::install(nullptr); }
  QString currentPath() const override { return QStringLiteral("/pos/inventory/restock"); }
  void go(const QString&, const QVariant&) override {}
  void push(const QString&, const QVariant&) override {}
  bool canPop() const override { return true; }
  void pop(const QVariant& result) override { pops << result; }
  QList<QVariant> pops;
};

inline Json restockPageVariantJson(int id, const char* name, Json extra = Json::object()) {
  Json base{{"base_unit_id", 1}, {"base_unit", Json{{"id", 1}, {"name", "Piece"}}}, {"cost_price", 10}};
  for (auto it = extra.begin(); it != extra.end(); ++it) base[it.key()] = it.value();
  return stockOpVariantJson(id, name, base);
}

inline Variant restockPageVariant(int id, const char* name = "Oil", Json extra = Json::object()) {
  return Variant::fromJson(restockPageVariantJson(id, name, std::move(extra)));
}

// Order 55 ("PO-55", supplier Acme 3) with one outstanding line of variant 12 (10 ordered, 4
// received, cost 12.5) and one fully received line.
inline Json restockPageOrderJson() {
  return Json{{"id", 55},
              {"reference", "PO-55"},
              {"supplier", Json{{"id", 3}, {"name", "Acme"}}},
              {"items", Json::array({Json{{"id", 701}, {"ordered_quantity", 10}, {"received_quantity", 4},
                                          {"cost_price", 12.5}, {"variant", restockPageVariantJson(12, "Motor Oil")}},
                                     Json{{"id", 702}, {"ordered_quantity", 2}, {"received_quantity", 2},
                                          {"variant", restockPageVariantJson(13, "Gear Oil")}}})}};
}
inline RestockPurchaseOrderDetails restockPageOrder() { return RestockPurchaseOrderDetails::fromJson(restockPageOrderJson()); }

struct RestockPageWindow {
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  RestockScreen* screen = nullptr;

  explicit RestockPageWindow(QSize size, std::optional<RestockPurchaseOrderDetails> order = std::nullopt) {
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    window->resize(size);
    screen = new RestockScreen(std::move(order));
    layout->addWidget(screen);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) qWarning("test window not exposed");
  }
  RestockController* controller() const { return screen->controller(); }
  // The open routes (dialogs, sheets, panels), oldest first.
  QList<OverlayRoute*> routes() const {
    QList<OverlayRoute*> list;
    if (OverlayHost* host = OverlayHost::find(window.get())) {
      for (QWidget* item : host->items()) {
        if (auto* route = qobject_cast<OverlayRoute*>(item); route && !route->isClosing()) list << route;
      }
    }
    return list;
  }
  // Waits until the controller's start has ended.
  bool started() const {
    return QTest::qWaitFor([this] { return controller()->hasContext() && !controller()->isLoading(); }, 5000);
  }
};

}  // namespace tavoro::test
