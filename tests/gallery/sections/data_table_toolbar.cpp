// The data table's toolbar: search box, highlighted filter button, a trailing action and the
// chips row, and the same toolbar with its filter popover open.
#include "../gallery.h"

#include "widgets/desktop/datatable/datatable_toolbar.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/filters/active_filters_bar.h"

#include <QVBoxLayout>

using namespace tavoro;
using namespace tavoro::gallery;

namespace {

// Builds a data table toolbar with filters already applied and registers it as two gallery
// sections, one at rest and one with its filter popover open. Both use the same page builder. The
// opener finds the toolbar by object name, so the name set in the builder and the one looked up
// must stay the same.
QWidget* buildDatatableToolbarPage(const Context&) {
  auto* page = new QWidget();
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(0);
  DatatableToolbarOptions options;
  options.searchHint = QStringLiteral("Search bookings");
  options.filterFields = {
      {"status", "Status", AppFilterFieldType::select, {"Pending", "Confirmed", "Completed", "Cancelled"}},
      {"service", "Service", AppFilterFieldType::select, {"Haircut", "Massage", "Manicure"}},
      {"since", "Booked since", AppFilterFieldType::date, {}},
  };
  // The keys refer to the first value of each filter field above. "service" has no entry, so the
  // page shows set and unset filters together.
  options.filterValues = {{"status", QStringLiteral("Pending")}, {"since", QStringLiteral("2025-03-05")}};
  options.onFilterValuesChanged = [](const AppFilterValues&) {};
  options.onClearFilters = [] {};
  options.extraActiveFilters = {{QStringLiteral("Sorted: Date · Newest"), [] {}}};
  options.toolbarActions = {new PrimaryButton(QStringLiteral("New Booking"), [] {})};
  auto* toolbar = new DatatableToolbar(options, page);
  toolbar->setObjectName(QStringLiteral("gallery_datatable_toolbar"));
  column->addWidget(toolbar);
  // The chips bar comes from the toolbar but is a separate widget, so the page has to place it.
  // The zero column spacing adds no gap of its own between them.
  column->addWidget(toolbar->chipsBar());
  column->addStretch(1);
  return page;
}

void openDatatableFilterPopover(QWidget* page, const Context&) {
  if (auto* toolbar = page->findChild<DatatableToolbar*>(QStringLiteral("gallery_datatable_toolbar"))) {
    toolbar->openPopover();
  }
}

// The empty third value means there is no step to run after the page is built.
[[maybe_unused]] const int kDatatableToolbar =
    registerSection({QStringLiteral("Data table toolbar"), buildDatatableToolbarPage, {}});
[[maybe_unused]] const int kDatatableFilterPopover =
    registerSection({QStringLiteral("Data table filter popover"), buildDatatableToolbarPage, openDatatableFilterPopover});

}  // namespace
