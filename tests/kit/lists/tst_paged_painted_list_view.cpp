// The kit's paged painted list and its owner's failure: without a row, a failure the owner reports
// shows with "Retry" in place of the empty state until the owner clears it or rows arrive; "Retry"
// runs the owner's retry; the skeleton still comes first.
#include "test_registry.h"
#include "widgets/shared/lists/paged_painted_list_view.h"

#include <QPushButton>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTest>

#include <optional>

using namespace tavoro;

class TstPagedPaintedListView : public QObject {
  Q_OBJECT

 private slots:
  void failureShowsWithRetryUntilCleared() {
    QStandardItemModel model;
    std::optional<QString> failure = QStringLiteral("The server is not responding right now. Please try again.");
    bool loading = false;
    int retries = 0;
    PagedPaintedListView view;
    PagedPaintedListView::Hooks hooks;
    hooks.showsSkeleton = [&] { return loading; };
    hooks.empty = [] { return PagedPaintedListView::EmptyState{AppIcon::none, QStringLiteral("Nothing here")}; };
    hooks.error = [&] { return failure; };
    hooks.retry = [&] { ++retries; };
    view.setUp(&model, new QStyledItemDelegate(&view), std::move(hooks), {}, QString(), {});
    view.resize(390, 600);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    QCOMPARE(view.shown(), PagedPaintedListView::Shown::error);
    QWidget* block = view.errorState();
    QVERIFY(block && block->isVisible());
    QVERIFY(view.viewport()->rect().contains(block->geometry().center()));
    auto* retry = block->findChild<QPushButton*>(QStringLiteral("details_retry"));
    QVERIFY(retry);
    QTest::mouseClick(retry, Qt::LeftButton);
    QCOMPARE(retries, 1);

    // While the owner loads again its skeleton shows; the failure comes back if the load fails.
    loading = true;
    view.stateChanged();
    QCOMPARE(view.shown(), PagedPaintedListView::Shown::skeleton);
    QTRY_VERIFY(!view.errorState());
    loading = false;
    view.stateChanged();
    QVERIFY(view.errorState());

    // Rows hide it; a cleared failure without rows is the empty state.
    model.appendRow(new QStandardItem(QStringLiteral("Row")));
    QCOMPARE(view.shown(), PagedPaintedListView::Shown::rows);
    QTRY_VERIFY(!view.errorState());
    model.clear();
    failure.reset();
    view.stateChanged();
    QCOMPARE(view.shown(), PagedPaintedListView::Shown::empty);
    QVERIFY(!view.errorState());
  }
};

TAVORO_TEST_MAIN(TstPagedPaintedListView)
#include "tst_paged_painted_list_view.moc"
