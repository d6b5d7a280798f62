// Paging, refresh, search, filters, sort, overtaken answers, unreadable pages and ListSync,
// with a list that posts to the fake REST server as the feature lists do.
#include <QSignalSpy>
#include <QtTest>

#include "api_test_env.h"
#include "app/interceptor/api/api_request.h"
#include "await_task.h"
#include "fake_rest_server.h"
#include "list_test_rows.h"
#include "locator.h"
#include "shared/lists/paginated_list_controller.h"
#include "shared/models/json_rules.h"
#include "test_registry.h"
#include "widgets/shared/toaster.h"

using namespace tavoro;
using namespace tavoro::test;

namespace {

// A list whose endpoint can be switched between two calls, which lets a test hold one load on a
// slow route while the next one takes a fast route.
class RowsController : public PaginatedListController<Row> {
 public:
  QString path = QStringLiteral("/rows/search");
  void takeAnswerPage(bool takes) { _takesAnswerPage = takes; }

  // Sends the arguments together with the base's current sort, so the tests can read the
  // controller's state from the request body. Without a sort field it sends "name", which is this
  // class's own fallback and not the "created_at" of paginationPayload.
  QCoro::Task<Page> fetchPage(QPointer<QObject> context, std::optional<Json> filters, QString keyword,
                              qint64 limit, qint64 page) override {
    ApiRequest<Page> request;
    request.post(path);
    Json body{{"keyword", keyword.toStdString()}, {"page", page}, {"limit", limit},
              {"sort_by", sortBy().value_or("name").toStdString()}, {"order_by", sortOrder().toStdString()}};
    // The key is left out entirely when there are no filters; the test for clearing them relies on
    // its absence.
    if (filters) body["filters"] = *filters;
    request.payload = body;
    request.toastOptions = {true, false};
    // Row::fromJson throws on a row without a name, so one such row makes the whole page
    // unreadable.
    request.onSuccess = [](const ApiResponse& response) { return Page::fromJson(response.data, &Row::fromJson); };
    co_return (co_await request.execute(context)).value();
  }
};

// Keeps its rows sorted by name across pages, hands failures to the caller, and has no answer
// for a keyword of "none".
class SortedRowsController : public RowsController {
 public:
  SortedRowsController() { _passesFailuresOn = true; }

  // The throw sits inside a coroutine, so NoAnswer travels in the task and reaches whoever awaits
  // it, not the caller of fetchPage. It comes before the request is built, so nothing is sent.
  QCoro::Task<Page> fetchPage(QPointer<QObject> context, std::optional<Json> filters, QString keyword,
                              qint64 limit, qint64 page) override {
    if (keyword == QStringLiteral("none")) throw NoAnswer{};
    co_return co_await RowsController::fetchPage(context, filters, keyword, limit, page);
  }

 protected:
  // Returns true when the held rows still stand first in the same order, so the new ones can be
  // announced as appended. Held b, d with e, f received gives true. Held b, d, e, f with a, c
  // received gives a, b, c, d, e, f, whose first name is already different, so false.
  bool _mergePage(QList<Row> received, const Page&) override {
    QList<Row> rows = _items + received;
    // Being stable, the sort leaves held rows ahead of received rows with the same name, so a tie
    // does not move them.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.name < b.name; });
    // Must run before _items is overwritten, since it compares the old rows with the merged ones.
    // The merged list is never shorter than _items, so the three-iterator form stays in range.
    const bool kept = std::equal(_items.cbegin(), _items.cend(), rows.cbegin(),
                                 [](const Row& a, const Row& b) { return a.name == b.name; });
    _items = std::move(rows);
    return kept;
  }
};

// Loads over the context it holds and sends the search text as typed elsewhere, trimmed.
class HeldRowsController : public RowsController {
 public:
  QString typed;
  HeldRowsController() {
    _holdsContext = true;
    // Reads typed at each call and does not keep a copy, so a change between two loads shows in
    // the next request.
    _keywordSource = [this] { return typed.trimmed(); };
  }
};

// Builds the answer in its envelope: the outer "data" holds the page, whose own "data" holds the
// rows. Ids start after page * 100, so page 2 with two names gives 201 and 202, and pages of up to
// 100 names never share an id. The total is taken as given and need not match the names.
Json pageOf(std::initializer_list<const char*> names, int page, int lastPage, int total, int limit = 20) {
  Json data = Json::array();
  int id = page * 100;
  for (const char* name : names) data.push_back(Json{{"id", ++id}, {"name", name}});
  return Json{{"data", Json{{"data", data}, {"total", total}, {"page", page}, {"last_page", lastPage},
                            {"limit", limit}, {"has_next_page", page < lastPage}, {"has_previous_page", page > 1}}}};
}

QStringList names(const RowsController& c) {
  QStringList out;
  for (const Row& r : c.items()) out << r.name;
  return out;
}

}  // namespace

