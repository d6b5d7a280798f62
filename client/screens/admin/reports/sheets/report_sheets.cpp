/*
 * Builds the three report sheets and opens each as a side panel or a draggable sheet. A create()
 * makes the list controller, its model and its row delegate around a bare holder object, packs
 * them into a Setup, and the view then takes them over as its children. Loads go from the view
 * through Setup::reload to the list; the model's signals come back to sync(), which picks the
 * visible page of the stack, the subtitle and the print button's state. The sheet can close during
 * a wait, so the coroutines here look at a QPointer before they touch the view again.
 */
#include "screens/admin/reports/sheets/report_sheets.h"

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/layout/app_layout.h"
#include "screens/admin/reports/sheets/fast_moving_items_print.h"
#include "screens/admin/reports/sheets/items_sold_print.h"
#include "screens/admin/reports/sheets/report_sheet_list_controllers.h"
#include "screens/admin/reports/widgets/fast_moving_row.h"
#include "screens/admin/reports/widgets/sold_category_row.h"
#include "screens/admin/reports/widgets/sold_item_row.h"
#include "shared/helpers/format_helper.h"
#include "shared/lists/paginated_list_model.h"
#include "widgets/mobile/sheets/app_draggable_sheet.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/detail/quick_view_sidebar.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/lists/paged_painted_list_view.h"
#include "widgets/shared/overlay_route.h"
#include "widgets/shared/selection/non_selectable.h"
#include "widgets/shared/sidebar/app_right_sidebar.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace tavoro {

namespace {

// sizeHint() adds these insets and paint() takes them off again, so both must use the same pair. A
// list 360 wide leaves 328 for the row's content, and content 88 high makes a row of 96.
constexpr int kRowInsetX = 16;
constexpr int kRowInsetY = 4;

// The rows of one sheet's list: "<sheet>_row_<i>" and the row's texts for a screen reader.
template <typename Row>
class ReportSheetModel : public PaginatedListModel<Row> {
 public:
  using Text = std::function<QString(const Row&)>;
  ReportSheetModel(PaginatedListController<Row>* list, QObject* context, QString prefix, Text text)
      : PaginatedListModel<Row>(list, context, context), _prefix(std::move(prefix)), _text(std::move(text)) {}

 protected:
  // Named by position, not by content: an id passes to another item when rows are inserted or
  // removed above it.
  QString automationId(const Row&, int row) const override { return _prefix + QStringLiteral("_row_%1").arg(row); }
  QVariant rowData(const Row& item, int, int role) const override {
    // Both roles give the same text. The delegate paints from the item itself and does not ask for
    // it.
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return _text(item);
    return {};
  }

 private:
  QString _prefix;
  Text _text;
};

// Paints a loaded row with the sheet's painter, inset from the list's sides. Each row's height and
// layout (its texts shaped at its first paint) are kept for the list's width and font: a scrolled
// row is painted without laying it out again, and the list's relayout after a page asks only the
// new rows. The painter's colours are read at each paint and follow the theme.
template <typename Row, typename Painter>
class ReportSheetDelegate : public QStyledItemDelegate {
 public:
  using Make = std::function<Painter(const Row&)>;
  using Layout = decltype(std::declval<const Painter&>().layout(0));
  // A few screens of rows; a full set is dropped, and the rows in view are laid out again.
  static constexpr int keptLayouts = 512;

