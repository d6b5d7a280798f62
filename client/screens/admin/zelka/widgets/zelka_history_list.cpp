/*
 * Shows the stored chats in one of four states (placeholders, rows, empty, error) and turns clicks
 * and keys into opening or deleting a chat. The view decides whether a press and release make a
 * tap and whether it hit the bin, then emits a signal; the list looks up the chat behind the row
 * and calls its owner or asks before deleting. The delegate paints from the model's roles and
 * takes the bin's hover from the view. `_syncState` derives everything that is visible or running
 * from `shown()`, so it has to run after each change that can alter that answer.
 */
#include "screens/admin/zelka/widgets/zelka_history_list.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "screens/admin/zelka/widgets/zelka_chat_tile.h"
#include "screens/admin/zelka/widgets/zelka_history_list_model.h"
#include "screens/admin/zelka/zelka_history_controller.h"
#include "shared/lists/paginated_list_model.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/lists/painted_list_view.h"
#include "widgets/shared/scroll/pull_to_refresh.h"
#include "widgets/shared/skeleton_placeholder.h"

namespace tavoro {

namespace {

const QString kZhistDeleteTip = QStringLiteral("Delete chat");
// The ages read in minutes: the rows are repainted this often while shown.
constexpr int kZhistAgeRefreshMs = 30'000;

}  // namespace

// ---- view -------------------------------------------------------------------------------------

ZelkaHistoryListView::ZelkaHistoryListView(QWidget* parent) : QListView(parent) {}

// The model gives the bin's rectangle relative to its row, so it is moved by the row's place in
// the viewport before the test. A zone starting at (300, 10) in a row whose top left is (0, 120)
// is hit from (300, 130) on. A row that offers no delete zone has no bin to hit.
bool ZelkaHistoryListView::_onBin(const QModelIndex& index, const QPoint& pos) const {
  if (!index.isValid()) return false;
  const QVariantMap zones = index.data(ListRoles::clickZones).toMap();
  if (!zones.contains(ZelkaHistoryListModel::deleteZone)) return false;
  return zones.value(ZelkaHistoryListModel::deleteZone).toRect().translated(visualRect(index).topLeft()).contains(pos);
}

void ZelkaHistoryListView::_setHoveredBin(const QModelIndex& index) {
  // The mouse moves far more often than the hovered bin changes, so an unchanged index costs no
  // repaint. Otherwise both the row left and the row entered are repainted, as each draws its bin
  // differently.
  if (QModelIndex(_hoveredBin) == index) return;
  const QModelIndex before = _hoveredBin;
  _hoveredBin = index;
  if (before.isValid()) viewport()->update(visualRect(before));
  if (index.isValid()) viewport()->update(visualRect(index));
}

void ZelkaHistoryListView::mousePressEvent(QMouseEvent* event) {
  _pressAt = event->position().toPoint();
  _dragged = false;
  // The release compares its row with this one, so a press on one chat let go over another chooses
  // neither.
  _pressed = indexAt(_pressAt);
  QListView::mousePressEvent(event);
}

void ZelkaHistoryListView::mouseMoveEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  // The distance is the sum of both axes: 5 across and 4 down is 9 and makes a drag, 4 and 4 is 8
  // and does not. Once set, the flag holds until the next press, so coming back to the start does
  // not turn a drag into a tap.
  if ((event->buttons() & Qt::LeftButton) && (pos - _pressAt).manhattanLength() > 8) _dragged = true;
  const QModelIndex index = indexAt(pos);
  // A disabled row gets the plain arrow and no bin highlight, in line with the release, which
  // ignores it too.
  const bool acts = index.isValid() && index.flags().testFlag(Qt::ItemIsEnabled);
  viewport()->setCursor(acts ? Qt::PointingHandCursor : Qt::ArrowCursor);
  _setHoveredBin(acts && _onBin(index, pos) ? index : QModelIndex());
  QListView::mouseMoveEvent(event);
}

void ZelkaHistoryListView::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  const QModelIndex index = indexAt(pos);
  // A tap needs the left button, no drag, and the same enabled row under press and release.
  const bool tap = event->button() == Qt::LeftButton && !_dragged && index.isValid() &&
                   index == QModelIndex(_pressed) && index.flags().testFlag(Qt::ItemIsEnabled);
  const bool bin = tap && _onBin(index, pos);
  // Cleared for the next gesture: a release with no press before it then finds an invalid index
  // and is no tap.
  _pressed = QModelIndex();
  QListView::mouseReleaseEvent(event);
  // The signals come last, after the base class has finished with the release, because their
  // receivers may open a dialog or change the rows.
  if (!tap) return;
  if (bin) emit deleteChosen(index);
  else emit rowChosen(index);
}

