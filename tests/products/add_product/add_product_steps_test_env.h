// What the wizard step tests share: an admin signed in with store 5 selected, the fake server for
// draft product 9, toasts collected, a shown window of a given size holding the step under test,
// the wizard's summary model, and helpers for the confirmation dialog and what was sent.
#pragma once

#include "auth_test_env.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"

#include "app/config/timings.h"
#include "screens/admin/products/add_product/add_product_summary_model.h"
#include "widgets/shared/dialog/dialog_footer.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/overlay_host.h"
#include "widgets/shared/overlay_route.h"
#include "widgets/shared/toaster.h"

#include <QDeadlineTimer>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace tavoro::test {

// Sets up one wizard step against a local fake server and reads back what it did. Constructing
// AddProductStepsEnv points the API at that server, signs in and selects store 5, the same 5 that
// kStepsProductBase carries, so the two must change together. A test registers its replies on the
// server, hands the step to show(), then drives it and checks the recorded requests and the
// toasts.
inline const QByteArray kStepsProductBase = "/admin/5/products/9";
inline const QSize kStepsDesktop{1366, 768};
inline const QSize kStepsPhone{390, 844};

// The paging always describes a single full page: two rows give total 2 and last_page 1, with no
// next page to ask for.
inline Json stepsPage(const Json& rows) {
  return Json{{"data", Json{{"data", rows},
                            {"total", int(rows.size())},
                            {"page", 1},
                            {"last_page", 1},
                            {"limit", 100},
                            {"has_next_page", false},
                            {"has_previous_page", false}}}};
}

struct AddProductStepsEnv {
  FakeRestServer server;
  std::unique_ptr<AuthTestEnv> auth;
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  AddProductSummaryModel* model = nullptr;
  // Copies the current timings and zeroes four of them, so slides and sheets finish at once while
  // the other timings stay as they were.
  TimingsOverride motion{[] {
    Timings t = timings();
    t.pageSlide = Milliseconds(0);
    t.sheetEnter = Milliseconds(0);
    t.sheetExit = Milliseconds(0);
    t.formSheetExpand = Milliseconds(0);
    return t;
  }()};

  explicit AddProductStepsEnv(QSize size = kStepsDesktop) {
    // The base must be set before the sign-in below; going on without it would send the test's
    // requests elsewhere, so the process ends here.
    if (!useApiBase(server.apiUrl())) qFatal("API base not taken");
    auth = std::make_unique<AuthTestEnv>();
    auth->auth().login(QStringLiteral("token"), false, {}, {}, userWith(QStringLiteral("admin")));
    auth->auth().setSelectedStore(Store::fromJson(Json{{"id", 5}, {"name", "Main"}}), false);
    // The toast history is static and outlives this object; clearing it keeps an earlier test's
    // toasts out of toastTexts().
    Toaster::receiveUserMessages();
    Toaster::clearHistory();
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    window->resize(size);
    model = new AddProductSummaryModel(window.get());
  }
  ~AddProductStepsEnv() {
    // The widgets go first, while the session, the server and the zeroed timings are all still in
    // place. Left to member order, the timings would be restored before the window went.
    window.reset();
    auth.reset();
  }

  // Shows the step in the window; its loads start on the next turn.
  template <typename Step>
  Step* show(Step* step) {
    window->layout()->addWidget(step);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) qWarning("test window not exposed");
    // Only starts the deferred work; replies may still be on their way, so a test waits for the
    // loaded state itself.
    QCoreApplication::processEvents();
    return step;
  }

  QList<OverlayRoute*> routes() const {
    QList<OverlayRoute*> list;
    if (OverlayHost* h = OverlayHost::find(window.get()))
      for (QWidget* item : h->items())
        if (auto* r = qobject_cast<OverlayRoute*>(item); r && !r->isClosing()) list << r;
    return list;
  }
  template <typename Form>
  Form* topForm() const {
    // Looks only inside the last open route: a form lying beneath another route gives null, as
    // does having no route.
    const auto list = routes();
    return list.isEmpty() ? nullptr : list.last()->findChild<Form*>();
  }
  // Answers the open warning dialog; false when none opened.
  bool answerWarning(bool confirm) {
    WarningDialog* dialog = nullptr;
    // Polls for up to five seconds; qWait keeps events running, without which the dialog could not
    // open.
    QDeadlineTimer deadline(5000);
    while (!(dialog = topForm<WarningDialog>()) && !deadline.hasExpired()) QTest::qWait(10);
    if (!dialog) return false;
    QTest::mouseClick(confirm ? dialog->footer()->primaryButton() : dialog->footer()->secondaryButton(),
                      Qt::LeftButton);
    return true;
  }

  QList<RecordedRequest> sentTo(const QByteArray& method, const QByteArray& path) const {
    QList<RecordedRequest> found;
    for (const RecordedRequest& r : server.requests())
      if (r.method == method && r.path == path) found << r;
    return found;
  }
  // Every request but the loads, as "METHOD path".
  QStringList changes() const {
    QStringList sent;
    for (const RecordedRequest& r : server.requests()) {
      // Some loads are POSTs, so the method alone can't tell: a POST to a path ending in "/search"
      // is dropped, a PATCH to "/admin/5/products/9" stays.
      if (r.method == "GET" || r.path.endsWith("/search")) continue;
      sent << QString::fromLatin1(r.method + ' ' + r.path);
    }
    return sent;
  }
  static QStringList toastTexts() {
    QStringList texts;
    for (const Toaster::Toast& toast : Toaster::history()) texts << toast.message;
    return texts;
  }
};

}  // namespace tavoro::test
