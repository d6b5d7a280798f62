// The supply variant page driven as a user would, against the fake REST server: what an editor
// and a cashier see (status menu, picture upload, editors, Cost, "Add Unit"), the Units
// breadcrumb and its title tap, the phone's "Add Unit" only on Units, the Details placeholder and
// body states, a failed save keeping its editor open, and the Units table (search, set as
// default, delete after the warning, add through the dialog without the attached conversions).
#include <QtTest>

#include <QAbstractButton>
#include <QLabel>

#include <memory>

#include "overlay_test_window.h"
#include "screens/admin/supplies/product_variant_details/product_variant_details_screen.h"
#include "screens/admin/supplies/product_variant_details/widgets/product_variant_information_tab.h"
#include "screens/admin/variant_page/widgets/variant_units_tab.h"
#include "screens/admin/supplies/widgets/add_supply_unit_conversion_dialog.h"
#include "support/await_task.h"
#include "supply_variant_test_env.h"
#include "test_registry.h"
#include "widgets/desktop/datatable/app_data_table.h"
#include "widgets/desktop/edit_in_place/desktop_edit_in_place_dialog_field.h"
#include "widgets/desktop/edit_in_place/edit_in_place_popover.h"
#include "widgets/shared/app_bar/app_bar_breadcrumb.h"
#include "widgets/shared/buttons/action_dropdown_button.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/edit_in_place/edit_in_place_fields.h"
#include "widgets/shared/edit_in_place/compact_edit_in_place_value_display.h"
#include "widgets/shared/edit_in_place/editable_detail_row.h"
#include "widgets/shared/forms/form_search_picker_field.h"
#include "widgets/desktop/form_search_select.h"
#include "widgets/mobile/details_hero_sliver_app_bar.h"
#include "widgets/shared/navigation/tab_controller.h"
#include "widgets/shared/responsive_host.h"

using namespace tavoro;
using namespace tavoro::supplies;
using namespace tavoro::test;

namespace {

// Shows the real page in a test window and checks what a user of a given role and window size
// gets. Each test builds its own SvScreenEnv, replaces the server answers that the first load
// should see, and only then calls open(), which waits for the variant unless told not to. Lookups
// go through view(), so the same test code reaches the desktop or the phone layout. Table checks
// read cells and row actions from the model through svColumn() and svRowActions(), while requests
// and toasts come from the base env.
struct SvScreenEnv : SupplyVariantEnv {
  std::unique_ptr<OverlayTestWindow> window;
  // The screen is a child of the window, so the pointer clears itself if the window deletes it
  // first.
  QPointer<ProductVariantDetailsScreen> screen;

  using SupplyVariantEnv::SupplyVariantEnv;
  // The screen goes before its window, and both before the base destructor takes down the sign-in
  // and the server the page talks to.
  ~SvScreenEnv() {
    delete screen.data();
    window.reset();
  }