void ZelkaHistoryListView::keyPressEvent(QKeyEvent* event) {
  const QModelIndex current = currentIndex();
  // Delete on the current row takes the same path as a click on its bin, question included. Other
  // keys go on to the base class.
  if (event->key() == Qt::Key_Delete && current.isValid() && current.flags().testFlag(Qt::ItemIsEnabled)) {
    emit deleteChosen(current);
    event->accept();
    return;
  }
  QListView::keyPressEvent(event);
}

void ZelkaHistoryListView::leaveEvent(QEvent* event) {
  _setHoveredBin({});
  QListView::leaveEvent(event);
}

bool ZelkaHistoryListView::viewportEvent(QEvent* event) {
  // The viewport is a widget of its own and gets its own leave event; without this the last bin
  // could stay highlighted after the mouse has gone.
  if (event->type() == QEvent::Leave) _setHoveredBin({});
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = indexAt(help->pos());
    // Only the bin has a tip. Elsewhere on the list a tip still showing is hidden, and the event
    // counts as handled either way.
    if (_onBin(index, help->pos())) {
      QToolTip::showText(help->globalPos(), kZhistDeleteTip, viewport());
    } else {
      QToolTip::hideText();
      event->ignore();
    }
    return true;
  }
  return QListView::viewportEvent(event);
}

// ---- delegate ---------------------------------------------------------------------------------

ZelkaChatTileDelegate::ZelkaChatTileDelegate(bool compact, SkeletonShimmer* shimmer, QObject* parent)
    : QStyledItemDelegate(parent), _compact(compact), _shimmer(shimmer) {}

// The layout is computed from the row's width at each paint, so it follows a resize with nothing
// to invalidate. The first row has no divider, as there is no row above it to part from.
void ZelkaChatTileDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
  const auto* view = qobject_cast<const ZelkaHistoryListView*>(option.widget);
  const QRectF rect(option.rect);
  const ZelkaChatTileLayout layout = ZelkaChatTile::layout(rect.width(), _compact);
  const ZelkaChatTileColours colours = ZelkaChatTileColours::current();
  const bool divider = index.row() > 0;
  if (index.data(ZelkaHistoryListModel::placeholderRole).toBool()) {
    // The sweep covers the whole viewport and not the single row, so the shimmer runs over all
    // placeholders as one band. Under another kind of view it falls back to the row's own
    // rectangle.
    const QRectF sweep = view ? QRectF(view->viewport()->rect()) : rect;
    ZelkaChatTile::paintPlaceholder(*painter, rect, layout, colours, divider, _shimmer ? _shimmer->phase() : 0, sweep);
    return;
  }
  ZelkaChatTile::State state;
  state.hovered = option.state.testFlag(QStyle::State_MouseOver);
  state.binHovered = view && view->hoveredBin() == index;
  state.divider = divider;
  ZelkaChatTile::paint(*painter, rect, layout, index.data(ZelkaHistoryListModel::titleRole).toString(),
                       index.data(ZelkaHistoryListModel::ageRole).toString(), colours, state);
}

// The height depends on `_compact` alone and not on the index, which is what lets the list turn on
// uniform item sizes.
QSize ZelkaChatTileDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  // Rows are as wide as the viewport (the view lays them out again when it resizes).
  int width = option.rect.width();
  if (auto* view = qobject_cast<const QAbstractItemView*>(option.widget)) width = view->viewport()->width();
  // At least 1 wide, so that a viewport without a width yet does not give an empty size.
  return {std::max(width, 1), qRound(ZelkaChatTile::height(_compact))};
}

// ---- list -------------------------------------------------------------------------------------

