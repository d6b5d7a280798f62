// The set-up widgets' test set-up: a fake backend under "/admin/settings/product-setup" with an
// empty page for every kind's search, a signed-in state, toasts recorded, instant overlays, and
// small readers of what was sent.
#pragma once

#include <QCoreApplication>
#include <QStringList>
#include <QTest>

#include <memory>

#include "auth_test_env.h"
#include "overlay_test_window.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include <QLabel>

#include "widgets/shared/line_elided_label.h"
#include "widgets/shared/toaster.h"

// Compares two JSON values by their text (key order included), printing both on a difference.
#define SETUP_COMPARE_JSON(actual, expected)                                                         \
  do {                                                                                               \
    const std::string setupActual_ = (actual).dump();                                                \
    const std::string setupExpected_ = Json(expected).dump();                                        \
    QVERIFY2(setupActual_ == setupExpected_, (setupActual_ + "\n != " + setupExpected_).c_str());     \
  } while (false)

namespace tavoro::test {

inline const QByteArray kSetupWidgetsBase = "/admin/settings/product-setup";

inline QByteArray setupPath(const char* tail) { return kSetupWidgetsBase + tail; }

// A page envelope of `items`.
inline Json setupPageReply(const Json& items, int page = 1, int lastPage = 1) {
  return Json{{"data", Json{{"data", items},
                            {"total", int(items.size())},
                            {"page", page},
                            {"last_page", lastPage},
                            {"limit", 20},
                            {"has_next_page", page < lastPage},
                            {"has_previous_page", page > 1}}}};
}

// The texts of the labels under `root` (plain and elided ones: dialog titles are elided).
inline QStringList setupTextsUnder(QWidget* root) {
  QStringList texts;
  if (!root) return texts;
  for (QLabel* label : root->findChildren<QLabel*>()) texts << label->text();
  for (LineElidedLabel* label : root->findChildren<LineElidedLabel*>()) texts << label->text();
  return texts;
}

struct SetupWidgetsEnv {
  std::unique_ptr<FakeRestServer> server = std::make_unique<FakeRestServer>();
  std::unique_ptr<AuthTestEnv> auth;
  std::unique_ptr<TimingsOverride> timings;

  SetupWidgetsEnv() {
    if (!useApiBase(server->apiUrl())) qFatal("API base not taken");
    auth = std::make_unique<AuthTestEnv>();
    timings = std::make_unique<TimingsOverride>(instantOverlays());
    Toaster::receiveUserMessages();
    Toaster::clearHistory();
    for (const char* kind : {"/brands", "/categories", "/variant-types", "/units", "/unit-conversions"}) {
      server->on("POST", kSetupWidgetsBase + kind + "/search").reply(200, setupPageReply(Json::array()));
    }
  }
  ~SetupWidgetsEnv() {
    timings.reset();
    auth.reset();
    server.reset();
  }

  QList<RecordedRequest> sent(const QByteArray& method, const QByteArray& path) const {
    QList<RecordedRequest> found;
    for (const RecordedRequest& r : server->requests()) {
      if (r.method == method && r.path == path) found << r;
    }
    return found;
  }
};

}  // namespace tavoro::test
