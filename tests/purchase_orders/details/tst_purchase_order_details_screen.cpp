// The purchase order page against the fake server, pushed over the list through the app's router
// at 1366 × 768 and 390 × 844: what each status word offers where; loading, not found and a failed
// load; approve and mark as ordered answered with the order; receive and its read; delete asked
// first; double requests sent once; answers after the page closed; editing in place and back.
#include "po_details_test_env.h"

#include "screens/admin/purchase_orders/create_purchase_order/purchase_order_form.h"
#include "screens/admin/shared/details_page_frame.h"
#include "screens/admin/purchase_orders/create_purchase_order/purchase_order_form_controller.h"
#include "app/helpers/detached_task.h"
#include "app/interceptor/api/api_messages.h"
#include "screens/admin/purchase_orders/purchase_order_details/receive_purchase_order_form.h"
#include "widgets/shared/dialog/dialog_footer.h"
#include "test_registry.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/detail/labeled_detail_row.h"
#include "widgets/shared/detail/line_tile_list.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/scaffolds/bottom_navigation_safe_area.h"

#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// The two sizes lie on either side of the page's switch of chrome: at the first the breadcrumb
// shows and the steps sit in the app bar, at the second the breadcrumb is gone and the steps move
// to the bottom bar and the "more" menu.
const QSize kPoDetailsDesktop{1366, 768};
const QSize kPoDetailsPhone{390, 844};

// The app bar's controls but the assistant (which follows the store's modules).
QStringList poDetailsBarNames(PurchaseOrderDetailsScreen* page) {
  QStringList names;
  // The full name is compared first, then the shared prefix is cut by its length, so
  // "purchase_order_details_approve" becomes "approve". The cut does not check the prefix: a
  // control named otherwise would show up here with its first 23 characters missing.
  for (const QString& name : page->_appBarActionNames())
    if (name != QLatin1String("purchase_order_details_zelka")) names << name.mid(int(strlen("purchase_order_details_")));
  return names;
}

// Read from the items the page would put in its menu, so the menu need not be open. The values
// carry no prefix and are compared as they are.
QStringList poDetailsMenuValues(PurchaseOrderDetailsScreen* page) {
  QStringList values;
  for (const ActionMenuItem& item : page->_overflowItems()) values << item.value;
  return values;
}

QStringList poDetailsBottomNames(PurchaseOrderDetailsScreen* page) {
  QStringList names;
  // Only the page's prefix goes; the "bottom_" part stays, as in "bottom_approve", which tells
  // these names from the app bar's "approve".
  for (const QString& name : page->_bottomBarNames()) names << name.mid(int(strlen("purchase_order_details_")));
  return names;
}

// The label → value rows of a card, in order.
QStringList poDetailsCardRows(QWidget* card) {
  QStringList rows;
  // `named()` gives null when no visible widget has the name. An empty list then makes the
  // comparison fail with both lists printed, where a null card would crash the run.
  if (!card) return rows;
  // Label text may hold markup, so everything between "<" and ">" is dropped before comparing:
  // "<b>Notes</b>" would read "Notes". The value is taken as the row holds it.
  for (LabeledDetailRow* row : card->findChildren<LabeledDetailRow*>())
    rows << row->labelView()->text().remove(QRegularExpression(QStringLiteral("<[^>]*>"))) + QStringLiteral(": ") +
                row->value();
  return rows;
}

Json poDetailsReceiveLines() {
  return Json::array({Json{{"purchase_order_item_id", 1}, {"quantity", 3}, {"cost_price", "12.5"}}});
}

}  // namespace

// Qt Test runs each private slot as a test, and `statusOffers_data` feeds its rows to
// `statusOffers`. Each block in a slot builds its own `PoDetailsEnv`, whose destructor takes down
// the router and window and clears the toasts, so request counts, toasts and the awaited result
// start afresh. Two envs must not be alive together, since the message sink and the toast history
// are shared.
class TstPurchaseOrderDetailsScreen : public QObject {
  Q_OBJECT

