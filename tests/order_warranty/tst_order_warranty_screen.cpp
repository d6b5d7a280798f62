// The warranty registration screen against the fake server: the policy search body, the defaults
// chosen for every eligible line and the records one Register sends (a double click sends one
// request), a failed load with Retry, a refused registration that keeps the screen open, no
// request without a store; and screenshots of both layouts, light and dark, for review.
#include "screens/counter/order_warranty/order_warranty_screen.h"

#include "app/interceptor/api/api_response.h"
#include "app/services/theme_service.h"
#include "auth_test_env.h"
#include "overlay_test_window.h"
#include "screens/counter/order_warranty/order_warranty_api.h"
#include "screens/counter/order_warranty/order_warranty_items.h"
#include "shared/models/json.h"
#include "shared/states/busy_flag.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "test_registry.h"
#include "widgets/desktop/edit_in_place/edit_in_place_multi_select_field.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/forms/search_picker_body.h"
#include "widgets/shared/forms/search_picker_list.h"
#include "widgets/shared/toaster.h"

#include <QDir>
#include <QLabel>
#include <QListView>
#include <QTest>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// Drives the warranty screen with mouse and key events and checks the requests that reach a local
// fake server, the coverage shown and the toasts left behind. A test that opens the screen first
// sets the server's replies, then opens a window, and waits for the load to end before it uses the
// rows. The order and the policy list are shared fixtures, so their ids, names and sequence come
// back in the expected records and coverage lists. init and cleanup build and remove the
// surroundings for each test.
const QByteArray kWarrantySearchPath = "/admin/5/counter/warranties/policies/search";
const QByteArray kWarrantyRegisterPath = "/admin/5/counter/warranties/registrations";

// Three sellable lines and a returned one; a walk-in sale made at 04:00 company time (+08:00).
Order warrantyTestOrder() {
  // Items 1, 2 and 4 become rows 0, 1 and 2 of the list, so a row number is not an item id. The
  // blanks around the serial number are there on purpose: the screen and the request must both
  // show "SN-1". The total leaves out the returned mouse: 2500 + 3 x 100 + 1500 = 4300.
  return Order::fromJson(Json{
      {"id", 55},
      {"reference", "ORD-0055"},
      {"status", "Completed"},
      {"created_at", "2024-03-10T20:00:00Z"},
      {"payment_method", "Cash"},
      {"sub_total", 4300},
      {"total", 4300},
      {"payment_received", 5000},
      {"change_amount", 700},
      {"items", Json::array({
                    Json{{"id", 1}, {"product_id", 15}, {"variant_id", 7}, {"product_name", "Router"}, {"variant", "AX3000"},
                         {"serial_number_id", 501}, {"serial_number", " SN-1 "}, {"quantity", 1}, {"price", 2500},
                         {"total", 2500}},
                    Json{{"id", 2}, {"product_id", 16}, {"variant_id", 8}, {"product_name", "Cable"}, {"quantity", 3}, {"price", 100}},
                    Json{{"id", 3}, {"product_id", 17}, {"variant_id", Json()}, {"product_name", "Mouse"}, {"is_returned", true},
                         {"price", 500}},
                    Json{{"id", 4}, {"product_id", 18}, {"variant_id", 9}, {"product_name", "Switch"}, {"quantity", 1}, {"price", 1500}},
                })},
  });
}

// By name, as the server sorts them: two defaults (12 months; 0 days), one optional, one junk entry.
Json warrantyPolicies() {
  // The list sits two "data" levels deep. The sequence matters to the tests: Basic is option 0,
  // Extended 1 and Instant 2 in the pickers, and the defaults show as Basic, Instant. A change to
  // a name, a default flag or a duration also changes the expected records.
  return Json{{"data", Json{{"data", Json::array({
                                         Json{{"id", 3}, {"name", "Basic"}, {"duration_value", 12}, {"duration_unit", "Month"},
                                              {"coverage_type", "Parts"}, {"is_default", true}},
                                         Json{{"id", 4}, {"name", "Extended"}, {"duration_value", 2}, {"duration_unit", "Year"}},
                                         "not a policy",
                                         Json{{"id", 6}, {"name", "Instant"}, {"duration_value", 0}, {"duration_unit", "Day"},
                                              {"is_default", true}},
                                     })},
                            {"total", 3}}}};
}

