// The list view of back-office list screens with desktop chrome: a card holding the toolbar (built
// from the props), the owner's header element, the filter chips, a QTableView over the cells the
// columns build (`DatatableCell`, painted by `DatatableCellDelegate`), and the footer. The table owns no data and sends no request: the owner builds it with its list
// state on every change (`build`) and the table reports each user action through the callbacks.
// Sorting comes only from the owner's state: a header click reports, the view never sorts.
#pragma once

#include "app/pagination/pagination.h"
#include "widgets/desktop/datatable/app_data_table_column.h"
#include "widgets/desktop/datatable/app_data_table_model.h"
#include "widgets/desktop/datatable/datatable_footer.h"
#include "widgets/desktop/datatable/datatable_row_actions.h"
#include "widgets/desktop/datatable/datatable_toolbar.h"

#include <QHeaderView>
#include <QPointer>
#include <QTableView>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QVBoxLayout;

namespace tavoro {

template <class T>
struct AppDataTableProps {
  QList<AppDataTableColumn<T>> columns;
  QList<T> rows;
  // The owner's list as one lineage (`ListLineage`): kept while the list only grew at its end, the
  // rows before being the same records in the same order; renewed on any other change. 0: unknown.
  // A build that keeps it builds cells only for the rows after the last build's.
  quint64 listIdentity = 0;
  // What the cells show beyond their row (a role, a setting): a build with another context builds
  // every cell again, whatever `listIdentity` says.
  QString cellContext;
  bool isLoading = false;      // a first page loads: the loading state replaces the rows
  bool isLoadingMore = false;  // a further page loads: a spinner under the rows, no further request
  bool hasMore = false;        // infinite scroll asks for more only then
  PaginationResponse<T> pagination;
  PaginationPayload paginationPayload;
  // The toolbar. The search box is the toolbar's own (`AppDataTable::searchInput()`): the owner
  // reads and clears it there.
  std::function<void(const QString&)> onSearchSubmitted;  // Enter in the search box
  std::function<void(const QString&)> onSearchChanged;    // the text after the debounce
  std::function<void()> onSearchCleared;                  // the clear mark
  std::optional<Milliseconds> searchDebounce;             // none: 400 ms
  std::function<void(qint64)> onLimitChanged;
  std::function<void()> onLoadMore;             // none: no infinite scroll
  std::function<void(qint64)> onPageChanged;    // none: no page buttons
  QList<AppFilterField> filterFields;          // empty: no filter button
  AppFilterValues filterValues;
  FilterValuesChanged onFilterValuesChanged;   // none: the popover never opens
  std::function<void()> onClearFilters;        // none: no chips
  QPointer<QWidget> dateRangePicker;           // placed in the toolbar after the filter button
  QPointer<QWidget> headerWidget;              // between the toolbar and the table
  QList<ActiveFilter> extraActiveFilters;      // chips before the filter chips
  QList<QPointer<QWidget>> toolbarActions;     // trailing, right-aligned
  QString emptyText;
  std::function<QWidget*()> emptyStateBuilder;  // replaces the empty text
  // The owner's last load failed: without rows the table shows this text and "Retry" (which
  // calls `onRetry`) in place of the empty state, until the owner clears it.
  std::optional<QString> errorMessage;
  std::function<void()> onRetry;
  QString searchHint;                           // empty: "Search"
  std::function<void(const T&)> onRowTap;       // none: rows are not clickable
  // The actions of a row's right-click menu, also opened by a `DatatableCell::tableRowActions`
  // button; none: no right-click menu.
  std::function<QList<DatatableRowAction>(const T&)> rowContextMenuItems;
  // The row shown at an index, looked up in the owner's own list, or none once that list is no
  // longer the one shown (`fillDatatableListProps` gives one for a paged list). With it the row
  // callbacks read the owner's list and the table keeps no rows; without it the table holds them.
  std::function<std::optional<T>(int row)> rowAt;
  bool hasSearchText = false;
  bool showSearch = true;
  bool showFooter = true;
  std::optional<QString> sortBy;
  bool sortAscending = false;
  std::function<void(const QString&, bool)> onSort;  // none: no column sorts
};

// The table's input with the rows turned into cells and the row callbacks into index callbacks.
struct DatatableBuild {
  QList<DatatableColumnMeta> columns;
  // The cells of the rows from `firstRow` on: the rows before it keep the cells they have.
  QList<QList<DatatableCell>> cells;
  int firstRow = 0;
  // The columns whose cells the rows before `firstRow` build again, and those cells (one list per
  // row, one cell per column of `staleColumns`).
  QList<int> staleColumns;
  QList<QList<DatatableCell>> refreshed;
  quint64 listIdentity = 0;
  QString cellContext;
  bool isLoading = false;
  bool isLoadingMore = false;
  bool hasMore = false;
  DatatableFooterState footer;
  std::function<void(qint64)> onLimitChanged;
  std::function<void()> onLoadMore;
  std::function<void(qint64)> onPageChanged;
  DatatableToolbarOptions toolbar;
  QPointer<QWidget> headerWidget;
  QString emptyText;
  std::function<QWidget*()> emptyStateBuilder;
  std::optional<QString> errorMessage;
  std::function<void()> onRetry;
  std::function<void(int)> onRowTap;
  std::function<QList<DatatableRowAction>(int)> rowContextMenuItems;
  bool showFooter = true;
  std::optional<QString> sortBy;
  bool sortAscending = false;
  std::function<void(const QString&, bool)> onSort;
};

// The header row: labels in 12 px bold, with the sort icon on sortable columns.
class DatatableHeaderView : public QHeaderView {
  Q_OBJECT
 public:
  explicit DatatableHeaderView(QWidget* parent = nullptr);
  void setSortState(std::optional<QString> sortBy, bool ascending, bool sortable);
  bool columnSorts(int section) const;

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  std::optional<QString> _sortBy;
  bool _ascending = false;
  bool _sortable = false;
  int _hovered = -1;
};

// Paints body rows: the row tint (alternating, hovered), the line under each row and the selection
// tint under the cell `DatatableCellDelegate` paints, and the loading-more spinner row.
class DatatableBodyDelegate : public DatatableCellDelegate {
  Q_OBJECT
 public:
  explicit DatatableBodyDelegate(QAbstractItemView* view);
  void setHoveredRow(int row) { _hoveredRow = row; }
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  int _hoveredRow = -1;
};

// The body: a QTableView with whole-row hover, row taps, secondary-button-only right-click and
// cell selection with copy.
class DatatableBody : public QTableView {
  Q_OBJECT
 public:
  explicit DatatableBody(QWidget* parent = nullptr);
  ~DatatableBody() override;

