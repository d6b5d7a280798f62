// The booking form opened by the bookings list ("New Booking", 1366 × 768, the real router) when
// the create's answer does not hold the booking: accepted without it, the form closes and the
// list is read again, never sent twice; not answered at all, the form keeps what was typed and
// its submit waits until the list has been read again.
#include "create_booking_test_env.h"

#include "app/interceptor/api/api_messages.h"
#include "shared/helpers/text_helper.h"
#include "screens/admin/bookings/bookings_controller.h"
#include "screens/admin/bookings/bookings_screen.h"
#include "support/router_test_window.h"
#include "test_registry.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/dialog/dialog_footer.h"
#include "widgets/shared/responsive_host.h"

using namespace tavoro;
using namespace tavoro::test;

namespace {

const QByteArray kBkFlSearch = "/admin/7/bookings/search";

Json bkFlPage(const Json& rows) {
  return Json{{"data", Json{{"data", rows}, {"total", int(rows.size())}, {"page", 1}, {"last_page", 1}, {"limit", 20},
                            {"has_next_page", false}, {"has_previous_page", false}}}};
}

const Json kBkFlRows = Json::parse(R"([{"id":40,"reference":"BK-40","customer_name":"Ana","status":"pending"}])");

// The list of store 7 in a router window, with the form's services and slots on the server.
struct BkFlEnv {
  BkcEnv form{kBkcDesktop};
  std::unique_ptr<QWidget> window;
  std::unique_ptr<AppRouter> router;
  BookingsScreen* list = nullptr;

  BkFlEnv() {
    form.window.reset();
    form.server.on("POST", kBkFlSearch).reply(200, bkFlPage(kBkFlRows));
    form.server.on("POST", kBkFlSearch, Json{{"limit", 1}}).reply(200, bkFlPage(Json::array()));
    if (!openRouterWindow(window, router, form.auth->auth(), kBkcDesktop, BookingsScreen::basePath))
      qWarning("window not exposed");
    (void)QTest::qWaitFor([&] { return (list = window->findChild<BookingsScreen*>()) != nullptr; });
    (void)QTest::qWaitFor([&] { return pageReads() >= 1 && list && !list->controller()->isLoading(); });
  }
  ~BkFlEnv() {
    router.reset();
    window.reset();
  }
  // The list's page requests (not its pending counts), and those sent after the first create.
  int pageReads(bool afterCreate = false) const {
    int count = 0;
    bool created = !afterCreate;
    for (const RecordedRequest& r : form.server.requests()) {
      if (r.method == "POST" && r.path == kBkcBase) created = true;
      if (created && r.path == kBkFlSearch && r.json().value("limit", 0) != 1) ++count;
    }
    return count;
  }
  // "New Booking", then a guest booking of Massage on the first slot of the day after tomorrow.
  CreateBookingModal* openAndFill() {
    auto* table = qobject_cast<BookingsTableView*>(list->host()->desktopView());
    if (!table) return nullptr;
    QTest::mouseClick(table->createButton(), Qt::LeftButton);
    CreateBookingModal* dialog = nullptr;
    if (!QTest::qWaitFor([&] {
          return (dialog = window->findChild<CreateBookingModal*>()) && dialog->isVisible() &&
                 !dialog->controller()->isLoadingServices();
        }))
      return nullptr;
    CreateBookingFields* f = dialog->fields();
    QTest::mouseClick(f->guestChip(), Qt::LeftButton);
    if (!bkcPick(f->serviceField(), QStringLiteral("Massage"))) return nullptr;
    if (!bkcPickDay(f->dateField(), TextHelper::companyNow().date().addDays(2))) return nullptr;
    if (!QTest::qWaitFor([&] { return !dialog->controller()->isLoadingSlots(); })) return nullptr;
    if (!bkcPick(f->slotField(), QStringLiteral("09:00 AM – 10:00 AM"))) return nullptr;
    bkcType(f->guestNameField(), QStringLiteral("Ben"));
    bkcType(f->notesField(), QStringLiteral("Late"));
    return dialog;
  }
};

QAbstractButton* bkFlSubmit(CreateBookingModal* dialog) { return dialog->dialogFooter()->primaryButton(); }

}  // namespace

