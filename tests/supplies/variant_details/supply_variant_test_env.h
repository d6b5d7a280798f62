// The fake server's supply variant for the page's tests: store 5, variant 12 ("Flour" of the
// supply "Baking") with three attached unit conversions, the default one first.
#pragma once

#include "auth_test_env.h"
#include "support/api_test_env.h"
#include "support/fake_rest_server.h"
#include "widgets/shared/toaster.h"

#include <QStringList>

#include <memory>

namespace tavoro::test {

// Sets up the signed-in state and canned answers that the supply variant page's tests run against.
// The JSON builders nest: svUnits() puts svUnit() rows into an svPage() envelope, and
// svVariantReply() wraps svVariant(). SupplyVariantEnv owns the fake server and the sign-in and
// registers these bodies under the paths below. A test then replaces single answers by calling
// on() again for the same method and path, drives the page, and reads back the recorded requests
// and toasts.
inline const QByteArray kSvVariantPath = "/admin/5/supplies/products/12";
inline const QByteArray kSvImagesPath = "/admin/5/supplies/products/12/images";
inline const QByteArray kSvUnitsSearchPath = "/admin/5/supplies/products/12/units/search";
inline const QByteArray kSvUnitsPath = "/admin/5/supplies/products/12/units";
inline const QByteArray kSvUnitLookupPath = "/admin/5/supplies/units/search";
inline const QByteArray kSvConversionsPath = "/admin/5/supplies/unit-conversions/search";

inline QByteArray svUnitPath(const char* unitId) { return kSvUnitsPath + "/" + unitId; }
inline QByteArray svDefaultPath(const char* unitId) { return svUnitPath(unitId) + "/default"; }

// Wraps the rows as one full page with no next or previous page. The count is taken first because
// rows is empty once moved; three rows give total 3, and an empty array gives 0 with last_page
// still 1.
inline Json svPage(Json rows) {
  const int count = int(rows.size());
  return Json{{"data", Json{{"data", std::move(rows)}, {"total", count}, {"page", 1}, {"last_page", 1},
                            {"limit", 100}, {"has_next_page", false}, {"has_previous_page", false}}}};
}

inline Json svVariant() {
  return Json{{"id", 12},
              {"name", "Flour"},
              {"sku", "FL-1"},
              {"description", "Bread flour"},
              {"status", "Active"},
              {"availability", "IN_STOCK"},
              {"base_unit_id", 3},
              {"base_unit", Json{{"id", 3}, {"name", "Kilogram"}, {"abbreviation", "kg"}}},
              {"total_quantity", 10},
              {"total_reserved_quantity", 2.5},
              {"min_cost_price", 40},
              {"max_cost_price", 55},
              {"product", Json{{"id", 9}, {"name", "Baking"}, {"code", "SUP-9"}}}};
}

// The variant map as the data itself (it holds "status").
inline Json svVariantReply(Json variant = svVariant()) { return Json{{"data", std::move(variant)}}; }

// conversionId goes into both places, the row's own field and the embedded conversion, so a caller
// that wants them to differ edits the result, as svUnits() does for Sack.
inline Json svUnit(Json id, Json conversionId, int unitId, const char* unit, double quantity, bool isDefault) {
  return Json{{"id", std::move(id)},
              {"unit_conversion_id", conversionId},
              {"is_default", isDefault},
              {"unit_conversion", Json{{"id", conversionId},
                                       {"unit", Json{{"id", unitId}, {"name", unit}}},
                                       {"conversion_unit", Json{{"id", 3}, {"name", "Kilogram"}}},
                                       {"conversion_quantity", quantity}}}};
}

// Box (default, conversion 7), Sack (conversion 8.0 only embedded), Crate (conversion 7.0).
inline Json svUnits() {
  Json sack = svUnit(71, nullptr, 42, "Sack", 0.5, false);
  sack.erase("unit_conversion_id");
  // The double 8.0 has to yield the key "8", and Crate's 7.0 the same key as Box's 7, so three
  // rows give two keys.
  sack["unit_conversion"]["id"] = 8.0;
  return svPage(Json::array({svUnit(70, 7, 41, "Box", 12, true), sack, svUnit(72, 7.0, 43, "Crate", 25, false)}));
}

struct SupplyVariantEnv {
  std::unique_ptr<FakeRestServer> server = std::make_unique<FakeRestServer>();
  std::unique_ptr<AuthTestEnv> auth;

  explicit SupplyVariantEnv(const QString& role = QStringLiteral("admin"), bool withStore = true) {
    if (!useApiBase(server->apiUrl())) qFatal("API base not taken");
    // The sign-in objects are built only once the API base points at the fake server, which is why
    // auth starts out null.
    auth = std::make_unique<AuthTestEnv>();
    auth->auth().login(QStringLiteral("t"), false, {}, {}, userWith(role));
    // Store 5 is the 5 in the paths above; without a store the page sends no requests.
    if (withStore) auth->auth().setSelectedStore(Store::fromJson(Json{{"id", 5}}), false);
    Toaster::receiveUserMessages();
    Toaster::clearHistory();
    server->on("GET", kSvVariantPath).reply(200, svVariantReply());
    server->on("PATCH", kSvVariantPath).reply(200, Json{{"data", Json{{"variant", svVariant()}}}});
    server->on("POST", kSvUnitsSearchPath).reply(200, svUnits());
    server->on("POST", kSvUnitLookupPath)
        .reply(200, svPage(Json::array({Json{{"id", 3.0}, {"name", "Kilogram"}, {"abbreviation", "kg"}},
                                        Json{{"id", 6}, {"name", "Gram"}, {"abbreviation", "g"}}})));
  }
  // Takes down the sign-in while the server still exists, the reverse of the order they were built
  // in.
  ~SupplyVariantEnv() {
    auth.reset();
    server.reset();
  }

  int hits(const QByteArray& method, const QByteArray& path) const { return server->hits(method, path); }
  // Matches method and path exactly and keeps the order of arrival. The list is empty when nothing
  // matched, so first() and last() need a request that has already arrived.
  QList<RecordedRequest> sent(const QByteArray& method, const QByteArray& path) const {
    QList<RecordedRequest> found;
    for (const RecordedRequest& r : server->requests())
      if (r.method == method && r.path == path) found << r;
    return found;
  }
  // "METHOD path" of every request, in order.
  QStringList trail() const {
    QStringList lines;
    for (const RecordedRequest& r : server->requests()) lines << QString::fromLatin1(r.method + ' ' + r.path);
    return lines;
  }
  QStringList toasts() const {
    QStringList texts;
    for (const Toaster::Toast& t : Toaster::history()) texts << t.message;
    return texts;
  }
};

}  // namespace tavoro::test
