// The props a paged list gives a table: a `PaginatedListController` or any list of its shape
// (`items()`, `itemsIdentity()`, the loading flags, `page()` / `lastPage()`, `pagination()`,
// `paginationPayload()`, `errorMessage()`, the sort). Handing over `itemsIdentity()` is what lets
// a page of load-more build cells only for its own rows (docs/data_tables.md).
#pragma once

#include "widgets/desktop/datatable/app_data_table.h"

namespace tavoro {

template <class T, class List>
void fillDatatableListProps(AppDataTableProps<T>& props, const List& list) {
  props.rows = list.items();
  props.listIdentity = list.itemsIdentity();
  props.isLoading = list.isLoading();
  props.isLoadingMore = list.isLoadingMore();
  props.hasMore = list.page() < list.lastPage();
  props.pagination = list.pagination();
  props.paginationPayload = list.paginationPayload();
  props.errorMessage = list.errorMessage();
  props.sortBy = list.sortBy();
  props.sortAscending = list.sortAscending();
}

}  // namespace tavoro
