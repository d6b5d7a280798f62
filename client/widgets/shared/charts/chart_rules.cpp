/*
 * Holds the arithmetic behind the charts as free functions that remember nothing between calls and
 * paint nothing. A scale function gives bottom, top and interval, from which `tickValues` lists
 * the axis values for a tick function to word. For lines, `monotoneSegments` makes curves,
 * `flattenSegments` turns them into a polyline and `dashRuns` cuts that into dashes. The rest
 * places bars, labels and bubbles, finds the item under a point, fills tooltips and groups stock
 * points.
 */
#include "widgets/shared/charts/chart_rules.h"

#include <QDate>
#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace tavoro::charts {

namespace {

// The result never drops below `floor`, so an empty or all-negative list gives `floor` itself.
double maxOf(const QList<double>& values, double floor) {
  double best = floor;
  for (double v : values) best = std::max(best, v);
  return best;
}

// Halves away from zero at `decimals` places, through the scaled value so that 1.25 reads 1.3.
double roundAway(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  const double rounded = std::round(value * scale) / scale;
  // Negative zero also equals 0, so −0.04 at one decimal comes back as 0 without a minus sign.
  return rounded == 0 ? 0.0 : rounded;
}

// One decimal below 10000, none from there on: 1250 gives 12.5, rounds to 13 and reads 1.3 with
// the suffix, while 12500 gives 12.5 and reads 13.
QString thousandsText(double value, const QString& suffix) {
  // value / 100 and value / 1000 keep the tie exact (1250 / 100 = 12.5).
  if (value < 10000) return roundedText(std::round(value / 100) / 10, 1) + suffix;
  return roundedText(value / 1000, 0) + suffix;
}

}  // namespace

QList<double> tickValues(const ChartScale& scale) {
  QList<double> ticks;
  // Written as a negated comparison so that a NaN interval is rejected along with zero and
  // negative ones.
  if (!(scale.interval > 0) || scale.top < scale.bottom) return ticks;
  const double steps = (scale.top - scale.bottom) / scale.interval;
  // The slack saves the last tick when division lands just under a whole number, as 2.9999999
  // steps would otherwise count as 2.
  const int count = int(std::floor(steps + 1e-6));
  // When the steps divide evenly, the last tick is `top` itself, free of rounding drift. Otherwise
  // the ticks stop short of it: 0 to 120 by 25 gives 0, 25, 50, 75 and 100.
  for (int i = 0; i <= count; ++i) ticks.append(i == count && std::abs(steps - count) < 1e-6
                                                    ? scale.top
                                                    : scale.bottom + i * scale.interval);
  return ticks;
}

QString roundedText(double value, int decimals) {
  return QString::number(roundAway(value, decimals), 'f', decimals);
}

QString dashboardAxisTick(double value) {
  if (value >= 1000) return thousandsText(value, QStringLiteral("K"));
  return roundedText(value);
}

QString formattedValue(double value, const ValueFormatter& formatter) {
  return formatter ? formatter(value) : roundedText(value);
}

QString trendMoneyTick(double value) { return QStringLiteral("₱ ") + dashboardAxisTick(value); }

QString stockAxisTick(double value) {
  if (value == 0) return QStringLiteral("0");
  if (value >= 1000) return roundedText(value / 1000) + QStringLiteral("k");
  return roundedText(value);
}

