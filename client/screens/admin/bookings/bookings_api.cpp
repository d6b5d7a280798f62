/*
 * Sends the bookings calls of the selected store and turns the answers into models. Two shared
 * ApiResource objects give the paths and requests, and small helpers hold the common reading:
 * objectCall for one object under a key, recordedCall for a booking that is made or paid,
 * bookingObjectList for lists. A method chooses its path, body and toasts, then hands the call to
 * a helper or gives it a reader of its own. No answer is kept here, so every call asks the server
 * again.
 */
#include "screens/admin/bookings/bookings_api.h"

#include "app/interceptor/api/api_resource.h"
#include "shared/helpers/checkout_rules.h"
#include "shared/services/session_api.h"

namespace tavoro {

namespace {

// "/admin/<store>/bookings"; an answer that does not decode fails the call with its own toast.
const ApiResource& bookings() {
  // Built at the first call and shared from then on. Being local, it does not depend on the order
  // in which the text constants of BookingsApi and other globals are initialized.
  static const ApiResource resource(
      ApiScope::selectedStore(), QStringLiteral("/bookings"),
      {QStringLiteral("BookingsApi"), BookingsApi::kUnreadableReply, BookingsApi::kNoStoreSelected});
  return resource;
}

const ApiResource& availabilities() {
  // Takes its texts from bookings(), so a change to the messages there reaches the availability
  // calls too.
  static const ApiResource resource(ApiScope::selectedStore(), QStringLiteral("/bookings/availabilities"),
                                    bookings().texts());
  return resource;
}

// The entries of data[key] when it is a list, else of data itself when that is a list; objects
// only, in the server's order.
template <typename T, typename Read>
QList<T> bookingObjectList(const Json& data, std::string_view key, Read read) {
  // Stays null when the data is neither a list nor an object with a list under the key, and the
  // result is then empty. {"slots": [a, 3, b]} gives a and b: the 3 is no object and is dropped.
  // `read` appends to `out` itself, so it can also leave an entry out.
  const Json* list = nullptr;
  if (data.is_object()) {
    const Json* keyed = fieldValue(data, key);
    if (keyed && keyed->is_array()) list = keyed;
  } else if (data.is_array()) {
    list = &data;
  }
  QList<T> out;
  if (!list) return out;
  for (const Json& entry : *list) {
    if (entry.is_object()) read(entry, out);
  }
  return out;
}

// data[key] as T when it is an object; none otherwise, on a 401 and when nothing goes out.
template <typename T>
QCoro::Task<std::optional<T>> objectCall(ApiCall<std::optional<T>> call, QPointer<QObject> context,
                                         std::string_view key) {
  // The reader keeps `key` as a view, without copying the text, and runs after the reply has come.
  // Callers must therefore pass text that lives that long; the ones here pass string literals.
  co_return co_await call.reader([key](const ApiResponse& response) { return readUnder<T>(response, key); })
      .answer(std::move(context));
}

// A create or payment: it answers the booking it made or changed. An accepted answer without a
// booking that has an id fails with RecordMissing (`unreadable`, toasted), an answer that never
// came with OutcomeUnknown; none only on a 401.
QCoro::Task<std::optional<Booking>> recordedCall(ApiCall<std::optional<Booking>> call, QPointer<QObject> context,
                                                 QString unreadable) {
  co_return co_await call.createsOrPays(std::move(unreadable))
      .reader([](const ApiResponse& response) -> std::optional<Booking> {
        return readCreated<Booking>(response, "booking");
      })
      .answer(std::move(context));
}

// The parameters are taken by value because the coroutine's frame has to own them: approveBooking
// and its siblings return the task without awaiting it, and their own parameters are gone by the
// time the reply arrives.
QCoro::Task<std::optional<Booking>> statusMove(QPointer<QObject> context, Id id, QString tail) {
  co_return co_await objectCall(bookings().patch<std::optional<Booking>>(bookings().item(id.toText(), tail)),
                                std::move(context), "booking");
}

QCoro::Task<bool> deleteCall(QPointer<QObject> context, ApiTarget target) {
  // The reader looks at nothing in the reply: an accepted delete is true whatever its body holds.
  // The `false` given to answer() is the result when there is no reply to read, as without a
  // selected store.
  co_return co_await bookings()
      .del<bool>(std::move(target))
      .reader([](const ApiResponse&) { return true; })
      .answer(std::move(context), false);
}

}  // namespace

// Folds "no store" into an empty text; _base() keeps the two apart with an optional.
QString BookingsApi::_storeId() { return StoreBootstrapApi::_storeId().value_or(QString()); }

std::optional<QString> BookingsApi::_base() { return bookings().at().path; }

Json BookingsApi::servicesSearchBody() {
  // Only the first page is ever asked for, so a store with 130 active services gets 100 of them
  // here.
  Json body = Json::object();
  body["keyword"] = "";
  body["page"] = 1;
  body["limit"] = 100;
  body["filters"] = Json{{"status", "Active"}};
  return body;
}

QCoro::Task<PaginationResponse<Booking>> BookingsApi::searchBookings(QPointer<QObject> context, Json body) {
  // ApiRefusal::thrown turns a refused search into an exception. An empty page would look like a
  // store without bookings, and refreshPendingCount would take its total for a real count.
  co_return co_await bookings().page<Booking>(bookings().at(QStringLiteral("/search")), std::move(body),
                                              std::move(context), ApiRefusal::thrown);
}

QCoro::Task<std::optional<Booking>> BookingsApi::getBookingById(QPointer<QObject> context, Id id) {
  co_return co_await objectCall(bookings().get<std::optional<Booking>>(bookings().item(id.toText())),
                                std::move(context), "booking");
}

QCoro::Task<std::optional<Booking>> BookingsApi::createBooking(QPointer<QObject> context, Json body) {
  // Goes through recordedCall and not objectCall: the caller must be able to tell "created, but
  // the answer is unreadable" from "nothing happened", or the user may enter the same booking
  // twice.
  co_return co_await recordedCall(bookings().post<std::optional<Booking>>(bookings().at()).body(std::move(body)),
                                  std::move(context), kCreatedUnreadable);
}

QCoro::Task<std::optional<Booking>> BookingsApi::approveBooking(QPointer<QObject> context, Id id) {
  return statusMove(std::move(context), std::move(id), QStringLiteral("/approve"));
}

QCoro::Task<std::optional<Booking>> BookingsApi::completeBooking(QPointer<QObject> context, Id id) {
  return statusMove(std::move(context), std::move(id), QStringLiteral("/complete"));
}

QCoro::Task<std::optional<Booking>> BookingsApi::cancelBooking(QPointer<QObject> context, Id id) {
  return statusMove(std::move(context), std::move(id), QStringLiteral("/cancel"));
}

QCoro::Task<std::optional<Booking>> BookingsApi::markPaid(QPointer<QObject> context, Id id,
                                                          std::optional<double> amount, QString paymentMethod) {
  Json body = Json::object();
  body["payment_method"] = paymentMethod.toStdString();
  // Rounds sums that binary fractions cannot hold exactly: 0.1 + 0.2 should go out as 0.3 and not
  // as 0.30000000000000004. Without an amount the key is left out, not sent as null or 0.
  if (amount) body["amount"] = checkout_rules::roundToCents(*amount);
  co_return co_await recordedCall(
      bookings()
          .patch<std::optional<Booking>>(bookings().item(id.toText(), QStringLiteral("/mark-paid")))
          .body(std::move(body)),
      std::move(context), kPaidUnreadable);
}

QCoro::Task<bool> BookingsApi::deleteBooking(QPointer<QObject> context, Id id) {
  co_return co_await deleteCall(std::move(context), bookings().item(id.toText()));
}

QCoro::Task<QList<BookingSlot>> BookingsApi::getAvailableSlots(QPointer<QObject> context, QDate date) {
  // An invalid QDate formats to an empty text, which would send "?date=" with no day, so the call
  // ends here with no slots. A valid 7 March 2025 gives "?date=2025-03-07", which needs no
  // percent-encoding.
  if (!date.isValid()) co_return QList<BookingSlot>{};
  co_return co_await bookings()
      .get<QList<BookingSlot>>(
          bookings().at(QStringLiteral("/available-slots?date=") + date.toString(QStringLiteral("yyyy-MM-dd"))))
      .reader([](const ApiResponse& response) {
        return bookingObjectList<BookingSlot>(response.data, "slots", [](const Json& entry, QList<BookingSlot>& out) {
          if (!apiTimestamp(entry, "starts_at") || !apiTimestamp(entry, "ends_at")) return;
          out << BookingSlot::fromJson(entry);
        });
      })
      .answer(std::move(context));
}

QCoro::Task<std::optional<Customer>> BookingsApi::resolveMember(QPointer<QObject> context, QString memberCode) {
  Json body = Json::object();
  // A code typed or scanned as " M12 " is sent as "M12". A code of spaces only becomes an empty
  // text and is still sent.
  body["member_code"] = memberCode.trimmed().toStdString();
  co_return co_await objectCall(
      bookings()
          .post<std::optional<Customer>>(bookings().at(QStringLiteral("/resolve-member")), kNoToasts)
          .body(std::move(body)),
      std::move(context), "customer");
}

QCoro::Task<QList<Product>> BookingsApi::searchServicesForBooking(QPointer<QObject> context) {
  // A POST only because the search travels in a body; it changes nothing, so kErrorToastOnly keeps
  // a success message from showing.
  co_return co_await bookings()
      .post<QList<Product>>(bookings().at(QStringLiteral("/services/search")), kErrorToastOnly)
      .body(servicesSearchBody())
      .reader([](const ApiResponse& response) {
        auto page = PaginationResponse<Product>::fromJson(response.data,
                                                          [](const Json& item) { return Product::fromJson(item); });
        // A page without a data list counts as no services.
        return page.data.value_or(QList<Product>{});
      })
      .answer(std::move(context));
}

QCoro::Task<std::optional<BookingPublicLink>> BookingsApi::getPublicLink(QPointer<QObject> context) {
  co_return co_await bookings()
      .get<std::optional<BookingPublicLink>>(bookings().at(QStringLiteral("/public-link")))
      .reader([](const ApiResponse& response) { return BookingPublicLink::fromAnswer(response.data); })
      .answer(std::move(context));
}

QCoro::Task<QList<BookingAvailability>> BookingsApi::getAvailabilities(QPointer<QObject> context) {
  co_return co_await availabilities()
      .get<QList<BookingAvailability>>(availabilities().at())
      .reader([](const ApiResponse& response) {
        return bookingObjectList<BookingAvailability>(
            response.data, "availabilities",
            [](const Json& entry, QList<BookingAvailability>& out) { out << BookingAvailability::fromJson(entry); });
      })
      .answer(std::move(context));
}

QCoro::Task<std::optional<BookingAvailability>> BookingsApi::createAvailability(QPointer<QObject> context, Json body) {
  // Marked with createsOrPays like a new booking, but read through objectCall: an accepted answer
  // without the "availability" object gives none here, where recordedCall would raise.
  co_return co_await objectCall(availabilities()
                                    .post<std::optional<BookingAvailability>>(availabilities().at())
                                    .body(std::move(body))
                                    .createsOrPays(),
                                std::move(context), "availability");
}

QCoro::Task<std::optional<BookingAvailability>> BookingsApi::updateAvailability(QPointer<QObject> context, Id id,
                                                                                Json body) {
  // Not marked with createsOrPays, unlike the create: the path names the entry to change, so no
  // new record is made.
  co_return co_await objectCall(availabilities()
                                    .patch<std::optional<BookingAvailability>>(availabilities().item(id.toText()))
                                    .body(std::move(body)),
                                std::move(context), "availability");
}

QCoro::Task<bool> BookingsApi::deleteAvailability(QPointer<QObject> context, Id id) {
  co_return co_await deleteCall(std::move(context), availabilities().item(id.toText()));
}

QCoro::Task<std::optional<BookingPolicy>> BookingsApi::getPolicy(QPointer<QObject> context) {
  co_return co_await objectCall(
      bookings().get<std::optional<BookingPolicy>>(bookings().at(QStringLiteral("/policies"))), std::move(context),
      "booking_policy");
}

QCoro::Task<std::optional<BookingPolicy>> BookingsApi::updatePolicy(QPointer<QObject> context, BookingPolicy policy) {
  // Sends the complete policy, since toJson writes every key. To change one rule, start from the
  // policy getPolicy gave and edit that field; a freshly built BookingPolicy would overwrite the
  // other stored rules with the defaults.
  co_return co_await objectCall(
      bookings().patch<std::optional<BookingPolicy>>(bookings().at(QStringLiteral("/policies"))).body(policy.toJson()),
      std::move(context), "booking_policy");
}

}  // namespace tavoro
