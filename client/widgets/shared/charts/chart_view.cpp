/*
 * Turns a chart plan into painted output in stages: the plan gives a geometry, the geometry a
 * cached pixmap (the layer) and a few tooltip bubbles drawn on top of it. Each stage has a dirty
 * flag and an ensure or build method that first brings the stage before it up to date, so
 * painting, hit testing and the getters can ask in any order. A plan change after the first paint
 * starts an animation that blends the old values and scale into the new ones, rebuilding geometry,
 * layer and bubbles per frame. Mouse events become a hover, which touches the bubbles alone and
 * leaves the layer as it is.
 */
#include "widgets/shared/charts/chart_view.h"

#include "app/config/colors_config.h"
#include "app/config/status_palette.h"
#include "app/config/timings.h"
#include "app/services/theme_service.h"
#include "widgets/shared/kit_context.h"

#include <QApplication>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace tavoro {

namespace {

constexpr double kLegendHeight = 28;
constexpr double kPlotTopPadding = 10;
constexpr double kPlotRightPadding = 12;
constexpr double kNoAxisLeft = 8;
// Pixels between the bars of one group. The stock groups are spread for pairs 3 px apart, so a
// change here has to go together with charts::kStockPairGap.
constexpr double kBarGap = 3;
// Bars can be as narrow as 5 px; their hit columns are widened to this so that they can still be
// pointed at.
constexpr double kMinBarHitWidth = 12;
// The most lines one curve segment is cut into; short segments get fewer through kCurveStepLength.
constexpr int kCurveSteps = 16;
constexpr double kCurveStepLength = 2;  // px: below that a line of the curve shows nothing more
// The least horizontal reach of a point in pixels, for charts whose points lie close together.
constexpr double kTouchThreshold = 10;
// The least room between two category labels (their painted rectangles, 2 px wider than the text
// on each side); closer ones are thinned.
constexpr double kCategoryLabelGap = 6;

// The widget's own family at a fixed pixel size. Measuring and painting both go through here; a
// text painted in another font than it was measured in would no longer fit its rectangle.
QFont chartFont(const QWidget* widget, int pixels, bool bold = false) {
  QFont font = widget->font();
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

// A wide antialiased stroke of a long polyline is rasterised as one outline, whose cost grows
// far faster than its length; the same stroke in small pieces costs a fraction of it. A dashed line
// goes as its dashes, each stroked alone; an opaque solid line in runs of a few lines that share
// their end points (where the round caps overlap inside the line's own colour); a translucent
// solid line stays whole, as an overlap would show.
constexpr int kStrokeRun = 16;

// Strokes a flattened curve in whichever of three ways its pen allows. The dash lengths scale with
// the pen: a width of 2 gives runs of 8 px and gaps of 6 px.
void strokeLine(QPainter& painter, const QList<QPointF>& line, QColor color, double width, bool dashed) {
  QPen pen(color, width);
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  if (dashed) {
    // The pattern 4 on, 3 off in pen widths, as a dash pattern would draw it.
    for (const QList<QPointF>& dash : charts::dashRuns(line, 4 * width, 3 * width))
      painter.drawPolyline(dash.constData(), int(dash.size()));
    return;
  }
  // Seventeen points make sixteen lines, which is a single run, so cutting starts above that.
  if (color.alpha() < 255 || line.size() <= kStrokeRun + 1) {
    painter.drawPolyline(line.constData(), int(line.size()));
    return;
  }
  // Neighbouring runs share a point, or a gap would open between them. With 40 points the runs
  // cover the indices 0 to 16, 16 to 32 and 32 to 39. The loop's condition asks for a second point
  // after the start, so 33 points end after two runs and no run of one point is drawn.
  for (qsizetype start = 0; start + 1 < line.size(); start += kStrokeRun) {
    const qsizetype end = std::min(line.size(), start + kStrokeRun + 1);
    painter.drawPolyline(line.constData() + start, int(end - start));
  }
}

// Tells setHover whether a bubble looks the same before and after a change. The place counts as
// well as the text, since a bubble that moved has to be repainted in both places.
bool sameBubble(const ChartBubble& a, const ChartBubble& b) {
  return a.index == b.index && a.series == b.series && a.text == b.text && a.rect == b.rect;
}

}  // namespace

// Everything derived from the plan, the animation's progress and the widget's size, rebuilt as a
// whole by ensureGeometry. The per-series lists get an entry for every series, an empty one where
// it does not apply, so a series' index in the plan is also its index here. The category lists run
// parallel to the plan's categories in the same way.
struct ChartView::Geometry {
  QRectF chart;
  QRectF plot;
  // The scale shown now, which lies between the old and the new one while a change animates.
  charts::ChartScale scale;
  // The values shown now, blended like the scale; ensurePlan takes them as the start of the next
  // animation.
  QList<QList<double>> values;
  QList<double> ticks;
  QStringList tickTexts;
  QList<double> categoryX;
  QStringList categoryTexts;
  QList<QRectF> categoryRects;  // where each shown label is painted; empty where thinned
  QList<QList<QRectF>> bars;     // per series; empty for a line
  QList<QList<QRectF>> barHits;  // the bars' columns over the plot's height
  QList<QList<QPointF>> points;  // per series; empty for bars
  QList<QList<QPointF>> lines;   // the flattened curves
  // The points that carry a dot, of all series in one list.
  QList<QPointF> dots;
  // The height of the value 0, which lies outside the plot when the scale does not include 0.
  double zeroY = 0;
  // Where bars start: the height of 0 held inside the scale, so a bar's foot stays in the plot.
  double baseY = 0;

