// The details step driven by objectName against the fake server: its opening requests, the
// progress header and the main button while a lookup runs, Next's checks, jumping ahead and
// finishing on the first incomplete product, the answers copied to every variant, the rows that
// depend on the lists, and a rename of the whole product.
#include "products/scan/product_scan_pages_env.h"
#include "screens/admin/products/scan_document/product_scan_details_screen.h"
#include "test_registry.h"
#include "app/helpers/detached_task.h"
#include "widgets/shared/add_name_dialog.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/edit_in_place/edit_in_place_fields.h"

#include <QLabel>
#include <QListView>
#include <QtTest>

using namespace tavoro;
using namespace tavoro::test;
using namespace std::chrono_literals;

namespace {

using DetailsWindow = ScanPageWindow<bool>;

std::shared_ptr<ScannedProductGroups> detailsGroups(const Json& items) {
  return std::make_shared<ScannedProductGroups>(groupScannedProducts(scanLines(items)));
}

std::function<QCoro::Task<bool>(QWidget*)> openDetails(std::shared_ptr<ScannedProductGroups> groups) {
  return [groups](QWidget* context) { return ProductScanDetailsScreen::pushPage(context, groups); };
}

ProductScanDetailsScreen* detailsOf(const DetailsWindow& page) {
  ProductScanDetailsScreen* screen = nullptr;
  QDeadlineTimer deadline(3000);
  while (!(screen = page.find<ProductScanDetailsScreen>("product_scan_details_screen")) && !deadline.hasExpired())
    QTest::qWait(20);
  return screen;
}

// Saves through a row's field as its editor would.
void detailsSave(ProductScanDetailsScreen* screen, const char* name, const QString& text) {
  auto* field = screen->form()->findChild<EditInPlaceDialogField*>(QString::fromLatin1(name));
  QVERIFY2(field, name);
  runDetached(field->params().onSave(text), QStringLiteral("test save"));
}

const Json kDetailsThree = Json::array({Json{{"name", "Shirt Red"}, {"product_name", "Shirt"}, {"variant_name", "Red"}},
                                        Json{{"name", "Shirt Blue"}, {"product_name", "Shirt"}, {"variant_name", "Blue"},
                                             {"unit", "box"}},
                                        Json{{"name", "Cap"}},
                                        Json{{"name", "Soap"}, {"selling_price", 35}}});

}  // namespace

class TstProductScanDetails : public QObject {
  Q_OBJECT

  std::unique_ptr<TimingsOverride> _timings;

 private slots:
  void init() { _timings = std::make_unique<TimingsOverride>(instantOverlays()); }
  void cleanup() { _timings.reset(); }

  // One product: "Add Products" at once, no "Back"; the app bar's back closes with no result. The
  // page asks for the units, the brands then the categories, and looks the product up.
  void oneProductAndTheOpeningRequests() {
    ProductScanEnv env;
    env.server.on("POST", kScanBrandsByStorePath).reply(200, scanEnvelope(Json{{"brands", Json::array()}})).delay(200ms);
    DetailsWindow page({1366, 768}, openDetails(detailsGroups(Json::array({Json{{"name", "Cap"}}}))));
    ProductScanDetailsScreen* screen = detailsOf(page);
    QVERIFY(screen);
    QCOMPARE(screen->mainButton()->label(), QStringLiteral("Add Products"));
    QVERIFY(!screen->backButton()->isVisible());
    QTRY_COMPARE(env.requestsTo(kScanUnitsPath).size(), 1);
    QTRY_COMPARE(env.requestsTo(kScanBrandsByStorePath).size(), 1);
    QCOMPARE(env.requestsTo(kScanCategoriesPath).size(), 0);  // after the brands
    QTRY_COMPARE(env.requestsTo(kScanCategoriesPath).size(), 1);
    QTRY_COMPARE(env.requestsTo(kScanLookupPath).size(), 1);
    scanButton(screen, "product_scan_details_close")->click();
    QTRY_VERIFY(page.outcome.finished);
    QCOMPARE(page.outcome.value, std::optional<bool>(false));
  }

