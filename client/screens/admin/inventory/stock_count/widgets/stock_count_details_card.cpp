/*
 * Shows the count's name and notes as two edit-in-place fields fed from the controller. Each
 * change signal rebuilds both fields' parameters, and a save goes back to the controller as
 * trimmed text, so the controller holds the only lasting copy.
 */
#include "screens/admin/inventory/stock_count/widgets/stock_count_details_card.h"

#include <QVBoxLayout>

#include "screens/admin/inventory/stock_count/stock_count_controller.h"
#include "screens/admin/inventory/stock_operation_page.h"
#include "widgets/shared/edit_in_place/edit_in_place_fields.h"

namespace tavoro {

namespace {

// The guarded pointer and the text are taken by value, so they live in the coroutine's own frame;
// a save after the controller has gone does nothing.
QCoro::Task<void> stockCountSaveName(QPointer<StockCountController> ctrl, QString text) {
  if (ctrl) ctrl->updateName(text.trimmed());
  co_return;
}

QCoro::Task<void> stockCountSaveNotes(QPointer<StockCountController> ctrl, QString text) {
  if (ctrl) ctrl->updateNotes(text.trimmed());
  co_return;
}

}  // namespace

StockCountDetailsCard::StockCountDetailsCard(StockCountController* controller, QWidget* parent)
    : QWidget(parent), _ctrl(controller) {
  setObjectName(QStringLiteral("stock_count_details_card"));
  _name = new EditInPlaceDialogField({});
  _name->setObjectName(QStringLiteral("stock_count_name_field"));
  _notes = new EditInPlaceDialogField({});
  _notes->setObjectName(QStringLiteral("stock_count_notes_field"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(stockDetailsCard(QStringLiteral("Stock Count Details"),
                                     {{QStringLiteral("Name"), _name}, {QStringLiteral("Notes"), _notes}}));
  if (_ctrl) connect(_ctrl, &StockCountController::changed, this, &StockCountDetailsCard::refresh);
  // The signal only reports later changes, so the first values are filled in here.
  refresh();
}

void StockCountDetailsCard::refresh() {
  if (!_ctrl) return;
  // The save callbacks capture this pointer and not the card, so they do not depend on the card's
  // lifetime.
  QPointer<StockCountController> ctrl(_ctrl);
  EditInPlaceDialogFieldParams name;
  name.value = _ctrl->name().trimmed();
  name.title = QStringLiteral("Edit Name");
  name.emptyDisplayText = QStringLiteral("Enter count name");
  name.validator = [](const QString& text) -> std::optional<QString> {
    // The validator trims for itself, so a name of three spaces is refused just like an empty one.
    if (text.trimmed().isEmpty()) return QStringLiteral("Name is required");
    return std::nullopt;
  };
  name.onSave = [ctrl](QString text) { return stockCountSaveName(ctrl, text); };
  _name->setParams(std::move(name));

  _notes->setParams(stockNotesFieldParams(_ctrl->notes(), [ctrl](QString text) { return stockCountSaveNotes(ctrl, text); }));
}

}  // namespace tavoro