  // Maps a value linearly to a y, which grows downwards. On a scale from 0 to 100 in a plot 150
  // high with its bottom at 200, the value 50 lands at 200 - 0.5 × 150 = 125. Values outside the
  // scale land outside the plot. The negated test sends an empty range, and one that is not a
  // number, to the bottom instead of dividing by it.
  double yOf(double value) const {
    const double range = scale.top - scale.bottom;
    if (!(range > 0)) return plot.bottom();
    return plot.bottom() - (value - scale.bottom) / range * plot.height();
  }
};

// Sets up the animation and the theme connection; no plan is built until something asks for one.
ChartView::ChartView(QWidget* parent) : QWidget(parent), _geometry(std::make_unique<Geometry>()) {
  kit::exposeAccessibleParts(this, QAccessible::Chart);
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent, false);
  // The height is the plan's to decide: ensurePlan fixes it, and a layout may stretch the width
  // alone.
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  _animation = new QVariantAnimation(this);
  _animation->setStartValue(0.0);
  _animation->setEndValue(1.0);
  _animation->setEasingCurve(QEasingCurve::Linear);
  // A frame moves bars, labels and the bubbles' anchors alike, so all three stages after the plan
  // are marked. The plan itself stays, or the animation would start over at each frame.
  connect(_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    _progress = value.toDouble();
    _geometryDirty = true;
    _layerDirty = true;
    _bubblesDirty = true;
    update();
  });
  // The service may be absent, in which case the chart simply does not follow theme changes.
  if (ThemeService* theme = ThemeService::to()) {
    connect(theme, &ThemeService::themeChanged, this, [this] {
      _geometryDirty = true;  // the bubbles' fonts and the label widths may follow the theme
      invalidateLayer();
    });
  }
}

// Defined here because destroying the geometry needs its complete type, which this file alone has.
ChartView::~ChartView() = default;

// Sets the accessible name only; the layer paints no title.
void ChartView::setTitle(const QString& title) { setAccessibleName(title); }

// Call this after the data behind buildPlan has been set, since buildPlan runs inside this call
// and not at the next paint.
void ChartView::planChanged() {
  _planDirty = true;
  ensurePlan();  // the height and the accessible description follow at once
  updateGeometry();
  update();
}

// Reads the plan as it stands instead of ensuring it, because ensurePlan itself calls this to fix
// the height.
double ChartView::legendHeight() const { return _plan.legend.isEmpty() ? 0 : kLegendHeight; }

// The same places the layer paints them at.
QList<std::pair<QString, QRectF>> ChartView::paintedTexts() const {
  // Gives the legend, axis and category texts with their rectangles, in that order; accessiblePart
  // indexes into this list.
  ensureGeometry();
  const Geometry& g = *_geometry;
  const QFontMetricsF metrics(chartFont(this, 11));
  QList<std::pair<QString, QRectF>> texts;
  double x = g.plot.left();
  for (const ChartLegendEntry& entry : _plan.legend) {
    // The swatch and its gap: 16 for a square, 24 for a line. These steps and the 18 after a label
    // must match buildLayer, or the reported rectangles drift away from the painted legend.
    x += entry.square ? 16 : 24;
    const double w = metrics.horizontalAdvance(entry.label);
    texts.append({entry.label, QRectF(x, 0, w + 2, kLegendHeight)});
    x += w + 18;
  }
  for (int i = 0; i < std::min(g.ticks.size(), g.tickTexts.size()); ++i) {
    const double y = g.yOf(g.ticks[i]);
    texts.append({g.tickTexts[i], QRectF(g.chart.left(), y - 8, g.plot.left() - g.chart.left() - _plan.axisGap, 16)});
  }
  for (int i = 0; i < g.categoryTexts.size(); ++i) {
    if (g.categoryTexts[i].isEmpty()) continue;
    const double w = metrics.horizontalAdvance(g.categoryTexts[i]) + 4;
    // A label centred at 10 and 40 wide would start at -10 and is moved to 0. The inner maximum
    // keeps the upper limit from falling below 0 when the label is wider than the widget, as
    // std::clamp requires ordered limits.
    const double left = std::clamp(g.categoryX[i] - w / 2, 0.0, std::max(0.0, double(width()) - w));
    texts.append({g.categoryTexts[i], QRectF(left, g.plot.bottom() + 4, w, metrics.height() + 4)});
  }
  return texts;
}

// The parts form a flat list: a negative parent stands for the chart itself, and a text has no
// parts of its own.
int ChartView::accessiblePartCount(int parent) const { return parent < 0 ? int(paintedTexts().size()) : 0; }

// The list is built anew on each call, so an index from an earlier count may have gone out of
// range; it then yields an empty part.
kit::AccessiblePart ChartView::accessiblePart(int parent, int index) const {
  const QList<std::pair<QString, QRectF>> texts = parent < 0 ? paintedTexts() : QList<std::pair<QString, QRectF>>{};
  if (index < 0 || index >= texts.size()) return {};
  kit::AccessiblePart part;
  part.name = texts[index].first;
  part.rect = texts[index].second.toAlignedRect();
  return part;
}

