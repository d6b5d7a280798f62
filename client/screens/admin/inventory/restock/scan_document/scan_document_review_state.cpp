/*
 * Carries a scanned document from its first reading to the committed restock. onStart launches the
 * supplier, settings and unit loads side by side; meanwhile the user's edits change the shared
 * line objects and are announced by signals, from which the views rebuild. Units come from a
 * per-variant cache that is filled on demand and read by the menus. On submit, prepareCommit
 * checks and confirms, and sendCommit then sends the lines with either a chosen or a new supplier.
 * Because the page can close during any wait, coroutines test a guarded self pointer before they
 * touch members again.
 */
#include "screens/admin/inventory/restock/scan_document/scan_document_review_state.h"

#include "app/helpers/detached_task.h"
#include "app/helpers/error_text.h"
#include "locator.h"
#include "screens/admin/inventory/inventory_controller.h"
#include "screens/admin/inventory/inventory_api.h"
#include "screens/admin/inventory/restock/restock_api.h"
#include "screens/admin/inventory/restock/scan_document/scan_document_api.h"
#include "screens/admin/inventory/restock/scan_document/scan_document_line_sheet.h"
#include "screens/admin/inventory/restock/scan_document/scan_document_new_items_screen.h"
#include "screens/admin/inventory/restock/widgets/stock_operation_items.h"
#include "shared/helpers/format_helper.h"
#include "shared/models/json.h"
#include "shared/scan_document/scan_catalog_matching.h"
#include "shared/scan_document/scanned_product_group.h"
#include "shared/services/session_api.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/forms/search_picker_list.h"
#include "widgets/shared/forms/search_picker_sheet.h"
#include "widgets/shared/toaster.h"

#include <QWidget>

#include <algorithm>
#include <memory>