  // While the product's lookup runs the main button is busy and does nothing, and the header says
  // so; the answer fills the rows and names its source.
  void theMainButtonWaitsForTheLookup() {
    ProductScanEnv env;
    env.server.on("POST", kScanLookupPath, Json{{"name", "Cap"}})
        .reply(200, scanEnvelope(Json{{"suggestion", Json{{"brand", "Hatters"}, {"description", "A cap"}, {"source", " catalog "}}}}))
        .delay(600ms);
    DetailsWindow page({1366, 768}, openDetails(detailsGroups(Json::array({Json{{"name", "Cap"}, {"selling_price", 5}},
                                                                           Json{{"name", "Tea"}}}))));
    ProductScanDetailsScreen* screen = detailsOf(page);
    QVERIFY(screen);
    QCOMPARE(screen->progressLabel()->text(), QStringLiteral("Item 1 of 2"));
    QTRY_VERIFY(screen->isLookingUpCurrent());
    QCOMPARE(screen->lookupLabel()->text(), QStringLiteral("Looking it up…"));
    QVERIFY(screen->mainButton()->isLoading());
    screen->mainButton()->click();
    QCOMPARE(screen->currentIndex(), 0);
    QTRY_VERIFY(!screen->isLookingUpCurrent());
    QTRY_COMPARE(screen->lookupLabel()->text(), QStringLiteral("Looked up · catalog"));
    QCOMPARE(screen->currentLead()->brand, std::optional<QString>("Hatters"));
    QTRY_COMPARE(screen->form()->findChild<EditInPlaceDialogField*>("product_scan_details_brand")->params().value,
                 QStringLiteral("Hatters"));
    QVERIFY(!screen->mainButton()->isLoading());
    QTRY_COMPARE(env.requestsTo(kScanLookupPath).size(), 2);  // the chain went on to Tea
    screen->mainButton()->click();
    QCOMPARE(screen->currentIndex(), 1);
    QCOMPARE(screen->progressLabel()->text(), QStringLiteral("Item 2 of 2"));
    QCOMPARE(screen->mainButton()->label(), QStringLiteral("Add Products"));
    QVERIFY(screen->backButton()->isVisible());
    screen->backButton()->click();
    QCOMPARE(screen->currentIndex(), 0);
    QCOMPARE(env.requestsTo(kScanLookupPath).size(), 2);
  }

