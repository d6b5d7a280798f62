// The catalogue list screen and the paged card list on the real views against the fake REST
// server: the request bodies (the first page after the first frame, one next page while it is
// held however far the list scrolls, page 1 after a pull), skeleton → rows → empty → error, the
// spinner row, the load-more distances, the search page's texts, "Clear" and taps.
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QtTest>

#include "api_test_env.h"
#include "await_task.h"
#include "card_list_test_env.h"
#include "fake_rest_server.h"
#include "screens/admin/shared/catalog_list_screen.h"
#include "screens/admin/shared/paginated_card_list.h"
#include "shared/lists/search_list_controller.h"
#include "test_registry.h"
#include "widgets/shared/app_bar/app_refresh_action.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/toaster.h"

using namespace tavoro;
using namespace tavoro::test;

namespace {

// Drives a paged, searchable card list through its real widgets against a local HTTP server and
// checks both the requests that arrive and what the view shows. Each test scripts the server's
// replies first, then builds a list widget over the shared controller, shows the window and waits
// for a request or a view state before it compares. The waits matter because replies come in
// through the event loop, so a comparison right after an action would still see the old state.
// Server, controller and window are new for each test, so request counts start at zero.
const QByteArray kDemoPath = "/admin/7/kit-demo/search";

using DemoList = SearchListController<CardRow>;

// Name and ASC are the default order: the first request carries them, and so does a request sent
// after the sort was cleared. The caller owns the controller; widgets get only the raw pointer.
std::unique_ptr<DemoList> demoList() {
  return std::make_unique<DemoList>(QString::fromLatin1(kDemoPath), QStringLiteral("name"), QStringLiteral("ASC"),
                                    &CardRow::fromJson);
}

// A drag with the left button held, in steps, as a finger pulls the list.
void dragViewport(QWidget* viewport, QPoint from, QPoint to) {
  // sendEvent delivers the event before it returns, so a whole drag is handled without a turn of
  // the event loop. The global position is mapped from the same point, which keeps both
  // coordinates in step.
  auto send = [viewport](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(at), viewport->mapToGlobal(QPointF(at)), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
  };
  send(QEvent::MouseButtonPress, from, Qt::LeftButton);
  // Multiplying before dividing makes the eighth move land exactly on `to`. A drag of 80 px down
  // gives moves at 10, 20 and so on up to 80 px.
  for (int step = 1; step <= 8; ++step) send(QEvent::MouseMove, from + (to - from) * step / 8, Qt::LeftButton);
  // In a release event the button is the one that went up, while the button state is what remains
  // held, so it is empty here.
  send(QEvent::MouseButtonRelease, to, Qt::NoButton);
}

// Counts recorded requests to the demo path whose body asks for `page`. A body without a page
// counts as 0 and so matches none of the pages asked about here.
int pageRequests(const FakeRestServer& server, int page) {
  int count = 0;
  // The path is compared first, so the body of a request to another path is not parsed.
  for (const RecordedRequest& request : server.requests())
    if (request.path == kDemoPath && request.json().value("page", 0) == page) ++count;
  return count;
}

}  // namespace

// Slots ending in _data supply the rows for the test of the same name. Qt Test runs init and
// cleanup around each row, not just each test, so rows cannot see each other's requests.
class TstCatalogListScreen : public QObject {
  Q_OBJECT

  std::unique_ptr<FakeRestServer> _server;
  std::unique_ptr<DemoList> _list;
  // Passed as the parent of the widget under test. That widget works on the raw `_list` pointer,
  // so the window has to go before the controller does.
  std::unique_ptr<QWidget> _window;