// Takes over a new plan and decides whether the change animates. The flag is cleared first because
// the steps below call ensureGeometry and ensureBubbles, which come back here and must find
// nothing to do.
void ChartView::ensurePlan() const {
  if (!_planDirty) return;
  _planDirty = false;
  ChartPlan next = buildPlan();
  const int duration = int(timings().chartDataChange.count());
  // Animation needs something on screen to start from, so the first data appears at once, as does
  // any change when the duration is 0.
  if (_painted && _hasPlan && duration > 0) {
    // This must come before the new plan is moved in: it completes the geometry of the old plan at
    // its present progress. A change that arrives halfway through an animation therefore goes on
    // from the values shown, without a jump back.
    ensureGeometry();
    _fromValues = _geometry->values;
    _fromScale = _geometry->scale;
    _progress = 0;
    _animation->stop();
    _animation->setDuration(duration);
    _animation->start();
  } else {
    _progress = 1;
  }
  _plan = std::move(next);
  _hasPlan = true;
  // Getters such as sizeHint are const yet may be the first to need the plan, so the widget's
  // height is set through a cast.
  auto* self = const_cast<ChartView*>(this);
  self->setFixedHeight(int(std::ceil(legendHeight() + _plan.height)));
  _geometryDirty = true;
  _layerDirty = true;
  _bubblesDirty = true;
  // Run now so that the accessible description matches the new data without waiting for a paint.
  ensureBubbles();
}

