// A customer's details page against the fake server, opened through the app's router: the tabs,
// title and pill by modules, a tab loading and refreshing by its index in the shown list, an edit
// in place sending one one-key PATCH with the other editors off meanwhile, a failed save keeping
// its editor open, "Resend QR" (the customer read again; a failure brings the button back), the
// profile card beside or above the cards with its picture fetched without the session's header,
// and pictures of the Information tab in both themes at both sizes.
#include "screens/admin/customers/customer_details/customer_details_screen.h"

#include "app/config/colors_config.h"
#include "app/config/timings.h"
#include "app/helpers/detached_task.h"
#include "app/router/app_router.h"
#include "app/services/network_image_loader.h"
#include "app/services/theme_service.h"
#include "app/services/user_messages.h"
#include "auth_test_env.h"
#include "locator.h"
#include "screens/admin/customers/customer_details/customer_details_view.h"
#include "screens/admin/customers/customer_details/customer_information_tab.h"
#include "screens/admin/customers/customers_screen.h"
#include "screens/admin/shared/details_page_frame.h"
#include "support/api_test_env.h"
#include "support/fake_rest_server.h"
#include "support/router_test_window.h"
#include "support/screenshots.h"
#include "test_registry.h"
#include "widgets/desktop/edit_in_place/desktop_edit_in_place_dialog_field.h"
#include "widgets/shared/app_bar/app_bar_breadcrumb.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/app_bar/app_refresh_action.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/detail/labeled_detail_row.h"
#include "widgets/shared/edit_in_place/edit_in_place_fields.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/navigation/tab_controller.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/skeleton_placeholder.h"
#include "widgets/shared/status_pill.h"
#include "shared/helpers/text_helper.h"
#include "widgets/shared/scroll/pull_to_refresh.h"
#include "widgets/shared/toaster.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QTimer>
#include <QHBoxLayout>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <memory>

using namespace tavoro;
using namespace tavoro::test;
using namespace std::chrono_literals;

