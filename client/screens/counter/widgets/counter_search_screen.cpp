#include "screens/counter/widgets/counter_search_screen.h"

#include <QWidget>

#include "locator.h"
#include "screens/counter/counter_api.h"
#include "screens/counter/counter_controller.h"
#include "shared/helpers/counter_search_box_rules.h"
#include "shared/helpers/counter_search_rules.h"
#include "shared/helpers/product_naming_helper.h"
#include "shared/models/product_models.h"
#include "shared/services/session_api.h"
#include "widgets/mobile/search/keyword_search_screen.h"

namespace tavoro {

QCoro::Task<std::optional<QString>> CounterSearchScreen::open(QWidget* context) {
  QPointer<QWidget> guard(context);
  QPointer<CounterController> controller = Locator::instance().find<CounterController>();
  if (!controller || !guard) co_return std::nullopt;
  const QString hint = counter_search_box::fieldHint(false, std::nullopt, controller->effectiveSource());
  KeywordSearchOptions options;
  options.historyStorage = KeywordSearchHistorySource{StoreBootstrapApi::_storeId()};
  QPointer<QObject> requestContext(context);
  options.fetchSuggestionItems = [requestContext, controller](QString query) {
    return _fetchSuggestions(requestContext, controller, std::move(query));
  };
  co_return co_await KeywordSearchScreen::open(context, QStringLiteral("Search products, services, or plans"), hint,
                                               controller->searchText(), std::move(options));
}

QCoro::Task<std::vector<SearchSuggestion>> CounterSearchScreen::_fetchSuggestions(
    QPointer<QObject> context, QPointer<CounterController> controller, QString query) {
  const Json body = counter_search::suggestionBody(query);
  if (controller && controller->isPlansSource()) {
    const auto page = co_await CounterApi::searchMembershipPlans(context, body);
    co_return counter_search::planSuggestions(page.data.value_or(QList<MembershipPlan>{}));
  }
  const auto page = co_await CounterApi::searchProducts(context, body);
  const QList<Product> items = page.data.value_or(QList<Product>{});
  co_return buildProductSuggestions(std::vector<Product>(items.begin(), items.end()), query);
}

}  // namespace tavoro
