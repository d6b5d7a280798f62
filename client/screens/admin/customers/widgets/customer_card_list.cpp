/*
 * Draws rounded cards in list rows and runs the model and delegate behind them. The controller's
 * signals reach the model, which keeps its own row count; the view then asks the delegate for
 * heights and painting, and the delegate hands both to its subclass. While placeholders are set
 * they stand in for the records, and model and delegate both branch on that. A mouse press is kept
 * in the delegate until the release decides whether `activate` runs. A shimmer has to be set
 * before `setUpView`, which connects the one it finds.
 */
#include "screens/admin/customers/widgets/customer_card_list.h"

#include "app/config/colors_config.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/lists/painted_list_view.h"
#include "widgets/shared/skeleton_placeholder.h"
#include "widgets/shared/status_pill.h"

#include <QApplication>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>

namespace tavoro {

namespace customer_card {

// A row of 360 × 100 at (0, 0) gives a card of 328 × 88 at (16, 6).
QRect surface(const QRect& row) { return row.adjusted(marginX, marginY, -marginX, -marginY); }

bool hitsCard(const QRect& row, const QPoint& point) {
  QPainterPath shape;
  shape.addRoundedRect(QRectF(surface(row)), radius, radius);
  // The half pixel moves the test from the pixel's top-left corner to its middle.
  return shape.contains(QPointF(point) + QPointF(0.5, 0.5));
}

namespace {

// The shadow, surface and border of a card of `size`, drawn once per look and pixel ratio: a list
// paints a dozen cards a frame, and antialiased rounded shapes are the dearest part of a card.
QPixmap cardChrome(QSize size, const QColor& border, const QColor& surface, bool shadow, qreal ratio) {
  // Whatever changes the picture has to be part of the key, or one card would be served another's
  // chrome. The corner radius is a constant and can stay out.
  const QString key = QStringLiteral("customer_card:%1x%2:%3:%4:%5:%6")
                          .arg(size.width())
                          .arg(size.height())
                          .arg(border.rgba(), 0, 16)
                          .arg(surface.rgba(), 0, 16)
                          .arg(shadow)
                          .arg(ratio);
  QPixmap chrome;
  // The cache may drop a picture at any time, so a miss just draws it again.
  if (QPixmapCache::find(key, &chrome)) return chrome;
  // The shadow reaches 4 px below the card and 2 px to each side.
  chrome = QPixmap((size + QSize(4, 4)) * ratio);
  // From here on sizes are logical: at ratio 2 a 100 × 50 card gets a picture of 208 × 108 device
  // pixels, painted as 104 × 54.
  chrome.setDevicePixelRatio(ratio);
  // A new pixmap's contents are undefined; without the fill, stray pixels could show around the
  // rounded corners.
  chrome.fill(Qt::transparent);
  {
    // The block ends the painter before the pixmap is cached and returned.
    QPainter p(&chrome);
    p.setRenderHint(QPainter::Antialiasing);
    // Leaves room at the left for the shadow's spread.
    p.translate(2, 0);
    const QRectF card(QPointF(0, 0), QSizeF(size));
    constexpr qreal r = radius;
    if (shadow) {
      // Four faint copies stepping down, so the shade fades out within the row's bottom margin.
      p.setPen(Qt::NoPen);
      // The alpha is 20 / 4 = 5 for each copy, so the shade comes to nearly 20 where the four
      // overlap.
      p.setBrush(QColor(0x0D, 0x1B, 0x2A, 0x14 / 4));
      // The last step lies 4 px lower and 2 px wider on each side, just the room the picture keeps
      // for it.
      for (int step = 1; step <= 4; ++step)
        p.drawRoundedRect(card.translated(0, step).adjusted(-step / 2.0, 0, step / 2.0, 0), r, r);
    }
    p.setPen(QPen(border, 1));
    p.setBrush(surface);
    // A pen stroke is centred on its outline, so half a pixel inwards keeps the 1 px border sharp
    // and within the card.
    p.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), r, r);
  }
  QPixmapCache::insert(key, chrome);
  return chrome;
}

}  // namespace

