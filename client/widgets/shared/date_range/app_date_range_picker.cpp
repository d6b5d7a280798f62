/*
 * Draws a button that shows the current period and runs the life of the date panel it opens, as a
 * popover or as a bottom sheet. activate() picks the form by the room available, and both forms
 * build an AppDateRangePanel whose apply callback ends in report(). Applying does not change
 * _value: only setValue() does, so the listener has to hand the new period back. _open covers both
 * forms, and later changes of _open or _value go through refreshLook(), which moves _look between
 * the idle and the active colours. A smaller icon button marks a complete period with a dot.
 */
#include "widgets/shared/date_range/app_date_range_picker.h"

#include "app/config/colors_config.h"
#include "app/config/timings.h"
#include "app/helpers/app_clock.h"
#include "app/layout/app_layout.h"
#include "widgets/mobile/sheets/fitted_bottom_sheet.h"
#include "widgets/shared/anchored_popover.h"
#include "widgets/shared/date_range/app_date_range_panel.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/overlay_colors.h"
#include "widgets/shared/overlay_host.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>
#include <QVBoxLayout>

namespace tavoro {

namespace {

constexpr int kRangeButtonHeight = 40;
constexpr int kRangeButtonPadding = 12;
constexpr int kRangeButtonIcon = 15;
constexpr int kRangeButtonGap = 8;

QFont rangeButtonFont(const QFont& base) {
  QFont f = base;
  f.setPixelSize(13);
  f.setWeight(QFont::DemiBold);
  return f;
}

// Blends each channel on its own, alpha included: t = 0 gives a, t = 1 gives b. The border goes
// from opaque to 0.55 alpha, so half way it has 1 + (0.55 − 1) × 0.5 = 0.775.
QColor mixRangeColours(const QColor& a, const QColor& b, qreal t) {
  return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                          a.blueF() + (b.blueF() - a.blueF()) * t, a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}

// The popover on the overlay: the panel, grown from the corner that meets the button.
class RangePopoverItem : public QWidget {
 public:
  // The panel becomes a child of this item and is destroyed with it; the picker itself only
  // watches the panel through a QPointer.
  explicit RangePopoverItem(AppDateRangePanel* panel) : _panel(panel) {
    setObjectName(QStringLiteral("date_range_popover"));
    setAttribute(Qt::WA_TranslucentBackground);
    panel->setParent(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel);
  }
  // Widens the hint to the panel's minimum width when the hint is narrower; the 0 leaves the
  // hinted height alone.
  QSize fullSize() const { return _panel->sizeHint().expandedTo(QSize(_panel->minimumWidth(), 0)); }

