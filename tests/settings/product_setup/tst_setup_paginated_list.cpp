// The paged set-up list over a scripted page source: refresh and filters, appending and stepping
// back on failure, the error a failed load leaves, page buttons, page size and sort, and the local
// edits after an action.
#include "screens/admin/settings/product_setup/setup_paginated_list.h"

#include "app/helpers/error_text.h"
#include "shared/models/catalog_models.h"
#include "support/await_task.h"
#include "test_registry.h"

#include <QTest>

#include <stdexcept>

using namespace tavoro;
using namespace tavoro::test;

namespace {

struct SetupListCall {
  qint64 page;
  QString keyword;
  qint64 limit;
  std::optional<Json> filters;
};

// Answers in order; none is a failed fetch.
struct SetupListScript {
  QList<std::optional<PaginationResponse<Brand>>> replies;
  QList<SetupListCall> calls;
};

PaginationResponse<Brand> setupBrandsPage(std::initializer_list<qint64> ids, qint64 page, qint64 lastPage,
                                          qint64 total, qint64 limit = 20) {
  PaginationResponse<Brand> reply;
  QList<Brand> items;
  for (qint64 id : ids) items.append(Brand{id, QStringLiteral("B%1").arg(id)});
  reply.data = items;
  reply.page = page;
  reply.lastPage = lastPage;
  reply.total = total;
  reply.limit = limit;
  return reply;
}

QCoro::Task<PaginationResponse<Brand>> setupScriptedFetch(SetupListScript* script, SetupListCall call) {
  script->calls.append(call);
  if (script->replies.isEmpty()) throw std::runtime_error("no reply scripted");
  std::optional<PaginationResponse<Brand>> reply = script->replies.takeFirst();
  if (!reply) throw std::runtime_error("failed");
  co_return *reply;
}

QList<qint64> setupIdsOf(const QList<Brand>& items) {
  QList<qint64> ids;
  for (const Brand& b : items) ids.append(b.id.value_or(-1));
  return ids;
}

}  // namespace

class TstSetupPaginatedList : public QObject {
  Q_OBJECT

 private:
  SetupListScript _script;
  std::unique_ptr<SetupPaginatedList<Brand>> _list;

  void run(QCoro::Task<> task) { QVERIFY(awaitTask(std::move(task)).finished); }

 private slots:
  void init() {
    _script = {};
    _list = std::make_unique<SetupPaginatedList<Brand>>(
        [this](QPointer<QObject>, qint64 page, QString keyword, qint64 limit, std::optional<Json> filters) {
          return setupScriptedFetch(&_script, {page, keyword, limit, filters});
        });
  }

  // Pages append; a failed page 3 steps back to 2 with pages 1 and 2 kept; the last page stops
  // loadMore.
  void loadMoreAppendsAndStepsBack() {
    _script.replies = {setupBrandsPage({1, 2}, 1, 3, 6), setupBrandsPage({3, 4}, 2, 3, 6), std::nullopt,
                       setupBrandsPage({5, 6}, 3, 3, 6)};
    run(_list->reload(nullptr));
    run(_list->loadMore(nullptr));
    run(_list->loadMore(nullptr));
    QCOMPARE(_list->page(), 2);
    QCOMPARE(setupIdsOf(_list->items()), (QList<qint64>{1, 2, 3, 4}));
    QCOMPARE(_list->total(), 6);
    QVERIFY(!_list->isLoading() && !_list->isLoadingMore());
    run(_list->loadMore(nullptr));
    QCOMPARE(_list->page(), 3);
    QCOMPARE(setupIdsOf(_list->items()), (QList<qint64>{1, 2, 3, 4, 5, 6}));
    QVERIFY(!_list->hasMore());
    run(_list->loadMore(nullptr));
    QCOMPARE(_script.calls.size(), 4);
    QCOMPARE(_script.calls.at(2).page, 3);
    const auto snapshot = _list->pagination();
    QVERIFY(!snapshot.hasNextPage && snapshot.hasPreviousPage);
  }

  // A reply limit below 1 keeps the size; a failed first page keeps the rows and is the list's
  // error until a page loads; no "data" is a page without items.
  void replyCountsAndFailedFirstPage() {
    _script.replies = {setupBrandsPage({1}, 1, 1, 1, 50), std::nullopt, setupBrandsPage({2}, 1, 1, 1, 0)};
    run(_list->reload(nullptr));
    QCOMPARE(_list->limit(), 50);
    QVERIFY(!_list->errorMessage());
    run(_list->reload(nullptr));
    QCOMPARE(setupIdsOf(_list->items()), QList<qint64>{1});
    QCOMPARE(_list->page(), 1);
    QCOMPARE(_list->errorMessage(), std::optional<QString>(errorText(nullptr)));
    run(_list->reload(nullptr));
    QVERIFY(!_list->errorMessage());
    QCOMPARE(_list->limit(), 50);
    QCOMPARE(_script.calls.at(2).limit, 50);
    PaginationResponse<Brand> empty = setupBrandsPage({}, 1, 1, 0);
    empty.data.reset();
    _script.replies = {empty};
    run(_list->reload(nullptr));
    QVERIFY(_list->items().isEmpty());
  }

