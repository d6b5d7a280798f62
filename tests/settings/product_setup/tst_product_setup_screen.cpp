// The product setup page against the fake server: the first load asks for the brands alone, a
// settled tab change reloads from page 1 with active records and ends show-archived and the
// search keyword, the desktop table's Status filter switches to archived and back to "Active" on
// the page's reloads, the row menus archive, restore and permanently delete after their
// confirmations, and the table's search waits twice and is overtaken by Enter.
#include "screens/admin/settings/product_setup/product_setup_screen.h"
#include "screens/admin/settings/product_setup/setup_forms.h"
#include "screens/admin/settings/product_setup/unit_conversion_form_dialog.h"
#include "screens/admin/settings/product_setup/widgets/setup_desktop_tables.h"

#include "app/config/timings.h"
#include "app/services/user_messages.h"
#include "auth_test_env.h"
#include "overlay_test_window.h"
#include "support/api_test_env.h"
#include "support/fake_rest_server.h"
#include "test_registry.h"
#include "widgets/desktop/datatable/datatable_row_actions.h"
#include "widgets/mobile/search/keyword_search_screen.h"
#include "widgets/shared/app_bar/app_bar_breadcrumb.h"
#include "widgets/shared/app_bar/app_refresh_action.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/dialog/dialog_footer.h"
#include "widgets/shared/dialog/dialog_header.h"
#include "widgets/shared/line_elided_label.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/filters/active_filters_bar.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/navigation/app_tab_bar.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// Prefix for the search routes as well as for record routes such as "/brands/5/restore". The
// request log is matched on the full path, so a change here moves the registered replies and the
// hit counts together.
const QByteArray kSetupScreenBase = "/admin/settings/product-setup";
// The two sizes select the layout: at 390 px wide the page shows the add and "Show Archived"
// buttons, at 1366 px the breadcrumb, the refresh action and the tables.
const QSize kSetupScreenPhone{390, 844};
const QSize kSetupScreenDesktop{1366, 768};
// The position is the tab number passed to selectTab() and desktopTable(), so 3 is units and 4
// unit conversions. The loops below index it up to tabCount - 1, so a new tab needs its entry here
// at the matching place.
const char* const kSetupScreenPieces[] = {"/brands", "/categories", "/variant-types", "/units", "/unit-conversions"};

// Tab 1, for example, gives "/admin/settings/product-setup/categories/search".
QByteArray setupScreenSearchPath(int tab) { return kSetupScreenBase + kSetupScreenPieces[tab] + "/search"; }

// Wraps the rows in the reply's outer "data" and the page's inner "data". The numbers describe a
// single last page however many rows are passed; only "total" follows them.
Json setupScreenPage(const Json& rows) {
  return Json{{"data", Json{{"data", rows}, {"total", int(rows.size())}, {"page", 1}, {"last_page", 1}, {"limit", 20},
                            {"has_next_page", false}, {"has_previous_page", false}}}};
}

// A signed-in admin, every search answered with `rows`, the toasts collected, motion off.
struct SetupScreenEnv {
  // Declared first and therefore destroyed last, so the server outlives the auth objects that were
  // built against its address.
  FakeRestServer server;
  // A pointer rather than a plain member, because it may only be built in the constructor body,
  // after useApiBase() has set the server's address.
  std::unique_ptr<AuthTestEnv> auth;
  // Lasts as long as the environment. It does not shorten the search waits, which the last test
  // still measures at full length.
  TimingsOverride quick{instantOverlays()};
  // Toast texts in order of arrival; the kind is dropped by the sink.
  QStringList messages;

