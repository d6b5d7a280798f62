// The desktop counter's search box driven with QTest against the fake server: scanning (codes
// queued behind a slow lookup and looked up in order, the three toasts), the input mode's default
// and stored pick, the key table in the window (Ctrl+F, arrows, Enter, Escape, yielding to an
// overlay that holds the focus), and the suggestions panel (rows, hover, pick, history actions).
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <chrono>

#include "await_task.h"
#include "app/config/timings.h"
#include "app/interceptor/api/api_messages.h"
#include "screens/counter/widgets/counter_search_screen.h"
#include "screens/counter/widgets/counter_search_suggestions_panel.h"
#include "widgets/mobile/search/keyword_search_screen.h"
#include "search_box_test_env.h"
#include "shared/storage/keyword_search_history_storage.h"
#include "test_registry.h"
#include "widgets/shared/overlay_host.h"

using namespace tavoro;
using namespace tavoro::test;
using namespace std::chrono_literals;

namespace {

const Json kScannerOn{{"item_scanner", true}};

void typeAndReturn(QLineEdit* field, const QString& text) {
  QTest::keyClicks(field, text);
  QTest::keyClick(field, Qt::Key_Return);
}

QStringList scannedCodes(const FakeRestServer& server) {
  QStringList codes;
  for (const RecordedRequest& r : server.requests()) {
    if (r.path.endsWith("products/scan")) codes << QString::fromStdString(r.json().value("code", std::string()));
  }
  return codes;
}

void saveShot(QWidget* widget, const QString& name) {
  const QString dir = qEnvironmentVariable("TAVORO_SHOTS_DIR");
  if (!dir.isEmpty()) widget->grab().save(dir + QStringLiteral("/") + name + QStringLiteral(".png"));
}

}  // namespace

class TstCounterSearchBox : public QObject {
  Q_OBJECT

 private slots:
  // Two codes while the first lookup is slow: both fields empty at once, both looked up in order,
  // two lines in order.
  void codesScannedDuringALookupAreQueuedInOrder() {
    SearchBoxEnv env(kScannerOn);
    QCOMPARE(env.box->inputMode(), CounterInputMode::barcode);
    QVERIFY(!Preferences::contains(QStringLiteral("counter_input_mode")));  // the default is not stored
    env.server.on("POST", kSearchBoxScanPath, Json{{"code", "111"}}).delay(300ms).reply(200, SearchBoxEnv::scanReply(1, "Red"));
    env.server.on("POST", kSearchBoxScanPath, Json{{"code", "222"}}).reply(200, SearchBoxEnv::scanReply(2, "Blue"));
    QSignalSpy added(env.box, &CounterSearchBox::scannedItemAdded);
    env.box->field()->setFocus();
    typeAndReturn(env.box->field(), QStringLiteral(" 111 "));
    QCOMPARE(env.box->field()->text(), QString());
    QVERIFY(env.counter->isScanInFlight());
    typeAndReturn(env.box->field(), QStringLiteral("222"));
    QCOMPARE(env.box->field()->text(), QString());
    QCOMPARE(env.counter->queuedScanCodes(), QStringList{"222"});
    QVERIFY(env.box->field()->hasFocus());
    QVERIFY(!env.box->suggestionsShown());  // scanning opens no suggestions

    QSignalSpy drained(env.counter.get(), &CounterController::scanQueueDrained);
    QVERIFY(drained.wait(3000));
    QCOMPARE(scannedCodes(env.server), (QStringList{"111", "222"}));
    QCOMPARE(env.cartNames(), (QStringList{"Red", "Blue"}));
    QCOMPARE(added.size(), 2);
    QVERIFY(env.toasts().isEmpty());

    // Enter on an empty field sends nothing and keeps the focus.
    QTest::keyClick(env.box->field(), Qt::Key_Return);
    QTest::qWait(50);
    QCOMPARE(scannedCodes(env.server).size(), 2);
    QVERIFY(env.box->field()->hasFocus());
  }

