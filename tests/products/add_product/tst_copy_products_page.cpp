// The copy page driven by objectName against the fake REST server: where the Copy control sits
// and when it can be pressed, the locked destination, the confirmation, one copy for two presses
// and the page closing with true, the phone rows' drag removal and the desktop grid's dropdowns.
#include "products/add_product/copy_products_test_env.h"
#include "app/router/app_router.h"
#include "app/services/app_navigation.h"
#include "app/services/theme_service.h"
#include "overlay_test_window.h"
#include "screens/admin/products/copy_products/copy_products_screen.h"
#include "support/await_task.h"
#include "test_registry.h"
#include "widgets/desktop/edit_in_place/desktop_edit_in_place_dropdown_field.h"
#include "widgets/desktop/editable_table/editable_table.h"
#include "widgets/shared/app_bar/app_bar_primary_action.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/edit_in_place/edit_in_place_fields.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/forms/app_switch.h"
#include "widgets/shared/forms/search_picker_body.h"
#include "widgets/shared/overlay_host.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QTest>
#include <QVBoxLayout>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// Records what the page hands back when it closes.
class CopyPageNavigation : public AppNavigation {
 public:
  QString currentPath() const override { return QStringLiteral("/pos/products/copy"); }
  void go(const QString&, const QVariant&) override {}
  void push(const QString&, const QVariant&) override {}
  bool canPop() const override { return true; }
  // Storing the result instead of navigating leaves the page alive after it closes, so a test can
  // count the closes and look at the page afterwards.
  void pop(const QVariant& result) override { pops << result; }
  QList<QVariant> pops;
};

// Hosts a real screen in a top-level window. The window owns the screen, so the raw pointer is
// valid only as long as this struct lives. Tests declare the environment before it, so the page is
// destroyed first, while the fake server still exists.
struct CopyPageWindow {
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  CopyProductsScreen* screen = nullptr;

  explicit CopyPageWindow(QSize size) {
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    // Sized before the screen is built and shown, so the page starts in the layout under test
    // instead of switching to it.
    window->resize(size);
    screen = new CopyProductsScreen();
    // The layout is already installed on the window, so adding the screen also makes the window
    // its parent, and that deletes it.
    layout->addWidget(screen);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) qWarning("test window not exposed");
  }
  CopyProductsController* controller() const { return screen->controller(); }
  CopyProductsForm* form() const { return screen->form(); }
  // The open routes; with `closing`, also those still closing.
  QList<OverlayRoute*> routes(bool closing = false) const {
    // Keeps the host's order, which the tests rely on when they take first() or last(). With no
    // overlay host in the window the list is simply empty.
    QList<OverlayRoute*> list;
    if (OverlayHost* host = OverlayHost::find(window.get())) {
      for (QWidget* item : host->items()) {
        if (auto* route = qobject_cast<OverlayRoute*>(item); route && (closing || !route->isClosing())) list << route;
      }
    }
    return list;
  }
};

Product copyPageProduct(int id, const char* name = "Item") { return Product::fromJson(copyProductJson(id, name)); }

// Ids in the controller's own order, so comparing lists checks position as well as membership. New
// products go to the front: toggling 2 and then 3 reads as "3", "2".
QStringList copyPageSelected(const CopyProductsController* controller) {
  QStringList ids;
  for (const Product& product : controller->selectedProducts()) ids << product.id.toText();
  return ids;
}

// Whether a search sent after the first `before` ones asked for 50 products: the picker's own,
// whatever the catalogue's later page load (20 a page) sends beside it on a slow machine.
bool searchedFiftySince(CopyProductsEnv& env, qsizetype before) {
  // The request list grows for the whole test, so `before` has to be the count taken just before
  // the picker opens. With `before` at 1 and three searches recorded, only indexes 1 and 2 are
  // examined.
  const auto searches = env.requestsTo(kCopySearchPath);
  for (qsizetype i = before; i < searches.size(); ++i) {
    if (searches.at(i).json()["limit"].get<int>() == 50) return true;
  }
  return false;
}

}  // namespace

class TstCopyProductsPage : public QObject {
  Q_OBJECT

  std::unique_ptr<TimingsOverride> _timings;

 private slots:
  // QtTest calls init() and cleanup() around each test function and each data row. The override is
  // a member because it has to outlive init() and last until the row ends.
  void init() { _timings = std::make_unique<TimingsOverride>(instantOverlays()); }
  void cleanup() { _timings.reset(); }

