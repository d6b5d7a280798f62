// A variant's available stock as one short text in its preferred display unit. With usable unit
// conversions the text is underlined in the accent colour and a click opens the conversions
// sheet; that click stays with the label and never reaches the row or card around it. Without
// conversions it is plain text and lets clicks through.
#pragma once

#include "shared/helpers/stock_unit_helper.h"
#include "shared/models/variant_models.h"

#include <QColor>
#include <QFont>
#include <QLabel>

#include <vector>

namespace tavoro {

class OverlayRoute;

class StockQtyLabel : public QLabel {
  Q_OBJECT
 public:
  StockQtyLabel(const Variant& variant, const QColor& color, const QColor& accentColor, qreal fontSize = 13,
                QFont::Weight weight = QFont::Normal, QWidget* parent = nullptr);

  bool isConvertible() const { return _convertible; }

  static bool canOpenConversions(const Variant& variant);
  // Opens the conversions sheet of the variant and returns at once.
  static OverlayRoute* openConversions(QWidget* context, const Variant& variant);
  static std::vector<StockUnitQuantityEntry> _entriesFor(const Variant& variant);
  static OptionalUnitRef _baseUnitFor(const Variant& variant);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  Variant _variant;
  bool _convertible = false;
  bool _pressed = false;
};

}  // namespace tavoro
