/*
 * Shows a stock quantity as a label that acts as a link when the variant has other units to show.
 * Whether it is a link is settled once, in the constructor, and decides colour, underline, cursor
 * and mouse handling. A left press and release inside the label then opens the conversions sheet
 * for the label's own copy of the variant.
 */
#include "widgets/shared/catalog/stock_qty_label.h"

#include "shared/helpers/catalog_detail_facts.h"
#include "widgets/shared/catalog/stock_qty_conversions_sheet.h"

#include <QMouseEvent>

namespace tavoro {

StockQtyLabel::StockQtyLabel(const Variant& variant, const QColor& color, const QColor& accentColor, qreal fontSize,
                             QFont::Weight weight, QWidget* parent)
    : QLabel(parent), _variant(variant), _convertible(canOpenConversions(variant)) {
  setObjectName(QStringLiteral("stock_qty_label"));
  setTextFormat(Qt::PlainText);
  setText(stockQtyText(variant));
  QFont f = font();
  f.setPixelSize(qRound(fontSize));
  f.setWeight(weight);
  f.setUnderline(_convertible);
  setFont(f);
  QPalette pal = palette();
  pal.setColor(QPalette::WindowText, _convertible ? accentColor : color);
  setPalette(pal);
  if (_convertible) {
    // The tap area reaches 2 px beyond the text left and right and 4 px above and below.
    setContentsMargins(2, 4, 2, 4);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QStringLiteral("Stock in other units"));
  } else {
    // Qt then delivers the mouse to the widget beneath, as if the label were not there.
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }
}

bool StockQtyLabel::canOpenConversions(const Variant& variant) {
  return stockQtyCanOpenConversions(variant);
}

OverlayRoute* StockQtyLabel::openConversions(QWidget* context, const Variant& variant) {
  return StockQtyConversionsSheet::open(context, _entriesFor(variant));
}

std::vector<StockUnitQuantityEntry> StockQtyLabel::_entriesFor(const Variant& variant) {
  return stockQtyEntries(variant);
}

OptionalUnitRef StockQtyLabel::_baseUnitFor(const Variant& variant) {
  return stockQtyBaseUnit(variant);
}

void StockQtyLabel::mousePressEvent(QMouseEvent* event) {
  if (!_convertible) return QLabel::mousePressEvent(event);
  // A press of another button clears the flag, so left down, right down, left up opens nothing.
  _pressed = event->button() == Qt::LeftButton;
  event->accept();
}

void StockQtyLabel::mouseReleaseEvent(QMouseEvent* event) {
  if (!_convertible) return QLabel::mouseReleaseEvent(event);
  event->accept();
  // Qt keeps sending the mouse to the pressed widget while a button is held, so a release outside
  // arrives here too and must be told apart by position.
  const bool tapped = _pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  _pressed = false;
  if (tapped) openConversions(this, _variant);
}

// The second press of a double click comes here and not to `mousePressEvent`, so `_pressed` stays
// false and the second release opens no second sheet.
void StockQtyLabel::mouseDoubleClickEvent(QMouseEvent* event) {
  if (!_convertible) return QLabel::mouseDoubleClickEvent(event);
  event->accept();
}

}  // namespace tavoro
