/*
 * Plain functions over settings and printer values, with no state besides two constant lists. The
 * controller uses them to normalize a stored connection type, to fill and label the paper picker,
 * to order scanned printers and to turn a pick into the keys it sends to the server.
 */
#include "screens/admin/settings/receipt_printer/receipt_setting_rules.h"

#include <algorithm>

namespace tavoro {

const QStringList& availablePrinterConnectionTypes() {
  static const QStringList types{QStringLiteral("System"), QStringLiteral("USB"), QStringLiteral("Network")};
  return types;
}

const QStringList& fallbackReceiptPaperSizes() {
  static const QStringList codes{QStringLiteral("58mm"), QStringLiteral("80mm"), QStringLiteral("A4")};
  return codes;
}

QString normalizeReceiptConnectionType(const QString& trimmed) {
  if (trimmed == ReceiptPrintSettings::kBluetooth) return ReceiptPrintSettings::kBluetooth;
  if (trimmed == ReceiptPrintSettings::kSystem || trimmed == QStringLiteral("USB")) return ReceiptPrintSettings::kSystem;
  return ReceiptPrintSettings::kNetwork;
}

QStringList receiptPaperSizeOptions(const QList<ReceiptPaperSizeOption>& catalogue, const QString& paperSize) {
  QStringList codes;
  if (catalogue.isEmpty()) {
    codes = fallbackReceiptPaperSizes();
  } else {
    for (const ReceiptPaperSizeOption& size : catalogue) codes.append(size.code);
  }
  const QString current = paperSize.trimmed();
  // Keeps the stored size selectable when the catalogue lacks it: "A4" with a catalogue of "58mm"
  // and "80mm" gives "A4", "58mm", "80mm". A blank size adds nothing.
  if (!current.isEmpty() && !codes.contains(current)) codes.prepend(current);
  return codes;
}

QString receiptPaperSizeLabel(const QList<ReceiptPaperSizeOption>& catalogue, const QString& code) {
  for (const ReceiptPaperSizeOption& size : catalogue) {
    if (size.code == code) return size.label;
  }
  // Searched second so that a catalogue label wins over the built-in one for the same code.
  for (const ReceiptPaperSizeOption& size : ReceiptPaperSizeOption::builtIns()) {
    if (size.code == code) return size.label;
  }
  return code;
}

QString DiscoveredSystemPrinter::displayLabel() const {
  const QString trimmed = name.trimmed();
  return trimmed.isEmpty() ? url : trimmed;
}

// A default printer that is offline, with model " M1 " and no location, gives "Default ·
// Unavailable · M1".
QString DiscoveredSystemPrinter::statusLabel() const {
  QStringList parts;
  if (isDefault) parts << QStringLiteral("Default");
  parts << (isAvailable ? QStringLiteral("Available") : QStringLiteral("Unavailable"));
  for (const std::optional<QString>& extra : {model, location}) {
    if (extra && !extra->trimmed().isEmpty()) parts << extra->trimmed();
  }
  return parts.join(QStringLiteral(" · "));
}

// The sort is stable, so printers equal in all three keys keep the service's order. An unavailable
// default "Zed" still comes before the available "Alpha" and "beta".
void sortDiscoveredPrinters(QList<DiscoveredSystemPrinter>& printers) {
  std::stable_sort(printers.begin(), printers.end(),
                   [](const DiscoveredSystemPrinter& a, const DiscoveredSystemPrinter& b) {
                     if (a.isDefault != b.isDefault) return a.isDefault;
                     if (a.isAvailable != b.isAvailable) return a.isAvailable;
                     return a.displayLabel().toLower() < b.displayLabel().toLower();
                   });
}

Json desktopPrinterPickChanges(const QString& connectionType, const DiscoveredSystemPrinter& printer) {
  Json changes{{"printer_name", printer.displayLabel().toStdString()}};
  // Follows the type as it will be after the save, because that decides about the address.
  // "Bluetooth" sends type, name and URL, replacing the Bluetooth address held in "printer_ip";
  // "System" sends name and URL; "Network" sends the name alone.
  QString resulting = connectionType;
  if (connectionType == ReceiptPrintSettings::kBluetooth) {
    changes["connection_type"] = "System";
    resulting = ReceiptPrintSettings::kSystem;
  }
  if (resulting == ReceiptPrintSettings::kSystem) changes["printer_ip"] = printer.url.toStdString();
  return changes;
}

// Needs no current type because it sets all three keys together; "printer_ip" then holds the URL
// that airPrintUrl() reads.
Json phonePrinterPickChanges(const DiscoveredSystemPrinter& printer) {
  return Json{{"connection_type", "System"},
              {"printer_name", printer.name.toStdString()},
              {"printer_ip", printer.url.toStdString()}};
}

}  // namespace tavoro
