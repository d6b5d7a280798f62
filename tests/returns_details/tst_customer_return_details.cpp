// The customer return details against the fake server: the list's record at once and the full
// return after the GET (the items card's title rule and its painted rows), the cards' rows, the
// loader's failures with and without a record at hand, a refund that does not read failing the
// return, the fallback title, and the page whose app
// bar follows the record the body reports.
#include "screens/admin/customer_returns/customer_return_details_body.h"
#include "screens/admin/customer_returns/customer_return_details_screen.h"
#include "screens/admin/customer_returns/customer_return_details_sidebar.h"
#include "screens/admin/customer_returns/customer_returns_api.h"

#include "return_details_test_env.h"
#include "support/await_task.h"
#include "test_registry.h"
#include "widgets/shared/app_bar/app_back_button.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/overlay_route.h"
#include "widgets/shared/sidebar/app_right_sidebar.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace tavoro;
using namespace tavoro::test;

namespace {

const QByteArray kCustRetPath = "/admin/5/customer-returns/41";

// The list's record: no lines, only the count.
Json custRetListJson() {
  return Json{{"id", 41},
              {"code", "CR-0041"},
              {"status", "Completed"},
              {"return_date", "2025-03-02T10:00:00"},
              {"reason", "Wrong size"},
              {"refund_method", "Cash"},
              {"subtotal", 1200},
              {"total", 1200},
              {"refund_amount", "1150.5"},
              {"notes", "  Boxed  "},
              {"item_count", 3},
              {"customer", Json{{"name", "Ana Cruz"}, {"code", "C-7"}, {"phone", " 0917 "}, {"email", "  "}}},
              {"order", Json{{"reference", "SO-88"}}},
              {"created_by", Json{{"first_name", " Lea "}, {"last_name", "Santos"}}},
              {"created_at", "2025-03-02T09:00:00"}};
}

Json custRetFullJson() {
  Json full = custRetListJson();
  full["items"] = Json::array({Json{{"product_name", "Shoe"}, {"quantity", 2}, {"total", 800}, {"condition", " Sellable "},
                                    {"serial_number", "SN-1"}},
                               Json{{"product_name", "Lace"}, {"quantity", 1.5}, {"total", 150}},
                               Json{{"product_name", "  "}, {"quantity", "1"}, {"total", 250}, {"condition", "Damaged"}}});
  return full;
}

Json custRetReply(const Json& record) { return Json{{"data", Json{{"customer_return", record}}}}; }

struct CustRetOpened {
  CustomerReturnDetailsBody* body = nullptr;
  std::shared_ptr<bool> closed = std::make_shared<bool>(false);
};

QCoro::Task<void> custRetAwaitSidebar(QWidget* context, CustomerReturn record, std::shared_ptr<bool> closed) {
  co_await CustomerReturnDetailsSidebar::show(context, std::move(record));
  *closed = true;
}

CustRetOpened custRetOpenSidebar(RetDetWindow& window, const Json& given) {
  CustRetOpened opened;
  runDetached(custRetAwaitSidebar(window.window.get(), CustomerReturn::fromJson(given), opened.closed),
              QStringLiteral("test sidebar"));
  QTest::qWaitFor([&] { return (opened.body = window.window->findChild<CustomerReturnDetailsBody*>()) != nullptr; });
  return opened;
}

QStringList custRetItemRows(const QWidget* body) {
  QStringList rows;
  for (ReturnItemRow* row : body->findChildren<ReturnItemRow*>())
    rows << row->name() + QStringLiteral(" | ") + row->detailText() + QStringLiteral(" | ") + row->totalText();
  return rows;
}

QString custRetItemsTitle(const QWidget* body) {
  auto* card = body->findChild<SectionCard*>(QStringLiteral("return_items_section"));
  return card && card->titleLabel() ? card->titleLabel()->text() : QStringLiteral("<none>");
}

QString custRetPlaceholder(const QWidget* body) {
  auto* label = body->findChild<QLabel*>(QStringLiteral("return_items_placeholder"));
  return label ? label->text() : QStringLiteral("<none>");
}

}  // namespace

