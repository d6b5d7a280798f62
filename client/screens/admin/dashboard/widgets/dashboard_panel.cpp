/*
 * Shows a dashboard panel, in a right sidebar on full and mid layouts and in a draggable bottom
 * sheet otherwise, and runs the states of its content. DashboardPanelBody stacks a skeleton, a
 * rows page (or a statement), an empty page and an error page. The skeleton's first paint starts
 * the load; from then on the controller's changed signal leads to _apply(), which picks the state,
 * and _show(), which switches the page and announces it. The rows model asks the body about its
 * rows through callbacks, and one delegate paints both skeleton and loaded rows. The sheet listens
 * to stateChanged to know which area a drag should scroll.
 */
#include "screens/admin/dashboard/widgets/dashboard_panel.h"

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/layout/app_layout.h"
#include "screens/admin/dashboard/dashboard_rules.h"
#include "screens/admin/dashboard/widgets/dashboard_cards.h"
#include "shared/helpers/format_helper.h"
#include "widgets/mobile/sheets/app_draggable_sheet.h"
#include "widgets/shared/detail/details_states.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/lists/painted_list_view.h"
#include "widgets/shared/overlay_route.h"
#include "widgets/shared/scroll/pull_to_refresh.h"
#include "widgets/shared/sidebar/app_right_sidebar.h"
#include "widgets/shared/skeleton_placeholder.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tavoro {

namespace dashboard {
// Only a count of exactly 1 takes the singular, so zero reads "0 transactions".
QString transactionsText(qint64 count) {
  return count == 1 ? QStringLiteral("1 transaction") : QStringLiteral("%1 transactions").arg(count);
}
}  // namespace dashboard

namespace {

// An area whose content is always one pixel taller than its viewport, so a pull still reaches
// the pull-to-refresh (the error state's area; the empty state has the kit's own).
class AlwaysScrollableArea : public QScrollArea {
 public:
  explicit AlwaysScrollableArea(QWidget* parent) : QScrollArea(parent) {}

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QScrollArea::resizeEvent(event);
    // In a viewport 400 px high the content is at least 401 px, which gives a scroll range of one
    // pixel. The area has no content until a load has failed, hence the null check.
    if (widget()) widget()->setMinimumHeight(viewport()->height() + 1);
  }
};

DashboardText* summaryText(QWidget* parent, const QString& name) {
  auto* label = new DashboardText(QString(), parent);
  label->setObjectName(name);
  QFont font = QApplication::font();
  font.setPixelSize(13);
  label->setFont(font);
  return label;
}

// The colour in a part is a function, not a value: it is called here and again on a theme change,
// so it yields the current theme's colour.
void showSummaryText(DashboardText* label, const DashboardPanelBody::SummaryText& part) {
  QFont font = label->font();
  font.setWeight(part.weight);
  label->setFont(font);
  label->setTextColor(part.color());
  label->setText(part.text);
}

// The summary block: a bottom border under the count and the amount.
class SummaryBlock : public QWidget {
 public:
  explicit SummaryBlock(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("dashboard_panel_summary")); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(QRect(0, height() - 1, width(), 1), ColorsConfig::dynamicBorder());
  }
};

QListView* paintedList(QWidget* parent, const QString& name, bool scrolls) {
  auto* view = new QListView(parent);
  view->setObjectName(name);
  // The rows' list takes the keyboard where its rows drill in (Enter as a click); the skeleton
  // does not.
  kit::PaintedListOptions options{.verticalScrollBar = scrolls, .tracksMouse = scrolls, .hover = false,
                                  .focus = Qt::NoFocus};
  if (scrolls) options.keys = kit::PaintedListKeys{.radius = 8};
  kit::setUpPaintedList(view, options);
  return view;
}

}  // namespace

// ---- rows model --------------------------------------------------------------------------------

DashboardPanelRowsModel::DashboardPanelRowsModel(QString idPrefix, bool skeleton, QObject* parent)
    : QAbstractListModel(parent), _prefix(std::move(idPrefix)), _skeleton(skeleton) {}

