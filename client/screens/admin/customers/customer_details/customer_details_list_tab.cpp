/*
 * Shows one of the controller's paged lists as painted cards on the phone or as the tab's table on
 * the desktop. On the phone, a wrapper model puts a leading row and an empty row around the
 * source's rows, and a wrapper delegate hands record rows to the tab's own delegate with source
 * indexes. List signals queue a single `_sync`, which picks the phone's page, has the tab rebuild
 * its table and shows or hides the error line. User actions go the other way, through hooks and
 * search handlers to the controller. `_install` has to run first, as it creates the host and
 * connects those signals.
 */
#include "screens/admin/customers/customer_details/customer_details_list_tab.h"

#include "widgets/shared/detail/details_states.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/responsive_host.h"
#include "widgets/shared/scroll/pull_to_refresh.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>

namespace tavoro {

// ---- the rows -----------------------------------------------------------------------------------

CustomerDetailsListRows::CustomerDetailsListRows(QAbstractItemModel* source, bool leading, QString name,
                                                 QObject* parent)
    : QAbstractListModel(parent), _source(source), _leading(leading), _name(std::move(name)) {
  // Without a source there is no empty row either: the model holds the leading row or nothing.
  if (!_source) return;
  // `_count` is this model's own copy of the source's row count. `rowCount()` reads the copy, so
  // it changes only between this model's own begin and end calls.
  _count = _source->rowCount();
  _emptyShown = _count == 0;
  connect(_source, &QAbstractItemModel::rowsAboutToBeInserted, this, [this](const QModelIndex&, int first, int last) {
    // The empty row goes before the first rows come.
    if (_emptyShown) {
      // This removal is finished before the insertion begins, so a view never sees the two changes
      // overlap. In between, only the leading row is left.
      beginRemoveRows({}, _lead(), _lead());
      _emptyShown = false;
      endRemoveRows();
    }
    // Source rows sit below the leading row. With one, source rows 0 to 2 come in here as rows 1
    // to 3.
    beginInsertRows({}, first + _lead(), last + _lead());
  });
  connect(_source, &QAbstractItemModel::rowsInserted, this, [this] {
    _count = _source->rowCount();
    endInsertRows();
  });
  connect(_source, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this](const QModelIndex&, int first, int last) {
    beginRemoveRows({}, first + _lead(), last + _lead());
  });
  connect(_source, &QAbstractItemModel::rowsRemoved, this, [this] {
    _count = _source->rowCount();
    endRemoveRows();
    // The empty row comes in only after the removal has ended, because it is an insertion with its
    // own begin and end.
    _syncEmpty();
  });
  connect(_source, &QAbstractItemModel::dataChanged, this,
          [this](const QModelIndex& from, const QModelIndex& to, const QList<int>& roles) {
            emit dataChanged(index(from.row() + _lead()), index(to.row() + _lead()), roles);
          });
  // When this signal arrives the source already holds its new rows, while `_count` still has the
  // old number, which is what the removal needs.
  connect(_source, &QAbstractItemModel::modelReset, this, &CustomerDetailsListRows::_sourceReset);
  // A new order in the source is handled like a reset: the rows are removed and inserted again, so
  // persistent indexes to them become invalid.
  connect(_source, &QAbstractItemModel::layoutChanged, this, &CustomerDetailsListRows::_sourceReset);
}

// The source's rows leave and the new ones come in, so the leading row (and its widget) stays.
void CustomerDetailsListRows::_sourceReset() {
  // With a leading row, 3 old rows and 5 new ones, rows 1 to 3 are removed and rows 1 to 5
  // inserted. Row 0 is in neither range, which is why its index widget survives.
  if (_count > 0) {
    beginRemoveRows({}, _lead(), _lead() + _count - 1);
    _count = 0;
    endRemoveRows();
  }
  // The source is held by a QPointer, so one that has been deleted counts as having no rows.
  const int fresh = _source ? _source->rowCount() : 0;
  if (fresh > 0) {
    if (_emptyShown) {
      beginRemoveRows({}, _lead(), _lead());
      _emptyShown = false;
      endRemoveRows();
    }
    beginInsertRows({}, _lead(), _lead() + fresh - 1);
    _count = fresh;
    endInsertRows();
  }
  // Left to the end so that the empty row doesn't come and go between the old rows and the new
  // ones.
  _syncEmpty();
}

