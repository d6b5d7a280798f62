// The variant panel and the stock lot panel: the collapse threshold, the title and upload-right
// rules and the lot's title chain as tables; against the fake server the variant panel opened
// from a row (the row's name until the variant arrives, kept when the read fails, no request
// without an id), its pull to refresh while a variant shows, two panels of one variant with their
// own controllers, the collapsing header, the picture rights and the upload; the lot panel's rows
// by role.
#include "inventory/inventory_record_test_env.h"
#include "inventory/variant_details_test_json.h"
#include "locator.h"
#include "screens/admin/inventory/product_variant_details/product_variant_details_controller.h"
#include "screens/admin/inventory/product_variant_details/widgets/product_variant_information_tab.h"
#include "screens/admin/inventory/widgets/inventory_variant_details_sidebar.h"
#include "screens/admin/inventory/widgets/stock_details_sidebar.h"
#include "support/await_task.h"
#include "test_registry.h"
#include "widgets/mobile/details_hero_sliver_app_bar.h"
#include "widgets/shared/catalog/product_thumbnail.h"
#include "widgets/shared/detail/quick_view_sidebar.h"
#include "widgets/shared/scroll/pull_to_refresh.h"
#include "widgets/shared/toaster.h"
#include "widgets/shared/zoomable_image_viewer.h"

#include <QAbstractButton>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// Checks the variant panel and the stock lot panel, from their static title and rights rules up to
// real overlays over a fake server. The table cases call the static functions directly; the
// variant panel cases go through openVariantPanel(), which makes the window and polls until the
// panel's body exists, then read its widgets and its controller. Answers are registered before the
// panel opens because opening starts the reads, and registering a path again replaces its earlier
// answer. init() signs in as admin with store 5, the store seen in the request paths.
QString variantPanelTitle(InventoryVariantDetailsSidebarBody* body) {
  auto* label = body->findChild<QLabel*>(QStringLiteral("variant_sidebar_title_text"));
  return label ? label->text() : QString();
}

// Names come back in findChildren() order, and stockLotRows() compares the list in order, so
// moving a row within the widget tree changes the result.
QStringList stockLotRowLabels(QWidget* root) {
  QStringList names;
  for (QWidget* row : root->findChildren<QWidget*>()) {
    // 14 is the length of "stock_lot_row_", so "stock_lot_row_qty" becomes "qty". The two must
    // change together.
    if (row->objectName().startsWith(QLatin1String("stock_lot_row_"))) names << row->objectName().mid(14);
  }
  return names;
}

QString stockLotValue(QWidget* root, const QString& row) {
  auto* container = root->findChild<QWidget*>(QStringLiteral("stock_lot_row_") + row);
  auto* value = container ? container->findChild<QuickViewValue*>() : nullptr;
  return value ? value->shownText() : QStringLiteral("<none>");
}

}  // namespace

// The server, the auth environment and the window come from the base class, which is why they are
// used here without being declared. Cases that need another role sign in again before opening a
// panel.
class TstVariantSidebars : public InventoryRecordTest {
  Q_OBJECT

 private slots:
  // Signing in uses the auth environment, so the environment has to be started first. The toast
  // history is cleared because uploadReloadsTheVariant() reads its last entry, which must come
  // from the same case.
  void init() {
    QVERIFY(startInventoryEnv(StoreChoice::None));
    signInAs(QStringLiteral("admin"));
    Toaster::receiveUserMessages();
    Toaster::clearHistory();
  }
  void cleanup() { stopInventoryEnv(); }

