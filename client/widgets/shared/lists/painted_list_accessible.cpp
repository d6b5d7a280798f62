/*
 * Presents a painted list to assistive technology as a tree: the list, a node for a row, and under
 * it a button for a control the row paints. One factory, installed once, makes the list's
 * interface when Qt first asks for it; rows and buttons are then made on demand through child().
 * Rows and buttons have no QObject, so they are registered by hand, and the node above keeps their
 * ids and deletes them. Names, states and rectangles are read from the model and view at the time
 * of the call, with persistent indexes and guarded pointers showing when a row or view has gone.
 * Presses go back through the activate functions of the painted list.
 */
#include "widgets/shared/lists/painted_list_accessible.h"

#include "widgets/shared/accessible_parts.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QListView>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QWindow>

#include "shared/lists/paginated_list_model.h"
#include "widgets/shared/lists/painted_list_view.h"

namespace tavoro::kit {

namespace {

// Null until the top-level widget has a native window, because windowHandle() has nothing to give
// before then.
QWindow* windowOf(const QListView* view) {
  QWidget* top = view ? view->window() : nullptr;
  return top ? top->windowHandle() : nullptr;
}

// Only the corner is mapped, the size stays: with the viewport's origin at (100, 200) on the
// screen, a 300x50 rect at (0, 40) becomes 300x50 at (100, 240). An empty rect stays empty instead
// of gaining a place on the screen.
QRect globalRect(const QListView* view, const QRect& inViewport) {
  if (!view || inViewport.isEmpty()) return {};
  return QRect(view->viewport()->mapToGlobal(inViewport.topLeft()), inViewport.size());
}

// The controls a row paints, as its model lists them: {zone, name}.
QList<QPair<QString, QString>> rowControls(const QModelIndex& index) {
  QList<QPair<QString, QString>> controls;
  for (const QVariant& entry : index.data(ListRoles::accessibleControls).toList()) {
    const QVariantMap control = entry.toMap();
    const QString zone = control.value(QStringLiteral("zone")).toString();
    // An entry without a zone is skipped here, so counting, fetching and finding a row's children
    // agree on the positions. An entry without a name is kept.
    if (!zone.isEmpty()) controls.append({zone, control.value(QStringLiteral("name")).toString()});
  }
  return controls;
}

// A row's shown rect may be empty (a hidden row) or scrolled out of the viewport.
void setShownState(QAccessible::State& state, const QListView* view, const QRect& rect) {
  // Partly scrolled rows get neither flag. In a viewport 400 high, a 50-high row at y = -60 is
  // offscreen, while one at y = -20 still shows. The view must not be null; callers check
  // isValid() first.
  if (!view->isVisible() || rect.isEmpty()) {
    state.invisible = true;
  } else if (!rect.intersects(view->viewport()->rect())) {
    state.offscreen = true;
  }
}

// A control painted in a row: a button whose press is a click on it.
class RowControlAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  RowControlAccessible(QListView* view, const QPersistentModelIndex& index, QString zone)
      : _view(view), _index(index), _zone(std::move(zone)) {}

  bool isValid() const override {
    // The model is asked again on each call, so a button can become invalid while its row lives
    // on. The guarded view and the persistent index cover the other two ends: a destroyed view and
    // a removed row.
    if (!_view || !_index.isValid()) return false;
    for (const auto& control : rowControls(_index))
      if (control.first == _zone) return true;
    return false;  // the row no longer paints it
  }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return windowOf(_view); }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name || !isValid()) return {};
    for (const auto& control : rowControls(_index))
      if (control.first == _zone) return control.second;
    return {};
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (!isValid()) return {};
    const QRect row = _view->visualRect(_index);
    // Click zones are relative to the row's top left corner: a zone at (250, 10) in a row at (0,
    // 120) lies at (250, 130) in the viewport. A zone the map lacks gives an empty rect, which no
    // hit test can match.
    const QRect zone = _index.data(ListRoles::clickZones).toMap().value(_zone).toRect();
    return globalRect(_view, zone.isEmpty() ? QRect() : zone.translated(row.topLeft()));
  }
  QAccessible::Role role() const override { return QAccessible::Button; }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) {
      s.invalid = true;
      return s;
    }
    if (!(_index.flags() & Qt::ItemIsEnabled)) s.disabled = true;
    // Visibility is judged by the whole row's rect, so a button follows its row.
    setShownState(s, _view, _view->visualRect(_index));
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    // The cast must come before the conversion to void*: the action base lies at another address
    // inside the object, and the caller turns the pointer straight back into that base.
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
  }

  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& name) override {
    // The result is dropped: on a disabled row, or in a view without `activateZone`, the press
    // does nothing.
    if (name == pressAction() && isValid()) activatePaintedListZone(_view, _index, _zone);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

  const QString& zone() const { return _zone; }

 private:
  QPointer<QListView> _view;
  QPersistentModelIndex _index;
  QString _zone;
};