// The reset makes the view drop what it knew of the old rows. A negative count becomes 0, and
// either callback may be empty, as data() tests both before calling them.
void DashboardPanelRowsModel::setRows(int count, std::function<bool(int)> isDrill, std::function<QString(int)> text) {
  beginResetModel();
  _count = std::max(0, count);
  _isDrill = std::move(isDrill);
  _text = std::move(text);
  endResetModel();
}

// The list is flat: a valid parent is a row, and rows have no children.
int DashboardPanelRowsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : _count; }

QVariant DashboardPanelRowsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= _count) return {};
  const int row = index.row();
  switch (role) {
    case ListRoles::automationId:
      return QStringLiteral("%1_row_%2").arg(_prefix).arg(row);
    case Qt::AccessibleTextRole:
      // Skeleton rows are read out as "Loading", so the sample's made-up values do not reach a
      // screen reader.
      return _skeleton ? QStringLiteral("Loading") : _text ? _text(row) : QString();
    case dashboard::kPanelRowDrillRole:
      // The tests run in this order so that a skeleton row, or a model without a callback, answers
      // false without a call.
      return !_skeleton && _isDrill && _isDrill(row);
    case dashboard::kPanelRowSkeletonRole:
      return _skeleton;
    default:
      return {};
  }
}

Qt::ItemFlags DashboardPanelRowsModel::flags(const QModelIndex& index) const {
  // A row that opens nothing takes no clicks.
  if (!index.isValid() || !data(index, dashboard::kPanelRowDrillRole).toBool()) return Qt::NoItemFlags;
  // Enabled but not selectable, so opening a row leaves no selection behind.
  return Qt::ItemIsEnabled;
}

QHash<int, QByteArray> DashboardPanelRowsModel::roleNames() const {
  return {{ListRoles::automationId, "automationId"},
          {dashboard::kPanelRowDrillRole, "drill"},
          {dashboard::kPanelRowSkeletonRole, "skeleton"}};
}

// ---- row delegate ------------------------------------------------------------------------------

DashboardPanelRowDelegate::DashboardPanelRowDelegate(int rowHeight, SkeletonShimmer* shimmer, QObject* parent)
    : QStyledItemDelegate(parent), _rowHeight(rowHeight), _shimmer(shimmer) {}

QSize DashboardPanelRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  // The height is the same for each row; the width is whatever the view offers.
  return {option.rect.width(), _rowHeight};
}

void DashboardPanelRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const {
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  const QRect rect = option.rect;
  const bool skeleton = index.data(dashboard::kPanelRowSkeletonRole).toBool();
  if (skeleton) {
    // paintRow serves both looks. Given a list, it is there to collect the shapes that paintBones
    // then draws; given null, it paints the real row. A change to a row's geometry there therefore
    // reaches its skeleton too.
    QList<QRectF> bones;
    paintRow(*painter, rect, index.row(), &bones);
    // The sweep spans the whole view rather than one row, so the shimmer crosses the rows as a
    // single band.
    const QRectF sweep = option.widget ? QRectF(option.widget->rect()) : QRectF(rect);
    skeleton::paintBones(*painter, bones, _shimmer ? _shimmer->phase() : 0, sweep, kit::isDark());
  } else {
    paintRow(*painter, rect, index.row(), nullptr);
  }
  // The divider separates rows, so the last has none: with three rows, lines appear under rows 0
  // and 1. It is inset by 16 px on both sides.
  if (index.row() + 1 < index.model()->rowCount()) {
    painter->fillRect(QRect(rect.left() + 16, rect.bottom(), rect.width() - 32, 1), ColorsConfig::dynamicBorder());
  }
  painter->restore();
}