// One record in the form and key order the warranty registration from the orders page sends for
// the same line: the serial keys after "variant_id" only for a serial-numbered unit.
Json warrantyRecord(int policyId, const char* coverage, int itemId, int productId, Json variantId, const char* name,
                    const char* expires, Json serialId = nullptr, const char* serial = nullptr) {
  // The keys are added in the sequence the request must have, because the caller compares the
  // dumped text. Policy, order and product ids go out as text, while the item and variant ids stay
  // as they are given, so 15 becomes "15" but variant 7 stays a number.
  Json record{{"warranty_policy_id", std::to_string(policyId)},
              {"customer_id", nullptr},
              {"order_id", "55"},
              {"order_item_id", itemId},
              {"product_id", std::to_string(productId)},
              {"variant_id", variantId}};
  // A line without a serial number leaves both keys out, unlike coverage_type below, which is sent
  // as null when the policy has none.
  if (!serialId.is_null()) record["serial_number_id"] = serialId;
  if (serial) record["serial_number"] = serial;
  record["product_name"] = name;
  record["coverage_type"] = coverage ? Json(coverage) : Json();
  // The order was made at 20:00 UTC on March 10, which is March 11 for the company. Purchase and
  // start share that day; the expiry is the one date that differs between records.
  record["purchase_date"] = "2024-03-11";
  record["starts_at"] = "2024-03-11";
  record["expires_at"] = expires;
  record["status"] = "Active";
  return record;
}

// Reads what the painted row gets from the model. The screen's own coverageLines is a separate
// reading of the same choice, and tests compare the two to see that a change reached the list.
QStringList warrantyShownCoverage(const OrderWarrantyScreen* screen, int row) {
  return screen->itemList()->model()->index(row, 0).data(OrderWarrantyItemModel::coverageRole).toStringList();
}

// The coverage rect of a painted item in its list's viewport.
QPoint warrantyCoverageAt(const OrderWarrantyScreen* screen, int row) {
  // The result is the centre of that rect, in viewport coordinates, so mouse events that use it
  // have to go to the list's viewport and not to the list itself.
  return screen->itemList()->coverageRect(row).center();
}

}  // namespace

class TstOrderWarrantyScreen : public QObject {
  Q_OBJECT

 private slots:
  // The server has to exist before its address can become the API base. The store's id 5 is the
  // one in both request paths, so a different id here would miss the prepared replies. The toast
  // history is shared between tests and is emptied because one of them counts its entries.
  void init() {
    _timings = std::make_unique<TimingsOverride>(instantOverlays());
    _server = std::make_unique<FakeRestServer>();
    QVERIFY(useApiBase(_server->apiUrl()));
    _env = std::make_unique<AuthTestEnv>();
    _env->auth().setSelectedStore(Store::fromJson(Json{{"id", 5}}), false);
    Toaster::receiveUserMessages();
    Toaster::clearHistory();
  }
  // Takes things down in the reverse of init's sequence: the window and the screen in it go first,
  // while the session and the server they use still exist. Qt Test calls this after a failed check
  // too, so a test may leave its window open.
  void cleanup() {
    _window.reset();
    _env.reset();
    _server.reset();
    _timings.reset();
  }

