#pragma once
// The painting base of the app's charts: a plot with a horizontal grid, a value axis on the left,
// category labels below, bars with rounded top corners (one or two per group), smooth lines
// (solid or dashed, with a flat or gradient fill), dots, a zero line, a legend row and tooltip
// bubbles. No zoom, no pan.
//
// Each chart describes what to draw as a `ChartPlan` (rebuilt lazily after its setters) and the
// base does the rest. The grid, axes, series and fills are painted once into a pixmap at the
// device pixel ratio and rebuilt only when the data, the size or the theme changes; the curves are
// flattened once per rebuild. A hover repaints only the bubbles that changed over that layer. A
// new plan after the first paint moves the values there over `timings().chartDataChange`.
#include "widgets/shared/accessible_parts.h"
#include "widgets/shared/charts/chart_rules.h"

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QVariantAnimation;

namespace tavoro {

// Colours that carry meaning, resolved at paint time so that a theme change needs no new plan.
enum class ChartColor { primary, comparison, expenses, stockOut, negative };

struct ChartSeries {
  enum class Kind { bars, line };
  enum class Fill { none, flat, gradient };
  enum class Dots { none, negatives, ringed };
  Kind kind = Kind::line;
  QList<double> values;
  ChartColor color = ChartColor::primary;
  bool dashed = false;
  Fill fill = Fill::none;
  Dots dots = Dots::none;
  double lineWidth = 0;  // 0: 2.5, or 2 for a dashed line
  double dotRadius = 3.5;
  // The gradient fill's opacity at the plot's top and at its bottom.
  double fillTopAlpha = 0.35;
  double fillBottomAlpha = 0.02;
};

struct ChartLegendEntry {
  ChartColor color = ChartColor::primary;
  QString label;
  bool dashed = false;  // a line swatch, dashed; otherwise solid
  bool square = false;  // a square chip instead of a line swatch
};

struct ChartPlan {
  enum class BarLayout { centred, stockPairs };
  enum class Hit { bars, nearestX };

  charts::ChartScale scale;
  QStringList categories;  // one per index, already formatted
  // The area chart's rule: from 9 points, even indices only. Every chart thins its labels further
  // where they would run into each other at its width.
  bool thinLabels = false;
  charts::ValueFormatter tickText;  // no formatter: no value axis
  double axisWidth = 0;  // 0: as wide as the widest tick text
  double axisGap = 6;  // between the tick texts' right end and the plot
  double categoryBand = 0;  // the room under the plot for the category labels; 0: a label line + 10
  BarLayout barLayout = BarLayout::centred;
  QList<ChartSeries> series;
  bool zeroLine = false;
  QList<ChartLegendEntry> legend;
  double height = 200;  // the chart under the legend: plot and category labels

  Hit hit = Hit::nearestX;
  std::optional<int> pinnedIndex;
  bool hoverReplacesPinned = false;  // one bubble, at the hovered index, else the pinned one
  bool clearHoverOnRelease = false;
  bool keepBubbleInside = true;
  // The bubble's items at an index; `series` is the touched bar's series, -1 for lines.
  std::function<QList<charts::TooltipItem>(int index, int series)> tooltip;
  std::function<void(int index)> onTap;
};

// A bubble on screen.
struct ChartBubble {
  int index = -1;
  int series = -1;
  QList<charts::TooltipItem> items;
  QString text;
  QRectF rect;
};

// A screen reader reads the chart's painted texts (the legend, the value axis's ticks and the
// category labels) as its children, in that order.
class ChartView : public QWidget, public kit::AccessibleParts {
  Q_OBJECT
 public:
  explicit ChartView(QWidget* parent = nullptr);
  ~ChartView() override;

  // The accessible name; the accessible description follows the shown bubble's text.
  void setTitle(const QString& title);

  // For tests and the gallery: what the chart shows now.
  charts::ChartScale scale() const;
  QStringList tickTexts() const;  // of the scale the chart moves to
  QStringList categoryTexts() const;  // "" where a label is thinned out
  QList<QRectF> categoryLabelRects() const;  // where each label is painted; empty where thinned out
  QList<QRectF> barRects(int series = 0) const;
  QList<QPointF> pointPositions(int series = 0) const;
  QList<QPointF> polyline(int series = 0) const;
  QList<QPointF> dotPositions() const;
  QStringList legendTexts() const;
  bool zeroLineShown() const;
  QRectF plotRect() const;
  std::optional<int> hoveredIndex() const { return _hover ? std::optional<int>(_hover->first) : std::nullopt; }
  std::optional<ChartBubble> shownTooltip() const;
  QList<ChartBubble> bubbles() const;
  int layerBuilds() const { return _layerBuilds; }
  bool animating() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  int accessiblePartCount(int parent) const override;
  kit::AccessiblePart accessiblePart(int parent, int index) const override;

 protected:
  // The chart's description of its current data and options.
  virtual ChartPlan buildPlan() const = 0;
  // Setters call this: the plan is rebuilt before the next paint or accessor.
  void planChanged();

  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  struct Geometry;
  using Hover = std::pair<int, int>;  // index, series (-1 for lines)

  void ensurePlan() const;
  void ensureGeometry() const;
  void ensureBubbles() const;
  void invalidateLayer();
  void buildLayer() const;
  void paintBubble(class QPainter& painter, const ChartBubble& bubble) const;
  std::optional<Hover> hitAt(QPointF position) const;
  void setHover(std::optional<Hover> hover);
  void refreshBubbles();
  QColor color(ChartColor role) const;
  double legendHeight() const;
  // The painted texts and where they stand, in reading order.
  QList<std::pair<QString, QRectF>> paintedTexts() const;

  mutable ChartPlan _plan;
  mutable bool _planDirty = true;
  mutable bool _hasPlan = false;
  mutable bool _geometryDirty = true;
  mutable bool _layerDirty = true;
  mutable bool _bubblesDirty = true;
  mutable std::unique_ptr<Geometry> _geometry;
  mutable QPixmap _layer;
  mutable int _layerBuilds = 0;
  mutable QList<ChartBubble> _bubbles;
  // The category labels' painted widths, for these texts in this font.
  mutable QStringList _labelWidthTexts;
  mutable QFont _labelWidthFont;
  mutable QList<double> _labelWidths;

  // The animation: the values shown at progress 0 and the plan's values at 1.
  mutable QList<QList<double>> _fromValues;
  mutable charts::ChartScale _fromScale;
  mutable double _progress = 1;
  QVariantAnimation* _animation = nullptr;
  bool _painted = false;

  std::optional<Hover> _hover;
  bool _pressed = false;
  bool _dragging = false;
  QPointF _pressPosition;
};

}  // namespace tavoro