void DashboardPanelRowDelegate::paintChevron(QPainter& painter, const QRect& rect, bool visible) {
  if (!visible) return;
  // The pixmap is made for the device's pixel ratio to stay sharp on dense screens.
  const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1;
  const QPixmap pixmap = AppIcons::pixmap(AppIcon::chevronRight, kChevronWidth, ColorsConfig::dynamicTextSecondary(),
                                          ratio);
  // QRect::right() is the last pixel inside the rect, hence the + 1: with a last pixel of 299 and
  // a chevron 20 px wide, drawing starts at 280 and ends on 299.
  painter.drawPixmap(QPoint(rect.right() - kChevronWidth + 1, rect.center().y() - kChevronWidth / 2), pixmap);
}

// Draws the full track first and the filled part over it. share is a fraction that has to stay at
// most 1, since the fill is not capped to the track: 0.25 on a 120 px bar fills 30 px. Zero or
// less leaves the bare track.
void DashboardPanelRowDelegate::paintShareBar(QPainter& painter, const QRect& bar, double share, const QColor& fill) {
  const qreal radius = bar.height() / 2.0;
  painter.setPen(Qt::NoPen);
  painter.setBrush(ColorsConfig::dynamicBorder());
  painter.drawRoundedRect(QRectF(bar), radius, radius);
  if (share <= 0) return;
  painter.setBrush(fill);
  painter.drawRoundedRect(QRectF(bar.left(), bar.top(), bar.width() * share, bar.height()), radius, radius);
}

int DashboardPanelRowDelegate::sharedColumnWidth(const DashboardPanelBody* body,
                                                 const std::function<int(int row)>& widthOf) const {
  // Gives the widest of the rows' widths, so a column lines up down the list: widths of 42, 57 and
  // 50 give 57. Measuring each row on each paint would be costly, so the result is kept in _column
  // until the load count, the loading flag or the row count changes. widthOf is not part of that
  // key, so a delegate has to pass the same measure each time.
  const DashboardPanelControllerBase* controller = body->controller();
  const int rows = body->rowsModel()->rowCount();
  const ColumnMeasure key{controller->loadCount(), controller->isLoading(), rows, 0};
  if (key.loads != _column.loads || key.loading != _column.loading || key.rows != _column.rows) {
    // The key's width is 0, so the previous load's maximum does not carry over into the new one.
    _column = key;
    for (int row = 0; row < rows; ++row) _column.width = std::max(_column.width, widthOf(row));
  }
  return _column.width;
}

// ---- body --------------------------------------------------------------------------------------

