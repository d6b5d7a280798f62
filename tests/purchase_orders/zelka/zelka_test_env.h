// What the assistant-draft tests share: an admin signed in with store 5, the fake server's
// suggestion routes, every toast collected, a navigation that records the pushes, and a shown
// window the form and the page open over.
#pragma once

#include "app/config/timings.h"
#include "app/services/app_navigation.h"
#include "app/services/user_messages.h"
#include "screens/admin/purchase_orders/zelka_restock/zelka_restock_screen.h"
#include "auth_test_env.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "support/overlay_test_window.h"
#include "widgets/shared/dialog/dialog_footer.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/toaster.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <memory>

namespace tavoro::test {

inline const QByteArray kZelkaSuggestPath = "/admin/5/purchase-orders/suggestions";
inline const QByteArray kZelkaPollPath = "/admin/5/purchase-orders/suggestions/s1";

// The pushes on the app's navigation, in order.
struct ZelkaNavigation : AppNavigation {
  QStringList pushes;
  int pops = 0;
  ZelkaNavigation() { AppNavigation::install(this); }
  ~ZelkaNavigation() override { AppNavigation::install(nullptr); }
  QString currentPath() const override { return QStringLiteral("/pos/purchase-orders"); }
  void go(const QString&, const QVariant&) override {}
  void push(const QString& location, const QVariant&) override { pushes << location; }
  bool canPop() const override { return false; }
  void pop(const QVariant&) override { ++pops; }
};

// A reply carrying the suggestion.
inline Json zelkaReply(const Json& suggestion) { return Json{{"data", Json{{"suggestion", suggestion}}}}; }

// A suggestion of id "s1" in `status`; `lines` plan lines when at least 0, none when below.
inline Json zelkaSuggestion(const char* status, std::optional<Json> orderId = std::nullopt, int lines = -1) {
  Json suggestion{{"id", "s1"}, {"status", status}};
  if (orderId) suggestion["purchase_order_id"] = *orderId;
  if (lines >= 0) {
    Json list = Json::array();
    for (int i = 0; i < lines; ++i) list.push_back(Json{{"variant_id", 100 + i}, {"suggested_quantity", 4}});
    suggestion["plan"] = Json{{"lines", list}, {"analyzed_by", "zelka"}};
  }
  return suggestion;
}

// Ticks of `poll`, a cap far off unless given.
inline Timings zelkaTimings(Milliseconds poll, Milliseconds limit = Milliseconds(180'000)) {
  Timings t = instantOverlays();
  t.purchaseOrderSuggestionPoll = poll;
  t.purchaseOrderSuggestionPollLimit = limit;
  return t;
}

inline void zelkaType(FormInput* input, const QString& text) {
  if (QLineEdit* line = input->lineEdit()) {
    line->selectAll();
    line->del();
  }
  if (QPlainTextEdit* edit = input->textEdit()) edit->clear();
  if (!text.isEmpty()) QTest::keyClicks(input->editor(), text);
}

// The submit and cancel buttons of the form's frame in force.
inline QAbstractButton* zelkaSubmit(ResponsiveFormModalScaffold* form) {
  return form->dialogFooter() ? form->dialogFooter()->primaryButton() : form->submitButton();
}

struct ZelkaEnv {
  FakeRestServer server;
  std::unique_ptr<AuthTestEnv> auth;
  ZelkaNavigation navigation;
  QStringList messages;
  std::unique_ptr<OverlayTestWindow> window;
  TaskOutcome<std::optional<bool>> outcome;
  std::optional<QCoro::Task<>> run;

  explicit ZelkaEnv(QSize size = {1366, 768}) {
    useApiBase(server.apiUrl());
    auth = std::make_unique<AuthTestEnv>();
    auth->auth().login(QStringLiteral("token"), false, {}, {}, userWith(QStringLiteral("admin")));
    auth->auth().setSelectedStore(Store::fromJson(Json{{"id", 5}, {"name", "Main Branch"}}), false);
    Toaster::clearHistory();
    UserMessages::connectSink([this](UserMessages::Kind, const QString& text) { messages << text; });
    window = std::make_unique<OverlayTestWindow>(size);
  }
  ~ZelkaEnv() {
    // A route torn down with its window answers its caller on the next turn: let that happen
    // while the awaiting task is still here.
    window.reset();
    settle();
    UserMessages::connectSink({});
  }

  // The request answers a suggestion still in progress; the polls answer `suggestions` in turn,
  // the last one from then on (the route, to make it late).
  FakeRestServer::Route& pollsAnswer(QList<Json> suggestions) {
    server.on("POST", kZelkaSuggestPath).reply(201, zelkaReply(zelkaSuggestion("Pending")));
    auto count = std::make_shared<int>(0);
    return server.on("GET", kZelkaPollPath).respond([count, suggestions](const RecordedRequest&) {
      const int at = std::min<int>((*count)++, int(suggestions.size()) - 1);
      return std::pair<int, Json>{200, zelkaReply(suggestions.at(at))};
    });
  }

  // Opens the page as the list does and waits for it.
  ZelkaRestockScreen* open(ZelkaRestockOptions options = {}) {
    run.emplace(captureTask(ZelkaRestockScreen::open(window->window.get(), std::move(options)), &outcome));
    ZelkaRestockScreen* screen = nullptr;
    (void)QTest::qWaitFor([&] { return (screen = window->window->findChild<ZelkaRestockScreen*>()) != nullptr; });
    return screen;
  }
  // Whether the page has gone and `open` completed.
  bool closed() const {
    return QTest::qWaitFor([&] { return outcome.finished; });
  }

  QStringList toasts() const {
    QStringList all;
    for (const Toaster::Toast& toast : Toaster::history()) all << toast.message;
    return all + messages;
  }
  int posts() const { return server.hits("POST", kZelkaSuggestPath); }
  // The bodies of the suggestion requests, as sent.
  QList<QByteArray> postBodies() const {
    QList<QByteArray> bodies;
    for (const RecordedRequest& request : server.requests())
      if (request.method == "POST" && request.path == kZelkaSuggestPath) bodies << request.body;
    return bodies;
  }
  int polls() const { return server.hits("GET", kZelkaPollPath); }
};

}  // namespace tavoro::test