  explicit SetupScreenEnv(const Json& rows = Json::array({Json{{"id", 5}, {"name", "Acme"}}})) {
    useApiBase(server.apiUrl());
    auth = std::make_unique<AuthTestEnv>();
    auth->auth().login(QStringLiteral("token"), false, {}, {}, userWith(QStringLiteral("admin")));
    // Tabs that a test never means to open get a reply too, so a stray search shows up in
    // allSearches() as a wrong count.
    for (int tab = 0; tab < ProductSetupScreen::tabCount; ++tab)
      server.on("POST", setupScreenSearchPath(tab)).reply(200, setupScreenPage(rows));
    // The sink captures this object, so it must not stay connected after the object is gone.
    UserMessages::connectSink([this](UserMessages::Kind, const QString& text) { messages << text; });
  }
  // Replaces the sink with an empty one before the members are destroyed; a later message would
  // otherwise append to a dead list.
  ~SetupScreenEnv() { UserMessages::connectSink({}); }

  // The count runs from construction and is not reset, so expected values in a test grow with each
  // step and include the first load.
  int searches(int tab) const { return server.hits("POST", setupScreenSearchPath(tab)); }
  int allSearches() const {
    int count = 0;
    for (int tab = 0; tab < ProductSetupScreen::tabCount; ++tab) count += searches(tab);
    return count;
  }
  // Walks the log backwards, so the newest request for the tab wins. Without one it returns a
  // default Json, which equals none of the bodies the tests expect.
  Json lastSearch(int tab) const {
    const QList<RecordedRequest> sent = server.requests();
    for (qsizetype i = sent.size() - 1; i >= 0; --i)
      if (sent.at(i).path == setupScreenSearchPath(tab)) return sent.at(i).json();
    return Json();
  }
};

// Returns a screen whose first load is complete. On a timeout it only warns and still returns the
// screen, so the test then fails at its own next check.
ProductSetupScreen* openSetupScreen(OverlayTestWindow& window, SetupScreenEnv& env) {
  // The window's widget is the parent and owns the screen; no test deletes it.
  auto* screen = new ProductSetupScreen(window.window.get());
  window.window->layout()->addWidget(screen);
  // Both conditions are needed: the hit is counted when the request reaches the server, while the
  // list is still loading until the reply has been handled.
  if (!QTest::qWaitFor([&] { return env.searches(0) >= 1 && !screen->controller()->brandsList().isLoading(); }))
    qWarning("the brands did not load");
  return screen;
}

// The actions sit in the last column's cell, found through the column count, so the helper works
// for tables with different numbers of columns. It reads the model and opens no menu.
QStringList setupRowActionLabels(SetupDesktopTableBase* table, int row) {
  const int last = table->table()->body()->model()->columnCount() - 1;
  const DatatableCell cell =
      table->table()->body()->model()->index(row, last).data(datatableCellRole).value<DatatableCell>();
  QStringList labels;
  for (const DatatableRowAction& action : cell.actions) labels << action.label;
  return labels;
}

// A cell that carries no status gives an empty string, so a wrong column fails the comparison
// instead of throwing.
QString setupStatusCell(SetupDesktopTableBase* table, int row, int column) {
  return table->table()->body()->model()->index(row, column).data(datatableCellRole).value<DatatableCell>().status.value_or(
      QString());
}

// Opens the actions menu of `row` with the mouse and picks `label`.
bool pickSetupRowAction(OverlayTestWindow& window, SetupDesktopTableBase* table, int row, const QString& label) {
  // Returns false when no menu appears or when it has no such label. True means the item was
  // clicked, not that its dialog is open; setupOpenDialog() waits for that.
  DatatableBody* body = table->table()->body();
  const QModelIndex index = body->model()->index(row, body->model()->columnCount() - 1);
  // The button is not a widget of its own, so the delegate computes its place from the cell.
  // visualRect() is in viewport coordinates, which is why the viewport is clicked and not the
  // table body.
  QTest::mouseClick(body->viewport(), Qt::LeftButton, {}, DatatableCellDelegate::actionsButtonRect(body->visualRect(index)).center());
  DatatableRowActionsMenu* menu = nullptr;
  if (!QTest::qWaitFor([&] {
        for (QWidget* item : window.host()->items())
          if (auto* m = qobject_cast<DatatableRowActionsMenu*>(item); m && m->isVisible()) menu = m;
        return menu != nullptr;
      }))
    return false;
  // The item is found by label and not by position, because the menu's contents differ between
  // active and archived rows.
  for (int i = 0; i < menu->actions().size(); ++i) {
    if (menu->actions().at(i).label == label) {
      // The menu is not touched after the click, since picking an item may close it.
      QTest::mouseClick(menu, Qt::LeftButton, {}, menu->itemRect(i).center());
      return true;
    }
  }
  return false;
}

