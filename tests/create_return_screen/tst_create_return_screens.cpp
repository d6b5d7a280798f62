// Both create-return pages opened through the app's router against the fake server: the source
// the query names (and none for a blank or missing one), the draft column's width rules and its
// drag, the subtitle and the phone's button and sheet, the question before sending with the body
// the server recorded, one create for quick repeated confirmations, an accepted create without its
// record, a failed create that keeps the page, two pages' controllers apart, and the screenshots
// (build/tests/create_return_screen/screenshots, "create_return-*").
#include "screens/admin/create_return/create_customer_return_screen.h"
#include "screens/admin/create_return/create_supplier_return_screen.h"
#include "screens/admin/create_return/widgets/supplier_return_draft_panel.h"
#include "screens/admin/customer_returns/customer_returns_screen.h"

#include "app/helpers/app_clock.h"
#include "app/helpers/detached_task.h"
#include "app/services/user_messages.h"
#include "app/router/app_router.h"
#include "app/services/theme_service.h"
#include "app/storage/preferences.h"
#include "auth_test_env.h"
#include "locator.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "support/overlay_test_window.h"
#include "support/router_test_window.h"
#include "support/screenshots.h"
#include "screens/admin/returns_common/returns_api_core.h"
#include "test_registry.h"
#include "widgets/mobile/sheets/app_draggable_sheet.h"
#include "widgets/shared/app_bar/app_bar_breadcrumb.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/dialog/dialog_footer.h"
#include "widgets/shared/dialog/dialog_header.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/line_elided_label.h"
#include "widgets/shared/sidebar/panel_resize_handle.h"
#include "widgets/shared/toaster.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace tavoro;
using namespace tavoro::test;

namespace {

const QByteArray kCrsOrderPath = "/admin/5/customer-returns/orders/7";
const QByteArray kCrsReceiptPath = "/admin/5/supplier-returns/goods-receipts/8";
const QByteArray kCrsCustomerPost = "/admin/5/customer-returns";
const QByteArray kCrsSupplierPost = "/admin/5/supplier-returns";
const QByteArray kCrsCustomerSearch = "/admin/5/customer-returns/search";
const QSize kCrsDesktop{1366, 768};
const QSize kCrsPhone{390, 844};

// Two returnable lines (one of them a returned line's neighbour) and a returned one.
Json crsOrder() {
  return Json::parse(R"({"id":7,"reference":"SO-7","customer":{"id":40,"name":"Ana"},"items":[
    {"id":1,"product_id":11,"product_name":"Cable","quantity":3,"price":0,"total":100},
    {"id":2,"product_id":12,"product_name":"Charger","quantity":1,"price":25},
    {"id":3,"product_name":"Old","quantity":1,"price":5,"is_returned":true}]})");
}

// Two plain lines: 21 (2 of 5 returnable) and 24 (4 received, no returnable keys).
Json crsReceipt() {
  return Json::parse(R"({"id":8,"reference":"GR-8","supplier":{"id":30,"name":"Acme"},"purchase_order_id":60,
    "storage_id":2,"items":[
    {"id":21,"variant":{"id":12,"name":"Red","product":{"id":11,"name":"Cable"}},"quantity":5,
     "returnable_quantity":2,"cost_price":10},
    {"id":24,"variant":{"id":16,"name":"Screws"},"quantity":4,"cost_price":2.5}]})");
}

Json crsWrap(const char* key, const Json& record) { return Json{{"data", Json{{key, record}}}}; }

// An admin of store 5, the sources and both creates answered, the preferences in a folder of
// their own, one page opened through the router in a shown window.
struct CrsEnv {
  FakeRestServer server;
  std::unique_ptr<AuthTestEnv> auth;
  std::unique_ptr<TimingsOverride> timings = std::make_unique<TimingsOverride>(instantOverlays());
  // 15:00 on Mar 1 in New York is already Mar 2 for the company.
  ClockOverride clock{QDateTime(QDate(2024, 3, 1), QTime(20, 0), Qt::UTC)};
  QTemporaryDir prefs;
  std::unique_ptr<QWidget> window;
  std::unique_ptr<AppRouter> router;
  QStringList messages;  // what the REST client told the user