// Brings the empty row in line with `_count`, which must already be up to date. When nothing
// changes it sends no signals, so it can be called repeatedly.
void CustomerDetailsListRows::_syncEmpty() {
  const bool wanted = _count == 0;
  if (wanted == _emptyShown) return;
  if (wanted) {
    beginInsertRows({}, _lead(), _lead());
    _emptyShown = true;
    endInsertRows();
  } else {
    beginRemoveRows({}, _lead(), _lead());
    _emptyShown = false;
    endRemoveRows();
  }
}

void CustomerDetailsListRows::setEmptyText(const QString& text) {
  _emptyText = text;
  // The text is kept in any case; a repaint is asked for only while the row that shows it exists.
  if (_emptyShown) emit dataChanged(index(_lead()), index(_lead()));
}

// The leading row is tested first because it can stand above an empty row. Empty and record rows
// don't occur together, so one flag decides the rest. The row number itself isn't checked against
// the count.
CustomerDetailsListRows::Kind CustomerDetailsListRows::kindAt(int row) const {
  if (_leading && row == 0) return Kind::leading;
  return _emptyShown ? Kind::empty : Kind::item;
}

QModelIndex CustomerDetailsListRows::toSource(const QModelIndex& index) const {
  if (!_source || !index.isValid() || kindAt(index.row()) != Kind::item) return {};
  // With a leading row, row 3 here is row 2 of the source. The leading and empty rows have already
  // returned an invalid index, which callers must expect.
  return _source->index(index.row() - _lead(), 0);
}

int CustomerDetailsListRows::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  // A leading row over an empty source gives 1 + 0 + 1 = 2 rows; over 3 records it gives 1 + 3 + 0
  // = 4.
  return _lead() + _count + (_emptyShown ? 1 : 0);
}

QVariant CustomerDetailsListRows::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  switch (kindAt(index.row())) {
    case Kind::leading:
      if (role == ListRoles::automationId) return _name + QStringLiteral("_leading");
      return {};
    case Kind::empty:
      if (role == ListRoles::automationId) return _name + QStringLiteral("_empty");
      if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return _emptyText;
      return {};
    case Kind::item: {
      const QModelIndex source = toSource(index);
      // Roles pass through unchanged, so a record answers here just as it does in the source.
      return source.isValid() ? source.data(role) : QVariant();
    }
  }
  return {};
}

Qt::ItemFlags CustomerDetailsListRows::flags(const QModelIndex& index) const {
  // Without flags the leading and empty rows can be neither selected nor activated as items.
  if (!index.isValid() || kindAt(index.row()) != Kind::item) return Qt::NoItemFlags;
  const QModelIndex source = toSource(index);
  return source.isValid() ? source.flags() : Qt::NoItemFlags;
}

QHash<int, QByteArray> CustomerDetailsListRows::roleNames() const {
  return _source ? _source->roleNames() : QAbstractListModel::roleNames();
}

// ---- the rows' delegate -------------------------------------------------------------------------

CustomerDetailsListRowsDelegate::CustomerDetailsListRowsDelegate(CustomerDetailsListRows* rows,
                                                                 QAbstractItemDelegate* inner, QWidget* leading,
                                                                 QObject* parent)
    : QStyledItemDelegate(parent), _rows(rows), _inner(inner), _leading(leading) {
  if (_inner)
    connect(_inner, &QAbstractItemDelegate::sizeHintChanged, this, [this](const QModelIndex&) {
      // The inner delegate's index belongs to the source model and would be foreign to the view,
      // so an invalid index is sent in its place.
      emit sizeHintChanged({});
    });
}

void CustomerDetailsListRowsDelegate::leadingChanged() {
  // The signal makes the view lay its rows out again, and `sizeHint` then measures the widget
  // anew.
  if (_rows && _rows->hasLeading()) emit sizeHintChanged(_rows->index(0));
}

void CustomerDetailsListRowsDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                            const QModelIndex& index) const {
  if (!_rows) return;
  switch (_rows->kindAt(index.row())) {
    case CustomerDetailsListRows::Kind::leading: return;  // its widget covers the row
    case CustomerDetailsListRows::Kind::empty: {
      // The painter is shared with the other rows, so the font and pen set here must not stay
      // behind.
      painter->save();
      QFont font = option.font;
      font.setPixelSize(14);
      painter->setFont(font);
      painter->setPen(_emptyColor);
      // The text keeps 24 px free on each side: a row 360 px wide leaves 312 px to wrap in.
      painter->drawText(option.rect.adjusted(24, 0, -24, 0), Qt::AlignCenter | Qt::TextWordWrap, _rows->emptyText());
      painter->restore();
      return;
    }
    case CustomerDetailsListRows::Kind::item:
      // The tab's delegate knows only the source model, so it gets the source's index with the
      // view's option.
      if (_inner) _inner->paint(painter, option, _rows->toSource(index));
      return;
  }
}

QSize CustomerDetailsListRowsDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  if (!_rows) return {};
  const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
  // The viewport gives the full row width; the option's rect is used only when no view is known.
  const int width = view ? view->viewport()->width() : option.rect.width();
  switch (_rows->kindAt(index.row())) {
    case CustomerDetailsListRows::Kind::leading: {
      if (!_leading) return {width, 0};
      // A widget whose height depends on its width, such as one with wrapped text, has to be
      // measured at the width its row will get.
      const int height = _leading->hasHeightForWidth() ? _leading->heightForWidth(width) : _leading->sizeHint().height();
      // A widget with no size hint of its own reports -1, which becomes a row of height 0.
      return {width, std::max(0, height)};
    }
    case CustomerDetailsListRows::Kind::empty: return {width, emptyHeight};
    case CustomerDetailsListRows::Kind::item:
      return _inner ? _inner->sizeHint(option, _rows->toSource(index)) : QSize(width, 0);
  }
  return {};
}

bool CustomerDetailsListRowsDelegate::editorEvent(QEvent* event, QAbstractItemModel*,
                                                  const QStyleOptionViewItem& option, const QModelIndex& index) {
  if (!_rows || !_inner || _rows->kindAt(index.row()) != CustomerDetailsListRows::Kind::item) return false;
  const QModelIndex source = _rows->toSource(index);
  // The inner delegate gets the source model in place of the view's, so that the model and the
  // index it receives belong together.
  return _inner->editorEvent(event, _rows->source(), option, source);
}

void CustomerDetailsListRowsDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                           const QModelIndex& index) const {
  // The base class would place the widget in the style's text area of the item, which can be
  // smaller than the row.
  if (editor && editor == _leading) editor->setGeometry(option.rect);
  else QStyledItemDelegate::updateEditorGeometry(editor, option, index);
}

void CustomerDetailsListRowsDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
  if (editor && editor == _leading) {
    // The base class would delete the widget, but the tab keeps a plain pointer to it and reads
    // its height when it paints the skeleton.
    editor->hide();
    return;
  }
  QStyledItemDelegate::destroyEditor(editor, index);
}

// ---- the frame ----------------------------------------------------------------------------------

CustomerDetailsListTabBase::CustomerDetailsListTabBase(CustomerDetailsController* controller, CustomerDetailsTab tab,
                                                       QString name, bool errorReplacesRows, const QColor& primary,
                                                       const QColor& text, const QColor& secondary, QWidget* parent)
    : QWidget(parent),
      _controller(controller),
      _tab(tab),
      _primary(primary),
      _text(text),
      _secondary(secondary),
      _objectName(std::move(name)),
      _errorReplacesRows(errorReplacesRows) {
  kit::followPageBackground(this);
  _column = new QVBoxLayout(this);
  _column->setContentsMargins(0, 0, 0, 0);
  _column->setSpacing(0);

  // The tab's own wait after the table's; it searches only while the tab is there.
  _searchTimer = new QTimer(this);
  _searchTimer->setObjectName(_objectName + QStringLiteral("_search_timer"));
  // Starting a running timer again restarts its wait, so a burst of changes ends in one timeout.
  _searchTimer->setSingleShot(true);
  _searchTimer->setTimerType(Qt::PreciseTimer);
  QPointer<CustomerDetailsListTabBase> self(this);
  connect(_searchTimer, &QTimer::timeout, this, [self] {
    // The table exists only once the desktop presentation has been built; without it there is no
    // text to search. The text is read at the timeout, so the latest input counts.
    if (!self || !self->_table) return;
    self->_startSearch(self->_table->searchInput()->text().trimmed());
  });

  // A failed page under rows still shown.
  _moreError = new QWidget();
  _moreError->setObjectName(_objectName + QStringLiteral("_more_error"));
  auto* row = new QHBoxLayout(_moreError);
  row->setContentsMargins(16, 6, 16, 10);
  row->setSpacing(8);
  row->addStretch(1);
  _moreErrorText = new QLabel();
  _moreErrorText->setFont(kitFont(13, QFont::Medium));
  row->addWidget(_moreErrorText);
  auto* retry = new QPushButton(QStringLiteral("Retry"));
  retry->setObjectName(_objectName + QStringLiteral("_more_retry"));
  retry->setFlat(true);
  retry->setCursor(Qt::PointingHandCursor);
  connect(retry, &QPushButton::clicked, this, &CustomerDetailsListTabBase::_retryMore);
  row->addWidget(retry);
  row->addStretch(1);
  _moreError->hide();
}

