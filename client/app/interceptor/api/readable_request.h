// Runs a request whose success callback decodes the reply. A reply that does not decode
// (JsonTypeError) fails the call rather than passing for an empty answer: `unreadable` is shown as
// the call's error toast (while `context` lives and that toast is on), the decoding error goes to
// the debug log under `caller` (never the reply itself), and ApiException(unreadable) is thrown.
// `refuseRequest` fails a call the same way before it is sent.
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

// A call refused before anything was sent (no store, no id): `refusal` is its error toast (while
// `context` lives and that toast is on) and its failure.
template <typename T>
[[noreturn]] void refuseRequest(const ApiRequest<T>& request, const QPointer<QObject>& context, const QString& refusal) {
  if (context) request.showError(refusal);
  throw ApiException(refusal);
}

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
