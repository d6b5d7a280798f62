#include "picker_fake_search.h"

#include "shared/lists/search_picker_loader.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QtTest>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// `count` numbered items from `first`.
QList<int> loaderNumbers(int first, int count) {
  QList<int> list;
  for (int i = 0; i < count; ++i) list.append(first + i);
  return list;
}

QList<int> loaderItems(const SearchPickerLoader& loader) {
  QList<int> list;
  for (const std::any& item : loader.items()) list.append(std::any_cast<int>(item));
  return list;
}

// The loader over a fake search of ints; a page answer is released as ints.
struct LoaderRig {
  PickerFakeSearch<std::any> search;
  std::unique_ptr<SearchPickerLoader> loader;

  explicit LoaderRig(bool paged = true, SearchPickerLoader::Exclude exclude = {}) {
    auto fetch = search.paged();
    loader = std::make_unique<SearchPickerLoader>(
        [fetch](QString q, int page) mutable { return fetch(std::move(q), page); }, paged, std::move(exclude));
  }
  void release(int call, const QList<int>& numbers) {
    QList<std::any> answer;
    for (int n : numbers) answer.append(std::any(n));
    search.release(call, answer);
  }
  // Waits until the call count reaches `n` (or a short deadline passes).
  bool waitForCalls(int n) {
    QDeadlineTimer deadline(2000);
    while (search.count() < n && !deadline.hasExpired()) QTest::qWait(2);
    return search.count() == n;
  }
};

}  // namespace

class SearchPickerLoaderTest : public QObject {
  Q_OBJECT

 private slots:
  // Three quick queries: only the newest answer is applied and only it ends the spinner, in
  // whatever order the answers come.
  void staleAnswersAreDropped_data() {
    QTest::addColumn<QList<int>>("releaseOrder");
    QTest::newRow("newest last") << QList<int>{0, 1, 2};
    QTest::newRow("newest first") << QList<int>{2, 0, 1};
    QTest::newRow("newest in the middle") << QList<int>{1, 2, 0};
  }

  void staleAnswersAreDropped() {
    QFETCH(QList<int>, releaseOrder);
    LoaderRig rig;
    rig.loader->load("a");
    rig.loader->load("ab");
    rig.loader->load("abc");
    QVERIFY(rig.waitForCalls(3));
    QCOMPARE(rig.search.at(2).query, QStringLiteral("abc"));
    for (int call : releaseOrder) {
      rig.release(call, loaderNumbers(call * 100, 3));
      QTest::qWait(20);
      const bool newestIn = releaseOrder.indexOf(2) <= releaseOrder.indexOf(call);
      QCOMPARE(rig.loader->isLoading(), !newestIn);
      QCOMPARE(loaderItems(*rig.loader), newestIn ? loaderNumbers(200, 3) : QList<int>{});
    }
    QCOMPARE(rig.loader->query(), QStringLiteral("abc"));
    QCOMPARE(rig.loader->requestSeq(), quint64(3));
  }

  // A page is full at 20 raw items, counted before any are excluded.
  void pageFullness_data() {
    QTest::addColumn<int>("rawCount");
    QTest::addColumn<int>("excludedBelow");  // items under this number are excluded
    QTest::addColumn<int>("shown");
    QTest::addColumn<bool>("hasMore");
    QTest::newRow("20 items: a next page") << 20 << 0 << 20 << true;
    QTest::newRow("19 items: the last page") << 19 << 0 << 19 << false;
    QTest::newRow("20 raw, 5 excluded: still a next page") << 20 << 5 << 15 << true;
  }