WarningDialog* setupOpenDialog(OverlayTestWindow& window) {
  WarningDialog* dialog = nullptr;
  // The outcome of the wait is left in the pointer, which is null after a timeout. It is set anew
  // on each pass, so it never keeps a dialog from an earlier pass.
  QTest::qWaitFor([&] {
    // Only the top route is searched, so a dialog covered by another route is not found.
    OverlayRoute* route = window.topRoute();
    dialog = route ? route->findChild<WarningDialog*>() : nullptr;
    return dialog != nullptr;
  });
  return dialog;
}

// A dialog without the named label gives an empty string, so the text comparison fails instead of
// crashing.
QString setupDialogMessage(WarningDialog* dialog) {
  auto* message = dialog->findChild<QLabel*>(QStringLiteral("warning_dialog_message"));
  return message ? message->text() : QString();
}

// The footer's primary button confirms and the secondary one cancels.
void setupAnswer(WarningDialog* dialog, bool proceed) {
  QAbstractButton* button = proceed ? dialog->footer()->primaryButton() : dialog->footer()->secondaryButton();
  QTest::mouseClick(button, Qt::LeftButton);
}

}  // namespace

// Qt Test runs each private slot as a test. Each builds its own SetupScreenEnv before its window,
// so the window and the screen in it are destroyed first, while the server and the signed-in
// session still exist.
class TstProductSetupScreen : public QObject {
  Q_OBJECT

 private slots:
  // Opening asks for the brands alone, with the default body; every visit of a tab asks again
  // for page 1 of its active records.
  void firstLoadOnlyBrandsThenEveryVisit() {
    SetupScreenEnv env;
    OverlayTestWindow window(kSetupScreenDesktop);
    ProductSetupScreen* screen = openSetupScreen(window, env);
    // The first load is already complete here; the pause gives a request for another tab time to
    // arrive before the total is checked.
    QTest::qWait(150);
    QCOMPARE(env.allSearches(), 1);
    // The whole body is compared, so an extra field fails as surely as a wrong value.
    QCOMPARE(env.lastSearch(0).dump(),
             Json({{"keyword", ""}, {"page", 1}, {"limit", 20}, {"sort_by", "created_at"}, {"order_by", "DESC"},
                   {"filters", {{"is_deleted", false}}}})
                 .dump());

    screen->selectTab(1);
    // Polled, because a tab change loads only once it has settled.
    QTRY_COMPARE(env.searches(1), 1);
    screen->selectTab(3);
    QTRY_COMPARE(env.searches(3), 1);
    screen->selectTab(0);
    QTRY_COMPARE(env.searches(0), 2);
    QCOMPARE(env.lastSearch(0)["filters"].dump(), Json({{"is_deleted", false}}).dump());
    // Brands twice, tab 1 once and tab 3 once make 4; tabs 2 and 4 were not visited and add
    // nothing.
    QCOMPARE(env.allSearches(), 4);

    // Desktop chrome: breadcrumb and refresh, no show-archived or floating add button.
    QVERIFY(screen->breadcrumb()->isVisibleTo(screen));
    QCOMPARE(screen->breadcrumb()->items().size(), 2);
    QCOMPARE(screen->breadcrumb()->items().at(0).label, QStringLiteral("Settings"));
    QCOMPARE(screen->breadcrumb()->items().at(1).label, QStringLiteral("Product Setup"));
    QVERIFY(screen->refreshAction()->rendersContent());
    // isVisibleTo() judges the hidden state up to the screen, so the result does not depend on the
    // window itself being shown.
    QVERIFY(!screen->archivedButton()->isVisibleTo(screen));
    QVERIFY(!screen->addButton()->isVisibleTo(screen));
    QVERIFY(screen->tabBar()->isScrollable());
  }

