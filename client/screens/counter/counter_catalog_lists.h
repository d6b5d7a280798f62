// The counter's two paged catalogue lists (products or services, and membership plans) on the
// landed list controller: pages of 20 with the counter's body, an answer overtaken by a newer
// request dropped, a failed further page asked again at the next scroll, a failed load kept as the
// list's `errorMessage` until one succeeds.
#pragma once

#include <QPointer>
#include <QString>

#include <algorithm>
#include <functional>
#include <utility>

#include <qcoro/qcorotask.h>

#include "screens/counter/counter_api.h"
#include "screens/counter/counter_catalog_rules.h"
#include "shared/lists/paginated_list_controller.h"

namespace tavoro {

template <typename T, QCoro::Task<PaginationResponse<T>> (*Search)(QPointer<QObject>, Json)>
class CounterPagedList : public PaginatedListController<T> {
 public:
  using typename PaginatedListController<T>::Page;

  // `changed` runs after every change of the items or the loading flags.
  CounterPagedList(QObject* parent, std::function<void()> changed) : PaginatedListController<T>(parent) {
    QObject::connect(this, &PaginatedListControllerBase::itemsChanged, this, changed);
    QObject::connect(this, &PaginatedListControllerBase::loadingChanged, this, changed);
    QObject::connect(this, &PaginatedListControllerBase::errorChanged, this, changed);
  }

  // The last answer said a next page exists.
  bool hasMore() const { return this->_page < this->_lastPage; }

  // Empties the list and drops any answer still on its way.
  void clear() {
    ++this->_generation;
    this->_page = 1;
    this->_setLoading(false, false);
    if (this->_items.isEmpty()) return;
    this->_items.clear();
    this->_announceReset();
  }

  // Page 1 again for the keyword and filters (an empty object sends none).
  QCoro::Task<void> reload(QPointer<QObject> context, QString keyword, Json filters) {
    clear();
    this->_keyword = std::move(keyword);
    co_await this->load(std::move(context), std::move(filters), true);
  }

  QCoro::Task<Page> fetchPage(QPointer<QObject> context, std::optional<Json> filters, QString keyword,
                              qint64, qint64 page) override {
    Page answer = co_await Search(std::move(context),
                                  counterCatalogBody(keyword, page, filters.value_or(Json::object())));
    // The counter pages by "has_next_page": the list goes on while the server says so.
    answer.lastPage = answer.hasNextPage ? std::max(answer.lastPage, page + 1) : page;
    co_return answer;
  }
};

using CounterProductList = CounterPagedList<Product, &CounterApi::searchProducts>;
using CounterPlanList = CounterPagedList<MembershipPlan, &CounterApi::searchMembershipPlans>;

}  // namespace tavoro
