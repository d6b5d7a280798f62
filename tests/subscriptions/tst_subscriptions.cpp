// The member subscriptions against the fake server:
//   - the status display rule;
//   - both REST calls' answers and failures;
//   - the list page on desktop and phone sizes: first bodies, the status filter, a sort, the
//     cells and cards, a row opening the quick view that reads the subscription again, the
//     details path;
//   - the subscription's page: loaded, not found and failed, its cards' rows, and screenshots.
#include "screens/admin/subscriptions/subscription_details/subscription_details_screen.h"
#include "screens/admin/subscriptions/subscriptions_api.h"
#include "screens/admin/subscriptions/subscriptions_models.h"
#include "screens/admin/subscriptions/subscriptions_screen.h"
#include "screens/admin/subscriptions/widgets/subscription_card.h"

#include "app/services/theme_service.h"
#include "app/services/user_messages.h"
#include "auth_test_env.h"
#include "screens/admin/shared/catalog_list_screen.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "support/screenshots.h"
#include "test_registry.h"
#include "widgets/desktop/datatable/app_data_table.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/cards/catalog_list_item_delegate.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/detail/labeled_detail_row.h"
#include "widgets/shared/responsive_host.h"
#include "widgets/shared/status_pill.h"
#include "widgets/shared/toaster.h"

#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// Shared by the fake route, the hit counter and the body filter, so the three cannot drift apart.
const QByteArray kSubsSearchPath = "/admin/member-subscriptions/search";
// The size decides which view the screen's host builds, so a test that casts to the phone or the
// table view must open its window at the matching size.
const QSize kSubsPhoneSize{390, 844};
const QSize kSubsDesktopSize{1366, 768};

// Parses and dumps the text again, so an expected body gets the same spacing as the ones from
// bodiesOf() and the two can be compared as bytes.
QByteArray subsJson(const char* text) { return QByteArray::fromStdString(Json::parse(text).dump()); }

// The first row is complete; the second is sparse on purpose: an empty status, a string where
// auto_renew should be a boolean, an empty customer name, and neither plan nor dates. It drives
// the fallback texts. The tests of a single subscription take the first row as their record.
Json subsRows() {
  return Json::array({
      Json{{"id", 7},
           {"status", "active"},
           {"auto_renew", true},
           {"payment_reference", "SUB-01001"},
           {"started_at", "2025-02-01T10:00:00Z"},
           {"expires_at", "2025-03-03T10:00:00Z"},
           {"customer", Json{{"id", 1}, {"name", "Jordan Rivera"}, {"code", "C00000001"}}},
           {"plan", Json{{"id", 1}, {"name", "Monthly Access"}, {"code", "MP-MONTH"}, {"price", "29.00"},
                         {"currency", "PHP"}, {"billing_interval", "Monthly"}}}},
      Json{{"id", 8}, {"status", ""}, {"auto_renew", "yes"}, {"customer", Json{{"id", 2}, {"name", ""}}}},
  });
}

// A signed-in admin, every toast collected.
struct SubsEnv {
  // Declared first and so destroyed last: the server is still there while the auth environment is
  // torn down.
  FakeRestServer server;
  // A pointer, so that the constructor can point the REST base at the fake server before the auth
  // environment is created.
  std::unique_ptr<AuthTestEnv> auth;
  QStringList messages;

