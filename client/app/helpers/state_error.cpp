/*
 * Puts a kind prefix before a failure's message and takes such prefixes out again for display; the
 * literals on both sides must stay identical.
 */
#include "app/helpers/state_error.h"

#include "app/helpers/error_text.h"

namespace tavoro {

StateError::StateError(const QString& message)
    : std::runtime_error(message.toStdString()), _message(message) {}

QString failureTextForm(const std::exception_ptr& error) {
  if (!error) return errorText(error);
  try {
    std::rethrow_exception(error);
  } catch (const StateError& e) {
    return QStringLiteral("Bad state: ") + e.message();
  } catch (...) {
    // Not a state error: the forms below.
  }
  if (isApiError(error)) return QStringLiteral("Exception: ") + errorText(error);
  return errorText(error);
}

QString cleanedFailureText(const QString& textForm) {
  QString text = textForm;
  for (const QString& prefix : {QStringLiteral("Exception: "), QStringLiteral("Bad state: ")}) {
    // The prefix goes wherever it first occurs, not just at the start: "Print: Bad state: no
    // paper" becomes "Print: no paper".
    const qsizetype at = text.indexOf(prefix);
    if (at >= 0) text.remove(at, prefix.size());
  }
  return text;
}

}  // namespace tavoro
