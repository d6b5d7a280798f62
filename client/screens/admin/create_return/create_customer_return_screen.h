#pragma once
// The page that puts a customer return together from a sales order: the order beside the draft,
// opened at "/pos/customer-returns/new" with the optional "orderId".
#include <optional>

#include "locator.h"
#include "screens/admin/create_return/create_customer_return_controller.h"
#include "screens/admin/create_return/create_return_screen_base.h"

namespace tavoro {

class CustomerReturnDraftPanel;
class ReturnOrderPanel;

class CreateCustomerReturnScreen : public CreateReturnScreenBase {
  Q_OBJECT
 public:
  static inline const QString kWidthKey = QStringLiteral("customer_return_draft_panel_width");

  explicit CreateCustomerReturnScreen(std::optional<QString> orderId, QWidget* parent = nullptr);

  CreateCustomerReturnController* controller() const { return _lease.get(); }
  ReturnOrderPanel* sourcePanel() const { return _sourcePanel; }

  // Adds the order line; a line that was not in the draft before flies from `source`.
  void _returnItem(const OrderItem& item, std::optional<QRect> source);
  // Adds every eligible line, with one flight however many were added.
  void _returnAll();

 protected:
  ReturnDraftController* _draft() const override { return _lease.get(); }
  int _draftLineCount() const override;
  QWidget* _makeSourcePanel() override;
  QWidget* _makeDraftPanel() override;
  QWidget* _itemsCardOf(QWidget* draftPanel) const override;
  QCoro::Task<void> _loadInitialSource() override;
  QCoro::Task<std::optional<QString>> _submitDraft() override;

 private:
  std::optional<QString> _orderId;
  Locator::Lease<CreateCustomerReturnController> _lease;
  ReturnOrderPanel* _sourcePanel = nullptr;
};

}  // namespace tavoro
