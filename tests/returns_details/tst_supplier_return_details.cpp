// The supplier return details against the fake server: the status buttons per status word, a
// status change asked, sent, shown and answered true however the quick view is closed, a
// cancelled question, a failed change, a reply without the return, the sections and line rows,
// and the page that closes with true after a change.
#include "screens/admin/supplier_returns/supplier_return_details_body.h"
#include "screens/admin/supplier_returns/supplier_return_details_screen.h"
#include "screens/admin/supplier_returns/supplier_return_details_sidebar.h"

#include "return_details_test_env.h"
#include "support/await_task.h"
#include "test_registry.h"
#include "widgets/shared/app_bar/app_back_button.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/dialog/dialog_footer.h"
#include "widgets/shared/dialog/dialog_header.h"
#include "widgets/shared/line_elided_label.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/overlay_route.h"
#include "widgets/shared/sidebar/app_right_sidebar.h"
#include "widgets/shared/status_pill.h"

#include <QTest>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// The 7 here is the "id" that supRetJson writes, so the requests made for that record land on the
// handlers registered under this path.
const QByteArray kSupRetPath = "/admin/5/supplier-returns/7";
// The PATCH goes here and its body carries only the new status, as markApprovedAnswersTrue checks.
const QByteArray kSupRetStatusPath = "/admin/5/supplier-returns/7/status";

// Only the status varies, so a GET reply and a PATCH reply built from it differ in that one field.
// The lines add up: 2 × 300 = 600 and 1.5 × 200 = 300 give the 900 of the subtotal and total. The
// e-mail, receipt status and first serial number carry spaces on purpose, and sectionsAndLines
// expects them trimmed.
Json supRetJson(const char* status) {
  return Json{{"id", 7},
              {"code", "SR-0007"},
              {"status", status},
              {"return_date", "2025-03-04T08:00:00"},
              {"reason", "Damaged in transit"},
              {"subtotal", 900},
              {"total", 900},
              {"supplier", Json{{"name", "Acme Supply"}, {"code", "S-1"}, {"phone", "02 555"}, {"email", " a@acme.ph "}}},
              {"goods_receipt", Json{{"code", "GR-12"}, {"status", " Received "}}},
              {"purchase_order", Json{{"reference", "PO-3"}}},
              {"items", Json::array({Json{{"product_name", "Cable"}, {"quantity", 2}, {"cost_price", 300},
                                          {"total", 600}, {"serial_number", " X9 "}},
                                     Json{{"product_name", "Plug"}, {"quantity", 1.5}, {"cost_price", 200},
                                          {"total", 300}, {"condition", "Defective"}}})},
              {"created_by", Json{{"first_name", "Ben"}}},
              {"created_at", "2025-03-04T07:00:00"}};
}

// Wraps a record the way both the GET and the PATCH answer it, under data.supplier_return. The
// message sits beside data, so a reply can carry one without a return, which the "bare" outcome of
// unchangedOutcomes relies on.
Json supRetReply(const Json& record, const char* message = "Status updated") {
  return Json{{"message", message}, {"data", Json{{"supplier_return", record}}}};
}

// Gives the object names of the status buttons in the order they are found. A missing card and a
// card without buttons both give an empty list, so statusActionsPerWord also checks the section
// titles to tell them apart.
QStringList supRetButtons(const QWidget* body) {
  QStringList labels;
  auto* card = body->findChild<SectionCard*>(QStringLiteral("return_section_status_actions"));
  if (!card) return labels;
  for (OutlineButton* button : card->findChildren<OutlineButton*>()) labels << button->objectName();
  return labels;
}

// Null when the current status does not offer the word asked for, so callers ask only for a button
// that the shown status has: "Approved" on a Pending return finds mark_status_Approved.
OutlineButton* supRetButton(const QWidget* body, const QString& status) {
  return body->findChild<OutlineButton*>(QStringLiteral("mark_status_") + status);
}

struct SupRetOpened {
  SupplierReturnDetailsBody* body = nullptr;
  // The outer optional says whether the route has closed, the inner one what it answered: empty
  // outside means still open, an empty inner value means closed with no answer, true means closed
  // after a change. It is shared because the detached coroutine writes it while the test holds its
  // own copy of the struct.
  std::shared_ptr<std::optional<std::optional<bool>>> answer = std::make_shared<std::optional<std::optional<bool>>>();
};