  void scanToasts_data() {
    QTest::addColumn<Json>("settings");
    QTest::addColumn<int>("status");
    QTest::addColumn<Json>("reply");
    QTest::addColumn<QString>("toast");
    const Json outOfStock{{"total_quantity", 5}, {"total_reserved_quantity", 5}};
    QTest::newRow("unknown code") << kScannerOn << 404 << Json{{"message", "Not found"}}
                                  << QStringLiteral("No product found for \"4800016644290\"");
    QTest::newRow("out of stock") << kScannerOn << 200 << SearchBoxEnv::scanReply(3, "Red", outOfStock)
                                  << QStringLiteral("Red is out of stock");
    // An answer that does not decode says nothing about the code: the scan failed.
    Json unreadable = SearchBoxEnv::scanReply(3, "Red");
    unreadable["data"]["product"]["name"] = 42;
    QTest::newRow("unreadable answer") << kScannerOn << 200 << unreadable << QStringLiteral("Scan failed. Try again.");
    QTest::newRow("out of stock in the services source")
        << Json{{"item_scanner", true}, {"show_classification_and_categories", true}} << 200
        << SearchBoxEnv::scanReply(3, "", outOfStock) << QStringLiteral("Shirt is out of stock");
    QTest::newRow("zero stocks shown: added")
        << Json{{"item_scanner", true}, {"show_zero_stocks_in_counter", true}} << 200
        << SearchBoxEnv::scanReply(3, "Red", outOfStock) << QString();
  }
  void scanToasts() {
    QFETCH(Json, settings);
    QFETCH(int, status);
    QFETCH(Json, reply);
    QFETCH(QString, toast);
    SearchBoxEnv env(settings);
    if (settings.contains("show_classification_and_categories")) env.counter->selectSource(CounterSource::services);
    env.server.on("POST", kSearchBoxScanPath).reply(status, reply);
    QSignalSpy drained(env.counter.get(), &CounterController::scanQueueDrained);
    env.box->field()->setFocus();
    typeAndReturn(env.box->field(), QStringLiteral("4800016644290"));
    QVERIFY(drained.wait(3000));
    QCOMPARE(env.toasts(), toast.isEmpty() ? QStringList{} : QStringList{toast});
    QCOMPARE(env.counter->cartItems().size(), toast.isEmpty() ? 1 : 0);
    QCOMPARE(env.box->field()->text(), QString());
    QVERIFY(env.box->field()->hasFocus());
  }

  // A scan the server could not look up says so, not "No product found": the REST client's text
  // for a dead server, the code kept in the store's history, and the code queued behind it still
  // looked up and added. A 404 stays "No product found" and keeps no history.
  void scanOnAFailedServer_data() {
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<bool>("kept");
    QTest::newRow("503") << "503" << api_messages::kNotResponding << true;
    QTest::newRow("connection closed") << "closed" << api_messages::kNotResponding << true;
    QTest::newRow("time-out") << "hang" << api_messages::kTimedOut << true;
    QTest::newRow("404") << "404" << QStringLiteral("No product found for \"4800016644290\"") << false;
  }
  void scanOnAFailedServer() {
    QFETCH(QString, failure);
    QFETCH(QString, toast);
    QFETCH(bool, kept);
    Timings shortened = timings();
    shortened.requestTimeout = 300ms;
    TimingsOverride override(shortened);
    SearchBoxEnv env(kScannerOn);
    FakeRestServer::Route& first = env.server.on("POST", kSearchBoxScanPath, Json{{"code", "4800016644290"}});
    if (failure == "503") first.reply(503, Json{{"message", "Service Unavailable"}});
    else if (failure == "closed") first.closeBeforeReply();
    else if (failure == "hang") first.hang();
    else first.reply(404, Json{{"message", "Not found"}});
    env.server.on("POST", kSearchBoxScanPath, Json{{"code", "222"}}).reply(200, SearchBoxEnv::scanReply(2, "Blue"));
    QSignalSpy drained(env.counter.get(), &CounterController::scanQueueDrained);
    env.box->field()->setFocus();
    typeAndReturn(env.box->field(), QStringLiteral("4800016644290"));
    typeAndReturn(env.box->field(), QStringLiteral("222"));
    QCOMPARE(env.counter->queuedScanCodes(), QStringList{"222"});
    QVERIFY(drained.wait(3000));
    QCOMPARE(env.toasts(), QStringList{toast});
    QCOMPARE(scannedCodes(env.server), (QStringList{"4800016644290", "222"}));
    QCOMPARE(env.cartNames(), QStringList{"Blue"});
    QCOMPARE(env.counter->searchHistory().contains(QStringLiteral("4800016644290")), kept);
    QCOMPARE(KeywordSearchHistoryStorage::load("4").contains(QStringLiteral("4800016644290")), kept);
    QCOMPARE(env.box->field()->text(), QString());
    QVERIFY(env.box->field()->hasFocus());
  }

