// Checks on a chart's painted category labels, for the tests of the charts and of the pages that
// show them: none runs into another, none leaves the chart.
#pragma once

#include "widgets/shared/charts/chart_view.h"

#include <QString>

namespace tavoro::test {

// What is wrong with the chart's painted labels ("" when nothing): two that intersect, one outside
// the chart's width, or the first label left out.
inline QString chartLabelFault(const ChartView& chart) {
  const QList<QRectF> rects = chart.categoryLabelRects();
  const QStringList texts = chart.categoryTexts();
  const auto describe = [&texts](qsizetype i, const QRectF& r) {
    return QStringLiteral("\"%1\" at %2..%3").arg(texts.value(i)).arg(r.left()).arg(r.right());
  };
  if (rects.isEmpty() || rects.first().isEmpty()) return QStringLiteral("the first label is not shown");
  for (qsizetype i = 0; i < rects.size(); ++i) {
    if (rects[i].isEmpty()) continue;
    if (rects[i].left() < 0 || rects[i].right() > chart.width())
      return describe(i, rects[i]) + QStringLiteral(" leaves a chart %1 wide").arg(chart.width());
    for (qsizetype j = i + 1; j < rects.size(); ++j) {
      if (!rects[j].isEmpty() && rects[i].intersects(rects[j]))
        return describe(i, rects[i]) + QStringLiteral(" runs into ") + describe(j, rects[j]);
    }
  }
  return {};
}

// How many labels the chart paints.
inline int chartLabelsShown(const ChartView& chart) {
  int shown = 0;
  for (const QRectF& r : chart.categoryLabelRects()) shown += !r.isEmpty();
  return shown;
}

}  // namespace tavoro::test
