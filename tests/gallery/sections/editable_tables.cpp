// The editable table grid: a line-item grid with edits, delete buttons and the inline add row; a
// tap-to-add grid; a frozen grid; the empty text. The lines live in a small holder per grid, as a
// screen's state would.
#include "../gallery.h"

#include "widgets/desktop/editable_table/editable_table.h"

#include <QVBoxLayout>

#include <memory>

using namespace tavoro;

namespace {

// Shows four editable grids, each backed by its own holder of lines. An edit, a delete or an added
// row changes the holder's lines and then calls rebuild(), which makes a complete new
// configuration from them and hands it to the table. The table is thus refreshed from the lines
// and not patched cell by cell. A holder is created with its grid and deleted when the page that
// owns the grid is destroyed.
struct EditableTableGalleryLine {
  QString id;
  QString product;
  QString qty;
  QString cost;
};

struct EditableTableGalleryDoc {
  QList<EditableTableGalleryLine> lines;
  // Has to be set before the first rebuild(), which uses it without a check.
  EditableTable* table = nullptr;
  bool editable = true;
  bool tapAdd = false;
  // Ids for added lines start well above those of the initial lines, which count from 0, so the
  // two do not clash in these small samples.
  int next = 100;
  void rebuild();
};

// The line arrives as a copy, so it serves to find the stored line by id, and the new text is
// written to that one. The parameters are taken by value so that the coroutine holds its own
// copies.
QCoro::Task<void> editableTableGallerySetQty(std::shared_ptr<EditableTableGalleryDoc> doc,
                                             EditableTableGalleryLine line, QString text) {
  for (auto& l : doc->lines) {
    if (l.id == line.id) l.qty = text;
  }
  doc->rebuild();
  co_return;
}

QCoro::Task<void> editableTableGalleryDelete(std::shared_ptr<EditableTableGalleryDoc> doc,
                                             EditableTableGalleryLine line) {
  doc->lines.removeIf([&line](const EditableTableGalleryLine& l) { return l.id == line.id; });
  doc->rebuild();
  co_return;
}

// The texts are read in column order: product, quantity, cost. QStringList::value() gives an empty
// string past the end, so a short list leaves blank cells. The first added line gets id "100", the
// next "101".
QCoro::Task<void> editableTableGalleryAdd(std::shared_ptr<EditableTableGalleryDoc> doc, QStringList texts) {
  doc->lines.append({QString::number(doc->next++), texts.value(0), texts.value(1), texts.value(2)});
  doc->rebuild();
  co_return;
}

std::optional<QString> editableTableGalleryQty(const QString& text) {
  bool ok = false;
  const double value = text.trimmed().toDouble(&ok);
  if (!ok) return QStringLiteral("Enter a number");
  if (value <= 0) return QStringLiteral("Must be > 0");
  return std::nullopt;
}

void EditableTableGalleryDoc::rebuild() {
  // The holder is kept alive by the callbacks it hands out.
  auto self = std::shared_ptr<EditableTableGalleryDoc>(this, [](EditableTableGalleryDoc*) {});
  EditableTableConfig<EditableTableGalleryLine> config;
  config.rows = lines;
  config.rowKey = [](const EditableTableGalleryLine& l) { return l.id; };
  EditableTableColumn<EditableTableGalleryLine> product;
  product.header = QStringLiteral("Product");
  product.valueOf = [](const EditableTableGalleryLine& l) { return l.product; };
  product.flex = 3;
  product.minWidth = 140;
  product.hint = QStringLiteral("Product name");
  EditableTableColumn<EditableTableGalleryLine> qty;
  qty.header = QStringLiteral("Quantity");
  qty.valueOf = [](const EditableTableGalleryLine& l) { return l.qty; };
  // Quantity is the one column with a commit handler, so it is the one whose edits reach the
  // lines.
  qty.onCommit = [self](EditableTableGalleryLine l, QString t) {
    return editableTableGallerySetQty(self, std::move(l), std::move(t));
  };
  qty.validator = editableTableGalleryQty;
  qty.width = 110;
  qty.minWidth = 80;
  qty.hint = QStringLiteral("0");
  EditableTableColumn<EditableTableGalleryLine> cost;
  cost.header = QStringLiteral("Unit cost");
  cost.valueOf = [](const EditableTableGalleryLine& l) { return l.cost; };
  cost.width = 120;
  cost.minWidth = 80;
  cost.hint = QStringLiteral("0.00");
  cost.addHint = QStringLiteral("Optional");
  // Accepts whatever is typed, blank included, which fits the "Optional" hint in the add row.
  cost.validator = [](const QString&) -> std::optional<QString> { return std::nullopt; };
  config.columns = {product, qty, cost};
  config.onDelete = [self](EditableTableGalleryLine l) { return editableTableGalleryDelete(self, std::move(l)); };
  // A grid gets either the tap-to-add row or the inline add row, not both. The tap handler is
  // empty, so tapping adds no line.
  if (tapAdd) {
    config.onTapAdd = [] {};
    config.addLabel = QStringLiteral("Count an item");
  } else {
    config.onAddRow = [self](QStringList t) { return editableTableGalleryAdd(self, std::move(t)); };
  }
  config.editable = editable;
  config.emptyText = QStringLiteral("Nothing counted yet.");
  config.minTableWidth = 360;
  table->setTable(config);
}

QWidget* editableTableGalleryGrid(QWidget* owner, bool editable, bool tapAdd, int lineCount, bool withAdd = true) {
  auto* doc = new EditableTableGalleryDoc();
  doc->editable = editable;
  doc->tapAdd = tapAdd;
  doc->table = new EditableTable();
  // This is where the holder's life ends. The shared pointers made in rebuild() have a deleter
  // that does nothing, so they do not own it.
  QObject::connect(owner, &QObject::destroyed, [doc] { delete doc; });
  const QStringList names{QStringLiteral("Basmati rice 5 kg"), QStringLiteral("Sunflower oil 1 l"),
                          QStringLiteral("Sugar 1 kg"), QString()};
  for (int i = 0; i < lineCount; ++i) {
    // Row 0 gets quantity "2" and cost "3.50". Row 2 has a blank quantity and cost "5.50", and row
    // 3 has a blank product, so four lines cover both kinds of empty cell.
    doc->lines.append({QString::number(i), names.value(i % names.size()), i == 2 ? QString() : QString::number(i + 2),
                       QStringLiteral("%1.50").arg(3 + i)});
  }
  doc->rebuild();
  if (!withAdd) {
    // Must come after rebuild(), which sets these callbacks again each time it runs.
    EditableTableShape shape = doc->table->shape();
    shape.onAddRow = nullptr;
    shape.onDelete = nullptr;
    doc->table->setShape(shape);
  }
  // Measured once, with the initial lines in place, so the fixed height does not follow lines
  // added or deleted later.
  doc->table->setFixedHeight(doc->table->sizeHint().height() + 2);
  return doc->table;
}

}  // namespace

TAVORO_GALLERY_SECTION(editable_tables, QStringLiteral("Editable tables")) {
  auto* page = new QWidget();
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(16);
  column->addWidget(gallery::sampleGroup(QStringLiteral("Edits, delete, inline add row"),
                                         {editableTableGalleryGrid(page, true, false, 4)}));
  column->addWidget(gallery::sampleGroup(QStringLiteral("Tap-to-add row"),
                                         {editableTableGalleryGrid(page, true, true, 2)}));
  column->addWidget(gallery::sampleGroup(QStringLiteral("Not editable"),
                                         {editableTableGalleryGrid(page, false, false, 2)}));
  column->addWidget(gallery::sampleGroup(QStringLiteral("Empty, no add row"),
                                         {editableTableGalleryGrid(page, true, false, 0, false)}));
  column->addStretch(1);
  return page;
}
