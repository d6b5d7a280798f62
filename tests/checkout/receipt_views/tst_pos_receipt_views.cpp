// The post-sale receipt views offscreen: the phone receipt sheet (its size, VOIDED, money, the
// silent print after the first frame reaching the capturing printing back end once, "Print" /
// "Printing…", one print at a time, cleaned failure toasts) and the order receipt dialog (640
// wide, "Printing…" while the busy flag holds, no order).
#include "screens/counter/checkout/widgets/order_receipt_dialog.h"
#include "screens/counter/checkout/widgets/pos_receipt_sheet.h"

#include "app/platform/printing_client.h"
#include "app/services/user_messages.h"
#include "auth_test_env.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "test_registry.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/dialog/dialog_header.h"
#include "widgets/shared/line_elided_label.h"
#include "widgets/shared/overlay_route.h"
#include "widgets/shared/toaster.h"

#include <QLabel>
#include <QToolButton>
#include <QTest>
#include <QTimer>

#include <qcoro/qcorotimer.h>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// The capturing back end with its direct prints held until released, so a test can look at the
// views while a print runs.
class HeldPrintingClient : public CapturingPrintingClient {
 public:
  // Read again on every pass of the wait below, so a print already under way ends soon after a
  // test clears it. While it is false, prints go straight through.
  bool hold = false;
  // Counts calls on entry, before any wait. With `hold` set it reaches 1 while `jobs` is still
  // empty, which is how a test tells a running print from a finished one.
  int started = 0;
  // The parameters are taken by value, so they live in the coroutine's frame and stay valid across
  // the waits.
  QCoro::Task<bool> directPrintPdf(QString printer, QString jobName, PdfPageFormat format, QByteArray pdf) override {
    ++started;
    // Suspends in steps of 10 ms instead of blocking: the test and the views share this thread,
    // and the event loop has to keep running for clicks, repaints and the release itself.
    while (hold) {
      QTimer timer;
      timer.setSingleShot(true);
      timer.start(10);
      co_await timer;
    }
    co_return co_await CapturingPrintingClient::directPrintPdf(printer, jobName, format, pdf);
  }
};

// The figures agree with each other: 1500 received less the total of 1234.5 gives the change of
// 265.5. Only the status varies between tests.
Order receiptViewsOrder(const char* status = "completed") {
  Json order = Json::parse(R"({"id": 41, "reference": "ORD-41", "created_at": "2026-03-01T02:00:00Z",
    "sub_total": 1234.5, "total": 1234.5, "payment_method": "Cash", "payment_received": 1500,
    "change_amount": 265.5,
    "items": [{"id": 1, "product_name": "Tee", "quantity": 1, "price": 1234.5, "total": 1234.5}]})");
  order["status"] = status;
  return Order::fromJson(order);
}

// Any connection other than "System" leaves `printer_ip` empty, which the failure test relies on.
// The `std::string` makes the comparison look at the text rather than at two pointers.
ReceiptPrintSettings receiptViewsSettings(bool autoPrint, const char* connection = "System") {
  return ReceiptPrintSettings::fromJson(Json{{"auto_print_on_sale", autoPrint},
                                             {"connection_type", connection},
                                             {"printer_name", "Office"},
                                             {"printer_ip", std::string(connection) == "System" ? "ipp://office" : ""},
                                             {"show_logo", false}});
}

QStringList receiptViewsLabels(QWidget* root) {
  QStringList texts;
  // `isVisibleTo(root)` asks whether a label would show if `root` did, so this also works on a
  // dialog that was never put on screen.
  for (QLabel* label : root->findChildren<QLabel*>())
    if (label->isVisibleTo(root)) texts << label->text();
  return texts;
}

}  // namespace

