// The orders screens' calls made by the client's own OrdersApi against the built demo server: the
// replies read by the client's models, the list's filters, order and pages over the seeded year of
// sales, and what each action changes or refuses (the refusals as the client shows them).
#include <QtTest>

#include <functional>

#include "app/services/user_messages.h"
#include "auth_test_env.h"
#include "demo_client_session.h"
#include "demo_server_process.h"
#include "screens/admin/orders/orders_api.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "test_registry.h"

using namespace tavoro;
using namespace tavoro::test;
using ServerJson = DemoServerProcess::Json;

namespace {

// The list body as the orders controller builds it.
Json listBody(Json filters, const char* sortBy = "created_at", const char* orderBy = "DESC", int page = 1,
              int limit = 100, const char* keyword = "") {
  // Callers that compare whole lists pass a larger limit, because with the default of 100 the
  // reply holds only the first page. The filters are taken by value and moved, so a caller's own
  // object stays as it was.
  return Json{{"keyword", keyword}, {"page", page},         {"limit", limit},
              {"sort_by", sortBy},  {"order_by", orderBy}, {"filters", std::move(filters)}};
}

// UTC and not local time, because companyDate() also turns order times to UTC before taking the
// day; a local date would name a different day for part of every day in most time zones.
QDate utcToday() { return QDateTime::currentDateTimeUtc().date(); }
// The date that many days back as yyyy-MM-dd, the form the date filters take; day(0) is today. It
// is a std::string so that it goes straight into a Json value.
std::string day(int daysAgo) { return utcToday().addDays(-daysAgo).toString(Qt::ISODate).toStdString(); }
// The demo company keeps UTC.
QDate companyDate(const Order& order) { return order.createdAt ? order.createdAt->toUTC().date() : QDate(); }

// An absent value becomes a visible word, so a failed comparison shows that the field was missing
// and not merely empty.
QString text(const std::optional<QString>& value) { return value.value_or(QStringLiteral("(none)")); }
// No amount compared in these tests is negative, so an absent one cannot pass for a real zero.
double amount(const std::optional<double>& value) { return value.value_or(-1); }

// Keeps the order of the list, so comparing two results checks the sorting as well as the members.
// An order without a reference still takes a place, as an empty string.
QStringList referencesOf(const QList<Order>& orders) {
  QStringList out;
  for (const Order& order : orders) out << order.reference.value_or(QString());
  return out;
}

}  // namespace

// The call must be refused with `message` (the server's, as the client shows it).
#define AWAIT_REFUSED(message, ...)                                       \
  do {                                                                    \
    auto refusedOutcome = awaitTask(__VA_ARGS__);                         \
    QVERIFY(refusedOutcome.finished);                                     \
    QCOMPARE(thrownMessage(refusedOutcome.error), QStringLiteral(message)); \
  } while (false)

// Qt Test runs the slots in the order they are declared, all against one server whose data is not
// reset between them. The filter test comes first and sees the seeded sales untouched; the later
// ones change orders 28, 25, 26 and 24. A new test must not change an order that a later one still
// expects in its seeded state.
class DemoServerOrdersTest : public QObject {
  Q_OBJECT

 private:
  // Also called directly, past the client, for stock, counter sales, the dashboard and the other
  // store.
  DemoServerProcess _server;
  std::unique_ptr<AuthTestEnv> _env;
  QObject _context;
  // The messages the client showed, added up across calls; clear it before an action whose
  // messages are compared exactly.
  QStringList _toasts;

  // A timeout, an error and a reply without data all come back as an empty list, so a caller must
  // make sure that it expects some orders, or a failed call would look like a correct result.
  QList<Order> search(const Json& body) {
    auto outcome = awaitTask(OrdersApi::searchAllOrders(&_context, body));
    if (!outcome.finished || outcome.error || !outcome.value->data) return {};
    return *outcome.value->data;
  }

  // Reads the server's raw answer for store 1. The tests compare the figure before and after a
  // sale, so they do not depend on the seeded quantity.
  double stockOf(int variantId) {
    const auto answer = _server.call("GET", QStringLiteral("/admin/1/inventory/products/%1").arg(variantId));
    return DemoServerProcess::number(answer.data()["total_quantity"]);
  }

