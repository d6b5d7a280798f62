#pragma once
// The one POST that records a transfer, a withdrawal or a stock count.
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "shared/models/json.h"

namespace tavoro {

// POST "/admin/<store>/inventory/" + tail with the body, success toast only (the server's
// message). Fails with "No store selected" without a store (nothing is sent), with the server's
// message when refused, and with the session-expired text after a 401: only an accepted request
// returns.
QCoro::Task<void> postStockOperation(QPointer<QObject> context, QString tail, Json body);

}  // namespace tavoro