 private slots:
  // Each status word, with letter case and blanks: the desktop app bar, the phone menu and the
  // phone's bottom bar.
  void statusOffers_data() {
    // The column names and types must match the `QFETCH` calls in `statusOffers`, and every row
    // streams its values in this order: status, desktop, menu, bottom.
    QTest::addColumn<QString>("status");
    QTest::addColumn<QStringList>("desktop");
    QTest::addColumn<QStringList>("menu");
    QTest::addColumn<QStringList>("bottom");
    // The divider counts as a control in the app bar's names, so it is listed even where printing
    // is all the page offers.
    const QStringList printOnly{"bar_divider", "print"};
    // Draft is the one status with edit and delete. The phone splits the desktop's controls: the
    // next step goes to the bottom bar, the rest to the menu.
    QTest::newRow("Draft") << "Draft" << QStringList{"edit", "approve", "bar_divider", "print", "delete"}
                           << QStringList{"edit", "print", "delete"} << QStringList{"bottom_approve"};
    // Blanks around the word and its letter case must not matter, so this row expects just what
    // "Draft" does.
    QTest::newRow(" draft ") << " draft " << QStringList{"edit", "approve", "bar_divider", "print", "delete"}
                             << QStringList{"edit", "print", "delete"} << QStringList{"bottom_approve"};
    QTest::newRow("Pending") << "Pending" << QStringList{"approve", "bar_divider", "print"} << QStringList{"print"}
                             << QStringList{"bottom_approve"};
    QTest::newRow(" APPROVED ") << " APPROVED " << QStringList{"order", "bar_divider", "print"} << QStringList{"print"}
                                << QStringList{"bottom_order"};
    QTest::newRow("Ordered") << "Ordered" << QStringList{"receive", "bar_divider", "print"} << QStringList{"print"}
                             << QStringList{"bottom_receive"};
    // A partly received order can still take goods, so it offers the same step as "Ordered".
    QTest::newRow("partially received") << "partially received" << QStringList{"receive", "bar_divider", "print"}
                                        << QStringList{"print"} << QStringList{"bottom_receive"};
    QTest::newRow("Received") << "Received" << printOnly << QStringList{"print"} << QStringList{};
    QTest::newRow("Cancelled") << "Cancelled" << printOnly << QStringList{"print"} << QStringList{};
    // A blank status and a word the page does not know fall back to print alone, so a new status
    // offers no step until the page learns it.
    QTest::newRow("blank") << "  " << printOnly << QStringList{"print"} << QStringList{};
    QTest::newRow("unknown") << "On Hold" << printOnly << QStringList{"print"} << QStringList{};
  }
  void statusOffers() {
    QFETCH(QString, status);
    QFETCH(QStringList, desktop);
    QFETCH(QStringList, menu);
    QFETCH(QStringList, bottom);
    // The status goes to the server's order untouched, blanks included, so the page itself has to
    // normalise it.
    PoDetailsEnv env(poDetailsOrder(status.toStdString()));
    PurchaseOrderDetailsScreen* page = env.open(kPoDetailsDesktop);
    QVERIFY(page);
    QCOMPARE(poDetailsBarNames(page), desktop);
    QVERIFY(page->breadcrumb()->isVisible());
    QVERIFY(!page->bottomBar()->isVisible());
    // The window crosses to a phone: the same page, its phone chrome.
    env.window->resize(kPoDetailsPhone);
    // The resize takes effect through events, so this comparison polls. Once the app bar is down
    // to "more", the phone chrome is in place and the checks below can read it directly.
    QTRY_COMPARE(poDetailsBarNames(page), QStringList{"more"});
    QCOMPARE(poDetailsMenuValues(page), menu);
    QCOMPARE(poDetailsBottomNames(page), bottom);
    // With no next step, as for "Received", the bar is hidden altogether rather than shown empty.
    QCOMPARE(page->bottomBar()->isVisible(), !bottom.isEmpty());
    QVERIFY(!page->breadcrumb()->isVisible());
  }