 private slots:
  void initTestCase() {
    // The helper returns the reason as text, empty on success. A failure here makes Qt Test skip
    // all the test slots.
    const QString failure = startSignedInClient(_server, _env, _toasts);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
  }
  void cleanupTestCase() {
    stopSignedInClient(_env);
  }

  // The reference a seeded order got at start (they are numbered by time across the year).
  QString referenceOf(const char* id) {
    // Although declared among the slots, this helper and totalOf() are not run as tests: Qt Test
    // picks only slots that return void and take no arguments.
    auto outcome = awaitTask(OrdersApi::getOrderById(&_context, QString::fromLatin1(id)));
    return outcome.finished && !outcome.error ? outcome.value->reference.value_or(QString()) : QString();
  }

  qint64 totalOf(const Json& body) {
    // The total covers all matching orders and not just the page returned, so the default limit is
    // enough here. A failed call gives -1, which no real count can equal.
    auto outcome = awaitTask(OrdersApi::searchAllOrders(&_context, body));
    return outcome.finished && !outcome.error ? outcome.value->total : -1;
  }

  // Each filter keeps exactly the orders of the last two weeks that match it, newest first; the
  // hand-written sales of today are among today's.
  void listFiltersKeepOnlyMatchingOrdersInOrder() {
    // Thirteen days back and today included make fourteen days.
    const Json fortnight{{"start_date", day(13)}};
    auto all = awaitTask(OrdersApi::searchAllOrders(&_context, listBody(fortnight, "created_at", "DESC", 1, 2000)));
    QVERIFY2(all.finished && !all.error, qPrintable(thrownMessage(all.error)));
    const QList<Order> everything = *all.value->data;
    // Also proves that the limit of 2000 held the whole fortnight on one page; the expected lists
    // below are picked from this one and would be short otherwise.
    QCOMPARE(qint64(everything.size()), all.value->total);  // the store's own (the other store's are not listed)
    QVERIFY(everything.size() > 100);
    // The oldest order falls on the start date itself, so that day is included in the range.
    QVERIFY(companyDate(everything.last()) == utcToday().addDays(-13));
    for (qsizetype i = 1; i < everything.size(); ++i) QVERIFY(*everything[i - 1].createdAt >= *everything[i].createdAt);
    // Numbered by time: the newer the order, the higher its number.
    for (qsizetype i = 1; i < everything.size(); ++i)
      QVERIFY(everything[i - 1].reference.value_or(QString()) > everything[i].reference.value_or(QString()));

    // The same dates as the first case below sends to the server, day(10) and day(3); change them
    // together. Both ends count, so the range spans eight days.
    const QDate from = utcToday().addDays(-10), to = utcToday().addDays(-3);
    const auto inRange = [from, to](const Order& o) { return companyDate(o) >= from && companyDate(o) <= to; };
    const auto statusIs = [](const char* word) {
      return [word](const Order& o) { return o.status == QString::fromLatin1(word); };
    };
    // Adds the fortnight's start date unless the case sets its own, so the server cannot return
    // orders older than those in the full list. For example, a status of "Unpaid" gains the start
    // date day(13), while the date range case keeps its day(10).
    const auto within = [&fortnight](Json filters) {
      for (auto& [key, value] : fortnight.items())
        if (!filters.contains(key)) filters[key] = value;
      return filters;
    };
    const QString seventh = referenceOf("7");
    // Also catches a failed lookup, which would give an empty reference and turn the keyword case
    // into a search without a keyword.
    QVERIFY(seventh.startsWith(QStringLiteral("ORD-")));
    // Each case states one rule twice: as the filters and keyword sent to the server, and as a
    // predicate applied here to the full list.
    struct Case {
      const char* name;
      Json filters;
      QString keyword;
      std::function<bool(const Order&)> keeps;
    };
    const std::vector<Case> cases = {
        {"date range and status", Json{{"start_date", day(10)}, {"end_date", day(3)}, {"status", "Paid"}}, {},
         [&](const Order& o) { return inRange(o) && o.status == QStringLiteral("Paid"); }},
        {"partly paid tab", Json{{"status", "Partially Paid"}}, {}, statusIs("Partially Paid")},
        {"unpaid tab", Json{{"status", "Unpaid"}}, {}, statusIs("Unpaid")},
        {"voided", Json{{"status", "Voided"}}, {}, statusIs("Voided")},
        {"refunded tab", Json{{"status", "Refunded"}}, {}, statusIs("Refunded")},
        {"payment method", Json{{"payment_method", "Card"}}, {}, [](const Order& o) { return o.paymentMethod == QStringLiteral("Card"); }},
        {"keyword: customer", Json::object(), QStringLiteral("priya"),
         [](const Order& o) { return o.customer && o.customer->name == QStringLiteral("Priya Nair"); }},
        {"keyword: reference", Json::object(), seventh, [&seventh](const Order& o) { return o.reference == seventh; }},
        {"today only", Json{{"today_only", true}}, {}, [](const Order& o) { return companyDate(o) == utcToday(); }},
    };
    for (const Case& c : cases) {
      QList<Order> expected;
      for (const Order& order : everything)
        if (c.keeps(order)) expected << order;
      // A filter that matched nothing or everything would prove little, so each case must pick
      // some of the orders and leave others out. This also keeps an empty list from a failed
      // search from passing.
      QVERIFY2(!expected.isEmpty() && expected.size() < everything.size(), c.name);
      // The UTF-8 bytes of the keyword live until the end of this statement, by which time
      // listBody() has copied them into the body.
      const QList<Order> got =
          search(listBody(within(c.filters), "created_at", "DESC", 1, 2000, c.keyword.toUtf8().constData()));
      QVERIFY2(referencesOf(got) == referencesOf(expected), c.name);
    }
    // The hand-written sales of today are among the kitchen's "today" and the dashboard's.
    const QStringList today = referencesOf(search(listBody(Json{{"today_only", true}}, "created_at", "DESC", 1, 2000)));
    for (const char* id : {"26", "27", "28", "29"}) QVERIFY2(today.contains(referenceOf(id)), id);
    // The dashboard counts today's orders of store 1 by a path of its own and must reach the same
    // number.
    QCOMPARE(_server.call("GET", QStringLiteral("/admin/dashboard/admin/today-orders?store_id=1")).data()["total_count"],
             ServerJson(today.size()));

    // A chosen sort, and pages of it.
    const QList<Order> byTotal = search(listBody(fortnight, "total", "ASC", 1, 2000));
    QCOMPARE(byTotal.size(), everything.size());
    // Equal totals may stand next to each other, so the check is not strict.
    for (qsizetype i = 1; i < byTotal.size(); ++i) QVERIFY(*byTotal[i - 1].total <= *byTotal[i].total);
    auto second = awaitTask(OrdersApi::searchAllOrders(&_context, listBody(fortnight, "total", "ASC", 2, 5)));
    QVERIFY(second.finished && !second.error);
    // Page 2 of 5 holds the rows at positions 5 to 9 of the full sorted list. Orders with equal
    // totals must therefore come in the same sequence in both requests.
    QCOMPARE(referencesOf(*second.value->data), referencesOf(byTotal.mid(5, 5)));
    // Division rounded up: 101 orders would give (101 + 4) / 5 = 21 pages, the last with one
    // order.
    QCOMPARE(second.value->lastPage, qint64((everything.size() + 4) / 5));

    AWAIT_REFUSED("The start date is not a valid date.",
                  OrdersApi::searchAllOrders(&_context, listBody(Json{{"start_date", "yesterday"}})));
  }