namespace {

// The id 7 in these paths is the one in the default route of open() and in cdCustomer(). The same
// constants set the fake answers and count the hits, so the two can't drift apart.
const QByteArray kCdCustomerPath = "/admin/customers/7";
const QByteArray kCdResendPath = "/admin/customers/7/resend-qr";
const QByteArray kCdSubscriptionsPath = "/admin/customers/7/subscriptions/search";
// The desktop width leaves the Information tab at least 820 px, which cardsAndProfile() relies on
// for the wide layout. At the phone size the profile card and the breadcrumb are hidden.
const QSize kCdDesktop{1366, 768};
const QSize kCdPhone{390, 844};

// Builds the whole reply body, {"data": {"customer": {...}}}, from a full customer and the
// caller's changes. total_spent is text on purpose: "1234.5" has to come out on the page as
// 1,234.50.
Json cdCustomer(const Json& fields = Json::object()) {
  Json customer{{"id", 7},
                {"code", "C00000007"},
                {"name", "Ana Cruz"},
                {"email", "ana@example.com"},
                {"phone", "0917 555 0101"},
                {"address", "12 Mango Ave, Cebu City"},
                {"note", "Prefers morning pick-ups."},
                {"total_orders", 12},
                {"total_spent", "1234.5"},
                {"is_member", true},
                {"is_deleted", false},
                {"company", Json{{"id", 1}, {"name", "Tavoro Demo"}}},
                {"created_at", "2026-01-05T02:30:00Z"},
                {"updated_at", "2026-03-10T09:15:00Z"}};
  // The merge goes one level deep. A known key is replaced whole, nested object included, and a
  // new key such as "orvel" is added. A null is written as null and does not remove the key, so
  // {"email": nullptr} gives a customer with a null e-mail.
  for (const auto& [key, value] : fields.items()) customer[key] = value;
  return Json{{"data", Json{{"customer", customer}}}};
}

// Makes a small one-colour PNG in memory, so the picture test needs no file on disk. The buffer
// has to be open for writing before QImage can save into it.
QByteArray cdPng() {
  QImage image(40, 40, QImage::Format_ARGB32);
  image.fill(QColor(0xFF2E7D32));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// An admin signed in with a store, the modules given, the customer answered.
struct CustomerDetailsEnv {
  // Members are destroyed in reverse order, so the server, declared first, goes last and outlives
  // the session, window and router that may still talk to it. The timings override lasts as long
  // as the environment.
  FakeRestServer server;
  std::unique_ptr<AuthTestEnv> auth;
  std::unique_ptr<TimingsOverride> timings = std::make_unique<TimingsOverride>(instantOverlays());
  std::unique_ptr<QWidget> window;
  std::unique_ptr<AppRouter> router;
  QStringList toasts;

  // Prepares everything but the window: session, store, modules and default answers. A test
  // changes an answer by calling server.on() again for the same method and path, and does so
  // before open() when the first load has to see it.
  explicit CustomerDetailsEnv(const QStringList& modules, const Json& customer = cdCustomer()) {
    useApiBase(server.apiUrl());
    auth = std::make_unique<AuthTestEnv>();
    auth->auth().login(QStringLiteral("token"), false, {}, {}, userWith(QStringLiteral("admin")));
    auth->auth().setSelectedStore(Store::fromJson(Json{{"id", 5}, {"name", "Main Branch"}}), false);
    // The modules go in through a store option because they belong to the selected store. They
    // decide which tabs exist and whether the member pill and "Resend QR" are shown.
    AuthStoreOption option;
    option.effectiveModules = modules;
    auth->auth().applyModulesFromStoreOption(option, false);
    // The sink captures this environment, so it must be taken away again before the environment
    // dies; the destructor does that.
    UserMessages::connectSink([this](UserMessages::Kind, const QString& text) { toasts << text; });
    // The loader is shared by the whole process. Without this a picture kept from an earlier test
    // could be shown with no request reaching this server.
    NetworkImageLoader::instance()->clearMemoryCache();
    server.on("GET", kCdCustomerPath).reply(200, customer);
    // The list page under the details page loads too.
    server.on("POST", "/admin/customers/search")
        .reply(200, Json{{"data", Json{{"data", Json::array()}, {"total", 0}, {"page", 1}, {"last_page", 1}, {"limit", 20},
                                    {"has_next_page", false}, {"has_previous_page", false}}}});
  }
  // The router goes before the window it was opened with, and both go while the session and the
  // server still exist. The empty sink then drops the lambda holding `this`, so a later message
  // can't write to a dead list.
  ~CustomerDetailsEnv() {
    router.reset();
    window.reset();
    UserMessages::connectSink({});
  }

  // Opens the window at a route and returns the page's view, or null if the page never appears, so
  // callers check it first. It does not wait for the customer: a test can still catch the loading
  // state after it.
  CustomerDetailsView* open(QSize size, const QString& location = QStringLiteral("/pos/customers/7?name=Ana")) {
    if (!openRouterWindow(window, router, auth->auth(), size, location)) qWarning("test window not exposed");
    CustomerDetailsScreen* page = nullptr;
    if (!QTest::qWaitFor([&] { return (page = window->findChild<CustomerDetailsScreen*>()) != nullptr; })) return nullptr;
    return page->view();
  }
  // Waits for the customer to be on screen. The pointer is read again on each round, since the tab
  // makes new cards when the theme changes. After a timeout the last pointer seen is returned,
  // null if there were no cards.
  CustomerInformationCards* cards(CustomerDetailsView* view) const {
    CustomerInformationCards* found = nullptr;
    QTest::qWaitFor([&] {
      found = view->informationTab()->cards();
      return found && view->informationTab()->state() == CustomerInformationTab::State::cards;
    });
    return found;
  }
  // Picks by method alone, whatever the path, so a count of these also shows that no other PATCH
  // was sent.
  QList<RecordedRequest> patches() const {
    QList<RecordedRequest> found;
    for (const RecordedRequest& request : server.requests())
      if (request.method == "PATCH") found << request;
    return found;
  }
};

QString cdTitle(CustomerDetailsView* view) {
  // The skeleton carries the same object name as the title, so the type in findChild tells them
  // apart. While the skeleton is up this finds nothing and the result is an empty string.
  auto* title = view->findChild<AppBarTitle*>(QStringLiteral("customer_details_title"));
  return title ? title->titleLabel()->text() : QString();
}

// Gives the crumb labels from left to right, or an empty list while the bar has no breadcrumb.
QStringList cdCrumbs(CustomerDetailsView* view) {
  QStringList labels;
  if (AppBreadcrumb* crumbs = view->breadcrumb()->breadcrumb())
    for (const BreadcrumbItem& item : crumbs->items()) labels << item.label;
  return labels;
}

// Opens the field's desktop editor and types `text`.
EditInPlaceInputPopover* cdEdit(EditInPlaceDialogField* field, const QString& text) {
  // A field without a desktop editor gives null here, and so does a popover that never opens.
  // Callers verify the result before clicking "Save".
  DesktopEditInPlaceDialogField* desktop = field->desktopField();
  if (!desktop) return nullptr;
  desktop->openPopover();
  EditInPlaceInputPopover* popover = nullptr;
  if (!QTest::qWaitFor([&] { return (popover = desktop->inputPopover()) != nullptr; })) return nullptr;
  // The text replaces what the editor held and nothing is sent yet; the request starts when the
  // test clicks saveButton().
  popover->input()->setText(text);
  return popover;
}

}  // namespace

// Each test builds its own CustomerDetailsEnv, so answers, hit counts and toasts start afresh.
// Replies arrive through the event loop, hence the QTRY_ checks; a plain QCOMPARE is used where
// the value must already hold at that moment.
class TstCustomerDetailsScreen : public QObject {
  Q_OBJECT

