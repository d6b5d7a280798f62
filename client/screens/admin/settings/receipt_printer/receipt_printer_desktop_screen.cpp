#include "screens/admin/settings/receipt_printer/receipt_printer_desktop_screen.h"

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/helpers/state_error.h"
#include "app/navigator/session_chrome.h"
#include "locator.h"
#include "screens/admin/settings/receipt_printer/receipt_preview_dialogs.h"
#include "screens/admin/settings/receipt_printer/receipt_printer_rows.h"
#include "screens/admin/settings/receipt_printer/receipt_printer_screen.h"
#include "screens/admin/settings/receipt_printer/receipt_setting_controller.h"
#include "screens/admin/settings/receipt_printer/receipt_preview_rules.h"
#include "shared/states/auth_state.h"
#include "widgets/shared/app_bar/app_bar.h"
#include "widgets/shared/app_bar/app_bar_breadcrumb.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/app_bar/app_refresh_action.h"
#include "widgets/shared/app_bar/app_zelka_button.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/forms/search_picker_sheet.h"
#include "widgets/shared/navigation/vertical_section_nav.h"
#include "widgets/shared/skeleton_placeholder.h"
#include "widgets/shared/toaster.h"

#include <QScrollArea>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tavoro {

namespace {

QCoro::Task<void> receiptDesktopRefresh(QPointer<ReceiptSettingController> controller, QPointer<QWidget> view) {
  if (!controller) co_return;
  co_await controller->load(QPointer<QObject>(view.data()));
}

QWidget* receiptDesktopSkeleton(QWidget* parent) {
  auto* sample = new QWidget();
  auto* column = new QVBoxLayout(sample);
  column->setContentsMargins(20, 20, 20, 20);
  auto* rows = new QWidget();
  auto* rowsColumn = new QVBoxLayout(rows);
  for (const QString& label : {QStringLiteral("Paper Size"), QStringLiteral("Enable Printing"),
                               QStringLiteral("Auto Print on Sale"), QStringLiteral("Print Copies")})
    rowsColumn->addWidget(new QLabel(label + QStringLiteral("            80mm"), rows));
  column->addWidget(new SectionCard(rows, {.title = QStringLiteral("Paper & Printing")}, sample));
  column->addStretch(1);
  auto* skeleton = new SkeletonPlaceholder(sample, parent);
  skeleton->setObjectName(QStringLiteral("receipt_printer_skeleton"));
  return skeleton;
}

}  // namespace

ReceiptPrinterSettingsScreenDesktop::ReceiptPrinterSettingsScreenDesktop(QWidget* parent)
    : QWidget(parent), _controller(Locator::instance().find<ReceiptSettingController>()) {
  setObjectName(QStringLiteral("receipt_printer_desktop_view"));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, ColorsConfig::dynamicBackground());
  setPalette(pal);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  const bool content = receiptPrinterShowsContentRights();
  const QColor primary = ColorsConfig::dynamicPrimary();

  _previewButton = new OutlineButton(QStringLiteral("Preview"), [this] { _showPreview(); }, this);
  _previewButton->setObjectName(QStringLiteral("receipt_preview_button"));
  _previewButton->setLeadingIcon(AppIcon::visibility);
  QPointer<ReceiptSettingController> controller = _controller;
  QPointer<QWidget> view(this);
  auto* refresh = new AppRefreshAction([controller, view] { return receiptDesktopRefresh(controller, view); }, primary);
  refresh->setObjectName(QStringLiteral("receipt_refresh_action"));
  AuthState* auth = Locator::instance().find<AuthState>();
  auto* zelka = new AppZelkaButton(primary);
  SessionChrome::follow(zelka, auth);
  auto* bar = new AppBar(new AppBarTitle(QStringLiteral("Receipt & Printer"),
                                         content ? QStringLiteral("Paper size, receipt content, and printer connection")
                                                 : QStringLiteral("Paper size and printer connection")),
                         {_previewButton, refresh, zelka}, primary, this);
  column->addWidget(bar);

  _stack = new QStackedWidget(this);
  if (_controller) {
    _rows = new ReceiptPrinterRows(_controller, this);
    _stack->addWidget(_buildContent());
    _stack->addWidget(receiptDesktopSkeleton(_stack));
    auto applyLoading = [this](bool loading) { _stack->setCurrentIndex(loading ? 1 : 0); };
    applyLoading(_controller->isLoading());
    connect(_controller, &ReceiptSettingController::loadingChanged, this, applyLoading);
    connect(_controller, &ReceiptSettingController::scanningChanged, this, [this] { _refreshConnection(); });
  }
  column->addWidget(_stack, 1);

  auto* crumbs = new AppBreadcrumb({BreadcrumbItem{QStringLiteral("Settings"), {}},
                                    BreadcrumbItem{QStringLiteral("Receipt & Printer"), {}}},
                                   this);
  SessionChrome::follow(crumbs, auth);
  column->addWidget(crumbs);
}