  // Found: the title, subtitle and cards; an order with no lines, supplier or notes; a reply
  // without the order; a failed read, then "Retry".
  void loads() {
    {
      PoDetailsEnv env;
      // This answer takes the place of the instant one from the env. The delay, with `open()` told
      // not to wait, leaves time to see the skeleton; a normal `open()` would return only after
      // the load.
      env.server.on("GET", kPoDetailsPath).reply(200, poDetailsReply(poDetailsOrder())).delay(std::chrono::milliseconds(300));
      PurchaseOrderDetailsScreen* page =
          env.open(kPoDetailsPhone, QStringLiteral("/pos/purchase-orders/7?reference=PO-REF"), false);
      QVERIFY(page);
      // Until the order arrives the title comes from the location's `reference`. The two
      // references differ on purpose in the data, so the later change to "PO-0007" shows that the
      // loaded order wins.
      QCOMPARE(page->titleView()->titleLabel()->text(), QStringLiteral("PO-REF"));
      QVERIFY(poDetailsShows(page, "purchase_order_details_skeleton_scroll"));
      QTRY_VERIFY(poDetailsShows(page, "purchase_order_details_scroll"));
      QCOMPARE(page->titleView()->titleLabel()->text(), QStringLiteral("PO-0007"));
      QCOMPARE(page->titleView()->subtitleLabel()->text(), QStringLiteral("Acme Trading"));
      // The order has no approver and no ordered date, so those rows show a dash. Delivery at
      // 12:00 UTC on March 20 is 05:00 that day in Los Angeles and 20:00 in Manila, so the date is
      // the same in both.
      QCOMPARE(poDetailsCardRows(env.named("purchase_order_summary_card")),
               (QStringList{"Supplier: Acme Trading", "Expected Delivery Date: Mar 20, 2026", "Ordered: \u2014",
                            "Created By: Ana Cruz", "Approved By: \u2014", "Notes: Leave at the back door"}));
      auto* items = env.named<SectionCard>("purchase_order_items_card");
      QVERIFY(items);
      // The count is of lines, not of units: two lines, though 5 + 3 = 8 pieces were ordered.
      QCOMPARE(items->titleLabel()->text(), QStringLiteral("Items (2)"));
      auto* list = env.named<LineTileListView>("purchase_order_item_list");
      QVERIFY(list);
      QCOMPARE(list->tileModel()->textsNamed(QStringLiteral("purchase_order_item_name")),
               (QStringList{"Sparkling Water (500 ml)", "Potato Chips (Sour Cream)"}));
      // A blank SKU shows no line.
      QCOMPARE(list->tileModel()->textsNamed(QStringLiteral("purchase_order_item_sku")), QStringList{"SKU-15"});
      QCOMPARE(list->tileModel()->textsNamed(QStringLiteral("purchase_order_item_received")),
               (QStringList{"2 of 5 received", "3 of 3 received"}));
      // Amounts are built with the page's own formatter, so these checks pin the numbers and leave
      // the currency format free to change.
      QCOMPARE(list->tileModel()->textsNamed(QStringLiteral("purchase_order_item_each")),
               (QStringList{"5 \u00d7 " + formatPurchaseOrderAmount(12.5), "3 \u00d7 " + formatPurchaseOrderAmount(20)}));
      // Line totals are ordered quantity times cost: 5 × 12.5 = 62.5 and 3 × 20 = 60, together the
      // order's 122.5. What was received plays no part in them.
      QCOMPARE(list->tileModel()->textsNamed(QStringLiteral("purchase_order_item_total")),
               (QStringList{formatPurchaseOrderAmount(62.5), formatPurchaseOrderAmount(60)}));
      // The received row adds up units over the lines: 2 + 3 received of 5 + 3 ordered gives "5 of
      // 8".
      QCOMPARE(poDetailsCardRows(env.named("purchase_order_totals_card")),
               (QStringList{"Subtotal: " + formatPurchaseOrderAmount(122.5), "Total: " + formatPurchaseOrderAmount(122.5),
                            "Received: 5 of 8"}));
    }
    {
      // No supplier, creator or items at all, and notes of blanks only. The page must take absent
      // keys as well as empty values.
      Json sparse{{"id", 7}, {"reference", "PO-0008"}, {"status", "Draft"}, {"item_count", 4}, {"notes", "  "}};
      PoDetailsEnv env(sparse);
      env.server.on("GET", kPoDetailsPath).reply(200, poDetailsReply(sparse)).delay(std::chrono::milliseconds(300));
      PurchaseOrderDetailsScreen* page = env.open(kPoDetailsPhone, QStringLiteral("/pos/purchase-orders/7"), false);
      QVERIFY(page);
      // The location carries no reference this time, so a general title stands in while the order
      // loads.
      QCOMPARE(page->titleView()->titleLabel()->text(), QStringLiteral("Purchase Order"));
      QTRY_VERIFY(poDetailsShows(page, "purchase_order_details_scroll"));
      QVERIFY(!page->titleView()->hasSubtitle());
      // A missing supplier, date or person keeps its row with a dash, but blank notes drop the
      // whole row.
      QCOMPARE(poDetailsCardRows(env.named("purchase_order_summary_card")),
               (QStringList{"Supplier: \u2014", "Expected Delivery Date: \u2014", "Ordered: \u2014", "Created By: \u2014",
                            "Approved By: \u2014"}));
      // With no lines in the reply the title falls back on `item_count`, so it reads 4 while the
      // card shows its "no items" label.
      QCOMPARE(env.named<SectionCard>("purchase_order_items_card")->titleLabel()->text(), QStringLiteral("Items (4)"));
      QVERIFY(env.named<QLabel>("purchase_order_no_items"));
    }
    {
      PoDetailsEnv env;
      // A 200 whose data lacks `purchase_order` is how "not found" looks to the page; the reply's
      // status code alone does not tell.
      env.server.on("GET", kPoDetailsPath).reply(200, Json{{"data", Json::object()}});
      PurchaseOrderDetailsScreen* page = env.open(kPoDetailsDesktop);
      QVERIFY(page);
      QTRY_VERIFY(poDetailsShows(page, "purchase_order_details_not_found"));
      // Without an order there is nothing to act on, so even print and the divider are gone.
      QCOMPARE(poDetailsBarNames(page), QStringList{});
      QCOMPARE(page->titleView()->titleLabel()->text(), QStringLiteral("Purchase Order"));
    }
    {
      // A failure is not "not found": the server's message is toasted and the page offers a retry.
      PoDetailsEnv env;
      env.server.on("GET", kPoDetailsPath).reply(500, Json{{"message", "Database is down"}});
      PurchaseOrderDetailsScreen* page = env.open(kPoDetailsDesktop);
      QVERIFY(page);
      QTRY_VERIFY(poDetailsShows(page, "purchase_order_details_failed"));
      QTRY_VERIFY(env.toasts().contains(QStringLiteral("Database is down")));
      // The new answer has to be in place before the click, because Retry sends its read at once.
      env.server.on("GET", kPoDetailsPath).reply(200, poDetailsReply(poDetailsOrder()));
      poDetailsClick(env.named("purchase_order_details_retry"));
      QTRY_VERIFY(poDetailsShows(page, "purchase_order_details_scroll"));
      // One failed read and one from the button: the 500 is not retried on its own.
      QCOMPARE(env.gets(), 2);
      QVERIFY(env.named("purchase_order_document"));
    }
  }

