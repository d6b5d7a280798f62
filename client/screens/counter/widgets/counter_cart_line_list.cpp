/*
 * Paints and drives the cart lines without a widget per row: a model reads the controller's cart,
 * a delegate works out where each part of a row lies, and the list turns clicks, swipes and keys
 * into controller calls. One geometry function serves measuring, painting and hit testing, so what
 * is drawn and what reacts stay together. Edits go out by line key through activate(), and the
 * cart's change signals bring the result back through the model. The model must be set on the view
 * before the reset handlers are connected, because the focused row is put back after the view's
 * own reset.
 */
#include "screens/counter/widgets/counter_cart_line_list.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTextLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

#include "app/config/colors_config.h"
#include "app/config/timings.h"
#include "app/helpers/detached_task.h"
#include "screens/counter/counter_controller.h"
#include "screens/counter/edit_cart_item_price.h"
#include "screens/counter/widgets/counter_cart_unit_picker.h"
#include "screens/counter/widgets/counter_serial_pick_sheet.h"
#include "screens/counter/counter_cart_rules.h"
#include "screens/counter/widgets/counter_cart_accessible.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/kit_metrics.h"
#include "widgets/shared/lists/painted_list_view.h"

namespace tavoro {

namespace {

constexpr int cartRowPadH = 16;
constexpr int cartRowPadV = 10;
constexpr int cartRowGap = 8;
// Lower bound of the stepper column: after the 102 px stepper and the 6 px gap it leaves 24 px for
// a unit label. It must not exceed cartStepperColumnMax, since both are the bounds of one
// std::clamp.
constexpr int cartStepperBoxWidth = 132;
constexpr int cartStepperEnd = 32;
constexpr int cartStepperQty = 36;
constexpr int cartStepperHeight = 30;
constexpr int cartPriceColumn = 108;
constexpr int cartRemoveWidth = 32;
// The unit label starts this far right of the stepper; the chevron after it is this wide.
constexpr int cartUnitGap = 6;
constexpr int cartChevron = 14;
// However long the labels, the stepper column leaves the name block its room.
constexpr int cartStepperColumnMax = 180;
// A swipe that passes this share of the row's width removes the line when let go.
constexpr double cartSwipeRemoveShare = 0.35;
constexpr int cartSwipeStartDistance = 8;

QFont cartRowFont(int pixelSize, QFont::Weight weight) {
  QFont font;
  font.setPixelSize(pixelSize);
  font.setWeight(weight);
  return font;
}

QFont cartNameFont() { return cartRowFont(13, QFont::DemiBold); }
QFont cartSmallFont() { return cartRowFont(12, QFont::Normal); }
QFont cartPriceFont() { return cartRowFont(12, QFont::Medium); }
QFont cartStruckFont() {
  QFont font = cartRowFont(10, QFont::Normal);
  font.setStrikeOut(true);
  return font;
}
QFont cartTotalFont() { return cartRowFont(15, QFont::Bold); }
QFont cartQuantityFont() { return cartRowFont(14, QFont::Bold); }

// The two extra pixels are the dividers either side of the quantity: 32 + 1 + 36 + 1 + 32 = 102.
// geometry() leaves the same one-pixel gaps, so a change here has to be made there too.
int cartStepperWidth() { return cartStepperEnd * 2 + cartStepperQty + 2; }

// The room a line's unit label and chevron take beside the stepper (0 when it shows neither).
int cartUnitRoom(const CartItem& line) {
  const QString label = cartLineUnitLabel(line);
  if (label.isEmpty() && !line.hasUnitChoice()) return 0;
  // Mirrors the unit part of geometry(), which takes 15 px off for the chevron. A column sized
  // from this value therefore leaves the label one pixel more than its advance, and it is elided
  // only when the column hits its maximum.
  return QFontMetrics(cartSmallFont()).horizontalAdvance(label) + 1 + (line.hasUnitChoice() ? cartChevron + 1 : 0);
}

// The name split into at most two lines, the second elided.
QStringList cartNameLines(const QString& text, int width) {
  // No width to wrap in: the text comes back whole, as one line. Every path returns at least one
  // entry, so the name block has a height even for an empty name.
  if (width <= 0) return {text};
  const QFont font = cartNameFont();
  QTextLayout layout(text, font);
  layout.beginLayout();
  QTextLine first = layout.createLine();
  if (!first.isValid()) {
    layout.endLayout();
    return {text};
  }
  first.setLineWidth(width);
  // The layout is used only to find where the first line breaks. Everything after that point
  // becomes the second line, elided to the same width.
  const int firstEnd = first.textStart() + first.textLength();
  layout.endLayout();
  const QString head = text.left(firstEnd).trimmed();
  const QString rest = text.mid(firstEnd).trimmed();
  if (rest.isEmpty()) return {head};
  return {head, QFontMetrics(font).elidedText(rest, Qt::ElideRight, width)};
}

}  // namespace

// ---- model ----

CounterCartLineModel::CounterCartLineModel(CounterController* controller, QObject* parent)
    : QAbstractListModel(parent), _controller(controller) {
  // Lines already in the cart send no signal to a new model, so their count is taken here.
  _rows = controller ? int(controller->cartItems().size()) : 0;
  if (controller) {
    connect(controller, &CounterController::cartItemsChanged, this, &CounterCartLineModel::onLinesChanged);
    connect(controller, &CounterController::settingsChanged, this, &CounterCartLineModel::onLinesChanged);
    connect(controller, &CounterController::useWholesaleChanged, this, &CounterCartLineModel::onLinesChanged);
  }
}

// The number of lines decides how the view is told. With an unchanged count all rows are reported
// as changed and the current index survives, even if a line was swapped for another. With a
// different count the model is reset, which drops the current index, and the list puts it back in
// restoreFocusRow().
void CounterCartLineModel::onLinesChanged() {
  const int now = _controller ? int(_controller->cartItems().size()) : 0;
  if (now == _rows) {
    if (now > 0) emit dataChanged(index(0), index(now - 1));
    return;
  }
  beginResetModel();
  // The cached count changes only between the begin and end calls, so rowCount() keeps answering
  // what the view was last told, even if the controller's list is already longer or shorter.
  _rows = now;
  endResetModel();
}

int CounterCartLineModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : _rows;
}