  // Phone: "Show Archived" reloads the tab with archived records and hides the add button; a
  // tab change turns it off and the new tab lists active records.
  void phoneTabChangeEndsShowArchived() {
    SetupScreenEnv env;
    OverlayTestWindow window(kSetupScreenPhone);
    ProductSetupScreen* screen = openSetupScreen(window, env);
    QVERIFY(!screen->refreshAction()->rendersContent());
    QVERIFY(!screen->breadcrumb()->isVisibleTo(screen));
    QVERIFY(screen->addButton()->isVisibleTo(screen));
    QCOMPARE(screen->addButton()->label(), QStringLiteral("Add Brand"));
    QCOMPARE(screen->archivedButton()->text(), QStringLiteral("Show Archived"));

    QTest::mouseClick(screen->archivedButton(), Qt::LeftButton);
    // The first load and the reload by the button make 2.
    QTRY_COMPARE(env.searches(0), 2);
    QCOMPARE(env.lastSearch(0)["filters"].dump(), Json({{"is_deleted", true}}).dump());
    QCOMPARE(screen->archivedButton()->text(), QStringLiteral("Showing Archived"));
    QVERIFY(!screen->addButton()->isVisibleTo(screen));

    screen->selectTab(2);
    QTRY_COMPARE(env.searches(2), 1);
    QCOMPARE(env.lastSearch(2)["filters"].dump(), Json({{"is_deleted", false}}).dump());
    // The request body alone would not show this: the flag must be off as well, or the next reload
    // could list archived records again.
    QVERIFY(!screen->controller()->showArchived());
    QCOMPARE(screen->archivedButton()->text(), QStringLiteral("Show Archived"));
    QVERIFY(screen->addButton()->isVisibleTo(screen));
    QCOMPARE(screen->addButton()->label(), QStringLiteral("Add Variant Type"));
  }

  // A submitted keyword searches the tab; a tab change empties the field with search mode kept,
  // searches the new tab with "" and drops the keyword from the tab left; a search page left
  // without submitting changes nothing; closing the search searches "".
  void searchModeAcrossTabs() {
    SetupScreenEnv env;
    OverlayTestWindow window(kSetupScreenPhone);
    ProductSetupScreen* screen = openSetupScreen(window, env);
    screen->selectTab(3);
    QTRY_COMPARE(env.searches(3), 1);

    QTest::mouseClick(screen->searchButton(), Qt::LeftButton);
    KeywordSearchScreen* page = nullptr;
    // The inner parentheses let the macro assign and test in one expression, repeated until the
    // page exists.
    QTRY_VERIFY((page = window.window->findChild<KeywordSearchScreen*>()));
    QLineEdit* field = page->field()->lineEdit();
    QVERIFY(field);
    QTest::keyClicks(field, QStringLiteral("kg"));
    QTest::keyClick(field, Qt::Key_Return);
    // One search from visiting the tab, one from the submitted keyword.
    QTRY_COMPARE(env.searches(3), 2);
    QCOMPARE(env.lastSearch(3)["keyword"], Json("kg"));
    QVERIFY(screen->isSearchMode());
    QCOMPARE(screen->searchField()->text(), QStringLiteral("kg"));
    QCOMPARE(screen->searchField()->placeholderText(), QStringLiteral("Search units..."));

    screen->selectTab(4);
    QTRY_COMPARE(env.searches(4), 1);
    QCOMPARE(env.lastSearch(4)["keyword"], Json(""));
    QVERIFY(screen->isSearchMode());
    QCOMPARE(screen->searchField()->text(), QString());
    QCOMPARE(screen->searchField()->placeholderText(), QStringLiteral("Search unit conversion..."));

    screen->selectTab(3);
    // The third units search carries "" although "kg" was the last one submitted here, which shows
    // that leaving the tab dropped it.
    QTRY_COMPARE(env.searches(3), 3);
    QCOMPARE(env.lastSearch(3)["keyword"], Json(""));

    // Opened again and left with Escape: no request, search mode stays.
    const int before = env.allSearches();
    QTest::mouseClick(screen->searchField(), Qt::LeftButton);
    // The page must be visible as well as found, because the Escape key is sent to its field next.
    QTRY_VERIFY((page = window.window->findChild<KeywordSearchScreen*>()) && page->isVisible());
    QTest::keyClick(page->field()->lineEdit(), Qt::Key_Escape);
    // findChild() also finds hidden widgets, so this waits until the page is destroyed and not
    // merely hidden.
    QTRY_VERIFY(!window.window->findChild<KeywordSearchScreen*>());
    QTest::qWait(50);
    QCOMPARE(env.allSearches(), before);
    QVERIFY(screen->isSearchMode());

    QTest::mouseClick(screen->searchButton(), Qt::LeftButton);
    // In search mode the same button closes the search. By now brands were searched once, units
    // three times and conversions once, so the total goes from 5 to 6.
    QTRY_COMPARE(env.allSearches(), before + 1);
    QVERIFY(!screen->isSearchMode());
    QCOMPARE(env.lastSearch(3)["keyword"], Json(""));
  }

