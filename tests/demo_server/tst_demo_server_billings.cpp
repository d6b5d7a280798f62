// The invoices' calls made by the client's own BillingsApi against the built demo server: the
// list newest first, its two status filters (overdue worked out from the due date), keyword and
// sort; the customer picker's search; an invoice created as a draft, issued, read and cancelled,
// with its amounts worked out from its lines; the refusals, toasted; payments added and removed;
// and an order's invoice.
#include <QtTest>

#include <algorithm>
#include <functional>

#include "demo_client_session.h"
#include "screens/admin/billings/billings_api.h"
#include "screens/admin/orders/orders_api.h"
#include "test_registry.h"

using namespace tavoro;
using namespace tavoro::test;

namespace {

Json billingListBody(Json filters, const char* sortBy = "invoice_date", const char* orderBy = "DESC", const char* keyword = "") {
  return Json{{"keyword", keyword}, {"page", 1},          {"limit", 50},
              {"sort_by", sortBy},  {"order_by", orderBy}, {"filters", std::move(filters)}};
}

QString billingText(const std::optional<QString>& value) { return value.value_or(QString()); }

}  // namespace

class DemoServerBillingsTest : public QObject {
  Q_OBJECT

 private:
  DemoServerProcess _server;
  std::unique_ptr<AuthTestEnv> _env;
  QObject _context;
  QStringList _toasts;

  QList<Billing> listed(Json body) {
    auto page = awaitTask(BillingsApi::search(&_context, std::move(body)));
    return page.finished && !page.error ? page.value->data.value_or(QList<Billing>{}) : QList<Billing>{};
  }

 private slots:
  void initTestCase() {
    const QString failure = startSignedInClient(_server, _env, _toasts);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
  }
  void cleanupTestCase() { stopSignedInClient(_env); }
  void init() { _toasts.clear(); }

  // The seeded invoices of Demo Store newest first, every status word one the list knows; each
  // filter keeps only its rows; the keyword finds an invoice by its customer; a chosen sort holds.
  void listFiltersKeywordAndSort() {
    const QList<Billing> all = listed(billingListBody(Json::object()));
    QVERIFY(all.size() >= 8);
    for (qsizetype i = 1; i < all.size(); ++i) QVERIFY(*all[i - 1].invoiceDate >= *all[i].invoiceDate);
    const QStringList statuses{kBillingStatusDraft, kBillingStatusIssued, kBillingStatusCancelled};
    const QStringList payments{kBillingPaymentUnpaid, kBillingPaymentPartiallyPaid, kBillingPaymentPaid,
                               kBillingPaymentOverdue};
    for (const Billing& billing : all) {
      QVERIFY2(statuses.contains(billing.status), qPrintable(billing.status));
      QVERIFY2(payments.contains(billing.paymentStatus), qPrintable(billing.paymentStatus));
      QCOMPARE(billing.balance, std::max(0.0, billing.total - billing.paid));
      QCOMPARE(billing.invoiceNumber.has_value(), !billing.isDraft());
    }

    const QList<Billing> overdue = listed(billingListBody(Json{{"payment_status", "Overdue"}}));
    QVERIFY(!overdue.isEmpty());
    for (const Billing& billing : overdue) {
      QCOMPARE(billing.status, kBillingStatusIssued);
      QVERIFY(billing.balance > 0);
      QVERIFY(billing.dueDate && billing.dueDate->date() < QDate::currentDate());
    }
    const QList<Billing> drafts = listed(billingListBody(Json{{"status", "Draft"}, {"payment_status", "Unpaid"}}));
    QVERIFY(!drafts.isEmpty());
    for (const Billing& billing : drafts) QVERIFY(billing.isDraft() && billing.paymentStatus == kBillingPaymentUnpaid);

    const QList<Billing> sams = listed(billingListBody(Json::object(), "invoice_date", "DESC", "okafor"));
    QVERIFY(!sams.isEmpty());
    for (const Billing& billing : sams) QCOMPARE(billing.displayCustomer(), QStringLiteral("Sam Okafor"));

    const QList<Billing> byTotal = listed(billingListBody(Json::object(), "total", "ASC"));
    QCOMPARE(byTotal.size(), all.size());
    for (qsizetype i = 1; i < byTotal.size(); ++i) QVERIFY(byTotal[i - 1].total <= byTotal[i].total);
    QVERIFY(_toasts.isEmpty());
  }

