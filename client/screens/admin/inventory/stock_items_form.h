#pragma once
// What the transfer, withdrawal and stock count forms share: the details card on top, then a
// section card with the lines (the editable grid with desktop chrome, else painted rows, their
// empty text and an add button) and a footer with a count at the start and a bold text at the end.
// A form rebuilds at most once per turn of the event loop after its controller changed, so a
// picker or cell that saved into the controller is never deleted inside its own callback.
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

#include <qcoro/qcorotask.h>

#include "screens/admin/inventory/restock/widgets/stock_operation_items.h"
#include "shared/helpers/product_naming_helper.h"
#include "widgets/desktop/editable_table/editable_table.h"

class QLabel;

namespace tavoro {

class ResponsiveHost;

// What the item cells of one grid share.
struct StockLineItemCells {
  QString namePrefix;                       // a cell is named prefix + "_item_" + the line key
  QString popoverTitle = QStringLiteral("Select Item");
  bool enabled = true;                      // off while submitting
  bool showWholesalePrice = false;
  QPointer<QObject> searchContext;
  std::function<bool(const Variant&)> taken;            // already a line (the row's own stays pickable)
  std::function<void(QString key, Variant chosen)> replace;
  std::function<void(QString key)> remove;
};
// The item cell of one line.
StockOperationItemCellParams stockLineItemCell(const StockLineItemCells& cells, const Variant& variant,
                                               const QString& productName);

// The "Item" column of a grid: the cell above, its signature, flex 4, at least 200 px.
template <typename Row>
EditableTableColumn<Row> stockLineItemColumn(StockLineItemCells cells) {
  EditableTableColumn<Row> item;
  item.header = QStringLiteral("Item");
  item.valueOf = [](const Row& line) { return variantDisplayName(&line.variant, line.productName()); };
  item.cellBuilder = [cells](const Row& line) {
    return buildStockOperationItemCell(stockLineItemCell(cells, line.variant, line.productName()));
  };
  item.cellSignature = [cells](const Row& line) {
    return stockOperationItemCellSignature(stockLineItemCell(cells, line.variant, line.productName()));
  };
  item.flex = 4;
  item.minWidth = 200;
  item.editable = false;
  return item;
}

struct StockItemsFormTexts {
  QString namePrefix;   // objectNames: "transfer", "withdraw", "stock_count"
  QString rowPrefix;    // a phone row's automation prefix
  QString cardTitle;    // "Items", "Counted Items"
  QString emptyText;    // the phone list without lines
  QString addLabel;     // the phone add button
  QString footerEndName;  // the end text's objectName suffix ("_footer_total", …)
};

class StockItemsForm : public QWidget {
  Q_OBJECT
 public:
  bool isDesktop() const;
  EditableTable* table() const { return _table; }
  StockOperationRowList* rowList() const { return _rows; }
  QLabel* emptyRows() const { return _emptyRows; }
  QWidget* addRow() const { return _addRow; }
  QLabel* footerCount() const { return _footerCount; }
  QLabel* footerEnd() const { return _footerEnd; }

  virtual void rebuild() = 0;
  // The phone add button: a picked variant becomes a line, and on phones its sheet opens.
  virtual QCoro::Task<void> pickItem() = 0;
  virtual QCoro::Task<void> openSheet(QString key) = 0;

 protected:
  StockItemsForm(StockItemsFormTexts texts, QWidget* parent = nullptr);
  // Lays the form out under the details card; subclasses call it from their constructor.
  void buildLayout(QWidget* detailsCard);
  virtual void removeLine(const QString& key) = 0;
  void scheduleRebuild();
  // False when the grid shows this signature already.
  bool tableNeedsBuild(const QString& signature);
  // A phone row of a line: its key, picture, label (the product name as fallback) and SKU.
  static StockOperationRow lineRow(const Variant& variant, const QString& productName);
  // Shows the phone rows (when the phone presentation is built), the empty text without any.
  void showRows(QList<StockOperationRow> rows);

  StockItemsFormTexts _texts;

 private:
  QWidget* _phoneLines();
  QWidget* _desktopLines();

  ResponsiveHost* _host = nullptr;
  EditableTable* _table = nullptr;
  StockOperationRowList* _rows = nullptr;
  QLabel* _emptyRows = nullptr;
  QWidget* _addRow = nullptr;
  QLabel* _footerCount = nullptr;
  QLabel* _footerEnd = nullptr;
  bool _rebuildQueued = false;
  QString _tableSignature;

 protected:
  void _rebuildStarted() { _rebuildQueued = false; }
};

}  // namespace tavoro