  // A catalogue list screen over the demo list in a window of `size`.
  CatalogListScreen* openScreen(QSize size = {390, 844}, CatalogListScreenOptions options = {},
                                std::function<void(const CardRow&)> onTap = {}) {
    _window = std::make_unique<QWidget>();
    _window->resize(size);
    if (options.title.isEmpty()) options.title = QStringLiteral("Rows");
    if (options.emptyMessage.isEmpty()) options.emptyMessage = QStringLiteral("No rows found");
    // Unlike the title and the empty message, the hint is overwritten whatever the caller passed;
    // the search test relies on this exact text.
    options.searchHint = QStringLiteral("Search rows...");
    // The options and the tap handler are moved into the screen, so neither may be read after this
    // call.
    auto* screen = CatalogListScreen::create<CardRow>(
        std::move(options), _list.get(), &cardRowCard, [] { return catalogListItemSkeletonCardData(); },
        std::move(onTap), {}, _window.get());
    // No layout manages the screen, so a later resize of the window does not reach it; a test that
    // changes the size has to resize both.
    screen->setGeometry(QRect(QPoint(), size));
    return screen;
  }
  // Kept apart from openScreen so that a test can look at the screen before it is shown. It
  // returns false when the window is not exposed in time, hence the QVERIFY at the calls.
  bool showWindow() {
    _window->show();
    return QTest::qWaitForWindowExposed(_window.get());
  }

 private slots:
  // The server has to exist before its address can be set as the API base, and the base is set
  // before the controller is made.
  void init() {
    _server = std::make_unique<FakeRestServer>();
    QVERIFY(useApiBase(_server->apiUrl()));
    Toaster::receiveUserMessages();
    // The toast history is static and outlives a test; left alone, a failure toast from an earlier
    // row could satisfy a later check.
    Toaster::clearHistory();
    _list = demoList();
  }
  // Tears down in the order of use: widgets first, then the controller they point to, then the
  // server that may still hold a delayed reply.
  void cleanup() {
    _window.reset();
    _list.reset();
    _server.reset();
  }

  void theFirstPageLoadsAfterTheFirstFrameFromSkeletonsToRows() {
    // The 400 ms delay leaves time to look at the skeleton cards; an immediate answer could
    // replace them before the checks run.
    _server->on("POST", kDemoPath).reply(200, cardRowPage(1, 2, 20)).delay(std::chrono::milliseconds(400));
    CatalogListScreen* screen = openScreen();
    // Gives a request sent too early the time to arrive, so that the zero below means something.
    QTest::qWait(30);
    QCOMPARE(_server->requests().size(), 0);  // nothing before the screen is shown
    QVERIFY(showWindow());
    QVERIFY(_server->waitForRequests(1));
    // Comparing the whole body also catches an extra field, which checks of single fields would
    // miss.
    QCOMPARE(_server->lastRequest().json().dump(),
             Json({{"keyword", ""}, {"page", 1}, {"limit", 20}, {"sort_by", "name"}, {"order_by", "ASC"}}).dump());

    CardListView* view = screen->view();
    QCOMPARE(view->shown(), CardListView::Shown::skeleton);
    QCOMPARE(view->skeletonRects().size(), 3);
    QCOMPARE(view->skeletonCards().first().title, QStringLiteral("PO-2026-00000"));

    QTRY_COMPARE(view->shown(), CardListView::Shown::rows);
    QCOMPARE(view->model()->rowCount(), 20);
    // Automation ids count from 0 and the card names from 1, so the second row is list_row_1 and
    // is called "1-2".
    const QModelIndex second = view->model()->index(1, 0);
    QCOMPARE(second.data(ListRoles::automationId).toString(), QStringLiteral("list_row_1"));
    // The spoken name is the card's texts, starting with its title.
    QVERIFY2(second.data(Qt::AccessibleTextRole).toString().startsWith(QStringLiteral("1-2")),
             qPrintable(second.data(Qt::AccessibleTextRole).toString()));
    QCOMPARE(second.data(Qt::DisplayRole).toString(), QStringLiteral("1-2"));
    QCOMPARE(view->visualRect(second).height(), 108);
    // Page 1 of 2: the spinner row waits below the last card.
    QVERIFY(view->isFooterShown());
    // With the list at its top, far from the end, a loaded page 1 of 2 must not fetch page 2 by
    // itself.
    view->verticalScrollBar()->setValue(0);
    QTest::qWait(20);
    QCOMPARE(_server->requests().size(), 1);
  }

