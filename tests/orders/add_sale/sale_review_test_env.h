// What the sale review tests share: a manager signed in with store 5 against the fake server
// (overlays without motion, every message collected), the store's counter settings and an empty
// catalogue served, JSON makers for receipt lines, variants and pages, and the review's controller
// on a page of a shown window.
#pragma once

#include "app/services/user_messages.h"
#include "auth_test_env.h"
#include "overlay_test_window.h"
#include "screens/admin/orders/add_sale/sale_scan_review_controller.h"
#include "shared/models/json.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "widgets/shared/forms/search_picker_body.h"
#include "widgets/shared/toaster.h"

#include <QLabel>
#include <QPointer>
#include <QStringList>

#include <memory>

namespace tavoro::test {

inline const QByteArray kSaleOrdersPath = "/admin/5/orders";
inline const QByteArray kSaleCatalogPath = "/admin/5/orders/products/search";
inline const QByteArray kSaleCustomersSearchPath = "/admin/5/orders/customers/search";
inline const QByteArray kSaleCustomersPath = "/admin/5/orders/customers";
inline const QByteArray kSaleSettingsPath = "/admin/5/counter/settings";

// {"data": {"data": rows, "total", "page", "has_next_page", ...}}.
inline Json salePage(const Json& rows, int page = 1, bool hasNext = false, int total = -1) {
  return Json{{"data", Json{{"data", rows},
                            {"total", total < 0 ? int(rows.size()) : total},
                            {"page", page},
                            {"last_page", hasNext ? page + 1 : page},
                            {"limit", 20},
                            {"has_next_page", hasNext},
                            {"has_previous_page", page > 1}}}};
}

// A variant of product `product`; `extra` keys are merged in.
inline Json saleVariantJson(int id, const char* product, const char* name, Json extra = Json::object()) {
  Json variant{{"id", id},
               {"name", name},
               {"sku", "SKU-" + std::to_string(id)},
               {"status", "Active"},
               {"product", Json{{"id", 900 + id}, {"name", product}}}};
  for (auto it = extra.begin(); it != extra.end(); ++it) variant[it.key()] = it.value();
  return variant;
}

// A line as the reader sends it; a variant id makes it matched.
inline Json saleItem(const char* name, int variantId = 0, Json extra = Json::object()) {
  Json item{{"name", name}};
  if (variantId > 0) item["variant_id"] = variantId;
  for (auto it = extra.begin(); it != extra.end(); ++it) item[it.key()] = it.value();
  return item;
}

struct SaleReviewEnv {
  TimingsOverride timings{instantOverlays()};
  FakeRestServer server;
  std::unique_ptr<AuthTestEnv> auth;
  QStringList toasts;

  explicit SaleReviewEnv(const Json& settings = Json::object()) {
    useApiBase(server.apiUrl());
    auth = std::make_unique<AuthTestEnv>();
    auth->auth().login(QStringLiteral("token"), false, {}, {}, userWith(QStringLiteral("manager")));
    auth->auth().setSelectedStore(Store::fromJson(Json{{"id", 5}, {"name", "Main"}}), false);
    Toaster::clearHistory();
    UserMessages::connectSink([this](UserMessages::Kind, const QString& text) { toasts << text; });
    server.on("GET", kSaleSettingsPath).reply(200, Json{{"data", Json{{"counter_setting", settings}}}});
    server.on("POST", kSaleCatalogPath).reply(200, salePage(Json::array()));
  }
  ~SaleReviewEnv() { UserMessages::connectSink({}); }

  QList<RecordedRequest> requestsTo(const QByteArray& method, const QByteArray& path) const {
    QList<RecordedRequest> found;
    for (const RecordedRequest& request : server.requests())
      if (request.method == method && request.path == path) found << request;
    return found;
  }
  // The catalogue searches sent, as "keyword#page".
  QStringList catalogSearches() const {
    QStringList sent;
    for (const RecordedRequest& request : requestsTo("POST", kSaleCatalogPath))
      sent << QString::fromStdString(request.json().value("keyword", std::string("?"))) + QLatin1Char('#') +
                  QString::number(request.json().value("page", 0));
    return sent;
  }
  // The review's own last toast.
  QString lastToast() const { return Toaster::history().isEmpty() ? QString() : Toaster::history().last().message; }
  // Whether a text was told: by the review itself or by a request (the server's message).
  bool told(const QString& text) const {
    if (toasts.contains(text)) return true;
    for (const Toaster::Toast& toast : Toaster::history())
      if (toast.message == text) return true;
    return false;
  }
};

// The controller on a page of a shown window (no review screen around it).
struct SaleControllerPage {
  OverlayTestWindow window;
  QWidget* page = nullptr;
  QPointer<SaleScanReviewController> controller;

  explicit SaleControllerPage(const Json& document, QSize size = {1366, 768}) : window(size) {
    page = new QWidget(window.window.get());
    window.window->layout()->addWidget(page);
    controller = new SaleScanReviewController(ScannedDocument::fromJson(document), page);
  }
  ~SaleControllerPage() {
    const QList<OverlayRoute*> open = window.routes();
    for (auto it = open.rbegin(); it != open.rend(); ++it) (*it)->close(std::any());
    settle();
  }
  const ScannedDocumentLine& line(size_t i) const { return controller->lines().at(i); }
};

// The picker's subtitle line, "" when it shows none.
inline QString salePickerSubtitle(SearchPickerBody* body) {
  auto* label = body ? body->findChild<QLabel*>(QStringLiteral("picker_subtitle")) : nullptr;
  return label && label->isVisible() ? label->text() : QString();
}

}  // namespace tavoro::test
