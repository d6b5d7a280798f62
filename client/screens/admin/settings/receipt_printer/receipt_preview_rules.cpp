#include "screens/admin/settings/receipt_printer/receipt_preview_rules.h"

#include "app/helpers/app_clock.h"
#include "locator.h"
#include "shared/helpers/format_helper.h"
#include "shared/states/auth_state.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace tavoro {

namespace {

QString previewTrimmed(const std::optional<QString>& text) { return text ? text->trimmed() : QString(); }

QString receiptWithoutLeading(QString text, const QString& prefix) {
  if (text.startsWith(prefix)) text.remove(0, prefix.size());
  return text;
}

}  // namespace

std::optional<QString> receiptPortValidationMessage(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return QStringLiteral("Required");
  bool ok = false;
  const qint64 port = trimmed.toLongLong(&ok);
  if (ok && port >= 1 && port <= 65535) return std::nullopt;
  return QStringLiteral("Must be between 1 and 65535");
}

const std::vector<ReceiptContentSwitch>& receiptContentSwitches() {
  using S = ReceiptPrintSettings;
  static const std::vector<ReceiptContentSwitch> switches{
      {QStringLiteral("Show Logo"), QStringLiteral("show_logo"), &S::showLogo},
      {QStringLiteral("Show Store Name"), QStringLiteral("show_store_name"), &S::showStoreName},
      {QStringLiteral("Show Store Address"), QStringLiteral("show_store_address"), &S::showStoreAddress},
      {QStringLiteral("Show Store Phone"), QStringLiteral("show_store_phone"), &S::showStorePhone},
      {QStringLiteral("Show Cashier Name"), QStringLiteral("show_cashier_name"), &S::showCashierName},
      {QStringLiteral("Show Order Number"), QStringLiteral("show_order_number"), &S::showOrderNumber},
      {QStringLiteral("Show Date & Time"), QStringLiteral("show_datetime"), &S::showDatetime},
      {QStringLiteral("Show Customer Info"), QStringLiteral("show_customer_info"), &S::showCustomerInfo},
      {QStringLiteral("Show Item SKU"), QStringLiteral("show_item_sku"), &S::showItemSku},
      {QStringLiteral("Show Tax Breakdown"), QStringLiteral("show_tax_breakdown"), &S::showTaxBreakdown},
  };
  return switches;
}

const QStringList& desktopPrinterConnectionTypes() {
  static const QStringList types{QStringLiteral("System"), QStringLiteral("USB"), QStringLiteral("Network"),
                                 QStringLiteral("Bluetooth")};
  return types;
}

ReceiptPreviewSettings ReceiptPreviewSettings::fromSettings(const ReceiptPrintSettings& settings) {
  return ReceiptPreviewSettings{settings};
}

int ReceiptPreviewSettings::paperWidth() const {
  return int(std::lround(std::clamp(paper().widthMm * 4.0, 240.0, 520.0)));
}

ReceiptPrintSettings ReceiptPreviewSettings::escPosRecord() const {
  ReceiptPrintSettings record = values;
  record.enableReceiptPrinting = true;
  record.autoPrintOnSale = false;
  return record;
}

bool receiptPreviewIsNarrow(const ReceiptPaperSizeOption& paper) { return paper.widthMm < 70; }

int phoneReceiptPaperWidth(const ReceiptPaperSizeOption& paper) {
  return int(std::lround(std::clamp(paper.widthMm * 3.75, 240.0, 420.0)));
}

const QList<ReceiptSampleItem>& ReceiptSampleData::items() {
  static const QList<ReceiptSampleItem> sample{
      {QStringLiteral("Sample Product A"), QStringLiteral("SKU-001"), 2, 150.00},
      {QStringLiteral("Sample Product B"), QStringLiteral("SKU-002"), 1, 299.50},
      {QStringLiteral("Sample Product C"), QStringLiteral("SKU-003"), 3, 45.00},
  };
  return sample;
}

double ReceiptSampleData::subtotal() {
  double sum = 0;
  for (const ReceiptSampleItem& item : items()) sum += item.amount();
  return sum;
}

double ReceiptSampleData::tax() { return subtotal() * 0.12; }

double ReceiptSampleData::total() { return subtotal() + tax(); }

ReceiptSampleData ReceiptSampleData::fromAuth(bool companyTime) {
  ReceiptSampleData data;
  const AuthState* auth = Locator::instance().find<AuthState>();
  const std::optional<Store> store = auth ? auth->selectedStore() : std::nullopt;
  const std::optional<User> user = auth ? auth->user() : std::nullopt;
  std::optional<Company> company;
  if (store && store->company) company = store->company;
  else if (user && user->company) company = user->company;

  if (const QString name = previewTrimmed(store ? store->name : std::nullopt); !name.isEmpty())
    data.storeName = name;
  else if (const QString companyName = previewTrimmed(company ? company->name : std::nullopt); !companyName.isEmpty())
    data.storeName = companyName;
  if (const QString address = previewTrimmed(store ? store->address : std::nullopt); !address.isEmpty())
    data.address = address;
  else
    data.address = previewTrimmed(company ? company->address : std::nullopt);
  data.phone = previewTrimmed(company ? company->phone : std::nullopt);
  if (user) {
    if (const QString full = user->getFullName().trimmed(); !full.isEmpty()) data.cashierName = full;
    else if (const QString username = previewTrimmed(user->username); !username.isEmpty()) data.cashierName = username;
  }
  if (company) data.logoUrl = company->logo;
  const QDateTime now = AppClock::now();
  data.dateText = companyTime ? FormatHelper::dateTimeDetail(now)
                              : QLocale(QLocale::English, QLocale::UnitedStates)
                                    .toString(now.toLocalTime(), QStringLiteral("MMM d, yyyy \u00B7 h:mm AP"));
  return data;
}

std::optional<SystemPrinter> resolveConfiguredPrinter(const QList<SystemPrinter>& printers, const QString& name) {
  for (const SystemPrinter& printer : printers)
    if (printer.name == name || printer.url == name) return printer;
  const QString lowered = name.toLower();
  for (const SystemPrinter& printer : printers)
    if (printer.name.toLower() == lowered) return printer;
  return std::nullopt;
}

QString receiptScanFailureText(const QString& textForm, const QString& fallback) {
  QString text = receiptWithoutLeading(textForm, QStringLiteral("Exception: ")).trimmed();
  if (text.isEmpty()) return fallback;
  return receiptWithoutLeading(text, QStringLiteral("Bad state: "));
}

QString desktopScanFailureText(const QString& textForm) {
  const QString text = receiptWithoutLeading(textForm, QStringLiteral("Exception: ")).trimmed();
  if (text.isEmpty()) return QStringLiteral("Could not scan printers on this device");
  return QStringLiteral("Could not scan printers: ") + text;
}

}  // namespace tavoro
