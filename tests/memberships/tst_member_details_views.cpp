// The membership detail views on real widgets against the fake REST server: a subscription
// sidebar refreshing GET "/admin/member-subscriptions/7", a failed refresh that keeps the record
// beside the error toast, an answer that comes after the sidebar closed, and a view with neither
// record nor fetch.
#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QPushButton>
#include <QtTest>

#include "api_test_env.h"
#include "app/helpers/detached_task.h"
#include "app/interceptor/api/api_request.h"
#include "fake_rest_server.h"
#include "screens/admin/memberships/widgets/member_details_views.h"
#include "server_window_test_env.h"
#include "test_registry.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/detail/detail_text_rows.h"
#include "widgets/shared/detail/quick_view_details_screen.h"
#include "widgets/desktop/datatable/datatable_status_pill.h"
#include "widgets/shared/overlay_route.h"
#include "widgets/shared/sidebar/app_right_sidebar.h"
#include "widgets/shared/toaster.h"

using namespace tavoro;
using namespace tavoro::test;

namespace {

// Serves both as the fake server's route and as the request path, so the two cannot drift apart.
const QByteArray kSubscriptionPath = "/admin/member-subscriptions/7";

// The subscriptions list's fetch action: the record under "subscription", error toast only.
QCoro::Task<std::optional<MemberSubscription>> fetchSubscriptionAt(QPointer<QWidget> context, QString path) {
  // The parameters are taken by value because the coroutine suspends at co_await: its frame keeps
  // its own path and pointer after the caller has returned, and the QPointer turns null if the
  // widget is deleted meanwhile.
  ApiRequest<std::optional<MemberSubscription>> request;
  request.get(path);
  request.toastOptions.showSuccessToast = false;
  request.onSuccess = [](const ApiResponse& response) -> std::optional<MemberSubscription> {
    // contains is asked first because response is const, and operator[] on a const Json has no
    // defined result for a missing key. An answer without a subscription object thus ends as
    // nullopt, not as an error.
    if (!response.data.contains("subscription") || !response.data["subscription"].is_object()) return std::nullopt;
    return MemberSubscription::fromJson(response.data["subscription"]);
  };
  // Two levels of optional: the outer one is empty when the request gave no result, the inner one
  // when the answer held no subscription. The co_return folds both into one nullopt.
  std::optional<std::optional<MemberSubscription>> result = co_await request.execute(QPointer<QObject>(context.data()));
  co_return result ? *result : std::nullopt;
}

// A plain function rather than a coroutine, so its address can be passed as the fetch action; it
// hands on the task it gets.
QCoro::Task<std::optional<MemberSubscription>> fetchSubscriptionSeven(QPointer<QWidget> context) {
  return fetchSubscriptionAt(std::move(context), QString::fromLatin1(kSubscriptionPath));
}

// Only the customer's name varies between calls, so the heading's title tells which answer the
// view is showing.
Json subscriptionSevenJson(const char* customer) {
  return Json{{"id", 7}, {"status", "active"}, {"customer", Json{{"id", 3}, {"name", customer}}},
              {"plan", Json{{"id", "p1"}, {"name", "Gold"}, {"price", 1500}}}};
}

}  // namespace

class TstMemberDetailsViews : public QObject {
  Q_OBJECT

  std::unique_ptr<FakeRestServer> _server;
  std::unique_ptr<QWidget> _window;

  // Starts the sidebar without awaiting its task, so the test goes on while it is open, then polls
  // the window until the view exists.
  SubscriptionDetailsView* openSidebar(std::optional<MemberSubscription> held, FetchSubscription fetch) {
    runDetached(SubscriptionDetailsSidebar::show(_window.get(), std::move(fetch), std::nullopt, std::move(held)),
                QStringLiteral("test sidebar"));
    SubscriptionDetailsView* view = nullptr;
    // QTRY_VERIFY leaves its function with a bare return, which would not compile in one that
    // returns a pointer, so it runs in a void lambda. On a timeout the failure is recorded and the
    // view stays null.
    [&] { QTRY_VERIFY((view = _window->findChild<SubscriptionDetailsView*>()) != nullptr); }();
    return view;
  }

 private slots:
  void init() { startServerAndWindow(_server, _window); }
  void cleanup() {
    // The window goes first, taking its child views with it, so they are gone before the server
    // they talk to.
    _window.reset();
    _server.reset();
  }