// One row: named by its accessible text, its painted controls as children.
class RowAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  RowAccessible(QListView* view, const QModelIndex& index) : _view(view), _index(index) {}
  // The row owns its buttons. They hang on no QObject whose end would remove them, so they must go
  // here, by id.
  ~RowAccessible() override {
    for (const QAccessible::Id id : std::as_const(_controls)) QAccessible::deleteAccessibleInterface(id);
  }

  bool isValid() const override { return _view && _index.isValid(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return windowOf(_view); }
  // The point is in screen coordinates, as are the buttons' rects. Null means that no button lies
  // there, only the row itself.
  QAccessibleInterface* childAt(int x, int y) const override {
    for (int i = 0; i < childCount(); ++i) {
      QAccessibleInterface* c = child(i);
      if (c && c->rect().contains(x, y)) return c;
    }
    return nullptr;
  }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(_view.data()); }
  // Buttons are kept by zone name, not by position, so they keep their identity when the controls
  // change. If zones a and b shrink to b alone, child(0) returns the same button that child(1)
  // gave before.
  QAccessibleInterface* child(int index) const override {
    if (!isValid()) return nullptr;
    const auto controls = rowControls(_index);
    if (index < 0 || index >= controls.size()) return nullptr;
    const QString& zone = controls.at(index).first;
    if (QAccessibleInterface* known = QAccessible::accessibleInterface(_controls.value(zone, 0))) {
      if (known->isValid()) return known;
    }
    // take() gives 0 for a zone without an entry, so a first request deletes nothing. An entry
    // that no longer leads to a valid button is cleared before its successor is stored.
    if (const QAccessible::Id stale = _controls.take(zone)) QAccessible::deleteAccessibleInterface(stale);
    auto* made = new RowControlAccessible(_view, _index, zone);
    // Registering hands the object to Qt's cache; from here on it is deleted through its id, not
    // directly.
    _controls.insert(zone, QAccessible::registerAccessibleInterface(made));
    return made;
  }
  int childCount() const override { return isValid() ? int(rowControls(_index).size()) : 0; }
  int indexOfChild(const QAccessibleInterface* child) const override {
    const auto* control = dynamic_cast<const RowControlAccessible*>(child);
    if (!control || !isValid()) return -1;
    const auto controls = rowControls(_index);
    for (int i = 0; i < controls.size(); ++i)
      if (controls.at(i).first == control->zone()) return i;
    return -1;
  }
  QString text(QAccessible::Text t) const override {
    if (!isValid()) return {};
    if (t == QAccessible::Name) {
      const QString spoken = _index.data(Qt::AccessibleTextRole).toString();
      return spoken.isEmpty() ? _index.data(Qt::DisplayRole).toString() : spoken;
    }
    if (t == QAccessible::Description) return _index.data(Qt::AccessibleDescriptionRole).toString();
    return {};
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override { return isValid() ? globalRect(_view, _view->visualRect(_index)) : QRect(); }
  QAccessible::Role role() const override { return QAccessible::ListItem; }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) {
      s.invalid = true;
      return s;
    }
    const bool enabled = _index.flags() & Qt::ItemIsEnabled;
    if (!enabled) s.disabled = true;
    // Returns early so that a hidden row never claims to be focusable, focused or selected, even
    // if it is still the current item.
    if (_view->isRowHidden(_index.row())) {
      s.invisible = true;
      return s;
    }
    setShownState(s, _view, _view->visualRect(_index));
    // Qt::StrongFocus includes the TabFocus bit; a view with only ClickFocus, or none, has no
    // focusable rows.
    s.focusable = enabled && (_view->focusPolicy() & Qt::TabFocus);
    // Only while the list has the keyboard: a current item of a list the focus has left is no
    // longer where the keys go.
    s.focused = _view->hasFocus() && _view->currentIndex() == _index;
    // `setUpPaintedList` sets NoSelection, so its rows leave both flags out unless the mode is
    // changed afterwards.
    if (_view->selectionMode() != QAbstractItemView::NoSelection) {
      s.selectable = true;
      s.selected = _view->selectionModel() && _view->selectionModel()->isSelected(_index);
    }
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
  }

  // Press does what Enter does on the item (lists with the painted keys only).
  QStringList actionNames() const override {
    // The focus mark exists only once the painted keys are set up, and `activatePaintedListItem`
    // needs those keys: the press is offered only where it can act.
    if (!isValid() || !paintedListFocusMark(_view) || !(_index.flags() & Qt::ItemIsEnabled)) return {};
    return {pressAction()};
  }
  void doAction(const QString& name) override {
    if (name == pressAction() && isValid()) activatePaintedListItem(_view, _index);
  }
  QStringList keyBindingsForAction(const QString& name) const override {
    return name == pressAction() ? QStringList{QStringLiteral("Return")} : QStringList{};
  }

  const QPersistentModelIndex& index() const { return _index; }

 private:
  QPointer<QListView> _view;
  QPersistentModelIndex _index;
  // Zone name to the id of its button; mutable because the const child() fills it.
  mutable QHash<QString, QAccessible::Id> _controls;
};

