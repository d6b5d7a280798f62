/*
 * Builds the list of units a cart line can be sold by, shows it in a dialog or a bottom sheet, and
 * returns the tapped unit as the route's result. `show` turns away lines without a choice, `open`
 * picks the surface, the constructor fills the rows and `choose` closes the route with a value.
 * The row number ties these steps together: row 0 is the base unit and row n is `_units[n - 1]`,
 * so the order of the rows and the lookup must change together. The cart line itself is not
 * modified here.
 */
#include "screens/counter/widgets/counter_cart_unit_picker.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/layout/app_layout.h"
#include "screens/counter/widgets/counter_picker_parts.h"
#include "screens/counter/counter_picker_rules.h"
#include "shared/helpers/format_helper.h"
#include "widgets/mobile/sheets/fitted_bottom_sheet.h"
#include "widgets/shared/dialog/dialog_route.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/overlay_colors.h"

namespace tavoro {

// A plan line gets an empty label before its variant or unit is looked at.
QString cartLineUnitLabel(const CartItem& line) {
  if (line.isPlanLine()) return {};
  return counter_pickers::cartUnitLabel(line.variant, line.selectedUnit);
}

// One default-built marker, created on the first call and kept until the program ends, so the
// returned reference stays valid. It lets the base unit travel as an ordinary `VariantUnit`
// result, while an absent result keeps meaning that the picker was closed.
const VariantUnit& CounterCartUnitPicker::baseUnit() {
  static const VariantUnit marker;
  return marker;
}

namespace {

// The holder's left margin does the indenting, so the line itself can stretch over whatever width
// remains.
QFrame* unitPickerDivider(QWidget* parent, int indent) {
  auto* holder = new QFrame(parent);
  auto* row = new QHBoxLayout(holder);
  row->setContentsMargins(indent, 0, 0, 0);
  auto* line = new QFrame(holder);
  line->setFixedHeight(1);
  line->setStyleSheet(QStringLiteral("background:%1;").arg(overlay::css(overlay::border())));
  row->addWidget(line);
  return holder;
}

// Builds the look of one option only; the object name, the click and the entry in `_rows` are
// added by the constructor's `add`. Without a `subLabel` the second text line is left out
// altogether.
CounterPickerTile* unitPickerRow(const QString& label, const std::optional<QString>& subLabel, double price,
                                 bool selected, QWidget* parent) {
  const QColor primary = ColorsConfig::dynamicPrimary();
  auto* tile = new CounterPickerTile(parent);
  tile->setFramed(false);
  auto* row = new QHBoxLayout(tile);
  row->setContentsMargins(16, 10, 16, 10);
  row->setSpacing(12);
  auto* radio = new AppIconView(selected ? AppIcon::checkCircle : AppIcon::none, 22, tile);
  radio->setObjectName(QStringLiteral("radio"));
  if (!selected) {
    // An empty ring.
    radio->setStyleSheet(QStringLiteral("border:2px solid %1;border-radius:10px;").arg(overlay::css(overlay::muted())));
  }
  // Both states take the same box, so the labels line up whichever row is selected.
  radio->setFixedSize(22, 22);
  if (selected) radio->setColor(primary);
  row->addWidget(radio);
  auto* texts = new QVBoxLayout();
  texts->setSpacing(2);
  texts->addWidget(makeLabel(label, LabelStyle(14, selected ? QFont::Bold : QFont::Normal).coloured(overlay::text()),
                             tile, QStringLiteral("label")));
  if (subLabel) {
    texts->addWidget(makeLabel(*subLabel, LabelStyle(11).coloured(overlay::muted()), tile, QStringLiteral("sub_label")));
  }
  // The texts take the spare width, which pushes the price to the right end.
  row->addLayout(texts, 1);
  row->addWidget(makeLabel(FormatHelper::currency(price),
                           LabelStyle(14, QFont::Bold).coloured(selected ? primary : overlay::text()), tile,
                           QStringLiteral("price")));
  return tile;
}

}  // namespace

// The line and its units are copied, so the picker does not depend on the caller's object after
// construction. `asDialog` affects only the top margin.
CounterCartUnitPicker::CounterCartUnitPicker(const CartItem& line, bool wholesale, bool asDialog, QWidget* parent)
    : QWidget(parent), _line(line), _units(line.sellableUnits()) {
  setObjectName(QStringLiteral("cart_unit_picker"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, asDialog ? 8 : 0, 0, 8);
  column->setSpacing(0);

  auto* header = new QHBoxLayout();
  header->setContentsMargins(20, 8, 8, 8);
  auto* titles = new QVBoxLayout();
  titles->setSpacing(2);
  titles->addWidget(makeLabel(QStringLiteral("Sell by"), LabelStyle(17, QFont::Bold).coloured(overlay::text()), this,
                              QStringLiteral("cart_unit_picker_title")));
  titles->addWidget(makeLabel(line.fullDisplayName(), LabelStyle(12).coloured(overlay::muted()), this,
                              QStringLiteral("cart_unit_picker_name")));
  header->addLayout(titles, 1);
  // Closes the route without a value, which the caller of `show` receives as no choice.
  header->addWidget(makeCounterIconButton(AppIcon::close, overlay::headerForeground(), QStringLiteral("Close"),
                                          QStringLiteral("cart_unit_picker_close"),
                                          [this] { closeRouteOf(this); }, this),
                    0, Qt::AlignTop);
  column->addLayout(header);
  column->addWidget(unitPickerDivider(this, 0));

  auto* list = new QWidget();
  auto* rows = new QVBoxLayout(list);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(0);
  // A line without a variant falls back to a default one, so the labels and prices below need no
  // check of their own.
  const Variant variant = line.variant.value_or(Variant{});
  // Empty while the base unit is in use, which is why the comparison in the loop also asks for
  // `selectedUnit`.
  const QString selectedId = line.selectedUnit ? line.selectedUnit->id.toText() : QString();
  // The number of rows so far becomes the row's index, used both in its object name and as the
  // argument of `choose`. With two sellable units the rows are 0, 1 and 2, and a tap on row 2
  // returns `_units[1]`.
  auto add = [&](CounterPickerTile* tile, const QString& label, double price) {
    const int index = int(_rows.size());
    tile->setObjectName(QStringLiteral("cart_unit_option_%1").arg(index));
    tile->setAccessibleName(label + QStringLiteral(", ") + FormatHelper::currency(price));
    connect(tile, &CounterPickerTile::clicked, this, [this, index] { choose(index); });
    _rows.append(tile);
    rows->addWidget(tile);
  };
  // Has to be the first call of `add`, because `choose` takes index 0 for the base unit.
  add(unitPickerRow(counter_pickers::baseOptionLabel(variant), QStringLiteral("Base unit"),
                    counter_pickers::basePrice(variant, wholesale), !line.selectedUnit, list),
      counter_pickers::baseOptionLabel(variant), counter_pickers::basePrice(variant, wholesale));
  for (const VariantUnit& unit : _units) {
    // Added before each unit rather than after it, so no divider trails the last row.
    rows->addWidget(unitPickerDivider(list, 48));
    const bool selected = line.selectedUnit && unit.id.toText() == selectedId;
    const std::optional<QString> note =
        unit.unitPrice ? std::nullopt : std::optional<QString>(QStringLiteral("No price set — uses the base price"));
    add(unitPickerRow(counter_pickers::unitOptionLabel(unit), note,
                      counter_pickers::unitOptionPrice(unit, variant, wholesale), selected, list),
        counter_pickers::unitOptionLabel(unit), counter_pickers::unitOptionPrice(unit, variant, wholesale));
  }
  // Keeps the rows at the top when the scroll area is taller than they are.
  rows->addStretch(1);
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  kit::setSeeThroughContent(scroll, list);
  // Read after the rows are in place, since the hint counts them. A list 200 px high asks for 200,
  // one of 700 px asks for 360 and scrolls.
  scroll->setMinimumHeight(std::min(list->sizeHint().height(), 360));
  column->addWidget(scroll, 1);
}

// Undoes the numbering made by `add`. An index past the last unit does nothing and leaves the
// picker open.
void CounterCartUnitPicker::choose(int index) {
  if (index == 0) {
    closeRouteOf(this, std::any(baseUnit()));
  } else if (index - 1 < _units.size()) {
    closeRouteOf(this, std::any(_units.at(index - 1)));
  }
}

OverlayRoute* CounterCartUnitPicker::open(QWidget* context, const CartItem& line, bool wholesale) {
  // The result type announced to the route; it must stay the type that `choose` wraps in
  // `std::any` and that `show` awaits.
  const std::type_index type(typeid(VariantUnit));
  if (AppLayout::isFullOrMid(AppLayout::viewSize(context))) {
    auto* surface = new DialogSurface();
    auto* column = new QVBoxLayout(surface);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new CounterCartUnitPicker(line, wholesale, true, surface));
    DialogSize size;
    size.width = dialogMaxWidth;
    size.maxHeight = dialogMaxHeight;
    return openCenteredDialog(context, surface, size, type);
  }
  return FittedBottomSheet::open(context, new CounterCartUnitPicker(line, wholesale, false), type);
}

// `line` is taken by value so that the coroutine owns it. A null context, a plan line or a line
// without a unit choice yields none without opening anything, which a caller cannot tell from a
// closed picker.
QCoro::Task<std::optional<VariantUnit>> CounterCartUnitPicker::show(QWidget* context, CartItem line, bool wholesale) {
  if (!context || line.isPlanLine() || !line.hasUnitChoice()) co_return std::nullopt;
  // The guarded pointer turns null if the route is destroyed, instead of dangling.
  QPointer<OverlayRoute> route = open(context, line, wholesale);
  co_return co_await awaitOverlayValue<VariantUnit>(route);
}

}  // namespace tavoro