  ReportSheetDelegate(const PaginatedListModel<Row>* model, Make make, QObject* parent)
      : QStyledItemDelegate(parent), _model(model), _make(std::move(make)) {
    // The caches are keyed by row number, so a change that may alter or reorder rows anywhere
    // makes every entry doubtful.
    const auto dropAll = [this] { _dropFrom(0); };
    // With rows 0 to 29 kept and the next page inserted at 30, nothing is dropped; an insert at
    // row 0 drops everything.
    const auto dropFrom = [this](const QModelIndex&, int first) { _dropFrom(first); };
    // Rows appended after the last page keep their places; any other change moves or alters rows.
    connect(model, &QAbstractItemModel::rowsInserted, this, dropFrom);
    // Rows after the removed ones move up, so entries from the first removed row on would describe
    // other items. Those before it still hold.
    connect(model, &QAbstractItemModel::rowsRemoved, this, dropFrom);
    connect(model, &QAbstractItemModel::dataChanged, this, dropAll);
    connect(model, &QAbstractItemModel::rowsMoved, this, dropAll);
    connect(model, &QAbstractItemModel::modelReset, this, dropAll);
    connect(model, &QAbstractItemModel::layoutChanged, this, dropAll);
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const Row* item = _model->itemAt(index.row());
    // A row the model has no item for is left blank; sizeHint() gives it the two vertical insets
    // only, 8 in all.
    if (!item) return;
    const QRect room = option.rect.adjusted(kRowInsetX, kRowInsetY, -kRowInsetX, -kRowInsetY);
    _make(*item).paint(*painter, QPointF(room.topLeft()), _layout(index.row(), *item, qMax(1, room.width())));
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const Row* item = _model->itemAt(index.row());
    // Measuring and painting must arrive at the same inner width. If they differed, _follow()
    // would empty both caches at each switch between the two, and every row would be laid out over
    // and over.
    int width = option.rect.width();
    if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget)) width = view->viewport()->width();
    width = qMax(1, width);
    const int inner = qMax(1, width - 2 * kRowInsetX);
    return {width, (item ? _height(index.row(), *item, inner) : 0) + 2 * kRowInsetY};
  }

 private:
  // Everything kept was laid out for another width or font once either changes.
  void _follow(int width) const {
    // Runs before either cache is read, so an entry that is found fits the current width and font.
    // The starting width of 0 matches no call, since the callers pass at least 1, and so the first
    // call records both values.
    const QFont font = QApplication::font();
    if (width == _width && font == _font) return;
    _layouts.clear();
    _heights.clear();
    _width = width;
    _font = font;
  }
  // The result points into the hash and holds only until the next insert or clear, so a caller
  // must use it at once and not keep it.
  const Layout& _layout(int row, const Row& item, int width) const {
    _follow(width);
    auto kept = _layouts.find(row);
    if (kept == _layouts.end()) {
      // Only the layouts go. The heights stay, so a list of more than 512 rows can still answer
      // sizeHint() for rows it has measured without laying them out again.
      if (_layouts.size() >= keptLayouts) _layouts.clear();
      kept = _layouts.insert(row, _make(item).layout(width));
      // Stored together with the layout, and dropped with it in _dropFrom() and _follow(): a row
      // with a kept layout has a kept height too, though not the other way round.
      _heights.insert(row, kept->height());
    }
    return *kept;
  }
  int _height(int row, const Row& item, int width) const {
    _follow(width);
    const auto kept = _heights.constFind(row);
    // A miss lays the row out through _layout(), which fills both caches, so the paint that
    // follows can reuse the work.
    return kept != _heights.cend() ? *kept : _layout(row, item, width).height();
  }
  void _dropFrom(int first) {
    // A hash has no order, so each one is walked in full and tested by key; erase() returns the
    // next entry, which keeps the walk valid. With `first` at 0 nothing is left.
    for (auto it = _layouts.begin(); it != _layouts.end();) it = it.key() >= first ? _layouts.erase(it) : std::next(it);
    for (auto it = _heights.begin(); it != _heights.end();) it = it.key() >= first ? _heights.erase(it) : std::next(it);
  }

  // Not owned. The view deletes its list widget before the model and delegate go, so no paint is
  // asked for once the model is gone.
  const PaginatedListModel<Row>* _model;
  Make _make;
  // Mutable because paint() and sizeHint() are const in Qt's delegate interface and still have to
  // fill the caches.
  mutable QHash<int, Layout> _layouts;
  mutable QHash<int, int> _heights;
  mutable int _width = 0;
  mutable QFont _font;
};

// The sheet's list, its model and delegate in the setup.
template <typename Row, typename Painter, typename List>
void useList(ReportSheetView::Setup& setup, List* list, QObject* context, typename ReportSheetModel<Row>::Text text,
             typename ReportSheetDelegate<Row, Painter>::Make make) {
  // The model comes first, as the delegate reads its rows and listens to its signals. The id
  // prefix is taken from setup.sheet, which must be set before this call.
  auto* model = new ReportSheetModel<Row>(list, context, ReportSheetView::idPrefix(setup.sheet), std::move(text));
  setup.list = list;
  setup.model = model;
  setup.delegate = new ReportSheetDelegate<Row, Painter>(model, std::move(make), context);
  // A plain pointer is enough here: the function is kept in the Setup of the view that becomes the
  // list's parent, and it is called while that view is alive.
  setup.reload = [list](QPointer<QObject> view) { return list->load(std::move(view), std::nullopt, true); };
}