 private slots:
  // Modules ["subscriptions"]: four tabs, the route's name at once, then the customer's with the
  // member pill, no "Resend QR"; the Subscriptions tab at index 2 loads its list, the refresh
  // action asks again, and the breadcrumb names the selected tab.
  void tabsTitleAndPillByModules() {
    CustomerDetailsEnv env({QStringLiteral("customers"), QStringLiteral("subscriptions")});
    // The delay leaves 300 ms in which the route's name is shown and the pill is still missing.
    // With an instant reply those first checks could come too late.
    env.server.on("GET", kCdCustomerPath).reply(200, cdCustomer()).delay(300ms);
    env.server.on("POST", kCdSubscriptionsPath).reply(200, Json{{"data", Json{{"data", Json::array()}, {"total", 0}}}});
    CustomerDetailsView* view = env.open(kCdDesktop);
    QVERIFY(view);
    QCOMPARE(view->tabs(), (QList<CustomerDetailsTab>{CustomerDetailsTab::information, CustomerDetailsTab::orders,
                                                      CustomerDetailsTab::membership, CustomerDetailsTab::reports}));
    // This name comes from "?name=Ana" in the route; the server's customer is called "Ana Cruz".
    QTRY_COMPARE(cdTitle(view), QStringLiteral("Ana"));
    QVERIFY(!view->findChild<StatusPill*>(QStringLiteral("customer_details_member_pill")));
    QVERIFY2(view->tag().startsWith(QStringLiteral("customer-details-7-")), qPrintable(view->tag()));
    QTRY_COMPARE(cdTitle(view), QStringLiteral("Ana Cruz"));
    QTRY_VERIFY(view->findChild<StatusPill*>(QStringLiteral("customer_details_member_pill")));
    QCOMPARE(view->findChild<StatusPill*>(QStringLiteral("customer_details_member_pill"))->label(), QStringLiteral("Member"));
    QVERIFY(!view->findChild<QWidget*>(QStringLiteral("customer_details_resend_qr")));
    QCOMPARE(env.server.hits("GET", kCdCustomerPath), 1);
    // On the first tab the trail ends with the customer. Another tab adds its own name as a third
    // crumb.
    QTRY_COMPARE(cdCrumbs(view), (QStringList{"Customers", "Ana Cruz"}));

    // Indexes count the shown tabs: 0 information, 1 orders, 2 membership, 3 reports. A tab hidden
    // by the modules would shift those after it, which is why the selected tab is checked too.
    view->tabController()->setIndex(2);
    QTRY_COMPARE(env.server.hits("POST", kCdSubscriptionsPath), 1);
    QTRY_COMPARE(cdCrumbs(view), (QStringList{"Customers", "Ana Cruz", "Subscriptions"}));
    QCOMPARE(view->selectedTab(), CustomerDetailsTab::membership);
    view->tabController()->setIndex(0);
    view->tabController()->setIndex(2);
    // Nothing can be waited for when no request is expected, so a fixed pause gives an unwanted
    // one time to reach the server. Without it the count would be 1 even if a second load were on
    // its way.
    QTest::qWait(100);
    QCOMPARE(env.server.hits("POST", kCdSubscriptionsPath), 1);  // loaded once
    QVERIFY(view->refreshAction()->rendersContent());
    // Refresh acts on the selected tab only: the subscriptions count goes from 1 to 2 while the
    // customer has still been read once.
    QTest::mouseClick(view->refreshAction()->button(), Qt::LeftButton);
    QTRY_COMPARE(env.server.hits("POST", kCdSubscriptionsPath), 2);
    QCOMPARE(env.server.hits("GET", kCdCustomerPath), 1);
    // The customer crumb leads back to the first tab.
    view->breadcrumb()->breadcrumb()->items().at(1).onTap();
    QTRY_COMPARE(view->tabController()->index(), 0);

    // The controller lives as long as the page.
    const QString tag = view->tag();
    // The controller is registered under the page's tag, so the lookup must give the very object
    // the view uses.
    QCOMPARE(Locator::instance().find<CustomerDetailsController>(tag), view->controller());
    // Leaving the page destroys the view, so from here on only the copied tag is used.
    env.router->pop();
    QTRY_COMPARE(env.router->currentLocation(), CustomersScreen::basePath);
    QTRY_VERIFY(!Locator::instance().isRegistered<CustomerDetailsController>(tag));
  }

