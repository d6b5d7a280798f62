#pragma once
// The market basket request: POST "/admin/<store>/analytics/market-basket/analyze" with
// {"year": Y, "month": M} for the selected store.
//
// The answer's data holds the analysis under "analysis", or (that member missing or null) is the
// analysis itself; a value that is not an object gives none. Without a selected store nothing is
// sent and the result is none. The error toast is on, the success toast off. A 401 gives none
// after the one session-expired toast; any other failure throws ApiException with the server's
// message; an analysis of the wrong shape, or with a figure that does not read, fails with
// kUnreadableReply, toasted as the call's error.
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "shared/models/report_models.h"

namespace tavoro {

class MarketBasketApi {
 public:
  using Context = QPointer<QObject>;

  static inline const QString kUnreadableReply =
      QStringLiteral("The market basket analysis could not be read. Please try again.");

  static QCoro::Task<std::optional<MarketBasketAnalysis>> analyze(Context context, int year, int month);
};

}  // namespace tavoro
