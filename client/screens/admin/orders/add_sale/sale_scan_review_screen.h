#pragma once
// "Verify Items": the lines read from a receipt, matched, corrected and recorded as one order. The
// page presents `SaleScanReviewController` and runs its operations: the sale details card, the
// items (an editable grid under desktop chrome, painted swipe rows otherwise) with the grand total,
// the scan result, and "Record " + the record label. It keeps no state of its own and is refreshed
// from the controller whenever that changes; while the controller is submitting every control is off.
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

#include <qcoro/qcorotask.h>

#include "shared/models/customer_models.h"
#include "shared/scan_document/scanned_document.h"

class QLabel;

namespace tavoro {

class EditInPlaceDialogField;
class LineItemAddRow;
class PrimaryButton;
class ResponsiveHost;
class SaleScanReviewController;
class SaleScanReviewGrid;
class SaleScanReviewRowList;
class ScanSubmitBar;
template <typename T>
class EditInPlaceSearchPickerField;

class SaleScanReviewScreen : public QWidget {
  Q_OBJECT
 public:
  static constexpr int labelWidth = 130;

  explicit SaleScanReviewScreen(ScannedDocument document, QWidget* parent = nullptr);
  ~SaleScanReviewScreen() override;

  // Pushes the review as a page: completes with true once the order was recorded, false when the
  // page was left any other way.
  static QCoro::Task<bool> pushPage(QWidget* context, ScannedDocument document);

  SaleScanReviewController* controller() const { return _controller; }
  bool isDesktop() const;

  // The parts, for tests and screenshots.
  EditInPlaceSearchPickerField<QString>* paymentMethodField() const { return _paymentMethod; }
  EditInPlaceSearchPickerField<Customer>* customerField() const { return _customer; }
  QWidget* scannedCustomerNote() const { return _scannedNote; }
  PrimaryButton* addCustomerButton() const { return _addCustomer; }
  EditInPlaceDialogField* referenceField() const { return _reference; }
  SaleScanReviewGrid* grid() const { return _grid; }
  SaleScanReviewRowList* rowList() const { return _rows; }
  QLabel* emptyRowsLabel() const { return _emptyRows; }
  LineItemAddRow* addItemRow() const { return _addRow; }
  QLabel* grandTotalLabel() const { return _grandTotal; }
  QLabel* unmatchedLabel() const { return _unmatched; }
  QLabel* lineCountLabel() const { return _lineCount; }
  PrimaryButton* recordButton() const { return _record; }

  // The page again from the controller.
  void refresh();

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* _detailsCard();
  QWidget* _itemsCard();
  QWidget* _resultCard();
  QWidget* _phoneItems();
  QWidget* _desktopItems();
  QWidget* _bottomBar();
  void _refreshDetails();
  void _refreshItems();
  void _placeRecordButton();
  void _runSubmit();

  SaleScanReviewController* _controller = nullptr;
  QString _detailsShown;  // what the details card was last given

  EditInPlaceSearchPickerField<QString>* _paymentMethod = nullptr;
  EditInPlaceSearchPickerField<Customer>* _customer = nullptr;
  QWidget* _scannedNote = nullptr;
  PrimaryButton* _addCustomer = nullptr;
  EditInPlaceDialogField* _reference = nullptr;
  ResponsiveHost* _itemsHost = nullptr;
  SaleScanReviewGrid* _grid = nullptr;
  SaleScanReviewRowList* _rows = nullptr;
  QLabel* _emptyRows = nullptr;
  LineItemAddRow* _addRow = nullptr;
  QLabel* _grandTotal = nullptr;
  QLabel* _unmatched = nullptr;
  QLabel* _lineCount = nullptr;
  PrimaryButton* _record = nullptr;
  std::unique_ptr<ScanSubmitBar> _recordBar;
};

}  // namespace tavoro