  // Without a name in the route the title is the skeleton until the customer arrives; a blank
  // name reads "Customer Details"; neither membership module: no pill, three tabs.
  void titleSkeletonWithoutAName() {
    CustomerDetailsEnv env({QStringLiteral("customers")}, cdCustomer(Json{{"name", "  "}, {"is_member", false}}));
    // This answer replaces the one passed to the environment, so the customer served has is_member
    // true. The missing pill at the end is therefore due to the modules and not to the flag.
    env.server.on("GET", kCdCustomerPath).reply(200, cdCustomer(Json{{"name", "  "}})).delay(300ms);
    CustomerDetailsView* view = env.open(kCdDesktop, QStringLiteral("/pos/customers/7"));
    QVERIFY(view);
    QCOMPARE(view->tabs().size(), 3);
    // The skeleton is found under the title's object name but by its own type, which shows that it
    // stands in the title's place.
    QTRY_VERIFY(view->findChild<SkeletonPlaceholder*>(QStringLiteral("customer_details_title")));
    QTRY_COMPARE(view->informationTab()->state(), CustomerInformationTab::State::skeleton);
    // mkpath() also succeeds when the folder is already there, so the tests that take pictures can
    // run in any order.
    QVERIFY(QDir(QCoreApplication::applicationDirPath()).mkpath(QStringLiteral("screenshots")));
    Screenshots{QStringLiteral("customer-details")}.grab(env.window.get(), QStringLiteral("loading"), kCdDesktop, false);
    // The name "  " counts as blank, so the fallback text is shown instead of an empty title.
    QTRY_COMPARE(cdTitle(view), QStringLiteral("Customer Details"));
    QVERIFY(!view->findChild<StatusPill*>(QStringLiteral("customer_details_member_pill")));
  }

  // A failed load shows its text with "Retry", which reads the customer again; a pull on the
  // cards reads it again too and keeps the cards on screen meanwhile.
  void loadErrorRetryAndPullToRefresh() {
    CustomerDetailsEnv env({QStringLiteral("customers")});
    env.server.on("GET", kCdCustomerPath).reply(500, Json{{"message", "Server error"}});
    CustomerDetailsView* view = env.open(kCdDesktop);
    QVERIFY(view);
    CustomerInformationTab* tab = view->informationTab();
    QTRY_COMPARE(tab->state(), CustomerInformationTab::State::error);
    QWidget* errorPage = tab->findChild<QWidget*>(QStringLiteral("customer_information_error"));
    QVERIFY(errorPage);
    // The text expected is the controller's fixed message, not the "Server error" sent in the
    // reply.
    QVERIFY(errorPage->findChild<QLabel*>() &&
            errorPage->findChild<QLabel*>()->text() == CustomerDetailsController::kDetailsFailed);
    // The answer is changed before the click so that the retry succeeds. The count of 2 below is
    // the failed load plus this one.
    env.server.on("GET", kCdCustomerPath).reply(200, cdCustomer()).delay(300ms);
    auto* retry = errorPage->findChild<QAbstractButton*>(QStringLiteral("details_retry"));
    QVERIFY(retry);
    QTest::mouseClick(retry, Qt::LeftButton);
    QTRY_COMPARE(env.server.hits("GET", kCdCustomerPath), 2);
    QTRY_COMPARE(tab->state(), CustomerInformationTab::State::cards);

    env.server.on("GET", kCdCustomerPath).reply(200, cdCustomer(Json{{"name", "Ana Reyes"}})).delay(300ms);
    // The pull is started from the event loop and runs detached, so the test can go on and look at
    // the tab while the request is pending. With the tab as context the call is dropped if the tab
    // is gone first.
    QTimer::singleShot(0, tab, [tab] { runDetached(tab->pullToRefresh()->run(), QStringLiteral("pulling in a test")); });
    QTRY_COMPARE(env.server.hits("GET", kCdCustomerPath), 3);
    // Checked as soon as the third request is seen, with its reply held for 300 ms: the tab must
    // not have gone back to the skeleton.
    QCOMPARE(tab->state(), CustomerInformationTab::State::cards);
    QTRY_COMPARE(tab->cards()->nameField()->params().value, QStringLiteral("Ana Reyes"));
    QTRY_COMPARE(cdTitle(view), QStringLiteral("Ana Reyes"));
  }

