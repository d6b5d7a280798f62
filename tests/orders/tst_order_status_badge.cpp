// The order status pill: the display form of the word in the order's tone, regular and filled.
#include "screens/admin/orders/widgets/order_status_badge.h"

#include "shared/models/json.h"
#include "test_registry.h"

#include <QTest>

#include <memory>

using namespace tavoro;

// Builds the status pill from a given word and tone and from orders read out of JSON, and checks
// that either way shows the display form of the word in the matching tone.
class TstOrderStatusBadge : public QObject {
  Q_OBJECT

 private slots:
  void showsTheDisplayWordInItsTone() {
    const OrderStatusBadge given(QStringLiteral("partially_paid"), StatusTone::warning);
    QCOMPARE(given.label(), QStringLiteral("Partially Paid"));
    QCOMPARE(given.tone(), StatusTone::warning);
    QCOMPARE(given.pillSize(), StatusPillSize::regular);
    QVERIFY(!given.isOutlined());

    // No parent is passed, so the unique_ptr owns the badge that forOrder returns as a raw
    // pointer.
    std::unique_ptr<OrderStatusBadge> paid(OrderStatusBadge::forOrder(Order::fromJson(Json{{"id", 1}, {"status", "PAID"}})));
    QCOMPARE(paid->label(), QStringLiteral("Paid"));
    QCOMPARE(paid->tone(), StatusTone::success);
    // A blank status still gives a readable pill, not an empty one.
    std::unique_ptr<OrderStatusBadge> blank(OrderStatusBadge::forOrder(Order::fromJson(Json{{"id", 2}, {"status", " "}})));
    QCOMPARE(blank->label(), QStringLiteral("Unknown"));
    QCOMPARE(blank->tone(), StatusTone::neutral);
  }
};

TAVORO_TEST_MAIN(TstOrderStatusBadge)
#include "tst_order_status_badge.moc"
