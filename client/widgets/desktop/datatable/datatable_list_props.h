// The props a paged list gives a table: a `PaginatedListController` or any list object of its
// shape (`items()`, `itemsIdentity()`, the loading flags, `page()` / `lastPage()`, `pagination()`,
// `paginationPayload()`, `errorMessage()`, the sort). Handing over `itemsIdentity()` is what lets
// a page of load-more build cells only for its own rows, and the row lookup (`rowAt`) lets the
// table keep no copy of them (docs/data_tables.md).
#pragma once

#include "app/helpers/detached_task.h"
#include "widgets/desktop/datatable/app_data_table.h"

#include <QPointer>

namespace tavoro {

template <class T, class List>
void fillDatatableListProps(AppDataTableProps<T>& props, const List& list) {
  props.rows = list.items();
  props.listIdentity = list.itemsIdentity();
  // The rows shown are the list's own while it stays in that lineage (it only grew at its end).
  props.rowAt = [held = QPointer<const List>(&list), identity = props.listIdentity](int row) -> std::optional<T> {
    if (!held || held->itemsIdentity() != identity || row < 0 || row >= held->items().size()) return std::nullopt;
    return held->items().at(row);
  };
  props.isLoading = list.isLoading();
  props.isLoadingMore = list.isLoadingMore();
  props.hasMore = list.page() < list.lastPage();
  props.pagination = list.pagination();
  props.paginationPayload = list.paginationPayload();
  props.errorMessage = list.errorMessage();
  props.sortBy = list.sortBy();
  props.sortAscending = list.sortAscending();
}

// The footer's rows-per-page menu and load-more asked of `list` for `context` (the page):
// `changeLimit(context, limit)` and `loadMore(context)` run on their own while the list lives;
// `what` names the rows in their failure lines ("invoices").
template <class T, class List>
void wireDatatablePaging(AppDataTableProps<T>& props, List* list, QPointer<QObject> context, const QString& what) {
  props.onLimitChanged = [held = QPointer<List>(list), context, what](qint64 limit) {
    if (held) runDetached(held->changeLimit(context, limit), QStringLiteral("changing the page size of the ") + what);
  };
  props.onLoadMore = [held = QPointer<List>(list), context, what] {
    if (held) runDetached(held->loadMore(context), QStringLiteral("loading more ") + what);
  };
}

}  // namespace tavoro
