// The customer register's calls made by the client's own CustomersController and CustomersApi
// against the built demo server: the list's keyword, membership filter, sort and pages over the
// seeded customers; a created customer found by the search; one customer read with its figures;
// its report for a year and a month, matched against its orders as the orders tab lists them; and
// the membership tabs with the member QR e-mail.
#include <QtTest>

#include <algorithm>

#include "app/services/user_messages.h"
#include "auth_test_env.h"
#include "demo_client_session.h"
#include "demo_server_process.h"
#include "screens/admin/customers/customers_api.h"
#include "screens/admin/customers/customers_controller.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "test_registry.h"

using namespace tavoro;
using namespace tavoro::test;

namespace {

bool registerMember(const Customer& customer) {
  return customer.isMember.value_or(false) || customer.activeSubscriptions.value_or(0) > 0;
}

QString customerText(const std::optional<QString>& value) { return value.value_or(QString()); }

bool orderCancelled(const Order& order) {
  const QString status = customerText(order.status);
  return status == QStringLiteral("Voided") || status == QStringLiteral("Refunded");
}

}  // namespace

class DemoServerCustomersTest : public QObject {
  Q_OBJECT

 private:
  DemoServerProcess _server;
  std::unique_ptr<AuthTestEnv> _env;
  QObject _context;
  QStringList _toasts;

  QList<Customer> everyone() {
    auto page = awaitTask(CustomersApi::searchCustomers(&_context, Json{{"limit", 200}}));
    return page.finished && !page.error ? page.value->data.value_or(QList<Customer>{}) : QList<Customer>{};
  }

  // The customer's orders as the orders tab asks for them.
  QList<Order> ordersOf(const QString& customerId) {
    const Json body{{"page", 1}, {"limit", 100}, {"keyword", ""}, {"sort_by", "id"}, {"order_by", "DESC"}};
    auto page = awaitTask(CustomersApi::searchCustomerOrders(&_context, customerId, body));
    return page.finished && !page.error ? page.value->data.value_or(QList<Order>{}) : QList<Order>{};
  }

 private slots:
  void initTestCase() {
    const QString failure = startSignedInClient(_server, _env, _toasts);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
  }
  void cleanupTestCase() {
    stopSignedInClient(_env);
  }
  void init() { _toasts.clear(); }

  // The list as the screen drives it: by name A to Z at first, the membership filter splitting
  // the register (a member by flag or by an active subscription), the keyword over name, code,
  // e-mail and phone, a chosen sort, and the pages to the last one.
  void listKeywordFilterSortAndPages() {
    const QList<Customer> all = everyone();
    QVERIFY(all.size() >= 30);
    CustomersController list;
    QObject* c = &_context;

    QVERIFY(awaitTask(list.load(c, std::nullopt, true)).finished);
    QVERIFY2(!list.errorMessage(), qPrintable(customerText(list.errorMessage())));
    QCOMPARE(list.total(), qint64(all.size()));
    QCOMPARE(list.items().size(), 20);
    for (qsizetype i = 1; i < list.items().size(); ++i)
      QVERIFY(customerText(list.items()[i - 1].name).toLower() <= customerText(list.items()[i].name).toLower());
    while (list.page() < list.lastPage()) QVERIFY(awaitTask(list.loadMore(c)).finished);
    QCOMPARE(list.items().size(), all.size());

    qint64 split = 0;
    for (const auto& [choice, member] : {std::pair{CustomersController::kMemberChoice, true},
                                         std::pair{CustomersController::kNonMemberChoice, false}}) {
      QVERIFY(awaitTask(list.load(c, CustomersController::membershipFilters(choice, true), true)).finished);
      QVERIFY(list.total() > 0);
      for (const Customer& customer : list.items()) QCOMPARE(registerMember(customer), member);
      split += list.total();
    }
    QCOMPARE(split, qint64(all.size()));
    QVERIFY(std::any_of(all.begin(), all.end(), [](const Customer& customer) {
      return !customer.isMember.value_or(false) && customer.activeSubscriptions.value_or(0) > 0;
    }));

    struct Case {
      const char* keyword;
      const char* name;
    };
    QVERIFY(awaitTask(list.load(c, Json::object(), true)).finished);
    for (const Case& wanted : {Case{"fernandez", "Lucia Fernandez"}, Case{"C00000007", "Carla Mendoza"},
                               Case{"diego.ramos@", "Diego Ramos"}, Case{"555 0118", "Marco Bautista"}}) {
      QVERIFY(awaitTask(list.search(c, QString::fromLatin1(wanted.keyword))).finished);
      QCOMPARE(list.items().size(), 1);
      QCOMPARE(customerText(list.items().first().name), QString::fromLatin1(wanted.name));
    }

    QVERIFY(awaitTask(list.search(c, QString())).finished);
    QVERIFY(awaitTask(list.changeLimit(c, 50)).finished);
    QVERIFY(awaitTask(list.applySort(c, QStringLiteral("email"), false)).finished);
    QCOMPARE(list.items().size(), all.size());
    for (qsizetype i = 1; i < list.items().size(); ++i)
      QVERIFY(customerText(list.items()[i - 1].email).toLower() >= customerText(list.items()[i].email).toLower());
    QVERIFY(_toasts.isEmpty());
  }

