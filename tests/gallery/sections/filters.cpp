// Filters and sort: the filter and sort buttons, the active-filters bar, and the filter sheet
// (a dialog at desktop size, a bottom sheet on phones) with its sort section, chips and a long,
// searchable option list.
#include "../gallery.h"

#include "app/config/colors_config.h"
#include "shared/filters/active_filters.h"
#include "widgets/shared/filters/active_filters_bar.h"
#include "widgets/shared/filters/app_filter_button.h"
#include "widgets/shared/filters/app_filter_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace tavoro;
using namespace tavoro::gallery;

namespace {

// Shows the filter and sort controls on one page and opens the sheet over a plain page in two
// further sections. The field and sort lists below feed the buttons, the chips and the sheets
// alike, so the samples agree with each other. Values are tied to them by key, such as "status" or
// "created_at", so a key renamed here must be renamed wherever a value uses it. The callbacks are
// empty or do nothing, so a tap changes no state kept by the page.
QList<AppFilterField> galleryFilterFields() {
  QStringList categories{"Beverages", "Snacks", "Canned Goods", "Condiments", "Dairy", "Frozen", "Bakery",
                         "Personal Care", "Household", "Rice & Grains", "Noodles", "Coffee & Tea", "Baby Care",
                         "Pet Supplies", "School Supplies", "Hardware", "Cigarettes"};
  return {
      AppFilterField{"status", "Status", AppFilterFieldType::select, {"Pending", "In Progress", "Completed", "Cancelled"}},
      AppFilterField{"category", "Category", AppFilterFieldType::select, categories},
  };
}

// Each entry holds the key, the label and one text for each of the two directions.
QList<AppSortOption> gallerySortOptions() {
  return {{"customer_name", "Customer", "A to Z", "Z to A"},
          {"created_at", "Date", "Oldest first", "Newest first"},
          {"total", "Total", "Low to high", "High to low"}};
}

QWidget* buildFilterControls(const Context&) {
  auto* page = new QWidget();
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(24, 24, 24, 24);
  column->setSpacing(16);

  auto* buttons = new QWidget(page);
  auto* row = new QHBoxLayout(buttons);
  row->setContentsMargins(0, 0, 0, 0);
  const QColor primary = ColorsConfig::dynamicPrimary();
  // No values are passed, so this is the idle button. The next one has the same fields with a
  // status chosen, and the two sort buttons repeat the pair without and with a sort value.
  row->addWidget(new AppFilterButton(galleryFilterFields(), {}, {}, primary, QStringLiteral("Filter Orders"), {}, {},
                                     {}, buttons));
  row->addWidget(new AppFilterButton(galleryFilterFields(), {{"status", QStringLiteral("Pending")}}, {}, primary,
                                     QStringLiteral("Filter Orders"), {}, {}, {}, buttons));
  row->addWidget(new AppSortButton(gallerySortOptions(), {}, {}, primary, QStringLiteral("Sort"),
                                   QStringLiteral("Sort"), buttons));
  row->addWidget(new AppSortButton(gallerySortOptions(), AppSortValue{"created_at", false}, {}, primary,
                                   QStringLiteral("Sort"), QStringLiteral("Sort"), buttons));
  row->addStretch(1);
  column->addWidget(sampleGroup(QStringLiteral("Filter and sort buttons"), {buttons}, page));

  const AppFilterValues values{{"status", QStringLiteral("Pending")}, {"category", QStringLiteral("Beverages")}};
  // The chips are joined in the order sort, date range, field filters, and the bar receives them
  // as one list.
  QList<ActiveFilter> chips =
      activeSortChips([] {}, gallerySortOptions(), AppSortValue{"customer_name", true});
  // The date range belongs to none of the filter fields, so its chip is written by hand instead of
  // coming from activeFilterChips().
  chips += ActiveFilter{QStringLiteral("Mar 1 – Mar 7, 2024"), [] {}};
  chips += activeFilterChips(galleryFilterFields(), [](const AppFilterValues&) {}, values);
  auto* withClear = new ActiveFiltersBar(chips, [] {}, true, page);
  // The counterpart to the bar above: a single chip without a callback, no clear callback, and
  // false in place of true.
  auto* plain = new ActiveFiltersBar({ActiveFilter{QStringLiteral("Show: Archived"), {}}}, {}, false, page);
  column->addWidget(sampleGroup(QStringLiteral("Active filters bar"),
                                {withClear, plain}, page));
  column->addStretch(1);
  return page;
}

QWidget* buildFilterSheetPage(const Context&) {
  auto* page = new QWidget();
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(24, 24, 24, 24);
  // Simple rows, numbered 1 to 6, give the sheet something to lie over, so its edge and the page
  // behind it can be told apart.
  for (int i = 0; i < 6; ++i) layout->addWidget(new QLabel(QStringLiteral("Orders — row %1").arg(i + 1), page));
  layout->addStretch(1);
  return page;
}

void openFilterSheet(QWidget* page, const Context&) {
  // The sheet opens with a sort and a status already chosen, so the picture shows selected as well
  // as unselected choices. The 17 categories supply the long list.
  AppFilters::open(page, galleryFilterFields(), AppSortValue{"created_at", false}, gallerySortOptions(),
                   QStringLiteral("Filter Orders"), {{"status", QStringLiteral("Pending")}});
}

void openSortSheet(QWidget* page, const Context&) {
  // The same call serves as a pure sort sheet: with no filter fields and no filter values, the
  // sort options are all it is given.
  AppFilters::open(page, {}, AppSortValue{"customer_name", true}, gallerySortOptions(), QStringLiteral("Sort"), {});
}

[[maybe_unused]] const int kFilterControlsSection =
    registerSection({QStringLiteral("Filters: buttons and active chips"), buildFilterControls, {}});
// Both overlay sections use the same page builder, and the last member decides which sheet is
// opened over it.
[[maybe_unused]] const int kFilterSheetSection =
    registerSection({QStringLiteral("Overlay: filter sheet"), buildFilterSheetPage, openFilterSheet});
[[maybe_unused]] const int kSortSheetSection =
    registerSection({QStringLiteral("Overlay: sort sheet"), buildFilterSheetPage, openSortSheet});

}  // namespace