  // Given filters replace the list's, an empty object clears them, none keeps them; search keeps
  // them and sends the keyword as given.
  void filtersAndKeyword() {
    for (int i = 0; i < 4; ++i) _script.replies.append(setupBrandsPage({1}, 1, 1, 1));
    run(_list->reload(nullptr, Json{{"is_deleted", true}}));
    run(_list->search(nullptr, QStringLiteral(" ac ")));
    run(_list->reload(nullptr, Json::object()));
    run(_list->reload(nullptr));
    QVERIFY(_script.calls.at(0).filters == std::optional<Json>(Json{{"is_deleted", true}}));
    QVERIFY(_script.calls.at(1).filters == std::optional<Json>(Json{{"is_deleted", true}}));
    QCOMPARE(_script.calls.at(1).keyword, QStringLiteral(" ac "));
    QVERIFY(!_script.calls.at(2).filters);
    QVERIFY(!_script.calls.at(3).filters);
  }

  // Page buttons replace the rows; a failure keeps page, rows and counts; the current page and
  // page 0 fetch nothing.
  void goToPage() {
    _script.replies = {setupBrandsPage({1, 2}, 1, 3, 6, 2), setupBrandsPage({5, 6}, 3, 3, 6, 2), std::nullopt};
    run(_list->reload(nullptr));
    run(_list->goToPage(nullptr, 3));
    QCOMPARE(_list->page(), 3);
    QCOMPARE(setupIdsOf(_list->items()), (QList<qint64>{5, 6}));
    run(_list->goToPage(nullptr, 2));
    QCOMPARE(_list->page(), 3);
    QCOMPARE(setupIdsOf(_list->items()), (QList<qint64>{5, 6}));
    QCOMPARE(_list->total(), 6);
    QVERIFY(!_list->isLoading());
    QVERIFY(_list->errorMessage());
    run(_list->goToPage(nullptr, 3));
    run(_list->goToPage(nullptr, 0));
    QCOMPARE(_script.calls.size(), 3);
  }

  void limitAndSortReloadOnlyOnChange() {
    for (int i = 0; i < 3; ++i) _script.replies.append(setupBrandsPage({1}, 1, 1, 1, 20));
    run(_list->changeLimit(nullptr, 20));
    run(_list->changeLimit(nullptr, 0));
    QCOMPARE(_script.calls.size(), 0);
    run(_list->changeLimit(nullptr, 30));
    QCOMPARE(_script.calls.last().limit, 30);
    run(_list->applySort(nullptr, QStringLiteral("name"), true));
    run(_list->applySort(nullptr, QStringLiteral("name"), true));
    QCOMPARE(_script.calls.size(), 2);
    QCOMPARE(_list->sortBy(), std::optional<QString>(QStringLiteral("name")));
  }

  void localEdits() {
    _script.replies = {setupBrandsPage({1, 2}, 1, 1, 2)};
    run(_list->reload(nullptr));
    const auto idIs = [](qint64 id) { return [id](const Brand& b) { return b.id == id; }; };
    _list->upsertItem(Brand{2, QStringLiteral("Renamed")}, idIs(2));
    QCOMPARE(_list->items().at(1).name, std::optional<QString>(QStringLiteral("Renamed")));
    QCOMPARE(_list->total(), 2);
    _list->upsertItem(Brand{9, QStringLiteral("New")}, idIs(9));
    QCOMPARE(setupIdsOf(_list->items()), (QList<qint64>{9, 1, 2}));
    QCOMPARE(_list->total(), 3);
    _list->removeWhere([](const Brand&) { return true; });
    QCOMPARE(_list->total(), 0);
    _list->upsertItem(Brand{3}, idIs(3));
    _list->upsertItem(Brand{4}, idIs(4));  // total 2, rows 2
    _script.replies = {setupBrandsPage({3, 4}, 1, 1, 1)};  // the server says fewer
    run(_list->reload(nullptr));
    _list->removeWhere([](const Brand&) { return true; });
    QCOMPARE(_list->total(), 0);
  }
};

TAVORO_TEST_MAIN(TstSetupPaginatedList)
#include "tst_setup_paginated_list.moc"
