// The serial picker against the fake server: the request body, the pause after typing (one
// request after quick typing, Enter at once), an overtaken answer dropped, the scan shortcut, the
// quantity limit and when Save is allowed, the failure text; and the serial field's texts.
#include "screens/counter/widgets/counter_serial_pick_sheet.h"

#include "app/config/timings.h"
#include "auth_test_env.h"
#include "overlay_test_window.h"
#include "screens/counter/widgets/counter_picker_parts.h"
#include "shared/models/json.h"
#include "support/api_test_env.h"
#include "support/fake_rest_server.h"
#include "test_registry.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// The 7 is the store selected in init and the 31 is the variant id in serialLine; the fake
// server's routes match only while these agree.
const QByteArray kSerialPath = "/admin/7/counter/products/31/serial-numbers";

// Builds a single-page answer whose total is the number of serials given. The rows sit in a "data"
// array inside an outer "data" object, and an empty list still gives an array.
Json serialPage(const QList<std::pair<int, const char*>>& serials) {
  Json data = Json::array();
  for (const auto& [id, number] : serials) {
    data.push_back(Json{{"id", id}, {"serial_number", number}, {"stock", Json{{"id", 4}, {"code", "STK-4"}}}});
  }
  return Json{{"data", Json{{"data", data}, {"total", data.size()}, {"page", 1}, {"last_page", 1}, {"limit", 20},
                            {"has_next_page", false}, {"has_previous_page", false}}}};
}

// The quantity is the limit for choosing serials, and `serials` is what the line already holds
// when the picker opens.
CartItem serialLine(qint64 quantity, QList<CartSerialSelection> serials = {}) {
  CartItem line(Product::fromJson(Json{{"id", 9}, {"name", "Router"}}),
                Variant::fromJson(Json{{"id", 31}, {"name", "AX3000"}, {"price", 2500}}), {.quantity = quantity});
  line.serials = std::move(serials);
  return line;
}

// A hidden list counts as 0 rows, whatever its model holds. isVisibleTo asks about visibility
// within the picker, so the state of the window around it does not matter.
int serialRowCount(const CounterSerialPickSheet* picker) {
  return picker->resultList()->isVisibleTo(picker) ? picker->resultList()->model()->rowCount() : 0;
}

// Rows are model items painted by the view, not widgets, so the tests read their state through
// roles.
QModelIndex serialRowAt(const CounterSerialPickSheet* picker, int row) {
  return picker->resultList()->model()->index(row, 0);
}

// Clicks the painted row where the view shows it.
void clickSerialRow(const CounterSerialPickSheet* picker, int row) {
  CounterSerialResultList* list = picker->resultList();
  // Without scrolling first, the rectangle of a row outside the view would lie outside the
  // viewport and the click would miss it.
  list->scrollTo(serialRowAt(picker, row));
  // visualRect gives viewport coordinates, so the click goes to the viewport and not to the list
  // widget.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(serialRowAt(picker, row)).center());
}

bool serialRowChecked(const CounterSerialPickSheet* picker, int row) {
  return serialRowAt(picker, row).data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

}  // namespace

// Each case gets a fresh server, login environment and window from init, so request counts start
// at zero and replies set up in one case do not reach the next.
class TstCounterSerialPicker : public QObject {
  Q_OBJECT

 private slots:
  // The server must run before the API base can point at it, and the store is selected before a
  // sheet opens because its id is part of the request path.
  void init() {
    _timings = std::make_unique<TimingsOverride>(instantOverlays());
    _server = std::make_unique<FakeRestServer>();
    QVERIFY(useApiBase(_server->apiUrl()));
    _env = std::make_unique<AuthTestEnv>();
    _env->auth().setSelectedStore(Store::fromJson(Json{{"id", 7}}), false);
    _window = std::make_unique<OverlayTestWindow>();
  }
  // Takes things down in reverse order: the window with its open sheets goes first, while the
  // environment and the server they use still exist.
  void cleanup() {
    _window.reset();
    _env.reset();
    _server.reset();
    _timings.reset();
  }