  void sidebarShowsTheFetchedRecordAndKeepsItOnFailure() {
    _server->on("GET", kSubscriptionPath)
        .reply(200, Json{{"data", Json{{"subscription", subscriptionSevenJson("Ana")}}}});
    SubscriptionDetailsView* view = openSidebar(std::nullopt, &fetchSubscriptionSeven);
    QTRY_VERIFY(!view->isLoading());
    // Opening without a held record must cause a single GET, not one from the sidebar and another
    // from the view.
    QCOMPARE(_server->requests().size(), qsizetype(1));
    QCOMPARE(_server->requests().front().method, QByteArray("GET"));
    QCOMPARE(view->bodyKind(), SubscriptionDetailsBody::content);
    QCOMPARE(view->heading().title, QStringLiteral("Ana"));
    QCOMPARE(view->heading().subtitle, std::optional<QString>("Gold"));
    QVERIFY(view->statusPill());
    QCOMPARE(view->statusPill()->label(), QStringLiteral("Active"));
    auto* panel = view->window()->findChild<AppRightSidebarPanel*>();
    QVERIFY(panel);
    QVERIFY(!panel->header());
    QCOMPARE(panel->panelWidth(), 560.0);

    // A failed refresh keeps the record; the request layer's toast tells the error.
    _server->clearRequests();
    // Registers the same route again; the checks below count on this later reply being the one
    // served.
    _server->on("GET", kSubscriptionPath).reply(500, Json{{"message", "Server is down"}});
    runDetached(view->reload(), QStringLiteral("test reload"));
    // Relies on reload having raised its loading flag by the time runDetached returns; otherwise
    // this would pass at once and the error check would run too early.
    QTRY_VERIFY(!view->isLoading());
    // The view keeps its own fixed text, while the server's message, "Server is down", goes to the
    // toast.
    QCOMPARE(view->error(), std::optional<QString>("Failed to load subscription details"));
    QCOMPARE(view->bodyKind(), SubscriptionDetailsBody::content);
    QCOMPARE(detailTextValue(view->body(), QStringLiteral("Name")), QStringLiteral("Ana"));
    QTRY_VERIFY(!Toaster::history().isEmpty());
    QCOMPARE(Toaster::history().last().message, QStringLiteral("Server is down"));
  }

  void aFetchThatReturnsNothingKeepsTheRecord_data() {
    QTest::addColumn<bool>("held");
    QTest::newRow("held record stays") << true;
    QTest::newRow("nothing held: not found with Retry") << false;
  }
  void aFetchThatReturnsNothingKeepsTheRecord() {
    QFETCH(bool, held);
    // A successful answer with no subscription in it, so the fetch returns nullopt without any
    // request error.
    _server->on("GET", kSubscriptionPath).reply(200, Json{{"data", Json::object()}});
    std::optional<MemberSubscription> record;
    // "Ben" is in no server answer, so seeing it in the heading proves that the held record is
    // shown.
    if (held) record = MemberSubscription::fromJson(subscriptionSevenJson("Ben"));
    SubscriptionDetailsView* view = openSidebar(record, &fetchSubscriptionSeven);
    QTRY_VERIFY(!view->isLoading());
    if (held) {
      QCOMPARE(view->bodyKind(), SubscriptionDetailsBody::content);
      QCOMPARE(view->heading().title, QStringLiteral("Ben"));
      return;
    }
    QCOMPARE(view->bodyKind(), SubscriptionDetailsBody::error);
    QCOMPARE(view->error(), std::optional<QString>("Subscription not found"));
    auto* retry = view->body()->findChild<OutlineButton*>(QStringLiteral("quick_view_retry"));
    QVERIFY(retry);
    _server->clearRequests();
    _server->on("GET", kSubscriptionPath)
        .reply(200, Json{{"data", Json{{"subscription", subscriptionSevenJson("Cy")}}}});
    // The server now has a record, so Retry must send a new request and replace the error body
    // with it.
    QTest::mouseClick(retry, Qt::LeftButton);
    QTRY_COMPARE(view->bodyKind(), SubscriptionDetailsBody::content);
    QCOMPARE(view->heading().title, QStringLiteral("Cy"));
  }

