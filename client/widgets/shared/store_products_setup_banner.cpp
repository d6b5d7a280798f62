/*
 * Builds a tappable bottom bar that leads to the product set-up page, and decides when it takes up
 * space. Visibility depends on the pending flag and on the current route; refresh() combines both
 * and passes the result to setRenders(). It runs at construction, when the flag changes, and on
 * show or parent-change events. Colours are set separately by applyTheme(), once the children
 * exist and again on each theme change. A click on the row goes to the static openSetup(), which
 * needs no banner instance.
 */
#include "widgets/shared/store_products_setup_banner.h"
#include "widgets/shared/kit_context.h"

#include "app/config/colors_config.h"
#include "app/services/app_navigation.h"
#include "app/services/theme_service.h"
#include "shared/helpers/store_products_setup_gate.h"
#include "widgets/shared/buttons/press_area.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/scaffolds/bottom_navigation_safe_area.h"
#include "widgets/shared/selection/non_selectable.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace tavoro {

namespace {

// `top` at `alpha` laid over the opaque `base`, as one opaque colour.
QColor blend(const QColor& top, double alpha, const QColor& base) {
  // Mixes one channel and rounds to the nearest integer: black at 0.08 over white gives 255 * 0.92
  // = 234.6, so 235.
  auto mix = [&](int t, int b) { return int(std::lround(t * alpha + b * (1 - alpha))); };
  return QColor(mix(top.red(), base.red()), mix(top.green(), base.green()), mix(top.blue(), base.blue()));
}

// The tappable row: an ink highlight under the pointer, while pressed and while focused.
class SetupBannerRow : public PressArea {
 public:
  explicit SetupBannerRow(QWidget* parent) : PressArea(parent) {
    setObjectName(QStringLiteral("store_products_setup_banner"));
    setAccessibleName(QStringLiteral("Continue product setup"));
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::clicked, this, [] { StoreProductsSetupBanner::openSetup(); });
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    // At rest nothing is painted, so the bar's own background shows through the row.
    if (!underMouse() && !isDown() && !hasFocus()) return;
    QPainter p(this);
    const QColor ink = ColorsConfig::dynamicPrimary();
    // Pressed wins over hover and focus, which share the weaker tint.
    p.fillRect(rect(), ColorsConfig::withAlpha(ink, isDown() ? 0.12 : 0.06));
  }
};

class RoundedTile : public QWidget {
 public:
  using QWidget::QWidget;
  // Assigning this does not repaint; the caller has to call update() afterwards.
  QColor fill;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(rect()), 14, 14);
  }
};

}  // namespace

StoreProductsSetupBanner::StoreProductsSetupBanner(QWidget* parent) : ChromeSlot(parent) {
  setObjectName(QStringLiteral("store_products_setup_banner_slot"));
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

  _row = new SetupBannerRow(nullptr);
  auto* row = new QHBoxLayout(_row);
  row->setContentsMargins(16, 12, 12, 12);
  row->setSpacing(0);

  auto* tile = new RoundedTile(_row);
  tile->setFixedSize(40, 40);
  _tile = tile;
  auto* tileLayout = new QHBoxLayout(tile);
  tileLayout->setContentsMargins(0, 0, 0, 0);
  _tileIcon = new AppIconView(AppIcon::inventoryBox, 22, tile);
  tileLayout->addWidget(_tileIcon, 0, Qt::AlignCenter);
  row->addWidget(tile, 0, Qt::AlignVCenter);
  row->addSpacing(12);

  auto* texts = new QVBoxLayout();
  texts->setContentsMargins(0, 0, 0, 0);
  texts->setSpacing(2);
  _title = new ElidedLabel(QStringLiteral("Continue product setup"), _row);
  _title->setFont(kitFont(14, QFont::Bold));
  _subtitle = new ElidedLabel(QStringLiteral("Add products to this store's inventory"), _row);
  _subtitle->setFont(kitFont(12));
  _subtitle->setLineHeight(1.25);
  texts->addWidget(_title);
  texts->addWidget(_subtitle);
  // The stretch of 1 gives the texts the spare width, which keeps the chevron at the right edge.
  row->addLayout(texts, 1);

  _chevron = new AppIconView(AppIcon::chevronRight, 24, _row);
  row->addWidget(_chevron, 0, Qt::AlignVCenter);
  NonSelectable::apply(_row);

  // The two whites are placeholders; applyTheme() replaces them before the constructor ends.
  _bar = safeBottomNavigationBar(Qt::white, Qt::white, _row, this);
  setContent(_bar);
  // Must come after the bar, tile, icons and labels are created, since it uses all of them without
  // null checks.
  applyTheme();

  if (ThemeService* theme = ThemeService::to()) {
    connect(theme, &ThemeService::themeChanged, this, &StoreProductsSetupBanner::applyTheme);
  }
  refresh();
}

void StoreProductsSetupBanner::setSetupPending(bool pending) {
  // An unchanged flag does nothing, so after a route change alone refresh() has to be called
  // directly.
  if (_setupPending == pending) return;
  _setupPending = pending;
  refresh();
}

bool StoreProductsSetupBanner::shouldShow() const {
  if (!_setupPending) return false;
  AppNavigation* navigation = AppNavigation::instance();
  // Without a navigation object there is no page to compare with, so the pending flag alone
  // decides.
  return !navigation || navigation->currentPath() != setupPath;
}

void StoreProductsSetupBanner::openSetup() {
  // Runs before the route checks, so the deferral is updated even when no page is pushed.
  StoreProductsSetupGate::deferUntilNextEntry(std::nullopt);
  AppNavigation* navigation = AppNavigation::instance();
  // Skips the push when the set-up page is already on top, so repeated taps don't stack copies of
  // it.
  if (!navigation || navigation->currentPath() == setupPath) return;
  navigation->push(setupPath);
}

void StoreProductsSetupBanner::refresh() {
  setRenders(shouldShow());
}

void StoreProductsSetupBanner::applyTheme() {
  const bool dark = kit::isDark();
  const QColor primary = ColorsConfig::dynamicPrimary();
  const QColor base = dark ? QColor(0x1E, 0x1E, 0x1E) : QColor(Qt::white);
  // The bar gets an opaque blend, while the tile below uses a translucent primary and so picks up
  // the bar's tint.
  _bar->setColors(blend(primary, dark ? 0.18 : 0.08, base), dark ? QColor(0x2D, 0x2D, 0x2D) : QColor(0xE2, 0xE8, 0xF0));
  // The cast relies on the constructor having stored a RoundedTile here; _tile is declared as a
  // plain QWidget because that class is local to this source.
  static_cast<RoundedTile*>(_tile)->fill = ColorsConfig::withAlpha(primary, dark ? 0.22 : 0.12);
  _tile->update();
  _tileIcon->setColor(primary);
  _chevron->setColor(primary);
  _title->setColor(dark ? QColor(0xE0, 0xE0, 0xE0) : QColor(0x1F, 0x29, 0x33));
  const QColor sub = dark ? QColor(0x9E, 0x9E, 0x9E) : QColor(0x6B, 0x72, 0x80);
  _subtitle->setColor(sub);
}

bool StoreProductsSetupBanner::event(QEvent* event) {
  // The page on top may have changed since the last sign-in notification.
  if (event->type() == QEvent::Show || event->type() == QEvent::ParentChange) refresh();
  return ChromeSlot::event(event);
}

}  // namespace tavoro