// Recomputes the layout of the whole chart: values, scale, axis width, plot, category places,
// labels, then bars or points per series.
void ChartView::ensureGeometry() const {
  ensurePlan();
  // Tested after ensurePlan, which marks the geometry dirty but may also have rebuilt it already
  // through ensureBubbles.
  if (!_geometryDirty) return;
  _geometryDirty = false;
  Geometry& g = *_geometry;
  // The lists below are appended to, so they have to start empty.
  g = Geometry{};

  // The values shown now: on their way from the previous data while the change animates.
  const double p = _progress;
  // Linear from the old to the new: from 40 to 100 at a progress of 0.25 gives 55.
  const auto mix = [p](double from, double to) { return from + (to - from) * p; };
  g.scale = _plan.scale;
  if (p < 1) {
    g.scale = {mix(_fromScale.bottom, _plan.scale.bottom), mix(_fromScale.top, _plan.scale.top),
               mix(_fromScale.interval, _plan.scale.interval)};
  }
  for (int s = 0; s < _plan.series.size(); ++s) {
    QList<double> values = _plan.series[s].values;
    if (p < 1) {
      for (int i = 0; i < values.size(); ++i) {
        // A point or series that did not exist before grows from 0; one that is gone from the new
        // plan disappears at once, as the loops follow the new series.
        const bool known = s < _fromValues.size() && i < _fromValues[s].size();
        values[i] = mix(known ? _fromValues[s][i] : 0.0, values[i]);
      }
    }
    g.values.append(values);
  }

  g.ticks = charts::tickValues(g.scale);
  // While a change animates, the labels follow the moving ticks.
  if (_plan.tickText) {
    for (double tick : g.ticks) g.tickTexts.append(_plan.tickText(tick));
  }
  const QFontMetricsF labels(chartFont(this, 11));
  double axisWidth = kNoAxisLeft;
  if (_plan.tickText) {
    axisWidth = _plan.axisWidth;
    // A width of 0 or less in the plan asks for a measured axis: a widest text of 31.2 px gives 32
    // + 10 = 42. The texts follow the moving ticks, so the plot's left edge can shift while a
    // change animates.
    if (axisWidth <= 0) {
      double widest = 0;
      for (const QString& text : g.tickTexts) widest = std::max(widest, labels.horizontalAdvance(text));
      axisWidth = std::ceil(widest) + 10;
    }
  }
  const double band = _plan.categoryBand > 0 ? _plan.categoryBand : std::ceil(labels.height()) + 10;
  g.chart = QRectF(0, legendHeight(), width(), _plan.height);
  // A widget 400 wide with an axis of 42 leaves a plot of 400 - 42 - 12 = 346. In a widget too
  // small for its margins the plot keeps 1 px each way and its size does not turn negative.
  g.plot = QRectF(g.chart.left() + axisWidth, g.chart.top() + kPlotTopPadding,
                  std::max(1.0, g.chart.width() - axisWidth - kPlotRightPadding),
                  std::max(1.0, g.chart.height() - kPlotTopPadding - band));
  g.zeroY = g.yOf(0);
  // The upper limit is the larger of both ends, so the limits stay ordered even for a scale whose
  // top is under its bottom.
  g.baseY = g.yOf(std::clamp(0.0, g.scale.bottom, std::max(g.scale.bottom, g.scale.top)));

  const int count = int(_plan.categories.size());
  QList<int> barSeries;
  for (int s = 0; s < _plan.series.size(); ++s)
    if (_plan.series[s].kind == ChartSeries::Kind::bars) barSeries.append(s);

  // Where each index sits, and the bars' left edges and width.
  double barWidth = 0;
  QList<double> groupLefts;
  if (!barSeries.isEmpty() && count > 0) {
    const int k = int(barSeries.size());
    if (_plan.barLayout == ChartPlan::BarLayout::stockPairs) {
      // stockBarWidth takes the axis off itself, so it is given axis and plot together.
      barWidth = charts::stockBarWidth(axisWidth + g.plot.width(), count);
      groupLefts = charts::stockGroupLefts(g.plot.left(), g.plot.width(), count, barWidth);
    } else {
      // With one series, a plot 350 wide and 7 categories, the slot is 50 and the bar 25, so the
      // first bar starts 12.5 px into the plot.
      const double slot = g.plot.width() / count;
      barWidth = charts::dashboardBarWidth(slot);
      const double group = k * barWidth + (k - 1) * kBarGap;
      for (int i = 0; i < count; ++i) groupLefts.append(g.plot.left() + (i + 0.5) * slot - group / 2);
    }
    // The category's x is the middle of its whole group of bars; labels, hit testing and bubbles
    // use it.
    for (int i = 0; i < count; ++i) {
      g.categoryX.append(groupLefts[i] + (k * barWidth + (k - 1) * kBarGap) / 2);
    }
  } else {
    for (int i = 0; i < count; ++i) g.categoryX.append(charts::pointX(g.plot.left(), g.plot.width(), i, count));
  }
  // Labels are thinned until none runs into the next: the area chart's rule first (even indices
  // from 9 points on), then as many more as the width needs.
  // The widths are measured once per plan and font, not per frame of a data change.
  const QFont labelFont = chartFont(this, 11);
  // Both the texts and the font are part of the key: either one changes the widths.
  if (_labelWidthTexts != _plan.categories || _labelWidthFont != labelFont) {
    _labelWidthTexts = _plan.categories;
    _labelWidthFont = labelFont;
    _labelWidths.clear();
    // An empty text is given width 0 rather than the 4 px margin, so it takes no room in the
    // thinning and gets no rectangle below.
    for (const QString& text : _plan.categories)
      _labelWidths.append(text.isEmpty() ? 0.0 : labels.horizontalAdvance(text) + 4);
  }
  const QList<double>& labelWidths = _labelWidths;
  // Asking about index 1 tells whether odd indices are labelled at this count: with 8 points the
  // step starts at 1, with 9 at 2.
  const int baseStep = _plan.thinLabels && !charts::areaLabelShown(1, count) ? 2 : 1;
  const int step = charts::categoryLabelStep(g.categoryX, labelWidths, width(), baseStep, kCategoryLabelGap);
  // If 12 points start at step 2 but the widths need 4, the indices 0, 4 and 8 keep their labels.
  // The others get an empty text and rectangle, so that both lists still line up with the
  // categories.
  for (int i = 0; i < count; ++i) {
    const bool shown = i % step == 0 && (!_plan.thinLabels || charts::areaLabelShown(i, count));
    g.categoryTexts.append(shown ? _plan.categories[i] : QString());
    g.categoryRects.append(shown && labelWidths[i] > 0
                               ? QRectF(charts::categoryLabelLeft(g.categoryX[i], labelWidths[i], width()),
                                        g.plot.bottom() + 4, labelWidths[i], labels.height() + 4)
                               : QRectF());
  }

  for (int s = 0; s < _plan.series.size(); ++s) {
    const ChartSeries& series = _plan.series[s];
    QList<QRectF> bars, hits;
    QList<QPointF> points;
    QList<QPointF> line;
    if (series.kind == ChartSeries::Kind::bars) {
      // The place among the bar series, not among all series, so a line series between two bar
      // series leaves no empty slot in the group.
      const int slot = int(barSeries.indexOf(s));
      for (int i = 0; i < std::min(count, int(g.values[s].size())); ++i) {
        const double left = groupLefts[i] + slot * (barWidth + kBarGap);
        const double y = g.yOf(g.values[s][i]);
        // Spans from the value to the base whichever is higher, so a negative value hangs below
        // the base and its rectangle still has a positive height.
        bars.append(QRectF(QPointF(left, std::min(y, g.baseY)), QPointF(left + barWidth, std::max(y, g.baseY))));
        // A bar 5 px wide at x 100 gets a column from 96.5 to 108.5, as high as the plot, so a
        // very low bar can be hit as well.
        const double hitWidth = std::max(barWidth, kMinBarHitWidth);
        hits.append(QRectF(left + barWidth / 2 - hitWidth / 2, g.plot.top(), hitWidth, g.plot.height()));
      }
    } else {
      for (int i = 0; i < g.values[s].size(); ++i) {
        const double x = i < count ? g.categoryX[i] : charts::pointX(g.plot.left(), g.plot.width(), i, count);
        points.append(QPointF(x, g.yOf(g.values[s][i])));
      }
      if (!points.isEmpty())
        line = charts::flattenSegments(charts::monotoneSegments(points), points.first(), kCurveSteps,
                                       kCurveStepLength);
      // Whether a value is negative is read from the plan and not from the blended values, so a
      // dot does not come and go while a change animates.
      for (int i = 0; i < points.size(); ++i) {
        if (series.dots == ChartSeries::Dots::ringed ||
            (series.dots == ChartSeries::Dots::negatives && _plan.series[s].values[i] < 0))
          g.dots.append(points[i]);
      }
    }
    g.bars.append(bars);
    g.barHits.append(hits);
    g.points.append(points);
    g.lines.append(line);
  }
}

// Looked up at each call instead of being stored, so a rebuilt layer picks up the current primary
// colour. The comparison colour is translucent, which makes strokeLine draw a solid comparison
// line in one piece.
QColor ChartView::color(ChartColor role) const {
  const QColor primary = ColorsConfig::dynamicPrimary();
  switch (role) {
    case ChartColor::primary: return primary;
    case ChartColor::comparison: return ColorsConfig::withAlpha(primary, 0.55);
    case ChartColor::expenses: return QColor(0xEA, 0xA0, 0x00);
    case ChartColor::stockOut: return QColor(0xE9, 0x55, 0x54);
    case ChartColor::negative: return StatusPalette::foreground(StatusTone::danger);
  }
  // Reached only by a value outside the enum; the switch has no default, so a compiler can warn
  // about a role without a case.
  return primary;
}

