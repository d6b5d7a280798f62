/*
 * Opens the keyword search page in a test window, types and clicks in it, and checks the rows it
 * shows and the keyword it returns. OpenKeywordPage starts the page's coroutine, finds the screen
 * and collects the result in `outcome`, which the tests poll. Suggestions come from a HeldSource,
 * so a test decides when and in which order the answers arrive, while TimingsOverride sets how
 * long the page waits before asking. The window and the sources are declared before the page, so
 * that the page is closed and its task ended while they still exist.
 */
#include "keyword_test_env.h"

#include "../support/await_task.h"
#include "app/config/timings.h"
#include "shared/storage/keyword_search_history_storage.h"
#include "test_registry.h"
#include "widgets/mobile/search/keyword_search_screen.h"
#include "widgets/shared/app_bar/app_back_button.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/overlay_route.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

using namespace tavoro;
using namespace tavoro::test;

namespace {

using KeywordItems = std::vector<SearchSuggestion>;

// Starts from the timings in force and changes just two: no slide, so the page is in place at
// once, and the given pause before suggestions are asked for.
Timings keywordTimings(Milliseconds debounce) {
  Timings t = timings();
  t.pageSlide = Milliseconds(0);
  t.keywordSuggestionDebounce = debounce;
  return t;
}

// The open page and the task that awaits its result.
struct OpenKeywordPage {
  // Declared before `runner`, which receives its address while being constructed. Members are
  // destroyed in reverse order, so the task also goes before the place it writes to.
  TaskOutcome<std::optional<QString>> outcome;
  QCoro::Task<> runner;
  // Turns null when the page is deleted, which may happen before this object ends.
  QPointer<KeywordSearchScreen> screen;

  OpenKeywordPage(QWidget* context, QString initial, KeywordSearchOptions options)
      : runner(captureTask(KeywordSearchScreen::open(context, QStringLiteral("Search products..."),
                                                     QStringLiteral("Search products..."), initial,
                                                     std::move(options)),
                           &outcome)) {
    // The screen is looked up only after a few turns of the event loop, which let the opening get
    // under way. The search takes a screen found under `context`, so each window should hold one
    // page at a time.
    keywordSettle();
    screen = context->findChild<KeywordSearchScreen*>();
  }

  // The awaiting task writes into `outcome`: a page still open is closed and its end awaited.
  ~OpenKeywordPage() {
    if (screen && !outcome.finished) closeRouteOf(screen);
    // The deadline keeps a page that never finishes from hanging the whole run; after two seconds
    // the destructor gives up waiting.
    QDeadlineTimer deadline(2000);
    while (!outcome.finished && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }

  // Needs a live page: unlike find(), it does not check `screen`.
  QLineEdit* line() const { return screen->field()->lineEdit(); }
  template <typename W = QWidget>
  W* find(const QString& name) const {
    // Null means either no such child or no page any more, so a check that something is absent
    // proves little once the page may have closed.
    return screen ? screen->findChild<W*>(name) : nullptr;
  }
  QAbstractButton* button(const QString& name) const { return find<QAbstractButton>(name); }
  // The titles of the rows named `<prefix><i>`, in order.
  QStringList rowTitles(const QString& prefix) const {
    QStringList titles;
    // Rows are numbered from 0 without gaps, so the first missing number ends the list. Names are
    // matched whole: asking for `keyword_history_1` does not find `keyword_history_1_remove`.
    for (int i = 0;; ++i) {
      QWidget* row = find(prefix + QString::number(i));
      if (!row) break;
      titles << row->findChild<ElidedLabel*>(QStringLiteral("keyword_row_title"))->text();
    }
    return titles;
  }
  // Reads the screen's own list instead of the row widgets, so it can be checked without regard to
  // how the rows are drawn.
  QStringList suggestionLabels() const {
    QStringList out;
    for (const SearchSuggestion& s : screen->suggestions()) out << s.label;
    return out;
  }
};

}  // namespace

// Each test builds its own window, sources and page as locals, so nothing but the timings is
// shared. Functions ending in `_data` supply the rows for the test of the same name, which runs
// once for each row, with init() and cleanup() around every run.
class KeywordSearchScreenTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { _timings = std::make_unique<TimingsOverride>(keywordTimings(Milliseconds(20))); }
  void cleanup() { _timings.reset(); }

