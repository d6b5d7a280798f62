// A supplier's page against the fake server, opened through the app's router: the loading faces
// and "Supplier not found"; a field save as the PUT of all four keys with the held values and the
// result it closes with; a failed save keeping the editor open and the page as it was; the delete
// through its question; a deleted supplier read-only; the purchases tab's body, table, search,
// opening a receipt and the reload; the phone cards with their placeholders and the spinner row;
// and the screenshots.
#include "screens/admin/suppliers/supplier_details/supplier_details_controller.h"
#include "screens/admin/suppliers/supplier_details/supplier_details_screen.h"
#include "screens/admin/suppliers/supplier_details/supplier_goods_receipts_tab.h"

#include "app/helpers/detached_task.h"
#include "app/router/app_router.h"
#include "auth_test_env.h"
#include "screens/admin/shared/card_list_view.h"
#include "screens/admin/shared/details_page_frame.h"
#include "support/api_test_env.h"
#include "support/fake_rest_server.h"
#include "support/overlay_test_window.h"
#include "support/router_test_window.h"
#include "support/screenshots.h"
#include "app/services/user_messages.h"
#include "test_registry.h"
#include "widgets/desktop/datatable/app_data_table.h"
#include "widgets/desktop/edit_in_place/desktop_edit_in_place_dialog_field.h"
#include "widgets/shared/app_bar/app_bar_breadcrumb.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/detail/labeled_detail_row.h"
#include "widgets/shared/dialog/dialog_footer.h"
#include "widgets/shared/dialog/dialog_header.h"
#include "widgets/shared/line_elided_label.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/edit_in_place/edit_in_place_fields.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/navigation/app_tab_bar.h"
#include "widgets/shared/navigation/tab_controller.h"
#include "widgets/shared/status_pill.h"
#include "widgets/shared/toaster.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <memory>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// The store id 5 and supplier id 7 are fixed here and again elsewhere: the fixture selects store
// 5, and open() takes "7" as its default id. sent() matches a path exactly, so changing an id in
// one place alone leaves the request unanswered or uncounted.
const QByteArray kSupDetPath = "/admin/5/suppliers/7";
const QByteArray kSupDetReceipts = "/admin/5/inventory/goods-receipts/search";
// The tests lean on the first size for the popover editors and the table, and on the second for
// the skeleton and the card list.
const QSize kSupDetDesktop{1366, 768};
const QSize kSupDetPhone{390, 844};

// Gives a complete live supplier with `changes` laid over its top level. A given key replaces the
// whole value, so a new "store" has to bring its own id and name, and {"email", nullptr} yields an
// explicit null, not a missing key.
Json supDetSupplier(const Json& changes = Json::object()) {
  Json supplier{{"id", 7},
                {"name", "Acme Supply"},
                {"email", "sales@acme.ph"},
                {"phone", "0917 555 0101"},
                {"address", "12 Rizal Ave, Manila"},
                {"store", Json{{"id", 5}, {"name", "Main Branch"}}},
                {"is_deleted", false},
                {"created_at", "2026-03-05T02:00:00Z"},
                {"updated_at", "2026-03-06T09:30:00Z"}};
  for (auto it = changes.begin(); it != changes.end(); ++it) supplier[it.key()] = it.value();
  return supplier;
}

Json supDetReply(const Json& supplier) { return Json{{"message", "Supplier updated"}, {"data", supplier}}; }