// The whole list of a printable sheet to `Print`, with the period as chosen.
template <typename Print, typename Row>
std::function<QCoro::Task<void>(QPointer<QWidget>)> printWith(PrintableReportSheetList<Row>* list,
                                                             AppDateRange period) {
  // Weak, because the list goes with its sheet while this function may still be held by a print
  // that is under way.
  QPointer<PrintableReportSheetList<Row>> guard(list);
  // The captures of a coroutine lambda live in the lambda object, not in the coroutine's frame.
  // `period` is read after a wait, so the function object must outlive the whole print; _print()
  // sees to that with a copy in its own frame.
  return [guard, period](QPointer<QWidget> view) -> QCoro::Task<void> {
    if (!guard || !view) co_return;
    QPointer<QObject> asker(view.data());
    const std::optional<QList<Row>> rows = co_await guard->rowsToPrint(asker);
    // No rows means there is nothing to print, and any message has already been shown by
    // rowsToPrint(). A sheet closed during the fetch ends the print here without a word.
    if (!rows || !view) co_return;
    const QList<Row> printed = *rows;
    const AppDateRange shownPeriod = period;
    co_await Print::show(view.data(), printed, shownPeriod);
  };
}

// Starts from the application's font and changes only size and weight. The colour is left to the
// view, which sets it once at the start and again at each theme change.
QLabel* sheetLabel(const QString& text, int pixels, QFont::Weight weight, const QString& name, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  QFont font = QApplication::font();
  font.setPixelSize(pixels);
  font.setWeight(weight);
  label->setFont(font);
  return label;
}

// The grab bar of the phone form.
class ReportSheetHandle : public QWidget {
 public:
  explicit ReportSheetHandle(QWidget* parent) : QWidget(parent) { setFixedHeight(20); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Looked up at each paint, so no colour has to be stored and replaced when the theme changes.
    painter.setBrush(ColorsConfig::dynamicBorder());
    // A bar of 40 by 4, centred: in a sheet 360 wide it runs from 160 to 200, and from 8 to 12
    // down.
    painter.drawRoundedRect(QRectF(width() / 2.0 - 20, 8, 40, 4), 2, 2);
  }
};

// A thin rule under the fast movers' phone header.
class ReportSheetDivider : public QWidget {
 public:
  explicit ReportSheetDivider(QWidget* parent) : QWidget(parent) { setFixedHeight(1); }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), ColorsConfig::dynamicBorder()); }
};

// Drops the overlay's result, so the panel's task and the sheet's task both come out as a task of
// void. The task is taken by value to live in this coroutine's frame; a reference would dangle, as
// showReportSheet() returns while the overlay is still open.
template <typename T>
QCoro::Task<void> untilClosed(QCoro::Task<T> task) {
  co_await std::move(task);
}

}  // namespace

// ---- the view ------------------------------------------------------------------------------------

QString ReportSheetView::idPrefix(ReportSheet sheet) {
  // There is no default case, so a compiler that warns about unhandled enum values points here
  // when a sheet is added. The return after the switch covers a value outside the enum.
  switch (sheet) {
    case ReportSheet::itemsSold: return QStringLiteral("items_sold");
    case ReportSheet::soldByCategory: return QStringLiteral("sold_by_category");
    case ReportSheet::fastMoving: return QStringLiteral("fast_moving");
  }
  return {};
}

QString ReportSheetView::title(ReportSheet sheet) {
  switch (sheet) {
    case ReportSheet::itemsSold: return QStringLiteral("Items Sold");
    case ReportSheet::soldByCategory: return QStringLiteral("Sold by Category");
    case ReportSheet::fastMoving: return QStringLiteral("Fast Moving Items");
  }
  return {};
}

AppIcon ReportSheetView::icon(ReportSheet sheet) {
  switch (sheet) {
    case ReportSheet::itemsSold: return AppIcon::cubeBox;
    case ReportSheet::soldByCategory: return AppIcon::grid2x2;
    case ReportSheet::fastMoving: return AppIcon::flame;
  }
  return AppIcon::none;
}