  // Payments move an unpaid order to partly and then fully paid; deleting one moves it back;
  // marking as paid records the balance as a payment.
  void paymentsMoveAnUnpaidOrderToPaid() {
    // The steps below build on this total of 300: 100 paid leaves 200 due, another 200 settles it,
    // deleting the 100 leaves 200 received, and marking as paid adds the missing 100 again.
    AWAIT_OK(order, OrdersApi::getOrderById(&_context, QStringLiteral("28")));
    QCOMPARE(text(order.status), QStringLiteral("Unpaid"));
    QCOMPARE(amount(order.total), 300.0);
    QCOMPARE(text(order.customer->name), QStringLiteral("Priya Nair"));
    QCOMPARE(order.items->size(), std::size_t(2));
    QCOMPARE(text(order.items->front().productName), QStringLiteral("Laundry Detergent"));
    AWAIT_OK(none, OrdersApi::getPayments(&_context, QStringLiteral("28")));
    QVERIFY(none.isEmpty());

    _toasts.clear();
    AWAIT_OK(partly, OrdersApi::addPayment(&_context, QStringLiteral("28"), 100, QStringLiteral("Cash"),
                                           QStringLiteral("R-1"), QStringLiteral("deposit")));
    QCOMPARE(text(partly.status), QStringLiteral("Partially Paid"));
    QCOMPARE(amount(partly.paymentReceived), 100.0);
    QCOMPARE(_toasts, QStringList({"Payment added successfully."}));
    // The balance is 300 - 100 = 200. The refused payment must leave it unchanged, since the 200
    // paid below has to settle the order exactly.
    AWAIT_REFUSED("The amount is more than the balance due of 200.00.",
                  OrdersApi::addPayment(&_context, QStringLiteral("28"), 1000, QStringLiteral("Cash"), {}, {}));
    // A method of only spaces counts as missing. The amount of 1 is within the balance, so the
    // method is the sole reason to refuse.
    AWAIT_REFUSED("The payment method field is required.",
                  OrdersApi::addPayment(&_context, QStringLiteral("28"), 1, QStringLiteral(" "), {}, {}));
    AWAIT_OK(paid, OrdersApi::addPayment(&_context, QStringLiteral("28"), 200, QStringLiteral("Card"), {}, {}));
    QCOMPARE(text(paid.status), QStringLiteral("Paid"));
    QCOMPARE(amount(paid.paymentReceived), 300.0);

    AWAIT_OK(payments, OrdersApi::getPayments(&_context, QStringLiteral("28")));
    QCOMPARE(payments.size(), qsizetype(2));
    QCOMPARE(payments[0].amount, 100.0);
    QCOMPARE(text(payments[0].referenceNumber), QStringLiteral("R-1"));
    QCOMPARE(text(payments[0].createdBy), QStringLiteral("Alex Admin"));
    QVERIFY(payments[0].paidAt.has_value());
    // Removes the 100 deposit, first in the list, and leaves the card payment of 200.
    AWAIT_OK(reopened, OrdersApi::deletePayment(&_context, QStringLiteral("28"), payments[0].id.toText()));
    QCOMPARE(text(reopened.status), QStringLiteral("Partially Paid"));
    QCOMPARE(amount(reopened.paymentReceived), 200.0);

    AWAIT_OK(settled, OrdersApi::markAsPaid(&_context, QStringLiteral("28")));
    QCOMPARE(text(settled.status), QStringLiteral("Paid"));
    AWAIT_OK(after, OrdersApi::getPayments(&_context, QStringLiteral("28")));
    // The card payment and the new one for the balance of 300 - 200 = 100.
    QCOMPARE(after.size(), qsizetype(2));
    QCOMPARE(after[1].amount, 100.0);
    AWAIT_REFUSED("This order is already paid.", OrdersApi::markAsPaid(&_context, QStringLiteral("28")));
    AWAIT_REFUSED("This order is already fully paid.",
                  OrdersApi::addPayment(&_context, QStringLiteral("28"), 1, QStringLiteral("Cash"), {}, {}));
    // A seeded partly paid order lists the payments it was sold with.
    AWAIT_OK(history, OrdersApi::getPayments(&_context, QStringLiteral("15")));
    QCOMPARE(history.size(), qsizetype(2));
  }

