/*
 * Shows the notifications as tabs above either one painted list or an empty view, and paints the
 * list's rows through a delegate that caches their layouts. Controller changes reach the model
 * first; its row signals then drop the cached layouts and make _syncState choose between list and
 * empty view and run or stop the spinner. Resizing or showing the widget goes through _syncMode,
 * which sets the row density and replaces the list view when the swipe mode changes, while model
 * and delegate stay. Scrolling goes through _checkLoadMore, and taps and clicks end in _open.
 */
#include "screens/admin/notifications/widgets/notifications_list.h"

#include "app/config/colors_config.h"
#include "app/helpers/app_clock.h"
#include "app/helpers/detached_task.h"
#include "app/layout/app_layout.h"
#include "app/services/theme_service.h"
#include "screens/admin/notifications/notification_rules.h"
#include "screens/admin/notifications/notifications_controller.h"
#include "screens/admin/notifications/widgets/notification_tile.h"
#include "screens/admin/notifications/widgets/notifications_list_model.h"
#include "widgets/mobile/lists/swipe_remove_list_view.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/lists/painted_list_view.h"
#include "widgets/shared/navigation/app_tab_bar.h"
#include "widgets/shared/scroll/pull_to_refresh.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QScrollArea>
#include <QResizeEvent>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <optional>

