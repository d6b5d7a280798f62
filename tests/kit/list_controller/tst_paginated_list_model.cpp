// The list model over a paged list that posts to the fake REST server: rows follow the pages
// (appended, not reset), a view scrolled to the end fetches the next page, rows answer their
// roles and their automation id as accessible name, an overtaken answer is dropped, and the
// states a view shows (loading, error, empty, ready).
#include <QAccessible>
#include <QListView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include "api_test_env.h"
#include "app/interceptor/api/api_request.h"
#include "await_task.h"
#include "fake_rest_server.h"
#include "list_test_rows.h"
#include "shared/lists/paginated_list_model.h"
#include "shared/models/json_rules.h"
#include "test_registry.h"
#include "widgets/shared/toaster.h"

using namespace tavoro;
using namespace tavoro::test;

namespace {

// Runs a RowsModel over a PagedRows controller against a fake server and checks what views, signal
// spies and assistive tools see of it. A test first scripts the server's answer, then calls load
// on the controller or fetchMore on the model; fetchPage posts the request and turns the answer
// into a Page, and the model reports it as rows and a state. The answer has to be scripted before
// the call that sends the request. The server is new for each test run, so request counts start at
// zero.
class PagedRows : public PaginatedListController<Row> {
 public:
  // Read when fetchPage runs, so a test can change it between two calls to send them to different
  // routes.
  QByteArray path = "/rows/search";

  QCoro::Task<Page> fetchPage(QPointer<QObject> context, std::optional<Json>, QString keyword, qint64 limit,
                              qint64 page) override {
    ApiRequest<Page> request;
    request.post(QString::fromLatin1(path));
    // The fake server gives its scripted answer whatever page is asked for, so only reading this
    // body back shows which page was requested.
    request.payload = Json{{"keyword", keyword.toStdString()}, {"page", page}, {"limit", limit}};
    request.toastOptions = {true, false};
    request.onSuccess = [](const ApiResponse& response) { return Page::fromJson(response.data, &Row::fromJson); };
    co_return (co_await request.execute(context)).value();
  }
};

// The overrides are protected: the tests reach them through data() and roleNames(), together with
// what the base class adds to them.
class RowsModel : public PaginatedListModel<Row> {
 public:
  // Starting at firstListRole keeps this role apart from automationId and clickZones, which share
  // the same role table.
  enum { nameRole = ListRoles::firstListRole };
  using PaginatedListModel::PaginatedListModel;

 protected:
  // Built from the zero-based position, not from the item's id, so an item's automation id changes
  // when a row is inserted above it.
  QString automationId(const Row&, int row) const override { return QStringLiteral("rows_row_%1").arg(row); }
  // The dash in the suffix test matters: "1-11" ends in 1 but not in "-1", so only the first row
  // of a page matches.
  QVariant rowData(const Row& item, int, int role) const override {
    if (role == Qt::DisplayRole || role == nameRole) return item.name;
    // The first row of a page has its own spoken text; the others are spoken as they show.
    if (role == Qt::AccessibleTextRole && item.name.endsWith(QStringLiteral("-1"))) return "First: " + item.name;
    // An invalid value means no answer of its own. For the accessible text of "1-2" the base class
    // then supplies the shown name; for a decoration the result stays invalid.
    return {};
  }
  // Every row has a "delete" button painted at its right end.
  QVariantMap clickZones(const Row&, int) const override {
    return {{QStringLiteral("delete"), QRect(200, 4, 24, 24)}};
  }
  QHash<int, QByteArray> listRoleNames() const override { return {{nameRole, "name"}}; }
};

// One page of `count` rows named "<page>-<n>".
Json pageOf(int page, int lastPage, int count, int limit = 20) {
  // Starts as an array so that a page of 0 rows is sent as [] and not as null.
  Json data = Json::array();
  // Ids stay distinct across pages while a page has fewer than 1000 rows: row 5 of page 2 has id
  // 2005 and name "2-5".
  for (int i = 1; i <= count; ++i)
    data.push_back(Json{{"id", page * 1000 + i}, {"name", std::to_string(page) + "-" + std::to_string(i)}});
  // The total counts full pages, not the rows really sent: pageOf(3, 3, 5) says 60 though the
  // three pages hold 45, and pageOf(1, 1, 0) says 20 with no rows at all.
  return Json{{"data", Json{{"data", data}, {"total", lastPage * limit}, {"page", page}, {"last_page", lastPage},
                            {"limit", limit}, {"has_next_page", page < lastPage}, {"has_previous_page", page > 1}}}};
}

// data() without a role asks for the display role, so this compares the names in the order a view
// would show them.
QStringList names(const QAbstractItemModel& model) {
  QStringList out;
  for (int row = 0; row < model.rowCount(); ++row) out << model.index(row, 0).data().toString();
  return out;
}

}  // namespace