  // The table's Status filter alone decides archived mode; the page's reloads (another tab and
  // back, refresh) bring it back to "Active", so active rows never offer the archived actions.
  void statusFilterReturnsToActiveOnReload() {
    SetupScreenEnv env;
    OverlayTestWindow window(kSetupScreenDesktop);
    ProductSetupScreen* screen = openSetupScreen(window, env);
    SetupDesktopTableBase* brands = screen->desktopTable(0);
    QVERIFY(brands);
    // The table may fill a little after the controller stops loading, so the row count is polled.
    QTRY_COMPARE(brands->table()->body()->model()->rowCount(), 1);
    QVERIFY(brands->addButton());
    QCOMPARE(setupRowActionLabels(brands, 0), (QStringList{"Edit", "Delete"}));

    brands->applyFilters(AppFilterValues{{QStringLiteral("status"), QStringLiteral("Archived")}});
    QTRY_COMPARE(env.searches(0), 2);
    QCOMPARE(env.lastSearch(0)["filters"].dump(), Json({{"is_deleted", true}}).dump());
    // The server returns the same row for both filters, without any archived mark. The new actions
    // and the status therefore come from the table's mode and not from the data.
    QTRY_COMPARE(setupRowActionLabels(brands, 0), (QStringList{"Restore", "Permanently Delete"}));
    QCOMPARE(setupStatusCell(brands, 0, 1), QStringLiteral("Archived"));
    QVERIFY(!brands->addButton());
    QCOMPARE(brands->table()->toolbar()->chipsBar()->filters().size(), 1);
    QCOMPARE(brands->table()->toolbar()->chipsBar()->filters().first().label, QStringLiteral("Status: Archived"));

    screen->selectTab(1);
    QTRY_COMPARE(env.searches(1), 1);
    screen->selectTab(0);
    // Counted so far: first load 1, archived filter 2, return to the tab 3.
    QTRY_COMPARE(env.searches(0), 3);
    QCOMPARE(env.lastSearch(0)["filters"].dump(), Json({{"is_deleted", false}}).dump());
    // The filter itself must read "Active" again, not just the request, or the filter and the
    // listed rows would disagree.
    QCOMPARE(brands->filterValues().value(QStringLiteral("status")), std::optional<QString>(QStringLiteral("Active")));
    QTRY_COMPARE(setupRowActionLabels(brands, 0), (QStringList{"Edit", "Delete"}));
    QCOMPARE(setupStatusCell(brands, 0, 1), QStringLiteral("Active"));
    QVERIFY(brands->addButton());

    // The refresh action does the same.
    brands->applyFilters(AppFilterValues{{QStringLiteral("status"), QStringLiteral("Archived")}});
    QTRY_COMPARE(env.searches(0), 4);
    QTest::mouseClick(screen->refreshAction()->button(), Qt::LeftButton);
    QTRY_COMPARE(env.searches(0), 5);
    QCOMPARE(env.lastSearch(0)["filters"].dump(), Json({{"is_deleted", false}}).dump());
    QVERIFY(!brands->isArchived());

    // A removed chip lists active records and shows no chip; "All" likewise.
    brands->applyFilters(AppFilterValues{{QStringLiteral("status"), std::nullopt}});
    // Clearing the status sends a new search even though the table was already listing active
    // records.
    QTRY_COMPARE(env.searches(0), 6);
    QCOMPARE(env.lastSearch(0)["filters"].dump(), Json({{"is_deleted", false}}).dump());
    QTRY_VERIFY(brands->table()->toolbar()->chipsBar()->filters().isEmpty());
    QVERIFY(brands->addButton());
  }