  void defaultsForEveryLineAndOneRequestOfRecords() {
    _server->on("POST", kWarrantySearchPath).reply(200, warrantyPolicies());
    // The delay keeps the registration under way while the second click and the call to submit
    // arrive, which is the moment a duplicate request could slip out.
    _server->on("POST", kWarrantyRegisterPath).reply(201, Json{{"message", "Registered"}}).delay(Milliseconds(200));
    _window = std::make_unique<OverlayTestWindow>();
    // The route can be deleted once it closes, so it is held in a QPointer, which then turns null
    // instead of dangling.
    QPointer<OverlayRoute> route = OrderWarrantyScreen::open(_window->window.get(), warrantyTestOrder());
    auto* screen = route->findChild<OrderWarrantyScreen*>();
    QVERIFY(_server->waitForRequests(1));
    QVERIFY(_server->lastRequest().json() == (Json{{"keyword", ""}, {"page", 1}, {"limit", 100}, {"sort_by", "name"},
                                                    {"order_by", "ASC"}, {"filters", Json{{"status", "Active"}}}}));
    QTRY_VERIFY(!screen->isLoading());
    QCOMPARE(screen->policies().size(), 3);  // the junk entry skipped

    // the returned line is in the summary, tagged, but has no coverage row
    QVERIFY(screen->findChild<QLabel*>(QStringLiteral("warranty_returned_2")));
    QCOMPARE(screen->findChild<QLabel*>(QStringLiteral("warranty_count"))->text(), QStringLiteral("3 items"));
    // Rows exist for the eligible lines only; the returned mouse, item 2's neighbour in the order,
    // has none.
    QCOMPARE(screen->itemList()->model()->rowCount(), 3);
    for (int i = 0; i < 3; ++i) {
      const QModelIndex item = screen->itemList()->model()->index(i, 0);
      QCOMPARE(item.data(ListRoles::automationId).toString(), QStringLiteral("warranty_item_row_%1").arg(i));
      // A screen reader hears the line and its coverage, not the identifier.
      const QString spoken = item.data(Qt::AccessibleTextRole).toString();
      QVERIFY2(spoken.startsWith(item.data(Qt::DisplayRole).toString()) && spoken.contains(QStringLiteral("Basic")),
               qPrintable(spoken));
      // Both default policies are chosen without any input, and Extended, which is not a default,
      // stays out.
      QCOMPARE(warrantyShownCoverage(screen, i), (QStringList{"Basic", "Instant"}));
    }
    QCOMPARE(screen->itemList()->model()->index(0, 0).data(OrderWarrantyItemModel::captionsRole).toStringList().last(),
             QStringLiteral("SN: SN-1"));

    auto* registerButton = screen->findChild<PrimaryButton*>(QStringLiteral("warranty_register"));
    QVERIFY(registerButton->isEnabled());
    QTest::mouseClick(registerButton, Qt::LeftButton);
    QTest::mouseClick(registerButton, Qt::LeftButton);
    screen->submit();  // and once more from code: still one request
    // The count covers the whole test: the policy search is the first request and the registration
    // the second.
    QVERIFY(_server->waitForRequests(2));
    // Closing has several stages, and the route may be gone already when it is looked at, so any
    // of them counts as closed. The null check must come first.
    QTRY_VERIFY(!route || route->isClosing() || route->isFinished());
    // A second request can't be waited for if it should not come, so a short pause gives it time
    // to show up before the hits are counted.
    QTest::qWait(100);
    QCOMPARE(_server->hits("POST", kWarrantyRegisterPath), 1);

    const Json body = _server->lastRequest().json();
    QCOMPARE(body.size(), std::size_t(1));
    const Json& records = body["registrations"];
    // Three lines with two default policies each make six records, grouped by line and then in
    // policy order. Basic runs 12 months, from 2024-03-11 to 2025-03-11; Instant runs 0 days and
    // expires on the day it starts.
    const Json expected = Json::array({
        warrantyRecord(3, "Parts", 1, 15, 7, "Router", "2025-03-11", 501, "SN-1"),
        warrantyRecord(6, nullptr, 1, 15, 7, "Router", "2024-03-11", 501, "SN-1"),
        warrantyRecord(3, "Parts", 2, 16, 8, "Cable", "2025-03-11"),
        warrantyRecord(6, nullptr, 2, 16, 8, "Cable", "2024-03-11"),
        warrantyRecord(3, "Parts", 4, 18, 9, "Switch", "2025-03-11"),
        warrantyRecord(6, nullptr, 4, 18, 9, "Switch", "2024-03-11"),
    });
    QCOMPARE(QString::fromStdString(records.dump()), QString::fromStdString(expected.dump()));  // keys in order too
  }

