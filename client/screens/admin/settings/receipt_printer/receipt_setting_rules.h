#pragma once
// The rules behind the receipt and printer settings page: the connection types it offers and
// how a stored one shows, the paper-size picker's choices and labels, the system printers found
// by a scan (their labels and order) and the settings a printer pick saves.
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "shared/models/json.h"
#include "shared/receipt/receipt_settings_models.h"

namespace tavoro {

// "System", "USB", "Network": the connection types offered on this platform.
const QStringList& availablePrinterConnectionTypes();
// The codes of the built-in paper sizes: "58mm", "80mm", "A4".
const QStringList& fallbackReceiptPaperSizes();

// Exact comparison of an already trimmed text: "Bluetooth" and "Network" stay, "System" and an
// older "USB" give "System", anything else (the empty text included) gives "Network".
QString normalizeReceiptConnectionType(const QString& trimmed);

// The picker's codes: the catalogue's in order, or the built-in codes without a catalogue; a
// stored code (compared trimmed) that is in neither comes first.
QStringList receiptPaperSizeOptions(const QList<ReceiptPaperSizeOption>& catalogue, const QString& paperSize);
// The catalogue's label of the code, else the built-in one, else the code itself.
QString receiptPaperSizeLabel(const QList<ReceiptPaperSizeOption>& catalogue, const QString& code);

// One printer found by a scan.
struct DiscoveredSystemPrinter {
  QString name;
  QString url;
  std::optional<QString> model;
  std::optional<QString> location;
  bool isDefault = false;
  bool isAvailable = false;

  // The trimmed name when it is not blank, else the URL.
  QString displayLabel() const;
  // "Default" (when default), "Available" or "Unavailable", the model and the location when not
  // blank, joined with " · ".
  QString statusLabel() const;

  bool operator==(const DiscoveredSystemPrinter&) const = default;
};

// Default printers first, then available ones, then by the lower-cased label.
void sortDiscoveredPrinters(QList<DiscoveredSystemPrinter>& printers);

// What the desktop "Scan Printers" pick saves: the printer's label as "printer_name"; a
// Bluetooth connection becomes "System"; for a System connection (kept or new) the printer's URL
// as "printer_ip", so receipts go to the picked printer and not to an older address. A Network
// connection keeps its IP.
Json desktopPrinterPickChanges(const QString& connectionType, const DiscoveredSystemPrinter& printer);
// What the phone AirPrint pick saves: "System" with the printer's name and URL.
Json phonePrinterPickChanges(const DiscoveredSystemPrinter& printer);

}  // namespace tavoro