ReportSheetView::ReportSheetView(Setup setup, QWidget* parent) : QWidget(parent), _setup(std::move(setup)) {
  const QString prefix = idPrefix(_setup.sheet);
  setObjectName(prefix + QStringLiteral("_sheet"));
  // Takes the three away from the holder, so that they live exactly as long as the view. The Setup
  // must carry all of them, because they are used without a null check from here on.
  _setup.list->setParent(this);
  _setup.model->setParent(this);
  _setup.delegate->setParent(this);

  // Made before either header form is built, as each places the button if it exists. Without a
  // print function the pointer stays null, and later uses test for that.
  if (_setup.print) {
    _printButton = new CompactIconButton(AppIcon::print, 22, 40);
    _printButton->setObjectName(prefix + QStringLiteral("_print"));
    _printButton->setToolTip(QStringLiteral("Print list"));
    _printButton->setAccessibleName(QStringLiteral("Print list"));
    connect(_printButton, &QToolButton::clicked, this,
            [this] { runDetached(_print(), QStringLiteral("printing a report list")); });
  }

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  _stack = new QStackedWidget();
  _stack->setObjectName(prefix + QStringLiteral("_body"));
  // The order of the three pages is fixed: loading at 0, error at 1, list at 2. sync() selects
  // them by these numbers.
  _stack->addWidget(new QuickViewSidebarLoading());
  _error = new QuickViewSidebarError(reportSheetErrorText(_setup.sheet),
                                     [this] { runDetached(_load(), QStringLiteral("loading a report list again")); });
  _error->setObjectName(prefix + QStringLiteral("_error"));
  _stack->addWidget(_error);
  _list = new PagedPaintedListView();
  _list->setObjectName(prefix + QStringLiteral("_list"));
  PagedPaintedListView::Hooks hooks;
  PaginatedListModelBase* model = _setup.model;
  // No skeleton rows: while the first page loads, the stack shows its loading page in place of the
  // list.
  hooks.showsSkeleton = [] { return false; };
  hooks.isLoadingMore = [model] { return model->isLoadingMore(); };
  // A next page is offered only while neither a first load nor another next page is running.
  hooks.canLoadMore = [model] { return model->hasMore() && !model->isLoading() && !model->isLoadingMore(); };
  hooks.loadMore = [this] { _setup.list->startLoadMore(QPointer<QObject>(this)); };
  // Built when the list asks for it. An empty result stays on the list's page of the stack, so
  // this text appears there.
  hooks.empty = [this] {
    return PagedPaintedListView::EmptyState{AppIcon::none, reportSheetEmptyText(_setup.sheet, _setup.period)};
  };
  PullToRefresh::Refresh refresh;
  // Left as an empty function when the sheet has no pull to refresh.
  if (_setup.pullToRefresh) refresh = [this] { return _load(); };
  _list->setUp(model, _setup.delegate, std::move(hooks), std::move(refresh), QStringLiteral("refreshing the list"),
               {12, QMargins(kRowInsetX, kRowInsetY, kRowInsetX, kRowInsetY)});
  _list->setResizeMode(QListView::Adjust);
  _list->setLoadMoreDistance(nextPageDistance);
  _stack->addWidget(_list);

  // Just one header form is built. In the panel the two label pointers stay null, in the phone
  // form _sidebarHeader does, and sync() and the theme code test the pointers rather than the
  // form.
  if (_setup.inSidebar) {
    QuickViewSidebarHeader::Config config;
    config.icon = icon(_setup.sheet);
    config.title = title(_setup.sheet);
    config.subtitle = _subtitle();
    if (_printButton) config.actions << new NonSelectable(_printButton);
    _sidebarHeader = new QuickViewSidebarHeader(std::move(config));
    _sidebarHeader->setObjectName(prefix + QStringLiteral("_header"));
    column->addWidget(new QuickViewSidebarScaffold(_sidebarHeader, _stack, this), 1);
  } else {
    column->addWidget(new ReportSheetHandle(this));
    column->addWidget(buildPhoneHeader());
    if (_setup.sheet == ReportSheet::fastMoving) column->addWidget(new ReportSheetDivider(this));
    column->addWidget(_stack, 1);
  }

  // The subtitle and the print button depend on the total and the row count, so new rows must
  // reach sync() as well as changes of state.
  connect(model, &PaginatedListModelBase::stateChanged, this, &ReportSheetView::sync);
  connect(model, &QAbstractItemModel::modelReset, this, &ReportSheetView::sync);
  connect(model, &QAbstractItemModel::rowsInserted, this, &ReportSheetView::sync);
  kit::onThemeChange(this, [this] {
    if (_printButton) _printButton->setIconColor(ColorsConfig::dynamicPrimary());
    if (_titleLabel) {
      _titleLabel->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(cssColor(ColorsConfig::dynamicTextPrimary())));
      _subtitleLabel->setStyleSheet(
          QStringLiteral("QLabel { color: %1; }").arg(cssColor(ColorsConfig::dynamicTextSecondary())));
    }
    update();
  });
  // The first colours, set directly; the callback above repeats the same steps at a theme change,
  // so the two blocks must be changed together.
  if (_printButton) _printButton->setIconColor(ColorsConfig::dynamicPrimary());
  if (_titleLabel) {
    _titleLabel->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(cssColor(ColorsConfig::dynamicTextPrimary())));
    _subtitleLabel->setStyleSheet(
        QStringLiteral("QLabel { color: %1; }").arg(cssColor(ColorsConfig::dynamicTextSecondary())));
  }
  // Brings the stack, subtitle and button in line with the model before any answer has arrived.
  sync();
  // Comes last because a QCoro task starts running as soon as it is called: _load() works on the
  // view from inside this constructor, and all that sync() touches must exist by then.
  runDetached(_load(), QStringLiteral("loading a report list"));
}