class TstPaginatedListModel : public QObject {
  Q_OBJECT

  std::unique_ptr<FakeRestServer> _server;
  // Outlives the lists and models that tests create as locals; the test that needs the screen to
  // go away makes its own.
  QObject _screen;  // stands for the screen the requests are made for

 private slots:
  // Qt Test runs this before each test function and again for each data row; a failed check here
  // skips that run.
  void init() {
    _server = std::make_unique<FakeRestServer>();
    QVERIFY(useApiBase(_server->apiUrl()));
    Toaster::receiveUserMessages();
    // The history is shared by all tests, and the state test expects exactly one message in it.
    Toaster::clearHistory();
  }
  void cleanup() { _server.reset(); }

  void scrolledToTheEndTheViewFetchesTheNextPage() {
    PagedRows list;
    RowsModel model(&list, &_screen);
    QListView view;
    view.setUniformItemSizes(true);
    // Must stay too low for 20 rows: the view asks for more once its last row is visible, which
    // would fetch page 2 before the test scrolls.
    view.resize(240, 200);
    view.setModel(&model);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    _server->on("POST", "/rows/search").reply(200, pageOf(1, 3, 20));
    QVERIFY(awaitTask(list.load(&_screen, std::nullopt, true)).finished);
    QCOMPARE(model.rowCount(), 20);
    QCOMPARE(model.state(), PaginatedListModelBase::State::ready);
    QVERIFY(model.canFetchMore({}));
    // Gives a fetch started by the view time to reach the server; without the wait the count below
    // could pass too early.
    QTest::qWait(50);
    QCOMPARE(_server->requests().size(), 1);  // 20 rows fill more than the view: nothing more yet

    // Page 2 comes in as rows appended to those shown; the view keeps its place.
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    // Both spies start after page 1 is in, so they count only what the later pages and the refresh
    // do.
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    _server->on("POST", "/rows/search").reply(200, pageOf(2, 3, 20));
    // No test code calls fetchMore here; reaching the end must make the view do it.
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
    QTRY_COMPARE(model.rowCount(), 40);
    QCOMPARE(_server->lastRequest().json()["page"], 2);
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(inserted.first().at(1).toInt(), 20);
    // The signal carries an inclusive range: 20 new rows after the first 20 are rows 20 to 39.
    QCOMPARE(inserted.first().at(2).toInt(), 39);
    QCOMPARE(reset.count(), 0);
    QCOMPARE(model.index(20, 0).data().toString(), QStringLiteral("2-1"));

    _server->on("POST", "/rows/search").reply(200, pageOf(3, 3, 5));
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
    QTRY_COMPARE(model.rowCount(), 45);
    QVERIFY(!model.canFetchMore({}));  // the last page
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
    QTest::qWait(50);
    QCOMPARE(_server->requests().size(), 3);

    // A refresh shows the first page anew.
    view.scrollToTop();
    _server->on("POST", "/rows/search").reply(200, pageOf(1, 3, 20));
    QVERIFY(awaitTask(list.load(&_screen, std::nullopt, true)).finished);
    // The same spy read 0 after page 2, so this single reset belongs to the refresh.
    QCOMPARE(reset.count(), 1);
    QCOMPARE(model.rowCount(), 20);
  }

  void aFailedNextPageIsAskedForAgain() {
    PagedRows list;
    RowsModel model(&list, &_screen);
    _server->on("POST", "/rows/search").reply(200, pageOf(1, 2, 3));
    QVERIFY(awaitTask(list.load(&_screen, std::nullopt, true)).finished);
    _server->on("POST", "/rows/search").reply(500, Json{{"message", "down"}});
    model.fetchMore({});
    // Checked before the event loop runs again, so fetchMore must mark the page as loading before
    // it returns; otherwise a view could ask for the same page twice.
    QVERIFY(!model.canFetchMore({}));  // while the page loads
    QVERIFY(model.isLoadingMore());
    QTRY_VERIFY(!model.isLoadingMore());
    QCOMPARE(model.rowCount(), 3);
    QVERIFY(model.canFetchMore({}));
    _server->on("POST", "/rows/search").reply(200, pageOf(2, 2, 2));
    model.fetchMore({});
    QTRY_COMPARE(model.rowCount(), 5);
    // The failed attempt must not advance the page number: the retry asks for page 2 again, not
    // page 3.
    QCOMPARE(_server->lastRequest().json()["page"], 2);
  }

