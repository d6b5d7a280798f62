/*
 * Feeds the shared draft panel from the supplier return controller and sends the user's edits back
 * to it. The overrides read the controller afresh on each call, and its signals, connected in the
 * constructor, tell the base which part to refresh, so no copy of the draft is kept here. The
 * controller is held by a QPointer, and each override checks it before use, because it may be
 * destroyed before the panel.
 */
#include "screens/admin/create_return/widgets/supplier_return_draft_panel.h"

#include "app/helpers/detached_task.h"
#include "screens/admin/supplier_returns/widgets/select_return_receipt_dialog.h"

namespace tavoro {

SupplierReturnDraftPanel::SupplierReturnDraftPanel(CreateSupplierReturnController* controller, Submit onSubmit,
                                                   QWidget* parent)
    : ReturnDraftPanelBase(controller, {.sourceLabel = QStringLiteral("Receipt"),
                            .selectSource = QStringLiteral("Select receipt"),
                            .hintNoSource = QStringLiteral("Select a goods receipt, then add items from the left."),
                            .hintWithSource = QStringLiteral("Add items from the receipt on the left."),
                            .choosing = QStringLiteral("choosing the goods receipt of a supplier return")},
                           std::move(onSubmit), parent),
      _controller(controller) {
  setObjectName(QStringLiteral("supplier_return_draft_panel"));
  // Called here because `_controller` is set by now and virtual calls reach this class's
  // overrides; neither holds while the base constructor runs.
  build({});

  using C = CreateSupplierReturnController;
  // Another receipt changes the source text, and the lines are read again with it. With `this` as
  // the context, Qt drops the connections when the panel is destroyed.
  connect(controller, &C::selectedReceiptChanged, this, [this] {
    refreshSource();
    refreshLines();
  });
  connect(controller, &C::draftLinesChanged, this, [this] { refreshLines(); });
  connect(controller, &C::isSubmittingChanged, this, [this] { refreshFooter(); });
}

std::optional<QString> SupplierReturnDraftPanel::sourceText() const {
  if (!_controller || !_controller->selectedReceipt()) return std::nullopt;
  return SupplierReturnReceiptOption::fromReceipt(*_controller->selectedReceipt()).displayLabel();
}

QList<ReturnDraftLineView> SupplierReturnDraftPanel::lineViews() const {
  QList<ReturnDraftLineView> views;
  if (!_controller) return views;
  views.reserve(_controller->draftLines().size());
  for (const SupplierReturnDraftLine& line : _controller->draftLines()) {
    ReturnDraftLineView view;
    // The receipt item's id identifies the line in the view, so two lines must not share one.
    view.id = line.goodsReceiptItemId;
    view.title = line.productName;
    view.subLine = returnDraftSubLine(line.variantLabel, returnDraftSerialText(line.serials));
    view.fixedQuantity = line.isSerialized;
    view.quantity = line.quantity;
    view.maxQuantity = line.maxQuantity;
    view.price = line.costPrice;
    // A condition not yet chosen becomes an empty text, which `submitState` counts as not set.
    view.condition = line.condition.value_or(QString());
    view.serialized = line.isSerialized;
    view.serialsMatch = !line.isSerialized || returnDraftSerialsMatch(line.serials.size(), line.quantity);
    views.append(std::move(view));
  }
  return views;
}

ReturnDraftSubmitState SupplierReturnDraftPanel::submitState() const {
  ReturnDraftSubmitState state;
  if (!_controller) return state;
  state.submitting = _controller->isSubmitting();
  state.hasSource = _controller->selectedReceipt().has_value();
  state.lineCount = _controller->draftLines().size();
  state.reason = _controller->reason();
  // The loop only clears flags, so one bad line is enough and a later good line cannot undo it. A
  // condition of spaces counts as not set. Without lines both flags keep their defaults, and
  // `lineCount` 0 marks that case.
  for (const SupplierReturnDraftLine& line : _controller->draftLines()) {
    if (line.condition.value_or(QString()).trimmed().isEmpty()) state.everyConditionSet = false;
    if (line.isSerialized && !returnDraftSerialsMatch(line.serials.size(), line.quantity))
      state.everySerialMatches = false;
  }
  return state;
}

double SupplierReturnDraftPanel::total() const { return _controller ? _controller->draftTotal() : 0; }

void SupplierReturnDraftPanel::changeQuantity(const Id& id, double quantity) {
  if (_controller) _controller->updateDraftQty(id, quantity);
}
void SupplierReturnDraftPanel::changeCondition(const Id& id, const QString& condition) {
  if (_controller) _controller->updateDraftCondition(id, condition);
}
void SupplierReturnDraftPanel::removeLine(const Id& id) {
  if (_controller) _controller->removeDraftLine(id);
}
void SupplierReturnDraftPanel::editSerials(const Id& id) {
  if (_controller)
    runDetached(_controller->editDraftSerials(this, id), QStringLiteral("choosing the serials of a supplier return line"),
                ShowFailure::apiMessage);
}

QCoro::Task<void> SupplierReturnDraftPanel::chooseSource() {
  // Taken before the wait, as the panel can be deleted while the dialog is open. Afterwards `self`
  // has to be tested before `_controller`, which is itself a member of the panel.
  QPointer<SupplierReturnDraftPanel> self{this};
  const std::optional<SupplierReturnReceiptOption> option = co_await SelectReturnReceiptDialog::show(this);
  // Closed without a choice, or the panel went away meanwhile: nothing changes.
  if (!self || !option || !_controller) co_return;
  // `option` lives in this coroutine's frame, so it stays valid until the selection has finished.
  co_await _controller->selectReceipt(this, *option);
}

}  // namespace tavoro
