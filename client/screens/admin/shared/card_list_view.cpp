/*
 * Shows one of four states, which shown() derives afresh from the model: skeleton cards, an empty
 * message, an error block or the rows. Model signals lead to _stateChanged, which settles a
 * running refresh and then brings the scroll range, the animations and the error widget in line.
 * The base view lays out and draws the rows; the spinner footer, the free room below it and the
 * pull indicator are added by hand. Mouse input is split into pulls, which can end in
 * refreshRequested, and clicks, which can end in zoneTapped or rowTapped.
 */
#include "screens/admin/shared/card_list_view.h"

#include "app/config/colors_config.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/cards/catalog_list_item_delegate.h"
#include "widgets/shared/detail/details_states.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/skeleton_placeholder.h"
#include "widgets/shared/lists/painted_list_view.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QVariantAnimation>

#include <algorithm>

namespace tavoro {

CardListView::CardListView(QWidget* parent)
    : QListView(parent),
      _delegate(new CatalogListItemDelegate(this)),
      _shimmer(new SkeletonShimmer(this)),
      _spin(new QVariantAnimation(this)) {
  setObjectName(QStringLiteral("card_list"));
  setItemDelegate(_delegate);
  // Enter and Space tap the current card as a click on its surface does.
  kit::setUpPaintedList(
      this, {.tracksMouse = true,
             .hover = true,
             .keys = kit::PaintedListKeys{
                 .activate = [this](const QModelIndex& index) {
                   if (shown() == Shown::rows) emit rowTapped(index.row());
                 },
                 .radius = CatalogListItemCardLayout::radius,
                 .inset = QMargins(CatalogListItemCardLayout::marginX, CatalogListItemCardLayout::marginY,
                                   CatalogListItemCardLayout::marginX, CatalogListItemCardLayout::marginY)}});
  verticalScrollBar()->setSingleStep(24);
  _spin->setStartValue(0.0);
  _spin->setEndValue(360.0);
  _spin->setDuration(900);
  // The animation has no end of its own; _syncAnimations has to stop it once no spinner is
  // visible.
  _spin->setLoopCount(-1);
  // A tick repaints just the strips that can hold a spinner, the top pullMax pixels and the footer
  // when it is in sight, so the other cards are not redrawn for it.
  connect(_spin, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    _spinAngle = value.toReal();
    if (_refreshing || _pull > 0) viewport()->update(QRect(0, 0, viewport()->width(), pullMax));
    const QRect footer = footerRect();
    if (!footer.isEmpty() && footer.intersects(viewport()->rect())) viewport()->update(footer);
  });
  connect(_shimmer, &SkeletonShimmer::phaseChanged, this, [this] {
    if (shown() == Shown::skeleton) viewport()->update();
  });
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &CardListView::_scrolled);
  kit::onThemeChange(this, [this] {
    _delegate->refresh();
    viewport()->update();
  });
  _skeletons = {catalogListItemSkeletonCardData(), catalogListItemSkeletonCardData(), catalogListItemSkeletonCardData()};
}

void CardListView::setListModel(PaginatedListModelBase* model) {
  // The previous model may live on elsewhere, and its signals would otherwise still drive this
  // view.
  if (_model) disconnect(_model, nullptr, this, nullptr);
  _model = model;
  // Set before the connections below, so that the base view's own slots for resets and inserted
  // rows run first and _stateChanged measures the new rows.
  setModel(model);
  if (model) {
    connect(model, &PaginatedListModelBase::stateChanged, this, &CardListView::_stateChanged);
    connect(model, &QAbstractItemModel::modelReset, this, &CardListView::_stateChanged);
    connect(model, &QAbstractItemModel::rowsInserted, this, &CardListView::_stateChanged);
  }
  _stateChanged();
}

void CardListView::setEmptyMessage(const QString& message) {
  _emptyMessage = message;
  viewport()->update();
}

void CardListView::setEmptyIcon(std::optional<AppIcon> icon) {
  _emptyIcon = icon;
  viewport()->update();
}

void CardListView::setBottomPadding(int pixels) {
  _bottomPadding = pixels;
  updateGeometries();
}

void CardListView::setFooterOnlyWhileLoadingMore(bool on) {
  _footerOnlyWhileLoadingMore = on;
  _stateChanged();
}

void CardListView::setSkeletonCards(QList<CatalogListItemCardData> cards) {
  _skeletons = std::move(cards);
  viewport()->update();
}

