// The store's invoices: the list search (the generic handler, "Overdue" worked out from the due
// date), one invoice, a new invoice whose amounts come from its lines, issue and cancel, the
// payments applied to it (read, add, remove), the customers an invoice may be made out to, and the
// invoice of an order (the orders' routes ask).
//
// An invoice keeps its customer's name and e-mail as they were when it was made ("customer"), so
// that the list's keyword finds it by them. Drafts have no number; issuing one numbers it
// "INV-<year>-<six digits>".
#include <QDate>

#include <algorithm>
#include <cstdio>

#include "demo_routes.h"
#include "record_routes.h"

namespace demo {

namespace {

// Keeps invoices as "billings" records and the money received as separate "billing_payments"
// records. workOutAmounts derives an invoice's totals, balance and payment status from its lines
// and its "paid" amount, and the handlers here call it after setting either. When a payment is
// added or removed, settlePayments first sums the payment records afresh, so those records and
// "paid" have to agree. "Overdue" depends on the current day and is therefore worked out on
// reading, by the presenter and the list filter. Seeded invoices are completed once, before the
// routes are registered.
const QString kBase = QStringLiteral("/admin/:store/billings");

std::string today() { return QDate::currentDate().toString(Qt::ISODate).toStdString(); }

// Cuts a timestamp down to its ISO day. Such days sort as text in date order, which the overdue
// test relies on; a missing date stays empty.
std::string dayOf(const Json& value) { return textOf(value).substr(0, 10); }

// A line's amount: price × quantity − discount + tax, never below nothing.
double lineAmount(const Json& line) {
  // For example 100 × 2 − 30 + 12 = 182. With a discount of 250 the sum is −38, and the line
  // counts as 0.
  const double amount = numberOr(line.value("unit_price", Json())) * numberOr(line.value("quantity", Json())) -
                        numberOr(line.value("discount", Json())) + numberOr(line.value("tax", Json()));
  return amount > 0 ? cents(amount) : 0;
}

// The invoice's figures from its lines and the payments applied so far.
void workOutAmounts(Json& billing) {
  // The total adds up the line amounts, each already held at 0 or more, so it can exceed gross −
  // discount + tax. Lines of 100 with a discount of 150 and of 80 with none give a gross of 180
  // and a discount of 150, but a total of 80, not 30.
  double gross = 0, discount = 0, tax = 0, total = 0;
  for (Json& line : billing["items"]) {
    gross += numberOr(line.value("unit_price", Json())) * numberOr(line.value("quantity", Json()));
    discount += numberOr(line.value("discount", Json()));
    tax += numberOr(line.value("tax", Json()));
    const double amount = lineAmount(line);
    // A line's "subtotal" is its net amount, while the invoice's "subtotal" below is the gross
    // before discount and tax.
    line["subtotal"] = money(amount);
    total += amount;
  }
  // Taken from the record, not from the payments: whoever changes the payments must set "paid"
  // before calling this.
  const double paid = numberOr(billing.value("paid", Json()));
  billing["subtotal"] = money(gross);
  billing["discount"] = money(discount);
  billing["tax"] = money(tax);
  billing["total"] = money(total);
  billing["paid"] = money(paid);
  billing["balance"] = money(std::max(0.0, total - paid));
  // With a total of 100, 0 paid is "Unpaid", 40 is "Partially Paid" and 100 is "Paid". An invoice
  // with a total of 0 fails both tests and counts as "Paid" at once.
  billing["payment_status"] = paid <= 0 && total > 0 ? "Unpaid" : paid < total ? "Partially Paid" : "Paid";
}

// An issued invoice with something still owed after its due date is overdue.
std::string paymentStatusOf(const Json& billing) {
  const std::string stored = textOf(billing.value("payment_status", Json()));
  const std::string due = dayOf(billing.value("due_date", Json()));
  const bool owed = numberOr(billing.value("balance", Json())) > 0;
  // The comparison is strict, so an invoice is not yet overdue on the due day itself. Drafts,
  // cancelled and settled invoices keep their stored status.
  if (textOf(billing.value("status", Json())) == "Issued" && owed && !due.empty() && due < today()) return "Overdue";
  return stored;
}

// Changes a copy, so that "Overdue" does not get into the stored record, where it would outlast a
// later payment or due date.
Json presentBilling(const Json& billing) {
  Json shown = billing;
  shown["payment_status"] = paymentStatusOf(billing);
  return shown;
}

void numberInvoice(RecordStore& store, Json& billing) {
  std::int64_t issued = 0;
  // Counts the invoices that already have a number, across all stores and years, so the sequence
  // does not restart with a new year. With 41 numbered invoices the next one ends in 000042. The
  // invoice being numbered must still be without a number, or it would count itself.
  for (const Json& other : store.records("billings")) issued += textOf(other.value("invoice_number", Json())).empty() ? 0 : 1;
  char number[32];
  std::snprintf(number, sizeof number, "INV-%d-%06lld", QDate::currentDate().year(),
                static_cast<long long>(issued + 1));
  billing["invoice_number"] = number;
}

Json customerRef(const Json& customer) {
  return Json{{"id", customer["id"]}, {"name", customer.value("name", Json())}, {"email", customer.value("email", Json())}};
}

// Seed invoices carry "days_ago" (the invoice date that many days before today) and "due_in"
// (the due date that many days after the invoice date, when set); their line ids, amounts and
// numbers are worked out here so that the seed lists only the lines.
void settleSeededBillings(RecordStore& store) {
  Json& billings = store.records("billings");
  for (Json& billing : billings) {
    const auto daysAgo = billing.find("days_ago");
    // "days_ago" marks a record that is still to be settled. It is erased below, so a second run
    // would pass the record over.
    if (daysAgo == billing.end()) continue;
    const QDate date = QDate::currentDate().addDays(-integerOf(*daysAgo, 0));
    billing["invoice_date"] = date.toString(Qt::ISODate).toStdString();
    const auto dueIn = billing.find("due_in");
    // With "days_ago" 40 and "due_in" 30 the due date is 10 days before today, so an issued
    // invoice that still has a balance shows as overdue. Without "due_in" the due date is null.
    billing["due_date"] = dueIn == billing.end() ? Json()
                                                 : Json(date.addDays(integerOf(*dueIn, 0)).toString(Qt::ISODate).toStdString());
    if (dueIn != billing.end()) billing.erase("due_in");
    billing.erase("days_ago");
    if (Json* customer = store.findById("customers", billing.value("customer_id", Json()))) {
      billing["customer"] = customerRef(*customer);
    }
    std::int64_t lineId = 1;
    // Ids count from 1 within each invoice, so they are unique only together with the invoice.
    for (Json& line : billing["items"]) line["id"] = lineId++;
    const double paid = numberOr(billing.value("paid", Json()));
    if (paid > 0) {
      const std::string paidAt = date.addDays(1).toString(Qt::ISODate).toStdString() + "T02:30:00.000Z";
      // The seed gives only the paid sum. settlePayments later replaces "paid" with the sum of the
      // payment records, so without this record the first payment added would wipe out the seeded
      // amount.
      store.insert("billing_payments", Json{{"billing_id", billing["id"]}, {"amount", money(paid)},
                                            {"payment_method", "Cash"}, {"reference_number", nullptr},
                                            {"notes", nullptr}, {"paid_at", paidAt}});
    }
    workOutAmounts(billing);
    // Invoices are numbered in seed order, as those further down the list have not been given a
    // number yet.
    if (textOf(billing["status"]) != "Draft") numberInvoice(store, billing);
    billing["created_at"] = billing["updated_at"] = textOf(billing["invoice_date"]) + "T09:00:00.000Z";
    store.touch("billings");
  }
}

// An invoice of another store gives null just like an unknown id, so the callers answer both with
// the same 404. The pointer leads to the stored record, and changes through it are changes to the
// store.
Json* billingOf(RecordStore& store, const Call& call) {
  Json* billing = store.findById("billings", Json(call.param("id")));
  return billing && textOf((*billing)["store_id"]) == call.param("store") ? billing : nullptr;
}

// Goes through presentBilling, so the reply after a change shows the same payment status as the
// list does.
Reply billingReply(const Json& billing, const std::string& message, int status = 200) {
  return ok(Json{{"billing", presentBilling(billing)}}, message, status);
}

// The lines of a create body, each checked; the refusal when one is not acceptable.
std::optional<std::string> readLines(const Json& body, Json& lines) {
  // Stops at the first line it refuses. `lines` may then hold the earlier ones, so the caller must
  // not use it after a refusal.
  const Json items = body.value("items", Json());
  if (!items.is_array() || items.empty()) return "The items field is required.";
  std::int64_t next = 1;
  for (const Json& item : items) {
    if (!item.is_object()) return "Each item must be an object.";
    const std::string description = textOf(item.value("description", Json()));
    if (QString::fromStdString(description).trimmed().isEmpty()) return "Each item needs a description.";
    // A missing price falls back to -1 and is refused, while a price of 0 that was really sent is
    // accepted. The quantity falls back to 0, which is refused in any case.
    const double price = numberOr(item.value("unit_price", Json()), -1);
    const double quantity = numberOr(item.value("quantity", Json()), 0);
    if (price < 0) return "Each item's unit price must be 0 or more.";
    if (quantity <= 0) return "Each item's quantity must be greater than 0.";
    // Only these fields are taken over, and the ids are given here, so an id or subtotal in the
    // body has no effect.
    lines.push_back(Json{{"id", next++},
                         {"product_id", item.value("product_id", Json())},
                         {"variant_id", item.value("variant_id", Json())},
                         {"description", description},
                         {"unit_price", money(price)},
                         {"quantity", QString::number(quantity, 'f', 2).toStdString()},
                         {"discount", money(numberOr(item.value("discount", Json())))},
                         {"tax", money(numberOr(item.value("tax", Json())))}});
  }
  return std::nullopt;
}

Reply createBilling(RecordStore& store, Call& call) {
  const Json& body = call.body;
  Json* customer = store.findById("customers", body.value("customer_id", Json()));
  // The customer must belong to the store in the path; a customer of another store is refused like
  // an unknown one.
  if (!customer || textOf((*customer)["store_id"]) != call.param("store")) {
    return fail(422, "The selected customer is invalid.");
  }
  Json lines = Json::array();
  if (auto refusal = readLines(body, lines)) return fail(422, *refusal);
  const std::string invoiceDate = dayOf(body.value("invoice_date", Json()));
  const std::string dueDate = dayOf(body.value("due_date", Json()));
  // Only the JSON value true issues the invoice; the text "true" or the number 1 leaves it a
  // draft.
  const bool issue = body.value("issue", Json(false)) == Json(true);
  // The store in the path is text and is turned into a number here. "paid" is left out, so
  // workOutAmounts starts it at 0.
  Json billing{{"store_id", integerOf(Json(call.param("store")), 0)},
               {"invoice_number", nullptr},
               {"invoice_date", invoiceDate.empty() ? today() : invoiceDate},
               {"due_date", dueDate.empty() ? Json() : Json(dueDate)},
               {"customer_id", (*customer)["id"]},
               {"customer", customerRef(*customer)},
               {"order_id", nullptr},
               {"status", issue ? "Issued" : "Draft"},
               {"notes", body.value("notes", Json())},
               {"items", std::move(lines)}};
  workOutAmounts(billing);
  // Numbered before the insert, so numberInvoice sees only the other invoices.
  if (issue) numberInvoice(store, billing);
  Json& stored = store.insert("billings", std::move(billing));
  return billingReply(stored, issue ? "Invoice issued successfully." : "Invoice saved as draft.", 201);
}

Reply issueBilling(RecordStore& store, const Call& call) {
  Json* billing = billingOf(store, call);
  if (!billing) return fail(404, "Invoice not found.");
  // The status test also keeps an invoice from being numbered a second time, which would replace
  // the number it was issued under.
  if (textOf((*billing)["status"]) != "Draft") return fail(422, "Only a draft invoice can be issued.");
  (*billing)["status"] = "Issued";
  // The record is already in the list here, but its number is still empty, so it does not count
  // itself.
  numberInvoice(store, *billing);
  (*billing)["updated_at"] = RecordStore::now();
  store.touch("billings");
  return billingReply(*billing, "Invoice issued successfully.");
}

Reply cancelBilling(RecordStore& store, const Call& call) {
  Json* billing = billingOf(store, call);
  if (!billing) return fail(404, "Invoice not found.");
  if (textOf((*billing)["status"]) == "Cancelled") return fail(422, "The invoice is already cancelled.");
  // The payments have to be removed first. Cancelling leaves the number in place, so a cancelled
  // invoice still counts towards the numbering.
  if (numberOr((*billing).value("paid", Json())) > 0) return fail(422, "An invoice with payments cannot be cancelled.");
  (*billing)["status"] = "Cancelled";
  (*billing)["updated_at"] = RecordStore::now();
  store.touch("billings");
  return billingReply(*billing, "Invoice cancelled successfully.");
}

// ---- payments ---------------------------------------------------------------------------------

// The payments applied to an invoice, oldest first, as allocations with their payment nested.
Json allocationsOf(RecordStore& store, const Json& billing) {
  Json allocations = Json::array();
  for (const Json& payment : store.records("billing_payments")) {
    if (textOf(payment.value("billing_id", Json())) != textOf(billing["id"])) continue;
    // The allocation's id is the payment record's own id, the one the DELETE route expects as
    // ":allocation".
    allocations.push_back(Json{{"id", payment["id"]},
                               {"amount", payment["amount"]},
                               {"created_at", payment.value("created_at", Json())},
                               {"payment", Json{{"payment_method", payment.value("payment_method", Json())},
                                                {"reference_number", payment.value("reference_number", Json())},
                                                {"notes", payment.value("notes", Json())},
                                                {"paid_at", payment.value("paid_at", Json())}}}});
  }
  return allocations;
}

// The invoice's paid amount and statuses after its payments changed.
void settlePayments(RecordStore& store, Json& billing) {
  double paid = 0;
  // Summed afresh rather than adjusted by the change: payments of 30 and 20 on a total of 100 give
  // 50 paid and a balance of 50; with the 30 removed, 20 paid and a balance of 80.
  for (const Json& allocation : allocationsOf(store, billing)) paid += numberOr(allocation["amount"]);
  billing["paid"] = money(paid);
  // Must follow the new "paid", from which the balance and payment status are derived.
  workOutAmounts(billing);
  billing["updated_at"] = RecordStore::now();
  store.touch("billings");
}

Reply addBillingPayment(RecordStore& store, const Call& call) {
  Json* billing = billingOf(store, call);
  if (!billing) return fail(404, "Invoice not found.");
  if (textOf((*billing)["status"]) == "Cancelled") return fail(422, "A cancelled invoice cannot take payments.");
  // Put through cents before the tests, so that the limits are checked on the same figure that is
  // recorded.
  const double amount = cents(numberOr(call.body.value("amount", Json()), 0));
  const double balance = numberOr((*billing).value("balance", Json()));
  if (amount <= 0) return fail(422, "The amount must be greater than 0.");
  // The half cent of slack lets a payment of the exact balance through despite floating-point
  // error. A whole cent too much is still refused: 50.01 against a balance of 50 is above 50.005.
  if (amount > balance + 0.005) return fail(422, "The amount cannot be more than the balance of " + money(balance) + ".");
  const std::string method = textOf(call.body.value("payment_method", Json()));
  if (QString::fromStdString(method).trimmed().isEmpty()) return fail(422, "The payment method field is required.");
  store.insert("billing_payments", Json{{"billing_id", (*billing)["id"]}, {"amount", money(amount)},
                                        {"payment_method", method},
                                        {"reference_number", call.body.value("reference_number", Json())},
                                        {"notes", call.body.value("notes", Json())}, {"paid_at", RecordStore::now()}});
  // The payment must be stored before this, as the sum is taken from the records. `billing` is
  // still good because the insert went to another list.
  settlePayments(store, *billing);
  return billingReply(*billing, "Payment recorded successfully.", 201);
}

Reply removeBillingPayment(RecordStore& store, const Call& call) {
  Json* billing = billingOf(store, call);
  if (!billing) return fail(404, "Invoice not found.");
  const Json* payment = store.findById("billing_payments", Json(call.param("allocation")));
  // The payment must belong to the invoice in the path, or one invoice's route could remove
  // another's payment and leave that invoice's "paid" out of step.
  if (!payment || textOf(payment->value("billing_id", Json())) != textOf((*billing)["id"])) {
    return fail(404, "Payment not found.");
  }
  // `payment` points to the removed record and must not be used from here on; settlePayments needs
  // only the invoice.
  store.remove("billing_payments", (*payment)["id"]);
  settlePayments(store, *billing);
  return billingReply(*billing, "Payment removed successfully.");
}

// The store's customers whose name, e-mail or phone holds the keyword, at most "limit" of them.
Reply searchBillingCustomers(RecordStore& store, const Call& call) {
  const QString keyword = QString::fromStdString(textOf(call.body.value("keyword", Json()))).trimmed();
  // Without a limit 25 are returned; 0 is raised to 1 and 500 lowered to 100.
  const std::int64_t limit = std::clamp<std::int64_t>(integerOf(call.body.value("limit", Json()), 25), 1, 100);
  Json found = Json::array();
  for (const Json& customer : store.records("customers")) {
    if (textOf(customer.value("store_id", Json())) != call.param("store")) continue;
    if (customer.value("is_deleted", Json(false)) == Json(true)) continue;
    // A blank keyword matches every customer of the store, so the picker has entries before
    // anything is typed.
    bool matches = keyword.isEmpty();
    for (const char* field : {"name", "email", "phone"}) {
      matches = matches || QString::fromStdString(textOf(customer.value(field, Json()))).contains(keyword, Qt::CaseInsensitive);
    }
    if (!matches) continue;
    found.push_back(customerRef(customer));
    // Counts the matches, not the customers looked at, so the reply holds the first ones in record
    // order.
    if (std::int64_t(found.size()) >= limit) break;
  }
  return ok(Json{{"data", std::move(found)}});
}

}  // namespace

// Issues and numbers the invoice at once, with no draft in between. The order must have "id" and
// "store_id", as both are read without a fallback. The result refers to the stored record, so use
// it before another invoice is added, which may move the list.
Json& invoiceOrder(RecordStore& store, const Json& order, double paid) {
  Json lines = Json::array();
  std::int64_t lineId = 1;
  for (const Json& item : order.value("items", Json::array())) {
    lines.push_back(Json{{"id", lineId++},
                         {"product_id", item.value("product_id", Json())},
                         {"variant_id", item.value("variant_id", Json())},
                         {"description", textOf(item.value("name", Json()))},
                         {"unit_price", money(numberOr(item.value("price", Json())))},
                         {"quantity", QString::number(numberOr(item.value("quantity", Json())), 'f', 2).toStdString()},
                         {"discount", money(0)},
                         {"tax", money(0)}});
  }
  // The order's own discount rides on its last line, so the invoice comes to the order's total.
  const double discount = numberOr(order.value("discount", Json()));
  // Items of 300 and 100 with an order discount of 50 give line amounts of 300 and 50, a total of
  // 350. An order without items has no line to carry a discount.
  if (!lines.empty() && discount > 0) lines.back()["discount"] = money(discount);
  // An order without a customer object gets a null "customer" on its invoice instead of an empty
  // reference.
  const Json* customer = order.contains("customer") && order["customer"].is_object() ? &order["customer"] : nullptr;
  Json billing{{"store_id", order["store_id"]},
               {"invoice_number", nullptr},
               {"invoice_date", today()},
               {"due_date", nullptr},
               {"customer_id", order.value("customer_id", Json())},
               {"customer", customer ? customerRef(*customer) : Json()},
               {"order_id", order["id"]},
               {"order", Json{{"id", order["id"]}, {"reference", order.value("reference", Json())}}},
               {"status", "Issued"},
               {"paid", money(paid)},
               {"notes", nullptr},
               {"items", std::move(lines)}};
  // "paid" is already set above, so the balance and payment status take in what the order had
  // received.
  workOutAmounts(billing);
  numberInvoice(store, billing);
  Json& stored = store.insert("billings", std::move(billing));
  // What the order had received stands as one payment of the invoice.
  if (paid > 0) {
    // Needed beside "paid" itself: the next payment change sums the records, and without this one
    // the order's money would drop out of the invoice.
    store.insert("billing_payments",
                 Json{{"billing_id", stored["id"]}, {"amount", money(paid)}, {"payment_method", "Order payment"},
                      {"reference_number", order.value("reference", Json())},
                      {"notes", nullptr}, {"paid_at", RecordStore::now()}});
  }
  return stored;
}

void registerBillingRoutes(DemoServer& server) {
  RecordStore& store = server.store();
  // Runs before the routes exist, so no request meets a seeded invoice without its dates and
  // amounts.
  settleSeededBillings(store);
  // Ahead of the generic handler: these win over its routes of the same shape.
  server.route("POST", kBase, [&store](Call& call) { return createBilling(store, call); });
  server.route("POST", kBase + "/customers/search", [&store](Call& call) { return searchBillingCustomers(store, call); });
  server.route("POST", kBase + "/:id/issue", [&store](Call& call) { return issueBilling(store, call); });
  server.route("POST", kBase + "/:id/cancel", [&store](Call& call) { return cancelBilling(store, call); });
  server.route("GET", kBase + "/:id/payments", [&store](Call& call) {
    const Json* billing = billingOf(store, call);
    return billing ? ok(Json{{"allocations", allocationsOf(store, *billing)}}) : fail(404, "Invoice not found.");
  });
  server.route("POST", kBase + "/:id/payments", [&store](Call& call) { return addBillingPayment(store, call); });
  server.route("DELETE", kBase + "/:id/payments/:allocation",
               [&store](Call& call) { return removeBillingPayment(store, call); });

  RecordKind billings{.kind = "billings",
                      .base = kBase,
                      .searchable = {"invoice_number", "customer.name", "customer.email", "notes"},
                      .recordKey = "billing",
                      .label = "Invoice",
                      .scope = {"store", "store_id"}};
  billings.present = [](const Json& record, const Call&) { return presentBilling(record); };
  // Compares the status as shown, not as stored: "Overdue" finds the late invoices, and "Unpaid"
  // leaves them out although their record says so. An empty word filters nothing.
  billings.filters["payment_status"] = [](const Json& record, const Json& wanted) {
    const std::string word = textOf(wanted);
    return word.empty() || paymentStatusOf(record) == word;
  };
  serveRecords(server, std::move(billings));
}

}  // namespace demo