  void oneNextPageIsAskedForWhileItIsHeldHoweverFarTheListScrolls() {
    _server->on("POST", kDemoPath).reply(200, cardRowPage(1, 3, 20));
    // Answers only bodies that ask for page 2; others still get page 1. The loop below takes
    // roughly 6 × 15 = 90 ms, so all of its scrolling falls within the 500 ms in which page 2 is
    // held.
    _server->on("POST", kDemoPath, Json{{"page", 2}}).reply(200, cardRowPage(2, 3, 20)).delay(std::chrono::milliseconds(500));
    CatalogListScreen* screen = openScreen();
    QVERIFY(showWindow());
    CardListView* view = screen->view();
    QTRY_COMPARE(view->shown(), CardListView::Shown::rows);

    QScrollBar* bar = view->verticalScrollBar();
    // A scroll bar reports only real changes of its value, so from the second turn on the list
    // first moves 10 to 50 px off the end and then back. The maximum is read anew each time
    // because the range may change.
    for (int i = 0; i < 6; ++i) {
      bar->setValue(bar->maximum() - i * 10);
      bar->setValue(bar->maximum());
      QTest::qWait(15);
    }
    QCOMPARE(pageRequests(*_server, 2), 1);
    QVERIFY(view->listModel()->isLoadingMore());
    // The spinner row stays at the end while the page loads.
    QVERIFY(view->isFooterShown());
    // isFooterShown says that the row exists; the rectangle proves that it is in the visible part.
    QVERIFY(view->footerRect().intersects(view->viewport()->rect()));

    // 20 rows of page 1 plus 20 of page 2: the next page is appended and does not replace the
    // first.
    QTRY_COMPARE(view->model()->rowCount(), 40);
    QCOMPARE(_server->lastRequest().json()["page"], 2);
    QCOMPARE(_server->lastRequest().json()["keyword"], "");
    QVERIFY(view->isFooterShown());  // page 2 of 3
  }

  // The rows lie 10 px to either side of each list's limit: 230 and 250 around 240 for the bare
  // card list, 190 and 210 around 200 for the catalogue screen.
  void theNextPageIsAskedForWithinTheListsDistanceOfTheEnd_data() {
    QTest::addColumn<bool>("catalogue");
    QTest::addColumn<int>("fromEnd");
    QTest::addColumn<bool>("asks");
    QTest::newRow("card list inside 240") << false << 230 << true;
    QTest::newRow("card list outside 240") << false << 250 << false;
    QTest::newRow("catalogue inside 200") << true << 190 << true;
    QTest::newRow("catalogue outside 200") << true << 210 << false;
  }
  void theNextPageIsAskedForWithinTheListsDistanceOfTheEnd() {
    QFETCH(bool, catalogue);
    QFETCH(int, fromEnd);
    QFETCH(bool, asks);
    _server->on("POST", kDemoPath).reply(200, cardRowPage(1, 2, 20));
    CardListView* view = nullptr;
    if (catalogue) {
      view = openScreen()->view();
      QVERIFY(showWindow());
    } else {
      _window = std::make_unique<QWidget>();
      auto* list = PaginatedCardList::create<CardRow>(_list.get(), &cardRowCard, QStringLiteral("None"), _window.get());
      list->setGeometry(0, 0, 390, 700);
      view = list->view();
      QVERIFY(showWindow());
      // The screen loads page 1 when it is shown, but the bare list has to be told to. Either way
      // exactly one request has been made before the scrolling starts.
      QVERIFY(awaitTask(_list->load(list, std::nullopt, true)).finished);
      QCOMPARE(view->bottomPadding(), 88);
    }
    QTRY_COMPARE(view->shown(), CardListView::Shown::rows);
    QCOMPARE(_server->requests().size(), 1);
    QScrollBar* bar = view->verticalScrollBar();
    bar->setValue(bar->maximum() - fromEnd);
    // The wait is for the rows that expect no request: without it a request still on its way would
    // go unnoticed.
    QTest::qWait(50);
    QCOMPARE(pageRequests(*_server, 2), asks ? 1 : 0);
  }