  void open(QSize size = {1366, 768}, bool wait = true) {
    window = std::make_unique<OverlayTestWindow>(size);
    screen = new ProductVariantDetailsScreen(QStringLiteral("12"), window->window.get());
    auto* column = static_cast<QVBoxLayout*>(window->window->layout());
    column->insertWidget(1, screen, 1);
    // The item that stood at 1 has moved to 2; with stretch 0 it leaves the spare height to the
    // screen.
    column->setStretch(2, 0);
    settle();
    if (wait) waitForVariant();
  }
  // A finished load is one request seen and isLoading() false. The count runs from the env's
  // start, so on a later reload only the second check still waits. The QTRY macros leave by a
  // plain return when they fail, so this has to be a void function.
  void waitForVariant() {
    QTRY_VERIFY_WITH_TIMEOUT(hits("GET", kSvVariantPath) >= 1, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!screen->controller()->isLoading(), 5000);
    settle();
  }
  ProductVariantDetailsController* ctrl() const { return screen->controller(); }
  QWidget* view() const { return screen->host()->isDesktop() ? screen->desktopView() : screen->phoneView(); }
  VariantInfoTab* details() const { return view()->findChild<VariantInfoTab*>(); }
  VariantUnitsTab* units() const { return view()->findChild<VariantUnitsTab*>(); }
  // Null when the row is plain text, as for a cashier, which is how the rights test tells an
  // editor from text.
  EditInPlaceDialogField* textField(const QString& label) const {
    auto* row = qobject_cast<EditableDetailRow*>(details()->row(label));
    return row ? qobject_cast<EditInPlaceDialogField*>(row->field()) : nullptr;
  }
  // Tab 1 is Units. "Not loading" can also hold before the read begins, so the tab must count as
  // loaded too. On a second call it already does, and no new request is sent.
  void showUnits() {
    screen->tabController()->setIndex(1);
    QTRY_VERIFY_WITH_TIMEOUT(!ctrl()->isLoadingUnits() && ctrl()->loadedTabs().contains(ProductVariantDetailsTab::units), 5000);
    settle();
  }
};

QStringList svCrumbs(const QList<BreadcrumbItem>& items) {
  QStringList labels;
  for (const BreadcrumbItem& item : items) labels << item.label;
  return labels;
}

// Reads the model's rows in their current order, so a search's filtering shows in the result. A
// missing subtitle becomes a null QString, which Qt compares equal to the "" in the expected
// lists.
QStringList svColumn(AppDataTable* table, int column, bool subtitle = false) {
  QStringList texts;
  auto* model = table->body()->tableModel();
  for (int row = 0; row < model->rowCount(); ++row) {
    const DatatableCell cell = model->index(row, column).data(datatableCellRole).value<DatatableCell>();
    texts << (subtitle ? cell.subtitle.value_or(QString()) : cell.title);
  }
  return texts;
}

// The actions sit in the cell of the last column. Their positions depend on the row: the default
// unit has only "Delete" at 0, other units have "Set as default" at 0 and "Delete" at 1.
QList<DatatableRowAction> svRowActions(AppDataTable* table, int row) {
  auto* model = table->body()->tableModel();
  return model->index(row, model->columnCount() - 1).data(datatableCellRole).value<DatatableCell>().actions;
}

// isVisibleTo(root) ignores whether root's own parents are shown. The text must equal the whole
// label, not a part of it.
bool svShowsText(QWidget* root, const QString& text) {
  for (QLabel* label : root->findChildren<QLabel*>())
    if (label->isVisibleTo(root) && label->text() == text) return true;
  return false;
}

}  // namespace