  void aFailedLoadOffersRetryThenTheDefaults() {
    _server->on("POST", kWarrantySearchPath).reply(500, Json{{"message", "Server is down"}});
    _window = std::make_unique<OverlayTestWindow>();
    QPointer<OverlayRoute> route = OrderWarrantyScreen::open(_window->window.get(), warrantyTestOrder());
    auto* screen = route->findChild<OrderWarrantyScreen*>();
    QTRY_VERIFY(!screen->isLoading());
    // The screen shows a fixed sentence of its own, while the server's message goes to the toast
    // checked below.
    QCOMPARE(screen->loadError(), std::optional<QString>(QStringLiteral("Failed to load warranty policies")));
    QCOMPARE(screen->findChild<QLabel*>(QStringLiteral("warranty_error"))->text(), QStringLiteral("Failed to load warranty policies"));
    QVERIFY(!Toaster::history().isEmpty());
    QCOMPARE(Toaster::history().last().message, QStringLiteral("Server is down"));
    // A failed load does not lock the screen: Register can still be pressed.
    QVERIFY(screen->findChild<PrimaryButton*>(QStringLiteral("warranty_register"))->isEnabled());

    // The new reply has to be in place before the click, or Retry would meet the 500 again.
    _server->on("POST", kWarrantySearchPath).reply(200, warrantyPolicies());
    auto* retry = screen->findChild<QWidget*>(QStringLiteral("warranty_retry"));
    QVERIFY(retry);
    QTest::mouseClick(retry, Qt::LeftButton);
    QVERIFY(_server->waitForRequests(2));
    // The end of loading alone proves nothing here, since the failed load ended too; the error
    // must be gone as well.
    QTRY_VERIFY(!screen->isLoading() && !screen->loadError());
    for (int i = 0; i < 3; ++i) QCOMPARE(screen->coverageLines(i), (QStringList{"Basic", "Instant"}));
    // The label may be removed or just hidden, so both are accepted.
    QVERIFY(!screen->findChild<QLabel*>(QStringLiteral("warranty_error")) ||
            !screen->findChild<QLabel*>(QStringLiteral("warranty_error"))->isVisible());
  }

  void aRefusedRegistrationKeepsTheScreenAndItsChoices() {
    _server->on("POST", kWarrantySearchPath).reply(200, warrantyPolicies());
    _server->on("POST", kWarrantyRegisterPath).reply(422, Json{{"message", "Policy is inactive"}});
    _window = std::make_unique<OverlayTestWindow>();
    QPointer<OverlayRoute> route = OrderWarrantyScreen::open(_window->window.get(), warrantyTestOrder());
    auto* screen = route->findChild<OrderWarrantyScreen*>();
    QTRY_VERIFY(!screen->isLoading());
    // Row 1 is the cable, item 2 of the order.
    screen->setCoverage(1, {});  // a cleared line sends nothing
    QTest::mouseClick(screen->findChild<PrimaryButton*>(QStringLiteral("warranty_register")), Qt::LeftButton);
    QTRY_VERIFY(!screen->isSubmitting());
    QCOMPARE(_server->hits("POST", kWarrantyRegisterPath), 1);
    // Two lines are left with two policies each, so four records go out instead of six.
    QCOMPARE(_server->lastRequest().json()["registrations"].size(), std::size_t(4));
    // The sequence is fixed too: the server's reason comes first, then the screen's own advice.
    QCOMPARE(Toaster::history().size(), 2);
    QCOMPARE(Toaster::history().at(0).message, QStringLiteral("Policy is inactive"));
    QCOMPARE(Toaster::history().at(1).message, QStringLiteral("Could not register warranties. You can retry from Warranties."));
    QVERIFY(route && !route->isClosing());
    // The refusal must change no choice: row 0 keeps its defaults, and row 1 stays cleared and
    // does not get them back.
    QCOMPARE(screen->coverageLines(0), (QStringList{"Basic", "Instant"}));
    QVERIFY(screen->coverageLines(1).isEmpty());
    QVERIFY(screen->findChild<PrimaryButton*>(QStringLiteral("warranty_register"))->isEnabled());

    // with every line cleared, Register closes without a request
    for (int i = 0; i < 3; ++i) screen->setCoverage(i, {});
    QTest::mouseClick(screen->findChild<PrimaryButton*>(QStringLiteral("warranty_register")), Qt::LeftButton);
    QTRY_VERIFY(!route || route->isClosing() || route->isFinished());
    // The one hit is the refused request from before, so the count must not grow.
    QCOMPARE(_server->hits("POST", kWarrantyRegisterPath), 1);
  }

  void noRequestWithoutAStore() {
    // init selected a store, so it is taken away again here. The next test gets a new session and
    // is not affected.
    _env->auth().clearSelectedStore();
    const auto policies = awaitTask(OrderWarrantyApi::searchActivePolicies(nullptr));
    // A search without a store ends with an empty list and no error, whereas sending records
    // without one, further down, is an error.
    QVERIFY(policies.finished && !policies.error);
    QCOMPARE(policies.value->size(), 0);
    const Json records = Json::array({warrantyRecord(3, "Parts", 1, 15, 7, "Router", "2025-03-11")});
    const auto refused = awaitTask(OrderWarrantyApi::createRegistrations(nullptr, records));
    QVERIFY(refused.finished && refused.error);
    QCOMPARE(thrownMessage(refused.error), QStringLiteral("No store selected"));
    // An empty list succeeds even with no store selected, so the missing store only matters when
    // there is something to send.
    const auto nothing = awaitTask(OrderWarrantyApi::createRegistrations(nullptr, Json::array()));
    QVERIFY(nothing.value && *nothing.value);  // nothing to send is done at once
    // Counts requests to any path, so neither call may have reached the server.
    QCOMPARE(_server->requests().size(), 0);
  }

