#pragma once
// The desktop tables of the product setup page, one per kind of reference record
// (`BrandsTabDesktop`, `CategoriesTabDesktop`, `VariantTypesTabDesktop`, `UnitsTabDesktop`,
// `UnitConversionsTabDesktop`): an `AppDataTable` over the controller's list of the kind, rebuilt
// whenever the list changes.
//
//   - search box: the table's own 400 ms, then the tab's `setupDesktopSearchDebounce` before the
//     trimmed text is searched; Enter searches at once, the clear mark empties and searches "";
//   - "Status" filter (Active / Archived): it alone decides archived mode (status cells, row
//     actions, no add button); Apply, a removed chip and "Clear" ("Active") reload page 1;
//   - footer pages, rows per page, infinite scroll and header sorting go to the list;
//   - row actions by kind and mode (`setupRowActions`), each confirmed where it destroys or
//     changes many records; a conversion form first loads the units when none are held;
//   - a failed load without rows shows the failure and "Retry" (page 1 of the same list again)
//     instead of the empty text.
//
// The page reloads a tab with active records on every visit and refresh; it then calls
// `returnToActive` so the table's filter agrees with the rows it shows.
#include <QPointer>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/settings/product_setup/product_setup_api.h"
#include "screens/admin/settings/product_setup/widgets/setup_table_rules.h"
#include "shared/filters/filter_definitions.h"
#include "widgets/desktop/datatable/app_data_table.h"
#include "widgets/shared/buttons/primary_button.h"

class QTimer;

namespace tavoro {

class ProductSetupController;

class SetupDesktopTableBase : public QWidget {
  Q_OBJECT
 public:
  ProductSetupKind kind() const { return _kind; }
  AppDataTable* table() const { return _table; }
  // The toolbar's add button; null in archived mode.
  PrimaryButton* addButton() const { return _addButton; }
  const AppFilterValues& filterValues() const { return _filterValues; }
  // The filter's "status" is "Archived".
  bool isArchived() const;

  // The filter back to "Active" without a load (the page has just reloaded active records).
  void returnToActive();
  // Replaces the filter values, rebuilds and reloads page 1 in the mode they give.
  void applyFilters(const AppFilterValues& values);
  // Builds the table from the list now.
  virtual void rebuild() = 0;

 protected:
  SetupDesktopTableBase(ProductSetupController* controller, ProductSetupKind kind, QWidget* parent);

  void scheduleRebuild();
  // The search box's props, the same for every kind.
  template <class T>
  void fillCommonProps(AppDataTableProps<T>& props);
  void searchNow(const QString& text);
  virtual void runSearch(const QString& trimmed) = 0;
  virtual void runLoad(bool archived) = 0;
  virtual void openAdd() = 0;
  PrimaryButton* toolbarAddButton();

  QPointer<ProductSetupController> _ctrl;
  ProductSetupKind _kind;
  AppDataTable* _table = nullptr;
  QPointer<PrimaryButton> _addButton;
  QTimer* _searchTimer = nullptr;
  AppFilterValues _filterValues;
  bool _rebuildQueued = false;
};

// One kind's table; T is the kind's record.
template <class T>
class SetupDesktopTable : public SetupDesktopTableBase {
 public:
  SetupDesktopTable(ProductSetupController* controller, QWidget* parent = nullptr);

  void rebuild() override;
  // The actions the row of `record` offers now.
  QList<DatatableRowAction> rowActions(const T& record);

  QCoro::Task<void> _openForm(std::optional<T> initial);
  QCoro::Task<void> _confirmDelete(T record);
  QCoro::Task<void> _confirmRestore(T record);
  QCoro::Task<void> _confirmPermanentDelete(T record);
  QCoro::Task<void> _setAsDefault(T record);
  QCoro::Task<void> _confirmApplyToAll(T record);
  QCoro::Task<void> _confirmRemoveFromAll(T record);

 protected:
  void runSearch(const QString& trimmed) override;
  void runLoad(bool archived) override;
  void openAdd() override;
};

using BrandsTabDesktop = SetupDesktopTable<Brand>;
using CategoriesTabDesktop = SetupDesktopTable<Category>;
using VariantTypesTabDesktop = SetupDesktopTable<VariantType>;
using UnitsTabDesktop = SetupDesktopTable<Unit>;
using UnitConversionsTabDesktop = SetupDesktopTable<UnitConversion>;

// The desktop table of a kind, for the phone tab to host.
SetupDesktopTableBase* makeSetupDesktopTable(ProductSetupController* controller, ProductSetupKind kind,
                                             QWidget* parent = nullptr);

// The kind's columns; the last holds the row actions `actions` gives.
template <class T>
QList<AppDataTableColumn<T>> setupDesktopColumns(std::function<QList<DatatableRowAction>(const T&)> actions,
                                                 bool archived);

}  // namespace tavoro
