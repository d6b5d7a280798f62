#include "screens/admin/suppliers/supplier_models.h"

#include <QLocale>
#include <QStringList>

#include <cmath>

#include "shared/models/json.h"
#include "shared/models/json_rules.h"

namespace tavoro {

namespace {

// The goods receipt's own lenient readers: only an amount that cannot be read fails the receipt.

// Absent or null: ""; else the text form, trimmed.
QString receiptText(const Json& json, std::string_view key) {
  const Json* value = fieldValue(json, key);
  return value ? textForm(*value).trimmed() : QString();
}

// A number as it is; else its text form parsed; 0 when absent. An amount that is there but cannot
// be read fails the receipt rather than reading as 0.
double receiptNumber(const Json& json, std::string_view key) { return numberOrZero(json, key); }

// An integer as it is; a real number truncated; a text parsed as an integer, else as a real
// number and truncated; 0 when nothing parses.
qint64 receiptInteger(const Json* value) {
  if (!value) return 0;
  if (value->is_number_integer()) {
    if (value->is_number_unsigned()) return truncateToInteger(double(value->get<std::uint64_t>())).value_or(0);
    return qint64(value->get<std::int64_t>());
  }
  if (value->is_number_float()) return truncateToInteger(value->get<double>()).value_or(0);
  const QString text = textForm(*value).trimmed();
  if (auto integer = integerParse(text)) return *integer;
  if (auto decimal = decimalParse(text)) return truncateToInteger(*decimal).value_or(0);
  return 0;
}

// An object's non-empty first and last names joined with a blank; any other value as text; none
// when that comes to "".
std::optional<QString> receiptPerson(const Json& json, std::string_view key) {
  const Json* value = fieldValue(json, key);
  if (!value) return std::nullopt;
  QString text;
  if (value->is_object()) {
    QStringList parts;
    for (const char* part : {"first_name", "last_name"}) {
      const QString name = receiptText(*value, part);
      if (!name.isEmpty()) parts << name;
    }
    text = parts.join(u' ');
  } else {
    text = textForm(*value).trimmed();
  }
  if (text.isEmpty()) return std::nullopt;
  return text;
}

}  // namespace

SupplierListItem SupplierListItem::fromJson(const Json& json) {
  RecordScope scope(json, "SupplierListItem");
  SupplierListItem item;
  item.id = readId(json, "id");
  item.name = anyText(json, "name");
  item.email = anyText(json, "email");
  item.phone = anyText(json, "phone");
  item.address = anyText(json, "address");
  if (const Json* store = objectIfMapValue(json, "store")) item.storeName = anyText(*store, "name");
  return item;
}

SupplierGoodsReceipt SupplierGoodsReceipt::fromJson(const Json& json) {
  RecordScope scope(json, "SupplierGoodsReceipt");
  SupplierGoodsReceipt receipt;
  receipt.id = readId(json, "id");
  receipt.reference = receiptText(json, "reference_code");
  if (receipt.reference.isEmpty()) receipt.reference = receiptText(json, "reference");
  if (receipt.reference.isEmpty()) receipt.reference = QStringLiteral("#") + receipt.id.toText();
  receipt.status = receiptText(json, "status");
  receipt.total = receiptNumber(json, "total");
  receipt.itemCount = receiptInteger(fieldValue(json, "item_count") ? fieldValue(json, "item_count")
                                                                     : fieldValue(json, "total_items"));
  receipt.receivedBy = receiptPerson(json, "received_by");
  receipt.receivedAt = localDate(json, "received_at");
  receipt.createdAt = localDate(json, "created_at");
  // The nested order is consulted only when the flat key is absent or null: an empty flat
  // reference means the receipt has none.
  QString orderReference;
  if (isAbsent(json, "purchase_order_reference")) {
    if (const Json* order = objectIfMapValue(json, "purchase_order")) orderReference = receiptText(*order, "reference");
  } else {
    orderReference = receiptText(json, "purchase_order_reference");
  }
  if (!orderReference.isEmpty()) receipt.purchaseOrderReference = orderReference;
  return receipt;
}

QString SupplierGoodsReceipt::itemCountLabel() const {
  return itemCount == 1 ? QStringLiteral("1 item") : QStringLiteral("%1 items").arg(itemCount);
}

QString SupplierGoodsReceipt::subtitle() const {
  QStringList parts;
  const std::optional<QDateTime>& day = receivedAt ? receivedAt : createdAt;
  // "MMM d, y" in the device's local time as read (no company-zone conversion).
  if (day) parts << QLocale(QLocale::English, QLocale::UnitedStates).toString(day->date(), QStringLiteral("MMM d, yyyy"));
  if (receivedBy && !receivedBy->trimmed().isEmpty()) parts << receivedBy->trimmed();
  return parts.join(QStringLiteral(" · "));
}

}  // namespace tavoro
