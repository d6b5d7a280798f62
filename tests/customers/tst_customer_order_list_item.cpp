// The customer's order card: what it shows for orders with and without their parts (in a company
// zone other than the machine's), where its parts lie, and, through a real QListView, a click on
// the rounded card tapping its order while the margin beside it, a drag and the placeholder rows
// do not; Enter taps the current card.
#include "screens/admin/customers/widgets/customer_order_list_item.h"

#include "shared/helpers/auth_state_view.h"
#include "shared/lists/paginated_list_model.h"
#include "shared/models/json.h"
#include "shared/models/tenancy_models.h"
#include "test_registry.h"

#include <QImage>
#include <QListView>
#include <QTest>

using namespace tavoro;

namespace {

// A signed-in user whose company is in Manila (+08:00).
class CustomerOrderCardZone {
 public:
  CustomerOrderCardZone() : _override([this] { return &_user; }, [] { return QStringList(); }) {
    _user.company = Company{};
    _user.company->timezone = QStringLiteral("Asia/Manila");
  }

 private:
  User _user;
  AuthStateViewOverride _override;
};

const CustomerOrderCardColors kCardColors{QColor(0x1565c0), QColor(0x111111), QColor(0x777777), QColor(0xdddddd)};

Order customerOrder(const char* json) { return Order::fromJson(Json::parse(json)); }

const char* kFullOrder =
    R"({"id": 41, "reference": "DTXN0000000041", "total": 1250.5, "status": "partially_paid",
        "created_at": "2026-03-05T06:05:00Z", "items": [{"id": 1, "name": "Soap"}]})";

}  // namespace

class TstCustomerOrderListItem : public QObject {
  Q_OBJECT

 private slots:
  void cardTexts_data() {
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("items");  // empty: no count line
    QTest::newRow("full, 14:05 in Manila") << kFullOrder << "DTXN0000000041" << "02:05 PM" << "₱ 1,250.50"
                                           << "Partially Paid" << "1 item";
    QTest::newRow("bare: no status, time, total, lines") << R"({"id": 7, "reference": "R-7"})" << "R-7" << ""
                                                         << "₱ 0.00" << "Unknown" << "";
    QTest::newRow("empty lines, blank status and reference")
        << R"({"id": 8, "reference": "  ", "status": " ", "items": []})" << "—" << "" << "₱ 0.00" << "Unknown"
        << "0 items";
    QTest::newRow("several lines, midnight")
        << R"({"id": 9, "status": "Paid", "created_at": "2026-03-04T16:00:00Z", "items": [{"id": 1}, {"id": 2}, {"id": 3}]})"
        << "—" << "12:00 AM" << "₱ 0.00" << "Paid" << "3 items";
  }
  void cardTexts() {
    QFETCH(QString, json);
    QFETCH(QString, reference);
    QFETCH(QString, time);
    QFETCH(QString, total);
    QFETCH(QString, status);
    QFETCH(QString, items);
    CustomerOrderCardZone zone;
    const CustomerOrderCardData card = CustomerOrderCardData::fromOrder(customerOrder(json.toUtf8().constData()));
    QCOMPARE(card.reference, reference);
    QCOMPARE(card.time, time);
    QCOMPARE(card.total, total);
    QCOMPARE(card.statusLabel, status);
    QCOMPARE(card.itemCount.value_or(QString()), items);
    QCOMPARE(card.itemCount.has_value(), !items.isEmpty());
    QVERIFY(!card.placeholder);

    // The laid-out card: the time line and the count line only when there is one.
    const QRect row(0, 40, 390, CustomerOrderListItem::rowHeight(card, {390, 844}));
    const CustomerOrderCardLayout at = CustomerOrderListItem::layout(card, row, {390, 844});
    QCOMPARE(at.card, row.adjusted(16, 6, -16, -6));
    QCOMPARE(at.time.isEmpty(), time.isEmpty());
    QCOMPARE(at.divider.isEmpty(), items.isEmpty());
    QCOMPARE(at.itemCount.isEmpty(), items.isEmpty());
    QCOMPARE(at.referenceText, reference);
    QCOMPARE(at.totalText, total);
    const QRect inner = at.card.adjusted(14, 12, -14, -12);
    for (const QRect& part : {at.reference, at.total, at.pill}) QVERIFY2(inner.contains(part), qPrintable(json));
    QVERIFY(at.reference.right() < at.total.left());
    QCOMPARE(at.total.right(), inner.right());
    QCOMPARE(at.pill.right(), inner.right());
    QCOMPARE(at.pill.top(), at.total.bottom() + 1 + 6);
    if (!time.isEmpty()) QVERIFY(at.time.top() > at.reference.bottom());
    if (!items.isEmpty()) {
      QCOMPARE(at.divider.height(), 16);
      QVERIFY(at.divider.top() >= std::max(at.pill.bottom(), at.reference.bottom()));
      QCOMPARE(at.itemCount.top(), at.divider.bottom() + 1);
      QCOMPARE(at.card.bottom(), at.itemCount.bottom() + 12);
    } else {
      QCOMPARE(at.card.bottom(), std::max(at.pill.bottom(), at.time.isEmpty() ? at.reference.bottom() : at.time.bottom()) + 12);
    }
  }