 private:
  AppDateRangePanel* _panel;
};

}  // namespace

AppDateRangePicker::AppDateRangePicker(QString label, AppDateRange value, QList<AppDateRangePreset> presets,
                                       QList<AppDateRangeMode> modes, QWidget* parent)
    : QWidget(parent), _label(std::move(label)), _value(value), _presets(std::move(presets)), _modes(std::move(modes)) {
  setObjectName(QStringLiteral("date_range_button"));
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  setFixedHeight(kRangeButtonHeight);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setAccessibleName(text());
  // Set directly, so a button created with a complete period starts in its active colours without
  // a fade.
  _look = isActive() ? 1 : 0;
  // The geometry callback reads _leftwards and the panel's current size whenever it is called, so
  // openPopover() has to settle _leftwards before it opens the popover.
  _popover = new AnchoredPopover(
      this, {&Timings::dateRangePopoverMotion, OverlayHost::OutsideClick::swallow},
      [this](const QRect& button, const QWidget*) {
        auto* item = static_cast<RangePopoverItem*>(_popover->panel());
        return AnchoredPopover::Geometry{popoverRect(button, item->fullSize(), _leftwards),
                                         _leftwards ? Qt::TopRightCorner : Qt::TopLeftCorner};
      },
      this);
  connect(_popover, &AnchoredPopover::closed, this, &AppDateRangePicker::popoverClosed);
}

AppDateRangePicker::~AppDateRangePicker() {
  // Runs before the members are destroyed, while everything the geometry callback reads still
  // exists.
  _popover->remove();
}

bool AppDateRangePicker::isClosing() const {
  return _popover->isClosing();
}

QWidget* AppDateRangePicker::popover() const {
  return _popover->panel();
}

QList<AppDateRangePreset> AppDateRangePicker::listPresets() {
  using P = AppDateRangePreset;
  return {P::today, P::last3Days, P::thisWeek, P::thisMonth, P::last6Months, P::year, P::all};
}

QList<AppDateRangeMode> AppDateRangePicker::allModes() {
  return {AppDateRangeMode::range, AppDateRangeMode::day, AppDateRangeMode::month};
}

// Does not go through report(), so a change listener can call it without starting a loop.
void AppDateRangePicker::setValue(const AppDateRange& value) {
  _value = value;
  setAccessibleName(text());
  // The size policy is fixed, so the width comes from sizeHint(), which depends on the text that
  // has just changed.
  updateGeometry();
  refreshLook();
}

QString AppDateRangePicker::text() const {
  // A month-only chooser names the month itself when the value covers exactly one. The start date
  // is dereferenced only after the full-month test has passed, so keep the two in this order.
  if (_modes == QList<AppDateRangeMode>{AppDateRangeMode::month} && isAppDateRangeFullMonth(_value)) {
    return _label + QStringLiteral(": ") + formatAppDate(*_value.start(), QStringLiteral("MMMM yyyy"));
  }
  return _label + QStringLiteral(": ") + formatAppDateRangeLabel(_value);
}

QColor AppDateRangePicker::fillColor() const {
  const QColor idle = overlay::isDark() ? QColor(0x1E, 0x1E, 0x1E) : QColor(Qt::white);
  const QColor active = ColorsConfig::withAlpha(ColorsConfig::dynamicPrimary(), overlay::isDark() ? 0.22 : 0.1);
  return mixRangeColours(idle, active, _look);
}

QColor AppDateRangePicker::borderColor() const {
  const QColor idle = overlay::isDark() ? QColor(0x4A, 0x4A, 0x4A) : QColor(0xC8, 0xC8, 0xC8);
  return mixRangeColours(idle, ColorsConfig::withAlpha(ColorsConfig::dynamicPrimary(), 0.55), _look);
}

QColor AppDateRangePicker::foregroundColor() const {
  const QColor idle = overlay::isDark() ? QColor(0xE0, 0xE0, 0xE0) : QColor(0x1F, 0x29, 0x33);
  return mixRangeColours(idle, ColorsConfig::dynamicPrimary(), _look);
}

// Brings _look to the state isActive() gives now, so callers must update _open or _value first.
void AppDateRangePicker::refreshLook() {
  const qreal target = isActive() ? 1 : 0;
  const auto duration = timings().dateRangeButtonFade;
  // With no duration, or while hidden, the look jumps to its target. A running fade is stopped
  // first, as its next step would overwrite the value set here.
  if (duration.count() <= 0 || !isVisible()) {
    if (_fade) _fade->stop();
    _look = target;
    update();
    return;
  }
  if (!_fade) {
    _fade = new QVariantAnimation(this);
    connect(_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
      _look = v.toReal();
      update();
    });
  }
  _fade->stop();
  _fade->setDuration(int(duration.count()));
  // Starts from the present look and not from 0 or 1, so a fade reversed half way continues from
  // the colour on screen.
  _fade->setStartValue(_look);
  _fade->setEndValue(target);
  _fade->start();
}

AppDateRangePanel* AppDateRangePicker::panel() const {
  return _panel;
}

QSize AppDateRangePicker::sizeHint() const {
  const QFontMetrics fm(rangeButtonFont(font()));
  // The fixed parts are 12 × 2 + 15 + 8 + 1 = 48, so a text 100 wide makes the button 148 wide.
  // paintEvent() lays out with the same constants and font; change them together or the text is
  // cut off.
  return {kRangeButtonPadding * 2 + kRangeButtonIcon + kRangeButtonGap + fm.horizontalAdvance(text()) + 1,
          kRangeButtonHeight};
}