class TstCustomerReturnDetails : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { Toaster::clearHistory(); }

  // The list's record (only "item_count") at once, then the full return in a 560 panel: the
  // items card goes from "Items" over "3 items" to "Items (3 items)" over three painted rows.
  void listRecordThenFullReturn() {
    RetDetEnv env;
    env.server.on("GET", kCustRetPath).reply(200, custRetReply(custRetFullJson())).delay(std::chrono::milliseconds(300));
    RetDetWindow window(kRetDetDesktopSize);
    CustRetOpened opened = custRetOpenSidebar(window, custRetListJson());
    QVERIFY(opened.body);
    QVERIFY(opened.body->isLoading());
    QCOMPARE(custRetItemsTitle(opened.body), QStringLiteral("Items"));
    QCOMPARE(custRetPlaceholder(opened.body), QStringLiteral("3 items"));
    QVERIFY(custRetItemRows(opened.body).isEmpty());

    QTRY_VERIFY(!opened.body->isLoading());
    QCOMPARE(custRetItemsTitle(opened.body), QStringLiteral("Items (3 items)"));
    QCOMPARE(custRetPlaceholder(opened.body), QStringLiteral("<none>"));
    QCOMPARE(custRetItemRows(opened.body),
             (QStringList{QStringLiteral("Shoe | Qty 2 \u00B7 Sellable \u00B7 SN SN-1 | ") + formatCustomerReturnAmount(800),
                          QStringLiteral("Lace | Qty 1.5 | ") + formatCustomerReturnAmount(150),
                          QStringLiteral("Item | Qty 1 \u00B7 Damaged | ") + formatCustomerReturnAmount(250)}));
    QCOMPARE(env.server.hits("GET", kCustRetPath), 1);

    QCOMPARE(retDetSectionTitles(opened.body),
             (QStringList{"Return", "Customer", "Refund", "Items (3 items)", "Audit"}));
    QCOMPARE(retDetRows(opened.body, "Return"),
             (QStringList{"Code=CR-0041", "Return Date=Mar 2, 2025", "Order=SO-88", "Reason=Wrong size", "Notes=Boxed"}));
    // A blank e-mail leaves its row out.
    QCOMPARE(retDetRows(opened.body, "Customer"), (QStringList{"Name=Ana Cruz", "Code=C-7", "Phone=0917"}));
    QCOMPARE(retDetRows(opened.body, "Refund"),
             (QStringList{"Method=Cash", "Subtotal=" + formatCustomerReturnAmount(1200),
                          "Total=" + formatCustomerReturnAmount(1200),
                          "Refund Amount=" + formatCustomerReturnAmount(1150.5)}));
    QCOMPARE(retDetRows(opened.body, "Audit"), (QStringList{"Created By=Lea Santos", "Created=Mar 2, 2025"}));

    // The header: code, customer and the status pill; the close button gives no answer.
    QuickViewSidebarHeader* header = opened.body->header();
    QVERIFY(header);
    QCOMPARE(header->titleBlock()->titleLabel()->text(), QStringLiteral("CR-0041"));
    QVERIFY(header->titleBlock()->subtitleLabel());
    QCOMPARE(header->titleBlock()->subtitleLabel()->text(), QStringLiteral("Ana Cruz"));
    QVERIFY(header->findChild<QWidget*>(QStringLiteral("return_status_pill")));
    QTRY_COMPARE(OverlayRoute::of(opened.body)->content()->width(), 560 + AppRightSidebarPanel::shadowMargin);
    QTest::mouseClick(header->closeButton(), Qt::LeftButton);
    QTRY_VERIFY(*opened.closed);
  }

  // A return without code, customer, status or lines: the fallback title, no subtitle, no pill,
  // "—" rows and "No items".
  void bareRecord() {
    RetDetEnv env;
    RetDetWindow window(kRetDetDesktopSize);
    auto* body = window.hold(new CustomerReturnDetailsBody(CustomerReturn::fromJson(Json{{"id", 41}}), {}, true));
    QVERIFY(!body->isLoading());
    QCOMPARE(body->header()->titleBlock()->titleLabel()->text(), QStringLiteral("Return Details"));
    QVERIFY(!body->header()->titleBlock()->subtitleLabel());
    QVERIFY(!body->header()->findChild<QWidget*>(QStringLiteral("return_status_pill")));
    QCOMPARE(retDetRows(body, "Return").first(), QStringLiteral("Code=\u2014"));
    QCOMPARE(retDetRows(body, "Customer"), (QStringList{"Name=\u2014", "Code=\u2014", "Phone=\u2014"}));
    QCOMPARE(retDetRows(body, "Audit"), (QStringList{"Created By=\u2014", "Created=N/A"}));
    QCOMPARE(custRetItemsTitle(body), QStringLiteral("Items"));
    QCOMPARE(custRetPlaceholder(body), QStringLiteral("No items"));
    QCOMPARE(env.server.requests().size(), 0);  // no loader, no request
  }

  // What a load that fails or finds nothing leaves: a record at hand stays with no error text; with
  // none the message and "Retry" (only with a loader), which reads again.
  void loadFailures_data() {
    QTest::addColumn<bool>("withRecord");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    QTest::newRow("500 with the list's record") << true << 500 << QString();
    QTest::newRow("no record in the reply, record at hand") << true << 200 << QString();
    QTest::newRow("500 without a record") << false << 500 << ReturnDetailsBodyBase::kLoadFailed;
    QTest::newRow("no record in the reply, none at hand") << false << 200 << ReturnDetailsBodyBase::kNotFound;
  }
  void loadFailures() {
    QFETCH(bool, withRecord);
    QFETCH(int, status);
    QFETCH(QString, message);
    RetDetEnv env;
    env.server.on("GET", kCustRetPath).reply(status, status == 200 ? Json{{"data", Json::object()}}
                                                                   : Json{{"message", "Server down"}});
    RetDetWindow window(kRetDetDesktopSize);
    std::optional<CustomerReturn> given;
    if (withRecord) given = CustomerReturn::fromJson(custRetListJson());
    auto* body = window.hold(new CustomerReturnDetailsBody(
        given, [](QPointer<QObject> ctx) { return CustomerReturnsApi::getById(ctx, Id::ofInteger(41)); }, true));
    QTRY_VERIFY(!body->isLoading());
    QCOMPARE(env.server.hits("GET", kCustRetPath), 1);
    auto* error = body->findChild<QuickViewSidebarError*>(QStringLiteral("return_details_error"));
    if (withRecord) {
      QVERIFY(!error);
      QCOMPARE(retDetRows(body, "Return").first(), QStringLiteral("Code=CR-0041"));
      QVERIFY(!retDetVisibleTexts(body).contains(ReturnDetailsBodyBase::kLoadFailed));
      QVERIFY(!retDetVisibleTexts(body).contains(ReturnDetailsBodyBase::kNotFound));
      return;
    }
    QVERIFY(error);
    QCOMPARE(error->messageLabel()->text(), message);
    QVERIFY(error->retryButton());
    env.server.on("GET", kCustRetPath).reply(200, custRetReply(custRetFullJson()));
    QTest::mouseClick(error->retryButton(), Qt::LeftButton);
    QTRY_COMPARE(custRetItemsTitle(body), QStringLiteral("Items (3 items)"));
    QCOMPARE(env.server.hits("GET", kCustRetPath), 2);
    QVERIFY(!body->error());
  }

  // A refund amount that is there but does not read fails the return: the unreadable text as the
  // toast, the failure with "Retry" in the panel, never a refund of ₱0.00.
  void unreadableRefundFailsTheReturn_data() {
    QTest::addColumn<QString>("refund");
    QTest::newRow("NaN") << "NaN";
    QTest::newRow("too large") << "1e309";
  }
  void unreadableRefundFailsTheReturn() {
    QFETCH(QString, refund);
    RetDetEnv env;
    Json record = custRetFullJson();
    record["refund_amount"] = refund.toStdString();
    env.server.on("GET", kCustRetPath).reply(200, custRetReply(record));
    RetDetWindow window(kRetDetDesktopSize);
    auto* body = window.hold(new CustomerReturnDetailsBody(
        std::nullopt, [](QPointer<QObject> ctx) { return CustomerReturnsApi::getById(ctx, Id::ofInteger(41)); }, true));
    QTRY_VERIFY(!body->isLoading());
    auto* error = body->findChild<QuickViewSidebarError*>(QStringLiteral("return_details_error"));
    QVERIFY(error);
    QVERIFY(error->retryButton());
    QVERIFY(!retDetVisibleTexts(body).contains(formatCustomerReturnAmount(0)));
    QCOMPARE(env.toasts(), QStringList{ReturnsApiCore::kUnreadableReply});
  }

  // Without a loader and without a record: "Return not found" and no "Retry".
  void nothingToShowWithoutLoader() {
    RetDetWindow window(kRetDetDesktopSize);
    auto* body = window.hold(new CustomerReturnDetailsBody(std::nullopt, {}, true));
    auto* error = body->findChild<QuickViewSidebarError*>(QStringLiteral("return_details_error"));
    QVERIFY(error);
    QCOMPARE(error->messageLabel()->text(), ReturnDetailsBodyBase::kNotFound);
    QVERIFY(!error->retryButton());
    QCOMPARE(body->header()->titleBlock()->titleLabel()->text(), QStringLiteral("Return Details"));
  }

  // The page at 390 × 844: the app bar shows the page's record, then the record the body reports
  // after the GET (another code and customer); the reports settle; back completes the push.
  void pageFollowsReportedRecord() {
    RetDetEnv env;
    Json fetched = custRetFullJson();
    fetched["code"] = "CR-0041-B";
    fetched.erase("customer");
    env.server.on("GET", kCustRetPath).reply(200, custRetReply(fetched)).delay(std::chrono::milliseconds(200));
    RetDetWindow window(kRetDetPhoneSize);
    auto done = std::make_shared<bool>(false);
    runDetached(
        [](QPointer<QWidget> ctx, CustomerReturn r, std::shared_ptr<bool> flag) -> QCoro::Task<void> {
          co_await CustomerReturnDetailsScreen::push(ctx, std::move(r));
          *flag = true;
        }(window.window.get(), CustomerReturn::fromJson(custRetListJson()), done),
        QStringLiteral("test page"));
    CustomerReturnDetailsScreen* page = nullptr;
    QVERIFY(QTest::qWaitFor([&] { return (page = window.window->findChild<CustomerReturnDetailsScreen*>()) != nullptr; }));
    ReturnDetailsPageBar* bar = page->appBar();
    QCOMPARE(bar->titleBlock()->titleLabel()->text(), QStringLiteral("CR-0041"));
    QCOMPARE(bar->titleBlock()->subtitleLabel()->text(), QStringLiteral("Ana Cruz"));
    QVERIFY(bar->statusPill());
    QVERIFY(!page->body()->header());  // the app bar takes the header's place
    QTRY_COMPARE(bar->titleBlock()->titleLabel()->text(), QStringLiteral("CR-0041-B"));
    QVERIFY(!bar->titleBlock()->subtitleLabel());
    const auto settled = page->record();
    QTest::qWait(100);
    QVERIFY(page->record() == settled);
    QCOMPARE(env.server.hits("GET", kCustRetPath), 1);
    QTest::mouseClick(bar->backButton(), Qt::LeftButton);
    QTRY_VERIFY(*done);
  }

  // The quick view at 1366 × 768 and the page at 390 × 844, light and dark.
  void screenshots() {
    RetDetEnv env;
    env.server.on("GET", kCustRetPath).reply(200, custRetReply(custRetFullJson()));
    retDetScreenshots(QStringLiteral("customer-return-sidebar-1366"), [] {
      RetDetWindow window(kRetDetDesktopSize);
      CustRetOpened opened = custRetOpenSidebar(window, custRetListJson());
      if (!opened.body || !QTest::qWaitFor([&] { return !opened.body->isLoading(); })) return QPixmap();
      QTest::qWait(400);
      QPixmap shot = window.window->grab();
      AppRightSidebar::dismiss(opened.body);
      QTest::qWaitFor([&] { return *opened.closed; });
      return shot;
    });
    retDetScreenshots(QStringLiteral("customer-return-page-390"), [] {
      RetDetWindow window(kRetDetPhoneSize);
      runDetached(CustomerReturnDetailsScreen::push(window.window.get(), CustomerReturn::fromJson(custRetListJson())),
                  QStringLiteral("test page"));
      CustomerReturnDetailsScreen* page = nullptr;
      if (!QTest::qWaitFor([&] { return (page = window.window->findChild<CustomerReturnDetailsScreen*>()) != nullptr; }))
        return QPixmap();
      QTest::qWaitFor([&] { return !page->body()->isLoading(); });
      QTest::qWait(300);
      // The end of the column: the items card and its painted lines.
      if (auto* cards = page->body()->findChild<QuickViewSidebarCards*>())
        cards->scrollArea()->verticalScrollBar()->setValue(cards->scrollArea()->verticalScrollBar()->maximum());
      QTest::qWait(200);
      QPixmap shot = window.window->grab();
      closeRouteOf(page);
      QTest::qWait(300);
      return shot;
    });
  }
};

TAVORO_TEST_MAIN(TstCustomerReturnDetails)
#include "tst_customer_return_details.moc"