QWidget* ReceiptPrinterSettingsScreenDesktop::_buildContent() {
  const bool content = receiptPrinterShowsContentRights();
  auto card = [this](QWidget* body, const QString& title, QWidget* trailing = nullptr) {
    auto* c = new SectionCard(body, {.title = title, .trailing = trailing}, this);
    c->setObjectName(QStringLiteral("receipt_card_") + title);
    return c;
  };
  std::vector<VerticalSectionNavItem> sections;
  sections.push_back({QStringLiteral("paper"), QStringLiteral("Paper & Printing"), AppIcon::print,
                      VerticalSectionNavTone::normal,
                      card(ReceiptPrinterRows::rowsBody(_rows->paperAndPrintingRows(), this),
                           QStringLiteral("Paper & Printing"))});
  if (content) {
    sections.push_back({QStringLiteral("header"), QStringLiteral("Receipt Header"), AppIcon::formatAlignCenter,
                        VerticalSectionNavTone::normal,
                        card(_rows->richTextEditor(QStringLiteral("header_text"),
                                                   QStringLiteral("Header content shown at the top of the receipt")),
                             QStringLiteral("Receipt Header"))});
    sections.push_back({QStringLiteral("footer"), QStringLiteral("Receipt Footer"), AppIcon::formatAlignJustify,
                        VerticalSectionNavTone::normal,
                        card(_rows->richTextEditor(QStringLiteral("footer_text"),
                                                   QStringLiteral("e.g. Thank you for your purchase!")),
                             QStringLiteral("Receipt Footer"))});
    sections.push_back({QStringLiteral("layout"), QStringLiteral("Layout & Content"), AppIcon::receiptLong,
                        VerticalSectionNavTone::normal,
                        card(ReceiptPrinterRows::rowsBody(_rows->contentSwitchRows(), this),
                             QStringLiteral("Receipt Layout & Content"))});
  }
  QWidget* typeRow = _rows->connectionTypeRow(desktopPrinterConnectionTypes());
  QWidget* nameRow = _rows->printerNameEditorRow(QStringLiteral("e.g. Receipt Printer"));
  _ipRow = _rows->printerIpRow();
  _portRow = _rows->printerPortRow();
  auto* hint = new QLabel(QStringLiteral("Thermal preview print uses ESC/POS to this IP and port (usually 9100). "
                                         "System printers use Scan Printers + PDF."),
                          this);
  hint->setObjectName(QStringLiteral("receipt_network_hint"));
  hint->setWordWrap(true);
  hint->setContentsMargins(16, 4, 16, 10);
  QFont font = hint->font();
  font.setPixelSize(12);
  hint->setFont(font);
  hint->setStyleSheet(QStringLiteral("color:%1;").arg(ColorsConfig::dynamicTextSecondary().name()));
  _networkHint = hint;
  _scanButton = new OutlineButton(QStringLiteral("Scan Printers"), [this] { _scan(); }, this);
  _scanButton->setObjectName(QStringLiteral("receipt_scan_printers_button"));
  _scanButton->setLeadingIcon(AppIcon::search);
  auto* printerBody = ReceiptPrinterRows::rowsBody({typeRow, nameRow, _ipRow, _portRow}, this);
  printerBody->layout()->addWidget(hint);
  sections.push_back({QStringLiteral("printer"), QStringLiteral("Printer Connection"), AppIcon::settings,
                      VerticalSectionNavTone::normal,
                      card(printerBody, QStringLiteral("Printer Connection"), _scanButton)});
  _rows->follow([this] { _refreshConnection(); });
  _nav = new VerticalSectionNav(std::move(sections), this);
  _nav->sectionList()->setAccessibleName(QStringLiteral("Receipt settings"));
  _nav->setObjectName(QStringLiteral("receipt_printer_sections"));
  return _nav;
}

