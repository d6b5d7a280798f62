// What the create-invoice tests share: an admin of a Los Angeles company signed in with store 5,
// the clock at 2025-01-05 17:00 UTC (already 6 January on the machine's +08:00, still the 5th for
// the company, so a day moved through company time shows), the fake server answering the
// customer search, every toast collected, a navigation that records the page's closes, and the
// page in a shown window of a size.
#pragma once

#include "app/helpers/app_clock.h"
#include "app/services/app_navigation.h"
#include "app/services/user_messages.h"
#include "screens/admin/billings/create_billing/billing_line_editor_dialog.h"
#include "screens/admin/billings/create_billing/create_billing_screen.h"
#include "auth_test_env.h"
#include "support/api_test_env.h"
#include "support/fake_rest_server.h"
#include "widgets/desktop/form_search_select.h"
#include "widgets/shared/dialog/dialog_footer.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/forms/form_search_picker_field.h"
#include "widgets/shared/toaster.h"

#include <QAbstractButton>
#include <QListView>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace tavoro::test {

// The 5 in both paths is the id of the store the environment selects, so they have to change
// together.
inline const QByteArray kCreateBillingPath = "/admin/5/billings";
inline const QByteArray kCreateBillingCustomersPath = "/admin/5/billings/customers/search";
inline const QSize kCreateBillingDesktop{1366, 768};
inline const QSize kCreateBillingPhone{390, 844};

// The page's closes, in order.
struct CreateBillingNavigation : AppNavigation {
  QList<QVariant> pops;
  // Installing and uninstalling are tied to this object's lifetime: the global navigation points
  // here until the destructor puts null back, so two of these must not overlap.
  CreateBillingNavigation() { AppNavigation::install(this); }
  ~CreateBillingNavigation() override { AppNavigation::install(nullptr); }
  QString currentPath() const override { return QStringLiteral("/pos/billings/create"); }
  void go(const QString&, const QVariant&) override {}
  void push(const QString&, const QVariant&) override {}
  bool canPop() const override { return true; }
  // Only the result is recorded and nothing is closed, so the page stays in its window after a pop
  // and can still be inspected.
  void pop(const QVariant& result) override { pops << result; }
};

inline BillingItem createBillingTestLine(const QString& description, double price, double quantity, double discount = 0,
                                         double tax = 0) {
  BillingItem line;
  line.description = description;
  line.unitPrice = price;
  line.quantity = quantity;
  line.discount = discount;
  line.tax = tax;
  return line;
}

// The rows sit two "data" levels deep, as in a paged reply. The second customer has no email,
// which covers a row with that field missing.
inline Json createBillingCustomers() {
  return Json{{"data", Json{{"data", Json::array({Json{{"id", 31}, {"name", "Ana Cruz"}, {"email", "ana@example.com"}},
                                                  Json{{"id", 32}, {"name", "Ben Tan"}}})}}}};
}

// The submit button of the frame in force.
inline QAbstractButton* formScaffoldSubmit(ResponsiveFormModalScaffold* scaffold) {
  // The footer exists only in the dialog form; without one the scaffold's own submit button is
  // used.
  return scaffold->dialogFooter() ? scaffold->dialogFooter()->primaryButton() : scaffold->submitButton();
}

// Types through key events, so the field reacts as it would to a user. In a single-line field the
// old text is deleted first, so an empty text just clears it; a field without a line edit is only
// typed into.
inline void typeInto(FormInput* input, const QString& text) {
  if (QLineEdit* line = input->lineEdit()) {
    line->selectAll();
    line->del();
  }
  if (!text.isEmpty()) QTest::keyClicks(input->editor(), text);
}

// The window owns the page, and `page` is a plain pointer that stays null until open() has run.
struct CreateBillingEnv {
  FakeRestServer server;
  std::unique_ptr<AuthTestEnv> auth;
  std::unique_ptr<ClockOverride> clock;
  CreateBillingNavigation navigation;
  QStringList messages;
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  CreateBillingScreen* page = nullptr;

