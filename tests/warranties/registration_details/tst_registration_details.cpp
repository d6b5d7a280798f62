// Warranty item 42 of store 5, in a company at −10:00 seen from a machine at +14:00: the page and
// the quick view driven by their object names and their editors' own save paths, against the fake
// server.
#include "screens/admin/warranties/registration_details/registration_details_cards.h"
#include "screens/admin/warranties/registration_details/registration_details_controller.h"
#include "screens/admin/warranties/registration_details/registration_details_screen.h"
#include "screens/admin/warranties/registration_details/registration_details_sidebar.h"

#include "app/helpers/app_clock.h"
#include "app/helpers/detached_task.h"
#include "app/router/page_registry.h"
#include "app/services/theme_service.h"
#include "auth_test_env.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "support/recording_navigation.h"
#include "support/screenshots.h"
#include "accessible_names.h"
#include "test_registry.h"
#include "widgets/shared/app_bar/app_bar_breadcrumb.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/forms/date_picker_calendar.h"
#include "widgets/shared/detail/quick_view_sidebar.h"
#include "widgets/shared/dialog/dialog_footer.h"
#include "widgets/shared/dialog/dialog_header.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/edit_in_place/edit_in_place_date_picker_field.h"
#include "widgets/shared/edit_in_place/edit_in_place_fields.h"
#include "widgets/shared/edit_in_place/edit_in_place_save.h"
#include "widgets/shared/sidebar/app_right_sidebar.h"
#include "widgets/shared/toaster.h"

#include <QLabel>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

using namespace tavoro;
using namespace tavoro::test;

namespace rdt {

// Both views are driven against this one endpoint: a GET loads the registration, and the PATCH and
// DELETE go to the same path, so a test sets up the fake server by verb alone. RdtEnv signs in and
// prepares the first GET, open() or openQuickView() shows a view and waits for its load, and the
// test then calls an editor's onSave or clicks a control and reads the recorded requests. The 5 is
// the store RdtEnv selects and the 42 the registrationId that open() passes; if they drift apart,
// the requests no longer meet the prepared replies.
const QByteArray kRdtItem = "/admin/5/warranties/registrations/42";
// The list route with the details route on top, so that leaving the page has a route to go back
// to. RecordingNavigation notes the pops that the tests compare.
const QStringList kRdtStack{QStringLiteral("/pos/warranties"), QStringLiteral("/pos/warranties/registrations/42")};

// Gives a complete registration so that a test names only the keys it cares about. Passing
// {"customer", nullptr} leaves the key in place with a JSON null, which is how the tests make an
// item without a customer or a date.
Json rdtItem(const Json& changes = Json::object()) {
  Json item{{"id", 42},
            {"code", "WR-0042"},
            {"product_name", "Kettle"},
            {"serial_number", "SN-1"},
            {"coverage_type", "Manufacturer"},
            {"status", "Active"},
            {"purchase_date", "2026-03-01"},
            {"starts_at", "2026-03-01"},
            {"expires_at", "2027-03-01"},
            {"notes", "Boxed"},
            {"policy", Json{{"id", 7}, {"name", "One year"}}},
            {"customer", Json{{"id", 9}, {"name", "Ana"}, {"phone", "555-0101"}}},
            {"order", Json{{"id", 15}, {"reference", "SO-15"}}}};
  // An override replaces the whole top-level value and is not merged: overriding "policy" with
  // only an id would drop its name.
  for (auto it = changes.begin(); it != changes.end(); ++it) item[it.key()] = it.value();
  return item;
}
// The envelope that both the GET and the PATCH answer with; the item has to sit under
// "registration" inside "data" for the views to take it.
Json rdtReply(const Json& item) { return Json{{"data", Json{{"registration", item}}}}; }
// A successful reply that holds no registration. It tests the not-found state apart from an HTTP
// error, which panelNotFoundAndRetry covers with a 500.
const Json kRdtNoItem = Json{{"data", Json::object()}};

// Polls until a child of type T exists and is visible; an empty name matches whatever its object
// name is. The lookup is stored before visibility is tested, so after the timeout null means that
// no such child exists, while a child that is present but hidden is still returned.
template <typename T>
T* rdtWaitFor(QWidget* root, const QString& name = {}) {
  T* found = nullptr;
  (void)QTest::qWaitFor([&] { return (found = root->findChild<T*>(name)) != nullptr && found->isVisible(); });
  return found;
}

// Answers the delete question; its title and message.
QString rdtAnswer(QWidget* root, bool confirm) {
  // With no dialog the answer is a marker text, so a comparison against the expected question
  // fails with a readable value instead of a crash on null.
  auto* dialog = rdtWaitFor<WarningDialog>(root);
  if (!dialog) return QStringLiteral("<no question>");
  QStringList texts;
  if (auto* header = dialog->findChild<DialogHeader*>()) texts << header->titleLabel()->text();
  // The title is already first in the list, so the duplicate check keeps it from appearing again
  // among the labels. Texts of one character or none are left out. The delete question comes to
  // "Delete Warranty Item|Are you sure you want to delete this warranty item?".
  for (QLabel* label : dialog->findChildren<QLabel*>())
    if (label->text().size() > 1 && !texts.contains(label->text())) texts << label->text();
  // The texts are collected before the click because the dialog goes away once it is answered. The
  // wait after it matters too: a later rdtAnswer on the same root would otherwise find the old
  // dialog.
  QTest::mouseClick(confirm ? dialog->footer()->primaryButton() : dialog->footer()->secondaryButton(), Qt::LeftButton);
  (void)QTest::qWaitFor([&] { return root->findChild<WarningDialog*>() == nullptr; });
  return texts.join(QLatin1Char('|'));
}

// One signed-in session with its own server and an empty host window. Members are destroyed in
// reverse order, so the window and the views in it go first, then the session, then the server;
// reordering the fields would let widgets outlive what they were opened against.
struct RdtEnv {
  FakeRestServer server;
  std::unique_ptr<AuthTestEnv> auth;
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  // Owned by the window once it is in the layout; null until open() succeeds, and it stays null in
  // tests that use only the quick view.
  RegistrationDetailsScreen* page = nullptr;