// The noun that completes task descriptions such as "refreshing a customer's orders".
QString CustomerDetailsListTabBase::_what() const {
  switch (_tab) {
    case CustomerDetailsTab::orders: return QStringLiteral("orders");
    case CustomerDetailsTab::membership: return QStringLiteral("subscriptions");
    case CustomerDetailsTab::attendance: return QStringLiteral("attendance");
    default: return QStringLiteral("list");
  }
}

// Can't be part of the base constructor: `_sync` calls pure virtual methods, which work only once
// the derived class is constructed.
void CustomerDetailsListTabBase::_install(std::function<CustomerDetailsPhoneParts(QWidget*)> phone,
                                          QString phoneEmptyText, std::function<QWidget*()> desktop) {
  // The builders are moved into the closures because the host may call them after this method has
  // returned.
  _host = new ResponsiveHost(
      [this, phone = std::move(phone), phoneEmptyText = std::move(phoneEmptyText)] {
        return _buildPhone(phone, phoneEmptyText);
      },
      std::move(desktop), this);
  _column->addWidget(_host, 1);
  // The layout gives the line its parent. That has to happen before the first `_sync`, since a
  // widget without a parent would open as its own window when made visible.
  _column->addWidget(_moreError);
  connect(_host, &ResponsiveHost::modeChanged, this, &CustomerDetailsListTabBase::_scheduleSync);
  if (PaginatedListControllerBase* list = _listBase()) {
    for (auto signal : {&PaginatedListControllerBase::itemsChanged, &PaginatedListControllerBase::loadingChanged,
                        &PaginatedListControllerBase::sortChanged, &PaginatedListControllerBase::errorChanged})
      connect(list, signal, this, &CustomerDetailsListTabBase::_scheduleSync);
  }
  // Run directly and not queued, so the state is already right when the tab's constructor ends.
  _sync();
}