  void nextChecksTheLead_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("toast");
    QTest::newRow("no name") << "  " << "10" << "This product needs a name.";
    QTest::newRow("no price") << "Cap" << "" << "Set a selling price greater than zero.";
    QTest::newRow("price 0") << "Cap" << "0" << "Set a selling price greater than zero.";
    QTest::newRow("complete") << "Cap" << "10" << "";
  }
  void nextChecksTheLead() {
    QFETCH(QString, name);
    QFETCH(QString, price);
    QFETCH(QString, toast);
    ProductScanEnv env;
    auto groups = detailsGroups(Json::array({Json{{"name", "Cap"}}, Json{{"name", "Tea"}}}));
    groups->first().lead()->name = name;
    groups->first().lead()->sellingPrice = parseScanPrice(price);
    DetailsWindow page({1366, 768}, openDetails(groups));
    ProductScanDetailsScreen* screen = detailsOf(page);
    QVERIFY(screen);
    QTRY_VERIFY(screen->lookups()->isLookedUp(screen->currentLead()) && !screen->mainButton()->isLoading());
    screen->mainButton()->click();
    if (toast.isEmpty()) {
      QCOMPARE(screen->currentIndex(), 1);
      QVERIFY(env.toasts().isEmpty());
    } else {
      QCOMPARE(screen->currentIndex(), 0);
      QCOMPARE(env.toasts(), QStringList{toast});
    }
  }

  // The side list jumps without checks; "Add Products" then goes to the first incomplete product
  // with a toast; once all are complete the answers reach every variant (a variant's own unit
  // stays) and the page closes with true.
  void finishingCopiesTheAnswersToEveryVariant() {
    ProductScanEnv env;
    auto groups = detailsGroups(kDetailsThree);
    DetailsWindow page({1366, 768}, openDetails(groups));
    ProductScanDetailsScreen* screen = detailsOf(page);
    QVERIFY(screen);
    QCOMPARE(groups->size(), 3);
    QListView* side = screen->sideList();
    QTRY_VERIFY(side->isVisible());
    QCOMPARE(side->model()->rowCount(), 3);
    QCOMPARE(side->model()->index(2, 0).data().toString(), QStringLiteral("Soap"));
    QVERIFY(side->model()->index(2, 0).data(ProductScanDetailsItemsModel::completeRole).toBool());
    QTest::mouseClick(side->viewport(), Qt::LeftButton, {}, side->visualRect(side->model()->index(2, 0)).center());
    QCOMPARE(screen->currentIndex(), 2);
    QVERIFY(side->model()->index(2, 0).data(ProductScanDetailsItemsModel::currentRole).toBool());
    QTRY_VERIFY(!screen->isLookingUpCurrent() && !screen->mainButton()->isLoading());
    screen->mainButton()->click();
    QCOMPARE(screen->currentIndex(), 0);
    QCOMPARE(env.toasts(), QStringList{"Complete this product first."});

    // The first product: a brand, a category, a description and a price on its lead.
    QTRY_VERIFY(!screen->isLookingUpCurrent() && !screen->mainButton()->isLoading());
    ScannedDocumentItem& lead = *screen->currentLead();
    lead.brand = QStringLiteral("Acme");
    lead.category = QStringLiteral("Tops");
    lead.unit = QStringLiteral("pc");
    detailsSave(screen, "product_scan_details_description", QStringLiteral("  Cotton tee  "));
    detailsSave(screen, "product_scan_details_price", QStringLiteral("1,250"));
    QTRY_COMPARE(lead.sellingPrice, std::optional<double>(1250));
    QCOMPARE(lead.description, std::optional<QString>("Cotton tee"));
    screen->mainButton()->click();
    QCOMPARE(screen->currentIndex(), 1);
    QTRY_VERIFY(!screen->isLookingUpCurrent() && !screen->mainButton()->isLoading());
    screen->currentLead()->sellingPrice = 15;
    screen->mainButton()->click();
    QCOMPARE(screen->currentIndex(), 2);
    QTRY_VERIFY(!screen->isLookingUpCurrent() && !screen->mainButton()->isLoading());
    screen->mainButton()->click();
    QTRY_VERIFY(page.outcome.finished);
    QCOMPARE(page.outcome.value, std::optional<bool>(true));
    const ScannedDocumentItem& blue = *groups->first().lines.at(1);
    QCOMPARE(blue.brand, std::optional<QString>("Acme"));
    QCOMPARE(blue.category, std::optional<QString>("Tops"));
    QCOMPARE(blue.description, std::optional<QString>("Cotton tee"));
    QCOMPARE(blue.unit, std::optional<QString>("box"));
    QVERIFY(!blue.sellingPrice);  // a variant's price stays its own
  }

  // Brand and category rows offer a picker only while blank with options; "New brand" names one
  // without sending anything; the unit row waits for its list; the price row asks for an amount.
  void rowsFollowTheListsAndTheValues() {
    ProductScanEnv env;
    env.server.on("POST", kScanBrandsByStorePath)
        .reply(200, scanEnvelope(Json{{"brands", Json::array({Json{{"id", 1}, {"name", "Acme"}}})}}));
    env.server.on("POST", kScanUnitsPath).reply(200, scanLookupPage(Json::array({Json{{"id", 4}, {"name", "Piece"}, {"abbreviation", "pc"}}})))
        .delay(400ms);
    auto groups = detailsGroups(kDetailsThree);
    groups->first().lead()->unit = QStringLiteral(" PC ");
    DetailsWindow page({1366, 768}, openDetails(groups));
    ProductScanDetailsScreen* screen = detailsOf(page);
    QVERIFY(screen);
    auto* price = screen->form()->findChild<EditInPlaceDialogField*>("product_scan_details_price");
    QCOMPARE(price->params().emptyDisplayText, std::optional<QString>("Selling price is required"));
    QVERIFY(price->params().isError);
    QCOMPARE(price->params().validator(QStringLiteral("abc")), std::optional<QString>("Enter an amount"));
    QCOMPARE(price->params().validator(QStringLiteral("inf")), std::optional<QString>("Enter an amount"));
    QCOMPARE(price->params().validator(QStringLiteral("0")), std::optional<QString>("Must be greater than 0"));
    QCOMPARE(price->params().validator(QStringLiteral("1,000.5")), std::nullopt);
    auto* unit = screen->form()->findChild<EditInPlaceSearchPickerField<UnitOption>*>("product_scan_details_unit");
    QVERIFY(unit);
    QCOMPARE(unit->params().placeholder, std::optional<QString>("Loading units…"));
    QVERIFY(!unit->params().enabled);
    QCOMPARE(screen->form()->findChild<QLabel*>("product_scan_details_variants_text")->text(),
             QStringLiteral("2 variants · Red, Blue"));

    QTRY_VERIFY(screen->form()->findChild<EditInPlaceSearchPickerField<ProductBrandOption>*>("product_scan_details_brand"));
    QVERIFY(screen->form()->findChild<EditInPlaceDialogField*>("product_scan_details_category"));  // no categories
    QTRY_VERIFY(!screen->unitsLoading());
    QTRY_VERIFY((unit = screen->form()->findChild<EditInPlaceSearchPickerField<UnitOption>*>("product_scan_details_unit")) &&
                unit->params().enabled);
    QCOMPARE(unit->params().placeholder, std::optional<QString>("No unit"));
    QVERIFY(screen->selectedUnit());
    QCOMPARE(screen->selectedUnit()->displayLabel(), QStringLiteral("Piece"));

    // "New brand": a name form titled "Edit Brand"; its answer becomes the brand, and the row a text.
    const int sent = int(env.server.requests().size());
    scanButton(screen->form(), "product_scan_details_new_brand")->click();
    AddNameDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = page.find<AddNameDialog>("add_name_dialog")) != nullptr && dialog->isVisible());
    QCOMPARE(dialog->field()->text(), QString());
    dialog->field()->setText(QStringLiteral("  House Brand "));
    dialog->save();
    QTRY_COMPARE(screen->currentLead()->brand, std::optional<QString>("House Brand"));
    QTRY_VERIFY(screen->form()->findChild<EditInPlaceDialogField*>("product_scan_details_brand"));
    for (qsizetype i = sent; i < env.server.requests().size(); ++i)
      QVERIFY(!env.server.requests().at(i).path.contains("/setup/"));
  }

  // A rename names every line of the product and the product itself.
  void renameNamesTheWholeProduct() {
    ProductScanEnv env;
    auto groups = detailsGroups(kDetailsThree);
    DetailsWindow page({390, 844}, openDetails(groups));
    ProductScanDetailsScreen* screen = detailsOf(page);
    QVERIFY(screen);
    QVERIFY(!screen->sideList()->isVisible());
    detailsSave(screen, "product_scan_details_name", QStringLiteral("  Polo  "));
    QCOMPARE(groups->first().productName, QStringLiteral("Polo"));
    for (const ScannedLine& line : groups->first().lines) {
      QCOMPARE(line->name, QStringLiteral("Polo"));
      QCOMPARE(line->productName, std::optional<QString>("Polo"));
    }
    QCOMPARE(groups->at(1).lead()->name, QStringLiteral("Cap"));
    QTRY_COMPARE(screen->form()->findChild<EditInPlaceDialogField*>("product_scan_details_name")->params().value,
                 QStringLiteral("Polo"));
    auto* name = screen->form()->findChild<EditInPlaceDialogField*>("product_scan_details_name");
    QCOMPARE(name->params().validator(QStringLiteral("  ")), std::optional<QString>("Name is required"));
  }
};

TAVORO_TEST_MAIN(TstProductScanDetails)
#include "tst_product_scan_details.moc"
