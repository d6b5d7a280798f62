#pragma once
// The review of a scanned supplier document, on the document scan's review base: lines matched to
// the store's variants (or left to become new products) and priced at their cost, the unit a
// matched line is received in, the line sheet, the supplier, reference and notes, and the commit
// (after the new-products editor and a confirmation). The review page (`ScanDocumentReviewScreen`)
// only presents this object and runs its operations; it rebuilds on `changed()`. The new-products
// editor and the line sheet edit the same line objects.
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

#include "screens/admin/document_scan/scan_review_controller.h"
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

// The store's variants as a restock's lines match them: "Product — Variant"; a pick of another
// variant drops the receiving unit of the earlier one.
class RestockProductMatcher : public ScanLineMatcher {
 public:
  static constexpr int catalogPageSize = 20;
  // One page of the catalogue ("keyword", "page", "limit" 20, "sort_by" "name", "order_by" "ASC").
  QCoro::Task<QList<Variant>> searchPage(QPointer<QObject> context, QString query, int page) const override;
  QString pickerLabel(const Variant& item) const override;
  void applyMatch(ScannedDocumentItem& line, const Variant& item) const override;
};

class ScanDocumentReviewState : public ScanReviewController {
  Q_OBJECT
 public:
  // `page` is the review page: the context of every request, sheet and dialog, and the parent.
  ScanDocumentReviewState(ScannedDocument document, QWidget* page);

  // ---- State --------------------------------------------------------------------------------
  QString referenceCode() const { return _referenceCode; }
  QString notes() const { return _notes; }
  const QList<InventorySupplierOption>& supplierOptions() const { return _supplierOptions; }
  const std::optional<InventorySupplierOption>& selectedSupplier() const { return _selectedSupplier; }
  const std::optional<ScannedSupplier>& newSupplier() const { return _newSupplier; }
  bool loadingSuppliers() const { return _loadingSuppliers; }
  const std::optional<QList<InventoryUnitOption>>& companyUnits() const { return _companyUnits; }
  // The cached receive-unit choices of a variant (by its id's text), none before the first lookup.
  std::optional<VariantUnitChoices> cachedVariantUnits(const Id& variantId) const;

  // A pick in the product picker may still change the lines: the page is there.
  bool canPickVariant() const override { return !_gone; }

  // ---- Product matching ---------------------------------------------------------------------
  // The desktop item cell's search: the typed query, else the line's name queries, else "".
  QCoro::Task<QList<Variant>> _searchCatalogFor(ScannedDocumentLine line, QString query);
  QCoro::Task<void> _toggleNew(ScannedDocumentLine line);
  QString _matchLabel(const ScannedDocumentLine& line) const;

  // The texts of a variant in the product pickers.
  static QString _variantPickerLabel(const Variant& variant);
  static std::optional<QString> _variantPickerSubLabel(const Variant& variant);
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
  // The desktop cost cell: a cost (none for a blank or unreadable text).
  void setLineCostText(const ScannedDocumentLine& line, const QString& text);
  static double lineAmount(const ScannedDocumentItem& line) { return line.quantity * line.costPrice.value_or(0); }
  int _uncostedCount() const;
  int newLineCount() const;

  // ---- Receipt details ----------------------------------------------------------------------
  QCoro::Task<void> _loadSuppliers();
  QList<InventorySupplierOption> _searchSuppliers(const QString& query) const;
  // A supplier chosen in the picker: the scanned one is dropped for good.
  void selectSupplier(const InventorySupplierOption& option);
  void setReferenceCode(const QString& text);
  void setNotes(const QString& text);
  QString _defaultNotes() const;

  // ---- Submit -------------------------------------------------------------------------------
  // "Create " + parts joined by " and " + "?" (n new product(s), the supplier "name"); none when
  // nothing will be created.
  static std::optional<QString> confirmationTitle(int newLines, const std::optional<QString>& supplierToCreate);

 signals:
  // Finer reasons, each followed by `changed()`.
  void suppliersChanged();  // options, selection, new supplier, loading
  void unitsChanged();      // company units or variant unit cache

 protected:
  // The suppliers, the counter settings and the priming of the matched lines' units, side by side.
  void onStart() override;
  QString noLinesText() const override;
  // A supplier, a name for every new product, the new-products editor, the confirmation.
  QCoro::Task<bool> prepareCommit() override;
  QCoro::Task<bool> sendCommit() override;
  // The restock's line sheet (`ScanDocumentLineSheet`).
  QCoro::Task<std::optional<ScanLineEdit>> showLineSheet(QWidget* page, ScannedDocumentLine line, bool adding) override;
  // A restock that may have been recorded: the open inventory list is read again first.
  QCoro::Task<void> afterUnknownOutcome() override;
  // The picked product's preferred receiving unit.
  void afterPick(const ScannedDocumentLine& line, const Variant& variant) override;

 private:
  // `_searchCatalog` for as long as this state lives.
  ScanCatalogSearch _catalogSearch();
  // Inside a catch of a failed variant read: logs it and toasts its text.
  void _showVariantReadFailure(const QString& what);
  // A matched line's receive-unit choices for a menu; none while submitting, for a new line, without
  // choices, or when the single choice was applied at once.
  QCoro::Task<std::optional<VariantUnitChoices>> _receiveUnitMenuChoices(ScannedDocumentLine line);
  // The line sheet's hooks: product pick (no walk-on), toggle, receive unit, caption.
  RestockLineSheetHooks _lineSheetHooks();

  QString _referenceCode;
  QString _notes;
  QList<InventorySupplierOption> _supplierOptions;
  std::optional<InventorySupplierOption> _selectedSupplier;
  std::optional<ScannedSupplier> _newSupplier;
  bool _loadingSuppliers = true;
  std::optional<QList<InventoryUnitOption>> _companyUnits;
  QHash<QString, VariantUnitChoices> _variantUnitCache;
};

}  // namespace tavoro
