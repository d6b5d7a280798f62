/*
 * Turns the server's answers and the printing service's printer list into the state behind the
 * settings page. load() and patch() draw a serial from one shared counter before sending, and
 * _applyAnswer() uses it to decide whether an answer may still replace the values. A printer pick
 * becomes a set of changed keys and is saved through the same patch(). The controller can be
 * destroyed while a request or dialog is open, so its coroutines hold a QPointer to it and test
 * that before touching members after a wait.
 */
#include "screens/admin/settings/receipt_printer/receipt_setting_controller.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include "app/helpers/debug.h"
#include "app/helpers/error_text.h"
#include "app/platform/printing_client.h"
#include "app/services/user_messages.h"
#include "screens/admin/settings/receipt_printer/printer_pick_dialog.h"
#include "shared/models/json_rules.h"
#include "shared/receipt/receipt_setting_api.h"

namespace tavoro {

namespace {

// Makes an empty model or location an absent one; text of spaces only passes through and is left
// out later by statusLabel().
std::optional<QString> receiptListedText(const QString& text) {
  if (text.isEmpty()) return std::nullopt;
  return text;
}

DiscoveredSystemPrinter discoveredFromListed(const SystemPrinter& listed) {
  return DiscoveredSystemPrinter{listed.name,
                                 listed.url,
                                 receiptListedText(listed.model),
                                 receiptListedText(listed.location),
                                 listed.isDefault,
                                 listed.isAvailable};
}

// The printing service's printers, sorted; fails when it cannot list them.
QCoro::Task<QList<DiscoveredSystemPrinter>> receiptListSystemPrinters() {
  PrintingClient& client = PrintingClient::current();
  const PrintingInfo info = co_await client.printingInfo();
  // Asked before listing, so "cannot list" reaches the caller as an exception and stays distinct
  // from an empty list, which means no printers were found.
  if (!info.canListPrinters) throw ReceiptSettingStateError(ReceiptSettingController::kListingUnavailable);
  const QList<SystemPrinter> listed = co_await client.listPrinters();
  QList<DiscoveredSystemPrinter> printers;
  for (const SystemPrinter& printer : listed) printers.append(discoveredFromListed(printer));
  sortDiscoveredPrinters(printers);
  co_return printers;
}

// Finds the widget to centre the picker on: the context itself if it is a widget, else the
// top-level widget behind the focused window, else the active window. The result can be null, also
// for a context that is already gone, so the caller has to test it.
QWidget* receiptPickerHost(const QPointer<QObject>& context) {
  if (auto* widget = qobject_cast<QWidget*>(context.data())) return widget;
  if (QWindow* window = QGuiApplication::focusWindow()) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (top->windowHandle() == window) return top;
    }
  }
  return QApplication::activeWindow();
}

// Emits the change when it goes out of scope, also when the apply stops at a wrong type.
struct ReceiptSettingsChangeNotice {
  ReceiptSettingController* controller;
  // Directly connected slots run inside this destructor, possibly while an exception is unwinding,
  // so none of them may let an exception out.
  ~ReceiptSettingsChangeNotice() { emit controller->settingsChanged(); }
};

}  // namespace

ReceiptPrintSettings ReceiptSettingController::currentSettings() const {
  // The paper entry is set on a copy, so it is looked up anew on each call and cannot go stale in
  // _values when the catalogue changes.
  ReceiptPrintSettings settings = _values;
  settings.paperSizeSpec = selectedPaperSpec();
  return settings;
}

std::optional<ReceiptPaperSizeOption> ReceiptSettingController::selectedPaperSpec() const {
  for (const ReceiptPaperSizeOption& size : _paperSizes) {
    if (size.code == _values.paperSize) return size;
  }
  return std::nullopt;
}

void ReceiptSettingController::_setLoading(bool loading) {
  // The signal marks real changes only, and the member is set before it so that a slot reading
  // isLoading() sees the new state.
  if (_isLoading == loading) return;
  _isLoading = loading;
  emit loadingChanged(loading);
}

void ReceiptSettingController::_setScanning(bool scanning) {
  if (_isScanning == scanning) return;
  _isScanning = scanning;
  emit scanningChanged(scanning);
}

// ---- Settings answers -------------------------------------------------------------------------