QAccessibleInterface* RowControlAccessible::parent() const {
  // Looked up anew instead of stored, since the list may replace its row nodes. The persistent
  // index gives the row's present number, which is also its child position, as rows come first in
  // the list.
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(_view.data());
  return list && _index.isValid() ? list->child(_index.row()) : nullptr;
}

// The list: its rows, then the widgets shown in its viewport (an editor, a row's live widget).
class PaintedListAccessibleInterface : public QAccessibleWidget {
 public:
  explicit PaintedListAccessibleInterface(QListView* view) : QAccessibleWidget(view, QAccessible::List), _view(view) {}
  // Row nodes have no QObject of their own to end with, so the list takes them down with it.
  ~PaintedListAccessibleInterface() override { dropRows(); }

  int childCount() const override { return rowCount() + int(viewportWidgets().size()); }
  // With 10 rows and 2 widgets, children 0 to 9 are rows, and 10 and 11 are widgets 0 and 1.
  QAccessibleInterface* child(int index) const override {
    const int rows = rowCount();
    if (index < 0) return nullptr;
    if (index >= rows) {
      const QList<QWidget*> widgets = viewportWidgets();
      return index - rows < widgets.size() ? QAccessible::queryAccessibleInterface(widgets.at(index - rows)) : nullptr;
    }
    return row(index);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    // A row has no object() to compare, so it is told by its type. Its position is -1 once its
    // index is gone or belongs to a model the view no longer shows.
    if (const auto* item = dynamic_cast<const RowAccessible*>(child))
      return item->isValid() && item->index().model() == _view->model() ? item->index().row() : -1;
    if (!child || !child->object()) return -1;
    const int at = int(viewportWidgets().indexOf(qobject_cast<QWidget*>(child->object())));
    return at < 0 ? -1 : rowCount() + at;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    if (!_view) return nullptr;
    const QPoint at = _view->viewport()->mapFromGlobal(QPoint(x, y));
    // Widgets lie over the rows, so they are tried first; their geometry is in viewport
    // coordinates, hence the mapping above.
    for (QWidget* widget : viewportWidgets())
      if (widget->geometry().contains(at)) return QAccessible::queryAccessibleInterface(widget);
    const QModelIndex index = _view->indexAt(at);
    return index.isValid() ? row(index.row()) : nullptr;
  }
  QAccessibleInterface* focusChild() const override {
    // The view itself must have the focus: while an editor inside it does, no row is reported. The
    // parent check keeps out an item from another level, whose row number would name the wrong row
    // here.
    if (!_view || !_view->hasFocus()) return nullptr;
    const QModelIndex current = _view->currentIndex();
    return current.isValid() && current.parent() == _view->rootIndex() ? row(current.row()) : nullptr;
  }

