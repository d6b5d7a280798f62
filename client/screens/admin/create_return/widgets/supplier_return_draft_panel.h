#pragma once
// The return being put together: its lines ("To Return"), the source, date, reason, notes,
// the hints and "Submit Return". Changes go to the controller; "Submit Return" asks the screen,
// which confirms and sends. A serialized line's serials link reopens the serial picker.
#include <QPointer>
#include <QWidget>

#include <functional>

#include "screens/admin/create_return/create_supplier_return_controller.h"
#include "screens/admin/create_return/widgets/return_draft_panel_base.h"

namespace tavoro {

class SupplierReturnDraftPanel : public ReturnDraftPanelBase {
  Q_OBJECT
 public:
  using Submit = ReturnDraftPanelBase::Submit;

  SupplierReturnDraftPanel(CreateSupplierReturnController* controller, Submit onSubmit, QWidget* parent = nullptr);

  // The card of the lines to return: where the screen's flights land (null when there is none).
  QWidget* itemsCard() const { return ReturnDraftPanelBase::itemsCard(); }

 protected:
  std::optional<QString> sourceText() const override;
  QList<ReturnDraftLineView> lineViews() const override;
  ReturnDraftSubmitState submitState() const override;
  double total() const override;
  void changeQuantity(const Id& id, double quantity) override;
  void changeCondition(const Id& id, const QString& condition) override;
  void removeLine(const Id& id) override;
  void editSerials(const Id& id) override;
  QCoro::Task<void> chooseSource() override;

 private:
  QPointer<CreateSupplierReturnController> _controller;
};

}  // namespace tavoro
