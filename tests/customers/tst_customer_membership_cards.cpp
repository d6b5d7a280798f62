// The subscription and check-in cards of a customer's Subscriptions and Attendance tabs: what they
// show for records read from JSON (in a company zone other than the machine's), where their parts
// lie at 390 px, and, through real list views, a click on a card tapping its record while the
// margin beside it and the placeholder rows tap nothing.
#include "screens/admin/customers/customer_details/widgets/customer_attendance_list_item.h"
#include "screens/admin/customers/customer_details/widgets/customer_subscription_list_item.h"

#include "shared/helpers/auth_state_view.h"
#include "shared/models/json.h"
#include "shared/models/tenancy_models.h"
#include "test_registry.h"
#include "widgets/shared/lists/paged_painted_list_view.h"

#include <QListView>
#include <QTest>

using namespace tavoro;

namespace {

// A signed-in user whose company is in Manila (+08:00).
class MembershipCardZone {
 public:
  // The override's first lambda hands out the address of this object's `_user`, so the object must
  // stay where it was built for as long as the override stands; a copy's lambda would still point
  // at the first one. The company is filled in below, after the override is made, and shows up
  // because the lambda gives a pointer and not a copy.
  MembershipCardZone() : _override([this] { return &_user; }, [] { return QStringList(); }) {
    _user.company = Company{};
    _user.company->timezone = QStringLiteral("Asia/Manila");
  }

 private:
  // Declared before `_override` on purpose: members are destroyed in reverse order, so the
  // override goes before the user its lambda points to.
  User _user;
  AuthStateViewOverride _override;
};

const QSizeF kPhone(390, 844);

MemberSubscription membershipCardSubscription(const QString& json) {
  return MemberSubscription::fromJson(Json::parse(json.toStdString()));
}

MemberAttendance membershipCardAttendance(const QString& json) {
  return MemberAttendance::fromJson(Json::parse(json.toStdString()));
}

// The two times differ in what the zone does to them: 16:30 UTC plus 8 hours passes midnight and
// moves the start to the next day, while 03:00 UTC is 11:00 on the same Mar 1. The spaces around
// the plan name are there to be trimmed.
const char* kGoldSubscription =
    R"({"id": 11, "status": "EXPIRED", "auto_renew": true, "started_at": "2026-01-31T16:30:00Z",
        "expires_at": "2026-03-01T03:00:00Z", "plan": {"id": "p1", "name": " Gold Monthly "}})";
// 06:05 UTC plus 8 hours is 14:05, expected as "02:05 PM". The member code has spaces around it to
// be trimmed.
const char* kFullCheckIn =
    R"({"id": 21, "member_code": " M-0001 ", "has_active_subscription": true, "attended_at": "2026-03-05T06:05:00Z",
        "subscription": {"id": 3, "plan": {"name": "Gold"}}})";

// Clicks the middle of each row in turn, then on placeholder rows.
template <typename Model>
void membershipCardClicks(QListView& view, Model& model, QList<QString>& tapped, const QList<QString>& ids) {
  // `visualRect` gives viewport coordinates, so the click goes to the viewport and not to the
  // view. The view must be shown already, with its rows in sight without scrolling.
  for (int row = 0; row < model.rowCount(); ++row)
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(model.index(row)).center());
  // Compares order and count at once, so a click that tapped twice would fail as well as one that
  // tapped nothing. `tapped` must be empty on entry, and `ids` holds one id for each row in row
  // order.
  QCOMPARE(tapped, ids);
  // Placeholder rows take the place of the records instead of being added to them: a list of two
  // records shows three rows here.
  model.setPlaceholders(3);
  QCOMPARE(model.rowCount(), 3);
  QCOMPARE(model.flags(model.index(0)), Qt::NoItemFlags);
  QVERIFY(!model.recordAt(0));
  // Grabbing the view runs the delegate's painting for the placeholder rows; the check asks only
  // that an image comes out.
  QVERIFY(!view.grab().toImage().isNull());
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(model.index(1)).center());
  QCOMPARE(tapped, ids);
  // Zero placeholders bring the records back without setting the items again.
  model.setPlaceholders(0);
  QCOMPARE(model.rowCount(), int(ids.size()));
}

}  // namespace

