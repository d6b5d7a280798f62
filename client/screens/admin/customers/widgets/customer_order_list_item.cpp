#include "screens/admin/customers/widgets/customer_order_list_item.h"

#include "app/config/colors_config.h"
#include "app/helpers/app_clock.h"
#include "shared/constants/list_card_text.h"
#include "shared/helpers/format_helper.h"
#include "shared/helpers/order_rules.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/lists/painted_list_view.h"
#include "widgets/shared/skeleton_placeholder.h"
#include "widgets/shared/status_pill.h"

#include <QApplication>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace tavoro {

namespace {

struct CustomerOrderCardFonts {
  QFont title;
  QFont time;
  QFont total;
  QFont pill;
  QFont count;

  explicit CustomerOrderCardFonts(QSizeF windowSize)
      : title(sized(ListCardText::title(windowSize), ListCardText::titleWeight(windowSize))),
        time(sized(11, QFont::Normal)),
        total(sized(14, QFont::Bold)),
        pill(StatusPill::labelFontFor(StatusPillSize::regular)),
        count(sized(11, QFont::Normal)) {}

  static QFont sized(int pixels, QFont::Weight weight) {
    QFont font = QApplication::font();
    font.setPixelSize(pixels);
    font.setWeight(weight);
    return font;
  }
};

QRect cardSurface(const QRect& row) {
  return row.adjusted(CustomerOrderListItem::marginX, CustomerOrderListItem::marginY, -CustomerOrderListItem::marginX,
                      -CustomerOrderListItem::marginY);
}

void paintCardFrame(QPainter& painter, const QRect& card, const CustomerOrderCardColors& colors,
                    CustomerOrderListItem::Ink ink) {
  constexpr qreal r = CustomerOrderListItem::radius;
  painter.setPen(QPen(colors.divider, 1));
  painter.setBrush(ColorsConfig::dynamicSurface());
  painter.drawRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), r, r);
  if (ink == CustomerOrderListItem::Ink::none) return;
  painter.setPen(Qt::NoPen);
  painter.setBrush(ColorsConfig::withAlpha(colors.amount, ink == CustomerOrderListItem::Ink::pressed ? 0.10 : 0.04));
  painter.drawRoundedRect(QRectF(card), r, r);
}

QSize pillSize(const QString& label, const QFont& font) {
  const QFontMetrics metrics(font);
  const QMargins pad = StatusPill::paddingFor(StatusPillSize::regular);
  return {metrics.horizontalAdvance(label) + pad.left() + pad.right(), metrics.height() + pad.top() + pad.bottom()};
}

}  // namespace

CustomerOrderCardData CustomerOrderCardData::fromOrder(const Order& order) {
  CustomerOrderCardData card;
  const QString reference = order.reference.value_or(QString()).trimmed();
  card.reference = reference.isEmpty() ? QStringLiteral("\u2014") : reference;
  card.time = order.createdAt ? FormatHelper::time(order.createdAt) : QString();
  card.total = FormatHelper::currency(order.total.value_or(0));
  const StatusPillLook status = StatusPill::lookForLabel(order.status, QStringLiteral("Unknown"));
  card.statusLabel = status.label;
  card.statusTone = status.tone;
  card.itemCount = orderLineCountLabel(order);
  return card;
}

CustomerOrderCardData CustomerOrderCardData::placeholderCard() {
  CustomerOrderCardData card = fromOrder(CustomerOrderListItem::placeholderOrder());
  card.placeholder = true;
  return card;
}

QString CustomerOrderCardData::accessibleText() const {
  QStringList parts;
  for (const QString& text : {reference, time, total, statusLabel, itemCount.value_or(QString())})
    if (!text.isEmpty()) parts << text;
  return parts.join(QStringLiteral(", "));
}

Order CustomerOrderListItem::placeholderOrder() {
  Order order;
  order.reference = QStringLiteral("DTXN0000000000");
  order.total = 1500.0;
  order.status = QStringLiteral("Paid");
  order.createdAt = AppClock::now();
  return order;
}

