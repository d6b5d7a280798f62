#pragma once
// The page at "/pos/suppliers": the selected store's suppliers that are not deleted, by name A to
// Z until a sort is chosen. It owns the `SuppliersController` (registered by type while the page
// lives) and shows the phone card list (`SuppliersPhoneView`) or, with desktop chrome, the table
// (`SuppliersTableView`) over the same controller. Each presentation loads page 1 after its first
// frame.
//
// A row or a card opens "/pos/suppliers/<id>?name=…" (the query left out without a name); the
// list reloads page 1 only when that page closes with true. Adding: the dialog with desktop
// chrome, else the page "/pos/suppliers/add"; the list reloads page 1 only when a supplier record
// comes back. Adding is offered to the roles that manage inventory.
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "app/config/timings.h"
#include "locator.h"
#include "screens/admin/shared/datatable_page.h"
#include "screens/admin/suppliers/suppliers/suppliers_controller.h"
#include "shared/filters/filter_definitions.h"
#include "widgets/shared/cards/catalog_list_item_card.h"

namespace tavoro {

class AppDataTable;
class AppSortButton;
class CatalogListScreen;
class PrimaryButton;
class ResponsiveHost;

// "/pos/suppliers/<id>?name=…", without the query when the name is none or empty; empty for a
// supplier without id (which opens nothing).
QString supplierDetailsPath(const SupplierListItem& supplier);
// The card of a supplier: the name trimmed ("Supplier" for a name that is none, an empty one
// stays empty), the store, e-mail · phone, the
// address in the amount slot.
CatalogListItemCardData supplierCardData(const SupplierListItem& supplier);

class SuppliersScreen : public QWidget {
  Q_OBJECT
 public:
  static inline const QString basePath = QStringLiteral("/pos/suppliers");
  static inline const QString searchHint = QStringLiteral("Search suppliers...");
  static inline const QString desktopSubtitle = QStringLiteral("Manage supplier contacts for procurement");
  static inline const QString phoneSubtitle = QStringLiteral("Manage supplier contacts");
  static inline const QString addLabel = QStringLiteral("Add Supplier");
  // The page's own pause after the table's before a typed keyword is searched.
  static constexpr Milliseconds searchPause{400};

  explicit SuppliersScreen(QWidget* parent = nullptr);
  ~SuppliersScreen() override;

  SuppliersController* controller() const { return _lease.get(); }
  ResponsiveHost* host() const { return _host; }

  // The store's label of "suppliers", else "Suppliers".
  static QString title();
  // Supplier, Email, Phone, Address, each "A to Z" / "Z to A".
  static QList<AppSortOption> sortOptions();
  // Admin, manager or inventory clerk.
  static bool canAdd();

  QCoro::Task<void> _openDetails(SupplierListItem supplier);
  QCoro::Task<void> _openCreate();
  // Page 1 again, keyword and sort kept.
  QCoro::Task<void> reload();

  // Runs a flow of this page on its own (failures are logged, never thrown into a slot).
  void startFlow(QCoro::Task<void> task, const char* what);

 private:
  Locator::Lease<SuppliersController> _lease;
  ResponsiveHost* _host = nullptr;
};

// With desktop chrome: the app bar (title, subtitle, refresh, assistant), the table with its
// search and "Add Supplier", and the breadcrumb "Suppliers".
class SuppliersTableView : public QWidget {
  Q_OBJECT
 public:
  explicit SuppliersTableView(SuppliersScreen* screen, QWidget* parent = nullptr);

  AppDataTable* table() const { return _table; }
  PrimaryButton* addButton() const { return _addButton; }
  void rebuild();

 private:
  void _scheduleRebuild();

  QPointer<SuppliersScreen> _screen;
  QPointer<SuppliersController> _ctrl;
  AppDataTable* _table = nullptr;
  PrimaryButton* _addButton = nullptr;
  DatatablePageSearch* _search = nullptr;
  bool _rebuildQueued = false;
};

// Without desktop chrome: the card list page with the keyword search, the "Sort" button, the sort
// chip, six skeleton cards and the floating "Add Supplier" button.
class SuppliersPhoneView : public QWidget {
  Q_OBJECT
 public:
  explicit SuppliersPhoneView(SuppliersScreen* screen, QWidget* parent = nullptr);

  CatalogListScreen* list() const { return _list; }
  AppSortButton* sortButton() const { return _sortButton; }
  PrimaryButton* floatingButton() const { return _fab; }

 private:
  QPointer<SuppliersScreen> _screen;
  CatalogListScreen* _list = nullptr;
  AppSortButton* _sortButton = nullptr;
  PrimaryButton* _fab = nullptr;
};

}  // namespace tavoro