class TstPaginatedListController : public QObject {
  Q_OBJECT

  std::unique_ptr<FakeRestServer> _server;

  // Page answers by requested page number come from separate paths so each can be set apart.
  Json lastBody() { return _server->lastRequest().json(); }

 private slots:
  // Each test gets its own server, so canned replies and recorded requests do not carry over. The
  // toast history is emptied too, because one test checks that a toast was added.
  void init() {
    _server = std::make_unique<FakeRestServer>();
    QVERIFY(useApiBase(_server->apiUrl()));
    Locator::instance().reset();
    Toaster::receiveUserMessages();
    Toaster::clearHistory();
  }
  void cleanup() {
    Locator::instance().reset();
    _server.reset();
  }

  // An empty list still counts as one page: lastPage is 1 while total is 0.
  void newControllerState() {
    RowsController c;
    const auto p = c.pagination();
    QCOMPARE(p.page, 1);
    QCOMPARE(p.lastPage, 1);
    QCOMPARE(p.total, 0);
    QVERIFY(!p.hasNextPage && !p.hasPreviousPage);
    QCOMPARE(c.sortOrder(), QStringLiteral("DESC"));
    QCOMPARE(c.paginationPayload().sortBy, QStringLiteral("created_at"));
  }

  void firstPageThenLoadMoreAndStepBackOnFailure() {
    RowsController c;
    _server->on("POST", "/rows/search").reply(200, pageOf({"a", "b"}, 1, 3, 6, 2));
    QVERIFY(awaitTask(c.load(nullptr, std::nullopt, true)).finished);
    QCOMPARE(names(c), QStringList({"a", "b"}));
    // The limit comes from the answer: the page said 2, and the controller took it over.
    QCOMPARE(c.limit(), 2);
    QCOMPARE(c.total(), 6);
    QCOMPARE(lastBody()["page"], 1);

    // Setting a reply again for the same route replaces the earlier one. The tests lean on this to
    // prepare each answer just before the call that gets it.
    _server->on("POST", "/rows/search").reply(200, pageOf({"c", "d"}, 2, 3, 6, 2));
    QVERIFY(awaitTask(c.loadMore(nullptr)).finished);
    QCOMPARE(names(c), QStringList({"a", "b", "c", "d"}));
    QCOMPARE(lastBody()["page"], 2);

    // The failed call asked for page 3, so the page has to return to 2. If it stayed at 3, the
    // next loadMore would ask for 4 and the rows of page 3 would be skipped.
    _server->on("POST", "/rows/search").reply(500, Json{{"message", "down"}});
    QVERIFY(awaitTask(c.loadMore(nullptr)).finished);
    QCOMPARE(c.page(), 2);  // the next loadMore asks for page 3 again
    QCOMPARE(names(c).size(), 4);
    QVERIFY(!c.isLoading() && !c.isLoadingMore());
    QCOMPARE(c.errorMessage(), std::optional<QString>("down"));  // the failed call's message

    _server->on("POST", "/rows/search").reply(200, pageOf({"e"}, 3, 3, 6, 0));
    QVERIFY(awaitTask(c.loadMore(nullptr)).finished);
    QVERIFY(!c.errorMessage());  // cleared by the page that loaded
    QCOMPARE(lastBody()["page"], 3);
    QCOMPARE(c.limit(), 2);  // a page limit of 0 keeps the current one
    // Comparing the request count before and after is how these tests prove that a call sent
    // nothing.
    const int sent = int(_server->requests().size());
    QVERIFY(awaitTask(c.loadMore(nullptr)).finished);  // page 3 of 3: nothing
    QCOMPARE(int(_server->requests().size()), sent);
  }

