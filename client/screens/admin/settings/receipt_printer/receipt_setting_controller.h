#pragma once
// The state behind the receipt and printer settings page: the selected store's settings as one
// value per settings key (`values()`), the paper-size catalogue, and the printer scan and pick.
// Every edit is a PATCH of the changed keys; the values change only when the server's answer
// is applied, and an answer never replaces the values of a newer request's answer.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

#include <qcoro/qcorotask.h>

#include "shared/models/json.h"
#include "screens/admin/settings/receipt_printer/receipt_setting_rules.h"
#include "shared/receipt/receipt_settings_models.h"

namespace tavoro {

// A refusal of printer discovery; its text form is "Bad state: " and the message.
class ReceiptSettingStateError : public std::runtime_error {
 public:
  explicit ReceiptSettingStateError(const QString& message)
      : std::runtime_error(("Bad state: " + message).toStdString()) {}
};

struct DiscoveredBluetoothPrinter {
  QString name;
  QString address;
};

class ReceiptSettingController : public QObject {
  Q_OBJECT

 public:
  static inline const QString kListingUnavailable =
      QStringLiteral("Printer listing is not available on this platform build");
  static inline const QString kBluetoothUnavailable =
      QStringLiteral("Bluetooth printers can only be scanned on iOS and Android.");

  using QObject::QObject;

  // The twenty settings values (`paperSizeSpec` stays empty): the initial values until an
  // answer is applied; "connection_type" is always "Network", "System" or "Bluetooth".
  const ReceiptPrintSettings& values() const { return _values; }
  // The values with `selectedPaperSpec` as the paper entry, for the previews.
  ReceiptPrintSettings currentSettings() const;
  const QList<ReceiptPaperSizeOption>& paperSizes() const { return _paperSizes; }
  bool isLoading() const { return _isLoading; }
  bool isScanning() const { return _isScanning; }

  // Loads the settings, then (while `context` lives) the paper sizes. Never fails: a failure has
  // been toasted by the REST client and leaves the values as they were.
  QCoro::Task<void> load(QPointer<QObject> context);
  // Sends the changes; true when the server accepted them (its answer is applied unless a newer
  // request's answer already was), false for a failed call or an unreadable answer.
  QCoro::Task<bool> patch(QPointer<QObject> context, Json changes);

  QStringList paperSizeOptions() const { return receiptPaperSizeOptions(_paperSizes, _values.paperSize); }
  QString paperSizeLabel(const QString& code) const { return receiptPaperSizeLabel(_paperSizes, code); }
  // The catalogue entry whose code equals "paper_size" exactly; none without one.
  std::optional<ReceiptPaperSizeOption> selectedPaperSpec() const;
  bool isSystemConnection() const { return _values.isSystemConnection(); }
  bool isBluetoothConnection() const { return _values.isBluetoothConnection(); }
  bool isNetworkConnection() const { return _values.isNetworkConnection(); }
  QString bluetoothMac() const { return _values.printerIp.trimmed(); }
  QString airPrintUrl() const { return _values.printerIp.trimmed(); }

  // The system printers, sorted; empty at once while a scan or pick runs. Fails with
  // ReceiptSettingStateError when the printing service cannot list printers, or with its error.
  QCoro::Task<QList<DiscoveredSystemPrinter>> scanSystemPrinters();
  // The printer chosen in "Select AirPrint Printer" (PrinterPickDialog) over the printing
  // service's list, centred on the context's window; none when dismissed or while a scan or pick
  // runs. Fails like the scan when the service cannot list printers.
  QCoro::Task<std::optional<DiscoveredSystemPrinter>> pickAirPrintPrinter(QPointer<QObject> context);
  // Always fails on this platform.
  QCoro::Task<QList<DiscoveredBluetoothPrinter>> scanBluetoothPrinters();

  // Saves a printer picked from "Scan Printers" (desktopPrinterPickChanges) or from the phone
  // AirPrint picker (phonePrinterPickChanges); "Printer set to …" follows only a save that
  // succeeded. True when it did.
  QCoro::Task<bool> saveDesktopPrinterPick(QPointer<QObject> context, DiscoveredSystemPrinter printer);
  QCoro::Task<bool> savePhonePrinterPick(QPointer<QObject> context, DiscoveredSystemPrinter printer);

  // Takes over a settings map key by key in the settings order; a missing key resets its value.
  // A flag of a wrong type throws JsonTypeError there: the keys before it keep their new values.
  void _applySettings(const Json& settings);
  QCoro::Task<void> _loadPaperSizes(QPointer<QObject> context);
  static QString _normalizeConnectionType(const QString& trimmed) { return normalizeReceiptConnectionType(trimmed); }
  static qint64 _asInt(const Json* value, qint64 fallback) { return receiptSettingInt(value, fallback); }

 signals:
  void settingsChanged();
  void paperSizesChanged();
  void loadingChanged(bool loading);
  void scanningChanged(bool scanning);

 private:
  // The settings map of an answer; throws JsonTypeError when the answer is not readable as one.
  static const Json& _settingsMapOf(const Json& answer);
  // Applies the answer of request `serial` unless a newer request's answer already was.
  void _applyAnswer(quint64 serial, const Json& answer);
  QCoro::Task<bool> _savePick(QPointer<QObject> context, Json changes, QString label);
  void _setLoading(bool loading);
  void _setScanning(bool scanning);

  ReceiptPrintSettings _values;
  QList<ReceiptPaperSizeOption> _paperSizes;
  bool _isLoading = false;
  bool _isScanning = false;
  quint64 _lastRequest = 0;
  quint64 _lastApplied = 0;
};

}  // namespace tavoro