void ReceiptPrinterSettingsScreenDesktop::_refreshConnection() {
  if (!_controller || !_scanButton) return;
  const bool network = _controller->isNetworkConnection();
  ReceiptPrinterRows::setRowShown(_ipRow, network);
  ReceiptPrinterRows::setRowShown(_portRow, network);
  _networkHint->setVisible(network);
  _scanButton->setLoading(_controller->isScanning());
  _scanButton->setEnabled(!_controller->isScanning());
}

void ReceiptPrinterSettingsScreenDesktop::_showPreview() {
  if (!_controller || _controller->isLoading()) return;
  runDetached(showReceiptPreviewDialogDesktop(QPointer<QWidget>(this), _controller),
              QStringLiteral("showing the desktop receipt preview"));
}

void ReceiptPrinterSettingsScreenDesktop::_scan() {
  if (!_controller || _controller->isScanning()) return;
  runDetached(_scanAndPickPrinter(QPointer<ReceiptPrinterSettingsScreenDesktop>(this)),
              QStringLiteral("scanning system printers"));
}

QCoro::Task<void> ReceiptPrinterSettingsScreenDesktop::_scanAndPickPrinter(
    QPointer<ReceiptPrinterSettingsScreenDesktop> self) {
  if (!self || !self->_controller || self->_controller->isScanning()) co_return;
  QPointer<ReceiptSettingController> controller = self->_controller;
  QList<DiscoveredSystemPrinter> printers;
  try {
    printers = co_await controller->scanSystemPrinters();
  } catch (...) {
    Toaster::error(desktopScanFailureText(failureTextForm(std::current_exception())));
    co_return;
  }
  if (!self || !controller) co_return;
  if (printers.isEmpty()) {
    Toaster::error(QStringLiteral("No printers found. Add a printer in System Settings, then fully restart the app."));
    co_return;
  }
  SearchPickerOptions<DiscoveredSystemPrinter> options;
  options.items = printers;
  options.labelOf = [](const DiscoveredSystemPrinter& p) { return p.displayLabel(); };
  options.subLabelOf = [](const DiscoveredSystemPrinter& p) { return std::optional<QString>(p.statusLabel()); };
  options.title = QStringLiteral("Select Printer");
  options.hint = QStringLiteral("Search printers\u2026");
  const QString configured = controller->values().printerName.trimmed();
  for (const DiscoveredSystemPrinter& printer : printers) {
    if (printer.displayLabel() == configured || printer.url == configured) {
      options.selected = printer;
      break;
    }
  }
  const std::optional<DiscoveredSystemPrinter> chosen =
      co_await SearchPickerSheet::show<DiscoveredSystemPrinter>(self.data(), std::move(options));
  if (!self || !controller || !chosen) co_return;
  co_await controller->saveDesktopPrinterPick(QPointer<QObject>(self.data()), *chosen);
}

}  // namespace tavoro