  // A lookup still running when the box goes: its answer adds nothing and shows nothing.
  void resultsAfterTheBoxIsGoneAreDropped() {
    SearchBoxEnv env(kScannerOn);
    env.server.on("POST", kSearchBoxScanPath).delay(200ms).reply(200, SearchBoxEnv::scanReply(1, "Red"));
    env.box->field()->setFocus();
    typeAndReturn(env.box->field(), QStringLiteral("111"));
    QVERIFY(env.server.waitForRequests(1));
    delete env.box;
    env.box = nullptr;
    QTest::qWait(400);
    QVERIFY(env.counter->cartItems().isEmpty());
    QVERIFY(env.toasts().isEmpty());
  }

  void inputModeDefaultAndStoredPick() {
    {  // stored "barcode", scanner off: the field searches; the setting turning on makes it scan
      SearchBoxEnv env(Json::object(), QStringLiteral("barcode"));
      QVERIFY(!env.box->isScanning());
      QCOMPARE(env.box->field()->placeholderText(), QStringLiteral("Search products..."));
      env.counter->setSettings(CounterSettings::fromJson(kScannerOn));
      QVERIFY(env.box->isScanning());
      QCOMPARE(env.box->field()->placeholderText(), QStringLiteral("Scan or type a barcode"));
    }
    {  // no stored mode, settings arriving later still apply the barcode default
      SearchBoxEnv env;
      QCOMPARE(env.box->inputMode(), CounterInputMode::search);
      env.counter->setSettings(CounterSettings::fromJson(kScannerOn));
      QCOMPARE(env.box->inputMode(), CounterInputMode::barcode);
      // The cashier's pick is stored, focuses the field, and wins on the next opening.
      env.box->chooseInputMode(CounterInputMode::search);
      QCOMPARE(Preferences::text(QStringLiteral("counter_input_mode")), std::optional<QString>("search"));
      QVERIFY(env.box->field()->hasFocus());
      auto* again = new CounterSearchBox(env.counter.get(), env.window.get());
      QCOMPARE(again->inputMode(), CounterInputMode::search);
      delete again;
    }
  }

