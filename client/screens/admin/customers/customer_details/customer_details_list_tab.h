#pragma once
// The frame of a customer details tab that shows one of the controller's paged lists (the
// subscriptions, the check-ins, the orders): the shared data table with desktop chrome, else a
// painted card list. The tab only gives its columns, its cards and its texts; the frame does the
// rest, and reads and asks only the `CustomerDetailsController`. The first page comes from the
// view's tab switch (`loadTab`), not from the tab.
//
// Desktop: an optional header element (the membership tab's QR card) over `AppDataTable`. The
// table's search reports 400 ms after the last keystroke, then the tab waits its own
// `ordersDesktopSearchDebounce` before it searches the trimmed text; Enter searches at once and
// drops the wait; the clear mark empties the box and searches for everything. Rows per page, the
// next page by scrolling (the table's append path), the header sort and the row tap go to the
// controller. The empty text is the list's error, else the tab's own.
//
// Phone: `PagedPaintedListView` over the list's rows, with an optional leading row holding one
// widget that scrolls with the cards (the QR card) and, without rows, a 200 px row with the empty
// text. The skeleton while a first page loads into an empty list; a spinner row while a further
// page exists; the next page within 200 px of the end; pull to refresh (`refreshTab`). The list's
// error with "Retry" (`refreshTab`) replaces everything when the tab says so, else only an empty
// list.
//
// A failed page never reads as the end of the list: while the list holds an error nothing asks for
// the next page by itself (no retry loop against a failing server), and rows still shown get a
// line with the error and "Retry" under them (the failed page again, or page 1 after a failed
// refresh).
#include <QAbstractListModel>
#include <QColor>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>

#include <qcoro/qcorotask.h>

#include "app/config/timings.h"
#include "app/helpers/detached_task.h"
#include "screens/admin/customers/customer_details/customer_details_rules.h"
#include "screens/admin/customers/customer_details_controller.h"
#include "widgets/desktop/datatable/app_data_table.h"
#include "widgets/desktop/datatable/datatable_list_props.h"
#include "widgets/shared/lists/paged_painted_list_view.h"

class QLabel;
class QStackedWidget;
class QTimer;

namespace tavoro {

class ResponsiveHost;

// The phone list's rows: an optional leading row (its widget is the view's index widget), the
// source's rows, and one "empty" row while the source holds none. A reset of the source moves
// only its own rows, so the leading row and its widget stay.
class CustomerDetailsListRows : public QAbstractListModel {
  Q_OBJECT
 public:
  enum class Kind { leading, item, empty };

  CustomerDetailsListRows(QAbstractItemModel* source, bool leading, QString name, QObject* parent = nullptr);

  QAbstractItemModel* source() const { return _source; }
  bool hasLeading() const { return _leading; }
  Kind kindAt(int row) const;
  QModelIndex toSource(const QModelIndex& index) const;
  void setEmptyText(const QString& text);
  const QString& emptyText() const { return _emptyText; }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QHash<int, QByteArray> roleNames() const override;

 private:
  int _lead() const { return _leading ? 1 : 0; }
  void _syncEmpty();
  void _sourceReset();

  QPointer<QAbstractItemModel> _source;
  bool _leading;
  QString _name;
  QString _emptyText;
  int _count = 0;
  bool _emptyShown = false;
};

// Paints `CustomerDetailsListRows`: the source's rows through the tab's delegate, the empty row's
// text centred in its 200 px, nothing under the leading widget (whose height is its row's).
class CustomerDetailsListRowsDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  static constexpr int emptyHeight = 200;

  CustomerDetailsListRowsDelegate(CustomerDetailsListRows* rows, QAbstractItemDelegate* inner, QWidget* leading,
                                  QObject* parent = nullptr);

  void setEmptyColor(const QColor& color) { _emptyColor = color; }
  // The leading widget's height may have changed.
  void leadingChanged();

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
  // The leading widget fills its row.
  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  // The leading widget belongs to the tab: never deleted with the view's editors.
  void destroyEditor(QWidget* editor, const QModelIndex& index) const override;

 private:
  QPointer<CustomerDetailsListRows> _rows;
  QPointer<QAbstractItemDelegate> _inner;
  QPointer<QWidget> _leading;
  QColor _emptyColor;
};

// What a tab's phone list is made of; made by the tab when the phone presentation is first shown.
struct CustomerDetailsPhoneParts {
  QAbstractItemModel* model = nullptr;           // the list's rows, one per record
  QAbstractItemDelegate* delegate = nullptr;     // paints them (clicks are the view's)
  std::function<void(const QModelIndex& source)> activate;
  // The skeleton's cards from `top` (under the leading row) down.
  std::function<void(QPainter&, int width, int top, qreal phase, const QRectF& sweep)> paintSkeleton;
  QWidget* leading = nullptr;                    // scrolls with the cards; none: no leading row
  std::function<void(bool skeleton)> setLeadingSkeleton;
  PagedPaintedListView::Ring ring;
};

