// The receipt and printer settings page against the fake server, in both layouts: what it loads,
// what each role sees, one-key saves whose switches move only with the server's answer, the port
// check, the connection rows by type, and the scans' messages.
#include "screens/admin/settings/receipt_printer/receipt_preview_dialogs.h"
#include "screens/admin/settings/receipt_printer/receipt_printer_desktop_screen.h"
#include "screens/admin/settings/receipt_printer/receipt_printer_screen.h"

#include "app/platform/printing_client.h"
#include "receipt_screens_test_env.h"
#include "support/await_task.h"
#include "test_registry.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/edit_in_place/edit_in_place_fields.h"
#include "widgets/shared/forms/app_switch.h"
#include "widgets/shared/navigation/vertical_section_nav.h"
#include "widgets/shared/responsive_host.h"

#include <QLabel>
#include <QTest>

using namespace tavoro;
using namespace tavoro::test;

namespace {

const QByteArray kScreensSettingRoute = "/admin/settings/receipt-setting";
const QByteArray kScreensPaperRoute = "/admin/settings/receipt-setting/paper-sizes";
// The window's width decides which layout the page builds, so these two sizes stand for phone and
// desktop throughout.
const QSize kPhoneSize{420, 900};
const QSize kDesktopSize{1400, 900};

// Answers both requests of a page load. The list of paper sizes is empty on purpose of keeping it
// out of the way: a stored size must show without being listed.
void serveSettings(FakeRestServer& server, Json settings) {
  server.on("GET", kScreensSettingRoute).reply(200, Json{{"data", settings}});
  server.on("GET", kScreensPaperRoute).reply(200, Json{{"data", Json{{"paper_sizes", Json::array()}}}});
}

// Opens the page in a window of `size` and waits for its first load.
ReceiptPrinterSettingsScreen* openLoaded(ReceiptTestWindow& window, FakeRestServer& server) {
  // Both conditions are needed: isLoading() may still be false before the load begins, and the
  // request reaches the server before its answer is handled. A timeout only warns, and the test's
  // own checks then fail.
  auto* screen = window.hold(new ReceiptPrinterSettingsScreen(window.window.get()));
  if (!QTest::qWaitFor([&] { return server.hits("GET", kScreensPaperRoute) == 1 && !screen->controller()->isLoading(); }))
    qWarning("the page did not load");
  return screen;
}

// Visibility is judged relative to root, so windows above it do not matter. A widget that does not
// exist counts as not shown.
bool shownIn(QWidget* root, const QString& objectName) {
  auto* widget = root->findChild<QWidget*>(objectName);
  return widget && widget->isVisibleTo(root);
}

}  // namespace

// Most tests follow one pattern: serve the settings, open the page at a size, act on a widget
// found by its object name, then read the request the server received. Object names are therefore
// part of what these tests rely on.
class TstReceiptPrinterScreens : public QObject {
  Q_OBJECT

 private slots:
  // Runs even when a check ends a test early, so a client that lived on that test's stack is not
  // left as the current one.
  void cleanup() { PrintingClient::setCurrent(nullptr); }

