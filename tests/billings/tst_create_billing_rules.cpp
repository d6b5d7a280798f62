// The create-invoice page's pure rules: the line amount and the total, the row's detail text, the
// editor's start texts and the create request made of the page's state.
#include "screens/admin/billings/create_billing/create_billing_rules.h"

#include "create_billing_test_env.h"
#include "test_registry.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace tavoro;

namespace {

BillingItem billingRulesLine(double price, double quantity, double discount = 0, double tax = 0) {
  return tavoro::test::createBillingTestLine(QStringLiteral("Line"), price, quantity, discount, tax);
}

}  // namespace

class TstCreateBillingRules : public QObject {
  Q_OBJECT

 private slots:
  void lineAmounts_data() {
    QTest::addColumn<double>("price");
    QTest::addColumn<double>("quantity");
    QTest::addColumn<double>("discount");
    QTest::addColumn<double>("tax");
    QTest::addColumn<double>("amount");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("10 × 3 − 5 + 2") << 10.0 << 3.0 << 5.0 << 2.0 << 27.0;
    QTest::newRow("discount equals the gross") << 4.0 << 2.5 << 10.0 << 0.0 << 0.0;
    QTest::newRow("below 0") << 1.0 << 1.0 << 3.0 << 0.5 << 0.0;
    QTest::newRow("not a number") << nan << 1.0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("half a unit, not rounded") << 0.333 << 0.5 << 0.0 << 0.0 << 0.1665;
  }
  void lineAmounts() {
    QFETCH(double, price);
    QFETCH(double, quantity);
    QFETCH(double, discount);
    QFETCH(double, tax);
    QFETCH(double, amount);
    QCOMPARE(billingLineAmount(billingRulesLine(price, quantity, discount, tax)), amount);
  }

  // The total sums the line amounts: a line that comes to nothing adds nothing.
  void totalSumsTheLineAmounts() {
    QCOMPARE(billingLinesTotal({}), 0.0);
    QCOMPARE(billingLinesTotal({billingRulesLine(10, 3, 5, 2), billingRulesLine(4, 2.5, 10)}), 27.0);
    QCOMPARE(billingLinesTotal({billingRulesLine(10, 3, 5, 2), billingRulesLine(1, 1, 9)}), 27.0);
  }

  // The money figures keep their symbol on their line (a no-break space).
  void rowDetail() {
    const auto unbroken = [](QString text) { return text.replace(QStringLiteral("₱ "), QStringLiteral("₱\u00A0")); };
    QCOMPARE(billingLineDetail(billingRulesLine(10, 3, 5, 2)), unbroken(QStringLiteral("3 × ₱ 10.00 − ₱ 5.00 + ₱ 2.00 tax")));
    QCOMPARE(billingLineDetail(billingRulesLine(1250, 0.5)), unbroken(QStringLiteral("0.50 × ₱ 1,250.00")));
  }

  void editorStartTexts() {
    QCOMPARE(billingQuantityInputText(2), QStringLiteral("2.0"));
    QCOMPARE(billingQuantityInputText(2.5), QStringLiteral("2.5"));
    QCOMPARE(billingQuantityInputText(0.125), QStringLiteral("0.125"));
    QCOMPARE(billingMoneyInputText(10), QStringLiteral("10.00"));
    QCOMPARE(billingMoneyInputText(0.125), QStringLiteral("0.125"));  // reopened as stored, not 0.13
    QCOMPARE(billingOptionalMoneyInputText(0), QString());
    QCOMPARE(billingOptionalMoneyInputText(0.5), QStringLiteral("0.50"));
  }

  // 0.7 × 3 is 2.0999… in binary: a discount of 2.10 is the whole line, not more.
  void discountEqualToAnUnevenGrossPasses() {
    QCOMPARE(billingDiscountError(QStringLiteral("2.10"), QStringLiteral("0.7"), QStringLiteral("3")), std::nullopt);
    QCOMPARE(billingDiscountError(QStringLiteral("2.11"), QStringLiteral("0.7"), QStringLiteral("3")),
             std::optional<QString>(QStringLiteral("Discount is larger than the line total")));
  }

  // The days go as shown; blank notes are left out, others trimmed.
  void requestFromTheForm() {
    CreateBillingForm form;
    form.customer = BillingCustomerOption{QStringLiteral("31"), QStringLiteral("Ana"), std::nullopt};
    form.invoiceDate = QDate(2025, 1, 6);
    form.notes = QStringLiteral(" \n\t ");
    form.issue = false;
    form.lines = {billingRulesLine(10, 3)};
    CreateBillingRequest request = createBillingRequest(form);
    QCOMPARE(request.customerId, QStringLiteral("31"));
    QCOMPARE(request.invoiceDate, std::optional<QString>(QStringLiteral("2025-01-06")));
    QCOMPARE(request.dueDate, std::nullopt);
    QCOMPARE(request.notes, std::nullopt);
    QVERIFY(!request.issue);
    QCOMPARE(request.items.size(), std::size_t(1));

    form.dueDate = QDate(2024, 12, 31);
    form.notes = QStringLiteral("  Net 30 ");
    request = createBillingRequest(form);
    QCOMPARE(request.dueDate, std::optional<QString>(QStringLiteral("2024-12-31")));
    QCOMPARE(request.notes, std::optional<QString>(QStringLiteral("Net 30")));
  }
};

TAVORO_TEST_MAIN(TstCreateBillingRules)
#include "tst_create_billing_rules.moc"
