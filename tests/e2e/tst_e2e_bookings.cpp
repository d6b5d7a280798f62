// Bookings in the real bundle, signed in as an admin of store 1 with the "reservations" module.
// At 1366 × 768 the sidebar entry searches the bookings (newest schedule first) and counts the
// pending ones; the link button reads the public link, whose dialog's QR code, decoded from a
// screenshot, is the address shown, and "Copy Link" puts it on the clipboard with a toast; a row
// opens the quick view, "Approve" and "Proceed" patch the booking, and closing the panel reloads
// page 1; "New Booking" reads the services, a date reads its slots, and a guest at a slot posts the
// exact body. At 390 × 844 the "Pending" tab searches the pending bookings. Screenshots.
#include "e2e_sign_in.h"
#include "e2e_servers.h"
#include "test_registry.h"

#include <QImage>
#include <QtTest>

#include <ZXing/ReadBarcode.h>

using namespace tavoro;
using namespace tavoro::e2e;

namespace {

constexpr const char* kE2eBookingsSearch = "/admin/1/bookings/search";
constexpr const char* kE2eBookingsBase = "/admin/1/bookings";
constexpr const char* kE2eBookingPath = "/admin/1/bookings/41";
constexpr const char* kE2eBookingApprove = "/admin/1/bookings/41/approve";
constexpr const char* kE2eBookingLink = "/admin/1/bookings/public-link";
constexpr const char* kE2eBookingServices = "/admin/1/bookings/services/search";
constexpr const char* kE2eBookingSlots = "/admin/1/bookings/available-slots";

Json e2eBooking(const char* status) {
  return Json{{"id", 41},
              {"reference", "BK-0041"},
              {"customer_name", "Ana Cruz"},
              {"customer_email", "ana@example.com"},
              {"starts_at", "2026-12-21T02:00:00Z"},
              {"ends_at", "2026-12-21T03:00:00Z"},
              {"status", status},
              {"payment_status", "unpaid"},
              {"amount", 150},
              {"service", Json{{"id", 3}, {"name", "Massage"}}}};
}

Json e2eBookingsPage(const Json& rows, int total) {
  return envelope(Json{{"data", rows}, {"total", total}, {"page", 1}, {"last_page", 1}, {"limit", 20},
                       {"has_next_page", false}, {"has_previous_page", false}});
}

// The texts of the QR codes ZXing finds in the picture.
QStringList e2eQrTexts(const QString& path) {
  QImage image(path);
  image = image.convertToFormat(QImage::Format_Grayscale8);
  if (image.isNull()) return {};
  const ZXing::ImageView view(image.constBits(), image.width(), image.height(), ZXing::ImageFormat::Lum,
                              int(image.bytesPerLine()));
  ZXing::DecodeHints hints;
  hints.setFormats(ZXing::BarcodeFormat::QRCode);
  QStringList texts;
  for (const ZXing::Result& result : ZXing::ReadBarcodes(view, hints))
    texts << QString::fromStdString(result.text());
  return texts;
}

int e2eSearchesWith(FakeBackend& backend, const std::string& body) {
  int count = 0;
  for (const Json& r : backend.requestsTo("POST", kE2eBookingsSearch)) count += r["body"].dump() == body;
  return count;
}

const std::string kE2eBookingsFirst =
    R"({"keyword":"","page":1,"limit":20,"sort_by":"starts_at","order_by":"DESC","filters":{}})";
const std::string kE2eBookingsCount = R"({"keyword":"","page":1,"limit":1,"filters":{"status":"Pending"}})";

}  // namespace

