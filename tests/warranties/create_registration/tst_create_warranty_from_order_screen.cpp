// `CreateWarrantyFromOrderScreen` for order 15 of store 5 against the fake server, driven by object
// names: what the summary and the card show, a line's coverage popover, the bulk body after a click
// on "Register" and the page's results, with pictures of both layouts in both themes.
#include "screens/admin/warranties/create_registration/create_warranty_from_order_screen.h"

#include "app/router/page_registry.h"
#include "app/services/theme_service.h"
#include "auth_test_env.h"
#include "support/api_test_env.h"
#include "support/fake_rest_server.h"
#include "support/recording_navigation.h"
#include "support/screenshots.h"
#include "accessible_names.h"
#include "test_registry.h"
#include "widgets/shared/cards/section_card.h"

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// The 5 in these paths is the store and the 15 is the order id that `open()` puts into the route's
// query. They must match the page's requests exactly, or the fake server's replies are not found.
const QByteArray kCwsOrder = "/admin/5/warranties/orders/15";
const QByteArray kCwsPolicies = "/admin/5/warranties/policies/search";
const QByteArray kCwsBulk = "/admin/5/warranties/registrations/bulk";
const QStringList kCwsStack{QStringLiteral("/pos/warranties"), QStringLiteral("/pos/warranties/registrations/new")};

// Each line stands for one case. 101 has price 0 but total 300 for quantity 5, so its unit price
// has to come from 300 / 5 = 60. 102 is returned: the summary lists it, but it can't be
// registered, and its 10 is not in the total. 103 has no quantity and no serial number. The sums
// agree: 300 + 60 = 360, and 400 paid gives 40 change.
Json cwsOrder() {
  return Json{{"id", 15},
              {"reference", "ORD-15"},
              {"status", "Completed"},
              {"customer_id", "c-9"},
              {"created_at", "2026-01-31T10:00:00Z"},
              {"payment_method", "Cash"},
              {"cashier", Json{{"id", 2}, {"username", "ana"}}},
              {"sub_total", 360},
              {"discount", 0},
              {"total", 360},
              {"payment_received", 400},
              {"change_amount", 40},
              {"items", Json::array({Json{{"id", 101}, {"product_id", 7}, {"product_name", "Kettle"}, {"serial_number", "SN-1"},
                                          {"price", 0}, {"total", 300}, {"quantity", 5}},
                                     Json{{"id", 102}, {"product_name", "Gone"}, {"is_returned", true}, {"price", 10}},
                                     Json{{"id", 103}, {"product_name", "Toaster"}, {"price", 60}}})}};
}

// Gold is the default policy, so lines start with it before anyone picks coverage. Basic leaves
// out `coverage_type` and `is_default`.
Json cwsPolicies() {
  return Json::array({Json{{"id", 1}, {"name", "Gold"}, {"duration_value", 12}, {"duration_unit", "Month"},
                           {"coverage_type", "Manufacturer"}, {"is_default", true}},
                      Json{{"id", 2}, {"name", "Basic"}, {"duration_value", 30}, {"duration_unit", "Day"}}});
}

Json cwsPage(const Json& rows) {
  return Json{{"data", Json{{"data", rows}, {"total", int(rows.size())}, {"page", 1}, {"last_page", 1},
                            {"limit", 100}, {"has_next_page", false}, {"has_previous_page", false}}}};
}

// Members are destroyed in reverse order: the window goes first, with the page it owns, then the
// sign-in and last the server. `page` is a plain pointer into the window and stays null until a
// test builds the page.
struct CwsEnv {
  FakeRestServer server;
  std::unique_ptr<AuthTestEnv> auth;
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  CreateWarrantyFromOrderScreen* page = nullptr;

  // The API base points at the fake server before anything signs in, and the replies are
  // registered before a page exists, so its first requests already find an answer.
  CwsEnv() {
    useApiBase(server.apiUrl());
    auth = std::make_unique<AuthTestEnv>();
    signInStoreAdmin(*auth);
    server.on("GET", kCwsOrder).reply(200, Json{{"data", Json{{"order", cwsOrder()}}}});
    server.on("POST", kCwsPolicies).reply(200, cwsPage(cwsPolicies()));
    server.on("POST", kCwsBulk).reply(200, Json{{"message", "Registered"}});
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
  }
  CreateWarrantyFromOrderScreen* open(QSize size = {1366, 768}) {
    // Going through `PageRegistry` also checks that the page type is registered and that `orderId`
    // is read from the query. A null result means the registry gave no page of this class; callers
    // check it with QVERIFY.
    PageRoute route;
    route.pageType = QStringLiteral("CreateWarrantyFromOrderScreen");
    route.query = {{QStringLiteral("orderId"), QStringLiteral("15")}};
    page = qobject_cast<CreateWarrantyFromOrderScreen*>(PageRegistry::build(route, window.get()));
    if (!page) return nullptr;
    window->layout()->addWidget(page);
    window->resize(size);
    window->show();
    (void)QTest::qWaitForWindowExposed(window.get());
    (void)QTest::qWaitFor([&] {
      // Both loads must end: the order gives the lines and the policies give their default
      // coverage, so a test that looked earlier could find either one missing.
      return !page->controller()->isLoadingOrder() && !page->controller()->isLoadingPolicies();
    });
    // Layout requests are posted events in Qt, so the event loop runs a little longer before a
    // test clicks at a row's position or takes a picture.
    QTest::qWait(30);
    return page;
  }
  QString text(const QString& name) const {
    auto* label = page->findChild<QLabel*>(name);
    return label ? label->text() : QStringLiteral("<none>");
  }
  QStringList cardTitles() const {
    QStringList titles;
    for (SectionCard* card : page->findChildren<SectionCard*>())
      if (card->titleLabel()) titles << card->titleLabel()->text();
    return titles;
  }
};

}  // namespace

