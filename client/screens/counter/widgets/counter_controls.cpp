/*
 * Builds three small controls for the counter screens: a row of source segments, a button whose
 * menu picks the input mode, and a wholesale switch. The segments and the switch take their state
 * from the controller: user input goes to it, and its change signals bring them back to read
 * visibility and value again. Both hide themselves when there is no controller or when it says
 * they should not show. The input mode button knows no controller; it reports the choice through a
 * callback and changes its own look only when told the new mode.
 */
#include "screens/counter/widgets/counter_controls.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QToolButton>
#include <QVariantAnimation>

#include "app/config/colors_config.h"
#include "app/config/timings.h"
#include "screens/counter/counter_controller.h"
#include "widgets/shared/forms/app_switch.h"
#include "widgets/shared/icons/app_icons.h"

namespace tavoro {

// ---- source segments ------------------------------------------------------------------------

CounterSourceButtonGroup::CounterSourceButtonGroup(CounterController* controller, bool compact, QWidget* parent)
    : QWidget(parent), _controller(controller), _compact(compact) {
  setObjectName(QStringLiteral("counter_source_group"));
  _row = new QHBoxLayout(this);
  _row->setContentsMargins(0, 0, trailingSpace, 0);
  _row->setSpacing(segmentGap);
  _motion = new QVariantAnimation(this);
  // The animation only runs a shared progress from 0 to 1; each segment derives its own amount
  // from that, so one timer moves the old and the new selection together.
  _motion->setStartValue(0.0);
  _motion->setEndValue(1.0);
  _motion->setEasingCurve(QEasingCurve::OutCubic);
  connect(_motion, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    _progress = value.toReal();
    for (int i = 0; i < _segments.size(); ++i) _applyLook(i);
  });
  if (controller) {
    // Both signals lead to the full `_rebuild`, which decides itself whether to do nothing,
    // animate the selection or create the buttons anew.
    connect(controller, &CounterController::catalogFiltersChanged, this, &CounterSourceButtonGroup::_rebuild);
    connect(controller, &CounterController::settingsChanged, this, &CounterSourceButtonGroup::_rebuild);
  }
  _rebuild();
}

void CounterSourceButtonGroup::setCompact(bool compact) {
  if (_compact == compact) return;
  _compact = compact;
  _rebuild();
}

AppIcon CounterSourceButtonGroup::iconFor(CounterSource source) {
  switch (source) {
    case CounterSource::products: return AppIcon::cubeBox;
    case CounterSource::services: return AppIcon::build;
    case CounterSource::plans: return AppIcon::cardMembership;
  }
  // Reached only for a value outside the enum; the switch has no default, so the compiler can warn
  // when a source is added.
  return AppIcon::cubeBox;
}

namespace {

QString counterSourceName(CounterSource source) {
  switch (source) {
    case CounterSource::products: return QStringLiteral("products");
    case CounterSource::services: return QStringLiteral("services");
    case CounterSource::plans: return QStringLiteral("plans");
  }
  return {};
}

}  // namespace

// How selected a segment looks now, from 0 to 1, interpolated between its `_from` and `_to`
// amounts. A segment going from 0 to 1 at progress 0.25 gives 0.25, while the one losing the
// selection gives 0.75. An index out of range gives 0. `_from` and `_to` must have the same
// length, since only `_to` is checked.
qreal CounterSourceButtonGroup::selectionAmount(int index) const {
  if (index < 0 || index >= _to.size()) return 0;
  return _from[index] + (_to[index] - _from[index]) * _progress;
}

// Restyles one segment for the current progress. Ink and fill blend with the amount, but the font
// weight follows the target, so it switches at once when the selection moves. The index must be
// valid in `_segments`, `_to` and `_builtSources`.
void CounterSourceButtonGroup::_applyLook(int index) {
  QToolButton* segment = _segments[index];
  const qreal t = selectionAmount(index);
  const QColor primary = ColorsConfig::dynamicPrimary();
  const QColor muted = ColorsConfig::dynamicTextSecondary();
  const auto mix = [t](const QColor& a, const QColor& b) {
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t), float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
  };
  const QColor ink = mix(muted, primary);
  // The fill is the primary colour at up to 12% opacity: half selected gives 0.06, unselected is
  // fully transparent.
  const QColor fill = ColorsConfig::withAlpha(primary, 0.12 * t);
  segment->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: %1px; background: %2; color: %3;"
                                        " font-size: 13px; font-weight: %4; padding: 0 %5px; }")
                             .arg(segmentHeight / 2)
                             .arg(cssColor(fill), cssColor(ink))
                             .arg(_to[index] > 0.5 ? 600 : 500)
                             .arg(_compact ? 0 : 12));
  // The style sheet's colour reaches only text, so a compact segment needs its icon drawn again in
  // the blended ink.
  if (_compact) segment->setIcon(AppIcons::icon(iconFor(_builtSources[index]), ink));
}

