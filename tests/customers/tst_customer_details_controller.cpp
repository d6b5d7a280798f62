// A customer's details controller against the fake server: each paged list's recorded bodies,
// error text and tab loading (once; a failed tab only again through refreshTab); a refresh that
// overtakes a slow load; a failed later page stepping back and an unreadable page kept as an
// error; the report queue under fast period changes; the customer load, the QR e-mail without an
// address, the field change's guard and the member rule.
#include "screens/admin/customers/customer_details_controller.h"

#include "app/helpers/detached_task.h"
#include "app/services/user_messages.h"
#include "auth_test_env.h"
#include "screens/admin/customers/customers_api.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "test_registry.h"

#include <QTest>

#include <vector>

using namespace tavoro;
using namespace tavoro::test;
using namespace std::chrono_literals;

namespace {

using DetailsController = CustomerDetailsController;

const QByteArray kDetailsCustomerPath = "/admin/customers/5";
const QByteArray kDetailsReportPath = "/admin/customers/5/report";

Json detailsPage(const Json& ids, qint64 page = 1, qint64 lastPage = 1, qint64 limit = 20) {
  Json rows = Json::array();
  for (const Json& id : ids) rows.push_back(Json{{"id", id}});
  return Json{{"data", Json{{"data", rows}, {"total", 45}, {"page", page}, {"last_page", lastPage},
                            {"limit", limit}, {"has_next_page", page < lastPage}, {"has_previous_page", page > 1}}}};
}

Json detailsCustomer(const Json& fields) {
  Json customer{{"id", 5}, {"name", "Ana"}};
  for (const auto& [key, value] : fields.items()) customer[key] = value;
  return Json{{"data", Json{{"customer", customer}}}};
}

template <typename T>
QString detailsRowIds(const QList<T>& rows) {
  QStringList ids;
  for (const T& row : rows) ids << row.id.toText();
  return ids.join(',');
}

// One paged list of the controller, reached through its own operations.
struct DetailsListCase {
  const char* name;
  CustomerDetailsTab tab;
  QByteArray path;
  const char* defaultSort;
  QString failure;
  PaginatedListControllerBase& (*list)(DetailsController&);
  QCoro::Task<void> (DetailsController::*search)(QString);
  QCoro::Task<void> (DetailsController::*sort)(QString, bool);
  QCoro::Task<void> (DetailsController::*limit)(qint64);
  QCoro::Task<void> (DetailsController::*more)();
  QString (*rowIds)(const DetailsController&);
};

std::vector<DetailsListCase> detailsListCases() {
  return {
      {"orders", CustomerDetailsTab::orders, "/admin/customers/5/orders/search", "id", DetailsController::kOrdersFailed,
       [](DetailsController& c) -> PaginatedListControllerBase& { return c.ordersList(); },
       &DetailsController::searchOrders, &DetailsController::applyOrdersSort, &DetailsController::changeOrdersLimit,
       &DetailsController::loadMoreOrders, [](const DetailsController& c) { return detailsRowIds(c.orders()); }},
      {"subscriptions", CustomerDetailsTab::membership, "/admin/customers/5/subscriptions/search", "created_at",
       DetailsController::kSubscriptionsFailed,
       [](DetailsController& c) -> PaginatedListControllerBase& { return c.subscriptionsList(); },
       &DetailsController::searchSubscriptions, &DetailsController::applySubscriptionsSort,
       &DetailsController::changeSubscriptionsLimit, &DetailsController::loadMoreSubscriptions,
       [](const DetailsController& c) { return detailsRowIds(c.subscriptions()); }},
      {"attendance", CustomerDetailsTab::attendance, "/admin/customers/5/attendance/search", "attended_at",
       DetailsController::kAttendanceFailed,
       [](DetailsController& c) -> PaginatedListControllerBase& { return c.attendanceList(); },
       &DetailsController::searchAttendance, &DetailsController::applyAttendanceSort,
       &DetailsController::changeAttendanceLimit, &DetailsController::loadMoreAttendance,
       [](const DetailsController& c) { return detailsRowIds(c.attendance()); }},
  };
}

QByteArray detailsBody(qint64 page, qint64 limit, const char* keyword, const char* sortBy, const char* orderBy) {
  Json body = Json::object();
  body["page"] = page;
  body["limit"] = limit;
  body["keyword"] = keyword;
  body["sort_by"] = sortBy;
  body["order_by"] = orderBy;
  return QByteArray::fromStdString(body.dump());
}

}  // namespace

