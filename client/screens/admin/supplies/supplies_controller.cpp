/*
 * Keeps the state of the supplies list and answers changes of keyword, letter, sort, filters or
 * page size by reading the list again from page 1. Those methods store the new value first and
 * then run `_resetAndLoad`, which empties the rows and calls the list's `load`. `fetchPage` builds
 * its requests through `_pageBody` from the members as they stand, then filters the answers by
 * brand and availability on the device. `init` has to come first, because the reloads reuse the
 * context it holds. The static methods further down use no list state and pass their work to
 * `SuppliesApi`, and `loadAddSupplyLookups` gathers the lists and defaults of the add-supply form.
 */
#include "screens/admin/supplies/supplies_controller.h"

#include <exception>
#include <utility>

#include "app/helpers/debug.h"
#include "app/helpers/detached_task.h"
#include "app/helpers/error_text.h"
#include "app/interceptor/api/api_response.h"
#include "app/services/user_messages.h"
#include "shared/helpers/counter_search_rules.h"
#include "shared/services/session_api.h"
#include "shared/storage/keyword_search_history_storage.h"

namespace tavoro::supplies {

namespace {

// Reads the exception being handled at the moment of the call, so it belongs inside a catch block;
// elsewhere there is no current exception to describe.
void suppliesControllerLog(const QString& what) {
  Debug::dLog(QStringLiteral("SuppliesController: ") + what + QStringLiteral(" — ") +
              errorText(std::current_exception()));
}

// A load that could not go out for want of a store says so (no request, so no toast of the REST
// client's).
void suppliesReportNoStore(const std::exception_ptr& error) {
  // An exception_ptr can't be inspected directly, so it is thrown again here to be sorted by type.
  // The pointer must hold an exception.
  try {
    std::rethrow_exception(error);
  } catch (const ApiException& failure) {
    if (failure.message() == SuppliesApi::kNoStoreSelected) UserMessages::error(failure.message());
  } catch (...) {
    // Other failures: the caller has logged them and the request has shown its toast.
  }
}

// Ids are compared by their text, and the first match wins. A list that has not loaded yet, an
// unknown id and an option without a name all give an empty string.
QString suppliesOptionNameFor(const auto& options, const Id& id) {
  const QString text = id.toText();
  for (const auto& option : options)
    if (option.id.toText() == text) return option.name.value_or(QString());
  return QString();
}

// One page of 8 active supply variants for the trimmed query, by product name.
Json suppliesSuggestionBody(const QString& query) {
  Json filters = Json::object();
  filters["status"] = "Active";
  Json body = Json::object();
  body["keyword"] = query.trimmed().toStdString();
  body["page"] = 1;
  body["limit"] = 8;
  body["sort_by"] = "product_name";
  body["order_by"] = "ASC";
  body["filters"] = std::move(filters);
  return body;
}

}  // namespace

SuppliesController::SuppliesController(QObject* parent)
    : PaginatedListController<Variant>(parent),
      _lookups(new StockFilterLookups(&SuppliesApi::getCategories, &SuppliesApi::getBrands,
                                      QStringLiteral("the supplies"), this)) {
  _takesAnswerPage = true;
  _holdsContext = true;
  connect(_lookups, &StockFilterLookups::changed, this, &SuppliesController::lookupsChanged);
}

SuppliesController::~SuppliesController() = default;

const QList<AppSortOption>& SuppliesController::sortOptions() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // for callers that hold on to it.
  static const QList<AppSortOption> options{
      {QStringLiteral("product_name"), QStringLiteral("Product"), QStringLiteral("A to Z"), QStringLiteral("Z to A")},
      {QStringLiteral("name"), QStringLiteral("SKU"), QStringLiteral("A to Z"), QStringLiteral("Z to A")},
  };
  return options;
}

// ---- Getters ----------------------------------------------------------------------------------

Json SuppliesController::_pageBody(qint64 page) const {
  // The chosen brand is left out of the query, which is why `fetchPage` filters by it afterwards.
  // Availability is both sent and checked again there.
  SuppliesListQuery query;
  query.keyword = _keyword;
  query.page = page;
  query.limit = _limit;
  query.sortKey = _sortBy;
  query.sortAscending = _sortAscending;
  query.categoryId = selectedCategoryId;
  query.availability = selectedAvailability;
  query.status = selectedStatus;
  query.letter = _selectedLetter;
  return suppliesPageBody(query);
}

