// The phone lists of the reference data against the fake backend: each kind's painted cards as
// their model rows say (title, subtitle, badge, identifier and accessible name, who may be
// removed, the menu), the states around them (a failed
// first page with "Retry" on the phone and in the desktop table), the remove / restore /
// permanent delete flows with their dialogs, the conversion actions, load more near the end,
// pull to refresh in the current mode, and an edit's record applied.
#include <QAbstractButton>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QScrollBar>
#include <QtTest>

#include "screens/admin/settings/product_setup/product_setup_controller.h"
#include "screens/admin/settings/product_setup/setup_forms.h"
#include "screens/admin/settings/product_setup/widgets/setup_card_delegate.h"
#include "screens/admin/settings/product_setup/widgets/setup_item_card.h"
#include "screens/admin/settings/product_setup/widgets/setup_desktop_tables.h"
#include "screens/admin/settings/product_setup/widgets/setup_phone_lists.h"
#include "setup_widgets_test_env.h"
#include "test_registry.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/forms/form_input.h"

using namespace tavoro;
using namespace tavoro::test;

namespace {

// A view without a model gives an invalid index. The helpers below read through index.model(), so
// call them only for a row that exists, after waiting for cardCount().
QModelIndex setupPhoneIndex(SetupKindTab& tab, int row) {
  QAbstractItemModel* model = tab.listView()->model();
  return model ? model->index(row, 0) : QModelIndex();
}

// A row's painted button zones, in the row's coordinates.
QVariantMap setupPhoneZones(SetupKindTab& tab, int row) {
  // The zones role is found by its name in roleNames(), so the tests don't depend on its number.
  // QHash::key() gives 0 for a name it doesn't hold, which is Qt::DisplayRole.
  const QModelIndex index = setupPhoneIndex(tab, row);
  const QHash<int, QByteArray> names = index.model()->roleNames();
  return index.data(names.key(QByteArrayLiteral("zones"))).toMap();
}

// One card row as "identifier|title|subtitle|badge|remove|menu values", read from its model row;
// the identifier is the automation role's, and the accessible name starts with the title.
QString setupPhoneCardText(SetupKindTab& tab, int row) {
  const QModelIndex index = setupPhoneIndex(tab, row);
  const SetupItemCardOptions o = SetupCardDelegate::optionsOf(index);
  // A mismatch returns a sentence in place of the card's text, so the caller's QCOMARE fails with
  // the cause printed next to the expected card.
  if (!index.data(Qt::AccessibleTextRole).toString().startsWith(o.title)) return QStringLiteral("accessible name differs");
  if (index.data(ListRoles::automationId).toString() != o.identifier) return QStringLiteral("automation id differs");
  QStringList values;
  for (const SetupCardMenuEntry& entry : setupCardMenuEntries(o)) values << entry.value;
  const QVariantMap zones = setupPhoneZones(tab, row);
  // The menu zone must be painted exactly when the card has menu entries. A button without entries
  // and entries without a button both fail here.
  if (zones.contains(QStringLiteral("menu")) != !values.isEmpty()) return QStringLiteral("menu zone differs");
  // Empty parts keep their place between the bars. "brand_row||||remove|" is an identifier, no
  // title, no subtitle, no badge, a remove button and no menu entries.
  return QStringList{o.identifier, o.title, o.subtitle.value_or(QString()), o.badge.value_or(QString()),
                     zones.contains(QStringLiteral("remove")) ? QStringLiteral("remove") : QString(),
                     values.join(QLatin1Char(','))}
      .join(QLatin1Char('|'));
}

// Builds the list anew on each call, so QTRY_COMPARE can poll it until the cards of a running load
// have arrived.
QStringList setupPhoneCardTexts(SetupKindTab& tab) {
  QStringList texts;
  for (int row = 0; row < tab.cardCount(); ++row) texts << setupPhoneCardText(tab, row);
  return texts;
}

// Clicks a card row in its zone ("remove", "menu") or, without one, at `at` in the card.
void setupPhoneClick(SetupKindTab& tab, int row, const QString& zone, QPoint at = QPoint(60, 20)) {
  // The order matters: scrollTo() may move the row, so its rectangle is read afterwards.
  // visualRect() is in viewport coordinates and the zones are relative to the row, hence the added
  // topLeft() and the click on the viewport rather than the view.
  QListView* view = tab.listView();
  const QModelIndex index = setupPhoneIndex(tab, row);
  view->scrollTo(index);
  const QRect item = view->visualRect(index);
  // An empty zone name means the card's body. The point is then counted from inside the card's
  // insets, so the default (60, 20) lies on the card and not in the gap around it.
  const QPoint point = zone.isEmpty()
                           ? item.topLeft() + QPoint(SetupCardLayout::insetX, SetupCardLayout::insetTop) + at
                           : item.topLeft() + setupPhoneZones(tab, row).value(zone).toRect().center();
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, point);
}