DashboardPanelBody::DashboardPanelBody(DashboardPanelControllerBase* controller, Setup setup, QWidget* parent)
    : QWidget(parent), _controller(controller), _setup(std::move(setup)) {
  setObjectName(_setup.idPrefix + QStringLiteral("_body"));
  // The body owns the controller from here on, so the two end together.
  _controller->setParent(this);
  _shimmer = new SkeletonShimmer(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  _stack = new QStackedWidget(this);
  column->addWidget(_stack);

  // Loading: the panel's own rows from its sample, not scrollable and taking no input.
  _skeleton = paintedList(_stack, _setup.idPrefix + QStringLiteral("_skeleton"), false);
  _skeleton->setAttribute(Qt::WA_TransparentForMouseEvents);
  _skeletonModel = new DashboardPanelRowsModel(_setup.idPrefix, true, _skeleton);
  _skeletonModel->setRows(_setup.skeletonRows);
  _skeleton->setModel(_skeletonModel);
  // The filter waits for the skeleton's first paint, which starts the load.
  _skeleton->viewport()->installEventFilter(this);
  _stack->addWidget(_skeleton);
  connect(_shimmer, &SkeletonShimmer::phaseChanged, _skeleton->viewport(), qOverload<>(&QWidget::update));

  // Rows: the summary block over the list.
  _rowsPage = new QWidget(_stack);
  auto* rowsColumn = new QVBoxLayout(_rowsPage);
  rowsColumn->setContentsMargins(0, 0, 0, 0);
  rowsColumn->setSpacing(0);
  auto* summary = new SummaryBlock(_rowsPage);
  auto* summaryRow = new QHBoxLayout(summary);
  summaryRow->setContentsMargins(16, 12, 16, 12);
  summaryRow->setSpacing(12);
  _summaryCount = summaryText(summary, QStringLiteral("dashboard_panel_summary_count"));
  _summaryAmount = summaryText(summary, QStringLiteral("dashboard_panel_summary_amount"));
  _summaryAmount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // The count takes the spare width and the amount keeps its own size at the right edge.
  summaryRow->addWidget(_summaryCount, 1);
  summaryRow->addWidget(_summaryAmount);
  rowsColumn->addWidget(summary);
  _list = paintedList(_rowsPage, _setup.idPrefix + QStringLiteral("_list"), true);
  _model = new DashboardPanelRowsModel(_setup.idPrefix, false, _list);
  _list->setModel(_model);
  rowsColumn->addWidget(_list, 1);
  _stack->addWidget(_rowsPage);
  // The hand cursor follows the row under the pointer (see eventFilter).
  _list->viewport()->installEventFilter(this);
  connect(_list, &QListView::clicked, this, [this](const QModelIndex& index) {
    // The role is asked again at the click, so a row that opens nothing is also ignored under a
    // model set through useListModel().
    if (index.data(dashboard::kPanelRowDrillRole).toBool()) openRow(index.row());
  });

  // One load function serves the pulls of the list, the empty page and the error page. Each page
  // scrolls in its own area and so needs a pull of its own.
  auto load = PullToRefresh::calling(this, [](DashboardPanelBody* body) { return body->_load(); });
  const QString what = QStringLiteral("reloading the dashboard panel");
  _listPull = new PullToRefresh(_list, load, what);

  // The cast relies on the empty list being a scroll area; scrollArea() makes the same assumption
  // about _emptyPage.
  auto* emptyArea = static_cast<QAbstractScrollArea*>(
      detailsCenteredEmptyList(_setup.emptyText, ColorsConfig::dynamicTextSecondary(), _stack));
  _emptyPage = emptyArea;
  _emptyPull = new PullToRefresh(emptyArea, load, what);
  _stack->addWidget(_emptyPage);

  auto* errorArea = new AlwaysScrollableArea(_stack);
  errorArea->setObjectName(_setup.idPrefix + QStringLiteral("_error"));
  errorArea->setFrameShape(QFrame::NoFrame);
  errorArea->setWidgetResizable(true);
  errorArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The one pixel of range exists for the pull alone, so no scroll bar should show for it.
  errorArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _errorScroll = errorArea;
  _errorPage = errorArea;
  _errorPull = new PullToRefresh(errorArea, load, what);
  _stack->addWidget(_errorPage);

  connect(_controller, &DashboardPanelControllerBase::changed, this, &DashboardPanelBody::_apply);
  // The painted rows read the theme's colours as they paint; the message labels keep theirs.
  kit::onThemeChange(this, [this] {
    const QString style = QStringLiteral("QLabel { color: %1; background: transparent; }")
                              .arg(cssColor(ColorsConfig::dynamicTextSecondary()));
    // The labels are looked up at each theme change because the error page's content is rebuilt
    // for each failure, and a stored pointer would go stale.
    for (QWidget* page : {_emptyPage, _errorPage}) {
      for (QLabel* label : page->findChildren<QLabel*>(QStringLiteral("details_message"))) label->setStyleSheet(style);
    }
    _skeleton->viewport()->update();
    _list->viewport()->update();
    _summaryCount->setTextColor(_left.color());
    _summaryAmount->setTextColor(_right.color());
  });
}

// Completes a body made of painted rows. Both lists share one delegate, so skeleton and rows have
// the same geometry. Ending in the loading state puts the skeleton up, and its first paint starts
// the load.
void DashboardPanelBody::finishSetup(DashboardPanelRowDelegate* delegate) {
  delegate->setParent(this);
  _skeleton->setItemDelegate(delegate);
  _list->setItemDelegate(delegate);
  _show(State::loading);
}

// Completes a body that shows a statement instead of the painted list. Once _statement is set,
// _show(), scrollArea(), pullToRefresh() and _apply() use it in place of the rows page. The filter
// sits on the skeleton widget itself, because its paint is what eventFilter waits for here.
void DashboardPanelBody::finishStatementSetup(QWidget* skeleton, QAbstractScrollArea* statement) {
  _statementSkeleton = skeleton;
  _statement = statement;
  _stack->addWidget(skeleton);
  _stack->addWidget(statement);
  skeleton->installEventFilter(this);
  _statementPull = new PullToRefresh(statement, PullToRefresh::calling(this, [](DashboardPanelBody* body) {
                                       return body->_load();
                                     }),
                                     QStringLiteral("reloading the dashboard panel"));
  _show(State::loading);
}

// The area the user can scroll in the current state. It is null while loading, so callers have to
// accept null.
QAbstractScrollArea* DashboardPanelBody::scrollArea() const {
  switch (_state) {
    case State::rows:
      if (_statement) return _statement;
      return _list;
    case State::empty:
      return static_cast<QAbstractScrollArea*>(_emptyPage);
    case State::error:
      return _errorScroll;
    case State::loading:
      break;
  }
  return nullptr;
}

PullToRefresh* DashboardPanelBody::pullToRefresh() const {
  switch (_state) {
    case State::rows:
      if (_statementPull) return _statementPull;
      return _listPull;
    case State::empty:
      return _emptyPull;
    case State::error:
      return _errorPull;
    case State::loading:
      break;
  }
  return nullptr;
}


// With another model in place _apply() no longer fills the rows or sets the list's focus policy;
// whoever sets the model has to look after both.
void DashboardPanelBody::useListModel(QAbstractItemModel* model) { _list->setModel(model); }

// The labels keep the last loaded texts, so outside the rows state an empty string is returned
// instead of stale figures.
QString DashboardPanelBody::summaryCountText() const { return _state == State::rows ? _summaryCount->text() : QString(); }
QString DashboardPanelBody::summaryAmountText() const {
  return _state == State::rows ? _summaryAmount->text() : QString();
}

bool DashboardPanelBody::eventFilter(QObject* watched, QEvent* event) {
  // The first frame shows the skeleton; the load starts once it is painted.
  if (!_firstPaintSeen && (watched == _skeleton->viewport() || (watched && watched == _statementSkeleton)) &&
      event->type() == QEvent::Paint) {
    // Set before the load is queued, so later paints do not start another one.
    _firstPaintSeen = true;
    // The zero timer lets the current paint finish first. With the body as its context, the call
    // is dropped if the body is destroyed before it fires.
    QTimer::singleShot(0, this, [this] { runDetached(_load(), QStringLiteral("loading the dashboard panel")); });
  }
  // The filter is already on the skeleton before _list is created, hence the null test. Leave is
  // treated as a move to an invalid index, whose drill role reads false and so restores the arrow.
  if (_list && watched == _list->viewport() && (event->type() == QEvent::MouseMove || event->type() == QEvent::Leave)) {
    const QModelIndex index = event->type() == QEvent::MouseMove
                                  ? _list->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint())
                                  : QModelIndex();
    // An arrow, not the inherited cursor: the side panel's route shows a hand over its barrier.
    _list->viewport()->setCursor(index.data(dashboard::kPanelRowDrillRole).toBool() ? Qt::PointingHandCursor
                                                                                     : Qt::ArrowCursor);
  }
  // The filter only observes: the event goes on to the view as usual.
  return QWidget::eventFilter(watched, event);
}

