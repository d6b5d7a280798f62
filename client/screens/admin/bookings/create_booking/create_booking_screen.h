#pragma once
// `CreateBookingScreen`: the booking form as the page "/pos/bookings/create", the form in one
// rounded card. The app bar holds back, "New Booking", a "Submit" action (not in the mobile view)
// and the assistant button; the mobile view has a full-width "Create Booking" bottom bar instead,
// and with desktop chrome the breadcrumb "Reservations" › "Bookings" › "New Booking" stands at the
// bottom. The pairs are stacked in the mobile view, side by side otherwise. A create that answers
// a booking pops `QVariant(true)`; one the server took without a booking in its answer pops
// nothing (the open list has been read again) and leaves both submits disabled; back pops
// nothing.
#include <QPointer>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/bookings/create_booking/create_booking_form_controller.h"

namespace tavoro {

class CreateBookingFields;
class DetailsBreadcrumbSlot;
class PrimaryButton;

class CreateBookingScreen : public QWidget {
  Q_OBJECT
 public:
  static inline const QString listPath = QStringLiteral("/pos/bookings");

  explicit CreateBookingScreen(QWidget* parent = nullptr);

  CreateBookingFormController* controller() const { return _controller; }
  CreateBookingFields* fields() const { return _fields; }
  PrimaryButton* appBarSubmit() const { return _appBarSubmit; }
  PrimaryButton* bottomSubmit() const { return _bottomSubmit; }
  QWidget* bottomBar() const { return _bottomBar; }
  QWidget* breadcrumb() const;

  QCoro::Task<void> _save();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void _followWindow();
  void _showSaving();

  CreateBookingFormController* _controller = nullptr;
  CreateBookingFields* _fields = nullptr;
  PrimaryButton* _appBarSubmit = nullptr;
  PrimaryButton* _bottomSubmit = nullptr;
  QWidget* _bottomBar = nullptr;
  DetailsBreadcrumbSlot* _breadcrumb = nullptr;
  bool _servicesAsked = false;
};

}  // namespace tavoro