// Brings the row in line with the controller. If sources, labels and compactness match what was
// built, the buttons stay and only the selection animates; otherwise they are deleted and
// recreated with the selection already settled.
void CounterSourceButtonGroup::_rebuild() {
  const bool shown = _controller && _controller->showSourceButtonGroup() && !_controller->sourceTabs().isEmpty();
  setVisible(shown);
  // Both lists stay empty while hidden, so the built state is cleared too and the next showing
  // creates the buttons again.
  QList<CounterSource> sources;
  QStringList labels;
  if (shown) {
    for (const CounterSourceTab& tab : _controller->sourceTabs()) {
      sources << tab.value;
      labels << tab.label;
    }
  }
  QList<qreal> target;
  for (CounterSource source : sources) target << (shown && source == _controller->source() ? 1.0 : 0.0);

  // The same segments: only the selection moves, animated.
  if (shown && !_segments.isEmpty() && sources == _builtSources && labels == _builtLabels && _compact == _builtCompact) {
    // An unchanged selection leaves a running animation alone instead of restarting it.
    if (target == _to) return;
    // The amounts on screen become the new start, so a change in mid-animation does not jump. With
    // A at 0.75 and B at 0.25 when C is chosen, A runs from 0.75 to 0, B from 0.25 to 0 and C from
    // 0 to 1. They must be read before `_from`, `_to` and `_progress` are overwritten.
    QList<qreal> now;
    for (int i = 0; i < _segments.size(); ++i) now << selectionAmount(i);
    _from = now;
    _to = target;
    _progress = 0;
    for (int i = 0; i < _segments.size(); ++i) {
      _segments[i]->setChecked(_to[i] > 0.5);
      _applyLook(i);
    }
    _motion->stop();
    _motion->setDuration(int(timings().counterSourceSegmentMotion.count()));
    _motion->start();
    return;
  }

  _motion->stop();
  qDeleteAll(_segments);
  _segments.clear();
  _builtSources = sources;
  _builtLabels = labels;
  _builtCompact = _compact;
  // Equal start and target mean that new buttons appear in their final look, without motion.
  _from = target;
  _to = target;
  _progress = 1;
  if (!shown) return;
  for (int i = 0; i < sources.size(); ++i) {
    const CounterSource source = sources[i];
    auto* segment = new QToolButton(this);
    segment->setObjectName(QStringLiteral("counter_source_") + counterSourceName(source));
    segment->setAccessibleName(labels[i]);
    segment->setToolTip(labels[i]);
    segment->setCursor(Qt::PointingHandCursor);
    segment->setCheckable(true);
    segment->setChecked(target[i] > 0.5);
    segment->setFixedHeight(segmentHeight);
    if (_compact) {
      segment->setToolButtonStyle(Qt::ToolButtonIconOnly);
      segment->setIconSize(QSize(iconSize, iconSize));
      segment->setFixedWidth(segmentHeight);
    } else {
      segment->setToolButtonStyle(Qt::ToolButtonTextOnly);
      segment->setText(labels[i]);
    }
    // The source is captured by value because the button may be gone when the queued call runs.
    // The call is bound to this widget, so it is dropped if the group is destroyed first.
    connect(segment, &QToolButton::clicked, this, [this, source] {
      // A rebuild the choice causes may delete this button: let the click finish first.
      QMetaObject::invokeMethod(
          this,
          [this, source] {
            if (_controller) _controller->selectSource(source);
            // Choosing the selected segment changes nothing: keep the checks as the selection.
            for (int i = 0; i < _segments.size(); ++i) _segments[i]->setChecked(_to[i] > 0.5);
          },
          Qt::QueuedConnection);
    });
    _row->addWidget(segment);
    _segments << segment;
    // Must follow the append, as `_applyLook` finds the button through `_segments`.
    _applyLook(i);
  }
}

// ---- input mode ----------------------------------------------------------------------------

namespace {

AppIcon counterInputModeIcon(CounterInputMode mode) {
  return mode == CounterInputMode::barcode ? AppIcon::qrCodeScanner : AppIcon::search;
}

}  // namespace

CounterInputModeMenu::CounterInputModeMenu(CounterInputMode mode, QColor idleColor, OnSelected onSelected,
                                           QWidget* parent)
    : QWidget(parent), _mode(mode), _idle(idleColor), _onSelected(std::move(onSelected)) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  _button = new QToolButton(this);
  _button->setObjectName(QStringLiteral("counter_input_mode"));
  _button->setCursor(Qt::PointingHandCursor);
  _button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  _button->setIconSize(QSize(18, 18));
  _button->setLayoutDirection(Qt::LeftToRight);
  _button->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; padding: 2px; }"));
  row->addWidget(_button);
  connect(_button, &QToolButton::clicked, this, [this] { openMenu(); });
  _refresh();
}

void CounterInputModeMenu::setMode(CounterInputMode mode) {
  if (_mode == mode) return;
  _mode = mode;
  _refresh();
}

QColor CounterInputModeMenu::iconColor() const {
  return _mode == CounterInputMode::barcode ? ColorsConfig::dynamicPrimary() : _idle;
}

