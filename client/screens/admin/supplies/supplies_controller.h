// The supplies list's state at "/pos/supplies": the keyword or first letter, the category, brand,
// availability and status filters, the sort, the paging state and the loaded supply variants,
// the category and brand choices and two counter settings. The desktop table and the phone card
// list both read it; the page registers one instance by type while it is open and calls `init`
// after its first frame (before `init` nothing loads).
//
// The list runs on the list engine. Pages come from `SuppliesApi::searchProducts`; the brand is
// never sent, so every page is filtered once more on the device by brand and availability. Where
// the brand filter leaves a load short of a page while the server has more, the next pages are
// read at once within the same load (the list's page is then the last one read), so a matching
// supply is never hidden behind an empty list. A reload started while another load runs drops
// the older answer. A category or brand list that fails to load keeps its failure until a read
// succeeds; `retryFailedLookups` and `refresh` ask for it again.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <optional>

#include <qcoro/qcorotask.h>

#include "app/pagination/pagination.h"
#include "screens/admin/inventory/stock_filter_lookups.h"
#include "screens/admin/supplies/supplies_api.h"
#include "screens/admin/supplies/supplies_util.h"
#include "shared/filters/filter_definitions.h"
#include "shared/lists/paginated_list_controller.h"
#include "shared/models/json_id.h"
#include "shared/models/variant_models.h"

namespace tavoro {
class ApiException;
}  // namespace tavoro

namespace tavoro::supplies {

class SuppliesController : public PaginatedListController<Variant> {
  Q_OBJECT

 public:
  explicit SuppliesController(QObject* parent = nullptr);
  ~SuppliesController() override;

  // State ----------------------------------------------------------------------------------------
  // The server total of the last page read.
  qint64 totalCount() const { return _total; }
  bool hasNextPage() const { return _page < _lastPage; }
  const std::optional<QString>& selectedLetter() const { return _selectedLetter; }
  bool showAlphabetFilters() const { return _showAlphabetFilters; }
  bool showWholesalePrice() const { return _showWholesalePrice; }
  // The filters' category and brand lists, each kept with its failure (StockFilterLookups).
  const QList<InventoryCategoryOption>& categories() const { return _lookups->categories(); }
  const QList<InventoryBrandOption>& brands() const { return _lookups->brands(); }
  bool isLoadingCategories() const { return _lookups->isLoadingCategories(); }
  bool isLoadingBrands() const { return _lookups->isLoadingBrands(); }
  const std::optional<QString>& categoriesError() const { return _lookups->categoriesError(); }
  const std::optional<QString>& brandsError() const { return _lookups->brandsError(); }
  std::optional<QString> categoriesFailureText() const { return _lookups->categoriesFailureText(); }
  std::optional<QString> brandsFailureText() const { return _lookups->brandsFailureText(); }

  // The filters. The list's members that change them reload; code that sets them directly
  // reloads itself.
  Id selectedCategoryId;
  Id selectedBrandId;
  std::optional<QString> selectedAvailability;  // a key such as "LOW_STOCK"
  std::optional<QString> selectedStatus = QStringLiteral("Active");

  // The sort choices of the page: "Product" ("product_name") and "SKU" ("name").
  static const QList<AppSortOption>& sortOptions();

  // The next request's body, from the state now (`page` for another page).
  Json _pageBody() const { return _pageBody(_page); }
  Json _pageBody(qint64 page) const;
  // The desktop footer: total, page, last page and limit, without items.
  PaginationResponse<Variant> pagination() const;
  // "No variants match your search" with a keyword, "No variants starting with X" with a
  // letter, else "No variants found".
  QString currentEmptyMessage() const;

  // Loading --------------------------------------------------------------------------------------
  // Keeps the context and starts, without waiting and in this order, the categories, the brands,
  // the counter settings and page 1.
  void init(QPointer<QObject> context);
  // Page `page`, then the next ones while the brand filter leaves the rows short of `limit` and
  // the server has more: their kept rows as one answer, numbered as the last page read.
  QCoro::Task<Page> fetchPage(QPointer<QObject> context, std::optional<Json> filters, QString keyword,
                              qint64 limit, qint64 page) override;
  // Page 1 again, the rows emptied at once.
  QCoro::Task<void> _resetAndLoad();
  // Page 1 again (a pull or "Retry"); a category or brand list that failed is asked again too.
  QCoro::Task<void> refresh() {
    retryFailedLookups();
    return _resetAndLoad();
  }
  // Asks again, without waiting, for the category and brand lists whose last read failed (the
  // filters' "Retry"); a list that loaded or is loading is left alone.
  void retryFailedLookups();
  // The desktop paging is the list's `loadMore`, the phone list near its end its
  // `startLoadMore`: the next page while page < last page and nothing loads.
  // A positive limit other than the current one, then a reload.
  void changeLimit(qint64 limit);

