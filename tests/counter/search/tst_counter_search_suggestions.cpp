// The live suggestions against the fake server: the debounce, the two-character floor, the body,
// the plan source, failures and overtaken answers.
#include <QSignalSpy>
#include <QtTest>

#include <chrono>

#include "app/config/timings.h"
#include "counter_search_test_env.h"
#include "test_registry.h"

using namespace tavoro;
using namespace tavoro::test;
using namespace std::chrono_literals;

namespace {

// Both routes carry store id 4. They serve to register replies and to count hits, so a path that
// no longer matches the controller's would leave the tests waiting for answers.
const QByteArray kCounterSuggestProducts = "/admin/4/counter/products/search";
const QByteArray kCounterSuggestPlans = "/admin/4/counter/membership-plans/search";

// Starts from the timings in force and changes just the suggestion debounce. The tests lean on 60
// ms from both sides: keystrokes come 10 ms apart, well inside it, and the waits of 120 ms and
// more outlast it. Raise it and those waits must grow too.
Timings counterSuggestTimings() {
  Timings t = timings();
  t.keywordSuggestionDebounce = 60ms;
  return t;
}

// Types the text one character at a time, as the search field reports each change.
void typeForSuggestions(CounterController& c, const QString& text) {
  // Rebuilt from empty on each call, so "app" reports "a", "ap" and "app" even when the controller
  // already holds other text.
  QString typed;
  for (const QChar ch : text) {
    typed += ch;
    c.setSearchText(typed);
    c.onSearchQueryChangedForSuggestions();
    // Runs the event loop between keystrokes, so the debounce timer could fire here; at 10 ms
    // against 60 ms each new character restarts it first.
    QTest::qWait(10);
  }
}

QStringList suggestionQueries(const CounterController& c) {
  QStringList out;
  for (const SearchSuggestion& s : c.searchSuggestions()) out << s.query;
  return out;
}

}  // namespace

// Each test builds its own environment, drives the controller directly without a search field, and
// then checks the suggestion list, the loading flag and the requests the fake server recorded.
// Absence can't be waited for, so "no request" and "answer dropped" are checked after a fixed wait
// longer than the debounce or the reply's delay.
class TstCounterSearchSuggestions : public QObject {
  Q_OBJECT

 private slots:
  void quickTypingSendsOneRequestWithTheBody() {
    // Declared before the environment so that the short debounce is in force when the controller
    // is built and until it is destroyed, as locals go in reverse order.
    TimingsOverride fast(counterSuggestTimings());
    CounterSearchEnv env;
    env.server.on("POST", kCounterSuggestProducts).reply(200, counterSearchProductPage({"Rice 5kg", "Rice Bran"}));
    CounterController& c = *env.counter;
    c.moveSearchSuggestionHighlight(1);
    typeForSuggestions(c, QStringLiteral("rice "));
    QCOMPARE(c.highlightedSuggestionIndex(), -1);  // each change resets the highlight
    QTRY_VERIFY(!suggestionQueries(c).isEmpty());
    // Two more debounce periods after the first answer, so that a second request would be counted
    // below.
    QTest::qWait(120);
    QCOMPARE(env.server.hits("POST", kCounterSuggestProducts), 1);
    const Json body = env.server.lastRequest().json();
    // Comparing the dumped text pins the order of the keys as well as their values. The typed text
    // was "rice " with a trailing space; the keyword goes out trimmed.
    QCOMPARE(QString::fromStdString(body.dump()),
             QStringLiteral(R"({"keyword":"rice","page":1,"limit":8,"sort_by":"name","order_by":"ASC"})"));
    QCOMPARE(suggestionQueries(c), (QStringList{"Rice 5kg", "Rice Bran"}));
    QVERIFY(!c.isLoadingSuggestions());
    // The keyboard list now ends with them, after the typed text.
    QCOMPARE(c.searchSuggestionItems(), (QStringList{"rice", "Rice 5kg", "Rice Bran"}));
  }