  // A draft for a picked customer: its figures from the line (10 × 3 − 5 + 2), the dates as sent
  // (a due date before the invoice date too); issuing numbers it, reading it gives the same,
  // cancelling it is kept and a second cancel is refused. Bad creates are refused, toasted.
  void createdDraftIsIssuedReadAndCancelled() {
    AWAIT_OK(customers, BillingsApi::searchCustomers(&_context, QStringLiteral("priya")));
    QCOMPARE(customers.size(), 1);
    QCOMPARE(customers.first().name, QStringLiteral("Priya Nair"));

    BillingItem line;
    line.description = QStringLiteral("Consulting fee");
    line.unitPrice = 10;
    line.quantity = 3;
    line.discount = 5;
    line.tax = 2;
    AWAIT_OK(draft, BillingsApi::create(&_context, customers.first().id, QStringLiteral("2026-12-19"),
                                        QStringLiteral("2026-12-10"), QStringLiteral("Net 30"), false, {line}));
    QVERIFY(draft && draft->id);
    QCOMPARE(draft->status, kBillingStatusDraft);
    QVERIFY(!draft->invoiceNumber);
    QCOMPARE(draft->invoiceDate->date(), QDate(2026, 12, 19));
    QCOMPARE(draft->dueDate->date(), QDate(2026, 12, 10));
    QCOMPARE(draft->displayCustomer(), QStringLiteral("Priya Nair"));
    QCOMPARE(draft->total, 27.0);
    QCOMPARE(draft->balance, 27.0);
    QCOMPARE(draft->items.size(), std::size_t(1));
    QCOMPARE(draft->items.front().subtotal, 27.0);
    QCOMPARE(billingText(draft->notes), QStringLiteral("Net 30"));

    AWAIT_OK(issued, BillingsApi::issue(&_context, *draft->id));
    QVERIFY(issued && issued->invoiceNumber);
    QVERIFY(issued->invoiceNumber->startsWith(QStringLiteral("INV-")));
    QCOMPARE(issued->status, kBillingStatusIssued);
    QCOMPARE(issued->paymentStatus, kBillingPaymentOverdue);  // due before today, nothing paid
    AWAIT_OK(read, BillingsApi::getById(&_context, *draft->id));
    QVERIFY(read);
    QCOMPARE(read->invoiceNumber, issued->invoiceNumber);
    QCOMPARE(read->total, 27.0);

    AWAIT_OK(cancelled, BillingsApi::cancel(&_context, *draft->id));
    QVERIFY(cancelled);
    QCOMPARE(cancelled->status, kBillingStatusCancelled);
    QCOMPARE(_toasts, (QStringList{"Invoice saved as draft.", "Invoice issued successfully.",
                                   "Invoice cancelled successfully."}));

    // Each call starts only when its turn comes, so each toast is its own.
    const QString customerId = customers.first().id;
    const QString id = *draft->id;
    struct Refusal {
      std::function<QCoro::Task<std::optional<Billing>>()> call;
      const char* message;
    };
    const Refusal refusals[] = {
        {[&] { return BillingsApi::cancel(&_context, id); }, "The invoice is already cancelled."},
        {[&] { return BillingsApi::create(&_context, customerId, std::nullopt, std::nullopt, std::nullopt, true, {}); },
         "The items field is required."},
        {[&] {  // another store's customer
           return BillingsApi::create(&_context, QStringLiteral("4"), std::nullopt, std::nullopt, std::nullopt, true,
                                      {line});
         },
         "The selected customer is invalid."},
    };
    for (const Refusal& refusal : refusals) {
      _toasts.clear();
      auto outcome = awaitTask(refusal.call());
      QVERIFY(outcome.finished);
      QCOMPARE(thrownMessage(outcome.error), QString::fromLatin1(refusal.message));
      QCOMPARE(_toasts, QStringList{QString::fromLatin1(refusal.message)});
    }
  }