class CustomerDetailsListTabBase : public QWidget {
  Q_OBJECT
 public:
  // Shown or not, the list views as named: "<name>_table", "<name>_list", "<name>_error",
  // "<name>_retry", "<name>_more_error", "<name>_more_retry".
  enum class PhoneState { skeleton, rows, error };

  CustomerDetailsController* controller() const { return _controller; }
  ResponsiveHost* host() const { return _host; }
  // Null until the presentation was first shown.
  AppDataTable* table() const { return _table; }
  PagedPaintedListView* list() const { return _list; }
  CustomerDetailsListRows* rows() const { return _rows; }
  PhoneState phoneState() const { return _phoneState; }
  QTimer* searchTimer() const { return _searchTimer; }

 protected:
  CustomerDetailsListTabBase(CustomerDetailsController* controller, CustomerDetailsTab tab, QString name,
                             bool errorReplacesRows, const QColor& primary, const QColor& text, const QColor& secondary,
                             QWidget* parent);

  // Builds the host; the tab calls it at the end of its constructor, once its parts can be made.
  void _install(std::function<CustomerDetailsPhoneParts(QWidget* parent)> phone, QString phoneEmptyText,
                std::function<QWidget*()> desktop);
  virtual PaginatedListControllerBase* _listBase() const = 0;
  virtual void _rebuildTable() = 0;
  virtual void _startSearch(const QString& keyword) = 0;
  virtual void _startLoadMore() = 0;
  void _setColors(const QColor& primary, const QColor& text, const QColor& secondary);
  // The leading widget's height may have changed (a new customer in the QR card).
  void _leadingChanged();
  void _scheduleSync();

  // The table's search callbacks.
  void _onSearchChanged();
  void _onSearchSubmitted(const QString& text);
  void _onSearchCleared();
  void _refresh();

  const QString& _name() const { return _objectName; }
  QString _what() const;

  QPointer<CustomerDetailsController> _controller;
  CustomerDetailsTab _tab;
  QColor _primary;
  QColor _text;
  QColor _secondary;
  QPointer<AppDataTable> _table;

 private:
  QWidget* _buildPhone(const std::function<CustomerDetailsPhoneParts(QWidget*)>& make, const QString& emptyText);
  void _sync();
  void _syncPhone();
  void _syncMoreError();
  void _retryMore();

  QString _objectName;
  bool _errorReplacesRows;
  QVBoxLayout* _column = nullptr;
  ResponsiveHost* _host = nullptr;
  QTimer* _searchTimer = nullptr;
  QWidget* _moreError = nullptr;
  QLabel* _moreErrorText = nullptr;
  QStackedWidget* _phoneStack = nullptr;
  PagedPaintedListView* _list = nullptr;
  CustomerDetailsListRows* _rows = nullptr;
  CustomerDetailsListRowsDelegate* _rowsDelegate = nullptr;
  QWidget* _errorPage = nullptr;
  QString _shownError;
  QWidget* _leading = nullptr;
  std::function<void(bool)> _setLeadingSkeleton;
  PhoneState _phoneState = PhoneState::rows;
  bool _syncQueued = false;
};

// One list of the controller as the tab names it.
template <typename T>
struct CustomerDetailsListTabSetup {
  CustomerDetailsTab tab = CustomerDetailsTab::information;
  QString name;  // the views' objectName prefix
  CustomerDetailsList<T>& (CustomerDetailsController::*list)() = nullptr;
  QCoro::Task<void> (CustomerDetailsController::*loadMore)() = nullptr;
  QCoro::Task<void> (CustomerDetailsController::*search)(QString) = nullptr;
  QCoro::Task<void> (CustomerDetailsController::*changeLimit)(qint64) = nullptr;
  QCoro::Task<void> (CustomerDetailsController::*applySort)(QString, bool) = nullptr;
  QString searchHint;
  QString tableEmptyText;
  QString phoneEmptyText;
  // Phone: the error replaces the loaded cards too (else only an empty list).
  bool errorReplacesRows = false;
  std::function<QList<AppDataTableColumn<T>>()> columns;
  // Above the table (made once); none: the table alone.
  std::function<QWidget*()> desktopHeader;
  std::function<CustomerDetailsPhoneParts(QWidget* parent)> phone;
  std::function<void(const T&)> open;
};

template <typename T>
class CustomerDetailsListTab : public CustomerDetailsListTabBase {
 public:
  using Setup = CustomerDetailsListTabSetup<T>;

