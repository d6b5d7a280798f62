#pragma once
// What the transfer, withdrawal and stock count requests share: the selected store and the one
// POST that records a stock operation.
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "shared/models/json.h"

namespace tavoro {

// The selected store's id as text; none without a store or with a blank id.
std::optional<QString> stockSelectedStoreId();

// POST "/admin/<store>/inventory/" + tail with the body, success toast only (the server's
// message). Fails with "No store selected" without a store (nothing is sent), with the server's
// message when refused, and with the session-expired text after a 401: only an accepted request
// returns.
QCoro::Task<void> postStockOperation(QPointer<QObject> context, QString tail, Json body);

}  // namespace tavoro