  // A created customer has a code of its id, no figures yet, and the search finds it; a taken
  // e-mail and a blank name are refused, the refusal toasted.
  void createdCustomerIsFoundBySearch() {
    AWAIT_OK(created, CustomersApi::createCustomer(&_context, QStringLiteral("  Noor Haddad "),
                                                   QStringLiteral("noor.haddad@example.com"), QStringLiteral("+63 917 555 0190")));
    QVERIFY(created);
    QCOMPARE(customerText(created->name), QStringLiteral("Noor Haddad"));
    QCOMPARE(customerText(created->code), QStringLiteral("C%1").arg(created->id.toText(), 8, QLatin1Char('0')));
    QCOMPARE(created->totalOrders, std::optional<qint64>(0));
    QCOMPARE(created->totalSpent, std::optional<double>(0));
    QVERIFY(!registerMember(*created));
    QCOMPARE(_toasts, QStringList{"Customer created successfully."});

    AWAIT_OK(found, CustomersApi::searchCustomers(&_context, Json{{"keyword", "haddad"}}));
    QCOMPARE(found.total, qint64(1));
    QCOMPARE(found.data->first().id, created->id);

    for (const auto& [name, email, refusal] :
         {std::tuple{"Noor Again", "NOOR.haddad@example.com", "The email has already been taken."},
          std::tuple{"   ", "someone@example.com", "The name field is required."}}) {
      _toasts.clear();
      auto refused = awaitTask(CustomersApi::createCustomer(&_context, QString::fromLatin1(name), QString::fromLatin1(email)));
      QVERIFY(refused.finished);
      QCOMPARE(thrownMessage(refused.error), QString::fromLatin1(refusal));
      QCOMPARE(_toasts, QStringList{QString::fromLatin1(refusal)});
    }
  }

  // One customer read whole: the profile, and figures that agree with its orders (the cancelled
  // ones not counted); a change of one field is kept; an unknown one is not found.
  void oneCustomerReadWithItsFigures() {
    AWAIT_OK(ana, CustomersApi::getCustomerById(&_context, QStringLiteral("5")));
    QVERIFY(ana);
    QCOMPARE(customerText(ana->name), QStringLiteral("Ana Villanueva"));
    QVERIFY(ana->orvel && ana->orvel->avatarUrl);
    const QList<Order> orders = ordersOf(QStringLiteral("5"));
    QVERIFY(std::any_of(orders.begin(), orders.end(), orderCancelled));
    qint64 kept = 0;
    double spent = 0;
    for (const Order& order : orders) {
      QCOMPARE(customerText(order.customerId), QStringLiteral("5"));
      if (orderCancelled(order)) continue;
      ++kept;
      spent += order.total.value_or(0);
    }
    QVERIFY(kept > 0);
    QCOMPARE(ana->totalOrders, std::optional<qint64>(kept));
    QCOMPARE(qRound64(ana->totalSpent.value_or(-1) * 100), qRound64(spent * 100));

    AWAIT_OK(changed, CustomersApi::patchCustomer(&_context, QStringLiteral("5"), Json{{"note", "Prefers mornings"}}));
    QVERIFY(changed);
    AWAIT_OK(again, CustomersApi::getCustomerById(&_context, QStringLiteral("5")));
    QCOMPARE(customerText(again->note), QStringLiteral("Prefers mornings"));

    _toasts.clear();
    auto missing = awaitTask(CustomersApi::getCustomerById(&_context, QStringLiteral("999")));
    QVERIFY(missing.finished);
    QCOMPARE(thrownMessage(missing.error), QStringLiteral("Customer not found."));
  }