  explicit RdtEnv(const Json& item = rdtItem()) {
    // Set before the sign-in, so that what follows talks to this environment's server and not to
    // one left from an earlier test.
    useApiBase(server.apiUrl());
    auth = std::make_unique<AuthTestEnv>();
    // An administrator of a company 10 hours behind UTC, store 5 selected.
    Json user{{"id", 17},
              {"email", "ana@example.com"},
              {"company_id", 3},
              {"company", Json{{"id", 3}, {"name", "Tavoro"}, {"timezone", "Pacific/Honolulu"}}},
              {"role", Json{{"id", 1}, {"name", "admin"}}}};
    auth->auth().login(QStringLiteral("token"), false, {}, {}, User::fromJson(user));
    auth->auth().setSelectedStore(Store::fromJson(Json{{"id", 5}, {"name", "Main Branch"}}), false);
    // Prepared before a view exists, since opening one starts the load. A test that wants another
    // first answer has to replace this reply before it calls open() or openQuickView().
    server.on("GET", kRdtItem).reply(200, rdtReply(item));
    // The history is shared by the whole process, so toasts from an earlier environment would
    // still be in it.
    Toaster::clearHistory();
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
  }
  void showWindow(QSize size) {
    window->resize(size);
    window->show();
    (void)QTest::qWaitForWindowExposed(window.get());
  }
  // Builds the page through the registry from a route, as navigation would, so the handling of the
  // route's parameters and query is tested as well. It returns once the first load has ended, so
  // callers can read titles and rows without waiting themselves.
  RegistrationDetailsScreen* open(QSize size = {1366, 768}, RouteQuery query = {}) {
    PageRoute route;
    route.pageType = QStringLiteral("RegistrationDetailsScreen");
    route.params.insert(QStringLiteral("registrationId"), QStringLiteral("42"));
    route.query = std::move(query);
    page = qobject_cast<RegistrationDetailsScreen*>(PageRegistry::build(route, window.get()));
    // The cast gives null when the registry built nothing or some other widget; callers wrap the
    // call in QVERIFY, so this ends the test there.
    if (!page) return nullptr;
    window->layout()->addWidget(page);
    showWindow(size);
    (void)QTest::qWaitFor([&] { return !page->controller()->isLoading(); });
    // Lets the event loop run a little longer, so that updates queued at the end of the load reach
    // the widgets before the test reads them.
    QTest::qWait(20);
    return page;
  }
  // Opens the panel from a listed copy, an id, both or neither. The bool behind `answer` stays
  // empty until the panel closes, so a test can tell "still open" from "closed with false".
  // Returns null when no panel appeared.
  RegistrationDetailsSidebarBody* openQuickView(std::optional<WarrantyRegistration> item, Id id,
                                                std::optional<bool>* answer = nullptr, QSize size = {1366, 768}) {
    // The window has to be on screen before the panel opens: children of a hidden window do not
    // count as visible, and rdtWaitFor below would run to its timeout.
    showWindow(size);
    QWidget* context = window.get();
    // show() ends only when the panel closes, so it runs detached while the test goes on. The
    // values are passed as parameters and not captured, because a coroutine copies its parameters
    // into its frame, whereas captures live in the lambda object, which is gone at the end of this
    // statement while the coroutine is still suspended.
    runDetached([](QWidget* ctx, std::optional<WarrantyRegistration> item, Id id,
                   std::optional<bool>* answer) -> QCoro::Task<void> {
      const bool result = co_await RegistrationDetailsSidebar::show(ctx, item, id);
      if (answer) *answer = result;
    }(context, item, id, answer), QStringLiteral("test panel"));
    auto* body = rdtWaitFor<RegistrationDetailsSidebarBody>(window.get());
    if (body) (void)QTest::qWaitFor([&] { return !body->controller()->isLoading(); });
    QTest::qWait(20);
    return body;
  }
};

// Runs one editor's save as the editor would, to its end; empty when it succeeded.
QString rdtRunSave(QCoro::Task<void> task) {
  // Drives the task to its end and reduces it to a text. The markers for "did not finish" and
  // "unknown error" are not empty, so isEmpty() alone is the test for success.
  TaskOutcome<void> outcome = awaitTask(std::move(task));
  if (!outcome.finished) return QStringLiteral("<unfinished>");
  if (!outcome.error) return {};
  try {
    // An exception_ptr cannot be looked into directly; rethrowing it is the way to reach what().
    // Something not derived from std::exception passes this handler by.
    std::rethrow_exception(outcome.error);
  } catch (const std::exception& error) {
    return QString::fromUtf8(error.what());
  }
  return QStringLiteral("<error>");
}

// Picks `day` in a date row's calendar, as a click on it does.
bool rdtPickDay(EditInPlaceDatePickerField* field, QDate day) {
  // The calendar exists only once the popover has opened, hence the wait. True means that the pick
  // was emitted, not that it was saved: the field starts its own save, so callers have to wait for
  // the request.
  field->toggle();
  if (!QTest::qWaitFor([&] { return field->popoverCalendar() != nullptr; })) return false;
  emit field->popoverCalendar()->dayPicked(day);
  return true;
}

using RdtEdit = std::function<bool(RegistrationDetailsCards*)>;

}  // namespace rdt