// Loads the tab's kind through the controller as the page does.
void setupPhoneLoad(ProductSetupController& controller, ProductSetupKind kind, QObject* context) {
  // The enum value doubles as the controller's tab index. Other tests pass that index as a bare
  // number: 0 for brands, 1 for categories, 4 for unit conversions.
  awaitTask(controller.reloadTab(context, static_cast<int>(kind)));
}

QStringList setupDialogTexts(OverlayRoute* route) { return setupTextsUnder(route); }

QStringList setupToastTexts() {
  // Reads the toast history rather than what is on screen, so a toast that has already gone still
  // counts.
  QStringList texts;
  for (const Toaster::Toast& toast : Toaster::history()) texts << toast.message;
  return texts;
}

// The route must be open and hold its submit button, as the search result is used unchecked.
// Callers wait for topRoute() first.
void setupPressConfirm(OverlayRoute* route) {
  QTest::mouseClick(route->findChild<QAbstractButton*>(QStringLiteral("form_submit")), Qt::LeftButton);
}


}  // namespace

// Drives the real tabs and controller against scripted HTTP replies, one private slot per
// behaviour. Each test declares the environment, then the controller, then the window that parents
// the tab. Locals are destroyed in reverse, so the tab goes before the controller it points to,
// and the fake server goes last; keep that order in new tests. Loads finish asynchronously, so
// results are polled with QTRY macros, while settle() comes before checks that something did not
// happen.
class TstSetupPhoneLists : public QObject {
  Q_OBJECT