class TstCustomerDetailsController : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    _server = std::make_unique<FakeRestServer>();
    QVERIFY(useApiBase(_server->apiUrl()));
    _env = std::make_unique<AuthTestEnv>();
    _toasts.clear();
    UserMessages::connectSink([this](UserMessages::Kind, const QString& text) { _toasts << text; });
    _context = std::make_unique<QObject>();
  }
  void cleanup() {
    UserMessages::connectSink({});
    _context.reset();
    _env.reset();
    _server.reset();
  }

  // Per list: a failed first load shows the list's text and counts as loaded (selecting it again
  // sends nothing) until refreshTab asks for page 1 again; then the bodies the server recorded:
  // the default sort newest first, the keyword untrimmed, a chosen sort both ways, the limit; an
  // unchanged sort or a limit of 0 sends nothing.
  void eachListLoadsOnceAndSendsItsBodies() {
    for (const DetailsListCase& list : detailsListCases()) {
      _server->clearRequests();
      _server->on("POST", list.path).reply(500, Json{{"message", "Down"}});
      DetailsController c(QStringLiteral("5"));
      QVERIFY(awaitTask(c.loadTab(list.tab)).finished);
      QVERIFY2(_server->hits("POST", list.path) == 0, "a list loaded without a context");
      c.init(_context.get());
      QVERIFY(awaitTask(c.loadTab(list.tab)).finished);
      QCOMPARE(list.list(c).errorMessage(), std::optional<QString>(list.failure));
      QVERIFY(awaitTask(c.loadTab(list.tab)).finished);
      QVERIFY2(_server->hits("POST", list.path) == 1, list.name);

      // The reply's limit is the one asked for.
      _server->on("POST", list.path).respond([](const RecordedRequest& request) {
        return std::pair<int, Json>(200, detailsPage(Json::array({7, 8}), 1, 1, request.json()["limit"].get<qint64>()));
      });
      QVERIFY(awaitTask(c.refreshTab(list.tab)).finished);
      QCOMPARE(list.rowIds(c), QStringLiteral("7,8"));
      QVERIFY(!list.list(c).errorMessage());
      QVERIFY(awaitTask(c.loadTab(list.tab)).finished);
      QVERIFY(awaitTask((c.*list.search)(QStringLiteral(" ana "))).finished);
      QVERIFY(awaitTask((c.*list.sort)(QStringLiteral("total"), true)).finished);
      QVERIFY(awaitTask((c.*list.sort)(QStringLiteral("total"), true)).finished);
      QVERIFY(awaitTask((c.*list.sort)(QStringLiteral("total"), false)).finished);
      QVERIFY(awaitTask((c.*list.limit)(50)).finished);
      QVERIFY(awaitTask((c.*list.limit)(50)).finished);
      QVERIFY(awaitTask((c.*list.limit)(0)).finished);

      QList<QByteArray> bodies;
      for (const RecordedRequest& request : _server->requests())
        if (request.path == list.path) bodies << QByteArray::fromStdString(request.json().dump());
      const QList<QByteArray> expected{
          detailsBody(1, 20, "", list.defaultSort, "DESC"),     detailsBody(1, 20, "", list.defaultSort, "DESC"),
          detailsBody(1, 20, " ana ", list.defaultSort, "DESC"), detailsBody(1, 20, " ana ", "total", "ASC"),
          detailsBody(1, 20, " ana ", "total", "DESC"),          detailsBody(1, 50, " ana ", "total", "DESC"),
      };
      QVERIFY2(bodies == expected, qPrintable(QString(list.name) + ": " + bodies.join('\n')));
      // The table's payload keeps its fixed sort whatever is chosen.
      const PaginationPayload payload = list.list(c).paginationPayload();
      QCOMPARE(payload.keyword, std::optional<QString>(QStringLiteral(" ana ")));
      QCOMPARE(payload.sortBy, QStringLiteral("created_at"));
      QCOMPARE(payload.orderBy, QStringLiteral("ASC"));
    }
  }

  // A refresh while a slow load runs: only the newest answer is shown, also after the older one
  // arrives, and the loading flags end false.
  void aRefreshDuringALoadKeepsTheNewestAnswer() {
    const QByteArray path = "/admin/customers/5/orders/search";
    _server->on("POST", path, Json{{"keyword", "old"}}).reply(200, detailsPage(Json::array({1, 2}))).delay(400ms);
    _server->on("POST", path).reply(200, detailsPage(Json::array({3})));
    DetailsController c(QStringLiteral("5"));
    c.init(_context.get());
    runDetached(c.searchOrders(QStringLiteral("old")), QStringLiteral("test"));
    QVERIFY(_server->waitForRequests(2));  // the customer and the slow page
    QVERIFY(c.isLoadingOrders());
    QVERIFY(awaitTask(c.searchOrders(QStringLiteral("new"))).finished);
    QCOMPARE(detailsRowIds(c.orders()), QStringLiteral("3"));
    QTest::qWait(600);
    QCOMPARE(detailsRowIds(c.orders()), QStringLiteral("3"));
    QVERIFY(!c.isLoadingOrders() && !c.isLoadingMoreOrders());
    QCOMPARE(c.ordersKeyword(), QStringLiteral("new"));
  }

  // Paging: a reply limit of 0 keeps the page size; a failed page 3 leaves the page at 2 with the
  // rows kept and the next load-more asks for page 3 again; a page that cannot be read is the
  // list's error with its rows kept, never an empty list; an error clears when the list loads
  // again. The model follows the rows.
  void pagesStepBackAndUnreadablePagesAreErrors() {
    const QByteArray path = "/admin/customers/5/subscriptions/search";
    _server->on("POST", path, Json{{"page", 1}}).reply(200, detailsPage(Json::array({1, 2}), 1, 3, 0));
    _server->on("POST", path, Json{{"page", 2}}).reply(200, detailsPage(Json::array({3}), 2, 3));
    _server->on("POST", path, Json{{"page", 3}}).reply(500, Json{{"message", "Down"}});
    DetailsController c(QStringLiteral("5"));
    c.init(_context.get());
    CustomerDetailsListModel<MemberSubscription> model(&c.subscriptionsList(), QStringLiteral("customer_subscriptions"),
                                                       _context.get());
    QVERIFY(awaitTask(c.loadTab(CustomerDetailsTab::membership)).finished);
    QCOMPARE(c.subscriptionsLimit(), qint64(20));
    QCOMPARE(c.subscriptionsLastPage(), qint64(3));
    QVERIFY(awaitTask(c.loadMoreSubscriptions()).finished);
    QVERIFY(awaitTask(c.loadMoreSubscriptions()).finished);
    QCOMPARE(c.subscriptionsPage(), qint64(2));
    QCOMPARE(detailsRowIds(c.subscriptions()), QStringLiteral("1,2,3"));
    QCOMPARE(c.subscriptionsError(), std::optional<QString>(DetailsController::kSubscriptionsFailed));
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.index(2).data(ListRoles::automationId).toString(), QStringLiteral("customer_subscriptions_row_2"));

    _server->on("POST", path, Json{{"page", 3}}).reply(200, detailsPage(Json::array({4}), 3, 3)).delay(200ms);
    runDetached(c.loadMoreSubscriptions(), QStringLiteral("test"));
    QVERIFY2(!c.subscriptionsError(), "the error stays while the list loads again");
    QTRY_VERIFY(!c.isLoadingMoreSubscriptions());
    QVERIFY(_server->lastRequest().json()["page"] == 3);
    QCOMPARE(detailsRowIds(c.subscriptions()), QStringLiteral("1,2,3,4"));
    QVERIFY(!c.subscriptionsError());

    _server->on("POST", path, Json{{"page", 1}}).reply(200, Json{{"data", Json{{"data", "rows"}}}});
    QVERIFY(awaitTask(c.refreshTab(CustomerDetailsTab::membership)).finished);
    QCOMPARE(detailsRowIds(c.subscriptions()), QStringLiteral("1,2,3,4"));
    QCOMPARE(c.subscriptionsError(), std::optional<QString>(DetailsController::kSubscriptionsFailed));
    QVERIFY(!c.isLoadingSubscriptions() && !c.isLoadingMoreSubscriptions());
  }

  // Two fast year changes while a report loads: at most two requests, only the last period's
  // report is ever shown; the tab with that period on show sends nothing; a refresh clears the
  // report first; an unreadable report is the tab's error, the shown report kept.
  void reportsQueueTheLatestPeriod() {
    bool unreadable = false;
    _server->on("GET", kDetailsReportPath)
        .respond([&unreadable](const RecordedRequest& request) {
          if (unreadable) return std::pair<int, Json>(200, Json{{"data", Json{{"report", Json{{"summary", Json::array({1})}}}}}});
          Json summary{{"total_spent", 0}};
          for (const auto& [key, value] : request.queryItems())
            if (key == QLatin1String("year")) summary["total_spent"] = value.toInt();
          return std::pair<int, Json>(200, Json{{"data", Json{{"report", Json{{"summary", summary}}}}}});
        })
        .delay(200ms);
    DetailsController c(QStringLiteral("5"));
    c.init(_context.get());
    QList<double> shown;
    connect(&c, &DetailsController::reportChanged, this,
            [&] { shown << (c.report() ? c.report()->totalSpent : -1); });
    runDetached(c.loadTab(CustomerDetailsTab::reports), QStringLiteral("test"));
    QVERIFY(c.isLoadingReports());
    runDetached(c.setStatsYear(2030), QStringLiteral("test"));
    runDetached(c.setStatsYear(2031), QStringLiteral("test"));
    QTRY_VERIFY(!c.isLoadingReports() && c.report());
    QTest::qWait(300);
    QCOMPARE(_server->hits("GET", kDetailsReportPath), 2);
    QCOMPARE(_server->lastRequest().query, QByteArray("year=2031"));
    QCOMPARE(shown, QList<double>{2031});

    QVERIFY(awaitTask(c.loadTab(CustomerDetailsTab::reports)).finished);
    QCOMPARE(_server->hits("GET", kDetailsReportPath), 2);
    QVERIFY(awaitTask(c.refreshTab(CustomerDetailsTab::reports)).finished);
    QCOMPARE(shown, (QList<double>{2031, -1, 2031}));
    QVERIFY(awaitTask(c.setStatsMonth(3)).finished);
    QCOMPARE(_server->lastRequest().query, QByteArray("year=2031&month=3"));

    unreadable = true;
    QVERIFY(awaitTask(c.setStatsMonth(4)).finished);
    QCOMPARE(c.reportsError(), std::optional<QString>(DetailsController::kReportsFailed));
    QVERIFY(c.report());
    QCOMPARE(_toasts.last(), CustomersApi::kUnreadableReply);
  }

  // The customer: loaded by init; a reply without one is "Customer not found"; a failure keeps
  // the one shown with its own text. The member rule reads the flag, else the active count.
  void detailsAndTheMemberRule() {
    _server->on("GET", kDetailsCustomerPath).reply(200, detailsCustomer(Json{{"is_member", false}, {"active_subscriptions", 2}}));
    DetailsController c(QStringLiteral("5"));
    QVERIFY(!c.isMember());
    c.init(_context.get());
    QTRY_VERIFY(c.customer() && !c.isLoadingDetails());
    QVERIFY(c.isMember());
    c.init(_context.get());  // the information tab is loaded already
    QTest::qWait(50);
    QCOMPARE(_server->hits("GET", kDetailsCustomerPath), 1);

    _server->on("GET", kDetailsCustomerPath).reply(500, Json{{"message", "Down"}});
    QVERIFY(awaitTask(c.refreshTab(CustomerDetailsTab::information)).finished);
    QVERIFY(c.customer());
    QCOMPARE(c.detailsError(), std::optional<QString>(DetailsController::kDetailsFailed));

    const std::vector<std::pair<Json, bool>> members{
        {Json{{"is_member", true}}, true},
        {Json{{"is_member", false}, {"active_subscriptions", 0}}, false},
        {Json{{"active_subscriptions", nullptr}}, false},
    };
    for (const auto& [fields, member] : members) {
      _server->on("GET", kDetailsCustomerPath).reply(200, detailsCustomer(fields));
      QVERIFY(awaitTask(c.loadDetails()).finished);
      QVERIFY2(c.isMember() == member, fields.dump().c_str());
    }

    _server->on("GET", kDetailsCustomerPath).reply(200, Json{{"data", Json::object()}});
    QVERIFY(awaitTask(c.loadDetails()).finished);
    QVERIFY(!c.customer());
    QCOMPARE(c.detailsError(), std::optional<QString>(DetailsController::kCustomerNotFound));
  }

  // The QR e-mail: without an address a toast and no request; with one (a non-member too) it is
  // sent and the customer read again; a failure passes on with the flag cleared.
  void resendMemberQr() {
    const QByteArray path = "/admin/customers/5/resend-qr";
    _server->on("GET", kDetailsCustomerPath).reply(200, detailsCustomer(Json{{"email", "  "}}));
    _server->on("POST", path).reply(200, Json{{"message", "QR sent"}, {"data", Json::object()}});
    DetailsController c(QStringLiteral("5"));
    c.init(_context.get());
    QTRY_VERIFY(c.customer());
    _toasts.clear();
    auto blank = awaitTask(c.resendMemberQr());
    QVERIFY(blank.finished && !blank.error);
    QCOMPARE(_toasts, QStringList{DetailsController::kEmailRequired});
    QCOMPARE(_server->hits("POST", path), 0);

    _server->on("GET", kDetailsCustomerPath).reply(200, detailsCustomer(Json{{"email", "ana@example.com"}}));
    QVERIFY(awaitTask(c.loadDetails()).finished);
    QVERIFY(!c.isMember());
    QVERIFY(awaitTask(c.resendMemberQr()).finished);
    QCOMPARE(_server->hits("POST", path), 1);
    QCOMPARE(_server->hits("GET", kDetailsCustomerPath), 3);

    _server->on("POST", path).reply(500, Json{{"message", "Mail down"}});
    auto failed = awaitTask(c.resendMemberQr());
    QVERIFY(failed.finished && failed.error);
    QCOMPARE(thrownMessage(failed.error), QStringLiteral("Mail down"));
    QVERIFY(!c.isResendingQr());
  }

  // A second field change while one runs returns at once and sends nothing; the answered
  // customer replaces the one shown; a failure passes on and leaves the customer as it was.
  void patchFieldWhileSavingIsIgnored() {
    _server->on("GET", kDetailsCustomerPath).reply(200, detailsCustomer(Json::object()));
    _server->on("PATCH", kDetailsCustomerPath).reply(200, detailsCustomer(Json{{"name", "Ana Cruz"}})).delay(300ms);
    DetailsController c(QStringLiteral("5"));
    c.init(_context.get());
    QTRY_VERIFY(c.customer());
    runDetached(c.patchField(Json{{"name", "Ana Cruz"}}), QStringLiteral("test"));
    QVERIFY(c.isSaving());
    auto second = awaitTask(c.patchField(Json{{"note", "VIP"}}), 100ms);
    QVERIFY(second.finished && !second.error);
    QTRY_VERIFY(!c.isSaving());
    QCOMPARE(_server->hits("PATCH", kDetailsCustomerPath), 1);
    QCOMPARE(_server->lastRequest().body, QByteArray(R"({"name":"Ana Cruz"})"));
    QCOMPARE(c.customer()->name, std::optional<QString>(QStringLiteral("Ana Cruz")));

    _server->on("PATCH", kDetailsCustomerPath).reply(422, Json{{"message", "Invalid"}});
    auto failed = awaitTask(c.patchField(Json{{"name", ""}}));
    QVERIFY(failed.finished && failed.error);
    QCOMPARE(c.customer()->name, std::optional<QString>(QStringLiteral("Ana Cruz")));
    QVERIFY(!c.isSaving());
  }

 private:
  std::unique_ptr<FakeRestServer> _server;
  std::unique_ptr<AuthTestEnv> _env;
  std::unique_ptr<QObject> _context;
  QStringList _toasts;
};

TAVORO_TEST_MAIN(TstCustomerDetailsController)
#include "tst_customer_details_controller.moc"