  // Role names are matched ignoring case. The content cards are for admin and manager; a super
  // admin gets the same short page as a cashier.
  void sectionsFollowTheRole_data() {
    QTest::addColumn<QString>("role");
    QTest::addColumn<bool>("desktop");
    QTest::addColumn<bool>("content");
    QTest::newRow("admin phone") << "Admin" << false << true;
    QTest::newRow("manager upper case desktop") << "MANAGER" << true << true;
    QTest::newRow("cashier phone") << "cashier" << false << false;
    QTest::newRow("super admin desktop") << "super admin" << true << false;
  }
  void sectionsFollowTheRole() {
    QFETCH(QString, role);
    QFETCH(bool, desktop);
    QFETCH(bool, content);
    ReceiptScreensEnv env(role);
    serveSettings(env.server, Json{{"paper_size", "58mm"}});
    ReceiptTestWindow window(desktop ? kDesktopSize : kPhoneSize);
    ReceiptPrinterSettingsScreen* screen = openLoaded(window, env.server);
    // The store id comes from the store selected in the test environment, and the settings request
    // must be the first one sent.
    QCOMPARE(env.server.requests().first().target,
             QByteArray("/api/v1/admin/settings/receipt-setting?store_id=7"));
    QCOMPARE(screen->host()->isDesktop(), desktop);
    // Searches stay inside the layout in use, so a widget of the other layout cannot satisfy them.
    QWidget* view = desktop ? screen->host()->desktopView() : screen->host()->phoneView();
    QVERIFY(view);
    QVERIFY(shownIn(view, "receipt_card_Paper & Printing"));
    QVERIFY(shownIn(view, "receipt_card_Printer Connection"));
    QCOMPARE(shownIn(view, "receipt_card_Receipt Header"), content);
    QCOMPARE(shownIn(view, "receipt_card_Receipt Footer"), content);
    QCOMPARE(shownIn(view, desktop ? "receipt_card_Receipt Layout & Content" : "receipt_card_Layout & Content"), content);
    // findChildren() counts hidden switches too, so 2 means that the other ten are not built at
    // all for these roles, rather than just hidden.
    QCOMPARE(view->findChildren<AppSwitch*>().size(), content ? 12 : 2);
    if (desktop) {
      // Navigation indexes follow the cards present: the connection card is at 4, and at 1 once
      // the three content cards are gone.
      QCOMPARE(screen->findChild<VerticalSectionNav*>()->sectionWidget(content ? 4 : 1)->objectName(),
               QStringLiteral("receipt_card_Printer Connection"));
    } else {
      QVERIFY(shownIn(view, "receipt_phone_hint"));
    }
    // The served list of sizes is empty, so this value can come only from the settings themselves.
    auto* paper = view->findChild<EditInPlacePickerField<QString>*>("receipt_paper_size_field");
    QCOMPARE(paper->params().value.value_or(QString()), QStringLiteral("58mm"));
  }

  // The switch shows the stored value, not the user's press: it changes when the server confirms,
  // and a refusal needs no step back.
  void aSwitchMovesOnlyWithTheAnswer() {
    ReceiptScreensEnv env("admin");
    serveSettings(env.server, Json{{"show_logo", true}});
    ReceiptTestWindow window(kPhoneSize);
    ReceiptPrinterSettingsScreen* screen = openLoaded(window, env.server);
    auto* logo = screen->findChild<AppSwitch*>("receipt_switch_show_logo");
    QVERIFY(logo && logo->value());

    // The 150 ms delay holds the answer back long enough to see the switch unchanged while the
    // save is running.
    env.server.on("PATCH", kScreensSettingRoute)
        .reply(200, Json{{"message", "Saved"}, {"data", Json{{"show_logo", false}}}})
        .delay(std::chrono::milliseconds(150));
    logo->toggle();
    QVERIFY(logo->value());  // still the stored value while the save runs
    QTRY_COMPARE(env.server.hits("PATCH", kScreensSettingRoute), 1);
    // Only the changed key is sent, with the store id as a string, so a save cannot overwrite
    // settings changed elsewhere.
    QVERIFY(env.server.requests().last().json() == (Json{{"show_logo", false}, {"store_id", "7"}}));
    QTRY_VERIFY(!logo->value());

    // A refused save leaves the switch where it was.
    env.server.on("PATCH", kScreensSettingRoute).reply(422, Json{{"message", "Not allowed"}});
    // The stored value is now false, so this press asks for true.
    logo->toggle();
    QTRY_COMPARE(env.server.hits("PATCH", kScreensSettingRoute), 2);
    QVERIFY(env.server.requests().last().json() == (Json{{"show_logo", true}, {"store_id", "7"}}));
    // The toast shows that the refusal has been handled; checking the switch before that would
    // prove nothing.
    QTRY_VERIFY(env.allToasts().contains("Not allowed"));
    QVERIFY(!logo->value());
  }

