#pragma once
// What the receive form holds and decides, without widgets: per outstanding line the quantity and
// the unit cost as typed, the stepper's rule and the receive lines made of them on "Receive".
//
// Numbers are read as typed: a quantity is an integer or counts as 0; a cost is an integer, else
// a real number, else (unreadable, blank or negative) the line's stored cost. A cost field left
// as it started sends the stored cost. The cost goes out as the text of that number, never
// rounded: an integer without a decimal point (15), a real number with at least one digit after
// the point (12.5, 120.0, 0.125).
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

#include "screens/admin/purchase_orders/purchase_order_models.h"
#include "shared/models/json.h"

namespace tavoro {

// The text a cost is sent as: an integer's digits, else the real number's shortest form with at
// least one decimal.
QString receiveCostPriceText(const JsonNumber& cost);
// The cost a line starts with in its field: an integer without a decimal point (120), a real
// number with its decimals (120.5, 120.0).
QString receiveStartingCostText(const JsonNumber& cost);
// The trimmed text as a quantity: an integer, else 0.
qint64 receiveQuantityOf(const QString& text);
// The trimmed text as a cost that may be sent: an integer or a real number, not below 0.
std::optional<JsonNumber> receiveTypedCost(const QString& text);
// The table's checks of a typed cell (trimmed): none when it may be committed.
std::optional<QString> receiveQuantityCheck(const QString& text);
std::optional<QString> receiveCostCheck(const QString& text);

// The card's second line: the trimmed sku when there is one, then "Ordered: <n>" while nothing
// was received, else "Remaining: <outstanding>", joined by " · ".
QString receiveInfoLine(const PurchaseOrderItem& item);
// The table's "Outstanding" cell: "<outstanding> of <ordered>".
QString receiveOutstandingText(const PurchaseOrderItem& item);

// The end of a "Receive": the receive lines, or the message the form shows and stays open with.
struct ReceiveSubmission {
  std::optional<Json> lines;  // a JSON list of {"purchase_order_item_id", "quantity", "cost_price"}
  QString error;
};

class ReceiveFormState : public QObject {
  Q_OBJECT
 public:
  // Takes the order's outstanding lines once, in line order; each quantity starts at what is
  // outstanding, each cost at the stored cost (`receiveStartingCostText`).
  explicit ReceiveFormState(const PurchaseOrder& order, QObject* parent = nullptr);

  const QList<PurchaseOrderItem>& _items() const { return _lines; }
  int count() const { return int(_lines.size()); }
  bool isEmpty() const { return _lines.isEmpty(); }
  // A line's key: its id as text; "#<row>" follows an id that is blank or already taken, so two
  // lines never share their texts.
  QString keyOf(int row) const { return _keys.value(row); }
  int rowOf(const QString& key) const { return int(_keys.indexOf(key)); }

  QString quantityText(int row) const { return _quantities.value(row); }
  QString costText(int row) const { return _costs.value(row); }
  // Store the text as given (the table trims before it commits); a change is announced.
  void setQuantityText(int row, const QString& text);
  void setCostText(int row, const QString& text);

  // One press of the stepper (+1 or -1): the quantity read as an integer (0 when it is not one)
  // plus the step, kept within 0 and the line's outstanding quantity. The field is written only
  // when that differs from its text. True when it was written.
  bool _stepQuantity(int row, int step);

  // The walk of "Receive": lines with a quantity of 0 or less are skipped; a quantity above what
  // is outstanding stops the walk with "Cannot receive more than the <n> outstanding on <name>.";
  // none taken gives "Enter a quantity on at least one item.". The line id goes out as sent.
  ReceiveSubmission _submit() const;

 signals:
  void quantityTextChanged(int row);
  void costTextChanged(int row);

 private:
  QList<PurchaseOrderItem> _lines;
  QStringList _keys;
  QStringList _quantities;
  QStringList _costs;
  // The cost texts as the form opened: a field still holding its own sends the stored cost.
  QStringList _startingCosts;
};

}  // namespace tavoro
