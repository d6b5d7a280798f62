/*
 * Measures, paints and drives the lines of one kitchen order as cards in a swipeable list.
 * KitchenItemList::setLines resets the model, starts or stops the shimmer and then fixes the
 * list's height to the sum of its tiles. The static KitchenItemTileDelegate::layout is the single
 * source of geometry: size hints, painting, the list's height and the click zone all call it, and
 * they agree as long as width and font are the same. A swipe or a tap on the sidebar's check ends
 * in requestComplete, which only emits a signal; a tile changes when setLines is called again with
 * new lines or completing ids.
 */
#include "screens/admin/kitchen/widgets/kitchen_item_tiles.h"

#include "app/config/colors_config.h"
#include "screens/admin/kitchen/kitchen_rules.h"
#include "shared/helpers/color_contrast.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/skeleton_placeholder.h"

#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QTextLayout>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace tavoro {

namespace {

constexpr int kTilePadX = 14;
constexpr int kTilePadY = 12;
constexpr int kTileLineGap = 2;
constexpr int kTileTextGap = 12;
constexpr int kTileCheckSize = 20;
constexpr int kTileCheckGap = 10;
// The square that takes the tap is larger than the icon drawn in it, 36 px against 22.
constexpr int kTileActionSide = 36;
constexpr int kTileActionIcon = 22;
constexpr int kTileActionGap = 6;
const QString kTileActionTip = QStringLiteral("Complete item");

// The toolkit's standard green.
const QColor kTileGreen(0x4C, 0xAF, 0x50);

QFont kitchenTileFont(const QFont& base, int pixels, QFont::Weight weight, bool strike = false) {
  // Family and other traits come from the view's font; its size does not, since setPixelSize
  // replaces it.
  QFont font = base;
  font.setPixelSize(pixels);
  font.setWeight(weight);
  font.setStrikeOut(strike);
  return font;
}

// Both layout and paint take their fonts from these three functions. A size or weight changed on
// one side only would draw text that no longer fits its measured lines.
QFont kitchenNameFont(const QFont& base, bool completed) { return kitchenTileFont(base, 14, QFont::DemiBold, completed); }
QFont kitchenVariantFont(const QFont& base) { return kitchenTileFont(base, 12, QFont::Normal); }
QFont kitchenQuantityFont(const QFont& base) { return kitchenTileFont(base, 14, QFont::Bold); }

// `text` in lines of `width`, `maxLines` at most, the last one cut with an ellipsis.
QStringList kitchenTileLines(const QString& text, const QFont& font, int width, int maxLines) {
  // No lines for an empty text, so a line without a variant reserves no height for one.
  if (text.isEmpty()) return {};
  // Without a width there is nothing to wrap to, so the text stays whole on one line.
  if (width <= 0) return {text};
  const QFontMetrics metrics(font);
  QTextLayout layout(text, font);
  layout.beginLayout();
  QStringList lines;
  while (lines.size() < maxLines) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width);
    lines << text.mid(line.textStart(), line.textLength()).trimmed();
    // The last allowed line is made again from its start with all the text that remains, then cut.
    // Eliding only its own piece would show no ellipsis, as that piece already fits. A text that
    // wraps to three lines with maxLines 2 keeps its first line, and the second becomes the rest,
    // shortened.
    if (lines.size() == maxLines && line.textStart() + line.textLength() < text.size())
      lines.last() = metrics.elidedText(text.mid(line.textStart()).trimmed(), Qt::ElideRight, width);
  }
  layout.endLayout();
  // A text that is not empty thus gives at least one line.
  return lines.isEmpty() ? QStringList{text} : lines;
}

// Completed-line green where it has to read on the surface (3:1 for the check).
QColor kitchenCheckGreen() {
  // Worked out on each call, so it follows a surface colour that changes with the theme.
  return ColorContrast::readableShade(kTileGreen, ColorsConfig::dynamicSurface(), ColorContrast::graphicMinimum);
}

}  // namespace

// ---- model ----------------------------------------------------------------------------------

KitchenItemTileModel::KitchenItemTileModel(KitchenItemTileVariant variant, QListView* view)
    : QAbstractListModel(view), _variant(variant), _view(view) {}