  CrsEnv() {
    Preferences::setPathForTesting(prefs.filePath(QStringLiteral("prefs.ini")));
    useApiBase(server.apiUrl());
    auth = std::make_unique<AuthTestEnv>();
    signInStoreAdmin(*auth);
    Toaster::clearHistory();
    UserMessages::connectSink([this](UserMessages::Kind, const QString& text) { messages << text; });
    server.on("GET", kCrsOrderPath).reply(200, crsWrap("order", crsOrder()));
    server.on("GET", kCrsReceiptPath).reply(200, crsWrap("goods_receipt", crsReceipt()));
    server.on("POST", kCrsCustomerPost).reply(201, crsWrap("customer_return", Json{{"id", 90}, {"code", " CR-90 "}}));
    server.on("POST", kCrsSupplierPost).reply(201, crsWrap("supplier_return", Json{{"id", 91}, {"code", "SR-91"}}));
    server.on("POST", kCrsCustomerSearch).reply(200, onePageReply(Json::array()));
  }
  ~CrsEnv() {
    UserMessages::connectSink({});
    router.reset();
    window.reset();
    Toaster::clearHistory();
    Preferences::setPathForTesting({});
  }

  template <typename Screen>
  Screen* open(QSize size, const QString& location) {
    if (!openRouterWindow(window, router, auth->auth(), size, location)) qWarning("test window not exposed");
    return waitFor<Screen>();
  }
  template <typename Screen>
  Screen* waitFor() const {
    Screen* page = nullptr;
    QTest::qWaitFor([&] {
      for (Screen* s : window->findChildren<Screen*>())
        if (s->isVisible()) page = s;
      return page != nullptr;
    });
    return page;
  }

  QByteArray lastBody(const QByteArray& path) const {
    for (qsizetype i = server.requests().size() - 1; i >= 0; --i)
      if (server.requests().at(i).path == path) return server.requests().at(i).body;
    return {};
  }
  QStringList toasts() const {
    QStringList texts;
    for (const Toaster::Toast& toast : Toaster::history()) texts << toast.message;
    return texts;
  }
};

// The open warning's title and message, then the answer pressed: "title|message".
QString crsAnswer(QWidget* window, bool proceed) {
  WarningDialog* dialog = nullptr;
  if (!QTest::qWaitFor([&] { return (dialog = window->findChild<WarningDialog*>()) != nullptr; }, 2000))
    return QStringLiteral("<no dialog>");
  QStringList texts;
  if (auto* header = dialog->findChild<DialogHeader*>()) texts << header->titleLabel()->text();
  for (QLabel* label : dialog->findChildren<QLabel*>())
    if (label->text().startsWith(QStringLiteral("Submit "))) texts << label->text();
  QAbstractButton* answer = proceed ? dialog->footer()->primaryButton() : dialog->footer()->secondaryButton();
  QTest::mouseClick(answer, Qt::LeftButton);
  if (!QTest::qWaitFor([&] { return window->findChild<WarningDialog*>() == nullptr; })) texts << QStringLiteral("<still open>");
  return texts.join(QLatin1Char('|'));
}

template <typename Screen>
QString crsSubtitle(Screen* screen) {
  ElidedLabel* label = screen->titleBlock()->subtitleLabel();
  return label ? label->text() : QString();
}

}  // namespace

class TstCreateReturnScreens : public QObject {
  Q_OBJECT

