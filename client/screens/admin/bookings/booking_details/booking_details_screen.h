#pragma once
// The page of one booking, "/pos/bookings/<id>" (optional query "name"): the booking read after
// the first frame, its "Booking Details" and "Customer" cards and the status actions for admins
// and managers. The back button and a system back close it with the changed flag; a successful
// delete closes it with true; the desktop breadcrumb's "Bookings" goes back without a result.
#include <QPointer>
#include <QWidget>

#include <optional>

#include "locator.h"
#include "screens/admin/bookings/booking_details/booking_details_rules.h"
#include "shared/models/booking_models.h"

class QHBoxLayout;
class QStackedWidget;

namespace tavoro {

class AppBarTitle;
class BookingDetailsController;
class DetailsBreadcrumbSlot;

class BookingDetailsScreen : public QWidget {
  Q_OBJECT
 public:
  static inline const QString listPath = QStringLiteral("/pos/bookings");
  static inline const QString kNotFound = QStringLiteral("Booking not found");

  BookingDetailsScreen(QString bookingId, std::optional<QString> name, QWidget* parent = nullptr);

  BookingDetailsController* controller() const { return _ctrl.get(); }
  // The booking's display name once loaded, else the route's name, else "Booking Details".
  QString _title() const;
  // Closes the page with the changed flag.
  void _popWithResult();
  // Asks, then runs `action` (as the buttons do).
  QCoro::Task<void> runAction(BookingAction action);

  AppBarTitle* titleBlock() const { return _titleBlock; }
  DetailsBreadcrumbSlot* breadcrumbSlot() const { return _breadcrumbSlot; }

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void sync();
  void followChrome();
  QWidget* buildContent();
  void closeDeleted();

  std::optional<QString> _routeName;
  Locator::Lease<BookingDetailsController> _ctrl;
  bool _started = false;
  AppBarTitle* _titleBlock = nullptr;
  QHBoxLayout* _statusRow = nullptr;
  QStackedWidget* _stack = nullptr;
  QWidget* _state = nullptr;
  DetailsBreadcrumbSlot* _breadcrumbSlot = nullptr;
};

}  // namespace tavoro