// Returns a copy, so the caller's line outlives later changes to the cart. The row is checked
// against both the cached count and the live list, because the two can differ until
// onLinesChanged() has run; a row outside either gives nullopt.
std::optional<CartItem> CounterCartLineModel::lineAt(int row) const {
  if (!_controller || row < 0 || row >= _rows || row >= _controller->cartItems().size()) return std::nullopt;
  return _controller->cartItems().at(row);
}

QVariant CounterCartLineModel::data(const QModelIndex& index, int role) const {
  const std::optional<CartItem> line = lineAt(index.row());
  if (!line) return {};
  switch (role) {
    case Qt::DisplayRole:
      return line->fullDisplayName();
    case Qt::AccessibleTextRole:
      return counterCartLineSummary(*line, _controller && _controller->isWholesalePricing());
    case identityRole:
      return counter_cart::lineIdentity(line->lineKey());
    case lineKeyRole:
      return line->lineKey();
    default:
      return {};
  }
}

// Returns -1 when no line has the key or there is no controller. The live list is read directly,
// bounded by the cached count so that the result is a row the view knows.
int CounterCartLineModel::rowOfLineKey(const QString& lineKey) const {
  if (!_controller) return -1;
  const QList<CartItem>& lines = _controller->cartItems();
  for (int row = 0; row < _rows && row < lines.size(); ++row) {
    if (lines.at(row).lineKey() == lineKey) return row;
  }
  return -1;
}

QHash<int, QByteArray> CounterCartLineModel::roleNames() const {
  QHash<int, QByteArray> names = QAbstractListModel::roleNames();
  names.insert(identityRole, QByteArrayLiteral("automationId"));
  names.insert(lineKeyRole, QByteArrayLiteral("lineKey"));
  return names;
}

// Finds a line again after the cart may have shifted, as at the end of a swipe; -1 means it is
// gone.
int CounterCartLineModel::rowOfIdentity(const QString& identity) const {
  for (int row = 0; row < _rows; ++row) {
    if (index(row).data(identityRole).toString() == identity) return row;
  }
  return -1;
}

// ---- row ----

CounterCartItemRow::CounterCartItemRow(CounterCartLineList* list, QObject* parent)
    : QStyledItemDelegate(parent), _list(list) {}

bool CounterCartItemRow::showsSerialField(const CartItem& line) const {
  CounterController* controller = _list->controller();
  return controller && controller->serializedInventory() && !line.isPlanLine();
}

// The text under the name: the field's own text where serials can be picked, else "SN: " and the
// line's serial summary, else nothing. geometry() reserves room exactly when this has a value, and
// paint() relies on that when it dereferences the result.
std::optional<QString> CounterCartItemRow::serialLine(const CartItem& line) const {
  if (showsSerialField(line)) return CounterCartSerialField::textFor(line).first;
  if (const std::optional<QString> summary = line.serialNumber()) return QStringLiteral("SN: ") + *summary;
  return std::nullopt;
}