  // A discount on an unpaid order, a change of customer found by the customer search, and its
  // invoice, issued once.
  void discountCustomerAndInvoice() {
    AWAIT_OK(discounted, OrdersApi::applyDiscount(&_context, QStringLiteral("25"), QStringLiteral("Percentage"), 10,
                                                  QStringLiteral("loyalty")));
    // Ten percent of 359.00 is 35.90, which leaves 323.10. QCOMPARE compares doubles with a small
    // tolerance, so these decimals need no rounding.
    QCOMPARE(amount(discounted.subTotal), 359.0);
    QCOMPARE(amount(discounted.discount), 35.9);
    QCOMPARE(amount(discounted.total), 323.1);
    QCOMPARE(text(discounted.discountSource), QStringLiteral("loyalty"));
    // Order 26 is still paid at this point; the next test voids it.
    AWAIT_REFUSED("A discount can be applied only to an unpaid order.",
                  OrdersApi::applyDiscount(&_context, QStringLiteral("26"), QStringLiteral("Fixed"), 1, {}));
    // The limit is the subtotal of 359 and not the total of 323.10 left by the first discount.
    AWAIT_REFUSED("The discount cannot be more than the subtotal of 359.00.",
                  OrdersApi::applyDiscount(&_context, QStringLiteral("25"), QStringLiteral("Fixed"), 400, {}));

    AWAIT_OK(found, OrdersApi::searchCustomers(&_context, QStringLiteral("  sam ")));
    QCOMPARE(found.size(), qsizetype(1));
    QCOMPARE(text(found.front().name), QStringLiteral("Sam Okafor"));
    // Other orders may match the keyword too, so the test looks for a rise of exactly one after
    // the change.
    const qint64 samsBefore = totalOf(listBody(Json::object(), "created_at", "DESC", 1, 100, "sam"));
    AWAIT_OK(changed, OrdersApi::changeCustomer(&_context, QStringLiteral("25"), found.front().id));
    QVERIFY(changed.has_value());
    QCOMPARE(text(changed->customer->name), QStringLiteral("Sam Okafor"));
    QCOMPARE(totalOf(listBody(Json::object(), "created_at", "DESC", 1, 100, "sam")), samsBefore + 1);
    // The other store's customer is not this store's.
    AWAIT_REFUSED("The selected customer is invalid.",
                  OrdersApi::changeCustomer(&_context, QStringLiteral("25"), Id::fromJson(Json(4))));

    AWAIT_OK(invoice, OrdersApi::createBillingFromOrder(&_context, QStringLiteral("25")));
    QVERIFY(!text(invoice).isEmpty());
    // Asking again is not refused: it returns the reference of the invoice already issued.
    AWAIT_OK(again, OrdersApi::createBillingFromOrder(&_context, QStringLiteral("25")));
    QCOMPARE(text(again), text(invoice));
    AWAIT_REFUSED("Add a customer to the order before creating its invoice.",
                  OrdersApi::createBillingFromOrder(&_context, QStringLiteral("26")));
  }