// The first slots check the card data and the layouts without any view; the last two show real
// list views and click on them. A slot that reads dates makes its own zone object on the stack, so
// one slot's company zone does not reach into the next.
class TstCustomerMembershipCards : public QObject {
  Q_OBJECT

 private slots:
  void subscriptionCardTexts_data() {
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("plan");
    QTest::addColumn<QString>("status");
    // The tone travels as an int, with both sides cast, so no metatype has to be declared for
    // `StatusTone` here.
    QTest::addColumn<int>("tone");
    QTest::addColumn<QString>("started");
    QTest::addColumn<QString>("expires");
    QTest::addColumn<QString>("autoRenew");
    // Jan 31 16:30 UTC is Feb 1 in Manila.
    QTest::newRow("full, expired in capitals") << kGoldSubscription << "Gold Monthly" << "Expired"
                                               << int(StatusTone::danger) << "Feb 1, 2026" << "Mar 1, 2026" << "Yes";
    // With nothing but an id each text has its fallback: no plan object gives "Unknown plan", no
    // status gives "Unknown" in the neutral tone, no dates give "N/A" and no flag gives "No".
    QTest::newRow("bare") << R"({"id": 12})" << "Unknown plan" << "Unknown" << int(StatusTone::neutral) << "N/A"
                          << "N/A" << "No";
    // A plan that is there but named with spaces is "Unnamed plan", not "Unknown plan". A start
    // that is no date ends like a missing one, and the text "true" is not the boolean the flag
    // needs.
    QTest::newRow("auto_renew as the text true, unnamed plan")
        << R"({"id": 13, "status": "active", "auto_renew": "true", "plan": {"name": "  "}, "started_at": "garbage"})"
        << "Unnamed plan" << "Active" << int(StatusTone::success) << "N/A" << "N/A" << "No";
  }
  void subscriptionCardTexts() {
    QFETCH(QString, json);
    QFETCH(QString, plan);
    QFETCH(QString, status);
    QFETCH(int, tone);
    QFETCH(QString, started);
    QFETCH(QString, expires);
    QFETCH(QString, autoRenew);
    // Must stand before the card is built: `fromSubscription` already turns the dates into text,
    // so a zone set later would change nothing.
    MembershipCardZone zone;
    const auto card = CustomerSubscriptionCardData::fromSubscription(membershipCardSubscription(json));
    QCOMPARE(card.planTitle, plan);
    QCOMPARE(card.statusLabel, status);
    QCOMPARE(int(card.statusTone), tone);
    QCOMPARE(card.started, started);
    QCOMPARE(card.expires, expires);
    QCOMPARE(card.autoRenew, autoRenew);
    // The expected sentence is put together from the table's columns, not from the card's fields,
    // so a wrong field cannot confirm itself.
    QCOMPARE(card.accessibleText(), QStringLiteral("%1, %2, Started %3, Expires %4, Auto-renew %5")
                                        .arg(plan, status, started, expires, autoRenew));
    QVERIFY(!card.placeholder);
  }

