// The store selection page against the fake server: where the list comes from, the automatic
// entry of a single store, entering a store, logout, a failed entry that must leave the tiles
// usable, an overtaken load; and the real page driven with QTest, its tiles painted rows of one
// list view found by their model roles.
#include <QFile>
#include <QListView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

#include "app/helpers/detached_task.h"
#include "app/storage/app_database.h"
#include "app/storage/preferences.h"
#include "await_task.h"
#include "log_capture.h"
#include "login_test_env.h"
#include "screens/admin/store_selection/store_selection_controller.h"
#include "screens/admin/store_selection/store_selection_list_model.h"
#include "screens/admin/store_selection/store_selection_screen.h"
#include "screens/admin/store_selection/store_selection_util.h"
#include "screens/admin/store_selection/widgets/store_tile_delegate.h"
#include "shared/services/session_api.h"
#include "shared/storage/local_storage.h"
#include "test_registry.h"
#include "widgets/shared/lists/painted_list_view.h"
#include "widgets/shared/toaster.h"

using namespace tavoro;
using namespace tavoro::test;

namespace {

// Builds a store as sign-in would deliver it. Leaving the modules out matters: entering such a
// store makes the controller request them, while a store that brings its modules is entered
// without a request.
AuthStoreOption option(int id, QStringList modules = {}) {
  AuthStoreOption o;
  o.id = Id::ofInteger(id);
  o.name = QStringLiteral("Store %1").arg(id);
  o.effectiveModules = modules;
  return o;
}

// Builds the list reply. The number of stores sent and the total are separate, so page(100, 250)
// sends ids 1 to 100 and claims 250, and page(2, 2, 7) sends ids 7 and 8. The paging fields always
// describe a single last page, whatever the total.
Json page(int count, int total, int firstId = 1) {
  Json items = Json::array();
  for (int i = firstId; i < firstId + count; ++i) items.push_back(storeOptionJson(i, "Branch"));
  Json data = Json::object();
  data["data"] = items;
  data["total"] = total;
  data["page"] = 1;
  data["last_page"] = 1;
  data["limit"] = 100;
  data["has_next_page"] = false;
  data["has_previous_page"] = false;
  Json envelope = Json::object();
  envelope["data"] = data;
  return envelope;
}

// These modules differ from the single "pos" that signInAs() sets, so a test can tell fetched
// modules from those of the sign-in.
Json modulesReply() {
  Json data = Json::object();
  data["package_modules"] = Json::array({"orders", "pos"});
  Json envelope = Json::object();
  envelope["data"] = data;
  return envelope;
}

// The unreachable co_return is what makes this a coroutine. The exception is thus kept in the task
// and thrown where it is awaited; without it the function would throw at the call itself.
QCoro::Task<void> failingCounterHandler() {
  throw std::runtime_error("counter would not let go");
  co_return;
}

}  // namespace

