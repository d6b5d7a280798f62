/*
 * Shows the state of a PurchaseOrderFormController and sends each edit back to it, keeping no
 * order data of its own. An edit goes through a field's save callback to a controller setter,
 * whose changed signal makes the form write the fields and the total anew. The line editors work
 * on the same controller, so table and list can replace each other without moving any data. The
 * controller is held weakly because it may belong to the host, so code that runs after
 * construction checks it first.
 */
#include "screens/admin/purchase_orders/create_purchase_order/purchase_order_form.h"

#include "app/config/colors_config.h"
#include "app/helpers/app_clock.h"
#include "screens/admin/purchase_orders/create_purchase_order/purchase_order_form_controller.h"
#include "screens/admin/purchase_orders/create_purchase_order/widgets/purchase_order_lines_list.h"
#include "screens/admin/purchase_orders/create_purchase_order/widgets/purchase_order_lines_table.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/divider_line.h"
#include "widgets/shared/edit_in_place/edit_in_place_fields.h"
#include "widgets/shared/edit_in_place/editable_detail_row.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/label_factory.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavoro {

namespace {

// What the detail fields' save callbacks answer: the controller took the value at once.
QCoro::Task<void> purchaseOrderFormSaved() { co_return; }

// The search's answer once the controller is gone: a finished task with an empty list, so the
// picker still has something to await.
QCoro::Task<QList<PurchaseOrderOption>> purchaseOrderFormNoOptions() { co_return QList<PurchaseOrderOption>(); }

}  // namespace

PurchaseOrderForm::PurchaseOrderForm(PurchaseOrderFormController* controller, QWidget* parent)
    : QWidget(parent), _controller(controller) {
  // A null controller is replaced by one that the form owns as its parent. A controller passed in
  // keeps its owner and may be destroyed before the form.
  if (!_controller) _controller = new PurchaseOrderFormController(std::nullopt, this);
  _build();
}

PurchaseOrderForm::PurchaseOrderForm(std::optional<PurchaseOrder> order, QWidget* parent)
    : QWidget(parent), _controller(new PurchaseOrderFormController(std::move(order), this)) {
  _build();
}