  void attendanceCardTexts_data() {
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("secondary");
    QTest::addColumn<QString>("time");
    QTest::addColumn<bool>("active");
    QTest::addColumn<QString>("accessible");
    QTest::newRow("full, 14:05 in Manila") << kFullCheckIn << "Mar 5, 2026" << "M-0001 · Gold" << "02:05 PM" << true
                                           << "Mar 5, 2026, M-0001 · Gold, 02:05 PM";
    // 16:30 UTC on Mar 4 is 00:30 on Mar 5 in Manila: the date moves on and hour 0 is written as
    // 12 AM. Without a plan the code stands alone, with no " · " after it.
    QTest::newRow("code only, after midnight in Manila")
        << R"({"id": 22, "member_code": "M-2", "attended_at": "2026-03-04T16:30:00Z"})" << "Mar 5, 2026" << "M-2"
        << "12:30 AM" << false << "Mar 5, 2026, M-2, 12:30 AM, No active subscription";
    // A missing time leaves "N/A" as the date but an empty time. The accessible text leaves out
    // the empty parts, so no stray commas remain.
    QTest::newRow("nothing; active as the text true") << R"({"id": 23, "has_active_subscription": "true"})" << "N/A"
                                                      << "" << "" << false << "N/A, No active subscription";
  }
  void attendanceCardTexts() {
    QFETCH(QString, json);
    QFETCH(QString, date);
    QFETCH(QString, secondary);
    QFETCH(QString, time);
    QFETCH(bool, active);
    QFETCH(QString, accessible);
    MembershipCardZone zone;
    const auto card = CustomerAttendanceCardData::fromAttendance(membershipCardAttendance(json));
    QCOMPARE(card.date, date);
    QCOMPARE(card.secondary, secondary);
    QCOMPARE(card.time, time);
    QCOMPARE(card.activeSubscription, active);
    QCOMPARE(card.accessibleText(), accessible);

    // 96 px high whatever it holds; the block on the left, the texts beside it, the time at the
    // bottom, and no room for a missing secondary line.
    const QRect row(0, 30, 390, CustomerAttendanceListItem::rowHeight(card, kPhone));
    // The 12 is the row's margin, 6 px above the card and 6 px below it.
    QCOMPARE(row.height(), 96 + 12);
    const CustomerAttendanceCardLayout at = CustomerAttendanceListItem::layout(card, row, kPhone);
    // The row starts at y = 30 so that a layout ignoring the row's origin fails: the card must be
    // at (16, 36), 358 by 96 px.
    QCOMPARE(at.card, row.adjusted(16, 6, -16, -6));
    QCOMPARE(at.card.height(), 96);
    QCOMPARE(at.block, QRect(at.card.left(), at.card.top(), 84, 96));
    QVERIFY(at.block.contains(at.icon));
    // `QRect::center` works in whole pixels: the block spans x 16 to 99 and y 36 to 131, so its
    // centre is (57, 83), and the icon's must come out at the same pixel.
    QCOMPARE(at.icon.center(), at.block.center());
    // What is left for the texts: a 12 px gap after the 84 px block, 14 px free at the right end,
    // 12 px above and below. In numbers, x 112 to 359 and y 48 to 119.
    const QRect text = at.card.adjusted(84 + 12, 12, -14, -12);
    QVERIFY(text.contains(at.date));
    // `contains` is false for a null rectangle, so the time keeps its place even for the check-in
    // without a time.
    QVERIFY(text.contains(at.time));
    QCOMPARE(at.time.bottom(), text.bottom());
    QCOMPARE(at.secondary.isEmpty(), secondary.isEmpty());
    if (!secondary.isEmpty()) {
      QVERIFY(text.contains(at.secondary));
      // `bottom()` is the last pixel inside a rectangle, so the strict comparisons here mean that
      // the lines share no pixel row.
      QVERIFY(at.secondary.top() > at.date.bottom());
      QVERIFY(at.secondary.bottom() < at.time.top());
      QCOMPARE(at.secondaryText, secondary);
    }
    QCOMPARE(at.dateText, date);
  }

