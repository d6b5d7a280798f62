/*
 * Opens the shared full-page keyword search with the registered counter controller's state and
 * passes on what it returns; suggestions are fetched through the controller while the page is
 * open.
 */
#include "screens/counter/widgets/counter_search_screen.h"

#include <QWidget>

#include "locator.h"
#include "screens/counter/counter_controller.h"
#include "screens/counter/counter_search_box_rules.h"
#include "widgets/mobile/search/keyword_search_screen.h"

namespace tavoro {

QCoro::Task<std::optional<QString>> CounterSearchScreen::open(QWidget* context) {
  QPointer<QWidget> guard(context);
  QPointer<CounterController> controller = Locator::instance().find<CounterController>();
  if (!controller || !guard) co_return std::nullopt;
  const QString hint = counter_search_box::fieldHint(false, std::nullopt, controller->effectiveSource());
  KeywordSearchOptions options;
  options.historyStorage = KeywordSearchHistorySource{controller->storeId()};
  QPointer<QObject> requestContext(context);
  // Runs on later fetches, so it holds guarded pointers, which turn null if the widget or the
  // controller is destroyed while the page is open.
  options.fetchSuggestionItems = [requestContext, controller](QString query) {
    return CounterController::fetchSearchSuggestions(requestContext, controller, std::move(query));
  };
  co_return co_await KeywordSearchScreen::open(context, QStringLiteral("Search products, services, or plans"), hint,
                                               controller->searchText(), std::move(options));
}

}  // namespace tavoro