namespace tavoro {
namespace {

// The position of a label is the integer value of its NotificationsFilter: _makeTabs casts the tab
// index to the filter, and the filter is cast back to pick the tab. Reordering the labels or the
// enum alone would select the wrong filter.
const QStringList kNlistTabs{QStringLiteral("All"), QStringLiteral("Unread"), QStringLiteral("Attention")};

struct NlistEmptyTexts {
  QString title;
  QString text;
};

// The `all` case leaves the switch for the return at the end, which also serves any value without
// a case of its own.
NlistEmptyTexts nlistEmptyTexts(NotificationsFilter filter) {
  switch (filter) {
    case NotificationsFilter::unread:
      return {QStringLiteral("Nothing unread"), QStringLiteral("Everything here has been looked at.")};
    case NotificationsFilter::attention:
      return {QStringLiteral("Nothing needs attention"),
              QStringLiteral("Zelka raises a notice here when stock, sales or cash put the business at risk.")};
    case NotificationsFilter::all: break;
  }
  return {QStringLiteral("No notifications yet"),
          QStringLiteral("Zelka will tell you here when something needs looking at.")};
}

// Without a theme service the rows are painted light.
bool nlistDark() { return ThemeService::to() && ThemeService::to()->isDarkMode(); }

}  // namespace

// Keeps a reference to the model, so the model has to outlive the delegate's use;
// NotificationsList parents both to itself.
NotificationTileDelegate::NotificationTileDelegate(NotificationsListModel& model, QObject* parent)
    : QStyledItemDelegate(parent), _model(model) {
  // Any change of the rows may move or change a notice: the kept layouts go.
  connect(&model, &QAbstractItemModel::modelReset, this, [this] { _layouts.clear(); });
  connect(&model, &QAbstractItemModel::layoutChanged, this, [this] { _layouts.clear(); });
  connect(&model, &QAbstractItemModel::rowsInserted, this, [this] { _layouts.clear(); });
  connect(&model, &QAbstractItemModel::rowsRemoved, this, [this] { _layouts.clear(); });
  connect(&model, &QAbstractItemModel::dataChanged, this, [this] { _layouts.clear(); });
}

// Returns the cached layout of a notice, making it when there is none for this row and width or
// when its age text has run out. The pointer leads into _layouts and holds only until the next
// insert or clear there, so callers use it at once. Rows without a notice give null.
const NotificationTileLayout* NotificationTileDelegate::_layout(int row, int width) const {
  const AppNotification* notice = _model.notice(row);
  if (!notice) return nullptr;
  // Row in the upper 32 bits, width in the lower: row 3 at width 360 gives 3 * 4294967296 + 360 =
  // 12884902248. The casts to quint32 keep a negative number from spilling into the other half.
  const quint64 key = (quint64(quint32(row)) << 32) | quint32(width);
  auto kept = _layouts.constFind(key);
  // The age is the one text that changes by itself: a layout holds while its age does.
  std::optional<int> keptHeight;
  if (kept != _layouts.constEnd()) {
    const qint64 now = AppClock::now().toMSecsSinceEpoch();
    if (now >= kept->ageFrom && now < kept->ageUntil) return &*kept;
    // The height is copied out because the clear or the insert below invalidates `kept`.
    keptHeight = kept->height;
  }
  // Room for a long inbox's rows at two widths; a bigger one starts over.
  if (_layouts.size() > 2048) _layouts.clear();
  const NotificationTileLayout* layout = &*_layouts.insert(key, NotificationTile::layout(*notice, width, _dense));
  // A new age can wrap the title otherwise: the view lays the rows out again (after this paint).
  if (keptHeight && *keptHeight != layout->height) {
    // Persistent, because rows can be inserted or removed before the queued call runs; if this row
    // is gone by then, the index is invalid and nothing is emitted.
    const QPersistentModelIndex index(_model.index(row));
    // Queued, since emitting here would make the view lay out its rows in the middle of a paint or
    // a size request. The casts are needed because both of those callers are const.
    QMetaObject::invokeMethod(
        const_cast<NotificationTileDelegate*>(this),
        [this, index] {
          if (index.isValid()) emit const_cast<NotificationTileDelegate*>(this)->sizeHintChanged(index);
        },
        Qt::QueuedConnection);
  }
  return layout;
}

// Day headers, placeholders and the spinner are painted straight from the model's data; a notice
// goes through the layout cache.
void NotificationTileDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const {
  const int row = index.row();
  switch (_model.kind(row)) {
    case NotificationsListModel::Kind::dayHeader:
      NotificationTile::paintDayHeader(*painter, option.rect, index.data(NotificationsListModel::labelRole).toString());
      return;
    case NotificationsListModel::Kind::placeholder:
      NotificationTile::paintPlaceholder(*painter, option.rect, _dense);
      return;
    case NotificationsListModel::Kind::spinner:
      NotificationTile::paintSpinner(*painter, option.rect, _angle);
      return;
    case NotificationsListModel::Kind::notice: break;
  }
  // Uses the row's painted width as the key. It equals the viewport width that sizeHint measured
  // with, so the layout made for the height is found again here.
  const NotificationTileLayout* layout = _layout(row, option.rect.width());
  if (!layout) return;
  // Whatever the swipe background and the tile change on the painter is undone before the view
  // paints its next row.
  painter->save();
  // The swipe background goes first so that the tile is painted over it. A plain list view fails
  // the cast and skips it.
  if (auto* swipe = qobject_cast<const SwipeRemoveListView*>(option.widget)) {
    swipe->paintSwipeBackground(painter, option, row);
  }
  NotificationTile::paint(*painter, option.rect, *layout, option.state.testFlag(QStyle::State_MouseOver), nlistDark());
  painter->restore();
}

// Measuring a notice makes and caches its full layout, so the height reported here and the lines
// painted later come from the same break of the text.
QSize NotificationTileDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  // Rows are painted as wide as the viewport; the view asks with its own rect, which holds the
  // scroll bar too.
  int width = option.rect.width();
  if (auto* view = qobject_cast<const QAbstractItemView*>(option.widget)) width = view->viewport()->width();
  // A view that has no width yet is measured at 360, so that no text is laid out for a width of
  // zero or less.
  if (width <= 0) width = 360;
  switch (_model.kind(index.row())) {
    case NotificationsListModel::Kind::dayHeader: return {width, NotificationTile::dayHeaderHeight};
    case NotificationsListModel::Kind::placeholder: return {width, NotificationTile::placeholderHeight(_dense)};
    case NotificationsListModel::Kind::spinner: return {width, NotificationTile::spinnerRowHeight};
    case NotificationsListModel::Kind::notice: break;
  }
  const NotificationTileLayout* layout = _layout(index.row(), width);
  return {width, layout ? layout->height : 0};
}