  // Voids are for today's orders and refunds for the last seven days; neither twice, nor one
  // after the other.
  void voidAndRefundRefusals() {
    // The seeded sales have voided orders of their own, so both counts are compared with their
    // values before the test.
    const qint64 voidedBefore = totalOf(listBody(Json{{"status", "Voided"}}));
    const qint64 paidTodayBefore = totalOf(listBody(Json{{"status", "Paid"}, {"today_only", true}}));
    AWAIT_OK(voided, OrdersApi::voidOrder(&_context, QStringLiteral("26")));
    QCOMPARE(text(voided.status), QStringLiteral("Voided"));
    AWAIT_REFUSED("This order has already been voided.", OrdersApi::voidOrder(&_context, QStringLiteral("26")));
    AWAIT_REFUSED("A voided order cannot be refunded.", OrdersApi::refundOrder(&_context, QStringLiteral("26")));
    AWAIT_REFUSED("This order is voided and takes no more payments.",
                  OrdersApi::addPayment(&_context, QStringLiteral("26"), 1, QStringLiteral("Cash"), {}, {}));

    AWAIT_REFUSED("Only today's orders can be voided; refund this order instead.",
                  OrdersApi::voidOrder(&_context, QStringLiteral("24")));
    // The refused void left order 24 as it was, so it can still be refunded.
    AWAIT_OK(refunded, OrdersApi::refundOrder(&_context, QStringLiteral("24")));
    QCOMPARE(text(refunded.status), QStringLiteral("Refunded"));
    AWAIT_REFUSED("This order has already been refunded.", OrdersApi::refundOrder(&_context, QStringLiteral("24")));
    AWAIT_REFUSED("A refunded order cannot be voided.", OrdersApi::voidOrder(&_context, QStringLiteral("24")));
    AWAIT_REFUSED("Orders older than 7 days cannot be refunded.", OrdersApi::refundOrder(&_context, QStringLiteral("1")));
    // The other store's order is not found through this one.
    AWAIT_REFUSED("Order not found.", OrdersApi::getOrderById(&_context, QStringLiteral("30")));

    QCOMPARE(totalOf(listBody(Json{{"status", "Voided"}})), voidedBefore + 1);
    // Only order 26 leaves today's paid orders. The refund of order 24 does not touch this count,
    // as that order is from an earlier day.
    QCOMPARE(totalOf(listBody(Json{{"status", "Paid"}, {"today_only", true}})), paidTodayBefore - 1);
  }