using namespace rdt;
using DateField = RegistrationDetailsController::DateField;

// Lets the std::function travel through QTest's data table, which stores its cells by meta type.
// The macro has to stand at global scope, which is why the name is qualified.
Q_DECLARE_METATYPE(rdt::RdtEdit)

class TstRegistrationDetails : public QObject {
  Q_OBJECT

 private slots:
  // Every editor of both views sends one PATCH with its own body (two keys for a policy with a
  // coverage type); a returned item sets the changed flag.
  void patchBodies_data() {
    QTest::addColumn<bool>("quickView");
    QTest::addColumn<RdtEdit>("edit");
    QTest::addColumn<QByteArray>("body");
    // Takes the getter and not the field, because the cards do not exist yet when the rows are
    // built; `cards->*field` finds the editor when the test runs. The value goes straight to
    // onSave, so no dialog is opened.
    const auto text = [](EditInPlaceDialogField* (RegistrationDetailsCards::*field)() const, QString value) {
      return RdtEdit([field, value](RegistrationDetailsCards* cards) {
        return rdtRunSave((cards->*field)()->params().onSave(value)).isEmpty();
      });
    };
    const auto date = [](DateField which, QDate day) {
      return RdtEdit([which, day](RegistrationDetailsCards* cards) { return rdtPickDay(cards->dateField(which), day); });
    };
    using C = RegistrationDetailsCards;
    // The padding around the value has to be gone from the body: " Toaster " is sent as "Toaster".
    QTest::newRow("page product") << false << text(&C::productField, " Toaster ") << QByteArray(R"({"product_name":"Toaster"})");
    QTest::newRow("page serial cleared") << false << text(&C::serialField, "  ") << QByteArray(R"({"serial_number":""})");
    QTest::newRow("page notes cleared") << false << text(&C::notesField, "") << QByteArray(R"({"notes":""})");
    QTest::newRow("panel product cleared") << true << text(&C::productField, " ") << QByteArray(R"({"product_name":""})");
    QTest::newRow("panel serial") << true << text(&C::serialField, " SN-9 ") << QByteArray(R"({"serial_number":"SN-9"})");
    // The two views differ here: a cleared serial number goes out as null from the panel but as ""
    // from the page, and the notes do the same. A cleared product name is "" from the panel too.
    QTest::newRow("panel serial cleared") << true << text(&C::serialField, "  ") << QByteArray(R"({"serial_number":null})");
    QTest::newRow("panel notes cleared") << true << text(&C::notesField, "\n") << QByteArray(R"({"notes":null})");
    QTest::newRow("panel customer")
        << true << RdtEdit([](C* cards) {
             // The customer's id is the number 31 in the JSON, yet the body carries it as the text
             // "31"; policy ids are sent as text in the same way.
             const WarrantyRegistrationCustomer customer = WarrantyRegistrationCustomer::fromJson(Json{{"id", 31}, {"name", "Bo"}});
             return rdtRunSave(cards->customerField()->params().onSave(customer)).isEmpty();
           })
        << QByteArray(R"({"customer_id":"31"})");
    QTest::newRow("panel policy with coverage")
        << true << RdtEdit([](C* cards) {
             // Choosing a policy that has a coverage type sends that type along in the same PATCH,
             // so the two change together.
             const WarrantyPolicy policy = WarrantyPolicy::fromJson(Json{{"id", 8}, {"name", "Care"}, {"coverage_type", "Store"}});
             return rdtRunSave(cards->policyField()->params().onSave(policy)).isEmpty();
           })
        << QByteArray(R"({"warranty_policy_id":"8","coverage_type":"Store"})");
    QTest::newRow("panel policy without coverage")
        << true << RdtEdit([](C* cards) {
             // A policy without a coverage type leaves the key out altogether. Sending it as null
             // would be a different request and fails the exact comparison.
             const WarrantyPolicy policy = WarrantyPolicy::fromJson(Json{{"id", 8}, {"name", "Care"}});
             return rdtRunSave(cards->policyField()->params().onSave(policy)).isEmpty();
           })
        << QByteArray(R"({"warranty_policy_id":"8"})");
    QTest::newRow("panel coverage")
        << true << RdtEdit([](C* cards) {
             return rdtRunSave(cards->coverageField()->params().onSave(WarrantyCoverageType::extended)).isEmpty();
           })
        << QByteArray(R"({"coverage_type":"Extended"})");
    QTest::newRow("panel status")
        << true << RdtEdit([](C* cards) {
             return rdtRunSave(cards->statusField()->params().onSave(WarrantyRegistrationStatus::voided)).isEmpty();
           })
        << QByteArray(R"({"status":"Voided"})");
    // The day picked is the day sent, whatever the machine's and the company's zones.
    QTest::newRow("panel purchase") << true << date(DateField::purchase, QDate(2026, 3, 15))
                                    << QByteArray(R"({"purchase_date":"2026-03-15"})");
    // The first and last day of a year make a shifted day plain: one day off would turn 2026-01-01
    // into 2025-12-31.
    QTest::newRow("panel starts") << true << date(DateField::starts, QDate(2026, 1, 1)) << QByteArray(R"({"starts_at":"2026-01-01"})");
    QTest::newRow("panel expires") << true << date(DateField::expires, QDate(2028, 12, 31))
                                   << QByteArray(R"({"expires_at":"2028-12-31"})");
  }
  void patchBodies() {
    QFETCH(bool, quickView);
    QFETCH(RdtEdit, edit);
    QFETCH(QByteArray, body);
    RdtEnv env;
    RecordingNavigation nav(kRdtStack);
    // The same answer is given whatever was edited. A status edit that comes back with the product
    // name "Updated" shows that the controller takes over the item the server returned and not the
    // value the editor sent.
    env.server.on("PATCH", kRdtItem).reply(200, rdtReply(rdtItem({{"product_name", "Updated"}})));
    RegistrationDetailsCards* cards = nullptr;
    RegistrationDetailsController* ctrl = nullptr;
    RegistrationDetailsSidebarBody* panel = nullptr;
    if (quickView) {
      panel = env.openQuickView(std::nullopt, Id::ofInteger(42));
      QVERIFY(panel);
      cards = panel->cards();
      ctrl = panel->controller();
    } else {
      QVERIFY(env.open());
      cards = env.page->cards();
      ctrl = env.page->controller();
    }
    // Drops the GET from opening the view, so the count of one below is about the edit alone.
    env.server.clearRequests();
    QVERIFY(edit(cards));
    // Retried because a picked date is saved after rdtPickDay has returned; the text editors have
    // already finished by now.
    QTRY_COMPARE(env.server.requests().size(), 1);
    QCOMPARE(env.server.lastRequest().method, QByteArray("PATCH"));
    QCOMPARE(env.server.lastRequest().path, kRdtItem);
    // Compared byte for byte, so key order, null against "" and text against number all count.
    QCOMPARE(env.server.lastRequest().body, body);
    QTRY_VERIFY(ctrl->hasChanged());
    QCOMPARE(ctrl->registration()->productName, std::optional<QString>(QStringLiteral("Updated")));
    if (panel) {
      // The panel is closed and the event loop given time, so the detached show() can finish
      // before RdtEnv takes the window down.
      AppRightSidebar::dismiss(panel);
      QTest::qWait(300);
    }
  }

