/*
 * Builds the editable table of a review, with its row configuration and its quantity, price and
 * amount columns. Cells read from the shared lines and the controller, while edits are passed to
 * `later` as callbacks that receive the controller. The table's own callback returns a finished
 * task without waiting for the edit. Validators and the controller's setters apply the same
 * limits, so a text refused in the cell would change nothing further on either.
 */
#include "screens/admin/document_scan/scan_review_grid.h"

#include "app/helpers/detached_task.h"
#include "shared/helpers/format_helper.h"

#include <QTimer>
#include <QVBoxLayout>

namespace tavoro {

namespace {

// The table's callbacks have to return a task; this one is complete at once and says nothing of
// how the edit went.
QCoro::Task<void> scanGridDone() { co_return; }

}  // namespace

ScanReviewGrid::ScanReviewGrid(ScanReviewController* review, const QString& name, const QString& tableName,
                               QWidget* parent)
    : QWidget(parent), _review(review) {
  setObjectName(name);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  _table = new EditableTable();
  _table->setObjectName(tableName);
  // The table is created without a parent; adding it to this widget's layout gives it one, and
  // with it an owner.
  column->addWidget(_table);
}

// Compares by identity and gives the position in the controller's present order, so a result goes
// stale once lines are removed: with three lines, deleting the first moves the last from 2 to 1. A
// line no longer in the list gives -1.
int ScanReviewGrid::rowOf(const ScannedDocumentLine& line) const {
  if (!_review) return -1;
  const auto& lines = _review->lines();
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] == line) return int(i);
  }
  return -1;
}

EditableTableConfig<ScannedDocumentLine> ScanReviewGrid::tableConfig(
    std::function<QString(const ScannedDocumentLine&)> keyOf, double minTableWidth) {
  EditableTableConfig<ScannedDocumentLine> config;
  // Copies the list but shares the lines. Field edits show through an existing configuration;
  // added or removed lines need a new one. The controller must still exist when this is called.
  config.rows = QList<ScannedDocumentLine>(_review->lines().begin(), _review->lines().end());
  config.rowKey = std::move(keyOf);
  // The table keeps these callbacks, so they hold a guarded pointer and do nothing once the grid
  // is gone.
  QPointer<ScanReviewGrid> self{this};
  config.onDelete = [self](ScannedDocumentLine line) {
    if (self) self->later<ScanReviewController>([line](ScanReviewController& r) { r._removeItem(line); });
    return scanGridDone();
  };
  config.onAddRow = [self](QStringList texts) {
    if (self) {
      self->later<ScanReviewController>([texts](ScanReviewController& r) {
        // Adding is a coroutine that may go on waiting in the use's `afterAdd`, so it runs
        // detached, unlike the delete above.
        runDetached(r._addItem(texts), QStringLiteral("adding a scanned line"));
      });
    }
    return scanGridDone();
  };
  // Read once, so the table follows the start or end of a commit when it is given a new
  // configuration.
  config.editable = !_review->submitting();
  config.minTableWidth = minTableWidth;
  config.resizableColumns = true;
  return config;
}

ScanReviewGrid::GridColumn ScanReviewGrid::makeQuantityColumn(std::function<QString(double)> format) {
  QPointer<ScanReviewGrid> self{this};
  GridColumn qty;
  qty.header = QStringLiteral("Qty");
  qty.valueOf = [format](const ScannedDocumentLine& line) { return format(line->quantity); };
  qty.validator = [](const QString& text) -> std::optional<QString> {
    const std::optional<double> value = ScanReviewController::_parseNumber(text);
    // A blank cell ends here too, since empty text reads as no number: "" gives "Enter a number",
    // "0" gives "Must be > 0".
    if (!value) return QStringLiteral("Enter a number");
    if (!(*value > 0)) return QStringLiteral("Must be > 0");
    return std::nullopt;
  };
  qty.onCommit = [self](ScannedDocumentLine line, QString text) {
    if (self) self->later<ScanReviewController>([line, text](ScanReviewController& r) { r.setLineQuantityText(line, text); });
    return scanGridDone();
  };
  qty.flex = 1;
  qty.minWidth = 70;
  qty.hint = QStringLiteral("0");
  return qty;
}

ScanReviewGrid::GridColumn ScanReviewGrid::makePriceColumn(
    const QString& header, const QString& invalidText, std::function<QString(double)> format,
    std::function<void(ScanReviewController&, const ScannedDocumentLine&, const QString&)> commit) {
  QPointer<ScanReviewGrid> self{this};
  // Captured on its own because showing a price needs the controller and not the grid; once it is
  // gone the cell is blank.
  QPointer<ScanReviewController> review = _review;
  GridColumn price;
  price.header = header;
  price.valueOf = [review, format](const ScannedDocumentLine& line) {
    const std::optional<double> value = review ? review->priceOf(*line) : std::nullopt;
    return value ? format(*value) : QString();
  };
  price.validator = [invalidText](const QString& text) -> std::optional<QString> {
    // Blank is let through so that a commit can clear the price. A price of 0 passes as well,
    // unlike a quantity of 0.
    if (text.trimmed().isEmpty()) return std::nullopt;
    const std::optional<double> value = ScanReviewController::_parseNumber(text);
    if (!value || *value < 0) return invalidText;
    return std::nullopt;
  };
  price.onCommit = [self, commit](ScannedDocumentLine line, QString text) {
    // The caller's `commit` decides what a price edit does, so a use can add its own steps around
    // the controller's setter.
    if (self) self->later<ScanReviewController>([commit, line, text](ScanReviewController& r) { commit(r, line, text); });
    return scanGridDone();
  };
  price.flex = 1;
  price.minWidth = 80;
  price.hint = QStringLiteral("0.00");
  return price;
}

ScanReviewGrid::GridColumn ScanReviewGrid::makeAmountColumn() {
  QPointer<ScanReviewController> review = _review;
  GridColumn amount;
  amount.header = QStringLiteral("Amount");
  // Worked out from quantity and price whenever the cell is read, so there is no stored amount to
  // keep in step. A line without a price shows the currency text for 0 here, while its price cell
  // stays empty.
  amount.valueOf = [review](const ScannedDocumentLine& line) {
    return review ? FormatHelper::currency(review->amountOf(*line)) : QString();
  };
  amount.editable = false;
  amount.alignEnd = true;
  amount.addBox = false;
  amount.flex = 1;
  amount.minWidth = 90;
  return amount;
}

}  // namespace tavoro
