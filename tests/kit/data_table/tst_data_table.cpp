// The data table: the width rule, the sort a header click asks for and the footer's texts as
// tables of cases; then the widget itself driven with QTest: infinite scroll asking until the rows
// overflow and never while a page loads, an in-place rebuild keeping the scroll position, row
// taps, absorbed cells, the right-click menu, cell selection and the toolbar built from the props.
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QToolButton>
#include <QPushButton>
#include <QtTest>

#include "shared/lists/list_lineage.h"
#include "support/data_table_append_probe.h"
#include "test_registry.h"
#include "widgets/desktop/datatable/app_data_table.h"
#include "widgets/desktop/datatable/datatable_row_actions.h"
#include "widgets/shared/filters/active_filters_bar.h"
#include "widgets/shared/lists/painted_list_view.h"
#include "widgets/shared/overlay_host.h"
#include "widgets/desktop/datatable/datatable_footer.h"
#include "widgets/desktop/datatable/datatable_rules.h"

using namespace tavoro;

namespace {

struct DtRow {
  int id = 0;
  QString name;
};

QList<DtRow> dtRows(int count) {
  QList<DtRow> rows;
  for (int i = 0; i < count; ++i) rows.append({i + 1, QStringLiteral("Row %1").arg(i + 1)});
  return rows;
}

// A small owner: the list state a screen would keep, rebuilt into the table on each change.
struct DtOwner {
  AppDataTable table;
  QList<DtRow> rows;
  bool loadingMore = false;
  bool hasMore = true;
  qint64 page = 1;
  bool pageButtons = false;
  int loadMoreCalls = 0;
  QList<int> taps;
  QList<int> menus;  // rows whose right-click menu was asked for
  int linkTaps = 0;
  bool loading = false;
  std::optional<QString> error;
  int retries = 0;
  // The list's lineage as a paging controller keeps it; unset: the table is told none.
  std::optional<ListLineage<DtRow>> lineage;
  QString cellContext;
  int namesBuilt = 0;
  bool tableActions = false;  // the actions column opens the right-click actions
  bool lookup = false;        // the row callbacks read `rows` through `rowAt` (needs `lineage`)

  void rebuild() {
    AppDataTableProps<DtRow> props;
    props.columns = {
        {QStringLiteral("Name"), [this](const DtRow& r) {
           ++namesBuilt;
           return DatatableCell::text(r.name);
         }},
        {QStringLiteral("Link"), [this](const DtRow&) { return DatatableCell::link(QStringLiteral("Open"), [this] { ++linkTaps; }); }},
        {QStringLiteral("Actions"),
         [this](const DtRow&) {
           return tableActions ? DatatableCell::tableRowActions()
                               : DatatableCell::rowActions({{QStringLiteral("Edit"), [] {}}});
         },
         false, std::nullopt, std::nullopt, false, 56.0},
    };
    props.rows = rows;
    if (lineage) props.listIdentity = lineage->of(rows);
    if (lookup)
      props.rowAt = [this, identity = props.listIdentity](int row) -> std::optional<DtRow> {
        if (lineage->of(rows) != identity || row < 0 || row >= rows.size()) return std::nullopt;
        return rows.at(row);
      };
    props.cellContext = cellContext;
    props.isLoadingMore = loadingMore;
    props.hasMore = hasMore;
    props.pagination.total = 137;
    props.pagination.page = page;
    props.paginationPayload.limit = 20;
    if (pageButtons) props.onPageChanged = [](qint64) {};
    props.onLoadMore = [this] { ++loadMoreCalls; };
    props.onRowTap = [this](const DtRow& r) { taps.append(r.id); };
    props.rowContextMenuItems = [this](const DtRow& r) {
      menus.append(r.id);
      return QList<DatatableRowAction>{{QStringLiteral("Open %1").arg(r.id), [] {}},
                                       {QStringLiteral("Delete"), [] {}, false, DatatableRowActionTone::danger}};
    };
    props.emptyText = QStringLiteral("No rows found");
    props.isLoading = loading;
    props.errorMessage = error;
    props.onRetry = [this] { ++retries; };
    table.build(props);
  }
};

QPoint dtCellCentre(AppDataTable& table, int row, int column) {
  return table.body()->visualRect(table.body()->model()->index(row, column)).center();
}

}  // namespace

class TstDataTable : public QObject {
  Q_OBJECT