// The request runs for the body: its toasts only while the body lives, and the controller (a
// child of the body) keeps nothing once the body has gone.
QCoro::Task<void> DashboardPanelBody::_load() { return _controller->load(QPointer<QObject>(this)); }

DashboardPanelBody::SummaryText DashboardPanelBody::summaryLeft() const {
  return {summaryCount(), QFont::Normal, &ColorsConfig::dynamicTextSecondary};
}

DashboardPanelBody::SummaryText DashboardPanelBody::summaryRight() const {
  return {FormatHelper::currency(summaryAmount()), QFont::Bold, &ColorsConfig::dynamicTextPrimary};
}

void DashboardPanelBody::_apply() {
  // Loading is tested first, so a retry shows the skeleton rather than the previous error. Any
  // reload goes through the skeleton in the same way, not just the first load.
  if (_controller->isLoading()) {
    _show(State::loading);
    return;
  }
  // The error is tested before the row count, so a failed reload shows its failure even if the
  // body still has rows to count.
  if (const auto& error = _controller->error()) {
    // The area drops the previous failure's content.
    auto* content = new QWidget();
    auto* column = new QVBoxLayout(content);
    column->addStretch(1);
    // The retry holds a guarded pointer, so a call that comes after the body has gone does
    // nothing.
    column->addWidget(detailsErrorState(*error, ColorsConfig::dynamicTextSecondary(), [self = QPointer(this)] {
      if (self) runDetached(self->_load(), QStringLiteral("retrying the dashboard panel"));
    }));
    column->addStretch(1);
    kit::setSeeThroughContent(static_cast<QScrollArea*>(_errorScroll), content);
    // The area sets this minimum when it is resized, but this content arrives afterwards, so the
    // extra pixel has to be set here as well.
    content->setMinimumHeight(_errorScroll->viewport()->height() + 1);
    _show(State::error);
    return;
  }
  const int count = loadedRowCount();
  if (count == 0) {
    // Clears the previous load's rows, so none stay in the model behind the empty page.
    _model->setRows(0);
    _show(State::empty);
    return;
  }
  // A statement draws its own content, so the summary and the rows model are left untouched.
  if (_statement) {
    refreshStatement();
    _show(State::rows);
    return;
  }
  // Both parts are kept, because the theme handler needs their colour functions again later.
  _left = summaryLeft();
  _right = summaryRight();
  showSummaryText(_summaryCount, _left);
  showSummaryText(_summaryAmount, _right);
  if (_list->model() == _model) {
    // The model stores no row data: it calls back into the body for each row it is asked about. It
    // therefore has to be reset after each load, even if the count stays the same.
    _model->setRows(count, [this](int row) { return isDrillRow(row); }, [this](int row) { return rowText(row); });
    // Tab stops at the rows only where one of them opens something (Enter drills in).
    bool drills = false;
    for (int row = 0; row < count && !drills; ++row) drills = isDrillRow(row);
    _list->setFocusPolicy(drills ? Qt::StrongFocus : Qt::NoFocus);
  }
  _show(State::rows);
}

