// A paged list that follows the lists' convention as it is: POST to `path` (a module path and
// "/search") with {"keyword", "page", "limit", "sort_by", "order_by"} and "filters" when any are
// set; the chosen sort, else the list's own default field and direction. Items are read with
// `readItem`. For lists that need nothing beside that (and for demos of the list screens).
//
//   SearchListController<Customer> customers("/admin/" + storeId + "/customers/search",
//                                            "name", "ASC", &Customer::fromJson);
#pragma once

#include <functional>

#include "app/interceptor/api/api_request.h"
#include "shared/lists/paginated_list_controller.h"

namespace tavoro {

template <typename T>
class SearchListController : public PaginatedListController<T> {
 public:
  using typename PaginatedListController<T>::Page;
  using ReadItem = std::function<T(const Json&)>;

  SearchListController(QString path, QString defaultSortBy, QString defaultOrderBy, ReadItem readItem,
                       QObject* parent = nullptr)
      : PaginatedListController<T>(parent),
        _path(std::move(path)),
        _defaultSortBy(std::move(defaultSortBy)),
        _defaultOrderBy(std::move(defaultOrderBy)),
        _readItem(std::move(readItem)) {}

  const QString& path() const { return _path; }

  // The body of one page's request.
  Json requestBody(const std::optional<Json>& filters, const QString& keyword, qint64 limit, qint64 page) const {
    const bool chosen = this->_sortBy.has_value();
    Json body = Json::object();
    body["keyword"] = keyword.toStdString();
    body["page"] = page;
    body["limit"] = limit;
    body["sort_by"] = (chosen ? *this->_sortBy : _defaultSortBy).toStdString();
    body["order_by"] = (chosen ? this->sortOrder() : _defaultOrderBy).toStdString();
    if (filters && filters->is_object() && !filters->empty()) body["filters"] = *filters;
    return body;
  }

  QCoro::Task<Page> fetchPage(QPointer<QObject> context, std::optional<Json> filters, QString keyword, qint64 limit,
                              qint64 page) override {
    ApiRequest<Page> request;
    request.post(_path);
    request.payload = requestBody(filters, keyword, limit, page);
    request.toastOptions = {true, false};
    const ReadItem read = _readItem;
    request.onSuccess = [read](const ApiResponse& response) { return Page::fromJson(response.data, read); };
    std::optional<Page> answer = co_await request.execute(context);
    co_return answer.value();
  }

 private:
  QString _path;
  QString _defaultSortBy;
  QString _defaultOrderBy;
  ReadItem _readItem;
};

}  // namespace tavoro