  explicit CreateBillingEnv(QSize size = kCreateBillingDesktop) {
    useApiBase(server.apiUrl());
    auth = std::make_unique<AuthTestEnv>();
    User user = userWith(QStringLiteral("admin"));
    // The company and its time zone must be on the user before login, which is handed the finished
    // user.
    user.company = Company{};
    user.company->timezone = QStringLiteral("America/Los_Angeles");
    auth->auth().login(QStringLiteral("token"), false, {}, {}, user);
    auth->auth().setSelectedStore(Store::fromJson(Json{{"id", 5}, {"name", "Main Branch"}}), false);
    // 17:00 UTC is 09:00 on the 5th in Los Angeles and 01:00 on the 6th at +08:00.
    clock = std::make_unique<ClockOverride>(QDateTime(QDate(2025, 1, 5), QTime(17, 0), Qt::UTC));
    // Toast history is shared by the whole process, so toasts of an earlier test would otherwise
    // show up in toasts().
    Toaster::clearHistory();
    UserMessages::connectSink([this](UserMessages::Kind, const QString& text) { messages << text; });
    // Only the customer search is answered here; a test that submits the invoice registers its own
    // reply for the create.
    server.on("POST", kCreateBillingCustomersPath).reply(200, createBillingCustomers());
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    window->resize(size);
  }
  ~CreateBillingEnv() {
    // The window goes first, taking the page with it while the server, sign-in, clock and
    // navigation still exist. The sink is then disconnected because its lambda holds `this`.
    window.reset();
    UserMessages::connectSink({});
  }

  // Call once per environment: a second call would add another page to the same layout.
  CreateBillingScreen* open() {
    page = new CreateBillingScreen(window.get());
    window->layout()->addWidget(page);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) qWarning("test window not exposed");
    QTest::qWait(20);
    return page;
  }

  QStringList toasts() const {
    QStringList all;
    for (const Toaster::Toast& toast : Toaster::history()) all << toast.message;
    // Toaster entries come first, then the sink's messages, so the order between the two groups is
    // not the order in time.
    return all + messages;
  }
  QList<RecordedRequest> creates() const {
    QList<RecordedRequest> found;
    for (const RecordedRequest& request : server.requests())
      if (request.method == "POST" && request.path == kCreateBillingPath) found << request;
    return found;
  }

  // Opens the desktop customer menu, waits for the fake search's rows and clicks row `row`.
  bool pickCustomer(int row) {
    FormSearchSelectBase* select = page->customerField()->desktopSelect();
    if (!select) return false;
    select->openMenu();
    // Rows count from 0, so row 1 needs at least two shown. Waiting for the search to end as well
    // avoids clicking a row that is about to be replaced.
    if (!QTest::qWaitFor([&] { return select->shownCount() > row && !select->isSearching(); })) return false;
    QListView* list = select->menuList();
    // The click goes to the viewport because visualRect() is in viewport coordinates and item
    // views take their mouse events there.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(row, 0)).center());
    return QTest::qWaitFor([&] { return page->controller()->form().customer.has_value(); });
  }

  // Waits for the dialog to appear and gives null if it does not within the default timeout.
  BillingLineEditorDialog* editor() const {
    BillingLineEditorDialog* dialog = nullptr;
    QTest::qWaitFor([&] { return (dialog = window->findChild<BillingLineEditorDialog*>()) != nullptr; });
    return dialog;
  }
  bool editorClosed() const {
    // Closed means no longer among the window's children; a dialog that is merely hidden still
    // counts as open.
    return QTest::qWaitFor([&] { return window->findChild<BillingLineEditorDialog*>() == nullptr; });
  }

  // Fills the open editor and submits it.
  void fillLine(BillingLineEditorDialog* dialog, const QString& description, const QString& price,
                const QString& quantity, const QString& discount = {}, const QString& tax = {}) {
    typeInto(dialog->descriptionField(), description);
    typeInto(dialog->priceField(), price);
    typeInto(dialog->quantityField(), quantity);
    typeInto(dialog->discountField(), discount);
    typeInto(dialog->taxField(), tax);
    // Returns right after the click without waiting for the outcome; callers check editorClosed()
    // themselves.
    QTest::mouseClick(formScaffoldSubmit(dialog), Qt::LeftButton);
  }

  // "Add Line", the editor filled and submitted; true once the page shows the new line.
  bool addLine(const QString& description, const QString& price, const QString& quantity,
               const QString& discount = {}, const QString& tax = {}) {
    // Counted before the editor opens, so that one submitted line, say from 2 to 3, can be told
    // from no change.
    const std::size_t before = page->controller()->form().lines.size();
    QTest::mouseClick(page->addLineButton(), Qt::LeftButton);
    BillingLineEditorDialog* dialog = editor();
    if (!dialog) return false;
    fillLine(dialog, description, price, quantity, discount, tax);
    // The wait for the editor to close runs first, so the lines are counted only afterwards; an
    // editor that stays open gives false.
    return editorClosed() && page->controller()->form().lines.size() == before + 1;
  }
};

}  // namespace tavoro::test
