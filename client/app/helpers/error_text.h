// The one text of a caught error, for logs and for messages built on it.
#pragma once

#include <QString>

#include <exception>

namespace tavoro {

// An ApiException's message, another exception's what(), or "Something went wrong. Please try
// again." for anything else (and for an empty pointer).
QString errorText(const std::exception_ptr& error);

// Whether the error is an ApiException: a failed call whose message is meant for the user.
bool isApiError(const std::exception_ptr& error);

// The text the sign-in pages show for a failure: `errorText` trimmed, with a leading
// "Exception: " removed and the rest trimmed again.
QString authFailureText(const std::exception_ptr& error);

// Logs "<what> failed: <text of the exception being handled>". Call it inside a catch block that
// handles the failure itself (an error state, a toast the request has shown), so its text is kept.
void logCaught(const QString& what);

// A failed action that answers false: a failed call (an ApiException) was told to the user by the
// REST client and is only logged; any other failure is logged and told to the user once.
void reportActionFailure(const QString& what, const std::exception_ptr& error);

}  // namespace tavoro