// Two receipts, then `extra` plain ones (a phone list that fills its height).
Json supDetReceipts(int lastPage = 1, int page = 1, int extra = 0) {
  // The two rows spell the same facts differently. The first has "reference_code", "item_count",
  // "received_at", a receiver and a purchase order; the second has "reference", "total_items" and
  // only "created_at". The table test depends on this: row two must show Mar 7 from "created_at",
  // a dash for the receiver and no subtitle.
  Json rows = Json::array({
      Json{{"id", 31}, {"reference_code", "GR-2026-0031"}, {"status", "completed"}, {"total", 1250.5},
           {"item_count", 3}, {"received_by", Json{{"first_name", "Ana"}, {"last_name", "Cruz"}}},
           {"received_at", "2026-03-05T02:00:00Z"}, {"purchase_order", Json{{"reference", "PO-2026-0001"}}}},
      Json{{"id", 32}, {"reference", "GR-32"}, {"status", "Pending"}, {"total", 80}, {"total_items", 1},
           {"created_at", "2026-03-07T02:00:00Z"}},
  });
  // The page number goes into the id so that pages do not collide: with ten extras page 1 holds
  // 100 to 109 and page 2 holds 200 to 209. The two fixed rows, 31 and 32, come back on every
  // page.
  for (int i = 0; i < extra; ++i)
    rows.push_back(Json{{"id", 100 * page + i}, {"reference_code", "GR-X" + std::to_string(i)}, {"status", "Completed"},
                        {"total", 10}, {"item_count", 1}});
  // The total assumes that all pages are equally long: ten extras and two pages give 12 rows here
  // and a total of 24. The outer "data" is the reply's envelope and the inner one the list of
  // rows.
  return Json{{"data", Json{{"data", rows}, {"total", int(rows.size()) * lastPage}, {"page", page}, {"last_page", lastPage},
                            {"limit", 20}, {"has_next_page", page < lastPage}, {"has_previous_page", page > 1}}}};
}

// A signed-in user of store 5 (admin unless told), the supplier list under the page, and the page
// pushed through the router so that it closes with a result.
struct SupDetEnv {
  // Declared first and therefore destroyed last, so the server is still there while the members
  // that may talk to it are taken down.
  FakeRestServer server;
  std::unique_ptr<AuthTestEnv> auth;
  std::unique_ptr<TimingsOverride> timings = std::make_unique<TimingsOverride>(instantOverlays());
  QStringList messages;
  std::unique_ptr<QWidget> window;
  std::unique_ptr<AppRouter> router;
  // Two layers tell three endings apart. The optional is empty while the page is open, holds an
  // invalid QVariant when the page closed without a value, and otherwise holds the value, true or
  // false. It is shared because the detached push keeps its own reference and may write late.
  std::shared_ptr<std::optional<QVariant>> result = std::make_shared<std::optional<QVariant>>();

  // The API base is set before the auth environment is made, and the store is selected before a
  // page opens, since the store's id is part of the request paths. The receipts search gets a
  // default reply here because the page sends it without the tab being chosen; a test that needs
  // another reply registers the same path again, and the later one answers.
  explicit SupDetEnv(const QString& role = QStringLiteral("admin")) {
    useApiBase(server.apiUrl());
    auth = std::make_unique<AuthTestEnv>();
    auth->auth().login(QStringLiteral("token"), false, {}, {}, userWith(role));
    auth->auth().setSelectedStore(Store::fromJson(Json{{"id", 5}, {"name", "Main Branch"}}), false);
    Toaster::clearHistory();
    UserMessages::connectSink([this](UserMessages::Kind, const QString& text) { messages << text; });
    server.on("POST", kSupDetReceipts).reply(200, supDetReceipts());
  }
  // The sink's lambda holds `this`, so it is disconnected before anything else goes. The router
  // and then the window follow by hand, ahead of the auth, timings and server members that are
  // destroyed after this body.
  ~SupDetEnv() {
    UserMessages::connectSink({});
    router.reset();
    window.reset();
    Toaster::clearHistory();
  }

  // Finishes only when the pushed page closes, long after open() has returned. That is why it is
  // static and takes the location and the result holder by value: the coroutine keeps its own
  // copies and never touches the fixture.
  static QCoro::Task<void> push(QWidget* context, QString location, std::shared_ptr<std::optional<QVariant>> out) {
    QVariant value = co_await pushPos(context, location);
    *out = value;
  }

  // The page of supplier 7, read once (or still reading when `wait` is off).
  SupplierDetailsScreen* open(QSize size, const QString& query = QStringLiteral("?name=From%20list"), bool wait = true,
                              const QString& id = QStringLiteral("7")) {
    if (!openRouterWindow(window, router, auth->auth(), size, QStringLiteral("/pos/suppliers")))
      qWarning("test window not exposed");
    // Run detached because awaiting it would mean waiting for the page to close. The page is then
    // looked for by polling; null comes back if it never appears, so callers check the pointer
    // first.
    runDetached(push(window.get(), QStringLiteral("/pos/suppliers/") + id + query, result), QStringLiteral("test push"));
    SupplierDetailsScreen* page = nullptr;
    if (!QTest::qWaitFor([&] { return (page = window->findChild<SupplierDetailsScreen*>()) != nullptr; })) return nullptr;
    // A read that never ends only warns and still returns the page, so the failure shows in the
    // caller's own checks. The short wait after it lets the event loop run before the widgets are
    // inspected.
    if (wait && !QTest::qWaitFor([&] { return !page->controller()->isLoading(); })) qWarning("no supplier read");
    QTest::qWait(30);
    return page;
  }

