// The button family: primary, outline, menu buttons, segmented control and view toggles.
#include "../gallery.h"

#include "widgets/shared/buttons/action_dropdown_button.h"
#include "widgets/shared/buttons/app_button_metrics.h"
#include "widgets/shared/buttons/app_segmented_control.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/buttons/view_toggle_button.h"
#include "widgets/shared/kit_metrics.h"
#include "app/config/colors_config.h"

#include <QGridLayout>
#include <QVBoxLayout>

using namespace tavoro;

namespace {

// Samples in rows of at most `perRow` (two on the phone), left-aligned.
int perRow = 4;

// Cell positions come from the index: item i goes to row i / perRow, column i % perRow. With
// perRow at 2, three samples land at (0,0), (0,1) and (1,0). perRow is shared by the whole file,
// must not be zero, and has to be set before the first call. The layout belongs to box, so adding
// the items hands them to box as children; an empty list gives an empty box.
QWidget* row(const QList<QWidget*>& items) {
  auto* box = new QWidget();
  auto* layout = new QGridLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setHorizontalSpacing(12);
  layout->setVerticalSpacing(12);
  for (int i = 0; i < items.size(); ++i) layout->addWidget(items[i], i / perRow, i % perRow, Qt::AlignLeft);
  // Samples use columns 0 to perRow - 1, so this stretch sits on the first unused column and soaks
  // up the spare width. Without it the grid would spread that width between the samples.
  layout->setColumnStretch(perRow, 1);
  return box;
}

}  // namespace

