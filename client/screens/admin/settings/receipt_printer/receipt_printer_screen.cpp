/*
 * Registers the receipt settings page, holds its controller on a lease and shows a phone or
 * desktop layout over it. The page starts the first load itself, so the layouts just follow the
 * controller. The phone view builds its rows once, puts them in a stack beside a loading skeleton,
 * and switches between the two on the controller's loading signal. Settings changes reach the rows
 * through ReceiptPrinterRows, and the last closure registered there shows or hides the connection
 * rows. Scan and preview run as detached tasks.
 */
#include "screens/admin/settings/receipt_printer/receipt_printer_screen.h"

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/helpers/state_error.h"
#include "app/navigator/session_chrome.h"
#include "app/router/page_registry.h"
#include "screens/admin/settings/receipt_printer/receipt_preview_dialogs.h"
#include "screens/admin/settings/receipt_printer/receipt_printer_desktop_screen.h"
#include "screens/admin/settings/receipt_printer/receipt_printer_rows.h"
#include "shared/helpers/role_helper.h"
#include "screens/admin/settings/receipt_printer/receipt_preview_rules.h"
#include "screens/admin/settings/receipt_printer/receipt_setting_rules.h"
#include "shared/states/auth_state.h"
#include "widgets/shared/app_bar/app_bar.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/app_bar/app_zelka_button.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/responsive_host.h"
#include "widgets/shared/skeleton_placeholder.h"
#include "widgets/shared/toaster.h"

#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace tavoro {

namespace {

// A namespace-scope object, so it is constructed during static initialisation and hands over the
// page name together with a factory. The route is ignored because the page takes no arguments from
// it.
const PageRegistration kReceiptPrinterPage(QStringLiteral("ReceiptPrinterSettingsScreen"),
                                           [](const PageRoute&, QWidget* parent) -> QWidget* {
                                             return new ReceiptPrinterSettingsScreen(parent);
                                           });

QLabel* receiptPhoneHint(QWidget* parent) {
  auto* hint = new QLabel(QStringLiteral("Thermal (58mm/80mm): ESC/POS over Network or Bluetooth.\n"
                                         "A4 (ink) auto-print: Connection Type \u2192 System, Scan an AirPrint "
                                         "printer, enable Auto Print on Sale."),
                          parent);
  hint->setObjectName(QStringLiteral("receipt_phone_hint"));
  hint->setWordWrap(true);
  QFont font = hint->font();
  font.setPixelSize(12);
  hint->setFont(font);
  hint->setStyleSheet(QStringLiteral("color:%1;").arg(ColorsConfig::dynamicTextSecondary().name()));
  return hint;
}

}  // namespace

bool receiptPrinterShowsContentRights() {
  const AuthState* auth = Locator::instance().find<AuthState>();
  // Without an auth state or a role name the role is an empty string, which goes through the same
  // two checks. The phone view asks while it is being built and does not follow later role
  // changes.
  const QString role = auth ? auth->roleName().value_or(QString()) : QString();
  return RoleHelper::isAdmin(role) || RoleHelper::isManager(role);
}