// The order matters: the model and delegate come before the view that uses them, the empty view's
// labels before _applyTheme colours them, and the spinner animation before the first _syncState.
// The list starts plain and dense, and _syncMode corrects that once the view's size is known.
NotificationsList::NotificationsList(NotificationsController& controller, OnOpen onOpen, QWidget* parent)
    : QWidget(parent), _controller(controller), _onOpen(std::move(onOpen)) {
  setObjectName(QStringLiteral("notifications_list_area"));
  _model = new NotificationsListModel(controller, this);
  // Made before any view is attached to the model: slots run in the order they were connected, so
  // the delegate drops its stale layouts before the view reacts to the same change.
  _delegate = new NotificationTileDelegate(*_model, this);

  _tabs = _makeTabs();

  _holder = new QWidget(this);
  auto* holderLayout = new QHBoxLayout(_holder);
  holderLayout->setContentsMargins(0, 0, 0, 0);
  holderLayout->setSpacing(0);

  _empty = new QScrollArea(this);
  _empty->setObjectName(QStringLiteral("notifications_empty"));
  _empty->setAccessibleName(QStringLiteral("Notifications"));
  _empty->setFrameShape(QFrame::NoFrame);
  _empty->setWidgetResizable(true);
  _empty->viewport()->setAutoFillBackground(false);
  auto* emptyBody = new QWidget;
  emptyBody->setAutoFillBackground(false);
  auto* emptyLayout = new QVBoxLayout(emptyBody);
  emptyLayout->setContentsMargins(24, 24, 24, 24);
  emptyLayout->setSpacing(8);
  emptyLayout->addStretch(1);
  _emptyBell = new QLabel;
  _emptyBell->setAlignment(Qt::AlignCenter);
  _emptyTitle = new QLabel;
  _emptyTitle->setObjectName(QStringLiteral("notifications_empty_title"));
  _emptyTitle->setAlignment(Qt::AlignCenter);
  _emptyTitle->setFont(kitFont(16, QFont::Bold));
  _emptyText = new QLabel;
  _emptyText->setObjectName(QStringLiteral("notifications_empty_text"));
  _emptyText->setAlignment(Qt::AlignCenter);
  _emptyText->setWordWrap(true);
  _emptyText->setFont(kitFont(13));
  emptyLayout->addWidget(_emptyBell);
  emptyLayout->addWidget(_emptyTitle);
  emptyLayout->addWidget(_emptyText);
  emptyLayout->addStretch(1);
  _empty->setWidget(emptyBody);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(_tabs);
  layout->addWidget(_holder, 1);
  layout->addWidget(_empty, 1);

  // One turn from 0 to 360 degrees takes 900 ms, so 225 ms in the angle is 90. The loop count of
  // -1 repeats it until _syncState stops it.
  _spin = new QVariantAnimation(this);
  _spin->setStartValue(0.0);
  _spin->setEndValue(360.0);
  _spin->setDuration(900);
  _spin->setLoopCount(-1);
  connect(_spin, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    _delegate->setSpinnerAngle(value.toReal());
    // The model puts the spinner row last, so looking at the last row is enough, and just its
    // rectangle is repainted instead of the whole viewport at each step.
    if (_view && _model->rowCount() > 0) {
      const QModelIndex last = _model->index(_model->rowCount() - 1);
      if (_model->kind(last.row()) == NotificationsListModel::Kind::spinner) _view->viewport()->update(_view->visualRect(last));
    }
  });

  // These signals also drive the spinner animation: when loadingMore changes, the model adds or
  // removes its spinner row, and that leads to _syncState.
  connect(_model, &QAbstractItemModel::modelReset, this, &NotificationsList::_syncState);
  connect(_model, &QAbstractItemModel::rowsInserted, this, &NotificationsList::_syncState);
  connect(_model, &QAbstractItemModel::rowsRemoved, this, &NotificationsList::_syncState);
  // The empty view's texts depend on the filter, so they are refreshed here even if the list is
  // empty before and after the switch.
  connect(&controller, &NotificationsController::filterChanged, this, [this](NotificationsFilter filter) {
    _tabs->setParameters(kNlistTabs, int(filter));
    _syncState();
  });

  if (ThemeService* theme = ThemeService::to()) {
    connect(theme, &ThemeService::themeChanged, this, [this] { _applyTheme(true); });
  }
  // The tabs were just made in the current colours, so they are not made again; there is no view
  // yet either, and the view's part of the method is skipped.
  _applyTheme(false);
  _makeView(false);
  _syncState();
}

// Reads the selected tab from the controller, so a bar made again after a theme change keeps the
// selection. A tap does not touch the list directly: it sets the controller's filter, and
// filterChanged updates the bar and the empty view.
CategoryTabBar* NotificationsList::_makeTabs() {
  CategoryTabBar::Options tabOptions;
  tabOptions.indicatorColor = ColorsConfig::dynamicPrimary();
  tabOptions.selectedColor = ColorsConfig::dynamicPrimary();
  tabOptions.unselectedColor = ColorsConfig::dynamicTextSecondary();
  tabOptions.dividerColor = ColorsConfig::dynamicBorder();
  auto* tabs = new CategoryTabBar(kNlistTabs, int(_controller.filter()), tabOptions, [this](int index) {
    // Keeps an index outside the labels from being cast to a filter that does not exist.
    if (index < 0 || index >= kNlistTabs.size()) return;
    runDetached(_controller.setFilter(NotificationsFilter(index)), QStringLiteral("switching the notifications tab"));
  });
  tabs->setObjectName(QStringLiteral("notifications_tabs"));
  return tabs;
}

