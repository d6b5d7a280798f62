#pragma once
// The products page with desktop chrome: the app bar (title, refresh, assistant), the
// `AppDataTable` of the controller's products and the breadcrumb. The table is rebuilt from the
// controller whenever what it shows changes (rows, loading flags, page, sort, lookups, filters).
//
//   - columns: "Product" (thumbnail, name or "Unnamed product", the code below; sorts by "name"),
//     "Category", "Brand", "Price" (right-aligned), "Status" (sorts by "status"), the actions;
//   - the search box: the table's own 400 ms, then the page's `productsDesktopSearchDebounce`
//     before the trimmed text is searched; Enter searches at once and the clear mark empties it;
//   - the filter popover: "Status", "Brand" and "Category"; names map back to the first option
//     with that trimmed name;
//   - the category strip above the rows while categories exist;
//   - "Copy Products" and "Add Product" for admins and managers, whatever their store count;
//   - the row actions: "Continue" or "View Details", then for managers "Duplicate" and
//     "Set as <status>" (the current one disabled), run without confirmation.
#include <QPointer>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "shared/models/all_status.h"
#include "shared/models/json_id.h"
#include "shared/models/product_models.h"
#include "widgets/desktop/datatable/app_data_table.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/navigation/app_tab_bar.h"

class QTimer;

namespace tavoro {

class ProductsController;
class ProductsScreen;

// The table's columns; the actions column's button opens the row's right-click actions.
QList<AppDataTableColumn<Product>> productsTableColumns();

class ProductsDataTable : public QWidget {
  Q_OBJECT
 public:
  explicit ProductsDataTable(ProductsScreen* screen, QWidget* parent = nullptr);

  AppDataTable* table() const { return _table; }
  CategoryTabBar* categoryStrip() const { return _strip; }
  PrimaryButton* addButton() const { return _addButton; }
  PrimaryButton* copyButton() const { return _copyButton; }

  QList<DatatableRowAction> _rowActions(const Product& product, bool canManage);
  QCoro::Task<void> _setProductStatus(Product product, ProductStatus status);
  QCoro::Task<void> _duplicateProduct(Product product);
  void _onDesktopSearchChanged(const QString& text);
  void _onFilterValuesChanged(const AppFilterValues& values);
  void _clearFilters();
  Id _categoryIdForLabel(const std::optional<QString>& label) const;
  Id _brandIdForLabel(const std::optional<QString>& label) const;
  void _onDesktopCategoryChanged(int index);

  // Builds the table from the controller's state now.
  void rebuild();

 private:
  void _search(const QString& text);
  void _scheduleRebuild();

  QPointer<ProductsScreen> _screen;
  QPointer<ProductsController> _ctrl;
  AppDataTable* _table = nullptr;
  QPointer<CategoryTabBar> _strip;
  QPointer<QWidget> _stripBox;
  QPointer<PrimaryButton> _addButton;
  QPointer<PrimaryButton> _copyButton;
  QTimer* _searchTimer = nullptr;
  bool _rebuildQueued = false;
};

}  // namespace tavoro
