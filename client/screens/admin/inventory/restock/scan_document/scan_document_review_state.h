#pragma once
// The state of the review of a scanned supplier document and every operation on it: matching each
// line to one of the store's variants (or leaving it to become a new product), the unit a matched
// line is received in, quantities and costs, adding and removing lines, the supplier, reference and
// notes, and the commit. The review page (`ScanDocumentReviewScreen`) only presents this object and
// runs its operations; it rebuilds on `changed()`.
//
// Lines are shared objects told apart by identity: the new-products editor and the line sheet edit
// the same objects. Operations that wait (a request, a sheet, a dialog, a pushed page) stop without
// touching anything once the page is gone: the state deleted with its page, or `leave()` called.
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "screens/admin/inventory/inventory_option_models.h"
#include "shared/helpers/stock_unit_helper.h"
#include "shared/models/variant_models.h"
#include "shared/scan_document/scan_catalog_matching.h"
#include "shared/scan_document/scanned_document.h"

class QWidget;

namespace tavoro {

struct PickerTrailing;
struct RestockLineSheetHooks;

// The receive-unit choices of one variant and the unit it is received in by default.
struct VariantUnitChoices {
  std::vector<StockUnitRef> options;
  OptionalUnitRef preferred;
};

class ScanDocumentReviewState : public QObject {
  Q_OBJECT
 public:
  static constexpr int catalogPageSize = 20;

  // `page` is the review page: the context of every request, sheet and dialog, and the parent.
  ScanDocumentReviewState(ScannedDocument document, QWidget* page);

  // The three loads of the page's start (suppliers, counter settings, unit priming), side by side.
  // The page runs this once after its first paint.
  void start();
  // The page is left with no result: every operation still waiting stops where it is, a running
  // commit completes without touching the page. Emits `leaveRequested`.
  void leave();
  bool isGone() const { return _gone; }

  // ---- State --------------------------------------------------------------------------------
  const ScannedDocument& document() const { return _document; }
  const std::vector<ScannedDocumentLine>& lines() const { return _lines; }
  QString referenceCode() const { return _referenceCode; }
  QString notes() const { return _notes; }
  const QList<InventorySupplierOption>& supplierOptions() const { return _supplierOptions; }
  const std::optional<InventorySupplierOption>& selectedSupplier() const { return _selectedSupplier; }
  const std::optional<ScannedSupplier>& newSupplier() const { return _newSupplier; }
  bool loadingSuppliers() const { return _loadingSuppliers; }
  bool submitting() const { return _submitting; }
  bool showWholesalePrice() const { return _showWholesalePrice; }
  const std::optional<QList<InventoryUnitOption>>& companyUnits() const { return _companyUnits; }
  // The cached receive-unit choices of a variant (by its id's text), none before the first lookup.
  std::optional<VariantUnitChoices> cachedVariantUnits(const Id& variantId) const;

  static bool isMatched(const ScannedDocumentItem& line) { return isMatchedScannedLine(line); }
  // A pick in the product picker may still change the lines: the page is there.
  bool canPickVariant() const { return !_gone; }

  // ---- Product matching ---------------------------------------------------------------------
  // The product picker of one line; `walkOn` none: true for a new line, false for a matched one.
  QCoro::Task<void> _pickCatalogVariant(ScannedDocumentLine line, std::optional<bool> walkOn = std::nullopt);
  // One page of the catalogue ("keyword", "page", "limit" 20, "sort_by" "name", "order_by" "ASC").
  QCoro::Task<QList<Variant>> _searchCatalog(QString query, int page);
  // The desktop item cell's search: the typed query, else the line's name queries, else "".
  QCoro::Task<QList<Variant>> _searchCatalogFor(ScannedDocumentLine line, QString query);
  QSet<QString> _variantIdsTakenExcept(const ScannedDocumentLine& line) const;
  ScannedDocumentLine _nextUnmatched(const ScannedDocumentLine& line) const;
  void _applyPickedVariant(const ScannedDocumentLine& line, const Variant& variant);
  QCoro::Task<void> _toggleNew(ScannedDocumentLine line);
  QString _matchLabel(const ScannedDocumentLine& line) const;

  // The texts of a variant in the product pickers.
  static QString _variantPickerLabel(const Variant& variant);
  static std::optional<QString> _variantPickerSubLabel(const Variant& variant);
  // Price (wholesale first while shown) and the stock on hand.
  std::optional<PickerTrailing> _variantPickerTrailing(const Variant& variant) const;
  // "Matching “<name>”", or "" for a blank name.
  static QString _pickerSubtitle(const ScannedDocumentLine& line);