// The list view goes first (its hooks read the setup, the model and the list), and the list and
// model going afterwards tell this view nothing.
ReportSheetView::~ReportSheetView() {
  // Without this, a signal sent while the model is torn down could still call sync(), which would
  // use the deleted stack.
  _setup.model->disconnect(this);
  // The error page and the list view sit in the stack and go with it, so _error and _list must not
  // be used after this.
  delete _stack;
  _stack = nullptr;
}

// Fills _titleLabel and _subtitleLabel besides returning the header. It has to run after the print
// button is made, which it takes into its row, and before the label colours are set.
QWidget* ReportSheetView::buildPhoneHeader() {
  const QString prefix = idPrefix(_setup.sheet);
  auto* header = new QWidget(this);
  header->setObjectName(prefix + QStringLiteral("_header"));
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(16, 0, 8, 8);
  row->setSpacing(4);
  auto* titles = new QVBoxLayout();
  titles->setSpacing(2);
  _titleLabel = sheetLabel(title(_setup.sheet), 16, QFont::Bold, prefix + QStringLiteral("_title"), header);
  _subtitleLabel = sheetLabel(_subtitle(), 12, QFont::Normal, prefix + QStringLiteral("_subtitle"), header);
  titles->addWidget(_titleLabel);
  titles->addWidget(_subtitleLabel);
  row->addLayout(titles, 1);
  if (_printButton) row->addWidget(_printButton, 0, Qt::AlignVCenter);
  auto* close = new CompactIconButton(AppIcon::close, 22, 40, header);
  close->setObjectName(prefix + QStringLiteral("_close"));
  close->setToolTip(QStringLiteral("Close"));
  close->setAccessibleName(QStringLiteral("Close"));
  // Closes the overlay this view sits in; the view itself is not deleted from here.
  connect(close, &QToolButton::clicked, this, [this] { closeRouteOf(this); });
  row->addWidget(close, 0, Qt::AlignVCenter);
  return header;
}

// Read from the model at each call and not stored, so it cannot fall behind the list.
ReportSheetView::Shown ReportSheetView::shown() const {
  switch (_setup.model->state()) {
    case PaginatedListModelBase::State::loading: return Shown::loading;
    case PaginatedListModelBase::State::error: return Shown::error;
    case PaginatedListModelBase::State::ready: return Shown::rows;
    case PaginatedListModelBase::State::empty: return Shown::empty;
  }
  return Shown::empty;
}

QString ReportSheetView::_subtitle() const {
  // The total handed over is the list's full count, not the rows loaded so far: with 95 in all and
  // 30 loaded it is 95.
  return reportSheetSubtitle(_setup.sheet, _setup.period, _setup.list->total());
}

void ReportSheetView::sync() {
  const Shown now = shown();
  // Rows and empty share index 2, since the list view shows the empty text itself.
  _stack->setCurrentIndex(now == Shown::loading ? 0 : now == Shown::error ? 1 : 2);
  const QString subtitle = _subtitle();
  if (_sidebarHeader) _sidebarHeader->titleBlock()->setTexts(title(_setup.sheet), subtitle);
  if (_subtitleLabel) _subtitleLabel->setText(subtitle);
  if (_printButton) {
    _printButton->setBusy(_printing);
    // Depends on loaded rows and not on the state, in line with _print(), which returns at once
    // when there are none.
    _printButton->setEnabled(_setup.model->rowCount() > 0);
  }
  // The list view's hooks read the same model, so it is told whenever the rest of the sheet is
  // updated.
  _list->stateChanged();
}

