// The order picker against the fake server, signed in as a store admin, at the real length of its
// pause after typing.
#include "screens/admin/warranties/widgets/select_warranty_order_dialog.h"

#include "app/config/timings.h"
#include "app/helpers/detached_task.h"
#include "app/services/theme_service.h"
#include "auth_test_env.h"
#include "support/api_test_env.h"
#include "support/fake_rest_server.h"
#include "support/overlay_test_window.h"
#include "support/screenshots.h"
#include "test_registry.h"
#include "widgets/shared/overlay_route.h"
#include "widgets/shared/toaster.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QListView>
#include <QTest>

#include <memory>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// The 5 is the store selected in OrderPickEnv; both must change together or the picker's searches
// find no reply.
const QByteArray kOrderPickPath = "/admin/5/warranties/orders/search";

// The id is a Json value so that a test can pass a number, a text or null. Null leaves the key out
// altogether, and an empty customer name leaves out the customer.
Json orderPickOrder(const Json& id, const std::string& reference, const std::string& customer = "") {
  Json order{{"reference", reference}, {"status", "Completed"}, {"total", 1250.5}};
  if (!id.is_null()) order["id"] = id;
  if (!customer.empty()) order["customer"] = Json{{"id", 3}, {"name", customer}};
  return order;
}

// A single, last page whose total follows the array, so the picker has no reason to ask for more.
// An empty array gives a valid page without rows, which is not the same as a reply without a page.
Json orderPickPage(const Json& orders) {
  return Json{{"data", Json{{"data", orders}, {"total", int(orders.size())}, {"page", 1}, {"last_page", 1}, {"limit", 20},
                            {"has_next_page", false}, {"has_previous_page", false}}}};
}

struct OrderPickEnv {
  FakeRestServer server;
  std::unique_ptr<AuthTestEnv> auth;
  std::unique_ptr<TimingsOverride> timings = std::make_unique<TimingsOverride>(instantOverlays());
  std::unique_ptr<OverlayTestWindow> window;
  // Two levels, three outcomes: the outer one empty means the picker hasn't answered yet, the
  // outer one set with the inner one empty means it was dismissed, and both set means an order was
  // picked. It is shared because the waiting task may outlive the environment.
  std::shared_ptr<std::optional<std::optional<WarrantyOrderOption>>> answer =
      std::make_shared<std::optional<std::optional<WarrantyOrderOption>>>();

  explicit OrderPickEnv(QSize size = {1366, 768}) {
    useApiBase(server.apiUrl());
    auth = std::make_unique<AuthTestEnv>();
    auth->auth().login(QStringLiteral("token"), false, {}, {}, userWith(QStringLiteral("admin")));
    auth->auth().setSelectedStore(Store::fromJson(Json{{"id", 5}, {"name", "Main Branch"}}), false);
    Toaster::clearHistory();
    window = std::make_unique<OverlayTestWindow>(size);
  }
  ~OrderPickEnv() {
    // The window goes first, while the server and the session still exist, and the history is
    // cleared after it so that no toast is left for the next test.
    window.reset();
    Toaster::clearHistory();
  }
  // The bodies in the order they arrived, so size() counts the searches and last() is the newest.
  QList<Json> searches() const {
    QList<Json> found;
    for (const RecordedRequest& request : server.requests())
      if (request.method == "POST" && request.path == kOrderPickPath) found << request.json();
    return found;
  }
};

// The shared pointer is taken by value on purpose: the coroutine keeps its own copy while
// suspended, where a reference could be left dangling. Storing a dismissed answer still sets the
// outer optional, which is how the tests notice the end.
QCoro::Task<void> orderPickAwait(QWidget* context, std::shared_ptr<std::optional<std::optional<WarrantyOrderOption>>> answer) {
  *answer = co_await SelectWarrantyOrderDialog::show(context);
}

