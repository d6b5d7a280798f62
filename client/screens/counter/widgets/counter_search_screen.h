// The phone counter's search: the shared full-page keyword search configured for the counter
// (its label, the hint of the catalogue source, the current search text, the store's product
// keyword history) with suggestions of its own. It gives the keyword; the counter searches it.
#pragma once

#include <QPointer>
#include <QString>

#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

class QWidget;

namespace tavoro {

class CounterController;
struct SearchSuggestion;

class CounterSearchScreen {
 public:
  // The submitted keyword (trimmed, not empty), or none when the cashier goes back or no counter
  // controller is registered.
  static QCoro::Task<std::optional<QString>> open(QWidget* context);
  // The suggestion source: plan names while the plans source is shown, else product suggestions,
  // from {keyword, page 1, limit 8, sort_by "name", order_by "ASC"}. A failure propagates (the
  // search page then shows none).
  static QCoro::Task<std::vector<SearchSuggestion>> _fetchSuggestions(QPointer<QObject> context,
                                                                       QPointer<CounterController> controller,
                                                                       QString query);
};

}  // namespace tavoro