CustomerOrderCardLayout CustomerOrderListItem::layout(const CustomerOrderCardData& card, const QRect& row,
                                                      QSizeF windowSize) {
  const CustomerOrderCardFonts fonts(windowSize);
  CustomerOrderCardLayout out;
  out.card = cardSurface(row);
  const QRect content = out.card.adjusted(paddingX, paddingY, -paddingX, -paddingY);

  // Right column: the total over the pill, as wide as the wider of them; the reference takes the
  // rest, so a long reference is cut rather than the total.
  const QFontMetrics totalMetrics(fonts.total);
  const QSize pill = pillSize(card.statusLabel, fonts.pill);
  // The laid-out width, rounded up: a rounded-down advance would have the total elided.
  const int totalWidth = int(std::ceil(QFontMetricsF(fonts.total).horizontalAdvance(card.total))) + 1;
  const int rightWidth = std::min(std::max(totalWidth, pill.width()), content.width());
  const int rightLeft = content.right() + 1 - rightWidth;
  const int rightHeight = totalMetrics.height() + pillGap + pill.height();

  // Left column: the reference over the time.
  const QFontMetrics titleMetrics(fonts.title);
  const int timeHeight = card.time.isEmpty() ? 0 : QFontMetrics(fonts.time).height();
  const int leftHeight = titleMetrics.height() + (timeHeight ? 2 + timeHeight : 0);
  const int leftWidth = std::max(0, rightLeft - columnGap - content.left());

  // The shorter column is centred beside the taller one.
  const int bodyHeight = std::max(leftHeight, rightHeight);
  int y = content.top() + (bodyHeight - leftHeight) / 2;
  out.reference = QRect(content.left(), y, leftWidth, titleMetrics.height());
  out.referenceText = titleMetrics.elidedText(card.reference, Qt::ElideRight, leftWidth);
  if (timeHeight) out.time = QRect(content.left(), out.reference.bottom() + 3, leftWidth, timeHeight);

  y = content.top() + (bodyHeight - rightHeight) / 2;
  out.total = QRect(rightLeft, y, rightWidth, totalMetrics.height());
  out.totalText = totalMetrics.elidedText(card.total, Qt::ElideRight, rightWidth);
  out.pill = QRect(content.right() + 1 - std::min(pill.width(), rightWidth), out.total.bottom() + 1 + pillGap,
                   std::min(pill.width(), rightWidth), pill.height());

  int bottom = content.top() + bodyHeight;
  if (card.itemCount) {
    out.divider = QRect(content.left(), bottom, content.width(), dividerHeight);
    out.itemCount = QRect(content.left(), out.divider.bottom() + 1, content.width(), QFontMetrics(fonts.count).height());
    bottom = out.itemCount.bottom() + 1;
  }
  out.card.setBottom(bottom + paddingY - 1);
  return out;
}

int CustomerOrderListItem::rowHeight(const CustomerOrderCardData& card, QSizeF windowSize) {
  return layout(card, QRect(0, 0, 360, 0), windowSize).card.height() + 2 * marginY;
}

bool CustomerOrderListItem::hitsCard(const QRect& row, const QPoint& point) {
  QPainterPath shape;
  shape.addRoundedRect(QRectF(cardSurface(row)), radius, radius);
  return shape.contains(QPointF(point) + QPointF(0.5, 0.5));
}

void CustomerOrderListItem::paint(QPainter& painter, const QRect& row, const CustomerOrderCardData& card,
                                  const CustomerOrderCardColors& colors, QSizeF windowSize, Ink ink) {
  const CustomerOrderCardLayout at = layout(card, row, windowSize);
  const CustomerOrderCardFonts fonts(windowSize);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  paintCardFrame(painter, at.card, colors, ink);

  painter.setFont(fonts.title);
  painter.setPen(colors.title);
  painter.drawText(at.reference, Qt::AlignLeft | Qt::AlignVCenter, at.referenceText);
  if (!at.time.isEmpty()) {
    painter.setFont(fonts.time);
    painter.setPen(colors.secondary);
    painter.drawText(at.time, Qt::AlignLeft | Qt::AlignVCenter, card.time);
  }
  painter.setFont(fonts.total);
  painter.setPen(colors.amount);
  painter.drawText(at.total, Qt::AlignRight | Qt::AlignVCenter, at.totalText);
  StatusPill::paintPill(painter, at.pill, card.statusLabel, StatusPalette::foreground(card.statusTone),
                        StatusPalette::background(card.statusTone), std::nullopt, fonts.pill,
                        StatusPill::paddingFor(StatusPillSize::regular));
  if (card.itemCount) {
    const qreal lineY = at.divider.top() + at.divider.height() / 2.0;
    painter.setPen(QPen(colors.divider, 1));
    painter.drawLine(QPointF(at.divider.left(), lineY), QPointF(at.divider.right() + 1, lineY));
    painter.setFont(fonts.count);
    painter.setPen(colors.secondary);
    painter.drawText(at.itemCount, Qt::AlignLeft | Qt::AlignVCenter, *card.itemCount);
  }
  painter.restore();
}