// Lays the row out from the right edge inwards and gives the name what is left. In a wide row 600
// px across with a 132 px stepper column, the remove button starts at 552, the price column at 436
// and the stepper at 296, and the name gets 16 to 288. Only the left, top and right of `rect`
// matter, not its height, which is why sizeHint() can call it before the height is known. Parts
// the line does not have stay empty rectangles.
CounterCartItemRow::Geometry CounterCartItemRow::geometry(const QRect& rect, const CartItem& line) const {
  Geometry g;
  const bool compact = _list->isCompact();
  const QRect inner = rect.adjusted(cartRowPadH, cartRowPadV, -cartRowPadH, -cartRowPadV);
  // QRect::right() is the last pixel inside, one less than left + width, hence the + 1 here and
  // after the bottom() calls below.
  const int right = inner.right() + 1;
  g.remove = QRect(right - cartRemoveWidth, inner.top(), cartRemoveWidth, cartRemoveWidth);
  const int priceLeft = g.remove.left() - cartRowGap - cartPriceColumn;
  int nameRight = priceLeft - cartRowGap;
  QRect stepperBox;
  if (!compact) {
    const int column = _list->stepperColumnWidth();
    stepperBox = QRect(priceLeft - cartRowGap - column, inner.top(), column, cartStepperHeight);
    nameRight = stepperBox.left() - cartRowGap;
  }
  // The floor of 40 px keeps the width positive in a very narrow list, so the name can still be
  // wrapped and elided.
  const int nameWidth = std::max(40, nameRight - inner.left());
  const QStringList nameLines = cartNameLines(line.fullDisplayName(), nameWidth);
  g.nameLines = int(nameLines.size());
  const int nameLineHeight = QFontMetrics(cartNameFont()).height();
  const int smallHeight = QFontMetrics(cartSmallFont()).height();
  int y = inner.top();
  g.name = QRect(inner.left(), y, nameWidth, nameLineHeight * g.nameLines);
  y = g.name.bottom() + 1;
  if (line.sku() && !line.sku()->isEmpty()) {
    g.sku = QRect(inner.left(), y + 2, nameWidth, smallHeight);
    y = g.sku.bottom() + 1;
  }
  if (serialLine(line)) {
    // The pickable field is 6 px taller than plain serial text to make room for its dashed frame.
    const int height = showsSerialField(line) ? smallHeight + 6 : smallHeight;
    g.serial = QRect(inner.left(), y + 2, nameWidth, height);
    y = g.serial.bottom() + 1;
  }
  const int priceHeight = QFontMetrics(cartPriceFont()).height();
  const int struckHeight = QFontMetrics(cartStruckFont()).height();
  const int totalHeight = QFontMetrics(cartTotalFont()).height();
  g.price = QRect(priceLeft, inner.top(), cartPriceColumn, priceHeight);
  if (line.specialUnitPrice) g.struckPrice = QRect(priceLeft, g.price.bottom() + 1, cartPriceColumn, struckHeight);
  const int priceBottom = (line.specialUnitPrice ? g.struckPrice : g.price).bottom() + 1;
  if (compact) {
    // Compact rows put the stepper and the total on a second line, below whichever of the name
    // block, prices and remove button reaches lowest. If that is the remove button, which ends at
    // 42 in a row starting at 0, the stepper runs from 50 to 80 and the row is 90 high.
    const int secondTop = std::max({y, priceBottom, g.remove.bottom() + 1}) + cartRowGap;
    stepperBox = QRect(inner.left(), secondTop, cartStepperBoxWidth, cartStepperHeight);
    g.total = QRect(priceLeft, secondTop + (cartStepperHeight - totalHeight) / 2, cartPriceColumn, totalHeight);
  } else {
    g.total = QRect(priceLeft, priceBottom + 2, cartPriceColumn, totalHeight);
  }
  g.stepper = QRect(stepperBox.left(), stepperBox.top(), cartStepperWidth(), cartStepperHeight);
  g.minus = QRect(g.stepper.left(), g.stepper.top(), cartStepperEnd, cartStepperHeight);
  g.quantity = QRect(g.minus.right() + 2, g.stepper.top(), cartStepperQty, cartStepperHeight);
  g.plus = QRect(g.quantity.right() + 2, g.stepper.top(), cartStepperEnd, cartStepperHeight);
  const QString unitLabel = cartLineUnitLabel(line);
  if (!unitLabel.isEmpty() || line.hasUnitChoice()) {
    // Wide rows keep the label inside the stepper column; compact rows give it the room up to
    // the total.
    const int unitLeft = g.stepper.right() + 1 + cartUnitGap;
    // With the narrowest wide column this gives the unit 24 px. A compact row 400 px across gives
    // it 124 to 228, so 104 px, and a long label is elided later there.
    const int unitEnd = compact ? priceLeft - cartRowGap : stepperBox.right() + 1;
    g.unit = QRect(unitLeft, g.stepper.top(), std::max(0, unitEnd - unitLeft), cartStepperHeight);
    const bool chevron = line.hasUnitChoice();
    const int textRoom = std::max(0, g.unit.width() - (chevron ? cartChevron + 1 : 0));
    const QFontMetrics small(cartSmallFont());
    g.unitText = small.elidedText(unitLabel, Qt::ElideRight, textRoom);
    // The chevron follows the text as painted, so a short label keeps it close instead of at the
    // far edge. With an empty label the chevron stands alone, one pixel in.
    const int textWidth = std::min(textRoom, small.horizontalAdvance(g.unitText));
    g.unitTextRect = QRect(g.unit.left(), g.unit.top(), textWidth, g.unit.height());
    if (chevron) g.chevron = QRect(g.unit.left() + textWidth + 1, g.unit.center().y() - cartChevron / 2, cartChevron, cartChevron);
  }
  return g;
}

// The Tab stops inside a line, in the order Tab visits them; focusNextPrevChild() walks this list.
// Minus, plus and remove are left out because they have keys of their own in keyPressEvent(). An
// empty list means Tab goes straight past the line's controls.
QList<CounterCartItemRow::Zone> CounterCartItemRow::tabZones(const CartItem& line) const {
  QList<Zone> zones;
  if (showsSerialField(line)) zones << Zone::serial;
  if (line.hasUnitChoice()) zones << Zone::unit;
  CounterController* controller = _list->controller();
  if (controller && controller->allowSpecialPrice()) zones << Zone::price;
  return zones;
}

// The part of a control that the focus ring surrounds. For the unit this is only the painted label
// and chevron, while zoneAt() accepts clicks on the whole unit area. An empty result makes paint()
// ring the whole row.
QRect CounterCartItemRow::zoneRect(const Geometry& g, Zone zone) {
  switch (zone) {
    case Zone::minus: return g.minus;
    case Zone::plus: return g.plus;
    case Zone::unit: return g.unit.isEmpty() ? QRect() : g.unitTextRect.united(g.chevron.isEmpty() ? g.unitTextRect : g.chevron);
    case Zone::serial: return g.serial;
    case Zone::price: return g.price;
    case Zone::remove: return g.remove;
    case Zone::none: return {};
  }
  return {};
}

// Hit testing repeats the conditions under which a part reacts: a unit label without a choice, a
// plain serial text and a price that may not be edited all give Zone::none, which means no hand
// cursor and no action on a click.
CounterCartItemRow::Zone CounterCartItemRow::zoneAt(const QRect& rect, const CartItem& line, const QPoint& pos) const {
  const Geometry g = geometry(rect, line);
  CounterController* controller = _list->controller();
  if (g.remove.contains(pos)) return Zone::remove;
  if (g.minus.contains(pos)) return Zone::minus;
  if (g.plus.contains(pos)) return Zone::plus;
  if (!g.unit.isEmpty() && g.unit.contains(pos) && line.hasUnitChoice()) return Zone::unit;
  if (!g.serial.isEmpty() && g.serial.contains(pos) && showsSerialField(line)) return Zone::serial;
  if (g.price.contains(pos) && controller && controller->allowSpecialPrice()) return Zone::price;
  return Zone::none;
}

