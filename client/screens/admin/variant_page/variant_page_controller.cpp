/*
 * Drives a variant page from the callbacks its route supplies: it reads the variant, fills the
 * lists behind the tabs as they are shown, and sends the page's edits. `init` binds the widget and
 * starts the first read; `loadTab` then asks for what a tab lacks, with `_loadedTabs` recording
 * what has arrived. The units, ingredients, picture and stock lists live in child objects whose
 * signals are forwarded as `changed`. Controller or page may go away while a request runs, so the
 * longer coroutines test a `QPointer` to themselves, then `_closed`, before using members again.
 * Busy flags keep a second write of the same kind from starting.
 */
#include "screens/admin/variant_page/variant_page_controller.h"

#include <exception>
#include <utility>

#include "app/helpers/detached_task.h"
#include "app/helpers/error_text.h"
#include "app/services/user_messages.h"
#include "widgets/shared/edit_in_place/edit_in_place_save.h"

namespace tavoro {

VariantPageController::VariantPageController(VariantPageCalls calls, QObject* parent)
    : QObject(parent), _record(std::move(calls.record)), _status(std::move(calls.status)),
      _fields(std::move(calls.fields)), _unitPrices(std::move(calls.unitPrices)),
      _stockCalls(std::move(calls.stocks)), _displayUnit(std::move(calls.displayUnit)), _unitAdded(std::move(calls.unitAdded)),
      _conversionPicker(std::move(calls.conversionPicker)), _passOnUnitFailures(calls.passOnUnitFailures) {
  // The lambda asks `_canSend()` when a part needs a context, by which time the subclass's
  // override answers. Called directly in this constructor, the virtual would resolve to the base
  // version. A null context tells the part that there is nobody to send for.
  VariantUnitHost host;
  host.context = [this] { return _canSend() ? _requestContext() : QPointer<QObject>(); };
  host.closed = [this] { return _closed; };
  if (calls.ingredients) {
    // The ingredient list takes a copy of `host`, so this must stay ahead of the unit list, which
    // moves it away.
    _ingredients = new VariantIngredientList(std::move(*calls.ingredients), host, this);
    connect(_ingredients, &VariantIngredientList::changed, this, &VariantPageController::changed);
  }
  _units = new VariantUnitList(std::move(calls.units), std::move(host), this);
  connect(_units, &VariantUnitList::changed, this, &VariantPageController::changed);
  calls.picture.closed = [this] { return _closed; };
  _picture = new VariantPicture(std::move(calls.picture), this);
  connect(_picture, &VariantPicture::changed, this, &VariantPageController::changed);
  // The lists exist even on a route without stock calls, with an empty fetch, so getters such as
  // `stocks()` can dereference them unchecked; `_loadPage` returns early there. The test is on
  // `_stockCalls` because `calls.stocks` was already moved from in the initializer list.
  _stocks = _pagedList<ProductStockEntry>(_stockCalls ? _stockCalls->stocks : nullptr);
  _serialNumbers = _pagedList<StockSerialNumberEntry>(_stockCalls ? _stockCalls->serialNumbers : nullptr);
  _movements = _pagedList<InventoryMovementListItem>(_stockCalls ? _stockCalls->movements : nullptr);
}

// Builds one list engine owned by this controller and forwards both its item and its loading
// signals, so a view listening to `changed` also sees a list go busy.
template <typename T>
VariantPagedList<T>* VariantPageController::_pagedList(typename VariantPagedList<T>::Fetch fetch) {
  auto* list = new VariantPagedList<T>(std::move(fetch), [this] { return _closed; }, this);
  connect(list, &PaginatedListControllerBase::itemsChanged, this, &VariantPageController::changed);
  connect(list, &PaginatedListControllerBase::loadingChanged, this, &VariantPageController::changed);
  return list;
}

// Joins the two parts with a hyphen: variant "42" on page "p1" gives "variant-details-42-p1".
QString VariantPageController::registryTag(const QString& variantId, const QString& pageIdentity) {
  return QStringLiteral("variant-details-") + variantId + QLatin1Char('-') + pageIdentity;
}

// Emits only on a real change, so setting a flag to the value it already has causes no redraw.
void VariantPageController::_setFlag(bool& flag, bool value) {
  if (flag == value) return;
  flag = value;
  emit changed();
}

void VariantPageController::_endWrite(bool& flag) {
  if (!_closed) _setFlag(flag, false);
}

// The tab is marked only after a successful load, so a failed one is asked again the next time the
// tab is shown. The mark is shared by the Prices and Units tabs, which need the same list.
QCoro::Task<void> VariantPageController::loadUnitConversions(bool force) {
  QPointer self{this};
  if (!force && _loadedTabs.contains(Tab::units)) co_return;
  // Order matters here: `self` is tested before `_closed`, because reading a member of a destroyed
  // controller would be undefined behaviour.
  if (!co_await _units->load() || !self || _closed) co_return;
  _loadedTabs.insert(Tab::units);
  _ensureDefaultStockDisplayUnit();
}

OptionalUnitRef VariantPageController::stockBaseUnit() const {
  return _displayUnit ? _displayUnit->base(_variant, _units->units()) : OptionalUnitRef();
}

// Storing none makes `effectiveStockDisplayUnit` fall back to the base unit. None also counts as
// unsettled, so the next successful unit load or found variant applies the route's `initial` rule
// again.
void VariantPageController::setStockDisplayUnit(OptionalUnitRef unit) {
  _stockDisplayUnit = std::move(unit);
  emit changed();
}

// A unit that is already set is left alone, which keeps the user's choice across reloads. When the
// rule answers none, nothing is emitted and a later call tries again.
void VariantPageController::_ensureDefaultStockDisplayUnit() {
  if (!_displayUnit || _stockDisplayUnit) return;
  _stockDisplayUnit = _displayUnit->initial(_variant, _units->units());
  if (_stockDisplayUnit) emit changed();
}

QCoro::Task<bool> VariantPageController::addUnitConversion(Id conversionId) {
  try {
    co_return co_await _units->add(std::move(conversionId));
  } catch (...) {
    // The bare `throw` hands the original exception to whoever awaits this task; otherwise it is
    // logged and the caller gets false.
    if (_passOnUnitFailures) throw;
    logCaught(QStringLiteral("attaching a unit conversion"));
  }
  co_return false;
}

QCoro::Task<bool> VariantPageController::deleteUnitConversion(Id unitId) {
  try {
    co_return co_await _units->remove(std::move(unitId));
  } catch (...) {
    if (_passOnUnitFailures) throw;
    logCaught(QStringLiteral("detaching a unit conversion"));
  }
  co_return false;
}

// Returns a reference, so the empty case needs an object that outlives the call; a temporary list
// would dangle.
const QList<VariantIngredient>& VariantPageController::ingredients() const {
  static const QList<VariantIngredient> none;
  return _ingredients ? _ingredients->rows() : none;
}

const std::optional<QString>& VariantPageController::ingredientsError() const {
  static const std::optional<QString> none;
  return _ingredients ? _ingredients->error() : none;
}

QCoro::Task<void> VariantPageController::loadIngredients(bool force) {
  QPointer self{this};
  if (!_ingredients || (!force && _loadedTabs.contains(Tab::ingredients))) co_return;
  if (co_await _ingredients->load() && self) _loadedTabs.insert(Tab::ingredients);
}

// A failed add is not caught here: the exception leaves through `addIngredient`, and the toast
// below is skipped.
QCoro::Task<void> VariantPageController::pickAndAddIngredient(QPointer<QWidget> context, IngredientPicker picker) {
  QPointer self{this};
  if (!_ingredients || _ingredients->isSaving() || !picker) co_return;
  const auto picked = co_await picker(context.data(), excludedIngredientKeys());
  // The dialog can stay open for long, so controller, pick and page are all tested again before
  // anything is sent.
  if (!self || !picked || !context) co_return;
  const bool added = co_await addIngredient(picked->ingredientVariant.id, picked->unitId, picked->quantity);
  if (self && added) UserMessages::normal(QStringLiteral("Ingredient added"));
}

QCoro::Task<bool> VariantPageController::addIngredient(Id ingredientVariantId, Id unitId, double quantity) {
  if (!_ingredients) co_return false;
  co_return co_await _ingredients->add(std::move(ingredientVariantId), std::move(unitId), quantity);
}

QCoro::Task<bool> VariantPageController::deleteIngredient(Id ingredientId) {
  if (!_ingredients) co_return false;
  co_return co_await _ingredients->remove(std::move(ingredientId));
}

// The read runs detached because the caller does not await it. With `readByDetailsTab`, a second
// bind finds Details loaded and reads nothing; without it, each bind reads again.
void VariantPageController::init(QWidget* context) {
  _context = context;
  runDetached(_record.readByDetailsTab ? loadTab(Tab::details) : readVariant(), QStringLiteral("loading a variant page"));
}

QCoro::Task<void> VariantPageController::loadTab(Tab tab) {
  switch (tab) {
    case Tab::details:
      if (!_record.readByDetailsTab) _loadedTabs.insert(Tab::details);
      else if (!_loadedTabs.contains(Tab::details)) co_await readVariant();
      co_return;
    case Tab::prices:
    case Tab::units:
      co_await loadUnitConversions(false);
      co_return;
    case Tab::ingredients:
      co_await loadIngredients(false);
      co_return;
    case Tab::stocks: {
      QPointer self{this};
      if (!_stockCalls) co_return;
      // A variant read under way brings the first page itself.
      if (!_loadedTabs.contains(Tab::stocks) && !_isLoading) co_await _loadStocks(false);
      // The units follow the stock page because the display unit's rules work on the attached
      // units.
      if (self && !_closed) co_await loadUnitConversions(false);
      co_return;
    }
    case Tab::serialNumbers: {
      QPointer self{this};
      // Returns before the stock walk as well, so a tab that already loaded does not fetch further
      // stock pages again.
      if (!_serializedInventory || _loadedTabs.contains(Tab::serialNumbers)) co_return;
      co_await _loadSerialNumbers(false);
      if (self && !_closed) co_await ensureAllStocksLoaded();
      co_return;
    }
    case Tab::movements:
      if (!_loadedTabs.contains(Tab::movements)) co_await _loadMovements(false);
      co_return;
  }
}

// Shared path of the three stock lists. A call made while the list is busy returns at once instead
// of queueing, so a caller cannot take its return as proof that a page arrived.
template <typename T>
QCoro::Task<void> VariantPageController::_loadPage(VariantPagedList<T>* list, Tab tab, bool loadMore) {
  QPointer self{this};
  if (!_stockCalls || !_context || _closed || !_canSend() || list->isLoading() || list->isLoadingMore()) co_return;
  // A next page only follows a first page that is there (not one that is being replaced).
  if (loadMore) {
    if (_loadedTabs.contains(tab)) co_await list->loadNext(_context.data());
    co_return;
  }
  // The list starts afresh: until a page arrives the tab counts as not loaded.
  _loadedTabs.remove(tab);
  const bool arrived = co_await list->reload(_context.data());
  // A reload that brought nothing leaves the tab unmarked. Showing the tab then retries the first
  // page, and `loadMore` does nothing until one is there.
  if (!self || _closed || !arrived) co_return;
  _loadedTabs.insert(tab);
  emit changed();
}

QCoro::Task<void> VariantPageController::_loadStocks(bool loadMore) { co_await _loadPage(_stocks, Tab::stocks, loadMore); }

QCoro::Task<void> VariantPageController::_loadSerialNumbers(bool loadMore) {
  if (_serializedInventory) co_await _loadPage(_serialNumbers, Tab::serialNumbers, loadMore);
}

QCoro::Task<void> VariantPageController::_loadMovements(bool loadMore) {
  co_await _loadPage(_movements, Tab::movements, loadMore);
}

QCoro::Task<void> VariantPageController::reloadStocks() { co_await _loadStocks(false); }

QCoro::Task<void> VariantPageController::loadMoreStocks() { co_await _loadStocks(true); }

QCoro::Task<void> VariantPageController::loadMoreSerialNumbers() { co_await _loadSerialNumbers(true); }

QCoro::Task<void> VariantPageController::reloadMovements() { co_await _loadMovements(false); }

QCoro::Task<void> VariantPageController::loadMoreMovements() { co_await _loadMovements(true); }

// Loads one page per pass, at most 50, on top of the first page. It builds on a first page already
// marked as loaded; without that mark `_loadPage` adds nothing and the walk ends on its first
// pass.
QCoro::Task<void> VariantPageController::ensureAllStocksLoaded() {
  QPointer self{this};
  for (int pass = 0; pass < maxFurtherStockPages && self && !_closed && _stocks->hasMore(); ++pass) {
    const qsizetype before = _stocks->items().size();
    co_await _loadStocks(true);
    // An unchanged count means the page failed, was empty or was refused because the list is busy.
    // Going on would only repeat the same request.
    if (!self || _closed || _stocks->items().size() == before) co_return;
  }
}

QCoro::Task<bool> VariantPageController::addSerialNumbers(QStringList serialNumbers, Id stockId) {
  QPointer self{this};
  if (!_stockCalls || !_context || _closed || !_canSend() || serialNumbers.isEmpty() || _isAddingSerialNumbers)
    co_return false;
  // The flag stays up through the reloads below, so a second add cannot start while the lists are
  // still being renewed.
  _setFlag(_isAddingSerialNumbers, true);
  std::optional<qint64> created;
  try {
    created = co_await _stockCalls->addSerials(_requestContext(), std::move(serialNumbers), std::move(stockId));
  } catch (...) {
    // The REST client has toasted the refusal.
    logCaught(QStringLiteral("adding a variant's serial numbers"));
  }
  if (!self || _closed) co_return false;
  // Tests whether there is an answer, not its size: a count of 0 still passes as accepted and goes
  // on to the reloads and the toast.
  if (!created) {
    _setFlag(_isAddingSerialNumbers, false);
    co_return false;
  }
  co_await _loadSerialNumbers(false);
  if (!self || _closed) co_return false;
  // The first stock page must be renewed before the walk, which appends to it.
  co_await _loadStocks(false);
  if (!self || _closed) co_return false;
  co_await ensureAllStocksLoaded();
  if (!self || _closed) co_return false;
  UserMessages::normal(_stockCalls->addedText(*created));
  _setFlag(_isAddingSerialNumbers, false);
  co_return true;
}

QCoro::Task<void> VariantPageController::readVariant() {
  QPointer self{this};
  if (!_context || _closed) co_return;
  if (!_canSend()) {
    // Nothing the server could be asked about.
    _isLoading = false;
    _errorMessage = kVariantNotFound;
    emit changed();
    co_return;
  }
  // Numbers this read so that a later one can overtake it. If a refresh starts read 2 while read 1
  // is running, read 1 returns with 1 against a `_readGeneration` of 2 and is dropped whole;
  // `_isLoading` stays true until read 2 ends.
  const quint64 generation = ++_readGeneration;
  _isLoading = true;
  _errorMessage.reset();
  emit changed();
  VariantRecordRead read;
  try {
    read = co_await _record.read(_requestContext());
  } catch (...) {
    logCaught(QStringLiteral("reading a variant"));
    // Starts from an empty result so that a throw takes the same path as a read that reports
    // failure itself.
    read = VariantRecordRead{};
    read.failed = true;
  }
  if (!self || _closed || generation != _readGeneration) co_return;
  // Two layers of optional: the outer one says whether there was an answer, the inner one whether
  // the server found the variant. Only both together count as found.
  const bool found = read.variant && *read.variant;
  if (read.variant) {
    if (*read.variant) {
      _variant = std::move(*read.variant);
    } else {
      if (_record.missingClears) _variant.reset();
      _errorMessage = kVariantNotFound;
    }
  }
  // Runs after the variant is stored and before the display unit is settled, so the `initial` rule
  // sees what the extra reads brought in.
  if (read.apply) read.apply();
  if (found) _ensureDefaultStockDisplayUnit();
  // Comes last so that a failure replaces "Variant not found". Unmarking Details lets a
  // `readByDetailsTab` route try again when the tab is shown, whereas a variant that was not found
  // counts as loaded and is not asked for again.
  if (read.failed) {
    _errorMessage = kLoadFailed;
    _loadedTabs.remove(Tab::details);
  } else {
    _loadedTabs.insert(Tab::details);
  }
  _isLoading = false;
  emit changed();
}

QCoro::Task<void> VariantPageController::refresh() {
  QPointer self{this};
  // Copied before the clear, because the copy is what decides below which lists to read again.
  const QSet<Tab> had = _loadedTabs;
  _loadedTabs.clear();
  co_await readVariant();
  if (!self || _closed) co_return;
  const bool withRows = _record.reloadsListsWithRows;
  if (had.contains(Tab::units) || (withRows && !_units->units().isEmpty())) co_await loadUnitConversions(true);
  if (!self || _closed) co_return;
  if (_ingredients && (had.contains(Tab::ingredients) || (withRows && !_ingredients->rows().isEmpty())))
    co_await loadIngredients(true);
  if (!self || _closed) co_return;
  if (had.contains(Tab::serialNumbers)) co_await _loadSerialNumbers(false);
  if (!self || _closed) co_return;
  if (had.contains(Tab::movements)) co_await _loadMovements(false);
}

QCoro::Task<void> VariantPageController::updateVariantStatus(QPointer<QWidget> context, ProductStatus status) {
  QPointer self{this};
  if (!_status.send || _isUpdatingStatus || _closed) co_return;
  _setFlag(_isUpdatingStatus, true);
  const QString label = status.label();
  bool taken = false;
  try {
    taken = co_await _status.send(QPointer<QObject>(context.data()), label);
    // Inside the `try`, and ahead of the toast: the success message appears once the page shows
    // the new state, and a throw from here would be reported as a failed change.
    if (taken && self && !_closed) co_await _status.reload();
  } catch (...) {
    logCaught(QStringLiteral("changing a variant's status"));
    taken = false;
  }
  if (!self || _closed) co_return;
  if (taken) UserMessages::normal(_status.setAs + label);
  else UserMessages::error(_status.failed);
  _endWrite(_isUpdatingStatus);
}

QCoro::Task<void> VariantPageController::pickAndAddUnitConversion(QPointer<QWidget> context,
                                                                 UnitConversionPicker picker) {
  // With neither picker set, the empty one is passed on and `_pickAndAttach` returns without
  // opening anything.
  if (!picker) picker = _conversionPicker;
  co_await _pickAndAttach(std::move(context), std::move(picker));
}

QCoro::Task<bool> VariantPageController::patchField(Json fields) {
  QPointer self{this};
  // Throws before the flag is touched, so the save already running keeps its own busy state.
  if (_fields.throwsWhenBusy && _context && _isSavingField) throw SaveInProgress();
  if (!_fields.send || !_context || _closed || _isSavingField) co_return false;
  _setFlag(_isSavingField, true);
  VariantFieldSave save;
  std::exception_ptr failure;
  // When the route cannot ask, nothing is sent and `save.saved` stays false, so the call ends in
  // the `failed` toast like a refused save.
  if (_canSend()) {
    try {
      save = co_await _fields.send(_requestContext(), std::move(fields));
    } catch (...) {
      // The REST client has toasted the refusal.
      logCaught(QStringLiteral("saving a variant's fields"));
      failure = std::current_exception();
    }
  }
  if (!self || _closed) co_return false;
  if (failure && _fields.passOnFailures) {
    // The flag has to drop before the rethrow; left up, it would turn away each later field save.
    // The `failed` toast is skipped on this path, as the caller handles the exception.
    _endWrite(_isSavingField);
    std::rethrow_exception(failure);
  }
  if (save.saved) {
    if (_fields.takeAnswer && save.answer) {
      _variant = _fields.takeAnswer(*save.answer, _variant);
    } else {
      co_await readVariant();
      // Answers true although the controller is gone or closed, since the server has already taken
      // the save.
      if (!self || _closed) co_return true;
    }
    if (!_fields.updated.isEmpty()) UserMessages::normal(_fields.updated);
  } else if (!_fields.failed.isEmpty()) {
    UserMessages::error(_fields.failed);
  }
  _endWrite(_isSavingField);
  emit changed();
  co_return save.saved;
}

// A failed request is logged and answered with false plus a toast; unlike `patchField`, it has no
// option to pass the exception on.
QCoro::Task<bool> VariantPageController::updateUnitPrice(Id unitId, Json prices) {
  QPointer self{this};
  if (!_unitPrices || !_context || _closed || _isSavingUnitPrice) co_return false;
  _setFlag(_isSavingUnitPrice, true);
  std::optional<VariantUnit> answer;
  if (_canSend()) {
    try {
      // `unitId` is not moved, because merging the answer below needs it again.
      answer = co_await _unitPrices->send(_requestContext(), unitId, std::move(prices));
    } catch (...) {
      logCaught(QStringLiteral("saving a unit's prices"));
    }
  }
  if (!self || _closed) co_return false;
  if (answer) {
    _units->replace(_unitPrices->take(_units->units(), unitId, *answer));
    UserMessages::normal(kUnitPricesUpdated);
  } else {
    UserMessages::error(kUnitPricesFailed);
  }
  _endWrite(_isSavingUnitPrice);
  emit changed();
  co_return answer.has_value();
}

QCoro::Task<void> VariantPageController::pickAndUploadImage(QPointer<QWidget> context) {
  co_await _picture->pickAndUpload(std::move(context));
}

QCoro::Task<bool> VariantPageController::setDefaultUnitConversion(Id unitId) {
  QPointer self{this};
  if (!_units->keepsDefault() || !_context || _closed || _units->isUpdating()) co_return false;
  const bool chosen = co_await _units->makeDefault(std::move(unitId));
  if (!self || _closed) co_return false;
  if (chosen) {
    // The display unit starts over from the new default.
    _stockDisplayUnit.reset();
    _ensureDefaultStockDisplayUnit();
    UserMessages::normal(kDefaultUpdated);
  } else {
    UserMessages::error(kDefaultFailed);
  }
  emit changed();
  co_return chosen;
}

// Calls the unit list directly rather than `addUnitConversion`, so a failure ends here in the log
// even when `_passOnUnitFailures` is set.
QCoro::Task<void> VariantPageController::_attachPicked(Id conversionId) {
  QPointer self{this};
  bool added = false;
  try {
    added = co_await _units->add(std::move(conversionId));
  } catch (...) {
    logCaught(QStringLiteral("attaching a picked unit conversion"));
  }
  if (self && !_closed && added && !_unitAdded.isEmpty()) UserMessages::normal(_unitAdded);
}

}  // namespace tavoro
