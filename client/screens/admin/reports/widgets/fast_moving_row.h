#pragma once
// A ranked row of the fast movers: rank badge, the product's name (up to two lines; on a phone the
// name without the variant, the variant on a muted line under it), and on the right "In <qty>" in
// the accent colour over "Out <qty>" muted. Always the tinted card. A painter, not a widget.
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
struct FastMovingRowLayout {
  sold_rows::Geometry frame;
  QStringList nameLines;
  QRectF name;
  std::optional<QString> variant;  // phone form only, when the variant says more than the name
  QRectF variantLine;
  QString stockIn;   // "In 12 pcs"
  QString stockOut;  // "Out 3"
  sold_rows::Lines lines;  // every text, placed
  int height() const { return frame.height; }
};

struct FastMovingRow {
  FastMovingProduct item;
  QColor accentColor;
  QColor textColor;
  QColor mutedColor;
  // Desktop chrome: one combined name; otherwise the variant on its own line.
  bool combinedName = true;

  // "In " / "Out " + the quantity's integer part (cut off, not rounded) and " <unit>" when set.
  static QString figure(const QString& label, double quantity, const QString& unit);
  // What a screen reader hears for the row: "<name>, In <qty>, Out <qty>".
  static QString spokenText(const FastMovingProduct& item);

  FastMovingRowLayout layout(int width) const;
  int height(int width) const { return layout(width).height(); }
  void paint(QPainter& painter, const QRectF& rect) const;
  void paint(QPainter& painter, const QPointF& origin, const FastMovingRowLayout& layout) const;
};

}  // namespace tavoro