 protected:
  CustomerDetailsListTab(CustomerDetailsController* controller, Setup setup, const QColor& primary, const QColor& text,
                         const QColor& secondary, QWidget* parent)
      : CustomerDetailsListTabBase(controller, setup.tab, setup.name, setup.errorReplacesRows, primary, text, secondary,
                                   parent),
        _setup(std::move(setup)) {}

  // At the end of the tab's constructor.
  void install() {
    _install(_setup.phone, _setup.phoneEmptyText, [this] { return _buildDesktop(); });
  }

  // The phone parts of a list of painted customer cards (widgets/customer_card_list.h): `delegate`
  // paints `model`'s rows and a tap opens the record as the table's rows do; the skeleton is
  // `placeholders` of `Item`'s placeholder cards in `colors()`.
  template <typename Item, typename Delegate, typename Colors>
  CustomerDetailsPhoneParts _cardParts(QAbstractItemModel* model, Delegate* delegate, int placeholders,
                                       std::function<Colors()> colors) {
    QPointer<CustomerDetailsListTab> self(this);
    delegate->setHandlesClicks(false);
    delegate->setOnTap([self](const T& record) {
      if (self && self->_setup.open) self->_setup.open(record);
    });
    CustomerDetailsPhoneParts parts;
    parts.model = model;
    parts.delegate = delegate;
    parts.activate = [delegate = QPointer(delegate)](const QModelIndex& index) {
      if (delegate) delegate->activate(index);
    };
    parts.paintSkeleton = [self, placeholders, colors = std::move(colors)](QPainter& painter, int width, int top,
                                                                          qreal phase, const QRectF& sweep) {
      if (!self) return;
      Item::paintPlaceholders(painter, width, top, placeholders, colors(), QSizeF(self->window()->size()), phase, sweep);
    };
    parts.ring = {Item::radius, QMargins(Item::marginX, Item::marginY, Item::marginX, Item::marginY)};
    return parts;
  }

  PaginatedListControllerBase* _listBase() const override { return _listOf(); }
  CustomerDetailsList<T>* _listOf() const { return _controller ? &((*_controller).*(_setup.list))() : nullptr; }

  void _startSearch(const QString& keyword) override {
    if (_controller)
      runDetached(((*_controller).*(_setup.search))(keyword), QStringLiteral("searching a customer's ") + _what());
  }
  void _startLoadMore() override {
    if (_controller)
      runDetached(((*_controller).*(_setup.loadMore))(), QStringLiteral("loading more of a customer's ") + _what());
  }

  void _rebuildTable() override {
    CustomerDetailsList<T>* list = _listOf();
    if (!_table || !list) return;
    QPointer<CustomerDetailsListTab> self(this);
    AppDataTableProps<T> props;
    props.columns = _setup.columns();
    fillDatatableListProps(props, *list);
    // After a failed page the table asks for no further one by itself; "Retry" under the rows does.
    props.hasMore = props.hasMore && !list->errorMessage();
    props.searchHint = _setup.searchHint;
    props.hasSearchText = !_table->searchInput()->text().isEmpty();
    props.searchDebounce = timings().datatableSearchDebounce;
    props.onSearchChanged = [self](const QString&) {
      if (self) self->_onSearchChanged();
    };
    props.onSearchSubmitted = [self](const QString& text) {
      if (self) self->_onSearchSubmitted(text);
    };
    props.onSearchCleared = [self] {
      if (self) self->_onSearchCleared();
    };
    props.onLimitChanged = [self](qint64 limit) {
      if (self && self->_controller)
        runDetached(((*self->_controller).*(self->_setup.changeLimit))(limit),
                    QStringLiteral("changing the page size of a customer's ") + self->_what());
    };
    props.onLoadMore = [self] {
      if (self) self->_startLoadMore();
    };
    props.onSort = [self](const QString& key, bool ascending) {
      if (self && self->_controller)
        runDetached(((*self->_controller).*(self->_setup.applySort))(key, ascending),
                    QStringLiteral("sorting a customer's ") + self->_what());
    };
    props.emptyText = list->errorMessage().value_or(_setup.tableEmptyText);
    props.onRetry = [self] {
      if (self) self->_refresh();
    };
    props.onRowTap = [self](const T& row) {
      if (self && self->_setup.open) self->_setup.open(row);
    };
    _table->build(props);
  }

 private:
  QWidget* _buildDesktop() {
    auto* page = new QWidget();
    page->setObjectName(_name() + QStringLiteral("_desktop"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    if (_setup.desktopHeader) column->addWidget(_setup.desktopHeader());
    _table = new AppDataTable(page);
    _table->setObjectName(_name() + QStringLiteral("_table"));
    _table->setTitle(customerDetailsTabLabel(_setup.tab));
    column->addWidget(_table, 1);
    _rebuildTable();
    return page;
  }

  Setup _setup;
};

}  // namespace tavoro
