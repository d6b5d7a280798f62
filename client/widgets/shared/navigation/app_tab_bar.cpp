/*
 * Wraps a TabStrip in two kinds of tab bar and decides when the strip scrolls. In both, a click
 * goes to a TabController, and the strip's current tab follows the controller's index signal, so
 * the controller remains the single source of the selection. Resizes and window changes lead to
 * refresh(), which compares measured label widths with the width available. The two bars measure
 * differently: one gives every tab the room of the widest label, the other adds up the individual
 * widths.
 */
#include "widgets/shared/navigation/app_tab_bar.h"

#include "app/config/colors_config.h"
#include "app/layout/app_layout.h"
#include "widgets/shared/kit_context.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPainter>

#include <algorithm>

namespace tavoro {

namespace {

// Rounds to whole pixels, so a scale of 1.3 gives 16.9 and then 17. The floor of 1 is needed
// because setPixelSize() rejects sizes of zero or less.
QFont measuringFont(QFont base, double scale) {
  base.setPixelSize(std::max(1, qRound(13 * scale)));
  base.setWeight(QFont::DemiBold);
  return base;
}

// The width a tab bar is offered: its own, or the window's when it has none yet.
double availableWidth(const QWidget* bar) {
  // Qt gives a new widget a default size before any layout has run, so a positive width proves
  // nothing by itself. WA_Resized tells whether the size was really set.
  if (bar->width() > 0 && bar->testAttribute(Qt::WA_Resized)) return bar->width();
  return AppLayout::viewSize(bar).width();
}

}  // namespace

// Counts each tab as wide as the widest. Labels of 40, 60 and 80 need (80 + 32) * 3 = 336: a width
// of 336 still fits, 335 overflows.
bool AppTabBar::tabsOverflow(const QFont& base, const QStringList& labels, double textScale, double available) {
  if (labels.isEmpty()) return false;
  const QFontMetricsF metrics(measuringFont(base, textScale));
  double widest = 0;
  for (const QString& label : labels) widest = std::max(widest, metrics.horizontalAdvance(label));
  return available < (widest + 32) * labels.size();
}

AppTabBar::AppTabBar(TabController* controller, const QStringList& tabs, const Options& options, QWidget* parent)
    : QWidget(parent), _controller(controller), _tabs(tabs), _options(options) {
  setObjectName(QStringLiteral("app_tab_bar"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFixedHeight(options.height);
  auto* layout = new QHBoxLayout(this);
  // Leaves the lowest pixel row free for the border that paintEvent() draws; otherwise the strip
  // would lie over it.
  layout->setContentsMargins(0, 0, 0, options.showBottomBorder ? 1 : 0);
  _strip = new TabStrip(this);
  _strip->setTabs(tabs, options.labelBuilder);
  layout->addWidget(_strip);
  // Without a controller the bar still shows its tabs, but clicks lead nowhere. With one, the
  // strip takes the current index first, since the signal reports only later changes.
  if (_controller) {
    _strip->setCurrent(_controller->index());
    connect(_controller, &TabController::indexChanged, _strip, &TabStrip::setCurrent);
    connect(_strip, &TabStrip::tabClicked, _controller, &TabController::setIndex);
  }
  new kit::WindowWatch(this, [this] { refresh(); });
  kit::onThemeChange(this, [this] { applyLook(); });
  applyLook();
  refresh();
}

// Asks for as much width as the parent can give, at the fixed height.
QSize AppTabBar::sizeHint() const { return {QWIDGETSIZE_MAX, _options.height}; }

// Runs again on each theme change, so the fallback colours follow it. An indicator without a
// colour follows the label, even a custom one. The alphas come to qRound(137.7) = 138 in dark and
// qRound(114.75) = 115 in light.
void AppTabBar::applyLook() {
  const QColor label = _options.labelColor.value_or(ColorsConfig::dynamicPrimary());
  const QColor unselected = _options.unselectedLabelColor.value_or(
      kit::isDark() ? QColor(255, 255, 255, qRound(0.54 * 255)) : QColor(0, 0, 0, qRound(0.45 * 255)));
  _strip->setLook({label, unselected, _options.indicatorColor.value_or(label), QFont::DemiBold, QFont::Medium});
  update();
}

void AppTabBar::refresh() {
  const bool desktop = kit::hasDesktopChrome(this);
  // With desktop chrome the measuring is skipped, as the strip scrolls in any case.
  _strip->setScrollable(desktop || tabsOverflow(QApplication::font(), _tabs, 1.0, availableWidth(this)));
  _strip->setScrollbarShown(desktop);
}

void AppTabBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  refresh();
}

void AppTabBar::paintEvent(QPaintEvent*) {
  if (!_options.showBottomBorder) return;
  QPainter painter(this);
  painter.fillRect(QRect(0, height() - 1, width(), 1), ColorsConfig::dynamicBorder());
}

// Adds up each tab's own width: labels of 40, 60 and 80 need 180 + 3 * 48 = 324, so the bar
// scrolls at 323 but not at 324.
bool CategoryTabBar::tabsNeedScroll(const QStringList& labels, double available) {
  if (labels.isEmpty()) return false;
  const QFontMetricsF metrics(measuringFont(QApplication::font(), 1.0));
  double total = 0;
  for (const QString& label : labels) total += metrics.horizontalAdvance(label) + 48;
  return available < total;
}

CategoryTabBar::CategoryTabBar(const QStringList& labels, int selectedIndex, const Options& options,
                               OnChanged onChanged, QWidget* parent)
    : QWidget(parent), _labels(labels), _selectedIndex(selectedIndex), _options(options),
      _onChanged(std::move(onChanged)) {
  setObjectName(QStringLiteral("category_tab_bar"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFixedHeight(46);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 1);
  _strip = new TabStrip(this);
  _strip->setTabs(shownLabels());
  _strip->setLook({options.selectedColor, options.unselectedColor, options.indicatorColor, QFont::DemiBold,
                   QFont::DemiBold});
  layout->addWidget(_strip);
  createController();
  // Looks up _controller at click time, because setParameters() may have replaced it since this
  // connection was made.
  connect(_strip, &TabStrip::tabClicked, this, [this](int index) {
    if (_controller) _controller->setIndex(index);
  });
  new kit::WindowWatch(this, [this] { refresh(); });
  refresh();
}

CategoryTabBar::~CategoryTabBar() {
  // The controller is a child and is destroyed only by the base class, after _onChanged is gone.
  // Disconnecting keeps its signals from reaching this object by then.
  if (_controller) _controller->disconnect(this);
}

QStringList CategoryTabBar::shownLabels() const {
  return _labels.isEmpty() ? QStringList{QStringLiteral("All")} : _labels;
}

// Uses a length of at least 1 to match the lone "All" tab, and clamps the index: 5 with three
// labels becomes 2. The strip is set directly, so the initial selection does not reach the
// callback.
void CategoryTabBar::createController() {
  const int length = std::max<int>(1, int(_labels.size()));
  _controller = new TabController(length, std::clamp(_selectedIndex, 0, length - 1), this);
  connect(_controller, &TabController::indexChanged, this, &CategoryTabBar::onTabChanged);
  _strip->setCurrent(_controller->index());
}

void CategoryTabBar::onTabChanged(int index) {
  _strip->setCurrent(index);
  if (_onChanged) _onChanged(index);
}

void CategoryTabBar::setParameters(const QStringList& labels, int selectedIndex) {
  // Must be worked out before _labels is overwritten. Going from no labels to one keeps the count
  // at 1 but replaces "All" with a real label, so the second condition forces a new controller.
  const bool sameCount = std::max<qsizetype>(1, labels.size()) == std::max<qsizetype>(1, _labels.size()) &&
                         labels.isEmpty() == _labels.isEmpty();
  _labels = labels;
  _selectedIndex = selectedIndex;
  _strip->setTabs(shownLabels());
  if (sameCount) {
    _controller->setIndex(std::clamp(selectedIndex, 0, _controller->count() - 1));
    // setTabs() has just replaced the tabs, so the strip is given its index again even if the
    // controller did not move.
    _strip->setCurrent(_controller->index());
  } else {
    // The old controller is silenced first and deleted last, so _controller never points to a
    // deleted object while the new one is set up.
    TabController* old = _controller;
    old->disconnect(this);
    createController();
    delete old;
  }
  refresh();
}

void CategoryTabBar::refresh() {
  const bool desktop = kit::hasDesktopChrome(this);
  // An explicit option wins even over desktop chrome: `false` keeps the tabs fixed there too.
  const bool scroll = _options.scrollable.value_or(desktop || tabsNeedScroll(shownLabels(), availableWidth(this)));
  _strip->setScrollable(scroll);
  _strip->setScrollbarShown(desktop);
}

void CategoryTabBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  refresh();
}

void CategoryTabBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Drawn in the row that the layout's bottom margin leaves free; the default transparent colour
  // makes it invisible without changing the height.
  painter.fillRect(QRect(0, height() - 1, width(), 1), _options.dividerColor);
}

}  // namespace tavoro
