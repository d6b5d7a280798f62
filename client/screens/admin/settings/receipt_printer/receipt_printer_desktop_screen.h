#pragma once
// The desktop layout of the receipt and printer settings page: the section page of the settings
// screens over the controller that the route page registered. It creates and removes nothing and
// loads only through its Refresh action.
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

class QStackedWidget;

namespace tavoro {

class OutlineButton;
class ReceiptPrinterRows;
class ReceiptSettingController;
class VerticalSectionNav;

class ReceiptPrinterSettingsScreenDesktop : public QWidget {
  Q_OBJECT
 public:
  explicit ReceiptPrinterSettingsScreenDesktop(QWidget* parent = nullptr);

  OutlineButton* previewButton() const { return _previewButton; }
  OutlineButton* scanButton() const { return _scanButton; }
  VerticalSectionNav* sections() const { return _nav; }

  void _showPreview();
  void _scan();

 private:
  static QCoro::Task<void> _scanAndPickPrinter(QPointer<ReceiptPrinterSettingsScreenDesktop> self);
  QWidget* _buildContent();
  void _refreshConnection();

  QPointer<ReceiptSettingController> _controller;
  ReceiptPrinterRows* _rows = nullptr;
  QStackedWidget* _stack = nullptr;
  VerticalSectionNav* _nav = nullptr;
  OutlineButton* _previewButton = nullptr;
  OutlineButton* _scanButton = nullptr;
  QWidget* _ipRow = nullptr;
  QWidget* _portRow = nullptr;
  QWidget* _networkHint = nullptr;
};

}  // namespace tavoro
