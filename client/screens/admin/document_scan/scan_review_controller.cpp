/*
 * Keeps a scanned document's lines as shared objects while the user matches, edits and commits
 * them. Picks, cell edits and sheet edits write into the same line object and then announce it
 * through the `_touch` helpers. Operations that wait take a pointer to the controller first and
 * test it with `_alive` afterwards, which covers both deletion and `leave()`. `_submit` runs the
 * use's checks, then the request; `_submitRunning` spans both, while `_submitting` covers the
 * request and its recovery and blocks line edits.
 */
#include "screens/admin/document_scan/scan_review_controller.h"

#include "app/helpers/detached_task.h"
#include "app/helpers/error_text.h"
#include "app/interceptor/api/api_response.h"
#include "shared/scan_document/scan_catalog_matching.h"
#include "shared/scan_document/scanned_product_group.h"
#include "shared/services/session_api.h"
#include "widgets/shared/forms/search_picker_list.h"
#include "widgets/shared/forms/search_picker_sheet.h"
#include "widgets/shared/toaster.h"

#include <QWidget>

#include <algorithm>

namespace tavoro {

void ScanLineMatcher::matchLine(ScannedDocumentItem& line, const Variant& item) {
  line.variantId = item.id;
  line.matchedVariantId = item.id;
  // An item without a product clears the name, so a line matched a second time does not keep the
  // product name of its first match.
  line.productName = item.product ? item.product->name : std::nullopt;
  line.variantName = item.name;
  line.variantSku = item.sku;
  // The caption texts copy the fields written just above, so these two lines have to stay last.
  line.matchedProductName = line.productName;
  line.matchedVariantName = line.variantName;
}

namespace {

// The product picker of one line: "Select Product", the line's "Matching “…”" subtitle, the items
// other lines took left out, the automatic search of the line's own words while the box is empty,
// and, when `walk` is on, the walk on to the next unmatched line after each pick (the picker stays
// open until none is left).
QCoro::Task<void> showScanCatalogPicker(QWidget* page, QPointer<ScanReviewController> review, ScannedDocumentLine line,
                                        bool walk) {
  if (!page || !review || !line) co_return;
  // The picker's callbacks share this one object. Moving it to another line in `onPicked` changes
  // the subtitle, the search and the left-out items together, without opening a new sheet.
  auto run = std::make_shared<ScanCatalogPickerRun>();
  run->current = line;
  // The line's own variant is not counted as taken, so a matched line can be given the same item
  // again.
  run->taken = review->_variantIdsTakenExcept(line);

  AsyncSearchPickerOptions<Variant> options;
  options.title = QStringLiteral("Select Product");
  options.hint = QStringLiteral("Search product, variant, or SKU...");
  options.labelOf = [review](const Variant& v) { return review ? review->variantPickerLabel(v) : QString(); };
  options.subLabelOf = [](const Variant& v) { return scannedVariantPickerSubLabel(v); };
  options.trailingOf = [review](const Variant& v) -> std::optional<PickerTrailing> {
    if (!review) return std::nullopt;
    return review->_variantPickerTrailing(v);
  };
  options.subtitleBuilder = [run]() -> std::optional<QString> {
    const QString subtitle = scannedLinePickerSubtitle(run->current);
    if (subtitle.isEmpty()) return std::nullopt;
    return subtitle;
  };
  ScanCatalogSearch search = [review](QString query, int pageNumber) -> QCoro::Task<QList<Variant>> {
    if (!review) co_return QList<Variant>();
    co_return co_await review->_searchCatalog(std::move(query), pageNumber);
  };
  options.pagedSearchFunction = [search, run, review](QString query, int pageNumber) {
    return scanCatalogPickerPage(search, run, QPointer<QObject>(review.data()), std::move(query), pageNumber);
  };
  // Ids are compared as text. An item without an id has nothing to compare and stays in the list.
  options.excludeItem = [run](const Variant& v) { return !v.id.isNone() && run->taken.contains(v.id.toText()); };
  options.onPicked = [review, run, walk](const Variant& v) -> bool {
    // Tested again at the pick, because a commit may have started or the page may have been left
    // while the sheet was open.
    if (!review || !review->canPickVariant()) return false;
    review->_applyPickedVariant(run->current, v);
    if (!walk) return false;
    ScannedDocumentLine next = review->_nextUnmatched(run->current);
    if (!next) return false;
    // The taken ids are collected again after the pick has been written, from the next line's
    // point of view. If the first line just took variant 7, the second line's list has to leave 7
    // out.
    run->moveTo(next, review->_variantIdsTakenExcept(next));
    return true;  // stays open on the next unmatched line
  };
  (void)co_await SearchPickerSheet::showAsync<Variant>(page, std::move(options));
}

}  // namespace

ScanReviewController::ScanReviewController(ScannedDocument document, QWidget* page,
                                           std::unique_ptr<ScanLineMatcher> matcher,
                                           std::optional<double> ScannedDocumentItem::*priceField)
    : QObject(page),
      _document(std::move(document)),
      _pageWidget(page),
      _matcher(std::move(matcher)),
      _priceField(priceField) {
  _lines.reserve(_document.items.size());
  // Every item is copied into its own shared object, so edits to the lines leave `_document.items`
  // as the scan gave them.
  for (const ScannedDocumentItem& item : _document.items) _lines.push_back(std::make_shared<ScannedDocumentItem>(item));
}

void ScanReviewController::start() {
  // A start after `leave()` loads nothing, and a second start does not repeat the loads.
  if (_started || _gone) return;
  _started = true;
  onStart();
}

void ScanReviewController::onStart() {
  runDetached(_loadPricingSettings(), QStringLiteral("loading the counter settings of a scanned document's review"));
}

void ScanReviewController::leave() {
  if (_gone) return;
  // Set before the signal, so slots and operations that resume later already see the page as left.
  _gone = true;
  emit leaveRequested();
}

QCoro::Task<void> ScanReviewController::_loadPricingSettings() {
  QPointer<ScanReviewController> self(this);
  const QPointer<QObject> context(this);
  CounterSettings settings;
  try {
    settings = co_await StoreBootstrapApi::getCounterSettings(context);
  } catch (...) {
    logCaught(QStringLiteral("ScanReviewController::_loadPricingSettings"));
    co_return;  // the request has shown why; wholesale prices stay hidden
  }
  // The settings may arrive after the page has closed; without this test the next line would write
  // into a deleted controller.
  if (!_alive(self)) co_return;
  _showWholesalePrice = settings.showWholesalePrice;
  emit pricingChanged();
  emit changed();
}

void ScanReviewController::_touchLine(const ScannedDocumentLine& line) {
  emit lineChanged(line);
  emit changed();
}

void ScanReviewController::_touchLines() {
  emit linesChanged();
  emit changed();
}

void ScanReviewController::_touchDetails() {
  emit detailsChanged();
  emit changed();
}

// ---- Matching ---------------------------------------------------------------------------------

QCoro::Task<void> ScanReviewController::_pickCatalogVariant(ScannedDocumentLine line, std::optional<bool> walkOn) {
  QPointer<ScanReviewController> self(this);
  if (!line || !canPickVariant()) co_return;
  QWidget* page = _page();
  if (!page) co_return;
  // Has to be read before `line` is moved into the call below. With no `walkOn`, an unmatched line
  // walks on and a matched one closes after its single pick.
  const bool walk = walkOn.value_or(!isMatched(*line));
  co_await showScanCatalogPicker(page, self, std::move(line), walk);
}

QCoro::Task<QList<Variant>> ScanReviewController::_searchCatalog(QString query, int page) {
  // A review without a matcher gets an empty page here, not an error.
  if (!_matcher) co_return QList<Variant>();
  co_return co_await _matcher->searchPage(QPointer<QObject>(this), std::move(query), page);
}

QSet<QString> ScanReviewController::_variantIdsTakenExcept(const ScannedDocumentLine& line) const {
  return scannedVariantIdsTakenExcept(_lines, line);
}

ScannedDocumentLine ScanReviewController::_nextUnmatched(const ScannedDocumentLine& line) const {
  return nextUnmatchedScannedLine(_lines, line);
}

// Does not ask whether picking is still allowed; the picker's callback tests `canPickVariant`
// before it calls this. The use's `afterPick` runs before the signals, so listeners see the line
// with whatever the use added to it.
void ScanReviewController::_applyPickedVariant(const ScannedDocumentLine& line, const Variant& variant) {
  if (!line || !_matcher) return;
  _matcher->applyMatch(*line, variant);
  afterPick(line, variant);
  _touchLine(line);
}

std::optional<PickerTrailing> ScanReviewController::_variantPickerTrailing(const Variant& variant) const {
  // Wholesale prices count as hidden until the counter settings have loaded, since the flag starts
  // false.
  const ScannedVariantPickerTrailing texts = scannedVariantPickerTrailing(variant, _showWholesalePrice);
  PickerTrailing trailing;
  trailing.text = texts.price;
  trailing.subText = texts.stock;
  return trailing;
}

std::vector<ScannedDocumentLine> ScanReviewController::_unmatched() const {
  std::vector<ScannedDocumentLine> unmatched;
  for (const ScannedDocumentLine& line : _lines) {
    if (!isMatched(*line)) unmatched.push_back(line);
  }
  return unmatched;
}

// ---- Lines ------------------------------------------------------------------------------------

std::optional<double> ScanReviewController::_parseNumber(const QString& text) { return parseScanPrice(text); }

QCoro::Task<void> ScanReviewController::_addItem(QStringList texts) {
  if (_submitting || _gone) co_return;
  ScannedDocumentLine line = lineFromAddRow(texts);
  if (!line) co_return;
  _lines.push_back(line);
  // The new line is announced before `afterAdd` runs, so it already shows while a use's follow-up
  // step is waiting.
  _touchLines();
  co_await afterAdd(std::move(line));
}

// Texts missing at the end of the list read as empty, so a short row is accepted. A row of "Milk",
// "0", "" and "1,250.50" becomes one Milk at 1250.5: the 0 is not above 0 and counts as 1, and the
// comma is dropped from the price.
ScannedDocumentLine ScanReviewController::lineFromAddRow(const QStringList& texts) const {
  const QString name = texts.value(0).trimmed();
  if (name.isEmpty()) return nullptr;
  const std::optional<double> quantity = _parseNumber(texts.value(1));
  auto line = std::make_shared<ScannedDocumentItem>();
  line->name = name;
  line->sourceText = name;
  line->quantity = quantity && *quantity > 0 ? *quantity : 1;
  (*line).*_priceField = _parseNumber(texts.value(3));
  return line;
}

QCoro::Task<void> ScanReviewController::afterAdd(ScannedDocumentLine line) {
  (void)line;
  co_return;
}

void ScanReviewController::_removeItem(const ScannedDocumentLine& line) {
  if (!line || _submitting || _gone) return;
  // Found by identity, so of two lines with equal contents the one passed in goes. A line already
  // removed is not found, and a repeated delete does nothing.
  const auto at = std::find(_lines.begin(), _lines.end(), line);
  if (at == _lines.end()) return;
  _lines.erase(at);
  _touchLines();
}

QCoro::Task<std::optional<ScanLineEdit>> ScanReviewController::showLineSheet(QWidget* page, ScannedDocumentLine line,
                                                                             bool adding) {
  (void)page;
  (void)line;
  (void)adding;
  // With this answer `_addItemViaSheet` adds nothing, and `_editLine` just announces the line
  // again.
  co_return std::nullopt;
}

QCoro::Task<void> ScanReviewController::_addItemViaSheet() {
  QPointer<ScanReviewController> self(this);
  if (_submitting || _gone) co_return;
  QWidget* page = _page();
  if (!page) co_return;
  // Not among the lines until saved: the picker hides the variants of every existing line from it.
  auto line = std::make_shared<ScannedDocumentItem>();
  line->name = QString();
  line->sourceText = QString();
  line->quantity = 1;
  // The sheet works on the line object itself, so a pick made in it is already written when it
  // returns; the returned edit carries the typed texts.
  const std::optional<ScanLineEdit> edit = co_await showLineSheet(page, line, true);
  if (!_alive(self) || !edit || edit->removed) co_return;  // dismissed: the new line goes, whatever was picked
  // A blank name leaves the line's name alone, which may have been set while the sheet was open.
  if (!edit->name.trimmed().isEmpty()) line->name = edit->name.trimmed();
  line->quantity = _parseNumber(edit->quantity).value_or(1);
  (*line).*_priceField = _parseNumber(edit->price);
  _lines.push_back(line);
  _touchLines();
}

QCoro::Task<void> ScanReviewController::_editLine(ScannedDocumentLine line) {
  QPointer<ScanReviewController> self(this);
  if (!line || _submitting || _gone) co_return;
  QWidget* page = _page();
  if (!page) co_return;
  const std::optional<ScanLineEdit> edit = co_await showLineSheet(page, line, false);
  // The sheet can stay open for long, so the page may be gone by now; the line is then left as it
  // is.
  if (!_alive(self)) co_return;
  if (!edit) {
    _touchLine(line);  // a pick or a cleared match made in the sheet stays, and shows
    co_return;
  }
  if (edit->removed) {
    _removeItem(line);
    co_return;
  }
  // Quantity and price differ here: a quantity that does not read keeps the old one, while a price
  // that is blank or does not read clears the price.
  if (const std::optional<double> quantity = _parseNumber(edit->quantity)) line->quantity = *quantity;
  (*line).*_priceField = _parseNumber(edit->price);
  _touchLine(line);
}

void ScanReviewController::setLineQuantityText(const ScannedDocumentLine& line, const QString& text) {
  if (!line || _submitting || _gone) return;
  const std::optional<double> quantity = _parseNumber(text);
  // A refused text changes nothing and emits nothing: "0" leaves a quantity of 3 at 3, while
  // "1,200" sets 1200.
  if (!quantity || *quantity <= 0) return;
  line->quantity = *quantity;
  _touchLine(line);
}

void ScanReviewController::setLinePriceText(const ScannedDocumentLine& line, const QString& text) {
  if (!line || _submitting || _gone) return;
  // No price is kept apart from a price of 0. Both add 0 to the total, but the grid shows the
  // first as an empty cell.
  if (text.trimmed().isEmpty()) {
    (*line).*_priceField = std::nullopt;
  } else {
    // A text the cell's check refuses never reaches here; should one, it changes nothing.
    const std::optional<double> price = _parseNumber(text);
    if (!price || *price < 0) return;
    (*line).*_priceField = *price;
  }
  _touchLine(line);
}

double ScanReviewController::_grandTotalValue() const {
  double total = 0;
  // Lines without a price add 0: 2 at 3.50 and 4 with no price give 7.
  for (const ScannedDocumentLine& line : _lines) total += amountOf(*line);
  return total;
}

// ---- Commit -----------------------------------------------------------------------------------

QCoro::Task<void> ScanReviewController::afterUnknownOutcome() { co_return; }

QCoro::Task<void> ScanReviewController::_submit() {
  QPointer<ScanReviewController> self(this);
  // `_submitRunning` is needed beside `_submitting` because the checks below may wait on the user
  // for a while before the request goes out. A second press in that time would otherwise start the
  // checks again.
  if (_submitRunning || _submitting || _gone) co_return;
  // Comes before any flag is set, so this return has nothing to undo.
  if (_lines.empty()) {
    Toaster::error(noLinesText());
    co_return;
  }
  _submitRunning = true;
  const bool ready = co_await prepareCommit();
  if (!_alive(self)) co_return;
  if (!ready) {
    // Released here so the user can correct the lines and press again.
    _submitRunning = false;
    co_return;
  }

  // From here on, edits that test this flag are refused, so they cannot change the lines while the
  // request is out.
  _submitting = true;
  emit submittingChanged(true);
  emit changed();
  bool accepted = false;
  bool outcomeUnknown = false;
  try {
    accepted = co_await sendCommit();
  } catch (const RecordMissing&) {
    accepted = true;  // accepted, its answer unread (the REST client said so)
  } catch (const OutcomeUnknown&) {
    // Sent without an answer back (the REST client said it may have gone through).
    logCaught(QStringLiteral("ScanReviewController::_submit"));
    outcomeUnknown = true;
  } catch (...) {
    // The REST client has shown the server's message; the lines stay for another try.
    reportActionFailure(QStringLiteral("ScanReviewController::_submit"), std::current_exception());
  }
  // Tested once after all outcomes, because the wait may have ended by an answer or by an
  // exception.
  if (!_alive(self)) co_return;
  if (accepted) {
    emit committed();  // the page closes; submitting stays set and nothing is sent again
    co_return;
  }
  if (outcomeUnknown) {
    // Both flags are still set during the recovery, so the commit cannot be sent again until it
    // has finished.
    co_await afterUnknownOutcome();
    if (!_alive(self)) co_return;
  }
  // Also reached when `sendCommit` returns false without throwing: the lines stay, and a new
  // submit is possible.
  _submitting = false;
  _submitRunning = false;
  emit submittingChanged(false);
  emit changed();
}

}  // namespace tavoro
