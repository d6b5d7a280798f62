// The store's product list at "/pos/products": the paged products with their category, brand and
// status filters and the two lookup lists those pick from, the phone keyword search with its
// recent searches and name suggestions, and a class-level hand-off through which other pages
// (product details' duplicate, the creation wizard) push a changed product into the list.
//
// One instance lives while the products page is open, registered by type. Filter setters reload
// page 1 without waiting; the list base drops an answer that a newer request overtook, so the
// rows always match the newest filters.
#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/products/product_option_models.h"
#include "shared/helpers/products_list_rules.h"
#include "shared/lists/paginated_list_controller.h"
#include "shared/models/json.h"
#include "shared/models/json_id.h"
#include "shared/models/product_models.h"

namespace tavoro {

class ProductsController : public PaginatedListController<Product> {
  Q_OBJECT

 public:
  explicit ProductsController(QObject* parent = nullptr);
  ~ProductsController() override;

  // State ----------------------------------------------------------------------------------------
  // Filled by the lookups refresh; a failed lookup keeps the previous list.
  const QList<ProductCategoryOption>& categories() const { return _categories; }
  const QList<ProductBrandOption>& brands() const { return _brands; }
  // None: not filtered by it.
  const Id& selectedCategoryId() const { return _selectedCategoryId; }
  const Id& selectedBrandId() const { return _selectedBrandId; }
  // One of the product status labels, or none.
  const std::optional<QString>& selectedStatus() const { return _selectedStatus; }
  // The keyword submitted through the phone search page (the desktop box never sets it).
  const QString& searchKeyword() const { return _searchKeyword; }
  // What the phone app bar's read-only search field shows; replaced whole, never edited.
  const QString& searchText() const { return _searchText; }
  // The context `init` kept for later filter reloads; null before `init`.
  QObject* context() const { return _context.data(); }

  // What the phone filter sheet starts from: the sort field and direction, brand, status and
  // category.
  ProductsSheetChoices sheetChoices() const;
  // The phone filter button's dot: a brand or status filter, or a sort field.
  bool showsFilterDot() const { return hasActiveSheetFilters() || sortBy().has_value(); }

  // The list's filter map: "category_id", "brand_id" when set, then "status" or
  // "exclude_status": "Archived".
  Json apiFilters() const;

  // Operations -----------------------------------------------------------------------------------
  // Keeps the context, refreshes the lookups, then (context still alive) loads page 1 with
  // `apiFilters` and applies a pending hand-off.
  QCoro::Task<void> init(QPointer<QObject> context);
  // The lookups, then page 1 with `apiFilters` (refresh button, pull-to-refresh, after a copy).
  QCoro::Task<void> refreshAll(QPointer<QObject> context);

  QCoro::Task<Page> fetchPage(QPointer<QObject> context, std::optional<Json> filters, QString keyword,
                              qint64 limit, qint64 page) override;

  // Each sets its filter and starts one reload (after `init`; before it only the value changes).
  void selectCategory(Id categoryId);
  void selectBrand(Id brandId);
  void selectStatus(std::optional<QString> status);
  // The filter sheet: brand, status and category set, then one reload.
  void applySheetFilters(Id brandId, Id categoryId, std::optional<QString> status);
  // Brand, status and category to none, one reload; the sort stays.
  void clearSheetFilters();
  // A brand or a status filter is set (the category does not count).
  bool hasActiveSheetFilters() const;
  // The name of the first brand whose id equals the selected one; none without a match.
  std::optional<QString> selectedBrandName() const;

  // Replaces the row whose id (in text form) equals the product's, else puts it first and adds 1
  // to the total. No filter, sort or page test.
  void upsertProduct(const Product& product);
  // Applies and clears the class-level hand-off: upserted when it was made for the store selected
  // now (two "no store" count as equal), else dropped.
  void applyPendingListProduct();
  // Records the product and the selected store's id for the list, and applies it at once when a
  // list controller is registered.
  static void notifyProductChanged(const Product& product);

  // Phone search: a trimmed, non-empty keyword is shown, recorded in the store's history and
  // searched.
  QCoro::Task<void> submitSearch(QPointer<QObject> context, QString keyword);
  // Ends the phone search (nothing when the field and the keyword are both empty).
  QCoro::Task<void> clearSearch(QPointer<QObject> context);
  // Up to 8 product names for the query, archived products included. A failed request fails.
  QCoro::Task<QStringList> fetchSuggestions(QPointer<QObject> context, QString query);
  // Replaces what the search field shows.
  void resetSearchControllerBinding(const QString& text = QString());

  void onClose() override;

  // The selected store's id (the phone search keeps its recent searches per store).
  static std::optional<QString> storeId();
  // A row's status action and its duplicate, with the asking page as the context.
  static QCoro::Task<std::optional<Product>> setProductStatus(QPointer<QObject> context, Id productId,
                                                              QString status);
  static QCoro::Task<std::optional<Product>> duplicateProduct(QPointer<QObject> context, Id productId);
  // The quick-add forms' creates (the form's body as it is sent).
  static QCoro::Task<ProductCategoryOption> createCategory(QPointer<QObject> context, Json body);
  static QCoro::Task<ProductBrandOption> createBrand(QPointer<QObject> context, Json body);
  static QCoro::Task<ProductStockLocationOption> createStockLocation(QPointer<QObject> context, Json body);
  static QCoro::Task<ProductVariantTypeOption> createVariantType(QPointer<QObject> context, Json body);

 signals:
  void lookupsChanged();
  // The category, brand or status filter changed.
  void filtersChanged();
  // `searchKeyword` or `searchText` changed.
  void searchChanged();

 private:
  QCoro::Task<void> _refreshLookups(QPointer<QObject> context);
  QCoro::Task<void> _loadCategories(QPointer<QObject> context);
  QCoro::Task<void> _loadBrands(QPointer<QObject> context);
  void _reloadFiltered();
  QCoro::Task<void> _persistSearchTerm(QString keyword);

  QList<ProductCategoryOption> _categories;
  QList<ProductBrandOption> _brands;
  Id _selectedCategoryId;
  Id _selectedBrandId;
  std::optional<QString> _selectedStatus;
  QString _searchKeyword;
  QString _searchText;
  QPointer<QObject> _context;

  // The hand-off, shared by every instance for the life of the process.
  static inline std::optional<Product> _pendingProduct;
  static inline std::optional<QString> _pendingStoreId;
};

}  // namespace tavoro
