// Runs a request whose success callback decodes the reply. A reply that does not decode
// (JsonTypeError) fails the call rather than passing for an empty answer: `unreadable` is shown as
// the call's error toast (while `context` lives and that toast is on), the decoding error goes to
// the debug log under `caller` (never the reply itself), and ApiException(unreadable) is thrown.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "app/helpers/debug.h"
#include "app/interceptor/api/api_request.h"
#include "shared/models/json_rules.h"

namespace tavoro {

template <typename T>
QCoro::Task<std::optional<T>> executeReadable(ApiRequest<T> request, QPointer<QObject> context, QString caller,
                                              QString unreadable) {
  try {
    co_return co_await request.execute(context);
  } catch (const JsonTypeError& error) {
    Debug::dLog(caller + QStringLiteral(": unreadable reply — ") + error.message());
    if (context) request.showError(unreadable);
    throw ApiException(unreadable);
  }
}

}  // namespace tavoro