TAVORO_GALLERY_SECTION(buttons, QStringLiteral("Buttons")) {
  auto* page = new QWidget();
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(16);
  // An empty callback gives a sample an action to hold without any effect. The buttons built
  // without it are the ones meant to look disabled.
  const auto noop = [] {};
  // This must stay ahead of the first row() call, which reads it. It is set on each build because
  // the variable outlives the page and would otherwise keep the value of the previous context.
  perRow = ctx.phone ? 2 : 4;

  auto* save = new PrimaryButton(QStringLiteral("Save"), noop);
  save->setSemanticsIdentifier(QStringLiteral("form_submit"));
  auto* icon = new PrimaryButton(QStringLiteral("Add Product"), noop);
  icon->setLeadingIcon(AppIcon::add);
  auto* busy = new PrimaryButton(QStringLiteral("Signing in"), noop);
  busy->setLoading(true);
  // No callback is passed, and that alone sets this sample apart from an ordinary primary button;
  // nothing here calls a setter to disable it.
  auto* disabled = new PrimaryButton(QStringLiteral("Place Order"));
  auto* small = new PrimaryButton(QStringLiteral("32 high, radius 8"), noop);
  small->setButtonHeight(32);
  small->setBorderRadius(8);
  // The label is empty, so the icon is the only content, and the width is set to 40 by hand.
  auto* iconOnly = new PrimaryButton(QString(), noop);
  iconOnly->setLeadingIcon(AppIcon::refresh);
  iconOnly->setButtonWidth(40);
  // Each row() builds its own grid, so the wrap starts afresh: on the phone both sets of three
  // break into two and one, instead of the six samples running on as three pairs.
  column->addWidget(gallery::sampleGroup(QStringLiteral("Primary"),
                                         {row({save, icon, busy}), row({disabled, small, iconOnly})}));

  auto* bold = new PrimaryButton(QStringLiteral("Checkout"), noop);
  bold->setBold(true);
  bold->setFontSize(16);
  // fillWidth takes the place of a pixel width. That is why this button is handed to sampleGroup
  // directly below: row() aligns its cells left, which would hold the button to its preferred
  // width.
  bold->setButtonWidth(AppButtonMetrics::fillWidth);
  bold->setButtonHeight(48);
  auto* red = new PrimaryButton(QStringLiteral("Void Order"), noop);
  red->setColor(kit::destructiveRed);
  auto* bordered = new PrimaryButton(QStringLiteral("Bordered"), noop);
  bordered->setColor(ColorsConfig::dynamicSurface());
  bordered->setTextColor(ColorsConfig::dynamicPrimary());
  bordered->setBorderColor(ColorsConfig::dynamicPrimary());
  column->addWidget(gallery::sampleGroup(QStringLiteral("Primary variants"), {bold, row({red, bordered})}));

  auto* cancel = new OutlineButton(QStringLiteral("Cancel"), noop);
  auto* retry = new OutlineButton(QStringLiteral("Retry"), noop);
  retry->setLeadingIcon(AppIcon::refresh);
  retry->setButtonWidth(120);
  auto* del = new OutlineButton(QStringLiteral("Delete Booking"), noop);
  del->setBorderColor(kit::destructiveRed);
  del->setTextColor(kit::destructiveRed);
  auto* outlineBusy = new OutlineButton(QStringLiteral("Skip"), noop);
  outlineBusy->setLoading(true);
  auto* outlineOff = new OutlineButton(QStringLiteral("Back"));
  column->addWidget(gallery::sampleGroup(QStringLiteral("Outline"), {row({cancel, retry, del}), row({outlineBusy, outlineOff})}));

  // One list feeds all four menus, so they differ only in the button that opens them. Between them
  // the entries cover a plain action, one whose last flag is false, and one with its own colour.
  const std::vector<ActionMenuItem> items{
      {QStringLiteral("edit"), QStringLiteral("Edit"), AppIcon::edit, std::nullopt, true},
      {QStringLiteral("change_package"), QStringLiteral("Change Package"), AppIcon::swapHorizontal, std::nullopt, false},
      {QStringLiteral("delete"), QStringLiteral("Delete"), AppIcon::deleteBin, kit::destructiveRed, true}};
  auto* actions = new ActionDropdownButton(QStringLiteral("Actions"), items, {}, ColorsConfig::dynamicPrimary());
  // The braces name only the options that change, and the rest keep their defaults. The names must
  // stay in the order the struct declares them, or the initialiser does not compile.
  auto* outlined = new ActionDropdownButton(QStringLiteral("December"), items, {}, ColorsConfig::dynamicPrimary(),
                                            {.icon = AppIcon::calendarMonth, .outlined = true});
  // The text is still passed although the button shows only an icon.
  auto* dots = new ActionDropdownButton(QStringLiteral("Product actions"), items, {}, ColorsConfig::dynamicTextPrimary(),
                                        {.iconOnly = true});
  auto* compact = new ActionDropdownButton(QStringLiteral("Plan actions"), items, {}, ColorsConfig::dynamicTextPrimary(),
                                           {.iconOnly = true, .compact = true});
  column->addWidget(gallery::sampleGroup(QStringLiteral("Action menus"), {row({actions, outlined, dots, compact})}));

  // The argument after the list repeats the key of the first segment, not its label, so the two
  // strings have to be kept equal.
  auto* segmented = new AppSegmentedControl(
      {{QStringLiteral("direct"), QStringLiteral("Direct Upload"), AppIcon::upload},
       {QStringLiteral("scan"), QStringLiteral("Scan Document"), AppIcon::qrCodeScanner}},
      QStringLiteral("direct"), {});
  // A maximum, not a fixed width: the control stops growing at 420 on a wide page but can still
  // shrink on a narrow one.
  segmented->setMaximumWidth(420);
  const QColor primary = ColorsConfig::dynamicPrimary();
  const QColor grey = ColorsConfig::dynamicTextSecondary();
  // The three toggles share one pair of colours and only the first gets true, so the selected and
  // unselected looks stand side by side.
  column->addWidget(gallery::sampleGroup(
      QStringLiteral("Segmented and view toggles"),
      {segmented, row({new ViewToggleButton(AppIcon::listView, true, primary, grey, {}),
                       new ViewToggleButton(AppIcon::gridView, false, primary, grey, {}),
                       new ViewToggleButton(AppIcon::calendarMonth, false, primary, grey, {})})}));
  // Takes up the height left over, so the groups stay packed at the top.
  column->addStretch();
  return page;
}