PaginationResponse<Variant> SuppliesController::pagination() const {
  PaginationResponse<Variant> page;
  page.total = _total;
  page.page = _page;
  page.lastPage = _lastPage;
  page.limit = _limit;
  // Worked out from the page numbers: page 2 of 3 has both neighbours, page 1 of 1 has neither.
  page.hasNextPage = _page < _lastPage;
  page.hasPreviousPage = _page > 1;
  return page;
}

QString SuppliesController::currentEmptyMessage() const {
  // The keyword is asked first, so the letter's text appears only without one. `search` and
  // `selectLetter` each clear the other's value, so normally at most one of the two is set.
  if (!_keyword.trimmed().isEmpty()) return QStringLiteral("No variants match your search");
  if (!_selectedLetter) return QStringLiteral("No variants found");
  return QStringLiteral("No variants starting with ") + *_selectedLetter;
}

// ---- Loading ----------------------------------------------------------------------------------

void SuppliesController::init(QPointer<QObject> context) {
  // The context must be held before the calls below: all three read `_heldContext`, and the
  // counter settings are not requested without it.
  holdContext(std::move(context));
  _lookups->load(_heldContext);
  runDetached(_loadCounterSettings(), QStringLiteral("loading the counter settings"));
  runDetached(load(_heldContext), QStringLiteral("loading the supplies"));
}

// The filters and keyword arguments are unnamed because the request body comes from the members
// instead. Example with a brand chosen and a limit of 20: page 1 yields 12 matching rows, so page
// 2 is read at once; its 10 matches make 22 rows, returned as one answer numbered page 2.
QCoro::Task<SuppliesController::Page> SuppliesController::fetchPage(QPointer<QObject> context, std::optional<Json>,
                                                                    QString, qint64 limit, qint64 page) {
  // The controller can be destroyed while a request is awaited; this pointer then turns null and
  // shows it.
  QPointer<SuppliesController> self{this};
  const quint64 generation = _generation;
  // The on-device filters of the moment the load starts.
  const Id brandId = selectedBrandId;
  // Copied so that the rows of every page in this load pass the same filter, even if the members
  // change during a wait.
  const std::optional<QString> availability = selectedAvailability;
  Page reached;
  QList<Variant> rows;
  for (qint64 asked = page;; ++asked) {
    // The body is built from the members anew for each page. That holds together because the check
    // below leaves the loop before another request once the controller is gone or a newer load has
    // begun.
    PaginationResponse<Variant> answer = co_await SuppliesApi::searchProducts(context, _pageBody(asked));
    for (const Variant& variant : answer.data.value_or(QList<Variant>()))
      if (suppliesRowPasses(variant, brandId, availability)) rows.append(variant);
    // Moved only after the rows were copied out; the paging fields read below come from `reached`.
    // Rows can exceed the limit, since whole pages are added.
    reached = std::move(answer);
    // A newer load owns the list now: this answer is dropped anyway.
    if (!self || generation != _generation) break;
    // The brand is filtered here only: a short load while the server has more asks the next
    // page at once instead of ending the list (or showing it empty) early.
    if (brandId.isNone() || rows.size() >= limit || !reached.hasNextPage) break;
  }
  // Only the rows are replaced. The total remains the server's, so with a brand chosen it can be
  // larger than the number of rows that match.
  reached.data = std::move(rows);
  // An empty result may come with last page 0; raising it to 1 keeps the footer at page 1 of 1.
  if (reached.lastPage <= 0) reached.lastPage = 1;
  // The list keeps the page size it asks for.
  reached.limit = limit;
  co_return reached;
}

void SuppliesController::_reportFailure(const std::exception_ptr& error) {
  Debug::dLog(QStringLiteral("SuppliesController: page %1 not loaded — ").arg(_page) + errorText(error));
  // Shows a message only for the missing store; the error text below is set for every failure.
  suppliesReportNoStore(error);
  _setError(failureText(error));
}

// The reset comes before the wait, so views see an empty list at once and not the old rows under
// new filters. With both page numbers at 1, `hasNextPage` is false until an answer arrives.
QCoro::Task<void> SuppliesController::_resetAndLoad() {
  _page = 1;
  _lastPage = 1;
  _items.clear();
  _announceReset();
  co_await load(_heldContext, std::nullopt, true);
}

// A QCoro task starts running when it is called, so the rows are already emptied when this
// returns, and only the request is still open. Callers must therefore set their new values before
// calling it.
void SuppliesController::_startReload() { runDetached(_resetAndLoad(), QStringLiteral("reloading the supplies")); }