  void refreshSearchFiltersAndSort() {
    RowsController c;
    _server->on("POST", "/rows/search").reply(200, pageOf({"a"}, 1, 2, 2));
    QVERIFY(awaitTask(c.load(nullptr, Json{{"status", "active"}}, true)).finished);
    QCOMPARE(lastBody()["filters"], (Json{{"status", "active"}}));
    QVERIFY(awaitTask(c.search(nullptr, "bo b")).finished);
    QCOMPARE(lastBody()["keyword"], "bo b");
    QCOMPARE(lastBody()["page"], 1);
    QCOMPARE(lastBody()["filters"], (Json{{"status", "active"}}));  // no map given: kept
    // An empty object and no value mean different things: nullopt keeps the current filters, an
    // empty object removes them.
    QVERIFY(awaitTask(c.load(nullptr, Json::object(), true)).finished);
    QVERIFY(!lastBody().contains("filters"));  // an empty map clears them

    QVERIFY(awaitTask(c.applySort(nullptr, "price", true)).finished);
    QCOMPARE(lastBody()["sort_by"], "price");
    QCOMPARE(lastBody()["order_by"], "ASC");
    const int sent = int(_server->requests().size());
    // None of these three calls sends a request: the sort is already price ascending, 0 is no
    // usable limit, and 20 is the limit the first answer set.
    QVERIFY(awaitTask(c.applySort(nullptr, "price", true)).finished);
    QVERIFY(awaitTask(c.changeLimit(nullptr, 0)).finished);
    QVERIFY(awaitTask(c.changeLimit(nullptr, 20)).finished);
    QCOMPARE(int(_server->requests().size()), sent);
    QVERIFY(awaitTask(c.clearSort(nullptr)).finished);
    QCOMPARE(lastBody()["sort_by"], "name");
    // No sort is left to clear, so this second call sends nothing and the count grows by one for
    // the pair.
    QVERIFY(awaitTask(c.clearSort(nullptr)).finished);
    QCOMPARE(int(_server->requests().size()), sent + 1);

    // An empty field name is held as no sort field, while the direction is still taken over.
    c.stageSort(true, "");
    QVERIFY(!c.sortBy());
    QVERIFY(c.sortAscending());
  }

  void goToPageReplacesAndKeepsPageOnFailure() {
    RowsController c;
    _server->on("POST", "/rows/search").reply(200, pageOf({"a"}, 1, 5, 5, 1));
    QVERIFY(awaitTask(c.load(nullptr, std::nullopt, true)).finished);
    _server->on("POST", "/rows/search").reply(200, pageOf({"c"}, 3, 5, 5, 1));
    QVERIFY(awaitTask(c.goToPage(nullptr, 3)).finished);
    QCOMPARE(names(c), QStringList({"c"}));
    // After the failure both the page number and the rows must be those of page 3, so that the
    // number shown still matches the list.
    _server->on("POST", "/rows/search").reply(500, Json{{"message", "down"}});
    QVERIFY(awaitTask(c.goToPage(nullptr, 5)).finished);
    QCOMPARE(c.page(), 3);
    QCOMPARE(names(c), QStringList({"c"}));
    const int sent = int(_server->requests().size());
    // The page already shown and page 0 are both turned down without a request.
    QVERIFY(awaitTask(c.goToPage(nullptr, 3)).finished);
    QVERIFY(awaitTask(c.goToPage(nullptr, 0)).finished);
    QCOMPARE(int(_server->requests().size()), sent);
  }

  void overtakenAnswerIsDropped() {
    RowsController c;
    _server->on("POST", "/slow/search").reply(200, pageOf({"old"}, 1, 1, 1)).delay(std::chrono::milliseconds(300));
    _server->on("POST", "/rows/search").reply(200, pageOf({"new"}, 1, 1, 1));
    c.path = QStringLiteral("/slow/search");
    auto first = c.load(nullptr, std::nullopt, true);
    // The first request has to reach the server before path changes; the 300 ms delay then keeps
    // it unanswered while the search completes.
    QVERIFY(_server->waitForRequests(1));
    c.path = QStringLiteral("/rows/search");
    QVERIFY(awaitTask(c.search(nullptr, "new")).finished);
    QCOMPARE(names(c), QStringList({"new"}));
    // Waiting for the overtaken load here makes sure its late answer has come in before the rows
    // are checked again.
    QVERIFY(awaitTask(std::move(first)).finished);
    QCOMPARE(names(c), QStringList({"new"}));
    QVERIFY(!c.isLoading());
  }