void AppDateRangePicker::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  // The half-pixel inset puts the centre of the 1 px pen on pixel centres, which keeps the
  // straight edges sharp and inside the widget.
  path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
  p.fillPath(path, fillColor());
  p.setPen(QPen(borderColor(), 1));
  p.drawPath(path);
  const QColor fg = foregroundColor();
  const QPixmap icon = AppIcons::pixmap(AppIcon::calendarMonth, kRangeButtonIcon, fg, devicePixelRatioF());
  p.drawPixmap(kRangeButtonPadding, (height() - kRangeButtonIcon) / 2, icon);
  p.setFont(rangeButtonFont(font()));
  p.setPen(fg);
  const int x = kRangeButtonPadding + kRangeButtonIcon + kRangeButtonGap;
  p.drawText(QRect(x, 0, width() - x - kRangeButtonPadding + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

void AppDateRangePicker::mouseReleaseEvent(QMouseEvent* event) {
  // The release must still be over the button, so pressing and then dragging off it does not open
  // anything.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) activate();
  QWidget::mouseReleaseEvent(event);
}

void AppDateRangePicker::keyPressEvent(QKeyEvent* event) {
  // Auto-repeat is left out because activate() toggles: a held key would open and close the
  // popover over and over.
  if (!event->isAutoRepeat() && (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
                                 event->key() == Qt::Key_Enter)) {
    activate();
    return;
  }
  QWidget::keyPressEvent(event);
}

QDate AppDateRangePicker::defaultMinDate() {
  // Uses the local year, so any day in 2025 gives 1 January 2015.
  return QDate(AppClock::now().toLocalTime().date().year() - 10, 1, 1);
}

QDate AppDateRangePicker::effectiveMaxDate(std::optional<QDate> maxDate) {
  // An invalid date counts as no limit; during 2025 the fallback is 31 December 2026.
  if (maxDate && maxDate->isValid()) return *maxDate;
  return QDate(AppClock::now().toLocalTime().date().year() + 1, 12, 31);
}

bool AppDateRangePicker::opensLeftwards(std::optional<int> buttonLeft, std::optional<int> overlayWidth, int panelWidth) {
  if (!buttonLeft || !overlayWidth) return false;
  // With the button at 400 and a panel 760 wide, the right edge would be at 1160. In a window 1000
  // wide the limit is 1000 − 12 = 988, so it opens leftwards; an exact fit still opens to the
  // right.
  return *buttonLeft + panelWidth > *overlayWidth - edgeMargin;
}

QRect AppDateRangePicker::popoverRect(QRect button, QSize panel, bool leftwards) {
  const int top = button.top() + popoverOffset;
  // QRect::right() is left + width − 1, hence the + 1 to line up the right edges. A button at 600
  // that is 200 wide ends at 800, so a 760 wide panel starts at 40.
  const int left = leftwards ? button.right() + 1 - panel.width() : button.left();
  return QRect(QPoint(left, top), panel);
}

void AppDateRangePicker::activate() {
  if (_open) {
    closePopover();
    return;
  }
  // Checked before either form is chosen, because openSheet() would return null for an empty list
  // without a message.
  if (_modes.isEmpty()) {
    qWarning("AppDateRangePicker: no mode to offer; the panel does not open");
    return;
  }
  if (AppLayout::hasRoomForDialog(AppLayout::viewSize(this))) {
    openPopover();
  } else {
    openSheetFromButton();
  }
}

void AppDateRangePicker::openPopover() {
  // All the checks come before the panel is created, since it has no parent until RangePopoverItem
  // takes it.
  if (_open || !_popover->canOpen()) return;
  OverlayHost* host = OverlayHost::of(this);
  if (!host) return;
  auto* panel = new AppDateRangePanel(_value, _presets, _modes, defaultMinDate(), effectiveMaxDate(_maxDate), false);
  // The callbacks hold a QPointer, so they do nothing once the picker has been destroyed.
  QPointer<AppDateRangePicker> self{this};
  panel->setOnCancel([self] {
    if (self) self->closePopover();
  });
  panel->setOnApply([self](const AppDateRange& range) {
    if (!self) return;
    self->report(range);
    // Tested again because the listener called by report() may have destroyed the picker.
    if (self) self->closePopover();
  });
  _panel = panel;
  std::optional<int> left;
  // The position is converted to the host's coordinates, as it is compared with the host's width.
  // A hidden button leaves it empty, which makes the popover open to the right.
  if (isVisible()) left = host->mapFromGlobal(mapToGlobal(QPoint(0, 0))).x();
  _leftwards = opensLeftwards(left, host->width() > 0 ? std::optional<int>(host->width()) : std::nullopt,
                              AppDateRangePanel::widthFor(_presets, _modes));
  // Set before refreshLook(), which reads it through isActive() to start the fade to the active
  // colours.
  _open = true;
  refreshLook();
  // _open and _panel are already set here, so when the popover does not open they are put back the
  // same way as after a normal close.
  if (!_popover->open(new RangePopoverItem(panel))) popoverClosed();
}

void AppDateRangePicker::closePopover() {
  _popover->close();
}

void AppDateRangePicker::popoverClosed() {
  _open = false;
  // While a sheet is recorded, _panel refers to the sheet's panel and has to stay.
  if (!_sheet) _panel = nullptr;
  refreshLook();
}

// Tells the callback first and the signal's receivers second. _value is not touched, so the button
// shows the old period until setValue() is called.
void AppDateRangePicker::report(const AppDateRange& value) {
  if (_onChanged) _onChanged(value);
  emit changed(value);
}

// Builds the compact panel and leaves its result to the route: Apply closes it with the range,
// Cancel closes it without one. Returns null when there is no mode to offer, so callers have to
// check.
OverlayRoute* AppDateRangePicker::openSheet(QWidget* context, const AppDateRange& value, std::optional<QDate> maxDate,
                                            QList<AppDateRangeMode> modes, QList<AppDateRangePreset> presets) {
  if (modes.isEmpty()) return nullptr;
  auto* panel = new AppDateRangePanel(value, std::move(presets), std::move(modes), defaultMinDate(),
                                      effectiveMaxDate(maxDate), true);
  // Capturing the bare pointer works because the panel owns these callbacks.
  panel->setOnCancel([panel] { closeRouteOf(panel); });
  panel->setOnApply([panel](const AppDateRange& range) { closeRouteOf(panel, range); });
  // The type given here is the one that overlayValue() and awaitOverlayValue() later ask for; they
  // have to agree.
  return FittedBottomSheet::open(context, panel, std::type_index(typeid(AppDateRange)));
}

QCoro::Task<std::optional<AppDateRange>> AppDateRangePicker::showSheet(QWidget* context, AppDateRange value,
                                                                       std::optional<QDate> maxDate,
                                                                       QList<AppDateRangeMode> modes,
                                                                       QList<AppDateRangePreset> presets) {
  QPointer<OverlayRoute> route = openSheet(context, value, maxDate, std::move(modes), std::move(presets));
  co_return co_await awaitOverlayValue<AppDateRange>(route);
}

void AppDateRangePicker::openSheetFromButton() {
  OverlayRoute* route = openSheet(this, _value, _maxDate, _modes, _presets);
  if (!route) return;
  _sheet = route;
  // openSheet() returns only the route, so the panel is looked up among its children.
  _panel = qobject_cast<AppDateRangePanel*>(route->findChild<AppDateRangePanel*>());
  _open = true;
  refreshLook();
  QPointer<AppDateRangePicker> self{this};
  route->onFinished([self](const std::any& result) {
    if (!self) return;
    // The state is cleared before report(), so a listener finds the picker closed and may open it
    // again. Nothing touches the picker after report(), as the listener may destroy it.
    self->_open = false;
    self->_sheet = nullptr;
    self->_panel = nullptr;
    self->refreshLook();
    if (const std::optional<AppDateRange> range = overlayValue<AppDateRange>(result)) self->report(*range);
  });
}

AppDateRangeIconButton::AppDateRangeIconButton(AppDateRange value, std::function<void()> onPressed, QColor color,
                                               QWidget* parent)
    : QToolButton(parent), _value(value) {
  setObjectName(QStringLiteral("date_range_icon_button"));
  setIcon(AppIcons::icon(AppIcon::calendarMonth, color));
  setIconSize(QSize(24, 24));
  setMinimumSize(40, 40);
  setAutoRaise(true);
  setCursor(Qt::PointingHandCursor);
  setToolTip(QStringLiteral("Date range"));
  setAccessibleName(QStringLiteral("Date range"));
  setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0; border-radius: 20px; }"
                               "QToolButton:hover { background: rgba(127,127,127,0.12); }"));
  // An empty callback is not connected, since calling it would throw. The lambda drops the checked
  // flag that clicked carries.
  if (onPressed) connect(this, &QToolButton::clicked, this, [onPressed] { onPressed(); });
}

void AppDateRangeIconButton::setValue(const AppDateRange& value) {
  _value = value;
  update();
}

QRect AppDateRangeIconButton::dotRect() const {
  // At the minimum width of 40 the dot covers x from 24 to 32, leaving 8 on the right; on a wider
  // button it moves with the right edge.
  return QRect(width() - 8 - 8, 10, 8, 8);
}

void AppDateRangeIconButton::paintEvent(QPaintEvent* event) {
  // The base class paints first, so the dot lies on top of the icon.
  QToolButton::paintEvent(event);
  if (!showsDot()) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xF4, 0x43, 0x36));
  p.drawEllipse(dotRect());
}

}  // namespace tavoro