 private slots:
  // The query's id, trimmed, loads the source; a blank or missing one loads nothing.
  void loadsTheSourceTheQueryNames_data() {
    QTest::addColumn<QString>("location");
    QTest::addColumn<int>("orderLoads");
    QTest::addColumn<int>("receiptLoads");
    QTest::newRow("order") << QStringLiteral("/pos/customer-returns/new?orderId=%207%20") << 1 << 0;
    QTest::newRow("blank order") << QStringLiteral("/pos/customer-returns/new?orderId=%20%20") << 0 << 0;
    QTest::newRow("no order") << QStringLiteral("/pos/customer-returns/new") << 0 << 0;
    QTest::newRow("receipt") << QStringLiteral("/pos/supplier-returns/new?receiptId=8") << 0 << 1;
    QTest::newRow("no receipt") << QStringLiteral("/pos/supplier-returns/new") << 0 << 0;
  }
  void loadsTheSourceTheQueryNames() {
    QFETCH(QString, location);
    QFETCH(int, orderLoads);
    QFETCH(int, receiptLoads);
    CrsEnv env;
    QVERIFY(openRouterWindow(env.window, env.router, env.auth->auth(), kCrsDesktop, location));
    if (location.startsWith(QStringLiteral("/pos/customer"))) {
      auto* screen = env.waitFor<CreateCustomerReturnScreen>();
      QVERIFY(screen);
      if (orderLoads) QTRY_VERIFY(screen->controller()->selectedOrder().has_value());
      QTest::qWait(100);
      QCOMPARE(screen->controller()->selectedOrder().has_value(), orderLoads > 0);
    } else {
      auto* screen = env.waitFor<CreateSupplierReturnScreen>();
      QVERIFY(screen);
      if (receiptLoads) QTRY_VERIFY(screen->controller()->selectedReceipt().has_value());
      QTest::qWait(100);
      QCOMPARE(screen->controller()->selectedReceipt().has_value(), receiptLoads > 0);
    }
    QCOMPARE(env.server.hits("GET", kCrsOrderPath), orderLoads);
    QCOMPARE(env.server.hits("GET", kCrsReceiptPath), receiptLoads);
  }

