// Where the demo server's routes are registered: the generic record kinds and the special routes
// (sign-in, stores, the counter, the dashboards), each group in its own file beside this one.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QTimeZone>

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "demo_server.h"

namespace demo {

void registerRoutes(DemoServer& server);

void registerAuthRoutes(DemoServer& server);
void registerStoreRoutes(DemoServer& server);
void registerCounterRoutes(DemoServer& server);
void registerDashboardRoutes(DemoServer& server);
void registerOrderRoutes(DemoServer& server);
void registerSaleScanRoutes(DemoServer& server);
void registerCustomerRoutes(DemoServer& server);
// The member check-ins under /admin/member-attendance (company level): the list search, the
// member code's resolve and the check-in (attendance_routes.cpp).
void registerAttendanceRoutes(DemoServer& server);
// The company's member subscriptions under /admin/member-subscriptions: the list search and one
// subscription (subscription_routes.cpp).
void registerSubscriptionRoutes(DemoServer& server);
// The company's membership plans under /admin/membership-plans: the list search, one plan, its
// change and status, creation, the linkable service products; uploads refused (plan_routes.cpp).
void registerPlanRoutes(DemoServer& server);
// A store's service bookings under /admin/:store/bookings: the list search, one booking, creation
// at a slot, the status steps, the delete of a cancelled one, a day's slots, the member lookup,
// the bookable services and the public link (booking_routes.cpp).
void registerBookingRoutes(DemoServer& server);
// A store's availability windows and booking policy under /admin/:store/bookings: the windows'
// list, create, replace and delete, the policy's read and change (booking_schedule_routes.cpp).
void registerBookingScheduleRoutes(DemoServer& server);
// A store's services under /admin/:store/services: the list search, the categories, one service,
// its change, price and status, creation, the picture upload and list, and the stored pictures
// under /files/service-images (service_routes.cpp).
void registerServiceRoutes(DemoServer& server);
// A store's warranties under /admin/:store/warranties: policies, warranty items, claims with
// their status moves and history, and the forms' order and customer lookups (warranty_routes.cpp).
void registerWarrantyRoutes(DemoServer& server);
// A store's market basket analysis of a month, from its sales (market_basket_routes.cpp).
void registerMarketBasketRoutes(DemoServer& server);
// A store's reports under /admin/:store/reports: sales summary, inventory and financial figures,
// charts and ranked lists of a period, from its sales, stock movements and expenses
// (report_routes.cpp).
void registerReportRoutes(DemoServer& server);
// The notifications centre under /notifications: the inbox search with its store, read and
// category filters, one notice, its read mark and delete, and marking all read; seed notices
// dated at start (notification_routes.cpp).
void registerNotificationRoutes(DemoServer& server);
// The assistant's chats under /admin/zelka/chats: the list, one chat, creation and a message
// into a chat, each question answered a moment later in the chat and on the live channel; the
// delete; seed chats dated at start (zelka_routes.cpp).
void registerZelkaRoutes(DemoServer& server);
// A slot a day's windows offer, in company time.
struct OfferedSlot {
  QDateTime starts, ends;
  int capacity = 0;
};
// A slot's places when its window names none.
constexpr int kDefaultSlotCapacity = 3;
// The slots of `day` from the store's active windows of its weekday: each window cut into slots
// of its length (60 minutes without one) that end by the window's end, in start order; a start
// two windows share is offered once, by the earlier window.
std::vector<OfferedSlot> windowSlots(RecordStore& store, const Json& storeId, const QDate& day, const QTimeZone& zone);
// The places of the offered slot that starts at `starts`; the default for a time no window offers.
int slotCapacityAt(RecordStore& store, const Json& storeId, const QDateTime& starts, const QTimeZone& zone);
// A customer as the register sends it (its order and subscription figures).
Json presentMemberCustomer(RecordStore& store, const Json& customer);
// A check-in with its store, subscription (with the plan), active flag and recorder nested.
Json presentMemberVisit(RecordStore& store, const Json& visit);
// The customer is one of the signed-in user's company and not deleted.
bool inCustomerRegister(RecordStore& store, const Json& customer, const Call& call);
void registerBillingRoutes(DemoServer& server);
void registerPurchaseOrderRoutes(DemoServer& server);
// A new issued invoice for an order: a line per order line, the order's discount on its last
// line, `paid` as what it has received. The caller checks that the order may be invoiced.
Json& invoiceOrder(RecordStore& store, const Json& order, double paid);

// The signed-in user as the client reads it: no password; role, company and store nested.
Json presentUser(RecordStore& store, const Json& user);
// A store as a store option of the sign-in and the store selection.
Json presentStoreOption(const Json& store);
// The stores the user may open: all of the company's for an admin, else the user's own.
std::vector<const Json*> storesOf(RecordStore& store, const Json& user);
// The store the route's ":store" names when the signed-in user may open it; none otherwise.
const Json* allowedStore(RecordStore& store, const Call& call);
// The refusal for a store the user may not open.
Reply storeRefused();

// A number the client sent as a number or as its text; `fallback` for anything else.
double numberOr(const Json& value, double fallback = 0);
// Rounded to cents.
double cents(double amount);
// Money as the server writes it: a text with two decimals.
std::string money(double amount);

// The quantity of a variant held in a store, over its locations.
double stockIn(RecordStore& store, const Json& storeId, const Json& variantId);
// A product as a store's screens read it: category and brand nested, each variant's
// "total_quantity" in that store, and the price range.
Json presentProduct(RecordStore& store, const Json& product, const Json& storeId);

// A sale as the counter records it: each line's price (the body's, else the variant's or its
// selling unit's), the stock taken from the store's locations with a "sale" movement (422
// "Insufficient stock for …"), serial numbers sold, what was handed over as the first payment; 201
// with `order`. The counter's also empties the cashier's active cart; one recorded on the orders
// page after the fact does not.
enum class SaleSource { counter, ordersPage };
Reply createSale(RecordStore& store, Call& call, SaleSource source);

// Records a sale's first payment (none for nothing paid) and sets the order's status and payment
// status from it ("Paid", "Partially Paid", "Unpaid"), as the orders routes keep them.
void recordSalePayment(RecordStore& store, Json& order, double amount, const std::string& method, const Json& user);

// The company's time zone (UTC when it names none the system knows): the calendar of its dates.
QTimeZone companyZoneOf(RecordStore& store, const Json& companyId);
// The time zone of the store's company.
QTimeZone companyZone(RecordStore& store, const Json& storeId);
// A stored time; one written without a zone is UTC.
QDateTime instantOf(const Json& value);
// The company day of a record's "created_at" in `zone`; invalid without one.
QDate companyDateOf(const Json& record, const QTimeZone& zone);
// A list body read for a date range: the body with "filters" an object (an empty one when none
// was sent) without its "start_date"/"end_date" ("yyyy-MM-dd"; a longer time text is cut to its
// date), which are read out as company days; newest first ("created_at" DESC) unless it sorts.
struct DatedListRequest {
  Json request;
  std::optional<QDate> start, end;
  bool covers(const QDate& day) const { return (!start || day >= *start) && (!end || day <= *end); }
};
// 422 for "filters" that are no object, or a malformed date ("The start date is not a valid
// date.", "The end date …").
std::variant<DatedListRequest, Reply> readDatedListRequest(const Json& body);

// A page of the orders `inScope` keeps for an orders list body: "keyword" in the reference and
// the customer's name; "filters" "start_date"/"end_date" (company dates in `zone`), "today_only",
// "status", "payment_status", "payment_method" (any of the words), any other key a field's
// equality; newest first unless "sort_by"/"order_by".
Reply searchOrderPage(RecordStore& store, const Call& call, const std::function<bool(const Json&)>& inScope,
                      const QTimeZone& zone);

// The order a call under an order base means (its ":id" and whatever else the base names); none
// when there is none for that call.
using OrderFinder = Json* (*)(RecordStore& store, const Call& call);
// The routes on one order under `base` (a pattern that goes on with "/:id"): GET the order, GET
// and POST its payments, DELETE one of them, void, refund and mark as paid; each answers the
// order, 404 "Order not found." when `find` gives none.
void serveOrderActions(DemoServer& server, const QString& base, OrderFinder find);

}  // namespace demo
