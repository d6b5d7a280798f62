#pragma once
// A store's receipt and printer settings as the client reads them, the paper sizes (the server's
// catalogue and the three built into the client), and the printing decisions taken from them.
#include <QList>
#include <QString>

#include <optional>

#include "shared/models/json_fwd.h"

namespace tavoro {

// One paper size: an entry of the server's catalogue or one of the built-in three.
struct ReceiptPaperSizeOption {
  QString code;
  QString label;
  bool isThermal = true;
  // "mm58" selects the 58 mm ESC/POS profile; any other value, and none, the 80 mm one.
  std::optional<QString> escposPaper;
  double widthMm = 80.0;
  double heightMm = 297.0;
  double marginXMm = 2.0;
  double marginYMm = 2.0;
  double baseFontSize = 9.0;
  qint64 sortOrder = 0;

  // A non-boolean "is_thermal" fails the read (JsonTypeError); the size defaults follow it.
  static ReceiptPaperSizeOption fromJson(const Json& json);
  // The built-in entry whose code equals the trimmed code exactly (case-sensitive): "58mm",
  // "80mm" or "A4"; the "80mm" entry for anything else.
  static ReceiptPaperSizeOption fallbackFor(const QString& code);
  // "58mm" (57.0 mm wide), "80mm", "A4", in this order.
  static const QList<ReceiptPaperSizeOption>& builtIns();

  bool operator==(const ReceiptPaperSizeOption&) const = default;
};

// The plain text of a stored receipt header or footer: the text runs of a rich-text operation
// list (JSON array of {"insert": …}) joined and trimmed, or the trimmed text itself when it is
// not such a list.
QString plainFromStoredRichText(const QString& stored);

// The integer rule of the settings: an integer as is, another number truncated toward zero,
// anything else parsed as a decimal integer from its text form; the fallback when that fails
// and for a missing or null value.
qint64 receiptSettingInt(const Json* value, qint64 fallback);

// The receipt and printer settings of one store.
struct ReceiptPrintSettings {
  static inline const QString kNetwork = QStringLiteral("Network");
  static inline const QString kSystem = QStringLiteral("System");
  static inline const QString kBluetooth = QStringLiteral("Bluetooth");

  bool enableReceiptPrinting = true;
  bool autoPrintOnSale = false;
  QString paperSize = QStringLiteral("80mm");  // as sent, surrounding blanks included
  qint64 printCopies = 1;                      // no range imposed: 0 or less stays
  bool showLogo = true;
  QString headerText;  // stored rich text
  QString footerText;  // stored rich text
  bool showStoreName = true;
  bool showStoreAddress = true;
  bool showStorePhone = true;
  bool showCashierName = true;
  bool showOrderNumber = true;
  bool showDatetime = true;
  bool showCustomerInfo = true;
  bool showItemSku = false;
  bool showTaxBreakdown = false;
  QString connectionType = kNetwork;  // as sent: "Network", "System", "Bluetooth" or another
  QString printerName;
  QString printerIp;
  qint64 printerPort = 9100;  // validated only when a connection is made
  std::optional<ReceiptPaperSizeOption> paperSizeSpec;

  // Reads the data object of a settings reply: the settings from its "receipt_setting" object
  // when there is one, else from the data itself; "paper_size_spec" always from the data. A
  // wrong JSON type (a non-boolean flag, a non-text paper size or connection, a
  // "receipt_setting" or "paper_size_spec" that is neither object nor null, data that is not an
  // object) fails the whole read with JsonTypeError.
  static ReceiptPrintSettings fromJson(const Json& data);

  // `paperSizeSpec` when present, else the built-in entry for `paperSize`.
  ReceiptPaperSizeOption paper() const;
  bool isThermalPaper() const { return paper().isThermal; }
  // Sheet paper: the PDF receipt shows its items as a table.
  bool usesItemTable() const { return !isThermalPaper(); }
  // Exact, case-sensitive, untrimmed comparisons: an older "USB" passes none of them.
  bool isNetworkConnection() const { return connectionType == kNetwork; }
  bool isSystemConnection() const { return connectionType == kSystem; }
  bool isBluetoothConnection() const { return connectionType == kBluetooth; }
  bool usesEscPos() const { return isThermalPaper() && (isNetworkConnection() || isBluetoothConnection()); }
  QString airPrintUrl() const { return printerIp.trimmed(); }
  QString headerPlain() const { return plainFromStoredRichText(headerText); }
  QString footerPlain() const { return plainFromStoredRichText(footerText); }

  bool operator==(const ReceiptPrintSettings&) const = default;
};

}  // namespace tavoro