  void pageFullness() {
    QFETCH(int, rawCount);
    QFETCH(int, excludedBelow);
    QFETCH(int, shown);
    QFETCH(bool, hasMore);
    LoaderRig rig(true, [excludedBelow](const std::any& v) { return std::any_cast<int>(v) < excludedBelow; });
    rig.loader->load("");
    QVERIFY(rig.waitForCalls(1));
    rig.release(0, loaderNumbers(0, rawCount));
    QTRY_VERIFY(!rig.loader->isLoading());
    QCOMPARE(rig.loader->items().size(), shown);
    QCOMPARE(rig.loader->hasMore(), hasMore);
    // Scrolling to the end asks for page 2 exactly when a next page is assumed.
    rig.loader->onScrolled(1000, 1000);
    QTest::qWait(20);
    QCOMPARE(rig.search.count(), hasMore ? 2 : 1);
    if (hasMore) {
      QCOMPARE(rig.search.at(1).page, 2);
      QCOMPARE(rig.search.at(1).query, QString());
    }
  }

  // A plain search never pages, whatever it answers.
  void plainSearchNeverPages() {
    LoaderRig rig(false);
    rig.loader->load("tea");
    QVERIFY(rig.waitForCalls(1));
    rig.release(0, loaderNumbers(0, 50));
    QTRY_VERIFY(!rig.loader->isLoading());
    QCOMPARE(rig.loader->items().size(), 50);
    QVERIFY(!rig.loader->hasMore());
    rig.loader->onScrolled(1000, 1000);
    rig.loader->loadMore();
    QTest::qWait(20);
    QCOMPARE(rig.search.count(), 1);
  }

  // The next page is asked for 200 px before the end, once while it loads.
  void loadMoreThreshold() {
    LoaderRig rig;
    rig.loader->load("");
    QVERIFY(rig.waitForCalls(1));
    rig.release(0, loaderNumbers(0, 20));
    QTRY_VERIFY(!rig.loader->isLoading());
    rig.loader->onScrolled(799, 1000);
    QTest::qWait(20);
    QCOMPARE(rig.search.count(), 1);
    rig.loader->onScrolled(800, 1000);
    rig.loader->onScrolled(900, 1000);
    rig.loader->onScrolled(1000, 1000);
    QVERIFY(rig.waitForCalls(2));
    QTest::qWait(20);
    QCOMPARE(rig.search.count(), 2);
    QVERIFY(rig.loader->isLoadingMore());
    QSignalSpy appended(rig.loader.get(), &SearchPickerLoader::itemsAppended);
    rig.release(1, loaderNumbers(20, 7));
    QTRY_VERIFY(!rig.loader->isLoadingMore());
    QCOMPARE(appended.size(), 1);
    QCOMPARE(appended.at(0).at(0).toInt(), 20);
    QCOMPARE(appended.at(0).at(1).toInt(), 7);
    QCOMPARE(loaderItems(*rig.loader), loaderNumbers(0, 27));
    QVERIFY(!rig.loader->hasMore());
    QCOMPARE(rig.loader->page(), 2);
  }

  // Wholly excluded pages chain on by themselves until one shows a row, or none follows.
  void excludedPagesChainOn_data() {
    QTest::addColumn<int>("lastPageCount");
    QTest::addColumn<int>("lastPageVisible");
    QTest::addColumn<bool>("hasMore");
    QTest::newRow("page 3 shows rows") << 20 << 4 << true;
    QTest::newRow("page 3 is short and wholly excluded") << 12 << 0 << false;
  }

  void excludedPagesChainOn() {
    QFETCH(int, lastPageCount);
    QFETCH(int, lastPageVisible);
    QFETCH(bool, hasMore);
    // Items from 1000 on are shown; everything below is excluded.
    LoaderRig rig(true, [](const std::any& v) { return std::any_cast<int>(v) < 1000; });
    rig.loader->load("x");
    QVERIFY(rig.waitForCalls(1));
    rig.release(0, loaderNumbers(0, 20));
    QVERIFY(rig.waitForCalls(2));
    QCOMPARE(rig.search.at(1).page, 2);
    QCOMPARE(rig.search.at(1).query, QStringLiteral("x"));
    QVERIFY(!rig.loader->isLoading());
    QVERIFY(rig.loader->isLoadingMore());
    rig.release(1, loaderNumbers(20, 20));
    QVERIFY(rig.waitForCalls(3));
    QCOMPARE(rig.search.at(2).page, 3);
    QList<int> last = loaderNumbers(40, lastPageCount - lastPageVisible);
    last.append(loaderNumbers(1000, lastPageVisible));
    rig.release(2, last);
    QTRY_VERIFY(!rig.loader->isLoadingMore());
    QTest::qWait(20);
    QCOMPARE(rig.search.count(), 3);
    QCOMPARE(loaderItems(*rig.loader), loaderNumbers(1000, lastPageVisible));
    QCOMPARE(rig.loader->hasMore(), hasMore);
    QCOMPARE(rig.loader->page(), 3);
  }