  // Approve: one PATCH without a body, the answer shown at once with no read, the toast, controls
  // disabled meanwhile; the list is told on close. A failed approve keeps everything.
  void approveAndMarkOrdered() {
    {
      PoDetailsEnv env;
      // The delay keeps the PATCH running long enough for the busy state and the disabled controls
      // to be seen.
      env.server.on("PATCH", kPoDetailsPath + "/approve")
          .reply(200, poDetailsReply(poDetailsOrder("Approved")))
          .delay(std::chrono::milliseconds(300));
      PurchaseOrderDetailsScreen* page = env.open(kPoDetailsDesktop);
      QVERIFY(page);
      poDetailsClick(env.named("purchase_order_details_approve"));
      QTRY_VERIFY(page->controller()->isBusy());
      for (const char* name : {"purchase_order_details_edit", "purchase_order_details_approve",
                               "purchase_order_details_print", "purchase_order_details_delete"})
        QVERIFY2(!env.named(name)->isEnabled(), name);
      QTRY_VERIFY(env.named("purchase_order_details_order"));
      // `calls()` cuts the order's own path, so a read of the order is "GET " with a trailing
      // blank. A single GET shows that the new status came from the PATCH's answer.
      QCOMPARE(env.calls(), (QStringList{"GET ", "PATCH /approve"}));
      QVERIFY(env.lastBody("PATCH", "/approve").isEmpty());
      QVERIFY(env.toasts().contains(PurchaseOrderDetailsController::kApproved));
      QVERIFY(env.named("purchase_order_details_order")->isEnabled());
      QCOMPARE(poDetailsBarNames(page), (QStringList{"order", "bar_divider", "print"}));
      poDetailsClick(env.named("purchase_order_details_back"));
      QVERIFY(env.closed());
      // The awaited result tells the list whether the order may have changed: true after the
      // approval, false in the refused case below.
      QCOMPARE(env.result(), QVariant(true));
    }
    {
      PoDetailsEnv env;
      env.server.on("PATCH", kPoDetailsPath + "/approve")
          .reply(422, Json{{"message", "Set a supplier before approving this purchase order."}});
      PurchaseOrderDetailsScreen* page = env.open(kPoDetailsDesktop);
      QVERIFY(page);
      poDetailsClick(env.named("purchase_order_details_approve"));
      QTRY_VERIFY(env.toasts().contains(QStringLiteral("Set a supplier before approving this purchase order.")));
      // The toast and the end of the busy state need not come in the same moment, so both are
      // awaited before the order and the button are checked.
      QTRY_VERIFY(!page->controller()->isBusy());
      QCOMPARE(page->controller()->order()->status, QStringLiteral("Draft"));
      QVERIFY(!env.toasts().contains(PurchaseOrderDetailsController::kApproved));
      QVERIFY(env.named("purchase_order_details_approve")->isEnabled());
      QCOMPARE(env.gets(), 1);
      poDetailsClick(env.named("purchase_order_details_back"));
      QVERIFY(env.closed());
      QCOMPARE(env.result(), QVariant(false));
    }
    {
      // On a phone the step sits in the bottom bar.
      PoDetailsEnv env(poDetailsOrder("Approved"));
      env.server.on("PATCH", kPoDetailsPath + "/order").reply(200, poDetailsReply(poDetailsOrder("Ordered")));
      PurchaseOrderDetailsScreen* page = env.open(kPoDetailsPhone);
      QVERIFY(page);
      poDetailsClick(env.named("purchase_order_details_bottom_order"));
      // The next step replacing this one in the bottom bar shows that the answer's "Ordered" was
      // taken over.
      QTRY_COMPARE(poDetailsBottomNames(page), QStringList{"bottom_receive"});
      QCOMPARE(env.calls(), (QStringList{"GET ", "PATCH /order"}));
      QVERIFY(env.toasts().contains(PurchaseOrderDetailsController::kMarkedOrdered));
    }
  }