  void bodyAndPauseAfterTyping() {
    // The waits below are built around 250 ms, so this fails early if the pause changes or the
    // overlay timings override it.
    QCOMPARE(timings().serialSearchDebounce, Milliseconds(250));  // the real pause
    // The reply is set up before the sheet opens, because opening sends the first request without
    // any typing.
    _server->on("POST", kSerialPath).reply(200, serialPage({{1, "SN-1"}}));
    // A QPointer turns null if the route is deleted, so a later check does not read a dangling
    // pointer.
    QPointer<OverlayRoute> route = CounterSerialPickSheet::open(_window->window.get(), serialLine(1));
    QVERIFY(_server->waitForRequests(1));
    QVERIFY(_server->lastRequest().json() == (Json{{"page", 1}, {"limit", 20}, {"filters", Json{{"variant_id", 31}}}}));
    auto* picker = route->findChild<CounterSerialPickSheet*>();
    QTRY_VERIFY(!picker->isLoading());
    QCOMPARE(serialRowCount(picker), 1);
    QCOMPARE(serialRowAt(picker, 0).data(CounterSerialResultModel::numberRole).toString(), QStringLiteral("SN-1"));
    QCOMPARE(serialRowAt(picker, 0).data(CounterSerialResultModel::stockCodeRole).toString(), QStringLiteral("STK-4"));
    QCOMPARE(serialRowAt(picker, 0).data(ListRoles::automationId).toString(), QStringLiteral("serial_row_0"));
    QCOMPARE(serialRowAt(picker, 0).data(Qt::AccessibleTextRole).toString(), QStringLiteral("SN-1, stock STK-4"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(picker->searchEdit()));

    QTest::keyClicks(picker->searchEdit(), "SN-");
    // 120 ms is well inside the 250 ms pause, so a second request at this point would mean that
    // typing does not wait.
    QTest::qWait(120);
    QCOMPARE(_server->requests().size(), 1);  // still quiet
    QVERIFY(_server->waitForRequests(2));
    // Another 350 ms is longer than the pause, so an extra request from one of the earlier keys
    // would have shown up by now.
    QTest::qWait(350);
    QCOMPARE(_server->requests().size(), 2);  // one request for the three keys
    QCOMPARE(QString::fromStdString(_server->lastRequest().json()["keyword"].get<std::string>()), QStringLiteral("SN-"));

    // Enter searches at once and the pending pause does not add another
    QTest::keyClicks(picker->searchEdit(), "7 ");
    QTest::keyClick(picker->searchEdit(), Qt::Key_Return);
    // The 200 ms limit is shorter than the 250 ms pause, so only Enter can have caused this
    // request.
    QVERIFY(_server->waitForRequests(3, Milliseconds(200)));
    // The field still held "SN-", so the new keys make "SN-7 ", and the trailing space is trimmed
    // before sending.
    QCOMPARE(QString::fromStdString(_server->lastRequest().json()["keyword"].get<std::string>()), QStringLiteral("SN-7"));
    QTest::qWait(350);
    QCOMPARE(_server->requests().size(), 3);
  }

  void anOvertakenAnswerIsDropped() {
    _server->on("POST", kSerialPath).reply(200, serialPage({}));
    // "OLD" is answered after 400 ms and "NEW" at once, so the answers arrive in the opposite
    // order to the requests. The rule without a keyword serves the first load.
    _server->on("POST", kSerialPath, Json{{"keyword", "OLD"}}).reply(200, serialPage({{1, "OLD-1"}})).delay(Milliseconds(400));
    _server->on("POST", kSerialPath, Json{{"keyword", "NEW"}}).reply(200, serialPage({{2, "NEW-2"}, {3, "NEW-3"}}));
    QPointer<OverlayRoute> route = CounterSerialPickSheet::open(_window->window.get(), serialLine(2));
    auto* picker = route->findChild<CounterSerialPickSheet*>();
    QVERIFY(_server->waitForRequests(1));
    QTest::keyClicks(picker->searchEdit(), "OLD");
    QTest::keyClick(picker->searchEdit(), Qt::Key_Return);
    // Selecting the text makes the next keys replace it; otherwise the query would be "OLDNEW" and
    // match neither keyword rule.
    picker->searchEdit()->selectAll();
    QTest::keyClicks(picker->searchEdit(), "NEW");
    QTest::keyClick(picker->searchEdit(), Qt::Key_Return);
    // Only the "NEW" answer has two rows, so the count tells which answer is shown.
    QTRY_COMPARE(picker->results().size(), 2);
    QTest::qWait(600);  // the older answer has arrived by now
    QCOMPARE(picker->results().size(), 2);
    QCOMPARE(picker->results().first().serialNumber, std::optional<QString>("NEW-2"));
    // Dropping the old answer must not leave the picker in its loading state.
    QVERIFY(!picker->isLoading());
  }

  void choosingStopsAtTheQuantityAndSaveNeedsNoneOrAll() {
    _server->on("POST", kSerialPath).reply(200, serialPage({{1, "SN-1"}, {2, "SN-2"}, {3, "SN-3"}, {0, "broken"}}));
    // The line comes with SN-2 already chosen, so the picker starts at 1 of 2 with that row
    // checked.
    QPointer<OverlayRoute> route =
        CounterSerialPickSheet::open(_window->window.get(), serialLine(2, {CartSerialSelection(2, "SN-2")}));
    auto* picker = route->findChild<CounterSerialPickSheet*>();
    QTRY_COMPARE(serialRowCount(picker), 4);
    QVERIFY(!picker->saveButton()->isEnabled());  // 1 of 2
    QVERIFY(serialRowChecked(picker, 1));
    QVERIFY(!(serialRowAt(picker, 3).flags() & Qt::ItemIsEnabled));  // id 0 cannot be picked
    QCOMPARE(serialRowAt(picker, 3).data(Qt::DisplayRole).toString(), QStringLiteral("broken"));
    clickSerialRow(picker, 3);
    QCOMPARE(picker->selection().size(), 1);
    // This makes 2 of 2, so the next click on an unchosen row is refused while chosen rows can
    // still be removed.
    clickSerialRow(picker, 0);
    clickSerialRow(picker, 2);  // a third: nothing
    QCOMPARE(picker->selection().size(), 2);
    QVERIFY(serialRowChecked(picker, 0) && !serialRowChecked(picker, 2));
    QVERIFY(picker->saveButton()->isEnabled());
    clickSerialRow(picker, 1);  // removes SN-2
    clickSerialRow(picker, 0);  // removes SN-1
    QVERIFY(picker->selection().isEmpty());
    QVERIFY(!serialRowChecked(picker, 0) && !serialRowChecked(picker, 1));
    QVERIFY(picker->saveButton()->isEnabled());  // an empty choice clears the line
    // SN-3 is picked before SN-1 on purpose: the saved list below keeps the order of picking, not
    // the order of the rows.
    clickSerialRow(picker, 2);
    // the keyboard toggles the current row
    picker->resultList()->setFocus();
    picker->resultList()->setCurrentIndex(serialRowAt(picker, 0));
    QTest::keyClick(picker->resultList(), Qt::Key_Space);
    QTest::mouseClick(picker->saveButton(), Qt::LeftButton);
    QTRY_VERIFY(isClosed(route));
    // The result is read from the route after it has closed; overlayValue gives an empty value if
    // it does not hold this type, so that is checked before it is dereferenced.
    const auto saved = overlayValue<QList<CartSerialSelection>>(route->result());
    QVERIFY(saved);
    QCOMPARE(*saved, (QList<CartSerialSelection>{CartSerialSelection(3, "SN-3"), CartSerialSelection(1, "SN-1")}));
  }

  void anExactScanPicksTheSerialAndEmptiesTheField() {
    _server->on("POST", kSerialPath).reply(200, serialPage({{1, "SN-1"}, {2, "SN-2"}}));
    // One answer that equals the query apart from case is what triggers the pick; the "SN" rule
    // returns two and must not.
    _server->on("POST", kSerialPath, Json{{"keyword", "sn-2"}}).reply(200, serialPage({{2, "SN-2"}}));
    _server->on("POST", kSerialPath, Json{{"keyword", "SN"}}).reply(200, serialPage({{1, "SN-1"}, {2, "SN-2"}}));
    QPointer<OverlayRoute> route = CounterSerialPickSheet::open(_window->window.get(), serialLine(1));
    auto* picker = route->findChild<CounterSerialPickSheet*>();
    QVERIFY(_server->waitForRequests(1));
    QTest::keyClicks(picker->searchEdit(), "sn-2");
    QTest::keyClick(picker->searchEdit(), Qt::Key_Return);
    QTRY_COMPARE(picker->selection().size(), 1);
    QCOMPARE(picker->selection().first().id, 2);
    QVERIFY(picker->searchEdit()->text().isEmpty());
    // Waits past the 250 ms pause, so a search started by emptying the field would be counted. The
    // two requests are the first load and the scan.
    QTest::qWait(350);
    const int sent = int(_server->requests().size());
    QCOMPARE(sent, 2);  // emptying the field reloads nothing
    // at the quantity a scan picks nothing and keeps the text; two answers pick nothing either
    QTest::keyClicks(picker->searchEdit(), "SN");
    QTest::keyClick(picker->searchEdit(), Qt::Key_Return);
    QTRY_COMPARE(picker->results().size(), 2);
    QCOMPARE(picker->searchEdit()->text(), QStringLiteral("SN"));
    QCOMPARE(picker->selection().size(), 1);
  }

  void aFailedSearchSaysSoInTheSheet() {
    // The server's message "Boom" does not reach the sheet, which shows its own fixed text.
    _server->on("POST", kSerialPath).reply(500, Json{{"message", "Boom"}});
    _window->resize(QSize(390, 844));
    QPointer<OverlayRoute> route = CounterSerialPickSheet::open(_window->window.get(), serialLine(1));
    settle(5);
    // On a phone-sized window the sheet takes a fixed share of the 844 px height, cut to whole
    // pixels.
    QCOMPARE(route->content()->height(), int(844 * CounterSerialPickSheet::sheetHeightFactor));
    auto* picker = route->findChild<CounterSerialPickSheet*>();
    QTRY_COMPARE(picker->errorText(), std::optional<QString>(QStringLiteral("Failed to load serials")));
    QTRY_VERIFY(picker->findChild<QLabel*>(QStringLiteral("serial_pick_error")));
    pressOutside(route);  // not closed by a press outside
    QVERIFY(!isClosed(route));

    // plan lines and variants without an id show nothing
    QVERIFY(!CounterSerialPickSheet::open(_window->window.get(),
                                         CartItem::forPlan(MembershipPlan::fromJson(Json{{"id", 4}, {"name", "Gym"}}))));
    // The product has an id here, so it is the variant's missing id alone that keeps the sheet
    // from opening.
    CartItem noId(Product::fromJson(Json{{"id", 9}}), Variant::fromJson(Json{{"name", "x"}}));
    QVERIFY(!CounterSerialPickSheet::open(_window->window.get(), noId));
  }

  void serialFieldTexts() {
    // The bool is true when the number of serials differs from the quantity: 0 of 1 and 3 of 2
    // give true, 1 of 1 and 3 of 3 give false.
    auto text = [](const CartItem& line) { return CounterCartSerialField::textFor(line); };
    QCOMPARE(text(serialLine(1)), std::make_pair(QStringLiteral("Select serials"), true));
    QCOMPARE(text(serialLine(1, {CartSerialSelection(1, "A")})), std::make_pair(QStringLiteral("A"), false));
    const QList<CartSerialSelection> three{CartSerialSelection(1, "A"), CartSerialSelection(2, "B"),
                                           CartSerialSelection(3, "C")};
    QCOMPARE(text(serialLine(3, three)), std::make_pair(QStringLiteral("A, B, C"), false));
    // Serials beyond the quantity stay in the text; none is dropped to fit.
    QCOMPARE(text(serialLine(2, three)), std::make_pair(QStringLiteral("A, B, C"), true));  // quantity lowered
  }

 private:
  // Members are destroyed in reverse order of declaration, which matches the order in cleanup;
  // keep the two in step.
  std::unique_ptr<TimingsOverride> _timings;
  std::unique_ptr<FakeRestServer> _server;
  std::unique_ptr<AuthTestEnv> _env;
  std::unique_ptr<OverlayTestWindow> _window;
};

TAVORO_TEST_MAIN(TstCounterSerialPicker)
#include "tst_counter_serial_picker.moc"