  void aPullAsksForPageOneAgainAndItsIndicatorStaysUntilTheAnswer() {
    _server->on("POST", kDemoPath).reply(200, cardRowPage(1, 2, 20));
    CatalogListScreen* screen = openScreen();
    QVERIFY(showWindow());
    CardListView* view = screen->view();
    QTRY_COMPARE(view->shown(), CardListView::Shown::rows);
    QWidget* viewport = view->viewport();

    // A short pull does nothing; a tap after it still reaches no row (no tap action here).
    dragViewport(viewport, QPoint(195, 60), QPoint(195, 60 + 2 * CardListView::pullThreshold - 40));
    // That drag ended 40 px short of twice pullThreshold. The pause lets a request sent by mistake
    // show up before the count is read.
    QTest::qWait(30);
    QCOMPARE(_server->requests().size(), 1);
    QCOMPARE(view->pullDistance(), 0);

    // Takes over from the first reply for this path. Five rows instead of 20 make the new answer
    // recognisable, and the 300 ms delay keeps the indicator up long enough to be checked.
    _server->on("POST", kDemoPath).reply(200, cardRowPage(1, 2, 5)).delay(std::chrono::milliseconds(300));
    dragViewport(viewport, QPoint(195, 60), QPoint(195, 60 + 2 * CardListView::pullMax));
    QVERIFY(_server->waitForRequests(2));
    QCOMPARE(_server->lastRequest().json()["page"], 1);
    QVERIFY(view->isRefreshing());
    QTRY_COMPARE(view->model()->rowCount(), 5);
    // Read without waiting: the indicator has to be gone by the time the new rows are in the
    // model.
    QVERIFY(!view->isRefreshing());
    QCOMPARE(view->pullDistance(), 0);
  }

