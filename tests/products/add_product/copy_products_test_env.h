// What the copy tests share: store 7 ("Main Branch", storage 70) selected for a signed-in admin
// with a given number of accessible stores, the fake server answering the copy page's opening
// reads, toasts collected, and small readers of what was sent.
#pragma once

#include "app/services/user_messages.h"
#include "auth_test_env.h"
#include "support/api_test_env.h"
#include "support/fake_rest_server.h"
#include "widgets/shared/toaster.h"

#include <QStringList>

#include <memory>

namespace tavoro::test {

// Prepares the copy page's session and server, and gathers user-facing texts from two places: the
// toaster's history and a UserMessages sink. The constructor answers the settings, categories and
// product search reads with empty defaults. Storages and the copy request itself get no answer
// there, so a test registers them, the storages through serveStorages().
inline const QByteArray kCopyStoragesPath = "/admin/7/products/storages/search";
inline const QByteArray kCopySearchPath = "/admin/7/products/search";
inline const QByteArray kCopyPath = "/admin/7/products/copy";
inline const QByteArray kCopyCategoriesPath = "/admin/7/products/categories";
inline const QByteArray kCopySettingsPath = "/admin/7/counter/settings";

// A storage row: id, own name, and the owning store (id and name) when given.
inline Json copyStorageJson(Json id, const char* name, Json storeId = nullptr, const char* storeName = nullptr) {
  Json row{{"id", id}, {"name", name}};
  // "store" is left out unless an id or a name is given, and then holds just the parts given: id 7
  // without a name yields {"id":7}.
  if (!storeId.is_null() || storeName) {
    Json store = Json::object();
    if (!storeId.is_null()) store["id"] = storeId;
    if (storeName) store["name"] = storeName;
    row["store"] = store;
  }
  return row;
}

inline Json copyPageJson(const Json& rows, bool hasNext = false) {
  // hasNext only announces a second page; total still counts the rows passed in, so 20 rows with
  // hasNext give total 20 and last_page 2.
  return Json{{"data", Json{{"data", rows}, {"total", rows.size()}, {"page", 1}, {"last_page", hasNext ? 2 : 1},
                            {"limit", 20}, {"has_next_page", hasNext}, {"has_previous_page", false}}}};
}

inline Json copyProductJson(int id, const char* name, const char* code = nullptr) {
  Json row{{"id", id}, {"name", name}, {"status", "Active"}};
  // Without a code the key is absent rather than null.
  if (code) row["code"] = code;
  return row;
}

struct CopyProductsEnv {
  FakeRestServer server;
  std::unique_ptr<AuthTestEnv> auth;
  QStringList messages;

  explicit CopyProductsEnv(int stores = 3) {
    useApiBase(server.apiUrl());
    auth = std::make_unique<AuthTestEnv>();
    auth->auth().login(QStringLiteral("token"), false, {}, {}, userWith(QStringLiteral("admin")));
    auth->auth().setSelectedStore(Store::fromJson(Json{{"id", 7}, {"name", "Main Branch"}, {"storage_id", 70}}), false);
    auth->auth().setAccessibleStoreCount(stores);
    Toaster::clearHistory();
    // The sink keeps a pointer to this object, so the object must stay where it was built until
    // the destructor detaches it.
    UserMessages::connectSink([this](UserMessages::Kind, const QString& text) { messages << text; });
    server.on("GET", kCopySettingsPath).reply(200, Json{{"data", Json{{"show_alphabet_filters", false}}}});
    server.on("GET", kCopyCategoriesPath).reply(200, Json{{"data", Json{{"categories", Json::array()}}}});
    server.on("POST", kCopySearchPath).reply(200, copyPageJson(Json::array()));
  }
  // Replaces the sink with an empty one; otherwise a later message would be appended to a
  // destroyed list.
  ~CopyProductsEnv() { UserMessages::connectSink({}); }

  void serveStorages(const Json& rows) { server.on("POST", kCopyStoragesPath).reply(200, copyPageJson(rows)); }

  QList<RecordedRequest> requestsTo(const QByteArray& path) const {
    QList<RecordedRequest> found;
    for (const RecordedRequest& r : server.requests())
      if (r.path == path) found << r;
    return found;
  }
  QStringList toasts() const {
    QStringList all;
    for (const Toaster::Toast& toast : Toaster::history()) all << toast.message;
    // Toasts come first, then messages, whatever their real order: message "B" followed by toast
    // "A" reads A, B. Check for presence, not sequence across the two.
    return all + messages;
  }
};

}  // namespace tavoro::test