  // The stored width, limited to 320..560, or 400 without one (or with one that is no number).
  void draftWidthFromTheStore_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("width");
    QTest::newRow("none") << QString() << 400;
    QTest::newRow("too wide") << QStringLiteral("900") << 560;
    QTest::newRow("too narrow") << QStringLiteral("100") << 320;
    QTest::newRow("within") << QStringLiteral("455.5") << 456;
    QTest::newRow("not a number") << QStringLiteral("wide") << 400;
  }
  void draftWidthFromTheStore() {
    QFETCH(QString, stored);
    QFETCH(int, width);
    CrsEnv env;
    if (!stored.isNull()) Preferences::setText(CreateSupplierReturnScreen::kWidthKey, stored);
    // The other twin's key is not this one's.
    Preferences::setText(CreateCustomerReturnScreen::kWidthKey, QStringLiteral("333"));
    auto* screen = env.open<CreateSupplierReturnScreen>(kCrsDesktop, QStringLiteral("/pos/supplier-returns/new"));
    QVERIFY(screen);
    QTRY_COMPARE(screen->draftColumn()->width(), width);
    QVERIFY(screen->isSplitLayout());
  }

  // In a 1100 window a stored 560 drags to at most 550; the width is stored only when the drag
  // ends, and a later screen opens at it.
  void dragLimitsAndStoresAtTheEnd() {
    CrsEnv env;
    Preferences::setText(CreateCustomerReturnScreen::kWidthKey, QStringLiteral("560"));
    auto* screen = env.open<CreateCustomerReturnScreen>(QSize(1100, 768), QStringLiteral("/pos/customer-returns/new"));
    QVERIFY(screen);
    QTRY_COMPARE(screen->draftColumn()->width(), 560);
    PanelResizeHandle* handle = screen->resizeHandle();
    QVERIFY(handle->isVisible());
    const QPoint start = handle->rect().center();
    QTest::mousePress(handle, Qt::LeftButton, {}, start);
    QTest::mouseMove(handle, start + QPoint(-40, 0));
    QTest::mouseMove(handle, start + QPoint(-80, 0));
    QCOMPARE(screen->draftWidth(), 550.0);
    QCOMPARE(Preferences::text(CreateCustomerReturnScreen::kWidthKey), std::optional<QString>(QStringLiteral("560")));
    // Back to the right by 200 from where the pointer is, then let go.
    QTest::mouseMove(handle, start + QPoint(120, 0));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, start + QPoint(120, 0));
    const double dropped = screen->draftWidth();
    QCOMPARE(dropped, 350.0);
    QCOMPARE(Preferences::text(CreateCustomerReturnScreen::kWidthKey), std::optional<QString>(QString::number(dropped)));
    // The limits themselves.
    QCOMPARE(CreateReturnScreenBase::draftWidthAfterDrag(400, -500, 1100), 550.0);
    QCOMPARE(CreateReturnScreenBase::draftWidthAfterDrag(400, -500, 2000), 560.0);
    QCOMPARE(CreateReturnScreenBase::draftWidthAfterDrag(400, -500, 500), 320.0);
    QCOMPARE(CreateReturnScreenBase::draftWidthAfterDrag(400, 500, 1366), 320.0);

    QVERIFY(env.open<CreateCustomerReturnScreen>(QSize(1100, 768), QStringLiteral("/pos/customer-returns/new")));
    QTRY_COMPARE(env.waitFor<CreateCustomerReturnScreen>()->draftColumn()->width(), qRound(dropped));
  }

  // The subtitle follows the draft; the breadcrumb shows with desktop chrome; an order line
  // already in the draft adds nothing and flies nothing; "Return all" flies once.
  void desktopTextsFollowTheDraft() {
    CrsEnv env;
    auto* screen = env.open<CreateCustomerReturnScreen>(kCrsDesktop, QStringLiteral("/pos/customer-returns/new?orderId=7"));
    QVERIFY(screen);
    QTRY_VERIFY(screen->controller()->selectedOrder().has_value());
    QCOMPARE(crsSubtitle(screen), QStringLiteral("Select order items to return"));
    auto* crumbs = screen->findChild<AppBreadcrumb*>();
    QVERIFY(crumbs && crumbs->isVisible());
    QStringList labels;
    for (const BreadcrumbItem& item : crumbs->items()) labels << item.label;
    QCOMPARE(labels, (QStringList{"Returns", "Customer Returns", "New Return"}));
    QVERIFY(!screen->draftButton()->isVisible());

    const OrderItem line = screen->controller()->selectedOrder()->items->front();
    screen->_returnItem(line, QRect(100, 100, 40, 40));
    QCOMPARE(crsSubtitle(screen), QStringLiteral("1 item(s) to return"));
    QCOMPARE(screen->flightsStarted(), 1);
    screen->_returnItem(line, QRect(100, 100, 40, 40));
    QCOMPARE(screen->controller()->draftLines().size(), 1);
    QCOMPARE(screen->flightsStarted(), 1);
    screen->_returnAll();
    QCOMPARE(crsSubtitle(screen), QStringLiteral("2 item(s) to return"));
    QCOMPARE(screen->flightsStarted(), 2);
    // Nothing left to add: nothing happens.
    screen->_returnAll();
    QCOMPARE(screen->controller()->draftLines().size(), 2);
  }

  // On a phone: the source alone, the floating button counting the draft, no breadcrumb, no
  // flight; the button opens the draft in a sheet at 0.92 that drags down to 0.5, on the same
  // controller.
  void phoneButtonAndSheet() {
    CrsEnv env;
    auto* screen = env.open<CreateSupplierReturnScreen>(kCrsPhone, QStringLiteral("/pos/supplier-returns/new?receiptId=8"));
    QVERIFY(screen);
    QTRY_VERIFY(screen->controller()->selectedReceipt().has_value());
    QVERIFY(!screen->isSplitLayout());
    QVERIFY(!screen->draftColumn()->isVisible());
    QVERIFY(!screen->findChild<AppBreadcrumb*>()->isVisible());
    PrimaryButton* button = screen->draftButton();
    QVERIFY(button->isVisible());
    QCOMPARE(button->text(), QStringLiteral("Return draft"));
    QCOMPARE(crsSubtitle(screen), QStringLiteral("Select receipt items to return"));

    const SupplierReturnReceiptItem line = screen->controller()->selectedReceipt()->items.front();
    QVERIFY(awaitTask(screen->_returnItem(line, QRect(10, 10, 40, 40))).finished);
    QCOMPARE(button->text(), QStringLiteral("Draft (1)"));
    QCOMPARE(screen->flightsStarted(), 0);

    QTest::mouseClick(button, Qt::LeftButton);
    AppDraggableSheet* sheet = nullptr;
    QVERIFY(QTest::qWaitFor([&] { return (sheet = env.window->findChild<AppDraggableSheet*>()) != nullptr; }));
    QCOMPARE(sheet->sheetSize(), 0.92);
    QCOMPARE(sheet->minSize(), 0.5);
    QCOMPARE(sheet->maxSize(), 0.92);
    auto* panel = sheet->findChild<SupplierReturnDraftPanel*>();
    QVERIFY(panel);
  }

  // From the list: "Return all", a reason, the question counting lines, "Proceed": the body the
  // server recorded, the toast with the trimmed code, the close with true and page 1 again.
  void customerSubmitFromTheList() {
    CrsEnv env;
    auto* list = env.open<CustomerReturnsScreen>(kCrsDesktop, QStringLiteral("/pos/customer-returns"));
    QVERIFY(list);
    QTRY_COMPARE(env.server.hits("POST", kCrsCustomerSearch), 1);
    list->startFlow(list->_createFrom(Id::ofInteger(7)), "test");
    auto* screen = env.waitFor<CreateCustomerReturnScreen>();
    QVERIFY(screen);
    QTRY_VERIFY(screen->controller()->selectedOrder().has_value());
    screen->_returnAll();
    screen->controller()->updateReason(QStringLiteral("Broken"));
    runDetached(screen->_confirmAndSubmit(), QStringLiteral("test"));
    QCOMPARE(crsAnswer(env.window.get(), true),
             QStringLiteral("Submit Return?|Submit 2 item(s) as a customer return?"));
    QTRY_COMPARE(env.server.hits("POST", kCrsCustomerPost), 1);
    QCOMPARE(env.lastBody(kCrsCustomerPost),
             QByteArray(R"({"order_id":7,"customer_id":40,"return_date":"2024-03-02","reason":"Broken","items":[)"
                        R"({"order_item_id":1,"product_id":11,"product_name":"Cable","quantity":3.0,)"
                        R"("unit_price":33.333333333333336,"total":100.0,"condition":"Sellable"},)"
                        R"({"order_item_id":2,"product_id":12,"product_name":"Charger","quantity":1.0,)"
                        R"("unit_price":25.0,"total":25.0,"condition":"Sellable"}]})"));
    QCOMPARE(env.router->currentLocation(), QStringLiteral("/pos/customer-returns"));
    QVERIFY(env.toasts().contains(QStringLiteral("Return CR-90 created")));
  }

  // The supplier twin's body as sent, and its question; a cancelled question sends nothing.
  void supplierSubmitBody() {
    CrsEnv env;
    QVariant result;
    QVERIFY(env.open<CustomerReturnsScreen>(kCrsDesktop, QStringLiteral("/pos/customer-returns")));
    env.router->push(QStringLiteral("/pos/supplier-returns/new?receiptId=8"), {},
                     [&](const QVariant& value) { result = value.isValid() ? value : QVariant(QStringLiteral("none")); });
    auto* page = env.waitFor<CreateSupplierReturnScreen>();
    QVERIFY(page);
    QTRY_VERIFY(page->controller()->selectedReceipt().has_value());
    QVERIFY(awaitTask(page->_returnAll()).finished);
    page->controller()->updateReason(QStringLiteral("Faulty batch"));

    runDetached(page->_confirmAndSubmit(), QStringLiteral("test"));
    QCOMPARE(crsAnswer(env.window.get(), false), QStringLiteral("Submit Return?|Submit 2 item(s) as a supplier return?"));
    QTest::qWait(100);
    QCOMPARE(env.server.hits("POST", kCrsSupplierPost), 0);

    runDetached(page->_confirmAndSubmit(), QStringLiteral("test"));
    QVERIFY(crsAnswer(env.window.get(), true).startsWith(QStringLiteral("Submit Return?")));
    QTRY_COMPARE(result, QVariant(true));
    QCOMPARE(env.lastBody(kCrsSupplierPost),
             QByteArray(R"({"goods_receipt_id":8,"supplier_id":30,"purchase_order_id":60,"storage_id":2,)"
                        R"("return_date":"2024-03-02","reason":"Faulty batch","items":[)"
                        R"({"goods_receipt_item_id":21,"product_id":11,"variant_id":12,"product_name":"Cable",)"
                        R"("quantity":2.0,"cost_price":10.0,"total":20.0,"condition":"Sellable"},)"
                        R"({"goods_receipt_item_id":24,"variant_id":16,"product_name":"Screws",)"
                        R"("quantity":4.0,"cost_price":2.5,"total":10.0,"condition":"Sellable"}]})"));
    QVERIFY(env.toasts().contains(QStringLiteral("Return SR-91 created")));
  }

  // Two quick presses open one question; a press while the create runs opens none: one POST.
  // The create is accepted without a return in the reply ({"message": "ok"}): it exists, so the
  // page closes with true (its opener reads its list again) and says the answer could not be read.
  void oneConfirmationOnePostAndAcceptedWithoutRecord() {
    CrsEnv env;
    env.server.on("POST", kCrsCustomerPost).reply(201, Json{{"message", "ok"}}).delay(std::chrono::milliseconds(400));
    QVariant result;
    QVERIFY(env.open<CustomerReturnsScreen>(kCrsDesktop, QStringLiteral("/pos/customer-returns")));
    env.router->push(QStringLiteral("/pos/customer-returns/new?orderId=7"), {},
                     [&](const QVariant& value) { result = value; });
    auto* screen = env.waitFor<CreateCustomerReturnScreen>();
    QVERIFY(screen);
    QTRY_VERIFY(screen->controller()->selectedOrder().has_value());
    screen->_returnAll();
    screen->controller()->updateReason(QStringLiteral("Broken"));
    runDetached(screen->_confirmAndSubmit(), QStringLiteral("test"));
    runDetached(screen->_confirmAndSubmit(), QStringLiteral("test"));
    QTRY_VERIFY(env.window->findChild<WarningDialog*>());
    QTest::qWait(50);
    QCOMPARE(env.window->findChildren<WarningDialog*>().size(), 1);
    crsAnswer(env.window.get(), true);
    QTRY_VERIFY(screen->controller()->isSubmitting());
    runDetached(screen->_confirmAndSubmit(), QStringLiteral("test"));
    QTest::qWait(50);
    QVERIFY(!env.window->findChild<WarningDialog*>());
    QTRY_COMPARE(result, QVariant(true));
    QCOMPARE(env.server.hits("POST", kCrsCustomerPost), 1);
    QVERIFY(env.messages.contains(ReturnsApiCore::kCreatedUnreadable));
    QVERIFY(!env.toasts().contains(QStringLiteral("Return \u2014 created")));
    QVERIFY(!env.toasts().contains(QStringLiteral("ok")));
  }

  // A source that fails to load shows its error with "Retry", which loads the same source again
  // until it comes.
  void failedSourceLoadOffersRetry() {
    CrsEnv env;
    env.server.on("GET", kCrsOrderPath).reply(503, Json{{"message", "Service unavailable"}});
    auto* screen = env.open<CreateCustomerReturnScreen>(kCrsDesktop, QStringLiteral("/pos/customer-returns/new?orderId=7"));
    QVERIFY(screen);
    QAbstractButton* retry = nullptr;
    QTRY_VERIFY((retry = env.window->findChild<QAbstractButton*>(QStringLiteral("return_source_retry"))) &&
                retry->isVisible());
    QVERIFY(env.window->findChild<QLabel*>(QStringLiteral("return_source_error_text"))->isVisible());
    QVERIFY(!env.window->findChild<QWidget*>(QStringLiteral("return_source_items_empty"))->isVisible());
    env.server.on("GET", kCrsOrderPath).reply(200, crsWrap("order", crsOrder()));
    QTest::mouseClick(retry, Qt::LeftButton);
    QTRY_VERIFY(screen->controller()->selectedOrder().has_value());
    QCOMPARE(env.server.hits("GET", kCrsOrderPath), 2);
    QTRY_VERIFY(env.window->findChild<QWidget*>(QStringLiteral("return_source_document"))->isVisible());
  }

  // A failed create: the server's message, the page and its draft stay; sent again, it closes.
  void failedCreateKeepsThePage() {
    CrsEnv env;
    int posts = 0;
    env.server.on("POST", kCrsSupplierPost).respond([&](const RecordedRequest&) -> std::pair<int, Json> {
      if (++posts == 1) return {500, Json{{"message", "Stock is locked"}}};
      return {201, crsWrap("supplier_return", Json{{"id", 91}, {"code", "SR-91"}})};
    });
    QVariant result;
    QVERIFY(env.open<CustomerReturnsScreen>(kCrsDesktop, QStringLiteral("/pos/customer-returns")));
    env.router->push(QStringLiteral("/pos/supplier-returns/new?receiptId=8"), {},
                     [&](const QVariant& value) { result = value.isValid() ? value : QVariant(QStringLiteral("none")); });
    auto* screen = env.waitFor<CreateSupplierReturnScreen>();
    QVERIFY(screen);
    QTRY_VERIFY(screen->controller()->selectedReceipt().has_value());
    QVERIFY(awaitTask(screen->_returnAll()).finished);
    screen->controller()->updateReason(QStringLiteral("Faulty batch"));
    runDetached(screen->_confirmAndSubmit(), QStringLiteral("test"));
    crsAnswer(env.window.get(), true);
    QTRY_VERIFY(env.messages.contains(QStringLiteral("Stock is locked")));
    QTRY_VERIFY(!screen->controller()->isSubmitting());
    QVERIFY(!result.isValid());
    QCOMPARE(env.waitFor<CreateSupplierReturnScreen>(), screen);
    QCOMPARE(screen->controller()->draftLines().size(), 2);
    const QByteArray firstBody = env.lastBody(kCrsSupplierPost);

    runDetached(screen->_confirmAndSubmit(), QStringLiteral("test"));
    crsAnswer(env.window.get(), true);
    QTRY_COMPARE(result, QVariant(true));
    QCOMPARE(posts, 2);
    QCOMPARE(env.lastBody(kCrsSupplierPost), firstBody);
  }

  // Two pages open one over the other: their own tags and controllers; closing the top one
  // removes only its controller and leaves the other's draft.
  void twoScreensKeepTheirOwnControllers() {
    CrsEnv env;
    auto* first = env.open<CreateCustomerReturnScreen>(kCrsDesktop, QStringLiteral("/pos/customer-returns/new?orderId=7"));
    QVERIFY(first);
    QTRY_VERIFY(first->controller()->selectedOrder().has_value());
    first->_returnAll();
    env.router->push(QStringLiteral("/pos/customer-returns/new?orderId=7"));
    CreateCustomerReturnScreen* second = nullptr;
    QVERIFY(QTest::qWaitFor([&] {
      second = env.waitFor<CreateCustomerReturnScreen>();
      return second && second != first;
    }));
    QTRY_VERIFY(second->controller()->selectedOrder().has_value());
    QVERIFY(first->tag() != second->tag());
    QVERIFY(first->tag().startsWith(QStringLiteral("customer-return-")));
    QCOMPARE(Locator::instance().find<CreateCustomerReturnController>(first->tag()), first->controller());
    QCOMPARE(Locator::instance().find<CreateCustomerReturnController>(second->tag()), second->controller());
    QVERIFY(first->controller() != second->controller());
    QCOMPARE(second->controller()->draftLines().size(), 0);

    const QString secondTag = second->tag();
    env.router->pop();
    QTRY_VERIFY(!Locator::instance().find<CreateCustomerReturnController>(secondTag));
    QCOMPARE(first->controller()->draftLines().size(), 2);
    const QString firstTag = first->tag();
    // The window goes with the last page.
    env.router.reset();
    env.window.reset();
    QTRY_VERIFY(!Locator::instance().find<CreateCustomerReturnController>(firstTag));
  }

  // Both pages at both sizes, light and dark; the phone's draft sheet too.
  void screenshots() {
    const Screenshots shots{QStringLiteral("create_return")};
    forEachScreenshotCase([&](bool dark, QSize size) {
      ThemeService theme;
      useScreenshotTheme(theme, dark);
      {
        CrsEnv env;
        auto* screen = env.open<CreateCustomerReturnScreen>(size, QStringLiteral("/pos/customer-returns/new?orderId=7"));
        QVERIFY(screen);
        QTRY_VERIFY(screen->controller()->selectedOrder().has_value());
        screen->_returnAll();
        shots.grab(env.window.get(), QStringLiteral("customer"), size, dark);
        if (!screen->isSplitLayout()) {
          QTest::mouseClick(screen->draftButton(), Qt::LeftButton);
          QTRY_VERIFY(env.window->findChild<AppDraggableSheet*>());
          shots.grab(env.window.get(), QStringLiteral("customer_sheet"), size, dark);
        }
      }
      {
        CrsEnv env;
        auto* screen = env.open<CreateSupplierReturnScreen>(size, QStringLiteral("/pos/supplier-returns/new?receiptId=8"));
        QVERIFY(screen);
        QTRY_VERIFY(screen->controller()->selectedReceipt().has_value());
        shots.grab(env.window.get(), QStringLiteral("supplier"), size, dark);
      }
    });
  }
};

TAVORO_TEST_MAIN(TstCreateReturnScreens)
#include "tst_create_return_screens.moc"