  // The receive form's lines: one PATCH with them, then the order read again; a second call while
  // it runs and an empty list send nothing; a failure reads nothing and clears busy.
  void receive() {
    {
      PoDetailsEnv env(poDetailsOrder("Ordered"));
      env.server.on("PATCH", kPoDetailsPath + "/receive")
          .reply(200, Json{{"data", Json::object()}})
          .delay(std::chrono::milliseconds(200));
      PurchaseOrderDetailsScreen* page = env.open(kPoDetailsDesktop);
      QVERIFY(page);
      PurchaseOrderDetailsController* controller = page->controller();
      // An empty list must return before busy is set. This call comes first, so a PATCH it sent by
      // mistake would show up in `calls()` further down.
      runDetached(controller->_receive(Json::array()), QStringLiteral("test"));
      settle();
      QVERIFY(!controller->isBusy());
      // The receive answer below holds no order, so the new status can only come from the read
      // that follows it. That read's answer is set before the PATCH goes out.
      env.server.on("GET", kPoDetailsPath).reply(200, poDetailsReply(poDetailsOrder("Partially Received")));
      // The first call runs up to its first wait and marks the controller busy, so the second
      // finds it busy and gives up. Both are made without returning to the event loop, as a double
      // click might do.
      runDetached(controller->_receive(poDetailsReceiveLines()), QStringLiteral("test"));
      runDetached(controller->_receive(poDetailsReceiveLines()), QStringLiteral("test"));
      QVERIFY(controller->isBusy());
      QTRY_COMPARE(env.gets(), 2);
      QTRY_COMPARE(controller->order()->status, QStringLiteral("Partially Received"));
      QCOMPARE(env.calls(), (QStringList{"GET ", "PATCH /receive", "GET "}));
      // The body is compared byte for byte, so the order of the keys and the cost's quotes count
      // too.
      QCOMPARE(env.lastBody("PATCH", "/receive"),
               QByteArray(R"({"items":[{"purchase_order_item_id":1,"quantity":3,"cost_price":"12.5"}]})"));
      QVERIFY(env.toasts().contains(PurchaseOrderDetailsController::kReceived));
      QVERIFY(controller->isChanged());
      QVERIFY(!controller->isBusy());
    }
    {
      PoDetailsEnv env(poDetailsOrder("Ordered"));
      env.server.on("PATCH", kPoDetailsPath + "/receive").reply(500, Json{{"message", "Stock is locked"}});
      PurchaseOrderDetailsScreen* page = env.open(kPoDetailsPhone);
      QVERIFY(page);
      runDetached(page->controller()->_receive(poDetailsReceiveLines()), QStringLiteral("test"));
      QTRY_VERIFY(env.toasts().contains(QStringLiteral("Stock is locked")));
      QTRY_VERIFY(!page->controller()->isBusy());
      QTRY_VERIFY(env.named("purchase_order_details_bottom_receive")->isEnabled());
      // Nothing signals a read that is not sent. The short wait gives an unwanted one time to
      // reach the server before the count is checked.
      QTest::qWait(100);
      QCOMPARE(env.gets(), 1);
      QVERIFY(!env.toasts().contains(PurchaseOrderDetailsController::kReceived));
      // The server answered with a refusal, so the order is known to be unchanged. This differs
      // from a PATCH with no answer, after which the order counts as changed once the read shows
      // the goods.
      QVERIFY(!page->controller()->isChanged());
    }
  }

