#pragma once
// "Verify Items": the page on which the user checks what was read from a supplier's receipt before
// the delivery goes into stock. It presents the review's state (`ScanDocumentReviewState`) and
// runs its operations: "Receipt Details" (supplier, reference code, notes), "Items" (the desktop
// grid with desktop chrome, else painted phone rows and "Add an item"; then the totals) and "Scan
// Result" (what the reader saw besides the lines). "Submit Restock" sits in the app bar with
// desktop chrome, else in a bottom bar. The page keeps no state of its own and is rebuilt from the
// state whenever it changes; while the state is submitting every editing control is off.
#include <QPointer>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/inventory/inventory_option_models.h"
#include "shared/scan_document/scanned_document.h"

class QLabel;

namespace tavoro {

class AppBarPrimaryAction;
class EditInPlaceDialogField;
class PressArea;
class PrimaryButton;
class ResponsiveHost;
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

class ScanDocumentReviewScreen : public QWidget {
  Q_OBJECT
 public:
  static constexpr int labelWidth = 130;

  explicit ScanDocumentReviewScreen(ScannedDocument document, QWidget* parent = nullptr);

  // Pushes the review as a page: completes with true after a commit, false when left otherwise.
  static QCoro::Task<bool> pushPage(QWidget* context, ScannedDocument document);

  ScanDocumentReviewState* state() const { return _state; }
  bool isDesktop() const;

  // The parts, for tests and screenshots.
  EditInPlaceSearchPickerField<InventorySupplierOption>* supplierField() const { return _supplier; }
  QLabel* supplierCreationLabel() const { return _creation; }
  EditInPlaceDialogField* referenceField() const { return _reference; }
  EditInPlaceDialogField* notesField() const { return _notes; }
  ScanDocumentReviewGrid* grid() const { return _grid; }
  ScanDocumentReviewRowList* rowList() const { return _rows; }
  QLabel* emptyRowsLabel() const { return _emptyRows; }
  PressArea* addItemRow() const { return _addRow; }
  QLabel* grandTotalLabel() const { return _grandTotal; }
  QLabel* uncostedLabel() const { return _uncosted; }
  QLabel* lineCountLabel() const { return _lineCount; }
  AppBarPrimaryAction* appBarSubmit() const { return _appBarSubmit; }
  PrimaryButton* bottomSubmit() const { return _bottomSubmit; }
  QWidget* bottomBar() const { return _bottomBar; }
  // The submit control of the current layout.
  PrimaryButton* submitControl() const;

  // The page again from the state.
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
  void _refreshDetails();
  void _refreshItems();
  void _placeSubmit();
  void _runSubmit();

  ScanDocumentReviewState* _state = nullptr;
  QString _detailsShown;  // what the details card was last given

  EditInPlaceSearchPickerField<InventorySupplierOption>* _supplier = nullptr;
  QLabel* _creation = nullptr;
  EditInPlaceDialogField* _reference = nullptr;
  EditInPlaceDialogField* _notes = nullptr;
  ResponsiveHost* _itemsHost = nullptr;
  ScanDocumentReviewGrid* _grid = nullptr;
  ScanDocumentReviewRowList* _rows = nullptr;
  QLabel* _emptyRows = nullptr;
  PressArea* _addRow = nullptr;
  QLabel* _grandTotal = nullptr;
  QLabel* _uncosted = nullptr;
  QLabel* _lineCount = nullptr;
  AppBarPrimaryAction* _appBarSubmit = nullptr;
  PrimaryButton* _bottomSubmit = nullptr;
  QWidget* _bottomBar = nullptr;
};

}  // namespace tavoro