  // An e-mail edit sends {"email": …} alone and the other editors are off until it ends; the
  // answered customer is shown. Clearing the e-mail sends an empty text; a reply without the
  // customer reads it again; a blank name sends nothing.
  void editInPlaceSendsOneKey() {
    CustomerDetailsEnv env({QStringLiteral("customers"), QStringLiteral("membership_plans")});
    // The long delay keeps the save pending while the other editors are checked to be off.
    env.server.on("PATCH", kCdCustomerPath).reply(200, cdCustomer(Json{{"email", "ana.cruz@example.com"}})).delay(400ms);
    CustomerDetailsView* view = env.open(kCdDesktop);
    QVERIFY(view);
    CustomerInformationCards* cards = env.cards(view);
    QVERIFY(cards);
    QCOMPARE(cards->emailField()->params().value, QStringLiteral("ana@example.com"));
    EditInPlaceInputPopover* popover = cdEdit(cards->emailField(), QStringLiteral("  ana.cruz@example.com "));
    QVERIFY(popover);
    QTest::mouseClick(popover->saveButton(), Qt::LeftButton);
    QTRY_COMPARE(env.patches().size(), 1);
    QCOMPARE(env.patches().first().path, kCdCustomerPath);
    // dump() writes compact JSON, so comparing the whole text proves both the value and that no
    // other key was sent.
    QCOMPARE(env.patches().first().json().dump(), std::string(R"({"email":"ana.cruz@example.com"})"));
    // Only the first field is waited for. The rest are then checked without waiting, so all of
    // them must be off during the same save.
    QTRY_VERIFY(!cards->nameField()->params().enabled);
    for (EditInPlaceDialogField* field : {cards->nameField(), cards->phoneField(), cards->addressField(), cards->notesField()})
      QVERIFY2(!field->params().enabled, qPrintable(field->objectName()));
    QTRY_COMPARE(cards->emailField()->params().value, QStringLiteral("ana.cruz@example.com"));
    QTRY_VERIFY(cards->nameField()->params().enabled);
    QTRY_VERIFY(!cards->emailField()->desktopField()->popover()->isOpen());

    // A cleared e-mail is sent as "" but answered as null, and the field has to show that null as
    // empty text.
    env.server.on("PATCH", kCdCustomerPath).reply(200, cdCustomer(Json{{"email", nullptr}}));
    popover = cdEdit(cards->emailField(), QString());
    QVERIFY(popover);
    QTest::mouseClick(popover->saveButton(), Qt::LeftButton);
    QTRY_COMPARE(env.patches().size(), 2);
    QCOMPARE(env.patches().last().json().dump(), std::string(R"({"email":""})"));
    QTRY_COMPARE(cards->emailField()->params().value, QString());
    QTRY_VERIFY(!cards->emailField()->desktopField()->popover()->isOpen());

    // A success without the customer in the reply: the customer is read again.
    env.server.on("PATCH", kCdCustomerPath).reply(200, Json{{"message", "Customer updated"}, {"data", Json::object()}});
    // The new address is now in the GET answer only. Together with the count of one more read,
    // this shows that the page asked again after a PATCH reply that held no customer.
    env.server.on("GET", kCdCustomerPath).reply(200, cdCustomer(Json{{"address", "8 Acacia St"}}));
    // Earlier steps have already read the customer, so the check is made against the count at this
    // point.
    const int reads = env.server.hits("GET", kCdCustomerPath);
    popover = cdEdit(cards->addressField(), QStringLiteral("8 Acacia St"));
    QVERIFY(popover);
    QTest::mouseClick(popover->saveButton(), Qt::LeftButton);
    QTRY_COMPARE(env.patches().size(), 3);
    QCOMPARE(env.patches().last().json().dump(), std::string(R"({"address":"8 Acacia St"})"));
    QTRY_COMPARE(env.server.hits("GET", kCdCustomerPath), reads + 1);
    QTRY_COMPARE(cards->addressField()->params().value, QStringLiteral("8 Acacia St"));

    // Three spaces are trimmed to nothing. The editor itself reports the error, and the PATCH
    // count stays at the 3 from the edits above.
    popover = cdEdit(cards->nameField(), QStringLiteral("   "));
    QVERIFY(popover);
    QTest::mouseClick(popover->saveButton(), Qt::LeftButton);
    QTest::qWait(100);
    QCOMPARE(popover->input()->errorText(), QStringLiteral("Name is required"));
    QCOMPARE(env.patches().size(), 3);
  }

