// The supply variant page's "Units" tab: the company unit conversions attached to the variant.
//
// Phones get one card of "Unit" / "Conversion Unit" / "Qty" lines (every loaded row, the default
// one marked "Default", pull-to-refresh); desktop chrome gets a table with a local search over the
// loaded rows: the table's own quiet time, then the tab's (`timings().detailTabSearchDebounce`),
// Enter and the clear mark at once. Editors get a menu per row ("Set as default" for the others,
// "Delete" after a warning) and, on the desktop, "Add Unit" in the table's toolbar; every unit
// change waits while another runs. The phone's "Add Unit" is the page's floating button.
#pragma once

#include "shared/models/variant_models.h"
#include "widgets/desktop/datatable/app_data_table.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>
#include "widgets/shared/buttons/primary_button.h"

class QTimer;

namespace tavoro {
class ResponsiveHost;
class VariantTabPhoneList;
}  // namespace tavoro

namespace tavoro::supplies {

class ProductVariantDetailsController;

class ProductVariantUnitConversionsTab : public QWidget {
  Q_OBJECT
 public:
  explicit ProductVariantUnitConversionsTab(ProductVariantDetailsController* controller, QWidget* parent = nullptr);

  bool canManage() const;
  // The keyword the table's rows are filtered by (trimmed).
  const QString& appliedKeyword() const { return _keyword; }
  // The rows the table shows now.
  QList<VariantUnit> shownRows() const;

  // Made when the tab first shows; null until then.
  ResponsiveHost* host() const { return _host; }
  // Built with their presentation; null until then.
  AppDataTable* table() const { return _table; }
  PrimaryButton* addButton() const { return _addButton; }
  VariantTabPhoneList* phoneList() const;

  // The row actions (the table's menu and the phone's).
  void _setDefault(const VariantUnit& row);
  void _confirmDelete(const VariantUnit& row);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* _buildPhone();
  QWidget* _buildDesktop();
  void _scheduleRebuild();
  void _rebuild();
  void _rebuildPhone();
  void _rebuildDesktop();
  void _applyKeyword(const QString& text);
  void _startAdd();
  QCoro::Task<void> _deleteFlow(VariantUnit row);

  QPointer<ProductVariantDetailsController> _controller;
  ResponsiveHost* _host = nullptr;
  QPointer<AppDataTable> _table;
  QPointer<PrimaryButton> _addButton;
  QTimer* _searchTimer = nullptr;
  QString _keyword;
  bool _rebuildQueued = false;
  bool _stale = false;
};

}  // namespace tavoro::supplies