  // A merge that keeps the held rows announces the new ones; one that moves them starts the list
  // over. Failures end the caller's task (an overtaken one too) and set no error; a fetch without
  // an answer changes nothing and fails nothing.
  void mergeHookAndFailuresPassedOn() {
    SortedRowsController c;
    QSignalSpy appended(&c, &PaginatedListControllerBase::itemsAppended);
    QSignalSpy resets(&c, &PaginatedListControllerBase::itemsReset);
    _server->on("POST", "/rows/search").reply(200, pageOf({"b", "d"}, 1, 3, 6, 2));
    QVERIFY(awaitTask(c.load(nullptr, std::nullopt, true)).finished);
    _server->on("POST", "/rows/search").reply(200, pageOf({"e", "f"}, 2, 3, 6, 2));
    QVERIFY(awaitTask(c.loadMore(nullptr)).finished);
    QCOMPARE(appended.size(), 1);
    QCOMPARE(appended.at(0).at(0).toInt(), 2);
    _server->on("POST", "/rows/search").reply(200, pageOf({"a", "c"}, 3, 3, 6, 2));
    QVERIFY(awaitTask(c.loadMore(nullptr)).finished);
    QCOMPARE(names(c), QStringList({"a", "b", "c", "d", "e", "f"}));
    // One reset comes from the first load and one from the merge that put a and c among the held
    // rows. That merge must not count as an append as well.
    QCOMPARE(resets.size(), 2);
    QCOMPARE(appended.size(), 1);

    _server->on("POST", "/rows/search").reply(500, Json{{"message", "down"}});
    // With _passesFailuresOn set, the failure is found in the task's error, errorMessage stays
    // empty and the six rows remain.
    auto failed = awaitTask(c.load(nullptr, std::nullopt, true));
    QVERIFY(failed.finished && failed.error);
    QVERIFY(!c.errorMessage());
    QVERIFY(!c.isLoading());
    QCOMPARE(names(c).size(), 6);

    _server->on("POST", "/slow/search").reply(500, Json{{"message", "late"}}).delay(std::chrono::milliseconds(300));
    c.path = QStringLiteral("/slow/search");
    auto overtaken = c.load(nullptr, std::nullopt, true);
    // Waits for one request more than the server has counted so far, so the slow load is under way
    // before path is switched back.
    QVERIFY(_server->waitForRequests(int(_server->requests().size()) + 1));
    c.path = QStringLiteral("/rows/search");
    _server->on("POST", "/rows/search").reply(200, pageOf({"z"}, 1, 1, 1));
    QVERIFY(awaitTask(c.load(nullptr, std::nullopt, true)).finished);
    auto late = awaitTask(std::move(overtaken));
    // Being overtaken does not hide the failure from the caller who awaits that load, but the
    // newer load's rows stay as they are.
    QVERIFY(late.finished && late.error);
    QCOMPARE(names(c), QStringList({"z"}));

    const int sent = int(_server->requests().size());
    // NoAnswer is not treated as a failure: the task ends without an error even though this
    // controller passes failures on.
    auto none = awaitTask(c.search(nullptr, "none"));
    QVERIFY(none.finished && !none.error);
    QCOMPARE(int(_server->requests().size()), sent);
    QCOMPARE(names(c), QStringList({"z"}));
    QVERIFY(!c.isLoading() && !c.errorMessage());
  }

  // A list whose fetch reads on past the page asked continues after the last page read; any
  // other list keeps the page it asked for, whatever the answer says.
  void answerPageTakenOnlyWhenAsked() {
    // The first load asks for page 1 and is answered with page 3. Taking the answer's page,
    // loadMore goes on to 4; otherwise it counts from 1 and asks for 2, and the rows are appended
    // either way.
    for (const bool takes : {true, false}) {
      RowsController c;
      c.takeAnswerPage(takes);
      _server->on("POST", "/rows/search").reply(200, pageOf({"a"}, 3, 5, 5, 1));
      QVERIFY(awaitTask(c.load(nullptr, std::nullopt, true)).finished);
      QCOMPARE(c.page(), takes ? 3 : 1);
      _server->on("POST", "/rows/search").reply(200, pageOf({"b"}, 4, 5, 5, 1));
      QVERIFY(awaitTask(c.loadMore(nullptr)).finished);
      QCOMPARE(lastBody()["page"], takes ? 4 : 2);
      QCOMPARE(names(c), QStringList({"a", "b"}));
    }
  }