// Runs once, from either constructor, and needs a controller to be set: the connections below use
// it unchecked.
void PurchaseOrderForm::_build() {
  setObjectName(QStringLiteral("purchase_order_form"));

  // Made with empty parameters, as is the notes field; _showDetails supplies the texts and
  // callbacks. The date field gets its callback here, once, because it is updated through single
  // setters.
  _supplier = new EditInPlaceSearchPickerField<PurchaseOrderOption>({});
  _supplier->setObjectName(QStringLiteral("purchase_order_supplier_field"));
  _expectedDelivery = new EditInPlaceDatePickerField();
  _expectedDelivery->setObjectName(QStringLiteral("purchase_order_expected_delivery_field"));
  _expectedDelivery->setPlaceholder(QStringLiteral("Optional"));
  _notes = new EditInPlaceDialogField({});
  _notes->setObjectName(QStringLiteral("purchase_order_notes_field"));
  QPointer<PurchaseOrderFormController> controller = _controller;
  _expectedDelivery->setOnSave([controller](QDate day) {
    // The setter emits changed, so the field has been refreshed from the controller by the time
    // the finished task is returned. An invalid day is ignored there and the earlier one stays.
    if (controller) controller->setExpectedDeliveryAt(day);
    return purchaseOrderFormSaved();
  });

  auto* details = new QWidget();
  auto* detailsColumn = new QVBoxLayout(details);
  detailsColumn->setContentsMargins(0, 4, 0, 4);
  detailsColumn->setSpacing(0);
  const QList<std::pair<QString, QWidget*>> rows{{QStringLiteral("Supplier"), _supplier},
                                                 {QStringLiteral("Expected Delivery"), _expectedDelivery},
                                                 {QStringLiteral("Notes"), _notes}};
  for (const auto& [label, field] : rows) {
    // A divider goes above each row except the first, so three rows get two dividers.
    if (field != _supplier) detailsColumn->addWidget(makeDividerLine(nullptr, QString()));
    detailsColumn->addWidget(new EditableDetailRow(label, field, ColorsConfig::dynamicTextSecondary(), labelWidth));
  }
  SectionCardOptions detailsOptions;
  detailsOptions.title = PurchaseOrderFormController::_recordLabel() + QStringLiteral(" Details");
  _detailsCard = new SectionCard(details, detailsOptions);
  _detailsCard->setObjectName(QStringLiteral("purchase_order_details_card"));

  auto* items = new QWidget();
  auto* itemsColumn = new QVBoxLayout(items);
  itemsColumn->setContentsMargins(0, 0, 0, 0);
  itemsColumn->setSpacing(0);
  // A layout of its own keeps the place above the divider and the total, so an editor made later
  // still lands there and not below them.
  _editorSlot = new QVBoxLayout();
  _editorSlot->setContentsMargins(0, 0, 0, 0);
  itemsColumn->addLayout(_editorSlot);
  itemsColumn->addWidget(makeDividerLine(nullptr, QStringLiteral("purchase_order_grand_total_divider")));
  auto* totalRow = new QWidget();
  totalRow->setObjectName(QStringLiteral("purchase_order_grand_total_row"));
  auto* totalLayout = new QHBoxLayout(totalRow);
  totalLayout->setContentsMargins(16, 12, 16, 14);
  _grandTotalTitle = makeLabel(QStringLiteral("Grand Total"), LabelStyle(16, QFont::Bold), nullptr,
                               QStringLiteral("purchase_order_grand_total_title"));
  _grandTotal = makeLabel(QString(), LabelStyle(16, QFont::Bold).aligned(Qt::AlignRight | Qt::AlignVCenter), nullptr,
                          QStringLiteral("purchase_order_grand_total"));
  totalLayout->addWidget(_grandTotalTitle, 1);
  totalLayout->addWidget(_grandTotal);
  itemsColumn->addWidget(totalRow);
  SectionCardOptions itemsOptions;
  itemsOptions.title = QStringLiteral("Items");
  _itemsCard = new SectionCard(items, itemsOptions);
  _itemsCard->setObjectName(QStringLiteral("purchase_order_items_card"));

  auto* content = new QWidget();
  content->setObjectName(QStringLiteral("purchase_order_form_content"));
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(16, 16, 16, 24);
  column->setSpacing(16);
  column->addWidget(_detailsCard);
  column->addWidget(_itemsCard);
  // Takes up the spare height, so the cards stay at the top when the window is taller than the
  // content.
  column->addStretch(1);
  _scroll = new QScrollArea();
  _scroll->setObjectName(QStringLiteral("purchase_order_form_scroll"));
  _scroll->setFrameShape(QFrame::NoFrame);
  _scroll->setWidgetResizable(true);
  _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  kit::setSeeThroughContent(_scroll, content);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(_scroll);

  // Line edits emit changed as well, so the total follows each accepted change of a quantity or
  // cost.
  connect(_controller, &PurchaseOrderFormController::changed, this, [this] {
    _showDetails();
    _showTotal();
  });
  // Saving changes only what may be edited, never the amounts, so the total is left alone.
  connect(_controller, &PurchaseOrderFormController::savingChanged, this, [this] { _showDetails(); });
  kit::onThemeChange(this, [this] {
    setLabelColor(_grandTotalTitle, ColorsConfig::dynamicTextPrimary());
    setLabelColor(_grandTotal, ColorsConfig::dynamicTextPrimary());
    for (auto* row : findChildren<EditableDetailRow*>()) row->setLabelColor(ColorsConfig::dynamicTextSecondary());
  });
  setLabelColor(_grandTotalTitle, ColorsConfig::dynamicTextPrimary());
  setLabelColor(_grandTotal, ColorsConfig::dynamicTextPrimary());
  new kit::WindowWatch(this, [this] { _placeLinesEditor(); });
  // Has to come after the fields and the editor slot exist: it adds an editor to the slot and
  // calls _showDetails, which writes to all three fields.
  _placeLinesEditor();
  _showDetails();
  _showTotal();
}

QCoro::Task<void> PurchaseOrderForm::submit() {
  if (!_controller) return purchaseOrderFormSaved();
  // The form goes along as a weak pointer. If it is destroyed during the request, the controller
  // shows no success toast and does not emit saved.
  return _controller->submit(QPointer<QWidget>(this));
}

QWidget* PurchaseOrderForm::linesEditor() const {
  // isVisibleTo asks whether the editor would show if the form did, so the answer also holds
  // before the form itself is on screen. Both editors can exist at once, so checking for null
  // alone would not tell which is in use.
  if (_table && _table->isVisibleTo(this)) return _table;
  if (_list && _list->isVisibleTo(this)) return _list;
  return nullptr;
}

