/*
 * Holds the system insets and turns them into margins for bodies and bottom bars.
 * isBottomNavigationEnabled() decides for a page whether something at its bottom already covers
 * the inset. The bar widgets read the insets in their constructors, so set() should come before
 * they are built.
 */
#include "widgets/shared/scaffolds/bottom_navigation_safe_area.h"

#include "app/config/colors_config.h"
#include "shared/states/shell_scopes.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/overlay_host.h"

#include <QPainter>
#include <QVBoxLayout>

#include <limits>

namespace tavoro {

// Negative insets become 0, so the margins built from them cannot go negative.
void SystemInsets::set(int left, int right, int bottom) {
  _left = qMax(0, left);
  _right = qMax(0, right);
  _bottom = qMax(0, bottom);
}

// The caller's value wins even when it is false: a visible shell bar or a pending set-up counts
// only when none was given.
bool isBottomNavigationEnabled(const QWidget* context, std::optional<bool> hasBottomNavigation, bool setupPending) {
  if (hasBottomNavigation) return *hasBottomNavigation;
  return ShellBottomNavScope::isVisibleOf(context) || setupPending;
}

BottomNavBodySafeArea::BottomNavBodySafeArea(QWidget* child, QWidget* parent)
    : QWidget(parent), _child(child) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, SystemInsets::bottom());
  layout->setSpacing(0);
  if (child) layout->addWidget(child);
}

SafeBottomNavigationBar::SafeBottomNavigationBar(QColor background, QColor border, QWidget* child,
                                                 QWidget* parent)
    : QWidget(parent), _background(background), _border(border), _child(child) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  auto* layout = new QVBoxLayout(this);
  // One pixel for the top line; the insets left, right and bottom.
  layout->setContentsMargins(SystemInsets::left(), 1, SystemInsets::right(), SystemInsets::bottom());
  layout->setSpacing(0);
  if (child) layout->addWidget(child);
  // The page's action row: toasts keep clear of it.
  OverlayHost::registerActionBar(this);
}

void SafeBottomNavigationBar::setColors(QColor background, QColor border) {
  _background = background;
  _border = border;
  update();
}

void SafeBottomNavigationBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The background covers the whole bar, insets included. The border is painted second, in the
  // one-pixel top margin that the child does not reach.
  p.fillRect(rect(), _background);
  p.fillRect(QRect(0, 0, width(), 1), _border);
}

SafeBottomNavigationBar* safeBottomNavigationBar(QColor background, QColor border, QWidget* child,
                                                 QWidget* parent) {
  return new SafeBottomNavigationBar(background, border, child, parent);
}

// The button must not be null. The box starts without a parent and gets one when the bar's layout
// takes it in. A button 44 high makes the bar 1 + 12 + 44 + 12 = 69 high, plus the bottom inset.
SafeBottomNavigationBar* safeBottomButtonBar(PrimaryButton* button, QWidget* parent) {
  button->setButtonHeight(44);
  button->setButtonWidth(std::numeric_limits<double>::infinity());
  auto* box = new QWidget();
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(16, 12, 16, 12);
  column->addWidget(button);
  return safeBottomNavigationBar(ColorsConfig::dynamicSurface(), ColorsConfig::dynamicBorder(), box, parent);
}

}  // namespace tavoro