// For changes of colour alone. A caller whose change moves something has to mark the geometry
// dirty as well.
void ChartView::invalidateLayer() {
  _layerDirty = true;
  _bubblesDirty = true;
  update();
}

// Paints all but the bubbles into the pixmap, back to front: legend, grid, labels, zero line,
// fills, bars and lines, dots.
void ChartView::buildLayer() const {
  ensureGeometry();
  const Geometry& g = *_geometry;
  const qreal dpr = devicePixelRatioF();
  // The same pixmap again while the size stays: a new one each animation frame costs its memory's
  // page faults, at times more than the painting.
  const QSize pixels = (QSizeF(size()) * dpr).toSize();
  if (_layer.size() != pixels) _layer = QPixmap(pixels);
  // With the ratio set, the painter works in the widget's logical coordinates, the same as the
  // geometry's.
  _layer.setDevicePixelRatio(dpr);
  // The pixmap may still hold the previous frame, which would show through the transparent parts.
  _layer.fill(Qt::transparent);
  // A hover change does not raise this count, since setHover marks the bubbles dirty and not the
  // layer.
  ++_layerBuilds;
  // Cleared after ensureGeometry, because a new plan taken over in there sets the flag again.
  _layerDirty = false;

  QPainter painter(&_layer);
  painter.setRenderHint(QPainter::Antialiasing);
  const bool dark = kit::isDark();
  const QColor grid = dark ? QColor(255, 255, 255, 28) : QColor(0, 0, 0, 22);
  const QColor labelColor = ColorsConfig::dynamicTextSecondary();
  const QFont labels = chartFont(this, 11);
  const QFontMetricsF metrics(labels);
  painter.setFont(labels);

  // The legend row.
  if (!_plan.legend.isEmpty()) {
    double x = g.plot.left();
    const double mid = kLegendHeight / 2;
    for (const ChartLegendEntry& entry : _plan.legend) {
      const QColor swatch = color(entry.color);
      if (entry.square) {
        painter.fillRect(QRectF(x, mid - 5, 10, 10), swatch);
        x += 16;
      } else {
        QPen pen(swatch, 3);
        // Dash lengths count in pen widths, so the pattern is 4.5 px on and 3 px off. Qt's default
        // square cap would add 1.5 px at both ends of a dash and close the gaps.
        pen.setCapStyle(Qt::FlatCap);
        if (entry.dashed) pen.setDashPattern({1.5, 1});
        painter.setPen(pen);
        painter.drawLine(QPointF(x, mid), QPointF(x + 18, mid));
        x += 24;
      }
      painter.setPen(ColorsConfig::dynamicTextPrimary());
      const double w = metrics.horizontalAdvance(entry.label);
      painter.drawText(QRectF(x, 0, w + 2, kLegendHeight), Qt::AlignVCenter | Qt::AlignLeft, entry.label);
      x += w + 18;
    }
  }

  // Grid and value axis.
  painter.setPen(QPen(grid, 1));
  for (double tick : g.ticks) {
    // A 1 px line centred on a half pixel fills one row where a whole number would blur it over
    // two: 87.3 becomes 87.5 and covers 87 to 88.
    const double y = std::round(g.yOf(tick)) + 0.5;
    painter.drawLine(QPointF(g.plot.left(), y), QPointF(g.plot.right(), y));
  }
  painter.setPen(labelColor);
  for (int i = 0; i < std::min(g.ticks.size(), g.tickTexts.size()); ++i) {
    const double y = g.yOf(g.ticks[i]);
    // A text wider than its room runs out to the left rather than losing its first letters.
    painter.drawText(QRectF(g.chart.left(), y - 8, g.plot.left() - g.chart.left() - _plan.axisGap, 16),
                     Qt::AlignRight | Qt::AlignVCenter | Qt::TextDontClip, g.tickTexts[i]);
  }
  // Category labels: centred under their points, but kept inside the chart (the first and last
  // ones are not cut), thinned where they would run into each other.
  for (int i = 0; i < g.categoryTexts.size(); ++i) {
    if (g.categoryRects[i].isEmpty()) continue;
    painter.drawText(g.categoryRects[i], Qt::AlignHCenter | Qt::AlignTop, g.categoryTexts[i]);
  }
  // Drawn ahead of the series, so bars and curves lie over it.
  if (_plan.zeroLine) {
    painter.setPen(QPen(ColorsConfig::withAlpha(labelColor, 0.7), 1));
    painter.drawLine(QPointF(g.plot.left(), g.zeroY), QPointF(g.plot.right(), g.zeroY));
  }

  // Series: fills first, then bars and lines, then dots.
  painter.save();
  // Room around the plot for a dot of the top, first, last or a zero value.
  painter.setClipRect(g.plot.adjusted(-6, -kPlotTopPadding, 6, 6));
  // All fills go in a pass of their own, so that no area covers the line of another series.
  for (int s = 0; s < _plan.series.size(); ++s) {
    const ChartSeries& series = _plan.series[s];
    if (series.kind != ChartSeries::Kind::line || series.fill == ChartSeries::Fill::none ||
        g.lines[s].size() < 2)
      continue;
    QPolygonF area(g.lines[s]);
    // The area is closed down at the plot's bottom and not at 0, so with negative values the tint
    // reaches below the zero line.
    area << QPointF(g.lines[s].last().x(), g.plot.bottom()) << QPointF(g.lines[s].first().x(), g.plot.bottom());
    const QColor base = color(series.color);
    if (series.fill == ChartSeries::Fill::gradient) {
      // The gradient spans the plot and not the area, so the same height has the same tint
      // whatever the data.
      QLinearGradient gradient(0, g.plot.top(), 0, g.plot.bottom());
      gradient.setColorAt(0, ColorsConfig::withAlpha(base, series.fillTopAlpha));
      gradient.setColorAt(1, ColorsConfig::withAlpha(base, series.fillBottomAlpha));
      painter.setBrush(gradient);
    } else {
      painter.setBrush(ColorsConfig::withAlpha(base, 0.15));
    }
    painter.setPen(Qt::NoPen);
    painter.drawPolygon(area);
  }
  for (int s = 0; s < _plan.series.size(); ++s) {
    const ChartSeries& series = _plan.series[s];
    const QColor c = color(series.color);
    if (series.kind == ChartSeries::Kind::bars) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(c);
      for (const QRectF& bar : g.bars[s]) {
        if (bar.height() <= 0) continue;
        // The rounding of the top corners shrinks with the bar: one 6 px wide and 2 px high gets
        // min(4, 3, 2) = 2, which keeps the curves from crossing.
        const double r = std::min({4.0, bar.width() / 2, bar.height()});
        QPainterPath path;
        path.moveTo(bar.bottomLeft());
        path.lineTo(bar.left(), bar.top() + r);
        path.quadTo(bar.topLeft(), QPointF(bar.left() + r, bar.top()));
        path.lineTo(bar.right() - r, bar.top());
        path.quadTo(bar.topRight(), QPointF(bar.right(), bar.top() + r));
        path.lineTo(bar.bottomRight());
        path.closeSubpath();
        painter.drawPath(path);
      }
      continue;
    }
    // A width of 0 or less in the plan means the default, which is 2 for dashed and 2.5 for solid
    // lines.
    const double width = series.lineWidth > 0 ? series.lineWidth : series.dashed ? 2 : 2.5;
    strokeLine(painter, g.lines[s], c, width, series.dashed);
  }
  // Dots come last so that no line of a later series runs over them.
  for (int s = 0; s < _plan.series.size(); ++s) {
    const ChartSeries& series = _plan.series[s];
    if (series.kind != ChartSeries::Kind::line) continue;
    for (int i = 0; i < g.points[s].size(); ++i) {
      if (series.dots == ChartSeries::Dots::ringed) {
        painter.setPen(QPen(color(series.color), 2));
        painter.setBrush(Qt::white);
        painter.drawEllipse(g.points[s][i], series.dotRadius, series.dotRadius);
      } else if (series.dots == ChartSeries::Dots::negatives && _plan.series[s].values[i] < 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(color(ChartColor::negative));
        painter.drawEllipse(g.points[s][i], series.dotRadius, series.dotRadius);
      }
    }
  }
  painter.restore();
}

