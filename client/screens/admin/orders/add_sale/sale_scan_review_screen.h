#pragma once
// "Verify Items": the lines read from a receipt, matched, corrected and recorded as one order. The
// page presents `SaleScanReviewController` and runs its operations: the sale details card, the
// items (an editable grid under desktop chrome, painted swipe rows otherwise) with the grand total,
// the scan result, and "Record " + the record label. It keeps no state of its own and is refreshed
// from the controller whenever that changes; while the controller is submitting every control is off.
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "screens/admin/document_scan/scan_review_page.h"

#include "shared/models/customer_models.h"
#include "shared/scan_document/scanned_document.h"

class QLabel;

namespace tavoro {

class EditInPlaceDialogField;
class SaleScanReviewController;
class SaleScanReviewGrid;
class SaleScanReviewRowList;
template <typename T>
class EditInPlaceSearchPickerField;

class SaleScanReviewScreen : public ScanReviewPage {
  Q_OBJECT
 public:
  static constexpr int labelWidth = 130;

  explicit SaleScanReviewScreen(ScannedDocument document, QWidget* parent = nullptr);
  ~SaleScanReviewScreen() override;

  // Pushes the review as a page: completes with true once the order was recorded, false when the
  // page was left any other way.
  static QCoro::Task<bool> pushPage(QWidget* context, ScannedDocument document);

  SaleScanReviewController* controller() const { return _controller; }

  // The parts, for tests and screenshots.
  EditInPlaceSearchPickerField<QString>* paymentMethodField() const { return _paymentMethod; }
  EditInPlaceSearchPickerField<Customer>* customerField() const { return _customer; }
  QWidget* scannedCustomerNote() const { return _scannedNote; }
  PrimaryButton* addCustomerButton() const { return _addCustomer; }
  EditInPlaceDialogField* referenceField() const { return _reference; }
  SaleScanReviewGrid* grid() const;
  SaleScanReviewRowList* rowList() const;
  using ScanReviewPage::emptyRowsLabel;
  LineItemAddRow* addItemRow() const { return addRowButton(); }
  QLabel* grandTotalLabel() const { return grandTotal(); }
  QLabel* unmatchedLabel() const { return totalsNote(); }
  QLabel* lineCountLabel() const { return lineCount(); }
  PrimaryButton* recordButton() const { return bottomSubmit(); }

 protected:
  void refreshCards() override;

 private:
  QWidget* _detailsCard();
  void _refreshDetails();

  SaleScanReviewController* _controller = nullptr;
  QString _detailsShown;  // what the details card was last given

  EditInPlaceSearchPickerField<QString>* _paymentMethod = nullptr;
  EditInPlaceSearchPickerField<Customer>* _customer = nullptr;
  QWidget* _scannedNote = nullptr;
  PrimaryButton* _addCustomer = nullptr;
  EditInPlaceDialogField* _reference = nullptr;
};

}  // namespace tavoro