 private:
  int rowCount() const {
    QAbstractItemModel* model = _view ? _view->model() : nullptr;
    return model ? model->rowCount(_view->rootIndex()) : 0;
  }

  QList<QWidget*> viewportWidgets() const {
    QList<QWidget*> widgets;
    if (!_view) return widgets;
    // The ring is a visible child of the viewport too, but only decoration, so it must not count
    // as a child.
    QWidget* mark = paintedListFocusMark(_view);
    for (QObject* child : _view->viewport()->children()) {
      auto* widget = qobject_cast<QWidget*>(child);
      if (widget && widget != mark && widget->isVisible()) widgets << widget;
    }
    return widgets;
  }

  // The item of row `r`, made when it is asked first; one whose row moved or whose model went
  // is made anew.
  QAccessibleInterface* row(int r) const {
    QAbstractItemModel* model = _view ? _view->model() : nullptr;
    if (!model) return nullptr;
    // Cached nodes are keyed by row number, which means nothing in another model. A destroyed
    // model leaves `_model` null, so its successor also lands here.
    if (model != _model) {
      dropRows();
      _model = model;
    }
    const QModelIndex index = model->index(r, _view->modelColumn(), _view->rootIndex());
    if (!index.isValid()) return nullptr;
    if (auto* known = static_cast<RowAccessible*>(QAccessible::accessibleInterface(_rows.value(r, 0)))) {
      // The node's index moves with its item. After an insert at the top, the node stored under 3
      // points to row 4, so a request for row 3 deletes it and makes a new one.
      if (known->index() == index) return known;
      QAccessible::deleteAccessibleInterface(_rows.take(r));
    }
    // Rows past the end went with their rows.
    if (_rows.size() > rowCount()) {
      // Runs only when a node is about to be made and more are stored than there are rows: with 8
      // stored and 5 rows left, keys 5, 6 and 7 go. erase() returns the next entry, so only the
      // other branch steps on.
      for (auto it = _rows.begin(); it != _rows.end();) {
        if (it.key() >= rowCount()) {
          QAccessible::deleteAccessibleInterface(it.value());
          it = _rows.erase(it);
        } else {
          ++it;
        }
      }
    }
    auto* made = new RowAccessible(_view, index);
    _rows.insert(r, QAccessible::registerAccessibleInterface(made));
    return made;
  }

  void dropRows() const {
    for (const QAccessible::Id id : std::as_const(_rows)) QAccessible::deleteAccessibleInterface(id);
    _rows.clear();
  }

  QPointer<QListView> _view;
  // The model that the row numbers in `_rows` refer to.
  mutable QPointer<QAbstractItemModel> _model;
  mutable QHash<int, QAccessible::Id> _rows;
};

// Returning null lets Qt go on to its other factories and the next base class. The painted mark
// must be on the view before the first request, or the list gets the toolkit's interface.
QAccessibleInterface* paintedListFactory(const QString& className, QObject* object) {
  // At the QListView step of the class walk: a subclass's own factory, asked first, keeps its own.
  if (className != QLatin1String("QListView")) return nullptr;
  auto* view = qobject_cast<QListView*>(object);
  // A list that lists its painted parts itself (the assistant's conversation) keeps that interface.
  if (!view || !isPaintedList(view) || kit::exposesAccessibleParts(view)) return nullptr;
  return new PaintedListAccessibleInterface(view);
}

}  // namespace

void usePaintedListAccessible(QListView* view) {
  static const bool installed = [] {
    QAccessible::installFactory(&paintedListFactory);
    return true;
  }();
  Q_UNUSED(installed);
  // With accessibility off nothing is made now, but the factory is already in place for a later
  // request.
  if (!view || !QAccessible::isActive() || kit::exposesAccessibleParts(view)) return;
  // An interface made before the view became a painted list (the toolkit's own) gives way.
  QAccessibleInterface* existing = QAccessible::queryAccessibleInterface(view);
  // Deleting the old interface empties its place in Qt's cache, so the next request runs the
  // factory again. On a repeated call the list's own interface is found and kept, along with its
  // rows.
  if (existing && !dynamic_cast<PaintedListAccessibleInterface*>(existing)) {
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(existing));
  }
}

}  // namespace tavoro::kit