  void keysInTheCounterWindow() {
    SearchBoxEnv env;
    KeywordSearchHistoryStorage::add("4", "tea");
    KeywordSearchHistoryStorage::add("4", "coffee");
    env.counter->_loadSearchHistory();
    bool overlayOpen = true;
    int overlayClosed = 0;
    env.box->setHooks({[&] { return overlayOpen; }, [&] { overlayOpen = false; ++overlayClosed; }});
    env.counter->setSearchText(QStringLiteral("latte"));
    env.pageField->setFocus();

    // Ctrl+F from another field focuses the search, selects the text and opens the suggestions.
    QTest::keyClick(env.pageField, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(env.box->field()->hasFocus());
    QTRY_VERIFY(env.box->suggestionsShown());
    QCOMPARE(env.box->field()->selectedText(), QStringLiteral("latte"));
    QCOMPARE(env.pageField->text(), QString());  // the key went no further

    // The first Escape closes the catalogue overlay, the second the suggestions.
    QTest::keyClick(env.box->field(), Qt::Key_Escape);
    QCOMPARE(overlayClosed, 1);
    QVERIFY(env.box->suggestionsShown());
    QTest::keyClick(env.box->field(), Qt::Key_Escape);
    QVERIFY(!env.box->suggestionsShown());
    QVERIFY(!env.box->field()->hasFocus());

    // Arrows: Up with nothing highlighted goes to the last item, Down on the last stays.
    env.box->focusSearch();
    QTRY_VERIFY(env.box->suggestionsShown());
    env.box->field()->clear();
    env.counter->setSearchText(QString());
    QCOMPARE(env.counter->searchSuggestionItems(), (QStringList{"coffee", "tea"}));
    QTest::keyClick(env.box->field(), Qt::Key_Up);
    QCOMPARE(env.counter->highlightedSuggestionIndex(), 1);
    QTest::keyClick(env.box->field(), Qt::Key_Down);
    QCOMPARE(env.counter->highlightedSuggestionIndex(), 1);
    QTest::keyClick(env.box->field(), Qt::Key_Up);
    QCOMPARE(env.counter->highlightedSuggestionIndex(), 0);
    QVERIFY(env.box->suggestionsPanel()->rowWidget(0));

    // Enter submits the highlighted row, not the typed text, and leaves the field.
    QSignalSpy reloads(env.counter.get(), &CounterController::catalogReloadRequested);
    QTest::keyClick(env.box->field(), Qt::Key_Return);
    QCOMPARE(env.counter->searchText(), QStringLiteral("coffee"));
    QCOMPARE(env.box->field()->text(), QStringLiteral("coffee"));
    QCOMPARE(reloads.size(), 1);
    QVERIFY(!env.box->suggestionsShown());
    QVERIFY(!env.box->field()->hasFocus());

    // Enter on an emptied field with nothing highlighted clears the search and reloads.
    env.box->focusSearch();
    QTRY_VERIFY(env.box->suggestionsShown());
    env.box->field()->selectAll();
    QTest::keyClick(env.box->field(), Qt::Key_Backspace);
    QTest::keyClick(env.box->field(), Qt::Key_Return);
    QCOMPARE(env.counter->searchText(), QString());
    QCOMPARE(reloads.size(), 2);

    // Escape and the arrows with nothing open reach the focused control.
    env.pageField->setFocus();
    QTest::keyClick(env.pageField, Qt::Key_Escape);
    QVERIFY(env.pageField->hasFocus());
  }

  // The primary border fades in with the focus and out without it, over the focus fade's time.
  void focusBorderFades() {
    Timings slow = timings();
    slow.counterSearchFocusFade = Milliseconds(600);
    TimingsOverride fade(slow);
    SearchBoxEnv env;
    env.pageField->setFocus();
    QTRY_VERIFY(env.pageField->hasFocus());
    QCOMPARE(env.box->focusBorderAmount(), 0.0);
    env.box->field()->setFocus();
    QTRY_VERIFY(env.box->focusBorderAmount() > 0.0);
    QVERIFY2(env.box->focusBorderAmount() < 1.0, "the border jumped instead of fading in");
    QTRY_COMPARE(env.box->focusBorderAmount(), 1.0);
    env.pageField->setFocus();
    QTRY_VERIFY(env.box->focusBorderAmount() < 1.0);
    QVERIFY(env.box->focusBorderAmount() > 0.0);
    QTRY_COMPARE(env.box->focusBorderAmount(), 0.0);
  }

  // A picker on the window's overlay that holds the focus keeps Ctrl+F, Escape and the arrows.
  void yieldsToAnOverlayHoldingTheFocus() {
    SearchBoxEnv env;
    auto* picker = new QLineEdit;
    picker->setObjectName(QStringLiteral("pickerField"));
    OverlayHost::of(env.window.get())->addItem(picker);
    picker->setFocus();
    QTRY_VERIFY(picker->hasFocus());
    QTest::keyClicks(picker, QStringLiteral("ab"));
    QTest::keyClick(picker, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(picker->hasFocus());
    QVERIFY(!env.box->suggestionsShown());
    // Gone from the layer, Ctrl+F works again.
    OverlayHost::of(env.window.get())->removeItem(picker);
    env.pageField->setFocus();
    QTest::keyClick(env.pageField, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(env.box->field()->hasFocus());
    // A hidden box (another page over the counter) handles nothing.
    env.box->hide();
    env.pageField->setFocus();
    QTest::keyClick(env.pageField, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(env.pageField->hasFocus());
  }

  void suggestionsPanel() {
    SearchBoxEnv env;
    KeywordSearchHistoryStorage::add("4", "tea");
    KeywordSearchHistoryStorage::add("4", "green tea");
    env.counter->_loadSearchHistory();
    env.server.on("POST", kSearchBoxProductsPath, Json{{"limit", 8}})
        .reply(200, SearchBoxEnv::productPage(Json::array(
                        {Json{{"id", 1}, {"name", "Teapot"}, {"brand", Json{{"id", 2}, {"name", "Hario"}}}}})));
    env.box->field()->setFocus();
    QTRY_VERIFY(env.box->suggestionsShown());
    CounterSearchSuggestionsPanel* panel = env.box->suggestionsPanel();
    // 6 px under the box, as wide as it.
    const QPoint boxBottom = env.box->mapToGlobal(QPoint(0, env.box->height()));
    QCOMPARE(panel->mapToGlobal(QPoint(0, 0)), boxBottom + QPoint(0, 6));
    QCOMPARE(panel->width(), 440);
    saveShot(env.window.get(), QStringLiteral("counter_search_history"));

    QTest::keyClicks(env.box->field(), QStringLiteral("tea"));
    QTRY_VERIFY_WITH_TIMEOUT(!env.counter->searchSuggestions().empty(), 3000);
    QTRY_VERIFY(panel->rowWidget(3));
    QCOMPARE(panel->findChild<QLabel*>(QStringLiteral("counter_search_suggestions_hint")), nullptr);
    const auto* searchFor = panel->rowWidget(2)->findChild<QLabel*>(QStringLiteral("counter_search_suggestion_text"));
    QCOMPARE(searchFor->text(), QStringLiteral("Search for \"tea\""));
    QVERIFY(panel->findChild<QWidget*>(QStringLiteral("counter_search_suggestions_divider")));
    QVERIFY(panel->height() <= 360);
    // The pointer on a row highlights that number for the keyboard too.
    QWidget* fourth = panel->rowWidget(3);
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), fourth->mapToGlobal(QPointF(5, 5)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(fourth, &move);
    QTRY_COMPARE(env.counter->highlightedSuggestionIndex(), 3);
    saveShot(env.window.get(), QStringLiteral("counter_search_suggestions"));

    // Removing a history keyword, then picking the first suggestion.
    auto* remove = panel->rowWidget(0)->findChild<QAbstractButton*>(QStringLiteral("counter_search_history_remove"));
    QTest::mouseClick(remove, Qt::LeftButton);
    QTRY_COMPARE(env.counter->searchHistory(), QStringList{"tea"});
    QTRY_VERIFY(panel->rowWidget(2));
    const QString picked = env.counter->searchSuggestions().front().query;
    QTest::mouseClick(panel->rowWidget(2), Qt::LeftButton);
    QCOMPARE(env.counter->searchText(), picked);
    QVERIFY(!env.box->suggestionsShown());
    QVERIFY(!env.box->field()->hasFocus());

    // "Clear" empties the history.
    env.box->focusSearch();
    env.counter->setSearchText(QString());
    QTRY_VERIFY(env.box->suggestionsShown());
    auto* clear = env.box->suggestionsPanel()->findChild<QAbstractButton*>(QStringLiteral("counter_search_history_clear"));
    QVERIFY(clear);
    QTest::mouseClick(clear, Qt::LeftButton);
    QVERIFY(env.counter->searchHistory().isEmpty());
    QVERIFY(env.box->field()->hasFocus());
    QVERIFY(env.box->suggestionsShown());
    QTRY_VERIFY(env.box->suggestionsPanel()->findChild<QLabel*>(QStringLiteral("counter_search_suggestions_hint")));

    // A press elsewhere in the window takes the focus from the field and hides the panel.
    QTest::mouseClick(env.pageField, Qt::LeftButton);
    QVERIFY(!env.box->suggestionsShown());
  }

  // The phone search page: the current text in the field, the keyword back; plan suggestions are
  // the plan names once each, without subtitles.
  void phoneSearchScreen() {
    SearchBoxEnv env(Json::object(), std::nullopt, {"products", "membership_plans"});
    CounterController& counter = Locator::instance().put(std::make_unique<CounterController>());
    counter.setSettings(CounterSettings::fromJson(Json{{"show_classification_and_categories", true}}));
    counter.selectSource(CounterSource::plans);
    QVERIFY(counter.isPlansSource());
    counter.setSearchText(QStringLiteral("latte"));

    const QByteArray plansPath = "/admin/4/counter/membership-plans/search";
    env.server.on("POST", plansPath, Json{{"limit", 8}})
        .reply(200, SearchBoxEnv::productPage(Json::array({Json{{"id", 1}, {"name", " Gold "}},
                                                           Json{{"id", 2}, {"name", "Gold"}},
                                                           Json{{"id", 3}, {"name", "Silver"}}})));
    const auto found = awaitTask(CounterController::fetchSearchSuggestions(env.window.get(), &counter, "go"));
    QVERIFY(found.finished && !found.error);
    QCOMPARE(found.value->size(), size_t(2));
    QCOMPARE(found.value->at(0).label, QStringLiteral("Gold"));
    QCOMPARE(found.value->at(0).brand, std::nullopt);
    QCOMPARE(found.value->at(1).query, QStringLiteral("Silver"));
    QVERIFY(env.server.lastRequest().json() ==
            (Json{{"keyword", "go"}, {"page", 1}, {"limit", 8}, {"sort_by", "name"}, {"order_by", "ASC"}}));

    TaskOutcome<std::optional<QString>> outcome;
    auto runner = captureTask(CounterSearchScreen::open(env.window.get()), &outcome);
    KeywordSearchScreen* page = nullptr;
    QTRY_VERIFY((page = env.window->findChild<KeywordSearchScreen*>()));
    QCOMPARE(page->query(), QStringLiteral("latte"));
    page->submit(QStringLiteral("  matcha "));
    QTRY_VERIFY(outcome.finished);
    QCOMPARE(*outcome.value, std::optional<QString>(QStringLiteral("matcha")));
  }
};

TAVORO_TEST_MAIN(TstCounterSearchBox)
#include "tst_counter_search_box.moc"