  // The first line and the three rows fit in a 390 px card: the pill at the right end, the label
  // column 80 px wide; a long plan title is cut, never the pill.
  void subscriptionLayoutFits() {
    MembershipCardZone zone;
    const auto card = CustomerSubscriptionCardData::fromSubscription(membershipCardSubscription(kGoldSubscription));
    // This height is not compared with a fixed number; the last check on the three rows below ties
    // it to the layout.
    const QRect row(0, 20, 390, CustomerSubscriptionListItem::rowHeight(card, kPhone));
    const CustomerSubscriptionCardLayout at = CustomerSubscriptionListItem::layout(card, row, kPhone);
    QCOMPARE(at.card, row.adjusted(16, 6, -16, -6));
    const QRect inner = at.card.adjusted(14, 12, -14, -12);
    QVERIFY(inner.contains(at.title));
    QVERIFY(inner.contains(at.pill));
    QCOMPARE(at.pill.right(), inner.right());
    QVERIFY(at.title.right() < at.pill.left());
    QCOMPARE(at.titleText, card.planTitle);
    // The title and the pill share the first line, so the rows start below whichever reaches
    // lower.
    int previous = std::max(at.title.bottom(), at.pill.bottom());
    const QStringList labels{"Started", "Expires", "Auto-renew"};
    const QStringList values{card.started, card.expires, card.autoRenew};
    for (int i = 0; i < 3; ++i) {
      const auto& r = at.rows[i];
      QVERIFY(inner.contains(r.label));
      QVERIFY(inner.contains(r.value));
      QCOMPARE(r.label.left(), inner.left());
      QCOMPARE(r.label.width(), 80);
      QCOMPARE(r.value.left(), inner.left() + 80);
      QVERIFY(r.label.top() > previous);
      QCOMPARE(r.labelText, labels[i]);
      QCOMPARE(r.valueText, values[i]);
      previous = std::max(r.label.bottom(), r.value.bottom());
    }
    // Below the last row come 2 px and the 12 px padding, nothing else. This holds only while
    // `rowHeight` and `layout` count the same parts; a change to one needs the other.
    QCOMPARE(at.card.bottom(), previous + 2 + 12);

    MemberSubscription longer = membershipCardSubscription(kGoldSubscription);
    longer.plan->name = QStringLiteral("Gold Monthly Unlimited Classes, Sauna, Towels and the Rooftop Pool Pass");
    const auto longCard = CustomerSubscriptionCardData::fromSubscription(longer);
    // Laid out in the row measured for the short title, so that the title is the one thing that
    // differs and the two pills can be compared directly.
    const CustomerSubscriptionCardLayout cut = CustomerSubscriptionListItem::layout(longCard, row, kPhone);
    QVERIFY(cut.titleText.endsWith(QChar(0x2026)));
    QCOMPARE(cut.pill, at.pill);
  }

  void placeholders() {
    // No zone is set up in this slot, so the placeholder dates and time are checked for being
    // there and not for their exact text.
    const auto subscription = CustomerSubscriptionCardData::placeholderCard();
    QVERIFY(subscription.placeholder);
    QCOMPARE(subscription.planTitle, QStringLiteral("Loading plan"));
    QCOMPARE(subscription.statusLabel, QStringLiteral("Active"));
    QCOMPARE(subscription.autoRenew, QStringLiteral("Yes"));
    QVERIFY(subscription.expires != QStringLiteral("N/A"));
    const MemberSubscription source = CustomerSubscriptionListItem::placeholderSubscription();
    // A missing price would read as 0 and fail; the plan and both dates are dereferenced, so the
    // placeholder record must have them.
    QCOMPARE(source.plan->price.value_or(0), 1500.0);
    QCOMPARE(source.startedAt->daysTo(*source.expiresAt), 30);
    const auto attendance = CustomerAttendanceCardData::placeholderCard();
    QVERIFY(attendance.placeholder);
    QCOMPARE(attendance.secondary, QStringLiteral("LOADING"));
    QVERIFY(attendance.activeSubscription);
    QVERIFY(!attendance.time.isEmpty());
  }

