/*
 * Hosts the booking form inside the shared responsive frame and turns a finished create into a
 * closed route. The frame's submit runs `_save`, which awaits the form controller; the
 * controller's `savingChanged` drives the frame's busy state, and its `changed` makes the overlay
 * route lay itself out again. Loading the services is queued in the constructor, so it starts once
 * control is back in the event loop.
 */
#include "screens/admin/bookings/create_booking/create_booking_modal.h"

#include "app/helpers/detached_task.h"
#include "screens/admin/bookings/create_booking/create_booking_dialog.h"
#include "screens/admin/bookings/create_booking/create_booking_fields.h"
#include "widgets/shared/overlay_route.h"

#include <QEvent>
#include <QTimer>

namespace tavoro {

namespace {

ResponsiveFormModalScaffoldOptions createBookingModalOptions() {
  ResponsiveFormModalScaffoldOptions options;
  options.icon = AppIcon::bookOnline;
  options.title = QStringLiteral("New Booking");
  options.submitLabel = QStringLiteral("Create Booking");
  options.cancelLabel = QStringLiteral("Cancel");
  options.contentPadding = QMargins(20, 16, 20, 20);
  options.scrollable = true;
  return options;
}

}  // namespace

CreateBookingModal::CreateBookingModal(QWidget* parent) : ResponsiveFormModalScaffold(createBookingModalOptions()) {
  setObjectName(QStringLiteral("create_booking_dialog"));
  _controller = new CreateBookingFormController(this);
  _fields = new CreateBookingFields(_controller);
  setChild(_fields);
  setOnSubmit([this] { runDetached(_save(), QStringLiteral("creating a booking")); });
  connect(_controller, &CreateBookingFormController::savingChanged, this, [this](bool saving) { setBusy(saving); });
  connect(_controller, &CreateBookingFormController::changed, this, [this] {
    // A shown or hidden part (the member card, a message) changes the form's height.
    if (OverlayRoute* route = OverlayRoute::of(this)) route->relayout();
  });
  if (parent) setParent(parent);
  QPointer<CreateBookingModal> self(this);
  // The zero timer fires after the constructor has returned; with the modal as its context object,
  // it is dropped if the modal is destroyed first.
  QTimer::singleShot(0, this, [self] {
    if (self)
      runDetached(self->_controller->loadServices(QPointer<QObject>(self.data())),
                  QStringLiteral("loading the booking services"));
  });
}

bool CreateBookingModal::event(QEvent* event) {
  const bool handled = ResponsiveFormModalScaffold::event(event);
  if (_fields && (event->type() == QEvent::Show || event->type() == QEvent::Resize)) {
    const bool dialog = presentation() == ResponsiveFormModalPresentation::dialog;
    // The optional starts empty, and an empty optional differs from both true and false, so the
    // first show sets the layout even on a full page. Later resizes reach the fields only when the
    // presentation flips.
    if (_shownAsDialog != dialog) {
      _shownAsDialog = dialog;
      _fields->setSideBySide(dialog);
    }
  }
  return handled;
}

QCoro::Task<void> CreateBookingModal::_save() {
  QPointer<CreateBookingModal> self{this};
  // A create already taken is never sent again, nor closes the form a second time.
  if (_controller->isRecorded()) co_return;
  const std::optional<Booking> created = co_await _controller->save(QPointer<QObject>(this));
  // The modal can be destroyed while the create is awaited, so `self` is tested before any member
  // is read again.
  if (!self) co_return;
  // A booking taken without one in the answer closes the form too: the list has been read again.
  if (created) closeRouteOf(this, *created);
  else if (_controller->isRecorded()) closeRouteOf(this);
}

QCoro::Task<std::optional<Booking>> CreateBookingDialog::show(QWidget* context) {
  ResponsiveFormModalOptions options;
  options.dialogWidth = CreateBookingModal::dialogWidth;
  options.dialogMaxHeight = CreateBookingModal::dialogMaxHeight;
  return ResponsiveFormModal::show<Booking>(context, [] { return new CreateBookingModal(); }, options);
}

}  // namespace tavoro
