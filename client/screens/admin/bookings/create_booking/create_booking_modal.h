#pragma once
// The booking form in the responsive form frame that `CreateBookingDialog::show` opens: a 720 ×
// 720 dialog titled "New Booking" with "Create Booking" and "Cancel" on full layouts (the pairs
// side by side), a full page otherwise (stacked). It loads the services after its first frame;
// a create that answers a booking closes it with that booking, one the server took without a
// booking in its answer closes it without one (the open list has been read again), anything
// else keeps the form.
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/bookings/create_booking/create_booking_form_controller.h"
#include "widgets/shared/dialog/responsive_form_modal.h"

namespace tavoro {

class CreateBookingFields;

class CreateBookingModal : public ResponsiveFormModalScaffold {
  Q_OBJECT
 public:
  static constexpr int dialogWidth = 720;
  static constexpr int dialogMaxHeight = 720;

  explicit CreateBookingModal(QWidget* parent = nullptr);

  CreateBookingFormController* controller() const { return _controller; }
  CreateBookingFields* fields() const { return _fields; }

  QCoro::Task<void> _save();

 protected:
  bool event(QEvent* event) override;

 private:
  CreateBookingFormController* _controller = nullptr;
  CreateBookingFields* _fields = nullptr;
  std::optional<bool> _shownAsDialog;
};

}  // namespace tavoro