ZelkaHistoryList::ZelkaHistoryList(OnSelect onSelect, bool compact, QWidget* parent)
    : QWidget(parent), _onSelect(std::move(onSelect)), _compact(compact) {
  setObjectName(QStringLiteral("zelka_history_list_area"));
  _controller = new ZelkaHistoryController(this);
  _controller->setContext(this);
  _model = new ZelkaHistoryListModel(*_controller, compact, this);
  _shimmer = new SkeletonShimmer(this);

  _view = new ZelkaHistoryListView(this);
  _view->setObjectName(QStringLiteral("zelka_history_list"));
  _view->setAccessibleName(QStringLiteral("Chat history"));
  kit::PaintedListKeys keys;
  // The keyboard's activation ends in the same method as a click on a row.
  keys.activate = [this](const QModelIndex& index) { _choose(index); };
  keys.radius = 10;
  keys.inset = QMargins(4, 2, 4, 2);
  kit::PaintedListOptions options;
  options.tracksMouse = true;
  options.hover = true;
  options.keys = keys;
  kit::setUpPaintedList(_view, options);
  // Qt then measures one row and uses its size for all, so a delegate with rows of differing
  // heights would need this turned off.
  _view->setUniformItemSizes(true);
  _view->setResizeMode(QListView::Adjust);
  _view->setModel(_model);
  _view->setItemDelegate(new ZelkaChatTileDelegate(compact, _shimmer, _view));
  _model->setView(_view);
  connect(_view, &ZelkaHistoryListView::rowChosen, this, &ZelkaHistoryList::_choose);
  connect(_view, &ZelkaHistoryListView::deleteChosen, this, &ZelkaHistoryList::_askDelete);
  // One refresh serves both the list and the empty area, since an empty history must be reloadable
  // by pulling too.
  const PullToRefresh::Refresh refresh =
      PullToRefresh::calling(_controller, [](ZelkaHistoryController* controller) { return controller->reload(); });
  _pull = new PullToRefresh(_view, refresh, QStringLiteral("reloading the Zelka chats"));

  _empty = new QScrollArea(this);
  _empty->setObjectName(QStringLiteral("zelka_history_empty"));
  _empty->setFrameShape(QFrame::NoFrame);
  // The body grows to the area's size, which gives the stretches above and below the icon and text
  // the room to centre them.
  _empty->setWidgetResizable(true);
  auto* emptyBody = new QWidget;
  auto* emptyLayout = new QVBoxLayout(emptyBody);
  emptyLayout->setContentsMargins(24, 24, 24, 24);
  emptyLayout->setSpacing(compact ? 10 : 14);
  emptyLayout->addStretch(1);
  _emptyIcon = new QLabel;
  _emptyIcon->setObjectName(QStringLiteral("zelka_history_empty_icon"));
  _emptyIcon->setAlignment(Qt::AlignCenter);
  _emptyText = new QLabel(kEmptyText);
  _emptyText->setObjectName(QStringLiteral("zelka_history_empty_text"));
  _emptyText->setAlignment(Qt::AlignCenter);
  _emptyText->setWordWrap(true);
  _emptyText->setFont(kitFont(compact ? 14 : 15));
  emptyLayout->addWidget(_emptyIcon);
  emptyLayout->addWidget(_emptyText);
  emptyLayout->addStretch(1);
  kit::setSeeThroughContent(_empty, emptyBody);
  new PullToRefresh(_empty, refresh, QStringLiteral("reloading the Zelka chats"));

  _error = new QWidget(this);
  _error->setObjectName(QStringLiteral("zelka_history_error"));
  auto* errorLayout = new QVBoxLayout(_error);
  errorLayout->setContentsMargins(24, 24, 24, 24);
  errorLayout->setSpacing(compact ? 10 : 14);
  errorLayout->addStretch(1);
  _errorText = new QLabel;
  _errorText->setObjectName(QStringLiteral("zelka_history_error_text"));
  _errorText->setAlignment(Qt::AlignCenter);
  _errorText->setWordWrap(true);
  // The error's text can be selected, so that the user can copy it.
  _errorText->setTextInteractionFlags(Qt::TextSelectableByMouse);
  _errorText->setFont(kitFont(compact ? 14 : 15));
  auto* retry = new OutlineButton(QStringLiteral("Retry"), [this] {
    runDetached(_controller->reload(), QStringLiteral("reading the Zelka chats"));
  });
  retry->setObjectName(QStringLiteral("zelka_history_retry"));
  retry->setAccessibleName(QStringLiteral("Retry loading the chat history"));
  errorLayout->addWidget(_errorText);
  errorLayout->addWidget(retry, 0, Qt::AlignHCenter);
  errorLayout->addStretch(1);

  // All three areas share the column with equal stretch; `_syncState` shows one at a time, and a
  // hidden one takes no room.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(_view, 1);
  layout->addWidget(_empty, 1);
  layout->addWidget(_error, 1);

  // Each phase repaints the viewport, but only while placeholders stand there; real rows do not
  // depend on the phase.
  connect(_shimmer, &SkeletonShimmer::phaseChanged, this, [this] {
    if (_model->showsPlaceholders()) _view->viewport()->update();
  });
  _ages = new QTimer(this);
  _ages->setInterval(kZhistAgeRefreshMs);
  connect(_ages, &QTimer::timeout, this, [this] {
    if (shown() == Shown::rows) _view->viewport()->update();
  });
  connect(_model, &QAbstractItemModel::modelReset, this, &ZelkaHistoryList::_syncState);
  // Deleting the last chat removes a row without a reset, and this is what then turns the rows
  // into the empty state.
  connect(_model, &QAbstractItemModel::rowsRemoved, this, &ZelkaHistoryList::_syncState);
  connect(_controller, &ZelkaHistoryController::loadErrorChanged, this, &ZelkaHistoryList::_syncState);
  kit::onThemeChange(this, [this] { _applyTheme(); });
  _applyTheme();
  // The first state is set before the reading starts, so the areas are never all visible together.
  _syncState();

  runDetached(_controller->reload(), QStringLiteral("reading the Zelka chats"));
}