CardListView::Shown CardListView::shown() const {
  // This also covers a model destroyed while still set, since the QPointer then turns null.
  if (!_model) return Shown::empty;
  switch (_model->state()) {
    case PaginatedListModelBase::State::loading: return Shown::skeleton;
    case PaginatedListModelBase::State::error: return Shown::error;
    case PaginatedListModelBase::State::empty: return Shown::empty;
    case PaginatedListModelBase::State::ready: return Shown::rows;
  }
  return Shown::empty;
}

QString CardListView::shownMessage() const {
  switch (shown()) {
    case Shown::error: return _model->errorMessage().value_or(QString());
    case Shown::empty: return _emptyMessage;
    default: return {};
  }
}

bool CardListView::isFooterShown() const {
  if (shown() != Shown::rows || !_model) return false;
  return _footerOnlyWhileLoadingMore ? _model->isLoadingMore() : _model->hasMore();
}

// The height of all rows, independent of the scroll position: visualRect is relative to the
// viewport, so the offset is added back. Scrolled by 300 with the last row's bottom at 699, the
// result is 699 + 1 + 300 = 1000.
int CardListView::_contentHeight() const {
  if (!_model || _model->rowCount() == 0) return 0;
  const QRect last = visualRect(_model->index(_model->rowCount() - 1, 0));
  return last.bottom() + 1 + verticalOffset();
}

int CardListView::_extraHeight() const {
  if (!_model || _model->rowCount() == 0) return 0;
  return (isFooterShown() ? footerHeight : 0) + _bottomPadding;
}

QRect CardListView::footerRect() const {
  if (!isFooterShown()) return {};
  return {0, _contentHeight() - verticalOffset(), viewport()->width(), footerHeight};
}

QList<QRect> CardListView::skeletonRects() const {
  QList<QRect> rects;
  int top = 0;
  for (const CatalogListItemCardData& card : _skeletons) {
    const int height = CatalogListItemCardLayout::rowHeightFor(card.titleMaxLines);
    // The placeholders follow the pull, whereas the scroll range stays untouched.
    rects << QRect(0, top + _pull, viewport()->width(), height);
    top += height;
  }
  return rects;
}

void CardListView::updateGeometries() {
  // The base class sets the range for the rows alone, so it has to run first; the block below then
  // replaces that range.
  QListView::updateGeometries();
  // The spinner row and the free room below the last card are the view's, not the model's rows.
  const int extra = _extraHeight();
  if (extra > 0) {
    // With 1000 px of rows, a 56 px footer, 88 px of padding and a 600 px viewport, the maximum is
    // 1144 - 600 = 544.
    const int maximum = std::max(0, _contentHeight() + extra - viewport()->height());
    verticalScrollBar()->setRange(0, maximum);
    verticalScrollBar()->setPageStep(viewport()->height());
  }
}

void CardListView::_scrolled(int value) {
  if (!_model || _model->rowCount() == 0) return;
  // With a maximum of 2000 and a distance of 240, asking starts at value 1760. The maximum
  // includes the footer and the padding, so these count towards the distance too.
  if (value >= verticalScrollBar()->maximum() - _loadMoreDistance) _model->fetchMore({});
}

void CardListView::_stateChanged() {
  // While the model loads, the refresh merely notes that it saw the load; the first change that
  // finds the model no longer loading ends it and drops the pull, which removes the indicator.
  if (_refreshing && _model) {
    if (_model->isLoading()) _refreshSawLoading = true;
    else if (_refreshSawLoading || !_model->isLoading()) {
      _refreshing = false;
      _refreshSawLoading = false;
      _pull = 0;
    }
  }
  // The range comes first because a footer that appears or goes changes the extra height, and the
  // footer's position feeds the repaint.
  updateGeometries();
  _syncAnimations();
  _syncErrorState();
  viewport()->update();
}

void CardListView::_syncErrorState() {
  const bool failed = shown() == Shown::error;
  const QString message = failed ? shownMessage() : QString();
  // The text is handed over only when the block is built, so a new message needs a new block.
  // Deletion is deferred because this can run from within the block's own Retry click.
  if (_errorState && (!failed || message != _errorStateText)) {
    _errorState->hide();
    _errorState->deleteLater();
    _errorState = nullptr;
  }
  if (!failed) return;
  if (!_errorState) {
    QPointer<CardListView> self(this);
    _errorState = detailsErrorState(message, ColorsConfig::dynamicTextSecondary(), [self] {
      if (self) emit self->refreshRequested();
    }, viewport());
    _errorStateText = message;
    _errorState->show();
  }
  const QRect area = viewport()->rect();
  // Centred vertically; a block taller than the viewport starts at 0 so that its top stays
  // visible.
  _errorState->setGeometry(0, std::max(0, (area.height() - _errorState->height()) / 2), area.width(),
                           _errorState->height());
}