void KitchenItemTileModel::setLines(std::vector<OrderItem> lines, QSet<QString> completingIds, bool editable) {
  // The three inputs change inside one reset because isActionable combines them. The reset also
  // makes views forget their current index, and pointers handed out by lineAt end here.
  beginResetModel();
  _lines = std::move(lines);
  _completing = std::move(completingIds);
  _editable = editable;
  endResetModel();
}

// The pointer leads into _lines and holds only until the next setLines; a row out of range gives
// null.
const OrderItem* KitchenItemTileModel::lineAt(int row) const {
  return row >= 0 && row < int(_lines.size()) ? &_lines.at(size_t(row)) : nullptr;
}

// Searches from the top and gives -1 when no line has the id.
int KitchenItemTileModel::rowOf(const Id& lineId) const {
  for (size_t row = 0; row < _lines.size(); ++row)
    if (_lines.at(row).id == lineId) return int(row);
  return -1;
}

// The one test behind the row's flags, the click zone, the keyboard focus and requestComplete.
// Once a line's id is among the completing ones, it cannot be asked for again until a later
// setLines leaves that id out.
bool KitchenItemTileModel::isActionable(const OrderItem& line) const {
  return _editable && kitchenItemIsPending(line) && !isCompleting(line);
}

bool KitchenItemTileModel::hasActionableLine() const {
  return std::any_of(_lines.begin(), _lines.end(), [this](const OrderItem& line) { return isActionable(line); });
}

QString KitchenItemTileModel::quantityText(const OrderItem& line) {
  // Only a missing quantity becomes 1; a stored 0 still reads "x0".
  return QStringLiteral("x") + QString::number(line.quantity.value_or(1));
}

// A flat list has no children, so a valid parent counts zero rows.
int KitchenItemTileModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(_lines.size()); }

Qt::ItemFlags KitchenItemTileModel::flags(const QModelIndex& index) const {
  const OrderItem* line = index.isValid() ? lineAt(index.row()) : nullptr;
  return line && isActionable(*line) ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}

QVariant KitchenItemTileModel::data(const QModelIndex& index, int role) const {
  const OrderItem* line = index.isValid() ? lineAt(index.row()) : nullptr;
  if (!line) return {};
  switch (role) {
    case Qt::DisplayRole:
    case nameRole: return line->displayName();
    case variantRole: return line->displayVariant().value_or(QString());
    case quantityRole: return quantityText(*line);
    case completedRole: return line->isCompleted;
    case completingRole: return isCompleting(*line);
    case actionableRole: return isActionable(*line);
    case ListRoles::automationId: return QStringLiteral("kitchen-item-") + line->id.toText();
    // Spoken as one phrase, such as "Soup, Large, x2, Pending", with the variant left out when
    // there is none. Completing is tested first, so a running request wins over the other two
    // words.
    case Qt::AccessibleTextRole: {
      QStringList parts{line->displayName()};
      if (const std::optional<QString> variant = line->displayVariant()) parts << *variant;
      parts << quantityText(*line);
      parts << (isCompleting(*line) ? QStringLiteral("Completing")
                                    : line->isCompleted ? QStringLiteral("Completed") : QStringLiteral("Pending"));
      return parts.join(QStringLiteral(", "));
    }
    case ListRoles::clickZones: {
      // Tiles of the sheet, and lines that are finished or in progress, give an empty value, which
      // viewportEvent reads as a map without zones.
      if (_variant != KitchenItemTileVariant::sidebar || !isActionable(*line) || !_view) return {};
      // Measured with the viewport's width and the view's font to match what is painted; the rect
      // is relative to the row, not to the viewport.
      const KitchenItemTileLayout tile = KitchenItemTileDelegate::layout(index, _view->viewport()->width(), _view->font());
      return QVariantMap{{completeZone, tile.action}};
    }
    default: return {};
  }
}