  void collapseThreshold_data() {
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("expected");  // -1: nothing reported
    // The collapsed share is (maximum - current) / (maximum - minimum). With 56 and 280 the range
    // is 224: at 112 the share is 168 / 224 = 0.75, not yet past, and at 111 it is 169 / 224, just
    // over. An empty or inverted range has no share, so nothing is reported.
    QTest::newRow("expanded") << 56 << 280 << 280 << 0;
    QTest::newRow("three quarters is not past") << 56 << 280 << 112 << 0;
    QTest::newRow("just past three quarters") << 56 << 280 << 111 << 1;
    QTest::newRow("collapsed") << 56 << 280 << 56 << 1;
    QTest::newRow("stretched") << 56 << 280 << 400 << 0;
    QTest::newRow("no range") << 56 << 56 << 56 << -1;
    QTest::newRow("inverted range") << 280 << 56 << 100 << -1;
  }
  void collapseThreshold() {
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, current);
    QFETCH(int, expected);
    const std::optional<bool> collapsed = SliverCollapseReporter::collapsedAt(minimum, maximum, current);
    // Folds the optional into one int to match the column: -1 for no report, 0 for expanded, 1 for
    // collapsed.
    QCOMPARE(collapsed ? int(*collapsed) : -1, expected);
  }

  void variantTitle_data() {
    QTest::addColumn<Json>("loaded");  // null: nothing loaded
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("sku");
    QTest::addColumn<QString>("title");
    QTest::newRow("given name before the load") << Json() << " Row " << "SKU-1" << "Row";
    QTest::newRow("given sku before the load") << Json() << " " << " SKU-1 " << "SKU-1";
    QTest::newRow("nothing given") << Json() << "" << "" << "Variant Details";
    QTest::newRow("loaded name wins") << Json{{"id", 1}, {"name", "Red"}} << "Row" << "" << "Red";
    // An absent name and a blank one behave differently. Without a loaded name the row's "Row" is
    // kept, but a loaded " " still replaces it and then counts as empty, so the title moves on to
    // the SKU, where the loaded "V-SKU" wins over the given "SKU-1".
    QTest::newRow("loaded without name keeps the given") << Json{{"id", 1}} << "Row" << "" << "Row";
    QTest::newRow("loaded blank name falls to the sku") << Json{{"id", 1}, {"name", " "}, {"sku", "V-SKU"}} << "Row"
                                                        << "SKU-1" << "V-SKU";
  }
  void variantTitle() {
    QFETCH(Json, loaded);
    QFETCH(QString, name);
    QFETCH(QString, sku);
    QFETCH(QString, title);
    // A default Json is null and stands for a panel whose variant has not arrived, which is
    // different from a loaded variant that has no name.
    const std::optional<Variant> variant = loaded.is_null() ? std::nullopt : std::optional<Variant>(Variant::fromJson(loaded));
    QCOMPARE(InventoryVariantDetailsSidebarBody::_variantTitle(variant, name, sku), title);
  }

  void uploadRight() {
    // The role is passed as the failure message, since a bare failure inside the loop would not
    // tell which role broke the rule. The second loop includes an empty role, which must be
    // refused too.
    for (const char* role : {"admin", "manager", "inventory clerk"})
      QVERIFY2(InventoryVariantDetailsSidebarBody::_uploadRight(QString::fromLatin1(role)), role);
    for (const char* role : {"cashier", "production staff", ""})
      QVERIFY2(!InventoryVariantDetailsSidebarBody::_uploadRight(QString::fromLatin1(role)), role);
  }

  // The row's name shows at once; the variant's replaces it with its status pill; the panel's
  // controller is registered under its own tag and sent the four reads.
  void variantPanelShowsTheRowThenTheVariant() {
    answerVariant41(*_server);
    // Replaces the immediate answer with one delayed by 150 ms; without the delay the variant
    // could arrive before the row's name has been checked.
    _server->on("GET", kVariant41Path).reply(200, Json{{"data", variant41Json()}}).delay(std::chrono::milliseconds(150));
    InventoryVariantDetailsSidebarBody* body = openVariantPanel(QStringLiteral("Row name"), Id::ofInteger(41));
    QVERIFY(body);
    QCOMPARE(variantPanelTitle(body), QStringLiteral("Row name"));
    QVERIFY(!body->findChild<QWidget*>(QStringLiteral("variant_sidebar_title_skeleton")));
    QVERIFY(body->tag().startsWith(QStringLiteral("inventory-variant-sidebar-41-")));
    QCOMPARE(Locator::instance().find<ProductVariantDetailsController>(body->tag()), body->controller());
    QTRY_COMPARE(variantPanelTitle(body), QStringLiteral("Red"));
    QVERIFY(body->findChild<QWidget*>(QStringLiteral("variant_sidebar_status")));
    auto* tab = body->findChild<VariantInfoTab*>();
    QTRY_COMPARE(tab->shownState(), QStringLiteral("details"));
    // The details can show before all the reads have gone out, so the case waits for the fourth
    // request before listing the paths.
    QVERIFY(_server->waitForRequests(4));
    QStringList paths;
    for (const RecordedRequest& request : _server->requests()) paths << request.method + " " + request.path;
    // The reads have no fixed order among themselves, so the paths are compared sorted.
    paths.sort();
    QCOMPARE(paths, (QStringList{"GET /admin/5/counter/settings", "GET /admin/5/inventory/products/41",
                                 "POST /admin/5/inventory/products/41/stocks",
                                 "POST /admin/5/inventory/products/41/units/search"}));
  }

  void variantPanelWithoutNamesShowsTheSkeleton() {
    answerVariant41(*_server);
    _server->on("GET", kVariant41Path).reply(200, Json{{"data", variant41Json()}}).delay(std::chrono::milliseconds(150));
    // The SKU is passed as empty on purpose: the helper's default "SKU-ROW" would serve as a title
    // and no skeleton would appear.
    InventoryVariantDetailsSidebarBody* body = openVariantPanel(std::nullopt, Id::ofInteger(41), std::nullopt);
    QVERIFY(body->findChild<QWidget*>(QStringLiteral("variant_sidebar_title_skeleton")));
    QTRY_COMPARE(variantPanelTitle(body), QStringLiteral("Red"));
    QVERIFY(!body->findChild<QWidget*>(QStringLiteral("variant_sidebar_title_skeleton")));
  }

  // A failed read keeps the row's name, and the details say the load failed (a server failure is
  // no missing variant).
  void variantPanelKeepsTheRowAfterAFailure() {
    answerVariant41(*_server);
    // Only the variant's own read fails; the other reads keep the answers registered just before,
    // so the error state comes from this one.
    _server->on("GET", kVariant41Path).reply(500, Json{{"message", "Server error"}});
    InventoryVariantDetailsSidebarBody* body = openVariantPanel(QStringLiteral("Row name"), Id::ofInteger(41));
    auto* tab = body->findChild<VariantInfoTab*>();
    QTRY_COMPARE(tab->shownState(), QStringLiteral("error"));
    QVERIFY(tab->findChild<QLabel*>(QStringLiteral("variant_information_error")));
    QCOMPARE(variantPanelTitle(body), QStringLiteral("Row name"));
    QCOMPARE(body->controller()->errorMessage(), std::optional<QString>(QStringLiteral("Failed to load variant details")));
    // No variant to refresh: the panel does not pull.
    auto* pull = body->scrollArea()->findChild<PullToRefresh*>();
    QVERIFY(pull && !pull->isEnabled());
  }

  // The tab scrolls with the panel: a pull on the details reloads through the controller, with
  // the indicator below the expanded header until the variant is back.
  void variantPanelPullsToRefreshWhileAVariantShows() {
    answerVariant41(*_server);
    InventoryVariantDetailsSidebarBody* body = openVariantPanel(QStringLiteral("Row"), Id::ofInteger(41));
    auto* tab = body->findChild<VariantInfoTab*>();
    QTRY_COMPARE(tab->shownState(), QStringLiteral("details"));
    // Waiting for the first load to end gives a settled hit count to compare with, and keeps the
    // pull from starting in the middle of a load.
    QTRY_VERIFY(!body->controller()->isLoading());
    auto* pull = body->scrollArea()->findChild<PullToRefresh*>();
    QVERIFY(pull);
    // Sends the drag to the tab itself and not to the scroll area: a press 8 px below its top,
    // then 120 px down in two steps. This shows that mouse events on the details reach the panel's
    // pull.
    const auto pullOnTheDetails = [tab] {
      const QPoint from(tab->width() / 2, 8);
      QTest::mousePress(tab, Qt::LeftButton, {}, from);
      QTest::mouseMove(tab, from + QPoint(0, 60));
      QTest::mouseRelease(tab, Qt::LeftButton, {}, from + QPoint(0, 120));
    };
    const int before = _server->hits("GET", kVariant41Path);
    // The delay keeps the reload running while the indicator's visibility and position are read;
    // an immediate answer could hide it first.
    _server->on("GET", kVariant41Path).reply(200, Json{{"data", variant41Json()}}).delay(std::chrono::milliseconds(150));
    pullOnTheDetails();
    QVERIFY(pull->indicator()->isVisible());
    QVERIFY(pull->indicator()->y() >= InventoryVariantDetailsSidebarBody::expandedHeight);
    QTRY_COMPARE(_server->hits("GET", kVariant41Path), before + 1);
    QTRY_VERIFY(!pull->isRefreshing());
    QVERIFY(!pull->indicator()->isVisible());
  }

  void variantPanelWithoutAnIdAsksNothing() {
    answerVariant41(*_server);
    InventoryVariantDetailsSidebarBody* body = openVariantPanel(QStringLiteral("Row name"), Id());
    auto* tab = body->findChild<VariantInfoTab*>();
    QTRY_COMPARE(tab->shownState(), QStringLiteral("not_found"));
    // Gives a stray read time to reach the server before the count is checked. The answers are
    // registered above, so such a read would succeed and would show up only in this count.
    QTest::qWait(50);
    QCOMPARE(_server->requests().size(), 0);
    QCOMPARE(variantPanelTitle(body), QStringLiteral("Row name"));
  }

  // Another window size loads the variant again, once.
  void variantPanelReloadsOnResize() {
    answerVariant41(*_server);
    InventoryVariantDetailsSidebarBody* body = openVariantPanel(QStringLiteral("Row"), Id::ofInteger(41));
    QTRY_VERIFY(!body->controller()->isLoading());
    // The pause lets a surplus load show itself before the count is taken. The same pause after
    // the resize shows that the count stops at 2, which QTRY_COMPARE alone would not, as it
    // returns on the first match.
    QTest::qWait(50);
    QCOMPARE(_server->hits("GET", kVariant41Path), 1);
    _window->window->resize(1200, 700);
    QTRY_COMPARE(_server->hits("GET", kVariant41Path), 2);
    QTest::qWait(50);
    QCOMPARE(_server->hits("GET", kVariant41Path), 2);
  }

  // Two panels of one variant: separate controllers; closing the first removes only its own, and
  // the second still loads.
  void twoPanelsOfOneVariant() {
    answerVariant41(*_server);
    InventoryVariantDetailsSidebarBody* first = openVariantPanel(QStringLiteral("Row"), Id::ofInteger(41));
    QTRY_VERIFY(!first->controller()->isLoading());
    // Opens on the existing window. openVariantPanel() would replace _window and destroy the first
    // panel along with it.
    QPointer<InventoryVariantDetailsSidebarBody> second =
        openVariantPanelOn(InventoryVariantDetailsSidebar::show(_window->window.get(), QStringLiteral("Row"),
                                                                std::nullopt, Id::ofInteger(41)));
    QVERIFY(second && second != first);
    QVERIFY(second->tag() != first->tag());
    QVERIFY(second->controller() != first->controller());
    // Taken before the close, because the first panel is destroyed with its route. The QPointer
    // turns null when the controller is deleted, which is what the case waits for before asking
    // the locator.
    const QString firstTag = first->tag();
    QPointer<ProductVariantDetailsController> firstCtrl = first->controller();
    QTRY_VERIFY(!second->controller()->isLoading());

    OverlayRoute* firstRoute = _window->routes().first();
    QVERIFY(firstRoute->findChild<InventoryVariantDetailsSidebarBody*>() == first);
    QVERIFY(closeRouteOf(first));
    QTRY_VERIFY(!firstCtrl);
    QVERIFY(!Locator::instance().find<ProductVariantDetailsController>(firstTag));
    QVERIFY(second);
    QCOMPARE(Locator::instance().find<ProductVariantDetailsController>(second->tag()), second->controller());

    _server->clearRequests();
    // The new name differs from the "Red" already loaded, so seeing it proves that the second
    // controller made a fresh read after the first one was removed.
    _server->on("GET", kVariant41Path).reply(200, Json{{"data", variant41Json(Json{{"name", "Renamed"}})}});
    QVERIFY(awaitTask(second->controller()->refresh()).finished);
    QCOMPARE(second->controller()->variant()->name, std::optional<QString>(QStringLiteral("Renamed")));
    QTRY_COMPARE(variantPanelTitle(second), QStringLiteral("Renamed"));
  }

  // Past three quarters of the collapse the close button leaves its disc and the title fades in;
  // scrolling back reverses both.
  void headerCollapsesPastThreeQuarters() {
    answerVariant41(*_server);
    // The low window makes the content taller than the view. The case needs at least 200 px of
    // scroll range to get past the threshold.
    InventoryVariantDetailsSidebarBody* body = openVariantPanel(QStringLiteral("Row"), Id::ofInteger(41), QSize(1366, 520));
    QTRY_COMPARE(body->findChild<VariantInfoTab*>()->shownState(), QStringLiteral("details"));
    QVERIFY(body->closeInDisc());
    QCOMPARE(body->headerBar()->height(), InventoryVariantDetailsSidebarBody::expandedHeight);
    QScrollBar* bar = body->scrollArea()->verticalScrollBar();
    QTRY_VERIFY(bar->maximum() >= 200);
    // The header loses one pixel for each pixel scrolled: 280 - 150 = 130, and 150 of the 224 px
    // range is 0.67. The change comes after 168 px, so 150 and 200 lie on either side of it.
    bar->setValue(150);  // 130 px tall: 0.67 collapsed
    // Nothing is expected to change here, and QTRY_VERIFY would pass at once on the old state.
    // Settling first gives a wrong early collapse the chance to show.
    settle();
    QVERIFY(body->closeInDisc());
    QVERIFY(!body->collapsedFlag()->value());
    bar->setValue(200);  // 80 px tall: 0.89 collapsed
    QTRY_VERIFY(body->collapsedFlag()->value());
    QVERIFY(!body->closeInDisc());
    QTRY_COMPARE(body->titleOpacity(), 1.0);
    // The title takes mouse events only while it is shown. At opacity 0 it has to let them
    // through, or an invisible widget would block what lies beneath it.
    QVERIFY(!body->collapsedTitle()->testAttribute(Qt::WA_TransparentForMouseEvents));
    bar->setValue(0);
    QTRY_VERIFY(!body->collapsedFlag()->value());
    QVERIFY(body->closeInDisc());
    QTRY_COMPARE(body->titleOpacity(), 0.0);
    QVERIFY(body->collapsedTitle()->testAttribute(Qt::WA_TransparentForMouseEvents));
  }

  // Without the right and without a picture: no camera button, a plain pointer, a tap does
  // nothing. With a picture a tap opens the viewer whatever the role.
  void pictureRights_data() {
    QTest::addColumn<QString>("role");
    QTest::addColumn<bool>("withPicture");
    QTest::addColumn<bool>("camera");
    QTest::addColumn<bool>("hand");
    QTest::addColumn<bool>("viewer");
    // The camera follows the role and the viewer follows the picture, while the hand pointer
    // appears when either one gives the tap something to do. "clerk, no picture" is the one row
    // where the tap itself is left out.
    QTest::newRow("cashier, no picture") << "cashier" << false << false << false << false;
    QTest::newRow("cashier, picture") << "cashier" << true << false << true << true;
    QTest::newRow("clerk, no picture") << "inventory clerk" << false << true << true << false;
    QTest::newRow("clerk, picture") << "inventory clerk" << true << true << true << true;
  }
  void pictureRights() {
    QFETCH(QString, role);
    QFETCH(bool, withPicture);
    QFETCH(bool, camera);
    QFETCH(bool, hand);
    QFETCH(bool, viewer);
    // Replaces the admin from init() and has to come before the panel opens, so that the header is
    // built for the row's role.
    signInAs(role);
    answerVariant41(*_server);
    if (withPicture)
      _server->on("GET", kVariant41Path)
          .reply(200, Json{{"data", variant41Json(Json{{"thumbnail_url", "https://img.example/red.png"}})}});
    InventoryVariantDetailsSidebarBody* body = openVariantPanel(QStringLiteral("Row"), Id::ofInteger(41));
    QTRY_VERIFY(body->controller()->variant().has_value());
    settle();
    DetailsHeroHeaderBackground* picture = body->headerPicture();
    QCOMPARE(picture->cameraButton() != nullptr, camera);
    QCOMPARE(picture->picture()->cursor().shape() == Qt::PointingHandCursor, hand);
    // Noted before the tap, so that a tap meant to do nothing can be shown to have opened no route
    // of any kind, not just no viewer.
    const int routes = _window->routes().size();
    if (!camera || withPicture) {
      // Without the right a tap never picks; with a picture it never picks either.
      picture->tapPicture();
      settle();
      QCOMPARE(_window->window->findChild<ZoomableImageViewer*>() != nullptr, viewer);
      if (!viewer) QCOMPARE(_window->routes().size(), routes);
    }
  }

  // The upload posts the picture, reloads the variant and toasts; a failure toasts and clears
  // the flag.
  void uploadReloadsTheVariant() {
    answerVariant41(*_server);
    InventoryVariantDetailsSidebarBody* body = openVariantPanel(QStringLiteral("Row"), Id::ofInteger(41));
    ProductVariantDetailsController* ctrl = body->controller();
    QTRY_VERIFY(!ctrl->isLoading());
    QVERIFY(_server->waitForRequests(4));  // the units read follows the load on its own
    settle();
    _server->on("POST", kVariant41Path + "/images").reply(200, Json{{"data", Json{{"image", Json{{"id", 7}}}}}});
    // The upload's answer carries just an image id, so the new thumbnail can reach the controller
    // only through a reload of the variant.
    _server->on("GET", kVariant41Path)
        .reply(200, Json{{"data", variant41Json(Json{{"thumbnail_url", "https://img.example/new.png"}})}});
    // Cleared once all four opening reads are in; otherwise a late one could take the place of the
    // upload as the first request.
    _server->clearRequests();
    auto upload = ctrl->uploadImage("PNGBYTES", QStringLiteral("red.png"));
    // Checked before any event processing, so uploadImage() must raise the flag before it first
    // waits. The task is then moved into awaitTask() to be run to its end.
    QVERIFY(ctrl->isUploadingImage());
    QVERIFY(awaitTask(std::move(upload)).finished);
    QVERIFY(!ctrl->isUploadingImage());
    QCOMPARE(_server->requests().first().path, QByteArray(kVariant41Path + "/images"));
    QCOMPARE(ctrl->variant()->completeThumbnailUrl(), QStringLiteral("https://img.example/new.png"));
    QVERIFY(Toaster::history().last().message == QStringLiteral("Variant image updated"));

    // The server's "Too large" must not reach the user: the toast checked below has a fixed text.
    _server->on("POST", kVariant41Path + "/images").reply(500, Json{{"message", "Too large"}});
    QVERIFY(awaitTask(ctrl->uploadImage("PNGBYTES", QStringLiteral("red.png"))).finished);
    QVERIFY(!ctrl->isUploadingImage());
    QCOMPARE(Toaster::history().last().message, QStringLiteral("Failed to upload image"));
  }

  void stockLotTitles_data() {
    QTest::addColumn<Json>("lot");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("subtitle");  // empty: none
    const Json store{{"id", 1}, {"name", " Main "}};
    // The title takes the first of code, store name and batch that is not blank, then "Stock
    // Details". The subtitle is the next one down and nothing further: with a code it can only be
    // the store, so a code with a batch but no store has none, while a store used as title is
    // followed by "Batch B7".
    QTest::newRow("code and store") << Json{{"code", " LOT-1 "}, {"store", store}} << "LOT-1" << "Main";
    QTest::newRow("store only") << Json{{"store", store}} << "Main" << "";
    QTest::newRow("store and batch") << Json{{"store", store}, {"batch_id", "B7"}} << "Main" << "Batch B7";
    QTest::newRow("code and batch, no store") << Json{{"code", "LOT-1"}, {"batch_id", "B7"}} << "LOT-1" << "";
    QTest::newRow("batch only") << Json{{"batch_id", " B7 "}} << "Batch B7" << "";
    QTest::newRow("nothing") << Json{{"code", " "}} << "Stock Details" << "";
  }
  void stockLotTitles() {
    QFETCH(Json, lot);
    QFETCH(QString, title);
    QFETCH(QString, subtitle);
    const ProductStockEntry entry = ProductStockEntry::fromJson(lot);
    QCOMPARE(StockDetailsSidebarBody::_title(entry), title);
    // A missing subtitle becomes an empty string, which is how the table writes "none".
    QCOMPARE(StockDetailsSidebarBody::_subtitle(entry).value_or(QString()), subtitle);
  }

  // Reserved above the quantity gives a negative "Available"; "Cost" only with the flag, "—"
  // without a cost; the optional limits only when set. Nothing is requested.
  void stockLotRows() {
    _window = std::make_unique<OverlayTestWindow>(QSize(1366, 768));
    // Available is 4 - 6 = -2 and must not be cut off at zero. The reorder point is the one
    // optional limit set, so it is the only one expected among the rows.
    const ProductStockEntry lot = ProductStockEntry::fromJson(
        Json{{"id", 3}, {"code", "LOT-3"}, {"quantity", 4}, {"reserved_quantity", 6}, {"reorder_point", 2}});
    StockDetailsSidebar::show(_window->window.get(), false, lot);
    auto* cashierView = waitForOverlayChild<StockDetailsSidebarBody>(*_window, OverlayPump::Settle);
    QVERIFY(cashierView);
    QCOMPARE(stockLotValue(cashierView, "available"), QStringLiteral("-2"));
    QCOMPARE(stockLotRowLabels(cashierView), (QStringList{"qty", "reserved", "available", "store", "supplier", "stock_code",
                                                          "batch", "expiry", "reorder_point", "created"}));
    QCOMPARE(stockLotValue(cashierView, "store"), QStringLiteral("—"));
    // The first panel must be gone before the second opens, or the search for a panel body could
    // find the old one.
    QPointer<StockDetailsSidebarBody> closing{cashierView};
    QVERIFY(closeRouteOf(cashierView));
    QTRY_VERIFY(!closing);
    StockDetailsSidebar::show(_window->window.get(), true, lot);
    StockDetailsSidebarBody* managerView = waitForOverlayChild<StockDetailsSidebarBody>(*_window, OverlayPump::Settle);
    QVERIFY(managerView);
    QCOMPARE(stockLotValue(managerView, "cost"), QStringLiteral("—"));
    // Covers both openings: each panel is filled entirely from the lot handed to it.
    QCOMPARE(_server->requests().size(), 0);
  }

 private:
  // Can be called again within a case to change the role. Store 5 is selected each time, and the
  // paths the tests expect begin with /admin/5/ because of it.
  void signInAs(const QString& role) {
    _env->auth().login(QStringLiteral("token"), false, {}, {}, userWith(role));
    _env->auth().setSelectedStore(Store::fromJson(Json{{"id", 5}}), false);
  }

  // Uses the desktop size. The third argument picks the overload: a QSize goes to the one below,
  // while a SKU or std::nullopt stays here.
  InventoryVariantDetailsSidebarBody* openVariantPanel(std::optional<QString> name, Id id,
                                                       std::optional<QString> sku = QStringLiteral("SKU-ROW")) {
    return openVariantPanel(std::move(name), std::move(id), QSize(1366, 768), std::move(sku));
  }
  // Replacing _window destroys the previous window and its panels, so pointers from an earlier
  // call must not be used afterwards.
  InventoryVariantDetailsSidebarBody* openVariantPanel(std::optional<QString> name, Id id, QSize size,
                                                       std::optional<QString> sku = QStringLiteral("SKU-ROW")) {
    _window = std::make_unique<OverlayTestWindow>(size);
    return openVariantPanelOn(
        InventoryVariantDetailsSidebar::show(_window->window.get(), std::move(name), std::move(sku), std::move(id)));
  }
  // The body may not exist yet when show() returns, so this settles up to 100 times until it
  // appears. The QPointer ends the loop if the route is destroyed meanwhile, and the result is
  // null when there is no route or the body never came.
  InventoryVariantDetailsSidebarBody* openVariantPanelOn(OverlayRoute* opened) {
    QPointer<OverlayRoute> route{opened};
    InventoryVariantDetailsSidebarBody* body = nullptr;
    for (int i = 0; i < 100 && !body && route; ++i) {
      settle();
      body = route->findChild<InventoryVariantDetailsSidebarBody*>();
    }
    return body;
  }
};

// The .moc include that follows is needed because the Q_OBJECT class is declared in a .cpp file.
TAVORO_TEST_MAIN(TstVariantSidebars)
#include "tst_variant_sidebars.moc"
