/*
 * Draws a trail of crumbs as a strip that scrolls sideways, under a setup banner and a thin
 * divider. The constructor builds one BreadcrumbSegment per item with chevrons between them, then
 * applyTheme() colours the strip; segments colour themselves. Palette changes reach both the strip
 * and the segments, which read the theme colours again. A segment acts as a button only if it has
 * an action and is not the last; otherwise it lets presses and keys pass.
 */
#include "widgets/shared/app_bar/app_bar_breadcrumb.h"

#include "app/config/colors_config.h"
#include "app/services/app_navigation.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/scaffolds/bottom_navigation_safe_area.h"
#include "widgets/shared/scroll/pointer_drag_scroll.h"
#include "widgets/shared/selection/non_selectable.h"
#include "widgets/shared/store_products_setup_banner.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHash>
#include <QPainter>
#include <QVBoxLayout>

namespace tavoro {

namespace {

// Built on first use and kept for the life of the program. Keys must be lower case, because the
// lookup lowers the label before searching.
const QHash<QString, AppIcon>& iconTable() {
  static const QHash<QString, AppIcon> table = [] {
    const QList<QPair<AppIcon, QStringList>> rows = {
        {AppIcon::dashboard, {"dashboard"}},
        {AppIcon::business, {"companies", "company"}},
        {AppIcon::people, {"customers"}},
        {AppIcon::creditCard, {"plans", "add membership plan"}},
        {AppIcon::circlingArrows, {"subscriptions"}},
        {AppIcon::checkSeal, {"attendance"}},
        {AppIcon::qrCodeScanner, {"scan member qr"}},
        {AppIcon::monthCalendar, {"reservations", "bookings", "new booking"}},
        {AppIcon::bookOnline, {"availability"}},
        {AppIcon::gavel, {"policies"}},
        {AppIcon::receiptLong, {"expenses", "new expense", "edit expense"}},
        {AppIcon::verifiedUser,
         {"warranties", "new policy", "edit policy", "new registration", "edit registration", "new claim",
          "edit claim"}},
        {AppIcon::flame, {"kitchen"}},
        {AppIcon::description, {"orders"}},
        {AppIcon::stackedSquares, {"catalog"}},
        {AppIcon::grid2x2, {"products"}},
        {AppIcon::build, {"services"}},
        {AppIcon::cubeBox, {"inventory"}},
        {AppIcon::boxWithPlus, {"restock", "restock receipt"}},
        {AppIcon::outbox, {"withdraw"}},
        {AppIcon::swapHorizontal, {"transfer"}},
        {AppIcon::checklist, {"stock count", "stock count details"}},
        {AppIcon::timeline, {"movement details"}},
        {AppIcon::localShipping, {"suppliers", "supplier"}},
        {AppIcon::barChart, {"reports"}},
        {AppIcon::shoppingCart, {"market basket"}},
        {AppIcon::settings, {"settings"}},
        {AppIcon::person, {"account settings", "profile"}},
        {AppIcon::lock, {"change password"}},
        {AppIcon::adminPanelSettings, {"administration"}},
        {AppIcon::groups, {"users"}},
        {AppIcon::inventoryBox, {"product setup", "product settings", "product setting"}},
        {AppIcon::palette, {"theme settings"}},
        {AppIcon::autoAwesome, {"zelka"}},
        {AppIcon::history, {"chat history"}},
        {AppIcon::info, {"details", "overview"}},
        {AppIcon::warehouse, {"packages"}},
    };
    QHash<QString, AppIcon> byKeyword;
    for (const auto& [icon, keywords] : rows) {
      for (const QString& keyword : keywords) {
        // The first row naming a keyword wins.
        if (!byKeyword.contains(keyword)) byKeyword.insert(keyword, icon);
      }
    }
    return byKeyword;
  }();
  return table;
}

QColor mutedColor() { return ColorsConfig::dynamicTextSecondary(); }

}  // namespace

// Only whole labels match: " New Expense " becomes "new expense" and finds the receipt icon, while
// "New expenses" is not in the table and gets the document page.
AppIcon breadcrumbIconForLabel(const QString& label) {
  return iconTable().value(label.trimmed().toLower(), AppIcon::documentPage);
}

// Going back is preferred, so the location is used only when there is no page to pop, as when the
// page was opened directly.
void popOrGoPos(const QWidget*, const QString& location) {
  AppNavigation* navigation = AppNavigation::instance();
  if (!navigation) return;
  if (navigation->canPop()) {
    navigation->pop();
  } else {
    navigation->go(location);
  }
}

BreadcrumbSegment::BreadcrumbSegment(const BreadcrumbItem& item, bool isLast, QWidget* parent)
    : PressArea(parent),
      _onTap(item.onTap),
      _last(isLast),
      _tappable(!isLast && bool(item.onTap)),
      _icon(item.resolvedIcon()) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  auto* layout = new QHBoxLayout(this);
  // Leaves room around the content for the highlight that paintEvent() draws; crumbs without an
  // action have no highlight and need none.
  const int pad = _tappable ? 2 : 0;
  layout->setContentsMargins(pad, pad, pad, pad);
  layout->setSpacing(4);
  _iconView = new AppIconView(_icon, 13, this);
  const QString trimmed = item.label.trimmed();
  // An empty or blank label shows a dash, so the crumb keeps a visible text and an accessible
  // name.
  _label = new ElidedLabel(trimmed.isEmpty() ? QStringLiteral("—") : trimmed, this);
  _label->setFont(kitFont(11));
  _label->setLineHeight(1.2);
  layout->addWidget(_iconView, 0, Qt::AlignVCenter);
  layout->addWidget(_label, 0, Qt::AlignVCenter);
  setAccessibleName(_label->text());
  setText(_label->text());
  if (_tappable) {
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::clicked, this, [this] {
      if (_onTap) _onTap();
    });
  } else {
    // Keeps Tab from stopping on a crumb that does nothing.
    setFocusPolicy(Qt::NoFocus);
  }
  applyColors();
}

