// The list of the store's server carts shown by the saved-carts sheet and sidebar: a progress
// ring while the first load runs, "No saved carts" for an empty list, else one row per cart.
// It shows what it is given (`setState`) and hands resume and delete to the callbacks.
#pragma once

#include "screens/counter/counter_models.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

#include <qcoro/qcorotask.h>

class QScrollArea;
class QVBoxLayout;

namespace tavoro {

// Takes a cart id; true when the server did it.
using SavedCartAction = std::function<QCoro::Task<bool>(QString cartId)>;

struct SavedCartsActions {
  SavedCartAction resume;
  SavedCartAction remove;
};

class SavedCartsListArea : public QWidget {
  Q_OBJECT
 public:
  // `desktop`: the row texts are selectable, the row buttons are kept out of the selection and
  // show the click cursor.
  SavedCartsListArea(SavedCartsActions actions, bool desktop, QWidget* parent = nullptr);

  // Rebuilds the list.
  void setState(bool loading, QList<SavedCartSummary> carts);
  bool isLoading() const { return _loading; }
  const QList<SavedCartSummary>& carts() const { return _carts; }

  // The height the rows (or the empty or loading state) need, without scrolling.
  int contentHeightHint() const;

  // Row actions, as the buttons run them: resume emits `resumed` when the callback reports true;
  // delete asks "Delete cart" first and calls back only on confirmation. A click while one of
  // them runs does nothing.
  QCoro::Task<void> resumeCart(QString cartId);
  QCoro::Task<void> deleteCart(QString cartId);

 signals:
  void resumed();
  // The rows were rebuilt.
  void contentChanged();

 private:
  void rebuild();
  QWidget* makeRow(const SavedCartSummary& cart, QWidget* parent);

  SavedCartsActions _actions;
  bool _desktop;
  bool _loading = false;
  bool _busy = false;
  QList<SavedCartSummary> _carts;
  QScrollArea* _scroll = nullptr;
  QPointer<QWidget> _content;
};

}  // namespace tavoro
