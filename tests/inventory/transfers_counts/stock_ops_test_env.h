// What the transfer, withdrawal and stock count tests share: the fake server as the API base with
// the answers a stock page's start asks for (counter settings, categories, the catalogue and the
// storages of store 5, whose own storage is 1), a clean session with store 5 selected, the
// drafts in the session's temporary folder, and small JSON makers.
#pragma once

#include <QStringList>

#include <memory>

#include "app/services/user_messages.h"
#include "auth_test_env.h"
#include "overlay_test_window.h"
#include "shared/models/json.h"
#include "support/api_test_env.h"
#include "support/fake_rest_server.h"
#include "widgets/shared/toaster.h"

namespace tavoro::test {

inline Json stockOpsPage(const Json& rows, int total = -1) {
  return Json{{"data", Json{{"data", rows},
                            {"total", total < 0 ? int(rows.size()) : total},
                            {"page", 1},
                            {"last_page", 1},
                            {"limit", 20},
                            {"has_next_page", false},
                            {"has_previous_page", false}}}};
}

// A variant with a name, SKU, base unit Piece (id 1) and the given stock.
inline Json stockOpsVariant(int id, const std::string& name, double total, double reserved = 0) {
  return Json{{"id", id},
              {"name", name},
              {"sku", "SKU-" + std::to_string(id)},
              {"price", 120},
              {"base_unit_id", 1},
              {"base_unit", Json{{"id", 1}, {"name", "Piece"}}},
              {"total_quantity", total},
              {"total_reserved_quantity", reserved},
              {"product", Json{{"id", 100 + id}, {"name", "Product " + std::to_string(id)}}}};
}

class StockOpsTest : public QObject {
 protected:
  [[nodiscard]] bool startStockOpsEnv(bool withStore = true) {
    _timings = std::make_unique<TimingsOverride>(instantOverlays());
    _server = std::make_unique<FakeRestServer>();
    if (!useApiBase(_server->apiUrl())) return false;
    _env = std::make_unique<AuthTestEnv>();
    if (withStore) {
      _env->auth().setSelectedStore(Store::fromJson(Json{{"id", 5}, {"storage_id", 1}}), false);
    }
    _server->on("GET", "/admin/5/counter/settings").reply(200, Json{{"data", Json{{"counter_setting", Json::object()}}}});
    _server->on("POST", "/admin/5/inventory/categories/search")
        .reply(200, Json{{"data", Json{{"categories", Json::array()}}}});
    _server->on("POST", "/admin/5/inventory/products/search").reply(200, stockOpsPage(Json::array()));
    _server->on("POST", "/admin/5/inventory/storages/search")
        .reply(200, stockOpsPage(Json::array({Json{{"id", 1}, {"name", "Own shelf"}},
                                              Json{{"id", 7}, {"name", "Back room"}}})));
    UserMessages::connectSink([this](UserMessages::Kind, const QString& text) { _toasts << text; });
    Toaster::clearHistory();
    return true;
  }

  void stopStockOpsEnv() {
    UserMessages::connectSink({});
    _toasts.clear();
    _window.reset();
    _env.reset();
    _server.reset();
    _timings.reset();
  }

  // Every message shown so far: the REST client's and the screens' own toasts.
  QStringList shownToasts() const {
    QStringList texts = _toasts;
    for (const Toaster::Toast& toast : Toaster::history()) texts << toast.message;
    return texts;
  }

  // The paths of the recorded requests, in order ("GET /admin/5/...").
  QStringList requestLines() const {
    QStringList lines;
    for (const RecordedRequest& request : _server->requests()) {
      lines << QString::fromUtf8(request.method + ' ' + request.path);
    }
    return lines;
  }

  std::unique_ptr<TimingsOverride> _timings;
  std::unique_ptr<FakeRestServer> _server;
  std::unique_ptr<AuthTestEnv> _env;
  std::unique_ptr<OverlayTestWindow> _window;
  QStringList _toasts;
};

}  // namespace tavoro::test