QSize CounterCartItemRow::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const std::optional<CartItem> line = _list->lineModel()->lineAt(index.row());
  if (!line) return {0, 0};
  // Heights depend on where the name wraps, so the viewport's real width is used; the option's
  // width serves only until the viewport has one.
  const int width = _list->viewport()->width() > 0 ? _list->viewport()->width() : option.rect.width();
  const Geometry g = geometry(QRect(0, 0, std::max(width, 200), 1000), *line);
  // An absent part is a null QRect whose bottom() is -1, so it never wins the maximum. The struck
  // price needs no entry because the total always lies below it.
  int bottom = std::max({g.name.bottom(), g.sku.bottom(), g.serial.bottom(), g.stepper.bottom(), g.total.bottom(),
                         g.remove.bottom()});
  return {width, bottom + 1 + cartRowPadV};
}

void CounterCartItemRow::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const std::optional<CartItem> line = _list->lineModel()->lineAt(index.row());
  CounterController* controller = _list->controller();
  // Returns before painter->save(), so the save and restore calls stay paired.
  if (!line || !controller) return;
  const CounterCartRowStyle& style = _list->rowStyle();
  const QString identity = index.data(CounterCartLineModel::identityRole).toString();
  const QRect rect = option.rect;
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);

  const qreal offset = _list->swipeOffset(identity);
  // A negative offset means the row is being swiped left. The red strip with its icon and label is
  // painted first at the resting place; then the painter is shifted and the row's own background
  // covers the strip except where the row has moved away.
  if (offset < 0) {
    painter->fillRect(rect, kit::destructiveRed);
    const QFont bold = cartRowFont(13, QFont::Bold);
    const int textWidth = QFontMetrics(bold).horizontalAdvance(QStringLiteral("Remove"));
    const int iconX = rect.right() - cartRowPadH - textWidth - 6 - 20;
    painter->drawPixmap(iconX, rect.center().y() - 10, AppIcons::pixmap(AppIcon::deleteBin, 20, Qt::white,
                                                                         painter->device()->devicePixelRatioF()));
    painter->setPen(Qt::white);
    painter->setFont(bold);
    painter->drawText(QRect(iconX + 26, rect.top(), textWidth + 4, rect.height()), Qt::AlignVCenter | Qt::AlignLeft,
                      QStringLiteral("Remove"));
    painter->translate(offset, 0);
    painter->fillRect(rect, ColorsConfig::dynamicSurface());
  }
  // The flash level runs from 0 to 1 and tints the row with at most 8 % of the accent colour. It
  // is painted before the text so that the text keeps its full contrast.
  const qreal flash = _list->flashLevel(line->lineKey());
  if (flash > 0) painter->fillRect(rect, ColorsConfig::withAlpha(style.accent, 0.08 * flash));

  const Geometry g = geometry(rect, *line);
  const bool wholesale = controller->isWholesalePricing();
  const bool editable = controller->allowSpecialPrice();
  const bool special = line->specialUnitPrice.has_value();

  // Name block.
  painter->setPen(style.text);
  painter->setFont(cartNameFont());
  // Must split at the width geometry() used, or the number of lines could differ from the height
  // reserved for them.
  const QStringList names = cartNameLines(line->fullDisplayName(), g.name.width());
  const int nameLine = QFontMetrics(cartNameFont()).height();
  for (int i = 0; i < names.size(); ++i) {
    painter->drawText(QRect(g.name.left(), g.name.top() + i * nameLine, g.name.width(), nameLine),
                      Qt::AlignLeft | Qt::AlignVCenter, names.at(i));
  }
  painter->setFont(cartSmallFont());
  const QFontMetrics small(cartSmallFont());
  if (!g.sku.isEmpty()) {
    painter->setPen(style.secondary);
    // g.sku is filled only for a line with a non-empty SKU, so the optional can be dereferenced
    // here.
    painter->drawText(g.sku, Qt::AlignLeft | Qt::AlignVCenter, small.elidedText(*line->sku(), Qt::ElideRight, g.sku.width()));
  }
  if (!g.serial.isEmpty()) {
    const QString text = *serialLine(*line);
    if (showsSerialField(*line)) {
      const bool emptyLook = CounterCartSerialField::textFor(*line).second;
      const QColor colour = emptyLook ? style.secondary : style.accent;
      painter->setPen(QPen(ColorsConfig::withAlpha(colour, 0.5), 1, Qt::DashLine));
      painter->setBrush(Qt::NoBrush);
      // Insetting by half a pixel puts the centre of the 1 px pen in the middle of a pixel, which
      // keeps the antialiased frame sharp; the stepper's outline does the same.
      painter->drawRoundedRect(QRectF(g.serial).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
      painter->setPen(colour);
      painter->drawText(g.serial.adjusted(6, 0, -6, 0), Qt::AlignLeft | Qt::AlignVCenter,
                        small.elidedText(text, Qt::ElideRight, g.serial.width() - 12));
    } else {
      painter->setPen(style.secondary);
      painter->drawText(g.serial, Qt::AlignLeft | Qt::AlignVCenter, small.elidedText(text, Qt::ElideRight, g.serial.width()));
    }
  }

  // Stepper.
  QPainterPath box;
  box.addRoundedRect(QRectF(g.stepper).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
  // This inner save and restore limits the rounded clip to the two tinted ends. Left in place, it
  // would cut off everything painted after the stepper.
  painter->save();
  painter->setClipPath(box);
  painter->fillRect(g.minus, ColorsConfig::withAlpha(style.accent, 0.07));
  painter->fillRect(g.plus, ColorsConfig::withAlpha(style.accent, 0.07));
  painter->restore();
  painter->setPen(style.border);
  painter->setBrush(Qt::NoBrush);
  painter->drawPath(box);
  painter->drawLine(g.minus.right() + 1, g.stepper.top(), g.minus.right() + 1, g.stepper.bottom());
  painter->drawLine(g.plus.left() - 1, g.stepper.top(), g.plus.left() - 1, g.stepper.bottom());
  const qreal dpr = painter->device()->devicePixelRatioF();
  painter->drawPixmap(g.minus.center().x() - 8, g.minus.center().y() - 8, AppIcons::pixmap(AppIcon::remove, 16, style.accent, dpr));
  painter->drawPixmap(g.plus.center().x() - 8, g.plus.center().y() - 8, AppIcons::pixmap(AppIcon::add, 16, style.accent, dpr));
  painter->setPen(style.text);
  painter->setFont(cartQuantityFont());
  painter->drawText(g.quantity, Qt::AlignCenter, QString::number(line->quantity));
  if (!g.unit.isEmpty()) {
    painter->setFont(cartSmallFont());
    painter->setPen(style.secondary);
    if (!g.unitText.isEmpty()) painter->drawText(g.unitTextRect, Qt::AlignLeft | Qt::AlignVCenter, g.unitText);
    if (!g.chevron.isEmpty()) {
      painter->drawPixmap(g.chevron.topLeft(), AppIcons::pixmap(AppIcon::chevronDown, cartChevron, style.secondary, dpr));
    }
  }

  // Prices.
  painter->setFont(cartPriceFont());
  // A special price keeps the accent colour even where it cannot be edited; the underline below is
  // what marks a price that reacts to a click.
  const QColor priceColour = (editable || special) ? style.accent : style.secondary;
  painter->setPen(priceColour);
  const QString priceText = counter_cart::pesoAmount(line->unitPriceFor(wholesale));
  painter->drawText(g.price, Qt::AlignRight | Qt::AlignVCenter, priceText);
  if (editable) {
    const int textWidth = QFontMetrics(cartPriceFont()).horizontalAdvance(priceText);
    const int baseline = g.price.bottom();
    painter->setPen(QPen(ColorsConfig::withAlpha(style.accent, 0.45), 1));
    painter->drawLine(g.price.right() - textWidth, baseline, g.price.right(), baseline);
  }
  if (special) {
    painter->setFont(cartStruckFont());
    painter->setPen(style.secondary);
    painter->drawText(g.struckPrice, Qt::AlignRight | Qt::AlignVCenter,
                      counter_cart::pesoAmount(line->catalogUnitPrice(wholesale)));
  }
  painter->setFont(cartTotalFont());
  painter->setPen(style.accent);
  painter->drawText(g.total, Qt::AlignRight | Qt::AlignVCenter,
                    counter_cart::pesoAmount(line->unitPriceFor(wholesale) * double(line->quantity)));

  // Remove.
  painter->drawPixmap(g.remove.center().x() - 9, g.remove.center().y() - 9,
                      AppIcons::pixmap(AppIcon::deleteBin, 18, kit::destructiveRed, dpr));

  // The key focus: a ring round the focused control, else round the whole line.
  const Zone focused = _list->focusZone();
  // The row has to be the current one and the list has to have the focus, so a click, which does
  // not take the focus, leaves no ring behind.
  if (_list->showsFocusMark(index.row(), focused)) {
    QRect zone = zoneRect(g, focused);
    if (focused == Zone::price) {
      // Round the price as painted (right-aligned in its column), not the whole column.
      const int textWidth = QFontMetrics(cartPriceFont()).horizontalAdvance(priceText);
      zone = QRect(g.price.right() + 1 - textWidth, g.price.top(), textWidth, g.price.height());
    }
    const QRectF ring = zone.isEmpty() ? QRectF(rect).adjusted(3, 3, -3, -3) : QRectF(zone).adjusted(-3, -2, 3, 2);
    painter->setPen(QPen(style.accent, 2));
    painter->setBrush(Qt::NoBrush);
    painter->drawRoundedRect(ring, zone.isEmpty() ? 10 : 6, zone.isEmpty() ? 10 : 6);
  }

  // Also ends the swipe's shift, so the divider below stays where it is while the row slides over
  // it.
  painter->restore();
  // Divider inset 16 at both ends, under every row but the last.
  if (index.row() < index.model()->rowCount() - 1) {
    painter->save();
    painter->setPen(style.border);
    painter->drawLine(rect.left() + 16, rect.bottom(), rect.right() - 16, rect.bottom());
    painter->restore();
  }
}

// ---- list ----

namespace {

// The unit picker for a line, then the choice (the base unit means no unit).
QCoro::Task<void> pickCartLineUnit(QPointer<QWidget> context, QPointer<CounterController> controller, CartItem line,
                                   bool wholesale) {
  const std::optional<VariantUnit> chosen = co_await CounterCartUnitPicker::show(context, line, wholesale);
  // Without a choice the line stays as it was. That differs from choosing the base unit, which
  // does reach the controller, as nullopt.
  if (!controller || !chosen) co_return;
  controller->setCartItemUnit(line.lineKey(), CounterCartUnitPicker::isBaseUnit(*chosen)
                                                  ? std::nullopt
                                                  : std::optional<VariantUnit>(*chosen));
}

QCoro::Task<void> pickCartLineSerials(QPointer<QWidget> context, QPointer<CounterController> controller, CartItem line) {
  const std::optional<QList<CartSerialSelection>> chosen = co_await CounterSerialPickSheet::show(context, line);
  // Only a missing result stops here; an empty list is a choice too and is passed on.
  if (!controller || !chosen) co_return;
  controller->setCartItemSerials(line.lineKey(), *chosen);
}

}  // namespace

CounterCartLineList::CounterCartLineList(CounterController* controller, CounterCartRowStyle style, QWidget* parent)
    : QListView(parent), _controller(controller), _style(std::move(style)) {
  setObjectName(QStringLiteral("cart_line_list"));
  // Tab reaches the lines; a click on a row leaves the focus where it is (the search box keeps
  // the scanner's keys).
  kit::setUpPaintedList(this, {.tracksMouse = true, .focus = Qt::TabFocus});
  // The model connects to the controller before the list does, so for one and the same signal the
  // model is up to date first.
  _model = new CounterCartLineModel(controller, this);
  _delegate = new CounterCartItemRow(this, this);
  setModel(_model);
  setItemDelegate(_delegate);
  // A changed line may change its height (serials, a wrapped name) and its unit label.
  connect(_model, &QAbstractItemModel::dataChanged, this, [this] {
    _stepperColumn.reset();
    scheduleDelayedItemsLayout();
  });
  // The reset invalidates the current index, so its row has to be noted before it begins. The
  // modelReset handler is connected after setModel(), so it runs after the view's own handling and
  // the row it sets is not cleared again.
  connect(_model, &QAbstractItemModel::modelAboutToBeReset, this, [this] { _rowBeforeReset = focusRow(); });
  connect(_model, &QAbstractItemModel::modelReset, this, [this] {
    _stepperColumn.reset();
    restoreFocusRow();
  });
  installCounterCartAccessible(this);
  _lastCompact = isCompact();
  if (controller) {
    connect(controller, &CounterController::flashingLineIdsChanged, this, &CounterCartLineList::onFlashingChanged);
    connect(controller, &CounterController::cartLineAdded, this, &CounterCartLineList::revealLine);
    // Lines that are already flashing when the list is built start at full strength, with no
    // fade-in; onFlashingChanged() fades them out later.
    for (const QString& key : controller->flashingLineIds()) _flash.insert(key, 1.0);
  }
}

// A width given by setCompactWidth() wins over the list's own, so the owner can base the choice on
// a different width than the rows have.
bool CounterCartLineList::isCompact() const {
  return counter_cart::useCompactRows(_compactWidth.value_or(double(width())));
}

void CounterCartLineList::setCompactWidth(std::optional<double> width) {
  _compactWidth = width;
  relayoutRows();
}

// The cached stepper column is kept, because it depends on the lines' labels and not on the width.
void CounterCartLineList::relayoutRows() {
  _lastCompact = isCompact();
  scheduleDelayedItemsLayout();
  viewport()->update();
}

void CounterCartLineList::resizeEvent(QResizeEvent* event) {
  QListView::resizeEvent(event);
  // Row heights follow the width (wrapped names, the compact layout).
  relayoutRows();
}

QRect CounterCartLineList::rowRect(int row) const { return visualRect(_model->index(row)); }

// One column width for all rows, so the steppers line up whatever each unit label needs. The
// widest label decides: with 40 px of label room the column is 102 + 6 + 40 = 148, with none it is
// 132, and from 72 px on it stays at 180. The value is computed on demand and dropped whenever the
// lines change.
int CounterCartLineList::stepperColumnWidth() const {
  if (!_stepperColumn) {
    int room = 0;
    if (_controller) {
      for (const CartItem& line : _controller->cartItems()) room = std::max(room, cartUnitRoom(line));
    }
    _stepperColumn = std::clamp(cartStepperWidth() + cartUnitGap + room, cartStepperBoxWidth, cartStepperColumnMax);
  }
  return *_stepperColumn;
}

// Brings the line with this key into view. A key that is not in the cart does nothing.
void CounterCartLineList::revealLine(const QString& lineKey) {
  if (!_controller) return;
  const QList<CartItem>& lines = _controller->cartItems();
  const auto found = std::find_if(lines.cbegin(), lines.cend(), [&](const CartItem& line) { return line.lineKey() == lineKey; });
  if (found == lines.cend()) return;
  // Scrolling moves neither the focus nor the current index: the search box keeps the keys.
  scrollTo(_model->index(int(found - lines.cbegin())), QAbstractItemView::EnsureVisible);
}

void CounterCartLineList::onFlashingChanged() {
  if (!_controller) return;
  const QStringList now = _controller->flashingLineIds();
  for (const QString& key : now) animateFlash(key, 1.0);
  // keys() returns a copy, which matters because animateFlash() can change _flash while the loop
  // runs.
  for (const QString& key : _flash.keys()) {
    if (!now.contains(key)) animateFlash(key, 0.0);
  }
}

// Fades a line's flash level to `target`, starting from the level it has now, so a change of
// direction halfway does not jump. Each key has one animation, reused until it has faded to 0.
void CounterCartLineList::animateFlash(const QString& key, qreal target) {
  // A reference into the hash: the animation created below is stored by assigning to it, and a key
  // seen for the first time starts as null.
  QVariantAnimation*& animation = _flashAnimations[key];
  const qreal from = _flash.value(key, 0.0);
  // Already at this target or on the way there. onFlashingChanged() asks again for every flashing
  // line at each change, and without this check each call would restart the fade.
  if (animation && animation->endValue().toReal() == target) return;
  if (animation) animation->stop();
  if (!animation) {
    animation = new QVariantAnimation(this);
    connect(animation, &QVariantAnimation::valueChanged, this, [this, key](const QVariant& value) {
      _flash.insert(key, value.toReal());
      viewport()->update();
    });
    connect(animation, &QVariantAnimation::finished, this, [this, key] {
      QVariantAnimation* done = _flashAnimations.value(key);
      // Only a finished fade-out clears the key; a line resting at 1 keeps its level and its
      // animation. deleteLater() is needed because this runs inside a signal of the very object
      // being deleted.
      if (done && done->endValue().toReal() == 0.0) {
        _flash.remove(key);
        _flashAnimations.remove(key);
        done->deleteLater();
      }
      viewport()->update();
    });
  }
  const auto duration = timings().cartLineFlashFade.count();
  // With fades switched off the level is set at once. The animation is still started with no
  // duration so that its finished signal does the clean-up for a target of 0.
  if (duration <= 0) {
    _flash.insert(key, target);
    animation->setStartValue(target);
    animation->setEndValue(target);
    animation->setDuration(0);
    animation->start();
    return;
  }
  animation->setStartValue(from);
  animation->setEndValue(target);
  // The time shrinks with the distance left: with a full fade of 400 ms, going from 0.6 to 0 takes
  // 240 + 1 ms. The extra millisecond keeps the duration above zero when there is no distance.
  animation->setDuration(int(duration * std::abs(target - from)) + 1);
  animation->start();
}

// The one place where an action on a line starts, shared by clicks, swipes and keys. The quantity
// and remove actions call the controller directly; unit, serials and price start a detached task
// and return at once. A row that no longer exists does nothing.
void CounterCartLineList::activate(int row, CounterCartItemRow::Zone zone) {
  const std::optional<CartItem> line = _model->lineAt(row);
  if (!line || !_controller) return;
  // Key and line are copies, so they stay valid when the controller changes the cart during the
  // call.
  const QString key = line->lineKey();
  using Zone = CounterCartItemRow::Zone;
  switch (zone) {
    case Zone::minus:
      _controller->decrementQuantity(key);
      break;
    case Zone::plus:
      _controller->incrementQuantity(key);
      break;
    case Zone::remove:
      _controller->removeFromCart(key);
      break;
    case Zone::unit:
      runDetached(pickCartLineUnit(QPointer<QWidget>(this), _controller, *line, _controller->isWholesalePricing()),
                  QStringLiteral("picking a cart line's unit"));
      break;
    case Zone::serial:
      runDetached(pickCartLineSerials(QPointer<QWidget>(this), _controller, *line),
                  QStringLiteral("picking a cart line's serials"));
      break;
    case Zone::price:
      runDetached(showEditCartItemPrice(this, _controller, *line), QStringLiteral("editing a cart line's price"));
      break;
    case Zone::none:
      break;
  }
}

int CounterCartLineList::focusRow() const {
  const QModelIndex current = currentIndex();
  return current.isValid() ? current.row() : -1;
}

bool CounterCartLineList::showsFocusMark(int row, CounterCartItemRow::Zone zone) const {
  return hasFocus() && row >= 0 && row == focusRow() && zone == _focusZone;
}

// Moves the focus within the current line. keyFocusMoved is emitted only for a real change, so a
// listener does not hear the same control twice.
void CounterCartLineList::setFocusZone(CounterCartItemRow::Zone zone) {
  if (_focusZone == zone) return;
  _focusZone = zone;
  viewport()->update();
  emit keyFocusMoved();
}

// Picks the row to focus after a reset. Removing row 2 of 5 keeps row 2, now the next line;
// removing the last, row 4, gives min(4, 3) = 3. With no earlier row the result is -1 and the
// first line is taken only if the list has the focus. An empty cart leaves no current line.
void CounterCartLineList::restoreFocusRow() {
  const int rows = _model->rowCount();
  const int row = std::min(_rowBeforeReset, rows - 1);
  _rowBeforeReset = -1;
  _focusZone = CounterCartItemRow::Zone::none;
  // The line that took the place of a removed one keeps the keys.
  if (row >= 0) setCurrentIndex(_model->index(row));
  else if (hasFocus() && rows > 0) setCurrentIndex(_model->index(0));
  viewport()->update();
}

void CounterCartLineList::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QListView::currentChanged(current, previous);
  // A control focused on the old line may not exist on the new one, so each move starts on the
  // line itself.
  _focusZone = CounterCartItemRow::Zone::none;
  viewport()->update();
  if (hasFocus()) emit keyFocusMoved();
}