void ReceiptSettingController::_applySettings(const Json& settings) {
  // Declared before the first assignment so that views are told on every way out. If "show_logo"
  // has a wrong type, the paper size and copies are already new while the header text is still
  // old, and the views must redraw that mix.
  ReceiptSettingsChangeNotice notice{this};
  ReceiptPrintSettings& v = _values;
  // The map is taken as the complete settings: one holding only "show_logo" would also put the
  // paper size back to "80mm" and empty the header text.
  auto flag = [&settings](std::string_view key, bool fallback) {
    return strictFlag(settings, key).value_or(fallback);
  };
  auto text = [&settings](std::string_view key) { return anyText(settings, key).value_or(QString()); };
  v.enableReceiptPrinting = flag("enable_receipt_printing", true);
  v.autoPrintOnSale = flag("auto_print_on_sale", false);
  const QString paper = text("paper_size");
  v.paperSize = paper.trimmed().isEmpty() ? QStringLiteral("80mm") : paper;
  v.printCopies = _asInt(fieldValue(settings, "print_copies"), 1);
  v.showLogo = flag("show_logo", true);
  v.headerText = text("header_text");
  v.footerText = text("footer_text");
  v.showStoreName = flag("show_store_name", true);
  v.showStoreAddress = flag("show_store_address", true);
  v.showStorePhone = flag("show_store_phone", true);
  v.showCashierName = flag("show_cashier_name", true);
  v.showOrderNumber = flag("show_order_number", true);
  v.showDatetime = flag("show_datetime", true);
  v.showCustomerInfo = flag("show_customer_info", true);
  v.showItemSku = flag("show_item_sku", false);
  v.showTaxBreakdown = flag("show_tax_breakdown", false);
  // Trimmed here because the normalizing compares exactly: " USB " becomes "USB" and then
  // "System".
  v.connectionType = _normalizeConnectionType(text("connection_type").trimmed());
  v.printerName = text("printer_name");
  v.printerIp = text("printer_ip");
  v.printerPort = _asInt(fieldValue(settings, "printer_port"), 9100);
}

// Accepts the settings either wrapped in "receipt_setting" or as the bare object. The result
// refers into `answer`, which must outlive its use.
const Json& ReceiptSettingController::_settingsMapOf(const Json& answer) {
  if (!answer.is_object()) throw JsonTypeError(QStringLiteral("receipt settings: the answer is not an object"));
  if (const Json* nested = fieldValue(answer, "receipt_setting")) {
    if (!nested->is_object()) throw JsonTypeError(QStringLiteral("receipt settings: receipt_setting is not an object"));
    return *nested;
  }
  return answer;
}

void ReceiptSettingController::_applyAnswer(quint64 serial, const Json& answer) {
  // Read before the serial test, so an unreadable answer throws even when it is outdated. Example:
  // edits 4 and 5 are sent and 5 is answered first; answer 4 is then dropped, yet its patch()
  // still returns true.
  const Json& settings = _settingsMapOf(answer);
  // An older request's answer arriving late would put back values a newer edit changed.
  if (serial <= _lastApplied) return;
  // Recorded before applying, so an older answer stays shut out even if _applySettings() throws
  // halfway.
  _lastApplied = serial;
  _applySettings(settings);
}

QCoro::Task<void> ReceiptSettingController::load(QPointer<QObject> context) {
  QPointer self{this};
  _setLoading(true);
  // Taken before the request is sent, so sending order decides and not arrival order. An edit made
  // while the page loads has a higher serial and survives a late load answer.
  const quint64 serial = ++_lastRequest;
  try {
    const Json answer = co_await ReceiptSettingApi::getSetting(context);
    if (!self) co_return;
    _applyAnswer(serial, answer);
    if (context) {
      co_await _loadPaperSizes(context);
      if (!self) co_return;
    }
  } catch (...) {
    Debug::dLog(QStringLiteral("ReceiptSettingController: load failed — ") + errorText(std::current_exception()));
  }
  if (!self) co_return;
  // Reached after success and failure alike, so a failed load does not leave the page in its
  // loading state.
  _setLoading(false);
}

