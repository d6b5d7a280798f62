// The order page's payment cards in each page's look (the store's order, a customer's order, an
// invoice), in a shown window: what a row answers (automation id, texts, accessible name), the
// list's name and height, and what a click and Enter do — open the card (store order) or ask to
// remove its payment, never while its removal runs (the others).
#include "screens/admin/order_page/payment_cards.h"

#include "shared/helpers/format_helper.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QTest>

using namespace tavoro;

Q_DECLARE_METATYPE(PaymentCardLook)

namespace {

OrderPayment paymentCardsFixture(const QString& id, std::optional<QString> method, std::optional<QString> reference,
                                 double amount) {
  OrderPayment payment;
  payment.id = Id::ofText(id);
  payment.paymentMethod = std::move(method);
  payment.referenceNumber = std::move(reference);
  payment.amount = amount;
  payment.paidAt = QDateTime(QDate(2025, 3, 5), QTime(9, 30));
  return payment;
}

}  // namespace

class TstPaymentCards : public QObject {
  Q_OBJECT

 private slots:
  void looks_data() {
    QTest::addColumn<PaymentCardLook>("look");
    QTest::addColumn<QString>("listName");
    QTest::addColumn<QString>("idPrefix");
    QTest::addColumn<int>("rowHeight");
    QTest::addColumn<bool>("removes");
    QTest::newRow("store order") << PaymentCardLook::storeOrder() << "order_payments_list" << "order_payment_card_"
                                 << 88 << false;
    QTest::newRow("customer order") << PaymentCardLook::customerOrder() << "customer_order_payments_list"
                                    << "customer_order_payment_card_" << 92 << true;
    QTest::newRow("invoice") << PaymentCardLook::invoice() << "billing_payments_list" << "billing_payment_card_" << 76
                             << true;
  }

  void looks() {
    QFETCH(PaymentCardLook, look);
    QFETCH(QString, listName);
    QFETCH(QString, idPrefix);
    QFETCH(int, rowHeight);
    QFETCH(bool, removes);

    QWidget window;
    window.resize(420, 400);
    auto* list = new PaymentCardListView(look, &window);
    list->setGeometry(0, 0, 420, 2 * rowHeight);
    list->cardModel()->setCards({paymentCardOf(paymentCardsFixture("p1", QStringLiteral(" GCash "),
                                                                   QStringLiteral(" GC-1 "), 150)),
                                 paymentCardOf(paymentCardsFixture("p2", QStringLiteral("  "), std::nullopt, 49.5))});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QCOMPARE(list->objectName(), listName);
    QCOMPARE(list->height(), 2 * rowHeight + 2 * list->frameWidth());
    const QModelIndex first = list->model()->index(0, 0);
    const QModelIndex second = list->model()->index(1, 0);
    QCOMPARE(first.data(ListRoles::automationId).toString(), idPrefix + "p1");
    QCOMPARE(first.data(Qt::AccessibleTextRole).toString(),
             QStringLiteral("GCash, ") + FormatHelper::dateTime(QDateTime(QDate(2025, 3, 5), QTime(9, 30))) +
                 QStringLiteral(", Ref GC-1, ") + FormatHelper::currency(150));
    QCOMPARE(second.data(PaymentCardModel::methodRole).toString(), QStringLiteral("\u2014"));
    QCOMPARE(second.data(PaymentCardModel::referenceRole).toString(), QString());

    QSignalSpy removals(list, &PaymentCardListView::removeRequested);
    QSignalSpy clicks(list, &QAbstractItemView::clicked);
    const QPoint onButton = PaymentCardDelegate::removeButton(list->visualRect(second)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, onButton);
    if (!removes) {
      // The whole card is one tap target; Enter opens the current card the same way.
      QCOMPARE(removals.count(), 0);
      QCOMPARE(clicks.count(), 1);
      QCOMPARE(clicks.at(0).at(0).toModelIndex().row(), 1);
      list->setFocus();
      list->setCurrentIndex(first);
      QTest::keyClick(list, Qt::Key_Return);
      QCOMPARE(clicks.count(), 2);
      QCOMPARE(removals.count(), 0);
      return;
    }
    QCOMPARE(removals.count(), 1);
    QCOMPARE(removals.at(0).at(0).toInt(), 1);
    // A click beside the button does nothing.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(second).topLeft() + QPoint(40, 30));
    QCOMPARE(removals.count(), 1);
    // While the second payment's removal runs, its ring turns and takes neither click nor Enter.
    list->cardModel()->setRemoving({QStringLiteral("p2")});
    QVERIFY(second.data(PaymentCardModel::removingRole).toBool());
    QVERIFY(!first.data(PaymentCardModel::removingRole).toBool());
    QVERIFY(list->isSpinning());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, onButton);
    list->setFocus();
    list->setCurrentIndex(second);
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(removals.count(), 1);
    // Enter on the other card asks for its removal.
    list->setCurrentIndex(first);
    QTest::keyClick(list, Qt::Key_Space);
    QCOMPARE(removals.count(), 2);
    QCOMPARE(removals.at(1).at(0).toInt(), 0);
    list->cardModel()->setRemoving({});
    QVERIFY(!list->isSpinning());
  }
};

TAVORO_TEST_MAIN(TstPaymentCards)
#include "tst_payment_cards.moc"