class TstCreateWarrantyFromOrderScreen : public QObject {
  Q_OBJECT

 private slots:
  // Header, summary and card: the titles, the counts (every line vs the eligible ones), the
  // painted rows and their coverage.
  void showsTheOrder() {
    CwsEnv env;
    RecordingNavigation nav(kCwsStack);
    QVERIFY(env.open());
    QVERIFY(!env.page->isPhoneLayout());
    QCOMPARE(env.page->titleLabel()->text(), QStringLiteral("ORD-15"));
    QCOMPARE(env.page->pillText(), QStringLiteral("Completed"));
    const QStringList titles = env.cardTitles();
    QVERIFY2(titles.contains(QStringLiteral("Items (3)")), qPrintable(titles.join(',')));
    QVERIFY(titles.contains(QStringLiteral("Warranty Registration")));
    QCOMPARE(env.text(QStringLiteral("registration_count")), QStringLiteral("2 items"));
    QCOMPARE(env.page->summaryModel()->rowCount(), 3);
    QCOMPARE(env.page->lineModel()->rowCount(), 2);
    QCOMPARE(env.page->lineModel()->index(0).data(RegistrationLineModel::coverageRole).toStringList(),
             QStringList{QStringLiteral("Gold")});
    // The order's discount is 0, and then the label is not created at all, rather than shown with
    // a zero amount.
    QVERIFY(!env.page->findChild<QLabel*>(QStringLiteral("registration_total_discount")));
    QVERIFY(env.page->registerButton()->isEnabled());
  }

  // A screen reader hears every text a painted row shows ("x2 · ₱ 500.00" too), and the page's
  // controls (the close mark among them) by their names.
  void readableRowsAndNamedControls() {
    CwsEnv env;
    RecordingNavigation nav(kCwsStack);
    QVERIFY(env.open());
    QVERIFY2(unnamedControls(env.page).isEmpty(), qPrintable(unnamedControls(env.page).join(QStringLiteral("; "))));
    QCOMPARE(spokenName(env.page->findChild<QWidget*>(QStringLiteral("registration_close"))), QStringLiteral("Close"));
    QAbstractItemModel* summary = env.page->summaryModel();
    QCOMPARE(summary->index(0, 0).data(Qt::AccessibleTextRole).toString(),
             QStringLiteral("Kettle, SN: SN-1, x5 · ₱ 60.00, ₱ 300.00"));
    QVERIFY(summary->index(1, 0).data(Qt::AccessibleTextRole).toString().startsWith(QStringLiteral("Gone, Returned, ")));
    // The returned line and the ones without a quantity must also be spoken with their display
    // text and a price part, so no row falls back to its name alone.
    for (int row = 0; row < summary->rowCount(); ++row) {
      const QString spoken = summary->index(row, 0).data(Qt::AccessibleTextRole).toString();
      QVERIFY2(spoken.startsWith(summary->index(row, 0).data().toString() + QStringLiteral(", ")), qPrintable(spoken));
      QVERIFY2(spoken.contains(QStringLiteral(" · ₱ ")), qPrintable(spoken));
    }
    const QString line = env.page->lineModel()->index(0).data(Qt::AccessibleTextRole).toString();
    QVERIFY2(line.endsWith(QStringLiteral("coverage: Gold")), qPrintable(line));
  }