  // Through the page's "Receive Goods": the form stays open until the receipt is booked. A refusal
  // keeps the quantity typed; a PATCH that got no answer reads the order again (Receive waits for
  // it) and, nothing received, stays as typed; the booked receipt closes it. An untouched stored
  // cost of 0.125 goes back as 0.125. Last, an answer that never came for a receipt the order
  // then shows as received closes the form without a second PATCH.
  void receiveFormStaysUntilBooked() {
    Json order = poDetailsOrder("Ordered");
    order["items"][0]["cost_price"] = 0.125;
    // A copy, so `order` keeps its 2 received pieces. The copy has 4, which is those 2 plus the 2
    // typed into the form below.
    Json received = order;
    received["status"] = "Partially Received";
    received["items"][0]["received_quantity"] = 4;
    {
      PoDetailsEnv env(order);
      PurchaseOrderDetailsScreen* page = env.open(kPoDetailsDesktop);
      QVERIFY(page);
      poDetailsClick(env.named("purchase_order_details_receive"));
      // `QPointer` turns null when the form is destroyed, which is how the test sees it close. The
      // footer's button belongs to the form, so the plain pointer to it must not be used after
      // that.
      QPointer<ReceivePurchaseOrderForm> form;
      QTRY_VERIFY((form = env.window->findChild<ReceivePurchaseOrderForm*>()) != nullptr);
      QTRY_VERIFY(form->dialogFooter());
      QAbstractButton* receive = form->dialogFooter()->primaryButton();
      form->state()->setQuantityText(0, QStringLiteral("2"));
      const QByteArray body = R"({"items":[{"purchase_order_item_id":1,"quantity":2,"cost_price":"0.125"}]})";

      env.server.on("PATCH", kPoDetailsPath + "/receive").reply(500, Json{{"message", "Stock is locked"}});
      QTest::mouseClick(receive, Qt::LeftButton);
      QTRY_VERIFY(env.toasts().contains(QStringLiteral("Stock is locked")));
      QTRY_VERIFY(receive->isEnabled());
      QVERIFY(form && form->isVisible());
      QCOMPARE(form->state()->quantityText(0), QStringLiteral("2"));
      QCOMPARE(env.lastBody("PATCH", "/receive"), body);
      // A refusal is a definite answer, so there is no need to read the order again.
      QCOMPARE(env.gets(), 1);

      // The connection closes with no reply, so the page cannot know whether the goods were
      // booked. It has to read the order: still 2 received means they were not, and the form stays
      // for another try.
      env.server.on("PATCH", kPoDetailsPath + "/receive").closeBeforeReply();
      // The delay holds the read open so the check below can catch Receive still disabled after
      // the PATCH has ended.
      env.server.on("GET", kPoDetailsPath).reply(200, poDetailsReply(order)).delay(std::chrono::milliseconds(300));
      QTest::mouseClick(receive, Qt::LeftButton);
      QTRY_COMPARE(env.gets(), 2);
      QVERIFY(!receive->isEnabled());  // the order is still being read
      QTRY_VERIFY(receive->isEnabled());
      QVERIFY(!page->controller()->isLoading());
      QVERIFY(form && form->isVisible());
      QCOMPARE(form->state()->quantityText(0), QStringLiteral("2"));
      QVERIFY(env.toasts().contains(api_messages::kMayHaveBeenRecorded));
      // The count covers the whole block: one refused, one unanswered. The unanswered PATCH is not
      // resent by itself, which could book the goods twice.
      QCOMPARE(env.hits("PATCH", "/receive"), 2);

      env.server.on("PATCH", kPoDetailsPath + "/receive").reply(200, Json{{"message", "Received"}});
      env.server.on("GET", kPoDetailsPath).reply(200, poDetailsReply(received));
      QTest::mouseClick(receive, Qt::LeftButton);
      QTRY_VERIFY(!form);
      QTRY_COMPARE(page->controller()->order()->status, QStringLiteral("Partially Received"));
      QVERIFY(env.toasts().contains(PurchaseOrderDetailsController::kReceived));
      QCOMPARE(env.hits("PATCH", "/receive"), 3);
      QVERIFY(page->controller()->isChanged());
    }
    {
      // Booked without an answer: the order read again shows it, so the form is done.
      PoDetailsEnv env(order);
      PurchaseOrderDetailsScreen* page = env.open(kPoDetailsDesktop);
      QVERIFY(page);
      poDetailsClick(env.named("purchase_order_details_receive"));
      QPointer<ReceivePurchaseOrderForm> form;
      QTRY_VERIFY((form = env.window->findChild<ReceivePurchaseOrderForm*>()) != nullptr);
      QTRY_VERIFY(form->dialogFooter());
      env.server.on("PATCH", kPoDetailsPath + "/receive").closeBeforeReply();
      // The read shows 4 received where the form opened on 2, which is how the page learns that
      // the unanswered PATCH went through.
      env.server.on("GET", kPoDetailsPath).reply(200, poDetailsReply(received));
      QTest::mouseClick(form->dialogFooter()->primaryButton(), Qt::LeftButton);
      QTRY_VERIFY(!form);
      QCOMPARE(env.hits("PATCH", "/receive"), 1);
      QCOMPARE(env.gets(), 2);
      // The receipt counts as a change although its PATCH was never answered, so the list will be
      // told.
      QVERIFY(page->controller()->isChanged());
    }
  }

