// Both return source pickers against the fake server, driven as a user does: what opening sends
// and shows, the pause after typing at its real 350 ms, Enter, the empty and failure states, the
// rows of each twin, an overtaken answer, a close while a search runs, the chosen option, and the
// dialog and sheet at their window sizes (with screenshots).
#include "screens/admin/customer_returns/widgets/select_return_order_dialog.h"
#include "screens/admin/supplier_returns/widgets/select_return_receipt_dialog.h"

#include "app/config/timings.h"
#include "app/services/theme_service.h"
#include "auth_test_env.h"
#include "overlay_test_window.h"
#include "shared/helpers/format_helper.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "support/screenshots.h"
#include "test_registry.h"
#include "widgets/mobile/sheets/app_draggable_sheet.h"
#include "widgets/mobile/sheets/sheet_parts.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTest>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// The 7 in both paths is the id of the store that init() selects, so the paths and that id must
// change together.
const QByteArray kRetPickOrdersPath = "/admin/7/customer-returns/orders/search";
const QByteArray kRetPickReceiptsPath = "/admin/7/supplier-returns/goods-receipts/search";

// Builds the nested answer: the outer "data" is the envelope, the inner one the row list. The
// total stays 3 whatever rows are passed, even for an empty array, so the empty state these tests
// expect has to come from the rows and not from the total.
Json retPickPage(Json rows) {
  return Json{{"data", Json{{"data", std::move(rows)}, {"total", 3}, {"page", 1}, {"last_page", 1}, {"limit", 20},
                            {"has_next_page", false}, {"has_previous_page", false}}}};
}

// Three entries that give two rows. Ids come as a number (11) and as text ("o-12"), the first
// reference has blanks to trim, and the last entry has neither status nor total and only blank
// names.
Json retPickOrders() {
  return Json::array({
      Json{{"id", 11}, {"reference", "  TXN-2026-0011 "}, {"status", "completed"}, {"total", 1250.5},
           {"customer", Json{{"id", 3}, {"name", "Maria Santos"}}}},
      Json{{"reference", "TXN-NO-ID"}, {"total", 99}},  // no id: never a row
      Json{{"id", "o-12"}, {"reference", "   "}, {"customer", Json{{"id", 4}, {"name", "   "}}}},
  });
}

// The second entry has no reference, supplier or total and an empty code, so it exercises the
// fallback label and the missing amount together.
Json retPickReceipts() {
  return Json::array({
      Json{{"id", 21}, {"reference", "GRN-2026-0021"}, {"status", "Received"}, {"total", 8400},
           {"supplier", Json{{"id", 2}, {"name", "Acme Trading"}}}},
      Json{{"id", 22}, {"code", ""}, {"status", "Partially Received"}},
  });
}

// Needs a body whose keyword is a string. The opening search meets this too, since it sends an
// empty one.
QString retPickKeyword(const RecordedRequest& request) {
  return QString::fromStdString(request.json()["keyword"].get<std::string>());
}

// One list row as plain text. A role without data reads as an empty string here, so a missing
// value and an empty one compare equal.
struct RetPickRow {
  QString label, subtitle, status, amount;
};

}  // namespace

// Qt Test runs init() before and cleanup() after each test function and each data row, so no stub
// or request count carries over. The tests create the window themselves because its size decides
// between dialog and sheet.
class TstReturnSourcePickers : public QObject {
  Q_OBJECT