  // A long reference gives way to the total, which is never cut.
  void narrowCardElidesTheReference() {
    CustomerOrderCardZone zone;
    Order order = customerOrder(kFullOrder);
    order.reference = QStringLiteral("DTXN-2026-03-05-0000000000000000041-STORE-MAIN");
    order.total = 1234567.89;
    const CustomerOrderCardData card = CustomerOrderCardData::fromOrder(order);
    const CustomerOrderCardLayout at = CustomerOrderListItem::layout(card, QRect(0, 0, 280, 100), {280, 600});
    QVERIFY(at.referenceText != card.reference);
    QVERIFY(at.referenceText.endsWith(QChar(0x2026)));
    QCOMPARE(at.totalText, QStringLiteral("₱ 1,234,567.89"));
    QVERIFY(at.reference.right() + 12 < at.total.left());
  }

  void placeholderCard() {
    const CustomerOrderCardData card = CustomerOrderCardData::placeholderCard();
    QVERIFY(card.placeholder);
    QCOMPARE(card.reference, QStringLiteral("DTXN0000000000"));
    QCOMPARE(card.statusLabel, QStringLiteral("Paid"));
    QVERIFY(!card.time.isEmpty());
    QVERIFY(!card.itemCount);
  }

  // Painted through a QListView: the card taps its order; the margins, a drag and placeholders
  // do nothing; Enter taps the current card; rows answer their id and texts.
  void listTapsTheCard() {
    CustomerOrderCardZone zone;
    FixedListController<Order> list;
    list.setItems({customerOrder(kFullOrder), customerOrder(R"({"id": 7, "reference": "R-7"})")});
    CustomerOrderListModel model(&list);
    QListView view;
    view.resize(390, 500);
    view.setModel(&model);
    auto* delegate = new CustomerOrderListDelegate(kCardColors, &view);
    QList<QString> tapped;
    delegate->setOnTap([&](const Order& order) { tapped << order.id.toText(); });
    delegate->setUpView(&view);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.index(0).data(ListRoles::automationId).toString(), QStringLiteral("customer_order_card_41"));
    QCOMPARE(model.index(0).data(Qt::AccessibleTextRole).toString(),
             QStringLiteral("DTXN0000000041, 02:05 PM, ₱ 1,250.50, Partially Paid, 1 item"));
    QCOMPARE(model.index(1).data(Qt::AccessibleTextRole).toString(), QStringLiteral("R-7, ₱ 0.00, Unknown"));
    // The card with lines is taller than the one without.
    QVERIFY(view.visualRect(model.index(0)).height() > view.visualRect(model.index(1)).height());
    QVERIFY(!view.grab().toImage().isNull());

    const QRect first = view.visualRect(model.index(0));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, first.center());
    QCOMPARE(tapped, QList<QString>{QStringLiteral("41")});
    // The side margin and the rounded corner's outside are not the card.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(first.left() + 6, first.center().y()));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, first.topLeft() + QPoint(17, 7));
    QCOMPARE(tapped.size(), 1);
    // A drag along the card (a scroll or a pull) is no tap.
    const QPoint second = view.visualRect(model.index(1)).center();
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, second);
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, second + QPoint(40, 0));
    QCOMPARE(tapped.size(), 1);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, second);
    QCOMPARE(tapped, (QList<QString>{QStringLiteral("41"), QStringLiteral("7")}));

    view.setFocus();
    view.setCurrentIndex(model.index(0));
    QTest::keyClick(&view, Qt::Key_Return);
    QCOMPARE(tapped.size(), 3);
    QCOMPARE(tapped.last(), QStringLiteral("41"));

    // While the first page loads: two placeholder rows that are not tapped.
    model.setPlaceholders(2);
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.flags(model.index(0)), Qt::NoItemFlags);
    QVERIFY(!model.orderAt(0));
    QVERIFY(model.index(0).data(CustomerOrderListModel::cardRole).value<CustomerOrderCardData>().placeholder);
    QVERIFY(!view.grab().toImage().isNull());
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(model.index(0)).center());
    QVERIFY(!delegate->activate(model.index(1)));
    QCOMPARE(tapped.size(), 3);

    // Back to the orders, following a page appended.
    model.setPlaceholders(0);
    QCOMPARE(model.rowCount(), 2);
    list.setItems({customerOrder(kFullOrder), customerOrder(R"({"id": 7})"), customerOrder(R"({"id": 8})")});
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.index(2).data(ListRoles::automationId).toString(), QStringLiteral("customer_order_card_8"));
  }
};

TAVORO_TEST_MAIN(TstCustomerOrderListItem)
#include "tst_customer_order_list_item.moc"