// The record and the answer are taken by value so the coroutine's frame keeps them across the
// wait; a reference could dangle once the caller returns. Assigning the result fills the outer
// optional even when the result itself is empty, which is how a close without an answer is seen.
QCoro::Task<void> supRetAwaitSidebar(QWidget* context, SupplierReturn record,
                                     std::shared_ptr<std::optional<std::optional<bool>>> answer) {
  *answer = co_await SupplierReturnDetailsSidebar::show(context, std::move(record));
}

QCoro::Task<void> supRetAwaitPage(QWidget* context, SupplierReturn record,
                                  std::shared_ptr<std::optional<std::optional<bool>>> answer) {
  *answer = co_await SupplierReturnDetailsScreen::push(context, std::move(record));
}

// Starts the quick view without waiting for it to close, then waits until its body exists and its
// GET has ended. The body stays null when it does not appear in time, so callers check it first.
// It is a plain pointer into the window's widget tree and is not owned here.
SupRetOpened supRetOpenSidebar(RetDetWindow& window, const Json& given) {
  SupRetOpened opened;
  runDetached(supRetAwaitSidebar(window.window.get(), SupplierReturn::fromJson(given), opened.answer),
              QStringLiteral("test sidebar"));
  QTest::qWaitFor([&] { return (opened.body = window.window->findChild<SupplierReturnDetailsBody*>()) != nullptr; });
  // Tests that click start from a settled body, not from one whose record the GET may still
  // replace.
  if (opened.body) QTest::qWaitFor([&] { return !opened.body->isLoading(); });
  return opened;
}

// Answers the open question; gives "title|message" of it.
QString supRetAnswer(RetDetWindow& window, bool proceed) {
  // The question opens some time after the click on a status button, so it is polled for. When
  // none appears the text "<no dialog>" comes back, which fails a comparison with the expected
  // question.
  WarningDialog* dialog = nullptr;
  if (!QTest::qWaitFor([&] { return (dialog = window.window->findChild<WarningDialog*>()) != nullptr; }))
    return QStringLiteral("<no dialog>");
  // The parts are joined in the order title, non-empty labels, pressed button: "Update Status",
  // then the question, then "Proceed". The expected text holds the title once, so the label loop
  // must not meet the header's title a second time.
  QStringList texts;
  if (auto* header = dialog->findChild<DialogHeader*>()) texts << header->titleLabel()->text();
  for (QLabel* label : dialog->findChildren<QLabel*>())
    if (!label->text().isEmpty()) texts << label->text();
  QAbstractButton* button = proceed ? dialog->footer()->primaryButton() : dialog->footer()->secondaryButton();
  // The button's text is read before the click, because the click closes the dialog.
  texts << button->text();
  QTest::mouseClick(button, Qt::LeftButton);
  // Waiting until the dialog has left the tree keeps a later lookup from finding the one already
  // answered.
  QTest::qWaitFor([&] { return window.window->findChild<WarningDialog*>() == nullptr; });
  return texts.join(QLatin1Char('|'));
}

}  // namespace

// Runs each slot against a window of its own. The cases that only look at content build the body
// directly with an empty loader and need no server; those about changes and answers go through the
// sidebar or the page, so that the value given on closing is checked too.
class TstSupplierReturnDetails : public QObject {
  Q_OBJECT

 private slots:
  // Runs after each data row as well. The toast history outlives a test, so without this a "Status
  // updated" from one row could satisfy the toast check of the next.
  void cleanup() { Toaster::clearHistory(); }

