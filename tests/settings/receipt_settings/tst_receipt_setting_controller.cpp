// The settings controller against the fake server: the exact requests of a load and a save,
// how answers are taken over (a late older answer never reverts a newer edit), refused saves,
// and the printer scan and pick through the capturing printing back end and the pick dialog.
#include "screens/admin/settings/receipt_printer/receipt_setting_controller.h"

#include "app/helpers/error_text.h"
#include "app/platform/printing_client.h"
#include "app/services/user_messages.h"
#include "auth_test_env.h"
#include "screens/admin/settings/receipt_printer/printer_pick_dialog.h"
#include "shared/receipt/receipt_setting_api.h"
#include "widgets/shared/overlay_route.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "test_registry.h"
#include "receipt_settings_test_types.h"

#include <QAbstractButton>
#include <QTest>
#include <QTimer>

#include <chrono>

using namespace tavoro;
using namespace tavoro::test;
using namespace std::chrono_literals;

namespace {

// The routes are registered without the "/api/v1" prefix and without a query; the recorded request
// targets carry both.
const QByteArray kReceiptSettingRoute = "/admin/settings/receipt-setting";
const QByteArray kReceiptPaperRoute = "/admin/settings/receipt-setting/paper-sizes";

}  // namespace

// Qt Test runs init and cleanup around each slot and each data row, so a case starts with a new
// server, session and controller at default values, and no reply or toast carries over.
class TstReceiptSettingController : public QObject {
  Q_OBJECT

 private slots:
  // The server comes first because its URL becomes the API base, and the store is chosen before
  // any request goes out. A failed QVERIFY here makes Qt Test skip the test function itself.
  void init() {
    _server = std::make_unique<FakeRestServer>();
    QVERIFY(useApiBase(_server->apiUrl()));
    _env = std::make_unique<AuthTestEnv>();
    // The id is the number 7 here, but requests carry it as text: store_id=7 in a query, "7" in a
    // body.
    _env->auth().setSelectedStore(Store::fromJson(Json{{"id", 7}}), false);
    _toasts.clear();
    // The kind of a message is dropped, so the tests compare toast texts only. The lambda holds
    // this object, which is why cleanup replaces the sink.
    UserMessages::connectSink([this](UserMessages::Kind, const QString& text) { _toasts << text; });
    _context = std::make_unique<QObject>();
    _controller = std::make_unique<ReceiptSettingController>();
  }
  // Runs after failed cases too. The printing client is cleared first because the scan test
  // registers a local that is gone by now; the rest is released in the reverse order of init, the
  // server last.
  void cleanup() {
    PrintingClient::setCurrent(nullptr);
    UserMessages::connectSink({});
    _controller.reset();
    _context.reset();
    _env.reset();
    _server.reset();
  }

  void loadReadsTheStoreSettingsThenTheCatalogue() {
    // The flag "show_logo" is sent twice with opposite values, so the result tells which of the
    // two was read.
    _server->on("GET", kReceiptSettingRoute)
        .reply(200, Json{{"data", Json{{"receipt_setting", Json{{"show_logo", false}, {"connection_type", "USB"},
                                                                {"paper_size", "110mm"}}},
                                       {"show_logo", true}}}});
    // Two of the four entries are unusable: an object without a code, and the bare text "58mm".
    // Neither may turn up among the choices below.
    _server->on("GET", kReceiptPaperRoute)
        .reply(200, Json{{"data", Json{{"paper_sizes", Json::array({Json{{"code", "80mm"}, {"label", "Roll"}},
                                                                    Json{{"label", "no code"}}, "58mm",
                                                                    Json{{"code", "A4"}, {"is_thermal", false}}})}}}});
    QVERIFY(awaitTask(_controller->load(_context.get())).finished);
    const auto requests = _server->requests();
    QCOMPARE(requests.size(), 2);
    QCOMPARE(requests[0].target, QByteArray("/api/v1/admin/settings/receipt-setting?store_id=7"));
    // The catalogue is asked for without a store, unlike the settings before it.
    QCOMPARE(requests[1].target, QByteArray("/api/v1/admin/settings/receipt-setting/paper-sizes"));
    QVERIFY(!_controller->values().showLogo);  // from "receipt_setting" only
    // "USB" was sent; applying the answer turns it into "System". A record read directly with
    // ReceiptPrintSettings::fromJson keeps "USB" and would say no here.
    QVERIFY(_controller->isSystemConnection());
    // The stored "110mm" is not in the catalogue, so it goes in front and stays selectable. "80mm"
    // and "A4" follow in catalogue order, and the built-in "58mm" is not mixed in.
    QCOMPARE(_controller->paperSizeOptions(), (QStringList{"110mm", "80mm", "A4"}));
    QCOMPARE(_controller->paperSizeLabel("80mm"), QStringLiteral("Roll"));
    // No catalogue entry has the code "110mm", and the answer held no paper_size_spec either.
    QVERIFY(!_controller->selectedPaperSpec());
    QVERIFY(!_controller->isLoading());
    QVERIFY(_toasts.isEmpty());
  }