  // The page leases its controller under its own tag and gives it back when it goes.
  void leaseFollowsThePage() {
    CopyProductsEnv env(3);
    env.serveStorages(Json::array());
    QString tag;
    {
      CopyPageWindow page({1366, 768});
      // Copied out because the screen is gone by the time the tag is looked up again after the
      // block.
      tag = page.screen->registryTag();
      QVERIFY(tag.startsWith(QStringLiteral("copy-products-")));
      QCOMPARE(Locator::instance().find<CopyProductsController>(tag), page.controller());
      // Opened while the first page is still alive, since only then would two equal tags collide.
      CopyPageWindow second({1366, 768});
      QVERIFY(second.screen->registryTag() != tag);
    }
    // The block has ended and destroyed both pages, so a lease still registered under the tag here
    // would have outlived its page.
    QVERIFY(!Locator::instance().isRegistered<CopyProductsController>(tag));
  }

  void copyControlFollowsTheLayout_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("inAppBar");
    QTest::newRow("desktop") << QSize(1366, 768) << true;
    QTest::newRow("phone") << QSize(390, 844) << false;
  }

  // The app bar's "Copy" on full layouts, else the bottom button; pressable only with a
  // destination and something to copy.
  void copyControlFollowsTheLayout() {
    QFETCH(QSize, size);
    QFETCH(bool, inAppBar);
    CopyProductsEnv env(3);
    env.serveStorages(Json::array({copyStorageJson(81, "A", 8, "North")}));
    CopyPageWindow page(size);
    // The storages arrive from the server asynchronously. Going on without this wait would let the
    // checks below run with no destination, and the control would be unpressable for the wrong
    // reason.
    QTRY_COMPARE(page.controller()->destinations().size(), 1);  // the single option is preselected
    PrimaryButton* control = page.screen->copyControl();
    QCOMPARE(control, inAppBar ? static_cast<PrimaryButton*>(page.screen->appBarCopy()) : page.screen->bottomCopy());
    QVERIFY(control->isVisible());
    if (!inAppBar) QCOMPARE(control->objectName(), QStringLiteral("submit_copy_products_button"));
    // An implication: if the app bar's control is visible, this must be the desktop row. It bites
    // on the phone row, where that control has to be hidden.
    QVERIFY(!page.screen->appBarCopy()->isVisible() || inAppBar);
    // One destination but no product yet: half of the condition is not enough.
    QVERIFY(!control->isClickable());
    page.controller()->toggleProduct(copyPageProduct(2));
    // The same button pointer is asked again, so the control has to update in place when the
    // selection changes.
    QVERIFY(control->isClickable());
    QCOMPARE(page.screen->titleView()->titleLabel()->text(), QStringLiteral("North"));
    QCOMPARE(page.screen->titleView()->subtitleLabel()->text(), QStringLiteral("To Copy: 1"));
    // The product stays selected while the destinations are emptied, which tests the other half of
    // the condition on its own.
    page.controller()->setDestinations({});
    QVERIFY(!control->isClickable());

    // The window crosses the layout boundary: the control moves with it.
    page.window->resize(inAppBar ? QSize(390, 844) : QSize(1366, 768));
    // The expectations are now the reverse of the row's `inAppBar`: the desktop row has shrunk to
    // 390 wide and must show the bottom button. Only the first check waits, as the ones after it
    // depend on the same switch.
    QTRY_COMPARE(page.screen->appBarCopy()->isVisible(), !inAppBar);
    QCOMPARE(page.screen->bottomCopy()->isVisible(), inAppBar);
    QCOMPARE(page.screen->copyControl(),
             inAppBar ? page.screen->bottomCopy() : static_cast<PrimaryButton*>(page.screen->appBarCopy()));
  }

  // Locked to the other store's first storage: the field shows it and cannot open.
  void lockedDestinationCannotBeChanged() {
    CopyProductsEnv env(2);
    // Two storages come back, yet both belong to store 8, so there is still just one store to
    // choose. The field and the title show that store's name, "North", not the storage names "A"
    // and "B".
    env.serveStorages(Json::array({copyStorageJson(81, "A", 8, "North"), copyStorageJson(82, "B", 8, "North")}));
    CopyPageWindow page({1366, 768});
    QTRY_VERIFY(page.controller()->isDestinationLocked());
    // The controller being locked does not prove that the form has caught up, so the field is read
    // only after pending work has run.
    settle();
    auto* field = page.form()->destinationsField();
    QCOMPARE(field->objectName(), QStringLiteral("copy_products_destinations"));
    QVERIFY(!field->params().enabled);
    QCOMPARE(field->params().valueText, QStringLiteral("North"));
    QCOMPARE(page.screen->titleView()->titleLabel()->text(), QStringLiteral("North"));
  }

  void confirmationText_data() {
    QTest::addColumn<int>("destinations");
    QTest::addColumn<bool>("copyAll");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("message");
    QTest::newRow("one destination, three products") << 1 << false << 3 << "Copy 3 product(s) to \"North\"?";
    QTest::newRow("two destinations, copy all") << 2 << true << 0 << "Copy all products to 2 stores?";
    // The four selected products must not show up in the text: with copy-all on, the count is
    // ignored.
    QTest::newRow("one destination, copy all") << 1 << true << 4 << "Copy all products to \"North\"?";
    QTest::newRow("three destinations, one product") << 3 << false << 1 << "Copy 1 product(s) to 3 stores?";
  }

  void confirmationText() {
    QFETCH(int, destinations);
    QFETCH(bool, copyAll);
    QFETCH(int, selected);
    QFETCH(QString, message);
    QList<ProductStorageOption> chosen;
    for (int i = 0; i < destinations; ++i) {
      // Each storage gets its own store: three destinations give storages 80, 81 and 82 in stores
      // 8, 9 and 10. Only the first is called "North", the name expected when there is a single
      // destination.
      chosen << ProductStorageOption::fromJson(copyStorageJson(80 + i, "Storage", 8 + i, i == 0 ? "North" : "Other"));
    }
    // The message is a plain function of its three arguments, so this test needs neither a server
    // nor a page.
    QCOMPARE(copyProductsConfirmationMessage(chosen, copyAll, selected), message);
  }

  // Two presses ask once; "Proceed" copies once and the page closes with true.
  void copyRunsOnceAndClosesWithTrue() {
    CopyProductsEnv env(3);
    env.serveStorages(Json::array({copyStorageJson(81, "A", 8, "North")}));
    // The reply reports 0 copied although three products are sent. The page is still expected to
    // close with true, so that count does not hold it open.
    env.server.on("POST", kCopyPath).reply(200, Json{{"message", "Copied"}, {"data", Json{{"copied", 0}}}});
    CopyPageNavigation navigation;
    AppNavigation::install(&navigation);
    CopyPageWindow page({1366, 768});
    QTRY_COMPARE(page.controller()->destinations().size(), 1);
    page.controller()->toggleProduct(copyPageProduct(2));
    page.controller()->toggleProduct(copyPageProduct(3));
    page.controller()->toggleProduct(copyPageProduct(4));
    PrimaryButton* copy = page.screen->copyControl();
    // Two presses with no wait between them, so the second arrives before the page has had time to
    // settle with its dialog open.
    copy->click();
    copy->click();
    settle();
    QCOMPARE(page.routes().size(), 1);
    auto* dialog = qobject_cast<WarningDialog*>(page.routes().first()->content());
    QVERIFY(dialog);
    QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("warning_dialog_message"))->text(),
             QStringLiteral("Copy 3 product(s) to \"North\"?"));
    auto* proceed = dialog->findChild<QAbstractButton*>(QStringLiteral("form_submit"));
    // The same double press on the dialog. A second copy would show up as a second request, a
    // second close, or both.
    proceed->click();
    proceed->click();
    QTRY_COMPARE(navigation.pops.size(), 1);
    // The navigation object lives on this stack frame, so the global pointer is cleared before the
    // last compares, which leave the function when they fail.
    AppNavigation::install(nullptr);
    QCOMPARE(navigation.pops.first(), QVariant(true));
    QCOMPARE(env.requestsTo(kCopyPath).size(), 1);
  }

  // Declining sends nothing; a refused copy keeps the page open with every choice.
  void declinedOrFailedCopyStays() {
    CopyProductsEnv env(3);
    env.serveStorages(Json::array({copyStorageJson(81, "A", 8, "North")}));
    env.server.on("POST", kCopyPath).reply(422, Json{{"message", "Storage is full"}});
    CopyPageNavigation navigation;
    AppNavigation::install(&navigation);
    CopyPageWindow page({1366, 768});
    QTRY_COMPARE(page.controller()->destinations().size(), 1);
    page.controller()->toggleProduct(copyPageProduct(2));
    settle();
    QVERIFY(page.screen->copyControl()->isClickable());
    page.screen->copyControl()->click();
    QTRY_COMPARE(page.routes().size(), 1);
    auto* cancel = page.routes().first()->findChild<QAbstractButton*>(QStringLiteral("dialog_secondary"));
    QVERIFY(cancel);
    cancel->click();
    // Closing routes count here too, so nothing of the first dialog is left when Copy is pressed
    // again.
    QTRY_VERIFY(page.routes(true).isEmpty());
    settle();
    // Read after settle(), so a request sent by mistake has had a chance to reach the server.
    QCOMPARE(env.requestsTo(kCopyPath).size(), 0);

    // Copy must open a second dialog: declining may not leave the guard against double presses
    // switched on.
    page.screen->copyControl()->click();
    QTRY_COMPARE(page.routes().size(), 1);
    auto* proceed = page.routes().first()->findChild<QAbstractButton*>(QStringLiteral("form_submit"));
    QVERIFY(proceed);
    proceed->click();
    // The request is awaited before the submitting flag. The other way round, the flag could still
    // be false from before the copy began and the wait would end too early.
    QTRY_COMPARE(env.requestsTo(kCopyPath).size(), 1);
    QTRY_VERIFY(!page.controller()->isSubmitting());
    AppNavigation::install(nullptr);
    QVERIFY(navigation.pops.isEmpty());
    // The selection survives the refusal and the control is pressable again, so the user can retry
    // without choosing anew.
    QCOMPARE(copyPageSelected(page.controller()), QStringList{"2"});
    QVERIFY(page.screen->copyControl()->isClickable());
    QVERIFY(env.toasts().contains(QStringLiteral("Storage is full")));
  }

  // A drag towards the start past a third of the row removes only that product; a short one
  // springs back. Copy-all shows its text and "All products"; off again, the empty text.
  void phoneRowsSwipeAway() {
    CopyProductsEnv env(3);
    env.serveStorages(Json::array());
    CopyPageWindow page({390, 844});
    page.controller()->toggleProduct(copyPageProduct(2, "Green Tea"));
    page.controller()->toggleProduct(copyPageProduct(3, "Black Tea"));
    settle();
    CopyProductsRowList* rows = page.form()->rowList();
    QVERIFY(rows && rows->isVisible());
    QCOMPARE(page.form()->footerValue()->text(), QStringLiteral("2 products"));
    // Row 0 is product 3, the one toggled last.
    const QModelIndex first = rows->model()->index(0, 0);
    QCOMPARE(first.data(CopyProductsRowModel::automationRole).toString(), QStringLiteral("copy_product_3"));
    QCOMPARE(first.data(ListRoles::automationId).toString(), QStringLiteral("copy_product_3"));
    // Spoken: the product's name (and code), not its id.
    QVERIFY(first.data(Qt::AccessibleTextRole).toString().startsWith(first.data(Qt::DisplayRole).toString()));
    QVERIFY(!first.data(Qt::AccessibleTextRole).toString().contains(QStringLiteral("copy_product")));
    const QRect rect = rows->visualRect(first);
    // Starts 10 pixels inside the right edge, which leaves room for a leftward drag of half the
    // row to stay within it.
    const QPoint from(rect.right() - 10, rect.center().y());
    // The threshold is a third of the row. If the row is 390 wide that is 130 pixels, so 40
    // springs back while the half-width drag below, 195, removes it. Both drags can start from the
    // same point because the row returns after the first.
    drag(rows->viewport(), from, QPoint(-40, 0));
    QCOMPARE(copyPageSelected(page.controller()), (QStringList{"3", "2"}));
    drag(rows->viewport(), from, QPoint(-rect.width() / 2, 0));
    QCOMPARE(copyPageSelected(page.controller()), QStringList{"2"});
    settle();
    QCOMPARE(page.form()->footerValue()->text(), QStringLiteral("1 product"));
    // From the keyboard: the focused list's first row is current; Delete removes it.
    page.controller()->toggleProduct(copyPageProduct(4, "White Tea"));
    settle();
    // Fetched afresh after the selection has changed instead of trusting the earlier pointer.
    rows = page.form()->rowList();
    rows->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(rows->currentIndex().isValid());
    // The rows are now 4 and 2, with the first one current after focus. Down moves to product 2
    // and Delete removes that, leaving 4.
    QTest::keyClick(rows, Qt::Key_Down);
    QTest::keyClick(rows, Qt::Key_Delete);
    QCOMPARE(copyPageSelected(page.controller()), QStringList{"4"});
    settle();

    QTest::mouseClick(page.form()->copyAllSwitch(), Qt::LeftButton);
    QTRY_VERIFY(page.controller()->copyAll());
    settle();
    QVERIFY(page.form()->copyAllText()->isVisible());
    QCOMPARE(page.form()->footerValue()->text(), QStringLiteral("All products"));
    QCOMPARE(page.screen->titleView()->subtitleLabel()->text(), QStringLiteral("Copy all products"));
    // Product 4 was selected before copy-all went on, yet the list is now expected to be empty
    // with "0 products". Switching copy-all on and off again does not bring the earlier selection
    // back.
    page.controller()->setCopyAll(false);
    settle();
    QVERIFY(!page.form()->copyAllText()->isVisible());
    QVERIFY(page.form()->emptyRowsText()->isVisible());
    QCOMPARE(page.form()->emptyRowsText()->text(), QStringLiteral("Nothing to copy yet."));
    QCOMPARE(page.form()->footerValue()->text(), QStringLiteral("0 products"));
  }

  // The phone picker shows the selected products disabled; a pick goes first into the selection.
  void phonePickerDisablesSelectedProducts() {
    CopyProductsEnv env(3);
    env.serveStorages(Json::array());
    CopyPageWindow page({390, 844});
    page.controller()->toggleProduct(copyPageProduct(2));
    settle();
    env.server.on("POST", kCopySearchPath)
        .reply(200, copyPageJson(Json::array({copyProductJson(2, "Two"), copyProductJson(5, "Five", "F-5")})));
    auto* add = qobject_cast<QAbstractButton*>(page.form()->addRow());
    QVERIFY(add && add->isVisible());
    // Taken right before the click, so searches made while the page was loading are not credited
    // to the picker.
    const qsizetype searchesBefore = env.requestsTo(kCopySearchPath).size();
    add->click();
    // The condition is evaluated over and over while waiting, so the emptiness check must come
    // first: last() may not be called on an empty list.
    QTRY_VERIFY(!page.routes().isEmpty() && page.routes().last()->findChild<SearchPickerBody*>());
    SearchPickerBody* body = page.routes().last()->findChild<SearchPickerBody*>();
    // Both products are listed, so the selected one is marked and not filtered out.
    QTRY_COMPARE(body->model()->entryCount(), 2);
    QVERIFY(searchedFiftySince(env, searchesBefore));
    QVERIFY(body->model()->index(0).data(SearchPickerListModel::markedRole).toBool());
    QVERIFY(!body->model()->index(1).data(SearchPickerListModel::markedRole).toBool());
    QListView* view = body->listView();
    // Clicks the row of product 2, which is already selected. If the click got through to a
    // toggle, it would remove the product, so the selection staying at "2" shows that the row is
    // inert.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(body->model()->index(0)).center());
    settle();
    QCOMPARE(copyPageSelected(page.controller()), QStringList{"2"});
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(body->model()->index(1)).center());
    QTRY_COMPARE(copyPageSelected(page.controller()), (QStringList{"5", "2"}));
  }

  // The add row's dropdown disables every selected product; a row's own dropdown keeps its own
  // product and disables the others. Picks add or replace.
  void gridDropdownsDisableSelectedProducts() {
    CopyProductsEnv env(3);
    env.serveStorages(Json::array());
    CopyPageWindow page({1366, 768});
    page.controller()->toggleProduct(copyPageProduct(2));
    page.controller()->toggleProduct(copyPageProduct(3));
    settle();
    EditableTable* table = page.form()->productsTable();
    QVERIFY(table && table->isVisible());
    // Two products give two rows, so the row for adding is not part of the count.
    QCOMPARE(table->shape().rowCount, 2);
    QCOMPARE(table->addKind(), EditableTableAddKind::tapRow);
    env.server.on("POST", kCopySearchPath)
        .reply(200, copyPageJson(Json::array({copyProductJson(2, "Two"), copyProductJson(3, "Three"),
                                              copyProductJson(5, "Five")})));

    using ProductDropdown = DesktopEditInPlaceDropdownField<Product>;
    // A rebuilt grid can briefly coexist with the one it replaced. Waiting for exactly one match
    // keeps findChild() from returning a field that is about to be deleted.
    QTRY_COMPARE(page.form()->findChildren<ProductDropdown*>(QStringLiteral("copy_products_add_field")).size(), 1);
    // QPointer turns null if a rebuild deletes the field, which the check below reports in place
    // of a dangling pointer.
    QPointer<ProductDropdown> add = page.form()->findChild<ProductDropdown*>(QStringLiteral("copy_products_add_field"));
    QVERIFY(add);
    const qsizetype searchesBefore = env.requestsTo(kCopySearchPath).size();
    add->openPopover();
    QTRY_VERIFY(add->dropdown() && add->dropdown()->items().size() == 3);
    const auto& addRule = add->params().isDisabled;
    // The rule is asked with freshly made products named "Item", while the server's are called
    // "Two" and "Three", so it has to match by id, not by instance or name.
    QVERIFY(addRule(copyPageProduct(2)) && addRule(copyPageProduct(3)) && !addRule(copyPageProduct(5)));
    QVERIFY(searchedFiftySince(env, searchesBefore));
    add->dropdown()->pick(0);  // disabled: nothing happens
    settle();
    QCOMPARE(copyPageSelected(page.controller()), (QStringList{"3", "2"}));
    // Picks go by position in the reply: index 2 is product 5, which joins at the front of the
    // selection.
    add->dropdown()->pick(2);
    QTRY_COMPARE(copyPageSelected(page.controller()), (QStringList{"5", "3", "2"}));
    settle(10);

    // The rebuilt grid's cell (the one it replaced is deleted on a later turn).
    QTRY_COMPARE(page.form()->findChildren<ProductDropdown*>(QStringLiteral("copy_products_product_2")).size(), 1);
    QPointer<ProductDropdown> cell = page.form()->findChild<ProductDropdown*>(QStringLiteral("copy_products_product_2"));
    QVERIFY(cell);
    const auto& rowRule = cell->params().isDisabled;
    // Product 5 was added a moment ago and is already disabled here, so the row's rule follows the
    // current selection. Product 2 is free only because this is its own row.
    QVERIFY(!rowRule(copyPageProduct(2)) && rowRule(copyPageProduct(3)) && rowRule(copyPageProduct(5)));
    QVERIFY(!rowRule(copyPageProduct(7)));
    env.server.on("POST", kCopySearchPath)
        .reply(200, copyPageJson(Json::array({copyProductJson(5, "Five"), copyProductJson(7, "Seven")})));
    cell->openPopover();
    QTRY_VERIFY(cell->dropdown() && cell->dropdown()->items().size() == 2);
    cell->dropdown()->pick(1);
    // Index 1 was product 7. It takes the place of 2 at the end, whereas an added product would
    // have gone to the front.
    QTRY_COMPARE(copyPageSelected(page.controller()), (QStringList{"5", "3", "7"}));
    settle(10);
    // Still the table pointer from the start of the test: the table itself outlives the rebuilding
    // of its cells.
    QVERIFY(table->shape().editable);
  }

  // The route opens this page.
  void routeOpensThePage() {
    CopyProductsEnv env(3);
    env.serveStorages(Json::array());
    QWidget window;
    window.resize(1366, 768);
    auto* layout = new QVBoxLayout(&window);
    AppRouter router(env.auth->auth());
    // The navigator is placed inside the window, so the page can be found among the window's
    // descendants once the route has built it.
    layout->addWidget(router.rootNavigator());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    router.go(QStringLiteral("/pos/products/copy"));
    QTRY_VERIFY(window.findChild<CopyProductsScreen*>(QStringLiteral("copy_products_screen")));
  }

  // Two destinations and three products at 1366 × 768 and 390 × 844, light and dark, for review.
  void screenshotsOfBothThemes() {
    const QDir shots(QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots"));
    // Creates the folder itself beside the test binary and also succeeds if it already exists.
    QVERIFY(shots.mkpath(QStringLiteral(".")));
    for (const bool dark : {false, true}) {
      CopyProductsEnv env(3);
      ThemeService theme;
      // Toggles only when needed, so the pass gets the right theme whichever mode the service
      // starts in.
      if (theme.isDarkMode() != dark) theme.toggleTheme();
      theme.attachToApplication();  // the application palette, as at start-up
      env.serveStorages(Json::array({copyStorageJson(81, "A", 8, "North Branch"), copyStorageJson(82, "B", 9, "South Branch")}));
      for (const QSize size : {QSize(1366, 768), QSize(390, 844)}) {
        CopyPageWindow page(size);
        QTRY_COMPARE(page.controller()->destinationOptions().size(), 2);
        // The storages belong to different stores, 8 and 9, so both are real choices, and they are
        // selected explicitly once the options have arrived.
        page.controller()->setDestinations(page.controller()->destinationOptions());
        page.controller()->toggleProduct(Product::fromJson(copyProductJson(3, "Jasmine Rice 5kg", "RICE-5")));
        page.controller()->toggleProduct(Product::fromJson(
            Json{{"id", 4}, {"name", "Coconut Oil 1L with a long name that wraps onto a second line"}, {"code", "OIL-1"},
                 {"brand", Json{{"id", 1}, {"name", "Acme"}}}, {"category", Json{{"id", 2}, {"name", "Pantry"}}},
                 {"variants_count", 3}}));
        page.controller()->toggleProduct(Product::fromJson(copyProductJson(5, "Sea Salt")));
        settle(5);
        QTest::qWait(100);
        // The first arg() fills %1 and the next fills %2, giving for example
        // "copy-products-phone-dark.png".
        const QString name = QStringLiteral("copy-products-%1%2.png")
                                 .arg(size.width() > 900 ? QStringLiteral("desktop") : QStringLiteral("phone"))
                                 .arg(dark ? QStringLiteral("-dark") : QStringLiteral("-light"));
        QVERIFY(page.window->grab().save(shots.filePath(name)));
        // The swipe picture needs the row list of the phone layout, so the desktop size ends here.
        if (size.width() > 900) continue;
        // A row held half-way through its drag shows the red "Remove" behind it.
        CopyProductsRowList* rows = page.form()->rowList();
        // With the newest first the rows are 5, 4, 3, so index 1 is product 4, the one with the
        // long name.
        const QRect rect = rows->visualRect(rows->model()->index(1, 0));
        const QPoint from(rect.right() - 10, rect.center().y());
        const QPoint origin = rows->viewport()->mapToGlobal(QPoint(0, 0));
        // Sends single mouse events so that the gesture can be stopped with the button still down.
        // As is usual in Qt, a move carries no button of its own and reports the held one in
        // `buttons`. Local and global positions are kept consistent through `origin`.
        auto send = [&](QEvent::Type type, QPoint local, Qt::MouseButton button, Qt::MouseButtons buttons) {
          QMouseEvent event(type, QPointF(local), QPointF(origin + local), button, buttons, Qt::NoModifier);
          QApplication::sendEvent(rows->viewport(), &event);
        };
        send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseMove, from + QPoint(-60, 0), Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseMove, from + QPoint(-110, 0), Qt::NoButton, Qt::LeftButton);
        settle();
        // Saved next to the plain picture under a name such as
        // "copy-products-phone-swipe-light.png".
        QVERIFY(page.window->grab().save(shots.filePath(name).replace(QStringLiteral("phone"), QStringLiteral("phone-swipe"))));
        // Let go after moving back under a third of the width: the row springs back.
        send(QEvent::MouseMove, from + QPoint(-40, 0), Qt::NoButton, Qt::LeftButton);
        // Released where the last move ended, 40 pixels from the start. The resting position
        // decides, not the farthest one reached, so all three products are still selected.
        send(QEvent::MouseButtonRelease, from + QPoint(-40, 0), Qt::LeftButton, Qt::NoButton);
        settle();
        QCOMPARE(page.controller()->selectedProducts().size(), 3);
      }
    }
  }
};

// The Q_OBJECT class is defined in this .cpp, so its moc output has to be included after it;
// otherwise the class's meta-object code would have no definition when linking.
TAVORO_TEST_MAIN(TstCopyProductsPage)
#include "tst_copy_products_page.moc"
