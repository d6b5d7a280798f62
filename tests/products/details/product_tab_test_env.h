// What the product page's tab tests share: a user of a role signed in with store 5 selected, the
// fake server answering product 9's requests, toasts collected, and a shown window of a given size
// whose page controller the tab under test is given.
#pragma once

#include "auth_test_env.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"

#include "app/config/timings.h"
#include "screens/admin/products/product_details/product_details_controller.h"
#include "widgets/shared/dialog/dialog_footer.h"
#include "widgets/shared/dialog/responsive_form_modal.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/overlay_host.h"
#include "widgets/shared/overlay_route.h"
#include "widgets/shared/toaster.h"

#include <QDeadlineTimer>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace tavoro::test {

// Signs in a user, answers product 9's requests from a fake server and shows a window in which a
// product tab can be opened and clicked. The API base is set before the sign-in, and open() then
// binds the controller and waits for the tab's data. Dialogs opened from the tab are found through
// the window's overlay host, and sentTo() reads back what reached the server.
inline const QByteArray kProductTabBase = "/admin/5/products/9";
inline const QSize kProductTabDesktop{1366, 768};
inline const QSize kProductTabPhone{390, 844};

// The page flags follow from the numbers: page 1 of 2 gives a next page and no previous one. The
// total counts only the rows passed in, not those of other pages.
inline Json productTabPage(const Json& rows, int page = 1, int lastPage = 1) {
  return Json{{"data", Json{{"data", rows},
                            {"total", int(rows.size())},
                            {"page", page},
                            {"last_page", lastPage},
                            {"limit", 20},
                            {"has_next_page", page < lastPage},
                            {"has_previous_page", page > 1}}}};
}

// The submit control of a form in either frame.
inline QAbstractButton* productTabSubmit(ResponsiveFormModalScaffold* form) {
  // The form's own button is tried first and the dialog footer second. The result is null when the
  // form has neither.
  if (QAbstractButton* button = form->submitButton()) return button;
  return form->dialogFooter() ? form->dialogFooter()->primaryButton() : nullptr;
}

struct ProductTabEnv {
  FakeRestServer server;
  std::unique_ptr<AuthTestEnv> auth;
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  ProductDetailsController* controller = nullptr;
  // The override starts from the current timings and sets only the four slide and sheet durations
  // to zero, so the other timings keep their values.
  TimingsOverride motion{[] {
    Timings t = timings();
    t.pageSlide = Milliseconds(0);
    t.sheetEnter = Milliseconds(0);
    t.sheetExit = Milliseconds(0);
    t.formSheetExpand = Milliseconds(0);
    return t;
  }()};

  ProductTabEnv(const QString& role, QSize size) {
    if (!useApiBase(server.apiUrl())) qFatal("API base not taken");
    auth = std::make_unique<AuthTestEnv>();
    auth->auth().login(QStringLiteral("token"), false, {}, {}, userWith(role));
    auth->auth().setSelectedStore(Store::fromJson(Json{{"id", 5}, {"name", "Main"}}), false);
    Toaster::receiveUserMessages();
    // Toasts left by an earlier test would otherwise be found by this one.
    Toaster::clearHistory();
    server.on("GET", kProductTabBase).reply(200, Json{{"data", Json{{"product", Json{{"id", 9}, {"name", "Nine"}}}}}});
    server.on("GET", "/admin/5/products/orvel-hobbies")
        .reply(200, Json{{"data", Json{{"linked", false}, {"hobbies", Json::array()}}}});
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    window->resize(size);
    controller = new ProductDetailsController(Id::ofInteger(9), window.get());
  }
  // Members are destroyed in reverse order, which would end `motion` before the window. Resetting
  // here takes the window down first, then the sign-in, while the zero timings and the server are
  // still in place.
  ~ProductTabEnv() {
    window.reset();
    auth.reset();
  }

  // Shows the tab in the window, binds the page and loads the tab's data.
  template <typename Tab>
  Tab* open(Tab* tab, int tabIndex) {
    // Adding the tab to the layout makes the window its parent, so the window deletes it.
    window->layout()->addWidget(tab);
    window->show();
    // A window that is not exposed in time only gives a warning, and the test goes on.
    if (!QTest::qWaitForWindowExposed(window.get())) qWarning("test window not exposed");
    controller->init(window.get());
    awaitTask(controller->loadTab(tabIndex));
    QCoreApplication::processEvents();
    return tab;
  }

  // The routes open on the window, oldest first.
  QList<OverlayRoute*> routes() const {
    QList<OverlayRoute*> list;
    // Without an overlay host the list is empty. Routes that are closing are skipped, so a dialog
    // on its way out is not taken for the top one.
    if (OverlayHost* h = OverlayHost::find(window.get()))
      for (QWidget* item : h->items())
        if (auto* r = qobject_cast<OverlayRoute*>(item); r && !r->isClosing()) list << r;
    return list;
  }
  template <typename Form>
  Form* topForm() const {
    // Only the newest route is searched, so a form under another dialog gives null.
    const auto list = routes();
    return list.isEmpty() ? nullptr : list.last()->findChild<Form*>();
  }
  // Answers the open warning dialog.
  bool answerWarning(bool confirm) {
    WarningDialog* dialog = nullptr;
    // The dialog may open some time after the click, so it is polled for every 10 ms for up to 5
    // seconds. False means that none appeared.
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
};

}  // namespace tavoro::test