  // Collected afresh on each call, so a QTRY_COMPARE on its size sees requests that arrive while
  // it polls. The counts run from the start of the fixture, not from the last check.
  QList<RecordedRequest> sent(const QByteArray& method, const QByteArray& path) const {
    QList<RecordedRequest> found;
    for (const RecordedRequest& r : server.requests())
      if (r.method == method && r.path == path) found << r;
    return found;
  }
  // Joins the toaster's history with the messages caught by the sink, so a check need not know
  // which way a text was reported. The history comes first whatever the timing, so use contains()
  // and not positions.
  QStringList toasts() const {
    QStringList all;
    for (const Toaster::Toast& toast : Toaster::history()) all << toast.message;
    return all + messages;
  }
};

QString supDetTitle(SupplierDetailsScreen* page) { return page->titleBlock()->titleLabel()->text(); }

// Opens the field's desktop editor and types `text`.
EditInPlaceInputPopover* supDetEdit(EditInPlaceDialogField* field, const QString& text) {
  // Null for a field without a desktop editor or a popover that does not open in time. The text is
  // replaced, not appended to, and nothing is saved: the caller clicks the save button itself.
  DesktopEditInPlaceDialogField* desktop = field ? field->desktopField() : nullptr;
  if (!desktop) return nullptr;
  desktop->openPopover();
  EditInPlaceInputPopover* popover = nullptr;
  if (!QTest::qWaitFor([&] { return (popover = desktop->inputPopover()) != nullptr; })) return nullptr;
  popover->input()->setText(text);
  return popover;
}

// Null until the purchases tab exists, which lets a test poll it right after switching tabs.
AppDataTable* supDetTable(SupplierDetailsScreen* page) {
  return page->purchasesTab() ? page->purchasesTab()->table() : nullptr;
}

}  // namespace

