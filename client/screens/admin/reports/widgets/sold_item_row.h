#pragma once
// A ranked row of the items sold: rank badge, the item's name (up to two lines) over its SKU, and
// the revenue over "<qty> <unit> sold" on the right. A painter, not a widget: the tab's short list
// and the drill-down list's delegate paint the same row.
#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <optional>

#include "screens/admin/reports/widgets/sold_ranked_row.h"
#include "shared/models/report_models.h"

class QPainter;

namespace tavoro {

// A row laid out for one width (keep it to paint the row again: its texts stay shaped), in the
// coordinates of a row at the origin.
struct SoldItemRowLayout {
  sold_rows::Geometry frame;
  QStringList nameLines;  // `displayName` in at most two lines, the last elided
  QRectF name;
  std::optional<QString> sku;  // the trimmed SKU; none when blank or missing
  QRectF skuLine;
  QString revenue;   // `FormatHelper::currency`
  QString quantity;  // "3 pcs sold", "2.50 sold"
  sold_rows::Lines lines;  // every text, placed
  int height() const { return frame.height; }
};

struct SoldItemRow {
  SoldItem item;
  QColor accentColor;
  QColor textColor;
  QColor mutedColor;
  // The drill-down form: a tinted rounded box with inner padding.
  bool carded = false;

  SoldItemRowLayout layout(int width) const;
  int height(int width) const { return layout(width).height(); }
  // Paints the row in `rect` (its width sets the layout; the row is drawn from its top).
  void paint(QPainter& painter, const QRectF& rect) const;
  void paint(QPainter& painter, const QPointF& origin, const SoldItemRowLayout& layout) const;
};

}  // namespace tavoro
