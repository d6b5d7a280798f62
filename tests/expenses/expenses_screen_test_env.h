// What the expenses page and form tests share: an admin signed in with store 5 selected, the
// clock at 2025-01-05 10:00 company time (+08:00, the machine on UTC), the fake server answering
// the list search with the rows given, every toast collected, and a shown window of a size.
#pragma once

#include "app/helpers/app_clock.h"
#include "app/services/user_messages.h"
#include "screens/admin/expenses/create_expense/create_expense_form.h"
#include "widgets/shared/dialog/dialog_footer.h"
#include "auth_test_env.h"
#include "support/api_test_env.h"
#include "support/fake_rest_server.h"
#include "widgets/shared/toaster.h"

#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace tavoro::test {

inline const QByteArray kExpensesScreenSearchPath = "/admin/5/expenses/search";
inline const QByteArray kExpensesScreenCreatePath = "/admin/5/expenses";
inline const QSize kExpensesPhoneSize{390, 844};
inline const QSize kExpensesDesktopSize{1366, 768};

inline Json expensesScreenPage(const Json& rows, int lastPage = 1) {
  return Json{{"data", Json{{"data", rows}, {"total", int(rows.size())}, {"page", 1}, {"last_page", lastPage},
                            {"limit", 20}, {"has_next_page", lastPage > 1}, {"has_previous_page", false}}}};
}

// The expense dialog's submit button in the frame in force.
inline QAbstractButton* expenseDialogSubmit(CreateExpenseDialog* dialog) {
  return dialog->dialogFooter() ? dialog->dialogFooter()->primaryButton() : dialog->submitButton();
}

inline QByteArray expensesJsonText(const char* text) { return QByteArray::fromStdString(Json::parse(text).dump()); }

struct ExpensesScreenEnv {
  FakeRestServer server;
  std::unique_ptr<AuthTestEnv> auth;
  std::unique_ptr<ClockOverride> clock;
  QStringList messages;

  ExpensesScreenEnv() {
    useApiBase(server.apiUrl());
    auth = std::make_unique<AuthTestEnv>();
    auth->auth().login(QStringLiteral("token"), false, {}, {}, userWith(QStringLiteral("admin")));
    auth->auth().setSelectedStore(Store::fromJson(Json{{"id", 5}, {"name", "Main Branch"}}), false);
    clock = std::make_unique<ClockOverride>(QDateTime(QDate(2025, 1, 5), QTime(2, 0), Qt::UTC));
    Toaster::clearHistory();
    UserMessages::connectSink([this](UserMessages::Kind, const QString& text) { messages << text; });
  }
  ~ExpensesScreenEnv() { UserMessages::connectSink({}); }

  void serve(const Json& rows, int lastPage = 1) {
    server.on("POST", kExpensesScreenSearchPath).reply(200, expensesScreenPage(rows, lastPage));
  }
  int searches() const { return server.hits("POST", kExpensesScreenSearchPath); }
  // The bodies of the list searches, in order, as compact JSON.
  QList<QByteArray> searchBodies() const {
    QList<QByteArray> bodies;
    for (const RecordedRequest& request : server.requests())
      if (request.path == kExpensesScreenSearchPath) bodies << QByteArray::fromStdString(request.json().dump());
    return bodies;
  }
  QList<RecordedRequest> writes() const {
    QList<RecordedRequest> found;
    for (const RecordedRequest& request : server.requests())
      if (request.path != kExpensesScreenSearchPath) found << request;
    return found;
  }
  QStringList toasts() const {
    QStringList all;
    for (const Toaster::Toast& toast : Toaster::history()) all << toast.message;
    return all + messages;
  }
};

// A shown top-level window of `size` holding `content`.
struct ExpensesTestWindow {
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  explicit ExpensesTestWindow(QSize size) {
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    window->resize(size);
  }
  template <typename T>
  T* hold(T* content) {
    window->layout()->addWidget(content);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) qWarning("test window not exposed");
    return content;
  }
};

}  // namespace tavoro::test