  // The validators and save callbacks are called directly, without opening an editor, and each
  // save is judged by the body of the last request.
  void editorsCheckAndSaveTheirKey() {
    ReceiptScreensEnv env("admin");
    serveSettings(env.server, Json{{"connection_type", "Network"}, {"printer_ip", "10.0.0.5"}});
    ReceiptTestWindow window(kDesktopSize);
    ReceiptPrinterSettingsScreen* screen = openLoaded(window, env.server);
    // The answers carry no settings, so the checks rest on what was sent and not on what came
    // back.
    env.server.on("PATCH", kScreensSettingRoute).reply(200, Json{{"data", Json::object()}});

    auto* port = screen->findChild<EditInPlaceDialogField*>("receipt_printer_port_field");
    QVERIFY(port);
    // No port was served, so this is the default that the page fills in.
    QCOMPARE(port->params().value, QStringLiteral("9100"));
    const auto& check = port->params().validator;
    QCOMPARE(check("65536").value_or(QString()), QStringLiteral("Must be between 1 and 65535"));
    QCOMPARE(check("  ").value_or(QString()), QStringLiteral("Required"));
    // The text is trimmed and sent as a number: " 8080 " becomes 8080.
    QVERIFY(awaitTask(port->params().onSave(QStringLiteral(" 8080 "))).finished);
    QVERIFY(env.server.requests().last().json() == (Json{{"printer_port", 8080}, {"store_id", "7"}}));

    auto* ip = screen->findChild<EditInPlaceDialogField*>("receipt_printer_ip_field");
    // Clearing the address sends null rather than an empty string, so the stored value is removed.
    QVERIFY(awaitTask(ip->params().onSave(QStringLiteral("   "))).finished);
    QVERIFY(env.server.requests().last().json() == (Json{{"printer_ip", nullptr}, {"store_id", "7"}}));

    auto* copies = screen->findChild<EditInPlacePickerField<int>*>("receipt_print_copies_field");
    QCOMPARE(copies->params().options, (QList<int>{1, 2, 3, 4, 5}));
    QVERIFY(awaitTask(copies->params().onSave(3)).finished);
    QVERIFY(env.server.requests().last().json() == (Json{{"print_copies", 3}, {"store_id", "7"}}));

    // The desktop offers USB as a choice of its own; the phone layout shows the same stored value
    // as System.
    auto* type = screen->findChild<EditInPlacePickerField<QString>*>("receipt_connection_type_field");
    QCOMPARE(type->params().options, (QList<QString>{"System", "USB", "Network", "Bluetooth"}));
    QVERIFY(awaitTask(type->params().onSave(QStringLiteral("USB"))).finished);
    QVERIFY(env.server.requests().last().json() == (Json{{"connection_type", "USB"}, {"store_id", "7"}}));
  }

