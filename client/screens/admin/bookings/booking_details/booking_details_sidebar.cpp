/*
 * Shows one booking in a right-side panel and answers whether it was changed. showForBooking()
 * moves the opener's copy into the body, which leases a controller seeded with it, so the cards
 * are drawn in the constructor and the read after the first show only refreshes them. Each
 * stateChanged or theme change rebuilds the header and the state widget through sync(). Actions
 * run through the same helper as the page's, and their outcome is stored as the panel's result,
 * which the awaiting opener receives on closing.
 */
#include "screens/admin/bookings/booking_details/booking_details_sidebar.h"

#include <QHBoxLayout>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "app/helpers/detached_task.h"
#include "screens/admin/bookings/booking_details/booking_details_actions.h"
#include "screens/admin/bookings/booking_details/booking_details_controller.h"
#include "screens/admin/bookings/widgets/booking_payment_chip.h"
#include "shared/helpers/format_helper.h"
#include "widgets/desktop/datatable/datatable_status_pill.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/detail/quick_view_sidebar.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/overlay_route.h"
#include "widgets/shared/sidebar/app_right_sidebar.h"

namespace tavoro {

namespace {

QWidget* bookingSidebarValue(const std::optional<QString>& text, const QString& name) {
  auto* value = new QuickViewValue(text);
  value->setObjectName(name);
  return value;
}

SectionCard* bookingSidebarCard(const QString& title, const std::vector<QWidget*>& rows, const QString& name) {
  SectionCardOptions options;
  options.title = title;
  auto* card = new SectionCard(new QuickViewDetailRows(rows), options);
  card->setObjectName(name);
  return card;
}

// The caller builds `text` before `present` is looked at, so the formatting runs for missing
// values too and its result is then dropped. Any argument used here must therefore be valid even
// when the value is absent.
std::optional<QString> bookingSidebarText(bool present, const QString& text) {
  return present ? std::optional<QString>(text) : std::nullopt;
}

}  // namespace

// The body draws its own header, so the panel's is switched off. A panel closed without an answer
// gives no result, which counts as unchanged.
QCoro::Task<bool> BookingDetailsSidebar::showForBooking(QWidget* context, Booking booking) {
  auto* body = new BookingDetailsSidebarBody(std::move(booking));
  AppRightSidebarOptions options;
  options.includeHeader = false;
  options.initialWidth = initialWidth;
  options.minWidth = minWidth;
  const std::optional<bool> result = co_await AppRightSidebar::show<bool>(context, body, options);
  co_return result.value_or(false);
}

BookingDetailsSidebarBody::BookingDetailsSidebarBody(Booking booking, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("booking_details_sidebar"));
  // Copied out first because `booking` is moved into the controller below, while the id is still
  // needed for the tag and as the other constructor argument.
  const Id id = booking.id;
  const QString tag = QStringLiteral("booking-details-sidebar-") + id.toText() + QLatin1Char('-') +
                      QString::number(reinterpret_cast<quintptr>(this), 16);
  // The opener's booking goes in as the shown copy, so a read that brings none keeps it on screen.
  // The address in the tag keeps two panels on the same booking apart.
  _ctrl = Locator::instance().lease(std::make_unique<BookingDetailsController>(id, std::move(booking)), tag);
  _ctrl->setContext(this);
  auto* headerHost = new QWidget();
  _headerSlot = new QVBoxLayout(headerHost);
  _headerSlot->setContentsMargins(0, 0, 0, 0);
  auto* bodyHost = new QWidget();
  _stack = new QStackedLayout(bodyHost);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new QuickViewSidebarScaffold(headerHost, bodyHost));
  connect(_ctrl.get(), &BookingDetailsController::stateChanged, this, &BookingDetailsSidebarBody::sync);
  QPointer<BookingDetailsSidebarBody> self{this};
  kit::onThemeChange(this, [self] {
    if (self) self->sync();
  });
  // Draws the seeded booking at once, without waiting for a signal. It has to follow the creation
  // of the header slot and the stack, which it fills.
  sync();
}