void CounterCartLineList::focusInEvent(QFocusEvent* event) {
  QListView::focusInEvent(event);
  const int rows = _model->rowCount();
  // Has to come before the zone is chosen below, because making a row current resets the zone to
  // none.
  if (rows > 0 && focusRow() < 0) setCurrentIndex(_model->index(0));
  // Shift+Tab from the control after the list lands on the current line's last control.
  if (event->reason() == Qt::BacktabFocusReason) {
    if (const std::optional<CartItem> line = _model->lineAt(focusRow())) {
      const QList<CounterCartItemRow::Zone> zones = _delegate->tabZones(*line);
      _focusZone = zones.isEmpty() ? CounterCartItemRow::Zone::none : zones.last();
    }
  } else if (event->reason() == Qt::TabFocusReason) {
    _focusZone = CounterCartItemRow::Zone::none;
  }
  viewport()->update();
  emit keyFocusMoved();
}

void CounterCartLineList::focusOutEvent(QFocusEvent* event) {
  QListView::focusOutEvent(event);
  // The ring depends on hasFocus(), so it must be repainted away.
  viewport()->update();
}

// Tab walks the line's controls before it leaves the list. With serial and price available it goes
// line, serial, price, then the next widget; Shift+Tab goes back the same way. It does not move on
// to the next line, which is what the arrow keys are for.
bool CounterCartLineList::focusNextPrevChild(bool next) {
  if (hasFocus()) {
    if (const std::optional<CartItem> line = _model->lineAt(focusRow())) {
      const QList<CounterCartItemRow::Zone> zones = _delegate->tabZones(*line);
      // The same -1 results when the focused control has since disappeared from the line, so Tab
      // then starts over from the line.
      const int at = int(zones.indexOf(_focusZone));  // -1: the line itself
      if (next && at + 1 < zones.size()) {
        setFocusZone(zones.at(at + 1));
        return true;
      }
      if (!next && at >= 0) {
        setFocusZone(at == 0 ? CounterCartItemRow::Zone::none : zones.at(at - 1));
        return true;
      }
    }
  }
  return QListView::focusNextPrevChild(next);
}