void SuppliesController::changeLimit(qint64 limit) {
  // Zero and negative sizes are ignored, and the current size causes no request.
  if (limit <= 0 || limit == _limit) return;
  _limit = limit;
  _startReload();
}

QCoro::Task<void> SuppliesController::_loadCounterSettings() {
  QPointer<SuppliesController> self{this};
  if (!_heldContext) co_return;
  std::optional<CounterSettings> settings;
  try {
    settings = co_await StoreBootstrapApi::getCounterSettings(_heldContext);
  } catch (...) {
    // The failure goes no further than the log: `settings` stays empty and both flags below become
    // false.
    suppliesControllerLog(QStringLiteral("counter settings not read"));
  }
  // Checked before any member is touched, since the controller may have gone during the wait.
  if (!self) co_return;
  _showWholesalePrice = settings && settings->showWholesalePrice;
  _showAlphabetFilters = settings && settings->showAlphabetFilters;
  // Without the rail no letter can be chosen; the list is not reloaded for it.
  if (!_showAlphabetFilters) _setLetter(std::nullopt);
  emit settingsChanged();
}

void SuppliesController::retryFailedLookups() {
  if (_heldContext) _lookups->retryFailed(_heldContext);
}

// ---- Keyword, letter and sort -------------------------------------------------------------------

void SuppliesController::_setLetter(std::optional<QString> letter) {
  if (letter == _selectedLetter) return;
  _selectedLetter = std::move(letter);
  emit selectedLetterChanged();
}

void SuppliesController::_setKeyword(const QString& keyword) {
  if (keyword == _keyword) return;
  _keyword = keyword;
  emit keywordChanged();
}

void SuppliesController::search(const QString& text) {
  _setLetter(std::nullopt);
  _setKeyword(text.trimmed());
  _startReload();
}

// Unlike `search`, a blank text here changes nothing, where `search` would take it as an empty
// keyword and reload the list.
void SuppliesController::submitSearch(const QString& text) {
  const QString term = text.trimmed();
  if (term.isEmpty()) return;
  _setLetter(std::nullopt);
  _setKeyword(term);
  _persistSearchTerm(term);
  _startReload();
}

void SuppliesController::_persistSearchTerm(const QString& text) {
  // The history is kept per store, so without a selected store nothing is saved.
  const std::optional<QString> storeId = StoreBootstrapApi::_storeId();
  if (!storeId) return;
  // Trimmed again because this method is public and can be called with raw text.
  const QString term = text.trimmed();
  if (!counter_search::isStorableSearchTerm(term)) return;
  KeywordSearchHistoryStorage::add(*storeId, term);
}

void SuppliesController::clearSearch() {
  if (_keyword.isEmpty() && !_selectedLetter) return;
  _setKeyword(QString());
  _setLetter(std::nullopt);
  _startReload();
}

void SuppliesController::selectLetter(const QString& letter) {
  // " b " becomes "B". If "B" is already chosen, the letter is cleared and the reload brings the
  // list without a letter. The keyword goes in both cases.
  const QString picked = letter.trimmed().toUpper();
  if (picked.isEmpty()) return;
  _setKeyword(QString());
  _setLetter(_selectedLetter == picked ? std::nullopt : std::optional<QString>(picked));
  _startReload();
}

// The key is taken by value because the coroutine can outlive the caller's string. The same key in
// the other direction counts as a change, and with no sort set any key does.
QCoro::Task<void> SuppliesController::applySort(QString key, bool ascending) {
  if (_sortBy == key && _sortAscending == ascending) co_return;
  _sortBy = key;
  _sortAscending = ascending;
  emit sortChanged();
  co_await _resetAndLoad();
}

QCoro::Task<void> SuppliesController::clearSort() {
  if (!_sortBy) co_return;
  _sortBy.reset();
  _sortAscending = false;
  emit sortChanged();
  co_await _resetAndLoad();
}

// ---- Filters ----------------------------------------------------------------------------------

void SuppliesController::clearFilters() {
  selectedCategoryId = Id();
  selectedBrandId = Id();
  selectedAvailability.reset();
  selectedStatus = QStringLiteral("Active");
  emit filtersChanged();
  _startReload();
}

// All four values are in place before the signal and the single reload, so no request goes out
// with a half-changed set. There is no comparison with the old values: applying the same choices
// reloads too.
void SuppliesController::applySheetFilters(const std::optional<QString>& availability, const Id& brandId,
                                           const Id& categoryId, const std::optional<QString>& status) {
  selectedAvailability = availability;
  selectedBrandId = brandId;
  selectedCategoryId = categoryId;
  selectedStatus = status;
  emit filtersChanged();
  _startReload();
}

