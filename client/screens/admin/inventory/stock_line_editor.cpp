#include "screens/admin/inventory/stock_line_editor.h"

#include "app/layout/app_layout.h"

namespace tavoro {

QWidget* buildStockLineAddRow(const StockLineEditor& editor) {
  StockOperationAddRowParams params;
  params.objectName = editor.namePrefix + QStringLiteral("_add_field");
  params.enabled = editor.enabled;
  params.showWholesalePrice = editor.showWholesalePrice;
  params.searchContext = editor.context;
  params.isDisabled = editor.taken;
  params.onPicked = editor.add;
  return buildStockOperationAddRowCell(params);
}

QCoro::Task<void> pickStockLine(QPointer<QWidget> form, StockLineEditor editor,
                                std::function<QCoro::Task<void>(QString key)> openSheet) {
  if (!form) co_return;
  QCoro::Task<std::optional<Variant>> picker =
      pickStockOperationVariant(form, QStringLiteral("Add Item"), editor.taken, editor.showWholesalePrice);
  const std::optional<Variant> picked = co_await std::move(picker);
  if (!form || !picked || (editor.taken && editor.taken(*picked))) co_return;
  editor.add(*picked);
  if (!form || !AppLayout::isMobileView(AppLayout::viewSize(form))) co_return;
  QCoro::Task<void> sheet = openSheet(stockOperationVariantKey(picked->id));
  co_await std::move(sheet);
}

}  // namespace tavoro