  void lateAnswersAreDropped() {
    // The first call answers slowly; the retry started meanwhile answers first and wins.
    const QByteArray slowPath = "/admin/member-subscriptions/slow";
    _server->on("GET", slowPath)
        .reply(200, Json{{"data", Json{{"subscription", subscriptionSevenJson("Old")}}}})
        .delay(std::chrono::milliseconds(600));
    _server->on("GET", kSubscriptionPath)
        .reply(200, Json{{"data", Json{{"subscription", subscriptionSevenJson("New")}}}});
    // The fetch action is copied when it is passed on, so the counter sits behind a shared pointer
    // and all copies count in the same int.
    auto calls = std::make_shared<int>(0);
    FetchSubscription fetch = [calls, slowPath](QPointer<QWidget> context) {
      // The first call finds 0 and takes the slow path; the second and later ones take
      // kSubscriptionPath.
      return fetchSubscriptionAt(std::move(context),
                                 QString::fromLatin1((*calls)++ == 0 ? slowPath : kSubscriptionPath));
    };
    SubscriptionDetailsView* view = openSidebar(std::nullopt, fetch);
    // Waits until the slow request has reached the server, so the reload is surely the second call
    // and not the first.
    QTRY_COMPARE(_server->hits("GET", slowPath), 1);
    runDetached(view->reload(), QStringLiteral("test reload"));
    QTRY_COMPARE(view->heading().title, QStringLiteral("New"));
    // Longer than the 600 ms delay, so "Old" has had time to arrive before the title is compared
    // again.
    QTest::qWait(800);
    QCOMPARE(view->heading().title, QStringLiteral("New"));

    // Closing the sidebar before the answer leaves no trace.
    _server->clearRequests();
    // The next reload is the third call of the action, so it goes to this path.
    _server->on("GET", kSubscriptionPath)
        .reply(200, Json{{"data", Json{{"subscription", subscriptionSevenJson("Gone")}}}})
        .delay(std::chrono::milliseconds(300));
    QVERIFY(Toaster::history().isEmpty());
    runDetached(view->reload(), QStringLiteral("test reload"));
    // Must be set before dismiss, since the view may be deleted from then on and the raw pointer
    // cannot tell.
    QPointer<SubscriptionDetailsView> watch(view);
    AppRightSidebar::dismiss(view);
    QTRY_VERIFY(!watch);
    // Outlasts the 300 ms delay, so the answer comes due while no view is left to take it.
    QTest::qWait(500);
    QVERIFY(Toaster::history().isEmpty());
  }

  void noRecordAndNoFetchShowsNotFound() {
    // The empty braces are an empty fetch action. The window is the parent, so cleanup deletes the
    // view with it.
    auto* view = new SubscriptionDetailsView(std::nullopt, {}, MemberDetailsPresentation::phonePage, std::nullopt,
                                             _window.get());
    QVERIFY(!view->isLoading());
    QCOMPARE(view->bodyKind(), SubscriptionDetailsBody::error);
    QVERIFY(view->body()->findChild<QLabel*>());
    // With no fetch action there is nothing to repeat, so the error body must come without a Retry
    // button.
    QVERIFY(!view->body()->findChild<OutlineButton*>(QStringLiteral("quick_view_retry")));
    QCOMPARE(view->heading().title, QStringLiteral("Subscription Details"));
    QVERIFY(_server->requests().isEmpty());
  }

  void phonePageTitleSkipsTheFallback() {
    // Opened from the list without a customer: titled by the plan on both presentations.
    auto record = MemberSubscription::fromJson(Json{{"id", 7}, {"plan", Json{{"id", "p"}, {"name", "Gold"}}}});
    runDetached(SubscriptionDetailsPhoneScreen::showForSubscription(_window.get(), record),
                QStringLiteral("test phone page"));
    SubscriptionDetailsView* view = nullptr;
    // Used directly here because a test slot returns void.
    QTRY_VERIFY((view = _window->findChild<SubscriptionDetailsView*>()) != nullptr);
    QVERIFY(view->findChild<QuickViewDetailsScreen*>());
    QCOMPARE(view->heading().title, QStringLiteral("Gold"));
    QVERIFY(!view->statusPill());
  }

};

TAVORO_TEST_MAIN(TstMemberDetailsViews)
#include "tst_member_details_views.moc"