// Qt Test runs every slot on one object, with `init` and `cleanup` around each, so the fixtures
// are built anew for each test.
class TstPosReceiptViews : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    // The server comes first because its URL is needed for the API base before anything can send a
    // request.
    _server = std::make_unique<FakeRestServer>();
    QVERIFY(useApiBase(_server->apiUrl()));
    _env = std::make_unique<AuthTestEnv>();
    _env->auth().setSelectedStore(Store::fromJson(Json{{"id", 7}, {"name", "Main"}}), false);
    _printing = std::make_unique<HeldPrintingClient>();
    // Only a raw pointer is handed over; `_printing` keeps ownership, so `cleanup` has to unset it
    // before freeing the client.
    PrintingClient::setCurrent(_printing.get());
    Toaster::receiveUserMessages();
    // The history outlives a single test. Without this, the checks for an empty history or exactly
    // one toast would count earlier ones.
    Toaster::clearHistory();
    _window = std::make_unique<QWidget>();
    _window->resize(420, 800);
    _window->show();
    QVERIFY(QTest::qWaitForWindowExposed(_window.get()));
  }
  void cleanup() {
    // The window goes first, taking any view still open with it while the printing client, the
    // session and the server still exist.
    _window.reset();
    PrintingClient::setCurrent(nullptr);
    UserMessages::connectSink({});
    _printing.reset();
    _env.reset();
    _server.reset();
  }

  void sheetShowsTheOrderAtThreeQuarters() {
    auto run = captureTask(PosReceiptSheet::show(_window.get(), receiptViewsOrder("Refunded"), receiptViewsSettings(false)), &_sheetDone);
    PosReceiptSheet* sheet = openedSheet();
    QVERIFY(sheet);
    QCOMPARE(sheet->sheetSize(), 0.75);
    QCOMPARE(sheet->minSize(), 0.4);
    QCOMPARE(sheet->maxSize(), 0.95);
    // Retried because the height settles only once the event loop has run. An available height of
    // 800, for example, would give 600.
    QTRY_COMPARE(sheet->height(), qRound(0.75 * sheet->availableHeight()));
    const QStringList texts = receiptViewsLabels(sheet);
    QVERIFY(texts.contains("VOIDED"));
    QVERIFY(!texts.contains("Order placed successfully"));
    QVERIFY(texts.contains("₱1234.50"));
    QVERIFY(texts.contains("₱265.50"));
    QVERIFY(texts.contains("ORD-41"));
    // The close icon closes the sheet and completes show.
    QTest::mouseClick(sheet->closeButton(), Qt::LeftButton);
    QTRY_VERIFY(_sheetDone.finished);
  }

  void automaticPrintRunsOnceSilentlyAfterTheFirstFrame() {
    // Set before the sheet opens, so the automatic print cannot finish before the checks on the
    // running state.
    _printing->hold = true;
    auto run = captureTask(PosReceiptSheet::show(_window.get(), receiptViewsOrder(), receiptViewsSettings(true)), &_sheetDone);
    PosReceiptSheet* sheet = openedSheet();
    QVERIFY(sheet);
    QVERIFY(!sheet->printButton()->isVisibleTo(sheet));
    QTRY_VERIFY(sheet->isPrinting());
    QVERIFY(sheet->printingNotice()->isVisibleTo(sheet));
    QVERIFY(!sheet->printButton()->isVisibleTo(sheet));
    QVERIFY(!sheet->closeActionButton()->isClickable());
    // During a print the action button is blocked, but the close icon still works.
    QVERIFY(sheet->closeButton()->isEnabled());
    _printing->hold = false;
    QTRY_VERIFY(!sheet->isPrinting());
    QCOMPARE(_printing->jobs.size(), 1);
    QCOMPARE(_printing->jobs[0].op, QStringLiteral("direct"));
    QCOMPARE(_printing->jobs[0].printer, QStringLiteral("ipp://office"));
    QCOMPARE(_printing->jobs[0].jobName, QStringLiteral("Receipt ORD-41"));
    QVERIFY(Toaster::history().isEmpty());  // silent
    QVERIFY(!sheet->printingNotice()->isVisibleTo(sheet));
    QVERIFY(!sheet->printButton()->isVisibleTo(sheet));
    QVERIFY(sheet->closeActionButton()->isClickable());
    // Gives a second automatic print time to turn up before the jobs are counted again.
    QTest::qWait(50);
    QCOMPARE(_printing->jobs.size(), 1);
  }

  void printButtonPrintsOneAtATime() {
    _printing->hold = true;
    auto run = captureTask(PosReceiptSheet::show(_window.get(), receiptViewsOrder(), receiptViewsSettings(false)), &_sheetDone);
    PosReceiptSheet* sheet = openedSheet();
    QVERIFY(sheet);
    PrimaryButton* print = sheet->printButton();
    QVERIFY(print->isVisibleTo(sheet));
    QCOMPARE(print->label(), QStringLiteral("Print"));
    QTest::mouseClick(print, Qt::LeftButton);
    // Pressed again with no wait between. The count of one job after the release shows that this
    // press was dropped, not queued.
    QTest::mouseClick(print, Qt::LeftButton);
    QTRY_COMPARE(_printing->started, 1);
    QCOMPARE(print->label(), QStringLiteral("Printing…"));
    QVERIFY(print->isLoading() && !print->isClickable());
    QVERIFY(!sheet->closeActionButton()->isClickable());
    _printing->hold = false;
    QTRY_VERIFY(!sheet->isPrinting());
    QCOMPARE(_printing->jobs.size(), 1);
    QCOMPARE(print->label(), QStringLiteral("Print"));
    QVERIFY(print->isClickable());
    QCOMPARE(Toaster::history().size(), 1);
    // The toast names the printer by `printer_name`, while the job itself goes to the address in
    // `printer_ip`.
    QCOMPARE(Toaster::history()[0].message, QStringLiteral("Sent to Office"));
    // Again, as often as the user presses it.
    QTest::mouseClick(print, Qt::LeftButton);
    QTRY_COMPARE(_printing->jobs.size(), 2);
  }

  void printFailureToastsTheCleanedMessage() {
    auto run = captureTask(
        PosReceiptSheet::show(_window.get(), receiptViewsOrder(), receiptViewsSettings(false, "Network")), &_sheetDone);
    PosReceiptSheet* sheet = openedSheet();
    QVERIFY(sheet);
    QTest::mouseClick(sheet->printButton(), Qt::LeftButton);
    QTRY_COMPARE(Toaster::history().size(), 1);
    QCOMPARE(Toaster::history()[0].kind, Toaster::Kind::error);
    QCOMPARE(Toaster::history()[0].message, QStringLiteral("Enter Printer IP under Receipt & Printer for Network ESC/POS."));
    // Retried because the toast may appear before the printing state has cleared.
    QTRY_VERIFY(!sheet->isPrinting());
    QVERIFY(sheet->printButton()->isClickable());
  }

  // No settings handed in: the sheet reads them; a failed read settles on the "Print" button,
  // a store that prints automatically prints by itself.
  void sheetLoadsMissingSettings() {
    _server->on("GET", "/admin/settings/receipt-setting").reply(500, Json{{"message", "Down"}});
    {
      // The braces end the first run before its outcome is cleared and used again.
      auto run = captureTask(PosReceiptSheet::show(_window.get(), receiptViewsOrder(), std::nullopt), &_sheetDone);
      PosReceiptSheet* sheet = openedSheet();
      QVERIFY(sheet);
      QVERIFY(!sheet->printButton()->isVisibleTo(sheet));
      QVERIFY(sheet->closeActionButton()->isClickable());
      // Turns true after a failed read as well, which is what brings the "Print" button up here.
      QTRY_VERIFY(sheet->settingsLoaded());
      QVERIFY(sheet->printButton()->isVisibleTo(sheet));
      QVERIFY(_printing->jobs.isEmpty());
      QTest::mouseClick(sheet->closeActionButton(), Qt::LeftButton);
      QTRY_VERIFY(_sheetDone.finished);
      // The first sheet must be gone before the second opens, since `openedSheet` takes whichever
      // one it finds in the window.
      QTRY_VERIFY(!_window->findChild<PosReceiptSheet*>());
    }
    _sheetDone = {};
    _server->on("GET", "/admin/settings/receipt-setting")
        .reply(200, Json{{"data", Json{{"auto_print_on_sale", true}, {"connection_type", "System"},
                                       {"printer_ip", "ipp://office"}, {"show_logo", false}}}});
    auto run = captureTask(PosReceiptSheet::show(_window.get(), receiptViewsOrder(), std::nullopt), &_sheetDone);
    QTRY_COMPARE(_printing->jobs.size(), 1);
    PosReceiptSheet* sheet = openedSheet();
    QVERIFY(sheet && !sheet->printButton()->isVisibleTo(sheet));
  }

  void dialogFollowsTheBusyFlag() {
    // The dialog gets only the address of this flag, so it is declared ahead of the running task
    // and outlives it.
    BusyFlag busy;
    busy.setValue(true);
    // Wide enough for the full 640; the height leaves 900 - 48 = 852.
    _window->resize(1400, 900);
    TaskOutcome<void> done;
    auto run = captureTask(OrderReceiptDialog::show(_window.get(), receiptViewsOrder(), &busy), &done);
    OrderReceiptDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = _window->findChild<OrderReceiptDialog*>()));
    QVERIFY(dialog->printingBanner()->isVisibleTo(dialog));
    QVERIFY(receiptViewsLabels(dialog).contains("Printing…"));
    QTRY_COMPARE(dialog->parentWidget()->width(), 640);
    QTRY_COMPARE(dialog->parentWidget()->height(), 900 - 48);
    QCOMPARE(dialog->header()->titleLabel()->text(), QStringLiteral("ORD-41"));
    // The dialog writes money with a space and a thousands separator, where the sheet shows
    // "₱1234.50".
    QVERIFY(receiptViewsLabels(dialog).contains("₱ 1,234.50"));
    busy.setValue(false);
    // Checked without a retry: the banner has to hide within `setValue` itself.
    QVERIFY(!dialog->printingBanner()->isVisibleTo(dialog));
    QVERIFY(closeRouteOf(dialog));
    QTRY_VERIFY(done.finished);
  }

  void dialogWithoutOrder() {
    BusyFlag busy;
    // Built directly, with no window or route, and never shown.
    OrderReceiptDialog dialog(std::nullopt, &busy);
    QCOMPARE(dialog.errorText(), std::optional<QString>(QStringLiteral("Order not found")));
    QCOMPARE(dialog.header()->titleLabel()->text(), QStringLiteral("Order Details"));
    QVERIFY(receiptViewsLabels(&dialog).contains("Order not found"));
    QVERIFY(dialog.findChild<OutlineButton*>(QStringLiteral("order_receipt_retry")));
    busy.setValue(true);  // nothing to show it on
    QVERIFY(!dialog.printingBanner());
  }

 private:
  // Waits for the sheet because `show` runs as a task and may insert it later. Returns null on a
  // timeout, so callers check the result first; the sheet stays owned by the window.
  PosReceiptSheet* openedSheet() {
    PosReceiptSheet* sheet = nullptr;
    if (!QTest::qWaitFor([&] { return (sheet = _window->findChild<PosReceiptSheet*>()) != nullptr; })) return nullptr;
    return sheet;
  }

  std::unique_ptr<FakeRestServer> _server;
  std::unique_ptr<AuthTestEnv> _env;
  std::unique_ptr<HeldPrintingClient> _printing;
  std::unique_ptr<QWidget> _window;
  // A member, so it still exists if a failed check leaves a test early and the sheet completes
  // during `cleanup`.
  TaskOutcome<void> _sheetDone;
};

// The class is declared in a .cpp file, so its moc output has to be included below it.
TAVORO_TEST_MAIN(TstPosReceiptViews)
#include "tst_pos_receipt_views.moc"
