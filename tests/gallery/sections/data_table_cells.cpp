// The painted data-table cells in a small table, the row menu, and a file drop zone panel.
#include "../gallery.h"

#include "app/config/colors_config.h"
#include "widgets/desktop/datatable/datatable_cell.h"
#include "widgets/desktop/file_drop_zone/file_drop_zone.h"

#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

using namespace tavoro;

// Shows DatatableCell values in a plain QTableView, then a file drop zone under it. The cells are
// built as a matrix, stored one per item in a standard model under datatableCellRole, and painted
// by the DatatableCellDelegate set on the whole view. The drop zone wraps an ordinary label, which
// is restyled when a drag enters.
TAVORO_GALLERY_SECTION(data_table_cells, QStringLiteral("Data table cells")) {
  auto* page = new QWidget();
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(16, 16, 16, 16);

  const QList<DatatableRowAction> actions{
      {QStringLiteral("View Details"), [] {}},
      {QStringLiteral("Suspend"), [] {}, true, DatatableRowActionTone::warning},
      {QStringLiteral("Delete"), [] {}, true, DatatableRowActionTone::danger}};
  // Each inner list is one table row and needs five cells in the order of the header labels, since
  // the model is created with five columns. The last row tries the sparse inputs: a blank name
  // with no second line, and an empty list.
  const QList<QList<DatatableCell>> rows{
      {DatatableCell::name(QStringLiteral("Maria Santos"), QStringLiteral("maria@example.com")),
       DatatableCell::twoLine(QStringLiteral("₱1,250.00"), QStringLiteral("3 items"), 1, 1, true, 600),
       DatatableCell::statusPill(QStringLiteral("in_progress")),
       DatatableCell::truncatedList({QStringLiteral("Adobo"), QStringLiteral("Rice"), QStringLiteral("Iced tea")}, 400),
       DatatableCell::rowActions(actions)},
      {DatatableCell::iconCell(AppIcon::documentPage, QStringLiteral("ORD-000124"), QStringLiteral("Walk-in"), 600),
       DatatableCell::twoLine(QStringLiteral("₱89.00"), QStringLiteral("  "), 1, 1, true),
       DatatableCell::statusPill(QStringLiteral("pending")),
       DatatableCell::truncatedList({QStringLiteral("Pancit"), QStringLiteral("Lumpia"), QStringLiteral("Halo-halo"),
                                     QStringLiteral("Coke")}, 600, true),
       DatatableCell::rowActions(actions)},
      {DatatableCell::name(QStringLiteral("  "), std::nullopt),
       DatatableCell::link(QStringLiteral("PO-2024-0042"), [] {}),
       DatatableCell::statusPill(QStringLiteral("Cancelled")),
       DatatableCell::truncatedList({}, 400),
       DatatableCell::rowActions(actions)}};

  // setModel() does not take ownership, so the page is the model's parent and frees it.
  auto* model = new QStandardItemModel(int(rows.size()), 5, page);
  model->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Total"), QStringLiteral("Status"),
                                    QStringLiteral("Items"), QString()});
  for (int r = 0; r < rows.size(); ++r) {
    for (int c = 0; c < rows[r].size(); ++c) {
      auto* item = new QStandardItem();
      // The whole cell travels as one QVariant, and the item gets no other data. The role used
      // here has to be the one the delegate reads.
      item->setData(QVariant::fromValue(rows[r][c]), datatableCellRole);
      model->setItem(r, c, item);
    }
  }
  auto* table = new QTableView();
  table->setObjectName(QStringLiteral("gallery_datatable_cells"));
  table->setModel(model);
  // The view does not own its delegate either; passing the table as parent ties the two lifetimes
  // together.
  table->setItemDelegate(new DatatableCellDelegate(table));
  table->verticalHeader()->hide();
  table->verticalHeader()->setDefaultSectionSize(72);
  table->setShowGrid(false);
  // The four content columns share one width and the actions column stays at 56, so the columns
  // add up to 536 px on a phone and 936 px elsewhere.
  const int w = ctx.phone ? 120 : 220;
  for (int c = 0; c < 4; ++c) table->setColumnWidth(c, w);
  table->setColumnWidth(4, 56);
  // Three rows of 72 px make 216, and 40 more gives 256. Change this together with the row count
  // or the section size above.
  table->setMinimumHeight(72 * 3 + 40);
  column->addWidget(gallery::sampleGroup(QStringLiteral("Cells"), {table}));

  auto* panel = new QLabel(QStringLiteral("Drag and drop your products CSV here"));
  panel->setAlignment(Qt::AlignCenter);
  panel->setMinimumHeight(120);
  panel->setStyleSheet(QStringLiteral("QLabel { border: 2px dashed %1; border-radius: 14px; color: %2; }")
                           .arg(ColorsConfig::dynamicBorder().name(), ColorsConfig::dynamicTextSecondary().name()));
  auto* zone = new FileDropZone(panel);
  // The panel is the connection's context object, so Qt drops the connection when the panel is
  // destroyed and the captured pointer is not used after that. A single arg() fills both %1
  // markers, giving border and text the same colour.
  QObject::connect(zone, &FileDropZone::dragEntered, panel, [panel] {
    panel->setStyleSheet(QStringLiteral("QLabel { border: 2px dashed %1; border-radius: 14px; color: %1; }")
                             .arg(ColorsConfig::dynamicPrimary().name()));
  });
  // Only the zone is handed to the group; the label reaches the page through it.
  column->addWidget(gallery::sampleGroup(QStringLiteral("File drop zone"), {zone}));
  column->addStretch();
  return page;
}
