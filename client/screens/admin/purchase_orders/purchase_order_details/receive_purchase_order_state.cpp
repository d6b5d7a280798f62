#include "screens/admin/purchase_orders/purchase_order_details/receive_purchase_order_state.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "shared/models/json_rules.h"

namespace tavoro {

double receiveRoundToCents(double value) {
  if (!std::isfinite(value)) return value;
  // The shortest digits that read back as the value: the number as it was written.
  char buffer[400];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  if (written.ec != std::errc()) return std::round(value * 100.0) / 100.0 + 0.0;
  std::string text(buffer, written.ptr);
  const bool negative = text.front() == '-';
  if (negative) text.erase(0, 1);
  const auto point = text.find('.');
  if (point == std::string::npos || text.size() - point - 1 <= 2) return value + 0.0;
  // Whole cents as digits, then half away from zero on the third decimal.
  std::string cents = text.substr(0, point) + text.substr(point + 1, 2);
  if (text[point + 3] >= '5') {
    int at = int(cents.size()) - 1;
    while (at >= 0 && cents[size_t(at)] == '9') cents[size_t(at--)] = '0';
    if (at < 0) {
      cents.insert(cents.begin(), '1');
    } else {
      ++cents[size_t(at)];
    }
  }
  const std::string rounded = cents.substr(0, cents.size() - 2) + '.' + cents.substr(cents.size() - 2);
  double result = 0;
  std::from_chars(rounded.data(), rounded.data() + rounded.size(), result);
  return (negative ? -result : result) + 0.0;
}

QString receiveCostPriceText(const JsonNumber& cost) {
  if (cost.isInteger()) return QString::number(cost.integer());
  return decimalTextForm(receiveRoundToCents(cost.toDouble()));
}

QString receiveStartingCostText(const JsonNumber& cost) {
  if (cost.isInteger()) return QString::number(cost.integer());
  return decimalTextForm(cost.toDouble() + 0.0);
}

qint64 receiveQuantityOf(const QString& text) { return integerParse(text.trimmed()).value_or(0); }

std::optional<JsonNumber> receiveTypedCost(const QString& text) {
  const std::optional<JsonNumber> number = numberParse(text.trimmed());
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
    if (key.isEmpty() || _keys.contains(key)) key += u'#' + QString::number(row);
    _keys << key;
    _quantities << QString::number(item.outstandingQuantity());
    _costs << receiveStartingCostText(item.costPriceAsSent);
  }
}

void ReceiveFormState::setQuantityText(int row, const QString& text) {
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
    if (quantity <= 0) continue;
    const qint64 outstanding = item.outstandingQuantity();
    if (quantity > outstanding) {
      return {std::nullopt, QStringLiteral("Cannot receive more than the ") + QString::number(outstanding) +
                                QStringLiteral(" outstanding on ") + item.displayName() + u'.'};
    }
    // A cost that cannot be read, or is below 0, is never sent: the stored one goes instead.
    const JsonNumber cost = receiveTypedCost(_costs.at(row)).value_or(item.costPriceAsSent);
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