  // Delete asks first: Cancel sends nothing; "Proceed" sends one DELETE, however often asked, and
  // the page closes with true. On a phone it is the menu's red last entry.
  void deleteAsksFirst() {
    {
      PoDetailsEnv env;
      // The delay keeps the DELETE running while the test asks for it again.
      env.server.on("DELETE", kPoDetailsPath).reply(200, Json{{"data", Json::object()}}).delay(std::chrono::milliseconds(300));
      PurchaseOrderDetailsScreen* page = env.open(kPoDetailsDesktop);
      QVERIFY(page);
      poDetailsClick(env.named("purchase_order_details_delete"));
      QTRY_VERIFY(env.named("warning_dialog"));
      QVERIFY(env.named("warning_dialog")->findChild<QLabel*>("warning_dialog_message"));
      QCOMPARE(env.named("warning_dialog")->findChild<QLabel*>("warning_dialog_message")->text(),
               PurchaseOrderDetailsScreen::kDeleteMessage);
      escape();
      QTRY_VERIFY(!env.named("warning_dialog"));
      // Gives a DELETE sent in spite of the dismissal time to arrive before the count is checked.
      QTest::qWait(100);
      QCOMPARE(env.hits("DELETE"), 0);

      poDetailsClick(env.named("purchase_order_details_delete"));
      QTRY_VERIFY(env.named("form_submit"));
      poDetailsClick(env.named("form_submit"));
      QTRY_VERIFY(page->controller()->isDeleting());
      // Asked again while it runs: no question, nothing more sent.
      poDetailsClick(env.named("purchase_order_details_delete"));
      // Calls the controller past the dialog, so its own guard against a second DELETE is tested
      // and not just the page's.
      runDetached(page->controller()->_delete(), QStringLiteral("test"));
      QTest::qWait(50);
      QVERIFY(!env.named("warning_dialog"));
      QVERIFY(env.closed());
      QCOMPARE(env.result(), QVariant(true));
      // Counted after the page has closed, when the first DELETE has been answered and a second
      // would have been recorded.
      QCOMPARE(env.hits("DELETE"), 1);
      QVERIFY(env.toasts().contains(PurchaseOrderDetailsController::kDeleted));
    }
    {
      PoDetailsEnv env;
      env.server.on("DELETE", kPoDetailsPath).reply(200, Json{{"data", Json::object()}});
      PurchaseOrderDetailsScreen* page = env.open(kPoDetailsPhone);
      QVERIFY(page);
      poDetailsClick(env.named("purchase_order_details_more"));
      QTRY_VERIFY(page->overflowMenu() && page->overflowMenu()->isVisible());
      QWidget* entry = page->overflowMenu()->findChild<QWidget*>("purchase_order_details_menu_delete");
      QVERIFY(entry);
      QCOMPARE(entry->height(), 44);
      QTest::mouseClick(entry, Qt::LeftButton);
      // The menu is gone once an entry is chosen, and the same question as on the desktop follows.
      QTRY_VERIFY(!page->overflowMenu());
      QTRY_VERIFY(env.named("form_submit"));
      poDetailsClick(env.named("form_submit"));
      QVERIFY(env.closed());
      QCOMPARE(env.result(), QVariant(true));
      QCOMPARE(env.hits("DELETE"), 1);
    }
  }

  // The page closed while a call ran: the answer changes nothing and toasts nothing, and the list
  // is told that the order may have changed.
  void answersAfterThePageClosed() {
    // Each block waits 600 ms after closing, longer than this delay, so the late answer has come
    // in by the time the toasts are checked.
    const auto late = std::chrono::milliseconds(400);
    {
      PoDetailsEnv env;
      env.server.on("PATCH", kPoDetailsPath + "/approve").reply(200, poDetailsReply(poDetailsOrder("Approved"))).delay(late);
      QVERIFY(env.open(kPoDetailsDesktop));
      poDetailsClick(env.named("purchase_order_details_approve"));
      // Back is pressed only once the server has the request. Closing earlier could test a call
      // that was never sent.
      QTRY_COMPARE(env.hits("PATCH", "/approve"), 1);
      poDetailsClick(env.named("purchase_order_details_back"));
      QVERIFY(env.closed());
      // The approval was still unanswered at this point, so the page cannot rule out a change and
      // reports true to have the list refreshed.
      QCOMPARE(env.result(), QVariant(true));
      QTest::qWait(600);
      QVERIFY(!env.toasts().contains(PurchaseOrderDetailsController::kApproved));
    }
    {
      PoDetailsEnv env(poDetailsOrder("Ordered"));
      env.server.on("PATCH", kPoDetailsPath + "/receive").reply(200, Json{{"data", Json::object()}}).delay(late);
      PurchaseOrderDetailsScreen* page = env.open(kPoDetailsDesktop);
      QVERIFY(page);
      runDetached(page->controller()->_receive(poDetailsReceiveLines()), QStringLiteral("test"));
      QTRY_COMPARE(env.hits("PATCH", "/receive"), 1);
      poDetailsClick(env.named("purchase_order_details_back"));
      QVERIFY(env.closed());
      QTest::qWait(600);
      QVERIFY(!env.toasts().contains(PurchaseOrderDetailsController::kReceived));
      // Receive normally reads the order again after its PATCH; with the page closed that
      // follow-up read must not be sent either.
      QCOMPARE(env.gets(), 1);
    }
    {
      PoDetailsEnv env;
      // A late failure must stay as quiet as a late success. The result is true although the
      // DELETE fails, because the page closed before it could know.
      env.server.on("DELETE", kPoDetailsPath).reply(500, Json{{"message", "Too late"}}).delay(late);
      QVERIFY(env.open(kPoDetailsDesktop));
      poDetailsClick(env.named("purchase_order_details_delete"));
      QTRY_VERIFY(env.named("form_submit"));
      poDetailsClick(env.named("form_submit"));
      QTRY_COMPARE(env.hits("DELETE"), 1);
      poDetailsClick(env.named("purchase_order_details_back"));
      QVERIFY(env.closed());
      QCOMPARE(env.result(), QVariant(true));
      QTest::qWait(600);
      QVERIFY(!env.toasts().contains(QStringLiteral("Too late")));
      QVERIFY(!env.toasts().contains(PurchaseOrderDetailsController::kDeleted));
    }
  }