 private slots:
  void columnWidths_data() {
    QTest::addColumn<QList<DatatableColumnSizing>>("columns");
    QTest::addColumn<double>("available");
    QTest::addColumn<QList<double>>("widths");
    QTest::addColumn<double>("tableWidth");
    QTest::addColumn<bool>("scrolls");
    const std::optional<double> none;
    const QList<DatatableColumnSizing> mixed{{400.0, none}, {none, none}, {none, 2.0}};
    QTest::newRow("flex shares what the fixed leave") << mixed << 1000.0 << QList<double>{400, 200, 400} << 1000.0 << false;
    QTest::newRow("too narrow: minimum, 120 per flex split by weight")
        << mixed << 500.0 << QList<double>{400, 80, 160} << 640.0 << true;
    const QList<DatatableColumnSizing> fixed{{220.0, none}, {180.0, none}, {200.0, none},
                                             {140.0, none}, {120.0, none}, {130.0, none}};
    QTest::newRow("all fixed grow equally") << fixed << 1200.0 << QList<double>{255, 215, 235, 175, 155, 165} << 1200.0
                                            << false;
    QTest::newRow("all fixed, too narrow") << fixed << 900.0 << QList<double>{220, 180, 200, 140, 120, 130} << 990.0
                                           << true;
    QTest::newRow("half a pixel over does not scroll")
        << fixed << 989.5 << QList<double>{220, 180, 200, 140, 120, 130} << 990.0 << false;
    QTest::newRow("just over half a pixel scrolls")
        << fixed << 989.49 << QList<double>{220, 180, 200, 140, 120, 130} << 990.0 << true;
  }
  void columnWidths() {
    QFETCH(QList<DatatableColumnSizing>, columns);
    QFETCH(double, available);
    QFETCH(QList<double>, widths);
    QFETCH(double, tableWidth);
    QFETCH(bool, scrolls);
    const DatatableColumnWidths got = datatableColumnWidths(columns, available);
    QCOMPARE(got.scrolls, scrolls);
    QCOMPARE(got.tableWidth, tableWidth);
    QCOMPARE(got.widths.size(), widths.size());
    for (int i = 0; i < widths.size(); ++i) QVERIFY2(qFuzzyCompare(got.widths[i], widths[i]), qPrintable(QString::number(i)));
  }

  void sortDirection_data() {
    QTest::addColumn<bool>("numeric");
    QTest::addColumn<std::optional<bool>>("descFirst");
    QTest::addColumn<std::optional<QString>>("activeSortBy");
    QTest::addColumn<bool>("activeAscending");
    QTest::addColumn<bool>("ascending");
    const std::optional<QString> other = QStringLiteral("created_at");
    const std::optional<QString> self = QStringLiteral("name");
    QTest::newRow("new text column ascends") << false << std::optional<bool>() << other << true << true;
    QTest::newRow("new numeric column descends") << true << std::optional<bool>() << other << true << false;
    QTest::newRow("descFirst date column descends") << false << std::optional<bool>(true) << other << true << false;
    QTest::newRow("descFirst false beats numeric") << true << std::optional<bool>(false) << std::optional<QString>() << false
                                                  << true;
    QTest::newRow("active ascending toggles") << true << std::optional<bool>(true) << self << true << false;
    QTest::newRow("active descending toggles") << false << std::optional<bool>() << self << false << true;
  }
  void sortDirection() {
    QFETCH(bool, numeric);
    QFETCH(std::optional<bool>, descFirst);
    QFETCH(std::optional<QString>, activeSortBy);
    QFETCH(bool, activeAscending);
    QFETCH(bool, ascending);
    QCOMPARE(datatableSortAscendingFor(QStringLiteral("name"), numeric, descFirst, activeSortBy, activeAscending), ascending);
  }

  // A header click reports the rule's direction; the view itself never reorders and the arrow
  // follows only the owner's state. Unsortable columns and a table without onSort ignore clicks.
  void headerClickReportsAndNeverSorts() {
    AppDataTable table;
    QList<QPair<QString, bool>> sorts;
    AppDataTableProps<DtRow> props;
    props.columns = {{QStringLiteral("Name"), [](const DtRow& r) { return DatatableCell::text(r.name); }, false,
                      QStringLiteral("name")},
                     {QStringLiteral("Note"), [](const DtRow&) { return DatatableCell::text(QStringLiteral("n")); }}};
    props.rows = {{1, QStringLiteral("b")}, {2, QStringLiteral("a")}};
    props.sortBy = QStringLiteral("name");
    props.sortAscending = true;
    props.onSort = [&](const QString& key, bool asc) { sorts.append({key, asc}); };
    table.build(props);
    table.resize(600, 400);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    auto clickHeader = [&](int section) {
      QTest::mouseClick(table.header()->viewport(), Qt::LeftButton, {},
                        QPoint(table.header()->sectionViewportPosition(section) + 20, 20));
    };
    clickHeader(0);
    clickHeader(1);
    QCOMPARE(sorts, (QList<QPair<QString, bool>>{{QStringLiteral("name"), false}}));
    QCOMPARE(table.body()->model()->index(0, 0).data().toString(), QStringLiteral("b"));
    props.onSort = nullptr;
    table.build(props);
    clickHeader(0);
    QCOMPARE(sorts.size(), 1);
  }

  void footerTexts_data() {
    QTest::addColumn<qint64>("rowCount");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<QString>("text");
    QTest::newRow("no rows") << qint64(0) << qint64(0) << QStringLiteral("0\u20130 of 0");
    QTest::newRow("first page") << qint64(20) << qint64(137) << QStringLiteral("1\u201320 of 137");
    QTest::newRow("three pages scrolled") << qint64(60) << qint64(137) << QStringLiteral("1\u201360 of 137");
  }
  void footerTexts() {
    QFETCH(qint64, rowCount);
    QFETCH(qint64, total);
    QFETCH(QString, text);
    QCOMPARE(datatableRangeText(rowCount, total), text);
  }