// Paints icon and chevron into one pixmap, so the button shows both as a single icon, and renews
// the tooltip and accessible name for the mode.
void CounterInputModeMenu::_refresh() {
  // The mode's icon, then a small chevron in the idle colour.
  const qreal ratio = devicePixelRatioF();
  // 18 for the icon, 2 for the gap and 11 for the chevron make 31 logical pixels. At a ratio of 2
  // the pixmap holds 62 by 36 device pixels, while the painter keeps using logical coordinates
  // once the ratio is set.
  QPixmap pixmap(QSize(18 + 2 + 11, 18) * ratio);
  pixmap.setDevicePixelRatio(ratio);
  pixmap.fill(Qt::transparent);
  {
    // The inner scope ends the painter before the pixmap is handed to the icon.
    QPainter p(&pixmap);
    p.drawPixmap(0, 0, AppIcons::pixmap(counterInputModeIcon(_mode), 18, iconColor(), ratio));
    p.drawPixmap(20, 4, AppIcons::pixmap(AppIcon::chevronDown, 11, _idle, ratio));
  }
  _button->setIcon(QIcon(pixmap));
  // Matches the pixmap's logical size; a smaller icon size would shrink the drawing.
  _button->setIconSize(QSize(31, 18));
  _button->setToolButtonStyle(Qt::ToolButtonIconOnly);
  _button->setToolTip(counterInputModeLabel(_mode) + QStringLiteral(" mode"));
  _button->setAccessibleName(_button->toolTip());
}

// Shows the menu below the button and returns at once, as `popup` does not wait for a choice.
// While a menu is tracked in `_menu`, that one is returned and no second is made.
QMenu* CounterInputModeMenu::openMenu() {
  if (_menu) return _menu;
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("counter_input_mode_menu"));
  menu->setAttribute(Qt::WA_DeleteOnClose);
  const QColor primary = ColorsConfig::dynamicPrimary();
  menu->setStyleSheet(QStringLiteral("QMenu { border-radius: 14px; padding: 4px; }"
                                     " QMenu::item { min-height: 40px; padding: 0 16px 0 8px; color: %1;"
                                     " font-size: 13px; }")
                          .arg(cssColor(ColorsConfig::dynamicTextPrimary())));
  for (CounterInputMode mode : {CounterInputMode::search, CounterInputMode::barcode}) {
    const bool current = mode == _mode;
    QAction* action = menu->addAction(AppIcons::icon(counterInputModeIcon(mode), current ? primary : _idle),
                                      counterInputModeLabel(mode));
    action->setObjectName(QStringLiteral("counter_input_mode_") + counterInputModeName(mode));
    action->setCheckable(true);
    action->setChecked(current);
    QFont f = action->font();
    f.setPixelSize(13);
    f.setWeight(current ? QFont::Bold : QFont::Medium);
    action->setFont(f);
    // Only reports the choice, also when the current mode is picked again; `_mode` and the button
    // change through `setMode`.
    connect(action, &QAction::triggered, this, [this, mode] {
      if (_onSelected) _onSelected(mode);
    });
  }
  // The positions 0 and 1 rely on the order of the loop above: search first, then barcode.
  // Reordering the modes there means changing this too.
  if (QAction* current = menu->actions().value(_mode == CounterInputMode::barcode ? 1 : 0)) menu->setActiveAction(current);
  _menu = menu;
  menu->popup(_button->mapToGlobal(QPoint(0, _button->height() + 4)));
  return menu;
}

// ---- wholesale switch ------------------------------------------------------------------------

CounterWholesaleToggle::CounterWholesaleToggle(CounterController* controller, QColor textColor, QWidget* parent)
    : QWidget(parent), _controller(controller) {
  setObjectName(QStringLiteral("counter_wholesale_toggle"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 0, 16, 12);
  row->setSpacing(8);
  _switch = new AppSwitch(controller && controller->isWholesalePricing(), [this](bool value) {
    if (_controller) _controller->setUseWholesale(value);
  });
  _switch->setObjectName(QStringLiteral("counter_wholesale_switch"));
  _switch->setAccessibleName(QStringLiteral("Wholesale"));
  _label = new QLabel(QStringLiteral("Wholesale"), this);
  _label->setObjectName(QStringLiteral("counter_wholesale_label"));
  QFont f = _label->font();
  f.setPixelSize(14);
  f.setWeight(QFont::Medium);
  _label->setFont(f);
  // An invalid colour stands for the default text colour.
  const QColor ink = textColor.isValid() ? textColor : ColorsConfig::dynamicTextPrimary();
  _label->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(ink)));
  // The layout makes this widget the parent of the switch, which was created without one.
  row->addWidget(_switch);
  row->addWidget(_label);
  row->addStretch(1);
  if (controller) {
    connect(controller, &CounterController::settingsChanged, this, &CounterWholesaleToggle::_refresh);
    connect(controller, &CounterController::useWholesaleChanged, this, &CounterWholesaleToggle::_refresh);
  }
  _refresh();
}

void CounterWholesaleToggle::_refresh() {
  const bool shown = _controller && _controller->showWholesalePrice();
  setVisible(shown);
  // Reads the value back from the controller, so the switch follows pricing changes made elsewhere
  // as well as its own.
  _switch->setValue(_controller && _controller->isWholesalePricing());
}

}  // namespace tavoro
