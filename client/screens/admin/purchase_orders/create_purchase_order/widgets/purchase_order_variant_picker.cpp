/*
 * Lets the user pick a variant in a search sheet and returns the choice without touching the
 * order, so the caller has to apply it. The sheet's searches and its check for variants already on
 * the order go through the form controller, which is held by guarded pointers because it can be
 * destroyed while the sheet is open.
 */
#include "screens/admin/purchase_orders/create_purchase_order/widgets/purchase_order_variant_picker.h"

#include "app/config/colors_config.h"
#include "screens/admin/purchase_orders/create_purchase_order/widgets/purchase_order_option_display.h"
#include "widgets/shared/forms/search_picker_sheet.h"

namespace tavoro {

namespace {

// The form's variant search while the form lives; nothing once it is gone.
QCoro::Task<QList<PurchaseOrderOption>> purchaseOrderPickerSearch(QPointer<PurchaseOrderFormController> form,
                                                                  QPointer<QObject> context, QString keyword) {
  // The guarded pointer is passed by value, so the coroutine has its own copy while it waits.
  if (!form) co_return {};
  co_return co_await form->searchVariants(context, std::move(keyword));
}

}  // namespace

std::optional<PickerTrailing> purchaseOrderPickerStock(const PurchaseOrderOption& variant) {
  const PurchaseOrderOptionStock stock = _optionStock(variant);
  if (stock.isEmpty()) return std::nullopt;
  PickerTrailing trailing;
  // The main text has to be filled, so an availability without a quantity moves up into it. "12
  // pcs" with "Low stock" gives two lines; "Low stock" alone becomes the main text and keeps its
  // amber tone.
  if (stock.quantity) {
    trailing.text = *stock.quantity;
    trailing.color = ColorsConfig::dynamicTextSecondary();
    if (stock.availability) {
      trailing.subText = stock.availability;
      trailing.subColor = stock.availabilityColor;
    }
  } else {
    trailing.text = *stock.availability;
    trailing.color = stock.availabilityColor;
  }
  return trailing;
}

QCoro::Task<std::optional<PurchaseOrderOption>> _pickVariantOption(QPointer<QWidget> context,
                                                                   QPointer<PurchaseOrderFormController> form,
                                                                   std::optional<PurchaseOrderOption> current,
                                                                   DraftLinePtr except) {
  if (!context || !form) co_return std::nullopt;
  AsyncSearchPickerOptions<PurchaseOrderOption> options;
  options.hint = QStringLiteral("Search by name or SKU...");
  options.title = QStringLiteral("Select Product");
  options.labelOf = [](const PurchaseOrderOption& row) { return row.name; };
  options.subLabelOf = [](const PurchaseOrderOption& row) { return row.sku; };
  options.trailingOf = [](const PurchaseOrderOption& row) { return purchaseOrderPickerStock(row); };
  // `except` is the line being edited, handed on to the form's check.
  options.isDisabled = [form, except](const PurchaseOrderOption& row) { return form && form->_alreadyOnOrder(row, except); };
  QPointer<QObject> requester(context.data());
  options.searchFunction = [form, requester](QString keyword) {
    return purchaseOrderPickerSearch(form, requester, std::move(keyword));
  };
  options.selected = std::move(current);
  std::optional<PurchaseOrderOption> picked =
      co_await SearchPickerSheet::showAsync<PurchaseOrderOption>(context.data(), std::move(options));
  // The form may have gone while the sheet was open; the pick is then dropped, and the caller gets
  // the same empty answer as when nothing is picked.
  if (!form) co_return std::nullopt;
  co_return picked;
}

}  // namespace tavoro