// Leaves no status at all, which differs from the "Active" that `clearFilters` restores.
void SuppliesController::selectStatus() {
  selectedStatus.reset();
  emit filtersChanged();
  _startReload();
}

void SuppliesController::selectAvailability() {
  selectedAvailability.reset();
  emit filtersChanged();
  _startReload();
}

void SuppliesController::selectCategory() {
  selectedCategoryId = Id();
  emit filtersChanged();
  _startReload();
}

void SuppliesController::selectBrand() {
  selectedBrandId = Id();
  emit filtersChanged();
  _startReload();
}

bool SuppliesController::hasActiveFilters() const {
  return !selectedCategoryId.isNone() || !selectedBrandId.isNone() || selectedAvailability.has_value() ||
         selectedStatus.has_value();
}

std::optional<QString> SuppliesController::selectedAvailabilityLabel() const {
  if (!selectedAvailability) return std::nullopt;
  // A key that is not among the options gives no label, even though the filter is still set.
  for (const InventoryAvailabilityOption& option : availabilityOptions())
    if (option.value == *selectedAvailability) return option.label;
  return std::nullopt;
}

QString SuppliesController::selectedCategoryName() const { return suppliesOptionNameFor(categories(), selectedCategoryId); }

QString SuppliesController::selectedBrandName() const { return suppliesOptionNameFor(brands(), selectedBrandId); }

// ---- The phone search page --------------------------------------------------------------------

QCoro::Task<PaginationResponse<Variant>> SuppliesController::fetchSuppliesOpsVariantPage(QPointer<QObject> context,
                                                                                        QString query) {
  return SuppliesApi::searchProducts(std::move(context), suppliesSuggestionBody(query));
}

// Two variants of the product "Milk" give one "Milk", so fewer than 8 texts can come back. Repeats
// are compared by exact text: "Milk" and "milk" both stay. A failed request raises to the caller.
QCoro::Task<QStringList> SuppliesController::fetchSuppliesProductSuggestions(QPointer<QObject> context, QString query) {
  const PaginationResponse<Variant> page = co_await fetchSuppliesOpsVariantPage(std::move(context), std::move(query));
  QStringList suggestions;
  for (const Variant& variant : page.data.value_or(QList<Variant>())) {
    QString text = variant.product ? variant.product->name.value_or(QString()).trimmed() : QString();
    if (text.isEmpty()) text = variant.name.value_or(QString()).trimmed();
    if (!text.isEmpty() && !suggestions.contains(text)) suggestions << text;
  }
  co_return suggestions;
}

std::optional<QString> SuppliesController::storeId() { return StoreBootstrapApi::_storeId(); }

bool SuppliesController::isNoStoreFailure(const ApiException& failure) {
  // Recognised by the message text, compared with the same constant as in `suppliesReportNoStore`,
  // so the two must stay in step.
  return failure.message() == SuppliesApi::kNoStoreSelected;
}

QCoro::Task<bool> SuppliesController::createSupply(QPointer<QObject> context, QString name, QString description,
                                                   Id categoryId, Id brandId, Id unitId) {
  return SuppliesApi::createSupply(std::move(context), std::move(name), std::move(description), std::move(categoryId),
                                   std::move(brandId), std::move(unitId));
}

// Hands back the API's task unchanged, as do the calls below, so a failure reaches whoever awaits
// it.
QCoro::Task<QList<InventoryCategoryOption>> SuppliesController::fetchCategories(QPointer<QObject> context) {
  return SuppliesApi::getCategories(std::move(context));
}

QCoro::Task<QList<InventoryBrandOption>> SuppliesController::fetchBrands(QPointer<QObject> context, QString query) {
  return SuppliesApi::lookupBrands(std::move(context), std::move(query));
}

QCoro::Task<QList<UnitOption>> SuppliesController::fetchUnits(QPointer<QObject> context, QString query) {
  return SuppliesApi::searchUnits(std::move(context), std::move(query));
}

QCoro::Task<PaginationResponse<UnitConversionOption>> SuppliesController::fetchUnitConversions(
    QPointer<QObject> context, QString query) {
  return SuppliesApi::searchUnitConversions(std::move(context), std::move(query));
}

QCoro::Task<InventoryCategoryOption> SuppliesController::createCategory(QPointer<QObject> context, Json body) {
  return SuppliesApi::createCategory(std::move(context), std::move(body));
}