  // The pickers' searches: customers by keyword, active policies by name; option texts.
  void pickerSearches() {
    RdtEnv env;
    // The customer's name is blank but a phone number is present. The label still has to be
    // "Customer", so the phone does not stand in for the name.
    env.server.on("POST", "/admin/5/warranties/customers/search")
        .reply(200, Json{{"data", Json{{"data", Json::array({Json{{"id", 31}, {"name", " "}, {"phone", "555"}}})}}}});
    env.server.on("POST", "/admin/5/warranties/policies/search")
        .reply(200, Json{{"data", Json{{"data", Json::array({Json{{"id", 8}, {"name", ""}, {"duration_value", 2}, {"duration_unit", "Year"}}})},
                                         {"total", 1}, {"page", 1}, {"last_page", 1}, {"limit", 20},
                                         {"has_next_page", false}, {"has_previous_page", false}}}});
    RegistrationDetailsSidebarBody* panel = env.openQuickView(std::nullopt, Id::ofInteger(42));
    QVERIFY(panel);
    env.server.clearRequests();
    // Calls the picker's search function directly, with no popup and no typing; awaitTask returns
    // after the reply, so lastRequest() is the search just made.
    TaskOutcome<QList<WarrantyRegistrationCustomer>> customers =
        awaitTask(panel->cards()->customerField()->params().search(QStringLiteral("an")));
    QCOMPARE(env.server.lastRequest().body,
             QByteArray(R"({"keyword":"an","page":1,"limit":20,"sort_by":"name","order_by":"ASC"})"));
    QVERIFY(customers.value && !customers.error);
    QCOMPARE(customers.value->size(), 1);
    QCOMPARE(panel->cards()->customerField()->params().labelOf(customers.value->first()), QStringLiteral("Customer"));
    TaskOutcome<QList<WarrantyPolicy>> policies = awaitTask(panel->cards()->policyField()->params().search(QStringLiteral("ca")));
    // The same paging and sorting as for customers, plus a filter that leaves only active policies
    // to choose from.
    QCOMPARE(env.server.lastRequest().body,
             QByteArray(R"({"keyword":"ca","page":1,"limit":20,"sort_by":"name","order_by":"ASC","filters":{"status":"Active"}})"));
    QVERIFY(policies.value && !policies.error);
    QCOMPARE(policies.value->size(), 1);
    QCOMPARE(panel->cards()->policyField()->params().labelOf(policies.value->first()), QStringLiteral("Policy"));
    // What the rows show: the item's values; the dates bounded 2000–2100.
    QCOMPARE(panel->cards()->customerField()->params().valueText, QStringLiteral("Ana"));
    QCOMPARE(panel->cards()->dateField(DateField::purchase)->value(), std::optional<QDate>(QDate(2026, 3, 1)));
    QCOMPARE(panel->cards()->dateField(DateField::expires)->effectiveFirstDate(), QDate(2000, 1, 1));
    QCOMPARE(panel->cards()->dateField(DateField::expires)->effectiveLastDate(), QDate(2100, 1, 1));
    AppRightSidebar::dismiss(panel);
    QTest::qWait(300);
  }

