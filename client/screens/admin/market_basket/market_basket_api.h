#pragma once
// The market basket request: POST "/admin/<store>/analytics/market-basket/analyze" with
// {"year": Y, "month": M} for the selected store.
//
// The answer's data holds the analysis under "analysis", or (that member missing or null) is the
// analysis itself; a value that is not an object gives none. Without a selected store nothing is
// sent and the result is none. The error toast is on, the success toast off. A 401 gives none
// after the one session-expired toast; any other failure throws ApiException with the server's
// message; an analysis of the wrong shape throws JsonTypeError without a toast of its own.
#include <QObject>
#include <QPointer>

#include <optional>

#include <qcoro/qcorotask.h>

#include "shared/models/report_models.h"

namespace tavoro {

class MarketBasketApi {
 public:
  using Context = QPointer<QObject>;

  static QCoro::Task<std::optional<MarketBasketAnalysis>> analyze(Context context, int year, int month);
};

}  // namespace tavoro