void CounterCartLineList::keyPressEvent(QKeyEvent* event) {
  using Zone = CounterCartItemRow::Zone;
  const int row = focusRow();
  const int rows = _model->rowCount();
  const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
  // Shift is let through, since many keyboards need it to type a plus.
  if (mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return QListView::keyPressEvent(event);
  switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down: {
      if (rows == 0) break;
      // With no current line both arrows go to the first. At either end the row stays the same,
      // but the key is still accepted, so it does not travel on to a parent widget.
      const int to = row < 0 ? 0 : std::clamp(row + (event->key() == Qt::Key_Down ? 1 : -1), 0, rows - 1);
      if (to != row) {
        setCurrentIndex(_model->index(to));
        scrollTo(_model->index(to), QAbstractItemView::EnsureVisible);
      }
      event->accept();
      return;
    }
    case Qt::Key_Home:
    case Qt::Key_End:
      if (rows > 0) {
        const int to = event->key() == Qt::Key_Home ? 0 : rows - 1;
        setCurrentIndex(_model->index(to));
        scrollTo(_model->index(to), QAbstractItemView::EnsureVisible);
      }
      event->accept();
      return;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
      // Acts on the current line whichever of its controls has the focus; the same holds for minus
      // and Delete.
      if (row >= 0) activate(row, Zone::plus);
      event->accept();
      return;
    case Qt::Key_Minus:
      if (row >= 0) activate(row, Zone::minus);
      event->accept();
      return;
    case Qt::Key_Delete:
      if (row >= 0) activate(row, Zone::remove);
      event->accept();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      // What a click on the focused part does: its control, or nothing on the line itself.
      if (row >= 0) activate(row, _focusZone);
      event->accept();
      return;
    default:
      break;
  }
  QListView::keyPressEvent(event);
}