void CustomerOrderListItem::paintPlaceholder(QPainter& painter, const QRect& row, const CustomerOrderCardColors& colors,
                                             QSizeF windowSize, qreal phase, const QRectF& sweep) {
  const CustomerOrderCardData card = CustomerOrderCardData::placeholderCard();
  const CustomerOrderCardLayout at = layout(card, row, windowSize);
  const CustomerOrderCardFonts fonts(windowSize);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  paintCardFrame(painter, at.card, colors, Ink::none);
  painter.restore();
  QList<QRectF> bones{
      skeleton::boneForLine(QFontMetricsF(fonts.title), at.referenceText, at.reference, Qt::AlignLeft | Qt::AlignVCenter),
      skeleton::boneForLine(QFontMetricsF(fonts.total), at.totalText, at.total, Qt::AlignRight | Qt::AlignVCenter),
      QRectF(at.pill)};
  if (!at.time.isEmpty())
    bones << skeleton::boneForLine(QFontMetricsF(fonts.time), card.time, at.time, Qt::AlignLeft | Qt::AlignVCenter);
  skeleton::paintBones(painter, bones, phase, sweep, kit::isDark());
}

void CustomerOrderListItem::paintPlaceholders(QPainter& painter, int width, int top, int count,
                                              const CustomerOrderCardColors& colors, QSizeF windowSize, qreal phase,
                                              const QRectF& sweep) {
  const int height = rowHeight(CustomerOrderCardData::placeholderCard(), windowSize);
  for (int i = 0; i < count; ++i)
    paintPlaceholder(painter, QRect(0, top + i * height, width, height), colors, windowSize, phase, sweep);
}

// ---------------------------------------------------------------------------------------------

CustomerOrderListModel::CustomerOrderListModel(PaginatedListController<Order>* list, QObject* parent)
    : QAbstractListModel(parent), _list(list) {
  _count = list ? int(list->items().size()) : 0;
  if (!list) return;
  connect(list, &PaginatedListControllerBase::itemsReset, this, &CustomerOrderListModel::_reset);
  connect(list, &PaginatedListControllerBase::itemPrepended, this, &CustomerOrderListModel::_reset);
  connect(list, &PaginatedListControllerBase::itemsAppended, this, [this](qsizetype first, qsizetype count) {
    if (_placeholders || first != _count) {
      _reset();
      return;
    }
    beginInsertRows({}, int(first), int(first + count - 1));
    _count += int(count);
    endInsertRows();
  });
  connect(list, &PaginatedListControllerBase::itemReplaced, this, [this](qsizetype row) {
    if (_placeholders || row >= _count) return;
    emit dataChanged(index(int(row)), index(int(row)));
  });
}

void CustomerOrderListModel::_reset() {
  beginResetModel();
  _count = _list ? int(_list->items().size()) : 0;
  endResetModel();
}

void CustomerOrderListModel::setPlaceholders(int count) {
  if (count == _placeholders) return;
  beginResetModel();
  _placeholders = std::max(0, count);
  _count = _list ? int(_list->items().size()) : 0;
  endResetModel();
}

int CustomerOrderListModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  return _placeholders ? _placeholders : _count;
}

const Order* CustomerOrderListModel::orderAt(int row) const {
  if (_placeholders || !_list || row < 0 || row >= _count || row >= _list->items().size()) return nullptr;
  return &_list->items().at(row);
}

QVariant CustomerOrderListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  if (_placeholders) {
    switch (role) {
      case cardRole: return QVariant::fromValue(CustomerOrderCardData::placeholderCard());
      case ListRoles::automationId: return QStringLiteral("customer_order_placeholder_%1").arg(index.row());
      case Qt::AccessibleTextRole: return QStringLiteral("Loading");
      default: return {};
    }
  }
  const Order* order = orderAt(index.row());
  if (!order) return {};
  switch (role) {
    case cardRole: return QVariant::fromValue(CustomerOrderCardData::fromOrder(*order));
    case Qt::DisplayRole: return order->reference.value_or(QString());
    case Qt::AccessibleTextRole: return CustomerOrderCardData::fromOrder(*order).accessibleText();
    case ListRoles::automationId: return QStringLiteral("customer_order_card_") + order->id.toText();
    default: return {};
  }
}

Qt::ItemFlags CustomerOrderListModel::flags(const QModelIndex& index) const {
  if (!index.isValid() || _placeholders) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled;
}

QHash<int, QByteArray> CustomerOrderListModel::roleNames() const {
  QHash<int, QByteArray> names = QAbstractListModel::roleNames();
  names.insert(ListRoles::automationId, QByteArrayLiteral("automationId"));
  names.insert(cardRole, QByteArrayLiteral("card"));
  return names;
}

// ---------------------------------------------------------------------------------------------

namespace {

QSizeF delegateWindowSize(const QStyleOptionViewItem& option) {
  const QWidget* window = option.widget ? option.widget->window() : nullptr;
  return window ? QSizeF(window->size()) : QSizeF(390, 844);
}

}  // namespace