// The dialog's task ends just when the user answers, so it runs detached and the test goes on to
// play the user. Answers null if no visible picker appears in time.
SelectWarrantyOrderPicker* orderPickOpen(OrderPickEnv& env) {
  runDetached(orderPickAwait(env.window->window.get(), env.answer), QStringLiteral("test order picker"));
  SelectWarrantyOrderPicker* picker = nullptr;
  if (!QTest::qWaitFor([&] {
        return (picker = env.window->window->findChild<SelectWarrantyOrderPicker*>()) != nullptr && picker->isVisible();
      }))
    return nullptr;
  return picker;
}

}  // namespace

class TstOrderPicker : public QObject {
  Q_OBJECT

 private slots:
  void optionFromOrder_data() {
    QTest::addColumn<QByteArray>("order");
    QTest::addColumn<QString>("idText");
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("customer");  // "-" for none
    QTest::addColumn<QString>("status");    // "-" for none
    QTest::addColumn<double>("total");      // -1 for none
    // Blanks around the reference are trimmed; in the rows below a blank or absent one becomes
    // "Order". Ids may be numbers or text, so they are compared as text.
    QTest::newRow("full") << QByteArray(R"({"id":15,"reference":"  TXN-1  ","status":"Completed","total":99.5,"customer":{"name":"Ana"}})")
                          << "15" << "TXN-1" << "Ana" << "Completed" << 99.5;
    QTest::newRow("blank reference") << QByteArray(R"({"id":"o-7","reference":"   "})") << "o-7" << "Order" << "-" << "-" << -1.0;
    QTest::newRow("no reference") << QByteArray(R"({"id":8})") << "8" << "Order" << "-" << "-" << -1.0;
    // A customer without a name counts as none, although the object itself is there.
    QTest::newRow("customer without name") << QByteArray(R"({"id":9,"reference":"R","customer":{"id":3}})") << "9" << "R" << "-"
                                           << "-" << -1.0;
  }
  void optionFromOrder() {
    QFETCH(QByteArray, order);
    QFETCH(QString, idText);
    QFETCH(QString, reference);
    QFETCH(QString, customer);
    QFETCH(QString, status);
    QFETCH(double, total);
    const WarrantyOrderOption option = WarrantyOrderOption::fromOrder(Order::fromJson(Json::parse(order.toStdString())));
    QCOMPARE(option.orderId.toText(), idText);
    QCOMPARE(option.reference, reference);
    QCOMPARE(option.customerName.value_or(QStringLiteral("-")), customer);
    QCOMPARE(option.status.value_or(QStringLiteral("-")), status);
    QCOMPARE(option.total.value_or(-1.0), total);
  }