  void printingNoticeFollowsTheFlag() {
    _server->on("POST", kWarrantySearchPath).reply(200, warrantyPolicies());
    BusyFlag printing;
    // Set before the screen opens, so the notice has to follow the flag's value at opening and not
    // just later changes.
    printing.setValue(true);
    _window = std::make_unique<OverlayTestWindow>();
    QPointer<OverlayRoute> route = OrderWarrantyScreen::open(_window->window.get(), warrantyTestOrder(), &printing);
    auto* screen = route->findChild<OrderWarrantyScreen*>();
    QTRY_VERIFY(!screen->isLoading());
    QVERIFY(screen->isPrinting());
    QTRY_VERIFY(screen->findChild<QWidget*>(QStringLiteral("warranty_printing"))->isVisible());
    printing.setValue(false);
    // Checked without waiting: the notice must be hidden by the time setValue returns.
    QVERIFY(!screen->findChild<QWidget*>(QStringLiteral("warranty_printing"))->isVisible());
    QTest::mouseClick(screen->findChild<QWidget*>(QStringLiteral("warranty_skip")), Qt::LeftButton);
    QTRY_VERIFY(!route || route->isClosing() || route->isFinished());
    // Skip closes the screen although the default policies are still chosen, and registers none of
    // them.
    QCOMPARE(_server->hits("POST", kWarrantyRegisterPath), 0);
  }

  // Desktop: the in-place editor offers every loaded policy with the line's choice ticked, and
  // Apply replaces that line's coverage only.
  void desktopEditorSetsCoverage() {
    _server->on("POST", kWarrantySearchPath).reply(200, warrantyPolicies());
    _window = std::make_unique<OverlayTestWindow>();
    QPointer<OverlayRoute> route = OrderWarrantyScreen::open(_window->window.get(), warrantyTestOrder());
    auto* screen = route->findChild<OrderWarrantyScreen*>();
    QTRY_VERIFY(!screen->isLoading());
    // the one live field follows the pointer; the other rows are painted
    OrderWarrantyItemList* list = screen->itemList();
    // Moved again on each look: on a loaded machine the first move can reach the list before it
    // has placed its rows.
    const auto hoverCoverage0 = [&] {
      // Creating the field depends on a move event, so the helper sends one and then reports
      // whether the field for row 0 exists. QTRY_VERIFY repeats both until it does.
      QTest::mouseMove(list->viewport(), warrantyCoverageAt(screen, 0));
      return screen->findChild<EditInPlaceMultiSelectField*>(QStringLiteral("warranty_coverage_0")) != nullptr;
    };
    QTRY_VERIFY(hoverCoverage0());
    QTest::mouseMove(list->viewport(), warrantyCoverageAt(screen, 1) + QPoint(0, -8));
    QTRY_COMPARE(list->liveRow(), 1);
    // Moving to row 1 must take the live field along, not add a second one beside that of row 0.
    QCOMPARE(screen->findChildren<EditInPlaceMultiSelectField*>().size(), 1);
    auto* field = screen->findChild<EditInPlaceMultiSelectField*>(QStringLiteral("warranty_coverage_1"));
    QVERIFY(field);
    // The field has to cover the painted coverage exactly, or the text would jump when the pointer
    // enters the row.
    QCOMPARE(field->geometry(), list->coverageRect(1));
    QCOMPARE(field->lines(), (QStringList{"Basic", "Instant"}));
    QTest::mouseClick(field, Qt::LeftButton);
    QTRY_VERIFY(field->popover());
    EditInPlaceMultiSelectPopover* popover = field->popover();
    QCOMPARE(popover->shownOptions().size(), 3);
    // The draft starts as a copy of the line's choice: Basic and Instant out of three options.
    QCOMPARE(popover->draft().size(), 2);
    // Toggling works on the popover's draft until apply is called. From Basic and Instant, the two
    // toggles leave Instant and Extended.
    popover->toggle(popover->shownOptions().at(0));  // Basic off
    popover->toggle(popover->shownOptions().at(1));  // Extended on
    popover->apply();
    QTRY_VERIFY(!field->isPopoverOpen());
    const QStringList chosen = screen->coverageLines(1);
    // Compared as sets, because the sequence after an edit is not part of this check. The painted
    // row is then compared with the chosen list in its exact sequence.
    QCOMPARE(QSet<QString>(chosen.begin(), chosen.end()), (QSet<QString>{"Extended", "Instant"}));
    const QStringList shown = field->lines();
    QCOMPARE(QSet<QString>(shown.begin(), shown.end()), (QSet<QString>{"Extended", "Instant"}));
    QCOMPARE(warrantyShownCoverage(screen, 1), chosen);
    // Row 0 was live a moment ago, which makes it the likely one to change by mistake.
    QCOMPARE(screen->coverageLines(0), (QStringList{"Basic", "Instant"}));
    QCOMPARE(warrantyShownCoverage(screen, 0), (QStringList{"Basic", "Instant"}));

    // a press on a painted row's coverage, with no move before it, opens that row's editor
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, warrantyCoverageAt(screen, 2));
    QTRY_COMPARE(list->liveRow(), 2);
    QTRY_VERIFY(list->liveField()->isPopoverOpen());
    QCOMPARE(list->liveField()->objectName(), QStringLiteral("warranty_coverage_2"));
    QCOMPARE(list->liveField()->popover()->draft().size(), 2);
    // Applied with nothing toggled, just to close the popover, so that the keyboard part starts
    // without an open editor.
    list->liveField()->popover()->apply();
    QTRY_VERIFY(!list->liveField()->isPopoverOpen());

