// The variant page's "Ingredients" tab: the supply variants the variant is made of, each with a
// quantity listed beside the supply's base unit.
//
// Phones get one card of "Supply" / "Qty" / "Unit" lines with pull-to-refresh; desktop chrome gets
// a table of every row (no search, no paging). Admins and managers add ("Add Ingredient", through
// `AddIngredientDialog`) and remove after a warning naming the row; both wait while an ingredient
// write runs. The page's floating "Add Ingredient" button runs the same add through
// `VariantDetailsController::pickAndAddIngredient` with `AddIngredientDialog::show`; the tab needs
// no call from the page. The tab keeps no state of its own: it rebuilds from the controller.
#pragma once

#include "shared/models/variant_models.h"
#include "widgets/desktop/datatable/app_data_table.h"
#include "widgets/shared/buttons/primary_button.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

class QScrollArea;

namespace tavoro {

class ResponsiveHost;
class VariantDetailsController;

class VariantIngredientsTab : public QWidget {
  Q_OBJECT
 public:
  explicit VariantIngredientsTab(VariantDetailsController* controller, QWidget* parent = nullptr);

  bool canManageProduct() const;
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
  void _startAdd();
  void _startRemove(const VariantIngredient& row);
  QCoro::Task<void> _removeFlow(VariantIngredient row);

  QPointer<VariantDetailsController> _controller;
  ResponsiveHost* _host = nullptr;
  QPointer<AppDataTable> _table;
  QPointer<PrimaryButton> _addButton;
  QPointer<QScrollArea> _phoneList;
  bool _rebuildQueued = false;
};

}  // namespace tavoro