  // Each row names the widgets that must be shown and those that must not, for one layout and one
  // stored type.
  void connectionRowsFollowTheType_data() {
    QTest::addColumn<bool>("desktop");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("hidden");
    const QString plainName = "receipt_plain_Printer Name";
    const QString device = "receipt_plain_Device Address";
    const QString url = "receipt_plain_AirPrint URL";
    // With a network printer the phone lets the name be edited and offers no scan; the plain,
    // read-only rows belong to the other types.
    QTest::newRow("phone network") << false << "Network"
                                   << QStringList{"receipt_row_Printer IP", "receipt_row_Printer Port", "receipt_printer_name_field"}
                                   << QStringList{plainName, device, url, "receipt_scan_button"};
    QTest::newRow("phone USB shows as System") << false << "USB"
                                               << QStringList{plainName, url, "receipt_scan_button"}
                                               << QStringList{"receipt_row_Printer IP", device};
    QTest::newRow("phone bluetooth") << false << "Bluetooth" << QStringList{device, "receipt_scan_button"}
                                     << QStringList{"receipt_row_Printer IP", url, plainName};
    // The desktop keeps its scan button for Bluetooth and drops just the address, the port and the
    // network hint.
    QTest::newRow("desktop bluetooth") << true << "Bluetooth"
                                       << QStringList{"receipt_row_Printer Name", "receipt_scan_printers_button"}
                                       << QStringList{"receipt_row_Printer IP", "receipt_row_Printer Port",
                                                      "receipt_network_hint"};
    // Nothing is listed as hidden here, so this row checks only what must be present.
    QTest::newRow("desktop network") << true << "Network"
                                     << QStringList{"receipt_row_Printer IP", "receipt_network_hint",
                                                    "receipt_scan_printers_button"}
                                     << QStringList{};
  }
  void connectionRowsFollowTheType() {
    QFETCH(bool, desktop);
    QFETCH(QString, type);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, hidden);
    // A cashier is used because the connection rows must not depend on access to the content
    // cards.
    ReceiptScreensEnv env("cashier");
    // The name is two spaces, which must count as no name and bring up the hint checked below.
    serveSettings(env.server, Json{{"connection_type", type.toStdString()}, {"printer_name", "  "}});
    ReceiptTestWindow window(desktop ? kDesktopSize : kPhoneSize);
    ReceiptPrinterSettingsScreen* screen = openLoaded(window, env.server);
    for (const QString& name : shown) QVERIFY2(shownIn(screen, name), qPrintable(name));
    // A name that is not found counts as hidden, so renaming an object means changing the lists
    // above too.
    for (const QString& name : hidden) QVERIFY2(!shownIn(screen, name), qPrintable(name));
    // The stored type stays USB; the phone only presents it as System, with the AirPrint hint in
    // place of the blank name.
    if (type == "USB") {
      auto* field = screen->findChild<EditInPlacePickerField<QString>*>("receipt_connection_type_field");
      QCOMPARE(field->params().value.value_or(QString()), QStringLiteral("System"));
      QCOMPARE(screen->findChild<QLabel*>("receipt_plain_Printer Name")->text(),
               QStringLiteral("Use Scan to select an AirPrint printer"));
    }
  }

  void scansReportWhatTheyFound() {
    // Phone, Bluetooth: scanning is refused on this platform.
    {
      // The inner block ends this environment before the next one starts. Its destructor
      // disconnects the message sink, which would otherwise cut off the toasts of the second part.
      ReceiptScreensEnv env("admin");
      serveSettings(env.server, Json{{"connection_type", "Bluetooth"}});
      ReceiptTestWindow window(kPhoneSize);
      ReceiptPrinterSettingsScreen* screen = openLoaded(window, env.server);
      QTest::mouseClick(screen->findChild<OutlineButton*>("receipt_scan_button"), Qt::LeftButton);
      // The whole list is compared, so a second toast fails as well, and the text must come
      // without a "Bad state: " prefix.
      QTRY_COMPARE(env.allToasts(), QStringList{"Bluetooth printers can only be scanned on iOS and Android."});
    }
    // Desktop, no system printers.
    ReceiptScreensEnv env("admin");
    // Declared before the window, so the page is destroyed first and cannot outlive the client it
    // scans with.
    CapturingPrintingClient printing;  // lists printers, and has none
    PrintingClient::setCurrent(&printing);
    serveSettings(env.server, Json{{"connection_type", "Network"}});
    ReceiptTestWindow window(kDesktopSize);
    ReceiptPrinterSettingsScreen* screen = openLoaded(window, env.server);
    QTest::mouseClick(screen->findChild<OutlineButton*>("receipt_scan_printers_button"), Qt::LeftButton);
    QTRY_COMPARE(env.allToasts(),
                 QStringList{"No printers found. Add a printer in System Settings, then fully restart the app."});
    // A scan that finds nothing must leave the stored printer alone.
    QCOMPARE(env.server.hits("PATCH", kScreensSettingRoute), 0);
  }

  // openLoaded() is not used here, since it returns only after the loading state this test is
  // about.
  void previewWaitsForTheFirstLoad() {
    ReceiptScreensEnv env("admin");
    // 400 ms keeps the page loading well past the click and the 50 ms wait that follows it.
    env.server.on("GET", kScreensSettingRoute).reply(200, Json{{"data", Json::object()}}).delay(std::chrono::milliseconds(400));
    env.server.on("GET", kScreensPaperRoute).reply(200, Json{{"data", Json::object()}});
    ReceiptTestWindow window(kPhoneSize);
    auto* screen = window.hold(new ReceiptPrinterSettingsScreen(window.window.get()));
    // The load has to have begun before the skeleton and the ignored click mean anything.
    QTRY_VERIFY(screen->controller()->isLoading());
    QVERIFY(shownIn(screen, "receipt_printer_skeleton"));
    QTest::mouseClick(screen->findChild<OutlineButton*>("receipt_preview_button"), Qt::LeftButton);
    QTest::qWait(50);
    // A preview opened now would show defaults instead of the store's settings, so the click has
    // no effect.
    QVERIFY(!window.window->findChild<ReceiptPreviewDialog*>());
    QTRY_VERIFY(!screen->controller()->isLoading());
    // The same button works once the load is over, which shows that the first click failed because
    // of the loading and not because of the button.
    QTest::mouseClick(screen->findChild<OutlineButton*>("receipt_preview_button"), Qt::LeftButton);
    QTRY_VERIFY(window.window->findChild<ReceiptPreviewDialog*>());
  }
};

// As in the other tests, the moc include has to follow the class, because its Q_OBJECT code is
// compiled into this .cpp file.
TAVORO_TEST_MAIN(TstReceiptPrinterScreens)
#include "tst_receipt_printer_screens.moc"