void BookingDetailsSidebarBody::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Later shows of the same panel do not read again. The read is queued on the event loop, so the
  // panel appears with the opener's copy before the request starts.
  if (_started) return;
  _started = true;
  QPointer<BookingDetailsSidebarBody> self{this};
  QTimer::singleShot(0, this, [self] {
    if (self) runDetached(self->_ctrl->load(), QStringLiteral("loading a booking"));
  });
}

// The panel may be closed while the question or the request is pending, so everything needed after
// the await is held by QPointer and `self` is checked before `this` is used.
QCoro::Task<void> BookingDetailsSidebarBody::runAction(BookingAction action) {
  QPointer<BookingDetailsSidebarBody> self{this};
  QPointer<QWidget> view{this};
  QPointer<BookingDetailsController> ctrl = _ctrl.get();
  const BookingActionOutcome outcome =
      co_await askAndRunBookingAction(view, ctrl, action, BookingDetailsFrame::sidebar);
  if (!self) co_return;
  // An update leaves the panel open and only stores the answer, so that it holds however the panel
  // is closed later. A delete stores it and closes as well, as there is no booking left to show.
  // The answer is wrapped as a bool, the type the panel was opened with.
  if (outcome == BookingActionOutcome::updated) {
    AppRightSidebar::setResult(this, true);
  } else if (outcome == BookingActionOutcome::deleted) {
    AppRightSidebar::setResult(this, true);
    closeRouteOf(this, std::any(true));
  }
}

// Reads the flag at the moment of closing, so it also reports a payment that was taken without a
// booking in its answer.
void BookingDetailsSidebarBody::_close() { closeRouteOf(this, std::any(_ctrl->hasChanged())); }

// Makes a new header each time, so a pointer obtained from header() is good only until the next
// sync(). The old one goes through deleteLater(), since its own widgets may still be handling an
// event.
void BookingDetailsSidebarBody::rebuildHeader() {
  if (_header) {
    _headerSlot->removeWidget(_header);
    _header->deleteLater();
  }
  const std::optional<Booking>& booking = _ctrl->booking();
  QuickViewSidebarHeaderConfig config;
  config.icon = AppIcon::calendarMonth;
  config.title = booking ? booking->displayName() : QStringLiteral("Booking Details");
  if (booking) {
    const QString contact = bookingCustomerContact(*booking);
    // With no e-mail and no phone the subtitle stays unset instead of becoming an empty line.
    if (!contact.isEmpty()) config.subtitle = contact;
    if (booking->status) {
      auto* pill = new DatatableStatusPill(booking->status->label(), booking->status->tone());
      pill->setObjectName(QStringLiteral("booking_sidebar_status"));
      config.status = pill;
    }
  }
  QPointer<BookingDetailsSidebarBody> self{this};
  // Set before the config is moved into the header below; `config` must not be used after that.
  config.onClose = [self] {
    if (self) self->_close();
  };
  _header = new QuickViewSidebarHeader(std::move(config));
  _header->setObjectName(QStringLiteral("booking_sidebar_header"));
  _headerSlot->addWidget(_header);
}

