/*
 * Builds the common pieces of a filter sheet and hands them back as plain pointers for the caller
 * to wire up. The widgets belong to the Qt parent that is passed in, while the header row is a
 * loose layout until the caller adds it to its own. No selection state is kept here: the caller
 * connects "Clear All", fills the chip rows and sets what "Apply Filters" does. After a change of
 * content the caller asks for a deferred re-layout of the route around its widget.
 */
#include "widgets/shared/filters/filter_sheet_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "app/config/colors_config.h"
#include "widgets/shared/buttons/app_button_metrics.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/divider_line.h"
#include "widgets/shared/forms/wrap_layout.h"
#include "widgets/shared/line_elided_label.h"
#include "widgets/shared/overlay_colors.h"
#include "widgets/shared/overlay_route.h"
#include "widgets/shared/keyboard_conventions.h"

namespace tavoro {

QLabel* filterSectionCaption(const QString& text, QWidget* parent, const QString& objectName) {
  auto* caption = new QLabel(text, parent);
  caption->setObjectName(objectName);
  QFont f = caption->font();
  f.setPixelSize(13);
  f.setWeight(QFont::DemiBold);
  f.setLetterSpacing(QFont::AbsoluteSpacing, 0.4);
  caption->setFont(f);
  // A palette is set here rather than a style sheet; the muted colour is read once, when the
  // caption is made.
  QPalette pal = caption->palette();
  pal.setColor(QPalette::WindowText, overlay::muted());
  caption->setPalette(pal);
  return caption;
}

void addFilterSectionGap(QVBoxLayout* column, QWidget* parent, const QString& dividerName) {
  column->addSpacing(20);
  column->addWidget(makeDividerLine(parent, dividerName));
  column->addSpacing(20);
}

// The order in the column is caption, 10 px of space, chips. The box's layout must stay a
// QVBoxLayout with `chips` directly in it: StockFilterSheet casts to that type and inserts its
// failure text in front of `chips`.
FilterChipSection makeFilterChipSection(QWidget* parent, const QString& objectName, const QString& title,
                                        const QString& captionName) {
  FilterChipSection section;
  section.box = new QWidget(parent);
  section.box->setObjectName(objectName);
  auto* column = new QVBoxLayout(section.box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(filterSectionCaption(title, section.box, captionName));
  column->addSpacing(10);
  section.chips = new QWidget(section.box);
  section.wrap = new WrapLayout(section.chips, 8, 8);
  column->addWidget(section.chips);
  return section;
}

void relayoutFilterRouteSoon(QWidget* widget) {
  // Runs on a later turn of the event loop. `widget` is also the timer's context, so the call is
  // dropped if the widget is destroyed first.
  QTimer::singleShot(0, widget, [widget] {
    // The widget's own layout goes first, so that the route measures the new content and not the
    // old sizes. A widget without a layout or outside a route skips that step.
    if (QLayout* layout = widget->layout()) layout->activate();
    if (OverlayRoute* route = OverlayRoute::of(widget)) route->relayout();
  });
}

FilterSheetHeader makeFilterSheetHeader(QWidget* owner, const QString& title, const QString& titleName,
                                        const QString& clearAllName, int topMargin) {
  FilterSheetHeader header;
  header.row = new QHBoxLayout();
  header.row->setContentsMargins(20, topMargin, 12, 4);
  auto* heading = new LineElidedLabel(title, owner);
  heading->setObjectName(titleName);
  heading->setPixelSize(17, 700);
  heading->setColor(overlay::text());
  // Measured from the label's font, so it has to come after the pixel size is set.
  heading->setFixedHeight(QFontMetrics(heading->font()).height());
  // The stretch of 1 gives the title all the spare width, which pushes "Clear All" to the right
  // edge.
  header.row->addWidget(heading, 1);

  header.clearAll = new QPushButton(QStringLiteral("Clear All"), owner);
  header.clearAll->setObjectName(clearAllName);
  header.clearAll->setCursor(Qt::PointingHandCursor);
  header.clearAll->setFlat(true);
  QFont cf = header.clearAll->font();
  cf.setPixelSize(13);
  header.clearAll->setFont(cf);
  header.clearAll->setStyleSheet(
      QStringLiteral("QPushButton { color: %1; border: none; padding: 6px 8px; background: transparent; }"
                     "QPushButton:hover { background: %2; border-radius: 14px; }")
          .arg(overlay::css(overlay::muted()), overlay::css(ColorsConfig::withAlpha(overlay::muted(), 0.12))));
  // sizePolicy() returns a copy, so the changed policy has to be set back. Keeping the space stops
  // the title from growing and the row from changing height as the button comes and goes.
  QSizePolicy keep = header.clearAll->sizePolicy();
  keep.setRetainSizeWhenHidden(true);
  header.clearAll->setSizePolicy(keep);
  header.row->addWidget(header.clearAll, 0, Qt::AlignVCenter);
  return header;
}

PrimaryButton* addFilterApplyFooter(QVBoxLayout* column, QWidget* owner, const QString& identifier) {
  auto* footer = new QVBoxLayout();
  footer->setContentsMargins(20, 12, 20, 16);
  // Created with an empty handler; StockFilterSheet sets and clears it through setOnPressed as its
  // choices change.
  auto* apply = new PrimaryButton(QStringLiteral("Apply Filters"), {}, owner);
  apply->setSemanticsIdentifier(identifier);
  kit::setDefaultAction(apply);
  apply->setButtonHeight(48);
  apply->setBorderRadius(14);
  apply->setElevation(0);
  apply->setTextColor(QColor(Qt::white));
  apply->setButtonWidth(AppButtonMetrics::fillWidth);
  footer->addWidget(apply);
  column->addLayout(footer);
  return apply;
}

}  // namespace tavoro