  // A sale made at the counter reads as the seeded ones do, with its payment; voiding it puts
  // its stock back (seeded history took none).
  void counterSaleReadsLikeASeededOne() {
    const double before = stockOf(1);
    // Ids run on across both stores, so the next one is the sum of the two totals plus one. Voided
    // and refunded orders remain in those totals.
    const qint64 ordersBefore =
        totalOf(listBody(Json::object())) +
        _server.call("POST", QStringLiteral("/admin/2/orders/search"), listBody(Json::object())).data()["total"].get<qint64>();
    const ServerJson sale = {{"payment_method", "Cash"}, {"amount_paid", 100},
                             {"items", ServerJson::array({ServerJson{{"variant_id", 1}, {"quantity", 2}}})}};
    const auto sold = _server.call("POST", QStringLiteral("/admin/1/counter/orders"), sale);
    QCOMPARE(sold.status, 201);
    QCOMPARE(stockOf(1), before - 2);
    const QString id = QString::number(sold.data()["order"]["id"].get<int>());
    // Numbered after the year of seeded orders of both stores, as the next of them.
    QCOMPARE(id.toLongLong(), ordersBefore + 1);
    AWAIT_OK(order, OrdersApi::getOrderById(&_context, id));
    QCOMPARE(text(order.status), QStringLiteral("Paid"));
    // The id padded with zeros to six digits: 1234 would read ORD-001234. The fixed width lets
    // references sort as text in the order of their numbers.
    QCOMPARE(text(order.reference), QStringLiteral("ORD-%1").arg(id.toLongLong(), 6, 10, QLatin1Char('0')));
    // 100 handed over for two items at 30 each gives 40 back; the payment recorded is the 60 kept,
    // not the 100.
    QCOMPARE(amount(order.changeAmount), 40.0);
    AWAIT_OK(payments, OrdersApi::getPayments(&_context, id));
    QCOMPARE(payments.size(), qsizetype(1));
    QCOMPARE(payments.front().amount, 60.0);
    QCOMPARE(referencesOf(search(listBody(Json{{"today_only", true}}))).first(), text(order.reference));

    AWAIT_OK(voided, OrdersApi::voidOrder(&_context, id));
    QCOMPARE(text(voided.status), QStringLiteral("Voided"));
    QCOMPARE(stockOf(1), before);

    // Nothing is paid, but the credit flag lets the sale go through, and the order starts as
    // unpaid.
    const ServerJson credit = {{"payment_method", "Cash"}, {"amount_paid", 0}, {"is_credit", true},
                               {"items", ServerJson::array({ServerJson{{"variant_id", 1}, {"quantity", 1}}})}};
    const auto owed = _server.call("POST", QStringLiteral("/admin/1/counter/orders"), credit);
    QCOMPARE(owed.data()["order"]["status"], ServerJson("Unpaid"));
  }
};

TAVORO_TEST_GUILESS_MAIN(DemoServerOrdersTest)
#include "tst_demo_server_orders.moc"