QCoro::Task<InventoryBrandOption> SuppliesController::createBrand(QPointer<QObject> context, Json body) {
  return SuppliesApi::createBrand(std::move(context), std::move(body));
}

QCoro::Task<UnitOption> SuppliesController::createUnit(QPointer<QObject> context, Json body) {
  return SuppliesApi::createUnit(std::move(context), std::move(body));
}

// ---- The add-supply lookups -------------------------------------------------------------------

namespace {

// This name and "No Brand" serve both to find an existing entry and to name a newly created one;
// "N/A" is only ever searched for.
const QString kAddSupplyIngredients = QStringLiteral("Ingredients");
const QString kAddSupplyNoBrand = QStringLiteral("No Brand");
const QString kAddSupplyNotApplicable = QStringLiteral("N/A");

// Works for any option type with an optional `name`. The first match in list order is returned as
// a copy, so it stays valid when the list grows later.
template <class Option>
std::optional<Option> addSupplyFirstNamed(const QList<Option>& options, const QString& name) {
  for (const Option& option : options)
    if (addSupplyNameMatches(option.name, name)) return option;
  return std::nullopt;
}

// {"name": name}: the body of a default category or brand created on the spot.
Json addSupplyNameBody(const QString& name) {
  Json body = Json::object();
  body["name"] = name.toStdString();
  return body;
}

}  // namespace

bool addSupplyNameMatches(const std::optional<QString>& name, const QString& defaultName) {
  // Only the option's name is trimmed, so `defaultName` must come without outer spaces. " no brand
  // " matches "No Brand"; "No Brands" does not.
  return name.value_or(QString()).trimmed().toLower() == defaultName.toLower();
}

// The steps run in sequence, and an exception from any of them except the storage link ends the
// whole call without a partial result.
QCoro::Task<AddSupplyLookups> loadAddSupplyLookups(QPointer<QObject> context, bool lookUpBrands) {
  AddSupplyLookups lookups;
  lookups.categories = co_await SuppliesApi::getCategories(context);
  lookups.brands = co_await SuppliesApi::getBrands(context);
  lookups.units = co_await SuppliesApi::searchUnits(context, QString());

  lookups.category = addSupplyFirstNamed(lookups.categories, kAddSupplyIngredients);
  if (!lookups.category) {
    std::optional<InventoryCategoryOption> found =
        addSupplyFirstNamed(co_await SuppliesApi::lookupCategories(context), kAddSupplyIngredients);
    // From here on `found` holds a category, either looked up or just created, so the uses below
    // need no check.
    if (!found) found = co_await SuppliesApi::createCategory(context, addSupplyNameBody(kAddSupplyIngredients));
    // The category comes from outside the store: it is linked to the store's storage. A failed
    // link (its toast has shown) still leaves the category chosen.
    try {
      co_await SuppliesApi::linkCategoryToStoreStorage(context, found->id);
    } catch (...) {
      Debug::dLog(QStringLiteral("Add supply: category not linked — ") + errorText(std::current_exception()));
    }
    // Added to the list as well, so the chosen default is among the choices the form offers.
    lookups.categories.append(*found);
    lookups.category = found;
  }

  QStringList brandNames;
  // The order is the preference: if the store has "N/A" listed before "No Brand", "No Brand" is
  // still chosen, because each name is tried against the whole list in turn.
  brandNames << kAddSupplyNoBrand << kAddSupplyNotApplicable;
  for (const QString& name : brandNames) {
    lookups.brand = addSupplyFirstNamed(lookups.brands, name);
    if (lookups.brand) break;
  }
  if (!lookups.brand) {
    std::optional<InventoryBrandOption> found;
    if (lookUpBrands) {
      for (const QString& name : brandNames) {
        // The name is sent as the search text and the answer is then matched on the whole name, so
        // a brand that merely contains it is not taken.
        found = addSupplyFirstNamed(co_await SuppliesApi::lookupBrands(context, name), name);
        if (found) break;
      }
    }
    // Reached without a match, or straight away when `lookUpBrands` is false. Afterwards `found`
    // is set, which the two lines below rely on.
    if (!found) found = co_await SuppliesApi::createBrand(context, addSupplyNameBody(kAddSupplyNoBrand));
    lookups.brands.append(*found);
    lookups.brand = found;
  }

  // Units have no default name and none is created: an empty list leaves `unit` unset, and the
  // caller has to allow for that.
  if (!lookups.units.isEmpty()) lookups.unit = lookups.units.first();
  co_return lookups;
}

}  // namespace tavoro::supplies
