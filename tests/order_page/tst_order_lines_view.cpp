// The order's painted lines in each page's look (the store's order, a customer's order), in a
// shown window: what a row answers (automation id, accessible text with the look's badge), the
// list's name and focus, its height against its rows as the width changes (a long name wraps on
// two lines in the store's look, stays on one in the customer's), and what it tells a skeleton.
#include "screens/admin/order_page/order_lines_view.h"

#include "test_registry.h"

#include <QTest>
#include <QVBoxLayout>

using namespace tavoro;

Q_DECLARE_METATYPE(OrderLinesLook)

namespace {

std::vector<OrderLine> orderLinesFixture() {
  return {{QStringLiteral("Latte"), QStringLiteral("2 pcs × 150.00"), QStringLiteral("300.00"), false},
          {QStringLiteral("Arabica Beans Single Origin Medium Roast Whole Bean"), QStringLiteral("1 × 90.00"),
           QStringLiteral("90.00"), true}};
}

}  // namespace

class TstOrderLinesView : public QObject {
  Q_OBJECT

 private slots:
  void looks_data() {
    QTest::addColumn<OrderLinesLook>("look");
    QTest::addColumn<QString>("listName");
    QTest::addColumn<QString>("rowId");
    QTest::addColumn<QString>("badge");
    QTest::addColumn<bool>("wraps");
    QTest::addColumn<bool>("focusable");
    QTest::newRow("store order") << OrderLinesLook::storeOrder() << "order_items_list" << "order_item_row_1"
                                 << "Returned" << true << false;
    QTest::newRow("customer order") << OrderLinesLook::customerOrder() << "customer_order_lines"
                                    << "customer_order_line_1" << "RETURNED" << false << true;
  }

  void looks() {
    QFETCH(OrderLinesLook, look);
    QFETCH(QString, listName);
    QFETCH(QString, rowId);
    QFETCH(QString, badge);
    QFETCH(bool, wraps);
    QFETCH(bool, focusable);
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* view = new OrderLinesView(look);
    column->addWidget(view);
    column->addStretch(1);
    window.resize(700, 500);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    view->setLines(orderLinesFixture());

    QCOMPARE(view->objectName(), listName);
    QCOMPARE(view->focusPolicy() != Qt::NoFocus, focusable);
    const QModelIndex returned = view->model()->index(1, 0);
    QCOMPARE(returned.data(OrderLinesModel::identifierRole).toString(), rowId);
    QCOMPARE(returned.data(Qt::AccessibleTextRole).toString(),
             QStringLiteral("Arabica Beans Single Origin Medium Roast Whole Bean, ") + badge +
                 QStringLiteral(", 1 × 90.00, 90.00"));
    QVERIFY(!view->model()->index(0, 0).data(Qt::AccessibleTextRole).toString().contains(badge));

    // As tall as its rows; narrower, the long name takes a second line only where the look allows.
    const auto rowsHeight = [view] { return view->rowHeight(0, view->viewport()->width()) + view->rowHeight(1, view->viewport()->width()); };
    QTRY_COMPARE(view->height(), rowsHeight());
    const int wide = view->height();
    QCOMPARE(view->rowHeight(0, view->viewport()->width()), view->rowHeight(1, view->viewport()->width()));
    window.resize(220, 500);
    QTRY_VERIFY(view->viewport()->width() < 220);
    QTRY_COMPARE(view->height(), rowsHeight());
    QCOMPARE(view->height() > wide, wraps);

    // Under a skeleton: three bones a row (name, quantity line, amount), inside the list.
    const QList<QRectF> bones = view->skeletonTextRects();
    QCOMPARE(bones.size(), 6);
    for (const QRectF& bone : bones) QVERIFY(QRectF(view->rect()).contains(bone));
    view->setSkeletonTextsHidden(true);
    QVERIFY(view->textsHidden());
  }
};

TAVORO_TEST_MAIN(TstOrderLinesView)
#include "tst_order_lines_view.moc"