  // A date row opens on its value, else on the company's today: 05:00 UTC on 1 March is still
  // 28 February in Honolulu.
  void datesOpenOnCompanyToday() {
    // Declared before the environment, so the fixed time is already in force when the session and
    // the panel are set up and stays until both are gone. At −10:00 the given moment is 19:00 on
    // 28 February.
    const ClockOverride clock(QDateTime(QDate(2026, 3, 1), QTime(5, 0), Qt::UTC));
    RdtEnv env(rdtItem({{"starts_at", nullptr}}));
    RegistrationDetailsSidebarBody* panel = env.openQuickView(std::nullopt, Id::ofInteger(42));
    QVERIFY(panel);
    // "starts" has no value and opens on the month of the company's today, February 2026;
    // "expires" holds 2027-03-01 and opens on March 2027. Months are compared by their first day.
    for (const auto& [which, month] : {std::pair{DateField::starts, QDate(2026, 2, 1)},
                                       std::pair{DateField::expires, QDate(2027, 3, 1)}}) {
      EditInPlaceDatePickerField* field = panel->cards()->dateField(which);
      field->toggle();
      QTRY_VERIFY(field->popoverCalendar() != nullptr);
      // Today is the company's date in both calendars, including the one that opens on another
      // month.
      QCOMPARE(field->popoverCalendar()->calendar()->today(), QDate(2026, 2, 28));
      QCOMPARE(field->popoverCalendar()->calendar()->shownMonth(), month);
      field->closePopover();
      // Waits until the popover is neither open nor closing, so that the next field is toggled
      // from a settled state.
      QTRY_VERIFY(!field->isOpen() && !field->isClosing());
    }
    // Closing without a pick sends nothing.
    for (const RecordedRequest& request : env.server.requests()) QVERIFY(request.method != "PATCH");
    AppRightSidebar::dismiss(panel);
    QTest::qWait(300);
  }

  // A save while one runs is refused to its editor and sends nothing; the controls are locked
  // meanwhile and come back after; a failed save keeps the item and the changed flag.
  void oneSaveAtATime() {
    RdtEnv env;
    RecordingNavigation nav(kRdtStack);
    QVERIFY(env.open());
    RegistrationDetailsCards* cards = env.page->cards();
    // The delay keeps the first save under way while the lines below look at the locked state and
    // try a second save.
    env.server.on("PATCH", kRdtItem).reply(200, rdtReply(rdtItem({{"serial_number", "SN-2"}}))).delay(std::chrono::milliseconds(300));
    env.server.clearRequests();
    TaskOutcome<void> first;
    runDetached(captureTask(cards->serialField()->params().onSave(QStringLiteral("SN-2")), &first), QStringLiteral("first"));
    // Checked without a turn of the event loop, so the controller has to mark itself as saving
    // before the task first suspends. Setting the flag later would leave a gap in which a second
    // save could start.
    QVERIFY(env.page->controller()->isSaving());
    QVERIFY(!cards->notesField()->params().enabled);
    // The refusal reaches the caller as an error with its own message and is not queued for later;
    // the request count of one further down confirms that the notes were not sent.
    QCOMPARE(rdtRunSave(cards->notesField()->params().onSave(QStringLiteral("Other"))), SaveInProgress::message());
    QTRY_VERIFY(first.finished);
    QVERIFY(!first.error);
    QCOMPARE(env.server.requests().size(), 1);
    QCOMPARE(env.server.lastRequest().body, QByteArray(R"({"serial_number":"SN-2"})"));
    QVERIFY(cards->notesField()->params().enabled);

    // Replaces the delayed reply for the same verb and path, so the next save is refused by the
    // server.
    env.server.on("PATCH", kRdtItem).reply(422, Json{{"message", "Serial taken"}});
    QVERIFY(!rdtRunSave(cards->serialField()->params().onSave(QStringLiteral("SN-3"))).isEmpty());
    // The value is still "SN-2" from the save that worked, not the refused "SN-3".
    QCOMPARE(env.page->controller()->registration()->serialNumber, std::optional<QString>(QStringLiteral("SN-2")));
    QVERIFY(!env.page->controller()->isSaving());
  }