  void underTwoCharactersClearsWithoutARequest() {
    TimingsOverride fast(counterSuggestTimings());
    CounterSearchEnv env;
    env.server.on("POST", kCounterSuggestProducts).reply(200, counterSearchProductPage({"Apple"}));
    CounterController& c = *env.counter;
    typeForSuggestions(c, QStringLiteral("ap"));
    QTRY_COMPARE(suggestionQueries(c), QStringList{"Apple"});
    // Three characters as typed but one once trimmed, so this checks that the floor counts the
    // trimmed text.
    c.setSearchText(QStringLiteral(" a "));
    c.onSearchQueryChangedForSuggestions();
    QTRY_VERIFY(c.searchSuggestions().empty());
    // Outlasts the debounce; the single hit expected next is the earlier "ap" request.
    QTest::qWait(120);
    QCOMPARE(env.server.hits("POST", kCounterSuggestProducts), 1);
    QVERIFY(!c.isLoadingSuggestions());
  }

  // "ri" is answered late; "ric" is typed after it went out and answered at once. The late answer
  // must not replace the newer one.
  void overtakenAnswerIsDropped() {
    TimingsOverride fast(counterSuggestTimings());
    CounterSearchEnv env;
    // Replies are matched on the keyword, so the two requests can be told apart and given
    // different delays.
    env.server.on("POST", kCounterSuggestProducts, Json{{"keyword", "ri"}})
        .reply(200, counterSearchProductPage({"Ribbon"}))
        .delay(300ms);
    env.server.on("POST", kCounterSuggestProducts, Json{{"keyword", "ric"}})
        .reply(200, counterSearchProductPage({"Rice"}));
    CounterController& c = *env.counter;
    typeForSuggestions(c, QStringLiteral("ri"));
    // The "ri" request must have reached the server before the text changes. Otherwise "ric" would
    // fall inside the debounce, replace it, and leave no answer to overtake.
    QVERIFY(env.server.waitForRequests(1));
    c.setSearchText(QStringLiteral("ric"));
    c.onSearchQueryChangedForSuggestions();
    QTRY_COMPARE(suggestionQueries(c), QStringList{"Rice"});
    QTest::qWait(400);  // the late "ri" answer has arrived by now
    // Two hits show that both requests went out, so "Ribbon" is missing because its answer was
    // dropped and not because it was never asked for.
    QCOMPARE(env.server.hits("POST", kCounterSuggestProducts), 2);
    QCOMPARE(suggestionQueries(c), QStringList{"Rice"});
    QVERIFY(!c.isLoadingSuggestions());
  }

  // Shrinking below two characters while a request is out: its answer is overtaken as well.
  void answerAfterTheTextShrankIsDropped() {
    TimingsOverride fast(counterSuggestTimings());
    CounterSearchEnv env;
    env.server.on("POST", kCounterSuggestProducts).reply(200, counterSearchProductPage({"Oil"})).delay(250ms);
    CounterController& c = *env.counter;
    typeForSuggestions(c, QStringLiteral("oi"));
    QVERIFY(env.server.waitForRequests(1));
    c.setSearchText(QStringLiteral("o"));
    c.onSearchQueryChangedForSuggestions();
    // Outlasts the 250 ms reply delay. Checked sooner, the list would be empty simply because no
    // answer had come.
    QTest::qWait(400);
    QVERIFY(c.searchSuggestions().empty());
    QVERIFY(!c.isLoadingSuggestions());
  }

