/*
 * Turns a captured exception into text, log lines or a user message, by rethrowing it and letting
 * the catch clauses sort it by type.
 */
#include "app/helpers/error_text.h"

#include "app/interceptor/api/api_response.h"
#include "app/services/user_messages.h"

#include <QLoggingCategory>

namespace tavoro {

namespace {
Q_LOGGING_CATEGORY(lcCaught, "tavoro.caught")
}  // namespace

QString errorText(const std::exception_ptr& error) {
  const QString fallback = QStringLiteral("Something went wrong. Please try again.");
  if (!error) return fallback;
  try {
    std::rethrow_exception(error);
  } catch (const ApiException& e) {
    return e.message();
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
    // Not a std::exception: it has no text of its own.
  }
  return fallback;
}

bool isApiError(const std::exception_ptr& error) {
  if (!error) return false;
  try {
    std::rethrow_exception(error);
  } catch (const ApiException&) {
    return true;
  } catch (...) {
    // Any other failure.
  }
  return false;
}

QString authFailureText(const std::exception_ptr& error) {
  QString text = errorText(error).trimmed();
  const QString prefix = QStringLiteral("Exception: ");
  // "Exception:  Wrong code" becomes "Wrong code". A bare "Exception: " has already lost its
  // trailing space to the first trim, so it does not match the prefix and stays as "Exception:".
  if (text.startsWith(prefix)) text = text.mid(prefix.size()).trimmed();
  return text;
}

void logCaught(const QString& what) {
  // Outside a catch block current_exception() is null, and the line would carry only the fallback
  // text.
  qCWarning(lcCaught).noquote() << what << "failed:" << errorText(std::current_exception());
}

void reportActionFailure(const QString& what, const std::exception_ptr& error) {
  const QString text = errorText(error);
  qCWarning(lcCaught).noquote() << what << "failed:" << text;
  if (!isApiError(error)) UserMessages::error(text);
}

}  // namespace tavoro