  // Where the rows shown sit in the list of 137 at 20 a page: a page chosen by the buttons starts
  // after the pages before it, also when scrolling appended the next; rows that only scroll in
  // count from 1.
  void footerRangeInTheTable_data() {
    QTest::addColumn<bool>("pageButtons");
    QTest::addColumn<qint64>("page");
    QTest::addColumn<int>("rowCount");
    QTest::addColumn<QString>("text");
    QTest::newRow("page 1") << true << qint64(1) << 20 << QStringLiteral("1\u201320 of 137");
    QTest::newRow("page 2") << true << qint64(2) << 20 << QStringLiteral("21\u201340 of 137");
    QTest::newRow("last page") << true << qint64(7) << 17 << QStringLiteral("121\u2013137 of 137");
    QTest::newRow("page 3, then 4 scrolled in") << true << qint64(4) << 40 << QStringLiteral("41\u201380 of 137");
    QTest::newRow("a page without rows") << true << qint64(8) << 0 << QStringLiteral("0\u20130 of 137");
    QTest::newRow("two pages scrolled, no buttons") << false << qint64(2) << 40 << QStringLiteral("1\u201340 of 137");
  }
  void footerRangeInTheTable() {
    QFETCH(bool, pageButtons);
    QFETCH(qint64, page);
    QFETCH(int, rowCount);
    QFETCH(QString, text);
    DtOwner owner;
    owner.pageButtons = pageButtons;
    owner.page = page;
    owner.rows = dtRows(rowCount);
    owner.rebuild();
    QCOMPARE(owner.table.footer()->rangeText(), text);
    QCOMPARE(owner.table.footer()->nextButton()->isVisibleTo(&owner.table), pageButtons);
  }

  // Page buttons exist only with a page action, are enabled by the envelope's flags and send the
  // neighbouring page; the chooser reports every choice, also the current one.
  void footerButtons() {
    DatatableFooter footer;
    QList<qint64> pages;
    QList<qint64> limits;
    connect(&footer, &DatatableFooter::pageChanged, [&](qint64 p) { pages.append(p); });
    connect(&footer, &DatatableFooter::limitChanged, [&](qint64 l) { limits.append(l); });
    footer.setState({137, 1, false, true, 20, 20, false});
    footer.resize(800, 52);
    footer.show();
    QVERIFY(!footer.previousButton()->isVisible());
    QCOMPARE(footer.rangeText(), QStringLiteral("1\u201320 of 137"));

    footer.setState({137, 1, false, true, 20, 20, true});
    QVERIFY(footer.previousButton()->isVisible());
    QVERIFY(!footer.previousButton()->isEnabled());
    footer.nextButton()->click();
    footer.previousButton()->click();
    QCOMPARE(pages, (QList<qint64>{2}));
    footer.setState({137, 3, true, true, 20, 20, true});
    footer.previousButton()->click();
    footer.nextButton()->click();
    QCOMPARE(pages, (QList<qint64>{2, 2, 4}));

    PageLimitButtons* chooser = footer.limitButtons();
    QVERIFY(QTest::qWaitForWindowExposed(&footer));
    QVERIFY2(chooser->width() > 0, qPrintable(QString::number(chooser->width())));
    for (int pick : {4, 1}) {  // 50, then the current 20 again
      QTest::mouseClick(chooser, Qt::LeftButton);
      QMenu* menu = chooser->menu();
      QVERIFY(menu);
      QCOMPARE(menu->actions().size(), 5);
      QVERIFY(menu->actions().at(1)->isChecked());
      menu->actions().at(pick)->trigger();
      menu->close();
    }
    QCOMPARE(limits, (QList<qint64>{50, 20}));
    footer.setState({137, 3, true, true, 25, 20, true});
    QTest::mouseClick(chooser, Qt::LeftButton);
    for (QAction* action : chooser->menu()->actions()) QVERIFY(!action->isChecked());
    chooser->menu()->close();
  }