// Works out which bubbles show, what they say and where they sit. Also keeps the accessible
// description equal to the text of the last one.
void ChartView::ensureBubbles() const {
  ensureGeometry();
  if (!_bubblesDirty) return;
  _bubblesDirty = false;
  _bubbles.clear();
  const Geometry& g = *_geometry;
  const int count = int(_plan.categories.size());

  QList<Hover> shown;
  // A hover left over from longer data may point past the end; it is passed over here but stays
  // stored.
  const std::optional<Hover> hover = _hover && _hover->first < count ? _hover : std::nullopt;
  std::optional<Hover> pinned;
  if (_plan.pinnedIndex && *_plan.pinnedIndex < count) {
    // The second number is the series: bar charts pin the first one, while -1 stands for the whole
    // index across all series.
    pinned = Hover{*_plan.pinnedIndex, _plan.hit == ChartPlan::Hit::bars ? 0 : -1};
  }
  if (_plan.hoverReplacesPinned) {
    if (hover) shown.append(*hover);
    else if (pinned) shown.append(*pinned);
  } else {
    // The hovered bubble goes last, which puts it on top and makes it the one that shownTooltip
    // and the description report. A hover on the pinned point adds no second bubble.
    if (pinned) shown.append(*pinned);
    if (hover && hover != pinned) shown.append(*hover);
  }

  const QFontMetricsF normal(chartFont(this, 12));
  const QFontMetricsF bold(chartFont(this, 12, true));
  for (const Hover& at : shown) {
    if (!_plan.tooltip) break;
    ChartBubble bubble;
    bubble.index = at.first;
    bubble.series = at.second;
    bubble.items = _plan.tooltip(at.first, at.second);
    if (bubble.items.isEmpty()) continue;
    bubble.text = charts::tooltipText(bubble.items);
    // This measuring mirrors paintBubble: a header line in the normal font, then the prefix in
    // normal and the value in its own weight. Change both together, or the text no longer fits its
    // bubble.
    double widest = 0;
    int lines = 0;
    for (const charts::TooltipItem& item : bubble.items) {
      if (!item.header.isEmpty()) {
        widest = std::max(widest, normal.horizontalAdvance(item.header));
        ++lines;
      }
      widest = std::max(widest, normal.horizontalAdvance(item.prefix) +
                                    (item.bold ? bold : normal).horizontalAdvance(item.value));
      ++lines;
    }
    // Leaves 10 px at the sides and 6 px above and below: two lines of 15 px make a bubble 42
    // high.
    const QSizeF size(std::ceil(widest) + 20, lines * std::ceil(bold.height()) + 12);
    QPointF anchor;
    // Over a bar the bubble points at the bar's upper edge, which is the base for a negative
    // value. Otherwise it points at the highest point that any series has at this index, so it
    // covers none of them.
    if (at.second >= 0 && at.second < g.bars.size() && at.first < g.bars[at.second].size()) {
      const QRectF& bar = g.bars[at.second][at.first];
      anchor = QPointF(bar.center().x(), bar.top());
    } else {
      anchor = QPointF(g.categoryX.value(at.first), g.plot.bottom());
      for (const QList<QPointF>& points : g.points) {
        if (at.first < points.size()) anchor.setY(std::min(anchor.y(), points[at.first].y()));
      }
    }
    bubble.rect = charts::bubbleRect(size, anchor, rect(), _plan.keepBubbleInside);
    _bubbles.append(bubble);
  }
  const QString description = _bubbles.isEmpty() ? QString() : _bubbles.last().text;
  // Compared first because the bubbles are rebuilt for each animation frame, mostly with the same
  // text.
  if (accessibleDescription() != description)
    const_cast<ChartView*>(this)->setAccessibleDescription(description);
}