void drawInBands(QPainter& painter, const QPoint& topLeft, const QPixmap& pixmap) {
  // The raster engine hands a drawing of 96 or more lines to its thread pool; for a card's few
  // thousand pixels waking the threads costs more than the blend. Bands of 64 lines stay on the
  // painting thread.
  constexpr int band = 64;
  // Source rectangles count device pixels and target ones logical pixels. At ratio 2 a picture of
  // 208 lines goes out in bands of 64, 64, 64 and 16 lines, placed 0, 32, 64 and 96 below
  // `topLeft`.
  const qreal ratio = pixmap.devicePixelRatio();
  const int lines = pixmap.height();
  for (int top = 0; top < lines; top += band) {
    const int height = std::min(band, lines - top);
    const QRectF source(0, top, pixmap.width(), height);
    painter.drawPixmap(QRectF(QPointF(topLeft) + QPointF(0, top / ratio), source.size() / ratio), pixmap, source);
  }
}

qreal devicePixelRatioOf(const QPainter& painter) {
  return painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
}

void paintFrame(QPainter& painter, const QRect& card, const Frame& frame, CustomerCardInk ink) {
  const QColor border = frame.border.isValid() ? frame.border : ColorsConfig::dynamicBorder();
  // The shift to the left undoes the 2 px offset inside the picture, so the drawn card lands
  // exactly on `card`.
  drawInBands(painter, card.topLeft() - QPoint(2, 0),
              cardChrome(card.size(), border, ColorsConfig::dynamicSurface(), frame.shadow && !kit::isDark(),
                         devicePixelRatioOf(painter)));
  // The tint is painted over the cached picture, which keeps hover and press out of the cache key.
  if (ink == CustomerCardInk::none) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(ColorsConfig::withAlpha(frame.ink, ink == CustomerCardInk::pressed ? 0.10 : 0.04));
  painter.drawRoundedRect(QRectF(card), radius, radius);
  painter.restore();
}

QFont font(int pixels, QFont::Weight weight) {
  QFont font = QApplication::font();
  font.setPixelSize(pixels);
  font.setWeight(weight);
  return font;
}

QSize pillSize(const QString& label) {
  const QFontMetrics metrics(StatusPill::labelFontFor(StatusPillSize::regular));
  const QMargins pad = StatusPill::paddingFor(StatusPillSize::regular);
  return {metrics.horizontalAdvance(label) + pad.left() + pad.right(), metrics.height() + pad.top() + pad.bottom()};
}

// "A", "" and "B" give "A, B", with no stray comma for the gap.
QString joinTexts(std::initializer_list<QString> texts) {
  QStringList parts;
  for (const QString& text : texts)
    if (!text.isEmpty()) parts << text;
  return parts.join(QStringLiteral(", "));
}

QSizeF windowSizeOf(const QStyleOptionViewItem& option) {
  const QWidget* window = option.widget ? option.widget->window() : nullptr;
  // An option without a widget is measured as if in a 390 × 844 window.
  return window ? QSizeF(window->size()) : QSizeF(390, 844);
}

}  // namespace customer_card

// ---------------------------------------------------------------------------------------------

