// What the document scan's tests share: store 7 selected for a signed-in admin, the fake REST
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

inline Json documentScanEnvelope(const Json& data) { return Json{{"data", data}}; }

inline ScannedLines documentScanLines(const Json& items) {
  ScannedLines lines;
  for (const Json& item : items) lines << std::make_shared<ScannedDocumentItem>(ScannedDocumentItem::fromJson(item));
  return lines;
}

struct DocumentScanEnv {
  FakeRestServer server;
  std::unique_ptr<AuthTestEnv> auth;
  QStringList messages;

  // `socketPort`: a Socket.IO peer the app's socket reaches through the server's origin.
  explicit DocumentScanEnv(quint16 socketPort = 0) {
    if (socketPort != 0) server.tunnel("/socket.io/", socketPort);
    useApiBase(server.apiUrl());
    auth = std::make_unique<AuthTestEnv>();
    auth->auth().login(QStringLiteral("token"), false, {}, {}, userWith(QStringLiteral("admin")));
    auth->auth().setSelectedStore(Store::fromJson(Json{{"id", 7}, {"name", "Main Branch"}, {"storage_id", 70}}), false);
    Toaster::clearHistory();
    UserMessages::connectSink([this](UserMessages::Kind, const QString& text) { messages << text; });
  }
  ~DocumentScanEnv() { UserMessages::connectSink({}); }

  QList<RecordedRequest> requestsTo(const QByteArray& path) const {
    QList<RecordedRequest> found;
    for (const RecordedRequest& r : server.requests())
      if (r.path == path) found << r;
    return found;
  }
  QStringList toasts() const {
    QStringList all;
    for (const Toaster::Toast& toast : Toaster::history()) all << toast.message;
    return all + messages;
  }
};

}  // namespace tavoro::test
