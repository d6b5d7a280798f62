#pragma once
// "Verify Items": the page on which the user checks what was read from a supplier's receipt before
// the delivery goes into stock. It presents the review's state (`ScanDocumentReviewState`) and
// runs its operations: "Receipt Details" (supplier, reference code, notes), "Items" (the desktop
// grid with desktop chrome, else painted phone rows and "Add an item"; then the totals) and "Scan
// Result" (what the reader saw besides the lines). "Submit Restock" sits in the app bar with
// desktop chrome, else in a bottom bar (the review page's frame). The page keeps no state of its
// own and is rebuilt from the state whenever it changes; while the state is submitting every
// editing control is off.
#include <QPointer>
#include <QWidget>

#include "screens/admin/document_scan/scan_review_page.h"
#include "screens/admin/document_scan/scan_review_parts.h"

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/inventory/inventory_option_models.h"
#include "shared/scan_document/scanned_document.h"

class QLabel;

namespace tavoro {

class EditInPlaceDialogField;
class PressArea;
class ScanDocumentReviewGrid;
class ScanDocumentReviewRowList;
class ScanDocumentReviewState;
template <typename T>
class EditInPlaceSearchPickerField;

// The supplier row's text: the selected supplier's trimmed name ("Unnamed supplier" when blank),
// else the new supplier's name, else "".
QString scanDocumentSupplierText(const std::optional<InventorySupplierOption>& selected,
                                 const std::optional<ScannedSupplier>& newSupplier);
// The line under the supplier row while the scanned supplier will be created, else none.
std::optional<QString> scanDocumentSupplierCreationText(const std::optional<InventorySupplierOption>& selected,
                                                        const std::optional<ScannedSupplier>& newSupplier);

class ScanDocumentReviewScreen : public ScanReviewPage {
  Q_OBJECT
 public:
  static constexpr int labelWidth = 130;

  explicit ScanDocumentReviewScreen(ScannedDocument document, QWidget* parent = nullptr);

  // Pushes the review as a page: completes with true after a commit, false when left otherwise.
  static QCoro::Task<bool> pushPage(QWidget* context, ScannedDocument document);

  ScanDocumentReviewState* state() const { return _state; }

  // The parts, for tests and screenshots.
  EditInPlaceSearchPickerField<InventorySupplierOption>* supplierField() const { return _supplier; }
  QLabel* supplierCreationLabel() const { return _creation; }
  EditInPlaceDialogField* referenceField() const { return _notesRows.reference; }
  EditInPlaceDialogField* notesField() const { return _notesRows.notes; }
  ScanDocumentReviewGrid* grid() const;
  ScanDocumentReviewRowList* rowList() const;
  using ScanReviewPage::emptyRowsLabel;
  PressArea* addItemRow() const;
  QLabel* grandTotalLabel() const { return grandTotal(); }
  QLabel* uncostedLabel() const { return totalsNote(); }
  QLabel* lineCountLabel() const { return lineCount(); }

 protected:
  void refreshCards() override;

 private:
  QWidget* _detailsCard();
  void _refreshDetails();

  ScanDocumentReviewState* _state = nullptr;
  QString _detailsShown;  // what the details card was last given

  EditInPlaceSearchPickerField<InventorySupplierOption>* _supplier = nullptr;
  QLabel* _creation = nullptr;
  ScanReferenceNotesRows _notesRows;
};

}  // namespace tavoro