  // A failed save: the editor stays open with the typed text and usable, the customer as it was.
  void failedSaveKeepsTheEditorOpen() {
    CustomerDetailsEnv env({QStringLiteral("customers")});
    env.server.on("PATCH", kCdCustomerPath).reply(422, Json{{"message", "Phone already used"}});
    CustomerDetailsView* view = env.open(kCdDesktop);
    QVERIFY(view);
    CustomerInformationCards* cards = env.cards(view);
    QVERIFY(cards);
    EditInPlaceInputPopover* popover = cdEdit(cards->phoneField(), QStringLiteral("0917 000 1111"));
    QVERIFY(popover);
    QTest::mouseClick(popover->saveButton(), Qt::LeftButton);
    QTRY_COMPARE(env.patches().size(), 1);
    QCOMPARE(env.patches().first().json().dump(), std::string(R"({"phone":"0917 000 1111"})"));
    // The request being seen does not mean that its reply was handled. Waiting for the editor to
    // stop being busy makes the checks below look at the state after the failure.
    QTRY_VERIFY(!popover->isBusy());
    QTRY_VERIFY(cards->nameField()->params().enabled);
    QVERIFY(cards->phoneField()->desktopField()->popover()->isOpen());
    // It must be the same popover, not a new one opened in its place, as a new one would lose the
    // typed text.
    QCOMPARE(cards->phoneField()->desktopField()->inputPopover(), popover);
    QCOMPARE(popover->text(), QStringLiteral("0917 000 1111"));
    QVERIFY(popover->saveButton()->isEnabled());
    QCOMPARE(cards->phoneField()->params().value, QStringLiteral("0917 555 0101"));
    // Comparing the whole list shows that the server's message was given once and nothing else was
    // reported.
    QCOMPARE(env.toasts, QStringList{QStringLiteral("Phone already used")});
  }

  // "Resend QR": a spinner while the POST runs, then the customer read again and the button back;
  // a failure brings the button back without a read.
  void resendQr() {
    CustomerDetailsEnv env({QStringLiteral("customers"), QStringLiteral("membership_plans")});
    // The delay keeps the POST pending long enough for the spinner to be found.
    env.server.on("POST", kCdResendPath).reply(200, Json{{"message", "QR sent"}, {"data", Json::object()}}).delay(300ms);
    CustomerDetailsView* view = env.open(kCdDesktop);
    QVERIFY(view);
    QWidget* button = nullptr;
    // The assignment is inside the condition, so each try looks the button up again. It appears
    // only at some point after the page has opened.
    QTRY_VERIFY((button = view->findChild<QWidget*>(QStringLiteral("customer_details_resend_qr"))) && button->isVisible());
    QCOMPARE(button->toolTip(), QStringLiteral("Resend QR"));
    QTest::mouseClick(static_cast<CompactIconButton*>(button), Qt::LeftButton);
    QTRY_VERIFY(view->findChild<QWidget*>(QStringLiteral("customer_details_resending_qr")));
    QTRY_COMPARE(env.server.hits("POST", kCdResendPath), 1);
    // Two reads: the one on opening the page and the one after the successful resend.
    QTRY_COMPARE(env.server.hits("GET", kCdCustomerPath), 2);
    QTRY_VERIFY(view->findChild<QWidget*>(QStringLiteral("customer_details_resend_qr")));
    QTRY_VERIFY(!view->findChild<QWidget*>(QStringLiteral("customer_details_resending_qr")));

    env.server.on("POST", kCdResendPath).reply(500, Json{{"message", "Mail server down"}});
    // The spinner took the button's place meanwhile, so the old pointer may no longer be valid and
    // the button is looked up again.
    QTRY_VERIFY((button = view->findChild<QWidget*>(QStringLiteral("customer_details_resend_qr"))) && button->isVisible());
    QTest::mouseClick(static_cast<CompactIconButton*>(button), Qt::LeftButton);
    QTRY_COMPARE(env.server.hits("POST", kCdResendPath), 2);
    QTRY_VERIFY((button = view->findChild<QWidget*>(QStringLiteral("customer_details_resend_qr"))) && button->isVisible());
    QVERIFY(!view->findChild<QWidget*>(QStringLiteral("customer_details_resending_qr")));
    QTest::qWait(100);
    // After the pause the count is still 2, so the failed resend led to no read.
    QCOMPARE(env.server.hits("GET", kCdCustomerPath), 2);
    QCOMPARE(env.toasts.last(), QStringLiteral("Mail server down"));
  }