// The tab bar takes its colours when made, so a theme change makes it again.
void NotificationsList::_applyTheme(bool remakeTabs) {
  // The tabs are replaced only while they are the first item of the layout, the place the
  // constructor gives them.
  if (auto* layout = static_cast<QVBoxLayout*>(this->layout()); remakeTabs && layout && layout->indexOf(_tabs) == 0) {
    CategoryTabBar* tabs = _makeTabs();
    layout->replaceWidget(_tabs, tabs);
    _tabs->deleteLater();
    _tabs = tabs;
  }
  _emptyBell->setPixmap(AppIcons::pixmap(AppIcon::notificationsNone, 44,
                                         ColorsConfig::withAlpha(ColorsConfig::dynamicTextSecondary(), 0.55),
                                         devicePixelRatioF()));
  _emptyText->setStyleSheet(QStringLiteral("color: %1;").arg(ColorsConfig::dynamicTextSecondary().name()));
  _emptyTitle->setStyleSheet(QStringLiteral("color: %1;").arg(ColorsConfig::dynamicTextPrimary().name()));
  _delegate->forget();
  // The background holds the danger colour as it was when set, so it is set again for the new
  // theme with the same values as in _makeView. On the constructor's call _view is null and the
  // cast gives null.
  if (auto* swipeView = qobject_cast<SwipeRemoveListView*>(_view.data())) {
    swipeView->setSwipeBackground({StatusPalette::foreground(StatusTone::danger), AppIcon::deleteBin, {}, {}, 0});
  }
  if (_view) _view->viewport()->update();
}

// Placeholder rows count as rows, so the empty view appears only when there are no notices and the
// first page is not loading.
NotificationsList::Shown NotificationsList::shown() const {
  return _model->rowCount() == 0 ? Shown::empty : Shown::rows;
}

