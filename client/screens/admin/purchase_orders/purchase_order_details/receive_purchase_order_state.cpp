/*
 * Seeds one quantity text and one cost text per outstanding line, lets the setters and the stepper
 * change them, and turns them into receive lines in _submit. The lists of lines, keys, quantities,
 * costs and starting costs are parallel: one row number addresses the same line in each, and their
 * lengths stay fixed after the constructor. The readers are lenient and give 0 or none, while the
 * checks give the message for a typed cell.
 */
#include "screens/admin/purchase_orders/purchase_order_details/receive_purchase_order_state.h"

#include <algorithm>

#include "shared/models/json_rules.h"

namespace tavoro {

QString receiveCostPriceText(const JsonNumber& cost) {
  if (cost.isInteger()) return QString::number(cost.integer());
  // Adding 0.0 turns a negative zero into plain zero, so no "-0.0" can go out.
  return decimalTextForm(cost.toDouble() + 0.0);
}

QString receiveStartingCostText(const JsonNumber& cost) {
  if (cost.isInteger()) return QString::number(cost.integer());
  return decimalTextForm(cost.toDouble() + 0.0);
}

qint64 receiveQuantityOf(const QString& text) { return integerParse(text.trimmed()).value_or(0); }

std::optional<JsonNumber> receiveTypedCost(const QString& text) {
  const std::optional<JsonNumber> number = numberParse(text.trimmed());
  // Written as a negated >= so that NaN, which fails every comparison, is refused along with
  // negative numbers.
  if (!number || !(number->toDouble() >= 0)) return std::nullopt;
  return number;
}

std::optional<QString> receiveQuantityCheck(const QString& text) {
  const std::optional<qint64> quantity = integerParse(text.trimmed());
  if (!quantity) return QStringLiteral("Enter a number");
  if (*quantity < 0) return QStringLiteral("Cannot be negative");
  return std::nullopt;
}

std::optional<QString> receiveCostCheck(const QString& text) {
  const std::optional<JsonNumber> cost = numberParse(text.trimmed());
  if (!cost) return QStringLiteral("Enter a number");
  if (cost->toDouble() < 0) return QStringLiteral("Cannot be negative");
  return std::nullopt;
}

QString receiveInfoLine(const PurchaseOrderItem& item) {
  QStringList parts;
  const QString sku = item.sku.trimmed();
  if (!sku.isEmpty()) parts << sku;
  if (item.receivedQuantity < 1) {
    parts << QStringLiteral("Ordered: ") + QString::number(item.orderedQuantity);
  } else {
    parts << QStringLiteral("Remaining: ") + QString::number(item.outstandingQuantity());
  }
  return parts.join(QStringLiteral(" · "));
}

QString receiveOutstandingText(const PurchaseOrderItem& item) {
  return QString::number(item.outstandingQuantity()) + QStringLiteral(" of ") + QString::number(item.orderedQuantity);
}

ReceiveFormState::ReceiveFormState(const PurchaseOrder& order, QObject* parent)
    : QObject(parent), _lines(order.outstandingItems()) {
  for (int row = 0; row < int(_lines.size()); ++row) {
    const PurchaseOrderItem& item = _lines.at(row);
    QString key = item.id.toText();
    // Looks at the keys of earlier rows: two lines with id 7 in rows 0 and 1 get "7" and "7#1".
    if (key.isEmpty() || _keys.contains(key)) key += u'#' + QString::number(row);
    _keys << key;
    _quantities << QString::number(item.outstandingQuantity());
    _costs << receiveStartingCostText(item.costPriceAsSent);
  }
  _startingCosts = _costs;
}

void ReceiveFormState::setQuantityText(int row, const QString& text) {
  // An equal text is not announced, so a handler that writes the same text back does not start a
  // loop.
  if (row < 0 || row >= count() || _quantities.at(row) == text) return;
  _quantities[row] = text;
  emit quantityTextChanged(row);
}

void ReceiveFormState::setCostText(int row, const QString& text) {
  if (row < 0 || row >= count() || _costs.at(row) == text) return;
  _costs[row] = text;
  emit costTextChanged(row);
}

bool ReceiveFormState::_stepQuantity(int row, int step) {
  if (row < 0 || row >= count()) return false;
  const qint64 current = receiveQuantityOf(_quantities.at(row));
  // With 5 outstanding, a typed 9 and a step of -1 give 8, which is cut to 5. The upper bound is
  // at least 0, as std::clamp requires.
  const qint64 next = std::clamp<qint64>(current + step, 0, _lines.at(row).outstandingQuantity());
  const QString text = QString::number(next);
  if (text == _quantities.at(row)) return false;
  setQuantityText(row, text);
  return true;
}

ReceiveSubmission ReceiveFormState::_submit() const {
  Json lines = Json::array();
  for (int row = 0; row < count(); ++row) {
    const PurchaseOrderItem& item = _lines.at(row);
    const qint64 quantity = receiveQuantityOf(_quantities.at(row));
    // Skipped before its cost is looked at, so a bad cost on a line that is not received has no
    // effect.
    if (quantity <= 0) continue;
    const qint64 outstanding = item.outstandingQuantity();
    if (quantity > outstanding) {
      return {std::nullopt, QStringLiteral("Cannot receive more than the ") + QString::number(outstanding) +
                                QStringLiteral(" outstanding on ") + item.displayName() + u'.'};
    }
    // The stored cost goes back as the server has it unless the person changed the field; what
    // they typed goes as typed. A cost that cannot be read, or is below 0, is never sent: the
    // stored one goes instead.
    const bool edited = _costs.at(row) != _startingCosts.at(row);
    const JsonNumber cost =
        edited ? receiveTypedCost(_costs.at(row)).value_or(item.costPriceAsSent) : item.costPriceAsSent;
    Json line = Json::object();
    line["purchase_order_item_id"] = item.id.toJson();
    line["quantity"] = quantity;
    line["cost_price"] = receiveCostPriceText(cost).toStdString();
    lines.push_back(std::move(line));
  }
  if (lines.empty()) return {std::nullopt, QStringLiteral("Enter a quantity on at least one item.")};
  return {std::move(lines), QString()};
}

}  // namespace tavoro