  // The cards' texts, the Orvel card, the profile card beside the cards on a wide tab (its
  // picture fetched without the session's header) and above them on a narrower one; a picture
  // that fails keeps the initials; no profile card on a phone.
  void cardsAndProfile() {
    CustomerDetailsEnv env({QStringLiteral("customers")});
    // The picture comes from the same server as the API. The missing header checked below is thus
    // not just the result of a different host.
    env.server.on("GET", "/avatars/ana.png").replyRaw(200, cdPng(), "image/png");
    // The Orvel data is incomplete on purpose, since gaps are shown in different ways: no city or
    // province gives "-", a null joined_at gives "—", and a missing name leaves its row out.
    env.server.on("GET", kCdCustomerPath)
        .reply(200, cdCustomer(Json{{"orvel", Json{{"username", "anacruz"}, {"avatar_url", env.server.apiUrl().toStdString() + "/avatars/ana.png"}, {"joined_at", nullptr}}}}));
    CustomerDetailsView* view = env.open(kCdDesktop);
    QVERIFY(view);
    CustomerInformationCards* cards = env.cards(view);
    QVERIFY(cards);
    // The text "1234.5" gets a thousands separator and two decimals, after the currency symbol.
    QCOMPARE(cards->totalSpentRow()->value(), TextHelper::currencySymbol() + QStringLiteral("1,234.50"));
    QCOMPARE(cards->totalOrdersRow()->value(), QStringLiteral("12"));
    QCOMPARE(cards->companyRow()->value(), QStringLiteral("Tavoro Demo"));
    QCOMPARE(static_cast<StatusPill*>(cards->statusPill())->label(), QStringLiteral("Active"));
    QVERIFY(cards->orvelCard());
    QCOMPARE(cards->orvelCard()->findChild<LabeledDetailRow*>(QStringLiteral("customer_orvel_username"))->value(),
             QStringLiteral("@anacruz"));
    QCOMPARE(cards->orvelCard()->findChild<LabeledDetailRow*>(QStringLiteral("customer_orvel_location"))->value(),
             QStringLiteral("-"));
    QCOMPARE(cards->orvelCard()->findChild<LabeledDetailRow*>(QStringLiteral("customer_orvel_since"))->value(),
             QStringLiteral("—"));
    QVERIFY(!cards->orvelCard()->findChild<LabeledDetailRow*>(QStringLiteral("customer_orvel_name")));

    CustomerProfileCard* profile = cards->profileCard();
    QVERIFY(profile->isVisible());
    // The layout turns wide at 820 px of the tab's own width, not the window's, so this is checked
    // before isWide().
    QVERIFY(view->informationTab()->width() >= 820);
    QVERIFY(cards->isWide());
    QCOMPARE(profile->width(), 300);
    QVERIFY(profile->geometry().right() < cards->findChild<QWidget*>(QStringLiteral("customer_info_column"))->geometry().left());
    // "Ana Cruz" gives "AC". The initials can be read whether or not the picture has loaded.
    QCOMPARE(profile->picture()->initials(), QStringLiteral("AC"));
    QTRY_VERIFY(profile->picture()->showsImage());
    QCOMPARE(profile->captionLabel()->text(), QStringLiteral("Photo from Orvel"));
    RecordedRequest picture;
    // If no request matches, `picture` stays as it was made and the method check below fails, so a
    // missing fetch can't pass as one without the header.
    for (const RecordedRequest& request : env.server.requests())
      if (request.path == "/avatars/ana.png") picture = request;
    QCOMPARE(picture.method, QByteArray("GET"));
    QVERIFY(!picture.hasHeader("Authorization"));

    // A tab narrower than 820 px with desktop chrome: the profile card (320) above the cards.
    QWidget narrow;
    auto* row = new QHBoxLayout(&narrow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // The fixed rail takes 300 of the 1100 px. With no margins or spacing the tab gets 800, just
    // under the 820 needed for the wide layout.
    auto* rail = new QWidget();
    rail->setFixedWidth(300);
    row->addWidget(rail);
    // This tab stands outside the router, so the test gives it a controller of its own. It still
    // reads customer 7 from the same fake server.
    CustomerDetailsController controller(QStringLiteral("7"));
    auto* tab = new CustomerInformationTab(&controller, QColor(0xFF1B4444), Qt::black, Qt::gray, true);
    row->addWidget(tab, 1);
    narrow.resize(1100, 768);
    narrow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&narrow));
    // The load starts here, once the window is exposed and the tab has its real width. The tab is
    // handed over in a QPointer, which turns null if the tab is destroyed.
    controller.init(QPointer<QObject>(tab));
    QTRY_VERIFY(tab->cards());
    QCOMPARE(tab->width(), 800);
    QTRY_VERIFY(!tab->cards()->isWide());
    profile = tab->cards()->profileCard();
    QTRY_COMPARE(profile->width(), 320);
    QVERIFY(profile->isVisible());
    QVERIFY(profile->geometry().bottom() < tab->cards()->findChild<QWidget*>(QStringLiteral("customer_info_column"))->geometry().top());
  }