// Needs a booking, which sync() has tested. Unlike the page, the cards keep every row and leave a
// missing value to the value widget, so the layout stays the same from booking to booking.
QWidget* BookingDetailsSidebarBody::buildCards() {
  const Booking& b = *_ctrl->booking();
  // Both ends are required here: a booking with a start but no end shows no time at all, while the
  // page would show the start alone.
  const std::optional<QString> time =
      bookingSidebarText(b.startsAt && b.endsAt, FormatHelper::time(b.startsAt) + QStringLiteral(" \u2013 ") +
                                                     FormatHelper::time(b.endsAt));
  auto* booking = bookingSidebarCard(
      QStringLiteral("Booking"),
      {new QuickViewDetailRow(QStringLiteral("Service"),
                              bookingSidebarValue(b.service ? b.service->name : std::nullopt, "booking_sidebar_service")),
       new QuickViewDetailRow(QStringLiteral("Reference"), bookingSidebarValue(b.reference, "booking_sidebar_reference")),
       new QuickViewDetailRow(QStringLiteral("Date"),
                              bookingSidebarValue(bookingSidebarText(b.startsAt.has_value(), FormatHelper::dateMedium(b.startsAt)),
                                                  "booking_sidebar_date")),
       new QuickViewDetailRow(QStringLiteral("Time"), bookingSidebarValue(time, "booking_sidebar_time")),
       new QuickViewDetailRow(QStringLiteral("Created"),
                              bookingSidebarValue(bookingSidebarText(b.createdAt.has_value(), FormatHelper::dateTime(b.createdAt)),
                                                  "booking_sidebar_created"))},
      QStringLiteral("booking_sidebar_booking_card"));
  // The stretch after the chip takes up the spare width, which keeps the chip at the start of the
  // row.
  auto* chipHost = new QWidget();
  auto* chipRow = new QHBoxLayout(chipHost);
  chipRow->setContentsMargins(0, 0, 0, 0);
  chipRow->addWidget(new BookingPaymentChip(b.paymentStatus));
  chipRow->addStretch(1);
  // value_or(0) is there because the amount is formatted even when there is none; the 0 is never
  // shown, as the presence flag drops the text.
  auto* payment = bookingSidebarCard(
      QStringLiteral("Payment"),
      {new QuickViewDetailRow(QStringLiteral("Amount"),
                              bookingSidebarValue(bookingSidebarText(b.amount.has_value(), FormatHelper::currency(b.amount.value_or(0))),
                                                  "booking_sidebar_amount")),
       new QuickViewDetailRow(QStringLiteral("Status"), chipHost),
       new QuickViewDetailRow(QStringLiteral("Method"), bookingSidebarValue(b.paymentMethod, "booking_sidebar_method"))},
      QStringLiteral("booking_sidebar_payment_card"));
  auto* customer = bookingSidebarCard(
      QStringLiteral("Customer"),
      {new QuickViewDetailRow(QStringLiteral("Name"), bookingSidebarValue(b.displayName(), "booking_sidebar_name")),
       new QuickViewDetailRow(QStringLiteral("Member code"), bookingSidebarValue(b.memberCode, "booking_sidebar_member_code")),
       new QuickViewDetailRow(QStringLiteral("Email"), bookingSidebarValue(bookingContactEmail(b), "booking_sidebar_email")),
       new QuickViewDetailRow(QStringLiteral("Phone"), bookingSidebarValue(bookingContactPhone(b), "booking_sidebar_phone"))},
      QStringLiteral("booking_sidebar_customer_card"));
  auto* notes = bookingSidebarCard(
      QStringLiteral("Notes"),
      {new QuickViewDetailRow(QStringLiteral("Notes"), bookingSidebarValue(b.notes, "booking_sidebar_notes"))},
      QStringLiteral("booking_sidebar_notes_card"));
  QList<QWidget*> cards{booking, payment, customer, notes};
  QPointer<BookingDetailsSidebarBody> self{this};
  // The actions card comes last and is left out when there is no area to show. The callback holds
  // the body by QPointer and starts the coroutine detached, since a click cannot await it.
  if (QWidget* actions = buildBookingActionArea(*_ctrl, 24, [self](BookingAction action) {
        if (self) runDetached(self->runAction(action), QStringLiteral("a booking action"));
      }))
    cards << actions;
  auto* list = new QuickViewSidebarCards(cards);
  list->setObjectName(QStringLiteral("booking_sidebar_cards"));
  return list;
}

void BookingDetailsSidebarBody::sync() {
  rebuildHeader();
  QWidget* next = nullptr;
  // The booking is tested before the loading flag, so the copy on screen stays visible during a
  // reload. The loading state can appear only without a booking, and the error only once loading
  // has ended without one.
  if (_ctrl->booking()) {
    next = buildCards();
  } else if (_ctrl->isLoading()) {
    next = new QuickViewSidebarLoading();
  } else {
    next = new QuickViewSidebarError(QStringLiteral("Booking not found"));
  }
  // The new state is built before the old one is taken out, and the old one is then deleted
  // explicitly, because removing it from the layout does not do so.
  if (_state) {
    _stack->removeWidget(_state);
    _state->deleteLater();
  }
  _state = next;
  _stack->addWidget(next);
  _stack->setCurrentWidget(next);
}

}  // namespace tavoro