CustomerCardListModelBase::CustomerCardListModelBase(PaginatedListControllerBase* list, QString prefix, QObject* parent)
    : QAbstractListModel(parent), _list(list), _prefix(std::move(prefix)) {
  // Kept apart from the controller's own count so that `rowCount` changes only between the begin
  // and end calls, as Qt requires of a model.
  _count = list ? int(list->itemCount()) : 0;
  if (!list) return;
  connect(list, &PaginatedListControllerBase::itemsReset, this, &CustomerCardListModelBase::_reset);
  // A record put in front shifts the row number of those after it, and cards are kept by row, so
  // this resets as well.
  connect(list, &PaginatedListControllerBase::itemPrepended, this, &CustomerCardListModelBase::_reset);
  connect(list, &PaginatedListControllerBase::itemsAppended, this, [this](qsizetype first, qsizetype count) {
    // Rows can be inserted only where the known ones end. With 20 rows known, 20 records from 20
    // on become rows 20 to 39; a page starting at 40 would leave a gap and resets instead. Under
    // placeholders there is no record row to extend, and the reset just takes the new count.
    if (_placeholders || first != _count) {
      _reset();
      return;
    }
    beginInsertRows({}, int(first), int(first + count - 1));
    _count += int(count);
    endInsertRows();
  });
  connect(list, &PaginatedListControllerBase::itemReplaced, this, [this](qsizetype row) {
    // Under placeholders the record is not on show, and leaving them drops the kept cards anyway.
    if (_placeholders || row >= _count) return;
    // Has to come before the signal: a view answering `dataChanged` would otherwise read the old
    // card again.
    forgetCards(int(row));
    emit dataChanged(index(int(row)), index(int(row)));
  });
}

void CustomerCardListModelBase::_reset() {
  beginResetModel();
  forgetCards(-1);
  // The guarded pointer is null once the controller is destroyed, which leaves an empty list.
  _count = _list ? int(_list->itemCount()) : 0;
  endResetModel();
}

void CustomerCardListModelBase::setPlaceholders(int count) {
  count = std::max(0, count);
  // Setting the same number again must not reset the view, which would lose its current row.
  if (count == _placeholders) return;
  beginResetModel();
  forgetCards(-1);
  _placeholders = count;
  // Read afresh because `rowCount` falls back to it as soon as the placeholders are gone.
  _count = _list ? int(_list->itemCount()) : 0;
  endResetModel();
}

int CustomerCardListModelBase::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  return _placeholders ? _placeholders : _count;
}

bool CustomerCardListModelBase::isRecordRow(int row) const {
  // The list is asked too, as it can be shorter than the count kept here: with 20 rows counted and
  // 5 items left, row 7 is no record, and `recordAt` does not reach past the end.
  return !_placeholders && _list && row >= 0 && row < _count && row < _list->itemCount();
}

QVariant CustomerCardListModelBase::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  if (!_placeholders) return recordData(index.row(), role);
  switch (role) {
    case cardRole: return placeholderCardValue();
    case ListRoles::automationId: return _prefix + QStringLiteral("placeholder_%1").arg(index.row());
    case Qt::AccessibleTextRole: return QStringLiteral("Loading");
    default: return {};
  }
}

Qt::ItemFlags CustomerCardListModelBase::flags(const QModelIndex& index) const {
  if (!index.isValid() || _placeholders) return Qt::NoItemFlags;
  // Enabled but not selectable: a record row can be current and tapped without joining a
  // selection. The cursor and `editorEvent` go by the same flag.
  return Qt::ItemIsEnabled;
}

QHash<int, QByteArray> CustomerCardListModelBase::roleNames() const {
  QHash<int, QByteArray> names = QAbstractListModel::roleNames();
  names.insert(ListRoles::automationId, QByteArrayLiteral("automationId"));
  names.insert(cardRole, QByteArrayLiteral("card"));
  return names;
}

// ---------------------------------------------------------------------------------------------

void CustomerCardListDelegateBase::setShimmer(SkeletonShimmer* shimmer) { _shimmer = shimmer; }

void CustomerCardListDelegateBase::setUpView(QListView* view) {
  // The view does not take ownership of its delegate, and the key handler below holds a bare
  // `this`, so the delegate has to live as long as the view uses it.
  view->setItemDelegate(this);
  // A row's height comes from its own card, so the view must not apply the first row's height to
  // the rest.
  view->setUniformItemSizes(false);
  kit::PaintedListKeys keys;
  keys.activate = [this](const QModelIndex& index) { activate(index); };
  keys.radius = customer_card::radius;
  keys.inset =
      QMargins(customer_card::marginX, customer_card::marginY, customer_card::marginX, customer_card::marginY);
  kit::PaintedListOptions options;
  // Qt sends `entered` and `viewportEntered`, used below, only with mouse tracking on.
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
  // Moving from a card to the empty space below the rows enters no other index, so the hand cursor
  // is taken back here.
  connect(view, &QAbstractItemView::viewportEntered, view, [guarded] {
    if (guarded) guarded->viewport()->setCursor(Qt::ArrowCursor);
  });
  if (_shimmer) {
    connect(_shimmer, &SkeletonShimmer::phaseChanged, view, [guarded] {
      // The model is looked up at each phase, so it may be set or swapped after this call, and a
      // list showing records is not repainted by the animation.
      const auto* model = guarded ? qobject_cast<const CustomerCardListModelBase*>(guarded->model()) : nullptr;
      if (model && model->placeholders()) guarded->viewport()->update();
    });
  }
}