  // From the row menu: "Delete" asks with the trimmed name ("this brand" when blank) and
  // archives; in archived mode "Restore" and "Permanently Delete" ask and act; a cancelled
  // question sends nothing.
  void rowMenuArchiveRestoreAndHardDelete() {
    // The names cover both cases of the question: " Acme " is trimmed to "Acme", and three spaces
    // count as blank. Row 0 is id 5 and row 1 is id 6.
    SetupScreenEnv env(Json::array({Json{{"id", 5}, {"name", " Acme "}}, Json{{"id", 6}, {"name", "   "}}}));
    // Archiving and permanent deletion are both DELETE requests and differ only in the "/hard"
    // ending, so each has its own reply and count.
    env.server.on("DELETE", kSetupScreenBase + "/brands/6").reply(200, Json{{"message", "Brand deleted"}});
    env.server.on("PATCH", kSetupScreenBase + "/brands/5/restore")
        .reply(200, Json{{"data", Json{{"brand", Json{{"id", 5}, {"name", "Acme"}}}}}});
    env.server.on("DELETE", kSetupScreenBase + "/brands/6/hard").reply(200, Json{{"message", "Gone"}});
    OverlayTestWindow window(kSetupScreenDesktop);
    ProductSetupScreen* screen = openSetupScreen(window, env);
    SetupDesktopTableBase* brands = screen->desktopTable(0);
    QTRY_COMPARE(brands->table()->body()->model()->rowCount(), 2);

    // Cancelled: nothing is sent.
    QVERIFY(pickSetupRowAction(window, brands, 1, QStringLiteral("Delete")));
    WarningDialog* dialog = setupOpenDialog(window);
    QVERIFY(dialog);
    QCOMPARE(dialog->findChild<DialogHeader*>()->titleLabel()->text(), QStringLiteral("Delete Brand"));
    QCOMPARE(setupDialogMessage(dialog),
             QStringLiteral("Are you sure you want to delete \"this brand\"? This action cannot be undone."));
    setupAnswer(dialog, false);
    // Leaves time for a wrongly sent request to arrive before the zero is checked.
    QTest::qWait(100);
    QCOMPARE(env.server.hits("DELETE", kSetupScreenBase + "/brands/6"), 0);

    QVERIFY(pickSetupRowAction(window, brands, 1, QStringLiteral("Delete")));
    setupAnswer(setupOpenDialog(window), true);
    QTRY_COMPARE(env.server.hits("DELETE", kSetupScreenBase + "/brands/6"), 1);
    // The row leaves the table without a reload, as the next search count shows: first load plus
    // archived filter is 2.
    QTRY_COMPARE(brands->table()->body()->model()->rowCount(), 1);

    brands->applyFilters(AppFilterValues{{QStringLiteral("status"), QStringLiteral("Archived")}});
    QTRY_COMPARE(env.searches(0), 2);
    // Both rows are back because the fake server keeps no state and answers each search with the
    // same two.
    QTRY_COMPARE(brands->table()->body()->model()->rowCount(), 2);
    QVERIFY(pickSetupRowAction(window, brands, 0, QStringLiteral("Restore")));
    dialog = setupOpenDialog(window);
    QCOMPARE(dialog->findChild<DialogHeader*>()->titleLabel()->text(), QStringLiteral("Restore Brand"));
    QCOMPARE(setupDialogMessage(dialog), QStringLiteral("Restore \"Acme\"?"));
    setupAnswer(dialog, true);
    QTRY_COMPARE(env.server.hits("PATCH", kSetupScreenBase + "/brands/5/restore"), 1);
    // With id 5 removed, id 6 moves up to row 0, which is why the next step picks row 0 and
    // expects the request for brand 6.
    QTRY_COMPARE(brands->table()->body()->model()->rowCount(), 1);
    QVERIFY(env.messages.contains(QStringLiteral("Brand restored")));

    QVERIFY(pickSetupRowAction(window, brands, 0, QStringLiteral("Permanently Delete")));
    dialog = setupOpenDialog(window);
    QVERIFY(dialog);
    setupAnswer(dialog, true);
    QTRY_COMPARE(env.server.hits("DELETE", kSetupScreenBase + "/brands/6/hard"), 1);
    QTRY_COMPARE(brands->table()->body()->model()->rowCount(), 0);
    // The server's own message was "Gone", so this text comes from the application.
    QVERIFY(env.messages.contains(QStringLiteral("Brand deleted permanently")));
  }