QHash<int, QByteArray> KitchenItemTileModel::roleNames() const {
  QHash<int, QByteArray> names = QAbstractListModel::roleNames();
  names.insert(ListRoles::automationId, QByteArrayLiteral("automationId"));
  names.insert(ListRoles::clickZones, QByteArrayLiteral("zones"));
  names.insert(nameRole, QByteArrayLiteral("name"));
  names.insert(variantRole, QByteArrayLiteral("variant"));
  names.insert(quantityRole, QByteArrayLiteral("quantity"));
  names.insert(completedRole, QByteArrayLiteral("completed"));
  names.insert(completingRole, QByteArrayLiteral("completing"));
  names.insert(actionableRole, QByteArrayLiteral("actionable"));
  return names;
}

// ---- delegate -------------------------------------------------------------------------------

KitchenItemTileDelegate::KitchenItemTileDelegate(KitchenItemList* list) : QStyledItemDelegate(list), _list(list) {}

// Works inward from the right edge: check or action first, then the quantity, and the texts get
// what is left. Heights follow from the number of wrapped lines, so `width` must be the width the
// row is painted with.
KitchenItemTileLayout KitchenItemTileDelegate::layout(const QModelIndex& index, int width, const QFont& base) {
  KitchenItemTileLayout l;
  const auto* model = qobject_cast<const KitchenItemTileModel*>(index.model());
  const bool completed = index.data(KitchenItemTileModel::completedRole).toBool();
  const bool completing = index.data(KitchenItemTileModel::completingRole).toBool();
  // The sidebar keeps the check's room on a pending line while its request runs, so its texts
  // stay where they were.
  const bool sidebar = model && model->variant() == KitchenItemTileVariant::sidebar;
  // A completed line gets the check instead, and a pending line in a read-only sidebar keeps no
  // room unless its request runs.
  const bool withAction = sidebar && !completed && (completing || index.data(KitchenItemTileModel::actionableRole).toBool());

  const QFont nameFont = kitchenNameFont(base, completed);
  const QFont variantFont = kitchenVariantFont(base);
  const QFont quantityFont = kitchenQuantityFont(base);
  l.quantity = index.data(KitchenItemTileModel::quantityRole).toString();
  // Rounded up with one pixel to spare, so the text is not clipped: an advance of 17.3 gives 19.
  const int quantityWidth = int(std::ceil(QFontMetricsF(quantityFont).horizontalAdvance(l.quantity))) + 1;
  int trailing = 0;
  // 10 + 20 = 30 px for a completed line, 6 + 36 = 42 px for one with the action, otherwise none.
  if (completed) trailing = kTileCheckGap + kTileCheckSize;
  else if (withAction) trailing = kTileActionGap + kTileActionSide;

  const int top = gap / 2;
  const int inner = std::max(0, width - 2 * kTilePadX);
  // At a width of 300 and a quantity 19 px wide, the inner width is 272. The texts get 272 - 19 -
  // 30 - 12 = 211 on a completed line and 199 beside an action. The clamp keeps a very narrow row
  // from giving a negative width.
  const int textWidth = std::max(0, inner - quantityWidth - trailing - kTileTextGap);
  l.nameLines = kitchenTileLines(index.data(KitchenItemTileModel::nameRole).toString(), nameFont, textWidth, 2);
  l.variantLines = kitchenTileLines(index.data(KitchenItemTileModel::variantRole).toString(), variantFont, textWidth, 2);
  const int nameLine = QFontMetrics(nameFont).height();
  const int variantLine = QFontMetrics(variantFont).height();
  const int nameHeight = nameLine * int(l.nameLines.size());
  // The gap above the variant counts only when there is one: two lines of 15 px give 2 + 30 = 32.
  const int variantHeight = l.variantLines.isEmpty() ? 0 : kTileLineGap + variantLine * int(l.variantLines.size());
  const int textHeight = nameHeight + variantHeight;
  // The tallest part sets the height. With texts of 35 px beside the 36 px action the content is
  // 36, the card 36 + 24 = 60 and the row 70.
  const int content = std::max({textHeight, QFontMetrics(quantityFont).height(), withAction ? kTileActionSide : 0});
  const int cardHeight = content + 2 * kTilePadY;
  l.card = QRect(0, top, width, cardHeight);
  const int contentTop = top + kTilePadY;
  const int left = kTilePadX;
  l.name = QRect(left, contentTop + (content - textHeight) / 2, textWidth, nameHeight);
  // QRect::bottom() is one less than top plus height, hence the + 1. The gap comes off again only
  // if it was added, so a missing variant has height 0 and not -2.
  l.variant = QRect(left, l.name.bottom() + 1 + kTileLineGap, textWidth, variantHeight - (variantHeight ? kTileLineGap : 0));
  const int right = width - kTilePadX;
  const int middle = contentTop + content / 2;
  // Moves left past each part as it is placed. For the completed line of 300 px above, the check
  // starts at 266 and the quantity at 237, which leaves 12 px after the texts ending at 225.
  int x = right;
  if (completed) {
    l.check = QRect(x - kTileCheckSize, middle - kTileCheckSize / 2, kTileCheckSize, kTileCheckSize);
    x = l.check.left() - kTileCheckGap;
  } else if (withAction) {
    l.action = QRect(x - kTileActionSide, middle - kTileActionSide / 2, kTileActionSide, kTileActionSide);
    x = l.action.left() - kTileActionGap;
  }
  const int quantityHeight = QFontMetrics(quantityFont).height();
  l.quantityRect = QRect(x - quantityWidth, middle - quantityHeight / 2, quantityWidth, quantityHeight);
  // Half the gap lies above the card, through `top`, and the other half below it, so neighbouring
  // cards stand 10 px apart.
  l.height = cardHeight + gap;
  return l;
}