  // Too few rows to fill the view: every rebuild that brings rows asks again, until the content
  // overflows by more than 200 px; never while a page loads, and not on the first build.
  void infiniteScrollAsksUntilOverflow() {
    DtOwner owner;
    owner.table.resize(800, 600);
    owner.rows = dtRows(3);
    owner.rebuild();
    owner.table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner.table));
    QTest::qWait(20);
    QCOMPARE(owner.loadMoreCalls, 0);  // first shown with rows: nothing until a change or a scroll

    int pages = 0;
    for (; pages < 20; ++pages) {
      owner.loadingMore = true;
      owner.rebuild();
      QTest::qWait(10);
      const int asked = owner.loadMoreCalls;
      owner.rows = dtRows(int(owner.rows.size()) + 3);
      owner.loadingMore = false;
      owner.rebuild();
      QTest::qWait(10);
      if (owner.loadMoreCalls == asked) break;
      QCOMPARE(owner.loadMoreCalls, asked + 1);
    }
    QScrollBar* bar = owner.table.body()->verticalScrollBar();
    QVERIFY2(bar->maximum() > 200, qPrintable(QString::number(bar->maximum())));
    QVERIFY(bar->maximum() - 44 * 3 <= 200);  // it stopped at the first page that overflowed enough

    // Scrolling near the end asks; while loading more it does not; without hasMore never.
    const int before = owner.loadMoreCalls;
    owner.loadingMore = true;
    owner.rebuild();
    bar->setValue(bar->maximum());
    QCOMPARE(owner.loadMoreCalls, before);
    owner.loadingMore = false;
    owner.hasMore = false;
    owner.rebuild();
    bar->setValue(0);
    bar->setValue(bar->maximum());
    QTest::qWait(10);
    QCOMPARE(owner.loadMoreCalls, before);
    owner.hasMore = true;
    owner.rebuild();
    bar->setValue(0);
    QTest::qWait(10);
    const int atTop = owner.loadMoreCalls;
    bar->setValue(bar->maximum() - 150);
    QCOMPARE(owner.loadMoreCalls, atTop + 1);
  }

  // A rebuild with the same rows, or with a page appended, keeps the view where it was.
  void inPlaceRebuildKeepsScroll() {
    DtOwner owner;
    owner.hasMore = false;
    owner.rows = dtRows(60);
    owner.rebuild();
    owner.table.resize(800, 500);
    owner.table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner.table));
    QSignalSpy resets(owner.table.body()->model(), &QAbstractItemModel::modelReset);
    QScrollBar* bar = owner.table.body()->verticalScrollBar();
    bar->setValue(700);
    owner.rows[30].name = QStringLiteral("Renamed");
    owner.rebuild();
    QCOMPARE(bar->value(), 700);
    QCOMPARE(owner.table.body()->model()->index(30, 0).data().toString(), QStringLiteral("Renamed"));
    owner.rows = dtRows(80);
    owner.rebuild();
    QTest::qWait(10);
    QCOMPARE(bar->value(), 700);
    QCOMPARE(owner.table.body()->model()->rowCount(), 80);
    QCOMPARE(resets.size(), 0);
  }

  // A page appended to the same list adds only its rows: one row insertion, cells built for the
  // new rows alone, the rows before keeping their cell objects; the spinner row comes and goes
  // around the rows it sits under.
  void appendedPageBuildsOnlyItsRows() {
    DtOwner owner;
    owner.hasMore = false;
    owner.lineage.emplace();
    owner.rows = dtRows(40);
    owner.rebuild();
    owner.table.resize(800, 500);
    owner.table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner.table));
    AppDataTableModel* model = owner.table.body()->tableModel();
    const QList<const DatatableCell*> before = tavoro::test::datatableCellAddresses(owner.table, 40);
    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    QSignalSpy resets(model, &QAbstractItemModel::modelReset);
    owner.namesBuilt = 0;

    QList<DtRow> page = dtRows(60).mid(40);
    owner.lineage->append(owner.rows, page);
    owner.rebuild();
    QCOMPARE(model->rowCount(), 60);
    QCOMPARE(owner.namesBuilt, 20);
    QCOMPARE(inserted.size(), 1);
    QCOMPARE(inserted.first().at(1).toInt(), 40);
    QCOMPARE(inserted.first().at(2).toInt(), 59);
    QCOMPARE(changed.size(), 0);
    QCOMPARE(resets.size(), 0);
    QCOMPARE(tavoro::test::datatableCellAddresses(owner.table, 40), before);
    QCOMPARE(model->index(59, 0).data().toString(), QStringLiteral("Row 60"));
    QCOMPARE(model->index(59, 1).data(AppDataTableModel::absorbRowTapRole).toBool(), true);

    // The next page loads: the same rows gain the spinner row, then the page takes its place.
    owner.loadingMore = true;
    owner.rebuild();
    QCOMPARE(owner.namesBuilt, 20);
    QCOMPARE(model->rowCount(), 61);
    QVERIFY(model->hasLoadingMoreRow());
    owner.loadingMore = false;
    owner.lineage->append(owner.rows, dtRows(80).mid(60));
    owner.rebuild();
    QCOMPARE(owner.namesBuilt, 40);
    QCOMPARE(model->rowCount(), 80);
    QVERIFY(!model->hasLoadingMoreRow());
    QCOMPARE(model->index(60, 0).data().toString(), QStringLiteral("Row 61"));
    QCOMPARE(owner.table.body()->rowHeight(60), owner.table.body()->rowHeight(0));
    QCOMPARE(owner.table.body()->columnSpan(60, 0), 1);
    QCOMPARE(inserted.size(), 3);
    QCOMPARE(removed.size(), 1);
    QCOMPARE(resets.size(), 0);
    QCOMPARE(tavoro::test::datatableCellAddresses(owner.table, 40), before);
  }

  // A grown list whose earlier rows may differ builds every cell again: a record changed in
  // place renews the lineage, and so does a new cell context.
  void grownListWithChangedRowsRebuildsAll_data() {
    QTest::addColumn<bool>("changeRecord");
    QTest::addColumn<bool>("changeContext");
    QTest::newRow("a record changed in place") << true << false;
    QTest::newRow("another cell context") << false << true;
  }
  void grownListWithChangedRowsRebuildsAll() {
    QFETCH(bool, changeRecord);
    QFETCH(bool, changeContext);
    DtOwner owner;
    owner.hasMore = false;
    owner.lineage.emplace();
    owner.rows = dtRows(40);
    owner.rebuild();
    owner.namesBuilt = 0;
    if (changeRecord) owner.rows[3].name = QStringLiteral("Renamed");
    if (changeContext) owner.cellContext = QStringLiteral("another role");
    owner.lineage->append(owner.rows, dtRows(60).mid(40));
    owner.rebuild();
    QCOMPARE(owner.namesBuilt, 60);
    const AppDataTableModel* model = owner.table.body()->tableModel();
    QCOMPARE(model->rowCount(), 60);
    QCOMPARE(model->index(3, 0).data().toString(), changeRecord ? QStringLiteral("Renamed") : QStringLiteral("Row 4"));
  }

  // A column whose cell context changed over the same rows builds just its cells again: one
  // `dataChanged` over that column, the other columns' cells untouched.
  void changedColumnContextRebuildsOnlyThatColumn() {
    AppDataTable table;
    ListLineage<DtRow> lineage;
    const QList<DtRow> rows = dtRows(30);
    int namesBuilt = 0;
    int quantitiesBuilt = 0;
    const auto build = [&](int divisor) {
      AppDataTableProps<DtRow> props;
      AppDataTableColumn<DtRow> name{QStringLiteral("Name"), [&namesBuilt](const DtRow& r) {
                                       ++namesBuilt;
                                       return DatatableCell::text(r.name);
                                     }};
      AppDataTableColumn<DtRow> quantity{QStringLiteral("Qty"), [&quantitiesBuilt, divisor](const DtRow& r) {
                                           ++quantitiesBuilt;
                                           return DatatableCell::text(QString::number(r.id * 12 / divisor));
                                         }};
      quantity.numeric = true;
      quantity.cellContext = QString::number(divisor);
      props.columns = {name, quantity};
      props.rows = rows;
      props.listIdentity = lineage.of(rows);
      table.build(props);
    };
    build(1);
    AppDataTableModel* model = table.body()->tableModel();
    QList<const DatatableCell*> names;
    for (int r = 0; r < 30; ++r) names << model->cell(r, 0);
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    QSignalSpy resets(model, &QAbstractItemModel::modelReset);
    namesBuilt = quantitiesBuilt = 0;

    build(12);
    QCOMPARE(namesBuilt, 0);
    QCOMPARE(quantitiesBuilt, 30);
    QCOMPARE(model->index(4, 1).data().toString(), QStringLiteral("5"));
    QVERIFY(model->cell(4, 1)->alignRight);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first().at(0).toModelIndex(), model->index(0, 1));
    QCOMPARE(changed.first().at(1).toModelIndex(), model->index(29, 1));
    QCOMPARE(resets.size(), 0);
    for (int r = 0; r < 30; ++r) QCOMPARE(model->cell(r, 0), names.at(r));
  }

  // A column's new cells that are taller than the ones they replace (a second line now shows)
  // measure the row height again; cells of the same height keep it.
  void changedColumnContextMeasuresTallerCells() {
    AppDataTable table;
    ListLineage<DtRow> lineage;
    const QList<DtRow> rows = dtRows(30);
    const auto build = [&](const QString& reserved) {
      AppDataTableProps<DtRow> props;
      AppDataTableColumn<DtRow> quantity{QStringLiteral("Qty"), [reserved](const DtRow& r) {
                                           return DatatableCell::twoLine(QString::number(r.id), reserved, 1, 2);
                                         }};
      quantity.cellContext = reserved;
      props.columns = {{QStringLiteral("Name"), [](const DtRow& r) { return DatatableCell::text(r.name); }}, quantity};
      props.rows = rows;
      props.listIdentity = lineage.of(rows);
      table.build(props);
    };
    build(QString());
    const int oneLine = table.body()->rowHeight(0);
    build(QStringLiteral("one\ntwo three four five six seven eight nine ten"));
    const int twoLines = table.body()->rowHeight(0);
    QVERIFY(twoLines > oneLine);
    build(QStringLiteral("another"));
    QCOMPARE(table.body()->rowHeight(0), twoLines);
    build(QString());
    QCOMPARE(table.body()->rowHeight(0), oneLine);
  }

  // A products column of thumbnail lists: pictures arriving in its cells make the row taller (the
  // framed pictures outgrow one line), and a copy of the cell takes the names.
  void thumbnailListCellsMeasureAndCopy() {
    AppDataTable table;
    ListLineage<DtRow> lineage;
    const QList<DtRow> rows = dtRows(3);
    const auto build = [&](bool pictures) {
      AppDataTableProps<DtRow> props;
      AppDataTableColumn<DtRow> products{QStringLiteral("Products"), [pictures](const DtRow& r) {
                                           DatatableThumbnail picture;
                                           picture.title = r.name;
                                           picture.seed = r.id;
                                           return DatatableCell::thumbnailList(
                                               pictures ? QList<DatatableThumbnail>{picture} : QList<DatatableThumbnail>{},
                                               {r.name});
                                         }};
      products.cellContext = pictures ? QStringLiteral("pictures") : QString();
      props.columns = {products};
      props.rows = rows;
      props.listIdentity = lineage.of(rows);
      table.build(props);
    };
    build(false);
    const int plain = table.body()->rowHeight(0);
    build(true);
    QVERIFY2(table.body()->rowHeight(0) > plain && table.body()->rowHeight(0) >= 36 + 16,
             qPrintable(QString::number(table.body()->rowHeight(0))));
    build(false);
    QCOMPARE(table.body()->rowHeight(0), plain);

    DatatableBody* body = table.body();
    body->selectionModel()->select(QItemSelection(body->model()->index(0, 0), body->model()->index(1, 0)),
                                   QItemSelectionModel::ClearAndSelect);
    QCOMPARE(body->selectedText(), QStringLiteral("Row 1\nRow 2"));
  }

  // The keyboard opens a row as a click does: Tab focuses the table with its first row current,
  // the arrows move, Enter or Space opens the current row (not on a cell that takes its own
  // clicks), and the focus mark goes round the whole current row.
  void keysOpenTheCurrentRowAsAClickDoes() {
    DtOwner owner;
    owner.hasMore = false;
    owner.rows = dtRows(5);
    owner.rebuild();
    owner.table.resize(800, 500);
    owner.table.show();
    QVERIFY(QTest::qWaitForWindowActive(&owner.table));
    DatatableBody* body = owner.table.body();
    QCOMPARE(body->focusPolicy(), Qt::StrongFocus);
    body->setFocus(Qt::TabFocusReason);
    QCOMPARE(body->currentIndex(), body->model()->index(0, 0));
    QTest::keyClick(body, Qt::Key_Down);
    QTest::keyClick(body, Qt::Key_Return);
    QCOMPARE(owner.taps, (QList<int>{2}));
    QTest::keyClick(body, Qt::Key_Down);
    QTest::keyClick(body, Qt::Key_Space);
    QCOMPARE(owner.taps, (QList<int>{2, 3}));
    QTest::mouseClick(body->viewport(), Qt::LeftButton, {}, dtCellCentre(owner.table, 2, 0));
    QCOMPARE(owner.taps, (QList<int>{2, 3, 3}));
    QWidget* mark = kit::paintedListFocusMark(body);
    QVERIFY(mark);
    const QRect row = body->visualRect(body->model()->index(2, 0)).united(body->visualRect(body->model()->index(2, 2)));
    QTRY_COMPARE(mark->geometry(), row);
    QVERIFY(mark->isVisible());
    // On the link's cell Enter opens nothing, as a click beside the link does not.
    QTest::keyClick(body, Qt::Key_Right);
    QCOMPARE(body->currentIndex().column(), 1);
    QTest::keyClick(body, Qt::Key_Return);
    QCOMPARE(owner.taps, (QList<int>{2, 3, 3}));
    // With the focus elsewhere no cell tells a screen reader it has it; the focus coming back
    // brings the same current cell back.
    QLineEdit elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    elsewhere.setFocus(Qt::OtherFocusReason);
    QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
    QTRY_VERIFY(!body->hasFocus());
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(body);
    QVERIFY(table);
    for (int i = 0; i < table->childCount(); ++i)
      QVERIFY2(!table->child(i)->state().focused, qPrintable(table->child(i)->text(QAccessible::Name)));
    owner.table.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&owner.table));
    body->setFocus(Qt::TabFocusReason);
    QCOMPARE(body->currentIndex(), body->model()->index(2, 1));
  }

  // A click opens its row, except on a cell that takes its own clicks (a link runs its own tap);
  // only a press of exactly the secondary button opens the row's menu at the pointer; a tap and a
  // rebuild clear the cell selection.
  void rowTapsRightClickAndSelection() {
    DtOwner owner;
    owner.hasMore = false;
    owner.rows = dtRows(5);
    owner.rebuild();
    owner.table.resize(800, 500);
    owner.table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner.table));
    QWidget* viewport = owner.table.body()->viewport();

    DatatableBody* body = owner.table.body();
    QVERIFY(qobject_cast<DatatableCellDelegate*>(body->itemDelegate()));
    QCOMPARE(body->model()->index(0, 0).data(datatableCellRole).value<DatatableCell>().title, QStringLiteral("Row 1"));
    QTest::mouseClick(viewport, Qt::LeftButton, {}, dtCellCentre(owner.table, 2, 0));
    const QModelIndex link = body->model()->index(3, 1);
    const QRect linkText =
        DatatableCellDelegate::linkTextRect(link.data(datatableCellRole).value<DatatableCell>(), body->visualRect(link));
    QTest::mouseClick(viewport, Qt::LeftButton, {}, linkText.center());
    QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(body->visualRect(link).right() - 4, linkText.center().y()));
    QCOMPARE(owner.taps, (QList<int>{3}));
    QTRY_COMPARE(owner.linkTaps, 1);

    const QPoint at = dtCellCentre(owner.table, 1, 0);
    QTest::mousePress(viewport, Qt::RightButton, {}, at);
    QTest::mouseRelease(viewport, Qt::RightButton, {}, at);
    QCOMPARE(owner.menus, (QList<int>{2}));
    DatatableRowActionsMenu* menu = owner.table.contextMenu();
    QVERIFY(menu);
    QCOMPARE(menu->actions().size(), 2);
    QCOMPARE(menu->actions()[0].label, QStringLiteral("Open 2"));
    OverlayHost* host = OverlayHost::of(&owner.table);
    QCOMPARE(menu->geometry().topLeft(),
             datatableContextMenuPosition(host->size(), 2, host->mapFromGlobal(viewport->mapToGlobal(at))));
    menu->finish(-1);
    QTRY_VERIFY(!owner.table.contextMenu());
    QMouseEvent both(QEvent::MouseButtonPress, at, viewport->mapToGlobal(at), Qt::RightButton,
                     Qt::RightButton | Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &both);
    QCOMPARE(owner.menus.size(), 1);
    QVERIFY(!owner.table.contextMenu());

    // Drag-select two cells, copy them as text.
    body->selectionModel()->select(QItemSelection(body->model()->index(0, 0), body->model()->index(1, 1)),
                                   QItemSelectionModel::ClearAndSelect);
    QCOMPARE(body->selectedText(), QStringLiteral("Row 1\tOpen\nRow 2\tOpen"));
    QTest::mouseClick(viewport, Qt::LeftButton, {}, dtCellCentre(owner.table, 4, 0));
    QVERIFY(!body->hasCellSelection());
    body->selectAll();
    owner.rebuild();
    QVERIFY(!body->hasCellSelection());
    body->selectAll();
    QWidget outside;
    outside.show();
    QTest::mouseClick(&outside, Qt::LeftButton);
    QVERIFY(!body->hasCellSelection());
  }

  // A `tableRowActions` button opens its row's right-click actions, asked for only as it opens.
  // With the owner's row lookup the row callbacks read the owner's list: rows it grew by keep
  // their place, and once it changed otherwise no row is handed out until the next build.
  void tableRowActionsAndOwnerRowLookup() {
    DtOwner owner;
    owner.hasMore = false;
    owner.lineage.emplace();
    owner.tableActions = true;
    owner.lookup = true;
    owner.rows = dtRows(5);
    owner.rebuild();
    owner.table.resize(800, 500);
    owner.table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner.table));
    DatatableBody* body = owner.table.body();
    QWidget* viewport = body->viewport();
    QVERIFY(owner.menus.isEmpty());

    const QModelIndex more = body->model()->index(2, 2);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, DatatableCellDelegate::actionsButtonRect(body->visualRect(more)).center());
    QCOMPARE(owner.menus, (QList<int>{3}));
    QVERIFY(owner.taps.isEmpty());
    DatatableRowActionsMenu* menu = nullptr;
    for (QWidget* item : OverlayHost::of(&owner.table)->items())
      if (auto* m = qobject_cast<DatatableRowActionsMenu*>(item)) menu = m;
    QVERIFY(menu);
    QCOMPARE(menu->actions().size(), 2);
    QCOMPARE(menu->actions()[0].label, QStringLiteral("Open 3"));
    menu->finish(-1);

    owner.lineage->append(owner.rows, dtRows(8).mid(5));
    QTest::mouseClick(viewport, Qt::LeftButton, {}, dtCellCentre(owner.table, 1, 0));
    QCOMPARE(owner.taps, (QList<int>{2}));
    owner.rows[0].id = 99;
    QTest::mouseClick(viewport, Qt::LeftButton, {}, dtCellCentre(owner.table, 0, 0));
    QTest::mousePress(viewport, Qt::RightButton, {}, dtCellCentre(owner.table, 0, 0));
    QCOMPARE(owner.taps, (QList<int>{2}));
    QCOMPARE(owner.menus, (QList<int>{3}));
    QVERIFY(!owner.table.contextMenu());
    owner.rebuild();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, dtCellCentre(owner.table, 0, 0));
    QCOMPARE(owner.taps, (QList<int>{2, 99}));
  }

  // The toolbar comes from the props on every rebuild and keeps its own state (the search text)
  // across them; it hides when it has nothing to show. Its chips sit under the owner's header
  // element, above the rows.
  void toolbarFromProps() {
    AppDataTable table;
    QList<QString> submitted;
    auto* tabs = new QLabel(QStringLiteral("Tabs"));
    auto props = [&](bool withToolbar) {
      AppDataTableProps<DtRow> p;
      p.columns = {{QStringLiteral("Name"), [](const DtRow& r) { return DatatableCell::text(r.name); }}};
      p.rows = dtRows(3);
      p.headerWidget = tabs;
      p.showSearch = withToolbar;
      p.onSearchSubmitted = [&](const QString& text) { submitted.append(text); };
      if (withToolbar) {
        p.filterFields = {{QStringLiteral("status"), QStringLiteral("Status"), AppFilterFieldType::select,
                           {QStringLiteral("Pending"), QStringLiteral("Paid")}}};
        p.filterValues = {{QStringLiteral("status"), QStringLiteral("Pending")}};
        p.onFilterValuesChanged = [](const AppFilterValues&) {};
        p.onClearFilters = [] {};
      }
      return p;
    };
    table.build(props(true));
    table.resize(900, 500);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    DatatableToolbar* toolbar = table.toolbar();
    QVERIFY(toolbar->isVisible());
    QVERIFY(toolbar->filterButton()->isVisible());
    ActiveFiltersBar* chips = toolbar->chipsBar();
    QVERIFY(chips->isVisible());
    QCOMPARE(toolbar->activeFilters().size(), 1);
    QCOMPARE(toolbar->activeFilters()[0].label, QStringLiteral("Status: Pending"));
    QTRY_VERIFY(tabs->isVisible());
    QVERIFY(toolbar->geometry().bottom() < tabs->geometry().top());
    QVERIFY(tabs->geometry().bottom() < chips->geometry().top());
    QVERIFY(chips->geometry().bottom() < table.body()->geometry().top());
    // A rebuild while the chips show makes new chips; the bar keeps its height for them.
    const int chipsHeight = chips->height();
    QVERIFY(chipsHeight > 30);
    table.build(props(true));
    QTest::qWait(20);
    QCOMPARE(chips->height(), chipsHeight);
    QWidget* chip = chips->findChild<QWidget*>(QStringLiteral("active_filter_chip_0"));
    QTRY_VERIFY(chip && chip->isVisible() && chip->height() > 20);

    QTest::keyClicks(table.searchInput(), QStringLiteral("ab"));
    table.build(props(true));
    QCOMPARE(table.toolbar(), toolbar);
    QCOMPARE(table.searchInput()->text(), QStringLiteral("ab"));
    QTest::keyClick(table.searchInput(), Qt::Key_Return);
    QCOMPARE(submitted, (QList<QString>{QStringLiteral("ab")}));

    table.build(props(false));
    QVERIFY(!toolbar->isVisible());
    QVERIFY(!chips->isVisible());
    QVERIFY(tabs->isVisible());
  }

  // Loading hides the rows, empty shows the owner's text; the loading-more spinner is a row of its
  // own after the last one.
  void bodyStates() {
    DtOwner owner;
    owner.hasMore = false;
    owner.table.resize(800, 500);
    owner.rebuild();
    owner.table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner.table));
    auto* text = owner.table.findChild<QLabel*>(QStringLiteral("datatable_state_text"));
    QVERIFY(text->isVisible());
    QCOMPARE(text->text(), QStringLiteral("No rows found"));
    owner.rows = dtRows(4);
    owner.loadingMore = true;
    owner.rebuild();
    QVERIFY(!text->isVisible());
    QCOMPARE(owner.table.body()->model()->rowCount(), 5);
    QVERIFY(owner.table.body()->model()->index(4, 0).data(AppDataTableModel::loadingMoreRole).toBool());
    QCOMPARE(owner.table.footer()->rangeText(), QStringLiteral("1\u20134 of 137"));
  }

  // A failed load without rows shows its error and "Retry" instead of the empty text, until the
  // owner clears it; loading still comes first, and rows kept from before still show.
  void failedLoadShowsErrorWithRetry() {
    DtOwner owner;
    owner.hasMore = false;
    owner.error = QStringLiteral("Server down");
    owner.table.resize(800, 500);
    owner.rebuild();
    owner.table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner.table));
    auto* text = owner.table.findChild<QLabel*>(QStringLiteral("datatable_state_text"));
    auto shownRetry = [&owner]() -> QPushButton* {
      for (auto* button : owner.table.findChildren<QPushButton*>(QStringLiteral("details_retry")))
        if (button->isVisible()) return button;
      return nullptr;
    };
    QVERIFY(!text->isVisible());
    QPushButton* retry = shownRetry();
    QVERIFY(retry);
    QCOMPARE(retry->text(), QStringLiteral("Retry"));
    auto* message = retry->parentWidget()->findChild<QLabel*>(QStringLiteral("details_message"));
    QCOMPARE(message->text(), QStringLiteral("Server down"));
    QTest::mouseClick(retry, Qt::LeftButton);
    QCOMPARE(owner.retries, 1);

    owner.loading = true;  // the retry runs
    owner.rebuild();
    QVERIFY(!shownRetry());
    QCOMPARE(text->text(), QStringLiteral("Loading\u2026"));
    owner.loading = false;  // and fails again
    owner.rebuild();
    QVERIFY(shownRetry());

    owner.rows = dtRows(2);  // rows kept from an earlier load stay shown
    owner.rebuild();
    QVERIFY(!shownRetry());
    QCOMPARE(owner.table.body()->model()->rowCount(), 2);

    owner.rows.clear();
    owner.error.reset();  // a load that succeeded with no rows
    owner.rebuild();
    QVERIFY(!shownRetry());
    QVERIFY(text->isVisible());
    QCOMPARE(text->text(), QStringLiteral("No rows found"));
  }
};

TAVORO_TEST_MAIN(TstDataTable)
#include "tst_data_table.moc"
