// The store's returns: customer returns (goods a customer brings back from a paid sale) and
// supplier returns (goods sent back from a goods receipt, through Draft, Pending, Approved and
// Completed or Cancelled). Each has its list search, one return and a new return; a supplier
// return changes status along its steps; and each has the pickers of its sources: the store's
// paid sales and its goods receipts, with what each line may still return, and a receipt line's
// serial numbers.
//
// A stored return keeps ids ("customer_id", "order_id" / "supplier_id", "goods_receipt_id",
// "purchase_order_id", "created_by_id") and its lines; the counterparty, the source and the user
// are nested on the way out. Its money is worked out from the source's prices, never taken from
// the body. A cancelled return gives its quantities back to what the source may return.
//
// Goods receipt lines are numbered within their receipt, so the returns routes name a line by
// receipt id × 1000 + its number ("goods_receipt_item_id" 2003 is line 3 of receipt 2).
#include <QDate>
#include <QDateTime>
#include <QString>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "back_office.h"
#include "demo_routes.h"
#include "record_routes.h"

namespace demo {

namespace {

// The ":store" segment is read back with call.param("store") and compared with the store of each
// record, so a record of another store is answered as not found or left out of a list.
const QString kCustomerBase = QStringLiteral("/admin/:store/customer-returns");
const QString kSupplierBase = QStringLiteral("/admin/:store/supplier-returns");
constexpr const char* kCustomerReturns = "customer_returns";
constexpr const char* kSupplierReturns = "supplier_returns";
// The sums of returned goods hang on this word: a return with this status is skipped and one with
// any other status counts. The comparison is exact, case included.
constexpr const char* kCancelled = "Cancelled";
constexpr std::int64_t kLinesPerReceipt = 1000;

// Matched exactly, so "sellable" in lower case is refused. In a customer return only "Sellable"
// moves stock; the other two are just recorded on the line.
const std::vector<std::string> kConditions{"Sellable", "Damaged", "Defective"};
// A customer return may leave its refund method out, but one that is sent must be in this list. A
// method added here refunds 0 until kPayingBack lists the same spelling.
const std::vector<std::string> kRefundMethods{"Cash", "Card", "Store Credit", "Exchange", "Replacement", "None"};
// Refund methods that pay money back; the others (an exchange, a replacement, none) refund 0.
const std::set<std::string> kPayingBack{"Cash", "Card", "Store Credit"};

std::string statusOf(const Json& record) { return textOf(record.value("status", Json())); }
// Open means no more than not cancelled, so a Completed return is open too. Counting completed
// returns is what stops the same units from being returned a second time.
bool isOpen(const Json& returned) { return statusOf(returned) != kCancelled; }

// Null becomes an empty text, so a caller tells a field that is missing, null or only spaces with
// a single empty() test.
std::string trimmedOf(const Json& value) {
  return value.is_null() ? std::string() : QString::fromStdString(textOf(value)).trimmed().toStdString();
}
// Stores an optional text that is blank as null, so a reader of the record has one way of "nothing
// written" to handle instead of two.
Json textOrNull(const Json& value) {
  const std::string text = trimmedOf(value);
  return text.empty() ? Json() : Json(text);
}

// Pads the number to at least four digits: id 7 with "CR-" gives "CR-0007", while 12345 is kept
// whole as "CR-12345". It needs the record's id, so a new return gets its code only after it is
// inserted.
std::string codeFor(const char* prefix, const Json& id) {
  return prefix + QStringLiteral("%1").arg(integerOf(id, 0), 4, 10, QLatin1Char('0')).toStdString();
}

bool isOneOf(const std::string& word, const std::vector<std::string>& words) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

// The steps a supplier return may take from its status, as the client offers them.
std::vector<std::string> nextStatuses(const std::string& status) {
  if (status == "Draft") return {"Pending", kCancelled};
  if (status == "Pending") return {"Approved", kCancelled};
  if (status == "Approved") return {"Completed", kCancelled};
  // "Completed", "Cancelled" and any unknown status end here with no next step.
  // changeSupplierReturnStatus accepts nothing outside these lists, so this function is the one
  // place to change the allowed path.
  return {};
}

// The date depends on the company's time zone, not on the server's: at 23:30 UTC a company two
// hours ahead is already on the next day, and its returns are dated so.
QDate companyTodayIn(RecordStore& store, const Json& storeId) {
  return QDateTime::currentDateTimeUtc().toTimeZone(companyZone(store, storeId)).date();
}

// Stamps are written in UTC with milliseconds, whatever zone the time was built in: 10:03 in a
// zone two hours ahead of UTC is written as 08:03:00.000Z on that day.
std::string stampOf(const QDateTime& time) { return time.toUTC().toString(Qt::ISODateWithMs).toStdString(); }

// The return date of a new return: "yyyy-MM-dd" (a longer time text cut to its date), today's
// company date when none was sent; none for one that is no date.
std::optional<std::string> returnDateOf(RecordStore& store, const Json& storeId, const Json& body) {
  const std::string text = trimmedOf(body.value("return_date", Json()));
  if (text.empty()) return companyTodayIn(store, storeId).toString(Qt::ISODate).toStdString();
  // Only the first ten characters are read, so a time and its offset are dropped without
  // converting: the date stays as it was sent. A day that does not exist, such as 30 February,
  // gives an invalid QDate, which the callers answer with 422.
  const QDate date = QDate::fromString(QString::fromStdString(text).left(10), Qt::ISODate);
  if (!date.isValid()) return std::nullopt;
  return date.toString(Qt::ISODate).toStdString();
}

// Looks up by id first and then checks the store, so a return of another store gives null just
// like an unknown id. The pointer leads into the store itself, which lets
// changeSupplierReturnStatus edit the record through it.
Json* returnOf(RecordStore& store, const char* kind, const Call& call) {
  Json* record = store.findById(kind, Json(call.param("id")));
  return record && textOf((*record)["store_id"]) == call.param("store") ? record : nullptr;
}

// A list search over presented returns: "keyword" in the code, reason and notes; "filters"
// "status" and "start_date"/"end_date" on the return date (422 for a malformed one); sorted by the
// body, newest first when it names no sort.
Reply searchReturns(RecordStore& store, const Call& call, const char* kind,
                    const std::function<Json(const Json&)>& present) {
  // The reader hands back either a finished refusal or the parsed request. The refusal has to be
  // ruled out first, because std::get on the other alternative would throw.
  auto read = readDatedListRequest(call.body);
  if (const Reply* refusal = std::get_if<Reply>(&read)) return *refusal;
  DatedListRequest& dated = std::get<DatedListRequest>(read);
  // The order is set together with the default sort field, so an "order_by" sent without a
  // "sort_by" is overwritten by "DESC".
  if (textOf(call.body.value("sort_by", Json())).empty()) {
    dated.request["sort_by"] = "return_date";
    dated.request["order_by"] = "DESC";
  }
  std::vector<Json> rows;
  for (const Json& record : store.records(kind)) {
    if (textOf(record["store_id"]) != call.param("store")) continue;
    const QDate day = QDate::fromString(QString::fromStdString(textOf(record.value("return_date", Json()))), Qt::ISODate);
    // A return without a readable date is left out only when a date filter is set; with no filter
    // it is listed like the others.
    if ((dated.start || dated.end) && (!day.isValid() || !dated.covers(day))) continue;
    // Records are presented before the search and not after it, so the search and its filters see
    // the nested customer or supplier and the item count as well as the stored fields.
    rows.push_back(present(record));
  }
  // Newest first among equal sort keys: the latest recorded first.
  std::stable_sort(rows.begin(), rows.end(), [](const Json& a, const Json& b) {
    return integerOf(a["id"], 0) > integerOf(b["id"], 0);
  });
  std::vector<const Json*> candidates;
  // The pointers lead into rows, so they are taken only once rows is full and sorted. Growing or
  // sorting it afterwards would leave them dangling or aimed at another row.
  for (const Json& row : rows) candidates.push_back(&row);
  return ok(searchPage(candidates, dated.request, {"code", "reason", "notes"}));
}

// ---- customer returns ---------------------------------------------------------------------------

Json* salesOrderOf(RecordStore& store, const std::string& storeId, const Json& orderId) {
  // A null id must stop here, before the loop compares ids as text. Return records whose
  // "order_id" is missing come through here too, by way of presentCustomerReturn.
  if (orderId.is_null()) return nullptr;
  for (Json& order : store.records("orders")) {
    // Ids are compared as text because they arrive in two forms: as stored values from records and
    // bodies, and as strings cut from the request path.
    if (textOf(order["id"]) == textOf(orderId) && textOf(order["store_id"]) == storeId) return &order;
  }
  return nullptr;
}

// A sale a customer may bring goods back from: paid in full, neither voided nor refunded.
bool isReturnableSale(const Json& order) { return statusOf(order) == "Paid"; }

// How much of each order line open customer returns have taken back.
std::map<std::string, double> returnedOfOrder(RecordStore& store, const Json& orderId, const Json* leaving = nullptr) {
  std::map<std::string, double> returned;
  for (const Json& record : store.records(kCustomerReturns)) {
    if (&record == leaving || !isOpen(record) || textOf(record.value("order_id", Json())) != textOf(orderId)) continue;
    // Several lines of one return, or several returns, may name the same order line and are added
    // up: open returns of 1 and 2 units of a line give 3. An order line nobody has returned has no
    // entry, so readers must treat a missing key as 0.
    for (const Json& item : record.value("items", Json::array())) {
      returned[textOf(item.value("order_item_id", Json()))] += numberOr(item.value("quantity", Json()));
    }
  }
  return returned;
}

// A line without a quantity reads as 0, which leaves nothing to return from it.
double lineQuantityOf(const Json& item) { return numberOr(item.value("quantity", Json()), 0); }

// The price of one unit of an order line: its total over its quantity (a discount on the line
// comes along), else its price.
double unitPriceOf(const Json& item) {
  const double quantity = lineQuantityOf(item);
  const double total = numberOr(item.value("total", Json()), -1);
  // For a line of 3 at price 10 with a total of 27, one unit comes back at 9, not 10. The -1 above
  // marks a missing total, so a real total of 0 still counts and gives a free unit. A quantity
  // under 1 takes the price instead, which also keeps the division away from zero.
  if (quantity >= 1 && total >= 0) return total / quantity;
  return std::max(0.0, numberOr(item.value("price", Json())));
}

// The sale as the customer return screens read it: each line with what is left to return, and
// "is_returned" once nothing is.
Json presentSalesOrder(RecordStore& store, const Json& order) {
  // Works on a copy, so the added quantities and flags reach the reply but never the stored order.
  Json out = order;
  const auto returned = returnedOfOrder(store, order["id"]);
  for (Json& item : out["items"]) {
    const auto taken = returned.find(textOf(item["id"]));
    const double back = taken == returned.end() ? 0 : taken->second;
    // With 5 sold and 2 on open returns, 3 are left. The floor at 0 keeps a line that has more on
    // returns than it sold from showing a negative amount.
    const double left = std::max(0.0, lineQuantityOf(item) - back);
    item["returned_quantity"] = quantityJson(back);
    item["returnable_quantity"] = quantityJson(left);
    // A flag already set on the order's own line is kept, even when the quantities would leave
    // something to return.
    item["is_returned"] = item.value("is_returned", false) == true || left <= 0;
  }
  return out;
}

// Looks only at the "is_returned" flags, so it reads a stored order as well as one from
// presentSalesOrder. An order without lines has nothing returnable and gives false.
bool hasReturnableLine(const Json& presented) {
  for (const Json& item : presented.value("items", Json::array())) {
    if (item.value("is_returned", false) != true) return true;
  }
  return false;
}

// A null person gives a null reference, so a deleted or unnamed customer or supplier does not
// break the reply. A field the person lacks goes out as null and is not left out.
Json personRef(const Json* person) {
  if (!person) return nullptr;
  return Json{{"id", (*person)["id"]},
              {"name", person->value("name", Json())},
              {"code", person->value("code", Json())},
              {"phone", person->value("phone", Json())},
              {"email", person->value("email", Json())}};
}

// Builds the outgoing form on a copy: the ids stay in it, and the nested objects are looked up
// afresh on each call, so a renamed customer shows the new name on old returns as well.
Json presentCustomerReturn(RecordStore& store, const Json& record) {
  Json out = record;
  out["item_count"] = record.value("items", Json::array()).size();
  const Json customerId = record.value("customer_id", Json());
  // A sale may have no customer, and the null id is then kept away from the lookup.
  out["customer"] = personRef(customerId.is_null() ? nullptr : store.findById("customers", customerId));
  const Json* order = salesOrderOf(store, textOf(record["store_id"]), record.value("order_id", Json()));
  out["order"] = order ? Json{{"id", (*order)["id"]},
                              {"reference", order->value("reference", Json())},
                              {"status", order->value("status", Json())},
                              {"total", order->value("total", Json())}}
                       : Json();
  out["created_by"] = userRef(store, record.value("created_by_id", Json()));
  return out;
}

// The answer for one customer return, shared by the reading route and the creating one. The status
// is 200 unless the caller passes another, as creation does with 201.
Reply customerReturnReply(RecordStore& store, const Json& record, const std::string& message, int status = 200) {
  return ok(Json{{"customer_return", presentCustomerReturn(store, record)}}, message, status);
}

// The item of a return line: the order line's product and price, the quantity and condition sent.
Json customerItem(const Json& orderItem, double quantity, const std::string& condition, const Json& reason,
                  const Json& notes, std::int64_t id) {
  // The line total below is worked out from this full unit price and not from the "unit_price"
  // text beside it, so a price that does not divide evenly is not rounded before it is multiplied.
  // At a unit price of 9, two units come to 18.
  const double unitPrice = unitPriceOf(orderItem);
  return Json{{"id", id},
              {"order_item_id", orderItem["id"]},
              {"product_id", orderItem.value("product_id", Json())},
              {"variant_id", orderItem.value("variant_id", Json())},
              {"serial_number_id", orderItem.value("serial_number_id", Json())},
              {"serial_number", orderItem.value("serial_number", Json())},
              {"product_name", orderItem.value("name", orderItem.value("product_name", Json()))},
              {"quantity", quantityJson(quantity)},
              {"unit_price", money(unitPrice)},
              {"total", money(cents(unitPrice * quantity))},
              {"condition", condition},
              {"reason", textOrNull(reason)},
              {"notes", textOrNull(notes)}};
}

// Needs "items" and "refund_method" to be in the record already, so both callers run it last on
// the content. It adds up the stored line totals, which keeps the subtotal equal to what the lines
// show.
void workOutCustomerTotals(Json& record) {
  double subtotal = 0;
  for (const Json& item : record["items"]) subtotal += numberOr(item["total"]);
  record["subtotal"] = money(subtotal);
  record["total"] = money(subtotal);
  // A Card return with lines of 18 and 7 refunds 25; the same lines with "Exchange", or with no
  // method named, refund 0 while subtotal and total stay 25.
  record["refund_amount"] = money(kPayingBack.count(textOf(record.value("refund_method", Json()))) ? subtotal : 0);
}

// Item ids run on across all returns of one kind, cancelled ones included, and do not start again
// in each return: if the highest is 7, the next is 8. New lines are not in the store yet, so the
// caller must count up by itself from this start.
std::int64_t nextItemId(RecordStore& store, const char* kind) {
  std::int64_t next = 1;
  for (const Json& record : store.records(kind)) {
    for (const Json& item : record.value("items", Json::array())) next = std::max(next, integerOf(item["id"], 0) + 1);
  }
  return next;
}

// Gives null for an order without a list of lines, for a null id and for an id not on this order,
// so callers have a single case to refuse.
const Json* orderLineOf(const Json& order, const Json& lineId) {
  if (!order.contains("items") || !order["items"].is_array()) return nullptr;
  for (const Json& item : order["items"]) {
    if (!lineId.is_null() && textOf(item["id"]) == textOf(lineId)) return &item;
  }
  return nullptr;
}

// A new customer return, "Completed" at once: the goods are back and the refund is made. Its lines
// name the sale's lines ("order_item_id") with a positive "quantity", together no more than each
// line has left to return, and a "condition"; sellable goods go back on the shelf.
Reply createCustomerReturn(RecordStore& store, Call& call) {
  // Every check stands before the insert, so a refused body leaves no record, no stock movement
  // and no changed serial number behind.
  if (!call.body.is_object()) return fail(422, "The given data was invalid.");
  const Json& body = call.body;
  const std::string storeId = call.param("store");
  const Json* order = salesOrderOf(store, storeId, body.value("order_id", Json()));
  if (!order) return fail(422, "The selected order is invalid.");
  if (!isReturnableSale(*order)) return fail(422, "Only a paid order can be returned.");
  // The customer is taken from the order. One in the body is only compared with it, and leaving it
  // out is fine.
  const Json customerId = order->value("customer_id", Json());
  const Json sentCustomer = body.value("customer_id", Json());
  if (!sentCustomer.is_null() && textOf(sentCustomer) != textOf(customerId)) {
    return fail(422, "The selected customer is not the order's customer.");
  }
  const std::string reason = trimmedOf(body.value("reason", Json()));
  if (reason.empty()) return fail(422, "The reason field is required.");
  const std::string refundMethod = trimmedOf(body.value("refund_method", Json()));
  if (!refundMethod.empty() && !isOneOf(refundMethod, kRefundMethods)) return fail(422, "The selected refund method is invalid.");
  const auto returnDate = returnDateOf(store, order->value("store_id", Json()), body);
  if (!returnDate) return fail(422, "The return date is not a valid date.");

  const Json items = body.value("items", Json());
  if (!items.is_array() || items.empty()) return fail(422, "The items field is required.");
  // Taken once before the loop. It holds only what stored returns have taken; what this body takes
  // is gathered separately in "taking".
  const auto returned = returnedOfOrder(store, (*order)["id"]);
  std::map<std::string, double> taking;
  std::int64_t itemId = nextItemId(store, kCustomerReturns);
  Json lines = Json::array();
  for (const Json& item : items) {
    const Json* line = item.is_object() ? orderLineOf(*order, item.value("order_item_id", Json())) : nullptr;
    if (!line) return fail(422, "The selected order item is invalid.");
    const double quantity = numberOr(item.value("quantity", Json()), 0);
    // The finite check matters because a NaN passes both "<= 0" and the limit test further down as
    // false, and would otherwise be stored as a quantity.
    if (!std::isfinite(quantity) || quantity <= 0) return fail(422, "Each item's quantity must be greater than 0.");
    const std::string condition = trimmedOf(item.value("condition", Json()));
    if (condition.empty()) return fail(422, "Each item's condition is required.");
    if (!isOneOf(condition, kConditions)) return fail(422, "The selected condition is invalid.");
    const std::string key = textOf((*line)["id"]);
    // Two items may name the same order line, so the limit is tested on their running sum. With 3
    // left, items of 2 and 2 pass at first (2) and are refused at the second (4).
    taking[key] += quantity;
    const auto back = returned.find(key);
    const double left = std::max(0.0, lineQuantityOf(*line) - (back == returned.end() ? 0 : back->second));
    // The small allowance is for sums of fractions: 0.1 + 0.2 comes out slightly above 0.3 in a
    // double and would be refused with exactly 0.3 left.
    if (taking[key] > left + 1e-9) {
      return fail(422, "The quantity returned for " + textOf(line->value("name", Json())) + " is more than the " +
                           QString::number(left, 'g', 6).toStdString() + " still returnable.");
    }
    lines.push_back(customerItem(*line, quantity, condition, item.value("reason", Json()), item.value("notes", Json()),
                                 itemId++));
  }

  // The code stays null until the insert below has given the record its id, since the code is made
  // from that id.
  Json record{{"store_id", (*order)["store_id"]},
              {"code", nullptr},
              {"status", "Completed"},
              {"customer_id", customerId},
              {"order_id", (*order)["id"]},
              {"return_date", *returnDate},
              {"reason", reason},
              {"refund_method", refundMethod.empty() ? Json() : Json(refundMethod)},
              {"notes", textOrNull(body.value("notes", Json()))},
              {"items", std::move(lines)},
              {"created_by_id", (*call.user)["id"]}};
  workOutCustomerTotals(record);
  Json& stored = store.insert(kCustomerReturns, std::move(record));
  stored["code"] = codeFor("CR-", stored["id"]);
  // The steps below read from this copy, so they do not depend on the reference while stock
  // movements and serial numbers are changed in the same store. The record is looked up again by
  // id for the reply.
  const Json created = stored;

  // Sellable goods are back on the shelf (a "stock_in" movement naming the return); a returned
  // serial number is on sale again.
  for (const Json& item : created["items"]) {
    // Damaged and defective goods stop here: they are refunded like the others, but they add no
    // stock and their serial number does not become "Available". The [] reads in this loop rely on
    // customerItem writing each of these keys, if only as null.
    if (item["condition"] != "Sellable") continue;
    moveStock(store, created["store_id"], item["variant_id"], numberOr(item["quantity"]),
              {"stock_in", "customer_return", created["id"], textOf(created["code"]), reason, nullptr}, call.user);
    // The serial number came along from the order line, so the client never names it. Lines
    // without one, and ids that no longer lead to a record, are passed over.
    if (Json* serial = item["serial_number_id"].is_null() ? nullptr : store.findById("serial_numbers", item["serial_number_id"])) {
      (*serial)["status"] = "Available";
      store.touch("serial_numbers");
    }
  }
  // The code was written straight into the stored record, and edits of that kind in these routes
  // are followed by a touch of the kind they changed. Keep to that when adding a field here.
  store.touch(kCustomerReturns);
  return customerReturnReply(store, *store.findById(kCustomerReturns, created["id"]),
                             "Customer return created successfully.", 201);
}

// ---- supplier returns ---------------------------------------------------------------------------

Json* receiptOf(RecordStore& store, const std::string& storeId, const Json& receiptId) {
  // A receipt of another store gives null, the same as an unknown id, so the callers' refusals do
  // not tell the two apart.
  Json* receipt = receiptId.is_null() ? nullptr : store.findById("goods_receipts", receiptId);
  return receipt && textOf(receipt->value("store_id", Json())) == storeId ? receipt : nullptr;
}

// The one formula for a line's public id. Returns, serial numbers and pickers all meet on this
// value, so changing it means changing the stored "goods_receipt_item_id" values too.
std::int64_t lineIdOf(const Json& receipt, const Json& line) {
  return integerOf(receipt["id"], 0) * kLinesPerReceipt + integerOf(line.value("id", Json()), 0);
}

// The receipt line a returns line id names, with its receipt; none for another store's.
struct ReceiptLine {
  // Both pointers lead into the store and are either set together or both null, so testing "line"
  // is enough. The struct owns nothing.
  Json* receipt = nullptr;
  const Json* line = nullptr;
};
ReceiptLine receiptLineOf(RecordStore& store, const std::string& storeId, const Json& lineId) {
  const std::int64_t id = integerOf(lineId, -1);
  // An id below 1000 would divide to receipt 0, and anything unreadable becomes -1, so both are
  // turned away before the lookup.
  if (id < kLinesPerReceipt) return {};
  // The whole division finds the receipt: 2003 / 1000 is 2. The loop then compares complete line
  // ids instead of taking the remainder, so a number the receipt does not have, such as 2099,
  // finds nothing.
  Json* receipt = receiptOf(store, storeId, Json(id / kLinesPerReceipt));
  if (!receipt || !receipt->contains("items") || !(*receipt)["items"].is_array()) return {};
  for (const Json& line : (*receipt)["items"]) {
    if (lineIdOf(*receipt, line) == id) return {receipt, &line};
  }
  return {};
}

// What open supplier returns take of each receipt line, and the serial numbers they hold.
struct Returned {
  // Keyed by the returns line id, such as 2003, which already contains the receipt. One map can
  // therefore serve all receipts at once.
  std::map<std::int64_t, double> quantity;
  // Serial number ids as text, the form in which lineSerials looks them up.
  std::set<std::string> serials;
};
// Walks every supplier return of every store, which is why the receipt search calls it once and
// passes the result along. Drafts count as well, so goods are held from the moment a return is
// created, and a cancelled return lets go of them with no further bookkeeping.
Returned returnedOfReceipts(RecordStore& store) {
  Returned returned;
  for (const Json& record : store.records(kSupplierReturns)) {
    if (!isOpen(record)) continue;
    for (const Json& item : record.value("items", Json::array())) {
      returned.quantity[integerOf(item.value("goods_receipt_item_id", Json()), 0)] += numberOr(item.value("quantity", Json()));
      if (!item.value("serial_number_id", Json()).is_null()) returned.serials.insert(textOf(item["serial_number_id"]));
    }
  }
  return returned;
}

// The serial numbers a receipt line may send back: those the receipt brought in for the line
// (a restock names its receipt line on each), else, for a receipt that named none, the store's of
// the line's variant that came with no receipt; available, and on no open return.
std::vector<const Json*> lineSerials(RecordStore& store, const Json& receipt, const Json& line, const Returned& returned) {
  // The same kind of id a restock writes on its serial numbers, so "linked" below can be compared
  // with it directly.
  const std::int64_t lineId = lineIdOf(receipt, line);
  std::vector<const Json*> own, unlinked;
  for (const Json& serial : store.records("serial_numbers")) {
    if (textOf(serial.value("store_id", Json())) != textOf(receipt["store_id"]) ||
        textOf(serial.value("variant_id", Json())) != textOf(line.value("variant_id", Json())) ||
        textOf(serial.value("status", Json())) != "Available" || returned.serials.count(textOf(serial["id"]))) {
      continue;
    }
    const Json linked = serial.value("goods_receipt_item_id", Json());
    if (linked.is_null()) {
      // Both lists are filled in this pass because which of them applies is known only after the
      // second one.
      unlinked.push_back(&serial);
    } else if (integerOf(linked, 0) == lineId) {
      own.push_back(&serial);
    }
  }
  // This pass leaves out the status check on purpose. If receipt 2 brought in a serial number
  // linked to 2003 that has since been sold, the receipt still names its serial numbers, and the
  // answer is an empty list, not some unrelated number that came without a receipt.
  bool receiptNamesSerials = false;
  for (const Json& serial : store.records("serial_numbers")) {
    const std::int64_t linked = integerOf(serial.value("goods_receipt_item_id", Json()), 0);
    // The question is put to the whole receipt and not to the line: 2003 / 1000 is 2, so one named
    // number on any line of receipt 2 makes all its lines use only their own.
    if (linked / kLinesPerReceipt == integerOf(receipt["id"], 0)) receiptNamesSerials = true;
  }
  return receiptNamesSerials ? own : unlinked;
}

// Whether the line's variant is tracked by serial number in the store.
bool isSerialized(RecordStore& store, const Json& receipt, const Json& line) {
  // One serial number of the variant in this store is enough, whatever its status. A line
  // therefore still counts as tracked when all its numbers are sold, and cannot then be returned
  // by bare quantity.
  for (const Json& serial : store.records("serial_numbers")) {
    if (textOf(serial.value("store_id", Json())) == textOf(receipt["store_id"]) &&
        textOf(serial.value("variant_id", Json())) == textOf(line.value("variant_id", Json()))) {
      return true;
    }
  }
  return false;
}

// Used for the receipt itself and for the receipt shown beside a serial number, so both show the
// supplier in the same shape.
Json receiptSupplier(RecordStore& store, const Json& receipt) {
  const Json supplierId = receipt.value("supplier_id", Json());
  return personRef(supplierId.is_null() ? nullptr : store.findById("suppliers", supplierId));
}

// A receipt need not have a purchase order, and an id may lead to none; both give null. Receipts
// and stored supplier returns share this short form.
Json purchaseOrderRef(RecordStore& store, const Json& purchaseOrderId) {
  const Json* order = purchaseOrderId.is_null() ? nullptr : store.findById("purchase_orders", purchaseOrderId);
  return order ? Json{{"id", (*order)["id"]}, {"reference", order->value("reference", Json())}} : Json();
}

// The receipt as the supplier return screens read it: supplier, purchase order and storage, and
// each line (named by its returns id) with its variant, what is left to return and its serials.
Json presentReceipt(RecordStore& store, const Json& receipt, const Returned& returned) {
  const Json* storeRec = store.findById("stores", receipt.value("store_id", Json()));
  // The receipt's code goes out twice, as "reference" and as "code". Its "status" is a fixed word
  // and not read from the record.
  Json out{{"id", receipt["id"]},
           {"reference", receipt.value("code", Json())},
           {"code", receipt.value("code", Json())},
           {"reference_code", receipt.value("reference_code", Json())},
           {"status", "Completed"},
           {"supplier_id", receipt.value("supplier_id", Json())},
           {"supplier", receiptSupplier(store, receipt)},
           {"purchase_order_id", receipt.value("purchase_order_id", Json())},
           {"purchase_order", purchaseOrderRef(store, receipt.value("purchase_order_id", Json()))},
           {"storage_id", storeRec ? storeRec->value("storage_id", Json()) : Json()},
           {"total", receipt.value("total", Json())},
           {"received_at", receipt.value("received_at", Json())},
           {"created_at", receipt.value("created_at", Json())},
           {"notes", receipt.value("notes", Json())},
           {"items", Json::array()}};
  // The caller passes in what is already returned, so a list of receipts does not add up the
  // returns again for each of them.
  for (const Json& line : receipt.value("items", Json::array())) {
    const std::int64_t lineId = lineIdOf(receipt, line);
    const auto taken = returned.quantity.find(lineId);
    const double back = taken == returned.quantity.end() ? 0 : taken->second;
    const double left = std::max(0.0, numberOr(line.value("quantity", Json())) - back);
    // The variant may no longer be found. The line is still sent with its quantities and cost,
    // with null for the product and variant.
    const auto at = findVariant(store, line.value("variant_id", Json()));
    const double cost = numberOr(line.value("cost_price", Json()));
    const std::size_t serials = lineSerials(store, receipt, line, returned).size();
    out["items"].push_back(Json{
        {"id", lineId},
        {"variant_id", line.value("variant_id", Json())},
        {"product_id", at ? (*at->product)["id"] : Json()},
        {"serial_number_id", nullptr},
        {"serial_number", nullptr},
        {"quantity", line.value("quantity", Json())},
        {"returned_quantity", quantityJson(back)},
        {"remaining_returnable_quantity", quantityJson(left)},
        {"cost_price", money(cost)},
        {"total", money(cents(cost * numberOr(line.value("quantity", Json()))))},
        {"is_returned", left <= 0},
        {"available_serial_count", std::min<std::int64_t>(std::int64_t(serials), std::int64_t(std::floor(left)))},
        {"variant", at ? Json{{"id", (*at->variant)["id"]},
                              {"name", at->variant->value("name", Json())},
                              {"sku", at->variant->value("sku", Json())},
                              {"product", Json{{"id", (*at->product)["id"]}, {"name", at->product->value("name", Json())}}}}
                       : Json()}});
  }
  return out;
}

// The supplier, receipt and purchase order are looked up at each call from the ids in the return,
// so the reply shows their present names and codes. A source that is gone becomes null and the
// return stays readable.
Json presentSupplierReturn(RecordStore& store, const Json& record) {
  Json out = record;
  out["item_count"] = record.value("items", Json::array()).size();
  const Json supplierId = record.value("supplier_id", Json());
  out["supplier"] = personRef(supplierId.is_null() ? nullptr : store.findById("suppliers", supplierId));
  const Json* receipt = receiptOf(store, textOf(record["store_id"]), record.value("goods_receipt_id", Json()));
  out["goods_receipt"] = receipt ? Json{{"id", (*receipt)["id"]},
                                        {"reference", receipt->value("code", Json())},
                                        {"status", "Completed"}}
                                 : Json();
  out["purchase_order"] = purchaseOrderRef(store, record.value("purchase_order_id", Json()));
  out["created_by"] = userRef(store, record.value("created_by_id", Json()));
  return out;
}

// The shared answer for reading, creating and changing a supplier return, so the client gets the
// same shape after each of them.
Reply supplierReturnReply(RecordStore& store, const Json& record, const std::string& message, int status = 200) {
  return ok(Json{{"supplier_return", presentSupplierReturn(store, record)}}, message, status);
}

// Kept in one place so that reading a return and changing its status refuse an unknown id in the
// same words.
Reply supplierReturnNotFound() { return fail(404, "Supplier return not found."); }

// A new supplier return, a "Draft": its lines name the receipt's lines ("goods_receipt_item_id")
// with a positive "quantity", together no more than each has left to return; a line of goods
// tracked by serial number goes one unit per item, each naming one of the line's serial numbers.
Reply createSupplierReturn(RecordStore& store, Call& call) {
  if (!call.body.is_object()) return fail(422, "The given data was invalid.");
  const Json& body = call.body;
  const std::string storeId = call.param("store");
  const Json* receipt = receiptOf(store, storeId, body.value("goods_receipt_id", Json()));
  if (!receipt) return fail(422, "The selected goods receipt is invalid.");
  // The supplier and the purchase order come from the receipt. The body may repeat them, but a
  // value that differs is refused and not silently replaced.
  const Json supplierId = receipt->value("supplier_id", Json());
  const Json sentSupplier = body.value("supplier_id", Json());
  if (!sentSupplier.is_null() && textOf(sentSupplier) != textOf(supplierId)) {
    return fail(422, "The selected supplier is not the goods receipt's supplier.");
  }
  const Json purchaseOrderId = receipt->value("purchase_order_id", Json());
  const Json sentOrder = body.value("purchase_order_id", Json());
  if (!sentOrder.is_null() && textOf(sentOrder) != textOf(purchaseOrderId)) {
    return fail(422, "The selected purchase order is not the goods receipt's purchase order.");
  }
  const std::string reason = trimmedOf(body.value("reason", Json()));
  if (reason.empty()) return fail(422, "The reason field is required.");
  const auto returnDate = returnDateOf(store, receipt->value("store_id", Json()), body);
  if (!returnDate) return fail(422, "The return date is not a valid date.");

  const Json items = body.value("items", Json());
  if (!items.is_array() || items.empty()) return fail(422, "The items field is required.");
  // Holds quantities and serial numbers of the open returns stored so far. The two sets after it
  // gather what this body itself takes, so that its own items are checked against one another too.
  const Returned returned = returnedOfReceipts(store);
  std::map<std::int64_t, double> taking;
  std::set<std::string> serialsTaken;
  std::int64_t itemId = nextItemId(store, kSupplierReturns);
  Json lines = Json::array();
  for (const Json& item : items) {
    const Json lineKey = item.is_object() ? item.value("goods_receipt_item_id", Json()) : Json();
    const ReceiptLine at = receiptLineOf(store, storeId, lineKey);
    // Comparing pointers is enough because both lead to the same stored record and nothing is
    // inserted in between. It refuses a line of another receipt, such as 3001 in a return from
    // receipt 2, even though that line exists.
    if (!at.line || at.receipt != receipt) return fail(422, "The selected goods receipt item is invalid.");
    const Json& line = *at.line;
    const std::int64_t lineId = lineIdOf(*receipt, line);
    const auto variant = findVariant(store, line.value("variant_id", Json()));
    // Only for the messages: the product's name, or "#" and the variant id when the variant is not
    // found.
    const std::string name = variant ? textOf(variant->product->value("name", Json())) : "#" + textOf(line["variant_id"]);
    const double quantity = numberOr(item.value("quantity", Json()), 0);
    if (!std::isfinite(quantity) || quantity <= 0) return fail(422, "Each item's quantity must be greater than 0.");
    const std::string condition = trimmedOf(item.value("condition", Json()));
    if (condition.empty()) return fail(422, "Each item's condition is required.");
    if (!isOneOf(condition, kConditions)) return fail(422, "The selected condition is invalid.");

    Json serialId = nullptr, serialText = nullptr;
    if (isSerialized(store, *receipt, line)) {
      const Json sentId = item.value("serial_number_id", Json());
      const std::string sentText = trimmedOf(item.value("serial_number", Json()));
      // A tracked line needs an item for each unit. Three units go as three items of quantity 1,
      // each with its own number; a single item of quantity 3 is refused here.
      if ((sentId.is_null() && sentText.empty()) || std::abs(quantity - 1) > 1e-9) {
        return fail(422, "Select a serial number for each unit of " + name + ".");
      }
      const Json* serial = nullptr;
      for (const Json* candidate : lineSerials(store, *receipt, line, returned)) {
        // An id that is sent decides alone, and the text is compared only when there is no id.
        // Searching within lineSerials also shuts out numbers that are sold, belong to another
        // line or sit on another open return.
        const bool named = sentId.is_null() ? textOf((*candidate)["serial_number"]) == sentText
                                            : textOf((*candidate)["id"]) == textOf(sentId);
        if (named) serial = candidate;
      }
      const std::string shown = sentText.empty() ? "#" + textOf(sentId) : sentText;
      if (!serial) return fail(422, "The serial number " + shown + " cannot be returned for " + name + ".");
      // lineSerials knows only the returns already stored, so a number named twice in the same
      // body is caught here, by the insert finding it in the set.
      if (!serialsTaken.insert(textOf((*serial)["id"])).second) {
        return fail(422, "The serial number " + shown + " is listed twice.");
      }
      serialId = (*serial)["id"];
      serialText = (*serial)["serial_number"];
    }

    // Tracked lines pass this limit as well: with 2 units left, a third item is refused even if it
    // names a free serial number.
    taking[lineId] += quantity;
    const auto back = returned.quantity.find(lineId);
    const double left = std::max(0.0, numberOr(line.value("quantity", Json())) - (back == returned.quantity.end() ? 0 : back->second));
    if (taking[lineId] > left + 1e-9) {
      return fail(422, "The quantity returned for " + name + " is more than the " +
                           QString::number(left, 'g', 6).toStdString() + " still returnable.");
    }
    const double cost = numberOr(line.value("cost_price", Json()));
    lines.push_back(Json{{"id", itemId++},
                         {"goods_receipt_item_id", lineId},
                         {"product_id", variant ? (*variant->product)["id"] : Json()},
                         {"variant_id", line.value("variant_id", Json())},
                         {"serial_number_id", serialId},
                         {"serial_number", serialText},
                         {"product_name", variant ? variant->product->value("name", Json()) : Json()},
                         {"quantity", quantityJson(quantity)},
                         {"cost_price", money(cost)},
                         {"total", money(cents(cost * quantity))},
                         {"condition", condition},
                         {"reason", textOrNull(item.value("reason", Json()))},
                         {"notes", textOrNull(item.value("notes", Json()))}});
  }

  // Has to run before the lines are moved into the record below, after which the list can no
  // longer be relied on.
  double subtotal = 0;
  for (const Json& line : lines) subtotal += numberOr(line["total"]);
  const Json* storeRec = store.findById("stores", receipt->value("store_id", Json()));
  // The new return is a Draft but counts as open at once, so the next request already finds its
  // quantities and serial numbers taken.
  Json record{{"store_id", (*receipt)["store_id"]},
              {"code", nullptr},
              {"status", "Draft"},
              {"supplier_id", supplierId},
              {"purchase_order_id", purchaseOrderId},
              {"goods_receipt_id", (*receipt)["id"]},
              {"storage_id", storeRec ? storeRec->value("storage_id", Json()) : Json()},
              {"return_date", *returnDate},
              {"reason", reason},
              {"subtotal", money(subtotal)},
              {"total", money(subtotal)},
              {"notes", textOrNull(body.value("notes", Json()))},
              {"items", std::move(lines)},
              {"created_by_id", (*call.user)["id"]}};
  Json& stored = store.insert(kSupplierReturns, std::move(record));
  // The id exists only after the insert, so the code is filled in on the stored record and the
  // touch follows.
  stored["code"] = codeFor("SR-", stored["id"]);
  store.touch(kSupplierReturns);
  return supplierReturnReply(store, stored, "Supplier return created successfully.", 201);
}

// A step along the supplier return's statuses: Draft → Pending → Approved → Completed, each but
// the last may be cancelled instead; anything else is refused.
Reply changeSupplierReturnStatus(RecordStore& store, const Call& call) {
  Json* record = returnOf(store, kSupplierReturns, call);
  if (!record) return supplierReturnNotFound();
  // A body that is no object is treated like one without a status, which gives the same 422 and
  // avoids reading a field from it.
  const std::string wanted = call.body.is_object() ? trimmedOf(call.body.value("status", Json())) : std::string();
  if (wanted.empty()) return fail(422, "The status field is required.");
  const std::string current = statusOf(*record);
  const std::vector<std::string> next = nextStatuses(current);
  // The match is exact, so "approved" is refused, and so is naming the status the return already
  // has.
  if (!isOneOf(wanted, next)) {
    std::string allowed;
    for (const std::string& word : next) allowed += (allowed.empty() ? "" : " or ") + word;
    // Picks the article for the message. It gives, for example, "An Approved supplier return
    // cannot be marked Draft; it can be marked Completed or Cancelled.", or, from Completed, "it
    // takes no further step."
    const bool vowel = !current.empty() && std::string("AEIOU").find(current[0]) != std::string::npos;
    return fail(422, (vowel ? "An " : "A ") + current + " supplier return cannot be marked " + wanted + "; " +
                         (allowed.empty() ? std::string("it takes no further step.") : "it can be marked " + allowed + "."));
  }
  (*record)["status"] = wanted;
  (*record)["updated_at"] = RecordStore::now();
  store.touch(kSupplierReturns);
  return supplierReturnReply(store, *record, "Supplier return marked as " + wanted + ".");
}

// ---- the seed -----------------------------------------------------------------------------------

// Seed returns are written short: "days_ago" (customer) or "days_after" the receipt (supplier),
// and "lines" of a source "line" (its number in the order or receipt), "quantity", "condition"
// and "reason". At start each takes its date, code, customer or supplier, prices and totals from
// its source. Seed returns moved no stock.
void settleSeededReturns(RecordStore& store) {
  // Starts above the items of returns that are already settled, so seed lines get ids that do not
  // clash with them.
  std::int64_t itemId = nextItemId(store, kCustomerReturns);
  for (Json& record : store.records(kCustomerReturns)) {
    // "lines" marks a return that is still in its short form. It is erased at the end of the loop,
    // so a settled return is passed over if this runs again.
    if (!record.contains("lines")) continue;
    const Json* order = salesOrderOf(store, textOf(record["store_id"]), record["order_id"]);
    // A seed that names a missing order, receipt or line throws, so the faulty seed record shows
    // up at start by its id and not later as an odd reply.
    if (!order) throw std::runtime_error("seed customer return " + textOf(record["id"]) + ": no order");
    const QTimeZone zone = companyZone(store, record["store_id"]);
    const QDate day = companyTodayIn(store, record["store_id"]).addDays(-integerOf(record.value("days_ago", Json()), 0));
    Json items = Json::array();
    for (const Json& wanted : record["lines"]) {
      const Json lineId = integerOf((*order)["id"], 0) * 1000 + integerOf(wanted["line"], 0);
      const Json* line = orderLineOf(*order, lineId);
      if (!line) throw std::runtime_error("seed customer return " + textOf(record["id"]) + ": no order line");
      // The same builder as for a live return, so seed lines take the discounted unit price and
      // the same fields. A quantity that cannot be read counts as 1.
      items.push_back(customerItem(*line, numberOr(wanted["quantity"], 1), textOf(wanted["condition"]),
                                   wanted.value("reason", Json()), nullptr, itemId++));
    }
    record["code"] = codeFor("CR-", record["id"]);
    record["customer_id"] = order->value("customer_id", Json());
    record["return_date"] = day.toString(Qt::ISODate).toStdString();
    record["items"] = std::move(items);
    record["created_by_id"] = 1;
    // Must follow the setting of "items", whose totals it adds up.
    workOutCustomerTotals(record);
    // Spreads the seed returns over the hour from 10:00 company time by their id: id 9 gives 63 %
    // 60 = 3, so 10:03. The result is the same at every start.
    const QDateTime at(day, QTime(10, int(integerOf(record["id"], 0) * 7 % 60)), zone);
    record["created_at"] = record["updated_at"] = stampOf(at);
    record.erase("days_ago");
    record.erase("lines");
    store.touch(kCustomerReturns);
  }

  // Supplier returns number their items separately, so the counter is set anew for this kind.
  itemId = nextItemId(store, kSupplierReturns);
  for (Json& record : store.records(kSupplierReturns)) {
    if (!record.contains("lines")) continue;
    const Json* receipt = receiptOf(store, textOf(record["store_id"]), record["goods_receipt_id"]);
    if (!receipt) throw std::runtime_error("seed supplier return " + textOf(record["id"]) + ": no goods receipt");
    const QTimeZone zone = companyZone(store, record["store_id"]);
    // The moment of receipt is turned into the company's calendar day before days are added. Goods
    // received at 23:30 UTC belong to the next day for a company two hours ahead.
    const QDate received = instantOf(receipt->value("received_at", Json())).toTimeZone(zone).date();
    // Keeps a seed return from lying in the future: goods received 5 days ago with "days_after" 8
    // would give a date 3 days ahead, and today is taken instead.
    const QDate day = std::min(companyTodayIn(store, record["store_id"]),
                               received.addDays(integerOf(record.value("days_after", Json()), 0)));
    Json items = Json::array();
    double subtotal = 0;
    for (const Json& wanted : record["lines"]) {
      // Builds the public line id from the receipt and the short line number, then looks it up in
      // the same way as the routes do.
      const ReceiptLine at = receiptLineOf(store, textOf(record["store_id"]),
                                           Json(integerOf((*receipt)["id"], 0) * kLinesPerReceipt + integerOf(wanted["line"], 0)));
      if (!at.line) throw std::runtime_error("seed supplier return " + textOf(record["id"]) + ": no receipt line");
      const auto variant = findVariant(store, (*at.line)["variant_id"]);
      const double quantity = numberOr(wanted["quantity"], 1), cost = numberOr((*at.line)["cost_price"]);
      // Adds the same rounded amount that is written as the line's "total" below, so the subtotal
      // agrees with the lines.
      subtotal += cents(cost * quantity);
      items.push_back(Json{{"id", itemId++},
                           {"goods_receipt_item_id", lineIdOf(*receipt, *at.line)},
                           {"product_id", variant ? (*variant->product)["id"] : Json()},
                           {"variant_id", (*at.line)["variant_id"]},
                           {"serial_number_id", nullptr},
                           {"serial_number", nullptr},
                           {"product_name", variant ? variant->product->value("name", Json()) : Json()},
                           {"quantity", quantityJson(quantity)},
                           {"cost_price", money(cost)},
                           {"total", money(cents(cost * quantity))},
                           {"condition", wanted["condition"]},
                           {"reason", wanted.value("reason", Json())},
                           {"notes", nullptr}});
    }
    const Json* storeRec = store.findById("stores", record["store_id"]);
    record["code"] = codeFor("SR-", record["id"]);
    record["supplier_id"] = receipt->value("supplier_id", Json());
    record["purchase_order_id"] = receipt->value("purchase_order_id", Json());
    record["storage_id"] = storeRec ? storeRec->value("storage_id", Json()) : Json();
    record["return_date"] = day.toString(Qt::ISODate).toStdString();
    record["subtotal"] = record["total"] = money(subtotal);
    record["items"] = std::move(items);
    record["created_by_id"] = 1;
    // As for the customer returns, but from 09:00 and with a step of 11: id 6 gives 66 % 60 = 6,
    // so 09:06.
    const QDateTime at(day, QTime(9, int(integerOf(record["id"], 0) * 11 % 60)), zone);
    record["created_at"] = record["updated_at"] = stampOf(at);
    record.erase("days_after");
    record.erase("lines");
    store.touch(kSupplierReturns);
  }
}

// A picker's page: the body's keyword and paging, newest first unless it sorts.
Json pickerPage(std::vector<Json>& rows, const Json& body, const std::vector<std::string>& searchable) {
  // A missing body or one that is no object counts as an empty request, so a picker can be opened
  // without sending anything. The copy also leaves the caller's body as it was.
  Json request = body.is_object() ? body : Json::object();
  if (textOf(request.value("sort_by", Json())).empty()) {
    request["sort_by"] = "created_at";
    request["order_by"] = "DESC";
  }
  std::vector<const Json*> candidates;
  // Points into the caller's rows, which must stay alive and unchanged until the page has been
  // built.
  for (const Json& row : rows) candidates.push_back(&row);
  return searchPage(candidates, request, searchable);
}

}  // namespace

void registerReturnRoutes(DemoServer& server) {
  RecordStore& store = server.store();
  // Has to come before the routes: until then seed returns lack "items", dates and codes, and
  // their goods would not count as returned. The handlers hold the store by reference, so it must
  // outlive them.
  settleSeededReturns(store);

  // Customer returns and the sales they come from.
  server.route("POST", kCustomerBase + "/search", [&store](Call& call) {
    return searchReturns(store, call, kCustomerReturns, [&store](const Json& record) { return presentCustomerReturn(store, record); });
  });
  server.route("GET", kCustomerBase + "/:id", [&store](Call& call) {
    const Json* record = returnOf(store, kCustomerReturns, call);
    return record ? customerReturnReply(store, *record, "Success") : fail(404, "Customer return not found.");
  });
  server.route("POST", kCustomerBase, [&store](Call& call) { return createCustomerReturn(store, call); });
  server.route("POST", kCustomerBase + "/orders/search", [&store](Call& call) {
    // Only a sale that returns have taken from needs its lines worked out to know whether any is
    // left; the page's rows go out worked out.
    std::set<std::string> returnedFrom;
    // Cancelled returns are left out, so a sale whose only return was cancelled is judged by its
    // own lines again.
    for (const Json& record : store.records(kCustomerReturns))
      if (isOpen(record)) returnedFrom.insert(textOf(record.value("order_id", Json())));
    std::vector<const Json*> candidates;
    for (const Json& order : store.records("orders")) {
      if (textOf(order["store_id"]) != call.param("store") || !isReturnableSale(order)) continue;
      if (!hasReturnableLine(returnedFrom.count(textOf(order["id"])) ? presentSalesOrder(store, order) : order)) continue;
      candidates.push_back(&order);
    }
    Json request = call.body.is_object() ? call.body : Json::object();
    if (textOf(request.value("sort_by", Json())).empty()) {
      request["sort_by"] = "created_at";
      request["order_by"] = "DESC";
    }
    // The search runs on the stored orders, so "customer.name" must be found in the order itself
    // and not in something added by presentSalesOrder.
    return ok(searchPage(candidates, request, {"reference", "customer.name"},
                         [&store](const Json& order) { return presentSalesOrder(store, order); }));
  });
  server.route("GET", kCustomerBase + "/orders/:id", [&store](Call& call) {
    // The payment status is not checked here, so an unpaid sale can be read too; it is the
    // creation of a return that refuses it.
    const Json* order = salesOrderOf(store, call.param("store"), Json(call.param("id")));
    return order ? ok(Json{{"order", presentSalesOrder(store, *order)}}) : fail(404, "Order not found.");
  });

  // Supplier returns and the goods receipts they come from.
  server.route("POST", kSupplierBase + "/search", [&store](Call& call) {
    return searchReturns(store, call, kSupplierReturns, [&store](const Json& record) { return presentSupplierReturn(store, record); });
  });
  server.route("GET", kSupplierBase + "/:id", [&store](Call& call) {
    const Json* record = returnOf(store, kSupplierReturns, call);
    return record ? supplierReturnReply(store, *record, "Success") : supplierReturnNotFound();
  });
  server.route("POST", kSupplierBase, [&store](Call& call) { return createSupplierReturn(store, call); });
  // The only route that changes a stored return. Customer returns have no such route, as they are
  // "Completed" from the start.
  server.route("PATCH", kSupplierBase + "/:id/status", [&store](Call& call) { return changeSupplierReturnStatus(store, call); });
  server.route("POST", kSupplierBase + "/goods-receipts/search", [&store](Call& call) {
    const Returned returned = returnedOfReceipts(store);
    std::vector<Json> rows;
    for (const Json& receipt : store.records("goods_receipts")) {
      if (textOf(receipt.value("store_id", Json())) != call.param("store")) continue;
      // Every receipt of the store is presented before the search, unlike the sales, because
      // "supplier.name" exists only in the presented form; the stored receipt has just the
      // supplier's id.
      Json presented = presentReceipt(store, receipt, returned);
      const bool returnable = std::any_of(presented["items"].begin(), presented["items"].end(),
                                          [](const Json& line) { return line["is_returned"] != true; });
      // Receipts with nothing left on any line are dropped from the picker, yet the route for a
      // single receipt below still shows them.
      if (returnable) rows.push_back(std::move(presented));
    }
    return ok(pickerPage(rows, call.body, {"reference", "reference_code", "supplier.name", "notes"}));
  });
  server.route("GET", kSupplierBase + "/goods-receipts/:id", [&store](Call& call) {
    const Json* receipt = receiptOf(store, call.param("store"), Json(call.param("id")));
    return receipt ? ok(Json{{"goods_receipt", presentReceipt(store, *receipt, returnedOfReceipts(store))}})
                   : fail(404, "Goods receipt not found.");
  });
  server.route("POST", kSupplierBase + "/goods-receipt-items/:line/serial-numbers", [&store](Call& call) {
    // One lookup covers an unreadable number, an unknown receipt, a receipt of another store and a
    // line the receipt does not have; all four give the same 404.
    const ReceiptLine at = receiptLineOf(store, call.param("store"), Json(call.param("line")));
    if (!at.line) return fail(404, "Goods receipt item not found.");
    std::vector<Json> rows;
    // The same function that createSupplierReturn checks against, so what this picker offers is
    // what a new return accepts, as long as no other return takes the number in between.
    for (const Json* serial : lineSerials(store, *at.receipt, *at.line, returnedOfReceipts(store))) {
      rows.push_back(Json{{"id", (*serial)["id"]},
                          {"serial_number", (*serial)["serial_number"]},
                          {"status", (*serial)["status"]},
                          {"notes", serial->value("notes", Json())},
                          {"created_at", serial->value("created_at", Json())},
                          {"stock", Json{{"id", (*at.receipt)["id"]},
                                         {"code", at.receipt->value("code", Json())},
                                         {"created_at", at.receipt->value("received_at", Json())},
                                         {"supplier", receiptSupplier(store, *at.receipt)}}}});
    }
    Json request = call.body.is_object() ? call.body : Json::object();
    if (textOf(request.value("sort_by", Json())).empty()) {
      // Sorted by the number itself and not by date, unlike the other pickers, so pickerPage with
      // its fixed default is not used here.
      request["sort_by"] = "serial_number";
      request["order_by"] = "ASC";
    }
    std::vector<const Json*> candidates;
    for (const Json& row : rows) candidates.push_back(&row);
    return ok(searchPage(candidates, request, {"serial_number"}));
  });
}

}  // namespace demo