  // The page slides in from the right over the real 300 ms, opens with the trimmed starting text
  // and the cursor after it, and takes the keyboard focus.
  void opensSlidingWithTheTrimmedQuery() {
    // Dropping the override brings the real timings back for this test; the reset in cleanup()
    // then finds nothing left to do.
    _timings.reset();
    KeywordTestWindow w;
    w.show();
    OpenKeywordPage page(w.window.get(), QStringLiteral("  milk "), {});
    QVERIFY(page.screen);
    QCOMPARE(page.line()->text(), QStringLiteral("milk"));
    QCOMPARE(page.line()->cursorPosition(), 4);
    OverlayRoute* route = OverlayRoute::of(page.screen);
    QVERIFY(route);
    // Still to the right of its place after the first turns of the event loop, which shows that
    // the page really slides. With the zero slide from init() this would not hold.
    QVERIFY(page.screen->x() > 0);
    QTRY_COMPARE_WITH_TIMEOUT(page.screen->x(), 0, 1000);
    QTRY_VERIFY(page.line()->hasFocus());
    QCOMPARE(page.screen->width(), w.window->width());
  }

  // Every way out: a trimmed, non-empty keyword or none; a blank text never closes the page.
  void closesWithTheKeywordOrNone_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QString>("expected");  // null: none
    QTest::newRow("Enter trims") << "  green tea  " << "enter" << true << "green tea";
    QTest::newRow("Search action") << "tea" << "action" << true << "tea";
    QTest::newRow("Search for row") << " tea" << "searchFor" << true << "tea";
    QTest::newRow("back button") << "tea" << "back" << true << QString();
    QTest::newRow("Escape") << "tea" << "escape" << true << QString();
    // The row that must leave the page open; `expected` is not looked at for it.
    QTest::newRow("spaces only, Enter") << "   " << "enter" << false << QString();
  }

  void closesWithTheKeywordOrNone() {
    QFETCH(QString, typed);
    QFETCH(QString, how);
    QFETCH(bool, closes);
    QFETCH(QString, expected);
    KeywordTestWindow w;
    w.show();
    OpenKeywordPage page(w.window.get(), {}, {});
    QTest::keyClicks(page.line(), typed);
    keywordSettle();
    if (how == "enter") {
      QTest::keyClick(page.line(), Qt::Key_Return);
    } else if (how == "action") {
      page.button(QStringLiteral("keyword_search_submit"))->click();
    } else if (how == "searchFor") {
      QTest::mouseClick(page.button(QStringLiteral("keyword_search_for")), Qt::LeftButton);
    } else if (how == "back") {
      page.screen->findChild<AppBackButton*>()->click();
    } else {
      QTest::keyClick(page.line(), Qt::Key_Escape);
    }
    keywordSettle();
    if (!closes) {
      // A close that starts late would still be caught after this pause. The page is left open
      // here, and the destructor of `page` closes it.
      QTest::qWait(50);
      QVERIFY(!page.outcome.finished);
      QVERIFY(!OverlayRoute::of(page.screen)->isClosing());
      return;
    }
    QTRY_VERIFY(page.outcome.finished);
    // There are two layers of optional: the outer one holds the task's result once it has
    // finished, the inner one the keyword, empty when the user backed out. Hence the two stars on
    // the next line.
    QCOMPARE(page.outcome.value->has_value(), !expected.isNull());
    if (!expected.isNull()) QCOMPARE(**page.outcome.value, expected);
  }

  // Only a trimmed text shows the clear mark and enables Search; spaces show the empty page.
  void blankTextKeepsThePageEmpty() {
    KeywordTestWindow w;
    w.show();
    OpenKeywordPage page(w.window.get(), {}, {});
    auto* search = page.button(QStringLiteral("keyword_search_submit"));
    QTest::keyClicks(page.line(), QStringLiteral("   "));
    keywordSettle();
    QVERIFY(!search->isEnabled());
    QVERIFY(!page.button(QStringLiteral("keyword_search_clear")));
    QVERIFY(page.find(QStringLiteral("keyword_search_empty")));
    QCOMPARE(page.find<QLabel>(QStringLiteral("keyword_search_empty_label"))->text(),
             QStringLiteral("Search products..."));
    QVERIFY(!page.find(QStringLiteral("keyword_search_for")));

    QTest::keyClicks(page.line(), QStringLiteral("x"));
    keywordSettle();
    QVERIFY(search->isEnabled());
    QVERIFY(!page.find(QStringLiteral("keyword_search_empty")));
    // The input now holds three spaces and an x, but the row quotes only the trimmed text.
    QCOMPARE(page.find(QStringLiteral("keyword_search_for"))
                 ->findChild<ElidedLabel*>(QStringLiteral("keyword_row_title"))
                 ->text(),
             QStringLiteral("Search for \"x\""));
    QTest::mouseClick(page.button(QStringLiteral("keyword_search_clear")), Qt::LeftButton);
    keywordSettle();
    // The clear mark empties the input completely, the leading spaces included.
    QCOMPARE(page.line()->text(), QString());
    QVERIFY(!page.button(QStringLiteral("keyword_search_clear")));
  }

  // At the real 280 ms: one letter asks nothing; the second asks once, after 280 ms of quiet,
  // for the trimmed query.
  void suggestionsWaitForQuietAndTwoCharacters() {
    _timings.reset();
    KeywordTestWindow w;
    w.show();
    // The function from source() keeps a pointer to this object, so it has to outlive the page
    // that calls it.
    HeldSource<QStringList> texts;
    KeywordSearchOptions o;
    o.fetchSuggestions = texts.source();
    OpenKeywordPage page(w.window.get(), {}, o);
    // The input has two characters, but trimmed it is only "t", so the 400 ms of quiet must pass
    // without a call.
    QTest::keyClicks(page.line(), QStringLiteral(" t"));
    QTest::qWait(400);
    QVERIFY(texts.calls.empty());
    QVERIFY(page.find(QStringLiteral("keyword_search_for")));

    QElapsedTimer clock;
    // Started before the key press, so the time measured covers at least the whole pause that the
    // page keeps.
    clock.start();
    QTest::keyClicks(page.line(), QStringLiteral("e"));
    QTest::qWait(200);
    // A busy machine may wake after the pause; only a wake before it says anything.
    if (clock.elapsed() < 280) QVERIFY(texts.calls.empty());
    QTRY_COMPARE(int(texts.calls.size()), 1);
    QVERIFY(clock.elapsed() >= 280);
    QCOMPARE(texts.queries(), QStringList{QStringLiteral("te")});
    // The source holds its answer back, so the page stays in the loading state until release()
    // below.
    QVERIFY(page.screen->isLoading());
    keywordSettle();
    QVERIFY(page.find(QStringLiteral("keyword_suggestions_loading")));
    texts.release(0, {QStringLiteral("tea")});
    QTRY_VERIFY(!page.screen->isLoading());
    QCOMPARE(page.rowTitles(QStringLiteral("keyword_suggestion_")), QStringList{QStringLiteral("tea")});
  }

  // Answers applied in any order of arrival: only the latest query's answer ever shows.
  void overtakenAnswersAreDropped_data() {
    QTest::addColumn<QList<int>>("order");  // indexes of the calls, in release order; -1: fail
    QTest::addColumn<QStringList>("shownAfterFirst");
    QTest::addColumn<QStringList>("shown");
    // Call 0 asks for "te" and call 1 for "tea". With order 0, 1 nothing shows after the first
    // release, as "tempeh" belongs to a query already replaced; then "tea bag" appears.
    QTest::newRow("older answer arrives first") << QList<int>{0, 1} << QStringList() << QStringList{"tea bag"};
    QTest::newRow("older answer arrives last") << QList<int>{1, 0} << QStringList{"tea bag"}
                                               << QStringList{"tea bag"};
    QTest::newRow("older answer fails last") << QList<int>{1, -1} << QStringList{"tea bag"}
                                             << QStringList{"tea bag"};
  }

  void overtakenAnswersAreDropped() {
    QFETCH(QList<int>, order);
    QFETCH(QStringList, shownAfterFirst);
    QFETCH(QStringList, shown);
    KeywordTestWindow w;
    w.show();
    HeldSource<QStringList> texts;
    KeywordSearchOptions o;
    o.fetchSuggestions = texts.source();
    OpenKeywordPage page(w.window.get(), {}, o);
    QTest::keyClicks(page.line(), QStringLiteral("te"));
    // The first call must be out before the next letter is typed. Otherwise the pause would start
    // again and only "tea" would be asked for, leaving no older answer to overtake.
    QTRY_COMPARE(int(texts.calls.size()), 1);
    QTest::keyClicks(page.line(), QStringLiteral("a"));
    QTRY_COMPARE(int(texts.calls.size()), 2);
    QCOMPARE(texts.queries(), (QStringList{"te", "tea"}));
    // Indexed like the calls: "tempeh" answers "te" and "tea bag" answers "tea".
    const QStringList answers[] = {{QStringLiteral("tempeh")}, {QStringLiteral("tea bag")}};
    auto releaseAt = [&](int step) {
      const int index = order.at(step);
      // The -1 entry always fails call 0, the older query; its error must neither clear the list
      // nor bring back the loading state.
      if (index < 0) texts.fail(0);
      else texts.release(index, answers[index]);
      keywordSettle(5);
    };
    releaseAt(0);
    QCOMPARE(page.suggestionLabels(), shownAfterFirst);
    // The newer query is still being asked while only the older answer came.
    QCOMPARE(page.screen->isLoading(), shownAfterFirst.isEmpty());
    releaseAt(1);
    QCOMPARE(page.suggestionLabels(), shown);
    QVERIFY(!page.screen->isLoading());
  }

  // A query cut below two characters while asked: the late answer is dropped too.
  void shortenedQueryDropsTheLateAnswer() {
    KeywordTestWindow w;
    w.show();
    HeldSource<QStringList> texts;
    KeywordSearchOptions o;
    o.fetchSuggestions = texts.source();
    OpenKeywordPage page(w.window.get(), {}, o);
    QTest::keyClicks(page.line(), QStringLiteral("te"));
    QTRY_COMPARE(int(texts.calls.size()), 1);
    QTest::keyClick(page.line(), Qt::Key_Backspace);
    // Loading ends by the shortening alone, as the call is still unanswered at this point.
    QTRY_VERIFY(!page.screen->isLoading());
    texts.release(0, {QStringLiteral("tempeh")});
    keywordSettle(5);
    QVERIFY(page.screen->suggestions().empty());
    // Still the one call from before: the remaining "t" is too short to ask for.
    QCOMPARE(int(texts.calls.size()), 1);
  }

  // Text answers are trimmed, blanks and exact duplicates dropped; item answers are kept as
  // given but for blank labels; the item source wins; a failure empties the list silently.
  void answersBecomeRows_data() {
    QTest::addColumn<QString>("source");  // texts, items, both, failing
    QTest::addColumn<QStringList>("labels");
    // Of "Tea", " Tea ", a blank and "tea", the second equals the first once trimmed and is
    // dropped, while "tea" differs in case and stays.
    QTest::newRow("texts cleaned") << "texts" << QStringList{"Tea", "tea"};
    // Four items are given and three remain: the one with a blank label goes, but both "Tea" items
    // stay, since they carry different keywords.
    QTest::newRow("items kept in order") << "items" << QStringList{"Green Tea 1 L", "Tea", "Tea"};
    QTest::newRow("item source wins") << "both" << QStringList{"Green Tea 1 L", "Tea", "Tea"};
    QTest::newRow("failing source") << "failing" << QStringList();
  }

  void answersBecomeRows() {
    QFETCH(QString, source);
    QFETCH(QStringList, labels);
    KeywordTestWindow w;
    w.show();
    HeldSource<QStringList> texts;
    HeldSource<KeywordItems> items;
    KeywordSearchOptions o;
    // The failing case uses the text source too; only "both" sets the two sources together.
    if (source != "items") o.fetchSuggestions = texts.source();
    if (source == "items" || source == "both") o.fetchSuggestionItems = items.source();
    OpenKeywordPage page(w.window.get(), {}, o);
    QTest::keyClicks(page.line(), QStringLiteral("tea"));
    // The page was given a copy of the options, so `o` still tells which sources were set.
    if (o.fetchSuggestionItems) {
      QTRY_COMPARE(int(items.calls.size()), 1);
      // The fields are the label, the brand for the second line, and the keyword that a tap
      // submits.
      items.release(0, KeywordItems{{QStringLiteral("Green Tea 1 L"), QStringLiteral("Leafy"), QStringLiteral("green tea")},
                             {QStringLiteral("   "), std::nullopt, QStringLiteral("blank")},
                             {QStringLiteral("Tea"), std::nullopt, QStringLiteral("tea")},
                             {QStringLiteral("Tea"), QStringLiteral(""), QStringLiteral("tea 2")}});
    } else {
      QTRY_COMPARE(int(texts.calls.size()), 1);
      if (source == "failing") texts.fail(0);
      else texts.release(0, {QStringLiteral("Tea"), QStringLiteral(" Tea "), QString(), QStringLiteral("tea")});
    }
    QTRY_VERIFY(!page.screen->isLoading());
    keywordSettle();
    // With both sources set the text source is not even called, rather than called and ignored.
    if (source == "both") QVERIFY(texts.calls.empty());
    QCOMPARE(page.rowTitles(QStringLiteral("keyword_suggestion_")), labels);
    // The row for searching the typed text stays in every case, even when the source failed.
    QVERIFY(page.find(QStringLiteral("keyword_search_for")));
    if (source == "items") {
      // The brand is the second line, in its accent colour; a blank brand shows no second line.
      auto* first = page.find(QStringLiteral("keyword_suggestion_0"));
      auto* brand = first->findChild<ElidedLabel*>(QStringLiteral("keyword_row_subtitle"));
      QVERIFY(brand);
      QCOMPARE(brand->text(), QStringLiteral("Leafy"));
      // Row 2 is the fourth item given, because the blank label made no row and the later ones
      // moved up.
      QVERIFY(!page.find(QStringLiteral("keyword_suggestion_2"))
                   ->findChild<ElidedLabel*>(QStringLiteral("keyword_row_subtitle")));
      // A tap submits the suggestion's keyword, not its label.
      QTest::mouseClick(page.button(QStringLiteral("keyword_suggestion_0")), Qt::LeftButton);
      QTRY_VERIFY(page.outcome.finished);
      QCOMPARE(page.outcome.value->value_or(QString()), QStringLiteral("green tea"));
    }
  }

  // The store's recent searches: filtered by the query ignoring case, removed and cleared in the
  // stored history; a submit never adds to it.
  void historyLoadsRemovesAndClears() {
    // Must come before the first add(), so that the history goes to a temporary file and not to
    // the user's preferences. Being declared first, it also puts the path back last, after the
    // page is gone.
    KeywordTempPreferences prefs;
    KeywordSearchHistoryStorage::add(QStringLiteral("5"), QStringLiteral("Tea"));
    KeywordSearchHistoryStorage::add(QStringLiteral("5"), QStringLiteral("coffee mug"));
    KeywordSearchHistoryStorage::add(QStringLiteral("5"), QStringLiteral("Coffee beans"));
    KeywordTestWindow w;
    w.show();
    KeywordSearchOptions o;
    o.historyStorage = KeywordSearchHistorySource{QStringLiteral("5")};
    OpenKeywordPage page(w.window.get(), {}, o);
    keywordSettle();
    QCOMPARE(page.rowTitles(QStringLiteral("keyword_history_")),
             (QStringList{"Coffee beans", "coffee mug", "Tea"}));
    QVERIFY(!page.find(QStringLiteral("keyword_search_empty")));

    QTest::keyClicks(page.line(), QStringLiteral("COF"));
    keywordSettle();
    QCOMPARE(page.rowTitles(QStringLiteral("keyword_history_")), (QStringList{"Coffee beans", "coffee mug"}));
    // Without a suggestion source the section is a plain "Search".
    QVERIFY(page.find(QStringLiteral("keyword_search_for")));

    page.button(QStringLiteral("keyword_history_1_remove"))->click();
    keywordSettle();
    QCOMPARE(page.rowTitles(QStringLiteral("keyword_history_")), QStringList{"Coffee beans"});
    // "Tea" was hidden by the filter but is still stored, so removing one row must not write the
    // filtered list back as the whole history.
    QCOMPARE(KeywordSearchHistoryStorage::load(QStringLiteral("5")), (QStringList{"Coffee beans", "Tea"}));

    // Emptying the input lifts the filter, so the clear button is pressed with both remaining
    // entries listed.
    page.line()->clear();
    keywordSettle();
    page.button(QStringLiteral("keyword_history_clear"))->click();
    keywordSettle();
    QVERIFY(page.rowTitles(QStringLiteral("keyword_history_")).isEmpty());
    QVERIFY(KeywordSearchHistoryStorage::load(QStringLiteral("5")).isEmpty());
    QVERIFY(page.find(QStringLiteral("keyword_search_empty")));

    QTest::keyClicks(page.line(), QStringLiteral("rice"));
    QTest::keyClick(page.line(), Qt::Key_Return);
    QTRY_VERIFY(page.outcome.finished);
    QCOMPARE(page.outcome.value->value_or(QString()), QStringLiteral("rice"));
    // The page only returns the keyword; a caller that wants it remembered has to add it to the
    // history itself.
    QVERIFY(KeywordSearchHistoryStorage::load(QStringLiteral("5")).isEmpty());
  }

  // A tap on a recent search submits it; without a selected store the history is empty.
  void historyRowSubmitsAndNeedsAStore() {
    KeywordTempPreferences prefs;
    KeywordSearchHistoryStorage::add(QStringLiteral("5"), QStringLiteral("Tea"));
    {
      KeywordTestWindow w;
      w.show();
      KeywordSearchOptions o;
      // "Tea" is stored for store 5, but with no store selected the page must not show another
      // store's searches.
      o.historyStorage = KeywordSearchHistorySource{std::nullopt};
      OpenKeywordPage page(w.window.get(), {}, o);
      keywordSettle();
      QVERIFY(page.rowTitles(QStringLiteral("keyword_history_")).isEmpty());
      QVERIFY(page.find(QStringLiteral("keyword_search_empty")));
    }
    // The first page and window ended with the block above, so the two pages never exist side by
    // side.
    KeywordTestWindow w;
    w.show();
    KeywordSearchOptions o;
    o.historyStorage = KeywordSearchHistorySource{QStringLiteral("5")};
    OpenKeywordPage page(w.window.get(), {}, o);
    keywordSettle();
    QTest::mouseClick(page.button(QStringLiteral("keyword_history_0")), Qt::LeftButton);
    QTRY_VERIFY(page.outcome.finished);
    QCOMPARE(page.outcome.value->value_or(QString()), QStringLiteral("Tea"));
  }

  // An answer that comes after the page closed changes nothing and asks nothing more.
  void answerAfterCloseIsIgnored() {
    KeywordTestWindow w;
    w.show();
    HeldSource<QStringList> texts;
    KeywordSearchOptions o;
    o.fetchSuggestions = texts.source();
    OpenKeywordPage page(w.window.get(), {}, o);
    QTest::keyClicks(page.line(), QStringLiteral("tea"));
    QTRY_COMPARE(int(texts.calls.size()), 1);
    // Enter follows at once, so the page normally closes while the pause for "teas" is still
    // running.
    QTest::keyClicks(page.line(), QStringLiteral("s"));
    QTest::keyClick(page.line(), Qt::Key_Return);
    QTRY_VERIFY(page.outcome.finished);
    // Counted here instead of assumed to be 1, because on a slow machine the call for "teas" may
    // have gone out before the page closed.
    const size_t asked = texts.calls.size();
    texts.release(0, {QStringLiteral("tea bag")});
    // Three times the 20 ms pause from init(), so a timer that outlived the page would have asked
    // by now.
    QTest::qWait(60);
    QCOMPARE(texts.calls.size(), asked);
    // The result is the text at the moment of Enter, whichever query was last asked for.
    QCOMPARE(page.outcome.value->value_or(QString()), QStringLiteral("teas"));
  }

 private:
  // Held by pointer so that a test can drop the override early and run with the real timings.
  std::unique_ptr<TimingsOverride> _timings;
};

TAVORO_TEST_MAIN(KeywordSearchScreenTest)
#include "tst_keyword_search_screen.moc"