 private slots:
  // Every kind's cards as the member table says.
  void cardsPerKind_data() {
    // Qt Test runs cardsPerKind() once for each row added here, and QFETCH finds the columns by
    // these names and types.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("piece");
    QTest::addColumn<QString>("rows");  // JSON array
    QTest::addColumn<QStringList>("cards");
    // The second brand has only an id: its title is empty and its identifier shrinks to the bare
    // prefix, without a trailing underscore.
    QTest::newRow("brands") << int(ProductSetupKind::brands) << QByteArray("/brands")
                            << R"([{"id":1,"name":"Acme Co.","tagline":"Best"},{"id":2}])"
                            << QStringList{"brand_row_acme_co|Acme Co.|Best||remove|", "brand_row||||remove|"};
    // The description "Grains" is sent but must not show up: a category's card has no subtitle.
    QTest::newRow("categories") << int(ProductSetupKind::categories) << QByteArray("/categories")
                                << R"([{"id":1,"name":"Rice","description":"Grains"}])"
                                << QStringList{"category_row_rice|Rice|||remove|"};
    // A default type has neither a remove button nor a menu. The subtitle joins the default value
    // and the description with a dot, and a blank description is dropped with its separator: " "
    // leaves "Default value: M". With neither value, as for "Fit", there is no subtitle.
    QTest::newRow("variant types")
        << int(ProductSetupKind::variantTypes) << QByteArray("/variant-types")
        << R"([{"id":1,"name":"Size","default_value":"M","description":" ","is_default":true},
               {"id":2,"name":"Color","default_value":"Red","description":"Paint"},{"id":3,"name":"Fit"}])"
        << QStringList{"variant_type_row_size|Size|Default value: M|Default||",
                       "variant_type_row_color|Color|Default value: Red · Paint||remove|set_default",
                       "variant_type_row_fit|Fit|||remove|set_default"};
    // The badge holds the abbreviation here, so the default unit is told apart only by its missing
    // remove button. Units have no menu entries in this mode.
    QTest::newRow("units") << int(ProductSetupKind::units) << QByteArray("/units")
                           << R"([{"id":1,"name":"Piece","abbreviation":"pcs","is_default":true},
                                  {"id":2,"name":"Kilogram","abbreviation":"kg"}])"
                           << QStringList{"unit_row_piece|Piece||pcs||", "unit_row_kilogram|Kilogram||kg|remove|"};
    // Whole quantities print without decimals and others with two: 12 stays "12", 2.5 becomes
    // "2.50", or "2_50" in the identifier. The title uses abbreviations and the subtitle names.
    // The second row has no target unit, so its title ends in "?", its identifier leaves the unit
    // out and its subtitle is a bare arrow. The menu offers "remove" once applied to all and
    // "apply" before.
    QTest::newRow("conversions")
        << int(ProductSetupKind::unitConversions) << QByteArray("/unit-conversions")
        << R"([{"id":1,"conversion_quantity":12,"applied_to_all":true,
                "unit":{"id":1,"name":"Box","abbreviation":"box"},"conversion_unit":{"id":2,"name":"Piece","abbreviation":"pc"}},
               {"id":2,"conversion_quantity":2.5,"unit":{"id":3,"abbreviation":"kg"}}])"
        << QStringList{"conversion_row_1_box_12_pc|1 box = 12 pc|Box → Piece|All Variants|remove|remove",
                       "conversion_row_1_kg_2_50|1 kg = 2.50 ?| → ||remove|apply"};
  }
  void cardsPerKind() {
    QFETCH(int, kind);
    QFETCH(QByteArray, piece);
    QFETCH(QString, rows);
    QFETCH(QStringList, cards);
    SetupWidgetsEnv env;
    // Every search for the kind gets these same rows, whatever its filters, so the archived mode
    // below shows the same records again.
    env.server->on("POST", setupPath(piece.constData()) + "/search")
        .reply(200, setupPageReply(Json::parse(rows.toStdString())));
    ProductSetupController controller;
    SetupKindTab* tab = nullptr;
    OverlayTestWindow w({390, 844});
    // There is no default branch, so a kind added to the data needs its own case here, or tab
    // stays null and the next lines dereference it.
    switch (ProductSetupKind(kind)) {
      case ProductSetupKind::brands: tab = new BrandsTab(&controller, w.window.get()); break;
      case ProductSetupKind::categories: tab = new CategoriesTab(&controller, w.window.get()); break;
      case ProductSetupKind::variantTypes: tab = new VariantTypesTab(&controller, w.window.get()); break;
      case ProductSetupKind::units: tab = new UnitsTab(&controller, w.window.get()); break;
      case ProductSetupKind::unitConversions: tab = new UnitConversionsTab(&controller, w.window.get()); break;
    }
    w.window->layout()->addWidget(tab);
    setupPhoneLoad(controller, ProductSetupKind(kind), tab);
    QTRY_COMPARE(setupPhoneCardTexts(*tab), cards);
    QVERIFY(!tab->showsLoadMore());
    QVERIFY(tab->cardAt(0).showStatus);
    // Every card fits a 390 px phone inside the list's insets.
    for (int row = 0; row < tab->cardCount(); ++row) {
      // The layout is measured with the view's own font, since text width decides the minimum. A
      // card may need at most 390 - 32 = 358 px, and a failure names the card and its width.
      const SetupItemCardOptions options = tab->cardAt(row);
      const int needed = SetupCardLayout::of(options, 390, tab->listView()->font()).minimumWidth;
      QVERIFY2(needed <= 390 - 32, qPrintable(options.identifier + " " + QString::number(needed)));
    }

    // Archived mode: restore and permanent delete only, no remove, no tap.
    controller.toggleShowArchived(tab, kind);
    // The rows are the same in both modes, so the archived flag on the first card is what shows
    // that the switch has reached the view.
    QTRY_VERIFY(!controller.listOf<Brand>().isLoading() && tab->cardCount() > 0 && tab->cardAt(0).isArchived);
    for (int row = 0; row < tab->cardCount(); ++row) {
      QVERIFY(!setupPhoneZones(*tab, row).contains(QStringLiteral("remove")));
      QVERIFY(!tab->cardAt(row).onTap);
      // Two entries for each row, even for the default variant type and default unit, which have
      // no menu at all while active.
      QCOMPARE(setupCardMenuEntries(tab->cardAt(row)).size(), 2);
    }
  }

  // The skeleton while the first page loads, the empty texts per mode, the load-more row while a
  // next page exists, and a scroll near the end asking for it once.
  void statesAndLoadMore() {
    SetupWidgetsEnv env;
    // The delay holds the first page back long enough for the skeleton to be seen; an immediate
    // reply could replace it before the first poll.
    env.server->on("POST", setupPath("/brands/search"))
        .reply(200, setupPageReply(Json::array()))
        .delay(std::chrono::milliseconds(200));
    ProductSetupController controller;
    OverlayTestWindow w({390, 844});
    auto* tab = new BrandsTab(&controller, w.window.get());
    w.window->layout()->addWidget(tab);
    // The load is started without waiting for it, because the skeleton exists only while it runs.
    // first.finished then marks its end.
    TaskOutcome<void> first;
    auto runner = captureTask(controller.loadBrands(tab), &first);
    QTRY_VERIFY(tab->showsLoading());
    QTRY_VERIFY(first.finished);
    QTRY_VERIFY(tab->showsEmpty());
    QCOMPARE(tab->emptyText(), QStringLiteral("No brands found"));
    controller.toggleShowArchived(tab, 0);
    QTRY_COMPARE(tab->emptyText(), QStringLiteral("No archived brands found"));
    controller.resetShowArchived();

    Json rows = Json::array();
    for (int i = 1; i <= 20; ++i) rows.push_back(Json{{"id", i}, {"name", "Brand " + std::to_string(i)}});
    // These two rules match on the page in the request body, so page 1 and page 2 get different
    // rows. Page 1 of 2 is what makes the load-more row appear.
    env.server->on("POST", setupPath("/brands/search"), Json{{"page", 1}}).reply(200, setupPageReply(rows, 1, 2));
    // While this reply is held back, the second scroll below arrives with page 2 still under way.
    env.server->on("POST", setupPath("/brands/search"), Json{{"page", 2}})
        .reply(200, setupPageReply(Json::array({Json{{"id", 21}, {"name", "Last"}}}), 2, 2))
        .delay(std::chrono::milliseconds(150));
    awaitTask(controller.loadBrands(tab));
    QTRY_COMPARE(tab->cardCount(), 20);
    QVERIFY(tab->showsLoadMore());
    // Forgets the requests of the loads above, so the counts below cover only what scrolling
    // causes.
    env.server->clearRequests();
    QScrollBar* bar = tab->listView()->verticalScrollBar();
    // The list must be able to scroll further than the trigger distance. Otherwise its top would
    // already count as near the end and the check outside the zone would mean nothing.
    QTRY_VERIFY(bar->maximum() > SetupKindTab::loadMoreDistance);
    // This stops 50 px short of the trigger zone. settle() then gives a wrongly sent request the
    // chance to show before the check that there is none.
    bar->setValue(bar->maximum() - SetupKindTab::loadMoreDistance - 50);
    settle();
    QVERIFY(env.server->requests().isEmpty());
    // The first move lands 10 px inside the zone and asks for page 2. The second goes to the very
    // end while that request is pending and must not ask again, which the count of 1 below proves.
    bar->setValue(bar->maximum() - SetupKindTab::loadMoreDistance + 10);
    bar->setValue(bar->maximum());
    QTRY_COMPARE(tab->cardCount(), 21);
    QCOMPARE(env.sent("POST", setupPath("/brands/search")).size(), 1);
    QVERIFY(!tab->showsLoadMore());
  }

  // A failed first page is no empty list: the cards' place shows the failure with "Retry" (the
  // phone, a server error) and so does the desktop table (an unreadable page, which is also
  // toasted); "Retry" asks again and shows what comes.
  void failedFirstPageShowsRetry() {
    {
      SetupWidgetsEnv env;
      env.server->on("POST", setupPath("/brands/search")).reply(500, Json{{"message", "Brands down"}});
      ProductSetupController controller;
      OverlayTestWindow w({390, 844});
      auto* tab = new BrandsTab(&controller, w.window.get());
      w.window->layout()->addWidget(tab);
      setupPhoneLoad(controller, ProductSetupKind::brands, tab);
      QTRY_VERIFY(tab->showsError());
      QVERIFY(!tab->showsEmpty());
      QCOMPARE(tab->errorText(), QStringLiteral("Brands down"));
      QVERIFY(setupToastTexts().contains(QStringLiteral("Brands down")));
      // The same path now answers with a row, so the retry button gets a good page where the first
      // load got the 500.
      env.server->on("POST", setupPath("/brands/search"))
          .reply(200, setupPageReply(Json::array({Json{{"id", 1}, {"name", "Acme"}}})));
      auto* retry = tab->findChild<QAbstractButton*>(QStringLiteral("details_retry"));
      QVERIFY(retry);
      QTest::mouseClick(retry, Qt::LeftButton);
      QTRY_COMPARE(tab->cardCount(), 1);
      QVERIFY(!tab->showsError());
      // One request for the failed load and one for the retry: the tab does not try again by
      // itself.
      QCOMPARE(env.sent("POST", setupPath("/brands/search")).size(), 2);
    }
    {
      SetupWidgetsEnv env;
      // The status is 200 but "data" is a string instead of a page, so the failure comes from
      // reading the reply and not from HTTP.
      env.server->on("POST", setupPath("/categories/search")).reply(200, Json{{"data", "page"}});
      ProductSetupController controller;
      OverlayTestWindow w({1366, 768});
      auto* tab = new CategoriesTab(&controller, w.window.get());
      tab->setDesktopFactory([](ProductSetupController* c, QWidget* parent) {
        return makeSetupDesktopTable(c, ProductSetupKind::categories, parent);
      });
      w.window->layout()->addWidget(tab);
      // The table has to be the visible body before the load starts, as it is the table's error
      // state that is under test here.
      QTRY_VERIFY(tab->desktopBody() && tab->desktopBody()->isVisible());
      setupPhoneLoad(controller, ProductSetupKind::categories, tab);
      QWidget* error = nullptr;
      // The lookup sits inside the macro so that each poll repeats it; the error widget appears
      // only after the reply has been handled. The pointer found is used for the button below.
      QTRY_VERIFY((error = tab->desktopBody()->findChild<QWidget*>(QStringLiteral("datatable_error_state"))) != nullptr);
      const QString unreadable = QStringLiteral("The list could not be read. Please try again.");
      QVERIFY(setupTextsUnder(error).contains(unreadable));
      QVERIFY(setupToastTexts().contains(unreadable));
      env.server->on("POST", setupPath("/categories/search"))
          .reply(200, setupPageReply(Json::array({Json{{"id", 1}, {"name", "Rice"}}})));
      QTest::mouseClick(error->findChild<QAbstractButton*>(QStringLiteral("details_retry")), Qt::LeftButton);
      QTRY_COMPARE(controller.categories().size(), 1);
      // The last request is the one the retry button sent. It must still carry the filter for
      // active records.
      const Json body = env.sent("POST", setupPath("/categories/search")).last().json();
      SETUP_COMPARE_JSON(body["filters"], Json({{"is_deleted", false}}));
    }
  }

  // With desktop chrome the table stands in for the cards: none is built (not even the loading
  // skeleton, which would size the page), and a window narrowed to a phone shows the cards of the
  // list as it is then; widened again, the cards go.
  void desktopTableStandsInForTheCards() {
    SetupWidgetsEnv env;
    env.server->on("POST", setupPath("/brands/search"))
        .reply(200, setupPageReply(Json::array({Json{{"id", 1}, {"name", "Acme"}}, Json{{"id", 2}, {"name", "Orvel"}}})))
        .delay(std::chrono::milliseconds(150));
    ProductSetupController controller;
    OverlayTestWindow w({1366, 768});
    auto* tab = new BrandsTab(&controller, w.window.get());
    tab->setDesktopFactory([](ProductSetupController* c, QWidget* parent) {
      return makeSetupDesktopTable(c, ProductSetupKind::brands, parent);
    });
    w.window->layout()->addWidget(tab);
    QTRY_VERIFY(tab->desktopBody() && tab->desktopBody()->isVisible());
    TaskOutcome<void> load;
    auto runner = captureTask(controller.loadBrands(tab), &load);
    // Waiting until the controller reports loading gives the skeleton check its worth: before the
    // load starts, showsLoading() would be false anyway.
    QTRY_VERIFY(controller.brandsLoading());
    settle();
    QVERIFY(!tab->showsLoading());
    QTRY_VERIFY(load.finished);
    // Leaves time for cards that would be built late. The list holds two brands by now, so a count
    // of 0 means that no cards were built and not that there is no data.
    settle();
    QVERIFY(tab->cardCount() == 0);

    // The test asks for no load between the resizes: the two cards come from the list the
    // controller already holds.
    w.window->resize(390, 844);
    QTRY_COMPARE(tab->cardCount(), 2);
    QCOMPARE(tab->cardAt(1).title, QStringLiteral("Orvel"));
    w.window->resize(1366, 768);
    QTRY_VERIFY(tab->desktopBody()->isVisible());
    QVERIFY(tab->cardCount() == 0);
  }

  // Pull to refresh reloads page 1 in the mode the cards show; the cards stay offering restore.
  void refreshKeepsTheMode() {
    SetupWidgetsEnv env;
    env.server->on("POST", setupPath("/categories/search"))
        .reply(200, setupPageReply(Json::array({Json{{"id", 1}, {"name", "Rice"}}})));
    ProductSetupController controller;
    OverlayTestWindow w({390, 844});
    auto* tab = new CategoriesTab(&controller, w.window.get());
    w.window->layout()->addWidget(tab);
    // No load comes before this, so switching the mode is also what fetches the first page.
    controller.toggleShowArchived(tab, 1);
    QTRY_COMPARE(tab->cardCount(), 1);
    env.server->clearRequests();
    // A drag down from the top.
    QWidget* viewport = tab->listView()->viewport();
    // Press and release 190 px apart with no move events between them: the release position alone
    // must be enough to count as a pull.
    QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(100, 10));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(100, 200));
    QTRY_COMPARE(env.sent("POST", setupPath("/categories/search")).size(), 1);
    const Json body = env.sent("POST", setupPath("/categories/search")).first().json();
    // A refresh starts over at page 1, and the filter below shows that it stays in the archive.
    SETUP_COMPARE_JSON(body["page"], Json(1));
    SETUP_COMPARE_JSON(body["filters"], Json({{"is_deleted", true}}));
    QTRY_COMPARE(tab->cardCount(), 1);
    // Four bars in a row stand for no subtitle, no badge and no remove button; only the two
    // archive actions are left.
    QCOMPARE(setupPhoneCardText(*tab, 0), QStringLiteral("category_row_rice|Rice||||restore,permanent_delete"));
  }

  // Remove asks under "Delete Variant type" naming the kind, then archives and drops the card;
  // Cancel does nothing.
  void removeFlow() {
    SetupWidgetsEnv env;
    env.server->on("POST", setupPath("/variant-types/search"))
        .reply(200, setupPageReply(Json::array({Json{{"id", 2}, {"name", "Color"}}, Json{{"id", 3}, {"name", "Fit"}}})));
    // Only id 2 can be deleted, which is "Color", the card in row 0 that both clicks below aim at.
    env.server->on("DELETE", setupPath("/variant-types/2")).reply(200, Json{{"message", "Archived"}});
    ProductSetupController controller;
    OverlayTestWindow w({390, 844});
    auto* tab = new VariantTypesTab(&controller, w.window.get());
    w.window->layout()->addWidget(tab);
    setupPhoneLoad(controller, ProductSetupKind::variantTypes, tab);
    QTRY_COMPARE(tab->cardCount(), 2);

    setupPhoneClick(*tab, 0, QStringLiteral("remove"));
    QTRY_VERIFY(w.topRoute());
    QStringList texts = setupDialogTexts(w.topRoute());
    QVERIFY2(texts.contains(QStringLiteral("Delete Variant type")), qPrintable(texts.join("|")));
    QVERIFY(texts.contains(QStringLiteral("Are you sure you want to delete this variant type? This can be reversed.")));
    QTest::mouseClick(w.topRoute()->findChild<QAbstractButton*>(QStringLiteral("dialog_secondary")), Qt::LeftButton);
    QTRY_VERIFY(!w.topRoute());
    // The dialog has closed, but a request could still follow; events are processed before the
    // check that none was sent.
    settle();
    QVERIFY(env.sent("DELETE", setupPath("/variant-types/2")).isEmpty());

    setupPhoneClick(*tab, 0, QStringLiteral("remove"));
    QTRY_VERIFY(w.topRoute());
    setupPressConfirm(w.topRoute());
    QTRY_COMPARE(env.sent("DELETE", setupPath("/variant-types/2")).size(), 1);
    // The search rule still lists both types, so a fresh fetch would bring two cards. The single
    // one left shows that the card was dropped from the local list.
    QTRY_COMPARE(tab->cardCount(), 1);
    QCOMPARE(tab->cardAt(0).title, QStringLiteral("Fit"));
  }

  // Archived conversions: "Restore the conversion …" then PATCH restore; permanent delete names
  // the kind and the label.
  void restoreAndPermanentDeleteFlows() {
    SetupWidgetsEnv env;
    // The units have abbreviations and no names, which is enough for the label "1 box = 12 pc"
    // quoted in both dialogs.
    const Json conversion{{"id", 4}, {"conversion_quantity", 12},
                          {"unit", Json{{"id", 1}, {"abbreviation", "box"}}},
                          {"conversion_unit", Json{{"id", 2}, {"abbreviation", "pc"}}}};
    env.server->on("POST", setupPath("/unit-conversions/search")).reply(200, setupPageReply(Json::array({conversion})));
    env.server->on("PATCH", setupPath("/unit-conversions/4/restore"))
        .reply(200, Json{{"data", Json{{"unit_conversion", conversion}}}});
    env.server->on("DELETE", setupPath("/unit-conversions/4/hard")).reply(200, Json{{"message", "Gone"}});
    ProductSetupController controller;
    OverlayTestWindow w({390, 844});
    auto* tab = new UnitConversionsTab(&controller, w.window.get());
    w.window->layout()->addWidget(tab);
    controller.toggleShowArchived(tab, 4);
    QTRY_COMPARE(tab->cardCount(), 1);

    // The action waits for the dialog's answer, so awaiting it here would hold up the test before
    // it could press confirm. It runs detached and the test goes on to the dialog.
    runDetached(tab->runCardAction(0, QStringLiteral("restore")), QStringLiteral("test"));
    QTRY_VERIFY(w.topRoute());
    QStringList texts = setupDialogTexts(w.topRoute());
    QVERIFY2(texts.contains(QStringLiteral("Restore Unit Conversion")), qPrintable(texts.join("|")));
    QVERIFY(texts.contains(QStringLiteral("Restore the conversion \"1 box = 12 pc\"?")));
    setupPressConfirm(w.topRoute());
    QTRY_COMPARE(env.sent("PATCH", setupPath("/unit-conversions/4/restore")).size(), 1);
    // Restore sends no body; the id in the path says it all. This reads the latest request, so it
    // expects the PATCH to be the last one sent.
    QVERIFY(env.server->lastRequest().body.isEmpty());
    QTRY_VERIFY(tab->cardCount() == 0);

    // The fake server still lists the record as archived, so a reload brings the card back for the
    // second flow.
    awaitTask(controller.reloadTab(tab, 4));
    QTRY_COMPARE(tab->cardCount(), 1);
    runDetached(tab->runCardAction(0, QStringLiteral("permanent_delete")), QStringLiteral("test"));
    QTRY_VERIFY(w.topRoute());
    texts = setupDialogTexts(w.topRoute());
    QVERIFY(texts.contains(QStringLiteral("Permanently delete the unit conversion \"1 box = 12 pc\"? This removes it "
                                          "for good and cannot be undone. It stays in the archive if you leave it.")));
    setupPressConfirm(w.topRoute());
    QTRY_COMPARE(env.sent("DELETE", setupPath("/unit-conversions/4/hard")).size(), 1);
    QTRY_VERIFY(tab->cardCount() == 0);
  }

  // The painted menu button opens the card's menu, whose entry runs the action (and the card's
  // row shows its result); a drag down that ends on another card refreshes and opens nothing; a
  // menu entry does not start twice while it runs.
  void menuZoneAndPullOnPaintedRows() {
    SetupWidgetsEnv env;
    env.server->on("POST", setupPath("/variant-types/search"))
        .reply(200, setupPageReply(Json::array({Json{{"id", 1}, {"name", "Size"}, {"is_default", true}},
                                                Json{{"id", 2}, {"name", "Color"}}})));
    // The reply is delayed so that the action is still running when the test starts it a second
    // time below.
    env.server->on("PATCH", setupPath("/variant-types/2/set-default"))
        .reply(200, Json{{"data", Json{{"variant_type", Json{{"id", 2}, {"name", "Color"}, {"is_default", true}}}}}})
        .delay(std::chrono::milliseconds(150));
    ProductSetupController controller;
    OverlayTestWindow w({390, 844});
    auto* tab = new VariantTypesTab(&controller, w.window.get());
    w.window->layout()->addWidget(tab);
    setupPhoneLoad(controller, ProductSetupKind::variantTypes, tab);
    QTRY_COMPARE(tab->cardCount(), 2);

    // A QPointer turns null when the menu is deleted, so it never dangles. It is filled by the
    // signal, which is connected before the click that opens the menu.
    QPointer<QMenu> menu;
    connect(tab, &SetupKindTab::menuOpened, this, [&menu](QWidget* opened) { menu = qobject_cast<QMenu*>(opened); });
    setupPhoneClick(*tab, 1, QStringLiteral("menu"));
    QTRY_VERIFY(menu);
    QCOMPARE(menu->objectName(), QStringLiteral("variant_type_row_color_menu_list"));
    QCOMPARE(menu->actions().size(), 1);
    QCOMPARE(menu->actions().first()->text(), QStringLiteral("Set as Default"));
    // trigger() runs the entry without a mouse click and does not close the popup, so the test
    // closes it itself.
    menu->actions().first()->trigger();
    menu->close();
    TaskOutcome<void> again;
    // This second start must finish without sending anything while the first is pending; the
    // single PATCH counted below proves it.
    auto runner = captureTask(tab->runCardAction(1, QStringLiteral("set_default")), &again);
    QTRY_VERIFY(again.finished);
    QTRY_COMPARE(setupPhoneCardText(*tab, 1), QStringLiteral("variant_type_row_color|Color||Default||"));
    QCOMPARE(env.sent("PATCH", setupPath("/variant-types/2/set-default")).size(), 1);
    // The PATCH reply names only "Color", and the search rule still calls "Size" the default. The
    // old default must therefore lose its badge locally, and with it gets back its remove button
    // and menu.
    QCOMPARE(setupPhoneCardText(*tab, 0), QStringLiteral("variant_type_row_size|Size|||remove|set_default"));

    // Pressed on the first card, released on the second 200 px lower: a refresh, no form.
    env.server->clearRequests();
    QWidget* viewport = tab->listView()->viewport();
    // Positions are taken from the first card's own rectangle: 30 px down for the press, 230 px
    // for the release, which is a pull of 200 px.
    const QRect first = tab->listView()->visualRect(setupPhoneIndex(*tab, 0));
    QTest::mousePress(viewport, Qt::LeftButton, {}, first.topLeft() + QPoint(100, 30));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, first.topLeft() + QPoint(100, 230));
    QTRY_COMPARE(env.sent("POST", setupPath("/variant-types/search")).size(), 1);
    // A form opened by the release would come up while events are processed, so this runs before
    // the check that no route is open.
    settle();
    QVERIFY(!w.topRoute());
  }

  // Apply to All asks first; a tap opens the edit form, and the saved record shows on its card.
  void conversionActionsAndEdit() {
    SetupWidgetsEnv env;
    const Json conversion{{"id", 4}, {"conversion_quantity", 12},
                          {"unit", Json{{"id", 1}, {"abbreviation", "box"}}},
                          {"conversion_unit", Json{{"id", 2}, {"abbreviation", "pc"}}}};
    // Works on a copy, so the search rule keeps answering with the record that is not applied yet.
    // The badge expected below can then come only from the PATCH reply.
    Json applied = conversion;
    applied["applied_to_all"] = true;
    env.server->on("POST", setupPath("/unit-conversions/search")).reply(200, setupPageReply(Json::array({conversion})));
    env.server->on("PATCH", setupPath("/unit-conversions/4/apply-to-all"))
        .reply(200, Json{{"data", Json{{"unit_conversion", applied}}}});
    Json saved = conversion;
    saved["conversion_quantity"] = 10;
    env.server->on("PUT", setupPath("/unit-conversions/4")).reply(200, Json{{"data", Json{{"unit_conversion", saved}}}});
    ProductSetupController controller;
    OverlayTestWindow w({390, 844});
    auto* tab = new UnitConversionsTab(&controller, w.window.get());
    w.window->layout()->addWidget(tab);
    setupPhoneLoad(controller, ProductSetupKind::unitConversions, tab);
    QTRY_COMPARE(tab->cardCount(), 1);

    runDetached(tab->runCardAction(0, QStringLiteral("apply")), QStringLiteral("test"));
    QTRY_VERIFY(w.topRoute());
    const QStringList texts = setupDialogTexts(w.topRoute());
    QVERIFY(texts.contains(QStringLiteral("Apply to All Variants")));
    QVERIFY(texts.contains(QStringLiteral(
        "Apply \"1 box = 12 pc\" to all product variants? Existing assignments will be skipped.")));
    setupPressConfirm(w.topRoute());
    QTRY_COMPARE(env.sent("PATCH", setupPath("/unit-conversions/4/apply-to-all")).size(), 1);
    // After the action the menu changes from "apply" to "remove". The subtitle is a bare arrow
    // because these units have no names.
    QTRY_COMPARE(setupPhoneCardText(*tab, 0),
                 QStringLiteral("conversion_row_1_box_12_pc|1 box = 12 pc| → |All Variants|remove|remove"));

    setupPhoneClick(*tab, 0, QString());
    // The route is checked first because topRoute() may still be null while polling; the form is
    // looked up only once a route is there.
    QTRY_VERIFY(w.topRoute() && w.topRoute()->findChild<UnitConversionFormDialog*>());
    auto* form = w.topRoute()->findChild<UnitConversionFormDialog*>();
    // The field shows the quantity as "12.0" although the card's title prints "12": the two are
    // formatted differently.
    QCOMPARE(form->quantityField()->text(), QStringLiteral("12.0"));
    form->quantityField()->lineEdit()->setText(QStringLiteral("10"));
    settle();
    form->submit();
    QTRY_COMPARE(env.sent("PUT", setupPath("/unit-conversions/4")).size(), 1);
    // The search rule still answers with 12, so a title with 10 shows that the record returned by
    // the PUT was put on the card.
    QTRY_COMPARE(tab->cardAt(0).title, QStringLiteral("1 box = 10 pc"));
  }
};

// Stands after the class because it names it. The .moc include that follows is needed as the
// Q_OBJECT class is declared in a .cpp file.
TAVORO_TEST_MAIN(TstSetupPhoneLists)
#include "tst_setup_phone_lists.moc"
