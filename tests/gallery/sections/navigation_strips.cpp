// Tab bars and the settings section navigation.
#include "../gallery.h"

#include "app/config/colors_config.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/detail/labeled_detail_row.h"
#include "widgets/shared/kit_metrics.h"
#include "widgets/shared/navigation/app_tab_bar.h"
#include "widgets/shared/navigation/vertical_section_nav.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace tavoro;

namespace {

// One page stacks two tab bars driven by controllers, two category bars without one, and a section
// navigation whose entries carry their own cards. A small helper fills those cards with numbered
// rows, so each section differs in title and length. The primary colour is read once and passed to
// all four bars, and the controllers belong to the page.
QWidget* settingsCard(const QString& title, int rows) {
  std::vector<QWidget*> list;
  // Counts from 1 because the number is shown: three rows read Setting 1 to Setting 3, and a count
  // of 0 gives a card with no rows.
  for (int i = 1; i <= rows; ++i) {
    list.push_back(new LabeledDetailRow(QStringLiteral("Setting %1").arg(i), QStringLiteral("Value %1").arg(i),
                                        ColorsConfig::dynamicTextPrimary(), ColorsConfig::dynamicTextSecondary()));
  }
  return new SectionCard(new LabeledDetailRows(list), {.title = title});
}

}  // namespace

TAVORO_GALLERY_SECTION(navigation_strips, QStringLiteral("Tabs and section navigation")) {
  auto* page = new QWidget();
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 8, 0, 8);
  column->setSpacing(12);
  const QColor primary = ColorsConfig::dynamicPrimary();

  // The first number matches the labels given to the bar, 3 here and 7 for the company tabs.
  // Adding or removing a label means changing it too.
  auto* detailTabs = new TabController(3, 0, page);
  column->addWidget(new AppTabBar(detailTabs, {QStringLiteral("Details"), QStringLiteral("Units"), QStringLiteral("Ingredients")},
                                  {.height = 46, .showBottomBorder = true, .labelColor = primary}));
  // Seven labels, more than the other bars have, and the second number is 1 instead of 0, so this
  // bar does not start like the one above.
  auto* companyTabs = new TabController(7, 1, page);
  column->addWidget(new AppTabBar(companyTabs,
                                  {QStringLiteral("Information"), QStringLiteral("Branches"), QStringLiteral("Storages"),
                                   QStringLiteral("Users"), QStringLiteral("Subscriptions"), QStringLiteral("Payments"),
                                   QStringLiteral("Settings")},
                                  {.height = 48, .showBottomBorder = true, .labelColor = primary}));
  // No controller here: the number after the labels is passed straight in, and the empty braces at
  // the end leave the last argument at its default.
  column->addWidget(new CategoryTabBar({QStringLiteral("All"), QStringLiteral("Unread"), QStringLiteral("Attention")}, 1,
                                       {.indicatorColor = primary, .selectedColor = primary,
                                        .unselectedColor = ColorsConfig::dynamicTextSecondary(),
                                        .dividerColor = ColorsConfig::dynamicBorder()},
                                       {}));
  // Leaves out dividerColor, unlike the bar above, so that option keeps its default and the two
  // variants can be compared.
  column->addWidget(new CategoryTabBar({QStringLiteral("Bread"), QStringLiteral("Cakes"), QStringLiteral("Pastries"),
                                        QStringLiteral("Beverages"), QStringLiteral("Sandwiches"), QStringLiteral("Frozen")},
                                       0,
                                       {.indicatorColor = primary, .selectedColor = primary,
                                        .unselectedColor = ColorsConfig::dynamicTextSecondary()},
                                       {}));

  // Each entry brings its own content widget, built up front. The row counts fall from 4 to 1,
  // which shows the navigation beside both long and short cards, and the last entry alone uses the
  // danger tone.
  auto* nav = new VerticalSectionNav({
      {QStringLiteral("store"), QStringLiteral("Store Settings"), AppIcon::storefront, VerticalSectionNavTone::normal,
       settingsCard(QStringLiteral("Store Settings"), 4)},
      {QStringLiteral("counter"), QStringLiteral("Counter Settings"), AppIcon::pointOfSale, VerticalSectionNavTone::normal,
       settingsCard(QStringLiteral("Counter Settings"), 3)},
      {QStringLiteral("printer"), QStringLiteral("Printer Connection"), AppIcon::print, VerticalSectionNavTone::normal,
       settingsCard(QStringLiteral("Printer Connection"), 2)},
      {QStringLiteral("danger"), QStringLiteral("Danger Zone"), AppIcon::warning, VerticalSectionNavTone::danger,
       settingsCard(QStringLiteral("Danger Zone"), 1)},
  });
  nav->setMinimumHeight(ctx.phone ? 420 : 460);
  // The stretch of 1 gives the navigation the height left over by the bars, so the column needs no
  // stretch at its end.
  column->addWidget(nav, 1);
  return page;
}