  // Opening searches the newest orders with an empty keyword at once; an order without an id is
  // not offered; a tap answers that row's order with its id as received.
  void firstSearchAndPick() {
    OrderPickEnv env;
    env.server.on("POST", kOrderPickPath)
        .reply(200, orderPickPage(Json::array({orderPickOrder(15, "TXN-15", "Ana"), orderPickOrder(nullptr, "NO-ID"),
                                               orderPickOrder("o-9", "")})));
    SelectWarrantyOrderPicker* picker = orderPickOpen(env);
    QVERIFY(picker);
    QCOMPARE(picker->presentation(), SelectOrderPresentation::dialog);
    QTRY_COMPARE(picker->shownState(), QStringLiteral("results"));
    QCOMPARE(env.searches().size(), 1);
    QCOMPARE(env.searches().first().dump(),
             std::string(R"({"keyword":"","page":1,"limit":20,"sort_by":"created_at","order_by":"DESC"})"));
    // Asks the window which child would get the keys instead of asking the box for focus, which
    // would also need the window to be active.
    QCOMPARE(picker->window()->focusWidget(), static_cast<QWidget*>(picker->searchEdit()));
    QListView* list = picker->resultList();
    // Two of the three orders are left, so row 1 is the third one sent, "o-9". A click matched
    // against the unfiltered list would answer the wrong order.
    QCOMPARE(list->model()->rowCount(), 2);
    QVERIFY(list->model()->index(1, 0).data().toString().startsWith(QStringLiteral("Order\n")));
    const QRect second = list->visualRect(list->model()->index(1, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
    // This waits for an answer of either kind; the next check tells a picked order from a
    // dismissed picker.
    QTRY_VERIFY(env.answer->has_value());
    QVERIFY(env.answer->value().has_value());
    QCOMPARE(env.answer->value()->orderId.toText(), QStringLiteral("o-9"));
    QCOMPARE(env.answer->value()->reference, QStringLiteral("Order"));
  }

  // Typing sends one search 350 ms after the last change (the real pause), with the text
  // trimmed; Enter sends at once and cancels the pause.
  void pauseAndEnter() {
    // The waits below are worked out from 350 ms. Checking the value first makes a changed pause
    // fail here, not as a puzzling count further down.
    QCOMPARE(timings().returnSourceSearchDebounce, Milliseconds(350));
    OrderPickEnv env;
    env.server.on("POST", kOrderPickPath).reply(200, orderPickPage(Json::array()));
    SelectWarrantyOrderPicker* picker = orderPickOpen(env);
    QVERIFY(picker);
    QTRY_COMPARE(picker->shownState(), QStringLiteral("empty"));
    QCOMPARE(env.searches().size(), 1);
    QElapsedTimer clock;
    // Five keys, 60 ms apart, take about 300 ms, and the check below comes about 550 ms after the
    // first. A pause that ran from the first key would have ended at 350 ms, so a count still at
    // one shows that later keys restart it.
    for (const QChar c : QStringLiteral(" TXN ")) {
      QTest::keyClicks(picker->searchEdit(), QString(c));
      QTest::qWait(60);
    }
    clock.start();
    QTest::qWait(250);
    QCOMPARE(env.searches().size(), 1);
    QTRY_COMPARE(env.searches().size(), 2);
    QVERIFY2(clock.elapsed() >= 300, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(env.searches().last()["keyword"], Json("TXN"));

    // The box held " TXN ", so it now reads " TXN -2". The keyword loses the leading blank and
    // keeps the one inside.
    QTest::keyClicks(picker->searchEdit(), QStringLiteral("-2"));
    QTest::keyClick(picker->searchEdit(), Qt::Key_Return);
    QTRY_COMPARE(env.searches().size(), 3);
    QCOMPARE(env.searches().last()["keyword"], Json("TXN -2"));
    // Longer than the 350 ms pause, so a search left pending after Enter would have been sent and
    // counted.
    QTest::qWait(500);
    QCOMPARE(env.searches().size(), 3);
  }

  // Two searches overlapping: the older one's late answer changes nothing.
  void lateAnswerDropped() {
    OrderPickEnv env;
    env.server.on("POST", kOrderPickPath, Json{{"keyword", ""}}).reply(200, orderPickPage(Json::array()));
    // Replies are chosen by the keyword in the body, so the older search can be slowed down while
    // the newer one is answered at once.
    env.server.on("POST", kOrderPickPath, Json{{"keyword", "old"}})
        .reply(200, orderPickPage(Json::array({orderPickOrder(1, "OLD")})))
        .delay(std::chrono::milliseconds(600));
    env.server.on("POST", kOrderPickPath, Json{{"keyword", "new"}})
        .reply(200, orderPickPage(Json::array({orderPickOrder(2, "NEW")})));
    SelectWarrantyOrderPicker* picker = orderPickOpen(env);
    QVERIFY(picker);
    QTRY_COMPARE(picker->shownState(), QStringLiteral("empty"));
    picker->search()->submit(QStringLiteral("old"));
    // The old search must have reached the server before the new one starts, or there would be no
    // overlap to test.
    QTRY_COMPARE(env.searches().size(), 2);
    picker->search()->submit(QStringLiteral("new"));
    QTRY_COMPARE(picker->shownState(), QStringLiteral("results"));
    // The old reply is held for 600 ms; after 900 it has arrived and had its chance to replace the
    // newer rows.
    QTest::qWait(900);
    QCOMPARE(picker->resultList()->model()->rowCount(), 1);
    QCOMPARE(picker->search()->options().first().reference, QStringLiteral("NEW"));
  }

  // A failed search, or a reply without a page, reads "Could not search orders" with no rows; an
  // empty page reads "No orders found"; the next search recovers.
  void failureAgainstEmpty_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("reply");
    QTest::newRow("server error") << 500 << QByteArray(R"({"message":"Boom"})");
    // A 200 status isn't enough: data without its list of orders counts as a failure, not as an
    // empty result.
    QTest::newRow("no page") << 200 << QByteArray(R"({"data":{"total":0}})");
  }
  void failureAgainstEmpty() {
    QFETCH(int, status);
    QFETCH(QByteArray, reply);
    OrderPickEnv env;
    env.server.on("POST", kOrderPickPath, Json{{"keyword", ""}}).reply(status, Json::parse(reply.toStdString()));
    env.server.on("POST", kOrderPickPath, Json{{"keyword", "none"}}).reply(200, orderPickPage(Json::array()));
    SelectWarrantyOrderPicker* picker = orderPickOpen(env);
    QVERIFY(picker);
    // Error and empty both leave the list without rows, so the state and the message are what tell
    // the user whether to try again or type something else.
    QTRY_COMPARE(picker->shownState(), QStringLiteral("error"));
    QCOMPARE(picker->shownMessage(), QStringLiteral("Could not search orders"));
    QCOMPARE(picker->resultList()->model()->rowCount(), 0);
    picker->search()->submit(QStringLiteral("none"));
    QTRY_COMPARE(picker->shownState(), QStringLiteral("empty"));
    QCOMPARE(picker->shownMessage(), QStringLiteral("No orders found"));
  }

  // A phone gets the sheet; dismissing answers none and a closed picker's pending pause sends
  // nothing.
  void sheetDismissed() {
    OrderPickEnv env(QSize(390, 844));
    env.server.on("POST", kOrderPickPath).reply(200, orderPickPage(Json::array({orderPickOrder(15, "TXN-15")})));
    SelectWarrantyOrderPicker* picker = orderPickOpen(env);
    QVERIFY(picker);
    QCOMPARE(picker->presentation(), SelectOrderPresentation::sheet);
    QTRY_COMPARE(picker->shownState(), QStringLiteral("results"));
    // Starts the 350 ms pause, and the sheet is dismissed while that is still running.
    QTest::keyClicks(picker->searchEdit(), QStringLiteral("x"));
    OverlayRoute* route = OverlayRoute::of(picker);
    QVERIFY(route);
    route->dismiss();
    QTRY_VERIFY(env.answer->has_value());
    // Answered, but with no order: the outer optional is set and the inner one is empty.
    QVERIFY(!env.answer->value().has_value());
    // Half a second is longer than the pause, so the search for "x" would have shown up as a
    // second request had closing not stopped it.
    QTest::qWait(500);
    QCOMPARE(env.searches().size(), 1);
  }

  void pictures() {
    const Screenshots shots{QStringLiteral("order-picker")};
    forEachScreenshotCase([&](bool dark, QSize size) {
      ThemeService theme;
      useScreenshotTheme(theme, dark);
      OrderPickEnv env(size);
      // One order with a customer, one without, and one whose reference and name are too long for
      // the row, so the pictures show how each layout copes.
      env.server.on("POST", kOrderPickPath)
          .reply(200, orderPickPage(Json::array({orderPickOrder(15, "TXN-2026-0015", "Ana Reyes"),
                                                 orderPickOrder(16, "TXN-2026-0016"),
                                                 orderPickOrder(17, "A very long order reference that has to be cut short",
                                                                "Someone With A Long Name")})));
      SelectWarrantyOrderPicker* picker = orderPickOpen(env);
      QVERIFY(picker);
      // The grab waits for the results, so that a picture doesn't catch the picker while it is
      // still searching.
      QTRY_COMPARE(picker->shownState(), QStringLiteral("results"));
      settle();
      shots.grab(env.window->window.get(), QStringLiteral("results"), size, dark);
    });
  }
};

TAVORO_TEST_MAIN(TstOrderPicker)
#include "tst_order_picker.moc"
