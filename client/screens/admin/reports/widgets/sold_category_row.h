#pragma once
// A ranked row of the categories sold: rank badge, the category name (one line) over "N products",
// and the revenue over "<qty> sold" on the right. A painter, not a widget: the tab's short list
// and the drill-down list's delegate paint the same row.
#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QString>

#include "screens/admin/reports/widgets/sold_ranked_row.h"
#include "shared/models/report_models.h"

class QPainter;

namespace tavoro {

// A row laid out for one width (keep it to paint the row again: its texts stay shaped), in the
// coordinates of a row at the origin.
struct SoldCategoryRowLayout {
  sold_rows::Geometry frame;
  QString name;  // the category name (elided when painted)
  QRectF nameLine;
  QString products;  // `productsLabel`
  QRectF productsLine;
  QString revenue;   // `FormatHelper::currency`
  QString quantity;  // "12 sold"
  sold_rows::Lines lines;  // every text, placed
  int height() const { return frame.height; }
};

struct SoldCategoryRow {
  SoldCategory category;
  QColor accentColor;
  QColor textColor;
  QColor mutedColor;
  // The drill-down form: a tinted rounded box with inner padding.
  bool carded = false;

  SoldCategoryRowLayout layout(int width) const;
  int height(int width) const { return layout(width).height(); }
  void paint(QPainter& painter, const QRectF& rect) const;
  void paint(QPainter& painter, const QPointF& origin, const SoldCategoryRowLayout& layout) const;
};

}  // namespace tavoro
