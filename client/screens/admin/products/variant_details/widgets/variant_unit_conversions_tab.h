// The variant page's "Units" tab: the company unit conversions attached to the variant.
//
// Phones get one card of "Unit" / "Conversion Unit" / "Qty" lines (every loaded row, no search,
// pull-to-refresh); desktop chrome gets a table with a local search: the table's own quiet time,
// then the tab's (`timings().detailTabSearchDebounce`), Enter at once. Admins and managers attach
// ("Add Unit Conversion", through `AddVariantUnitConversionDialog`) and detach after a warning;
// both wait while a unit-conversion write runs. The page's floating "Add Unit" button runs the
// same add through `VariantDetailsController::pickAndAddUnitConversion` with
// `AddVariantUnitConversionDialog::show`; the tab needs no call from the page.
#pragma once

#include "shared/models/variant_models.h"
#include "widgets/desktop/datatable/app_data_table_column.h"
#include "widgets/desktop/datatable/datatable_cell.h"

#include <QPointer>
#include <QWidget>

#include <functional>

#include <qcoro/qcorotask.h>
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/desktop/datatable/app_data_table.h"

class QScrollArea;
class QTimer;

namespace tavoro {

class ResponsiveHost;
class VariantDetailsController;

// The unit conversions table's columns ("Unit", "Conversion Unit", "Qty" with two decimals, and
// for managers the actions cell), shared with the inventory's variant page.
struct VariantUnitColumnTexts {
  bool markDefault = false;               // "Default" under the default unit's name
  QString noQuantity = QStringLiteral("-");  // a conversion without a quantity
};
QList<AppDataTableColumn<VariantUnit>> variantUnitConversionColumns(
    bool canManage, std::function<QList<DatatableRowAction>(const VariantUnit&)> actions,
    VariantUnitColumnTexts texts = {});

class VariantUnitConversionsTab : public QWidget {
  Q_OBJECT
 public:
  explicit VariantUnitConversionsTab(VariantDetailsController* controller, QWidget* parent = nullptr);

  bool canManageProduct() const;
  // The query the table's rows are filtered by (trimmed).
  const QString& appliedQuery() const { return _query; }
  // The rows the table shows now.
  QList<VariantUnit> shownRows() const;

  ResponsiveHost* host() const { return _host; }
  // Built with their presentation; null until then.
  AppDataTable* table() const { return _table; }
  PrimaryButton* addButton() const { return _addButton; }
  QScrollArea* phoneList() const { return _phoneList; }

 private:
  QWidget* _buildPhone();
  QWidget* _buildDesktop();
  void _scheduleRebuild();
  void _rebuild();
  void _rebuildPhone();
  void _rebuildDesktop();
  void _applyQuery(const QString& text);
  void _startAdd();
  void _startDelete(const VariantUnit& row);
  QCoro::Task<void> _deleteFlow(VariantUnit row);

  QPointer<VariantDetailsController> _controller;
  ResponsiveHost* _host = nullptr;
  QPointer<AppDataTable> _table;
  QPointer<PrimaryButton> _addButton;
  QPointer<QScrollArea> _phoneList;
  QTimer* _searchTimer = nullptr;
  QString _query;
  QString _phoneSignature;
  bool _rebuildQueued = false;
};

}  // namespace tavoro