QString BreadcrumbSegment::text() const { return _label->text(); }

// Read from the theme at each call, so applyColors() picks up a changed palette without stored
// colours.
QColor BreadcrumbSegment::color() const { return _last ? ColorsConfig::dynamicPrimary() : mutedColor(); }

void BreadcrumbSegment::applyColors() {
  _iconView->setColor(color());
  _label->setColor(color());
}

void BreadcrumbSegment::paintEvent(QPaintEvent*) {
  // Hover, keyboard focus and press share one highlight; a press doubles its opacity from 0.06 to
  // 0.12.
  if (!_tappable || !(underMouse() || hasFocus() || isDown())) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(ColorsConfig::withAlpha(ColorsConfig::dynamicPrimary(), isDown() ? 0.12 : 0.06));
  p.drawRoundedRect(QRectF(rect()), 4, 4);
}

bool BreadcrumbSegment::event(QEvent* event) {
  if (event->type() == QEvent::PaletteChange) applyColors();
  // Keys too: a crumb that leads nowhere is no button (Space and Enter do nothing).
  if (!_tappable && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
    // An ignored key event goes on to the parent widget, so keys are not swallowed here.
    event->ignore();
    return false;
  }
  return PressArea::event(event);
}

// A crumb that leads nowhere lets presses through to the strip (which drags to scroll).
bool BreadcrumbSegment::hitButton(const QPoint& pos) const { return _tappable && PressArea::hitButton(pos); }

