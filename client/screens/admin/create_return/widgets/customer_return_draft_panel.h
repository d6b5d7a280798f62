#pragma once
// The return being put together: its lines ("To Return"), the source, date, reason, notes and the refund method,
// the hints and "Submit Return". Changes go to the controller; "Submit Return" asks the screen,
// which confirms and sends.
#include <QPointer>
#include <QWidget>

#include <functional>

#include "screens/admin/create_return/create_customer_return_controller.h"
#include "screens/admin/create_return/widgets/return_draft_panel_base.h"

namespace tavoro {

template <typename T>
class EditInPlaceSearchPickerField;

class CustomerReturnDraftPanel : public ReturnDraftPanelBase {
  Q_OBJECT
 public:
  using Submit = ReturnDraftPanelBase::Submit;

  CustomerReturnDraftPanel(CreateCustomerReturnController* controller, Submit onSubmit, QWidget* parent = nullptr);

  // The card of the lines to return: where the screen's flights land (null when there is none).
  QWidget* itemsCard() const { return ReturnDraftPanelBase::itemsCard(); }
  EditInPlaceSearchPickerField<QString>* refundField() const { return _refund; }

 protected:
  std::optional<QString> sourceText() const override;
  QList<ReturnDraftLineView> lineViews() const override;
  ReturnDraftSubmitState submitState() const override;
  double total() const override;
  void changeQuantity(const Id& id, double quantity) override;
  void changeCondition(const Id& id, const QString& condition) override;
  void removeLine(const Id& id) override;
  QCoro::Task<void> chooseSource() override;

 private:
  void refreshRefund();

  QPointer<CreateCustomerReturnController> _controller;
  EditInPlaceSearchPickerField<QString>* _refund = nullptr;
};

}  // namespace tavoro