QCoro::Task<void> ReportSheetView::_load() {
  QPointer<ReportSheetView> self(this);
  // Copied into this coroutine's frame: if the sheet closes during the wait, the view's Setup
  // goes, but the function in use does not.
  std::function<QCoro::Task<void>(QPointer<QObject>)> reload = _setup.reload;
  QPointer<QObject> asker(this);
  co_await reload(asker);
  if (self) sync();
}

QCoro::Task<void> ReportSheetView::_print() {
  // A second click while a print is under way ends here, as does a call on a sheet without a print
  // or without rows.
  if (_printing || !_setup.print || _setup.model->rowCount() == 0) co_return;
  QPointer<ReportSheetView> self(this);
  // Set before the first wait, so that a repeated call finds it; sync() then shows the button as
  // busy.
  _printing = true;
  sync();
  // The print lambda reads its captures after its waits, and this copy keeps them alive even when
  // the view and its Setup are gone.
  std::function<QCoro::Task<void>(QPointer<QWidget>)> print = _setup.print;
  QPointer<QWidget> asker(this);
  co_await print(asker);
  // _printing and sync() belong to the view, so nothing may be reset once it has been deleted.
  if (!self) co_return;
  _printing = false;
  sync();
}

// Not a coroutine: the sheet is built before the first wait.
QCoro::Task<void> showReportSheet(QWidget* context, std::function<ReportSheetView*(bool inSidebar)> make) {
  // Without a context no sheet is opened and `make` is not called; the caller still gets a task.
  if (!context) return untilClosed(awaitOverlay(QPointer<OverlayRoute>()));
  // The form is chosen once, from the size at opening, and the view is built for it: `inSidebar`
  // does not change afterwards.
  if (AppLayout::useDesktopChrome(AppLayout::viewSize(context))) {
    AppRightSidebarOptions options;
    // The view brings its own header with title, subtitle and print button, so the panel's would
    // be a second one.
    options.includeHeader = false;
    options.initialWidth = ReportSheetView::sidebarWidth;
    options.minWidth = ReportSheetView::sidebarMinWidth;
    return untilClosed(AppRightSidebar::show<bool>(context, make(true), std::move(options)));
  }
  AppDraggableSheetOptions options;
  // Opens at its largest size, so the first drag can only make it smaller, down to sheetMinSize.
  options.initialSize = 1.0;
  options.minSize = ReportSheetView::sheetMinSize;
  options.maxSize = 1.0;
  // The sheet paints the surface and its rounded top corners (square once at full height).
  options.fillBuilder = [make](AppDraggableSheet* sheet) -> QWidget* {
    // `make` is captured by value, so it stays valid if the sheet calls this builder after
    // showReportSheet() has returned.
    ReportSheetView* view = make(false);
    // A drag on the list at its top moves the sheet.
    sheet->setScrollBody(view->listView());
    return view;
  };
  auto* sheet = new AppDraggableSheet(std::move(options));
  return untilClosed(awaitOverlay(QPointer<OverlayRoute>(AppDraggableSheet::open(context, sheet))));
}

// ---- the members ---------------------------------------------------------------------------------

namespace {

ReportSheetView::Setup setupFor(ReportSheet sheet, AppDateRange period, bool inSidebar) {
  // Covers only what the sheets have in common. useList() must still add the list, model, delegate
  // and reload before the view is built, and `print` stays empty unless a sheet sets it.
  ReportSheetView::Setup setup;
  setup.sheet = sheet;
  setup.period = std::move(period);
  setup.inSidebar = inSidebar;
  return setup;
}

// The view, with `holder` (the requests' context until then a bare object) taken into it.
ReportSheetView* makeView(ReportSheetView::Setup setup, QObject* holder) {
  // The constructor takes the list, model and delegate out of the holder. The holder was also
  // handed to the model as its context, so it is kept for the view's life and not deleted here.
  auto* view = new ReportSheetView(std::move(setup));
  holder->setParent(view);
  return view;
}

QString soldItemText(const SoldItem& item) {
  // All three texts go into one arg() call, so a "%1" inside a product's name is not taken for a
  // placeholder, as it could be with chained calls.
  return QStringLiteral("%1, %2, %3").arg(item.displayName(), FormatHelper::currency(item.revenue),
                                          soldItemQuantityText(item));
}

}  // namespace

