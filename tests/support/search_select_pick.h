#pragma once
// Picks a choice of a desktop search select the way a user does: opens its menu, waits for the
// rows of its search, and clicks the row with the label.
#include <QListView>
#include <QtTest>

#include "widgets/desktop/form_search_select.h"

namespace tavoro::test {

// True once the row labelled `label` was clicked and the menu closed; false (menu closed) when
// no row reads so.
inline bool pickFromDesktopSelect(FormSearchSelectBase* select, const QString& label) {
  if (!select) return false;
  select->openMenu();
  if (!QTest::qWaitFor([&] { return select->isMenuOpen() && !select->isSearching() && select->shownCount() > 0; }))
    return false;
  for (int row = 0; row < select->shownCount(); ++row) {
    if (select->shownLabel(row) != label) continue;
    QListView* list = select->menuList();
    const QModelIndex index = list->model()->index(row, 0);
    list->scrollTo(index);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
    return QTest::qWaitFor([&] { return !select->isMenuOpen(); });
  }
  select->closeMenu();
  return false;
}

}  // namespace tavoro::test