  AppDataTableModel* tableModel() const { return _model; }
  DatatableBodyDelegate* cellDelegate() const { return _delegate; }
  int hoveredRow() const { return _hoveredRow; }
  bool hasCellSelection() const;
  void clearCellSelection();
  // The selected cells as text: rows by line, cells by tab.
  QString selectedText() const;
  void setRowTapEnabled(bool enabled) { _rowTapEnabled = enabled; }
  // Brings the scroll ranges up to date with the rows now in the model.
  void refreshGeometry() { updateGeometries(); }
  // Sets the rows' height to the tallest cell of the first `rowHeightSample` rows (at least 44):
  // rows of a table hold cells of the same kinds, so they need not be measured one by one.
  void fitRowHeight();
  static constexpr int rowHeightSample = 50;

 signals:
  void rowTapped(int row);
  void rowContextMenuRequested(int row, QPoint globalPos);
  void viewportResized();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // A click on a row, or Enter / Space on the current one: it clears any cell selection and opens
  // the row.
  void tapRow(const QModelIndex& index);
  void setHoveredRow(int row);
  void updateCursor(const QModelIndex& index, QPoint pos);
  void watchOutsideTaps(bool on);

  AppDataTableModel* _model;
  DatatableBodyDelegate* _delegate;
  int _hoveredRow = -1;
  bool _rowTapEnabled = false;
  bool _watchingOutside = false;
  QPoint _pressPos;
  QPersistentModelIndex _pressIndex;
};

class AppDataTable : public QWidget {
  Q_OBJECT
 public:
  explicit AppDataTable(QWidget* parent = nullptr);

