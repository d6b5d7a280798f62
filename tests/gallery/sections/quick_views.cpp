// Quick views: a loaded panel, the skeleton, the error with "Retry", the loading ring, the phone
// details page and the data-table status pills.
#include "../gallery.h"

#include "widgets/desktop/datatable/datatable_status_pill.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/detail/quick_view_details_screen.h"
#include "widgets/shared/detail/quick_view_sidebar.h"

#include <QGridLayout>
#include <QHBoxLayout>

#include <algorithm>

using namespace tavoro;

namespace {

// Builds four quick-view panels of one size, a phone details page and a row of status pills, and
// places these six samples in a grid. The panels share one header layout and differ in title and
// body, which is loaded content, a skeleton, an error or a loading ring. The body function makes
// new widgets on each call, because a widget can have one parent and the content is shown twice.
// The context sets the panel width and the number of columns.
QWidget* galleryQuickViewBody() {
  // The notes value is made of spaces alone, to show how a blank value looks.
  auto* booking = new QuickViewDetailRows(
      {new QuickViewDetailRow(QStringLiteral("Service"), new QuickViewValue(QStringLiteral("Haircut and styling"))),
       new QuickViewDetailRow(QStringLiteral("Schedule"), new QuickViewValue(QStringLiteral("Mar 4, 2025 10:30 AM"))),
       new QuickViewDetailRow(QStringLiteral("Notes"), new QuickViewValue(QStringLiteral("   ")))});
  // A name with spaces around it and a phone number that is absent, two more edge cases for the
  // value widget.
  auto* customer = new QuickViewDetailRows(
      {new QuickViewDetailRow(QStringLiteral("Name"), new QuickViewValue(QStringLiteral("  Maria Santos "))),
       new QuickViewDetailRow(QStringLiteral("Phone"), new QuickViewValue(std::nullopt))});
  return new QuickViewSidebarCards({new SectionCard(booking, {.title = QStringLiteral("Booking")}),
                                    new SectionCard(customer, {.title = QStringLiteral("Customer")})});
}

// The subtitle and status are the same for each panel, so just the title and body tell the samples
// apart.
QWidget* galleryQuickViewPanel(QWidget* body, const QString& title, int width) {
  auto* header = new QuickViewSidebarHeader({.icon = AppIcon::receiptLong,
                                             .title = title,
                                             .subtitle = QStringLiteral("Haircut"),
                                             .status = new DatatableStatusPill(QStringLiteral("in_progress"))});
  auto* panel = new QuickViewSidebarScaffold(header, body);
  panel->setFixedSize(width, 420);
  return panel;
}

}  // namespace

TAVORO_GALLERY_SECTION(quick_views, QStringLiteral("Quick views")) {
  auto* page = new QWidget();
  auto* grid = new QGridLayout(page);
  grid->setContentsMargins(16, 16, 16, 16);
  grid->setSpacing(16);
  // Phone pages are narrower than a panel.
  const int width = ctx.phone ? std::min(420, ctx.size.width() - 32) : 420;
  // On a phone 390 wide the panels get min(420, 390 - 32) = 358, which leaves the 16 margin on
  // both sides. The error panel's callback is empty, so retrying does nothing here.
  QList<QWidget*> samples{
      galleryQuickViewPanel(galleryQuickViewBody(), QStringLiteral("BK-0042"), width),
      galleryQuickViewPanel(new QuickViewSidebarSkeleton({4, 3}), QStringLiteral("Loading"), width),
      galleryQuickViewPanel(new QuickViewSidebarError(QStringLiteral("Booking not found"), [] {}),
                            QStringLiteral("Error"), width),
      galleryQuickViewPanel(new QuickViewSidebarLoading(), QStringLiteral("Loading ring"), width),
  };
  auto* phone = new QuickViewDetailsScreen({.title = QStringLiteral("BK-0042"),
                                            .subtitle = QStringLiteral("Haircut"),
                                            .status = new DatatableStatusPill(QStringLiteral("paid")),
                                            .body = galleryQuickViewBody()});
  // Never wider than the panels: 358 on that 390 phone, 360 at desktop sizes.
  phone->setFixedSize(std::min(360, width), 420);
  samples << phone;

  auto* pills = new QWidget();
  auto* pillRow = new QHBoxLayout(pills);
  // The words mix upper and lower case and include one with an underscore.
  for (const char* word : {"pending", "Active", "cancelled", "pre_order", "draft", ""})
    pillRow->addWidget(new DatatableStatusPill(QString::fromLatin1(word)));
  // Passes a tone explicitly, unlike the pills before it.
  pillRow->addWidget(new DatatableStatusPill(QStringLiteral("in_progress"), StatusTone::info));
  pillRow->addStretch(1);
  samples << pills;

  const int columns = ctx.phone ? 1 : 3;
  // Fills the grid row by row. With three columns the pills, at index 5, land in row 1, column 2;
  // with one column the index is the row. The alignment keeps samples at the top left of their
  // cells instead of spreading them.
  for (int i = 0; i < samples.size(); ++i) grid->addWidget(samples[i], i / columns, i % columns, Qt::AlignTop | Qt::AlignLeft);
  return page;
}