CustomerOrderListDelegate::CustomerOrderListDelegate(CustomerOrderCardColors colors, QObject* parent)
    : QStyledItemDelegate(parent), _colors(std::move(colors)) {}

void CustomerOrderListDelegate::setShimmer(SkeletonShimmer* shimmer) { _shimmer = shimmer; }

bool CustomerOrderListDelegate::activate(const QModelIndex& index) const {
  const auto* model = qobject_cast<const CustomerOrderListModel*>(index.model());
  const Order* order = model ? model->orderAt(index.row()) : nullptr;
  if (!order || !_onTap) return false;
  _onTap(*order);
  return true;
}

void CustomerOrderListDelegate::setUpView(QListView* view) {
  view->setItemDelegate(this);
  view->setUniformItemSizes(false);
  kit::PaintedListKeys keys;
  keys.activate = [this](const QModelIndex& index) { activate(index); };
  keys.radius = CustomerOrderListItem::radius;
  keys.inset = QMargins(CustomerOrderListItem::marginX, CustomerOrderListItem::marginY, CustomerOrderListItem::marginX,
                        CustomerOrderListItem::marginY);
  kit::PaintedListOptions options;
  options.tracksMouse = true;
  options.hover = true;
  options.keys = std::move(keys);
  kit::setUpPaintedList(view, options);
  QPointer<QListView> guarded(view);
  connect(view, &QAbstractItemView::entered, view, [guarded](const QModelIndex& index) {
    if (guarded)
      guarded->viewport()->setCursor(index.flags().testFlag(Qt::ItemIsEnabled) ? Qt::PointingHandCursor
                                                                              : Qt::ArrowCursor);
  });
  connect(view, &QAbstractItemView::viewportEntered, view, [guarded] {
    if (guarded) guarded->viewport()->setCursor(Qt::ArrowCursor);
  });
  if (_shimmer) {
    connect(_shimmer, &SkeletonShimmer::phaseChanged, view, [guarded] {
      const auto* model = guarded ? qobject_cast<const CustomerOrderListModel*>(guarded->model()) : nullptr;
      if (model && model->placeholders()) guarded->viewport()->update();
    });
  }
}

void CustomerOrderListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const {
  const auto card = index.data(CustomerOrderListModel::cardRole).value<CustomerOrderCardData>();
  const QSizeF windowSize = delegateWindowSize(option);
  if (card.placeholder) {
    const QRectF sweep = option.widget ? QRectF(option.widget->rect()) : QRectF(option.rect);
    CustomerOrderListItem::paintPlaceholder(*painter, option.rect, _colors, windowSize, _shimmer ? _shimmer->phase() : 0,
                                            sweep);
    return;
  }
  using Ink = CustomerOrderListItem::Ink;
  const Ink ink = _pressed.isValid() && _pressed == index                ? Ink::pressed
                  : option.state.testFlag(QStyle::State_MouseOver) ? Ink::hovered
                                                                     : Ink::none;
  CustomerOrderListItem::paint(*painter, option.rect, card, _colors, windowSize, ink);
}

QSize CustomerOrderListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const auto card = index.data(CustomerOrderListModel::cardRole).value<CustomerOrderCardData>();
  return {option.rect.width() > 0 ? option.rect.width() : 360,
          CustomerOrderListItem::rowHeight(card, delegateWindowSize(option))};
}

// A press and a release on the rounded card, without a drag between them, is a tap.
bool CustomerOrderListDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                            const QStyleOptionViewItem& option, const QModelIndex& index) {
  if (!_handlesClicks || !(index.flags() & Qt::ItemIsEnabled))
    return QStyledItemDelegate::editorEvent(event, model, option, index);
  auto* view = qobject_cast<QAbstractItemView*>(const_cast<QWidget*>(option.widget));
  const auto repaint = [view](const QModelIndex& row) {
    if (view && row.isValid()) view->viewport()->update(view->visualRect(row));
  };
  if (event->type() == QEvent::MouseButtonPress) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton || !CustomerOrderListItem::hitsCard(option.rect, mouse->position().toPoint()))
      return false;
    _pressed = index;
    _pressAt = mouse->position().toPoint();
    repaint(index);
    return false;
  }
  if (event->type() == QEvent::MouseButtonRelease) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QModelIndex pressed = _pressed;
    _pressed = QPersistentModelIndex();
    repaint(pressed);
    if (mouse->button() != Qt::LeftButton || pressed != index) return false;
    const bool dragged =
        (mouse->position().toPoint() - _pressAt).manhattanLength() >= QApplication::startDragDistance();
    if (dragged || !CustomerOrderListItem::hitsCard(option.rect, mouse->position().toPoint())) return false;
    return activate(index);
  }
  return QStyledItemDelegate::editorEvent(event, model, option, index);
}

}  // namespace tavoro