  // The order matters: first the API base, then the session, then an empty toast history, so that
  // only messages raised after the login are counted. A base that was not taken only warns, since
  // a QVERIFY here would leave the constructor and not the test.
  SubsEnv() {
    if (!useApiBase(server.apiUrl())) qWarning("the REST base was not taken");
    auth = std::make_unique<AuthTestEnv>();
    auth->auth().login(QStringLiteral("token"), false, {}, {}, userWith(QStringLiteral("admin")));
    Toaster::clearHistory();
    // The sink keeps a pointer to this object, so a SubsEnv must stay where it was built.
    UserMessages::connectSink([this](UserMessages::Kind, const QString& text) { messages << text; });
  }
  // Takes the sink out again, because a message sent later would otherwise write into a destroyed
  // list.
  ~SubsEnv() { UserMessages::connectSink({}); }
  // Answers each search with the same rows as the one and only page, whatever filter or sort was
  // sent. Tests of filters and sorts therefore look at the request bodies, not at the rows shown.
  void serve(const Json& rows) {
    server.on("POST", kSubsSearchPath)
        .reply(200, Json{{"data", Json{{"data", rows}, {"total", int(rows.size())}, {"page", 1}, {"last_page", 1},
                                       {"limit", 20}, {"has_next_page", false}, {"has_previous_page", false}}}});
  }
  int searches() const { return server.hits("POST", kSubsSearchPath); }
  // Keeps the server's order of requests, which lets a test compare a whole sequence of searches
  // with one list.
  QList<QByteArray> bodiesOf(const QByteArray& method, const QByteArray& path) const {
    QList<QByteArray> bodies;
    for (const RecordedRequest& request : server.requests())
      if (request.method == method && request.path == path) bodies << QByteArray::fromStdString(request.json().dump());
    return bodies;
  }
  // Joins the toasts from the history with the texts caught by the sink, the history first. The
  // result is not in order of time, so the tests only ask whether it contains a text.
  QStringList toasts() const {
    QStringList all;
    for (const Toaster::Toast& toast : Toaster::history()) all << toast.message;
    return all + messages;
  }
};

// A shown top-level window of `size` holding `page`.
struct SubsWindow {
  // Owns the page shown in it. The tests declare it after SubsEnv, so the page is destroyed while
  // the server and the session still exist.
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();

  explicit SubsWindow(QSize size) {
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    window->resize(size);
  }
  // Adding the page to the layout makes the window its parent. The page is returned with its own
  // type, so a test can create and show it in one expression. Waiting for exposure matters for the
  // later clicks and visibility checks.
  template <typename Page>
  Page* show(Page* page) {
    window->layout()->addWidget(page);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) qWarning("test window not exposed");
    return page;
  }
};

SubscriptionsScreen* subsOpenList(SubsWindow& window, SubsEnv& env) {
  auto* screen = window.show(new SubscriptionsScreen(window.window.get()));
  // Both conditions are needed: before the first request has gone out the controller may not be
  // loading yet, and once the request has arrived the answer is still to be handled. A timeout
  // only warns; the test's own checks then fail.
  if (!QTest::qWaitFor([&] { return env.searches() >= 1 && !screen->controller()->isLoading(); }))
    qWarning("the subscriptions did not load");
  return screen;
}

DatatableCell subsCellAt(SubscriptionsTableView* view, int row, int column) {
  // Reads the cell from the model, not from painted pixels. An index outside the table gives an
  // invalid variant and so a default cell with empty texts.
  return view->table()->body()->model()->index(row, column).data(datatableCellRole).value<DatatableCell>();
}

// Every row of the card as "label=value", cards in order, "|" between cards.
QString subsCardRows(const subscriptions::SubscriptionDetailsView* view) {
  QStringList cards;
  for (SectionCard* card : view->cards()) {
    QStringList rows;
    for (LabeledDetailRow* row : card->findChildren<LabeledDetailRow*>())
      rows << row->labelView()->text().remove(QRegularExpression(QStringLiteral("<[^>]*>"))) + u'=' + row->value();
    cards << card->titleLabel()->text() + u':' + rows.join(u',');
  }
  return cards.join(u'|');
}

}  // namespace

// Each test builds its own SubsEnv and window on the stack, so the class holds no state. A test
// sets its routes first, opens a screen, waits for the load and then checks three things: the
// bodies sent, the texts shown and the messages raised.
class TstSubscriptions : public QObject {
  Q_OBJECT

 private slots:
  // The toast history is shared by the whole process, so it is emptied after each test as well as
  // when a SubsEnv is built.
  void cleanup() { Toaster::clearHistory(); }