  // Phone add button: a form left without saving reloads nothing; a saved brand is posted and
  // the tab reloads.
  void phoneAddReloadsOnlyAfterASave() {
    SetupScreenEnv env;
    env.server.on("POST", kSetupScreenBase + "/brands")
        .reply(200, Json{{"message", "Brand created"}, {"data", Json{{"brand", Json{{"id", 9}, {"name", "Acme"}}}}}});
    OverlayTestWindow window(kSetupScreenPhone);
    ProductSetupScreen* screen = openSetupScreen(window, env);

    QTest::mouseClick(screen->addButton(), Qt::LeftButton);
    BrandFormDialog* form = nullptr;
    QTRY_VERIFY((form = window.window->findChild<BrandFormDialog*>()));
    escape();
    // Waiting until the form is destroyed also keeps the next findChild() from returning this old
    // one.
    QTRY_VERIFY(!window.window->findChild<BrandFormDialog*>());
    QTest::qWait(100);
    // Still only the first load, so cancelling reloaded nothing.
    QCOMPARE(env.allSearches(), 1);

    QTest::mouseClick(screen->addButton(), Qt::LeftButton);
    QTRY_VERIFY((form = window.window->findChild<BrandFormDialog*>()) && form->isVisible());
    QTest::keyClicks(form->field(0)->lineEdit(), QStringLiteral("Acme"));
    form->submit();
    QTRY_COMPARE(env.server.hits("POST", kSetupScreenBase + "/brands"), 1);
    Json posted;
    for (const RecordedRequest& sent : env.server.requests())
      if (sent.method == "POST" && sent.path == kSetupScreenBase + "/brands") posted = sent.json();
    // The untouched tagline is sent as null, not as an empty string or left out.
    QCOMPARE(posted.dump(), Json({{"name", "Acme"}, {"tagline", nullptr}}).dump());
    QTRY_VERIFY(env.searches(0) >= 2);
    QCOMPARE(env.lastSearch(0)["filters"].dump(), Json({{"is_deleted", false}}).dump());
  }