// Switches the page, runs the shimmer only while the skeleton shows, and then tells listeners. A
// statement body uses its own skeleton and its own page for the rows state.
void DashboardPanelBody::_show(State state) {
  QWidget* page = _skeleton;
  switch (state) {
    case State::loading:
      page = _statementSkeleton ? _statementSkeleton : _skeleton;
      break;
    case State::rows:
      page = _statement ? static_cast<QWidget*>(_statement) : _rowsPage;
      break;
    case State::empty:
      page = _emptyPage;
      break;
    case State::error:
      page = _errorPage;
      break;
  }
  _stack->setCurrentWidget(page);
  if (state == State::loading) {
    _shimmer->start();
  } else {
    _shimmer->stop();
  }
  const bool changed = state != _state;
  // Stored before the signal goes out, because listeners call scrollArea(), which reads _state.
  // Repeating the same state emits nothing.
  _state = state;
  if (changed) emit stateChanged(state);
}

// ---- phone sheet -------------------------------------------------------------------------------

namespace {

// The centred grab bar above the header.
class SheetHandle : public QWidget {
 public:
  explicit SheetHandle(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("dashboard_panel_handle"));
    setFixedHeight(20);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ColorsConfig::dynamicBorder());
    // A bar 40 px wide and 4 px high, centred: in a sheet 360 px wide it runs from 160 to 200,
    // with 8 px free above and below it in the 20 px handle.
    const QRectF bar(width() / 2.0 - 20, 8, 40, 4);
    painter.drawRoundedRect(bar, 2, 2);
  }
};

}  // namespace