  void statusInfoFromRaw_data() {
    // An optional, because a status that is missing and one that is empty are different inputs,
    // though both have to end as "Unknown" in the neutral tone.
    QTest::addColumn<std::optional<QString>>("raw");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("tone");
    QTest::newRow("lower") << std::optional<QString>(QStringLiteral("active")) << QStringLiteral("Active")
                           << int(StatusTone::success);
    QTest::newRow("title") << std::optional<QString>(QStringLiteral("Active")) << QStringLiteral("Active")
                           << int(StatusTone::success);
    // Spaces are trimmed and the case is ignored before the status is matched: "  Cancelled "
    // becomes "Cancelled" with the danger tone.
    QTest::newRow("padded") << std::optional<QString>(QStringLiteral("  Cancelled ")) << QStringLiteral("Cancelled")
                            << int(StatusTone::danger);
    QTest::newRow("upper") << std::optional<QString>(QStringLiteral("PENDING")) << QStringLiteral("Pending")
                           << int(StatusTone::warning);
    // The label is built from the raw text: the underscore becomes a space and each word gets a
    // capital. The tone is taken from the palette rather than written out, so the row checks that
    // such a status follows the palette, not which tone that is.
    QTest::newRow("snake") << std::optional<QString>(QStringLiteral("past_due")) << QStringLiteral("Past Due")
                           << int(StatusPalette::fromLabel(QStringLiteral("past_due")));
    QTest::newRow("empty") << std::optional<QString>(QString()) << QStringLiteral("Unknown") << int(StatusTone::neutral);
    QTest::newRow("blank") << std::optional<QString>(QStringLiteral("   ")) << QStringLiteral("Unknown")
                           << int(StatusTone::neutral);
    QTest::newRow("missing") << std::optional<QString>() << QStringLiteral("Unknown") << int(StatusTone::neutral);
  }
  void statusInfoFromRaw() {
    QFETCH(std::optional<QString>, raw);
    const SubscriptionStatusInfo info = SubscriptionStatusInfo::fromRaw(raw);
    // QTEST compares with the named column of the current row, which is why label and tone are not
    // fetched above.
    QTEST(info.label, "label");
    QTEST(int(info.tone), "tone");
  }

  // The single read: "subscription" decoded, none without it or on a 401, a throw on a failure;
  // the search fails on a 401 as on any failure.
  void apiAnswersAndFailures() {
    SubsEnv env;
    QObject context;
    // Each id has its own fixed answer: 7 a full record, 8 a success without a subscription, 9 a
    // server failure. The three reads can then follow each other without changing a route.
    env.server.on("GET", "/admin/member-subscriptions/7")
        .reply(200, Json{{"data", Json{{"subscription", subsRows()[0]}}}});
    env.server.on("GET", "/admin/member-subscriptions/8").reply(200, Json{{"data", Json::object()}});
    env.server.on("GET", "/admin/member-subscriptions/9").reply(500, Json{{"message", "Server down"}});
    auto found = awaitTask(SubscriptionsApi::getSubscriptionById(&context, QStringLiteral("7")));
    // Two layers are checked: the outer value says that the task returned, the inner one that a
    // subscription was in the answer. For id 8 the outer is set and the inner empty; for id 9
    // there is an error instead.
    QVERIFY(found.finished && !found.error && found.value && *found.value);
    QCOMPARE((*found.value)->customer->name, std::optional<QString>(QStringLiteral("Jordan Rivera")));
    auto missing = awaitTask(SubscriptionsApi::getSubscriptionById(&context, QStringLiteral("8")));
    QVERIFY(missing.finished && !missing.error && missing.value && !*missing.value);
    auto failed = awaitTask(SubscriptionsApi::getSubscriptionById(&context, QStringLiteral("9")));
    QVERIFY(failed.finished && failed.error);
    // The caller gets an error and the user still sees the server's own text. It is polled because
    // the message may come after the task has ended.
    QTRY_VERIFY(env.toasts().contains(QStringLiteral("Server down")));

    env.server.on("POST", kSubsSearchPath).reply(401, Json{{"message", "Unauthenticated."}});
    auto expired = awaitTask(SubscriptionsApi::searchSubscriptions(&context, Json{{"page", 1}}));
    QVERIFY(expired.finished && expired.error);
  }