void PurchaseOrderForm::_placeLinesEditor() {
  const bool desktop = kit::hasDesktopChrome(this);
  if (desktop && !_table) {
    _table = new PurchaseOrderLinesTable(_controller);
    _table->setObjectName(QStringLiteral("purchase_order_lines_table"));
    _editorSlot->addWidget(_table);
  }
  if (!desktop && !_list) {
    _list = new PurchaseOrderLinesList(_controller);
    _list->setObjectName(QStringLiteral("purchase_order_lines_list"));
    _editorSlot->addWidget(_list);
  }
  // The editor not in use is hidden, not deleted. Going from desktop to phone layout and back
  // shows the same table again, while the draft lines stay in the controller throughout.
  if (_table) _table->setVisible(desktop);
  if (_list) _list->setVisible(!desktop);
  // A newly made editor starts enabled; this brings it in line with the others if the window
  // changes layout while a save is running.
  _showDetails();
}

void PurchaseOrderForm::_showDetails() {
  if (!_controller) return;
  // Submit builds its payload before the request goes out, so an edit made during the save would
  // not be sent. Everything is locked until savingChanged(false).
  const bool editable = !_controller->isSaving();
  QPointer<PurchaseOrderFormController> controller = _controller;
  QPointer<PurchaseOrderForm> self{this};

  const std::optional<PurchaseOrderOption>& chosen = _controller->supplier();
  EditInPlaceSearchPickerFieldParams<PurchaseOrderOption> supplier;
  supplier.valueText = chosen ? chosen->name : QString();
  supplier.title = QStringLiteral("Select Supplier");
  supplier.placeholder = QStringLiteral("Supplier is required");
  // Marked as an error from the start on a new order, in step with firstProblem, which refuses to
  // submit without a supplier.
  supplier.isError = !chosen;
  // A plain lambda that returns a task, not a coroutine itself: nothing reads its captures after
  // the return, so a search can outlive the callback when new parameters replace it.
  supplier.search = [controller, self](QString keyword) -> QCoro::Task<QList<PurchaseOrderOption>> {
    if (!controller) return purchaseOrderFormNoOptions();
    return controller->searchSuppliers(QPointer<QObject>(self.data()), std::move(keyword));
  };
  supplier.labelOf = [](const PurchaseOrderOption& option) { return option.name; };
  // Suppliers and variants share one option type, so the second line comes from `sku` here too. A
  // supplier taken from an existing order has only its id and name filled in.
  supplier.subLabelOf = [](const PurchaseOrderOption& option) { return option.sku; };
  supplier.selected = chosen;
  supplier.onSave = [controller](PurchaseOrderOption option) {
    if (controller) controller->setSupplier(std::move(option));
    return purchaseOrderFormSaved();
  };
  supplier.enabled = editable;
  _supplier->setParams(std::move(supplier));

  _expectedDelivery->setValue(_controller->expectedDeliveryAt());
  // The earliest day is the local date 24 hours ago: at 15:00 on 10 March that is 9 March. It
  // counts elapsed hours, not calendar days, so just after midnight following a 23-hour day it
  // falls two dates back.
  _expectedDelivery->setFirstDate(AppClock::now().addSecs(-24 * 3600).toLocalTime().date());
  _expectedDelivery->setEditable(editable);

  EditInPlaceDialogFieldParams notes;
  notes.value = _controller->notes();
  notes.title = QStringLiteral("Notes");
  notes.placeholder = QStringLiteral("Optional");
  notes.emptyDisplayText = QStringLiteral("Optional");
  notes.minLines = 2;
  notes.maxLines = 5;
  notes.onSave = [controller](QString text) {
    // Notes of spaces alone are stored as empty text.
    if (controller) controller->setNotes(text.trimmed());
    return purchaseOrderFormSaved();
  };
  notes.enabled = editable;
  _notes->setParams(std::move(notes));

  if (_table) _table->setEnabled(editable);
  if (_list) _list->setEnabled(editable);
}

void PurchaseOrderForm::_showTotal() {
  // Quantity or cost text that cannot be parsed reads as 0, so a total can be shown while a line
  // is still half typed.
  if (_controller) _grandTotal->setText(formatPurchaseOrderAmount(_controller->_subtotal()));
}

}  // namespace tavoro