QSize KitchenItemTileDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  // Wrapping makes the height depend on the width, so the hint takes the viewport width that
  // rowsHeight uses too.
  const int width = _list ? _list->viewport()->width() : option.rect.width();
  return {width, layout(index, width, option.font).height};
}

void KitchenItemTileDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const KitchenItemTileLayout l = layout(index, option.rect.width(), option.font);
  const bool completed = index.data(KitchenItemTileModel::completedRole).toBool();
  const bool completing = index.data(KitchenItemTileModel::completingRole).toBool();
  // The layout's rects are relative to the row, so each one is moved by this point before drawing.
  const QPoint origin = option.rect.topLeft();
  // Both ways out, the early return for a completing line included, must restore the painter.
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  // Goes first, because the card is painted over it.
  if (_list) _list->paintSwipeBackground(painter, option, index.row());

  // Half a pixel inward puts the 1 px border on pixel centres, which keeps it sharp and inside the
  // card.
  const QRectF card = QRectF(l.card.translated(origin)).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath shape;
  shape.addRoundedRect(card, radius, radius);
  const QColor surface = ColorsConfig::dynamicSurface();
  painter->fillPath(shape, surface);
  painter->setPen(QPen(completed ? ColorsConfig::withAlpha(kTileGreen, 0.4) : ColorsConfig::dynamicBorder(), 1));
  painter->setBrush(Qt::NoBrush);
  painter->drawPath(shape);

  const QFont nameFont = kitchenNameFont(option.font, completed);
  const QFont variantFont = kitchenVariantFont(option.font);
  const QFont quantityFont = kitchenQuantityFont(option.font);
  const int nameLine = QFontMetrics(nameFont).height();
  const int variantLine = QFontMetrics(variantFont).height();

  if (completing) {
    // The line's texts as bones while its request runs.
    QList<QRectF> bones;
    const QFontMetricsF nameMetrics(nameFont);
    for (int i = 0; i < l.nameLines.size(); ++i)
      bones << skeleton::boneForLine(nameMetrics, l.nameLines.at(i),
                                     QRectF(l.name.left(), l.name.top() + i * nameLine, l.name.width(), nameLine).translated(origin),
                                     Qt::AlignLeft | Qt::AlignVCenter);
    const QFontMetricsF variantMetrics(variantFont);
    for (int i = 0; i < l.variantLines.size(); ++i)
      bones << skeleton::boneForLine(
          variantMetrics, l.variantLines.at(i),
          QRectF(l.variant.left(), l.variant.top() + i * variantLine, l.variant.width(), variantLine).translated(origin),
          Qt::AlignLeft | Qt::AlignVCenter);
    bones << skeleton::boneForLine(QFontMetricsF(quantityFont), l.quantity, QRectF(l.quantityRect.translated(origin)),
                                   Qt::AlignRight | Qt::AlignVCenter);
    // 7 px off each side of the 36 px square leaves a bone of 22 px, the size of the icon it
    // replaces.
    if (!l.action.isEmpty()) bones << QRectF(l.action.translated(origin)).adjusted(7, 7, -7, -7);
    // Without a shimmer the bones are painted at the resting phase 0.
    const qreal phase = _list && _list->shimmer() ? _list->shimmer()->phase() : 0;
    skeleton::paintBones(*painter, bones, phase, QRectF(option.rect), kit::isDark());
    painter->restore();
    return;
  }

  const QColor primaryText = ColorsConfig::dynamicTextPrimary();
  const QColor secondaryText = ColorsConfig::dynamicTextSecondary();
  // The theme's primary, in the shade that reads on the card (the quantity and the check).
  const QColor accent = ColorContrast::readableShade(ColorsConfig::dynamicPrimary(), surface);
  painter->setFont(nameFont);
  painter->setPen(completed ? secondaryText : primaryText);
  for (int i = 0; i < l.nameLines.size(); ++i)
    painter->drawText(QRect(l.name.left(), l.name.top() + i * nameLine, l.name.width(), nameLine).translated(origin),
                      Qt::AlignLeft | Qt::AlignVCenter, l.nameLines.at(i));
  if (!l.variantLines.isEmpty()) {
    painter->setFont(variantFont);
    painter->setPen(secondaryText);
    for (int i = 0; i < l.variantLines.size(); ++i)
      painter->drawText(QRect(l.variant.left(), l.variant.top() + i * variantLine, l.variant.width(), variantLine).translated(origin),
                        Qt::AlignLeft | Qt::AlignVCenter, l.variantLines.at(i));
  }
  painter->setFont(quantityFont);
  painter->setPen(completed ? secondaryText : accent);
  painter->drawText(l.quantityRect.translated(origin), Qt::AlignRight | Qt::AlignVCenter, l.quantity);

  // Icons are requested at the device's pixel ratio, so they stay sharp on dense screens.
  const qreal ratio = painter->device()->devicePixelRatioF();
  // The layout fills at most one of check and action; an empty rect means there is nothing to
  // draw.
  if (!l.check.isEmpty()) {
    painter->drawPixmap(l.check.translated(origin).topLeft(),
                        AppIcons::pixmap(AppIcon::checkCircle, kTileCheckSize, kitchenCheckGreen(), ratio));
  }
  if (!l.action.isEmpty()) {
    const QRect action = l.action.translated(origin);
    // QRect::center() rounds down for an even size, hence the + 1. In a square from 0 to 35 the
    // centre is 17, and 17 - 11 + 1 = 7 leaves 7 px on both sides of the icon.
    const QPoint at(action.center().x() - kTileActionIcon / 2 + 1, action.center().y() - kTileActionIcon / 2 + 1);
    painter->drawPixmap(at, AppIcons::pixmap(AppIcon::checkCircleOutline, kTileActionIcon, accent, ratio));
  }
  painter->restore();
}