  // Overlapping loads: only the newest answer is shown, whichever arrives last.
  void newestLoadKept() {
    RdtEnv env;
    RecordingNavigation nav(kRdtStack);
    QVERIFY(env.open());
    RegistrationDetailsController* ctrl = env.page->controller();
    // The older load is answered 300 ms late, so its reply arrives after the newer one's.
    env.server.on("GET", kRdtItem).reply(200, rdtReply(rdtItem({{"product_name", "Old"}}))).delay(std::chrono::milliseconds(300));
    runDetached(ctrl->load(), QStringLiteral("older load"));
    // Gives the first request time to reach the server and take the delayed reply; replacing the
    // reply at once could hand "New" to both loads.
    QTest::qWait(50);
    env.server.on("GET", kRdtItem).reply(200, rdtReply(rdtItem({{"product_name", "New"}})));
    runDetached(ctrl->load(), QStringLiteral("newer load"));
    QTRY_COMPARE(ctrl->registration()->productName, std::optional<QString>(QStringLiteral("New")));
    // Outlasts the rest of the 300 ms delay, so the late "Old" answer has come in before the value
    // is checked a second time.
    QTest::qWait(400);
    QCOMPARE(ctrl->registration()->productName, std::optional<QString>(QStringLiteral("New")));
    // The late answer must not leave the loading state switched on either.
    QVERIFY(!ctrl->isLoading());
    QCOMPARE(env.page->titleBlock()->titleLabel()->text(), QStringLiteral("New"));
  }

  // The page: titles, the code, the rows; not found with and without the name query.
  void pageShowsAndNotFound() {
    {
      // A missing customer and a missing date are shown differently: the customer row has a dash,
      // the purchase row "N/A".
      RdtEnv env(rdtItem({{"customer", nullptr}, {"purchase_date", nullptr}}));
      RecordingNavigation nav(kRdtStack);
      QVERIFY(env.open());
      QCOMPARE(env.page->titleBlock()->titleLabel()->text(), QStringLiteral("Kettle"));
      QCOMPARE(env.page->titleBlock()->subtitleLabel()->text(), QStringLiteral("WR-0042"));
      QCOMPARE(env.page->body()->currentWidget(), env.page->cards());
      QVERIFY(env.page->deleteAction());
      auto* name = env.page->findChild<QWidget*>(QStringLiteral("registration_details_customer_row"));
      QVERIFY(name);
      QVERIFY(name->findChild<QuickViewValue*>());
      QCOMPARE(name->findChild<QuickViewValue*>()->shownText(), QStringLiteral("—"));
      auto* purchase = env.page->findChild<QWidget*>(QStringLiteral("registration_details_purchase_row"));
      QCOMPARE(purchase->findChild<QuickViewValue*>()->shownText(), QStringLiteral("N/A"));
      QStringList crumbs;
      // The last segment carries the product name from the loaded item, not a fixed title.
      for (BreadcrumbSegment* segment : env.page->breadcrumbSlot()->breadcrumb()->segments()) crumbs << segment->text();
      QCOMPARE(crumbs, (QStringList{"Warranties", "Kettle"}));
    }
    for (const bool withName : {true, false}) {
      RdtEnv env;
      // Replaces the reply from the constructor before the page is opened, so the very first load
      // finds no item.
      env.server.on("GET", kRdtItem).reply(200, kRdtNoItem);
      RouteQuery query;
      // The name from the query serves as the title when no item could be loaded; without it the
      // page falls back to its general title.
      if (withName) query.append({QStringLiteral("name"), QStringLiteral("Listed kettle")});
      QVERIFY(env.open({1366, 768}, query));
      QCOMPARE(env.page->titleBlock()->titleLabel()->text(),
               withName ? QStringLiteral("Listed kettle") : QStringLiteral("Warranty Item Details"));
      QCOMPARE(env.page->body()->currentWidget(), env.page->notFoundLabel());
      QCOMPARE(env.page->notFoundLabel()->text(), QStringLiteral("Warranty item not found"));
      // With no item there is nothing to delete, so the action is absent and not merely disabled.
      QVERIFY(!env.page->deleteAction());
    }
  }

