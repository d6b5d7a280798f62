/*
 * Shows the controller's ingredients as a phone list or a desktop table and starts the add and
 * remove flows. `ResponsiveHost` calls a builder for a view; the builder makes an empty shell and
 * queues `_rebuild`, which fills the views that exist. Changes of the controller or of `AuthState`
 * reach the same `_rebuild` through `_scheduleRebuild`. Adding and removing go through the
 * controller, whose change signal then brings the tab up to date, and neither starts while an
 * ingredient is being saved.
 */
#include "screens/admin/products/variant_details/widgets/variant_ingredients_tab.h"

#include "app/helpers/detached_task.h"
#include "locator.h"
#include "screens/admin/products/variant_details/variant_details_controller.h"
#include "screens/admin/products/variant_details/widgets/add_ingredient_dialog.h"
#include "screens/admin/variant_page/widgets/variant_details_tab_parts.h"
#include "shared/helpers/variant_units_ingredients_rules.h"
#include "shared/states/auth_state.h"
#include "widgets/desktop/datatable/app_data_table.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/responsive_host.h"
#include "widgets/shared/scroll/pull_to_refresh.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>

namespace tavoro {

namespace {

// The columns for one rebuild. The last one, with the row menu, exists only for a role that may
// manage, so a change of role needs new columns.
QList<AppDataTableColumn<VariantIngredient>> ingredientsTabColumns(
    bool canManage, std::function<QList<DatatableRowAction>(const VariantIngredient&)> actions) {
  QList<AppDataTableColumn<VariantIngredient>> columns;
  {
    AppDataTableColumn<VariantIngredient> c;
    c.label = QStringLiteral("Supply");
    c.cellBuilder = [](const VariantIngredient& row) {
      return DatatableCell::twoLine(row.displayName(), ingredientSkuLine(row));
    };
    c.width = 260;
    columns << c;
  }
  {
    AppDataTableColumn<VariantIngredient> c;
    c.label = QStringLiteral("Qty");
    c.cellBuilder = [](const VariantIngredient& row) {
      return DatatableCell::twoLine(ingredientQuantityText(row.quantity), std::nullopt, 1, 1, true);
    };
    c.numeric = true;
    c.width = 120;
    columns << c;
  }
  {
    AppDataTableColumn<VariantIngredient> c;
    c.label = QStringLiteral("Unit");
    c.cellBuilder = [](const VariantIngredient& row) { return DatatableCell::twoLine(ingredientUnitText(row)); };
    c.width = 140;
    columns << c;
  }
  if (canManage) {
    AppDataTableColumn<VariantIngredient> c;
    // `actions` is captured by value because the table calls the cell builder after this function
    // has returned.
    c.cellBuilder = [actions](const VariantIngredient& row) { return DatatableCell::rowActions(actions(row)); };
    c.alignRight = true;
    c.width = 56;
    columns << c;
  }
  return columns;
}

}  // namespace

VariantIngredientsTab::VariantIngredientsTab(VariantDetailsController* controller, QWidget* parent)
    : QWidget(parent), _controller(controller) {
  setObjectName(QStringLiteral("variant_ingredients_tab"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  // Has to exist before the `_rebuild` at the end of the constructor, which asks it for the phone
  // view.
  _host = new ResponsiveHost([this] { return _buildPhone(); }, [this] { return _buildDesktop(); }, this);
  column->addWidget(_host);
  if (_controller) connect(_controller, &VariantDetailsController::changed, this, &VariantIngredientsTab::_scheduleRebuild);
  if (auto* auth = Locator::instance().find<AuthState>())
    connect(auth, &AuthState::changed, this, &VariantIngredientsTab::_scheduleRebuild);
  _rebuild();
}

bool VariantIngredientsTab::canManageProduct() const { return variantTabCanManage(); }

// The fill is queued, not done here: `_rebuildPhone` finds the list through `_host->phoneView()`,
// and the host does not have this widget until it is returned. With `this` as the context object,
// a queued call is dropped if the tab is destroyed first.
QWidget* VariantIngredientsTab::_buildPhone() {
  auto* list = new VariantTabPhoneList();
  list->setObjectName(QStringLiteral("variant_ingredients_phone"));
  QMetaObject::invokeMethod(this, [this] { _rebuild(); }, Qt::QueuedConnection);
  return list;
}

QWidget* VariantIngredientsTab::_buildDesktop() {
  auto* box = new QWidget();
  box->setObjectName(QStringLiteral("variant_ingredients_desktop"));
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(16, 16, 16, 16);
  // Kept in a member, unlike the phone list: `_rebuildDesktop` does nothing until this is set.
  _table = new AppDataTable(box);
  _table->setObjectName(QStringLiteral("variant_ingredients_table"));
  _table->setTitle(QStringLiteral("Ingredients"));
  column->addWidget(_table);
  QMetaObject::invokeMethod(this, [this] { _rebuild(); }, Qt::QueuedConnection);
  return box;
}

void VariantIngredientsTab::_scheduleRebuild() {
  // Several changes before the event loop runs again share one rebuild: of three signals in a row,
  // the first queues it and the other two return here.
  if (_rebuildQueued) return;
  _rebuildQueued = true;
  QMetaObject::invokeMethod(this, [this] { _rebuild(); }, Qt::QueuedConnection);
}

void VariantIngredientsTab::_rebuild() {
  // Cleared before the work, so a change signalled during the rebuild queues another one instead
  // of being lost.
  _rebuildQueued = false;
  if (!_controller) return;
  _rebuildPhone();
  _rebuildDesktop();
}

void VariantIngredientsTab::_rebuildPhone() {
  auto* list = qobject_cast<VariantTabPhoneList*>(_host->phoneView());
  // No phone view at present, so there is nothing to fill.
  if (!list) return;
  const QList<VariantIngredient>& rows = _controller->ingredients();
  VariantTabPhoneState s;
  s.loading = _controller->isIngredientsLoading();
  s.error = _controller->ingredientsError();
  s.emptyText = QStringLiteral("No ingredients found.");
  s.header = {QStringLiteral("Supply"), QStringLiteral("Qty"), QStringLiteral("Unit")};
  // Header, stretches and the cells of each line must have the same number of entries in the same
  // order: supply, quantity, unit.
  s.stretches = {4, 2, 2};
  for (const VariantIngredient& row : rows)
    s.lines.append({{row.displayName(), ingredientQuantityText(row.quantity), ingredientUnitText(row)},
                    ingredientSkuLine(row)});
  s.canManage = canManageProduct();
  s.saving = _controller->isSavingIngredient();
  s.actionToolTip = QStringLiteral("Remove");
  s.actionPrefix = QStringLiteral("ingredient_remove_");
  QPointer<VariantIngredientsTab> self(this);
  // The buttons report an index, which has meaning only for the rows they were drawn from, so the
  // callback holds its own copy. With A, B and C drawn, button 1 removes B even if the
  // controller's list has become B and C by then.
  auto held = std::make_shared<const QList<VariantIngredient>>(rows);
  s.onAction = [self, held](int index) {
    if (self && index >= 0 && index < held->size()) self->_startRemove(held->at(index));
  };
  s.onRefresh = PullToRefresh::calling(_controller.data(), [](VariantDetailsController* c) {
    return c->loadIngredients(true);
  });
  s.refreshWhat = QStringLiteral("reloading ingredients");
  list->apply(std::move(s));
  _phoneList = qobject_cast<QScrollArea*>(list->area());
}

void VariantIngredientsTab::_rebuildDesktop() {
  if (!_table) return;
  const bool manage = canManageProduct();
  QPointer<VariantIngredientsTab> self(this);
  AppDataTableProps<VariantIngredient> props;
  props.columns = ingredientsTabColumns(manage, [self](const VariantIngredient& row) {
    DatatableRowAction remove;
    remove.label = QStringLiteral("Remove");
    // Copies the row, as the reference is not ours to keep until the menu entry is tapped.
    auto held = std::make_shared<const VariantIngredient>(row);
    remove.onTap = [self, held] {
      if (self) self->_startRemove(*held);
    };
    return QList<DatatableRowAction>{remove};
  });
  props.rows = _controller->ingredients();
  // Counts as loading only while there are no rows, so a reload leaves the present rows in view.
  props.isLoading = _controller->isIngredientsLoading() && props.rows.isEmpty();
  props.showFooter = false;
  props.showSearch = false;
  // A failed load shows its message in place of the empty text.
  props.emptyText = _controller->ingredientsError().value_or(QStringLiteral("No ingredients found."));
  if (manage) {
    // Made once and handed to the table again at each rebuild; only its enabled state follows the
    // controller.
    if (!_addButton) {
      _addButton = new PrimaryButton(QStringLiteral("Add Ingredient"), [this] { _startAdd(); });
      _addButton->setObjectName(QStringLiteral("variant_ingredients_add_button"));
      _addButton->setLeadingIcon(AppIcon::add);
      _addButton->setButtonWidth(170);
      _addButton->setButtonHeight(40);
      _addButton->setBorderRadius(14);
    }
    _addButton->setEnabled(!_controller->isSavingIngredient());
    props.toolbarActions = {_addButton.data()};
  } else if (_addButton) {
    // The role may no longer manage. Deletion waits for the event loop, while the pointer is
    // cleared at once so that a later rebuild with the right role makes a new button.
    _addButton->deleteLater();
    _addButton = nullptr;
  }
  _table->build(props);
}

void VariantIngredientsTab::_startAdd() {
  if (!_controller || _controller->isSavingIngredient()) return;
  // The tab passes the dialog's `show` as a function and no excluded ids, so choosing those is
  // left to the controller's flow.
  runDetached(_controller->pickAndAddIngredient(QPointer<QWidget>(this), &AddIngredientDialog::show),
              QStringLiteral("adding an ingredient"));
}

void VariantIngredientsTab::_startRemove(const VariantIngredient& row) {
  if (!_controller || _controller->isSavingIngredient()) return;
  runDetached(_removeFlow(row), QStringLiteral("removing an ingredient"));
}

// Takes the row by value: the flow is detached and goes on after `_startRemove` has returned, when
// a reference could point to a row that is gone.
QCoro::Task<void> VariantIngredientsTab::_removeFlow(VariantIngredient row) {
  QPointer<VariantIngredientsTab> self{this};
  const std::optional<bool> confirmed = co_await showWarningDialog(
      this, QStringLiteral("Remove ingredient?"), row.displayName() + QStringLiteral(" will be removed from this variant."));
  // The tab or the controller may have been destroyed while the dialog was open, so `self` is
  // tested before anything is read through it. A dialog closed without an answer counts as a no.
  if (!self || !confirmed.value_or(false) || !self->_controller) co_return;
  co_await self->_controller->deleteIngredient(row.id);
}

}  // namespace tavoro