  // ---- Units --------------------------------------------------------------------------------
  // The receive-unit choices of a variant, cached once read; no choices for a variant the server
  // does not have (not cached); none when the company units failed (not cached). A failed
  // variant read throws.
  QCoro::Task<std::optional<VariantUnitChoices>> _variantUnits(Id variantId);
  // The company units, kept once a read gives some; none when the read failed (its request has
  // shown why), so the caller can tell it from a company without units.
  QCoro::Task<std::optional<QList<InventoryUnitOption>>> _loadCompanyUnits();
  QCoro::Task<void> _primeMatchedUnits();
  void _applyPreferredUnit(const ScannedDocumentLine& line, const OptionalUnitRef& unit);
  // The desktop receive-unit cell: one choice is applied at once, several open the menu (`open`).
  QCoro::Task<void> _openUnitPopover(ScannedDocumentLine line, std::function<void()> open);
  // The line sheet's "Receive In" picker.
  QCoro::Task<void> _pickReceiveUnit(ScannedDocumentLine line);
  std::optional<InventoryUnitOption> _selectedCompanyUnit(const ScannedDocumentLine& line) const;
  QString _newItemUnitLabel(const ScannedDocumentLine& line) const;
  // The desktop unit cell of a new line: loads the company units, opens the menu when there are any.
  QCoro::Task<void> _openNewItemUnitMenu(ScannedDocumentLine line, std::function<void()> open);
  // A company unit chosen for a new line: its display label becomes the line's unit text.
  void _pickNewItemUnit(const ScannedDocumentLine& line, const InventoryUnitOption& unit);

  // ---- Lines --------------------------------------------------------------------------------
  // Trimmed, "," removed, then a plain decimal numeral; none for empty or unreadable text.
  static std::optional<double> _parseNumber(const QString& text);
  // The desktop add row: texts in column order (Item, Qty, Unit, Cost, ...).
  QCoro::Task<void> _addItem(QStringList texts);
  // The phone "Add an item" row: the line sheet in add mode.
  QCoro::Task<void> _addItemViaSheet();
  // A tap on a phone row: the line sheet in edit mode.
  QCoro::Task<void> _editLine(ScannedDocumentLine line);
  QCoro::Task<void> _removeItem(ScannedDocumentLine line);
  // Desktop cell commits: a quantity above 0; a cost (none for a blank text).
  void setLineQuantityText(const ScannedDocumentLine& line, const QString& text);
  void setLineCostText(const ScannedDocumentLine& line, const QString& text);
  static double lineAmount(const ScannedDocumentItem& line);
  double _grandTotalValue() const;
  int _uncostedCount() const;
  int newLineCount() const;

  // ---- Receipt details ----------------------------------------------------------------------
  QCoro::Task<void> _loadSuppliers();
  QList<InventorySupplierOption> _searchSuppliers(const QString& query) const;
  // A supplier chosen in the picker: the scanned one is dropped for good.
  void selectSupplier(const InventorySupplierOption& option);
  void setReferenceCode(const QString& text);
  void setNotes(const QString& text);
  QCoro::Task<void> _loadPricingSettings();
  QString _defaultNotes() const;

  // ---- Submit -------------------------------------------------------------------------------
  // "Create " + parts joined by " and " + "?" (n new product(s), the supplier "name"); none when
  // nothing will be created.
  static std::optional<QString> confirmationTitle(int newLines, const std::optional<QString>& supplierToCreate);
  QCoro::Task<void> _submit();

 signals:
  // Any change: the page rebuilds.
  void changed();
  // Finer reasons, each followed by `changed()`.
  void linesChanged();                                 // lines added or removed
  void lineChanged(const ScannedDocumentLine& line);   // one line's fields
  void suppliersChanged();                             // options, selection, new supplier, loading
  void detailsChanged();                               // reference code, notes
  void submittingChanged(bool submitting);
  void unitsChanged();                                 // company units or variant unit cache
  void pricingChanged();                               // show wholesale price
  // The commit went through: the page closes with true.
  void committed();
  // `leave()`: the page closes with no result.
  void leaveRequested();

 private:
  static bool _alive(const QPointer<ScanDocumentReviewState>& self) { return self && !self->_gone; }
  // `_searchCatalog` for as long as this state lives.
  ScanCatalogSearch _catalogSearch();
  void _touchLine(const ScannedDocumentLine& line);
  // Inside a catch of a failed variant read: logs it and toasts its text.
  void _showVariantReadFailure(const QString& what);
  void _touchLines();
  // A matched line's receive-unit choices for a menu; none while submitting, for a new line, without
  // choices, or when the single choice was applied at once.
  QCoro::Task<std::optional<VariantUnitChoices>> _receiveUnitMenuChoices(ScannedDocumentLine line);
  QWidget* _page() const;
  // The line sheet's hooks: product pick (no walk-on), toggle, receive unit, caption.
  RestockLineSheetHooks _lineSheetHooks();

  ScannedDocument _document;
  QPointer<QWidget> _pageWidget;
  std::vector<ScannedDocumentLine> _lines;
  QString _referenceCode;
  QString _notes;
  QList<InventorySupplierOption> _supplierOptions;
  std::optional<InventorySupplierOption> _selectedSupplier;
  std::optional<ScannedSupplier> _newSupplier;
  bool _loadingSuppliers = true;
  bool _submitting = false;
  bool _submitRunning = false;  // a submit is on its way (editor, confirmation, commit)
  bool _showWholesalePrice = false;
  std::optional<QList<InventoryUnitOption>> _companyUnits;
  QHash<QString, VariantUnitChoices> _variantUnitCache;
  bool _started = false;
  bool _gone = false;
};

}  // namespace tavoro