  // A click on a line opens that line's popover; applying changes only that line.
  void lineClickOpensItsCoverage() {
    CwsEnv env;
    RecordingNavigation nav(kCwsStack);
    QVERIFY(env.open());
    RegistrationFitList* list = env.page->lineList();
    // `visualRect()` answers in viewport coordinates, so the click has to go to `viewport()`; the
    // same point on the list itself could be off by its frame.
    const QRect second = list->visualRect(env.page->lineModel()->index(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
    EditInPlaceMultiSelectField* field = env.page->coverageField();
    QVERIFY(field);
    QTRY_VERIFY(field->isPopoverOpen());
    EditInPlaceMultiSelectPopover* popover = field->popover();
    QCOMPARE(popover->shownOptions().size(), 2);
    // Gold is already chosen as the default, so toggling the second option adds Basic to it.
    popover->toggle(popover->shownOptions().at(1));  // Basic after Gold
    popover->apply();
    QTRY_VERIFY(!field->isPopoverOpen());
    QCOMPARE(env.page->lineModel()->index(1).data(RegistrationLineModel::coverageRole).toStringList(),
             (QStringList{QStringLiteral("Gold"), QStringLiteral("Basic")}));
    QCOMPARE(env.page->lineModel()->index(0).data(RegistrationLineModel::coverageRole).toStringList(),
             QStringList{QStringLiteral("Gold")});
    QCOMPARE(field->lines(), (QStringList{QStringLiteral("Gold"), QStringLiteral("Basic")}));
  }

  // "Register": one bulk request with the chosen list in order; the page pops with true.
  void registerSendsTheBulkBodyAndPopsTrue() {
    CwsEnv env;
    RecordingNavigation nav(kCwsStack);
    QVERIFY(env.open());
    QList<WarrantyPolicy> both = env.page->controller()->policies();
    env.page->controller()->setCoverage(1, both);
    QTest::mouseClick(env.page->registerButton(), Qt::LeftButton);
    QTRY_COMPARE(nav.pops.size(), 1);
    QCOMPARE(nav.pops.at(0), QVariant(true));
    QList<RecordedRequest> bulk;
    for (const RecordedRequest& request : env.server.requests())
      if (request.path == kCwsBulk) bulk << request;
    QCOMPARE(bulk.size(), 1);
    const Json list = bulk.at(0).json().at("registrations");
    QCOMPARE(int(list.size()), 3);
    QCOMPARE(list.at(0).at("order_item_id"), Json(101));
    QCOMPARE(list.at(0).at("serial_number"), Json("SN-1"));
    QCOMPARE(list.at(1).at("order_item_id"), Json(103));
    // Policy ids go out as strings although the policies reply has numbers: 2 becomes "2".
    QCOMPARE(list.at(2).at("warranty_policy_id"), Json("2"));
    // The days are counted from the order's date, not from today: 2026-01-31 plus 30 days passes
    // the 28 days of February and gives 2026-03-02.
    QCOMPARE(list.at(2).at("expires_at"), Json("2026-03-02"));
  }

  // Close and Cancel pop false; "Register" waits while the policies load.
  void closePopsFalseAndRegisterWaitsForPolicies() {
    CwsEnv env;
    // This later reply has to take the place of the constructor's. Its 400 ms keep the policies
    // loading after the order has arrived, which is the state under test.
    env.server.on("POST", kCwsPolicies).reply(200, cwsPage(cwsPolicies())).delay(std::chrono::milliseconds(400));
    RecordingNavigation nav(kCwsStack);
    // `open()` doesn't fit here, because it waits for the policies too and the disabled button
    // would be missed.
    PageRoute route;
    route.pageType = QStringLiteral("CreateWarrantyFromOrderScreen");
    route.query = {{QStringLiteral("orderId"), QStringLiteral("15")}};
    auto* page = qobject_cast<CreateWarrantyFromOrderScreen*>(PageRegistry::build(route, env.window.get()));
    QVERIFY(page);
    env.page = page;
    env.window->layout()->addWidget(page);
    env.window->resize(1366, 768);
    env.window->show();
    QTRY_VERIFY(page->controller()->order().has_value());
    QTRY_VERIFY(page->registerButton());
    // Checked first, since a disabled button proves the rule only while the policies are still on
    // their way.
    QVERIFY(page->controller()->isLoadingPolicies());
    QVERIFY(!page->registerButton()->isEnabled());
    QTRY_VERIFY(!page->controller()->isLoadingPolicies());
    QVERIFY(page->registerButton()->isEnabled());
    auto* close = page->findChild<QWidget*>(QStringLiteral("registration_close"));
    QVERIFY(close);
    QTest::mouseClick(close, Qt::LeftButton);
    QCOMPARE(nav.pops, (QVariantList{QVariant(false)}));
  }

  void screenshots() {
    const Screenshots shots{QStringLiteral("registration-from-order")};
    // The theme is set before the page is built and outlives it, since locals are destroyed in
    // reverse order. A failed QVERIFY returns from the lambda only, so that case takes no picture.
    forEachScreenshotCase([&](bool dark, QSize size) {
      ThemeService theme;
      useScreenshotTheme(theme, dark);
      CwsEnv env;
      RecordingNavigation nav(kCwsStack);
      QVERIFY(env.open(size));
      shots.grab(env.window.get(), QStringLiteral("page"), size, dark);
    });
  }
};

TAVORO_TEST_MAIN(TstCreateWarrantyFromOrderScreen)
#include "tst_create_warranty_from_order_screen.moc"
