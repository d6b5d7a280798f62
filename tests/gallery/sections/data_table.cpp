// The data table with a sorted column, an absorbed actions column, and its footer with page buttons.
#include "../gallery.h"

#include "widgets/desktop/datatable/app_data_table.h"

#include <QVBoxLayout>

using namespace tavoro;

namespace {

// Fills an AppDataTable with twelve generated rows and shows it on a single gallery page.
// GalleryTableRow holds the plain data, and the column lambdas turn each row into painted cells.
// Columns, rows, paging, filters and callbacks are gathered in one props value, which reaches the
// table in a single build() call at the end. The callbacks are empty, so taps, sorting and paging
// leave this section's data as it was built.
struct GalleryTableRow {
  QString name;
  QString status;
  double amount = 0;
};

}  // namespace

TAVORO_GALLERY_SECTION(data_table, QStringLiteral("Data table")) {
  auto* page = new QWidget();
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(16, 16, 16, 16);
  auto* table = new AppDataTable(page);
  table->setMinimumHeight(ctx.phone ? 420 : 460);
  AppDataTableProps<GalleryTableRow> props;
  props.columns = {
      {QStringLiteral("Name"), [](const GalleryTableRow& r) { return DatatableCell::name(r.name); }, false,
       QStringLiteral("name")},
      {QStringLiteral("Status"), [](const GalleryTableRow& r) { return DatatableCell::statusPill(r.status); }, false,
       std::nullopt, std::nullopt, false, 140.0},
      {QStringLiteral("Amount"),
       [](const GalleryTableRow& r) { return DatatableCell::text(QStringLiteral("\u20B1%1").arg(r.amount, 0, 'f', 2)); },
       true, QStringLiteral("amount"), std::nullopt, false, 140.0},
      {QString(),
       [](const GalleryTableRow&) {
         return DatatableCell::rowActions({{QStringLiteral("Edit"), [] {}},
                                           {QStringLiteral("Delete"), [] {}, true, DatatableRowActionTone::danger}});
       },
       false, std::nullopt, std::nullopt, true, 56.0},
  };
  const QStringList statuses{QStringLiteral("Active"), QStringLiteral("Pending"), QStringLiteral("Archived")};
  // Row i = 4 becomes "Sample item 5", statuses[1] = "Pending" and 627.5, which the Amount column
  // prints as ₱627.50.
  for (int i = 0; i < 12; ++i)
    props.rows.append({QStringLiteral("Sample item %1").arg(i + 1), statuses[i % 3], 125.5 * (i + 1)});
  // The paging figures are set by hand and are not derived from the twelve rows: 137 stands for a
  // larger result set of which this is page 1.
  props.pagination.total = 137;
  props.pagination.page = 1;
  props.pagination.hasNextPage = true;
  props.onPageChanged = [](qint64) {};
  props.onLimitChanged = [](qint64) {};
  props.onRowTap = [](const GalleryTableRow&) {};
  props.rowContextMenuItems = [](const GalleryTableRow&) {
    return QList<DatatableRowAction>{{QStringLiteral("Edit"), [] {}}, {QStringLiteral("Archive"), [] {}, false}};
  };
  props.onSearchChanged = [](const QString&) {};
  // The filter offers the same list the rows draw their status from, so the two cannot drift
  // apart.
  props.filterFields = {{QStringLiteral("status"), QStringLiteral("Status"), AppFilterFieldType::select, statuses}};
  props.onFilterValuesChanged = [](const AppFilterValues&) {};
  // This must equal the key given to the Name column above.
  props.sortBy = QStringLiteral("name");
  props.sortAscending = true;
  props.onSort = [](const QString&, bool) {};
  props.emptyText = QStringLiteral("No items found");
  table->build(props);
  column->addWidget(table);
  return page;
}
