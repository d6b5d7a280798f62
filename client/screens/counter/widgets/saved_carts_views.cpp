/*
 * Wraps the same SavedCartsListArea in two frames, a bottom sheet and a right sidebar. Each view
 * passes the actions on to its list, listens for `resumed` and then closes the overlay it sits in.
 * The sheet builds its own header and follows the height of the rows, while the sidebar leaves
 * title, icon and width to the options given to AppRightSidebar.
 */
#include "screens/counter/widgets/saved_carts_views.h"

#include "widgets/mobile/sheets/fitted_bottom_sheet.h"
#include "widgets/mobile/sheets/sheet_parts.h"
#include "widgets/shared/divider_line.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/overlay_colors.h"
#include "widgets/shared/overlay_route.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tavoro {

SavedCartsSheet::SavedCartsSheet(SavedCartsActions actions, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("saved_carts_sheet"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  _header = new QWidget(this);
  _header->setObjectName(QStringLiteral("saved_carts_header"));
  auto* row = new QHBoxLayout(_header);
  row->setContentsMargins(16, 12, 8, 12);
  row->setSpacing(10);
  auto* icon = new AppIconView(AppIcon::tray, 22, _header);
  icon->setObjectName(QStringLiteral("saved_carts_header_icon"));
  icon->setColor(overlay::text());
  row->addWidget(icon, 0, Qt::AlignVCenter);
  row->addWidget(makeSheetTitleBlock(QStringLiteral("Saved carts"), std::nullopt, _header), 1);
  _close = makeSheetCloseButton(_header, QStringLiteral("saved_carts_close"));
  row->addWidget(_close, 0, Qt::AlignVCenter);
  column->addWidget(_header);
  column->addWidget(makeDividerLine(this, QStringLiteral("saved_carts_header_divider")));

  // False selects the list's non-desktop mode, without selectable texts. The stretch of 1 gives
  // the list all height below the header, so a capped sheet scrolls its rows and keeps the header
  // in place.
  _list = new SavedCartsListArea(std::move(actions), false, this);
  column->addWidget(_list, 1);

  connect(_close, &QToolButton::clicked, this, [this] { closeRouteOf(this); });
  connect(_list, &SavedCartsListArea::resumed, this, [this] { closeRouteOf(this); });
  // The rows change after a refresh or a delete: the sheet follows their height.
  connect(_list, &SavedCartsListArea::contentChanged, this, [this] {
    updateGeometry();
    if (OverlayRoute* route = OverlayRoute::of(this)) route->relayout();
  });
}

QSize SavedCartsSheet::sizeHint() const {
  // As tall as the rows need, at most three quarters of the window.
  const int wanted = _header->sizeHint().height() + 1 + _list->contentHeightHint();
  const QWidget* top = window();
  // A sheet without a parent is its own window. Capping it by its own height would be circular, so
  // it then gets the full wanted height.
  const int cap = top && top != this ? int(maxHeightFraction * top->height()) : wanted;
  return {QWidget::sizeHint().width(), std::min(wanted, cap)};
}

OverlayRoute* SavedCartsSheet::open(QWidget* context, SavedCartsSheet* sheet) {
  return FittedBottomSheet::open(context, sheet);
}

SavedCartsSidebar::SavedCartsSidebar(SavedCartsActions actions, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("saved_carts_sidebar"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  // True selects the desktop mode of the list. The list is the only child, as the title comes from
  // sidebarOptions.
  _list = new SavedCartsListArea(std::move(actions), true, this);
  column->addWidget(_list);
  connect(_list, &SavedCartsListArea::resumed, this, [this] { AppRightSidebar::dismiss(this); });
}

AppRightSidebarOptions SavedCartsSidebar::sidebarOptions() {
  AppRightSidebarOptions options;
  options.icon = AppIcon::tray;
  options.title = QStringLiteral("Saved carts");
  options.initialWidth = 420;
  options.minWidth = 360;
  options.resizable = false;
  return options;
}

OverlayRoute* SavedCartsSidebar::open(QWidget* context, SavedCartsSidebar* sidebar) {
  return AppRightSidebar::open(context, sidebar, sidebarOptions());
}

}  // namespace tavoro