  // A seeded partly paid invoice lists its payment; a payment up to the balance settles it, one
  // over the balance and one on a cancelled invoice are refused; removing it brings the balance
  // back.
  void paymentsAddedAndRemoved() {
    AWAIT_OK(before, BillingsApi::getById(&_context, QStringLiteral("4")));
    QVERIFY(before && before->balance > 0);
    AWAIT_OK(seeded, BillingsApi::getPayments(&_context, QStringLiteral("4")));
    QCOMPARE(seeded.size(), 1);
    QCOMPARE(seeded.first().amount, before->paid);
    QVERIFY(seeded.first().paidAt);

    _toasts.clear();
    auto over = awaitTask(BillingsApi::addPayment(&_context, QStringLiteral("4"), before->balance + 1, QStringLiteral("Cash")));
    QVERIFY(over.finished && over.error);
    QVERIFY2(_toasts.value(0).startsWith(QStringLiteral("The amount cannot be more than the balance")), qPrintable(_toasts.value(0)));

    AWAIT_OK(settled, BillingsApi::addPayment(&_context, QStringLiteral("4"), before->balance, QStringLiteral("Card"),
                                              QStringLiteral("REF-77"), QStringLiteral("front desk")));
    QVERIFY(settled);
    QCOMPARE(settled->balance, 0.0);
    QCOMPARE(settled->paymentStatus, kBillingPaymentPaid);
    AWAIT_OK(two, BillingsApi::getPayments(&_context, QStringLiteral("4")));
    QCOMPARE(two.size(), 2);
    QCOMPARE(two.last().methodLabel(), QStringLiteral("Card"));
    QCOMPARE(billingText(two.last().referenceNumber), QStringLiteral("REF-77"));

    AWAIT_OK(reopened, BillingsApi::removePayment(&_context, QStringLiteral("4"), two.last().id));
    QVERIFY(reopened);
    QCOMPARE(reopened->balance, before->balance);
    QCOMPARE(reopened->paymentStatus, before->paymentStatus);

    // Invoice 5 is the seeded cancelled one.
    _toasts.clear();
    auto cancelled = awaitTask(BillingsApi::addPayment(&_context, QStringLiteral("5"), 1, QStringLiteral("Cash")));
    QVERIFY(cancelled.finished && cancelled.error);
    QCOMPARE(_toasts, QStringList{"A cancelled invoice cannot take payments."});
  }

  // An order's invoice is an invoice like the others: numbered, issued, its lines the order's,
  // its total the order's, and it names the order.
  void orderInvoiceIsListed() {
    AWAIT_OK(order, OrdersApi::getOrderById(&_context, QStringLiteral("25")));
    AWAIT_OK(invoiceId, OrdersApi::createBillingFromOrder(&_context, QStringLiteral("25")));
    QVERIFY(invoiceId);
    AWAIT_OK(invoice, BillingsApi::getById(&_context, *invoiceId));
    QVERIFY(invoice && invoice->invoiceNumber);
    QCOMPARE(invoice->status, kBillingStatusIssued);
    QCOMPARE(invoice->orderReference, order.reference);
    QCOMPARE(invoice->items.size(), order.items.value_or(std::vector<OrderItem>{}).size());
    QCOMPARE(invoice->total, order.total.value_or(-1));
    const QList<Billing> found = listed(billingListBody(Json::object(), "invoice_date", "DESC",
                                                        qPrintable(*invoice->invoiceNumber)));
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.first().id, invoice->id);
  }
};

TAVORO_TEST_MAIN(DemoServerBillingsTest)
#include "tst_demo_server_billings.moc"
