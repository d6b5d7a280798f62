// The variant's "Units" tab: its units with their conversion ("Unit", "Conversion Unit", "Qty"),
// the default one marked. Phones get one card of lines (no search, pull-to-refresh) whose "more"
// button offers "Set as default" (not on the default unit) and "Delete"; desktop chrome a table
// with the toolbar search ("Search unit conversions...": the table's own pause, then the tab's
// `timings().detailTabSearchDebounce`; Enter and the clear mark at once), "Add Unit" and the same
// two row actions. Those who may manage inventory add, re-default and delete (after "Delete unit
// conversion?"); nothing acts while a unit change runs. The phone's add action is the page's
// floating "Add Unit" button.
#pragma once

#include "shared/models/variant_models.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/desktop/datatable/app_data_table.h"

class QTimer;

namespace tavoro {

class ProductVariantDetailsController;
class ResponsiveHost;
class VariantTabPhoneList;
struct DatatableRowAction;

class ProductVariantUnitConversionsTab : public QWidget {
  Q_OBJECT
 public:
  ProductVariantUnitConversionsTab(ProductVariantDetailsController* controller, bool canManage, QWidget* parent = nullptr);
  ~ProductVariantUnitConversionsTab() override;

  const QString& appliedQuery() const { return _query; }
  QList<VariantUnit> _filteredItems() const;
  // "Set as default" (not for the default unit), then "Delete"; both do nothing while a unit
  // change runs.
  QList<DatatableRowAction> _rowActions(const VariantUnit& unit);
  void _setDefault(const VariantUnit& unit);
  void _confirmDelete(const VariantUnit& unit);

  ResponsiveHost* host() const { return _host; }
  AppDataTable* table() const { return _table; }
  PrimaryButton* addButton() const { return _addButton; }
  VariantTabPhoneList* phoneList() const;

 private:
  QWidget* _buildPhone();
  QWidget* _buildDesktop();
  void _scheduleRebuild();
  void _rebuild();
  void _rebuildPhone();
  void _rebuildDesktop();
  void _onSearchChanged(const QString& text);
  void _clearSearch();
  void _apply(const QString& text);
  QCoro::Task<void> _deleteFlow(VariantUnit unit);

  QPointer<ProductVariantDetailsController> _controller;
  bool _canManage = false;
  ResponsiveHost* _host = nullptr;
  QPointer<AppDataTable> _table;
  QPointer<PrimaryButton> _addButton;
  QPointer<VariantTabPhoneList> _phone;
  QTimer* _searchTimer = nullptr;
  QString _query;
  bool _rebuildQueued = false;
};

}  // namespace tavoro