class TstE2eBookings : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    QVERIFY2(_servers.start(), qPrintable(_servers.error));
    _backend = _servers.backend.get();
    routeOneStoreSignIn(*_backend);
    _backend->route("GET", "/admin/stores/1/modules", 200,
                    envelope(Json{{"package_modules", Json::array({"pos", "orders", "products", "reservations"})}}));
    _backend->route("POST", kE2eBookingsSearch, 200, e2eBookingsPage(Json::array({e2eBooking("pending")}), 1));
    _backend->route("GET", kE2eBookingPath, 200, envelope(Json{{"booking", e2eBooking("pending")}}));
    _backend->route("PATCH", kE2eBookingApprove, 200,
                    Json{{"message", "Booking approved"}, {"data", Json{{"booking", e2eBooking("approved")}}}});
    _backend->route("GET", kE2eBookingLink, 200,
                    envelope(Json{{"booking_path", "/book/main-branch"}, {"api_key", "k-1"}}));
    _backend->route("POST", kE2eBookingServices, 200,
                    e2eBookingsPage(Json::array({Json{{"id", 3}, {"name", "Massage"}, {"min_price", 150}}}), 1));
    _backend->route("GET", kE2eBookingSlots, 200,
                    envelope(Json{{"slots", Json::array({Json{{"starts_at", "2026-12-21T01:00:00Z"},
                                                              {"ends_at", "2026-12-21T02:00:00Z"},
                                                              {"capacity", 5}, {"remaining", 2},
                                                              {"is_available", true}}})}}));
    _backend->route("POST", kE2eBookingsBase, 201,
                    Json{{"message", "Booking created"}, {"data", Json{{"booking", e2eBooking("pending")}}}});
  }

  void bookingsRoad() {
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("bookings"));
    QVERIFY2(app.connectDriver(), qPrintable(app.output()));
    QVERIFY2(signInToShell(app), app.names().dump().c_str());
    QVERIFY2(app.resize(1366, 768), app.lastError());

    // The sidebar entry: the first page, newest schedule first, then the pending count.
    QVERIFY2(app.wait("sidebar_group:Reservations"), app.names().dump().c_str());
    QVERIFY(app.click("sidebar_group:Reservations"));
    QVERIFY2(app.wait("sidebar_item:/pos/bookings"), app.names().dump().c_str());
    QTest::qWait(600);
    QVERIFY(app.click("sidebar_item:/pos/bookings"));
    QVERIFY2(app.wait("bookings_desktop_view"), app.names().dump().c_str());
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eBookingsSearch).size(), 2, 10000);
    QCOMPARE(_backend->requestsTo("POST", kE2eBookingsSearch).at(0)["body"].dump(), kE2eBookingsFirst);
    QCOMPARE(_backend->requestsTo("POST", kE2eBookingsSearch).at(1)["body"].dump(), kE2eBookingsCount);
    QTRY_VERIFY_WITH_TIMEOUT(
        app.rowTexts("datatable_body", 0).join(QLatin1Char('|')).contains(QStringLiteral("Ana Cruz")), 10000);
    QTest::qWait(400);
    app.grab(E2eServers::shots() + QStringLiteral("/bookings-1-list.png"));

    // The public link: read at the press; the QR code is the address shown; "Copy Link" copies it.
    QVERIFY(app.click("bookings_public_link_button"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("GET", kE2eBookingLink).size(), 1, 5000);
    QVERIFY2(app.wait("public_link_qr"), app.names().dump().c_str());
    QTest::qWait(400);
    const QString shot = E2eServers::shots() + QStringLiteral("/bookings-2-public-link.png");
    QVERIFY(app.grab(shot));
    const QString shown = app.text("public_link_text");
    QVERIFY2(shown.endsWith(QStringLiteral("/book/main-branch")), qPrintable(shown));
    QCOMPARE(e2eQrTexts(shot), QStringList{shown});
    QVERIFY2(app.clickWithin("public_link_dialog", "form_submit"), app.lastError());
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("public_link_dialog"), 5000);
    QCOMPARE(app.clipboardText(), shown);
    QVERIFY(app.waitForText(QStringLiteral("Link copied to clipboard")));

    // A row: the quick view reads the booking; "Approve", "Proceed" patch it; closing the panel
    // reloads page 1 and the count.
    QVERIFY(app.clickAt("datatable_body", 150, 24));
    QVERIFY2(app.wait("booking_details_sidebar"), app.names().dump().c_str());
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("GET", kE2eBookingPath).size(), 1, 10000);
    QVERIFY2(app.wait("booking_action_approve"), app.names().dump().c_str());
    QTest::qWait(400);
    app.grab(E2eServers::shots() + QStringLiteral("/bookings-3-quick-view.png"));
    QVERIFY(app.click("booking_action_approve"));
    QVERIFY2(app.wait("warning_dialog_message"), app.names().dump().c_str());
    QTest::qWait(300);
    QVERIFY(app.click("form_submit"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("PATCH", kE2eBookingApprove).size(), 1, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("booking_action_approve"), 5000);
    QVERIFY(app.keys("Escape").value("ok", false));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("booking_details_sidebar"), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(e2eSearchesWith(*_backend, kE2eBookingsFirst), 2, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(e2eSearchesWith(*_backend, kE2eBookingsCount), 2, 10000);

    // "New Booking": the services; a day's slots; a guest at the slot posts the exact body (the
    // service's price fills the amount).
    QVERIFY(app.click("bookings_create_button"));
    QVERIFY2(app.wait("create_booking_dialog"), app.names().dump().c_str());
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eBookingServices).size(), 1, 5000);
    QTest::qWait(400);
    QVERIFY(app.click("booking_mode_guest"));
    QVERIFY2(app.wait("booking_guest_name_field"), app.names().dump().c_str());
    QVERIFY(app.type("booking_guest_name_field", QStringLiteral("Ben Reyes")));
    QVERIFY2(app.clickWithin("booking_service_picker", "search_select_box"), app.lastError());
    QVERIFY2(app.wait("search_select_list"), app.names().dump().c_str());
    QTest::qWait(300);
    QVERIFY2(app.clickItem("search_select_list", "search_select_row_0"), app.lastError());
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("search_select_list"), 5000);
    QVERIFY2(app.clickWithin("booking_date_field", "date_field_box"), app.lastError());
    QVERIFY2(app.wait("date_picker_calendar"), app.names().dump().c_str());
    QTest::qWait(300);
    // The 15th of next month: always bookable, and the one cell of that number in the grid.
    QVERIFY(app.click("date_calendar_next"));
    QTest::qWait(200);
    QVERIFY2(app.clickItem("qt_calendar_calendarview", "15"), app.lastError());
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("GET", kE2eBookingSlots).size(), 1, 5000);
    {
      const QString query =
          QString::fromStdString(_backend->requestsTo("GET", kE2eBookingSlots).first()["query"].get<std::string>());
      const QDate picked = QDate::fromString(query.mid(5), QStringLiteral("yyyy-MM-dd"));
      QVERIFY2(query.startsWith(QStringLiteral("date=")) && picked.day() == 15, qPrintable(query));
      const qint64 ahead = QDate::currentDate().daysTo(picked);
      QVERIFY2(ahead > 0 && ahead < 50, qPrintable(query));
    }
    QTest::qWait(400);
    QVERIFY2(app.clickWithin("booking_slot_picker", "search_select_box"), app.lastError());
    QVERIFY2(app.wait("search_select_list"), app.names().dump().c_str());
    QTest::qWait(300);
    QVERIFY2(app.clickItem("search_select_list", "search_select_row_0"), app.lastError());
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("search_select_list"), 5000);
    QTest::qWait(300);
    app.grab(E2eServers::shots() + QStringLiteral("/bookings-4-new.png"));
    QVERIFY2(app.clickWithin("create_booking_dialog", "form_submit"), app.lastError());
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eBookingsBase).size(), 1, 5000);
    QCOMPARE(_backend->requestsTo("POST", kE2eBookingsBase).first()["body"].dump(),
             std::string(R"({"starts_at":"2026-12-21T01:00:00.000Z","ends_at":"2026-12-21T02:00:00.000Z",)"
                         R"("service_id":3,"amount":150.0,"customer_name":"Ben Reyes"})"));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("create_booking_dialog"), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(e2eSearchesWith(*_backend, kE2eBookingsFirst), 3, 10000);

    // A phone: the "Pending" tab searches the pending bookings.
    QVERIFY2(app.resize(390, 844), app.lastError());
    QVERIFY2(app.wait("bookings_tab_bar"), app.names().dump().c_str());
    QTest::qWait(500);
    QVERIFY(app.clickWithin("bookings_tab_bar", "tab_1"));
    const std::string pending =
        R"({"keyword":"","page":1,"limit":20,"sort_by":"starts_at","order_by":"DESC","filters":{"status":"Pending"}})";
    QTRY_COMPARE_WITH_TIMEOUT(e2eSearchesWith(*_backend, pending), 1, 10000);
    QTest::qWait(500);
    app.grab(E2eServers::shots() + QStringLiteral("/bookings-5-phone-pending.png"));
    QCOMPARE(app.quit(), 0);
  }

 private:
  E2eServers _servers;
  FakeBackend* _backend = nullptr;
};

TAVORO_TEST_MAIN(TstE2eBookings)
#include "tst_e2e_bookings.moc"