  void plansSourceAsksThePlanSearch() {
    TimingsOverride fast(counterSuggestTimings());
    CounterSearchEnv env;
    // " Gold " equals "Gold" once trimmed, so three plans make two suggestions, in the order of
    // the reply.
    Json plans = Json::array({Json{{"id", "a"}, {"name", "Gold"}}, Json{{"id", "b"}, {"name", " Gold "}},
                              Json{{"id", "c"}, {"name", "Gold Plus"}}});
    env.server.on("POST", kCounterSuggestPlans)
        .reply(200, Json{{"data", Json{{"data", plans}, {"total", 3}, {"page", 1}, {"last_page", 1}, {"limit", 8},
                                       {"has_next_page", false}, {"has_previous_page", false}}}});
    CounterController& c = *env.counter;
    CounterSettings tabs;
    tabs.topAppBar = CounterTopAppBar::classification;
    c.setSettings(tabs);
    c.selectSource(CounterSource::plans);  // also asks the plans' first page (limit 20)
    typeForSuggestions(c, QStringLiteral("go"));
    QTRY_COMPARE(suggestionQueries(c), (QStringList{"Gold", "Gold Plus"}));
    QCOMPARE(env.server.hits("POST", kCounterSuggestProducts), 0);
    // The first page and the suggestions both ask the plan search, so the limit of the last
    // request tells which one it was.
    QCOMPARE(env.server.lastRequest().json()["limit"], Json(8));
  }

  // Two separate environments: one whose server fails after a good answer, and one without a
  // store.
  void failureOrNoStoreGivesNoSuggestions() {
    TimingsOverride fast(counterSuggestTimings());
    {
      CounterSearchEnv env;
      env.server.on("POST", kCounterSuggestProducts).reply(200, counterSearchProductPage({"Apple"}));
      CounterController& c = *env.counter;
      typeForSuggestions(c, QStringLiteral("ap"));
      // Suggestions must be showing first, or the empty list after the 500 would not prove that a
      // failure clears them.
      QTRY_COMPARE(suggestionQueries(c), QStringList{"Apple"});
      env.server.on("POST", kCounterSuggestProducts).reply(500, Json{{"message", "Down"}});
      typeForSuggestions(c, QStringLiteral("app"));
      QTRY_COMPARE(env.server.hits("POST", kCounterSuggestProducts), 2);
      QTRY_VERIFY(c.searchSuggestions().empty());
      QVERIFY(!c.isLoadingSuggestions());
      // An answer that is no page fails the same way, not as a silent success.
      env.server.on("POST", kCounterSuggestProducts).reply(200, Json{{"data", Json{{"data", "x"}}}});
      c.setSearchText(QStringLiteral("ap"));
      c.onSearchQueryChangedForSuggestions();
      // The flag is already false and the list already empty from the failure before, so the third
      // hit is awaited first; only then do the next two checks speak about this answer.
      QTRY_COMPARE(env.server.hits("POST", kCounterSuggestProducts), 3);
      QTRY_VERIFY(!c.isLoadingSuggestions());
      QVERIFY(c.searchSuggestions().empty());
    }
    {
      CounterSearchEnv env(false);
      CounterController& c = *env.counter;
      typeForSuggestions(c, QStringLiteral("apple"));
      QTest::qWait(150);
      // Looks at every recorded request rather than one route, so a request to any other path
      // would fail the test as well.
      QVERIFY(env.server.requests().isEmpty());
      QVERIFY(c.searchSuggestions().empty());
      QVERIFY(!c.isLoadingSuggestions());
    }
  }

  void submitCancelsThePendingSuggestions() {
    TimingsOverride fast(counterSuggestTimings());
    CounterSearchEnv env;
    env.server.on("POST", kCounterSuggestProducts).reply(200, counterSearchProductPage({"Rice"}));
    CounterController& c = *env.counter;
    typeForSuggestions(c, QStringLiteral("rice"));
    // Submitted about 10 ms after the last keystroke, while the 60 ms debounce is still running,
    // so there is a pending request to cancel.
    c.submitSearch(c.searchText());
    QTest::qWait(150);
    // Only the catalogue's page went out (limit 20), no suggestion request (limit 8).
    QCOMPARE(env.server.hits("POST", kCounterSuggestProducts), 1);
    QCOMPARE(env.server.lastRequest().json()["limit"], Json(20));
    QVERIFY(c.searchSuggestions().empty());
  }
};

TAVORO_TEST_MAIN(TstCounterSearchSuggestions)
#include "tst_counter_search_suggestions.moc"