  // Desktop: the first body has no sort and no filters; "Cancelled" goes out lower-cased; a
  // header sorts from its first-click direction; "All" drops the filters. The cells' fallbacks.
  void desktopBodiesAndCells() {
    SubsEnv env;
    env.serve(subsRows());
    SubsWindow window(kSubsDesktopSize);
    SubscriptionsScreen* screen = subsOpenList(window, env);
    // The cast gives null if the host did not build the table view, and the check after it stops
    // the test before the pointer is used.
    auto* view = qobject_cast<SubscriptionsTableView*>(screen->host()->desktopView());
    QVERIFY(view);
    QTRY_COMPARE(view->table()->body()->model()->rowCount(), 2);
    QCOMPARE(subsCellAt(view, 0, 0).title, QStringLiteral("Jordan Rivera"));
    QCOMPARE(subsCellAt(view, 0, 1).title, QStringLiteral("Monthly Access"));
    QCOMPARE(subsCellAt(view, 0, 2).subtitle, std::optional<QString>(QStringLiteral("Monthly")));
    QCOMPARE(subsCellAt(view, 0, 5).title, QStringLiteral("Yes"));
    // The sparse row: an empty name counts as unknown in the table, unlike on the phone card.
    // Without a plan the price column shows a dash, while a missing date shows "N/A".
    QCOMPARE(subsCellAt(view, 1, 0).title, QStringLiteral("Unknown customer"));
    QCOMPARE(subsCellAt(view, 1, 1).title, QStringLiteral("Unknown plan"));
    QCOMPARE(subsCellAt(view, 1, 2).title, QStringLiteral("\u2014"));
    QCOMPARE(subsCellAt(view, 1, 3).title, QStringLiteral("N/A"));
    QCOMPARE(subsCellAt(view, 1, 5).title, QStringLiteral("No"));  // only the boolean true is "Yes"

    // Calls the handler the filter panel would call, with the label the user sees; the body has to
    // carry "cancelled".
    screen->_onFilterValuesChanged(AppFilterValues{{QStringLiteral("status"), QStringLiteral("Cancelled")}});
    QTRY_COMPARE(env.searches(), 2);
    QHeaderView* header = view->table()->header();
    // A header receives mouse events on its viewport, so the click goes there, in the middle of
    // the section. sectionViewportPosition() already takes horizontal scrolling into account.
    auto clickHeader = [header](int section) {
      QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                        QPoint(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                               header->height() / 2));
    };
    // The hit counter rises when the request arrives, before its answer has been handled. Waiting
    // for the load to end keeps one search from overlapping the next, here and after each later
    // step.
    QTRY_VERIFY(!screen->controller()->isLoading());
    clickHeader(3);  // Started: newest first
    QTRY_COMPARE(env.searches(), 3);
    QTRY_VERIFY(!screen->controller()->isLoading());
    clickHeader(6);  // Status: A to Z
    QTRY_COMPARE(env.searches(), 4);
    QTRY_VERIFY(!screen->controller()->isLoading());
    // Empty values drop the filter but keep the sort, so the fifth body still has sort_by and
    // order_by.
    screen->_onFilterValuesChanged(AppFilterValues{});
    QTRY_COMPARE(env.searches(), 5);
    QTRY_VERIFY(!screen->controller()->isLoading());
    // Clearing when nothing is set still searches again, which is why the last two expected bodies
    // are equal.
    screen->_clearFilters();
    QTRY_COMPARE(env.searches(), 6);
    // One body per step: the first load, the filter, the sort by start date, the sort by status,
    // the emptied filter, the clear. Started goes out as DESC and Status as ASC, each on its first
    // click, and a new sort replaces the old one while the filter stays.
    const QList<QByteArray> expected{
        subsJson(R"({"keyword":"","page":1,"limit":20})"),
        subsJson(R"({"keyword":"","page":1,"limit":20,"filters":{"status":"cancelled"}})"),
        subsJson(R"({"keyword":"","page":1,"limit":20,"sort_by":"started_at","order_by":"DESC","filters":{"status":"cancelled"}})"),
        subsJson(R"({"keyword":"","page":1,"limit":20,"sort_by":"status","order_by":"ASC","filters":{"status":"cancelled"}})"),
        subsJson(R"({"keyword":"","page":1,"limit":20,"sort_by":"status","order_by":"ASC"})"),
        subsJson(R"({"keyword":"","page":1,"limit":20,"sort_by":"status","order_by":"ASC"})"),
    };
    // Comparing the whole list at the end also catches an extra search that no step asked for.
    QCOMPARE(env.bodiesOf("POST", kSubsSearchPath), expected);
    QCOMPARE(screen->filterValues().value(QStringLiteral("status")), FilterValue());
  }

  // A row opens the quick view, which reads the subscription by id; the page is not pushed.
  // "View Details" leads to the id's path with the customer as label (none without a name).
  void rowTapOpensQuickViewAndDetailsPath() {
    SubsEnv env;
    env.serve(subsRows());
    // The quick view reads this route although the list already holds the row, so without it the
    // details could not load.
    env.server.on("GET", "/admin/member-subscriptions/7")
        .reply(200, Json{{"data", Json{{"subscription", subsRows()[0]}}}});
    SubsWindow window(kSubsDesktopSize);
    SubscriptionsScreen* screen = subsOpenList(window, env);
    auto* view = qobject_cast<SubscriptionsTableView*>(screen->host()->desktopView());
    QTRY_COMPARE(view->table()->body()->model()->rowCount(), 2);
    DatatableBody* body = view->table()->body();
    // visualRect() is in viewport coordinates, so the click goes to the viewport. Column 1 is a
    // plain text cell; the row's own action sits in column 7 and would lead to the details page.
    QTest::mouseClick(body->viewport(), Qt::LeftButton, {}, body->visualRect(body->model()->index(0, 1)).center());
    QWidget* details = nullptr;
    // The assignment sits inside the polled expression, so each try searches again and the pointer
    // keeps the view once it has appeared. The extra parentheses mark the assignment as intended.
    QTRY_VERIFY((details = window.window->findChild<QWidget*>(QStringLiteral("subscription_details"))));
    QTRY_COMPARE(env.server.hits("GET", "/admin/member-subscriptions/7"), 1);
    // An unchecked cast: it relies on the object name "subscription_details" belonging to this
    // type alone.
    QCOMPARE(static_cast<SubscriptionDetailsView*>(details)->heading().title, QStringLiteral("Jordan Rivera"));

    const QList<DatatableRowAction> actions = subsCellAt(view, 0, 7).actions;
    QCOMPARE(actions.size(), 1);
    QCOMPARE(actions.first().label, QStringLiteral("View Details"));
    const QList<MemberSubscription>& items = screen->controller()->items();
    // The space in the name is percent-encoded in the query. The second item has an empty name, so
    // its path ends at the id with no label at all.
    QCOMPARE(SubscriptionsScreen::detailsPath(items[0]), QStringLiteral("/pos/subscriptions/7?label=Jordan%20Rivera"));
    QCOMPARE(SubscriptionsScreen::detailsPath(items[1]), QStringLiteral("/pos/subscriptions/8"));
  }

  // Phone: the same first body; the cards (an empty name stays empty on the card).
  void phoneFirstBodyAndCards() {
    SubsEnv env;
    env.serve(subsRows());
    SubsWindow window(kSubsPhoneSize);
    SubscriptionsScreen* screen = subsOpenList(window, env);
    auto* phone = qobject_cast<SubscriptionsPhoneView*>(screen->host()->phoneView());
    QVERIFY(phone);
    QTRY_COMPARE(phone->list()->model()->rowCount(), 2);
    // The list must hold exactly one body, so a second search on opening would fail here too.
    QCOMPARE(env.bodiesOf("POST", kSubsSearchPath), QList<QByteArray>{subsJson(R"({"keyword":"","page":1,"limit":20})")});
    // Takes the card's data from the model by role, the same data the delegate is given to paint.
    auto cardAt = [phone](int row) {
      return phone->list()->model()->index(row).data(CatalogListItemDelegate::cardRole).value<CatalogListItemCardData>();
    };
    const CatalogListItemCardData first = cardAt(0);
    QCOMPARE(first.title, QStringLiteral("Jordan Rivera"));
    QCOMPARE(first.titleChip->label, QStringLiteral("Active"));
    QCOMPARE(first.subtitle, std::optional<QString>(QStringLiteral("Monthly Access")));
    QCOMPARE(first.amount, std::optional<QString>(QStringLiteral("Expires Mar 3, 2025")));
    // The customer exists with an empty name, and the card keeps that empty title where the table
    // says "Unknown customer".
    const CatalogListItemCardData second = cardAt(1);
    QCOMPARE(second.title, QString());
    QCOMPARE(second.titleChip->label, QStringLiteral("Unknown"));
    QCOMPARE(second.subtitle, std::optional<QString>(QStringLiteral("Unknown plan")));
    QCOMPARE(second.amount, std::optional<QString>(QStringLiteral("Expires N/A")));
    // A record without any customer does get the fallback, so the card tells a missing customer
    // from a nameless one.
    MemberSubscription bare;
    QCOMPARE(SubscriptionCard::title(bare), QStringLiteral("Unknown customer"));
  }

  // The page: the label as title while loading, then the customer's name and the three cards;
  // "Cancelled" only when present; missing dates "N/A", other blanks "-".
  void detailsPageLoaded() {
    SubsEnv env;
    Json record = subsRows()[0];
    // Adds the cancel date, which brings in the "Cancelled" row, and blanks the payment reference
    // to show that spaces alone count as no value.
    record["cancelled_at"] = "2025-02-20T10:00:00Z";
    record["payment_reference"] = "  ";
    // The answer is held back for 300 ms so that the loading state lasts long enough to be
    // checked.
    env.server.on("GET", "/admin/member-subscriptions/7")
        .reply(200, Json{{"data", Json{{"subscription", record}}}})
        .delay(std::chrono::milliseconds(300));
    SubsWindow window(kSubsDesktopSize);
    auto* page = window.show(new MemberSubscriptionDetailsScreen(QStringLiteral("7"), QStringLiteral("From list"),
                                                                 window.window.get()));
    subscriptions::SubscriptionDetailsView* view = page->view();
    QTRY_VERIFY(view->controller()->isLoading());
    // A label came with the page, so it stands in as the title and no skeleton is needed.
    QVERIFY(!view->showsTitleSkeleton());
    QCOMPARE(view->titleBlock()->titleLabel()->text(), QStringLiteral("From list"));
    QTRY_VERIFY(view->controller()->subscription());
    QCOMPARE(view->titleBlock()->titleLabel()->text(), QStringLiteral("Jordan Rivera"));
    QVERIFY(view->breadcrumbSlot()->isVisible());
    // The blank reference and the absent email and phone end as "-". The price "29.00" with
    // currency PHP gets the peso sign, and the dates lose their time of day.
    QCOMPARE(subsCardRows(view),
             QStringLiteral("Subscription:Auto Renew=Yes,Payment Ref=-,Started=Feb 1, 2025,Expires=Mar 3, 2025,"
                            "Cancelled=Feb 20, 2025|Customer:Name=Jordan Rivera,Code=C00000001,Email=-,Phone=-|"
                            "Plan:Name=Monthly Access,Code=MP-MONTH,Price=\u20B129.00,Billing=Monthly"));

    // Without plan, dates and status: "-" for the plan, "N/A" for the dates, no "Cancelled".
    env.server.on("GET", "/admin/member-subscriptions/7")
        .reply(200, Json{{"data", Json{{"subscription", Json{{"id", 7}, {"status", " "}}}}}});
    QVERIFY(awaitTask(view->controller()->load()).finished);
    QTRY_COMPARE(subsCardRows(view),
                 QStringLiteral("Subscription:Auto Renew=No,Payment Ref=-,Started=N/A,Expires=N/A|"
                                "Customer:Name=-,Code=-,Email=-,Phone=-|Plan:Name=-,Code=-,Price=-,Billing=-"));
    // With no customer name in the new record the title goes back to the label the page was opened
    // with, not to the name shown before.
    QCOMPARE(view->titleBlock()->titleLabel()->text(), QStringLiteral("From list"));
    // Looked up only after the reload, since the body may have been rebuilt and an earlier pointer
    // could be stale.
    auto* pill = view->body()->findChild<StatusPill*>(QStringLiteral("member_subscription_details_status"));
    QVERIFY(pill);
    QCOMPARE(pill->label(), QStringLiteral("Unknown"));
  }

  // Not found and failed: the error view with its message and "Retry"; without a label the
  // title is the skeleton while loading; a failed reload keeps the record but hides it.
  void detailsPageNotFoundAndFailed() {
    SubsEnv env;
    // A success without a subscription is no failure of the call: the controller itself has to
    // turn it into "Subscription not found". The delay again makes the loading state visible.
    env.server.on("GET", "/admin/member-subscriptions/5")
        .reply(200, Json{{"data", Json::object()}})
        .delay(std::chrono::milliseconds(300));
    SubsWindow window(kSubsPhoneSize);
    auto* page = window.show(new MemberSubscriptionDetailsScreen(QStringLiteral("5"), std::nullopt, window.window.get()));
    subscriptions::SubscriptionDetailsView* view = page->view();
    QTRY_VERIFY(view->controller()->isLoading());
    QVERIFY(view->showsTitleSkeleton());
    QVERIFY(view->titleSkeleton()->isVisible());
    QTRY_VERIFY(!view->controller()->isLoading());
    QCOMPARE(view->controller()->error(), std::optional<QString>(QStringLiteral("Subscription not found")));
    // body() now returns the error view, recognised by its object name. With neither label nor
    // record the title is the general one, and the breadcrumb is hidden.
    QCOMPARE(view->body()->objectName(), QStringLiteral("member_subscription_details_error"));
    QCOMPARE(view->titleBlock()->titleLabel()->text(), QStringLiteral("Subscription Details"));
    QVERIFY(!view->breadcrumbSlot()->isVisible());

    // The route is changed before the click, so the retry meets a different failure and its new
    // text proves that a second load ran.
    env.server.on("GET", "/admin/member-subscriptions/5").reply(500, Json{{"message", "Server down"}});
    auto* retry = view->body()->findChild<QWidget*>(QStringLiteral("details_retry"));
    QVERIFY(retry);
    QTest::mouseClick(retry, Qt::LeftButton);
    // One hit from opening the page and one from the retry.
    QTRY_COMPARE(env.server.hits("GET", "/admin/member-subscriptions/5"), 2);
    // The page shows a fixed text for any failed call, while the server's own words go to the
    // toast. That toast must already be out when the error changes, as the check below does not
    // wait.
    QTRY_COMPARE(view->controller()->error(),
                 std::optional<QString>(QStringLiteral("Failed to load subscription details")));
    QVERIFY(env.toasts().contains(QStringLiteral("Server down")));
  }

  // Pictures of the list and of the page at both sizes, light and dark
  // (build/tests/subscriptions/screenshots).
  void screenshotsOfBothThemes() {
    const Screenshots shots{QStringLiteral("subscriptions")};
    forEachScreenshotCase([&](bool dark, QSize size) {
      // Everything is built anew for each case. The theme is declared first and so outlives the
      // environment and the windows that are drawn with it.
      ThemeService theme;
      useScreenshotTheme(theme, dark);
      SubsEnv env;
      env.serve(subsRows());
      Json record = subsRows()[0];
      record["cancelled_at"] = "2025-02-20T10:00:00Z";
      env.server.on("GET", "/admin/member-subscriptions/7").reply(200, Json{{"data", Json{{"subscription", record}}}});
      {
        // The list window lives in its own block, so it is destroyed before the details window
        // opens and the two are never on screen together.
        SubsWindow window(size);
        subsOpenList(window, env);
        // Gives pending layout and painting 150 ms to settle, so the picture does not catch a
        // half-drawn page.
        QTest::qWait(150);
        shots.grab(window.window.get(), QStringLiteral("list"), size, dark);
      }
      SubsWindow window(size);
      auto* page = window.show(new MemberSubscriptionDetailsScreen(QStringLiteral("7"), std::nullopt, window.window.get()));
      // Inside the lambda a failed check returns from this case only, so the remaining cases still
      // run. That also means the lambda has to return void.
      QTRY_VERIFY(page->view()->controller()->subscription());
      QTest::qWait(150);
      shots.grab(window.window.get(), QStringLiteral("details"), size, dark);
    });
  }
};

// Has to follow the complete class, and the moc output is included after it because the Q_OBJECT
// class is defined in this source file.
TAVORO_TEST_MAIN(TstSubscriptions)
#include "tst_subscriptions.moc"
