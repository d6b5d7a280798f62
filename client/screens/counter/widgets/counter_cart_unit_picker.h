// The cart unit picker: which unit a product cart line sells by (the base unit or one of the
// variant's sellable units), each with its price in the company currency. A dialog with desktop
// chrome, a bottom sheet otherwise; it only returns the choice, the cart row applies it.
#pragma once

#include <QList>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/counter/counter_models.h"

namespace tavoro {

class CounterPickerTile;
class OverlayRoute;

// The short label of a line's selling unit next to its quantity ("pcs", "box"; empty when none).
QString cartLineUnitLabel(const CartItem& line);

class CounterCartUnitPicker : public QWidget {
  Q_OBJECT
 public:
  static constexpr int dialogMaxWidth = 420;
  static constexpr int dialogMaxHeight = 520;

  CounterCartUnitPicker(const CartItem& line, bool wholesale, bool asDialog, QWidget* parent = nullptr);

  // The choice of the base unit: no id, not default. Callers turn it into no selected unit.
  static const VariantUnit& baseUnit();
  static bool isBaseUnit(const VariantUnit& unit) { return unit.id.isNone(); }

  using QWidget::show;
  // The chosen unit, `baseUnit()` for the base unit, or none when closed without a choice.
  // `wholesale` is the counter's wholesale pricing when the row was drawn.
  static QCoro::Task<std::optional<VariantUnit>> show(QWidget* context, CartItem line, bool wholesale);
  // Opens the picker and returns its route (the result type is VariantUnit).
  static OverlayRoute* open(QWidget* context, const CartItem& line, bool wholesale);

  // Row 0 is the base unit, then the sellable units in order ("cart_unit_option_<i>").
  const QList<CounterPickerTile*>& optionRows() const { return _rows; }

 private:
  void choose(int index);

  CartItem _line;
  QList<VariantUnit> _units;
  QList<CounterPickerTile*> _rows;
};

}  // namespace tavoro
