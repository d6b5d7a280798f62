#include "screens/admin/bookings/bookings_api.h"

#include "app/interceptor/api/api_interceptor.h"
#include "app/interceptor/api/api_messages.h"
#include "app/interceptor/api/api_request.h"
#include "app/interceptor/api/readable_request.h"
#include "shared/helpers/checkout_rules.h"
#include "shared/models/json_rules.h"
#include "shared/services/session_api.h"

namespace tavoro {

namespace {

// Runs the request; an answer that does not decode fails the call with its own toast.
template <typename T>
QCoro::Task<std::optional<T>> runBookingsRequest(ApiRequest<T> request, QPointer<QObject> context) {
  return executeReadable(std::move(request), std::move(context), QStringLiteral("BookingsApi"),
                         BookingsApi::kUnreadableReply);
}

constexpr ToastOptions kBookingsErrorOnly{true, false};
constexpr ToastOptions kBookingsBothToasts{true, true};
constexpr ToastOptions kBookingsSilent{false, false};

// "/<id>" percent-encoded (with an optional tail); none for a missing or blank id.
std::optional<QString> bookingIdPath(const Id& id, const QString& tail = QString()) {
  const QString text = id.toText();
  if (text.trimmed().isEmpty()) return std::nullopt;
  return QStringLiteral("/") + pathSegment(text) + tail;
}

// The entries of data[key] when it is a list, else of data itself when that is a list; objects
// only, in the server's order.
template <typename T, typename Read>
QList<T> bookingObjectList(const Json& data, std::string_view key, Read read) {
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

// Runs a request whose success decodes data[key] as T when it is an object; none otherwise and on
// a 401.
template <typename T>
QCoro::Task<std::optional<T>> bookingObjectCall(QPointer<QObject> context, ApiRequest<std::optional<T>> request,
                                         ToastOptions toasts, const char* key) {
  request.toastOptions = toasts;
  request.onSuccess = [key](const ApiResponse& response) { return objectIfMap<T>(response.data, key); };
  const std::optional<std::optional<T>> result = co_await runBookingsRequest(std::move(request), std::move(context));
  co_return result ? *result : std::nullopt;
}

QCoro::Task<std::optional<Booking>> bookingCall(QPointer<QObject> context,
                                                ApiRequest<std::optional<Booking>> request, ToastOptions toasts) {
  return bookingObjectCall<Booking>(std::move(context), std::move(request), toasts, "booking");
}

// A create or payment: it answers the booking it made or changed. An accepted answer without a
// booking that has an id fails with RecordMissing (`unreadable`, toasted), an answer that never
// came with OutcomeUnknown; none only on a 401.
QCoro::Task<std::optional<Booking>> bookingRecordedCall(QPointer<QObject> context,
                                                        ApiRequest<std::optional<Booking>> request,
                                                        QString unreadable) {
  request.toastOptions = kBookingsBothToasts;
  request.createsOrPays = true;
  request.recordUnreadable = unreadable;
  request.onSuccess = [](const ApiResponse& response) -> std::optional<Booking> {
    const Json* booking = objectIfMapValue(response.data, "booking");
    if (!booking || isAbsent(*booking, "id")) throw RecordMissing(QString());
    return Booking::fromJson(*booking);
  };
  const std::optional<std::optional<Booking>> result = co_await runBookingsRequest(std::move(request), std::move(context));
  co_return result ? *result : std::nullopt;
}

QCoro::Task<std::optional<Booking>> bookingStatusMove(QPointer<QObject> context, Id id, QString tail) {
  const auto base = BookingsApi::_base();
  const auto path = bookingIdPath(id, tail);
  if (!base || !path) co_return std::nullopt;
  ApiRequest<std::optional<Booking>> request;
  request.patch(*base + *path);
  co_return co_await bookingCall(std::move(context), std::move(request), kBookingsBothToasts);
}

QCoro::Task<bool> bookingDeleteCall(QPointer<QObject> context, QString path) {
  ApiRequest<bool> request;
  request.del(path);
  request.toastOptions = kBookingsBothToasts;
  request.onSuccess = [](const ApiResponse&) { return true; };
  const std::optional<bool> result = co_await runBookingsRequest(std::move(request), std::move(context));
  co_return result.value_or(false);
}

}  // namespace

QString BookingsApi::_storeId() { return StoreBootstrapApi::_storeId().value_or(QString()); }

std::optional<QString> BookingsApi::_base() {
  const QString storeId = _storeId();
  if (storeId.trimmed().isEmpty()) return std::nullopt;
  return QStringLiteral("/admin/") + pathSegment(storeId) + QStringLiteral("/bookings");
}

Json BookingsApi::servicesSearchBody() {
  Json body = Json::object();
  body["keyword"] = "";
  body["page"] = 1;
  body["limit"] = 100;
  body["filters"] = Json{{"status", "Active"}};
  return body;
}

QCoro::Task<PaginationResponse<Booking>> BookingsApi::searchBookings(QPointer<QObject> context, Json body) {
  const auto base = _base();
  if (!base) throw ApiException(kNoStoreSelected);
  ApiRequest<PaginationResponse<Booking>> request;
  request.post(*base + QStringLiteral("/search"));
  request.payload = std::move(body);
  request.toastOptions = kBookingsErrorOnly;
  request.onSuccess = [](const ApiResponse& response) {
    return PaginationResponse<Booking>::fromJson(response.data,
                                                 [](const Json& item) { return Booking::fromJson(item); });
  };
  auto page = co_await runBookingsRequest(std::move(request), std::move(context));
  // A 401 produced no page: the list must not show one.
  if (!page) throw ApiException(api_messages::kSessionExpired);
  co_return std::move(*page);
}

QCoro::Task<std::optional<Booking>> BookingsApi::getBookingById(QPointer<QObject> context, Id id) {
  const auto base = _base();
  const auto path = bookingIdPath(id);
  if (!base || !path) co_return std::nullopt;
  ApiRequest<std::optional<Booking>> request;
  request.get(*base + *path);
  co_return co_await bookingCall(std::move(context), std::move(request), kBookingsErrorOnly);
}

QCoro::Task<std::optional<Booking>> BookingsApi::createBooking(QPointer<QObject> context, Json body) {
  const auto base = _base();
  if (!base) co_return std::nullopt;
  ApiRequest<std::optional<Booking>> request;
  request.post(*base);
  request.payload = std::move(body);
  co_return co_await bookingRecordedCall(std::move(context), std::move(request), kCreatedUnreadable);
}

QCoro::Task<std::optional<Booking>> BookingsApi::approveBooking(QPointer<QObject> context, Id id) {
  return bookingStatusMove(std::move(context), std::move(id), QStringLiteral("/approve"));
}

QCoro::Task<std::optional<Booking>> BookingsApi::completeBooking(QPointer<QObject> context, Id id) {
  return bookingStatusMove(std::move(context), std::move(id), QStringLiteral("/complete"));
}

QCoro::Task<std::optional<Booking>> BookingsApi::cancelBooking(QPointer<QObject> context, Id id) {
  return bookingStatusMove(std::move(context), std::move(id), QStringLiteral("/cancel"));
}

QCoro::Task<std::optional<Booking>> BookingsApi::markPaid(QPointer<QObject> context, Id id,
                                                          std::optional<double> amount, QString paymentMethod) {
  const auto base = _base();
  const auto path = bookingIdPath(id, QStringLiteral("/mark-paid"));
  if (!base || !path) co_return std::nullopt;
  Json body = Json::object();
  body["payment_method"] = paymentMethod.toStdString();
  if (amount) body["amount"] = checkout_rules::roundToCents(*amount);
  ApiRequest<std::optional<Booking>> request;
  request.patch(*base + *path);
  request.payload = std::move(body);
  co_return co_await bookingRecordedCall(std::move(context), std::move(request), kPaidUnreadable);
}

QCoro::Task<bool> BookingsApi::deleteBooking(QPointer<QObject> context, Id id) {
  const auto base = _base();
  const auto path = bookingIdPath(id);
  if (!base || !path) co_return false;
  const QString full = *base + *path;
  co_return co_await bookingDeleteCall(std::move(context), full);
}

QCoro::Task<QList<BookingSlot>> BookingsApi::getAvailableSlots(QPointer<QObject> context, QDate date) {
  const auto base = _base();
  if (!base || !date.isValid()) co_return QList<BookingSlot>{};
  ApiRequest<QList<BookingSlot>> request;
  request.get(*base + QStringLiteral("/available-slots?date=") + date.toString(QStringLiteral("yyyy-MM-dd")));
  request.toastOptions = kBookingsErrorOnly;
  request.onSuccess = [](const ApiResponse& response) {
    return bookingObjectList<BookingSlot>(response.data, "slots", [](const Json& entry, QList<BookingSlot>& out) {
      if (!apiTimestamp(entry, "starts_at") || !apiTimestamp(entry, "ends_at")) return;
      out << BookingSlot::fromJson(entry);
    });
  };
  auto found = co_await runBookingsRequest(std::move(request), std::move(context));
  co_return found.value_or(QList<BookingSlot>{});
}

QCoro::Task<std::optional<Customer>> BookingsApi::resolveMember(QPointer<QObject> context, QString memberCode) {
  const auto base = _base();
  if (!base) co_return std::nullopt;
  ApiRequest<std::optional<Customer>> request;
  request.post(*base + QStringLiteral("/resolve-member"));
  request.payload = Json{{"member_code", memberCode.trimmed().toStdString()}};
  co_return co_await bookingObjectCall<Customer>(std::move(context), std::move(request), kBookingsSilent, "customer");
}

QCoro::Task<QList<Product>> BookingsApi::searchServicesForBooking(QPointer<QObject> context) {
  const auto base = _base();
  if (!base) co_return QList<Product>{};
  ApiRequest<QList<Product>> request;
  request.post(*base + QStringLiteral("/services/search"));
  request.payload = servicesSearchBody();
  request.toastOptions = kBookingsErrorOnly;
  request.onSuccess = [](const ApiResponse& response) {
    auto page = PaginationResponse<Product>::fromJson(response.data,
                                                      [](const Json& item) { return Product::fromJson(item); });
    return page.data.value_or(QList<Product>{});
  };
  auto services = co_await runBookingsRequest(std::move(request), std::move(context));
  co_return services.value_or(QList<Product>{});
}

QCoro::Task<std::optional<BookingPublicLink>> BookingsApi::getPublicLink(QPointer<QObject> context) {
  const auto base = _base();
  if (!base) co_return std::nullopt;
  ApiRequest<std::optional<BookingPublicLink>> request;
  request.get(*base + QStringLiteral("/public-link"));
  request.toastOptions = kBookingsErrorOnly;
  request.onSuccess = [](const ApiResponse& response) { return BookingPublicLink::fromAnswer(response.data); };
  const auto link = co_await runBookingsRequest(std::move(request), std::move(context));
  co_return link ? *link : std::nullopt;
}

QCoro::Task<QList<BookingAvailability>> BookingsApi::getAvailabilities(QPointer<QObject> context) {
  const auto base = _base();
  if (!base) co_return QList<BookingAvailability>{};
  ApiRequest<QList<BookingAvailability>> request;
  request.get(*base + QStringLiteral("/availabilities"));
  request.toastOptions = kBookingsErrorOnly;
  request.onSuccess = [](const ApiResponse& response) {
    return bookingObjectList<BookingAvailability>(
        response.data, "availabilities",
        [](const Json& entry, QList<BookingAvailability>& out) { out << BookingAvailability::fromJson(entry); });
  };
  auto windows = co_await runBookingsRequest(std::move(request), std::move(context));
  co_return windows.value_or(QList<BookingAvailability>{});
}

QCoro::Task<std::optional<BookingAvailability>> BookingsApi::createAvailability(QPointer<QObject> context,
                                                                                Json body) {
  const auto base = _base();
  if (!base) co_return std::nullopt;
  ApiRequest<std::optional<BookingAvailability>> request;
  request.post(*base + QStringLiteral("/availabilities"));
  request.payload = std::move(body);
  request.createsOrPays = true;
  co_return co_await bookingObjectCall<BookingAvailability>(std::move(context), std::move(request), kBookingsBothToasts,
                                                     "availability");
}

QCoro::Task<std::optional<BookingAvailability>> BookingsApi::updateAvailability(QPointer<QObject> context, Id id,
                                                                                Json body) {
  const auto base = _base();
  const auto path = bookingIdPath(id);
  if (!base || !path) co_return std::nullopt;
  ApiRequest<std::optional<BookingAvailability>> request;
  request.patch(*base + QStringLiteral("/availabilities") + *path);
  request.payload = std::move(body);
  co_return co_await bookingObjectCall<BookingAvailability>(std::move(context), std::move(request), kBookingsBothToasts,
                                                     "availability");
}

QCoro::Task<bool> BookingsApi::deleteAvailability(QPointer<QObject> context, Id id) {
  const auto base = _base();
  const auto path = bookingIdPath(id);
  if (!base || !path) co_return false;
  const QString full = *base + QStringLiteral("/availabilities") + *path;
  co_return co_await bookingDeleteCall(std::move(context), full);
}

QCoro::Task<std::optional<BookingPolicy>> BookingsApi::getPolicy(QPointer<QObject> context) {
  const auto base = _base();
  if (!base) co_return std::nullopt;
  ApiRequest<std::optional<BookingPolicy>> request;
  request.get(*base + QStringLiteral("/policies"));
  co_return co_await bookingObjectCall<BookingPolicy>(std::move(context), std::move(request), kBookingsErrorOnly,
                                               "booking_policy");
}

QCoro::Task<std::optional<BookingPolicy>> BookingsApi::updatePolicy(QPointer<QObject> context,
                                                                    BookingPolicy policy) {
  const auto base = _base();
  if (!base) co_return std::nullopt;
  ApiRequest<std::optional<BookingPolicy>> request;
  request.patch(*base + QStringLiteral("/policies"));
  request.payload = policy.toJson();
  co_return co_await bookingObjectCall<BookingPolicy>(std::move(context), std::move(request), kBookingsBothToasts,
                                               "booking_policy");
}

}  // namespace tavoro