// The lease is taken in the initialiser list, so the controller exists before the host can build a
// layout. It is a member, and members are destroyed before Qt deletes the child widgets, so a
// layout must not assume that the controller outlives it.
ReceiptPrinterSettingsScreen::ReceiptPrinterSettingsScreen(QWidget* parent)
    : QWidget(parent), _lease(Locator::instance().lease(std::make_unique<ReceiptSettingController>())) {
  setObjectName(QStringLiteral("receipt_printer_settings_screen"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  ReceiptSettingController* controller = _lease.get();
  // The phone view receives the controller as a pointer, whereas the desktop page is created
  // without arguments and works on the registered one. Both therefore share one set of settings.
  _host = new ResponsiveHost([controller] { return new ReceiptPrinterSettingsPhoneView(controller); },
                             [] { return new ReceiptPrinterSettingsScreenDesktop(); }, this);
  column->addWidget(_host);
  // The first load starts after the first frame, while the page is still there.
  QPointer<ReceiptPrinterSettingsScreen> self(this);
  // Passing the page as context drops the timer if the page is destroyed first. Loading belongs to
  // the page and not to a layout, so building another layout does not start a second load here.
  QTimer::singleShot(0, this, [self] {
    if (!self || !self->controller()) return;
    runDetached(self->controller()->load(QPointer<QObject>(self.data())), QStringLiteral("loading the receipt settings"));
  });
}

// The rows object is created in the initialiser list because _buildList() calls it, and the view
// is its parent and the context of its saves.
ReceiptPrinterSettingsPhoneView::ReceiptPrinterSettingsPhoneView(ReceiptSettingController* controller, QWidget* parent)
    : QWidget(parent), _controller(controller), _rows(new ReceiptPrinterRows(controller, this)) {
  setObjectName(QStringLiteral("receipt_printer_phone_view"));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, ColorsConfig::dynamicBackground());
  setPalette(pal);
  const bool content = receiptPrinterShowsContentRights();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  const QColor primary = ColorsConfig::dynamicPrimary();
  _previewButton = new OutlineButton(QStringLiteral("Preview"), [this] { _showPreview(); }, this);
  _previewButton->setObjectName(QStringLiteral("receipt_preview_button"));
  _previewButton->setLeadingIcon(AppIcon::visibility);
  auto* zelka = new AppZelkaButton(primary);
  SessionChrome::follow(zelka, Locator::instance().find<AuthState>());
  auto* bar = new AppBar(new AppBarTitle(QStringLiteral("Receipt & Printer"),
                                         content ? QStringLiteral("Paper, content, Network & Bluetooth")
                                                 : QStringLiteral("Paper size and printer connection")),
                         {_previewButton, zelka}, primary, this);
  bar->setObjectName(QStringLiteral("receipt_printer_app_bar"));
  column->addWidget(bar);

  _stack = new QStackedWidget(this);
  // The list is built even while the settings are loading, so its rows already follow the
  // controller and take the loaded values behind the skeleton.
  QWidget* list = _buildList();
  // While loading the page shows the shape of its first cards.
  auto* sample = new QWidget();
  auto* sampleColumn = new QVBoxLayout(sample);
  sampleColumn->setContentsMargins(16, 16, 16, 16);
  for (const QString& title : {QStringLiteral("Paper & Printing"), QStringLiteral("Printer Connection")}) {
    auto* rows = new QWidget();
    auto* rowsColumn = new QVBoxLayout(rows);
    // Each of the two sample cards gets the same three lines, such as "Paper Size        80mm".
    // The value is filler for the width and is not read from the controller.
    for (const QString& label : {QStringLiteral("Paper Size"), QStringLiteral("Enable Printing"),
                                 QStringLiteral("Print Copies")})
      rowsColumn->addWidget(new QLabel(label + QStringLiteral("        80mm"), rows));
    sampleColumn->addWidget(new SectionCard(rows, {.title = title}, sample));
  }
  sampleColumn->addStretch(1);
  auto* skeleton = new SkeletonPlaceholder(sample, _stack);
  skeleton->setObjectName(QStringLiteral("receipt_printer_skeleton"));
  // The order of these two calls fixes the indexes that applyLoading uses: 0 is the list and 1 is
  // the skeleton.
  _stack->addWidget(list);
  _stack->addWidget(skeleton);
  column->addWidget(_stack, 1);
  auto applyLoading = [this](bool loading) { _stack->setCurrentIndex(loading ? 1 : 0); };
  // Set once by hand because the signal reports just later changes, and this view may be created
  // before, during or after a load.
  applyLoading(controller->isLoading());
  connect(controller, &ReceiptSettingController::loadingChanged, this, applyLoading);
  // Scanning is not a stored setting and has its own signal; without this connection the Scan
  // button would not show that a scan has started or ended.
  connect(controller, &ReceiptSettingController::scanningChanged, this, [this] { _refreshConnection(); });
}

QWidget* ReceiptPrinterSettingsPhoneView::_buildList() {
  const bool content = receiptPrinterShowsContentRights();
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("receipt_printer_list"));
  scroll->setAccessibleName(QStringLiteral("Receipt settings"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* inner = new QWidget(scroll);
  auto* column = new QVBoxLayout(inner);
  column->setContentsMargins(16, 16, 16, 24);
  column->setSpacing(16);

  auto card = [inner](QWidget* body, const QString& title, QWidget* trailing = nullptr) {
    auto* c = new SectionCard(body, {.title = title, .trailing = trailing}, inner);
    c->setObjectName(QStringLiteral("receipt_card_") + title);
    return c;
  };
  column->addWidget(card(ReceiptPrinterRows::rowsBody(_rows->paperAndPrintingRows(), inner),
                         QStringLiteral("Paper & Printing")));
  // Without content rights these cards are not created at all, so no refresh closures are
  // registered for them either.
  if (content) {
    column->addWidget(card(_rows->richTextEditor(QStringLiteral("header_text"),
                                                 QStringLiteral("Header content shown at the top of the receipt")),
                           QStringLiteral("Receipt Header")));
    column->addWidget(card(_rows->richTextEditor(QStringLiteral("footer_text"),
                                                 QStringLiteral("e.g. Thank you for your purchase!")),
                           QStringLiteral("Receipt Footer")));
    column->addWidget(card(ReceiptPrinterRows::rowsBody(_rows->contentSwitchRows(), inner),
                           QStringLiteral("Layout & Content")));
  }

  QPointer<ReceiptSettingController> c = _controller;
  // The rows for all connection types are built once, and _refreshConnection() picks the visible
  // ones. The type row is placed first because it is never hidden and the first row of a body has
  // no divider.
  QWidget* typeRow = _rows->connectionTypeRow(availablePrinterConnectionTypes());
  // There are two rows for the printer name: this read-only one for a system connection, where the
  // name comes from the scan, and the editor below for the other types.
  _plainName = _rows->plainRow(QStringLiteral("Printer Name"), [c] { return c ? c->values().printerName : QString(); },
                               QStringLiteral("Use Scan to select an AirPrint printer"));
  _nameEditor = _rows->printerNameEditorRow(QStringLiteral("e.g. Counter Printer"));
  _ipRow = _rows->printerIpRow();
  _portRow = _rows->printerPortRow();
  _deviceRow = _rows->plainRow(QStringLiteral("Device Address"), [c] { return c ? c->bluetoothMac() : QString(); },
                               QStringLiteral("Use Scan to select a printer"));
  _urlRow = _rows->plainRow(QStringLiteral("AirPrint URL"), [c] { return c ? c->airPrintUrl() : QString(); },
                            QStringLiteral("Use Scan to select a printer"));
  _scanButton = new OutlineButton(QStringLiteral("Scan"), [this] { _scan(); }, inner);
  _scanButton->setObjectName(QStringLiteral("receipt_scan_button"));
  column->addWidget(card(ReceiptPrinterRows::rowsBody({typeRow, _plainName, _nameEditor, _ipRow, _portRow, _deviceRow,
                                                       _urlRow},
                                                      inner),
                         QStringLiteral("Printer Connection"), _scanButton));
  // Has to come after the rows, the Scan button and rowsBody(), because follow() runs the closure
  // at once and setRowShown() needs the dividers to be attached. Registered last, it also runs
  // after the rows have taken their new values.
  _rows->follow([this] { _refreshConnection(); });
  column->addWidget(receiptPhoneHint(inner));
  column->addStretch(1);
  scroll->setWidget(inner);
  return scroll;
}

// Shows the rows that fit the connection type. Network gives name editor, IP and port, without
// Scan. Bluetooth gives name editor, device address and Scan with the search icon. System gives
// the read-only name, the AirPrint URL and Scan with the print icon.
void ReceiptPrinterSettingsPhoneView::_refreshConnection() {
  if (!_controller || !_scanButton) return;
  const bool system = _controller->isSystemConnection();
  const bool bluetooth = _controller->isBluetoothConnection();
  const bool network = _controller->isNetworkConnection();
  ReceiptPrinterRows::setRowShown(_plainName, system);
  // Tied to "not system" rather than to the two other types, so exactly one of the two name rows
  // is shown whatever the type is.
  ReceiptPrinterRows::setRowShown(_nameEditor, !system);
  ReceiptPrinterRows::setRowShown(_ipRow, network);
  ReceiptPrinterRows::setRowShown(_portRow, network);
  ReceiptPrinterRows::setRowShown(_deviceRow, bluetooth);
  ReceiptPrinterRows::setRowShown(_urlRow, system);
  _scanButton->setVisible(system || bluetooth);
  _scanButton->setLeadingIcon(bluetooth ? AppIcon::search : AppIcon::print);
  // The loading look and the enabled state both come from the controller, so a button built during
  // a scan starts out busy and disabled.
  _scanButton->setLoading(_controller->isScanning());
  _scanButton->setEnabled(!_controller->isScanning());
}

void ReceiptPrinterSettingsPhoneView::_showPreview() {
  // While loading, the controller may not hold the stored settings yet, so no preview is opened.
  if (!_controller || _controller->isLoading()) return;
  runDetached(showReceiptPreviewDialog(QPointer<QWidget>(this), _controller->currentSettings()),
              QStringLiteral("showing the receipt preview"));
}

void ReceiptPrinterSettingsPhoneView::_scan() {
  if (!_controller || _controller->isScanning()) return;
  QPointer<ReceiptPrinterSettingsPhoneView> self(this);
  // The Scan button is hidden for a network connection, so from the button the other branch is
  // reached with Bluetooth.
  if (_controller->isSystemConnection())
    runDetached(_scanAndPickAirPrint(self), QStringLiteral("picking an AirPrint printer"));
  else
    runDetached(_scanAndPickBluetooth(self), QStringLiteral("scanning Bluetooth printers"));
}

// Static, with the view passed as a QPointer: the view may be destroyed while the picker is open,
// and a member coroutine would then go on with a dangling this.
QCoro::Task<void> ReceiptPrinterSettingsPhoneView::_scanAndPickAirPrint(QPointer<ReceiptPrinterSettingsPhoneView> self) {
  if (!self || !self->_controller || self->_controller->isScanning()) co_return;
  // Kept in its own guarded pointer so that the controller can be used and checked without going
  // through a view that may have gone.
  QPointer<ReceiptSettingController> controller = self->_controller;
  std::optional<DiscoveredSystemPrinter> printer;
  try {
    printer = co_await controller->pickAirPrintPrinter(QPointer<QObject>(self.data()));
  } catch (...) {
    Toaster::error(receiptScanFailureText(failureTextForm(std::current_exception()),
                                          QStringLiteral("Could not open AirPrint picker")));
    co_return;
  }
  // The pointers are checked again because either object may have disappeared during the await. An
  // empty optional means there is no printer to save, and the settings stay as they are.
  if (!self || !controller || !printer) co_return;
  // "Printer set to …" follows a save that succeeded (the controller shows it).
  co_await controller->savePhonePrinterPick(QPointer<QObject>(self.data()), *printer);
}

QCoro::Task<void> ReceiptPrinterSettingsPhoneView::_scanAndPickBluetooth(QPointer<ReceiptPrinterSettingsPhoneView> self) {
  // The scanning check in _scan() is repeated here, so the coroutine also keeps to one scan at a
  // time when it is started some other way.
  if (!self || !self->_controller || self->_controller->isScanning()) co_return;
  QPointer<ReceiptSettingController> controller = self->_controller;
  try {
    // No result is taken from the scan and nothing after it touches the view, so the pointers need
    // no second check. A failure becomes an error toast, and the exception does not leave the
    // task.
    co_await controller->scanBluetoothPrinters();
  } catch (...) {
    Toaster::error(receiptScanFailureText(failureTextForm(std::current_exception()),
                                          QStringLiteral("Could not scan Bluetooth printers")));
  }
}

}  // namespace tavoro