  void loadFailuresEndQuietlyAfterTheirToast() {
    // A wrong flag stops the apply at that key and skips the catalogue.
    _server->on("GET", kReceiptSettingRoute)
        .reply(200, Json{{"data", Json{{"print_copies", 2}, {"show_logo", 1}, {"header_text", "H"}}}});
    QVERIFY(awaitTask(_controller->load(_context.get())).finished);
    // The copies are read before "show_logo", so the 2 is already in place when the flag 1 is
    // refused; "header_text" comes later and is never reached.
    QCOMPARE(_controller->values().printCopies, 2);
    QCOMPARE(_controller->values().headerText, QString());
    QCOMPARE(_server->hits("GET", kReceiptPaperRoute), 0);
    QVERIFY(!_controller->isLoading());

    // A failed catalogue leaves the built-in choices.
    _server->on("GET", kReceiptSettingRoute).reply(200, Json{{"data", Json{{"paper_size", "80mm"}}}});
    _server->on("GET", kReceiptPaperRoute).reply(500, Json{{"message", "Boom"}});
    QVERIFY(awaitTask(_controller->load(_context.get())).finished);
    // With no catalogue read, the choices come from the built-in sizes, and the loaded "80mm" is
    // already one of them.
    QCOMPARE(_controller->paperSizeOptions(), (QStringList{"58mm", "80mm", "A4"}));
    // Just one toast after two loads: the wrongly typed flag of the first load showed none.
    QCOMPARE(_toasts, QStringList{"Boom"});

    // A failed fetch leaves every value as it was.
    _server->on("GET", kReceiptSettingRoute).reply(500, Json{{"message", "Down"}});
    QVERIFY(awaitTask(_controller->load(_context.get())).finished);
    // The 1 is the default set by the second load, whose answer had no "print_copies" and so reset
    // the 2 from the first.
    QCOMPARE(_controller->values().printCopies, 1);
    QVERIFY(!_controller->isLoading());
  }

  void withoutStoreTheScopeIsAbsent() {
    _env->auth().clearSelectedStore();
    _server->on("GET", kReceiptSettingRoute).reply(200, Json{{"data", Json::object()}});
    // Calls the API class directly, since only the shape of the request matters here. The same
    // call with a store would add store_id to the query.
    QVERIFY(awaitTask(ReceiptSettingApi::getSetting(_context.get())).value);
    QCOMPARE(_server->lastRequest().query, QByteArray());
    const Json payload{{"show_logo", false}};
    // With no store selected the payload comes back as it went in, without an empty or null
    // store_id.
    RECEIPT_COMPARE_JSON(ReceiptSettingApi::_withStoreScope(payload), payload);
  }

  void patchSendsOneKeyWithTheStoreAndTakesTheAnswer() {
    // The answer also holds a port that the save did not send, to show that the controller takes
    // its values from the answer and not from its own request.
    _server->on("PATCH", kReceiptSettingRoute)
        .reply(200, Json{{"message", "Receipt settings updated"},
                         {"data", Json{{"show_logo", false}, {"printer_port", 9101}}}});
    const auto saved = awaitTask(_controller->patch(_context.get(), Json{{"show_logo", false}}));
    QCOMPARE(saved.value, std::optional<bool>(true));
    const RecordedRequest sent = _server->lastRequest();
    QCOMPARE(sent.method, QByteArray("PATCH"));
    // A save carries the store in the body, while a load carries it in the query.
    QCOMPARE(sent.query, QByteArray());
    RECEIPT_COMPARE_JSON(sent.json(), (Json{{"show_logo", false}, {"store_id", "7"}}));
    QVERIFY(!_controller->values().showLogo);
    QCOMPARE(_controller->values().printerPort, 9101);
    QCOMPARE(_toasts, QStringList{"Receipt settings updated"});

    // A cleared name goes out as null.
    QVERIFY(awaitTask(_controller->patch(_context.get(), Json{{"printer_name", nullptr}})).value.value());
    // The null must reach the server as a key of its own; if it were dropped from the body, the
    // server could not tell a cleared name from an untouched one.
    RECEIPT_COMPARE_JSON(_server->lastRequest().json(), (Json{{"printer_name", nullptr}, {"store_id", "7"}}));
  }

