#pragma once
// The bookings REST calls under "/admin/<store>/bookings". The store is the one selected when the
// call starts; without it no request goes out: the search fails with "No store selected", the
// other calls give their empty result (none, an empty list or false). Ids go into paths
// percent-encoded.
//
// Toasts: reads and searches toast their errors only; writes also show the server's message on
// success; the member lookup shows nothing. A failure throws ApiException with the server's
// message. A 401 ends the session and gives the empty result, except for the search, which fails
// (no page came back). A successful reply without the expected object gives the empty result,
// except for the create and the payment, which then fail with RecordMissing. A reply that does not
// decode (a figure that does not read, a list that is none) fails with kUnreadableReply, toasted
// as the call's error.
#include <QDate>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "app/pagination/pagination.h"
#include "screens/admin/bookings/booking_policy.h"
#include "shared/models/booking_models.h"
#include "shared/models/customer_models.h"
#include "shared/models/json.h"
#include "shared/models/json_id.h"
#include "shared/models/product_models.h"

namespace tavoro {

class BookingsApi {
 public:
  static inline const QString kNoStoreSelected = QStringLiteral("No store selected");
  static inline const QString kUnreadableReply =
      QStringLiteral("The booking answer could not be read. Please try again.");
  // The texts of a create or payment the server took whose answer held no booking.
  static inline const QString kCreatedUnreadable =
      QStringLiteral("The booking was created, but the server's answer could not be read.");
  static inline const QString kPaidUnreadable =
      QStringLiteral("The payment was recorded, but the server's answer could not be read.");

  // The selected store's id as text, empty without one.
  static QString _storeId();
  // "/admin/<store>/bookings"; none without a selected store.
  static std::optional<QString> _base();

  // POST "/search" with the list body unchanged; a page of bookings.
  static QCoro::Task<PaginationResponse<Booking>> searchBookings(QPointer<QObject> context, Json body);
  // GET "/<id>"; data "booking" when it is an object.
  static QCoro::Task<std::optional<Booking>> getBookingById(QPointer<QObject> context, Id id);
  // POST the base with the form's body unchanged. Sent at most once: an accepted answer without a
  // booking fails with RecordMissing (`kCreatedUnreadable`), one that never came back with
  // OutcomeUnknown; both toasted.
  static QCoro::Task<std::optional<Booking>> createBooking(QPointer<QObject> context, Json body);
  // PATCH "/<id>/approve", "/<id>/complete", "/<id>/cancel" without a body.
  static QCoro::Task<std::optional<Booking>> approveBooking(QPointer<QObject> context, Id id);
  static QCoro::Task<std::optional<Booking>> completeBooking(QPointer<QObject> context, Id id);
  static QCoro::Task<std::optional<Booking>> cancelBooking(QPointer<QObject> context, Id id);
  // PATCH "/<id>/mark-paid" with "payment_method" and, only when given, "amount" (to cents). A
  // payment: an accepted answer without the booking fails with RecordMissing (`kPaidUnreadable`),
  // one that never came back with OutcomeUnknown.
  static QCoro::Task<std::optional<Booking>> markPaid(QPointer<QObject> context, Id id,
                                                      std::optional<double> amount, QString paymentMethod);
  // DELETE "/<id>"; true when deleted.
  static QCoro::Task<bool> deleteBooking(QPointer<QObject> context, Id id);
  // GET "/available-slots?date=yyyy-MM-dd" of the day's own fields. Data "slots", else a bare
  // list; objects only, in the server's order. A slot whose start or end cannot be read is left
  // out: it could not be booked for a real time.
  static QCoro::Task<QList<BookingSlot>> getAvailableSlots(QPointer<QObject> context, QDate date);
  // POST "/resolve-member" with {"member_code": trimmed}; silent; data "customer".
  static QCoro::Task<std::optional<Customer>> resolveMember(QPointer<QObject> context, QString memberCode);
  // POST "/services/search" for the first 100 active services.
  static QCoro::Task<QList<Product>> searchServicesForBooking(QPointer<QObject> context);
  // GET "/public-link"; the page's "booking_path" on the public site.
  static QCoro::Task<std::optional<BookingPublicLink>> getPublicLink(QPointer<QObject> context);
  // GET "/availabilities"; data "availabilities", else a bare list; objects only.
  static QCoro::Task<QList<BookingAvailability>> getAvailabilities(QPointer<QObject> context);
  // POST "/availabilities" / PATCH "/availabilities/<id>" with the editor's body unchanged; data
  // "availability". The create fails with OutcomeUnknown when no answer came back.
  static QCoro::Task<std::optional<BookingAvailability>> createAvailability(QPointer<QObject> context, Json body);
  static QCoro::Task<std::optional<BookingAvailability>> updateAvailability(QPointer<QObject> context, Id id,
                                                                            Json body);
  // DELETE "/availabilities/<id>"; true when deleted.
  static QCoro::Task<bool> deleteAvailability(QPointer<QObject> context, Id id);
  // GET / PATCH "/policies"; data "booking_policy".
  static QCoro::Task<std::optional<BookingPolicy>> getPolicy(QPointer<QObject> context);
  static QCoro::Task<std::optional<BookingPolicy>> updatePolicy(QPointer<QObject> context, BookingPolicy policy);

  // The fixed body of the services search: the first page of 100 active services.
  static Json servicesSearchBody();
};

}  // namespace tavoro
