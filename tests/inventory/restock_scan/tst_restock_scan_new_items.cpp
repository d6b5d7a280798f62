// The restock's new-products editor driven by objectName against the fake server: its lookups in
// order (one at a time, none for a line the scan already suggested for, the source text as name),
// what a suggestion fills, Next's checks and their toasts, finishing on the first incomplete line,
// the unit row and its "Add Unit" dialog, the brand and category picker rows, and leaving without
// finishing keeping the edits on the review's line objects.
#include "products/scan/product_scan_pages_env.h"
#include "screens/admin/inventory/restock/scan_document/add_inventory_unit_dialog.h"
#include "screens/admin/inventory/restock/scan_document/scan_document_new_items_screen.h"
#include "test_registry.h"
#include "app/helpers/detached_task.h"
#include "widgets/shared/add_name_dialog.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/edit_in_place/edit_in_place_fields.h"
#include "widgets/shared/elided_label.h"

#include <QLabel>
#include <QListView>
#include <QtTest>

using namespace tavoro;
using namespace tavoro::test;
using namespace std::chrono_literals;

namespace {

const QByteArray kNewItemsLookupPath = "/admin/7/inventory/restock-documents/lookup";
const QByteArray kNewItemsUnitsSearchPath = "/admin/7/inventory/units/search";
const QByteArray kNewItemsUnitsPath = "/admin/7/inventory/units";
const QByteArray kNewItemsBrandsPath = "/admin/7/inventory/brands/search";
const QByteArray kNewItemsCategoriesPath = "/admin/7/inventory/categories/search";

using NewItemsWindow = ScanPageWindow<std::optional<bool>>;

// The product import's environment with this editor's inventory lists answering empty.
struct NewItemsEnv : ProductScanEnv {
  NewItemsEnv() {
    server.on("POST", kNewItemsUnitsSearchPath).reply(200, scanLookupPage(Json::array()));
    server.on("POST", kNewItemsBrandsPath).reply(200, scanEnvelope(Json{{"brands", Json::array()}}));
    server.on("POST", kNewItemsCategoriesPath).reply(200, scanEnvelope(Json{{"categories", Json::array()}}));
    server.on("POST", kNewItemsLookupPath).reply(200, scanEnvelope(Json::object()));
  }
  QStringList lookupNames() const {
    QStringList names;
    for (const RecordedRequest& request : requestsTo(kNewItemsLookupPath))
      names << QString::fromStdString(request.json().value("name", std::string()));
    return names;
  }
};

std::vector<ScannedDocumentLine> newItemsLines(const Json& items) {
  std::vector<ScannedDocumentLine> lines;
  for (const Json& item : items) lines.push_back(scanLine(item));
  return lines;
}

// A line that passes every check.
Json newItemsComplete(const char* name) {
  return Json{{"name", name}, {"quantity", 2}, {"unit", "pc"}, {"selling_price", 10}};
}

std::function<QCoro::Task<std::optional<bool>>(QWidget*)> openNewItems(std::vector<ScannedDocumentLine> lines) {
  return [lines](QWidget* context) { return ScanDocumentNewItemsScreen::pushPage(context, lines); };
}

ScanDocumentNewItemsScreen* newItemsOf(const NewItemsWindow& page) {
  ScanDocumentNewItemsScreen* screen = nullptr;
  QDeadlineTimer deadline(3000);
  while (!(screen = page.find<ScanDocumentNewItemsScreen>("restock_new_items_screen")) && !deadline.hasExpired())
    QTest::qWait(20);
  return screen;
}

// Waits until the line shown is no longer looked up and the main button takes presses.
bool newItemsSettled(ScanDocumentNewItemsScreen* screen) {
  QDeadlineTimer deadline(3000);
  while (!deadline.hasExpired()) {
    if (!screen->isLookingUpCurrent() && !screen->mainButton()->isLoading() && !screen->unitsLoading()) return true;
    QTest::qWait(20);
  }
  return false;
}

// The row's field of that type (the picker fields are templates without a meta-object of their
// own, hence the dynamic cast); null when the row holds another kind.
template <typename Field = EditInPlaceDialogField>
Field* newItemsField(ScanDocumentNewItemsScreen* screen, const char* name) {
  return dynamic_cast<Field*>(screen->form()->findChild<QWidget*>(QString::fromLatin1(name)));
}

// Checks and saves a row's text as its editor would; false when the editor's check refused it.
bool newItemsSave(ScanDocumentNewItemsScreen* screen, const char* name, const QString& text) {
  auto* field = newItemsField(screen, name);
  if (!field) return false;
  if (field->params().validator && field->params().validator(text)) return false;
  runDetached(field->params().onSave(text), QStringLiteral("test save"));
  return true;
}

PrimaryButton* newItemsButton(ScanDocumentNewItemsScreen* screen, const char* name) {
  return screen->form()->findChild<PrimaryButton*>(QString::fromLatin1(name));
}

template <typename T>
T newItemsRun(QCoro::Task<T> task) {
  return awaitTask(std::move(task)).value.value_or(T());
}

QStringList newItemsBodyKeys(const RecordedRequest& request) {
  QStringList keys;
  const Json body = request.json();
  for (auto it = body.begin(); it != body.end(); ++it) keys << QString::fromStdString(it.key());
  return keys;
}

}  // namespace