  // The panel: the listed copy stays when the server has none; "Retry" only with an id, and it
  // loads again; without an id nothing is requested.
  void panelNotFoundAndRetry() {
    {
      RdtEnv env;
      env.server.on("GET", kRdtItem).reply(200, kRdtNoItem);
      WarrantyRegistration listed = WarrantyRegistration::fromJson(rdtItem({{"code", "LISTED"}}));
      // The id argument is empty, yet one GET for item 42 goes out: the id is taken from the
      // listed copy.
      RegistrationDetailsSidebarBody* panel = env.openQuickView(listed, Id());
      QVERIFY(panel);
      QCOMPARE(env.server.hits("GET", kRdtItem), 1);
      QCOMPARE(panel->shownBody(), panel->cards());
      // "LISTED" is only in the copy; the server's item would have shown "WR-0042". The copy
      // therefore survives an answer without a registration.
      QCOMPARE(panel->header()->titleBlock()->titleLabel()->text(), QStringLiteral("LISTED"));
      AppRightSidebar::dismiss(panel);
      QTest::qWait(300);
    }
    {
      RdtEnv env;
      // A failed load ends in the same not-found view as an empty answer, but since an id is
      // known, the view offers to try again.
      env.server.on("GET", kRdtItem).reply(500, Json{{"message", "Down"}});
      RegistrationDetailsSidebarBody* panel = env.openQuickView(std::nullopt, Id::ofInteger(42));
      QVERIFY(panel);
      QCOMPARE(panel->shownBody(), panel->notFound());
      QCOMPARE(panel->notFound()->messageLabel()->text(), QStringLiteral("Warranty item not found"));
      QVERIFY(panel->notFound()->retryButton());
      QVERIFY(!panel->header()->findChild<CompactIconButton*>(QStringLiteral("registration_details_sidebar_delete")));
      env.server.on("GET", kRdtItem).reply(200, rdtReply(rdtItem()));
      QTest::mouseClick(panel->notFound()->retryButton(), Qt::LeftButton);
      QTRY_COMPARE(panel->shownBody(), panel->cards());
      // The failed first load and the one from the button; a retry that loaded twice would show up
      // here.
      QCOMPARE(env.server.hits("GET", kRdtItem), 2);
      QCOMPARE(panel->header()->titleBlock()->titleLabel()->text(), QStringLiteral("WR-0042"));
      AppRightSidebar::dismiss(panel);
      QTest::qWait(300);
    }
    RdtEnv env;
    RegistrationDetailsSidebarBody* panel = env.openQuickView(std::nullopt, Id());
    QVERIFY(panel);
    // Time for an unwanted request to reach the server, without which the empty list would prove
    // nothing.
    QTest::qWait(50);
    QVERIFY(env.server.requests().isEmpty());
    QCOMPARE(panel->shownBody(), panel->notFound());
    QVERIFY(!panel->notFound()->retryButton());
    AppRightSidebar::dismiss(panel);
    QTest::qWait(300);
  }

  // Deletes on both views: a cancel sends nothing, a confirm sends one DELETE and closes with true.
  // The delete bin says what it deletes, on the page and in the quick view.
  void controlsAreNamed() {
    {
      RdtEnv env;
      RecordingNavigation nav(kRdtStack);
      QVERIFY(env.open());
      QCOMPARE(spokenName(env.page->deleteAction()), QStringLiteral("Delete warranty item"));
      // unnamedControls() returns the offenders, and joining them into the failure text shows
      // which controls lack a name.
      QVERIFY2(unnamedControls(env.page).isEmpty(), qPrintable(unnamedControls(env.page).join(QStringLiteral("; "))));
    }
    RdtEnv env;
    std::optional<bool> answer;
    RegistrationDetailsSidebarBody* panel = env.openQuickView(std::nullopt, Id::ofInteger(42), &answer);
    QVERIFY(panel);
    QCOMPARE(spokenName(panel->header()->findChild<CompactIconButton*>(QStringLiteral("registration_details_sidebar_delete"))),
             QStringLiteral("Delete warranty item"));
    QVERIFY2(unnamedControls(panel).isEmpty(), qPrintable(unnamedControls(panel).join(QStringLiteral("; "))));
  }

  void deletes() {
    {
      RdtEnv env;
      RecordingNavigation nav(kRdtStack);
      QVERIFY(env.open());
      env.server.on("DELETE", kRdtItem).reply(200, Json{{"data", Json::object()}});
      QTest::mouseClick(env.page->deleteAction(), Qt::LeftButton);
      QCOMPARE(rdtAnswer(env.window.get(), false),
               QStringLiteral("Delete Warranty Item|Are you sure you want to delete this warranty item?"));
      // Leaves room for a DELETE sent by mistake after the cancel before the zero is checked.
      QTest::qWait(50);
      QCOMPARE(env.server.hits("DELETE", kRdtItem), 0);
      QVERIFY(nav.pops.isEmpty());
      QTest::mouseClick(env.page->deleteAction(), Qt::LeftButton);
      rdtAnswer(env.window.get(), true);
      // Comparing the whole list also rules out a second pop, or one left over from the cancelled
      // attempt.
      QTRY_COMPARE(nav.pops, (QList<QVariant>{QVariant(true)}));
      QCOMPARE(env.server.hits("DELETE", kRdtItem), 1);
    }
    RdtEnv env;
    std::optional<bool> answer;
    RegistrationDetailsSidebarBody* panel = env.openQuickView(std::nullopt, Id::ofInteger(42), &answer);
    QVERIFY(panel);
    env.server.on("DELETE", kRdtItem).reply(500, Json{{"message", "Locked"}});
    // Looked up afresh on each use, so no pointer is held across a delete during which the button
    // may go away.
    auto bin = [&] {
      return panel->header()->findChild<CompactIconButton*>(QStringLiteral("registration_details_sidebar_delete"));
    };
    QVERIFY(bin());
    QTest::mouseClick(bin(), Qt::LeftButton);
    rdtAnswer(env.window.get(), true);
    // A refused delete keeps the panel and brings the bin back.
    QTRY_VERIFY(bin() && !panel->controller()->isDeleting());
    // Still empty, so the panel has not closed; a refusal must not be handed back as an answer of
    // false.
    QVERIFY(!answer);
    env.server.on("DELETE", kRdtItem).reply(200, Json{{"data", Json::object()}});
    QTest::mouseClick(bin(), Qt::LeftButton);
    rdtAnswer(env.window.get(), true);
    QTRY_COMPARE(answer, std::optional<bool>(true));
    // The refused attempt and the accepted one.
    QCOMPARE(env.server.hits("DELETE", kRdtItem), 2);
  }