DashboardPanelSheet::DashboardPanelSheet(const QString& title, const std::optional<QString>& subtitle,
                                         DashboardPanelBody* body, SheetController* controller,
                                         QWidget* parent)
    : QWidget(parent), _body(body), _controller(controller) {
  // The content takes ownership of the controller, which therefore stays valid for as long as
  // _onDrag can be called.
  _controller->setParent(this);
  setObjectName(QStringLiteral("dashboard_panel_sheet"));
  setAttribute(Qt::WA_TranslucentBackground);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  _spacer = new QWidget(this);
  _spacer->setObjectName(QStringLiteral("dashboard_panel_top_spacer"));
  _spacer->setFixedHeight(dashboard::kPanelExpandedTopSpace);
  // Takes up no room until _onDrag finds the sheet expanded; it then pushes the handle and header
  // down.
  _spacer->setVisible(false);
  column->addWidget(_spacer);
  column->addWidget(new SheetHandle(this));

  auto* header = new QHBoxLayout();
  header->setContentsMargins(16, 0, 8, 8);
  header->setSpacing(8);
  auto* titles = new QVBoxLayout();
  titles->setSpacing(2);
  _title = new QLabel(title, this);
  _title->setObjectName(QStringLiteral("dashboard_panel_title"));
  QFont titleFont = QApplication::font();
  titleFont.setPixelSize(16);
  titleFont.setWeight(QFont::Bold);
  _title->setFont(titleFont);
  titles->addWidget(_title);
  // Without a subtitle _subtitle stays null, and applyTheme below tests for that.
  if (subtitle) {
    _subtitle = new QLabel(*subtitle, this);
    _subtitle->setObjectName(QStringLiteral("dashboard_panel_subtitle"));
    QFont subFont = QApplication::font();
    subFont.setPixelSize(12);
    _subtitle->setFont(subFont);
    titles->addWidget(_subtitle);
  }
  header->addLayout(titles, 1);
  auto* close = new QToolButton(this);
  close->setObjectName(QStringLiteral("dashboard_panel_close"));
  close->setToolTip(QStringLiteral("Close"));
  close->setAccessibleName(QStringLiteral("Close"));
  close->setAutoRaise(true);
  close->setCursor(Qt::PointingHandCursor);
  close->setIconSize(QSize(20, 20));
  header->addWidget(close, 0, Qt::AlignTop);
  connect(close, &QToolButton::clicked, this, [this] { closeRouteOf(this); });
  column->addLayout(header);
  body->setParent(this);
  column->addWidget(body, 1);

  // Style sheets and the icon hold fixed colours, so they are written once now and again at each
  // theme change.
  auto applyTheme = [this, close] {
    _title->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(cssColor(ColorsConfig::dynamicTextPrimary())));
    if (_subtitle) {
      _subtitle->setStyleSheet(
          QStringLiteral("QLabel { color: %1; }").arg(cssColor(ColorsConfig::dynamicTextSecondary())));
    }
    close->setIcon(AppIcons::icon(AppIcon::close, ColorsConfig::dynamicTextSecondary()));
    update();
  };
  applyTheme();
  kit::onThemeChange(this, applyTheme);
  connect(_controller, &SheetController::sizeChanged, this, &DashboardPanelSheet::_onDrag);
}

void DashboardPanelSheet::_onDrag(double size) {
  // Sizes reported while the controller is not attached to a sheet are ignored; otherwise one
  // could count as a drag down to the minimum.
  if (!_controller->isAttached()) return;
  // Brought down to its minimum, the sheet closes.
  if (size <= dashboard::kPanelSheetMinSize + 1e-9) {
    // A drag can report the minimum several times. Once closeRouteOf has returned true, _closing
    // keeps the route from being closed again.
    if (!_closing) _closing = closeRouteOf(this);
    return;
  }
  const bool expanded = dashboard::isSheetExpanded(size);
  // Most drag steps do not cross the threshold, so the spacer and the repaint are touched only
  // when the expanded state flips.
  if (expanded == _expanded) return;
  _expanded = expanded;
  _spacer->setVisible(expanded);
  update();
}