class TstRestockScanNewItems : public QObject {
  Q_OBJECT

  std::unique_ptr<TimingsOverride> _timings;

 private slots:
  void init() { _timings = std::make_unique<TimingsOverride>(instantOverlays()); }
  void cleanup() { _timings.reset(); }

  // Opening looks line 0 up, then the lines after it one after another, by the source text when it
  // has one; the chain stops at a line the scan already suggested for. The button waits for the
  // line shown; jumping to a line past the stop looks it up at once.
  void lookupsRunInOrderOneAtATime() {
    NewItemsEnv env;
    env.server.on("POST", kNewItemsLookupPath, Json{{"name", "CAP RED 12PC"}})
        .reply(200, scanEnvelope(Json{{"suggestion", Json{{"brand", "Hatters"}, {"category", "Wear"}, {"unit", "box"},
                                                            {"description", "A cap"}, {"selling_price", 99},
                                                            {"source", " catalog "}}}}))
        .delay(400ms);
    env.server.on("POST", kNewItemsLookupPath, Json{{"name", "Tea"}}).reply(500, Json{{"message", "Boom"}});
    auto lines = newItemsLines(Json::array(
        {Json{{"name", "CAP RED 12PC"}, {"barcode", "480"}, {"cost_price", 0}},
         Json{{"name", "Tea"}},
         Json{{"name", "Soap"}, {"suggestion", Json{{"brand", "Suds"}, {"source", "web"}}}},
         Json{{"name", "Rice"}}}));
    lines.at(0)->name = QStringLiteral("Cap");  // renamed on the review: the source text is asked
    lines.at(1)->sourceText = QStringLiteral("  ");  // no source text: the name is asked
    lines.at(0)->category = QString();  // a value the user cleared stays cleared
    NewItemsWindow page({1366, 768}, openNewItems(lines));
    ScanDocumentNewItemsScreen* screen = newItemsOf(page);
    QVERIFY(screen);
    QTRY_COMPARE(env.requestsTo(kNewItemsLookupPath).size(), 1);
    QVERIFY(screen->isLookingUpCurrent());
    QVERIFY(screen->mainButton()->isLoading());
    QCOMPARE(screen->lookupLabel()->text(), QStringLiteral("Looking it up…"));
    const RecordedRequest first = env.requestsTo(kNewItemsLookupPath).first();
    QCOMPARE(first.json().value("barcode", std::string()), "480");
    QCOMPARE(first.json().value("cost_price", -1.0), 0.0);
    screen->mainButton()->click();
    QCOMPARE(screen->currentIndex(), 0);
    QTest::qWait(200);
    QCOMPARE(env.requestsTo(kNewItemsLookupPath).size(), 1);  // the next waits for this answer

    QTRY_COMPARE(env.lookupNames(), QStringList({"CAP RED 12PC", "Tea"}));
    QTRY_VERIFY(screen->lookups()->isLookedUp(lines.at(1)));
    QTRY_COMPARE(screen->lookupLabel()->text(), QStringLiteral("Looked up · catalog"));
    const ScannedDocumentItem& cap = *lines.at(0);
    QCOMPARE(cap.brand, std::optional<QString>("Hatters"));
    QCOMPARE(cap.category, std::optional<QString>(QString()));
    QCOMPARE(cap.unit, std::optional<QString>("box"));
    QCOMPARE(cap.description, std::optional<QString>("A cap"));
    QVERIFY(!cap.sellingPrice);  // never the price
    QTRY_COMPARE(newItemsField(screen, "restock_new_items_brand")->params().value, QStringLiteral("Hatters"));
    QVERIFY(!lines.at(1)->brand);  // a failed lookup is silent
    QVERIFY(env.toasts().isEmpty());

    // The chain stopped at Soap; showing it sends nothing and names the scan's source.
    QTest::qWait(150);
    QCOMPARE(env.requestsTo(kNewItemsLookupPath).size(), 2);
    screen->goTo(2);
    QVERIFY(screen->lookups()->isLookedUp(lines.at(2)));
    QCOMPARE(screen->lookupLabel()->text(), QStringLiteral("Looked up · web"));
    QCOMPARE(env.requestsTo(kNewItemsLookupPath).size(), 2);
    screen->goTo(3);
    QTRY_COMPARE(env.lookupNames(), QStringList({"CAP RED 12PC", "Tea", "Rice"}));
    screen->goTo(0);
    QTest::qWait(100);
    QCOMPARE(env.requestsTo(kNewItemsLookupPath).size(), 3);  // never twice
  }