  // Nothing goes out before the list has its context or after it went; every load sends the
  // keyword its source gives at that moment.
  void heldContextAndKeywordSource() {
    HeldRowsController c;
    QVERIFY(awaitTask(c.refresh()).finished);
    // Without a context the sort is still remembered, though nothing is sent; the first refresh
    // after holdContext carries it.
    QVERIFY(awaitTask(c.applySort("price", true)).finished);
    QVERIFY(_server->requests().isEmpty());
    QCOMPARE(c.sortBy(), std::optional<QString>("price"));

    auto screen = std::make_unique<QObject>();
    c.holdContext(screen.get());
    c.typed = QStringLiteral("  tea ");
    _server->on("POST", "/rows/search").reply(200, pageOf({"a"}, 1, 3, 3, 1));
    QVERIFY(awaitTask(c.refresh()).finished);
    QCOMPARE(lastBody()["keyword"], "tea");
    QCOMPARE(lastBody()["sort_by"], "price");
    c.typed = QStringLiteral("milk");
    _server->on("POST", "/rows/search").reply(200, pageOf({"b"}, 2, 3, 3, 1));
    QVERIFY(awaitTask(c.loadMore()).finished);
    QCOMPARE(lastBody()["page"], 2);
    QCOMPARE(lastBody()["keyword"], "milk");
    QCOMPARE(names(c), QStringList({"a", "b"}));

    // Destroying the object given to holdContext is enough to stop the loads; the controller needs
    // no separate call.
    screen.reset();
    const int sent = int(_server->requests().size());
    QVERIFY(awaitTask(c.loadMore()).finished);
    QVERIFY(awaitTask(c.changeLimit(5)).finished);
    QCOMPARE(int(_server->requests().size()), sent);
    // The loadMore that could not run must leave the page at 2, while changeLimit keeps its new
    // value even though no load follows.
    QCOMPARE(c.page(), 2);
    QCOMPARE(c.limit(), 5);
  }

  void unreadablePageIsAnErrorNotAnEmptyList() {
    RowsController c;
    _server->on("POST", "/rows/search").reply(200, pageOf({"a"}, 1, 1, 1));
    QVERIFY(awaitTask(c.load(nullptr, std::nullopt, true)).finished);
    // Created after the first load, so the count below covers the unreadable page alone.
    QSignalSpy errors(&c, &PaginatedListControllerBase::errorChanged);
    // The row has an id but no name, which Row::fromJson rejects. The page is refused as a whole:
    // the earlier row stays and the decode error is set.
    _server->on("POST", "/rows/search").reply(200, Json{{"data", Json{{"data", Json::array({Json{{"id", 1}}})}}}});
    QVERIFY(awaitTask(c.load(nullptr, std::nullopt, true)).finished);
    QCOMPARE(c.errorMessage(), std::optional<QString>(PaginatedListControllerBase::kDecodeError));
    QCOMPARE(names(c), QStringList({"a"}));
    QCOMPARE(errors.count(), 1);
    QVERIFY(!Toaster::history().isEmpty());
    _server->on("POST", "/rows/search").reply(200, pageOf({}, 1, 1, 0));
    QVERIFY(awaitTask(c.load(nullptr, std::nullopt, true)).finished);
    QVERIFY(!c.errorMessage());
    QVERIFY(c.items().isEmpty());  // a real empty page is shown as empty
  }

  void upsertAndListSync() {
    // No RowsController is registered yet, so there is nothing to update and the result is false.
    // The parentheses around the call keep the comma between the template arguments from splitting
    // the macro's argument.
    QVERIFY(!(ListSync::update<RowsController, Row>([](const Row&) { return true; },
                                                     [](const Row& r) { return r; })));
    auto lease = Locator::instance().lease(std::make_unique<RowsController>());
    lease->upsertItem(Row{"1", "a"}, [](const Row& r) { return r.id == "1"; });
    // An item that matches no held row goes to the front and raises the total, which is why b ends
    // up before a.
    lease->upsertItem(Row{"2", "b"}, [](const Row& r) { return r.id == "2"; });
    QCOMPARE(lease->total(), 2);
    // A match is replaced where it stands: a2 keeps the second place and the total stays at 2.
    lease->upsertItem(Row{"1", "a2"}, [](const Row& r) { return r.id == "1"; });
    QCOMPARE(lease->total(), 2);
    QCOMPARE(names(*lease), QStringList({"b", "a2"}));

    QSignalSpy rows(lease.get(), &PaginatedListControllerBase::itemsChanged);
    // Reaches the leased controller by its type alone. The matching row is swapped for the edited
    // one in place, with a single itemsChanged.
    QVERIFY((ListSync::update<RowsController, Row>([](const Row& r) { return r.id == "2"; },
                                                    [](const Row& r) { return Row{r.id, "edited"}; })));
    QCOMPARE(names(*lease), QStringList({"edited", "a2"}));
    QCOMPARE(rows.count(), 1);
    // A registered list without a matching row gives false too, so the result tells whether a row
    // was really changed.
    QVERIFY(!(ListSync::update<RowsController, Row>([](const Row& r) { return r.id == "9"; },
                                                     [](const Row& r) { return r; })));
    // This is the one lease on the controller, so giving it up also ends the registration.
    lease.release();
    QVERIFY(!Locator::instance().isRegistered<RowsController>());
  }
};

TAVORO_TEST_GUILESS_MAIN(TstPaginatedListController)
#include "tst_paginated_list_controller.moc"
