/*
 * Opens the shared source picker with the goods receipt texts and the receipt search controller,
 * and returns the chosen receipt to the awaiting caller.
 */
#include "screens/admin/supplier_returns/widgets/select_return_receipt_dialog.h"

#include "widgets/shared/overlay_route.h"

namespace tavoro {

namespace {

ReturnSourcePickerTexts receiptPickerTexts() {
  return {.title = QStringLiteral("Select Goods Receipt"),
          .help = QStringLiteral("Search by receipt reference or supplier name"),
          .hint = QStringLiteral("e.g. GRN-2026-…"),
          .emptyText = QStringLiteral("No goods receipts found"),
          .name = QStringLiteral("select_return_receipt")};
}

}  // namespace

SelectReturnReceiptDialog::SelectReturnReceiptDialog(SelectReturnReceiptPresentation presentation, QWidget* parent)
    : ReturnSourcePicker(presentation, receiptPickerTexts(), new SelectReturnReceiptController(), parent) {}

// The factory lets the shared code decide the presentation before the picker is built. The type
// index names the result type and must stay the one show() awaits, SupplierReturnReceiptOption.
OverlayRoute* SelectReturnReceiptDialog::open(QWidget* context) {
  return ReturnSourcePicker::open(
      context, [](ReturnSourcePickerPresentation presentation) -> ReturnSourcePicker* {
        return new SelectReturnReceiptDialog(presentation);
      },
      std::type_index(typeid(SupplierReturnReceiptOption)));
}

QCoro::Task<std::optional<SupplierReturnReceiptOption>> SelectReturnReceiptDialog::show(QPointer<QWidget> context) {
  QPointer<OverlayRoute> route = open(context);
  // Without a route there is nothing to wait for, so the caller gets the same none as after
  // closing without a choice.
  if (!route) co_return std::nullopt;
  co_return co_await awaitOverlayValue<SupplierReturnReceiptOption>(route);
}

}  // namespace tavoro