void CustomerCardListDelegateBase::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const {
  const QSizeF windowSize = customer_card::windowSizeOf(option);
  const auto* model = qobject_cast<const CustomerCardListModelBase*>(index.model());
  if (model && model->placeholders()) {
    // The shine is placed across the whole view rather than the row, so it crosses the placeholder
    // cards as one band.
    const QRectF sweep = option.widget ? QRectF(option.widget->rect()) : QRectF(option.rect);
    paintPlaceholderCard(*painter, option.rect, windowSize, _shimmer ? _shimmer->phase() : 0, sweep);
    return;
  }
  // Pressed is tested first, as the pointer is usually over the card then too.
  const CustomerCardInk ink = _pressed.isValid() && _pressed == index                ? CustomerCardInk::pressed
                              : option.state.testFlag(QStyle::State_MouseOver) ? CustomerCardInk::hovered
                                                                                 : CustomerCardInk::none;
  paintCard(*painter, option.rect, index, windowSize, ink);
}

QSize CustomerCardListDelegateBase::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  // An option without a width yet falls back to 360; the height follows from the card and the
  // window size alone.
  return {option.rect.width() > 0 ? option.rect.width() : 360, cardHeight(index, customer_card::windowSizeOf(option))};
}

// A press and a release on the rounded card, without a drag between them, is a tap.
bool CustomerCardListDelegateBase::editorEvent(QEvent* event, QAbstractItemModel* model,
                                               const QStyleOptionViewItem& option, const QModelIndex& index) {
  if (!_handlesClicks || !(index.flags() & Qt::ItemIsEnabled))
    return QStyledItemDelegate::editorEvent(event, model, option, index);
  // Without a view behind the option the repaints drop out, while taps still work.
  auto* view = qobject_cast<QAbstractItemView*>(const_cast<QWidget*>(option.widget));
  const auto repaint = [view](const QModelIndex& row) {
    if (view && row.isValid()) view->viewport()->update(view->visualRect(row));
  };
  if (event->type() == QEvent::MouseButtonPress) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // A press in the row's margin or outside the rounded corners starts no tap.
    if (mouse->button() != Qt::LeftButton || !customer_card::hitsCard(option.rect, mouse->position().toPoint()))
      return false;
    _pressed = index;
    _pressAt = mouse->position().toPoint();
    repaint(index);
    // The press is reported as unhandled, so the view goes on with its own handling.
    return false;
  }
  if (event->type() == QEvent::MouseButtonRelease) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QModelIndex pressed = _pressed;
    // Forgotten before the checks below, so a release that turns out to be no tap still clears the
    // tint, and the tap action runs with no press pending.
    _pressed = QPersistentModelIndex();
    repaint(pressed);
    // Releasing on another card than the pressed one is no tap.
    if (mouse->button() != Qt::LeftButton || pressed != index) return false;
    // With a drag distance of 10, a release 4 px right and 3 px down from the press measures 7 and
    // is a tap; 6 and 5 measure 11 and are a drag.
    const bool dragged =
        (mouse->position().toPoint() - _pressAt).manhattanLength() >= QApplication::startDragDistance();
    if (dragged || !customer_card::hitsCard(option.rect, mouse->position().toPoint())) return false;
    return activate(index);
  }
  return QStyledItemDelegate::editorEvent(event, model, option, index);
}

}  // namespace tavoro