// Only notes where the press began; the action follows on release. The base class is not called
// for the left button, so a press changes neither the current line nor the selection.
void CounterCartLineList::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QListView::mousePressEvent(event);
  const QModelIndex index = indexAt(event->position().toPoint());
  // The identity is kept rather than the row number, because the cart may change while the button
  // is down. An empty string means that no press is in progress, as after a press below the last
  // line.
  _pressIdentity = index.isValid() ? index.data(CounterCartLineModel::identityRole).toString() : QString();
  _pressPos = event->position().toPoint();
  _swiping = false;
  event->accept();
}

void CounterCartLineList::mouseMoveEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  if (!(event->buttons() & Qt::LeftButton) || _pressIdentity.isEmpty()) {
    // The click cursor over the controls that react.
    const QModelIndex index = indexAt(pos);
    const std::optional<CartItem> line = index.isValid() ? _model->lineAt(index.row()) : std::nullopt;
    const bool clickable =
        line && _delegate->zoneAt(visualRect(index), *line, pos) != CounterCartItemRow::Zone::none;
    viewport()->setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    return;
  }
  const int dx = pos.x() - _pressPos.x();
  // A swipe starts only to the left, past 8 px and more sideways than up or down: 9 left and 4
  // down starts one, 9 left and 12 down does not. Once started it continues whatever the vertical
  // movement.
  if (!_swiping && dx < -cartSwipeStartDistance && std::abs(dx) > std::abs(pos.y() - _pressPos.y())) {
    _swiping = true;
    _swipeIdentity = _pressIdentity;
  }
  if (_swiping) {
    // Capped at 0, so dragging back past the starting point leaves the row at rest instead of
    // pushing it to the right.
    _swipeOffset = std::min(0, dx);
    viewport()->update();
  }
}

