#pragma once
// One booking as a quick view in a right-side panel (560 px, at least 420, resizable, no panel
// header of its own): shown at once from the row, then reloaded; the status actions for admins
// and managers.
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "locator.h"
#include "screens/admin/bookings/booking_details/booking_details_rules.h"
#include "shared/models/booking_models.h"

class QStackedLayout;
class QVBoxLayout;

namespace tavoro {

class BookingDetailsController;
class QuickViewSidebarHeader;

class BookingDetailsSidebar {
 public:
  static constexpr double initialWidth = 560;
  static constexpr double minWidth = 420;

  // True when the booking was changed or deleted while the panel was open.
  static QCoro::Task<bool> showForBooking(QWidget* context, Booking booking);
};

// The panel's content: the header (calendar icon, name, contact, status pill, close), the four
// cards with "—" for empty values, and the actions. Its answer is true once an action succeeded.
class BookingDetailsSidebarBody : public QWidget {
  Q_OBJECT
 public:
  explicit BookingDetailsSidebarBody(Booking booking, QWidget* parent = nullptr);

  BookingDetailsController* controller() const { return _ctrl.get(); }
  QuickViewSidebarHeader* header() const { return _header; }
  // Asks, then runs `action` (as the buttons do); refused while one runs.
  QCoro::Task<void> runAction(BookingAction action);
  // Closes the panel with the changed flag.
  void _close();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void sync();
  void rebuildHeader();
  QWidget* buildCards();

  Locator::Lease<BookingDetailsController> _ctrl;
  bool _started = false;
  QVBoxLayout* _headerSlot = nullptr;
  QuickViewSidebarHeader* _header = nullptr;
  QStackedLayout* _stack = nullptr;
  QWidget* _state = nullptr;
};

}  // namespace tavoro