    // from the keyboard: the row the press left current; Up and Enter open the row above's
    // coverage
    list->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(list->currentIndex().row(), 2);
    QTest::keyClick(list, Qt::Key_Up);
    QTest::keyClick(list, Qt::Key_Return);
    // Up moves from row 2 to row 1, and Enter must bring the live field there without any pointer
    // move.
    QTRY_COMPARE(list->liveRow(), 1);
    QTRY_VERIFY(list->liveField()->isPopoverOpen());
  }

  // Phone: the card's coverage row opens the multi-select with the current choice ticked; the
  // applied list becomes the line's coverage; other lines keep theirs.
  void phoneCardPicksCoverage() {
    _server->on("POST", kWarrantySearchPath).reply(200, warrantyPolicies());
    _window = std::make_unique<OverlayTestWindow>(QSize(390, 844));
    QPointer<OverlayRoute> route = OrderWarrantyScreen::open(_window->window.get(), warrantyTestOrder());
    auto* screen = route->findChild<OrderWarrantyScreen*>();
    QTRY_VERIFY(!screen->isLoading());
    // The later steps rely on the phone layout, so it is confirmed first; a width of 390 falls
    // below the 600 that the screenshot test uses as the limit.
    QVERIFY(screen->isMobileLayout());
    QVERIFY(!screen->findChild<QWidget*>(QStringLiteral("warranty_printing")));  // no summary on phones
    OrderWarrantyItemList* cards = screen->itemList();
    QCOMPARE(cards->model()->index(0, 0).data(ListRoles::automationId).toString(), QStringLiteral("warranty_item_card_0"));
    QVERIFY(!screen->findChild<EditInPlaceMultiSelectField*>());  // no live field on phones
    // Twenty pixels in from the card's corner lies on the card but away from its coverage row.
    QTest::mouseClick(cards->viewport(), Qt::LeftButton, {}, cards->visualRect(cards->model()->index(0, 0)).topLeft() + QPoint(20, 20));
    // That nothing opens can't be polled for, so the test waits a moment and then looks.
    QTest::qWait(50);
    QVERIFY(!_window->topRoute() || !_window->topRoute()->findChild<SearchPickerBody*>());  // only the coverage row opens it
    QTest::mouseClick(cards->viewport(), Qt::LeftButton, {}, warrantyCoverageAt(screen, 0));
    SearchPickerBody* body = nullptr;
    // The assignment inside the condition looks the picker up again on each try, and the last
    // result stays in body for the steps below. A null top route gives null and not a crash.
    QTRY_VERIFY((body = _window->topRoute() ? _window->topRoute()->findChild<SearchPickerBody*>() : nullptr));
    QTest::qWait(50);
    QCOMPARE(body->model()->rowCount(), 3);
    // The marks mirror the line's current choice, so a default is ticked and the optional policy
    // is not. The rows follow the sequence of the policy fixture.
    QVERIFY(body->model()->index(0).data(SearchPickerListModel::markedRole).toBool());   // Basic
    QVERIFY(!body->model()->index(1).data(SearchPickerListModel::markedRole).toBool());  // Extended
    QListView* view = body->listView();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(body->model()->index(1)).center());
    QTest::qWait(50);
    body->findChild<PrimaryButton*>(QStringLiteral("picker_apply"))->click();
    // The tap adds Extended to the two choices already ticked, which makes three; a picker that
    // opened with none ticked would give one.
    QTRY_COMPARE(screen->coverageLines(0).size(), 3);
    QVERIFY(screen->coverageLines(0).contains(QStringLiteral("Extended")));
    QCOMPARE(warrantyShownCoverage(screen, 0), screen->coverageLines(0));
    // The choice belongs to the tapped card, so the next line keeps its two defaults.
    QCOMPARE(screen->coverageLines(1), (QStringList{"Basic", "Instant"}));
  }

  // Written to $TAVORO_SCREENSHOT_DIR, else to screenshots/ in the working directory.
  void screenshots() {
    _server->on("POST", kWarrantySearchPath).reply(200, warrantyPolicies());
    // The theme is loaded and attached to the application before the first window is made, so that
    // the windows are drawn in it.
    ThemeService theme;
    theme.ensureLoaded();
    theme.attachToApplication();
    const QString dir = qEnvironmentVariableIsSet("TAVORO_SCREENSHOT_DIR") ? qEnvironmentVariable("TAVORO_SCREENSHOT_DIR")
                                                                           : QDir::current().filePath(QStringLiteral("screenshots"));
    // mkpath also succeeds when the folder is already there, so repeated runs write into the same
    // one.
    QVERIFY(QDir().mkpath(dir));
    BusyFlag printing;
    // The flag stays on for the whole test, so the desktop pictures include the printing notice;
    // the phone layout has none.
    printing.setValue(true);
    for (const bool dark : {false, true}) {
      // Toggles only if the current mode differs, so the result does not depend on the mode the
      // theme starts in.
      if (theme.isDarkMode() != dark) theme.toggleTheme();
      for (const QSize size : {QSize(1366, 768), QSize(390, 844)}) {
        _window = std::make_unique<OverlayTestWindow>(size);
        QPointer<OverlayRoute> route = OrderWarrantyScreen::open(_window->window.get(), warrantyTestOrder(), &printing);
        auto* screen = route->findChild<OrderWarrantyScreen*>();
        QTRY_VERIFY(!screen->isLoading());
        // Makes sure the picture shows the layout its file name will claim: 1366 gives desktop and
        // 390 gives phone.
        QCOMPARE(screen->isMobileLayout(), size.width() < 600);
        QTest::qWait(100);
        // Two modes and two sizes give four names, such as order-warranty-phone-dark.png, so no
        // picture overwrites another within a run.
        const QString name = QStringLiteral("order-warranty-%1-%2.png")
                                 .arg(size.width() < 600 ? QStringLiteral("phone") : QStringLiteral("desktop"),
                                      dark ? QStringLiteral("dark") : QStringLiteral("light"));
        // save returns false when the file can't be written, which fails the test instead of
        // leaving a picture out unnoticed.
        QVERIFY(_window->window->grab().toImage().save(QDir(dir).filePath(name)));
        // Closes this window before the next size or mode is set up, so two screens are never open
        // together and a theme change meets no old window.
        _window.reset();
      }
    }
  }

 private:
  // Declared in the sequence init fills them. C++ destroys members in reverse, so the window would
  // go before the session and the server even without cleanup; a new member that the window uses
  // belongs above it.
  std::unique_ptr<TimingsOverride> _timings;
  std::unique_ptr<FakeRestServer> _server;
  std::unique_ptr<AuthTestEnv> _env;
  std::unique_ptr<OverlayTestWindow> _window;
};

TAVORO_TEST_MAIN(TstOrderWarrantyScreen)
#include "tst_order_warranty_screen.moc"
