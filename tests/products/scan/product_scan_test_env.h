// What the products-import tests share: store 7 selected for a signed-in admin, the fake REST
// server (optionally tunnelling the socket to a Socket.IO peer), toasts collected, scanned lines
// made from JSON, and readers of what was sent.
#pragma once

#include "app/services/user_messages.h"
#include "auth_test_env.h"
#include "support/api_test_env.h"
#include "support/fake_rest_server.h"
#include "shared/scan_document/scanned_product_group.h"
#include "widgets/shared/toaster.h"

#include <QStringList>

#include <memory>

namespace tavoro::test {

// The 7 in each path is the store id the constructor below selects; change one without the other
// and requests no longer match these stubs.
inline const QByteArray kScanPath = "/admin/7/products/documents/scan";
inline const QByteArray kScanLookupPath = "/admin/7/products/documents/lookup";
inline const QByteArray kScanCommitPath = "/admin/7/products/documents/commit";
inline const QByteArray kScanUnitsPath = "/admin/7/products/units/search";
inline const QByteArray kScanCategoriesSearchPath = "/admin/7/products/categories/search";
inline const QByteArray kScanBrandsSearchPath = "/admin/7/products/brands/search";
inline const QByteArray kScanBrandsByStorePath = "/admin/7/products/brands/by-store";
inline const QByteArray kScanCategoriesPath = "/admin/7/products/categories";

inline Json scanEnvelope(const Json& data) { return Json{{"data", data}}; }

// Nests twice: the envelope's "data" is a page whose own "data" holds the rows. An empty array
// gives total 0, still with last_page 1.
inline Json scanLookupPage(const Json& rows) {
  return scanEnvelope(Json{{"data", rows}, {"total", rows.size()}, {"page", 1}, {"last_page", 1}, {"limit", 100},
                           {"has_next_page", false}, {"has_previous_page", false}});
}

// A shared line decoded from a scan result's item.
inline ScannedLine scanLine(const Json& item) {
  return std::make_shared<ScannedDocumentItem>(ScannedDocumentItem::fromJson(item));
}

inline ScannedLines scanLines(const Json& items) {
  ScannedLines lines;
  for (const Json& item : items) lines << scanLine(item);
  return lines;
}

struct ProductScanEnv {
  // Declared first so that it is destroyed last, after the signed-in session that talks to it.
  FakeRestServer server;
  std::unique_ptr<AuthTestEnv> auth;
  QStringList messages;

  // `socketPort`: a Socket.IO peer the app's socket reaches through the server's origin.
  explicit ProductScanEnv(quint16 socketPort = 0, bool selectStore = true) {
    if (socketPort != 0) server.tunnel("/socket.io/", socketPort);
    // The base address is set before the sign-in, so requests started from there on reach the fake
    // server.
    useApiBase(server.apiUrl());
    auth = std::make_unique<AuthTestEnv>();
    auth->auth().login(QStringLiteral("token"), false, {}, {}, userWith(QStringLiteral("admin")));
    if (selectStore) {
      auth->auth().setSelectedStore(Store::fromJson(Json{{"id", 7}, {"name", "Main Branch"}, {"storage_id", 70}}), false);
    }
    // The toast history is static and outlives one environment; without this a test would see its
    // predecessor's toasts.
    Toaster::clearHistory();
    UserMessages::connectSink([this](UserMessages::Kind, const QString& text) { messages << text; });
    // Empty answers for the side requests. A test may register a path again, as lookupAnswers
    // does, and counts on the later reply being used. The upload and commit paths get no default
    // here.
    server.on("POST", kScanUnitsPath).reply(200, scanLookupPage(Json::array()));
    server.on("POST", kScanCategoriesSearchPath).reply(200, scanLookupPage(Json::array()));
    server.on("POST", kScanBrandsSearchPath).reply(200, scanLookupPage(Json::array()));
    server.on("POST", kScanBrandsByStorePath).reply(200, scanEnvelope(Json{{"brands", Json::array()}}));
    server.on("GET", kScanCategoriesPath).reply(200, scanEnvelope(Json{{"categories", Json::array()}}));
    server.on("POST", kScanLookupPath).reply(200, scanEnvelope(Json::object()));
  }
  // The sink captures `this`, so it is replaced before `messages` is destroyed.
  ~ProductScanEnv() { UserMessages::connectSink({}); }

  // Matches the exact path whatever the method, in the order the server recorded the requests.
  QList<RecordedRequest> requestsTo(const QByteArray& path) const {
    QList<RecordedRequest> found;
    for (const RecordedRequest& r : server.requests())
      if (r.path == path) found << r;
    return found;
  }
  // Joins both channels, Toaster's first, so the order is not by time and a text sent to both
  // appears twice.
  QStringList toasts() const {
    QStringList all;
    for (const Toaster::Toast& toast : Toaster::history()) all << toast.message;
    return all + messages;
  }
};

}  // namespace tavoro::test
