#pragma once
// The page that puts a supplier return together from a goods receipt: the receipt beside the
// draft, opened at "/pos/supplier-returns/new" with the optional "receiptId".
#include <optional>

#include "locator.h"
#include "screens/admin/create_return/create_return_screen_base.h"
#include "screens/admin/create_return/create_supplier_return_controller.h"

namespace tavoro {

class ReturnReceiptPanel;
class SupplierReturnDraftPanel;

class CreateSupplierReturnScreen : public CreateReturnScreenBase {
  Q_OBJECT
 public:
  static inline const QString kWidthKey = QStringLiteral("supplier_return_draft_panel_width");

  explicit CreateSupplierReturnScreen(std::optional<QString> receiptId, QWidget* parent = nullptr);

  CreateSupplierReturnController* controller() const { return _lease.get(); }
  ReturnReceiptPanel* sourcePanel() const { return _sourcePanel; }

  // Adds the receipt line once its serial picker (if any) closed; a line the draft took flies
  // from `source`.
  QCoro::Task<void> _returnItem(SupplierReturnReceiptItem item, std::optional<QRect> source);
  // Adds every eligible line (the pickers one after another), with one flight.
  QCoro::Task<void> _returnAll();

 protected:
  ReturnDraftController* _draft() const override { return _lease.get(); }
  int _draftLineCount() const override;
  QWidget* _makeSourcePanel() override;
  QWidget* _makeDraftPanel() override;
  QWidget* _itemsCardOf(QWidget* draftPanel) const override;
  QCoro::Task<void> _loadInitialSource() override;
  QCoro::Task<std::optional<QString>> _submitDraft() override;

 private:
  std::optional<QString> _receiptId;
  Locator::Lease<CreateSupplierReturnController> _lease;
  ReturnReceiptPanel* _sourcePanel = nullptr;
};

}  // namespace tavoro
