#include "widgets/shared/lists/painted_list_view.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QListView>
#include <QPainter>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QScrollBar>
#include <QTableView>
#include <QWidget>

#include <utility>

#include "app/config/colors_config.h"
#include "widgets/shared/lists/painted_list_accessible.h"

namespace tavoro::kit {

namespace {

const QString kKeysName = QStringLiteral("painted_list_keys");
const QString kMarkName = QStringLiteral("painted_list_focus_mark");
const char* const kPaintedProperty = "tavoroPaintedList";

// The ring over the current item: a see-through child of the viewport that the pointer passes
// through.
class FocusMark : public QWidget {
 public:
  explicit FocusMark(QWidget* viewport) : QWidget(viewport) {
    setObjectName(kMarkName);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
  }
  int radius = 14;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ColorsConfig::dynamicFocusBorder(), 2));
    painter.setBrush(Qt::NoBrush);
    const qreal r = qMin<qreal>(radius, qMin(width(), height()) / 2.0);
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), r, r);
  }
};

bool isActivationKey(const QKeyEvent* key) {
  if (key->modifiers() & ~Qt::KeypadModifier) return false;
  return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space;
}

// Watches the view and its viewport: focus, the activation keys, and everything that moves the
// current item's rect (its change, scrolling, resizing, the model's rows), then places the mark.
class ListKeys : public QObject {
 public:
  ListKeys(QAbstractItemView* view, PaintedListKeys keys)
      : QObject(view), _view(view), _keys(std::move(keys)), _mark(new FocusMark(view->viewport())) {
    setObjectName(kKeysName);
    _mark->radius = _keys.radius;
    view->installEventFilter(this);
    view->viewport()->installEventFilter(this);
    connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, &ListKeys::schedule);
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, &ListKeys::schedule);
  }

  void setKeys(PaintedListKeys keys) {
    _keys = std::move(keys);
    _mark->radius = _keys.radius;
    schedule();
  }
  QWidget* mark() const { return _mark; }
  const PaintedListKeys& keys() const { return _keys; }

  void activate(const QModelIndex& index) {
    if (_keys.activate) {
      _keys.activate(index);
    } else {
      emit _view->clicked(index);
    }
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == _view) {
      switch (event->type()) {
        case QEvent::FocusIn:
          // A click gives the focus and its own current item; making the first current then
          // would scroll it into view under the pointer before the click lands.
          _byPointer = static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason;
          restoreAwayCurrent();
          if (!_byPointer) makeFirstCurrent();
          schedule();
          break;
        case QEvent::FocusOut:
          _mark->hide();
          parkCurrent();
          break;
        case QEvent::ShortcutOverride: {
          // Enter and Space on a focused list are the list's, not a dialog's default button's.
          auto* key = static_cast<QKeyEvent*>(event);
          if (isActivationKey(key) && _view->currentIndex().isValid()) event->accept();
          break;
        }
        case QEvent::KeyPress: {
          auto* key = static_cast<QKeyEvent*>(event);
          // Escape belongs to the page or dialog around the list (back, close), not to the
          // view's type-ahead search, which would take it as text: passed on unaccepted.
          if (key->key() == Qt::Key_Escape) {
            key->ignore();
            return true;
          }
          // (An open editor has the keys itself: they never reach the view.)
          if (!isActivationKey(key)) break;
          const QModelIndex current = _view->currentIndex();
          if (!current.isValid() || !(current.flags() & Qt::ItemIsEnabled)) break;
          if (key->isAutoRepeat()) return true;
          activate(current);
          return true;
        }
        default:
          break;
      }
    } else if (watched == _view->viewport()) {
      // A paint of the viewport follows every change of what it shows (a current item, a
      // layout, a scroll, a resize): the mark is placed after it, once the view has laid out.
      if (event->type() == QEvent::Paint || event->type() == QEvent::Resize) schedule();
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  // Qt's table cells tell a screen reader the current cell has the focus even while the keyboard
  // is elsewhere (a side panel the row opened): two nodes would then say they have it. A table
  // that loses the focus sets its current cell aside and takes it back with the focus; an editor
  // of its own cell leaves it where it is.
  void parkCurrent() {
    if (!qobject_cast<QTableView*>(_view) || !_view->selectionModel()) return;
    const QWidget* next = QApplication::focusWidget();
    if (next && _view->isAncestorOf(next)) return;
    const QModelIndex current = _view->currentIndex();
    if (!current.isValid()) return;
    _awayCurrent = current;
    _view->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
  }
  void restoreAwayCurrent() {
    const QPersistentModelIndex away = std::exchange(_awayCurrent, QPersistentModelIndex());
    if (!away.isValid() || _view->currentIndex().isValid() || !_view->selectionModel()) return;
    _view->selectionModel()->setCurrentIndex(away, QItemSelectionModel::NoUpdate);
  }

  void makeFirstCurrent() {
    if (_view->currentIndex().isValid()) return;
    QAbstractItemModel* model = _view->model();
    if (!model || !_view->selectionModel()) return;
    const QModelIndex root = _view->rootIndex();
    const auto* list = qobject_cast<QListView*>(_view);
    const int rows = model->rowCount(root);
    for (int row = 0; row < rows; ++row) {
      if (list && list->isRowHidden(row)) continue;
      const QModelIndex index = model->index(row, firstColumn(), root);
      if (!index.isValid() || !(index.flags() & Qt::ItemIsEnabled)) continue;
      _view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
      return;
    }
  }

  int firstColumn() const {
    const auto* table = qobject_cast<QTableView*>(_view);
    if (!table || !_view->model()) return 0;
    const int columns = _view->model()->columnCount(_view->rootIndex());
    for (int column = 0; column < columns; ++column)
      if (!table->isColumnHidden(column)) return column;
    return 0;
  }

  QRect currentRect() const {
    const QModelIndex current = _view->currentIndex();
    if (!current.isValid()) return {};
    QRect rect = _view->visualRect(current);
    if (_keys.wholeRow && _view->model()) {
      const auto* table = qobject_cast<QTableView*>(_view);
      const int columns = _view->model()->columnCount(current.parent());
      for (int column = 0; column < columns; ++column) {
        if (table && table->isColumnHidden(column)) continue;
        rect = rect.united(_view->visualRect(current.siblingAtColumn(column)));
      }
    }
    return _keys.markRect ? _keys.markRect(current, rect) : rect.marginsRemoved(_keys.inset);
  }

  void schedule() {
    if (_pending) return;
    _pending = true;
    QMetaObject::invokeMethod(this, &ListKeys::place, Qt::QueuedConnection);
  }

  void place() {
    _pending = false;
    if (!_view->hasFocus()) {
      _mark->hide();
      return;
    }
    // Rows that came while the view had the keyboard's focus (a first page) give it a current
    // item too.
    if (!_byPointer) makeFirstCurrent();
    const QRect rect = currentRect();
    if (rect.isEmpty() || !rect.intersects(_view->viewport()->rect())) {
      _mark->hide();
      return;
    }
    // Each step only when it changes something: a needless raise repaints the viewport, whose
    // paint would place the mark again.
    if (_mark->geometry() != rect) _mark->setGeometry(rect);
    if (!onTop()) _mark->raise();
    if (!_mark->isVisible()) _mark->show();
  }

  // The mark is the topmost child widget of the viewport (an editor or a footer opened later
  // would hide it).
  bool onTop() const {
    const QObjectList& children = _view->viewport()->children();
    for (auto child = children.crbegin(); child != children.crend(); ++child)
      if ((*child)->isWidgetType()) return *child == _mark;
    return true;
  }

  QAbstractItemView* _view;
  PaintedListKeys _keys;
  FocusMark* _mark;
  bool _pending = false;
  bool _byPointer = false;  // the focus came with a click
  QPersistentModelIndex _awayCurrent;  // a table's current cell while the focus is elsewhere
};