  // Without units held, the conversion form waits for page 1 of the active units; with units
  // held it opens at once.
  void conversionFormPreloadsUnits() {
    SetupScreenEnv env;
    OverlayTestWindow window(kSetupScreenDesktop);
    ProductSetupScreen* screen = openSetupScreen(window, env);
    // Slows the units reply to 300 ms, so that the time between the click and the form can be
    // observed.
    env.server.on("POST", setupScreenSearchPath(3))
        .delay(std::chrono::milliseconds(300))
        .reply(200, setupScreenPage(Json::array({Json{{"id", 1}, {"name", "Kilogram"}, {"abbreviation", "kg"}}})));
    screen->selectTab(4);
    QTRY_COMPARE(env.searches(4), 1);
    SetupDesktopTableBase* conversions = nullptr;
    // The null check comes first, so the button is only asked for once the table exists.
    QTRY_VERIFY((conversions = screen->desktopTable(4)) && conversions->addButton());
    QCOMPARE(conversions->addButton()->label(), QStringLiteral("Add Conversion"));
    // The precondition for the waiting case: the units tab was not visited, so the controller
    // holds none.
    QVERIFY(screen->controller()->unitsList().items().isEmpty());

    QTest::mouseClick(conversions->addButton(), Qt::LeftButton);
    // The click searches units although the conversions tab is the one shown.
    QTRY_COMPARE(env.searches(3), 1);
    QCOMPARE(env.lastSearch(3)["filters"].dump(), Json({{"is_deleted", false}}).dump());
    QTest::qWait(100);
    // About 100 ms after the request, well within the 300 ms delay, the form must not be open yet.
    QVERIFY(!window.window->findChild<UnitConversionFormDialog*>());
    QTRY_VERIFY(window.window->findChild<UnitConversionFormDialog*>());
    QCOMPARE(screen->controller()->unitsList().items().size(), 1);
    escape();
    QTRY_VERIFY(!window.window->findChild<UnitConversionFormDialog*>());

    QTest::mouseClick(conversions->addButton(), Qt::LeftButton);
    QTRY_VERIFY(window.window->findChild<UnitConversionFormDialog*>());
    // The count stays at 1: the unit held from the first opening is used again without a request.
    QCOMPARE(env.searches(3), 1);
  }

  // The search box waits the table's 400 ms and then the tab's own 400 ms; Enter within that
  // time searches the whole text at once and nothing older follows.
  void tableSearchWaitsAndEnterOvertakes() {
    SetupScreenEnv env;
    OverlayTestWindow window(kSetupScreenDesktop);
    ProductSetupScreen* screen = openSetupScreen(window, env);
    SetupDesktopTableBase* brands = screen->desktopTable(0);
    QLineEdit* box = brands->table()->searchInput();

    QElapsedTimer clock;
    // Started before the first key, so the measured time covers both waits in full.
    clock.start();
    QTest::keyClicks(box, QStringLiteral(" ac "));
    QTRY_COMPARE_WITH_TIMEOUT(env.searches(0), 2, 3000);
    // Two waits of 400 ms make 800. Qt's default coarse timers may fire up to 5% early, which
    // gives 760, so the limit is 750.
    QVERIFY2(clock.elapsed() >= 750, qPrintable(QString::number(clock.elapsed())));
    // The spaces typed around "ac" are trimmed before the search.
    QCOMPARE(env.lastSearch(0)["keyword"], Json("ac"));

    box->clear();
    QTest::keyClicks(box, QStringLiteral("ab"));
    // After 550 ms the first 400 ms wait is over and the second has run for about 150, so some 250
    // ms remain in which Enter can overtake it.
    QTest::qWait(550);  // the table has reported "ab"; the tab's own wait runs
    QTest::keyClicks(box, QStringLiteral("c"));
    QTest::keyClick(box, Qt::Key_Return);
    // Just one more search is sent: neither the cleared box nor "ab" reached the server.
    QTRY_COMPARE(env.searches(0), 3);
    QCOMPARE(env.lastSearch(0)["keyword"], Json("abc"));
    // Longer than both waits together (800 ms), so a leftover search for older text would have
    // been sent by now.
    QTest::qWait(1000);
    QCOMPARE(env.searches(0), 3);
  }
};

// The class uses Q_OBJECT inside a .cpp file, so the .moc include must follow the class definition
// for its slots to be found.
TAVORO_TEST_MAIN(TstProductSetupScreen)
#include "tst_product_setup_screen.moc"