void CardListView::_syncAnimations() {
  // Visibility is part of both conditions, so a hidden list runs no animation; viewportEvent calls
  // this again on show and hide.
  const bool skeleton = shown() == Shown::skeleton && isVisible();
  if (skeleton) _shimmer->start();
  else _shimmer->stop();
  const bool spinning = isVisible() && (isFooterShown() || _refreshing);
  if (spinning && _spin->state() != QAbstractAnimation::Running) _spin->start();
  else if (!spinning) _spin->stop();
}

void CardListView::paintEvent(QPaintEvent* event) {
  const Shown now = shown();
  if (now == Shown::rows) {
    // The base class paints the viewport with a painter of its own, which must be finished before
    // the next one opens. Footer and indicator then land on top of the cards.
    QListView::paintEvent(event);
  }
  QPainter painter(viewport());
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor primary = ColorsConfig::dynamicPrimary();
  if (now == Shown::skeleton) {
    CatalogListItemCardPainter::Frame frame;
    frame.skeleton = true;
    frame.shimmerPhase = _shimmer->phase();
    frame.shimmerSweep = QRectF(viewport()->rect());
    const QList<QRect> rects = skeletonRects();
    // Rects and cards pair up by index, as skeletonRects() returns one rect per skeleton card in
    // the same order.
    for (int i = 0; i < rects.size(); ++i) _delegate->paintCard(painter, QRectF(rects.at(i)), _skeletons.at(i), frame);
  } else if (now == Shown::empty) {
    QFont font = QApplication::font();
    font.setPixelSize(14);
    painter.setFont(font);
    const QColor muted = ColorsConfig::dynamicTextSecondary();
    painter.setPen(muted);
    QRect area = viewport()->rect().adjusted(24, _pull, -24, 0);
    if (now == Shown::empty && _emptyIcon) {
      // The icon sits centred above the text, the pair centred over the list.
      constexpr int iconSide = 48;
      constexpr int gap = 12;
      const int textHeight = painter.fontMetrics().boundingRect(area, Qt::AlignCenter | Qt::TextWordWrap, shownMessage()).height();
      // In an area 600 px high with 20 px of text, the pair takes 48 + 12 + 20 = 80 px, so the
      // icon starts 260 px down and the text 320 px down.
      const int top = area.top() + (area.height() - iconSide - gap - textHeight) / 2;
      const QPixmap icon = AppIcons::pixmap(*_emptyIcon, iconSide, muted, devicePixelRatioF());
      painter.drawPixmap(QRect(area.center().x() - iconSide / 2, top, iconSide, iconSide), icon);
      area = QRect(area.left(), top + iconSide + gap, area.width(), textHeight);
    }
    painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, shownMessage());
  } else {
    const QRect footer = footerRect();
    if (!footer.isEmpty()) {
      const QRectF ring(footer.center().x() - footerSpinner / 2.0, footer.center().y() - footerSpinner / 2.0,
                        footerSpinner, footerSpinner);
      paintSpinner(painter, ring, primary, _spinAngle, 2.5);
    }
  }
  // The pull indicator: a ring that fills as the pull grows, spinning once a refresh runs.
  if (_pull > 0 || _refreshing) {
    const int distance = _refreshing ? std::max(_pull, pullThreshold) : _pull;
    // The disc slides in from above the edge: a pull of 20 puts its centre at -4, and from 64 on
    // it rests at 40, even if the pull grows further.
    const qreal centreY = std::min<qreal>(distance, pullThreshold) - 24;
    const QRectF disc(viewport()->width() / 2.0 - 18, centreY - 18, 36, 36);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ColorsConfig::dynamicSurface());
    painter.drawEllipse(disc);
    const QRectF ring = disc.adjusted(9, 9, -9, -9);
    if (_refreshing) {
      paintSpinner(painter, ring, primary, _spinAngle, 2.5);
    } else {
      QPen pen(primary, 2.5);
      pen.setCapStyle(Qt::RoundCap);
      painter.setPen(pen);
      painter.setBrush(Qt::NoBrush);
      // Qt counts arcs in sixteenths of a degree, and a negative span runs clockwise from the top.
      // A pull of 32 out of 64 gives 2880, half a circle.
      const int span = int(360.0 * std::min(1.0, qreal(_pull) / pullThreshold) * 16);
      painter.drawArc(ring, 90 * 16, -span);
    }
  }
  // Sent once in the view's lifetime, whatever state was painted; CatalogListScreen starts its
  // first load from it.
  if (!_painted) {
    _painted = true;
    emit firstPainted();
  }
}