ListKeys* keysOf(const QAbstractItemView* view) {
  return static_cast<ListKeys*>(view->findChild<QObject*>(kKeysName, Qt::FindDirectChildrenOnly));
}

}  // namespace

void setUpPaintedList(QListView* view, const PaintedListOptions& options) {
  view->setProperty(kPaintedProperty, true);
  usePaintedListAccessible(view);
  view->setFrameShape(QFrame::NoFrame);
  view->setSelectionMode(QAbstractItemView::NoSelection);
  view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  if (!options.verticalScrollBar) view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  view->setUniformItemSizes(false);
  if (options.focus) view->setFocusPolicy(*options.focus);
  if (options.keys) setUpPaintedListKeys(view, *options.keys);
  if (options.tracksMouse) view->setMouseTracking(true);
  if (options.hover) view->viewport()->setAttribute(Qt::WA_Hover);
  view->viewport()->setAutoFillBackground(false);
  view->setStyleSheet(QStringLiteral("QListView { background: transparent; border: none; }"));
}

void setUpPaintedListKeys(QAbstractItemView* view, PaintedListKeys keys) {
  view->setProperty(kPaintedProperty, true);
  if (auto* list = qobject_cast<QListView*>(view)) usePaintedListAccessible(list);
  view->setFocusPolicy(Qt::StrongFocus);
  if (ListKeys* existing = keysOf(view)) {
    existing->setKeys(std::move(keys));
    return;
  }
  new ListKeys(view, std::move(keys));
}

bool activatePaintedListItem(QAbstractItemView* view, const QModelIndex& index) {
  ListKeys* keys = view ? keysOf(view) : nullptr;
  if (!keys || !index.isValid() || !(index.flags() & Qt::ItemIsEnabled)) return false;
  keys->activate(index);
  return true;
}

bool activatePaintedListZone(QAbstractItemView* view, const QModelIndex& index, const QString& zone) {
  ListKeys* keys = view ? keysOf(view) : nullptr;
  if (!keys || !keys->keys().activateZone || !index.isValid() || !(index.flags() & Qt::ItemIsEnabled)) return false;
  keys->keys().activateZone(index, zone);
  return true;
}

bool isPaintedList(const QAbstractItemView* view) { return view && view->property(kPaintedProperty).toBool(); }

QWidget* paintedListFocusMark(const QAbstractItemView* view) {
  const ListKeys* keys = keysOf(view);
  return keys ? keys->mark() : nullptr;
}

}  // namespace tavoro::kit
