// The phone filter sheet of the product list, tapped through on a phone-sized window: when
// "Apply Filters" is enabled and "Clear All" shows, how the chips toggle, and what the one reload
// after Apply or Clear All sends.
#include <QAbstractButton>
#include <QtTest>

#include "overlay_test_window.h"
#include "products_list_test_env.h"
#include "screens/admin/products/widgets/products_filter_sheet.h"
#include "test_registry.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/filters/filter_chip.h"

using namespace tavoro;
using namespace tavoro::test;

namespace {

QAbstractButton* productsSheetButton(ProductsFilterSheet* sheet, const QString& name) {
  return sheet->findChild<QAbstractButton*>(name);
}

bool productsChipSelected(ProductsFilterSheet* sheet, const QString& name) {
  QAbstractButton* chip = productsSheetButton(sheet, name);
  if (!chip) return false;
  auto* choice = qobject_cast<FilterChoiceChip*>(chip);
  return choice && choice->isSelected();
}

}  // namespace

class TstProductsFilterSheet : public QObject {
  Q_OBJECT

  std::unique_ptr<ProductsListEnv> _env;
  std::unique_ptr<TimingsOverride> _timings;

  // Opens the sheet over a phone window for a list that has loaded its lookups and first page.
  ProductsFilterSheet* openSheet(OverlayTestWindow& w, ProductsController& controller) {
    ProductsFilterSheet::open(w.window.get(), &controller);
    settle();
    OverlayRoute* route = w.topRoute();
    return route ? route->findChild<ProductsFilterSheet*>() : nullptr;
  }

  void tap(ProductsFilterSheet* sheet, const QString& name) {
    QAbstractButton* button = productsSheetButton(sheet, name);
    QVERIFY2(button, qPrintable(name));
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
  }

  bool canApply(ProductsFilterSheet* sheet) { return sheet->applyButton()->isEnabled(); }
  bool showsClearAll(ProductsFilterSheet* sheet) { return sheet->clearAllButton()->isVisible(); }

 private slots:
  void init() {
    _env = std::make_unique<ProductsListEnv>();
    _timings = std::make_unique<TimingsOverride>(instantOverlays());
  }
  void cleanup() {
    _timings.reset();
    _env.reset();
  }

  // On an unfiltered, unsorted list Apply is off and Clear All hidden; a sort alone enables Apply
  // but shows no Clear All; a status shows both; going back to what the list has disables Apply.
  void applyAndClearAllFollowThePendingChoices() {
    ProductsController controller;
    QVERIFY(_env->init(controller));
    OverlayTestWindow w(QSize(420, 860));
    ProductsFilterSheet* sheet = openSheet(w, controller);
    QVERIFY(sheet);
    QVERIFY(!canApply(sheet));
    QVERIFY(!showsClearAll(sheet));

    tap(sheet, "sort_chip_name");
    QVERIFY(canApply(sheet));
    QVERIFY(!showsClearAll(sheet));
    tap(sheet, "sort_chip_default");
    QVERIFY(!canApply(sheet));

    tap(sheet, "products_filter_status_1");  // Active
    QCOMPARE(sheet->pending().status, std::optional<QString>("Active"));
    QVERIFY(canApply(sheet));
    QVERIFY(showsClearAll(sheet));
    tap(sheet, "products_filter_status_1");  // the chosen chip again: back to All
    QVERIFY(!sheet->pending().status);
    QVERIFY(!canApply(sheet));
    QVERIFY(!showsClearAll(sheet));
    tap(sheet, "products_filter_status_4");  // Coming Soon
    tap(sheet, "products_filter_status_all");
    QVERIFY(!sheet->pending().status);
    QVERIFY(!canApply(sheet));

    // A category alone shows Clear All; its chosen chip tapped again stays chosen.
    tap(sheet, "products_filter_category_4");
    tap(sheet, "products_filter_category_4");
    QVERIFY(sheet->pending().categoryId == Id::ofInteger(4));
    QVERIFY(productsChipSelected(sheet, "products_filter_category_4"));
    QVERIFY(!productsChipSelected(sheet, "products_filter_category_all"));
    QVERIFY(showsClearAll(sheet));
    tap(sheet, "products_filter_category_all");
    QVERIFY(sheet->pending().categoryId.isNone());
    tap(sheet, "products_filter_brand_12");
    tap(sheet, "products_filter_brand_12");
    QVERIFY(sheet->pending().brandId == Id::ofInteger(12));
    QVERIFY(canApply(sheet));
    QCOMPARE(_env->searches().size(), 1);  // nothing sent while choosing
  }