class TstSupplyVariantDetailsScreen : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs init() and cleanup() around each data row too, so every row starts with its own
  // override, and cleanup() ends it even after a failed check.
  void init() { _timings = std::make_unique<TimingsOverride>(instantOverlays()); }
  void cleanup() { _timings.reset(); }

  // An editor sees the status menu, the picture upload, the editors, Cost and "Add Unit"; a
  // cashier none of them (the same rows as text), on the desktop and the phone.
  void rightsDecideWhatShows_data() {
    QTest::addColumn<QString>("role");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("edits");
    QTest::newRow("admin, desktop") << "admin" << QSize(1366, 768) << true;
    QTest::newRow("inventory clerk, desktop") << "inventory clerk" << QSize(1366, 768) << true;
    QTest::newRow("cashier, desktop") << "cashier" << QSize(1366, 768) << false;
    QTest::newRow("admin, phone") << "admin" << QSize(390, 844) << true;
    QTest::newRow("cashier, phone") << "cashier" << QSize(390, 844) << false;
  }
  void rightsDecideWhatShows() {
    QFETCH(QString, role);
    QFETCH(QSize, size);
    QFETCH(bool, edits);
    SvScreenEnv env(role);
    env.open(size);
    // 900 only has to lie between the two widths used: 1366 gives desktop and 390 gives phone,
    // which the host must agree with.
    const bool desktop = size.width() >= 900;
    QCOMPARE(env.screen->host()->isDesktop(), desktop);
    // The lookups give null for a missing widget, and bool() turns that into a value to compare
    // with edits: for a cashier the menu must be absent, not just hidden.
    QCOMPARE(bool(env.view()->findChild<ActionDropdownButton*>("supply_variant_status_menu")), edits);
    QCOMPARE(bool(env.textField(QStringLiteral("Name"))), edits);
    QCOMPARE(bool(qobject_cast<EditableDetailRow*>(env.details()->row(QStringLiteral("Base Unit")))), edits);
    QCOMPARE(bool(env.details()->card(QStringLiteral("supply_variant_cost_card"))), role != QStringLiteral("cashier"));
    if (!edits) QCOMPARE(env.details()->rowText(QStringLiteral("Name")), QStringLiteral("Flour"));
    QCOMPARE(env.details()->rowText(QStringLiteral("Supply code")), QStringLiteral("SUP-9"));
    // 10 in total less 2.5 reserved, with two decimals.
    QCOMPARE(env.details()->rowText(QStringLiteral("Available")), QStringLiteral("7.50"));
    if (desktop) {
      QVERIFY(env.details()->pictureCard());
      QVERIFY(env.details()->pictureBesideCards());
      QCOMPARE(bool(env.details()->pictureCameraButton()), edits);
      QCOMPARE(env.details()->pictureHint()->text(),
               edits ? QStringLiteral("Tap to upload a variant image") : QStringLiteral("No image uploaded yet"));
      env.showUnits();
      QCOMPARE(bool(env.units()->addButton()), edits);
      QCOMPARE(svColumn(env.units()->table(), 0), (QStringList{"Box", "Sack", "Crate"}));
      QCOMPARE(svColumn(env.units()->table(), 0, true), (QStringList{"Default", "", ""}));
      QCOMPARE(svColumn(env.units()->table(), 2), (QStringList{"12.00", "0.50", "25.00"}));
    } else {
      QVERIFY(!env.details()->pictureCard());
      auto* header = env.view()->findChild<DetailsHeroSliverAppBar*>("supply_variant_header");
      QVERIFY(header);
      QCOMPARE(bool(header->findChild<DetailsHeroHeaderBackground*>()->cameraButton()), edits);
    }
  }

  // Details: the title alone; Units: "Supplies" › title › "Units", the title going back.
  void unitsBreadcrumb() {
    SvScreenEnv env;
    env.open();
    QCOMPARE(svCrumbs(env.screen->_buildBottomBreadcrumb()), (QStringList{"Supplies", "Flour"}));
    QVERIFY(!env.screen->_buildBottomBreadcrumb().last().onTap);
    env.showUnits();
    const QList<BreadcrumbItem> items = env.screen->_buildBottomBreadcrumb();
    QCOMPARE(svCrumbs(items), (QStringList{"Supplies", "Flour", "Units"}));
    QVERIFY(items.at(0).onTap && items.at(1).onTap && !items.at(2).onTap);
    auto* strip = env.view()->findChild<AppBreadcrumb*>("supply_variant_breadcrumb");
    QVERIFY(strip);
    QCOMPARE(strip->items().size(), 3);
    items.at(1).onTap();
    QCOMPARE(env.screen->tabController()->index(), 0);
    settle();
    // The strip is looked up again, so the check holds whether the tab change updated it or built
    // a new one.
    QCOMPARE(env.view()->findChild<AppBreadcrumb*>("supply_variant_breadcrumb")->items().size(), 2);
    QCOMPARE(env.hits("POST", kSvUnitsSearchPath), 1);
    env.showUnits();
    QCOMPARE(env.hits("POST", kSvUnitsSearchPath), 1);  // read once
  }

  // Phones: "Add Unit" only on Units, for editors; it opens the dialog.
  void phoneAddUnitOnlyOnUnits() {
    SvScreenEnv env;
    // The env's constructor registers no answer for the conversion search, so a test that opens
    // the dialog brings its own.
    env.server->on("POST", kSvConversionsPath).reply(200, svPage(Json::array()));
    env.open({390, 844});
    auto* fab = env.view()->findChild<PrimaryButton*>("supply-variant-add-unit-fab");
    QVERIFY(fab);
    // The button exists from the start and is only hidden on Details, so the test checks
    // visibility and can keep one pointer through the tab changes.
    QVERIFY(!fab->isVisible());
    env.showUnits();
    QVERIFY(fab->isVisible());
    QCOMPARE(fab->property("heroTag").toString(), QStringLiteral("supply-variant-add-unit-fab"));
    QVERIFY(!env.view()->findChild<QWidget*>("supply_variant_breadcrumb"));
    QTest::mouseClick(fab, Qt::LeftButton);
    QTRY_VERIFY(env.window->topRoute() && env.window->topRoute()->findChild<AddSupplyUnitConversionDialog*>());
    env.screen->tabController()->setIndex(0);
    settle();
    QVERIFY(!fab->isVisible());
  }

  // A description that wraps on the phone takes the lines it needs.
  void wrappedDescriptionShowsWhole() {
    SvScreenEnv env;
    Json v = svVariant();
    v["description"] = "Bread flour for the bakery and for the long winter nights";
    env.server->on("GET", kSvVariantPath).reply(200, svVariantReply(v));
    env.open({390, 844});
    auto* display = env.details()->row(QStringLiteral("Description"))->findChild<CompactEditInPlaceValueDisplay*>();
    QVERIFY(display);
    // More than 30 pixels shows that the text really wraps here; with a single line the next check
    // would prove nothing about wrapping.
    QVERIFY(display->heightForWidth(display->width()) > 30);
    QCOMPARE(display->height(), display->heightForWidth(display->width()));
  }

  void cashierHasNoPhoneButton() {
    SvScreenEnv env(QStringLiteral("cashier"));
    env.open({390, 844});
    // On Details the button is hidden even for an admin, so only the Units tab can show that the
    // role hides it.
    env.showUnits();
    QVERIFY(!env.view()->findChild<PrimaryButton*>("supply-variant-add-unit-fab")->isVisible());
  }

  // While the first read runs the Details tab shows its placeholder (desktop: the page's
  // spinner); a read that finds nothing shows "Variant not found" with "Retry"; a variant, the cards.
  void bodyStates() {
    SvScreenEnv env;
    // The 400 ms delay leaves time to look at the placeholder before the 404 arrives; that is also
    // why open() is told not to wait.
    env.server->on("GET", kSvVariantPath).reply(404, Json{{"message", "No such variant"}}).delay(std::chrono::milliseconds(400));
    env.open({390, 844}, false);
    QTRY_VERIFY(env.ctrl()->isLoading());
    settle();
    QCOMPARE(env.screen->body(), ProductVariantDetailsScreen::Body::loading);
    QCOMPARE(env.details()->view(), VariantInfoTab::View::skeleton);
    QCOMPARE(env.details()->rowText(QStringLiteral("Name")), QStringLiteral("Loading variant"));
    QCOMPARE(env.details()->rowText(QStringLiteral("SKU")), QStringLiteral("SKU-000"));
    env.waitForVariant();
    // "Variant not found" is the load's message: the error view, with "Retry".
    QCOMPARE(env.screen->body(), ProductVariantDetailsScreen::Body::error);
    QWidget* error = env.view()->findChild<QWidget*>("supply_variant_error");
    QVERIFY(error && svShowsText(error, QStringLiteral("Variant not found")));
    QVERIFY(error->findChild<QAbstractButton*>("details_retry"));
    QCOMPARE(env.screen->_title(), QStringLiteral("Variant Details"));

    env.server->on("GET", kSvVariantPath).reply(200, svVariantReply());
    QVERIFY(awaitTask(env.ctrl()->refresh()).finished);
    settle();
    QCOMPARE(env.screen->body(), ProductVariantDetailsScreen::Body::tabs);
    QCOMPARE(env.details()->view(), VariantInfoTab::View::content);
    QCOMPARE(env.screen->_subtitle().value_or(QString()), QStringLiteral("Baking"));
  }

  // A save that fails keeps the editor open with the typed text; one that goes through closes it.
  void failedSaveKeepsTheEditorOpen() {
    SvScreenEnv env;
    env.open();
    EditInPlaceDialogField* field = env.textField(QStringLiteral("SKU"));
    QVERIFY(field);
    env.server->on("PATCH", kSvVariantPath).reply(500, Json{{"message", "Nope"}});
    field->desktopField()->openPopover();
    settle();
    EditInPlaceInputPopover* pop = field->desktopField()->inputPopover();
    QVERIFY(pop);
    // The spaces test both sides: a failed save must leave them in the editor, while the request
    // carries the trimmed "FL-2".
    pop->input()->setText(QStringLiteral(" FL-2 "));
    pop->submit();
    QTRY_COMPARE(env.hits("PATCH", kSvVariantPath), 1);
    QTRY_VERIFY(!env.ctrl()->isSavingField());
    // The request has ended, but a popover might still be about to close; settling longer keeps
    // the next check from passing too early.
    settle(6);
    QVERIFY(field->desktopField()->popover()->isOpen());
    QCOMPARE(pop->text(), QStringLiteral(" FL-2 "));
    QVERIFY(env.toasts().contains(QStringLiteral("Failed to update")));

    env.server->on("PATCH", kSvVariantPath).reply(200, Json{{"message", "Saved"}});
    pop->submit();
    QTRY_COMPARE(env.hits("PATCH", kSvVariantPath), 2);
    QCOMPARE(QString::fromStdString(env.sent("PATCH", kSvVariantPath).last().json().dump()),
             QStringLiteral(R"({"sku":"FL-2"})"));
    QTRY_VERIFY(!field->desktopField()->popover()->isOpen());
    // One read from opening and one after the good save; the failed save adds none.
    QCOMPARE(env.hits("GET", kSvVariantPath), 2);
  }

  // The table's search (the keyword "default"), set as default from a row's menu, delete after
  // the warning, and "Add Unit" offering only conversions not attached.
  void unitsTable() {
    SvScreenEnv env;
    // Conversion 7 is already attached through Box, so it is here to be left out; 9 is the one the
    // dialog may offer.
    env.server->on("POST", kSvConversionsPath)
        .reply(200, svPage(Json::array({Json{{"id", 7}, {"unit", Json{{"name", "Box"}}}},
                                        Json{{"id", 9}, {"unit", Json{{"name", "Bag"}}},
                                             {"conversion_unit", Json{{"name", "Kilogram"}}},
                                             {"conversion_quantity", "5"}}})));
    // The reply's unit holds just its id, and that is enough for the default flag to move.
    env.server->on("PATCH", svDefaultPath("71")).reply(200, Json{{"data", Json{{"unit", Json{{"id", 71}}}}}});
    env.server->on("DELETE", svUnitPath("72")).reply(200, Json{{"message", "Removed"}});
    env.open();
    env.showUnits();
    VariantUnitsTab* tab = env.units();
    AppDataTable* table = tab->table();
    QVERIFY(table);

    table->searchInput()->setText(QStringLiteral("default"));
    // Return applies the query, which finds Box because it is the default and not by its name.
    QTest::keyClick(table->searchInput(), Qt::Key_Return);
    QCOMPARE(tab->appliedQuery(), QStringLiteral("default"));
    QTRY_COMPARE(svColumn(table, 0), QStringList{"Box"});
    QVERIFY(svRowActions(table, 0).size() == 1);  // only "Delete" for the default
    table->searchInput()->setText(QStringLiteral("litre"));
    QTest::keyClick(table->searchInput(), Qt::Key_Return);
    QTRY_VERIFY(svShowsText(table, QStringLiteral("No unit conversions match your search.")));
    // All three rows have to be back, since the row numbers below count in the full table.
    table->searchInput()->clear();
    QTest::keyClick(table->searchInput(), Qt::Key_Return);
    QTRY_COMPARE(svColumn(table, 0).size(), 3);

    const QList<DatatableRowAction> sack = svRowActions(table, 1);
    QCOMPARE(sack.size(), 2);
    QCOMPARE(sack.at(0).label, QStringLiteral("Set as default"));
    QCOMPARE(sack.at(1).tone, DatatableRowActionTone::danger);
    sack.at(0).onTap();
    // The flag moves from Box to Sack and the rows keep their order; QTRY waits for the PATCH to
    // be answered.
    QTRY_COMPARE(svColumn(table, 0, true), (QStringList{"", "Default", ""}));
    QVERIFY(env.sent("PATCH", svDefaultPath("71")).first().body.isEmpty());
    QVERIFY(env.toasts().contains(QStringLiteral("Default unit updated")));

    // Row 2 is Crate, unit 72. It is not the default, so "Delete" is its second action; on Sack,
    // now the default, index 1 would not exist.
    svRowActions(table, 2).at(1).onTap();
    WarningDialog* warning = nullptr;
    // The condition assigns warning on every retry, and it stays null until the top route holds a
    // WarningDialog.
    QTRY_VERIFY((warning = env.window->topRoute() ? qobject_cast<WarningDialog*>(env.window->topRoute()->content())
                                                  : nullptr));
    QCOMPARE(warning->findChild<QLabel*>(QStringLiteral("warning_dialog_message"))->text(),
             QStringLiteral("This unit conversion will be removed from the variant."));
    warning->findChild<QAbstractButton*>(QStringLiteral("form_submit"))->click();
    QTRY_COMPARE(svColumn(table, 0), (QStringList{"Box", "Sack"}));

    QTest::mouseClick(tab->addButton(), Qt::LeftButton);
    AddSupplyUnitConversionDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = env.window->topRoute() ? env.window->topRoute()->findChild<AddSupplyUnitConversionDialog*>()
                                                 : nullptr));
    FormSearchSelectBase* select = dialog->picker()->desktopSelect();
    QVERIFY(select);
    select->openMenu();
    // Crate, which used conversion 7.0, is gone, but Box still holds 7, so key 7 stays excluded
    // and only 9 is left.
    QTRY_COMPARE(select->shownCount(), 1);
    // The label is built from unit, conversion unit and quantity; the string "5" is shown as 5.00.
    QCOMPARE(select->shownLabel(0), QStringLiteral("Bag → Kilogram (5.00)"));
  }

 private:
  std::unique_ptr<TimingsOverride> _timings;
};

TAVORO_TEST_MAIN(TstSupplyVariantDetailsScreen)
#include "tst_supply_variant_details_screen.moc"