double DashboardPanelSheet::topRadius() const { return _expanded ? 0 : dashboard::kPanelSheetRadius; }

void DashboardPanelSheet::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF r = rect();
  const qreal radius = topRadius();
  QPainterPath path;
  // The outline starts and ends one pixel below the widget, so antialiasing leaves no soft line
  // along the bottom edge. With a radius of 0 both curves shrink to points and the top corners
  // come out square.
  path.moveTo(r.left(), r.bottom() + 1);
  path.lineTo(r.left(), r.top() + radius);
  path.quadTo(r.topLeft(), QPointF(r.left() + radius, r.top()));
  path.lineTo(r.right() - radius, r.top());
  path.quadTo(r.topRight(), QPointF(r.right(), r.top() + radius));
  path.lineTo(r.right(), r.bottom() + 1);
  path.closeSubpath();
  painter.fillPath(path, ColorsConfig::dynamicSurface());
}

// ---- entry -------------------------------------------------------------------------------------

namespace {

// Waits for a task and drops its result.
template <typename T>
QCoro::Task<void> untilDone(QCoro::Task<T> task) {
  // A QCoro task can be moved but not copied, so it is moved into the wait.
  co_await std::move(task);
}

}  // namespace

// Not a coroutine: everything is built before the first wait, and only the wait is handed back.
QCoro::Task<void> showDashboardPanel(QWidget* context, DashboardPanelFrame frame,
                                     std::function<DashboardPanelBody*()> makeBody) {
  // Without a context neither a panel nor a body is built: makeBody is not called.
  if (!context) return untilDone(awaitOverlay(QPointer<OverlayRoute>()));
  // The two forms use different parts of the frame: the sidebar takes the title and icon, the
  // sheet takes the title, subtitle and initial size.
  if (AppLayout::isFullOrMid(AppLayout::viewSize(context))) {
    AppRightSidebarOptions options;
    options.title = frame.title;
    options.icon = frame.icon;
    return untilDone(AppRightSidebar::show<bool>(context, makeBody(), std::move(options)));
  }
  AppDraggableSheetOptions options;
  options.initialSize = frame.initialSheetSize;
  options.minSize = dashboard::kPanelSheetMinSize;
  options.maxSize = 1.0;
  // The content paints the surface and its corners (square once expanded), so the sheet paints
  // none and keeps no room for its own radius.
  options.backgroundColor = QColor(Qt::transparent);
  options.borderRadius = 0;
  // The content keeps the controller: it lives as long as the sheet.
  options.controller = new SheetController();
  // frame and makeBody are captured by reference, so the builder has to run before this function
  // returns. The controller is copied as a pointer: the sheet and its content share the same one.
  options.fillBuilder = [&frame, &makeBody, controller = options.controller](AppDraggableSheet* sheet) -> QWidget* {
    auto* content = new DashboardPanelSheet(frame.title, frame.subtitle, makeBody(), controller, sheet);
    // The shown state's list (or area) is the sheet's body: a drag on it moves the sheet first.
    // While loading there is none; the skeleton takes no input, so a drag there moves the sheet.
    DashboardPanelBody* body = content->body();
    // The sheet is held by a guarded pointer, so a state change arriving after it has gone is
    // ignored.
    auto follow = [guard = QPointer<AppDraggableSheet>(sheet), body] {
      if (guard) guard->setScrollBody(body->scrollArea());
    };
    QObject::connect(body, &DashboardPanelBody::stateChanged, content, follow);
    // The body entered its first state before the connection was made, so the sheet is brought up
    // to date once by hand.
    follow();
    return content;
  };
  auto* sheet = new AppDraggableSheet(std::move(options));
  return untilDone(awaitOverlay(QPointer<OverlayRoute>(AppDraggableSheet::open(context, sheet))));
}

}  // namespace tavoro