  void rowsAnswerTheirRolesAndAutomationIds() {
    PagedRows list;
    RowsModel model(&list, &_screen);
    _server->on("POST", "/rows/search").reply(200, pageOf(1, 1, 3));
    QVERIFY(awaitTask(list.load(&_screen, std::nullopt, true)).finished);
    const QModelIndex second = model.index(1, 0);
    QCOMPARE(second.data(RowsModel::nameRole).toString(), QStringLiteral("1-2"));
    QCOMPARE(second.data(ListRoles::automationId).toString(), QStringLiteral("rows_row_1"));
    // What a screen reader speaks is the row's human text, never its automation id.
    QCOMPARE(second.data(Qt::AccessibleTextRole).toString(), QStringLiteral("1-2"));
    QCOMPARE(model.index(0, 0).data(Qt::AccessibleTextRole).toString(), QStringLiteral("First: 1-1"));
    QCOMPARE(model.index(0, 0).data(ListRoles::automationId).toString(), QStringLiteral("rows_row_0"));
    QCOMPARE(second.data(ListRoles::clickZones).toMap().value("delete").toRect(), QRect(200, 4, 24, 24));
    // With three rows, row 3 is out of range, so the index is invalid and has no data.
    QVERIFY(!model.index(3, 0).data(ListRoles::automationId).isValid());
    QVERIFY(!second.data(Qt::DecorationRole).isValid());
    const QHash<int, QByteArray> roles = model.roleNames();
    QCOMPARE(roles.value(ListRoles::automationId), QByteArray("automationId"));
    QCOMPARE(roles.value(ListRoles::clickZones), QByteArray("clickZones"));
    QCOMPARE(roles.value(RowsModel::nameRole), QByteArray("name"));

    // What assistive tools read: the row's human text as its name, at the row's place.
    QListView view;
    view.setModel(&model);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&view);
    QVERIFY(table);
    QAccessibleInterface* cell = nullptr;
    for (int i = 0; i < table->childCount() && !cell; ++i) {
      QAccessibleInterface* c = table->child(i);
      // "1-3" is spoken as it shows, and as the third row it lies away from the top, so the place
      // check below can tell it from the first row.
      if (c && c->role() == QAccessible::ListItem && c->text(QAccessible::Name) == QStringLiteral("1-3")) cell = c;
    }
    QVERIFY(cell);
    // Accessible rectangles are in screen coordinates, so the row's centre is mapped from the
    // viewport first.
    QCOMPARE(cell->rect().center(), view.viewport()->mapToGlobal(view.visualRect(model.index(2, 0)).center()));
  }

  void editsShowInTheirRows() {
    PagedRows list;
    RowsModel model(&list, &_screen);
    _server->on("POST", "/rows/search").reply(200, pageOf(1, 1, 2));
    QVERIFY(awaitTask(list.load(&_screen, std::nullopt, true)).finished);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QVERIFY(list.updateItem([](const Row& r) { return r.name == "1-2"; }, [](const Row& r) { return Row{r.id, "edited"}; }));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().at(0).toModelIndex().row(), 1);
    // No row has id "9", so the upsert inserts, and the new item goes to the front.
    list.upsertItem(Row{"9", "new"}, [](const Row& r) { return r.id == "9"; });
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(names(model), QStringList({"new", "1-1", "edited"}));
  }

  void overtakenAnswerIsDropped() {
    PagedRows list;
    RowsModel model(&list, &_screen);
    _server->on("POST", "/slow/search").reply(200, pageOf(1, 1, 4)).delay(std::chrono::milliseconds(300));
    _server->on("POST", "/rows/search").reply(200, pageOf(1, 1, 2));
    list.path = "/slow/search";
    TaskOutcome<void> first;
    auto running = captureTask(list.load(&_screen, std::nullopt, true), &first);
    // The slow request must have reached the server before the path changes and the search
    // overtakes it.
    QVERIFY(_server->waitForRequests(1));
    QCOMPARE(model.state(), PaginatedListModelBase::State::loading);
    list.path = "/rows/search";
    QVERIFY(awaitTask(list.search(&_screen, "new")).finished);
    QCOMPARE(names(model), QStringList({"1-1", "1-2"}));
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    // Waits until the slow load has ended; checked earlier, the rows would be right merely because
    // its answer had not come yet. That answer has 4 rows against 2, so it would show.
    QTRY_VERIFY(first.finished);
    QCOMPARE(reset.count(), 0);
    QCOMPARE(names(model), QStringList({"1-1", "1-2"}));
    QCOMPARE(model.state(), PaginatedListModelBase::State::ready);
  }

  // A page that does not read, or a failed request, is an error, never an empty list (the
  // request's message was also the REST client's toast); only a real empty page is empty.
  void statesOfAListWithoutRows_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("toast");
    // A complete envelope whose only row lacks a name, so the row is what fails to read.
    const QByteArray unreadable = "{\"data\":{\"data\":[{\"id\":1}],\"total\":1,\"page\":1,\"last_page\":1,"
                                  "\"limit\":20,\"has_next_page\":false,\"has_previous_page\":false}}";
    QTest::newRow("unreadable page") << 200 << unreadable << int(PaginatedListModelBase::State::error)
                                     << PaginatedListControllerBase::kDecodeError;
    QTest::newRow("envelope without a total") << 200 << QByteArray("{\"data\":{\"data\":[]}}")
                                              << int(PaginatedListModelBase::State::error)
                                              << PaginatedListControllerBase::kDecodeError;
    QTest::newRow("server error") << 500 << QByteArray("{\"message\":\"Database down\"}")
                                  << int(PaginatedListModelBase::State::error) << "Database down";
    QTest::newRow("empty page") << 200 << QByteArray(pageOf(1, 1, 0).dump().c_str())
                                << int(PaginatedListModelBase::State::empty) << QString();
  }
  void statesOfAListWithoutRows() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(int, state);
    QFETCH(QString, toast);
    PagedRows list;
    RowsModel model(&list, &_screen);
    QCOMPARE(model.state(), PaginatedListModelBase::State::empty);
    // Attached before the load to catch both changes, into loading and out of it. For the empty
    // page the state ends where it began, so only the count shows that it moved.
    QSignalSpy states(&model, &PaginatedListModelBase::stateChanged);
    _server->on("POST", "/rows/search").replyRaw(status, body, "application/json");
    TaskOutcome<void> loaded;
    auto running = captureTask(list.load(&_screen, std::nullopt, true), &loaded);
    QCOMPARE(model.state(), PaginatedListModelBase::State::loading);
    QTRY_VERIFY(loaded.finished);
    QCOMPARE(int(model.state()), state);
    QVERIFY(states.count() >= 2);
    QCOMPARE(model.rowCount(), 0);
    if (toast.isEmpty()) {
      QVERIFY(Toaster::history().isEmpty());
    } else {
      QCOMPARE(Toaster::history().size(), 1);
      QCOMPARE(Toaster::history().first().message, toast);
    }
    QCOMPARE(model.errorMessage().has_value(), state == int(PaginatedListModelBase::State::error));
    if (model.errorMessage()) QCOMPARE(*model.errorMessage(), toast);
  }

  void aFixedListServesItsItemsWithoutRequests() {
    FixedListController<Row> list;
    RowsModel model(&list, &_screen);
    list.setItems({Row{"1", "a"}, Row{"2", "b"}, Row{"3", "c"}});
    QCOMPARE(names(model), QStringList({"a", "b", "c"}));
    QCOMPARE(list.total(), 3);
    QVERIFY(!model.canFetchMore({}));
    // Loading a fixed list must finish, keep the items and send nothing.
    QVERIFY(awaitTask(list.load(&_screen, std::nullopt, true)).finished);
    QCOMPARE(names(model), QStringList({"a", "b", "c"}));
    QVERIFY(_server->requests().isEmpty());
    list.setItems({});
    QCOMPARE(model.state(), PaginatedListModelBase::State::empty);
  }

  void noFetchOnceTheScreenHasGone() {
    PagedRows list;
    auto screen = std::make_unique<QObject>();
    RowsModel model(&list, screen.get());
    _server->on("POST", "/rows/search").reply(200, pageOf(1, 2, 3));
    QVERIFY(awaitTask(list.load(screen.get(), std::nullopt, true)).finished);
    // Page 1 of 2 leaves more to fetch, so the refusal after the reset can only come from the
    // missing screen.
    QVERIFY(model.canFetchMore({}));
    screen.reset();
    QVERIFY(!model.canFetchMore({}));
    // Called although canFetchMore says no: fetchMore must refuse by itself.
    model.fetchMore({});
    QTest::qWait(50);
    QCOMPARE(_server->requests().size(), 1);
  }

  void aControllerThatGoesFirstLeavesNoRows() {
    // On the heap so it can be destroyed before the model; as a local declared first it would be
    // destroyed after it.
    auto list = std::make_unique<FixedListController<Row>>();
    RowsModel model(list.get(), &_screen);
    list->setItems({Row{"1", "a"}});
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    list.reset();
    QCOMPARE(reset.count(), 1);
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(!model.index(0, 0).isValid());
    QCOMPARE(model.state(), PaginatedListModelBase::State::empty);
  }
};

TAVORO_TEST_MAIN(TstPaginatedListModel)
#include "tst_paginated_list_model.moc"