// Every test builds its own fixture, so request counts start at zero and replies do not carry
// over. Replies are registered before open(), because the page starts reading as soon as it is
// pushed; a reply meant for a later step is registered just before that step.
class TstSupplierDetailsScreen : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { Toaster::clearHistory(); }

  // While reading, the route's name titles the page (and the breadcrumb); the supplier's name
  // once read. A read without a supplier says "Supplier not found" with no tabs.
  void titleLoadingAndNotFound() {
    {
      // The braces matter: the message sink is shared, and a fixture's destructor disconnects it.
      // The first fixture has to be gone before the second connects its own, or the second would
      // lose its messages.
      SupDetEnv env;
      // The delay keeps the loading face up long enough to be seen, and open() is told not to wait
      // for the read. Meanwhile "From%20list" in the query has to arrive decoded, as "From list".
      env.server.on("GET", kSupDetPath).delay(std::chrono::milliseconds(300)).reply(200, supDetReply(supDetSupplier()));
      SupplierDetailsScreen* page = env.open(kSupDetDesktop, QStringLiteral("?name=From%20list"), false);
      QVERIFY(page);
      QTRY_VERIFY(page->findChild<QWidget*>(QStringLiteral("supplier_details_loading")));
      QCOMPARE(supDetTitle(page), QStringLiteral("From list"));
      QVERIFY(!page->tabBar()->isVisibleTo(page));
      QTRY_VERIFY(!page->controller()->isLoading());
      QTRY_COMPARE(supDetTitle(page), QStringLiteral("Acme Supply"));
      QCOMPARE(page->breadcrumbSlot()->breadcrumb()->items().last().label, QStringLiteral("Acme Supply"));
      QCOMPARE(page->breadcrumbSlot()->breadcrumb()->items().first().label, QStringLiteral("Suppliers"));
      QVERIFY(page->tabBar()->isVisibleTo(page));
      QVERIFY(page->deleteButton());
      QCOMPARE(page->storeRow()->value(), QStringLiteral("Main Branch"));
      auto* pill = qobject_cast<StatusPill*>(page->statusPill());
      QVERIFY(pill);
      QCOMPARE(pill->label(), QStringLiteral("Active"));
    }
    {
      SupDetEnv env;
      // A successful reply whose "data" is an empty array counts as no supplier, not as an error.
      // The query is empty as well, so the title has neither a held nor a route name and falls
      // back to "Supplier Details".
      env.server.on("GET", kSupDetPath).delay(std::chrono::milliseconds(300)).reply(200, Json{{"data", Json::array()}});
      SupplierDetailsScreen* page = env.open(kSupDetPhone, QString(), false);
      QVERIFY(page);
      QTRY_VERIFY(page->findChild<QWidget*>(QStringLiteral("supplier_details_skeleton")));
      QTRY_VERIFY(!page->controller()->isLoading());
      QTest::qWait(30);
      auto* missing = page->findChild<QLabel*>(QStringLiteral("supplier_details_not_found"));
      QVERIFY(missing && missing->isVisibleTo(page));
      QCOMPARE(missing->text(), QStringLiteral("Supplier not found"));
      QCOMPARE(supDetTitle(page), QStringLiteral("Supplier Details"));
      QVERIFY(!page->tabBar()->isVisibleTo(page));
      QVERIFY(!page->deleteButton());
    }
  }

  // Clearing the e-mail sends a PUT with all four keys (the held ones beside it, the e-mail null);
  // the returned record shows ("Add email"); back closes with true. Without a save it is false,
  // and the breadcrumb's "Suppliers" closes with nothing.
  void fieldSaveSendsAllFourKeysAndClosesWithTrue() {
    {
      SupDetEnv env;
      env.server.on("GET", kSupDetPath).reply(200, Json{{"data", supDetSupplier()}});
      env.server.on("PUT", kSupDetPath).reply(200, supDetReply(supDetSupplier(Json{{"email", nullptr}})));
      SupplierDetailsScreen* page = env.open(kSupDetDesktop);
      QVERIFY(page);
      // Three blanks stand for a cleared field: the PUT below must carry null for the e-mail, not
      // the blanks and not an empty string.
      EditInPlaceInputPopover* popover = supDetEdit(page->emailField(), QStringLiteral("   "));
      QVERIFY(popover);
      QTest::mouseClick(popover->saveButton(), Qt::LeftButton);
      QTRY_COMPARE(env.sent("PUT", kSupDetPath).size(), 1);
      // Compared as dumped text, so the order of the keys counts and an extra key fails the test
      // too.
      QCOMPARE(env.sent("PUT", kSupDetPath).first().json().dump(),
               std::string(R"({"name":"Acme Supply","email":null,"phone":"0917 555 0101","address":"12 Rizal Ave, Manila"})"));
      QTRY_COMPARE(page->emailField()->params().value, QString());
      QCOMPARE(page->emailField()->params().emptyDisplayText, std::optional<QString>(QStringLiteral("Add email")));
      QTRY_VERIFY(!page->emailField()->desktopField()->popover()->isOpen());
      QVERIFY(page->controller()->hasChanged());
      QVERIFY(env.toasts().contains(QStringLiteral("Supplier updated")));
      page->_popWithResult();
      QTRY_VERIFY(env.result->has_value());
      // The first star opens the shared pointer, the second the optional, which the line above has
      // shown to be filled.
      QCOMPARE(**env.result, QVariant(true));
    }
    {
      SupDetEnv env;
      env.server.on("GET", kSupDetPath).reply(200, Json{{"data", supDetSupplier()}});
      SupplierDetailsScreen* page = env.open(kSupDetPhone);
      QVERIFY(page);
      // Leaving by the back key without a save still gives a valid value, false, unlike the
      // breadcrumb in the next block.
      QTest::keyClick(page, Qt::Key_Back);
      QTRY_VERIFY(env.result->has_value());
      QCOMPARE(**env.result, QVariant(false));
    }
    {
      SupDetEnv env;
      env.server.on("GET", kSupDetPath).reply(200, Json{{"data", supDetSupplier()}});
      SupplierDetailsScreen* page = env.open(kSupDetDesktop);
      QVERIFY(page);
      page->breadcrumbSlot()->breadcrumb()->items().first().onTap();
      QTRY_VERIFY(env.result->has_value());
      // The optional is filled, so the page did close, but the QVariant in it is invalid: the
      // caller gets no answer about changes, which is not the same as false.
      QVERIFY(!env.result->value().isValid());
    }
  }

  // A failed save: the editor stays open with the typed text, the row keeps the held value, the
  // page is not marked changed, and the server's message is the toast. A blank name sends nothing.
  void failedSaveKeepsTheEditorOpen() {
    SupDetEnv env;
    env.server.on("GET", kSupDetPath).reply(200, Json{{"data", supDetSupplier()}});
    env.server.on("PUT", kSupDetPath).reply(500, Json{{"message", "Phone already used"}});
    SupplierDetailsScreen* page = env.open(kSupDetDesktop);
    QVERIFY(page);
    EditInPlaceInputPopover* popover = supDetEdit(page->phoneField(), QStringLiteral("0917 000 1111"));
    QVERIFY(popover);
    QTest::mouseClick(popover->saveButton(), Qt::LeftButton);
    QTRY_COMPARE(env.sent("PUT", kSupDetPath).size(), 1);
    // The request being counted does not mean that its reply was handled. Waiting for the editor
    // to stop being busy makes the checks below look at the state after the failure, not during
    // the save.
    QTRY_VERIFY(!popover->isBusy());
    QVERIFY(page->phoneField()->desktopField()->popover()->isOpen());
    QCOMPARE(popover->text(), QStringLiteral("0917 000 1111"));
    QCOMPARE(page->phoneField()->params().value, QStringLiteral("0917 555 0101"));
    QCOMPARE(page->controller()->supplier()->phone, std::optional<QString>(QStringLiteral("0917 555 0101")));
    QVERIFY(!page->controller()->hasChanged());
    QVERIFY(env.toasts().contains(QStringLiteral("Phone already used")));
    // The failed save left this editor open, so it is closed by hand before the name's editor is
    // opened.
    page->phoneField()->desktopField()->popover()->close();

    popover = supDetEdit(page->nameField(), QStringLiteral("  "));
    QVERIFY(popover);
    QTest::mouseClick(popover->saveButton(), Qt::LeftButton);
    // A request that must not come cannot be polled for, hence the fixed wait. The count of 1
    // afterwards is the earlier phone save.
    QTest::qWait(100);
    QCOMPARE(popover->input()->errorText(), QStringLiteral("Name is required"));
    QCOMPARE(env.sent("PUT", kSupDetPath).size(), 1);
  }

  // The delete icon asks "Delete Supplier"; "Proceed" sends the DELETE, a spinner stands in for
  // the icon meanwhile, and the page closes with true. A failed delete keeps the page.
  void deleteClosesWithTrue() {
    SupDetEnv env;
    env.server.on("GET", kSupDetPath).reply(200, Json{{"data", supDetSupplier()}});
    env.server.on("DELETE", kSupDetPath).delay(std::chrono::milliseconds(300)).reply(500, Json{{"message", "In use"}});
    SupplierDetailsScreen* page = env.open(kSupDetDesktop);
    QVERIFY(page && page->deleteButton());
    // The failing pass has to come first, since a successful delete closes the page that both
    // passes share. The second pass replaces the 500 reply with a 200 on the same path.
    for (const bool fails : {true, false}) {
      if (!fails) env.server.on("DELETE", kSupDetPath).delay(std::chrono::milliseconds(300)).reply(200, Json{{"message", "Supplier deleted"}});
      QTest::mouseClick(page->deleteButton(), Qt::LeftButton);
      WarningDialog* dialog = nullptr;
      QTRY_VERIFY((dialog = env.window->findChild<WarningDialog*>()) != nullptr);
      QStringList texts;
      for (QLabel* label : dialog->findChildren<QLabel*>()) texts << label->text();
      // The title is added through the header's own accessor, so the check does not depend on the
      // QLabel search finding it.
      if (auto* header = dialog->findChild<DialogHeader*>()) texts << header->titleLabel()->text();
      QVERIFY2(texts.contains(QStringLiteral("Delete Supplier")), qPrintable(texts.join(" | ")));
      QVERIFY(texts.contains(QStringLiteral("Are you sure you want to delete this supplier? This can be reversed.")));
      QTest::mouseClick(dialog->footer()->primaryButton(), Qt::LeftButton);
      // The spinner can be seen only while the reply is pending; the 300 ms delay on both replies
      // provides that time.
      QTRY_VERIFY(page->deletingIndicator());
      QVERIFY(!page->deleteButton());
      if (fails) {
        QTRY_VERIFY(page->deleteButton());
        QVERIFY(!env.result->has_value());
        QVERIFY(env.toasts().contains(QStringLiteral("In use")));
        // Waits for the old question to go, or the next pass could find this dialog instead of the
        // one it opens.
        QTRY_VERIFY(!env.window->findChild<WarningDialog*>());
      }
    }
    QTRY_VERIFY(env.result->has_value());
    QCOMPARE(**env.result, QVariant(true));
    QCOMPARE(env.sent("DELETE", kSupDetPath).size(), 2);
  }

  // A deleted supplier: "Archived", no delete icon and no editing, also for an admin; a live one
  // for a cashier: no delete icon, no editing.
  void readOnlyByRoleOrDeleted() {
    struct Case {
      const char* name;
      QString role;
      bool deleted;
      QString pill;
    };
    // Each case fails just one condition: the first has a role that may edit but a deleted
    // supplier, the second a live supplier but a role that may not. Together they show that either
    // one alone is enough to lock the page.
    for (const Case& c : {Case{"deleted, admin", QStringLiteral("admin"), true, QStringLiteral("Archived")},
                          Case{"live, cashier", QStringLiteral("cashier"), false, QStringLiteral("Active")}}) {
      SupDetEnv env(c.role);
      env.server.on("GET", kSupDetPath).reply(200, Json{{"data", supDetSupplier(Json{{"is_deleted", c.deleted}})}});
      SupplierDetailsScreen* page = env.open(kSupDetDesktop);
      QVERIFY2(page, c.name);
      QVERIFY2(!page->deleteButton(), c.name);
      for (EditInPlaceDialogField* field : {page->nameField(), page->emailField(), page->phoneField(), page->addressField()})
        QVERIFY2(!field->params().enabled, c.name);
      QVERIFY2(qobject_cast<StatusPill*>(page->statusPill())->label() == c.pill, c.name);
    }
  }

  // "Purchases": the body for the supplier (id as a number), the table's cells, a typed search
  // sent once after the table's own pause, the first click on "Received" descending; a row opens
  // the receipt's page and its close loads page 1 again.
  void purchasesTableOpensAReceiptAndReloads() {
    SupDetEnv env;
    env.server.on("GET", kSupDetPath).reply(200, Json{{"data", supDetSupplier()}});
    SupplierDetailsScreen* page = env.open(kSupDetDesktop);
    QVERIFY(page);
    // This search goes out before the tab is chosen. It is the first of three that the test
    // counts: the typed keyword makes the second, the return from the receipt the third.
    QTRY_COMPARE(env.sent("POST", kSupDetReceipts).size(), 1);
    QCOMPARE(env.sent("POST", kSupDetReceipts).first().json().dump(),
             std::string(R"({"keyword":"","page":1,"limit":20,"sort_by":"received_at","order_by":"DESC","filters":{"supplier_id":7}})"));
    page->tabs()->setIndex(1);
    AppDataTable* table = nullptr;
    QTRY_VERIFY((table = supDetTable(page)) != nullptr && table->isVisible());
    QTRY_COMPARE(table->body()->model()->rowCount(), 2);

    const auto columns = SupplierGoodsReceiptsTab::columns();
    QStringList labels;
    for (const auto& column : columns) labels << column.label;
    // The order is checked as well as the names, because the cells below are fetched by position:
    // 0 is the reference, 1 the date, 2 the receiver, 5 the status.
    QCOMPARE(labels, (QStringList{"Reference", "Received", "Received By", "Items", "Total", "Status", ""}));
    const SupplierGoodsReceipt first = page->purchasesTab()->controller()->items().at(0);
    const SupplierGoodsReceipt second = page->purchasesTab()->controller()->items().at(1);
    QCOMPARE(columns.at(0).cellBuilder(first).subtitle, std::optional<QString>(QStringLiteral("Against PO-2026-0001")));
    QCOMPARE(columns.at(0).cellBuilder(second).subtitle, std::nullopt);
    QCOMPARE(columns.at(1).cellBuilder(first).title, QStringLiteral("Mar 5, 2026"));
    QCOMPARE(columns.at(1).cellBuilder(second).title, QStringLiteral("Mar 7, 2026"));
    QCOMPARE(columns.at(2).cellBuilder(second).title, QStringLiteral("\u2014"));
    QCOMPARE(columns.at(1).descFirst, std::optional<bool>(true));
    QCOMPARE(columns.at(5).cellBuilder(first).status, std::optional<QString>(QStringLiteral("completed")));

    QElapsedTimer clock;
    // Started before the typing, so the 750 ms cover both the key presses and the table's pause;
    // another delay stacked on that pause would use up the margin. The seven typed characters must
    // end as one request with the outer blanks cut: "GR-31".
    clock.start();
    QTest::keyClicks(table->searchInput(), QStringLiteral(" GR-31 "));
    QTRY_COMPARE(env.sent("POST", kSupDetReceipts).size(), 2);
    QVERIFY2(clock.elapsed() < 750, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(env.sent("POST", kSupDetReceipts).last().json()["keyword"], Json("GR-31"));
    // Stays past the first request to catch a late second one, such as a repeat of the same
    // search.
    QTest::qWait(500);
    QCOMPARE(env.sent("POST", kSupDetReceipts).size(), 2);

    DatatableBody* body = table->body();
    // The search has just reloaded the table, so its rows must be back before one can be clicked.
    // Row 0 is receipt 31, the id expected in the route.
    QTRY_COMPARE(body->model()->rowCount(), 2);
    QTest::mouseClick(body->viewport(), Qt::LeftButton, {}, body->visualRect(body->model()->index(0, 1)).center());
    QTRY_COMPARE(env.router->currentLocation(), QStringLiteral("/pos/inventory/goods-receipts/31"));
    env.router->pop();
    QTRY_COMPARE(env.sent("POST", kSupDetReceipts).size(), 3);
    QCOMPARE(env.sent("POST", kSupDetReceipts).last().json()["page"], Json(1));
  }

  // Phone: five placeholder cards while the first page loads, then the receipts as cards; the
  // spinner row only while the next page loads; a card opens its receipt.
  void purchasesPhoneCards() {
    SupDetEnv env;
    // A text id: the route's, as the purchases search sends it.
    env.server.on("GET", "/admin/5/suppliers/sup-7").reply(200, Json{{"data", supDetSupplier(Json{{"id", "sup-7"}})}});
    // Twelve rows on the first of two pages. The delay runs from the sending of the search, which
    // does not wait for the tab, so part of it may be spent before the tab is chosen; it must be
    // long enough to leave the skeleton visible.
    env.server.on("POST", kSupDetReceipts).delay(std::chrono::milliseconds(400)).reply(200, supDetReceipts(2, 1, 10));
    SupplierDetailsScreen* page = env.open(kSupDetPhone, QString(), true, QStringLiteral("sup-7"));
    QVERIFY(page);
    page->tabs()->setIndex(1);
    CardListView* list = nullptr;
    QTRY_VERIFY((list = page->purchasesTab()->list()) != nullptr);
    QTRY_COMPARE(list->shown(), CardListView::Shown::skeleton);
    QCOMPARE(list->skeletonCards().size(), 5);
    QCOMPARE(list->skeletonCards().first().title, QStringLiteral("GR-0000000000000"));
    QTRY_COMPARE(list->shown(), CardListView::Shown::rows);
    QTest::qWait(100);
    QVERIFY(!list->isFooterShown());  // a next page exists, but none loads
    // Still one search after the wait: with twelve cards the list does not ask for page 2 on its
    // own, so the load below is the test's own doing.
    QCOMPARE(env.sent("POST", kSupDetReceipts).size(), 1);

    // Built straight from the first receipt, without reading painted text. The subtitle joins
    // "received_at" with the receiver's two names, "item_count" 3 becomes "3 items", and the
    // status "completed" gets its capital.
    const CatalogListItemCardData card = SupplierGoodsReceiptsTab::card(page->purchasesTab()->controller()->items().at(0));
    QCOMPARE(card.title, QStringLiteral("GR-2026-0031"));
    QCOMPARE(card.subtitle, std::optional<QString>(QStringLiteral("Mar 5, 2026 \u00B7 Ana Cruz")));
    QCOMPARE(card.secondSubtitle, std::optional<QString>(QStringLiteral("Against PO-2026-0001")));
    QCOMPARE(card.meta, std::optional<QString>(QStringLiteral("3 items")));
    QCOMPARE(card.titleChip->label, QStringLiteral("Completed"));

    // Has to be registered before the load starts. Page 2 of 2 reports no next page, and its delay
    // gives the spinner row time to appear before the second check waits for it to go.
    env.server.on("POST", kSupDetReceipts).delay(std::chrono::milliseconds(400)).reply(200, supDetReceipts(2, 2, 10));
    page->purchasesTab()->controller()->startLoadMore(page);
    QTRY_VERIFY(list->isFooterShown());
    QTRY_VERIFY(!list->isFooterShown());
    // The text id stays a JSON string in the filter, where the desktop test expects the number 7.
    QCOMPARE(env.sent("POST", kSupDetReceipts).last().json()["filters"]["supplier_id"], Json("sup-7"));

    // Index 1 is receipt 32 on page 1, and the cards added by the second page do not move it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, 0)).center());
    QTRY_COMPARE(env.router->currentLocation(), QStringLiteral("/pos/inventory/goods-receipts/32"));
  }

  // Both tabs and the loading faces at both sizes, light and dark.
  void screenshots() {
    const Screenshots shots{QStringLiteral("supplier_details")};
    ThemeService theme;
    // A failed QVERIFY in here returns from the lambda only, so the remaining sizes and themes are
    // still tried. The three blocks give each picture a fresh fixture, with the previous window
    // gone.
    forEachScreenshotCase([&](bool dark, QSize size) {
      useScreenshotTheme(theme, dark);
      {
        SupDetEnv env;
        env.server.on("GET", kSupDetPath).reply(200, Json{{"data", supDetSupplier(Json{{"email", nullptr}})}});
        SupplierDetailsScreen* page = env.open(size);
        QVERIFY(page);
        shots.grab(env.window.get(), QStringLiteral("details"), size, dark);
        page->tabs()->setIndex(1);
        // Waits for both receipts to be held, so that the picture does not catch the tab while it
        // is loading.
        QTRY_COMPARE(page->purchasesTab()->controller()->items().size(), 2);
        shots.grab(env.window.get(), QStringLiteral("purchases"), size, dark);
      }
      {
        SupDetEnv env;
        // Three seconds outlast the grab, so the page is still reading when the picture is taken;
        // the fixture is then dropped without waiting for the reply.
        env.server.on("GET", kSupDetPath).delay(std::chrono::seconds(3)).reply(200, Json{{"data", supDetSupplier()}});
        QVERIFY(env.open(size, QStringLiteral("?name=Acme%20Supply"), false));
        shots.grab(env.window.get(), QStringLiteral("loading"), size, dark);
      }
      {
        SupDetEnv env;
        env.server.on("GET", kSupDetPath).reply(200, Json{{"data", supDetSupplier()}});
        // Here the supplier answers at once and only the receipts are held back, which shows the
        // loaded page with its purchases tab still loading.
        env.server.on("POST", kSupDetReceipts).delay(std::chrono::seconds(3)).reply(200, supDetReceipts());
        SupplierDetailsScreen* page = env.open(size);
        QVERIFY(page);
        page->tabs()->setIndex(1);
        shots.grab(env.window.get(), QStringLiteral("purchases_loading"), size, dark);
      }
    });
    // Puts the light theme back, so that a dark last case does not stay set after this test.
    useScreenshotTheme(theme, false);
  }
};

// The .moc include that follows is needed because the Q_OBJECT class is defined in a .cpp; without
// it the class's meta-object code would be missing at link time.
TAVORO_TEST_MAIN(TstSupplierDetailsScreen)
#include "tst_supplier_details_screen.moc"