void CounterCartLineList::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || _pressIdentity.isEmpty()) return QListView::mouseReleaseEvent(event);
  const QString identity = _pressIdentity;
  _pressIdentity.clear();
  if (_swiping) {
    // In a viewport 400 px wide the limit is 140: letting go at 150 to the left removes the line,
    // at 120 it returns to its place.
    const bool remove = -_swipeOffset > viewport()->width() * cartSwipeRemoveShare;
    // The swipe state is cleared before the line is removed, so the repaint that follows shows no
    // row still shifted.
    _swiping = false;
    _swipeIdentity.clear();
    _swipeOffset = 0;
    viewport()->update();
    // The line the swipe started on, wherever it is now.
    const int row = _model->rowOfIdentity(identity);
    if (remove && row >= 0) activate(row, CounterCartItemRow::Zone::remove);
    // A swipe never counts as a click, even when it was too short to remove the line.
    return;
  }
  const QPoint pos = event->position().toPoint();
  const QModelIndex index = indexAt(pos);
  // A click counts only if it ends on the line where it began. If the line has moved or gone in
  // the meantime, nothing happens, so the action cannot hit the line that took its place.
  if (!index.isValid() || index.data(CounterCartLineModel::identityRole).toString() != identity) return;
  const std::optional<CartItem> line = _model->lineAt(index.row());
  if (!line) return;
  activate(index.row(), _delegate->zoneAt(visualRect(index), *line, pos));
}

void CounterCartLineList::leaveEvent(QEvent* event) {
  viewport()->unsetCursor();
  QListView::leaveEvent(event);
}

}  // namespace tavoro