// ---- list -----------------------------------------------------------------------------------

KitchenItemList::KitchenItemList(KitchenItemTileVariant variant, QWidget* parent)
    : SwipeRemoveListView(parent), _model(new KitchenItemTileModel(variant, this)), _shimmer(new SkeletonShimmer(this)) {
  setObjectName(QStringLiteral("kitchen_order_items"));
  setAccessibleName(QStringLiteral("Order items"));
  setModel(_model);
  // setItemDelegate takes no ownership; the delegate is deleted through its parent, the list.
  setItemDelegate(new KitchenItemTileDelegate(this));
  // Tiles differ in height (names and variants of one or two lines).
  setUniformItemSizes(false);
  // A completed line keeps its row, so the tile returns to its place and waits for the next
  // setLines.
  setRelease(Release::springBack);
  setMouseTracking(true);
  // Taken off the top and bottom of the swipe background, so the green lies behind the card and
  // not in the gaps between cards.
  const int inset = KitchenItemTileDelegate::gap / 2;
  // A darker shade where the standard green would not carry the white text.
  const QColor green = ColorContrast::readableShade(kTileGreen, Qt::white);
  setSwipeBackground({green, AppIcon::check, QStringLiteral("Complete"), QMargins(0, inset, 0, inset),
                      KitchenItemTileDelegate::radius});
  connect(this, &SwipeRemoveListView::swipeActionRequested, this, &KitchenItemList::requestComplete);
  // Zones are told apart by name, and a tap on the complete zone takes the same path as a swipe.
  connect(this, &SwipeRemoveListView::zoneTapped, this, [this](int row, const QString& zone) {
    if (zone == KitchenItemTileModel::completeZone) requestComplete(row);
  });
  // The empty qOverload picks update() without arguments among its overloads. A step of the
  // shimmer only repaints; no tile changes its size.
  connect(_shimmer, &SkeletonShimmer::phaseChanged, viewport(), qOverload<>(&QWidget::update));
  // The tile's colours are read while painting, so a repaint is enough to follow the theme.
  kit::onThemeChange(this, [this] { viewport()->update(); });
}