  // Apply stages the sort and reloads once with it and the chosen filters, then closes.
  void applySendsOneReloadWithTheStagedSort() {
    ProductsController controller;
    QVERIFY(_env->init(controller));
    OverlayTestWindow w(QSize(420, 860));
    ProductsFilterSheet* sheet = openSheet(w, controller);
    QPointer<OverlayRoute> route = w.topRoute();
    tap(sheet, "sort_chip_status");
    tap(sheet, "sort_direction_descending");
    tap(sheet, "products_filter_status_0");  // Draft
    tap(sheet, "products_filter_brand_12");
    QTest::mouseClick(sheet->applyButton(), Qt::LeftButton);
    ProductsListEnv::settleLoads(controller, 2, *_env);
    QTRY_VERIFY(isClosed(route));
    QCOMPARE(_env->searches().size(), 2);
    PRODUCTS_COMPARE_JSON(_env->searches().last().json(),
                          (Json{{"keyword", ""}, {"page", 1}, {"limit", 20}, {"sort_by", "status"},
                                {"order_by", "DESC"}, {"filters", Json{{"brand_id", 12}, {"status", "Draft"}}}}));
    QCOMPARE(controller.sortBy(), std::optional<QString>("status"));
    QVERIFY(controller.hasActiveSheetFilters());
  }

  // Clear All removes the sort as well: the reload sends name ascending and only the archived
  // exclusion.
  void clearAllRemovesSortAndFilters() {
    ProductsController controller;
    QVERIFY(_env->init(controller));
    QVERIFY(awaitTask(controller.applySort(_env->context.get(), "status", true)).finished);
    controller.applySheetFilters(Id(), Id::ofInteger(3), "Draft");
    ProductsListEnv::settleLoads(controller, 3, *_env);
    OverlayTestWindow w(QSize(420, 860));
    ProductsFilterSheet* sheet = openSheet(w, controller);
    QPointer<OverlayRoute> route = w.topRoute();
    QVERIFY(productsChipSelected(sheet, "products_filter_category_3"));
    QVERIFY(showsClearAll(sheet));
    QVERIFY(!canApply(sheet));
    tap(sheet, "products_filter_clear_all");
    ProductsListEnv::settleLoads(controller, 4, *_env);
    QTRY_VERIFY(isClosed(route));
    QCOMPARE(_env->searches().size(), 4);
    PRODUCTS_COMPARE_JSON(_env->searches().last().json(),
                          (Json{{"keyword", ""}, {"page", 1}, {"limit", 20}, {"sort_by", "name"},
                                {"order_by", "ASC"}, {"filters", Json{{"exclude_status", "Archived"}}}}));
    QVERIFY(!controller.sortBy());
    QVERIFY(controller.selectedCategoryId().isNone());
  }

  // Without categories or brands their sections are absent; they appear when the lookups bring
  // some. Dismissing the sheet leaves the list as it was.
  void lookupSectionsFollowTheListAndDismissChangesNothing() {
    _env->server->on("GET", kProductsCategoriesPath).reply(200, Json{{"data", Json{{"categories", Json::array()}}}});
    _env->server->on("POST", kProductsBrandsPath).reply(200, Json{{"data", Json{{"brands", Json::array()}}}});
    ProductsController controller;
    QVERIFY(_env->init(controller));
    OverlayTestWindow w(QSize(420, 860));
    ProductsFilterSheet* sheet = openSheet(w, controller);
    QPointer<OverlayRoute> route = w.topRoute();
    QVERIFY(!sheet->findChild<QWidget*>("products_filter_section_category"));
    QVERIFY(!sheet->findChild<QWidget*>("products_filter_section_brand"));

    _env->server->on("POST", kProductsBrandsPath)
        .reply(200, Json{{"data", Json{{"brands", Json::array({Json{{"id", 12}, {"name", "Acme"}}})}}}});
    QVERIFY(awaitTask(controller.refreshAll(_env->context.get())).finished);
    settle();
    QVERIFY(!sheet->findChild<QWidget*>("products_filter_section_category"));
    QTRY_VERIFY(sheet->findChild<QWidget*>("products_filter_section_brand"));

    tap(sheet, "products_filter_status_2");
    tap(sheet, "products_filter_brand_12");
    const int sent = _env->searches().size();
    pressOutside(route);
    QTRY_VERIFY(isClosed(route));
    QTest::qWait(50);
    QCOMPARE(_env->searches().size(), sent);
    QVERIFY(!controller.selectedStatus());
    QVERIFY(controller.selectedBrandId().isNone());
  }
};

TAVORO_TEST_MAIN(TstProductsFilterSheet)
#include "tst_products_filter_sheet.moc"