QWidget* CustomerDetailsListTabBase::_buildPhone(const std::function<CustomerDetailsPhoneParts(QWidget*)>& make,
                                                 const QString& emptyText) {
  _phoneStack = new QStackedWidget();
  _phoneStack->setObjectName(_objectName + QStringLiteral("_phone"));
  // The stack is made first because the tab's parts take it as their parent. The leading widget
  // must be known before the rows and their delegate are created.
  CustomerDetailsPhoneParts parts = make ? make(_phoneStack) : CustomerDetailsPhoneParts{};
  _leading = parts.leading;
  _setLeadingSkeleton = parts.setLeadingSkeleton;

  _list = new PagedPaintedListView();
  _list->setObjectName(_objectName + QStringLiteral("_list"));
  // Heights differ between the leading row, the cards and the empty row, so the view has to ask
  // for each one.
  _list->setUniformItemSizes(false);
  // The leading row's height can depend on the width, so a resize has to lay the rows out again.
  _list->setResizeMode(QListView::Adjust);
  _rows = new CustomerDetailsListRows(parts.model, _leading != nullptr, _objectName, _list);
  _rows->setEmptyText(emptyText);
  _rowsDelegate = new CustomerDetailsListRowsDelegate(_rows, parts.delegate, _leading, _list);
  _rowsDelegate->setEmptyColor(_secondary);

  QPointer<CustomerDetailsListTabBase> self(this);
  PagedPaintedListView::Hooks hooks;
  hooks.showsSkeleton = [self] {
    const PaginatedListControllerBase* list = self ? self->_listBase() : nullptr;
    // The same test as in `_syncPhone`; a refresh over loaded cards keeps the cards in view.
    return list && list->isLoading() && list->itemCount() == 0;
  };
  // The spinner row stands under the cards while a further page exists (and none failed).
  hooks.isLoadingMore = [self] {
    const PaginatedListControllerBase* list = self ? self->_listBase() : nullptr;
    // On page 2 of 5 without an error the spinner stands even between two loads; on page 5 of 5 it
    // shows only while a load is running.
    return list && (list->isLoadingMore() || (list->page() < list->lastPage() && !list->errorMessage()));
  };
  hooks.canLoadMore = [self] {
    const PaginatedListControllerBase* list = self ? self->_listBase() : nullptr;
    return list && list->page() < list->lastPage() && !list->isLoading() && !list->isLoadingMore() &&
           !list->errorMessage();
  };
  hooks.loadMore = [self] {
    if (self) self->_startLoadMore();
  };
  hooks.paintSkeleton = [self, paint = parts.paintSkeleton](QPainter& painter, int width, qreal phase,
                                                            const QRectF& sweep) {
    if (!self || !paint) return;
    // The placeholders start below the leading widget, which stays a real widget while the cards
    // are still a skeleton.
    const int top = self->_leading ? self->_leading->height() : 0;
    paint(painter, width, top, phase, sweep);
  };
  hooks.activate = [self, activate = parts.activate](const QModelIndex& index) {
    if (!self || !self->_rows || !activate) return;
    const QModelIndex source = self->_rows->toSource(index);
    // A tap on the leading or empty row has no source index and ends here.
    if (source.isValid()) activate(source);
  };
  _list->setUp(_rows, _rowsDelegate, std::move(hooks),
               PullToRefresh::calling(this,
                                      [](CustomerDetailsListTabBase* tab) -> QCoro::Task<void> {
                                        // With the controller gone there is nothing to wait for,
                                        // but the gesture still needs a task to await.
                                        if (!tab->_controller) return PullToRefresh::finished();
                                        return tab->_controller->refreshTab(tab->_tab);
                                      }),
               QStringLiteral("refreshing a customer's ") + _what(), parts.ring);
  if (_leading) {
    // The index must belong to the model the view shows, so this comes after `setUp` has received
    // `_rows`.
    _list->setIndexWidget(_rows->index(0), _leading);
    _leading->show();
  }
  _phoneStack->addWidget(_list);

  _errorPage = new QWidget();
  _errorPage->setObjectName(_objectName + QStringLiteral("_error"));
  auto* errorColumn = new QVBoxLayout(_errorPage);
  errorColumn->setContentsMargins(0, 0, 0, 0);
  _phoneStack->addWidget(_errorPage);
  // The new error page is blank. A remembered text equal to the current error would make
  // `_syncPhone` leave it that way.
  _shownError.clear();
  // Queued, so it runs after this builder has returned its stack to the host.
  _scheduleSync();
  return _phoneStack;
}

// The empty row is painted and needs only a repaint; the error page and the error line take the
// new colour in the queued sync.
void CustomerDetailsListTabBase::_setColors(const QColor& primary, const QColor& text, const QColor& secondary) {
  _primary = primary;
  _text = text;
  _secondary = secondary;
  if (_rowsDelegate) _rowsDelegate->setEmptyColor(secondary);
  _shownError.clear();  // the error page again in the new colours
  if (_list) _list->viewport()->update();
  _scheduleSync();
}

void CustomerDetailsListTabBase::_leadingChanged() {
  if (_rowsDelegate) _rowsDelegate->leadingChanged();
}

void CustomerDetailsListTabBase::_scheduleSync() {
  // Several list signals in one turn of the event loop lead to a single sync.
  if (_syncQueued) return;
  _syncQueued = true;
  // With `this` as context, the queued call is dropped if the tab is destroyed first.
  QMetaObject::invokeMethod(this, [this] { _sync(); }, Qt::QueuedConnection);
}

void CustomerDetailsListTabBase::_sync() {
  // Cleared before the work, so a change signalled during the sync queues another one and isn't
  // lost.
  _syncQueued = false;
  _syncPhone();
  _rebuildTable();
  _syncMoreError();
}