void KitchenItemList::setLines(std::vector<OrderItem> lines, QSet<QString> completingIds, bool editable) {
  // Read before the set is moved into the model, after which it can no longer be relied on.
  const bool completing = !completingIds.isEmpty();
  _model->setLines(std::move(lines), std::move(completingIds), editable);
  if (completing) {
    _shimmer->start();
  } else {
    _shimmer->stop();
  }
  // Only a list with a line to complete takes the keyboard's focus.
  setFocusPolicy(_model->hasActionableLine() ? Qt::StrongFocus : Qt::NoFocus);
  fitAllRows();
}

// Checks the row again whatever gesture led here; a row out of range or no longer actionable is
// dropped without a signal. The tile looks pending until the owner passes the line's id back
// through setLines.
void KitchenItemList::requestComplete(int row) {
  const OrderItem* line = _model->lineAt(row);
  if (!line || !_model->index(row).data(KitchenItemTileModel::actionableRole).toBool()) return;
  emit completeRequested(line->id);
}

// Adds up the same layout the delegate uses, which makes the sum match the painted rows: three
// rows of 70 px give 210, an empty list 0.
int KitchenItemList::rowsHeight() const {
  const int width = viewport()->width();
  int height = 0;
  for (int row = 0; row < _model->rowCount(); ++row)
    height += KitchenItemTileDelegate::layout(_model->index(row), width, font()).height;
  return height;
}

void KitchenItemList::fitAllRows() {
  setFixedHeight(rowsHeight());
  // Places the rows anew at once, with the heights just measured.
  doItemsLayout();
}

void KitchenItemList::resizeEvent(QResizeEvent* event) {
  SwipeRemoveListView::resizeEvent(event);
  // Only a new width rewraps the texts. fitAllRows changes the height and so causes a resize
  // itself; answering that one too would measure all tiles again for nothing.
  if (event->size().width() != event->oldSize().width()) fitAllRows();
}

bool KitchenItemList::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = indexAt(help->pos());
    const QVariantMap zones = index.data(ListRoles::clickZones).toMap();
    // The zone is relative to its row, so it is moved into the viewport's coordinates, those of
    // help->pos(). Off the rows, or on a line without a zone, the map is empty and so is the rect.
    const QRect zone = zones.value(KitchenItemTileModel::completeZone).toRect().translated(visualRect(index).topLeft());
    if (index.isValid() && zone.contains(help->pos())) {
      // Given the zone, Qt hides the tip as soon as the pointer leaves it.
      QToolTip::showText(help->globalPos(), kTileActionTip, viewport(), zone);
    } else {
      // Takes away a tip still showing from the check. The true returned in both cases keeps the
      // base class from handling the event as well.
      QToolTip::hideText();
      event->ignore();
    }
    return true;
  }
  return SwipeRemoveListView::viewportEvent(event);
}

}  // namespace tavoro