QString plainNumberText(double value) {
  QString text = roundedText(value, 2);
  while (text.endsWith(QLatin1Char('0'))) text.chop(1);
  // For a finite value the text has two decimals, so cutting zeros stops at the point at the
  // latest: 100.00 becomes "100." and then "100", and 12.50 becomes "12.5".
  if (text.endsWith(QLatin1Char('.'))) text.chop(1);
  return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

// Leaves 38 % of headroom above the tallest bar and splits the axis in three: a maximum of 500
// gives a top of 690 and steps of 230. Without a positive value the top is 1000, so the interval
// is never zero.
ChartScale dashboardBarScale(const QList<double>& values) {
  const double maximum = values.isEmpty() ? 0 : *std::max_element(values.begin(), values.end());
  const double top = maximum > 0 ? maximum * 1.38 : 1000;
  return {0, top, top / 3};
}

ChartScale dashboardAreaScale(const QList<double>& main, const QList<double>& comparison,
                              bool pinnedTooltip) {
  QList<double> all = main + comparison;
  // `max_element` and `min_element` return the end of an empty list, which must not be
  // dereferenced.
  if (all.isEmpty()) all.append(0);
  const double maximum = *std::max_element(all.begin(), all.end());
  const double minimum = *std::min_element(all.begin(), all.end());
  const bool negatives = minimum < 0;
  // With negative values and no positive one the axis hangs below zero: −500 and −100 give a
  // bottom of −600, a top of 0 and steps of 300.
  double top = negatives ? 0 : 1000;
  if (maximum > 0) top = maximum * (pinnedTooltip ? 1.38 : 1.2);
  const double bottom = negatives ? minimum * 1.2 : 0;
  const double range = top - bottom;
  return {bottom, top, range > 2000 ? range / 3 : range / 2};
}

// A maximum of 1000 gives a top of 1300 in two steps of 650; a maximum of 2000 gives 2600, which
// is past the limit and is cut in three.
ChartScale trendScale(const QList<double>& values) {
  const double maximum = values.isEmpty() ? 0 : *std::max_element(values.begin(), values.end());
  const double top = maximum > 0 ? maximum * 1.3 : 1000;
  return {0, top, top > 2000 ? top / 3 : top / 2};
}

// Aims at about five steps and rounds the step up to a round number. For a top of 1200 the raw
// step is 240 and the power 100; 100 and 200 are too small, so the result is 250.
double niceGridInterval(double top) {
  if (!(top > 0)) return 1;
  const double raw = top / 5;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (double factor : {1.0, 2.0, 2.5, 5.0, 10.0}) {
    // The tiny tolerance accepts a raw step that is already round but came out a hair too large.
    if (factor * power >= raw * (1 - 1e-9)) return factor * power;
  }
  return 10 * power;
}

ChartScale dualTrendScale(const QList<double>& revenue, const QList<double>& expenses) {
  const double maximum = maxOf(revenue + expenses, 0);
  const double top = maximum > 0 ? maximum * 1.2 : 1000;
  return {0, top, niceGridInterval(top)};
}

// A maximum of 50 gives a top of 60 in four steps of 15.
ChartScale stockScale(const QList<double>& values) {
  const double maximum = maxOf(values, 0);
  const double top = maximum > 0 ? maximum * 1.2 : 10;
  return {0, top, top / 4};
}

// Up to eight labels are all shown; from nine on only the even positions are, so nine points show
// 0, 2, 4, 6 and 8.
bool areaLabelShown(int index, int count) {
  if (index < 0 || index >= count) return false;
  return count < 9 || index % 2 == 0;
}

double categoryLabelLeft(double centre, double width, double chartWidth) {
  // `std::clamp` needs its lower limit not to exceed the upper one, hence the inner `max`. A label
  // wider than the chart starts at 0.
  return std::clamp(centre - width / 2, 0.0, std::max(0.0, chartWidth - width));
}

// Finds the smallest multiple of `baseStep` at which the shown labels keep `gap` between them.
// With centres 50, 100, 150, 200 and 250, widths of 60, a gap of 4 and a chart of 300, step 1
// fails because the second label starts at 70, before 84; step 2 fits.
int categoryLabelStep(const QList<double>& centres, const QList<double>& widths, double chartWidth,
                      int baseStep, double gap) {
  const int count = int(std::min(centres.size(), widths.size()));
  baseStep = std::max(1, baseStep);
  for (int step = baseStep; step < count; step += baseStep) {
    bool fits = true;
    std::optional<double> previousRight;
    for (int i = 0; i < count && fits; i += step) {
      // An empty label takes no room, so the next one is compared with the last label that has a
      // width.
      if (!(widths[i] > 0)) continue;
      // Measured after clamping, because a label pushed in from the edge comes closer to its
      // neighbour.
      const double left = categoryLabelLeft(centres[i], widths[i], chartWidth);
      if (previousRight && left < *previousRight + gap) fits = false;
      previousRight = left + widths[i];
    }
    if (fits) return step;
  }
  // No step fits, so the result is at least the count, which leaves only the first label.
  return std::max(baseStep, count);
}

std::optional<int> peakIndex(const QList<double>& values) {
  if (values.isEmpty()) return std::nullopt;
  const auto it = std::max_element(values.begin(), values.end());  // the first of equal maxima
  // A peak has to be positive; all-zero data has none.
  if (!(*it > 0)) return std::nullopt;
  return int(it - values.begin());
}

// All four edges count, so a rectangle without height can still be hit along its line. Where
// rectangles touch or overlap, the first one wins.
std::optional<int> indexAtRect(const QList<QRectF>& rects, QPointF point) {
  for (int i = 0; i < rects.size(); ++i) {
    const QRectF& r = rects[i];
    if (point.x() >= r.left() && point.x() <= r.right() && point.y() >= r.top() &&
        point.y() <= r.bottom())
      return i;
  }
  return std::nullopt;
}

std::optional<int> nearestIndexInX(const QList<double>& xs, double x, double threshold) {
  std::optional<int> best;
  double bestDistance = 0;
  for (int i = 0; i < xs.size(); ++i) {
    const double distance = std::abs(xs[i] - x);
    if (distance > threshold) continue;
    // The strict comparison keeps the lower index when two points are equally near.
    if (!best || distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

// Joins the points with cubic curves that do not overshoot them. It takes the slope of each gap,
// derives a tangent per point, limits the tangents and converts the result to control points.
// Fewer than two points give no segments.
QList<CubicSegment> monotoneSegments(const QList<QPointF>& points) {
  QList<CubicSegment> segments;
  const qsizetype n = points.size();
  if (n < 2) return segments;
  QList<double> slopes(n - 1);
  for (qsizetype i = 0; i + 1 < n; ++i) {
    const double h = points[i + 1].x() - points[i].x();
    // Two points with the same x would divide by zero, so that gap counts as flat.
    slopes[i] = h != 0 ? (points[i + 1].y() - points[i].y()) / h : 0;
  }
  QList<double> tangents(n);
  tangents[0] = slopes[0];
  tangents[n - 1] = slopes[n - 2];
  for (qsizetype i = 1; i + 1 < n; ++i) {
    // Where the slope changes sign or is flat, the tangent is 0 and the curve turns exactly at the
    // point. Slopes of 2 and 4 give 3; 2 and −1 give 0.
    tangents[i] = slopes[i - 1] * slopes[i] <= 0 ? 0 : (slopes[i - 1] + slopes[i]) / 2;
  }
  for (qsizetype i = 0; i + 1 < n; ++i) {
    // Equal values need a flat piece, so both ends lose their tangent. This also keeps the zero
    // slope out of the divisions below.
    if (slopes[i] == 0) {
      tangents[i] = 0;
      tangents[i + 1] = 0;
      continue;
    }
    const double a = tangents[i] / slopes[i];
    const double b = tangents[i + 1] / slopes[i];
    // A tangent against the slope (possible only at the two ends) flattens.
    if (a < 0) tangents[i] = 0;
    if (b < 0) tangents[i + 1] = 0;
    const double s = a * a + b * b;
    // Limits the pair of ratios to a circle of radius 3. Slopes of 7, 1 and 5 give the middle gap
    // a = 4 and b = 3, so s = 25 and t = 0.6, and the ratios shrink to 2.4 and 1.8.
    if (s > 9) {
      const double t = 3 / std::sqrt(s);
      tangents[i] = t * a * slopes[i];
      tangents[i + 1] = t * b * slopes[i];
    }
  }
  for (qsizetype i = 0; i + 1 < n; ++i) {
    const QPointF p0 = points[i];
    const QPointF p1 = points[i + 1];
    const double third = (p1.x() - p0.x()) / 3;
    // With both tangent ratios at most 3 the control points stay between the two values.
    const auto clampY = [&](double y) {
      return std::clamp(y, std::min(p0.y(), p1.y()), std::max(p0.y(), p1.y()));
    };
    // Control points a third of the width in from each end give the cubic the chosen tangents at
    // its ends.
    segments.append({p0, QPointF(p0.x() + third, clampY(p0.y() + tangents[i] * third)),
                     QPointF(p1.x() - third, clampY(p1.y() - tangents[i + 1] * third)), p1});
  }
  return segments;
}

QPointF pointOnSegment(const CubicSegment& s, double t) {
  const double u = 1 - t;
  return u * u * u * s.start + 3 * u * u * t * s.control1 + 3 * u * t * t * s.control2 +
         t * t * t * s.end;
}

QList<QPointF> flattenSegments(const QList<CubicSegment>& segments, QPointF single, int steps,
                               double maxStepLength) {
  // Without segments there is no curve, so the caller's `single` point is all that is returned.
  if (segments.isEmpty()) return {single};
  steps = std::max(1, steps);
  const auto length = [](QPointF a, QPointF b) { return std::hypot(b.x() - a.x(), b.y() - a.y()); };
  QList<QPointF> line;
  line.reserve(segments.size() * steps + 1);
  line.append(segments.first().start);
  for (const CubicSegment& s : segments) {
    int lines = steps;
    if (maxStepLength > 0) {
      const double polygon = length(s.start, s.control1) + length(s.control1, s.control2) + length(s.control2, s.end);
      // The control polygon is never shorter than the curve, so its length is a cautious measure.
      // A length of 50 with a limit of 4 asks for 13 lines, and `steps` caps that number.
      lines = std::clamp(int(std::ceil(polygon / maxStepLength)), 1, steps);
    }
    // Stops before t = 1 and appends the stored end, so neighbouring segments meet in exactly the
    // same point.
    for (int k = 1; k < lines; ++k) line.append(pointOnSegment(s, double(k) / lines));
    line.append(s.end);
  }
  return line;
}

// Cuts the polyline into the pieces to draw, carrying the pattern round corners. A straight line
// of length 10 with `on` 4 and `off` 2 gives 0 to 4 and 6 to 10.
QList<QList<QPointF>> dashRuns(const QList<QPointF>& polyline, double on, double off) {
  QList<QList<QPointF>> runs;
  // A positive `on` makes the inner loop advance; with both lengths zero it would never end.
  if (polyline.size() < 2 || !(on > 0) || off < 0) return runs;
  bool drawing = true;
  double left = on;  // of the current dash or gap
  QList<QPointF> run{polyline.first()};
  for (int i = 0; i + 1 < polyline.size(); ++i) {
    const QPointF a = polyline[i];
    const QPointF b = polyline[i + 1];
    const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
    double done = 0;
    // Coinciding points have length 0 and do not enter the loop, so `done / length` never divides
    // by zero.
    while (length - done > left) {
      done += left;
      const QPointF at = a + (b - a) * (done / length);
      if (drawing) {
        run.append(at);
        runs.append(run);
        run.clear();
      } else {
        run = {at};
      }
      drawing = !drawing;
      left = drawing ? on : off;
    }
    // What is left of the dash or gap continues on the next line.
    left -= length - done;
    if (drawing) run.append(b);
  }
  if (drawing && run.size() > 1) runs.append(run);
  return runs;
}

double stockGroupSpacing(int groups) { return groups <= 10 ? 10 : 6; }

// Takes the axis and the spacing off the width, shares the rest among the groups, and halves each
// share, less the pair gap, for the two bars.
double stockBarWidth(double width, int groups) {
  const int n = std::max(1, groups);
  const double raw = ((width - kStockAxisWidth - stockGroupSpacing(n) * n) / n - kStockPairGap) / 2;
  return std::clamp(raw, 5.0, 20.0);
}

QList<double> stockGroupLefts(double left, double width, int groups, double barWidth) {
  QList<double> lefts;
  if (groups <= 0) return lefts;
  const double group = 2 * barWidth + kStockPairGap;
  // The spare width is shared equally, with half a share at each outer side. Three groups of 40 in
  // 300 leave 60 each, so they start 30, 130 and 230 from `left`.
  const double space = (width - group * groups) / groups;
  for (int i = 0; i < groups; ++i) lefts.append(left + space / 2 + i * (group + space));
  return lefts;
}

double dashboardBarWidth(double slotWidth) { return std::clamp(slotWidth / 2, 6.0, 28.0); }

double pointX(double left, double width, int index, int count) {
  // A lone point goes in the middle, which also avoids dividing by `count - 1` = 0.
  if (count <= 1) return left + width / 2;
  return left + width * index / (count - 1);
}

QRectF bubbleRect(QSizeF size, QPointF anchor, const QRectF& bounds, bool keepInside) {
  QRectF r(anchor.x() - size.width() / 2, anchor.y() - 6 - size.height(), size.width(),
           size.height());
  if (!keepInside) return r;
  // The order matters for a bubble larger than the bounds: left and top are corrected last, so its
  // upper left corner stays in view.
  if (r.right() > bounds.right()) r.moveRight(bounds.right());
  if (r.left() < bounds.left()) r.moveLeft(bounds.left());
  if (r.bottom() > bounds.bottom()) r.moveBottom(bounds.bottom());
  if (r.top() < bounds.top()) r.moveTop(bounds.top());
  return r;
}

QString tooltipText(const QList<TooltipItem>& items) {
  QStringList lines;
  for (const TooltipItem& item : items) {
    if (!item.header.isEmpty()) lines.append(item.header);
    lines.append(item.prefix + item.value);
  }
  return lines.join(QLatin1Char('\n'));
}

QList<TooltipItem> labelledValueTooltip(const QString& label, double value,
                                        const ValueFormatter& formatter) {
  return {TooltipItem{label, {}, formattedValue(value, formatter), true, TooltipTone::text}};
}

QList<TooltipItem> dashboardAreaTooltip(const QString& label, double mainValue,
                                        std::optional<double> comparisonValue,
                                        bool hasComparison,
                                        const std::optional<QString>& seriesLabel,
                                        const std::optional<QString>& comparisonLabel,
                                        const ValueFormatter& formatter) {
  const auto item = [&](double value, const std::optional<QString>& name, bool withHeader) {
    TooltipItem entry;
    if (withHeader) entry.header = label;
    if (hasComparison && name) entry.prefix = *name + QStringLiteral("  ");
    entry.value = formattedValue(value, formatter);
    entry.tone = value < 0 ? TooltipTone::negative : TooltipTone::text;
    return entry;
  };
  QList<TooltipItem> items{item(mainValue, seriesLabel, true)};
  // With a comparison the series names tell the lines apart and the label heads only the first;
  // without one the second item repeats the label.
  if (comparisonValue) items.append(item(*comparisonValue, comparisonLabel, !hasComparison));
  return items;
}

QList<TooltipItem> dualTrendTooltip(double revenue, double expenses) {
  return {TooltipItem{{}, {}, plainNumberText(revenue), true, TooltipTone::primary},
          TooltipItem{{}, {}, plainNumberText(expenses), true, TooltipTone::expenses}};
}

QList<TooltipItem> stockBarTooltip(double value, bool stockOut) {
  return {TooltipItem{{}, {}, plainNumberText(value), true,
                      stockOut ? TooltipTone::stockOut : TooltipTone::stockIn}};
}

QString formatStockMovementChartLabel(const QString& date) {
  if (date.isEmpty() || date == QLatin1String("N/A")) return date;
  // Tries a plain date first, then ISO date and time, then date and time parted by a space; each
  // later form runs only if `day` is still invalid.
  QDate day = QDate::fromString(date, Qt::ISODate);
  if (!day.isValid()) {
    const QDateTime moment = QDateTime::fromString(date, Qt::ISODateWithMs);
    if (moment.isValid()) day = moment.date();
  }
  if (!day.isValid()) {
    const QDateTime moment = QDateTime::fromString(date, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (moment.isValid()) day = moment.date();
  }
  // A bare year and month is no date: QDateTime's ISO reading would take it as the 1st.
  if (day.isValid() && date.size() >= 10) return day.toString(QStringLiteral("M/d"));
  // Longer text that is not read as a full date loses its first five characters, which leaves the
  // month of a yyyy-MM text.
  if (date.size() > 6) return date.mid(5);
  return date;
}

QList<StockMovementPoint> bucketStockMovementPoints(const QList<StockMovementPoint>& points) {
  if (points.size() <= 12) return points;
  // Rounds up, so there are never more than 12 groups: 30 points give groups of 3 and 10 results,
  // 13 points give groups of 2 and 7 results, the last holding one point.
  const qsizetype size = (points.size() + 11) / 12;
  QList<StockMovementPoint> groups;
  for (qsizetype start = 0; start < points.size(); start += size) {
    StockMovementPoint group;
    // A group is named after its first point, while the amounts are sums over all of its points.
    group.date = points[start].date;
    for (qsizetype i = start; i < std::min(points.size(), start + size); ++i) {
      group.stockIn += points[i].stockIn;
      group.stockOut += points[i].stockOut;
    }
    groups.append(group);
  }
  return groups;
}

}  // namespace tavoro::charts
