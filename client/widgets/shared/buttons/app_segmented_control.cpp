/*
 * Draws a row of equally wide segments and reports taps without changing its own selection. A
 * click goes from a segment to the owner's tap(), which filters it and hands the option's value to
 * the callback. The tint moves when the caller answers with setValue(), which starts a fade in the
 * segments whose state changed. Options and segment widgets are parallel lists filled in the
 * constructor, so an index means the same in both.
 */
#include "widgets/shared/buttons/app_segmented_control.h"

#include "app/config/colors_config.h"
#include "app/config/timings.h"
#include "widgets/shared/buttons/press_area.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/kit_metrics.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QVariantAnimation>

namespace tavoro {

// One segment, a button (click, Space, Enter): fades its tint in and out over 200 ms when it
// becomes (un)selected.
class SegmentView : public PressArea {
 public:
  SegmentView(AppSegmentedControl* owner, int index, const AppSegmentedOption& option, bool selected)
      : PressArea(owner), _owner(owner), _index(index), _option(option), _selected(selected),
        _tint(selected ? 1.0 : 0.0) {
    setObjectName(QStringLiteral("segment_%1").arg(index));
    setAccessibleName(option.label);
    setText(option.label);
    connect(this, &QAbstractButton::clicked, this, [this] { _owner->tap(_index); });
    // The Ignored width keeps the label's length out of the layout's sums; with the equal stretch
    // the segments come out equally wide, and paintEvent elides what does not fit.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    connect(&_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
      _tint = v.toDouble();
      update();
    });
  }

  void setSelected(bool selected) {
    // The owner calls this on all segments for each new value, so an unchanged one must leave its
    // running fade alone.
    if (selected == _selected) return;
    _selected = selected;
    _fade.stop();
    _fade.setDuration(int(timings().segmentFade.count()));
    // Starts from the tint on screen: a change of mind at 0.4 fades back from 0.4 without a jump.
    _fade.setStartValue(_tint);
    _fade.setEndValue(selected ? 1.0 : 0.0);
    _fade.start();
    // The label's weight and colour switch at once; only the tint fades.
    update();
  }

  QFont labelFont() const {
    QFont font = QApplication::font();
    font.setPixelSize(13);
    font.setWeight(_selected ? QFont::Bold : QFont::DemiBold);
    return font;
  }

  QSize sizeHint() const override {
    // 16 is 8 px on either side; the 22 below is the 16 px icon and a 6 px gap. paintEvent counts
    // with the same numbers.
    int width = 16 + kit::textWidth(labelFont(), _option.label);
    if (_option.icon != AppIcon::none) width += 22;
    return {width, std::max(QFontMetrics(labelFont()).height(), 16) + 16};
  }
  QSize minimumSizeHint() const override { return {16, sizeHint().height()}; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor primary = ColorsConfig::dynamicPrimary();
    if (_tint > 0) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(ColorsConfig::withAlpha(primary, (kit::isDark() ? 0.20 : 0.12) * _tint));
      const double radius = std::min<double>(kit::radius, height() / 2.0);
      painter.drawRoundedRect(QRectF(rect()), radius, radius);
    }
    const QColor fg = _selected ? primary : ColorsConfig::dynamicTextSecondary();
    const QFont font = labelFont();
    const QFontMetrics metrics(font);
    const bool hasIcon = _option.icon != AppIcon::none;
    const int fixed = hasIcon ? 22 : 0;
    // At width 100 with an icon the label may take 100 - 16 - 22 = 62 px. A 40 px label then puts
    // the icon at (100 - 22 - 40) / 2 = 19 and the text at 41.
    const QString shown = metrics.elidedText(_option.label, Qt::ElideRight, std::max(0, width() - 16 - fixed));
    double x = (width() - fixed - metrics.horizontalAdvance(shown)) / 2.0;
    if (hasIcon) {
      painter.drawPixmap(QPointF(x, height() / 2.0 - 8), AppIcons::pixmap(_option.icon, 16, fg, devicePixelRatioF()));
      x += 22;
    }
    painter.setFont(font);
    painter.setPen(fg);
    painter.drawText(QRectF(x, 0, metrics.horizontalAdvance(shown) + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, shown);
  }

 private:
  AppSegmentedControl* _owner;
  int _index;
  AppSegmentedOption _option;
  bool _selected;
  double _tint;
  QVariantAnimation _fade;
};

AppSegmentedControl::AppSegmentedControl(std::vector<AppSegmentedOption> options, const QVariant& value,
                                         OnChanged onChanged, bool enabled, QWidget* parent)
    : QWidget(parent), _options(std::move(options)), _value(value), _onChanged(std::move(onChanged)),
      _enabled(enabled) {
  setObjectName(QStringLiteral("segmented_control"));
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(4, 4, 4, 4);  // 3 px inside the 1 px border
  row->setSpacing(0);
  for (int i = 0; i < int(_options.size()); ++i) {
    // The first selection goes in through the constructor, so it shows at full tint without a
    // fade.
    auto* view = new SegmentView(this, i, _options[i], _options[i].value == _value);
    view->setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    row->addWidget(view, 1);
    _segments.push_back(view);
  }
  kit::onThemeChange(this, [this] { update(); });
}

QWidget* AppSegmentedControl::segment(int index) const {
  return index >= 0 && index < int(_segments.size()) ? _segments[index] : nullptr;
}

// Does not run the callback, so a caller may set the value from inside it without a loop. A value
// that no option holds leaves all segments unselected.
void AppSegmentedControl::setValue(const QVariant& value) {
  _value = value;
  for (int i = 0; i < int(_segments.size()); ++i) {
    static_cast<SegmentView*>(_segments[i])->setSelected(_options[i].value == _value);
  }
}

void AppSegmentedControl::setControlEnabled(bool enabled) {
  _enabled = enabled;
  for (QWidget* view : _segments) view->setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void AppSegmentedControl::tap(int index) {
  if (!_enabled || index < 0 || index >= int(_options.size())) return;
  // A tap on the segment already selected reports nothing.
  if (_options[index].value == _value) return;
  if (_onChanged) _onChanged(_options[index].value);
}

void AppSegmentedControl::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(ColorsConfig::dynamicBorder(), 1.0));
  painter.setBrush(Qt::NoBrush);
  // A 1 px pen is centred on its path; the half-pixel inset keeps the whole stroke inside the
  // widget.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kit::radius, kit::radius);
}

}  // namespace tavoro