void CustomerDetailsListTabBase::_syncPhone() {
  const PaginatedListControllerBase* list = _listBase();
  // Nothing to do until the phone presentation has been built.
  if (!_phoneStack || !list) return;
  const bool empty = list->itemCount() == 0;
  const bool skeleton = list->isLoading() && empty;
  const std::optional<QString>& error = list->errorMessage();
  // With 20 cards and an error, the page shows the error only if `_errorReplacesRows` is set; with
  // no cards it shows in either case. A first load still running wins over both.
  const bool showsError = !skeleton && error && (_errorReplacesRows || empty);
  _phoneState = skeleton ? PhoneState::skeleton : showsError ? PhoneState::error : PhoneState::rows;
  if (showsError) {
    // The block is rebuilt only for a different text, so repeated syncs leave the Retry button in
    // place.
    if (_shownError != *error) {
      _shownError = *error;
      QLayout* layout = _errorPage->layout();
      while (QLayoutItem* item = layout->takeAt(0)) {
        // Deleting a layout item doesn't delete its widget, so the widget has to go separately.
        if (QWidget* widget = item->widget()) widget->deleteLater();
        delete item;
      }
      QPointer<CustomerDetailsListTabBase> self(this);
      QWidget* block = detailsErrorState(*error, _secondary, [self] {
        if (self) self->_refresh();
      });
      // The shared error block gives its button a fixed name; the tab's prefix tells the tabs'
      // buttons apart.
      if (auto* retry = block->findChild<QPushButton*>(QStringLiteral("details_retry")))
        retry->setObjectName(_objectName + QStringLiteral("_retry"));
      // `_buildPhone` gave the page this layout type; the cast is needed for the stretch, which
      // QLayout's own `addWidget` doesn't take.
      static_cast<QVBoxLayout*>(layout)->addWidget(block, 1);
    }
    _phoneStack->setCurrentWidget(_errorPage);
  } else {
    _phoneStack->setCurrentWidget(_list);
  }
  if (_setLeadingSkeleton) _setLeadingSkeleton(skeleton);
  // Comes last, once the stack and the leading widget match the new state.
  _list->stateChanged();
}

void CustomerDetailsListTabBase::_syncMoreError() {
  const PaginatedListControllerBase* list = _listBase();
  const bool phone = _host && !_host->isDesktop();
  // With rows loaded, the line is hidden while a request runs, so it goes away after Retry and
  // returns only if the error does. On a phone where the error replaces the cards, the full page
  // already shows it.
  const bool shown = list && list->errorMessage() && list->itemCount() > 0 && !list->isLoading() &&
                     !list->isLoadingMore() && !(phone && _errorReplacesRows);
  if (shown) {
    _moreErrorText->setText(*list->errorMessage());
    // Set again at each showing, so a colour changed by `_setColors` is picked up.
    _moreErrorText->setStyleSheet(QStringLiteral("QLabel { color: %1; background: transparent; }").arg(_secondary.name()));
  }
  _moreError->setVisible(shown);
}

// The failed page again; after a failed refresh (nothing further known) page 1.
void CustomerDetailsListTabBase::_retryMore() {
  const PaginatedListControllerBase* list = _listBase();
  if (!list) return;
  // Page 2 of 5 asks for the next page; page 5 of 5 has none left, so the whole tab is refreshed.
  if (list->page() < list->lastPage()) _startLoadMore();
  else _refresh();
}

void CustomerDetailsListTabBase::_refresh() {
  // The task runs on without being awaited; the result reaches the view through the list's
  // signals.
  if (_controller) runDetached(_controller->refreshTab(_tab), QStringLiteral("refreshing a customer's ") + _what());
}

void CustomerDetailsListTabBase::_onSearchChanged() {
  _scheduleSync();  // the box's clear mark follows the text
  // Each change starts the wait afresh, so the search begins only after a pause.
  _searchTimer->start(timings().ordersDesktopSearchDebounce);
}

void CustomerDetailsListTabBase::_onSearchSubmitted(const QString& text) {
  // A wait still running would search the same text a second time.
  _searchTimer->stop();
  _startSearch(text.trimmed());
}

void CustomerDetailsListTabBase::_onSearchCleared() {
  // Otherwise a pending wait could fire after the clearing and start one more search.
  _searchTimer->stop();
  if (_table) _table->searchInput()->clear();
  _startSearch(QString());
  // The table reads whether its box has text when it is rebuilt, so it needs a sync after the
  // clearing.
  _scheduleSync();
}

}  // namespace tavoro