QCoro::Task<void> ReceiptSettingController::_loadPaperSizes(QPointer<QObject> context) {
  QPointer self{this};
  QList<ReceiptPaperSizeOption> sizes;
  try {
    sizes = co_await ReceiptSettingApi::getPaperSizes(context);
  } catch (...) {
    Debug::dLog(QStringLiteral("ReceiptSettingController: paper sizes failed — ") +
                errorText(std::current_exception()));
  }
  if (!self) co_return;
  // After a failure the list is still empty, so an earlier catalogue is dropped and the picker
  // offers the built-in codes.
  _paperSizes = std::move(sizes);
  emit paperSizesChanged();
}

QCoro::Task<bool> ReceiptSettingController::patch(QPointer<QObject> context, Json changes) {
  QPointer self{this};
  const quint64 serial = ++_lastRequest;
  try {
    const Json answer = co_await ReceiptSettingApi::patchSetting(context, std::move(changes));
    if (!self) co_return false;
    _applyAnswer(serial, answer);
    co_return true;
  } catch (...) {
    Debug::dLog(QStringLiteral("ReceiptSettingController: save failed — ") + errorText(std::current_exception()));
  }
  co_return false;
}

// ---- Printers ---------------------------------------------------------------------------------

QCoro::Task<QList<DiscoveredSystemPrinter>> ReceiptSettingController::scanSystemPrinters() {
  // Test and set happen with no wait between them, so a second call cannot slip in. The flag is
  // shared with pickAirPrintPrinter().
  if (_isScanning) co_return QList<DiscoveredSystemPrinter>();
  QPointer self{this};
  _setScanning(true);
  QList<DiscoveredSystemPrinter> printers;
  std::exception_ptr failure;
  try {
    printers = co_await receiptListSystemPrinters();
  } catch (...) {
    failure = std::current_exception();
  }
  // The failure is held back until the flag is reset; otherwise an error would leave scanning on
  // and block later scans.
  if (self) _setScanning(false);
  if (failure) std::rethrow_exception(failure);
  co_return printers;
}

QCoro::Task<std::optional<DiscoveredSystemPrinter>> ReceiptSettingController::pickAirPrintPrinter(
    QPointer<QObject> context) {
  if (_isScanning) co_return std::nullopt;
  QPointer self{this};
  _setScanning(true);
  std::optional<DiscoveredSystemPrinter> picked;
  std::exception_ptr failure;
  try {
    // The service's picker on this platform: "Select AirPrint Printer" over the listed
    // printers, centred on the window.
    const QList<DiscoveredSystemPrinter> printers = co_await receiptListSystemPrinters();
    QWidget* host = receiptPickerHost(context);
    // Scanning stays on while the dialog is open. Without a host widget no dialog appears and the
    // result is none, as for a dismissed one.
    if (host && self) picked = co_await PrinterPickDialog::pick(host, printers);
  } catch (...) {
    failure = std::current_exception();
  }
  if (self) _setScanning(false);
  if (failure) std::rethrow_exception(failure);
  co_return picked;
}

QCoro::Task<QList<DiscoveredBluetoothPrinter>> ReceiptSettingController::scanBluetoothPrinters() {
  throw ReceiptSettingStateError(kBluetoothUnavailable);
  // Never reached, but it makes this a coroutine: the exception is kept in the task and surfaces
  // when the caller awaits it, not at the call.
  co_return QList<DiscoveredBluetoothPrinter>();
}

QCoro::Task<bool> ReceiptSettingController::_savePick(QPointer<QObject> context, Json changes, QString label) {
  QPointer self{this};
  const bool saved = co_await patch(context, std::move(changes));
  if (!self) co_return saved;
  // The save stands even if the page has closed meanwhile; only the message is dropped.
  if (saved && context) UserMessages::normal(QStringLiteral("Printer set to ") + label);
  co_return saved;
}

QCoro::Task<bool> ReceiptSettingController::saveDesktopPrinterPick(QPointer<QObject> context,
                                                                   DiscoveredSystemPrinter printer) {
  // Not a coroutine itself: changes and label are built at once from the current connection type
  // and passed by value, so the task does not depend on `printer`, which ends with this call.
  return _savePick(std::move(context), desktopPrinterPickChanges(_values.connectionType, printer),
                   printer.displayLabel());
}

QCoro::Task<bool> ReceiptSettingController::savePhonePrinterPick(QPointer<QObject> context,
                                                                 DiscoveredSystemPrinter printer) {
  return _savePick(std::move(context), phonePrinterPickChanges(printer), printer.name);
}

}  // namespace tavoro
