/*
 * Shows the draft of a customer return and passes the user's edits to the controller. Data runs in
 * a circle: an edit calls the controller, the controller signals the change, and the matching
 * refresh reads its state again, so the panel keeps no copy of the draft. The overrides supply the
 * base panel with the source text, line views, total and submit state. Methods that reach the
 * controller check it first and otherwise give an empty result or do nothing.
 */
#include "screens/admin/create_return/widgets/customer_return_draft_panel.h"

#include "screens/admin/customer_returns/widgets/select_return_order_dialog.h"
#include "screens/admin/returns_common/return_rules.h"
#include "widgets/shared/edit_in_place/edit_in_place_fields.h"

namespace tavoro {

namespace {

// Finishes without suspending; it is a coroutine only because the picker field expects its search
// to return a task.
QCoro::Task<QList<QString>> crdRefundSearch(QString query) {
  co_return returnDraftWordMatches(kCustomerReturnRefundMethods, query);
}

}  // namespace

CustomerReturnDraftPanel::CustomerReturnDraftPanel(CreateCustomerReturnController* controller, Submit onSubmit,
                                                   QWidget* parent)
    : ReturnDraftPanelBase(controller, {.sourceLabel = QStringLiteral("Order"),
                            .selectSource = QStringLiteral("Select order"),
                            .hintNoSource = QStringLiteral("Select an order, then add items from the left."),
                            .hintWithSource = QStringLiteral("Add items from the order on the left."),
                            .choosing = QStringLiteral("choosing the order of a customer return")},
                           std::move(onSubmit), parent),
      _controller(controller) {
  setObjectName(QStringLiteral("customer_return_draft_panel"));
  // The field has to exist before build() places it in the panel and before refreshRefund() sets
  // its parameters.
  _refund = new EditInPlaceSearchPickerField<QString>({});
  _refund->setObjectName(QStringLiteral("draft_refund"));
  build({{QStringLiteral("Refund"), _refund}});
  refreshRefund();

  using C = CreateCustomerReturnController;
  // A new order affects the source text as well as the lines, so both are refreshed. With the
  // panel as context object, Qt drops these connections when it is destroyed.
  connect(controller, &C::selectedOrderChanged, this, [this] {
    refreshSource();
    refreshLines();
  });
  connect(controller, &C::draftLinesChanged, this, [this] { refreshLines(); });
  connect(controller, &C::isSubmittingChanged, this, [this] { refreshFooter(); });
  connect(controller, &C::refundMethodChanged, this, [this] { refreshRefund(); });
}

// Builds the parameters from scratch each time, so the shown text and the picker's selected entry
// come from the same read of the controller.
void CustomerReturnDraftPanel::refreshRefund() {
  EditInPlaceSearchPickerFieldParams<QString> p;
  const std::optional<QString> method = _controller ? _controller->refundMethod() : std::nullopt;
  p.valueText = method.value_or(QString());
  p.title = QStringLiteral("Refund Method");
  p.placeholder = QStringLiteral("Select method");
  p.search = crdRefundSearch;
  p.labelOf = [](const QString& word) { return word; };
  p.selected = method;
  QPointer<CustomerReturnDraftPanel> self{this};
  // Saving only updates the controller; the field is refreshed through refundMethodChanged. The
  // guard covers a save that arrives after the panel is gone.
  p.onSave = [self](QString word) {
    if (self && self->_controller) self->_controller->updateRefundMethod(word);
    return returnDraftDone();
  };
  p.showEditIcon = true;
  _refund->setParams(std::move(p));
}

std::optional<QString> CustomerReturnDraftPanel::sourceText() const {
  // No text while no order is chosen.
  if (!_controller || !_controller->selectedOrder()) return std::nullopt;
  return CustomerReturnOrderOption::fromOrder(*_controller->selectedOrder()).displayLabel();
}

QList<ReturnDraftLineView> CustomerReturnDraftPanel::lineViews() const {
  QList<ReturnDraftLineView> views;
  if (!_controller) return views;
  views.reserve(_controller->draftLines().size());
  for (const CustomerReturnDraftLine& line : _controller->draftLines()) {
    // Trimmed for display only; the draft line keeps the serial as received. A blank serial adds
    // no "SN:" part.
    const QString serial = line.serialNumber ? line.serialNumber->trimmed() : QString();
    ReturnDraftLineView view;
    view.id = line.orderItemId;
    view.title = line.productName;
    view.subLine = returnDraftSubLine(line.variantLabel, serial.isEmpty() ? QString() : QStringLiteral("SN: ") + serial);
    // A line with a serial stands for one unit, so its quantity is marked as fixed.
    view.fixedQuantity = line.carriesSerial();
    view.quantity = line.quantity;
    view.maxQuantity = line.maxQuantity;
    view.price = line.unitPrice;
    view.condition = line.condition.value_or(QString());
    views.append(std::move(view));
  }
  return views;
}

ReturnDraftSubmitState CustomerReturnDraftPanel::submitState() const {
  ReturnDraftSubmitState state;
  if (!_controller) return state;
  state.submitting = _controller->isSubmitting();
  state.hasSource = _controller->selectedOrder().has_value();
  state.lineCount = _controller->draftLines().size();
  state.reason = _controller->reason();
  // One line with a missing or blank condition is enough to clear the flag; with no lines it keeps
  // its default, and lineCount tells that case apart.
  for (const CustomerReturnDraftLine& line : _controller->draftLines())
    if (line.condition.value_or(QString()).trimmed().isEmpty()) state.everyConditionSet = false;
  return state;
}

double CustomerReturnDraftPanel::total() const { return _controller ? _controller->draftTotal() : 0; }

// The id is the order item's id that lineViews() put into the view, which is how an edit finds its
// line in the controller.
void CustomerReturnDraftPanel::changeQuantity(const Id& id, double quantity) {
  if (_controller) _controller->updateDraftQty(id, quantity);
}
void CustomerReturnDraftPanel::changeCondition(const Id& id, const QString& condition) {
  if (_controller) _controller->updateDraftCondition(id, condition);
}
void CustomerReturnDraftPanel::removeLine(const Id& id) {
  if (_controller) _controller->removeDraftLine(id);
}

QCoro::Task<void> CustomerReturnDraftPanel::chooseSource() {
  QPointer<CustomerReturnDraftPanel> self{this};
  const std::optional<CustomerReturnOrderOption> option = co_await SelectReturnOrderDialog::show(this);
  // Closed without a choice, or the panel went away meanwhile: nothing changes.
  if (!self || !option || !_controller) co_return;
  co_await _controller->selectOrder(this, *option);
}

}  // namespace tavoro