  void listsWithoutRowsShowTheirMessageAndStayPullable_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("body");  // the page's JSON
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("message");
    const QString empty = QString::fromStdString(cardRowPage(1, 1, 0).dump());
    // The page stays valid JSON with status 200, but its only row lacks the name, so the failure
    // comes from turning the row into a card and not from the transport.
    Json unreadable = cardRowPage(1, 1, 1);
    unreadable["data"]["data"][0].erase("name");
    QTest::newRow("empty page") << 200 << empty << int(CardListView::Shown::empty) << "No rows found";
    QTest::newRow("unreadable page") << 200 << QString::fromStdString(unreadable.dump())
                                     << int(CardListView::Shown::error)
                                     << PaginatedListControllerBase::kDecodeError;
    QTest::newRow("server failure") << 500 << R"({"message": "Server is down"})" << int(CardListView::Shown::error)
                                    << "Server is down";
  }
  void listsWithoutRowsShowTheirMessageAndStayPullable() {
    QFETCH(int, status);
    QFETCH(QString, body);
    QFETCH(int, shown);
    QFETCH(QString, message);
    _server->on("POST", kDemoPath).reply(status, Json::parse(body.toStdString()));
    CatalogListScreen* screen = openScreen();
    QVERIFY(showWindow());
    CardListView* view = screen->view();
    // Both conditions are needed: isLoading is also false before the load begins, and a recorded
    // request does not mean that its answer has been handled.
    QTRY_VERIFY(_server->requests().size() == 1 && !view->listModel()->isLoading());
    QCOMPARE(int(view->shown()), shown);
    QCOMPARE(view->shownMessage(), message);
    if (status == 500) {
      // The REST client's toast tells what went wrong; the list keeps showing it with "Retry".
      QTRY_VERIFY(!Toaster::history().isEmpty());
      QCOMPARE(Toaster::history().last().message, QStringLiteral("Server is down"));
      // The error widget may not exist yet, so the pointer is tested before its visibility.
      QTRY_VERIFY(view->errorState() && view->errorState()->isVisible());
    }

    // Pulling the message (anywhere over the full height) loads page 1 again.
    _server->on("POST", kDemoPath).reply(200, cardRowPage(1, 1, 2));
    dragViewport(view->viewport(), QPoint(195, view->viewport()->height() - 300),
                 QPoint(195, view->viewport()->height() - 300 + 2 * CardListView::pullMax));
    QVERIFY(_server->waitForRequests(2));
    QCOMPARE(_server->lastRequest().json()["page"], 1);
    QTRY_COMPARE(view->shown(), CardListView::Shown::rows);
    QVERIFY(!view->isFooterShown());  // the last page: no spinner row
  }

  void theSearchPagesTextSearchesAndClosingSearchesForEverything() {
    _server->on("POST", kDemoPath).reply(200, cardRowPage(1, 1, 3));
    CatalogListScreen* screen = openScreen();
    // An optional that holds an empty string is an answer, "search for everything"; an optional
    // without a value means that the page was closed without one. The test uses both.
    std::optional<QString> answer = QString();
    QStringList asked;
    // Stands in for the search page: it notes title, hint and initial text as one string and
    // answers at once. `answer` is captured by reference, so assigning it between clicks sets the
    // next result.
    screen->setSearchPageOpener([&answer, &asked](QWidget*, QString title, QString hint,
                                                  QString initial) -> QCoro::Task<std::optional<QString>> {
      asked << title + "|" + hint + "|" + initial;
      // The inner lambda is the coroutine and takes the text as a parameter, which is copied into
      // its frame. Captures would live in the lambda object instead and could be gone when the
      // coroutine resumes.
      return [](std::optional<QString> text) -> QCoro::Task<std::optional<QString>> { co_return text; }(answer);
    });
    QVERIFY(showWindow());
    QVERIFY(_server->waitForRequests(1));
    QTRY_VERIFY(!screen->view()->listModel()->isLoading());

    // An empty text opens the search bar with an empty field and searches for everything.
    QTest::mouseClick(screen->searchButton(), Qt::LeftButton);
    QVERIFY(_server->waitForRequests(2));
    QCOMPARE(_server->lastRequest().json()["keyword"], "");
    QCOMPARE(_server->lastRequest().json()["page"], 1);
    QVERIFY(screen->isSearchOpen());
    QVERIFY(screen->searchField()->isVisible());
    QCOMPARE(screen->searchField()->text(), QString());
    QCOMPARE(screen->searchField()->placeholderText(), QStringLiteral("Search rows..."));
    QCOMPARE(screen->searchButton()->toolTip(), QStringLiteral("Close search"));

    // A tap on the field opens the page again with the keyword; "tea" is searched for.
    answer = QStringLiteral("tea");
    QTest::mouseClick(screen->searchField(), Qt::LeftButton);
    QVERIFY(_server->waitForRequests(3));
    QCOMPARE(_server->lastRequest().json()["keyword"], "tea");
    QCOMPARE(screen->searchField()->text(), QStringLiteral("tea"));
    // Both entries end in an empty initial text because the field was still empty when the second
    // page opened; "tea" arrived only with its answer.
    QCOMPARE(asked, (QStringList{"Search rows...|Search rows...|", "Search rows...|Search rows...|"}));

    // Closed without a result: nothing changes.
    answer.reset();
    QTest::mouseClick(screen->searchField(), Qt::LeftButton);
    QTest::qWait(30);
    QCOMPARE(_server->requests().size(), 3);
    QCOMPARE(asked.last(), QStringLiteral("Search rows...|Search rows...|tea"));
    QCOMPARE(screen->keyword(), QStringLiteral("tea"));

    // The search button now closes the search and searches for everything.
    QTest::mouseClick(screen->searchButton(), Qt::LeftButton);
    QVERIFY(_server->waitForRequests(4));
    QCOMPARE(_server->lastRequest().json()["keyword"], "");
    QVERIFY(!screen->isSearchOpen());
    QCOMPARE(screen->searchButton()->toolTip(), QStringLiteral("Search"));
  }

  void sortChoicesReachTheRequestAndClearRunsTheSortFirst() {
    _server->on("POST", kDemoPath).reply(200, cardRowPage(1, 1, 3));
    // Starts with a text that is no sort field, so the empty value checked later proves that the
    // callback ran.
    std::optional<QString> sortWhenFiltersCleared = QStringLiteral("not called");
    CatalogListScreenOptions options;
    DemoList* list = _list.get();
    options.onClearFilters = [&sortWhenFiltersCleared, list] { sortWhenFiltersCleared = list->sortBy(); };
    CatalogListScreen* screen = openScreen({390, 844}, options);
    QVERIFY(showWindow());
    QVERIFY(_server->waitForRequests(1));

    screen->applySortChoice(QStringLiteral("name"), false);
    QVERIFY(_server->waitForRequests(2));
    QCOMPARE(_server->lastRequest().json()["sort_by"], "name");
    QCOMPARE(_server->lastRequest().json()["order_by"], "DESC");
    screen->applySortChoice(std::nullopt, true);  // a sort without a field clears it
    QVERIFY(_server->waitForRequests(3));
    // The request falls back to the default order while the controller's own sort field is empty,
    // so the two must not be confused.
    QCOMPARE(_server->lastRequest().json()["order_by"], "ASC");
    QVERIFY(!list->sortBy());

    // A field other than the default is needed here; with "name" the last check could not tell a
    // cleared sort from a kept one.
    screen->applySortChoice(QStringLiteral("created_at"), true);
    QVERIFY(_server->waitForRequests(4));
    screen->clearFiltersAndSort();
    // There is no wait before this, so the filter callback has to run inside clearFiltersAndSort.
    QCOMPARE(sortWhenFiltersCleared, std::nullopt);  // the sort was gone when the filters were cleared
    QVERIFY(_server->waitForRequests(5));
    QCOMPARE(_server->lastRequest().json()["sort_by"], "name");
  }

  void aTapOpensTheRowsItemAndRefreshShowsOnlyWithDesktopChrome() {
    _server->on("POST", kDemoPath).reply(200, cardRowPage(1, 1, 3));
    QStringList tapped;
    CatalogListScreen* screen = openScreen({390, 844}, {}, [&tapped](const CardRow& row) { tapped << row.name; });
    QVERIFY(showWindow());
    CardListView* view = screen->view();
    QTRY_COMPARE(view->shown(), CardListView::Shown::rows);
    // visualRect is in viewport coordinates, so the click goes to the viewport and not to the
    // view.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(1, 0)).center());
    QCOMPARE(tapped, QStringList{QStringLiteral("1-2")});
    // The cast is unchecked and holds only as long as refreshAction returns an AppRefreshAction.
    auto* refresh = static_cast<AppRefreshAction*>(screen->refreshAction());
    QVERIFY(!refresh->rendersContent());

    _window->resize(1366, 768);
    screen->resize(1366, 768);
    QTRY_VERIFY(refresh->rendersContent());
    QTest::mouseClick(refresh->button(), Qt::LeftButton);
    QVERIFY(_server->waitForRequests(2));
    QCOMPARE(_server->lastRequest().json()["page"], 1);
  }
};

// The Q_OBJECT class is defined in this source file, so its generated moc code is included below;
// without it the meta-object would not link.
TAVORO_TEST_MAIN(TstCatalogListScreen)
#include "tst_catalog_list_screen.moc"