void CardListView::mousePressEvent(QMouseEvent* event) {
  _pressed = event->button() == Qt::LeftButton;
  _pulling = false;
  _pressAt = event->position().toPoint();
  // Kept as a persistent index, so it follows its row if others are inserted before the release
  // and turns invalid on a model reset.
  _pressIndex = indexAt(_pressAt);
  QListView::mousePressEvent(event);
}

void CardListView::mouseMoveEvent(QMouseEvent* event) {
  if (_pressed && !_refreshing) {
    const int dy = event->position().toPoint().y() - _pressAt.y();
    // A pull begins only at the very top and after more than 8 px, which leaves a slightly
    // unsteady click a click.
    if (!_pulling && dy > 8 && verticalScrollBar()->value() == 0) _pulling = true;
    if (_pulling) {
      // The indicator moves at half the pointer's speed: 128 px of dragging reach the threshold of
      // 64, and 240 px reach the cap of 120.
      _pull = std::clamp(dy / 2, 0, int(pullMax));
      viewport()->update();
      return;
    }
  }
  QListView::mouseMoveEvent(event);
}

void CardListView::mouseReleaseEvent(QMouseEvent* event) {
  const bool wasPressed = _pressed;
  _pressed = false;
  if (_pulling) {
    _pulling = false;
    if (_pull >= pullThreshold) {
      // Set before the signal, because a handler may start the load at once and _stateChanged must
      // then already know that a refresh runs.
      _refreshing = true;
      _refreshSawLoading = false;
      _syncAnimations();
      // The model is checked straight after this, so a handler has to start its load before
      // returning for the indicator to stay.
      emit refreshRequested();
      // A refresh that ended at once (or made no request) leaves no indicator behind.
      if (_model && !_model->isLoading()) {
        _refreshing = false;
        _pull = 0;
        _syncAnimations();
      } else {
        _refreshSawLoading = true;
      }
    } else {
      _pull = 0;
    }
    viewport()->update();
    // A release that ends a pull never counts as a tap, whether or not it reached the threshold.
    return;
  }
  QListView::mouseReleaseEvent(event);
  if (!wasPressed || event->button() != Qt::LeftButton || shown() != Shown::rows) return;
  const QPoint at = event->position().toPoint();
  const QModelIndex index = indexAt(at);
  // Press and release must hit the same row, otherwise the gesture is no tap.
  if (!index.isValid() || index != _pressIndex) return;
  const QRect rowRect = visualRect(index);
  const QVariantMap zones = index.data(ListRoles::clickZones).toMap();
  for (auto zone = zones.cbegin(); zone != zones.cend(); ++zone) {
    // Zones are stored relative to the row's top left corner and are moved to the row's place
    // here. They are tested before the card, so a hit on a painted button does not also open the
    // row.
    if (zone.value().toRect().translated(rowRect.topLeft()).contains(at)) {
      emit zoneTapped(index.row(), zone.key());
      return;
    }
  }
  const auto data = index.data(CatalogListItemDelegate::cardRole).value<CatalogListItemCardData>();
  const CatalogListItemCardLayout layout = _delegate->painter().layout(data, QRectF(rowRect));
  // The row is larger than its card, and a click on the margin around the surface does nothing.
  if (layout.surface.contains(at)) emit rowTapped(index.row());
}

void CardListView::resizeEvent(QResizeEvent* event) {
  QListView::resizeEvent(event);
  _delegate->refresh();
  updateGeometries();
  // The error block is a child placed by hand, so its centre has to be worked out again for the
  // new size.
  _syncErrorState();
}

bool CardListView::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::Show || event->type() == QEvent::Hide) _syncAnimations();
  return QListView::viewportEvent(event);
}

}  // namespace tavoro