namespace tavoro {

namespace {

const QString kConfirmMessage = QStringLiteral(
    "These are not in your inventory yet. They will be created, then the delivery is restocked against them.");

// Absent and blank text both come out empty, so callers need only one isEmpty test.
QString trimmedText(const std::optional<QString>& value) { return value ? value->trimmed() : QString(); }

QCoro::Task<void> nothingToDo() { co_return; }

// Brings a company unit into the form that buildStockInUnitOptions takes, so that company units
// and a variant's own units can be offered in one list.
StockUnitRef unitRefOf(const InventoryUnitOption& unit) {
  StockUnitRef ref;
  ref.id = unit.id;
  ref.name = unit.name;
  ref.abbreviation = unit.abbreviation;
  ref.isDefault = unit.isDefault;
  return ref;
}

OptionalUnitRef baseUnitOf(const Variant& variant) {
  if (!variant.baseUnit) return std::nullopt;
  return StockUnitRef::fromUnit(*variant.baseUnit);
}

}  // namespace

// Fetches one page of products, sorted by name. A reply without data counts as an empty page; a
// failed request is not caught here and reaches the caller.
QCoro::Task<QList<Variant>> RestockProductMatcher::searchPage(QPointer<QObject> context, QString query, int page) const {
  Json body = Json::object();
  body["keyword"] = query.toStdString();
  body["page"] = page;
  body["limit"] = catalogPageSize;
  body["sort_by"] = "name";
  body["order_by"] = "ASC";
  PaginationResponse<Variant> result = co_await InventoryApi::searchProducts(std::move(context), std::move(body));
  co_return result.data.value_or(QList<Variant>());
}

QString RestockProductMatcher::pickerLabel(const Variant& item) const {
  return ScanDocumentReviewState::_variantPickerLabel(item);
}

void RestockProductMatcher::applyMatch(ScannedDocumentItem& line, const Variant& variant) const {
  // Compared before matchLine runs, so the test sees the product the line had until now. Picking
  // the same variant again keeps the receiving unit the user chose.
  const bool otherVariant = line.variantId.toText() != variant.id.toText();
  matchLine(line, variant);
  if (otherVariant) {
    // A receiving unit of the earlier product must not travel with the new one, nor show on it.
    line.unitId = Id();
    line.chosenUnitLabel.reset();
    line.variantUnit.reset();
  }
}

ScanDocumentReviewState::ScanDocumentReviewState(ScannedDocument document, QWidget* page)
    : ScanReviewController(std::move(document), page, std::make_unique<RestockProductMatcher>(),
                           &ScannedDocumentItem::costPrice) {
  _referenceCode = _document.referenceCode.value_or(QString());
  _notes = _defaultNotes();
  // Only a supplier read without an id is a candidate for creation. One with an id waits for
  // _loadSuppliers to find it; if the list does not hold it, neither supplier is set and
  // prepareCommit asks the user to select one.
  if (_document.supplier && _document.supplier->supplierId.isNone()) _newSupplier = _document.supplier;
}

void ScanDocumentReviewState::onStart() {
  // The three loads run detached and do not wait for each other, so none may rely on another's
  // result.
  runDetached(_loadSuppliers(), QStringLiteral("loading the suppliers of a scanned document"));
  runDetached(_loadPricingSettings(), QStringLiteral("loading the counter settings of a scanned document"));
  runDetached(_primeMatchedUnits(), QStringLiteral("priming the receive units of a scanned document"));
}

// None means that the variant's units have not been loaded yet. An entry with no options is a
// different answer: they were loaded and there is nothing to choose.
std::optional<VariantUnitChoices> ScanDocumentReviewState::cachedVariantUnits(const Id& variantId) const {
  const auto found = _variantUnitCache.constFind(variantId.toText());
  if (found == _variantUnitCache.constEnd()) return std::nullopt;
  return *found;
}

// ---- Product matching -------------------------------------------------------------------------

QCoro::Task<QList<Variant>> ScanDocumentReviewState::_searchCatalogFor(ScannedDocumentLine line, QString query) {
  // Each search gets a run of its own around the line and asks for the first page. The run is
  // shared, so it stays alive for as long as the picker helper holds it.
  auto run = std::make_shared<ScanCatalogPickerRun>();
  run->current = std::move(line);
  co_return co_await scanCatalogPickerPage(_catalogSearch(), run, QPointer<QObject>(this), std::move(query), 1);
}

ScanCatalogSearch ScanDocumentReviewState::_catalogSearch() {
  // The returned function may be kept longer than the review; with the state gone it answers with
  // an empty page.
  QPointer<ScanDocumentReviewState> self(this);
  return [self](QString query, int page) -> QCoro::Task<QList<Variant>> {
    if (!self) co_return QList<Variant>();
    co_return co_await self->_searchCatalog(std::move(query), page);
  };
}

// The picked variant already carries its units, so the preferred one is set without another
// request. This replaces the unit that applyMatch clears when the product changes.
void ScanDocumentReviewState::afterPick(const ScannedDocumentLine& line, const Variant& variant) {
  const OptionalUnitRef preferred =
      resolvePreferredStockDisplayUnit(baseUnitOf(variant), variant.unitId, variant.variantUnits.value_or(VariantUnits()));
  _applyPreferredUnit(line, preferred);
}

QString ScanDocumentReviewState::_variantPickerLabel(const Variant& variant) {
  return scannedVariantPickerLabel(variant, QStringLiteral(" — "));
}

std::optional<QString> ScanDocumentReviewState::_variantPickerSubLabel(const Variant& variant) {
  return scannedVariantPickerSubLabel(variant);
}

QString ScanDocumentReviewState::_pickerSubtitle(const ScannedDocumentLine& line) { return scannedLinePickerSubtitle(line); }

// Switches a line between its product and "new". A matched line becomes new, a new line with a
// remembered match returns to it, and a line that never had a match opens the catalog picker,
// since there is nothing to return to.
QCoro::Task<void> ScanDocumentReviewState::_toggleNew(ScannedDocumentLine line) {
  if (!line || _submitting || _gone) co_return;
  if (isMatched(*line)) {
    // matchedVariantId stays untouched; it is what the next toggle uses to bring the product back.
    line->variantId = Id();
    _touchLine(line);
    co_return;
  }
  if (!line->matchedVariantId.isNone()) {
    line->variantId = line->matchedVariantId;
    _touchLine(line);
    co_return;
  }
  co_await _pickCatalogVariant(line);
}

// The caption announces what a tap will do, so its branches must stay in the order of those in
// _toggleNew. An unknown or absent matchedBy falls back to "In your inventory".
QString ScanDocumentReviewState::_matchLabel(const ScannedDocumentLine& line) const {
  if (!line) return QString();
  if (isMatched(*line)) {
    const QString by = line->matchedBy.value_or(QString());
    QString head = QStringLiteral("In your inventory");
    if (by == QLatin1String("barcode")) {
      head = QStringLiteral("Matched by barcode");
    } else if (by == QLatin1String("sku")) {
      head = QStringLiteral("Matched by SKU");
    } else if (by == QLatin1String("name")) {
      head = QStringLiteral("Matched by name");
    }
    return head + QStringLiteral(" · Tap to add as a new product instead");
  }
  if (!line->matchedVariantId.isNone()) return QStringLiteral("Will be created · Tap to use the matched product instead");
  // A blank part is left out together with its separator: category "Tea" without a brand gives
  // "Will be created · Tea".
  QStringList parts;
  if (line->suggestion) {
    const QString brand = trimmedText(line->suggestion->brand);
    const QString category = trimmedText(line->suggestion->category);
    if (!brand.isEmpty()) parts.append(brand);
    if (!category.isEmpty()) parts.append(category);
  }
  if (parts.isEmpty()) return QStringLiteral("Will be created");
  return QStringLiteral("Will be created · ") + parts.join(QStringLiteral(" · "));
}

// ---- Units ------------------------------------------------------------------------------------

QCoro::Task<std::optional<QList<InventoryUnitOption>>> ScanDocumentReviewState::_loadCompanyUnits() {
  QPointer<ScanDocumentReviewState> self(this);
  // Only a non-empty list is kept, so after a failure or an empty answer the next call asks the
  // server again. Callers can tell the two apart: a failure gives none, an empty answer an empty
  // list.
  if (_companyUnits && !_companyUnits->isEmpty()) co_return *_companyUnits;
  const QPointer<QObject> context(this);
  QList<InventoryUnitOption> units;
  try {
    units = co_await InventoryApi::searchUnits(context);
  } catch (...) {
    logCaught(QStringLiteral("ScanDocumentReviewState::_loadCompanyUnits"));
    co_return std::nullopt;  // the REST client has shown the error; nothing is kept
  }
  // The object may have been destroyed during the request, so the result is handed back without
  // touching a member.
  if (!self) co_return units;
  if (!units.isEmpty()) {
    _companyUnits = units;
    emit unitsChanged();
    emit changed();
  }
  co_return units;
}

// Has four outcomes that callers must keep apart: choices on success, empty choices when the
// variant is unknown or the review has closed, none when the company units failed, and an
// exception when the variant read failed.
QCoro::Task<std::optional<VariantUnitChoices>> ScanDocumentReviewState::_variantUnits(Id variantId) {
  QPointer<ScanDocumentReviewState> self(this);
  const QString key = variantId.toText();
  if (const auto cached = _variantUnitCache.constFind(key); cached != _variantUnitCache.constEnd()) co_return *cached;
  const QPointer<QObject> context(this);
  // A variant the server does not have gives no choices; any other failure of the (silent) read
  // reaches the caller, which shows it.
  const std::optional<Variant> variant = co_await InventoryApi::getProductVariantById(context, variantId);
  if (!_alive(self) || !variant) co_return VariantUnitChoices();
  // Without the company units the choices would lack the units the variant names only by id.
  const std::optional<QList<InventoryUnitOption>> company = co_await _loadCompanyUnits();
  if (!_alive(self)) co_return VariantUnitChoices();
  if (!company) co_return std::nullopt;
  std::vector<StockUnitRef> companyRefs;
  companyRefs.reserve(size_t(company->size()));
  // The company units are converted first because the option builder takes them together with the
  // variant's base unit and own units.
  for (const InventoryUnitOption& unit : *company) companyRefs.push_back(unitRefOf(unit));
  const OptionalUnitRef base = baseUnitOf(*variant);
  const VariantUnits variantUnits = variant->variantUnits.value_or(VariantUnits());
  VariantUnitChoices choices;
  choices.preferred = resolvePreferredStockDisplayUnit(base, variant->unitId, variantUnits);
  choices.options = buildStockInUnitOptions(companyRefs, base, variant->unitId, variantUnits);
  // Stored only after both reads have succeeded, so no failure is remembered and a later unit
  // click can try again.
  _variantUnitCache.insert(key, choices);
  emit unitsChanged();
  co_return choices;
}

// Call this only from inside a catch block: std::current_exception() returns null once no
// exception is being handled.
void ScanDocumentReviewState::_showVariantReadFailure(const QString& what) {
  logCaught(what);
  Toaster::error(errorText(std::current_exception()));
}

void ScanDocumentReviewState::_applyPreferredUnit(const ScannedDocumentLine& line, const OptionalUnitRef& unit) {
  if (!line || !unit) return;
  const QString label = unit->displayLabel();
  line->unitId = unit->id;
  line->chosenUnitLabel = label;
  // variantUnit is only filled when absent, so a unit text already on the line survives a default.
  // An explicit choice in _pickReceiveUnit overwrites it.
  if (!line->variantUnit) line->variantUnit = label;
  _touchLine(line);
}

// Gives matched lines without a chosen unit their product's preferred unit. The variants are
// gathered before the first wait and without repeats, so ten lines of one product lead to a single
// call of _variantUnits.
QCoro::Task<void> ScanDocumentReviewState::_primeMatchedUnits() {
  QPointer<ScanDocumentReviewState> self(this);
  QStringList keys;
  std::vector<Id> ids;
  for (const ScannedDocumentLine& line : _lines) {
    if (!isMatched(*line) || !trimmedText(line->chosenUnitLabel).isEmpty()) continue;
    const QString key = line->variantId.toText();
    if (keys.contains(key)) continue;
    // keys and ids grow together: keys[i] is the text of ids[i], which the loop below relies on.
    keys.append(key);
    ids.push_back(line->variantId);
  }
  bool failureShown = false;
  // The variants are taken one after another, so the company units loaded for the first are
  // already there for the next.
  for (size_t i = 0; i < ids.size(); ++i) {
    const Id id = ids[i];
    std::optional<VariantUnitChoices> choices;
    try {
      choices = co_await _variantUnits(id);
    } catch (...) {
      // A failed variant read: its lines keep no unit (not cached, so a unit click asks again);
      // the first failure of the run is shown, the other variants are still primed.
      if (!_alive(self)) co_return;
      if (!failureShown) _showVariantReadFailure(QStringLiteral("ScanDocumentReviewState::_primeMatchedUnits"));
      else logCaught(QStringLiteral("ScanDocumentReviewState::_primeMatchedUnits"));
      failureShown = true;
      continue;
    }
    // Checked after each wait, before _lines is read again.
    if (!_alive(self)) co_return;
    // The company units failed (and were shown): no line gets a unit from this run, and a unit
    // click asks again.
    if (!choices) co_return;
    // A variant without a preferred unit leaves its lines as they are, and the run goes on with
    // the next one.
    if (!choices->preferred) continue;
    const QString label = choices->preferred->displayLabel();
    for (const ScannedDocumentLine& line : _lines) {
      // _lines is walked afresh because lines may have been removed, rematched or switched to new
      // during the wait; only those that still have this variant get its unit.
      if (line->variantId.isNone() || line->variantId.toText() != keys[qsizetype(i)]) continue;
      if (!trimmedText(line->chosenUnitLabel).isEmpty()) continue;  // chosen meanwhile
      line->unitId = choices->preferred->id;
      line->chosenUnitLabel = label;
      if (!line->variantUnit) line->variantUnit = label;
      emit lineChanged(line);
    }
    // Sent once per variant, after its lines, so units appear step by step instead of at the end
    // of the whole run.
    emit changed();
  }
}

QCoro::Task<std::optional<VariantUnitChoices>> ScanDocumentReviewState::_receiveUnitMenuChoices(
    ScannedDocumentLine line) {
  // Hands back choices only when there is something to choose. In all other cases it gives none,
  // and the callers simply stop.
  QPointer<ScanDocumentReviewState> self(this);
  if (!line || _submitting || _gone || !isMatched(*line)) co_return std::nullopt;
  const Id variantId = line->variantId;
  std::optional<VariantUnitChoices> choices;
  try {
    choices = co_await _variantUnits(variantId);
  } catch (...) {
    // A failed variant read opens no menu; the failure is shown.
    if (_alive(self)) _showVariantReadFailure(QStringLiteral("ScanDocumentReviewState::_receiveUnitMenuChoices"));
    co_return std::nullopt;
  }
  // Failed company units (shown by their request) open no menu either.
  if (!_alive(self) || !choices || choices->options.empty()) co_return std::nullopt;
  // A menu with one entry would be pointless: if "kg" is the only option, a click sets kg at once
  // and no menu opens.
  if (choices->options.size() == 1) {
    _applyPreferredUnit(line, choices->options.front());
    co_return std::nullopt;
  }
  co_return choices;
}

QCoro::Task<void> ScanDocumentReviewState::_openUnitPopover(ScannedDocumentLine line, std::function<void()> open) {
  QPointer<ScanDocumentReviewState> self(this);
  const std::optional<VariantUnitChoices> choices = co_await _receiveUnitMenuChoices(line);
  if (!_alive(self) || !choices) co_return;
  // The signals go out before open, so whatever a directly connected view rebuilds is done before
  // the menu appears. By now the choices are in the cache, where the menu can read them through
  // cachedVariantUnits.
  emit unitsChanged();
  emit changed();
  if (open) open();
}

QCoro::Task<void> ScanDocumentReviewState::_pickReceiveUnit(ScannedDocumentLine line) {
  QPointer<ScanDocumentReviewState> self(this);
  const std::optional<VariantUnitChoices> choices = co_await _receiveUnitMenuChoices(line);
  if (!_alive(self) || !choices) co_return;
  SearchPickerOptions<StockUnitRef> options;
  options.items = QList<StockUnitRef>(choices->options.begin(), choices->options.end());
  options.labelOf = [](const StockUnitRef& unit) { return unit.displayLabel(); };
  options.subLabelOf = [](const StockUnitRef& unit) -> std::optional<QString> {
    const QString abbreviation = trimmedText(unit.abbreviation);
    if (abbreviation.isEmpty()) return std::nullopt;
    return abbreviation;
  };
  options.title = QStringLiteral("Receive In");
  options.hint = QStringLiteral("Search units...");
  // Eight units are shown without a search box, nine with one.
  options.showSearch = choices->options.size() > 8;
  options.sidebarInMid = false;
  // A line without a unit has no key to compare, and the sheet then opens with nothing selected.
  const QString selectedKey = StockUnitRef::ofId(line->unitId).idKey();
  for (const StockUnitRef& option : choices->options) {
    if (!selectedKey.isEmpty() && option.idKey() == selectedKey) {
      options.selected = option;
      break;
    }
  }
  // Asked for only after the wait, since the page may have closed in the meantime.
  QWidget* page = _page();
  if (!page) co_return;
  const std::optional<StockUnitRef> picked = co_await SearchPickerSheet::show<StockUnitRef>(page, std::move(options));
  if (!_alive(self) || !picked) co_return;
  const QString label = picked->displayLabel();
  line->unitId = picked->id;
  line->chosenUnitLabel = label;
  // The user's own choice replaces the earlier unit text as well, unlike the default set by
  // _applyPreferredUnit.
  line->variantUnit = label;
  _touchLine(line);
}

// Finds the company unit that the line's unit text means, ignoring case and outer spaces. Gives
// none until the company units have been loaded.
std::optional<InventoryUnitOption> ScanDocumentReviewState::_selectedCompanyUnit(const ScannedDocumentLine& line) const {
  if (!line || !_companyUnits) return std::nullopt;
  const QString wanted = trimmedText(line->unit).toLower();
  if (wanted.isEmpty()) return std::nullopt;
  for (const InventoryUnitOption& unit : *_companyUnits) {
    if (unit.displayLabel().trimmed().toLower() == wanted) return unit;
  }
  // A second pass, so that a full label anywhere in the list beats an abbreviation. For "l", a
  // unit labelled "L" wins over an earlier one that only has "l" as its abbreviation.
  for (const InventoryUnitOption& unit : *_companyUnits) {
    if (trimmedText(unit.abbreviation).toLower() == wanted) return unit;
  }
  return std::nullopt;
}

QString ScanDocumentReviewState::_newItemUnitLabel(const ScannedDocumentLine& line) const {
  const QString unit = line ? trimmedText(line->unit) : QString();
  // Up to five characters are shown as they are and longer texts are shortened: "piece" stays,
  // while "bottle" goes through shortUnitLabel.
  return unit.size() < 6 ? unit : shortUnitLabel(unit);
}

// New lines have no variant to ask about, so the menu offers the company units. They are loaded
// before open runs, as the menu depends on them.
QCoro::Task<void> ScanDocumentReviewState::_openNewItemUnitMenu(ScannedDocumentLine line, std::function<void()> open) {
  QPointer<ScanDocumentReviewState> self(this);
  if (!line || _submitting || _gone) co_return;
  // A failed load (shown by its request) and an empty one both open no menu; neither is kept.
  const std::optional<QList<InventoryUnitOption>> units = co_await _loadCompanyUnits();
  if (!_alive(self) || !units || units->isEmpty()) co_return;
  emit changed();
  if (open) open();
}

void ScanDocumentReviewState::_pickNewItemUnit(const ScannedDocumentLine& line, const InventoryUnitOption& unit) {
  if (!line || _submitting) return;
  // A new line keeps the unit as text, not as an id; _selectedCompanyUnit finds the unit again by
  // this label.
  line->unit = unit.displayLabel();
  _touchLine(line);
}

// ---- Lines ------------------------------------------------------------------------------------

RestockLineSheetHooks ScanDocumentReviewState::_lineSheetHooks() {
  // The line sheet works through these hooks instead of holding the state. Each one tests the
  // pointer and, once the state is gone, falls back to a finished task or an empty caption.
  QPointer<ScanDocumentReviewState> self(this);
  RestockLineSheetHooks hooks;
  hooks.pickProduct = [self](ScannedDocumentLine l) {
    return self ? self->_pickCatalogVariant(std::move(l), false) : nothingToDo();
  };
  hooks.toggle = [self](ScannedDocumentLine l) { return self ? self->_toggleNew(std::move(l)) : nothingToDo(); };
  hooks.pickReceiveUnit = [self](ScannedDocumentLine l) {
    return self ? self->_pickReceiveUnit(std::move(l)) : nothingToDo();
  };
  hooks.caption = [self](const ScannedDocumentLine& l) { return self ? self->_matchLabel(l) : QString(); };
  return hooks;
}

void ScanDocumentReviewState::setLineCostText(const ScannedDocumentLine& line, const QString& text) {
  // Edits are refused while submitting, because sendCommit passes these same line objects to the
  // request.
  if (!line || _submitting) return;
  line->costPrice = _parseNumber(text);
  _touchLine(line);
}

int ScanDocumentReviewState::_uncostedCount() const {
  // A cost of zero or less counts as missing too: lines with no cost, 0 and 4.50 give 2.
  return int(std::count_if(_lines.begin(), _lines.end(),
                           [](const ScannedDocumentLine& line) { return !line->costPrice || *line->costPrice <= 0; }));
}

int ScanDocumentReviewState::newLineCount() const {
  return int(std::count_if(_lines.begin(), _lines.end(), [](const ScannedDocumentLine& line) { return !isMatched(*line); }));
}

// ---- Receipt details --------------------------------------------------------------------------

QCoro::Task<void> ScanDocumentReviewState::_loadSuppliers() {
  QPointer<ScanDocumentReviewState> self(this);
  const QPointer<QObject> context(this);
  QList<InventorySupplierOption> options;
  try {
    options = co_await RestockApi::getSuppliers(context);
  } catch (...) {
    logCaught(QStringLiteral("ScanDocumentReviewState::_loadSuppliers"));
    // The loading flag must be cleared on failure as well, or the supplier field would stay
    // disabled. A supplier read from the document remains as the one to create.
    if (_alive(self)) {
      _loadingSuppliers = false;
      emit suppliersChanged();
      emit changed();
    }
    co_return;
  }
  if (!_alive(self)) co_return;
  std::optional<InventorySupplierOption> found;
  // Only the id from the document is looked up; a supplier read without one is not matched by name
  // here.
  if (_document.supplier && !_document.supplier->supplierId.isNone()) {
    const QString wanted = _document.supplier->supplierId.toText();
    for (const InventorySupplierOption& option : options) {
      if (option.id.toText() == wanted) {
        found = option;
        break;
      }
    }
  }
  _supplierOptions = options;
  // Replaces any selection without asking. The supplier field is off until loading ends, so the
  // user cannot have chosen one there yet.
  _selectedSupplier = found;
  // A selected supplier and one to create exclude each other; selectSupplier keeps the same rule.
  if (found) _newSupplier.reset();
  _loadingSuppliers = false;
  emit suppliersChanged();
  emit changed();
}

// Filters the list already loaded, without a request. The query may stand anywhere in the label
// and case is ignored, so "farm" finds "North Farm"; a blank query gives the whole list.
QList<InventorySupplierOption> ScanDocumentReviewState::_searchSuppliers(const QString& query) const {
  const QString wanted = query.trimmed().toLower();
  if (wanted.isEmpty()) return _supplierOptions;
  QList<InventorySupplierOption> found;
  for (const InventorySupplierOption& option : _supplierOptions) {
    if (option.displayLabel().toLower().contains(wanted)) found.append(option);
  }
  return found;
}

void ScanDocumentReviewState::selectSupplier(const InventorySupplierOption& option) {
  if (_submitting) return;
  _selectedSupplier = option;
  // Drops the scanned supplier, so it will no longer be created. Nothing here brings it back.
  _newSupplier.reset();
  emit suppliersChanged();
  emit changed();
}

void ScanDocumentReviewState::setReferenceCode(const QString& text) {
  _referenceCode = text.trimmed();
  _touchDetails();
}

void ScanDocumentReviewState::setNotes(const QString& text) {
  _notes = text.trimmed();
  _touchDetails();
}

// The date goes in as it was read, without parsing. This text only fills the notes at the start;
// the user's edits replace it.
QString ScanDocumentReviewState::_defaultNotes() const {
  const QString date = trimmedText(_document.documentDate);
  return date.isEmpty() ? QString() : QStringLiteral("Receipt dated ") + date;
}

// ---- Submit -----------------------------------------------------------------------------------

std::optional<QString> ScanDocumentReviewState::confirmationTitle(int newLines,
                                                                  const std::optional<QString>& supplierToCreate) {
  // Two new lines and the supplier "North Farm" give: Create 2 new products and the supplier
  // "North Farm"? With nothing to create there is no title, which prepareCommit takes as no need
  // to ask.
  QStringList parts;
  if (newLines > 0) {
    parts.append(QString::number(newLines) +
                 (newLines == 1 ? QStringLiteral(" new product") : QStringLiteral(" new products")));
  }
  if (supplierToCreate) parts.append(QStringLiteral("the supplier \"") + *supplierToCreate + QLatin1Char('"'));
  if (parts.isEmpty()) return std::nullopt;
  return QStringLiteral("Create ") + parts.join(QStringLiteral(" and ")) + QLatin1Char('?');
}

QString ScanDocumentReviewState::noLinesText() const { return QStringLiteral("Keep at least one item to restock."); }

QCoro::Task<bool> ScanDocumentReviewState::prepareCommit() {
  // The order matters: checks that need no page come first, then the editor for new products, and
  // last the question about what will be created. A false at any step stops the submission.
  QPointer<ScanDocumentReviewState> self(this);
  if (!_selectedSupplier && !_newSupplier) {
    Toaster::error(QStringLiteral("Select the supplier this delivery came from."));
    co_return false;
  }
  for (const ScannedDocumentLine& line : _lines) {
    // Matched lines pass without a name, since they already point to a product.
    if (!isMatched(*line) && line->name.trimmed().isEmpty()) {
      Toaster::error(QStringLiteral("Every new product needs a name."));
      co_return false;
    }
  }
  QWidget* page = _page();
  if (!page) co_return false;

  // The list holds the same line objects as _lines, so what the editor changes is changed in the
  // review too.
  std::vector<ScannedDocumentLine> newLines;
  for (const ScannedDocumentLine& line : _lines) {
    if (!isMatched(*line)) newLines.push_back(line);
  }
  if (!newLines.empty()) {
    const std::optional<bool> finished = co_await ScanDocumentNewItemsScreen::pushPage(page, newLines);
    if (!_alive(self)) co_return false;
    // Comes before the result is tested: edits made in the editor stay and must show even when the
    // user leaves it unfinished.
    _touchLines();  // the editor's changes show
    // Leaving without an answer counts like false.
    if (finished != true) co_return false;
  }

  const bool createSupplier = !_selectedSupplier && _newSupplier;
  const std::optional<QString> supplierName =
      createSupplier ? std::optional<QString>(_newSupplier->name) : std::optional<QString>();
  const std::optional<QString> title = confirmationTitle(int(newLines.size()), supplierName);
  if (!title) co_return true;
  // Fetched again because the wait for the editor may have outlasted the page.
  page = _page();
  if (!page) co_return false;
  const QString titleText = *title;
  const std::optional<QString> message = kConfirmMessage;
  const std::optional<bool> confirmed = co_await showWarningDialog(page, titleText, message);
  // A dialog closed without an answer is a refusal. _alive is tested as well, so a review that
  // closed during the question is not submitted.
  co_return _alive(self) && confirmed == true;
}

QCoro::Task<std::optional<ScanLineEdit>> ScanDocumentReviewState::showLineSheet(QWidget* page, ScannedDocumentLine line,
                                                                                bool adding) {
  return ScanDocumentLineSheet::show(page, std::move(line), _lineSheetHooks(), adding);
}

QCoro::Task<bool> ScanDocumentReviewState::sendCommit() {
  // The request carries one form of supplier: a selected one goes as its id with no scanned data,
  // otherwise the scanned one goes with an empty id. prepareCommit has ensured that one of them
  // exists.
  const std::optional<ScannedSupplier> scannedSupplier = _selectedSupplier ? std::nullopt : _newSupplier;
  const Id supplierId = _selectedSupplier ? _selectedSupplier->id : Id();
  co_return co_await ScanDocumentApi::commit(QPointer<QObject>(this), _lines, scannedSupplier, _notes, _referenceCode,
                                             supplierId);
}

QCoro::Task<void> ScanDocumentReviewState::afterUnknownOutcome() {
  // The inventory list under the review is read again before "Submit Restock" is offered again, so
  // that a restock the server did record shows there.
  Locator& locator = Locator::instance();
  // If no inventory controller is registered, there is no list to read again and the task ends at
  // once.
  if (locator.isRegistered<InventoryController>()) {
    if (InventoryController* list = locator.find<InventoryController>()) co_await list->_resetAndLoad();
  }
}

}  // namespace tavoro
