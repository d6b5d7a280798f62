#include "shared/receipt/receipt_settings_models.h"

#include <limits>

#include "shared/models/json.h"
#include "shared/models/json_rules.h"

namespace tavoro {

namespace {

ReceiptPaperSizeOption receiptBuiltInSize(const char* code, const char* label, bool thermal,
                                          std::optional<QString> escpos, double width, double marginX,
                                          double marginY, double font, qint64 sortOrder) {
  ReceiptPaperSizeOption size;
  size.code = QString::fromUtf8(code);
  size.label = QString::fromUtf8(label);
  size.isThermal = thermal;
  size.escposPaper = std::move(escpos);
  size.widthMm = width;
  size.heightMm = 297.0;
  size.marginXMm = marginX;
  size.marginYMm = marginY;
  size.baseFontSize = font;
  size.sortOrder = sortOrder;
  return size;
}

// A boolean, or the fallback for a missing or null value; any other type fails the read.
bool receiptFlag(const Json& record, std::string_view key, bool fallback) {
  return strictFlag(record, key).value_or(fallback);
}

// A text or null; null or blank gives the fallback, other text stays as sent.
QString receiptCode(const Json& record, std::string_view key, const QString& fallback) {
  const std::optional<QString> text = strictText(record, key);
  if (!text || text->trimmed().isEmpty()) return fallback;
  return *text;
}

// The value's text form, "" for missing or null.
QString receiptTextForm(const Json& record, std::string_view key) {
  return anyText(record, key).value_or(QString());
}

}  // namespace

qint64 receiptSettingInt(const Json* value, qint64 fallback) {
  if (!value || value->is_null()) return fallback;
  if (value->is_number_unsigned()) {
    const auto unsignedValue = value->get<std::uint64_t>();
    if (unsignedValue > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max())) return fallback;
    return static_cast<qint64>(unsignedValue);
  }
  if (value->is_number_integer()) return value->get<std::int64_t>();
  if (value->is_number_float()) return truncateToInteger(value->get<double>()).value_or(fallback);
  return integerParse(textForm(*value)).value_or(fallback);
}

// ---- Paper sizes ------------------------------------------------------------------------------

ReceiptPaperSizeOption ReceiptPaperSizeOption::fromJson(const Json& json) {
  ReceiptPaperSizeOption size;
  // First: the size and font defaults depend on it.
  size.isThermal = receiptFlag(json, "is_thermal", true);
  size.code = anyText(json, "code").value_or(QString()).trimmed();
  const std::optional<QString> label = anyText(json, "label");
  size.label = label && !label->trimmed().isEmpty() ? *label : size.code;
  const std::optional<QString> escpos = anyText(json, "escpos_paper");
  if (escpos && !escpos->trimmed().isEmpty()) size.escposPaper = *escpos;
  // A measure that does not read takes the size's default, as a missing one does.
  size.widthMm = lenientNumberOrNone(json, "width_mm").value_or(size.isThermal ? 80.0 : 210.0);
  size.heightMm = lenientNumberOrNone(json, "height_mm").value_or(297.0);
  size.marginXMm = lenientNumberOrNone(json, "margin_x_mm").value_or(size.isThermal ? 2.0 : 16.0);
  size.marginYMm = lenientNumberOrNone(json, "margin_y_mm").value_or(size.isThermal ? 2.0 : 12.0);
  size.baseFontSize = lenientNumberOrNone(json, "base_font_size").value_or(size.isThermal ? 9.0 : 9.5);
  size.sortOrder = intOrZero(json, "sort_order");
  return size;
}

const QList<ReceiptPaperSizeOption>& ReceiptPaperSizeOption::builtIns() {
  static const QList<ReceiptPaperSizeOption> sizes{
      receiptBuiltInSize("58mm", "58 mm thermal", true, QStringLiteral("mm58"), 57.0, 2.0, 2.0, 8.0, 1),
      receiptBuiltInSize("80mm", "80 mm thermal", true, QStringLiteral("mm80"), 80.0, 2.0, 2.0, 9.0, 2),
      receiptBuiltInSize("A4", "A4 (ink / laser)", false, std::nullopt, 210.0, 16.0, 12.0, 9.5, 3),
  };
  return sizes;
}

ReceiptPaperSizeOption ReceiptPaperSizeOption::fallbackFor(const QString& code) {
  const QString wanted = code.trimmed();
  for (const ReceiptPaperSizeOption& size : builtIns()) {
    if (size.code == wanted) return size;
  }
  return builtIns().at(1);
}

// ---- Stored rich text -------------------------------------------------------------------------

QString plainFromStoredRichText(const QString& stored) {
  const QString trimmed = stored.trimmed();
  if (trimmed.isEmpty()) return QString();
  const Json document = Json::parse(trimmed.toStdString(), nullptr, false);
  if (document.is_discarded() || !document.is_array()) return trimmed;
  QString text;
  for (const Json& operation : document) {
    if (!operation.is_object()) continue;
    const auto insert = operation.find("insert");
    if (insert != operation.end() && insert->is_string()) {
      text += QString::fromStdString(insert->get_ref<const std::string&>());
    }
  }
  return text.trimmed();
}

// ---- Settings ---------------------------------------------------------------------------------

ReceiptPrintSettings ReceiptPrintSettings::fromJson(const Json& data) {
  if (!data.is_object()) throw JsonTypeError(QStringLiteral("receipt settings: the data is not an object"));
  const Json* nested = strictObjectValue(data, "receipt_setting");
  const Json& json = nested ? *nested : data;
  ReceiptPrintSettings settings;
  settings.enableReceiptPrinting = receiptFlag(json, "enable_receipt_printing", true);
  settings.autoPrintOnSale = receiptFlag(json, "auto_print_on_sale", false);
  settings.paperSize = receiptCode(json, "paper_size", QStringLiteral("80mm"));
  settings.printCopies = receiptSettingInt(fieldValue(json, "print_copies"), 1);
  settings.showLogo = receiptFlag(json, "show_logo", true);
  settings.headerText = receiptTextForm(json, "header_text");
  settings.footerText = receiptTextForm(json, "footer_text");
  settings.showStoreName = receiptFlag(json, "show_store_name", true);
  settings.showStoreAddress = receiptFlag(json, "show_store_address", true);
  settings.showStorePhone = receiptFlag(json, "show_store_phone", true);
  settings.showCashierName = receiptFlag(json, "show_cashier_name", true);
  settings.showOrderNumber = receiptFlag(json, "show_order_number", true);
  settings.showDatetime = receiptFlag(json, "show_datetime", true);
  settings.showCustomerInfo = receiptFlag(json, "show_customer_info", true);
  settings.showItemSku = receiptFlag(json, "show_item_sku", false);
  settings.showTaxBreakdown = receiptFlag(json, "show_tax_breakdown", false);
  settings.connectionType = receiptCode(json, "connection_type", kNetwork);
  settings.printerName = receiptTextForm(json, "printer_name");
  settings.printerIp = receiptTextForm(json, "printer_ip");
  settings.printerPort = receiptSettingInt(fieldValue(json, "printer_port"), 9100);
  if (const Json* spec = strictObjectValue(data, "paper_size_spec")) {
    settings.paperSizeSpec = ReceiptPaperSizeOption::fromJson(*spec);
  }
  return settings;
}

ReceiptPaperSizeOption ReceiptPrintSettings::paper() const {
  return paperSizeSpec ? *paperSizeSpec : ReceiptPaperSizeOption::fallbackFor(paperSize);
}

}  // namespace tavoro
