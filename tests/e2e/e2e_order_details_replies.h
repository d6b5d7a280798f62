// Order 42 of store 5 as the backend tells of it: Jose Ramos' unpaid sale of today (three lines,
// ₱1,280.50), the same order after each change the order page makes, its payments, the store's
// payment methods (GCash asks for a reference) and two customers to pick from.
#pragma once

#include "e2e_harness.h"
#include "e2e_replies.h"

#include <QDateTime>

namespace tavoro::e2e {

inline constexpr const char* kE2eOrder42 = "/admin/5/orders/42";
inline constexpr const char* kE2eOrder42Payments = "/admin/5/orders/42/payments";

// Today at `hour`:`minute` company time (+08:00), as the server's UTC text.
inline std::string e2eOrderDetailsAt(int hour, int minute) {
  return QDateTime(e2eCompanyToday(), QTime(hour, minute), Qt::OffsetFromUTC, 8 * 3600)
      .toUTC()
      .toString(Qt::ISODate)
      .toStdString();
}

inline Json e2eOrderDetailsLine(int id, const char* product, const char* variant, int quantity, double price) {
  return Json{{"id", id},          {"product_name", product}, {"variant", variant},
              {"quantity", quantity}, {"unit_name", "pieces"}, {"price", price},
              {"total", quantity * price}};
}

// Order 42 with these figures; `customer` is Jose Ramos (id 7) unless another is given.
inline Json e2eOrder42(const char* status, double total, double received, double discount = 0, double rate = 0,
                       Json customer = Json{{"id", 7}, {"name", "Jose Ramos"}, {"phone", "0917 555 0142"}}) {
  Json order{{"id", 42},
             {"reference", "SO-42"},
             {"status", status},
             {"sub_total", 1280.5},
             {"amount", 1280.5},
             {"discount", discount},
             {"discount_rate", rate},
             {"tax", 0},
             {"shipping_fee", 0},
             {"total", total},
             {"payment_received", received},
             {"payment_method", "Cash"},
             {"created_at", e2eOrderDetailsAt(9, 12)},
             {"cashier", Json{{"id", 17}, {"first_name", "Ana"}, {"last_name", "Reyes"}}},
             {"items", Json::array({e2eOrderDetailsLine(1, "Brown Eggs", "Dozen", 4, 120),
                                    e2eOrderDetailsLine(2, "Coconut Oil", "1L", 2, 185.25),
                                    e2eOrderDetailsLine(3, "Arabica Beans", "500g", 1, 430)})}};
  if (discount > 0) order["discount_source"] = "Senior";
  if (!customer.is_null()) order["customer"] = std::move(customer);
  return order;
}

// The order as it opens, after 10 % off for a senior, after ₱500 by GCash, and after the rest.
inline Json e2eOrder42Unpaid() { return e2eOrder42("Unpaid", 1280.5, 0); }
inline Json e2eOrder42Discounted() { return e2eOrder42("Unpaid", 1152.45, 0, 128.05, 10); }
inline Json e2eOrder42PartlyPaid() { return e2eOrder42("Partially Paid", 1152.45, 500, 128.05, 10); }
inline Json e2eOrder42Paid() { return e2eOrder42("Paid", 1152.45, 1152.45, 128.05, 10); }

inline Json e2eOrderDetailsPayment(int id, double amount, const char* method, const char* reference, const char* notes,
                                   int hour, int minute) {
  Json payment{{"id", id},
               {"amount", amount},
               {"payment_method", method},
               {"paid_at", e2eOrderDetailsAt(hour, minute)},
               {"created_by", Json{{"first_name", "Ana"}, {"last_name", "Reyes"}}}};
  if (reference) payment["reference_number"] = reference;
  if (notes) payment["notes"] = notes;
  return payment;
}
inline Json e2eOrder42Deposit() {
  return e2eOrderDetailsPayment(301, 500, "GCash", "GC-0042-7781", "Deposit at pick-up", 9, 40);
}
inline Json e2eOrder42Rest() { return e2eOrderDetailsPayment(302, 652.45, "Cash", nullptr, nullptr, 10, 5); }
inline Json e2eOrder42Cash150() { return e2eOrderDetailsPayment(303, 150, "Cash", nullptr, nullptr, 10, 5); }

// The order answered whole, as every change and the read answer it.
inline Json e2eOrderReply(const Json& order, const char* message = nullptr) {
  Json reply{{"data", Json{{"order", order}}}};
  if (message) reply["message"] = message;
  return reply;
}
inline Json e2eOrder42PaymentsReply(const Json& payments) { return envelope(Json{{"payments", payments}}); }

// The store's counter settings with its payment methods: Cash by default, GCash with a reference.
inline Json e2eOrderDetailsCounterSettings() {
  return envelope(Json{{"payment_methods",
                        Json::array({Json{{"id", 1}, {"code", "Cash"}, {"label", "Cash"}, {"is_default", true}},
                                     Json{{"id", 2}, {"code", "GCASH"}, {"label", "GCash"},
                                          {"account_number", "0917 000 4242"}, {"requires_reference", true}}})}});
}

inline Json e2eOrderDetailsCustomers() {
  return envelope(Json{{"data", Json::array({Json{{"id", 7}, {"name", "Jose Ramos"}, {"phone", "0917 555 0142"}},
                                             Json{{"id", 8}, {"name", "Liza Cruz"}, {"email", "liza@example.com"}}})},
                       {"total", 2}, {"page", 1}, {"last_page", 1}});
}

// Order 42 as it opens with none of its payments yet, and the store's methods and customers.
inline void routeE2eOrder42(FakeBackend& backend) {
  backend.route("GET", kE2eOrder42, 200, e2eOrderReply(e2eOrder42Unpaid()));
  backend.route("GET", kE2eOrder42Payments, 200, e2eOrder42PaymentsReply(Json::array()));
  backend.route("GET", "/admin/5/counter/settings", 200, e2eOrderDetailsCounterSettings());
  backend.route("POST", "/admin/5/orders/customers/search", 200, e2eOrderDetailsCustomers());
}

}  // namespace tavoro::e2e