  // Edit → a quantity changed → Save: one PUT with it, then the order read again and the view
  // back. Back (and the breadcrumb) while editing leaves editing and stays.
  void editing() {
    {
      PoDetailsEnv env;
      env.server.on("PUT", kPoDetailsPath).reply(200, poDetailsReply(poDetailsOrder())).delay(std::chrono::milliseconds(200));
      PurchaseOrderDetailsScreen* page = env.open(kPoDetailsDesktop);
      QVERIFY(page);
      poDetailsClick(env.named("purchase_order_details_edit"));
      QTRY_VERIFY(page->form() && page->form()->isVisible());
      QCOMPARE(poDetailsBarNames(page), (QStringList{"cancel", "save"}));
      // Back leaves editing and stays.
      poDetailsClick(env.named("purchase_order_details_back"));
      QTRY_VERIFY(!page->form());
      QVERIFY(poDetailsShows(page, "purchase_order_details_scroll"));
      // The awaited push has not finished, so Back ended the editing without popping the page.
      QVERIFY(!env.outcome.finished);

      poDetailsClick(env.named("purchase_order_details_edit"));
      QTRY_VERIFY(page->form());
      // The form's controller goes with the form, so it is used only before Save, after which the
      // form closes.
      PurchaseOrderFormController* form = page->form()->controller();
      QCOMPARE(form->lines().size(), 2);
      form->setLineQuantity(form->lines().first(), QStringLiteral("9"));
      poDetailsClick(env.named("purchase_order_details_save"));
      QTRY_VERIFY(page->controller()->isBusy());
      QVERIFY(!env.named("purchase_order_details_cancel")->isEnabled());
      // The second GET shows that the view is refreshed from a read, even though the PUT's answer
      // holds the order too.
      QTRY_COMPARE(env.gets(), 2);
      QTRY_VERIFY(!page->form());
      QCOMPARE(env.calls(), (QStringList{"GET ", "PUT ", "GET "}));
      const Json body = Json::parse(env.lastBody("PUT").toStdString());
      QCOMPARE(body["supplier_id"], Json(3));
      QCOMPARE(body["items"][0]["variant_id"], Json(15));
      QCOMPARE(body["items"][0]["ordered_quantity"], Json(9));
      // The untouched line is sent as well, with its quantity of 3: a save carries the whole list
      // of lines, not just the edited one.
      QCOMPARE(body["items"][1]["ordered_quantity"], Json(3));
      QTRY_VERIFY(poDetailsShows(page, "purchase_order_details_scroll"));
      QVERIFY(!page->controller()->isBusy());
      poDetailsClick(env.named("purchase_order_details_back"));
      QVERIFY(env.closed());
      QCOMPARE(env.result(), QVariant(true));
    }
    {
      // Phone: Edit from the menu, Save in the bottom bar; the breadcrumb is not there, back stays.
      PoDetailsEnv env;
      PurchaseOrderDetailsScreen* page = env.open(kPoDetailsPhone);
      QVERIFY(page);
      poDetailsClick(env.named("purchase_order_details_more"));
      QTRY_VERIFY(page->overflowMenu() && page->overflowMenu()->isVisible());
      QTest::mouseClick(page->overflowMenu()->findChild<QWidget*>("purchase_order_details_menu_edit"), Qt::LeftButton);
      QTRY_VERIFY(page->form());
      QTRY_COMPARE(poDetailsBottomNames(page), QStringList{"bottom_save"});
      // While editing on a phone the app bar has no actions at all, so "more" and its Delete are
      // out of reach until editing ends.
      QCOMPARE(poDetailsBarNames(page), QStringList{});
      poDetailsClick(env.named("purchase_order_details_back"));
      QTRY_VERIFY(!page->form());
      QTRY_COMPARE(poDetailsBottomNames(page), QStringList{"bottom_approve"});
      QVERIFY(!env.outcome.finished);
      poDetailsClick(env.named("purchase_order_details_back"));
      QVERIFY(env.closed());
      // Opening the form and leaving it without saving is no change, so the list has nothing to
      // refresh.
      QCOMPARE(env.result(), QVariant(false));
    }
  }
};

// The .moc include has to stay below the class: `Q_OBJECT` is used in a .cpp file, and the
// meta-object through which Qt Test finds the slots comes from there.
TAVORO_TEST_MAIN(TstPurchaseOrderDetailsScreen)
#include "tst_purchase_order_details_screen.moc"
