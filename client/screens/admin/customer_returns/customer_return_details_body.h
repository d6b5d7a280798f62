#pragma once
// The body of a customer return's details, read-only: the "Return", "Customer", "Refund", items
// and "Audit" cards. It shows the record it is given at once and the full return once its
// loader answers; with its own header it is the quick view's content, without it the page's.
#include <QPointer>
#include <QWidget>

#include "screens/admin/customer_returns/customer_return_models.h"
#include "screens/admin/returns_common/return_details_body.h"

namespace tavoro {

class CustomerReturnDetailsBody : public ReturnDetailsBodyOf<CustomerReturn> {
  Q_OBJECT
 public:
  // `loader` none: the given record is all there is. `onChanged`: told the shown record after
  // each build.
  CustomerReturnDetailsBody(std::optional<CustomerReturn> record, Loader loader, bool ownHeader,
                            ChangeCallback onChanged = {}, QWidget* parent = nullptr);

  // The header's (and the page bar's) title, subtitle and status pill for `record`.
  static ReturnDetailsHeaderTexts textsFor(const CustomerReturn& record);

  // Closes the quick view without a result.
  void _close();

 protected:
  std::vector<QWidget*> sections() override;
  ReturnDetailsHeaderTexts headerTexts() const override;
  void closeRequested() override { _close(); }
};

}  // namespace tavoro
