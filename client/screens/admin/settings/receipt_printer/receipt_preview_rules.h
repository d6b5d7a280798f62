#pragma once
// The rules behind the receipt settings page and its two sample previews: the port editor's
// check, the content switches, the snapshot the desktop preview draws from, the sample sale, the
// paper widths on screen, how a configured printer name finds a system printer, and how failures
// are cleaned for the page's toasts.
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

#include "app/platform/printing_client.h"
#include "shared/receipt/receipt_settings_models.h"

namespace tavoro {

// The port editor's check: "Required" for blank text, none for a whole number from 1 to 65535
// (blanks around it allowed), else "Must be between 1 and 65535".
std::optional<QString> receiptPortValidationMessage(const QString& text);

// One of the ten "Layout & Content" switches: its label, settings key and value.
struct ReceiptContentSwitch {
  QString label;
  QString key;
  bool ReceiptPrintSettings::*flag;
};
// The ten switches in their order on the page.
const std::vector<ReceiptContentSwitch>& receiptContentSwitches();

// The connection types the desktop layout offers: "System", "USB", "Network", "Bluetooth".
const QStringList& desktopPrinterConnectionTypes();

// The values the desktop preview works from, taken once when it opens (printing and auto-print
// are left out).
struct ReceiptPreviewSettings {
  ReceiptPrintSettings values;  // enable_receipt_printing and auto_print_on_sale are not used

  static ReceiptPreviewSettings fromSettings(const ReceiptPrintSettings& settings);

  ReceiptPaperSizeOption paper() const { return values.paper(); }
  bool isThermalPaper() const { return paper().isThermal; }
  bool usesItemTable() const { return !isThermalPaper(); }
  // "Network" exactly; unlike the print service, Bluetooth does not take the ESC/POS road here.
  bool isNetworkConnection() const { return values.connectionType == ReceiptPrintSettings::kNetwork; }
  bool usesEscPos() const { return isNetworkConnection() && isThermalPaper(); }
  bool isNarrowPaper() const { return paper().widthMm < 70; }
  // width_mm × 4 in 240..520.
  int paperWidth() const;
  // The record the ESC/POS sample prints with: printing on, auto-print off, the rest as taken.
  ReceiptPrintSettings escPosRecord() const;
};

// Paper geometry of the phone preview: narrow below 70 mm; width_mm × 3.75 in 240..420.
bool receiptPreviewIsNarrow(const ReceiptPaperSizeOption& paper);
int phoneReceiptPaperWidth(const ReceiptPaperSizeOption& paper);

struct ReceiptSampleItem {
  QString name;
  QString sku;
  int quantity = 0;
  double price = 0;
  double amount() const { return quantity * price; }
};

// The sample sale the previews draw and print.
struct ReceiptSampleData {
  QString storeName = QStringLiteral("Sample Store");
  QString address;
  QString phone;
  QString cashierName = QStringLiteral("Cashier");
  QString dateText;
  std::optional<QString> logoUrl;  // the company's, as stored

  static const QList<ReceiptSampleItem>& items();
  static double subtotal();  // 734.50
  static double tax();       // 12 % of the subtotal
  static double total();
  static double amountPaid() { return 1000.0; }
  static double change() { return amountPaid() - total(); }

  // From the sign-in state. `companyTime`: the date in company time as "MMM d, yyyy · hh:mm a"
  // (the phone preview); otherwise local time as "MMM d, yyyy · h:mm a" (the desktop one).
  static ReceiptSampleData fromAuth(bool companyTime);
};

// The system printer a configured name stands for: the first whose name or URL equals it
// exactly, else the first whose name equals it ignoring case; none otherwise.
std::optional<SystemPrinter> resolveConfiguredPrinter(const QList<SystemPrinter>& printers, const QString& name);

// A failure's text form for the phone scan toasts: a leading "Exception: " removed and the rest
// trimmed; when something is left a leading "Bad state: " goes too; `fallback` when empty.
QString receiptScanFailureText(const QString& textForm, const QString& fallback);
// The desktop "Scan Printers" toast: "Could not scan printers: " + the text form without a
// leading "Exception: " (trimmed; "Bad state: " stays), or "Could not scan printers on this
// device" when that is empty.
QString desktopScanFailureText(const QString& textForm);

}  // namespace tavoro
