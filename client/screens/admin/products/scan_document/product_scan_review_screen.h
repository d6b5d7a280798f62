#pragma once
// The page on which the user checks and corrects the lines read from a document before new
// catalogue products are made of them: "Document Details" (reference code, notes), "Items" (the
// desktop grid with desktop chrome, else painted rows with an edit sheet; the summary of what will
// be created), "Scan Result" (what the reader saw) and "Add Products". That button groups the lines
// into products, opens the details step (`ProductScanDetailsScreen`), asks for a last confirmation
// and commits every product in one request; the page then closes with true. Nothing here receives
// stock: a line's quantity and cost are never sent.
//
// The page turns the document's lines into shared objects when it opens (every matched variant
// cleared): the groups, the details step and the edit sheet all point at them, so what a later page
// changes shows here when the user comes back. Rows are told apart by object, never by content.
#include <QAbstractListModel>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/document_scan/scan_review_controller.h"
#include "screens/admin/document_scan/scan_review_page.h"
#include "screens/admin/document_scan/scan_review_parts.h"
#include "screens/admin/document_scan/scan_review_rows.h"
#include "screens/admin/products/product_option_models.h"
#include "screens/admin/products/scan_document/product_scan_review_grid.h"
#include "shared/lists/paginated_list_model.h"
#include "shared/scan_document/scanned_product_group.h"

class QLabel;

namespace tavoro {

class EditableTable;
class SwipeRemoveListView;

// What the edit sheet closes with: the texts as typed (trimmed) and whether "Remove product" was
// pressed.
struct ScanItemEdit {
  QString product;
  QString variant;
  QString price;
  bool remove = false;
};

// The phone rows on the review's rows (`ScanReviewRowList`), keyed by position
// ("product_scan_review_row_<i>"): the product, or "Tap to name this product" muted; the variant,
// brand, category and unit under it on up to two lines; the price, or the "No price" mark in the
// warning red. Its own roles: the price text, whether there is a price, whether the line is named.
class ProductScanReviewRowModel : public ScanReviewRowModel {
  Q_OBJECT
 public:
  enum Role { subtitleRole = LineItemRoles::detail, priceRole = LineItemRoles::firstOwnRole + 1, pricedRole, namedRole };
  explicit ProductScanReviewRowModel(QObject* parent = nullptr);

  QVariant data(const QModelIndex& index, int role) const override;
};

// The review's state on the document scan's review base: lines that all become new products (every
// match read is cleared; nothing is matched), the reference code and notes, and the commit after
// the details step and a last confirmation. Nothing here receives stock.
class ProductScanReviewState : public ScanReviewController {
  Q_OBJECT
 public:
  ProductScanReviewState(ScannedDocument document, QWidget* page);

  ScannedLines lineList() const { return ScannedLines(_lines.begin(), _lines.end()); }
  void appendLine(ScannedLine line);
  QString referenceCode() const { return _referenceCode; }
  QString notes() const { return _notes; }
  // Trimmed; the page shows them again.
  void setReferenceCode(const QString& text);
  void setNotes(const QString& text);
  // A line's fields were written in place: the page shows them again.
  void lineEdited(const ScannedLine& line) { _touchLine(line); }

 protected:
  // The page loads its own choice lists; there are no prices to show from the counter settings.
  void onStart() override {}
  QString noLinesText() const override;
  // A name for every line, the details step (`ProductScanDetailsScreen`), the confirmation.
  QCoro::Task<bool> prepareCommit() override;
  QCoro::Task<bool> sendCommit() override;
  // The grid's add row: Product, Variant, Brand, Category, Unit, Price; a blank product adds nothing.
  ScannedLine lineFromAddRow(const QStringList& texts) const override;
  // Products that may have been added: the open products list is read again first.
  QCoro::Task<void> afterUnknownOutcome() override;

 private:
  QString _referenceCode;
  QString _notes;
  std::shared_ptr<ScannedProductGroups> _groups;  // what the details step completed, sent as it is
};

class ProductScanReviewScreen : public ScanReviewPage {
  Q_OBJECT
 public:
  static constexpr int labelWidth = 130;

  using PickKind = ProductScanReviewGrid::Pick;

  explicit ProductScanReviewScreen(ScannedDocument document, QWidget* parent = nullptr);
  ~ProductScanReviewScreen() override;

  // Pushes the review as a page: completes with true after a successful commit.
  static QCoro::Task<bool> pushPage(QWidget* context, ScannedDocument document);

  const ScannedDocument& document() const { return _document; }
  ScannedLines lines() const { return _review->lineList(); }
  QString referenceCode() const { return _review->referenceCode(); }
  QString notes() const { return _review->notes(); }
  bool isBusy() const { return _review->submitting(); }
  ProductScanReviewState* review() const { return _review; }
  const QList<UnitOption>& units() const { return _units; }
  const QList<ProductCategoryOption>& categories() const { return _categories; }
  const QList<ProductBrandOption>& brands() const { return _brands; }

  // A pick for a line: the picker of its kind (a create row and a name dialog for new ones), the
  // pick written to every line of the line's product. Ignored while busy.
  QCoro::Task<void> pick(ScannedLine line, PickKind kind);
  // The edit sheet for a line (none: a new line, added at the end on "Add").
  QCoro::Task<void> editLine(ScannedLine line);
  // Applies what the sheet gave to the line (appended when new, removed on "Remove product").
  void applyEdit(const ScannedLine& line, const ScanItemEdit& edit, bool isNew);
  // The grid's add row: one trimmed text per column.
  void addItem(const QStringList& texts);
  void removeLine(const ScannedLine& line);
  // "Add Products".
  QCoro::Task<void> _submit();

  EditableTable* table() const { return _grid ? _grid->table() : nullptr; }
  ScanReviewRowList* rowList() const { return _rows; }
  ProductScanReviewRowModel* rowModel() const { return _rowModel; }
  QLabel* summaryLabel() const { return _summary; }
  QLabel* noPriceLabel() const { return _noPrice; }
  PrimaryButton* submitButton() const { return bottomSubmit(); }

 protected:
  // The details, the grid or rows, and the summary again from the lines (after every change).
  void refreshCards() override;
  void showEvent(QShowEvent* event) override;

 private:
  template <typename T>
  QCoro::Task<void> _pickFrom(ScannedLine line, PickKind kind);
  template <typename T>
  QCoro::Task<std::optional<T>> _createOption(PickKind kind, QString typed, QString current);
  template <typename T>
  QList<T>& _listOf();
  template <typename T>
  QCoro::Task<void> _loadList();
  QCoro::Task<void> _loadUnits();
  QCoro::Task<void> _loadCategories();
  QCoro::Task<void> _loadBrands();

  QWidget* _detailsCard();
  QWidget* _itemsCard();
  QWidget* _resultCard();
  QWidget* _phoneItems();
  QWidget* _desktopItems();
  void _refreshDetails();

  ScannedDocument _document;
  ProductScanReviewState* _review = nullptr;
  QList<UnitOption> _units;
  QList<ProductCategoryOption> _categories;
  QList<ProductBrandOption> _brands;
  bool _started = false;
  QString _detailsShown;  // what the details card was last given

  ScanReferenceNotesRows _notesRows;
  ProductScanReviewGrid* _grid = nullptr;
  ScanReviewRowList* _rows = nullptr;
  ProductScanReviewRowModel* _rowModel = nullptr;
  QLabel* _emptyRows = nullptr;
  QWidget* _addRow = nullptr;
  QLabel* _summary = nullptr;
  QLabel* _noPrice = nullptr;
};

}  // namespace tavoro