  // One line: no "Back", "Submit Restock" from the start; the opening asks for the units, the
  // brands then the categories.
  void oneCompleteLineFinishesWithTrue() {
    NewItemsEnv env;
    env.server.on("POST", kNewItemsBrandsPath).reply(200, scanEnvelope(Json{{"brands", Json::array()}})).delay(200ms);
    auto lines = newItemsLines(Json::array({newItemsComplete("Cap")}));
    NewItemsWindow page({1366, 768}, openNewItems(lines));
    ScanDocumentNewItemsScreen* screen = newItemsOf(page);
    QVERIFY(screen);
    QCOMPARE(screen->mainButton()->label(), QStringLiteral("Submit Restock"));
    QVERIFY(!screen->backButton()->isVisible());
    QCOMPARE(screen->progressLabel()->text(), QStringLiteral("Item 1 of 1"));
    QTRY_COMPARE(env.requestsTo(kNewItemsUnitsSearchPath).size(), 1);
    QTRY_COMPARE(env.requestsTo(kNewItemsBrandsPath).size(), 1);
    QCOMPARE(env.requestsTo(kNewItemsCategoriesPath).size(), 0);  // after the brands
    QTRY_COMPARE(env.requestsTo(kNewItemsCategoriesPath).size(), 1);
    QVERIFY(newItemsSettled(screen));
    screen->mainButton()->click();
    QTRY_VERIFY(page.outcome.finished);
    QCOMPARE(page.outcome.value, std::optional<std::optional<bool>>(std::optional<bool>(true)));
  }