void ChartView::paintBubble(QPainter& painter, const ChartBubble& bubble) const {
  const QFont normal = chartFont(this, 12);
  const QFont bold = chartFont(this, 12, true);
  const QFontMetricsF normalMetrics(normal);
  const QFontMetricsF boldMetrics(bold);
  const double lineHeight = std::ceil(boldMetrics.height());
  painter.setPen(QPen(ColorsConfig::dynamicBorder(), 1));
  painter.setBrush(ColorsConfig::dynamicSurface());
  // Half a pixel inwards puts the 1 px border on whole pixels and keeps it inside the rectangle
  // that setHover repaints.
  painter.drawRoundedRect(bubble.rect.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
  double y = bubble.rect.top() + 6;
  const double cx = bubble.rect.center().x();
  for (const charts::TooltipItem& item : bubble.items) {
    if (!item.header.isEmpty()) {
      painter.setFont(normal);
      painter.setPen(ColorsConfig::dynamicTextSecondary());
      painter.drawText(QRectF(bubble.rect.left(), y, bubble.rect.width(), lineHeight), Qt::AlignCenter, item.header);
      y += lineHeight;
    }
    const QFont& valueFont = item.bold ? bold : normal;
    const double prefixWidth = normalMetrics.horizontalAdvance(item.prefix);
    const double valueWidth = QFontMetricsF(valueFont).horizontalAdvance(item.value);
    // Prefix and value are centred as one piece: 30 and 50 px around a centre of 100 start at 60,
    // with the value at 90.
    double x = cx - (prefixWidth + valueWidth) / 2;
    if (!item.prefix.isEmpty()) {
      painter.setFont(normal);
      painter.setPen(ColorsConfig::dynamicTextSecondary());
      painter.drawText(QRectF(x, y, prefixWidth + 1, lineHeight), Qt::AlignLeft | Qt::AlignVCenter, item.prefix);
      x += prefixWidth;
    }
    QColor tone = ColorsConfig::dynamicTextPrimary();
    switch (item.tone) {
      case charts::TooltipTone::text: break;
      case charts::TooltipTone::negative: tone = color(ChartColor::negative); break;
      case charts::TooltipTone::primary:
      case charts::TooltipTone::stockIn: tone = color(ChartColor::primary); break;
      case charts::TooltipTone::comparison: tone = color(ChartColor::comparison); break;
      case charts::TooltipTone::expenses: tone = color(ChartColor::expenses); break;
      case charts::TooltipTone::stockOut: tone = color(ChartColor::stockOut); break;
    }
    painter.setFont(valueFont);
    painter.setPen(tone);
    painter.drawText(QRectF(x, y, valueWidth + 1, lineHeight), Qt::AlignLeft | Qt::AlignVCenter, item.value);
    y += lineHeight;
  }
}

// Brings the stages up to date in order; the geometry goes first as it may mark the layer dirty.
// The size and ratio tests also catch a move to a screen with another pixel ratio.
void ChartView::paintEvent(QPaintEvent*) {
  ensureGeometry();
  const qreal dpr = devicePixelRatioF();
  if (_layerDirty || _layer.size() != (QSizeF(size()) * dpr).toSize() || _layer.devicePixelRatio() != dpr)
    buildLayer();
  ensureBubbles();
  QPainter painter(this);
  painter.drawPixmap(0, 0, _layer);
  painter.setRenderHint(QPainter::Antialiasing);
  for (const ChartBubble& bubble : _bubbles) paintBubble(painter, bubble);
  // From here on a new plan animates, see ensurePlan.
  _painted = true;
}

void ChartView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _geometryDirty = true;
  invalidateLayer();
}

void ChartView::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange) {
    _geometryDirty = true;
    invalidateLayer();
  }
}

// Finds what lies under a position: a bar with its series, or for other charts the nearest index
// with -1 as the series.
std::optional<ChartView::Hover> ChartView::hitAt(QPointF position) const {
  ensureGeometry();
  const Geometry& g = *_geometry;
  if (_plan.hit == ChartPlan::Hit::bars) {
    // Widened columns can overlap: bars of 5 px with a gap of 3 have centres 8 px apart but
    // columns 12 px wide. The earlier series then wins.
    for (int s = 0; s < g.barHits.size(); ++s) {
      if (const auto index = charts::indexAtRect(g.barHits[s], position)) return Hover{*index, s};
    }
    return std::nullopt;
  }
  // The axis and the label band count as part of the chart here, the legend row does not.
  if (!g.chart.contains(position) || g.categoryX.isEmpty()) return std::nullopt;
  const int count = int(g.categoryX.size());
  // Half the spacing lets each x between two points reach the nearer one: 4 points over 300 px are
  // 100 apart and reach 50. With 31 points half the spacing is 5, so the minimum of 10 applies. A
  // single point in the middle reaches half the plot's width and so covers all of it.
  const double spacing = count > 1 ? g.plot.width() / (count - 1) : g.plot.width();
  const double threshold = std::max(kTouchThreshold, spacing / 2);
  if (const auto index = charts::nearestIndexInX(g.categoryX, position.x(), threshold))
    return Hover{*index, -1};
  return std::nullopt;
}

