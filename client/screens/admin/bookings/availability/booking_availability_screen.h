#pragma once
// The page at "/pos/bookings/availability": the store's weekly bookable hours as a list (phone
// cards, or the table with desktop chrome) or as a weekly calendar. It owns the
// `BookingAvailabilityController` (registered while the page lives) and the current view, which
// is not stored: every opening starts in the list. The toggles change the view only.
//
// The page holds no form: "Add Slot" opens the create form, a card, row, "Edit" or calendar block
// opens the window editor (the quick view with desktop chrome, its page otherwise), and the table's
// "Delete" asks first and then deletes. The windows load again after an editor reports a change
// and after a confirmed delete. Every flow checks that the page still exists after each wait.
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "locator.h"
#include "screens/admin/bookings/availability/booking_availability_controller.h"
#include "shared/models/booking_models.h"

class QResizeEvent;
class QStackedWidget;

namespace tavoro {

class AppDataTable;
class AvailabilityCalendarView;
class BookingAvailabilityCardModel;
class BookingAvailabilityCardSource;
class CardListView;
class PrimaryButton;
class PullToRefresh;
class ResponsiveHost;
class ViewToggleButton;

class BookingAvailabilityScreen : public QWidget {
  Q_OBJECT
 public:
  enum class View { list, calendar };
  Q_ENUM(View)

  static inline const QString title = QStringLiteral("Availability");
  static inline const QString subtitle = QStringLiteral("Bookable days and hours");
  static inline const QString emptyText = QStringLiteral("No availability slots configured");
  static inline const QString basePath = QStringLiteral("/pos/bookings/availability");
  static inline const QString deleteTitle = QStringLiteral("Delete Availability");

  explicit BookingAvailabilityScreen(QWidget* parent = nullptr);
  ~BookingAvailabilityScreen() override;

  BookingAvailabilityController* controller() const { return _lease.get(); }
  ResponsiveHost* host() const { return _host; }
  View view() const { return _view; }
  void setView(View view);

  QCoro::Task<void> _load();
  QCoro::Task<void> _openAddSheet();
  QCoro::Task<void> _openQuickView(BookingAvailability window);
  QCoro::Task<void> _delete(BookingAvailability window);
  // Runs a flow of this page on its own (failures are logged, never thrown into a slot).
  void startFlow(QCoro::Task<void> task, const char* what);
  // The first load, once, after the first presentation is shown.
  void _startFirstLoad();

 signals:
  void viewChanged();

 private:
  Locator::Lease<BookingAvailabilityController> _lease;
  ResponsiveHost* _host = nullptr;
  View _view = View::list;
  bool _firstLoadStarted = false;
};

// The list and calendar toggles of the app bar, following the page's view.
struct BookingAvailabilityToggles {
  ViewToggleButton* list = nullptr;
  ViewToggleButton* calendar = nullptr;
};

// With desktop chrome: the app bar (title, toggles, refresh, assistant), the table (list view,
// with "Add Slot") or the calendar, a spinner while loading, and the breadcrumb
// "Reservations" › "Availability".
class BookingAvailabilityDesktopView : public QWidget {
  Q_OBJECT
 public:
  explicit BookingAvailabilityDesktopView(BookingAvailabilityScreen* screen, QWidget* parent = nullptr);

  AppDataTable* table() const { return _table; }
  PrimaryButton* addButton() const { return _addButton; }
  AvailabilityCalendarView* calendar() const { return _calendar; }
  QStackedWidget* body() const { return _body; }
  const BookingAvailabilityToggles& toggles() const { return _toggles; }

 private:
  void _sync();
  void _rebuildTable();

  QPointer<BookingAvailabilityScreen> _screen;
  QPointer<BookingAvailabilityController> _ctrl;
  BookingAvailabilityToggles _toggles;
  QStackedWidget* _body = nullptr;
  QWidget* _tablePage = nullptr;
  QWidget* _spinnerPage = nullptr;
  AppDataTable* _table = nullptr;
  PrimaryButton* _addButton = nullptr;
  AvailabilityCalendarView* _calendar = nullptr;
};

// Without desktop chrome: the app bar (title, toggles, assistant), the cards (list view) or the
// calendar, a spinner while the calendar loads, and the floating "Add Slot" in both views.
class BookingAvailabilityPhoneView : public QWidget {
  Q_OBJECT
 public:
  explicit BookingAvailabilityPhoneView(BookingAvailabilityScreen* screen, QWidget* parent = nullptr);

  CardListView* cards() const { return _cards; }
  BookingAvailabilityCardModel* cardModel() const { return _model; }
  AvailabilityCalendarView* calendar() const { return _calendar; }
  QStackedWidget* body() const { return _body; }
  PrimaryButton* floatingButton() const { return _fab; }
  const BookingAvailabilityToggles& toggles() const { return _toggles; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void _sync();
  void _placeFloatingButton();

  QPointer<BookingAvailabilityScreen> _screen;
  QPointer<BookingAvailabilityController> _ctrl;
  BookingAvailabilityToggles _toggles;
  QStackedWidget* _body = nullptr;
  QWidget* _spinnerPage = nullptr;
  BookingAvailabilityCardSource* _source = nullptr;
  BookingAvailabilityCardModel* _model = nullptr;
  CardListView* _cards = nullptr;
  AvailabilityCalendarView* _calendar = nullptr;
  PrimaryButton* _fab = nullptr;
};

}  // namespace tavoro
