// The review and details tests' window: a page of the import pushed on a shown window, its
// outcome collected, the open routes, and small drivers of pickers and dialogs.
#pragma once

#include "overlay_test_window.h"
#include "products/scan/product_scan_test_env.h"
#include "support/await_task.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/forms/search_picker_body.h"
#include "widgets/shared/forms/search_picker_list.h"
#include "widgets/shared/overlay_host.h"
#include "widgets/shared/overlay_route.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QListView>
#include <QtTest>

#include <functional>

namespace tavoro::test {

// A page opened by `open` on a window of `size`; the outcome outlives the window.
template <typename Result>
struct ScanPageWindow {
  TaskOutcome<Result> outcome;
  std::optional<QCoro::Task<>> runner;
  OverlayTestWindow window;

  ScanPageWindow(QSize size, std::function<QCoro::Task<Result>(QWidget*)> open) : window(size) {
    runner.emplace(captureTask(open(window.window.get()), &outcome));
  }
  ~ScanPageWindow() {
    const QList<OverlayRoute*> open = routes();
    for (auto it = open.rbegin(); it != open.rend(); ++it) (*it)->close(std::any());
    QDeadlineTimer deadline(3000);
    while (!outcome.finished && !deadline.hasExpired()) QTest::qWait(20);
  }
  template <typename W>
  W* find(const char* name) const {
    return window.window->findChild<W*>(QString::fromLatin1(name));
  }
  QList<OverlayRoute*> routes() const { return window.routes(); }
  OverlayRoute* top() const {
    const QList<OverlayRoute*> open = routes();
    return open.isEmpty() ? nullptr : open.last();
  }
};

// The picker on top, once its rows are there.
inline SearchPickerBody* scanOpenPicker(OverlayTestWindow& window) {
  SearchPickerBody* body = nullptr;
  QDeadlineTimer deadline(3000);
  while (!deadline.hasExpired()) {
    const QList<OverlayRoute*> routes = window.routes();
    if (!routes.isEmpty() && (body = routes.last()->findChild<SearchPickerBody*>())) break;
    QTest::qWait(20);
  }
  return body;
}

// Clicks the picker row whose label is `label`; false when there is none.
inline bool scanPickRow(SearchPickerBody* body, const QString& label) {
  if (!body) return false;
  QListView* view = body->listView();
  for (int row = 0; row < body->model()->rowCount(); ++row) {
    const QModelIndex index = body->model()->index(row);
    if (index.data(SearchPickerListModel::labelRole).toString() != label) continue;
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    return true;
  }
  return false;
}

inline QStringList scanPickerLabels(SearchPickerBody* body) {
  QStringList labels;
  for (int row = 0; body && row < body->model()->rowCount(); ++row)
    labels << body->model()->index(row).data(SearchPickerListModel::labelRole).toString();
  return labels;
}

inline QAbstractButton* scanButton(QWidget* root, const char* name) {
  return root ? root->findChild<QAbstractButton*>(QString::fromLatin1(name)) : nullptr;
}

}  // namespace tavoro::test