 private:
  // Looks the picker up by type among the route's children. The result is a plain pointer owned by
  // the route's object tree, so it must not be used once the route is gone; a route already
  // deleted gives null.
  ReturnSourcePicker* picker(QPointer<OverlayRoute> route) const {
    return route ? route->findChild<ReturnSourcePicker*>() : nullptr;
  }
  // Reads the model through its roles rather than the painted list, so it also covers rows
  // scrolled out of view.
  QList<RetPickRow> rowsOf(ReturnSourcePicker* p) const {
    QList<RetPickRow> rows;
    QAbstractItemModel* model = p->resultList()->model();
    for (int i = 0; i < model->rowCount(); ++i) {
      const QModelIndex index = model->index(i, 0);
      rows.append({index.data(ReturnSourceRowModel::labelRole).toString(),
                   index.data(ReturnSourceRowModel::subtitleRole).toString(),
                   index.data(ReturnSourceRowModel::statusRole).toString(),
                   index.data(ReturnSourceRowModel::amountRole).toString()});
    }
    return rows;
  }
  // The click goes to the viewport because an item view takes its mouse events there, and
  // visualRect() is in viewport coordinates. The row has to be laid out and in view for its centre
  // to hit it.
  void clickRow(ReturnSourcePicker* p, int row) {
    QListView* list = p->resultList();
    const QModelIndex index = list->model()->index(row, 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
  }

 private slots:
  // The server comes before the API base because its URL is needed there. If that check fails,
  // init() returns early and Qt Test skips the test function.
  void init() {
    _timings = std::make_unique<TimingsOverride>(instantOverlays());
    _server = std::make_unique<FakeRestServer>();
    QVERIFY(useApiBase(_server->apiUrl()));
    _env = std::make_unique<AuthTestEnv>();
    // Supplies the 7 in the stubbed paths.
    _env->auth().setSelectedStore(Store::fromJson(Json{{"id", 7}}), false);
  }
  // Tears down in the reverse order of init(): the window and its pickers go first, while the
  // environment, server and timings they may still use exist.
  void cleanup() {
    _window.reset();
    _env.reset();
    _server.reset();
    _timings.reset();
  }

  // Opening sends the exact body once, shows the spinner until the answer, then the order rows:
  // skipped without an id, "Order" for a blank reference, the amount always (0 without a total),
  // the status as sent, no subtitle when it is blank.
  void openingSearchesTheNewestOrders() {
    _window = std::make_unique<OverlayTestWindow>();
    // The delay keeps the search unanswered long enough for the loading state and the focus to be
    // checked below.
    _server->on("POST", kRetPickOrdersPath).reply(200, retPickPage(retPickOrders())).delay(Milliseconds(300));
    QPointer<OverlayRoute> route = SelectReturnOrderDialog::open(_window->window.get());
    ReturnSourcePicker* p = picker(route);
    QVERIFY(p);
    QCOMPARE(p->shownState(), QStringLiteral("select_return_order_idle"));  // before the first frame
    QVERIFY(_server->waitForRequests(1));
    // Compared as raw bytes, so the order of the keys counts as well as their values.
    QCOMPARE(_server->lastRequest().body,
             QByteArray(R"({"keyword":"","page":1,"limit":20,"sort_by":"created_at","order_by":"DESC"})"));
    QCOMPARE(p->shownState(), QStringLiteral("select_return_order_loading"));
    // The cast is there because QCOMPARE needs both sides to have the same type.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(p->searchEdit()));
    QTRY_COMPARE(p->shownState(), QStringLiteral("select_return_order_results"));
    const QList<RetPickRow> rows = rowsOf(p);
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0].label, QStringLiteral("TXN-2026-0011"));
    QCOMPARE(rows[0].subtitle, QStringLiteral("Maria Santos"));
    QCOMPARE(rows[0].status, QStringLiteral("completed"));
    QCOMPARE(rows[0].amount, FormatHelper::currency(1250.5));
    QCOMPARE(rows[1].label, QStringLiteral("Order"));
    QCOMPARE(rows[1].subtitle, QString());
    QCOMPARE(rows[1].status, QString());
    QCOMPARE(rows[1].amount, FormatHelper::currency(0));
    // The id ends in the position among the shown rows: this order was third in the answer, but
    // the entry without an id is skipped, so it is row 1.
    QCOMPARE(p->resultList()->model()->index(1, 0).data(ListRoles::automationId).toString(),
             QStringLiteral("select_return_order_row_1"));
    // Longer than the 350 ms typing pause, so a search wrongly started by the opening would have
    // been sent by now.
    QTest::qWait(400);
    QCOMPARE(_server->requests().size(), 1);  // no paging, no second search
  }

  // The receipt twin: its own path and body, "Receipt" for a blank reference, an amount only
  // with a total.
  void receiptRowsShowAnAmountOnlyWithATotal() {
    _window = std::make_unique<OverlayTestWindow>();
    _server->on("POST", kRetPickReceiptsPath).reply(200, retPickPage(retPickReceipts()));
    QPointer<OverlayRoute> route = SelectReturnReceiptDialog::open(_window->window.get());
    ReturnSourcePicker* p = picker(route);
    QTRY_COMPARE(p->shownState(), QStringLiteral("select_return_receipt_results"));
    // Compares parsed JSON with the controller's own body builder, so key order does not matter
    // here; the literal body is pinned in the order test.
    QVERIFY(_server->lastRequest().json() == ReturnSourcePickerController::searchBody(QString()));
    const QList<RetPickRow> rows = rowsOf(p);
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0].label, QStringLiteral("GRN-2026-0021"));
    QCOMPARE(rows[0].subtitle, QStringLiteral("Acme Trading"));
    QCOMPARE(rows[0].amount, FormatHelper::currency(8400));
    QCOMPARE(rows[1].label, QStringLiteral("Receipt"));
    QCOMPARE(rows[1].status, QStringLiteral("Partially Received"));
    QCOMPARE(rows[1].amount, QString());
  }

  // At the real 350 ms: quick typing sends one request for the trimmed text; Enter sends at once
  // and the pause it cut short sends nothing after.
  void typingWaitsAndEnterSearchesAtOnce() {
    // The waits below are chosen around this value. If it changes, they have to change with it.
    QCOMPARE(timings().returnSourceSearchDebounce, Milliseconds(350));
    _window = std::make_unique<OverlayTestWindow>();
    _server->on("POST", kRetPickOrdersPath).reply(200, retPickPage(Json::array()));
    QPointer<OverlayRoute> route = SelectReturnOrderDialog::open(_window->window.get());
    ReturnSourcePicker* p = picker(route);
    QVERIFY(_server->waitForRequests(1));
    QTRY_COMPARE(p->shownState(), QStringLiteral("select_return_order_empty"));

    QTest::keyClicks(p->searchEdit(), " A");
    QTest::qWait(200);
    QTest::keyClicks(p->searchEdit(), "B ");
    QTest::qWait(250);  // 450 ms after the first key, 250 after the last
    // A pause counted from the first key would have ended at 350 ms and sent by now. Still one
    // request means that later keys restart it.
    QCOMPARE(_server->requests().size(), 1);
    QVERIFY(_server->waitForRequests(2));
    // The field holds " AB " with both outer blanks; they are trimmed for the request.
    QCOMPARE(retPickKeyword(_server->lastRequest()), QStringLiteral("AB"));
    QTest::qWait(450);
    QCOMPARE(_server->requests().size(), 2);

    // Typed after the trailing blank still in the field, giving " AB C". Trimming takes the outer
    // blank and leaves the inner one, hence "AB C" below.
    QTest::keyClicks(p->searchEdit(), "C");
    QTest::keyClick(p->searchEdit(), Qt::Key_Return);
    // The limit is well under 350 ms, so the pause started by "C" cannot be what sent this
    // request.
    QVERIFY(_server->waitForRequests(3, Milliseconds(150)));
    QCOMPARE(retPickKeyword(_server->lastRequest()), QStringLiteral("AB C"));
    QTest::qWait(500);
    QCOMPARE(_server->requests().size(), 3);
  }

  // An answer without rows shows the twin's empty text; a failure its error text and no rows.
  void emptyAndFailureTexts_data() {
    QTest::addColumn<bool>("receipts");
    QTest::addColumn<int>("status");
    // Also the object name of the label that shows the text, which is how the test finds it.
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("text");
    QTest::newRow("orders empty") << false << 200 << "select_return_order_empty" << "No orders found";
    QTest::newRow("orders failure") << false << 500 << "select_return_order_error" << "Could not search orders";
    QTest::newRow("receipts empty") << true << 200 << "select_return_receipt_empty" << "No goods receipts found";
    QTest::newRow("receipts failure") << true << 500 << "select_return_receipt_error"
                                      << "Could not search goods receipts";
  }
  void emptyAndFailureTexts() {
    QFETCH(bool, receipts);
    QFETCH(int, status);
    QFETCH(QString, state);
    QFETCH(QString, text);
    _window = std::make_unique<OverlayTestWindow>();
    // Rows first, so a failure that kept them would show.
    _server->on("POST", receipts ? kRetPickReceiptsPath : kRetPickOrdersPath)
        .reply(200, retPickPage(receipts ? retPickReceipts() : retPickOrders()));
    // The server's own message differs from the expected error text, so showing it in place of the
    // twin's text would fail the test.
    const Json answer = status == 200 ? retPickPage(Json::array()) : Json{{"message", "Server down"}};
    // Answers the keyword "zz"; the opening search and the later "z" get the rows of the general
    // stub above.
    _server->on("POST", receipts ? kRetPickReceiptsPath : kRetPickOrdersPath, Json{{"keyword", "zz"}})
        .reply(status, answer);
    QPointer<OverlayRoute> route = receipts ? SelectReturnReceiptDialog::open(_window->window.get())
                                            : SelectReturnOrderDialog::open(_window->window.get());
    ReturnSourcePicker* p = picker(route);
    QTRY_VERIFY(p->shownState().endsWith(QStringLiteral("_results")));
    QTest::keyClicks(p->searchEdit(), "zz");
    // Enter skips the typing pause.
    QTest::keyClick(p->searchEdit(), Qt::Key_Return);
    QTRY_COMPARE(p->shownState(), state);
    QCOMPARE(route->findChild<QLabel*>(state)->text(), text);
    // Covers both cases: an empty answer and a failure must each clear the rows loaded at opening.
    QVERIFY(p->controller()->results().isEmpty());
    // Typing again retries.
    QTest::keyClick(p->searchEdit(), Qt::Key_Backspace);
    // Backspace leaves "z", which the "zz" stub does not match, so rows come back.
    QTest::keyClick(p->searchEdit(), Qt::Key_Return);
    QTRY_VERIFY(p->shownState().endsWith(QStringLiteral("_results")));
  }

  // "A" is slow, "AB" fast: the rows stay those of "AB" after "A"'s answer arrives.
  void anOvertakenAnswerIsDropped() {
    _window = std::make_unique<OverlayTestWindow>();
    // Answers the opening search, so the starting state is empty and the results state later can
    // only come from a typed keyword.
    _server->on("POST", kRetPickOrdersPath).reply(200, retPickPage(Json::array()));
    _server->on("POST", kRetPickOrdersPath, Json{{"keyword", "A"}})
        .reply(200, retPickPage(Json::array({Json{{"id", 1}, {"reference", "OLD-A"}}})))
        .delay(Milliseconds(500));
    _server->on("POST", kRetPickOrdersPath, Json{{"keyword", "AB"}})
        .reply(200, retPickPage(Json::array({Json{{"id", 2}, {"reference", "NEW-AB"}}})));
    QPointer<OverlayRoute> route = SelectReturnOrderDialog::open(_window->window.get());
    ReturnSourcePicker* p = picker(route);
    QTRY_COMPARE(p->shownState(), QStringLiteral("select_return_order_empty"));
    // Enter after each letter sends both searches without a pause, so "AB" goes out while "A"
    // still waits for its 500 ms answer.
    QTest::keyClicks(p->searchEdit(), "A");
    QTest::keyClick(p->searchEdit(), Qt::Key_Return);
    QTest::keyClicks(p->searchEdit(), "B");
    QTest::keyClick(p->searchEdit(), Qt::Key_Return);
    QTRY_COMPARE(p->shownState(), QStringLiteral("select_return_order_results"));
    QCOMPARE(rowsOf(p).first().label, QStringLiteral("NEW-AB"));
    QTest::qWait(700);  // "A" has answered by now
    // The opening, "A" and "AB". The count shows that "A" was really sent and overtaken, not just
    // replaced before sending.
    QCOMPARE(_server->requests().size(), 3);
    QCOMPARE(p->shownState(), QStringLiteral("select_return_order_results"));
    QCOMPARE(rowsOf(p).size(), 1);
    QCOMPARE(rowsOf(p).first().label, QStringLiteral("NEW-AB"));
  }

  // Closed while its search runs and a pause is pending: it answers none, the pending pause
  // sends nothing and the late answer changes nothing.
  void closingDuringASearchEndsQuietly() {
    _window = std::make_unique<OverlayTestWindow>();
    _server->on("POST", kRetPickOrdersPath)
        .reply(200, retPickPage(retPickOrders()))
        .delay(Milliseconds(300));
    // Two layers of optional: the outer one says whether the task delivered a value, the inner one
    // whether an option was chosen. Declared before the runner, so it is destroyed after the task
    // that writes to it.
    TaskOutcome<std::optional<CustomerReturnOrderOption>> outcome;
    auto runner = captureTask(SelectReturnOrderDialog::show(_window->window.get()), &outcome);
    QVERIFY(_server->waitForRequests(1));
    // show() returns a task and not the route, so the route is taken from the window.
    QPointer<OverlayRoute> route = _window->topRoute();
    QPointer<ReturnSourcePicker> p = picker(route);
    // Guarded because closing may delete the controller; the last check runs only if it still
    // exists.
    QPointer<ReturnSourcePickerController> controller = p->controller();
    // Starts a 350 ms pause while the opening search is still waiting for its delayed answer.
    QTest::keyClicks(p->searchEdit(), "X");
    QTest::mouseClick(route->findChild<QAbstractButton*>(QStringLiteral("select_return_order_close")), Qt::LeftButton);
    QTRY_VERIFY(outcome.finished);
    QVERIFY(!outcome.error);
    QVERIFY(outcome.value.has_value() && !outcome.value->has_value());
    QTest::qWait(600);  // the answer and the pause's end have both passed
    QCOMPARE(_server->requests().size(), 1);
    if (controller) QVERIFY(controller->results().isEmpty());
  }

  // A tap on a row answers its option, at both sizes; a tap beside the dialog answers none.
  void choosingARowAnswersItsOption_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("dialog") << QSize(1366, 768);
    QTest::newRow("sheet") << QSize(390, 844);
  }
  void choosingARowAnswersItsOption() {
    QFETCH(QSize, size);
    _window = std::make_unique<OverlayTestWindow>(size);
    _server->on("POST", kRetPickReceiptsPath).reply(200, retPickPage(retPickReceipts()));
    TaskOutcome<std::optional<SupplierReturnReceiptOption>> outcome;
    auto runner = captureTask(SelectReturnReceiptDialog::show(_window->window.get()), &outcome);
    QPointer<OverlayRoute> route = _window->topRoute();
    ReturnSourcePicker* p = picker(route);
    QTRY_COMPARE(p->shownState(), QStringLiteral("select_return_receipt_results"));
    clickRow(p, 0);
    QTRY_VERIFY(outcome.finished);
    QVERIFY(outcome.value && outcome.value->has_value());
    // The first star takes the task's value, the second the chosen option; both were checked just
    // above.
    const SupplierReturnReceiptOption& chosen = **outcome.value;
    QCOMPARE(chosen.id.toText(), QStringLiteral("21"));
    QCOMPARE(chosen.label, QStringLiteral("GRN-2026-0021"));
    QCOMPARE(chosen.subtitle, std::optional<QString>(QStringLiteral("Acme Trading")));
    QCOMPARE(chosen.total, std::optional<double>(8400));

    // The sheet run ends here; the tap outside is tried only at the 1366 width.
    if (size.width() < 900) return;
    TaskOutcome<std::optional<SupplierReturnReceiptOption>> dismissed;
    auto second = captureTask(SelectReturnReceiptDialog::show(_window->window.get()), &dismissed);
    QTRY_VERIFY(_window->topRoute());
    pressOutside(_window->topRoute());
    QTRY_VERIFY(dismissed.finished);
    QVERIFY(dismissed.value && !dismissed.value->has_value());
  }

  // The dialog is 520 wide and 72 % of 768 high, centred; the sheet 90 % of 844 with the handle.
  void presentationsAndTheirSizes() {
    _server->on("POST", kRetPickOrdersPath).reply(200, retPickPage(retPickOrders()));
    _window = std::make_unique<OverlayTestWindow>(QSize(1366, 768));
    QPointer<OverlayRoute> route = SelectReturnOrderDialog::open(_window->window.get());
    ReturnSourcePicker* p = picker(route);
    QCOMPARE(p->presentation(), SelectReturnOrderPresentation::dialog);
    // 72 % of 768 is 552.96, and the expected height drops the fraction: 552. Centring gives x =
    // 846 / 2 = 423 and y = 216 / 2 = 108.
    QCOMPARE(route->content()->geometry(), QRect((1366 - 520) / 2, (768 - 552) / 2, 520, 552));
    QVERIFY(!route->findChild<SheetGrabHandle*>());
    route->close({});
    _window.reset();

    _window = std::make_unique<OverlayTestWindow>(QSize(390, 844));
    route = SelectReturnOrderDialog::open(_window->window.get());
    p = picker(route);
    QCOMPARE(p->presentation(), SelectReturnOrderPresentation::sheet);
    settle();
    auto* handle = route->findChild<SheetGrabHandle*>();
    QVERIFY(handle && handle->isVisibleTo(route));
    QCOMPARE(handle->barWidth(), 36);
    auto* sheet = route->findChild<AppDraggableSheet*>();
    QVERIFY(sheet);
    QCOMPARE(sheet->minSize(), 0.5);
    // 844 * 0.9 is 759.6, rounded here to 760, unlike the dialog height, which is cut down.
    QTRY_COMPARE(sheet->height(), qRound(844 * 0.9));
    // Maps the sheet's lower edge into the route: it must meet the bottom of the 844 high window.
    QCOMPARE(sheet->mapTo(route, QPoint(0, sheet->height())).y(), 844);
    QTRY_COMPARE(p->shownState(), QStringLiteral("select_return_order_results"));
  }

  void screenshots() {
    _server->on("POST", kRetPickOrdersPath).reply(200, retPickPage(retPickOrders()));
    _server->on("POST", kRetPickReceiptsPath).reply(200, retPickPage(retPickReceipts()));
    const Screenshots shots{QStringLiteral("return_pickers")};
    ThemeService theme;
    // A failed check inside the lambda returns from the lambda only, not from the test function.
    forEachScreenshotCase([&](bool dark, QSize size) {
      useScreenshotTheme(theme, dark);
      for (const bool receipts : {false, true}) {
        _window = std::make_unique<OverlayTestWindow>(size);
        QPointer<OverlayRoute> route = receipts ? SelectReturnReceiptDialog::open(_window->window.get())
                                                : SelectReturnOrderDialog::open(_window->window.get());
        // Waits for the rows so that the picture does not catch the spinner.
        QTRY_VERIFY(picker(route)->shownState().endsWith(QStringLiteral("_results")));
        shots.grab(_window->window.get(), receipts ? QStringLiteral("receipts") : QStringLiteral("orders"), size,
                   dark);
        _window.reset();
      }
    });
    // Puts the light theme back, whichever case ran last.
    useScreenshotTheme(theme, false);
  }

 private:
  // Declared in the order init() fills them, so plain destruction also takes the window first and
  // the timings last.
  std::unique_ptr<TimingsOverride> _timings;
  std::unique_ptr<FakeRestServer> _server;
  std::unique_ptr<AuthTestEnv> _env;
  std::unique_ptr<OverlayTestWindow> _window;
};

// The .moc include that follows is needed because a Q_OBJECT class defined in a .cpp file has its
// generated code compiled in the same file.
TAVORO_TEST_MAIN(TstReturnSourcePickers)
#include "tst_return_source_pickers.moc"