class TstCreateBookingFromList : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { Toaster::clearHistory(); }

  // 201 {"message":"ok"}: the form closes without a booking, the list reads its page again, one
  // POST went out; the message says the answer could not be read, and no blank row appears.
  void anAcceptedCreateWithoutItsBookingClosesAndReadsTheList() {
    BkFlEnv env;
    env.form.server.on("POST", kBkcBase).reply(201, Json{{"message", "ok"}});
    QPointer<CreateBookingModal> dialog = env.openAndFill();
    QVERIFY(dialog);
    QTest::mouseClick(bkFlSubmit(dialog), Qt::LeftButton);
    QTRY_VERIFY(!dialog || !dialog->isVisible());
    QTRY_COMPARE(env.pageReads(true), 1);
    QTRY_VERIFY(!env.list->controller()->isLoading());
    if (dialog) QTest::mouseClick(bkFlSubmit(dialog), Qt::LeftButton);
    QTest::qWait(100);
    QCOMPARE(env.form.creates().size(), 1);
    QVERIFY(env.form.toasts().contains(BookingsApi::kCreatedUnreadable));
    QVERIFY(!env.form.toasts().contains(QStringLiteral("ok")));
    QCOMPARE(env.list->controller()->items().size(), 1);
    QCOMPARE(env.list->controller()->items().first().id.toText(), QStringLiteral("40"));
  }

  // The connection closes after the create went out: "may have been recorded", everything typed
  // stays, and the submit stays busy until the list's page (answered late) has been read again;
  // only then can the same booking be sent again.
  void aCreateWithoutAnAnswerKeepsTheFormUntilTheListIsRead() {
    BkFlEnv env;
    env.form.server.on("POST", kBkcBase).closeBeforeReply();
    CreateBookingModal* dialog = env.openAndFill();
    QVERIFY(dialog);
    env.form.server.on("POST", kBkFlSearch).delay(std::chrono::milliseconds(500));
    QTest::mouseClick(bkFlSubmit(dialog), Qt::LeftButton);
    QTRY_COMPARE(env.pageReads(true), 1);
    QVERIFY(dialog->isBusy());
    QVERIFY(!bkFlSubmit(dialog)->isEnabled());
    QTest::mouseClick(bkFlSubmit(dialog), Qt::LeftButton);
    QTRY_VERIFY(!dialog->isBusy());
    QVERIFY(!env.list->controller()->isLoading());
    QCOMPARE(env.form.creates().size(), 1);
    QVERIFY(env.form.toasts().contains(api_messages::kMayHaveBeenRecorded));
    QVERIFY(dialog->isVisible());
    CreateBookingFields* f = dialog->fields();
    QCOMPARE(f->guestNameField()->text(), QStringLiteral("Ben"));
    QCOMPARE(f->notesField()->text(), QStringLiteral("Late"));
    QVERIFY(f->slotField()->value());
    QVERIFY(bkFlSubmit(dialog)->isEnabled());

    // Offered again: a changed note goes out with the rest as typed, and its answer closes the form.
    env.form.server.on("POST", kBkcBase, Json{{"notes", "Late again"}}).reply(201, bkcCreatedReply());
    env.form.server.on("POST", kBkFlSearch).delay(std::chrono::milliseconds(0));
    bkcType(f->notesField(), QStringLiteral(" again"));
    QPointer<CreateBookingModal> shown(dialog);
    QTest::mouseClick(bkFlSubmit(dialog), Qt::LeftButton);
    QTRY_COMPARE(env.form.creates().size(), 2);
    QCOMPARE(env.form.creates().at(1).json()["customer_name"], Json("Ben"));
    QTRY_VERIFY(!shown || !shown->isVisible());
  }
};

TAVORO_TEST_MAIN(TstCreateBookingFromList)
#include "tst_create_booking_from_list.moc"