  // What the table is called ("Orders", "Payments"): a screen reader names the rows' view by it.
  // The page that places the table gives it.
  void setTitle(const QString& title);
  QString title() const;

  template <class T>
  void build(const AppDataTableProps<T>& props);
  void applyBuild(DatatableBuild build);
  // What a build of `rowCount` rows keeps of the cells shown.
  struct Keep {
    int rows = 0;             // leading rows that keep their cells
    QList<int> staleColumns;  // columns whose cell context changed: those rows build them again
  };
  // All the rows shown, when the build continues the shown list (same lineage, table cell context
  // and column shapes) and shows rows; else none.
  Keep keptRowsFor(quint64 listIdentity, const QString& cellContext, const QList<DatatableColumnMeta>& columns,
                   bool isLoading, int rowCount) const;

  // The toolbar, rebuilt from the props on every build; shown with a divider under it while its
  // rule says so. Its chips bar sits under the header element.
  DatatableToolbar* toolbar() const { return _toolbar; }
  // The search box's text lives here: the owner reads and clears it.
  QLineEdit* searchInput() const { return _toolbar->searchInput(); }
  // The open right-click menu, or null.
  DatatableRowActionsMenu* contextMenu() const { return _contextMenu; }

  DatatableBody* body() const { return _body; }
  DatatableHeaderView* header() const { return _header; }
  DatatableFooter* footer() const { return _footer; }
  // The widths and scroll state the width rule gave for the current view width.
  const DatatableColumnWidths& columnWidths() const { return _widths; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void relayoutColumns();
  void updateState();
  void checkLoadMore();
  void onHeaderClicked(int section);
  void setHeaderWidget(QWidget* header);
  void openContextMenu(int row, QPoint globalPos);

  // The rows the row callbacks read when the owner gives no `rowAt`: `rows`, as the table's own
  // list grown by the rows after `kept` when the last build held the first `kept` of them (sharing
  // the owner's list instead would make the owner's next page copy the whole list to grow it);
  // else a copy of `rows`.
  template <class T>
  std::shared_ptr<QList<T>> heldRowsFor(const QList<T>& rows, int kept);

  DatatableBuild _build;
  bool _built = false;
  std::shared_ptr<void> _heldRows;
  const void* _heldRowsType = nullptr;  // which list type `_heldRows` holds
  DatatableBody* _body;
  DatatableHeaderView* _header;
  DatatableFooter* _footer;
  QVBoxLayout* _column;
  DatatableToolbar* _toolbar;
  QPointer<QWidget> _headerWidget;
  QPointer<DatatableRowActionsMenu> _contextMenu;
  QWidget* _toolbarDivider;
  QWidget* _headerDivider;
  QWidget* _stateLayer;  // loading or empty state over the viewport
  QLabel* _stateText;
  QWidget* _emptyWidget = nullptr;  // the owner's empty state, or the error state
  DatatableColumnWidths _widths;
  int _spinnerRow = -1;
  int _builtRows = 0;  // the rows of the last build, shown or not
  int _rowCount = 0;   // the data rows the model holds
};

template <class T>
std::shared_ptr<QList<T>> AppDataTable::heldRowsFor(const QList<T>& rows, int kept) {
  static const char type = 0;
  std::shared_ptr<QList<T>> held;
  if (kept > 0 && _heldRowsType == &type) held = std::static_pointer_cast<QList<T>>(_heldRows);
  if (held && held->size() == kept) {
    if (rows.size() > kept) held->append(rows.mid(kept));
  } else {
    held = std::make_shared<QList<T>>(rows);
    _heldRows = held;
    _heldRowsType = &type;
  }
  return held;
}

template <class T>
void AppDataTable::build(const AppDataTableProps<T>& props) {
  DatatableBuild b;
  b.columns.reserve(props.columns.size());
  for (const auto& column : props.columns)
    b.columns.append({column.label, column.numeric, column.alignRight, column.sortKey, column.descFirst,
                      {column.width, column.flex}, column.cellContext});
  b.listIdentity = props.listIdentity;
  b.cellContext = props.cellContext;
  const Keep keep = keptRowsFor(props.listIdentity, props.cellContext, b.columns, props.isLoading,
                                int(props.rows.size()));
  b.firstRow = keep.rows;
  b.staleColumns = keep.staleColumns;
  if (!keep.staleColumns.isEmpty()) {
    b.refreshed.reserve(keep.rows);
    for (int r = 0; r < keep.rows; ++r) {
      QList<DatatableCell> cells;
      cells.reserve(keep.staleColumns.size());
      for (int c : keep.staleColumns) {
        const auto& column = props.columns.at(c);
        cells.append(column.cellBuilder ? column.cellBuilder(props.rows.at(r)) : DatatableCell());
      }
      b.refreshed.append(std::move(cells));
    }
  }
  b.cells.reserve(props.rows.size() - b.firstRow);
  for (qsizetype r = b.firstRow; r < props.rows.size(); ++r) {
    const T& row = props.rows.at(r);
    QList<DatatableCell> cells;
    cells.reserve(props.columns.size());
    for (const auto& column : props.columns) cells.append(column.cellBuilder ? column.cellBuilder(row) : DatatableCell());
    b.cells.append(std::move(cells));
  }
  b.isLoading = props.isLoading;
  b.isLoadingMore = props.isLoadingMore;
  b.hasMore = props.hasMore;
  b.footer = {props.pagination.total, props.pagination.page, props.pagination.hasPreviousPage,
              props.pagination.hasNextPage, props.paginationPayload.limit, qint64(props.rows.size()),
              bool(props.onPageChanged)};
  b.onLimitChanged = props.onLimitChanged;
  b.onLoadMore = props.onLoadMore;
  b.onPageChanged = props.onPageChanged;
  b.toolbar.searchHint = props.searchHint;
  b.toolbar.hasSearchText = props.hasSearchText;
  b.toolbar.showSearch = props.showSearch;
  b.toolbar.searchDebounce = props.searchDebounce;
  b.toolbar.onSearchChanged = props.onSearchChanged;
  b.toolbar.onSearchSubmitted = props.onSearchSubmitted;
  b.toolbar.onSearchCleared = props.onSearchCleared;
  b.toolbar.filterFields = props.filterFields;
  b.toolbar.filterValues = props.filterValues;
  b.toolbar.onFilterValuesChanged = props.onFilterValuesChanged;
  b.toolbar.onClearFilters = props.onClearFilters;
  b.toolbar.extraActiveFilters = props.extraActiveFilters;
  b.toolbar.dateRangePicker = props.dateRangePicker;
  b.toolbar.toolbarActions = props.toolbarActions;
  b.headerWidget = props.headerWidget;
  b.emptyText = props.emptyText;
  b.emptyStateBuilder = props.emptyStateBuilder;
  b.errorMessage = props.errorMessage;
  b.onRetry = props.onRetry;
  if (props.onRowTap || props.rowContextMenuItems) {
    // A row is handed over as a copy: the callback may rebuild the table, which grows the list.
    std::function<std::optional<T>(int)> rowAt = props.rowAt;
    if (rowAt) {
      _heldRows.reset();
    } else {
      const std::shared_ptr<QList<T>> rows = heldRowsFor(props.rows, keep.rows);
      rowAt = [rows](int row) { return row >= 0 && row < rows->size() ? std::optional<T>(rows->at(row)) : std::nullopt; };
    }
    if (props.onRowTap)
      b.onRowTap = [rowAt, tap = props.onRowTap](int row) {
        if (const std::optional<T> shown = rowAt(row)) tap(*shown);
      };
    if (props.rowContextMenuItems)
      b.rowContextMenuItems = [rowAt, items = props.rowContextMenuItems](int row) {
        const std::optional<T> shown = rowAt(row);
        return shown ? items(*shown) : QList<DatatableRowAction>();
      };
  } else {
    _heldRows.reset();
  }
  b.showFooter = props.showFooter;
  b.sortBy = props.sortBy;
  b.sortAscending = props.sortAscending;
  b.onSort = props.onSort;
  applyBuild(std::move(b));
}

}  // namespace tavoro
