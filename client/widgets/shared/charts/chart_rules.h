#pragma once
// The rules of the app's charts as pure functions: scales and ticks, axis and category labels,
// label thinning, the peak, hit testing, the monotone curve, the stock chart's bar geometry, the
// tooltip contents and the stock series' grouping and labels. The chart widgets paint what these
// decide; the tests read them without a widget.
#include "shared/models/report_models.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <functional>
#include <limits>
#include <optional>

namespace tavoro::charts {

using ValueFormatter = std::function<QString(double)>;

// A value scale: the plot runs from bottom to top, with a grid line and a tick every interval.
struct ChartScale {
  double bottom = 0;
  double top = 0;
  double interval = 0;
};

// The tick values of a scale, from the bottom up to the top (both included when they fall on a
// step; a step within a millionth of the top counts as the top).
QList<double> tickValues(const ChartScale& scale);

// ---- labels: every rounding takes halves away from zero ----------------------------------------

// A value written with the given number of decimals, halves away from zero, never "-0".
QString roundedText(double value, int decimals = 0);
// The dashboard charts' value axis: from 1000 on "1.5K" (one decimal under 10000, none above),
// else the value rounded.
QString dashboardAxisTick(double value);
// A tooltip value: the formatter's text, else the value rounded.
QString formattedValue(double value, const ValueFormatter& formatter);
// The sales trend chart's value axis: "₱ " and the dashboard's rule.
QString trendMoneyTick(double value);
// The stock chart's value axis: "0", from 1000 on "12k" (no decimals), else rounded.
QString stockAxisTick(double value);
// A plain number for the charts whose tooltips show the touched value: rounded to two decimals,
// without trailing zeros.
QString plainNumberText(double value);

// ---- scales --------------------------------------------------------------------------------------

// Dashboard bars: 0 to max × 1.38 (1000 without a positive maximum), every third.
ChartScale dashboardBarScale(const QList<double>& values);
// Dashboard area over both series: top max × 1.38 pinned, × 1.2 otherwise; without a positive
// maximum 0 when there are negatives, else 1000. Bottom min × 1.2 with negatives, else 0. A third
// of the range above 2000, else half.
ChartScale dashboardAreaScale(const QList<double>& main, const QList<double>& comparison,
                              bool pinnedTooltip);
// Sales trend: 0 to max × 1.3 (else 1000), a third above 2000, else half.
ChartScale trendScale(const QList<double>& values);
// Revenue against expenses: 0 to max(0, all) × 1.2 (else 1000); grid by `niceGridInterval`.
ChartScale dualTrendScale(const QList<double>& revenue, const QList<double>& expenses);
// The dual chart's automatic grid spacing: the smallest of 1, 2, 2.5 and 5 times a power of ten
// that is at least a fifth of the top (so four to five lines above the base).
double niceGridInterval(double top);
// Stock movement: 0 to max(0, all) × 1.2 (else 10), every quarter.
ChartScale stockScale(const QList<double>& values);

// ---- categories, peak, hits ----------------------------------------------------------------------

// The area chart labels every point up to 8 points, and only the even indices from 9 on.
bool areaLabelShown(int index, int count);
// Where a category label `width` wide is painted across a chart `chartWidth` wide: centred on
// `centre`, but moved in to stay whole inside the chart (a label wider than the chart starts at 0).
double categoryLabelLeft(double centre, double width, double chartWidth);
// The step at which the category labels are shown so that none runs into the next: the smallest
// multiple of `baseStep` at which the labels of the indices 0, step, 2 × step … , placed by
// `categoryLabelLeft`, keep at least `gap` between them. Labels of width 0 take no room. Where even
// the first label alone is left, the step is the count (at least `baseStep`).
int categoryLabelStep(const QList<double>& centres, const QList<double>& widths, double chartWidth,
                      int baseStep, double gap);
// The first index holding the largest value when that value is above 0, else none.
std::optional<int> peakIndex(const QList<double>& values);
// The first rectangle holding the point, else none.
std::optional<int> indexAtRect(const QList<QRectF>& rects, QPointF point);
// The first x nearest to `x` within `threshold` (inclusive), else none.
std::optional<int> nearestIndexInX(const QList<double>& xs, double x,
                                   double threshold = std::numeric_limits<double>::infinity());

// ---- the monotone curve --------------------------------------------------------------------------

// One cubic Bézier segment between two neighbouring points.
struct CubicSegment {
  QPointF start, control1, control2, end;
};
// The Fritsch–Carlson segments through points of increasing x: the tangents are zero at a local
// extremum or a flat step and limited so that both control points stay between the segment's two
// values, so no segment leaves them.
QList<CubicSegment> monotoneSegments(const QList<QPointF>& points);
// The segments flattened into a polyline, `steps` lines per segment (one point alone stays). With
// a `maxStepLength`, a segment takes one line per that length of its control polygon (which is no
// shorter than the curve), at least one and at most `steps`: a curve of many close points is not
// cut into lines far below a pixel.
QList<QPointF> flattenSegments(const QList<CubicSegment>& segments, QPointF single, int steps,
                               double maxStepLength = 0);
QPointF pointOnSegment(const CubicSegment& segment, double t);
// The dashes of a dashed stroke along the polyline: runs `on` long with gaps `off` long between
// them, from its start; each run keeps the polyline's corners inside it. Stroked one by one, a
// dashed curve of many short lines rasterises in small pieces instead of one large outline.
QList<QList<QPointF>> dashRuns(const QList<QPointF>& polyline, double on, double off);

// ---- geometry ------------------------------------------------------------------------------------

// The stock chart's space between groups: 10 up to 10 groups, else 6.
double stockGroupSpacing(int groups);
// One stock bar's width for a plot area of `width` (the 30 px axis included): ((W − 30 − G × n) /
// n − 3) / 2, held to 5..20.
double stockBarWidth(double width, int groups);
inline constexpr double kStockAxisWidth = 30;
inline constexpr double kStockPairGap = 3;
// The left edges of the stock groups (two bars 3 px apart) spread over [left, left + width] with
// equal space around each.
QList<double> stockGroupLefts(double left, double width, int groups, double barWidth);
// The dashboard bar of a slot: centred, half the slot wide, held to 6..28 px.
double dashboardBarWidth(double slotWidth);
// The x of point `index` of `count` over [left, left + width]; one point alone sits in the middle.
double pointX(double left, double width, int index, int count);
// A bubble of `size` centred above `anchor` with a gap of 6; kept inside `bounds` when asked.
QRectF bubbleRect(QSizeF size, QPointF anchor, const QRectF& bounds, bool keepInside);

// ---- tooltips ------------------------------------------------------------------------------------

enum class TooltipTone { text, negative, primary, comparison, expenses, stockIn, stockOut };

// One series' entry in a bubble: an optional header line (the point's label), then a name prefix
// and the value.
struct TooltipItem {
  QString header;
  QString prefix;
  QString value;
  bool bold = true;
  TooltipTone tone = TooltipTone::text;
  bool operator==(const TooltipItem&) const = default;
};
// The bubble's text as one string: each item's header line, then prefix and value.
QString tooltipText(const QList<TooltipItem>& items);

// A bar or trend point: the label, a line break, the formatted value in bold.
QList<TooltipItem> labelledValueTooltip(const QString& label, double value,
                                        const ValueFormatter& formatter);
// The dashboard area chart at one index: the main point (with its label) and, when the comparison
// has a point there, the comparison's (without a label line when a comparison is present); a given
// name prefixes its value with two spaces; negative values are red.
QList<TooltipItem> dashboardAreaTooltip(const QString& label, double mainValue,
                                        std::optional<double> comparisonValue,
                                        bool hasComparison,
                                        const std::optional<QString>& seriesLabel,
                                        const std::optional<QString>& comparisonLabel,
                                        const ValueFormatter& formatter);
// Revenue against expenses: each value as a plain number in its line's colour.
QList<TooltipItem> dualTrendTooltip(double revenue, double expenses);
// A stock bar: its value as a plain number in the bar's colour.
QList<TooltipItem> stockBarTooltip(double value, bool stockOut);

// ---- the stock series ----------------------------------------------------------------------------

// "" and "N/A" unchanged; a date or date-time as "M/d"; any other text over 6 characters from its
// sixth character on; shorter texts unchanged.
QString formatStockMovementChartLabel(const QString& date);
// Up to 12 points unchanged; longer series in groups of ceil(n / 12), each with its first point's
// date and the sums of its quantities.
QList<StockMovementPoint> bucketStockMovementPoints(const QList<StockMovementPoint>& points);

}  // namespace tavoro::charts