void ChartView::setHover(std::optional<Hover> hover) {
  if (_hover == hover) return;
  // Brings the bubbles up to date with the old hover first, so that the copy holds the state to
  // compare against.
  ensureBubbles();
  const QList<ChartBubble> before = _bubbles;
  _hover = hover;
  _bubblesDirty = true;
  ensureBubbles();
  // Repaint only the bubbles that came, went or changed; the layer under them stays.
  const auto repaint = [this](const QList<ChartBubble>& from, const QList<ChartBubble>& against) {
    for (const ChartBubble& bubble : from) {
      const bool kept = std::any_of(against.begin(), against.end(),
                                    [&](const ChartBubble& other) { return sameBubble(bubble, other); });
      if (!kept) update(bubble.rect.toAlignedRect().adjusted(-1, -1, 1, 1));
    }
  };
  // Both directions are needed: the first call erases bubbles that went or moved, the second
  // paints those that came.
  repaint(before, _bubbles);
  repaint(_bubbles, before);
}

// Once a press has moved past the drag distance it stays a drag, even if the pointer comes back.
// The hover follows either way.
void ChartView::mouseMoveEvent(QMouseEvent* event) {
  const QPointF position = event->position();
  if (_pressed && (position - _pressPosition).manhattanLength() >= QApplication::startDragDistance())
    _dragging = true;
  setHover(hitAt(position));
}

// Sets the hover too, since a touch can press without any move before it.
void ChartView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  _pressed = true;
  _dragging = false;
  _pressPosition = event->position();
  setHover(hitAt(event->position()));
}

// The press counts as a tap if it did not turn into a drag. The hit is taken at the release
// position and not from the hover, which may be cleared before onTap gets the index.
void ChartView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !_pressed) return;
  const bool tap = !_dragging;
  _pressed = false;
  _dragging = false;
  const std::optional<Hover> hit = hitAt(event->position());
  if (_plan.clearHoverOnRelease) setHover(std::nullopt);
  if (tap && hit && _plan.onTap) _plan.onTap(hit->first);
}

// Drops the press as well, so a release that comes after leaving does not count as a tap.
void ChartView::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  _pressed = false;
  _dragging = false;
  setHover(std::nullopt);
}

// The plan's scale, which is where an animation ends, not the blended one shown on the way.
charts::ChartScale ChartView::scale() const {
  ensurePlan();
  return _plan.scale;
}

// Computed from the plan's scale for the same reason, whereas the texts in the geometry follow the
// animation.
QStringList ChartView::tickTexts() const {
  ensurePlan();
  QStringList texts;
  if (!_plan.tickText) return texts;
  for (double tick : charts::tickValues(_plan.scale)) texts.append(_plan.tickText(tick));
  return texts;
}

// One entry per category, empty where the label was thinned out.
QStringList ChartView::categoryTexts() const {
  ensureGeometry();
  return _geometry->categoryTexts;
}

QList<QRectF> ChartView::categoryLabelRects() const {
  ensureGeometry();
  return _geometry->categoryRects;
}

// An unknown series gives an empty list, as value() falls back to a default; pointPositions and
// polyline do the same.
QList<QRectF> ChartView::barRects(int series) const {
  ensureGeometry();
  return _geometry->bars.value(series);
}

QList<QPointF> ChartView::pointPositions(int series) const {
  ensureGeometry();
  return _geometry->points.value(series);
}

QList<QPointF> ChartView::polyline(int series) const {
  ensureGeometry();
  return _geometry->lines.value(series);
}

QList<QPointF> ChartView::dotPositions() const {
  ensureGeometry();
  return _geometry->dots;
}

QStringList ChartView::legendTexts() const {
  ensurePlan();
  QStringList texts;
  for (const ChartLegendEntry& entry : _plan.legend) texts.append(entry.label);
  return texts;
}

bool ChartView::zeroLineShown() const {
  ensurePlan();
  return _plan.zeroLine;
}

QRectF ChartView::plotRect() const {
  ensureGeometry();
  return _geometry->plot;
}

// With a pinned and a hovered bubble both showing, this is the hovered one.
std::optional<ChartBubble> ChartView::shownTooltip() const {
  ensureBubbles();
  if (_bubbles.isEmpty()) return std::nullopt;
  return _bubbles.last();
}

QList<ChartBubble> ChartView::bubbles() const {
  ensureBubbles();
  return _bubbles;
}

bool ChartView::animating() const { return _animation->state() == QAbstractAnimation::Running; }

// The same height that ensurePlan fixes, so the hint and the widget's real height agree.
QSize ChartView::sizeHint() const {
  ensurePlan();
  return QSize(400, int(std::ceil(legendHeight() + _plan.height)));
}

QSize ChartView::minimumSizeHint() const {
  ensurePlan();
  return QSize(80, int(std::ceil(legendHeight() + _plan.height)));
}

}  // namespace tavoro