// The tests work on two levels. The first ones drive the controller in _page directly and await
// its tasks; the later ones open the real screen, which has its own controller, and leave _page
// idle. In both, signInAs() comes first, because the stores it is given decide whether the list is
// taken from the sign-in or requested.
class TstStoreSelection : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    _env = std::make_unique<LoginTestEnv>();
    QVERIFY(_env->pointed);
    Toaster::receiveUserMessages();
    // The toast history is shared by all tests, and several compare its size, so each must start
    // from an empty one.
    Toaster::clearHistory();
    _page = std::make_unique<StoreSelectionController>();
  }
  void cleanup() {
    // A test that fails halfway returns before its own clean-up. Its connection and counter
    // handler are therefore removed here as well, or they would act on the teardown below or on
    // the next test.
    disconnect(&_env->auth.auth(), nullptr, this, nullptr);
    CounterSession::clearStoreChangedHandler(this);
    // The window and the controller go before the environment, whose objects they work with.
    _window.reset();
    _page.reset();
    _env.reset();
  }

  // A missing address and one made of spaces get the same placeholder, and a real one is trimmed.
  // A store name of spaces likewise falls back to a fixed label.
  void tileTexts() {
    QCOMPARE(displayStoreSelectionValue(std::nullopt), QStringLiteral("No address"));
    QCOMPARE(displayStoreSelectionValue(QStringLiteral("  ")), QStringLiteral("No address"));
    QCOMPARE(displayStoreSelectionValue(QStringLiteral(" 12 Rizal St ")), QStringLiteral("12 Rizal St"));
    AuthStoreOption blank = option(1);
    blank.name = QStringLiteral("  ");
    QCOMPARE(blank.displayLabel(), QStringLiteral("Unnamed Store"));
  }

  void signInOptionsAreListedWithoutARequest() {
    // Two stores, because a single one would be entered at once. signInAs() forgets earlier
    // requests, so the empty request list at the end speaks for loadStores() alone.
    signInAs("manager", {option(1), option(2)});
    QVERIFY(awaitTask(_page->loadStores(&_env->screen)).finished);
    QCOMPARE(_page->storeList().size(), 2);
    QVERIFY(!_page->loading());
    QVERIFY(!_page->loadError());
    QCOMPARE(_env->auth.auth().accessibleStoreCount(), 2);
    QVERIFY(_env->server->requests().isEmpty());
  }

  void requestedList() {
    signInAs("manager", {});
    _env->server->on("POST", "/admin/store-selection/stores").reply(200, page(100, 250));
    QVERIFY(awaitTask(_page->loadStores(&_env->screen)).finished);
    QCOMPARE(_env->server->requests().size(), 1);
    // The body is compared byte for byte: the limit is sent and nothing else.
    QCOMPARE(_env->server->lastRequest().body, QByteArray("{\"limit\":100}"));
    QCOMPARE(_page->storeList().size(), 100);
    // The count comes from the reply's total, not from the number of stores received, which is 100
    // here.
    QCOMPARE(_env->auth.auth().accessibleStoreCount(), 250);
    QVERIFY(!_page->loading());
    QVERIFY(Toaster::history().isEmpty());  // a page shows no success toast
  }

  void singleStoreIsEnteredAtOnce() {
    signInAs("manager", {});
    _env->server->on("POST", "/admin/store-selection/stores").reply(200, page(1, 1));
    _env->server->on("GET", "/admin/stores/1/modules").reply(200, modulesReply());
    // The spy has to exist before the load, since the store is entered within loadStores() itself.
    QSignalSpy entered(_page.get(), &StoreSelectionController::storeEntered);
    QVERIFY(awaitTask(_page->loadStores(&_env->screen)).finished);
    QCOMPARE(entered.count(), 1);
    AuthState& auth = _env->auth.auth();
    QCOMPARE(auth.selectedStore()->id.toText(), QStringLiteral("1"));
    // The choice is also written to local storage, not only held in the state.
    QCOMPARE(LocalStorage::instance().getSelectedStore()->id.toText(), QStringLiteral("1"));
    // An option the state does not know, without modules: they are fetched for the store.
    QCOMPARE(auth.packageModules(), QStringList({"orders", "pos"}));
    QVERIFY(_page->loading());  // the indicator stays until the router leaves the page
  }

  void loadFailures_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("toasts");
    QTest::newRow("server error") << 500 << QByteArray("{\"message\":\"Database down\"}")
                                  << "Exception: Database down" << 1;
    // The reply succeeds but lacks the paging fields, so reading it fails. The empty error text
    // means that only the presence of an error is checked, not its wording, and this kind of
    // failure raises no toast.
    QTest::newRow("page that does not read") << 200 << QByteArray("{\"data\":{\"data\":[]}}") << "" << 0;
  }
  void loadFailures() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, error);
    QFETCH(int, toasts);
    signInAs("manager", {});
    // Sent raw so that the body reaches the client exactly as the row gives it, including one that
    // does not form a valid page.
    _env->server->on("POST", "/admin/store-selection/stores").replyRaw(status, body, "application/json");
    QVERIFY(awaitTask(_page->loadStores(&_env->screen)).finished);
    QVERIFY(_page->loadError());
    if (!error.isEmpty()) QCOMPARE(*_page->loadError(), error);
    QVERIFY(!_page->loading());
    QCOMPARE(Toaster::history().size(), toasts);

    // "Retry" loads again and clears the error.
    _env->server->on("POST", "/admin/store-selection/stores").reply(200, page(3, 3));
    // Three stores keep the retry from entering one by itself, so the list and the cleared error
    // can be checked.
    QVERIFY(awaitTask(_page->loadStores(&_env->screen)).finished);
    QVERIFY(!_page->loadError());
    QCOMPARE(_page->storeList().size(), 3);
  }

  // "Retry" while an older load still waits: the older answer, arriving last, is dropped.
  void anOvertakenLoadIsDropped() {
    signInAs("manager", {});
    _env->server->on("POST", "/admin/store-selection/stores").reply(200, page(5, 5)).delay(std::chrono::milliseconds(300));
    // The outcome is filled in when the task ends, so it is declared before the task and outlives
    // it.
    TaskOutcome<void> first;
    auto running = captureTask(_page->loadStores(&_env->screen), &first);
    // The first request must have reached its server before the address changes below; otherwise
    // it could go to the second server and there would be no late answer to drop.
    QVERIFY(_env->server->waitForRequests(1));
    FakeRestServer quick;  // the second load's answer comes at once
    QVERIFY(useApiBase(quick.apiUrl()));
    // Ids 7 and 8 and a total of 2 cannot be mistaken for the older answer's ids 1 to 5 and total
    // of 5.
    quick.on("POST", "/admin/store-selection/stores").reply(200, page(2, 2, 7));
    QVERIFY(awaitTask(_page->loadStores(&_env->screen)).finished);
    QCOMPARE(_page->storeList().size(), 2);
    // Only now has the 300 ms answer arrived. The checks after this line show that it replaced
    // neither the list nor the store count, and did not bring back the loading state.
    QTRY_VERIFY(first.finished);
    QCOMPARE(_page->storeList().size(), 2);
    QCOMPARE(_page->storeList().first().id.toText(), QStringLiteral("7"));
    QCOMPARE(_env->auth.auth().accessibleStoreCount(), 2);
    QVERIFY(!_page->loading());
  }

  void enteringAStore() {
    signInAs("admin", {option(1, {"pos", "orders"}), option(2)});
    QVERIFY(awaitTask(_page->loadStores(&_env->screen)).finished);
    AuthState& auth = _env->auth.auth();
    // The spies are attached after sign-in and loading, so they count only what entering the store
    // emits.
    QSignalSpy notified(&auth, &AuthState::changed);
    QSignalSpy session(&auth, &AuthState::sessionChanged);
    QSignalSpy entered(_page.get(), &StoreSelectionController::storeEntered);

    // Started without being awaited, so the entry is still under way when the next call comes.
    // That call ends at once and without effect, which is why store 1 is the one entered and
    // storeEntered is emitted once.
    TaskOutcome<void> first;
    auto running = captureTask(_page->selectStore(&_env->screen, _page->storeList().first()), &first);
    // A second tap on another tile while entering is ignored.
    QVERIFY(awaitTask(_page->selectStore(&_env->screen, _page->storeList().last())).finished);
    QTRY_VERIFY(first.finished);
    QVERIFY(!first.error);
    QCOMPARE(entered.count(), 1);
    QCOMPARE(auth.selectedStore()->id.toText(), QStringLiteral("1"));
    // The order of the option is kept, and these modules replace the single "pos" from the
    // sign-in, in the state and in storage.
    QCOMPARE(auth.packageModules(), QStringList({"pos", "orders"}));
    QCOMPARE(LocalStorage::instance().getPackageModules(), QStringList({"pos", "orders"}));
    QCOMPARE(LocalStorage::instance().getSelectedStore()->id.toText(), QStringLiteral("1"));
    // One notification, once the store and its modules are in.
    QCOMPARE(notified.count(), 1);
    QCOMPARE(session.count(), 1);
    // After a success the selected option stays set, so the tiles do not become active again
    // before the page is left. A failed entry clears it instead.
    QCOMPARE(_page->selectingOption()->id.toText(), QStringLiteral("1"));
    QVERIFY(_env->server->requests().isEmpty());  // modules came with the option
  }

  void unusableDraftsDoNotBlockTheEntry() {
    // An ordinary file takes the place the database is pointed at, so the drafts cannot be kept
    // there. This is set up before the sign-in, so the entry meets it from the start.
    QFile blocker(_env->auth.folder.filePath("not-a-folder"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    AppDatabase::resetForTesting(blocker.fileName());
    signInAs("admin", {option(1, {"pos"}), option(2, {"pos"})});
    QSignalSpy entered(_page.get(), &StoreSelectionController::storeEntered);
    // The option is passed in directly without loading a list first: selectStore() works from the
    // option it is given.
    QVERIFY(awaitTask(_page->selectStore(&_env->screen, option(2, {"pos"}))).finished);
    QCOMPARE(entered.count(), 1);
    QCOMPARE(_env->auth.auth().selectedStore()->id.toText(), QStringLiteral("2"));
  }

  void failedEntryLeavesTheTilesUsable() {
    signInAs("admin", {option(1, {"pos"}), option(2, {"pos"})});
    QVERIFY(awaitTask(_page->loadStores(&_env->screen)).finished);
    // Entering a store runs this handler, so its exception strikes in the middle of the entry. The
    // second argument is the owner by which it is removed again.
    CounterSession::setStoreChangedHandler(&failingCounterHandler, this);
    QSignalSpy entered(_page.get(), &StoreSelectionController::storeEntered);
    QVERIFY(awaitTask(_page->selectStore(&_env->screen, _page->storeList().first())).finished);
    QCOMPARE(entered.count(), 0);
    // With the selection cleared, selectStore() accepts a new choice; left set, it would ignore
    // every further tap as it does during an entry.
    QVERIFY(!_page->selectingOption());
    QCOMPARE(Toaster::history().size(), 1);
    // The toast shows the bare exception text, without the "Exception: " prefix that a failed load
    // puts before its error.
    QCOMPARE(Toaster::history().first().message, QStringLiteral("counter would not let go"));

    // Without this the second attempt would fail in the same handler.
    CounterSession::clearStoreChangedHandler(this);
    QVERIFY(awaitTask(_page->selectStore(&_env->screen, _page->storeList().last())).finished);
    QCOMPARE(entered.count(), 1);
    QCOMPARE(_env->auth.auth().selectedStore()->id.toText(), QStringLiteral("2"));
  }

  // The page can go away while it loads or enters a store (the router leaves it as soon as the
  // store is in): nothing crashes and nothing is logged as a problem.
  void pageDestroyedMidFlight_data() {
    QTest::addColumn<bool>("entering");
    QTest::newRow("during the list request") << false;
    QTest::newRow("as the store is entered") << true;
  }
  void pageDestroyedMidFlight() {
    QFETCH(bool, entering);
    // The socket of a signed-in user knocks at the fake REST server, which has no socket to offer.
    LogCapture log({QStringLiteral("tavoro.socket")});
    signInAs("manager", {});
    // One store with no delay is entered straight away, which leads to the second case. Two stores
    // with a delay of 200 ms keep the list request open, so that the controller can be destroyed
    // while waiting for it.
    _env->server->on("POST", "/admin/store-selection/stores")
        .reply(200, page(entering ? 1 : 2, entering ? 1 : 2))
        .delay(std::chrono::milliseconds(entering ? 0 : 200));
    _env->server->on("GET", "/admin/stores/1/modules").reply(200, modulesReply());
    AuthState& auth = _env->auth.auth();
    // Destroys the controller from inside the signal that its own entry causes, the harshest
    // moment for the coroutine that is still running. It is connected after signInAs(), so a
    // signal from the sign-in cannot trigger it.
    connect(&auth, &AuthState::sessionChanged, this, [this] { _page.reset(); });
    runDetached(_page->loadStores(&_env->screen), QStringLiteral("loading the stores"));
    if (!entering) {
      // The request must be on its way before the controller goes, otherwise the test would cover
      // only a load that had not started.
      QVERIFY(_env->server->waitForRequests(1));
      _page.reset();
    }
    QTRY_VERIFY(!_page);
    // Longer than the 200 ms delay, so the late answer arrives with the controller already gone,
    // and whatever it might log is captured before the check.
    QTest::qWait(300);
    disconnect(&auth, &AuthState::sessionChanged, this, nullptr);
    QVERIFY2(log.problems().isEmpty(), qPrintable(log.problems().join(u'\n')));
    // An entry that had begun is completed even without its page: the store and its fetched
    // modules are in. In the other case no store is selected.
    QCOMPARE(auth.selectedStore().has_value(), entering);
    if (entering) QCOMPARE(auth.packageModules(), QStringList({"orders", "pos"}));
  }

  // The server is told first, but its failure does not hold the user back: the state is signed
  // out, the stored user is removed, and no toast reports the error.
  void logoutSignsOutEvenWhenTheServerFails() {
    signInAs("admin", {option(1), option(2)});
    _env->server->on("POST", "/auth/logout").reply(500, messageReply("Server error"));
    QVERIFY(awaitTask(_page->logout()).finished);
    QCOMPARE(_env->server->lastRequest().path, QByteArray("/auth/logout"));
    QVERIFY(!_env->auth.auth().isAuthenticated());
    QVERIFY(!Preferences::contains(LocalStorage::kUser));
    QVERIFY(Toaster::history().isEmpty());
  }

  // ---- the page -----------------------------------------------------------------------------

  void pageTilesAreRowsOfOneList() {
    // A blank name, a padded address and a store with neither fallback name nor address cover the
    // texts a tile can show. All three bring their modules, so the click further down enters one
    // without a request.
    AuthStoreOption blank = option(1, {"pos"});
    blank.name = QStringLiteral("  ");
    AuthStoreOption cubao = option(2, {"pos"});
    cubao.name = QStringLiteral("Cubao");
    cubao.address = QStringLiteral(" 12 Rizal St ");
    signInAs("admin", {blank, cubao, option(3, {"pos"})});
    StoreSelectionScreen* screen = openPage();
    QListView* list = screen->listView();
    StoreSelectionListModel* tiles = screen->listModel();
    QTRY_VERIFY(list->isVisible());
    QCOMPARE(list->objectName(), QStringLiteral("store_selection_list"));
    QCOMPARE(tiles->rowCount(), 3);
    QVERIFY(screen->findChildren<QFrame*>(QStringLiteral("store_tile")).isEmpty());  // no widget per store

    struct Tile { const char* name; const char* subtitle; const char* id; };
    const Tile expected[] = {{"Unnamed Store", "No address", "store_tile_1"},
                             {"Cubao", "12 Rizal St", "store_tile_2"},
                             {"Store 3", "No address", "store_tile_3"}};
    // The texts are read through the model's roles, as the painted rows have no child widgets to
    // search.
    for (int row = 0; row < 3; ++row) {
      const QModelIndex index = tiles->index(row);
      QCOMPARE(index.data(StoreSelectionListModel::nameRole).toString(), QString::fromUtf8(expected[row].name));
      QCOMPARE(index.data(StoreSelectionListModel::subtitleRole).toString(), QString::fromUtf8(expected[row].subtitle));
      // A screen reader speaks the store's name, then its address; the id is the automation role's.
      QCOMPARE(index.data(Qt::AccessibleTextRole).toString(), QString::fromUtf8(expected[row].name));
      QCOMPARE(index.data(Qt::AccessibleDescriptionRole).toString(), QString::fromUtf8(expected[row].subtitle));
      QCOMPARE(index.data(ListRoles::automationId).toString(), QString::fromUtf8(expected[row].id));
      QVERIFY(!index.data(ListRoles::clickZones).isValid());  // a tile is clicked anywhere
      // The gap belongs to the row above it: rows 0 and 1 are 74 + 8 = 82 high and the last is 74,
      // as nothing follows it.
      QCOMPARE(list->visualRect(index).height(), StoreTileDelegate::tileHeight() + (row < 2 ? StoreTileDelegate::gap : 0));
    }
    // Full layout: the list box is as high as its three tiles.
    QCOMPARE(list->height(), StoreTileDelegate::listHeight(3));
    // Checked with plain numbers as well, 222 + 16 = 238, so that a change to the tile height or
    // the gap is noticed here and not just carried along.
    QCOMPARE(StoreTileDelegate::listHeight(3), 3 * 74 + 2 * 8);

    // Over a tile that reacts the pointer is a hand.
    const QPoint over = list->visualRect(tiles->index(0)).center();
    // The move is sent to the viewport, which receives a list view's mouse events, and without a
    // button, as for a pointer that only hovers.
    QMouseEvent move(QEvent::MouseMove, over, list->viewport()->mapToGlobal(over), Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(list->viewport(), &move);
    QCOMPARE(list->viewport()->cursor().shape(), Qt::PointingHandCursor);

    // A click inside the second tile's painted rect enters that store; its tile spins and the
    // others stop reacting (the arrow again).
    QSignalSpy entered(&screen->controller(), &StoreSelectionController::storeEntered);
    clickTile(screen, 1);
    // Checked without waiting, directly after the click: the entry has begun but not finished, and
    // the model must already show it.
    QCOMPARE(tiles->index(1).data(StoreSelectionListModel::enteringRole).toBool(), true);
    QCOMPARE(tiles->index(0).data(StoreSelectionListModel::enteringRole).toBool(), false);
    QVERIFY(tiles->index(0).data(StoreSelectionListModel::inertRole).toBool());
    // The pointer has not moved since, so the cursor has to follow the change of the tiles and not
    // wait for the next mouse event.
    QCOMPARE(list->viewport()->cursor().shape(), Qt::ArrowCursor);
    clickTile(screen, 0);  // ignored while the first entry runs
    QTRY_COMPARE(entered.count(), 1);
    QCOMPARE(_env->auth.auth().selectedStore()->id.toText(), QStringLiteral("2"));
    // Gives an entry wrongly started by the second click time to show up; only then does a count
    // of one mean that the click was ignored.
    QTest::qWait(50);
    QCOMPARE(entered.count(), 1);
    QCOMPARE(tiles->enteringRow(), 1);
  }

  void enterOnTheKeyboardEntersTheCurrentTile() {
    signInAs("admin", {option(1, {"pos"}), option(2, {"pos"})});
    StoreSelectionScreen* screen = openPage();
    QListView* list = screen->listView();
    QTRY_VERIFY(list->isVisible());
    list->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(list->hasFocus());
    // Focus by Tab has made the first tile current, so one step down lands on row 1.
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->currentIndex().row(), 1);
    QTest::keyClick(list, Qt::Key_Return);
    QTRY_VERIFY(_env->auth.auth().selectedStore());
    QCOMPARE(_env->auth.auth().selectedStore()->id.toText(), QStringLiteral("2"));
  }

  // Tab onto the tiles with none current makes the first current, ringed on its tile (not the gap
  // under it); Enter or Space then enters it, as a click does.
  void tabThenAKeyEntersTheFirstTile_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("return") << int(Qt::Key_Return);
    QTest::newRow("space") << int(Qt::Key_Space);
  }
  void tabThenAKeyEntersTheFirstTile() {
    QFETCH(int, key);
    signInAs("admin", {option(1, {"pos"}), option(2, {"pos"})});
    StoreSelectionScreen* screen = openPage();
    QListView* list = screen->listView();
    QTRY_VERIFY(list->isVisible());
    QTRY_COMPARE(list->model()->rowCount(), 2);
    // Focus is moved away and the current row cleared first. A list that already had the focus
    // would get no focus event from setFocus(), and the step that makes the first tile current
    // would not run.
    screen->setFocus();
    list->setCurrentIndex({});
    list->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(list->hasFocus());
    QCOMPARE(list->currentIndex().row(), 0);
    QWidget* mark = kit::paintedListFocusMark(list);
    QVERIFY(mark);
    const QModelIndex first = list->model()->index(0, 0);
    // The row is 82 high with its gap and the tile 74, so comparing with tileRect() and not with
    // the row's rect is what tells the two apart.
    QTRY_COMPARE(mark->geometry(), StoreTileDelegate::tileRect(list->visualRect(first), first));
    QVERIFY(mark->isVisible());
    QTest::keyClick(list, Qt::Key(key));
    QTRY_VERIFY(_env->auth.auth().selectedStore());
    QCOMPARE(_env->auth.auth().selectedStore()->id.toText(), QStringLiteral("1"));
  }

  // The page asks once for up to 100 stores and does not page: scrolled to the end, the list
  // shows the 100 it was given and asks for nothing more.
  void aRequestedListIsScrolledWithoutFurtherRequests() {
    signInAs("manager", {});
    _env->server->on("POST", "/admin/store-selection/stores").reply(200, page(100, 250));
    StoreSelectionScreen* screen = openPage();
    QListView* list = screen->listView();
    QTRY_VERIFY(list->isVisible());
    QCOMPARE(screen->listModel()->rowCount(), 100);
    // A hundred tiles would need 100 * 74 + 99 * 8 = 8192 pixels, far more than the window has, so
    // the list stops at its maximum height and scrolls.
    QCOMPARE(list->height(), StoreSelectionScreen::listBoxMaxHeight(screen->height()));
    // False although the reply gave a total of 250 and only 100 stores: the difference is not
    // treated as more rows to fetch.
    QVERIFY(!screen->listModel()->canFetchMore({}));
    // The maximum is read anew on each pass, so a list that grew on reaching its end would be
    // scrolled on and would show itself in the request count.
    for (int i = 0; i < 3; ++i) {
      list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
      QTest::qWait(20);
    }
    const QModelIndex last = screen->listModel()->index(99);
    QVERIFY(list->viewport()->rect().contains(list->visualRect(last)));
    QCOMPARE(_env->server->requests().size(), 1);
    QCOMPARE(_env->server->lastRequest().body, QByteArray("{\"limit\":100}"));
    QCOMPARE(_env->auth.auth().accessibleStoreCount(), 250);

    // The last tile, scrolled to, is entered by a click like any other.
    _env->server->on("GET", "/admin/stores/100/modules").reply(200, modulesReply());
    // Ids start at 1, so row 99 is store 100. It has no modules of its own, hence the reply
    // registered for that id before the click. The row was scrolled into view above, which the
    // click needs.
    clickTile(screen, 99);
    QTRY_VERIFY(_env->auth.auth().selectedStore());
    QCOMPARE(_env->auth.auth().selectedStore()->id.toText(), QStringLiteral("100"));
  }

 private:
  // Opens the page in a window of fixed size that owns it. The page starts loading by itself, so
  // the sign-in and the server's replies must be in place before this call.
  StoreSelectionScreen* openPage() {
    _window = std::make_unique<QWidget>();
    _window->resize(1366, 768);
    auto* layout = new QVBoxLayout(_window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    auto* screen = new StoreSelectionScreen(_window.get());
    layout->addWidget(screen);
    _window->show();
    if (!QTest::qWaitForWindowExposed(_window.get())) qWarning("the window was not exposed");
    return screen;
  }

  // A click where the driver clicks a painted row: the centre of its rect.
  static void clickTile(StoreSelectionScreen* screen, int row) {
    QListView* list = screen->listView();
    const QRect rect = list->visualRect(screen->listModel()->index(row));
    // Both the rect and the click are in viewport coordinates, so no mapping is needed. In a row
    // with a gap the centre lies at about 41 of 82 pixels, still inside the 74 of the tile.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
  }

  // Signs in through the state itself, without a sign-in request. An empty list of stores makes
  // the page request its list; with stores given, that list is used.
  void signInAs(const char* role, std::vector<AuthStoreOption> stores) {
    Auth auth;
    auth.user = User::fromJson(userJson(role));
    auth.token = QStringLiteral("tok-1");
    auth.packageModules = {"pos"};
    auth.stores = std::move(stores);
    const auto outcome = awaitTask(_env->auth.auth().applySignIn(nullptr, auth));
    QVERIFY(outcome.finished && !outcome.error);
    // Comes last so that requests caused by the sign-in do not count in the tests, which compare
    // the exact number of requests.
    _env->server->clearRequests();
  }

  // Declared first and so destroyed last, after the controller and the window that use it.
  std::unique_ptr<LoginTestEnv> _env;
  std::unique_ptr<StoreSelectionController> _page;
  std::unique_ptr<QWidget> _window;
};

// The class has Q_OBJECT but lives in a .cpp file, so the generated moc code has to be included
// below, after the class is known.
TAVORO_TEST_MAIN(TstStoreSelection)
#include "tst_store_selection.moc"