  // The buttons each status word offers, in order; none for the last two and any other word.
  void statusActionsPerWord_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<QStringList>("buttons");
    QTest::newRow("Draft") << "Draft" << QStringList{"mark_status_Pending", "mark_status_Cancelled"};
    QTest::newRow("Pending") << "Pending" << QStringList{"mark_status_Approved", "mark_status_Cancelled"};
    QTest::newRow("Approved") << "Approved" << QStringList{"mark_status_Completed", "mark_status_Cancelled"};
    QTest::newRow("Completed") << "Completed" << QStringList{};
    QTest::newRow("Cancelled") << "Cancelled" << QStringList{};
    // "Draft" offers two buttons and "draft" none: the words are matched with their case.
    QTest::newRow("other case") << "draft" << QStringList{};
    QTest::newRow("other word") << "Shipped" << QStringList{};
  }
  void statusActionsPerWord() {
    QFETCH(QString, status);
    QFETCH(QStringList, buttons);
    RetDetWindow window(kRetDetDesktopSize);
    // The bytes from toUtf8 live until the end of this statement, which is long enough for the
    // record to be built from them.
    auto* body = window.hold(
        new SupplierReturnDetailsBody(SupplierReturn::fromJson(supRetJson(status.toUtf8().constData())), {}, true));
    QCOMPARE(supRetButtons(body), buttons);
    // With no buttons the whole section has to be gone, not left as an empty card.
    QCOMPARE(retDetSectionTitles(body).contains(QStringLiteral("Status Actions")), !buttons.isEmpty());
    for (const QString& name : buttons) {
      OutlineButton* button = body->findChild<OutlineButton*>(name);
      // Cuts the 12 characters of "mark_status_" off the name, so mark_status_Pending must read
      // "Mark Pending".
      QCOMPARE(button->text(), QStringLiteral("Mark ") + name.mid(QStringLiteral("mark_status_").size()));
      // Retried because the height is settled by the layout, which may run only after the body is
      // shown.
      QTRY_COMPARE(button->height(), 36);
    }
  }

  // The sections of a full return and its painted lines with their cost prices.
  void sectionsAndLines() {
    RetDetWindow window(kRetDetDesktopSize);
    auto* body = window.hold(new SupplierReturnDetailsBody(SupplierReturn::fromJson(supRetJson("Pending")), {}, true));
    QCOMPARE(retDetSectionTitles(body), (QStringList{"Return", "Status Actions", "Supplier", "Receipt / PO",
                                                     "Items (2 items)", "Audit"}));
    QCOMPARE(retDetRows(body, "Return"),
             (QStringList{"Code=SR-0007", "Status=Pending", "Return Date=Mar 4, 2025", "Reason=Damaged in transit",
                          "Subtotal=" + formatCustomerReturnAmount(900), "Total=" + formatCustomerReturnAmount(900)}));
    QCOMPARE(retDetRows(body, "Supplier"), (QStringList{"Name=Acme Supply", "Code=S-1", "Phone=02 555", "Email=a@acme.ph"}));
    QCOMPARE(retDetRows(body, "Receipt / PO"),
             (QStringList{"Receipt=GR-12", "Receipt Status=Received", "Purchase Order=PO-3"}));
    QCOMPARE(retDetRows(body, "Audit").first(), QStringLiteral("Created By=Ben"));
    QStringList lines;
    // Each line leaves out what its item lacks: Cable has a serial number but no condition, Plug a
    // condition but no serial number. The quantity keeps its fraction only when it has one, 2
    // against 1.5.
    for (ReturnItemRow* row : body->findChildren<ReturnItemRow*>()) lines << row->detailText();
    QCOMPARE(lines, (QStringList{"Qty 2 \u00B7 " + formatCustomerReturnAmount(300) + " \u00B7 SN X9",
                                 "Qty 1.5 \u00B7 " + formatCustomerReturnAmount(200) + " \u00B7 Defective"}));
    QCOMPARE(body->header()->titleBlock()->subtitleLabel()->text(), QStringLiteral("Acme Supply"));
  }

  // Mark Approved on a Pending return: the question, the PATCH as the server recorded it, the
  // server's message, the returned record's buttons; then every way of closing answers true.
  void markApprovedAnswersTrue_data() {
    QTest::addColumn<QString>("closeBy");
    QTest::newRow("close button") << "close";
    QTest::newRow("Escape") << "escape";
    QTest::newRow("barrier") << "barrier";
  }
  void markApprovedAnswersTrue() {
    QFETCH(QString, closeBy);
    RetDetEnv env;
    env.server.on("GET", kSupRetPath).reply(200, supRetReply(supRetJson("Pending")));
    // The delay keeps the PATCH open long enough for the test to see the buttons switched off.
    env.server.on("PATCH", kSupRetStatusPath)
        .reply(200, supRetReply(supRetJson("Approved"), "Supplier return approved"))
        .delay(std::chrono::milliseconds(300));
    RetDetWindow window(kRetDetDesktopSize);
    SupRetOpened opened = supRetOpenSidebar(window, supRetJson("Pending"));
    QVERIFY(opened.body);
    QTest::mouseClick(supRetButton(opened.body, "Approved"), Qt::LeftButton);
    QCOMPARE(supRetAnswer(window, true),
             QStringLiteral("Update Status|Change return status to \"Approved\"?|Proceed"));
    // While it runs every button is off.
    QTRY_VERIFY(opened.body->isUpdating());
    // Both buttons are checked, not just the pressed one, since a second change must not start
    // while the first is on its way.
    QVERIFY(!supRetButton(opened.body, "Approved")->isEnabled());
    QVERIFY(!supRetButton(opened.body, "Cancelled")->isEnabled());
    QTRY_VERIFY(!opened.body->isUpdating());
    QCOMPARE(env.server.hits("PATCH", kSupRetStatusPath), 1);
    // As this looks at the last request, it also shows that no other had followed the PATCH by
    // then: the new buttons and status come from the PATCH reply, not from a second GET.
    QVERIFY(env.server.lastRequest().json() == (Json{{"status", "Approved"}}));
    QVERIFY(env.toasts().contains(QStringLiteral("Supplier return approved")));
    QCOMPARE(supRetButtons(opened.body), (QStringList{"mark_status_Completed", "mark_status_Cancelled"}));
    QVERIFY(supRetButton(opened.body, "Completed")->isEnabled());
    QCOMPARE(retDetRows(opened.body, "Return").at(1), QStringLiteral("Status=Approved"));
    QVERIFY(opened.body->hasChanged());
    // The change alone does not answer; the value is given when the quick view closes.
    QVERIFY(!opened.answer->has_value());

    OverlayRoute* route = OverlayRoute::of(opened.body);
    // Escape and the barrier press go to the route itself, not to the body. The point (40, 300) is
    // near the left edge of the window, clear of the panel on the right, so the press lands on the
    // barrier.
    if (closeBy == "close") QTest::mouseClick(opened.body->header()->closeButton(), Qt::LeftButton);
    else if (closeBy == "escape") QTest::keyClick(route, Qt::Key_Escape);
    else QTest::mouseClick(route, Qt::LeftButton, {}, QPoint(40, 300));
    QTRY_VERIFY(opened.answer->has_value());
    // The first star goes through the shared pointer, the second through the outer optional, which
    // is why has_value is waited for first.
    QCOMPARE(**opened.answer, std::optional<bool>(true));
  }

  // Cancelling the question sends nothing and leaves the answer none; a failed PATCH and a reply
  // without the return keep the record, enable the buttons again and leave the answer none.
  void unchangedOutcomes_data() {
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<QString>("toast");
    // The toast column stays empty here because the cancelled row never reads it.
    QTest::newRow("cancelled") << "cancel" << QString();
    QTest::newRow("server error") << "500" << "Cannot approve now";
    QTest::newRow("reply without the return") << "bare" << "Status updated";
  }
  void unchangedOutcomes() {
    QFETCH(QString, outcome);
    QFETCH(QString, toast);
    RetDetEnv env;
    env.server.on("GET", kSupRetPath).reply(200, supRetReply(supRetJson("Pending")));
    // The cancelled row gets a working PATCH handler too, though it expects no hit on it.
    if (outcome == "500") env.server.on("PATCH", kSupRetStatusPath).reply(500, Json{{"message", "Cannot approve now"}});
    else env.server.on("PATCH", kSupRetStatusPath).reply(200, Json{{"message", "Status updated"}, {"data", Json::object()}});
    RetDetWindow window(kRetDetDesktopSize);
    SupRetOpened opened = supRetOpenSidebar(window, supRetJson("Pending"));
    QVERIFY(opened.body);
    QTest::mouseClick(supRetButton(opened.body, "Approved"), Qt::LeftButton);
    supRetAnswer(window, outcome != "cancel");
    if (outcome == "cancel") {
      // A request that must not come cannot be waited for, so a PATCH sent by mistake gets 150 ms
      // to arrive before the count is compared with 0.
      QTest::qWait(150);
      QCOMPARE(env.server.hits("PATCH", kSupRetStatusPath), 0);
    } else {
      QTRY_COMPARE(env.server.hits("PATCH", kSupRetStatusPath), 1);
      // The hit is counted before the reply has been handled, so the toast is waited for on its
      // own. In the "bare" row the server's message is shown even though nothing counts as
      // changed.
      QTRY_VERIFY(env.toasts().contains(toast));
    }
    QTRY_VERIFY(!opened.body->isUpdating());
    QCOMPARE(supRetButtons(opened.body), (QStringList{"mark_status_Approved", "mark_status_Cancelled"}));
    QVERIFY(supRetButton(opened.body, "Approved")->isEnabled());
    // Row 1 of the "Return" section is the status, right after the code.
    QCOMPARE(retDetRows(opened.body, "Return").at(1), QStringLiteral("Status=Pending"));
    QVERIFY(!opened.body->hasChanged());
    QTest::keyClick(OverlayRoute::of(opened.body), Qt::Key_Escape);
    QTRY_VERIFY(opened.answer->has_value());
    // The answer is none, not false: callers get true or nothing.
    QCOMPARE(**opened.answer, std::optional<bool>());
  }

  // The page at 390 × 844: Mark Pending on a Draft, then back closes with true and the app bar
  // shows the new status; without a change back gives none.
  void pageAnswersTrueAfterChange_data() {
    QTest::addColumn<bool>("change");
    QTest::newRow("after a change") << true;
    QTest::newRow("without a change") << false;
  }
  void pageAnswersTrueAfterChange() {
    QFETCH(bool, change);
    RetDetEnv env;
    env.server.on("GET", kSupRetPath).reply(200, supRetReply(supRetJson("Draft")));
    env.server.on("PATCH", kSupRetStatusPath).reply(200, supRetReply(supRetJson("Pending")));
    RetDetWindow window(kRetDetPhoneSize);
    SupRetOpened opened;
    runDetached(supRetAwaitPage(window.window.get(), SupplierReturn::fromJson(supRetJson("Draft")), opened.answer),
                QStringLiteral("test page"));
    SupplierReturnDetailsScreen* page = nullptr;
    QVERIFY(QTest::qWaitFor([&] { return (page = window.window->findChild<SupplierReturnDetailsScreen*>()) != nullptr; }));
    // The button is pressed only after the GET has ended, so its Draft record cannot arrive late
    // over the Pending one.
    QTRY_VERIFY(!page->body()->isLoading());
    QCOMPARE(page->appBar()->titleBlock()->titleLabel()->text(), QStringLiteral("SR-0007"));
    if (change) {
      QTest::mouseClick(supRetButton(page->body(), "Pending"), Qt::LeftButton);
      supRetAnswer(window, true);
      QTRY_VERIFY(page->hasChanged());
      QVERIFY(env.server.lastRequest().json() == (Json{{"status", "Pending"}}));
      // The page's own record has to follow the body's, as the app bar shows the page's record.
      QTRY_COMPARE(page->record()->status.value_or(QString()), QStringLiteral("Pending"));
      // The pill is fetched only now, after the record has changed, so the test does not hold one
      // from before the change. The cast gives null for any other widget, hence the check before
      // its label is read.
      auto* pill = qobject_cast<StatusPill*>(page->appBar()->statusPill());
      QVERIFY(pill);
      QTRY_COMPARE(pill->label(), QStringLiteral("Pending"));
    }
    QTest::mouseClick(page->appBar()->backButton(), Qt::LeftButton);
    QTRY_VERIFY(opened.answer->has_value());
    QCOMPARE(**opened.answer, change ? std::optional<bool>(true) : std::optional<bool>());
  }

  // The quick view at 1366 × 768 and the page at 390 × 844, light and dark.
  void screenshots() {
    RetDetEnv env;
    env.server.on("GET", kSupRetPath).reply(200, supRetReply(supRetJson("Draft")));
    // The function builds its own window on each call and gives an empty pixmap when the body does
    // not appear.
    retDetScreenshots(QStringLiteral("supplier-return-sidebar-1366"), [] {
      RetDetWindow window(kRetDetDesktopSize);
      SupRetOpened opened = supRetOpenSidebar(window, supRetJson("Draft"));
      if (!opened.body) return QPixmap();
      QTest::qWait(400);
      QPixmap shot = window.window->grab();
      AppRightSidebar::dismiss(opened.body);
      // The detached coroutine ends once the answer is set, so it is waited for before the window
      // it was opened in is destroyed.
      QTest::qWaitFor([&] { return opened.answer->has_value(); });
      return shot;
    });
    retDetScreenshots(QStringLiteral("supplier-return-page-390"), [] {
      RetDetWindow window(kRetDetPhoneSize);
      SupRetOpened opened;
      runDetached(supRetAwaitPage(window.window.get(), SupplierReturn::fromJson(supRetJson("Draft")), opened.answer),
                  QStringLiteral("test page"));
      SupplierReturnDetailsScreen* page = nullptr;
      if (!QTest::qWaitFor([&] { return (page = window.window->findChild<SupplierReturnDetailsScreen*>()) != nullptr; }))
        return QPixmap();
      QTest::qWaitFor([&] { return !page->body()->isLoading(); });
      // The grab takes what is painted at that moment, so the page gets time to settle after its
      // load.
      QTest::qWait(500);
      QPixmap shot = window.window->grab();
      // Leaves through the page's own way back, so the push completes and sets the answer before
      // the window goes.
      page->_back();
      QTest::qWaitFor([&] { return opened.answer->has_value(); });
      return shot;
    });
  }
};

// The .moc include after this is needed because the Q_OBJECT class is declared in a .cpp file;
// without it the class's meta-object code would be missing at link time.
TAVORO_TEST_MAIN(TstSupplierReturnDetails)
#include "tst_supplier_return_details.moc"