  // A picture answered with 404 leaves the initials in place, and on a phone the profile card
  // exists but is hidden, as are the breadcrumb and the refresh action.
  void failedPictureKeepsTheInitialsAndPhoneHasNoProfile() {
    CustomerDetailsEnv env({QStringLiteral("customers")});
    env.server.on("GET", "/avatars/gone.png").reply(404, Json{{"message", "Not found"}});
    env.server.on("GET", kCdCustomerPath)
        .reply(200, cdCustomer(Json{{"orvel", Json{{"avatar_url", env.server.apiUrl().toStdString() + "/avatars/gone.png"}}}}));
    CustomerDetailsView* view = env.open(kCdDesktop);
    QVERIFY(view);
    CustomerInformationCards* cards = env.cards(view);
    QVERIFY(cards);
    // Seeing the request is not enough, as the 404 still has to be handled. The pause after it
    // gives a wrongly shown picture time to appear.
    QTRY_COMPARE(env.server.hits("GET", "/avatars/gone.png"), 1);
    QTest::qWait(100);
    QVERIFY(!cards->profileCard()->picture()->showsImage());
    QCOMPARE(cards->profileCard()->picture()->initials(), QStringLiteral("AC"));

    // The second environment sets the API base and the message sink to its own, so from here on
    // only the phone's page is used, and `view` and `cards` are pointed at it.
    CustomerDetailsEnv phone({QStringLiteral("customers")});
    view = phone.open(kCdPhone);
    QVERIFY(view);
    cards = phone.cards(view);
    QVERIFY(cards);
    QVERIFY(!cards->profileCard()->isVisible());
    QVERIFY(!view->breadcrumb()->isVisible());
    QVERIFY(!view->refreshAction()->rendersContent());
  }

  // A change of theme makes the cards again in the new colours, with the customer kept.
  void themeChangeRecolours() {
    // Made before the environment so that it outlives the page that follows it.
    ThemeService theme;
    useScreenshotTheme(theme, false);
    CustomerDetailsEnv env({QStringLiteral("customers")});
    CustomerDetailsView* view = env.open(kCdDesktop);
    QVERIFY(view);
    // The QPointer turns null when the cards are deleted, which is how the test knows that they
    // were made again and not just restyled.
    QPointer<CustomerInformationCards> light = env.cards(view);
    QVERIFY(light);
    theme.toggleTheme();
    QTRY_VERIFY(!light);
    CustomerInformationCards* dark = env.cards(view);
    QVERIFY(dark);
    QCOMPARE(dark->codeRow()->value(), QStringLiteral("C00000007"));
    // name(HexArgb) gives "#AARRGGBB", and mid(3) drops the "#" and the alpha: "#ff112233" becomes
    // "112233". The match then works whether or not the style sheet writes the alpha.
    QVERIFY2(dark->codeRow()->valueView()->styleSheet().contains(ColorsConfig::dynamicTextPrimary().name(QColor::HexArgb).mid(3)),
             qPrintable(dark->codeRow()->valueView()->styleSheet()));
    // Still one read, so the new cards were filled from the customer already held.
    QCOMPARE(env.server.hits("GET", kCdCustomerPath), 1);
    useScreenshotTheme(theme, false);
  }

  // Pictures of the Information tab, desktop and phone, light and dark
  // (build/tests/customers/screenshots).
  void screenshotsOfBothThemes() {
    QVERIFY(QDir(QCoreApplication::applicationDirPath()).mkpath(QStringLiteral("screenshots")));
    const Screenshots shots{QStringLiteral("customer-details")};
    // Two themes, two sizes and two scroll positions give eight pictures. The theme is set before
    // the page is built, and each size gets a new environment.
    for (const bool dark : {false, true}) {
      ThemeService theme;
      useScreenshotTheme(theme, dark);
      for (const QSize size : {kCdDesktop, kCdPhone}) {
        // With these modules the pictures include the membership tab, the member pill and "Resend
        // QR".
        CustomerDetailsEnv env({QStringLiteral("customers"), QStringLiteral("membership_plans"), QStringLiteral("subscriptions")});
        env.server.on("GET", kCdCustomerPath)
            .reply(200, cdCustomer(Json{{"orvel", Json{{"username", "anacruz"}, {"name", "Ana C."}, {"city", "Cebu City"},
                                                     {"province", "Cebu"}, {"joined_at", "2025-06-01T04:00:00Z"}}}}));
        CustomerDetailsView* view = env.open(size);
        QVERIFY(view);
        QVERIFY(env.cards(view));
        shots.grab(env.window.get(), QStringLiteral("information"), size, dark);
        QScrollBar* scroll = view->informationTab()->cardsArea()->verticalScrollBar();
        // Scrolling to the end brings the lower cards into the second picture. If everything fits,
        // the maximum is 0 and nothing moves.
        scroll->setValue(scroll->maximum());
        shots.grab(env.window.get(), QStringLiteral("information-end"), size, dark);
      }
    }
  }
};

// The .moc include below is needed because a class with Q_OBJECT is defined in a .cpp file;
// without it the class's meta-object would be missing and the program would not link.
TAVORO_TEST_MAIN(TstCustomerDetailsScreen)
#include "tst_customer_details_screen.moc"
