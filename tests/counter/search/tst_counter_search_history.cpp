// Submitting and clearing a search, the store's keyword history, and the keyboard list with its
// non-wrapping highlight.
#include <QSignalSpy>
#include <QtTest>

#include "counter_search_test_env.h"
#include "shared/helpers/counter_search_rules.h"
#include "shared/models/booking_models.h"
#include "shared/storage/keyword_search_history_storage.h"
#include "test_registry.h"

using namespace tavoro;
using namespace tavoro::test;

// Each slot builds its own environment when it needs a controller, so history stored by one test
// is not carried into the next. The list rules in counter_search are tested directly on plain
// values, and then once more through the controller.
class TstCounterSearchHistory : public QObject {
  Q_OBJECT

 private slots:
  // What a submitted text searches for and whether it lands in the store's history.
  void submitSearchesAndStores_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("searched");
    QTest::addColumn<QString>("stored");  // empty: nothing stored
    // A single ASCII letter is searched but kept out of the history, padded or not. A digit or a
    // letter such as "é" is stored like any other keyword.
    QTest::newRow("lone lower letter") << "a" << true << "";
    QTest::newRow("lone upper letter, padded") << "  Z " << true << "";
    QTest::newRow("lone digit") << "7" << true << "7";
    QTest::newRow("lone non-ASCII letter") << "é" << true << "é";
    QTest::newRow("two letters") << "ab" << true << "ab";
    QTest::newRow("padded keyword") << "  rice 5kg " << true << "rice 5kg";
    QTest::newRow("blank") << "   " << false << "";
  }
  void submitSearchesAndStores() {
    QFETCH(QString, typed);
    QFETCH(bool, searched);
    QFETCH(QString, stored);
    CounterSearchEnv env;
    CounterController& c = *env.counter;
    // The earlier text makes a blank submit visible: it must leave "old" in place and ask for no
    // reload, whereas an accepted text replaces it in trimmed form.
    c.setSearchText(QStringLiteral("old"));
    QSignalSpy reloads(&c, &CounterController::catalogReloadRequested);
    c.submitSearch(typed);
    QCOMPARE(reloads.count(), searched ? 1 : 0);
    QCOMPARE(c.searchText(), searched ? typed.trimmed() : QStringLiteral("old"));
    const QStringList expected = stored.isEmpty() ? QStringList{} : QStringList{stored};
    QCOMPARE(c.searchHistory(), expected);
    // Stored for store 4 only, where the next start reads it.
    QCOMPARE(KeywordSearchHistoryStorage::load(QStringLiteral("4")), expected);
    QCOMPARE(KeywordSearchHistoryStorage::load(QStringLiteral("5")), QStringList{});
  }

  void historyNeedsAStore() {
    CounterSearchEnv env(false);
    CounterController& c = *env.counter;
    QSignalSpy reloads(&c, &CounterController::catalogReloadRequested);
    c.submitSearch(QStringLiteral("rice"));
    QCOMPARE(reloads.count(), 1);  // still searched
    QVERIFY(c.searchHistory().isEmpty());
    // The term is written straight to store 4's history. With no store selected, clearing and
    // removing must do nothing, so it has to survive both calls.
    KeywordSearchHistoryStorage::add(QStringLiteral("4"), QStringLiteral("kept"));
    c.clearSearchHistory();
    c.removeHistoryTerm(QStringLiteral("kept"));
    QCOMPARE(KeywordSearchHistoryStorage::load(QStringLiteral("4")), QStringList{"kept"});
  }

  void historyNewestFirstRemoveAndClear() {
    CounterSearchEnv env;
    CounterController& c = *env.counter;
    // Terms are matched without regard to case, and the latest spelling moves to the front. After
    // three submits the list is oil, Soap, rice; "RICE" then takes the place of "rice" and leads.
    for (const char* term : {"rice", "Soap", "oil", "RICE"}) c.submitSearch(QString::fromUtf8(term));
    QCOMPARE(c.searchHistory(), (QStringList{"RICE", "oil", "Soap"}));
    c.removeHistoryTerm(QStringLiteral("oil"));
    QCOMPARE(c.searchHistory(), (QStringList{"RICE", "Soap"}));
    // A fresh controller reads the same list back.
    CounterController other;
    other._loadSearchHistory();
    QCOMPARE(other.searchHistory(), (QStringList{"RICE", "Soap"}));
    c.clearSearchHistory();
    QVERIFY(c.searchHistory().isEmpty());
    // This controller still holds two terms from its first load, so an empty list here shows that
    // the clear reached the storage and that loading replaces what was held.
    other._loadSearchHistory();
    QVERIFY(other.searchHistory().isEmpty());
  }

  void clearSearchAndExit() {
    CounterSearchEnv env;
    CounterController& c = *env.counter;
    QSignalSpy reloads(&c, &CounterController::catalogReloadRequested);
    c.setSearchText(QStringLiteral("rice"));
    // Nothing is in the history yet, so the typed text is the only stop and the first step down
    // lands on index 0.
    c.moveSearchSuggestionHighlight(1);
    QCOMPARE(c.highlightedSuggestionIndex(), 0);
    // Leaving the search empties the text and the highlight without a reload, while clearSearch
    // below empties the text and asks for exactly one.
    c.resetSearchOnExit();
    QCOMPARE(c.searchText(), QString());
    QCOMPARE(c.highlightedSuggestionIndex(), -1);
    QCOMPARE(reloads.count(), 0);
    c.setSearchText(QStringLiteral("oil"));
    c.clearSearch();
    QCOMPARE(c.searchText(), QString());
    QCOMPARE(reloads.count(), 1);
  }

  // The keyboard list: matching history, then the typed text, then the suggestions; duplicates
  // stay, each is a stop.
  void keyboardListFollowsTheText() {
    const QStringList history{"Rice 5kg", "soap", "brown rice"};
    const std::vector<SearchSuggestion> suggestions{SearchSuggestion::plain("Rice Bran"),
                                                    SearchSuggestion::plain("rice")};
    // A blank text filters nothing out. Otherwise the text is trimmed and matched anywhere in a
    // term, ignoring case, which is why "brown rice" stays.
    QCOMPARE(counter_search::filterHistory(history, QStringLiteral("  ")), history);
    QCOMPARE(counter_search::filterHistory(history, QStringLiteral(" RICE ")),
             (QStringList{"Rice 5kg", "brown rice"}));
    // The typed "rice" and the suggestion "rice" both remain, as the second and fourth stops. With
    // a blank text, as in the next check, the typed entry is left out.
    QCOMPARE(counter_search::keyboardItems({"Rice 5kg"}, QStringLiteral(" rice "), suggestions),
             (QStringList{"Rice 5kg", "rice", "Rice Bran", "rice"}));
    QCOMPARE(counter_search::keyboardItems({"soap"}, QStringLiteral(" "), suggestions),
             (QStringList{"soap", "Rice Bran", "rice"}));
  }

  void highlightStopsAtTheEnds_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("to");
    // An index of -1 means nothing is highlighted. From there a positive step enters at the top
    // and any other step at the bottom, so with five items -1 leads to 4.
    QTest::newRow("none, up: last") << 5 << -1 << -1 << 4;
    QTest::newRow("none, down: first") << 5 << -1 << 1 << 0;
    QTest::newRow("none, zero step: last") << 5 << -1 << 0 << 4;
    QTest::newRow("down") << 5 << 1 << 1 << 2;
    QTest::newRow("last, down stays") << 5 << 4 << 1 << 4;
    QTest::newRow("first, up stays") << 5 << 0 << -1 << 0;
    QTest::newRow("big step clamps") << 5 << 2 << 9 << 4;
    QTest::newRow("no items") << 0 << 3 << 1 << -1;
    // An index left over from a longer list is pulled back into range: 6 plus 1 in a list of two
    // gives 1, the last item.
    QTest::newRow("stale index past the end") << 2 << 6 << 1 << 1;
  }
  void highlightStopsAtTheEnds() {
    QFETCH(int, count);
    QFETCH(int, from);
    QFETCH(int, step);
    QFETCH(int, to);
    QCOMPARE(counter_search::movedHighlight(from, step, count), to);
  }

  void highlightOverTheControllersList() {
    CounterSearchEnv env;
    CounterController& c = *env.counter;
    for (const char* term : {"salt", "sugar", "soap", "sardines"}) c.submitSearch(QString::fromUtf8(term));
    // Submitting left "sardines" as the search text, so it is replaced here. The stops are now
    // sardines, soap, sugar, salt and "s", at indexes 0 to 4.
    c.setSearchText(QStringLiteral("s"));  // four history entries and the text: five stops
    QCOMPARE(c.searchSuggestionItems().size(), 5);
    c.moveSearchSuggestionHighlight(-1);
    QCOMPARE(c.highlightedSearchSuggestion(), std::optional<QString>(QStringLiteral("s")));
    c.moveSearchSuggestionHighlight(1);
    QCOMPARE(c.highlightedSuggestionIndex(), 4);
    // Without this reset the highlight would stay on the last stop, and the next step down could
    // not show entry from the top.
    c.resetSearchSuggestionHighlight();
    c.moveSearchSuggestionHighlight(1);
    QCOMPARE(c.highlightedSearchSuggestion(), std::optional<QString>(QStringLiteral("sardines")));
    // The list shrinks under the highlight: nothing is highlighted past its end.
    c.moveSearchSuggestionHighlight(3);
    // The highlight had moved from 0 to 3, on "salt". Now only "sardines" and the typed "sar"
    // remain, so index 3 has no item and the result is empty.
    c.setSearchText(QStringLiteral("sar"));
    QCOMPARE(c.highlightedSearchSuggestion(), std::nullopt);
  }

  void planNamesBecomeSuggestionsOnce() {
    QList<MembershipPlan> plans;
    // All the plans share one id, so duplicates can only be told by name. Names are trimmed first,
    // which merges " Gold " with "Gold", but case counts, so "gold" stays. The first occurrence
    // sets the order.
    for (const char* name : {" Gold ", "Silver", "", "Gold", "gold"}) {
      plans << MembershipPlan::fromJson(Json{{"id", "p"}, {"name", name}});
    }
    QStringList labels;
    for (const SearchSuggestion& s : counter_search::planSuggestions(plans)) {
      QCOMPARE(s.query, s.label);
      labels << s.label;
    }
    // The blank name reads as the plans' fallback name.
    QCOMPARE(labels, (QStringList{"Gold", "Silver", "Unnamed plan", "gold"}));
  }
};

TAVORO_TEST_MAIN(TstCounterSearchHistory)
#include "tst_counter_search_history.moc"