// Builds the list view for the mode, and does nothing if a view of that mode exists. The first
// call builds even though _swipe is already false, because _view is still null.
void NotificationsList::_makeView(bool swipe) {
  if (_view && _swipe == swipe) return;
  // Deleting the view clears the QPointer and takes the view out of the holder's layout. Model and
  // delegate belong to this widget, not to the view, and are handed to the next one.
  delete _view;
  // The pull belongs to the view just deleted, so pullToRefresh() must not go on returning it.
  _pull = nullptr;
  _swipe = swipe;
  QListView* view;
  if (swipe) {
    auto* swipeView = new SwipeRemoveListView(_holder);
    // The danger colour with the white bin at the end, no label.
    swipeView->setSwipeBackground({StatusPalette::foreground(StatusTone::danger), AppIcon::deleteBin, {}, {}, 0});
    connect(swipeView, &SwipeRemoveListView::rowTapped, this, &NotificationsList::_open);
    connect(swipeView, &SwipeRemoveListView::removeRequested, this, [this](int row) {
      const AppNotification* notice = _model->notice(row);
      if (!notice) return;
      runDetached(_controller.remove(*notice), QStringLiteral("deleting a notification"));
    });
    view = swipeView;
  } else {
    view = new QListView(_holder);
    connect(view, &QListView::clicked, this, [this](const QModelIndex& index) { _open(index.row()); });
  }
  view->setObjectName(QStringLiteral("notifications_list"));
  view->setAccessibleName(QStringLiteral("Notifications"));
  view->setMaximumWidth(maxListWidth);
  // The swipe list reads its own keys (Enter taps, Delete removes).
  kit::PaintedListOptions options{.tracksMouse = true, .hover = true};
  if (!swipe) options.keys = kit::PaintedListKeys{.radius = 0};
  kit::setUpPaintedList(view, options);
  view->setModel(_model);
  view->setItemDelegate(_delegate);
  // Rows differ in height (a day header has 34 px, a notice depends on its lines). With uniform
  // sizes the view would apply one row's height to all.
  view->setUniformItemSizes(false);
  // The `entered` signal needs mouse tracking, which the options above ask for. The hand cursor is
  // shown over notices, the arrow over headers, placeholders and the spinner.
  connect(view, &QListView::entered, this, [this](const QModelIndex& index) {
    if (!_view) return;
    _view->viewport()->setCursor(_model->notice(index.row()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
  });
  connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, &NotificationsList::_checkLoadMore);
  // New rows or a resized view can change the range while the scroll position stays where it is,
  // so the value alone would miss that the end has come near.
  connect(view->verticalScrollBar(), &QScrollBar::rangeChanged, this, &NotificationsList::_checkLoadMore);
  _pull = new PullToRefresh(view, PullToRefresh::calling(&_controller, [](NotificationsController* c) { return c->load(); }),
                            QStringLiteral("reloading the notifications"));
  auto* holderLayout = static_cast<QHBoxLayout*>(_holder->layout());
  holderLayout->insertWidget(0, view, 1);
  // The spacer takes the width beyond the view's maximum: in a holder of 1500 px the list gets
  // 1200 and 300 stay free beside it. It is added once; when a view is replaced the spacer is
  // still there, the count is 2 and no second one follows.
  if (holderLayout->count() == 1) holderLayout->addStretch(0);
  // Set last: signals sent while the new view is being set up find _view null, and _checkLoadMore
  // returns early.
  _view = view;
  // The filter belongs to this one viewport, so each new view needs it installed again.
  view->viewport()->installEventFilter(this);
}

// The full view gets dense rows and a plain list, a narrower one roomier rows and the swipe list.
// An empty size decides nothing and leaves the mode as it is until the next resize or show.
void NotificationsList::_syncMode() {
  const QSizeF size = AppLayout::viewSize(this);
  if (size.isEmpty()) return;
  const bool full = AppLayout::isFullView(size);
  if (_delegate->isDense() != full) {
    _delegate->setDense(full);
    // A change of density changes the row heights, which the view has stored from its last layout.
    if (_view) _view->doItemsLayout();
  }
  _makeView(!full);
  _syncState();
}

// Can be called at any time and as often as needed: it derives visibility, texts and animation
// from the model and the controller alone.
void NotificationsList::_syncState() {
  const bool empty = shown() == Shown::empty;
  if (empty) {
    const NlistEmptyTexts texts = nlistEmptyTexts(_controller.filter());
    _emptyTitle->setText(texts.title);
    _emptyText->setText(texts.text);
  }
  _empty->setVisible(empty);
  _holder->setVisible(!empty);
  const bool spinning = _controller.loadingMore();
  if (spinning && _spin->state() != QAbstractAnimation::Running) _spin->start();
  if (!spinning) _spin->stop();
}

// Runs on each scroll step, so the tests for loading keep one approach to the end from asking for
// several pages. The test for an empty list is needed besides shown(), because placeholder rows
// count as rows too.
void NotificationsList::_checkLoadMore() {
  if (!_view || shown() != Shown::rows || _controller.notifications().isEmpty()) return;
  if (_controller.loading() || _controller.loadingMore() || !_controller.hasMore()) return;
  const QScrollBar* bar = _view->verticalScrollBar();
  // With a maximum of 1000 and a distance of 240 the next page is asked for from 760 on. A list
  // too short to scroll has value and maximum 0, and 0 >= -240 asks at once, so pages keep coming
  // until the view is filled or there are no more.
  if (bar->value() >= bar->maximum() - loadMoreDistance) {
    runDetached(_controller.loadMore(), QStringLiteral("loading more notifications"));
  }
}

void NotificationsList::_open(int row) {
  const AppNotification* notice = _model->notice(row);
  if (!notice || !_onOpen) return;
  // The pointer leads into the controller's list, which the callback may cause to change, for
  // example by a reload; the copy stays valid through the whole call.
  const AppNotification copy = *notice;
  _onOpen(copy);
}

bool NotificationsList::eventFilter(QObject* watched, QEvent* event) {
  // The rows' heights follow the width: a viewport that only got narrower or wider (a scroll bar
  // came or went) needs them laid out again, which the list view does only for a new height.
  if (_view && watched == _view->viewport() && event->type() == QEvent::Resize) {
    const auto* resize = static_cast<QResizeEvent*>(event);
    // A change of height alone leaves the line breaks as they are and needs no new layout.
    if (resize->oldSize().width() != resize->size().width()) {
      // Holds the view that was resized, not whichever one _view names later: _makeView may delete
      // it before the queued call runs, and then the pointer is null.
      QPointer<QListView> view = _view;
      // The filter sees the event before the view has handled it, so the layout is queued until
      // the resize is done.
      QMetaObject::invokeMethod(
          this,
          [view] {
            if (view) view->doItemsLayout();
          },
          Qt::QueuedConnection);
    }
  }
  // The event is passed on, so the view still handles its own resize.
  return QWidget::eventFilter(watched, event);
}

void NotificationsList::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _syncMode();
}

// The mode is worked out again on show, since _syncMode may have found an empty size before.
void NotificationsList::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  _syncMode();
}

}  // namespace tavoro