  // The report of this year and of this month agrees with the orders of that period: every
  // order counted, the cancelled ones apart, the spending by month adding up to the total.
  void reportOfTheYearAndTheMonth() {
    const QDate today = QDateTime::currentDateTimeUtc().date();
    const QList<Order> orders = ordersOf(QStringLiteral("5"));
    for (const std::optional<int>& month : {std::optional<int>(), std::optional<int>(today.month())}) {
      AWAIT_OK(report, CustomersApi::getCustomerReport(&_context, QStringLiteral("5"), today.year(), month));
      QVERIFY(report);
      qint64 placed = 0, cancelled = 0;
      double spent = 0;
      for (const Order& order : orders) {
        const QDate day = order.createdAt->toUTC().date();
        if (day.year() != today.year() || (month && day.month() != *month)) continue;
        ++placed;
        if (orderCancelled(order)) ++cancelled;
        else spent += order.total.value_or(0);
      }
      QCOMPARE(report->totalOrders, placed);
      QCOMPARE(report->cancelledOrders, cancelled);
      QCOMPARE(qRound64(report->totalSpent * 100), qRound64(spent * 100));
      QCOMPARE(report->monthlySpending.size(), month ? 1 : 12);
      double monthly = 0;
      for (const auto& entry : report->monthlySpending) monthly += entry.amount;
      QCOMPARE(qRound64(monthly * 100), qRound64(spent * 100));
      QCOMPARE(report->topProducts.isEmpty(), spent == 0);
    }
    auto refused = awaitTask(CustomersApi::getCustomerReport(&_context, QStringLiteral("5"), today.year(), 13));
    QVERIFY(refused.finished);
    QCOMPARE(thrownMessage(refused.error), QStringLiteral("The month must be a whole number from 1 to 12."));
  }

  // The membership tabs read by the client's models, the member QR e-mail sent to a member and
  // refused without an e-mail, and one of the customer's orders through its own path.
  void membershipTabsQrAndTheCustomersOrder() {
    const Json body{{"page", 1}, {"limit", 20}, {"keyword", ""}, {"sort_by", "created_at"}, {"order_by", "DESC"}};
    AWAIT_OK(subscriptions, CustomersApi::searchCustomerSubscriptions(&_context, QStringLiteral("1"), body));
    QCOMPARE(subscriptions.total, qint64(2));
    QCOMPARE(customerText(subscriptions.data->first().status), QStringLiteral("Active"));
    QVERIFY(subscriptions.data->first().plan && subscriptions.data->first().expiresAt);
    AWAIT_OK(attendance, CustomersApi::searchCustomerAttendance(&_context, QStringLiteral("1"),
                                                                Json{{"sort_by", "attended_at"}, {"order_by", "DESC"}}));
    QVERIFY(attendance.total > 0);
    const MemberAttendance& latest = attendance.data->first();
    QVERIFY(latest.store && latest.subscription && latest.recordedBy && latest.hasActiveSubscription);

    AWAIT_OK(sent, CustomersApi::resendMemberQr(&_context, QStringLiteral("5")));
    QVERIFY(sent);
    auto refused = awaitTask(CustomersApi::resendMemberQr(&_context, QStringLiteral("7")));
    QVERIFY(refused.finished);
    QCOMPARE(thrownMessage(refused.error), QStringLiteral("The customer has no email address."));

    const QList<Order> orders = ordersOf(QStringLiteral("5"));
    QVERIFY(!orders.isEmpty());
    AWAIT_OK(order, CustomersApi::getCustomerOrder(&_context, QStringLiteral("5"), orders.first().id.toText()));
    QVERIFY(order);
    QCOMPARE(order->reference, orders.first().reference);
    auto other = awaitTask(CustomersApi::getCustomerOrder(&_context, QStringLiteral("8"), orders.first().id.toText()));
    QVERIFY(other.finished);
    QCOMPARE(thrownMessage(other.error), QStringLiteral("Order not found."));
  }
};

TAVORO_TEST_MAIN(DemoServerCustomersTest)
#include "tst_demo_server_customers.moc"
