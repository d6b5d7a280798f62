#pragma once
// The page of "/settings/receipt-printer": it owns the receipt settings controller (registered
// by type while the page lives), loads it after its first frame, and shows the phone layout or,
// with desktop chrome, ReceiptPrinterSettingsScreenDesktop, both over the same controller.
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "locator.h"
#include "screens/admin/settings/receipt_printer/receipt_setting_controller.h"

class QStackedWidget;

namespace tavoro {

class OutlineButton;
class ReceiptPrinterRows;
class ResponsiveHost;

// Admins and managers also edit the header, the footer and the content switches.
bool receiptPrinterShowsContentRights();

class ReceiptPrinterSettingsScreen : public QWidget {
  Q_OBJECT
 public:
  explicit ReceiptPrinterSettingsScreen(QWidget* parent = nullptr);

  ReceiptSettingController* controller() const { return _lease.get(); }
  ResponsiveHost* host() const { return _host; }

 private:
  Locator::Lease<ReceiptSettingController> _lease;
  ResponsiveHost* _host;
};

// The phone and tablet layout: an app bar and one scrolling list of cards.
class ReceiptPrinterSettingsPhoneView : public QWidget {
  Q_OBJECT
 public:
  ReceiptPrinterSettingsPhoneView(ReceiptSettingController* controller, QWidget* parent = nullptr);

  OutlineButton* previewButton() const { return _previewButton; }
  OutlineButton* scanButton() const { return _scanButton; }

  void _showPreview();
  void _scan();

 private:
  static QCoro::Task<void> _scanAndPickAirPrint(QPointer<ReceiptPrinterSettingsPhoneView> self);
  static QCoro::Task<void> _scanAndPickBluetooth(QPointer<ReceiptPrinterSettingsPhoneView> self);
  QWidget* _buildList();
  void _refreshConnection();

  QPointer<ReceiptSettingController> _controller;
  ReceiptPrinterRows* _rows;
  QStackedWidget* _stack;
  OutlineButton* _previewButton;
  OutlineButton* _scanButton = nullptr;
  QWidget* _plainName = nullptr;
  QWidget* _nameEditor = nullptr;
  QWidget* _ipRow = nullptr;
  QWidget* _portRow = nullptr;
  QWidget* _deviceRow = nullptr;
  QWidget* _urlRow = nullptr;
};

}  // namespace tavoro