ReportSheetView* ItemsSoldSheet::create(AppDateRange period, bool inSidebar) {
  // The same period goes three ways: into the Setup for the sheet's texts, to the list for its
  // requests and to the print.
  ReportSheetView::Setup setup = setupFor(ReportSheet::itemsSold, period, inSidebar);
  auto* holder = new QObject();
  auto* list = new ItemsSoldListController(period, holder);
  // The second function runs at each paint and each layout, so it only fills in a small painter
  // struct from the item and the current colours.
  useList<SoldItem, SoldItemRow>(setup, list, holder, &soldItemText, [](const SoldItem& item) {
    return SoldItemRow{item, ColorsConfig::dynamicPrimary(), ColorsConfig::dynamicTextPrimary(),
                       ColorsConfig::dynamicTextSecondary(), true};
  });
  // Accepts only a list derived from PrintableReportSheetList, since the print needs
  // rowsToPrint().
  setup.print = printWith<ItemsSoldPrint>(list, period);
  return makeView(std::move(setup), holder);
}

QCoro::Task<void> ItemsSoldSheet::show(QWidget* context, AppDateRange period) {
  // create() is called later, when the form is known, so the period is captured by value.
  return showReportSheet(context, [period](bool inSidebar) { return create(period, inSidebar); });
}

ReportSheetView* SoldByCategorySheet::create(AppDateRange period, bool inSidebar) {
  ReportSheetView::Setup setup = setupFor(ReportSheet::soldByCategory, period, inSidebar);
  auto* holder = new QObject();
  auto* list = new SoldByCategoryListController(period, holder);
  useList<SoldCategory, SoldCategoryRow>(
      setup, list, holder,
      [](const SoldCategory& row) {
        // The spoken order is name, number of products, revenue, filled in by a single arg() call
        // so that a category name cannot disturb the other places.
        return QStringLiteral("%1, %2, %3").arg(row.categoryName, row.productsLabel(), FormatHelper::currency(row.revenue));
      },
      [](const SoldCategory& row) {
        return SoldCategoryRow{row, ColorsConfig::dynamicPrimary(), ColorsConfig::dynamicTextPrimary(),
                               ColorsConfig::dynamicTextSecondary(), true};
      });
  // setup.print is left empty, so the view makes no print button; this list's controller has no
  // fetch of the whole list either.
  return makeView(std::move(setup), holder);
}

QCoro::Task<void> SoldByCategorySheet::show(QWidget* context, AppDateRange period) {
  return showReportSheet(context, [period](bool inSidebar) { return create(period, inSidebar); });
}

ReportSheetView* FastMovingItemsSheet::create(AppDateRange period, bool inSidebar) {
  ReportSheetView::Setup setup = setupFor(ReportSheet::fastMoving, period, inSidebar);
  // Must be set before makeView(), as the view reads it once, while it sets up the list.
  setup.pullToRefresh = false;
  auto* holder = new QObject();
  auto* list = new FastMovingListController(period, holder);
  // With desktop chrome the name is the combined one; the layout is read when the row is painted.
  useList<FastMovingProduct, FastMovingRow>(
      setup, list, holder,
      [](const FastMovingProduct& row) { return FastMovingRow::spokenText(row); },
      [inSidebar](const FastMovingProduct& row) {
        // Takes the form the sheet was made for, so the rows keep one layout as long as the sheet
        // is open.
        return FastMovingRow{row, ColorsConfig::dynamicPrimary(), ColorsConfig::dynamicTextPrimary(),
                             ColorsConfig::dynamicTextSecondary(), inSidebar};
      });
  // Gets the period as chosen, while the rows it prints come from the list's range(); the two
  // differ when an end of the period is open.
  setup.print = printWith<FastMovingItemsPrint>(list, period);
  return makeView(std::move(setup), holder);
}

QCoro::Task<void> FastMovingItemsSheet::show(QWidget* context, AppDateRange period) {
  return showReportSheet(context, [period](bool inSidebar) { return create(period, inSidebar); });
}

}  // namespace tavoro