  void refusedOrUnreadableSavesChangeNothing_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<Json>("reply");
    QTest::newRow("refused") << 422 << Json{{"message", "Invalid"}};
    // These two rows answer with status 200, yet the save counts as failed because the body cannot
    // be read as settings.
    QTest::newRow("answer not an object") << 200 << Json{{"data", Json::array()}};
    QTest::newRow("receipt_setting not an object") << 200 << Json{{"data", Json{{"receipt_setting", 3}}}};
  }
  void refusedOrUnreadableSavesChangeNothing() {
    QFETCH(int, status);
    QFETCH(Json, reply);
    _server->on("PATCH", kReceiptSettingRoute).reply(status, reply);
    // The failure comes back as the value false, not as an empty result, so the caller gets a
    // plain yes or no.
    QCOMPARE(awaitTask(_controller->patch(_context.get(), Json{{"show_logo", false}})).value, std::optional<bool>(false));
    QVERIFY(_controller->values().showLogo);
  }

  void aLateOlderAnswerDoesNotRevertANewerEdit() {
    // The first save's answer (without the second edit) arrives after the second's.
    _server->on("PATCH", kReceiptSettingRoute, Json{{"show_logo", false}})
        .delay(300ms)
        .reply(200, Json{{"data", Json{{"show_logo", false}, {"header_text", ""}}}});
    _server->on("PATCH", kReceiptSettingRoute, Json{{"header_text", "B"}})
        .reply(200, Json{{"data", Json{{"show_logo", false}, {"header_text", "B"}}}});
    // Declared before the running task so that it outlives it: locals are destroyed in reverse
    // order, and the task writes its outcome here.
    TaskOutcome<bool> first;
    auto firstRun = captureTask(_controller->patch(_context.get(), Json{{"show_logo", false}}), &first);
    // Fixes the order of the two saves: the second is not sent until the server holds the first.
    // Without this wait they could arrive either way round.
    QVERIFY(_server->waitForRequests(1));
    const auto second = awaitTask(_controller->patch(_context.get(), Json{{"header_text", "B"}}));
    QCOMPARE(second.value, std::optional<bool>(true));
    QCOMPARE(_controller->values().headerText, QStringLiteral("B"));
    // The first answer is held back 300 ms, well within the five seconds QTRY_VERIFY waits by
    // default.
    QTRY_VERIFY(first.finished);
    QCOMPARE(first.value, std::optional<bool>(true));
    // The late answer carries an empty header text; taken over as it stands, it would have wiped
    // "B". The older save still reports success.
    QCOMPARE(_controller->values().headerText, QStringLiteral("B"));
    QVERIFY(!_controller->values().showLogo);
  }

  void printerPickSavesAndSaysSoOnlyOnSuccess() {
    _server->on("PATCH", kReceiptSettingRoute)
        .reply(200, Json{{"data", Json{{"connection_type", "System"}, {"printer_name", "Office"},
                                       {"printer_ip", "ipp://office"}}}});
    const DiscoveredSystemPrinter office{" Office ", "ipp://office", std::nullopt, std::nullopt, false, true};
    // Starting from Bluetooth makes the pick change the connection type and replace the old
    // "AA:BB" as well as the name.
    _controller->_applySettings(Json{{"connection_type", "Bluetooth"}, {"printer_ip", "AA:BB"}});
    QVERIFY(awaitTask(_controller->saveDesktopPrinterPick(_context.get(), office)).value.value());
    RECEIPT_COMPARE_JSON(_server->lastRequest().json(),
                         (Json{{"printer_name", "Office"}, {"connection_type", "System"}, {"printer_ip", "ipp://office"},
                               {"store_id", "7"}}));
    QCOMPARE(_controller->airPrintUrl(), QStringLiteral("ipp://office"));
    // The answer has no message of its own, so this is the only toast. The name is shown without
    // the blanks it had in the scan.
    QCOMPARE(_toasts, QStringList{"Printer set to Office"});

    _toasts.clear();
    _server->on("PATCH", kReceiptSettingRoute).reply(500, Json{{"message", "Boom"}});
    QCOMPARE(awaitTask(_controller->savePhonePrinterPick(_context.get(), office)).value, std::optional<bool>(false));
    // Only the server's message appears; the "Printer set to" toast must not follow a failed save.
    QCOMPARE(_toasts, QStringList{"Boom"});
  }

  void scanSortsAndGuardsItself() {
    CapturingPrintingClient printing;
    PrintingClient::setCurrent(&printing);
    // The last two flags are "default" and "available": beta is the default but unavailable, and
    // the third printer has a blank name, so its URL has to serve as its label.
    printing.printers = {SystemPrinter{"Alpha", "ipp://alpha", {}, {}, false, true},
                         SystemPrinter{"beta", "ipp://beta", "TM", {}, true, false},
                         SystemPrinter{"  ", "ipp://idle", {}, "Back room", false, true}};
    const auto scanned = awaitTask(_controller->scanSystemPrinters());
    QVERIFY(!scanned.error);
    QCOMPARE(scanned.value->size(), 3);
    // The default printer leads although it is unavailable and "Alpha" comes before it by name.
    QCOMPARE(scanned.value->at(0).name, QStringLiteral("beta"));
    QCOMPARE(scanned.value->at(0).statusLabel(), QStringLiteral("Default · Unavailable · TM"));
    QCOMPARE(scanned.value->at(1).displayLabel(), QStringLiteral("Alpha"));
    QCOMPARE(scanned.value->at(2).displayLabel(), QStringLiteral("ipp://idle"));
    QCOMPARE(scanned.value->at(2).statusLabel(), QStringLiteral("Available · Back room"));
    QVERIFY(!_controller->isScanning());

    // A pick holds the guard while its dialog is open: a scan or a second pick gives nothing.
    QWidget window;
    window.resize(900, 700);
    window.show();
    TaskOutcome<std::optional<DiscoveredSystemPrinter>> picked;
    // The pick waits for the user, so it is captured and left running; awaiting it here would hold
    // up the click that ends it.
    auto pickRun = captureTask(_controller->pickAirPrintPrinter(&window), &picked);
    QTRY_VERIFY(window.findChild<PrinterPickDialog*>());
    QVERIFY(_controller->isScanning());
    const auto overlapping = awaitTask(_controller->scanSystemPrinters());
    // A scan refused by the guard gives an empty list, not an error.
    QVERIFY(!overlapping.error && overlapping.value->isEmpty());
    // The outer value is the task's result and the inner one the printer; the task finished, but
    // with no printer.
    QVERIFY(!awaitTask(_controller->pickAirPrintPrinter(&window)).value.value());
    auto* dialog = window.findChild<PrinterPickDialog*>();
    // Only the available printers: Alpha, then the unnamed one.
    QCOMPARE(dialog->printers().size(), 2);
    auto* row = dialog->findChild<QAbstractButton*>(QStringLiteral("printer_pick_row_1"));
    QVERIFY(row);
    QTest::mouseClick(row, Qt::LeftButton);
    QTRY_VERIFY(picked.finished);
    QVERIFY(!picked.error);
    QCOMPARE(picked.value->value().url, QStringLiteral("ipp://idle"));
    QVERIFY(!_controller->isScanning());

    // Dismissed: none, and the guard is free again.
    TaskOutcome<std::optional<DiscoveredSystemPrinter>> dismissed;
    auto dismissRun = captureTask(_controller->pickAirPrintPrinter(&window), &dismissed);
    QTRY_VERIFY(window.findChild<PrinterPickDialog*>());
    QVERIFY(closeRouteOf(window.findChild<PrinterPickDialog*>()));
    QTRY_VERIFY(dismissed.finished);
    QVERIFY(!dismissed.value->has_value());
    QVERIFY(!_controller->isScanning());

    printing.info.canListPrinters = false;
    const auto refused = awaitTask(_controller->scanSystemPrinters());
    QVERIFY(refused.error);
    QCOMPARE(errorText(refused.error), QStringLiteral("Bad state: Printer listing is not available on this platform build"));
    // The guard must be released on the error path too, or later scans would keep giving empty
    // lists.
    QVERIFY(!_controller->isScanning());

    const auto bluetooth = awaitTask(_controller->scanBluetoothPrinters());
    QCOMPARE(errorText(bluetooth.error), QStringLiteral("Bad state: Bluetooth printers can only be scanned on iOS and Android."));
  }

 private:
  // Members are destroyed in reverse order, so even without cleanup the controller goes before the
  // context, session and server it was used with.
  std::unique_ptr<FakeRestServer> _server;
  std::unique_ptr<AuthTestEnv> _env;
  std::unique_ptr<QObject> _context;
  std::unique_ptr<ReceiptSettingController> _controller;
  QStringList _toasts;
};

// The test class is declared in a source file, so its moc output has to be included at the end;
// without it the code behind Q_OBJECT is missing.
TAVORO_TEST_MAIN(TstReceiptSettingController)
#include "tst_receipt_setting_controller.moc"