  // Subscriptions through a plain QListView set up by the delegate: a click and Enter tap.
  void subscriptionListTaps() {
    MembershipCardZone zone;
    // The controller, the model and the view are declared in this order so that they are destroyed
    // the other way round: the view goes before its model, and the model before its list.
    FixedListController<MemberSubscription> list;
    list.setItems({membershipCardSubscription(kGoldSubscription), membershipCardSubscription(R"({"id": 12})")});
    CustomerSubscriptionListModel model(&list);
    QListView view;
    view.resize(390, 600);
    view.setModel(&model);
    // Owned by the view, its parent, so it is not deleted here.
    auto* delegate = new CustomerSubscriptionListDelegate(
        {QColor(0x111111), QColor(0x777777), QColor(0xdddddd)}, &view);
    QList<QString> tapped;
    delegate->setOnTap([&](const MemberSubscription& s) { tapped << s.id.toText(); });
    delegate->setUpView(&view);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // The id comes from the record, 11, and not from the row number.
    QCOMPARE(model.index(0).data(ListRoles::automationId).toString(), QStringLiteral("customer_subscription_card_11"));
    QCOMPARE(model.index(1).data(Qt::AccessibleTextRole).toString(),
             QStringLiteral("Unknown plan, Unknown, Started N/A, Expires N/A, Auto-renew No"));
    QCOMPARE(model.subscriptionAt(1)->id.toText(), QStringLiteral("12"));
    QVERIFY(!view.grab().toImage().isNull());
    // Beside the card (its row's margin) is no tap.
    const QRect first = view.visualRect(model.index(0));
    // 6 px from the row's left edge lies within the 16 px margin, at a height where the card
    // itself is.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(first.left() + 6, first.center().y()));
    QVERIFY(tapped.isEmpty());
    membershipCardClicks(view, model, tapped, {QStringLiteral("11"), QStringLiteral("12")});
    view.setFocus();
    view.setCurrentIndex(model.index(1));
    QTest::keyClick(&view, Qt::Key_Return);
    QCOMPARE(tapped.last(), QStringLiteral("12"));
  }

  // Check-ins through the kit's paged list as the tab uses it: the view's clicks go to the
  // delegate's `activate`.
  void attendanceListTaps() {
    MembershipCardZone zone;
    FixedListController<MemberAttendance> list;
    list.setItems({membershipCardAttendance(kFullCheckIn), membershipCardAttendance(R"({"id": 22})"),
                   membershipCardAttendance(R"({"id": 23, "member_code": "M-3"})")});
    CustomerAttendanceListModel model(&list);
    PagedPaintedListView view;
    view.resize(390, 600);
    auto* delegate = new CustomerAttendanceListDelegate(
        {QColor(0x111111), QColor(0x777777), QColor(0x1565c0), QColor(0xdddddd)}, &view);
    // Leaves a click one path, from the view through `hooks.activate` to the delegate. The exact
    // comparison of tapped ids would catch a second one.
    delegate->setHandlesClicks(false);
    QList<QString> tapped;
    delegate->setOnTap([&](const MemberAttendance& a) { tapped << a.id.toText(); });
    PagedPaintedListView::Hooks hooks;
    // The hooks describe a finished single page: no skeleton, nothing loading and nothing more to
    // load, so the rows are the three records.
    hooks.showsSkeleton = [] { return false; };
    hooks.isLoadingMore = [] { return false; };
    hooks.canLoadMore = [] { return false; };
    hooks.loadMore = [] {};
    hooks.paintSkeleton = [](QPainter&, int, qreal, const QRectF&) {};
    hooks.empty = [] { return PagedPaintedListView::EmptyState{}; };
    hooks.activate = [delegate](const QModelIndex& index) { delegate->activate(index); };
    // The margins repeat the insets that the layout checks take off a row, 16 px at the sides and
    // 6 px above and below.
    view.setUp(&model, delegate, std::move(hooks), {}, QString(),
               {customer_card::radius, QMargins(16, 6, 16, 6)});
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // This check-in has only an id, yet its row has the full 96 + 12 px: the height does not
    // depend on the content.
    QCOMPARE(view.visualRect(model.index(1)).height(), 108);
    QCOMPARE(model.index(2).data(ListRoles::automationId).toString(), QStringLiteral("customer_attendance_card_23"));
    QCOMPARE(model.attendanceAt(0)->id.toText(), QStringLiteral("21"));
    QVERIFY(!view.grab().toImage().isNull());
    membershipCardClicks(view, model, tapped, {QStringLiteral("21"), QStringLiteral("22"), QStringLiteral("23")});
  }
};

TAVORO_TEST_MAIN(TstCustomerMembershipCards)
#include "tst_customer_membership_cards.moc"