QCoro::Task<void> ZelkaHistoryList::reload() { return _controller->reload(); }

QString ZelkaHistoryList::deleteMessage(const QString& title) {
  return QStringLiteral("Delete \"%1\"? This cannot be undone.").arg(title);
}

// The order matters. Placeholders win over everything, and rows win over an error, so a failed
// reload does not take away chats that are still listed; the error shows only when there is
// nothing else.
ZelkaHistoryList::Shown ZelkaHistoryList::shown() const {
  if (_model->showsPlaceholders()) return Shown::placeholders;
  if (_model->rowCount() > 0) return Shown::rows;
  // A read that failed is no empty history.
  return _controller->loadError() ? Shown::error : Shown::empty;
}

// The icon is a pixmap drawn in one colour and the labels carry fixed style sheets, so each has to
// be made again for a new theme. The rows need just a repaint, as the delegate asks for the
// current colours each time.
void ZelkaHistoryList::_applyTheme() {
  const QColor muted = ColorsConfig::dynamicTextSecondary();
  const int side = _compact ? 52 : 64;
  _emptyIcon->setPixmap(AppIcons::pixmap(AppIcon::autoAwesome, side, muted, devicePixelRatioF()));
  _emptyText->setStyleSheet(QStringLiteral("color: %1;").arg(muted.name()));
  _errorText->setStyleSheet(QStringLiteral("color: %1;").arg(ColorsConfig::dynamicTextPrimary().name()));
  _view->viewport()->update();
}

void ZelkaHistoryList::_syncState() {
  const Shown now = shown();
  _empty->setVisible(now == Shown::empty);
  _error->setVisible(now == Shown::error);
  if (now == Shown::error) _errorText->setText(_controller->loadError().value_or(QString()));
  _view->setVisible(now == Shown::placeholders || now == Shown::rows);
  // The shimmer and the age timer run only while their state is shown and the widget is visible,
  // so a hidden list causes no repaints.
  if (now == Shown::placeholders && isVisible()) _shimmer->start();
  else _shimmer->stop();
  if (now == Shown::rows && isVisible()) _ages->start();
  else _ages->stop();
}

void ZelkaHistoryList::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Starts again what `hideEvent` stopped, and catches up with a state that changed while the list
  // was hidden.
  _syncState();
}

void ZelkaHistoryList::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  _shimmer->stop();
  _ages->stop();
}

void ZelkaHistoryList::_choose(const QModelIndex& index) {
  const ZelkaChatItem* chat = _model->chat(index.row());
  if (!chat || !_onSelect) return;
  // The pointer leads to the model's chat. The callback may cause a reload that replaces it, so it
  // is handed a copy of its own.
  const ZelkaChatItem copy = *chat;
  _onSelect(copy);
}

// The chat is passed on by value, so the question and the deletion stay with the chat that was
// chosen even if the rows change while the dialog is open.
void ZelkaHistoryList::_askDelete(const QModelIndex& index) {
  const ZelkaChatItem* chat = _model->chat(index.row());
  if (!chat) return;
  runDetached(_deleteChat(*chat), QStringLiteral("deleting a Zelka chat"));
}

QCoro::Task<void> ZelkaHistoryList::_deleteChat(ZelkaChatItem chat) {
  // The list can be destroyed while the dialog waits. The weak pointer is checked after the wait
  // and before any member is touched.
  QPointer<ZelkaHistoryList> self(this);
  const QString message = deleteMessage(chat.title);
  const std::optional<bool> answer = co_await showWarningDialog(this, kDeleteTitle, message);
  // Only an explicit yes goes on: a dialog that ends without an answer gives an empty optional,
  // which is treated like a no.
  if (!self || answer != std::optional<bool>(true)) co_return;
  co_await _controller->deleteChat(std::move(chat));
}

}  // namespace tavoro