  // A failed page keeps the position: the next approach to the end asks for it again.
  void failedPageIsAskedAgain() {
    LoaderRig rig;
    rig.loader->load("");
    QVERIFY(rig.waitForCalls(1));
    rig.release(0, loaderNumbers(0, 20));
    QTRY_VERIFY(!rig.loader->isLoading());
    rig.loader->onScrolled(1000, 1000);
    QVERIFY(rig.waitForCalls(2));
    rig.search.fail(1);
    QTRY_VERIFY(!rig.loader->isLoadingMore());
    QCOMPARE(rig.loader->page(), 1);
    QVERIFY(rig.loader->hasMore());
    QCOMPARE(rig.loader->items().size(), 20);
    rig.loader->onScrolled(1000, 1000);
    QVERIFY(rig.waitForCalls(3));
    QCOMPARE(rig.search.at(2).page, 2);
    rig.release(2, loaderNumbers(20, 3));
    QTRY_COMPARE(rig.loader->items().size(), 23);
  }

  // A failed first page ends the spinner and keeps the rows of the last good load.
  void failedFirstPageKeepsTheLastRows() {
    LoaderRig rig;
    rig.loader->load("");
    QVERIFY(rig.waitForCalls(1));
    rig.release(0, loaderNumbers(0, 4));
    QTRY_VERIFY(!rig.loader->isLoading());
    rig.loader->load("t");
    QVERIFY(rig.waitForCalls(2));
    QVERIFY(rig.loader->isLoading());
    rig.search.fail(1);
    QTRY_VERIFY(!rig.loader->isLoading());
    QCOMPARE(loaderItems(*rig.loader), loaderNumbers(0, 4));
  }

  // No search function at all: the load fails at once and shows nothing.
  void noSearchFunction() {
    SearchPickerLoader loader({}, true);
    loader.load("");
    QTRY_VERIFY(!loader.isLoading());
    QVERIFY(loader.items().isEmpty());
    QVERIFY(!loader.hasMore());
  }

  // A new query abandons a running page load; the late page is never appended.
  void newQueryAbandonsLoadMore() {
    LoaderRig rig;
    rig.loader->load("");
    QVERIFY(rig.waitForCalls(1));
    rig.release(0, loaderNumbers(0, 20));
    QTRY_VERIFY(!rig.loader->isLoading());
    rig.loader->onScrolled(1000, 1000);
    QVERIFY(rig.waitForCalls(2));
    rig.loader->load("b");
    QVERIFY(rig.waitForCalls(3));
    QVERIFY(!rig.loader->isLoadingMore());
    rig.release(1, loaderNumbers(20, 20));
    QTest::qWait(30);
    QCOMPARE(rig.loader->items().size(), 20);
    QVERIFY(rig.loader->isLoading());
    rig.release(2, loaderNumbers(500, 2));
    QTRY_COMPARE(loaderItems(*rig.loader), loaderNumbers(500, 2));
    QCOMPARE(rig.loader->page(), 1);
  }

  // The loader going away while a load runs: the late answer touches nothing.
  void answerAfterTheLoaderIsGone() {
    LoaderRig rig;
    rig.loader->load("");
    QVERIFY(rig.waitForCalls(1));
    rig.loader.reset();
    rig.release(0, loaderNumbers(0, 20));
    QTest::qWait(30);
    QCOMPARE(rig.search.count(), 1);
  }
};

TAVORO_TEST_GUILESS_MAIN(SearchPickerLoaderTest)
#include "tst_search_picker_loader.moc"