  // What each way out hands back.
  void results() {
    {
      // Back after an edit: true; after only a failed edit: false.
      for (const bool succeeds : {true, false}) {
        RdtEnv env;
        RecordingNavigation nav(kRdtStack);
        QVERIFY(env.open());
        if (succeeds) env.server.on("PATCH", kRdtItem).reply(200, rdtReply(rdtItem()));
        else env.server.on("PATCH", kRdtItem).reply(422, Json{{"message", "No"}});
        // The outcome is ignored on purpose, since one of the two passes fails; what counts is the
        // value handed back by Escape.
        rdtRunSave(env.page->cards()->productField()->params().onSave(QStringLiteral("Toaster")));
        QTest::keyClick(env.page, Qt::Key_Escape);
        QTRY_COMPARE(nav.pops, (QList<QVariant>{QVariant(succeeds)}));
      }
    }
    {
      // The breadcrumb leaves with none, even after an edit.
      RdtEnv env;
      RecordingNavigation nav(kRdtStack);
      QVERIFY(env.open());
      env.server.on("PATCH", kRdtItem).reply(200, rdtReply(rdtItem()));
      QVERIFY(rdtRunSave(env.page->cards()->notesField()->params().onSave(QStringLiteral("x"))).isEmpty());
      // The first segment is the link back to the list, "Warranties".
      QTest::mouseClick(env.page->breadcrumbSlot()->breadcrumb()->segments().first(), Qt::LeftButton);
      QTRY_COMPARE(nav.pops.size(), 1);
      // An invalid QVariant, which is not the same as false: whoever opened the page can tell that
      // no result was given.
      QCOMPARE(nav.pops.first(), QVariant());
    }
    {
      // The panel closed without edits: false.
      RdtEnv env;
      std::optional<bool> answer;
      RegistrationDetailsSidebarBody* panel = env.openQuickView(std::nullopt, Id::ofInteger(42), &answer);
      QVERIFY(panel);
      QTest::mouseClick(panel->header()->closeButton(), Qt::LeftButton);
      QTRY_COMPARE(answer, std::optional<bool>(false));
    }
    // The panel dismissed by its barrier after an edit: true.
    RdtEnv env;
    std::optional<bool> answer;
    RegistrationDetailsSidebarBody* panel = env.openQuickView(std::nullopt, Id::ofInteger(42), &answer);
    QVERIFY(panel);
    env.server.on("PATCH", kRdtItem).reply(200, rdtReply(rdtItem({{"status", "Expired"}})));
    QVERIFY(rdtRunSave(panel->cards()->statusField()->params().onSave(WarrantyRegistrationStatus::expired)).isEmpty());
    AppRightSidebar::dismiss(panel);
    // The edit came before the dismissal, so even a close without a button reports the change.
    QTRY_COMPARE(answer, std::optional<bool>(true));
  }

  // Pictures of the page and the quick view, 1366×768 and 390×844, light and dark.
  void screenshots() {
    const Screenshots shots{QStringLiteral("registration-details")};
    // A failed QVERIFY in here returns from this lambda, not from the test function. Each case
    // builds its own theme and environment, so nothing of one picture carries over into the next.
    forEachScreenshotCase([&](bool dark, QSize size) {
      ThemeService theme;
      useScreenshotTheme(theme, dark);
      {
        RdtEnv env;
        RecordingNavigation nav(kRdtStack);
        QVERIFY(env.open(size));
        shots.grab(env.window.get(), QStringLiteral("page"), size, dark);
      }
      RdtEnv env;
      RegistrationDetailsSidebarBody* panel = env.openQuickView(std::nullopt, Id::ofInteger(42), nullptr, size);
      QVERIFY(panel);
      // The panel counts as visible as soon as it is shown; the extra time lets it settle before
      // the picture is taken.
      QTest::qWait(250);
      shots.grab(env.window.get(), QStringLiteral("quick-view"), size, dark);
      AppRightSidebar::dismiss(panel);
      QTest::qWait(300);
    });
    // Sets the light theme again, so that what runs later in this process does not depend on the
    // last case.
    ThemeService light;
    useScreenshotTheme(light, false);
  }
};

// The test class has Q_OBJECT inside a .cpp, so the generated .moc has to be included after the
// class, as below; without it the slots cannot be found and linking fails.
TAVORO_TEST_MAIN(TstRegistrationDetails)
#include "tst_registration_details.moc"