AppBreadcrumb::AppBreadcrumb(QList<BreadcrumbItem> items, QWidget* parent)
    : QWidget(parent), _items(std::move(items)) {
  setObjectName(QStringLiteral("app_breadcrumb"));
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  auto* column = new QVBoxLayout(this);
  column->setSpacing(0);
  // An empty trail takes no room and builds no children. Methods that touch the banner or the
  // surface check for them first.
  if (_items.isEmpty()) {
    column->setContentsMargins(0, 0, 0, 0);
    setFixedSize(0, 0);
    return;
  }
  // The insets keep the strip clear of system areas at the sides and the bottom; the top needs
  // none here.
  column->setContentsMargins(SystemInsets::left(), 0, SystemInsets::right(), SystemInsets::bottom());

  _banner = new StoreProductsSetupBanner(this);
  column->addWidget(_banner);

  _surface = new QWidget(this);
  _surface->setObjectName(QStringLiteral("app_breadcrumb_surface"));
  // Lets a plain widget paint the background its style sheet gives it.
  _surface->setAttribute(Qt::WA_StyledBackground);
  auto* surface = new QVBoxLayout(_surface);
  surface->setContentsMargins(0, 0, 0, 0);
  surface->setSpacing(0);
  _divider = new QWidget(_surface);
  _divider->setFixedHeight(1);
  _divider->setAttribute(Qt::WA_StyledBackground);
  surface->addWidget(_divider);

  auto* row = new QWidget();
  row->setObjectName(QStringLiteral("app_breadcrumb_row"));
  auto* rowLayout = new QHBoxLayout(row);
  rowLayout->setContentsMargins(horizontalPadding, 0, horizontalPadding, 0);
  rowLayout->setSpacing(0);
  for (int i = 0; i < _items.size(); ++i) {
    // Chevrons go before each crumb but the first, so three items give two. They are kept in a
    // list so that applyTheme() can colour them.
    if (i > 0) {
      rowLayout->addSpacing(4);
      auto* chevron = new AppIconView(AppIcon::chevronRight, 14, row);
      _separators.append(chevron);
      rowLayout->addWidget(chevron, 0, Qt::AlignVCenter);
      rowLayout->addSpacing(4);
    }
    auto* segment = new BreadcrumbSegment(_items[i], i == _items.size() - 1, row);
    segment->setObjectName(QStringLiteral("breadcrumb_segment_%1").arg(i));
    if (segment->isTappable()) NonSelectable::apply(segment);
    _segments.append(segment);
    rowLayout->addWidget(segment, 0, Qt::AlignVCenter);
  }
  // Takes up the spare width, so a short trail stays at the start instead of spreading out.
  rowLayout->addStretch(1);
  row->setFixedHeight(stripHeight);

  _scroll = new PointerDragScroll(row, false, _surface);
  _scroll->setObjectName(QStringLiteral("app_breadcrumb_scroll"));
  // The crumbs take the keyboard; the strip that scrolls them is no Tab stop of its own (a screen
  // reader would land on an unnamed pane there).
  _scroll->setFocusPolicy(Qt::NoFocus);
  _strip = row;
  surface->addWidget(_scroll);
  column->addWidget(_surface);
  // Comes last because it colours the surface, the divider and the chevrons made above.
  applyTheme();
}

void AppBreadcrumb::setSetupPending(bool pending) {
  if (_banner) _banner->setSetupPending(pending);
}

QSize AppBreadcrumb::sizeHint() const {
  // The empty layout could still ask for room, so both hints report zero for an empty trail.
  if (_items.isEmpty()) return {0, 0};
  return QWidget::sizeHint();
}

QSize AppBreadcrumb::minimumSizeHint() const {
  if (_items.isEmpty()) return {0, 0};
  return QWidget::minimumSizeHint();
}

void AppBreadcrumb::applyTheme() {
  if (!_surface) return;
  // The selector limits the background to the surface itself; without it the rule would pass down
  // to the crumbs and the scroll area.
  _surface->setStyleSheet(
      QStringLiteral("#app_breadcrumb_surface{background:%1;}").arg(ColorsConfig::dynamicSurface().name()));
  _divider->setStyleSheet(QStringLiteral("background:%1;").arg(ColorsConfig::dynamicBorder().name()));
  for (AppIconView* chevron : _separators) chevron->setColor(ColorsConfig::withAlpha(mutedColor(), 0.7));
}

void AppBreadcrumb::changeEvent(QEvent* event) {
  // Colours are written into style sheets and icons as fixed values, so they have to be set again
  // when the palette changes.
  if (event->type() == QEvent::PaletteChange) applyTheme();
  QWidget::changeEvent(event);
}

}  // namespace tavoro
