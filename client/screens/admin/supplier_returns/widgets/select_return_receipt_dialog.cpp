#include "screens/admin/supplier_returns/widgets/select_return_receipt_dialog.h"

#include "screens/admin/supplier_returns/supplier_returns_api.h"
#include "widgets/shared/overlay_route.h"

namespace tavoro {

namespace {

ReturnSourcePickerTexts receiptPickerTexts() {
  return {.title = QStringLiteral("Select Goods Receipt"),
          .help = QStringLiteral("Search by receipt reference or supplier name"),
          .hint = QStringLiteral("e.g. GRN-2026-…"),
          .emptyText = QStringLiteral("No goods receipts found"),
          .errorText = QStringLiteral("Could not search goods receipts"),
          .name = QStringLiteral("select_return_receipt")};
}

}  // namespace

SelectReturnReceiptController::SelectReturnReceiptController(QObject* parent)
    : ReturnSourcePickerController(receiptPickerTexts().errorText, parent) {}

ReturnSourceRow SelectReturnReceiptController::rowOf(const SupplierReturnReceiptOption& option) {
  return {option.label, option.subtitle, option.status, option.total, option};
}

QCoro::Task<QList<ReturnSourceRow>> SelectReturnReceiptController::fetch(Json body) {
  const PaginationResponse<SupplierReturnReceipt> page =
      co_await SupplierReturnsApi::searchGoodsReceipts(parent(), std::move(body));
  QList<ReturnSourceRow> rows;
  for (const SupplierReturnReceipt& receipt : page.data.value_or(QList<SupplierReturnReceipt>())) {
    if (receipt.id.isNone()) continue;  // a record without an id cannot be chosen
    rows.append(rowOf(SupplierReturnReceiptOption::fromReceipt(receipt)));
  }
  co_return rows;
}

SelectReturnReceiptDialog::SelectReturnReceiptDialog(SelectReturnReceiptPresentation presentation, QWidget* parent)
    : ReturnSourcePicker(presentation, receiptPickerTexts(), new SelectReturnReceiptController(), parent) {}

OverlayRoute* SelectReturnReceiptDialog::open(QWidget* context) {
  return ReturnSourcePicker::open(
      context, [](ReturnSourcePickerPresentation presentation) -> ReturnSourcePicker* {
        return new SelectReturnReceiptDialog(presentation);
      },
      std::type_index(typeid(SupplierReturnReceiptOption)));
}

QCoro::Task<std::optional<SupplierReturnReceiptOption>> SelectReturnReceiptDialog::show(QPointer<QWidget> context) {
  QPointer<OverlayRoute> route = open(context);
  if (!route) co_return std::nullopt;
  co_return co_await awaitOverlayValue<SupplierReturnReceiptOption>(route);
}

}  // namespace tavoro