  void nextChecksTheLineInOrder_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("quantity");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("toast");
    QTest::newRow("no name first") << " " << 0.0 << "" << "" << "This product needs a name.";
    QTest::newRow("quantity 0") << "Cap" << 0.0 << "" << "" << "Quantity must be greater than zero.";
    QTest::newRow("negative quantity") << "Cap" << -1.0 << "pc" << "5" << "Quantity must be greater than zero.";
    QTest::newRow("blank unit") << "Cap" << 1.0 << "  " << "" << "Set the unit this product is counted in.";
    QTest::newRow("no price") << "Cap" << 1.0 << "pc" << "" << "Set a selling price greater than zero.";
    QTest::newRow("price 0") << "Cap" << 1.0 << "pc" << "0" << "Set a selling price greater than zero.";
    QTest::newRow("complete") << "Cap" << 0.5 << "pc" << "10" << "";
  }
  void nextChecksTheLineInOrder() {
    QFETCH(QString, name);
    QFETCH(double, quantity);
    QFETCH(QString, unit);
    QFETCH(QString, price);
    QFETCH(QString, toast);
    NewItemsEnv env;
    auto lines = newItemsLines(Json::array({Json{{"name", "x"}}, newItemsComplete("Tea")}));
    ScannedDocumentItem& line = *lines.at(0);
    line.name = name;
    line.quantity = quantity;
    line.unit = unit;
    line.sellingPrice = parseScanPrice(price);
    QCOMPARE(ScanDocumentNewItemsScreen::isComplete(line), toast.isEmpty());
    NewItemsWindow page({1366, 768}, openNewItems(lines));
    ScanDocumentNewItemsScreen* screen = newItemsOf(page);
    QVERIFY(screen);
    QVERIFY(newItemsSettled(screen));
    screen->mainButton()->click();
    if (toast.isEmpty()) {
      QCOMPARE(screen->currentIndex(), 1);
      QCOMPARE(screen->mainButton()->label(), QStringLiteral("Submit Restock"));
      QVERIFY(env.toasts().isEmpty());
    } else {
      QCOMPARE(screen->currentIndex(), 0);
      QCOMPARE(env.toasts(), QStringList{toast});
    }
  }

  // The side list jumps ahead without checks; "Submit Restock" checks the last line, then shows the
  // first incomplete one with a toast; once every line is complete the page closes with true.
  void submitGoesToTheFirstIncompleteLine() {
    NewItemsEnv env;
    auto lines = newItemsLines(Json::array({Json{{"name", "Cap"}, {"quantity", 3}}, Json{{"name", ""}}, newItemsComplete("Soap")}));
    NewItemsWindow page({1366, 768}, openNewItems(lines));
    ScanDocumentNewItemsScreen* screen = newItemsOf(page);
    QVERIFY(screen);
    QListView* side = screen->sideList();
    QTRY_VERIFY(side->isVisible());
    QCOMPARE(side->model()->rowCount(), 3);
    QCOMPARE(side->model()->index(1, 0).data().toString(), QStringLiteral("Unnamed product"));
    QVERIFY(side->model()->index(2, 0).data(scanStepCompleteRole).toBool());
    QVERIFY(!side->model()->index(0, 0).data(scanStepCompleteRole).toBool());
    QTest::mouseClick(side->viewport(), Qt::LeftButton, {}, side->visualRect(side->model()->index(2, 0)).center());
    QCOMPARE(screen->currentIndex(), 2);
    QVERIFY(side->model()->index(2, 0).data(scanStepCurrentRole).toBool());
    QVERIFY(newItemsSettled(screen));
    screen->mainButton()->click();
    QCOMPARE(screen->currentIndex(), 0);
    QCOMPARE(env.toasts(), QStringList{"Complete this product first."});

    // Completing the first line through its rows: the unit through the picker's save.
    QVERIFY(newItemsSettled(screen));
    QVERIFY(newItemsSave(screen, "restock_new_items_price", QStringLiteral("1,250.50")));
    QTRY_COMPARE(lines.at(0)->sellingPrice, std::optional<double>(1250.5));
    auto* unit = newItemsField<EditInPlaceSearchPickerField<InventoryUnitOption>>(screen, "restock_new_items_unit");
    QVERIFY(unit);
    runDetached(unit->params().onSave(InventoryUnitOption::fromJson(Json{{"id", 3}, {"name", " Piece "}})), "pick");
    QTRY_COMPARE(lines.at(0)->unit, std::optional<QString>("Piece"));
    screen->mainButton()->click();
    QCOMPARE(screen->currentIndex(), 1);
    QVERIFY(newItemsSettled(screen));
    QVERIFY(!newItemsSave(screen, "restock_new_items_name", QStringLiteral("   ")));  // "Name is required"
    QVERIFY(newItemsSave(screen, "restock_new_items_name", QStringLiteral("  Tea  ")));
    QTRY_COMPARE(lines.at(1)->name, QStringLiteral("Tea"));
    lines.at(1)->unit = QStringLiteral("box");
    lines.at(1)->sellingPrice = 4;
    screen->backButton()->click();  // no check on the way back
    QCOMPARE(screen->currentIndex(), 0);
    screen->goTo(2);
    QVERIFY(newItemsSettled(screen));
    screen->mainButton()->click();
    QTRY_VERIFY(page.outcome.finished);
    QCOMPARE(page.outcome.value, std::optional<std::optional<bool>>(std::optional<bool>(true)));
    QCOMPARE(lines.at(0)->quantity, 3.0);
  }

  // The editors' checks: C-locale decimals with commas dropped; a cost may be empty or 0.
  void editorChecks_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("cost");
    QTest::addColumn<QString>("selling");
    const QString amount = QStringLiteral("Enter an amount");
    const QString above = QStringLiteral("Must be greater than 0");
    const QString number = QStringLiteral("Enter a number");
    QTest::newRow("thousands") << "1,250.50" << "" << "" << "";
    QTest::newRow("empty") << " " << number << "" << amount;
    QTest::newRow("zero") << "0" << above << "" << above;
    QTest::newRow("negative") << "-2" << above << amount << above;
    QTest::newRow("trailing text") << "12abc" << number << amount << amount;
    QTest::newRow("inf") << "inf" << number << amount << amount;
    QTest::newRow("nan") << "nan" << number << amount << amount;
    QTest::newRow("below a cent") << "0.004" << "" << "" << above;
  }
  void editorChecks() {
    QFETCH(QString, text);
    QFETCH(QString, quantity);
    QFETCH(QString, cost);
    QFETCH(QString, selling);
    QCOMPARE(ScanDocumentNewItemsScreen::_quantityError(text).value_or(QString()), quantity);
    QCOMPARE(ScanDocumentNewItemsScreen::_costError(text).value_or(QString()), cost);
    QCOMPARE(ScanDocumentNewItemsScreen::_sellingPriceError(text).value_or(QString()), selling);
  }

  // Saving the number rows: a quantity only above 0, a cost as typed or none for an empty text, a
  // selling price as typed; the rows show what was saved.
  void numberRowsSaveWhatTheyRead() {
    NewItemsEnv env;
    auto lines = newItemsLines(Json::array({Json{{"name", "Cap"}, {"quantity", 4}, {"cost_price", 12}}}));
    NewItemsWindow page({1366, 768}, openNewItems(lines));
    ScanDocumentNewItemsScreen* screen = newItemsOf(page);
    QVERIFY(screen);
    QVERIFY(newItemsSettled(screen));
    QCOMPARE(newItemsField(screen, "restock_new_items_quantity")->params().value, QStringLiteral("4"));
    QCOMPARE(newItemsField(screen, "restock_new_items_cost")->params().startText(), QStringLiteral("12"));
    auto* price = newItemsField(screen, "restock_new_items_price");
    QCOMPARE(price->params().emptyDisplayText, std::optional<QString>("Selling price is required"));
    QVERIFY(price->params().isError);
    QVERIFY(newItemsSave(screen, "restock_new_items_quantity", QStringLiteral("2.5")));
    QTRY_COMPARE(lines.at(0)->quantity, 2.5);
    QVERIFY(newItemsSave(screen, "restock_new_items_cost", QStringLiteral("")));
    QTRY_VERIFY(!lines.at(0)->costPrice);
    QTRY_COMPARE(newItemsField(screen, "restock_new_items_cost")->params().value, QString());
    QVERIFY(newItemsSave(screen, "restock_new_items_cost", QStringLiteral("0")));
    QTRY_COMPARE(lines.at(0)->costPrice, std::optional<double>(0));
    QVERIFY(newItemsSave(screen, "restock_new_items_price", QStringLiteral("19.999")));
    QTRY_COMPARE(lines.at(0)->sellingPrice, std::optional<double>(19.999));
    QTRY_VERIFY(!newItemsField(screen, "restock_new_items_price")->params().isError);
  }

  // The unit row while units load, empty after a failed load (the client's toast), "Add unit" once
  // there are units; the picker asks again while its list is empty and pre-selects by label or
  // abbreviation ignoring case.
  void theUnitRowFollowsTheUnitList() {
    NewItemsEnv env;
    env.server.on("POST", kNewItemsUnitsSearchPath).reply(500, Json{{"message", "Units are down"}}).delay(300ms);
    auto lines = newItemsLines(Json::array({Json{{"name", "Cap"}, {"unit", " PCS "}}}));
    NewItemsWindow page({1366, 768}, openNewItems(lines));
    ScanDocumentNewItemsScreen* screen = newItemsOf(page);
    QVERIFY(screen);
    using UnitField = EditInPlaceSearchPickerField<InventoryUnitOption>;
    QTRY_VERIFY(env.requestsTo(kNewItemsUnitsSearchPath).size() == 1);
    QCOMPARE(newItemsField<UnitField>(screen, "restock_new_items_unit")->params().placeholder,
             std::optional<QString>("Loading units…"));
    QVERIFY(!newItemsField<UnitField>(screen, "restock_new_items_unit")->params().enabled);
    QVERIFY(!newItemsButton(screen, "restock_new_items_add_unit")->isEnabled());
    QTRY_VERIFY(!screen->unitsLoading());
    QTRY_COMPARE(newItemsButton(screen, "restock_new_items_add_unit")->label(), QStringLiteral("No units yet — add one"));
    QVERIFY(newItemsButton(screen, "restock_new_items_add_unit")->isEnabled());
    QVERIFY(env.toasts().contains("Units are down"));
    lines.at(0)->unit = QString();
    screen->goTo(0);  // the current line: nothing happens
    QVERIFY(newItemsSave(screen, "restock_new_items_name", QStringLiteral("Cap")));
    QTRY_VERIFY(newItemsField<UnitField>(screen, "restock_new_items_unit")->params().isError);
    QCOMPARE(newItemsField<UnitField>(screen, "restock_new_items_unit")->params().placeholder,
             std::optional<QString>("Unit is required"));

    env.server.on("POST", kNewItemsUnitsSearchPath)
        .reply(200, scanLookupPage(Json::array({Json{{"id", 1}, {"name", "Box"}, {"abbreviation", "bx"}},
                                                Json{{"id", 2}, {"name", "Piece"}, {"abbreviation", "pcs"}}})));
    QList<InventoryUnitOption> found = newItemsRun(screen->searchUnits(QStringLiteral(" IEC ")));
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.first().displayLabel(), QStringLiteral("Piece"));
    QCOMPARE(env.requestsTo(kNewItemsUnitsSearchPath).size(), 2);
    QCOMPARE(newItemsRun(screen->searchUnits(QString())).size(), 2);
    QCOMPARE(env.requestsTo(kNewItemsUnitsSearchPath).size(), 2);  // kept once it had units
    lines.at(0)->unit = QStringLiteral("PCS");
    QCOMPARE(screen->selectedUnit()->id.toText(), QStringLiteral("2"));
    lines.at(0)->unit = QStringLiteral("box ");
    QCOMPARE(screen->selectedUnit()->id.toText(), QStringLiteral("1"));
  }

  // "Add unit" opens the dialog with the line's unit text; an empty name is refused before any
  // request; a failed creation keeps the dialog and its entries; a created unit replaces the unit
  // of its id at the end of the list and becomes the line's unit.
  void theUnitDialogCreatesAUnit() {
    NewItemsEnv env;
    env.server.on("POST", kNewItemsUnitsSearchPath)
        .reply(200, scanLookupPage(Json::array({Json{{"id", 5}, {"name", "Pc"}}, Json{{"id", 6}, {"name", "Box"}}})));
    auto lines = newItemsLines(Json::array({Json{{"name", "Cap"}, {"unit", "  pieces "}}}));
    NewItemsWindow page({1366, 768}, openNewItems(lines));
    ScanDocumentNewItemsScreen* screen = newItemsOf(page);
    QVERIFY(screen);
    QVERIFY(newItemsSettled(screen));
    QTRY_COMPARE(newItemsButton(screen, "restock_new_items_add_unit")->label(), QStringLiteral("Add unit"));
    newItemsButton(screen, "restock_new_items_add_unit")->click();
    AddInventoryUnitDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = page.window.window->findChild<AddInventoryUnitDialog*>("add_inventory_unit_dialog")));
    QCOMPARE(dialog->nameField()->text(), QStringLiteral("pieces"));
    QCOMPARE(dialog->abbreviationField()->text(), QString());

    dialog->nameField()->setText(QStringLiteral("  "));
    dialog->submit();
    QTest::qWait(100);
    QCOMPARE(dialog->nameField()->errorText(), QStringLiteral("Name is required"));
    QCOMPARE(env.requestsTo(kNewItemsUnitsPath).size(), 0);

    env.server.on("POST", kNewItemsUnitsPath).reply(422, Json{{"message", "Unit exists"}});
    dialog->nameField()->setText(QStringLiteral(" Piece "));
    dialog->abbreviationField()->setText(QStringLiteral("  "));
    dialog->submit();
    QTRY_COMPARE(env.requestsTo(kNewItemsUnitsPath).size(), 1);
    QCOMPARE(env.requestsTo(kNewItemsUnitsPath).first().json(), Json({{"name", "Piece"}}));
    QTRY_VERIFY(env.toasts().contains("Unit exists"));
    QTRY_VERIFY(!dialog->isBusy());
    QCOMPARE(dialog->nameField()->text(), QStringLiteral(" Piece "));

    env.server.on("POST", kNewItemsUnitsPath)
        .reply(200, Json{{"message", "Unit created"}, {"data", Json{{"unit", Json{{"id", 5}, {"name", "Piece"}, {"abbreviation", "pc"}}}}}});
    dialog->abbreviationField()->setText(QStringLiteral(" pc "));
    dialog->submit();
    QTRY_COMPARE(env.requestsTo(kNewItemsUnitsPath).size(), 2);
    const RecordedRequest sent = env.requestsTo(kNewItemsUnitsPath).last();
    QCOMPARE(newItemsBodyKeys(sent), QStringList({"name", "abbreviation"}));
    QCOMPARE(sent.json().value("abbreviation", std::string()), "pc");
    QTRY_COMPARE(lines.at(0)->unit, std::optional<QString>("Piece"));
    QTRY_VERIFY(!page.window.window->findChild<AddInventoryUnitDialog*>("add_inventory_unit_dialog"));
    QVERIFY(env.toasts().contains("Unit created"));
    QStringList ids;
    for (const InventoryUnitOption& unit : screen->units()) ids << unit.id.toText();
    QCOMPARE(ids, QStringList({"6", "5"}));
    QTRY_COMPARE(newItemsField<EditInPlaceSearchPickerField<InventoryUnitOption>>(screen, "restock_new_items_unit")
                     ->params()
                     .valueText,
                 QStringLiteral("Piece"));
  }

  // Brand and category: a picker with "New brand" while blank and options are loaded (local
  // search by display label, all in order for an empty query), a text row otherwise; clearing a
  // scanned brand turns the row into the picker.
  void brandAndCategoryRows() {
    NewItemsEnv env;
    env.server.on("POST", kNewItemsBrandsPath)
        .reply(200, scanEnvelope(Json{{"brands", Json::array({Json{{"id", 1}, {"name", "Acme"}}, Json{{"id", 2}, {"name", " "}},
                                                               Json{{"id", 3}, {"name", "Zacma"}}})}}));
    auto lines = newItemsLines(Json::array({Json{{"name", "Cap"}, {"brand", "Scanned"}}, Json{{"name", "Tea"}}}));
    NewItemsWindow page({1366, 768}, openNewItems(lines));
    ScanDocumentNewItemsScreen* screen = newItemsOf(page);
    QVERIFY(screen);
    QTRY_COMPARE(screen->brands().size(), 3);
    QVERIFY(newItemsSettled(screen));
    using BrandPicker = EditInPlaceSearchPickerField<InventoryBrandOption>;
    QTRY_VERIFY(newItemsField(screen, "restock_new_items_brand"));
    QCOMPARE(newItemsField(screen, "restock_new_items_brand")->params().value, QStringLiteral("Scanned"));
    QVERIFY(!newItemsButton(screen, "restock_new_items_new_brand"));
    // No categories loaded: a text row even while blank.
    QCOMPARE(newItemsField(screen, "restock_new_items_category")->params().emptyDisplayText, std::optional<QString>("No category"));
    QCOMPARE(newItemsField(screen, "restock_new_items_category")->params().title, QStringLiteral("Edit Category"));

    QVERIFY(newItemsSave(screen, "restock_new_items_brand", QStringLiteral("   ")));
    QTRY_VERIFY(newItemsField<BrandPicker>(screen, "restock_new_items_brand"));
    QCOMPARE(lines.at(0)->brand, std::optional<QString>(QString()));
    auto* picker = newItemsField<BrandPicker>(screen, "restock_new_items_brand");
    QCOMPARE(picker->params().title, QStringLiteral("Select Brand"));
    QCOMPARE(picker->params().placeholder, std::optional<QString>("No brand"));
    QStringList all;
    for (const InventoryBrandOption& option : newItemsRun(picker->params().search(QString()))) all << option.displayLabel();
    QCOMPARE(all, QStringList({"Acme", "Unnamed brand", "Zacma"}));
    QStringList found;
    for (const InventoryBrandOption& option : newItemsRun(picker->params().search(QStringLiteral(" ACM ")))) found << option.displayLabel();
    QCOMPARE(found, QStringList({"Acme", "Zacma"}));  // anywhere in the label
    runDetached(picker->params().onSave(InventoryBrandOption::fromJson(Json{{"id", 3}, {"name", " Zacma "}})), "pick");
    QTRY_COMPARE(lines.at(0)->brand, std::optional<QString>("Zacma"));
    QTRY_VERIFY(!newItemsField<BrandPicker>(screen, "restock_new_items_brand"));

    // "New brand" on the next line names one through the one-field form.
    screen->goTo(1);
    QTRY_VERIFY(newItemsButton(screen, "restock_new_items_new_brand"));
    QCOMPARE(newItemsButton(screen, "restock_new_items_new_brand")->label(), QStringLiteral("New brand"));
    newItemsButton(screen, "restock_new_items_new_brand")->click();
    AddNameDialog* name = nullptr;
    QTRY_VERIFY((name = page.window.window->findChild<AddNameDialog*>("add_name_dialog")));
    name->field()->setText(QStringLiteral(" Leafy "));
    name->save();
    QTRY_COMPARE(lines.at(1)->brand, std::optional<QString>("Leafy"));
    QTRY_VERIFY(newItemsField(screen, "restock_new_items_brand") &&
                newItemsField(screen, "restock_new_items_brand")->params().value == QStringLiteral("Leafy"));
  }

  // Back on the first line leaves with no result; the edits stay on the shared line objects.
  void leavingKeepsTheEdits() {
    NewItemsEnv env;
    auto lines = newItemsLines(Json::array({Json{{"name", "Cap"}}, Json{{"name", "Tea"}}}));
    NewItemsWindow page({390, 844}, openNewItems(lines));
    ScanDocumentNewItemsScreen* screen = newItemsOf(page);
    QVERIFY(screen);
    QVERIFY(!screen->sideList()->isVisible());
    QVERIFY(newItemsSettled(screen));
    QVERIFY(newItemsSave(screen, "restock_new_items_sku", QStringLiteral(" SKU-1 ")));
    QVERIFY(newItemsSave(screen, "restock_new_items_description", QStringLiteral("Wool cap")));
    QTRY_COMPARE(lines.at(0)->sku, std::optional<QString>("SKU-1"));
    scanButton(page.window.window.get(), "restock_new_items_close")->click();
    QTRY_VERIFY(page.outcome.finished);
    QCOMPARE(page.outcome.value, std::optional<std::optional<bool>>(std::optional<bool>()));
    QCOMPARE(lines.at(0)->description, std::optional<QString>("Wool cap"));
  }
};

TAVORO_TEST_MAIN(TstRestockScanNewItems)
#include "tst_restock_scan_new_items.moc"