  // Keyword, letter and sort ---------------------------------------------------------------------
  // The desktop search: trimmed keyword, no letter, a reload (also for the same keyword).
  void search(const QString& text);
  // The phone search page's keyword: nothing for a blank one; else no letter, the keyword, the
  // store's history (not for a lone letter A–Z), a reload.
  void submitSearch(const QString& text);
  void _persistSearchTerm(const QString& text);
  // Empties keyword and letter and reloads; nothing when both are empty already.
  void clearSearch();
  // The trimmed upper-cased letter (the chosen one again clears it); the keyword goes; a reload.
  void selectLetter(const QString& letter);
  // Stores the sort and reloads when key or direction changed.
  QCoro::Task<void> applySort(QString key, bool ascending);
  // Removes the sort and reloads; nothing without one.
  QCoro::Task<void> clearSort();

  // Filters --------------------------------------------------------------------------------------
  // Category, brand and availability none, status "Active", a reload; keyword, letter and sort
  // stay.
  void clearFilters();
  // The filter sheet's (and the desktop filters') four choices, then one reload.
  void applySheetFilters(const std::optional<QString>& availability, const Id& brandId, const Id& categoryId,
                         const std::optional<QString>& status);
  // Each removes one filter and reloads (the chips' remove marks).
  void selectStatus();
  void selectAvailability();
  void selectCategory();
  void selectBrand();
  // A category, brand, availability or status is chosen (the status "Active" is, from the start).
  bool hasActiveFilters() const;
  std::optional<QString> selectedAvailabilityLabel() const;
  // The names the chips show for the chosen category and brand (ids by text), "" without a match.
  QString selectedCategoryName() const;
  QString selectedBrandName() const;

  // The phone search page ------------------------------------------------------------------------
  // One page of 8 active supply variants for the trimmed query.
  static QCoro::Task<PaginationResponse<Variant>> fetchSuppliesOpsVariantPage(QPointer<QObject> context, QString query);
  // Their product names (else variant names), blanks and repeats dropped, in the server's order.
  static QCoro::Task<QStringList> fetchSuppliesProductSuggestions(QPointer<QObject> context, QString query);

  // The selected store's id (the phone search page's history scope); none without a store.
  static std::optional<QString> storeId();
  // The failure of a request that could not go out for want of a store (it has shown no toast).
  static bool isNoStoreFailure(const ApiException& failure);

  // Adding a supply and its set-up data (the add-supply form, its quick adds and the variant
  // page's unit conversion picker) -----------------------------------------------------------------
  // "name" trimmed, "description" when not blank, the ids when given. False on a 401.
  static QCoro::Task<bool> createSupply(QPointer<QObject> context, QString name, QString description, Id categoryId,
                                        Id brandId, Id unitId);
  // The store's whole category list.
  static QCoro::Task<QList<InventoryCategoryOption>> fetchCategories(QPointer<QObject> context);
  static QCoro::Task<QList<InventoryBrandOption>> fetchBrands(QPointer<QObject> context, QString query);
  static QCoro::Task<QList<UnitOption>> fetchUnits(QPointer<QObject> context, QString query);
  static QCoro::Task<PaginationResponse<UnitConversionOption>> fetchUnitConversions(QPointer<QObject> context,
                                                                                         QString query);
  static QCoro::Task<InventoryCategoryOption> createCategory(QPointer<QObject> context, Json body);
  static QCoro::Task<InventoryBrandOption> createBrand(QPointer<QObject> context, Json body);
  static QCoro::Task<UnitOption> createUnit(QPointer<QObject> context, Json body);

 signals:
  void keywordChanged();
  void selectedLetterChanged();
  void filtersChanged();
  void lookupsChanged();
  void settingsChanged();

 private:
  void _setLetter(std::optional<QString> letter);
  void _setKeyword(const QString& keyword);
  void _startReload();
  QCoro::Task<void> _loadCounterSettings();
  // Logged; a load that could not go out for want of a store says so (it sent nothing, so the
  // REST client showed no toast); the list shows the failure's text.
  void _reportFailure(const std::exception_ptr& error) override;

  std::optional<QString> _selectedLetter;
  bool _showAlphabetFilters = false;
  bool _showWholesalePrice = false;
  StockFilterLookups* _lookups;
};

// The add-supply form's picker lists and the defaults chosen among them.
struct AddSupplyLookups {
  QList<InventoryCategoryOption> categories;
  QList<InventoryBrandOption> brands;
  QList<UnitOption> units;
  std::optional<InventoryCategoryOption> category;
  std::optional<InventoryBrandOption> brand;
  std::optional<UnitOption> unit;
};

// The name matches a default name: trimmed and lower-cased (an absent name is empty).
bool addSupplyNameMatches(const std::optional<QString>& name, const QString& defaultName);

// The add-supply form's lookups one after the other: the store's categories, brands and units,
// then the category "Ingredients" (the store's, else the company's, else created; one from outside
// the store is linked to the store's storage, a failed link is logged and ignored), the brand
// "No Brand" or "N/A" (the store's; with `lookUpBrands` both are then looked up company-wide; else
// "No Brand" is created) and the first unit. Any failure of a list or creation raises.
QCoro::Task<AddSupplyLookups> loadAddSupplyLookups(QPointer<QObject> context, bool lookUpBrands);

}  // namespace tavoro::supplies
